/*
 * Checks how a ribbon group places its controls in rows and columns, how a page steps its groups
 * down through the large, medium, small and popup sizes until they fit a width, and who owns
 * controls, actions and groups once they are removed, moved or deleted. Many of the layout tests
 * build a window through one of two fixtures, set a bar width and compare the result with widths
 * measured from the groups themselves, so the expected values follow the style and fonts in use.
 * Measuring switches a group to the measured size and leaves it there, so a test has to measure
 * before it fits, or restore the size afterwards. Tests that need no window use a bare group or
 * page without a bar. Private classes are reached through their get functions, to force a size or
 * to read state directly.
 */
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbonbutton.h"
#include "ribbonbuttoncontrols.h"
#include "ribboncontrols.h"
#include "ribbongroup_p.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbontabbar_p.h"
#include "dpihelpers.h"
#include "ribbonwidgetcontrols.h"

#include "commonstyle.h"
#include "ribbongroupstyleoption.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

using Size = RibbonControlSizeDefinition;

// QtTest runs the private slots as test functions. A slot whose name ends in _data supplies the
// rows for the slot of the same name without the suffix, so the two must be renamed together.
// init() and cleanup() run around each test function, and around each row where there are rows.
class tst_RibbonGroup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnsOfRows_data();
    void columnsOfRows();
    void largeControlStandsAlone();
    void columnBreak();
    void collapsedWidth();
    void singleControlNeverCollapses();
    void groupOutsideBar();
    void titleWidthAtLarge();
    void sizeHintHasNoSideEffects();

    void fitLastGroupFirst();
    void fitAllToMedium();
    void fitOnePixelMore();
    void fitWithoutMediumAndSmall();
    void fitNeverBeyondPopup();
    void fitHiddenGroupKeepsSize();
    void fitSameWidthEitherWay();
    void fitSkipsWideningStep();
    void relayoutOnChange_data();
    void relayoutOnChange();
    void collapsedGroupPopup();
    void collapsedPopupClosesWhenGone_data();
    void collapsedPopupClosesWhenGone();
    void columnBreakPixelFont();

    void controlByIndexBounds();
    void contentWidgetRemovedByItself();
    void removeAndClear();
    void separatorBecomesColumnBreak();
    void addWidgetStretch();
    void optionButton();
    void titleFontDefault();
    void titleFollowsTheApplicationsFont();
    void sizeDefinitionAlwaysKeepsLargeAndSimplified();

    void pageBasics();
    void pageGroupsAndTab();
    void groupDeletedByApplication();
    void controlMovedToAnotherGroup();
    void pageScrollChunks();
    void radioButtonsOfOneGroup_data();
    void radioButtonsOfOneGroup();
};

// The warning filter lasts for one test function only, which is why it is installed here and not
// once for the whole class. The negative lookahead matches every message except those starting
// with the platform's phrase.
void tst_RibbonGroup::init()
{
    // Any warning fails the test, except the offscreen platform's notes on
    // what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

// Popups may close through the event loop, so this waits for a while instead of checking once. A
// popup left open would take the mouse clicks of the next test.
void tst_RibbonGroup::cleanup()
{
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

namespace {

// A page with one group, shown in a main window.
struct Fixture
{
    // Declared first because the constructor body creates the page and the group through the
    // window's bar. The two raw pointers are not deleted by the fixture, and a test may delete
    // what they point to.
    RibbonWindow w;
    RibbonPage *page;
    RibbonGroup *group;

    explicit Fixture(const QString &title = QStringLiteral("G"))
    {
        page = w.bar->addPage(QStringLiteral("Home"));
        group = page->addGroup(title);
    }
};

// Takes a snapshot in index order, so that c[i] in a test is the control added as number i,
// separators included. Controls added or removed later are not reflected in the list.
QList<RibbonControl *> controlsOf(RibbonGroup *group)
{
    QList<RibbonControl *> list;
    for (int i = 0; i < group->controlCount(); ++i)
        list.append(group->controlByIndex(i));
    return list;
}

} // namespace

// Five controls fill a column of three and leave two for the next one, which has one row to spare.
// rowsDown is the share of that spare row placed above the second column: none at the top, half in
// the centre, all of it at the bottom.
void tst_RibbonGroup::columnsOfRows_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("rowsDown");
    QTest::newRow("top") << int(Qt::AlignTop) << 0.0;
    QTest::newRow("centre") << int(Qt::AlignVCenter) << 0.5;
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 1.0;
}

void tst_RibbonGroup::columnsOfRows()
{
    QFETCH(int, alignment);
    QFETCH(double, rowsDown);
    Fixture f;
    f.group->setContentAlignment(Qt::Alignment(alignment));
    for (int i = 0; i < 5; ++i)
        f.group->addAction(testIcon(), QStringLiteral("Item %1").arg(i), Qt::ToolButtonTextBesideIcon);
    // Wide enough for the group to stay at its large size, so the rows come from the button style
    // and not from a reduction.
    f.w.show(1200);
    const QList<RibbonControl *> c = controlsOf(f.group);
    QCOMPARE(c.size(), 5);
    const int h = f.w.bar->rowItemHeight();
    for (RibbonControl *control : c) {
        QVERIFY(control->isVisible());
        QCOMPARE(control->parentWidget(), f.group);
        QCOMPARE(control->height(), h);
    }
    // First column: three rows from the top; second column: two rows,
    // moved down by the alignment.
    QCOMPARE(c[1]->x(), c[0]->x());
    QCOMPARE(c[2]->x(), c[0]->x());
    QCOMPARE(c[1]->y(), c[0]->y() + h);
    QCOMPARE(c[2]->y(), c[0]->y() + 2 * h);
    // A column is as wide as its widest control, measured by the bounded size hint. With hints of
    // 60, 72 and 65 the second column starts 72 pixels to the right of the first.
    int firstWidth = 0;
    for (int i = 0; i < 3; ++i)
        firstWidth = qMax(firstWidth, RibbonControl::getBoundedSizeHint(c[i]).width());
    QCOMPARE(c[3]->x(), c[0]->x() + firstWidth);
    QCOMPARE(c[4]->x(), c[3]->x());
    // The product is cut to whole pixels: with a row height of 25 the centred column starts 12
    // pixels down, the bottom one 25.
    QCOMPARE(c[3]->y(), c[0]->y() + int(rowsDown * h));
    QCOMPARE(c[4]->y(), c[3]->y() + h);
}

// A button with its text under the icon takes the full height of the group, so it cannot share a
// column with the small buttons before and after it, even though those columns have rows to spare.
void tst_RibbonGroup::largeControlStandsAlone()
{
    Fixture f;
    f.group->setSpacing(5);
    f.group->addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextBesideIcon);
    f.group->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    f.group->addAction(testIcon(), QStringLiteral("b"), Qt::ToolButtonTextBesideIcon);
    f.w.show(1200);
    const QList<RibbonControl *> c = controlsOf(f.group);
    const int h = f.w.bar->rowItemHeight();
    const int rows = f.w.bar->rowItemCount();
    QCOMPARE(c[1]->height(), rows * h);
    // The large button closed the open column and is followed by the spacing.
    QCOMPARE(c[1]->x(), c[0]->x() + c[0]->width());
    // The spacing applies after the large button but not before it. With the first button at 0 and
    // 40 wide and the large one 50 wide, the large button starts at 40 and the last one at 40 + 50
    // + 5 = 95.
    QCOMPARE(c[2]->x(), c[1]->x() + c[1]->width() + 5);
    QCOMPARE(c[2]->y(), c[0]->y());
}

