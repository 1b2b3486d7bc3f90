// Ribbon drawing of the style engine: the colour and text helpers, options of
// the wrong kind, the bar, tabs, groups, key tips and title row, buttons and
// galleries (the system menu and the backstage are in tst_ribbonstylemenus).
// The ribbon widgets live in another library, so each test hands hand-built
// options to the style's public entry points and reads the pixels back.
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

namespace {

// The kind picks the entry point that wrongOptionDrawsNothing calls. The rows store it as an int,
// and whatever is neither Primitive nor Control goes to drawComplex. There the option is cast to
// QStyleOptionComplex without a check, so a Complex row must carry an option derived from that
// class.
enum Kind
{
    Primitive,
    Control,
    Complex
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. Before a test it calls
// the slot with the same name plus _data, whose rows the test then reads one at a time with
// QFETCH. The palette, the style under test, the counting base style and the drawing and pixel
// helpers used below are not declared here and come with RibbonDrawingTest.
class tst_RibbonStyle : public RibbonDrawingTest
{
    Q_OBJECT

private Q_SLOTS:
    void colourHelpers_data();
    void colourHelpers();
    void contextColors_data();
    void contextColors();
    void canWordWrap_data();
    void canWordWrap();
    void elideMultiLineText_data();
    void elideMultiLineText();
    void wrongOptionDrawsNothing_data();
    void wrongOptionDrawsNothing();
    void nullPointersDrawNothing();
    void barArea();
    void barAreaOfOtherPlainRecords();
    void barFrame_data();
    void barFrame();
    void workspace();
    void ribbonTab_data();
    void ribbonTab();
    void contextualTab();
    void groupFrameAndLabel();
    void reducedGroup();
    void groupScrollButton_data();
    void groupScrollButton();
    void keyTip();
    void titleBarButton();
    void titleBarCaption();
    void panelButton_data();
    void panelButton();
    void commandPanelButton();
    void ribbonButtonArrow();
    void ribbonButtonUpperCase();
    void sliderButton();
    void glyphButtons_data();
    void glyphButtons();
    void galleryButton();
    void galleryFrame_data();
    void galleryFrame();
    void galleryItem();
};

// --- Colour and text helpers ---

void tst_RibbonStyle::colourHelpers_data()
{
    // The rows vary the palette's Base, whose brightness decides which way a pressed highlight
    // moves: darker on a light base, lighter on a dark one. Not pressed, the highlight is expected
    // unchanged, whichever base or part is asked for.
    QTest::addColumn<QColor>("base");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QColor>("expected");
    const QColor h(0, 120, 215);
    // QColor::darker divides the colour's value by the factor. The value here is the blue of 215,
    // so the border shade comes to about 159 with 135 and the fill shade to about 139 with 155.
    // The pressed fill is therefore darker than its border.
    QTest::newRow("white base, pressed border") << QColor(Qt::white) << true << true << h.darker(135);
    QTest::newRow("white base, pressed fill") << QColor(Qt::white) << true << false << h.darker(155);
    // Lightening overflows: 215 times 1.35 is about 290, above the limit of 255. QColor::lighter
    // then holds the value at 255 and takes the excess off the saturation, so the expected colour
    // is paler and not just brighter.
    QTest::newRow("black base, pressed border") << QColor(Qt::black) << true << true << h.lighter(135);
    QTest::newRow("black base, pressed fill") << QColor(Qt::black) << true << false << h.lighter(155);
    QTest::newRow("white base, not pressed") << QColor(Qt::white) << false << true << h;
    QTest::newRow("black base, not pressed") << QColor(Qt::black) << false << false << h;
    // 299 R + 587 G + 114 B = 143000 exactly is light.
    QTest::newRow("threshold grey is light") << QColor(143, 143, 143) << true << true << h.darker(135);
    // The three weights add up to 1000, so a grey of level v weighs v times 1000. Level 142 gives
    // 142000, one step under the limit that level 143 meets exactly. The two grey rows thus pin
    // down both the limit and that it is inclusive.
    QTest::newRow("just below threshold is dark") << QColor(142, 142, 142) << true << true << h.lighter(135);
}

void tst_RibbonStyle::colourHelpers()
{
    QFETCH(QColor, base);
    QFETCH(bool, pressed);
    QFETCH(bool, border);
    QFETCH(QColor, expected);
    // ExposedStyle opens the private part of the style through d(), so the helpers can be called
    // directly and their colours compared without painting.
    ExposedStyle style;
    QPalette palette = m_palette;
    // Only the local copy gets the row's Base; m_palette is shared with the other tests and must
    // keep its colours.
    palette.setColor(QPalette::Base, base);
    QCOMPARE(style.d().buttonHighlightColor(palette, pressed, border, nullptr), expected);

    // The other helpers of the base look.
    QCOMPARE(style.d().darkBackground(palette), base);
    QCOMPARE(style.d().darkBackgroundLight(palette), base);
    QCOMPARE(style.d().textGalleryItem(palette), palette.color(QPalette::Window).darker(200));
    // The brightness is a weighted mean in whole numbers: 59800 + 58700 + 5700 = 124200, and the
    // division by 1000 drops the remainder and leaves 124.
    QCOMPARE(style.d().colorBrightness(QColor(200, 100, 50)), (299 * 200 + 587 * 100 + 114 * 50) / 1000);
}

void tst_RibbonStyle::contextColors_data()
{
    // The values 1 to 7 stand for the seven named colours. Zero, the number after the last and a
    // negative one are expected to give a default-built QColor, which is invalid, so callers can
    // tell that there is no context colour.
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("none") << 0 << QColor();
    QTest::newRow("green") << 1 << QColor(113, 190, 89);
    QTest::newRow("teal") << 2 << QColor(128, 181, 196);
    QTest::newRow("red") << 3 << QColor(255, 160, 160);
    QTest::newRow("yellow") << 4 << QColor(253, 229, 27);
    QTest::newRow("blue") << 5 << QColor(114, 163, 224);
    QTest::newRow("purple") << 6 << QColor(214, 178, 209);
    QTest::newRow("orange") << 7 << QColor(239, 189, 55);
    QTest::newRow("past the last") << 8 << QColor();
    QTest::newRow("negative") << -1 << QColor();
}

void tst_RibbonStyle::contextColors()
{
    QFETCH(int, value);
    QFETCH(QColor, expected);
    // The number is cast straight to the enum, which lets the rows pass values that have no
    // enumerator. The function is static, so no style object is needed.
    const QColor color = CommonStyle::contextColorToColor(Orvane::ContextColor(value));
    // Validity is compared first, since for the rows without a colour it is the whole expectation;
    // the components are looked at only where a colour is due.
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(color, expected);
        QCOMPARE(color.alpha(), 255);
    }
}

void tst_RibbonStyle::canWordWrap_data()
{
    // Widths are counted in widths of the word itself, so that the rows hold for whatever font the
    // application has. The test adds two pixels to spare.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthInWords"); // rectangle width in widths of "Paragraph"
    QTest::addColumn<bool>("wraps");
    QTest::newRow("one word fits") << QStringLiteral("Paragraph") << 2 << false;
    // Two words also need room for the space between them, which can be wider than the two spare
    // pixels. Hence a rectangle three words wide for the row that must stay on one line.
    QTest::newRow("two words fit") << QStringLiteral("Paragraph Paragraph") << 3 << false;
    // One word plus two pixels holds either word but not both, so the text has to break at the
    // space and takes two lines.
    QTest::newRow("two words need two lines") << QStringLiteral("Paragraph Paragraph") << 1 << true;
    QTest::newRow("empty") << QString() << 1 << false;
}

void tst_RibbonStyle::canWordWrap()
{
    QFETCH(QString, text);
    QFETCH(int, widthInWords);
    QFETCH(bool, wraps);
    const QFontMetrics fm(QApplication::font());
    const QRect rect(0, 0, fm.horizontalAdvance(QStringLiteral("Paragraph")) * widthInWords + 2, 200);
    // The height comes back through the pointer. Starting from -1, which no font height can be,
    // shows that the engine really wrote it. It is expected for each row, the empty text and the
    // texts that do not wrap included.
    int lineHeight = -1;
    QCOMPARE(m_style->engine().canWordWrap(rect, fm, text, &lineHeight), wraps);
    QCOMPARE(lineHeight, fm.height());
}

void tst_RibbonStyle::elideMultiLineText_data()
{
    // The wrap column chooses between two ways of getting several lines: wrapped at words by the
    // layout, or broken by hand at separators. The separator is U+2028, the line separator at
    // which Qt's text layout starts a new line inside one paragraph.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("widthInChars"); // in widths of "x"
    QTest::addColumn<int>("lines");        // rectangle height in lines
    QTest::addColumn<bool>("checkLastLine");
    QTest::addColumn<bool>("elided");
    const QString separator(QChar(0x2028));
    QTest::newRow("fits on one line") << QStringLiteral("Copy") << false << 20 << 3 << false << false;
    QTest::newRow("separated lines that fit")
        << (QStringLiteral("Copy") + separator + QStringLiteral("Paste")) << false << 20 << 3 << false << false;
    // The long word has 20 letters and the rectangle is 8 widths of "x" wide, so the second line
    // cannot fit and must be shortened, while "Copy" before it still fits.
    QTest::newRow("a line too wide for the rectangle")
        << (QStringLiteral("Copy") + separator + QStringLiteral("Supercalifragilistic")) << false << 8 << 3 << false
        << true;
    // The text has 39 characters. In lines of roughly 14 it needs about three, but the rectangle
    // is two lines high, so the text must be cut in the last line that shows. This is the row that
    // asks for the last line to be checked.
    QTest::newRow("wrapped lines, the last one checked")
        << QStringLiteral("one two three four five six seven eight") << true << 14 << 2 << true << true;
}

void tst_RibbonStyle::elideMultiLineText()
{
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(int, widthInChars);
    QFETCH(int, lines);
    QFETCH(bool, checkLastLine);
    QFETCH(bool, elided);
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    const QRect rect(0, 0, fm.horizontalAdvance(QLatin1Char('x')) * widthInChars, fm.height() * lines);
    // ManualWrap breaks at the separators alone, so an overlong line stays whole and has to be
    // elided. WordWrap lets the layout break between words as well.
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    // The leading colons reach the free function. Without them the name would find the slot of
    // this class, which takes no arguments, and the call would not compile.
    const QString result = ::elideMultiLineText(text, fm, option, font, rect, Qt::AlignTop, Qt::ElideRight, 0,
                                                checkLastLine);
    // U+2026 is the single ellipsis character. None of the input texts holds one, so finding it in
    // the result means that something was cut.
    QCOMPARE(result.contains(QChar(0x2026)), elided);
    // A text that fits must come back character for character, with its separators still in place.
    if (!elided) {
        QCOMPARE(result, text);
        return;
    }
    if (!wrap) {
        // Every separated line fits the rectangle.
        for (const QString &line : result.split(QChar(0x2028)))
            QVERIFY2(fm.horizontalAdvance(line) <= rect.width(), qPrintable(line));
        return;
    }
    // The text up to the last line that shows, which ends in an ellipsis.
    QString shown = result;
    // The result may end in separators after the last visible line. They are taken off first,
    // because the ellipsis is looked for at the very end of what shows.
    while (shown.endsWith(QChar(0x2028)))
        shown.chop(1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    shown.chop(1);
    // Without its ellipsis the visible text must be shorter than the input, or nothing was really
    // cut away.
    QVERIFY(shown.size() < text.size());
    // The cut may fall just after a space, which trimmed() removes. The rest has to be an
    // unchanged beginning of the input, so wrapping may not leave separators or other changes
    // between the lines that are kept.
    QVERIFY(text.startsWith(shown.trimmed()));
}

// --- A hook given an option of the wrong kind ---

void tst_RibbonStyle::wrongOptionDrawsNothing_data()
{
    // Each row pairs an element with an option it cannot use, or with none. The fallsBack column
    // tells what the style does after declining: pass the request on to the base style, or swallow
    // it. A change from one to the other fails here even though the image stays blank both ways.
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("id");
    // The options are of many types but travel as pointers to QStyleOption, which has no virtual
    // destructor. A std::shared_ptr keeps the deleter of the type it was created with, so a
    // derived record must be created as a shared_ptr of its own type.
    QTest::addColumn<std::shared_ptr<QStyleOption>>("option");
    QTest::addColumn<bool>("fallsBack");

    using S = CommonStyle;
    QTest::newRow("bar area, plain option") << int(Primitive) << uint(S::PE_RibbonBarArea) << make<QStyleOption>()
                                            << true;
    // Declined without an option, the base style is not asked: it could not
    // draw the element and might read the missing option.
    QTest::newRow("bar area, no option") << int(Primitive) << uint(S::PE_RibbonBarArea) << none() << false;
    QTest::newRow("bar frame, plain option") << int(Primitive) << uint(S::PE_RibbonBarFrame)
                                             << make<QStyleOption>() << false;
    QTest::newRow("bar frame, menu record at version 101")
        << int(Primitive) << uint(S::PE_RibbonBarFrame) << make<StyleOptionMenuScrollItem>() << false;
    QTest::newRow("gallery frame, button option") << int(Primitive) << uint(S::PE_RibbonFrameGallery)
                                                  << make<QStyleOptionButton>() << true;
    QTest::newRow("system menu, plain option") << int(Primitive) << uint(S::PE_RibbonSystemMenu)
                                               << make<QStyleOption>() << false;
    QTest::newRow("page popup, system menu option") << int(Primitive) << uint(S::PE_RibbonSysFramePagePopup)
                                                    << make<RibbonSystemMenuStyleOption>() << true;
    QTest::newRow("page popup list, no option") << int(Primitive) << uint(S::PE_RibbonSysFramePagePopupList)
                                                << none() << false;
    // Here the option is not what is wrong. The rows are drawn without a widget, and this element
    // declines for want of one. The gallery button further down does the same but passes the
    // request on to the base style.
    QTest::newRow("page popup list, no widget") << int(Primitive) << uint(S::PE_RibbonSysFramePagePopupList)
                                                << make<QStyleOption>() << false;
    QTest::newRow("panel button, button option") << int(Primitive) << uint(S::PE_RibbonPanelButton)
                                                 << make<QStyleOptionButton>() << false;
    QTest::newRow("option button, no option") << int(Primitive) << uint(S::PE_RibbonOptionButton) << none()
                                              << false;
    QTest::newRow("backstage frame, version 1") << int(Primitive) << uint(S::PE_RibbonBackstageFrame)
                                                << make<QStyleOption>() << true;
    QTest::newRow("backstage panel button, plain tool button")
        << int(Primitive) << uint(S::PE_RibbonBackstagePanelButton) << make<QStyleOptionToolButton>() << true;
    // Smaller records of the same type and version are never read as the
    // larger one.
    QTest::newRow("backstage panel button, caption record")
        << int(Primitive) << uint(S::PE_RibbonBackstagePanelButton) << make<CaptionButtonStyleOption>() << true;
    QTest::newRow("backstage panel button, system button record")
        << int(Primitive) << uint(S::PE_RibbonBackstagePanelButton) << make<RibbonSystemButtonStyleOption>()
        << true;
    QTest::newRow("group scroll button, plain option") << int(Primitive) << uint(S::PE_RibbonGroupScrollButton)
                                                       << make<QStyleOption>() << true;
    QTest::newRow("slider button, no option") << int(Primitive) << uint(S::PE_RibbonSliderButton) << none()
                                              << false;
    QTest::newRow("key tip, plain option") << int(Primitive) << uint(S::PE_RibbonKeyTip) << make<QStyleOption>()
                                           << false;
    QTest::newRow("workspace, no option") << int(Primitive) << uint(S::PE_Workspace) << none() << false;
    QTest::newRow("customize button, no option") << int(Primitive) << uint(S::PE_ToolCustomizeButton) << none()
                                                 << false;
    QTest::newRow("backstage close button has no drawing")
        << int(Primitive) << uint(S::PE_RibbonBackstageCloseButton) << make<QStyleOption>() << true;
    QTest::newRow("popup bar button has no drawing")
        << int(Primitive) << uint(S::PE_RibbonPopupBarButton) << make<QStyleOption>() << true;

    // This record is a tab option by type, yet its version is too low for the ribbon's larger tab
    // record. Checking the type alone would let the style read fields that the record does not
    // have.
    QTest::newRow("tab label, tab below version 201") << int(Control) << uint(S::CE_RibbonTabShapeLabel)
                                                      << make<StyleOptionTab>() << false;
    QTest::newRow("tab, tab below version 201") << int(Control) << uint(S::CE_RibbonTab) << make<StyleOptionTab>()
                                                << false;
    QTest::newRow("contextual tab, plain option") << int(Control) << uint(S::CE_RibbonContextualTab)
                                                  << make<QStyleOption>() << true;
    // The tab bar element draws nothing by design of its hook, which also keeps the request from
    // the base style: the row expects no fallback.
    QTest::newRow("tab bar, any option") << int(Control) << uint(S::CE_RibbonTabBar) << make<QStyleOption>()
                                         << false;
    QTest::newRow("group label, plain option") << int(Control) << uint(S::CE_RibbonGroupLabel)
                                               << make<QStyleOption>() << false;
    QTest::newRow("system menu item, plain menu item") << int(Control) << uint(S::CE_RibbonSysMenuItem)
                                                       << make<QStyleOptionMenuItem>() << false;
    QTest::newRow("backstage menu item, plain option") << int(Control) << uint(S::CE_RibbonBackstageMenuItem)
                                                       << make<QStyleOption>() << false;
    QTest::newRow("backstage label, plain tool button") << int(Control) << uint(S::CE_RibbonBackstageButtonLabel)
                                                        << make<QStyleOptionToolButton>() << true;
    QTest::newRow("recent file, plain option") << int(Control) << uint(S::CE_RibbonSysRecentFileItem)
                                               << make<QStyleOption>() << false;
    QTest::newRow("gallery item, plain option") << int(Control) << uint(S::CE_RibbonGalleryItem)
                                                << make<QStyleOption>() << false;
    QTest::newRow("gallery item, ribbon record") << int(Control) << uint(S::CE_RibbonGalleryItem)
                                                 << make<RibbonStyleOption>() << false;
    QTest::newRow("frame group, no option") << int(Control) << uint(S::CE_RibbonFrameGroup) << none() << false;
    QTest::newRow("reduced group, plain option") << int(Control) << uint(S::CE_RibbonReducedGroup)
                                                 << make<QStyleOption>() << true;
    QTest::newRow("size grip, plain option") << int(Control) << uint(S::CE_OfficePopupSizeGrip)
                                             << make<QStyleOption>() << false;
    QTest::newRow("title bar button, plain option") << int(Control) << uint(S::CE_RibbonTitleBarButton)
                                                    << make<QStyleOption>() << false;

    QTest::newRow("system button, plain tool button") << int(Complex) << uint(S::CC_RibbonSystemButton)
                                                      << make<QStyleOptionToolButton>() << true;
    QTest::newRow("title bar caption, plain title bar") << int(Complex) << uint(S::CC_RibbonTitleBarWidget)
                                                        << make<QStyleOptionTitleBar>() << true;
    QTest::newRow("gallery button, no widget") << int(Complex) << uint(S::CC_RibbonGalleryButton)
                                               << make<QStyleOptionToolButton>() << true;
    QTest::newRow("backstage button, plain tool button") << int(Complex) << uint(S::CC_RibbonBackstageButton)
                                                         << make<QStyleOptionToolButton>() << true;
    QTest::newRow("ribbon button, slider option") << int(Complex) << uint(S::CC_RibbonButton)
                                                  << make<QStyleOptionSlider>() << false;
}

void tst_RibbonStyle::wrongOptionDrawsNothing()
{
    QFETCH(int, kind);
    QFETCH(uint, id);
    QFETCH(std::shared_ptr<QStyleOption>, option);
    QFETCH(bool, fallsBack);
    // Rows made with none() hold a null pointer and pass it on as it is. The others get the test
    // palette, so that anything drawn by mistake would use its colours.
    if (option)
        option->palette = m_palette;
    QImage image;
    if (kind == Primitive)
        image = drawPrimitive(id, option.get(), QSize(40, 30));
    else if (kind == Control)
        image = drawControl(id, option.get(), QSize(40, 30));
    else
        image = drawComplex(id, static_cast<const QStyleOptionComplex *>(option.get()), QSize(40, 30));
    QVERIFY(untouched(image));
    // The base style counts the requests that reach it. The count must be exactly one, not merely
    // above zero, so a style that asks twice fails. It also has to start from zero for each row.
    QCOMPARE(m_base->fallbacks, fallsBack ? 1 : 0);
}

void tst_RibbonStyle::nullPointersDrawNothing()
{
    // Every ribbon element, metric, size and pixmap asked with neither an
    // option nor a widget: nothing is drawn and nothing breaks.
    using S = CommonStyle;
    // The primitives are named one by one, so a new one has to be added to this list by hand to be
    // covered.
    const uint primitives[] = { S::PE_RibbonBarArea, S::PE_RibbonBarFrame, S::PE_RibbonFrameGallery,
                                S::PE_RibbonSystemMenu, S::PE_RibbonSysFramePagePopupList,
                                S::PE_RibbonSysFramePagePopup, S::PE_RibbonPanelButton, S::PE_RibbonOptionButton,
                                S::PE_RibbonBackstageFrame, S::PE_RibbonBackstagePanelButton,
                                S::PE_RibbonBackstageCloseButton, S::PE_RibbonGroupScrollButton,
                                S::PE_RibbonPopupBarButton, S::PE_RibbonSliderButton, S::PE_RibbonKeyTip,
                                S::PE_Workspace, S::PE_ToolCustomizeButton };
    for (const uint id : primitives)
        QVERIFY2(untouched(drawPrimitive(id, nullptr, QSize(20, 20))), qPrintable(QString::number(id, 16)));
    // The control, complex control and metric loops walk from the first value to the last and need
    // the enum values between them to be consecutive. An element added after the last one is
    // covered only when the bound moves with it. The id is printed in hexadecimal when a check
    // fails.
    for (uint id = S::CE_RibbonTabShapeLabel; id <= S::CE_RibbonTitleBarButton; ++id)
        QVERIFY2(untouched(drawControl(id, nullptr, QSize(20, 20))), qPrintable(QString::number(id, 16)));
    for (uint id = S::CC_RibbonSystemButton; id <= S::CC_RibbonButton; ++id)
        QVERIFY2(untouched(drawComplex(id, nullptr, QSize(20, 20))), qPrintable(QString::number(id, 16)));
    // The value of a metric is not the point here. Each has to give a usable, non-negative number
    // without an option or a widget to read from.
    for (uint id = S::PM_RibbonReducedGroupWidth; id <= S::PM_RibbonTabPageOverlap; ++id)
        QVERIFY(m_style->pixelMetric(QStyle::PixelMetric(id)) >= 0);
    const QSize contents(10, 10);
    // Without a ribbon widget only the system button's size is the ribbon's.
    for (const uint type : { uint(QStyle::CT_ToolButton), uint(QStyle::CT_MenuItem), uint(QStyle::CT_MenuBarItem),
                             uint(QStyle::CT_TabBarTab), uint(S::CT_RibbonButton) })
        QVERIFY(m_style->engine().ribbonSizeFromContents(QStyle::ContentsType(type), nullptr, contents, nullptr)
                    .isEmpty());
    // The system button needs nothing from the widget or the option: contents of 10 by 10 give 20
    // by 12. The call goes through the public method, while the sizes above are asked of the
    // engine directly, where an empty size means that the ribbon has no say.
    QCOMPARE(m_style->sizeFromContents(QStyle::ContentsType(S::CT_RibbonSystemButton), nullptr, contents, nullptr),
             QSize(20, 12));
    QVERIFY(m_style->subElementRect(QStyle::SubElement(S::SE_RibbonGroupCaption), nullptr, nullptr).isEmpty());
    // Without an option the images take their disabled colour.
    QVERIFY(!m_style->standardPixmap(QStyle::StandardPixmap(S::SP_RibbonGroupOption), nullptr, nullptr).isNull());
}

// --- Bar, tabs, groups ---

void tst_RibbonStyle::barAreaOfOtherPlainRecords()
{
    // Records sharing the ribbon record's type and version fill the area but
    // are never read as a ribbon record (they are smaller).
    const std::shared_ptr<QStyleOption> records[] = { make<AutoHideWindowStyleOption>(),
                                                      make<DockPhantomStyleOption>(),
                                                      make<RibbonBackstageStyleOption>() };
    // The loop covers three records that a check of type and version alone cannot tell from a
    // RibbonStyleOption.
    for (const std::shared_ptr<QStyleOption> &record : records) {
        // These two checks guard the premise. If one of the records got a type or version of its
        // own, the drawing below would pass without testing the mix-up it is meant for.
        QCOMPARE(record->type, int(RibbonStyleOption::Type));
        QCOMPARE(record->version, int(RibbonStyleOption::Version));
        record->rect = QRect(0, 0, 60, 20);
        record->palette = m_palette;
        const QImage image = drawPrimitive(CommonStyle::PE_RibbonBarArea, record.get(), QSize(60, 20));
        // Row 19 is the bottom row, where a minimized ribbon draws its line (see barArea). A style
        // that took this record for a ribbon record would read its minimized flag from memory that
        // belongs to something else, and the line could show up here.
        QCOMPARE(pixel(image, 30, 19), rgb(m_palette.color(QPalette::Window)));
    }
}

void tst_RibbonStyle::barArea()
{
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 60, 20);
    option.palette = m_palette;
    QImage image = drawPrimitive(CommonStyle::PE_RibbonBarArea, &option, QSize(60, 20));
    QCOMPARE(pixel(image, 30, 10), rgb(m_palette.color(QPalette::Window)));
    // The bottom row is the one that changes when the ribbon is minimized. A fresh record must
    // leave it in the plain Window colour.
    QCOMPARE(pixel(image, 30, 19), rgb(m_palette.color(QPalette::Window)));

    // A minimized ribbon draws a line along its bottom edge.
    option.minimized = true;
    image = drawPrimitive(CommonStyle::PE_RibbonBarArea, &option, QSize(60, 20));
    // Columns 0 and 59 are the two ends of the area, so the line has to span the full width. Row
    // 18 keeping the fill shows that it is one pixel thick.
    QCOMPARE(pixel(image, 0, 19), rgb(m_palette.color(QPalette::Dark).lighter(135)));
    QCOMPARE(pixel(image, 59, 19), rgb(m_palette.color(QPalette::Dark).lighter(135)));
    QCOMPARE(pixel(image, 30, 18), rgb(m_palette.color(QPalette::Window)));

    // With a widget, the colour of its background role.
    RibbonBar bar;
    bar.setBackgroundRole(QPalette::Base);
    option.minimized = false;
    // The new Base is set in the option's palette and not in the bar's. The test therefore asks
    // for both sources together: the role from the widget, the colour of that role from the
    // option.
    option.palette.setColor(QPalette::Base, QColor(10, 200, 30));
    image = drawPrimitive(CommonStyle::PE_RibbonBarArea, &option, QSize(60, 20), &bar);
    QCOMPARE(pixel(image, 30, 10), rgb(QColor(10, 200, 30)));
}

void tst_RibbonStyle::barFrame_data()
{
    // gapSide tells on which edge the frame opens towards the current tab: 1 is the top, row 0,
    // and 2 is the bottom, row 39 of an area 40 high. With 0 no frame is expected. An invalid
    // context colour stands for a tab outside any context group.
    QTest::addColumn<int>("gapSide");
    QTest::addColumn<QColor>("context");
    QTest::addColumn<int>("frameRow"); // the row that carries the gap, -1 for none
    QTest::newRow("gap at the top") << 1 << QColor(200, 30, 30) << 0;
    QTest::newRow("gap at the top, no context colour") << 1 << QColor() << 0;
    QTest::newRow("gap at the bottom") << 2 << QColor(200, 30, 30) << 39;
    QTest::newRow("no gap side") << 0 << QColor(200, 30, 30) << -1;
}

void tst_RibbonStyle::barFrame()
{
    QFETCH(int, gapSide);
    QFETCH(QColor, context);
    QFETCH(int, frameRow);
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 100, 40);
    option.palette = m_palette;
    option.gapSide = gapSide;
    option.contextColor = context;
    option.currentTabRect = QRect(20, 0, 30, 20); // columns 20 to 49
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonBarFrame, &option, QSize(100, 40));
    const QColor base = m_palette.color(QPalette::Base);
    const QColor midlight = m_palette.color(QPalette::Midlight);
    QCOMPARE(pixel(image, 50, 20), rgb(base));
    // Without a gap side even the corners show Base, so the area is filled and has no outline at
    // all.
    if (frameRow < 0) {
        QCOMPARE(pixel(image, 0, 0), rgb(base));
        QCOMPARE(pixel(image, 99, 39), rgb(base));
        return;
    }
    // The line with the gap takes the context colour when there is one and Midlight otherwise.
    const QColor line = context.isValid() ? context : midlight;
    // The line runs on both sides of the current tab and breaks under it.
    QCOMPARE(pixel(image, 10, frameRow), rgb(line));
    // The tab's own outer columns, 20 and 49, still belong to the line, so that it meets the tab's
    // sides. The break lies between them, and column 35 is sampled as its middle.
    QCOMPARE(pixel(image, 20, frameRow), rgb(line));
    QCOMPARE(pixel(image, 35, frameRow), rgb(base));
    QCOMPARE(pixel(image, 49, frameRow), rgb(line));
    QCOMPARE(pixel(image, 80, frameRow), rgb(line));
    // The other three edges.
    const int otherRow = frameRow == 0 ? 39 : 0;
    // With the gap at the top, the context colour is kept to that one line and the other edges
    // stay Midlight. With the gap at the bottom, all four edges follow the colour of the line.
    const QColor edges = gapSide == 1 ? midlight : line;
    QCOMPARE(pixel(image, 0, 20), rgb(edges));
    QCOMPARE(pixel(image, 99, 20), rgb(edges));
    // Column 35 lies under the tab, but the opposite edge must run through there: only the row
    // with the gap is broken.
    QCOMPARE(pixel(image, 35, otherRow), rgb(edges));
}

