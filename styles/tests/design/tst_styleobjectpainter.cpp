/*
 * Paints small style trees into off-screen images and checks the resulting pixels, the number of
 * times an object was drawn and the state left in its paint info. A typical test builds a local
 * tree with the helper functions, paints it through a painter bound to that tree, then probes
 * pixels chosen to lie clearly inside or outside the expected shape. A recording subclass of the
 * painter covers what pixels cannot show, such as skipped children, repeated tiles and cached
 * shadows. Other tests call the geometry and appearance functions directly, without drawing. The
 * cross-fade test alone replaces the animation clock, and the cleanup that follows every test
 * takes the replacement out again.
 */
#include <dcgeometry.h>
#include <dcoutline.h>
#include <styleanimationengine.h>
#include <styleobjectpainter.h>

#include <stylecomponent.h>
#include <styleobjecttree.h>
#include <stylepaintinfo.h>
#include <styleprimitives.h>
#include <styleshapecontainer.h>
#include <styleshapeeffect.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

using namespace dc;

namespace {

// Time in milliseconds returned by testClock. It stands still until a test changes it, so progress
// through a transition does not depend on how fast the machine runs.
qint64 s_now = 0;
qint64 testClock()
{
    return s_now;
}

// Records what reaches drawObject, with the painter's opacity at that moment.
class RecordingPainter : public StyleObjectPainter
{
public:
    using StyleObjectPainter::StyleObjectPainter;
    // The entry is appended before the base class draws, so an object precedes whatever is drawn
    // from within its own call. The opacity is therefore the one handed to the object, before the
    // base call can alter it.
    void drawObject(QPainter *painter, StyleObject *object, const QRegion *clip) override
    {
        drawn.append(object);
        opacities.append(painter->opacity());
        StyleObjectPainter::drawObject(painter, object, clip);
    }
    // Compares addresses only. The const_cast is needed because the list holds non-const pointers,
    // and the object is not modified through it.
    int count(const StyleObject *object) const { return int(drawn.count(const_cast<StyleObject *>(object))); }
    // Parallel to opacities: the same index describes the same call. Clear both lists together if
    // indices from one are used in the other.
    QList<StyleObject *> drawn;
    QList<double> opacities;
};

// The cast is unchecked, so T has to be the class that belongs to the given type value. With -1 as
// the index, children keep their creation order: the first one created under a parent is
// childAt(0), which the compound and mask tests depend on. The tree hands out the pointer and
// callers do not delete it.
template <typename T>
T *create(StyleObjectTree &tree, int type, StyleObject *parent)
{
    return static_cast<T *>(tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, -1)));
}

// The rectangle r is in the shape's own coordinates, while at moves the shape within its parent.
// Two children can thus share the same r and still land in different places.
StyleRect *rect(StyleObjectTree &tree, StyleObject *parent, const QRectF &r, const QColor &colour,
                const QPointF &at = QPointF())
{
    StyleRect *shape = create<StyleRect>(tree, Rect, parent);
    shape->beginUpdate();
    shape->setRect(r);
    shape->setTranslate(at);
    shape->setFill(StyleFill(colour));
    shape->endUpdate();
    return shape;
}

// One radius serves both axes, so the result is a circle, and a probe can be checked by its
// distance from the centre.
StyleEllipse *ellipse(StyleObjectTree &tree, StyleObject *parent, const QPointF &centre, double radius,
                      const QColor &colour)
{
    StyleEllipse *shape = create<StyleEllipse>(tree, Ellipse, parent);
    shape->beginUpdate();
    shape->setEllipseCenter(centre);
    shape->setEllipseRadii(QPointF(radius, radius));
    shape->setFill(StyleFill(colour));
    shape->endUpdate();
    return shape;
}

