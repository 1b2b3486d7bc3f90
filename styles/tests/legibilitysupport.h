#ifndef LEGIBILITYSUPPORT_H
#define LEGIBILITYSUPPORT_H

// What the legibility sweeps share: contrast as the accessibility
// guidelines measure it, pictures of widgets as they show in their window,
// text told apart by drawing it and leaving it out, glyphs told from the
// ground they stand on, and the rows of every style and theme.

#include "adobephotoshopstyle.h"
#include "dcstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace LegibilitySupport {

inline double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The widget as it shows in its window, over what lies behind it.
inline QImage grabbed(QWidget *widget)
{
    QWidget *window = widget->window();
    if (window == widget)
        return widget->grab().toImage();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// A rectangle in logical pixels as the device pixels of a picture taken at
// the picture's ratio.
inline QRect devicePixels(const QRect &logical, const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(QPoint(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio)),
                 QPoint(qCeil((logical.right() + 1) * ratio) - 1, qCeil((logical.bottom() + 1) * ratio) - 1))
        .intersected(image.rect());
}

// The strongest change between a drawing without and with a text: the
// text's contrast against what lies under it (antialiased edges change less).
struct TextContrast
{
    double ratio = 1.0;
    QRgb background = 0;
    QRgb text = 0;

    QString describe() const
    {
        return QStringLiteral("%1 on %2 (%3)")
            .arg(QColor(text).name(), QColor(background).name())
            .arg(ratio, 0, 'f', 2);
    }
};

// The strongest change between two pictures of the same place, within the
// area (device pixels; the whole picture for a null area).
inline TextContrast strongestChange(const QImage &plain, const QImage &text, const QRect &area = QRect())
{
    const QRect within = (area.isNull() ? plain.rect() : area).intersected(plain.rect()).intersected(text.rect());
    TextContrast best;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb before = plain.pixel(x, y);
            const QRgb after = text.pixel(x, y);
            if (before == after)
                continue;
            const double ratio = contrast(before, after);
            if (ratio > best.ratio)
                best = { ratio, before, after };
        }
    }
    return best;
}

// The geometry stays: nothing is laid out between the two pictures.
inline TextContrast textContrast(QWidget *widget, const std::function<void(bool)> &showText)
{
    showText(false);
    const QImage plain = grabbed(widget);
    showText(true);
    return strongestChange(plain, grabbed(widget));
}

// Where two pictures differ at a contrast of at least minimum.
inline QList<QPoint> changedAt(const QImage &a, const QImage &b, double minimum)
{
    QList<QPoint> points;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && contrast(a.pixel(x, y), b.pixel(x, y)) >= minimum)
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// The pixels where two drawings of the same widget differ.
inline QList<QPoint> changed(const QImage &a, const QImage &b)
{
    return changedAt(a, b, 1.15);
}

// A glyph drawn on a ground of one colour, told from it without a second
// drawing: the ground is the colour most of the area shows, the ink every
// pixel that stands out from it.
struct GlyphInk
{
    QRgb ground = 0;
    // The strongest ink and its contrast against the ground.
    QRgb ink = 0;
    double ratio = 1.0;
    // The pixels that show at all against the ground (antialiased edges
    // included), and where they lie.
    QRect extent;
    int pixels = 0;

    QString describe() const
    {
        return QStringLiteral("%1 on %2 (%3), %4 x %5 pixels")
            .arg(QColor(ink).name(), QColor(ground).name())
            .arg(ratio, 0, 'f', 2)
            .arg(extent.width())
            .arg(extent.height());
    }
};

// A pixel at this contrast or more against its ground shows.
constexpr double visibleContrast = 1.5;

inline QRgb mostCommonColor(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// The ink within the area (device pixels) against the given ground.
inline GlyphInk inkOn(const QImage &image, const QRect &area, QRgb ground)
{
    GlyphInk result;
    result.ground = ground;
    result.ink = ground;
    const QRect within = area.intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double ratio = contrast(pixel, ground);
            if (ratio > result.ratio) {
                result.ratio = ratio;
                result.ink = pixel;
            }
            if (ratio >= visibleContrast) {
                ++result.pixels;
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (result.pixels > 0)
        result.extent = QRect(QPoint(left, top), QPoint(right, bottom));
    return result;
}

inline GlyphInk inkIn(const QImage &image, const QRect &area)
{
    return inkOn(image, area, mostCommonColor(image, area));
}

// The text's pixels in each 8-connected piece: one piece per glyph, or per
// part of a glyph (the rings of a per cent sign).
inline QList<QList<QPoint>> connectedPieces(const QList<QPoint> &points)
{
    QSet<QPoint> left(points.cbegin(), points.cend());
    QList<QList<QPoint>> pieces;
    while (!left.isEmpty()) {
        QList<QPoint> piece = { *left.cbegin() };
        left.erase(left.cbegin());
        for (int i = 0; i < piece.size(); ++i) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint next = piece.at(i) + QPoint(dx, dy);
                    if (left.remove(next))
                        piece.append(next);
                }
            }
        }
        pieces.append(piece);
    }
    return pieces;
}

