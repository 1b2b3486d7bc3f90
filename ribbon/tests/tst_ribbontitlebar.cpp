/*
 * Tests the title row of a ribbon bar and the parts next to it: contextual tab captions, title
 * buttons, window caption, tab strip, overflow menu, minimized-page popup and the simplified
 * ribbon switch. Most tests build a small ribbon in a RibbonWindow or RibbonMainWindow, force a
 * layout, then read state through the private classes or compare rendered pixels. Functions ending
 * in _data feed rows to the test of the same name, which picks the columns up with QFETCH. The
 * helpers in the unnamed namespaces create contextual pages, compute colour contrast and measure
 * horizontal spans.
 */
#include "../../styles/tests/legibilitysupport.h"

#include "ribbontestutils.h"

#include "ribbonbuttoncontrols.h"
#include "ribbongroup_p.h"
#include "ribbonmainwindow.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"
#include "ribbonwidgetcontrols.h"

#include "commonstyle.h"
#include "microsoft365style.h"
#include "office2016style.h"
#include "toggleswitch.h"
#include "styleoptiontab.h"
#include "ribboncontextualtaboption.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleFactory>

using Size = RibbonControlSizeDefinition;

// Qt Test calls these private slots by name through the meta-object: init before a test row,
// cleanup after it, and X_data ahead of X wherever the two are declared. A renamed _data slot
// therefore loses its test without a compile error, and QFETCH then finds no data.
class tst_RibbonTitleBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void contextTitleReadable_data();
    void contextTitleReadable();
    void contextualRuns_data();
    void contextualRuns();
    void contextualClickSelectsFirstPage();
    void rebuildLeavesNoStaleLinks();
    void lastContextualTabWideEnough();
    void titleButtonSize();
    void titleButtons();
    void leftMargin();
    void searchBarAppearance();
    void caption();
    void captionOfLaterWindow_data();
    void narrowRowLeavesContextTitlesClear_data();
    void narrowRowLeavesContextTitlesClear();
    void captionOfLaterWindow();
    void tabText();
    void tabBarButtons();

    void popupRectOnShiftedScreens_data();
    void popupRectOnShiftedScreens();
    void overflowMenuFillsAndEmpties();
    void overflowMenuOwnerDeletedWhileOpen_data();
    void overflowMenuOwnerDeletedWhileOpen();
    void simplifiedFittingMovesControlsToOverflow();
    void pagePopupForwardsTabClicks();
    void simplifiedSwitchFollowsStyle_data();
    void simplifiedSwitchFollowsStyle();
    void captionsPlaced_data();
    void captionsPlaced();
};

// Runs ahead of every row, so the rule holds for the whole class. The pattern is a negative
// lookahead: it matches any message that does not begin with the platform's phrase. A test that
// expects a warning has to announce it with ignoreMessage, as the deleted-page row of the overflow
// menu test does.
void tst_RibbonTitleBar::init()
{
    // Any warning fails the test, except the offscreen platform's notes on
    // what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonTitleBar::cleanup()
{
    // The macro polls while events are processed, so a popup that closes through a queued event
    // still has time to go. A popup left open would take the mouse input of the next test.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

namespace {

RibbonTitleBarWidget *titleOf(RibbonBar *bar)
{
    // Lends the row without giving up ownership. It works for a bare bar on the stack as well as
    // for one inside a window, and callers normally run updateLayout() on the result before
    // reading geometry.
    return RibbonBarPrivate::get(bar)->titleBarWidget();
}

// Adds the page at the end of the bar, so call order is tab order. Neighbouring pages given the
// same non-empty group share one caption; with an empty group each page gets its own, as the
// "empty group names" row expects. The green is just a default that a caller can replace on the
// returned page.
RibbonPage *contextualPage(RibbonBar *bar, const QString &title, const QString &context, const QString &group)
{
    RibbonPage *page = bar->addPage(title);
    page->setContextTitle(context);
    page->setContextGroupName(group);
    page->setContextColor(Orvane::ContextColorGreen);
    return page;
}

} // namespace

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1, and alpha is ignored.
double luminance(QRgb rgb)
{
    const auto channel = [](int v) {
        const double c = v / 255.0;
        // Undoes the sRGB gamma, with a linear piece near black. A channel of 10 gives 0.0392 and
        // takes the linear branch, while 11 gives 0.0431 and takes the power branch.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter, because the lighter colour always goes on top of the
// fraction. Black against white gives 1.05 / 0.05 = 21, and two equal colours give 1.
double contrastOf(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

// Makes nine rows for each theme: seven named colours and two application colours. The themes come
// from the meta-enum, so a theme added to Office2016Style is covered without touching this table.
void tst_RibbonTitleBar::contextTitleReadable_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("context");
    QTest::addColumn<QColor>("text");
    const QMetaEnum themes = QMetaEnum::fromType<Office2016Style::Theme>();
    const QList<QPair<const char *, Orvane::ContextColor>> named = {
        { "green", Orvane::ContextColorGreen }, { "blue", Orvane::ContextColorBlue },
        { "yellow", Orvane::ContextColorYellow }, { "red", Orvane::ContextColorRed },
        { "orange", Orvane::ContextColorOrange }, { "purple", Orvane::ContextColorPurple },
        { "teal", Orvane::ContextColorTeal } };
    for (int i = 0; i < themes.keyCount(); ++i) {
        // This bar is never shown. Its page serves to turn a named context colour into the QColor
        // that a real tab would carry.
        RibbonBar bar;
        RibbonPage *page = bar.addPage(QStringLiteral("P"));
        const QByteArray theme = themes.key(i);
        for (const auto &c : named) {
            page->setContextColor(c.second);
            QTest::addRow("%s %s", theme.constData(), c.first) << themes.value(i) << page->contextColor() << QColor();
        }
        // Colours an application gives: a plain one, and one with its own text colour.
        QTest::addRow("%s application", theme.constData()) << themes.value(i) << QColor(Qt::darkGreen) << QColor();
        // Here the text colour equals the context colour. On a ground of exactly that colour the
        // contrast would be 1, so the row passes only if the style keeps ground and ink apart.
        QTest::addRow("%s application text", theme.constData())
            << themes.value(i) << QColor(Qt::darkGreen) << QColor(Qt::darkGreen);
    }
}

// Calls the style directly with a hand-filled option, so no window or ribbon is needed. An invalid
// textColor stands for an application that gave none.
void tst_RibbonTitleBar::contextTitleReadable()
{
    // A contextual tab's title reads on the header drawn under it.
    QFETCH(int, theme);
    QFETCH(QColor, context);
    QFETCH(QColor, text);
    Office2016Style style;
    style.setTheme(static_cast<Office2016Style::Theme>(theme));
    RibbonContextualTabOption option;
    option.rect = QRect(0, 0, 200, 30);
    option.text = QStringLiteral("Table Tools");
    option.font = QFont();
    option.font.setPixelSize(14);
    option.color = context;
    option.textColor = text;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and parts the style leaves unpainted would otherwise
    // make the measured contrast random.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        style.drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonContextualTab), &option, &painter);
    }
    // Below the coloured stripe along the top: the ground at the edge, the
    // strongest ink in the title.
    const QRgb ground = image.pixel(2, image.height() - 3);
    // Antialiased edges blend ink and ground and so have a lower contrast than the core of a
    // stroke. Taking the maximum over the area finds the real ink colour without knowing where the
    // letters lie. Rows 0 to 5 are skipped so that the stripe cannot pass for text.
    double best = 0.0;
    for (int y = 6; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, contrastOf(image.pixel(x, y), ground));
    }
    // 4.5 is the WCAG AA minimum for text of normal size. Blank or invisible text would leave the
    // value near 1.
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("contrast %1").arg(best)));
}

