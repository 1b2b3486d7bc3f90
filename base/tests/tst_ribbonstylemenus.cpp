// Ribbon drawing of the style engine, continued: the system button, the
// system menu and its page popups, recent files, the backstage and the size
// grip, drawn from hand-built options and read back pixel by pixel.
#include "ribbondrawingtest.h"
#include "autohidewindowstyleoption.h"
#include "backstagebuttonstyleoption.h"
#include "captionbuttonstyleoption.h"
#include "commonstyleprivate_ribbon_p.h"
#include "dockphantomstyleoption.h"
#include "ribbonbackstagestyleoption.h"
#include "ribboncontextualtaboption.h"
#include "ribbongalleryitemstyleoption.h"
#include "ribbongroupstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "ribbonsystembuttonstyleoption.h"
#include "ribbonsystemmenustyleoption.h"
#include "ribbonsystempageoption.h"
#include "styleoptionmenuscrollitem.h"
#include "stylehelper.h"
#include "textstyleoption.h"
#include "titlebarstyleoption.h"
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStatusBar>
#include <memory>

// Renders menu, backstage and size grip elements of CommonStyle into images and compares chosen
// pixels or pixel counts with expected colours. A typical test fills a style option by hand,
// passes it to a draw helper that comes from RibbonDrawingTest and probes the returned QImage, so
// element geometry is pinned down by literal coordinates. Three tests are data-driven: Qt Test
// runs the function of the same name ending in _data first and then calls the test once per row.
// The palette, the style and a base style object with an etch switch and a fallbacks counter are
// inherited members shared by the tests.
class tst_RibbonStyleMenus : public RibbonDrawingTest
{
    Q_OBJECT

private Q_SLOTS:
    void systemButton_data();
    void systemButton();
    void systemMenuFrame();
    void pagePopup();
    void pagePopupList();
    void systemMenuItemEtched();
    void systemMenuItemDescription();
    void systemMenuSeparator();
    void recentFileItem();
    void backstageMenuItemMnemonic();
    void backstageMenuItemHighlight_data();
    void backstageMenuItemHighlight();
    void backstagePanelButton_data();
    void backstagePanelButton();
    void backstageButtonCaption();
    void backstageLabelBesideIcon();
    void sizeGrip();
};

// --- System menu and backstage ---

void tst_RibbonStyleMenus::systemButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<QColor>("button"); // explicit Button colour, or invalid
    QTest::addColumn<QColor>("expected");
    const QColor blue(25, 121, 202);
    // State flags travel through the table as plain int and are turned back into QStyle::State in
    // the test. A row built without E would describe a disabled button.
    const int E = QStyle::State_Enabled;
    QTest::newRow("default colour") << E << 0 << QColor() << blue;
    // A factor above 100 brightens the colour, while lighter(70) in the next row darkens it,
    // because QColor treats lighter factors below 100 as darkening.
    QTest::newRow("hovered") << (E | QStyle::State_MouseOver) << 0 << QColor() << blue.lighter(125);
    QTest::newRow("hovered, menu pressed") << (E | QStyle::State_MouseOver | QStyle::State_Sunken)
                                           << int(QStyle::SC_ToolButtonMenu) << QColor() << blue.lighter(70);
    // Same state flags as the row before, but the active sub-control is the button part, so the
    // hover colour is expected instead of the pressed one. This shows that State_Sunken alone does
    // not darken the face.
    QTest::newRow("pressed but not on the menu part")
        << (E | QStyle::State_MouseOver | QStyle::State_Sunken) << int(QStyle::SC_ToolButton) << QColor()
        << blue.lighter(125);
    QTest::newRow("explicit button colour") << E << 0 << QColor(10, 150, 20) << QColor(10, 150, 20);
}

