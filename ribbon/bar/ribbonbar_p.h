#ifndef RIBBONBAR_P_H
#define RIBBONBAR_P_H

// Not part of the public API; may change.

#include "ribbonbar.h"

#include "materialwidget.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

class QPropertyAnimation;
class WindowTitleBar;
class RibbonTabBar;
class RibbonPagePopup;
class RibbonTitleBarWidget;
class RibbonOverflowMenuButton;
class RibbonCustomizeManager;
class RibbonKeyTipController;
class RibbonToolTipManager;
class RibbonCustomizeDialog;

// Background widget that always covers the whole bar and parents its parts.
class RibbonBarView : public MaterialWidget
{
    Q_OBJECT
public:
    explicit RibbonBarView(RibbonBar *bar);
    RibbonBar *m_bar;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The logo shown at one end of the page row.
class RibbonBarBanner : public QLabel
{
    Q_OBJECT
public:
    explicit RibbonBarBanner(QWidget *parent);
    Qt::AlignmentFlag m_alignment = Qt::AlignRight;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBarPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonBar)
    RibbonBarPrivate();
    ~RibbonBarPrivate() override;

    static RibbonBarPrivate *get(RibbonBar *bar) { return bar->orv_d_ptr; }
    static const RibbonBarPrivate *get(const RibbonBar *bar) { return bar->orv_d_ptr; }

    void init();
    void initTitleBarWidget();
    QAction *createSystemButton(const QIcon &icon, const QString &text);

    QWidget *ribbonBarView() const;
    QWidget *pageParent() const;
    QFont ribbonFont() const;
    WindowTitleBar *findTitleBar() const;
    QMargins pageMargins() const { return m_pageMargins; }
    QMargins groupMargins() const { return m_groupMargins; }
    int groupTitleHeight() const { return m_groupTitleHeight; }
    RibbonTitleBarWidget *titleBarWidget() const { return m_titleBarWidget; }
    RibbonTabBar *tabBar() const { return m_tabBar; }
    void relayout(bool resetSizes);
    int indexOfPage(RibbonPage *page) const;
    void removePageAt(int index, bool deletePage);
    bool isUpdating() const { return m_updateCount > 0; }
    // One layout pass once control returns to the event loop, however many
    // changes asked for it meanwhile.
    void scheduleLayout();
    // A page appended outside a batch marks the bar for one pass, run on the
    // next layout request or when something asks for geometry: adding pages
    // one call each does not lay the whole strip out per page.
    void deferLayout();
    void ensureLaidOut();
    // The bar's own texts in the installed language.
    void retranslate();
    void giveFirstFocusToDocument();

    // Layout.
    void layoutRibbon();
    void calculateGeometry();
    void updateMetrics();
    void updateGroupTitleHeight();
    void updateTitleBarWidget();
    void updateOverflowMenuButton();
    void syncTitleBarPalette();
    void syncRowButtonText();
    int titleAndTabsHeight() const;
    // The title row's height: the style's caption height, or the window
    // caption's when the row lies in it, grown to hold what the row shows.
    int titleRowHeight() const;
    void updateWindowTitleBar();
    void setBackstageVisible(bool visible);

    // Minimization and page switching.
    void showPagePopup(RibbonPage *page);
    void hidePagePopup();
    bool isPagePopupVisible() const;
    void activatePage(RibbonPage *page, bool animate);
    // The bar's context menu; null while the backstage covers the bar.
    QMenu *createContextMenu();
    void updatePageFont(QWidget *page);

public Q_SLOTS:
    void toggledQuickAccessBarPos();
    void toggledMinimized();
    void toggledSimplifiedMode(bool on);
    void currentChanged(int index);
    void currentAboutToBeChanged(int index, bool &changed);
    void activePageAnimationFinished();
    void activePageAnimationValueChanged(const QVariant &value);

public:
    RibbonBar *orv_q_ptr = nullptr;
    bool m_metricsDirty = true;
    QMargins m_pageMargins;
    QMargins m_groupMargins;
    QPropertyAnimation *m_pageAnimation = nullptr;
    RibbonBarView *m_ribbonBarView = nullptr;
    int m_rowItemHeight = -1;
    int m_groupTitleHeight = 0;
    QRect m_tabBarRect;
    QRect m_titleBarRect;
    // The title row's height the last layout pass took.
    int m_titleRowHeight = -1;
    QRect m_pageRect;
    QRect m_pageAreaRect;
    QRect m_bannerRect;
    QRect m_overflowButtonRect;
    QRect m_quickAccessBarRect;
    QRect m_progressBarRect;
    QSize m_sizeHint;
    RibbonTitleBarWidget *m_titleBarWidget = nullptr;
    QAction *m_simplifiedAction = nullptr;
    RibbonTabBar *m_tabBar = nullptr;
    RibbonPagePopup *m_pagePopup = nullptr;
    // Handed out to the application, which may delete them.
    QPointer<RibbonQuickAccessBar> m_quickAccessBar;
    QPointer<RibbonProgressBar> m_progressBar;
    QPointer<RibbonSystemButton> m_systemButton;
    RibbonBarBanner *m_banner = nullptr;
    RibbonOverflowMenuButton *m_overflowMenuButton = nullptr;
    QList<QPointer<QWidget>> m_hiddenWidgets;
    QList<QAction *> m_hiddenActions;
    bool m_frameThemeEnabled = false;
    bool m_sysMenuButtonVisible = true;
    bool m_contextualTabsVisible = true;
    bool m_minimizationEnabled = true;
    bool m_simplifiedMode = false;
    Qt::LayoutDirection m_expandDirection = Qt::RightToLeft;
    bool m_minimized = false;
    bool m_titleGroupsVisible = true;
    RibbonBar::BarPosition m_quickAccessBarPosition = RibbonBar::TopPosition;
    QPixmap m_titleBackground;
    QPointer<RibbonCustomizeManager> m_customizeManager;
    QPointer<RibbonCustomizeDialog> m_customizeDialog;
    int m_rowItemCount = 3;
    int m_updateCount = 0;
    bool m_destroying = false;
    bool m_layoutScheduled = false;
    bool m_layoutPending = false;
    bool m_deferEndOfUpdate = false;
    RibbonKeyTipController *m_keyTipController = nullptr;
    RibbonToolTipManager *m_toolTipManager = nullptr;
    // The first layout pass has shown the quick access bar.
    bool m_quickAccessBarPlaced = false;
    // Layout passes run so far; read by tests and benchmarks.
    int m_layoutPassCount = 0;
};

#endif // RIBBONBAR_P_H