void tst_RibbonTitleBar::contextualRuns_data()
{
    // Each page: context title and group; "-" marks a hidden page.
    QTest::addColumn<QStringList>("pages");
    // An empty entry in the pages is a plain tab, and "*" is a contextual tab with an empty group
    // name. The lengths are the expected runs in tab order, with hidden tabs inside a run counted:
    // "A", "-A", "A" makes one run of 3, whereas a plain tab in the middle splits the run into 1
    // and 1.
    QTest::addColumn<QList<int>>("runLengths");
    QTest::newRow("AAA+B") << QStringList({ "A", "A", "A", "B" }) << QList<int>({ 3, 1 });
    QTest::newRow("hidden tab inside") << QStringList({ "A", "-A", "A" }) << QList<int>({ 3 });
    QTest::newRow("plain tab inside") << QStringList({ "A", "", "A" }) << QList<int>({ 1, 1 });
    QTest::newRow("empty group names") << QStringList({ "*", "*" }) << QList<int>({ 1, 1 });
    QTest::newRow("no contextual tabs") << QStringList({ "", "" }) << QList<int>();
}

// Builds the pages from their short specs after a plain Home tab, then compares the runs the title
// row made with the expected lengths.
void tst_RibbonTitleBar::contextualRuns()
{
    QFETCH(QStringList, pages);
    QFETCH(QList<int>, runLengths);
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    QList<RibbonPage *> created;
    for (const QString &spec : pages) {
        QString group = spec;
        const bool hidden = group.startsWith(QLatin1Char('-'));
        // The mark is stripped before the group is looked at, so a hidden page still belongs to
        // the group named after the dash.
        if (hidden)
            group.remove(0, 1);
        RibbonPage *page = nullptr;
        if (group.isEmpty())
            page = w.bar->addPage(QStringLiteral("Plain"));
        else if (group == QLatin1String("*"))
            page = contextualPage(w.bar, QStringLiteral("Tools"), QStringLiteral("Tools"), QString());
        else
            page = contextualPage(w.bar, QStringLiteral("Tab"), QStringLiteral("Context ") + group, group);
        if (hidden)
            page->setVisible(false);
        created.append(page);
    }
    w.show();
    // Runs are built during layout, so it is forced here rather than left to a pending event.
    titleOf(w.bar)->updateLayout();
    const QList<ContextualTab *> &runs = titleOf(w.bar)->contextualTabs();
    // Has to come before the loop, which indexes runLengths by the position of the run.
    QCOMPARE(runs.size(), runLengths.size());
    RibbonTabBar *tabBar = RibbonBarPrivate::get(w.bar)->tabBar();
    for (int i = 0; i < runs.size(); ++i) {
        const int first = tabBar->tabIndex(runs[i]->firstTab);
        const int last = tabBar->tabIndex(runs[i]->lastTab);
        // Computed from tab indexes rather than by counting visible tabs, which is why a hidden
        // tab in the middle still adds one.
        QCOMPARE(last - first + 1, runLengths[i]);
        QVERIFY(!runs[i]->rect().isEmpty());
    }
    if (!runs.isEmpty())
        QVERIFY(!titleOf(w.bar)->contextualTabsRect().isNull());
    else
        QVERIFY(titleOf(w.bar)->contextualTabsRect().isNull());
}

// One caption stands over two tabs. The click lands near its right end, away from the first tab,
// and must still select the first page of the run.
void tst_RibbonTitleBar::contextualClickSelectsFirstPage()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    RibbonPage *first = contextualPage(w.bar, QStringLiteral("Design"), QStringLiteral("Table Tools"), QStringLiteral("t"));
    contextualPage(w.bar, QStringLiteral("Layout"), QStringLiteral("Table Tools"), QStringLiteral("t"));
    w.show();
    RibbonTitleBarWidget *title = titleOf(w.bar);
    title->updateLayout();
    QCOMPARE(title->contextualTabs().size(), 1);
    // A caption may reach past the area the row gives to contextual titles, so the click point is
    // taken from the part that lies inside it.
    const QRect header = title->contextualTabs().first()->rect().intersected(title->contextualTabsRect());
    QVERIFY(!header.isEmpty());
    QTest::mouseClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(header.right() - 2, header.center().y()));
    QCOMPARE(w.bar->currentPage(), first);

    // A press outside the titles is left for the window.
    w.bar->setCurrentPageIndex(0);
    // The event is built by hand because QTest::mouseClick gives no access to its accepted flag. A
    // QMouseEvent starts out accepted, so the check below passes only if the row ignores the press
    // explicitly.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), title->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(w.bar->currentPageIndex(), 0);
}

