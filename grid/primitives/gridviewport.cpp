#include "gridviewport.h"

#include "dpihelpers.h"
#include "gridbase.h"
#include "gridnativedragobject.h"
#include "gridprimitivehelpers.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "paintinghelpers_p.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

GridViewport::GridViewport(QWidget *parent)
    : GraphicControl(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled);
}

GridViewport::~GridViewport() = default;

void GridViewport::setRootView(GridViewBase *view)
{
    m_rootView = view;
    if (!view || !view->layout()) {
        // The view owns its primitive tree: forget the root instead of deleting it.
        if (rootPrimitive())
            deleteGPNotify(rootPrimitive());
        update();
        return;
    }
    GraphicPrimitive *root = view->layout();
    if (rootPrimitive() != root) {
        if (rootPrimitive())
            deleteGPNotify(rootPrimitive());
        setRoot(root);
    }
    update();
}

GridNativeDragObject *GridViewport::createNativeDragDropObject(const QPoint &pos)
{
    auto *layout = dynamic_cast<GridViewPrimitiveBase *>(rootPrimitive());
    if (!layout)
        return GraphicControl::createNativeDragDropObject(pos);
    return qobject_cast<GridNativeDragObject *>(layout->createCellDragObject(pos));
}

bool GridViewport::isPaintLocked() const
{
    return m_rootView && m_rootView->isUpdating();
}

void GridViewport::ensureLayout()
{
    if (auto *layout = dynamic_cast<GridViewPrimitiveBase *>(rootPrimitive()))
        layout->ensureRowsLayout();
}

bool GridViewport::showsKeyboardRing() const
{
    // As the suite's styles ring a control the keyboard reached; a grid with
    // a focused row shows the focus on its cell or row instead.
    QStyleOption option;
    option.initFrom(this);
    const QStyle::State needed = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Enabled;
    if ((option.state & needed) != needed)
        return false;
    if (!m_rootView || !rootPrimitive())
        return true;
    return m_rootView->options().focusFrameEnabled() && !m_rootView->focusedRow().isValid()
        && !m_rootView->isNewRowEditing() && !m_rootView->isEditing();
}

void GridViewport::paintRing()
{
    const bool ring = showsKeyboardRing();
    if (ring) {
        QPainter painter(this);
        orv_drawKeyboardFocusRing(&painter, rect(), palette());
    }
    // The ring lies along the whole edge: coming or going, all of it is
    // drawn again, whatever part a change asked for.
    if (ring != m_ringShown) {
        m_ringShown = ring;
        update();
    }
}

void GridViewport::paintEvent(QPaintEvent *e)
{
    // Others may have changed the style's animation property or the selection since the last pass.
    orv_beginPaintPass();
    if (rootPrimitive()) {
        GraphicControl::paintEvent(e);
        orv_endPaintPass();
        paintRing();
        return;
    }
    orv_endPaintPass();
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(backgroundRole()));
    const QPixmap pixmap(QStringLiteral(":res/orvanelogo32x32.png"));
    const QString text = GridBase::tr_compatible("The grid is not configured to show data.");
    const int contentWidth =
        qMin(r.width(), painter.fontMetrics().horizontalAdvance(text) + orv_DPIScaled(10, this) + pixmap.width());
    const QRect content = QStyle::alignedRect(layoutDirection(), Qt::AlignHCenter | Qt::AlignVCenter,
                                              QSize(contentWidth, r.height()), r);
    painter.setPen(Qt::gray);
    orv_drawIconText(&painter, Qt::LeftToRight, palette(), content, QIcon(pixmap), pixmap.size(), true,
                     Qt::AlignLeft | Qt::AlignVCenter, text, Qt::AlignHCenter | Qt::AlignVCenter, Qt::ElideRight, 5);
    // Filled rather than stroked: a one-pixel pen on the last logical row or
    // column covers only its inner device pixel at a ratio of 2, leaving a
    // line of background outside the frame.
    const QColor frame(Qt::gray);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), frame);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), frame);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), frame);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), frame);
    painter.end();
    paintRing();
}
