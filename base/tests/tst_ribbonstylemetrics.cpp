// Ribbon metrics, sizes, rectangles, hints and standard pixmaps of the style
// engine, asked through CommonStyle's public entry points on a 96 DPI screen
// and on a 144 DPI one (Qt's own high-DPI scaling off, so the style scales).
#include "basetestmain.h"
#include "ribbonstyletest.h"

#include "dpihelpers.h"
#include "ribbongroupstyleoption.h"
#include "styleoptionmenuscrollitem.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>

#include <memory>

using namespace RibbonStyleTest;

namespace {

// Selects the parent window in widgetOn. The values also pass through the test tables as plain int
// columns and are cast back after QFETCH.
enum Screen
{
    Dpi96,
    Dpi144
};

// Text of a style document whose global hints are given.
QByteArray hintDocument(const QByteArray &hints)
{
    // The hints go in verbatim, so the caller passes complete hint elements as markup; plain text
    // would end up as stray character data inside styleHint.
    return "<STYLE version=\"1.0\"><global><styleHint>" + hints + "</styleHint></global></STYLE>";
}

// The colours of the opaque pixels of a glyph.
QSet<QRgb> glyphColours(const QPixmap &pixmap)
{
    // The result is a set, so a glyph drawn in one colour yields one entry however many pixels it
    // covers.
    QSet<QRgb> colours;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Partly transparent pixels, such as smoothed edges, are skipped. They carry blended
            // values that would add colours the glyph was not drawn in and break the exact
            // comparison in standardPixmaps.
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs init and cleanup around
// every row. Rows therefore share no style and no window, just the temporary folder. A new table
// has to keep the naming pair, or its rows are not found.
class tst_RibbonStyleMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void customMetrics_data();
    void customMetrics();
    void classMetrics_data();
    void classMetrics();
    void titleBarButtonSize();
    void reducedGroupWidth();

    void buttonSize_data();
    void buttonSize();
    void buttonSizeUpperCase();
    void otherSizes_data();
    void otherSizes();
    void systemMenuItemSize_data();
    void systemMenuItemSize();

    void splitButtonRects_data();
    void splitButtonRects();
    void subElementRects();

    void hints_data();
    void hints();
    void standardPixmaps_data();
    void standardPixmaps();

private:
    // A widget of class T on the given screen.
    template <class T>
    T *widgetOn(Screen screen);
    // Returns false when the file cannot be opened for writing, so callers wrap it in QVERIFY to
    // stop before they test against a style that was never configured.
    bool loadConfiguration(const QByteArray &document);

    // Declared ahead of the windows, so that even without cleanup the style would be destroyed
    // after the widgets that are measured with it.
    std::unique_ptr<OpenStyle> m_style;
    std::unique_ptr<QWidget> m_window96;
    std::unique_ptr<QWidget> m_window144;
    // Lives as long as the test object. The configuration file in it is overwritten by each load,
    // which is harmless because a fresh style is made for each row.
    QTemporaryDir m_folder;
};

void tst_RibbonStyleMetrics::initTestCase()
{
    // If Qt scaled the coordinates itself, the 144 DPI expectations, which count on the style
    // doing the scaling, would not hold.
    QVERIFY(!orv_isDPIScalingActive());
    // init takes the screen at index 1 without a check of its own, so the number of screens is
    // settled here first.
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QVERIFY(m_folder.isValid());
}

void tst_RibbonStyleMetrics::init()
{
    // The pattern matches any text, so a single warning fails the running test. It is set here
    // because the setting lasts for one test function, not for the whole run.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // A new style for each row keeps a configuration loaded by one row, such as the upper-case
    // hint, from reaching the next.
    m_style.reset(new OpenStyle);
    // This window is given no screen and stays on the default one, which the tests take to be the
    // 96 DPI screen.
    m_window96.reset(new QWidget);
    m_window144.reset(new QWidget);
    m_window144->winId(); // a native window, so that it has a screen of its own
    // windowHandle() is null until the native window exists, so this must come after winId().
    // Child widgets made later take their density from this window.
    m_window144->windowHandle()->setScreen(QGuiApplication::screens().at(1));
}

void tst_RibbonStyleMetrics::cleanup()
{
    // The windows go before the style and take every widget made by widgetOn with them, so no
    // widget outlives the style it was measured with.
    m_window96.reset();
    m_window144.reset();
    m_style.reset();
}

template <class T>
T *tst_RibbonStyleMetrics::widgetOn(Screen screen)
{
    // The window owns the new widget, so callers do not delete it; it lives until cleanup. T needs
    // a constructor that accepts a parent widget. A repeated call makes another widget rather than
    // returning the earlier one.
    return new T(screen == Dpi96 ? m_window96.get() : m_window144.get());
}

bool tst_RibbonStyleMetrics::loadConfiguration(const QByteArray &document)
{
    QFile file(m_folder.filePath(QStringLiteral("styleconfig.xml")));
    // Truncate matters because the same file name is reused: a shorter document would otherwise
    // keep the tail of a longer one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(document);
    // Closing flushes the buffered text, so the document is complete on disk before the style is
    // pointed at the folder.
    file.close();
    m_style->setStyleConfig(m_folder.path() + QLatin1Char('/'), QStringLiteral("Gray"));
    return true;
}

// --- Pixel metrics ---

void tst_RibbonStyleMetrics::customMetrics_data()
{
    // Unsigned, because Qt's range for custom metrics begins at 0xf0000000, which does not fit
    // into an int.
    QTest::addColumn<uint>("metric");
    QTest::addColumn<int>("at96");
    QTest::addColumn<int>("at144");
    // Halves round up when scaled: 3 * 1.5 = 4.5 gives 5, and in the last row 1 * 1.5 = 1.5 gives
    // 2. Rows with an even value, such as 6 to 9, come out exact.
    QTest::newRow("group caption margin") << uint(CommonStyle::PM_RibbonGroupCaptionMargin) << 3 << 5;
    QTest::newRow("popup caption indent") << uint(CommonStyle::PM_RibbonPopupCaptionIndent) << 6 << 9;
    QTest::newRow("popup size grip") << uint(CommonStyle::PM_OfficePopupSizeGripHeight) << 12 << 18;
    QTest::newRow("bar margin") << uint(CommonStyle::PM_RibbonBarMargin) << 3 << 5;
    QTest::newRow("tab bar spacing") << uint(CommonStyle::PM_RibbonTabBarSpacing) << 2 << 3;
    QTest::newRow("option button icon") << uint(CommonStyle::PM_RibbonGroupOptionButtonIconSize) << 10 << 15;
    QTest::newRow("tab page overlap") << uint(CommonStyle::PM_RibbonTabPageOverlap) << 1 << 2;
}

void tst_RibbonStyleMetrics::customMetrics()
{
    QFETCH(uint, metric);
    QFETCH(int, at96);
    QFETCH(int, at144);
    QWidget *low = widgetOn<QWidget>(Dpi96);
    QWidget *high = widgetOn<QWidget>(Dpi144);
    // Checks the set-up before the metrics. If the second window had not reached its screen, the
    // failure would show here and not as a wrong metric.
    QCOMPARE(orv_getDPI(high), 144.0);
    QCOMPARE(m_style->pixelMetric(QStyle::PixelMetric(metric), nullptr, low), at96);
    QCOMPARE(m_style->pixelMetric(QStyle::PixelMetric(metric), nullptr, high), at144);
    // Without a widget there is no screen to ask, and the 96 DPI value is the expected answer.
    QCOMPARE(m_style->pixelMetric(QStyle::PixelMetric(metric), nullptr, nullptr), at96);
}

void tst_RibbonStyleMetrics::classMetrics_data()
{
    QTest::addColumn<int>("metric");
    // The name both chooses the class to build and is compared with the built widget's
    // meta-object, so a row cannot test another class unnoticed.
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("at96");  // -1: what any other widget gets
    QTest::addColumn<int>("at144");

    // The one scaled value in this table: 14 * 1.5 = 21. The fixed margins, the panel width and
    // the icon sizes below are the same on both screens.
    QTest::newRow("gallery scroll bar") << int(QStyle::PM_ScrollBarExtent) << "RibbonGallery" << 14 << 21;
    // The look-alike rows guard against matching by part of a name. A class whose name just
    // contains or extends a ribbon name has to get the ordinary answer.
    QTest::newRow("gallery-like name") << int(QStyle::PM_ScrollBarExtent) << "MyRibbonGallery" << -1 << -1;
    QTest::newRow("system menu margin") << int(QStyle::PM_MenuHMargin) << "RibbonSystemMenu" << 0 << 0;
    QTest::newRow("page popup margin") << int(QStyle::PM_MenuVMargin) << "RibbonPageSystemPopup" << 0 << 0;
    QTest::newRow("system-menu-like name") << int(QStyle::PM_MenuHMargin) << "RibbonSystemMenuHost" << -1 << -1;
    QTest::newRow("popup menu panel") << int(QStyle::PM_MenuPanelWidth) << "OfficePopupMenu" << 1 << 1;
    // The system menu's icons are 32 pixels, unscaled in the base look.
    QTest::newRow("system menu small icon") << int(QStyle::PM_SmallIconSize) << "RibbonSystemMenu" << 32 << 32;
    QTest::newRow("page popup toolbar icon") << int(QStyle::PM_ToolBarIconSize) << "RibbonPageSystemPopup" << 32
                                             << 32;
    // Four separate rows, since the style is asked for each side of the layout on its own and one
    // side could go wrong alone.
    QTest::newRow("ribbon left margin") << int(QStyle::PM_LayoutLeftMargin) << "RibbonBar" << 1 << 1;
    QTest::newRow("ribbon top margin") << int(QStyle::PM_LayoutTopMargin) << "RibbonBar" << 1 << 1;
    QTest::newRow("ribbon right margin") << int(QStyle::PM_LayoutRightMargin) << "RibbonBar" << 1 << 1;
    QTest::newRow("ribbon bottom margin") << int(QStyle::PM_LayoutBottomMargin) << "RibbonBar" << 1 << 1;
    QTest::newRow("ribbon-like name") << int(QStyle::PM_LayoutLeftMargin) << "RibbonBarTitle" << -1 << -1;
}

void tst_RibbonStyleMetrics::classMetrics()
{
    QFETCH(int, metric);
    QFETCH(QString, className);
    QFETCH(int, at96);
    QFETCH(int, at144);
    // The return type is spelled out because the branches yield pointers to different classes. A
    // class added to the table needs a branch here; without one it falls through to RibbonBarTitle
    // and the class name check below fails.
    auto make = [&](Screen screen) -> QWidget * {
        if (className == u"RibbonGallery")
            return widgetOn<RibbonGallery>(screen);
        if (className == u"MyRibbonGallery")
            return widgetOn<MyRibbonGallery>(screen);
        if (className == u"RibbonSystemMenu")
            return widgetOn<RibbonSystemMenu>(screen);
        if (className == u"RibbonPageSystemPopup")
            return widgetOn<RibbonPageSystemPopup>(screen);
        if (className == u"RibbonSystemMenuHost")
            return widgetOn<RibbonSystemMenuHost>(screen);
        if (className == u"OfficePopupMenu")
            return widgetOn<OfficePopupMenu>(screen);
        if (className == u"RibbonBar")
            return widgetOn<RibbonBar>(screen);
        return widgetOn<RibbonBarTitle>(screen);
    };
    const auto id = QStyle::PixelMetric(metric);
    for (const Screen screen : { Dpi96, Dpi144 }) {
        QWidget *widget = make(screen);
        QCOMPARE(QByteArray(widget->metaObject()->className()), className.toLatin1());
        // The reference widget is on the same screen as the tested one, so the ordinary value it
        // supplies for a -1 row has the same density.
        QWidget *plain = widgetOn<QWidget>(screen);
        const int expected = screen == Dpi96 ? at96 : at144;
        QCOMPARE(m_style->pixelMetric(id, nullptr, widget),
                 expected < 0 ? m_style->pixelMetric(id, nullptr, plain) : expected);
    }
}

void tst_RibbonStyleMetrics::titleBarButtonSize()
{
    // The MDI buttons of a ribbon window are 70 % of the tab row's height.
    QWidget window;
    // The ribbon with its tab row and the MDI area sit in the same window, while the lone area
    // further down has neither. That difference is what the two halves of the test compare.
    auto *ribbon = new RibbonBar(&window);
    auto *tabBar = new RibbonTabBar(ribbon);
    tabBar->resize(200, 30);
    auto *area = new QMdiArea(&window);
    // 70 % of 30 is exactly 21, so this case does not depend on rounding; the next height, 25,
    // does.
    QCOMPARE(m_style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 21);
    tabBar->resize(200, 25);
    QCOMPARE(m_style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 18); // 17.5 rounds up
    // Without a ribbon tab row, or for another widget, the base answer.
    QMdiArea lone;
    QWidget plain;
    const int base = m_style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &plain);
    QCOMPARE(m_style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &lone), base);
    // NotHandled is how the engine passes a question on. Comparing values alone would not show
    // whether the ribbon declined or merely gave the same number as the base style.
    QCOMPARE(m_style->engine().ribbonPixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &lone),
             CommonStylePrivate::NotHandled);
}