// Tabs hold a plain pointer to their run, and a rebuild replaces the runs. The test covers tabs
// that the rebuild passes over and that must have their pointer reset all the same.
void tst_RibbonTitleBar::rebuildLeavesNoStaleLinks()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    RibbonPage *a = contextualPage(w.bar, QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("a"));
    RibbonPage *b = contextualPage(w.bar, QStringLiteral("A2"), QStringLiteral("A"), QStringLiteral("a"));
    w.show();
    RibbonTitleBarWidget *title = titleOf(w.bar);
    title->updateLayout();
    QCOMPARE(title->contextualTabs().size(), 1);
    // Hide one tab and take the title from the other: both are skipped by
    // the rebuild, and neither may keep the deleted run.
    b->setVisible(false);
    a->setContextTitle(QString());
    title->updateLayout();
    QVERIFY(title->contextualTabs().isEmpty());
    RibbonTabBar *tabBar = RibbonBarPrivate::get(w.bar)->tabBar();
    for (int i = 0; i < tabBar->count(); ++i) {
        ContextualTab *run = tabBar->ribbonTabAt(i)->contextualTab();
        // Compares addresses without reading through the pointer, so a stale link shows up as a
        // failed check and not as a crash.
        QVERIFY(run == nullptr || title->contextualTabs().contains(run));
    }
    // Painting the tabs reads the links.
    QVERIFY(!w.window.grab().isNull());
}

// Two short tabs share one long caption. The last tab of the run has to ask for enough width to
// hold the caption, while the first keeps its normal size.
void tst_RibbonTitleBar::lastContextualTabWideEnough()
{
    RibbonWindow w;
    const QString context = QStringLiteral("A very long contextual title");
    contextualPage(w.bar, QStringLiteral("X"), context, QStringLiteral("g"));
    contextualPage(w.bar, QStringLiteral("Y"), context, QStringLiteral("g"));
    w.show();
    titleOf(w.bar)->updateLayout();
    RibbonTabBar *tabBar = RibbonBarPrivate::get(w.bar)->tabBar();
    RibbonTab *first = tabBar->ribbonTabAt(0);
    RibbonTab *last = tabBar->ribbonTabAt(1);
    // The text width in the title row's font, plus the style's tab spacing on both sides and one
    // pixel. Both the font and the spacing are asked for at run time, so the test does not depend
    // on one style.
    const int expected = QFontMetrics(titleOf(w.bar)->font()).horizontalAdvance(context)
                         + 2 * w.bar->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, tabBar) + 1;
    QVERIFY(last->sizeHint().width() >= expected);
    QVERIFY(first->sizeHint().width() < expected);
}

void tst_RibbonTitleBar::titleButtonSize()
{
    RibbonBar bar;
    // The bar is declared before the buttons it parents, so they are destroyed first. In the
    // opposite order the bar would delete objects that live on the stack.
    RibbonTitleBarButton withText(titleOf(&bar));
    QAction action(QStringLiteral("Share"));
    withText.setDefaultAction(&action);
    withText.resize(50, 30);
    const int textWidth = withText.fontMetrics().boundingRect(QStringLiteral("Share")).width();
    // The hint follows the current height, not the current width of 50. With text it is the text
    // width plus one height plus a quarter of it in integer division: for a 40 pixel label, 40 +
    // 30 + 7 = 77. Without an action the button is a 30 by 30 square.
    QCOMPARE(withText.sizeHint(), QSize(textWidth + 30 + 30 / 4, 30));
    QCOMPARE(withText.minimumSizeHint(), withText.sizeHint());
    RibbonTitleBarButton plain(titleOf(&bar));
    plain.resize(50, 30);
    QCOMPARE(plain.sizeHint(), QSize(30, 30));
}

void tst_RibbonTitleBar::titleButtons()
{
    RibbonBar bar;
    QAction *action = bar.addTitleButton(testIcon(), QStringLiteral("Share"));
    QCOMPARE(action->toolTip(), QStringLiteral("Share"));
    // The label goes to the tool tip and the text stays empty. Since text adds to the width of a
    // title button, this one keeps to its icon.
    QVERIFY(action->text().isEmpty());
    QLayout *layout = titleOf(&bar)->layout();
    const int count = layout->count();
    QAction stranger;
    // Removing an action that was never added must leave the row as it is.
    bar.removeTitleButton(&stranger);
    QCOMPARE(layout->count(), count);
    bar.removeTitleButton(action);
    QCOMPARE(layout->count(), count - 1);
    // Removing the button does not delete the action, so it is the caller's to delete.
    delete action;
}

// The base margin is 6. A system button with text leaves it alone, while an icon-only one pushes
// the row's contents aside by its own width: 6 + 40 = 46.
void tst_RibbonTitleBar::leftMargin()
{
    RibbonBar bar;
    RibbonTitleBarWidget *title = titleOf(&bar);
    title->updateLayout();
    QCOMPARE(title->layout()->contentsMargins().left(), 6);
    bar.addSystemButton(QStringLiteral("File"));
    RibbonSystemButton *button = bar.systemButton();
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title->updateLayout();
    QCOMPARE(title->layout()->contentsMargins().left(), 6);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->resize(40, 20);
    title->updateLayout();
    QCOMPARE(title->layout()->contentsMargins().left(), 46);
}

void tst_RibbonTitleBar::searchBarAppearance()
{
    RibbonBar bar;
    RibbonSearchBar *search = bar.searchBar();
    QVERIFY(search != nullptr);
    // The bar itself is never shown, so isVisible() would be false in every mode. isHidden() tells
    // whether the search bar was hidden explicitly.
    QVERIFY(search->isHidden());
    bar.setSearchBarAppearance(RibbonBar::SearchBarCompact);
    QVERIFY(!search->isHidden());
    QVERIFY(search->isCompact());
    bar.setSearchBarAppearance(RibbonBar::SearchBarCentral);
    QVERIFY(!search->isCompact());
    QCOMPARE(bar.searchBarAppearance(), RibbonBar::SearchBarCentral);
}

void tst_RibbonTitleBar::caption()
{
    RibbonWindow w;
    w.window.setWindowTitle(QStringLiteral("Document 1"));
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    // Painting the row before each reading makes sure that anything it updates while drawing is up
    // to date.
    titleOf(w.bar)->grab();
    QCOMPARE(titleOf(w.bar)->caption(), QStringLiteral("Document 1"));
    w.window.setWindowTitle(QStringLiteral("Document 2"));
    titleOf(w.bar)->grab();
    QCOMPARE(titleOf(w.bar)->caption(), QStringLiteral("Document 2"));
}

void tst_RibbonTitleBar::captionOfLaterWindow_data()
{
    QTest::addColumn<bool>("parentless");
    QTest::newRow("title set before the bar") << false;
    QTest::newRow("parentless bar installed") << true;
}

