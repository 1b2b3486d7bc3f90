// The design-driven styles: construction and settings, design loading and
// themes, the design binding, state choice, drawing, metrics and polishing.
#include <QtTest/QtTest>

#include "dcstyle.h"
#include "dcstyle_p.h"
#include "designstyles_p.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "windowsuistyle.h"

#include "stylecomponent.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <QtGui/QStandardItemModel>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A small design with exactly the components a test needs.
const char fixtureDesign[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DesignDocument version="1.0">
<Themes>
  <Theme name="Light Theme"/><Theme name="Dark Theme"/>
  <Color uid="{B1000000-0000-0000-0000-000000000001}" name="Palette / Window / Active">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff102030"/></ColorValue>
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff405060"/></ColorValue>
  </Color>
  %1
  <Color uid="{B1000000-0000-0000-0000-000000000003}" name="Palette / Base / Active">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff111111"/></ColorValue>
    <ColorValue exclusive="false"><Fill fillType="solid" color="#ff222222"/></ColorValue>
  </Color>
  <Color uid="{B1000000-0000-0000-0000-000000000004}" name="Palette / Text / Inactive">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff333333"/></ColorValue>
    <ColorValue exclusive="false"><Fill fillType="solid" color="#ff444444"/></ColorValue>
  </Color>
  <Color uid="{B1000000-0000-0000-0000-000000000005}" name="Palette / Menu / Active">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff555555"/></ColorValue>
  </Color>
</Themes>
<Root><Children><Components><Children>
<Component name="Qt / PushButton" class="{B2000000-0000-0000-0000-000000000001}" canonicalWidth="100" canonicalHeight="30">
  <States>
    <State name="Default" active="true" width="100" height="30"><Appearance><Fill fillType="solid" color="#ff00ff00"/></Appearance>
      <Children><Text name="[:text]" tx="0" ty="0" constraintLeft="true" constraintTop="true" constraintRight="true" constraintBottom="true"><RawText>x</RawText><Font family="Sans" size="15"/><Frame type="Area" width="100" height="30"/></Text></Children></State>
    <State name="Hover" width="100" height="30"><Appearance><Fill fillType="solid" color="#ff0000ff"/></Appearance></State>
    <State name="Pressed" width="100" height="30"><Appearance><Fill fillType="solid" color="#ffff0000"/></Appearance></State>
    <State name="Checked" width="100" height="30"><Appearance><Fill fillType="solid" color="#ffffff00"/></Appearance></State>
    %2
  </States>
</Component>
<Component name="Qt / ScrollBar" class="{B2000000-0000-0000-0000-000000000002}" canonicalWidth="20" canonicalHeight="200">
  <States><State name="Default" active="true" width="20" height="200"><Appearance><Fill fillType="solid" color="#ff00ffff"/></Appearance>
    <Children>
      <Rect name="[Up]" left="0" top="0" width="20" height="20" constraintLeft="true" constraintTop="true" constraintRight="true" constraintHeight="true"/>
      <Rect name="[Down]" left="0" top="0" width="20" height="20" ty="180" constraintLeft="true" constraintBottom="true" constraintRight="true" constraintHeight="true"/>
      <Rect name="[Slider]" left="0" top="0" width="20" height="40" ty="20" constraintLeft="true" constraintTop="true"><Appearance><Fill fillType="solid" color="#ff000080"/></Appearance></Rect>
      <Rect name="[Groove]" left="0" top="0" width="20" height="160" ty="20" constraintLeft="true" constraintTop="true" constraintRight="true" constraintBottom="true"/>
    </Children></State></States>
</Component>
<Component name="Qt / Slider" class="{B2000000-0000-0000-0000-000000000003}" canonicalWidth="200" canonicalHeight="24">
  <States><State name="Default" active="true" width="200" height="24"/></States>
</Component>
</Children></Components></Children></Root>
</DesignDocument>
)";

// Writes the fixture document into dir and returns its path, or an empty string when the file
// cannot be opened. The first extra text goes in among the theme colours (%1), the second at the
// end of the push button's states (%2). The file is truncated on opening, so a second call with
// the same directory replaces the first fixture. It is flushed and closed when the function
// returns, so a caller can load it at once.
QString writeFixture(QTemporaryDir &dir, const QString &extraColor = QString(), const QString &extraState = QString())
{
    const QString path = dir.filePath(QStringLiteral("fixture.design"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The two-argument arg() replaces both markers in one pass, so a percent sign inside the extra
    // colour text is not taken for a marker itself. With both arguments empty the markers vanish
    // and the plain fixture is left.
    file.write(QString::fromLatin1(fixtureDesign).arg(extraColor, extraState).toUtf8());
    return path;
}

// A design style over any document, for the tests.
class FixtureStyle : public DCStyle
{
public:
    // Hands the base a private object directly and so bypasses the constructor of WindowsUIStyle.
    // No design is loaded and the scale factor is 1.0, not the 0.8 that WindowsUIStyle reports. A
    // test that compares against the engine's drawing can therefore use a fresh instance, and one
    // that needs a design calls loadDesign first.
    FixtureStyle()
        : DCStyle(*new WindowsUIStylePrivate)
    {
    }
    using DCStyle::orv_d;
    using DCStyle::setThemeName;
    using DCStyle::themeName;
};

// Sets the style before asking for the size hint, so the widget is drawn at the size this style
// gives it and two styles may yield images of different sizes. Use grabbed() where the size must
// stay the same. The widget does not own the style and keeps it after the call, so the style has
// to outlive the widget or be replaced on it first.
QImage render(QStyle *style, QWidget *widget)
{
    // Has to come before the size hint is read, because the hint is worked out by the style the
    // widget has at that moment.
    widget->setStyle(style);
    widget->resize(widget->sizeHint().expandedTo(QSize(10, 10)));
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// How many colours the image has: one when nothing was drawn on its canvas.
int colorCount(const QImage &image)
{
    // The white canvas counts as one colour. More than one therefore means something was drawn,
    // and more than two rules out a single flat fill over part of the canvas. Smoothed edges add
    // colours of their own, so tests compare with a lower bound and not an exact number.
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return int(colors.size());
}

// The widget at its current size, on a white canvas.
QImage grabbed(QWidget *widget)
{
    // Unlike render(), this leaves style and size alone. A test can size a widget once and then
    // compare the images two styles give for the same rectangle.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Compares red, green and blue only. The mask drops the top byte, so qRgb(0, 255, 0), which is
// 0xff00ff00, is looked for as 0x00ff00. The match is exact: a blended edge pixel does not count,
// so the colour must fill at least one pixel whole.
bool hasColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb values holds for formats of 32 bits a pixel, such as the
        // premultiplied one that render() and the tests use. An image of another depth would be
        // misread here.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == (color & 0xffffff))
                return true;
        }
    }
    return false;
}

} // namespace

// Stand-ins for the suite's widgets, which the style knows by class name.
class RibbonButton : public QToolButton
{
    Q_OBJECT
};
// Q_OBJECT gives the class a meta-object of its own. Without it className() would still answer
// "QWidget", and suiteRequestNames would get the plain "Qt / MenuItem" in place of the empty list
// it expects for this popup.
class RibbonPageSystemPopup : public QWidget
{
    Q_OBJECT
};
// Needs its own meta-object for the same reason. The class name puts an "Orvane /
// RibbonQuickAccessBar" name in front of "Qt / ToolBar" in a tool bar request.
class RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
};

namespace {
// Components of no canonical size, which nothing can be fitted to.
const char zeroSizeDesign[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DesignDocument version="1.0">
<Themes><Theme name="Light Theme"/></Themes>
<Root><Children><Components><Children>
<Component name="Qt / LineEdit" class="{B3000000-0000-0000-0000-000000000001}" canonicalWidth="0" canonicalHeight="0">
  <States><State name="Default" active="true" width="0" height="0"><Appearance><Fill fillType="solid" color="#ff00ff00"/></Appearance></State></States>
</Component>
<Component name="Qt / SpinBox" class="{B3000000-0000-0000-0000-000000000002}" canonicalWidth="0" canonicalHeight="0">
  <States><State name="Default" active="true" width="0" height="0"><Appearance><Fill fillType="solid" color="#ff00ff00"/></Appearance></State></States>
</Component>
<Component name="Qt / ScrollBar" class="{B3000000-0000-0000-0000-000000000003}" canonicalWidth="0" canonicalHeight="0">
  <States><State name="Default" active="true" width="0" height="0"><Appearance><Fill fillType="solid" color="#ff00ff00"/></Appearance></State></States>
</Component>
</Children></Components></Children></Root>
</DesignDocument>
)";
} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test: it fills the table for the slot of the same name without the ending, which then runs
// once per row. Tests that install an application style change state shared by the whole process,
// so they put Fusion back before they end.
class tst_DCStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void shippedStylesReportTheirDefaults();
    void themesSwitchAndReset();
    void settersStoreOnlyChanges();
    void versionText();
    void findComponentFallsBackAndCachesMisses();
    void designPaletteFillsEveryGroup();
    void stateChoice_data();
    void stateChoice();
    void partNames();
    void modifierNames();
    void drawsDesignComponents();
    void missingComponentGivesEngineImage();
    void failedLoadDrawsThroughEngine_data();
    void failedLoadDrawsThroughEngine();
    void failedLoadKeepsTextsWhole_data();
    void failedLoadKeepsTextsWhole();
    void scrollBarMetrics();
    void layoutSpacingIsTruncated();
    void horizontalAddLineIsTurnedDownPart();
    void missingPartMetricFallsBackToEngine();
    void titleBarHintWithoutDesign();
    void polishPopupsAndViews();
    void themePreviewKeepsThePopup_data();
    void themePreviewKeepsThePopup();
    void toolBoxTabsHaveFixedHeight();
    void destroyedWidgetEmptiesItsCache();
    void themeSwitchesLeaveOneDestroyedReceiver();
    void hostileDesignFontsAreBounded();
    void applicationFontEndsWithTheStyle();
    void reloadWhileWidgetsArePainted();
    void itemViewRowWithoutComponentDoesNotRecurse();
    void comboBoxWithoutComponentIsDrawn();
    void emptyProgressRangeDrawsEmptyBar();
    void suiteRequestNames_data();
    void suiteRequestNames();
    void perClassFontsFromDesign();
    void mouseFocusHidesFocusFrame();
    void transientScrollBarWithoutLiteIsEngines();
    void tabCloseButtonsLeftToTheTab();
    void keptScrollBarFitEqualsRefit_data();
    void keptScrollBarFitEqualsRefit();
    void keptScrollBarFitFollowsDesignAndTheme();
    void sharedMeasuresEqualOwnInstances_data();
    void sharedMeasuresEqualOwnInstances();
    void sharedMeasuresFollowThemeAndDesign();
    void viewportFillComesBackInAnyOrder_data();
    void viewportFillComesBackInAnyOrder();
    void controlsTheDesignCannotFitAreTheEngines_data();
    void controlsTheDesignCannotFitAreTheEngines();
    void sliderWithoutHandlePartHasTheBaseHandle();
    void loadingKeepsStyleThemeAndWidgetsAgreeing();
    void toolBoxTabsKeepOneHeight();
};

