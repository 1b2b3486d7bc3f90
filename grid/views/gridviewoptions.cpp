/*
 * Holds the appearance and behaviour settings of a grid view and of its table form. Many getters
 * ask the grid's style sheet first and fall back to the stored member, so a value just set may not
 * be the one read back. Setters store the value and then ask the view for a new layout or a
 * repaint, often only if the value differs. Some settings, such as the cell palette, margins and
 * drop flag, are kept on the grid widget itself and do nothing without one. Both option classes
 * reach the grid through their view, and either may be null.
 */
#include "gridviewoptions.h"

#include "gridbase.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviews_p.h"
#include "paintinghelpers.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// Builds a faint texture by painting the noise picture at 5 percent opacity onto a transparent
// pixmap of the same size. If the picture can't be loaded there is no size to work with, and a
// brush from an empty pixmap is returned.
QBrush defaultGroupsHeaderBrush()
{
    const QPixmap noise(QStringLiteral(":/res/acrylic_noise.png"));
    if (noise.isNull())
        return QBrush(QPixmap());
    QPixmap texture(noise.size());
    // A new pixmap has undefined content, and paint at 5 percent would let it show through.
    texture.fill(Qt::transparent);
    QPainter painter(&texture);
    painter.setOpacity(0.05);
    painter.fillRect(QRect(QPoint(0, 0), noise.size()), QBrush(noise));
    // Painting must be over before the pixmap is handed to the brush.
    painter.end();
    return QBrush(texture);
}

// Compares with a relative tolerance of one part in 10 to the 12th. For 1.0 and a value 1e-13
// larger the left side is about 0.1 and the right side 1, so they are equal. Zero equals only
// zero, which does not matter for zoom factors of 0.25 and up.
bool fuzzyEqual(double a, double b)
{
    return qAbs(a - b) * 1000000000000. <= qMin(qAbs(a), qAbs(b));
}

} // namespace

// Made without a QObject parent, so Qt's object tree does not delete the options; their lifetime
// is up to whoever holds them.
GridViewOptionsAbstract::GridViewOptionsAbstract(GridViewBase *view) : QObject(nullptr), m_view(view) {}

GridViewOptionsAbstract::~GridViewOptionsAbstract() = default;

// Without a view the request is dropped, so a setter then only stores its value. The flag is
// handed on as given; setters of fonts and cell sizes pass true.
void GridViewOptionsAbstract::relayout(bool metrics)
{
    if (m_view)
        m_view->requestUpdateLayout(metrics);
}

// For settings that leave the layout as it is, such as the focus frame or the colour of the fixed
// separator.
void GridViewOptionsAbstract::repaint()
{
    if (m_view)
        orv_repaintLayout(m_view);
}

