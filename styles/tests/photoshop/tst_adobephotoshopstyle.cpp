// The Photoshop look: themes and configuration, geometry, and rendered
// elements sampled at the look's colours.
#include "adobephotoshopstyle.h"
#include "adobephotoshopstyle_p.h"
#include "../office/officetestsupport.h"
#include "docktitlebarstyleoption.h"
#include "paintinghelpers_p.h"
#include "stylehelper.h"

#include <QtCore/QResource>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>

namespace {

// Adds no behaviour to QWidget; Q_OBJECT gives it a meta-object of its own, so a style can tell it
// from a plain QWidget. dockTitleGrip() passes it as the widget being painted.
class DockTitleBar : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

using CountingStyle = PolishCounting<AdobePhotoshopStyle>;

// The order is a contract with themePalettes_data(): entry i here is the role checked against
// entry i of each "active" list. Adding, removing or moving a role means changing all four lists
// in the same way. Index 13, for example, is Highlight, which is #0075D2 in every theme.
const QPalette::ColorRole tableRoles[] = {
    QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase, QPalette::Text,
    QPalette::Button, QPalette::ButtonText, QPalette::BrightText, QPalette::Light, QPalette::Midlight,
    QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Highlight, QPalette::HighlightedText,
    QPalette::ToolTipBase, QPalette::ToolTipText,
};

// Shared by the title bar tests. The flags decide which buttons the window asks for, while SC_All
// requests every part, so a difference in the result comes from the flags and not from a part left
// out.
QStyleOptionTitleBar titleBarOption(Qt::WindowFlags flags)
{
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.titleBarFlags = flags;
    option.subControls = QStyle::SC_All;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    return option;
}

} // namespace

// Each private slot is a test run by Qt Test, and a slot ending in _data supplies the rows for its
// namesake. Tests that only call the style directly keep it on the stack. Those that need the
// application palette or application-wide polishing create it on the heap and install it, because
// QApplication::setStyle() takes ownership.
class tst_AdobePhotoshopStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and again before every data row.
    void init() { failOnAnyWarning(); }
    // Runs after every test function and data row, even a failed one, so a style installed with
    // QApplication::setStyle() does not have to be undone by the test itself.
    void cleanup() { restoreFusion(); }
    void bundlesRegistered();
    void setThemeReloadsOnce();
    void themePalettes_data();
    void themePalettes();
    void dockIconsFollowTheme();
    void mdiControlsFollowMenuBar();
    void comboEditFieldShift();
    void titleBarGeometry();
    void contentsSizes();
    void sliderHandleMetricsAskTheSlider();
    void pointedSliderHandle();
    void dockTitleGrip_data();
    void dockTitleGrip();
    void focusRectOnlyFromKeyboard();
    void focusRectStandsOut_data();
    void focusRectStandsOut();
    void flatButtons();
    void itemViewHighlightFollowsTheme();
    void closeButtonWithoutCloseHint();
    void helpers();
};

void tst_AdobePhotoshopStyle::bundlesRegistered()
{
    // Built before the lookups, so anything its constructor sets up is in place by then. It also
    // serves the default theme check at the end.
    AdobePhotoshopStyle style;
    for (const char *path : { ":/res/AdobePhotoshop/styleconfig.xml", ":/res/Office2013/styleconfig.xml",
                              ":/res/Office2016/styleconfig.xml", ":/res/VisualStudio2019/styleconfig.xml" }) {
        QResource resource(QString::fromLatin1(path));
        QVERIFY2(resource.isValid(), path);
        // The entry must be compressed with zlib exactly; one stored uncompressed or packed with
        // Zstandard fails here even though its path is valid.
        QCOMPARE(resource.compressionAlgorithm(), QResource::ZlibCompression);
    }
    // The default theme, with no setTheme() call. setThemeReloadsOnce() and the first half of
    // dockIconsFollowTheme() start from it.
    QCOMPARE(style.theme(), AdobePhotoshopStyle::LightGray);
}

