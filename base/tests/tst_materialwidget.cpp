// The material background: defaults, tint, what each blend paints, and the
// change-detecting image copy under its blur buffer.
#include "materialwidget.h"

#include <QtGui/QBackingStore>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Records what its grab of the backing store behind it answered.
class GrabbingMaterial : public MaterialWidget
{
public:
    using MaterialWidget::MaterialWidget;
    // Tells a paint that found nothing to grab from no paint at all. A test clears it before the
    // repaint it wants to observe.
    bool painted = false;
    bool grabChanged = false;

protected:
    // Replaces the base class's painting, so nothing is drawn over what was grabbed. The grab has
    // to happen here, during the paint, when the widgets behind have already painted into the
    // backing store in this pass.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painted = true;
        grabChanged = grabBackstageToBuffer(event->region());
    }
};

} // namespace

// The tests take three routes: properties, pixels of a grabbed parent window, and the backing
// store itself. Green stands for what lies behind and blue for the tint; red is a sentinel that no
// widget paints, so any red in a result was read from pixels left over in the store.
class tst_MaterialWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void tintFallsBackToThePalette();
    void blendsPaint();
    void grabReadsNoStalePixels();
    void grabReadsOnlyPaintedBackingStore_data();
    void grabReadsOnlyPaintedBackingStore();
    void imageCopy_data();
    void imageCopy();
    void imageCopyLeavesIdenticalRows();
};

void tst_MaterialWidget::defaults()
{
    MaterialWidget widget;
    QCOMPARE(widget.blendType(), MaterialWidget::InAppBlend);
    QCOMPARE(widget.tintOpacity(), 0.7);
    QCOMPARE(widget.noiseOpacity(), 0.04);
    // No tint has been set yet, so the palette's Base colour answers.
    QCOMPARE(widget.tintColor(), widget.palette().color(QPalette::Base));
    QCOMPARE(widget.backgroundRole(), QPalette::Base);
    QVERIFY(!widget.autoFillBackground());
    // This attribute belongs to the application, so after one such widget exists it holds for
    // every window.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
    QCOMPARE(widget.property("blend").value<MaterialWidget::BlendType>(), MaterialWidget::InAppBlend);
}

void tst_MaterialWidget::tintFallsBackToThePalette()
{
    MaterialWidget widget;
    widget.setTintColor(QColor(10, 20, 30));
    QCOMPARE(widget.tintColor(), QColor(10, 20, 30));
    // The tint is also written to the palette's Base role, and the inactive group shows that it
    // isn't limited to the active window.
    QCOMPARE(widget.palette().color(QPalette::Inactive, QPalette::Base), QColor(10, 20, 30));
    // A transparent colour means no tint of its own, and tintColor() goes back to the palette.
    widget.setTintColor(QColor(Qt::transparent));
    QCOMPARE(widget.tintColor(), widget.palette().color(QPalette::Base));
}

void tst_MaterialWidget::blendsPaint()
{
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    auto *material = new MaterialWidget(&parent);
    material->setGeometry(0, 0, 100, 100);
    material->setTintColor(Qt::blue);
    // Noise would disturb single pixels; without it the colours below can be compared exactly.
    material->setNoiseOpacity(0);

    // With blending disabled the widget leaves the parent's green untouched.
    material->setBlendType(MaterialWidget::DisabledBlend);
    QImage image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::green));

    // The tint at 0.7 over what lies behind.
    material->setBlendType(MaterialWidget::InAppBlend);
    image = parent.grab().toImage();
    const QColor mixed = image.pixelColor(50, 50);
    // By calculation blue is 0.7 * 255 = 178 and green 0.3 * 255 = 76. The wide limits allow for
    // rounding and blur while still showing that both colours took part.
    QVERIFY2(mixed.blue() > 150 && mixed.green() < 150, qPrintable(mixed.name()));

    // At full opacity nothing from behind shows through, so the comparison can be exact.
    material->setTintOpacity(1.0);
    image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::blue));

    // Background blend without a title bar: only the acrylic layer.
    material->setBlendType(MaterialWidget::BackgroundBlend);
    image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::blue));
}