void tst_RibbonStyleMetrics::reducedGroupWidth()
{
    const auto metric = QStyle::PixelMetric(CommonStyle::PM_RibbonReducedGroupWidth);
    QWidget *widget = widgetOn<QWidget>(Dpi96);
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 60, 90);
    option.iconSize = QSize(16, 16);
    const QFontMetrics &fm = option.fontMetrics;
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    // One pixel wide, so word wrapping breaks at every space. A single word cannot be broken, and
    // its bounding width is then the word's own.
    const QRect probe(0, 0, 1, 90);
    const int word = fm.boundingRect(probe, flags, QStringLiteral("Paragraphs")).width();
    // Makes sure that the text decides the first width: the 16 pixel icon with 6 on both sides
    // needs 28, and the word must be wider than that for the next comparison to mean anything.
    QVERIFY(word > 16 + 2 * 6);

    // One word: as wide as the word, with the margins.
    option.text = QStringLiteral("Paragraphs");
    const int single = m_style->pixelMetric(metric, &option, widget);
    // The margins are 3 on both sides, so the result is the word plus 6.
    QCOMPARE(single, word + 2 * 3);
    // Two lines ending in the widest word leave room for the arrow after it.
    option.text = QStringLiteral("Go Paragraphs");
    const int indicator = m_style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
    // The text breaks into "Go" and "Paragraphs". The arrow follows the last line, which is also
    // the widest, so the full 3 pixel gap and the arrow's width are added to the single-word
    // result.
    QCOMPARE(m_style->pixelMetric(metric, &option, widget), single + 3 + indicator);
    // A large icon sets the width.
    option.iconSize = QSize(200, 32);
    // The icon now needs 200 + 12 = 212, and with the outer margins of 6 the width is 218. The
    // text is still the two-line one but no longer counts.
    QCOMPARE(m_style->pixelMetric(metric, &option, widget), 200 + 2 * 6 + 2 * 3);
    // Without a group option the metric is not the ribbon's to answer.
    QStyleOption plain;
    QCOMPARE(m_style->engine().ribbonPixelMetric(metric, &plain, widget), CommonStylePrivate::NotHandled);
}