// Runs after each test function and after each row of a table, also when a check failed. By then
// the objects on the test's stack are gone, so what it finds are top-level widgets still left on
// the heap. Removing them keeps one test's windows from being polished or painted by the next
// test's style.
void tst_DCStyle::cleanup()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        delete w;
}

// The values set by the constructors of the two shipped styles. They differ from those of a bare
// DCStyle, which settersStoreOnlyChanges looks at: scale 0.8 against 1.0, and the combo box popup
// on against off. The two also differ from each other in their starting theme and menu shadow.
void tst_DCStyle::shippedStylesReportTheirDefaults()
{
    WindowsUIStyle windows;
    QCOMPARE(windows.theme(), WindowsUIStyle::Light);
    QCOMPARE(windows.scaleFactor(), 0.8);
    QVERIFY(windows.comboBoxPopup());
    QCOMPARE(windows.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(windows.menuDropShadow());
    QVERIFY(!windows.isMenuScrollable());
    QCOMPARE(windows.layoutHorizontalSpacing(), 3.0);
    // Finding a component without any loadDesign call shows that the constructor has loaded a
    // design already.
    QVERIFY(DCStylePrivate::get(&windows)->resource->findComponent({ QStringLiteral("Qt / PushButton") }));

    Microsoft365Style office;
    QCOMPARE(office.theme(), Microsoft365Style::Dark);
    QVERIFY(!office.menuDropShadow());
    QCOMPARE(office.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

namespace {
// Counts the widgets the style polishes: a reset polishes them again.
class PolishCountingStyle : public Microsoft365Style
{
public:
    // Grows with each widget polished. Tests compare two readings and not absolute numbers, as how
    // often a widget is polished when it first gets the style is not fixed here.
    int polishes = 0;
    // Overriding this one overload hides the others that polish a palette or the application, so
    // the using declaration below is needed to bring them back into scope.
    void polish(QWidget *widget) override
    {
        ++polishes;
        Microsoft365Style::polish(widget);
    }
    using Microsoft365Style::polish;
};
} // namespace

// The order of the calls matters: the style starts Dark, so switching to Light is a real change
// and must polish the button again, while asking for Light a second time must not. WindowsUIStyle
// starts Light and is therefore switched to Dark first.
void tst_DCStyle::themesSwitchAndReset()
{
    PolishCountingStyle style;
    QPushButton button;
    button.setStyle(&style);
    button.ensurePolished();
    // Read after ensurePolished(), so the button's first polishing is not mistaken for the effect
    // of the switch.
    const int beforeSwitch = style.polishes;
    style.setTheme(Microsoft365Style::Light);
    QCOMPARE(style.theme(), Microsoft365Style::Light);
    const int afterSwitch = style.polishes;
    QVERIFY(afterSwitch > beforeSwitch);
    // Already current: no reset.
    style.setTheme(Microsoft365Style::Light);
    QCOMPARE(style.polishes, afterSwitch);
    style.setTheme(Microsoft365Style::Dark);
    QCOMPARE(style.theme(), Microsoft365Style::Dark);

    WindowsUIStyle windows;
    windows.setTheme(WindowsUIStyle::Dark);
    QCOMPARE(windows.theme(), WindowsUIStyle::Dark);
    windows.setTheme(WindowsUIStyle::Light);
    QCOMPARE(windows.theme(), WindowsUIStyle::Light);
}

// Starts from a style without a design. The scale factor and the combo box popup are read before
// they are set, so the later checks show a stored value and not the one the style began with.
void tst_DCStyle::settersStoreOnlyChanges()
{
    FixtureStyle style;
    QCOMPARE(style.scaleFactor(), 1.0);
    QVERIFY(!style.comboBoxPopup());
    style.setScaleFactor(1.5);
    style.setComboBoxPopup(true);
    style.setMenuScrollable(true);
    style.setMenuDropShadow(false);
    style.setLayoutVerticalSpacing(4.5);
    style.setWindowFrameRadius(2.0);
    QCOMPARE(style.scaleFactor(), 1.5);
    QVERIFY(style.comboBoxPopup());
    QVERIFY(style.isMenuScrollable());
    QVERIFY(!style.menuDropShadow());
    QCOMPARE(style.layoutVerticalSpacing(), 4.5);
    QCOMPARE(style.windowFrameRadius(), 2.0);
    // Off Windows the frame radius starts at 0.
    FixtureStyle fresh;
    QCOMPARE(fresh.windowFrameRadius(), 0.0);
}

void tst_DCStyle::versionText()
{
    QCOMPARE(QByteArray(getStyleVersion()), QByteArray("4.0.1"));
}

// Names are tried in the order given. The fixture has no "[:accent]" push button, so the list of
// two gives the plain one, while the accent name asked for alone gives null. Finding the fallback
// must not make the missing name resolve to it later. Upper and lower case do not matter, and an
// empty list gives null.
void tst_DCStyle::findComponentFallsBackAndCachesMisses()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    DCStyleResource *resource = style.orv_d().resource;
    const QString accent = QStringLiteral("Qt / PushButton[:accent]");
    dc::StyleComponent *found = resource->findComponent({ accent, QStringLiteral("Qt / PushButton") });
    QVERIFY(found);
    QCOMPARE(found->name(), QStringLiteral("Qt / PushButton"));
    // Compares pointers and not names: the lower-case request must reach the very same component
    // object.
    QVERIFY(resource->findComponent({ QStringLiteral("qt / pushbutton") }) == found);
    QVERIFY(!resource->findComponent({}));
    QVERIFY(!resource->findComponent({ accent }));
    QCOMPARE(style.themeName(), QStringLiteral("Light Theme"));
    // The short name is enough to pick the theme, and the style then reports the full name from
    // the document. The fixture lists the light theme first, which is why the style started with
    // that one.
    style.setThemeName(QStringLiteral("Dark"));
    QCOMPARE(style.themeName(), QStringLiteral("Dark Theme"));
}

void tst_DCStyle::designPaletteFillsEveryGroup()
{
    // Fills the gap left for an extra colour. Each ColorValue belongs to the theme at the same
    // place in the list of themes, so the disabled window colour is 0x999999 in the light theme
    // and 0x888888 in the dark one.
    const QString disabledWindow = QStringLiteral(
            "<Color uid=\"{B1000000-0000-0000-0000-000000000002}\" name=\"Palette / Window / Disabled\">"
            "<ColorValue exclusive=\"true\"><Fill fillType=\"solid\" color=\"#ff999999\"/></ColorValue>"
            "<ColorValue exclusive=\"true\"><Fill fillType=\"solid\" color=\"#ff888888\"/></ColorValue></Color>");
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir, disabledWindow)));
    DCStyleResource *resource = style.orv_d().resource;
    // The light theme takes the first value of each colour. Window has Active and Disabled entries
    // but none for Inactive, so Inactive gets the Active colour 0x102030 while Disabled keeps its
    // own 0x999999.
    QPalette palette = resource->designPalette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x102030));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Window), QColor(0x102030));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(0x999999));
    // The misspelt role takes no part.
    QVERIFY(!palette.isBrushSet(QPalette::Active, QPalette::NoRole));
    // A non-exclusive value: the first theme's for Active, nothing for the other groups.
    style.setThemeName(QStringLiteral("Dark"));
    // The palette is a value, so it has to be fetched again after the switch. Window now gives its
    // second value, 0x405060. The second value of Base is not exclusive, so 0x222222 is passed
    // over and 0x111111 stays. The second value of Text is not exclusive either, but belongs to
    // Inactive, which is left unset.
    palette = resource->designPalette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x405060));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Base), QColor(0x111111));
    QVERIFY(!palette.isBrushSet(QPalette::Inactive, QPalette::Text));
}

// Each row may append one state to the fixture's Default, Hover, Pressed and Checked, and then
// gives the style flags and the name of the state that must be chosen. The flags travel as int
// because the table stores them by type.
void tst_DCStyle::stateChoice_data()
{
    QTest::addColumn<QString>("extraState");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("default") << QString() << enabled << "Default";
    QTest::newRow("hover") << QString() << (enabled | int(QStyle::State_MouseOver)) << "Hover";
    // The flags hold both hover and pressed, and there is no state that names both. The pressed
    // look must win.
    QTest::newRow("pressed") << QString() << (enabled | int(QStyle::State_MouseOver | QStyle::State_Sunken))
                             << "Pressed";
    // No "Checked Hover" state exists here, so one of the two flags has to be given up. The hover
    // is dropped and the check mark kept, since losing it would show a wrong value.
    QTest::newRow("checked drops hover") << QString() << (enabled | int(QStyle::State_On | QStyle::State_MouseOver))
                                         << "Checked";
    // The same flags as in the row before, but with a state that names both words. It fits better
    // than Checked or Hover alone.
    QTest::newRow("checked hover wins")
            << QStringLiteral("<State name=\"Checked Hover\" width=\"100\" height=\"30\"/>")
            << (enabled | int(QStyle::State_On | QStyle::State_MouseOver)) << "Checked Hover";
    // Flags of 0 mean not enabled. The fixture has no state for disabled controls, so the choice
    // falls back to Default.
    QTest::newRow("disabled without state") << QString() << 0 << "Default";
    // The appended state stands after the fixture's own Checked. If the lower-case word counted,
    // the two would fit equally well and the later one would win, as in the next row, so the
    // expected "Checked" shows that it does not count.
    QTest::newRow("lower-case word does not count")
            << QStringLiteral("<State name=\"checked\" width=\"100\" height=\"30\"/>") << (enabled | int(QStyle::State_On))
            << "Checked";
    // Both names contain the word Hover and fit the flags equally. The one that comes later in the
    // document is taken.
    QTest::newRow("later of equal states")
            << QStringLiteral("<State name=\"Hover / second\" width=\"100\" height=\"30\"/>")
            << (enabled | int(QStyle::State_MouseOver)) << "Hover / second";
}