// Members are set directly instead of through the setters, so creating the options asks for no
// layout. A groups header height of -1 means not set, and groupsHeaderHeight() then asks the
// style.
GridViewOptions::GridViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view),
      m_showWaitCursor(true),
      m_scrollBars(0),
      m_groupsHeader(true),
      m_scrollRowStyle(0),
      m_rowStyle(RowStyleNormal),
      m_columnAutoScroll(true),
      m_rowsAutoScroll(true),
      m_gridLines(Orvane::LinesBoth2D),
      m_gridLinePen(QBrush(Qt::gray), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_columnHeight(-1),
      m_cellWidth(-1),
      m_cellHeight(-1),
      m_sortEnabled(true),
      m_groupSortEnabled(true),
      m_modelDecoration(true),
      m_selectedDecorationOpacity(0.5),
      m_rubberBandSelection(true),
      m_borderColor(Qt::black),
      m_groupsHeaderBrush(defaultGroupsHeaderBrush()),
      m_groupsHeaderBorderPen(QBrush(Qt::transparent), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_groupsHeaderHeight(-1),
      m_groupsHeaderText(GridBase::tr_compatible("Drag a column header here to group by that column")),
      m_transparentBackground(false),
      m_filterEnabled(true),
      m_filterPanelHeight(-1),
      m_allowFilterEditor(true),
      m_findPanelPlaceholderText(GridBase::tr_compatible("Type here to find a text")),
      m_columnFilterPopupStyled(true),
      m_columnFilterPopupBorder(Qt::NoPen),
      m_dragEnabled(true),
      m_dragDropMode(QAbstractItemView::NoDragDrop),
      m_supportedDropActions(Qt::CopyAction | Qt::MoveAction),
      m_modelItemsDragEnabled(false),
      m_zoomEnabled(true),
      m_zoomFactor(1.0),
      m_zoomIndicatorActive(true),
      m_cellButtonAutoRaise(false),
      m_autoCreateColumns(true),
      m_mainMenuDisabled(false),
      m_summaryMenuDisabled(false),
      m_fieldChooserEnabled(true),
      m_findEnabled(true),
      m_selectionPolicy(RowSelection),
      m_newRowPlace(0),
      m_newRowText(GridBase::tr_compatible("Click here to add a new row")),
      m_alternatingRowColors(true),
      m_focusFrameEnabled(true),
      m_groupRowHeight(-1),
      m_footerSummaryVisible(false),
      m_groupSummaryPlace(SummaryHidden),
      m_columnHidingEnabled(true),
      m_columnMovingEnabled(true),
      m_lastColumnMovingEnabled(false),
      m_columnHidingOnGroupingEnabled(true),
      m_groupingEnabled(true),
      m_rowRemoveEnabled(true),
      m_keepFocusedRow(true),
      m_fastScrollEffect(false),
      m_focusFollowsMouse(false),
      m_previewRowEnabled(false),
      m_keepGroupLevelExpanded(-1),
      m_previewRowExpandStyle(PreviewKeepExpanded),
      m_previewRowHeight(50),
      m_previewRowText(GridBase::tr_compatible("PREVIEW")),
      m_newRowHighlightEffect(0),
      m_newRowFlashInterval(170),
      m_newRowOpacity(0.7),
      m_rowAutoHeight(false),
      m_columnHeaderHints(true),
      m_gestureEnabled(false)
{
    // The view may not have a grid yet; the font then stays the default one.
    if (view && view->grid())
        m_groupsHeaderTextFont = view->grid()->font();
}

// Takes back what these options may have switched on in the grid's widgets, which can outlive
// them. Touch events are switched off only if setGestureEnabled() turned them on.
GridViewOptions::~GridViewOptions()
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (!grid)
        return;
    grid->setAcceptDrops(false);
    if (m_gestureEnabled) {
        m_gestureEnabled = false;
        if (grid->viewport())
            grid->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    }
}

// An invalid QVariant means there is no value from the style sheet, and the getters then use their
// member. With 24 in the sheet, setColumnHeight(30) stores 30 but columnHeight() keeps returning
// 24; the 30 shows once the sheet gives no value.
QVariant GridViewOptions::styleSheetValue(int slot) const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->styleSheetProperty(slot) : QVariant();
}

void GridViewOptions::refreshFindPanel()
{
    if (view())
        orv_updateFindPanelStyle(view());
}

// Takes over fonts and the grid line colour from the grid after a change there. Does nothing
// without a grid.
void GridViewOptions::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (!grid)
        return;
    // The change is compared as a whole value, not bit by bit. Both fonts are replaced here,
    // including those set through setColumnFont() and setCellFont().
    if (changes == All || changes == FontChanged) {
        m_columnFont = QFont(grid->font(), grid);
        m_cellFont = QFont(grid->font(), grid);
    }
    if (changes == All || changes == PaletteChanged || changes == StyleChanged) {
        QStyleOption option;
        option.initFrom(grid);
        // The style returns the colour packed in an int, so it is cast back to the unsigned QRgb.
        // Only the brush of the pen is replaced; its width and line style stay.
        const int rgba = grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid);
        m_gridLinePen.setBrush(QBrush(QColor::fromRgba(QRgb(rgba))));
    }
}

// The comparison spares a layout when nothing changes. Many setters below follow the same pattern.
void GridViewOptions::setGroupsHeader(bool groupsHeader)
{
    if (m_groupsHeader == groupsHeader)
        return;
    m_groupsHeader = groupsHeader;
    relayout();
}

void GridViewOptions::setScrollRowStyle(Orvane::ScrollItemStyle style)
{
    if (m_scrollRowStyle == style)
        return;
    m_scrollRowStyle = style;
    relayout();
}

void GridViewOptions::setRowStyle(RowStyle style)
{
    if (m_rowStyle == style)
        return;
    m_rowStyle = style;
    relayout();
}

void GridViewOptions::setGridLines(Orvane::LinesStyle lines)
{
    m_gridLines = lines;
    relayout(true);
}

// Works on a copy, so the width from the style sheet is never stored and the pen that was set
// comes back once the sheet gives no value.
QPen GridViewOptions::gridLinePen() const
{
    QPen pen = m_gridLinePen;
    const QVariant width = styleSheetValue(GridStyleSheetInfo::GridLineWidth);
    if (width.isValid())
        pen.setWidth(width.toInt());
    return pen;
}

void GridViewOptions::setGridLinePen(const QPen &pen)
{
    m_gridLinePen = pen;
    relayout(true);
}

void GridViewOptions::setGridLineBrush(const QBrush &brush)
{
    m_gridLinePen.setBrush(brush);
    relayout(true);
}

