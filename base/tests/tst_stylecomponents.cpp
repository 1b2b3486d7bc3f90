// What the style draws and measures for other libraries' controls: grid
// header sections, the toggle switch and the navigation back button and tabs.
#include "gridheaderstyleoption.h"
#include "toggleswitchstyleoption.h"
#include "styletestsupport.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QTabBar>

// Checks where a style places, how it draws and how large it measures controls that belong to
// other libraries. The macro supplies a widget class for the navigation tests. Before each test,
// init() creates a style and a widget that uses it; the helper methods then build options, ask for
// rectangles and paint into images. Header and toggle tests mostly compare two drawings that
// differ in one option field, or a rectangle with a sum of the style's own metrics, so they hold
// for other metric values. The widget borrows the style, so it has to be destroyed first.
ORVANE_STYLE_STAND_IN(NavigationTabBar)

namespace {

// Bits that are combined in an option's sub-controls and passed to the style by cast, so these
// numbers must agree with the ones the style uses.
enum Part
{
    Menu = 1,
    Filter = 2,
    Check = 4,
    Text = 8
};

// A part that the section does not have keeps its null rectangle, and several tests rely on that
// to recognise it.
struct HeaderRects
{
    QRect text, icon, sort, check, filter, menu;
    QList<QRect> all() const { return { text, icon, sort, check, filter, menu }; }
};

// Has the same size as the icon size set in header(), so the icon is laid out without scaling.
QIcon squareIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

// The darkest grey level in the rectangle.
int darkest(const QImage &image, const QRect &rect)
{
    // Starts at white, so an empty rectangle gives 255. The rectangle must lie inside the image,
    // since reading a pixel outside makes Qt print a warning.
    int level = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            level = qMin(level, qGray(image.pixel(x, y)));
    return level;
}

QImage region(const QImage &image, const QRect &rect)
{
    // QImage::copy returns the whole image for a null rectangle, so callers must pass the
    // rectangle of a part that the layout really placed.
    return image.copy(rect);
}

// Allows two steps per channel for the rounding of blended colours. Alpha is not compared.
bool near(QRgb actual, QRgb expected)
{
    return qAbs(qRed(actual) - qRed(expected)) <= 2 && qAbs(qGreen(actual) - qGreen(expected)) <= 2
        && qAbs(qBlue(actual) - qBlue(expected)) <= 2;
}

} // namespace

class tst_StyleComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void headerLayoutPlacesEveryPart();
    void headerLayoutIconAlignment_data();
    void headerLayoutIconAlignment();
    void narrowHeaderHasNoTextOrIcon();
    void verticalHeaderStaysInsideItsSection();
    void rightToLeftHeaderIsMirrored();
    void headerMenuButtonOpacity();
    void headerFilterAndSortGlyphs();
    void headerOverlayAndRichText();
    void headerSizeFromContents();

    void toggleSwitchThumb_data();
    void toggleSwitchThumb();
    void toggleSwitchDisabledFades();
    void toggleSwitchInsideLabel();
    void toggleSwitchTooSmallDrawsNothing();
    void toggleSwitchSize();

    void navigationBackButton();
    void navigationTabRectangles();

private:
    // These helpers read the style and widget made by init(), so they work only inside a test.
    GridHeaderStyleOption header(const QRect &rect, int parts) const;
    HeaderRects layout(const GridHeaderStyleOption &option) const;
    QImage drawHeader(const GridHeaderStyleOption &option) const;
    ToggleSwitchStyleOption toggle(QStyle::State state) const;
    QImage drawToggle(const ToggleSwitchStyleOption &option) const;
    // Passing the same widget as the layout calls do makes the expected positions use the metrics
    // that the engine sees.
    int metric(QStyle::PixelMetric metric) const { return m_style->pixelMetric(metric, nullptr, m_widget.get()); }

    // Declared before the widget so that it is destroyed after it even if cleanup() has not run.
    std::unique_ptr<TestStyle> m_style;
    std::unique_ptr<QWidget> m_widget;
};