// Separates two paint targets. A grab goes into a pixmap and leaves the backing store as it was,
// so the store's pixels don't belong to that pass; a repaint goes through the store, where the
// parent has just painted.
void tst_MaterialWidget::grabReadsNoStalePixels()
{
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    auto *material = new MaterialWidget(&parent);
    material->setGeometry(0, 0, 100, 100);
    material->setTintColor(Qt::blue);
    material->setNoiseOpacity(0);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBackingStore *store = parent.backingStore();
    // The store's image, read afresh each time: under high-DPI scaling it is
    // a wrapper the store replaces at every paint.
    const auto storeImage = [store]() -> QImage * {
        // The cast is valid only for a device that really is an image. A missing store, a missing
        // device or another kind of device gives null.
        QPaintDevice *device = store ? store->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    };
    QVERIFY(storeImage());

    // Pixels nobody painted in this pass (stale, or never written before the
    // window's first paint): a grab into a pixmap must not blend them in.
    storeImage()->fill(Qt::red);
    const QImage grab = parent.grab().toImage();
    // The grab is measured in its own pixels, which are more than 100 a side under high-DPI
    // scaling, so the centre is taken from its size.
    const QColor grabbed = grab.pixelColor(grab.width() / 2, grab.height() / 2);
    QVERIFY2(grabbed.red() < 20, qPrintable(grabbed.name()));
    QVERIFY2(grabbed.blue() > 150, qPrintable(grabbed.name()));

    // A paint into the backing store still blends what the window painted
    // behind the widget there.
    parent.repaint();
    // Fetched again because the paint may have replaced the image, which would leave the earlier
    // pointer dangling.
    const QImage *image = storeImage();
    QVERIFY(image);
    const QColor painted = image->pixelColor(image->width() / 2, image->height() / 2);
    QVERIFY2(painted.red() < 20 && painted.green() > 20 && painted.blue() > 150, qPrintable(painted.name()));
}

// The widget may read the store only where something behind it claims to have painted: the
// window's background, a container's background or a container's opaque flag. The widget's own
// opaque flag says nothing about what lies behind it, so the last row expects no grab.
void tst_MaterialWidget::grabReadsOnlyPaintedBackingStore_data()
{
    QTest::addColumn<bool>("windowPaints");
    QTest::addColumn<bool>("containerFills");
    QTest::addColumn<bool>("containerOpaque");
    QTest::addColumn<bool>("materialOpaque");
    QTest::addColumn<bool>("grabbed"); // whether the widget's fresh buffer takes in what lies behind
    QTest::newRow("the window fills its background") << true << false << false << false << true;
    QTest::newRow("a container fills its background") << false << true << false << false << true;
    QTest::newRow("a container paints opaquely") << false << false << true << false << true;
    QTest::newRow("nothing paints behind") << false << false << false << false << false;
    QTest::newRow("only the widget itself paints opaquely") << false << false << false << true << false;
}

