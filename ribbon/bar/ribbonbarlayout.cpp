/*
 * Measures and places the parts of a ribbon bar, switches and minimizes its pages, and handles the
 * bar's size, focus and event requests. A pass runs through layoutRibbon: the title row and quick
 * access bar first get their right parent, calculateGeometry then turns metrics and visibility
 * into rectangles, and the widgets are moved to those rectangles last. The rectangles and flags in
 * RibbonBarPrivate are the shared state, so code that moves a page or popup must run after they
 * were computed. A tab change reaches currentChanged, which places the page through activatePage,
 * at once or with a slide. Inside an update batch activatePage and resizeEvent leave the placing
 * to a later pass.
 */
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonfontfollow_p.h"

#include "ribbonbutton.h"
#include "ribboncontrols.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonprogressbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "windowtitlebar.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolBar>

#include <utility>

namespace {

// Setting an equal font still walks every child; the layout pass sets fonts
// on each run. The children follow under a style sheet as well.
void setFontIfChanged(QWidget *widget, const QFont &font)
{
    RibbonFontFollow::setFont(widget, font);
}

// CommonStyle numbers its own metrics outside the names QStyle knows, so the value has to be cast
// before pixelMetric accepts it.
int customMetric(int metric, const QWidget *widget, const QStyleOption *option = nullptr)
{
    return widget->style()->pixelMetric(static_cast<QStyle::PixelMetric>(metric), option, widget);
}

} // namespace

// ---------------------------------------------------------------------------
// Metrics and geometry

