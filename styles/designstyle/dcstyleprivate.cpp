/*
 * Holds the state behind a design-driven style: the design resource, caches of component instances
 * for each widget, and the property values widgets had before polishing. init() creates the
 * resource, which the palette, font and cache code then reads. Painted instances sit in
 * widgetCaches until their widget is destroyed or everything is released; instances without a
 * target are shared between widgets and released apart from them. Repaint requests from the
 * resource arrive in design units and are turned into widget pixels. The palette code draws with
 * the style itself and measures the result to choose legible text colours.
 */
#include "dcstyle_p.h"

#include "gridheaderstyleoption.h"

#include "dpihelpers.h"
#include "paintinghelpers_p.h"
#include "windowtitlebar.h"

#include <QtCore/QOperatingSystemVersion>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>

#include "grideditorstyleoption.h"

#include <cmath>
#include <memory>
#include <utility>

DCStylePrivate::DCStylePrivate() = default;

DCStylePrivate::~DCStylePrivate()
{
    for (const DCStylePolishSave &save : std::as_const(polishSaves))
        disconnect(save.destroyedConnection);
    polishSaves.clear();
    // Needs a live resource, since the instances are given back through resource->destroyObject().
    // Deleting the resource first would leave that call on a dangling pointer.
    releaseAllWidgets();
    delete resource;
    resource = nullptr;
}

static bool isWindows11()
{
    static const bool answer = [] {
        // Windows 11 still reports major version 10, so only the build number, which Qt gives as
        // the micro version, tells it from Windows 10. The static keeps the answer for the life of
        // the process.
        const QOperatingSystemVersion version = QOperatingSystemVersion::current();
        return version.type() == QOperatingSystemVersion::Windows && version.microVersion() >= 22000;
    }();
    return answer;
}

void DCStylePrivate::init()
{
    CommonStylePrivate::init();
    // A repeated init() keeps the existing resource, so the repaint signal isn't connected twice
    // and instances already cached stay valid.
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
    // The design's palette wins for the roles it sets; the roles it leaves unset come from the
    // common palette filled in above. Without a resource the common palette stands alone.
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
    // Each row pairs a design part with the widget class that gets its font. One part may serve
    // several classes, as "Qt / ToolBoxItem" does for both QToolBoxButton and QToolBox.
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
        // A font equal to the application's is left out, so such a class keeps whatever entry the
        // common list gave it, or none. The comparison has to follow toPixelFont(), as that
        // changes the size.
        if (font != QApplication::font())
            fonts.insert(QLatin1String(pair[1]), font);
    }
    return fonts;
}

