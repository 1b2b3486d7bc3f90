// The design-driven styles draw each control as its state says: moving parts
// follow the value and lie where the geometry queries put them.
#include <QtTest/QtTest>

#include "dcstyle.h"
#include "dcstyle_p.h"
#include "designstyles_p.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "windowsuistyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using StyleFactory = std::function<DCStyle *()>;

// The rows carry factories, not styles, so a test can build a fresh style for each run and nothing
// cached by one run reaches the next. A test that calls this must fetch the column under the name
// "factory".
void addStyleRows()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::newRow("WindowsUI") << StyleFactory([] { return new WindowsUIStyle; });
    QTest::newRow("Microsoft365") << StyleFactory([] { return new Microsoft365Style; });
    QTest::newRow("colourised") << StyleFactory([] { return new FluentColorizedStyle; });
}

// Paints the widget at its own size with one image pixel per widget pixel, so a position in the
// image can be compared directly with a rectangle from the style. The widget need not be shown for
// this.
QImage renderWidget(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a style may leave parts of the widget unpainted.
    // White is also far from the marker colours, so the background is not taken for a drawn part.
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Compares channel by channel and ignores alpha. With the default tolerance (240, 10, 250) is near
// (255, 0, 255), as the differences are 15, 10 and 5, while a difference of 25 in one channel is
// enough to fail. A tolerance of 0 asks for the exact colour.
bool near(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The first and last index along a row (or a column) whose pixel is nearly
// the colour; (-1, -1) when there is none.
QPair<int, int> span(const QImage &image, int line, QRgb color, Qt::Orientation along)
{
    // Only the outermost matches count. Matches at 3, 4 and 9 give (3, 9), so a gap, such as text
    // drawn over a bar, does not shorten the result. It also means that two separate parts in one
    // colour are reported as a single span.
    int first = -1;
    int last = -1;
    const int length = along == Qt::Horizontal ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = along == Qt::Horizontal ? image.pixel(i, line) : image.pixel(line, i);
        if (near(pixel, color)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return { first, last };
}

// Colours no design uses: the parts linked to these palette roles are found by them.
const QRgb handleColor = qRgb(255, 0, 255);
// The two marker colours differ from each other, and from white, by far more than the tolerance of
// near(), so a pixel cannot match both. A replacement colour has to keep that distance.
const QRgb grooveColor = qRgb(0, 200, 0);

// Works on its own copy of the palette. Active, Inactive and Disabled are all set, so the marker
// colours show whichever group the widget paints with; a widget that was never shown is not in the
// active window.
QPalette markedPalette(QPalette palette)
{
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(handleColor));
        palette.setColor(group, QPalette::Dark, QColor::fromRgb(grooveColor));
    }
    return palette;
}

// Makes the protected initStyleOption() callable, so a test can ask the style about geometry with
// the same option the slider fills in for its own painting.
class Slider : public QSlider
{
public:
    using QSlider::QSlider;
    using QSlider::initStyleOption;
};

class ScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;
    using QScrollBar::initStyleOption;
};

// The lines across a slider that its groove reaches.
QSet<int> grooveLines(const QImage &image, Qt::Orientation orientation)
{
    // A line is a row of a horizontal slider and a column of a vertical one, and a single groove
    // pixel is enough to include it. The result depends on the value: where the progress covers
    // the groove completely, its lines are no longer found.
    QSet<int> lines;
    const int count = orientation == Qt::Horizontal ? image.height() : image.width();
    for (int line = 0; line < count; ++line) {
        if (span(image, line, grooveColor, orientation).first >= 0)
            lines.insert(line);
    }
    return lines;
}

// The drawn handle of a slider, along its length: the handle's colour in
// the lines across the slider that the groove (and the progress over it)
// does not reach.
QPair<int, int> drawnSliderHandle(const QImage &image, Qt::Orientation orientation, const QSet<int> &groove)
{
    const int lines = orientation == Qt::Horizontal ? image.height() : image.width();
    // The spans of the remaining lines are merged: (10, 20) on one line and (8, 22) on the next
    // give (8, 22). The start needs the test for a negative value, because qMin would otherwise
    // keep the -1; qMax replaces the -1 at the end by itself.
    QPair<int, int> handle(-1, -1);
    for (int line = 0; line < lines; ++line) {
        if (groove.contains(line))
            continue;
        const QPair<int, int> s = span(image, line, handleColor, orientation);
        if (s.first < 0)
            continue;
        handle.first = handle.first < 0 ? s.first : qMin(handle.first, s.first);
        handle.second = qMax(handle.second, s.second);
    }
    return handle;
}

// A design style over any document, for the tests.
class FixtureStyle : public DCStyle
{
public:
    // Starts from the private data of the Windows UI style; the test then loads its own document
    // into it with loadDesign().
    FixtureStyle()
        : DCStyle(*new WindowsUIStylePrivate)
    {
    }
};

