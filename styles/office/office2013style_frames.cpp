// Office 2013: title bars, frames, menus, status and tool bars, tab bars,
// dock titles, the MDI area, tool tips, size grips and tool-box tabs.
#include "office2013style_p.h"

#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "segoemdl2font.h"
#include "stylehelper.h"

#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/qdrawutil.h>

using namespace OfficeDrawing;

namespace {

// Saves the painter's state and restores it when the scope ends, so every early return is covered.
// It must be a named local, since a temporary would restore at once, and the painter must be
// non-null and outlive it.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter *painter)
        : m_painter(painter)
    {
        m_painter->save();
    }
    ~PainterStateGuard() { m_painter->restore(); }

private:
    QPainter *m_painter;
};

// The line colour shared by plain frames, tab pages, tool-bar menus and the MDI area, so that they
// match where they meet. A Shadow of grey value 210 gives 210 / 1.4 = 150.
QColor shadowFrame(const QPalette &palette)
{
    return palette.color(QPalette::Shadow).darker(140);
}

} // namespace

// Paints the caption from the back forward: fill, title, the buttons of the table, then the help,
// unshade and system-menu buttons, which need their own handling. It returns false, with nothing
// painted, only when the option is not a title bar.
bool Office2013StylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (bar == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool active = bar->state & QStyle::State_Active;
    const bool backstage = isBackstageShown(findRibbonBar(widget));
    // Passing true for highlighted bypasses the base's colour: an active window gets the theme's
    // own frame colour and an inactive one its palette's Dark.
    const QColor frameColor = titleBarFrameColor(bar->palette, active, true);
    QColor fill = titleBarBackgroundColor(bar->palette, backstage);
    // titleBarBackgroundColor gives a valid colour only while the backstage is open. In other
    // cases the widget's palette comes before the option's.
    if (!fill.isValid())
        fill = (widget != nullptr ? widget->palette() : bar->palette).color(QPalette::Window);
    drawfillTitleBar(option, painter, widget, frameColor, fill);
    // Only a suite window's title-bar record is filled; an MDI caption lies
    // on its sub-window's background.
    const QColor ground = option->version > 100
        ? fill
        : (widget != nullptr ? widget->palette().color(widget->backgroundRole()) : bar->palette.color(QPalette::Window));

    if (bar->subControls & QStyle::SC_TitleBarLabel) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarLabel, widget);
        // The theme's caption fill can be as dark as its text (an accent or
        // a dark grey): the title takes a shade of it that reads there.
        const QColor text = active ? bar->palette.color(QPalette::Text)
                                   : bar->palette.color(QPalette::Disabled, QPalette::Text);
        // With no valid ground there is nothing to compare against, so the text colour is used as
        // it is.
        painter->setPen(ground.isValid() ? legibleShadeOn(text, { ground }) : text);
        painter->drawText(QRect(r.x() + 2, r.y(), r.width() - 2, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar->text);
    }

    const Qt::WindowFlags flags = bar->titleBarFlags;
    const bool minimized = bar->titleBarState & Qt::WindowMinimized;
    const bool maximized = bar->titleBarState & Qt::WindowMaximized;
    const QString mainWindow = QStringLiteral("QMainWindow");
    const int height = bar->rect.height();
    // Margin around a glyph within its button: a bar 32 high gives 10 on each side, which leaves
    // 12 pixels of a 32 pixel button.
    const int inset = qRound(height / 3.2);

    // Builds the option for one button, with a state made from scratch: the bar's pressed and
    // hover flags pass on only to the button named in activeSubControls, or all buttons would
    // light up together. hoverAllowed is false for a close button that can't close, which keeps it
    // from reacting to the mouse.
    const auto buttonCopy = [&](QStyle::SubControl sc, bool hoverAllowed) {
        QStyleOptionTitleBar copy = *bar;
        copy.rect = proxy->subControlRect(QStyle::CC_TitleBar, bar, sc, widget);
        const bool isActive = bar->activeSubControls & sc;
        QStyle::State state = (isActive && (bar->state & QStyle::State_Sunken)) ? QStyle::State_Sunken
                                                                                 : QStyle::State_Raised;
        if (active)
            state |= QStyle::State_Active;
        if (hoverAllowed && isActive && (bar->state & QStyle::State_MouseOver))
            state |= QStyle::State_MouseOver;
        copy.state = state;
        return copy;
    };

    struct Button
    {
        QStyle::SubControl sc;
        bool shown;
        const char *id;
        QStyle::StandardPixmap pixmap;
    };
    // Window flags and state decide which buttons show. A maximized window trades its maximize
    // button for the normal one, and a minimized window trades minimize for normal. A minimized
    // window that has the maximize hint shows both normal and maximize. The close button depends
    // on the system menu hint; the close hint decides only whether it is greyed.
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
        { QStyle::SC_TitleBarShadeButton, (flags & Qt::WindowShadeButtonHint) && !minimized, "TitleBarShadeButton",
          QStyle::SP_TitleBarShadeButton },
    };
    for (const Button &button : buttons) {
        // A button needs both: the caller must ask for it, and the window's flags must allow it.
        if (!(bar->subControls & button.sc) || !button.shown)
            continue;
        const bool close = button.sc == QStyle::SC_TitleBarCloseButton;
        const bool closable = flags & Qt::WindowCloseButtonHint;
        const QString id = QString::fromLatin1(button.id);
        const QPalette::ColorGroup group = (close && !closable) ? QPalette::Disabled : QPalette::Active;
        QColor glyph =
            titleBarBrushSubControl(mainWindow, id, group, QPalette::WindowText, bar->state, backstage).color();
        // The configured glyphs are made for the main window's caption; on
        // another fill (an MDI sub-window's) a shade of them that reads.
        // A greyed close glyph stays grey.
        if (group == QPalette::Active && ground.isValid())
            glyph = legibleShadeOn(glyph, { ground });
        // Stays invalid for buttons other than close, which then keep their normal glyph colour
        // under the mouse.
        QColor hover;
        if (close) {
            hover = titleBarBrushSubControl(mainWindow, id, QPalette::Active, QPalette::HighlightedText, bar->state,
                                            backstage)
                        .color();
        }
        QStyleOptionTitleBar copy = buttonCopy(button.sc, !close || closable);
        // Must be set before the panel is drawn, because the panel is painted from this copy's
        // palette.
        copy.palette.setColor(QPalette::Active, QPalette::Highlight,
                              brushSubControl(mainWindow, id, QPalette::Active, QPalette::Highlight).color());
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
        // The panel above covers the whole button. From here on copy.rect is the smaller glyph
        // area, while buttonRect is kept to centre the finished pixmap.
        const QRect buttonRect = copy.rect;
        // The shade glyph gets a smaller margin than the others: a quarter of the height, so 8
        // instead of 10 for a bar 32 high.
        const int shrink = button.sc == QStyle::SC_TitleBarShadeButton ? int(height * 0.25) : inset;
        copy.rect = buttonRect.adjusted(shrink, shrink, -shrink, -shrink);
        const QColor highlighted = (close && hover.isValid()) ? hover : glyph;
        // Set in both groups, so the glyph looks the same whichever group the pixmap code reads
        // for an inactive window.
        for (const QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
            copy.palette.setColor(g, QPalette::WindowText, glyph);
            copy.palette.setColor(g, QPalette::HighlightedText, highlighted);
        }
        // The shade button is painted directly, as a font symbol or with the window's icon, so it
        // skips the pixmap step below.
        if (button.sc == QStyle::SC_TitleBarShadeButton) {
            const QColor color = copy.palette.color((copy.state & QStyle::State_MouseOver) ? QPalette::HighlightedText
                                                                                          : QPalette::WindowText);
            if (bar->icon.isNull()) {
                SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, copy.rect, color);
            } else {
                painter->setPen(color);
                bar->icon.paint(painter, copy.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            }
            continue;
        }
        // The copy carries the glyph's rectangle and colours to the code that makes the pixmap, so
        // both must be final by now.
        const QPixmap pixmap = proxy->standardPixmap(button.pixmap, &copy, widget);
        proxy->drawItemPixmap(painter, buttonRect, Qt::AlignCenter, pixmap);
    }

    // Icons are requested at the screen's pixel ratio, so they stay sharp on high-density
    // displays; without a widget the application's ratio stands in.
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    if ((bar->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        QStyleOptionTitleBar copy = buttonCopy(QStyle::SC_TitleBarContextHelpButton, true);
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
        const QRect buttonRect = copy.rect;
        copy.rect = buttonRect.adjusted(inset, inset, -inset, -inset);
        copy.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        copy.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
        const QPixmap pixmap = proxy->standardPixmap(QStyle::SP_TitleBarContextHelpButton, &copy, widget);
        proxy->drawItemPixmap(painter, buttonRect, Qt::AlignCenter, pixmap);
    }
    // The counterpart of the shade button: that one shows while the window is not minimized, this
    // one while it is.
    if ((bar->subControls & QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint) && minimized) {
        QStyleOptionTitleBar copy = buttonCopy(QStyle::SC_TitleBarUnshadeButton, true);
        const QPixmap pixmap =
            proxy->standardIcon(QStyle::SP_TitleBarUnshadeButton, &copy, widget).pixmap(QSize(10, 10), ratio);
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
        painter->save();
        // A pressed button moves its glyph by the style's shift metrics. The save and restore
        // around it keep that offset from reaching the system menu drawn next.
        if (copy.state & QStyle::State_Sunken) {
            painter->translate(proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &copy, widget),
                               proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, &copy, widget));
        }
        proxy->drawItemPixmap(painter, copy.rect, Qt::AlignCenter, pixmap);
        painter->restore();
    }
    if ((bar->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarSysMenu, widget);
        if (bar->icon.isNull()) {
            const int s = proxy->pixelMetric(QStyle::PM_SmallIconSize, bar, widget);
            const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, bar, widget).pixmap(QSize(s, s), ratio);
            proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        } else {
            bar->icon.paint(painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }
    return true;
}