// Whether the points hold a line one pixel thick and at least length long,
// unbroken, across or down: the side of a frame drawn round the control or
// its text, an underline or an accent bar.
inline bool holdsOutline(const QList<QPoint> &points, int length)
{
    QSet<QPoint> set(points.cbegin(), points.cend());
    for (const QPoint &point : points) {
        for (const QPoint step : { QPoint(1, 0), QPoint(0, 1) }) {
            if (set.contains(point - step))
                continue; // not the start of a run
            int run = 1;
            while (set.contains(point + run * step))
                ++run;
            if (run >= length)
                return true;
        }
    }
    return false;
}

// Every theme of a style, from its "theme" property.
inline QList<int> themesOf(QStyle *style)
{
    const QMetaProperty property = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    QList<int> values;
    const QMetaEnum themes = property.enumerator();
    for (int i = 0; i < themes.keyCount(); ++i) {
        if (qstrcmp(themes.key(i), "Custom") != 0)
            values.append(themes.value(i));
    }
    return values;
}

inline QString themeName(QStyle *style, int theme)
{
    const QMetaProperty property = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    return QLatin1String(style->metaObject()->className()) + QLatin1Char(' ')
        + QLatin1String(property.enumerator().valueToKey(theme));
}

// The suite's styles, each built afresh.
inline QList<std::function<QStyle *()>> factories()
{
    return {
        [] { return new WindowsUIStyle; },
        [] { return new Microsoft365Style; },
        [] { return new FluentColorizedStyle; },
        [] { return new Office2013Style; },
        [] { return new Office2016Style; },
        [] { return new VisualStudio2019Style; },
        [] { return new AdobePhotoshopStyle; },
    };
}

// The rows of a sweep, columns "style" (an index into factories(), -1 for
// plain Fusion) and "theme" (-1 for the style's first): plain Fusion, then
// every suite style, in each of its themes or in its first one.
inline void addStyleRows(bool everyTheme)
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::newRow("Fusion") << -1 << -1;
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        const QList<int> themes = themesOf(style.get());
        for (int theme : themes) {
            QTest::newRow(qPrintable(themeName(style.get(), theme))) << i << theme;
            if (!everyTheme)
                break;
        }
    }
}

// The application's style without the style-sheet style Qt wraps it in
// while the application has a style sheet.
inline QStyle *applicationStyle()
{
    QStyle *style = QApplication::style();
    if (style != nullptr && style->inherits("QStyleSheetStyle")) {
        if (QStyle *wrapped = style->findChild<QStyle *>(QString(), Qt::FindDirectChildrenOnly))
            return wrapped;
    }
    return style;
}

// The row's style installed in its theme, with animations off so that one
// picture shows each state. A style of the row's kind already installed is
// kept: a fresh design style costs more than its theme switch. Before a
// style is replaced, beforeSwitch runs.
inline QStyle *installRow(int style, int theme, const std::function<void()> &beforeSwitch = {})
{
    if (style < 0) {
        if (beforeSwitch)
            beforeSwitch();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The windows take the palette given back as the event loop runs.
        QCoreApplication::processEvents();
        return applicationStyle();
    }
    QStyle *installed = applicationStyle();
    std::unique_ptr<QStyle> fresh(factories().at(style)());
    if (qstrcmp(installed->metaObject()->className(), fresh->metaObject()->className()) != 0) {
        if (beforeSwitch)
            beforeSwitch();
        installed = fresh.release();
        QApplication::setStyle(installed);
    }
    installed->setProperty("animationEnabled", false);
    if (theme >= 0)
        installed->setProperty("theme", theme);
    QCoreApplication::processEvents();
    return installed;
}

// An application style sheet that sets no colour on the widgets measured:
// every widget is drawn through Qt's style-sheet style all the same.
inline QString colourlessStyleSheet()
{
    return QStringLiteral("QLineEdit[invalid=\"true\"]{border:1px solid red}");
}

// The rows of a sweep over windows, columns "style" and "theme" as
// addStyleRows gives them, "direction" (a Qt::LayoutDirection) and "sheet"
// (whether the application has a style sheet): every style and theme, left
// to right and right to left, without and with a style sheet. The sheet
// changes least often, as each change repolishes every widget. Each style
// and theme is looked at in both directions in turn, the order reversed at
// every other one: from one row to the next either the direction changes
// alone or the style or theme alone, as an application switches them.
inline void addWindowRows()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("sheet");
    const QList<std::function<QStyle *()>> all = factories();
    QList<QPair<QString, QPair<int, int>>> styles = { { QStringLiteral("Fusion"), { -1, -1 } } };
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get()))
            styles.append({ themeName(style.get(), theme), { i, theme } });
    }
    for (bool sheet : { false, true }) {
        for (qsizetype i = 0; i < styles.size(); ++i) {
            const auto &style = styles.at(i);
            const bool leftFirst = i % 2 == 0;
            for (Qt::LayoutDirection direction : { leftFirst ? Qt::LeftToRight : Qt::RightToLeft,
                                                   leftFirst ? Qt::RightToLeft : Qt::LeftToRight }) {
                QString name = style.first;
                if (direction == Qt::RightToLeft)
                    name += QStringLiteral(", right to left");
                if (sheet)
                    name += QStringLiteral(", style sheet");
                QTest::newRow(qPrintable(name)) << style.second.first << style.second.second << int(direction) << sheet;
            }
        }
    }
}

