/*
 * Tests the gallery and the controls around it: items and groups, the flow layout, mouse, key and
 * wheel input, the order of signals, galleries in ribbon groups and popup menus, and also a scroll
 * area, an MDI area and a colour button. Many tests build a GalleryFixture, a shown window with
 * one gallery and one group, drive it by calls or events, and compare the outcome with the layout
 * entries read through RibbonGalleryPrivate::get(). Expected positions rest on the default item of
 * 64 by 48 pixels, four to a row at a width of 300. Several tests delete items, groups or
 * galleries in use and then paint or send events, which would touch a pointer left behind.
 */
#include <QtTest/QtTest>

#include "cuttextfinder.h"
#include "ribbontestutils.h"

#include "officepopupmenu.h"
#include "popupcolorbutton.h"
#include "ribbongallery.h"
#include "ribbongallery_p.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribboncontrols_p.h"
#include "ribbongroup_p.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonscrollarea.h"

#include "commonstyle.h"
#include "microsoft365style.h"
#include "ribbongalleryitemstyleoption.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidgetAction>

using Size = RibbonControlSizeDefinition;

class tst_RibbonGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // QtTest calls init() before and cleanup() after each data row, not just once per test
    // function, while initTestCase() runs once at the start.
    void init();
    void cleanup();

    void itemValues();
    void itemTextFallback();
    void groupInsertRemoveTake_data();
    void groupInsertRemoveTake();
    void appendedLikeLaidOutWhole_data();
    void appendedLikeLaidOutWhole();
    void itemFromMap();
    void itemDeletedDirectlyLeavesGroup();
    void groupDeletedUnderGallery();

    void flowLayout();
    void mirroredWithWholeLabels_data();
    void mirroredWithWholeLabels();
    void separatorsAndHiddenItems();
    void separatorCaptionLegible_data();
    void separatorCaptionLegible();
    void columnCounts();
    void clickOrder_data();
    void clickOrder();
    void pressWithoutMoveTakesItsItem_data();
    void pressWithoutMoveTakesItsItem();
    void galleriesInStep();
    void checkOfPreviousGroupForgotten();
    void secondPopupMenuReplacesButtons();
    void keysAndWheel();
    void ensureVisible();
    void receiverDeletesGallery_data();
    void receiverDeletesGallery();
    void clickReportsClickedItem_data();
    void clickReportsClickedItem();

    void galleryControlColumns();
    void galleryControlStepReportsOnlyChanges();
    void simplifiedGalleryKeepsItsWidth();
    void simplifiedGalleryInOverflowMenu();
    void returnChoosesItem_data();
    void returnChoosesItem();

    void scrollAreaRangesAfterResize();
    void popupMenuGrip();
    void popupMenuGripResizes();
    void mdiAreaTabBarInsideFrame();
    void colorButton();
    void colorButtonDialog_data();
    void colorButtonDialog();
};

void tst_RibbonGallery::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, which needs the pointer type to be known by
    // name; the tests read it back with value<RibbonGalleryItem *>().
    qRegisterMetaType<RibbonGalleryItem *>("RibbonGalleryItem*");
}