// Starts from a fully transparent image, so an alpha of 0 afterwards means that nothing was
// painted there.
QImage paint(StyleObjectPainter &painter, StyleObject *object, const QSize &size,
             const QRegion &region = QRegion())
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // An empty region stands for the whole image, which means a test cannot ask for an empty clip
    // through this helper. The region goes to draw only and is not set on the QPainter, so any
    // culling is the style painter's own work.
    const QRegion clip = region.isEmpty() ? QRegion(0, 0, size.width(), size.height()) : region;
    painter.draw(&p, object, &clip);
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data supplies the rows for the slot of the same name without the suffix.
class tst_StyleObjectPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void compositionModes_data();
    void compositionModes();
    void applyAppearanceMultipliesOpacity();
    void radiusClamping_data();
    void radiusClamping();
    void roundedRectangleCorners();
    void star();
    void compoundSubtract();
    void mask();
    void gridTilesItsChildren();
    void hugeGridsPaintBoundedTiles_data();
    void hugeGridsPaintBoundedTiles();
    void nestedGridsPaintBoundedTiles();
    void firstChildOnTop();
    void hiddenShapesAreSkipped();
    void childrenOutsideTheClipAreNotDrawn();
    void strokeOutlines();
    void shadowIsDrawnAndCached();
    void onlyTheFirstEffectCasts();
    void containerShadowIgnoresTheFirstClip();
    void hugeShapesCastNoShadow();
    void crossFadeOpacities();
};

// Qt Test calls this after every test and every data row, even when a failed check has returned
// early. Resetting the clock here rather than at the end of the cross-fade test keeps testClock
// from leaking into later tests.
void tst_StyleObjectPainter::cleanup()
{
    setAnimationClock(nullptr);
}

void tst_StyleObjectPainter::compositionModes_data()
{
    QTest::addColumn<int>("composition");
    QTest::addColumn<int>("mode");
    // Xor is expected here because the test sets it on the QPainter beforehand; composition 0 has
    // to leave it alone.
    QTest::newRow("0 keeps the painter's") << 0 << int(QPainter::CompositionMode_Xor);
    QTest::newRow("1 source over") << 1 << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("2 plus") << 2 << int(QPainter::CompositionMode_Plus);
    QTest::newRow("3 multiply") << 3 << int(QPainter::CompositionMode_Multiply);
    QTest::newRow("5 overlay") << 5 << int(QPainter::CompositionMode_Overlay);
    QTest::newRow("9 colour burn") << 9 << int(QPainter::CompositionMode_ColorBurn);
    QTest::newRow("13 exclusion") << 13 << int(QPainter::CompositionMode_Exclusion);
    QTest::newRow("14 plus") << 14 << int(QPainter::CompositionMode_Plus);
    // Different numbers may share a mode: 2, 14 and 17 all give Plus. The two rows after this one,
    // 18 and -1, check that values past either end fall back to SourceOver.
    QTest::newRow("17 plus") << 17 << int(QPainter::CompositionMode_Plus);
    QTest::newRow("18 source over") << 18 << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("-1 source over") << -1 << int(QPainter::CompositionMode_SourceOver);
}

void tst_StyleObjectPainter::compositionModes()
{
    QFETCH(int, composition);
    QFETCH(int, mode);
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 4, 4), Qt::red);
    shape->setComposition(composition);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // A new QPainter starts with SourceOver. Without a different mode set first, the rows
    // expecting SourceOver would pass even if applyAppearance did nothing.
    p.setCompositionMode(QPainter::CompositionMode_Xor);
    StyleObjectPainter painter(&tree);
    painter.applyAppearance(&p, shape);
    QCOMPARE(int(p.compositionMode()), mode);
}

void tst_StyleObjectPainter::applyAppearanceMultipliesOpacity()
{
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 4, 4), Qt::red);
    shape->setOpacity(0.5);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // The shape's 0.5 has to scale the opacity already set: 0.6 * 0.5 = 0.3. Replacing it would
    // give 0.5 instead.
    p.setOpacity(0.6);
    StyleObjectPainter(&tree).applyAppearance(&p, shape);
    QCOMPARE(p.opacity(), 0.3);
}

void tst_StyleObjectPainter::radiusClamping_data()
{
    QTest::addColumn<StyleCornerRadii>("radii");
    QTest::addColumn<StyleCornerRadii>("expected");
    // The arguments run top left, top right, bottom left, bottom right, so the third is not the
    // next corner clockwise. Here the left side needs 40 + 40 = 80 but is only 50 high, and each
    // radius drops to 25.
    QTest::newRow("left pair clamps to half the height") << StyleCornerRadii(40, 0, 40, 0)
                                                         << StyleCornerRadii(25, 0, 25, 0);
    // A radius of 40 exceeds half the height, yet its neighbours are 0 and 40 + 0 fits within 50.
    // The limit of half a side applies to a pair that does not fit, not to a single corner.
    QTest::newRow("one corner alone stays") << StyleCornerRadii(40, 0, 0, 0) << StyleCornerRadii(40, 0, 0, 0);
    QTest::newRow("all ten stay") << StyleCornerRadii(10, 10, 10, 10) << StyleCornerRadii(10, 10, 10, 10);
    // The top side is 100 wide and the pair needs 160, so each radius becomes 50.
    QTest::newRow("top pair on the width") << StyleCornerRadii(80, 80, 0, 0) << StyleCornerRadii(50, 50, 0, 0);
}