// One solid component of the given colour.
QString solidComponent(const QString &name, const char *color, int width = 100, int height = 30)
{
    // Counts on over all calls, so no two components of a run share a class id. The number fills
    // the last group of the id, padded to twelve digits: the first call gives 000000000001.
    static int serial = 0;
    return QStringLiteral("<Component name=\"%1\" class=\"{C3000000-0000-0000-0000-%2}\" canonicalWidth=\"%3\" "
                          "canonicalHeight=\"%4\"><States><State name=\"Default\" active=\"true\" width=\"%3\" "
                          "height=\"%4\"><Appearance><Fill fillType=\"solid\" color=\"%5\"/></Appearance>"
                          "</State></States></Component>")
        .arg(name)
        .arg(++serial, 12, 10, QLatin1Char('0'))
        .arg(width)
        .arg(height)
        .arg(QLatin1String(color));
}

QString writeDesign(const QTemporaryDir &dir, const QString &components)
{
    // The file name is fixed, so a second call with the same directory overwrites the first
    // document. The directory removes its contents when it is destroyed and must therefore outlive
    // the loading.
    const QString path = dir.filePath(QStringLiteral("test.design"));
    QFile file(path);
    // An empty path tells the caller that nothing was written. On success the file is closed when
    // the function returns, so the document is complete on disk before the caller reads it.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DesignDocument version=\"1.0\">"
                              "<Themes><Theme name=\"Light Theme\"/></Themes><Root><Children><Components>"
                              "<Children>%1</Children></Components></Children></Root></DesignDocument>\n")
                   .arg(components)
                   .toUtf8());
    return path;
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot of the same name with "_data" first,
// to fill the table; the test then runs once per row. The two names must match exactly, or QFETCH
// finds no columns.
class tst_DCStyleControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sliderHandleFollowsValue_data();
    void sliderHandleFollowsValue();
    void scrollBarThumbLiesWhereItsRectSays_data();
    void scrollBarThumbLiesWhereItsRectSays();
    void progressChunkMatchesValueOnFirstPaint_data();
    void progressChunkMatchesValueOnFirstPaint();
    void headerSectionsByPosition();
    void positionModifiers_data();
    void positionModifiers();
    void disabledMenuItemsInDisabledTextColor_data();
    void disabledMenuItemsInDisabledTextColor();
    void progressTextFollowsTextVisible_data();
    void progressTextFollowsTextVisible();
    void toolButtonShowsWhatItsStyleSays_data();
    void toolButtonShowsWhatItsStyleSays();
    void checkableListItems_data();
    void checkableListItems();
    void rowNumbersKeepABoundedSetOfInstances_data();
    void rowNumbersKeepABoundedSetOfInstances();
};

void tst_DCStyleControls::sliderHandleFollowsValue_data()
{
    addStyleRows();
}