void tst_RibbonStyleMenus::systemButton()
{
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(QColor, button);
    QFETCH(QColor, expected);
    RibbonSystemButtonStyleOption option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = QPalette(); // no role set explicitly
    // Setting the colour marks the Button role as explicitly set in the palette. Rows with an
    // invalid colour skip this so that the style's own blue is expected; assigning any colour here
    // unconditionally would remove that case.
    if (button.isValid())
        option.palette.setColor(QPalette::Button, button);
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    option.text = QStringLiteral("File");
    const QImage image = drawComplex(CommonStyle::CC_RibbonSystemButton, &option, QSize(60, 24));
    // Probes one pixel in from two opposite corners, (1, 1) and (58, 22) of a 60 x 24 button,
    // where the centred caption does not reach.
    QCOMPARE(pixel(image, 1, 1), rgb(expected));
    QCOMPARE(pixel(image, 58, 22), rgb(expected));
    // The text is drawn over it in the middle.
    QVERIFY(countColour(image, expected) < 60 * 24);
}

void tst_RibbonStyleMenus::systemMenuFrame()
{
    RibbonSystemMenuStyleOption option;
    option.rect = QRect(0, 0, 200, 100);
    option.palette = m_palette;
    // With these margins the inner area covers x 2 to 197 and y 4 to 95, which is where the probes
    // at rows 4 and 95 below come from.
    option.frameMargins = QMargins(2, 4, 2, 4);
    option.listWidth = 120;
    option.hasSidePanel = true;
    QImage image = drawPrimitive(CommonStyle::PE_RibbonSystemMenu, &option, QSize(200, 100));
    const QColor mid = m_palette.color(QPalette::Mid);
    QCOMPARE(pixel(image, 0, 0), rgb(mid));
    QCOMPARE(pixel(image, 199, 50), rgb(mid));
    // Rows 4 and 95 are the first and last rows inside the margins, and both carry the frame
    // colour; row 50 between them shows the Base fill of the list column.
    QCOMPARE(pixel(image, 60, 4), rgb(mid));
    QCOMPARE(pixel(image, 60, 95), rgb(mid));
    QCOMPARE(pixel(image, 60, 50), rgb(m_palette.color(QPalette::Base)));
    // The side panel's separator after the list column (x 2 to 121).
    QCOMPARE(pixel(image, 121, 50), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 122, 50), rgb(m_palette.color(QPalette::Light)));
    // Same geometry without the side panel: the pixel that held the separator must fall back to
    // Base, so the separator depends on this flag and not on listWidth alone.
    option.hasSidePanel = false;
    image = drawPrimitive(CommonStyle::PE_RibbonSystemMenu, &option, QSize(200, 100));
    QCOMPARE(pixel(image, 121, 50), rgb(m_palette.color(QPalette::Base)));
}

void tst_RibbonStyleMenus::pagePopup()
{
    RibbonSystemPageOption option;
    option.rect = QRect(0, 0, 200, 100);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.caption = QStringLiteral("Recent Documents");
    option.captionRect = QRect(0, 0, 200, 24);
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonSysFramePagePopup, &option, QSize(200, 100));
    // The caption rectangle covers rows 0 to 23 and its separator lies on row 22, one above the
    // last. The caption counts below therefore stop at row 21, so the line does not disturb them.
    QCOMPARE(pixel(image, 100, 22), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 100, 60), rgb(m_palette.color(QPalette::Base)));
    // The bold caption starts 7 pixels in.
    QCOMPARE(countColour(image.copy(0, 0, 7, 22), m_palette.color(QPalette::Base)), 7 * 22);
    // Some pixels in this strip must differ from Base, which proves that the text was painted
    // without depending on the shapes of the font's glyphs.
    QVERIFY(countColour(image.copy(7, 0, 100, 22), m_palette.color(QPalette::Base)) < 100 * 22);
}