void tst_AdobePhotoshopStyle::setThemeReloadsOnce()
{
    auto *style = new CountingStyle;
    // The application now owns the style, hence no delete. Installing it is also what lets a theme
    // change reach the widget and the application palette checked at the end.
    QApplication::setStyle(style);
    QWidget widget;
    // Polished before it becomes the tracked widget, so that this first polish is not mistaken for
    // one caused by setTheme().
    widget.ensurePolished();
    style->tracked = &widget;
    // LightGray is already current, so setting it again must not polish anything.
    style->setTheme(AdobePhotoshopStyle::LightGray);
    QCOMPARE(style->polishes, 0);
    // The counter is never reset: a real change adds exactly one, giving 1 here and 2 after
    // DarkGray. A reload that polished twice would show up as 2 at this point.
    style->setTheme(AdobePhotoshopStyle::Black);
    QCOMPARE(style->polishes, 1);
    style->setTheme(AdobePhotoshopStyle::DarkGray);
    QCOMPARE(style->polishes, 2);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x535353));
}

// "active" holds 17 colours in the order of tableRoles. "disabled" holds four: Button, Window,
// Base, and one text colour shared by three roles. The theme travels as the integer value of the
// enum and is cast back in themePalettes().
void tst_AdobePhotoshopStyle::themePalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("disabled"); // Button, Window, Base, text
    QTest::addRow("LightGray") << 0
                               << QStringList{ "#F0F0F0", "#292929", "#FCFCFC", "#F4F4F4", "#292929", "#F0F0F0",
                                               "#292929", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC",
                                               "#B3B3B3", "#0075D2", "#FFFFFF", "#FCFCFC", "#292929" }
                               << QStringList{ "#F0F0F0", "#F0F0F0", "#FAFAFA", "#A8A8A8" };
    QTest::addRow("Gray") << 1
                          << QStringList{ "#B8B8B8", "#333333", "#D1D1D1", "#F4F4F4", "#333333", "#B8B8B8", "#333333",
                                          "#333333", "#949494", "#949494", "#949494", "#949494", "#D1D1D1", "#0075D2",
                                          "#FFFFFF", "#D1D1D1", "#272727" }
                          << QStringList{ "#B8B8B8", "#F0F0F0", "#BDBDBD", "#808080" };
    QTest::addRow("DarkGray") << 2
                              << QStringList{ "#535353", "#E1E1E1", "#454545", "#535353", "#E1E1E1", "#535353",
                                              "#E1E1E1", "#FFFFFF", "#383838", "#535353", "#3E3E3E", "#3E3E3E",
                                              "#3E3E3E", "#0075D2", "#FFFFFF", "#535353", "#E1E1E1" }
                              << QStringList{ "#4D4D4D", "#535353", "#4D4D4D", "#878787" };
    QTest::addRow("Black") << 3
                           << QStringList{ "#323232", "#E1E1E1", "#292929", "#353535", "#E1E1E1", "#323232",
                                           "#E1E1E1", "#E1E1E1", "#262626", "#262626", "#262626", "#262626",
                                           "#3E3E3E", "#0075D2", "#FFFFFF", "#323232", "#E9E9E9" }
                           << QStringList{ "#4D4D4D", "#535353", "#292929", "#878787" };
}

void tst_AdobePhotoshopStyle::themePalettes()
{
    QFETCH(int, theme);
    QFETCH(QStringList, active);
    QFETCH(QStringList, disabled);
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(theme));
    // Installed after the theme is chosen, so the application palette read next is the one for
    // that theme.
    QApplication::setStyle(style);
    const QPalette palette = QApplication::palette();
    for (int i = 0; i < int(std::size(tableRoles)); ++i) {
        QCOMPARE(palette.color(QPalette::Active, tableRoles[i]), QColor(active.at(i)));
        // These three roles are checked for the active group only; for the other fourteen, an
        // inactive window must have the same colours as an active one.
        if (tableRoles[i] != QPalette::BrightText && tableRoles[i] != QPalette::Highlight
            && tableRoles[i] != QPalette::HighlightedText)
            QCOMPARE(palette.color(QPalette::Inactive, tableRoles[i]), QColor(active.at(i)));
    }
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button), QColor(disabled.at(0)));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(disabled.at(1)));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Base), QColor(disabled.at(2)));
    // All three text roles share the fourth disabled colour, #A8A8A8 in LightGray for instance.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        QCOMPARE(palette.color(QPalette::Disabled, role), QColor(disabled.at(3)));
}