void tst_StyleComponents::init()
{
    // Comes first so that warnings printed while the style and the widget are built count as
    // failures too.
    failOnUnexpectedWarnings();
    m_style = std::make_unique<TestStyle>();
    m_widget = std::make_unique<QWidget>();
    // The section's metrics come from the widget's style.
    m_widget->setStyle(m_style.get());
}

void tst_StyleComponents::cleanup()
{
    // QWidget::setStyle does not take ownership, so the widget must go while the style it points
    // to still exists.
    m_widget.reset();
    m_style.reset();
}

GridHeaderStyleOption tst_StyleComponents::header(const QRect &rect, int parts) const
{
    GridHeaderStyleOption option;
    // Copies state, palette, direction and rectangle from the widget. It has to run before the
    // lines below, since the widget's rectangle would otherwise replace the one asked for.
    option.initFrom(m_widget.get());
    option.rect = rect;
    option.subControls = QStyle::SubControls(parts);
    option.text = QStringLiteral("Customer");
    option.font = m_widget->font();
    option.iconSize = QSize(16, 16);
    // Black glyphs give the darkness measurements the largest range.
    option.glyphColor = Qt::black;
    return option;
}

HeaderRects tst_StyleComponents::layout(const GridHeaderStyleOption &option) const
{
    HeaderRects r;
    // The rectangles are filled in through references and all have one type, so a swapped argument
    // would compile. The order must stay text, icon, sort, check, filter, menu.
    m_style->engine().gridHeaderSectionLayout(&option, m_widget.get(), r.text, r.icon, r.sort, r.check, r.filter,
                                              r.menu);
    return r;
}

QImage tst_StyleComponents::drawHeader(const GridHeaderStyleOption &option) const
{
    // The image starts at the origin, not at the section, so that rectangles from layout() can be
    // used on it unchanged. The extra 10 columns and rows leave a border: a section of 30 by 24
    // gives an image of 40 by 34.
    const QRect area = option.rect.adjusted(0, 0, 10, 10);
    return renderImage(QSize(area.right() + 1, area.bottom() + 1), [&](QPainter *painter) {
        m_style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option, painter,
                                    m_widget.get());
    });
}

void tst_StyleComponents::headerLayoutPlacesEveryPart()
{
    GridHeaderStyleOption option = header(QRect(10, 5, 300, 30), Menu | Filter | Check | Text);
    // The sort glyph is switched on by this field and not by a sub-control bit, so its rectangle
    // would be null without it.
    option.sortIndicator = 1;
    option.icon = squareIcon();
    const HeaderRects r = layout(option);
    const int margin = metric(QStyle::PM_HeaderMargin);
    const int button = metric(QStyle::PixelMetric(CommonStyle::PM_GridButtonSize));
    const int glyph = metric(QStyle::PM_SmallIconSize);

    // Menu at the top-left corner, inside the margin; filter at the top right.
    QCOMPARE(r.menu, QRect(10 + margin, 5 + margin, button, button));
    // The section's last column is 10 + 300 - 1 = 309, and the margin is counted back from there.
    // With a margin of 4 and a button of 16 the filter covers columns 289 to 304.
    QCOMPARE(r.filter, QRect(10 + 300 - 1 - margin - button, 5 + margin, button, button));
    // Check box after the menu, sort glyph before the filter, both centred.
    QCOMPARE(r.check.left(), r.menu.right() + 1 + margin);
    QCOMPARE(r.check.size(), QSize(metric(QStyle::PM_IndicatorWidth), metric(QStyle::PM_IndicatorHeight)));
    QCOMPARE(r.sort.size(), QSize(glyph, glyph));
    QCOMPARE(r.sort.right(), r.filter.left() - 1 - margin);
    // One row of tolerance, because QRect::center rounds down and a glyph of odd height cannot sit
    // exactly in the middle of an even one.
    QVERIFY(qAbs(r.check.center().y() - option.rect.center().y()) <= 1);
    QVERIFY(qAbs(r.sort.center().y() - option.rect.center().y()) <= 1);
    // Icon then caption between them, within the vertical margins.
    QCOMPARE(r.icon.left(), r.check.right() + 1 + margin);
    QCOMPARE(r.icon.size(), QSize(16, 16));
    // There is no + 1 here, unlike between the other parts: right() is the icon's last column, so
    // margin - 1 columns stay free before the caption. The gap in front of the sort glyph is
    // counted the same way.
    QCOMPARE(r.text.left(), r.icon.right() + margin);
    QCOMPARE(r.text.right(), r.sort.left() - margin);
    QCOMPARE(r.text.top(), 5 + margin);
    QCOMPARE(r.text.bottom(), 5 + 29 - margin);
    for (const QRect &rect : r.all())
        QVERIFY(option.rect.contains(rect));
    QVERIFY(!r.menu.intersects(r.check) && !r.sort.intersects(r.filter) && !r.text.intersects(r.sort));

    // The entry points answer the same rectangles, the text for sub-control 8.
    const auto control = QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);
    // Hit testing and painting code reach the layout through this call, so it must give what the
    // engine gives directly.
    QCOMPARE(m_style->subControlRect(control, &option, QStyle::SubControl(Text), m_widget.get()), r.text);
    QCOMPARE(m_style->subControlRect(control, &option, QStyle::SubControl(Check), m_widget.get()), r.check);

    // Without a menu button the content starts one margin in.
    const HeaderRects plain = layout(header(QRect(10, 5, 300, 30), Text));
    QVERIFY(plain.menu.isNull() && plain.filter.isNull() && plain.check.isNull() && plain.sort.isNull());
    // QRect takes two inclusive corners here, so the caption ends at 309 - margin and leaves
    // exactly a margin free on the right.
    QCOMPARE(plain.text, QRect(QPoint(10 + margin, 5 + margin), QPoint(10 + 299 - margin, 5 + 29 - margin)));
}