void tst_RibbonStyle::workspace()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = m_palette;
    const QImage image = drawPrimitive(CommonStyle::PE_Workspace, &option, QSize(20, 20));
    // 20 by 20 pixels are 400, so the whole area is filled with Dark and nothing is drawn over it.
    QCOMPARE(countColour(image, m_palette.color(QPalette::Dark)), 400);
}

void tst_RibbonStyle::ribbonTab_data()
{
    // An invalid colour in the last three columns means that the pixel must still be background.
    // The state is a plain int because the rows combine style flags with "or".
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("context");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QColor>("inside"); // at (30, 12); invalid: untouched
    QTest::addColumn<QColor>("leftEdge"); // at (10, 5)
    QTest::addColumn<QColor>("rightEdge"); // at (60, 5)

    // The expected colours come from testPalette() while the test draws with m_palette, so the two
    // have to agree.
    const QPalette p = testPalette();
    const QColor context(200, 30, 30);
    const int enabled = QStyle::State_Enabled;
    QTest::newRow("selected") << (enabled | QStyle::State_Selected) << QColor() << false << false
                              << p.color(QPalette::Button) << p.color(QPalette::Midlight)
                              << p.color(QPalette::Midlight);
    QTest::newRow("selected, contextual") << (enabled | QStyle::State_Selected) << context << false << false
                                          << p.color(QPalette::Button) << context << context;
    // A hovered tab has the outline of a selected one but a lighter fill. It also stops above the
    // page, which the test checks in row 23.
    QTest::newRow("hovered") << (enabled | QStyle::State_MouseOver) << QColor() << false << false
                             << p.color(QPalette::Mid).lighter(158) << p.color(QPalette::Midlight)
                             << p.color(QPalette::Midlight);
    QTest::newRow("idle") << enabled << QColor() << false << false << QColor() << QColor() << QColor();
    // A context colour alone draws nothing on an idle tab that is neither the first nor the last
    // of its group.
    QTest::newRow("idle, contextual, inside the group") << enabled << context << false << false << QColor()
                                                        << QColor() << QColor();
    QTest::newRow("idle, first of a group without colour") << enabled << QColor() << true << false << QColor()
                                                           << QColor() << QColor();
    // A compressed tab shows just a separator at its right. The inside and the left edge stay
    // background.
    QTest::newRow("compressed") << (enabled | QStyle::State_Small) << QColor() << false << false << QColor()
                                << QColor() << p.color(QPalette::Dark).lighter(150);
}