// A separator forces the next control into a new column although the current one still has room,
// and spans all rows itself. Both effects depend on it being shown at the group's current size.
void tst_RibbonGroup::columnBreak()
{
    Fixture f;
    f.group->addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextBesideIcon);
    QAction *separator = f.group->addSeparator();
    f.group->addAction(testIcon(), QStringLiteral("b"), Qt::ToolButtonTextBesideIcon);
    auto *columnBreak = qobject_cast<RibbonColumnBreakControl *>(f.group->controlByAction(separator));
    QVERIFY(columnBreak != nullptr);
    f.w.show(1200);
    const QList<RibbonControl *> c = controlsOf(f.group);
    QVERIFY(c[2]->x() > c[0]->x());
    QCOMPARE(columnBreak->height(), f.w.bar->rowItemHeight() * f.w.bar->rowItemCount());

    // A break whose separator is hidden at the current size does not break.
    columnBreak->sizeDefinition(Size::GroupLarge)->setShowSeparator(false);
    // Changing a size definition is followed by an explicit layout here, so the new positions can
    // be compared at once without waiting for the event loop.
    f.w.bar->updateLayout();
    QVERIFY(columnBreak->isHidden());
    // With the break gone both buttons fit into one column, the second directly below the first.
    QCOMPARE(c[2]->x(), c[0]->x());
    QCOMPARE(c[2]->y(), c[0]->y() + f.w.bar->rowItemHeight());
    // Only a vertical alignment is meaningful for the text of a break. A value with no vertical
    // part, such as AlignLeft, reads back as vertically centred.
    columnBreak->setAlignmentText(Qt::AlignLeft);
    QCOMPARE(columnBreak->alignmentText(), Qt::Alignment(Qt::AlignVCenter));
    columnBreak->setAlignmentText(Qt::AlignTop);
    QCOMPARE(columnBreak->alignmentText(), Qt::Alignment(Qt::AlignTop));
}

// Two buttons are needed here because a group with a single control does not collapse. The popup
// size is set directly on the private object, so the result does not depend on the page's fitting.
void tst_RibbonGroup::collapsedWidth()
{
    Fixture f;
    f.group->addAction(testIcon(), QStringLiteral("One"), Qt::ToolButtonTextUnderIcon);
    f.group->addAction(testIcon(), QStringLiteral("Two"), Qt::ToolButtonTextUnderIcon);
    f.w.show(1200);
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(f.group);
    d->setCurrentSize(Size::GroupPopup);
    QVERIFY(f.group->isReduced());
    RibbonGroupStyleOption option;
    d->initStyleOption(&option);
    // The collapsed width comes from the style and not from the contents. The metric is not part
    // of QStyle's own enumeration, hence the cast, and the style is given the group's filled-in
    // option to work from.
    const int expected = f.group->style()->pixelMetric(
        static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonReducedGroupWidth), &option, f.group);
    QCOMPARE(f.group->sizeHint().width(), expected);
    // The popup's size includes the page margins around the content.
    const QMargins a = RibbonBarPrivate::get(f.w.bar)->pageMargins();
    // The full height can only be read while the group is expanded, so the size goes to large for
    // the measurement and back to popup before the popup is asked. A height of 90 with margins of
    // 3 above and below gives 96 for both.
    d->setCurrentSize(Size::GroupLarge);
    const int fullHeight = f.group->sizeHint().height();
    d->setCurrentSize(Size::GroupPopup);
    QCOMPARE(d->popup()->sizeHint().height(), fullHeight + a.top() + a.bottom());
    QCOMPARE(f.group->sizeHint().height(), fullHeight + a.top() + a.bottom());
}

// Collapsing a group of one control would replace one button by another. Asking for the popup size
// therefore leaves the group expanded and its controls inside the group itself, whether the size
// is set directly or the bar becomes far too narrow.
void tst_RibbonGroup::singleControlNeverCollapses()
{
    Fixture f;
    f.group->addAction(testIcon(), QStringLiteral("Only"), Qt::ToolButtonTextUnderIcon);
    f.w.show(1200);
    RibbonGroupPrivate::get(f.group)->setCurrentSize(Size::GroupPopup);
    QVERIFY(!f.group->isReduced());
    QCOMPARE(RibbonGroupPrivate::get(f.group)->contentWidget(), f.group);
    f.w.setBarWidth(60);
    QVERIFY(!f.group->isReduced());
    QVERIFY(f.group->controlByIndex(0)->isVisible());
}

// Without a bar there are no row metrics to lay out by, and the size hint falls back to a fixed
// 100 by 100. Being on a page is not enough, as the page must be in a bar too. pageScrollChunks()
// relies on this width.
void tst_RibbonGroup::groupOutsideBar()
{
    RibbonGroup group;
    QCOMPARE(group.sizeHint(), QSize(100, 100));
    RibbonPage page;
    auto *onPage = page.addGroup(QStringLiteral("x"));
    QCOMPARE(onPage->sizeHint(), QSize(100, 100));
    QCOMPARE(onPage->ribbonBar(), nullptr);
}

// At the large size the group is at least as wide as its title plus four spaces; the single short
// button needs less, so the title decides. With a title of 140 pixels and a space of 4 the hint is
// 156. Reduced sizes give up this minimum, otherwise a long title would keep the group from
// shrinking.
void tst_RibbonGroup::titleWidthAtLarge()
{
    const QString title = QStringLiteral("A rather long group title");
    Fixture f(title);
    f.group->addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextBesideIcon);
    f.w.show(1200);
    const QFontMetrics fm(f.group->titleFont());
    const int titleWidth = fm.size(Qt::TextShowMnemonic, title).width() + 4 * fm.horizontalAdvance(QLatin1Char(' '));
    QCOMPARE(f.group->sizeHint().width(), titleWidth);
    RibbonGroupPrivate::get(f.group)->setCurrentSize(Size::GroupMedium);
    QVERIFY(f.group->sizeHint().width() < titleWidth);
}

