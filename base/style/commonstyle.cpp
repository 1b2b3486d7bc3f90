#include "commonstyle.h"
#include "commonstyle_p.h"

#include "stylehelper.h"

#include <QtWidgets/QApplication>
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

} // namespace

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
    d.config.load(folder, theme);
    if (theme != u"Default")
        d.updateStyle();
}

void CommonStyle::reset()
{
    CommonStylePrivate &d = orv_d();
    d.beginUpdate(true);
    d.endUpdate(true);
}

void CommonStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
}

void CommonStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
}

void CommonStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
}

void CommonStyle::unpolish(QApplication *application)
{
    QProxyStyle::unpolish(application);
}

void CommonStyle::unpolish(QWidget *widget)
{
    QProxyStyle::unpolish(widget);
}

bool CommonStyle::event(QEvent *event)
{
    return QProxyStyle::event(event);
}

bool CommonStyle::eventFilter(QObject *watched, QEvent *event)
{
    return QProxyStyle::eventFilter(watched, event);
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
