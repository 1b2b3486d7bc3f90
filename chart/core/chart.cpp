#include "chart.h"
#include "chart_p.h"
#include "chart2ditem_p.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartlegend.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme_p.h"
#include "charttitle.h"
#include "chartview.h"
#include "chartview2d.h"
#include "chartaxis.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QImageWriter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

#include <cmath>
#include <limits>

static void initChartResources()
{
    Q_INIT_RESOURCE(orvanechart);
}

const char *getChartVersion()
{
    return "8.0.1";
}

ChartPrivate::ChartPrivate(Chart *chart) : q_ptr(chart) { }

ChartPrivate::~ChartPrivate() = default;

void ChartPrivate::requestRebuild()
{
    updateState = 1;
    // Drop the tree at once so that nothing can reach freed objects through
    // it; inside an input handler the handler drops it when it returns.
    if (!inInputHandler)
        dropTree();
    q_ptr->update();
}

void ChartPrivate::dropTree()
{
    if (!rootItem)
        return;
    Chart2DItem *root = rootItem;
    rootItem = nullptr;
    delete root;
}

void ChartPrivate::assignPaletteIndexes()
{
    int counter = 0;
    const QList<ChartSeries *> all = q_ptr->series();
    for (ChartSeries *series : all) {
        ChartDataTablePrivate *table = series ? series->data() : nullptr;
        if (!series || !series->isVisible() || !table)
            continue;
        if (series->isAlternateColor()) {
            for (int i = 0; i < table->count(); ++i)
                table->setPointPaletteIndex(i, counter++);
        } else {
            table->setPaletteIndex(counter++);
        }
    }
}

void ChartPrivate::buildTree()
{
    assignPaletteIndexes();
    dropTree();
    rootItem = new Chart2DItem(q_ptr);
    rootItem->createItems();
    rootItem->updateLayout(q_ptr->rect());
    hadTree = true;
    updateState = 0;
    // Points added from here on ask for the next build.
    for (ChartSeries *series : q_ptr->series()) {
        if (ChartDataTablePrivate *table = series->data())
            table->noteBuilt();
    }
}

void ChartPrivate::ensureTree()
{
    if ((rootItem && updateState == 1) || (!rootItem && hadTree))
        buildTree();
}

void ChartPrivate::layoutRoot()
{
    if (!rootItem)
        return;
    QStyleOption option;
    option.initFrom(q_ptr);
    rootItem->updateLayout(option.rect);
}

void ChartPrivate::fillHitInfo(const QPoint &pos, Qt::MouseButton button)
{
    hitInfo.m_index = 0xFFFFFFFF;
    hitInfo.m_pointIndex = 0xFFFFFFFF;
    if (rootItem)
        rootItem->hitTest(pos, &hitInfo, uint(hitInfoFlags));
    else
        hitInfo.m_hitInfo = ChartHitInfo::HitNone;
    // A hit names something of this chart; a miss names nothing.
    hitInfo.m_chartObject = hitInfo.m_hitInfo == ChartHitInfo::HitNone ? nullptr : q_ptr;
    hitInfo.m_mouseButton = button;
    hitInfo.m_hitPoint = pos;
}

void ChartPrivate::dispatch(const std::function<void()> &handler, bool relayout)
{
    inInputHandler = true;
    layoutRequestedInHandler = false;
    handler();
    inInputHandler = false;
    // Changes made meanwhile were only recorded: apply them now that no
    // item of the tree is running.
    if (updateState == 1)
        dropTree();
    else if (updateState == 2 && (relayout || layoutRequestedInHandler))
        q_ptr->updateLayout();
    layoutRequestedInHandler = false;
}

void ChartPrivate::forgetView(ChartView *view)
{
    if (views.removeOne(view))
        requestRebuild();
}

void ChartPrivate::forgetTitle(ChartTitle *title)
{
    if (titles.removeOne(title))
        requestRebuild();
}