void tst_StyleObjectPainter::radiusClamping()
{
    QFETCH(StyleCornerRadii, radii);
    QFETCH(StyleCornerRadii, expected);
    const StyleCornerRadii clamped = clampedRadii(radii, QSizeF(100, 50));
    // Comparing corner by corner makes a failure report which radius is wrong.
    QCOMPARE(clamped.topLeft, expected.topLeft);
    QCOMPARE(clamped.topRight, expected.topRight);
    QCOMPARE(clamped.bottomLeft, expected.bottomLeft);
    QCOMPARE(clamped.bottomRight, expected.bottomRight);
}

void tst_StyleObjectPainter::roundedRectangleCorners()
{
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 100, 50), Qt::red);
    {
        // With no radii set, the path must equal a plain addRect element for element, not merely
        // cover the same area.
        QPainterPath plain = roundedRectPath(shape);
        QPainterPath expected;
        expected.addRect(QRectF(0, 0, 100, 50));
        QCOMPARE(plain, expected);
    }
    shape->setRadius(StyleCornerRadii(40, 0, 40, 0));
    StyleObjectPainter painter(&tree);
    const QImage image = paint(painter, shape, QSize(100, 50));
    // Both left corners are quarter circles of radius 25 (not 40).
    QCOMPARE(alphaAt(image, 1, 1), 0);
    // The lower left arc has its centre at (25, 25). This pixel is about 33 away from it, beyond
    // the radius of 25, and so stays empty.
    QCOMPARE(alphaAt(image, 1, 48), 0);
    QCOMPARE(alphaAt(image, 1, 25), 255);           // the arcs meet at the middle of the left side
    // A radius of 40 that was not clamped would still cut into this pixel: it lies about 41 from
    // (40, 40).
    QCOMPARE(alphaAt(image, 26, 1), 255);           // past the arc on the top edge
    QCOMPARE(alphaAt(image, 98, 1), 255);           // right corners stay square
    QCOMPARE(image.pixelColor(50, 25), QColor(Qt::red));
}

void tst_StyleObjectPainter::star()
{
    StyleObjectTree tree;
    StylePolygon *star = create<StylePolygon>(tree, Polygon, nullptr);
    star->beginUpdate();
    star->setSize(QSizeF(100, 100));
    star->setVerticeCount(5);
    star->setInnerRatio(0.4);
    // Turns the first vertex to the top, which is why element 0 of the outline can be used as the
    // top tip below.
    star->setAngle(-90);
    star->setCornerRadius(0);
    star->setProportional(true);
    star->setFill(StyleFill(Qt::blue));
    star->endUpdate();
    StyleObjectPainter painter(&tree);
    const QImage image = paint(painter, star, QSize(100, 100));
    // Repeats the values set on the shape, so that the probe points come from the same geometry as
    // the painted star. They have to be changed together.
    const QPainterPath outline = polygonPath(QRectF(0, 0, 100, 100), 5, 0, 0.4, -90, true);
    const QPointF top = outline.elementAt(0);
    // Tips and inner vertices alternate, and a corner radius of 0 gives one element per vertex.
    // Element 1 is the inner vertex, so element 2 is the next tip.
    const QPointF right = outline.elementAt(2);
    const QPointF centre = outline.boundingRect().center();
    QCOMPARE(alphaAt(image, int(centre.x()), int(centre.y())), 255);
    // The tip itself has no width and would cover its pixel only in part; three pixels further
    // down the star is wide enough for full alpha.
    QCOMPARE(alphaAt(image, int(top.x()), int(top.y()) + 3), 255);              // just inside the top tip
    // The midpoint between neighbouring tips lies at about 0.81 of the outer radius, while the
    // inner vertex is at 0.4. The point is therefore well outside the star, though it would touch
    // the edge of a plain pentagon.
    const QPointF notch = (top + right) / 2;
    QCOMPARE(alphaAt(image, int(notch.x()), int(notch.y())), 0);               // between two tips
}