void tst_DCStyle::stateChoice()
{
    QFETCH(QString, extraState);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir, QString(), extraState)));
    dc::StyleComponent *button = style.orv_d().resource->findComponent({ QStringLiteral("Qt / PushButton") });
    QVERIFY(button);
    // The function answers with an index into the component's states. The test turns it into a
    // name, so it does not depend on where a state stands in the document.
    const int index = DCStyleDesign::stateIndexForFlags(button, QStyle::State(flags));
    QCOMPARE(button->stateName(index), expected);
}

// A part is one bit of a 64-bit mask. A mask with two bits, such as 0x3, has no name, and neither
// has bit 35 (0x800000000), just above the title bar's bit 34. The values from bit 33 up do not
// fit 32 bits, hence the 64-bit constants.
void tst_DCStyle::partNames()
{
    QCOMPARE(DCStyleDesign::partName(0x3), QString());
    QCOMPARE(DCStyleDesign::partName(0x1), QStringLiteral("[Base]"));
    QCOMPARE(DCStyleDesign::partName(Q_UINT64_C(0x200000000)), QStringLiteral("[Content]"));
    QCOMPARE(DCStyleDesign::partName(Q_UINT64_C(0x400000000)), QStringLiteral("[TitleBar]"));
    QCOMPARE(DCStyleDesign::partName(Q_UINT64_C(0x800000000)), QString());
    QCOMPARE(DCStyleDesign::stateMaskFromName(QStringLiteral("Normal")), 0x4000);
    // The words of a state name are looked up one by one and their bits joined: 0x8 | 0x800 gives
    // 0x808.
    QCOMPARE(DCStyleDesign::stateMaskFromName(QStringLiteral("PartiallyChecked Hover")), 0x8 | 0x800);
}

// The name with the modifier comes before the plain one, which is the order findComponent needs to
// prefer the special component and fall back to the general one. A value that yields no modifier
// for the element gives the plain name alone, as 3 does for a tab.
void tst_DCStyle::modifierNames()
{
    QCOMPARE(DCStylePrivate::modifierNames(QStringLiteral("Qt / PushButton"), 2),
             QStringList({ QStringLiteral("Qt / PushButton[:accent]"), QStringLiteral("Qt / PushButton") }));
    QCOMPARE(DCStylePrivate::modifierNames(QStringLiteral("Qt / Tab"), 3), QStringList(QStringLiteral("Qt / Tab")));
    QCOMPARE(DCStylePrivate::modifierNames(QStringLiteral("Qt / Tab"), 256).first(),
             QStringLiteral("Qt / Tab[:single]"));
}

// The colours looked for are fills of the fixture: green is the push button's Default state, cyan
// the body of the scroll bar and dark blue its "[Slider]" part. Finding both scroll bar colours
// shows that the bar and its handle are drawn from the design.
void tst_DCStyle::drawsDesignComponents()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QPushButton button(QStringLiteral("OK"));
    QVERIFY(hasColor(render(&style, &button), qRgb(0, 255, 0)));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    // Sized by hand and painted directly, because render() would resize the bar to its size hint
    // and leave little room to tell the handle from the groove.
    bar.resize(16, 200);
    bar.setStyle(&style);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    QVERIFY(hasColor(image, qRgb(0, 255, 255)));
    QVERIFY(hasColor(image, qRgb(0, 0, 128)));

    // The shipped design draws a check box from its component.
    WindowsUIStyle windows;
    QCheckBox check(QStringLiteral("Check"));
    check.setChecked(true);
    const QImage checked = render(&windows, &check);
    check.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A widget does not take ownership of the style set on it, so the Fusion style made above
    // belongs to the test and is deleted by it. The first image was taken before the style was
    // replaced.
    QVERIFY(checked != render(check.style(), &check));
    delete check.style();
}

// The fixture has no check box component, so a style with the fixture must give the same pixels as
// one with no design at all. The check is made for the unchecked and the checked box. Equal images
// alone could both be blank or both ignore the state, so the drawing and the difference between
// the states are checked as well.
void tst_DCStyle::missingComponentGivesEngineImage()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    FixtureStyle empty; // no design: every element is the engine's
    QCheckBox check(QStringLiteral("Check"));
    const QImage designed = render(&style, &check);
    const QImage engine = render(&empty, &check);
    QCOMPARE(designed, engine);
    // The engine drew the box and its state, not nothing.
    QVERIFY(colorCount(designed) > 2);
    check.setChecked(true);
    const QImage checked = render(&style, &check);
    QVERIFY(checked != designed);
    QCOMPARE(checked, render(&empty, &check));
    // Takes the widget back to the application's style while the styles of this test still exist.
    check.setStyle(nullptr);
}

void tst_DCStyle::failedLoadDrawsThroughEngine_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "push button", "slider", "combo box", "scroll bar" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Compares a style whose load failed with one that never had a design, for two states of each
// control. Three things must hold for each kind: something is drawn, it equals the engine's image,
// and the two states differ. At the end the same style loads a good design, so a failed load does
// not spoil it for later use.
void tst_DCStyle::failedLoadDrawsThroughEngine()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    FixtureStyle style;
    FixtureStyle empty;
    // A load that fails returns false and leaves the style without a theme name.
    QVERIFY(!style.loadDesign(dir.filePath(QStringLiteral("missing.design"))));
    QVERIFY(style.themeName().isEmpty());
    // Each control drawn twice in two states that look different: what is
    // drawn is the engine's, and it shows the state.
    std::unique_ptr<QWidget> widget;
    // Switches the control between its two states. The lambdas hold a plain pointer to the widget,
    // which the unique_ptr above keeps alive to the end of the test.
    std::function<void(bool)> setState;
    if (kind == QLatin1String("push button")) {
        auto *button = new QPushButton(QStringLiteral("OK"));
        widget.reset(button);
        setState = [button](bool second) { button->setText(second ? QStringLiteral("Cancel") : QStringLiteral("OK")); };
    } else if (kind == QLatin1String("slider")) {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        widget.reset(slider);
        setState = [slider](bool second) { slider->setValue(second ? 100 : 0); };
    } else if (kind == QLatin1String("combo box")) {
        auto *combo = new QComboBox;
        // The first entry is empty, so the two states of the combo box differ by a whole text.
        combo->addItems({ QString(), QStringLiteral("Wide entry") });
        widget.reset(combo);
        setState = [combo](bool second) { combo->setCurrentIndex(second ? 1 : 0); };
    } else {
        auto *bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        widget.reset(bar);
        setState = [bar](bool second) { bar->setValue(second ? 100 : 0); };
    }
    // Puts the control in its second state before it is measured. "Cancel" needs more room than
    // "OK", and both images must have one size to be compared.
    setState(true);
    widget->resize(widget->sizeHint().expandedTo(QSize(160, 10)));
    QImage images[2];
    // The bool serves as the index too: false fills images[0] and true images[1]. Within a round
    // only the style changes between the two images compared.
    for (bool second : { false, true }) {
        setState(second);
        widget->setStyle(&style);
        images[second] = grabbed(widget.get());
        // More than two colours means more than a flat area on the white canvas, so an outline, a
        // text or a handle has been drawn.
        QVERIFY2(colorCount(images[second]) > 2, "nothing was drawn");
        widget->setStyle(&empty);
        QCOMPARE(images[second], grabbed(widget.get()));
    }
    QVERIFY2(images[0] != images[1], "the state is not drawn");
    widget->setStyle(nullptr);

    QPushButton button(QStringLiteral("OK"));
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QVERIFY(hasColor(render(&style, &button), qRgb(0, 255, 0)));
    button.setStyle(nullptr);
}

void tst_DCStyle::failedLoadKeepsTextsWhole_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "menu bar", "tab bar", "progress bar" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// With no design left, each item of a row is wide enough for its text and
// clear of the next, and a bar's text is drawn where the bar's own measure
// leaves room for it.
void tst_DCStyle::failedLoadKeepsTextsWhole()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // This style comes with a design of its own, unlike FixtureStyle. The failed load has to take
    // that design away completely: measures from it mixed with the engine's drawing would cut
    // texts off.
    Microsoft365Style style;
    QVERIFY(!style.loadDesign(dir.filePath(QStringLiteral("missing.design"))));
    const QStringList texts = { QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                                QStringLiteral("Help") };
    std::unique_ptr<QWidget> widget;
    // One rectangle per text, in the order of the texts, as the checks at the end pair them by
    // index. The progress bar has a single text and returns before them.
    std::vector<QRect> rects;
    if (kind == QLatin1String("menu bar")) {
        auto *bar = new QMenuBar;
        widget.reset(bar);
        bar->setStyle(&style);
        for (const QString &text : texts)
            bar->addMenu(text);
        bar->resize(bar->sizeHint());
        for (QAction *action : bar->actions())
            rects.push_back(bar->actionGeometry(action));
    } else if (kind == QLatin1String("tab bar")) {
        auto *bar = new QTabBar;
        widget.reset(bar);
        bar->setStyle(&style);
        // Without this the tabs could be stretched to fill the bar, and a tab measured too narrow
        // would go unnoticed.
        bar->setExpanding(false);
        for (const QString &text : texts)
            bar->addTab(text);
        bar->resize(bar->sizeHint());
        for (int i = 0; i < bar->count(); ++i)
            rects.push_back(bar->tabRect(i));
    } else {
        // The label is drawn over the whole bar, the part over the chunk in
        // the highlighted text colour: the label's rectangle must be the
        // bar's, or half the text is drawn in that colour beside the chunk.
        struct ProgressBar : QProgressBar
        {
            using QProgressBar::initStyleOption;
        };
        auto *bar = new ProgressBar;
        widget.reset(bar);
        bar->setStyle(&style);
        bar->setRange(0, 100);
        bar->setValue(50);
        bar->resize(bar->sizeHint());
        // The option is filled by the widget itself through the member the local class makes
        // public, so the measured rectangles are for the same text and range the bar paints with.
        QStyleOptionProgressBar option;
        bar->initStyleOption(&option);
        const QRect contents = style.subElementRect(QStyle::SE_ProgressBarContents, &option, bar);
        const QRect label = style.subElementRect(QStyle::SE_ProgressBarLabel, &option, bar);
        const QFontMetricsF metrics(bar->font());
        QVERIFY2(label.contains(contents) && label.width() >= metrics.horizontalAdvance(option.text)
                     && label.height() >= metrics.height(),
                 qPrintable(QStringLiteral("label %1,%2 %3x%4, contents %5,%6 %7x%8")
                                .arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())
                                .arg(contents.x()).arg(contents.y()).arg(contents.width()).arg(contents.height())));
        return;
    }
    const QFontMetricsF metrics(widget->font());
    QCOMPARE(int(rects.size()), int(texts.size()));
    // right() is the last pixel inside a rectangle, not the first one after it. Items that touch
    // therefore pass: one covering 0 to 39 and the next starting at 40 gives 39 < 40. Sharing a
    // single pixel fails.
    for (int i = 0; i < int(rects.size()); ++i) {
        // The text and room of at least half a letter each side.
        const qreal needed = metrics.horizontalAdvance(texts.at(i)) + metrics.averageCharWidth();
        QVERIFY2(rects.at(i).width() >= needed,
                 qPrintable(QStringLiteral("%1 is %2 wide for %3").arg(texts.at(i)).arg(rects.at(i).width()).arg(needed)));
        if (i > 0)
            QVERIFY2(rects.at(i - 1).right() < rects.at(i).left(), qPrintable(texts.at(i)));
    }
}

