// The Office 2016 style: its themes and what it draws differently from
// Office 2013.
#include "office2013style.h"
#include "office2016style.h"
#include "office2016style_p.h"
#include "officetestsupport.h"
#include "officethemetest.h"
#include "ribbonbackstagestyleoption.h"
#include "ribboncontextualtaboption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "stylehelper.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QStyleOption>

#include <memory>

namespace {

class RibbonBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool backstageVisible READ backstageVisible)
public:
    using QWidget::QWidget;
    bool backstageVisible() const { return shown; }
    bool shown = false;
};

// The cast is unchecked: OfficeStylePrivate::get answers with the base engine, and only the
// parameter type ensures that an Office 2016 engine stands behind it. The reference belongs to the
// style and must not outlive it.
Office2016StylePrivate &engine(Office2016Style &style)
{
    return *static_cast<Office2016StylePrivate *>(OfficeStylePrivate::get(&style));
}

// Paints one primitive, without a widget, on a red canvas. Red works as the marker for "nothing
// drawn here": a hook that paints nothing leaves it standing, so a pixel check can tell a missing
// fill from a wrong one.
QImage paintPrimitive(QStyle &style, QStyle::PrimitiveElement element, const QStyleOption &option, int w, int h)
{
    QImage image = canvas(w, h, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter, nullptr);
    // The painter is ended before the image is handed out, so no active painter still refers to
    // its pixels.
    painter.end();
    return image;
}

} // namespace

// The tests look at the style from two sides: through the public draw calls, by painting into an
// image and reading single pixels back, and through engine(), which asks the private hooks for
// colours directly. Themes travel through the data tables as plain numbers, from 0 for Colorful to
// 3 for Black, and are cast back in the test. Qt Test calls init and cleanup around each data row,
// so a row can't lean on what an earlier one has set up.
class tst_Office2016Style : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With this in force a stray warning fails the row. A test that expects one has to announce it
    // first, as everyElementDrawsQuietly does with ignoreMessage.
    void init() { failOnAnyWarning(); }
    // Runs after failed rows too, which matters for tests that install their style for the whole
    // application.
    void cleanup() { restoreFusion(); }

    void themes_data();
    void themes();
    void darkGrayStatusAndFrames();
    void colorfulRibbonArea();
    void closeButtonHoverIsRed_data();
    void closeButtonHoverIsRed();
    void captionsNeverUpperCase();
    void dockTitleIcons();
    void tabCaptionColours_data();
    void tabCaptionColours();
    void backstageAndRibbonParts_data();
    void backstageAndRibbonParts();
    void everyElementDrawsQuietly_data();
    void everyElementDrawsQuietly();
};

void tst_Office2016Style::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    // A QColor made from a bare 0xRRGGBB number is opaque, because that constructor ignores the
    // alpha byte. The expected colours can therefore be compared with palette colours as they
    // stand.
    QTest::newRow("Colorful") << 0 << QColor(0xF1F1F1) << QColor(0x464646);
    QTest::newRow("White") << 1 << QColor(0xFFFFFF) << QColor(0x3B3B3B);
    QTest::newRow("DarkGray") << 2 << QColor(0xF0F0F0) << QColor(0x262626);
    QTest::newRow("Black") << 3 << QColor(0x363636) << QColor(0xE9E9E9);
}

void tst_Office2016Style::themes()
{
    QFETCH(int, theme);
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    // Allocated on the heap and not deleted here, because QApplication::setStyle takes ownership.
    auto *style = new Office2016Style;
    // Checked before setTheme, since the Colorful row would otherwise say nothing about the
    // default of a fresh style.
    QCOMPARE(style->theme(), Office2016Style::Colorful);
    style->setTheme(Office2016Style::Theme(theme));
    // The theme is chosen before the style is installed, so the palette read below is the one that
    // installing it produced.
    QApplication::setStyle(style);
    QCOMPARE(style->theme(), Office2016Style::Theme(theme));
    const QPalette palette = QApplication::palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), window);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), text);
    // The light themes select in the accent's pale form, the dark ones keep the configuration's.
    const QColor pale = QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x2B579A).rgb(), 0.9));
    // The result of the comparison is itself what is compared. Themes 0 and 1 must match the pale
    // colour exactly, while for 2 and 3 the check only proves that the highlight is some other
    // colour.
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight) == pale, theme < 2);
}