void tst_DCStyleControls::sliderHandleFollowsValue()
{
    QFETCH(StyleFactory, factory);
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        // setStyle() on a widget does not take ownership. The style is declared before the slider,
        // so the slider is destroyed first and never holds a dangling style.
        const std::unique_ptr<DCStyle> style(factory());
        Slider slider(orientation);
        slider.setStyle(style.get());
        slider.setPalette(markedPalette(slider.palette()));
        slider.setRange(0, 100);
        const QSize hint = slider.sizeHint();
        // The size hint gives the thickness the style wants, and only the length is fixed at 240
        // pixels, which leaves the handle room for clearly separate positions.
        slider.resize(orientation == Qt::Horizontal ? QSize(240, hint.height()) : QSize(hint.width(), 240));
        // Far below any real distance, so the check that the handle has moved on by more than 20
        // pixels also passes for the first value.
        int previousDistance = -1000;
        QSet<int> groove;
        for (int value : { 0, 25, 50, 100 }) {
            slider.setValue(value);
            const QImage image = renderWidget(&slider);
            QStyleOptionSlider option;
            slider.initStyleOption(&option);
            const QRect rect = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
            // Measured once, at the minimum, and kept for the larger values. The handle and the
            // filled part share one colour, so these lines are the only means of telling them
            // apart, and at 100 the fill may leave no groove colour to find. The values must
            // therefore begin with 0.
            if (value == 0)
                groove = grooveLines(image, orientation);
            // At the minimum the filled part is no longer than the handle.
            QVERIFY2(!groove.isEmpty(), "the groove is filled from end to end at the minimum");
            const QPair<int, int> drawn = drawnSliderHandle(image, orientation, groove);
            const QString where = QStringLiteral("%1 slider at %2: drawn %3..%4, handle rect %5,%6 %7x%8")
                                          .arg(orientation == Qt::Horizontal ? "horizontal" : "vertical")
                                          .arg(value).arg(drawn.first).arg(drawn.second).arg(rect.x())
                                          .arg(rect.y()).arg(rect.width()).arg(rect.height());
            QVERIFY2(drawn.first >= 0, qPrintable(where));
            // What is drawn and where a click lands agree.
            const int drawnCentre = (drawn.first + drawn.second + 1) / 2;
            const int rectCentre = orientation == Qt::Horizontal ? rect.center().x() : rect.center().y();
            QVERIFY2(qAbs(drawnCentre - rectCentre) <= 2, qPrintable(where));
            // The handle moves with the value, from the minimum's end of the
            // slider (the bottom of a vertical one) to the other.
            const int length = orientation == Qt::Horizontal ? slider.width() : slider.height();
            // Turns the position into a distance from the minimum's end, so one set of checks
            // serves both orientations. On a vertical slider of 240 pixels a handle centred at 230
            // is 239 - 230 = 9 pixels from the bottom.
            const int distance = option.upsideDown ? length - 1 - drawnCentre : drawnCentre;
            QVERIFY2(distance > previousDistance + 20, qPrintable(where));
            previousDistance = distance;
            const int handleLength = drawn.second - drawn.first + 1;
            // At the ends the handle must rest against the edge, with a few pixels for margins.
            // For a handle 20 pixels long on a slider of 240, the centre may be at most 14 from
            // the start at 0 and must be at least 225 from it at 100.
            if (value == 0)
                QVERIFY2(distance <= handleLength / 2 + 4, qPrintable(where));
            if (value == 100)
                QVERIFY2(distance >= length - handleLength / 2 - 5, qPrintable(where));
            // The groove is filled from the minimum's end up to the handle.
            const int middle = *std::min_element(groove.cbegin(), groove.cend()) + groove.size() / 2;
            const QPair<int, int> filled = span(image, middle, handleColor, orientation);
            // Mirroring swaps the ends: on an upside-down slider of 240 pixels a fill drawn at
            // 120..239 runs from 0 to 119, so the start is taken from the span's last pixel and
            // the end from its first.
            const int filledFrom = option.upsideDown ? length - 1 - filled.second : filled.first;
            const int filledTo = option.upsideDown ? length - 1 - filled.first : filled.second;
            // The span on this line may include the handle, which has the same colour, or stop
            // beneath it. The far end is therefore allowed to differ from the handle's centre by
            // one handle length.
            QVERIFY2(filled.first >= 0 && filledFrom <= 4 && qAbs(filledTo - distance) <= handleLength,
                     qPrintable(where + QStringLiteral(", filled %1..%2").arg(filled.first).arg(filled.second)));
        }
    }
}

void tst_DCStyleControls::scrollBarThumbLiesWhereItsRectSays_data()
{
    addStyleRows();
}

void tst_DCStyleControls::scrollBarThumbLiesWhereItsRectSays()
{
    QFETCH(StyleFactory, factory);
    for (Qt::Orientation orientation : { Qt::Vertical, Qt::Horizontal }) {
        const std::unique_ptr<DCStyle> style(factory());
        ScrollBar bar(orientation);
        bar.setStyle(style.get());
        bar.setRange(0, 100);
        bar.setPageStep(20);
        const QSize hint = bar.sizeHint();
        // As with the slider, the style chooses the thickness and the test the length. With a page
        // step of 20 in a range of 100 the thumb is well short of the groove and has room to
        // travel.
        bar.resize(orientation == Qt::Vertical ? QSize(hint.width(), 220) : QSize(220, hint.height()));
        int previousStart = -1000;
        for (int value : { 0, 50, 100 }) {
            bar.setValue(value);
            const QImage image = renderWidget(&bar);
            QStyleOptionSlider option;
            bar.initStyleOption(&option);
            const QRect thumb =
                    style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
            const QRect groove =
                    style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
            QVERIFY(thumb.isValid() && groove.contains(thumb.center()));
            // The thumb's colour where the rectangle says it is, the groove's
            // where the rectangle leaves the groove free.
            const QRgb thumbColor = image.pixel(thumb.center());
            const bool vertical = orientation == Qt::Vertical;
            const int line = vertical ? thumb.center().x() : thumb.center().y();
            const QPair<int, int> drawn = span(image, line, thumbColor, vertical ? Qt::Vertical : Qt::Horizontal);
            const int start = vertical ? thumb.top() : thumb.left();
            const int end = vertical ? thumb.bottom() : thumb.right();
            const QString where = QStringLiteral("%1 bar at %2: thumb drawn %3..%4, its rect %5..%6")
                                          .arg(vertical ? "vertical" : "horizontal")
                                          .arg(value).arg(drawn.first).arg(drawn.second).arg(start).arg(end);
            // Two checks in turn: nothing in the thumb's colour may lie outside the rectangle, and
            // the drawn thumb may fall short of it by at most 3 pixels at either end. A rectangle
            // of 40..80 accepts a start from 40 to 43 and an end from 77 to 80.
            QVERIFY2(drawn.first >= start && drawn.second <= end, qPrintable(where));
            QVERIFY2(drawn.first <= start + 3 && drawn.second >= end - 3, qPrintable(where));
            QVERIFY2(start > previousStart + 20, qPrintable(where));
            previousStart = start;
        }
    }
}