void RibbonBarPrivate::updateMetrics()
{
    // The measuring below builds five widgets, so its results are kept until a style or font
    // change, or the return from the backstage, sets the flag again.
    if (!m_metricsDirty)
        return;
    m_metricsDirty = false;
    RibbonBar *q = orv_q_ptr;
    QStyleOption option;
    option.initFrom(q);
    QStyle *style = q->style();
    m_pageMargins = QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, q),
                             style->pixelMetric(QStyle::PM_LayoutTopMargin, &option, q),
                             style->pixelMetric(QStyle::PM_LayoutRightMargin, &option, q),
                             style->pixelMetric(QStyle::PM_LayoutBottomMargin, &option, q));
    const int groupMargin = customMetric(CommonStyle::PM_RibbonBarMargin, q);
    m_groupMargins = QMargins(groupMargin, groupMargin, groupMargin, groupMargin);

    // With each property marked as resolved, a probe takes this font whole; otherwise unmarked
    // properties would be filled from the font the probe inherits.
    QFont font = ribbonFont();
    font.setResolveMask(QFont::AllPropertiesResolved);
    // The row starts at the height of a text line and only grows. With a line of 16, a line edit
    // of 22 and a combo box of 24, it ends at 24, so the tallest kind of control fits in one row.
    int height = QFontMetrics(font).height();
    {
        auto probe = [](QWidget *widget) {
            widget->setAttribute(Qt::WA_MacSmallSize);
            return widget;
        };
        // The probes are children of the bar so that they are measured with its style and style
        // sheet. They are not shown, and the loop below deletes each one after reading its size.
        QLineEdit *edit = static_cast<QLineEdit *>(probe(new QLineEdit(q)));
        edit->setFont(font);
        auto *combo = static_cast<QComboBox *>(probe(new QComboBox(q)));
        combo->setFont(q->font());
        // Polishing lets the style finish setting up the combo box before its size is read; unlike
        // the other probes, it is measured in the bar's own font.
        combo->ensurePolished();
        auto *editable = static_cast<QComboBox *>(probe(new QComboBox(q)));
        editable->setEditable(true);
        editable->setFont(font);
        auto *spin = static_cast<QSpinBox *>(probe(new QSpinBox(q)));
        spin->setFont(font);
        auto *button = static_cast<RibbonButton *>(probe(new RibbonButton(q)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFont(font);
        button->setText(QStringLiteral("Ag"));
        button->setIcon(QIcon(QStringLiteral(":/res/orvane.png")));
        for (QWidget *widget : { static_cast<QWidget *>(edit), static_cast<QWidget *>(combo),
                                 static_cast<QWidget *>(editable), static_cast<QWidget *>(spin),
                                 static_cast<QWidget *>(button) }) {
            height = qMax(height, widget->sizeHint().height());
            delete widget;
        }
    }
    m_rowItemHeight = height;
    // Simplified mode has a single row, which gets 5 scaled pixels more: a 24 pixel row becomes 29
    // where nothing is scaled.
    if (m_simplifiedMode)
        m_rowItemHeight += orv_DPIScaled(5, q);
}

void RibbonBarPrivate::updateGroupTitleHeight()
{
    // Taken on every pass: groups and their fonts change without making the
    // other metrics dirty.
    RibbonBar *q = orv_q_ptr;
    // Under a style sheet a widget polished since the last pass took the
    // font its parent had then, and keeps it: the ribbon's is handed down.
    if (q->testAttribute(Qt::WA_StyleSheet)) {
        RibbonFontFollow::handDown(q);
        for (int i = 0; i < m_tabBar->count(); ++i)
            RibbonFontFollow::handDown(q->page(i));
    }
    // Simplified mode gives groups no title, so the height is zero and the scan of the pages is
    // skipped.
    if (m_simplifiedMode) {
        m_groupTitleHeight = 0;
        return;
    }
    QFont font = ribbonFont();
    font.setResolveMask(QFont::AllPropertiesResolved);
    // The tallest title among the groups of all pages counts, not just the current page's, so the
    // ribbon keeps its height when the user changes tabs.
    int title = 0;
    for (int i = 0; i < m_tabBar->count(); ++i) {
        RibbonPage *page = q->page(i);
        if (page == nullptr)
            continue;
        // The page gets the ribbon's font before its groups are asked for theirs, so that a title
        // font that follows the page is already up to date when it is measured.
        setFontIfChanged(page, font);
        for (RibbonGroup *group : page->groups())
            title = qMax(title, RibbonGroupPrivate::titleHeightForFont(group->titleFont()));
    }
    // Without a page or a group there is no title to measure; the bar's own font then gives the
    // height, so an empty ribbon still leaves room for a title line.
    if (m_tabBar->count() == 0 || title == 0)
        title = RibbonGroupPrivate::titleHeightForFont(q->font());
    m_groupTitleHeight = title;
}

// Computes rectangles and the size hint but moves no widget; layoutRibbon applies the results. It
// also runs from sizeHint when no hint is cached. The row height, metrics and group title height
// must be fetched first, since the sums below are built from them.
void RibbonBarPrivate::calculateGeometry()
{
    RibbonBar *q = orv_q_ptr;
    QStyle *style = q->style();
    const int t = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q->window());
    const int row = titleRowHeight();
    m_titleRowHeight = row;
    updateMetrics();
    updateGroupTitleHeight();
    if (m_systemButton != nullptr)
        m_systemButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The tab strip reaches this far down into the page, so the page starts before the strip ends.
    // With a strip of 30 and an overlap of 2, the page begins 28 below the strip's top. A
    // minimized bar has no page to overlap and counts the full 30.
    const int overlap = m_minimized ? 0 : customMetric(CommonStyle::PM_RibbonTabPageOverlap, q);
    int top = 0;
    bool separate = false;
    QWidget *parent = q->parentWidget();
    WindowTitleBar *titleBar = findTitleBar();
    if (parent != nullptr && titleBar != nullptr && titleBar->isVisible()) {
        // Both values decide where the tabs start. For a row of 30: a view extended into the
        // caption puts the tabs at 30, either below the ribbon's title row (top 0, offset 30) or,
        // without that row, below space left for the caption (top 30, offset 0). With a caption
        // standing apart, top and offset are both 0 and the tabs start at 0.
        top = titleBar->extendViewIntoTitleBar() && !m_contextualTabsVisible ? row : 0;
        separate = !titleBar->extendViewIntoTitleBar();
    }
    const int qabBelow = m_quickAccessBarPosition == RibbonBar::BottomPosition ? t : 0;
    const int tabHeight = m_tabBar->sizeHint().height();
    const int tabsVisible = tabHeight - overlap;
    const int titleRow = m_contextualTabsVisible ? row : 0;
    const int caption = (!m_simplifiedMode && m_titleGroupsVisible) ? m_groupTitleHeight : 0;
    const int rows = m_simplifiedMode ? 1 : m_rowItemCount;
    // For example, 3 rows of 24, group margins of 2 and page margins of 1 at top and bottom, and a
    // title of 16 give 72 + 4 + 2 + 16 = 94. In simplified mode one row of 29 gives 29 + 4 + 2 =
    // 35.
    const int pageHeight = rows * m_rowItemHeight + m_groupMargins.top() + m_pageMargins.top()
                           + m_pageMargins.bottom() + m_groupMargins.bottom() + caption;
    // A minimized bar gives the page no height of its own, yet pageHeight keeps the full value,
    // because the popup that shows the page needs it.
    const int shownPage = m_minimized ? 0 : pageHeight;
    const QRect bar = q->rect();

    m_titleBarRect = QRect(bar.left(), top, bar.width(), titleRow);
    const int rowOffset = separate ? 0 : titleRow;
    m_tabBarRect = QRect(bar.left(), rowOffset + top, bar.width(), tabHeight);

    QWidget *corner = q->cornerWidget(Qt::TopRightCorner);
    if (corner != nullptr && corner->isVisible()) {
        const int hm = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, q);
        const int cw = corner->sizeHint().width();
        // The corner widget stands at the trailing end of the tab row: on the right the strip only
        // gets narrower, in right-to-left layouts its left edge moves in while the right one
        // stays.
        if (q->layoutDirection() == Qt::LeftToRight)
            m_tabBarRect.setWidth(m_tabBarRect.width() - hm - cw);
        else
            m_tabBarRect.setLeft(m_tabBarRect.left() + hm + cw);
    }

    // A null rectangle tells layoutRibbon not to place the quick access bar. It stays null when
    // the bar sits in the title row, which arranges its own contents.
    m_quickAccessBarRect = QRect();
    if (m_quickAccessBar != nullptr) {
        const QSize qs = m_quickAccessBar->sizeHint();
        if (qabBelow > 0) {
            m_quickAccessBarRect = QRect(0, rowOffset + tabsVisible + shownPage + top, qs.width(), t);
        } else if (!m_contextualTabsVisible) {
            // With no title row to hold it, the quick access bar shares the tab row: it takes the
            // front, and the strip starts where it ends.
            m_quickAccessBarRect = QRect(m_tabBarRect.topLeft(), qs);
            m_tabBarRect.setLeft(m_tabBarRect.left() + qs.width());
        }
    }

    m_progressBarRect = QRect();
    int ph = 0;
    if (m_progressBar != nullptr && m_progressBar->isVisible()) {
        ph = m_progressBar->sizeHint().height();
        m_progressBarRect = QRect(bar.left(), rowOffset + tabsVisible + shownPage + top, bar.width(), ph);
    }

    // For a minimized bar this rectangle is in the popup's coordinates, hence the top of 0;
    // otherwise it is in the bar's. The page rectangle starts equal to it and then loses the room
    // of the logo and the overflow button.
    m_pageAreaRect = QRect(bar.left(), m_minimized ? 0 : rowOffset + tabsVisible + top, bar.width(), pageHeight);
    m_pageRect = m_pageAreaRect;

    m_bannerRect = QRect();
    if (!m_banner->isHidden()) {
        const QSize bs = m_banner->sizeHint();
        if (m_banner->m_alignment == Qt::AlignLeft) {
            m_bannerRect = QRect(m_pageRect.left(), m_pageRect.top(), bs.width(), m_pageRect.height());
            m_pageRect.setLeft(bs.width());
        } else {
            // Exactly the banner's width, so that it meets the page edge.
            m_bannerRect = m_pageRect;
            // QRect::right() is the last pixel inside, one less than left plus width. In an area
            // of 800 with a logo of 100, the logo starts at 799 + 1 - 100 = 700 and the page keeps
            // 0 to 699.
            m_bannerRect.setLeft(m_pageRect.right() + 1 - bs.width());
            m_pageRect.setWidth(m_pageRect.width() - bs.width());
        }
    }

    m_overflowButtonRect = QRect();
    // Room for the overflow button is taken off the page whenever simplified mode shows a page,
    // whether or not something overflows. Its left edge is provisional here:
    // updateOverflowMenuButton moves it behind the page's content.
    if (m_simplifiedMode && q->currentPage() != nullptr) {
        QRect r(m_pageRect.topLeft(), QSize(m_pageAreaRect.height(), m_pageRect.height()));
        r = r.marginsRemoved(m_groupMargins);
        r.adjust(0, m_pageMargins.top(), 0, -m_pageMargins.bottom());
        m_overflowButtonRect = r;
        m_pageRect.setWidth(m_pageRect.width() - customMetric(CommonStyle::PM_RibbonTabBarSpacing, q)
                            - m_pageAreaRect.height());
    }

    // The height adds up the visible parts. A title row of 30, 28 of the tabs and a page of 94
    // give 152; minimized, the same bar gives 30 + 30 + 0 = 60. The width is a fixed 400 scaled
    // pixels, independent of the contents.
    m_sizeHint = QSize(orv_DPIScaled(400, q), rowOffset + tabsVisible + ph + shownPage + top + qabBelow);
}

