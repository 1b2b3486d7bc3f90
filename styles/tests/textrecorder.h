#ifndef TEXTRECORDER_H
#define TEXTRECORDER_H

// A paint device that draws nothing and keeps every text drawn on it: the
// font as it reaches the device (its size through the painter's transform),
// the text's box (its advance by the font's ascent and descent) and the
// clip it was drawn under, in the device's pixels. A widget rendered on it
// shows which font each of its texts is drawn in and whether any is cut.

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cmath>

struct RecordedText
{
    QString text;
    QFont font;
    // The font's height in device pixels as drawn.
    double pixelSize = 0;
    QRectF box;
    // Null when the text was drawn without a clip.
    QRectF clip;
};

class TextRecorder : public QPaintDevice
{
public:
    // Takes the logical resolution of the widget it stands in for.
    explicit TextRecorder(const QWidget *widget)
        : m_size(widget->size())
        , m_dpiX(widget->logicalDpiX())
        , m_dpiY(widget->logicalDpiY())
        , m_engine(this)
    {
    }
    ~TextRecorder() override
    {
        // A painter still open on it would outlive its engine.
        Q_ASSERT(!paintingActive());
    }
    Q_DISABLE_COPY(TextRecorder)

    QPaintEngine *paintEngine() const override { return &m_engine; }

    QList<RecordedText> texts;

    // The texts a widget draws, its children included, at its own size.
    static QList<RecordedText> record(QWidget *widget)
    {
        TextRecorder recorder(widget);
        {
            QPainter painter(&recorder);
            widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        return recorder.texts;
    }

    // The pixel height a font has on a device of this resolution.
    double pixelSizeOf(const QFont &font) const
    {
        return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF() * m_dpiY / 72.0;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *device)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawTextItem(const QPointF &point, const QTextItem &item) override
        {
            // The painter's state holds the whole transform to the device,
            // the offset of a child widget rendered through it included.
            const QTransform transform = state->transform();
            const QFont font = item.font();
            const QFontMetricsF metrics(font, m_device);
            const QRectF box(point.x(), point.y() - metrics.ascent(), item.width(),
                             metrics.ascent() + metrics.descent());
            RecordedText text;
            text.text = item.text();
            text.font = font;
            text.pixelSize = m_device->pixelSizeOf(font) * std::sqrt(std::abs(transform.determinant()));
            text.box = transform.mapRect(box);
            if (QPainter *p = painter(); p != nullptr && p->hasClipping())
                text.clip = transform.mapRect(p->clipBoundingRect());
            m_device->texts.append(text);
        }

    private:
        TextRecorder *m_device;
    };

    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable Engine m_engine;
};

#endif // TEXTRECORDER_H