void tst_Office2016Style::darkGrayStatusAndFrames()
{
    Office2016Style style;
    style.setTheme(Office2016Style::DarkGray);
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    // Window, Button and Dark get three different greys, so a hook that reads the wrong role
    // returns a visibly wrong colour.
    option.palette.setColor(QPalette::Window, QColor(0xF0F0F0));
    option.palette.setColor(QPalette::Button, QColor(0x999999));
    // Set for the Active group alone, the group the active title bar frame is expected to read
    // further down.
    option.palette.setColor(QPalette::Active, QPalette::Dark, QColor(0x444444));
    QCOMPARE(pixelAt(paintPrimitive(style, QStyle::PE_PanelStatusBar, option, 40, 20), 5, 5), QColor(0xF0F0F0));
    Office2016StylePrivate &d = engine(style);
    QStyleOptionToolButton button;
    button.palette = option.palette;
    // The option has no state flags, so this is the colour at rest, taken from Button. The colour
    // under the mouse is covered at the end of backstageAndRibbonParts.
    QCOMPARE(d.systemButtonColor(&button, nullptr), QColor(0x999999));
    // The active custom frame keeps the palette's own Dark, not 2013's near-black.
    QCOMPARE(d.titleBarFrameColor(option.palette, true, true), QColor(0x444444));

    // Colorful leaves the status bar to the fallback.
    style.setTheme(Office2016Style::Colorful);
    // A false return is how the hook declines. The engine reference fetched earlier is still good
    // here, because setTheme changes the theme of the same engine. With no painter to draw on,
    // only the answer counts.
    QVERIFY(!d.drawPanelStatusBar(&option, nullptr, nullptr));
}

// The same area is painted twice in the default theme: in the accent colour while the ribbon
// shows, and in the palette's Button colour once the option says that the backstage is open.
void tst_Office2016Style::colorfulRibbonArea()
{
    Office2016Style style;
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 200, 40);
    option.palette.setColor(QPalette::Button, QColor(0xF1F1F1));
    QImage image = canvas(200, 40, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, &painter, nullptr);
    // The painter must let go of the image before a new canvas is assigned to it below.
    painter.end();
    QCOMPARE(pixelAt(image, 100, 20), QColor(0x2B579A));
    option.backstageVisible = true;
    // A new red canvas, so that the accent left by the first round can't be mistaken for a result
    // of the second.
    image = canvas(200, 40, Qt::red);
    painter.begin(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 100, 20), QColor(0xF1F1F1));
}

void tst_Office2016Style::closeButtonHoverIsRed_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("hover");
    // The helper works on QRgb values, so its result is wrapped again. QColor equality also
    // compares the colour spec, and fromRgb makes sure that it is Rgb.
    const auto lighter = [](const QColor &c, double f) { return QColor::fromRgb(StyleHelper::colorMakeLighter(c.rgb(), f)); };
    QTest::newRow("Colorful") << 0 << lighter(Qt::red, 0.14);
    // White starts from a darker red: darker(200) halves the HSV value, and the result is then
    // lightened by 1.45. The other rows lighten pure red directly.
    QTest::newRow("White") << 1 << lighter(QColor(Qt::red).darker(200), 1.45);
    QTest::newRow("DarkGray") << 2 << lighter(Qt::red, 0.0);
    QTest::newRow("Black") << 3 << lighter(Qt::red, 0.2);
}

// The hover colour has to come from the highlight in the palette, which the configuration supplies
// for the close button of a main window, and not from the accent.
void tst_Office2016Style::closeButtonHoverIsRed()
{
    QFETCH(int, theme);
    QFETCH(QColor, hover);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    Office2016StylePrivate &d = engine(style);
    QWidget window;
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight,
                     d.colorSubControl(QStringLiteral("QMainWindow"), QStringLiteral("TitleBarCloseButton"),
                                       QPalette::Active, QPalette::Highlight));
    // Guards the premise of the data table, where the expected colours are all computed from pure
    // red. If the configuration changes its red, the failure shows up here and not as a puzzling
    // mismatch below.
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(Qt::red));
    QCOMPARE(d.buttonHighlightColor(palette, false, false, &window), hover);
    // A green accent must leave the hover colour as it was. A hook that mixed in the accent would
    // pass the check above and fail the one below.
    style.setAccentColor(OfficeStyle::AccentColorGreen);
    QCOMPARE(d.buttonHighlightColor(palette, false, false, &window), hover);
}