void tst_AdobePhotoshopStyle::dockIconsFollowTheme()
{
    AdobePhotoshopStyle style;
    QDockWidget dock;
    // The colour is read from the rendered glyph, as the icon itself does not reveal it. The dock
    // widget is passed along so that the style can tell which kind of title bar asks.
    QCOMPARE(glyphColor(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(13, 13)),
             QColor(0x787878));
    // The same style object is used on purpose: an icon kept from the previous theme would still
    // give #787878 here.
    style.setTheme(AdobePhotoshopStyle::DarkGray);
    QCOMPARE(glyphColor(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(13, 13)),
             QColor(0xADADAD));
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
}

void tst_AdobePhotoshopStyle::mdiControlsFollowMenuBar()
{
    auto *style = new AdobePhotoshopStyle;
    QStyleOptionComplex all;
    all.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    // No menu bar has been polished yet, so this is the fallback height. The width is 19 for each
    // of the three requested buttons: 3 * 19 = 57.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &all, QSize(), nullptr), QSize(57, 18));
    // A null option must be accepted and gives a fixed size instead of one counted from the
    // buttons.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, nullptr, QSize(), nullptr), QSize(60, 19));
    QApplication::setStyle(style);
    QMenuBar bar;
    // Given its height before polish(), so the style meets a bar that is already 24 pixels high.
    bar.resize(200, 24);
    style->polish(&bar);
    // The same option as before now yields 23, one less than the bar's 24 pixels. The width stays
    // 57, since only the height follows the bar.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &all, QSize(), nullptr), QSize(57, 23));
    // The buttons split the cell.
    all.rect = QRect(0, 0, 57, 19);
    // The cells are 18 wide and start at 0, 18 and 36, so they touch without overlapping. Together
    // they cover columns 0 to 53 of the 57, and each takes the full height of the rectangle.
    QCOMPARE(style->subControlRect(QStyle::CC_MdiControls, &all, QStyle::SC_MdiMinButton, nullptr), QRect(0, 0, 18, 19));
    QCOMPARE(style->subControlRect(QStyle::CC_MdiControls, &all, QStyle::SC_MdiNormalButton, nullptr),
             QRect(18, 0, 18, 19));
    QCOMPARE(style->subControlRect(QStyle::CC_MdiControls, &all, QStyle::SC_MdiCloseButton, nullptr),
             QRect(36, 0, 18, 19));
}

void tst_AdobePhotoshopStyle::comboEditFieldShift()
{
    AdobePhotoshopStyle style;
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 24);
    combo.editable = false;
    combo.state = QStyle::State_Enabled;
    const QRect plain = style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr);
    // A combo box that is not editable moves its text by one pixel right and down while State_On
    // is set, the look of a pressed button.
    combo.state |= QStyle::State_On;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr),
             plain.translated(1, 1));
    combo.editable = true;
    const QRect editable = style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr);
    // State_On is still set from the step above, yet the comparison is with the unshifted
    // rectangle: an editable field starts 2 pixels further left and does not move down.
    QCOMPARE(editable.topLeft(), plain.topLeft() - QPoint(2, 0));
    const QRect arrow = style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, nullptr);
    // The arrow reaches 2 pixels past the combo box at the top and at the bottom: for a height of
    // 24 it starts at -2 and is 28 high.
    QCOMPARE(arrow.top(), combo.rect.top() - 2);
    QCOMPARE(arrow.height(), combo.rect.height() + 4);
}

