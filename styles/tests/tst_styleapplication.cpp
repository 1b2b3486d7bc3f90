// The suite's styles as an application meets them: with style sheets and
// popups, drawing the standard bars in every orientation, drawing without a
// design, and what an application has again after leaving a style.
#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using StyleFactory = std::function<QStyle *()>;

// Every style of the suite; design says whether it is a design-driven one.
void addStyleColumns()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<bool>("design");
}

struct StyleRow
{
    const char *name;
    StyleFactory factory;
    bool design;
};

QList<StyleRow> styleRows()
{
    return {
        { "WindowsUI", [] { return new WindowsUIStyle; }, true },
        { "Microsoft365", [] { return new Microsoft365Style; }, true },
        { "colourised", [] { return new FluentColorizedStyle; }, true },
        { "Office2013", [] { return new Office2013Style; }, false },
        { "Office2016", [] { return new Office2016Style; }, false },
        { "VisualStudio2019", [] { return new VisualStudio2019Style; }, false },
        { "Photoshop", [] { return new AdobePhotoshopStyle; }, false },
    };
}

// A design style whose design could not be read: the engine draws everything.
QStyle *withoutDesign()
{
    auto *style = new WindowsUIStyle;
    const bool loaded = style->loadDesign(QStringLiteral(":/no/such/design.designq"));
    Q_ASSERT(!loaded);
    Q_UNUSED(loaded);
    return style;
}

QImage grabbed(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// The bounding box of the pixels that differ between two images of one size.
QRect changedArea(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

enum SheetKind { ApplicationSheetFirst, ApplicationSheetAfter, WidgetSheet };

} // namespace

class tst_StyleApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void styleSheetsWithPopups_data();
    void styleSheetsWithPopups();
    void progressBarFillsFromItsStart_data();
    void progressBarFillsFromItsStart();
    void withoutDesignMenusAndSelectionsAreDrawn();
    void partlyCheckedItemIsNoTick_data();
    void partlyCheckedItemIsNoTick();
    void checkedIndicatorShowsItsMark_data();
    void checkedIndicatorShowsItsMark();
    void classPalettesUnderStyleSheet_data();
    void classPalettesUnderStyleSheet();
    void noWindowsOfItsOwn_data();
    void noWindowsOfItsOwn();
    void leavingGivesTheApplicationBack_data();
    void leavingGivesTheApplicationBack();
    void leavingGivesSizesBack_data();
    void leavingGivesSizesBack();
    void leavingKeepsSubWindowSizeSetMeanwhile_data();
    void leavingKeepsSubWindowSizeSetMeanwhile();
    void themeSwitchReachesStyleSheetWidgets_data();
    void themeSwitchReachesStyleSheetWidgets();
    void styleConfigRefreshesTheStyleOnly_data();
    void styleConfigRefreshesTheStyleOnly();
    void themeSwitchKeepsWhatTheApplicationSet_data();
    void themeSwitchKeepsWhatTheApplicationSet();
    void formsHaveMargins_data();
    void formsHaveMargins();
    void settingsTakeEffectAtOnce();
    void themeReportsWhatWasSet();
};

void tst_StyleApplication::cleanup()
{
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Popups are windows of their own that their parents delete (a combo
    // box reads its list's container as it goes).
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() == nullptr)
            windows.append(window);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data();
    QApplication::setPalette(QPalette());
}

void tst_StyleApplication::styleSheetsWithPopups_data()
{
    addStyleColumns();
    QTest::addColumn<int>("sheet");
    for (const StyleRow &row : styleRows()) {
        QTest::addRow("%s, application sheet first", row.name) << row.factory << row.design << int(ApplicationSheetFirst);
        QTest::addRow("%s, application sheet after", row.name) << row.factory << row.design << int(ApplicationSheetAfter);
        QTest::addRow("%s, widget sheet", row.name) << row.factory << row.design << int(WidgetSheet);
    }
}

// Polishing a popup under a style sheet re-parents it when its window flags
// change; the style must not change them again each time it is polished.
void tst_StyleApplication::styleSheetsWithPopups()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, design);
    QFETCH(int, sheet);
    const QString rules = QStringLiteral("QLabel { color: black; }");
    if (sheet == ApplicationSheetFirst)
        qApp->setStyleSheet(rules);
    QApplication::setStyle(factory());
    if (sheet == ApplicationSheetAfter)
        qApp->setStyleSheet(rules);

    auto *window = new QWidget;
    if (sheet == WidgetSheet)
        window->setStyleSheet(rules);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Label")));
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    layout->addWidget(combo);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto *menu = new QMenu(window);
    menu->addAction(QStringLiteral("Open"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Close"));
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    if (design)
        QVERIFY(menu->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!menu->grab().isNull());
    menu->hide();

    QToolTip::showText(window->mapToGlobal(QPoint(5, 5)), QStringLiteral("Tip"), window);
    QTRY_VERIFY(QToolTip::isVisible());
    QToolTip::hideText();

    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();

    QComboBox parentless;
    parentless.addItem(QStringLiteral("Alone"));
    parentless.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parentless));

    // Leaving gives the popup its own frame back.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(!menu->windowFlags().testFlag(Qt::FramelessWindowHint));
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void tst_StyleApplication::progressBarFillsFromItsStart_data()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("inverted");
    QList<QPair<QByteArray, StyleFactory>> styles;
    for (const StyleRow &row : styleRows())
        styles.append({ row.name, row.factory });
    styles.append({ "WindowsUI without design", [] { return withoutDesign(); } });
    styles.append({ "Fusion", [] { return QStyleFactory::create(QStringLiteral("Fusion")); } });
    for (const auto &style : std::as_const(styles)) {
        for (bool vertical : { false, true }) {
            for (bool inverted : { false, true }) {
                QTest::addRow("%s, %s%s", style.first.constData(), vertical ? "vertical" : "horizontal",
                              inverted ? ", inverted" : "")
                    << style.second << vertical << inverted;
            }
        }
    }
}