bool Office2013StylePrivate::drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QPen saved = painter->pen();
    QPen pen(shadowFrame(option->palette));
    // A non-cosmetic pen follows the painter's scale, so the frame thickens along with what it
    // encloses.
    pen.setCosmetic(false);
    painter->setPen(pen);
    orv_drawRect(painter, option->rect);
    painter->setPen(saved);
    return true;
}

bool Office2013StylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    // qstyleoption_cast also accepts versions newer than the one it knows, so the upper bound is
    // needed to keep records above 100 out. A backstage page gets a flat fill and no outline.
    if (option != nullptr && option->version >= 1 && option->version <= 100
        && qstyleoption_cast<const QStyleOptionFrame *>(option) != nullptr && widget != nullptr
        && widget->inherits("RibbonBackstagePage")) {
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        return true;
    }
    // Filled first and outlined second, since the fill covers the whole rectangle, border
    // included. The pen is put back for the caller.
    if (qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option) != nullptr) {
        painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
        const QPen saved = painter->pen();
        painter->setPen(shadowFrame(option->palette));
        orv_drawRect(painter, option->rect);
        painter->setPen(saved);
        return true;
    }
    return CommonStylePrivate::drawFrameWindow(option, painter, widget);
}

bool Office2013StylePrivate::drawFrameTabWidget(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    // Sends tab widget frames to drawFrameWindow, so a tab page looks the same whichever of the
    // two elements is requested.
    if (qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option) != nullptr)
        return drawFrameWindow(option, painter, widget);
    return CommonStylePrivate::drawFrameTabWidget(option, painter, widget);
}

