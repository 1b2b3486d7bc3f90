#ifndef RIBBONPAGE_P_H
#define RIBBONPAGE_P_H

// Not part of the public API; may change.

#include "ribbonpage.h"
#include "ribbontabbar_p.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QHash>
#include <QtCore/QPointer>

class RibbonOverflowMenu;
class RibbonGroupScrollButton;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonPagePrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonPage)
    explicit RibbonPagePrivate(RibbonPage *page);
    ~RibbonPagePrivate() override;

    static RibbonPagePrivate *get(RibbonPage *page) { return page->orv_d_ptr; }

    void setRibbonBar(RibbonBar *bar);
    void setTab(RibbonTab *tab);
    RibbonTab *tab() const { return m_tab; }
    int contentWidth() const { return m_contentWidth; }
    bool isOverflowMenuEmpty() const;
    // Made when a group first sends controls there: most pages never do.
    RibbonOverflowMenu *overflowMenu();
    void setPageVisible(bool visible);
    // A page with a context title is shown and hidden by the application as
    // its context comes and goes.
    static bool isContextual(const RibbonPage *page) { return !page->contextTitle().isEmpty(); }
    // A contextual page the user took off the ribbon (by customization): it
    // stays off whatever its context asks, and comes back, as its context
    // asks, once the user puts it back.
    void setHiddenByUser(bool hidden);
    bool isHiddenByUser() const { return m_hiddenByUser; }
    // A group being destroyed leaves without being reparented.
    void removeGroupAt(int index, bool deleteGroup, bool reparent = true);

    void updateLayout(bool updateScroll);
    int fitGroupsToWidth(int contentWidth, int availableWidth);
    void updateScrollButtons(bool offsetOnly);
    void showScrollButtons(bool left, bool right);
    QList<int> scrollChunks() const;
    void startScrollAnimation(int from, int to);
    void scrollAnimationStep();

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void pressLeftScrollButton();
    void pressRightScrollButton();
    void forcedStopScrollTimer();
    void closePopupAfterTrigger();

public:
    RibbonPage *orv_q_ptr;
    RibbonBar *m_ribbonBar = nullptr;
    RibbonOverflowMenu *m_overflowMenu = nullptr;
    RibbonGroupScrollButton *m_leftScrollButton = nullptr;
    RibbonGroupScrollButton *m_rightScrollButton = nullptr;
    QList<RibbonGroup *> m_groups;
    // Whether the page has been the current one since it joined the bar.
    bool m_shownOnce = false;
    QList<QAction *> m_actions;
    QPointer<RibbonTab> m_tab;
    QBasicTimer m_scrollTimer;
    QString m_title;
    QString m_contextTitle;
    QString m_contextGroupName;
    QColor m_contextColor;
    QColor m_contextTextColor;
    int m_contentWidth = -1;
    int m_scrollIndex = 0;
    int m_scrollOffset = 0;
    int m_scrollTarget = 0;
    double m_scrollStep = 0;
    int m_glideDuration = 0;
    int m_visibilityGuard = 0;
    bool m_hiddenByUser = false;
    // The application's last word on the page's tab.
    bool m_askedVisible = true;
    // Group sizes measured by the current layout pass.
    QHash<RibbonGroup *, QSize> m_measured;
};

#endif // RIBBONPAGE_P_H
