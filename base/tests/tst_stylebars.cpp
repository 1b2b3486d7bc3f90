// Progress bars (the flat bar of the suite's styles, and the ribbon's
// animated bar) and transient scroll bars that fade in and out.
#include "paintinghelpers_p.h"
#include "styletesthelpers.h"

#include "progressbaranimation.h"
#include "scrollbaranimation.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <cmath>

// Checks the pixels and the animation state that a style leaves behind when it paints progress
// bars and scroll bars. The tests fill a style option by hand, paint it into an off-screen image
// through the style or straight through its engine, and then read single pixels or painted bounds.
// For animated controls the engine keeps an animation that can be looked up by widget, so the
// order of paints matters: a first paint gives the state that a later paint with other values is
// compared with. Tests move an animation in time by changing its delay, which spares them from
// waiting.
class RibbonProgressBar : public QWidget
{
    Q_OBJECT
};

using namespace StyleTest;

namespace {

// The style object is left unset, and the tests of the animated bar fill it in themselves. The
// horizontal flag belongs in the state because styles read a progress bar's orientation from
// there.
QStyleOptionProgressBar progressOption(int minimum, int maximum, int progress, const QRect &rect)
{
    QStyleOptionProgressBar option;
    option.rect = rect;
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.minimum = minimum;
    option.maximum = maximum;
    option.progress = progress;
    return option;
}

// No sub-control is active, so the option describes an idle bar until a test sets
// activeSubControls. Position 30 of 0 to 100 keeps the handle off the left end, which leaves
// columns beside it where a track would show.
QStyleOptionSlider scrollBarOption()
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 200, 12);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = 30;
    option.sliderValue = 30;
    option.pageStep = 20;
    option.singleStep = 1;
    option.subControls = QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage
        | QStyle::SC_ScrollBarSubPage;
    return option;
}

// The first row, from the top, with anything painted in the columns of rect.
int firstPaintedRow(const QImage &image, const QRect &rect)
{
    // Only the columns of the rectangle count; its own rows are ignored and the full image height
    // is searched, so paint above the slider's nominal rectangle is found too. The result is -1
    // when those columns are empty.
    const QRect ink = paintedBounds(image, QRect(rect.left(), 0, rect.width(), image.height()));
    return ink.isEmpty() ? -1 : ink.top();
}

} // namespace

// There are no members: each test builds its own style and widgets, so no animation or recorded
// value carries over from one test to the next. A slot ending in _data supplies the rows for the
// slot it is named after.
class tst_StyleBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void flatChunk_data();
    void flatChunk();
    void flatChunkOnlyInSuiteStyles();
    void twoColourLabel_data();
    void twoColourLabel();
    void labelReadsOnChunk();

    void resetRibbonBarDrawsNothing();
    void ribbonBarSlides();
    void ribbonBarFraction_data();
    void ribbonBarFraction();
    void completeRibbonBarHoldsThenFades();
    void ribbonBarWithoutAnimations();
    void ribbonBarNeedsItsClass();

    void idleScrollBarIsThinAndFadesOut();
    void hoveredScrollBarGrows();
    void scrollBarLeftAfterHoverStaysWide();
    void scrollBarTakesScrollAreaPalette();
    void scrollBarWithoutWidget();
    void scrollBarThroughTheStyle();
};

