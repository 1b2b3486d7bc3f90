// Drawing of window title bars, window frames and MDI control buttons.
#include "styletesthelpers.h"

#include "segoemdl2font.h"
#include "styleoptionpopuptitlebar.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

// Widgets with no behaviour of their own: what matters is the class name that Q_OBJECT puts in
// their meta-object. Without it a RibbonBar would report itself as a QWidget and a lookup by class
// name would miss it. The inherited constructors let a test pass a parent. moc expands this macro,
// so the generated code arrives with the .moc include at the end.
#define ORVANE_STAND_IN(Name)                                                                      \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };
ORVANE_STAND_IN(RibbonBackstagePage)
ORVANE_STAND_IN(RibbonBar)
ORVANE_STAND_IN(DockMainWindow)

using namespace StyleTest;

namespace {

// Answers to the name of the library's window title bar without being it:
// the style only asks a window's children whether they inherit that class.
class TitleBarLookalike : public QObject
{
public:
    using QObject::QObject;
    // QObject::inherits() asks qt_metacast() and only tests the result for null, so overriding
    // this one virtual is enough to pass as the other class. The class has no Q_OBJECT, because
    // moc would then generate its own qt_metacast(). metaObject() still describes a plain QObject.
    void *qt_metacast(const char *name) override
    {
        // The pointer is a yes or no answer. It does not point to a real WindowTitleBar, so code
        // that casts it to one and uses it would be wrong.
        if (qstrcmp(name, "WindowTitleBar") == 0)
            return this;
        return QObject::qt_metacast(name);
    }
};

// Base option for the title bar cases: an enabled, active window 300 wide and 30 high. The flags
// say which buttons the window has, the sub-controls which of them are to be drawn, and the two
// can disagree on purpose. Nothing is hovered or pressed until a test sets activeSubControls.
StyleOptionWindowTitleBar titleBarOption(Qt::WindowFlags flags, QStyle::SubControls subControls)
{
    StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    // Copied from rect once. A test that changes rect later keeps the old 300 by 30 title
    // rectangle unless it sets this too.
    option.titleRect = QRectF(option.rect);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.titleBarState = Qt::WindowActive;
    option.titleBarFlags = flags;
    option.subControls = subControls;
    option.activeSubControls = QStyle::SC_None;
    return option;
}

// What the title bar would show for one glyph button: the title background
// with the glyph of that symbol inset as the title bar insets it.
QImage expectedGlyphButton(const QSize &size, const QRect &button, SegoeMDL2Font::IconSymbol symbol,
                           const QColor &background, const QColor &glyph)
{
    // The background covers the whole image, not just the button. A test can therefore compare
    // complete images only where the title bar has that same colour everywhere; closeHovered crops
    // both images to the button because its background is the panel.
    return render(size, [&](QPainter *p) {
        p->fillRect(QRect(QPoint(0, 0), size), background);
        // The cast cuts the fraction off: a button 30 high gives 30 / 2.81 = 10.67, so 10 pixels
        // on each side. Rounding to 11 instead would shift the glyph and break the exact image
        // comparisons.
        const int inset = int(button.height() / 2.81);
        SegoeMDL2Font::paintSymbol(p, symbol, button.adjusted(inset, inset, -inset, -inset), glyph);
    });
}

} // namespace

// Many cases call style.engine() directly, because its bool result tells whether the option was
// accepted or left to someone else. Cases that use drawComplexControl() or drawPrimitive() check
// that the style routes the call there as well. A slot ending in _data supplies the rows for the
// slot it is named after.
class tst_StyleFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function, and again for each data row.
    void init();

    void titleBarDeclinesOtherOptions();
    void closeWithoutCloseHintIsGreyAndBare();
    void closeHovered();
    void maximizedShowsRestore_data();
    void maximizedShowsRestore();
    void extendedViewKeepsBackground();
    void otherTitleBarRecordsFillTheirRectangle();
    void caption();
    void titleBarText_data();
    void titleBarText();
    void fillTitleBar();

    void windowFrame_data();
    void windowFrame();
    void windowFrameWithoutBorder();
    void backstagePageFrame();
    void mdiSubWindowFrame();
    void mdiControls();
};