void GridViewOptions::setGridLineColor(const QColor &color)
{
    m_gridLinePen.setColor(color);
}

// Goes through gridLinePen() so that a width from the style sheet counts here too.
int GridViewOptions::gridLineWidth() const
{
    return gridLinePen().width();
}

void GridViewOptions::setGridLineWidth(int width)
{
    // Compares with the stored width, not the one in effect, so a new value is kept even while a
    // style sheet hides it.
    if (m_gridLinePen.width() == width)
        return;
    m_gridLinePen.setWidth(width);
    relayout(true);
}

int GridViewOptions::columnHeight() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::ColumnHeight);
    return value.isValid() ? value.toInt() : m_columnHeight;
}

void GridViewOptions::setColumnHeight(int height)
{
    m_columnHeight = height;
    relayout(true);
}

void GridViewOptions::setColumnFont(const QFont &font)
{
    m_columnFont = font;
    relayout(true);
}

// A pen equal to a default QPen() counts as not set. The replacement is built on each call from
// the grid's current text brush, so it follows palette changes without being stored.
QPen GridViewOptions::columnPen() const
{
    if (m_columnPen == QPen()) {
        GridBase *grid = view() ? view()->grid() : nullptr;
        const QBrush text = grid ? grid->palette().brush(QPalette::Text) : QBrush(Qt::black);
        return QPen(text, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }
    return m_columnPen;
}

void GridViewOptions::setCellWidth(int width)
{
    m_cellWidth = width;
    relayout(true);
}

int GridViewOptions::cellHeight() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::CellHeight);
    return value.isValid() ? value.toInt() : m_cellHeight;
}

void GridViewOptions::setCellHeight(int height)
{
    m_cellHeight = height;
    relayout(true);
}

void GridViewOptions::setCellFont(const QFont &font)
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    // Binding the font to the grid makes its point size resolve against the grid's own screen
    // resolution. Without a grid the font is stored as given.
    m_cellFont = grid ? QFont(font, grid) : font;
    relayout(true);
}

// Looks for a font set for this depth, then for the common one stored under -1, and last takes the
// cell font. If only -1 has a font, depth 2 misses and the call for -1 finds it. The recursion
// goes one step at most, since -1 returns by itself.
QFont GridViewOptions::groupRowFont(int depth) const
{
    const auto it = m_groupRowFonts.constFind(depth);
    if (it != m_groupRowFonts.constEnd())
        return it->resolve(m_cellFont);
    if (depth == -1)
        return m_cellFont;
    return groupRowFont(-1);
}

void GridViewOptions::setGroupRowFont(const QFont &font, int depth)
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    // Any negative depth is stored under -1, the entry that depths without a font of their own
    // use: -5 and -1 set the same font.
    m_groupRowFonts.insert(depth < 0 ? -1 : depth, grid ? QFont(font, grid) : font);
    relayout(true);
}

// Switching sorting off also clears the sorting in force. Switching it on again does not bring
// that back.
void GridViewOptions::setSortEnabled(bool enabled)
{
    m_sortEnabled = enabled;
    if (!enabled && view())
        view()->clearSorting();
}

// Switching this off makes the same clearSorting() call as setSortEnabled(), so it is not limited
// to the order of groups.
void GridViewOptions::setGroupSortEnabled(bool enabled)
{
    m_groupSortEnabled = enabled;
    if (!enabled && view())
        view()->clearSorting();
}

void GridViewOptions::setModelDecoration(bool enabled)
{
    if (m_modelDecoration == enabled)
        return;
    m_modelDecoration = enabled;
    relayout(true);
}

QBrush GridViewOptions::groupsHeaderBrush() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::HeaderBrush);
    return value.isValid() ? value.value<QBrush>() : m_groupsHeaderBrush;
}

QColor GridViewOptions::groupsHeaderColor() const
{
    return groupsHeaderBrush().color();
}

// Each of the three style sheet values replaces only its own part of the stored pen. If the sheet
// gives just a colour, the width and line style are still those of the stored pen.
QPen GridViewOptions::groupsHeaderBorderPen() const
{
    const QVariant style = styleSheetValue(GridStyleSheetInfo::HeaderBorderStyle);
    const QVariant color = styleSheetValue(GridStyleSheetInfo::HeaderBorderColor);
    const QVariant size = styleSheetValue(GridStyleSheetInfo::HeaderBorderSize);
    if (!style.isValid() && !color.isValid() && !size.isValid())
        return m_groupsHeaderBorderPen;
    QPen pen = m_groupsHeaderBorderPen;
    if (style.isValid())
        pen.setStyle(borderStyleToPenStyle(style.toInt()));
    if (color.isValid())
        pen.setColor(color.value<QColor>());
    if (size.isValid())
        pen.setWidth(size.toInt());
    return pen;
}

