// The Visual Studio 2019 look: docking widgets, tabs and window title bars.
#include "visualstudio2019style_p.h"

#include "docktitlebarstyleoption.h"
#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "segoemdl2font.h"
#include "stylehelper.h"

#include <QtGui/QCursor>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

#include <cmath>

using namespace OfficeDrawing;

namespace {

bool isComplexMarker(const QStyleOption *option)
{
    return option != nullptr && option->version >= 101 && option->type >= QStyleOption::SO_Complex;
}

// A one-pixel frame inside the rectangle; the painter's pen is kept.
void frameRect(QPainter *painter, const QRect &rect, const QColor &color)
{
    const QPen saved = painter->pen();
    painter->setPen(thinPen(color));
    orv_drawRect(painter, rect);
    painter->setPen(saved);
}

bool isVerticalShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest
        || shape == QTabBar::TriangularEast;
}

bool isWestShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::TriangularWest;
}

bool isEastShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedEast || shape == QTabBar::TriangularEast;
}

bool isSouthShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth;
}

} // namespace

bool VisualStudio2019StylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (widget == nullptr)
        return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
    if (widget->inherits("QDockWidget")) {
        const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
        if (dock == nullptr)
            return true;
        const QString dockClass = QStringLiteral("QDockWidget");
        const QString titleId = QStringLiteral("DockWidgetTitle");
        // The title looks the same whether or not the dock widget is active.
        const QColor background = colorSubControl(dockClass, titleId, QPalette::Inactive, QPalette::Window);
        const QColor text = colorSubControl(dockClass, titleId, QPalette::Active, QPalette::WindowText);
        painter->fillRect(dock->rect, background);
        if (dock->movable) {
            const QPen saved = painter->pen();
            painter->setPen(dock->palette.color(QPalette::Dark));
            orv_drawRect(painter, dock->rect);
            painter->setPen(saved);
        }
        if (dock->title.isEmpty())
            return true;
        QRect r = dock->rect;
        const bool rotated = dock->verticalTitleBar;
        if (rotated) {
            r = r.transposed();
            painter->save();
            painter->translate(r.left(), r.top() + r.width());
            painter->rotate(-90);
            painter->translate(-r.left(), -r.top());
        }
        QString title = dock->title;
        if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
            title = title.toUpper();
        QPalette palette = dock->palette;
        palette.setColor(QPalette::WindowText, text);
        const int d = painter->fontMetrics().descent();
        q->proxy()->drawItemText(painter, r.adjusted(d + 1, 1, -(d + 1), -1),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette,
                                 dock->state & QStyle::State_Enabled, title, QPalette::WindowText);
        if (rotated)
            painter->restore();
        return true;
    }
    if (!widget->inherits("DockTitleBar"))
        return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
    const auto *title = recordAs<DockTitleBarStyleOption>(option);
    if (title == nullptr)
        return false;
    painter->fillRect(title->rect, title->palette.brush(QPalette::Window));

    if (m_theme == VisualStudio2019Style::Dark || m_theme == VisualStudio2019Style::Light)
        drawDockTitleGrip(painter, title->freeSpan, title->rect, title->palette.color(QPalette::Dark), widget);

    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(title, widget, iconRect, textRect, buttonsRect);
    if (!title->icon.isNull())
        title->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    // A gap where the text starts and a narrow one before the buttons.
    const bool rightToLeft = title->direction == Qt::RightToLeft;
    const QRect room = textRect.adjusted(rightToLeft ? 2 : 6, 0, rightToLeft ? -6 : -2, 0);
    const QString text = title->fontMetrics.elidedText(title->title, Qt::ElideRight, qMax(0, room.width()));
    q->proxy()->drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title->palette,
                             true, text, QPalette::WindowText);
    return true;
}