// The row's style and theme with the row's layout direction and style sheet.
// A style sheet comes off while the style is replaced and goes on again
// after: Qt 6.4 crashes replacing the style of an application with a style
// sheet while a wizard page holds widgets.
inline QStyle *installRow(int style, int theme, int direction, bool sheet,
                          const QString &sheetRules = colourlessStyleSheet())
{
    if (QApplication::layoutDirection() != Qt::LayoutDirection(direction))
        QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    QStyle *installed = installRow(style, theme, [] {
        if (!qApp->styleSheet().isEmpty())
            qApp->setStyleSheet(QString());
    });
    const QString rules = sheet ? sheetRules : QString();
    if (qApp->styleSheet() != rules) {
        qApp->setStyleSheet(rules);
        QCoreApplication::processEvents();
    }
    return installed;
}

// Waits until the widget's picture stops changing (an animation ran its
// course): two pictures taken longer apart than a step of an animation are
// the same. False when it never does.
inline bool waitUntilStill(QWidget *widget)
{
    QImage last = widget->grab().toImage();
    QElapsedTimer sinceLast;
    sinceLast.start();
    return QTest::qWaitFor([&] {
        if (sinceLast.elapsed() < 50)
            return false;
        const QImage now = widget->grab().toImage();
        sinceLast.restart();
        const bool still = now == last;
        last = now;
        return still;
    });
}

// Every fault on a line of its own (a failure message is cut short); the
// summary for the failure.
inline QString listFaults(const QStringList &faults)
{
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, listed above").arg(faults.size());
}

// A text a user reads, and how to draw it and leave it out in place.
struct TextSite
{
    QString name;
    QWidget *widget = nullptr;
    std::function<void(bool)> show;
    // Where in the widget the text lies (its whole rectangle when null): a
    // text over other texts is measured apart from them.
    QRect area;
    // A style may leave the text out altogether (a switch's labels): then
    // there is nothing to read, but what it draws must read.
    bool optional = false;
};

// Keeps the widgets at the size they have, so that a text left out moves
// nothing; they get their own size limits back when it goes.
class Steady
{
public:
    explicit Steady(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets) {
            if (m_limits.contains(widget))
                continue;
            m_limits.insert(widget, { widget->minimumSize(), widget->maximumSize() });
            widget->setFixedSize(widget->size());
        }
    }
    ~Steady()
    {
        for (auto it = m_limits.cbegin(); it != m_limits.cend(); ++it) {
            it.key()->setMinimumSize(it.value().first);
            it.key()->setMaximumSize(it.value().second);
        }
    }
    Q_DISABLE_COPY(Steady)

private:
    QHash<QWidget *, QPair<QSize, QSize>> m_limits;
};

// The texts of one window, drawn together and left out together: one
// picture of the window for each, every text measured in its own place.
// A fault reads "name: measure", after `where: ` when one is given.
inline QStringList readTexts(QWidget *window, const QList<TextSite> &sites, double minimum,
                             const QString &where = QString())
{
    QList<QWidget *> widgets;
    for (const TextSite &site : sites)
        widgets.append(site.widget);
    const Steady steady(widgets);
    // Only the part of the window the texts lie in is drawn.
    const auto placeOf = [window](const TextSite &site) {
        const QRect local = site.area.isNull() ? site.widget->rect() : site.area;
        return local.translated(site.widget->mapTo(window, QPoint(0, 0)));
    };
    QRect bounds;
    for (const TextSite &site : sites)
        bounds |= placeOf(site);
    for (const TextSite &site : sites)
        site.show(false);
    const QImage plain = window->grab(bounds).toImage();
    for (const TextSite &site : sites)
        site.show(true);
    const QImage shown = window->grab(bounds).toImage();
    QStringList faults;
    for (const TextSite &site : sites) {
        const QRect area = devicePixels(placeOf(site).translated(-bounds.topLeft()), plain);
        const TextContrast measured = strongestChange(plain, shown, area);
        if (site.optional && measured.ratio == 1.0)
            continue;
        if (measured.ratio < minimum) {
            const QString fault = QStringLiteral("%1: %2").arg(site.name, measured.describe());
            faults << (where.isEmpty() ? fault : QStringLiteral("%1: %2").arg(where, fault));
        }
    }
    return faults;
}

} // namespace LegibilitySupport

#endif // LEGIBILITYSUPPORT_H
