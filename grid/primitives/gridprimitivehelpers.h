#ifndef GRIDPRIMITIVEHELPERS_H
#define GRIDPRIMITIVEHELPERS_H

#include "gridrow.h"
#include "gridthememanager.h"
#include "orvanegrid_global.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>

QT_BEGIN_NAMESPACE
class QPainter;
class QTextDocument;
class QWidget;
QT_END_NAMESPACE

class GridBase;
class GridColumnBase;
class GridEditorStyleOption;
class GridModelDataBinding;
class GridViewBase;
class GridViewOptions;

// Measuring and painting helpers shared by headers, buttons, cells, editors
// and the viewport placeholder.

// Half away from zero, as widths and offsets are rounded everywhere in the layout.
inline int orv_roundAway(double value)
{
    return value >= 0 ? int(std::floor(value + 0.5)) : -int(std::floor(-value + 0.5));
}

// Height of the splitter between the pinned and the scrolling rows.
constexpr int GridSplitterThickness = 5;

// The complex control that styles draw a column header section with.
const QStyle::ComplexControl GridHeaderSectionControl = QStyle::ComplexControl(0xF0000007);

// The font at a zoom factor (point size, or pixel size for pixel-sized fonts).
ORVANE_GRID_EXPORT QFont orv_scaledFont(const QFont &font, double zoom);

// Size of an icon and a caption with the header margins, at a zoom factor.
ORVANE_GRID_EXPORT QSize orv_captionSizeHint(const QWidget *widget, const GridColumnBase *column, const QFont &font,
                                             double zoom, const QString &text, QTextDocument *document);

// The last text measured by orv_drawIconText for one caller: measuring shapes the text as drawing does, so a
// cell repainted with an unchanged value skips it.
struct OrvTextWidthCache
{
    QString text;
    QFont font;
    int dpi = -1;
    int width = -1;
};

// Draws an icon and a single-line text (elided, optionally highlighting every
// occurrence of `highlight`); returns the text area left after the icon.
ORVANE_GRID_EXPORT QRect orv_drawIconText(QPainter *painter, Qt::LayoutDirection direction,
                                          const QPalette &palette, const QRect &rect, const QIcon &icon,
                                          const QSize &iconSize, bool enabled, Qt::Alignment iconAlignment,
                                          const QString &text, Qt::Alignment textAlignment,
                                          Qt::TextElideMode elideMode, int spacing, bool *fits = nullptr,
                                          const QString &highlight = QString(),
                                          Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive,
                                          OrvTextWidthCache *widthCache = nullptr);

// The icon of a kind; the kinds a grid's style sheet can replace use its pixmap scaled to size.
ORVANE_GRID_EXPORT QIcon orv_getIcon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid);

// Fills a cell's style option from the view, the row and the model's decoration roles.
ORVANE_GRID_EXPORT void orv_initCellStyleOption(GridViewBase *view, GridEditorStyleOption *option,
                                                GridModelDataBinding *binding, const GridRow &row, int column,
                                                bool focusByColumn, bool selected, bool enabled, bool focusedRow,
                                                bool mouseOver, const QRect &rect, int alignment);

// The colour a cell drawn from option lies on: its own background, the
// selection's, the alternate rows' or the base.
ORVANE_GRID_EXPORT QColor orv_cellGround(const QStyleOptionViewItem &option);

ORVANE_GRID_EXPORT void orv_paintRemoveButton(QPainter *painter, const QRect &rect, bool hovered, bool pressed,
                                              const QWidget *widget);
ORVANE_GRID_EXPORT QFont orv_groupRowFont(int level, const GridViewOptions *options);
ORVANE_GRID_EXPORT int orv_groupRowHeight(int level, const QWidget *widget, const GridViewOptions *options);
ORVANE_GRID_EXPORT int orv_summaryItemHeight(GridBase *grid, const GridViewOptions *options, bool group);
ORVANE_GRID_EXPORT bool orv_isTreeGrid(const GridViewBase *view);
ORVANE_GRID_EXPORT void orv_drawTextDocument(QPainter *painter, QTextDocument *document, const QPalette &palette,
                                             const QRect &rect);
ORVANE_GRID_EXPORT void orv_drawText(QPainter *painter, const QString &text, const QRect &rect, int flags);

// Sets the widget's "_orv_no_animation" property that the style reads; repeated settings of the same
// value during one paint pass cost nothing (orv_resetNoAnimationCache starts a pass).
ORVANE_GRID_EXPORT void orv_setNoAnimation(QWidget *widget, bool noAnimation);
ORVANE_GRID_EXPORT void orv_resetNoAnimationCache();
// A number that changes with every paint pass of a grid viewport: state that cannot change during
// one pass (selection, focus) may be cached for it.
ORVANE_GRID_EXPORT quint64 orv_paintPass();
// 0 outside a viewport paint pass.
ORVANE_GRID_EXPORT quint64 orv_currentPaintPass();
ORVANE_GRID_EXPORT void orv_beginPaintPass();
ORVANE_GRID_EXPORT void orv_endPaintPass();
// The same for a relayout of a grid view: 0 outside one. Numbers never repeat a paint pass's.
ORVANE_GRID_EXPORT quint64 orv_currentLayoutPass();
ORVANE_GRID_EXPORT void orv_beginLayoutPass();
ORVANE_GRID_EXPORT void orv_endLayoutPass();

// GridBase::styleOptionWidget, asked once per grid and selection kind in a paint pass.
ORVANE_GRID_EXPORT QWidget *orv_styleOptionWidget(GridBase *grid, bool rowWise);

// A pixmap of size times the painter device's pixel ratio, with that ratio set.
ORVANE_GRID_EXPORT QPixmap orv_createDevicePixmap(QPainter *painter, const QSize &size);
// QStyle::alignedRect, with the size first scaled down to fit the rectangle.
ORVANE_GRID_EXPORT QRect orv_fittedAlignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment,
                                               const QSize &size, const QRect &rect);

#endif // GRIDPRIMITIVEHELPERS_H
