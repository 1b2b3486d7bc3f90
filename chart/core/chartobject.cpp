/*
 * Links chart elements to their chart by walking up the QObject parents, and holds the shared
 * border and font helpers. An element stores no chart pointer, so giving it a new parent is enough
 * to change the chart it updates.
 */
#include "chartobject.h"
#include "chartfont_p.h"
#include "chart.h"
#include "chartborder.h"
#include "charthitinfo.h"
#include "chartpainter_p.h"

#include <QtGui/QGuiApplication>

ChartHitInfo::ChartHitInfo()
    : m_hitInfo(HitNone),
      m_index(0xFFFFFFFF),
      m_pointIndex(0xFFFFFFFF),
      m_chartObject(nullptr),
      m_hitPoint(0, 0),
      m_mouseButton(Qt::NoButton)
{
}

ChartHitInfo::ChartHitInfo(const ChartHitInfo &other) = default;
ChartHitInfo &ChartHitInfo::operator=(const ChartHitInfo &other) = default;

ChartObject::ChartObject(QObject *parent) : QObject(parent) { }

ChartObject::~ChartObject() = default;

Chart *ChartObject::findChart(const QObject *object)
{
    // Starts at the parent, so a Chart passed in never finds itself.
    for (QObject *o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (Chart *chart = qobject_cast<Chart *>(o))
            return chart;
    }
    return nullptr;
}

Chart *ChartObject::chart() const
{
    return findChart(this);
}

void ChartObject::chartUpdate(UpdateOptions opt)
{
    // Without a chart the request is dropped; the setters have already stored their value.
    if (Chart *c = chart())
        c->internalUpdate(opt);
}

ChartBorder::ChartBorder(QObject *parent) : QObject(parent) { }

ChartBorder::~ChartBorder() = default;

void ChartBorder::drawRect(QPainter *p, const QRectF &rect, const QColor &color) const
{
    if (!m_visible || m_thickness <= 0)
        return;
    // Square corners whatever m_rounded says; drawBorder() takes its radii from the caller.
    ChartPainter::painter()->drawRect(p, rect, color, m_thickness, 0, 0);
}

void ChartBorder::drawBorder(QPainter *p, const QRectF &rect, const QColor &color, int rx,
                             int ry) const
{
    if (!m_visible || m_thickness <= 0)
        return;
    ChartPainter::painter()->drawBorder(p, rect, color, m_thickness, rx, ry);
}

QFont orv_chartTextFont(const QObject *object, double scale)
{
    const Chart *chart = ChartObject::findChart(object);
    QFont font = chart ? chart->font() : QGuiApplication::font();
    // A font sized in pixels reports a point size of -1, so the pixel size is scaled instead. At
    // 1.75, 10 points become 17.5 and 13 pixels round to 23; a pixel size never falls below 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    return font;
}
