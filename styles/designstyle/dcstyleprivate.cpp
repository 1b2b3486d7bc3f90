#include "dcstyle_p.h"

#include "dpihelpers.h"
#include "windowtitlebar.h"

#include <QtCore/QOperatingSystemVersion>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyleOption>

#include <cmath>
#include <utility>

DCStylePrivate::DCStylePrivate() = default;

DCStylePrivate::~DCStylePrivate()
{
    for (const DCStylePolishSave &save : std::as_const(polishSaves))
        disconnect(save.destroyedConnection);
    polishSaves.clear();
    releaseAllWidgets();
    delete resource;
    resource = nullptr;
}

static bool isWindows11()
{
    static const bool answer = [] {
        const QOperatingSystemVersion version = QOperatingSystemVersion::current();
        return version.type() == QOperatingSystemVersion::Windows && version.microVersion() >= 22000;
    }();
    return answer;
}

void DCStylePrivate::init()
{
    CommonStylePrivate::init();
    if (resource == nullptr) {
        resource = new DCStyleResource;
        connect(resource, &DCStyleResource::repaintWidget, this, &DCStylePrivate::repaintWidget,
                Qt::DirectConnection);
    }
    if (isWindows11())
        windowFrameRadius = 9.1;
}

void DCStylePrivate::initStandardPalette(QPalette &palette) const
{
    CommonStylePrivate::initStandardPalette(palette);
    if (resource != nullptr)
        palette = resource->designPalette().resolve(palette);
}

bool DCStylePrivate::isOrvaneStyle() const
{
    return true;
}

QMap<QString, QFont> DCStylePrivate::getFontList() const
{
    QMap<QString, QFont> fonts = CommonStylePrivate::getFontList();
    if (resource == nullptr || resource->designTree() == nullptr)
        return fonts;
    static const char *const table[][2] = {
        { "Qt / Tab", "QTabBar" },
        { "Qt / MenuBarItem", "QMenuBar" },
        { "Qt / MenuItem", "QMenu" },
        { "Qt / PushButton", "QPushButton" },
        { "Qt / CommandButton", "QCommandLinkButton" },
        { "Qt / CheckBox", "QCheckBox" },
        { "Qt / RadioButton", "QRadioButton" },
        { "Qt / ToolButton", "QToolButton" },
        { "Qt / ToolBoxItem", "QToolBoxButton" },
        { "Qt / ListViewItem", "QAbstractItemView" },
        { "Qt / ToolBoxItem", "QToolBox" },
        { "Qt / ComboBox", "QComboBox" },
        { "Qt / Label", "QLabel" },
        { "Qt / LineEdit", "QLineEdit" },
        { "Qt / SpinBox", "QAbstractSpinBox" },
        { "Qt / ProgressBar", "QProgressBar" },
        { "Qt / HeaderSection", "QHeaderView" },
        { "Qt / ToolTip", "QTipLabel" },
        { "Orvane / ToggleSwitch", "ToggleSwitch" },
        { "Orvane / RibbonButton", "RibbonButton" },
        { "Orvane / RibbonTab", "RibbonTab" },
        { "Orvane / RibbonSystemButton", "RibbonSystemButton" },
        { "Orvane / RibbonKeyTip", "RibbonKeyTip" },
    };
    for (const auto &pair : table) {
        QFont font;
        if (!resource->partFont(QLatin1String(pair[0]), font))
            continue;
        font = toPixelFont(font, nullptr);
        if (font != QApplication::font())
            fonts.insert(QLatin1String(pair[1]), font);
    }
    return fonts;
}

bool DCStylePrivate::paintAnimation(CommonStylePrivate::TypePaint, int, const QStyleOption *, QPainter *,
                                    const QWidget *) const
{
    return false;
}

DCStyleWidgetCache &DCStylePrivate::widgetCache(const QObject *widget) const
{
    auto it = widgetCaches.find(widget);
    if (it != widgetCaches.end())
        return *it;
    DCStyleWidgetCache cache;
    if (widget != nullptr) {
        // Widgets destroyed while the style is not the application's event
        // filter still give their instances back.
        auto *self = const_cast<DCStylePrivate *>(this);
        cache.destroyedConnection =
                connect(widget, &QObject::destroyed, self, [self, widget] { self->releaseWidget(widget); });
    }
    return *widgetCaches.insert(widget, cache);
}

void DCStylePrivate::releaseWidget(const QObject *widget)
{
    auto it = widgetCaches.find(widget);
    if (it == widgetCaches.end())
        return;
    const DCStyleWidgetCache cache = *it;
    widgetCaches.erase(it);
    disconnect(cache.destroyedConnection);
    for (const auto *hash : { &cache.primitives, &cache.controls, &cache.complexes }) {
        for (StyleComponentRoot *instance : *hash) {
            // Shared instances belong to every widget.
            if (widget == nullptr || instance == nullptr || instance->target != nullptr)
                resource->destroyObject(instance);
        }
    }
}

const DCStylePolishSave &DCStylePrivate::savePolish(QWidget *widget)
{
    auto it = polishSaves.find(widget);
    if (it != polishSaves.end())
        return *it;
    DCStylePolishSave save;
    save.ownPalette = widget->testAttribute(Qt::WA_SetPalette);
    if (save.ownPalette)
        save.palette = widget->palette();
    save.autoFillBackground = widget->autoFillBackground();
    save.hover = widget->testAttribute(Qt::WA_Hover);
    save.translucentBackground = widget->testAttribute(Qt::WA_TranslucentBackground);
    save.noSystemBackground = widget->testAttribute(Qt::WA_NoSystemBackground);
    save.opaquePaintEvent = widget->testAttribute(Qt::WA_OpaquePaintEvent);
    save.minimumHeight = widget->minimumHeight();
    save.maximumHeight = widget->maximumHeight();
    save.destroyedConnection = connect(widget, &QObject::destroyed, this, [this, widget] { dropPolishSave(widget); });
    return *polishSaves.insert(widget, save);
}