void tst_RibbonStyle::ribbonTab()
{
    QFETCH(int, state);
    QFETCH(QColor, context);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(QColor, inside);
    QFETCH(QColor, leftEdge);
    QFETCH(QColor, rightEdge);
    RibbonOptionHeaderStyleOption option;
    // The tab covers columns 10 to 59. Its right edge is expected at column 60, which is 10 + 50
    // and one past the rectangle, so the image is made wide enough to catch it.
    option.rect = QRect(10, 0, 50, 24);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    option.contextColor = context;
    option.firstContextTab = first;
    option.lastContextTab = last;
    const QImage image = drawControl(CommonStyle::CE_RibbonTab, &option, QSize(80, 30));
    // When a comparison fails, QCOMPARE returns from the lambda and not from the test. The
    // remaining points are still checked, and the row is reported as failed all the same.
    auto check = [&](int x, int y, const QColor &expected) {
        if (expected.isValid())
            QCOMPARE(pixel(image, x, y), rgb(expected));
        else
            QCOMPARE(image.pixel(x, y), background);
    };
    check(30, 12, inside);
    check(10, 5, leftEdge);
    check(60, 5, rightEdge);
    // Three blank points do not prove a blank image, so rows that expect nothing compare the whole
    // of it.
    if (!inside.isValid() && !leftEdge.isValid() && !rightEdge.isValid())
        QVERIFY(untouched(image));
    if (state & QStyle::State_Selected) {
        // A selected tab reaches the page; any other stops one pixel short.
        check(30, 23, inside);
    } else if (inside.isValid()) {
        // The tab is 24 pixels high, so row 23 is its last. Among the rows that fill the inside,
        // only the hovered one gets here, and it must leave that row as background for the page's
        // edge.
        check(30, 23, QColor());
    }
}

