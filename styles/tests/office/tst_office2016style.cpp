// The Office 2016 style: its themes and what it draws differently from
// Office 2013.
#include "office2013style.h"
#include "office2016style.h"
#include "office2016style_p.h"
#include "officetestsupport.h"
#include "ribbonstyleoption.h"
#include "stylehelper.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QStyleOption>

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

Office2016StylePrivate &engine(Office2016Style &style)
{
    return *static_cast<Office2016StylePrivate *>(OfficeStylePrivate::get(&style));
}

QImage paintPrimitive(QStyle &style, QStyle::PrimitiveElement element, const QStyleOption &option, int w, int h)
{
    QImage image = canvas(w, h, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter, nullptr);
    painter.end();
    return image;
}

} // namespace

class tst_Office2016Style : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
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
};

void tst_Office2016Style::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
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
    auto *style = new Office2016Style;
    QCOMPARE(style->theme(), Office2016Style::Colorful);
    style->setTheme(Office2016Style::Theme(theme));
    QApplication::setStyle(style);
    QCOMPARE(style->theme(), Office2016Style::Theme(theme));
    const QPalette palette = QApplication::palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), window);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), text);
    // The light themes select in the accent's pale form, the dark ones keep the configuration's.
    const QColor pale = QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x2B579A).rgb(), 0.9));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight) == pale, theme < 2);
}

void tst_Office2016Style::darkGrayStatusAndFrames()
{
    Office2016Style style;
    style.setTheme(Office2016Style::DarkGray);
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette.setColor(QPalette::Window, QColor(0xF0F0F0));
    option.palette.setColor(QPalette::Button, QColor(0x999999));
    option.palette.setColor(QPalette::Active, QPalette::Dark, QColor(0x444444));
    QCOMPARE(pixelAt(paintPrimitive(style, QStyle::PE_PanelStatusBar, option, 40, 20), 5, 5), QColor(0xF0F0F0));
    Office2016StylePrivate &d = engine(style);
    QStyleOptionToolButton button;
    button.palette = option.palette;
    QCOMPARE(d.systemButtonColor(&button, nullptr), QColor(0x999999));
    // The active custom frame keeps the palette's own Dark, not 2013's near-black.
    QCOMPARE(d.titleBarFrameColor(option.palette, true, true), QColor(0x444444));

    // Colorful leaves the status bar to the fallback.
    style.setTheme(Office2016Style::Colorful);
    QVERIFY(!d.drawPanelStatusBar(&option, nullptr, nullptr));
}

void tst_Office2016Style::colorfulRibbonArea()
{
    Office2016Style style;
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 200, 40);
    option.palette.setColor(QPalette::Button, QColor(0xF1F1F1));
    QImage image = canvas(200, 40, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 100, 20), QColor(0x2B579A));
    option.backstageVisible = true;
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
    const auto lighter = [](const QColor &c, double f) { return QColor::fromRgb(StyleHelper::colorMakeLighter(c.rgb(), f)); };
    QTest::newRow("Colorful") << 0 << lighter(Qt::red, 0.14);
    QTest::newRow("White") << 1 << lighter(QColor(Qt::red).darker(200), 1.45);
    QTest::newRow("DarkGray") << 2 << lighter(Qt::red, 0.0);
    QTest::newRow("Black") << 3 << lighter(Qt::red, 0.2);
}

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
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(Qt::red));
    QCOMPARE(d.buttonHighlightColor(palette, false, false, &window), hover);
    style.setAccentColor(OfficeStyle::AccentColorGreen);
    QCOMPARE(d.buttonHighlightColor(palette, false, false, &window), hover);
}

void tst_Office2016Style::captionsNeverUpperCase()
{
    Office2016Style style2016;
    QCOMPARE(style2016.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 0);
    QCOMPARE(style2016.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs)), 1);
    Office2013Style style2013;
    QCOMPARE(style2013.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 1);
}

void tst_Office2016Style::dockTitleIcons()
{
    Office2016Style style;
    QDockWidget dock;
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
}

void tst_Office2016Style::tabCaptionColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("color");
    const QColor a(0x2B579A);
    QTest::newRow("Colorful selected") << 0 << int(QStyle::State_Selected) << a;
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
    QCOMPARE(engine(style).ribbonTabTextColor(&option), color);
}

QTEST_MAIN(tst_Office2016Style)
#include "tst_office2016style.moc"