// Covers a title that is older than the bar's link to the window. The bar either comes from
// ribbonBar() after the title was set, or is created without a parent and handed over with
// setRibbonBar(). The later title change checks that the bar also follows the window from then on.
void tst_RibbonTitleBar::captionOfLaterWindow()
{
    QFETCH(bool, parentless);
    RibbonMainWindow window;
    window.setWindowTitle(QStringLiteral("Document 1"));
    RibbonBar *bar = nullptr;
    if (parentless) {
        bar = new RibbonBar;
        window.setRibbonBar(bar);
    } else {
        bar = window.ribbonBar();
    }
    bar->addPage(QStringLiteral("Home"));
    window.resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    titleOf(bar)->grab();
    QCOMPARE(titleOf(bar)->caption(), QStringLiteral("Document 1"));
    window.setWindowTitle(QStringLiteral("Document 2"));
    titleOf(bar)->grab();
    QCOMPARE(titleOf(bar)->caption(), QStringLiteral("Document 2"));
}

void tst_RibbonTitleBar::narrowRowLeavesContextTitlesClear_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1200") << 1200;
    QTest::newRow("500") << 500;
    QTest::newRow("420") << 420;
}

// Checks the switch in the title row in three stages: it never covers the contextual caption, it
// returns when there is room, and an explicit hide through its action wins over the fitting.
void tst_RibbonTitleBar::narrowRowLeavesContextTitlesClear()
{
    QFETCH(int, width);
    RibbonWindow w;
    w.bar->addSystemButton(QStringLiteral("File"));
    for (const QString &title : { QStringLiteral("Home"), QStringLiteral("Insert"), QStringLiteral("Page Layout"),
                                  QStringLiteral("References") })
        w.bar->addPage(title);
    contextualPage(w.bar, QStringLiteral("Design"), QStringLiteral("Table Tools"), QStringLiteral("table"));
    contextualPage(w.bar, QStringLiteral("Layout"), QStringLiteral("Table Tools"), QStringLiteral("table"));
    w.show(width);
    w.setBarWidth(width);
    RibbonTitleBarWidget *title = titleOf(w.bar);
    title->updateLayout();
    auto *toggle = title->findChild<ToggleSwitch *>();
    QVERIFY(toggle != nullptr);
    const QRect runs = title->contextualTabs().first()->rect();
    QVERIFY(!runs.isEmpty());
    // At a narrow width the row may hide the switch, which counts as a pass. If it stays, it must
    // lie wholly to one side of the caption.
    if (!toggle->isHidden()) {
        const QRect g = toggle->geometry();
        QVERIFY2(g.right() < runs.left() || g.left() > runs.right(), qPrintable(QStringLiteral("%1..%2 over %3..%4")
                     .arg(g.left()).arg(g.right()).arg(runs.left()).arg(runs.right())));
    }
    // Wide again, the switch comes back.
    w.setBarWidth(1400);
    title->updateLayout();
    QVERIFY(!toggle->isHidden());
    // Hidden by its action, it stays hidden however wide.
    w.bar->simplifiedAction()->setVisible(false);
    // Going narrow and then wide again takes the fitting through the same path that brought the
    // switch back a moment ago. It must now respect the hidden action.
    w.setBarWidth(width);
    w.setBarWidth(1400);
    title->updateLayout();
    QVERIFY(toggle->isHidden());
}

void tst_RibbonTitleBar::tabText()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("home"));
    RibbonTab *tab = RibbonPagePrivate::get(page)->tab();
    QCOMPARE(tab->text(), QStringLiteral("home"));
    StyleOptionTab option;
    // Capitals are applied to the style option alone. The tab's text and the page's title keep the
    // spelling of the application, so code that reads them back is not affected by the style.
    tab->initStyleOption(&option);
    const bool upper = w.bar->style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonItemUpperCase),
                                                 &option, tab) != 0;
    QCOMPARE(option.text, upper ? QStringLiteral("HOME") : QStringLiteral("home"));
    QCOMPARE(page->title(), QStringLiteral("home"));
}

void tst_RibbonTitleBar::tabBarButtons()
{
    RibbonBar bar;
    QAction *action = bar.addAction(testIcon(), QStringLiteral("Help"), Qt::ToolButtonTextUnderIcon);
    QVERIFY(bar.actions().contains(action));
    RibbonTabBar *tabBar = RibbonBarPrivate::get(&bar)->tabBar();
    RibbonButton *button = nullptr;
    for (RibbonButton *candidate : tabBar->findChildren<RibbonButton *>()) {
        if (candidate->defaultAction() == action)
            button = candidate;
    }
    QVERIFY(button != nullptr);
    // The button was asked for with its text under the icon, but the tab strip puts the text
    // beside it.
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QMenu *menu = bar.addMenu(QStringLiteral("View"));
    QCOMPARE(menu->title(), QStringLiteral("View"));
    // Taking the action from the bar removes its button.
    QPointer<RibbonButton> guard(button);
    bar.removeAction(action);
    // The button may be gone at once or be hidden until a deferred delete. The polling check after
    // this gives that delete an event loop to run in.
    QVERIFY(guard.isNull() || guard->isHidden());
    QTRY_VERIFY(guard.isNull());

    // Deleting an action the strip shows: Qt still walks the action's widgets
    // after the bar let it go, so its button must outlive that walk.
    QAction *doomed = bar.addAction(testIcon(), QStringLiteral("Share"), Qt::ToolButtonIconOnly);
    QPointer<RibbonButton> doomedButton;
    for (RibbonButton *candidate : tabBar->findChildren<RibbonButton *>()) {
        if (candidate->defaultAction() == doomed)
            doomedButton = candidate;
    }
    QVERIFY(!doomedButton.isNull());
    delete doomed;
    // The action is already deleted here; its old address is compared and never read through.
    QVERIFY(!bar.actions().contains(doomed));
    QTRY_VERIFY(doomedButton.isNull());
}