bool VisualStudio2019StylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (widget == nullptr || option == nullptr)
        return CommonStylePrivate::drawPanelButtonTool(option, painter, widget);
    if (widget->inherits("DockWidgetTitleButton") && option->type == QStyleOption::SO_ToolButton) {
        if (option->state & QStyle::State_MouseOver)
            painter->fillRect(option->rect, option->palette.brush(QPalette::Highlight));
        return true;
    }
    if (widget->inherits("QDockWidgetTitleButton"))
        return true;
    if (widget->inherits("QMdiSubWindow")) {
        if (!(option->state & QStyle::State_MouseOver))
            return true;
        const QString mdi = QStringLiteral("QMdiSubWindow");
        const QString bar = QStringLiteral("MdiTitleBar");
        const QPalette::ColorRole fill = (option->state & QStyle::State_Sunken) ? QPalette::Light : QPalette::Highlight;
        painter->fillRect(option->rect, colorSubControl(mdi, bar, QPalette::Active, fill));
        frameRect(painter, option->rect, colorSubControl(mdi, bar, QPalette::Active, QPalette::Dark));
        return true;
    }
    if (widget->inherits("QToolButton") && widget->parentWidget() != nullptr) {
        bool barButton = widget->parentWidget()->inherits("QToolBar") || widget->parentWidget()->inherits("DockToolBar");
        for (const QObject *o = widget; o != nullptr && !barButton; o = o->parent())
            barButton = o->inherits("QStatusBar");
        if (barButton && (option->state & QStyle::State_Enabled)) {
            painter->fillRect(option->rect, option->palette.color((option->state & QStyle::State_Sunken)
                                                                      ? QPalette::Light
                                                                      : QPalette::Highlight));
            frameRect(painter, option->rect, option->palette.color(QPalette::Dark));
            return true;
        }
    }
    return CommonStylePrivate::drawPanelButtonTool(option, painter, widget);
}

bool VisualStudio2019StylePrivate::drawFrameDockWidget(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (widget == nullptr || option == nullptr || option->type != QStyleOption::SO_Frame)
        return false;
    const bool site = widget->inherits("DockBarSite");
    if (!site && !widget->inherits("DockTabbedLayoutPanel"))
        return false;
    if (site && (option->rect.width() == 1 || option->rect.height() == 1))
        return true;
    painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    return true;
}

bool VisualStudio2019StylePrivate::drawShapedFrame(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_UNUSED(option);
    Q_UNUSED(painter);
    return widget != nullptr && widget->inherits("DockWidgetPanel");
}

bool VisualStudio2019StylePrivate::drawSplitter(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    // Other splitter handles stay unpainted: the window shows through.
    if (option != nullptr && widget != nullptr && widget->inherits("DockPanelSplitter"))
        painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    return true;
}

bool VisualStudio2019StylePrivate::drawToolBar(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_UNUSED(painter);
    return option != nullptr && option->type == QStyleOption::SO_ToolBar && widget != nullptr
        && widget->inherits("DockToolBar");
}

