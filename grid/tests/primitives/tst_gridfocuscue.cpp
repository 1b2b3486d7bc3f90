// Where a grid shows the keyboard, as a user who works by keyboard meets it:
// the focused cell shows it only while the grid has the keyboard, as Qt's
// item views show their current item; a fresh grid shows it on the cell its
// first key acts on; a grid with no row to show it on is ringed itself. The
// grid's focus frame stands out from the cell's ground under Qt's own style.
#include "../gridtestmodels.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridhitinfo.h"
#include "gridviewbase.h"
#include "paintinghelpers_p.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Qt's own style, noting the items it draws with the focus and the focus
// frames the grid asks of it itself (its viewport the widget), in the
// coordinates of the device drawn on.
class FocusRecorder : public QProxyStyle
{
public:
    struct Frame
    {
        QRect rect;
        QColor ground;
    };
    mutable QList<QRect> focusedItems;
    mutable QList<Frame> gridFrames;
    const QWidget *viewport = nullptr;

    FocusRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void clear()
    {
        focusedItems.clear();
        gridFrames.clear();
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem && option && painter && (option->state & State_HasFocus))
            focusedItems << painter->transform().mapRect(option->rect);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect && widget && widget == viewport && painter) {
            const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
            gridFrames << Frame { painter->transform().mapRect(option->rect), focus ? focus->backgroundColor : QColor() };
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

enum Kind { Table, Cards, Tree };

// A line edit, then a grid of one kind, in a window.
struct FocusWindow
{
    std::unique_ptr<QStandardItemModel> model;
    QWidget window;
    QLineEdit *before = nullptr;
    GridBase *grid = nullptr;

    FocusWindow(Kind kind, std::unique_ptr<QStandardItemModel> data) : model(std::move(data))
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit;
        layout->addWidget(before);
        if (kind == Table) {
            auto *table = new Grid;
            table->setViewType(Grid::TableView);
            grid = table;
        } else if (kind == Cards) {
            auto *cards = new CardGrid;
            cards->setViewType(CardGrid::CardView);
            grid = cards;
        } else {
            auto *tree = new TreeGrid;
            tree->setViewType(TreeGrid::TreeView);
            grid = tree;
        }
        grid->rootView()->setModel(model.get());
        layout->addWidget(grid, 1);
        window.resize(520, 420);
    }
    ~FocusWindow()
    {
        // The view lets go of the model before the model goes.
        grid->rootView()->setModel(nullptr);
    }

    GridViewBase *view() const { return grid->rootView(); }
    GraphicControl *viewport() const { return grid->gridViewport(); }

    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        before->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return before->hasFocus(); });
    }

    // The grid given the keyboard by Tab from the line edit before it.
    bool tabIn()
    {
        QTest::keyClick(before, Qt::Key_Tab);
        return QTest::qWaitFor([this] { return grid->hasFocus(); });
    }
};

std::unique_ptr<QStandardItemModel> modelFor(Kind kind)
{
    return kind == Tree ? makeTreeModel() : makeModel(3, 2);
}

// The grid's viewport drawn now, with what the style was asked for noted.
QImage paintedNow(FocusRecorder *style, GraphicControl *viewport)
{
    style->clear();
    style->viewport = viewport;
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    viewport->render(&image);
    return image;
}

} // namespace

class tst_GridFocusCue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void focusedCellShowsOnlyWithKeyboard_data();
    void focusedCellShowsOnlyWithKeyboard();
    void freshGridShowsFirstCell_data();
    void freshGridShowsFirstCell();
    void gridWithoutRowsIsRinged();
    void hiddenGridLeavesTheKeyboard_data();
    void hiddenGridLeavesTheKeyboard();

private:
    FocusRecorder *m_style = nullptr;
};

void tst_GridFocusCue::init()
{
    m_style = new FocusRecorder;
    QApplication::setStyle(m_style);
}

void tst_GridFocusCue::cleanup()
{
    m_style = nullptr;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_GridFocusCue::focusedCellShowsOnlyWithKeyboard_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("table") << int(Table);
    QTest::newRow("cards") << int(Cards);
    QTest::newRow("tree") << int(Tree);
}