void tst_RibbonGallery::init()
{
    // The negative lookahead matches any warning that does not begin with "This plugin does not
    // support ", so a platform plugin's limits are let through and other warnings fail the test.
    // The setting ends with the test function, which is why it is made here and not in
    // initTestCase().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonGallery::cleanup()
{
    // An open popup takes mouse and key input, so one left behind would catch the events of the
    // next test.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

namespace {

// Shows what an item hands the style.
class ProbeItem : public RibbonGalleryItem
{
public:
    RibbonGalleryItemStyleOption option(RibbonGallery *gallery)
    {
        RibbonGalleryItemStyleOption o;
        // With the cell fixed at 64 by 48 a test can work out the result: a label of height h
        // leaves a picture rectangle 48 - h high.
        initItemStyleOption(o, gallery, QRect(0, 0, 64, 48), true, false, false, false);
        return o;
    }
};

RibbonGalleryGroup *makeGroup(int count, QObject *parent)
{
    // The parent owns the group. Tests may still delete it themselves, as a QObject takes itself
    // off its parent's list of children when it is destroyed.
    auto *group = new RibbonGalleryGroup(parent);
    for (int i = 0; i < count; ++i)
        group->addItem(QStringLiteral("Item %1").arg(i), testIcon());
    return group;
}

// A gallery of a given width, shown, with no animation in the way.
struct GalleryFixture
{
    // The window is declared first because the gallery and the group are created with it as
    // parent, and members are initialised in the order of declaration. Its destruction also
    // deletes both, unless a test has done so already.
    QWidget window;
    RibbonGallery *gallery;
    RibbonGalleryGroup *group;

    explicit GalleryFixture(int items = 10, int width = 300, int height = 100)
        : gallery(new RibbonGallery(&window))
        , group(makeGroup(items, &window))
    {
        // Without animation a scroll reaches its value at once, so tests can compare the scroll
        // bar on the next line.
        gallery->setScrollAnimated(false);
        gallery->setGalleryGroup(group);
        gallery->setGeometry(0, 0, width, height);
        window.resize(width + 20, height + 20);
        window.show();
    }

    // This is the place in the whole laid-out content, which scrolling does not change. centreOf()
    // gives the place in the viewport instead, which is what mouse events need.
    QRect rectOf(int index) const { return RibbonGalleryPrivate::get(gallery)->m_entries.at(index).rect; }
    QPoint centreOf(int index) { return gallery->getDrawItemRect(index).center(); }
    // The pointer moves over an item, wherever the cursor was left before.
    void hover(int index)
    {
        QWidget *viewport = gallery->viewport();
        const QPoint pos = centreOf(index);
        // The event is built by hand and sent directly, so it is handled before sendEvent()
        // returns and the highlight can be compared at once. clickOrder() uses QTest::mouseMove()
        // and has to wait with QTRY_COMPARE.
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }
};

} // namespace

void tst_RibbonGallery::itemValues()
{
    RibbonGalleryItem item;
    // The edit role, the display role and the caption are one value: what is set through one is
    // read through the others.
    item.setData(Qt::EditRole, QStringLiteral("Bold"));
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("Bold"));
    QCOMPARE(item.caption(), QStringLiteral("Bold"));
    // Setting the caption it already has must do no harm before the real change.
    item.setCaption(QStringLiteral("Bold"));
    item.setCaption(QStringLiteral("Italic"));
    QCOMPARE(item.data(Qt::EditRole).toString(), QStringLiteral("Italic"));
    // A decoration value that is not an icon reads as a null icon.
    item.setData(Qt::DecorationRole, QStringLiteral("not an icon"));
    QVERIFY(item.icon().isNull());
    item.setIcon(testIcon());
    QVERIFY(!item.icon().isNull());
    item.setToolTip(QStringLiteral("tip"));
    item.setStatusTip(QStringLiteral("status"));
    QCOMPARE(item.toolTip(), QStringLiteral("tip"));
    QCOMPARE(item.statusTip(), QStringLiteral("status"));
    // An item that has not been in a group reports index -1.
    QCOMPARE(item.getIndex(), -1);

    RibbonGalleryGroup group;
    RibbonGalleryItem *added = group.addItem(QStringLiteral("Heading"), testIcon());
    QCOMPARE(added->caption(), QStringLiteral("Heading"));
    // addItem() uses the caption as tool tip too, so an empty caption leaves the tool tip empty.
    QCOMPARE(added->toolTip(), QStringLiteral("Heading"));
    RibbonGalleryItem *bare = group.addItem(QString(), testIcon());
    QVERIFY(bare->caption().isEmpty());
    QVERIFY(bare->toolTip().isEmpty());
    QCOMPARE(group.objectName(), QStringLiteral("RibbonGalleryGroup"));
}

void tst_RibbonGallery::itemTextFallback()
{
    RibbonGallery gallery;
    // Declared after the gallery, the group is destroyed first, while the gallery still shows it.
    RibbonGalleryGroup group;
    for (int i = 0; i < 3; ++i)
        group.addItem(QStringLiteral("x"));
    auto *probe = new ProbeItem;
    group.appendItem(probe);
    gallery.setGalleryGroup(&group);
    // Without a caption the style gets "Item " and the item's index. Three items come before the
    // probe, so it reads "Item 3".
    QCOMPARE(probe->option(&gallery).text, QStringLiteral("Item 3"));
    QCOMPARE(probe->option(&gallery).labelHeight, 0);
    gallery.setLabelsVisible(true);
    const RibbonGalleryItemStyleOption withLabel = probe->option(&gallery);
    // The label height is that of the bounding box of "XX" in the gallery's font, so it does not
    // depend on the item's own text.
    const int label = QFontMetrics(gallery.font()).boundingRect(QStringLiteral("XX")).height();
    QCOMPARE(withLabel.labelHeight, label);
    QCOMPARE(withLabel.rect.height(), 48 - label);
    QCOMPARE(withLabel.margins, QMargins(4, 4, 4, 4));
    // As a separator the same item gets neither room for a label nor margins, although labels are
    // still switched on.
    probe->setSeparator(true);
    QCOMPARE(probe->option(&gallery).labelHeight, 0);
    QCOMPARE(probe->option(&gallery).margins, QMargins());
}

void tst_RibbonGallery::groupInsertRemoveTake_data()
{
    QTest::addColumn<int>("at");
    // The group starts with three items, so the three positions -5, 100 and 3 all have to end at
    // index 3: a position out of range means the end.
    QTest::newRow("below zero") << -5;
    QTest::newRow("beyond the end") << 100;
    QTest::newRow("at the end") << 3;
}

void tst_RibbonGallery::groupInsertRemoveTake()
{
    QFETCH(int, at);
    GalleryFixture f(3);
    RibbonGalleryGroup *group = f.group;
    auto *item = new RibbonGalleryItem;
    group->insertItem(at, item);
    QCOMPARE(item->getIndex(), 3);
    QCOMPARE(group->item(3), item);
    // A null item is ignored and the count stays at 4, the three first items and the one just
    // inserted.
    group->insertItem(0, nullptr);
    QCOMPARE(group->itemCount(), 4);

    // A removal renumbers and drops check and highlight without a signal.
    f.gallery->setCheckedIndex(2);
    f.gallery->setSelectedItem(1);
    QSignalSpy changed(f.gallery, &RibbonGallery::currentItemChanged);
    // The highlighted item 1 goes, while the checked item 2 stays in the group and moves to index
    // 1. The check is dropped all the same.
    group->remove(1);
    QCOMPARE(group->itemCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group->item(i)->getIndex(), i);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    QCOMPARE(f.gallery->selectedItem(), -1);
    QCOMPARE(changed.count(), 0);
    // An index past the end removes nothing.
    group->remove(7);
    QCOMPARE(group->itemCount(), 3);

    // takeItem() hands the item to the caller, who has to delete it. The item keeps the index it
    // had, 0, unlike a new item with -1, while those left behind are numbered anew from 0.
    RibbonGalleryItem *taken = group->takeItem(0);
    QVERIFY(taken != nullptr);
    QCOMPARE(taken->getIndex(), 0);
    QCOMPARE(group->item(0)->getIndex(), 0);
    QCOMPARE(group->item(1)->getIndex(), 1);
    // Past the end there is nothing to take and the result is null, so callers must check before
    // using it.
    QCOMPARE(group->takeItem(5), nullptr);
    delete taken;
    QCOMPARE(group->itemCount(), 2);
}

void tst_RibbonGallery::appendedLikeLaidOutWhole_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "items", "separators between", "hidden items", "column count, auto width",
                              "from another group", "after an insert and a take" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_RibbonGallery::appendedLikeLaidOutWhole()
{
    // Items added one call each to a shown gallery stand where a layout of
    // the whole list puts them; an item is in a group once.
    QFETCH(QString, kind);
    GalleryFixture f(0, 300, 120);
    RibbonGalleryGroup *group = f.group;
    RibbonGalleryGroup other;
    if (kind.startsWith(QLatin1String("column count"))) {
        // Both settings are made before the first item, so each append runs under them.
        f.gallery->setColumnCount(3);
        f.gallery->setAutoWidth(true);
    }
    // Of the 40 steps, six add a separator (3, 10, 17, 24, 31, 38), eight move an item over from
    // the other group (0, 5, up to 35) and thirteen hide one (1, 4, up to 37), depending on the
    // row.
    for (int i = 0; i < 40; ++i) {
        if (kind == QLatin1String("separators between") && i % 7 == 3) {
            group->addSeparator(QStringLiteral("Part %1").arg(i));
        } else if (kind == QLatin1String("from another group") && i % 5 == 0) {
            RibbonGalleryItem *moved = other.addItem(QStringLiteral("Other %1").arg(i), testIcon());
            // Appending an item that belongs to another group moves it, so the other group is
            // empty again after each move.
            group->appendItem(moved);
            QCOMPARE(other.itemCount(), 0);
        } else {
            RibbonGalleryItem *item = group->addItem(QStringLiteral("Item %1").arg(i), testIcon());
            if (kind == QLatin1String("hidden items") && i % 3 == 1)
                item->setVisible(false);
        }
        if (kind == QLatin1String("after an insert and a take") && i == 10) {
            // One insert at the front and one take from the middle change the list where an append
            // cannot. The appends from step 11 on then build on that changed layout, and the group
            // ends with 41 items.
            group->insertItem(0, new RibbonGalleryItem);
            RibbonGalleryItem *taken = group->takeItem(4);
            QVERIFY(taken != nullptr);
            group->appendItem(taken);
            QCOMPARE(group->item(group->itemCount() - 1), taken);
        }
    }
    // Added again, an item already in the group stays where it is.
    const int count = group->itemCount();
    group->appendItem(group->item(2));
    group->insertItem(0, group->item(count - 1));
    QCOMPARE(group->itemCount(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(group->item(i)->getIndex(), i);

    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(f.gallery);
    // The copy has to be taken now: updateLayout() below lays out anew into the same member, and
    // the result of the single appends would be lost.
    const QList<RibbonGalleryPrivate::Entry> appended = d->m_entries;
    const int appendedHeight = d->m_contentHeight;
    const int appendedRange = f.gallery->verticalScrollBar()->maximum();
    f.gallery->updateLayout();
    QCOMPARE(appended.size(), d->m_entries.size());
    for (int i = 0; i < appended.size(); ++i) {
        const RibbonGalleryPrivate::Entry &a = appended.at(i);
        const RibbonGalleryPrivate::Entry &w = d->m_entries.at(i);
        // The row flag is compared as well as the rectangle, since a wrong row start could show up
        // only with a later append.
        QVERIFY2(a.item == w.item && a.rect == w.rect && a.beginsRow == w.beginsRow,
                 qPrintable(QStringLiteral("entry %1").arg(i)));
    }
    QCOMPARE(appendedHeight, d->m_contentHeight);
    // Two empty layouts would be equal too; this makes sure there was something to compare.
    QVERIFY(appendedHeight > 0);
    QCOMPARE(appendedRange, f.gallery->verticalScrollBar()->maximum());
}

void tst_RibbonGallery::itemFromMap()
{
    RibbonGalleryGroup group;
    // The strip holds four pictures of 16 by 16, numbered 0 to 3. Index 4 lies outside, so no item
    // is made and the group stays empty.
    QPixmap strip(64, 16);
    strip.fill(Qt::magenta);
    QCOMPARE(group.addItemFromMap(QStringLiteral("x"), 4, strip, QSize(16, 16)), nullptr);
    QCOMPARE(group.itemCount(), 0);
    // Index 3 covers x from 48 to 63, the last picture of the strip. The whole strip has the
    // transparent colour, so even its middle pixel must come out with alpha 0.
    RibbonGalleryItem *item = group.addItemFromMap(QStringLiteral("x"), 3, strip, QSize(16, 16), Qt::magenta);
    QVERIFY(item != nullptr);
    // The transparent colour is cut out entirely.
    const QImage image = item->icon().pixmap(16, 16).toImage();
    QCOMPARE(qAlpha(image.pixel(8, 8)), 0);
    // A null pixmap gives a null icon, with or without a colour to cut out.
    RibbonGalleryItem *empty = group.addItem(QStringLiteral("y"), QPixmap(), Qt::red);
    QVERIFY(empty->icon().isNull());
}

void tst_RibbonGallery::itemDeletedDirectlyLeavesGroup()
{
    GalleryFixture f(4);
    RibbonGalleryItem *doomed = f.group->item(1);
    f.gallery->setCheckedIndex(1);
    // Deleting the item behind the group's back has to take it out of the group, renumber the
    // rest, clear the gallery's check and drop its layout entry.
    delete doomed;
    QCOMPARE(f.group->itemCount(), 3);
    QCOMPARE(f.group->item(1)->getIndex(), 1);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    QCOMPARE(RibbonGalleryPrivate::get(f.gallery)->m_entries.size(), 3);
    // Painting goes through the entries, so a pointer to the deleted item left among them would be
    // used here.
    f.gallery->grab();
    // A taken item outlives its group.
    RibbonGalleryItem *taken = f.group->takeItem(0);
    // The group goes first and the taken item after it. Were the item still the group's, it would
    // be deleted twice.
    delete f.group;
    delete taken;
}

void tst_RibbonGallery::groupDeletedUnderGallery()
{
    GalleryFixture f(6);
    f.gallery->setCheckedIndex(2);
    f.gallery->setSelectedItem(3);
    // The gallery has a check, a highlight and six laid-out items at this moment, and has to let
    // go of all of them.
    delete f.group;
    QCOMPARE(f.gallery->galleryGroup(), nullptr);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    // The point lay on item 0 before; with no group there is nothing to hit, and asking for an
    // item's rectangle gives an empty one.
    QCOMPARE(f.gallery->hitTestItem(QPoint(10, 10)), -1);
    QCOMPARE(f.gallery->getDrawItemRect(0), QRect(0, 0, 0, 0));
    f.gallery->grab();
    // A click must also pass without a group, since nothing stops the user from clicking the empty
    // gallery.
    QTest::mouseClick(f.gallery->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

void tst_RibbonGallery::flowLayout()
{
    GalleryFixture f(10, 300);
    const int bar = f.gallery->verticalScrollBar()->sizeHint().width();
    // The scroll bar's room is kept free as the right margin, so items are laid out in 300 less
    // the bar.
    QCOMPARE(f.gallery->margins(), QMargins(0, 0, bar, 0));
    // Four items need 256 pixels, so the result is 4 for a scroll bar up to 44 wide; a style with
    // a wider one fails on the next line and not in the positions below.
    const int perRow = (300 - bar) / 64;
    QCOMPARE(perRow, 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.rectOf(i), QRect(64 * i, 0, 64, 48));
    // Item 4 opens the second row. Item 9 is in row 2, column 1: 1 * 64 = 64 and 2 * 48 = 96. Ten
    // items fill three rows, 3 * 48 = 144 pixels.
    QCOMPARE(f.rectOf(4).topLeft(), QPoint(0, 48));
    QCOMPARE(f.rectOf(9).topLeft(), QPoint(64, 96));
    QCOMPARE(RibbonGalleryPrivate::get(f.gallery)->m_contentHeight, 144);
    QCOMPARE(f.gallery->verticalScrollBar()->maximum(), 144 - f.gallery->viewport()->height());

    // A new item size takes margins of five per cent.
    f.gallery->setItemSize(QSize(100, 40));
    // Five per cent of the width 100 gives 5, and it applies to all four sides although the height
    // is just 40.
    QCOMPARE(f.gallery->itemMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(f.rectOf(1), QRect(100, 0, 100, 40));
}

void tst_RibbonGallery::mirroredWithWholeLabels_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("popupButtons");
    QTest::newRow("left to right") << int(Qt::LeftToRight) << false;
    QTest::newRow("right to left") << int(Qt::RightToLeft) << false;
    // With a popup menu the gallery shows buttons in place of the scroll bar, so the end edge is
    // checked for both.
    QTest::newRow("right to left, popup buttons") << int(Qt::RightToLeft) << true;
}

// The items run from the start edge, the right one right to left, where
// clicks and the arrow keys find them, the buttons and the scroll bar at
// the end edge; each label under a picture is whole, the item as wide as
// its label asks.
void tst_RibbonGallery::mirroredWithWholeLabels()
{
    QFETCH(int, direction);
    QFETCH(bool, popupButtons);
    GalleryFixture f(0, 420, 150);
    const QStringList labels = { QStringLiteral("Normal"), QStringLiteral("Emphasis"), QStringLiteral("Intense Quote"),
                                 QStringLiteral("Title"), QStringLiteral("Heading") };
    for (const QString &label : labels)
        f.group->addItem(label, testIcon());
    // The larger font makes the labels ask for more width, so the items have to follow the
    // gallery's font and not a fixed size.
    QFont larger = f.gallery->font();
    larger.setPointSize(larger.pointSize() + 5);
    f.gallery->setFont(larger);
    f.gallery->setLabelsVisible(true);
    if (popupButtons)
        f.gallery->setPopupMenu(new OfficePopupMenu(f.gallery));
    // The direction is set on the window and reaches the gallery by inheritance, as it would in an
    // application.
    f.window.setLayoutDirection(Qt::LayoutDirection(direction));
    QTRY_COMPARE(f.gallery->layoutDirection(), Qt::LayoutDirection(direction));
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QFontMetrics fm(larger);
    for (const QString &label : labels)
        QVERIFY2(f.gallery->itemSizeHint().width() >= fm.horizontalAdvance(label), qPrintable(label));
    const QStringList cut = CutTextFinder::cutTexts(&f.window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    const bool mirrored = direction == Qt::RightToLeft;
    const QRect first = f.gallery->getDrawItemRect(0);
    const QRect second = f.gallery->getDrawItemRect(1);
    QVERIFY(!first.isEmpty() && first.top() == second.top());
    QCOMPARE(first.left() > second.left(), mirrored);
    QWidget *viewport = f.gallery->viewport();
    // getItemsRect() is given in left-to-right terms, so visualRect() mirrors it inside the
    // viewport before it is compared with the drawn rectangle of the first item.
    const QRect items = QStyle::visualRect(f.gallery->layoutDirection(), viewport->rect(), f.gallery->getItemsRect());
    QCOMPARE(mirrored ? first.right() : first.left(), mirrored ? items.right() : items.left());
    // The buttons, or the scroll bar, at the end edge.
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(f.gallery);
    // The cast gives both branches of the conditional the same pointer type.
    QWidget *endWidget = popupButtons ? static_cast<QWidget *>(d->m_scrollUp) : f.gallery->verticalScrollBar();
    const QRect end(endWidget->mapTo(f.gallery, QPoint(0, 0)), endWidget->size());
    QVERIFY(!end.isEmpty());
    // The centre lies in the left half exactly when the layout is mirrored.
    QCOMPARE(end.center().x() < f.gallery->width() / 2, mirrored);
    // The item's rectangle is relative to the viewport and the end widget's to the gallery, so the
    // first is moved by the viewport's position before the two are compared.
    QVERIFY(!end.intersects(first.translated(viewport->pos())));

    QSignalSpy clicked(f.gallery, &RibbonGallery::itemClicked);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, first.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<RibbonGalleryItem *>(), f.gallery->item(0));
    // The arrow towards the end edge goes to the next item.
    f.gallery->setSelectedItem(0);
    // Left is "next" when mirrored, as item 1 then stands to the left of item 0.
    QTest::keyClick(f.gallery, mirrored ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(f.gallery->selectedItem(), 1);
    QTest::keyClick(f.gallery, mirrored ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(f.gallery->selectedItem(), 0);
}

void tst_RibbonGallery::separatorsAndHiddenItems()
{
    GalleryFixture f(0, 300);
    RibbonGalleryGroup *group = f.group;
    group->addSeparator(QStringLiteral("Recent"));
    group->addItem(QStringLiteral("a"));
    group->addItem(QStringLiteral("b"));
    group->addSeparator(QStringLiteral("All"));
    group->addItem(QStringLiteral("c"));
    // The height of a separator row: the caption's bounding box and the focus frame margin above
    // and below it.
    const int h = QFontMetrics(f.gallery->font()).boundingRect(QStringLiteral("Recent")).height()
                  + 2 * f.gallery->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    // A leading separator adds no empty row above it.
    QCOMPARE(f.rectOf(0).top(), 0);
    // The rectangle is one pixel taller than the step to the next row, so it overlaps the top line
    // of the items below, which start at h.
    QCOMPARE(f.rectOf(0).height(), h + 1);
    QCOMPARE(f.rectOf(1).topLeft(), QPoint(0, h));
    QCOMPARE(f.rectOf(2).topLeft(), QPoint(64, h));
    // The second separator closes the row of a and b: it starts at h + 48, and c begins a new row
    // under it at the left.
    QCOMPARE(f.rectOf(3).top(), h + 48);
    QCOMPARE(f.rectOf(4).left(), 0);
    // A separator is never hit.
    QCOMPARE(f.gallery->hitTestItem(QPoint(5, 2)), -1);
    // A hidden item takes no room.
    group->item(1)->setVisible(false);
    // With a hidden, b moves from x = 64 to its place at the start of the row.
    QCOMPARE(f.rectOf(2).topLeft(), QPoint(0, h));
    QCOMPARE(f.gallery->hitTestItem(QPoint(2, 2)), -1);
}

namespace {

// Relative luminance as WCAG defines it, 0 for black and 1 for white: each sRGB channel is made
// linear first and then weighted.
qreal luminance(const QColor &color)
{
    const auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    // Sorting the two by qMax and qMin makes the order of the arguments irrelevant. The result
    // runs from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05).
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void tst_RibbonGallery::separatorCaptionLegible_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("dropDown");
    QTest::newRow("Microsoft 365 Light, ribbon") << int(Microsoft365Style::Light) << false;
    QTest::newRow("Microsoft 365 Dark, ribbon") << int(Microsoft365Style::Dark) << false;
    QTest::newRow("Microsoft 365 Light, drop-down") << int(Microsoft365Style::Light) << true;
    QTest::newRow("Microsoft 365 Dark, drop-down") << int(Microsoft365Style::Dark) << true;
}

void tst_RibbonGallery::separatorCaptionLegible()
{
    // A caption between a gallery's groups of items reads at 4.5:1 against
    // what it is drawn on, in the ribbon and in the larger gallery of its
    // drop-down.
    QFETCH(int, theme);
    QFETCH(bool, dropDown);
    const QString before = QApplication::style()->name();
    // setStyle() takes over the style it is given and deletes the one before, so just the name can
    // be kept and the style is created again from it. The guard also runs when a check returns
    // early, and after w, declared later, has been destroyed.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
    auto *microsoft = new Microsoft365Style;
    QApplication::setStyle(microsoft);
    microsoft->setTheme(Microsoft365Style::Theme(theme));
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Styles"));
    auto *control = new RibbonGalleryControl;
    auto *items = new RibbonGalleryGroup(control);
    items->setSize(QSize(60, 40));
    // Added first, the separator is entry 0 of the layout, which is the entry measure() looks at.
    items->addSeparator(QStringLiteral("Recently Used Styles"));
    for (int i = 0; i < 8; ++i)
        items->addItem(QStringLiteral("Style %1").arg(i), testIcon(QColor::fromHsv(i * 40, 160, 220)));
    control->widget()->setGalleryGroup(items);
    control->widget()->setMinimumWidth(260);
    // The drop-down shows the same items in a larger gallery, as
    // applications build it.
    auto *menu = new OfficePopupMenu(control->widget());
    auto *large = new RibbonGallery;
    large->setGalleryGroup(items);
    // Equal minimum and maximum pin the large gallery to four columns.
    large->setMinimumColumnCount(4);
    large->setMaximumColumnCount(4);
    large->setRowCount(3);
    menu->addWidget(large);
    menu->addAction(QStringLiteral("Create a Style"));
    control->widget()->setPopupMenu(menu)->setText(QStringLiteral("Styles"));
    group->addControl(control);
    w.show(1000);
    QTRY_VERIFY(control->widget()->isVisible());

    // Returns an empty string when the caption passes, otherwise a text for the failure message in
    // the form "3.20:1 on #ffffff".
    const auto measure = [](RibbonGallery *gallery) -> QString {
        const QRect caption = RibbonGalleryPrivate::get(gallery)->m_entries.at(0).rect;
        const QImage image = gallery->viewport()->grab().toImage();
        // The grab is in device pixels while layout entries are in logical ones, so positions are
        // multiplied by the ratio: at 2.0 the logical point (10, 5) is read at (20, 10).
        const qreal ratio = image.devicePixelRatio();
        const auto pixel = [&](int x, int y) { return image.pixelColor(qFloor(x * ratio), qFloor(y * ratio)); };
        // The ground at the caption row's far end, the text at its strongest
        // pixel against it.
        const QColor ground = pixel(caption.right() - 2, caption.center().y());
        // The scan covers twice the caption's width in the gallery's font, so it still takes in
        // the text if the style draws it in a wider face.
        const int textWidth = QFontMetrics(gallery->font()).horizontalAdvance(QStringLiteral("Recently Used Styles")) * 2;
        qreal best = 1.0;
        // Smoothed edges of letters blend into the ground and have less contrast, so the highest
        // ratio found stands for the text colour. The outermost lines of the row are left out of
        // the scan.
        for (int x = caption.left(); x < qMin(caption.right() - 4, caption.left() + textWidth); ++x) {
            for (int y = caption.top() + 1; y < caption.bottom() - 1; ++y)
                best = qMax(best, contrast(pixel(x, y), ground));
        }
        return best >= 4.5 ? QString() : QStringLiteral("%1:1 on %2").arg(best, 0, 'f', 2).arg(ground.name());
    };
    if (!dropDown) {
        const QString fault = measure(control->widget());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        return;
    }
    // The drop-down runs modally once open: it is measured as it shows.
    QString fault = QStringLiteral("the drop-down never showed");
    bool measured = false;
    // The timer is set before the click because the click does not return until the menu is
    // closed. The lambda therefore runs inside the menu's own event loop.
    QTimer::singleShot(0, menu, [&] {
        if (QTest::qWaitFor([&] { return menu->isVisible() && large->isVisible() && large->width() > 0; })) {
            fault = measure(large);
            measured = true;
        }
        // Closing happens whether or not the measuring worked: without it the click below would
        // not return.
        menu->close();
    });
    QToolButton *popupButton = RibbonGalleryPrivate::get(control->widget())->m_popupButton;
    QTest::mouseClick(popupButton, Qt::LeftButton);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(measured);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_RibbonGallery::columnCounts()
{
    RibbonGallery gallery;
    // A maximum alone already gives the gallery a column count, although none was set.
    gallery.setMaximumColumnCount(3);
    QCOMPARE(gallery.columnCount(), 3);
    // 5 is cut to the maximum 3. A minimum of 4 set afterwards lies above that maximum, and the
    // minimum wins.
    gallery.setColumnCount(5);
    QCOMPARE(gallery.columnCount(), 3);
    gallery.setMinimumColumnCount(4);
    QCOMPARE(gallery.columnCount(), 4);
    // A row count of 0 is kept as -1, the value for "no count".
    gallery.setRowCount(0);
    QCOMPARE(gallery.rowCount(), -1);

    GalleryFixture f(10, 300);
    // An item width of 0 gives bestFit() nothing to divide by, so the column count stays at -1.
    f.gallery->setItemSize(QSize(0, 48));
    f.gallery->bestFit();
    QCOMPARE(f.gallery->columnCount(), -1);
    f.gallery->setItemSize(QSize(64, 48));
    f.gallery->bestFit();
    // With items 64 wide the count is what fits beside the right margin, 4 for a margin of up to
    // 44.
    QCOMPARE(f.gallery->columnCount(), (300 - f.gallery->margins().right()) / 64);
}

void tst_RibbonGallery::clickOrder_data()
{
    QTest::addColumn<bool>("handle");
    QTest::newRow("completed") << false;
    QTest::newRow("handled") << true;
}

void tst_RibbonGallery::clickOrder()
{
    QFETCH(bool, handle);
    GalleryFixture f(10, 300);
    QStringList order;
    connect(f.gallery, &RibbonGallery::currentItemChanged, f.gallery,
            [&](RibbonGalleryItem *current, RibbonGalleryItem *previous) {
                // A failing comparison returns from the lambda before the entry is added, so the
                // list compared at the end would be short as well.
                QCOMPARE(current, f.group->item(5));
                QCOMPARE(previous, nullptr);
                order << QStringLiteral("changed");
            });
    connect(f.gallery, &RibbonGallery::itemClicking, f.gallery, [&](RibbonGalleryItem *item, bool &handled) {
        QCOMPARE(item, f.group->item(5));
        order << QStringLiteral("clicking");
        // The flag is passed by reference and read by the gallery after the signal, which works
        // because a connection within one thread calls the receiver directly.
        handled = handle;
    });
    connect(f.gallery, &RibbonGallery::itemClicked, f.gallery, [&](RibbonGalleryItem *) {
        order << QStringLiteral("clicked");
    });
    QSignalSpy pressed(f.gallery, &RibbonGallery::itemPressed);
    const QPoint centre = f.centreOf(5);
    // The pointer goes to item 0 first, so reaching item 5 is a real move wherever the cursor was
    // before.
    QTest::mouseMove(f.gallery->viewport(), f.centreOf(0));
    QTRY_COMPARE(f.gallery->selectedItem(), 0);
    QTest::mouseMove(f.gallery->viewport(), centre);
    QTRY_COMPARE(f.gallery->selectedItem(), 5);
    QTest::mouseClick(f.gallery->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(pressed.count(), 1);
    // The check changes before itemClicking is sent. Handling the click therefore holds back
    // itemClicked but not the check, and item 5 ends up checked in both rows.
    QStringList expected = { QStringLiteral("changed"), QStringLiteral("clicking") };
    if (!handle)
        expected << QStringLiteral("clicked");
    QCOMPARE(order, expected);
    QCOMPARE(f.gallery->checkedIndex(), 5);
}

void tst_RibbonGallery::pressWithoutMoveTakesItsItem_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing hovered") << QStringLiteral("nothing hovered");
    QTest::newRow("another item hovered") << QStringLiteral("another item hovered");
    QTest::newRow("scrolled under the resting pointer") << QStringLiteral("scrolled under the resting pointer");
}

// The pointer need not move before a click: the gallery may appear under a
// resting pointer (a page switched by keys, a drop-down opened there), or
// move under it (the wheel). The press takes the item it lands on, shows it
// pressed, and the click chooses it.
void tst_RibbonGallery::pressWithoutMoveTakesItsItem()
{
    QFETCH(QString, before);
    GalleryFixture f(20, 300, 100);
    // Item 5 is the second item of the second row, with its centre near (96, 72), inside the view
    // of height 100 without scrolling.
    QPoint at = f.centreOf(5);
    if (before == QLatin1String("another item hovered")) {
        f.hover(2);
        QCOMPARE(f.gallery->selectedItem(), 2);
    } else if (before == QLatin1String("scrolled under the resting pointer")) {
        at = f.centreOf(0);
        f.hover(0);
        QCOMPARE(f.gallery->selectedItem(), 0);
        // An angle delta of -120 is one wheel notch towards the user, which scrolls down. No mouse
        // move follows, so the gallery is not told that another item now lies under the pointer.
        QWheelEvent wheel(at, f.gallery->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.gallery->viewport(), &wheel);
        QVERIFY(f.gallery->verticalScrollBar()->value() > 0);
    }
    // Asked again after the preparation: scrolled by one row of 48, the point that was on item 0
    // lies on item 4.
    const int under = f.gallery->hitTestItem(at);
    // The point was on item 0 before the scroll, so a result above 0 shows that the content moved,
    // and it rules out -1 for no hit.
    QVERIFY(under > 0);
    QSignalSpy pressed(f.gallery, &RibbonGallery::itemPressed);
    QList<RibbonGalleryItem *> clicked;
    connect(f.gallery, &RibbonGallery::itemClicked, f.gallery,
            [&clicked](RibbonGalleryItem *item) { clicked.append(item); });
    QTest::mousePress(f.gallery->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<RibbonGalleryItem *>(), f.group->item(under));
    // The item drawn pressed is the one under the pointer.
    QCOMPARE(f.gallery->selectedItem(), under);
    QTest::mouseRelease(f.gallery->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicked, QList<RibbonGalleryItem *>{ f.group->item(under) });
    QCOMPARE(f.gallery->checkedIndex(), under);
}

void tst_RibbonGallery::galleriesInStep()
{
    GalleryFixture f(10, 300);
    auto *second = new RibbonGallery(&f.window);
    // Both galleries show one group, and that is what ties their check and highlight together.
    second->setGalleryGroup(f.group);
    second->setGeometry(0, 120, 300, 100);
    second->show();
    QSignalSpy checked(second, &RibbonGallery::currentItemChanged);
    QSignalSpy highlighted(second, &RibbonGallery::selectionChanged);
    f.gallery->setCheckedIndex(3);
    QCOMPARE(second->checkedIndex(), 3);
    // One change gives one signal, so following the first gallery does not bounce back and forth
    // between the two.
    QCOMPARE(checked.count(), 1);
    second->setCheckedIndex(7);
    QCOMPARE(f.gallery->checkedIndex(), 7);
    f.gallery->setSelectedItem(2);
    QCOMPARE(second->selectedItem(), 2);
    // The count of 1 also shows that the two changes of the check before it sent no change of
    // highlight.
    QCOMPARE(highlighted.count(), 1);
    // The second gallery must come out of following the change with its updates still switched on,
    // or it would stop painting.
    QVERIFY(second->updatesEnabled());
    // Clearing goes both ways as well.
    f.gallery->setCheckedItem(nullptr);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    QCOMPARE(second->checkedItem(), nullptr);
    // With the second gallery gone, the next change must not be passed on to it.
    delete second;
    f.gallery->setCheckedIndex(1);
    QCOMPARE(f.gallery->checkedIndex(), 1);
}

void tst_RibbonGallery::checkOfPreviousGroupForgotten()
{
    GalleryFixture f(10, 300);
    f.gallery->setCheckedIndex(4);
    f.gallery->setSelectedItem(4);
    // The new group has two items, so the old index 4 would point past its end if it were kept.
    RibbonGalleryGroup *other = makeGroup(2, &f.window);
    f.gallery->setGalleryGroup(other);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    QCOMPARE(f.gallery->checkedIndex(), -1);
    QCOMPARE(f.gallery->selectedItem(), -1);
    // The previous group's items can now go without the gallery noticing.
    delete f.group;
    // Painting after the old group is deleted would use any pointer to its items that the gallery
    // had kept.
    f.gallery->grab();
    f.gallery->setCheckedIndex(1);
    QCOMPARE(f.gallery->checkedItem(), other->item(1));
    // A gallery that left a group is no longer told of its changes.
    RibbonGalleryGroup *third = makeGroup(3, &f.window);
    f.gallery->setGalleryGroup(third);
    f.gallery->setCheckedIndex(0);
    // A removal clears the check of the galleries on that group, as groupInsertRemoveTake() shows.
    // That the check survives proves this gallery has left it.
    other->remove(0);
    QCOMPARE(f.gallery->checkedIndex(), 0);
}

void tst_RibbonGallery::secondPopupMenuReplacesButtons()
{
    GalleryFixture f(10, 300);
    OfficePopupMenu first;
    OfficePopupMenu second;
    // The action returned belongs to the gallery, so callers must not delete it, and it becomes
    // the menu's default action.
    QAction *action = f.gallery->setPopupMenu(&first);
    QCOMPARE(action->parent(), f.gallery);
    QCOMPARE(first.defaultAction(), action);
    // The three are scroll up, scroll down and the one that opens the popup.
    QCOMPARE(f.gallery->findChildren<RibbonGalleryButton *>().size(), 3);
    QCOMPARE(f.gallery->scrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    f.gallery->setPopupMenu(&second);
    // Still three right after the second menu is set, so the first set is deleted at once and not
    // left to the event loop.
    QCOMPARE(f.gallery->findChildren<RibbonGalleryButton *>().size(), 3);
    QCOMPARE(f.gallery->popupMenu(), &second);
    // The right margin is the button column.
    const RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(f.gallery);
    QCOMPARE(f.gallery->margins().right(), d->m_scrollUp->width());
    QCOMPARE(d->m_scrollUp->width(), f.gallery->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f.gallery) + 1);
    // QRect::bottom() is the last row inside the rectangle, so a button flush with the gallery's
    // lower edge ends at height() - 1.
    QCOMPARE(d->m_popupButton->geometry().bottom(), f.gallery->height() - 1);
    // At the top there is nothing above to scroll to, while ten items need 144 pixels and so leave
    // something below.
    QVERIFY(!d->m_scrollUp->isEnabled());
    QVERIFY(d->m_scrollDown->isEnabled());
    // Choosing another scroll bar policy takes the buttons away and lets go of the menu.
    f.gallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.gallery->findChildren<RibbonGalleryButton *>().size(), 0);
    QCOMPARE(f.gallery->popupMenu(), nullptr);
}

void tst_RibbonGallery::keysAndWheel()
{
    // At a height of 50 about one row of 48 is in view, so the content can scroll by more than one
    // row.
    GalleryFixture f(10, 300, 50);
    // With nothing highlighted, an arrow key starts at the first item, even Left.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(f.gallery, &left);
    QCOMPARE(f.gallery->selectedItem(), 0);
    f.gallery->setSelectedItem(9);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    right.ignore();
    f.gallery->setFocus();
    QCOMPARE(f.gallery->selectedItem(), 9);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QCoreApplication::sendEvent(f.gallery, &enter);
    QCOMPARE(f.gallery->checkedIndex(), 9);

    // Down scrolls one row, not a page; the wheel likewise.
    f.gallery->verticalScrollBar()->setValue(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(f.gallery, &down);
    // 48 is the height of one row of items.
    QCOMPARE(f.gallery->verticalScrollBar()->value(), 48);
    // A positive delta of 120 turns the wheel away from the user, back up by the same row.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.gallery->viewport(), &wheel);
    QCOMPARE(f.gallery->verticalScrollBar()->value(), 0);

    // With animation a single step glides over 500 ms to the clamped target.
    f.gallery->setScrollAnimated(true);
    // sendEvent() does not delete the event, so the same object can be sent again.
    QCoreApplication::sendEvent(f.gallery, &down);
    auto *animation = RibbonGalleryPrivate::get(f.gallery)->m_animation;
    QCOMPARE(animation->duration(), 500);
    // The target is known as soon as the animation starts, while the scroll bar gets there later;
    // hence the waiting comparison after it.
    QCOMPARE(animation->endValue().toInt(), 48);
    QTRY_COMPARE(f.gallery->verticalScrollBar()->value(), 48);
}

void tst_RibbonGallery::ensureVisible()
{
    GalleryFixture f(20, 300, 100);
    // Row 3 lies just below the view: its bottom becomes the view's bottom.
    f.gallery->ensureVisible(12);
    // Item 12 covers y from 144 to 191. With a view whose last line is 99, the scroll value is 191
    // - 99 = 92, the least that shows the whole row.
    QCOMPARE(f.gallery->verticalScrollBar()->value(), f.rectOf(12).bottom() - f.gallery->getItemsRect().bottom());
    f.gallery->verticalScrollBar()->setValue(f.gallery->verticalScrollBar()->maximum());
    // An item above the view is brought to its top edge, so the first row gives 0.
    f.gallery->ensureVisible(0);
    QCOMPARE(f.gallery->verticalScrollBar()->value(), 0);
    // Both indexes lie outside 0 to 19 and must be ignored without reading an entry.
    f.gallery->ensureVisible(-1);
    f.gallery->ensureVisible(20);
}

void tst_RibbonGallery::receiverDeletesGallery_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("action");
    // The receiver sits on the gallery itself or on a second gallery of the
    // same group, which follows the first one's check and highlight.
    QTest::addColumn<bool>("onSecond");
    QTest::newRow("check, by call") << QStringLiteral("currentItemChanged") << QStringLiteral("check") << false;
    QTest::newRow("check, by click") << QStringLiteral("currentItemChanged") << QStringLiteral("click") << false;
    QTest::newRow("press") << QStringLiteral("itemPressed") << QStringLiteral("click") << false;
    QTest::newRow("highlight, by call") << QStringLiteral("selectionChanged") << QStringLiteral("select") << false;
    QTest::newRow("highlight, by hover") << QStringLiteral("selectionChanged") << QStringLiteral("hover") << false;
    QTest::newRow("highlight, by leaving") << QStringLiteral("selectionChanged") << QStringLiteral("leave") << false;
    QTest::newRow("highlight, by key") << QStringLiteral("selectionChanged") << QStringLiteral("key") << false;
    QTest::newRow("check, by key") << QStringLiteral("currentItemChanged") << QStringLiteral("enter") << false;
    QTest::newRow("clicking") << QStringLiteral("itemClicking") << QStringLiteral("click") << false;
    QTest::newRow("clicked") << QStringLiteral("itemClicked") << QStringLiteral("click") << false;
    QTest::newRow("second's check") << QStringLiteral("currentItemChanged") << QStringLiteral("check") << true;
    QTest::newRow("second's highlight") << QStringLiteral("selectionChanged") << QStringLiteral("select") << true;
}

// An application's receiver deletes the gallery while it reports a change.
void tst_RibbonGallery::receiverDeletesGallery()
{
    QFETCH(QString, signal);
    QFETCH(QString, action);
    QFETCH(bool, onSecond);
    GalleryFixture f(10, 300);
    // The QPointer turns null when the gallery is deleted, which is how the code below learns that
    // f.gallery may no longer be used.
    QPointer<RibbonGallery> gallery = f.gallery;
    RibbonGallery *sender = f.gallery;
    if (onSecond) {
        sender = new RibbonGallery(&f.window);
        sender->setGalleryGroup(f.group);
        sender->setGeometry(0, 120, 300, 100);
        sender->show();
    }
    int deletions = 0;
    // The gallery is deleted outright inside its own signal, not with deleteLater(), so its code
    // after the emission must not touch its members. The null check covers a further signal, and
    // the counter shows that the receiver ran.
    const auto deleteGallery = [&gallery, &deletions] {
        if (gallery != nullptr) {
            ++deletions;
            delete gallery.data();
        }
    };
    // This happens before the receiver is connected, so the hover's own selectionChanged does not
    // delete the gallery yet. Leaving needs a highlight to clear, and Enter needs one to choose.
    if (action == QLatin1String("click") || action == QLatin1String("leave") || action == QLatin1String("key")
        || action == QLatin1String("enter")) {
        // Highlight an item first, as the pointer or the keyboard would.
        f.hover(5);
        QCOMPARE(f.gallery->selectedItem(), 5);
    }
    const QByteArray signature = QMetaObject::normalizedSignature(
        signal == QLatin1String("currentItemChanged") ? "currentItemChanged(RibbonGalleryItem*,RibbonGalleryItem*)"
        : signal == QLatin1String("itemPressed")      ? "itemPressed(RibbonGalleryItem*)"
        : signal == QLatin1String("itemClicking")     ? "itemClicking(RibbonGalleryItem*,bool&)"
        : signal == QLatin1String("itemClicked")      ? "itemClicked(RibbonGalleryItem*)"
                                                      : "selectionChanged(int)");
    const QMetaMethod method = sender->metaObject()->method(sender->metaObject()->indexOfSignal(signature));
    // A signature that matches no signal gives index -1 and an invalid method, so a misspelt row
    // fails here and not by waiting for a signal that does not come.
    QVERIFY(method.isValid());
    // The receiver is a child of the window and not of the gallery, so it outlives the deletion it
    // causes.
    auto *receiver = new QObject(&f.window);
    // One parameter means selectionChanged, itemPressed or itemClicked; two mean
    // currentItemChanged or itemClicking. The lambda takes no arguments, so it fits all five.
    switch (method.parameterCount()) {
    case 1:
        if (signal == QLatin1String("selectionChanged"))
            connect(sender, &RibbonGallery::selectionChanged, receiver, deleteGallery);
        else if (signal == QLatin1String("itemPressed"))
            connect(sender, &RibbonGallery::itemPressed, receiver, deleteGallery);
        else
            connect(sender, &RibbonGallery::itemClicked, receiver, deleteGallery);
        break;
    default:
        if (signal == QLatin1String("currentItemChanged"))
            connect(sender, &RibbonGallery::currentItemChanged, receiver, deleteGallery);
        else
            connect(sender, &RibbonGallery::itemClicking, receiver, deleteGallery);
        break;
    }

    QWidget *viewport = f.gallery->viewport();
    if (action == QLatin1String("check")) {
        f.gallery->setCheckedIndex(3);
    } else if (action == QLatin1String("select")) {
        f.gallery->setSelectedItem(2);
    } else if (action == QLatin1String("hover")) {
        f.hover(2);
    } else if (action == QLatin1String("leave")) {
        // The Leave event goes to the gallery itself, while hover() sends its move to the
        // viewport.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f.gallery, &leave);
    } else if (action == QLatin1String("key")) {
        QTest::keyClick(f.gallery, Qt::Key_Right);
    } else if (action == QLatin1String("enter")) {
        QTest::keyClick(f.gallery, Qt::Key_Enter);
    } else {
        const QPoint centre = f.centreOf(5);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
        // The viewport is deleted together with the gallery, so a release may be sent only if the
        // press has left both alive.
        if (gallery != nullptr)
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    }
    QCOMPARE(deletions, 1);
    QVERIFY(gallery.isNull());
    // Objects handed to deleteLater() on the way are destroyed now, so trouble from them shows in
    // this row and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_RibbonGallery::clickReportsClickedItem_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("removed");
    QTest::newRow("check takes the clicked item") << QStringLiteral("currentItemChanged") << 5;
    QTest::newRow("clicking takes the clicked item") << QStringLiteral("itemClicking") << 5;
    // Removing item 1 moves the clicked item from index 5 to 4. A gallery that remembered the
    // index would then report the item that used to be number 6.
    QTest::newRow("check takes an earlier item") << QStringLiteral("currentItemChanged") << 1;
    QTest::newRow("clicking takes an earlier item") << QStringLiteral("itemClicking") << 1;
}

// A receiver of the click's first signals removes an item from the group: the
// click still reports the item that was clicked, or none when that one went.
void tst_RibbonGallery::clickReportsClickedItem()
{
    QFETCH(QString, signal);
    QFETCH(int, removed);
    GalleryFixture f(10, 300);
    RibbonGalleryItem *clicked = f.group->item(5);
    const auto remove = [&f, removed] {
        // The group has ten items at first, so the removal runs once, even if the signal is sent
        // again because of it.
        if (f.group->itemCount() == 10)
            f.group->remove(removed);
    };
    if (signal == QLatin1String("currentItemChanged"))
        connect(f.gallery, &RibbonGallery::currentItemChanged, &f.window, remove);
    else
        connect(f.gallery, &RibbonGallery::itemClicking, &f.window, remove);
    QList<RibbonGalleryItem *> reported;
    connect(f.gallery, &RibbonGallery::itemClicked, &f.window,
            [&reported](RibbonGalleryItem *item) { reported.append(item); });
    const QPoint centre = f.centreOf(5);
    f.hover(5);
    QCOMPARE(f.gallery->selectedItem(), 5);
    QTest::mouseClick(f.gallery->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(f.group->itemCount(), 9);
    // The clicked item no longer exists in this case, so there must be no itemClicked at all.
    if (removed == 5)
        QCOMPARE(reported, QList<RibbonGalleryItem *>());
    else
        QCOMPARE(reported, QList<RibbonGalleryItem *>{ clicked });
}

void tst_RibbonGallery::galleryControlColumns()
{
    // Under the bar's width fitting the gallery gives up one column at a
    // time before its group shrinks.
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Styles"));
    group->addAction(testIcon(), QStringLiteral("Styles pane"), Qt::ToolButtonTextUnderIcon);
    auto *control = new RibbonGalleryControl;
    RibbonGallery *gallery = control->widget();
    QCOMPARE(gallery->parentWidget(), control);
    RibbonGalleryGroup *items = makeGroup(30, control);
    gallery->setGalleryGroup(items);
    group->addControl(control);
    w.show(1600);
    // At 1600 there is room for the large size, which shows six columns.
    QCOMPARE(gallery->columnCount(), 6);
    RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
    // Measures the width the group asks for at a given size and column count. The size is set
    // first because a change of size can set a column count of its own, as
    // galleryControlStepReportsOnlyChanges() shows.
    auto widthWith = [&](Size::GroupSize size, int columns) {
        gd->setCurrentSize(size);
        gallery->setColumnCount(columns);
        RibbonLayoutMemo::forget(control);
        return group->sizeHint().width();
    };
    const QMargins margins = RibbonBarPrivate::get(w.bar)->pageMargins();
    QList<int> steps;
    for (int columns : { 5, 4, 3 }) {
        const int groupWidth = widthWith(Size::GroupMedium, columns);
        // Measuring leaves the group in the measured state, so it goes back to large with six
        // columns. The bar then has to find the smaller step itself.
        widthWith(Size::GroupLarge, 6);
        // The bar gets exactly the measured width and the page margins, so the wanted number of
        // columns just fits and one more does not.
        w.setBarWidth(groupWidth + margins.left() + margins.right());
        QCOMPARE(gd->storedSize(), Size::GroupMedium);
        steps << gallery->columnCount();
    }
    QCOMPARE(steps, QList<int>({ 5, 4, 3 }));
    // The small size shows two columns, below the minimum of three that the medium size keeps.
    const int smallWidth = widthWith(Size::GroupSmall, 2);
    widthWith(Size::GroupLarge, 6);
    w.setBarWidth(smallWidth + margins.left() + margins.right());
    QCOMPARE(gd->storedSize(), Size::GroupSmall);
    QCOMPARE(gallery->columnCount(), 2);
    // The gallery fills the rows of the group.
    QCOMPARE(control->height(), w.bar->rowItemHeight() * w.bar->rowItemCount());
}

void tst_RibbonGallery::galleryControlStepReportsOnlyChanges()
{
    RibbonGalleryControl control;
    control.sizeChanged(Size::GroupMedium);
    QCOMPARE(control.widget()->columnCount(), 5);
    // Each successful step takes one column away, 5 to 4 and 4 to 3. At 3, the least for the
    // medium size, the call returns false, which tells a fitting loop to stop.
    QVERIFY(control.adjustCurrentSize(false));
    QVERIFY(control.adjustCurrentSize(false));
    QCOMPARE(control.widget()->columnCount(), 3);
    QVERIFY(!control.adjustCurrentSize(false));
    QVERIFY(control.adjustCurrentSize(true));
    QCOMPARE(control.widget()->columnCount(), 4);
    // Growing back from small starts at the medium minimum.
    control.sizeChanged(Size::GroupSmall);
    QCOMPARE(control.widget()->columnCount(), 2);
    control.sizeChanged(Size::GroupMedium);
    QCOMPARE(control.widget()->columnCount(), 3);
    // Without a count (the simplified sizes set none) there is no column
    // step at all, so fitting cannot step on for ever.
    control.widget()->setColumnCount(-1);
    QVERIFY(!control.adjustCurrentSize(false));
    QCOMPARE(control.widget()->columnCount(), -1);
}

namespace {

class ContentArea : public RibbonScrollArea
{
public:
    // Wider and taller than the area below in both directions, so both scroll bars have a range.
    QSize content = QSize(600, 1000);
    QSize viewportSizeHint() const override { return content; }
    void refresh() { updateScrollBars(); }
};

} // namespace

void tst_RibbonGallery::scrollAreaRangesAfterResize()
{
    ContentArea area;
    area.resize(200, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The range is the part of the content that does not fit: a viewport 290 high would give 710,
    // and one 590 high would give 410.
    QTRY_COMPARE(area.verticalScrollBar()->maximum(), 1000 - area.viewport()->height());
    // Scrolled to the end, the value lies above the maximum that remains after the area grows, so
    // it has to be pulled back with it.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    // The ranges follow the viewport's new size, not the old one.
    area.resize(200, 600);
    QTRY_VERIFY(area.viewport()->height() > 500);
    QTRY_COMPARE(area.verticalScrollBar()->maximum(), 1000 - area.viewport()->height());
    QCOMPARE(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
    QCOMPARE(area.horizontalScrollBar()->pageStep(), area.viewport()->width());
    // Content smaller than the viewport must give a range of 0, not a negative one, and bring the
    // offset back to the start.
    area.content = QSize(10, 10);
    area.refresh();
    QCOMPARE(area.verticalScrollBar()->maximum(), 0);
    QCOMPARE(area.verticalOffset(), 0.0);
}

void tst_RibbonGallery::popupMenuGrip()
{
    OfficePopupMenu menu;
    // The metric belongs to CommonStyle and not to Qt's own enumeration, hence the cast.
    const int grip = menu.style()->pixelMetric(
        static_cast<QStyle::PixelMetric>(CommonStyle::PM_OfficePopupSizeGripHeight), nullptr, &menu);
    auto *fixed = new RibbonGallery;
    menu.addWidget(fixed);
    QCOMPARE(menu.contentsMargins(), QMargins(1, 1, 1, 1));
    auto *resizable = new RibbonGallery;
    // The expanding policy is what makes isResizable() true here. One such gallery is enough for
    // the menu to show the grip and to widen its bottom margin from 1 to grip + 2.
    resizable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVERIFY(resizable->isResizable());
    menu.addWidget(resizable);
    QCOMPARE(menu.contentsMargins(), QMargins(1, 1, 1, grip + 2));
    QVERIFY(menu.isGripVisible());
}

void tst_RibbonGallery::popupMenuGripResizes()
{
    // A press in the grip square starts a resize that never goes below the
    // sizes taken when the menu showed, and the gallery inside follows the
    // menu's height; a press elsewhere in the grip band does nothing.
    RibbonGallery owner;
    OfficePopupMenu menu;
    owner.setPopupMenu(&menu);
    // The width of the gallery that owns the menu sets the menu's least width: 120 + 4 = 124
    // pixels.
    owner.resize(120, 60);
    auto *inner = new RibbonGallery;
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    inner->setMinimumSize(100, 80);
    menu.addWidget(inner);
    menu.popup(QPoint(100, 100));
    QTRY_VERIFY(menu.isVisible());
    const int grip = menu.style()->pixelMetric(
        static_cast<QStyle::PixelMetric>(CommonStyle::PM_OfficePopupSizeGripHeight), nullptr, &menu);
    QCOMPARE(menu.minimumWidth(), owner.width() + 4);
    // Both sizes are taken after the menu shows, as the minimum is fixed at that moment.
    const QSize minimum = menu.minimumSize();
    const QSize start = menu.size();

    // The band's left end: nothing happens.
    QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, QPoint(2, menu.height() - 2));
    // A long drag from outside the square must leave the size alone, even though the same drag
    // from the square would enlarge the menu.
    QTest::mouseMove(&menu, QPoint(menu.width() + 40, menu.height() + 40));
    QTest::mouseRelease(&menu, Qt::LeftButton, Qt::NoModifier, QPoint(menu.width() + 40, menu.height() + 40));
    QCOMPARE(menu.size(), start);

    // The grip square: dragging out grows the menu and the gallery alike.
    const int innerHeight = inner->height();
    // Five pixels in from both edges lies inside the grip square.
    const QPoint corner(menu.width() - 5, menu.height() - 5);
    QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, corner);
    // Built by hand so that the event says the left button is held. button() is NoButton, as for
    // every move, and buttons() carries the held one.
    QMouseEvent grow(QEvent::MouseMove, QPointF(corner + QPoint(30, 40)), menu.mapToGlobal(QPointF(corner + QPoint(30, 40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &grow);
    QVERIFY(menu.height() > start.height());
    // The gallery inside gains exactly what the menu gains, so the margins and the grip keep their
    // height.
    QCOMPARE(inner->height() - innerHeight, menu.height() - start.height());
    // Dragged far up and left, it stops at the minimum.
    QMouseEvent shrink(QEvent::MouseMove, QPointF(-200, -200), menu.mapToGlobal(QPointF(-200, -200)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &shrink);
    // The target lies far outside the menu at the upper left, yet neither side goes below the
    // minimum taken at the start.
    QCOMPARE(menu.size(), minimum);
    QTest::mouseRelease(&menu, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(grip > 0);
    menu.close();
}

void tst_RibbonGallery::mdiAreaTabBarInsideFrame()
{
    // Tabbed, north, with a one-pixel frame: the tab bar lies inside the frame.
    struct Area : RibbonMdiArea
    {
        using QAbstractScrollArea::viewportMargins;
    } area;
    area.setViewMode(QMdiArea::TabbedView);
    area.setTabPosition(QTabWidget::North);
    area.setFrameShape(QFrame::Box);
    area.setLineWidth(1);
    area.addSubWindow(new QWidget)->show();
    area.addSubWindow(new QWidget)->show();
    area.resize(400, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The search stops at direct children, so a tab bar inside one of the sub-windows would not be
    // taken for the area's own.
    QTabBar *tabs = area.findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(tabs != nullptr);
    // 400 less one frame pixel on each side is 398. The height is the top viewport margin, the
    // band the area keeps free for the tabs; the local type makes that protected function callable
    // here.
    QTRY_COMPARE(tabs->geometry(), QRect(1, 0, 398, area.viewportMargins().top()));
    // Right to left the same band, mirrored inside the frame.
    area.setLayoutDirection(Qt::RightToLeft);
    // The band is as far from the left edge as from the right, so mirroring gives the same
    // rectangle.
    QTRY_COMPARE(tabs->geometry(), QRect(1, 0, 398, area.viewportMargins().top()));

    // Without tabs the area is a plain MDI area.
    RibbonMdiArea plain;
    plain.addSubWindow(new QWidget)->show();
    plain.resize(300, 200);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(plain.findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly) == nullptr);
}

void tst_RibbonGallery::colorButton()
{
    PopupColorButton button;
    QCOMPARE(button.color(), QColor(Qt::color0));
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    // Without an icon there is no colour bar to place.
    QVERIFY(button.colorBarRect().isNull());
    button.setIcon(testIcon());
    button.setIconSize(QSize(32, 32));
    button.resize(60, 60);
    QCOMPARE(button.colorBarRect().height(), 6);
    // For a height of 60 the bar's top is 59 - 6 - 2 = 51, which leaves a small gap below the bar.
    QCOMPARE(button.colorBarRect().top(), (button.height() - 1) - 6 - 2);
    QSignalSpy changed(&button, &PopupColorButton::colorChanged);
    button.setColor(Qt::red);
    QCOMPARE(button.color(), QColor(Qt::red));
    // Setting the colour from code sends no signal; colorButtonDialog() shows that a choice made
    // by the user does.
    QCOMPARE(changed.count(), 0);
    button.grab();
}

namespace {

class ScriptedColorButton : public PopupColorButton
{
public:
    // An invalid colour, the default, plays the part of a cancelled dialog.
    QColor answer;
    int asked = 0;

    QRect arrowRect()
    {
        // Asks the style for the rectangle of the arrow part, so a test can press there under
        // whatever style is in use. initStyleOption() is protected, hence the helper in the
        // subclass.
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                       QStyle::SC_ToolButtonMenu, this);
    }

protected:
    // Answers in place of a dialog, which would wait for a user, and counts how often one would
    // have opened.
    QColor chooseColor(const QColor &) override
    {
        ++asked;
        return answer;
    }
};

} // namespace

void tst_RibbonGallery::colorButtonDialog_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<bool>("onArrow");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("emitted");
    QTest::newRow("new colour") << QColor(Qt::blue) << true << 1 << 1;
    // The button starts red, so choosing red again asks once but reports no change.
    QTest::newRow("same colour") << QColor(Qt::red) << true << 1 << 0;
    QTest::newRow("cancelled") << QColor() << true << 1 << 0;
    QTest::newRow("main part") << QColor(Qt::blue) << false << 0 << 0;
}

void tst_RibbonGallery::colorButtonDialog()
{
    QFETCH(QColor, answer);
    QFETCH(bool, onArrow);
    QFETCH(int, asked);
    QFETCH(int, emitted);
    ScriptedColorButton button;
    button.answer = answer;
    button.setColor(Qt::red);
    button.setIcon(testIcon());
    button.resize(60, 40);
    const QRect arrow = button.arrowRect();
    QVERIFY(arrow.isValid());
    QSignalSpy changed(&button, &PopupColorButton::colorChanged);
    // The point (3, 3) lies near the corner of the main part, away from the arrow, and must not
    // ask for a colour.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, onArrow ? arrow.center() : QPoint(3, 3));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, onArrow ? arrow.center() : QPoint(3, 3));
    QCOMPARE(button.asked, asked);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(button.color(), emitted > 0 ? answer : QColor(Qt::red));
    // With an instant popup no press opens the dialog.
    button.setPopupMode(QToolButton::InstantPopup);
    // The counter goes back to 0 because the rows on the arrow have already raised it.
    button.asked = 0;
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QCOMPARE(button.asked, 0);
}

namespace {

// A page with a clipboard group and a styles group holding a gallery.
struct SimplifiedGallery
{
    RibbonWindow w;
    RibbonPage *page;
    RibbonGroup *styles;
    RibbonGalleryControl *control;

    // The window is shown in the full layout first and switched to the simplified one afterwards.
    // The call to updateLayout() lays the row out at once, so a test can read widths right after
    // the constructor.
    SimplifiedGallery()
    {
        page = w.bar->addPage(QStringLiteral("Home"));
        RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
        for (const char *text : { "Paste", "Cut", "Copy" })
            clipboard->addAction(testIcon(), QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
        styles = page->addGroup(QStringLiteral("Styles"));
        control = new RibbonGalleryControl;
        control->widget()->setGalleryGroup(makeGroup(30, control));
        styles->addControl(control);
        w.show(1500);
        w.bar->setSimplifiedMode(true);
        w.bar->updateLayout();
    }
};

} // namespace

void tst_RibbonGallery::simplifiedGalleryKeepsItsWidth()
{
    // Layout passes and small resizes do not widen a gallery that has no
    // column count (the simplified sizes set none), nor push it off the row.
    SimplifiedGallery f;
    QTRY_VERIFY(f.control->isVisible());
    const int groupWidth = f.styles->width();
    const int controlWidth = f.control->width();
    QVERIFY(controlWidth > 0);
    // If the width fed back into the size the gallery asks for, it would creep up with each pass;
    // twenty passes make even one pixel per pass visible.
    for (int i = 0; i < 20; ++i)
        f.w.bar->updateLayout();
    QCOMPARE(f.control->width(), controlWidth);
    QCOMPARE(f.styles->width(), groupWidth);
    // The bar goes back and forth between 1510 and 1490, and the width must return exactly to
    // where it was.
    for (int i = 0; i < 10; ++i)
        f.w.setBarWidth(1500 + (i % 2 == 0 ? 10 : -10));
    f.w.setBarWidth(1500);
    QCOMPARE(f.control->width(), controlWidth);
    QCOMPARE(f.styles->width(), groupWidth);
    QVERIFY(f.control->isVisible());
    const QSize hint = f.control->widget()->sizeHint();
    // Made 40 pixels wider, the gallery must still ask for the same size: a hint that followed the
    // current width would let it grow without end.
    f.control->widget()->resize(hint.width() + 40, f.control->widget()->height());
    QCOMPARE(f.control->widget()->sizeHint(), hint);
}

void tst_RibbonGallery::simplifiedGalleryInOverflowMenu()
{
    // A gallery that no longer fits the simplified row is offered in the
    // page's overflow menu instead of vanishing, and its emptied group
    // leaves no gap in the row.
    SimplifiedGallery f;
    QTRY_VERIFY(f.control->isVisible());
    int width = 1500;
    // The bar shrinks by 50 at a time until the gallery goes; the lower limit of 200 ends the loop
    // if it does not.
    while (width > 200 && f.control->isVisible()) {
        width -= 50;
        f.w.setBarWidth(width);
    }
    // Being visible is accepted if the control has another parent than the group's content widget,
    // as it has then left the row all the same.
    QVERIFY2(!f.control->isVisible() || f.control->parentWidget() != RibbonGroupPrivate::get(f.styles)->contentWidget(),
             "the gallery never left the row");
    // Its group, left with nothing in the row, keeps no empty slot.
    QVERIFY(!f.styles->isVisible() || f.styles->width() == 0);
    RibbonPagePrivate *pd = RibbonPagePrivate::get(f.page);
    QVERIFY(!pd->isOverflowMenuEmpty());
    // The menu is filled without being opened, so its entries can be looked at with no popup on
    // the screen.
    pd->overflowMenu()->fillMenu();
    bool offered = false;
    // A gallery cannot be a plain text entry; as a widget it is carried by a QWidgetAction, so one
    // of these among the entries is what the test looks for.
    for (QAction *action : pd->overflowMenu()->actions())
        offered |= qobject_cast<QWidgetAction *>(action) != nullptr;
    QVERIFY(offered);
}

void tst_RibbonGallery::returnChoosesItem_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_RibbonGallery::returnChoosesItem()
{
    // The highlighted item is chosen by Return or Enter as by a click.
    QFETCH(int, key);
    QWidget window;
    auto *gallery = new RibbonGallery(&window);
    gallery->setGalleryGroup(makeGroup(6, gallery));
    gallery->setGeometry(0, 0, 300, 100);
    window.resize(320, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<RibbonGalleryItem *> clicked;
    connect(gallery, &RibbonGallery::itemClicked, gallery, [&clicked](RibbonGalleryItem *item) { clicked << item; });
    // The highlight is set by call, without a mouse event, so the click reported below can come
    // from the key alone.
    gallery->setSelectedItem(2);
    QTest::keyClick(gallery, Qt::Key(key));
    QCOMPARE(gallery->checkedIndex(), 2);
    // keysAndWheel() checks just the check mark after Enter; here the key must also send
    // itemClicked, and exactly once.
    QCOMPARE(clicked, QList<RibbonGalleryItem *>({ gallery->item(2) }));
}

// As the test class with Q_OBJECT lives in this .cpp, its moc output has to be included at the
// end, after the class.
QTEST_MAIN(tst_RibbonGallery)
#include "tst_ribbongallery.moc"
