/*
 * Paints pieces that several styles share and keeps two application-wide caches that make theme
 * changes and polishing cheap. setStyleConfig fills an engine's configuration from a table of
 * parsed ones guarded by a mutex, parsing a bundle when the table lacks it. polishKinds sorts
 * widget classes into flags and remembers the answer in an unlocked table meant for the GUI
 * thread. The drawing functions keep no state: they read the option, paint, and put back the pen,
 * font or hints they changed.
 */
#include "officedrawing_p.h"

#include "commonstyle_p.h"
#include "ribbongalleryitemstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "stylehelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/qdrawutil.h>

#include <cmath>

namespace {

// Configurations already parsed, shared between the style engines. byKey is touched only while
// mutex is held.
struct ParsedConfigs
{
    QMutex mutex;
    QHash<QString, StyleConfig> byKey; // folder + '\n' + theme word

    // Emptied while the application still lives: the tables hold brushes.
    ParsedConfigs()
    {
        // Qt runs post routines while the application object is being destroyed, before static
        // destructors. They are plain function pointers, so the lambda cannot capture this and
        // goes through the accessor.
        qAddPostRoutine([] { parsedConfigs()->clear(); });
    }
    // Empties the table but leaves the object usable: a later lookup misses and the bundle is
    // parsed again.
    void clear()
    {
        QMutexLocker lock(&mutex);
        byKey.clear();
    }
    static ParsedConfigs *parsedConfigs();
};

// Built on first use. The accessor is declared in the struct and defined below this line because
// the constructor's clean-up names it before the global exists.
Q_GLOBAL_STATIC(ParsedConfigs, theParsedConfigs)

ParsedConfigs *ParsedConfigs::parsedConfigs()
{
    return theParsedConfigs();
}

// What polishing singles out in a class. A class made at run time may be
// freed and another made at its address: its base class tells them apart.
struct PolishKinds
{
    const QMetaObject *superClass;
    quint32 kinds;
};

using PolishKindTable = QHash<const QMetaObject *, PolishKinds>;
Q_GLOBAL_STATIC(PolishKindTable, thePolishKinds)

} // namespace

