// The colourised design style: its nine colours, themes and palettes.
#include <QtTest/QtTest>

#include "fluentcolorizedstyle.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

class tst_FluentColorizedStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsLight();
    void redThemeColoursThePalettes();
    void darkThemeSwitchesTheDesign();
    void colourSetterMakesCustom();
    void customKeepsTheThemeColours();
};

void tst_FluentColorizedStyle::startsLight()
{
    FluentColorizedStyle style;
    QCOMPARE(style.theme(), FluentColorizedStyle::Light);
    QCOMPARE(style.windowColor(), QColor(0xF0F0F0));
    QCOMPARE(style.menuColor(), QColor(Qt::white));
    // The design shows the theme reported, not its first (dark) one.
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    QPalette shown;
    style.polish(shown);
    QVERIFY(shown.color(QPalette::Window).lightness() > 128);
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
    QPalette palette = style.standardPalette();
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::BrightText), QColor(0xCC1A1A));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::darkGray));
    QCOMPARE(palette.color(QPalette::Active, QPalette::AlternateBase), QColor(0xFFAA7F).lighter(150));
}

void tst_FluentColorizedStyle::darkThemeSwitchesTheDesign()
{
    FluentColorizedStyle style;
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
    style.setWindowColor(Qt::red);
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
    QCOMPARE(style.windowColor(), QColor(Qt::red));
    QCOMPARE(style.menuColor(), QColor(Qt::black)); // the other eight stay Dark's
    QCOMPARE(style.Microsoft365Style::theme(), Microsoft365Style::Light);
    QPalette palette = style.standardPalette();
    style.polish(palette);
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
    style.setTheme(FluentColorizedStyle::Custom);
    QCOMPARE(style.materialColor(), QColor(0x002050));
    QPalette palette = style.standardPalette();
    style.polish(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::BrightText), QColor(0x1160B7));
}

QTEST_MAIN(tst_FluentColorizedStyle)
#include "tst_fluentcolorizedstyle.moc"