void RibbonBarPrivate::layoutRibbon()
{
    if (m_destroying)
        return;
    // Cleared before the work starts, so that a mark set while the pass runs is not wiped out at
    // its end.
    m_layoutPending = false;
    RibbonBar *q = orv_q_ptr;
    ++m_layoutPassCount;
    m_ribbonBarView->setGeometry(q->rect());
    if (m_tabBar == nullptr)
        return;
    // This must precede calculateGeometry: it decides which parent the title row and the quick
    // access bar have and which font the row uses, and the sizes read next depend on both.
    updateTitleBarWidget();
    calculateGeometry();
    m_tabBar->setGeometry(m_tabBarRect);

    QWidget *corner = q->cornerWidget(Qt::TopRightCorner);
    if (corner != nullptr && corner->isVisible()) {
        const int hm = q->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, q);
        // The position is worked out for left-to-right layouts; visualRect mirrors it to the left
        // end for right-to-left ones, matching the room taken off the tab row.
        const QRect r(q->width() - hm - corner->width() + 1, m_tabBarRect.top() + (m_tabBarRect.height() - corner->height()) / 2,
                      corner->width(), corner->height());
        corner->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), r));
    }
    // The tab row sets no room aside for a widget in the left corner, so one that was set there is
    // hidden.
    if (QWidget *left = q->cornerWidget(Qt::TopLeftCorner))
        left->hide();

    m_tabBar->updateLayoutNow();
    if (m_quickAccessBar != nullptr && !m_quickAccessBarRect.isNull())
        m_quickAccessBar->setGeometry(m_quickAccessBarRect);
    if (m_progressBar != nullptr && !m_progressBarRect.isNull())
        m_progressBar->setGeometry(m_progressBarRect);
    if (!m_bannerRect.isNull())
        m_banner->setGeometry(m_bannerRect);
    // The page goes straight to its new rectangle. This also ends a slide still under way, whose
    // end position was computed for the old layout. The overflow button comes after it because its
    // place depends on the page's geometry and content width.
    activatePage(q->currentPage(), false);
    updateOverflowMenuButton();

    if (m_titleBarWidget != nullptr) {
        if (m_titleBarWidget->parentWidget() == m_ribbonBarView) {
            const QRect before = m_titleBarWidget->geometry();
            m_titleBarWidget->setGeometry(m_titleBarRect);
            // Setting an equal geometry sends no resize event, so the row has to be told directly
            // to arrange its contents, which may have changed although its size did not.
            if (before == m_titleBarWidget->geometry())
                m_titleBarWidget->updateLayout();
        } else if (findTitleBar() != nullptr && findTitleBar()->widget() == m_titleBarWidget) {
            // Inside the window's caption the row's geometry is left to the caption; only the
            // contents are arranged here.
            m_titleBarWidget->updateLayout();
        }
    }
    m_ribbonBarView->update();
}

