// Keyboard focus under every style and theme, as a user who works by
// keyboard meets it: each control that takes the keyboard, given it by Tab,
// looks different from when it has no focus, in a line that stands out at
// 3:1 on the control or just beside it, at one device pixel a logical pixel
// and at a quarter more.
#include "legibilitysupport.h"

#ifdef ORV_STYLEFOCUS_GRID
#include "gridbase.h"
#include "gridviewbase.h"
#endif

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDial>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace LegibilitySupport;

namespace {

// How far beside a control a cue of its focus may lie.
constexpr int besideControl = 3;

// The part of the window the control and what lies beside it take, drawn
// at the ratio of device pixels to logical ones.
QImage pictureAround(QWidget *control, qreal ratio)
{
    QWidget *window = control->window();
    const QRect place = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                                .adjusted(-besideControl, -besideControl, besideControl, besideControl)
                                .intersected(window->rect());
    QImage image((QSizeF(place.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window->render(&image, QPoint(), QRegion(place));
    return image;
}

// The text caret blinks: it is no lasting cue, so where it lies is left out
// (device pixels of the picture around the control).
QRect caretIn(QWidget *control, const QImage &picture)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (edit == nullptr)
        edit = control->findChild<QLineEdit *>();
    if (edit == nullptr || !edit->hasFocus())
        return QRect();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -1, 2, 1);
    QWidget *window = control->window();
    const QPoint origin = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                                  .adjusted(-besideControl, -besideControl, besideControl, besideControl)
                                  .intersected(window->rect())
                                  .topLeft();
    return devicePixels(caret.translated(edit->mapTo(window, QPoint(0, 0)) - origin), picture);
}

// A window of every control that takes the keyboard, each far enough from
// the next that a cue beside one never reaches another.
struct FocusWindow
{
    // The grids' data, kept until the window and its grids are gone.
    QStandardItemModel rows { 3, 2 };
    QStandardItemModel branches { 0, 2 };
    QStandardItemModel empty { 0, 2 };
    QWidget window;
    QWidget *sink = nullptr;
    QList<QWidget *> controls;
    // The suite's own components, which draw their focus themselves: they
    // show it at 3:1 under Qt's own style too.
    QList<QWidget *> suiteDrawn;

    FocusWindow()
    {
        auto *layout = new QGridLayout(&window);
        layout->setSpacing(4 * besideControl);
        layout->setContentsMargins(4 * besideControl, 4 * besideControl, 4 * besideControl, 4 * besideControl);
        sink = new QWidget;
        sink->setObjectName(QStringLiteral("sink"));
        sink->setFocusPolicy(Qt::StrongFocus);
        sink->setFixedSize(4, 4);
        layout->addWidget(sink, 0, 0);

        auto *tool = new QToolButton;
        tool->setText(QStringLiteral("Tool button"));
        auto *combo = new QComboBox;
        combo->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
        auto *editable = new QComboBox;
        editable->setEditable(true);
        editable->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
        auto *spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(42);
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setValue(40);
        auto *dial = new QDial;
        dial->setValue(30);
        dial->setFixedSize(64, 64);
        auto *edit = new QLineEdit(QStringLiteral("Line edit"));
        edit->setCursorPosition(0);
        auto *list = new QListWidget;
        list->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
        list->setCurrentRow(0);
        auto *tree = new QTreeWidget;
        tree->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Value") });
        for (const QString &name : { QStringLiteral("First item"), QStringLiteral("Second item") }) {
            auto *item = new QTreeWidgetItem(tree, { name, QStringLiteral("1") });
            new QTreeWidgetItem(item, { QStringLiteral("Child"), QStringLiteral("2") });
        }
        tree->setCurrentItem(tree->topLevelItem(0));
        auto *table = new QTableWidget(3, 2);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("Cell %1").arg(row)));
        }
        table->setCurrentCell(0, 0);
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("First page"));
        tabs->addTab(new QWidget, QStringLiteral("Second page"));
        tabs->setFixedHeight(80);
        // A checkable group box keeps the keyboard itself: Space turns the
        // whole group off, so where the focus is must show.
        auto *group = new QGroupBox(QStringLiteral("Use a proxy server"));
        group->setCheckable(true);
        (new QVBoxLayout(group))->addWidget(new QLabel(QStringLiteral("Address")));
        group->setObjectName(QStringLiteral("checkable QGroupBox"));
        controls = { new QPushButton(QStringLiteral("Push button")),
                     tool,
                     new QCheckBox(QStringLiteral("Check box")),
                     new QRadioButton(QStringLiteral("Radio button")),
                     combo,
                     editable,
                     spin,
                     slider,
                     dial,
                     edit,
                     list,
                     tree,
                     table,
                     tabs,
                     group };