void tst_StyleObjectPainter::compoundSubtract()
{
    StyleObjectTree tree;
    StyleCompound *compound = create<StyleCompound>(tree, Compound, nullptr);
    compound->beginUpdate();
    // Operation 2 subtracts the child at index 0 from the one at index 1, so the creation order of
    // the two ellipses matters. Swapping them would take the large circle from the small one and
    // leave nothing.
    compound->setOperation(2);
    compound->setFill(StyleFill(Qt::darkGreen));
    compound->endUpdate();
    ellipse(tree, compound, QPointF(20, 20), 10, Qt::red);    // A, index 0
    ellipse(tree, compound, QPointF(20, 20), 20, Qt::red);    // B, index 1
    StyleObjectPainter painter(&tree);
    const QImage image = paint(painter, compound, QSize(40, 40));
    // B minus A: a ring in the compound's own fill.
    QCOMPARE(alphaAt(image, 20, 20), 0);
    // This point is 15 from the centre, between the radii 10 and 20. Dark green rather than red
    // shows that the children lend only their outlines.
    QCOMPARE(image.pixelColor(5, 20), QColor(Qt::darkGreen));
    QCOMPARE(alphaAt(image, 1, 1), 0);

    // An invisible child docked in the layout leaves the operation.
    StyleEllipse *inner = static_cast<StyleEllipse *>(compound->childAt(0));
    inner->beginUpdate();
    StyleConstraints docked;
    docked.setAlign(StyleConstraints::AlignTop);
    inner->setConstraints(docked);
    // With the small circle out of the operation, only the large one remains, and the centre that
    // was a hole becomes solid.
    inner->setVisible(false);
    inner->endUpdate();
    const QImage whole = paint(painter, compound, QSize(40, 40));
    QCOMPARE(alphaAt(whole, 20, 20), 255);
}

void tst_StyleObjectPainter::mask()
{
    StyleObjectTree tree;
    StyleMask *mask = create<StyleMask>(tree, Mask, nullptr);
    ellipse(tree, mask, QPointF(20, 20), 20, Qt::black);
    rect(tree, mask, QRectF(0, 0, 40, 40), Qt::green);
    mask->beginUpdate();
    // The first child becomes the clip and the remaining one is drawn through it. The ellipse's
    // black fill must not show, hence the green centre expected below.
    mask->setClipCount(1);
    mask->endUpdate();
    RecordingPainter painter(&tree);
    const QImage image = paint(painter, mask, QSize(40, 40));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::green));
    QCOMPARE(alphaAt(image, 1, 1), 0);        // cut by the ellipse
    QCOMPARE(alphaAt(image, 38, 38), 0);
    // The mask shape itself is not drawn.
    QCOMPARE(painter.count(mask->childAt(0)), 0);
    QCOMPARE(painter.count(mask->childAt(1)), 1);
}

void tst_StyleObjectPainter::gridTilesItsChildren()
{
    StyleObjectTree tree;
    StyleGrid *grid = create<StyleGrid>(tree, Grid, nullptr);
    StyleRect *cell = rect(tree, grid, QRectF(0, 0, 10, 10), Qt::red);
    grid->beginUpdate();
    // Cells of 10 with gaps of 5 repeat every 15. Three columns need 3 * 10 + 2 * 5 = 40 of the
    // 45, and a fourth would need 55. Two rows need 25 of the 30, and a third would need 40.
    grid->setGridSize(QSizeF(45, 30));
    grid->setGridPadding(5, 5);
    grid->endUpdate();
    RecordingPainter painter(&tree);
    const QImage image = paint(painter, grid, QSize(50, 50));
    QCOMPARE(grid->columns(), 3);
    QCOMPARE(grid->rows(), 2);
    // The tiles are not copies: the same child object is drawn six times, once for each cell.
    QCOMPARE(painter.count(cell), 6);
    int red = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    // The exact total rules out overlapping tiles, extra tiles and soft edges, since each of these
    // would change the number of pure red pixels.
    QCOMPARE(red, 6 * 100);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            QCOMPARE(image.pixelColor(column * 15 + 5, row * 15 + 5), QColor(Qt::red));
    QCOMPARE(alphaAt(image, 12, 5), 0);       // the gap between two cells
}

