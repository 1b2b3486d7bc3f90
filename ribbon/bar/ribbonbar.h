#ifndef RIBBONBAR_H
#define RIBBONBAR_H

#include "orvaneribbon_global.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenuBar>

class QMenu;
class QContextMenuEvent;
class RibbonPage;
class RibbonBarPrivate;
class RibbonQuickAccessBar;
class RibbonSystemButton;
class RibbonSearchBar;
class RibbonProgressBar;
class RibbonCustomizeManager;
class RibbonCustomizeDialog;

// Source texts of the ribbon that other parts of the suite translate with
// RibbonBar::tr_compatible.
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonCustomizeQuickAccessToolBarDotString;
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonCustomizeQuickAccessToolBarString;
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonShowQuickAccessToolBarBelowString;
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonShowQuickAccessToolBarAboveString;
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonCustomizeActionString;
ORVANE_RIBBON_EXPORT extern const char *OrvRibbonMinimizeActionString;

// The library's version as text.
ORVANE_RIBBON_EXPORT const char *getRibbonVersion();

// The ribbon: a menu bar that a main window installs as its menu widget. It
// owns the tab strip whose tabs carry the pages, the title row and the
// popups; it lays its children out itself, once per update batch.
class ORVANE_RIBBON_EXPORT RibbonBar : public QMenuBar
{
    Q_OBJECT
    Q_PROPERTY(BarPosition quickAccessBarPosition READ quickAccessBarPosition WRITE setQuickAccessBarPosition)
    Q_PROPERTY(SearchBarAppearance searchBarAppearance READ searchBarAppearance WRITE setSearchBarAppearance)
    Q_PROPERTY(QPixmap titleBackground READ titleBackground WRITE setTitleBackground)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizationChanged)
    Q_PROPERTY(bool frameThemeEnabled READ isFrameThemeEnabled WRITE setFrameThemeEnabled NOTIFY frameThemeChanged)
    Q_PROPERTY(bool setAcrylicEnabled READ isAcrylicEnabled WRITE setAcrylicEnabled)
    Q_PROPERTY(bool contextualTabsVisible READ isContextualTabsVisible WRITE setContextualTabsVisible)
    Q_PROPERTY(bool titleGroupsVisible READ isTitleGroupsVisible WRITE setTitleGroupsVisible)
    Q_PROPERTY(bool backstageVisible READ isBackstageVisible)
    Q_PROPERTY(bool simplifiedMode READ simplifiedMode WRITE setSimplifiedMode NOTIFY simplifiedModeChanged)
    Q_PROPERTY(bool movableTabs READ isMovableTabs WRITE setMovableTabs)
    Q_PROPERTY(Qt::TextElideMode tabsElideMode READ tabsElideMode WRITE setTabsElideMode)
