// Pictures the grid makes with shadows (the card's background, the drag
// images, a shadowed popup) on screens of pixel ratio 1, 1.5 and 2: at each
// ratio they cover what they cover at ratio 1, scaled by the ratio.

#include "pixelratioscreens.h"
#include "viewstestsupport.h"

#include "customshadoweffect.h"
#include "graphiccontrol.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcelldragobject.h"
#include "gridrowslayoutengine.h"
#include "gridviewport.h"
#include "gridwinshadowedprimitive.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtTest/QTest>

namespace {

// The whole body is one pure colour, so isRed() can tell it from the grid behind it and from the
// shadow around it, and the box of red pixels is the popup's own rectangle.
class RedPopup : public GridWinShadowedPrimitive
{
public:
    using GridWinShadowedPrimitive::GridWinShadowedPrimitive;

protected:
    void paintContent(QPainter *painter) override { painter->fillRect(0, 0, width(), height(), Qt::red); }
};

// The limits leave room for small colour shifts but not for blended edges: red drawn half over
// white gives about 255,128,128 and fails the green limit. At ratio 1.5 an edge can fall inside a
// pixel, which is why the boxes are compared with a tolerance.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 && qAlpha(pixel) > 200;
}

// Even the faintest shadow pixel counts, so this fits only pictures with a transparent background,
// such as the drag images; in a grab of the viewport the background would count as well.
bool isVisible(QRgb pixel)
{
    return qAlpha(pixel) > 0;
}

// A card grid of one card on the screen of that ratio.
struct RatioCards
{
    // Declared before the grid, so it is destroyed after it: the view keeps a valid model until it
    // is gone.
    std::unique_ptr<QStandardItemModel> model = makeModel(1, 3);
    CardGrid grid;
    GridCardView *view = nullptr;

    // The view is read after setViewType(), because the cast needs the card view to be the root
    // view. The grid goes to its screen before it is shown, so that its window appears there from
    // the start.
    explicit RatioCards(QScreen *screen)
    {
        grid.resize(500, 400);
        grid.setViewType(CardGrid::CardView);
        view = qobject_cast<GridCardView *>(grid.rootView());
        view->setModel(model.get());
        orv_moveToScreen(&grid, screen);
        grid.show();
    }
    // Gives the primitive of the first row's card, or null when the view has no card layout or the
    // layout has no item for row 0. The static_cast relies on the first cast: rows of a card
    // view's layout are cards.
    GridCardDataRowPrimitive *card() const
    {
        auto *layout = qobject_cast<GridCardViewPrimitive *>(view->layout());
        GridRowLayoutItem *item = layout ? layout->rowsLayoutEngine()->findItem(0, false) : nullptr;
        return item ? static_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
    }
    // The card's own rectangle, inside its margin, in the viewport's logical pixels.
    QRect cardRect() const
    {
        GridCardDataRowPrimitive *c = card();
        if (!c)
            return QRect();
        // The content rectangle is in the card's own coordinates, so its corner is mapped to the
        // viewport while the size stays. Without a card the result is an empty rectangle, which
        // the test checks for before it measures anything.
        const QRect content = c->contentRect(true);
        return QRect(c->mapToSite(content.topLeft()), content.size());
    }
};

} // namespace

class tst_GridPixelRatios : public QObject
{
    Q_OBJECT

private:
    static void addRatios()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << qreal(1);
        QTest::newRow("ratio 1.5") << qreal(1.5);
        QTest::newRow("ratio 2") << qreal(2);
    }