void tst_DCStyle::scrollBarMetrics()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    style.setScaleFactor(0.8);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 16);
    style.setScaleFactor(1.2); // 144 / 96 x 0.8
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 24);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarSliderMin), 5);
    QCOMPARE(style.pixelMetric(QStyle::PM_TabBarScrollButtonWidth), 16);
}

void tst_DCStyle::layoutSpacingIsTruncated()
{
    FixtureStyle style;
    QCOMPARE(style.pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 3);
    style.setLayoutHorizontalSpacing(2.9);
    style.setScaleFactor(3.0);
    QCOMPARE(style.pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 2);
    // No frame component: forms take the engine's layout margins.
    QVERIFY(style.pixelMetric(QStyle::PM_LayoutLeftMargin) > 0);
    // The qualified call goes straight to the base implementation, past the override in DCStyle,
    // and so gives the engine's own margin to compare with.
    QCOMPARE(style.pixelMetric(QStyle::PM_LayoutLeftMargin), style.CommonStyle::pixelMetric(QStyle::PM_LayoutLeftMargin));
}

// The fixture has only an upright bar of 20 x 200, with "[Down]" 20 high at 180. A horizontal bar
// of 200 x 20 is that component turned, so the part lands near x = 180 to 199 and "[Up]" near 0 to
// 19. The checks leave a few pixels of play.
void tst_DCStyle::horizontalAddLineIsTurnedDownPart()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QScrollBar bar(Qt::Horizontal);
    bar.setStyle(&style);
    bar.resize(200, 20);
    QStyleOptionSlider option;
    // initFrom() knows a widget only in general. Orientation, the horizontal state flag, range and
    // page step are set by hand, as the scroll bar itself would do before asking its style.
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 10;
    option.rect = QRect(0, 0, 200, 20);
    const QRect add = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
    const QRect sub = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar);
    // The upright component's "[Down]" ends the bar on the right once turned, grown by one unit.
    QVERIFY2(add.right() >= 195 && add.left() > 150, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(add.x()).arg(add.y()).arg(add.width()).arg(add.height())));
    QVERIFY(sub.left() <= 0 && sub.right() < 50);
}

void tst_DCStyle::missingPartMetricFallsBackToEngine()
{
    QTemporaryDir dir;
    FixtureStyle style;
    FixtureStyle empty;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    // The fixture's slider has no "[Slider]" part: its length is the engine's, not -1.
    QVERIFY(style.orv_d().resource->findComponent({ QStringLiteral("Qt / Slider") }));
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength), empty.pixelMetric(QStyle::PM_SliderLength));
    // The comparison above would also pass if both styles answered -1, so that value is ruled out
    // on its own.
    QVERIFY(style.pixelMetric(QStyle::PM_SliderLength) != -1);
}

// The hint is one that CommonStyle adds to Qt's own, hence the cast. The answer comes back in two
// ways, as the return value and inside the variant, and both must say yes. It is asked with no
// option and no widget, so the style has to do without either.
void tst_DCStyle::titleBarHintWithoutDesign()
{
    FixtureStyle style;
    QStyleHintReturnVariant variant;
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_WindowSystemBorder), nullptr, nullptr, &variant), 1);
    QCOMPARE(variant.variant.toBool(), true);
}

// Polishing changes attributes, window flags and palettes of widgets, and leaving the style has to
// undo it. The first half checks the changes for a menu, a list and a scroll bar. The second half
// moves each to Fusion and checks what came back.
void tst_DCStyle::polishPopupsAndViews()
{
    FixtureStyle style;
    // Set before the menu is polished, as it decides whether the menu's window asks for no shadow.
    style.setMenuDropShadow(false);
    auto *menu = new QMenu;
    menu->setStyle(&style);
    menu->ensurePolished();
    QVERIFY(menu->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(menu->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(menu->windowFlags() & Qt::NoDropShadowWindowHint);

    QListWidget list;
    QPalette palette = list.palette();
    // Gives the list a window colour of its own. Polishing replaces it by transparent, and the red
    // must return afterwards, which proves that the saved palette and not a default one is
    // restored.
    palette.setColor(QPalette::Window, Qt::red);
    list.setPalette(palette);
    list.setStyle(&style);
    list.ensurePolished();
    QCOMPARE(list.palette().color(QPalette::Window), QColor(Qt::transparent));
    QVERIFY(list.viewport()->testAttribute(Qt::WA_Hover));

    QScrollBar bar;
    // Switched on by hand, so that the style has something to turn off and later to give back.
    bar.setAutoFillBackground(true);
    bar.setStyle(&style);
    bar.ensurePolished();
    QVERIFY(!bar.autoFillBackground());
    QVERIFY(!bar.testAttribute(Qt::WA_TranslucentBackground));

    // Unpolish gives back what polish changed.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // The application's own palette of the view comes back.
    list.setStyle(fusion);
    QCOMPARE(list.palette().color(QPalette::Window), QColor(Qt::red));
    QListWidget plain;
    plain.setStyle(&style);
    plain.ensurePolished();
    plain.setStyle(fusion);
    // The resolve mask records which colours were set on the widget itself. This list had none, so
    // leaving the style must not leave any behind: a colour still marked as set would stop the
    // list from following later changes of the application's palette.
    QCOMPARE(plain.palette().resolveMask(), QPalette().resolveMask());
    plain.setStyle(nullptr);
    bar.setStyle(fusion);
    QVERIFY(bar.autoFillBackground());
    menu->setStyle(fusion);
    QVERIFY(!menu->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!(menu->windowFlags() & Qt::FramelessWindowHint));
    // Of the two window flags only the frameless one is taken back. The one against the shadow is
    // still set after the menu has left the style.
    QVERIFY(menu->windowFlags() & Qt::NoDropShadowWindowHint);
    delete menu;
    list.setStyle(nullptr);
    bar.setStyle(nullptr);
    // Comes last, once the menu is deleted and the other widgets have been given back the
    // application's style, so no widget still points to it.
    delete fusion;
}

// The table holds a factory and not a style. QApplication::setStyle() takes ownership and deletes
// the style when the next one is set, so each row needs an instance of its own.
void tst_DCStyle::themePreviewKeepsThePopup_data()
{
    QTest::addColumn<std::function<DCStyle *()>>("factory");
    QTest::addColumn<bool>("menu");
    const QList<QPair<const char *, std::function<DCStyle *()>>> styles = {
        { "WindowsUI", [] { return new WindowsUIStyle; } },
        { "Microsoft365", [] { return new Microsoft365Style; } },
        { "colourised", [] { return new FluentColorizedStyle; } },
    };
    for (const auto &style : styles) {
        QTest::addRow("%s, combo box", style.first) << style.second << false;
        QTest::addRow("%s, menu", style.first) << style.second << true;
    }
}

// An application previews a theme while the user moves through a popup (a
// combo box's list on highlighted, a menu's action on hovered): the popup
// stays open on screen, and the combo box and the menu open again after.
void tst_DCStyle::themePreviewKeepsThePopup()
{
    QFETCH(std::function<DCStyle *()>, factory);
    QFETCH(bool, menu);
    DCStyle *style = factory();
    QApplication::setStyle(style);
    // Runs however the function is left, also when a check fails and returns early. Otherwise the
    // next test would start with this row's style installed.
    const auto plainAgain = qScopeGuard([] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); });
    // The three styles have theme enums of their own, so the values are read through the "theme"
    // property and the test needs no knowledge of the class.
    const QMetaEnum themes = style->metaObject()->property(style->metaObject()->indexOfProperty("theme")).enumerator();
    int previews = 0;
    // Alternates between the first two themes: the first call picks the entry at index 1, the
    // second the one at index 0. If the style already shows the theme of one call, the next call
    // still makes a real switch.
    const auto preview = [&] {
        ++previews;
        style->setProperty("theme", themes.value(previews % 2));
    };
    // A popup can count as visible as a widget while its native window is hidden or gone, so both
    // are asked.
    const auto shown = [](QWidget *popup) {
        return popup->isVisible() && popup->windowHandle() != nullptr && popup->windowHandle()->isVisible();
    };
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Light"), QStringLiteral("Dark"), QStringLiteral("Blue"), QStringLiteral("Red") });
    layout->addWidget(combo);
    window.resize(240, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (!menu) {
        connect(combo, &QComboBox::highlighted, this, preview);
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(shown(combo->view()->window()));
        QWidget *popup = combo->view()->window();
        // Opening the list may highlight an entry and so preview once already. Counting from here
        // makes the two key presses account for exactly two more.
        const int before = previews;
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QCOMPARE(previews, before + 2);
        // Lets events posted by the theme switches arrive first. A list closed with a delay would
        // otherwise pass the check below.
        QCoreApplication::processEvents();
        QVERIFY2(shown(popup), "the preview closed the list");
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        // The next click opens the list again.
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(shown(combo->view()->window()));
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->window()->isVisible());
        // Leaving the style after the switches gives the list its own set-up back.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(!popup->testAttribute(Qt::WA_TranslucentBackground));
        return;
    }
    auto *popup = new QMenu(&window);
    QList<QAction *> actions;
    for (const char *text : { "Light", "Dark", "Blue" }) {
        actions.append(popup->addAction(QString::fromLatin1(text)));
        connect(actions.last(), &QAction::hovered, this, preview);
    }
    popup->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(shown(popup));
    // The mouse moves below are sent to the native window, which therefore has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    for (QAction *action : std::as_const(actions)) {
        QVERIFY2(shown(popup), "the preview closed the menu");
        // Aims at the middle of each action's rectangle so that the menu itself finds the action
        // and emits hovered, which runs the preview. The loop checks before each move that the
        // last preview has left the menu open.
        QTest::mouseMove(popup->windowHandle(), popup->actionGeometry(action).center());
    }
    // A lower bound, unlike the exact count for the key presses above.
    QTRY_VERIFY(previews >= 2);
    QCoreApplication::processEvents();
    QVERIFY2(shown(popup), "the preview closed the menu");
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    popup->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(shown(popup));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->hide();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(!popup->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!(popup->windowFlags() & Qt::FramelessWindowHint));
}