// Size hints are asked for at times the layout does not control, so they must only compute. The
// missing parent is the evidence: a control gets the group as its parent when a layout pass places
// it.
void tst_RibbonGroup::sizeHintHasNoSideEffects()
{
    Fixture f;
    // Inside a batch no layout pass places the new controls, and asking for
    // sizes moves nothing either.
    f.w.bar->beginUpdate();
    f.group->addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextBesideIcon);
    f.group->addAction(testIcon(), QStringLiteral("b"), Qt::ToolButtonTextBesideIcon);
    RibbonControl *control = f.group->controlByIndex(0);
    QCOMPARE(control->parentWidget(), nullptr);
    f.group->sizeHint();
    RibbonGroupPrivate::get(f.group)->calcSizeHint();
    QCOMPARE(control->parentWidget(), nullptr);
    QVERIFY(control->isHidden());
    // Ending the batch runs the postponed layout before it returns, which is why the parent can be
    // checked without waiting.
    f.w.bar->endUpdate();
    QCOMPARE(control->parentWidget(), f.group);

    // A control outside any group reports the large size without re-forming.
    RibbonButtonControl loose;
    loose.sizeChanged(Size::GroupSimplified);
    QCOMPARE(loose.currentSize(), Size::GroupLarge);
    QCOMPARE(loose.widget()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

namespace {

// Three groups of three large buttons on one page.
struct FitFixture
{
    RibbonWindow w;
    RibbonPage *page;
    QList<RibbonGroup *> groups;
    QMargins margins;

    // All three groups hold the same commands, so that only their position decides which is
    // reduced first. Three buttons per group let them collapse and give the medium and small sizes
    // something to gain.
    FitFixture()
    {
        page = w.bar->addPage(QStringLiteral("Home"));
        for (int g = 0; g < 3; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("G%1").arg(g));
            for (int i = 0; i < 3; ++i)
                group->addAction(testIcon(), QStringLiteral("Command %1").arg(i), Qt::ToolButtonTextUnderIcon);
            groups.append(group);
        }
        w.show(1600);
        margins = RibbonBarPrivate::get(w.bar)->pageMargins();
    }

    // The width of a group measured at a size; leaves the group at that size.
    int widthAt(RibbonGroup *group, Size::GroupSize size)
    {
        // Switches the size without a layout pass. The group stays at it, so the order of
        // measurements decides what size a test starts from.
        RibbonGroupPrivate::get(group)->setCurrentSize(size);
        return group->sizeHint().width();
    }

    // Leaves all the groups at the given size. Tests use this twice over: for the sum, and to put
    // the groups into a known state before they fit.
    int sumAt(Size::GroupSize size)
    {
        int sum = 0;
        for (RibbonGroup *group : groups)
            sum += widthAt(group, size);
        return sum;
    }

    // Takes the width available to the groups and adds the page margins on both sides. With
    // margins of 3 and 3, fitTo(600) makes the bar 606 wide, so a sum from sumAt() can be passed
    // in as it is.
    void fitTo(int available)
    {
        w.setBarWidth(available + margins.left() + margins.right());
    }

    // The stored sizes are plain numbers: 1 is large, 2 medium, 4 small and 8 popup. A larger
    // number means a narrower step, which the comparisons below depend on.
    QList<int> sizes() const
    {
        QList<int> list;
        for (RibbonGroup *group : groups)
            list.append(RibbonGroupPrivate::get(group)->storedSize());
        return list;
    }
};

} // namespace

void tst_RibbonGroup::fitLastGroupFirst()
{
    FitFixture f;
    const int large = f.sumAt(Size::GroupLarge);
    // A precondition of the test: medium has to save width for this group. The order in which the
    // two sides are evaluated is unspecified, so the group could be left at either size, and the
    // next line puts it back to large.
    QVERIFY(f.widthAt(f.groups[2], Size::GroupMedium) < f.widthAt(f.groups[2], Size::GroupLarge));
    f.widthAt(f.groups[2], Size::GroupLarge);
    f.fitTo(large);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 1 }));
    // One pixel too few is enough to reduce a group, and only the last one gives way.
    f.fitTo(large - 1);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 2 }));
    // The content width is that of the reduced strip, not of the bar. With groups of 300 that take
    // 200 at medium, it is 900 - 300 + 200 = 800.
    QCOMPARE(RibbonPagePrivate::get(f.page)->contentWidth(),
             large - f.widthAt(f.groups[2], Size::GroupLarge) + f.widthAt(f.groups[2], Size::GroupMedium));
    // The expression above measured at both sizes in an unspecified order. This returns the group
    // to the size the fit had chosen.
    f.widthAt(f.groups[2], Size::GroupMedium);
    // The groups sit side by side from the left margin.
    QCOMPARE(f.groups[0]->x(), f.margins.left());
    QCOMPARE(f.groups[1]->x(), f.groups[0]->geometry().right() + 1);
}

void tst_RibbonGroup::fitAllToMedium()
{
    FitFixture f;
    const int medium = f.sumAt(Size::GroupMedium);
    // Called for its effect, not its result: the groups go back to large, so that medium sizes
    // seen afterwards come from the fit and not from the measurement.
    f.sumAt(Size::GroupLarge);
    f.fitTo(medium);
    QCOMPARE(f.sizes(), QList<int>({ 2, 2, 2 }));
    // The buttons show small icons with the label beside them, one row tall.
    RibbonControl *control = f.groups[0]->controlByIndex(0);
    auto *button = qobject_cast<RibbonButtonControl *>(control)->widget();
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(control->height(), f.w.bar->rowItemHeight());
}

// The step down to medium frees more than one pixel, so the widths large - 2 and large - 1 both
// end with only the last group reduced. Widening by a pixel must not make the layout jump.
void tst_RibbonGroup::fitOnePixelMore()
{
    FitFixture f;
    const int large = f.sumAt(Size::GroupLarge);
    f.fitTo(large - 2);
    const QList<int> fitted = f.sizes();
    QCOMPARE(fitted, QList<int>({ 1, 1, 2 }));
    const int width = f.w.bar->width();
    f.w.setBarWidth(width + 1);
    QCOMPARE(f.sizes(), fitted);
    // Back to the full width: every group is large again.
    f.fitTo(large);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 1 }));
}