void tst_StyleBars::init()
{
    // Turns a warning into a test failure, except the one named in the negative lookahead, which
    // some platform plugins print for reasons unrelated to painting. Qt Test drops these patterns
    // when a test function ends, so they are set again before each one.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleBars::flatChunk_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("rightToLeft");
    // Both lists hold columns of the image, not offsets into the bar, so the bar's own columns run
    // from 10 to 109.
    QTest::addColumn<QList<int>>("filled");   // columns inside the chunk
    QTest::addColumn<QList<int>>("unfilled"); // columns left alone
    // The bar is (10, 5, 100, 20).
    QTest::newRow("half") << 0 << 100 << 50 << false << false << QList<int> { 30, 55 } << QList<int> { 62, 100 };
    // Inverted, the chunk grows from the right end: half of 100 columns is 60 to 109. The samples
    // 54 and 65 stay a few columns clear of the boundary, so rounding or a soft edge there does
    // not decide the result.
    QTest::newRow("half, inverted") << 0 << 100 << 50 << true << false << QList<int> { 65, 100 }
                                    << QList<int> { 20, 54 };
    QTest::newRow("half, right to left") << 0 << 100 << 50 << false << true << QList<int> { 65, 100 }
                                         << QList<int> { 20, 54 };
    // Inversion and right-to-left layout each mirror the bar, so together they cancel out and the
    // chunk is back on the left.
    QTest::newRow("half, inverted right to left") << 0 << 100 << 50 << true << true << QList<int> { 30, 55 }
                                                  << QList<int> { 62, 100 };
    // The fraction is taken from the minimum, not from zero: (200 - 100) / (300 - 100) = 0.5.
    // Dividing 200 by 300 would fill up to about column 76 and fail at column 62.
    QTest::newRow("offset range") << 100 << 300 << 200 << false << false << QList<int> { 30, 55 }
                                  << QList<int> { 62, 100 };
    // A busy bar drawn for no widget rests its third in the middle.
    QTest::newRow("busy") << 0 << 0 << 0 << false << false << QList<int> { 50, 60, 70 } << QList<int> { 12, 30, 90, 107 };
    // Columns 12 and 107 lie two in from the ends, which shows that a full chunk reaches both
    // sides of the bar.
    QTest::newRow("full") << 0 << 100 << 100 << false << false << QList<int> { 12, 60, 107 } << QList<int> {};
    QTest::newRow("above the maximum") << 0 << 100 << 250 << false << false << QList<int> { 12, 60, 107 }
                                       << QList<int> {};
    // A value under the minimum is an empty bar, not a chunk of negative width.
    QTest::newRow("below the minimum") << 0 << 100 << -40 << false << false << QList<int> {}
                                       << QList<int> { 30, 60, 100 };
    // A reversed range has no usable fraction and paints no chunk, although its progress of 50
    // lies between the two numbers.
    QTest::newRow("maximum below minimum") << 100 << 0 << 50 << false << false << QList<int> {}
                                           << QList<int> { 30, 60, 100 };
}

void tst_StyleBars::flatChunk()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(bool, inverted);
    QFETCH(bool, rightToLeft);
    QFETCH(QList<int>, filled);
    QFETCH(QList<int>, unfilled);
    // The argument selects the suite's flat look. A style built without it declines these
    // elements, as flatChunkOnlyInSuiteStyles shows.
    TestStyle style(true);
    const QRect bar(10, 5, 100, 20);
    QStyleOptionProgressBar option = progressOption(minimum, maximum, progress, bar);
    option.invertedAppearance = inverted;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage image = render(QSize(130, 30), [&](QPainter *p) {
        // Passing no widget means there is nothing to attach an animation to, so the busy row gets
        // a fixed position that can be compared.
        style.drawControl(QStyle::CE_ProgressBarContents, &option, p, nullptr);
    });
    const QColor highlight = testPalette().color(QPalette::Highlight);
    for (const int x : filled)
        QVERIFY2(hasColor(image, QPoint(x, 15), highlight, 0), qPrintable(QString::number(x)));
    // Pixels outside the chunk must be exactly as they were before painting: the contents element
    // fills the chunk and does not draw a groove behind it.
    for (const int x : unfilled)
        QVERIFY2(image.pixel(x, 15) == untouched, qPrintable(QString::number(x)));
    // Nothing lands right of the bar, whatever the value.
    QCOMPARE(paintedBounds(image, QRect(bar.right() + 1, 0, 20, 30)), QRect());
}