void tst_DCStyleControls::progressChunkMatchesValueOnFirstPaint_data()
{
    addStyleRows();
}

void tst_DCStyleControls::progressChunkMatchesValueOnFirstPaint()
{
    QFETCH(StyleFactory, factory);
    // The widest row counts, since rows near the top and bottom are shorter when the chunk has
    // rounded corners. Text across the chunk does no harm, as span() looks only at the outermost
    // pixels. An image without a chunk gives 0.
    auto chunkWidth = [](const QImage &image) {
        int widest = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QPair<int, int> s = span(image, y, handleColor, Qt::Horizontal);
            if (s.first >= 0)
                widest = qMax(widest, s.second - s.first + 1);
        }
        return widest;
    };
    // Without a bar to reuse, this builds a style and a bar that live for one paint, so the
    // measured width owes nothing to earlier values. With one, only the value changes and whatever
    // the style has kept for that bar stays in play.
    auto paintOnce = [&](int value, QProgressBar *reuse = nullptr) {
        std::unique_ptr<DCStyle> style;
        std::unique_ptr<QProgressBar> own;
        QProgressBar *bar = reuse;
        if (bar == nullptr) {
            style.reset(factory());
            own = std::make_unique<QProgressBar>();
            bar = own.get();
            bar->setStyle(style.get());
            bar->setPalette(markedPalette(bar->palette()));
            bar->setRange(0, 100);
            bar->resize(200, bar->sizeHint().height());
        }
        bar->setValue(value);
        return chunkWidth(renderWidget(bar));
    };
    // The full width is measured, not taken from the 200 pixels of the bar, because a design may
    // leave a margin around the chunk. The later expectations are fractions of this width.
    const int full = paintOnce(100);
    QVERIFY(full > 150);
    // A fresh bar's first paint, then the same bar at other values.
    const std::unique_ptr<DCStyle> style(factory());
    QProgressBar bar;
    bar.setStyle(style.get());
    bar.setPalette(markedPalette(bar.palette()));
    bar.setRange(0, 100);
    bar.resize(200, bar.sizeHint().height());
    // The values go down as well as up, and 10 comes back after 50, so a width left over from the
    // previous paint would show. With a full width of 196, the value 10 expects 19.6, rounded to
    // 20, and accepts 18 to 22.
    for (int value : { 10, 50, 10, 90 }) {
        const int width = paintOnce(value, &bar);
        const int expected = qRound(full * value / 100.0);
        QVERIFY2(qAbs(width - expected) <= 2,
                 qPrintable(QStringLiteral("%1 %: chunk %2 px, %3 px expected").arg(value).arg(width).arg(expected)));
    }
}