// --- Sizes ---

void tst_RibbonStyleMetrics::buttonSize_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("iconSide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("contentsType");
    QTest::addColumn<bool>("ribbonButton");

    // Held as int so that the values match the int columns; QTest streams check the column type
    // when the row is added.
    const int none = QStyleOptionToolButton::None;
    const int hasMenu = QStyleOptionToolButton::HasMenu;
    const int ribbon = CommonStyle::CT_RibbonButton;
    const int tool = QStyle::CT_ToolButton;
    // The two text-under-icon rows differ in wrapping and also in the contents type, so the
    // ribbon's sizes are checked through both its own type and Qt's tool button type.
    QTest::newRow("large, under icon, wrapped") << int(Qt::ToolButtonTextUnderIcon) << 32 << "Paste Special" << true
                                                << none << ribbon << true;
    QTest::newRow("large, under icon, one line") << int(Qt::ToolButtonTextUnderIcon) << 32 << "Paste Special"
                                                 << false << none << tool << true;
    QTest::newRow("large, icon only") << int(Qt::ToolButtonIconOnly) << 32 << "Paste" << false << hasMenu << ribbon
                                      << true;
    QTest::newRow("small, icon only, menu") << int(Qt::ToolButtonIconOnly) << 16 << QString() << false << hasMenu
                                            << ribbon << true;
    QTest::newRow("small, icon only") << int(Qt::ToolButtonIconOnly) << 16 << QString() << false << none << ribbon
                                      << true;
    QTest::newRow("small, beside icon, menu") << int(Qt::ToolButtonTextBesideIcon) << 16 << "Bold" << false
                                              << hasMenu << ribbon << true;
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << 16 << "Bold" << false << none << ribbon << true;
    QTest::newRow("not a ribbon button") << int(Qt::ToolButtonTextBesideIcon) << 16 << "Bold" << false << none
                                         << tool << false;
}