public:
    enum BarPosition
    {
        TopPosition = 1,
        BottomPosition = 2
    };
    Q_ENUM(BarPosition)

    enum SearchBarAppearance
    {
        SearchBarCentral = 1,
        SearchBarCompact = 2,
        SearchBarHidden = 3
    };
    Q_ENUM(SearchBarAppearance)

    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    // Pages. The bar owns a page from insertPage until detachPage (the caller
    // owns it again) or removePage (deleted).
    RibbonPage *addPage(const QString &title);
    void addPage(RibbonPage *page);
    RibbonPage *insertPage(int index, const QString &title);
    void insertPage(int index, RibbonPage *page);
    void detachPage(int index);
    void detachPage(RibbonPage *page);
    void removePage(int index);
    void removePage(RibbonPage *page);
    void clearPages();
    void movePage(int from, int to);
    void movePage(RibbonPage *page, int to);
    RibbonPage *page(int index) const;
    int pageCount() const;
    int pageIndex(RibbonPage *page) const;
    QList<RibbonPage *> pages() const;

    RibbonPage *currentPage() const;
    int currentPageIndex() const;

    // A batch of changes: the bar lays itself out once, when the count
    // returns to zero.
    void beginUpdate();
    void endUpdate();
    void updateLayout();

    RibbonQuickAccessBar *quickAccessBar() const;
    BarPosition quickAccessBarPosition() const;
    void setQuickAccessBarPosition(BarPosition position);
    RibbonSystemButton *systemButton() const;
    QAction *addSystemButton(const QIcon &icon, const QString &text);
    QAction *addSystemButton(const QString &text);
    // The returned action belongs to the caller.
    QAction *addTitleButton(const QIcon &icon, const QString &text);
    void removeTitleButton(QAction *action);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style);
    using QWidget::addAction;
    QMenu *addMenu(const QString &text);
    using QMenuBar::addMenu;
    RibbonSearchBar *searchBar() const;
    SearchBarAppearance searchBarAppearance() const;
    void setSearchBarAppearance(SearchBarAppearance appearance);
    RibbonProgressBar *progressBar();

    RibbonCustomizeManager *customizeManager();
    // Made on the first call with its quick access bar and ribbon pages; the
    // bar keeps it. The pages offer the customize manager's categories
    // unless the application gives them categories of their own.
    RibbonCustomizeDialog *customizeDialog();

    bool isContextualTabsVisible() const;
    bool isTitleGroupsVisible() const;
    Qt::LayoutDirection expandDirection() const;
    void setExpandDirection(Qt::LayoutDirection direction);
    bool isMovableTabs() const;
    void setMovableTabs(bool movable);
    Qt::TextElideMode tabsElideMode() const;
    void setTabsElideMode(Qt::TextElideMode mode);
    const QPixmap &titleBackground() const;
    void setTitleBackground(const QPixmap &pixmap);
    QPixmap logoPixmap() const;
    void setLogoPixmap(const QPixmap &pixmap, Qt::AlignmentFlag alignment);
    int rowItemCount() const;
    int rowItemHeight() const;
    bool isBackstageVisible() const;

    bool isMinimized() const;
    void setMinimized(bool minimized);
    void minimize();
    void maximize();
    bool isMaximized() const;
    void setMaximized(bool maximized);
    bool isMinimizationEnabled() const;
    void setMinimizationEnabled(bool enabled);

    bool isFrameThemeEnabled() const;
    bool isAcrylicEnabled() const;

    bool simplifiedMode() const;
    void setSimplifiedMode(bool simplified);
    QAction *simplifiedAction() const;
    // Whether the user may switch simplified mode (its switch is shown).
    bool simplifiedModeEnabled() const;
    void setSimplifiedModeEnabled(bool enabled);

    // Keyboard access: Alt alone shows key tips over the ribbon's elements.
    // A key tip set on an action (empty: none) replaces the one derived
    // from its text; with complement off, elements without a key tip or a
    // mnemonic get none.
    static void setKeyTip(QAction *action, const QString &keyTip);
    bool keyTipsEnabled() const;
    void setKeyTipsEnable(bool enabled);
    bool isKeyTipsComplement() const;
    void setKeyTipsComplement(bool complement);
    bool isKeyTipsShowing() const;

    static bool loadTranslation(const QString &name = QString());
    static QString tr_compatible(const char *sourceText, const char *disambiguation = nullptr);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setVisible(bool visible) override;

public Q_SLOTS:
    void setCurrentPageIndex(int index);
    void setFrameThemeEnabled(bool enabled = true);
    void setAcrylicEnabled(bool enabled = true);
    void setContextualTabsVisible(bool visible = true);
    void setTitleGroupsVisible(bool visible = true);
    void showCustomizeDialog();

Q_SIGNALS:
    void simplifiedModeChanged(bool enabled);
    void minimizationChanged(bool minimized);
    void pageAboutToBeChanged(RibbonPage *page, bool &changed);
    void currentPageIndexChanged(int index);
    void currentPageChanged(RibbonPage *page);
    void keyTipsShowed(bool showed);
    void showRibbonContextMenu(QMenu *menu, QContextMenuEvent *event);
    void frameThemeChanged(bool enabled);

protected:
    void setMinimizedFlag(bool minimized);
    void paintContent(QPainter *painter);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class RibbonBarView;
    ORV_DECLARE_PRIVATE(RibbonBar)
    RibbonBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonBar)
};

// Closes an update batch of a bar (null: nothing) when its scope ends, also
// when an exception passes, and not once the bar is gone (a receiver of a
// signal emitted inside the batch may delete it).
class ORVANE_RIBBON_EXPORT RibbonUpdateGuard
{
public:
    explicit RibbonUpdateGuard(RibbonBar *bar) : m_bar(bar) {}
    ~RibbonUpdateGuard()
    {
        if (!m_bar.isNull())
            m_bar->endUpdate();
    }

private:
    QPointer<RibbonBar> m_bar;
    Q_DISABLE_COPY(RibbonUpdateGuard)
};

#endif // RIBBONBAR_H
