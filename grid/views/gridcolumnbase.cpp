/*
 * Keeps how a column header looks and what the user may do with it, and leaves its place (index,
 * order, width, fixing) to the view or the view's header layout. A column may be without a view:
 * index and order then read as -1, fixing as NoPosition, and changes to them are dropped. Setters
 * that affect the layout report it through columnChanged, a begin/end update pair or a
 * GridViewUpdateLocker, while several others just store their value. initStyleOption gathers the
 * stored fields, the view's zoom and the theme's colour into one style option. initialize and
 * finalize tell the view that the column comes or goes; the constructor and destructor do not call
 * them.
 */
#include "gridcolumnbase.h"
#include "gridcolumnbase_p.h"

#include "gridbase.h"
#include "gridheaderstyleoption.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviews_p.h"
#include "paintinghelpers.h"

#  include "gridcolumnheaderlayout.h"

#include "graphicprimitive.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtGui/QAction>
#include <QtWidgets/QStyle>

// Created without a parent; a column that holds the editor deletes it with its private data.
GridColumnEditor::GridColumnEditor(int borderThickness) : QObject(nullptr), m_borderThickness(borderThickness) {}

GridColumnEditor::~GridColumnEditor() = default;

int GridColumnEditor::borderThickness() const
{
    return m_borderThickness;
}

// The defaults describe a visible, movable and sizable column. The limits 20 and 10000 start with
// minimum below maximum, an order that setMinWidth and setMaxWidth both keep.
GridColumnBasePrivate::GridColumnBasePrivate(GridColumnBase *owner)
    : orv_q_ptr(owner),
      visible(true),
      cachedIndex(-1),
      fixedPosition(0),
      view(nullptr),
      headerPrimitive(nullptr),
      captionVisible(true),
      textAlignment(Qt::AlignRight | Qt::AlignVCenter),
      iconAlignment(Qt::AlignLeft | Qt::AlignVCenter),
      textElideMode(Qt::ElideRight),
      textOrientation(Qt::Horizontal),
      decorationColor(Qt::transparent),
      columnEditor(nullptr),
      hidingEnabled(true),
      movingEnabled(true),
      horSizingEnabled(true),
      autoWidth(true),
      minWidth(20),
      maxWidth(10000),
      menuButtonVisible(false)
{
}

// This runs in the body of the column's destructor, before QObject deletes its children. An action
// that has the column as parent therefore leaves the child list here and is not deleted a second
// time.
GridColumnBasePrivate::~GridColumnBasePrivate()
{
    qDeleteAll(actionGroup);
    actionGroup.clear();
    delete columnEditor;
    columnEditor = nullptr;
}

