// The font an application sets, under every style and theme of the suite
// and in every order of setting font and style: every control's text drawn
// in exactly that font, the ribbon's included, and every text whole, the
// editors' at any size and scale.
#include "commonstyle_p.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "legibilitysupport.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"
#include "textrecorder.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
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

// Descenders, an accent over a capital and a descender beside it.
const QString sample = QStringLiteral("gjpqy \u00c4g");

// The editors with the option their style is asked with.
class LineEdit : public QLineEdit
{
public:
    using QLineEdit::initStyleOption;
    using QLineEdit::QLineEdit;
};

class SpinBox : public QSpinBox
{
public:
    using QSpinBox::initStyleOption;
};

class DoubleSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::initStyleOption;
};

class DateEdit : public QDateEdit
{
public:
    using QDateEdit::initStyleOption;
};

class ComboBox : public QComboBox
{
public:
    using QComboBox::initStyleOption;
};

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

// Whether a text is an icon drawn from an icon font: characters of the
// private use area alone.
bool isIconGlyph(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_PrivateUse || c.isSurrogate();
    });
}

// Whether a text is drawn in the font: the same family, style and weight,
// at the same height on the device (within a twentieth of a pixel).
QString fontDifference(const RecordedText &text, const QFont &font, double pixelSize)
{
    const QFontInfo drawn(text.font);
    const QFontInfo expected(font);
    QStringList differences;
    if (drawn.family() != expected.family())
        differences << QStringLiteral("family %1, not %2").arg(drawn.family(), expected.family());
    if (std::abs(text.pixelSize - pixelSize) > 0.05)
        differences << QStringLiteral("%1 px, not %2").arg(text.pixelSize, 0, 'f', 2).arg(pixelSize, 0, 'f', 2);
    if (drawn.weight() != expected.weight())
        differences << QStringLiteral("weight %1, not %2").arg(drawn.weight()).arg(expected.weight());
    if (drawn.italic() != expected.italic())
        differences << QStringLiteral("italic %1").arg(drawn.italic());
    return differences.join(QStringLiteral(", "));
}

// Where a text's box leaves the control, or the clips it is drawn under
// (half a pixel of rounding aside): a text may be drawn more than once in
// the same place under clips that add up to it (a progress bar's text over
// the done part and over the rest). Empty for a whole text.
QString cut(const RecordedText &text, const QList<RecordedText> &all, const QRectF &control)
{
    const auto describe = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x(), 0, 'f', 1)
            .arg(r.y(), 0, 'f', 1)
            .arg(r.width(), 0, 'f', 1)
            .arg(r.height(), 0, 'f', 1);
    };
    // The whole device pixels the box covers past half a pixel of rounding.
    const QRectF &box = text.box;
    const QRect inner(QPoint(qCeil(box.left() + 0.5), qCeil(box.top() + 0.5)),
                      QPoint(qFloor(box.right() - 0.5) - 1, qFloor(box.bottom() - 0.5) - 1));
    if (!inner.isValid())
        return QString();
    if (!(QRegion(inner) - QRegion(control.toAlignedRect())).isEmpty())
        return QStringLiteral("box %1 outside the control %2").arg(describe(box), describe(control));
    QRegion shown;
    for (const RecordedText &same : all) {
        if (same.text != text.text || same.box != text.box)
            continue;
        if (same.clip.isNull())
            return QString();
        shown += same.clip.toAlignedRect();
    }
    if (!(QRegion(inner) - shown).isEmpty())
        return QStringLiteral("box %1 cut by the clip %2").arg(describe(box), describe(text.clip));
    return QString();
}

// The rectangles an editor draws its text in, with their names.
QList<QPair<QString, QRect>> editRects(QWidget *widget)
{
    QStyle *style = widget->style();
    QList<QPair<QString, QRect>> rects;
    if (auto *edit = dynamic_cast<LineEdit *>(widget)) {
        QStyleOptionFrame option;
        edit->initStyleOption(&option);
        rects.append({ QStringLiteral("SE_LineEditContents"),
                       style->subElementRect(QStyle::SE_LineEditContents, &option, edit) });
    } else if (auto *combo = dynamic_cast<ComboBox *>(widget)) {
        QStyleOptionComboBox option;
        combo->initStyleOption(&option);
        rects.append({ QStringLiteral("SC_ComboBoxEditField"),
                       style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo) });
    } else {
        QStyleOptionSpinBox option;
        if (auto *spin = dynamic_cast<SpinBox *>(widget))
            spin->initStyleOption(&option);
        else if (auto *spin = dynamic_cast<DoubleSpinBox *>(widget))
            spin->initStyleOption(&option);
        else if (auto *date = dynamic_cast<DateEdit *>(widget))
            date->initStyleOption(&option);
        else
            return rects;
        rects.append({ QStringLiteral("SC_SpinBoxEditField"),
                       style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, widget) });
    }
    return rects;
}

