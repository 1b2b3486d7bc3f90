// Drawing and geometry of the docking elements: guide diamonds and markers,
// the drop preview, the auto-hide frame, panel title bars and frames.
#include "styletesthelpers.h"

#include "autohidewindowstyleoption.h"
#include "dockmarkerstyleoption.h"
#include "dockphantomstyleoption.h"
#include "docktitlebarstyleoption.h"
#include "stylehelper.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include "basetestmain.h"

// Stand-ins for the docking library's widgets, which the style knows by class name.
#define ORVANE_STAND_IN(Name)                                                                      \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    };
ORVANE_STAND_IN(DockTitleBar)
ORVANE_STAND_IN(DockTabbedLayoutPanel)
ORVANE_STAND_IN(DockBarSite)
// Names that merely contain a recognised one.
ORVANE_STAND_IN(MyDockTitleBar)
ORVANE_STAND_IN(DockBarSiteHost)

using namespace StyleTest;

namespace {

// The nine guide bits, 1 to 256. As the tables below use them, 1, 2, 4 and 8 are the outer left,
// top, right and bottom guides, 16 to 128 the inner ones in the same order, and 256 is the centre.
// Shifting an outer guide left by 4 therefore gives its inner partner.
constexpr uint allGuides = 0x1FF;

// Builds an option whose rectangle starts at the origin, so expected guide rectangles can be
// written as plain offsets. With the default arguments all nine guides are shown and none is
// hovered.
DockMarkerStyleOption markerOption(int kind, uint subControls = allGuides, uint active = 0)
{
    DockMarkerStyleOption option;
    option.markerKind = kind;
    // The sides follow from the guide positions: 40-pixel squares whose last outer offset is 72 in
    // the small diamond (72 + 40 = 112) and 146 in the large one (146 + 40 = 186). A kind other
    // than 1 or 2 falls through to the single 40-pixel square.
    const int side = kind == 2 ? 186 : kind == 1 ? 112 : 40;
    option.rect = QRect(0, 0, side, side);
    option.subControls = QStyle::SubControls(subControls);
    option.activeSubControls = QStyle::SubControls(active);
    option.palette = testPalette();
    return option;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a test once for each row of the
// _data slot of the same name. Some tests go through the public QStyle calls, which also covers
// the dispatch to the engine; others call engine() directly, because only there can they see
// whether a request was handled or declined.
class tst_StyleDocking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void diamondSize_data();
    void diamondSize();
    void diamondSizeScalesWithDpi();
    void guideRect_data();
    void guideRect();
    void hitTestGuides_data();
    void hitTestGuides();
    void wrongOptionsDecline();

    void diamondFrameShape();
    void singleMarkerIsSquare();
    void hoveredGuideUsesActiveGroup();
    void guideArrowsPointOutwards_data();
    void guideArrowsPointOutwards();
    void guideLeavesCallerOptionAlone();

    void phantomFill_data();
    void phantomFill();
    void phantomOutlineOnly();

    void autoHideFrame_data();
    void autoHideFrame();

    void titleBarLayout();
    void titleBarButtonsRect();
    void titleBarDrawing();
    void titleBarRecognisesClass();
    void panelFrame_data();
    void panelFrame();
    void pinGlyphs();
};

// Qt Test calls this before each test function and each data row. The warning filter has to be set
// here and not once at the start, since Qt Test drops it when a test function ends.
void tst_StyleDocking::init()
{
    // The negative lookahead makes the pattern match every message except those starting with the
    // propagateSizeHints() text, so that one platform plugin message is tolerated and other
    // warnings fail the test.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleDocking::diamondSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::newRow("single marker") << 0 << 40;
    QTest::newRow("small diamond") << 1 << 112;
    QTest::newRow("large diamond") << 2 << 186;
    QTest::newRow("unknown kind") << 7 << 40;
}

void tst_StyleDocking::diamondSize()
{
    QFETCH(int, kind);
    QFETCH(int, side);
    TestStyle style;
    const DockMarkerStyleOption option = markerOption(kind);
    // The 5 by 5 contents size differs from each expected side, so a style that merely passed the
    // contents size through would fail. The marker kind alone decides the result.
    QCOMPARE(style.sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond), &option, QSize(5, 5), nullptr),
             QSize(side, side));
}

