// Polishing with CommonStyle: the per-class fonts and palettes it installs,
// the widget attributes it applies and undoes, its palette and its event
// handling.
#include "orvanetransition.h"
#include "stylehelper.h"
#include "styletestsupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QMenu>

// Checks what a style changes in widgets and in application-wide state when it is installed, used
// for polishing and removed. The classes declared here are empty; they exist for their names, by
// which fonts, palettes and attributes are looked up, and a proxy over Fusion lends its name to a
// base style in the same way. Some tests call polish and unpolish on a local style, while others
// hand a style to QApplication, which then owns it. The application's style, palette and class
// fonts are shared by the tests, so cleanup() puts them back after each one, and values to compare
// with are read before a style is installed.
ORVANE_STYLE_STAND_IN(DockCentralPanel)
ORVANE_STYLE_STAND_IN(DockTitleBar)
ORVANE_STYLE_STAND_IN(RibbonBar)
ORVANE_STYLE_STAND_IN(RibbonGallery)

// A base style by the name of the one whose popup set-up the style undoes.
class QWindows11Style : public QProxyStyle
{
    Q_OBJECT
public:
    // QProxyStyle takes ownership of the Fusion style it is given, so nothing here has to delete
    // it.
    QWindows11Style()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
};

namespace {

class EventCounter : public QObject
{
public:
    // Event types in order of arrival; a type that comes twice is listed twice.
    QList<QEvent::Type> types;

protected:
    // A filter sees an event before the watched object does. The base class returns false, so
    // recording an event does not keep it from the widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        types.append(event->type());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_StylePolish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function, and before each row of a data-driven one.
    void init() { failOnUnexpectedWarnings(); }
    void cleanup();

    void fontListIsTwoPointsSmaller();
    void pixelSizedFontsStayPositive_data();
    void pixelSizedFontsStayPositive();
    void installingSetsClassFontsAndPalettes();
    void paletteComesFromTheConfiguration();
    void polishedWidgetsTakeConfiguredAttributes();
    void polishedWindowsPickUpClassSettings();
    void unpolishUndoesThePopupSetUp();
    void applicationFilterStopsAnimations();

private:
    // Kept in the test object rather than in a function, so it outlives the local styles that are
    // given what it writes.
    StyleDocuments m_documents;
};

// Runs after a failed test too, so a test that stops halfway does not leave its style or fonts to
// the next one.
void tst_StylePolish::cleanup()
{
    // QApplication::setStyle() takes ownership and deletes the previous application style. The
    // local pointer stays usable for the palette because the application keeps this style.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(fusion);
    QApplication::setPalette(fusion->standardPalette());
    // Replaces the menu bar font that pixelSizedFontsStayPositive() sets; a one-pixel result would
    // otherwise carry over into later font lists.
    QApplication::setFont(QFont(), "QMenuBar");
}

void tst_StylePolish::fontListIsTwoPointsSmaller()
{
    PlainStyle style;
    const QFont menuBar = QApplication::font("QMenuBar");
    // With more than 3 points, taking off 2 leaves more than 1, so the lower limit cannot hide the
    // subtraction. A font sized in pixels fails here too, since its point size reads -1.
    QVERIFY(menuBar.pointSizeF() > 3);
    const QMap<QString, QFont> fonts = style.engine().getFontList();
    // QMap keeps its keys sorted, so the expected names stand in alphabetical order.
    QCOMPARE(fonts.keys(), QStringList({ QStringLiteral("RibbonBackstageView"), QStringLiteral("RibbonBar"),
                                         QStringLiteral("RibbonStatusBar") }));
    for (const QFont &font : fonts)
        QCOMPARE(font.pointSizeF(), menuBar.pointSizeF() - 2.0);

    // An application style brings its own fonts.
    TestStyle application(new OpenStylePrivate(true), nullptr);
    QVERIFY(application.engine().getFontList().isEmpty());
}

void tst_StylePolish::pixelSizedFontsStayPositive_data()
{
    // The font under test comes first, then both expected sizes. Qt reports -1 for the unit a font
    // is not sized in, which is why each row expects -1 in one column.
    QTest::addColumn<QFont>("menuFont");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<double>("pointSize");
    QFont pixels(QApplication::font());
    // 20 - 2.67 gives 17.33, expected as 17 whole pixels.
    pixels.setPixelSize(20);
    // Two points are 2.67 pixels at 96 DPI.
    QTest::newRow("pixel-sized") << pixels << 17 << -1.0;
    QFont tinyPixels(QApplication::font());
    // 2 - 2.67 would be negative, so the result is held at 1 pixel.
    tinyPixels.setPixelSize(2);
    QTest::newRow("tiny pixel size") << tinyPixels << 1 << -1.0;
    QFont tinyPoints(QApplication::font());
    // 1.5 - 2 would be -0.5, so the result is held at 1 point.
    tinyPoints.setPointSizeF(1.5);
    QTest::newRow("tiny point size") << tinyPoints << -1 << 1.0;
}

void tst_StylePolish::pixelSizedFontsStayPositive()
{
    QFETCH(QFont, menuFont);
    QFETCH(int, pixelSize);
    QFETCH(double, pointSize);
    // Has to come before the font list is requested, because the list is derived from the QMenuBar
    // font.
    QApplication::setFont(menuFont, "QMenuBar");
    PlainStyle style;
    const QFont font = style.engine().getFontList().value(QStringLiteral("RibbonBar"));
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.pointSizeF(), pointSize);
}