void tst_AdobePhotoshopStyle::titleBarGeometry()
{
    AdobePhotoshopStyle style;
    QStyleOptionTitleBar bar = titleBarOption(Qt::WindowSystemMenuHint);
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, nullptr);
    // All horizontal positions below are expressed through the button height, so the test does not
    // depend on its actual value. If s were 16, the close button would be 43 wide and span columns
    // 250 to 292, and the label columns 26 to 241.
    const int s = close.height();
    QCOMPARE(close.width(), 2 * s + 11);
    QCOMPARE(close.right(), bar.rect.right() - 7);
    const QRect label = style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, nullptr);
    QCOMPARE(label.left(), bar.rect.left() + s + 10);
    QCOMPARE(label.right(), bar.rect.right() - (3 * s + 10));
    // A hidden button keeps the base rectangle; a shown one sits left of the close button.
    bar.titleBarFlags |= Qt::WindowMinimizeButtonHint;
    const QRect minimize = style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarMinButton, nullptr);
    // QRect::right() is the last column inside the rectangle, so this equality means that the two
    // buttons share one column instead of lying side by side.
    QCOMPARE(minimize.right() + 1, close.left() + 1);
}

void tst_AdobePhotoshopStyle::contentsSizes()
{
    AdobePhotoshopStyle style;
    QPushButton widget;
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 20, 10);
    const QSize empty = style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &widget);
    // Without text the minimum width of 75 does not apply, but the height is still raised from 10
    // to 23.
    QVERIFY(empty.width() < 75);
    QCOMPARE(empty.height(), 23);
    button.text = QStringLiteral("OK");
    // The same small contents with a text are widened to exactly 75.
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), &widget).width(), 75);

    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Separator;
    item.maxIconWidth = 16;
    item.font = QApplication::font();
    const QSize separator = style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(30, 5), nullptr);
    // A separator without text has a fixed height, whatever the contents size passed in.
    QCOMPARE(separator.height(), 9);
    item.text = QStringLiteral("Section");
    // A separator with text becomes a section header and must have room for it. Only a lower bound
    // is checked, because the height may grow with the application font.
    QVERIFY(style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(30, 5), nullptr).height() >= 22);
}

void tst_AdobePhotoshopStyle::sliderHandleMetricsAskTheSlider()
{
    AdobePhotoshopStyle style;
    QSlider slider(Qt::Horizontal);
    slider.resize(120, 30);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 120, 30);
    option.maximum = 10;
    option.tickPosition = QSlider::TicksAbove;
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // For a horizontal slider the length runs along the groove and becomes the width, while the
    // thickness becomes the height. Both metrics get the same option and slider as
    // subControlRect(), so the handle must agree with what the style reports for this very slider.
    QCOMPARE(handle.width(), style.pixelMetric(QStyle::PM_SliderLength, &option, &slider));
    QCOMPARE(handle.height(), style.pixelMetric(QStyle::PM_SliderThickness, &option, &slider));
    // Without this, a handle and metrics that were all zero would pass the comparisons above.
    QVERIFY(handle.width() > 0);
}