void tst_RibbonStyleMetrics::buttonSize()
{
    QFETCH(int, style);
    QFETCH(int, iconSide);
    QFETCH(QString, text);
    QFETCH(bool, wordWrap);
    QFETCH(int, features);
    QFETCH(int, contentsType);
    QFETCH(bool, ribbonButton);
    // The casts give both branches of the conditional a common type, as the two widget classes
    // have no implicit conversion to each other.
    QWidget *widget = ribbonButton ? static_cast<QWidget *>(widgetOn<RibbonButton>(Dpi96))
                                   : static_cast<QWidget *>(widgetOn<RibbonButtonRow>(Dpi96));
    // Set through the property system, so the same line serves both widget classes without either
    // needing a setter of that name.
    widget->setProperty("wordWrap", wordWrap);
    QStyleOptionToolButton option;
    option.toolButtonStyle = Qt::ToolButtonStyle(style);
    option.iconSize = QSize(iconSide, iconSide);
    option.text = text;
    option.features = QStyleOptionToolButton::ToolButtonFeatures(features);
    // Small on purpose: none of the expected ribbon sizes below uses it, so a result derived from
    // the passed contents would stand out.
    const QSize contents(10, 10);
    const QSize size = m_style->sizeFromContents(QStyle::ContentsType(contentsType), &option, contents, widget);
    // For the look-alike class the reference is whatever a plain widget gets with the same option,
    // so no numbers of the base style are repeated here.
    if (!ribbonButton) {
        QWidget *plain = widgetOn<QWidget>(Dpi96);
        QCOMPARE(size, m_style->sizeFromContents(QStyle::ContentsType(contentsType), &option, contents, plain));
        return;
    }

    const QFontMetrics &fm = option.fontMetrics;
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    const int indicator = m_style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, widget);
    const int large = m_style->pixelMetric(QStyle::PM_LargeIconSize, &option, widget);
    // The formulas below write the large icon as 32, so that value is confirmed first.
    QCOMPARE(large, 32);
    // The ribbon measures text as laid out, mnemonics shown.
    auto measure = [&](const QString &part) { return fm.size(Qt::TextShowMnemonic, part); };
    const int textHeight = measure(text).height();
    // The text with four spaces' worth of padding. It depends on the font, so widths are computed
    // from the same metrics the option carries and not written as numbers.
    const int oneLine = measure(text).width() + 4 * space;
    QSize expected;
    switch (style) {
    case Qt::ToolButtonTextUnderIcon:
        if (wordWrap) {
            // Broken at the space, leaving room for the arrow after the second word.
            const int wrapped = 2 * space
                + qMax(measure(QStringLiteral("Paste")).width(), measure(QStringLiteral("Special")).width() + indicator);
            // Only the width differs between the wrapped and the one-line case. The height is the
            // icon, one text line as measured on the unbroken text, and 8. The arrow counts
            // towards the second word, so a short second word can still set the width.
            expected = QSize(qMax(32, wrapped), 32 + textHeight + 8);
        } else {
            expected = QSize(qMax(32, oneLine), 32 + textHeight + 8);
        }
        break;
    case Qt::ToolButtonIconOnly:
        if (iconSide == large) {
            // The row has a menu, yet no arrow width is added to a large icon-only button: it is
            // 36 wide, and 40 high as long as the text is no taller than the icon.
            expected = QSize(32 + 4, qMax(32, textHeight) + 8);
        } else {
            // The text is empty in these rows, so the line height comes from a sample string. With
            // a line no taller than 16 the content is 16, the height 24, and the plain button,
            // whose width would be 16, is widened to 24.
            const int content = qMax(iconSide, measure(QStringLiteral("XXX")).height());
            // With a menu the width is content, a gap of 1, the arrow and 4, so 21 plus the arrow
            // for a content of 16; the square minimum still applies afterwards.
            const int width = features == QStyleOptionToolButton::None ? content : content + 1 + indicator + 4;
            // Small buttons are at least square.
            expected = QSize(qMax(width, content + 8), content + 8);
        }
        break;
    case Qt::ToolButtonTextBesideIcon: {
        // Icon, gap of 2, padded text, arrow and 4. The arrow is added unconditionally because the
        // only ribbon row with this style has a menu.
        const int width = iconSide + 2 + oneLine + indicator + 4;
        const int height = qMax(iconSide, textHeight) + 8;
        expected = QSize(qMax(width, height), height);
        break;
    }
    default: {
        const int height = textHeight + 8;
        // Text alone takes no icon size into account, though the option still carries one of 16. A
        // very short text is widened to the height.
        expected = QSize(qMax(oneLine + 4, height), height);
        break;
    }
    }
    QCOMPARE(size, expected);
}