void GridViewOptions::setGroupsHeaderBorderPen(const QPen &pen)
{
    m_groupsHeaderBorderPen = pen;
    relayout(true);
}

// The first valid source wins: style sheet, colour that was set, button text of the theme's shade
// palette, and black when there is no theme manager.
QColor GridViewOptions::groupsHeaderTextColor() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::HeaderTextColor);
    if (value.isValid())
        return value.value<QColor>();
    if (m_groupsHeaderTextColor.isValid())
        return m_groupsHeaderTextColor;
    GridThemeManager *manager = GridBase::themeManager();
    return manager ? manager->shadePalette().color(QPalette::ButtonText) : QColor(Qt::black);
}

void GridViewOptions::setGroupsHeaderTextColor(const QColor &color)
{
    if (m_groupsHeaderTextColor == color)
        return;
    m_groupsHeaderTextColor = color;
    // The colour does not affect the layout, so only the find panel is brought up to date.
    refreshFindPanel();
}

// Starts from the style sheet's font or else the stored one, then lays size and family over it.
// With a stored 10 point font and a sheet that gives only size 14, the result has the stored
// family at 14 pixels.
QFont GridViewOptions::groupsHeaderTextFont() const
{
    const QVariant font = styleSheetValue(GridStyleSheetInfo::HeaderTextFont);
    QFont result = font.isValid() ? font.value<QFont>() : m_groupsHeaderTextFont;
    const QVariant size = styleSheetValue(GridStyleSheetInfo::HeaderTextFontSize);
    // QFont takes only pixel sizes above 0, so other values leave the size as it was.
    if (size.isValid() && size.toInt() > 0)
        result.setPixelSize(size.toInt());
    const QVariant family = styleSheetValue(GridStyleSheetInfo::HeaderTextFontFamily);
    if (family.isValid())
        result.setFamily(family.toString());
    return result;
}

void GridViewOptions::setGroupsHeaderTextFont(const QFont &font)
{
    if (m_groupsHeaderTextFont == font)
        return;
    m_groupsHeaderTextFont = font;
    refreshFindPanel();
}

// Style sheet first, then the stored height, and with -1 a custom pixel metric. A stored height of
// 0 is therefore a real height and not a request for the default.
int GridViewOptions::groupsHeaderHeight() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::HeaderHeight);
    if (value.isValid())
        return value.toInt();
    if (m_groupsHeaderHeight != -1)
        return m_groupsHeaderHeight;
    GridBase *grid = view() ? view()->grid() : nullptr;
    return orv_getPixelMetric(int(QStyle::PM_CustomBase) + 9, grid);
}

void GridViewOptions::setGroupsHeaderHeight(int height)
{
    if (m_groupsHeaderHeight == height)
        return;
    m_groupsHeaderHeight = height;
    relayout(true);
}

void GridViewOptions::setTransparentBackground(bool transparent)
{
    if (m_transparentBackground == transparent)
        return;
    m_transparentBackground = transparent;
    relayout();
}

void GridViewOptions::setFilterEnabled(bool enabled)
{
    if (m_filterEnabled == enabled)
        return;
    m_filterEnabled = enabled;
    relayout();
}

void GridViewOptions::setFilterPanelHeight(int height)
{
    if (m_filterPanelHeight == height)
        return;
    m_filterPanelHeight = height;
    relayout();
}

void GridViewOptions::setAllowFilterEditor(bool allow)
{
    if (m_allowFilterEditor == allow)
        return;
    m_allowFilterEditor = allow;
    relayout();
}

void GridViewOptions::setFindPanelPlaceholderText(const QString &text)
{
    if (m_findPanelPlaceholderText == text)
        return;
    m_findPanelPlaceholderText = text;
    refreshFindPanel();
}

void GridViewOptions::setColumnFilterPopupStyled(bool styled)
{
    if (m_columnFilterPopupStyled == styled)
        return;
    m_columnFilterPopupStyled = styled;
    relayout();
}

