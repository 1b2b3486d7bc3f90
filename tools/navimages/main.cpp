// Draws the navigation library's images into <dir>/NavigationBar/:
//   nav_separator.png             the bar's separator line (stretched along the bar's thickness)
//   nav_button_splitter.png       the line between a split button's two parts
//   nav_button_arrow_off.png      the split part's arrow, menu closed
//   nav_button_arrow_on.png       the split part's arrow, menu open
//   nav_button_popup_arrow.png    the corner arrow of a button in popup mode
//   nav_button_delete_off.png     the Delete icon
//   nav_button_delete_on.png      the Delete icon, checked
//   nav_menu_bottom_flyout.png    the shadow strip below a menu beside a top bar
//
// Usage: orvane-navimages <navigation/resources directory>
//
// The line and arrow images are pure white on transparent: the bar recolours
// exactly the white pixels to its foreground colour. Drawing is without
// antialiasing so that the output is the same on every machine.
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A vertical line of white whose alpha fades out towards both ends.
QImage fadingLine(int height)
{
    QImage image = blank(1, height);
    for (int y = 0; y < height; ++y) {
        const int edge = qMin(y, height - 1 - y);
        const int alpha = qMin(255, 64 + edge * 255 / qMax(1, height / 4));
        image.setPixel(0, y, qRgba(255, 255, 255, alpha));
    }
    return image;
}

// A solid white triangle, pointing down (or up), w pixels wide at its base.
QImage arrow(int w, bool up)
{
    const int h = (w + 1) / 2;
    QImage image = blank(w, h);
    for (int row = 0; row < h; ++row) {
        const int y = up ? h - 1 - row : row;
        for (int x = row; x < w - row; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
    return image;
}

QImage popupArrow()
{
    // A small triangle in the bottom-right corner, pointing there.
    const int s = 8;
    QImage image = blank(s, s);
    for (int y = 0; y < s; ++y) {
        for (int x = s - 1 - y; x < s; ++x)
            image.setPixel(x, y, qRgba(0x40, 0x40, 0x40, 255));
    }
    return image;
}

QImage deleteIcon(QRgb color)
{
    const int s = 16;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(color));
    p.drawRect(6, 1, 4, 1);   // handle
    p.drawRect(2, 2, 12, 2);  // lid
    p.drawRect(3, 5, 10, 10); // can
    p.setBrush(Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (int x : { 5, 7, 9 })
        p.drawRect(x, 7, 1, 6); // grooves
    return image;
}

QImage flyout()
{
    // Darkest next to the menu, fading to nothing.
    const int h = 6;
    QImage image = blank(1, h);
    for (int y = 0; y < h; ++y)
        image.setPixel(0, y, qRgba(0, 0, 0, (h - y) * 80 / h));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvane-navimages <navigation/resources directory>\n";
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("NavigationBar")) || !dir.cd(QStringLiteral("NavigationBar"))) {
        err << "cannot create " << dir.absolutePath() << "/NavigationBar\n";
        return 1;
    }
    const struct
    {
        const char *name;
        QImage image;
    } images[] = {
        { "nav_separator.png", fadingLine(32) },
        { "nav_button_splitter.png", fadingLine(24) },
        { "nav_button_arrow_off.png", arrow(9, false) },
        { "nav_button_arrow_on.png", arrow(9, true) },
        { "nav_button_popup_arrow.png", popupArrow() },
        { "nav_button_delete_off.png", deleteIcon(qRgba(0x60, 0x60, 0x60, 255)) },
        { "nav_button_delete_on.png", deleteIcon(qRgba(0xC4, 0x2B, 0x1C, 255)) },
        { "nav_menu_bottom_flyout.png", flyout() },
    };
    for (const auto &entry : images) {
        const QString path = dir.filePath(QLatin1String(entry.name));
        if (!entry.image.save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
