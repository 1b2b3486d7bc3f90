#ifndef RIBBONTOOLBARCONTROL_H
#define RIBBONTOOLBARCONTROL_H

#include "ribboncontrols.h"

#include <QtWidgets/QToolButton>

class QMenu;
class RibbonToolBarControlPrivate;

// Many small buttons in a group: tool-bar groups (runs of actions closed by
// separators) laid out in two or three rows, one in the simplified ribbon,
// where groups that do not fit go to the control's overflow menu.
class ORVANE_RIBBON_EXPORT RibbonToolBarControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonToolBarControl(RibbonGroup *parent = nullptr);
    ~RibbonToolBarControl() override;

    QAction *addAction(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    // The new item always goes to the end.
    QAction *insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                          QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    using QWidget::addAction;
    using QWidget::insertAction;
    // Null with DelayedPopup.
    QAction *addMenu(const QIcon &icon, const QString &text, QMenu *menu,
                     QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addSeparator();
    QAction *addWidget(QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);
    void clear();

    QWidget *widgetByAction(QAction *action) const;
    QMenu *overflowMenu() const;
    bool isOverflowMenuIsEmpty() const;
    int margin() const;
    void setMargin(int margin);

    QSize sizeHint() const override;
    bool adjustCurrentSize(bool grow) override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    void updateLayout() override;
    void setDirty() override;

protected:
    int rowsCount() const;
    void setRowsCount(int count);

    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class RibbonToolBarControlPrivate;
    friend class RibbonToolBarOverflowMenu;
    ORV_DECLARE_PRIVATE(RibbonToolBarControl)
    Q_DISABLE_COPY(RibbonToolBarControl)
};

// The separator drawn between tool-bar groups.
class ORVANE_RIBBON_EXPORT RibbonToolBarSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonToolBarSeparator(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // RIBBONTOOLBARCONTROL_H
