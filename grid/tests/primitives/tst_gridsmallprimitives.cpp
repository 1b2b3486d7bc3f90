/*
 * Exercises three small primitives on a live table fixture, through the layout and viewport they
 * are drawn in. The zoom tests set a factor in the view's options and then look the indicator up
 * in the layout, where none exists before the first zoom; its fade is read from the viewport's
 * effects after a repaint. The popup test grabs the viewport with and without the popup and
 * compares single pixels. The check box test follows a hover from the primitive to its parent, and
 * then the lifetime of the embedded widget.
 */
#include "primitivestestsupport.h"

#include "effects.h"
#include "graphiccontrol.h"
#include "gridcheckbox.h"
#include "gridcheckboxprimitive.h"
#include "gridwinshadowedprimitive.h"
#include "gridzoomindicatorprimitive.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>

namespace {

// A popup filled with one flat colour, so that its content can be told from its shadow by a single
// pixel, with a count of how often the content was painted.
class RedPopup : public GridWinShadowedPrimitive
{
public:
    using GridWinShadowedPrimitive::GridWinShadowedPrimitive;
    int paints = 0;

protected:
    void paintContent(QPainter *painter) override
    {
        ++paints;
        painter->fillRect(0, 0, width(), height(), Qt::red);
    }
};

// Keeps the points exactly as they are delivered, so a test can see which coordinate system the
// sender used.
class HoverLog : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    QList<QPoint> overs;
    int outs = 0;
    void mouseOverEvent(const QPoint &point) override { overs << point; }
    void mouseOutEvent() override { ++outs; }
};

// The colour of a grab at a logical point: a grab holds device pixels.
QRgb pixelAt(const QImage &image, const QPoint &p)
{
    // At a ratio of 2 the logical point (60, 30) is read at the device pixel (120, 60).
    return image.pixel((QPointF(p) * image.devicePixelRatio()).toPoint());
}

int lightness(const QImage &image, const QPoint &p)
{
    return QColor(pixelAt(image, p)).lightness();
}

} // namespace