void tst_StyleFrame::init()
{
    // The negative lookahead matches any message that does not begin with the propagateSizeHints
    // text, so that one warning is tolerated and others fail the test. Qt Test drops the pattern
    // when a test function ends, which is why it is set here and not once for the whole run.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleFrame::titleBarDeclinesOtherOptions()
{
    TestStyle style;
    QStyleOptionTitleBar plain; // version 1
    plain.rect = QRect(0, 0, 100, 20);
    // Everything is requested, so a blank image cannot be explained by an option that asked for
    // nothing.
    plain.subControls = QStyle::SC_All;
    QStyleOptionComplex complex;
    // Changing the version leaves the option's type at that of a plain complex option, so this
    // version number by itself must not get it accepted.
    complex.version = 101;
    // QVERIFY returns from the function it stands in, which here is the lambda. A failure skips
    // the remaining painting and marks the test as failed, but the test body goes on to its next
    // check. The same holds for the other checks inside render().
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        QVERIFY(!style.engine().drawTitleBar(&plain, p, nullptr));
        QVERIFY(!style.engine().drawTitleBar(&complex, p, nullptr));
        QVERIFY(!style.engine().drawTitleBar(nullptr, p, nullptr));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleFrame::closeWithoutCloseHintIsGreyAndBare()
{
    TestStyle style;
    StyleOptionWindowTitleBar option =
        titleBarOption(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowTitleHint, QStyle::SC_TitleBarCloseButton);
    // Hovered and pressed: a close button would show its panel now.
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    // Hover needs both parts: the state says the mouse is over the control, activeSubControls says
    // over which button.
    option.state |= QStyle::State_MouseOver;
    // The rectangle comes from the style itself, so the test checks what is painted there and does
    // not fix the button's position.
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    QVERIFY(!close.isEmpty());
    const QImage image = render(option.rect.size(), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    const QColor gray(Qt::gray);
    const QImage expected = expectedGlyphButton(option.rect.size(), close, SegoeMDL2Font::ChromeClose,
                                                testPalette().color(QPalette::Base), gray);
    // The whole image is compared, so a stray panel, caption or second button anywhere in the bar
    // fails too.
    QCOMPARE(image, expected);
    // The glyph is there, and grey: no panel colour, no red.
    int ink = 0;
    // White has equal channels and Qt::gray has 4 more blue than red, so a blend of the two stays
    // within 0 to 4. A red or tinted panel breaks that at once. Pixels below 250 count as ink,
    // which leaves out the white background and proves that a glyph was drawn.
    for (int y = close.top(); y <= close.bottom(); ++y) {
        for (int x = close.left(); x <= close.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Between white and Qt::gray (160, 160, 164).
            QVERIFY(pixel.red() == pixel.green() && pixel.blue() - pixel.red() >= 0 && pixel.blue() - pixel.red() <= 4);
            ink += pixel.red() < 250 ? 1 : 0;
        }
    }
    QVERIFY(ink > 0);
}

void tst_StyleFrame::closeHovered()
{
    TestStyle style;
    StyleOptionWindowTitleBar option = titleBarOption(
        Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, QStyle::SC_TitleBarCloseButton);
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    option.state |= QStyle::State_MouseOver;
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    const QImage image = render(option.rect.size(), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    // The red panel of the close button with a white glyph.
    QVERIFY(hasColor(image, close.topLeft() + QPoint(1, 1), TestEngine::m_clrCloseButtonHighlight, 0));
    QVERIFY(hasColor(image, close.bottomRight() - QPoint(1, 1), TestEngine::m_clrCloseButtonHighlight, 0));
    // Where the glyph covers the panel it lightens it towards white.
    const QImage expected = expectedGlyphButton(option.rect.size(), close, SegoeMDL2Font::ChromeClose,
                                                TestEngine::m_clrCloseButtonHighlight, Qt::white);
    // Only the button is compared, since the rest of the bar has the title colour while the
    // expected image is filled with the panel colour throughout.
    QCOMPARE(image.copy(close), expected.copy(close));
    int white = 0;
    // Green is the channel to watch, as white is far above the red panel there. The margin of 40
    // skips faint antialiased edges, so at least one pixel must be clearly lighter than the panel.
    const QColor panel = TestEngine::m_clrCloseButtonHighlight;
    for (int y = close.top(); y <= close.bottom(); ++y) {
        for (int x = close.left(); x <= close.right(); ++x)
            white += image.pixelColor(x, y).green() > panel.green() + 40 ? 1 : 0;
    }
    QVERIFY(white > 0);
    // Outside the button the title background shows.
    QVERIFY(hasColor(image, QPoint(5, 5), testPalette().color(QPalette::Base), 0));
}

void tst_StyleFrame::maximizedShowsRestore_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal window") << false;
    QTest::newRow("maximized window") << true;
}

void tst_StyleFrame::maximizedShowsRestore()
{
    QFETCH(bool, maximized);
    TestStyle style;
    // Both the maximize and the restore button are requested in both rows. The window state alone
    // has to decide which one appears.
    StyleOptionWindowTitleBar option =
        titleBarOption(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint,
                       QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarNormalButton);
    if (maximized)
        option.titleBarState |= Qt::WindowMaximized;
    const QStyle::SubControl shown = maximized ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMaxButton;
    const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, shown, nullptr);
    QVERIFY(!button.isEmpty());
    const QImage image = render(option.rect.size(), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    const QImage expected = expectedGlyphButton(
        option.rect.size(), button, maximized ? SegoeMDL2Font::ChromeRestore : SegoeMDL2Font::ChromeMaximize,
        testPalette().color(QPalette::Base), testPalette().color(QPalette::WindowText));
    // The expected image holds a single glyph, so drawing both buttons, or the wrong one, fails.
    QCOMPARE(image, expected);
}

void tst_StyleFrame::extendedViewKeepsBackground()
{
    TestStyle style;
    QWidget window;
    // The window owns the child and deletes it. It is a plain QObject, so it has to be found among
    // the window's children and not among its child widgets.
    new TitleBarLookalike(&window);
    StyleOptionWindowTitleBar option = titleBarOption(Qt::Window, QStyle::SC_None);
    const QColor underneath(255, 0, 255);
    // The option is captured by reference, so each call paints with the fields as they stand at
    // that moment. The magenta goes down first, which makes any place the title bar leaves alone
    // easy to tell from one it fills.
    const auto draw = [&] {
        return render(option.rect.size(), [&](QPainter *p) {
            p->fillRect(option.rect, underneath);
            QVERIFY(style.engine().drawTitleBar(&option, p, &window));
        });
    };
    option.extendViewIntoTitleBar = true;
    QVERIFY(hasColor(draw(), QPoint(150, 15), underneath, 0));
    option.extendViewIntoTitleBar = false;
    QVERIFY(hasColor(draw(), QPoint(150, 15), testPalette().color(QPalette::Base), 0));
    // Only the title rectangle is filled.
    option.titleRect = QRectF(0, 0, 100, 30);
    const QImage part = draw();
    QVERIFY(hasColor(part, QPoint(50, 15), testPalette().color(QPalette::Base), 0));
    QVERIFY(hasColor(part, QPoint(150, 15), underneath, 0));
    // An inactive window takes the inactive base colour.
    option.state &= ~QStyle::State_Active;
    QVERIFY(hasColor(draw(), QPoint(50, 15), testPalette().color(QPalette::Inactive, QPalette::Base), 0));
}

void tst_StyleFrame::otherTitleBarRecordsFillTheirRectangle()
{
    // A popup caption record shares the version and type of the window
    // record but is smaller; it is drawn without reading the window fields.
    TestStyle style;
    QWidget popup;
    StyleOptionPopupTitleBar option;
    option.rect = QRect(0, 0, 120, 24);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.subControls = QStyle::SC_None;
    const QImage image = render(QSize(120, 24), [&](QPainter *p) {
        QVERIFY(style.engine().drawTitleBar(&option, p, &popup));
    });
    QVERIFY(hasColor(image, QPoint(60, 12), testPalette().color(QPalette::Base), 0));
    // The last pixel of a 120 by 24 rectangle, which shows that the fill reaches the far corner.
    QVERIFY(hasColor(image, QPoint(119, 23), testPalette().color(QPalette::Base), 0));
}

void tst_StyleFrame::caption()
{
    TestStyle style;
    StyleOptionWindowTitleBar option =
        titleBarOption(Qt::Window | Qt::WindowTitleHint, QStyle::SC_TitleBarLabel);
    option.text = QStringLiteral("Caption");
    const QRect label = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, nullptr);
    QVERIFY(!label.isEmpty());
    const QImage active = render(option.rect.size(), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    // Built with the engine's own text routine, so this checks the rectangle, colour and
    // background passed to it. How the text is laid out is left to titleBarText.
    const QImage expected = render(option.rect.size(), [&](QPainter *p) {
        p->fillRect(option.rect, testPalette().color(QPalette::Base));
        TestEngine::drawTitleBarText(p, label, testPalette().color(QPalette::Active, QPalette::WindowText),
                                     option.text);
    });
    QCOMPARE(active, expected);

    option.state &= ~QStyle::State_Active;
    const QImage inactive = render(option.rect.size(), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    // The inactive caption is grey: its darkest ink is the inactive text colour.
    const QColor inactiveText = testPalette().color(QPalette::Inactive, QPalette::WindowText);
    // Starts at the lightest value and keeps the minimum. Thin antialiased strokes may never reach
    // the full text colour, hence the allowance of 15 below. If no text were drawn, the minimum
    // would stay at the background and miss the target.
    int darkest = 255;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor pixel = inactive.pixelColor(x, y);
            QCOMPARE(pixel.red(), pixel.blue());
            darkest = qMin(darkest, pixel.red());
        }
    }
    QVERIFY(qAbs(darkest - inactiveText.red()) <= 15);
}

void tst_StyleFrame::titleBarText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short text is centred") << "Hi" << true;
    // To fit into 200 pixels, 120 letters would have to be under 1.7 pixels wide each, so this
    // text overflows with any readable font.
    QTest::newRow("long text starts at the left") << QString(120, QLatin1Char('W')) << false;
}

void tst_StyleFrame::titleBarText()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // The rectangle covers x = 10 to 209 of an image 220 wide. The 10 spare pixels on either side
    // make text that runs out of it show up in the painted bounds.
    const QRect rect(10, 0, 200, 24);
    const QImage image = render(QSize(220, 24), [&](QPainter *p) {
        TestEngine::drawTitleBarText(p, rect, Qt::black, text);
        // An empty rectangle must draw nothing; ink near the origin, left of x = 10, would fail
        // the contains check below.
        TestEngine::drawTitleBarText(p, QRect(), Qt::black, text);
    });
    const QRect ink = paintedBounds(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY(rect.contains(ink));
    const QFontMetricsF metrics(QApplication::font());
    if (fits) {
        // Half of the free width goes to the left: an advance of 20 gives 10 + (200 - 20) / 2 =
        // 100. The tolerance of 3 covers the gap between a letter's origin and its first inked
        // pixel.
        const double left = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
        QVERIFY(qAbs(ink.left() - left) <= 3);
    } else {
        QVERIFY(ink.left() <= rect.left() + 2);
        // Elided: the ellipsis ends the line, within the rectangle.
        QVERIFY(ink.right() <= rect.right());
    }
}

void tst_StyleFrame::fillTitleBar()
{
    TestStyle style;
    QWidget widget;
    StyleOptionWindowTitleBar title = titleBarOption(Qt::Window, QStyle::SC_None);
    // Only rect is made smaller; titleRect is still 300 by 30. Row 15 lies inside titleRect but
    // below rect, so finding it untouched shows that the fill keeps to rect.
    title.rect = QRect(0, 0, 40, 10);
    QStyleOptionFrame frame;
    frame.rect = title.rect;
    const QImage image = render(QSize(40, 20), [&](QPainter *p) {
        style.engine().drawfillTitleBar(&frame, p, &widget, Qt::black, Qt::green);
        style.engine().drawfillTitleBar(&title, p, &widget, Qt::black, Qt::red);
    });
    QVERIFY(hasColor(image, QPoint(20, 5), Qt::red, 0));
    QCOMPARE(image.pixel(20, 15), untouched);
}

void tst_StyleFrame::windowFrame_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << true;
    QTest::newRow("inactive") << false;
}