// The editors of a form: a line edit, spin, double spin and date edits and
// an editable combo box, each showing text with descenders.
QList<QWidget *> makeEditors()
{
    auto *edit = new LineEdit(sample);
    auto *spin = new SpinBox;
    spin->setSuffix(QStringLiteral(" gjpqy"));
    spin->setValue(42);
    auto *doubleSpin = new DoubleSpinBox;
    doubleSpin->setPrefix(QStringLiteral("\u00c4g "));
    doubleSpin->setValue(3.25);
    auto *date = new DateEdit;
    date->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    date->setDate(QDate(2024, 7, 1));
    auto *combo = new ComboBox;
    combo->setEditable(true);
    combo->addItem(sample);
    return { edit, spin, doubleSpin, date, combo };
}

// Faults of the editors: a size hint or an edit rectangle lower than the
// font's line spacing, a text cut. The editors are laid out at their hints.
QStringList editorFaults(const QList<QWidget *> &editors, const QString &where)
{
    QStringList faults;
    for (QWidget *editor : editors) {
        const QString name = QLatin1String(editor->metaObject()->className());
        const int lineSpacing = QFontMetrics(editor->font()).lineSpacing();
        const QSize hint = editor->sizeHint();
        if (hint.height() < lineSpacing)
            faults << QStringLiteral("%1: %2: size hint %3 px high for a line of %4")
                          .arg(where, name).arg(hint.height()).arg(lineSpacing);
        for (const auto &rect : editRects(editor)) {
            if (rect.second.height() < lineSpacing)
                faults << QStringLiteral("%1: %2: %3 %4 px high for a line of %5 (widget %6 px)")
                              .arg(where, name, rect.first)
                              .arg(rect.second.height())
                              .arg(lineSpacing)
                              .arg(editor->height());
        }
        const QList<RecordedText> texts = TextRecorder::record(editor);
        for (const RecordedText &text : texts) {
            const QString fault = cut(text, texts, QRectF(editor->rect()));
            if (!fault.isEmpty())
                faults << QStringLiteral("%1: %2: \"%3\" %4").arg(where, name, text.text, fault);
        }
    }
    return faults;
}

// A window of every standard control with text, in a ribbon window with a
// status bar and a backstage, and a grid.
struct Form
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    RibbonStatusBar *status = nullptr;
    RibbonBackstageView *backstage = nullptr;
    QMenuBar *menuBar = nullptr;
    QStandardItemModel gridModel { 1, 2 };
    QList<QWidget *> controls;
    QList<QWidget *> editors;

    // The grid costs a fifth of a row: one order of each style, theme and
    // size has it.
    explicit Form(bool withGrid)
    {
        bar = window.ribbonBar();
        bar->addSystemButton(QStringLiteral("File"));
        backstage = new RibbonBackstageView(&window);
        bar->systemButton()->setBackstage(backstage);
        backstage->addAction(QIcon(), QStringLiteral("Save gjpqy"));
        RibbonPage *home = bar->addPage(QStringLiteral("Home gjpqy"));
        RibbonGroup *group = home->addGroup(QStringLiteral("Clipboard gjpqy"));
        group->addAction(QIcon(), QStringLiteral("Paste gjpqy"), Qt::ToolButtonTextUnderIcon);
        group->addAction(QIcon(), QStringLiteral("Copy gjpqy"), Qt::ToolButtonTextBesideIcon);
        status = new RibbonStatusBar;
        status->addAction(QStringLiteral("Ready gjpqy"));
        window.setStatusBar(status);

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        menuBar = new QMenuBar;
        menuBar->addMenu(QStringLiteral("Edit gjpqy"));
        layout->setMenuBar(menuBar);
        auto *combo = new QComboBox;
        combo->addItem(sample);
        auto *group2 = new QGroupBox(QStringLiteral("Group gjpqy \u00c4g"));
        auto *inGroup = new QVBoxLayout(group2);
        inGroup->addWidget(new QLabel(QStringLiteral("In a group")));
        auto *tool = new QToolButton;
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tool->setText(QStringLiteral("Tool gjpqy"));
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("Tab gjpqy"));
        tabs->addTab(new QWidget, QStringLiteral("\u00c4g"));
        tabs->setFixedHeight(tabs->tabBar()->sizeHint().height() + 8);
        auto *progress = new QProgressBar;
        progress->setValue(40);
        progress->setFormat(QStringLiteral("%p% gjpqy"));
        auto *list = new QListWidget;
        list->addItem(sample);
        list->setFixedHeight(QFontMetrics(QApplication::font()).height() * 3);
        auto *table = new QTableWidget(1, 2);
        table->setHorizontalHeaderLabels({ QStringLiteral("Header gjpqy"), QStringLiteral("\u00c4g") });
        table->setItem(0, 0, new QTableWidgetItem(sample));
        // Sections as wide as their labels: a label wider than its section
        // runs past it under Qt's own styles too.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        controls = { new QLabel(QStringLiteral("Label ") + sample),
                     new QPushButton(QStringLiteral("Push ") + sample),
                     new QCheckBox(QStringLiteral("Check ") + sample),
                     new QRadioButton(QStringLiteral("Radio ") + sample),
                     combo,
                     group2,
                     tool,
                     tabs,
                     progress,
                     list,
                     table };
        if (withGrid) {
            gridModel.setHorizontalHeaderLabels({ QStringLiteral("Grid gjpqy"), QStringLiteral("\u00c4g") });
            gridModel.setData(gridModel.index(0, 0), sample);
            auto *grid = new Grid;
            grid->setViewType(Grid::TableView);
            static_cast<GridTableView *>(grid->rootView())->setModel(&gridModel);
            grid->setMinimumHeight(QFontMetrics(QApplication::font()).height() * 5);
            controls.append(grid);
        }
        editors = makeEditors();
        for (QWidget *control : std::as_const(controls))
            layout->addWidget(control);
        for (QWidget *editor : std::as_const(editors)) {
            layout->addWidget(editor);
            controls.append(editor);
        }
        window.setCentralWidget(central);
    }
};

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
    void fontFollowedInEveryOrder_data();
    void fontFollowedInEveryOrder();
    void editorsHoldTheirLine_data();
    void editorsHoldTheirLine();
    void groupTitlesWhole_data();
    void groupTitlesWhole();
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