void tst_StyleBars::flatChunkOnlyInSuiteStyles()
{
    TestStyle plain;
    const QStyleOptionProgressBar option = progressOption(0, 100, 50, QRect(0, 0, 100, 20));
    QStyleOption other;
    other.rect = option.rect;
    TestStyle suite(true);
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        // The return value tells the caller whether the engine took the element over. False hands
        // it to the base style, which this test does not call, so the image stays blank.
        QVERIFY(!plain.engine().drawProgressBarContents(&option, p, nullptr));
        QVERIFY(!plain.engine().drawProgressBarLabel(&option, p, nullptr));
        // A suite style claims the element even when the option is of the wrong kind, and then
        // paints nothing. Returning true keeps the base style from drawing its own bar instead.
        QVERIFY(suite.engine().drawProgressBarContents(&other, p, nullptr));
        QVERIFY(suite.engine().drawProgressBarLabel(&other, p, nullptr));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleBars::twoColourLabel_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("inverted");
    // The split is where the label changes colour, which is the edge of the chunk in a bar 200
    // wide.
    QTest::addColumn<int>("split"); // first column of the right part; -1 no split
    QTest::addColumn<bool>("leftHighlighted");
    // 30 % of 200 columns is 60, so the chunk covers columns 0 to 59 and the text over it is
    // highlighted.
    QTest::newRow("30 %") << 30 << false << 60 << true;
    // The same 60 columns now sit at the right end, from 200 - 60 = 140 on, so the left part
    // carries the plain colour.
    QTest::newRow("30 %, inverted") << 30 << true << 140 << false;
    // Outside the range the label is not split at all and keeps the plain colour over its full
    // width, even for 150 of 100, where the chunk itself would be full.
    QTest::newRow("above the range") << 150 << false << -1 << false;
    QTest::newRow("below the range") << -10 << false << -1 << false;
}

void tst_StyleBars::twoColourLabel()
{
    QFETCH(int, progress);
    QFETCH(bool, inverted);
    QFETCH(int, split);
    QFETCH(bool, leftHighlighted);
    TestStyle style(true);
    QStyleOptionProgressBar option = progressOption(0, 100, progress, QRect(0, 0, 200, 24));
    option.invertedAppearance = inverted;
    // A highlighted-text colour that reads on the chunk (one that does not
    // gives way to black or white), told from the plain blue text by its red.
    option.palette.setColor(QPalette::Highlight, QColor(0, 60, 120));
    option.palette.setColor(QPalette::HighlightedText, QColor(255, 200, 100));
    // A caption that reaches across the split.
    const QFontMetricsF metrics(QApplication::font());
    QString text;
    // At 170 or more of the 200 columns the caption crosses both column 60 and column 140 wherever
    // it is aligned. Measuring the font instead of fixing the number of letters keeps that true
    // for other fonts.
    while (metrics.horizontalAdvance(text) < 170)
        text += QLatin1Char('M');
    option.text = text;
    const QImage image = render(QSize(200, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ProgressBarLabel, &option, p, nullptr);
    });
    // Highlighted text over the chunk, plain text elsewhere.
    int left = 0;
    int right = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Fainter pixels are the soft edges of the letters, whose colour is too imprecise to
            // be assigned to one of the two text colours.
            if (qAlpha(pixel) < 128)
                continue;
            const bool red = qRed(pixel) > qBlue(pixel);
            if (split < 0) {
                QVERIFY(!red);
            } else if (x < split) {
                QCOMPARE(red, leftHighlighted);
                ++left;
            } else {
                QCOMPARE(red, !leftHighlighted);
                ++right;
            }
        }
    }
    if (split >= 0) {
        // Without these counts the test would pass on a label that drew nothing, or that drew on
        // one side only.
        QVERIFY(left > 0);
        QVERIFY(right > 0);
    } else {
        QVERIFY(!isBlank(image));
    }
}