bool VisualStudio2019StylePrivate::drawHighDpiAreaDockMarker(QStyle::SubControl subControl,
                                                             const QStyleOption *option, QPainter *painter,
                                                             const QWidget *widget) const
{
    Q_UNUSED(subControl);
    if (!isComplexMarker(option))
        return false;
    painter->save();
    painter->translate(0.5, 0.5);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    const double a = dpiScaled(4, widget);
    const double b = dpiScaled(35, widget);
    const double radius = dpiScaled(1, widget);
    path.addRoundedRect(QRectF(QPointF(a, a), QPointF(b, b)), radius, radius);
    if (m_theme == VisualStudio2019Style::Dark || m_theme == VisualStudio2019Style::Light) {
        QColor fill = option->palette.color(QPalette::Light);
        fill.setAlphaF(0.75);
        painter->fillPath(path, fill);
    } else {
        const QColor button = option->palette.color(QPalette::Button);
        QLinearGradient gradient(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
        gradient.setColorAt(0, lighter(button, 0.5));
        gradient.setColorAt(1, button);
        painter->fillPath(path, gradient);
    }
    painter->strokePath(path, QPen(option->palette.color(QPalette::Midlight)));
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawHighDpiWindowClientDockMarker(QStyle::SubControl subControl,
                                                                     const QStyleOption *option, QPainter *painter,
                                                                     const QWidget *widget) const
{
    if (m_theme == VisualStudio2019Style::Dark || m_theme == VisualStudio2019Style::Light || !isComplexMarker(option))
        return false;
    struct Zone
    {
        uint subControl;
        double x1, y1, x2, y2;
    };
    static const Zone zones[] = {
        { 1, 8, 8, 19, 31 },     { 2, 8, 8, 31, 19 },     { 4, 20, 8, 31, 31 },   { 8, 8, 20, 31, 31 },
        { 16, 8, 8, 19.5, 31 },  { 32, 8, 8, 31, 19.5 },  { 64, 19.5, 8, 31, 31 }, { 128, 8, 19.5, 31, 31 },
        { 256, 8, 8, 31, 31 },
    };
    QRectF r;
    for (const Zone &zone : zones) {
        if (zone.subControl == uint(subControl)) {
            r = QRectF(QPointF(dpiScaledF(zone.x1, widget), dpiScaledF(zone.y1, widget)),
                       QPointF(dpiScaledF(zone.x2, widget), dpiScaledF(zone.y2, widget)));
            break;
        }
    }
    const QColor shadow = option->palette.color(QPalette::Shadow);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, lighter(shadow, 0.5));
    gradient.setColorAt(1, shadow);
    painter->fillRect(r, gradient);
    return true;
}

bool VisualStudio2019StylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (tab == nullptr)
        return false;
    painter->save();
    QRect r = tab->rect;
    switch (tab->shape) {
    case QTabBar::RoundedNorth:
        break;
    case QTabBar::RoundedSouth: {
        QTransform t;
        t.rotate(180);
        t.translate(0, 1 - r.height());
        t.scale(-1, 1);
        painter->setTransform(t, true);
        break;
    }
    case QTabBar::RoundedWest: {
        QTransform t;
        t.rotate(270);
        t.scale(-1, 1);
        painter->setTransform(t, true);
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    }
    case QTabBar::RoundedEast: {
        QTransform t;
        t.rotate(90);
        t.translate(0, 1 - r.width());
        painter->setTransform(t, true);
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    }
    default:
        painter->restore();
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, option, painter, widget);
        return true;
    }
    const int s = dpiScaled(4, widget);
    const int p = tab->position == QStyleOptionTab::Beginning ? 0 : 1;
    const bool hovered = tab->state & QStyle::State_MouseOver;
    const QPalette &pal = tab->palette;
    const bool area = widget != nullptr && widget->inherits("DockAreaTabBar");
    const bool document = widget != nullptr && widget->inherits("DockDocumentAreaTabBar");
    const bool autoHide = widget != nullptr && widget->inherits("TabWidgetAutoHideBar");
    const bool plain = widget != nullptr && !area && !document && !autoHide && widget->inherits("QTabBar");
    if (tab->state & QStyle::State_Selected) {
        if (area || plain) {
            painter->fillRect(r, pal.brush(QPalette::Base));
        } else if (autoHide) {
            painter->fillRect(QRect(QPoint(r.left(), r.bottom() - s), r.bottomRight()),
                              pal.brush(hovered ? QPalette::Highlight : QPalette::Base));
        }
    } else {
        const QBrush fill = pal.brush(hovered ? QPalette::Highlight : QPalette::Button);
        if (area || plain) {
            painter->fillRect(r.adjusted(p, 1, -1, -2), fill);
        } else if (document) {
            painter->fillRect(r.adjusted(p, 2, -1, -4), fill);
        } else if (autoHide) {
            QRect strip = r.adjusted(s, 0, -s, 0);
            strip.setTop(strip.bottom() - s);
            painter->fillRect(strip, pal.brush(hovered ? QPalette::Highlight : QPalette::Base));
        }
    }
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawTabBarTabLabel(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (tab == nullptr)
        return false;
    const int s = dpiScaled(4, widget);
    const int alignment = Qt::AlignCenter
        | (q->proxy()->styleHint(QStyle::SH_UnderlineShortcut, option, widget) != 0 ? Qt::TextShowMnemonic
                                                                                     : Qt::TextHideMnemonic);
    const bool vertical = isVerticalShape(tab->shape);
    const bool autoHide = widget != nullptr && widget->inherits("TabWidgetAutoHideBar");
    const QRect &r = tab->rect;
    if (vertical) {
        painter->save();
        QTransform t;
        if (isEastShape(tab->shape)) {
            t.translate(r.x() + r.width() + (autoHide ? s / 2 : 0), r.y());
            t.rotate(90);
        } else if (autoHide) {
            t.translate(r.x() + r.width() - s / 2, r.y());
            t.rotate(90);
        } else {
            t.translate(r.x(), r.y() + r.height());
            t.rotate(-90);
        }
        painter->setTransform(t, true);
    }
    QRect textRect;
    QRect iconRect;
    tabBarTabLayout(tab, widget, textRect, iconRect);
    textRect = q->proxy()->subElementRect(QStyle::SE_TabBarTabText, option, widget);
    if (!tab->icon.isNull()) {
        const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
        const QPixmap pixmap = tab->icon.pixmap(tab->iconSize, ratio,
                                                (tab->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                                (tab->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    // The suite's dock tab bars have palettes made for a selected label in
    // the window's text; a plain tab bar fills its selected tab with the
    // base, where the window's text of a dark window would not read.
    const bool plain = widget != nullptr && widget->inherits("QTabBar") && !autoHide
        && !widget->inherits("DockAreaTabBar") && !widget->inherits("DockDocumentAreaTabBar");
    QPalette::ColorRole role = QPalette::ButtonText;
    if (tab->state & QStyle::State_Selected)
        role = plain ? QPalette::Text : QPalette::WindowText;
    else if (tab->state & QStyle::State_MouseOver)
        role = QPalette::HighlightedText;
    if (autoHide && !vertical && !isSouthShape(tab->shape))
        textRect.setHeight(textRect.height() - s);
    q->proxy()->drawItemText(painter, textRect, alignment, tab->palette, tab->state & QStyle::State_Enabled, tab->text,
                             role);
    if (vertical)
        painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameTabBarBase(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
    if (base == nullptr || widget == nullptr || !widget->inherits("DockDocumentAreaTabBar"))
        return false;
    const QRect &r = base->rect;
    const QPen saved = painter->pen();
    const auto line = [painter](const QColor &color, const QPoint &a, const QPoint &b) {
        QPen pen(color, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(a, b);
    };
    if (isWestShape(base->shape)) {
        line(base->palette.color(QPalette::Light), r.bottomLeft(), r.topLeft());
    } else if (isEastShape(base->shape)) {
        line(base->palette.color(QPalette::Dark), r.bottomRight(), r.topRight());
    } else if (isSouthShape(base->shape)) {
        line(base->palette.color(QPalette::Shadow), r.bottomLeft(), r.bottomRight());
        line(base->palette.color(QPalette::Dark), QPoint(r.left(), r.bottom() - 1),
             QPoint(r.right() - 1, r.bottom() - 1));
    } else {
        line(base->palette.color(QPalette::Light), r.topRight(), r.topLeft());
    }
    painter->setPen(saved);
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorTabClose(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    // Shown only on the current and the hovered tab, and coloured for this
    // design's tabs: on tabs a style sheet draws, the common glyph.
    if (!suiteDrawsTab(widget))
        return CommonStylePrivate::drawIndicatorTabClose(option, painter, widget);
    if (!(option->state & QStyle::State_Selected) && widget != nullptr) {
        if (const auto *tabBar = qobject_cast<const QTabBar *>(widget->parentWidget())) {
            const int index = tabBar->tabAt(tabBar->mapFromGlobal(QCursor::pos()));
            const auto side = QTabBar::ButtonPosition(
                q->proxy()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabBar));
            if (index < 0 || tabBar->tabButton(index, side) != widget)
                return true;
        }
    }
    const int size = q->proxy()->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool pressed = option->state & QStyle::State_Sunken;
    QIcon::Mode mode = QIcon::Disabled;
    if (enabled && (option->state & QStyle::State_Raised))
        mode = QIcon::Active;
    else if (enabled && (pressed || (option->state & QStyle::State_Selected)))
        mode = QIcon::Normal;
    const QIcon icon(q->proxy()->standardPixmap(QStyle::SP_TitleBarCloseButton, option, widget));
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio, mode, pressed ? QIcon::On : QIcon::Off);
    q->proxy()->drawItemPixmap(painter, option->rect, Qt::AlignCenter, pixmap);
    return true;
}

bool VisualStudio2019StylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (bar == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool mdi = widget != nullptr && widget->inherits("QMdiSubWindow");
    const QString className = mdi ? QStringLiteral("QMdiSubWindow") : QStringLiteral("QMainWindow");
    const QString mdiBar = QStringLiteral("MdiTitleBar");
    const bool active = bar->state & QStyle::State_Active;
    QColor frame = titleBarFrameColor(bar->palette, active, true);
    QColor fill = bar->palette.color(QPalette::Button);
    if (!fill.isValid())
        fill = (widget != nullptr ? widget->palette() : bar->palette).color(QPalette::Window);
    if (mdi) {
        frame = colorSubControl(className, mdiBar, QPalette::Active, QPalette::Button);
        fill = frame;
    }
    drawfillTitleBar(option, painter, widget, frame, fill);
    // Only a suite window's title-bar record is filled; an MDI caption lies
    // on its sub-window's background.
    const QColor ground = option->version > 100
        ? fill
        : (widget != nullptr ? widget->palette().color(widget->backgroundRole()) : bar->palette.color(QPalette::Window));

    if (bar->subControls & QStyle::SC_TitleBarLabel) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarLabel, widget);
        QColor text;
        if (mdi)
            text = colorSubControl(className, mdiBar, active ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        else
            text = active ? bar->palette.color(QPalette::Text) : bar->palette.color(QPalette::Disabled, QPalette::Text);
        // A greyed title still reads on the caption's fill.
        if (ground.isValid())
            text = legibleShadeOn(text, { ground });
        painter->setPen(text);
        painter->drawText(QRect(r.x() + 2, r.y(), r.width() - 2, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar->text);
    }

    const Qt::WindowFlags flags = bar->titleBarFlags;
    const bool minimized = bar->titleBarState & Qt::WindowMinimized;
    const bool maximized = bar->titleBarState & Qt::WindowMaximized;
    const int height = bar->rect.height();
    const int inset = int(std::lround(height / 3.3333333333333335));
    QStyleOptionTitleBar tool = *bar;
    // Sets tool's rectangle and state for the sub-control; true when it is down.
    const auto prepare = [&](QStyle::SubControl sc) {
        tool.rect = proxy->subControlRect(QStyle::CC_TitleBar, bar, sc, widget);
        const bool current = bar->activeSubControls & sc;
        const bool down = current && (bar->state & QStyle::State_Sunken);
        QStyle::State state = down ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active)
            state |= QStyle::State_Active;
        if (current && (bar->state & QStyle::State_MouseOver))
            state |= QStyle::State_MouseOver;
        tool.state = state;
        return down;
    };

    struct Button
    {
        QStyle::SubControl sc;
        bool shown;
        const char *id;
        QStyle::StandardPixmap pixmap;
    };
    const Button buttons[] = {
        { QStyle::SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint), "TitleBarCloseButton",
          QStyle::SP_TitleBarCloseButton },
        { QStyle::SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized, "TitleBarMaxButton",
          QStyle::SP_TitleBarMaxButton },
        { QStyle::SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized, "TitleBarMinButton",
          QStyle::SP_TitleBarMinButton },
        { QStyle::SC_TitleBarNormalButton,
          ((flags & Qt::WindowMinimizeButtonHint) && minimized) || ((flags & Qt::WindowMaximizeButtonHint) && maximized),
          "TitleBarNormalButton", QStyle::SP_TitleBarNormalButton },
    };
    for (const Button &button : buttons) {
        if (button.sc == QStyle::SC_TitleBarMaxButton)
            tool.palette = bar->palette;
        if (!(bar->subControls & button.sc) || !button.shown)
            continue;
        const QString id = QString::fromLatin1(button.id);
        // A shade of the configured glyph colour that reads on the caption's fill.
        const QColor wt = legibleShadeOn(brushSubControl(className, id, QPalette::Active, QPalette::WindowText).color(),
                                         { ground });
        const QColor ht = brushSubControl(className, id, QPalette::Active, QPalette::HighlightedText).color();
        const QColor hl = brushSubControl(className, id, QPalette::Active, QPalette::Highlight).color();
        tool.palette.setColor(QPalette::Active, QPalette::Highlight, hl);
        prepare(button.sc);
        const QRect r = tool.rect;
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, painter, widget);
        tool.rect = r.adjusted(inset, inset, -inset, -inset);
        for (const QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
            tool.palette.setColor(g, QPalette::WindowText, wt);
            tool.palette.setColor(g, QPalette::HighlightedText, ht.isValid() ? ht : wt);
        }
        proxy->drawItemPixmap(painter, r, Qt::AlignCenter, proxy->standardPixmap(button.pixmap, &tool, widget));
    }

    if ((bar->subControls & QStyle::SC_TitleBarShadeButton) && (flags & Qt::WindowShadeButtonHint) && !minimized) {
        const QString mainWindow = QStringLiteral("QMainWindow");
        const QString id = QStringLiteral("TitleBarShadeButton");
        const QColor wt = brushSubControl(mainWindow, id, QPalette::Active, QPalette::WindowText).color();
        tool.palette.setColor(QPalette::Active, QPalette::Highlight,
                              brushSubControl(mainWindow, id, QPalette::Active, QPalette::Highlight).color());
        prepare(QStyle::SC_TitleBarShadeButton);
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, painter, widget);
        const int shrink = int(height * 0.25);
        const QRect glyph = tool.rect.adjusted(shrink, shrink, -shrink, -shrink);
        if (bar->icon.isNull()) {
            SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, glyph, wt);
        } else {
            painter->setPen(wt);
            bar->icon.paint(painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }

    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    if ((bar->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        prepare(QStyle::SC_TitleBarContextHelpButton);
        const QRect r = tool.rect;
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, painter, widget);
        tool.rect = r.adjusted(inset, inset, -inset, -inset);
        tool.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        tool.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
        proxy->drawItemPixmap(painter, r, Qt::AlignCenter,
                              proxy->standardPixmap(QStyle::SP_TitleBarContextHelpButton, &tool, widget));
    }
    if ((bar->subControls & QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint) && minimized) {
        const bool down = prepare(QStyle::SC_TitleBarUnshadeButton);
        const QRect r = tool.rect;
        const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarUnshadeButton, &tool, widget)
                                   .pixmap(QSize(10, 10), ratio, QIcon::Normal, QIcon::Off);
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, painter, widget);
        painter->save();
        if (down) {
            painter->translate(proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &tool, widget),
                               proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, &tool, widget));
        }
        proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        painter->restore();
    }
    if ((bar->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarSysMenu, widget);
        if (!bar->icon.isNull()) {
            bar->icon.paint(painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        } else {
            const int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, bar, widget);
            const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, bar, widget)
                                       .pixmap(QSize(size, size), ratio, QIcon::Normal, QIcon::Off);
            painter->save();
            proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
            painter->restore();
        }
    }
    return true;
}