void DCStylePrivate::dropPolishSave(const QObject *widget)
{
    auto it = polishSaves.find(widget);
    if (it == polishSaves.end())
        return;
    disconnect(it->destroyedConnection);
    polishSaves.erase(it);
}

void DCStylePrivate::releaseAllWidgets()
{
    while (!widgetCaches.isEmpty())
        releaseWidget(widgetCaches.begin().key());
    releaseSharedMeasures();
}

void DCStylePrivate::releaseSharedMeasures()
{
    if (sharedMeasures.isEmpty())
        return;
    for (auto cache = widgetCaches.begin(); cache != widgetCaches.end(); ++cache) {
        if (cache.key() == nullptr)
            continue;
        for (auto *hash : { &cache->primitives, &cache->controls, &cache->complexes }) {
            hash->removeIf([](const QHash<DCStyleRequestKey, StyleComponentRoot *>::iterator &it) {
                return it.value() != nullptr && it.value()->target == nullptr;
            });
        }
    }
    const QHash<const dc::StyleComponent *, StyleComponentRoot *> shared = std::exchange(sharedMeasures, {});
    for (StyleComponentRoot *instance : shared)
        resource->destroyObject(instance);
}

bool DCStylePrivate::paintMenuBar(QWidget *widget, QPaintEvent *event) const
{
    if (qstrcmp(widget->metaObject()->className(), "QMenuBar") != 0)
        return false;
    auto *menuBar = static_cast<QMenuBar *>(widget);
    QPainter painter(menuBar);
    QStyleOptionFrame frame;
    frame.initFrom(menuBar);
    q->drawPrimitive(QStyle::PE_PanelMenuBar, &frame, &painter, menuBar);
    const QList<QAction *> actions = menuBar->actions();
    for (QAction *action : actions) {
        const QRect rect = menuBar->actionGeometry(action);
        if (rect.isEmpty() || !menuBar->rect().contains(rect) || !rect.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem option;
        option.initFrom(menuBar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.checkType = QStyleOptionMenuItem::NotCheckable;
        option.text = action->text();
        option.icon = action->icon();
        option.menuRect = menuBar->rect();
        option.rect = rect;
        if (!action->isEnabled())
            option.state &= ~QStyle::State_Enabled;
        if (menuBar->activeAction() == action) {
            option.state |= QStyle::State_Selected;
            if (menuBar->underMouse() || menuBar->hasFocus())
                option.state |= QStyle::State_Sunken;
        }
        painter.setClipRect(rect, Qt::ReplaceClip);
        q->drawControl(QStyle::CE_MenuBarItem, &option, &painter, menuBar);
    }
    return true;
}

void DCStylePrivate::repaintWidget(QWidget *widget, QPointF translate, QRectF rect)
{
    if (widget == nullptr)
        return;
    if (widget->isWindow()) {
        if (WindowTitleBar *titleBar = WindowTitleBar::find(widget)) {
            titleBar->update(toPixelRect(rect, widget).adjusted(-1, -1, 1, 1));
            return;
        }
    }
    const QRect area = toPixelRect(rect.translated(translate), widget).adjusted(-1, -1, 1, 1);
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget))
        scrollArea->viewport()->update(area);
    else
        widget->update(area);
}

double DCStylePrivate::unitFactor(const QWidget *widget) const
{
    return orv_getDPI(widget) / 96.0 * scaleFactor;
}

static int roundHalfAway(double value)
{
    return int(std::round(value));
}

int DCStylePrivate::toPixels(double units, const QWidget *widget) const
{
    return roundHalfAway(units * unitFactor(widget));
}

double DCStylePrivate::toPixelsF(double units, const QWidget *widget) const
{
    return units * unitFactor(widget);
}

QSize DCStylePrivate::toPixelSize(const QSizeF &size, const QWidget *widget) const
{
    const double k = unitFactor(widget);
    return QSize(roundHalfAway(size.width() * k), roundHalfAway(size.height() * k));
}

QRect DCStylePrivate::toPixelRect(const QRectF &rect, const QWidget *widget) const
{
    const double k = unitFactor(widget);
    return QRect(roundHalfAway(rect.x() * k), roundHalfAway(rect.y() * k), roundHalfAway(rect.width() * k),
                 roundHalfAway(rect.height() * k));
}

QMargins DCStylePrivate::toPixelMargins(double left, double top, double right, double bottom,
                                        const QWidget *widget) const
{
    const double k = unitFactor(widget);
    return QMargins(roundHalfAway(left * k), roundHalfAway(top * k), roundHalfAway(right * k),
                    roundHalfAway(bottom * k));
}

QFont DCStylePrivate::toPixelFont(const QFont &font, const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (font == QFont())
        return font;
    QFont result = font;
    const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    result.setPointSizeF(pixelSize * scaleFactor * 0.75);
    return result;
}

QFont DCStylePrivate::toUnitFont(const QFont &font, const QWidget *widget) const
{
    QFont result = font;
    const double k = unitFactor(widget);
    if (font.pointSizeF() > 0 && k > 0)
        result.setPointSizeF(font.pointSizeF() / k);
    else if (font.pixelSize() > 0 && k > 0)
        result.setPixelSize(qMax(1, qRound(font.pixelSize() / k)));
    result.setResolveMask(~0u);
    return result;
}