bool Office2013StylePrivate::drawFrameMenu(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    // Handles only a menu frame that belongs to a tool bar. qobject_cast gives null for a null
    // widget too, so both cases end here.
    if (option == nullptr || qobject_cast<const QToolBar *>(widget) == nullptr)
        return false;
    const QColor c = shadowFrame(option->palette);
    StyleHelper::draw3dRectEx(*painter, option->rect, c, c);
    return true;
}

bool Office2013StylePrivate::drawPanelMenu(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    // The base has first say; the plain bordered fill below is only for menus it did not paint.
    if (CommonStylePrivate::drawPanelMenu(option, painter, widget))
        return true;
    if (option == nullptr)
        return false;
    PainterStateGuard guard(painter);
    painter->setPen(option->palette.color(QPalette::Light));
    painter->setBrush(option->palette.color(QPalette::Window));
    orv_drawRect(painter, option->rect);
    return true;
}

// Paints one row in layers: selection, then separator, then icon or check mark, then text and
// shortcut, then the submenu arrow. Rectangles for the parts are worked out left to right and
// mirrored with visualRect, so a right-to-left menu needs no layout of its own.
bool Office2013StylePrivate::drawMenuItem(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool enabled = item->state & QStyle::State_Enabled;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const bool selected = item->state & QStyle::State_Selected;
    const int tab = item->reservedShortcutWidth;
    const bool systemMenu = widget != nullptr && widget->inherits("RibbonSystemMenu");
    int col = proxy->pixelMetric(QStyle::PM_ToolBarIconSize, option, widget);
    int s = proxy->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
    // The system menu uses large icons, unless the row is too low for them. With a large size of
    // 32 and a small one of 16, a row 24 high falls back to 16, and the column becomes 22 wide.
    if (systemMenu) {
        s = proxy->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
        if (item->rect.height() < s)
            s = proxy->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        col = s + 6;
    }
    const QRect &r = item->rect;
    // Painted before everything else in the row, as the fill would cover it. The inset leaves two
    // pixels free at the sides and one above and below.
    if (selected) {
        const QRect area = r.adjusted(2, 1, -2, -1);
        painter->fillRect(area, buttonHighlightColor(item->palette, false, false, widget));
        const QPen saved = painter->pen();
        painter->setPen(thinPen(buttonHighlightColor(item->palette, false, true, widget)));
        orv_drawRect(painter, area);
        painter->setPen(saved);
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        drawMenuItemSeparator(option, painter, widget);
        return true;
    }

    // The icon column: at the left of the row, or at its right in a right-to-left menu.
    const QRect checkRect = QStyle::visualRect(item->direction, r, QRect(r.x(), r.y(), col, r.height()));
    if (!item->icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
        const QPixmap pixmap =
            preparePixmap(item->icon, QSize(s, s), mode, checked ? QIcon::On : QIcon::Off, widget);
        QRect pixmapRect(0, 0, s, s);
        pixmapRect.moveCenter(checkRect.center());
        // Moved after centring, so the checked highlight below, which is built from pixmapRect,
        // moves with the icon.
        if (systemMenu)
            pixmapRect.translate(6, 0);
        painter->setPen(item->palette.color(QPalette::Text));
        // A checked item with an icon has no check mark; a highlight as high as the row, reaching
        // two pixels past the icon on each side, shows the state instead.
        if (checked) {
            QRect highlight(pixmapRect.left(), r.top(), pixmapRect.width(), r.height());
            highlight.adjust(-2, 0, 2, 0);
            painter->fillRect(highlight, buttonHighlightColor(item->palette, true, false, widget));
            const QPen saved = painter->pen();
            painter->setPen(thinPen(buttonHighlightColor(item->palette, true, true, widget)));
            orv_drawRect(painter, highlight);
            painter->setPen(saved);
        }
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    } else if (checked) {
        // State_On tells the check mark that the row is selected, not that it is checked; the
        // copied item fields still carry the checked flag. Starting from State_None keeps the
        // row's other flags out.
        QStyleOptionMenuItem copy = *item;
        copy.state = QStyle::State_None;
        if (enabled)
            copy.state |= QStyle::State_Enabled;
        if (selected)
            copy.state |= QStyle::State_On;
        copy.rect = QStyle::visualRect(item->direction, r, QRect(r.x() + 2, r.y() + 2, col - 4, r.height() - 4));
        proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &copy, painter, widget);
    }

    // The 20 pixels cover the gap after the icon column and room at the right. In a row 200 wide
    // with a 16 pixel column and a shortcut width of 40, the text starts at 22 and is 200 - 16 -
    // 40 - 20 = 124 wide.
    const QRect textRect = QStyle::visualRect(
        item->direction, r, QRect(r.x() + col + 6, r.y() + 2, r.width() - col - tab - 20, r.height() - 4));
    QString text = item->text;
    // Removes the marker wherever it occurs, so it never shows in the menu. If nothing is left, no
    // text is drawn.
    text.remove(QStringLiteral("SplitActionPopup_"), Qt::CaseSensitive);
    if (!text.isEmpty()) {
        PainterStateGuard guard(painter);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        // Hiding the mnemonic drops the underline but still swallows the ampersand, so "&Open"
        // reads "Open" in both cases.
        if (proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
            flags |= Qt::TextHideMnemonic;
        painter->setPen(item->palette.color(QPalette::WindowText));
        // The part after the first tab is the shortcut: "Save\tCtrl+S" splits into "Save" and
        // "Ctrl+S".
        const int tabIndex = text.indexOf(QLatin1Char('\t'));
        if (tabIndex >= 0) {
            const QString shortcut = text.mid(tabIndex + 1);
            text = text.left(tabIndex);
            const QRect logical(r.x() + col + 6, r.y() + 2, r.width() - col - tab - 20, r.height() - 4);
            // Begins right after the text's logical rectangle and runs to the row's edge: from 146
            // to 199 in the 200 pixel row above. It is mirrored as a whole, so it has to start
            // from the logical rectangle and not from textRect.
            const QRect shortcutRect = QStyle::visualRect(
                item->direction, r, QRect(QPoint(logical.right() + 1, logical.top()), QPoint(r.right(), logical.bottom())));
            painter->drawText(shortcutRect, flags, shortcut);
        }
        // Set only after the shortcut is drawn, so the bold weight of a default item applies to
        // its label alone. The guard puts the caller's font back.
        QFont font = item->font;
        if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->drawText(textRect, flags, text);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow is a square of half the row's inner height, eight pixels from the far edge. A
        // row 24 high and 200 wide gives a size of 10 at x 182, y 7.
        const int d = (r.height() - 4) / 2;
        QStyleOptionMenuItem copy = *item;
        copy.rect = QStyle::visualRect(item->direction, r,
                                       QRect(r.x() + r.width() - d - 8, r.y() + r.height() / 2 - d / 2, d, d));
        // Only the enabled flag is passed on, so a selected row does not change the arrow's state.
        // The arrow points to the side on which the row ends: left in a right-to-left menu.
        copy.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        proxy->drawPrimitive(item->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                                : QStyle::PE_IndicatorArrowRight,
                             &copy, painter, widget);
    }
    return true;
}