void tst_Office2016Style::captionsNeverUpperCase()
{
    Office2016Style style2016;
    // The suite's own hints are not values of the QStyle enum, hence the cast.
    QCOMPARE(style2016.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 0);
    QCOMPARE(style2016.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs)), 1);
    Office2013Style style2013;
    // The counterpart in the 2013 style shows that the hint is really answered. Without it, a 0
    // from a style that doesn't know the hint would look like a pass.
    QCOMPARE(style2013.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 1);
}

void tst_Office2016Style::dockTitleIcons()
{
    Office2016Style style;
    QDockWidget dock;
    // The dock widget is passed along because a style may choose a title bar icon by the widget
    // that asks. Only the presence of an icon is checked, not its picture.
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
}

// The test sets Text to green and WindowText to blue, so the expected colour names its source:
// green means Text, blue means WindowText, and the rest derive from the default accent. A hovered
// tab takes WindowText in the two dark themes, a lightened accent in Colorful and the plain accent
// in White.
void tst_Office2016Style::tabCaptionColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("color");
    const QColor a(0x2B579A);
    QTest::newRow("Colorful selected") << 0 << int(QStyle::State_Selected) << a;
    // In 0x2B579A the HSV value is 154. Times 2.4 that gives about 370, which is capped at 255,
    // and QColor::lighter takes the excess of about 115 off the saturation. The caption therefore
    // turns pale blue instead of bright blue.
    QTest::newRow("Colorful hovered") << 0 << int(QStyle::State_MouseOver) << a.lighter(240);
    QTest::newRow("DarkGray selected") << 2 << int(QStyle::State_Selected) << QColor(Qt::green);
    QTest::newRow("DarkGray hovered") << 2 << int(QStyle::State_MouseOver) << QColor(Qt::blue);
    QTest::newRow("Black hovered") << 3 << int(QStyle::State_MouseOver) << QColor(Qt::blue);
    QTest::newRow("Black plain") << 3 << 0 << a;
    QTest::newRow("White hovered") << 1 << int(QStyle::State_MouseOver) << a;
}

void tst_Office2016Style::tabCaptionColours()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(QColor, color);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    QStyleOption option;
    option.state = QStyle::State(state);
    option.palette.setColor(QPalette::Text, Qt::green);
    option.palette.setColor(QPalette::WindowText, Qt::blue);
    // No drawing is involved: the hook is asked directly, which keeps font rendering and
    // antialiased text out of the comparison.
    QCOMPARE(engine(style).ribbonTabTextColor(&option), color);
}

// The rows carry only the theme, as the expected colours are worked out in the test from the
// accent and the option's palette.
void tst_Office2016Style::backstageAndRibbonParts_data()
{
    QTest::addColumn<int>("theme");
    for (int theme = 0; theme < 4; ++theme)
        QTest::addRow("theme %d", theme) << theme;
}

void tst_Office2016Style::backstageAndRibbonParts()
{
    QFETCH(int, theme);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    const QColor a(0x2B579A);
    const bool dark = theme >= 2;
    const auto lighter = [](const QColor &c, double f) { return QColor::fromRgb(StyleHelper::colorMakeLighter(c.rgb(), f)); };
    const auto darker = [](const QColor &c, double f) { return QColor::fromRgb(StyleHelper::colorMakeDarker(c.rgb(), f)); };

    // The backstage's menu panel: the accent in the light themes, Window in the dark ones.
    RibbonBackstageStyleOption backstage;
    backstage.rect = QRect(0, 0, 200, 100);
    backstage.index = 60;
    // Set by hand to the same dark grey for all four themes. DarkGray's own Window is 0xF0F0F0, so
    // a match there proves that the panel reads the option's palette and not a colour fixed in the
    // theme.
    backstage.palette.setColor(QPalette::Window, QColor(0x363636));
    QImage image = paintPrimitive(style, QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), backstage,
                                  200, 100);
    QCOMPARE(pixelAt(image, 30, 50), dark ? QColor(0x363636) : a);

    // A hovered, unselected tab: White keeps the 2013 drawing (nothing for
    // a tab outside a context), the others fill lightly.
    RibbonOptionHeaderStyleOption tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    tab.palette.setColor(QPalette::Button, QColor(0x363636));
    image = canvas(60, 24, Qt::red);
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &tab, &painter, nullptr);
    painter.end();
    // Red for White means that the canvas was left untouched. Black lightens the option's Button
    // colour by 0.1, while Colorful and DarkGray lighten the accent by the same factor.
    const QColor hover = theme == 1 ? QColor(Qt::red) : lighter(theme == 3 ? QColor(0x363636) : a, 0.1);
    QCOMPARE(pixelAt(image, 30, 5), hover);

    // A contextual header: Colorful darkens the accent, the others take the
    // pale context colour; the top strip is the context colour.
    RibbonContextualTabOption header;
    header.rect = QRect(0, 0, 100, 24);
    header.text = QStringLiteral("Tools");
    header.color = QColor(0x20, 0x90, 0x20);
    image = canvas(100, 24, Qt::red);
    painter.begin(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &header, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 2, 2), QColor(0x20, 0x90, 0x20));
    // The second probe lies in the same column but 18 pixels lower, below the strip, so a header
    // filled with a single colour can't satisfy both checks.
    QCOMPARE(pixelAt(image, 2, 20),
             theme == 0 ? darker(a, 0.1) : QColor::fromRgb(StyleHelper::colorMakePale(header.color.rgb(), 0.97)));

    // The application button lightens the accent under the mouse.
    QStyleOptionToolButton button;
    button.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    // The accent's HSV value goes from 154 to about 192. That stays below 255, so the saturation
    // is kept, unlike with the 240 used for hovered captions. The result is the same in all four
    // themes.
    QCOMPARE(engine(style).systemButtonColor(&button, nullptr), a.lighter(125));
}