void tst_StyleDocking::diamondSizeScalesWithDpi()
{
    // The second screen has 144 DPI, with Qt's own scaling off.
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Checked first because screens.at(1) below would be out of range with a single screen.
    QVERIFY(screens.size() >= 2);
    QWidget widget;
    // Asking for the window id forces the native window into being. Before that, windowHandle() of
    // a fresh top-level widget is null and the next line would dereference it.
    widget.winId();
    widget.windowHandle()->setScreen(screens.at(1));
    // Pins the precondition for the numbers below: 144 / 96 = 1.5. If the screen setup changes,
    // the failure shows up here and not as a puzzling size mismatch.
    QCOMPARE(CommonStylePrivate::dpiScaleFactor(&widget), 1.5);
    TestStyle style;
    const DockMarkerStyleOption option = markerOption(2, allGuides);
    // 186 * 1.5 = 279. The option's own rectangle stays 186 wide, so the scaling has to come from
    // the widget's screen.
    QCOMPARE(style.engine().guideDiamondSizeFromContents(&option, QSize(), &widget), QSize(279, 279));
    // Guide squares are 60 pixels; 73 dp become 110 (109.5 rounded away from zero).
    QCOMPARE(style.engine().guideDiamondSubControlRect(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option,
                                                       QStyle::SubControl(256), &widget),
             QRect(110, 110, 60, 60));
}

// Along an arm of the large diamond the squares start at 0, 36, 73, 110 and 146, so neighbours
// overlap by three or four pixels. In the small diamond they start at 0, 36 and 72, and the inner
// guides fall on nearly the same squares as the outer ones.
void tst_StyleDocking::guideRect_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("subControls");
    QTest::addColumn<uint>("guide");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("small: outer left") << 1 << allGuides << 1u << QRect(0, 36, 40, 40);
    QTest::newRow("small: outer right") << 1 << allGuides << 4u << QRect(72, 36, 40, 40);
    // One pixel further right than the outer right guide at 72. The inner offset is its own value,
    // so the two must not be merged.
    QTest::newRow("small: inner right") << 1 << allGuides << 64u << QRect(73, 36, 40, 40);
    QTest::newRow("small: inner bottom") << 1 << allGuides << 128u << QRect(36, 73, 40, 40);
    QTest::newRow("small: centre") << 1 << allGuides << 256u << QRect(36, 36, 40, 40);
    QTest::newRow("large: outer right") << 2 << allGuides << 4u << QRect(146, 73, 40, 40);
    QTest::newRow("large: outer bottom") << 2 << allGuides << 8u << QRect(73, 146, 40, 40);
    QTest::newRow("large: inner left") << 2 << allGuides << 16u << QRect(36, 73, 40, 40);
    QTest::newRow("large: inner top") << 2 << allGuides << 32u << QRect(73, 36, 40, 40);
    QTest::newRow("large: inner right") << 2 << allGuides << 64u << QRect(110, 73, 40, 40);
    // A single marker has just one square, so whichever guide is asked for gets the whole of it.
    QTest::newRow("single marker: centre") << 0 << allGuides << 256u << QRect(0, 0, 40, 40);
    QTest::newRow("single marker: outer left") << 0 << allGuides << 1u << QRect(0, 0, 40, 40);
    // The mask is widened to 0x3FF so that bit 512 is included; otherwise the request would be
    // refused for the reason tested in the next row. An included but unknown guide gets a square
    // at the origin.
    QTest::newRow("guide outside the table") << 2 << 0x3FFu << 512u << QRect(0, 0, 40, 40);
    // 0xF holds only the four outer guides, so asking for the centre (256) yields a null
    // rectangle, even though the large diamond has a place for it.
    QTest::newRow("guide not in the mask") << 2 << 0xFu << 256u << QRect();
}

void tst_StyleDocking::guideRect()
{
    QFETCH(int, kind);
    QFETCH(uint, subControls);
    QFETCH(uint, guide);
    QFETCH(QRect, expected);
    TestStyle style;
    const DockMarkerStyleOption option = markerOption(kind, subControls);
    QCOMPARE(style.subControlRect(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option,
                                  QStyle::SubControl(guide), nullptr),
             expected);
}

// The points for the large diamond avoid the overlaps between neighbours. The outer left guide
// covers x 0 to 39 and the inner left one 36 to 75, so 20 and 55 each lie in one square only.
void tst_StyleDocking::hitTestGuides_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<uint>("expected");
    QTest::newRow("large: outer left") << 2 << QPoint(20, 93) << 1u;
    QTest::newRow("large: inner left") << 2 << QPoint(55, 93) << 16u;
    QTest::newRow("large: centre") << 2 << QPoint(93, 93) << 256u;
    QTest::newRow("large: corner") << 2 << QPoint(10, 10) << uint(QStyle::SC_None);
    QTest::newRow("large: outside") << 2 << QPoint(300, 300) << uint(QStyle::SC_None);
    // In the small diamond the inner guides share the outer ones' squares;
    // the outer guide comes first.
    QTest::newRow("small: shared square") << 1 << QPoint(10, 56) << 1u;
    QTest::newRow("small: centre") << 1 << QPoint(56, 56) << 256u;
    // (39, 39) is the last pixel inside the 40-pixel square. All nine guides share that square
    // here, and the lowest bit wins.
    QTest::newRow("single marker") << 0 << QPoint(39, 39) << 1u;
}