// Draws one of two things: a thin line for a separator without text, or a filled band with a bold
// caption for one that has text.
void Office2013StylePrivate::drawMenuItemSeparator(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return;
    const QRect &r = item->rect;
    if (item->text.isEmpty()) {
        // The line starts after the icon column, to line up with the item texts; an
        // OfficePopupMenu has its line start near the left edge.
        const int c = (widget != nullptr && widget->inherits("OfficePopupMenu"))
            ? 0
            : q->proxy()->pixelMetric(QStyle::PM_ToolBarIconSize, option, widget);
        const QPen saved = painter->pen();
        painter->setPen(item->palette.color(QPalette::Light));
        const int y = r.y() + r.height() / 2 - 1;
        painter->drawLine(r.x() + c + 2, y, r.x() + r.width() - 4, y);
        painter->setPen(saved);
        return;
    }
    PainterStateGuard guard(painter);
    // The band covers the whole row, so it also hides a selection that drawMenuItem has painted by
    // then.
    painter->fillRect(r, item->palette.color(QPalette::Shadow));
    QFont font = item->font;
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(item->palette.color(QPalette::WindowText));
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (q->proxy()->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    painter->drawText(r.adjusted(3, 0, -3, -3), flags, item->text);
}

bool Office2013StylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    return drawMenuCheckMark(*this, option, painter, widget);
}