// The screens are placed off the origin, so a calculation that assumes a screen starts at 0,0
// fails. The margin of 4 applies to the left and right edges only. On the right screen, which ends
// at 1920 + 1280 = 3200, a 200 wide popup at 3150 moves to 2996. At the bottom, 2160 - 100 gives
// 2060 with no margin.
void tst_RibbonTitleBar::popupRectOnShiftedScreens_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("popup");
    QTest::addColumn<QRect>("expected");
    const QRect right(1920, 0, 1280, 1024);
    const QRect below(0, 1080, 1920, 1080);
    const QRect left(-1280, -200, 1280, 1024);
    QTest::newRow("fits") << right << QRect(2000, 100, 200, 100) << QRect(2000, 100, 200, 100);
    QTest::newRow("past the right edge") << right << QRect(3150, 100, 200, 100) << QRect(3200 - 4 - 200, 100, 200, 100);
    QTest::newRow("past the bottom") << below << QRect(100, 2100, 200, 100) << QRect(100, 2160 - 100, 200, 100);
    QTest::newRow("left of the screen") << right << QRect(1900, 100, 200, 100) << QRect(1920 + 4, 100, 200, 100);
    QTest::newRow("negative origin, bottom") << left << QRect(-600, 800, 200, 100) << QRect(-600, 824 - 100, 200, 100);
    // When the popup cannot fit in height, its top is kept on the screen and the bottom runs over.
    // The x of 0 also moves, to the margin of 4.
    QTest::newRow("taller than the screen") << below << QRect(0, 1500, 200, 1500) << QRect(4, 1080, 200, 1500);
}

void tst_RibbonTitleBar::popupRectOnShiftedScreens()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, popup);
    QFETCH(QRect, expected);
    // Takes plain rectangles, so layouts with several monitors can be tested on a machine with one
    // screen or none.
    QCOMPARE(orv_ribbonPopupRect(popup, screen, 4), expected);
}

// Follows two controls through the overflow menu: a button, represented by its own action, and a
// combo box, which is itself moved into the menu and back. Outside the menu the combo box has no
// parent widget although its group still lists it.
void tst_RibbonTitleBar::overflowMenuFillsAndEmpties()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    QAction *paste = group->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    auto *combo = new RibbonComboBoxControl;
    group->addControl(combo);
    // Both live in the overflow menu in the simplified ribbon.
    for (RibbonControl *control : { group->controlByAction(paste), static_cast<RibbonControl *>(combo) }) {
        // Each size has its own definition. Hiding a control in the simplified row and showing it
        // in the overflow size sends it to the menu whatever the width of the window.
        control->sizeDefinition(Size::GroupSimplified)->setVisible(false);
        control->sizeDefinition(Size::GroupSimplifiedOverflow)->setVisible(true);
    }
    w.show();
    QVERIFY(combo->isVisible());
    w.bar->setSimplifiedMode(true);
    QVERIFY(!combo->isVisible());
    RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
    QCOMPARE(pd->overflowMenu()->groups(), QList<RibbonGroup *>({ group }));
    RibbonOverflowMenuButton *button = RibbonBarPrivate::get(w.bar)->m_overflowMenuButton;
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->menu(), pd->overflowMenu());

    QStringList shown;
    QAction *second = nullptr;
    bool comboInMenu = false;
    // Pressing the button runs the menu in an event loop of its own, and mousePress returns only
    // once the menu closes. The checks on the open menu are therefore queued beforehand and run
    // inside that loop; closing the menu at the end lets the test go on.
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = pd->overflowMenu();
        QTRY_VERIFY(menu->isVisible());
        const QList<QAction *> actions = menu->actions();
        // A section is a separator with text, so brackets tell it from a command. The combo box
        // has an entry without text and shows up as an empty string.
        for (QAction *action : actions)
            shown.append(action->isSeparator() ? QStringLiteral("[%1]").arg(action->text()) : action->text());
        // value() gives null when the menu has fewer entries, so a short menu fails the comparison
        // below and does not read out of range.
        second = actions.value(1);
        comboInMenu = combo->parentWidget() != nullptr && combo->window() == menu;
        menu->close();
    });
    QTest::mousePress(button, Qt::LeftButton);
    // The section, the button's own action, the combo box itself.
    QCOMPARE(shown, QStringList({ QStringLiteral("[Clipboard]"), QStringLiteral("Paste"), QString() }));
    QCOMPARE(second, paste);
    QVERIFY(comboInMenu);
    // Closing empties the menu and hands the combo box back.
    QVERIFY(pd->overflowMenu()->actions().isEmpty());
    QCOMPARE(combo->parentWidget(), nullptr);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Another layout pass must not pull the combo box back into the row while the ribbon is still
    // simplified.
    w.bar->updateLayout();
    QCOMPARE(combo->parentWidget(), nullptr);
    QVERIFY(combo->parentGroup() == group);
}

// Narrows the bar to just below the width the simplified row needs and checks which control gives
// way, then widens it and leaves simplified mode to see the sizes restored.
void tst_RibbonTitleBar::simplifiedFittingMovesControlsToOverflow()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    QList<RibbonGroup *> groups;
    for (int g = 0; g < 2; ++g) {
        RibbonGroup *group = page->addGroup(QStringLiteral("G%1").arg(g));
        for (int i = 0; i < 3; ++i)
            group->addAction(testIcon(), QStringLiteral("Command %1").arg(i), Qt::ToolButtonTextUnderIcon);
        groups.append(group);
    }
    w.show(1600);
    w.bar->setSimplifiedMode(true);
    for (RibbonGroup *group : groups)
        QCOMPARE(int(RibbonGroupPrivate::get(group)->storedSize()), int(Size::GroupSimplified));
    RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
    const QMargins margins = RibbonBarPrivate::get(w.bar)->pageMargins();
    // Measured while the window is wide enough for everything, so it is the width of the complete
    // row.
    const int full = pd->contentWidth();
    // A page one pixel too narrow for the row sends the last group's last
    // control to the overflow menu, and only that one.
    RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // The part of the page area that the page itself does not get. It has to be added back to turn
    // a page width into a bar width: with a row of 600, margins of 4 and 4 and 20 reserved, the
    // bar becomes 599 + 8 + 20 = 627, and the page is one pixel short.
    const int reserved = d->m_pageAreaRect.width() - d->m_pageRect.width();
    w.setBarWidth(full - 1 + margins.left() + margins.right() + reserved);
    QList<int> sizes;
    for (RibbonGroup *group : groups) {
        for (int i = 0; i < group->controlCount(); ++i)
            sizes.append(group->controlByIndex(i)->currentSize());
    }
    // Six controls, group by group: 16 is the simplified size in the row, 32 the overflow size.
    QCOMPARE(sizes, QList<int>({ 16, 16, 16, 16, 16, 32 }));
    QCOMPARE(pd->overflowMenu()->groups(), QList<RibbonGroup *>({ groups[1] }));
    QTRY_VERIFY(d->m_overflowMenuButton->isVisible());
    QVERIFY(groups[1]->controlByIndex(2)->isHidden());
    // No group ever goes above the simplified size there, nor below it in
    // the normal ribbon.
    w.setBarWidth(5000);
    for (RibbonGroup *group : groups)
        QCOMPARE(int(RibbonGroupPrivate::get(group)->storedSize()), int(Size::GroupSimplified));
    QVERIFY(d->m_overflowMenuButton->isHidden());
    w.bar->setSimplifiedMode(false);
    for (RibbonGroup *group : groups) {
        QCOMPARE(int(RibbonGroupPrivate::get(group)->storedSize()), int(Size::GroupLarge));
        QCOMPARE(int(group->controlByIndex(2)->currentSize()), int(Size::GroupLarge));
    }
}

