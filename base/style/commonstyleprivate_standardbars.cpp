// Standard Qt controls: progress bars (flat, and the ribbon's animated bar)
// and transient scroll bars that fade in and out over the content.
#include "commonstyle_p.h"
#include "commonstyleprivate_standard_p.h"

#include "paintinghelpers_p.h"
#include "progressbaranimation.h"
#include "scrollbaranimation.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <utility>

using namespace StandardControls;

namespace {

// The filled share of a bar, never outside the bar: a value outside the
// range, or a range whose maximum lies below its minimum, would otherwise
// paint past the bar's edges.
int filledWidth(const QStyleOptionProgressBar *bar, int width)
{
    const qint64 range = qMax<qint64>(qint64(bar->maximum) - bar->minimum, 1);
    const qint64 done = qMax<qint64>(bar->progress, bar->minimum) - bar->minimum;
    return int(qBound<qint64>(0, done * width / range, qMax<qint64>(width, 0)));
}

// value's share of [minimum, maximum], in [0, 1]; 0 for an empty or
// inverted range (a busy bar), so that nothing divides by zero.
double rangeFraction(int value, int minimum, int maximum)
{
    if (maximum <= minimum)
        return 0.0;
    return qBound(0.0, (double(value) - minimum) / (double(maximum) - minimum), 1.0);
}

int intProperty(const QObject *object, const char *name, int fallback)
{
    const QVariant value = object->property(name);
    return value.isValid() ? value.toInt() : fallback;
}

bool isVertical(const QStyleOptionProgressBar *bar)
{
    return !(bar->state & QStyle::State_Horizontal);
}

// Whether the chunk grows from the far end: the right of a horizontal bar,
// the top of a vertical one. Only a horizontal bar follows the direction.
bool isReversed(const QStyleOptionProgressBar *bar)
{
    if (isVertical(bar))
        return bar->invertedAppearance;
    return bar->invertedAppearance != (bar->direction == Qt::RightToLeft);
}

// A vertical bar is drawn as a horizontal one turned a quarter to the left,
// so that its start lies at the bottom: the painter is turned and the rect
// given back is the bar's as the horizontal drawing sees it.
QRect turnForVertical(const QStyleOptionProgressBar *bar, QPainter *painter)
{
    const QRect &rect = bar->rect;
    if (!isVertical(bar))
        return rect;
    painter->translate(rect.left(), rect.top() + rect.height());
    painter->rotate(-90);
    return QRect(0, 0, rect.height(), rect.width());
}

// The chunk's colour: the highlight, moved towards the window text where a
// palette gives it the groove's own shade (a dark theme whose highlight is
// a selection grey), so that the done part shows.
QColor chunkColor(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor groove = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    QColor color = highlight;
    for (int step = 1; step <= 10 && colorContrast(color, groove) < 2.0; ++step) {
        const double t = step / 10.0;
        color = QColor::fromRgbF(float(highlight.redF() + (text.redF() - highlight.redF()) * t),
                                 float(highlight.greenF() + (text.greenF() - highlight.greenF()) * t),
                                 float(highlight.blueF() + (text.blueF() - highlight.blueF()) * t));
    }
    return color;
}

} // namespace