void tst_StylePolish::installingSetsClassFontsAndPalettes()
{
    // Starts from a known style, so that the palette remembered next is the one to be restored at
    // the end.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette paletteBefore = QGuiApplication::palette();
    // Taken from a temporary style before the install, so the expected font does not depend on
    // anything the installed style changes.
    const QFont expectedFont = PlainStyle().engine().getFontList().value(QStringLiteral("RibbonBar"));
    const QPalette header = QApplication::palette("QHeaderView");
    const QPalette mainWindow = QApplication::palette("QMainWindow");
    QApplication::setStyle(new PlainStyle);

    QCOMPARE(QApplication::font("RibbonBar"), expectedFont);
    QCOMPARE(QApplication::font("RibbonStatusBar"), expectedFont);
    QCOMPARE(QApplication::palette("GridBase").color(QPalette::Button), header.color(QPalette::Button));
    QCOMPARE(QApplication::palette("RibbonBar").color(QPalette::Inactive, QPalette::Base),
             mainWindow.color(QPalette::Inactive, QPalette::Base));

    const QPalette current = QGuiApplication::palette();
    // QPalette::Current stands for whichever colour group the palette has selected, so the
    // expected colours follow that group instead of naming one.
    const QColor highlight = current.color(QPalette::Current, QPalette::Highlight);
    const QPalette dock = QApplication::palette("DockTitleBar");
    // An active dock title has the highlight at 150 percent brightness, while an inactive one has
    // the plain window colour.
    QCOMPARE(dock.color(QPalette::Active, QPalette::Window), highlight.lighter(150));
    QCOMPARE(dock.color(QPalette::Inactive, QPalette::Window), current.color(QPalette::Current, QPalette::Window));
    QCOMPARE(QApplication::palette("DockWidgetTitleButton").color(QPalette::Disabled, QPalette::HighlightedText),
             current.color(QPalette::Current, QPalette::ButtonText));
    const QPalette diamond = QApplication::palette("DockGuideDiamond");
    QCOMPARE(diamond.color(QPalette::Active, QPalette::Mid), highlight);
    QCOMPARE(diamond.color(QPalette::Inactive, QPalette::Mid),
             QColor::fromRgb(StyleHelper::colorMakeDarker(current.color(QPalette::Current, QPalette::Window).rgb(), 0.5)));
    QCOMPARE(QApplication::palette("DockWidgetPhantomWidget").color(QPalette::Active, QPalette::Highlight),
             QColor::fromRgb(StyleHelper::colorMakeLighter(highlight.rgb(), 0.85)));

    // A window of such a class takes them when it is polished.
    RibbonBar ribbon;
    // Polishes the widget at once, without showing it; this is when the class font reaches it.
    ribbon.ensurePolished();
    QCOMPARE(ribbon.font(), expectedFont);

    // Uninstalling resets what was installed; the application gets back the
    // palette it had before the style, not QStyle's standard one.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A default-constructed QFont is the application's font, so equality shows that no class font
    // is left for RibbonBar.
    QCOMPARE(QApplication::font("RibbonBar"), QFont());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), paletteBefore.color(QPalette::Window));
}

void tst_StylePolish::paletteComesFromTheConfiguration()
{
    PlainStyle style;
    // The theme attribute in the document and the theme name passed as the second argument have to
    // agree for the colour to be found.
    style.setStyleConfig(m_documents.write(QStringLiteral(
                             "<global><palette theme=\"Test\"><colors colorGroup=\"All\">"
                             "<color colorRole=\"Window\">#123456</color></colors></palette></global>")),
                         QStringLiteral("Test"));
    QPalette palette;
    style.polish(palette);
    // Group "All" has to reach each colour group; Active and Disabled are sampled. #123456 splits
    // into 0x12, 0x34 and 0x56.
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x12, 0x34, 0x56));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(0x12, 0x34, 0x56));

    // While the style installs its per-class palettes it leaves them alone.
    QPalette untouched;
    // Set by hand to imitate the middle of an install. The palette must come back equal to a
    // default one although the configuration names a window colour.
    style.engine().applyingAppSettings = true;
    style.polish(untouched);
    style.engine().applyingAppSettings = false;
    QCOMPARE(untouched, QPalette());
}

