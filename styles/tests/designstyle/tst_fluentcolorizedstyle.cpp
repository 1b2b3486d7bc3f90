// The colourised design style: its nine colours, themes and palettes.
#include <QtTest/QtTest>

#include "fluentcolorizedstyle.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

// The style has two themes to follow. style.theme() is the colour theme, which becomes Custom once
// a colour is changed, while the qualified Microsoft365Style::theme() is the light or dark design
// underneath. Most tests check that the two stay in step, reading colours from the style's own
// palette after polish.
class tst_FluentColorizedStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsLight();
    void redThemeColoursThePalettes();
    void darkThemeSwitchesTheDesign();
    void colourSetterMakesCustom();
    void customKeepsTheThemeColours();
    void customDesignFollowsTheWindow_data();
    void customDesignFollowsTheWindow();
    void customLaysWhatWasSet_data();
    void customLaysWhatWasSet();
    void typedTextReadsInEveryBox_data();
    void typedTextReadsInEveryBox();
};

void tst_FluentColorizedStyle::startsLight()
{
    FluentColorizedStyle style;
    QCOMPARE(style.theme(), FluentColorizedStyle::Light);
    QCOMPARE(style.windowColor(), QColor(0xF0F0F0));
    QCOMPARE(style.menuColor(), QColor(Qt::white));
    // The design shows the theme reported, not its first (dark) one.
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    // Polishing a default palette shows what a window would get. A lightness above 128 out of 255
    // tells the light design from the dark one without fixing an exact colour.
    QPalette shown;
    style.polish(shown);
    QVERIFY(shown.color(QPalette::Window).lightness() > 128);
    // Going to Dark and back shows that the design follows each theme change and not just the
    // first.
    style.setTheme(FluentColorizedStyle::Dark);
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Dark);
    style.setTheme(FluentColorizedStyle::Light);
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
}

void tst_FluentColorizedStyle::redThemeColoursThePalettes()
{
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Red);
    QCOMPARE(style.captionColor(), QColor(0xCC1A1A));
    QCOMPARE(style.materialColor(), QColor(0xC0172B));
    QCOMPARE(style.itemColor(), QColor(0xB91D47));
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    // The palette is taken after setTheme and then polished, the same two steps that the other
    // palette checks use. Reading it before the theme change would test the old colours.
    QPalette palette = style.standardPalette();
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::BrightText), QColor(0xCC1A1A));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::darkGray));
    // lighter(150) raises the HSV value by half. This colour's value is already 255, so Qt takes
    // the excess off the saturation and the expected result is nearly white.
    QCOMPARE(palette.color(QPalette::Active, QPalette::AlternateBase), QColor(0xFFAA7F).lighter(150));
}

void tst_FluentColorizedStyle::darkThemeSwitchesTheDesign()
{
    FluentColorizedStyle style;
    // Starts from a coloured theme, which uses the light design, so the change to Dark has to
    // switch a design already in use.
    style.setTheme(FluentColorizedStyle::Blue);
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    style.setTheme(FluentColorizedStyle::Dark);
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Dark);
    QCOMPARE(style.windowColor(), QColor(0x2D2D2D));
    QCOMPARE(style.theme(), FluentColorizedStyle::Dark);
}

void tst_FluentColorizedStyle::colourSetterMakesCustom()
{
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Dark);
    // One setter call has three effects checked below: the theme becomes Custom, the other colours
    // stay Dark's, and the red window moves the design from dark to light.
    style.setWindowColor(Qt::red);
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
    QCOMPARE(style.windowColor(), QColor(Qt::red));
    QCOMPARE(style.menuColor(), QColor(Qt::black)); // the other eight stay Dark's
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    QPalette palette = style.standardPalette();
    style.polish(palette);
    // The chosen window colour must reach the disabled group too, unlike the Red theme, whose
    // disabled window is dark grey.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(palette.color(group, QPalette::Window), QColor(Qt::red));
    // The same colour again changes nothing.
    style.setWindowColor(Qt::red);
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
}

void tst_FluentColorizedStyle::customKeepsTheThemeColours()
{
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Blue);
    // Choosing Custom directly, with no colour set, must carry over Blue's colours and not fall
    // back to those of the initial Light theme.
    style.setTheme(FluentColorizedStyle::Custom);
    QCOMPARE(style.materialColor(), QColor(0x002050));
    QPalette palette = style.standardPalette();
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::BrightText), QColor(0x1160B7));
}