void tst_StyleObjectPainter::hugeGridsPaintBoundedTiles_data()
{
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // The clip of 50 x 50 shows 5 x 5 cells of 10; cells of 0.01 fill it
    // with far more tiles than any grid may paint.
    QTest::newRow("cells of 10") << 10.0 << 25 << 25;
    QTest::newRow("cells of 0.01") << 0.01 << 1 << MaximumGridCells;
}

void tst_StyleObjectPainter::hugeGridsPaintBoundedTiles()
{
    QFETCH(double, side);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    StyleObjectTree tree;
    StyleGrid *grid = create<StyleGrid>(tree, Grid, nullptr);
    StyleRect *cell = rect(tree, grid, QRectF(0, 0, side, side), Qt::red);
    grid->beginUpdate();
    grid->setGridSize(QSizeF(1e6, 1e6));
    grid->endUpdate();
    RecordingPainter painter(&tree);
    const QImage image = paint(painter, grid, QSize(50, 50));
    // Here the limit applies to each axis: 1e6 / 10 would otherwise give 100000 columns. The
    // counts below check the number of tiles actually painted, which is a separate limit.
    QCOMPARE(grid->columns(), MaximumGridCells);
    QCOMPARE(grid->rows(), MaximumGridCells);
    QVERIFY(painter.count(cell) >= minimum);
    QVERIFY(painter.count(cell) <= maximum);
    // Cells of 0.01 cover a tiny part of a pixel, and a limited number of them need not reach this
    // one, so the colour is checked for the large cells only.
    if (side >= 1)
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
}

void tst_StyleObjectPainter::nestedGridsPaintBoundedTiles()
{
    // 100 x 100 cells, each a grid of 100 x 100 cells: 100 million tiles in
    // a 50 x 50 clip unless the tiles of nested grids are bounded together.
    StyleObjectTree tree;
    StyleGrid *outer = create<StyleGrid>(tree, Grid, nullptr);
    StyleGrid *inner = create<StyleGrid>(tree, Grid, outer);
    StyleRect *cell = rect(tree, inner, QRectF(0, 0, 0.005, 0.005), Qt::red);
    inner->beginUpdate();
    // 0.5 / 0.005 gives 100 cells a side, and the outer 50 / 0.5 gives 100 again.
    inner->setGridSize(QSizeF(0.5, 0.5));
    inner->endUpdate();
    outer->beginUpdate();
    outer->setGridSize(QSizeF(50, 50));
    outer->endUpdate();
    RecordingPainter painter(&tree);
    paint(painter, outer, QSize(50, 50));
    QCOMPARE(inner->columns(), 100);
    QVERIFY(outer->columns() >= 100);
    // The lower bound makes sure that limiting nested grids does not cut painting down to almost
    // nothing. The upper bound leaves some slack but fails if every outer tile could spend a full
    // allowance of its own.
    QVERIFY(painter.count(cell) >= MaximumGridCells);
    QVERIFY(painter.count(cell) <= 16 * MaximumGridCells);
}

void tst_StyleObjectPainter::firstChildOnTop()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, nullptr);
    rect(tree, group, QRectF(0, 0, 20, 20), Qt::red);
    rect(tree, group, QRectF(0, 0, 20, 20), Qt::blue, QPointF(10, 10));
    StyleObjectPainter painter(&tree);
    const QImage image = paint(painter, group, QSize(40, 40));
    // The squares overlap from 10 to 20, and red wins there although it was created first. The
    // other two points lie in one square each and show that both were painted.
    QCOMPARE(image.pixelColor(15, 15), QColor(Qt::red));
    QCOMPARE(image.pixelColor(25, 25), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
}

