// Draws the grid library's images:
//   grid_glass_bg.png              glass-like texture behind panels
//   Grid/scroll_left_cursor.png    cursors of column auto-scrolling and removal
//   Grid/scroll_right_cursor.png
//   Grid/remove_cursor.png
//   Grid/combobox_{text,image,table}_icon.png   kinds of combo box editors
//   Grid/preview_row_button.png    the preview row's expand button
//   Grid/widget_bar_arrow_{next,prev}.png
//   Grid/default_background_pattern.png
//   Grid/summaryMenu{Sum,Min,Max,Avg,Count}.png  summary menu entries
//
// Usage: orvane-gridresgen <grid/views/resources directory>
//
// Everything is drawn from polygons and rectangles, never from fonts, so that
// the output is the same on every machine.
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <functional>

namespace {

// Builds a fixed set of small images in memory and saves them as PNG files below the given
// directory. Each drawing function starts from a transparent canvas; all but backgroundPattern,
// which sets pixels directly, then pass a lambda to paintOn, which owns the painter. main draws
// the whole list before it saves the first entry and stops at the first failed save, so files
// written before that stay on disk.
const QColor ink(0x33, 0x33, 0x33);
const QColor accent(0xC2, 0x1C, 0x14);
const QColor blue(0x2B, 0x57, 0x9A);

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so without this fill the undrawn parts would hold
    // garbage.
    image.fill(Qt::transparent);
    return image;
}

// The painter lives only for this call, so painting has ended before the caller returns the image.
// Antialiasing is on when draw starts, and draw may switch it off again.
void paintOn(QImage &image, const std::function<void(QPainter &)> &draw)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
}

QImage arrowCursor(bool left)
{
    QImage image = canvas(32, 32);
    paintOn(image, [left](QPainter &p) {
        QPolygonF arrow;
        arrow << QPointF(6, 16) << QPointF(16, 6) << QPointF(16, 12) << QPointF(26, 12) << QPointF(26, 20)
              << QPointF(16, 20) << QPointF(16, 26);
        if (!left) {
            // Mirrors the left arrow about x = 16: the tip moves from 6 to 26 and the shaft's end
            // from 26 to 6, so both cursors keep the same shape.
            for (QPointF &pt : arrow)
                pt.setX(32 - pt.x());
        }
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
    });
    return image;
}

QImage removeCursor()
{
    QImage image = canvas(32, 32);
    paintOn(image, [](QPainter &p) {
        // The white cross must come first: the narrower coloured one then covers its middle and
        // leaves a rim of (7 - 4) / 2 = 1.5 pixels. In the other order the white would hide the
        // colour.
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
        p.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
    });
    return image;
}

// Kind 0 gives lines of text and 1 a picture; every other value falls through to the table grid.
QImage comboIcon(int kind)
{
    QImage image = canvas(16, 16);
    paintOn(image, [kind](QPainter &p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        // The half-pixel offsets centre the one-pixel pen on whole pixels, so the frame stays
        // sharp under antialiasing: it covers columns 1 to 14 and rows 2 to 13.
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        if (kind == 0) {
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(4, 5.5 + 3 * i), QPointF(i == 2 ? 9 : 12, 5.5 + 3 * i));
        } else if (kind == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            QPolygonF hill;
            hill << QPointF(3, 12) << QPointF(7, 7) << QPointF(10, 10) << QPointF(11.5, 8.5) << QPointF(13, 12);
            p.drawPolygon(hill);
            p.setBrush(accent);
            p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
        } else {
            // The pen is still the one set for the frame, since only the picture branch changes
            // it.
            p.drawLine(QPointF(2, 6.5), QPointF(14, 6.5));
            p.drawLine(QPointF(2, 10), QPointF(14, 10));
            p.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
        }
    });
    return image;
}

// The corners are fractions of size, so the shape scales with the image. At size 16 the
// right-pointing one spans x from 5.6 to 12 and y from 3.2 to 12.8; the left-pointing one is its
// exact mirror, each x fraction being one minus the other.
QImage triangle(bool pointsRight, int size, const QColor &color)
{
    QImage image = canvas(size, size);
    paintOn(image, [=](QPainter &p) {
        const double s = size;
        QPolygonF t;
        if (pointsRight)
            t << QPointF(s * 0.35, s * 0.2) << QPointF(s * 0.75, s * 0.5) << QPointF(s * 0.35, s * 0.8);
        else
            t << QPointF(s * 0.65, s * 0.2) << QPointF(s * 0.25, s * 0.5) << QPointF(s * 0.65, s * 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(t);
    });
    return image;
}

QImage previewButton()
{
    QImage image = canvas(16, 16);
    paintOn(image, [](QPainter &p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xF4, 0xF4, 0xF4));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        QPolygonF t;
        t << QPointF(4.5, 6) << QPointF(11.5, 6) << QPointF(8, 10.5);
        // Without a pen the triangle keeps its exact size; the frame's pen would widen it by half
        // a pixel on each side.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(t);
    });
    return image;
}