void tst_RibbonStyle::contextualTab()
{
    RibbonContextualTabOption option;
    option.rect = QRect(0, 0, 120, 20);
    option.palette = m_palette;
    option.color = QColor(253, 229, 27);
    option.text = QStringLiteral("Table Tools");
    option.font = QApplication::font();
    QImage image = drawControl(CommonStyle::CE_RibbonContextualTab, &option, QSize(120, 20));
    // Pixel (1, 1) is near the corner and clear of the centred caption, so it shows the bare fill.
    QCOMPARE(pixel(image, 1, 1), rgb(option.color));
    // No text colour on a light fill: the text is dark.
    int darkest = 255;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 20; ++y)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32. The yellow fill comes to (2783
    // + 3664 + 135) / 32 = 205, so a level under 100 must come from the text.
    QVERIFY(darkest < 100);
    // A given text colour is used as it is.
    option.textColor = QColor(0, 0, 255);
    image = drawControl(CommonStyle::CE_RibbonContextualTab, &option, QSize(120, 20));
    // The fill is strong in red and weak in blue, so it does not count. Nor does a half-covered
    // edge pixel, which mixes to about 126 red and 141 blue. What counts is a pixel that is nearly
    // all text.
    int blue = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 20; ++y) {
            const QColor c = pixel(image, x, y);
            if (c.blue() > 200 && c.red() < 120)
                ++blue;
        }
    }
    QVERIFY(blue > 0);
}