void tst_StyleObjectPainter::hiddenShapesAreSkipped()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, nullptr);
    StyleRect *hidden = rect(tree, group, QRectF(0, 0, 20, 20), Qt::red);
    rect(tree, group, QRectF(0, 0, 20, 20), Qt::blue, QPointF(20, 0));
    hidden->beginUpdate();
    hidden->setVisible(false);
    hidden->endUpdate();
    RecordingPainter painter(&tree);
    const QImage image = paint(painter, group, QSize(40, 20));
    QCOMPARE(painter.count(hidden), 0);
    // The count shows that the hidden shape was never handed to drawObject, and the empty pixel
    // that nothing else painted in its place.
    QCOMPARE(alphaAt(image, 5, 5), 0);
    QCOMPARE(image.pixelColor(25, 5), QColor(Qt::blue));
}

void tst_StyleObjectPainter::childrenOutsideTheClipAreNotDrawn()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, nullptr);
    StyleRect *left = rect(tree, group, QRectF(0, 0, 10, 10), Qt::red);
    StyleRect *right = rect(tree, group, QRectF(0, 0, 10, 10), Qt::blue, QPointF(30, 0));
    RecordingPainter painter(&tree);
    // The clip ends at x = 15, so the left square at 0 to 10 meets it and the right one at 30 to
    // 40 does not. Counting draws proves the child was skipped, not just painted and then cut off.
    paint(painter, group, QSize(40, 10), QRegion(0, 0, 15, 10));
    QCOMPARE(painter.count(left), 1);
    QCOMPARE(painter.count(right), 0);
}

void tst_StyleObjectPainter::strokeOutlines()
{
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 100, 50), Qt::red);
    StyleStroke stroke;
    stroke.setFill(StyleFill(Qt::black));
    stroke.setWidth(4);
    // The pen carries the width and the stroke the alignment. This pen can be reused while only
    // the alignment or the borders change, but a new width calls for a new pen, as in the last
    // part of the test.
    const QPen pen = stroke.toPen(&tree);
    const QPainterPath outline = roundedRectPath(shape);

    const QRectF central = strokeOutline(shape, stroke, outline, pen).boundingRect();
    // Half of the pen width of 4 falls on either side of the outline, adding 2 at each edge.
    QCOMPARE(central, QRectF(-2, -2, 104, 54));
    stroke.setAlignType(StyleStroke::Inside);
    const QPainterPath inside = strokeOutline(shape, stroke, outline, pen);
    // An inside stroke does not grow the bounds. The check on the centre makes sure that the
    // result is a band along the edge and not the filled rectangle.
    QCOMPARE(inside.boundingRect(), QRectF(0, 0, 100, 50));
    QVERIFY(!inside.contains(QPointF(50, 25)));

    // Borders switch sides on: the left one alone, as wide as the pen.
    stroke.setAlignType(StyleStroke::Central);
    // The 1 merely switches the left border on; its width still comes from the pen. The strip runs
    // from -2 to 2 across and from -2 to 52 down.
    shape->setBorder(QMarginsF(1, 0, 0, 0));
    const QRectF left = strokeOutline(shape, stroke, outline, pen).boundingRect();
    QCOMPARE(left, QRectF(-2, -2, 4, 54));

    // A free shape's outside stroke is its outline scaled out by half the pen.
    StyleEllipse *round = ellipse(tree, nullptr, QPointF(50, 50), 50, Qt::red);
    stroke.setWidth(10);
    stroke.setAlignType(StyleStroke::Outside);
    const QPainterPath ring = strokeOutline(round, stroke, outlinePath(round), stroke.toPen(&tree));
    const QRectF ringBounds = ring.boundingRect();
    // Scaling moves the radius from 50 to 55, and a pen of 10 then covers 50 to 60. The ring
    // reaches from -10 to 110, which is 120 wide. The tolerance allows for bounds computed from
    // curves.
    QVERIFY(qAbs(ringBounds.left() + 10) < 0.5);
    QVERIFY(qAbs(ringBounds.width() - 120) < 0.5);
    QVERIFY(!ring.contains(QPointF(50, 50)));
}

