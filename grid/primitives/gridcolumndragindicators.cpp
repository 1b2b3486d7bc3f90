/*
 * Paints the top-level windows that accompany a header drag: arrows at the drop position and a
 * see-through copy of the dragged header. A shared base constructor sets the window flags and
 * transparency, and the derived constructors set the size at (0, 0). Whoever owns a window moves
 * and shows it; painting then relies on the stored direction and color, or on the live column's
 * current style option.
 */
#include "gridcolumndragindicators.h"

#include "commonstyle.h"
#include "gridbase.h"
#include "gridcolumnbase.h"
#include "gridheaderstyleoption.h"
#include "gridprimitivehelpers.h"
#include "gridviewbase.h"
#include "paintinghelpers.h"
#include "segoemdl2font.h"

#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtWidgets/QStyle>

namespace {
}

GridTranslucentWindow::GridTranslucentWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

GridTranslucentWindow::~GridTranslucentWindow() = default;

// ---------------------------------------------------------------------------
// ColumnArrowWidget

ColumnArrowWidget::ColumnArrowWidget(GridBase *grid, int direction)
    : GridTranslucentWindow(grid), m_direction(direction)
{
    // Without a grid there is no palette to ask, so a white window is assumed when picking the
    // shade of red.
    const QColor window = grid ? grid->palette().color(QPalette::Window) : QColor(Qt::white);
    m_color = orv_isColorLight(window) ? QColor(Qt::darkRed) : QColor(Qt::red);
    setGeometry(QRect(QPoint(0, 0), QSize(11, 11)));
}

ColumnArrowWidget::~ColumnArrowWidget() = default;

QSize ColumnArrowWidget::sizeHint() const
{
    return QSize(11, 11);
}

void ColumnArrowWidget::paintEvent(QPaintEvent *)
{
    SegoeMDL2Font::IconSymbol symbol = SegoeMDL2Font::IconSymbol(0);
    qreal angle = 0;
    switch (m_direction) {
    case 1:
        symbol = SegoeMDL2Font::IconSymbol(197);
        break;
    case 2:
        symbol = SegoeMDL2Font::IconSymbol(198);
        break;
    case 3:
        symbol = SegoeMDL2Font::IconSymbol(198);
        angle = 90;
        break;
    case 4:
        symbol = SegoeMDL2Font::IconSymbol(198);
        angle = -90;
        break;
    default:
        // An unknown direction paints nothing, which leaves the window fully transparent.
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QTransform rotation;
    rotation.rotate(angle);
    // The painter gets the inverse rotation, so the rectangle is rotated first to land back on the
    // widget. For direction 3 the angle is 90: the 11x11 rectangle maps to x -11..0, y 0..11, the
    // inverse returns it to 0..11, and the right-pointing symbol ends up pointing up.
    const QRect mapped = rotation.mapRect(rect());
    painter.setTransform(rotation.inverted(), true);
    SegoeMDL2Font::paintSymbol(&painter, symbol, mapped, m_color);
}

// ---------------------------------------------------------------------------
// DragColumnWidget

DragColumnWidget::DragColumnWidget(QWidget *parent, GridColumnBase *column, const QSize &size)
    : GridTranslucentWindow(parent), m_column(column)
{
    setGeometry(QRect(QPoint(0, 0), size));
    setWindowOpacity(0.7);
}

DragColumnWidget::~DragColumnWidget() = default;

GridColumnBase *DragColumnWidget::column() const
{
    return m_column;
}

void DragColumnWidget::paintEvent(QPaintEvent *)
{
    GridColumnBase *column = m_column;
    GridViewBase *view = column ? column->viewBase() : nullptr;
    GridBase *grid = view ? view->grid() : nullptr;
    if (!grid)
        return;
    GridHeaderStyleOption option;
    column->initStyleOption(&option);
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    // A header being dragged may still be pressed or hovered; the copy must not inherit that look.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    option.state |= QStyle::State_Raised;
    option.rect = QRect(0, 0, width(), height());
    orv_setNoAnimation(grid, false);
    QPainter painter(this);
    // CommonStyle understands the grid's own header option; other styles get a standard Qt header
    // option converted from it.
    if (qobject_cast<CommonStyle *>(grid->style())) {
        grid->style()->drawComplexControl(GridHeaderSectionControl, &option, &painter, grid);
        return;
    }
    QStyleOptionHeaderV2 header = option.toHeaderOption();
    grid->style()->drawControl(QStyle::CE_Header, &header, &painter, grid);
}