void tst_RibbonTitleBar::overflowMenuOwnerDeletedWhileOpen_data()
{
    QTest::addColumn<int>("owner");
    QTest::newRow("control") << 0;
    QTest::newRow("group") << 1;
    QTest::newRow("page") << 2;
}

// Deletes the combo box, its group or the whole page from inside the menu's event loop, then lets
// the menu finish. Afterwards the bar is resized, so that a layout pass runs over whatever the
// deletion left behind.
void tst_RibbonTitleBar::overflowMenuOwnerDeletedWhileOpen()
{
    QFETCH(int, owner);
    const bool wholeGroup = owner == 1;
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    QAction *paste = group->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    auto *combo = new RibbonComboBoxControl;
    group->addControl(combo);
    for (RibbonControl *control : { group->controlByAction(paste), static_cast<RibbonControl *>(combo) }) {
        control->sizeDefinition(Size::GroupSimplified)->setVisible(false);
        control->sizeDefinition(Size::GroupSimplifiedOverflow)->setVisible(true);
    }
    w.show();
    w.bar->setSimplifiedMode(true);
    RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
    RibbonOverflowMenuButton *button = RibbonBarPrivate::get(w.bar)->m_overflowMenuButton;
    QTRY_VERIFY(button->isVisible());

    // Stays at -1 if the queued code returns early, so the count below cannot match by accident.
    int entriesLeft = -1;
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = pd->overflowMenu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(combo->window(), menu);
        if (owner == 2) {
            // The page takes its menu along while the menu runs.
            delete page;
            // The page's private data and the menu went with the page, so neither pd nor menu may
            // be touched from here on.
            return;
        }
        if (wholeGroup)
            delete group;
        else
            delete combo;
        // The menu lays itself out again without the dead widget.
        menu->adjustSize();
        entriesLeft = menu->actions().size();
        menu->close();
    });
    // init() turns warnings into failures, so the two that are expected here must be announced
    // before the press. An announced message that never arrives fails the test too.
    if (owner == 2) {
        // Qt's tool button lets go of the menu it ran, which is gone.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, "QObject::disconnect: Unexpected nullptr parameter");
    }
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    if (owner == 2) {
        QCOMPARE(w.bar->pageCount(), 0);
        w.setBarWidth(500);
        return;
    }
    // The section and the button's action stay while only the combo box goes.
    QCOMPARE(entriesLeft, wholeGroup ? 1 : 2);
    QCOMPARE(page->groupCount(), wholeGroup ? 0 : 1);
    // After a group deletion the pointer dangles, so it is read only in the row that deleted the
    // combo box alone.
    if (!wholeGroup)
        QCOMPARE(group->controlCount(), 1);
    w.setBarWidth(500);
}

// An open popup receives mouse presses even when they fall outside it. A press over a tab must
// then be passed on to that tab, or the user could not change pages while the popup of a minimized
// ribbon is open.
void tst_RibbonTitleBar::pagePopupForwardsTabClicks()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"))->addGroup(QStringLiteral("G"));
    RibbonPage *b = w.bar->addPage(QStringLiteral("B"));
    w.show();
    w.bar->minimize();
    RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    d->showPagePopup(w.bar->currentPage());
    QTRY_VERIFY(d->isPagePopupVisible());
    RibbonTab *tab = d->tabBar()->ribbonTabAt(1);
    const QPoint global = tab->mapToGlobal(tab->rect().center());
    QWidget *popup = w.bar->currentPage()->parentWidget();
    if (QApplication::widgetAt(global) != tab)
        QSKIP("The platform does not find widgets at a global position");
    // Sent straight to the popup, in its own coordinates, the way the window system delivers a
    // press while a popup is active. The global position is what still identifies the tab.
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(popup, &press));
    QTRY_COMPARE(w.bar->currentPage(), b);
    // Leaves no popup open for cleanup() to trip over.
    d->hidePagePopup();
}

void tst_RibbonTitleBar::simplifiedSwitchFollowsStyle_data()
{
    // The style the application installs, and whether before building the
    // ribbon or after it.
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("before");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("Office 2016, before") << QStringLiteral("Office 2016") << true;
    QTest::newRow("Office 2016, after") << QStringLiteral("Office 2016") << false;
    QTest::newRow("Microsoft 365, before") << QStringLiteral("Microsoft 365") << true;
    QTest::newRow("Microsoft 365, after") << QStringLiteral("Microsoft 365") << false;
}

void tst_RibbonTitleBar::simplifiedSwitchFollowsStyle()
{
    // The "Simplified Ribbon" switch is as wide as the style it is drawn
    // with measures it with its text, whenever that style came.
    QFETCH(QString, style);
    QFETCH(bool, before);
    const QString initial = QApplication::style()->name();
    // A failed check returns from the function early, and the guard puts the application's style
    // back on that path too. The window lives in an inner block, so it is gone before the style
    // changes back.
    const auto restore = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(initial)); });
    const auto install = [&] {
        if (style == QLatin1String("Office 2016"))
            QApplication::setStyle(new Office2016Style);
        else if (!style.isEmpty())
            QApplication::setStyle(new Microsoft365Style);
    };
    if (before)
        install();
    {
        RibbonWindow w;
        w.bar->addPage(QStringLiteral("Home"));
        w.show(1400);
        if (!before)
            install();
        auto *toggle = titleOf(w.bar)->findChild<ToggleSwitch *>();
        QVERIFY(toggle != nullptr);
        QCOMPARE(toggle->text(), QStringLiteral("Simplified Ribbon"));
        // A switch beside it, measured with its text from the start.
        ToggleSwitch reference(toggle->parentWidget());
        // The reference gets the same parent, font, alignment and text as the switch, so the two
        // can differ only if the switch kept a size measured under an earlier style or text.
        reference.setFont(toggle->font());
        reference.setTextAlignment(toggle->textAlignment());
        reference.setText(toggle->text());
        QCOMPARE(reference.style(), toggle->style());
        QTRY_COMPARE(toggle->size(), reference.sizeHint());
        // Guards against both switches agreeing on a size that leaves the text out.
        QVERIFY(toggle->width() > QFontMetrics(toggle->font()).horizontalAdvance(toggle->text()));
        // Its text changes with the language: the width follows.
        w.bar->simplifiedAction()->setIconText(QStringLiteral("Simplified Ribbon Layout"));
        QCOMPARE(toggle->text(), QStringLiteral("Simplified Ribbon Layout"));
        reference.setText(toggle->text());
        QTRY_COMPARE(toggle->size(), reference.sizeHint());
        // A click on it leaves the keyboard where the user was, Tab reaches
        // it; a switch outside the ribbon keeps the style's rule.
        QCOMPARE(toggle->focusPolicy(), Qt::TabFocus);
        QWidget elsewhere;
        ToggleSwitch plain(&elsewhere);
        QCOMPARE(plain.focusPolicy(),
                 Qt::FocusPolicy(plain.style()->styleHint(QStyle::SH_Button_FocusPolicy, nullptr, &plain)));
    }
}