void tst_StyleApplicationFont::fontFollowedInEveryOrder_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("points");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            for (Order order : { FontFirst, StyleFirst, FontThenTwoStyles, StyleFontStyle }) {
                for (int points : { 9, 14, 20 }) {
                    QTest::addRow("%s, %s, %d pt", qPrintable(themeName(style.get(), theme)), orderName(order), points)
                        << i << theme << int(order) << points;
                }
            }
        }
    }
}

// Every control of a form, the ribbon's bar, status bar and backstage among
// them, is drawn in the font the application set, whichever order it set
// font and style in, and no text leaves its control or is cut by a clip.
void tst_StyleApplicationFont::fontFollowedInEveryOrder()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, order);
    QFETCH(int, points);
    startAfresh();
    QFont chosen = systemFont();
    chosen.setPointSize(points);
    // At the system's own size the application chooses a typeface of its
    // own, or it would not have set a font at all.
    if (chosen == systemFont())
        chosen.setFamilies({ QStringLiteral("DejaVu Serif") });
    QVERIFY(chosen != systemFont());
    setFontAndStyle(chosen, style, theme, Order(order));
    QCOMPARE(QApplication::font(), chosen);

    Form form(order == FontFirst);
    form.window.resize(form.window.sizeHint().expandedTo(QSize(640, 200)));
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));

    QStringList faults;
    const TextRecorder device(&form.window);
    const double pixelSize = device.pixelSizeOf(chosen);
    // The ribbon's parts take the font as widgets.
    for (QWidget *part : { static_cast<QWidget *>(&form.window), static_cast<QWidget *>(form.bar),
                           static_cast<QWidget *>(form.status), static_cast<QWidget *>(form.backstage) }) {
        const QFontInfo held(part->font());
        const QFontInfo expected(chosen);
        if (held.family() != expected.family() || held.pixelSize() != expected.pixelSize()
            || held.weight() != expected.weight() || held.italic() != expected.italic())
            faults << QStringLiteral("%1 holds %2").arg(QLatin1String(part->metaObject()->className()),
                                                        part->font().toString());
    }
    QList<QWidget *> drawn = form.controls;
    drawn << form.menuBar << form.bar << form.status;
    for (QWidget *control : std::as_const(drawn)) {
        const QString name = QLatin1String(control->metaObject()->className());
        const QList<RecordedText> texts = TextRecorder::record(control);
        if (std::all_of(texts.cbegin(), texts.cend(), [](const RecordedText &text) { return isIconGlyph(text.text); }))
            faults << QStringLiteral("%1 draws no text").arg(name);
        for (const RecordedText &text : texts) {
            if (isIconGlyph(text.text))
                continue;
            const QString difference = fontDifference(text, chosen, pixelSize);
            if (!difference.isEmpty())
                faults << QStringLiteral("%1: \"%2\" in %3").arg(name, text.text, difference);
            // The ribbon's own layout is measured by the ribbon's tests, the
            // editors' texts below.
            if (control == form.bar || control == form.status || form.editors.contains(control))
                continue;
            const QString where = cut(text, texts, QRectF(control->rect()));
            if (!where.isEmpty())
                faults << QStringLiteral("%1: \"%2\" %3").arg(name, text.text, where);
        }
    }
    faults << editorFaults(form.editors, QStringLiteral("editor"));
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