void tst_StyleComponents::headerLayoutIconAlignment_data()
{
    // A plain int, as that is what the option's field accepts and what the switch in the test
    // compares.
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft);
    QTest::newRow("right") << int(Qt::AlignRight);
    QTest::newRow("top") << int(Qt::AlignTop);
    QTest::newRow("bottom") << int(Qt::AlignBottom);
}

void tst_StyleComponents::headerLayoutIconAlignment()
{
    QFETCH(int, alignment);
    GridHeaderStyleOption option = header(QRect(0, 0, 200, 60), Text);
    option.icon = squareIcon();
    option.iconAlignment = alignment;
    const HeaderRects r = layout(option);
    const int margin = metric(QStyle::PM_HeaderMargin);
    QCOMPARE(r.icon.size(), QSize(16, 16));
    // The caption must give way to the icon on whichever side the icon is placed.
    QVERIFY(!r.icon.intersects(r.text));
    switch (alignment) {
    case Qt::AlignRight:
        // Columns run from 0 to 199. With a margin of 4 the icon covers 180 to 195 and the caption
        // ends at 176.
        QCOMPARE(r.icon.right(), 199 - margin);
        QCOMPARE(r.text.right(), r.icon.left() - margin);
        break;
    case Qt::AlignTop:
        // Icons above or below take space from the caption's height, which is why the section is
        // 60 high here, so only the vertical edges are checked.
        QCOMPARE(r.icon.top(), margin);
        QCOMPARE(r.text.top(), r.icon.bottom() + margin);
        break;
    case Qt::AlignBottom:
        QCOMPARE(r.icon.bottom(), 59 - margin);
        QCOMPARE(r.text.bottom(), r.icon.top() - margin);
        break;
    // Left alignment, which places icon and caption as headerLayoutPlacesEveryPart expects of an
    // option that sets no alignment.
    default:
        QCOMPARE(r.icon.left(), margin);
        QCOMPARE(r.text.left(), r.icon.right() + margin);
        break;
    }
}