void tst_RibbonStyleMenus::pagePopupList()
{
    QWidget list;
    // The window title is the source of the caption text here, since a plain QStyleOption has no
    // field for it.
    list.setWindowTitle(QStringLiteral("Recent Documents"));
    QStyleOption option;
    option.rect = QRect(0, 0, 200, 100);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    // The caption height is asked from the style rather than written down, so the checks below
    // follow whatever height it reports for this widget.
    const QRect caption =
        m_style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &option, &list);
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonSysFramePagePopupList, &option, QSize(200, 100), &list);
    // QRect::bottom() is the last row inside the rectangle, so bottom() - 1 is the row above it.
    // For a caption 24 pixels high starting at 0, bottom() is 23 and the line is on row 22, as in
    // pagePopup().
    QCOMPARE(pixel(image, 50, caption.bottom() - 1), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QVERIFY(paintedIn(image, QRect(0, 0, 200, caption.bottom() - 1)) > 0);
    QCOMPARE(paintedIn(image, QRect(0, caption.bottom() + 1, 200, 100)), 0);
    // The caption is taken from the widget; without one nothing is drawn.
    QVERIFY(untouched(drawPrimitive(CommonStyle::PE_RibbonSysFramePagePopupList, &option, QSize(200, 100))));
    QCOMPARE(m_base->fallbacks, 0);
}

void tst_RibbonStyleMenus::systemMenuItemEtched()
{
    RibbonSystemMenu menu;
    StyleOptionMenuScrollItem item;
    item.rect = QRect(0, 0, 200, 40);
    item.palette = m_palette;
    // Light is replaced by pure red so that the etched copy of the label can be told from the
    // label itself by counting reddish pixels.
    item.palette.setColor(QPalette::Light, QColor(255, 0, 0));
    item.state = QStyle::State_None; // disabled
    item.text = QStringLiteral("Print");
    item.font = QApplication::font();
    item.fontMetrics = QFontMetrics(item.font);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // Without etching the label is drawn once, in the disabled colour.
    QImage image = drawControl(CommonStyle::CE_RibbonSysMenuItem, &item, QSize(200, 40), &menu);
    QCOMPARE(reddish(image), 0);
    QVERIFY(paintedIn(image, image.rect()) > 0);
    // With etching, first one pixel down and right in Light.
    m_base->etch = true;
    // Etching stays switched on from here, so the selected case that follows shows that selection
    // suppresses it. That item is also still disabled, because its state lacks State_Enabled.
    image = drawControl(CommonStyle::CE_RibbonSysMenuItem, &item, QSize(200, 40), &menu);
    QVERIFY(reddish(image) > 0);
    // Selected items are not etched.
    item.state = QStyle::State_Selected;
    image = drawControl(CommonStyle::CE_RibbonSysMenuItem, &item, QSize(200, 40), &menu);
    QCOMPARE(reddish(image), 0);
}

void tst_RibbonStyleMenus::systemMenuItemDescription()
{
    // In a page popup the description follows the bold title, wrapped to
    // the item's width.
    RibbonPageSystemPopup popup;
    StyleOptionMenuScrollItem item;
    item.rect = QRect(0, 0, 220, 80);
    item.palette = m_palette;
    item.state = QStyle::State_Enabled;
    item.text = QStringLiteral("Recent");
    item.description = QStringLiteral("A description long enough to need a second line in the popup");
    item.font = QApplication::font();
    item.fontMetrics = QFontMetrics(item.font);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // The image is 400 pixels wide although the item is only 220, so a description that failed to
    // wrap would leave paint in columns 220 to 399, which the last check requires to be empty.
    const QImage image = drawControl(CommonStyle::CE_RibbonSysMenuItem, &item, QSize(400, 80), &popup);
    const int fh = item.fontMetrics.height();
    // The title is looked for in one line height starting at row 10, the description from 2 pixels
    // below that line. Using the item's own font metrics keeps both areas right for whatever font
    // the application has.
    QVERIFY(paintedIn(image, QRect(0, 10, 220, fh)) > 0);
    QVERIFY(paintedIn(image, QRect(0, 10 + fh + 2, 220, 80)) > 0);
    QCOMPARE(paintedIn(image, QRect(220, 0, 180, 80)), 0);
}

