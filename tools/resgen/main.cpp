// Draws the base library's bitmap resources:
//   Base/<stem>-<S>x<S>.png   one-colour glyphs of the style, S = 9, 11, 13, 18
//   acrylic_noise.png         tileable grey noise of the acrylic material
//   orvanelogo32x32.png       the suite's logo, the icon of windows without one
//   glass_background.png      glass-like texture stretched as a nine-part image
//
// Usage: orvane-resgen <base/resources directory>
//
// The glyphs are drawn without antialiasing and checked afterwards: every
// pixel is opaque black or fully transparent, because the style recolours
// exactly the opaque black pixels.
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>

#include <functional>

namespace {

const QRgb black = 0xFF000000u;

// Pixel-exact drawing on a transparent S x S image.
class Glyph
{
public:
    explicit Glyph(int size)
        : m_image(size, size, QImage::Format_ARGB32)
    {
        m_image.fill(Qt::transparent);
    }

    int size() const { return m_image.width(); }
    QImage image() const { return m_image; }

    void dot(int x, int y)
    {
        if (m_image.rect().contains(x, y))
            m_image.setPixel(x, y, black);
    }
    void hline(int x0, int x1, int y)
    {
        for (int x = qMin(x0, x1); x <= qMax(x0, x1); ++x)
            dot(x, y);
    }
    void vline(int x, int y0, int y1)
    {
        for (int y = qMin(y0, y1); y <= qMax(y0, y1); ++y)
            dot(x, y);
    }
    void box(int x, int y, int w, int h)
    {
        for (int j = 0; j < h; ++j)
            hline(x, x + w - 1, y + j);
    }
    void frame(int x, int y, int w, int h, int t = 1)
    {
        box(x, y, w, t);
        box(x, y + h - t, w, t);
        box(x, y, t, h);
        box(x + w - t, y, t, h);
    }
    // A line one pixel thick from (x0, y0) to (x1, y1), t pixels wide
    // measured across x.
    void line(int x0, int y0, int x1, int y1, int t = 1)
    {
        const int steps = qMax(qAbs(x1 - x0), qAbs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
            const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
            for (int k = 0; k < t; ++k)
                dot(x + k, y);
        }
    }
    // A solid triangle pointing down whose top row is w pixels wide.
    void triangleDown(int cx2, int top, int w)
    {
        // cx2 is twice the centre x, so that even widths stay symmetric.
        for (int row = 0; w - 2 * row > 0; ++row) {
            const int width = w - 2 * row;
            const int x0 = (cx2 - width + 1) / 2;
            hline(x0, x0 + width - 1, top + row);
        }
    }
    void mirrorVertically() { m_image = m_image.mirrored(false, true); }
    void mirrorHorizontally() { m_image = m_image.mirrored(true, false); }
    void transpose()
    {
        QImage t(m_image.height(), m_image.width(), m_image.format());
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                t.setPixel(y, x, m_image.pixel(x, y));
        m_image = t;
    }

private:
    QImage m_image;
};

// Each glyph scales with its size; proportions are chosen so that the 9 x 9
// variant stays crisp.
using GlyphPainter = std::function<void(Glyph &)>;

void drawClose(Glyph &g)
{
    const int s = g.size();
    const int m = s <= 11 ? 1 : s / 6;
    const int t = s >= 18 ? 2 : 1;
    const int e = s - 1 - m - (t - 1);
    for (int i = m; i <= e; ++i) {
        for (int k = 0; k < t; ++k) {
            g.dot(i + k, i);
            g.dot(s - 1 - i - k, i);
        }
    }
}

void drawNormal(Glyph &g)
{
    // Two overlapping windows: the front one at the lower left, the back one
    // showing its top and right edges above and beside it.
    const int s = g.size();
    const int off = s >= 13 ? 3 : 2;
    const int t = s >= 18 ? 2 : 1;
    const int w = s - off;
    g.frame(0, off, w, w);
    g.box(0, off, w, t);
    g.box(off, 0, w, t);
    g.vline(off, 0, off - 1);
    g.vline(s - 1, 0, w - 1);
}

void drawPinShape(Glyph &g)
{
    // A push pin standing upright: body, flange and needle.
    const int s = g.size();
    const int bodyW = s >= 18 ? 8 : s >= 13 ? 5 : 3;
    const int bx = (s - bodyW) / 2;
    const int flangeY = s * 55 / 100;
    g.frame(bx, 0, bodyW, flangeY);
    g.vline(bx + bodyW - 2, 1, flangeY - 1); // shaded side
    g.hline(1, s - 2, flangeY);
    g.vline((s - 1) / 2, flangeY + 1, s - 1);
    g.vline(s / 2, flangeY + 1, s - 1);
}

void drawPin(Glyph &g)
{
    // Unpinned: the same pin lying on its side, needle to the left.
    drawPinShape(g);
    g.transpose();
    g.mirrorHorizontally();
}

void drawChevronDown(Glyph &g)
{
    const int s = g.size();
    const int half = s >= 18 ? 6 : s >= 13 ? 4 : s >= 11 ? 4 : 3;
    const int t = s >= 13 ? 2 : 1;
    const int cx = (s - 1) / 2;
    const int top = (s - (half + t)) / 2;
    for (int i = 0; i <= half; ++i) {
        for (int k = 0; k < t; ++k) {
            g.dot(cx - half + i, top + i + k);
            g.dot(cx + half - i + (s % 2 ? 0 : 1), top + i + k);
        }
    }
    if (s % 2 == 0) {
        for (int k = 0; k < t; ++k)
            g.dot(cx + 1, top + half + k);
    }
}

void drawCheckmark(Glyph &g)
{
    // A short stroke down to the corner and a long one up to the right,
    // T pixels thick measured vertically.
    const int s = g.size();
    const int a = s >= 18 ? 4 : s >= 13 ? 3 : 2;
    const int b = s >= 18 ? 8 : s >= 13 ? 6 : s >= 11 ? 5 : 4;
    const int T = s >= 18 ? 3 : 2;
    const int x0 = (s - (a + b + 1)) / 2;
    const int top = (s - (b + T)) / 2;
    const int cornerX = x0 + a;
    const int cornerY = top + b;
    for (int i = 0; i <= a; ++i)
        for (int k = 0; k < T; ++k)
            g.dot(cornerX - i, cornerY - i + k);
    for (int i = 0; i <= b; ++i)
        for (int k = 0; k < T; ++k)
            g.dot(cornerX + i, cornerY - i + k);
}

void drawShadedDown(Glyph &g)
{
    const int s = g.size();
    const int w = s % 2 ? s - 2 : s - 4;
    const int h = (w + 1) / 2;
    g.triangleDown(s - 1, (s - h) / 2, w);
}

void drawGroupOption(Glyph &g)
{
    // Launcher mark: the top and left edges of a box, and an arrow from its
    // inside towards the lower right corner.
    const int s = g.size();
    const int t = s >= 18 ? 2 : 1;
    const int edge = s * 2 / 3;
    g.box(0, 0, edge, t);
    g.box(0, 0, t, edge);
    const int a0 = s >= 13 ? 3 : 2;
    g.line(a0, a0, s - 2, s - 2, t);
    const int head = s >= 13 ? s / 2 : 4;
    g.hline(s - head, s - 1, s - 1);
    g.vline(s - 1, s - head, s - 1);
    if (t > 1) {
        g.hline(s - head, s - 1, s - 2);
        g.vline(s - 2, s - head, s - 1);
    }
}

void drawQuickAccess(Glyph &g)
{
    // A bar above a small down arrow: the customise button of a tool bar.
    const int s = g.size();
    const int t = s >= 18 ? 2 : 1;
    const int w = s % 2 ? s - 2 : s - 4;
    const int x0 = (s - w) / 2;
    const int barY = s / 4;
    g.box(x0, barY, w, t);
    g.triangleDown(s - 1, barY + t + (s >= 13 ? 2 : 1), w);
}

struct Stem
{
    const char *name;
    GlyphPainter paint;
};

QList<Stem> stems()
{
    return {
        { "titlebar_close", drawClose },
        { "titlebar_normal", drawNormal },
        { "titlebar_pin", drawPin },
        { "titlebar_pinned", drawPinShape },
        { "indicator_arrowdown", drawChevronDown },
        { "indicator_arrowup", [](Glyph &g) { drawChevronDown(g); g.mirrorVertically(); } },
        { "indicator_menucheckmark", drawCheckmark },
        { "indicator_shadedarrowdown", drawShadedDown },
        { "indicator_shadedarrowup", [](Glyph &g) { drawShadedDown(g); g.mirrorVertically(); } },
        { "indicator_shadedarrowleft", [](Glyph &g) { drawShadedDown(g); g.transpose(); g.mirrorHorizontally(); } },
        { "indicator_shadedarrowright", [](Glyph &g) { drawShadedDown(g); g.transpose(); } },
        { "group_option", drawGroupOption },
        { "qaccess_button", drawQuickAccess },
    };
}

bool onlyBlackOrClear(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != black && qAlpha(p) != 0)
                return false;
        }
    }
    return true;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == black)
                return true;
    return false;
}