void tst_StyleComponents::narrowHeaderHasNoTextOrIcon()
{
    GridHeaderStyleOption option = header(QRect(0, 0, 30, 24), Menu | Filter | Text);
    option.sortIndicator = 2;
    option.icon = squareIcon();
    const HeaderRects r = layout(option);
    // When the width runs out, caption and icon are dropped and get null rectangles instead of
    // negative sizes, while the buttons and the sort glyph keep their places.
    QVERIFY(r.text.isNull());
    QVERIFY(r.icon.isNull());
    QVERIFY(!r.menu.isEmpty() && !r.filter.isEmpty() && !r.sort.isEmpty());
    // Background, buttons and glyphs are still drawn.
    option.state |= QStyle::State_MouseOver;
    // The blank image must have the size that drawHeader() produces, 30 + 10 by 24 + 10; images of
    // different sizes are unequal whatever was drawn.
    QVERIFY(drawHeader(option) != renderImage(QSize(40, 34), [](QPainter *) {}));
}

void tst_StyleComponents::verticalHeaderStaysInsideItsSection()
{
    GridHeaderStyleOption option = header(QRect(5, 10, 30, 200), Menu | Filter | Text);
    option.orientation = Qt::Vertical;
    option.icon = squareIcon();
    const HeaderRects r = layout(option);
    for (const QRect &rect : r.all())
        QVERIFY2(rect.isNull() || option.rect.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    // What runs left to right in a horizontal section runs bottom to top.
    QVERIFY(r.menu.top() > r.filter.bottom());
    QVERIFY(r.icon.top() > r.text.bottom());
    // The caption is turned with the section, so its long side is now the height.
    QVERIFY(r.text.height() > r.text.width());
    const auto control = QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);
    // Pointer positions must be turned in the same way as the layout, or a click on the menu
    // button would be reported for another part.
    QCOMPARE(m_style->hitTestComplexControl(control, &option, r.menu.center(), m_widget.get()),
             QStyle::SubControl(Menu));
    QCOMPARE(m_style->hitTestComplexControl(control, &option, r.text.center(), m_widget.get()),
             QStyle::SubControl(Text));
}

void tst_StyleComponents::rightToLeftHeaderIsMirrored()
{
    GridHeaderStyleOption option = header(QRect(0, 0, 200, 30), Menu | Filter | Text);
    const HeaderRects ltr = layout(option);
    option.direction = Qt::RightToLeft;
    const HeaderRects rtl = layout(option);
    // visualRect mirrors inside the section: a part starting 4 columns from the left ends 4
    // columns from the right. The engine has to do this itself, since callers use its rectangles
    // as they are.
    QCOMPARE(rtl.menu, QStyle::visualRect(Qt::RightToLeft, option.rect, ltr.menu));
    QCOMPARE(rtl.filter, QStyle::visualRect(Qt::RightToLeft, option.rect, ltr.filter));
    QVERIFY(rtl.menu.left() > rtl.filter.right());
}

void tst_StyleComponents::headerMenuButtonOpacity()
{
    // Without a caption, which would move with the menu button.
    GridHeaderStyleOption option = header(QRect(0, 0, 200, 30), Menu | Text);
    // The section without a menu button begins its caption further left, so with a text the two
    // drawings would differ inside the button's rectangle for that reason alone.
    option.text.clear();
    const QRect menu = layout(option).menu;
    GridHeaderStyleOption noMenu = header(QRect(0, 0, 200, 30), Text);
    noMenu.text.clear();
    // Not hovered: the menu button is not seen at all.
    QCOMPARE(region(drawHeader(option), menu), region(drawHeader(noMenu), menu));

    option.state |= QStyle::State_MouseOver;
    // Both options are hovered so that the button is the one difference between them.
    noMenu.state |= QStyle::State_MouseOver;
    // Over a white section, black at 60% leaves a grey of 255 * 0.4 = 102. The test compares the
    // order of the three levels instead, so it does not depend on the section's colour.
    const int background = darkest(drawHeader(noMenu), menu);
    const int faded = darkest(drawHeader(option), menu);
    option.activeSubControls = QStyle::SubControl(Menu);
    const int full = darkest(drawHeader(option), menu);
    // Black glyph: 60% opacity over the section, then fully opaque.
    QVERIFY2(faded < background && full < faded,
             qPrintable(QStringLiteral("%1 %2 %3").arg(background).arg(faded).arg(full)));
    // Order alone would also accept a glyph that is still partly see-through, so the active one
    // has to be nearly black.
    QVERIFY(full < 40);
}