bool CommonStylePrivate::drawProgressBarContents(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    if (!isOrvaneStyle() || painter == nullptr)
        return false;
    if (!isOptionKind(option, QStyleOption::SO_ProgressBar))
        return true;
    const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
    const QPalette &palette = option->palette;

    const bool busy = bar->minimum == 0 && bar->maximum == 0;
    const int length = isVertical(bar) ? option->rect.height() : option->rect.width();
    const int pw = busy ? length : filledWidth(bar, length);
    const bool reversed = isReversed(bar);
    // A value past the maximum shows a full bar, not one that overflows.
    const bool full = bar->progress >= bar->maximum;

    const QColor windowBorder = palette.color(QPalette::Window).darker(140);
    const QColor highlightBorder = palette.color(QPalette::Highlight).darker(140);
    const QColor border = qGray(windowBorder.rgb()) < qGray(highlightBorder.rgb()) ? windowBorder : highlightBorder;

    painter->save();
    const QRect rect = turnForVertical(bar, painter);
    QRect chunk;
    if (busy) {
        chunk = QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    } else {
        // The mirrored chunk ends at the bar's right edge.
        chunk = reversed ? QRect(rect.right() - pw + 1, rect.top(), pw - 1, rect.height() - 1)
                         : QRect(rect.left(), rect.top(), pw - 1, rect.height() - 1);
        if (!full) {
            // A shadow line two pixels beyond the chunk's edge, a darker one next to it.
            const int edge = reversed ? chunk.left() : chunk.right();
            const int outward = reversed ? -1 : 1;
            painter->setPen(QColor(0, 0, 0, 35));
            painter->drawLine(edge + 2 * outward, rect.top(), edge + 2 * outward, rect.bottom());
            painter->setPen(highlightBorder);
            painter->drawLine(edge + outward, rect.top(), edge + outward, rect.bottom());
        }
        if (bar->progress <= bar->minimum) {
            painter->restore();
            return true;
        }
    }

    const QColor fill = chunkColor(palette);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, fill);
    gradient.setColorAt(1, fill);
    painter->setPen(border);
    painter->setBrush(gradient);
    if (!busy && !full) {
        if (reversed)
            chunk.setLeft(chunk.left() - 2);
        else
            chunk.setRight(chunk.right() + 2);
    }
    painter->drawRects(&chunk, 1);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawBusyProgressBar(QStyle::ControlElement element, const QStyleOption *option,
                                             QPainter *painter, const QWidget *widget) const
{
    if ((element != QStyle::CE_ProgressBar && element != QStyle::CE_ProgressBarContents) || painter == nullptr
        || q == nullptr || !isOptionKind(option, QStyleOption::SO_ProgressBar))
        return false;
    const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
    // The ribbon's bar runs its own animation.
    if (bar->minimum != 0 || bar->maximum != 0 || widgetInherits(widget, "RibbonProgressBar"))
        return false;
    QStyleOptionProgressBar copy(*bar);
    copy.minimum = 0;
    copy.maximum = 100;
    copy.textVisible = false;
    copy.text.clear();
    // Both drawings are for no widget: a style that follows a widget's bar
    // from one value to the next (a design's transition) would show the
    // widget's bar moving between empty and full.
    const QStyle *style = q->proxy();
    if (element == QStyle::CE_ProgressBar) {
        copy.progress = 0;
        copy.styleObject = nullptr;
        style->drawControl(element, &copy, painter, nullptr);
    }
    copy.progress = 100;

    const QRect &rect = option->rect;
    const bool vertical = isVertical(bar);
    const int length = vertical ? rect.height() : rect.width();
    const int segment = qMax(4, length / 3);
    int start = (length - segment) / 2;
    if (animationEnabled && widget != nullptr) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (busyClockStart < 0)
            busyClockStart = now;
        const int period = 1600;
        // Back and forth, the segment always whole within the bar.
        const double phase = double((now - busyClockStart) % period) / period * 2;
        start = int((phase < 1 ? phase : 2 - phase) * (length - segment));
        auto *self = const_cast<CommonStylePrivate *>(this);
        if (!busyBars.contains(widget))
            busyBars.append(const_cast<QWidget *>(widget));
        if (busyTicker == nullptr) {
            auto *timer = new QTimer(self);
            timer->setInterval(40);
            connect(timer, &QTimer::timeout, self, [self, timer] {
                const QList<QPointer<QWidget>> bars = std::exchange(self->busyBars, {});
                for (const QPointer<QWidget> &bar : bars) {
                    if (!bar.isNull() && bar->isVisible())
                        bar->update();
                }
                if (bars.isEmpty())
                    timer->stop();
            });
            busyTicker = timer;
        }
        auto *timer = static_cast<QTimer *>(busyTicker);
        if (!timer->isActive())
            timer->start();
    }
    // A vertical bar's segment starts from its bottom, as its fill does.
    const QRect shown = vertical ? QRect(rect.left(), rect.bottom() + 1 - start - segment, rect.width(), segment)
                                 : QRect(rect.left() + start, rect.top(), segment, rect.height());
    painter->save();
    painter->setClipRect(shown.intersected(rect), Qt::IntersectClip);
    copy.styleObject = nullptr;
    style->drawControl(element, &copy, painter, nullptr);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawProgressBarLabel(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    if (!isOrvaneStyle() || painter == nullptr)
        return false;
    if (!isOptionKind(option, QStyleOption::SO_ProgressBar))
        return true;
    const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
    // A label the style lays beside the bar lies over no chunk at all.
    bool besideBar = false;
    if (widget != nullptr && q != nullptr) {
        QStyleOptionProgressBar whole(*bar);
        whole.rect = widget->rect();
        // The two share an edge pixel.
        const QRect contents = q->proxy()->subElementRect(QStyle::SE_ProgressBarContents, &whole, widget);
        besideBar = !contents.contains(option->rect.center());
    }
    painter->save();
    // A vertical label reads upwards or downwards as the bar asks; read
    // downwards, the bar's start (its bottom) lies at the text's end.
    QRect rect = option->rect;
    bool reversed = isReversed(bar);
    if (isVertical(bar) && !bar->bottomToTop) {
        painter->translate(rect.left() + rect.width(), rect.top());
        painter->rotate(90);
        rect = QRect(0, 0, rect.height(), rect.width());
        reversed = !reversed;
    } else {
        rect = turnForVertical(bar, painter);
    }

    // The part of the label over the chunk takes the highlighted text
    // colour; a reversed bar grows from the right, and so does that part.
    const qint64 range = qMax<qint64>(qint64(bar->maximum) - bar->minimum, 1);
    const qint64 fw = (qint64(bar->progress) - bar->minimum) * rect.width() / range;
    QRect filled;
    if (!besideBar && fw >= 0 && fw <= rect.width()) {
        filled = reversed ? QRect(rect.right() - int(fw) + 1, rect.top(), int(fw), rect.height())
                          : QRect(rect.left(), rect.top(), int(fw), rect.height());
    }
    const int flags = Qt::AlignCenter | Qt::AlignAbsolute;
    const auto drawPart = [&](const QRegion &part, const QColor &color) {
        painter->save();
        painter->setClipRegion(part, Qt::IntersectClip);
        painter->setPen(color);
        painter->drawText(rect, flags, bar->text);
        painter->restore();
    };
    // Each part's colour reads on what lies under it: the groove is filled
    // with the window colour, the chunk with its own, which a theme's
    // highlighted text colour need not read on. Beside the bar the label lies
    // on the window, as a label's text does.
    const QPalette &palette = option->palette;
    const QColor text = palette.color(QPalette::Text);
    const QColor windowText = palette.color(QPalette::WindowText);
    const QColor highlightedText = palette.color(QPalette::HighlightedText);
    drawPart(QRegion(rect).subtracted(QRegion(filled)),
             legibleTextColor(besideBar ? windowText : text, palette.color(QPalette::Window),
                              { besideBar ? text : windowText, highlightedText }));
    if (!filled.isEmpty())
        drawPart(QRegion(filled), legibleTextColor(highlightedText, chunkColor(palette), { text, windowText }));
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawProgressBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!widgetInherits(widget, "RibbonProgressBar") || !isOptionKind(option, QStyleOption::SO_ProgressBar)
        || painter == nullptr || q == nullptr)
        return false;
    const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
    // The last drawn values live on the style object; without one nothing animates.
    QObject *object = option->styleObject;
    auto *animation = dynamic_cast<ProgressBarAnimation *>(findAnimation(object));
    if (animation == nullptr && bar->progress == -1)
        return true;

    if (object != nullptr) {
        const int lastValue = intProperty(object, "_q_styleval", bar->progress);
        const int lastMinimum = intProperty(object, "_q_stylemin", bar->minimum);
        const int lastMaximum = intProperty(object, "_q_stylemax", bar->maximum);
        const bool unchanged =
            lastValue == bar->progress && lastMinimum == bar->minimum && lastMaximum == bar->maximum;
        if (lastValue != lastMaximum && !unchanged) {
            const double to = rangeFraction(bar->progress, bar->minimum, bar->maximum);
            if (animation != nullptr) {
                if (to != animation->to()) {
                    animation->setTo(to);
                    animation->setFrom(animation->current());
                    animation->start();
                }
            } else if (q->isAnimationEnabled()) {
                animation = new ProgressBarAnimation(object);
                const double from = rangeFraction(lastValue, lastMinimum, lastMaximum);
                animation->setFrom(from);
                animation->setCurrent(from);
                animation->setTo(to);
                startAnimation(animation);
            }
        }
        object->setProperty("_q_stylemin", bar->minimum);
        object->setProperty("_q_stylemax", bar->maximum);
        object->setProperty("_q_styleval", bar->progress);
    }

    if (animation == nullptr) {
        // A complete bar without an animation has faded out already.
        return bar->progress == bar->maximum;
    }

    if (bar->progress == bar->maximum && animation->from() != animation->to()) {
        // Complete: show the full bar for a second, then fade it out.
        animation->setFrom(animation->to());
        animation->setDelay(1000);
        animation->start();
    }
    const bool sliding = animation->from() != animation->to();
    const double t = animation->progress();
    const double fraction = sliding ? animation->from() + (animation->to() - animation->from()) * t : animation->to();
    animation->setCurrent(fraction);

    QStyleOptionProgressBar frame(*bar);
    frame.minimum = 0;
    frame.maximum = 1000000;
    frame.progress = qRound(1000000.0 * fraction);
    painter->save();
    painter->setOpacity(sliding ? 1.0 : 1.0 - t);
    if (isOrvaneStyle())
        q->QCommonStyle::drawControl(QStyle::CE_ProgressBar, &frame, painter, widget);
    else
        q->QProxyStyle::drawControl(QStyle::CE_ProgressBar, &frame, painter, widget);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (painter == nullptr || q == nullptr)
        return true;
    if (!isOptionKind(option, QStyleOption::SO_Slider))
        return true;
    const auto *bar = static_cast<const QStyleOptionSlider *>(option);
    const QStyle *style = q->proxy();
    const bool horizontal = bar->orientation == Qt::Horizontal;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Thickness: the bar grows from its far edge by shift, and is scaled by factor.
    double shift = -1.0;
    double factor = 1.0;
    bool expanded = false;
    if (widget != nullptr) {
        auto *target = const_cast<QWidget *>(widget);
        const bool active = option->activeSubControls != 0 || option->state.testFlag(QStyle::State_On);
        const uint lastControls = target->property("_q_stylecontrols").toUInt();
        const QVariant lastPosition = target->property("_q_stylepos");
        const bool unchanged = lastPosition.isValid() && lastPosition.toInt() == bar->sliderPosition
            && target->property("_q_stylemin").toInt() == bar->minimum
            && target->property("_q_stylemax").toInt() == bar->maximum
            && target->property("_q_stylerect").toRect() == option->rect
            && target->property("_q_stylestate").toUInt() == uint(option->state)
            && lastControls == uint(option->activeSubControls);

        double opacity = 0.0;
        if (active || !unchanged) {
            target->setProperty("_q_stylepos", bar->sliderPosition);
            target->setProperty("_q_stylemin", bar->minimum);
            target->setProperty("_q_stylemax", bar->maximum);
            target->setProperty("_q_stylerect", option->rect);
            target->setProperty("_q_stylestate", uint(option->state));
            target->setProperty("_q_stylecontrols", uint(option->activeSubControls));
            auto *animation = dynamic_cast<ScrollbarAnimation *>(findAnimation(target));
            if (!active) {
                // Idle again: fade out after a pause.
                if (animation != nullptr && !animation->isFadeIn()) {
                    animation->start();
                } else {
                    if (animation != nullptr)
                        stopAnimation(target);
                    startAnimation(new ScrollbarAnimation(false, target));
                }
            } else if (animation != nullptr && !animation->isFadeIn()) {
                stopAnimation(target);
            }
            opacity = 1.0;
        }

        if (auto *fadeOut = dynamic_cast<ScrollbarAnimation *>(findAnimation(target))) {
            if (!fadeOut->isFadeIn()) {
                if (lastControls != 0)
                    fadeOut->setExpanded(true);
                expanded = fadeOut->isExpanded();
                opacity = fadeOut->fadeValue();
            }
        }

        if (option->activeSubControls != 0 || expanded) {
            auto *animation = dynamic_cast<ScrollbarAnimation *>(findAnimation(target));
            if (animation == nullptr && lastControls == 0) {
                animation = new ScrollbarAnimation(true, target);
                startAnimation(animation);
            }
            if (animation != nullptr && animation->isFadeIn()) {
                const double t = animation->fadeValue();
                shift = 5.5 * t - 1.0;
                factor = 1.0 + (4.0 / 9.0) * t;
            } else {
                shift = 4.5;
                factor = 13.0 / 9.0;
            }
        }
        painter->setOpacity(opacity);
    }

    QRect slider = style->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarSlider, widget);
    QRect groove = style->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarGroove, widget);
    QRect r = option->rect;
    const int inset = int(4.5 - shift);
    if (horizontal) {
        r.setTop(r.top() + inset);
        slider.setTop(slider.top() + inset);
        groove.setTop(groove.top() + inset);
        r.setHeight(int(r.height() * factor));
        groove.setHeight(int(groove.height() * factor));
    } else {
        r.setLeft(r.left() + inset);
        slider.setLeft(slider.left() + inset);
        groove.setLeft(groove.left() + inset);
        r.setWidth(int(r.width() * factor));
        groove.setWidth(int(groove.width() * factor));
    }

    QPalette palette = option->palette;
    if (const auto *scrollBar = qobject_cast<const QScrollBar *>(widget)) {
        const QWidget *parent = scrollBar->parentWidget();
        const QWidget *area = parent != nullptr ? parent->parentWidget() : nullptr;
        if (area != nullptr && area->inherits("QAbstractScrollArea"))
            palette = area->palette();
    }
    QColor line = palette.brush(QPalette::Window).style() == Qt::TexturePattern
        ? QColor(Qt::black)
        : palette.color(QPalette::Window).darker(140);
    line.setAlpha(180);
    const QColor handle = scrollBarTransientColor(palette);
    const QColor base = palette.color(QPalette::Base);
    const double luminance = 0.299 * base.red() + 0.587 * base.green() + 0.114 * base.blue();
    const bool lightBase = luminance > 150;

    if ((option->activeSubControls != 0 || expanded) && (option->subControls & QStyle::SC_ScrollBarGroove) != 0) {
        QLinearGradient gradient = horizontal
            ? QLinearGradient(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()))
            : QLinearGradient(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        const int outer = 7;
        const int inner = 5;
        const QColor edge = lightBase ? handle.darker(100 + outer) : base.lighter(150 + outer);
        const QColor middle = lightBase ? handle.darker(100 + inner) : base.lighter(150 + inner);
        gradient.setColorAt(0, edge);
        gradient.setColorAt(0.1, middle);
        gradient.setColorAt(0.9, middle);
        gradient.setColorAt(1, edge);
        const double opacity = painter->opacity();
        painter->save();
        painter->setOpacity(0.8 * opacity);
        painter->fillRect(r, gradient);
        painter->setOpacity(0.4 * opacity);
        painter->setPen(line);
        if (horizontal)
            painter->drawLine(r.topLeft(), r.topRight());
        else
            painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setOpacity(opacity);
        QColor outline = line;
        outline.setAlpha(40);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->setClipRect(groove.adjusted(1, 0, -1, -3), Qt::IntersectClip);
        painter->drawRect(groove.adjusted(1, 0, -1, -1));
        painter->restore();
    }

    if ((option->subControls & QStyle::SC_ScrollBarSlider) != 0) {
        const QRect thumb = horizontal ? slider.adjusted(1, 2, -1, -1) : slider.adjusted(2, 1, -1, -1);
        const int radius = qMin(thumb.width(), thumb.height()) / 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(lightBase ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 90));
        painter->drawRoundedRect(thumb, radius, radius, Qt::AbsoluteSize);
    }
    painter->restore();
    return true;
}
