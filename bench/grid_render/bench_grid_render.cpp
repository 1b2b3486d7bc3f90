// Painting and hit testing a tree of 10,000 primitives (100 rows of 100
// cells) on a GraphicControl, against the same tree built from plain QWidget
// children: painted with grab() and hit with childAt() on both sides.
#include "orvanebench.h"

#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace {

// Builds the same three-level picture twice, a root with rows and cells below it, once from light
// primitives and once from widgets. Each test makes its own pair of trees outside the timed part,
// checks both sides, and only then times them. The layout constants feed both builders and the
// probe points, so a change to them reaches both sides alike.
const int Rows = 100;
const int Cells = 100;
const int CellWidth = 12;
const int CellHeight = 8;
const QSize AreaSize(Cells * CellWidth, Rows * CellHeight);

QColor cellColor(int row, int cell)
{
    // The modulo keeps the hue within the 0 to 359 that fromHsv() accepts: row 99, cell 99 gives
    // 990 % 360 = 270. Neighbouring cells differ in hue, so a shifted cell would show up in the
    // image comparison.
    return QColor::fromHsv((row * 7 + cell * 3) % 360, 90, 230);
}

class CellPrimitive : public GraphicPrimitive
{
public:
    CellPrimitive(GraphicPrimitive *parent, const QRect &rect, const QColor &color)
        : GraphicPrimitive(parent), m_color(color)
    {
        setRect(rect);
    }
    // The painter's origin is the primitive's own top left corner, so the fill starts at 0, 0
    // wherever the cell lies.
    void paintEvent(QPainter &painter) override { painter.fillRect(0, 0, width(), height(), m_color); }

private:
    QColor m_color;
};

class CellWidget : public QWidget
{
public:
    CellWidget(QWidget *parent, const QColor &color) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

std::unique_ptr<GraphicControl> buildPrimitives()
{
    auto control = std::make_unique<GraphicControl>();
    control->resize(AreaSize);
    auto *root = new GraphicPrimitive(control.get(), nullptr);
    control->setRoot(root);
    for (int r = 0; r < Rows; ++r) {
        auto *row = new GraphicPrimitive(root);
        // Rectangles are relative to the parent, which is why cells use y = 0. Cell 3 of row 2
        // sits at x 36 in a row at y 16, so at (36, 16) in the control.
        row->setRect(QRect(0, r * CellHeight, AreaSize.width(), CellHeight));
        for (int c = 0; c < Cells; ++c)
            new CellPrimitive(row, QRect(c * CellWidth, 0, CellWidth, CellHeight), cellColor(r, c));
    }
    return control;
}

std::unique_ptr<QWidget> buildWidgets()
{
    auto top = std::make_unique<QWidget>();
    top->resize(AreaSize);
    for (int r = 0; r < Rows; ++r) {
        auto *row = new QWidget(top.get());
        row->setGeometry(0, r * CellHeight, AreaSize.width(), CellHeight);
        for (int c = 0; c < Cells; ++c)
            (new CellWidget(row, cellColor(r, c)))->setGeometry(c * CellWidth, 0, CellWidth, CellHeight);
    }
    return top;
}

std::vector<QPoint> probePoints()
{
    QRandomGenerator random(7);
    std::vector<QPoint> points;
    // bounded() excludes its limit, so x ends at 1199 and y at 799. The cells cover the area
    // without gaps, so every point has a cell under it.
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(random.bounded(AreaSize.width()), random.bounded(AreaSize.height()));
    return points;
}

} // namespace

class BenchGridRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintTree()
    {
        auto control = buildPrimitives();
        auto widgets = buildWidgets();
        // Same picture from both trees, or the comparison means nothing.
        QCOMPARE(control->grab().toImage(), widgets->grab().toImage());
        // Medians of repeated grabs: single grabs swing too much on a busy machine.
        const double ours = OrvaneBench::nsPerCall([&] { control->grab(); }, 7);
        const double peer = OrvaneBench::nsPerCall([&] { widgets->grab(); }, 7);
        OrvaneBench::report(QStringLiteral("paint 10,000 primitives (grab)"), ours, QStringLiteral("QWidget tree"),
                            peer, QStringLiteral("<= 0.2"));
    }

    void hitTestTree()
    {
        auto control = buildPrimitives();
        auto widgets = buildWidgets();
        const std::vector<QPoint> points = probePoints();
        for (const QPoint &p : points) {
            const GraphicPrimitive *hit = control->hitTest(p);
            // A cell has a row and the root above it; asking for two ancestors rejects a hit that
            // stopped at a row or at the root.
            QVERIFY(hit && hit->parentGP() && hit->parentGP()->parentGP());
            QVERIFY(widgets->childAt(p));
        }
        // Summing the returned pointers uses every result, and the check after the loops reads the
        // sum, so the calls can't be optimized away as unused.
        quintptr sink = 0;
        // One timed call covers all 1,000 points, so the reported figure is for the whole set and
        // not for one hit.
        const double ours = OrvaneBench::nsPerCall([&] {
            for (const QPoint &p : points)
                sink += quintptr(control->hitTest(p));
        }, 7);
        const double peer = OrvaneBench::nsPerCall([&] {
            for (const QPoint &p : points)
                sink += quintptr(widgets->childAt(p));
        }, 7);
        QVERIFY(sink != 0);
        OrvaneBench::report(QStringLiteral("hit test 1,000 points in 10,000 primitives"), ours,
                            QStringLiteral("QWidget::childAt"), peer, QStringLiteral("<= 0.2"));
    }
};

QTEST_MAIN(BenchGridRender)
#include "bench_grid_render.moc"