// The grid, not the view, becomes the QObject parent and so deletes the column with itself.
// Without a view there is no parent, and whoever made the column has to delete it.
GridColumnBase::GridColumnBase(GridViewBase *view, const QString &caption)
    : QObject(view ? view->grid() : nullptr), orv_d_ptr(new GridColumnBasePrivate(this))
{
    GridColumnBasePrivate &d = orv_d();
    d.view = view;
    d.caption = caption;
    // In a tree grid the captions start at the left, in place of the right alignment set by the
    // private data.
    if (view && qobject_cast<TreeGrid *>(view->grid()))
        d.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

GridColumnBase::~GridColumnBase()
{
    // The header primitive belongs to the primitive tree, which deletes it.
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

GridViewBase *GridColumnBase::viewBase() const
{
    return orv_d().view;
}

int GridColumnBase::index() const
{
    // The view is asked on each call, so the answer follows the columns as they are added or
    // moved.
    return orv_d().view ? orv_d().view->getColumnIndex(this) : -1;
}

int GridColumnBase::visualIndex() const
{
    return orv_d().view ? orv_d().view->getVisualIndex(this) : -1;
}

void GridColumnBase::setVisualIndex(int index)
{
    if (orv_d().view)
        orv_d().view->setVisualIndex(this, index);
}

Orvane::ItemPosition GridColumnBase::fixedPosition() const
{
    return orv_d().view ? orv_d().view->getColumnFixedPosition(this) : Orvane::NoPosition;
}

void GridColumnBase::setFixedPosition(Orvane::ItemPosition position)
{
    if (orv_d().view)
        orv_d().view->setColumnFixedPosition(this, position);
}

int GridColumnBase::width() const
{
    // The width lives in the header layout. A column that the layout does not hold has none, which
    // is reported as -1.
    GridColumnHeaderLayout *header = orv_headerLayout(orv_d().view);
    if (header && header->findItem(this))
        return header->columnWidth(const_cast<GridColumnBase *>(this));
    return -1;
}

void GridColumnBase::setWidth(int width)
{
    GridViewBase *view = orv_d().view;
    GridColumnHeaderLayout *header = orv_headerLayout(view);
    // The layout decides whether the width is taken. When it reports false, the view is neither
    // notified nor laid out again.
    if (!header || !header->setColumnWidth(this, width))
        return;
    // The lock lasts to the end of the method, so the width notice and the layout request fall
    // within one update.
    GridViewUpdateLocker lock(view);
    view->columnWidthChanged(this);
    view->requestUpdateLayout();
}

int GridColumnBase::minWidth() const
{
    return orv_d().minWidth;
}

void GridColumnBase::setMinWidth(int width)
{
    GridColumnBasePrivate &d = orv_d();
    if (d.view)
        d.view->beginUpdate();
    d.minWidth = width;
    // A minimum above the maximum pushes the maximum up: with limits 20 and 100, setMinWidth(150)
    // leaves 150 and 150. A later, smaller minimum does not bring the maximum back down.
    d.maxWidth = qMax(d.maxWidth, width);
    if (d.view) {
        d.view->markColumnsChanged();
        d.view->endUpdate();
    }
}

int GridColumnBase::maxWidth() const
{
    return orv_d().maxWidth;
}

void GridColumnBase::setMaxWidth(int width)
{
    GridColumnBasePrivate &d = orv_d();
    if (d.view)
        d.view->beginUpdate();
    // Here the minimum wins: with a minimum of 80, setMaxWidth(50) stores 80. The minimum itself
    // is left alone, unlike the maximum in setMinWidth.
    d.maxWidth = qMax(width, d.minWidth);
    if (d.view) {
        d.view->markColumnsChanged();
        d.view->endUpdate();
    }
}

const QString &GridColumnBase::caption() const
{
    return orv_d().caption;
}

void GridColumnBase::setCaption(const QString &caption)
{
    orv_d().caption = caption;
}

const QString &GridColumnBase::htmlCaption() const
{
    return orv_d().htmlCaption;
}

void GridColumnBase::setHtmlCaption(const QString &caption)
{
    // An equal caption returns early, which spares the layout a needless redraw of the header.
    if (orv_d().htmlCaption == caption)
        return;
    orv_d().htmlCaption = caption;
    columnChanged();
}

bool GridColumnBase::isCaptionVisible() const
{
    return orv_d().captionVisible;
}

void GridColumnBase::setCaptionVisible(bool visible)
{
    if (orv_d().captionVisible == visible)
        return;
    orv_d().captionVisible = visible;
    columnChanged();
}

const QIcon &GridColumnBase::icon() const
{
    return orv_d().icon;
}

void GridColumnBase::setIcon(const QIcon &icon)
{
    orv_d().icon = icon;
}

const QFont &GridColumnBase::font() const
{
    return orv_d().font;
}

void GridColumnBase::setFont(const QFont &font)
{
    orv_d().font = font;
}

const QPen &GridColumnBase::pen() const
{
    return orv_d().pen;
}

void GridColumnBase::setPen(const QPen &pen)
{
    orv_d().pen = pen;
}

QColor GridColumnBase::textColor() const
{
    // The text colour is no field of its own but the colour of the pen, so setPen replaces it as
    // well.
    return orv_d().pen.color();
}

void GridColumnBase::setTextColor(const QColor &color)
{
    orv_d().pen.setColor(color);
}

QColor GridColumnBase::decorationColor() const
{
    return orv_d().decorationColor;
}

void GridColumnBase::setDecorationColor(const QColor &color)
{
    orv_d().decorationColor = color;
    // The alpha of the given colour is overwritten with 85 of 255, about a third, so the tint lets
    // the header show through. Opaque red (255, 0, 0, 255) is kept as (255, 0, 0, 85).
    orv_d().decorationColor.setAlpha(85);
}

QColor GridColumnBase::backgroundColor() const
{
    return orv_d().decorationColor;
}

void GridColumnBase::setBackgroundColor(const QColor &color)
{
    // Writes the same field as setDecorationColor but keeps the alpha as given, so the later of
    // the two calls decides the colour that initStyleOption passes on as the overlay.
    orv_d().decorationColor = color;
}

QString GridColumnBase::toolTip() const
{
    return orv_d().toolTip.isEmpty() ? orv_d().caption : orv_d().toolTip;
}

void GridColumnBase::setToolTip(const QString &toolTip)
{
    orv_d().toolTip = toolTip;
}

Qt::Alignment GridColumnBase::textAlignment() const
{
    return orv_d().textAlignment;
}

void GridColumnBase::setTextAlignment(Qt::Alignment alignment)
{
    if (orv_d().textAlignment == alignment)
        return;
    orv_d().textAlignment = alignment;
    // Alignment has its own notice to the view, instead of going through columnChanged.
    if (orv_d().view)
        orv_d().view->textAlignmentChanged(this);
}

Qt::Alignment GridColumnBase::iconAlignment() const
{
    return orv_d().iconAlignment;
}

void GridColumnBase::setIconAlignment(Qt::Alignment alignment)
{
    orv_d().iconAlignment = alignment;
}

Qt::TextElideMode GridColumnBase::textElideMode() const
{
    return orv_d().textElideMode;
}

void GridColumnBase::setTextElideMode(Qt::TextElideMode mode)
{
    orv_d().textElideMode = mode;
}

Qt::Orientation GridColumnBase::textOrientation() const
{
    return orv_d().textOrientation;
}

void GridColumnBase::setTextOrientation(Qt::Orientation orientation)
{
    orv_d().textOrientation = orientation;
}

void GridColumnBase::setIconApperance(Orvane::IconApperance apperance)
{
    // Each case touches one setting and leaves the others. IconInvisible drops the stored icon
    // itself, so it has to be set again to come back; the two alignment cases do not show a
    // caption that IconOnly has hidden.
    switch (apperance) {
    case Orvane::IconInvisible:
        orv_d().icon = QIcon();
        break;
    case Orvane::IconOnly:
        if (orv_d().captionVisible) {
            orv_d().captionVisible = false;
            columnChanged();
        }
        break;
    case Orvane::IconAlignLeft:
        orv_d().iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case Orvane::IconAlignRight:
        orv_d().iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    }
}

bool GridColumnBase::isVisible() const
{
    return orv_d().visible;
}

void GridColumnBase::setVisible(bool visible)
{
    if (orv_d().visible == visible)
        return;
    // Stored before the view is told, so that isVisible already gives the new state to whatever
    // the view runs during its update.
    orv_d().visible = visible;
    if (GridViewBase *view = orv_d().view) {
        // The view's update runs receivers that may delete the grid, the view and this column with it.
        const QPointer<GridViewBase> guard(view);
        const QPointer<GridColumnBase> self(this);
        view->setColumnVisible(this, visible);
        // Both must have survived: the signal is sent by the view and carries this column as its
        // argument.
        if (guard && self)
            Q_EMIT guard->columnVisibleChanged(this, visible);
    }
}

bool GridColumnBase::isHidingEnabled() const
{
    return orv_d().hidingEnabled;
}

void GridColumnBase::setHidingEnabled(bool enabled)
{
    orv_d().hidingEnabled = enabled;
}

bool GridColumnBase::isMovingEnabled() const
{
    return orv_d().movingEnabled;
}

void GridColumnBase::setMovingEnabled(bool enabled)
{
    orv_d().movingEnabled = enabled;
}

bool GridColumnBase::isHorSizingEnabled() const
{
    return orv_d().horSizingEnabled;
}

void GridColumnBase::setHorSizingEnabled(bool enabled)
{
    orv_d().horSizingEnabled = enabled;
}

bool GridColumnBase::autoWidth() const
{
    return orv_d().autoWidth;
}

void GridColumnBase::setAutoWidth(bool autoWidth)
{
    orv_d().autoWidth = autoWidth;
}

bool GridColumnBase::isMenuButtonVisible() const
{
    return orv_d().menuButtonVisible;
}

void GridColumnBase::setMenuButtonVisible(bool visible)
{
    if (orv_d().menuButtonVisible == visible)
        return;
    GridViewBase *view = orv_d().view;
    if (view)
        view->beginUpdate();
    // The button changes extraWidth between 0 and the room it needs, so the columns are marked as
    // changed within the same update.
    orv_d().menuButtonVisible = visible;
    if (view) {
        view->markColumnsChanged();
        view->endUpdate();
    }
}

GridColumnEditor *GridColumnBase::columnEditor() const
{
    return orv_d().columnEditor;
}

void GridColumnBase::setColumnEditor(GridColumnEditor *editor)
{
    if (orv_d().columnEditor == editor)
        return;
    // Stored even without a view. The editor held when the column dies is deleted with it.
    orv_d().columnEditor = editor;
    GridViewBase *view = orv_d().view;
    if (!view)
        return;
    GridViewUpdateLocker lock(view);
    // The flag tells the layout whether there is now an editor to show or the header is left
    // without one.
    orv_layoutColumnEditorChanged(view, this, editor != nullptr);
    view->markColumnsChanged();
}

QList<QAction *> &GridColumnBase::actionGroup()
{
    // A live reference: callers may add to the list directly. The actions in it are deleted with
    // the column, so they must be allocated with new and not be owned elsewhere.
    return orv_d().actionGroup;
}

bool GridColumnBase::isShowingFirst() const
{
    // The first in its header row, as the layout places it. Without a header layout a column is
    // neither first nor last.
    if (GridColumnHeaderLayout *header = orv_headerLayout(orv_d().view))
        return header->isFirstInRow(const_cast<GridColumnBase *>(this));
    return false;
}

bool GridColumnBase::isShowingLast() const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(orv_d().view))
        return header->isLastInRow(const_cast<GridColumnBase *>(this));
    return false;
}

