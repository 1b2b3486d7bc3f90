// The Office-look base: accent colours, stored flags, sizes, hints, MDI
// backgrounds and the shared item-view, branch and tab drawing.
#include "office2013style.h"
#include "office2013style_p.h"
#include "officetestsupport.h"

#include <QtGui/QPixmapCache>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

namespace {

using CountingStyle = PolishCounting<Office2013Style>;

// A ribbon bar stand-in: the looks single the class out by name.
class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Q_OBJECT gives the subclass a class name of its own. That makes it the test for inheritance: a
// style that compared only the exact name with QPushButton would miss it.
class DerivedButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// The rectangles of a QRegion don't overlap, so adding up their areas counts each pixel once. An
// empty region gives 0.
int regionArea(const QRegion &region)
{
    int area = 0;
    for (const QRect &rect : region)
        area += rect.width() * rect.height();
    return area;
}

} // namespace

// Sizes, hints and drawing are tested on a style object on the stack, called directly with
// hand-made options. Tests about polishing widgets install the style in the application instead.
// Where a size depends on the base style, the expected value is built from CommonStyle's own
// answer, so the tests fix only what the Office look adds to it.
class tst_OfficeStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup() { restoreFusion(); }

    void accentTable_data();
    void accentTable();
    void freeAccentColour();
    void refreshOnlyForChanges();
    void menuItemSize_data();
    void menuItemSize();
    void pushButtonSize_data();
    void pushButtonSize();
    void toolTipMask();
    void mdiAreasKeepTheirOwnBackground();
    void highlightFollowsPaletteColour();
    void selectionNeedsSelectableViewForHover();
    void branchDrawsOnlyExpandableArrow();
    void itemCheckMarks();
    void tabBarsDoNotExpand();
    void polishSinglesOutClasses_data();
    void polishSinglesOutClasses();
};

// The accent is stored as an int because the last two rows hold numbers that are no enumerators.
// Both must fall back to the default blue.
void tst_OfficeStyle::accentTable_data()
{
    QTest::addColumn<int>("accent");
    QTest::addColumn<QColor>("color");
    QTest::newRow("Blue") << int(OfficeStyle::AccentColorBlue) << QColor(0x2B579A);
    QTest::newRow("Brown") << int(OfficeStyle::AccentColorBrown) << QColor(0xA13537);
    QTest::newRow("Green") << int(OfficeStyle::AccentColorGreen) << QColor(0x217346);
    QTest::newRow("Lime") << int(OfficeStyle::AccentColorLime) << QColor(0x89A430);
    QTest::newRow("Magenta") << int(OfficeStyle::AccentColorMagenta) << QColor(0xD80073);
    QTest::newRow("Orange") << int(OfficeStyle::AccentColorOrange) << QColor(0xD04525);
    QTest::newRow("Pink") << int(OfficeStyle::AccentColorPink) << QColor(0xE671B8);
    QTest::newRow("Purple") << int(OfficeStyle::AccentColorPurple) << QColor(0x7E3878);
    QTest::newRow("Red") << int(OfficeStyle::AccentColorRed) << QColor(0xE51400);
    QTest::newRow("Teal") << int(OfficeStyle::AccentColorTeal) << QColor(0x077265);
    QTest::newRow("outside the table") << 17 << QColor(0x2B579A);
    QTest::newRow("negative") << -3 << QColor(0x2B579A);
}

void tst_OfficeStyle::accentTable()
{
    QFETCH(int, accent);
    QFETCH(QColor, color);
    Office2013Style style;
    QCOMPARE(style.accentColor(), QColor(0x2B579A));
    QCOMPARE(int(style.accentIndexColor()), 0);
    // A detour over another accent. Blue is the default, so without it the Blue row would change
    // nothing, and the fallback rows couldn't tell a real fallback from a colour that was simply
    // left alone.
    style.setAccentColor(OfficeStyle::AccentColorTeal);
    style.setAccentColor(OfficeStyle::AccentColor(accent));
    // The index is kept as given even where the colour falls back: 17 stays 17 while the colour
    // becomes blue.
    QCOMPARE(int(style.accentIndexColor()), accent);
    QCOMPARE(style.accentColor(), color);
    // The alpha is checked on its own, as the table's numbers are written without one.
    QCOMPARE(style.accentColor().alpha(), 255);
}