void tst_StyleComponents::headerFilterAndSortGlyphs()
{
    GridHeaderStyleOption option = header(QRect(0, 0, 200, 30), Filter | Text);
    option.text.clear();
    const QRect filter = layout(option).filter;
    const QImage hidden = drawHeader(option);
    GridHeaderStyleOption noFilter = header(QRect(0, 0, 200, 30), Text);
    noFilter.text.clear();
    // An inactive filter without hover leaves no trace, although the layout reserves its
    // rectangle.
    QCOMPARE(region(hidden, filter), region(drawHeader(noFilter), filter));
    // An active filter shows its button without hovering.
    option.filterActive = true;
    const QImage shown = drawHeader(option);
    QVERIFY(region(shown, filter) != region(hidden, filter));
    // Over the button it turns into the add-filter glyph.
    option.state |= QStyle::State_MouseOver;
    const QImage idle = drawHeader(option);
    // Hovering the section without touching the button must not change an active filter's glyph.
    QCOMPARE(region(idle, filter), region(shown, filter));
    option.activeSubControls = QStyle::SubControl(Filter);
    QVERIFY(region(drawHeader(option), filter) != region(idle, filter));

    // The two sort glyphs differ from each other and from no glyph.
    GridHeaderStyleOption sorted = header(QRect(0, 0, 200, 30), Text);
    sorted.sortIndicator = 1;
    // Taken while the indicator is 1, because with 0 there would be no sort rectangle. All three
    // crops then cover the same area.
    const QRect sort = layout(sorted).sort;
    const QImage up = region(drawHeader(sorted), sort);
    sorted.sortIndicator = 2;
    const QImage down = region(drawHeader(sorted), sort);
    sorted.sortIndicator = 0;
    const QImage none = region(drawHeader(sorted), sort);
    QVERIFY(up != down && up != none && down != none);
}

void tst_StyleComponents::headerOverlayAndRichText()
{
    GridHeaderStyleOption option = header(QRect(0, 0, 200, 30), Text);
    option.overlayColor = QColor(255, 0, 0);
    // The overlay is opaque, so the pixel has to be exactly its colour, with nothing of the
    // section showing through.
    QCOMPARE(drawHeader(option).pixel(100, 15), qRgb(255, 0, 0));

    QTextDocument document;
    document.setHtml(QStringLiteral("<b>Bold</b> caption"));
    // Starts from a fresh option, since the overlay would otherwise cover the rich text.
    option = header(QRect(0, 0, 200, 30), Text);
    option.document = &document;
    option.textAlignment = Qt::AlignHCenter;
    const QRect text = layout(option).text;
    // Drawing writes to the caller's document: it sets the text width and the default alignment.
    // The checks below therefore come after the paint.
    const QImage rich = drawHeader(option);
    // The document is fitted to the caption's rectangle and alignment.
    QCOMPARE(qRound(document.textWidth()), text.width());
    QCOMPARE(document.defaultTextOption().alignment(), Qt::AlignHCenter);
    // Without a document the section falls back to its plain text, which gives the drawing to
    // compare with.
    option.document = nullptr;
    QVERIFY(region(rich, text) != region(drawHeader(option), text));
}

