#ifndef RIBBONGROUP_H
#define RIBBONGROUP_H

#include "orvaneribbon_global.h"
#include "ribboncontrols.h"

#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <QtWidgets/QWidgetAction>

class QMenu;
class RibbonBar;
class RibbonPage;
class RibbonGroupPrivate;

// One labelled block of a ribbon page: it turns the actions, menus,
// separators and widgets added to it into controls and lays them out in
// columns of rows. Give it and its actions object names when the ribbon's
// customization is saved: without one they are found by their titles, which
// a translation changes.
class ORVANE_RIBBON_EXPORT RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool reduced READ isReduced)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(bool optionButtonVisible READ isOptionButtonVisible WRITE setOptionButtonVisible DESIGNABLE false)
    Q_PROPERTY(Qt::Alignment contentAlignment READ contentAlignment WRITE setContentAlignment)
    Q_PROPERTY(Qt::TextElideMode titleElideMode READ titleElideMode WRITE setTitleElideMode)
    Q_PROPERTY(RibbonControlSizeDefinition::GroupSizes sizeDefinition READ sizeDefinition WRITE setSizeDefinition)
public:
    explicit RibbonGroup(QWidget *parent = nullptr);
    RibbonGroup(RibbonPage *page, const QString &title);
    ~RibbonGroup() override;

    RibbonBar *ribbonBar() const;

    bool isReduced() const;

    const QString &title() const;
    void setTitle(const QString &title);
    QFont titleFont() const;
    void setTitleFont(const QFont &font);
    const QColor &titleColor() const;
    void setTitleColor(const QColor &color);
    const QIcon &icon() const;
    void setIcon(const QIcon &icon);

    bool isOptionButtonVisible() const;
    void setOptionButtonVisible(bool visible = true);
    QAction *optionButtonAction() const;
    // Deletes the current option action; the group owns the new one.
    void setOptionButtonAction(QAction *action);

    int spacing() const;
    void setSpacing(int spacing);
    Qt::Alignment contentAlignment() const;
    void setContentAlignment(Qt::Alignment alignment);
    Qt::Alignment controlsAlignment() const;
    void setControlsAlignment(Qt::Alignment alignment);
    bool isControlsCentering() const;
    void setControlsCentering(bool centering = true);
    Qt::TextElideMode titleElideMode() const;
    void setTitleElideMode(Qt::TextElideMode mode);

    // GroupLarge and GroupSimplified are always added.
    RibbonControlSizeDefinition::GroupSizes sizeDefinition() const;
    void setSizeDefinition(RibbonControlSizeDefinition::GroupSizes sizes);

    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                       QMenu *menu = nullptr, QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                          QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    using QWidget::addAction;
    using QWidget::insertAction;
    QMenu *addMenu(const QIcon &icon, const QString &title, Qt::ToolButtonStyle style = Qt::ToolButtonFollowStyle);
    QAction *addSeparator();
    QAction *addWidget(QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, bool stretch, QWidget *widget);

    // Adopts a control created without parent; the group owns it from then on.
    void addControl(RibbonControl *control);
    // Takes the control out without deleting it; the caller owns it again.
    void removeControl(RibbonControl *control);
    void remove(QWidget *widget);
    void clear();

    RibbonControl *controlByAction(QAction *action) const;
    RibbonWidgetControl *controlByWidget(QWidget *widget) const;
    // Null outside 0 to controlCount() - 1.
    RibbonControl *controlByIndex(int index) const;
    int controlCount() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void released();
    void actionTriggered(QAction *action);
    void hidePopup();
    void titleChanged(const QString &title);
    void titleFontChanged(const QFont &font);

protected Q_SLOTS:
    void currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonGroup)
    RibbonGroupPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonGroup)
};

// The action a group makes for a button added by icon and text.
class ORVANE_RIBBON_EXPORT RibbonButtonAction : public QWidgetAction
{
public:
    RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                       QMenu *menu, QToolButton::ToolButtonPopupMode mode = QToolButton::DelayedPopup);
    ~RibbonButtonAction() override;

    Qt::ToolButtonStyle toolButtonStyle() const { return m_style; }
    QToolButton::ToolButtonPopupMode popupMode() const { return m_popupMode; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    Qt::ToolButtonStyle m_style;
    QToolButton::ToolButtonPopupMode m_popupMode;
};

#endif // RIBBONGROUP_H