void tst_RibbonStyleMenus::systemMenuSeparator()
{
    RibbonSystemMenu menu;
    StyleOptionMenuScrollItem item;
    item.rect = QRect(0, 0, 200, 9);
    item.palette = m_palette;
    item.state = QStyle::State_Enabled;
    item.menuItemType = QStyleOptionMenuItem::Separator;
    const QImage image = drawControl(CommonStyle::CE_RibbonSysMenuItem, &item, QSize(200, 9), &menu);
    // The icon column width comes from the style's metric for this menu. The check for 32 fixes
    // the value, so a changed metric fails here rather than as a confusing pixel mismatch further
    // down.
    const int d = m_style->pixelMetric(QStyle::PM_ToolBarIconSize, &item, &menu);
    QCOMPARE(d, 32);
    // Two lines from past the icon column to 4 pixels short of the right edge.
    QCOMPARE(pixel(image, d + 2, 3), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 195, 4), rgb(m_palette.color(QPalette::Light)));
    // The pixels just outside both ends must be untouched: with d = 32 the lines start at x 34, so
    // x 33 is still background, as is x 197 beyond the right end.
    QCOMPARE(image.pixel(d + 1, 3), background);
    QCOMPARE(image.pixel(197, 4), background);
    // Counting the whole image rules out stray paint elsewhere. With d = 32 each line covers x 34
    // to 196, which is 163 pixels, so the two rows add up to 326.
    QCOMPARE(paintedIn(image, image.rect()), 2 * (196 - d - 2 + 1));
}

void tst_RibbonStyleMenus::recentFileItem()
{
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 24);
    item.palette = m_palette;
    item.state = QStyle::State_Enabled | QStyle::State_Selected;
    item.text = QStringLiteral("&1 Report.docx");
    QImage image = drawControl(CommonStyle::CE_RibbonSysRecentFileItem, &item, QSize(200, 24));
    // The corner pixel and an interior pixel are compared with different highlight colours, so an
    // item filled in one flat colour would fail.
    QCOMPARE(pixel(image, 0, 0), rgb(highlight(false, true)));
    QCOMPARE(pixel(image, 3, 12), rgb(highlight(false, false)));
    item.state = QStyle::State_Enabled;
    image = drawControl(CommonStyle::CE_RibbonSysRecentFileItem, &item, QSize(200, 24));
    // Unselected, the item paints no background of its own: the first 7 columns stay untouched and
    // the text appears somewhere to the right of them.
    QCOMPARE(paintedIn(image, QRect(0, 0, 7, 24)), 0);
    QVERIFY(paintedIn(image, QRect(7, 0, 193, 24)) > 0);
}

void tst_RibbonStyleMenus::backstageMenuItemMnemonic()
{
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 30);
    item.palette = m_palette;
    item.state = QStyle::State_Enabled;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // Captures the option by reference and changes only its text between calls, so any difference
    // between two images comes from the text alone.
    auto draw = [&](const QString &text) {
        item.text = text;
        return drawControl(CommonStyle::CE_RibbonBackstageMenuItem, &item, QSize(200, 30));
    };
    // An ampersand with a space after it underlines its letter ...
    const QImage underlined = draw(QStringLiteral("&Save As"));
    QVERIFY(underlined != draw(QStringLiteral("Save As")));
    // Inequality alone would also hold for shifted text; the larger painted area shows that
    // something was added, as an underline does.
    QVERIFY(paintedIn(underlined, underlined.rect()) > paintedIn(draw(QStringLiteral("Save As")), underlined.rect()));
    // ... any other ampersand is hidden.
    QCOMPARE(draw(QStringLiteral("&Save")), draw(QStringLiteral("Save")));
}

void tst_RibbonStyleMenus::backstageMenuItemHighlight_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");
    const QColor h(0, 120, 215);
    const int E = QStyle::State_Enabled;
    QTest::newRow("selected") << (E | QStyle::State_Selected) << h;
    QTest::newRow("focused") << (E | QStyle::State_HasFocus) << h.darker(155);
    QTest::newRow("idle") << E << QColor();
    // State_Enabled is missing, so selection must have no visible fill; an invalid colour stands
    // for that expectation.
    QTest::newRow("disabled, selected") << int(QStyle::State_Selected) << QColor();
}