// A highlighted-text colour that does not read on the chunk (red on blue)
// gives way to black or white, whichever reads there.
void tst_StyleBars::labelReadsOnChunk()
{
    TestStyle style(true);
    // At 100 of 100 the chunk lies under the whole label, so each fully opaque pixel can be held
    // to the contrast with the chunk's colour.
    QStyleOptionProgressBar option = progressOption(0, 100, 100, QRect(0, 0, 200, 24));
    option.text = QStringLiteral("MMMM");
    const QColor chunk = option.palette.color(QPalette::Highlight);
    // At the screen's pixel ratio, as the user reads it: text drawn unscaled
    // while Qt scales has no hinting, and no pixel of it is fully opaque.
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(QSize(200, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The painter gets a scope of its own so that painting has ended before the pixels are
        // read.
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ProgressBarLabel, &option, &painter, nullptr);
    }
    int opaque = 0;
    // The loops run over device pixels, not logical ones: at a ratio of 2 the image is 400 by 48,
    // while the option still says 200 by 24.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255)
                continue;
            // Counted so that a label without any fully opaque pixel fails at the end instead of
            // skipping every contrast check.
            ++opaque;
            QVERIFY2(colorContrast(QColor::fromRgb(pixel), chunk) >= 4.5, qPrintable(QColor::fromRgb(pixel).name()));
        }
    }
    QVERIFY(opaque > 0);
}

void tst_StyleBars::resetRibbonBarDrawsNothing()
{
    TestStyle style;
    RibbonProgressBar bar;
    // A reset QProgressBar reports its minimum minus one, hence -1 in a range that starts at 0.
    QStyleOptionProgressBar option = progressOption(0, 100, -1, QRect(0, 0, 100, 20));
    option.styleObject = &bar;
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ProgressBar, &option, p, &bar);
    });
    QVERIFY(isBlank(image));
    QVERIFY(style.engine().findAnimation(&bar) == nullptr);
}

void tst_StyleBars::ribbonBarSlides()
{
    TestStyle style;
    RibbonProgressBar bar;
    const QRect rect(0, 0, 100, 20);
    QStyleOptionProgressBar option = progressOption(0, 100, 30, rect);
    option.styleObject = &bar;
    // The first paint records the value; the base style draws the bar.
    render(rect.size(), [&](QPainter *p) {
        QVERIFY(!style.engine().drawProgressBar(&option, p, &bar));
    });
    // The recorded values live on the widget as dynamic properties, where the next paint finds
    // them and can tell that something has changed.
    QCOMPARE(bar.property("_q_styleval").toInt(), 30);
    QCOMPARE(bar.property("_q_stylemin").toInt(), 0);
    QCOMPARE(bar.property("_q_stylemax").toInt(), 100);

    option.progress = 60;
    const auto drawn = [&] {
        return render(rect.size(), [&](QPainter *p) {
            // True now, because the value differs from the recorded 30: the engine draws this
            // frame of the slide itself. QVERIFY leaves only the inner lambda when it fails, which
            // is why that lambda returns nothing.
            QVERIFY(style.engine().drawProgressBar(&option, p, &bar));
        });
    };
    // What the base style shows for a fraction of the bar.
    const auto baseAt = [&](int permille) {
        // Rescaling the range to 0 to 1000 lets the base style draw fractions in steps of 0.001,
        // so 300 here stands for 30 of 100.
        QStyleOptionProgressBar frame = option;
        frame.minimum = 0;
        frame.maximum = 1000;
        frame.progress = permille;
        return render(rect.size(), [&](QPainter *p) {
            style.baseStyle()->drawControl(QStyle::CE_ProgressBar, &frame, p, &bar);
        });
    };
    QImage start = drawn();
    // The cast gives null both for a missing animation and for one of another type, and the next
    // check catches either case.
    auto *animation = dynamic_cast<ProgressBarAnimation *>(style.engine().findAnimation(&bar));
    QVERIFY(animation != nullptr);
    QCOMPARE(animation->duration(), 450);
    QCOMPARE(animation->from(), 0.3);
    QCOMPARE(animation->to(), 0.6);
    // Held at its start, the slide shows the old value...
    animation->setDelay(60000);
    // A delay of a minute puts the start far ahead of the clock, so this repaint shows the first
    // frame. The negative delay used below does the reverse and lets the animation look long
    // finished.
    start = drawn();
    QCOMPARE(start, baseAt(300));
    // ...and at its end the new one.
    animation->setDelay(-60000);
    QCOMPARE(drawn(), baseAt(600));
    QCOMPARE(animation->current(), 0.6);

    // A new value during the slide continues from where the bar is.
    animation->setDelay(60000);
    // Places the bar half way between 0.3 and 0.6 by hand. The next paint must take 0.45 as its
    // start; taking the recorded 0.6 would make the bar jump.
    animation->setCurrent(0.45);
    option.progress = 90;
    drawn();
    QCOMPARE(animation->from(), 0.45);
    QCOMPARE(animation->to(), 0.9);
    // Ends the animation while the bar it belongs to still exists.
    style.engine().stopAnimation(&bar);
}