// The zoom indicator, the shadowed popup base and the embedded check box.
class tst_GridSmallPrimitives : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomIndicatorFontFollowsTheViewSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bound"); // 0: inside the limits
        // A side of at most 30 gives 30 / 4 = 7, which is raised to the lower limit of 10.
        QTest::newRow("30 pixels high") << QSize(300, 30) << 10;
        QTest::newRow("medium grid") << QSize(400, 300) << 0;
        QTest::newRow("huge grid") << QSize(1600, 1200) << 100;
    }

    void zoomIndicatorFontFollowsTheViewSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, bound);
        TableFixture f(10, 3, size);
        f.view()->options().setZoomFactor(1.5);
        GridZoomIndicatorPrimitive *indicator = GridZoomIndicatorPrimitive::find(f.layout());
        QVERIFY(indicator);
        const int side = qMin(f.layout()->width(), f.layout()->height());
        // A quarter of the shorter side, in whole pixels, held between 10 and 100.
        const int expected = qBound(10, side / 4, 100);
        QCOMPARE(indicator->indicatorFont().pixelSize(), expected);
        // Makes sure a limit row really reaches its limit; otherwise a change in the layout's size
        // could turn it into another middle case unnoticed.
        if (bound)
            QCOMPARE(expected, bound);
        QVERIFY(indicator->indicatorFont().bold());
        // Centred over the view, never starting at a negative coordinate.
        const QRect r = indicator->rect();
        // The rectangle is measured for a fixed three-digit sample, not for the percentage shown,
        // so its size does not depend on the zoom factor.
        QCOMPARE(r.size(), QFontMetrics(indicator->indicatorFont()).boundingRect(QStringLiteral("000%")).size());
        QVERIFY(r.left() >= 0 && r.top() >= 0);
        // An indicator as wide as the view or wider cannot be centred without a negative left
        // edge, so the centre is checked only when there is room. One pixel is allowed for
        // whole-number rounding.
        if (r.width() < f.layout()->width())
            QVERIFY2(qAbs(r.center().x() - f.layout()->width() / 2) <= 1, qPrintable(QString::number(r.center().x())));
    }

    void zoomIndicatorShowsThePercentAndFades()
    {
        TableFixture f(10, 3);
        QVERIFY(!GridZoomIndicatorPrimitive::find(f.layout()));
        f.view()->options().setZoomFactor(1.25);
        GridZoomIndicatorPrimitive *indicator = GridZoomIndicatorPrimitive::find(f.layout());
        QVERIFY(indicator && indicator->visibility());
        QCOMPARE(indicator->text(), QStringLiteral("125%"));
        // Repaints at once instead of waiting for the event loop, so the effect can be looked up
        // on the next line.
        f.viewport()->repaint();
        SmoothEffect *effect = f.viewport()->effects()->smoothEffect(indicator);
        QVERIFY(effect);
        // The percentage is drawn into the fading image.
        const QImage image = effect->image().copy();
        QCOMPARE(image.size(), indicator->boundedRect().size());
        bool inked = false;
        // One pixel that is not fully transparent is enough, and both loops stop there.
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY(inked);
        // A second zoom restarts the fade with the new text.
        f.view()->options().setZoomFactor(0.5);
        QCOMPARE(indicator->text(), QStringLiteral("50%"));
        f.viewport()->repaint();
        // The same effect object must be used again, not a second one beside it.
        QCOMPARE(f.viewport()->effects()->smoothEffect(indicator), effect);
        QVERIFY(effect->isRunning());
        // Once faded out, it hides itself.
        QTRY_VERIFY_WITH_TIMEOUT(!indicator->visibility(), 3000);
    }

    void inactiveZoomIndicatorStaysHidden()
    {
        TableFixture f(10, 3);
        f.view()->options().setZoomIndicatorActive(false);
        f.view()->options().setZoomFactor(2.0);
        GridZoomIndicatorPrimitive *indicator = GridZoomIndicatorPrimitive::find(f.layout());
        // Both outcomes are accepted: no indicator was created, or there is one and it is hidden.
        QVERIFY(!indicator || !indicator->visibility());
    }

    void shadowedPrimitivePaintsItsShadowOutside()
    {
        TableFixture f(10, 3, QSize(400, 300));
        auto *popup = new RedPopup(f.layout());
        popup->setRect(QRect(100, 80, 120, 60));
        popup->setPopupVisible(true);
        popup->raise();
        const int s = popup->shadowMargin();
        // The clip has to grow by the shadow's margin on all four sides, or the shadow would be
        // cut off. The qualified call skips the override to get the plain clip for comparison.
        QCOMPARE(popup->clipRect(), popup->GraphicPrimitive::clipRect().adjusted(-s, -s, s, s));
        // The popup is hidden for this grab and shown again for the next, so the popup and its
        // shadow account for the difference between the images.
        const QImage without = [&] {
            popup->setPopupVisible(false);
            return f.viewport()->grab().toImage();
        }();
        popup->setPopupVisible(true);
        const QImage with = f.viewport()->grab().toImage();
        QVERIFY(popup->paints > 0);
        const QPoint origin = popup->mapToSite(QPoint(0, 0));
        // (60, 30) is the middle of the 120 by 60 popup.
        QCOMPARE(QColor(pixelAt(with, origin + QPoint(60, 30))), QColor(Qt::red));
        // The shadow falls below the popup (offset down), outside its own rectangle.
        const QPoint below = origin + QPoint(60, 60 + 4);
        // The popup is 60 high, so this point lies 4 pixels under its bottom edge. Lightness is
        // compared with the same point without the popup, whatever the grid shows there.
        QVERIFY(lightness(with, below) < lightness(without, below));
        // Far from the popup nothing changes.
        const QPoint far = origin + QPoint(-s - 20, -s - 10);
        // A large shadow margin can push this point off the grab, and then there is no pixel to
        // compare.
        if (far.x() >= 0 && far.y() >= 0)
            QCOMPARE(pixelAt(with, far), pixelAt(without, far));
        delete popup;
    }

    void checkBoxPrimitiveForwardsHoverToItsParent()
    {
        TableFixture f(10, 3);
        auto *parent = new HoverLog(f.layout());
        parent->setRect(QRect(20, 20, 200, 40));
        auto *primitive = new GridCheckBoxPrimitive(parent);
        primitive->setRect(QRect(10, 5, 30, 30));
        // A guarded pointer, which becomes null when the box is destroyed; the last check relies
        // on it.
        QPointer<GridCheckBox> box = primitive->checkBox();
        QVERIFY(box);
        QCOMPARE(box->appearance(), GridCheckBox::CheckBoxAppearance);
        QVERIFY(!box->isMouseOverPaintEnabled());
        QVERIFY(box->testAttribute(Qt::WA_NoSystemBackground));
        QCOMPARE(box->parentWidget(), static_cast<QWidget *>(f.viewport()));
        primitive->mouseOverEvent(QPoint(3, 4));
        // The parent gets the point in its own coordinates: (3, 4) plus the primitive's offset of
        // (10, 5) is (13, 9).
        QCOMPARE(parent->overs, QList<QPoint>{QPoint(13, 9)});
        primitive->mouseOutEvent();
        QCOMPARE(parent->outs, 1);
        // The plain indicator keeps the box's own hover painting.
        auto *plain = new GridCheckBoxPrimitive(parent, true);
        QVERIFY(plain->checkBox()->isMouseOverPaintEnabled());
        // The box goes with its primitive.
        delete parent;
        // Deleting the parent takes its child primitives along, and they take their boxes,
        // although the viewport that is the box's parent widget is still alive.
        QVERIFY(!box);
    }
};

QTEST_MAIN(tst_GridSmallPrimitives)
#include "tst_gridsmallprimitives.moc"
