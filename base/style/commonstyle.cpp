#include "commonstyle.h"
#include "commonstyle_p.h"
#include "paintinghelpers_p.h"

#include "stylehelper.h"

#include <QtCore/QPointer>
#include <QtCore/QTimerEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <QtWidgets/private/qstylesheetstyle_p.h>

namespace {

#if defined(__GNUC__) || defined(__clang__)
#define ORV_NO_SANITIZE_VPTR __attribute__((no_sanitize("vptr")))
#else
#define ORV_NO_SANITIZE_VPTR
#endif

// The style a style-sheet style wraps, read from its public member: its
// baseStyle() accessor is not exported, and neither is its type information,
// which a sanitizer's dynamic-type check of the cast would need.
ORV_NO_SANITIZE_VPTR QStyle *styleSheetBase(QStyle *styleSheetStyle)
{
    return static_cast<QStyleSheetStyle *>(styleSheetStyle)->base;
}

// Layouts keep the sizes their widgets gave under the style being left, and
// Qt tells the widgets of the next style one by one in no set order: a widget
// told before its content (an MDI sub-window fitting its minimum size) would
// size itself by the old style's metrics. At the first widget told, the next
// style is in place; every cached size is dropped then, before any widget
// reads one.
class StyleSwitchWatcher : public QObject
{
public:
    explicit StyleSwitchWatcher(QStyle *leaving)
        : QObject(leaving)
        , m_leaving(leaving)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::StyleChange || !watched->isWidgetType()
            || QApplication::style() == m_leaving.data())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // Only cached sizes are dropped; layouts ask again when they are
        // next activated.
        const QList<QPointer<QWidget>> widgets = CommonStylePrivate::guardedWidgets();
        for (const QPointer<QWidget> &widget : widgets) {
            if (!widget.isNull())
                widget->updateGeometry();
        }
        deleteLater();
        return false;
    }

private:
    QPointer<QStyle> m_leaving;
};

// Qt's overflow button of a tool bar, which Qt gives its icon once, from
// the style of the moment.
QToolButton *overflowButton(QWidget *widget)
{
    auto *button = qobject_cast<QToolButton *>(widget);
    return button != nullptr && button->objectName() == QLatin1String("qt_toolbar_ext_button") ? button : nullptr;
}

QStyle::StandardPixmap overflowIcon(const QToolButton *button)
{
    const auto *bar = qobject_cast<const QToolBar *>(button->parentWidget());
    return bar != nullptr && bar->orientation() == Qt::Vertical ? QStyle::SP_ToolBarVerticalExtensionButton
                                                               : QStyle::SP_ToolBarHorizontalExtensionButton;
}

} // namespace

void CommonStylePrivate::noteSubWindow(QWidget *widget)
{
    if (qobject_cast<QMdiSubWindow *>(widget) == nullptr || subWindowGrowths.contains(widget))
        return;
    SubWindowGrowth growth;
    growth.destroyedConnection = connect(widget, &QObject::destroyed, this, [this, widget] { forgetSubWindow(widget); });
    subWindowGrowths.insert(widget, growth);
}

void CommonStylePrivate::followSubWindowResize(QObject *watched, const QSize &from, const QSize &to)
{
    const auto it = subWindowGrowths.find(watched);
    if (it == subWindowGrowths.end() || !from.isValid() || to == from)
        return;
    // A sub-window still at its grown size follows the minimum from the size
    // it had before, up or down; any other resize is the user's or the
    // application's, and is kept.
    const bool grown = it->grownSize.isValid() && it->grownSize == from;
    const QSize base = grown ? it->sizeBeforeGrowth : from;
    if (to == base.expandedTo(static_cast<QWidget *>(watched)->minimumSizeHint())) {
        it->sizeBeforeGrowth = base;
        it->grownSize = to;
    } else {
        it->grownSize = QSize();
    }
}

void CommonStylePrivate::giveSubWindowSizeBack(QWidget *widget)
{
    const auto it = subWindowGrowths.constFind(widget);
    if (it == subWindowGrowths.cend())
        return;
    const SubWindowGrowth growth = *it;
    forgetSubWindow(widget);
    if (growth.grownSize.isValid() && widget->size() == growth.grownSize)
        widget->resize(growth.sizeBeforeGrowth);
}