// A pen equal to QPen(Qt::NoPen) counts as not set. A 1 wide pen is then made on each call from
// the theme's light brush, or light gray without a theme manager, so a change of theme is
// followed.
QPen GridViewOptions::columnFilterPopupBorder() const
{
    if (m_columnFilterPopupBorder == QPen(Qt::NoPen)) {
        GridThemeManager *manager = GridBase::themeManager();
        const QBrush light = manager ? manager->shadePalette().brush(QPalette::Light) : QBrush(Qt::lightGray);
        return QPen(light, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }
    return m_columnFilterPopupBorder;
}

void GridViewOptions::setColumnFilterPopupBorder(const QPen &border)
{
    if (m_columnFilterPopupBorder == border)
        return;
    m_columnFilterPopupBorder = border;
    relayout();
}

// Splits the mode into a drag flag kept here and a drop flag kept on the grid. DragOnly gives drag
// without drop, DropOnly the reverse, DragDrop and InternalMove both, NoDragDrop neither. Setting
// the same mode again still applies both flags, which undoes an earlier setDropEnabled().
void GridViewOptions::setDragDropMode(QAbstractItemView::DragDropMode mode)
{
    m_dragDropMode = mode;
    m_dragEnabled = mode == QAbstractItemView::DragOnly || mode == QAbstractItemView::DragDrop
                    || mode == QAbstractItemView::InternalMove;
    const bool drops = mode == QAbstractItemView::DropOnly || mode == QAbstractItemView::DragDrop
                       || mode == QAbstractItemView::InternalMove;
    if (view() && view()->grid())
        view()->grid()->setAcceptDrops(drops);
}

void GridViewOptions::setZoomEnabled(bool enabled)
{
    if (m_zoomEnabled == enabled)
        return;
    m_zoomEnabled = enabled;
    // Header sizes in the cache belong to the old zoom state, so they must go before the new
    // layout is requested. setZoomFactor() does the same.
    if (view())
        orv_clearHeaderSizeCache(view());
    relayout(true);
}

// Holds the factor between 0.25 and 100 and reports it in percent: 1.25 emits 125, and 0.1 becomes
// 0.25 and emits 25.
void GridViewOptions::setZoomFactor(double factor)
{
    // NaN and absurd factors (a layout document may carry any number) would overflow the int conversions of
    // every scaled size: NaN is ignored, large factors are held at a generous upper bound.
    if (qIsNaN(factor))
        return;
    factor = qBound(0.25, factor, 100.0);
    // Compared after the bounds are applied, so asking for 200 while the factor is already 100
    // changes nothing and emits nothing. Infinity ends at the upper bound in the same way.
    if (fuzzyEqual(factor, m_zoomFactor))
        return;
    m_zoomFactor = factor;
    if (view()) {
        orv_clearHeaderSizeCache(view());
        orv_showZoomIndicator(view(), factor);
    }
    relayout(true);
    // Last: a receiver may delete the view, and these options with it.
    if (GridViewBase *v = view())
        Q_EMIT v->zoomChanged(qRound(factor * 100.0));
}

void GridViewOptions::setCellButtonAutoRaise(bool b)
{
    m_cellButtonAutoRaise = b;
    repaint();
}

// The update bracket joins hiding the chooser and the layout request into one update. The view is
// fetched once, so that the begin and end calls go to the same object.
void GridViewOptions::setFieldChooserEnabled(bool enabled)
{
    if (m_fieldChooserEnabled == enabled)
        return;
    GridViewBase *v = view();
    if (v)
        v->beginUpdate();
    m_fieldChooserEnabled = enabled;
    if (!enabled && v)
        v->hideFieldChooser();
    relayout();
    if (v)
        v->endUpdate();
}

void GridViewOptions::setFindEnabled(bool enabled)
{
    if (m_findEnabled == enabled)
        return;
    m_findEnabled = enabled;
    // Only switching off acts at once; switching on does not open the panel.
    if (!enabled && view())
        view()->hideFindPanel(true);
}

void GridViewOptions::setNewRowPlace(Orvane::ItemPosition place)
{
    if (m_newRowPlace == place)
        return;
    m_newRowPlace = place;
    relayout();
}

void GridViewOptions::setFocusFrameEnabled(bool enabled)
{
    if (m_focusFrameEnabled == enabled)
        return;
    m_focusFrameEnabled = enabled;
    repaint();
}

void GridViewOptions::setGroupRowHeight(int height)
{
    if (m_groupRowHeight == height)
        return;
    m_groupRowHeight = height;
    relayout(true);
}

// Builds the palette for group rows at one depth in layers, where a later one wins: theme or grid
// colours, a shade computed from the depth, the palette stored for that depth, and last a style
// sheet colour.
QPalette GridViewOptions::groupPalette(int depth) const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    GridThemeManager *manager = GridBase::themeManager();
    const bool themed = manager && manager->hasShadeColor();
    QPalette p = themed ? manager->shadePalette() : (grid ? grid->palette() : QPalette());
    // The base colour for the shading comes from the same source as the palette: the theme's light
    // colour if it has a shade colour, else the window colour.
    const QColor c = themed ? manager->shadePalette().color(QPalette::Light) : p.color(QPalette::Window);
    const QColor bright =
        themed ? manager->shadePalette().color(QPalette::BrightText) : p.color(QPalette::ButtonText);
    p.setBrush(QPalette::All, QPalette::BrightText, QBrush(bright));
    // Brings any depth into 0 to 9, so the shades repeat every ten levels. The added 10 is needed
    // because % keeps the sign in C++: -1 gives -1, then 9 and 9. Depth 13 gives 3, which means
    // darker(140) on a light base and lighter(180) on a dark one.
    const int k = ((depth % 10) + 10) % 10;
    const QColor dark = orv_isColorLight(c) ? c.darker(200 - 20 * k) : c.lighter(120 + 20 * k);
    p.setBrush(QPalette::All, QPalette::Dark, QBrush(dark));
    const auto it = m_groupPalettes.constFind(depth);
    if (it != m_groupPalettes.constEnd())
        p = it->resolve(p);
    // The style sheet has eight level slots, reached by adding the depth to the first, so those
    // slots must stay consecutive. Deeper levels keep the colour found above.
    if (depth >= 0 && depth <= 7) {
        const QVariant level = styleSheetValue(GridStyleSheetInfo::GroupColorLevel0 + depth);
        if (level.isValid())
            p.setBrush(QPalette::All, QPalette::Dark, QBrush(level.value<QColor>()));
    }
    return p;
}