QMap<QString, QPalette> DCStylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> palettes = CommonStylePrivate::getPaletteList();
    if (resource == nullptr || resource->designTree() == nullptr || q == nullptr)
        return palettes;
    // The grid draws a selected cell's text in the highlighted text colour
    // over the row and the item the design draws, whose selection need not
    // be the palette's highlight: the colour is taken from them as drawn,
    // the way the grid draws them (for a stand-in table view).
    // Made for the measure alone: a hidden window kept for the style's life
    // would be among the application's top-level widgets.
    const std::unique_ptr<QTableView> probe = std::make_unique<QTableView>();
    probe->setAttribute(Qt::WA_DontShowOnScreen);
    QTableView *selectionProbe = probe.get();
    QPalette grid = palettes.value(QStringLiteral("GridBase"), QApplication::palette());
    const QSize size(60, 24);
    const struct
    {
        QPalette::ColorGroup group;
        QStyle::State state;
    } groups[] = {
        { QPalette::Active, QStyle::State_Enabled | QStyle::State_Active },
        { QPalette::Inactive, QStyle::State_Enabled },
        { QPalette::Disabled, QStyle::State_None },
    };
    bool changed = false;
    for (const auto &entry : groups) {
        QList<QColor> fills;
        // A selection may be drawn by the row panel or by the item, depending on this behaviour,
        // so both are measured and the text colour must suit the two fills together.
        for (QAbstractItemView::SelectionBehavior behavior : { QAbstractItemView::SelectRows, QAbstractItemView::SelectItems }) {
            selectionProbe->setSelectionBehavior(behavior);
            GridEditorStyleOption item;
            item.palette = grid;
            item.palette.setCurrentColorGroup(entry.group);
            item.state = entry.state | QStyle::State_Selected;
            item.rect = QRect(QPoint(0, 0), size);
            item.features = QStyleOptionViewItem::HasDisplay;
            item.viewItemPosition = QStyleOptionViewItem::Invalid;
            item.showDecorationSelected = q->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, selectionProbe);
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // Starts from the grid's base colour, so that a translucent selection blends with it
            // as it would in the grid, and a style that draws no fill yields the base itself.
            image.fill(grid.color(entry.group, QPalette::Base));
            {
                // The inner block ends the painter before the image is read. The row is drawn
                // first because the item lies over it.
                QPainter painter(&image);
                q->drawPrimitive(QStyle::PE_PanelItemViewRow, &item, &painter, selectionProbe);
                q->drawControl(QStyle::CE_ItemViewItem, &item, &painter, selectionProbe);
            }
            // The option carries no text or icon, so the centre pixel, (30, 12) here, shows the
            // fill and not a glyph.
            fills.append(image.pixelColor(size.width() / 2, size.height() / 2));
        }
        // Gives the lowest contrast of a text colour over the measured fills. It starts at 21, the
        // highest ratio there is (black on white). Fills giving 7 and 3 answer 3, so good contrast
        // on one can't hide poor contrast on the other.
        const auto worst = [&fills](const QColor &text) {
            double ratio = 21;
            for (const QColor &fill : fills)
                ratio = qMin(ratio, colorContrast(text, fill));
            return ratio;
        };
        const QColor current = grid.color(entry.group, QPalette::HighlightedText);
        // 4.5 is the usual minimum contrast for body text. A colour that reaches it on both fills
        // is kept, even if another would contrast more.
        if (worst(current) >= 4.5)
            continue;
        QColor best = current;
        // The order is a preference: the palette's own colours come before plain black and white,
        // and the search stops at the first that reaches 4.5. With the current colour at 2, Text
        // at 3, WindowText at 3 and black at 8, Text is taken, then black, and white isn't tried.
        // If none reaches 4.5, the best of them is used.
        for (const QColor &candidate : { grid.color(entry.group, QPalette::Text), grid.color(entry.group, QPalette::WindowText),
                                         QColor(Qt::black), QColor(Qt::white) }) {
            if (worst(candidate) > worst(best))
                best = candidate;
            if (worst(best) >= 4.5)
                break;
        }
        grid.setColor(entry.group, QPalette::HighlightedText, best);
        changed = true;
    }
    if (changed)
        palettes.insert(QStringLiteral("GridBase"), grid);
    // The grid's panels draw their hints in the button text of the palette
    // the grid asks for by this name, over the grid's alternate base.
    QPalette shade = grid;
    bool shadeChanged = false;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor text = shade.color(group, QPalette::ButtonText);
        const QColor legible = legibleTextColor(text, shade.color(group, QPalette::AlternateBase),
                                                { shade.color(group, QPalette::Text), shade.color(group, QPalette::WindowText) });
        if (legible != text) {
            shade.setColor(group, QPalette::ButtonText, legible);
            shadeChanged = true;
        }
    }
    if (shadeChanged)
        palettes.insert(QStringLiteral("Orvane::GridBase"), shade);
    // A ribbon button's caption lies on the ribbon's base, which a palette
    // made for filled buttons may not give its button text a contrast on.
    QPalette ribbon = palettes.value(QStringLiteral("RibbonButton"), QApplication::palette());
    bool ribbonChanged = false;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor text = ribbon.color(group, QPalette::ButtonText);
        const QColor legible = legibleTextColor(text, ribbon.color(group, QPalette::Base),
                                                { ribbon.color(group, QPalette::WindowText), ribbon.color(group, QPalette::Text) });
        if (legible != text) {
            ribbon.setColor(group, QPalette::ButtonText, legible);
            ribbonChanged = true;
        }
    }
    if (ribbonChanged)
        palettes.insert(QStringLiteral("RibbonButton"), ribbon);
    return palettes;
}