void tst_OfficeStyle::freeAccentColour()
{
    Office2013Style style;
    style.setAccentColor(OfficeStyle::AccentColorRed);
    // The same colour given freely changes nothing, not even the index.
    style.setAccentColor(QColor(0xE51400));
    QCOMPARE(int(style.accentIndexColor()), int(OfficeStyle::AccentColorRed));
    style.setAccentColor(QColor(0x123456));
    // An index of -1 marks a colour that was given freely and has no entry in the table.
    QCOMPARE(int(style.accentIndexColor()), -1);
    QCOMPARE(style.accentColor(), QColor(0x123456));
    // Naming an accent again has to bring back both the index and the table's colour, leaving no
    // trace of the free colour.
    style.setAccentColor(OfficeStyle::AccentColorBlue);
    QCOMPARE(int(style.accentIndexColor()), 0);
    QCOMPARE(style.accentColor(), QColor(0x2B579A));
}

// Counts how often a setter makes the style polish the application's widgets again. A refresh
// unpolishes and polishes the tracked widget once each, so the counters show both missing and
// needless refreshes.
void tst_OfficeStyle::refreshOnlyForChanges()
{
    auto *style = new CountingStyle;
    QApplication::setStyle(style);
    QWidget widget;
    widget.ensurePolished();
    // Tracked only after ensurePolished, so the widget's first polish is not part of the counts
    // below.
    style->tracked = &widget;

    style->setActiveTabAccented(true);
    QCOMPARE(style->unpolishes, 1);
    QCOMPARE(style->polishes, 1);
    // Setting the same value again must not refresh, so the count stays at 1.
    style->setActiveTabAccented(true);
    QCOMPARE(style->polishes, 1);
    QVERIFY(style->isActiveTabAccented());

    style->setMDIWindowTitleIgnored(true);
    style->setPopupDecoration(OfficeStyle::PopupMSNDecoration);
    // These two settings are stored without a refresh, so the count is still 1 after both setters.
    QCOMPARE(style->polishes, 1);
    QVERIFY(style->isMDIWindowTitleIgnored());
    QCOMPARE(style->popupDecoration(), OfficeStyle::PopupMSNDecoration);

    style->setAccentColor(OfficeStyle::AccentColorGreen);
    QCOMPARE(style->polishes, 2);
    style->setAccentColor(OfficeStyle::AccentColorGreen);
    // 0x217346 is the table's colour for Green. Neither the repeated accent nor the same colour
    // given freely counts as a change, and the total stays at 2.
    style->setAccentColor(QColor(0x217346));
    QCOMPARE(style->polishes, 2);
    // The properties are read by name to tie them to the same stored flags. The second one is
    // named differently from its getter, isMDIWindowTitleIgnored.
    QCOMPARE(style->property("activeTabAccented").toBool(), true);
    QCOMPARE(style->property("ignoreMDIWindowTitle").toBool(), true);
}

void tst_OfficeStyle::menuItemSize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("widthChange"); // against the item without tab, sub-menu or default
    QTest::newRow("plain") << int(QStyleOptionMenuItem::Normal) << QStringLiteral("Open") << false << 0;
    // The tab character separates the caption from the shortcut, and its presence is what adds the
    // 20 pixels.
    QTest::newRow("shortcut") << int(QStyleOptionMenuItem::Normal) << QStringLiteral("Open\tCtrl+O") << false << 20;
    QTest::newRow("sub-menu") << int(QStyleOptionMenuItem::SubMenu) << QStringLiteral("Open") << false << 12;
    QTest::newRow("icon") << int(QStyleOptionMenuItem::Normal) << QStringLiteral("Open") << true << 0;
}

