#ifndef DOCKTITLEBAR_H
#define DOCKTITLEBAR_H

#include "dockwidgetpanel.h"

#include <QtWidgets/QToolButton>

class DockTitleBarPrivate;
class DockTitleBarStyleOption;

// Qt keeps the font of dock titles under this class name (a platform's, or
// one given by QApplication::setFont(font, "QDockWidgetTitle")) and hands
// it, and every later one, to the widgets of the class, as it hands a
// QTabBar its own: title bars are of it, so that they follow that font and
// the application's alike while a font set on one of them stays its own.
class ORVANE_DOCKING_EXPORT QDockWidgetTitle : public QWidget
{
    Q_OBJECT

public:
    explicit QDockWidgetTitle(QWidget *parent = nullptr);
    ~QDockWidgetTitle() override;

private:
    Q_DISABLE_COPY(QDockWidgetTitle)
};

// The caption strip of a panel: icon, title and a row of buttons made from
// the actions added to it. An action with the "Type_Button" property becomes
// a title button (0 close, 1 pin, 2 menu). The style draws the strip.
class ORVANE_DOCKING_EXPORT DockTitleBar : public QDockWidgetTitle
{
    Q_OBJECT

public:
    explicit DockTitleBar(QWidget *parent = nullptr);
    ~DockTitleBar() override;

    QString title() const;
    void setTitle(const QString &title);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    void setCloseButtonVisible(bool visible);
    void setFeatures(DockWidgetPanel::DockPanelFeatures features);
    // The first button of the type; a button without action or property
    // counts as type 0.
    QToolButton *button(int type) const;
    bool isTitleActive() const;
    void initStyleOption(DockTitleBarStyleOption *option) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setAutoHideButtonVisible(bool visible);
    void setAutoHideButtonState(bool state);
    void setTitleActive(bool state);

Q_SIGNALS:
    void closeClicked();
    void autoHideClicked();
    void menuClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    friend class DockTitleBarPrivate;
    DockTitleBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockTitleBar)
};

// A button of a title bar; its icon follows its type.
class ORVANE_DOCKING_EXPORT DockWidgetTitleButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DockWidgetTitleButton(QWidget *parent = nullptr);
    ~DockWidgetTitleButton() override;

    bool autoHideState() const { return m_autoHideState; }
    void setAutoHideState(bool state) { m_autoHideState = state; }
    int buttonType() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    void initOption(QStyleOptionToolButton *option, bool withIcon) const;
    bool m_autoHideState = false;
    Q_DISABLE_COPY(DockWidgetTitleButton)
};

#endif // DOCKTITLEBAR_H
