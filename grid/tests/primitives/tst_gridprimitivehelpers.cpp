/*
 * Checks the free helpers that measure a caption, draw an icon beside a text, pick an icon, fit a
 * size into a rectangle and scale a font. Each slot stands alone: it builds its own widget, grid
 * or image, calls one helper and compares the geometry, flag or pixels it gets with expected
 * values. Drawing goes to an off-screen image, so no window has to be shown. Only the text width
 * cache carries state between calls, and there the order of the draws is part of the test.
 */
#include "primitivestestsupport.h"

#include "gridprimitivehelpers.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

// The shared measuring and painting helpers.
class tst_GridPrimitiveHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionSizeOfAnEmptyText()
    {
        QWidget widget;
        const int margin = widget.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &widget);
        const int icon = widget.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &widget);
        const QSize size = orv_captionSizeHint(&widget, nullptr, widget.font(), 1.0, QString(), nullptr);
        QCOMPARE(size.width(), 2 * margin);
        // With no text the width falls to the two margins, but the height still reserves a small
        // icon or one line of text, whichever is taller.
        QCOMPARE(size.height(), 2 * margin + qMax(icon, QFontMetrics(widget.font()).height()));
        // A wider text makes the hint wider by exactly its advance.
        const QString text = QStringLiteral("Caption");
        const QSize withText = orv_captionSizeHint(&widget, nullptr, widget.font(), 1.0, text, nullptr);
        QCOMPARE(withText.width(), 2 * margin + QFontMetrics(widget.font()).size(Qt::TextSingleLine, text).width());
    }

    void drawIconTextLeavesTheTextArea()
    {
        QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon icon(pixmap);
        // Starts as true, so the false expected after the narrow draw can only have been written
        // by the helper.
        bool fits = true;
        // Narrower than the icon plus the spacing: the icon alone, and an empty text area.
        const QRect none = orv_drawIconText(&painter, Qt::LeftToRight, QPalette(), QRect(0, 0, 18, 30), icon,
                                            QSize(16, 16), true, Qt::AlignLeft | Qt::AlignVCenter,
                                            QStringLiteral("text"), Qt::AlignLeft, Qt::ElideRight, 5, &fits);
        QVERIFY(none.isEmpty());
        QVERIFY(!fits);
        // The 16 pixel icon is centred in a height of 30, so (8, 15) lies well inside it: the icon
        // is drawn even when the text has no room.
        QCOMPARE(QColor(image.pixel(8, 15)), QColor(Qt::red));
        const QRect area = orv_drawIconText(&painter, Qt::LeftToRight, QPalette(), QRect(0, 0, 200, 30), icon,
                                            QSize(16, 16), true, Qt::AlignLeft | Qt::AlignVCenter,
                                            QStringLiteral("text"), Qt::AlignLeft, Qt::ElideRight, 5, &fits,
                                            QStringLiteral("t"));
        // The icon's 16 pixels plus the spacing of 5 put the text at 21; the 18 pixel rectangle
        // above fell short of that.
        QCOMPARE(area.left(), 21);
        QVERIFY(fits);
    }

    // The remembered width of the last text is used only for the same text, font and resolution.
    void drawIconTextWidthCacheFollowsTextAndFont()
    {
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont small = painter.font();
        small.setPixelSize(10);
        QFont large = small;
        large.setPixelSize(30);
        const QString text = QStringLiteral("Name 123456");
        painter.setFont(small);
        const int smallWidth = painter.fontMetrics().boundingRect(text).width() + 1;
        painter.setFont(large);
        // Guards the test itself: if the large font were no wider, the draws below could not tell
        // a stale width from a fresh one.
        QVERIFY(painter.fontMetrics().boundingRect(text).width() + 1 > smallWidth);
        const QRect rect(0, 0, smallWidth, 60);
        // One cache serves all five draws, so each starts with what the one before it left.
        OrvTextWidthCache cache;
        bool fits = false;
        auto draw = [&](const QFont &font, const QString &value) {
            painter.setFont(font);
            orv_drawIconText(&painter, Qt::LeftToRight, QPalette(), rect, QIcon(), QSize(), true, Qt::AlignLeft,
                             value, Qt::AlignLeft, Qt::ElideRight, 0, &fits, QString(), Qt::CaseInsensitive, &cache);
        };
        draw(small, text);
        QVERIFY(fits);
        QCOMPARE(cache.width, smallWidth);
        // Same text and font again: the answer must not change when the remembered width can be
        // used.
        draw(small, text);
        QVERIFY(fits);
        // Only the font changes. A width kept from the small font would wrongly report a fit.
        draw(large, text);
        QVERIFY(!fits);
        // Only the text changes. A width kept from the long text would wrongly report that this
        // one is cut.
        draw(large, QStringLiteral("N"));
        QVERIFY(fits);
        draw(small, text + text);
        QVERIFY(!fits);
    }

    void styleSheetIconIsScaledToFit()
    {
        Grid grid;
        QPixmap wide(64, 32);
        wide.fill(Qt::blue);
        grid.setStyleSheetProperty(38, wide);
        const QIcon icon = orv_getIcon(GridThemeManager::SortAscendingIcon, QSize(16, 16), &grid);
        // The 64 by 32 pixmap is scaled by a quarter to fit 16 by 16, keeping its proportions
        // rather than filling the square.
        QCOMPARE(icon.availableSizes().value(0), QSize(16, 8));
        // A kind without a style-sheet slot, or no grid, takes the theme manager's icon.
        const QIcon themed = orv_getIcon(GridThemeManager::SortAscendingIcon, QSize(16, 16), nullptr);
        QVERIFY(themed.cacheKey() != icon.cacheKey());
    }

    void fittedAlignedRectShrinksOnlyWhenNeeded()
    {
        // Smaller than the rectangle, the size is kept and only centred: (20 - 10) / 2 gives 5 on
        // both axes.
        QCOMPARE(orv_fittedAlignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(10, 10), QRect(0, 0, 20, 20)),
                 QRect(5, 5, 10, 10));
        // 40 by 20 is halved to fit the width of 20; the resulting height of 10 leaves 5 above and
        // below.
        QCOMPARE(orv_fittedAlignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(40, 20), QRect(0, 0, 20, 20)),
                 QRect(0, 5, 20, 10));
        // A rectangle without width leaves nothing to scale into, so the size is empty in both
        // directions. Only the size is compared, not the position.
        QCOMPARE(orv_fittedAlignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(40, 20), QRect(0, 0, 0, 20)).size(),
                 QSize(0, 0));
    }

    void scaledFontKeepsItsUnit()
    {
        QFont points;
        points.setPointSizeF(10);
        QCOMPARE(orv_scaledFont(points, 1.5).pointSizeF(), 15.0);
        QFont pixels;
        pixels.setPixelSize(11);
        // 11 * 1.5 is 16.5, and pixel sizes are whole numbers, so the result is rounded up to 17.
        QCOMPARE(orv_scaledFont(pixels, 1.5).pixelSize(), 17);
        QCOMPARE(orv_scaledFont(pixels, 1.0), pixels);
    }
};

QTEST_MAIN(tst_GridPrimitiveHelpers)
#include "tst_gridprimitivehelpers.moc"