// Rebuilds the expected size step by step from the base style's size. The order counts, because
// the final height is also part of the width.
void tst_OfficeStyle::menuItemSize()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(int, widthChange);
    Office2013Style style;
    QStyleOptionMenuItem option;
    option.menuItemType = QStyleOptionMenuItem::MenuItemType(type);
    option.text = text;
    option.maxIconWidth = 20;
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        option.icon = QIcon(pixmap);
    }
    const QSize contents(60, 20);
    // The qualified call bypasses the virtual override and returns the base size that the Office
    // style starts from.
    const QSize base = style.CommonStyle::sizeFromContents(QStyle::CT_MenuItem, &option, contents, nullptr);
    const QSize size = style.sizeFromContents(QStyle::CT_MenuItem, &option, contents, nullptr);
    int h = base.height();
    int w = base.width();
    if (icon) {
        // An icon of 16 pixels needs at least 20 in height and leaves the base width alone.
        // Without an icon, both dimensions shrink a little.
        h = qMax(h, 16 + 4);
    } else {
        h -= 2;
        w -= 6;
    }
    QCOMPARE(size.height(), h);
    // For a base size of W by H, the plain item has a height of H - 2 and a width of (W - 6) + 0 +
    // (H - 2) + 20 + 15, which is W + H + 27. The shortcut row adds 20 and comes to W + H + 47.
    // The icon column counts as at least 12, but maxIconWidth is 20 here.
    QCOMPARE(size.width(), w + widthChange + h + qMax(option.maxIconWidth, 12) + 15);

    QStyleOptionMenuItem separator;
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    // A separator without text has a fixed height of 9. With text, the height follows the font but
    // doesn't go below 22: a font height of 16 gives 22, and one of 20 gives 26.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &separator, contents, nullptr).height(), 9);
    separator.text = QStringLiteral("Section");
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &separator, contents, nullptr).height(),
             qMax(separator.fontMetrics.height() + 6, 22));
    // A foreign option has no menu item size.
    QStyleOption plain;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &plain, contents, nullptr), QSize(-1, -1));
}

void tst_OfficeStyle::pushButtonSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoDefault");
    QTest::newRow("text") << QStringLiteral("OK") << false;
    QTest::newRow("text, auto default") << QStringLiteral("OK") << true;
    QTest::newRow("no text") << QString() << false;
}

// The minimum is 75 by 23, scaled for the screen, and an auto-default button adds its indicator on
// both sides. A button without text is exempt from the minimum width but not from the minimum
// height, so icon-only buttons can stay narrow.
void tst_OfficeStyle::pushButtonSize()
{
    QFETCH(QString, text);
    QFETCH(bool, autoDefault);
    Office2013Style style;
    QStyleOptionButton option;
    option.text = text;
    if (autoDefault)
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QSize contents(20, 10);
    const QSize base = style.CommonStyle::sizeFromContents(QStyle::CT_PushButton, &option, contents, nullptr);
    const QSize size = style.sizeFromContents(QStyle::CT_PushButton, &option, contents, nullptr);
    // Twice the metric, because the default indicator surrounds the button on opposite sides.
    const int e = autoDefault ? 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator) : 0;
    const int s75 = CommonStylePrivate::dpiScaled(75, nullptr);
    QCOMPARE(size.width(), text.isEmpty() ? base.width() : qMax(base.width(), e + s75));
    QCOMPARE(size.height(), qMax(base.height(), e + CommonStylePrivate::dpiScaled(23, nullptr)));
}

// The mask is the tool tip's rectangle without its four corner pixels.
void tst_OfficeStyle::toolTipMask()
{
    Office2013Style style;
    QStyleOption option;
    option.rect = QRect(5, 7, 10, 4);
    QStyleHintReturnMask mask;
    // Called with the OfficeStyle qualifier because Office 2013 overrides the hint, as the last
    // check of this test shows.
    QCOMPARE(style.OfficeStyle::styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, &mask), 1);
    // The rectangle covers 10 by 4 pixels, which is 40, and without the corners 36 remain. It
    // spans x from 5 to 14 and y from 7 to 10, so (5, 7) and (14, 10) are corners, while (6, 7)
    // lies just beside one.
    QCOMPARE(regionArea(mask.region), 36);
    QVERIFY(!mask.region.contains(QPoint(5, 7)));
    QVERIFY(!mask.region.contains(QPoint(14, 10)));
    QVERIFY(mask.region.contains(QPoint(6, 7)));
    // Without return data the engine answers; Office 2013 itself asks for no mask.
    QCOMPARE(style.OfficeStyle::styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, nullptr),
             style.CommonStyle::styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, nullptr));
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, &mask), 0);
}

// Polishing replaces an area's background and unpolishing gives back the one it had before. The
// style has to remember this for each area separately.
void tst_OfficeStyle::mdiAreasKeepTheirOwnBackground()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QMdiArea first;
    QMdiArea second;
    first.setBackground(QBrush(Qt::red));
    second.setBackground(QBrush(Qt::green));
    style->polish(&first);
    // Both areas are polished before either is restored. A style that kept a single saved brush
    // would give both areas the same colour back, and one of the final checks would fail.
    style->polish(&second);
    QCOMPARE(first.background().color(), first.palette().color(QPalette::Dark));
    style->unpolish(&first);
    style->unpolish(&second);
    QCOMPARE(first.background().color(), QColor(Qt::red));
    QCOMPARE(second.background().color(), QColor(Qt::green));
}