void GridViewOptions::setFooterSummaryVisible(bool visible)
{
    if (m_footerSummaryVisible == visible)
        return;
    m_footerSummaryVisible = visible;
    relayout(true);
}

void GridViewOptions::setGroupSummaryPlace(GroupSummaryPlace place)
{
    if (m_groupSummaryPlace == place)
        return;
    m_groupSummaryPlace = place;
    // The focus of the rows is updated before the layout is requested, as the place of the summary
    // has already changed.
    if (view())
        orv_updateRowsFocus(view());
    relayout(true);
}

void GridViewOptions::setGroupingEnabled(bool enabled)
{
    m_groupingEnabled = enabled;
    // Groups in force are cleared when grouping is switched off; switching it on does not restore
    // them.
    if (!enabled && view())
        view()->clearGrouping();
}

void GridViewOptions::setRowRemoveEnabled(bool enabled)
{
    if (m_rowRemoveEnabled == enabled)
        return;
    m_rowRemoveEnabled = enabled;
    relayout();
}

void GridViewOptions::setPreviewRowEnabled(bool enabled)
{
    if (m_previewRowEnabled == enabled)
        return;
    m_previewRowEnabled = enabled;
    // Row states belong to the old setting, so they are cleaned up before the new layout is
    // requested.
    if (view())
        orv_cleanupRowStates(view(), true);
    relayout();
}

int GridViewOptions::keepGroupLevelExpanded() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::KeepGroupLevelExpanded);
    return value.isValid() ? value.toInt() : m_keepGroupLevelExpanded;
}

void GridViewOptions::setPreviewRowExpandStyle(PreviewRowExpandStyle style)
{
    if (m_previewRowExpandStyle == style)
        return;
    m_previewRowExpandStyle = style;
    if (view())
        orv_cleanupRowStates(view(), true);
    relayout(true);
}

// A yes or no front for the expand style: true asks for PreviewExpandTextButton, false for
// PreviewKeepExpanded. Whatever other style was set is replaced.
void GridViewOptions::setPreviewExpandButtonVisible(bool visible)
{
    const PreviewRowExpandStyle wanted = visible ? PreviewExpandTextButton : PreviewKeepExpanded;
    if (m_previewRowExpandStyle == wanted)
        return;
    setPreviewRowExpandStyle(wanted);
}

void GridViewOptions::setPreviewRowHeight(int height)
{
    if (m_previewRowHeight == height)
        return;
    m_previewRowHeight = height;
    relayout(true);
}

void GridViewOptions::setPreviewRowText(const QString &text)
{
    if (m_previewRowText == text)
        return;
    m_previewRowText = text;
    relayout(true);
}

bool GridViewOptions::rowAutoHeight() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::RowAutoHeight);
    return value.isValid() ? value.toBool() : m_rowAutoHeight;
}

void GridViewOptions::setRowAutoHeight(bool autoHeight)
{
    if (m_rowAutoHeight == autoHeight)
        return;
    m_rowAutoHeight = autoHeight;
    relayout(true);
}

// The flag is kept even without a grid. The attribute goes on the viewport, the child widget that
// gets the touch events of a scroll area, and the destructor relies on the flag to take it back.
void GridViewOptions::setGestureEnabled(bool enabled)
{
    if (m_gestureEnabled == enabled)
        return;
    m_gestureEnabled = enabled;
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (grid && grid->viewport())
        grid->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, enabled);
}