void tst_StyleFrame::windowFrame()
{
    QFETCH(bool, active);
    TestStyle style;
    StyleOptionWindowFrame option;
    option.rect = QRect(0, 0, 100, 80);
    option.windowRect = QRectF(0, 0, 100, 80);
    // Left, top, right and bottom. The left border is columns 0 to 3 and the bottom border rows 76
    // to 79, which is where the samples below are taken.
    option.frameMargins = QMarginsF(4, 30, 4, 4);
    option.palette = testPalette();
    option.state = active ? QStyle::State_Active : QStyle::State_None;
    const QImage image = render(QSize(100, 80), [&](QPainter *p) {
        style.drawPrimitive(QStyle::PE_FrameWindow, &option, p, nullptr);
    });
    const QColor mid = testPalette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::Mid);
    for (int x = 0; x < 4; ++x)
        QVERIFY2(hasColor(image, QPoint(x, 40), mid, 0), qPrintable(QString::number(x)));
    QVERIFY(hasColor(image, QPoint(50, 78), mid, 0));
    // Square corners here: the desktop does not round window corners.
    QVERIFY(hasColor(image, QPoint(0, 0), mid, 0));
    QCOMPARE(image.pixel(50, 40), untouched);
    // Just inside the 4 pixel border: the frame must leave the window's content alone.
    QCOMPARE(image.pixel(6, 40), untouched);
}