void tst_StyleDocking::hitTestGuides()
{
    QFETCH(int, kind);
    QFETCH(QPoint, point);
    QFETCH(uint, expected);
    TestStyle style;
    const DockMarkerStyleOption option = markerOption(kind);
    QCOMPARE(uint(style.hitTestComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, point,
                                              nullptr)),
             expected);
}

// Each entry point has its own way of declining an option of the wrong type or a null one: an
// invalid size, a null rectangle, or false with nothing painted.
void tst_StyleDocking::wrongOptionsDecline()
{
    TestStyle style;
    const CommonStylePrivate &d = style.engine();
    QStyleOptionComplex plainComplex; // version 1
    plainComplex.rect = QRect(0, 0, 112, 112);
    // The rectangle and the mask are filled in as for a real small diamond, so the refusal can
    // only come from the option's type and version, not from empty fields.
    plainComplex.subControls = QStyle::SubControls(allGuides);
    const QStyleOption plain;
    const auto cc = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);

    QVERIFY(!d.guideDiamondSizeFromContents(&plainComplex, QSize(), nullptr).isValid());
    QVERIFY(!d.guideDiamondSizeFromContents(&plain, QSize(), nullptr).isValid());
    QVERIFY(!d.guideDiamondSizeFromContents(nullptr, QSize(), nullptr).isValid());
    QVERIFY(d.guideDiamondSubControlRect(cc, &plainComplex, QStyle::SubControl(1), nullptr).isNull());
    QVERIFY(d.guideDiamondSubControlRect(cc, nullptr, QStyle::SubControl(1), nullptr).isNull());

    // QVERIFY returns from the lambda only, so after a failure here the rest of the test function
    // still runs; the failure is recorded all the same.
    const QImage image = render(QSize(120, 120), [&](QPainter *p) {
        QVERIFY(!d.drawGuideDiamond(&plainComplex, p, nullptr));
        QVERIFY(!d.drawGuideDiamond(&plain, p, nullptr));
        QVERIFY(!d.drawGuideDiamondFrameShape(&plain, p, nullptr));
        QVERIFY(!d.drawGuideDiamondSubControl(QStyle::SubControl(1), &plainComplex, p, nullptr));
        QVERIFY(!d.drawDockWidgetPhantom(&plainComplex, p, nullptr));
        QVERIFY(!d.drawDockAutoHideFrameWindow(&plain, p, nullptr));
        QVERIFY(!d.drawDockWidgetPhantom(nullptr, p, nullptr));
        QVERIFY(!d.drawGuideDiamond(nullptr, p, nullptr));
    });
    // Returning false is not enough: the functions must decline before they paint, or a caller
    // falling back to other drawing would paint over leftovers.
    QVERIFY(isBlank(image));
}

void tst_StyleDocking::diamondFrameShape()
{
    TestStyle style;
    // An empty mask leaves out the guides, so the pixels checked below belong to the frame shape
    // alone.
    const DockMarkerStyleOption option = markerOption(2, 0);
    const QImage image = render(QSize(186, 186), [&](QPainter *p) {
        style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, p, nullptr);
    });
    // The corners between the arms stay clear; the arms carry the window
    // colour at 60 % opacity, outlined in the dark colour.
    QCOMPARE(image.pixel(10, 10), untouched);
    QCOMPARE(image.pixel(175, 175), untouched);
    QColor fill = testPalette().color(QPalette::Window);
    // 0.6 * 255 = 153.
    fill.setAlpha(153);
    QVERIFY(hasColor(image, QPoint(93, 20), fill));
    QVERIFY(hasColor(image, QPoint(20, 93), fill));
    // The inner corners are cut at 45 degrees from (113, 63) to (123, 73).
    QCOMPARE(image.pixel(121, 65), untouched);
    // The cut is the line y = x - 50. At x = 121 it passes y = 71, so (121, 65) above it is
    // outside the shape; at x = 116 it passes y = 66, so (116, 71) below it is inside.
    QVERIFY(hasColor(image, QPoint(116, 71), fill));
    // The outline on the arm's tip.
    QVERIFY(hasColor(image, QPoint(93, 0), testPalette().color(QPalette::Dark), 60)
            || hasColor(image, QPoint(93, 1), testPalette().color(QPalette::Dark), 60));
}