void tst_RibbonStyleMetrics::buttonSizeUpperCase()
{
    // With the configuration's upper-case hint, texts are measured in capitals.
    QWidget *widget = widgetOn<RibbonButton>(Dpi96);
    QStyleOptionToolButton option;
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    // Changes the shared option and asks again, so the text is the one thing that differs between
    // two calls.
    auto width = [&](const QString &text) {
        option.text = text;
        return m_style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(1, 1), widget).width();
    };
    // Shows first that capitals are wider in the test font. Without this the equality after
    // loading the hint could hold for a style that ignores it.
    QVERIFY(width(QStringLiteral("home insert")) < width(QStringLiteral("HOME INSERT")));
    QVERIFY(loadConfiguration(hintDocument("<hint number=\"RibbonItemUpperCase\">1</hint>")));
    QCOMPARE(width(QStringLiteral("home insert")), width(QStringLiteral("HOME INSERT")));
}

void tst_RibbonStyleMetrics::otherSizes_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("contents");
    QTest::addColumn<QSize>("expected"); // invalid: what any other widget gets

    const uint systemButton = CommonStyle::CT_RibbonSystemButton;
    // Padding is 10 by 2 at 96 DPI and 16 by 4 at 144. That equals 5 and 1 per side, each scaled
    // and rounded before doubling: 7.5 becomes 8 and 1.5 becomes 2. Scaling the sums would give 15
    // and 3 instead.
    QTest::newRow("system button at 96 DPI") << systemButton << "QWidget" << int(Dpi96) << QSize(40, 20)
                                             << QSize(50, 22);
    QTest::newRow("system button at 144 DPI") << systemButton << "QWidget" << int(Dpi144) << QSize(40, 20)
                                              << QSize(56, 24);
    // The item grows by 16 and 5 here and by 26 and 8 at 144 DPI. The width does not follow the
    // plain factor of 1.5, which would give 24, so both results are written out.
    QTest::newRow("ribbon menu bar item") << uint(QStyle::CT_MenuBarItem) << "RibbonBar" << int(Dpi96)
                                          << QSize(30, 20) << QSize(46, 25);
    QTest::newRow("ribbon menu bar item at 144 DPI")
        << uint(QStyle::CT_MenuBarItem) << "RibbonBar" << int(Dpi144) << QSize(30, 20) << QSize(56, 28);
    QTest::newRow("menu bar item of a ribbon-like name")
        << uint(QStyle::CT_MenuBarItem) << "RibbonBarTitle" << int(Dpi96) << QSize(30, 20) << QSize();
    // A tab keeps its width and gains 4 in height. With empty contents, as in the next row, the
    // ribbon adds nothing and the ordinary size is expected.
    QTest::newRow("ribbon tab") << uint(QStyle::CT_TabBarTab) << "RibbonTabBar" << int(Dpi96) << QSize(60, 20)
                                << QSize(60, 24);
    QTest::newRow("ribbon tab, no contents") << uint(QStyle::CT_TabBarTab) << "RibbonTabBar" << int(Dpi96)
                                             << QSize(0, 0) << QSize();
}

void tst_RibbonStyleMetrics::otherSizes()
{
    QFETCH(uint, type);
    QFETCH(QString, className);
    QFETCH(int, screen);
    QFETCH(QSize, contents);
    QFETCH(QSize, expected);
    const Screen on = Screen(screen);
    QWidget *widget = nullptr;
    if (className == u"RibbonBar")
        widget = widgetOn<RibbonBar>(on);
    else if (className == u"RibbonBarTitle")
        widget = widgetOn<RibbonBarTitle>(on);
    else if (className == u"RibbonTabBar")
        widget = widgetOn<RibbonTabBar>(on);
    else
        widget = widgetOn<QWidget>(on);
    QStyleOption option;
    const auto id = QStyle::ContentsType(type);
    const QSize size = m_style->sizeFromContents(id, &option, contents, widget);
    // A default QSize is -1 by -1 and therefore invalid, which separates "compare with a plain
    // widget" from a real expected size.
    if (expected.isValid())
        QCOMPARE(size, expected);
    else
        QCOMPARE(size, m_style->sizeFromContents(id, &option, contents, widgetOn<QWidget>(on)));
}

void tst_RibbonStyleMetrics::systemMenuItemSize_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("pagePopup");

    QTest::newRow("separator") << int(Dpi96) << int(QStyleOptionMenuItem::Separator) << QString() << false << false;
    QTest::newRow("separator at 144 DPI") << int(Dpi144) << int(QStyleOptionMenuItem::Separator) << QString()
                                          << false << false;
    QTest::newRow("item") << int(Dpi96) << int(QStyleOptionMenuItem::Normal) << "Open" << false << false;
    QTest::newRow("item with an icon") << int(Dpi96) << int(QStyleOptionMenuItem::Normal) << "Open" << true << false;
    QTest::newRow("item with a shortcut") << int(Dpi96) << int(QStyleOptionMenuItem::Normal) << "Open\tCtrl+O"
                                          << false << false;
    QTest::newRow("sub-menu") << int(Dpi96) << int(QStyleOptionMenuItem::SubMenu) << "Recent" << false << false;
    QTest::newRow("default item") << int(Dpi96) << int(QStyleOptionMenuItem::DefaultItem) << "Save" << false
                                  << false;
    QTest::newRow("page popup item") << int(Dpi96) << int(QStyleOptionMenuItem::Normal) << "Print" << false << true;
}