bool Office2013StylePrivate::drawPanelStatusBar(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->fillRect(option->rect, statusBarColor(option->palette));
    return true;
}

// getPaletteList chooses the QStatusBar text colours against the accent for the light themes and
// leaves WindowText alone for the dark one. A change of fill here needs a matching change there.
QColor Office2013StylePrivate::statusBarColor(const QPalette &palette) const
{
    return m_theme == 2 ? palette.color(QPalette::Window) : m_accentColor;
}

// Handles status bar buttons, the ribbon group's button and title-bar buttons. For other tool
// buttons it returns false with nothing painted.
bool Office2013StylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    // Matches a StatusButton anywhere, and other widgets only as direct children of a status bar.
    if (widget != nullptr
        && (widget->inherits("StatusButton")
            || (widget->parentWidget() != nullptr && widget->parentWidget()->inherits("QStatusBar")))) {
        const QColor base = option->palette.color(QPalette::Active, QPalette::Button);
        QColor fill = base;
        // The order sets the priority: pressed wins over hover, and hover over a checked or raised
        // button. QColor::lighter with a factor below 100 darkens, so a value of 200 becomes 160
        // when pressed and 240 under the mouse. With none of these flags the base colour stays.
        if (option->state & QStyle::State_Sunken)
            fill = base.lighter(80);
        else if (option->state & QStyle::State_MouseOver)
            fill = base.lighter(120);
        else if (option->state & (QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_On))
            fill = base.lighter(80);
        painter->fillRect(option->rect, fill);
        return true;
    }
    if (widget != nullptr && widget->inherits("RibbonGroup")) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button == nullptr)
            return false;
        // An open menu wins over hover.
        if (button->features & QStyleOptionButton::HasMenu)
            painter->fillRect(button->rect.adjusted(0, 0, -1, 0), button->palette.color(QPalette::Mid));
        else if (button->state & QStyle::State_MouseOver)
            painter->fillRect(button->rect, pixelAlpha(button->palette.color(QPalette::Mid), 103));
        // The divider near the right edge is drawn in every state, after the fill, which would
        // otherwise cover it.
        const QPen saved = painter->pen();
        painter->setPen(button->palette.color(QPalette::Midlight));
        const QRect &r = button->rect;
        painter->drawLine(r.right() - 1, r.bottom(), r.right() - 1, r.top());
        painter->setPen(saved);
        return true;
    }
    if (qstyleoption_cast<const QStyleOptionTitleBar *>(option) != nullptr)
        return CommonStylePrivate::drawPanelButtonTool(option, painter, widget);
    return false;
}

// Draws a row of dots, each a Midlight pixel with a Window pixel diagonally below it, which gives
// a raised look. The row runs across the tool bar: down the height of a horizontal one, along the
// width of a vertical one.
bool Office2013StylePrivate::drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QRect &r = option->rect;
    const QColor window = option->palette.color(QPalette::Window);
    const QColor midlight = option->palette.color(QPalette::Midlight);
    const bool horizontal = option->state & QStyle::State_Horizontal;
    const int extent = horizontal ? r.height() : r.width();
    // The bound keeps the dots off the far end. An extent of 22 gives o = 5, 9, 13 and 17; at 21
    // the test 20 < 18 fails.
    for (int o = 5; o - 1 < extent - 4; o += 4) {
        if (horizontal) {
            painter->fillRect(QRect(r.left() + 3, r.top() + o, 1, 1), window);
            painter->fillRect(QRect(r.left() + 2, r.top() + o - 1, 1, 1), midlight);
        } else {
            painter->fillRect(QRect(r.left() + o, r.top() + 3, 1, 1), window);
            painter->fillRect(QRect(r.left() + o - 1, r.top() + 2, 1, 1), midlight);
        }
    }
    return true;
}