void tst_OfficeStyle::highlightFollowsPaletteColour()
{
    // Starts from an empty cache, so a highlight pixmap left by an earlier test can't answer for
    // the first colour.
    QPixmapCache::clear();
    Office2013Style style;
    QListView view;
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 12);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected;
    option.showDecorationSelected = true;
    // OnlyOne makes the item both the beginning and the end of its row, so the highlight is drawn
    // as one closed piece.
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    for (const QColor &color : { QColor(Qt::red), QColor(Qt::blue) }) {
        option.palette.setColor(QPalette::Active, QPalette::Highlight, color);
        QImage image = canvas(40, 12);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &view);
        painter.end();
        // A cached pixmap of the first colour must not answer for the second.
        QCOMPARE(pixelAt(image, 20, 6), color);
    }
}

// Whether hovering shows depends on the view's selection mode, while a selected item is painted in
// either case. White is the empty canvas and means that nothing was drawn.
void tst_OfficeStyle::selectionNeedsSelectableViewForHover()
{
    Office2013Style style;
    QListView view;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 12);
    option.showDecorationSelected = true;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x20, 0x60, 0xC0));
    // The option and the view are captured by reference. Each call replaces the whole state, and a
    // later change of the view's selection mode takes effect in the next call.
    const auto paint = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | QStyle::State_Active | state;
        QImage image = canvas(40, 12);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &view);
        painter.end();
        return pixelAt(image, 20, 6);
    };
    view.setSelectionMode(QAbstractItemView::NoSelection);
    QCOMPARE(paint(QStyle::State_Selected), QColor(0x20, 0x60, 0xC0));
    QCOMPARE(paint(QStyle::State_MouseOver), QColor(Qt::white));
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    const QColor hover = paint(QStyle::State_MouseOver);
    QVERIFY(hover != QColor(Qt::white));
    // The hover colour is not fixed to a value, only to being lighter than the highlight, so it
    // can't be confused with a selection.
    QVERIFY(hover.lightness() > QColor(0x20, 0x60, 0xC0).lightness());
}

// Items without children get no branch lines at all, although the state asks for an item with a
// sibling below it. Only the arrow of an item with children is drawn.
void tst_OfficeStyle::branchDrawsOnlyExpandableArrow()
{
    Office2013Style style;
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled | QStyle::State_Item | QStyle::State_Sibling;
    QImage plain = canvas(16, 16);
    QPainter painter(&plain);
    style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, nullptr);
    painter.end();
    // All 256 pixels must still be white, which proves that not even a faint line was drawn.
    QCOMPARE(countColor(plain, Qt::white), 16 * 16);

    option.state |= QStyle::State_Children;
    QImage closed = canvas(16, 16);
    painter.begin(&closed);
    style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, nullptr);
    painter.end();
    // The flags add up: the closed arrow is painted with Children alone, and Open then comes on
    // top of it.
    option.state |= QStyle::State_Open;
    QImage open = canvas(16, 16);
    painter.begin(&open);
    style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, nullptr);
    painter.end();
    QVERIFY(countColor(closed, Qt::white) < 16 * 16);
    QVERIFY(countColor(open, Qt::white) < 16 * 16);
    // Both images show something, so this makes sure that open and closed items can be told apart.
    QVERIFY(closed != open);
}

void tst_OfficeStyle::itemCheckMarks()
{
    Office2013Style style;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette.setColor(QPalette::Text, Qt::black);
    // Green appears nowhere else in the option, so counting green pixels shows whether the
    // palette's Button colour was used.
    option.palette.setColor(QPalette::Button, Qt::green);
    const auto paint = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | state;
        QImage image = canvas(20, 20);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, nullptr);
        painter.end();
        return image;
    };
    const QImage off = paint(QStyle::State_Off);
    const QImage on = paint(QStyle::State_On);
    const QImage partial = paint(QStyle::State_NoChange);
    // The box is the same; a checked box adds the tick inside it.
    QVERIFY(countColor(on, Qt::white) < countColor(off, Qt::white));
    QCOMPARE(countColor(off, Qt::green), 0);
    // Only the partial state fills with the Button colour, which the unchecked box must not
    // contain at all.
    QVERIFY(countColor(partial, Qt::green) > 0);
    QCOMPARE(pixelAt(off, 10, 10), QColor(Qt::white));
}