void CommonStylePrivate::forgetSubWindow(const QObject *widget)
{
    const auto it = subWindowGrowths.find(widget);
    if (it == subWindowGrowths.end())
        return;
    disconnect(it->destroyedConnection);
    subWindowGrowths.erase(it);
}

void CommonStylePrivate::watchStyleSwitch(QApplication *application)
{
    if (application == nullptr || q == nullptr || !styleSwitchWatcher.isNull())
        return;
    styleSwitchWatcher = new StyleSwitchWatcher(q);
    application->installEventFilter(styleSwitchWatcher.data());
}

CommonStyle::CommonStyle(const QString &key)
    : QProxyStyle(key)
    , orv_d_ptr(new CommonStylePrivate)
{
    attachPrivate();
}

CommonStyle::CommonStyle(QStyle *style)
    : QProxyStyle(style)
    , orv_d_ptr(new CommonStylePrivate)
{
    attachPrivate();
}

CommonStyle::CommonStyle(CommonStylePrivate &d)
    : QProxyStyle(nullptr)
    , orv_d_ptr(&d)
{
    attachPrivate();
}

CommonStyle::~CommonStyle()
{
    delete orv_d_ptr;
}

void CommonStyle::attachPrivate()
{
    orv_d_ptr->setPublic(this);
    // Through the hook table, so an application style's own init runs.
    orv_d_ptr->init();
    orv_d_ptr->cacheTraits();
}

CommonStyle *CommonStyle::ensureStyle()
{
    QStyle *style = QApplication::style();
    if (auto *common = qobject_cast<CommonStyle *>(style))
        return common;

    CommonStyle *created = nullptr;
    if (style != nullptr && qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0) {
        QStyle *base = styleSheetBase(style);
        if (auto *common = qobject_cast<CommonStyle *>(base))
            return common;
        created = new CommonStyle(base);
    } else {
        if (auto *proxy = qobject_cast<QProxyStyle *>(style)) {
            if (auto *common = qobject_cast<CommonStyle *>(proxy->baseStyle()))
                return common;
        }
        created = new CommonStyle(style);
    }
    QApplication::setStyle(created);
    return created;
}

QImage CommonStyle::addaptColors(const QImage &image, uint baseColor, uint toneColor, bool keepLightness)
{
    return StyleHelper::addaptColors(image, baseColor, toneColor, keepLightness);
}

QImage CommonStyle::invertColors(const QImage &image)
{
    return StyleHelper::invertColors(image);
}

uint CommonStyle::lightColor(const uint &color, int percent)
{
    return StyleHelper::lightColor(color, percent);
}

uint CommonStyle::darkColor(const uint &color, int percent)
{
    return StyleHelper::darkColor(color, percent);
}

bool CommonStyle::isAnimationEnabled() const
{
    return orv_d().animationEnabled;
}

void CommonStyle::setAnimationEnabled(bool enabled)
{
    orv_d().animationEnabled = enabled;
}

bool CommonStyle::isDialogsIgnored() const
{
    return orv_d().dialogsIgnored;
}

void CommonStyle::setDialogsIgnored(bool ignore)
{
    orv_d().setSwitch(&CommonStylePrivate::dialogsIgnored, ignore);
}

bool CommonStyle::isScrollBarsIgnored() const
{
    return orv_d().scrollBarsIgnored;
}

void CommonStyle::setScrollBarsIgnored(bool ignore)
{
    orv_d().setSwitch(&CommonStylePrivate::scrollBarsIgnored, ignore);
}

void CommonStyle::setStyleConfig(const QString &folder, const QString &theme)
{
    CommonStylePrivate &d = orv_d();
    // A document that fails to load leaves what load() left; the style keeps
    // drawing with it.
    d.loadStyleConfig([&d, &folder, &theme]() { d.config.load(folder, theme); }, theme != u"Default");
}