Chart::Chart(QWidget *parent) : QWidget(parent), d_ptr(new ChartPrivate(this))
{
    initChartResources();
    setAttribute(Qt::WA_MouseTracking);
    ChartPrivate *d = orv_d();
    d->border = new ChartBorder(this);
    d->theme = new ChartTheme(this);
    legend();
}

Chart::~Chart()
{
    ChartPrivate *d = d_ptr;
    d->dropTree();
    // The legend goes with the chart's children, after its private part.
    if (d->legend)
        disconnect(d->legend, nullptr, this, nullptr);
    // Views and titles go before the theme they read from.
    const QList<ChartView *> views = d->views;
    d->views.clear();
    for (ChartView *view : views) {
        view->clearSeries();
        delete view;
    }
    const QList<ChartTitle *> titles = d->titles;
    d->titles.clear();
    qDeleteAll(titles);
    d_ptr = nullptr;
    delete d;
}

Qt::Orientation Chart::areasOrientation() const
{
    return orv_d()->areasOrientation;
}

void Chart::setAreasOrientation(Qt::Orientation orientation)
{
    orv_d()->areasOrientation = orientation;
    updateView();
}

int Chart::areasSpacing() const
{
    return orv_d()->areasSpacing;
}

void Chart::setAreasSpacing(int spacing)
{
    orv_d()->areasSpacing = spacing;
    updateView();
}

bool Chart::transparentBackground() const
{
    return orv_d()->transparentBackground;
}

void Chart::setTransparentBackground(bool transparent)
{
    if (orv_d()->transparentBackground == transparent)
        return;
    orv_d()->transparentBackground = transparent;
    updateView();
}

QBrush Chart::backgroundBrush() const
{
    return orv_d()->backgroundBrush ? *orv_d()->backgroundBrush : QBrush();
}

void Chart::setBackgroundBrush(const QBrush &brush)
{
    orv_d()->backgroundBrush = std::make_unique<QBrush>(brush);
    updateView();
}

const QColor &Chart::borderColor() const
{
    const QColor &own = orv_d()->border->color();
    if (own.isValid())
        return own;
    return orv_d()->theme->frameTheme()->borderColor;
}

void Chart::setBorderColor(const QColor &color)
{
    if (!color.isValid() || color == orv_d()->border->color())
        return;
    orv_d()->border->setColor(color);
    updateView();
}

int Chart::borderRounded() const
{
    const int own = orv_d()->border->rounded();
    return own != -1 ? own : orv_d()->theme->frameTheme()->borderRounded;
}

void Chart::setBorderRounded(int round)
{
    if (orv_d()->border->rounded() == round)
        return;
    orv_d()->border->setRounded(round);
    updateView();
}

int Chart::borderThickness() const
{
    return orv_d()->border->thickness();
}

void Chart::setBorderThickness(int thickness)
{
    if (orv_d()->border->thickness() == thickness)
        return;
    orv_d()->border->setThickness(thickness);
    updateView();
}

bool Chart::isBorderVisible() const
{
    return orv_d()->border->isVisible();
}

void Chart::setBorderVisible(bool visible)
{
    if (orv_d()->border->isVisible() == visible)
        return;
    orv_d()->border->setVisible(visible);
    updateView();
}

Chart::Theme Chart::theme() const
{
    return Theme(orv_d()->theme->theme());
}

void Chart::setTheme(Theme theme)
{
    orv_d()->theme->setTheme(int(theme));
}

ChartLegend *Chart::legend() const
{
    ChartPrivate *d = d_ptr;
    if (!d->legend) {
        auto *self = const_cast<Chart *>(this);
        d->legend = new ChartLegend(self);
        connect(d->legend, &QObject::destroyed, self, [d] { d->requestRebuild(); });
    }
    return d->legend;
}

void Chart::appendView(ChartView *view)
{
    if (!view || orv_d()->views.contains(view))
        return;
    if (Chart *previous = view->chart())
        ChartPrivate::get(previous)->forgetView(view);
    view->setParent(this);
    orv_d()->views.append(view);
    updateView();
}