// Draws three kinds of separator: the status bar's line, the ribbon group's line with an optional
// caption turned on its side, and the plain tool bar line.
bool Office2013StylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                                           const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    const QRect &r = option->rect;
    const bool horizontal = option->state & QStyle::State_Horizontal;
    if (widget != nullptr && widget->inherits("QStatusBar")) {
        const QPen saved = painter->pen();
        painter->setPen(option->palette.color(QPalette::Dark));
        const int w = r.width();
        const int h = r.height();
        if (horizontal)
            painter->drawLine(w / 2, 0, w / 2, h);
        else
            painter->drawLine(0, h / 2, w, h / 2);
        painter->setPen(saved);
        return true;
    }
    if (widget != nullptr && widget->inherits("RibbonGroup")) {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        // Reports the element as handled even though nothing is drawn, so no other separator takes
        // its place.
        if (group == nullptr)
            return true;
        const QColor c = group->palette.color(QPalette::Shadow);
        const QPen saved = painter->pen();
        painter->setPen(c);
        const int x = r.center().x();
        if (group->text.isEmpty()) {
            painter->drawLine(x, r.top(), x, r.bottom());
            painter->setPen(saved);
            return true;
        }
        const int tw = group->fontMetrics.boundingRect(group->text).width();
        // The caption's rectangle before rotation, hence the swapped sides: its width is the
        // separator's height.
        QRect rotated(0, 0, r.height(), r.width());
        // Distance of the caption from the bottom end, because the rotated text runs upwards. For
        // a separator 100 high with its top at 0 and a caption 40 wide, it is 1 at the bottom, 100
        // - 40 - 2 = 58 at the top and 30 - 2 = 28 when centred.
        int startInset = 1;
        if (group->textAlignment & Qt::AlignBottom) {
            painter->drawLine(x, r.top(), x, r.bottom() - tw - 4);
        } else if (group->textAlignment & Qt::AlignTop) {
            painter->drawLine(x, r.top() + tw, x, r.bottom());
            startInset = rotated.width() - tw - 2;
        } else {
            // Centred caption: the lines stop two pixels short of it.
            startInset = (rotated.width() - tw) / 2 - 2;
            // With those numbers the bottom is 99, so the lines run from 0 to 27 and from 71 to
            // 99, and the caption stands between them.
            const int captionBottom = r.bottom() - startInset;
            const int captionTop = captionBottom - tw - 4;
            painter->drawLine(x, r.top(), x, captionTop);
            painter->drawLine(x, captionBottom, x, r.bottom());
        }
        painter->setPen(saved);
        // Only WindowText matters here, as it is the role passed to drawItemText. Darkening by 200
        // halves the line colour's value, so the caption stands out from its line.
        QPalette palette;
        palette.setColor(QPalette::WindowText, c.darker(200));
        painter->save();
        // Moves the origin to the bottom left corner before turning, so that x then runs up the
        // separator and y across it.
        painter->translate(r.left(), r.bottom() + 1);
        painter->rotate(-90);
        const QRect textRect = rotated.adjusted(startInset, 1, -1, -1);
        q->proxy()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette,
                                 group->state & QStyle::State_Enabled, group->text, QPalette::WindowText);
        painter->restore();
        return true;
    }
    const QPen saved = painter->pen();
    // Taken from the window colour itself, so the line stays a slight shade of whatever the bar is
    // drawn on: a value of 228 gives 200.
    painter->setPen(option->palette.color(QPalette::Window).darker(114));
    if (horizontal)
        painter->drawLine(r.center().x(), r.top() + 3, r.center().x(), r.bottom() - 3);
    else
        painter->drawLine(r.left() + 3, r.center().y(), r.right() - 3, r.center().y());
    painter->setPen(saved);
    return true;
}

// Draws one line along the edge of the base that the bar's shape names. The guard puts the pen
// back on every path through the switch.
bool Office2013StylePrivate::drawFrameTabBarBase(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
    if (base == nullptr)
        return false;
    const QRect &r = base->rect;
    PainterStateGuard guard(painter);
    painter->setPen(base->palette.color(QPalette::Light).lighter(110));
    switch (base->shape) {
    case QTabBar::RoundedNorth:
        painter->drawLine(r.topRight(), r.topLeft());
        break;
    case QTabBar::RoundedSouth:
        painter->drawLine(r.bottomRight(), r.bottomLeft());
        break;
    case QTabBar::RoundedWest:
        painter->drawLine(r.bottomLeft(), r.topLeft());
        break;
    case QTabBar::RoundedEast:
        painter->drawLine(r.bottomRight(), r.topRight());
        break;
    case QTabBar::TriangularNorth:
    case QTabBar::TriangularSouth:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        // The qualified call goes straight to QProxyStyle, so it does not come back through this
        // style's own override.
        q->QProxyStyle::drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, widget);
        break;
    default:
        break;
    }
    return true;
}

