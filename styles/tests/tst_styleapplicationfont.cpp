// The font an application sets, under every style and theme of the suite
// and in every order of setting font and style: the engine's answer to
// whether the application chose it, and every class's font.
#include "commonstyle_p.h"
#include "legibilitysupport.h"

#include <QtGui/QFontDatabase>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include <functional>
#include <memory>

namespace {

using namespace LegibilitySupport;

// Every fault on a line of its own (a failure message is cut short); the
// summary for the failure.
QString listed(const QStringList &faults)
{
    for (const QString &fault : faults)
        qInfo("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, listed above").arg(faults.size());
}

// The order in which the application sets its font and its style.
enum Order {
    FontFirst,         // the font, then the style
    StyleFirst,        // the style, then the font, then a theme switch
    FontThenTwoStyles, // the font, another style, then the style
    StyleFontStyle,    // another style, the font, then the style
};

const char *orderName(Order order)
{
    switch (order) {
    case FontFirst:
        return "font first";
    case StyleFirst:
        return "style first";
    case FontThenTwoStyles:
        return "font, another style, style";
    case StyleFontStyle:
        return "another style, font, style";
    }
    return "";
}

QFont systemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// The application as it starts: Fusion, no style sheet, the system's font.
void startAfresh()
{
    if (!qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(systemFont());
    QCoreApplication::processEvents();
}

// A suite style installed in a theme, with animations off.
QStyle *install(int style, int theme)
{
    QStyle *installed = factories().at(style)();
    installed->setProperty("animationEnabled", false);
    if (theme >= 0)
        installed->setProperty("theme", theme);
    QApplication::setStyle(installed);
    return installed;
}

// Another theme of the style than the one given, or the one given when the
// style has a single theme.
int otherTheme(QStyle *style, int theme)
{
    const QList<int> themes = themesOf(style);
    for (int other : themes) {
        if (other != theme)
            return other;
    }
    return theme;
}

// Sets the application's font and the style in the row's order: the row's
// style last in its theme, another style of the suite before it where the
// order has one. A style first sees a theme switch after the font.
void setFontAndStyle(const QFont &font, int style, int theme, Order order)
{
    // The other style: the next of the suite's.
    const int other = (style + 1) % int(factories().size());
    switch (order) {
    case FontFirst:
        QApplication::setFont(font);
        install(style, theme);
        break;
    case StyleFirst: {
        QStyle *installed = install(style, -1);
        const int last = theme >= 0 ? theme : themesOf(installed).constFirst();
        installed->setProperty("theme", otherTheme(installed, last));
        QApplication::setFont(font);
        installed->setProperty("theme", last);
        break;
    }
    case FontThenTwoStyles:
        QApplication::setFont(font);
        install(other, -1);
        install(style, theme);
        break;
    case StyleFontStyle:
        install(other, -1);
        QApplication::setFont(font);
        install(style, theme);
        break;
    }
    QCoreApplication::processEvents();
}

// When the application sets its style sheet.
enum SheetTime {
    NoSheet,
    SheetBefore, // before font and style
    SheetAfter,  // after them
};

// The classes the suite's styles give fonts of their own: the ribbon's bar,
// status bar, window and backstage, and the design styles' controls.
const char *const fontClasses[] = { "RibbonBar", "RibbonStatusBar", "RibbonMainWindow", "RibbonBackstageView",
                                    "QPushButton", "QCheckBox", "QComboBox", "QTabBar", "QMenuBar", "QMenu",
                                    "QHeaderView", "QToolButton", "QLabel", "QLineEdit", "QAbstractSpinBox",
                                    "QAbstractItemView", "QProgressBar" };

bool sameFont(const QFont &a, const QFont &b)
{
    const QFontInfo x(a);
    const QFontInfo y(b);
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() && x.weight() == y.weight()
        && x.italic() == y.italic();
}

} // namespace

class tst_StyleApplicationFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void applicationFontRule_data();
    void applicationFontRule();
};

void tst_StyleApplicationFont::init()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleApplicationFont::cleanup()
{
    startAfresh();
}

void tst_StyleApplicationFont::applicationFontRule_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("order"); // -1: the application sets no font
    QTest::addColumn<int>("sheet"); // a SheetTime
    for (SheetTime sheet : { NoSheet, SheetBefore, SheetAfter }) {
        const char *withSheet = sheet == NoSheet ? "" : sheet == SheetBefore ? ", style sheet first" : ", style sheet last";
        QTest::addRow("Fusion, no font%s", withSheet) << -1 << -1 << int(sheet);
        QTest::addRow("Fusion, font%s", withSheet) << -1 << int(FontFirst) << int(sheet);
        const QList<std::function<QStyle *()>> all = factories();
        for (int i = 0; i < all.size(); ++i) {
            const std::unique_ptr<QStyle> style(all.at(i)());
            const char *name = style->metaObject()->className();
            QTest::addRow("%s, no font%s", name, withSheet) << i << -1 << int(sheet);
            for (Order order : { FontFirst, StyleFirst, FontThenTwoStyles, StyleFontStyle })
                QTest::addRow("%s, %s%s", name, orderName(order), withSheet) << i << int(order) << int(sheet);
        }
    }
}

// The engine answers whether the application chose its font, in every
// order of setting font and style, and with a style sheet set before them
// or after (Qt then polishes the style again through its sheet style):
// then the application's font is every class's, the ribbon's included, and
// stays after the style goes; without a choice the style's own fonts stay,
// and leaving the style gives the system's font back.
void tst_StyleApplicationFont::applicationFontRule()
{
    QFETCH(int, style);
    QFETCH(int, order);
    QFETCH(int, sheet);
    startAfresh();
    if (sheet == SheetBefore)
        qApp->setStyleSheet(colourlessStyleSheet());
    QFont chosen = systemFont();
    chosen.setPointSize(systemFont().pointSize() + 5);
    if (style < 0) {
        if (order >= 0)
            QApplication::setFont(chosen);
        if (sheet == SheetAfter)
            qApp->setStyleSheet(colourlessStyleSheet());
        QCOMPARE(CommonStylePrivate::applicationFontChosen(), order >= 0);
        return;
    }
    if (order < 0) {
        QStyle *installed = install(style, -1);
        installed->setProperty("theme", otherTheme(installed, themesOf(installed).constFirst()));
        if (sheet == SheetAfter)
            qApp->setStyleSheet(colourlessStyleSheet());
        QCoreApplication::processEvents();
        QVERIFY(!CommonStylePrivate::applicationFontChosen());
        // The style's own fonts stay: a design's application font or its
        // fonts for controls, the ribbon's smaller one under the others.
        bool own = QApplication::font() != systemFont();
        for (const char *name : fontClasses)
            own = own || !sameFont(QApplication::font(name), QApplication::font());
        QVERIFY(own);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(QApplication::font(), systemFont());
        return;
    }
    setFontAndStyle(chosen, style, -1, Order(order));
    if (sheet == SheetAfter)
        qApp->setStyleSheet(colourlessStyleSheet());
    QVERIFY(CommonStylePrivate::applicationFontChosen());
    QCOMPARE(QApplication::font(), chosen);
    QStringList faults;
    for (const char *name : fontClasses) {
        if (!sameFont(QApplication::font(name), chosen))
            faults << QStringLiteral("%1: %2").arg(QLatin1String(name), QApplication::font(name).toString());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
    // The font stays the application's after the style goes.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(QApplication::font(), chosen);
}

QTEST_MAIN(tst_StyleApplicationFont)
#include "tst_styleapplicationfont.moc"