void tst_StyleComponents::headerSizeFromContents()
{
    const int m = metric(QStyle::PM_HeaderMargin);
    const int g = metric(QStyle::PM_SmallIconSize);
    const int b = metric(QStyle::PixelMetric(CommonStyle::PM_GridButtonSize));
    const auto size = [&](const GridHeaderStyleOption &option) {
        return m_style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_widget.get());
    };
    // The rectangle is empty because the size comes from the text, icon and glyphs, not from where
    // the section is.
    GridHeaderStyleOption option = header(QRect(), Text);
    option.text = QString();
    const QSize nothing = size(option);
    // No icon and no text still count the glyph's width and one margin.
    QCOMPARE(nothing, QSize(g + m, qMax(g, QFontMetrics(option.font).height()) + 2 * m));
    // A null string and an empty one differ: the empty one counts as a caption of no width and
    // adds its margin. With m = 4 and g = 16 the widths are 20 and 24.
    option.text = QStringLiteral("");
    QCOMPARE(size(option).width(), nothing.width() + m);
    option.text = QStringLiteral("Customer");
    const QSize text = size(option);
    QCOMPARE(text.width(), nothing.width() + m + QFontMetrics(option.font).size(0, option.text).width());
    option.sortIndicator = 1;
    // From here on, each step adds one part and checks only what that part contributes to the
    // width.
    QCOMPARE(size(option).width(), text.width() + g + m);
    option.subControls |= QStyle::SubControl(Menu | Filter);
    QCOMPARE(size(option).width(), text.width() + g + m + 2 * (m + b));
    option.icon = squareIcon();
    // An icon adds only a margin, because the width g was already counted while there was no icon.
    QCOMPARE(size(option).width(), text.width() + g + m + 2 * (m + b) + m);
    option.orientation = Qt::Vertical;
    const QSize turned = size(option);
    option.orientation = Qt::Horizontal;
    // A vertical section is measured like a horizontal one and then has width and height swapped.
    QCOMPARE(turned, size(option).transposed());
    // Doubled zoom doubles the margins and glyphs.
    option.scale = 2.0;
    // A lower bound, since the font's height can exceed the glyph and then decides the height.
    QVERIFY(size(option).height() >= 2 * g + 4 * m);
}

ToggleSwitchStyleOption tst_StyleComponents::toggle(QStyle::State state) const
{
    ToggleSwitchStyleOption option;
    option.state = state;
    option.shape = 1; // a thin square track: one rectangle, no antialiasing
    option.trackSize = QSize(60, 24);
    option.drawingFlags = 1;
    // Highlight and Button are the track when on and off, Base and Dark the thumb when on and off.
    // Four distinct colours let a single pixel tell both the part and the state.
    option.palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    option.palette.setColor(QPalette::Button, QColor(255, 255, 0));
    option.palette.setColor(QPalette::Base, QColor(0, 200, 0));
    option.palette.setColor(QPalette::Dark, QColor(255, 0, 255));
    const int fw = m_style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The frame surrounds the track, so the track's first pixel lies at (fw, fw) and the sampled
    // points below add fw to both coordinates.
    option.rect = QRect(0, 0, 60 + 2 * fw, 24 + 2 * fw);
    return option;
}

QImage tst_StyleComponents::drawToggle(const ToggleSwitchStyleOption &option) const
{
    return renderImage(option.rect.size(), [&](QPainter *painter) {
        m_style->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, painter, m_widget.get());
    });
}

void tst_StyleComponents::toggleSwitchThumb_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("animating");
    // The share of the movement still to go: 1.0 leaves the thumb on the side it came from, 0.0
    // puts it at its goal. At rest the value does not matter.
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("thumbRight");
    QTest::newRow("on, at rest") << true << false << 0.0 << true;
    QTest::newRow("off, at rest") << false << false << 0.0 << false;
    QTest::newRow("on, just switched") << true << true << 1.0 << false;
    QTest::newRow("off, just switched") << false << true << 1.0 << true;
    QTest::newRow("on, arriving") << true << true << 0.0 << true;
}

void tst_StyleComponents::toggleSwitchThumb()
{
    QFETCH(bool, checked);
    QFETCH(bool, animating);
    QFETCH(double, value);
    QFETCH(bool, thumbRight);
    ToggleSwitchStyleOption option =
        toggle(QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off));
    option.animating = animating;
    option.animationValue = value;
    const QImage image = drawToggle(option);
    const int fw = m_style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Column 6 of the track from the left and column 60 - 7 = 53 mirror each other, since the
    // columns run from 0 to 59. Row 12 is half way down the track of 24.
    const QPoint left(fw + 6, fw + 12);
    const QPoint right(fw + 60 - 7, fw + 12);
    // Colours follow the new state at once, even while the thumb is still on the old side, so they
    // depend on checked and not on thumbRight.
    const QRgb thumb = checked ? qRgb(0, 200, 0) : qRgb(255, 0, 255);
    const QRgb track = checked ? qRgb(0, 0, 255) : qRgb(255, 255, 0);
    QCOMPARE(image.pixel(thumbRight ? right : left), thumb);
    QCOMPARE(image.pixel(thumbRight ? left : right), track);
}