void tst_RibbonGroup::fitWithoutMediumAndSmall()
{
    FitFixture f;
    // Only large and popup are offered, yet the simplified size is kept as well. The casts to int
    // let the flags be compared and printed as numbers.
    f.groups[2]->setSizeDefinition(Size::GroupLarge | Size::GroupPopup);
    QCOMPARE(int(f.groups[2]->sizeDefinition()), int(Size::GroupLarge | Size::GroupPopup | Size::GroupSimplified));
    const int large = f.sumAt(Size::GroupLarge);
    f.fitTo(large);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 1 }));
    f.fitTo(large - 1);
    // With medium and small not allowed, the group goes from 1 straight to 8, even though a single
    // pixel is missing.
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 8 }));
    QVERIFY(f.groups[2]->isReduced());
    f.fitTo(large);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 1 }));
}

// Popup is the last step. When even three collapsed groups are too wide, the sizes stay at 8 and
// the rest is reached by scrolling.
void tst_RibbonGroup::fitNeverBeyondPopup()
{
    FitFixture f;
    f.fitTo(10);
    QCOMPARE(f.sizes(), QList<int>({ 8, 8, 8 }));
    for (RibbonGroup *group : f.groups) {
        QVERIFY(group->isReduced());
        // The controls live in the popup while the group is collapsed.
        QCOMPARE(group->controlByIndex(0)->parentWidget(), RibbonGroupPrivate::get(group)->popup());
    }
    // The strip still does not fit: the page offers a scroll button.
    QVERIFY(RibbonPagePrivate::get(f.page)->contentWidth() > f.page->width());
    // The pointer is checked before it is used, as a failed comparison leaves the test function at
    // once.
    QVERIFY(RibbonPagePrivate::get(f.page)->m_rightScrollButton != nullptr);
    QVERIFY(RibbonPagePrivate::get(f.page)->m_rightScrollButton->isVisible());
    // Widening undoes everything: the controls move from the popup back into the group, and the
    // scroll button goes out of sight.
    f.fitTo(5000);
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 1 }));
    QCOMPARE(f.groups[0]->controlByIndex(0)->parentWidget(), f.groups[0]);
    QVERIFY(!RibbonPagePrivate::get(f.page)->m_rightScrollButton->isVisible());
}

void tst_RibbonGroup::fitHiddenGroupKeepsSize()
{
    FitFixture f;
    const int large = f.sumAt(Size::GroupLarge);
    f.groups[2]->hide();
    // The hidden group is still at large from the measurement, so its hint is its share of the
    // sum. With groups of 300 this leaves 900 - 300 - 1 = 599 for two groups that need 600. The
    // last visible group is reduced and the hidden one is passed over.
    f.fitTo(large - f.groups[2]->sizeHint().width() - 1);
    QCOMPARE(f.sizes(), QList<int>({ 1, 2, 1 }));
}

// The chosen sizes must depend on the width alone, not on the sizes the groups had before.
// Otherwise dragging a window edge back and forth would give different ribbons at the same width.
void tst_RibbonGroup::fitSameWidthEitherWay()
{
    FitFixture f;
    const int medium = f.sumAt(Size::GroupMedium);
    const int small = f.sumAt(Size::GroupSmall);
    const int large = f.sumAt(Size::GroupLarge);
    // Ordered from wide to narrow, with values on both sides of the exact sums, where a rounding
    // or comparison error would show. The last loop of this test needs the descending order.
    const QList<int> widths = { large + 50, large, large - 1, (large + medium) / 2, medium + 1, medium,
                                medium - 1, (medium + small) / 2, small, small - 1, 10 };
    QHash<int, QList<int>> seen;
    // The first visit to a width records its layout, and later visits have to reproduce it.
    auto visit = [&](int width) {
        f.fitTo(width);
        const auto it = seen.constFind(width);
        if (it == seen.constEnd())
            seen.insert(width, f.sizes());
        else
            QCOMPARE(f.sizes(), *it);
    };
    // Narrowing, widening and jumping about give each width one layout.
    for (int width : widths)
        visit(width);
    for (int i = widths.size() - 1; i >= 0; --i)
        visit(widths.at(i));
    // Steps of two and, from the other end, of three jump over neighbouring widths, so each layout
    // is reached from a different starting point than in the straight runs.
    for (int i = 0; i < widths.size(); i += 2)
        visit(widths.at(i));
    for (int i = widths.size() - 1; i >= 0; i -= 3)
        visit(widths.at(i));
    QCOMPARE(seen.value(large), QList<int>({ 1, 1, 1 }));
    QCOMPARE(seen.value(medium), QList<int>({ 2, 2, 2 }));
    // Never larger at a smaller width.
    for (int i = 1; i < widths.size(); ++i) {
        // Compares neighbours in the list group by group. Since narrower steps have larger
        // numbers, no number may go down as the width shrinks.
        const QList<int> wider = seen.value(widths.at(i - 1));
        const QList<int> narrower = seen.value(widths.at(i));
        for (int g = 0; g < 3; ++g)
            QVERIFY2(narrower.at(g) >= wider.at(g), qPrintable(QStringLiteral("width %1").arg(widths.at(i))));
    }
}

void tst_RibbonGroup::fitSkipsWideningStep()
{
    // Long labels wrap under the large icon; the medium size of this group
    // keeps the large icon but puts the label on one line: at medium the
    // group is wider than at large.
    FitFixture f;
    RibbonGroup *wide = f.groups[2];
    wide->clear();
    for (const QString &text : { QStringLiteral("Format Painter Wide"), QStringLiteral("Select All Lines"),
                                 QStringLiteral("Clear Every Format") }) {
        QAction *action = wide->addAction(testIcon(), text, Qt::ToolButtonTextUnderIcon);
        RibbonControl *control = wide->controlByAction(action);
        control->sizeDefinition(Size::GroupLarge)->setWordWrap(true);
        control->sizeDefinition(Size::GroupMedium)->setImageSize(Size::ImageLarge);
        control->sizeDefinition(Size::GroupMedium)->setLabelVisible(true);
        control->sizeDefinition(Size::GroupMedium)->setWordWrap(false);
    }
    // The new buttons and their changed definitions have to be laid out before the widths are
    // measured.
    f.w.bar->updateLayout();
    const int largeWide = f.widthAt(wide, Size::GroupLarge);
    const int mediumWide = f.widthAt(wide, Size::GroupMedium);
    const int smallWide = f.widthAt(wide, Size::GroupSmall);
    // Checks the premise of the test. If labels or fonts changed so that medium was narrower than
    // large, the expected jump to small would no longer be right.
    QVERIFY2(mediumWide > largeWide, "the fixture must widen at medium");
    QVERIFY(smallWide < largeWide);
    // Measured last, so all three groups start the fit from large again.
    const int large = f.sumAt(Size::GroupLarge);
    f.fitTo(large - 1);
    // The last group is reduced first; medium would make it wider, so it
    // goes straight to small.
    QCOMPARE(f.sizes(), QList<int>({ 1, 1, 4 }));
    // The width was really applied to the group, not only stored as a size.
    QCOMPARE(wide->width(), smallWide);
}