void tst_DCStyleControls::headerSectionsByPosition()
{
    QTemporaryDir dir;
    FixtureStyle style;
    // The plain component and the three with a position each have a colour of their own, so the
    // pixel drawn in a section tells which component the style chose.
    QVERIFY(style.loadDesign(writeDesign(dir, solidComponent(QStringLiteral("Qt / HeaderSection"), "#ff808080")
                                                  + solidComponent(QStringLiteral("Qt / HeaderSection[:first]"), "#ffff0000")
                                                  + solidComponent(QStringLiteral("Qt / HeaderSection[:middle]"), "#ff00ff00")
                                                  + solidComponent(QStringLiteral("Qt / HeaderSection[:last]"), "#ff0000ff"))));
    QStandardItemModel model(1, 4);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.setStyle(&style);
    // Stretching is off and the header is exactly as wide as its four sections of 60 pixels, so
    // all of them are in view and the middle of a section is 30 pixels after its start.
    header.setStretchLastSection(false);
    header.resize(4 * 60, 30);
    for (int i = 0; i < 4; ++i)
        header.resizeSection(i, 60);
    QImage image = renderWidget(&header);
    const int y = image.height() / 2;
    // Beginning, two in the middle, end.
    const QRgb expected[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    for (int i = 0; i < 4; ++i) {
        const QRgb drawn = image.pixel(header.sectionPosition(i) + 30, y);
        QVERIFY2(near(drawn, expected[i], 0),
                 qPrintable(QStringLiteral("section %1 drawn in %2").arg(i).arg(QColor(drawn).name())));
    }
    // A lone section takes the plain component.
    QStandardItemModel one(1, 1);
    // With one section in the model the header reports the position as "only one", which has no
    // component of its own in the document. The size is unchanged, so y still marks the middle.
    header.setModel(&one);
    header.resizeSection(0, 60);
    image = renderWidget(&header);
    QVERIFY(near(image.pixel(30, y), qRgb(0x80, 0x80, 0x80), 0));
    // The header lets go of the local style before the two are destroyed.
    header.setStyle(nullptr);
}

void tst_DCStyleControls::positionModifiers_data()
{
    // The header and the tool box have separate position enums, so the table stores plain integers
    // and the first column says which enum to convert back to.
    QTest::addColumn<bool>("toolBox");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("modifier");
    // The modifiers of "[:first]", "[:middle]" and "[:last]"; none for the only one.
    QTest::newRow("header beginning") << false << int(QStyleOptionHeader::Beginning) << 32;
    QTest::newRow("header middle") << false << int(QStyleOptionHeader::Middle) << 64;
    QTest::newRow("header end") << false << int(QStyleOptionHeader::End) << 128;
    QTest::newRow("header only one") << false << int(QStyleOptionHeader::OnlyOneSection) << 0;
    QTest::newRow("tool box beginning") << true << int(QStyleOptionToolBox::Beginning) << 32;
    QTest::newRow("tool box middle") << true << int(QStyleOptionToolBox::Middle) << 64;
    QTest::newRow("tool box end") << true << int(QStyleOptionToolBox::End) << 128;
    QTest::newRow("tool box only one") << true << int(QStyleOptionToolBox::OnlyOneTab) << 0;
}

void tst_DCStyleControls::positionModifiers()
{
    QFETCH(bool, toolBox);
    QFETCH(int, position);
    QFETCH(int, modifier);
    // The request is built from the option alone: there is no widget, and the option keeps its
    // defaults apart from the position. A wrong modifier can therefore only come from how the
    // position is translated.
    WindowsUIStyle style;
    DCStyleDrawRequest request;
    const QWidget *widget = nullptr;
    if (toolBox) {
        QStyleOptionToolBox option;
        option.position = QStyleOptionToolBox::TabPosition(position);
        DCStylePrivate::get(&style)->buildControlRequest(request, widget, QStyle::CE_ToolBoxTab, &option);
    } else {
        QStyleOptionHeader option;
        option.position = QStyleOptionHeader::SectionPosition(position);
        DCStylePrivate::get(&style)->buildControlRequest(request, widget, QStyle::CE_Header, &option);
    }
    QCOMPARE(request.modifier, modifier);
}

void tst_DCStyleControls::disabledMenuItemsInDisabledTextColor_data()
{
    addStyleRows();
}

void tst_DCStyleControls::disabledMenuItemsInDisabledTextColor()
{
    QFETCH(StyleFactory, factory);
    const std::unique_ptr<DCStyle> style(factory());
    const QRgb enabledText = qRgb(255, 0, 0);
    const QRgb disabledText = qRgb(0, 0, 255);
    QMenu menu;
    menu.setStyle(style.get());
    QPalette palette = menu.palette();
    // Active and Inactive get the same colour, since the menu is not shown and the test should not
    // depend on which of them it paints with. Only the Disabled group differs.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::Text, QColor::fromRgb(enabledText));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgb(disabledText));
    menu.setPalette(palette);
    QAction *on = menu.addAction(QStringLiteral("WWWW Enabled"));
    QAction *off = menu.addAction(QStringLiteral("WWWW Disabled"));
    off->setEnabled(false);
    // The menu is never popped up, so its size is set here; the image then covers the item
    // rectangles read from actionGeometry() below.
    menu.resize(menu.sizeHint());
    const QImage image = renderWidget(&menu);
    // The text colours found inside each item's rectangle.
    auto count = [&](const QRect &rect, QRgb color) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += near(image.pixel(x, y), color, 60) ? 1 : 0;
        }
        return n;
    };
    const QRect onRect = menu.actionGeometry(on);
    const QRect offRect = menu.actionGeometry(off);
    QVERIFY(count(onRect, enabledText) > 10);
    QCOMPARE(count(onRect, disabledText), 0);
    QVERIFY2(count(offRect, disabledText) > 10, "the disabled item is not drawn in the disabled text colour");
    QCOMPARE(count(offRect, enabledText), 0);
}

void tst_DCStyleControls::progressTextFollowsTextVisible_data()
{
    addStyleRows();
}

