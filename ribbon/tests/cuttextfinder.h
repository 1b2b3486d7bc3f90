// Finds the texts a window shows cut: it renders the window, its children
// included, onto a device that draws nothing and keeps every run of text as
// QPainter hands it to the engine, with the box its glyphs' ink takes and
// the part of the device it may show in (the widget's visible region, narrowed by the
// painter's clip). A run is cut when part of its box falls outside that part,
// or when it was shortened with an ellipsis; a run wholly outside is not
// shown at all and is no cut text.
#ifndef CUTTEXTFINDER_H
#define CUTTEXTFINDER_H

#include <QtCore/QList>
#include <QtCore/QtMath>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QWidget>

class CutTextFinder : public QPaintDevice
{
public:
    struct Run
    {
        QString text;
        // The widget that drew it, and its class name for the report.
        QPointer<QWidget> widget;
        QString widgetClass;
        QString widgetName;
        // In the device pixels of the rendered window.
        QRectF box;
        QRegion shown;
        qreal ratio = 1.0;
        bool elided = false;
        bool cut = false;
        bool hidden = false;
    };

    // A device of this size in logical pixels, each as many device pixels
    // across as the ratio says (the screen's, so that texts are measured
    // and placed as they are there).
    explicit CutTextFinder(const QSize &size, qreal ratio = 1.0)
        : m_size(size)
        , m_ratio(ratio)
    {
        m_engine.size = QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
        m_engine.ratio = ratio;
    }

    // The window and every child shown in it, as they stand.
    static QList<Run> runsOf(QWidget *window)
    {
        CutTextFinder finder(window->size(), window->devicePixelRatioF());
        window->render(&finder, QPoint(), QRegion(), QWidget::DrawChildren);
        return finder.m_engine.runs;
    }

    // The cut runs, one line each: what, where, in which widget.
    static QStringList cutTexts(QWidget *window)
    {
        QStringList faults;
        for (const Run &run : runsOf(window)) {
            if (!run.cut && !run.elided)
                continue;
            const QRect shown = run.shown.boundingRect();
            const qreal ratio = run.ratio;
            faults << QStringLiteral("\"%1\" in %2%3: %4 at %5,%6 %7x%8, shown in %9,%10 %11x%12")
                          .arg(run.text, run.widgetClass,
                               run.widgetName.isEmpty() ? QString() : QStringLiteral(" ") + run.widgetName,
                               run.elided ? QStringLiteral("shortened") : QStringLiteral("cut"))
                          .arg(run.box.x() / ratio, 0, 'f', 1)
                          .arg(run.box.y() / ratio, 0, 'f', 1)
                          .arg(run.box.width() / ratio, 0, 'f', 1)
                          .arg(run.box.height() / ratio, 0, 'f', 1)
                          .arg(shown.x() / ratio, 0, 'f', 0)
                          .arg(shown.y() / ratio, 0, 'f', 0)
                          .arg(shown.width() / ratio, 0, 'f', 0)
                          .arg(shown.height() / ratio, 0, 'f', 0);
        }
        return faults;
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_engine.size.width();
        case PdmHeight:
            return m_engine.size.height();
        case PdmWidthMM:
            return m_engine.size.width() * 254 / 960;
        case PdmHeightMM:
            return m_engine.size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return qMax(1, qRound(m_ratio));
        case PdmDevicePixelRatioScaled:
            return int(m_ratio * QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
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
            Run run;
            run.text = item.text();
            run.ratio = ratio;
            QPainter *drawing = painter();
            auto *widget = drawing != nullptr && drawing->device() != nullptr
                    && drawing->device()->devType() == QInternal::Widget
                ? static_cast<QWidget *>(drawing->device())
                : nullptr;
            run.widget = widget;
            if (widget != nullptr) {
                run.widgetClass = QString::fromLatin1(widget->metaObject()->className());
                run.widgetName = widget->objectName();
            }
            // The ink of the glyphs, from the baseline at p: an accent or a
            // descender cut off is a cut text, the font's empty leading is not.
            const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(run.text);
            run.box = transform.mapRect(ink.translated(p));
            QRegion shown = systemClip();
            if (shown.isEmpty())
                shown = QRegion(QRect(QPoint(0, 0), size));
            if (drawing != nullptr && drawing->hasClipping()) {
                const QPainterPath clip = transform.map(drawing->clipPath());
                shown &= QRegion(clip.boundingRect().toAlignedRect());
            }
            run.shown = shown;
            // A pixel of the box's antialiased edge may fall outside.
            const QRect inner = run.box.adjusted(ratio, ratio, -ratio, -ratio).toAlignedRect();
            run.elided = run.text.contains(QChar(0x2026));
            if (!inner.isEmpty()) {
                const QRegion outside = QRegion(inner).subtracted(shown);
                run.hidden = outside == QRegion(inner);
                run.cut = !outside.isEmpty() && !run.hidden;
            }
            runs.append(run);
        }
        Type type() const override { return QPaintEngine::User; }

        QList<Run> runs;
        QTransform transform;
        QSize size;
        qreal ratio = 1.0;
    };

    QSize m_size;
    qreal m_ratio = 1.0;
    mutable Engine m_engine;
};

#endif // CUTTEXTFINDER_H