void tst_RibbonGroup::relayoutOnChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("action hidden") << QStringLiteral("hide");
    QTest::newRow("action renamed") << QStringLiteral("rename");
    QTest::newRow("new icon") << QStringLiteral("icon");
    QTest::newRow("group shown") << QStringLiteral("showGroup");
    QTest::newRow("group hidden") << QStringLiteral("hideGroup");
}

void tst_RibbonGroup::relayoutOnChange()
{
    QFETCH(QString, change);
    Fixture f;
    // The first action starts without an icon, so that setting one later makes its button wider.
    // In a row that does not touch the icon this has no influence.
    QAction *first = f.group->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    QAction *second = f.group->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *other = f.page->addGroup(QStringLiteral("Other"));
    other->addAction(testIcon(), QStringLiteral("Other"), Qt::ToolButtonTextUnderIcon);
    // Hidden before the window is shown, so that the pass caused by showing the group is counted
    // after the starting value is taken.
    if (change == QLatin1String("showGroup"))
        f.group->hide();
    f.w.show(1200);
    RibbonControl *control = f.group->controlByAction(first);
    RibbonControl *next = f.group->controlByAction(second);
    // Passes that ran while the window was built and shown are excluded by taking the count here.
    const int passes = layoutPasses(f.w.bar);

    if (change == QLatin1String("hide")) {
        first->setVisible(false);
        QTRY_VERIFY(!control->isVisible());
        // The second button moves up into the row the hidden one has left. The layout runs later
        // from the event loop, so the checks have to wait for it.
        QTRY_COMPARE(next->y(), control->y());
    } else if (change == QLatin1String("rename")) {
        const QString text = QStringLiteral("Copy to the clipboard as plain text");
        first->setText(text);
        // The button must hold the whole text and its icon area or padding besides, so it is wider
        // than the bare text. The group has to grow with it, or the button would be cut off.
        QTRY_VERIFY(control->width() > QFontMetrics(control->font()).horizontalAdvance(text));
        QVERIFY(f.group->width() >= control->geometry().right());
    } else if (change == QLatin1String("icon")) {
        const int before = control->width();
        first->setIcon(testIcon(Qt::red));
        QTRY_VERIFY(control->width() > before);
    } else if (change == QLatin1String("showGroup")) {
        f.group->show();
        // Once shown, the first group takes its place on the left and pushes the other one beyond
        // its right edge.
        QTRY_VERIFY(other->x() >= f.group->geometry().right());
    } else {
        const int x = other->x();
        f.group->hide();
        QTRY_VERIFY(other->x() < x);
    }
    // One pass however many changes were asked for.
    QCOMPARE(layoutPasses(f.w.bar), passes + 1);
    // Checking an action moves nothing: no pass.
    first->setCheckable(true);
    first->setChecked(true);
    // A layout wrongly asked for would still be waiting in the event queue. Without this call the
    // count could not have changed yet and the comparison would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(layoutPasses(f.w.bar), passes + 1);
}

// A click on a collapsed group opens its controls in a popup at exactly the size it asks for,
// placed wholly inside the available area of the screen.
void tst_RibbonGroup::collapsedGroupPopup()
{
    FitFixture f;
    f.fitTo(10);
    RibbonGroup *group = f.groups[0];
    QVERIFY(group->isReduced());
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->popup();
    QTest::mouseClick(group, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->size(), popup->sizeHint());
    const QRect screen = orv_availableGeometry(popup);
    QVERIFY(screen.contains(popup->geometry()));
    popup->close();
    QTRY_VERIFY(!popup->isVisible());
}

void tst_RibbonGroup::collapsedPopupClosesWhenGone_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("group expands") << 0;
    QTest::newRow("ribbon minimised") << 1;
    QTest::newRow("group hidden") << 2;
}

// The popup borrows the group's controls, so it may not outlive the state that opened it.
// Expanding takes the controls back, while minimising the bar or hiding the group removes the
// place the popup belongs to.
void tst_RibbonGroup::collapsedPopupClosesWhenGone()
{
    QFETCH(int, how);
    FitFixture f;
    f.fitTo(10);
    RibbonGroup *group = f.groups[0];
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->popup();
    QTest::mouseClick(group, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    if (how == 0)
        f.fitTo(5000);
    else if (how == 1)
        f.w.bar->minimize();
    else
        group->hide();
    QTRY_VERIFY(!popup->isVisible());
}

void tst_RibbonGroup::columnBreakPixelFont()
{
    // A pixel-sized menu bar font has no point size to scale; scaling it by
    // points warns and is lost.
    const QFont saved = QApplication::font("QMenuBar");
    QFont pixels = saved;
    pixels.setPixelSize(20);
    QApplication::setFont(pixels, "QMenuBar");
    Fixture f;
    QAction *separator = f.group->addSeparator();
    // The font is put back before the first check, because a failing check returns at once and
    // would leave the pixel font to the tests that follow. The control has already taken its font
    // when it was created.
    QApplication::setFont(saved, "QMenuBar");
    auto *columnBreak = qobject_cast<RibbonColumnBreakControl *>(f.group->controlByAction(separator));
    QVERIFY(columnBreak != nullptr);
    // The control's font is four fifths of the menu bar font: 20 * 4 / 5 = 16 pixels.
    QCOMPARE(columnBreak->font().pixelSize(), 16);
}

// An index outside the range, and an action that is null, give null. Callers may probe without
// asking for the count first.
void tst_RibbonGroup::controlByIndexBounds()
{
    RibbonGroup group;
    QCOMPARE(group.controlByIndex(0), nullptr);
    QCOMPARE(group.controlByIndex(-1), nullptr);
    group.addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextBesideIcon);
    QVERIFY(group.controlByIndex(0) != nullptr);
    QCOMPARE(group.controlByIndex(1), nullptr);
    QCOMPARE(group.controlByAction(nullptr), nullptr);
}

void tst_RibbonGroup::contentWidgetRemovedByItself()
{
    Fixture f;
    auto *combo = new QComboBox;
    QAction *action = f.group->addWidget(testIcon(), QStringLiteral("Font"), combo);
    RibbonWidgetControl *control = f.group->controlByWidget(combo);
    QVERIFY(control != nullptr);
    QCOMPARE(f.group->controlByAction(action), control);
    QCOMPARE(f.group->controlCount(), 1);
    // The control made by addWidget() has no purpose without its widget. Deleting the widget takes
    // the control and its action out of the group, so no stale entry is left for the next layout.
    delete combo;
    QCOMPARE(f.group->controlCount(), 0);
    QVERIFY(!f.group->actions().contains(action));

    // A typed accessor answers null once its editor is gone.
    auto *spin = new RibbonSpinBoxControl;
    // This control was made by the application, so it stays in the group when its editor goes.
    f.group->addControl(spin);
    delete spin->widget();
    QCOMPARE(spin->widget(), nullptr);
    QCOMPARE(f.group->controlCount(), 1);
    // Asking for the size and showing the window must both work without an editor.
    spin->sizeHint();
    f.w.show();
}