void tst_RibbonStyleMetrics::systemMenuItemSize()
{
    QFETCH(int, screen);
    QFETCH(int, itemType);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(bool, pagePopup);
    const Screen on = Screen(screen);
    QWidget *widget = pagePopup ? static_cast<QWidget *>(widgetOn<RibbonPageSystemPopup>(on))
                                : static_cast<QWidget *>(widgetOn<RibbonSystemMenu>(on));
    // Restates the density as a factor, so the expected sizes are computed independently of the
    // style's own scaling.
    const double scale = on == Dpi96 ? 1.0 : 1.5;
    // Rounds each length by itself. A sum must be built from rounded parts, as in 2 * dp(2), to
    // agree with the style pixel for pixel.
    auto dp = [scale](int value) { return qRound(value * scale); };
    StyleOptionMenuScrollItem item;
    item.menuItemType = QStyleOptionMenuItem::MenuItemType(itemType);
    item.text = text;
    item.maxIconWidth = 20;
    // The bold measurement below starts from this font, so it is set explicitly to the
    // application's.
    item.font = QApplication::font();
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        item.icon = QIcon(pixmap);
    }
    const QSize contents(100, 20);
    const QSize size = m_style->sizeFromContents(QStyle::CT_MenuItem, &item, contents, widget);

    // Only the base style's height is kept.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // Asked of a separate Fusion object with the same option and widget, so the reference height
    // does not pass through the style under test.
    const int baseHeight = fusion->sizeFromContents(QStyle::CT_MenuItem, &item, contents, widget).height();
    const int large = m_style->pixelMetric(QStyle::PM_LargeIconSize, &item, widget);
    int width = contents.width();
    int height = baseHeight;
    if (itemType == QStyleOptionMenuItem::Separator) {
        height = 9; // at any density
    } else if (!icon) {
        // Without an icon the item loses 2 in height, but never falls below the large icon size,
        // and loses 6 in width. "Open" at 96 DPI thus starts from 100 - 6 = 94.
        height = qMax(baseHeight - dp(2), large);
        width -= dp(6);
    } else {
        // With an icon the full width stays and the height must hold a large icon with a margin
        // above and below: at least 32 + 4 = 36 at 96 DPI.
        height = qMax(baseHeight, large + 2 * dp(2));
    }
    // A tab separates the label from the shortcut; its presence adds a fixed scaled gap, whatever
    // the length of the shortcut.
    if (text.contains(QLatin1Char('\t')))
        width += dp(20);
    if (itemType == QStyleOptionMenuItem::SubMenu)
        width += 12;
    if (itemType == QStyleOptionMenuItem::DefaultItem) {
        QFont bold = item.font;
        bold.setWeight(QFont::Bold);
        // A default item is drawn in bold, so it gains the difference between the bold and the
        // normal width of its text.
        width += QFontMetrics(bold, widget).horizontalAdvance(text) - QFontMetrics(item.font, widget).horizontalAdvance(text);
        // If bold were no wider in this font, the added width would be zero and the row would
        // prove nothing.
        QVERIFY(QFontMetrics(bold, widget).horizontalAdvance(text) > QFontMetrics(item.font, widget).horizontalAdvance(text));
    }
    // Common to all kinds of item: a scaled 12, the icon column of 20 set above, and an unscaled
    // 15. At 96 DPI "Open" comes to 94 + 47 = 141, and a separator to 100 + 47 = 147; at 144 DPI
    // the separator is 100 + 18 + 35 = 153.
    width += dp(12) + 20 + 15;
    if (pagePopup) {
        // Room for a title and a two-line description.
        const int fh = item.fontMetrics.height();
        // Half a line between the texts, three lines and a margin of 8 above and below. A line
        // height of 14 would give 7 + 42 + 16 = 65. It acts as a minimum, so a taller item keeps
        // its height.
        height = qMax(height, fh / 2 + 3 * fh + 2 * dp(8));
    }
    QCOMPARE(size, QSize(width, height));

    // Another kind of option keeps the contents size.
    QStyleOption plain;
    QCOMPARE(m_style->sizeFromContents(QStyle::CT_MenuItem, &plain, contents, widget), contents);
}

// --- Rectangles ---

void tst_RibbonStyleMetrics::splitButtonRects_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("large button, text under icon") << int(Qt::ToolButtonTextUnderIcon) << int(Qt::LeftToRight)
                                                   << true;
    QTest::newRow("small button, text beside icon") << int(Qt::ToolButtonTextBesideIcon) << int(Qt::LeftToRight)
                                                    << false;
    QTest::newRow("small button, right to left") << int(Qt::ToolButtonTextBesideIcon) << int(Qt::RightToLeft)
                                                 << false;
}