void tst_RibbonStyle::groupFrameAndLabel()
{
    QStyleOption frame;
    frame.rect = QRect(0, 0, 40, 60);
    frame.palette = m_palette;
    QImage image = drawControl(CommonStyle::CE_RibbonFrameGroup, &frame, QSize(40, 60));
    // One separator line after the group, stopping short of the bottom.
    const QColor midlight = m_palette.color(QPalette::Midlight);
    // The line stands in column 38, the last but one of 40, and covers rows 0 to 53, which leaves
    // 6 of the 60 rows free at the bottom. The count of 54 further down shows that nothing else is
    // drawn in this colour.
    QCOMPARE(pixel(image, 38, 0), rgb(midlight));
    QCOMPARE(pixel(image, 38, 53), rgb(midlight));
    QCOMPARE(image.pixel(38, 54), background);
    QCOMPARE(countColour(image, midlight), 54);

    RibbonGroupStyleOption group;
    // With a height of 80 and a caption of 20, the band starts at row 80 - 20 - 1 = 59. The checks
    // below split the image there.
    group.rect = QRect(0, 0, 120, 80);
    group.palette = m_palette;
    group.text = QStringLiteral("Clipboard");
    group.captionHeight = 20;
    group.captionIndent = 10;
    group.textAlignment = Qt::AlignCenter;
    image = drawControl(CommonStyle::CE_RibbonGroupLabel, &group, QSize(120, 80));
    // The caption sits in the band at the bottom, nothing above it.
    QCOMPARE(paintedIn(image, QRect(0, 0, 120, 59)), 0);
    QVERIFY(paintedIn(image, QRect(0, 59, 120, 21)) > 0);
    // Drawn in WindowText lightened by half.
    const QColor ink = m_palette.color(QPalette::WindowText).lighter(150);
    int darkest = 255;
    // Background pixels are skipped, so that the darkest level is that of the caption and does not
    // depend on the colour of the empty image.
    for (int y = 59; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (image.pixel(x, y) != background)
                darkest = qMin(darkest, qGray(image.pixel(x, y)));
        }
    }
    // Thin strokes are smoothed and may not reach the full ink colour at any pixel, hence a
    // tolerance of 40 levels in place of an exact match.
    QVERIFY(qAbs(darkest - qGray(ink.rgb())) < 40);

    // An empty caption draws nothing.
    group.text.clear();
    QVERIFY(untouched(drawControl(CommonStyle::CE_RibbonGroupLabel, &group, QSize(120, 80))));
}

void tst_RibbonStyle::reducedGroup()
{
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 90, 100);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("Font");
    option.icon = solidIcon(QColor(255, 0, 0), 32);
    // The icon is asked for in the size it was made in, so it is not scaled and its edges fall on
    // exact pixels, as the checks below need.
    option.iconSize = QSize(32, 32);
    const QImage image = drawControl(CommonStyle::CE_RibbonReducedGroup, &option, QSize(90, 100));
    // r2 narrows the option by 3 on each side; its centre x is 44. The icon
    // sits 12 pixels below its top, in a box 6 pixels larger on every side
    // outlined in a light highlight: (22, 6) to (66, 50).
    const QColor frame = m_palette.color(QPalette::Highlight).lighter(185);
    // The centre of 44 less half of 32 puts the icon in columns 28 to 59, and its top at 12 puts
    // it in rows 12 to 43. These two points are its opposite corners.
    QCOMPARE(pixel(image, 28, 12), rgb(QColor(255, 0, 0)));
    QCOMPARE(pixel(image, 59, 43), rgb(QColor(255, 0, 0)));
    QCOMPARE(pixel(image, 22, 6), rgb(frame));
    // The box measures 32 + 6 + 6 = 44 on each side. An outline drawn with a one-pixel pen ends at
    // start plus size, which gives 22 + 44 = 66 and 6 + 44 = 50.
    QCOMPARE(pixel(image, 66, 50), rgb(frame));
    QCOMPARE(pixel(image, 44, 6), rgb(frame));
    // The point (25, 9) lies between the outline and the icon. It must not have the outline's
    // colour, so the box is not filled with it.
    QVERIFY(pixel(image, 25, 9) != frame);
    // The caption and its arrow below the box.
    QVERIFY(paintedIn(image, QRect(3, 51, 84, 49)) > 0);
    // The style has to draw all parts of the group itself; no request may have gone to the base
    // style.
    QCOMPARE(m_base->fallbacks, 0);
}

void tst_RibbonStyle::groupScrollButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    const QPalette p = testPalette();
    const QColor h = p.color(QPalette::Highlight);
    // The state has both the pressed and the hovered flag. Pressed wins for the fill, which falls
    // back to Window, while the border keeps the hovered colour.
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver)
                             << p.color(QPalette::Window) << h.lighter(180);
    QTest::newRow("hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << h.lighter(210)
                             << h.lighter(180);
    QTest::newRow("idle") << int(QStyle::State_Enabled) << p.color(QPalette::Window) << p.color(QPalette::Mid).lighter(130);
    // Without State_Enabled the hover flag must have no effect, so the colours are those of the
    // idle row.
    QTest::newRow("disabled, hovered") << int(QStyle::State_MouseOver) << p.color(QPalette::Window)
                                       << p.color(QPalette::Mid).lighter(130);
}

void tst_RibbonStyle::groupScrollButton()
{
    QFETCH(int, state);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    QStyleOptionToolButton option;
    // In a button 14 wide and 60 high the border takes columns 0 and 13 and rows 0 and 59, which
    // leaves columns 1 to 12 for the fill and the arrow.
    option.rect = QRect(0, 0, 14, 60);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    option.arrowType = Qt::RightArrow;
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonGroupScrollButton, &option, QSize(14, 60));
    QCOMPARE(pixel(image, 0, 30), rgb(border));
    QCOMPARE(pixel(image, 13, 0), rgb(border));
    QCOMPARE(pixel(image, 3, 3), rgb(fill));
    // The arrow is drawn in the middle, nowhere else.
    const QRect middle(1, 22, 12, 16);
    // The middle part has 12 times 16 = 192 pixels. Fewer of them in the fill colour means that an
    // arrow was drawn over it, whatever its exact shape or shade.
    QVERIFY(countColour(image.copy(middle), fill) < middle.width() * middle.height());
    // Rows 1 to 20 above and 39 to 58 below must be pure fill, 240 pixels each. The border is left
    // out of both copies, since it would spoil the count.
    QCOMPARE(countColour(image.copy(1, 1, 12, 20), fill), 12 * 20);
    QCOMPARE(countColour(image.copy(1, 39, 12, 20), fill), 12 * 20);
}