// The same frame function that cuts away the corners of a diamond must fill them for a single
// marker, hence the samples three pixels in from two opposite corners.
void tst_StyleDocking::singleMarkerIsSquare()
{
    TestStyle style;
    const DockMarkerStyleOption option = markerOption(0, 0);
    const QImage image = render(QSize(40, 40), [&](QPainter *p) {
        QVERIFY(style.engine().drawGuideDiamondFrameShape(&option, p, nullptr));
    });
    QColor fill = testPalette().color(QPalette::Window);
    fill.setAlpha(153);
    QVERIFY(hasColor(image, QPoint(3, 3), fill));
    QVERIFY(hasColor(image, QPoint(36, 36), fill));
}

void tst_StyleDocking::hoveredGuideUsesActiveGroup()
{
    TestStyle style;
    // Outer right hovered, outer left not.
    const DockMarkerStyleOption option = markerOption(2, 1 | 4, 4);
    // Drawn through the complex control, so the frame shape comes with the guides. The strips
    // checked below lie on top of it.
    const QImage image = render(QSize(186, 186), [&](QPainter *p) {
        style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, p, nullptr);
    });
    const QPalette palette = testPalette();
    // The title strips of the window pictograms: (20..31, 8..11) in the
    // right guide at (146, 73), (8..19, 8..11) in the left guide at (0, 73).
    QVERIFY(hasColor(image, QPoint(146 + 25, 73 + 9), palette.color(QPalette::Active, QPalette::Highlight)));
    // Both strips use the Highlight role, so only the colour group tells a hovered guide from an
    // idle one.
    QVERIFY(hasColor(image, QPoint(0 + 13, 73 + 9), palette.color(QPalette::Inactive, QPalette::Highlight)));
    // Guides that are not in the mask draw nothing beyond the frame shape.
    QColor fill = palette.color(QPalette::Window);
    fill.setAlpha(153);
    // (86, 82) has the same offset, (13, 9), within the centre square at (73, 73) as the left
    // guide's strip has in its own. With the centre missing from the mask, the frame fill must
    // show through.
    QVERIFY(hasColor(image, QPoint(73 + 13, 73 + 9), fill));
}

// The left arrow's box covers x 26 to 29. Its wide end is the column at 29, and at 26 only the
// pixels near the middle row 20 may be filled. The tip sample at row 16 is therefore clear, but
// would be covered if the arrow pointed the other way. The other rows mirror or turn this.
void tst_StyleDocking::guideArrowsPointOutwards_data()
{
    QTest::addColumn<uint>("guide");
    QTest::addColumn<QPoint>("base");
    QTest::addColumn<QPoint>("tip");
    // Arrow boxes: 4 by 10 (or 10 by 4) at 26 or 10 dp from the guide's edge.
    QTest::newRow("left") << 1u << QPoint(29, 20) << QPoint(26, 16);
    QTest::newRow("right") << 4u << QPoint(10, 20) << QPoint(13, 16);
    QTest::newRow("top") << 2u << QPoint(20, 29) << QPoint(16, 26);
    QTest::newRow("bottom") << 8u << QPoint(20, 10) << QPoint(16, 13);
}

void tst_StyleDocking::guideArrowsPointOutwards()
{
    QFETCH(uint, guide);
    QFETCH(QPoint, base);
    QFETCH(QPoint, tip);
    TestStyle style;
    // Kind 0 puts each guide at the origin, so the sample points are plain offsets within one
    // 40-pixel square, whichever guide is drawn.
    const DockMarkerStyleOption option = markerOption(0, guide);
    const QImage image = render(QSize(40, 40), [&](QPainter *p) {
        QVERIFY(style.engine().drawHighDpiArrowDockMarker(QStyle::SubControl(guide), &option, p, nullptr));
    });
    const QColor mid = testPalette().color(QPalette::Mid);
    // The wide end of the triangle is filled, the narrow end beside the
    // point is not.
    QVERIFY(hasColor(image, base, mid, 40));
    QCOMPARE(qAlpha(image.pixel(tip)), 0);
    // Inner guides and the centre have no arrow.
    const QImage none = render(QSize(40, 40), [&](QPainter *p) {
        // Moves from an outer guide to its inner partner, for example 1 to 16 or 8 to 128. The
        // call still returns true: having no arrow counts as handled, not as declined.
        QVERIFY(style.engine().drawHighDpiArrowDockMarker(QStyle::SubControl(guide << 4), &option, p, nullptr));
    });
    QVERIFY(isBlank(none));
}