void tst_MaterialWidget::grabReadsOnlyPaintedBackingStore()
{
    QFETCH(bool, windowPaints);
    QFETCH(bool, containerFills);
    QFETCH(bool, containerOpaque);
    QFETCH(bool, materialOpaque);
    QFETCH(bool, grabbed);
    QWidget window;
    window.resize(100, 100);
    // Without the system background the window doesn't fill itself with green, and the sentinel
    // stays in the store.
    window.setAttribute(Qt::WA_NoSystemBackground, !windowPaints);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    auto *container = new QWidget(&window);
    container->setGeometry(0, 0, 100, 100);
    container->setAutoFillBackground(containerFills);
    // The flag is only a promise to paint every pixel. This plain container paints nothing, so the
    // row tests that the promise alone permits the grab.
    container->setAttribute(Qt::WA_OpaquePaintEvent, containerOpaque);
    auto *material = new GrabbingMaterial(container);
    material->setAttribute(Qt::WA_OpaquePaintEvent, materialOpaque);
    material->setGeometry(10, 10, 80, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBackingStore *store = window.backingStore();
    QVERIFY(store && store->paintDevice() && store->paintDevice()->devType() == QInternal::Image);

    // The sentinel stands for what a newly allocated backing store holds
    // where nothing painted; a buffer of another size starts transparent.
    static_cast<QImage *>(store->paintDevice())->fill(Qt::red);
    // The new size makes the widget start a new, transparent buffer. With the old one, a second
    // grab of the same green could report no change even in a row that expects one.
    material->resize(70, 70);
    // Cleared because the first showing has already painted; the check below must speak for the
    // repaint alone.
    material->painted = false;
    window.repaint();
    QVERIFY(material->painted);
    QCOMPARE(material->grabChanged, grabbed);
}

// The source is 20 pixels square and the destination 30. At -10 the first ten rows and columns are
// cut off, so source pixel (10, 10) lands on the origin; at 40, or at -30 where the source ends at
// -10, nothing overlaps and the copy reports no change.
void tst_MaterialWidget::imageCopy_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("dstFormat");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QPoint>("sourceOfOrigin"); // source pixel expected at the destination's origin, or (-1, -1)
    QTest::newRow("origin") << QPoint(0, 0) << int(QImage::Format_ARGB32_Premultiplied) << true << QPoint(0, 0);
    QTest::newRow("negative position skips the source")
        << QPoint(-10, -10) << int(QImage::Format_ARGB32_Premultiplied) << true << QPoint(10, 10);
    QTest::newRow("beyond the destination") << QPoint(40, 0) << int(QImage::Format_ARGB32_Premultiplied) << false
                                            << QPoint(-1, -1);
    QTest::newRow("beyond the source") << QPoint(-30, -30) << int(QImage::Format_ARGB32_Premultiplied) << false
                                       << QPoint(-1, -1);
    // A destination in another format is left alone, not converted.
    QTest::newRow("other format") << QPoint(0, 0) << int(QImage::Format_RGB32) << false << QPoint(-1, -1);
}

void tst_MaterialWidget::imageCopy()
{
    QFETCH(QPoint, pos);
    QFETCH(int, dstFormat);
    QFETCH(bool, changed);
    QFETCH(QPoint, sourceOfOrigin);
    QImage src(20, 20, QImage::Format_ARGB32_Premultiplied);
    // Red holds the column and green the row, ten per step and at most 190, so a copy that is off
    // by one pixel gives a different colour.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            src.setPixel(x, y, qRgba(x * 10, y * 10, 1, 255));
    }
    QImage dst(30, 30, QImage::Format(dstFormat));
    dst.fill(Qt::black);
    const QImage before = dst;
    QCOMPARE(orv_image_copy(dst, pos, src), changed);
    if (!changed) {
        QCOMPARE(dst, before);
        return;
    }
    QCOMPARE(dst.pixel(qMax(0, pos.x()), qMax(0, pos.y())), src.pixel(sourceOfOrigin));
    // At -10 the copied width is 20 - 10 = 10: destination column 9 must hold source column 19,
    // and column 10 must still be black.
    const int copiedWidth = 20 - sourceOfOrigin.x();
    QCOMPARE(dst.pixel(qMax(0, pos.x()) + copiedWidth - 1, qMax(0, pos.y())), src.pixel(19, sourceOfOrigin.y()));
    QCOMPARE(dst.pixel(qMax(0, pos.x()) + copiedWidth, qMax(0, pos.y())), qRgb(0, 0, 0));
}

void tst_MaterialWidget::imageCopyLeavesIdenticalRows()
{
    QImage src(8, 8, QImage::Format_ARGB32);
    src.fill(Qt::red);
    // A deep copy: plain assignment would share the pixels with the source, and the comparison
    // would prove nothing.
    QImage dst = src.copy();
    const QImage shared = dst; // a write to dst would detach it from this
    QVERIFY(!orv_image_copy(dst, QPoint(0, 0), src));
    // Equal addresses show that the call didn't write. A write, even of the same values, would
    // have detached dst from its shared copy.
    QCOMPARE(dst.constBits(), shared.constBits());
    // One differing pixel, in row 5, is enough for the copy to report a change.
    src.setPixel(3, 5, qRgba(0, 0, 255, 255));
    QVERIFY(orv_image_copy(dst, QPoint(0, 0), src));
    QCOMPARE(dst, src);
}

QTEST_MAIN(tst_MaterialWidget)
#include "tst_materialwidget.moc"