// Half a bar is filled from the bar's start: the left of a horizontal bar,
// the bottom of a vertical one, the other end when inverted.
void tst_StyleApplication::progressBarFillsFromItsStart()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, vertical);
    QFETCH(bool, inverted);
    std::unique_ptr<QStyle> style(factory());
    QProgressBar bar;
    bar.setStyle(style.get());
    bar.setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    bar.setInvertedAppearance(inverted);
    bar.setTextVisible(false);
    bar.setRange(0, 100);
    bar.resize(vertical ? QSize(24, 240) : QSize(240, 24));
    bar.setValue(0);
    const QImage empty = grabbed(&bar);
    bar.setValue(50);
    const QImage half = grabbed(&bar);
    const QRect filled = changedArea(empty, half);
    QVERIFY2(!filled.isEmpty(), "nothing was filled");
    const int length = vertical ? bar.height() : bar.width();
    const int start = vertical ? (inverted ? filled.top() : bar.height() - 1 - filled.bottom())
                               : (inverted ? bar.width() - 1 - filled.right() : filled.left());
    const int extent = vertical ? filled.height() : filled.width();
    // The chunk starts near its end of the bar and covers about half of it.
    QVERIFY2(start < length / 8, qPrintable(QStringLiteral("chunk starts %1 px from its end").arg(start)));
    QVERIFY2(qAbs(extent - length / 2) < length / 8,
             qPrintable(QStringLiteral("chunk covers %1 of %2 px").arg(extent).arg(length)));
    bar.setStyle(nullptr);
}

// With no design, menus and the selection in item views come from the
// engine and its base style: nothing is left blank.
void tst_StyleApplication::withoutDesignMenusAndSelectionsAreDrawn()
{
    std::unique_ptr<QStyle> style(withoutDesign());

    QMenu menu;
    menu.setStyle(style.get());
    QAction *action = menu.addAction(QStringLiteral("Open"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Close"));
    menu.resize(menu.sizeHint());
    const QImage first = grabbed(&menu);
    action->setText(QStringLiteral("Save all"));
    const QImage second = grabbed(&menu);
    QVERIFY2(first != second, "the menu items are not drawn");
    // The panel is filled: a translucent menu would show the white canvas.
    const QPoint inside(menu.width() / 2, menu.height() - 3);
    QImage black(menu.size(), QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    menu.render(&black);
    QCOMPARE(black.pixel(inside), second.pixel(inside));
    menu.setStyle(nullptr);

    QListWidget list;
    list.setStyle(style.get());
    list.addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    list.resize(200, 100);
    list.setCurrentRow(-1);
    const QImage unselected = grabbed(&list);
    list.setCurrentRow(0);
    list.item(0)->setSelected(true);
    const QImage selected = grabbed(&list);
    const QRect row = list.visualItemRect(list.item(0)).translated(list.viewport()->pos());
    const QPoint blank(row.right() - 4, row.center().y());
    QVERIFY2(unselected.pixel(blank) != selected.pixel(blank), "the selection is not drawn");
    list.setStyle(nullptr);
}

void tst_StyleApplication::partlyCheckedItemIsNoTick_data()
{
    addStyleColumns();
    for (const StyleRow &row : styleRows()) {
        if (!row.design)
            QTest::addRow("%s", row.name) << row.factory << row.design;
    }
}

// A partly checked item-view check is told from a checked one by its mark:
// most of the tick's pixels are not drawn alike.
void tst_StyleApplication::partlyCheckedItemIsNoTick()
{
    QFETCH(StyleFactory, factory);
    std::unique_ptr<QStyle> style(factory());
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 30, 30);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Base, Qt::white);
    const auto paint = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | state;
        QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, nullptr);
        return image;
    };
    const QImage off = paint(QStyle::State_Off);
    const QImage on = paint(QStyle::State_On);
    const QImage partial = paint(QStyle::State_NoChange);
    int tick = 0;
    int alike = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (on.pixel(x, y) == off.pixel(x, y))
                continue;
            ++tick;
            alike += partial.pixel(x, y) == on.pixel(x, y);
        }
    }
    QVERIFY2(tick > 0, "no tick was drawn");
    QVERIFY2(alike * 2 < tick, qPrintable(QStringLiteral("%1 of %2 tick pixels drawn alike").arg(alike).arg(tick)));
    QVERIFY(partial != off);
}