QImage noise()
{
    // Independent pixels tile seamlessly; a fixed seed keeps the file stable.
    QImage image(64, 64, QImage::Format_ARGB32);
    quint32 state = 0x2545F491u;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grey = 96 + int(state % 97u);
            image.setPixel(x, y, qRgba(grey, grey, grey, 255));
        }
    }
    return image;
}

QImage logo()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 32, 32);
    bg.setColorAt(0, QColor(0x2B, 0x7C, 0xD3));
    bg.setColorAt(1, QColor(0x1B, 0x3F, 0x8F));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    // An open ring with a spark: the suite's mark.
    QPen ring(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7.5, 7.5, 17, 17), 60 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x3D));
    p.drawEllipse(QPointF(22.5, 9.5), 3.2, 3.2);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage glass()
{
    // Corners stay fully transparent, so a heuristic mask of the image cuts
    // them away; the two-pixel rim is what nine-part stretching keeps.
    QImage image(16, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 16, 24), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, 24);
    body.setColorAt(0.0, QColor(255, 255, 255, 235));
    body.setColorAt(0.45, QColor(255, 255, 255, 150));
    body.setColorAt(0.5, QColor(255, 255, 255, 70));
    body.setColorAt(1.0, QColor(255, 255, 255, 120));
    p.fillPath(outline, body);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
    p.drawPath(QPainterPath(outline).translated(0, 0));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawLine(QPointF(2.5, 1.5), QPointF(13.5, 1.5));
    p.end();
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint &c : { QPoint(0, 0), QPoint(15, 0), QPoint(0, 23), QPoint(15, 23) })
        out.setPixel(c, 0u);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvane-resgen <base/resources directory>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("Base"))) {
        err << "cannot create " << out.filePath(QStringLiteral("Base")) << '\n';
        return 1;
    }
    int failures = 0;
    for (const Stem &stem : stems()) {
        for (int size : { 9, 11, 13, 18 }) {
            Glyph g(size);
            stem.paint(g);
            const QImage image = g.image();
            const QString name = QStringLiteral("Base/%1-%2x%2.png").arg(QLatin1String(stem.name)).arg(size);
            if (!onlyBlackOrClear(image) || !hasInk(image)) {
                err << name << ": not a one-colour glyph\n";
                ++failures;
            }
            if (!image.save(out.filePath(name), "PNG")) {
                err << "cannot write " << name << '\n';
                ++failures;
            }
        }
    }
    const QList<QPair<QString, QImage>> images = {
        { QStringLiteral("acrylic_noise.png"), noise() },
        { QStringLiteral("orvanelogo32x32.png"), logo() },
        { QStringLiteral("glass_background.png"), glass() },
    };
    for (const auto &entry : images) {
        if (!entry.second.save(out.filePath(entry.first), "PNG")) {
            err << "cannot write " << entry.first << '\n';
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