// A fixed height is one where minimum and maximum are equal. The style sets it while polishing the
// tab buttons, and leaving the style must lift the limit again.
void tst_DCStyle::toolBoxTabsHaveFixedHeight()
{
    WindowsUIStyle style;
    QToolBox box;
    box.addItem(new QWidget, QStringLiteral("First"));
    box.addItem(new QWidget, QStringLiteral("Second"));
    box.setStyle(&style);
    // This is the object name Qt gives to the tab buttons of a tool box. It is the way to tell
    // them from other buttons inside the pages.
    const auto buttons = box.findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    QVERIFY(!buttons.isEmpty());
    for (QAbstractButton *button : buttons) {
        // A style set on a widget does not pass to its children, so each button has to be given it
        // as well.
        button->setStyle(&style);
        QCOMPARE(button->minimumHeight(), button->maximumHeight());
        QVERIFY(button->minimumHeight() > 0);
    }
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    for (QAbstractButton *button : buttons) {
        button->setStyle(fusion);
        QCOMPARE(button->maximumHeight(), QWIDGETSIZE_MAX);
        button->setStyle(nullptr);
    }
    box.setStyle(nullptr);
    delete fusion;
}

// The style keeps component instances per widget, filled when the widget is drawn. An entry that
// outlived its widget would hold instances for a dead address, which a later widget could get
// again.
void tst_DCStyle::destroyedWidgetEmptiesItsCache()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    auto *button = new QPushButton(QStringLiteral("OK"));
    render(&style, button);
    // Kept only as a key for the lookup after the widget is deleted. It is compared and not
    // followed.
    const QObject *key = button;
    QVERIFY(style.orv_d().widgetCaches.contains(key));
    QVERIFY(!style.orv_d().widgetCaches.value(key).controls.isEmpty());
    delete button;
    QVERIFY(!style.orv_d().widgetCaches.contains(key));
}

namespace {
// receivers() is protected in QObject, so counting the connections needs a subclass.
class ReceiverCountingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // The signal is written in its normalised form, without a space before the star, as the count
    // is looked up by that text.
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};
} // namespace

// A connection left behind by each switch would add up over the twenty rounds. The count must stay
// two above the start while the style is in use and return to the start when the button leaves it.
void tst_DCStyle::themeSwitchesLeaveOneDestroyedReceiver()
{
    WindowsUIStyle style;
    ReceiverCountingButton button(QStringLiteral("OK"));
    const int before = button.destroyedReceivers();
    render(&style, &button);
    // One for the component instances, one for what polishing saved.
    QCOMPARE(button.destroyedReceivers(), before + 2);
    // Each switch unpolishes (the cache goes) and polishes and paints (it comes back).
    for (int i = 0; i < 20; ++i) {
        // The style starts Light and the first round sets Dark, so each of the twenty calls is a
        // real change. An unchanged theme would not reset anything and would prove nothing.
        style.setTheme(i % 2 == 0 ? WindowsUIStyle::Dark : WindowsUIStyle::Light);
        render(&style, &button);
    }
    QVERIFY(DCStylePrivate::get(&style)->widgetCaches.contains(&button));
    QCOMPARE(button.destroyedReceivers(), before + 2);
    button.setStyle(nullptr);
    QCOMPARE(button.destroyedReceivers(), before);
}

// Loads a document with an oversized font into the application's style and checks that limits hold
// for the application font, the size hint of a button and its drawing. The test data directory is
// a macro and has to be defined by the build.
void tst_DCStyle::hostileDesignFontsAreBounded()
{
    const QFont before = QApplication::font();
    auto *style = new FixtureStyle;
    QVERIFY(style->loadDesign(QStringLiteral(ORVANE_TEST_DATA_DIR "/design/hostile/huge-font.design")));
    QApplication::setStyle(style);
    // Neither the application font nor a button drawn with the design's text
    // grows past what a screen shows.
    const QFontInfo applicationFont(QApplication::font());
    // QFontInfo describes the font that was actually matched, while the QFont only holds what was
    // asked for.
    QVERIFY2(applicationFont.pixelSize() <= 512,
             qPrintable(QStringLiteral("application font of %1 px").arg(applicationFont.pixelSize())));
    QPushButton button(QStringLiteral("OK"));
    const QSize hint = button.sizeHint();
    QVERIFY2(hint.width() <= 2000 && hint.height() <= 800,
             qPrintable(QStringLiteral("button size hint %1 x %2").arg(hint.width()).arg(hint.height())));
    button.resize(hint);
    QVERIFY(colorCount(grabbed(&button)) > 1);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A palette set for the application stays when the style changes, so the one of the new style
    // is put in explicitly for the tests that follow.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QCOMPARE(QApplication::font(), before);
}

// Installing the style replaces the application font by the design's. The first comparison makes
// sure that the two differ here, as the later ones would say nothing otherwise.
void tst_DCStyle::applicationFontEndsWithTheStyle()
{
    const QFont before = QApplication::font();
    auto *style = new WindowsUIStyle;
    QApplication::setStyle(style);
    const QFont designed = QApplication::font();
    QVERIFY(designed != before);
    // A theme change keeps the design's font; leaving the style gives the
    // application its own font back.
    style->setTheme(WindowsUIStyle::Dark);
    QCOMPARE(QApplication::font(), designed);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QCOMPARE(QApplication::font(), before);
}

// Drawing fills the caches with instances made from the loaded design, and a new load replaces
// that design under them. The widgets are drawn before and after each load, so an instance kept
// from the old design would be used here. The last load is the fixture, whose green shows that the
// new design is the one drawn.
void tst_DCStyle::reloadWhileWidgetsArePainted()
{
    QTemporaryDir dir;
    WindowsUIStyle style;
    QPushButton button(QStringLiteral("OK"));
    QScrollBar bar(Qt::Horizontal);
    bar.resize(120, 16);
    render(&style, &button);
    render(&style, &bar);
    QVERIFY(style.loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq")));
    render(&style, &button);
    render(&style, &bar);
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QVERIFY(hasColor(render(&style, &button), qRgb(0, 255, 0)));
    button.setStyle(nullptr);
    bar.setStyle(nullptr);
}

// The fixture has no component for rows or items of a view, so both calls fall back to the engine.
// Coming back at all is part of the test, since drawing that called itself without end would not
// return. The flag that marks the fallback must be off again, or later rows would be treated as
// still inside it.
void tst_DCStyle::itemViewRowWithoutComponentDoesNotRecurse()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QTreeView view;
    view.setStyle(&style);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.version = 101;
    option.rect = QRect(0, 0, 100, 20);
    QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &view);
    style.drawControl(QStyle::CE_ItemViewItem, &option, &painter, &view);
    painter.end();
    QVERIFY(!style.orv_d().drawingRowFallback);
    view.setStyle(nullptr);
}

// A design that lacks the combo box must not leave it blank. The image is compared with an
// untouched white one of the same size.
void tst_DCStyle::comboBoxWithoutComponentIsDrawn()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QComboBox combo;
    combo.addItem(QStringLiteral("Item"));
    const QImage image = render(&style, &combo);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    QVERIFY(image != blank);
    combo.setStyle(nullptr);
}

// Draws the bar without a widget, straight from an option, so range and progress can be set
// freely. The width of the chunk is read back from the image by its colour, which makes a full bar
// the measure for the others.
void tst_DCStyle::emptyProgressRangeDrawsEmptyBar()
{
    WindowsUIStyle style;
    // Put into the option's palette as the highlight, so the chunk can be told from the groove by
    // its pixels.
    const QRgb highlight = qRgb(0x00, 0x5f, 0xb8);
    QStyleOptionProgressBar option;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.rect = QRect(0, 0, 200, 20);
    option.palette.setColor(QPalette::Highlight, QColor::fromRgb(highlight));
    auto draw = [&](int minimum, int maximum, int progress) {
        option.minimum = minimum;
        option.maximum = maximum;
        option.progress = progress;
        QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ProgressBar, &option, &painter, nullptr);
        painter.end();
        return image;
    };
    // The widest run of the highlight colour in any row: the chunk's width.
    auto chunk = [&](const QImage &image) {
        // The run drops to 0 at each pixel of another colour and the longest one is kept. A row
        // with 3 matching pixels, a gap and 5 more counts as 5. Single pixels of that colour
        // elsewhere therefore do not add up to a wide chunk.
        int widest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = (image.pixel(x, y) & 0xffffff) == (highlight & 0xffffff) ? run + 1 : 0;
                widest = qMax(widest, run);
            }
        }
        return widest;
    };
    const QImage full = draw(0, 10, 10);
    const int fullWidth = chunk(full);
    // The bar is 200 wide, so a full chunk must cover most of it. This also guards the later
    // checks, as a width of 0 would make the comparison with half of it meaningless.
    QVERIFY(fullWidth > 150);
    QVERIFY(qAbs(chunk(draw(0, 10, 5)) - fullWidth / 2) <= 2);
    // A range of no width: the groove is drawn, with no chunk in it.
    const QImage empty = draw(5, 5, 5);
    QCOMPARE(chunk(empty), 0);
    QVERIFY2(colorCount(empty) > 1, "no groove was drawn");
    QVERIFY(chunk(draw(5, 10, 10)) == fullWidth);
}

// Each row names a widget class and an element and lists the component names to try, best first.
// The suite's own components come before the general Qt ones, and within each pair the name with
// the modifier comes first.
void tst_DCStyle::suiteRequestNames_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("largeIcon");
    QTest::addColumn<QStringList>("names");
    const int complex = int(DCStylePrivate::ComplexFamily);
    const int control = int(DCStylePrivate::ControlFamily);
    QTest::newRow("large ribbon button")
            << complex << int(QStyle::CC_ToolButton) << "RibbonButton" << true
            << QStringList { QStringLiteral("Orvane / RibbonButton[:text-under-icon]"),
                             QStringLiteral("Orvane / RibbonButton"),
                             QStringLiteral("Qt / ToolButton[:text-under-icon]"), QStringLiteral("Qt / ToolButton") };
    // Without the large icon the same class gets only the plain tool button name.
    QTest::newRow("small ribbon button") << complex << int(QStyle::CC_ToolButton) << "RibbonButton" << false
                                         << QStringList { QStringLiteral("Qt / ToolButton") };
    // The empty list is a real answer: findComponent gives null for it, so no component of the
    // design is used for these items.
    QTest::newRow("system popup item") << control << int(QStyle::CE_MenuItem) << "RibbonPageSystemPopup" << false
                                       << QStringList();
    QTest::newRow("quick access bar")
            << control << int(QStyle::CE_ToolBar) << "RibbonQuickAccessBar" << false
            << QStringList { QStringLiteral("Orvane / RibbonQuickAccessBar"), QStringLiteral("Qt / ToolBar") };
    QTest::newRow("plain menu item") << control << int(QStyle::CE_MenuItem) << "QWidget" << false
                                     << QStringList { QStringLiteral("Qt / MenuItem") };
}