void tst_StyleObjectPainter::shadowIsDrawnAndCached()
{
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 20, 20), Qt::white, QPointF(20, 20));
    StyleShapeShadow shadow;
    shadow.setBlurRadius(4);
    shadow.setOffsetX(0);
    shadow.setOffsetY(6);
    shadow.setFill(StyleFill(QColor(0, 0, 0, 200)));
    shape->setEffects(StyleShapeEffects{&shadow});

    RecordingPainter painter(&tree);
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // The translation of the object passed to draw is left to the caller, so the test applies
        // it itself. The clip is given in the shape's coordinates, and its 40 x 40 reach to 60 in
        // the image.
        p.translate(20, 20);
        const QRegion clip(0, 0, 40, 40);
        painter.draw(&p, shape, &clip);
    }
    // Once for the silhouette, once for the shape itself.
    QCOMPARE(painter.count(shape), 2);
    auto *info = dynamic_cast<StyleAppearancePaintInfo *>(shape->paintInfo());
    QVERIFY(info);
    QVERIFY(!info->cacheImage.isNull());
    // Radius 4 and offset (0, 6): 4 to the sides, none above, 10 below.
    QCOMPARE(info->cacheRect, QRectF(-4, 0, 28, 30));
    QCOMPARE(info->cacheImage.size(), QSize(28, 30));
    // Below the shape the shadow darkens the transparent background.
    QVERIFY(alphaAt(image, 30, 43) > 0);
    // The shape ends at y = 40, so this pixel can only come from the shadow.
    QCOMPARE(qRed(image.pixel(30, 43)), 0);
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::white));
    QCOMPARE(alphaAt(image, 2, 2), 0);

    painter.drawn.clear();
    QPainter again(&image);
    const QRegion clip(0, 0, 60, 60);
    painter.draw(&again, shape, &clip);
    // A single draw means that the silhouette was not rendered again and the shadow came from the
    // cached image. The list is cleared first so that the two draws of the earlier paint do not
    // count.
    QCOMPARE(painter.count(shape), 1);
}

// The shadow image outlives the paint that made it: a first paint that
// covers one child only must still cast the shadow of the other.
void tst_StyleObjectPainter::containerShadowIgnoresTheFirstClip()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, nullptr);
    group->beginUpdate();
    rect(tree, group, QRectF(0, 0, 20, 20), Qt::white);
    rect(tree, group, QRectF(0, 0, 20, 20), Qt::white, QPointF(100, 0));
    StyleShapeShadow shadow;
    shadow.setBlurRadius(2);
    shadow.setFill(StyleFill(QColor(0, 0, 0, 200)));
    group->setEffects(StyleShapeEffects{&shadow});
    group->endUpdate();

    StyleObjectPainter painter(&tree);
    // The clip covers the first child only, yet this is the paint that creates the shadow image.
    paint(painter, group, QSize(130, 30), QRegion(0, 0, 20, 20));
    auto *info = dynamic_cast<StyleAppearancePaintInfo *>(group->paintInfo());
    QVERIFY(info);
    QVERIFY(!info->cacheImage.isNull());
    // Converts group coordinates to pixels of the cached image. If the rectangle started at x =
    // -2, the padding would be 2 and x = 110 would be read from column 112.
    const QPoint padding = -info->cacheRect.topLeft().toPoint();
    QVERIFY(alphaAt(info->cacheImage, 10 + padding.x(), 10 + padding.y()) > 0);
    QVERIFY(alphaAt(info->cacheImage, 110 + padding.x(), 10 + padding.y()) > 0);
    // The space between the children stays empty, so the shadow follows what the group contains
    // and not its bounding rectangle.
    QCOMPARE(alphaAt(info->cacheImage, 60 + padding.x(), 10 + padding.y()), 0);

    // A later paint of the second child shows its shadow from the cache.
    const QImage image = paint(painter, group, QSize(130, 30), QRegion(100, 0, 30, 30));
    // The second child ends at y = 20, so anything at y = 21 belongs to the shadow.
    QVERIFY(alphaAt(image, 110, 21) > 0);
}

void tst_StyleObjectPainter::hugeShapesCastNoShadow()
{
    // Each side fits a shadow image, the area does not: the shape is drawn
    // without its shadow instead of through gigabyte images.
    StyleObjectTree tree;
    // About 100 million pixels at 4 bytes each would take some 400 MB for one image.
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 10000, 10000), Qt::white);
    StyleShapeShadow shadow;
    shadow.setBlurRadius(4);
    shadow.setOffsetY(6);
    shadow.setFill(StyleFill(QColor(0, 0, 0, 200)));
    shape->setEffects(StyleShapeEffects{&shadow});
    RecordingPainter painter(&tree);
    const QImage image = paint(painter, shape, QSize(20, 20));
    // One draw instead of two: the pass for the silhouette is left out along with the image.
    QCOMPARE(painter.count(shape), 1);
    auto *info = dynamic_cast<StyleAppearancePaintInfo *>(shape->paintInfo());
    QVERIFY(info);
    QVERIFY(info->cacheImage.isNull());
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
}