void tst_RibbonGroup::removeAndClear()
{
    Fixture f;
    auto *edit = new QLineEdit;
    f.group->addWidget(edit);
    // The hosted widget itself is not what the group's action shows.
    f.group->remove(edit);
    QCOMPARE(f.group->controlCount(), 1);
    f.group->remove(f.group->controlByWidget(edit));
    QCOMPARE(f.group->controlCount(), 0);

    auto *own = new RibbonLineEditControl;
    f.group->addControl(own);
    // Adding the same control again does not list it twice, which would have it placed twice in a
    // layout.
    f.group->addControl(own);
    QCOMPARE(f.group->controlCount(), 1);
    QPointer<RibbonControl> plain = f.group->controlByAction(
        f.group->addAction(testIcon(), QStringLiteral("p"), Qt::ToolButtonTextBesideIcon));
    // Ownership decides what happens here. The control the group made for an action is deleted,
    // while the one the application made is only released, with neither group nor parent, and the
    // test deletes it itself.
    f.group->clear();
    QCOMPARE(f.group->controlCount(), 0);
    QVERIFY(plain.isNull());
    QCOMPARE(own->parentGroup(), nullptr);
    QCOMPARE(own->parentWidget(), nullptr);
    delete own;
}

void tst_RibbonGroup::separatorBecomesColumnBreak()
{
    RibbonGroup group;
    QAction *separator = group.addSeparator();
    QVERIFY(separator->isSeparator());
    QVERIFY(qobject_cast<RibbonColumnBreakControl *>(group.controlByAction(separator)) != nullptr);
}

// The stretch flag passed to addWidget() is applied to the size definitions one by one, not only
// to that of the current size.
void tst_RibbonGroup::addWidgetStretch()
{
    RibbonGroup group;
    group.addWidget(QIcon(), QString(), true, new QLineEdit);
    RibbonControl *control = group.controlByIndex(0);
    for (Size::GroupSize size : { Size::GroupLarge, Size::GroupMedium, Size::GroupSmall, Size::GroupPopup })
        QVERIFY(control->sizeDefinition(size)->isStretchable());
    // Widget controls start stretchable in the simplified sizes already.
    QVERIFY(control->sizeDefinition(Size::GroupSimplified)->isStretchable());
    // 3 is large and medium combined and so names no single size. The lookup then answers with the
    // definition for large instead of null.
    QCOMPARE(control->sizeDefinition(static_cast<Size::GroupSize>(3)), control->sizeDefinition(Size::GroupLarge));
}

// The option button needs three things: the flag set on the group, a caption strip to sit in, and
// an action. The later part of the test follows the ownership of that action.
void tst_RibbonGroup::optionButton()
{
    Fixture f;
    f.group->addAction(testIcon(), QStringLiteral("a"), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!f.group->isOptionButtonVisible());
    f.group->setOptionButtonVisible(true);
    QVERIFY(f.group->isOptionButtonVisible());
    QCOMPARE(f.group->optionButtonAction()->objectName(), QStringLiteral("__orv_Action_Option"));
    f.w.show();
    auto *button = RibbonGroupPrivate::get(f.group)->m_optionButton;
    QVERIFY(button->isVisible());
    // It sits at the right end of the caption strip.
    RibbonGroupStyleOption option;
    RibbonGroupPrivate::get(f.group)->initStyleOption(&option);
    QVERIFY(option.captionHeight > 0);
    QVERIFY(button->geometry().center().y() > f.group->height() - option.captionHeight);
    QVERIFY(button->geometry().right() < f.group->width());
    const int hs = f.group->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, f.group);
    // The button keeps half the horizontal spacing and one pixel from the right edge. For a group
    // 200 wide, a spacing of 6 and a button 15 wide, x is 200 - 1 - 3 - 15 = 181.
    QCOMPARE(button->x(), f.group->width() - 1 - hs / 2 - button->width());
    // Hiding the titles removes the strip, so the button is reported as not visible although it
    // was switched on above.
    f.w.bar->setTitleGroupsVisible(false);
    QVERIFY(!f.group->isOptionButtonVisible());
    QVERIFY(!button->isVisible());

    // An action without a parent belongs to the group once set, and is deleted when another
    // replaces it.
    QPointer<QAction> first = new QAction;
    f.group->setOptionButtonAction(first);
    f.group->setOptionButtonAction(new QAction);
    QVERIFY(first.isNull());

    // An option action its owner deleted is not deleted again by the next one.
    auto *owner = new QObject;
    f.group->setOptionButtonAction(new QAction(owner));
    delete owner;
    // The group notices the deletion and answers null, so setting the next action finds nothing to
    // delete.
    QCOMPARE(f.group->optionButtonAction(), nullptr);
    QPointer<QAction> next = new QAction;
    f.group->setOptionButtonAction(next);
    QCOMPARE(f.group->optionButtonAction(), next.data());
    QCOMPARE(button->defaultAction(), next.data());
}

// A title font that was never set, or was set to a default-constructed QFont, means the group's
// own font. Setting the title to the text it already has sends no signal.
void tst_RibbonGroup::titleFontDefault()
{
    RibbonGroup group;
    QCOMPARE(group.titleFont(), group.font());
    group.setTitleFont(QFont());
    QCOMPARE(group.titleFont(), group.font());
    QSignalSpy spy(&group, &RibbonGroup::titleChanged);
    group.setTitle(QStringLiteral("x"));
    group.setTitle(QStringLiteral("x"));
    QCOMPARE(spy.count(), 1);
}