void tst_StyleApplication::noWindowsOfItsOwn_data()
{
    addStyleColumns();
    for (const StyleRow &row : styleRows())
        QTest::addRow("%s", row.name) << row.factory << row.design;
}

// An application that walks its top-level widgets (to close them, to find a
// window, to check none is left) finds only its own: installing a style and
// switching its themes leaves no window of the style's.
void tst_StyleApplication::noWindowsOfItsOwn()
{
    QFETCH(StyleFactory, factory);
    const QWidgetList before = QApplication::topLevelWidgets();
    QStyle *style = factory();
    QApplication::setStyle(style);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QMetaProperty theme = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    for (int i = 0; i < theme.enumerator().keyCount(); ++i) {
        if (qstrcmp(theme.enumerator().key(i), "Custom") != 0)
            style->setProperty("theme", theme.enumerator().value(i));
    }
    QCoreApplication::processEvents();
    QWidgetList extra;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != &window && !before.contains(widget))
            extra.append(widget);
    }
    QStringList names;
    for (QWidget *widget : std::as_const(extra))
        names << QLatin1String(widget->metaObject()->className());
    QVERIFY2(extra.isEmpty(), qPrintable(names.join(QLatin1String(", "))));
}

void tst_StyleApplication::leavingGivesTheApplicationBack_data()
{
    addStyleColumns();
    QTest::addColumn<bool>("ownPalette");
    for (const StyleRow &row : styleRows()) {
        QTest::addRow("%s", row.name) << row.factory << row.design << false;
        QTest::addRow("%s, application palette", row.name) << row.factory << row.design << true;
    }
}

// What the style changed on the application and its widgets, those made
// while it was installed included, is as before once the application leaves it.
void tst_StyleApplication::leavingGivesTheApplicationBack()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, ownPalette);
    if (ownPalette) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, QColor(0x336699));
        QApplication::setPalette(palette);
    }
    const QPalette paletteBefore = QApplication::palette();

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *menuBar = new QMenuBar;
    QMenu *menu = menuBar->addMenu(QStringLiteral("File"));
    menu->addAction(QStringLiteral("Open"));
    layout->setMenuBar(menuBar);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    window.resize(240, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const bool viewportFill = list->viewport()->autoFillBackground();
    const QImage before = window.grab().toImage();

    QApplication::setStyle(factory());
    // A widget made while the style is installed, never shown.
    auto *meanwhile = new QPushButton(QStringLiteral("Later"));
    layout->addWidget(meanwhile);
    meanwhile->hide();
    window.grab();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCOMPARE(QApplication::palette().color(QPalette::Window), paletteBefore.color(QPalette::Window));
    QCOMPARE(QApplication::palette(), paletteBefore);
    QCOMPARE(list->viewport()->autoFillBackground(), viewportFill);
    QCOMPARE(menu->font(), QApplication::font(menu));
    QCOMPARE(meanwhile->font(), QPushButton().font());
    delete meanwhile;
    // The windows take the palette back once the switch is over.
    QTRY_COMPARE(window.palette().color(QPalette::Window), paletteBefore.color(QPalette::Window));
    const QImage after = window.grab().toImage();
    if (after != before) {
        before.save(QDir::temp().filePath(QStringLiteral("leaving-before.png")));
        after.save(QDir::temp().filePath(QStringLiteral("leaving-after.png")));
    }
    QVERIFY2(after == before, "the window differs after leaving the style");
    QApplication::setPalette(QPalette());
}

namespace {

// What a style may change of a widget's size and that must be as before
// once the application leaves it.
struct WidgetSizes
{
    QRect geometry;
    QSize minimumSize;
    QSize maximumSize;
    QSize sizeHint;
    QMargins contentsMargins;
    QFont font;
    bool operator==(const WidgetSizes &other) const
    {
        return geometry == other.geometry && minimumSize == other.minimumSize && maximumSize == other.maximumSize
            && sizeHint == other.sizeHint && contentsMargins == other.contentsMargins && font == other.font;
    }
};

QString describe(const WidgetSizes &sizes)
{
    const auto text = [](const QSize &size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); };
    const QRect &g = sizes.geometry;
    const QMargins &m = sizes.contentsMargins;
    return QStringLiteral("geometry %1,%2 %3 min %4 max %5 hint %6 margins %7,%8,%9,%10 font %11")
        .arg(g.x()).arg(g.y()).arg(text(g.size()), text(sizes.minimumSize), text(sizes.maximumSize),
             text(sizes.sizeHint)).arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom())
        .arg(sizes.font.toString());
}

WidgetSizes sizesOf(const QWidget *widget)
{
    return { widget->geometry(), widget->minimumSize(), widget->maximumSize(), widget->sizeHint(),
             widget->contentsMargins(), widget->font() };
}

