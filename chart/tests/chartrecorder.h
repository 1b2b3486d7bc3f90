// A paint device that records what is drawn on it, so tests can check the
// geometry a painter operation produces.
#ifndef CHARTRECORDER_H
#define CHARTRECORDER_H

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>

// Turns each primitive a painter emits into one entry of a flat list, in drawing order. QPainter
// reports state changes to the engine through updateState(), which keeps the latest pen, brush,
// transform and hints; the draw overrides then go through add(), which stamps these onto the new
// entry. The device owns the engine, so a test paints on the device and afterwards reads the
// entries. A second painter on the same device appends to the same list.
struct RecordedCall
{
    // Selects which geometry fields are filled: Rect, Ellipse and Pixmap use rect, and Text uses
    // text, font and the position in rect.
    enum Kind { Path, Polygon, Rect, Ellipse, Line, Text, Pixmap } kind;
    QPainterPath path;
    QPolygonF polygon;
    QRectF rect;
    QLineF line;
    QString text;
    QFont font;
    QPen pen;
    QBrush brush;
    QTransform transform;
    QPainter::RenderHints hints;
};

class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating transforms, so coordinates arrive
    // untransformed and mean device pixels only after applying the entry's transform.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // Only a flagged part of the state is read; the others keep their earlier value.
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyHints)
            m_hints = state.renderHints();
    }
    void drawPath(const QPainterPath &path) override { add(RecordedCall::Path).path = path; }
    // The mode is dropped, so an open polyline is recorded like a closed polygon.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        add(RecordedCall::Polygon).polygon = QPolygonF(QList<QPointF>(points, points + count));
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF p;
        for (int i = 0; i < count; ++i)
            p << points[i];
        drawPolygon(p.constData(), int(p.size()), mode);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        // One entry per rectangle: a call with count 3 adds three.
        for (int i = 0; i < count; ++i)
            add(RecordedCall::Rect).rect = rects[i];
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            add(RecordedCall::Rect).rect = rects[i];
    }
    void drawEllipse(const QRectF &r) override { add(RecordedCall::Ellipse).rect = r; }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            add(RecordedCall::Line).line = lines[i];
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            add(RecordedCall::Line).line = lines[i];
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        RecordedCall &c = add(RecordedCall::Text);
        c.text = item.text();
        c.font = item.font();
        // Only the top left counts, the text's baseline origin; the size is invalid.
        c.rect = QRectF(p, QSizeF());
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        add(RecordedCall::Pixmap).rect = r;
    }
    Type type() const override { return User; }

    QList<RecordedCall> calls;

private:
    RecordedCall &add(RecordedCall::Kind kind)
    {
        // Positional: the six empty braces stand for path to font, so a new field must be placed
        // here too.
        RecordedCall c{ kind, {}, {}, {}, {}, {}, {}, m_pen, m_brush, m_transform, m_hints };
        calls.append(c);
        // The reference lasts only until the next append, so callers fill it at once.
        return calls.last();
    }
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QPainter::RenderHints m_hints;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<RecordedCall> &calls() { return m_engine.calls; }
    QList<RecordedCall> callsOf(RecordedCall::Kind kind) const
    {
        QList<RecordedCall> r;
        for (const RecordedCall &c : m_engine.calls)
            if (c.kind == kind)
                r.append(c);
        return r;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // At 96 dpi a 12 point font is 16 pixels high.
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable RecordingEngine m_engine;
};

#endif // CHARTRECORDER_H