// Chooses the home of the title row and the quick access bar. Without the frame theme the row is a
// child of the bar's view; with it the row is handed to the window's caption. The quick access bar
// goes into the row in the top position if the row is shown, else into the view.
void RibbonBarPrivate::updateTitleBarWidget()
{
    if (m_titleBarWidget == nullptr)
        return;
    WindowTitleBar *titleBar = findTitleBar();
    if (!m_frameThemeEnabled) {
        // The caption has to let go of the row before it gets another parent, or it would still
        // hold a widget that now belongs to the view.
        if (titleBar != nullptr && titleBar->widget() == m_titleBarWidget)
            titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
        if (m_titleBarWidget->parentWidget() != m_ribbonBarView)
            m_titleBarWidget->setParent(m_ribbonBarView);
        m_titleBarWidget->setVisible(m_contextualTabsVisible);
    } else {
        if (titleBar == nullptr)
            return;
        // Only an empty caption receives the row, so a widget already set there, including this
        // row from an earlier pass, is left in place.
        if (titleBar->widget() == nullptr) {
            m_titleBarWidget->setParent(nullptr);
            titleBar->setWidget(m_titleBarWidget, WindowTitleBar::WidgetAlignClient);
        }
    }
    // Font and palette follow the change of parent, because a widget inherits both from its new
    // parent.
    setFontIfChanged(m_titleBarWidget, orv_q_ptr->font());
    syncTitleBarPalette();
    if (m_quickAccessBar == nullptr)
        return;
    if (m_contextualTabsVisible && m_quickAccessBarPosition == RibbonBar::TopPosition) {
        // Hidden at start-up until the first pass places it; shown again when
        // it moves, and otherwise left as the application or the backstage
        // set it.
        const bool move = m_quickAccessBar->parentWidget() != m_titleBarWidget;
        if (move)
            m_titleBarWidget->insertLeftWidget(m_quickAccessBar, 0);
        if (move || !m_quickAccessBarPlaced)
            m_quickAccessBar->show();
        m_quickAccessBarPlaced = true;
    } else {
        const bool move = m_quickAccessBar->parentWidget() != m_ribbonBarView;
        // QWidget::setParent hides the widget it moves, which is why a move is followed by show()
        // below.
        if (move) {
            m_titleBarWidget->removeWidget(m_quickAccessBar);
            m_quickAccessBar->setParent(m_ribbonBarView);
        }
        if (move || !m_quickAccessBarPlaced)
            m_quickAccessBar->show();
        m_quickAccessBarPlaced = true;
    }
}

void RibbonBarPrivate::updateOverflowMenuButton()
{
    if (m_destroying)
        return;
    RibbonPage *page = orv_q_ptr->currentPage();
    // The button is hidden without a current page, outside simplified mode, where its rectangle is
    // null, and when the page has nothing in its overflow menu.
    if (page == nullptr || m_overflowButtonRect.isNull() || RibbonPagePrivate::get(page)->isOverflowMenuEmpty()) {
        m_overflowMenuButton->hide();
        return;
    }
    m_overflowMenuButton->setMenu(RibbonPagePrivate::get(page)->overflowMenu());
    QRect r = m_overflowButtonRect;
    // The button follows the last visible content. With a page at 0 of width 700 and a spacing of
    // 4, content of 450 puts it at 454; content of 900 is capped at 700 and puts it at 704, in the
    // room calculateGeometry took off the page.
    const int contentWidth = qMin(RibbonPagePrivate::get(page)->contentWidth(), page->width());
    r.moveLeft(page->geometry().left() + contentWidth + customMetric(CommonStyle::PM_RibbonTabBarSpacing, orv_q_ptr));
    m_overflowMenuButton->setGeometry(r);
    m_overflowMenuButton->show();
    m_overflowMenuButton->raise();
}

void RibbonBarPrivate::syncTitleBarPalette()
{
    if (m_titleBarWidget == nullptr || m_tabBar == nullptr || m_destroying)
        return;
    const QPalette source = m_tabBar->palette();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The loops below run up to the last colour role, and Qt 6.6 added Accent after
    // PlaceholderText; naming it in an older Qt would not compile.
    const int lastRole = QPalette::Accent;
#else
    const int lastRole = QPalette::PlaceholderText;
#endif
    QPalette palette = m_titleBarWidget->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive }) {
        for (int role = 0; role <= lastRole; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole lies inside the range of the enumeration rather than at its end, so the loop
            // has to step over it.
            if (role == QPalette::NoRole)
                continue;
            // setBrush marks a brush as set on the palette, and only marked brushes are handed
            // down to the children. Copying just those that differ keeps the rest unmarked.
            if (palette.brush(group, r) != source.brush(group, r))
                palette.setBrush(group, r, source.brush(group, r));
        }
    }
    m_titleBarWidget->setPalette(palette);
    // Under a style sheet Qt hands the row's palette to none of the widgets
    // in it (the switch, the quick access bar): they would draw their text in
    // the window's colours on the row's fill.
    if (QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles)) {
        // The text colours come last on both paths, since the palette handed down before them can
        // replace the button text colour of the quick access bar.
        syncRowButtonText();
        return;
    }
    // As Qt would without a sheet, only the brushes set on the row go down.
    const QPalette row = m_titleBarWidget->palette();
    const QList<QWidget *> children = m_titleBarWidget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Only direct children that a style sheet has taken over need this help; the others
        // inherit from Qt. Windows such as popups keep their own palette.
        if (!child->testAttribute(Qt::WA_StyleSheet) || child->isWindow())
            continue;
        QPalette given = child->palette();
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive }) {
            for (int role = 0; role <= lastRole; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                if (role != QPalette::NoRole && row.isBrushSet(group, r) && given.brush(group, r) != row.brush(group, r))
                    given.setBrush(group, r, row.brush(group, r));
            }
        }
        child->setPalette(given);
    }
    syncRowButtonText();
}