// The sizes of the widgets under root, named by their place, and the
// rectangle of each tab.
QMap<QString, QString> sizesUnder(QWidget *root)
{
    QMap<QString, QString> sizes;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (int i = 0; i < widgets.size(); ++i) {
        const QWidget *widget = widgets.at(i);
        // Scroll bars come and go with the space the content takes, and Qt
        // lays out hidden widgets only when they are shown.
        if (!widget->isVisible() || widget->inherits("QScrollBar")
            || widget->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        const QString name = QString::number(i) + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className())
            + QLatin1Char(' ') + widget->objectName();
        sizes.insert(name, describe(sizesOf(widget)));
        if (auto *tabBar = qobject_cast<const QTabBar *>(widget)) {
            for (int tab = 0; tab < tabBar->count(); ++tab) {
                const QRect r = tabBar->tabRect(tab);
                sizes.insert(name + QStringLiteral(" tab %1").arg(tab),
                             QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
            }
        }
    }
    return sizes;
}

} // namespace

void tst_StyleApplication::leavingGivesSizesBack_data()
{
    addStyleColumns();
    QTest::addColumn<QList<QSize>>("documentSizes");
    QTest::addColumn<bool>("windowFirst");
    QList<QPair<QByteArray, StyleFactory>> styles;
    // Qt's own style, the comparison: what Qt itself gives back.
    styles.append({ "Windows", [] { return QStyleFactory::create(QStringLiteral("Windows")); } });
    for (const StyleRow &row : styleRows())
        styles.append({ row.name, row.factory });
    // Of different sizes, all lower than a design's scroll bars let a text
    // edit be; the small ones also below the other suite styles' minimum.
    const QList<QSize> one = { QSize(200, 120) };
    const QList<QSize> three = { QSize(200, 120), QSize(220, 130), QSize(240, 140) };
    const QList<QSize> small = { QSize(160, 100), QSize(180, 100) };
    for (const auto &style : std::as_const(styles)) {
        const char *name = style.first.constData();
        QTest::addRow("%s, one document", name) << style.second << false << one << false;
        QTest::addRow("%s, three documents", name) << style.second << false << three << false;
        QTest::addRow("%s, three documents made window first", name) << style.second << false << three << true;
        QTest::addRow("%s, small documents", name) << style.second << false << small << false;
        QTest::addRow("%s, small documents made window first", name) << style.second << false << small << true;
    }
}

// Tabs, tool-box buttons and MDI sub-windows have the sizes they had before
// the style once the application leaves it: what polish set, unpolish takes
// back. Qt tells the widgets of the next style in the order of a hash, a
// sub-window before or after its content; several documents make both
// orders likely in one run.
void tst_StyleApplication::leavingGivesSizesBack()
{
    QFETCH(StyleFactory, factory);
    QFETCH(QList<QSize>, documentSizes);
    QFETCH(bool, windowFirst);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    for (const QTabWidget::TabPosition position : { QTabWidget::North, QTabWidget::West }) {
        auto *tabs = new QTabWidget;
        tabs->setTabPosition(position);
        tabs->addTab(new QLabel(QStringLiteral("First page")), QStringLiteral("First"));
        tabs->addTab(new QLabel(QStringLiteral("Second page")), QStringLiteral("Second tab"));
        layout->addWidget(tabs);
    }
    auto *toolBox = new QToolBox;
    toolBox->addItem(new QLabel(QStringLiteral("One")), QStringLiteral("Page one"));
    toolBox->addItem(new QLabel(QStringLiteral("Two")), QStringLiteral("Page two"));
    layout->addWidget(toolBox);
    auto *area = new QMdiArea;
    QList<QMdiSubWindow *> subWindows;
    for (int document = 0; document < documentSizes.size(); ++document) {
        QMdiSubWindow *sub = nullptr;
        if (windowFirst) {
            sub = new QMdiSubWindow;
            sub->setWidget(new QTextEdit(QStringLiteral("Text")));
            area->addSubWindow(sub);
        } else {
            sub = area->addSubWindow(new QTextEdit(QStringLiteral("Text")));
        }
        sub->setWindowTitle(QStringLiteral("Document %1").arg(document + 1));
        sub->setGeometry(QRect(QPoint(10 + 30 * document, 10 + 20 * document), documentSizes.at(document)));
        subWindows.append(sub);
    }
    layout->addWidget(area);
    window.resize(420, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QMdiSubWindow *sub : std::as_const(subWindows))
        QTRY_VERIFY(sub->isVisible());
    QCoreApplication::processEvents();
    const QMap<QString, QString> before = sizesUnder(&window);

    QApplication::setStyle(factory());
    QCoreApplication::processEvents();
    window.grab();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCoreApplication::processEvents();

    // Each difference as "widget: before -> after".
    const auto differences = [&]() {
        QStringList list;
        const QMap<QString, QString> after = sizesUnder(&window);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.value(it.key()) != it.value())
                list.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key()));
        }
        return list;
    };
    QTRY_VERIFY2(differences().isEmpty(), qPrintable(differences().join(QLatin1Char('\n'))));
}

void tst_StyleApplication::leavingKeepsSubWindowSizeSetMeanwhile_data()
{
    addStyleColumns();
    for (const StyleRow &row : styleRows())
        QTest::addRow("%s", row.name) << row.factory << row.design;
}