void tst_StyleBars::ribbonBarFraction_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("fromFraction");
    QTest::addColumn<double>("toFraction");
    // (75 - 50) / 100 = 0.25 and (100 - 50) / 100 = 0.5.
    QTest::newRow("offset range") << 50 << 150 << 75 << 100 << 0.25 << 0.5;
    // 250 is clamped to 1.0 but still slides there from 0.2. A value equal to the maximum behaves
    // differently and starts at 1.0, as completeRibbonBarHoldsThenFades shows.
    QTest::newRow("above the range") << 0 << 100 << 20 << 250 << 0.2 << 1.0;
    QTest::newRow("below the range") << 0 << 100 << 20 << -30 << 0.2 << 0.0;
    // An empty range would divide by zero, so both ends become 0. The change from 3 to 6 still
    // starts an animation.
    QTest::newRow("busy bar") << 0 << 0 << 3 << 6 << 0.0 << 0.0;
    QTest::newRow("maximum below minimum") << 10 << 0 << 3 << 6 << 0.0 << 0.0;
}

void tst_StyleBars::ribbonBarFraction()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, fromFraction);
    QFETCH(double, toFraction);
    TestStyle style;
    RibbonProgressBar bar;
    QStyleOptionProgressBar option = progressOption(minimum, maximum, from, QRect(0, 0, 100, 20));
    option.styleObject = &bar;
    render(QSize(100, 20), [&](QPainter *p) {
        // The results are ignored here because the two calls answer differently: the first one
        // records and declines, the second one draws.
        style.engine().drawProgressBar(&option, p, &bar);
        option.progress = to;
        style.engine().drawProgressBar(&option, p, &bar);
    });
    auto *animation = dynamic_cast<ProgressBarAnimation *>(style.engine().findAnimation(&bar));
    QVERIFY(animation != nullptr);
    QCOMPARE(animation->from(), fromFraction);
    QCOMPARE(animation->to(), toFraction);
    QVERIFY(animation->current() >= 0.0 && animation->current() <= 1.0);
    style.engine().stopAnimation(&bar);
}