void CommonStyle::reset()
{
    CommonStylePrivate &d = orv_d();
    d.beginUpdate(true);
    d.endUpdate(true);
}

void CommonStyle::polish(QPalette &palette)
{
    CommonStylePrivate &d = orv_d();
    // The per-class palettes the style installs itself are taken as they are.
    if (d.applyingAppSettings)
        return;
    // Links the application coloured itself are its own.
    const bool linkSet = palette.isBrushSet(QPalette::Active, QPalette::Link);
    const bool visitedSet = palette.isBrushSet(QPalette::Active, QPalette::LinkVisited);
    QProxyStyle::polish(palette);
    d.initStandardPalette(palette);
    if (!d.isOrvaneStyle())
        return;
    // A link is drawn on the base (a text view) and on the window (a label):
    // the style's link colours read on both, or on the base where no colour
    // reads on both. A label in a main window or a dialog lies on that
    // window's own colour where the style gives it one, with the
    // application's links (a class's palette does not reach its children):
    // they read there too where one shade reads on all.
    const QPalette mainWindow = d.config.getWidgetPalette(QStringLiteral("QMainWindow"));
    const QPalette dialog = d.config.getWidgetPalette(QStringLiteral("QDialog"));
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QList<QColor> grounds = { palette.color(group, QPalette::Base), palette.color(group, QPalette::Window) };
        QList<QColor> windows = grounds;
        for (const QPalette *own : { &mainWindow, &dialog }) {
            if (own->isBrushSet(group, QPalette::Window))
                windows.append(own->color(group, QPalette::Window));
        }
        const auto legible = [&](const QColor &color) {
            const QColor everywhere = legibleShadeOn(color, windows);
            double worst = 21.0;
            for (const QColor &ground : std::as_const(windows))
                worst = qMin(worst, colorContrast(everywhere, ground));
            return worst >= 4.5 ? everywhere : legibleShadeOn(color, grounds);
        };
        if (!linkSet)
            palette.setColor(group, QPalette::Link, legible(palette.color(group, QPalette::Link)));
        if (!visitedSet)
            palette.setColor(group, QPalette::LinkVisited, legible(palette.color(group, QPalette::LinkVisited)));
    }
}

void CommonStyle::polish(QApplication *application)
{
    CommonStylePrivate &d = orv_d();
    // A watcher left from an earlier switch that told no widget.
    delete d.styleSwitchWatcher.data();
    d.noteApplicationFont();
    QProxyStyle::polish(application);
    d.installApplicationSettings();
    if (application != nullptr)
        application->installEventFilter(this);
}

void CommonStyle::polish(QWidget *widget)
{
    if (widget == nullptr)
        return;
    CommonStylePrivate &d = orv_d();
    d.stopAnimation(widget);
    if (!d.orvaneStyleCached)
        QProxyStyle::polish(widget);
    if (widget->isWindow()) {
        // A window picks up the per-class fonts and palettes installed for it.
        QEvent fontChange(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(widget, &fontChange);
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &paletteChange);
    }
    d.config.updateWidgetAttribute(widget);
    d.noteSubWindow(widget);
    // The style's overflow icon draws in the button's text colour of the
    // moment, through every theme switch.
    if (QToolButton *button = overflowButton(widget))
        button->setIcon(proxy()->standardIcon(overflowIcon(button), nullptr, button));
}

void CommonStyle::unpolish(QApplication *application)
{
    CommonStylePrivate &d = orv_d();
    // A refresh polishes the application again at once.
    const bool leaving = d.applicationRefresh == nullptr;
    QProxyStyle::unpolish(application);
    if (application != nullptr)
        application->removeEventFilter(this);
    d.removeApplicationSettings();
    // The sizes laid out under this style outlast it until the next style
    // reaches the widgets.
    if (leaving) {
        d.stopNotingApplicationFont();
        d.watchStyleSwitch(application);
    }
}