// The focused cell set while another control has the keyboard looks as any
// other; reached by Tab, it alone is drawn with the focus, its frame a line
// that stands out at 3:1 from the ground it is asked on, which is the cell's
// own; and once the keyboard leaves, the cue goes with it.
void tst_GridFocusCue::focusedCellShowsOnlyWithKeyboard()
{
    QFETCH(int, kind);
    FocusWindow w(Kind(kind), modelFor(Kind(kind)));
    QVERIFY(w.show());
    QVERIFY(w.view()->setCellFocus(1, 1));
    QTRY_COMPARE(w.view()->focusedColumnIndex(), 1);

    const QImage unfocused = paintedNow(m_style, w.viewport());
    QVERIFY2(m_style->focusedItems.isEmpty(), "an item is drawn with the focus while the grid has none");
    QVERIFY(m_style->gridFrames.isEmpty());

    QVERIFY(w.tabIn());
    const QImage focused = paintedNow(m_style, w.viewport());
    QCOMPARE(m_style->focusedItems.size(), 1);
    const QRect cell = m_style->focusedItems.first();
    const GridHitInfo hit = w.grid->hitInfo(cell.center());
    QCOMPARE(int(hit.info()), int(GridHitInfo::Cell));
    QCOMPARE(hit.row().rowIndex(), 1);
    QCOMPARE(hit.columnIndex(), 1);
    QCOMPARE(m_style->gridFrames.size(), 1);
    const FocusRecorder::Frame frame = m_style->gridFrames.first();
    QCOMPARE(frame.rect, cell);
    // The ground asked on is what the cell shows without the focus just
    // inside its frame, away from its text, and the frame stands out from it.
    const QPoint inside(cell.right() - 3, cell.bottom() - 3);
    QCOMPARE(frame.ground.name(), QColor(unfocused.pixel(inside)).name());
    for (const QPoint &edge : { QPoint(cell.center().x(), cell.top()), QPoint(cell.center().x(), cell.bottom()),
                                QPoint(cell.left(), cell.center().y()), QPoint(cell.right(), cell.center().y()) }) {
        const double change = colorContrast(QColor(focused.pixel(edge)), frame.ground);
        QVERIFY2(change >= 3.0, qPrintable(QStringLiteral("the frame at (%1, %2) reads at %3:1 on its ground")
                                               .arg(edge.x())
                                               .arg(edge.y())
                                               .arg(change, 0, 'f', 2)));
    }

    // Ctrl+Shift+Tab leaves the grid for the control before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w.before->hasFocus());
    paintedNow(m_style, w.viewport());
    QVERIFY2(m_style->focusedItems.isEmpty(), "an item is drawn with the focus after the grid lost it");
    QVERIFY(m_style->gridFrames.isEmpty());
}

void tst_GridFocusCue::freshGridShowsFirstCell_data()
{
    focusedCellShowsOnlyWithKeyboard_data();
}

// A fresh grid reached by Tab has a focused row but no focused column yet:
// the focus shows on the row's first cell, where the first key acts.
void tst_GridFocusCue::freshGridShowsFirstCell()
{
    QFETCH(int, kind);
    FocusWindow w(Kind(kind), modelFor(Kind(kind)));
    QVERIFY(w.show());
    QVERIFY(w.tabIn());
    const int row = w.view()->focusedRowIndex();
    QVERIFY(row >= 0);
    GridColumn *first = w.view()->getFirstColumn();
    QVERIFY(first);
    GridColumn *second = w.view()->getNextColumn(first);
    QVERIFY(second);

    paintedNow(m_style, w.viewport());
    QCOMPARE(m_style->focusedItems.size(), 1);
    GridHitInfo hit = w.grid->hitInfo(m_style->focusedItems.first().center());
    QCOMPARE(hit.row().rowIndex(), row);
    QCOMPARE(hit.columnIndex(), first->index());

    // The next key acts from there: Tab goes on to the next cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(w.view()->focusedColumnIndex(), second->index());
    QCOMPARE(w.view()->focusedRowIndex(), row);
    paintedNow(m_style, w.viewport());
    QCOMPARE(m_style->focusedItems.size(), 1);
    hit = w.grid->hitInfo(m_style->focusedItems.first().center());
    QCOMPARE(hit.row().rowIndex(), row);
    QCOMPARE(hit.columnIndex(), second->index());
}