bool DCStylePrivate::paintAnimation(CommonStylePrivate::TypePaint, int, const QStyleOption *, QPainter *,
                                    const QWidget *) const
{
    return false;
}

// Finds or creates the widget's entry. The reference points into widgetCaches, so it must not be
// used after releaseWidget() for the same widget. A null widget gets an entry too, but with no
// destroyed connection; releaseAllWidgets() clears it.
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
        // The widget pointer is only a lookup key in the lambda. When destroyed is emitted the
        // widget part of the object is already gone, so it must not be used as a widget there.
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
    // The entry is copied and erased before any instance is destroyed, so a lookup made during the
    // destruction can't find pointers that are being freed.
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

// Records the widget's properties before polishing changes them, so it must be called first. Later
// calls return the first record unchanged; recording again would take polished values for the
// widget's own.
const DCStylePolishSave &DCStylePrivate::savePolish(QWidget *widget)
{
    auto it = polishSaves.find(widget);
    if (it != polishSaves.end())
        return *it;
    DCStylePolishSave save;
    // The palette is stored only if it was set on the widget itself. Otherwise ownPalette stays
    // false and the saved palette is a default one, not an inherited copy.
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

// Records the same properties as they stand after polishing, beside the earlier values. It does
// nothing for a widget that savePolish() hasn't seen.
void DCStylePrivate::notePolished(QWidget *widget)
{
    auto it = polishSaves.find(widget);
    if (it == polishSaves.end())
        return;
    auto &polished = it->polished;
    polished.palette = widget->palette();
    polished.autoFillBackground = widget->autoFillBackground();
    polished.hover = widget->testAttribute(Qt::WA_Hover);
    polished.translucentBackground = widget->testAttribute(Qt::WA_TranslucentBackground);
    polished.noSystemBackground = widget->testAttribute(Qt::WA_NoSystemBackground);
    polished.opaquePaintEvent = widget->testAttribute(Qt::WA_OpaquePaintEvent);
    polished.minimumHeight = widget->minimumHeight();
    polished.maximumHeight = widget->maximumHeight();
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
    // releaseWidget() erases the entry it is given, so the loop takes the first key afresh each
    // time instead of advancing an iterator that has become invalid.
    while (!widgetCaches.isEmpty())
        releaseWidget(widgetCaches.begin().key());
    releaseSharedMeasures();
}

// Removes the shared instances from each widget's hashes before destroying them, as those hashes
// hold the same pointers and would otherwise keep dangling ones.
void DCStylePrivate::releaseSharedMeasures()
{
    if (sharedMeasures.isEmpty())
        return;
    for (auto cache = widgetCaches.begin(); cache != widgetCaches.end(); ++cache) {
        // Instances under the null key have no target either, yet belong to that entry, so the
        // test below would drop them without destroying them.
        if (cache.key() == nullptr)
            continue;
        for (auto *hash : { &cache->primitives, &cache->controls, &cache->complexes }) {
            hash->removeIf([](const QHash<DCStyleRequestKey, StyleComponentRoot *>::iterator &it) {
                return it.value() != nullptr && it.value()->target == nullptr;
            });
        }
    }
    // Empties the member before the instances are destroyed, so nothing can look up a freed one
    // meanwhile.
    const QHash<const dc::StyleComponent *, StyleComponentRoot *> shared = std::exchange(sharedMeasures, {});
    for (StyleComponentRoot *instance : shared)
        resource->destroyObject(instance);
}

bool DCStylePrivate::paintMenuBar(QWidget *widget, QPaintEvent *event) const
{
    // Compares the exact class name, so a subclass with its own meta-object is refused and false
    // is returned before anything is painted.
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
        // Skips actions with no geometry, those not wholly inside the bar, such as ones that don't
        // fit, and those outside the area being repainted.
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
        // The active item is drawn selected, and also sunken while the mouse is over the bar or
        // the bar has focus.
        if (menuBar->activeAction() == action) {
            option.state |= QStyle::State_Selected;
            if (menuBar->underMouse() || menuBar->hasFocus())
                option.state |= QStyle::State_Sunken;
        }
        // Replaces the previous item's clip. Intersecting with it would leave nothing to draw,
        // since items don't overlap.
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
        // The title bar is updated from the rectangle alone, without translate. A window that has
        // no title bar falls through to the ordinary update.
        if (WindowTitleBar *titleBar = WindowTitleBar::find(widget)) {
            titleBar->update(toPixelRect(rect, widget).adjusted(-1, -1, 1, 1));
            return;
        }
    }
    // Position and size are rounded separately, so the result can fall short of the true area. At
    // factor 1, x 1.4 and width 2.4 span 1.4 to 3.8 but round to 1 to 3; the extra pixel on each
    // side gives 0 to 4, which covers it.
    const QRect area = toPixelRect(rect.translated(translate), widget).adjusted(-1, -1, 1, 1);
    // A scroll area shows its contents in the viewport, a child widget that an update of the area
    // itself would not repaint.
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget))
        scrollArea->viewport()->update(area);
    else
        widget->update(area);
}

