#ifndef DOCKTOOLBAR_H
#define DOCKTOOLBAR_H

#include "dockbarbase.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>

class QStyleOptionToolBar;
class DockToolBarPrivate;

// A dockable toolbar: its actions as tool buttons, separators and embedded
// widgets, in a bar site of a DockBarManager or floating in a window of its
// own. Pressing on the handle and moving drags it between sites or out.
class ORVANE_DOCKING_EXPORT DockToolBar : public DockBarBase
{
    Q_OBJECT
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(Qt::ToolButtonStyle toolButtonStyle READ toolButtonStyle WRITE setToolButtonStyle NOTIFY
                   toolButtonStyleChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit DockToolBar(const QString &caption, QWidget *parent = nullptr);
    explicit DockToolBar(QWidget *parent = nullptr);
    ~DockToolBar() override;

    using QWidget::addAction;
    QAction *addAction(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addSeparator();
    // The bar shows widget through a widget action it owns.
    QAction *addWidget(QWidget *widget);
    QAction *insertSeparator(QAction *before);
    QAction *insertWidget(QAction *before, QWidget *widget);
    // Removes every action; the actions are not deleted.
    void clear();

    QAction *actionAt(const QPoint &point) const;
    QAction *actionAt(int x, int y) const { return actionAt(QPoint(x, y)); }
    QRect actionGeometry(QAction *action) const;
    QWidget *widgetForAction(QAction *action) const;

    QSize iconSize() const;
    Qt::ToolButtonStyle toolButtonStyle() const;

    void setVisible(bool visible) override;

public Q_SLOTS:
    void setIconSize(const QSize &iconSize);
    void setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle);

Q_SIGNALS:
    void actionTriggered(QAction *action);
    void iconSizeChanged(const QSize &iconSize);
    void toolButtonStyleChanged(Qt::ToolButtonStyle toolButtonStyle);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void initStyleOption(QStyleOptionToolBar *option) const;

private:
    friend class DockToolBarPrivate;
    friend class DockToolBarLayout;
    friend class DockBarWindow;
    friend class DockBarManager;
    friend class DockBarLayoutDocument;
    DockToolBarPrivate &toolBarPrivate();
    const DockToolBarPrivate &toolBarPrivate() const;
    Q_DISABLE_COPY(DockToolBar)
};

#endif // DOCKTOOLBAR_H
