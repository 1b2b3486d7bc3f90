// The measuring and pixmap entry points: metrics, hints, sizes, rectangles,
// hit tests and standard pixmaps. Each asks its hooks in a fixed order and
// falls back like the draw entry points.
#include "commonstyle.h"
#include "commonstyle_p.h"

int CommonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::pixelMetric(metric, option, widget);

    if (!d.plainEngine || CommonStylePrivate::baseMetricHooksMayAnswer(metric)) {
        int value = d.basePixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.ribbonPixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.navigationEdgePixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.gridPixelMetric(metric, option, widget);
        if (value != CommonStylePrivate::NotHandled)
            return value;
    }
    return d.orvaneStyleCached ? QCommonStyle::pixelMetric(metric, option, widget)
                             : QProxyStyle::pixelMetric(metric, option, widget);
}

int CommonStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::styleHint(hint, option, widget, returnData);

    const uint id = uint(hint);
    // The ribbon hints are answered by their hook, whatever it returns.
    if (id >= SH_RibbonStyledFrame && id <= SH_RibbonBackstageHideTabs)
        return d.ribbonStyleHint(hint, option, widget, returnData);
    return d.orvaneStyleCached ? QCommonStyle::styleHint(hint, option, widget, returnData)
                             : QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize CommonStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);

    QSize size;
    const uint id = uint(type);
    if (id == CT_ToggleSwitch)
        size = d.toggleSwitchSizeFromContents(option, contentsSize, widget);
    else if (id == CT_GuideDiamond)
        size = d.guideDiamondSizeFromContents(option, contentsSize, widget);
    else if (type == CT_HeaderSection)
        size = d.gridSizeFromContents(type, option, contentsSize, widget);
    else
        size = d.ribbonSizeFromContents(type, option, contentsSize, widget);
    if (!size.isEmpty())
        return size;
    return d.orvaneStyleCached ? QCommonStyle::sizeFromContents(type, option, contentsSize, widget)
                             : QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

QRect CommonStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::subElementRect(element, option, widget);

    QRect rect = d.ribbonSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d.navigationEdgeSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d.dockSubElementRect(element, option, widget);
    if (!rect.isEmpty())
        return rect;
    return d.orvaneStyleCached ? QCommonStyle::subElementRect(element, option, widget)
                             : QProxyStyle::subElementRect(element, option, widget);
}

QRect CommonStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                  const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    if (uint(control) == CC_GuideDiamond)
        return d.guideDiamondSubControlRect(control, option, subControl, widget);
    const QRect rect = d.ribbonSubControlRect(control, option, subControl, widget);
    if (!rect.isEmpty())
        return rect;
    return d.orvaneStyleCached ? QCommonStyle::subControlRect(control, option, subControl, widget)
                             : QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl CommonStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                      const QPoint &pos, const QWidget *widget) const
{
    // No exclusion test: the base style's hit test asks subControlRect, which has one.
    return orv_d().orvaneStyleCached ? QCommonStyle::hitTestComplexControl(control, option, pos, widget)
                                   : QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QPixmap CommonStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::standardPixmap(pixmap, option, widget);

    QPixmap result = d.ribbonStandardPixmap(pixmap, option, widget);
    if (result.isNull())
        result = d.dockStandardPixmap(pixmap, option, widget);
    if (result.isNull())
        result = d.navigationStandardPixmap(pixmap, option, widget);
    if (!result.isNull())
        return result;
    return d.orvaneStyleCached ? QCommonStyle::standardPixmap(pixmap, option, widget)
                             : QProxyStyle::standardPixmap(pixmap, option, widget);
}

QIcon CommonStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::standardIcon(icon, option, widget);

    QPixmap result = d.ribbonStandardPixmap(icon, option, widget);
    if (result.isNull())
        result = d.dockStandardPixmap(icon, option, widget);
    if (result.isNull())
        result = d.navigationStandardPixmap(icon, option, widget);
    if (!result.isNull())
        return QIcon(result);
    return d.orvaneStyleCached ? QCommonStyle::standardIcon(icon, option, widget)
                             : QProxyStyle::standardIcon(icon, option, widget);
}