void Chart::removeView(ChartView *view)
{
    ChartPrivate *d = orv_d();
    if (!view || !d->views.contains(view))
        return;
    d->views.removeOne(view);
    d->dropTree();
    view->clearSeries();
    delete view;
    updateView();
}

void Chart::clearViews()
{
    ChartPrivate *d = orv_d();
    d->dropTree();
    const QList<ChartView *> views = d->views;
    d->views.clear();
    for (ChartView *view : views) {
        view->clearSeries();
        delete view;
    }
    d->updateState = 1;
    update();
}

void Chart::clearSeries()
{
    clearViews();
}

void Chart::appendSeries(ChartSeries *series)
{
    if (!series)
        return;
    ChartPrivate *d = orv_d();
    ChartSeriesPrivate *sd = ChartSeriesPrivate::get(series);
    for (ChartView *view : std::as_const(d->views)) {
        if (sd->isCompatibleView(view)) {
            view->appendSeries(series);
            return;
        }
    }
    ChartView *view = sd->createView(this);
    if (!view)
        return;
    view->setParent(this);
    d->views.append(view);
    view->appendSeries(series);
}

bool Chart::removeSeries(ChartSeries *series)
{
    if (!series)
        return false;
    for (ChartView *view : std::as_const(orv_d()->views)) {
        if (view->series().contains(series)) {
            view->removeSeries(series);
            return true;
        }
    }
    return false;
}

QList<ChartSeries *> Chart::series() const
{
    QList<ChartSeries *> result;
    for (ChartView *view : orv_d()->views)
        result += view->series();
    return result;
}

const QList<ChartView *> &Chart::views() const
{
    return orv_d()->views;
}

const QList<ChartTitle *> &Chart::titles() const
{
    return orv_d()->titles;
}

void Chart::appendTitle(ChartTitle *title)
{
    if (!title || orv_d()->titles.contains(title))
        return;
    if (Chart *previous = title->chart())
        ChartPrivate::get(previous)->forgetTitle(title);
    title->setParent(this);
    orv_d()->titles.append(title);
}

void Chart::clearTitles()
{
    ChartPrivate *d = orv_d();
    d->dropTree();
    const QList<ChartTitle *> titles = d->titles;
    d->titles.clear();
    qDeleteAll(titles);
    updateView();
}

void Chart::updateView()
{
    orv_d()->requestRebuild();
}

void Chart::updateLayout()
{
    ChartPrivate *d = orv_d();
    // A pending rebuild outranks a relayout.
    if (d->updateState != 1)
        d->updateState = 2;
    if (d->inInputHandler)
        d->layoutRequestedInHandler = true;
    if (!d->inInputHandler && d->rootItem) {
        d->layoutRoot();
        update();
    }
}

void Chart::updateRedraw()
{
    update();
}

void Chart::internalUpdate(ChartObject::UpdateOptions opt)
{
    switch (opt) {
    case ChartObject::UpdateView:
        updateView();
        break;
    case ChartObject::UpdateLayout:
        updateLayout();
        break;
    case ChartObject::UpdateRedraw:
        update();
        break;
    default:
        break;
    }
}

void Chart::enableMouseTrackingMode(unsigned long hitInfoFlags)
{
    orv_d()->hitInfoFlags = hitInfoFlags;
}