// A small sub-window the style grew and the application then resized keeps
// the size it was given: only a size the style set is taken back.
void tst_StyleApplication::leavingKeepsSubWindowSizeSetMeanwhile()
{
    QFETCH(StyleFactory, factory);
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(new QTextEdit(QStringLiteral("Text")));
    const QSize small(100, 50);
    sub->setGeometry(QRect(QPoint(10, 10), small));
    area.resize(480, 360);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTRY_VERIFY(sub->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(sub->size(), small);

    QApplication::setStyle(factory());
    // The style's minimum grows the sub-window; without that, the row shows
    // nothing.
    QTRY_VERIFY(sub->size() != small);
    const QSize set = sub->size() + QSize(60, 40);
    sub->resize(set);
    QCoreApplication::processEvents();
    QCOMPARE(sub->size(), set);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(sub->size(), set);
}

void tst_StyleApplication::themeSwitchReachesStyleSheetWidgets_data()
{
    addStyleColumns();
    for (const StyleRow &row : styleRows())
        QTest::addRow("%s", row.name) << row.factory << row.design;
}

// A widget with a style sheet of its own looks after a theme switch as one
// made in the new theme does.
void tst_StyleApplication::themeSwitchReachesStyleSheetWidgets()
{
    QFETCH(StyleFactory, factory);
    QStyle *style = factory();
    QApplication::setStyle(style);
    const QMetaProperty theme = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    QVERIFY(theme.isValid() && theme.isEnumType());

    // A window with a sheet of its own, which its widgets draw with too.
    struct SheetWindow
    {
        QWidget window;
        QListWidget *list = new QListWidget;
        QPushButton *button = new QPushButton(QStringLiteral("Push"));
        SheetWindow()
        {
            window.setStyleSheet(QStringLiteral("QPushButton { font-style: italic; }"));
            list->setStyleSheet(QStringLiteral("QListWidget { font-weight: bold; }"));
            list->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
            list->setCurrentRow(0);
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(list);
            layout->addWidget(button);
            window.setFixedSize(160, 140);
            window.show();
        }
    };
    // Brush by brush: palettes equal in colour may differ in what they resolve.
    const auto samePalette = [](const QPalette &a, const QPalette &b) {
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (a.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role))
                    != b.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)))
                    return false;
            }
        }
        return true;
    };
    SheetWindow before;
    QVERIFY(QTest::qWaitForWindowExposed(&before.window));

    const QMetaEnum themes = theme.enumerator();
    const int current = theme.read(style).toInt();
    const int last = themes.value(themes.keyCount() - 1);
    const int next = last != current ? last : themes.value(0);
    QVERIFY(theme.write(style, next));
    QCOMPARE(theme.read(style).toInt(), next);

    SheetWindow after;
    QVERIFY(QTest::qWaitForWindowExposed(&after.window));
    QCoreApplication::processEvents();
    QVERIFY(samePalette(before.window.palette(), after.window.palette()));
    QVERIFY(samePalette(before.list->palette(), after.list->palette()));
    QVERIFY(samePalette(before.button->palette(), after.button->palette()));
    QCOMPARE(before.list->autoFillBackground(), after.list->autoFillBackground());
    // Each drawn as the active window.
    const auto activeGrab = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) ? grabbed(window) : QImage();
    };
    const QImage afterImage = activeGrab(&after.window);
    QVERIFY(!afterImage.isNull());
    QCOMPARE(activeGrab(&before.window), afterImage);
}

void tst_StyleApplication::styleConfigRefreshesTheStyleOnly_data()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("initialTheme");
    QTest::newRow("Office2013") << StyleFactory([] { return new Office2013Style; })
                                << QStringLiteral(":/res/Office2013/") << QStringLiteral("Dark")
                                << QStringLiteral("White");
    QTest::newRow("Office2016") << StyleFactory([] { return new Office2016Style; })
                                << QStringLiteral(":/res/Office2016/") << QStringLiteral("Black")
                                << QStringLiteral("Colorful");
    QTest::newRow("VisualStudio2019") << StyleFactory([] { return new VisualStudio2019Style; })
                                      << QStringLiteral(":/res/VisualStudio2019/") << QStringLiteral("Dark")
                                      << QStringLiteral("Blue");
    QTest::newRow("Photoshop") << StyleFactory([] { return new AdobePhotoshopStyle; })
                               << QStringLiteral(":/res/AdobePhotoshop/") << QStringLiteral("Black")
                               << QStringLiteral("LightGray");
}