namespace {

// The contextual tabs a window shows while the user works on a table, a
// picture or a chart.
enum ContextualKind { NoContext, OneContext, TwoContexts, LongContext };

// Where a caption stands across the title row: its span in the row's
// coordinates, and whether anything shows there at all.
struct Span
{
    // Both ends are inclusive, as with QRect. The default of 0..-1 is empty and has a width of 0.
    int left = 0;
    int right = -1;
    bool isEmpty() const { return right < left; }
    int width() const { return right - left + 1; }
    bool overlaps(const Span &other) const
    {
        // Touching is not overlapping: 0..9 and 10..19 are clear of each other, while 0..10 and
        // 10..19 share column 10. An empty span overlaps nothing, so a title that is not drawn
        // never counts as running into something.
        return !isEmpty() && !other.isEmpty() && left <= other.right && other.left <= right;
    }
    QString describe() const { return QStringLiteral("%1..%2").arg(left).arg(right); }
};

// The run of tabs under a contextual caption, across the title row.
Span runSpan(RibbonTitleBarWidget *title, const ContextualTab *run)
{
    Span span;
    bool first = true;
    RibbonTabBar *tabBar = RibbonBarPrivate::get(run->ribbonBar)->tabBar();
    for (int i = 0; i < tabBar->count(); ++i) {
        RibbonTab *tab = tabBar->ribbonTabAt(i);
        if (tab == nullptr || tab->contextualTab() != run || !tab->isVisible())
            continue;
        // The tab and the title row are related through their window, so both positions are mapped
        // there and subtracted. The result is in the row's own coordinates.
        const int left = tab->mapTo(title->window(), QPoint(0, 0)).x() - title->mapTo(title->window(), QPoint(0, 0)).x();
        const Span tabSpan{ left, left + tab->width() - 1 };
        // Minimum and maximum are used because in a right-to-left layout a later tab stands
        // further left. If no tab of the run is visible, the span stays empty.
        span = first ? tabSpan : Span{ qMin(span.left, tabSpan.left), qMax(span.right, tabSpan.right) };
        first = false;
    }
    return span;
}

// The columns of the image (logical pixels) where anything changed.
Span changedColumns(const QImage &a, const QImage &b)
{
    // Starts inside out, so the first changed point sets both ends. Two identical images leave it
    // untouched, which the check below turns into an empty span.
    Span span{ INT_MAX, INT_MIN };
    for (const QPoint &point : LegibilitySupport::changed(a, b)) {
        span.left = qMin(span.left, point.x());
        span.right = qMax(span.right, point.x());
    }
    if (span.left == INT_MAX)
        return Span();
    // The points are in device pixels. At a ratio of 2, column 301 belongs to logical column 150.
    const qreal ratio = a.devicePixelRatio();
    return Span{ qFloor(span.left / ratio), qFloor(span.right / ratio) };
}

} // namespace

// Every style and theme, both directions, each kind of contextual tabs and
// windows from wide to narrow.
void tst_RibbonTitleBar::captionsPlaced_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    const QList<std::function<QStyle *()>> all = LegibilitySupport::factories();
    const char *kinds[] = { "no contextual tab", "one contextual tab", "two contextual tabs",
                            "a long contextual tab" };
    for (int i = 0; i < all.size(); ++i) {
        // This instance only answers which themes the style has and what they are called, and is
        // deleted at the end of the pass. The rows carry the index, and the test installs a style
        // of its own from it.
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : LegibilitySupport::themesOf(style.get())) {
            for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
                // Counts through the enum, so the order of the names in kinds must match the order
                // of the enumerators. Each theme gets 2 directions x 4 kinds x 4 widths = 32 rows.
                for (int kind = NoContext; kind <= LongContext; ++kind) {
                    for (int width : { 1400, 1000, 700, 480 }) {
                        QTest::addRow("%s, %s, %s, %d", qPrintable(LegibilitySupport::themeName(style.get(), theme)),
                                      direction == Qt::LeftToRight ? "left to right" : "right to left", kinds[kind],
                                      width)
                            << i << theme << int(direction) << kind << width;
                    }
                }
            }
        }
    }
}