GraphicPrimitive *GridColumnBase::columnPrimitive() const
{
    return orv_d().headerPrimitive;
}

void GridColumnBase::setColumnPrimitive(GraphicPrimitive *primitive)
{
    // This check is needed, not just quick: storing the same primitive again would delete it and
    // keep a pointer to freed memory.
    if (orv_d().headerPrimitive == primitive)
        return;
    delete orv_d().headerPrimitive;
    orv_d().headerPrimitive = primitive;
}

int GridColumnBase::extraWidth() const
{
    // The added width is for the menu button alone, with the header margin before it; without the
    // button nothing is added.
    if (!orv_d().menuButtonVisible)
        return 0;
    const QWidget *grid = orv_d().view ? orv_d().view->grid() : nullptr;
    return orv_getPixelMetric(QStyle::PM_HeaderMargin, grid) + orv_getPixelMetric(int(QStyle::PM_CustomBase) + 10, grid);
}

namespace {

// The header text colour set on a widget palette, last asked for.
struct HeaderTextPaletteMemo
{
    QPalette widgetPalette;
    QColor text;
    QPalette result;
    // Tells an empty memo from a filled one, so that its blank result is not handed out.
    bool filled = false;
};

} // namespace

void GridColumnBase::initStyleOption(GridHeaderStyleOption *option) const
{
    if (!option)
        return;
    GridViewBase *view = orv_d().view;
    GridBase *grid = view ? view->grid() : nullptr;
    // Has to come first: initFrom fills palette, state, font metrics and rectangle from the grid,
    // and the lines below replace several of them.
    if (grid)
        option->initFrom(grid);
    const double scale = view && view->options().zoomEnabled() ? view->options().zoomFactor() : 1.0;
    option->scale = scale;
    QFont font = view ? view->getColumnFont(this) : orv_d().font;
    if (scale != 1.0) {
        // A Qt font has either a point size or a pixel size, and the unset one reads as -1, so the
        // one in use is scaled. At zoom 1.5, 10 points become 15, while 13 pixels give 19.5 and
        // round to 20.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * scale));
    }
    option->font = font;
    // Made after the zoom, so that text is measured at the size it is drawn with. The grid is
    // passed as the device to measure for its resolution.
    option->fontMetrics = grid ? QFontMetrics(font, grid) : QFontMetrics(font);
    const int iconExtent = grid ? grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) : 16;
    option->iconSize = QSize(iconExtent, iconExtent);
    option->icon = orv_d().icon;
    if (orv_d().captionVisible)
        option->text = orv_d().caption;
    option->iconAlignment = int(orv_d().iconAlignment);
    option->textAlignment = int(orv_d().textAlignment);
    option->textElideMode = int(orv_d().textElideMode);
    // Assigned, not added, so the flags that initFrom took from the grid, such as focus or mouse
    // over, do not reach the header.
    option->state = QStyle::State_Active;
    if (grid && grid->isEnabled())
        option->state |= QStyle::State_Enabled;
    option->orientation = int(orv_d().textOrientation);
    if (orv_d().textOrientation == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
    const bool first = isShowingFirst();
    const bool last = isShowingLast();
    // The sole column of a row is both first and last and has to be tested before either: 3 alone,
    // 0 first, 2 last, 1 between. The numbers match QStyleOptionHeader::SectionPosition.
    if (first && last)
        option->position = 3;
    else if (first)
        option->position = 0;
    else if (last)
        option->position = 2;
    else
        option->position = 1;
    option->selectedPosition = 0;
    option->section = view ? view->getColumnIndex(this) : -1;
    GridThemeManager *manager = GridBase::themeManager();
    // A theme's shade colour goes before the button text colour of the grid's palette.
    const QColor text = manager && manager->hasShadeColor() ? manager->shadeColor()
                                                            : option->palette.color(QPalette::ButtonText);
    // Every header of a grid sets the same colour on the same widget palette: they share one result, which
    // saves a palette copy per header and lets the header size cache compare palettes by their key. Held
    // copies make any later change of the widget palette detach it, so isCopyOf matches only the very same one.
    // Never freed: its brushes may not be destroyed after the application.
    static HeaderTextPaletteMemo *const memo = new HeaderTextPaletteMemo;
    // The memo has one entry. The first header fills it and the next ones with the same palette
    // and colour reuse it; another palette or colour replaces it. It has no lock, so it relies on
    // headers being prepared in the GUI thread.
    if (!memo->filled || !option->palette.isCopyOf(memo->widgetPalette) || memo->text != text) {
        memo->widgetPalette = option->palette;
        memo->text = text;
        option->palette.setColor(QPalette::ButtonText, text);
        memo->result = option->palette;
        memo->filled = true;
    } else {
        // The current colour group lives outside the shared data.
        const QPalette::ColorGroup group = option->palette.currentColorGroup();
        option->palette = memo->result;
        option->palette.setCurrentColorGroup(group);
    }
    option->glyphColor = text;
    option->overlayColor = orv_d().decorationColor;
    option->rect = QRect(0, 0, 30, 24);
}

// Virtual, and so not called from the base constructor, where an override would not be reached. It
// is to be called once the column is fully built.
void GridColumnBase::initialize()
{
    if (orv_d().view)
        orv_d().view->columnCreated(this);
}

// The counterpart of initialize, to be called while the column is still whole: in the base
// destructor an override would no longer run.
void GridColumnBase::finalize()
{
    if (orv_d().view)
        orv_d().view->columnDestroying(this);
}

void GridColumnBase::columnChanged()
{
    if (orv_d().view)
        orv_layoutColumnChanged(orv_d().view, this);
}
