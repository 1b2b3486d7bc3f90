#ifndef RIBBONKEYTIPCONTROLLER_P_H
#define RIBBONKEYTIPCONTROLLER_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class QAction;
class QKeyEvent;
class QMenu;
class RibbonBar;
class RibbonGroup;
class RibbonKeyTip;

// Keyboard access to one ribbon: Alt alone shows key tips over the tabs, the
// quick access buttons and the application button; their letters open pages
// and menus, whose elements get tips of their own, level by level.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonKeyTipController : public QObject
{
    Q_OBJECT
public:
    explicit RibbonKeyTipController(RibbonBar *bar);
    ~RibbonKeyTipController() override;

    bool isShowing() const { return m_showing; }
    void setShowing(bool show);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isComplement() const { return m_complement; }
    void setComplement(bool complement) { m_complement = complement; }

    // Alt is down, pressed alone so far: its release shows the tips.
    bool isAltPending() const { return m_altPressed; }
    // Where the keyboard was before the tips took it (null when nowhere or
    // once given to an element); it gets the keys back as the tips end.
    QWidget *focusBeforeKeyTips() const { return m_focusWidget; }

    // The tips of the current level, in creation order.
    QList<RibbonKeyTip *> keyTips() const;
    QList<QObject *> levels() const;

    static QString mnemonicKeyTip(const QString &text);
    // The key tip of the quick access button at a position counted from 0
    // among the numbered ones: 1 to 9, then 09 down to 01, then 0A to 0Z;
    // empty beyond.
    static QString quickAccessKeyTip(int position);

    bool eventFilter(QObject *object, QEvent *event) override;
    // Whether an event's receiver belongs to the bar's window (its own main
    // window when that stands inside a larger one).
    bool isOwnWindow(QObject *object) const;

private:
    void showKeyTips(QObject *level);
    void hideKeyTips();
    void recordFocus();
    void restoreFocus();
    void backOneLevel();
    void createBarKeyTips();
    void createPageKeyTips();
    void createGroupPopupKeyTips(RibbonGroup *group);
    void createMenuKeyTips(QMenu *menu);
    void createControlKeyTip(RibbonGroup *group, QWidget *widget, const QRect &pageRect, bool groupVisible);
    void completeKeyStrings();
    void positionKeyTips();
    bool handleKeyTipKey(QKeyEvent *event);
    void passDigitToRecentFiles(QKeyEvent *event);
    bool acceptsCaption(const QString &caption, bool isExplicit) const;
    RibbonKeyTip *addTip(QWidget *owner, const QString &caption, bool isExplicit, const QPoint &point, uint align,
                         bool enabled, QAction *action = nullptr);
    void ownerGone(QObject *owner);
    void dropTipsOf(const QObject *owner);
    QMenu *openSystemMenu() const;

    RibbonBar *m_bar;
    bool m_showing = false;
    bool m_altPressed = false;
    bool m_enabled = true;
    bool m_complement = true;
    QPointer<QWidget> m_focusWidget;
    QList<QPointer<RibbonKeyTip>> m_keyTips;
    QList<QPointer<QObject>> m_levels;
    int m_typedKeyCount = 0;
};

#endif // RIBBONKEYTIPCONTROLLER_P_H