// Drawing a guide picks the Active or Inactive colour group, but the option belongs to the caller,
// who may reuse it for the next guide. Changes to the state or the palette must stay within the
// drawing code.
void tst_StyleDocking::guideLeavesCallerOptionAlone()
{
    TestStyle style;
    DockMarkerStyleOption option = markerOption(1, allGuides, 4);
    option.state = QStyle::State_Enabled;
    // Disabled is neither of the groups used for drawing, so a group leaking back into the option
    // would show.
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    const DockMarkerStyleOption before = option;
    render(QSize(112, 112), [&](QPainter *p) {
        // One hovered guide (4) and one idle guide (1), so that both choices of colour group are
        // exercised.
        QVERIFY(style.engine().drawGuideDiamondSubControl(QStyle::SubControl(4), &option, p, nullptr));
        QVERIFY(style.engine().drawGuideDiamondSubControl(QStyle::SubControl(1), &option, p, nullptr));
    });
    QCOMPARE(option.state, before.state);
    QCOMPARE(option.palette.currentColorGroup(), QPalette::Disabled);
    QCOMPARE(option.markerKind, 1);
}

void tst_StyleDocking::phantomFill_data()
{
    QTest::addColumn<int>("tabPosition");
    QTest::addColumn<QRect>("tabRect");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("highlighted");
    // Option (0, 0, 100, 80), frame width 2, tab 30 by 10.
    const QRect tab(0, 0, 30, 10);
    QTest::newRow("tab above: top band is free beside the tab") << 3 << tab << QPoint(60, 8) << false;
    // Together with the row above, this brackets the upper edge of the body between y = 8 and y =
    // 13. Rows 66 and 73 do the same for the lower edge when the tab is below.
    QTest::newRow("tab above: body") << 3 << tab << QPoint(60, 13) << true;
    QTest::newRow("tab above: tab") << 3 << tab << QPoint(20, 6) << true;
    QTest::newRow("tab below: body ends above the tab band") << 4 << tab << QPoint(60, 66) << true;
    QTest::newRow("tab below: band beside the tab is free") << 4 << tab << QPoint(60, 73) << false;
    QTest::newRow("tab below: tab") << 4 << tab << QPoint(20, 74) << true;
    // With a null tab rectangle no band is set aside, so points close to both the top and the
    // bottom belong to the body.
    QTest::newRow("no tab: body reaches the frame") << 1 << QRect() << QPoint(60, 5) << true;
    QTest::newRow("no tab: bottom") << 1 << QRect() << QPoint(60, 75) << true;
}

void tst_StyleDocking::phantomFill()
{
    QFETCH(int, tabPosition);
    QFETCH(QRect, tabRect);
    QFETCH(QPoint, point);
    QFETCH(bool, highlighted);
    TestStyle style;
    DockPhantomStyleOption option;
    option.rect = QRect(0, 0, 100, 80);
    option.palette = testPalette();
    // Set to Inactive so that a colour lookup without an explicit group would take the wrong
    // highlight.
    option.palette.setCurrentColorGroup(QPalette::Inactive);
    option.frameWidth = 2;
    option.tabPosition = tabPosition;
    option.tabRect = tabRect;
    const QImage image = render(QSize(100, 80), [&](QPainter *p) {
        style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, p, nullptr);
    });
    // The preview takes the active group's highlight whatever the current group.
    const QColor highlight = testPalette().color(QPalette::Active, QPalette::Highlight);
    // The if and else need no braces because the Qt Test macros expand to single statements. A
    // point outside the body must be left untouched, not filled with a background colour.
    if (highlighted)
        QVERIFY(hasColor(image, point, highlight));
    else
        QCOMPARE(image.pixel(point), untouched);
    // The frame line is grey.
    QVERIFY(hasColor(image, QPoint(1, 40), QColor(Qt::gray)));
}