// Asks the private object for names without drawing: a build function fills the request from
// widget, element and option, and a names function turns it into the list. The complex elements
// and the controls each have their own pair of functions, so the test picks the pair by family and
// the option type by element.
void tst_DCStyle::suiteRequestNames()
{
    QFETCH(int, family);
    QFETCH(int, element);
    QFETCH(QString, widgetClass);
    QFETCH(bool, largeIcon);
    QFETCH(QStringList, names);
    std::unique_ptr<QWidget> widget;
    if (widgetClass == QLatin1String("RibbonButton"))
        widget.reset(new RibbonButton);
    else if (widgetClass == QLatin1String("RibbonPageSystemPopup"))
        widget.reset(new RibbonPageSystemPopup);
    else if (widgetClass == QLatin1String("RibbonQuickAccessBar"))
        widget.reset(new RibbonQuickAccessBar);
    else
        widget.reset(new QWidget);
    // A dynamic property, set only where the row asks for it. In the other rows it does not exist,
    // which must count as not large.
    if (largeIcon)
        widget->setProperty("largeIcon", true);
    FixtureStyle style;
    DCStylePrivate &d = style.orv_d();
    DCStyleDrawRequest request;
    const QWidget *target = widget.get();
    QStringList answer;
    if (family == int(DCStylePrivate::ComplexFamily)) {
        QStyleOptionToolButton option;
        option.initFrom(widget.get());
        // The option says icon only, yet the large ribbon button is expected to ask for
        // "[:text-under-icon]". That modifier therefore has to come from the large icon and not
        // from this field.
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        d.buildComplexRequest(request, target, element, &option);
        answer = d.complexNames(request);
    } else if (element == int(QStyle::CE_MenuItem)) {
        QStyleOptionMenuItem option;
        option.initFrom(widget.get());
        d.buildControlRequest(request, target, element, &option);
        answer = d.controlNames(request);
    } else {
        QStyleOptionToolBar option;
        option.initFrom(widget.get());
        d.buildControlRequest(request, target, element, &option);
        answer = d.controlNames(request);
    }
    QCOMPARE(answer, names);
}

// The second call has to give the same fonts as the first. The size follows from 15 x 0.8 = 12
// pixels, and at 96 pixels and 72 points an inch 12 x 72 / 96 = 9 points. A style without a design
// has no entry for the push button.
void tst_DCStyle::perClassFontsFromDesign()
{
    WindowsUIStyle style;
    DCStylePrivate *d = DCStylePrivate::get(&style);
    const QMap<QString, QFont> fonts = d->getFontList();
    QCOMPARE(fonts, d->getFontList());
    QVERIFY(fonts.contains(QStringLiteral("QPushButton")));
    // 15 design pixels at scale 0.8: 9 points.
    QCOMPARE(fonts.value(QStringLiteral("QPushButton")).pointSizeF(), 9.0);
    FixtureStyle empty;
    QCOMPARE(empty.orv_d().getFontList().contains(QStringLiteral("QPushButton")), false);
}

// The attribute on the window decides whether focus frames are shown. Focus by mouse must clear it
// and focus by Tab must leave it. It is set again between the two events because the first one
// clears it. The window is not shown, so the events are sent directly to the button.
void tst_DCStyle::mouseFocusHidesFocusFrame()
{
    QApplication::setStyle(new WindowsUIStyle);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    window.setAttribute(Qt::WA_KeyboardFocusChange, true);
    QFocusEvent mouse(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(button, &mouse);
    QVERIFY(!window.testAttribute(Qt::WA_KeyboardFocusChange));
    window.setAttribute(Qt::WA_KeyboardFocusChange, true);
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(button, &tab);
    QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A bar becomes transient through a property on the widget, and a bar without it stays normal. The
// fixture has a normal scroll bar in cyan but no component for the transient kind, so the absence
// of cyan shows that the normal one is not used in its place.
void tst_DCStyle::transientScrollBarWithoutLiteIsEngines()
{
    QTemporaryDir dir;
    FixtureStyle style;
    FixtureStyle empty;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QScrollBar bar(Qt::Vertical);
    bar.setProperty("orv_transient", true);
    bar.setRange(0, 100);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar), 1);
    QScrollBar plain(Qt::Vertical);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &plain), 0);
    bar.resize(16, 200);
    QImage designed(bar.size(), QImage::Format_ARGB32_Premultiplied);
    designed.fill(Qt::white);
    bar.setStyle(&style);
    bar.render(&designed);
    QVERIFY(!hasColor(designed, qRgb(0, 255, 255)));
    bar.setStyle(nullptr);
}

// With a tab bar as the widget, the style draws nothing for the close indicator, so the canvas
// must stay white.
void tst_DCStyle::tabCloseButtonsLeftToTheTab()
{
    WindowsUIStyle style;
    QTabBar bar;
    bar.setStyle(&style);
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled;
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, &bar);
    painter.end();
    QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QCOMPARE(image, blank);
    bar.setStyle(nullptr);
}

namespace {

// What a scroll bar answers for one option: the rectangles in the order of scrollBarControls and
// the sub-controls hit at a row of points. Comparing both lists catches a fit whose rectangles
// agree but whose hit test does not.
struct ScrollBarAnswers
{
    QList<QRect> rects;
    QList<int> hits;
    bool operator==(const ScrollBarAnswers &o) const { return rects == o.rects && hits == o.hits; }
};

const QStyle::SubControl scrollBarControls[] = {
    QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
    QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,
    QStyle::SC_ScrollBarSlider,  QStyle::SC_ScrollBarGroove,
};

// Every sub-control's rectangle and the hit test along the bar's middle line.
ScrollBarAnswers scrollBarAnswers(QStyle *style, const QStyleOptionSlider &option, const QWidget *widget)
{
    ScrollBarAnswers answers;
    for (QStyle::SubControl sc : scrollBarControls)
        answers.rects << style->subControlRect(QStyle::CC_ScrollBar, &option, sc, widget);
    const QRect r = option.rect;
    const bool vertical = option.orientation == Qt::Vertical;
    const int length = vertical ? r.height() : r.width();
    // Starts one pixel before the bar, so a point outside it is tested too. A length of 41 gives
    // steps of 3 from -1 to 41, 15 points in all. Below 13 the division gives 0, and qMax keeps
    // the step at 1 so that the loop ends.
    for (int i = -1; i <= length; i += qMax(1, length / 13)) {
        // The points are offset by the rectangle's corner because the option's rectangle need not
        // start at 0,0.
        const QPoint p = vertical ? QPoint(r.center().x(), r.top() + i) : QPoint(r.left() + i, r.center().y());
        answers.hits << int(style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, p, widget));
    }
    return answers;
}

// The text for a failed comparison. It lists the rectangles only, so two equal lines in the
// message mean that the hit tests differed.
QString describe(const ScrollBarAnswers &a)
{
    QStringList parts;
    for (const QRect &r : a.rects)
        parts << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return parts.join(QLatin1String("; "));
}

} // namespace

void tst_DCStyle::keptScrollBarFitEqualsRefit_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("transient");
    QTest::addColumn<bool>("upsideDown");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("direction");
    QTest::newRow("vertical") << int(Qt::Vertical) << false << false << 0.8 << int(Qt::LeftToRight);
    QTest::newRow("horizontal") << int(Qt::Horizontal) << false << false << 0.8 << int(Qt::LeftToRight);
    QTest::newRow("horizontal right-to-left") << int(Qt::Horizontal) << false << false << 0.8
                                              << int(Qt::RightToLeft);
    QTest::newRow("vertical upside down") << int(Qt::Vertical) << false << true << 0.8 << int(Qt::LeftToRight);
    QTest::newRow("vertical scale 1.25") << int(Qt::Vertical) << false << false << 1.25 << int(Qt::LeftToRight);
    QTest::newRow("horizontal scale 1.7") << int(Qt::Horizontal) << false << true << 1.7 << int(Qt::LeftToRight);
    QTest::newRow("transient vertical") << int(Qt::Vertical) << true << false << 0.8 << int(Qt::LeftToRight);
    QTest::newRow("transient horizontal") << int(Qt::Horizontal) << true << false << 1.0 << int(Qt::LeftToRight);
}