void RibbonBarPrivate::syncRowButtonText()
{
    // Buttons standing on the row of tabs or on the title row, not on a face
    // of their own: the bar's own buttons and the quick access bar above the
    // ribbon. Their button text colour is meant for a button's face; they
    // write in the colour of the tabs beside them, which the style shades
    // where it lights a button.
    if (m_tabBar == nullptr || m_destroying)
        return;
    const QPalette row = m_tabBar->palette();
    // Copies the button text colour of the active and inactive groups and leaves the disabled one
    // alone. The palette is set only on a real difference, because each setPalette sends change
    // events and this runs on every layout pass.
    const auto follow = [](QWidget *widget, const QPalette &around) {
        QPalette palette = widget->palette();
        bool changed = false;
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            const QBrush brush = around.brush(group, QPalette::ButtonText);
            if (palette.brush(group, QPalette::ButtonText) != brush) {
                palette.setBrush(group, QPalette::ButtonText, brush);
                changed = true;
            }
        }
        if (changed)
            widget->setPalette(palette);
    };
    // The tabs' window text colour is put in the button text role, so that follow can copy the
    // same role whether a widget stands on the tab row or elsewhere.
    QPalette onRow = row;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        onRow.setBrush(group, QPalette::ButtonText, row.brush(group, QPalette::WindowText));
    for (RibbonButton *button : m_tabBar->findChildren<RibbonButton *>())
        follow(button, onRow);
    if (m_quickAccessBar != nullptr && m_quickAccessBar->parentWidget() != nullptr) {
        // Below the ribbon, the quick access bar does not stand beside the tabs and takes the
        // button text colour of its parent instead.
        const bool above = m_quickAccessBarPosition == RibbonBar::TopPosition;
        const QPalette around = above ? onRow : m_quickAccessBar->parentWidget()->palette();
        follow(m_quickAccessBar, around);
        // Under a style sheet its buttons keep a palette of their own.
        for (QToolButton *button : m_quickAccessBar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            follow(button, around);
    }
}

int RibbonBarPrivate::titleAndTabsHeight() const
{
    int height = m_tabBar->height();
    WindowTitleBar *titleBar = findTitleBar();
    // The title row counts only when the frame theme is on and the ribbon's view reaches into the
    // caption: with tabs of 30 and a row of 30 the result is 60, otherwise 30.
    if (m_frameThemeEnabled && titleBar != nullptr && titleBar->extendViewIntoTitleBar())
        height += titleRowHeight();
    return height;
}

int RibbonBarPrivate::titleRowHeight() const
{
    const RibbonBar *q = orv_q_ptr;
    const int t = q->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q->window());
    // The style's height is made for the system's font: it grows only for a
    // font the application chose.
    const bool fontChosen = CommonStylePrivate::applicationFontChosen() || q->window()->testAttribute(Qt::WA_SetFont);
    if (!fontChosen || m_titleBarWidget == nullptr)
        return t;
    // In the window's caption the row is as high as the caption, which
    // grows to hold the row.
    WindowTitleBar *titleBar = findTitleBar();
    if (m_frameThemeEnabled && titleBar != nullptr && titleBar->isVisible())
        return qMax(t, titleBar->titleHeight());
    return qMax(t, m_titleBarWidget->contentHeight());
}

// Acts only when the frame theme or the acrylic effect is on. The style decides the caption's
// frame settings under the frame theme alone; with acrylic by itself the caption is just shown and
// repainted.
void RibbonBarPrivate::updateWindowTitleBar()
{
    WindowTitleBar *titleBar = findTitleBar();
    if (titleBar == nullptr || (!m_frameThemeEnabled && !orv_q_ptr->isAcrylicEnabled()))
        return;
    QStyle *style = orv_q_ptr->style();
    if (m_frameThemeEnabled) {
        const bool styled = style->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonStyledFrame)) != 0;
        titleBar->setExtendViewIntoTitleBar(styled);
        titleBar->setStyledFrame(styled);
        titleBar->setSysMenuButtonVisible(
            style->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonSysMenuButtonVisible)) != 0);
    }
    titleBar->setVisible(true);
    titleBar->update(QRect());
}

void RibbonBarPrivate::setBackstageVisible(bool visible)
{
    RibbonBar *q = orv_q_ptr;
    // A style that keeps the tabs beside an open backstage returns 0 here, and then neither
    // opening nor closing changes anything.
    if (q->style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonBackstageHideTabs)) == 0)
        return;
    // The guard only closes a batch, so the batch must be opened by hand first. It keeps the many
    // show and hide calls below from each causing a layout pass.
    q->beginUpdate();
    RibbonUpdateGuard guard(q);
    WindowTitleBar *titleBar = findTitleBar();
    if (visible) {
        for (QWidget *widget : { static_cast<QWidget *>(m_tabBar), static_cast<QWidget *>(m_quickAccessBar),
                                 static_cast<QWidget *>(m_systemButton) }) {
            // Only what is visible now is recorded, so a widget the application hid earlier stays
            // hidden when the backstage closes. The contains test keeps a widget from being listed
            // twice.
            if (widget != nullptr && !widget->isHidden() && !m_hiddenWidgets.contains(widget)) {
                m_hiddenWidgets.append(widget);
                widget->hide();
            }
        }
        if (m_simplifiedAction != nullptr && m_simplifiedAction->isVisible()) {
            m_hiddenActions.append(m_simplifiedAction);
            m_simplifiedAction->setVisible(false);
        }
        if (titleBar != nullptr) {
            m_sysMenuButtonVisible = titleBar->isSysMenuButtonVisible();
            titleBar->setSysMenuButtonVisible(false);
        }
    } else {
        for (QWidget *widget : std::as_const(m_hiddenWidgets)) {
            // The list holds guarded pointers, because the application may delete a widget while
            // the backstage is open.
            if (widget != nullptr)
                widget->show();
        }
        m_hiddenWidgets.clear();
        // A style or theme changed meanwhile laid the strip out without the
        // application button: the batch's end lays it out afresh.
        m_tabBar->invalidateLayout();
        m_metricsDirty = true;
        m_sizeHint = QSize();
        for (QAction *action : std::as_const(m_hiddenActions))
            action->setVisible(true);
        m_hiddenActions.clear();
        if (titleBar != nullptr)
            titleBar->setSysMenuButtonVisible(m_sysMenuButtonVisible);
    }
}