// Every rounded tab is drawn as if it sat on the north side; the painter is turned or flipped
// first for the other sides. The guard is needed because the painter would otherwise keep that
// transformation for the next tab.
bool Office2013StylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (tab == nullptr)
        return false;
    PainterStateGuard guard(painter);
    const bool rtlHorizontal = tab->direction == Qt::RightToLeft
        && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth);
    // The tab at the right-hand end. In a right-to-left horizontal bar that is the first tab, not
    // the last.
    const QStyleOptionTab::TabPosition last = rtlHorizontal ? QStyleOptionTab::Beginning : QStyleOptionTab::End;
    QRect r = tab->rect;
    // Widens each tab but the rightmost by one pixel, so neighbours overlap and share one border
    // line.
    if (tab->position != QStyleOptionTab::OnlyOneTab && tab->position != last)
        r.adjust(0, 0, 1, 0);
    switch (tab->shape) {
    case QTabBar::RoundedNorth:
        break;
    case QTabBar::RoundedSouth:
        // Together these three steps leave x alone and turn y into height - 1 - y: in a tab 24
        // high, row 0 lands on row 23, so the tab opens upwards.
        painter->rotate(180);
        painter->translate(0, 1 - r.height());
        painter->scale(-1, 1);
        break;
    case QTabBar::RoundedWest:
        // Together these swap x and y, so the tab's top edge becomes the left edge of the bar. The
        // rectangle is swapped as well to land where it was.
        painter->rotate(270);
        painter->scale(-1, 1);
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    case QTabBar::RoundedEast:
        painter->rotate(90);
        // Must read the width before r is swapped on the next line. The result sends row 0 to
        // column width - 1, so the tab's top edge faces right.
        painter->translate(0, 1 - r.width());
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    default:
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, option, painter, widget);
        return true;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing on, a one pixel line is sharp only when it runs through pixel centres,
    // hence the half pixel shift. It follows the switch, so it applies along the turned axes.
    painter->translate(0.5, 0.5);
    const bool selected = tab->state & QStyle::State_Selected;
    const bool hover = tab->state & QStyle::State_MouseOver;
    const QColor color = selected ? tab->palette.color(QPalette::Base)
                                  : buttonHighlightColor(tab->palette, false, false, widget);
    // The outline reaches three pixels below the tab, where the page begins. An unselected tab
    // starts two pixels lower, which makes the selected one look raised.
    const QRect outline = r.adjusted(0, selected ? 0 : 2, -1, 3);
    // A tab that is neither selected nor under the mouse gets no shape at all and shows the bar
    // behind it.
    if (selected || hover) {
        painter->setPen(tab->palette.color(QPalette::Dark));
        painter->setBrush(color);
        orv_drawRect(painter, outline);
    }
    if (selected) {
        // The strip under the tab's bottom edge, over the outline's lower
        // line, so the selected tab opens into its page.
        painter->fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, outline.bottom() - r.bottom() + 2), color);
        // These single pixels touch up the ends of the strip's top row. They come after the strip,
        // which would paint over the inner ones.
        const QColor window = tab->palette.color(QPalette::Window);
        painter->fillRect(QRect(r.right() - 2, r.bottom() - 1, 1, 1), window);
        painter->fillRect(QRect(r.left(), r.bottom() - 1, 1, 1), window);
        painter->fillRect(QRect(r.right() - 1, r.bottom() - 1, 1, 1), window);
    }
    return true;
}

