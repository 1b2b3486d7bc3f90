#ifndef NAVIGATIONBUTTON_H
#define NAVIGATIONBUTTON_H

#include "orvanenavigation_global.h"
#include "segoemdl2font.h"

#include <QtWidgets/QAbstractButton>

class QAction;

// The clickable base of the navigation widgets: tracks whether focus came
// from the keyboard (only then the focus frame shows) and paints the light
// that follows the cursor.
class ORVANE_NAVIGATION_EXPORT NavigationButton : public QAbstractButton
{
public:
    explicit NavigationButton(QWidget *parent = nullptr);
    ~NavigationButton() override;

    bool hasKeyFocus() const;
    void paintFocus(QPainter *painter);
    // An empty rect means the whole button.
    void paintLight(QPainter *painter, bool paintBackground = true, const QRect &rect = QRect());

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class NavigationBar;
    bool m_keyFocus = false;
    Q_DISABLE_COPY(NavigationButton)
};

class NavigationItemPrivate;

// A navigation button bound to a default action. Every completed click ends
// in one call of acceptClick().
class ORVANE_NAVIGATION_EXPORT NavigationItem : public NavigationButton
{
    Q_OBJECT
public:
    NavigationItem(QWidget *parent, const QIcon &icon, const QString &text);
    ~NavigationItem() override;

    // The item neither owns the action nor listens to it: the owner calls
    // actionChanged() when the action changes. The item follows the action's
    // enabled and visible state.
    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);
    const QString &brief() const;
    const QString &description() const;
    void setDescription(const QString &brief, const QString &description);
    void setSymbolIcon(SegoeMDL2Font::IconSymbol symbol);

    // Added virtual operations; subclasses rely on this order.
    virtual void actionChanged();
    virtual QIcon actualIcon() const;
    virtual void acceptClick();
    virtual void updateToolTip();

protected:
    QString actualText() const;
    bool isCheckable() const;
    bool isChecked() const;
    bool isSeparator() const;
    void updateFocusPolicy();
    // Passes on the action's enabled state, and its visibility where the
    // item shows or hides itself (the bar places its own buttons).
    void followActionState(bool visibility);

    void keyPressEvent(QKeyEvent *event) override;
    void nextCheckState() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    NavigationItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationItem)
    Q_DISABLE_COPY(NavigationItem)
};

#endif // NAVIGATIONBUTTON_H