// ---------------------------------------------------------------------------
// Minimization and page switching

void RibbonBar::setMinimizedFlag(bool minimized)
{
    RibbonBarPrivate &d = orv_d();
    // All ways of minimizing and maximizing in this code end here. A locked or unchanged state
    // returns early, so minimizationChanged is emitted only for a real change.
    if (!d.m_minimizationEnabled || d.m_minimized == minimized)
        return;
    d.m_minimized = minimized;
    d.hidePagePopup();
    for (RibbonPage *p : pages()) {
        for (RibbonGroup *group : p->groups()) {
            if (RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->m_popup; popup != nullptr && popup->isVisible())
                popup->close();
        }
    }
    // The parent for pages is asked for after the flag has changed. Pages already under it are
    // skipped, which leaves their visibility untouched.
    QWidget *host = d.pageParent();
    for (int i = 0; i < d.m_tabBar->count(); ++i) {
        RibbonPage *p = page(i);
        if (p == nullptr || p->parentWidget() == host)
            continue;
        RibbonPagePrivate *pd = RibbonPagePrivate::get(p);
        // The count is raised around the move because changing the parent hides the page and the
        // next call may show it again; both happen before the count returns to its old value.
        ++pd->m_visibilityGuard;
        p->setParent(host);
        p->setVisible(d.m_tabBar->tabAt(i)->isCurrent());
        --pd->m_visibilityGuard;
    }
    for (QWidget *widget : { static_cast<QWidget *>(d.m_banner), static_cast<QWidget *>(d.m_overflowMenuButton) }) {
        // Read before the move, since setParent hides the widget and the earlier state would be
        // lost.
        const bool hidden = widget->isHidden();
        widget->setParent(host);
        widget->setVisible(!hidden);
    }
    d.relayout(true);
    Q_EMIT minimizationChanged(d.m_minimized);
}

bool RibbonBar::isMinimized() const { return orv_d().m_minimized; }
void RibbonBar::setMinimized(bool minimized) { setMinimizedFlag(minimized); }
void RibbonBar::minimize() { setMinimizedFlag(true); }
void RibbonBar::maximize() { setMinimizedFlag(false); }
bool RibbonBar::isMaximized() const { return !orv_d().m_minimized; }
void RibbonBar::setMaximized(bool maximized) { setMinimizedFlag(!maximized); }
bool RibbonBar::isMinimizationEnabled() const { return orv_d().m_minimizationEnabled; }

void RibbonBar::setMinimizationEnabled(bool enabled)
{
    // The order matters: once minimization is disabled, setMinimizedFlag returns at once, and a
    // minimized ribbon could no longer be expanded.
    if (!enabled)
        setMinimizedFlag(false);
    orv_d().m_minimizationEnabled = enabled;
}

void RibbonBarPrivate::toggledMinimized()
{
    orv_q_ptr->setMinimizedFlag(!m_minimized);
}

void RibbonBarPrivate::showPagePopup(RibbonPage *)
{
    RibbonBar *q = orv_q_ptr;
    QRect r = m_pageAreaRect;
    // The page area of a minimized bar starts at 0, so it is moved to the tabs. QRect::bottom() is
    // the last pixel row inside: for tabs at 30 with a height of 30 the popup opens at 59,
    // covering that row.
    r.moveTop(m_tabBarRect.bottom());
    m_pagePopup->popup(QRect(q->mapToGlobal(r.topLeft()), r.size()));
}

void RibbonBarPrivate::hidePagePopup()
{
    m_pagePopup->hide();
}

bool RibbonBarPrivate::isPagePopupVisible() const
{
    return m_pagePopup->isVisible();
}

void RibbonBarPrivate::currentAboutToBeChanged(int index, bool &changed)
{
    // A bar being destroyed removes its pages without asking anyone: a
    // handler could neither veto that nor safely look at the bar.
    if (m_destroying)
        return;
    // The flag is passed on by reference, so what a receiver writes into it reaches the caller.
    Q_EMIT orv_q_ptr->pageAboutToBeChanged(orv_q_ptr->page(index), changed);
}