void tst_DCStyleControls::progressTextFollowsTextVisible()
{
    QFETCH(StyleFactory, factory);
    const std::unique_ptr<DCStyle> style(factory());
    const QRgb textColor = qRgb(255, 0, 0);
    QProgressBar bar;
    bar.setStyle(style.get());
    QPalette palette = bar.palette();
    // Three roles get the colour, so the test holds whichever of them a style uses for the text.
    // Called without a group, setColor() sets the role in all groups.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, QColor::fromRgb(textColor));
    bar.setPalette(palette);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.resize(200, bar.sizeHint().height());
    // Renders afresh at each call, so the three counts below reflect the bar's state at that
    // moment. Switching the text off and on again on one bar shows that the style does not hold on
    // to an earlier answer.
    auto textPixels = [&] {
        const QImage image = renderWidget(&bar);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += near(image.pixel(x, y), textColor, 60) ? 1 : 0;
        }
        return n;
    };
    QVERIFY2(textPixels() > 10, "the text is not drawn");
    bar.setTextVisible(false);
    QCOMPARE(textPixels(), 0);
    bar.setTextVisible(true);
    QVERIFY(textPixels() > 10);
}

namespace {

// Counts exact values, alpha included, so the shades of an antialiased edge each add one. An area
// in a single flat colour gives 1 and an empty image 0.
int colorCount(const QImage &image)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return int(colors.size());
}

// The bounding box of the pixels nearly of the colour; null when there are none.
QRect boxOf(const QImage &image, QRgb color, int tolerance = 60)
{
    // Starts as a null rectangle, which leaves the other one unchanged when united with it. Pixels
    // at (3, 5) and (7, 6) give a box at 3,5 of 5x2. A single stray pixel is enough to stretch the
    // box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), color, tolerance))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QString describe(const QRect &r)
{
    return r.isNull() ? QStringLiteral("none")
                      : QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void tst_DCStyleControls::toolButtonShowsWhatItsStyleSays_data()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<int>("buttonStyle");
    const struct
    {
        const char *name;
        StyleFactory factory;
    } styles[] = { { "WindowsUI", [] { return new WindowsUIStyle; } },
                   { "Microsoft365", [] { return new Microsoft365Style; } } };
    const struct
    {
        const char *name;
        Qt::ToolButtonStyle style;
    } buttonStyles[] = { { "icon only", Qt::ToolButtonIconOnly },
                         { "text only", Qt::ToolButtonTextOnly },
                         { "text beside icon", Qt::ToolButtonTextBesideIcon },
                         { "text under icon", Qt::ToolButtonTextUnderIcon } };
    // Combines two styles with four button styles into eight rows, named for example "WindowsUI,
    // icon only", so a failure names the exact pair.
    for (const auto &style : styles) {
        for (const auto &buttonStyle : buttonStyles) {
            QTest::addRow("%s, %s", style.name, buttonStyle.name) << style.factory << int(buttonStyle.style);
        }
    }
}

void tst_DCStyleControls::toolButtonShowsWhatItsStyleSays()
{
    QFETCH(StyleFactory, factory);
    QFETCH(int, buttonStyle);
    const Qt::ToolButtonStyle mode = Qt::ToolButtonStyle(buttonStyle);
    const std::unique_ptr<DCStyle> style(factory());
    const QRgb iconColor = qRgb(255, 0, 255);
    const QRgb textColor = qRgb(0, 0, 255);
    // A solid square in one colour makes the icon measurable: the bounding box of that colour is
    // the icon as drawn, and a scaled or clipped icon shows in its size.
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(iconColor));
    QToolButton button;
    button.setStyle(style.get());
    QPalette palette = button.palette();
    for (QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText, QPalette::Text })
        palette.setColor(role, QColor::fromRgb(textColor));
    button.setPalette(palette);
    button.setIcon(QIcon(pixmap));
    button.setIconSize(QSize(16, 16));
    button.setText(QStringLiteral("Filter"));
    button.setToolButtonStyle(mode);
    // The button gets just the size the style asks for, so the checks cover the size hint together
    // with the painting: a hint that is too small would cut the contents off.
    button.resize(button.sizeHint());
    const QImage image = renderWidget(&button);
    const QRect icon = boxOf(image, iconColor, 20);
    const QRect text = boxOf(image, textColor);
    const QString where = QStringLiteral("button %1 x %2, icon %3, text %4")
                                  .arg(button.width()).arg(button.height()).arg(describe(icon), describe(text));
    const bool showsIcon = mode != Qt::ToolButtonTextOnly;
    const bool showsText = mode != Qt::ToolButtonIconOnly;
    // Both directions are tested at once. The box is null exactly when the part is missing, so for
    // a text-only button a drawn icon gives false != false and fails, and for the others a missing
    // icon gives true != true.
    QVERIFY2(icon.isNull() != showsIcon, qPrintable(where));
    QVERIFY2(text.isNull() != showsText, qPrintable(where));
    if (showsIcon) {
        // The whole icon, at its size.
        QVERIFY2(icon.width() >= 15 && icon.height() >= 15 && icon.width() <= 17, qPrintable(where));
    }
    if (showsText) {
        // The whole text inside the button: as wide as the font draws it.
        const QFontMetrics metrics(button.font());
        // The advance includes the space around the letters and the faint edge pixels are not
        // matched, so the drawn text may be 4 pixels narrower. Text that was clipped or shortened
        // would fall further below.
        QVERIFY2(text.width() >= metrics.horizontalAdvance(QStringLiteral("Filter")) - 4, qPrintable(where));
        QVERIFY2(QRect(QPoint(0, 0), button.size()).contains(text), qPrintable(where));
    }
    if (mode == Qt::ToolButtonTextBesideIcon)
        QVERIFY2(icon.right() < text.left(), qPrintable(where));
    if (mode == Qt::ToolButtonTextUnderIcon)
        QVERIFY2(icon.bottom() < text.top(), qPrintable(where));
    // An icon-only button is no wider than its icon needs; text makes it wider.
    if (mode == Qt::ToolButtonIconOnly)
        QVERIFY2(button.width() < 16 + QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("Filter")),
                 qPrintable(where));
}

