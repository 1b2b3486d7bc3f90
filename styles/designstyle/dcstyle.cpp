#include "dcstyle.h"
#include "dcstyle_p.h"
#include "designstyles_p.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

void orv_registerDesignStyleResources()
{
    Q_INIT_RESOURCE(orvanestyle_windowsui);
    Q_INIT_RESOURCE(orvanestyle_windowsui_xml);
}

namespace {
// The library registers its bundles once when it is loaded.
struct DesignBundles
{
    DesignBundles() { orv_registerDesignStyleResources(); }
} designBundles;
} // namespace

DCStyle::DCStyle(DCStylePrivate &d)
    : CommonStyle(d)
{
    orv_registerDesignStyleResources();
}

DCStyle::~DCStyle() = default;

DCStylePrivate &DCStyle::orv_d()
{
    return static_cast<DCStylePrivate &>(CommonStyle::orv_d());
}

const DCStylePrivate &DCStyle::orv_d() const
{
    return static_cast<const DCStylePrivate &>(CommonStyle::orv_d());
}

// A style in use shows a changed setting at once: the widgets it polished
// are polished again, as on a theme switch. A style not in use yet has
// nothing to refresh.
void DCStyle::refreshInUse()
{
    DCStylePrivate &d = orv_d();
    if (!d.applicationFontSaved && d.polishSaves.isEmpty())
        return;
    ++d.designGeneration;
    d.releaseSharedMeasures();
    reset();
}

double DCStyle::scaleFactor() const { return orv_d().scaleFactor; }
void DCStyle::setScaleFactor(double factor)
{
    if (orv_d().scaleFactor != factor) {
        orv_d().scaleFactor = factor;
        refreshInUse();
    }
}

bool DCStyle::comboBoxPopup() const { return orv_d().flags & DCStylePrivate::ComboBoxPopupFlag; }
void DCStyle::setComboBoxPopup(bool popup)
{
    if (comboBoxPopup() != popup) {
        orv_d().flags ^= DCStylePrivate::ComboBoxPopupFlag;
        refreshInUse();
    }
}

bool DCStyle::isMenuScrollable() const { return orv_d().flags & DCStylePrivate::ScrollableMenusFlag; }
void DCStyle::setMenuScrollable(bool scrollable)
{
    if (isMenuScrollable() != scrollable) {
        orv_d().flags ^= DCStylePrivate::ScrollableMenusFlag;
        refreshInUse();
    }
}

bool DCStyle::menuDropShadow() const { return orv_d().flags & DCStylePrivate::MenuDropShadowFlag; }
void DCStyle::setMenuDropShadow(bool shadow)
{
    if (menuDropShadow() != shadow) {
        orv_d().flags ^= DCStylePrivate::MenuDropShadowFlag;
        refreshInUse();
    }
}

Qt::ToolButtonStyle DCStyle::toolButtonStyle() const { return orv_d().toolButtonStyle; }
void DCStyle::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    if (orv_d().toolButtonStyle != style) {
        orv_d().toolButtonStyle = style;
        refreshInUse();
    }
}

double DCStyle::layoutHorizontalSpacing() const { return orv_d().layoutHorizontalSpacing; }
void DCStyle::setLayoutHorizontalSpacing(double spacing)
{
    if (orv_d().layoutHorizontalSpacing != spacing) {
        orv_d().layoutHorizontalSpacing = spacing;
        refreshInUse();
    }
}

double DCStyle::layoutVerticalSpacing() const { return orv_d().layoutVerticalSpacing; }
void DCStyle::setLayoutVerticalSpacing(double spacing)
{
    if (orv_d().layoutVerticalSpacing != spacing) {
        orv_d().layoutVerticalSpacing = spacing;
        refreshInUse();
    }
}

double DCStyle::windowFrameRadius() const { return orv_d().windowFrameRadius; }
void DCStyle::setWindowFrameRadius(double radius)
{
    if (orv_d().windowFrameRadius != radius) {
        orv_d().windowFrameRadius = radius;
        refreshInUse();
    }
}

bool DCStyle::loadDesign(const QString &fileName)
{
    DCStylePrivate &d = orv_d();
    // Every cached instance is a copy out of the tree about to be deleted.
    d.releaseAllWidgets();
    d.usableComponents.clear();
    ++d.designGeneration;
    const bool loaded = d.resource->loadDesign(fileName);
    // The new design comes with its own current theme: the application and
    // the widgets the style polished take its palette, fonts and metrics,
    // as they do on a theme switch. A style not in use yet has nothing to refresh.
    if (d.applicationFontSaved || !d.polishSaves.isEmpty())
        reset();
    return loaded;
}

QString DCStyle::themeName() const
{
    return orv_d().resource->themeName();
}