// Shows the page at the given index and hides the others; an index that matches no tab hides them
// all. During a batch the page becomes visible but is placed only by a later pass.
void RibbonBarPrivate::currentChanged(int index)
{
    if (m_destroying)
        return;
    RibbonBar *q = orv_q_ptr;
    RibbonPage *current = nullptr;
    bool firstShow = false;
    for (int i = 0; i < m_tabBar->count(); ++i) {
        RibbonPage *p = q->page(i);
        if (p == nullptr)
            continue;
        if (i == index) {
            RibbonPagePrivate *pd = RibbonPagePrivate::get(p);
            firstShow = !pd->m_shownOnce;
            pd->m_shownOnce = true;
            // The page gets its position before it is made visible below, so it does not appear
            // for a moment at its old place.
            activatePage(p, CommonStyle::ensureStyle()->isAnimationEnabled());
            updateOverflowMenuButton();
            current = p;
        }
        RibbonPagePrivate::get(p)->setPageVisible(p == current);
    }
    // A page never shown before was measured before it was shown (without
    // the font and metrics it shows with): it is laid out again once shown.
    if (firstShow && current != nullptr) {
        const QPointer<RibbonPage> shown(current);
        // Queued so that it runs after the page has been shown. Using this as the context drops
        // the call if the bar's private object is gone; the checks inside cover a page deleted or
        // left for another tab meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                if (m_destroying || shown.isNull() || !shown->isVisible())
                    return;
                for (RibbonGroup *group : shown->groups()) {
                    for (int c = 0; c < group->controlCount(); ++c)
                        group->controlByIndex(c)->setDirty();
                }
                shown->updateLayout();
            },
            Qt::QueuedConnection);
    }
    // The page area is in the popup's coordinates while the bar is minimized, so the repaint has
    // to go to the popup then.
    if (m_minimized)
        m_pagePopup->update(m_pageAreaRect);
    else
        q->update(m_pageAreaRect);
    // A receiver may delete the bar.
    const QPointer<RibbonBar> guard(q);
    Q_EMIT q->currentPageIndexChanged(index);
    if (!guard.isNull())
        Q_EMIT q->currentPageChanged(q->page(index));
}

void RibbonBarPrivate::updatePageFont(QWidget *page)
{
    if (page != nullptr)
        setFontIfChanged(page, ribbonFont());
}

void RibbonBarPrivate::activatePage(RibbonPage *page, bool animate)
{
    // A page caught in mid-slide would stay half transparent, so its opacity effect is removed
    // before the animation loses track of it.
    if (QObject *target = m_pageAnimation->targetObject()) {
        if (auto *widget = qobject_cast<QWidget *>(target))
            widget->setGraphicsEffect(nullptr);
    }
    m_pageAnimation->stop();
    m_pageAnimation->setTargetObject(nullptr);
    // During a batch the rectangles may be out of date, so only the running slide is cancelled;
    // the layout pass calls this method again and places the page.
    if (page == nullptr || isUpdating())
        return;
    updatePageFont(page);
    if (!animate) {
        page->setGeometry(m_pageRect);
        page->updateLayout();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    // The page slides up from one page height below: with its final top at 58 and a height of 94
    // it starts at 152, fully transparent. Its size stays the same throughout, so arranging its
    // contents once before the start is enough.
    const QRect start = m_pageRect.translated(0, m_pageRect.height());
    page->setGeometry(start);
    page->updateLayout();
    m_pageAnimation->setTargetObject(page);
    m_pageAnimation->setPropertyName("geometry");
    m_pageAnimation->setDuration(150);
    m_pageAnimation->setEasingCurve(QEasingCurve::OutExpo);
    m_pageAnimation->setStartValue(start);
    m_pageAnimation->setEndValue(m_pageRect);
    // The same animation object serves every page change, so it must not delete itself when it
    // stops.
    m_pageAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

void RibbonBarPrivate::activePageAnimationValueChanged(const QVariant &)
{
    auto *page = qobject_cast<RibbonPage *>(m_pageAnimation->targetObject());
    if (page == nullptr)
        return;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect())) {
        const int duration = m_pageAnimation->duration();
        // The opacity grows evenly with time, 75 of 150 milliseconds giving 0.5, while the
        // position follows the easing curve. A duration of 0 gives full opacity instead of a
        // division by zero.
        effect->setOpacity(duration > 0 ? double(m_pageAnimation->currentTime()) / duration : 1.0);
    }
}

void RibbonBarPrivate::activePageAnimationFinished()
{
    auto *page = qobject_cast<QWidget *>(m_pageAnimation->targetObject());
    if (page == nullptr)
        return;
    // The page is put exactly at the current rectangle, and dropping the effect lets it paint
    // directly again instead of through an offscreen image.
    page->setGeometry(m_pageRect);
    page->setGraphicsEffect(nullptr);
}

// ---------------------------------------------------------------------------
// RibbonBar: size and events

QSize RibbonBar::sizeHint() const
{
    // The hint is computed on demand, which changes cached state in a const method. A deferred
    // pass runs first, as it may fill the hint; a hint emptied by a style or font change is
    // computed afresh.
    RibbonBarPrivate &d = const_cast<RibbonBarPrivate &>(orv_d());
    d.ensureLaidOut();
    if (d.m_sizeHint.isEmpty())
        d.calculateGeometry();
    return d.m_sizeHint;
}

// The width plays no part, because the ribbon's parts do not wrap onto further rows.
int RibbonBar::heightForWidth(int) const
{
    return sizeHint().height();
}

void RibbonBar::resizeEvent(QResizeEvent *event)
{
    QMenuBar::resizeEvent(event);
    // A resize during a batch needs no pass of its own, since the end of the batch lays out the
    // bar at its final size.
    if (!orv_d().isUpdating())
        orv_d().layoutRibbon();
}