bool Chart::exportToFile(const QString &fileName)
{
    const double r = devicePixelRatioF();
    auto scaled = [r](int v) {
        const double s = std::round(v * r);
        return int(qBound(double(std::numeric_limits<int>::min()), s,
                          double(std::numeric_limits<int>::max())));
    };
    QPixmap pixmap(scaled(width()), scaled(height()));
    if (pixmap.isNull())
        return false;
    // The extension names the format when Qt can write it; PNG otherwise.
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        format = QByteArrayLiteral("PNG");
    // Formats without an alpha channel would turn the transparent parts black.
    static const QList<QByteArray> withAlpha = { "png", "tif", "tiff", "webp", "ico", "cur", "xpm" };
    pixmap.setDevicePixelRatio(r);
    pixmap.fill(withAlpha.contains(format.toLower()) ? QColor(Qt::transparent) : QColor(Qt::white));
    render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    // Written aside and put in place whole: a writer that gives up halfway
    // (a size the format cannot hold, a full disk) leaves the previous file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(pixmap.toImage())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QSize Chart::sizeHint() const
{
    // Without one a layout that shares its room with an expanding widget
    // (a grid, a table) gives the chart no height at all.
    const QFontMetrics fm(font());
    return QSize(qMax(400, 40 * fm.averageCharWidth()), qMax(300, 20 * fm.height()));
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A chart whose focus policy keeps it out of the focus chain leaves the
    // keyboard where the user was typing.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::OtherFocusReason);
    ChartPrivate *d = orv_d();
    d->ensureTree();
    if (!d->rootItem)
        return;
    // A press on a scroll bar moves the view range: lay out again afterwards,
    // or the jump would not show until the mouse moves.
    if (GraphicsItem *item = d->rootItem->viewItemAt(event->position().toPoint()))
        d->dispatch([item, event] { item->mousePressEvent(event); }, true);
}

void Chart::mouseReleaseEvent(QMouseEvent *event)
{
    ChartPrivate *d = orv_d();
    const QPoint pos = event->position().toPoint();
    d->ensureTree();
    if (d->hitInfoFlags != 0) {
        d->fillHitInfo(pos, event->button());
        const QPointer<Chart> guard(this);
        Q_EMIT chartMouseUp(&d->hitInfo);
        // The receiver may have deleted the chart, or changed its object model.
        if (!guard)
            return;
        d->ensureTree();
    }
    if (d->rootItem)
        d->dispatch([d, event] { d->rootItem->mouseReleaseEvent(event); }, false);
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    ChartPrivate *d = orv_d();
    const QPoint pos = event->position().toPoint();
    ++d->leaveSerial;
    d->ensureTree();
    if (d->hitInfoFlags != 0) {
        d->fillHitInfo(pos, event->button());
        const QPointer<Chart> guard(this);
        Q_EMIT chartMouseTrack(&d->hitInfo);
        // The receiver may have deleted the chart, or changed its object model.
        if (!guard)
            return;
        d->ensureTree();
    }
    if (d->rootItem)
        d->dispatch([d, event] { d->rootItem->mouseMoveEvent(event); }, true);
}

void Chart::wheelEvent(QWheelEvent *event)
{
    ChartPrivate *d = orv_d();
    // Only an axis that zooms takes the wheel; otherwise it goes on to the
    // parent, so that a chart in a scrolled page lets the page scroll.
    event->ignore();
    d->ensureTree();
    if (!d->rootItem)
        return;
    d->dispatch([d, event] { d->rootItem->wheelEvent(event); }, true);
}

void Chart::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    ChartPrivate *d = orv_d();
    if (d->hitInfoFlags == 0)
        return;
    // Reported once Qt's enter and leave dispatch is done with this widget:
    // a receiver may delete the chart or its window. A move back in before
    // then makes the report moot.
    const int serial = ++d->leaveSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            ChartPrivate *p = orv_d();
            if (p->leaveSerial != serial || p->hitInfoFlags == 0)
                return;
            p->ensureTree();
            p->fillHitInfo(QPoint(-1, -1), Qt::NoButton);
            Q_EMIT chartMouseTrack(&p->hitInfo);
        },
        Qt::QueuedConnection);
}

void Chart::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    ChartPrivate *d = orv_d();
    QPainter painter(this);
    if (!d->rootItem || d->updateState == 1)
        d->buildTree();
    d->rootItem->paint(&painter);
    d->updateState = 0;
}

void Chart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange)
        updateView();
}

void Chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() != event->oldSize())
        updateLayout();
}

QRect Chart::viewRect() const
{
    QRect result;
    for (ChartView *view : orv_d()->views) {
        auto *view2D = qobject_cast<ChartView2D *>(view);
        if (!view2D)
            continue;
        result = result.united(view2D->boundingRect());
        if (view2D->axisX()->isVisible())
            result.setHeight(result.height() - view2D->axisX()->boundingRect().height());
    }
    return result;
}