// The kept fit answers exactly what fitting the component on every request
// answers, over many sizes, ranges and handle positions, also after the
// instance was painted in another state.
void tst_DCStyle::keptScrollBarFitEqualsRefit()
{
    QFETCH(int, orientation);
    QFETCH(bool, transient);
    QFETCH(bool, upsideDown);
    QFETCH(double, scale);
    QFETCH(int, direction);
    WindowsUIStyle kept;
    WindowsUIStyle refit;
    kept.setScaleFactor(scale);
    refit.setScaleFactor(scale);
    // Makes this style fit the component anew on each request. It gives the answers the keeping
    // style has to match.
    DCStylePrivate::get(&refit)->keepFits = false;
    const Qt::Orientation o = Qt::Orientation(orientation);
    QScrollBar keptBar(o);
    QScrollBar refitBar(o);
    for (QScrollBar *bar : { &keptBar, &refitBar }) {
        bar->setProperty("orv_transient", transient);
        bar->setLayoutDirection(Qt::LayoutDirection(direction));
    }
    keptBar.setStyle(&kept);
    refitBar.setStyle(&refit);

    struct Range { int minimum, maximum, pageStep; };
    // The ranges cover the edges: one that starts below zero, two of no width, one of them with a
    // page step of 0, and one close to the largest int.
    const Range ranges[] = { { 0, 100, 10 }, { 0, 10000, 100 }, { -50, 50, 1 }, { 0, 0, 10 }, { 5, 5, 0 },
                             { 0, 2000000000, 1 } };
    const int lengths[] = { 0, 7, 41, 333 };
    const int extents[] = { 8, 17 };
    const QStyle::State paintedStates[] = { QStyle::State_None, QStyle::State_MouseOver, QStyle::State_Sunken };
    int queries = 0;
    int paintedIndex = 0;
    for (int extent : extents) {
        for (int length : lengths) {
            for (const Range &range : ranges) {
                QStyleOptionSlider option;
                option.initFrom(&keptBar);
                option.orientation = o;
                if (o == Qt::Horizontal)
                    option.state |= QStyle::State_Horizontal;
                // The rectangle starts at 3,5 and not at the origin, so an answer that forgets the
                // offset shows up as a difference.
                option.rect = o == Qt::Vertical ? QRect(3, 5, extent, length) : QRect(3, 5, length, extent);
                option.minimum = range.minimum;
                option.maximum = range.maximum;
                option.pageStep = range.pageStep;
                option.upsideDown = upsideDown;
                option.subControls = QStyle::SC_All;
                // Painting changes the instance's state; measures must follow it.
                {
                    // The states take turns from one geometry to the next, with the handle as the
                    // active part. Only the effect on the component instance matters here, so the
                    // image is not looked at. Both bars are painted alike to keep the comparison
                    // fair.
                    QStyleOptionSlider painted = option;
                    painted.state |= paintedStates[paintedIndex++ % 3];
                    painted.activeSubControls = QStyle::SC_ScrollBarSlider;
                    QImage image(qMax(1, painted.rect.right() + 1), qMax(1, painted.rect.bottom() + 1),
                                 QImage::Format_ARGB32_Premultiplied);
                    QPainter painter(&image);
                    kept.drawComplexControl(QStyle::CC_ScrollBar, &painted, &painter, &keptBar);
                    refit.drawComplexControl(QStyle::CC_ScrollBar, &painted, &painter, &refitBar);
                }
                // Taken in 64 bits because it is multiplied below: 2000000000 x 10 is 20000000000,
                // which does not fit an int.
                const qint64 span = qint64(range.maximum) - range.minimum;
                // Goes from two tenths before the start of the range to two tenths past its end.
                // For 0 to 100 the positions are -20, 0, 20 and so on up to 120, eight in all.
                for (int step = -2; step <= 12; step += 2) {
                    option.sliderPosition = option.sliderValue = int(range.minimum + span * step / 10);
                    const ScrollBarAnswers a = scrollBarAnswers(&kept, option, &keptBar);
                    const ScrollBarAnswers b = scrollBarAnswers(&refit, option, &refitBar);
                    ++queries;
                    QVERIFY2(a == b, qPrintable(QStringLiteral("extent %1 length %2 range %3..%4 position %5:\n%6\n%7")
                                                    .arg(extent).arg(length).arg(range.minimum).arg(range.maximum)
                                                    .arg(option.sliderPosition).arg(describe(a), describe(b))));
                }
            }
        }
    }
    // The refitting style fitted on every request; the kept fit only when
    // the geometry or the painted state changed.
    const quint64 keptFits = DCStylePrivate::get(&kept)->scrollBarFits;
    QVERIFY(DCStylePrivate::get(&refit)->scrollBarFits >= quint64(queries));
    QVERIFY2(keptFits * 5 < quint64(queries), qPrintable(QString::number(keptFits)));
    keptBar.setStyle(nullptr);
    refitBar.setStyle(nullptr);
}

// A new design, a theme switch and a new scale each give a new fit.
void tst_DCStyle::keptScrollBarFitFollowsDesignAndTheme()
{
    QTemporaryDir dir;
    FixtureStyle kept;
    FixtureStyle refit;
    DCStylePrivate::get(&refit)->keepFits = false;
    QScrollBar keptBar(Qt::Vertical);
    QScrollBar refitBar(Qt::Vertical);
    keptBar.setStyle(&kept);
    refitBar.setStyle(&refit);
    QStyleOptionSlider option;
    option.initFrom(&keptBar);
    option.orientation = Qt::Vertical;
    option.rect = QRect(0, 0, 16, 300);
    option.maximum = 1000;
    option.pageStep = 50;
    option.sliderPosition = option.sliderValue = 400;
    option.subControls = QStyle::SC_All;
    auto same = [&] { return scrollBarAnswers(&kept, option, &keptBar) == scrollBarAnswers(&refit, option, &refitBar); };
    QVERIFY(same());
    // Taken before a design is loaded into either style. The fixture must change these answers,
    // otherwise the checks that the two agree could not tell a stale fit from a new one.
    const ScrollBarAnswers shipped = scrollBarAnswers(&kept, option, &keptBar);
    const QString fixture = writeFixture(dir);
    QVERIFY(kept.loadDesign(fixture));
    QVERIFY(refit.loadDesign(fixture));
    QVERIFY(same());
    QVERIFY(!(scrollBarAnswers(&kept, option, &keptBar) == shipped));
    kept.setThemeName(QStringLiteral("Dark Theme"));
    refit.setThemeName(QStringLiteral("Dark Theme"));
    QVERIFY(same());
    kept.setScaleFactor(1.5);
    refit.setScaleFactor(1.5);
    QVERIFY(same());
    // The fixture's two themes may well give the same rectangles, so comparing answers cannot
    // prove that the switch dropped the fit. The counter can.
    const quint64 before = DCStylePrivate::get(&kept)->scrollBarFits;
    kept.setThemeName(QStringLiteral("Light Theme"));
    // Called only to make the style fit again. The answers are not used.
    scrollBarAnswers(&kept, option, &keptBar);
    QVERIFY(DCStylePrivate::get(&kept)->scrollBarFits > before);
    keptBar.setStyle(nullptr);
    refitBar.setStyle(nullptr);
}

namespace {

// Builds one widget of a kind, configured by its variant so that widgets of
// one kind measure differently.
QWidget *measuredWidget(int kind, int variant)
{
    const QString text = variant == 0 ? QStringLiteral("OK") : QStringLiteral("A much longer caption");
    switch (kind) {
    case 0: return new QPushButton(text);
    case 1: {
        auto *box = new QCheckBox(text);
        box->setChecked(variant != 0);
        return box;
    }
    case 2: return new QRadioButton(text);
    case 3: {
        auto *edit = new QLineEdit(text);
        edit->setFrame(variant == 0);
        return edit;
    }
    case 4: {
        auto *combo = new QComboBox;
        combo->addItem(text);
        combo->setEditable(variant != 0);
        return combo;
    }
    case 5: {
        auto *spin = new QSpinBox;
        spin->setRange(0, variant == 0 ? 9 : 99999);
        return spin;
    }
    case 6: {
        auto *group = new QGroupBox(text);
        group->setCheckable(variant != 0);
        // The layout and label give the group box a child, so its contents rectangle shows in the
        // child geometries that measure() collects.
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(new QLabel(text));
        return group;
    }
    case 7: {
        auto *tabs = new QTabBar;
        tabs->addTab(text);
        tabs->addTab(QStringLiteral("Second"));
        return tabs;
    }
    case 8: {
        auto *tool = new QToolButton;
        tool->setText(text);
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setIconSize(variant == 0 ? QSize(16, 16) : QSize(40, 40));
        return tool;
    }
    case 9: {
        auto *bar = new QProgressBar;
        bar->setValue(variant == 0 ? 0 : 70);
        return bar;
    }
    default: {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setValue(variant == 0 ? 0 : 80);
        return slider;
    }
    }
}

// The sizes a widget asks for and where it puts its children. Child rectangles depend on the
// style's sub-control and contents rectangles, which the size hints alone would not show.
struct Measures
{
    QSize sizeHint;
    QSize minimumSizeHint;
    QList<QRect> childGeometries;
    bool operator==(const Measures &other) const
    {
        return sizeHint == other.sizeHint && minimumSizeHint == other.minimumSizeHint
            && childGeometries == other.childGeometries;
    }
};

// Resizes the widget to its hint, but at least 120 x 30, after the hints are read. Widgets that
// measure alike are then also equally large when they are painted later. findChildren() follows
// the order of creation, so two widgets built the same way list their children alike.
Measures measure(QWidget *widget)
{
    Measures m;
    m.sizeHint = widget->sizeHint();
    m.minimumSizeHint = widget->minimumSizeHint();
    widget->resize(m.sizeHint.expandedTo(QSize(120, 30)));
    // The widget is not shown, so its layout has not placed the children yet. Activating it does
    // so now.
    if (QLayout *layout = widget->layout())
        layout->activate();
    const auto children = widget->findChildren<QWidget *>();
    for (QWidget *child : children)
        m.childGeometries.append(child->geometry());
    return m;
}

} // namespace

void tst_DCStyle::sharedMeasuresEqualOwnInstances_data()
{
    QTest::addColumn<int>("kind");
    // The position of a name is the kind handed to measuredWidget, so the two lists must change
    // together.
    const char *names[] = { "push button", "check box", "radio button", "line edit", "combo box", "spin box",
                            "group box", "tab bar", "tool button", "progress bar", "slider" };
    for (int kind = 0; kind < int(sizeof(names) / sizeof(names[0])); ++kind)
        QTest::newRow(names[kind]) << kind;
}

// Widgets not painted yet measure on an instance they share; they measure
// exactly what each measuring on its own instance does, before and after
// painting, whatever other widgets of the kind measured on it before.
void tst_DCStyle::sharedMeasuresEqualOwnInstances()
{
    QFETCH(int, kind);
    WindowsUIStyle shared;
    WindowsUIStyle own;
    // Gives each widget of this style an instance of its own from the start, which makes it the
    // reference for the sharing style.
    DCStylePrivate::get(&own)->shareMeasures = false;
    // Sets the style on the children too, as a style is not passed on to them, and hands the
    // widget over to a unique_ptr. The styles are declared before the widgets in this test and so
    // outlive them.
    auto styled = [](QWidget *widget, QStyle *style) {
        widget->setStyle(style);
        const auto children = widget->findChildren<QWidget *>();
        for (QWidget *child : children)
            child->setStyle(style);
        return std::unique_ptr<QWidget>(widget);
    };
    // Widgets of the other variant measure first on the shared instance.
    std::vector<std::unique_ptr<QWidget>> others;
    // Leaves the shared instance in the state of the long variant. Anything it kept, such as a
    // text or a size, would then show in the short widget measured next.
    for (int i = 0; i < 3; ++i) {
        others.push_back(styled(measuredWidget(kind, 1), &shared));
        measure(others.back().get());
    }
    std::unique_ptr<QWidget> a = styled(measuredWidget(kind, 0), &shared);
    std::unique_ptr<QWidget> b = styled(measuredWidget(kind, 0), &own);
    const Measures before = measure(a.get());
    QCOMPARE(before, measure(b.get()));

    // Painting gives the widget an instance of its own; measures follow it.
    const QImage paintedA = a->grab().toImage();
    const QImage paintedB = b->grab().toImage();
    QCOMPARE(paintedA, paintedB);
    QCOMPARE(measure(a.get()), measure(b.get()));
    // A copy of the widget's cache. After painting, at least one instance in it must name this
    // widget as its target, while the shared ones have no target, as
    // sharedMeasuresFollowThemeAndDesign checks.
    const DCStyleWidgetCache cache = DCStylePrivate::get(&shared)->widgetCaches.value(a.get());
    bool ownInstance = false;
    for (const auto *hash : { &cache.primitives, &cache.controls, &cache.complexes }) {
        for (StyleComponentRoot *instance : *hash)
            ownInstance = ownInstance || (instance != nullptr && instance->target == a.get());
    }
    QVERIFY(ownInstance);
    // The widgets not painted measure again after another one left the shared instance. Each is
    // compared with a new widget of the same variant on an instance of its own.
    for (const auto &other : others)
        QCOMPARE(measure(other.get()), measure(styled(measuredWidget(kind, 1), &own).get()));
}