void DCStyle::setThemeName(const QString &name, bool force)
{
    if (orv_d().resource->setThemeName(name) || force) {
        ++orv_d().designGeneration;
        // Instances cloned under the old theme are not measured again.
        orv_d().releaseSharedMeasures();
        reset();
    }
}

void DCStyle::polish(QPalette &palette)
{
    CommonStyle::polish(palette);
    QToolTip::setPalette(palette);
}

void DCStyle::polish(QApplication *application)
{
    DCStylePrivate &d = orv_d();
    d.noteApplicationFont();
    if (!d.applicationFontSaved) {
        d.applicationFontBefore = QApplication::font();
        d.applicationFontSaved = true;
        d.applicationFontPut = false;
    }
    // A font the application chose stands; otherwise the design's font is
    // the application's, through every theme switch.
    if (!d.isApplicationFontChosen()) {
        d.applicationFontSet = d.toPixelFont(d.resource->applicationFont(), nullptr);
        d.applicationFontPut = true;
        d.setStyleApplicationFont(d.applicationFontSet);
    }
    CommonStyle::polish(application);
}

void DCStyle::unpolish(QApplication *application)
{
    DCStylePrivate &d = orv_d();
    // A refresh polishes the application again at once and keeps the font set.
    // The application font comes back first: the per-class fonts are then
    // reset to it, not to the design's font.
    const bool leaving = d.applicationFontSaved && d.applicationRefresh == nullptr;
    if (leaving) {
        d.applicationFontSaved = false;
        if (d.applicationFontPut && !d.isApplicationFontChosen() && QApplication::font() == d.applicationFontSet)
            d.setStyleApplicationFont(d.applicationFontBefore);
        d.applicationFontPut = false;
    }
    CommonStyle::unpolish(application);
    QToolTip::setPalette(QPalette());
    if (leaving) {
        // Qt tells only the windows and the widgets of each reset class, and
        // a window's change does not reach children that took the design's
        // class font: every widget, hidden or never shown ones included,
        // resolves its font again. Handlers may delete widgets of the list.
        const QList<QPointer<QWidget>> widgets = CommonStylePrivate::guardedWidgets();
        for (const QPointer<QWidget> &widget : widgets) {
            if (!widget.isNull()) {
                QEvent change(QEvent::ApplicationFontChange);
                QCoreApplication::sendEvent(widget.data(), &change);
            }
        }
    }
}

QPalette DCStyle::standardPalette() const
{
    return CommonStyle::standardPalette();
}

namespace {
// Gives the style QWidget::destroy, which it needs to have a popup's native
// window made again with new flags.
struct NativeWindowAccess : public QWidget
{
    using QWidget::destroy;
};
void destroyNativeWindow(QWidget *widget)
{
    // The member pointer is QWidget's own; no object is cast to the helper.
    void (QWidget::*destroy)(bool, bool) = &NativeWindowAccess::destroy;
    (widget->*destroy)(true, true);
}
} // namespace

// A popup's native window made again for new frame flags: at once while it
// is hidden; an open one when it closes, so that the popup and its owner
// (a combo box that opens it again) never lose it while shown.
void DCStylePrivate::remakeNativeWindow(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Created))
        return;
    if (!widget->isVisible()) {
        destroyNativeWindow(widget);
        return;
    }
    remakeWhenHidden.insert(widget);
}

static bool isPopupWindow(const QWidget *widget)
{
    return widget->inherits("QTipLabel") || widget->inherits("ToolTip") || widget->inherits("QMenu")
        || widget->inherits("QComboBoxPrivateContainer");
}

// The frame flags a popup takes, set in place: setWindowFlags re-parents the
// widget, and under a style sheet re-parenting polishes it again (and the
// unpolish before that clears them), without end. The flags are read when
// the native window is made, which the callers make again.
static void setFrameFlags(QWidget *widget, Qt::WindowFlags flags)
{
    const Qt::WindowFlags mask = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    widget->overrideWindowFlags((widget->windowFlags() & ~mask) | (flags & mask));
}

void DCStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    DCStylePrivate &d = orv_d();
    d.savePolish(widget);

    if (qobject_cast<QMdiSubWindow *>(widget))
        widget->setAutoFillBackground(true);
    if (qobject_cast<QToolButton *>(widget) || qobject_cast<QTabBar *>(widget) || qobject_cast<QComboBox *>(widget)
        || qobject_cast<QScrollBar *>(widget) || qobject_cast<QSlider *>(widget)
        || qobject_cast<QHeaderView *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
        || qobject_cast<QGroupBox *>(widget) || qobject_cast<QLineEdit *>(widget))
        widget->setAttribute(Qt::WA_Hover);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // The viewport's own set-up is taken before the view changes it,
        // whichever of the two is polished first.
        QWidget *viewport = view->viewport();
        d.savePolish(viewport);
        view->setAutoFillBackground(false);
        viewport->setAttribute(Qt::WA_Hover);
        viewport->setAutoFillBackground(false);
        QPalette palette = view->palette();
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
        // The palette change runs the application's handlers at once.
        const QPointer<QWidget> guard(widget);
        view->setPalette(palette);
        if (guard.isNull())
            return;
        d.notePolished(viewport);
    }
    const bool popup = isPopupWindow(widget);
    if (popup) {
        const Qt::WindowFlags flags = widget->windowFlags();
        const bool translucent = widget->testAttribute(Qt::WA_TranslucentBackground);
        setFrameFlags(widget, Qt::FramelessWindowHint | (menuDropShadow() ? Qt::WindowFlags() : Qt::NoDropShadowWindowHint));
        widget->setAttribute(Qt::WA_TranslucentBackground);
        widget->setAttribute(Qt::WA_NoSystemBackground);
        // The native window takes the new flags when it is made again. One
        // that has them already stays: a theme switch (previewed from the
        // open popup itself) keeps the popup open.
        if (widget->windowFlags() != flags || !translucent)
            d.remakeNativeWindow(widget);
    }
    if (popup || qobject_cast<QScrollBar *>(widget)) {
        widget->setAutoFillBackground(false);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setGraphicsEffect(nullptr);
    }
    if (widget->inherits("RibbonPagePopup") || widget->inherits("RibbonGroupPopup")) {
        setFrameFlags(widget, Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        if (widget->testAttribute(Qt::WA_WState_Created) && !widget->isVisible())
            destroyNativeWindow(widget);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setAttribute(Qt::WA_Hover);
        if (button->objectName() == QLatin1String("qt_toolbox_toolboxbutton")) {
            QStyleOptionToolBox option;
            option.initFrom(button);
            if (button->isDown())
                option.state |= State_Sunken;
            option.text = button->text();
            option.icon = button->icon();
            const QSize size = sizeFromContents(ContentsType(0xF0000005), &option, QSize(), button);
            if (!size.isEmpty()) {
                button->setMinimumHeight(size.height());
                button->setMaximumHeight(size.height());
            }
        }
    }
    d.notePolished(widget);
}

namespace {
// The palette the application set on a view since the style polished it,
// with the window brush the style changed given back as it was before.
QPalette withOwnWindow(const QPalette &current, const QPalette &before, bool hadPalette)
{
    QPalette result;
    for (int g = 0; g < int(QPalette::NColorGroups); ++g) {
        const auto group = QPalette::ColorGroup(g);
        for (int r = 0; r < int(QPalette::NColorRoles); ++r) {
            const auto role = QPalette::ColorRole(r);
            if (role == QPalette::Window) {
                if (hadPalette && before.isBrushSet(group, role))
                    result.setBrush(group, role, before.brush(group, role));
            } else if (current.isBrushSet(group, role)) {
                result.setBrush(group, role, current.brush(group, role));
            }
        }
    }
    return result;
}
} // namespace

void DCStyle::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
    if (widget == nullptr)
        return;
    DCStylePrivate &d = orv_d();
    d.releaseWidget(widget);
    // A theme switch unpolishes and polishes again at once: a popup keeps
    // its set-up and the save of what it had before, and an open one its
    // native window, so that it stays open.
    if (d.updateDepth > 0 && isPopupWindow(widget))
        return;
    const auto it = d.polishSaves.constFind(widget);
    if (it == d.polishSaves.cend())
        return;
    const DCStylePolishSave save = *it;
    d.dropPolishSave(widget);
    // Only what still holds the style's value goes back: a fill or an
    // attribute the application set after the polish stays.
    const auto restoreAttribute = [widget](Qt::WidgetAttribute attribute, bool before, bool polished) {
        if (widget->testAttribute(attribute) == polished)
            widget->setAttribute(attribute, before);
    };
    if (widget->autoFillBackground() == save.polished.autoFillBackground)
        widget->setAutoFillBackground(save.autoFillBackground);
    restoreAttribute(Qt::WA_Hover, save.hover, save.polished.hover);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // The viewport not unpolished yet gets what it had before the view
        // changed it; one unpolished already restored that itself.
        QWidget *viewport = view->viewport();
        const auto port = d.polishSaves.constFind(viewport);
        if (port != d.polishSaves.cend()) {
            if (viewport->autoFillBackground() == port->polished.autoFillBackground)
                viewport->setAutoFillBackground(port->autoFillBackground);
            if (viewport->testAttribute(Qt::WA_Hover) == port->polished.hover)
                viewport->setAttribute(Qt::WA_Hover, port->hover);
        }
        // The palette change runs the application's handlers at once; a
        // widget they deleted gave its cache back as it went. A palette the
        // application changed since keeps its roles, bar the style's window.
        const QPointer<QWidget> guard(widget);
        const QPalette current = widget->palette();
        if (!widget->testAttribute(Qt::WA_SetPalette) || current == save.polished.palette)
            widget->setPalette(save.ownPalette ? save.palette : QPalette());
        else
            widget->setPalette(withOwnWindow(current, save.palette, save.ownPalette));
        if (guard.isNull())
            return;
    }
    if (widget->inherits("RibbonPagePopup") || widget->inherits("RibbonGroupPopup")) {
        setFrameFlags(widget, Qt::WindowFlags());
        if (widget->testAttribute(Qt::WA_WState_Created) && !widget->isVisible())
            destroyNativeWindow(widget);
    }
    if (qobject_cast<QScrollBar *>(widget) || isPopupWindow(widget)) {
        destroyNativeWindow(widget);
        restoreAttribute(Qt::WA_TranslucentBackground, save.translucentBackground,
                         save.polished.translucentBackground);
        restoreAttribute(Qt::WA_NoSystemBackground, save.noSystemBackground, save.polished.noSystemBackground);
        restoreAttribute(Qt::WA_OpaquePaintEvent, save.opaquePaintEvent, save.polished.opaquePaintEvent);
        if (isPopupWindow(widget))
            setFrameFlags(widget, Qt::NoDropShadowWindowHint);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->objectName() == QLatin1String("qt_toolbox_toolboxbutton")) {
            if (button->minimumHeight() == save.polished.minimumHeight)
                button->setMinimumHeight(save.minimumHeight);
            if (button->maximumHeight() == save.polished.maximumHeight)
                button->setMaximumHeight(save.maximumHeight);
        }
    }
}