void tst_AdobePhotoshopStyle::pointedSliderHandle()
{
    AdobePhotoshopStyle style;
    QSlider slider(Qt::Horizontal);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 60, 30);
    option.maximum = 10;
    option.sliderPosition = 5;
    // Only the handle is requested, so neither groove nor tick marks can put colour into the
    // pixels sampled below.
    option.subControls = QStyle::SC_SliderHandle;
    option.state = QStyle::State_Enabled;
    // Two unusual colours that differ from each other and from the white canvas, so that a sampled
    // pixel can be traced to its palette role.
    option.palette.setColor(QPalette::Button, QColor(0x123456));
    option.palette.setColor(QPalette::Dark, QColor(0x654321));
    // Captures by reference, so option.tickPosition keeps the last value after the call. The
    // rectangle queried after the second render relies on this to be the one for ticks on both
    // sides.
    const auto render = [&](QSlider::TickPosition ticks) {
        option.tickPosition = ticks;
        QImage image = canvas(60, 30);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
        return image;
    };
    option.tickPosition = QSlider::TicksAbove;
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const QImage up = render(QSlider::TicksAbove);
    // The point: at the top row only the middle column is drawn.
    const int cx = handle.left() + (handle.width() + 1) / 2 - 1;
    // Walks down the middle column to the first pixel that is not white, which is the tip. It
    // stays -1 when nothing was drawn, and the check after the loop catches that.
    int topRow = -1;
    for (int y = 0; y < 30 && topRow < 0; ++y) {
        if (pixelAt(up, cx, y) != QColor(Qt::white))
            topRow = y;
    }
    QVERIFY(topRow >= 0);
    // At the height of the tip the left edge must still be empty; a handle with a flat top could
    // have paint there.
    QCOMPARE(pixelAt(up, handle.left(), topRow), QColor(Qt::white));
    // Ticks on both sides: a plain rectangle whose top corner is drawn.
    const QImage both = render(QSlider::TicksBothSides);
    const QRect plain = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // The outline lies one pixel inside the handle's rectangle, hence the offset of 1 in both
    // directions, and uses the Dark colour.
    QCOMPARE(pixelAt(both, plain.left() + 1, plain.top() + 1), QColor(0x654321));
}

// The grip is dotted in LightGray and DarkGray only; for the other two themes the test expects no
// pixel of the dot colour in the same rows.
void tst_AdobePhotoshopStyle::dockTitleGrip_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("dots");
    QTest::addRow("LightGray") << 0 << true;
    QTest::addRow("Gray") << 1 << false;
    QTest::addRow("DarkGray") << 2 << true;
    QTest::addRow("Black") << 3 << false;
}

void tst_AdobePhotoshopStyle::dockTitleGrip()
{
    QFETCH(int, theme);
    QFETCH(bool, dots);
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    DockTitleBar bar;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 120, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.palette.setColor(QPalette::Window, QColor(0x007ACC));
    option.palette.setColor(QPalette::Dark, QColor(0x59A8DE));
    // Built from two corner points, both inclusive: columns 0 to 39, so 40 pixels wide and one
    // high. The dot counts below depend on this width.
    option.freeSpan = QRect(QPoint(0, 0), QPoint(39, 0));
    QImage image = canvas(120, 24);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &bar);
    painter.end();
    const int cy = option.rect.center().y();
    // The centre of a 24 pixel high bar is row 11, so the rows sampled are 14, 12 and 10. Ten dots
    // over 40 columns make one every 4 pixels; the middle row holds one fewer.
    QCOMPARE(countInRow(image, cy + 3, QColor(0x59A8DE)), dots ? 10 : 0);
    QCOMPARE(countInRow(image, cy + 1, QColor(0x59A8DE)), dots ? 9 : 0);
    QCOMPARE(countInRow(image, cy - 1, QColor(0x59A8DE)), dots ? 10 : 0);
}

void tst_AdobePhotoshopStyle::focusRectOnlyFromKeyboard()
{
    AdobePhotoshopStyle style;
    QStyleOptionFocusRect focus;
    focus.rect = QRect(0, 0, 20, 20);
    focus.backgroundColor = Qt::black;
    focus.state = QStyle::State_HasFocus;
    QImage image = canvas(20, 20);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, nullptr);
    // All 20 * 20 pixels are still white: focus alone, without State_KeyboardFocusChange, draws
    // nothing.
    QCOMPARE(countColor(image, Qt::white), 400);
    // The same image and painter go on being used, which is sound only because the first call was
    // just shown to leave the canvas untouched.
    focus.state |= QStyle::State_KeyboardFocusChange;
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, nullptr);
    painter.end();
    QVERIFY(countColor(image, Qt::white) < 400);
}