void tst_StyleObjectPainter::onlyTheFirstEffectCasts()
{
    StyleObjectTree tree;
    StyleRect *shape = rect(tree, nullptr, QRectF(0, 0, 20, 20), Qt::white);
    StyleShapeShadow below;
    // Without blur the shadow has hard edges, so the probes can expect exactly 255 or 0.
    below.setBlurRadius(0);
    below.setOffsetX(0);
    below.setOffsetY(10);
    below.setFill(StyleFill(Qt::black));
    StyleShapeShadow right;
    right.setBlurRadius(0);
    right.setOffsetX(10);
    right.setOffsetY(0);
    right.setFill(StyleFill(Qt::black));
    shape->setEffects(StyleShapeEffects{&below, &right});
    StyleObjectPainter painter(&tree);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        const QRegion clip(0, 0, 40, 40);
        painter.draw(&p, shape, &clip);
    }
    // The two shadows would cover y from 10 to 30 and x from 10 to 30. Each probe lies outside the
    // shape and under just one of them, so it tells which shadow was painted.
    QCOMPARE(alphaAt(image, 5, 25), 255);     // the first shadow, below
    QCOMPARE(alphaAt(image, 25, 5), 0);       // no second one to the right
}

void tst_StyleObjectPainter::crossFadeOpacities()
{
    // The clock has to be in place before the transition starts, so that its start and the later
    // paint read the same time source.
    setAnimationClock(testClock);
    s_now = 1000;
    StyleObjectTree tree;
    StyleComponent *component = create<StyleComponent>(tree, Component, nullptr);
    StyleComponentState *normal = component->createState(QUuid(), QUuid());
    StyleComponentState *hover = component->createState(QUuid(), QUuid());
    for (StyleComponentState *state : {normal, hover}) {
        state->beginUpdate();
        state->setFixedSize(true);
        state->setFrameSize(QSizeF(10, 10));
        state->setFill(StyleFill(state == normal ? Qt::red : Qt::blue));
        state->endUpdate();
    }
    component->setActiveState(0);
    RecordingPainter painter(&tree);
    // This paint is needed before the transition: it records state 0 in the paint info as the one
    // on screen, and the transition then fades from it.
    paint(painter, component, QSize(10, 10));
    auto *info = static_cast<StyleComponentPaintInfo *>(component->paintInfo());
    QCOMPARE(info->stateIndex, 0);

    StyleAnimationEngine engine(&tree);
    // The new state is set before startTransition. The transition still reports 0 as its origin,
    // although the component already names state 1 as active.
    component->setActiveState(1);
    engine.startTransition(component);
    QCOMPARE(engine.transitionCount(), 1);
    QVERIFY(info->transition);
    QCOMPARE(static_cast<StyleTransition *>(info->transition)->fromState, 0);
    // Starting a transition resets the painted state to -1; the next paint sets it to 1, as the
    // last check shows.
    QCOMPARE(info->stateIndex, -1);

    s_now += 125;   // half of the 250 ms
    painter.drawn.clear();
    painter.opacities.clear();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setOpacity(0.3);   // inherited opacity does not reach the fade
        const QRegion clip(0, 0, 10, 10);
        painter.draw(&p, component, &clip);
    }
    // These positions also index opacities, which is why both lists were cleared together. They
    // must be valid before at() is called, and the order shows that the new state is painted over
    // the old one.
    const int previous = int(painter.drawn.indexOf(normal));
    const int active = int(painter.drawn.indexOf(hover));
    QVERIFY(previous >= 0 && active > previous);
    // At half time the old state is still at 0.75, not at 0.5, so the two opacities do not add up
    // to 1. Had the inherited 0.3 been multiplied in, the values would be 0.225 and 0.15.
    QCOMPARE(painter.opacities.at(previous), 0.75);
    QCOMPARE(painter.opacities.at(active), 0.5);
    QCOMPARE(info->stateIndex, 1);
}

// Supplies main with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_StyleObjectPainter)
#include "tst_styleobjectpainter.moc"