// Pixels for one design unit, which is 1/96 inch before scaling. At 144 DPI and a scaleFactor of 1
// it is 1.5, so 10 units become 15 pixels.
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
    // The width and height are rounded by themselves, not taken from rounded edges, so a size
    // comes out the same wherever the rectangle lies. At factor 1.5, x 1 and width 1 both become
    // 2.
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
    // A font equal to the default one comes back unscaled.
    if (font == QFont())
        return font;
    QFont result = font;
    // Sizes given in points are first turned into whole pixels at 96 DPI, then back to points:
    // with scaleFactor 1, 10 pt becomes 13 px and then 9.75 pt. The screen's DPI isn't applied
    // here, because Qt applies it to point sizes when drawing.
    const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    result.setPointSizeF(pixelSize * scaleFactor * 0.75);
    return result;
}

// Picks the font by how specific its source is: the option's own font, then that of the widget
// behind styleObject, then that of the passed widget, and last the application's.
QFont DCStylePrivate::optionFont(const QStyleOption *option, const QWidget *widget)
{
    // A menu bar does not fill its items' font: it draws them in its own.
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
        return widget != nullptr && widget->inherits("QMenuBar") ? widget->font() : item->font;
    if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option))
        return item->font;
    if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option))
        return tool->font;
    if (option != nullptr && option->type == GridHeaderStyleOption::Type)
        return static_cast<const GridHeaderStyleOption *>(option)->font;
    if (option != nullptr && option->styleObject != nullptr && option->styleObject->isWidgetType())
        return static_cast<const QWidget *>(option->styleObject)->font();
    if (widget != nullptr)
        return widget->font();
    return QApplication::font();
}

// Zero means there is no body text size to relate to. A font chosen for the application takes
// precedence over the design's own.
qreal DCStylePrivate::designTextSize() const
{
    if (resource == nullptr)
        return 0;
    if (isApplicationFontChosen())
        return DCStyleDesign::ApplicationFontWhole;
    // A design without an application font answers a default font, which
    // sets nothing: it has no size of body text to keep parts relative to.
    const QFont font = resource->applicationFont();
    return font.resolveMask() != 0 ? DCStyleDesign::fontSize(font) : 0;
}

// Undoes unitFactor(), so the font can be used in design units: at factor 1.5, 12 pt becomes 8 pt
// and 10 px becomes 7 px. Pixel sizes stop at 1, since Qt rejects zero, and a factor of zero
// leaves the size unchanged.
QFont DCStylePrivate::toUnitFont(const QFont &font, const QWidget *widget) const
{
    QFont result = font;
    const double k = unitFactor(widget);
    if (font.pointSizeF() > 0 && k > 0)
        result.setPointSizeF(font.pointSizeF() / k);
    else if (font.pixelSize() > 0 && k > 0)
        result.setPixelSize(qMax(1, qRound(font.pixelSize() / k)));
    // Marks every attribute as set, so that resolving against another font doesn't replace any of
    // them.
    result.setResolveMask(~0u);
    return result;
}