void tst_AdobePhotoshopStyle::focusRectStandsOut_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("pushButton");
    QTest::addColumn<qreal>("ratio");
    // The themes come from the meta-enum, so a theme added to it is tested without a change here.
    // Each one gets four rows: two kinds of widget at two scales.
    const QMetaEnum themes = QMetaEnum::fromType<AdobePhotoshopStyle::Theme>();
    for (int i = 0; i < themes.keyCount(); ++i) {
        for (bool pushButton : { false, true }) {
            for (qreal ratio : { 1.0, 1.25 }) {
                QTest::addRow("%s, %s, scale %g", themes.key(i), pushButton ? "push button" : "other control", ratio)
                    << themes.value(i) << pushButton << ratio;
            }
        }
    }
}

// The frame of keyboard focus on the window of every theme: a line that
// stands out from the ground at 3:1 along the whole top of the frame, not
// a dotted line in the ground's own colour.
void tst_AdobePhotoshopStyle::focusRectStandsOut()
{
    QFETCH(int, theme);
    QFETCH(bool, pushButton);
    QFETCH(qreal, ratio);
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(theme));
    QApplication::setStyle(style);
    QPushButton button;
    QWidget other;
    QWidget *widget = pushButton ? static_cast<QWidget *>(&button) : &other;
    // Read from the application palette, so it has to come after setStyle(); the canvas is filled
    // with the same colour.
    const QColor ground = QApplication::palette().color(QPalette::Window);
    QStyleOptionFocusRect focus;
    focus.initFrom(widget);
    // Set after initFrom(), which fills in the rectangle, state and palette from the widget and
    // would overwrite these values.
    focus.rect = QRect(4, 4, 80, 24);
    focus.backgroundColor = ground;
    focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    // The canvas leaves a 4 pixel margin around the 80 x 24 frame. At scale 1.25 it has 110 x 40
    // real pixels. The ratio is set before the painter starts, so painting uses logical
    // coordinates while the sampling below counts real pixels.
    QImage image = canvas(qCeil(88 * ratio), qCeil(32 * ratio), ground);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    painter.end();
    // The rounded ends of a push button's frame leave its straight middle.
    const int from = qFloor((pushButton ? 4 + 13 : 4) * ratio);
    const int to = qCeil((pushButton ? 84 - 13 : 84) * ratio) - 1;
    int longest = 0;
    double strongest = 1;
    // Only the top 8 logical rows are searched, so the frame's bottom edge cannot stand in for a
    // missing top edge.
    for (int y = 0; y < qCeil(8 * ratio); ++y) {
        int run = 0;
        for (int x = from; x <= to; ++x) {
            const double ratioHere = colorContrast(pixelAt(image, x, y), ground);
            strongest = qMax(strongest, ratioHere);
            // One pixel below 3:1 restarts the count, and so does each new row. A dotted line
            // therefore never gets past the length of a single dot, and pieces on different rows
            // do not add up.
            run = ratioHere >= 3.0 ? run + 1 : 0;
            longest = qMax(longest, run);
        }
    }
    // The whole span has to be covered within one row. The strongest contrast found goes into the
    // message, to tell a line that is too faint from one that is broken.
    QVERIFY2(longest == to - from + 1,
             qPrintable(QStringLiteral("an unbroken run of %1 of %2 pixels at 3:1 on %3; strongest %4")
                            .arg(longest)
                            .arg(to - from + 1)
                            .arg(ground.name())
                            .arg(strongest, 0, 'f', 2)));
}

void tst_AdobePhotoshopStyle::flatButtons()
{
    AdobePhotoshopStyle style;
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 30, 20);
    button.features = QStyleOptionButton::Flat;
    button.state = QStyle::State_Enabled;
    QImage image = canvas(30, 20);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, nullptr);
    // 30 * 20 = 600: a flat button that is neither pressed nor hovered paints nothing, which also
    // leaves the canvas blank for the next step.
    QCOMPARE(countColor(image, Qt::white), 600);
    button.features |= QStyleOptionButton::DefaultButton;
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, nullptr);
    painter.end();
    // A black outline with cut corners.
    QCOMPARE(pixelAt(image, 15, 1), QColor(Qt::black));
    // The outline is inset by one pixel: the top edge runs along row 1, column 0 stays free, and
    // the left edge is already present at column 1 in row 2.
    QCOMPARE(pixelAt(image, 0, 1), QColor(Qt::white));
    QCOMPARE(pixelAt(image, 1, 2), QColor(Qt::black));
}