void tst_RibbonStyle::keyTip()
{
    TextStyleOption option;
    option.rect = QRect(0, 0, 24, 20);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("H");
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonKeyTip, &option, QSize(24, 20));
    const QColor dark = m_palette.color(QPalette::Dark);
    // Opposite corners in Dark show that the outline goes round the full rectangle.
    QCOMPARE(pixel(image, 0, 0), rgb(dark));
    QCOMPARE(pixel(image, 23, 19), rgb(dark));
    // A vertical gradient from Base down to Midlight.
    QVERIFY(qGray(image.pixel(2, 1)) > qGray(image.pixel(2, 18)));
    // Row 18 is the last one inside the outline. The gradient may end there or a little short of
    // Midlight, but it may not be darker.
    QVERIFY(qGray(image.pixel(2, 18)) >= qGray(m_palette.color(QPalette::Midlight).rgb()));
    // The letter in the middle.
    int darkest = 255;
    // The search keeps 3 rows and 4 columns away from the edges, so that the dark outline is not
    // taken for the letter.
    for (int y = 3; y < 17; ++y) {
        for (int x = 4; x < 20; ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    QVERIFY(darkest < 100);
}

void tst_RibbonStyle::titleBarButton()
{
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 100, 20);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    option.icon = solidIcon(QColor(255, 0, 0), 16);
    option.text = QStringLiteral("Share");
    const QImage image = drawControl(CommonStyle::CE_RibbonTitleBarButton, &option, QSize(100, 20));
    // The icon fills the square at the left less 10 % margins; the text follows.
    QCOMPARE(pixel(image, 10, 10), rgb(QColor(255, 0, 0)));
    // Row 0 lies in the icon's margin: 10 % of the 20-pixel square is 2 pixels on each side, which
    // leaves 16, the size the icon was made in.
    QCOMPARE(image.pixel(10, 0), background);
    // No red may appear to the right of the square, so what is painted there is the text and not a
    // stretched icon.
    QCOMPARE(reddish(image.copy(20, 0, 80, 20)), 0);
    QVERIFY(paintedIn(image, QRect(20, 0, 80, 20)) > 0);
}

void tst_RibbonStyle::titleBarCaption()
{
    TitleBarStyleOption option;
    option.rect = QRect(0, 0, 300, 24);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    // The caption may use columns 100 to 199 of a title bar that is 300 wide. A style that centred
    // or clipped the text in the whole bar would fail the checks below.
    option.captionRect = QRect(100, 0, 100, 24);
    option.captionAlignment = Qt::AlignCenter | Qt::TextSingleLine;
    option.captionFont = QApplication::font();
    // Finds where the drawing starts by going through the columns from the left. It gives -1 for a
    // blank image, which the lower bounds below then reject.
    auto firstColumn = [](const QImage &image) {
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != background)
                    return x;
            }
        }
        return -1;
    };
    // A short caption is centred in its rectangle ...
    option.text = QStringLiteral("Doc");
    QImage image = drawComplex(CommonStyle::CC_RibbonTitleBarWidget, &option, QSize(300, 24));
    // The rectangle's centre is column 150, so the text should start half its width before that.
    // Two pixels of tolerance cover rounding and the blank space at the side of the first letter.
    const int textWidth = QFontMetrics(option.captionFont).horizontalAdvance(option.text);
    QVERIFY(qAbs(firstColumn(image) - (150 - textWidth / 2)) <= 2);
    // ... an elided one starts at its left edge.
    option.text = QStringLiteral("A very long document title that cannot fit - Editor");
    image = drawComplex(CommonStyle::CC_RibbonTitleBarWidget, &option, QSize(300, 24));
    QVERIFY(firstColumn(image) >= 100);
    // The first letter may start a little inside the edge, hence the two pixels of room. Centred
    // by its full width, the text would start well to the left of column 100.
    QVERIFY(firstColumn(image) <= 102);
    QCOMPARE(paintedIn(image, QRect(201, 0, 99, 24)), 0);
}

// --- Buttons and galleries ---

void tst_RibbonStyle::panelButton_data()
{
    // The three colours are expected at a point in the button part, at one in the menu part and at
    // the top left corner, which lies on the frame. An invalid colour means that the point stays
    // background.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QColor>("buttonPart"); // invalid: untouched
    QTest::addColumn<QColor>("menuPart");
    QTest::addColumn<QColor>("corner");

    const int E = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    const int on = QStyle::State_On;
    const int flat = QStyle::State_AutoRaise;
    const int button = QStyle::SC_ToolButton;
    const int menu = QStyle::SC_ToolButtonMenu;
    const QColor h(0, 120, 215);
    // The pressed shades are those that colourHelpers expects on a light base: the fill darkened
    // by 155, the border by 135.
    const QColor pressedFill = h.darker(155);
    const QColor pressedBorder = h.darker(135);
    const QColor none;
    // Hovering one part fills that part alone, but the frame goes round both. This is why the
    // corner is coloured although the button part beside it stays blank.
    QTest::newRow("split, hovered menu part") << (E | hover) << menu << true << none << h << h;
    QTest::newRow("split, hovered button part") << (E | hover) << button << true << h << none << h;
    // While the menu is open the whole button looks pressed, although only the menu part is
    // active.
    QTest::newRow("split, menu open") << (E | hover | sunken) << menu << true << pressedFill << pressedFill
                                      << pressedBorder;
    // A checked split button shows the pressed fill in its button part and the plain highlight in
    // its menu part.
    QTest::newRow("split, checked") << (E | on) << 0 << true << pressedFill << h << pressedBorder;
    // A disabled button draws no panel, whatever the mouse does. The last row asks the same of a
    // pressed flat button.
    QTest::newRow("split, disabled and hovered") << hover << menu << true << none << none << none;
    QTest::newRow("flat, checked, mouse away") << (E | flat | on) << 0 << false << pressedFill << pressedFill
                                               << pressedBorder;
    // Hovering a checked flat button replaces the pressed shades by the plain highlight, for the
    // border too.
    QTest::newRow("flat, checked, hovered") << (E | flat | on | hover) << button << false << h << h << h;
    QTest::newRow("flat, pressed") << (E | flat | sunken | hover) << button << false << pressedFill << pressedFill
                                   << pressedBorder;
    QTest::newRow("flat, idle") << (E | flat) << 0 << false << none << none << none;
    QTest::newRow("flat, disabled and pressed") << (flat | sunken) << button << false << none << none << none;
}

void tst_RibbonStyle::panelButton()
{
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(bool, split);
    QFETCH(QColor, buttonPart);
    QFETCH(QColor, menuPart);
    QFETCH(QColor, corner);
    RibbonButton widget;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 90);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = split ? QStyleOptionToolButton::Menu : QStyleOptionToolButton::None;
    option.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    option.iconSize = QSize(32, 32);
    const auto control = QStyle::ComplexControl(CommonStyle::CC_RibbonButton);
    // The parts are measured by the style itself with the same option and widget, so the sampled
    // points follow its layout and the test need not repeat the numbers.
    const QRect buttonRect = m_style->subControlRect(control, &option, QStyle::SC_ToolButton, &widget);
    const QRect menuRect = m_style->subControlRect(control, &option, QStyle::SC_ToolButtonMenu, &widget);
    // The centre of an empty rectangle would be no meaningful point to sample, so the menu part
    // has to exist even in the rows that are not split.
    QVERIFY(!menuRect.isEmpty());
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonPanelButton, &option, QSize(60, 90), &widget);
    auto check = [&](const QPoint &at, const QColor &expected) {
        if (expected.isValid())
            QCOMPARE(pixel(image, at.x(), at.y()), rgb(expected));
        else
            QCOMPARE(image.pixel(at), background);
    };
    // For a button that is not split, the button part may cover more than the area above the menu.
    // A fixed point in the upper part is used there.
    check(QPoint(30, split ? buttonRect.center().y() : 20), buttonPart);
    check(QPoint(30, menuRect.center().y()), menuPart);
    check(QPoint(0, 0), corner);
    if (!buttonPart.isValid() && !menuPart.isValid() && !corner.isValid())
        QVERIFY(untouched(image));
}