void tst_StyleComponents::toggleSwitchDisabledFades()
{
    // Leaving out State_Enabled is what makes the switch disabled. It is on, so its thumb is at
    // the right and the sampled left side shows bare track.
    ToggleSwitchStyleOption option = toggle(QStyle::State_On);
    const int fw = m_style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QImage image = drawToggle(option);
    // The blue track at 40% over white.
    QVERIFY2(near(image.pixel(fw + 6, fw + 12), qRgb(153, 153, 255)), qPrintable(QString::number(image.pixel(fw + 6, fw + 12), 16)));
    // The strength of the fade belongs to the option: at 1.0 a disabled switch looks as solid as
    // an enabled one.
    option.disabledOpacity = 1.0;
    QCOMPARE(drawToggle(option).pixel(fw + 6, fw + 12), qRgb(0, 0, 255));
}

void tst_StyleComponents::toggleSwitchInsideLabel()
{
    ToggleSwitchStyleOption option = toggle(QStyle::State_Enabled | QStyle::State_On);
    option.drawingFlags = 1 | 4;
    option.label = QStringLiteral("ON");
    option.palette.setColor(QPalette::ButtonText, Qt::white);
    // A copy that differs in its label alone, so any difference between the two drawings is the
    // text.
    ToggleSwitchStyleOption unlabelled = option;
    unlabelled.label.clear();
    QVERIFY(drawToggle(option) != drawToggle(unlabelled));
    // The label fades in as the thumb arrives: invisible at the start.
    option.animating = unlabelled.animating = true;
    option.animationValue = unlabelled.animationValue = 1.0;
    QCOMPARE(drawToggle(option), drawToggle(unlabelled));
}

void tst_StyleComponents::toggleSwitchTooSmallDrawsNothing()
{
    ToggleSwitchStyleOption option = toggle(QStyle::State_Enabled | QStyle::State_On);
    const int fw = m_style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The two frame widths use up the whole width, so no column is left for the track however high
    // the rectangle is.
    option.rect = QRect(0, 0, 2 * fw, 2 * fw + 10);
    const QImage blank = renderImage(option.rect.size(), [](QPainter *) {});
    QImage image = blank;
    QPainter painter(&image);
    // True although nothing is drawn: the option is of the right kind, so the base style must not
    // step in.
    QVERIFY(m_style->engine().drawToggleSwitch(&option, &painter, m_widget.get()));
    painter.end();
    QCOMPARE(image, blank);
    // An option of another kind is left to the base style.
    QStyleOptionButton button;
    // The painter has already ended here, so the option's type has to be checked before any
    // painting.
    QVERIFY(!m_style->engine().drawToggleSwitch(&button, &painter, m_widget.get()));
}

void tst_StyleComponents::toggleSwitchSize()
{
    ToggleSwitchStyleOption option = toggle(QStyle::State_Enabled);
    option.shape = 4;
    // Asks with option and widget, as the expected sizes must use the frame width that applies to
    // this switch.
    const int fw = m_style->proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_widget.get());
    const auto size = [&](const QSize &contents) {
        return m_style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_ToggleSwitch), &option, contents,
                                         m_widget.get());
    };
    // A round thumb one pixel short of the track's height, beside the track.
    QCOMPARE(size(QSize()), QSize(2 * fw + 23 + 60, 2 * fw + 24));
    // A label adds its width and one more frame width as a gap: 85 + 1 + 30 = 116 in the same
    // example. Its height of 10 is below the track's, so the height stays.
    QCOMPARE(size(QSize(30, 10)), QSize(2 * fw + 23 + 60 + fw + 30, 2 * fw + 24));
    option.trackSize = QSize(2, 2);
    const int ih = m_style->pixelMetric(QStyle::PM_IndicatorHeight, &option, m_widget.get());
    // A very low track does not shrink the control below the height of a check box indicator.
    QCOMPARE(size(QSize()).height(), 2 * fw + ih);
    // Not a toggle switch option: the base style measures.
    QStyleOptionButton button;
    QCOMPARE(m_style->engine().toggleSwitchSizeFromContents(&button, QSize(5, 5), m_widget.get()), QSize());
}