void tst_StyleBars::completeRibbonBarHoldsThenFades()
{
    TestStyle style;
    RibbonProgressBar bar;
    const QRect rect(0, 0, 100, 20);
    QStyleOptionProgressBar option = progressOption(0, 100, 50, rect);
    option.styleObject = &bar;
    const auto draw = [&] {
        return render(rect.size(), [&](QPainter *p) {
            QVERIFY(style.engine().drawProgressBar(&option, p, &bar));
        });
    };
    // This paint only records 50. It bypasses the draw helper, which insists on true, since a
    // first paint returns false.
    render(rect.size(), [&](QPainter *p) { style.engine().drawProgressBar(&option, p, &bar); });
    option.progress = 100;
    draw();
    auto *animation = dynamic_cast<ProgressBarAnimation *>(style.engine().findAnimation(&bar));
    QVERIFY(animation != nullptr);
    // Complete: the bar shows full for a second, then fades over 450 ms.
    QCOMPARE(animation->from(), 1.0);
    QCOMPARE(animation->to(), 1.0);
    QCOMPARE(animation->delay(), 1000);
    QCOMPARE(animation->duration(), 450);
    // Already holds 100 of 100, so the base style's full bar serves as the reference for both the
    // hold and the fade.
    QStyleOptionProgressBar full = option;
    const QImage opaque = render(rect.size(), [&](QPainter *p) {
        style.baseStyle()->drawControl(QStyle::CE_ProgressBar, &full, p, &bar);
    });
    const QPoint inside(50, 10);
    QVERIFY(qAlpha(opaque.pixel(inside)) == 255);

    // Hold: the second of delay has not passed.
    animation->setDelay(60000);
    QCOMPARE(draw(), opaque);
    // Half way through the fade (a long fade, so that the clock does not move it).
    animation->setDuration(100000000);
    // 50,000,000 of 100,000,000 ms is half the fade. A second of real time moves it by only
    // 0.00001, so a slow machine does not change the picture.
    animation->setDelay(-50000000);
    const QImage half = draw();
    const QImage expectedHalf = render(rect.size(), [&](QPainter *p) {
        p->setOpacity(0.5);
        style.baseStyle()->drawControl(QStyle::CE_ProgressBar, &full, p, &bar);
    });
    // Within a step of rounding: the clock still moves the fade a little.
    QVERIFY(sameImage(half, expectedHalf, 3));
    QVERIFY(qAlpha(half.pixel(inside)) < 255);
    // Faded out.
    animation->setDuration(450);
    animation->setDelay(-60000);
    QVERIFY(isBlank(draw()));
    // The repaint above is what notices that the time is up, so this has to be checked after it.
    QVERIFY(!animation->isRunning());

    // Once the finished animation is gone the complete bar stays hidden.
    style.engine().stopAnimation(&bar);
    // With no animation left, the engine relies on the recorded value: 100 was already seen and is
    // unchanged, so it neither draws the bar nor starts another hold.
    QVERIFY(isBlank(draw()));
    QVERIFY(style.engine().findAnimation(&bar) == nullptr);
}

void tst_StyleBars::ribbonBarWithoutAnimations()
{
    TestStyle style;
    style.setAnimationEnabled(false);
    RibbonProgressBar bar;
    QStyleOptionProgressBar option = progressOption(0, 100, 20, QRect(0, 0, 100, 20));
    option.styleObject = &bar;
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        // False for a first and for a changed value alike: with animations off the base style
        // shows the new value at once.
        QVERIFY(!style.engine().drawProgressBar(&option, p, &bar));
        option.progress = 70;
        QVERIFY(!style.engine().drawProgressBar(&option, p, &bar));
        // A complete bar is not drawn at all.
        option.progress = 100;
        QVERIFY(style.engine().drawProgressBar(&option, p, &bar));
    });
    QVERIFY(isBlank(image));
    QVERIFY(style.engine().findAnimation(&bar) == nullptr);
}

void tst_StyleBars::ribbonBarNeedsItsClass()
{
    TestStyle style;
    QWidget other;
    // The reset value is used because a real ribbon bar would be taken over and left undrawn with
    // it. Getting false therefore shows that the widget or the option was refused, not the value.
    QStyleOptionProgressBar option = progressOption(0, 100, -1, QRect(0, 0, 100, 20));
    option.styleObject = &other;
    QStyleOption plain;
    RibbonProgressBar bar;
    const QImage image = render(QSize(100, 20), [&](QPainter *p) {
        QVERIFY(!style.engine().drawProgressBar(&option, p, &other));
        QVERIFY(!style.engine().drawProgressBar(&option, p, nullptr));
        QVERIFY(!style.engine().drawProgressBar(&plain, p, &bar));
    });
    QVERIFY(isBlank(image));
    // A refused widget must not be written to either, so no recorded value may appear among its
    // properties.
    QVERIFY(!other.property("_q_styleval").isValid());
}