void tst_RibbonGroup::titleFollowsTheApplicationsFont()
{
    // The group is made at one application font and the application sets
    // another: a title with no font of its own is drawn, and measured, in
    // the group's font of now; one given a weight keeps it at the new size.
    const QFont system = QApplication::font();
    // Restores the font however the function is left, including the early return of a failed
    // comparison.
    const auto restore = qScopeGuard([&system] { QApplication::setFont(system); });
    RibbonGroup group;
    RibbonGroup bold;
    // Only the weight is set on this font, so the other attributes are left to be taken from the
    // group's font.
    QFont weight;
    weight.setWeight(QFont::Bold);
    bold.setTitleFont(weight);
    QFont larger = system;
    larger.setPointSize(system.pointSize() + 6);
    QApplication::setFont(larger);
    // The application's font reaches existing widgets through the event loop, hence the wait. From
    // 9 points the new size would be 15.
    QTRY_COMPARE(group.font().pointSize(), larger.pointSize());
    QCOMPARE(group.titleFont(), group.font());
    QCOMPARE(bold.titleFont().pointSize(), larger.pointSize());
    QCOMPARE(bold.titleFont().weight(), QFont::Bold);
    // Given back to the group's font.
    QSignalSpy changed(&bold, &RibbonGroup::titleFontChanged);
    // The first reset changes the font and is signalled. The second finds nothing to change and
    // stays silent.
    bold.setTitleFont(QFont());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bold.titleFont(), bold.font());
    bold.setTitleFont(QFont());
    QCOMPARE(changed.count(), 1);
}

// All sizes are allowed at first: 63 is 1 + 2 + 4 + 8 + 16 + 32. An empty set is not taken
// literally, since a group with no size at all could not be laid out.
void tst_RibbonGroup::sizeDefinitionAlwaysKeepsLargeAndSimplified()
{
    RibbonGroup group;
    QCOMPARE(int(group.sizeDefinition()), 63);
    group.setSizeDefinition(Size::GroupSizes());
    QCOMPARE(int(group.sizeDefinition()), int(Size::GroupLarge | Size::GroupSimplified));
}

void tst_RibbonGroup::pageBasics()
{
    RibbonPage page;
    QVERIFY(page.isHidden());
    QCOMPARE(page.title(), QStringLiteral("Untitled"));
    QCOMPARE(page.ribbonBar(), nullptr);
    QCOMPARE(page.defaultAction(), nullptr);
    // The page has an isVisible() of its own, so the widget's version needs the qualified call.
    // Without a bar the two agree.
    QCOMPARE(page.isVisible(), page.QWidget::isVisible());
    QSignalSpy spy(&page, &RibbonPage::titleChanged);
    page.setTitle(QStringLiteral("Untitled"));
    QCOMPARE(spy.count(), 0);
    page.setTitle(QStringLiteral("Home"));
    QCOMPARE(spy.count(), 1);
    page.setContextColor(Orvane::ContextColorGreen);
    QCOMPARE(page.contextColor(), QColor(113, 190, 89));
}

void tst_RibbonGroup::groupDeletedByApplication()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *a = page->addGroup(QStringLiteral("a"));
    RibbonGroup *b = page->addGroup(QStringLiteral("b"));
    // The action belongs to the window, so deleting the group must take it off the tab without
    // deleting it.
    QAction *own = new QAction(QStringLiteral("Own"), &w.window);
    a->addAction(own, Qt::ToolButtonTextUnderIcon);
    // Three buttons, because with fewer than two the group could not collapse in the steps below.
    for (const QString &text : { QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste") })
        b->addAction(testIcon(), text, Qt::ToolButtonTextUnderIcon);
    w.show();
    RibbonTab *tab = RibbonPagePrivate::get(page)->tab();
    QVERIFY(tab->actions().contains(own));

    delete a;
    QCOMPARE(page->groups(), QList<RibbonGroup *>({ b }));
    QCOMPARE(page->groupCount(), 1);
    QVERIFY(!tab->actions().contains(own));
    // Fitting and placing after the deletion only see the group left.
    w.setBarWidth(12);
    QVERIFY(b->isReduced());
    w.setBarWidth(800);
    QVERIFY(!b->isReduced());
    // A reduced group deleted while its popup is open takes the popup along.
    w.setBarWidth(12);
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    delete b;
    QCOMPARE(page->groupCount(), 0);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // Lays out a page that has no groups left, which would fail on any pointer still kept to one
    // of them.
    w.setBarWidth(600);
}

void tst_RibbonGroup::controlMovedToAnotherGroup()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *a = page->addGroup(QStringLiteral("a"));
    RibbonGroup *b = page->addGroup(QStringLiteral("b"));
    a->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextUnderIcon);
    b->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextUnderIcon);
    auto *combo = new RibbonComboBoxControl;
    a->addControl(combo);
    w.show();

    // Added to a second group, the control leaves the first, which then
    // neither lays it out nor deletes it.
    b->addControl(combo);
    QCOMPARE(combo->parentGroup(), b);
    QCOMPARE(a->controlCount(), 1);
    QCOMPARE(b->controlCount(), 2);
    QCOMPARE(b->controlByIndex(1), combo);
    // The guard turns null if deleting the first group takes the control along.
    QPointer<RibbonComboBoxControl> guard(combo);
    delete a;
    QVERIFY(!guard.isNull());
    // The new width makes the remaining group lay out its controls, the moved one among them.
    w.setBarWidth(700);
    QCOMPARE(combo->parentWidget(), b);
    QVERIFY(combo->isVisible());
}

void tst_RibbonGroup::pageGroupsAndTab()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonPage *other = w.bar->addPage(QStringLiteral("Other"));
    RibbonGroup *a = page->addGroup(QStringLiteral("a"));
    RibbonGroup *b = page->addGroup(QStringLiteral("b"));
    auto *c = new RibbonGroup(nullptr, QStringLiteral("c"));
    // An index past the end appends the group.
    page->insertGroup(100, c);
    QCOMPARE(page->groups(), QList<RibbonGroup *>({ a, b, c }));
    QCOMPARE(page->groupIndex(nullptr), -1);

    RibbonTab *tab = RibbonPagePrivate::get(page)->tab();
    // The tab carries the actions of its page's groups. An action added to a group that is already
    // on the page must show up there too, and moves along whenever the group changes pages.
    QAction *action = b->addAction(testIcon(), QStringLiteral("x"), Qt::ToolButtonTextUnderIcon);
    QVERIFY(tab->actions().contains(action));
    // Moving a group to another page takes it off the first.
    other->addGroup(b);
    QCOMPARE(page->groups(), QList<RibbonGroup *>({ a, c }));
    QCOMPARE(other->groups(), QList<RibbonGroup *>({ b }));
    QVERIFY(!tab->actions().contains(action));
    page->insertGroup(1, b);
    QCOMPARE(page->groups(), QList<RibbonGroup *>({ a, b, c }));
    QCOMPARE(other->groupCount(), 0);
    QVERIFY(tab->actions().contains(action));
    // Detaching hands the group back to the caller, hidden and without a parent, so the test has
    // to delete it.
    page->detachGroup(b);
    QCOMPARE(b->parentWidget(), nullptr);
    QVERIFY(b->isHidden());
    QVERIFY(!tab->actions().contains(action));
    delete b;

    // The tab follows the title; a page whose tab is not current stays hidden.
    page->setTitle(QStringLiteral("Start"));
    QCOMPARE(tab->text(), QStringLiteral("Start"));
    w.show();
    other->setVisible(false);
    QVERIFY(!other->isVisible());
    other->setVisible(true);
    // isVisible() of a page answers for what setVisible() was told, not for what is on screen. The
    // qualified isHidden() below asks the widget, which stays hidden while the other tab is
    // current.
    QVERIFY(other->isVisible());
    QVERIFY(other->QWidget::isHidden());
    QCOMPARE(page->defaultAction(), tab->defaultAction());
}