void tst_RibbonStyle::commandPanelButton()
{
    // Neither split nor flat: the base style's command button panel, given
    // only the state and the rectangle.
    RibbonButton widget;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 50, 30);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonPanelButton, &option, QSize(50, 30), &widget);
    // The reference option is left as constructed apart from the state and the rectangle. The
    // images can match only if the style hands over no more than that.
    QStyleOptionButton command;
    command.state = option.state;
    command.rect = option.rect;
    // The caller owns what the factory creates, hence the unique_ptr. The reference is Fusion, so
    // the comparison needs the style under test to end up in Fusion as well.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage expected = render(QSize(50, 30), [&](QPainter *painter) {
        fusion->drawPrimitive(QStyle::PE_PanelButtonCommand, &command, painter, &widget);
    });
    // Two blank images would also be equal, so the drawing must first be shown to contain
    // something.
    QVERIFY(!untouched(image));
    QCOMPARE(image, expected);
}

void tst_RibbonStyle::ribbonButtonArrow()
{
    // An idle flat button with a menu and neither icon nor text: only the
    // arrow is drawn, centred in the menu part at the right.
    RibbonButton widget;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    // HasMenu without Menu means a button that shows an arrow but is not split in two. The
    // sub-control list therefore names the tool button alone.
    option.features = QStyleOptionToolButton::HasMenu;
    option.subControls = QStyle::SC_ToolButton;
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    option.iconSize = QSize(16, 16);
    const QImage image = drawComplex(CommonStyle::CC_RibbonButton, &option, QSize(60, 24), &widget);
    const int indicator = m_style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &widget);
    const QRect menu = m_style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                               QStyle::SC_ToolButtonMenu, &widget);
    // The menu part takes the full height and exactly the indicator's width at the right edge. The
    // arrow's place below is derived from this rectangle.
    QCOMPARE(menu, QRect(60 - indicator, 0, indicator, 24));
    // The arrow's square leaves 4 pixels of the indicator's width free and is moved one pixel left
    // of the centre. With an indicator of 12, for example, d is 8, the menu part starts at column
    // 48 and the square lies at (48 + 2 - 1, 8), which is (49, 8).
    const int d = indicator - 4;
    const QRect arrow(menu.left() + (menu.width() - d) / 2 - 1, (24 - d) / 2, d, d);
    const int inside = paintedIn(image, arrow);
    QVERIFY(inside > 0);
    // The whole image holds as many painted pixels as the square, so none lie outside it: no
    // panel, no frame and no focus mark.
    QCOMPARE(paintedIn(image, image.rect()), inside);
}

void tst_RibbonStyle::ribbonButtonUpperCase()
{
    // On the ribbon's tab row, button texts follow the upper-case hint;
    // elsewhere they keep their case.
    ExposedStyle style;
    RibbonTabBar tabBar;
    // The button belongs to the tab bar, its parent, and is deleted with it. That parent is also
    // what makes it a button on the tab row.
    auto *onTabBar = new RibbonButton(&tabBar);
    RibbonButton elsewhere;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    // Changes the text of the shared option and draws it with the local style, so that setting
    // upperCase on that same style takes effect from one call to the next.
    auto draw = [&](const QString &text, const QWidget *widget) {
        option.text = text;
        return render(QSize(80, 24), [&](QPainter *painter) {
            style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, painter, widget);
        });
    };
    const QImage upper = draw(QStringLiteral("HOME"), onTabBar);
    // With the hint off the two spellings must look different. Otherwise the equality checked
    // after switching it on would prove nothing.
    QVERIFY(draw(QStringLiteral("Home"), onTabBar) != upper);
    style.d().upperCase = 1;
    QCOMPARE(draw(QStringLiteral("Home"), onTabBar), upper);
    // The hint is still on here, but a button outside the tab row has to keep its case, so the two
    // images differ.
    QVERIFY(draw(QStringLiteral("Home"), &elsewhere) != draw(QStringLiteral("HOME"), &elsewhere));
}

void tst_RibbonStyle::sliderButton()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 15, 15);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    const QColor ink = m_palette.color(QPalette::ButtonText);
    // The increment button shows a plus ...
    QImage image = drawPrimitive(CommonStyle::PE_RibbonSliderButton, &option, QSize(15, 15));
    // Columns 4 and 10 are the ends of the horizontal bar, which is 7 pixels long and centred on
    // column 7.
    QCOMPARE(pixel(image, 4, 7), rgb(ink));
    QCOMPARE(pixel(image, 10, 7), rgb(ink));
    QCOMPARE(pixel(image, 7, 4), rgb(ink));
    // The two bars have 7 pixels each and share the centre: 7 + 7 - 1 = 13.
    QCOMPARE(countColour(image, ink), 13);
    // ... the decrement button, marked right to left, a minus.
    option.direction = Qt::RightToLeft;
    image = drawPrimitive(CommonStyle::PE_RibbonSliderButton, &option, QSize(15, 15));
    // Pixel (7, 4) was the top of the plus's upright bar. It is blank for the minus, and 7 pixels
    // remain.
    QCOMPARE(image.pixel(7, 4), background);
    QCOMPARE(countColour(image, ink), 7);
    // Hovered, the sign darkens.
    option.state |= QStyle::State_MouseOver;
    image = drawPrimitive(CommonStyle::PE_RibbonSliderButton, &option, QSize(15, 15));
    // The direction is still right to left from the step before, so the sign is again a minus of 7
    // pixels, now in the darker ink.
    QCOMPARE(countColour(image, ink.darker(120)), 7);
}

void tst_RibbonStyle::glyphButtons_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("inset"); // where the glyph area starts
    QTest::addColumn<QColor>("fill");  // invalid: no highlight
    QTest::addColumn<QColor>("frame");
    const QColor h(0, 120, 215);
    const QColor none;
    const int E = QStyle::State_Enabled;
    const uint option = CommonStyle::PE_RibbonOptionButton;
    const uint customize = CommonStyle::PE_ToolCustomizeButton;
    // The group's option button keeps its glyph 3 pixels away from the edges, while the customize
    // button uses its whole area.
    QTest::newRow("group option button") << option << E << 3 << none << none;
    QTest::newRow("group option button, hovered") << option << (E | QStyle::State_MouseOver) << 3 << h << h;
    QTest::newRow("group option button, pressed") << option << (E | QStyle::State_Sunken) << 3 << h.darker(155)
                                                  << h.darker(135);
    QTest::newRow("customize button") << customize << E << 0 << none << none;
    QTest::newRow("customize button, hovered") << customize << (E | QStyle::State_MouseOver) << 0 << h << h;
    QTest::newRow("customize button, disabled and hovered") << customize << int(QStyle::State_MouseOver) << 0
                                                            << none << none;
}

void tst_RibbonStyle::glyphButtons()
{
    QFETCH(uint, id);
    QFETCH(int, state);
    QFETCH(int, inset);
    QFETCH(QColor, fill);
    QFETCH(QColor, frame);
    QStyleOption option;
    option.rect = QRect(0, 0, 24, 24);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    const QImage image = drawPrimitive(id, &option, QSize(24, 24));
    // The highlight of small buttons: a fill inset by one pixel at the left
    // and two at the right, and its frame.
    if (fill.isValid()) {
        // Of the 24 columns the highlight leaves the first and the last untouched. Its frame
        // starts at (1, 0) and the fill one pixel further in.
        QCOMPARE(pixel(image, 1, 0), rgb(frame));
        QCOMPARE(pixel(image, 2, 1), rgb(fill));
        QCOMPARE(image.pixel(0, 12), background);
        QCOMPARE(image.pixel(23, 12), background);
    } else {
        // Without a highlight the top rows stay blank: 5 of them for the option button and 2 for
        // the customize button, whose glyph area starts at the edge.
        QCOMPARE(paintedIn(image, QRect(0, 0, 24, inset + 2)), 0);
    }
    // The standard glyph in the middle, in the colour of its image state.
    const QRect glyph(inset, inset, 24 - 2 * inset, 24 - 2 * inset);
    // The glyph is found by its exact colour, which follows the enabled flag and not the
    // highlight: black when enabled, a grey when disabled.
    const QColor ink = (state & QStyle::State_Enabled) ? QColor(0, 0, 0) : QColor(0x5A, 0x5A, 0x5A);
    QVERIFY(countColour(image.copy(glyph), ink) > 0);
    // The rows above the glyph area may hold no ink. With an inset of 0 this strip is empty, so
    // the check bears on the option button alone.
    QCOMPARE(countColour(image.copy(0, 0, 24, inset), ink), 0);
}