void tst_StyleBars::idleScrollBarIsThinAndFadesOut()
{
    TestStyle style;
    QScrollBar scrollBar(Qt::Horizontal);
    const QStyleOptionSlider option = scrollBarOption();
    // Asking the style for the handle's rectangle keeps the sampled columns right if its size or
    // position changes.
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &scrollBar);
    const auto draw = [&] {
        return render(QSize(200, 20), [&](QPainter *p) {
            QVERIFY(style.engine().drawScrollBarTransient(&option, p, &scrollBar));
        });
    };
    const QImage first = draw();
    auto *animation = dynamic_cast<ScrollbarAnimation *>(style.engine().findAnimation(&scrollBar));
    QVERIFY(animation != nullptr);
    QVERIFY(!animation->isFadeIn());
    QCOMPARE(animation->delay(), 450);
    QCOMPARE(animation->duration(), 650);
    // Thin: the bar's edge moves in by 5 of its 12 pixels, the handle a
    // further 2; no track.
    QCOMPARE(firstPaintedRow(first, slider), 7);
    // Row 9 lies below the handle's first row, 7, and so clear of its soft upper edge.
    const QPoint handle(slider.center().x(), 9);
    QCOMPARE(qAlpha(first.pixel(handle)), 60);
    QCOMPARE(qRed(first.pixel(handle)), 0);
    // Stops short of the handle to leave room for its soft left edge; a track would show up in
    // these columns.
    QCOMPARE(paintedBounds(first, QRect(0, 0, slider.left() - 1, 20)), QRect());

    // Unchanged repaints keep fading on the same animation.
    animation->setDuration(100000000);
    animation->setDelay(-50000000);
    const QImage half = draw();
    // The same pointer must come back. A repaint that started a new animation would begin the
    // delay again, and a bar repainted often would never fade.
    QCOMPARE(style.engine().findAnimation(&scrollBar), animation);
    QVERIFY(qAbs(qAlpha(half.pixel(handle)) - 30) <= 2);
    animation->setDuration(650);
    animation->setDelay(-60000);
    QVERIFY(isBlank(draw()));

    // After the fade-out has ended an idle, unchanged bar stays invisible.
    style.engine().stopAnimation(&scrollBar);
    QVERIFY(isBlank(draw()));
    QVERIFY(style.engine().findAnimation(&scrollBar) == nullptr);
}

void tst_StyleBars::hoveredScrollBarGrows()
{
    TestStyle style;
    QScrollBar scrollBar(Qt::Horizontal);
    QStyleOptionSlider option = scrollBarOption();
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &scrollBar);
    const auto draw = [&] {
        // The image has 20 rows for an option of 12, so that a bar that grows beyond its rectangle
        // is not cut off.
        return render(QSize(200, 20), [&](QPainter *p) {
            QVERIFY(style.engine().drawScrollBarTransient(&option, p, &scrollBar));
        });
    };
    // The idle paint comes first, so that the next one sees the pointer arrive and replaces the
    // fade-out with a growth.
    draw();
    option.activeSubControls = QStyle::SC_ScrollBarSlider;
    draw();
    auto *animation = dynamic_cast<ScrollbarAnimation *>(style.engine().findAnimation(&scrollBar));
    QVERIFY(animation != nullptr);
    QVERIFY(animation->isFadeIn());
    QCOMPARE(animation->duration(), 200);
    QCOMPARE(animation->delay(), 0);

    // At the start of the growth the handle is thin and the track faint.
    animation->setDelay(60000);
    const QImage thin = draw();
    // The track's antialiased top line reaches half a pixel above its edge.
    QCOMPARE(firstPaintedRow(thin, slider), 4);
    // Grown: full thickness from the top, scaled to 13/9: the track reaches
    // row 16 (12 * 13 / 9 = 17 rows).
    animation->setDelay(-60000);
    const QImage grown = draw();
    QCOMPARE(firstPaintedRow(grown, slider), 0);
    QCOMPARE(paintedBounds(grown).bottom(), 16);
    QVERIFY(qAlpha(grown.pixel(slider.center().x(), 4)) > 0);
    style.engine().stopAnimation(&scrollBar);
}