void tst_RibbonStyleMetrics::splitButtonRects()
{
    QFETCH(int, style);
    QFETCH(int, direction);
    QFETCH(bool, vertical);
    QWidget *widget = widgetOn<RibbonButton>(Dpi96);
    QStyleOptionToolButton option;
    // Width and height differ, so a result that mixed up the two directions would not pass by
    // chance.
    option.rect = QRect(0, 0, 70, 80);
    option.toolButtonStyle = Qt::ToolButtonStyle(style);
    option.iconSize = vertical ? QSize(32, 32) : QSize(16, 16);
    // The Menu feature is what splits the button into two parts with separate rectangles.
    option.features = QStyleOptionToolButton::Menu;
    option.direction = Qt::LayoutDirection(direction);
    const auto control = QStyle::ComplexControl(CommonStyle::CC_RibbonButton);
    const QRect button = m_style->subControlRect(control, &option, QStyle::SC_ToolButton, widget);
    const QRect menu = m_style->subControlRect(control, &option, QStyle::SC_ToolButtonMenu, widget);
    if (vertical) {
        // The menu part is a band two text lines high at the bottom; the
        // button part is the rest above it.
        QCOMPARE(menu.left(), 0);
        QCOMPARE(menu.width(), 70);
        QCOMPARE(menu.bottom(), 79);
        // Two pixels of tolerance allow for the band being laid out from rounded font
        // measurements; the exact edges are checked on the other sides.
        QVERIFY(qAbs(menu.height() - 2 * option.fontMetrics.lineSpacing()) <= 2);
        // The button's height equals the menu's top, so the two parts meet without gap or overlap
        // and a click belongs to one of them.
        QCOMPARE(button, QRect(0, 0, 70, menu.top()));
    } else {
        const int indicator = m_style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, widget);
        const bool rtl = direction == Qt::RightToLeft;
        // The arrow's strip is at the right end, or at the left one for right-to-left text. Both
        // parts together cover the 70 pixels: the button starts at 0 or right after the strip.
        QCOMPARE(menu, QRect(rtl ? 0 : 70 - indicator, 0, indicator, 80));
        QCOMPARE(button, QRect(rtl ? indicator : 0, 0, 70 - indicator, 80));
    }
    // A delayed popup makes the whole button one part.
    option.features |= QStyleOptionToolButton::PopupDelay;
    // The Menu feature is still set here, so this also shows that the delay takes precedence over
    // the split.
    QCOMPARE(m_style->subControlRect(control, &option, QStyle::SC_ToolButton, widget), option.rect);

    // A tool button whose class only resembles the ribbon's is the base style's.
    QWidget *other = widgetOn<RibbonButtonRow>(Dpi96);
    // The engine is asked directly because its null rectangle marks the question as declined;
    // through the style one would see just the base style's answer.
    QCOMPARE(m_style->engine().ribbonSubControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, other),
             QRect());
}

void tst_RibbonStyleMetrics::subElementRects()
{
    QWidget *widget = widgetOn<QWidget>(Dpi96);
    QStyleOption option;
    option.rect = QRect(0, 0, 200, 100);
    const QRect caption =
        m_style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &option, widget);
    // Measured on a sample string, since a plain option carries no caption text: the height of the
    // band does not depend on the wording.
    const int t = option.fontMetrics.boundingRect(QStringLiteral("XXX")).height();
    // A band one pixel narrower than the option, the text height and twice the margin high.
    QCOMPARE(caption, QRect(0, 0, 199, t + 2 * 3));

    // A search bar keeps a square at the end of its text area for its button.
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 200, 24);
    frame.lineWidth = 1;
    QWidget *plain = widgetOn<QWidget>(Dpi96);
    QWidget *search = widgetOn<RibbonSearchBar>(Dpi96);
    const QRect base = m_style->subElementRect(QStyle::SE_LineEditContents, &frame, plain);
    // The side of the square is the height of the text area. If the plain area were 196 by 20, the
    // search bar's would be 176 by 20 with the same left edge.
    QCOMPARE(m_style->subElementRect(QStyle::SE_LineEditContents, &frame, search),
             QRect(base.left(), base.top(), base.width() - base.height(), base.height()));
    frame.direction = Qt::RightToLeft;
    const QRect mirrored = m_style->subElementRect(QStyle::SE_LineEditContents, &frame, plain);
    // In right-to-left layout the square is at the left end, so the area starts later by its
    // height and is narrower by the same amount, leaving the right edge in place.
    QCOMPARE(m_style->subElementRect(QStyle::SE_LineEditContents, &frame, search),
             QRect(mirrored.left() + mirrored.height(), mirrored.top(), mirrored.width() - mirrored.height(),
                   mirrored.height()));
}

// --- Hints and pixmaps ---

void tst_RibbonStyleMetrics::hints_data()
{
    QTest::addColumn<QByteArray>("document"); // empty: the default configuration
    QTest::addColumn<uint>("hint");
    QTest::addColumn<int>("expected");
    const QByteArray none;
    // The default rows fix the values that hold without a document. Each configured row below asks
    // for the opposite of its default, so a document that was ignored would fail.
    QTest::newRow("styled frame, default") << none << uint(CommonStyle::SH_RibbonStyledFrame) << 0;
    QTest::newRow("system menu button, default") << none << uint(CommonStyle::SH_RibbonSysMenuButtonVisible) << 1;
    QTest::newRow("upper case, default") << none << uint(CommonStyle::SH_RibbonItemUpperCase) << 0;
    QTest::newRow("hide tabs in the backstage") << none << uint(CommonStyle::SH_RibbonBackstageHideTabs) << 0;
    QTest::newRow("styled frame, configured")
        << hintDocument("<hint number=\"RibbonStyledFrame\">1</hint>") << uint(CommonStyle::SH_RibbonStyledFrame) << 1;
    QTest::newRow("system menu button, configured")
        << hintDocument("<hint number=\"RibbonsSysMenuButtonVisible\">0</hint>")
        << uint(CommonStyle::SH_RibbonSysMenuButtonVisible) << 0;
    QTest::newRow("upper case, configured") << hintDocument("<hint number=\"RibbonItemUpperCase\">1</hint>")
                                            << uint(CommonStyle::SH_RibbonItemUpperCase) << 1;
}