// A configuration loaded into the installed style shows at once, and the
// application's own entries of the shared pixmap cache stay where they were.
void tst_StyleApplication::styleConfigRefreshesTheStyleOnly()
{
    QFETCH(StyleFactory, factory);
    QFETCH(QString, folder);
    QFETCH(QString, theme);
    QFETCH(QString, initialTheme);
    auto *style = qobject_cast<CommonStyle *>(factory());
    QVERIFY(style != nullptr);
    QApplication::setStyle(style);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    layout->addWidget(new QLineEdit(QStringLiteral("Edit")));
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    list->setCurrentRow(0);
    layout->addWidget(list);
    window.resize(240, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = grabbed(&window);

    QPixmap applicationPixmap(8, 8);
    applicationPixmap.fill(Qt::red);
    const QString applicationName = QStringLiteral("application-pixmap");
    QPixmapCache::insert(applicationName, applicationPixmap);
    const QPixmapCache::Key applicationKey = QPixmapCache::insert(applicationPixmap);

    style->setStyleConfig(folder, theme);
    QPixmap found;
    QVERIFY(QPixmapCache::find(applicationName, &found));
    QCOMPARE(found.toImage(), applicationPixmap.toImage());
    QVERIFY(QPixmapCache::find(applicationKey, &found));
    QCOMPARE(found.toImage(), applicationPixmap.toImage());
    QVERIFY2(grabbed(&window) != before, "the window keeps the look of the previous configuration");

    // Back to the configuration the style started with: its look again.
    style->setStyleConfig(folder, initialTheme);
    QCOMPARE(grabbed(&window), before);
    QPixmapCache::remove(applicationName);
    QPixmapCache::remove(applicationKey);
}

void tst_StyleApplication::themeSwitchKeepsWhatTheApplicationSet_data()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<int>("theme");
    for (const StyleRow &row : styleRows()) {
        std::unique_ptr<QStyle> probe(row.factory());
        const QMetaObject *meta = probe->metaObject();
        const QMetaEnum themes = meta->property(meta->indexOfProperty("theme")).enumerator();
        for (int i = 0; i < themes.keyCount(); ++i) {
            if (qstrcmp(themes.key(i), "Custom") != 0)
                QTest::addRow("%s, to %s", row.name, themes.key(i)) << row.factory << themes.value(i);
        }
    }
}

// What the application sets on its widgets once they are shown stays over a
// switch to another theme: a label's own fill and a list's own base colour.
void tst_StyleApplication::themeSwitchKeepsWhatTheApplicationSet()
{
    QFETCH(StyleFactory, factory);
    QFETCH(int, theme);
    QStyle *style = factory();
    const QMetaObject *meta = style->metaObject();
    const QMetaEnum themes = meta->property(meta->indexOfProperty("theme")).enumerator();
    // Start from another theme than the one switched to.
    const int start = themes.value(0) == theme ? themes.value(1) : themes.value(0);
    style->setProperty("theme", start);
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Status"));
    auto *list = new QListWidget;
    list->addItem(QStringLiteral("Item"));
    layout->addWidget(label);
    layout->addWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    label->setAutoFillBackground(true);
    QPalette red = label->palette();
    red.setColor(QPalette::Window, QColor(0xff0000));
    label->setPalette(red);
    QPalette pink = list->palette();
    pink.setColor(QPalette::Base, QColor(0xffc0c0));
    list->setPalette(pink);

    style->setProperty("theme", theme);
    QCOMPARE(style->property("theme").toInt(), theme);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0xff0000));
    QCOMPARE(list->palette().color(QPalette::Base), QColor(0xffc0c0));
    // What the style itself set is set again.
    const QImage shown = grabbed(label);
    QCOMPARE(shown.pixelColor(1, 1), QColor(0xff0000));
}

void tst_StyleApplication::formsHaveMargins_data()
{
    addStyleColumns();
    for (const StyleRow &row : styleRows())
        QTest::addRow("%s", row.name) << row.factory << row.design;
    QTest::addRow("without design") << StyleFactory(withoutDesign) << true;
}

// A form's labels and bars keep off the window's edges, as under the
// standard styles.
void tst_StyleApplication::formsHaveMargins()
{
    QFETCH(StyleFactory, factory);
    QApplication::setStyle(factory());
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *label = new QLabel(QStringLiteral("Name"));
    auto *bar = new QProgressBar;
    bar->setValue(30);
    layout->addWidget(label);
    layout->addWidget(bar);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QMargins margins = layout->contentsMargins();
    QVERIFY2(margins.left() > 0 && margins.top() > 0 && margins.right() > 0 && margins.bottom() > 0,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom())));
    QVERIFY(label->x() > 0);
    QVERIFY(bar->geometry().right() < form.width() - 1);
}