void tst_OfficeStyle::tabBarsDoNotExpand()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QTabBar bar;
    // Set explicitly, so that the check after polishing shows a change made by the style and not
    // the tab bar's initial value.
    bar.setExpanding(true);
    style->polish(&bar);
    QVERIFY(!bar.expanding());
    QVERIFY(bar.testAttribute(Qt::WA_Hover));
}

// Each row names a kind of widget and what polish should leave on it: hover tracking on the widget
// itself, hover tracking on an item view's viewport, and the small-size attribute, which is
// expected for the ribbon bar alone.
void tst_OfficeStyle::polishSinglesOutClasses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("viewportHover");
    QTest::addColumn<bool>("smallSize");
    QTest::newRow("label") << QStringLiteral("label") << false << false << false;
    QTest::newRow("check box") << QStringLiteral("check box") << true << false << false;
    // Expected to match the check box row, although the exact class is unknown to the style.
    QTest::newRow("button subclass") << QStringLiteral("button subclass") << true << false << false;
    QTest::newRow("list view") << QStringLiteral("list view") << false << true << false;
    // The configuration gives tree views hover tracking of their own.
    QTest::newRow("tree widget") << QStringLiteral("tree widget") << true << true << false;
    QTest::newRow("table view") << QStringLiteral("table view") << false << true << false;
    QTest::newRow("ribbon bar") << QStringLiteral("ribbon bar") << false << false << true;
}

// What polish and unpolish do to a widget follows its class, however many
// widgets of other classes were polished in between and whether the class
// was seen before.
void tst_OfficeStyle::polishSinglesOutClasses()
{
    QFETCH(QString, kind);
    QFETCH(bool, hover);
    QFETCH(bool, viewportHover);
    QFETCH(bool, smallSize);
    // The entries are functions, so each pass gets new widgets that carry no attributes from an
    // earlier polish. The order of a QHash is arbitrary, which does no harm here, as the widget
    // under test is handled after the loop.
    const QHash<QString, std::function<QWidget *()>> make = {
        { QStringLiteral("label"), [] { return new QLabel; } },
        { QStringLiteral("check box"), [] { return new QCheckBox; } },
        { QStringLiteral("button subclass"), [] { return new DerivedButton; } },
        { QStringLiteral("list view"), [] { return new QListView; } },
        { QStringLiteral("tree widget"), [] { return new QTreeWidget; } },
        { QStringLiteral("table view"), [] { return new QTableView; } },
        { QStringLiteral("ribbon bar"), [] { return new RibbonBar; } },
    };
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    // In the second pass the style has already met the class under test. An answer remembered from
    // the first pass must give the same result as the first look.
    for (int pass = 0; pass < 2; ++pass) {
        // Every other kind first, so the widget under test is not the class asked last.
        for (auto it = make.cbegin(); it != make.cend(); ++it) {
            if (it.key() != kind) {
                const std::unique_ptr<QWidget> other(it.value()());
                style->polish(other.get());
            }
        }
        const std::unique_ptr<QWidget> widget(make.value(kind)());
        // Null for widgets that are not item views; they have no viewport to check, and
        // viewportHover is then not looked at.
        auto *view = qobject_cast<QAbstractItemView *>(widget.get());
        // Hover tracking is switched off first, on the widget and on the viewport, so that a flag
        // found afterwards can only come from polish.
        widget->setAttribute(Qt::WA_Hover, false);
        if (view != nullptr)
            view->viewport()->setAttribute(Qt::WA_Hover, false);
        style->polish(widget.get());
        QCOMPARE(widget->testAttribute(Qt::WA_Hover), hover);
        if (view != nullptr)
            QCOMPARE(view->viewport()->testAttribute(Qt::WA_Hover), viewportHover);
        QCOMPARE(widget->testAttribute(Qt::WA_MacSmallSize), smallSize);
        style->unpolish(widget.get());
        // Holds for each kind: the ribbon bar must lose the attribute again, and the others must
        // not gain it through unpolish.
        QVERIFY(!widget->testAttribute(Qt::WA_MacSmallSize));
    }
}

QTEST_MAIN(tst_OfficeStyle)
#include "tst_officestyle.moc"
