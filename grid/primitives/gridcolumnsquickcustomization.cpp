/*
 * Shows a popup list of check boxes and keeps their ticks in step with the visibility of the
 * columns. A click travels from a box to its column's setVisible(), and updateContents() then
 * reads the columns back into the boxes, so the column's state wins over the tick. The two links
 * run the same change over the whole list as one batch on the view. Changing a column can take
 * boxes, the view or the popup away, so guarded pointers are tested again after such calls.
 */
#include "gridcolumnsquickcustomization.h"

#include "gridbase.h"
#include "gridcolumnbase.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "textlinkbutton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

// ---------------------------------------------------------------------------
// GridColumnCheckBox

GridColumnCheckBox::GridColumnCheckBox(GridColumnBase *column, QWidget *parent)
    : QCheckBox(parent), m_column(column)
{
    if (column)
        setText(column->caption());
}

GridColumnCheckBox::~GridColumnCheckBox() = default;

// ---------------------------------------------------------------------------
// GridColumnCustomizationBar

GridColumnCustomizationBar::GridColumnCustomizationBar(QWidget *parent) : ScrollWidgetBar(parent, Qt::Vertical)
{
    setMargins(QMargins(0, 4, 0, 4));
    setItemIndent(2);
}

GridColumnCustomizationBar::~GridColumnCustomizationBar() = default;

void GridColumnCustomizationBar::relayout()
{
    updateItemsLayout();
    updateLayout();
}

QColor GridColumnCustomizationBar::getButtonColor() const
{
    // An empty bar answers with a default QColor, which isValid() tells apart from a real colour.
    if (getWidgetCount() > 0)
        return GridBase::themeManager()->shadePalette().color(QPalette::Light);
    return QColor();
}

// ---------------------------------------------------------------------------
// GridColumnsQuickCustomization

GridColumnsQuickCustomization::GridColumnsQuickCustomization(GridFieldChooserProvider *provider, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_provider(provider),
      m_bar(new GridColumnCustomizationBar(this)), m_select(new TextLinkButton(this)),
      m_unselect(new TextLinkButton(this))
{
    setObjectName(QStringLiteral("orv_columns_customization"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    // The margins keep the children clear of the one-pixel frame that paintEvent() draws along the
    // edge.
    layout->setContentsMargins(3, 3, 3, 3);
    for (TextLinkButton *link : {m_select, m_unselect}) {
        link->setWebStyle(true);
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    m_select->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible("Select All")));
    m_unselect->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible("Unselect All")));
    layout->addWidget(m_select);
    layout->addWidget(m_unselect);
    layout->addWidget(m_bar, 1);
    connect(m_select, SIGNAL(clicked()), this, SLOT(selectClicked()));
    connect(m_unselect, SIGNAL(clicked()), this, SLOT(unselectClicked()));
    hide();
}

GridColumnsQuickCustomization::~GridColumnsQuickCustomization() = default;

GridViewBase *GridColumnsQuickCustomization::view() const
{
    return m_provider ? m_provider->view() : nullptr;
}

QList<GridColumnCheckBox *> GridColumnsQuickCustomization::checkBoxes() const
{
    QList<GridColumnCheckBox *> boxes;
    for (int i = 0; i < m_bar->getWidgetCount(); ++i) {
        // Widgets of other classes are skipped, so the list can be shorter than getWidgetCount().
        if (auto *box = qobject_cast<GridColumnCheckBox *>(m_bar->getWidget(i)))
            boxes.append(box);
    }
    return boxes;
}

GridColumnCheckBox *GridColumnsQuickCustomization::checkBoxFor(const GridColumnBase *column) const
{
    const QList<GridColumnCheckBox *> boxes = checkBoxes();
    for (GridColumnCheckBox *box : boxes) {
        // A null argument matches the first box whose column has been destroyed, because the
        // guarded pointer then reads null.
        if (box->column() == column)
            return box;
    }
    return nullptr;
}

void GridColumnsQuickCustomization::addCheckBox(GridColumnBase *column)
{
    if (!column)
        return;
    auto *box = new GridColumnCheckBox(column, this);
    // setChecked() does not emit clicked(), so updateContents() can correct ticks without coming
    // back into columnBoxClicked().
    connect(box, SIGNAL(clicked(bool)), this, SLOT(columnBoxClicked(bool)));
    m_bar->addWidget(box);
}