void tst_AdobePhotoshopStyle::itemViewHighlightFollowsTheme()
{
    // Pixmaps left in the application-wide cache by earlier tests must not decide what is painted
    // here.
    QPixmapCache::clear();
    AdobePhotoshopStyle style;
    QListView view;
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    QStyleOptionViewItem item;
    item.initFrom(&view);
    item.rect = QRect(0, 0, 40, 16);
    item.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    item.showDecorationSelected = true;
    item.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    // Only the highlight colour differs between calls; size, state and position stay the same. The
    // sample is taken at the middle of the 40 x 16 item, away from any border.
    const auto paint = [&](const QColor &highlight) {
        item.palette.setColor(QPalette::Highlight, highlight);
        QImage image = canvas(40, 16);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &item, &painter, &view);
        painter.end();
        return pixelAt(image, 20, 8);
    };
    const QColor first = paint(QColor(0x0078D7));
    const QColor second = paint(QColor(0xC02020));
    // The same size and state with another colour must not reuse the first pixmap.
    QVERIFY(first != second);
    // The hover fill is the highlight colour lightened by the factor 0.6. Comparing rgb() values
    // leaves out differences in how QColor stores the colour internally.
    QCOMPARE(second.rgb(), QColor::fromRgb(StyleHelper::colorMakeLighter(QColor(0xC02020).rgb(), 0.6)).rgb());
}

void tst_AdobePhotoshopStyle::closeButtonWithoutCloseHint()
{
    AdobePhotoshopStyle style;
    QStyleOptionTitleBar bar = titleBarOption(Qt::WindowSystemMenuHint);
    bar.palette.setColor(QPalette::Text, QColor(0x101010));
    // Must follow the call above, since setColor() without a group sets the role for all groups
    // and would overwrite the disabled colour.
    bar.palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x909090));
    // The option claims that the mouse is over the close button although the flags carry no close
    // hint, so the missing hint has to win over hovering.
    bar.activeSubControls = QStyle::SC_TitleBarCloseButton;
    bar.state |= QStyle::State_MouseOver;
    // The counts below are limited to this rectangle, so that other parts of the title bar cannot
    // affect them.
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, nullptr);
    QImage image = canvas(300, 30);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, nullptr);
    painter.end();
    // Greyed cross, and no hover fill.
    QVERIFY(countColor(image.copy(close), QColor(0x909090)) > 0);
    QCOMPARE(countColor(image.copy(close), QColor(0x101010)), 0);
    QCOMPARE(countColor(image.copy(close), QColor(0xFAFAFA)), 0);
}

void tst_AdobePhotoshopStyle::helpers()
{
    const QColor mixed = PhotoshopDrawing::mixColors(QColor(200, 100, 51, 77), QColor(0, 0, 0), 50);
    // At 50 percent 200 becomes 100, 100 becomes 50, and 51 becomes 25 because the half is
    // dropped. Alpha is not mixed: 77 comes from the first colour, although the second is opaque.
    QCOMPARE(mixed, QColor(100, 50, 25, 77));
    // A null argument is allowed and gives the default size.
    QCOMPARE(PhotoshopDrawing::standardImageSize(nullptr), QSize(9, 9));
    const QPixmap pixmap = PhotoshopDrawing::createDevicePixmap(QSize(10, 7));
    // Compared in device-independent units, because the number of real pixels may be larger on a
    // scaled screen.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(10, 7));
}

// Supplies main() and the application object. The .moc include after it is needed because the
// Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(tst_AdobePhotoshopStyle)
#include "tst_adobephotoshopstyle.moc"