void CommonStyle::unpolish(QWidget *widget)
{
    if (widget == nullptr)
        return;
    CommonStylePrivate &d = orv_d();
    d.stopAnimation(widget);
    d.giveSubWindowSizeBack(widget);
    d.takeClassPaletteBack(widget);
    d.dropRestoredClassPalette(widget);
    // The next style gets the overflow button with the base style's icon.
    if (QToolButton *button = overflowButton(widget)) {
        if (const QStyle *base = baseStyle())
            button->setIcon(base->standardIcon(overflowIcon(button), nullptr, button));
    }
    if (d.orvaneStyleCached)
        return;
    QProxyStyle::unpolish(widget);
    const QStyle *base = baseStyle();
    if (!d.applyingAppSettings && base != nullptr && base->inherits("QWindows11Style")
        && (widget->inherits("QScrollBar") || widget->inherits("QMenu")
            || widget->inherits("QComboBoxPrivateContainer"))) {
        // That style turns popups and scroll bars into translucent frameless
        // windows; a widget leaving it gets its plain set-up back.
        d.applyingAppSettings = true;
        const bool created = widget->testAttribute(Qt::WA_WState_Created);
        const bool rightToLeft = widget->testAttribute(Qt::WA_RightToLeft);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
        widget->setWindowFlag(Qt::FramelessWindowHint, false);
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, false);
        widget->setAttribute(Qt::WA_RightToLeft, rightToLeft);
        widget->setAttribute(Qt::WA_WState_Created, created);
        if (!widget->inherits("QScrollBar"))
            widget->setGraphicsEffect(nullptr);
        d.applyingAppSettings = false;
    }
    if (widget->inherits("DockDocumentLayoutPanel") || widget->inherits("DockCentralPanel"))
        widget->setAutoFillBackground(false);
}

bool CommonStyle::event(QEvent *event)
{
    if (event->type() == QEvent::Timer) {
        CommonStylePrivate &d = orv_d();
        if (static_cast<QTimerEvent *>(event)->timerId() == d.animationTimer.timerId()) {
            d.doTimer();
            event->accept();
            return true;
        }
    }
    return QProxyStyle::event(event);
}

bool CommonStyle::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Create || type == QEvent::Destroy) && watched != nullptr && watched->isWidgetType())
        orv_d().stopAnimation(watched);
    // A style sheet has polished the widget by then (its own rules set).
    if (type == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child != nullptr && child->isWidgetType())
            orv_d().followClassPalette(static_cast<QWidget *>(child));
    } else if (type == QEvent::StyleChange && watched->isWidgetType()) {
        orv_d().followClassPalette(static_cast<QWidget *>(watched));
    }
    if (type == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        orv_d().followSubWindowResize(watched, resize->oldSize(), resize->size());
    }
    // A tab bar lays its tabs and their buttons out again for a new style or
    // font, not for a new direction: its close buttons would stay where the
    // other direction put them, off the place the style draws them in. A
    // resize to its own size lays it out anew.
    if (type == QEvent::LayoutDirectionChange) {
        if (auto *bar = qobject_cast<QTabBar *>(watched)) {
            QResizeEvent relayout(bar->size(), bar->size());
            QCoreApplication::sendEvent(bar, &relayout);
        }
    }
    return QObject::eventFilter(watched, event);
}

QRect CommonStyle::itemTextRect(const QFontMetrics &metrics, const QRect &rect, int alignment, bool enabled,
                                const QString &text) const
{
    if (orv_d().orvaneStyleCached)
        return QStyle::itemTextRect(metrics, rect, alignment, enabled, text);
    return QProxyStyle::itemTextRect(metrics, rect, alignment, enabled, text);
}

QRect CommonStyle::itemPixmapRect(const QRect &rect, int alignment, const QPixmap &pixmap) const
{
    if (orv_d().orvaneStyleCached)
        return QStyle::itemPixmapRect(rect, alignment, pixmap);
    return QProxyStyle::itemPixmapRect(rect, alignment, pixmap);
}

QPalette CommonStyle::standardPalette() const
{
    if (orv_d().orvaneStyleCached)
        return QStyle::standardPalette();
    return QProxyStyle::standardPalette();
}

QPixmap CommonStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}

int CommonStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                               Qt::Orientation orientation, const QStyleOption *option,
                               const QWidget *widget) const
{
    return QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
}