void tst_StyleComponents::navigationBackButton()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 48, 40);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    option.palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    option.palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    const auto draw = [&]() {
        return renderImage(QSize(48, 40), [&](QPainter *painter) {
            m_style->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), &option, painter,
                                 m_widget.get());
        });
    };
    const QImage idle = draw();
    QCOMPARE(idle.pixel(1, 1), qRgb(255, 255, 255)); // nothing filled
    // The searched area, columns 10 to 37 and rows 10 to 29, encloses the glyph and leaves out the
    // button's edges.
    QVERIFY(darkest(idle, QRect(10, 10, 28, 20)) < 64); // the black glyph
    option.state |= QStyle::State_MouseOver;
    const QImage hovered = draw();
    // The corner pixel is enough to show that the hover fill covers the whole button and not just
    // the area of the glyph.
    QCOMPARE(hovered.pixel(1, 1), QColor(0, 120, 215).darker(120).rgb());
    // The glyph is sized to the button inset by height / 2.81 on each side.
    const int inset = int(40 / 2.81);
    QStyleOption glyphOption = option;
    glyphOption.rect = option.rect.adjusted(inset, inset, -inset, -inset);
    QCOMPARE(m_style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBack), &glyphOption).size(),
             glyphOption.rect.size());
}

void tst_StyleComponents::navigationTabRectangles()
{
    NavigationTabBar bar;
    // The bar only borrows the style; being local, it is gone before cleanup() destroys the style.
    bar.setStyle(m_style.get());
    const int hspace = m_style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    QCOMPARE(hspace, 24);
    QStyleOptionTab tab;
    tab.version = 101;
    tab.rect = QRect(10, 0, 120, 32);
    tab.shape = QTabBar::RoundedNorth;
    tab.leftButtonSize = QSize(16, 16);
    tab.rightButtonSize = QSize(12, 12);
    const CommonStylePrivate &d = m_style->engine();
    // The button starts 8 columns inside the tab and is centred in its height: (32 - 16) / 2 = 8.
    QCOMPARE(d.navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &tab, &bar),
             QRect(10 + 8, 8, 16, 16));
    // 129 is the tab's last column, 10 + 120 - 1. The button starts at 129 - 12 - 8 = 109, and its
    // top is (32 - 12) / 2 = 10.
    QCOMPARE(d.navigationEdgeSubElementRect(QStyle::SE_TabBarTabRightButton, &tab, &bar),
             QRect(129 - 12 - 8, 10, 12, 12));
    tab.shape = QTabBar::RoundedSouth;
    // A null rectangle means that the navigation layout does not apply. Here the tab's shape rules
    // it out; below, the widget's class does.
    QVERIFY(d.navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &tab, &bar).isNull());
    tab.shape = QTabBar::RoundedNorth;
    QWidget other;
    QVERIFY(d.navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &tab, &other).isNull());

    // Both scroll buttons lie inside the bar, at its two ends.
    QStyleOption barOption;
    barOption.rect = QRect(0, 0, 300, 32);
    const int width = m_style->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, &bar);
    // Each button takes the full height of the bar, and the right one ends at the last column,
    // 299.
    QCOMPARE(d.navigationEdgeSubElementRect(QStyle::SE_TabBarScrollLeftButton, &barOption, &bar), QRect(0, 0, width, 32));
    QCOMPARE(d.navigationEdgeSubElementRect(QStyle::SE_TabBarScrollRightButton, &barOption, &bar),
             QRect(300 - width, 0, width, 32));
}

// This file has a main function of its own and so builds into a separate test program.
QTEST_MAIN(tst_StyleComponents)
#include "tst_stylecomponents.moc"