void tst_RibbonGroup::pageScrollChunks()
{
    // Groups outside a bar are 100 wide; with one button each they never
    // collapse, so ten of them make 1000.
    RibbonPage page;
    for (int i = 0; i < 10; ++i)
        page.addGroup(QString::number(i))->addControl(new RibbonButtonControl);
    page.resize(400, 80);
    page.updateLayout();
    RibbonPagePrivate *d = RibbonPagePrivate::get(&page);
    QCOMPARE(d->contentWidth(), 1000);
    // The content is cut into pieces one page wide, with what is left over at the end: 400 + 400 +
    // 200 = 1000.
    QCOMPARE(d->scrollChunks(), QList<int>({ 400, 400, 200 }));
    d->pressRightScrollButton();
    // The offset glides to its target by timer, so each press is followed by a wait.
    QTRY_COMPARE(d->m_scrollOffset, 400);
    d->pressRightScrollButton();
    // The last stop is where the end of the content meets the right edge: 1000 - 400 = 600. The
    // second press therefore moves by 200, and going back one page leads to 600 - 400 = 200.
    QTRY_COMPARE(d->m_scrollOffset, 600);
    d->pressLeftScrollButton();
    QTRY_COMPARE(d->m_scrollOffset, 200);
    // The default double-click interval gives a glide of eighths.
    if (QApplication::doubleClickInterval() == 400 || QApplication::doubleClickInterval() == 500) {
        d->startScrollAnimation(0, 400);
        QCOMPARE(d->m_scrollStep, 50.0);
    }
    // Leaving the scroll button stops the glide where it stands.
    d->startScrollAnimation(0, 400);
    // No events are processed after the start, so an offset above 0 shows that the first step is
    // taken at once, while the timer is still running for the rest.
    const int stoppedAt = d->m_scrollOffset;
    QVERIFY(stoppedAt > 0 && stoppedAt < 400);
    QVERIFY(d->m_scrollTimer.isActive());
    d->forcedStopScrollTimer();
    QVERIFY(!d->m_scrollTimer.isActive());
    QCOMPARE(d->m_scrollOffset, stoppedAt);
}

void tst_RibbonGroup::radioButtonsOfOneGroup_data()
{
    // How each radio button comes into its group: "c" a radio button
    // control, "w" a radio button added with addWidget; "a" one of the
    // application's own (non-exclusive) button group, "o" in another group.
    QTest::addColumn<QString>("kinds");
    QTest::newRow("controls") << "ccc";
    QTest::newRow("widgets") << "www";
    QTest::newRow("controls and widgets") << "cwc";
    QTest::newRow("beside the application's button group") << "cwaa";
    QTest::newRow("beside another group's") << "ccoo";
}

void tst_RibbonGroup::radioButtonsOfOneGroup()
{
    // The auto-exclusive radio buttons of one group that belong to no button
    // group of the application's are one exclusive set, as radio buttons
    // sharing a parent are; a button group of the application's keeps its
    // own rule, and another group's buttons are a set of their own.
    QFETCH(QString, kinds);
    Fixture f;
    RibbonGroup *other = f.page->addGroup(QStringLiteral("Other"));
    QButtonGroup applicationGroup;
    applicationGroup.setExclusive(false);
    QList<QAbstractButton *> radios;
    // Each letter makes one radio button, so the index into kinds is also the index into radios.
    for (int i = 0; i < kinds.size(); ++i) {
        const QString text = QStringLiteral("Option %1").arg(i);
        const QChar kind = kinds.at(i);
        RibbonGroup *group = kind == u'o' ? other : f.group;
        if (kind == u'c' || kind == u'o') {
            auto *control = new RibbonRadioButtonControl(text, group);
            group->addControl(control);
            radios.append(control->widget());
        } else {
            auto *radio = new QRadioButton(text);
            if (kind == u'a')
                applicationGroup.addButton(radio);
            group->addWidget(radio);
            radios.append(radio);
        }
    }
    f.w.show(1200);
    QTRY_VERIFY(radios.last()->isVisible());
    // Controls and plain widgets in the same ribbon group form one set, so "w" counts as "c" when
    // sets are compared.
    const auto setOf = [&kinds](int i) { return kinds.at(i) == u'w' ? u'c' : kinds.at(i); };
    const auto click = [](QAbstractButton *radio) {
        // Clicks near the left edge, on the indicator. A radio button reacts only over its
        // indicator and label, and the centre of a stretched one may lie beyond both.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    };
    // Each one clicked in turn, then the last one again.
    QList<int> order;
    for (int i = 0; i < radios.size(); ++i)
        order.append(i);
    // The repeated click tells the two rules apart. In an exclusive set the button stays checked;
    // in the application's non-exclusive group it is switched off again.
    order.append(radios.size() - 1);
    QList<bool> before(radios.size(), false);
    for (int i : std::as_const(order)) {
        // The states are taken afresh before each click, so that a button of another set is
        // compared with what it was just before and not with its state at the start.
        for (int k = 0; k < radios.size(); ++k)
            before[k] = radios.at(k)->isChecked();
        click(radios.at(i));
        if (setOf(i) == u'a')
            QCOMPARE(radios.at(i)->isChecked(), !before.at(i));
        else
            QVERIFY2(radios.at(i)->isChecked(), qPrintable(radios.at(i)->text()));
        // For "cwaa": the second click clears the first button, the third and fourth leave the
        // others alone, and the fifth switches only the fourth off. For "ccoo" the fourth click
        // clears the third, while the second stays checked.
        for (int k = 0; k < radios.size(); ++k) {
            if (k == i)
                continue;
            // Another of the same set is cleared; one of another set keeps
            // its state.
            const bool sameSet = setOf(k) == setOf(i) && setOf(i) != u'a';
            QCOMPARE(radios.at(k)->isChecked(), sameSet ? false : before.at(k));
        }
    }
}

// Provides main() with a QApplication, which the widgets need. The generated moc file is included
// below it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_RibbonGroup)
#include "tst_ribbongroup.moc"