// Many unpainted widgets measure on one instance per component; a theme
// switch or a new design drops the shared instances with the old tree.
void tst_DCStyle::sharedMeasuresFollowThemeAndDesign()
{
    WindowsUIStyle style;
    DCStylePrivate *d = DCStylePrivate::get(&style);
    std::vector<std::unique_ptr<QPushButton>> buttons;
    for (int i = 0; i < 20; ++i) {
        buttons.push_back(std::make_unique<QPushButton>(QStringLiteral("Button %1").arg(i)));
        buttons.back()->setStyle(&style);
        // Called for its effect: asking for the hint makes the style measure, which puts the
        // shared instance into the button's cache. Nothing is painted, so no button gets an
        // instance of its own.
        buttons.back()->sizeHint();
    }
    QSet<StyleComponentRoot *> instances;
    for (const auto &button : buttons) {
        const DCStyleWidgetCache cache = d->widgetCaches.value(button.get());
        QVERIFY(!cache.controls.isEmpty());
        for (StyleComponentRoot *instance : cache.controls) {
            QVERIFY(instance != nullptr);
            // No target marks an instance that belongs to no single widget. It must also be listed
            // in sharedMeasures, which is what lets the style drop it when the design changes.
            QVERIFY(instance->target == nullptr);
            QVERIFY(std::find(d->sharedMeasures.cbegin(), d->sharedMeasures.cend(), instance)
                    != d->sharedMeasures.cend());
            instances.insert(instance);
        }
    }
    QVERIFY(!instances.isEmpty());
    // Twenty buttons with different texts must get by with fewer instances than there are buttons.
    QVERIFY(instances.size() < qsizetype(buttons.size()));

    for (int theme : { 1, 0 }) {
        style.setTheme(WindowsUIStyle::Theme(theme));
        // A new style set to the same theme has no history, so its button is the reference for one
        // that has been through the switches. Size and image are both compared.
        WindowsUIStyle fresh;
        fresh.setTheme(WindowsUIStyle::Theme(theme));
        QPushButton reference(QStringLiteral("Button 0"));
        reference.setStyle(&fresh);
        QCOMPARE(buttons.front()->sizeHint(), reference.sizeHint());
        QCOMPARE(buttons.front()->grab().toImage(), reference.grab().toImage());
    }
    QTemporaryDir dir;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    // Has to hold right after the load, before any widget measures again, since the instances were
    // made from the design just replaced.
    QVERIFY(d->sharedMeasures.isEmpty());
    WindowsUIStyle fixture;
    QVERIFY(fixture.loadDesign(writeFixture(dir)));
    QPushButton reference(QStringLiteral("Button 1"));
    reference.setStyle(&fixture);
    // The button keeps its size hint until told the style changed.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(buttons.at(1).get(), &styleChange);
    QCOMPARE(buttons.at(1)->sizeHint(), reference.sizeHint());
    buttons.clear();
}

void tst_DCStyle::viewportFillComesBackInAnyOrder_data()
{
    QTest::addColumn<bool>("viewFirst");
    QTest::addColumn<bool>("viewLeavesFirst");
    QTest::newRow("view polished first, leaves first") << true << true;
    QTest::newRow("view polished first, leaves last") << true << false;
    QTest::newRow("viewport polished first, view leaves first") << false << true;
    QTest::newRow("viewport polished first, view leaves last") << false << false;
}

// Qt polishes and unpolishes the widgets in no set order: the view changes
// its viewport, which is polished on its own as well.
void tst_DCStyle::viewportFillComesBackInAnyOrder()
{
    QFETCH(bool, viewFirst);
    QFETCH(bool, viewLeavesFirst);
    WindowsUIStyle style;
    QListWidget view;
    QWidget *viewport = view.viewport();
    // The starting point must be a filled viewport, or its return at the end would prove nothing.
    QVERIFY(viewport->autoFillBackground());
    const QList<QWidget *> polishOrder = viewFirst ? QList<QWidget *> { &view, viewport }
                                                   : QList<QWidget *> { viewport, &view };
    for (QWidget *widget : polishOrder)
        style.polish(widget);
    QVERIFY(!viewport->autoFillBackground());
    const QList<QWidget *> leaveOrder = viewLeavesFirst ? QList<QWidget *> { &view, viewport }
                                                        : QList<QWidget *> { viewport, &view };
    for (QWidget *widget : leaveOrder)
        style.unpolish(widget);
    QVERIFY(viewport->autoFillBackground());
    QVERIFY(view.palette().color(QPalette::Window) != QColor(Qt::transparent));
}

void tst_DCStyle::controlsTheDesignCannotFitAreTheEngines_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "line edit", "spin box", "scroll bar" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Components of no size are taken as missing: the controls look as with no
// design at all, not blank.
void tst_DCStyle::controlsTheDesignCannotFitAreTheEngines()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zero.design"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(zeroSizeDesign);
    // Closed before loading, so the whole document is on disk when the style reads it.
    file.close();
    FixtureStyle style;
    // The load itself succeeds. It is the single components that cannot be used, as fitting one
    // would mean dividing by a size of 0.
    QVERIFY(style.loadDesign(path));
    FixtureStyle empty;
    QVERIFY(!empty.loadDesign(dir.filePath(QStringLiteral("missing.design"))));
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("line edit")) {
        widget.reset(new QLineEdit(QStringLiteral("Text")));
    } else if (kind == QLatin1String("spin box")) {
        auto *spin = new QSpinBox;
        spin->setValue(42);
        widget.reset(spin);
    } else {
        auto *bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        bar->setValue(30);
        widget.reset(bar);
    }
    widget->resize(160, 30);
    widget->setStyle(&style);
    const QImage drawn = grabbed(widget.get());
    QVERIFY2(colorCount(drawn) > 2, "nothing was drawn");
    // Green is the fill of all three components in that document, so none of them has been
    // painted.
    QVERIFY(!hasColor(drawn, qRgb(0, 255, 0)));
    widget->setStyle(&empty);
    QCOMPARE(drawn, grabbed(widget.get()));
    widget->setStyle(nullptr);
}

// The fixture's slider component has no parts at all. The handle must then come from the base
// style: an empty rectangle would leave a slider that cannot be grabbed.
void tst_DCStyle::sliderWithoutHandlePartHasTheBaseHandle()
{
    QTemporaryDir dir;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeFixture(dir)));
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.resize(200, 24);
    slider.setStyle(&style);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = 50;
    option.sliderValue = 50;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    QVERIFY2(!handle.isEmpty(), "the handle has no size");
    QCOMPARE(handle, style.baseStyle()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider));
    slider.setStyle(nullptr);
}

// Loading a design into a style in use refreshes the application and its
// widgets: the theme the style reports is the one they show.
void tst_DCStyle::loadingKeepsStyleThemeAndWidgetsAgreeing()
{
    auto *style = new WindowsUIStyle;
    QApplication::setStyle(style);
    QPushButton button(QStringLiteral("Push"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QColor light = QApplication::palette().color(QPalette::Window);
    style->setTheme(WindowsUIStyle::Dark);
    const QColor dark = QApplication::palette().color(QPalette::Window);
    // Makes sure that the two themes can be told apart by this colour before it is used to tell
    // which one is shown.
    QVERIFY(light != dark);
    QVERIFY(style->loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq")));
    // Loading may keep the theme or go back to the first one. The test accepts either, but the
    // palette of the application and of the button must match what the style reports.
    const QColor expected = style->theme() == WindowsUIStyle::Dark ? dark : light;
    QCOMPARE(QApplication::palette().color(QPalette::Window), expected);
    QCOMPARE(button.palette().color(QPalette::Window), expected);
    // A switch away from the theme shown takes effect.
    style->setTheme(style->theme() == WindowsUIStyle::Dark ? WindowsUIStyle::Light : WindowsUIStyle::Dark);
    QVERIFY(QApplication::palette().color(QPalette::Window) != expected);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // An empty palette takes back what was set for the application, so the next test starts with
    // the colours of Fusion.
    QApplication::setPalette(QPalette());
}

// The tab buttons of a tool box are as tall when the style is installed over
// a window that exists already as after a theme switch.
void tst_DCStyle::toolBoxTabsKeepOneHeight()
{
    // The box is built and shown under Fusion first, so that the new style meets finished tab
    // buttons and not ones created under it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QToolBox box;
    box.addItem(new QWidget, QStringLiteral("First"));
    box.addItem(new QWidget, QStringLiteral("Second"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *style = new WindowsUIStyle;
    QApplication::setStyle(style);
    const auto buttons = box.findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    QVERIFY(!buttons.isEmpty());
    // The height from the first installation is the reference. After two theme switches, which
    // polish the same buttons again, both limits must still have this value. A height worked out
    // from an already limited button would drift.
    const int installed = buttons.first()->minimumHeight();
    QVERIFY(installed > 0);
    style->setTheme(WindowsUIStyle::Dark);
    style->setTheme(WindowsUIStyle::Light);
    for (QAbstractButton *button : buttons) {
        QCOMPARE(button->minimumHeight(), installed);
        QCOMPARE(button->maximumHeight(), installed);
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Creates the application object and runs the slots of the class. The moc output is included after
// it because the classes with Q_OBJECT are declared in this source and not in a header.
QTEST_MAIN(tst_DCStyle)
#include "tst_dcstyle.moc"