namespace {
// Opens up the delegate's initStyleOption(), which adds the data of an index to an option: text,
// check state and the feature flags that the geometry queries depend on.
class OptionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    using QStyledItemDelegate::initStyleOption;
};
class OptionList : public QListWidget
{
public:
    using QListWidget::initViewItemOption;
};
} // namespace

void tst_DCStyleControls::checkableListItems_data()
{
    addStyleRows();
}

void tst_DCStyleControls::checkableListItems()
{
    QFETCH(StyleFactory, factory);
    const std::unique_ptr<DCStyle> style(factory());
    const QRgb textColor = qRgb(0, 0, 255);
    OptionList list;
    list.setStyle(style.get());
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(textColor));
    list.setPalette(palette);
    // setItemDelegate() does not take ownership; the list deletes the delegate as its parent.
    auto *delegate = new OptionDelegate(&list);
    list.setItemDelegate(delegate);
    const Qt::CheckState states[] = { Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked };
    for (Qt::CheckState state : states) {
        // An item constructed with the list as parent appends itself, so the rows follow the
        // array: 0 is unchecked, 1 partly checked and 2 checked.
        auto *item = new QListWidgetItem(QStringLiteral("WWW item"), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        item->setCheckState(state);
    }
    list.resize(240, 160);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The viewport is grabbed, not the whole list, because visualRect() and the mouse events below
    // use viewport coordinates, which a frame around the list would shift.
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QImage> boxes;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        // The order matters: the list supplies the basics such as font and palette, then the row's
        // rectangle is set, and the delegate fills in the item's own data last. Without that last
        // step there would be no check indicator to lay out.
        list.initViewItemOption(&option);
        option.rect = list.visualRect(index);
        delegate->initStyleOption(&option, index);
        QVERIFY(option.features & QStyleOptionViewItem::HasCheckIndicator);
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
        // The search is limited to this row, so the text of the others cannot stretch the box. The
        // result is relative to the copy and is moved back: in a row starting at 20, a find at 5
        // becomes 25.
        const QRect drawnText = boxOf(image.copy(option.rect), textColor).translated(option.rect.topLeft());
        const QString where = QStringLiteral("row %1 in %2: check %3, text %4, drawn text %5")
                                      .arg(row).arg(describe(option.rect), describe(check), describe(text),
                                                    describe(drawnText));
        // The whole box inside the row, with room to spare.
        QVERIFY2(check.isValid() && option.rect.adjusted(0, 1, 0, -1).contains(check), qPrintable(where));
        // Beside the text, not under it, and centred in the row.
        QVERIFY2(!check.intersects(text), qPrintable(where));
        QVERIFY2(qAbs(check.center().y() - option.rect.center().y()) <= 1, qPrintable(where));
        QVERIFY2(!drawnText.isNull() && drawnText.left() > check.right(), qPrintable(where));
        boxes.append(image.copy(check));
        // The background and one flat colour would give 2, so a real box with a frame or smooth
        // edges has to bring at least a third.
        QVERIFY2(colorCount(boxes.last()) > 2, qPrintable(where + QStringLiteral(": no box drawn")));
    }
    // The three states look different.
    QVERIFY2(boxes.at(0) != boxes.at(1), "unchecked and partly checked look alike");
    // QImage compares pixel by pixel, so any visible difference between the states is enough.
    QVERIFY2(boxes.at(1) != boxes.at(2), "partly checked and checked look alike");
    QVERIFY2(boxes.at(0) != boxes.at(2), "unchecked and checked look alike");
    // Clicking the drawn box changes the state.
    const QModelIndex first = list.model()->index(0, 0);
    QStyleOptionViewItem option;
    list.initViewItemOption(&option);
    option.rect = list.visualRect(first);
    delegate->initStyleOption(&option, first);
    // The delegate asks the style for this same rectangle when the mouse is released and ignores
    // clicks outside it, so the test links the drawn box to the one that responds.
    const QPoint centre = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // The item is tristate, so the first click takes it from unchecked to partly checked, not to
    // checked. The test asks only that it has left the unchecked state.
    QVERIFY(list.item(0)->checkState() != Qt::Unchecked);
    list.setStyle(nullptr);
}