void tst_Office2016Style::everyElementDrawsQuietly_data()
{
    addEveryOfficeTheme();
}

// The style is only called directly and not installed in the application, so the test owns it and
// frees it through the unique_ptr.
void tst_Office2016Style::everyElementDrawsQuietly()
{
    QFETCH(bool, office2016);
    QFETCH(int, theme);
    std::unique_ptr<OfficeStyle> style(newOfficeStyle(office2016, theme));
    // Every element with an option of a foreign kind: hooks must check what
    // they are handed and hand it on, never read past it (the sanitizers
    // watch the reads).
    QImage image = canvas(80, 40);
    QPainter painter(&image);
    QStyleOption plain;
    plain.rect = QRect(0, 0, 80, 40);
    // Hovered and selected at once, so that drawing code which looks at these flags has something
    // to react to.
    plain.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Selected;
    QStyleOptionComplex complex;
    complex.rect = plain.rect;
    complex.state = plain.state;
    // Qt's common style names the complex controls it cannot draw with a
    // plain option: the combo box and five of the suite's controls whose
    // hooks decline a foreign option.
    for (int i = 0; i < 6; ++i) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^QCommonStyle::drawComplexControl: Control .* not handled$")));
    }
    int drawn = 0;
    for (int element = 0; element <= int(QStyle::PE_IndicatorTabTearRight); ++element, ++drawn)
        style->drawPrimitive(QStyle::PrimitiveElement(element), &plain, &painter, nullptr);
    // Unsigned, because Qt's custom ranges for control elements and complex controls start at
    // 0xf0000000, which an int can't hold.
    for (uint element = CommonStyle::PE_RibbonBarArea; element <= CommonStyle::PE_ToolCustomizeButton; ++element, ++drawn)
        style->drawPrimitive(QStyle::PrimitiveElement(element), &plain, &painter, nullptr);
    for (int element = 0; element <= int(QStyle::CE_ShapedFrame); ++element, ++drawn)
        style->drawControl(QStyle::ControlElement(element), &plain, &painter, nullptr);
    // The bounds are the first and last names of the suite's own range. An element added outside
    // them is not drawn here until the bound is moved.
    for (uint element = CommonStyle::CE_RibbonTabShapeLabel; element <= CommonStyle::CE_ToggleSwitch; ++element, ++drawn)
        style->drawControl(QStyle::ControlElement(element), &plain, &painter, nullptr);
    for (int control = 0; control <= int(QStyle::CC_MdiControls); ++control, ++drawn)
        style->drawComplexControl(QStyle::ComplexControl(control), &complex, &painter, nullptr);
    for (uint control = CommonStyle::CC_RibbonSystemButton; control <= CommonStyle::CC_GridHeaderSection; ++control, ++drawn)
        style->drawComplexControl(QStyle::ComplexControl(control), &complex, &painter, nullptr);
    painter.end();
    // A rough lower bound and not the exact count. It catches loops that run empty, for example
    // after the names used as bounds have changed places.
    QVERIFY(drawn > 100);
}

QTEST_MAIN(tst_Office2016Style)
#include "tst_office2016style.moc"
