/*
 * Declares the header side of a view's columns: an abstract base for whatever has a header
 * section, and a factory for a widget inside that section. A derived class must supply click and
 * getToolTipText, and may extend extraWidth, initStyleOption, initialize and finalize. State is
 * kept in a private object behind one pointer, so fields can be added there without changing the
 * size of the exported class. The column may exist without a view, in which case requests about
 * its place have no effect.
 */
#ifndef GRIDCOLUMNBASE_H
#define GRIDCOLUMNBASE_H

#include "orvanegrid_global.h"
#include "orvanebase_global.h"
#include "orvanegridviewsnamespace.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPen>

QT_BEGIN_NAMESPACE
class QAction;
class QMouseEvent;
class QWidget;
QT_END_NAMESPACE

class GraphicPrimitive;
class GridColumnBasePrivate;
class GridHeaderStyleOption;
class GridViewBase;

// A factory of the widget that a column shows inside its header.
class ORVANE_GRID_EXPORT GridColumnEditor : public QObject
{
public:
    explicit GridColumnEditor(int borderThickness = 1);
    ~GridColumnEditor() override;
    // Virtual, so a factory may compute the thickness instead of returning the one given to the
    // constructor.
    virtual int borderThickness() const;
    // The one method a factory must supply; it is passed the column whose header the widget is
    // for.
    virtual QWidget *createEditorWidget(class GridColumnBase *column) = 0;

private:
    int m_borderThickness;
};

// The base of everything that has a header section in a view: data columns
// and bands. It keeps how the header looks and what the user may do with it;
// its place in the view (index, order, width, fixing) it asks of the view.
class ORVANE_GRID_EXPORT GridColumnBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(int visualIndex READ visualIndex WRITE setVisualIndex)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString htmlCaption READ htmlCaption WRITE setHtmlCaption)
    Q_PROPERTY(bool captionVisible READ isCaptionVisible WRITE setCaptionVisible)
    Q_PROPERTY(QColor decorationColor READ decorationColor WRITE setDecorationColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int minWidth READ minWidth WRITE setMinWidth)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth)
    Q_PROPERTY(bool hidingEnabled READ isHidingEnabled WRITE setHidingEnabled)
    Q_PROPERTY(bool movingEnabled READ isMovingEnabled WRITE setMovingEnabled)
    Q_PROPERTY(bool menuButtonVisible READ isMenuButtonVisible WRITE setMenuButtonVisible)
public:
    // The view may be null. It is fixed here, as no setter for it exists, and the grid of the view
    // becomes the parent.
    GridColumnBase(GridViewBase *view, const QString &caption);
    ~GridColumnBase() override;

    GridViewBase *viewBase() const;
    // -1 without a view, as is visualIndex.
    int index() const;
    int visualIndex() const;
    void setVisualIndex(int index);
    Orvane::ItemPosition fixedPosition() const;
    void setFixedPosition(Orvane::ItemPosition position);
    // -1 while the header layout does not hold the column.
    int width() const;
    void setWidth(int width);
    // The minimum does not exceed the maximum: setting one past the other moves or limits the
    // maximum.
    int minWidth() const;
    void setMinWidth(int width);
    int maxWidth() const;
    void setMaxWidth(int width);
    const QString &caption() const;
    void setCaption(const QString &caption);
    const QString &htmlCaption() const;
    void setHtmlCaption(const QString &caption);
    bool isCaptionVisible() const;
    void setCaptionVisible(bool visible);
    const QIcon &icon() const;
    void setIcon(const QIcon &icon);
    const QFont &font() const;
    void setFont(const QFont &font);
    const QPen &pen() const;
    void setPen(const QPen &pen);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    // Shares one value with backgroundColor; the setters differ in that setDecorationColor forces
    // a fixed alpha.
    QColor decorationColor() const;
    void setDecorationColor(const QColor &color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    // Falls back to the caption while no tool tip text is set.
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    Qt::TextElideMode textElideMode() const;
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::Orientation textOrientation() const;
    void setTextOrientation(Qt::Orientation orientation);
    void setIconApperance(Orvane::IconApperance apperance);
    bool isVisible() const;
    // A real change makes the view emit columnVisibleChanged. Receivers may delete the column, so
    // a caller should not use it afterwards without a guard such as QPointer.
    void setVisible(bool visible);
    bool isHidingEnabled() const;
    void setHidingEnabled(bool enabled);
    bool isMovingEnabled() const;
    void setMovingEnabled(bool enabled);
    bool isHorSizingEnabled() const;
    void setHorSizingEnabled(bool enabled);
    bool autoWidth() const;
    void setAutoWidth(bool autoWidth);
    bool isMenuButtonVisible() const;
    void setMenuButtonVisible(bool visible);
    GridColumnEditor *columnEditor() const;
    // The column deletes the editor it holds when it is destroyed; null leaves the header without
    // one.
    void setColumnEditor(GridColumnEditor *editor);
    // The list itself, not a copy; the column deletes the actions in it when it is destroyed.
    QList<QAction *> &actionGroup();
    bool isShowingFirst() const;
    bool isShowingLast() const;

    // The header primitive the header panel made for this column; storing a
    // new one deletes the old one.
    GraphicPrimitive *columnPrimitive() const;
    void setColumnPrimitive(GraphicPrimitive *primitive);

    // The width the header needs besides its caption and icon; 0 here unless the menu button is
    // visible.
    virtual int extraWidth() const;
    // A null option is ignored. An override should call this one first and then change what
    // differs, since it assigns many of the fields anew.
    virtual void initStyleOption(GridHeaderStyleOption *option) const;
    virtual void click(QMouseEvent *event) = 0;
    virtual QString getToolTipText() const = 0;

protected:
    // Registers the column with its view; an override has to call this one, or the view is not
    // told. The same holds for finalize.
    virtual void initialize();
    virtual void finalize();
    // Tells the layout that the header of this column must be drawn anew.
    void columnChanged();

private:
    // Owned; created in the constructor and deleted in the destructor.
    GridColumnBasePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(GridColumnBase)
    friend class GridViewBase;
    friend class GridViewInterfaceImpl;
    friend class GridTableView;
    friend class GridBandedTableView;
    Q_DISABLE_COPY(GridColumnBase)
};

#endif // GRIDCOLUMNBASE_H