private Q_SLOTS:
    // Runs before every data row. Without it a picture cached at one ratio could be handed out
    // again at the next and the row would measure the wrong one.
    void init() { QPixmapCache::clear(); }

    void cardBackground_data() { addRatios(); }
    void cardBackground()
    {
        QFETCH(qreal, ratio);
        QScreen *screen = orv_screenOfRatio(ratio);
        QScreen *plain = orv_screenOfRatio(1);
        if (!screen || !plain)
            QSKIP("needs screens of these pixel ratios (offscreen runs have them)");
        // The same card at ratio 1 and at this ratio.
        RatioCards reference(plain);
        RatioCards f(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&reference.grid));
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Makes sure the window really took the ratio of its screen; a grid left at ratio 1 would
        // be compared with itself.
        QCOMPARE(f.grid.devicePixelRatioF(), ratio);
        const QImage one = reference.grid.gridViewport()->grab().toImage();
        const QImage picture = f.grid.gridViewport()->grab().toImage();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        orv_keepPicture(picture, QStringLiteral("card-%1").arg(ratio));
        const QRect card = f.cardRect();
        QVERIFY(!card.isEmpty());
        // Layout works in logical pixels, so the card must lie at the same place at both ratios.
        // The rectangle around it can then be used on both pictures.
        QCOMPARE(card, reference.cardRect());
        // Around the card, what is not the white of the rows area: the card and its shadow.
        const QRect around = card.adjusted(-16, -16, 16, 16);
        // The box found at ratio 1 is the measure: one that is 100 pixels wide there should be
        // about 150 wide at ratio 1.5.
        const QRect expected = orv_scaledRect(orv_drawnBox(one, around, 1), ratio);
        const QRect covered = orv_drawnBox(picture, around, ratio);
        // The tolerance is two logical pixels in device pixels: 2, 3 and 4 for the three ratios.
        // It takes up the rounding of edges and of the faint end of the blur.
        QVERIFY2(orv_boxesAgree(covered, expected, int(std::ceil(2 * ratio))),
                 qPrintable(QStringLiteral("drawn %1,%2 %3x%4, expected %5,%6 %7x%8")
                                .arg(covered.x()).arg(covered.y()).arg(covered.width()).arg(covered.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
        // The shadow falls below the card, outside it, as dark as at ratio 1.
        const QPoint below(card.center().x(), card.bottom() + 3);
        // The point is in logical pixels, so it is scaled before it is looked up in the picture;
        // in the reference picture, at ratio 1, it can be used as it stands. White has a gray of
        // 255, so a value under 250 shows that some shadow was drawn.
        const int shade = qGray(picture.pixel(orv_scaledRect(QRect(below, QSize(1, 1)), ratio).topLeft()));
        QVERIFY(shade < 250);
        QVERIFY2(qAbs(shade - qGray(one.pixel(below))) < 40, qPrintable(QString::number(shade)));
    }

    void dragPictures_data() { addRatios(); }
    void dragPictures()
    {
        QFETCH(qreal, ratio);
        QScreen *screen = orv_screenOfRatio(ratio);
        QScreen *plain = orv_screenOfRatio(1);
        if (!screen || !plain)
            QSKIP("needs screens of these pixel ratios (offscreen runs have them)");
        RatioCards reference(plain);
        RatioCards f(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&reference.grid));
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // A failing check inside the lambda returns from the lambda only, so the caller has to ask
        // whether the test has failed before it goes on.
        const auto compare = [ratio](const QPixmap &picture, const QPixmap &one, const QString &name) {
            orv_keepPicture(picture.toImage(), QStringLiteral("%1-%2").arg(name).arg(ratio));
            // As large as at ratio 1, drawn in the screen's pixels, the same picture scaled.
            QCOMPARE(picture.devicePixelRatio(), ratio);
            // The device-independent size is the pixel size divided by the ratio: a badge of 84 by
            // 84 has 126 by 126 pixels at ratio 1.5 and still reports 84.
            QCOMPARE(picture.deviceIndependentSize(), one.deviceIndependentSize());
            const QRect drawn = orv_coveredBox(picture.toImage(), isVisible);
            const QRect expected = orv_scaledRect(orv_coveredBox(one.toImage(), isVisible), ratio);
            // Two empty pictures would agree with each other, so the reference has to show
            // something.
            QVERIFY(!expected.isEmpty());
            QVERIFY2(orv_boxesAgree(drawn, expected, int(std::ceil(2 * ratio))),
                     qPrintable(QStringLiteral("%1: drawn %2,%3 %4x%5, expected %6,%7 %8x%9")
                                    .arg(name)
                                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                    .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                    .arg(expected.height())));
        };
        compare(GridCellDragObject::badgePixmap(f.view, 3), GridCellDragObject::badgePixmap(reference.view, 3),
                QStringLiteral("badge"));
        if (QTest::currentTestFailed())
            return;
        // The comparison above only relates the two badges to each other; this fixes the size
        // itself.
        QCOMPARE(GridCellDragObject::badgePixmap(reference.view, 3).deviceIndependentSize(), QSizeF(84, 84));
        compare(GridCellDragObject::rowsPixmap(f.view, {f.model->index(0, 0)}),
                GridCellDragObject::rowsPixmap(reference.view, {reference.model->index(0, 0)}),
                QStringLiteral("rows"));
    }

    // A shadowed popup shows its red body where it is, the shadow below it.
    void shadowedPopup_data() { addRatios(); }
    void shadowedPopup()
    {
        QFETCH(qreal, ratio);
        QScreen *screen = orv_screenOfRatio(ratio);
        if (!screen)
            QSKIP("needs a screen of this pixel ratio (offscreen runs have one)");
        RatioCards f(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        auto *popup = new RedPopup(f.view->layout());
        popup->setRect(QRect(100, 80, 120, 60));
        popup->setPopupVisible(true);
        popup->raise();
        const QImage picture = f.grid.gridViewport()->grab().toImage();
        orv_keepPicture(picture, QStringLiteral("popup-%1").arg(ratio));
        // The popup's corner is mapped to the viewport and then scaled, because the grabbed
        // picture is searched in device pixels.
        const QRect expected = orv_scaledRect(QRect(popup->mapToSite(QPoint(0, 0)), popup->size()), ratio);
        const QRect red = orv_coveredBox(picture, isRed);
        QVERIFY2(orv_boxesAgree(red, expected, int(std::ceil(ratio))),
                 qPrintable(QStringLiteral("red %1,%2 %3x%4, popup %5,%6 %7x%8")
                                .arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
        // The expected box is already in device pixels, so the step of four logical pixels below
        // it is scaled too: 6 pixels at ratio 1.5.
        const QPoint below(expected.center().x(), expected.bottom() + int(4 * ratio));
        QVERIFY(qGray(picture.pixel(below)) < qGray(f.grid.palette().color(QPalette::Base).rgb()));
        // Deleted while the grid and the layout it was built on still exist.
        delete popup;
    }

    // The effects themselves: a source of any ratio comes back at that ratio,
    // its picture where it was and the shadow around it as at ratio 1.
    void effectKeepsTheRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("custom");
        for (const bool custom : {false, true}) {
            const char *name = custom ? "custom shadow" : "drop shadow";
            QTest::addRow("%s, ratio 1", name) << qreal(1) << custom;
            QTest::addRow("%s, ratio 1.5", name) << qreal(1.5) << custom;
            QTest::addRow("%s, ratio 2", name) << qreal(2) << custom;
        }
    }

    void effectKeepsTheRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, custom);
        // The body keeps at least 15 logical pixels to every side of the 80 by 60 source and 25
        // below it, which leaves room for the blur and the downward offset.
        const QRect body(20, 15, 30, 20);
        // Draws the same logical picture at ratio r and returns it with the effect applied. With
        // the ratio set on the pixmap the painter works in logical pixels: at 1.5 the source has
        // 120 by 90 pixels and the body's top edge falls on 22.5.
        const auto shadowed = [&](qreal r) {
            QPixmap source(QSize(80, 60) * r);
            source.setDevicePixelRatio(r);
            source.fill(Qt::transparent);
            {
                // The painter lives in its own block so that it has finished with the pixmap
                // before the effect reads it.
                QPainter p(&source);
                p.fillRect(body, Qt::red);
            }
            QGraphicsEffect *effect = nullptr;
            if (custom) {
                auto *shadow = new CustomShadowEffect;
                shadow->setDistance(3);
                shadow->setBlurRadius(6);
                effect = shadow;
            } else {
                auto *shadow = new QGraphicsDropShadowEffect;
                shadow->setColor(QColor(40, 40, 40, 245));
                shadow->setOffset(0, 5);
                shadow->setBlurRadius(10);
                effect = shadow;
            }
            const QPixmap result = orv_applyGraphicsEffect(source, effect, 1.0);
            // A result of another size comes back as a null pixmap, which the caller checks, since
            // QVERIFY's bare return does not fit a lambda that returns a value.
            if (result.size() != source.size())
                return QPixmap();
            return result;
        };
        const QPixmap result = shadowed(ratio);
        QVERIFY(!result.isNull());
        orv_keepPicture(result.toImage(), QStringLiteral("effect-%1-%2").arg(custom).arg(ratio));
        QCOMPARE(result.devicePixelRatio(), ratio);
        const QImage image = result.toImage();
        QVERIFY(orv_boxesAgree(orv_coveredBox(image, isRed), orv_scaledRect(body, ratio), int(std::ceil(ratio))));
        const auto shade = [](QRgb pixel) { return qAlpha(pixel) > 5; };
        const QRect covered = orv_coveredBox(image, shade);
        // The visible area has to reach more than two logical pixels below the red body. Without
        // this an effect that drew no shadow at any ratio would pass the comparison that follows.
        QVERIFY(covered.bottom() > orv_scaledRect(body, ratio).bottom() + int(2 * ratio));
        const QRect expected = orv_scaledRect(orv_coveredBox(shadowed(1).toImage(), shade), ratio);
        QVERIFY2(orv_boxesAgree(covered, expected, int(std::ceil(2 * ratio))),
                 qPrintable(QStringLiteral("drawn %1,%2 %3x%4, expected %5,%6 %7x%8")
                                .arg(covered.x()).arg(covered.y()).arg(covered.width()).arg(covered.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
    }
};

int main(int argc, char **argv)
{
    // Comes before the QApplication, whose constructor starts the platform and creates its
    // screens.
    orv_useScreensOfThreeRatios();
    QApplication app(argc, argv);
    tst_GridPixelRatios test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridpixelratios.moc"