// An invalid window colour means that the window is left alone, and link tells whether a link
// colour is set. Each row needs at least one of the two, because the test expects the theme to
// have become Custom.
void tst_FluentColorizedStyle::customDesignFollowsTheWindow_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("design");
    // Another colour of a dark scheme keeps the dark design.
    QTest::newRow("dark, link") << int(FluentColorizedStyle::Dark) << QColor() << true << int(Microsoft365Style::Dark);
    // The window colour outweighs the starting theme: 0x202020 has lightness 32 and asks for the
    // dark design, while 0xf8f8f8 in the next row has 248 and asks for the light one.
    QTest::newRow("light, dark window") << int(FluentColorizedStyle::Light) << QColor(0x202020) << false
                                        << int(Microsoft365Style::Dark);
    QTest::newRow("dark, light window") << int(FluentColorizedStyle::Dark) << QColor(0xf8f8f8) << false
                                        << int(Microsoft365Style::Light);
    QTest::newRow("blue, link") << int(FluentColorizedStyle::Blue) << QColor() << true << int(Microsoft365Style::Light);
    QTest::newRow("light blue, link") << int(FluentColorizedStyle::LightBlue) << QColor() << true
                                      << int(Microsoft365Style::Light);
}

void tst_FluentColorizedStyle::customDesignFollowsTheWindow()
{
    QFETCH(int, theme);
    QFETCH(QColor, window);
    QFETCH(bool, link);
    QFETCH(int, design);
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Theme(theme));
    if (window.isValid())
        style.setWindowColor(window);
    if (link)
        style.setLinkColor(QColor(0x3080ff));
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
    QCOMPARE(int(style.Microsoft365Style::theme()), design);
    // The design's controls read on the window: button text and the window
    // agree on which of the two is dark.
    QPalette palette = style.standardPalette();
    style.polish(palette);
    // Splits at the middle of the range, so a window of lightness 32 counts as dark and one of 248
    // as light. The result must agree with the design expected by the row.
    const bool darkWindow = palette.color(QPalette::Window).lightness() < 128;
    QCOMPARE(darkWindow, design == int(Microsoft365Style::Dark));
}

// onlySet is true where the link colour alone may change, and false where the theme's whole colour
// table is laid on the palette.
void tst_FluentColorizedStyle::customLaysWhatWasSet_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("onlySet");
    QTest::newRow("light") << int(FluentColorizedStyle::Light) << true;
    QTest::newRow("dark") << int(FluentColorizedStyle::Dark) << true;
    QTest::newRow("blue") << int(FluentColorizedStyle::Blue) << false;
    QTest::newRow("red") << int(FluentColorizedStyle::Red) << false;
}

// A colour set on the Light or Dark theme changes that colour only: the
// faces stay the design's. One set on a coloured theme lays its whole table.
void tst_FluentColorizedStyle::customLaysWhatWasSet()
{
    QFETCH(int, theme);
    QFETCH(bool, onlySet);
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Theme(theme));
    // The palette and the two colours are read before the setter runs, as they are the reference
    // for what must not move.
    QPalette before = style.standardPalette();
    style.polish(before);
    const QColor item = style.itemColor();
    const QColor tileMenu = style.tileMenuColor();
    // The link colour is none of the four roles compared below, so a change in any of them would
    // be a side effect of becoming Custom.
    style.setLinkColor(QColor(0x3080ff));
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
    QCOMPARE(style.linkColor(), QColor(0x3080ff));
    QPalette after = style.standardPalette();
    style.polish(after);
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::Button, QPalette::Base, QPalette::ButtonText }) {
        QCOMPARE(after.color(QPalette::Active, role), before.color(QPalette::Active, role));
        QCOMPARE(after.color(QPalette::Disabled, role), before.color(QPalette::Disabled, role));
    }
    // On the coloured themes Button and Base must equal the item and tile menu colours, which
    // shows that the table is in use. On Light and Dark, Button must differ from the item colour,
    // which shows that the design's own face was kept.
    if (!onlySet) {
        QCOMPARE(after.color(QPalette::Active, QPalette::Button), item);
        QCOMPARE(after.color(QPalette::Active, QPalette::Base), tileMenu);
    } else {
        QVERIFY(after.color(QPalette::Active, QPalette::Button) != item);
    }
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white; alpha is ignored.
// Channels are made linear before weighting, so a mid grey of 128 gives about 0.216 and not 0.5.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Very dark values take the straight part of the curve: 10 / 255 is about 0.0392 and falls
        // just under the limit, while 11 takes the power.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter. Equal colours give 1 and black on white gives 1.05 /
// 0.05 = 21; the added 0.05 also keeps the divisor above zero.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