void tst_RibbonStyleMenus::backstageMenuItemHighlight()
{
    QFETCH(int, state);
    QFETCH(QColor, fill);
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 30);
    item.palette = m_palette;
    item.state = QStyle::State(state);
    item.text = QStringLiteral("Open");
    item.menuItemType = QStyleOptionMenuItem::Normal;
    const QImage image = drawControl(CommonStyle::CE_RibbonBackstageMenuItem, &item, QSize(200, 30));
    if (fill.isValid()) {
        QCOMPARE(pixel(image, 5, 15), rgb(fill));
        // The fill stops short of both side edges: columns 0 and 199 remain background while
        // column 5 is filled.
        QCOMPARE(image.pixel(0, 15), background);
        QCOMPARE(image.pixel(199, 15), background);
    } else {
        // Without a highlight the first 15 columns must be empty, which also means that the text
        // does not begin before x 15.
        QCOMPARE(paintedIn(image, QRect(0, 0, 15, 30)), 0);
    }
}

void tst_RibbonStyleMenus::backstagePanelButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<QColor>("fill");   // at (5, 5); invalid: untouched
    QTest::addColumn<QColor>("border"); // at (49, 15); invalid: untouched
    const QPalette p = testPalette();
    const QColor h(0, 120, 215);
    const int E = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    const int on = QStyle::State_On;
    QTest::newRow("idle") << E << 0 << false << p.color(QPalette::Button)
                          << p.color(QPalette::Midlight).darker(105).darker(110);
    // The rows from here on fix the precedence of states: hovering replaces the checked fill,
    // pressing gives the darkest border, and a pressed menu part keeps the lighter-pressed fill
    // darker(155) with the border darker(135).
    QTest::newRow("hovered") << (E | hover) << 0 << false << h << h;
    QTest::newRow("checked") << (E | on) << 0 << false << h.darker(155) << h.darker(135);
    QTest::newRow("checked and pressed") << (E | on | sunken) << 0 << false << h.darker(135) << h.darker(135);
    QTest::newRow("checked and hovered") << (E | on | hover) << 0 << false << h << h;
    QTest::newRow("pressed") << (E | sunken | hover) << 0 << false << h.darker(135) << h.darker(135);
    QTest::newRow("menu pressed") << (E | sunken | hover) << int(QStyle::SC_ToolButtonMenu) << false
                                  << h.darker(155) << h.darker(135);
    // Hover and sunken are set on purpose without State_Enabled: a disabled button ignores both,
    // leaving its inside untouched and drawing just a Light border.
    QTest::newRow("disabled") << (hover | sunken) << 0 << false << QColor() << p.color(QPalette::Light);
    QTest::newRow("tab style has no border") << (E | hover) << 0 << true << h << QColor();
}

void tst_RibbonStyleMenus::backstagePanelButton()
{
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(bool, flat);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    BackstageButtonStyleOption option;
    option.rect = QRect(0, 0, 50, 30);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    option.flat = flat;
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonBackstagePanelButton, &option, QSize(50, 30));
    // A failing QCOMPARE returns from the lambda and not from the test function, so the remaining
    // points are still compared and reported for the same row.
    auto check = [&](int x, int y, const QColor &expected) {
        if (expected.isValid())
            QCOMPARE(pixel(image, x, y), rgb(expected));
        else
            QCOMPARE(image.pixel(x, y), background);
    };
    check(5, 5, fill);
    // Samples the border at the middle of the right edge and of the bottom edge, the last column
    // and last row of the 50 x 30 button.
    check(49, 15, border);
    check(25, 29, border);
}