// The window's title shows whole wherever the row has room for it, and
// elided only where it has none; it never runs into a contextual caption,
// the quick access bar or the buttons of the row. A contextual caption
// shows whole over tabs wide enough for it.
void tst_RibbonTitleBar::captionsPlaced()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(int, kind);
    QFETCH(int, width);
    LegibilitySupport::installRow(style, theme, direction, false);
    // The direction is set for the whole application, so it is reset on every way out of the test,
    // failed checks included.
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });

    RibbonMainWindow window;
    RibbonBar *bar = window.ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    bar->addPage(QStringLiteral("Home"));
    bar->addPage(QStringLiteral("Insert"));
    switch (kind) {
    case OneContext:
        contextualPage(bar, QStringLiteral("Design"), QStringLiteral("Table Tools"), QStringLiteral("table"));
        break;
    case TwoContexts:
        contextualPage(bar, QStringLiteral("Design"), QStringLiteral("Table Tools"), QStringLiteral("table"));
        contextualPage(bar, QStringLiteral("Layout"), QStringLiteral("Table Tools"), QStringLiteral("table"));
        contextualPage(bar, QStringLiteral("Format"), QStringLiteral("Picture Tools"), QStringLiteral("picture"))
            ->setContextColor(Orvane::ContextColorBlue);
        break;
    case LongContext:
        contextualPage(bar, QStringLiteral("Format"), QStringLiteral("Drawing Tools for Charts and Shapes"),
                       QStringLiteral("drawing"));
        break;
    default:
        break;
    }
    bar->quickAccessBar()->addAction(QStringLiteral("Undo"));
    bar->quickAccessBar()->setVisible(true);
    // The caller owns a title button's action. Declared after the window, it is deleted before the
    // window is.
    std::unique_ptr<QAction> share(bar->addTitleButton(testIcon(), QStringLiteral("Share")));
    window.setCentralWidget(new QWidget);
    window.resize(width, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(bar->width(), width);
    bar->updateLayout();
    RibbonTitleBarWidget *title = titleOf(bar);
    QVERIFY(title != nullptr && title->isVisible());
    QCOMPARE(title->contextualTabs().isEmpty(), kind == NoContext);

    // What stands in the row besides the title.
    QList<QPair<QString, Span>> obstacles;
    // Direct children are enough, since anything deeper lies within one of them. Their geometry is
    // already in the row's coordinates.
    for (QWidget *child : title->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow())
            obstacles.append({ QLatin1String(child->metaObject()->className()),
                               Span{ child->geometry().left(), child->geometry().right() } });
    }
    // Faults are collected and reported together at the end, so one run shows everything that is
    // wrong with a row.
    QStringList faults;
    for (const ContextualTab *run : title->contextualTabs()) {
        const Span span = runSpan(title, run);
        QVERIFY2(!span.isEmpty(), qPrintable(run->contextTitle()));
        // The caption is painted by the row and is not a child widget, so the span of its tabs
        // stands in for it.
        obstacles.append({ QStringLiteral("caption ") + run->contextTitle(), span });
    }

    // The title, told apart by drawing the row without it and with it.
    const QString caption = QStringLiteral("Quarterly report - Draft");
    // The row is drawn once with an empty title and once with the real one. With nothing else
    // changed in between, the columns that differ are those the title covers, whatever the style's
    // colours or alignment.
    window.setWindowTitle(QString());
    title->updateLayout();
    const QImage without = LegibilitySupport::grabbed(title);
    window.setWindowTitle(caption);
    title->updateLayout();
    const QImage with = LegibilitySupport::grabbed(title);
    QCOMPARE(title->caption(), caption);
    const Span drawn = changedColumns(without, with);
    for (const auto &obstacle : std::as_const(obstacles)) {
        if (drawn.overlaps(obstacle.second))
            faults << QStringLiteral("title at %1 runs into %2 at %3")
                          .arg(drawn.describe(), obstacle.first, obstacle.second.describe());
    }
    // The widest stretch of the row nothing else stands in.
    QList<Span> taken;
    for (const auto &obstacle : std::as_const(obstacles))
        taken.append(obstacle.second);
    // Sorted by left edge, the spans can be swept once. In a row 800 wide with 0..59 and 400..499
    // taken, the gaps are 0, 340 and 300, so the room is 340. The position moves on with qMax
    // because a span may lie within an earlier one, and must not move it back.
    std::sort(taken.begin(), taken.end(), [](const Span &a, const Span &b) { return a.left < b.left; });
    int room = 0;
    int from = 0;
    for (const Span &span : std::as_const(taken)) {
        room = qMax(room, span.left - from);
        from = qMax(from, span.right + 1);
    }
    room = qMax(room, title->width() - from);
    // The width of the unelided title in the font registered for title bars. If it is 150, a gap
    // of 174 or more requires at least 147 drawn pixels. A gap from 80 to 173 requires that
    // something is drawn, elided or not, and below 80 the title may be missing.
    const int whole = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
    // Some slack for the margins a style leaves round the title.
    if (room >= whole + 24 && drawn.width() < whole - 3)
        faults << QStringLiteral("title %1 pixels wide (whole: %2) with %3 pixels of room")
                      .arg(qMax(0, drawn.width()))
                      .arg(whole)
                      .arg(room);
    else if (room >= 80 && drawn.isEmpty())
        faults << QStringLiteral("title not drawn with %1 pixels of room").arg(room);

    // Each contextual caption over tabs wide enough for it shows whole; in a
    // wide window the tabs leave it room. A style may write it in capitals.
    const bool upper =
        title->style()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), nullptr, title) != 0;
    const QImage row = LegibilitySupport::grabbed(title);
    const QFontMetrics metrics(title->font());
    for (const ContextualTab *run : title->contextualTabs()) {
        const Span span = runSpan(title, run);
        const int plain = metrics.horizontalAdvance(run->contextTitle());
        const int capitals = metrics.horizontalAdvance(run->contextTitle().toUpper());
        const int needed = upper ? capitals : plain;
        // Tabs narrower than their caption excuse it from showing whole. At 1400 pixels there is
        // no such excuse, and the tabs themselves should have been wide enough.
        if (span.width() < needed) {
            if (width >= 1400)
                faults << QStringLiteral("caption %1 needs %2 pixels, its tabs are %3 pixels wide")
                              .arg(run->contextTitle())
                              .arg(needed)
                              .arg(span.width());
            continue;
        }
        // One text line in height, centred in the row, so that decoration along the top or bottom
        // edge is not counted as ink.
        const QRect band(span.left, (title->height() - metrics.height()) / 2, span.width(), metrics.height());
        const LegibilitySupport::GlyphInk ink =
            LegibilitySupport::inkIn(row, LegibilitySupport::devicePixels(band, row));
        // The ink is measured in device pixels and rounded up to logical ones. No ink gives 0,
        // which is then reported as a caption that is not whole. With a style that asks for
        // capitals, either the plain or the capital width is accepted.
        const int shown = ink.pixels == 0 ? 0 : qCeil(ink.extent.width() / row.devicePixelRatio());
        // The ink of a whole caption spans its advance, give or take the
        // bearings of its first and last letters.
        if (qAbs(shown - plain) > 4 && (!upper || qAbs(shown - capitals) > 4))
            faults << QStringLiteral("caption %1 %2 pixels wide (whole: %3) over tabs %4 pixels wide")
                          .arg(run->contextTitle())
                          .arg(shown)
                          .arg(upper ? capitals : plain)
                          .arg(span.width());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(LegibilitySupport::listFaults(faults)));
}

// Creates the QApplication that widgets need and runs the slots. The .moc file is included because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_RibbonTitleBar)
#include "tst_ribbontitlebar.moc"