#ifdef ORV_STYLEFOCUS_GRID
        // The suite's data grid in each kind of view, and one with no rows:
        // a grid reached by Tab shows where the keyboard is whatever it holds.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column)
                rows.setData(rows.index(row, column), QStringLiteral("Cell %1").arg(row));
        }
        for (const QString &name : { QStringLiteral("First item"), QStringLiteral("Second item") }) {
            QList<QStandardItem *> parent { new QStandardItem(name), new QStandardItem(QStringLiteral("1")) };
            parent.first()->appendRow({ new QStandardItem(QStringLiteral("Child")), new QStandardItem(QStringLiteral("2")) });
            branches.appendRow(parent);
        }
        const auto addGrid = [&](GridBase *grid, QAbstractItemModel *model, const QString &name, int height) {
            grid->rootView()->setModel(model);
            grid->setObjectName(name);
            grid->setFixedHeight(height);
            controls << grid;
            suiteDrawn << grid;
        };
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        addGrid(grid, &rows, QStringLiteral("table Grid"), 96);
        // One whose focused cell was set before the grid had the keyboard.
        auto *focusedCell = new Grid;
        focusedCell->setViewType(Grid::TableView);
        addGrid(focusedCell, &rows, QStringLiteral("table Grid with a focused cell"), 96);
        focusedCell->rootView()->setCellFocus(1, 1);
        auto *emptyGrid = new Grid;
        emptyGrid->setViewType(Grid::TableView);
        addGrid(emptyGrid, &empty, QStringLiteral("empty table Grid"), 96);
        auto *cards = new CardGrid;
        cards->setViewType(CardGrid::CardView);
        addGrid(cards, &rows, QStringLiteral("CardGrid"), 140);
        auto *treeGrid = new TreeGrid;
        treeGrid->setViewType(TreeGrid::TreeView);
        addGrid(treeGrid, &branches, QStringLiteral("TreeGrid"), 96);
#endif
        const int perColumn = 8;
        for (int i = 0; i < controls.size(); ++i) {
            QWidget *control = controls.at(i);
            if (control->objectName().isEmpty())
                control->setObjectName(QLatin1String(control->metaObject()->className()));
            if (control == editable)
                control->setObjectName(QStringLiteral("editable QComboBox"));
            layout->addWidget(control, 1 + i % perColumn, i / perColumn);
        }
        for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{ list, tree, table })
            view->setFixedHeight(96);
        window.resize(900, 900);
    }
};

} // namespace

class tst_StyleFocus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keyboardFocusSeen_data();
    void keyboardFocusSeen();
    void cleanupTestCase();

private:
    int m_flashTime = 0;
};

void tst_StyleFocus::initTestCase()
{
    // A caret that does not blink: both pictures of an editor show it alike.
    m_flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
}

void tst_StyleFocus::cleanupTestCase()
{
    QApplication::setCursorFlashTime(m_flashTime);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleFocus::keyboardFocusSeen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("Fusion") << -1 << -1 << 1.0;
    QTest::newRow("Fusion, scale 1.25") << -1 << -1 << 1.25;
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            const QString name = themeName(style.get(), theme);
            QTest::newRow(qPrintable(name)) << i << theme << 1.0;
            QTest::newRow(qPrintable(name + QStringLiteral(", scale 1.25"))) << i << theme << 1.25;
        }
    }
}

// Each control given the keyboard by Tab differs from its picture without
// the focus, on the control or within a few pixels of it, in an unbroken
// line at a contrast of 3 or more: a frame, an underline or a fill.
void tst_StyleFocus::keyboardFocusSeen()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(qreal, ratio);
    installRow(style, theme);
    FocusWindow w;
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // A Tab key press tells the window that the keyboard moves the focus.
    w.sink->setFocus();
    QTRY_VERIFY(w.sink->hasFocus());
    QTest::keyClick(w.sink, Qt::Key_Tab);
    QVERIFY(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
    const int length = qRound(QFontMetricsF(w.window.font()).height() * 0.75 * ratio);
    QStringList faults;
    for (QWidget *control : std::as_const(w.controls)) {
        // The suite's styles and components show it at 3:1; plain Fusion,
        // Qt's own, is only checked to show it on standard controls, which
        // tells that the pictures catch a cue.
        const double minimum = style < 0 && !w.suiteDrawn.contains(control) ? 1.15 : 3.0;
        w.sink->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.sink->hasFocus());
        const QImage unfocused = pictureAround(control, ratio);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(control->isAncestorOf(QApplication::focusWidget()) || control->hasFocus(),
                     qPrintable(control->objectName()));
        QVERIFY(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
        const QImage focused = pictureAround(control, ratio);
        const QRect caret = caretIn(control, focused);
        QList<QPoint> points = changedAt(unfocused, focused, minimum);
        points.erase(std::remove_if(points.begin(), points.end(), [&](const QPoint &p) { return caret.contains(p); }),
                     points.end());
        if (!holdsOutline(points, length)) {
            QRgb before = 0;
            QRgb after = 0;
            double strongest = 1;
            for (const QPoint &p : changedAt(unfocused, focused, 1.0)) {
                const double change = contrast(unfocused.pixel(p), focused.pixel(p));
                if (!caret.contains(p) && change > strongest) {
                    strongest = change;
                    before = unfocused.pixel(p);
                    after = focused.pixel(p);
                }
            }
            faults << QStringLiteral("%1: %2 pixels change at %3:1, no line of %4; the strongest change %5 to %6 (%7)")
                          .arg(control->objectName())
                          .arg(points.size())
                          .arg(minimum)
                          .arg(length)
                          .arg(QColor(before).name(), QColor(after).name())
                          .arg(strongest, 0, 'f', 2);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleFocus)
#include "tst_stylefocus.moc"
