// The desktop-system layer: absent entry points and settings take their
// fallbacks; stored settings are read as the colour and theme readers expect.
#include "nativehelpers.h"
#include "nativehelpers_p.h"
#include "nativetitlebarfont_p.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// QTest runs the slots in the order declared here, and fallbacksWithoutSystem() has to stay first:
// it expects entry points that nothing has initialized yet, and they stay initialized for the rest
// of the process.
class tst_NativeHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fallbacksWithoutSystem();
    void colorization_data();
    void colorization();
    void lightTheme_data();
    void lightTheme();
    void titleBarFontWithoutTheme();

private:
    // The common root under which the tests store their settings; the keys in the rows are
    // relative to it.
    static QString windows() { return QString::fromLatin1(NativeUserSettings::windowsPath); }
};

void tst_NativeHelpers::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The stored settings are shared by the whole process, and QTest calls this after each data row,
// failed ones included. Otherwise a colour left by one row would keep the "no colour" row from
// reaching its fallback.
void tst_NativeHelpers::cleanup()
{
    NativeUserSettings::clear();
}

void tst_NativeHelpers::fallbacksWithoutSystem()
{
    // Asking for the table or for composition must work before initialization and must not trigger
    // it.
    QVERIFY(!orv_nativeEntryPoints().initialized);
    QVERIFY(!orv_isCompositionAvailable());
    orv_initializeDrawingResources();
    // The second call checks that initializing again does no harm.
    orv_initializeDrawingResources();
    const NativeEntryPoints &table = orv_nativeEntryPoints();
    QVERIFY(table.initialized);
    // Initialized means that the lookup has been done, not that it found anything: entries may be
    // null, and callers have to test each one before using it.
    QVERIFY(table.dwmIsCompositionEnabled == nullptr);
    QVERIFY(table.setWindowCompositionAttribute == nullptr);
    QVERIFY(table.openThemeData == nullptr);
    QVERIFY(!orv_isCompositionAvailable());
    // With neither a stored colour nor a composition manager to ask, dark grey is the last resort.
    QCOMPARE(orv_getColorizationColor(), QColor(Qt::darkGray));
    QVERIFY(!orv_getDesktopLightTheme());
}

// The stored number is 0xAARRGGBB, here red 0, green 120, blue 215. The alpha C4 is not carried
// over: a colour that is in use comes out opaque.
void tst_NativeHelpers::colorization_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QColor>("expected");
    const QVariantMap colouring { { QStringLiteral("DWM/ColorizationColor"), 0xC40078D7u },
                                  { QStringLiteral("DWM/ColorizationColorBalance"), 80 },
                                  { QStringLiteral("DWM/EnableWindowColorization"), 1 } };
    // e = 80 x 255 / 100 = 204; red = (204 x (0 - 217) + 55335) / 255 = 43.
    QTest::newRow("blended with grey 217") << colouring << QColor(43, 139, 215, 255);
    // At 100 the weight e is 255, the grey drops out and the stored colour comes through
    // unchanged: 0, 120, 215.
    QVariantMap overBalanced = colouring;
    overBalanced.insert(QStringLiteral("DWM/ColorizationColorBalance"), 250);
    QTest::newRow("balance above 100 counts as 100") << overBalanced << QColor(0, 120, 215, 255);
    QVariantMap negative = colouring;
    negative.insert(QStringLiteral("DWM/ColorizationColorBalance"), -5);
    QTest::newRow("negative balance counts as 100") << negative << QColor(0, 120, 215, 255);
    QVariantMap prevalenceOff = colouring;
    // The base map has no such key and still gives a colour, so an absent prevalence counts as on;
    // only the stored 0 turns the colour off.
    prevalenceOff.insert(QStringLiteral("DWM/ColorPrevalence"), 0);
    QTest::newRow("prevalence off") << prevalenceOff << QColor(Qt::transparent);
    QVariantMap colouringOff = colouring;
    // This switch works the other way round: when absent it counts as off.
    colouringOff.remove(QStringLiteral("DWM/EnableWindowColorization"));
    QTest::newRow("colouring switch absent") << colouringOff << QColor(Qt::transparent);
    QVariantMap noColour = colouring;
    noColour.remove(QStringLiteral("DWM/ColorizationColor"));
    QTest::newRow("no colour: the composition manager's") << noColour << QColor(Qt::darkGray);
}

void tst_NativeHelpers::colorization()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QColor, expected);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        NativeUserSettings::setValue(windows(), it.key(), it.value());
    QCOMPARE(orv_getColorizationColor(), expected);
}

// Only the number 1 means light. Other numbers, and text that doesn't convert, mean not light.
void tst_NativeHelpers::lightTheme_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("light");
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("yes")) << false;
}

void tst_NativeHelpers::lightTheme()
{
    QFETCH(QVariant, value);
    QFETCH(bool, light);
    NativeUserSettings::setValue(windows(), QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme"),
                                 value);
    QCOMPARE(orv_getDesktopLightTheme(), light);
}

void tst_NativeHelpers::titleBarFontWithoutTheme()
{
    // No desktop theme to ask: the caption font is the application's font
    // for MDI title bars, with or without a widget.
    QFont caption = QApplication::font();
    // pointSize() is -1 for a font sized in pixels, so a fixed 17 is used then. Otherwise 5 points
    // are added, for example 9 to 14, so that the caption font can't be confused with the
    // application's font.
    caption.setPointSize(caption.pointSize() > 0 ? caption.pointSize() + 5 : 17);
    caption.setBold(true);
    caption.setItalic(true);
    // Sets the font for this class name only; QApplication::font() without arguments still gives
    // the general one.
    QApplication::setFont(caption, "QMdiSubWindowTitleBar");

    const QFont withoutWidget = orv_getTitleBarFont(nullptr, -1);
    QCOMPARE(withoutWidget.pointSize(), caption.pointSize());
    QVERIFY(withoutWidget.bold());
    QVERIFY(withoutWidget.italic());

    QWidget widget;
    const QFont forWidget = orv_getTitleBarFont(&widget, -1);
    QCOMPARE(forWidget.family(), caption.family());
    QCOMPARE(forWidget.pointSize(), caption.pointSize());
    QVERIFY(forWidget.bold());
    QVERIFY(forWidget.italic());
    // Guards against an answer that simply returns the application's general font.
    QVERIFY(forWidget != QApplication::font());

    // Fonts by class name are held for the whole application, so the entry is set back to the
    // general font.
    QApplication::setFont(QApplication::font(), "QMdiSubWindowTitleBar");
}

QTEST_MAIN(tst_NativeHelpers)
#include "tst_nativehelpers.moc"