namespace OfficeDrawing {

bool hoversByClass(const QWidget *widget)
{
    return (polishKinds(widget) & PolishHovers) != 0;
}

// Returns a set of flags, not a single kind: a QTabBar gets PolishHovers and PolishTabBar
// together, 1 | 16 = 17. The first call for a class runs all the tests below; later calls cost one
// hash lookup. A null widget gives 0.
quint32 polishKinds(const QWidget *widget)
{
    if (widget == nullptr)
        return 0;
    static const char *const hoverClasses[] = { "QCheckBox",  "QRadioButton",     "QToolButton", "QComboBox",
                                                "QLineEdit",  "QScrollBar",       "QGroupBox",   "QTabBar",
                                                "QAbstractSpinBox", "QSlider",    "QTabWidget",  "QAbstractButton" };
    const QMetaObject *meta = widget->metaObject();
    // Polishing runs in the GUI thread. Unpolishing may come after the
    // table is gone, at exit: then the classes are tested afresh.
    PolishKindTable *answers = thePolishKinds.isDestroyed() ? nullptr : thePolishKinds();
    if (answers != nullptr) {
        // An entry whose base class differs belongs to a freed class at the same address. It
        // counts as missing and is overwritten by the insert at the end.
        const auto known = answers->constFind(meta);
        if (known != answers->cend() && known->superClass == meta->superClass())
            return known->kinds;
    }
    quint32 kinds = 0;
    // One match is enough, since all the names lead to the same flag. QAbstractButton also covers
    // buttons without an entry of their own, such as QPushButton.
    for (const char *name : hoverClasses) {
        if (widget->inherits(name)) {
            kinds |= PolishHovers;
            break;
        }
    }
    // Separate tests instead of a chain, so that a class can collect several flags. Callers rely
    // on these flags when they static_cast the widget.
    if (meta->inherits(&QListView::staticMetaObject))
        kinds |= PolishListView;
    if (meta->inherits(&QTreeView::staticMetaObject))
        kinds |= PolishTreeView;
    if (meta->inherits(&QTableView::staticMetaObject))
        kinds |= PolishTableView;
    if (meta->inherits(&QTabBar::staticMetaObject))
        kinds |= PolishTabBar;
    if (meta->inherits(&QMdiArea::staticMetaObject))
        kinds |= PolishMdiArea;
    // This class and QTipLabel are tested by name, so no declaration of them is needed here;
    // QTipLabel is internal to Qt and has no public header.
    if (widget->inherits("RibbonBar"))
        kinds |= PolishRibbonBar;
    if (widget->inherits("QTipLabel"))
        kinds |= PolishTipLabel;
    if (answers != nullptr) {
        // Classes made at run time could otherwise grow the table without limit. The test comes
        // before the insert, so the table holds at most 4097 entries; clearing it costs only
        // repeated tests.
        if (answers->size() > 4096)
            answers->clear();
        answers->insert(meta, PolishKinds { meta->superClass(), kinds });
    }
    return kinds;
}

void setStyleConfig(CommonStylePrivate &d, const QString &folder, const QString &theme,
                    const QStringList &bundleThemes)
{
    // Without an application object no post routine would empty the table, so the cache is
    // bypassed and the configuration is loaded straight into d.
    ParsedConfigs *cache = QCoreApplication::instance() != nullptr ? ParsedConfigs::parsedConfigs() : nullptr;
    // The line break keeps the parts apart: folder "ab" with theme "c" must not share a key with
    // folder "a" and theme "bc".
    const auto keyOf = [&folder](const QString &word) { return folder + QLatin1Char('\n') + word; };
    // The loader captures this call's locals by reference, so loadStyleConfig must run it before
    // returning and must not keep it.
    d.loadStyleConfig(
        [&]() {
            if (cache != nullptr) {
                QMutexLocker lock(&cache->mutex);
                const auto it = cache->byKey.constFind(keyOf(theme));
                if (it != cache->byKey.cend()) {
                    d.config = *it;
                    return;
                }
            }
            if (!d.config.load(folder, theme) || cache == nullptr)
                return;
            // The bundle's other themes are read with the first, so that a
            // theme change never parses. A document that failed is read
            // again next time, as before.
            QHash<QString, StyleConfig> parsed;
            parsed.insert(keyOf(theme), d.config);
            for (const QString &word : bundleThemes) {
                // A sibling theme that fails to load is left out and does not affect the requested
                // one, which is already in d.config.
                StyleConfig other;
                if (word != theme && other.load(folder, word))
                    parsed.insert(keyOf(word), other);
            }
            QMutexLocker lock(&cache->mutex);
            for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
                // Parsing ran without the lock so as not to block other threads. Another thread
                // may have stored the same key meanwhile; its entry is kept.
                if (!cache->byKey.contains(it.key()))
                    cache->byKey.insert(it.key(), it.value());
            }
        },
        theme != u"Default");
}