void tst_StyleDocking::phantomOutlineOnly()
{
    TestStyle style;
    DockPhantomStyleOption option;
    option.rect = QRect(10, 10, 20, 20);
    option.outlineOnly = true;
    option.palette = testPalette();
    const QImage image = render(QSize(50, 50), [&](QPainter *p) {
        // The outline is drawn with whatever pen the painter already has. Blue is chosen to tell
        // it apart from the grey pattern inside.
        p->setPen(QColor(Qt::blue));
        style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, p, nullptr);
        // The caller's brush is back.
        QCOMPARE(p->brush().style(), Qt::NoBrush);
    });
    // Grown by one pixel at the left and the top, drawn with the caller's pen.
    QVERIFY(hasColor(image, QPoint(9, 15), QColor(Qt::blue)));
    QVERIFY(hasColor(image, QPoint(15, 9), QColor(Qt::blue)));
    // The option covers x 10 to 29. Grown at the left it starts at 9 and is 21 wide, and
    // QPainter::drawRect() with a thin pen puts the right-hand line at left + width, here 9 + 21 =
    // 30.
    QVERIFY(hasColor(image, QPoint(30, 15), QColor(Qt::blue)));
    QCOMPARE(image.pixel(8, 15), untouched);
    QCOMPARE(image.pixel(31, 15), untouched);
    // A dense grey pattern inside: some pixels grey, some left alone.
    int grey = 0;
    int clear = 0;
    for (int x = 12; x < 28; ++x) {
        if (image.pixel(x, 20) == untouched)
            ++clear;
        else if (hasColor(image, QPoint(x, 20), QColor(Qt::gray)))
            ++grey;
    }
    QVERIFY(grey > 0);
    QVERIFY(clear > 0);
    // The loop visits x 12 to 27, which is 16 pixels. The sum shows that each of them was either
    // grey or untouched, with no third colour.
    QCOMPARE(grey + clear, 16);

    // An empty rectangle draws nothing.
    option.rect = QRect();
    // Emptiness has to be settled before the rectangle is grown: QRect() extended by one pixel at
    // the left and top becomes QRect(-1, -1, 1, 1), which is no longer empty and whose outline
    // would reach pixel (0, 0). Drawing nothing still counts as handled.
    const QImage empty = render(QSize(50, 50), [&](QPainter *p) {
        QVERIFY(style.engine().drawDockWidgetPhantom(&option, p, nullptr));
    });
    QVERIFY(isBlank(empty));
}

// The lines lie on the edge facing away from the docked side, one pixel in from the border. For
// the left side, width 50 has its last column at 49, so shadow is at 48 and dark at 47. Right and
// bottom frames have a single light line at offset 1.
void tst_StyleDocking::autoHideFrame_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("role");
    // Option (0, 0, 50, 40).
    QTest::newRow("left: shadow") << 1 << QPoint(48, 20) << int(QPalette::Shadow);
    QTest::newRow("left: dark") << 1 << QPoint(47, 20) << int(QPalette::Dark);
    QTest::newRow("left: fill") << 1 << QPoint(46, 20) << int(QPalette::Window);
    QTest::newRow("left: full height") << 1 << QPoint(48, 0) << int(QPalette::Shadow);
    QTest::newRow("right: light") << 2 << QPoint(1, 20) << int(QPalette::Light);
    QTest::newRow("right: edge") << 2 << QPoint(0, 20) << int(QPalette::Window);
    QTest::newRow("top: shadow") << 3 << QPoint(25, 38) << int(QPalette::Shadow);
    QTest::newRow("top: dark") << 3 << QPoint(25, 37) << int(QPalette::Dark);
    QTest::newRow("bottom: light") << 4 << QPoint(25, 1) << int(QPalette::Light);
    // These two rows reuse points where the left and bottom frames have their lines, so a side
    // wrongly taken as one of those would be noticed.
    QTest::newRow("no side: fill only") << 0 << QPoint(48, 20) << int(QPalette::Window);
    QTest::newRow("no side: fill only, top") << 0 << QPoint(25, 1) << int(QPalette::Window);
}

void tst_StyleDocking::autoHideFrame()
{
    QFETCH(int, side);
    QFETCH(QPoint, point);
    QFETCH(int, role);
    TestStyle style;
    AutoHideWindowStyleOption option;
    option.rect = QRect(0, 0, 50, 40);
    option.side = side;
    option.palette = testPalette();
    const QImage image = render(QSize(50, 40), [&](QPainter *p) {
        style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option, p, nullptr);
    });
    QVERIFY(hasColor(image, point, testPalette().color(QPalette::ColorRole(role)), 0));
}