void tst_StyleFrame::windowFrameWithoutBorder()
{
    TestStyle style;
    StyleOptionWindowFrame option;
    option.rect = QRect(0, 0, 100, 80);
    option.windowRect = QRectF(0, 0, 100, 80);
    // Only the top margin is left, the title bar's share. The frame is still accepted, because
    // returning false would hand it on to other drawing, but nothing is painted.
    option.frameMargins = QMarginsF(0, 30, 0, 0);
    option.palette = testPalette();
    const QImage image = render(QSize(100, 80), [&](QPainter *p) {
        QVERIFY(style.engine().drawFrameWindow(&option, p, nullptr));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleFrame::backstagePageFrame()
{
    TestStyle style;
    RibbonBackstagePage page;
    QWidget other;
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 30, 30);
    option.palette = testPalette();
    // Option and palette are the same in all three calls, so the widget alone decides. The page
    // comes last, after the two calls that must decline.
    const QImage image = render(QSize(30, 30), [&](QPainter *p) {
        QVERIFY(!style.engine().drawFrameWindow(&option, p, &other));
        QVERIFY(!style.engine().drawFrameWindow(&option, p, nullptr));
        QVERIFY(style.engine().drawFrameWindow(&option, p, &page));
    });
    QVERIFY(hasColor(image, QPoint(15, 15), testPalette().color(QPalette::Base), 0));
}

void tst_StyleFrame::mdiSubWindowFrame()
{
    QMdiSubWindow subWindow;
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette = testPalette();
    option.lineWidth = 3;
    option.state = QStyle::State_Active;

    // Outside the suite's own styles the base style draws the frame.
    TestStyle plain;
    // QStyleFactory hands over ownership of the style, so the unique_ptr deletes it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage ours = render(QSize(40, 40), [&](QPainter *p) {
        plain.drawPrimitive(QStyle::PE_FrameWindow, &option, p, &subWindow);
    });
    const QImage base = render(QSize(40, 40), [&](QPainter *p) {
        fusion->drawPrimitive(QStyle::PE_FrameWindow, &option, p, &subWindow);
    });
    QCOMPARE(ours, base);

    // An application style without a configured colour declines.
    TestStyle suite(true);
    const QImage declined = render(QSize(40, 40), [&](QPainter *p) {
        QVERIFY(!suite.engine().drawFrameWindow(&option, p, &subWindow));
    });
    QVERIFY(isBlank(declined));

    suite.engine().mdiFrameColor = QColor(10, 200, 30);
    const QImage framed = render(QSize(40, 40), [&](QPainter *p) {
        QVERIFY(suite.engine().drawFrameWindow(&option, p, &subWindow));
        // Checked inside the lambda while the painter is still alive. Solid and 1 wide are
        // QPainter's defaults, so a frame 3 wide must not leave its own pen behind for whoever
        // paints next.
        QCOMPARE(p->pen().style(), Qt::SolidLine);
        QCOMPARE(p->pen().widthF(), 1.0);
    });
    // A line width of 3 covers columns 0 to 2, and column 3 is the first one left alone.
    for (int x = 0; x < 3; ++x)
        QVERIFY(hasColor(framed, QPoint(x, 20), QColor(10, 200, 30), 0));
    QCOMPARE(framed.pixel(3, 20), untouched);
    QCOMPARE(framed.pixel(20, 20), untouched);
}