void tst_RibbonStyleMenus::backstageButtonCaption()
{
    // A text-only backstage button: its face, then its caption document.
    QTextDocument document;
    document.setPlainText(QStringLiteral("Options"));
    document.setDefaultFont(QApplication::font());
    BackstageButtonStyleOption option;
    option.rect = QRect(0, 0, 120, 40);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    option.text = QStringLiteral("Options");
    // The option holds a pointer to the document, which must therefore outlive the draw calls; as
    // a local declared before the option it does.
    option.document = &document;
    QImage image = drawComplex(CommonStyle::CC_RibbonBackstageButton, &option, QSize(120, 40));
    const QColor face = m_palette.color(QPalette::Button);
    QCOMPARE(pixel(image, 3, 3), rgb(face));
    const int faceOnly = countColour(image, face);
    // 118 x 38 is the button less a one-pixel border on all sides. Fewer face pixels than that
    // means the caption covered part of the face.
    QVERIFY(faceOnly < 118 * 38);
    // With a menu an arrow follows the one-line caption.
    option.features = QStyleOptionToolButton::HasMenu;
    image = drawComplex(CommonStyle::CC_RibbonBackstageButton, &option, QSize(120, 40));
    // The same button is drawn again with only the menu feature added, so the further loss of face
    // pixels is due to the arrow.
    QVERIFY(countColour(image, face) < faceOnly);
    // The caption document is the caption: the label element draws nothing
    // for text alone.
    const QImage label = drawControl(CommonStyle::CE_RibbonBackstageButtonLabel, &option, QSize(120, 40));
    QVERIFY(untouched(label));
    QCOMPARE(m_base->fallbacks, 0);
}

void tst_RibbonStyleMenus::backstageLabelBesideIcon()
{
    BackstageButtonStyleOption option;
    option.rect = QRect(0, 0, 160, 40);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    option.icon = solidIcon(QColor(255, 0, 0), 32);
    option.iconSize = QSize(32, 32);
    option.text = QStringLiteral("Save");
    option.font = QApplication::font();
    const QImage image = drawControl(CommonStyle::CE_RibbonBackstageButtonLabel, &option, QSize(160, 40));
    // The icon in a box 4 pixels from the left, the text 4 pixels after it.
    QCOMPARE(pixel(image, 4, 20), rgb(QColor(255, 0, 0)));
    QCOMPARE(pixel(image, 35, 20), rgb(QColor(255, 0, 0)));
    QCOMPARE(image.pixel(3, 20), background);
    QCOMPARE(paintedIn(image, QRect(36, 0, 3, 40)), 0);
    QVERIFY(paintedIn(image, QRect(39, 0, 121, 40)) > 0);
    // No red to the right of x 39 shows that the icon is neither stretched nor drawn a second time
    // under the text.
    QCOMPARE(reddish(image.copy(39, 0, 121, 40)), 0);
}

void tst_RibbonStyleMenus::sizeGrip()
{
    QStyleOptionSizeGrip option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = m_palette;
    const QImage image = drawControl(CommonStyle::CE_OfficePopupSizeGrip, &option, QSize(20, 20));
    const QColor dot = m_palette.color(QPalette::Midlight);
    // Six 2 x 2 dots in a triangle, three in the bottom row.
    QCOMPARE(countColour(image, dot), 24);
    // The two counts together cover all 20 x 20 pixels, 24 for the dots and 376 for the Button
    // background, so no third colour can appear.
    QCOMPARE(countColour(image, m_palette.color(QPalette::Button)), 400 - 24);
    // These are the top left corners of the dots, spaced 4 pixels apart. The rows at y 16, 12 and
    // 8 hold three, two and one dots, lined up on the right at x 16.
    for (const QPoint &at : { QPoint(16, 16), QPoint(12, 16), QPoint(8, 16), QPoint(16, 12), QPoint(12, 12),
                              QPoint(16, 8) }) {
        QCOMPARE(pixel(image, at.x(), at.y()), rgb(dot));
        QCOMPARE(pixel(image, at.x() + 1, at.y() + 1), rgb(dot));
    }
    // The place where a third dot of the middle row would be must show background, which confirms
    // the triangle rather than a square grid.
    QCOMPARE(pixel(image, 8, 12), rgb(m_palette.color(QPalette::Button)));
}

// Supplies main(), which creates the application object that the widgets and fonts need before
// running the test slots. The moc file is included after it because a Q_OBJECT class defined in a
// source file needs its generated code compiled in the same file.
QTEST_MAIN(tst_RibbonStyleMenus)
#include "tst_ribbonstylemenus.moc"