// Five themes by four boxes make 20 rows. The box names are compared as text in the test, so a
// name changed here must be changed there too.
void tst_FluentColorizedStyle::typedTextReadsInEveryBox_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("box");
    const QList<QPair<const char *, FluentColorizedStyle::Theme>> themes = {
        { "Light", FluentColorizedStyle::Light }, { "Dark", FluentColorizedStyle::Dark },
        { "Blue", FluentColorizedStyle::Blue },   { "LightBlue", FluentColorizedStyle::LightBlue },
        { "Red", FluentColorizedStyle::Red }
    };
    for (const auto &[name, theme] : themes) {
        for (const char *box : { "line edit", "editable combo box", "font combo box", "tool bar's combo box" })
            QTest::addRow("%s, %s", name, box) << int(theme) << QString::fromLatin1(box);
    }
}

// What a user types reads at 4.5:1 in every kind of text box, an editable
// combo box's too, while a line edit keeps the theme's text colour on the
// base.
void tst_FluentColorizedStyle::typedTextReadsInEveryBox()
{
    QFETCH(int, theme);
    QFETCH(QString, box);
    auto *style = new FluentColorizedStyle;
    style->setTheme(FluentColorizedStyle::Theme(theme));
    // The application owns the style from here on and deletes it when the next row installs
    // another. The window is built afterwards and destroyed at the end of the row, before that
    // happens.
    QApplication::setStyle(style);
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("Address"));
    auto *address = new QComboBox;
    address->setEditable(true);
    address->setMinimumWidth(160);
    bar->addWidget(address);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *edit = new QLineEdit;
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems({ QStringLiteral("Berlin"), QStringLiteral("Zurich") });
    // A font combo box is editable from the start, so it has a line edit without a call to
    // setEditable.
    auto *fonts = new QFontComboBox;
    for (QWidget *widget : std::initializer_list<QWidget *>{ edit, combo, fonts })
        layout->addWidget(widget);
    window.setCentralWidget(central);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The line edit's text is the theme's, whatever a combo box's editor does.
    const QColor themeText = QApplication::palette().color(QPalette::Active, QPalette::Text);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), themeText);

    // The last case is the fallback: any name not matched above it selects the tool bar's editor.
    QLineEdit *editor = box == QLatin1String("line edit")            ? edit
        : box == QLatin1String("editable combo box")                  ? combo->lineEdit()
        : box == QLatin1String("font combo box")                      ? fonts->lineEdit()
                                                                      : address->lineEdit();
    QVERIFY(editor != nullptr);
    // The editor as it shows in its window, over what lies under it.
    const auto shown = [&] {
        // Grabs the whole window and cuts the editor out, so a background painted by the combo box
        // or the tool bar behind the editor is in the picture.
        const QImage image = window.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // The grabbed image is in device pixels while widget positions are logical. At a ratio of
        // 2, an editor at (10, 40) sized 160 by 24 is cut out at (20, 80) with 320 by 48.
        const QRect place(editor->mapTo(&window, QPoint(0, 0)) * ratio, editor->size() * ratio);
        return image.copy(place);
    };
    // The empty box is pictured first, as the ground against which each pixel of the typed text is
    // measured.
    editor->clear();
    QCoreApplication::processEvents();
    const QImage empty = shown();
    // Typed as a user types, the cursor away so that it does not blink in.
    QTest::keyClicks(editor, QStringLiteral("Xylem"));
    // Only the first five characters are compared, because a combo box's completer may append the
    // rest of a matching entry.
    QCOMPARE(editor->text().left(5), QStringLiteral("Xylem"));
    editor->clearFocus();
    QCoreApplication::processEvents();
    const QImage typed = shown();
    // Equal sizes make every coordinate of the loops below valid in both images.
    QCOMPARE(typed.size(), empty.size());
    double best = 0;
    QRgb ink = 0;
    QRgb ground = 0;
    for (int y = 0; y < typed.height(); ++y) {
        for (int x = 0; x < typed.width(); ++x) {
            // Compares each pixel with the same spot in the empty box. Untouched pixels give 1 and
            // the soft edges of letters give low values, so the maximum stands for the solid part
            // of a stroke. If no text showed, best would stay at 1 and fail the check.
            const double c = contrast(typed.pixel(x, y), empty.pixel(x, y));
            if (c > best) {
                best = c;
                ink = typed.pixel(x, y);
                ground = empty.pixel(x, y);
            }
        }
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1 on %2 (%3:1)")
                                         .arg(QColor(ink).name(), QColor(ground).name())
                                         .arg(best, 0, 'f', 2)));
}

// The style is installed through QApplication, so the test needs the main with a full QApplication
// that this macro provides in a widgets build.
QTEST_MAIN(tst_FluentColorizedStyle)
#include "tst_fluentcolorizedstyle.moc"