// Without a style sheet value this is the grid palette's colour for its background role; without a
// grid it is an invalid colour.
QColor GridViewOptions::backgroundColor() const
{
    const QVariant value = styleSheetValue(GridStyleSheetInfo::ViewBackgroundColor);
    if (value.isValid())
        return value.value<QColor>();
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->palette().color(grid->backgroundRole()) : QColor();
}

// Nothing is stored in the options: the colour goes into the grid's palette and is lost when there
// is no grid. A style sheet colour still wins when reading it back.
void GridViewOptions::setBackgroundColor(const QColor &color)
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (!grid)
        return;
    // The palette is changed on a copy and set as a whole, so that the widget learns of the
    // change.
    QPalette palette = grid->palette();
    palette.setBrush(QPalette::All, grid->backgroundRole(), QBrush(color));
    grid->setPalette(palette);
}

QPalette GridViewOptions::cellPalette() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->palette() : QPalette();
}

// This is the palette of the whole grid widget, not of the cells alone. It also replaces a colour
// set through setBackgroundColor().
void GridViewOptions::setCellPalette(const QPalette &palette)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr)
        grid->setPalette(palette);
}

QMargins GridViewOptions::borderMargins() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->contentsMargins() : QMargins();
}

void GridViewOptions::setBorderMargins(const QMargins &margins)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr)
        grid->setContentsMargins(margins);
}

bool GridViewOptions::borderStyled() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid && grid->frameShape() == QFrame::StyledPanel;
}

// False gives a plain panel frame and not a missing one.
void GridViewOptions::setBorderStyled(bool styled)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr)
        grid->setFrameShape(styled ? QFrame::StyledPanel : QFrame::Panel);
}

int GridViewOptions::borderWidth() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    // QFrame has two line widths and the larger one counts. setBorderWidth() sets both, so a width
    // of 3 reads back as max(3, 3) = 3.
    return grid ? qMax(grid->lineWidth(), grid->midLineWidth()) : 0;
}

void GridViewOptions::setBorderWidth(int width)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr) {
        grid->setLineWidth(width);
        grid->setMidLineWidth(width);
    }
}

bool GridViewOptions::dropEnabled() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid && grid->acceptDrops();
}

// Writes the same grid flag as setDragDropMode(), so the later of the two calls decides. The
// stored drag and drop mode is not changed.
void GridViewOptions::setDropEnabled(bool enabled)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr)
        grid->setAcceptDrops(enabled);
}

bool GridViewOptions::isScrollBarsTransparent() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    return grid && grid->isScrollBarsTransparent();
}

void GridViewOptions::setScrollBarsTransparent(bool transparent)
{
    if (GridBase *grid = view() ? view()->grid() : nullptr) {
        grid->setScrollBarsTransparent(transparent);
        // Kinetic animation is tied to transparent scroll bars: both go on and off together.
        grid->setKineticAnimationEnabled(transparent);
    }
}

bool GridViewOptions::filterAutoHide() const
{
    return view() ? orv_filterAutoHide(view()) : false;
}

// The value is handed to the view's side and not kept here, so without a view it is lost.
void GridViewOptions::setFilterAutoHide(bool autoHide)
{
    if (!view())
        return;
    orv_setFilterAutoHide(view(), autoHide);
    relayout();
}

// Table options.

GridTableViewOptions::GridTableViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view),
      m_columnAutoWidth(false),
      m_columnsHeader(true),
      m_columnsQuickMenuVisible(true),
      m_columnsQuickCustomization(true),
      m_rowsQuickSelection(false),
      m_rowFrozenButtonVisible(false),
      m_frozenPlaceQuickSelection(false),
      m_columnsQuickCustomizationMaxDropDownCount(15),
      m_fixedSeparatorPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_columnHorSizingEnabled(true),
      m_showResizeContent(true),
      m_rowSizingEnabled(false)
{
}

GridTableViewOptions::~GridTableViewOptions() = default;

// Gives null for a null view and for a view that is not a table view, so callers have to check.
// The options belong to the table view, and the pointer must not be used after the view is gone.
GridTableViewOptions *GridTableViewOptions::get(GridViewBase *view)
{
    GridTableView *table = qobject_cast<GridTableView *>(view);
    return table ? &table->tableOptions() : nullptr;
}

// Nothing to refresh: the table options keep no copy of the grid's fonts or palette, and style
// sheet values are read afresh on each call.
void GridTableViewOptions::updateOptions(GridViewOptionsAbstract::Changes) {}

// styleSheetValue() belongs to GridViewOptions, so the table options ask the grid directly, by the
// same rule: the sheet first, then the member.
bool GridTableViewOptions::columnAutoWidth() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    const QVariant value = grid ? grid->styleSheetProperty(GridStyleSheetInfo::ColumnAutoWidth) : QVariant();
    return value.isValid() ? value.toBool() : m_columnAutoWidth;
}