// A grid with no rows has no cell to show the keyboard on: reached by Tab,
// the grid itself is ringed, in a line along its whole edge that stands out
// at 3:1 from what lay there. A focus taken by the mouse in a window the
// keyboard has not moved the focus in shows no ring, as the suite's styles
// show none round a control clicked.
void tst_GridFocusCue::gridWithoutRowsIsRinged()
{
    FocusWindow w(Table, makeModel(0, 2));
    QVERIFY(w.show());
    const QImage unfocused = paintedNow(m_style, w.viewport());

    // Each point along the edge changes at 3:1, or does not, within the
    // ring's width.
    const QRect r = unfocused.rect();
    const auto edgePointsChanging = [&](const QImage &after, bool changes) {
        QStringList faults;
        const auto check = [&](const QPoint &edge, const QPoint &inward) {
            double strongest = 1.0;
            for (int depth = 0; depth < 3; ++depth) {
                const QPoint p = edge + inward * depth;
                strongest = std::max(strongest, colorContrast(QColor(unfocused.pixel(p)), QColor(after.pixel(p))));
            }
            if ((strongest >= 3.0) != changes)
                faults << QStringLiteral("(%1, %2)").arg(edge.x()).arg(edge.y());
        };
        for (int x = r.left(); x <= r.right(); ++x) {
            check(QPoint(x, r.top()), QPoint(0, 1));
            check(QPoint(x, r.bottom()), QPoint(0, -1));
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            check(QPoint(r.left(), y), QPoint(1, 0));
            check(QPoint(r.right(), y), QPoint(-1, 0));
        }
        return faults;
    };

    const QPoint rows(w.viewport()->width() / 2, w.viewport()->height() * 3 / 4);
    QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, rows);
    QTRY_VERIFY(w.grid->hasFocus());
    QVERIFY(!w.window.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage clicked = paintedNow(m_style, w.viewport());
    QCOMPARE(clicked.size(), unfocused.size());
    QStringList faults = edgePointsChanging(clicked, false);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("a ring at %1 of the edge's points after a click, first %2")
                                              .arg(faults.size())
                                              .arg(faults.value(0))));

    w.before->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.before->hasFocus());
    QVERIFY(w.tabIn());
    QCOMPARE(w.view()->focusedRowIndex(), -1);
    const QImage focused = paintedNow(m_style, w.viewport());
    QCOMPARE(focused.size(), unfocused.size());
    faults = edgePointsChanging(focused, true);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("no ring at %1 of the edge's points, first %2")
                                              .arg(faults.size())
                                              .arg(faults.value(0))));
}

QTEST_MAIN(tst_GridFocusCue)
#include "tst_gridfocuscue.moc"

void tst_GridFocusCue::hiddenGridLeavesTheKeyboard_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("table") << int(Table);
    QTest::newRow("cards") << int(Cards);
    QTest::newRow("tree") << int(Tree);
}

// A grid that had the keyboard, hidden after the application gave the
// keyboard to another control (as a window does with a closed document's
// successor), leaves it there; given the keyboard again, it shows the cell
// the user left.
void tst_GridFocusCue::hiddenGridLeavesTheKeyboard()
{
    QFETCH(int, kind);
    FocusWindow w(Kind(kind), modelFor(Kind(kind)));
    auto *after = new QLineEdit;
    w.window.layout()->addWidget(after);
    QVERIFY(w.show());
    QVERIFY(w.tabIn());
    QVERIFY(w.view()->setCellFocus(1, 1));
    QTRY_COMPARE(w.view()->focusedColumnIndex(), 1);

    w.before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.before->hasFocus());
    w.grid->hide();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), w.before);

    w.grid->show();
    QVERIFY(w.tabIn());
    QCOMPARE(w.view()->focusedRowIndex(), 1);
    QCOMPARE(w.view()->focusedColumnIndex(), 1);
}