void tst_StyleApplicationFont::editorsHoldTheirLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("sheet");
    const QList<std::function<QStyle *()>> all = factories();
    for (bool sheet : { false, true }) {
        for (int i = 0; i < all.size(); ++i) {
            const std::unique_ptr<QStyle> style(all.at(i)());
            for (int theme : themesOf(style.get())) {
                QTest::addRow("%s%s", qPrintable(themeName(style.get(), theme)), sheet ? ", style sheet" : "")
                    << i << theme << sheet;
            }
        }
    }
}

// A line edit, spin, double spin and date edits and an editable combo box
// at every font size from 8 to 20 points, with and without an application
// style sheet that sets neither their height, padding nor font: each size
// hint and the rectangle each draws its text in hold a line of the font,
// and no text is cut.
void tst_StyleApplicationFont::editorsHoldTheirLine()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, sheet);
    installRow(style, theme, Qt::LeftToRight, sheet,
               QStringLiteral("QLineEdit, QAbstractSpinBox, QComboBox { color: palette(text); "
                              "selection-background-color: palette(highlight); }"));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const QList<QWidget *> editors = makeEditors();
    for (QWidget *editor : editors)
        layout->addWidget(editor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults;
    for (int points = 8; points <= 20; ++points) {
        QFont font = systemFont();
        font.setPointSize(points);
        QApplication::setFont(font);
        // The window lays its editors out at their new hints.
        const auto atHints = [&] {
            window.adjustSize();
            return std::all_of(editors.cbegin(), editors.cend(),
                               [](QWidget *editor) { return editor->height() == editor->sizeHint().height(); });
        };
        QTRY_VERIFY(atHints());
        faults << editorFaults(editors, QStringLiteral("%1 pt").arg(points));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

void tst_StyleApplicationFont::groupTitlesWhole_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("points");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            for (Order order : { FontFirst, StyleFirst }) {
                for (int points : { 14, 20 }) {
                    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
                        QTest::addRow("%s, %s, %d pt%s", qPrintable(themeName(style.get(), theme)), orderName(order),
                                      points, direction == Qt::RightToLeft ? ", right to left" : "")
                            << i << theme << int(order) << points << direction;
                    }
                }
            }
        }
    }
}

// A group box, plain or checkable, whose title is longer than what it
// holds, in a window at its least size: the box is as wide as its title in
// the application's font, the title's rectangle holds it, and it is drawn
// whole.
void tst_StyleApplicationFont::groupTitlesWhole()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, order);
    QFETCH(int, points);
    QFETCH(Qt::LayoutDirection, direction);
    startAfresh();
    QFont chosen = systemFont();
    chosen.setPointSize(points);
    setFontAndStyle(chosen, style, theme, Order(order));

    QWidget window;
    window.setLayoutDirection(direction);
    auto *layout = new QVBoxLayout(&window);
    QList<QGroupBox *> groups;
    for (bool checkable : { false, true }) {
        auto *group = new QGroupBox(checkable ? QStringLiteral("Deliver to another address")
                                              : QStringLiteral("Payment and invoice details"));
        group->setCheckable(checkable);
        (new QVBoxLayout(group))->addWidget(new QLabel(QStringLiteral("St")));
        layout->addWidget(group);
        groups << group;
    }
    window.resize(1, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList faults;
    for (QGroupBox *group : std::as_const(groups)) {
        const QString name = group->isCheckable() ? QStringLiteral("checkable") : QStringLiteral("plain");
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
            option.state |= group->isChecked() ? QStyle::State_On : QStyle::State_Off;
        }
        const QRect label =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const int needed = QFontMetrics(group->font()).horizontalAdvance(group->title());
        if (label.width() < needed)
            faults << QStringLiteral("%1: title rectangle %2 px wide for a title of %3 px")
                          .arg(name).arg(label.width()).arg(needed);
        if (label.left() < 0 || label.right() >= group->width())
            faults << QStringLiteral("%1: title rectangle from %2 to %3 beyond the box %4 px wide")
                          .arg(name).arg(label.left()).arg(label.right()).arg(group->width());
        const QList<RecordedText> texts = TextRecorder::record(group);
        bool titleDrawn = false;
        for (const RecordedText &text : texts) {
            if (text.text != group->title())
                continue;
            titleDrawn = true;
            const QString where = cut(text, texts, QRectF(group->rect()));
            if (!where.isEmpty())
                faults << QStringLiteral("%1: \"%2\" %3").arg(name, text.text, where);
        }
        if (!titleDrawn)
            faults << QStringLiteral("%1: the title is not drawn whole as one text").arg(name);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

QTEST_MAIN(tst_StyleApplicationFont)
#include "tst_styleapplicationfont.moc"