void tst_StyleFrame::mdiControls()
{
    QStyleOptionComplex option;
    option.rect = QRect(0, 0, 120, 20);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;

    TestStyle plain;
    TestStyle suite(true);
    // Three surroundings for the same controls: an area with no parent, one inside a dock window
    // and one in a window that also holds a ribbon bar. The parents own what is created with new.
    QMdiArea looseArea;
    DockMainWindow dockWindow;
    auto *dockArea = new QMdiArea(&dockWindow);
    QWidget ribbonWindow;
    new RibbonBar(&ribbonWindow);
    auto *ribbonArea = new QMdiArea(&ribbonWindow);

    const QImage declined = render(QSize(120, 20), [&](QPainter *p) {
        // The dock area would be accepted by the suite style, so this refusal comes from the style
        // and not from the widget.
        QVERIFY(!plain.engine().drawMdiControls(&option, p, dockArea));
    });
    QVERIFY(isBlank(declined));

    // Computed once for the dock area and used for the other two areas as well, which works as
    // long as the button positions depend only on the option.
    const QRect close = suite.subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, dockArea);
    QVERIFY(!close.isEmpty());
    const QImage docked = render(QSize(120, 20), [&](QPainter *p) {
        QVERIFY(suite.engine().drawMdiControls(&option, p, dockArea));
    });
    QVERIFY(!paintedBounds(docked, close).isEmpty());

    // A plain main window's area too, the glyphs in the button text of the
    // bar's palette: Qt's own drawing would ask for them without an option.
    QStyleOptionComplex coloured = option;
    const QColor buttonText(200, 20, 120);
    coloured.palette.setColor(QPalette::ButtonText, buttonText);
    const QImage loose = render(QSize(120, 20), [&](QPainter *p) {
        QVERIFY(suite.engine().drawMdiControls(&coloured, p, &looseArea));
    });
    int glyph = 0;
    for (int y = close.top(); y <= close.bottom(); ++y) {
        for (int x = close.left(); x <= close.right(); ++x)
            glyph += hasColor(loose, QPoint(x, y), buttonText, 8) ? 1 : 0;
    }
    QVERIFY2(glyph > 0, "the close glyph is not in the button text colour");

    // In a ribbon window the pressed button's panel is the ribbon's highlight.
    option.activeSubControls = QStyle::SC_MdiCloseButton;
    option.state |= QStyle::State_Sunken;
    const QImage pressed = render(QSize(120, 20), [&](QPainter *p) {
        QVERIFY(suite.engine().drawMdiControls(&option, p, ribbonArea));
    });
    // Asked from the engine with the same palette and area, so the test follows the ribbon's
    // colour instead of repeating it. The sample 2 pixels in from the corner avoids the button's
    // outer edge.
    const QColor fill = suite.engine().buttonHighlightColor(option.palette, true, false, ribbonArea);
    QVERIFY(fill.isValid());
    QVERIFY(hasColor(pressed, close.topLeft() + QPoint(2, 2), fill, 0));
}

QTEST_MAIN(tst_StyleFrame)
#include "tst_styleframe.moc"