void GridColumnsQuickCustomization::removeCheckBox(GridColumnBase *column)
{
    GridColumnCheckBox *box = checkBoxFor(column);
    if (!box)
        return;
    // The box leaves the bar before it is deleted; the reverse order would hand the bar a dead
    // pointer.
    m_bar->removeWidget(box);
    delete box;
}

void GridColumnsQuickCustomization::updateContents()
{
    GridViewBase *v = view();
    const QList<GridColumnCheckBox *> boxes = checkBoxes();
    for (GridColumnCheckBox *box : boxes) {
        GridColumnBase *column = box->column();
        if (!column) {
            // The box of a destroyed column stays in the list, disabled, with its last text and
            // tick.
            box->setEnabled(false);
            continue;
        }
        box->setEnabled(column->isHidingEnabled() && v && v->hasVisibleParent(column));
        if (box->text() != column->caption())
            box->setText(column->caption());
        if (box->isChecked() != column->isVisible())
            box->setChecked(column->isVisible());
    }
    // The bar is laid out before the size hint is read, so that the hint follows the new texts.
    // The position is saved and set again around the resize to keep the popup where it was opened.
    m_bar->relayout();
    const QPoint topLeft = pos();
    if (QLayout *l = layout())
        resize(l->sizeHint() + QSize(2, 2));
    move(topLeft);
}

void GridColumnsQuickCustomization::columnBoxClicked(bool checked)
{
    // sender() is null when the slot is called directly, and nothing happens then.
    auto *box = qobject_cast<GridColumnCheckBox *>(sender());
    const QPointer<GridColumnsQuickCustomization> self(this);
    if (!box || !box->column())
        return;
    box->column()->setVisible(checked);
    // A receiver of the column's change may have removed the popup with its header.
    if (self)
        updateContents();
}

// Walks the boxes from last to first. With A and B hideable and C not, unselecting skips C, then
// hides B and A, and C keeps its tick.
void GridColumnsQuickCustomization::setAllVisible(bool visible)
{
    const QList<GridColumnCheckBox *> boxes = checkBoxes();
    if (boxes.isEmpty())
        return;
    GridColumnBase *first = boxes.first()->column();
    // The first box's column names the view; the provider is asked only when that column is gone.
    QPointer<GridViewBase> v = first ? first->viewBase() : view();
    if (!v)
        return;
    const QPointer<GridColumnsQuickCustomization> self(this);
    // setVisible() may delete boxes while the loop runs. Guarded copies turn null then, where the
    // plain list would dangle.
    QList<QPointer<GridColumnCheckBox>> guarded;
    for (GridColumnCheckBox *box : boxes)
        guarded.append(box);
    v->beginUpdate();
    for (int i = int(guarded.size()) - 1; i >= 0; --i) {
        GridColumnCheckBox *box = guarded.at(i);
        if (!box)
            continue;
        GridColumnBase *column = box->column();
        // A column that may not be hidden keeps showing, whatever the list says.
        if (!column || (!visible && !column->isHidingEnabled()))
            continue;
        column->setVisible(visible);
        if (guarded.at(i))
            guarded.at(i)->setChecked(visible);
    }
    // endUpdate() must balance beginUpdate() on the same view, unless that view was destroyed in
    // between.
    if (v)
        v->endUpdate();
    if (self)
        updateContents();
}

void GridColumnsQuickCustomization::selectClicked()
{
    setAllVisible(true);
}

void GridColumnsQuickCustomization::unselectClicked()
{
    setAllVisible(false);
}

bool GridColumnsQuickCustomization::event(QEvent *event)
{
    return QWidget::event(event);
}

void GridColumnsQuickCustomization::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(GridBase::themeManager()->shadeColor());
    // A one-pixel outline covers one pixel more than the size given: at width 100 the rectangle is
    // 99 wide and fills columns 0 to 99.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void GridColumnsQuickCustomization::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refreshing on each show picks up captions and visibility that changed while the popup was
    // closed.
    updateContents();
}

void GridColumnsQuickCustomization::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    GridViewBase *v = view();
    if (v && v->layout())
        v->layout()->update();
}