bool DCStyle::eventFilter(QObject *watched, QEvent *event)
{
    DCStylePrivate &d = orv_d();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched->isWidgetType() && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            if (QWidget *window = static_cast<QWidget *>(watched)->window())
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        }
        break;
    case QEvent::Paint: {
        if (!watched->isWidgetType())
            break;
        auto *widget = static_cast<QWidget *>(watched);
        if (watched->inherits("QMenuBar"))
            return d.paintMenuBar(widget, static_cast<QPaintEvent *>(event));
        if (auto *link = qobject_cast<QCommandLinkButton *>(widget)) {
            QPainter painter(link);
            QStyleOptionButton option;
            option.initFrom(link);
            option.features = QStyleOptionButton::CommandLinkButton;
            if (link->isDown())
                option.state |= State_Sunken;
            if (link->isChecked())
                option.state |= State_On;
            if (!link->isDown() && !link->isChecked())
                option.state |= State_Raised;
            if (link->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            option.text = link->text();
            option.icon = link->icon();
            option.iconSize = link->iconSize();
            drawControl(CE_PushButton, &option, &painter, link);
            return true;
        }
        if (auto *tabBar = qobject_cast<QTabBar *>(widget)) {
            if (!tabBar->drawBase()) {
                QPainter painter(tabBar);
                QStyleOptionTabBarBase option;
                option.initFrom(tabBar);
                option.shape = tabBar->shape();
                option.documentMode = tabBar->documentMode();
                drawPrimitive(PE_FrameTabBarBase, &option, &painter, tabBar);
            }
            return false;
        }
        if (qobject_cast<QToolBox *>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(widget);
            DCStylePaintContent content;
            DCStyleDrawRequest request = d.resolvePrimitive(widget, DCStylePrivate::PE_ToolBoxPanel, &option, &content);
            if (request.component == nullptr)
                return false;
            QPainter painter(widget);
            d.paintRequest(&painter, request, content, &option, widget);
            return true;
        }
        if (qobject_cast<QDialog *>(widget)) {
            QStyleOption option(1);
            option.initFrom(widget);
            DCStylePaintContent content;
            DCStyleDrawRequest request = d.resolveControl(widget, CE_ShapedFrame, &option, &content);
            if (request.component == nullptr)
                return false;
            QPainter painter(widget);
            d.paintRequest(&painter, request, content, &option, widget);
            return true;
        }
        break;
    }
    case QEvent::Hide:
        if (!d.remakeWhenHidden.isEmpty() && d.remakeWhenHidden.remove(watched)) {
            // After the hide has run its course.
            const QPointer<QWidget> popup(static_cast<QWidget *>(watched));
            QMetaObject::invokeMethod(this, [popup] {
                if (!popup.isNull() && !popup->isVisible() && popup->testAttribute(Qt::WA_WState_Created))
                    destroyNativeWindow(popup.data());
            }, Qt::QueuedConnection);
        }
        break;
    case QEvent::Destroy:
        d.remakeWhenHidden.remove(watched);
        d.releaseWidget(watched);
        d.dropPolishSave(watched);
        break;
    default:
        break;
    }
    return CommonStyle::eventFilter(watched, event);
}

const char *getStyleVersion()
{
    return "4.0.1";
}