void tst_StyleBars::scrollBarLeftAfterHoverStaysWide()
{
    TestStyle style;
    QScrollBar scrollBar(Qt::Horizontal);
    QStyleOptionSlider option = scrollBarOption();
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &scrollBar);
    const auto draw = [&] {
        return render(QSize(200, 20), [&](QPainter *p) {
            QVERIFY(style.engine().drawScrollBarTransient(&option, p, &scrollBar));
        });
    };
    option.activeSubControls = QStyle::SC_ScrollBarSlider;
    draw();
    // The pointer has left the bar. The engine must remember that it was wide, since this option
    // looks like that of a bar that was never hovered.
    option.activeSubControls = QStyle::SC_None;
    const QImage left = draw();
    auto *animation = dynamic_cast<ScrollbarAnimation *>(style.engine().findAnimation(&scrollBar));
    QVERIFY(animation != nullptr);
    QVERIFY(!animation->isFadeIn());
    // The expanded flag separates this fade-out from the idle one, whose handle starts at row 7
    // instead of row 0.
    QVERIFY(animation->isExpanded());
    // It fades out at full width, with its track.
    QCOMPARE(firstPaintedRow(left, slider), 0);
    style.engine().stopAnimation(&scrollBar);
}

void tst_StyleBars::scrollBarTakesScrollAreaPalette()
{
    TestStyle style;
    QScrollArea area;
    QPalette dark = area.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    area.setPalette(dark);
    QScrollBar *scrollBar = area.horizontalScrollBar();
    // Qt puts the scroll bar in a container inside the area, so looking at the direct parent alone
    // does not reach the area.
    QVERIFY(scrollBar->parentWidget() != &area);
    // This option still carries the test palette, so the dark base can only have come from the
    // scroll area.
    const QStyleOptionSlider option = scrollBarOption();
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, scrollBar);
    const QImage image = render(QSize(200, 20), [&](QPainter *p) {
        QVERIFY(style.engine().drawScrollBarTransient(&option, p, scrollBar));
    });
    // On a dark base the handle is white at 90 of 255.
    const QRgb handle = image.pixel(slider.center().x(), 9);
    QCOMPARE(qAlpha(handle), 90);
    // Red equals alpha because the pixel is premultiplied: white at 90 of 255 is stored as 255 *
    // 90 / 255 = 90.
    QCOMPARE(qRed(handle), 90);
    style.engine().stopAnimation(scrollBar);
}

void tst_StyleBars::scrollBarWithoutWidget()
{
    TestStyle style;
    const QStyleOptionSlider option = scrollBarOption();
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    const QImage image = render(QSize(200, 20), [&](QPainter *p) {
        p->setOpacity(0.5);
        QVERIFY(style.engine().drawScrollBarTransient(&option, p, nullptr));
    });
    // Thin, at the caller's opacity.
    QCOMPARE(firstPaintedRow(image, slider), 7);
    // The handle's alpha of 60 is multiplied by the painter's 0.5, which gives 30. Setting the
    // opacity outright would lose the caller's share.
    QCOMPARE(qAlpha(image.pixel(slider.center().x(), 9)), 30);

    QStyleOptionComplex other;
    other.rect = option.rect;
    const QImage nothing = render(QSize(200, 20), [&](QPainter *p) {
        // An option that is not a slider is claimed but not drawn, so the base style is kept from
        // painting an ordinary scroll bar.
        QVERIFY(style.engine().drawScrollBarTransient(&other, p, nullptr));
    });
    QVERIFY(isBlank(nothing));
}

void tst_StyleBars::scrollBarThroughTheStyle()
{
    // A scroll bar marked transient is drawn as an overlay by the style.
    TestStyle style;
    QScrollBar scrollBar(Qt::Horizontal);
    scrollBar.setProperty("orv_transient", true);
    const QStyleOptionSlider option = scrollBarOption();
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &scrollBar);
    const QImage image = render(QSize(200, 20), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, p, &scrollBar);
    });
    // Row 7 is the top of the thin overlay handle, which tells the transient path from an ordinary
    // scroll bar that fills its rectangle.
    QCOMPARE(firstPaintedRow(image, slider), 7);
    QVERIFY(style.engine().findAnimation(&scrollBar) != nullptr);
    style.engine().stopAnimation(&scrollBar);
}

// Supplies a main function that creates the QApplication the widgets need. The moc output is
// included below it because this source file declares Q_OBJECT classes itself.
QTEST_MAIN(tst_StyleBars)
#include "tst_stylebars.moc"