// The pen is not cosmetic: its width follows the painter's scaling, unlike the pen in
// drawSelectedRibbonTab.
QPen thinPen(const QColor &color)
{
    return QPen(QBrush(color, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Here and in the three helpers below, fromRgb ignores the alpha byte, so the returned colour is
// opaque.
QColor lighter(const QColor &color, double factor)
{
    return QColor::fromRgb(StyleHelper::colorMakeLighter(color.rgb(), factor));
}

QColor darker(const QColor &color, double factor)
{
    return QColor::fromRgb(StyleHelper::colorMakeDarker(color.rgb(), factor));
}

QColor pale(const QColor &color, double lightness)
{
    return QColor::fromRgb(StyleHelper::colorMakePale(color.rgb(), lightness));
}

QColor pixelAlpha(const QColor &color, int percent)
{
    return QColor::fromRgb(StyleHelper::pixelAlpha(color.rgb(), percent));
}

// A null widget gives false, since qobject_cast passes null through.
bool arrowDeclined(const QWidget *widget)
{
    return qobject_cast<const QMenu *>(widget) != nullptr;
}

// Returns true for a leaf row or a null option too, although nothing is painted then.
bool drawBranch(const CommonStylePrivate &d, const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    if (option != nullptr && (option->state & QStyle::State_Children)) {
        d.drawIndicatorArrow((option->state & QStyle::State_Open) ? QStyle::PE_IndicatorArrowDown
                                                                   : QStyle::PE_IndicatorArrowRight,
                             option, painter, widget);
    }
    return true;
}

bool drawMenuCheckMark(const CommonStylePrivate &d, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget)
{
    if (option == nullptr)
        return false;
    const bool enabled = option->state & QStyle::State_Enabled;
    const QPixmap pixmap = d.standardPixmap(QStringLiteral("Image_MenuCheckMark"),
                                            enabled ? CommonStylePrivate::Black : CommonStylePrivate::Gray, widget);
    // A missing image still returns true, with nothing painted; only a null option gives false.
    if (pixmap.isNull())
        return true;
    // The pixmap's size counts device pixels. Divided by the ratio it gives layout units: 32
    // pixels at ratio 2 take up 16.
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    const QSize size = (QSizeF(pixmap.size()) / ratio).toSize();
    // Half the difference, an odd one rounded away from zero.
    const auto half = [](int difference) {
        // A difference of 5 gives 3 and -5 gives -3, where plain integer division would give 2 and
        // -2. A negative difference means the image is larger than the rectangle and sticks out on
        // both sides.
        return difference >= 0 ? (difference + 1) / 2 : -((-difference + 1) / 2);
    };
    const QRect &r = option->rect;
    const QPoint topLeft(r.left() + half(r.width() - size.width()), r.top() + half(r.height() - size.height()));
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(topLeft, pixmap);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

void drawSelectedRibbonTab(const RibbonOptionHeaderStyleOption *tab, const QRectF &rect, QPainter *painter,
                           qreal bottomInset)
{
    painter->fillRect(rect, tab->palette.color(QPalette::Button));
    const QPen saved = painter->pen();
    QPen pen(tab->contextColor.isValid() ? tab->contextColor : tab->palette.color(QPalette::Midlight), 1);
    // A cosmetic pen stays one device pixel wide however the painter is scaled.
    pen.setCosmetic(true);
    painter->setPen(pen);
    // Runs up the left side, across the top and down the right, and is not closed, so the bottom
    // edge gets no line. drawPath also fills with the painter's current brush, so the caller needs
    // to have none set for the Button fill to stay visible.
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom() - bottomInset);
    path.lineTo(rect.left(), rect.top());
    path.lineTo(rect.right(), rect.top());
    path.lineTo(rect.right(), rect.bottom() - bottomInset);
    painter->drawPath(path);
    painter->setPen(saved);
}

bool polishViewsAndTabs(QWidget *widget)
{
    if (qobject_cast<QListView *>(widget) != nullptr || qobject_cast<QTreeView *>(widget) != nullptr) {
        // The viewport, not the view itself, receives the mouse moves over the rows, so the
        // attribute has to go there.
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover, true);
        return true;
    }
    if (auto *tabBar = qobject_cast<QTabBar *>(widget)) {
        tabBar->setExpanding(false);
        return true;
    }
    return false;
}

// With h = 13 and inset = 2.69, the values drawItemViewCheck passes for a side of 13, the tick
// runs from (4.12, 6.11) down to (6.5, 10.31) and up to (10.31, 2.69).
QPainterPath checkMarkPath(double h, double inset)
{
    QPainterPath path;
    path.moveTo(0.11 * h + inset, 0.47 * h);
    path.lineTo(0.5 * h, h - inset);
    path.lineTo(h - inset, inset);
    return path;
}

bool drawItemViewCheck(const QStyleOption *option, QPainter *painter, int side, bool textMark)
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    painter->save();
    // Half a pixel moves the lines onto pixel centres, which keeps the antialiased tick in step
    // with the box.
    painter->translate(0.5, 0.5);
    const bool selected = item->showDecorationSelected && (item->state & QStyle::State_Selected);
    painter->setPen(item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setBrush((item->state & QStyle::State_NoChange) ? item->palette.brush(QPalette::Button)
                                                             : QBrush(Qt::NoBrush));
    const QRect &r = item->rect;
    // Rounds halves away from zero: a side of 13 in a width of 20 leaves 3.5 and starts at 4.
    const QRect box(r.x() + int(std::lround(r.width() * 0.5 - side * 0.5)),
                    r.y() + int(std::lround(r.height() * 0.5 - side * 0.5)), side, side);
    painter->drawRect(box);
    if (item->state & QStyle::State_NoChange) {
        // Partly checked: a filled square in the box, unlike the check mark.
        const int inset = qMax(2, box.width() / 4);
        painter->fillRect(box.adjusted(inset, inset, -inset + 1, -inset + 1),
                          item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    } else if (!(item->state & QStyle::State_Off)) {
        // Reached whenever neither NoChange nor Off is set, so an option that carries no check
        // state at all is drawn as checked.
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (textMark)
            painter->setPen(QPen(item->palette.color(QPalette::Text), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(checkMarkPath(side, side * 0.13 + 1).translated(box.left() - 1, box.top()));
    }
    painter->restore();
    return true;
}

void drawDockTitleGrip(QPainter *painter, const QRect &span, const QRect &bar, const QColor &color,
                       const QWidget *widget)
{
    QRect grip = span;
    if (grip.isEmpty())
        return;
    // A span of height 0 has already returned as empty, so this is one of height 1: it gives the
    // horizontal extent and the bar supplies the vertical one.
    if (grip.height() <= 1)
        grip = QRect(grip.left(), bar.top(), grip.width(), bar.height());
    const QPen saved = painter->pen();
    painter->setPen(QPen(color, CommonStylePrivate::dpiScaled(1, widget)));
    const int step = CommonStylePrivate::dpiScaled(4, widget);
    const int row = CommonStylePrivate::dpiScaled(2, widget);
    // Three rows, the middle one shifted by half a step. With step 4 and a grip from 0 to 19, the
    // outer rows have dots at 0, 4, 8, 12 and 16 and the middle one at 2, 6, 10 and 14. The inner
    // loop draws before it tests, so a row that is not skipped has at least one dot.
    for (int i = -1; i <= 1; ++i) {
        const int y = grip.center().y() - i * row + 1;
        const int end = grip.right() - (i == 0 ? 2 * step : step);
        if (end <= 0)
            continue;
        const int shift = i == 0 ? step / 2 : 0;
        for (int x = grip.left();; x += step) {
            painter->drawPoint(x + shift, y);
            if (x >= end)
                break;
        }
    }
    painter->setPen(saved);
}

bool drawGroupBoxFrame(const QStyleOption *option, QPainter *painter)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr)
        return true;
    const QPen saved = painter->pen();
    painter->setPen(frame->palette.color(QPalette::Light));
    const QRect &r = frame->rect;
    if (frame->features & QStyleOptionFrame::Flat) {
        // A flat frame is reduced to lines near the top. With lineWidth 1 and midLineWidth 0, t is
        // 2 and y equals r.y(), so one line runs at r.y() + 1. A lineWidth of 0 paints nothing.
        const int t = frame->midLineWidth + 2 * frame->lineWidth;
        const int y = r.y() + 1 - t / 2;
        const int right = r.x() + r.width();
        for (int i = 0; i < frame->lineWidth; ++i) {
            const QPoint points[] = { QPoint(r.x() + i, y + t - 1 - i), QPoint(right - i, y + t - 1 - i),
                                      QPoint(right - i, y + 1 + i) };
            painter->drawPolyline(points, 3);
        }
    } else {
        // With a one-pixel pen drawRect covers one pixel more than the width given, so subtracting
        // 2 leaves the last column and row of the rectangle unpainted.
        painter->drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
    }
    painter->setPen(saved);
    return true;
}

bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter)
{
    if (option == nullptr)
        return false;
    const QBrush fill = option->palette.brush(QPalette::Button);
    qDrawShadePanel(painter, option->rect, option->palette,
                    (option->state & (QStyle::State_Sunken | QStyle::State_On)) != 0, 1, &fill);
    return true;
}

void drawGallerySeparator(const QStyle *proxy, const RibbonGalleryItemStyleOption *option, QPainter *painter,
                          const QColor &textColor)
{
    const QRect &r = option->rect;
    // Mid goes over the whole item first and the line on top of it. QRect's bottom is the last row
    // inside, so with top 0 and height 20 the line is at row 18 and row 19 stays Mid.
    painter->fillRect(r, option->palette.color(QPalette::Mid));
    // The outline's Midlight, darker by 105.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1),
                      option->palette.color(QPalette::Midlight).darker(105));
    const QFont saved = painter->font();
    QFont bold = saved;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    QPalette palette = option->palette;
    // drawItemText takes its colour from a palette role, so textColor is put into a copy and the
    // option's own palette stays unchanged.
    palette.setColor(QPalette::WindowText, textColor);
    proxy->drawItemText(painter, r.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, palette, true,
                        option->text, QPalette::WindowText);
    painter->setFont(saved);
}

} // namespace OfficeDrawing