// Paints the title bar of a real QDockWidget; other widgets go to the base. A dock widget whose
// option has the wrong type counts as handled, with nothing painted.
bool Office2013StylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (widget == nullptr || !widget->inherits("QDockWidget"))
        return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
    const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
    if (dock == nullptr)
        return true;
    painter->fillRect(dock->rect, dock->palette.brush(QPalette::Shadow));
    // QPainter::drawRect covers one pixel more than the rectangle's size to the right and below,
    // so r is reduced to keep the border inside the title. The text is laid out in the same
    // rectangle.
    QRect r = dock->rect.adjusted(0, 0, -1, -1);
    if (dock->movable) {
        const QPen saved = painter->pen();
        painter->setPen(dock->palette.color(QPalette::Dark));
        painter->drawRect(r);
        painter->setPen(saved);
    }
    if (dock->title.isEmpty())
        return true;
    const bool vertical = dock->verticalTitleBar;
    // A vertical title is written from bottom to top: the sides are swapped and the origin moves
    // to the bottom left corner before the turn. A title bar 20 by 200 gives a text area 199 long
    // and 19 high, placed at the new origin.
    if (vertical) {
        painter->save();
        r = QRect(r.x(), r.y(), r.height(), r.width());
        painter->translate(dock->rect.left(), dock->rect.bottom() + 1);
        painter->rotate(-90);
        r.moveTopLeft(QPoint(0, 0));
    }
    QString title = dock->title;
    // ribbonStyleHint answers 1 to this hint, so titles are in capitals unless a proxy says
    // otherwise. The option's own title is not changed.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
        title = title.toUpper();
    // The side margins follow the font: a descent of 3 leaves 4 pixels on each side.
    const int d = painter->fontMetrics().descent();
    q->proxy()->drawItemText(painter, r.adjusted(d + 1, 1, -d - 1, -1),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, dock->palette,
                             dock->state & QStyle::State_Enabled, title, QPalette::WindowText);
    if (vertical)
        painter->restore();
    return true;
}

// Handles the backstage separator and the sunken panel of an MDI area, and returns false for other
// frames.
bool Office2013StylePrivate::drawShapedFrame(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr || widget == nullptr)
        return false;
    if (widget->inherits("RibbonBackstageSeparator")) {
        const QPen saved = painter->pen();
        painter->setPen(frame->palette.color(QPalette::Shadow));
        const QRect &r = frame->rect;
        // A horizontal line follows the top edge; any other shape is taken as vertical and follows
        // the left edge.
        if (frame->frameShape == QFrame::HLine)
            painter->drawLine(r.topLeft(), r.topRight());
        else
            painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(saved);
        return true;
    }
    const auto *area = qobject_cast<const QMdiArea *>(widget);
    if (area != nullptr && frame->frameShape == QFrame::Panel && (frame->state & QStyle::State_Sunken)) {
        const QTabBar *tabBar = area->findChild<QTabBar *>();
        // An MDI area without a tab bar shows its sub-windows freely and gets no frame, yet the
        // frame counts as handled.
        if (tabBar == nullptr)
            return true;
        // Clears two pixels beyond the frame too, and comes before the outline, which it would
        // otherwise cover.
        painter->fillRect(frame->rect.adjusted(-2, -2, 2, 2), frame->palette.color(QPalette::Window));
        const QSize hint = tabBar->sizeHint();
        QRect r = frame->rect;
        switch (area->tabPosition()) {
        case QTabWidget::North:
            // The frame starts one pixel inside the tab bar, so both share a line: a tab bar 25
            // high moves the top edge down by 24. The south side does the same from below.
            r.adjust(0, hint.height() - 1, 0, 0);
            break;
        case QTabWidget::South:
            r.adjust(0, 0, 0, 1 - hint.height());
            break;
        case QTabWidget::West:
            r.adjust(hint.width() - 1, 0, 1, 0);
            break;
        case QTabWidget::East:
            r.adjust(0, 0, -1, -1);
            break;
        }
        const QPen saved = painter->pen();
        painter->setPen(shadowFrame(frame->palette));
        orv_drawRect(painter, r);
        painter->setPen(saved);
        return true;
    }
    return false;
}

bool Office2013StylePrivate::drawPanelTipLabel(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QBrush b = option->palette.brush(QPalette::ToolTipBase);
    const QColor text = option->palette.color(QPalette::ToolTipText);
    // The border comes from the text colour, not the background: on a light tip the text colour is
    // lightened, on a dark one it is darkened, so the border is softer than the text.
    const QColor frame = orv_isColorLight(b.color()) ? lighter(text, 0.5) : darker(text, 0.55);
    qDrawPlainRect(painter, option->rect, frame, 1, &b);
    return true;
}

bool Office2013StylePrivate::drawSizeGrip(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QColor &a = m_accentColor;
    // Compares the sum of the three channels with 384, which is three times 128. An accent of (40,
    // 90, 160) sums to 290 and gets white dots; (200, 200, 100) sums to 500 and gets grey ones.
    const QColor color = (a.red() + a.green() + a.blue() + 1 < 384) ? QColor(Qt::white) : QColor(Qt::gray);
    const QRect &r = option->rect;
    // Builds a triangle of two pixel squares, four pixels apart, in the bottom right corner: three
    // in the lowest row, then two, then one, so the long sides follow the window's edges.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= 2 - i; ++j)
            painter->fillRect(QRect(r.right() - 2 - 4 * j, r.bottom() - 2 - 4 * i, 2, 2), color);
    }
    return true;
}

bool Office2013StylePrivate::drawToolBoxTabShape(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_UNUSED(widget);
    return OfficeDrawing::drawToolBoxTabShape(option, painter);
}