void tst_RibbonStyle::galleryButton()
{
    RibbonGallery gallery;
    // The child is declared after its parent on purpose. Locals are destroyed in reverse order, so
    // it leaves the gallery before the gallery deletes its remaining children; the other way round
    // it would be deleted twice.
    QWidget scrollDown(&gallery);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 16, 20);
    option.palette = m_palette;
    option.state = QStyle::State_Enabled;
    // Without one of the gallery's button properties the base style draws it.
    QImage image = drawComplex(CommonStyle::CC_RibbonGalleryButton, &option, QSize(16, 20), &scrollDown);
    QVERIFY(untouched(image));
    QCOMPARE(m_base->fallbacks, 1);

    // The style knows the gallery's buttons by such a property, not by their class, so a plain
    // QWidget is enough here.
    scrollDown.setProperty("ScrollDownButtonGallery", true);
    image = drawComplex(CommonStyle::CC_RibbonGalleryButton, &option, QSize(16, 20), &scrollDown);
    // The count is still 1 from the first drawing, so this time the base style was not asked.
    QCOMPARE(m_base->fallbacks, 1);
    QCOMPARE(pixel(image, 0, 0), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 15, 19), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 1, 1), rgb(m_palette.color(QPalette::Base)));
    // The shaded arrow inside a square 2 dp in from the narrower side.
    QVERIFY(countColour(image.copy(2, 4, 12, 12), QColor(0, 0, 0)) > 0);
    // The narrower side is 16, which gives a square of 16 - 4 = 12, centred in the height of 20 at
    // (2, 4). The four rows above it may hold no black.
    QCOMPARE(countColour(image.copy(0, 0, 16, 4), QColor(0, 0, 0)), 0);
    // Hovered, the highlight of small buttons over the face.
    option.state |= QStyle::State_MouseOver;
    image = drawComplex(CommonStyle::CC_RibbonGalleryButton, &option, QSize(16, 20), &scrollDown);
    QCOMPARE(pixel(image, 2, 2), rgb(highlight(false, false)));
}

void tst_RibbonStyle::galleryFrame_data()
{
    // The Flat feature asks for a fill and a line width above zero for a border, each on its own.
    // Inside a popup menu neither decides: the row expects one colour up to the edge.
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("edge");
    const QPalette p = testPalette();
    const QColor base = p.color(QPalette::Base);
    const QColor border = p.color(QPalette::Midlight).darker(105);
    // The fills are worked out with the style's own colour helper: Base darkened by 3 % at rest
    // and by 1 % when hovered, so hovering makes the gallery lighter.
    const QColor darker3 = QColor::fromRgb(StyleHelper::colorMakeDarker(base.rgb(), 0.03));
    const QColor darker1 = QColor::fromRgb(StyleHelper::colorMakeDarker(base.rgb(), 0.01));
    const int E = QStyle::State_Enabled;
    // The expected grey of 150 is one and a half times the level 100 that the test sets as the
    // menu's Base. The border is not drawn, although the line width is 1.
    QTest::newRow("in a popup menu") << true << true << 1 << E << QColor(150, 150, 150) << QColor(150, 150, 150);
    QTest::newRow("flat with a border") << false << true << 1 << E << darker3 << border;
    QTest::newRow("flat, hovered") << false << true << 0 << (E | QStyle::State_MouseOver) << darker1 << darker1;
    QTest::newRow("border only") << false << false << 1 << E << QColor() << border;
    QTest::newRow("neither") << false << false << 0 << E << QColor() << QColor();
}

void tst_RibbonStyle::galleryFrame()
{
    QFETCH(bool, inMenu);
    QFETCH(bool, flat);
    QFETCH(int, lineWidth);
    QFETCH(int, state);
    QFETCH(QColor, inside);
    QFETCH(QColor, edge);
    QMenu menu;
    // The menu gets a Base of its own that differs from the one in the option, so the result shows
    // which of the two palettes was used.
    QPalette menuPalette = m_palette;
    menuPalette.setColor(QPalette::Base, QColor(100, 100, 100));
    menu.setPalette(menuPalette);
    // The gallery counts as being in a menu through its parent. It is declared after the menu so
    // that it is destroyed first and the menu does not delete it again.
    RibbonGallery gallery(inMenu ? &menu : nullptr);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 30);
    option.palette = m_palette;
    option.state = QStyle::State(state);
    option.lineWidth = lineWidth;
    option.features = flat ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QImage image = drawPrimitive(CommonStyle::PE_RibbonFrameGallery, &option, QSize(40, 30), &gallery);
    auto check = [&](int x, int y, const QColor &expected) {
        if (expected.isValid())
            QCOMPARE(pixel(image, x, y), rgb(expected));
        else
            QCOMPARE(image.pixel(x, y), background);
    };
    // The middle shows the fill and the two opposite corners show the border, or the fill where
    // there is no border.
    check(20, 15, inside);
    check(0, 0, edge);
    check(39, 29, edge);
}

void tst_RibbonStyle::galleryItem()
{
    RibbonGalleryItemStyleOption item;
    item.rect = QRect(0, 0, 40, 40);
    item.palette = m_palette;
    item.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    item.icon = solidIcon(QColor(255, 0, 0), 16);
    item.margins = QMargins(2, 2, 2, 2);
    QImage image = drawControl(CommonStyle::CE_RibbonGalleryItem, &item, QSize(40, 40));
    // Pixel (2, 2) lies outside the 16-pixel icon centred in the item, so it shows the highlight,
    // while (20, 20) shows the icon over it.
    QCOMPARE(pixel(image, 2, 2), rgb(highlight(false, false)));
    QCOMPARE(pixel(image, 20, 20), rgb(QColor(255, 0, 0)));
    // Not hovered: the icon alone.
    item.state = QStyle::State_Enabled;
    image = drawControl(CommonStyle::CE_RibbonGalleryItem, &item, QSize(40, 40));
    QCOMPARE(image.pixel(2, 2), background);
    QCOMPARE(pixel(image, 20, 20), rgb(QColor(255, 0, 0)));
    // Pressed: the pressed colours.
    item.state = QStyle::State_Enabled | QStyle::State_Sunken;
    image = drawControl(CommonStyle::CE_RibbonGalleryItem, &item, QSize(40, 40));
    QCOMPARE(pixel(image, 2, 2), rgb(highlight(true, false)));
    // The corner takes the border shade of the pressed highlight, and the pixel further in takes
    // its fill shade.
    QCOMPARE(pixel(image, 0, 0), rgb(highlight(true, true)));

    // A caption row: Base, a line above the bottom row, bold text.
    item.separator = true;
    item.text = QStringLiteral("Recent");
    item.rect = QRect(0, 0, 120, 24);
    image = drawControl(CommonStyle::CE_RibbonGalleryItem, &item, QSize(120, 24));
    // The state is still pressed from the step before. Base at this point therefore also shows
    // that a caption row takes no highlight.
    QCOMPARE(pixel(image, 2, 2), rgb(m_palette.color(QPalette::Base)));
    // The row is 24 high, so the line lies in row 22 and the last row, 23, is Base again.
    QCOMPARE(pixel(image, 60, 22), rgb(m_palette.color(QPalette::Midlight).darker(105)));
    QCOMPARE(pixel(image, 60, 23), rgb(m_palette.color(QPalette::Base)));
    // The item still has its red icon. A caption row must leave it out, so no reddish pixel may
    // remain.
    QCOMPARE(reddish(image), 0);
    // The text must not start at the very edge: column 0 stays white halfway down.
    QVERIFY(qGray(image.pixel(0, 12)) == 255);
    int darkest = 255;
    // The search stops at row 20, above the line in row 22, so that only the text can supply the
    // dark pixels.
    for (int x = 10; x < 120; ++x) {
        for (int y = 0; y < 21; ++y)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    QVERIFY(darkest < 160);
}

// The macro creates a QApplication before the tests run, which the fonts, palettes and widgets
// used here need. The class has Q_OBJECT and is defined in a source file, so its moc output must
// be included after it.
QTEST_MAIN(tst_RibbonStyle)
#include "tst_ribbonstyle.moc"
