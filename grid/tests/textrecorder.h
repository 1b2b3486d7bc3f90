// A paint device for tests that read what a widget or primitive draws as text.
#ifndef TEXTRECORDER_H
#define TEXTRECORDER_H

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QTransform>

// A paint device that keeps the texts drawn on it, as QPainter hands them to
// its engine, with the stretch of the device each run takes, and draws nothing.
class TextRecorder : public QPaintDevice
{
public:
    struct Run
    {
        QString text;
        // From the run's start to its advance, on the baseline, in device coordinates.
        double left = 0.0;
        double right = 0.0;
    };
    explicit TextRecorder(const QSize &size) : m_size(size) {}
    QStringList texts() const { return m_engine.texts; }
    QList<Run> runs() const { return m_engine.runs; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            texts.append(item.text());
            const QPointF start = transform.map(p);
            const QPointF end = transform.map(p + QPointF(item.width(), 0.0));
            runs.append({item.text(), qMin(start.x(), end.x()), qMax(start.x(), end.x())});
        }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
        QList<Run> runs;
        QTransform transform;
    };
    QSize m_size;
    mutable Engine m_engine;
};

#endif // TEXTRECORDER_H