void tst_StyleDocking::titleBarLayout()
{
    TestStyle style;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24);
    option.buttonsSize = QSize(40, 16);
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    style.engine().dockWidgetTitleLayout(&option, nullptr, iconRect, textRect, buttonsRect);
    // Without an icon the empty icon rectangle ends one pixel left of the
    // bar, and the text area starts there.
    QCOMPARE(iconRect.right(), -1);
    // Three pixels are kept free at the right: 200 - 3 - 40 = 157. Vertically the buttons are
    // centred: (24 - 16) / 2 = 4.
    QCOMPARE(buttonsRect, QRect(157, 4, 40, 16));
    // QRect::right() is left + width - 1, so the text ends at -1 + 158 - 1 = 156, directly before
    // the buttons at 157.
    QCOMPARE(textRect, QRect(-1, 0, 158, 24));

    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    option.icon = QIcon(icon);
    // A negative size must count as zero. Otherwise the buttons' left edge would move past the
    // right margin and the text would run too far; with zero it is 200 - 3 = 197.
    option.buttonsSize = QSize(-5, -5);
    style.engine().dockWidgetTitleLayout(&option, nullptr, iconRect, textRect, buttonsRect);
    // The icon size is asked of the style, not taken from the 16-pixel pixmap. If it were 16, the
    // icon would be at (3, 4) and the text would start at 18, the icon's last column.
    const int extent = style.pixelMetric(QStyle::PM_SmallIconSize, &option, nullptr);
    QCOMPARE(iconRect, QRect(3, (24 - extent) / 2, extent, extent));
    QCOMPARE(buttonsRect.width(), 0);
    QCOMPARE(buttonsRect.left(), 197);
    QCOMPARE(textRect.left(), iconRect.right());
    QCOMPARE(textRect.right(), buttonsRect.left() - 1);
}

// The sub-element query must agree with dockWidgetTitleLayout(), or the buttons would be placed
// somewhere other than the area the title text leaves free. The numbers are those of
// titleBarLayout().
void tst_StyleDocking::titleBarButtonsRect()
{
    TestStyle style;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24);
    option.buttonsSize = QSize(40, 16);
    const auto element = QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons);
    QCOMPARE(style.engine().dockSubElementRect(element, &option, nullptr), QRect(157, 4, 40, 16));
    // A plain dock-widget option is not the suite's title-bar record.
    QStyleOptionDockWidget plain;
    plain.rect = option.rect;
    QVERIFY(style.engine().dockSubElementRect(element, &plain, nullptr).isNull());
    // Here the option is right and the element is not: Qt's own close button element is not
    // answered by this function.
    QVERIFY(style.engine().dockSubElementRect(QStyle::SE_DockWidgetCloseButton, &option, nullptr).isNull());
}

void tst_StyleDocking::titleBarDrawing()
{
    TestStyle style;
    // A real DockTitleBar is passed because the title drawing checks the widget's class; with
    // another widget it declines, as titleBarRecognisesClass() shows.
    DockTitleBar bar;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24);
    option.buttonsSize = QSize(40, 16);
    option.palette = testPalette();
    option.fontMetrics = QFontMetrics(bar.font());
    // Sixty wide letters, meant to overrun the 157 pixels before the buttons, so that the title
    // has to be shortened.
    option.title = QString(60, QLatin1Char('W'));
    const QColor window = testPalette().color(QPalette::Window);

    option.state = QStyle::State_Enabled | QStyle::State_Active;
    const QImage active = render(QSize(200, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_DockWidgetTitle, &option, p, &bar);
    });
    const QColor lighter = QColor::fromRgb(StyleHelper::colorMakeLighter(window.rgb(), 0.5));
    QVERIFY(hasColor(active, QPoint(2, 2), lighter, 1));
    QVERIFY(hasColor(active, QPoint(0, 12), window.darker(130), 1));
    // The long title is elided before the buttons' area, which stays clear.
    for (int x = 157; x < 198; ++x) {
        // Rows 0, 1, 22 and 23 are skipped to keep the bar's border out of the comparison.
        for (int y = 2; y < 22; ++y)
            QVERIFY2(hasColor(active, QPoint(x, y), lighter, 1), "text in the buttons area");
    }
    // The text starts 5 pixels right of the bar's edge.
    bool inkBefore = false;
    // Starts at 1 because column 0 holds the darker border line checked above.
    for (int x = 1; x < 5; ++x) {
        for (int y = 2; y < 22; ++y)
            inkBefore = inkBefore || !hasColor(active, QPoint(x, y), lighter, 1);
    }
    QVERIFY(!inkBefore);
    bool ink = false;
    for (int x = 5; x < 60 && !ink; ++x) {
        for (int y = 2; y < 22; ++y)
            ink = ink || !hasColor(active, QPoint(x, y), lighter, 1);
    }
    QVERIFY(ink);

    // Only State_Active is dropped, so the change from the lighter to the darker fill comes from
    // that flag alone.
    option.state = QStyle::State_Enabled;
    const QImage inactive = render(QSize(200, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_DockWidgetTitle, &option, p, &bar);
    });
    QVERIFY(hasColor(inactive, QPoint(2, 2), window.darker(110), 1));
}