// A setting changed while the style is in use reaches the widgets it has
// already polished, not only those polished later.
void tst_StyleApplication::settingsTakeEffectAtOnce()
{
    auto *style = new WindowsUIStyle;
    QApplication::setStyle(style);
    QWidget window;
    auto *menu = new QMenu(&window);
    menu->addAction(QStringLiteral("Open"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu->ensurePolished();
    QVERIFY(style->menuDropShadow());
    QVERIFY(!(menu->windowFlags() & Qt::NoDropShadowWindowHint));
    style->setMenuDropShadow(false);
    QVERIFY(menu->windowFlags() & Qt::NoDropShadowWindowHint);
    style->setMenuDropShadow(true);
    QVERIFY(!(menu->windowFlags() & Qt::NoDropShadowWindowHint));
}

// A design loaded into the WindowsUI style whose theme names only contain
// the light and dark names reports the theme set, as it is matched.
void tst_StyleApplication::themeReportsWhatWasSet()
{
    const Microsoft365Style registersItsDesign;
    WindowsUIStyle style;
    QVERIFY(style.loadDesign(QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq")));
    for (WindowsUIStyle::Theme theme : { WindowsUIStyle::Light, WindowsUIStyle::Dark, WindowsUIStyle::Light }) {
        style.setTheme(theme);
        QCOMPARE(style.theme(), theme);
    }
}

namespace {

// A design with a push button and nothing else: check boxes, group boxes
// and item-view checks get no component from it.
const char pushButtonOnlyDesign[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DesignDocument version="1.0">
<Themes>
  <Theme name="Light Theme"/>
  <Color uid="{B1000000-0000-0000-0000-000000000001}" name="Palette / Window / Active">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#fff0f0f0"/></ColorValue>
  </Color>
</Themes>
<Root><Children><Components><Children>
<Component name="Qt / PushButton" class="{B2000000-0000-0000-0000-000000000001}" canonicalWidth="100" canonicalHeight="30">
  <States>
    <State name="Default" active="true" width="100" height="30"><Appearance><Fill fillType="solid" color="#ffd0d0d0"/></Appearance></State>
  </States>
</Component>
</Children></Components></Children></Root>
</DesignDocument>
)";

// A check box whose indicator place a test can ask for.
class ShownCheckBox : public QCheckBox
{
public:
    using QCheckBox::initStyleOption;
    using QCheckBox::QCheckBox;
};

class ShownGroupBox : public QGroupBox
{
public:
    using QGroupBox::initStyleOption;
    using QGroupBox::QGroupBox;
};

double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double contrastOf(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb rgb) {
        return 0.2126 * channelLuminance(qRed(rgb)) + 0.7152 * channelLuminance(qGreen(rgb))
            + 0.0722 * channelLuminance(qBlue(rgb));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void tst_StyleApplication::checkedIndicatorShowsItsMark_data()
{
    QTest::addColumn<bool>("designWithoutCheckBox");
    QTest::addColumn<QString>("route");
    for (bool without : { false, true }) {
        for (const char *route : { "check box", "partly checked check box", "checkable group box", "item view item" }) {
            QTest::addRow("%s, %s", without ? "design without a check box" : "design not loaded", route)
                << without << QString::fromLatin1(route);
        }
    }
}

// A design style drawing check indicators without a design's component (the
// design has none, or none could be read) shows a checked or partly checked
// indicator with its mark: inside the indicator's frame the checked state
// differs from the unchecked one at 3:1, in a line at least as long as the
// indicator is high.
void tst_StyleApplication::checkedIndicatorShowsItsMark()
{
    QFETCH(bool, designWithoutCheckBox);
    QFETCH(QString, route);
    std::unique_ptr<WindowsUIStyle> style;
    QTemporaryDir dir;
    if (designWithoutCheckBox) {
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("buttons.design"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pushButtonOnlyDesign);
        file.close();
        style = std::make_unique<WindowsUIStyle>();
        QVERIFY(style->loadDesign(path));
    } else {
        style.reset(static_cast<WindowsUIStyle *>(withoutDesign()));
    }

    QWidget window;
    window.setStyle(style.get());
    auto *layout = new QVBoxLayout(&window);
    QWidget *shown = nullptr;
    QRect indicator;
    std::function<void(bool)> check;
    if (route == QLatin1String("check box") || route == QLatin1String("partly checked check box")) {
        auto *box = new ShownCheckBox(QStringLiteral("Remember me"));
        box->setStyle(style.get());
        box->setTristate(true);
        layout->addWidget(box);
        shown = box;
        const Qt::CheckState on = route == QLatin1String("check box") ? Qt::Checked : Qt::PartiallyChecked;
        check = [box, on](bool checked) { box->setCheckState(checked ? on : Qt::Unchecked); };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStyleOptionButton option;
        box->initStyleOption(&option);
        indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    } else if (route == QLatin1String("checkable group box")) {
        auto *group = new ShownGroupBox(QStringLiteral("Printing"));
        group->setStyle(style.get());
        group->setCheckable(true);
        auto *inner = new QVBoxLayout(group);
        inner->addWidget(new QLabel(QStringLiteral("Copies")));
        layout->addWidget(group);
        shown = group;
        check = [group](bool checked) { group->setChecked(checked); };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStyleOptionGroupBox option;
        group->initStyleOption(&option);
        indicator = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
    } else {
        auto *view = new QListView;
        view->setStyle(style.get());
        auto *model = new QStandardItemModel(view);
        auto *item = new QStandardItem(QStringLiteral("Report.docx"));
        item->setCheckable(true);
        model->appendRow(item);
        view->setModel(model);
        layout->addWidget(view);
        shown = view->viewport();
        check = [item](bool checked) { item->setCheckState(checked ? Qt::Checked : Qt::Unchecked); };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(model->index(0, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    }
    QVERIFY2(indicator.width() >= 6 && indicator.height() >= 6,
             qPrintable(QStringLiteral("an indicator of %1 x %2").arg(indicator.width()).arg(indicator.height())));
    check(false);
    const QImage unchecked = grabbed(shown);
    check(true);
    const QImage checked = grabbed(shown);
    // Inside the frame: a bevel's edges change with the state alone.
    const QRect inside = indicator.adjusted(2, 2, -2, -2).intersected(checked.rect());
    int mark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (contrastOf(unchecked.pixel(x, y), checked.pixel(x, y)) >= 3.0)
                ++mark;
        }
    }
    QVERIFY2(mark >= indicator.height() / 2,
             qPrintable(QStringLiteral("%1 pixels of the mark in an indicator %2 px high").arg(mark).arg(indicator.height())));
}

void tst_StyleApplication::classPalettesUnderStyleSheet_data()
{
    QTest::addColumn<bool>("sheetFirst");
    QTest::newRow("application sheet before the style") << true;
    QTest::newRow("application sheet after the style") << false;
}

// The per-class palette of a dialog reaches the widgets in it while the
// application has a style sheet, as it does without one: through theme
// switches, a widget polished again by the sheet and a widget added later.
// A palette the application set on a widget, and a colour the sheet gives
// one, stay; without the sheet, and after leaving the style, nothing of it
// is left on the widgets.
void tst_StyleApplication::classPalettesUnderStyleSheet()
{
    QFETCH(bool, sheetFirst);
    const QString sheet = QStringLiteral("QLineEdit[invalid=\"true\"]{border:1px solid red} QLabel#warning{color:#c00000}");
    if (sheetFirst)
        qApp->setStyleSheet(sheet);
    auto *style = new VisualStudio2019Style;
    style->setTheme(VisualStudio2019Style::Blue);
    QApplication::setStyle(style);
    if (!sheetFirst)
        qApp->setStyleSheet(sheet);

    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(QStringLiteral("Name:"));
    auto *edit = new QLineEdit(QStringLiteral("Report"));
    auto *group = new QGroupBox(QStringLiteral("Printing"));
    auto *inGroup = new QLabel(QStringLiteral("Copies"), group);
    (new QVBoxLayout(group))->addWidget(inGroup);
    auto *own = new QLabel(QStringLiteral("Own colours"));
    QPalette red = own->palette();
    red.setColor(QPalette::WindowText, QColor(0xff0000));
    own->setPalette(red);
    auto *warning = new QLabel(QStringLiteral("Warning"));
    warning->setObjectName(QStringLiteral("warning"));
    for (QWidget *widget : std::initializer_list<QWidget *>{ label, edit, group, own, warning })
        layout->addWidget(widget);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // What the dialog's class palette gives its text, theme by theme.
    const auto dialogText = [] { return QApplication::palette("QDialog").color(QPalette::WindowText); };
    // The first text that does not read as it should, if any.
    const auto fault = [&](const char *where) {
        const QColor expected = dialogText();
        const QList<QPair<QLabel *, QColor>> texts = { { label, expected },
                                                       { inGroup, expected },
                                                       { own, QColor(0xff0000) },
                                                       { warning, qApp->styleSheet().isEmpty() ? expected : QColor(0xc00000) } };
        for (const auto &[text, colour] : texts) {
            const QColor shown = text->palette().color(QPalette::WindowText);
            if (shown != colour)
                return QStringLiteral("%1: \"%2\" has %3, not %4")
                    .arg(QLatin1String(where), text->text(), shown.name(), colour.name());
        }
        return QString();
    };
    const auto reads = [&](const char *where) {
        const QString found = fault(where);
        if (!found.isEmpty())
            qWarning("%s", qPrintable(found));
        return found.isEmpty();
    };
    QVERIFY(dialog.palette().color(QPalette::Window) == QApplication::palette("QDialog").color(QPalette::Window));
    QVERIFY(reads("shown"));
    style->setTheme(VisualStudio2019Style::Dark);
    QVERIFY(reads("after a switch to Dark"));
    style->setTheme(VisualStudio2019Style::Blue);
    QVERIFY(reads("back in Blue"));

    // Polished again by the sheet as an application does for a dynamic
    // property, and a widget added while shown.
    edit->setProperty("invalid", true);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    label->style()->polish(label);
    auto *later = new QLabel(QStringLiteral("Later"));
    layout->addWidget(later);
    later->show();
    QTRY_COMPARE(later->palette().color(QPalette::WindowText), dialogText());
    QVERIFY(reads("polished again"));

    // The sheet gone: the dialog hands its palette down itself.
    qApp->setStyleSheet(QString());
    QVERIFY(!label->testAttribute(Qt::WA_SetPalette));
    QVERIFY(reads("without the sheet"));
    qApp->setStyleSheet(sheet);
    QVERIFY(reads("with the sheet again"));

    // Leaving the style leaves nothing of it on the widgets.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCoreApplication::processEvents();
    for (QWidget *widget : std::initializer_list<QWidget *>{ label, inGroup, later })
        QVERIFY2(!widget->testAttribute(Qt::WA_SetPalette), widget->metaObject()->className());
    QCOMPARE(own->palette().color(QPalette::WindowText), QColor(0xff0000));
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(0xc00000));
    QCOMPARE(label->palette().color(QPalette::WindowText), QLabel().palette().color(QPalette::WindowText));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(tst_StyleApplication)
#include "tst_styleapplication.moc"