void tst_RibbonStyleMetrics::hints()
{
    QFETCH(QByteArray, document);
    QFETCH(uint, hint);
    QFETCH(int, expected);
    if (!document.isEmpty())
        QVERIFY(loadConfiguration(document));
    // Asked without option or widget, so the answer can come only from the style and its
    // configuration.
    QCOMPARE(m_style->styleHint(QStyle::StyleHint(hint)), expected);

    // The background colour is the option's Base, 0 without an option.
    QStyleOption option;
    option.palette.setColor(QPalette::Base, QColor(12, 34, 56));
    const auto background = QStyle::StyleHint(CommonStyle::SH_RibbonBackgroundColor);
    // Compared as unsigned, because the opaque alpha of 255 sets the top bit: the colour is
    // 0xFF0C2238, which is negative as the int that styleHint returns.
    QCOMPARE(uint(m_style->styleHint(background, &option)), QColor(12, 34, 56).rgb());
    QCOMPARE(m_style->styleHint(background), 0);
    // A hint the ribbon does not know is 0, not the declined value.
    QCOMPARE(m_style->engine().ribbonStyleHint(QStyle::SH_EtchDisabledText, nullptr, nullptr, nullptr), 0);
}

void tst_RibbonStyleMetrics::standardPixmaps_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("darkCaption");
    // Kept apart from darkCaption so that the table can combine them: the glyph turns light just
    // when both hold, and stays black on a dark background outside the title row.
    QTest::addColumn<bool>("inTitleRow"); // a quick-access button in the title row
    QTest::addColumn<QRgb>("colour");     // 0: no pixmap from the ribbon

    const QRgb black = 0xFF000000;
    const QRgb gray = 0xFF5A5A5A;
    const QRgb white = 0xFFFFFFFF;
    const QRgb lightGray = 0xFF9A9A9A;
    const int enabled = QStyle::State_Enabled;
    const uint popup = CommonStyle::SP_RibbonButtonPopupMenu;
    // A state of 0 in the rows below means that State_Enabled is missing, which is how an option
    // describes a disabled control.
    QTest::newRow("group option") << uint(CommonStyle::SP_RibbonGroupOption) << enabled << false << false << black;
    QTest::newRow("group option, disabled") << uint(CommonStyle::SP_RibbonGroupOption) << 0 << false << false
                                            << gray;
    QTest::newRow("shaded arrow up") << uint(CommonStyle::SP_RibbonShadedArrowUp) << enabled << false << false
                                     << black;
    QTest::newRow("shaded arrow down, disabled") << uint(CommonStyle::SP_RibbonShadedArrowDown) << 0 << false
                                                 << false << gray;
    QTest::newRow("popup menu") << popup << enabled << false << false << black;
    QTest::newRow("popup menu on a light caption") << popup << enabled << false << true << black;
    QTest::newRow("popup menu on a dark caption") << popup << enabled << true << true << white;
    QTest::newRow("popup menu on a dark caption, disabled") << popup << 0 << true << true << lightGray;
    QTest::newRow("popup menu on a dark background elsewhere") << popup << enabled << true << false << black;
    QTest::newRow("an id the ribbon does not have") << uint(QStyle::SP_CustomBase + 2) << enabled << false << false
                                                    << QRgb(0);
}

void tst_RibbonStyleMetrics::standardPixmaps()
{
    QFETCH(uint, id);
    QFETCH(int, state);
    QFETCH(bool, darkCaption);
    QFETCH(bool, inTitleRow);
    QFETCH(QRgb, colour);
    // Button, bar and title row form a parent chain, since the style has to work out from the
    // widget where the button sits. All three go when this local object does.
    RibbonTitleBarWidget titleRow;
    auto *bar = new RibbonQuickAccessBar(&titleRow);
    auto *button = new RibbonQuickAccessButton(bar);
    // Same class as the other button, but placed directly in a window, so only the surroundings
    // differ between the two cases.
    auto *elsewhere = new RibbonQuickAccessButton(m_window96.get());
    QStyleOption option;
    option.state = QStyle::State(state);
    // The caption's darkness is passed through the option's Window colour, not through the
    // widget's own palette.
    option.palette.setColor(QPalette::Window, darkCaption ? QColor(30, 30, 30) : QColor(240, 240, 240));
    const QPixmap pixmap =
        m_style->engine().ribbonStandardPixmap(QStyle::StandardPixmap(id), &option, inTitleRow ? button : elsewhere);
    if (colour == 0) {
        // For an unknown id the test ends here: the engine has declined, and what the base style
        // would supply for it is not checked.
        QVERIFY(pixmap.isNull());
        return;
    }
    QVERIFY(!pixmap.isNull());
    // The whole set must match, so the check fails on a second opaque colour as well as on a wrong
    // one.
    QCOMPARE(glyphColours(pixmap), QSet<QRgb>{ colour });
    // The public entry points give the same image.
    const QPixmap viaStyle = m_style->standardPixmap(QStyle::StandardPixmap(id), &option,
                                                     inTitleRow ? button : elsewhere);
    // Compared as images, because QPixmap has no equality operator for its contents.
    QCOMPARE(viaStyle.toImage(), pixmap.toImage());
}

// The fixtures depend on the screens named here: initTestCase expects three, and init uses the
// second as the 144 DPI one. The moc file is included after it because the class with Q_OBJECT is
// defined in this source and not in a header.
ORVANE_TEST_MAIN_WITH_SCREENS(tst_RibbonStyleMetrics, "screens_multi.json", false)
#include "tst_ribbonstylemetrics.moc"
