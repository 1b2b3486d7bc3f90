#ifndef ABSTRACTSCROLLWIDGETBAR_H
#define ABSTRACTSCROLLWIDGETBAR_H

#include "orvanebase_global.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QAbstractButton;
class AbstractScrollWidgetBarPrivate;

// A strip of columns (items of varying length) laid out along one axis in a
// view widget that slides under the strip page by page or column by column,
// with previous and next scroll buttons. Subclasses supply the columns.
class ORVANE_BASE_EXPORT AbstractScrollWidgetBar : public QWidget
{
    Q_OBJECT

public:
    enum MoveType
    {
        MoveByPage = 0,
        MoveByColumn = 1
    };

    AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation);
    ~AbstractScrollWidgetBar() override;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    MoveType moveType() const;
    void setMoveType(MoveType type);
    int itemIndent() const;
    void setItemIndent(int indent);
    // Space kept at both ends for the buttons; -1 takes the previous button's
    // size-hint height.
    int pageIndent() const;
    void setPageIndent(int indent);
    const QMargins &margins() const;
    void setMargins(const QMargins &margins);
    // Size-hint limit on the number of columns; 0 or less counts all.
    int maxViewItemCount() const;
    void setMaxViewItemCount(int count);
    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);
    void setAmimationSettings(int duration, const QEasingCurve &curve);

    // The scroll position: the first column of the current page.
    int currentColumn() const;
    int firstVisibleColumn() const;
    // One past the last column that fits completely, as of the last layout.
    int visibleEndColumn() const;
    bool isScrollAnimationRunning() const;

    QWidget *viewWidget() const;
    void ensureVisible(int column);
    QAbstractButton *previousButton() const;
    QAbstractButton *nextButton() const;

    QSize sizeHint() const override;

    // Added virtual operations; subclasses in other libraries rely on this order.
    virtual int getColumnCount() const = 0;
    virtual QSize getColumnSize(int column) const = 0;
    virtual void updateLayout();

public Q_SLOTS:
    void movePrev();
    void moveNext();
    void moveTo(int column);

protected Q_SLOTS:
    void scrollAnimationFinished();

protected:
    virtual QWidget *createViewWidget();
    virtual void updateItemsLayout() = 0;
    // A hook for subclasses that colour their scroll buttons; invalid here.
    virtual QColor getButtonColor() const;

    AbstractScrollWidgetBar(AbstractScrollWidgetBarPrivate &d, QWidget *parent, Qt::Orientation orientation);

    int calcColumnsLength(int from, int to) const;
    int getColumnLength(int column) const;
    QPoint getViewOffset() const;
    bool isColumnFirst(int column) const;
    bool isColumnLast(int column) const;
    int nextColumn(int column, bool back) const;
    int nextPageColumn(int column, bool back) const;
    void setPrevButtonVisible(bool visible, bool enabled);
    void setNextButtonVisible(bool visible, bool enabled);
    void setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled);
    void startScrollAnimation();

    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    ORV_DECLARE_PRIVATE(AbstractScrollWidgetBar)
    AbstractScrollWidgetBarPrivate *orv_d_ptr;

private:
    void init(Qt::Orientation orientation);
    Q_DISABLE_COPY(AbstractScrollWidgetBar)
};

#endif // ABSTRACTSCROLLWIDGETBAR_H