bool RibbonBar::event(QEvent *event)
{
    RibbonBarPrivate &d = orv_d();
    const bool result = QMenuBar::event(event);
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::WindowStateChange:
        d.relayout(false);
        break;
    case QEvent::StyleChange:
        CommonStyle::ensureStyle();
        d.updateWindowTitleBar();
        Q_FALLTHROUGH();
    case QEvent::FontChange:
        // A style change falls into this branch too, but only a new font has to be handed down to
        // the children.
        if (event->type() == QEvent::FontChange)
            RibbonFontFollow::handDown(this);
        d.m_metricsDirty = true;
        d.m_sizeHint = QSize();
        // A hidden bar is only marked: with the hint emptied and the metrics dirty, the next
        // request for its size or the next pass measures again.
        if (isVisible())
            d.relayout(true);
        break;
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        // The tab strip has no share in events sent to the bar, so changes to the bar's actions
        // are passed on to it.
        QCoreApplication::sendEvent(d.m_tabBar, event);
        break;
    // A pass put off while pages were added one by one is caught up here.
    case QEvent::LayoutRequest:
        d.ensureLaidOut();
        break;
    case QEvent::WindowActivate:
        d.giveFirstFocusToDocument();
        break;
    case QEvent::ParentChange:
        if (d.m_titleBarWidget != nullptr)
            d.m_titleBarWidget->watchWindow();
        break;
    default:
        break;
    }
    return result;
}

// The bar is built before the application's document, so it heads the
// window's focus chain: left to Qt, a window that opens with nothing focused
// would give the keyboard to the bar's first control (the simplified switch),
// and the first Space would change the ribbon. The window's first focus goes
// to the document instead; the bar's controls take the keyboard only when the
// user puts it there.
void RibbonBarPrivate::giveFirstFocusToDocument()
{
    RibbonBar *q = orv_q_ptr;
    QWidget *window = q->window();
    if (window == q || !window->isActiveWindow())
        return;
    if (QWidget *focus = window->focusWidget()) {
        // A visible widget that already has the window's focus keeps it. A hidden one cannot take
        // typing, so it does not count and the search goes on.
        if (focus->isVisible())
            return;
    }
    QWidget *central = nullptr;
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window))
        central = mainWindow->centralWidget();
    QWidget *document = nullptr;
    QWidget *outside = nullptr;
    // Never a ribbon's control (another ribbon's in the same window too), nor
    // a status bar's or tool bar's: the application's chrome, whose first key
    // would change a setting (a zoom slider) the user never chose.
    const auto chrome = [window](const QWidget *w) {
        for (const QWidget *p = w; p != nullptr && p != window; p = p->parentWidget()) {
            if (qobject_cast<const RibbonBar *>(p) != nullptr || qobject_cast<const QStatusBar *>(p) != nullptr
                || qobject_cast<const QToolBar *>(p) != nullptr)
                return true;
        }
        return false;
    };
    // The focus chain is a ring, so the walk ends when it is back at the window. The first
    // suitable widget in the central widget wins at once; the first one elsewhere, in a dock for
    // instance, is remembered in case the centre has none.
    for (QWidget *w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || w->window() != window
            || !w->isVisibleTo(window) || chrome(w))
            continue;
        if (central != nullptr && (w == central || central->isAncestorOf(w))) {
            document = w;
            break;
        }
        if (outside == nullptr)
            outside = w;
    }
    if (document == nullptr)
        document = outside;
    // With nothing to type into, the window itself holds the keyboard, as it
    // does when it has no control at all: Tab still reaches the bar.
    if (document == nullptr)
        document = window;
    document->setFocus(Qt::ActiveWindowFocusReason);
}

bool RibbonBar::eventFilter(QObject *object, QEvent *event)
{
    if ((object == cornerWidget(Qt::TopLeftCorner) || object == cornerWidget(Qt::TopRightCorner))
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Showing or hiding a corner widget changes the room left for the tabs. Returning false
        // lets the widget still receive its own event.
        orv_d().layoutRibbon();
        return false;
    }
    // Alt starts a menu bar's keyboard mode. Where ribbon windows stand side
    // by side in one window, each takes the keys typed in its own only:
    // another's would take the focus from the one whose key tips show.
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && !orv_d().m_keyTipController->isOwnWindow(focus))
            return false;
    }
    // The menu bar takes the keyboard on an Alt release only where the key
    // tips would show: an Alt used with the mouse (a wheel, a double click,
    // the title bar) or across a focus change gives the bar nothing either.
    // Any other key tells the menu bar that Alt was not alone.
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const RibbonKeyTipController *tips = orv_d().m_keyTipController;
        if ((key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta) && !tips->isAltPending() && !tips->isShowing()) {
            // Only the menu bar sees this substitute key; the watched object still gets the real
            // release unless the base class reports the event as handled.
            QKeyEvent other(QEvent::KeyRelease, Qt::Key_unknown, key->modifiers());
            return QMenuBar::eventFilter(object, &other);
        }
    }
    return QMenuBar::eventFilter(object, event);
}

void RibbonBar::wheelEvent(QWheelEvent *event)
{
    // With a popup open or the ribbon minimized the wheel must not change tabs, so the event is
    // left to the parent.
    if (QApplication::activePopupWidget() != nullptr || isMinimized()) {
        event->ignore();
        return;
    }
    // An event over the strip goes to the strip first, as the widget under the pointer, and
    // forwarding it again would count one turn twice. Elsewhere, over a page for instance, it is
    // forwarded.
    if (orv_d().m_tabBar->geometry().contains(event->position().toPoint()))
        return;
    orv_d().m_tabBar->forwardWheelEvent(event);
    event->ignore();
}