namespace {
// A header whose sections' options a test builds as the header paints them.
class Header : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;
    using QHeaderView::initStyleOptionForIndex;
};
} // namespace

void tst_DCStyleControls::rowNumbersKeepABoundedSetOfInstances_data()
{
    addStyleRows();
}

// A table's row numbers scrolled through thousands of rows: the header keeps
// a bounded set of instances, and every row number in view still has one of
// its own, with its own state and hover animation.
void tst_DCStyleControls::rowNumbersKeepABoundedSetOfInstances()
{
    QFETCH(StyleFactory, factory);
    // A raw pointer, because QApplication takes ownership of its style. It stays valid for the
    // lookups below until another style is set.
    DCStyle *style = factory();
    QApplication::setStyle(style);
    // Setting another style deletes the one under test. The guard is declared before the model and
    // the view, so it runs after both are gone, and it also runs when a failed check leaves the
    // function early.
    const auto plainAgain = qScopeGuard([] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); });
    QStandardItemModel model(20000, 1);
    QTableView view;
    auto *header = new Header(Qt::Vertical);
    view.setVerticalHeader(header);
    view.setModel(&model);
    // Tall enough for some dozens of rows a page, fewer than the sections
    // that have an instance of their own.
    view.resize(200, 1800);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const DCStylePrivate *d = DCStylePrivate::get(style);
    // value() returns a copy, and an empty cache for a header the style has not met, so counting
    // does not add an entry itself. The sum covers the header's primitives, controls and
    // complexes.
    const auto entries = [&] {
        const DCStyleWidgetCache cache = d->widgetCaches.value(header);
        return cache.primitives.size() + cache.controls.size() + cache.complexes.size();
    };
    QScrollBar *bar = view.verticalScrollBar();
    for (int value = 0; value < 3000; value += bar->pageStep()) {
        bar->setValue(value);
        // Scrolling alone only schedules a repaint. grab() paints the header at once, so the rows
        // of each page really pass through the style's cache.
        header->grab();
    }
    // The first 3,000 give the cache time to fill up to its bound. The 9,000 that follow must not
    // add to it; a cache with an entry for each row would go on growing.
    const qsizetype afterThousands = entries();
    for (int value = 3000; value < 12000; value += bar->pageStep()) {
        bar->setValue(value);
        header->grab();
    }
    QVERIFY2(entries() <= afterThousands,
             qPrintable(QStringLiteral("%1 entries after 3,000 rows, %2 after 12,000").arg(afterThousands).arg(entries())));
    // A few hundred, whatever the rows seen.
    QVERIFY2(afterThousands <= 512, qPrintable(QString::number(afterThousands)));

    // The sections in view, each with an instance of its own; the first
    // and last of the table keep their position's look.
    for (int top : { 0, 7000, model.rowCount() - 1 }) {
        // The last row cannot be brought to the top, so for it the view stops at the end of the
        // table.
        view.scrollTo(model.index(top, 0), QAbstractItemView::PositionAtTop);
        header->grab();
        const int first = header->logicalIndexAt(0);
        // logicalIndexAt() gives -1 when the bottom pixel lies below the last section, and the
        // table's last row is then the last one in view.
        const int last = header->logicalIndexAt(header->viewport()->height() - 1) < 0
            ? model.rowCount() - 1
            : header->logicalIndexAt(header->viewport()->height() - 1);
        QVERIFY(first >= 0 && last > first);
        // The addresses serve only as identities. If two rows shared an instance, the set would be
        // smaller than the number of rows: 7000 to 7059 must give 60 different ones.
        QSet<const void *> instances;
        for (int section = first; section <= last; ++section) {
            QStyleOptionHeader option;
            header->initStyleOptionForIndex(&option, section);
            const QWidget *widget = header;
            // Looks the request up with an option built by the header itself, so the style sees
            // what it would see while painting that section.
            const DCStyleDrawRequest request =
                    d->lookupRequest(DCStylePrivate::ControlFamily, widget, QStyle::CE_Header, &option);
            QVERIFY(request.component != nullptr);
            instances.insert(request.component);
            if (section == 0)
                QCOMPARE(request.modifier, 32);
            else if (section == model.rowCount() - 1)
                QCOMPARE(request.modifier, 128);
        }
        QCOMPARE(instances.size(), last - first + 1);
    }
}

// Creates the QApplication that widgets need before the tests run. The test class is declared in a
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(tst_DCStyleControls)
#include "tst_dcstylecontrols.moc"