void tst_StylePolish::polishedWidgetsTakeConfiguredAttributes()
{
    // Declared before the widgets so that it is destroyed after them; setStyle() on a widget does
    // not take ownership.
    PlainStyle style;
    RibbonGallery gallery;
    DockTitleBar title;
    // The opposite of the expected result, so the later check can only pass if polishing clears
    // it.
    title.setAutoFillBackground(true);
    QVERIFY(!gallery.testAttribute(Qt::WA_Hover));
    // The default document: the gallery hovers, the dock title fills nothing.
    gallery.setStyle(&style);
    title.setStyle(&style);
    gallery.ensurePolished();
    title.ensurePolished();
    QVERIFY(gallery.testAttribute(Qt::WA_Hover));
    QVERIFY(!title.autoFillBackground());
}

void tst_StylePolish::polishedWindowsPickUpClassSettings()
{
    PlainStyle style;
    QWidget window;
    QWidget child(&window);
    EventCounter windowEvents;
    EventCounter childEvents;
    window.installEventFilter(&windowEvents);
    child.installEventFilter(&childEvents);
    // Called directly, so the events have to be delivered within polish() itself: no event loop
    // runs before the checks. The child must get none, since only windows are told to pick up
    // class settings again.
    style.polish(&window);
    style.polish(&child);
    QVERIFY(windowEvents.types.contains(QEvent::ApplicationFontChange));
    QVERIFY(windowEvents.types.contains(QEvent::ApplicationPaletteChange));
    QVERIFY(!childEvents.types.contains(QEvent::ApplicationFontChange));
}

void tst_StylePolish::unpolishUndoesThePopupSetUp()
{
    PlainStyle style(new QWindows11Style);
    QMenu menu;
    // Qt sets WA_NoSystemBackground along with this attribute, which is why both are checked after
    // unpolishing.
    menu.setAttribute(Qt::WA_TranslucentBackground);
    menu.setWindowFlag(Qt::FramelessWindowHint);
    menu.setWindowFlag(Qt::NoDropShadowWindowHint);
    // Not part of the popup set-up, so it has to survive while the attributes and flags around it
    // are cleared.
    menu.setLayoutDirection(Qt::RightToLeft);
    menu.setGraphicsEffect(new QGraphicsOpacityEffect);
    style.unpolish(&menu);
    QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!menu.testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(!menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(menu.testAttribute(Qt::WA_RightToLeft));
    QVERIFY(menu.graphicsEffect() == nullptr);

    // Other widgets and other base styles keep their set-up.
    QWidget plain;
    plain.setAttribute(Qt::WA_TranslucentBackground);
    style.unpolish(&plain);
    QVERIFY(plain.testAttribute(Qt::WA_TranslucentBackground));
    // The same attribute on the same kind of widget, but over a different base style: here the
    // menu must keep it.
    PlainStyle fusion;
    QMenu other;
    other.setAttribute(Qt::WA_TranslucentBackground);
    fusion.unpolish(&other);
    QVERIFY(other.testAttribute(Qt::WA_TranslucentBackground));

    // This reset does not depend on the Windows 11 base style; it goes by the widget's class.
    DockCentralPanel central;
    central.setAutoFillBackground(true);
    fusion.unpolish(&central);
    QVERIFY(!central.autoFillBackground());
}

void tst_StylePolish::applicationFilterStopsAnimations()
{
    auto *style = new TestStyle;
    // The application owns the style from here on, and cleanup() deletes it by installing Fusion.
    // It has to be installed for events sent to any widget to pass through its filter.
    QApplication::setStyle(style);
    OpenStylePrivate &d = style->engine();
    QWidget widget;
    d.startAnimation(new OrvaneTransition(&widget));
    QVERIFY(d.findAnimation(&widget) != nullptr);
    // A Create or Destroy event of the widget ends its animation.
    QEvent create(QEvent::Create);
    // sendEvent() delivers synchronously and runs the application's event filters, so the
    // animation can be looked up right afterwards.
    QCoreApplication::sendEvent(&widget, &create);
    QVERIFY(d.findAnimation(&widget) == nullptr);
    d.startAnimation(new OrvaneTransition(&widget));
    // Only the event is sent; the widget itself lives on and can be animated again.
    QEvent destroy(QEvent::Destroy);
    QCoreApplication::sendEvent(&widget, &destroy);
    QVERIFY(d.findAnimation(&widget) == nullptr);

    // So do polishing and unpolishing it.
    d.startAnimation(new OrvaneTransition(&widget));
    style->unpolish(&widget);
    QVERIFY(d.findAnimation(&widget) == nullptr);
    d.startAnimation(new OrvaneTransition(&widget));
    style->polish(&widget);
    QVERIFY(d.findAnimation(&widget) == nullptr);
}

// Supplies main() with the QApplication that widgets and styles need. The moc output is included
// below because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(tst_StylePolish)
#include "tst_stylepolish.moc"
