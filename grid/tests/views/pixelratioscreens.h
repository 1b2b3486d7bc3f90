#ifndef PIXELRATIOSCREENS_H
#define PIXELRATIOSCREENS_H

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <functional>

// Headless runs get three screens side by side, at pixel ratios 1, 1.5 and
// 2, so that one test moves a grid from one ratio to another as a user moves
// a window between monitors. Call before the application is made; a run on
// another platform keeps its own screens.
inline void orv_useScreensOfThreeRatios()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "offscreen")
        return;
    const QString path = QDir::temp().filePath(QStringLiteral("orv-three-ratios.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(R"({ "screens": [
        {"name": "ratio-1", "x": 0, "y": 0, "width": 1200, "height": 900, "dpr": 1},
        {"name": "ratio-1.5", "x": 1200, "y": 0, "width": 1200, "height": 900, "dpr": 1.5},
        {"name": "ratio-2", "x": 2400, "y": 0, "width": 1200, "height": 900, "dpr": 2} ] })");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

// The screen of that pixel ratio, or none.
inline QScreen *orv_screenOfRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    }
    return nullptr;
}

// Moves a top-level widget onto that screen.
inline void orv_moveToScreen(QWidget *widget, QScreen *screen)
{
    widget->move(screen->geometry().topLeft() + QPoint(20, 20));
}

// The smallest rectangle holding every pixel that passes, in device pixels.
inline QRect orv_coveredBox(const QImage &image, const std::function<bool(QRgb)> &covered)
{
    QRect box;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (covered(line[x]))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A logical rectangle in the device pixels of ratio.
inline QRect orv_scaledRect(const QRect &rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

// What is drawn, not white, inside a logical area of a picture of that ratio, in its device pixels.
inline QRect orv_drawnBox(const QImage &picture, const QRect &area, qreal ratio)
{
    const QRect device = orv_scaledRect(area, ratio);
    return orv_coveredBox(picture.copy(device), [](QRgb pixel) { return qGray(pixel) < 250; })
        .translated(device.topLeft());
}

// Whether two boxes in device pixels agree to within tolerance on every side.
inline bool orv_boxesAgree(const QRect &a, const QRect &b, int tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
           && qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

// Saves a picture when ORVANE_TEST_PICTURES names a folder, for a person to look at.
inline void orv_keepPicture(const QImage &image, const QString &name)
{
    const QByteArray folder = qgetenv("ORVANE_TEST_PICTURES");
    if (!folder.isEmpty())
        image.save(QDir(QFile::decodeName(folder)).filePath(name + QStringLiteral(".png")));
}

#endif // PIXELRATIOSCREENS_H