// There is no comparison with the old value, so each call asks for a layout, held inside one
// update bracket.
void GridTableViewOptions::setColumnAutoWidth(bool autoWidth)
{
    GridViewBase *v = view();
    if (v)
        v->beginUpdate();
    m_columnAutoWidth = autoWidth;
    relayout();
    if (v)
        v->endUpdate();
}

void GridTableViewOptions::setColumnsHeader(bool columnsHeader)
{
    m_columnsHeader = columnsHeader;
    if (GridViewBase *v = view()) {
        for (GridColumnBase *column : v->columns()) {
            // Columns that are hidden are passed over, so switching the header does not bring them
            // back.
            if (v->isColumnVisible(column))
                column->setVisible(true);
        }
    }
    relayout();
}

void GridTableViewOptions::setColumnsQuickMenuVisible(bool visible)
{
    if (m_columnsQuickMenuVisible == visible)
        return;
    m_columnsQuickMenuVisible = visible;
    relayout();
}

void GridTableViewOptions::setColumnsQuickCustomization(bool enabled)
{
    if (m_columnsQuickCustomization == enabled)
        return;
    m_columnsQuickCustomization = enabled;
    relayout();
}

void GridTableViewOptions::setRowsQuickSelection(bool enabled)
{
    if (m_rowsQuickSelection == enabled)
        return;
    m_rowsQuickSelection = enabled;
    relayout();
}

void GridTableViewOptions::setRowFrozenButtonVisible(bool visible)
{
    m_rowFrozenButtonVisible = visible;
    relayout();
}

void GridTableViewOptions::setFrozenPlaceQuickSelection(bool visible)
{
    m_frozenPlaceQuickSelection = visible;
    relayout();
}

void GridTableViewOptions::setColumnsQuickCustomizationMaxDropDownCount(int dropDownCount)
{
    if (m_columnsQuickCustomizationMaxDropDownCount == dropDownCount)
        return;
    m_columnsQuickCustomizationMaxDropDownCount = dropDownCount;
    // The new limit goes straight to the quick button, without a layout.
    if (view())
        orv_setQuickButtonMaxDropDownCount(view(), dropDownCount);
}

// Style, colour and width from the style sheet each replace only their part of the stored pen.
// With a sheet that sets just the width to 4, the default pen stays solid and black and becomes 4
// wide.
QPen GridTableViewOptions::fixedSeparatorPen() const
{
    QPen pen = m_fixedSeparatorPen;
    GridBase *grid = view() ? view()->grid() : nullptr;
    if (!grid)
        return pen;
    const QVariant style = grid->styleSheetProperty(GridStyleSheetInfo::FixedSeparatorStyle);
    const QVariant color = grid->styleSheetProperty(GridStyleSheetInfo::FixedSeparatorColor);
    const QVariant width = grid->styleSheetProperty(GridStyleSheetInfo::FixedSeparatorWidth);
    if (style.isValid())
        pen.setStyle(borderStyleToPenStyle(style.toInt()));
    if (color.isValid())
        pen.setColor(color.value<QColor>());
    if (width.isValid())
        pen.setWidth(width.toInt());
    return pen;
}

void GridTableViewOptions::setFixedSeparatorPen(const QPen &pen)
{
    m_fixedSeparatorPen = pen;
    repaint();
}

QColor GridTableViewOptions::fixedSeparatorColor() const
{
    return fixedSeparatorPen().color();
}

// Changes the stored pen only, so fixedSeparatorColor() keeps returning a style sheet colour if
// there is one.
void GridTableViewOptions::setFixedSeparatorColor(const QColor &color)
{
    m_fixedSeparatorPen.setColor(color);
    repaint();
}

// The same rule as in fixedSeparatorPen(), asked for the width alone, so a change to one has to be
// made in the other.
int GridTableViewOptions::fixedSeparatorWidth() const
{
    GridBase *grid = view() ? view()->grid() : nullptr;
    const QVariant width = grid ? grid->styleSheetProperty(GridStyleSheetInfo::FixedSeparatorWidth) : QVariant();
    return width.isValid() ? width.toInt() : m_fixedSeparatorPen.width();
}

void GridTableViewOptions::setFixedSeparatorWidth(int width)
{
    m_fixedSeparatorPen.setWidth(width);
    repaint();
}

void GridTableViewOptions::setRowSizingEnabled(bool enabled)
{
    if (m_rowSizingEnabled == enabled)
        return;
    m_rowSizingEnabled = enabled;
    // As with the preview row, states made under the old setting are cleaned up before the new
    // layout is requested.
    if (view())
        orv_cleanupRowStates(view(), true);
    relayout();
}