// Both conditions must hold, the exact class name and the suite's own option type. Each call below
// breaks one of them: a class name that only contains the right one, no widget at all, and a plain
// dock-widget option with the right widget.
void tst_StyleDocking::titleBarRecognisesClass()
{
    TestStyle style;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 100, 20);
    option.palette = testPalette();
    MyDockTitleBar impostor;
    DockTitleBar bar;
    QStyleOptionDockWidget plain;
    plain.rect = option.rect;
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        QVERIFY(!style.engine().drawDockWidgetTitle(&option, p, &impostor));
        QVERIFY(!style.engine().drawDockWidgetTitle(&option, p, nullptr));
        QVERIFY(!style.engine().drawDockWidgetTitle(&plain, p, &bar));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleDocking::panelFrame_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("frameOption");
    QTest::addColumn<bool>("handled");
    // Handled is true only when a recognised class meets a frame option; the remaining rows break
    // one of the two.
    QTest::newRow("tabbed panel") << "DockTabbedLayoutPanel" << true << true;
    QTest::newRow("bar site") << "DockBarSite" << true << true;
    QTest::newRow("bar site, plain option") << "DockBarSite" << false << false;
    QTest::newRow("similar name") << "DockBarSiteHost" << true << false;
    QTest::newRow("plain widget") << "QWidget" << true << false;
}

void tst_StyleDocking::panelFrame()
{
    QFETCH(QString, widgetClass);
    QFETCH(bool, frameOption);
    QFETCH(bool, handled);
    // Holds a fresh widget for each row and deletes it even when a failing macro returns early.
    std::unique_ptr<QWidget> widget;
    if (widgetClass == QLatin1String("DockTabbedLayoutPanel"))
        widget.reset(new DockTabbedLayoutPanel);
    else if (widgetClass == QLatin1String("DockBarSite"))
        widget.reset(new DockBarSite);
    else if (widgetClass == QLatin1String("DockBarSiteHost"))
        widget.reset(new DockBarSiteHost);
    else
        widget.reset(new QWidget);
    TestStyle style;
    QStyleOptionFrame frame;
    QStyleOption plain;
    // Both options live on the stack until the end of the test. Through the common base pointer
    // the engine has to tell them apart by the option's own type information.
    QStyleOption *option = frameOption ? static_cast<QStyleOption *>(&frame) : &plain;
    option->rect = QRect(0, 0, 30, 30);
    option->palette = testPalette();
    const QImage image = render(QSize(30, 30), [&](QPainter *p) {
        QCOMPARE(style.engine().drawFrameDockWidget(option, p, widget.get()), handled);
    });
    if (handled)
        QVERIFY(hasColor(image, QPoint(15, 15), testPalette().color(QPalette::Window), 0));
    else
        QVERIFY(isBlank(image));
}

void tst_StyleDocking::pinGlyphs()
{
    TestStyle style;
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = testPalette();
    const auto pin = QStyle::StandardPixmap(CommonStyle::SP_DockPin);
    const auto pinned = QStyle::StandardPixmap(CommonStyle::SP_DockPinned);

    const auto inkColors = [](const QPixmap &pixmap) {
        QSet<QRgb> colors;
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only fully opaque pixels count, so antialiased edges, which are partly
                // transparent, do not add blended colours to the set.
                if (qAlpha(image.pixel(x, y)) == 255)
                    colors.insert(image.pixel(x, y) | 0xFF000000);
            }
        }
        return colors;
    };
    const QPixmap normal = style.standardPixmap(pin, &option, nullptr);
    QVERIFY(!normal.isNull());
    QCOMPARE(normal.size(), QSize(16, 16));
    // Comparing with a set of exactly one colour also catches an empty glyph, whose set would have
    // no entry.
    QCOMPARE(inkColors(normal), QSet<QRgb>({ testPalette().color(QPalette::WindowText).rgb() }));

    option.state |= QStyle::State_MouseOver;
    // The pin is drawn later with this same hovered option, so when the two images differ the
    // cause is the shape and not the colour.
    const QPixmap hovered = style.engine().dockStandardPixmap(pinned, &option, nullptr);
    QCOMPARE(inkColors(hovered), QSet<QRgb>({ testPalette().color(QPalette::HighlightedText).rgb() }));
    // Pin and pinned are different glyphs.
    QVERIFY(style.engine().dockStandardPixmap(pin, &option, nullptr).toImage() != hovered.toImage());

    // A standard pixmap that is not one of the docking glyphs gives a null pixmap, even with a
    // valid option.
    QVERIFY(style.engine().dockStandardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).isNull());
}

// diamondSizeScalesWithDpi() relies on the screen setup chosen here: it needs at least two
// screens, the second one with a scale factor of 1.5.
ORVANE_TEST_MAIN_WITH_SCREENS(tst_StyleDocking, "screens_multi.json", false)
#include "tst_styledocking.moc"