QImage backgroundPattern()
{
    QImage image = canvas(8, 8);
    // Marks one-pixel diagonals four pixels apart: row 0 has x = 0 and 4, row 1 has x = 3 and 7.
    // The tile's side must stay a multiple of 4, or the diagonals would break where copies meet.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, ((x + y) % 4 == 0) ? qRgba(0, 0, 0, 24) : qRgba(0, 0, 0, 0));
    }
    return image;
}

QImage glassBackground()
{
    QImage image = canvas(32, 32);
    paintOn(image, [](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, QColor(255, 255, 255, 230));
        g.setColorAt(0.5, QColor(236, 240, 246, 220));
        // The stop just after the middle makes the colour change within a third of a pixel, around
        // y = 16, which reads as a hard edge instead of a smooth blend.
        g.setColorAt(0.51, QColor(222, 228, 238, 220));
        g.setColorAt(1, QColor(240, 244, 250, 230));
        p.fillRect(QRect(0, 0, 32, 32), g);
        p.setPen(QColor(180, 190, 205));
        // An outline covers one pixel more than its rectangle's size, so 31 by 31 puts the border
        // on the outermost pixels, 0 and 31.
        p.drawRect(QRect(0, 0, 31, 31));
    });
    return image;
}

// Summary menu glyphs: bars for the kinds, from polygons only.
QImage summaryIcon(const QString &kind)
{
    // Sum and Count have glyphs of their own; every other kind shares the three bars, and an
    // unknown one gets them without any accent.
    QImage image = canvas(16, 16);
    paintOn(image, [&kind](QPainter &p) {
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        if (kind == QLatin1String("Sum")) {
            QPolygonF sigma;
            sigma << QPointF(12, 3) << QPointF(4, 3) << QPointF(8.5, 8) << QPointF(4, 13) << QPointF(12, 13);
            p.drawPolyline(sigma);
        } else if (kind == QLatin1String("Count")) {
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(3.5 + 2.5 * i, 3), QPointF(3.5 + 2.5 * i, 13));
            // The slanted stroke crosses all four upright ones, like a tally mark.
            p.drawLine(QPointF(2, 11), QPointF(14, 5));
        } else {
            const int heights[3] = {5, 8, 11};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i) {
                // The bars rise from left to right, so Min marks the first and Max the last; for
                // Avg all three stay in the ink colour.
                const bool marked = (kind == QLatin1String("Min") && i == 0) || (kind == QLatin1String("Max") && i == 2);
                p.setBrush(marked ? accent : ink);
                // Subtracting the height from 14 stands the bars on a common baseline: their tops
                // lie at 9, 6 and 3.
                p.drawRect(QRectF(2 + 4.5 * i, 14 - heights[i], 3, heights[i]));
            }
            if (kind == QLatin1String("Avg")) {
                // Drawn after the bars so that the line runs over them.
                p.setPen(QPen(accent, 1.5));
                p.drawLine(QPointF(1, 7.5), QPointF(15, 7.5));
            }
        }
    });
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvane-gridresgen <grid/views/resources directory>\n";
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parents, the given directory included, and succeeds when the
    // path already exists, so the tool can be run repeatedly.
    if (!dir.mkpath(QStringLiteral("Grid"))) {
        err << "cannot create " << dir.filePath(QStringLiteral("Grid")) << "\n";
        return 1;
    }
    const QList<QPair<QString, QImage>> images = {
        {QStringLiteral("grid_glass_bg.png"), glassBackground()},
        {QStringLiteral("Grid/scroll_left_cursor.png"), arrowCursor(true)},
        {QStringLiteral("Grid/scroll_right_cursor.png"), arrowCursor(false)},
        {QStringLiteral("Grid/remove_cursor.png"), removeCursor()},
        {QStringLiteral("Grid/combobox_text_icon.png"), comboIcon(0)},
        {QStringLiteral("Grid/combobox_image_icon.png"), comboIcon(1)},
        {QStringLiteral("Grid/combobox_table_icon.png"), comboIcon(2)},
        {QStringLiteral("Grid/preview_row_button.png"), previewButton()},
        {QStringLiteral("Grid/widget_bar_arrow_next.png"), triangle(true, 16, ink)},
        {QStringLiteral("Grid/widget_bar_arrow_prev.png"), triangle(false, 16, ink)},
        {QStringLiteral("Grid/default_background_pattern.png"), backgroundPattern()},
        {QStringLiteral("Grid/summaryMenuSum.png"), summaryIcon(QStringLiteral("Sum"))},
        {QStringLiteral("Grid/summaryMenuMin.png"), summaryIcon(QStringLiteral("Min"))},
        {QStringLiteral("Grid/summaryMenuMax.png"), summaryIcon(QStringLiteral("Max"))},
        {QStringLiteral("Grid/summaryMenuAvg.png"), summaryIcon(QStringLiteral("Avg"))},
        {QStringLiteral("Grid/summaryMenuCount.png"), summaryIcon(QStringLiteral("Count"))},
    };
    for (const auto &entry : images) {
        if (!entry.second.save(dir.filePath(entry.first), "PNG")) {
            err << "cannot write " << dir.filePath(entry.first) << "\n";
            return 1;
        }
    }
    return 0;
}
