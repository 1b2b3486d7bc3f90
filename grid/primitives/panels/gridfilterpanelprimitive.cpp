/*
 * Builds the parts of the filter bar, keeps them in step with the view's filter and turns clicks
 * on them into changes of the filter or of the view's options. A layout pass empties the
 * rectangle, so that the next placement reaches resizeEvent; this refreshes the texts first and
 * then places the parts, whose sizes depend on them. Painting draws only the statistics text
 * stored by that refresh. The panel is looked up among the children of the layout's footer, and
 * its deletion is deferred, with a flag that hides it from lookups meanwhile.
 */
#include "gridfilterpanelprimitive.h"

#include "dpihelpers.h"
#include "embedgraphicprimitive.h"
#include "filterhistorypopupprimitive.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcheckbox.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridshadebuttonprimitive.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

namespace {

// The pin of the panel's auto-hide.
class GridPinButtonPrimitive : public GridShadeButtonPrimitive
{
public:
    GridPinButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view)
        : GridShadeButtonPrimitive(parent), m_view(view)
    {
    }
    QSize sizeHint() const override { return orv_DPIScaled(QSize(13, 13), control()); }
    void paintEvent(QPainter &painter) override
    {
        const bool hovered = isMouseOverRecursive();
        painter.save();
        // The pressed look, a shift by one pixel, is dropped while the mouse is dragged off the
        // button.
        if (isLeftButtonPressed() && hovered)
            painter.translate(1, 1);
        const bool autoHide = m_view && m_view->options().filterAutoHide();
        // Chosen on each paint from the option itself, so the button keeps no state of its own
        // that could differ from it.
        const QIcon icon =
            orv_getIcon(autoHide ? GridThemeManager::FrozenPinOffIcon : GridThemeManager::FrozenPinOnIcon,
                        QSize(width(), height()) - QSize(2, 2), m_view ? m_view->grid() : nullptr);
        icon.paint(&painter, QRect(0, 0, width(), height()), Qt::AlignCenter);
        painter.restore();
    }

private:
    QPointer<GridViewBase> m_view;
};

} // namespace

GridFilterPanelPrimitive::GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : QObject(nullptr), GraphicPrimitive(parent), m_view(view), m_checkBox(nullptr), m_historyPopup(nullptr)
{
    GridBase *grid = view ? view->grid() : nullptr;
    m_pinButton = new GridPinButtonPrimitive(this, view);
    m_pinButton->setToolTip(GridBase::tr_compatible("Panel Auto-Hide"));
    m_pinButton->setForwardToParent(true);
    // The box is a real widget, a child of the control; this primitive stands for it among the
    // panel's parts, so it can be placed like them.
    m_checkBoxPrimitive = new EmbedGraphicPrimitive(this);
    m_checkBox = new GridCheckBox(grid, control());
    m_checkBox->setAttribute(Qt::WA_NoSystemBackground);
    m_checkBox->setToolTip(GridBase::tr_compatible("Filter is Active"));
    m_checkBoxPrimitive->setWidget(m_checkBox);
    m_historyButton = new GridShadeButtonPrimitive(this);
    m_historyButton->setToolTip(GridBase::tr_compatible("Show Filter History..."));
    m_historyButton->setTransparentBackground(true);
    m_historyButton->setForwardToParent(true);
    m_editButton = new GridPushButtonPrimitive(this);
    m_editButton->setText(GridBase::tr_compatible("Edit Filter"));
    m_editButton->setToolTip(GridBase::tr_compatible("Start Filter Editing..."));
    m_editButton->setForwardToParent(true);
    m_closeButton = new GridCloseButtonPrimitive(this);
    m_closeButton->setForwardToParent(true);
    connect(m_checkBox, SIGNAL(clicked(bool)), this, SLOT(checkFilterActive(bool)));
    connect(m_historyButton, SIGNAL(clicked()), this, SLOT(filterTextClicked()));
    connect(m_pinButton, SIGNAL(clicked()), this, SLOT(autoHideClicked()));
    connect(m_editButton, SIGNAL(clicked()), this, SLOT(editFilterClicked()));
    connect(m_closeButton, SIGNAL(clicked()), this, SLOT(closeFilterClicked()));
    GridFilter *filter = view ? view->filter() : nullptr;
    GraphicPrimitive *layout = view ? static_cast<GraphicPrimitive *>(view->layout()) : nullptr;
    if (filter && layout) {
        // The popup is a child of the view's layout, not of the panel, because it lies above the
        // panel, over the rows. It therefore has to be placed, hidden and deleted separately.
        // Without a filter or a layout there is none, and m_historyPopup stays null.
        m_historyPopup = new FilterHistoryPopupPrimitive(layout, view, filter->history());
        m_historyPopup->setVisibility(false);
    }
}

GridFilterPanelPrimitive::~GridFilterPanelPrimitive()
{
    // The popup would outlive the panel as a child of the layout. If the layout has already
    // deleted it, the QPointer is null and the delete does nothing.
    delete m_historyPopup.data();
    // The widget is detached first, so that the primitive, which lives until the base destructor,
    // is not left with a pointer to a deleted box.
    m_checkBoxPrimitive->setWidget(nullptr);
    delete m_checkBox.data();
}

GridCheckBox *GridFilterPanelPrimitive::checkBox() const
{
    return m_checkBox;
}

void GridFilterPanelPrimitive::checkFilterActive(bool checked)
{
    // A box that already agrees with the filter changes nothing and causes no update of the view.
    GridFilter *filter = m_view ? m_view->filter() : nullptr;
    if (!filter || checked == filter->isActive())
        return;
    GridViewUpdateLocker lock(m_view);
    filter->setActive(checked);
}

void GridFilterPanelPrimitive::filterTextClicked()
{
    // Without a popup this asks for true, and setHistoryVisible returns at once.
    setHistoryVisible(!(m_historyPopup && m_historyPopup->visibility()));
}

void GridFilterPanelPrimitive::setHistoryVisible(bool visible)
{
    if (!m_historyPopup)
        return;
    // Shown before updateInfo is called, since that places the popup only while it is visible.
    m_historyPopup->setPopupVisible(visible);
    if (visible && m_view && m_view->layout()) {
        updateInfo();
        m_view->layout()->updateLayout();
        m_view->layout()->update();
    }
}

void GridFilterPanelPrimitive::closeFilterClicked()
{
    // A local QPointer, so that the steps below do not read the panel's own member after the hide,
    // and so that a deleted view shows as null.
    const QPointer<GridViewBase> view = m_view;
    if (!view)
        return;
    GridViewUpdateLocker lock(view);
    // This panel goes with the hide; nothing of it is touched after. A
    // receiver of the filter's signal may delete the grid, the filter with it.
    view->hideFilterPanel();
    if (!view)
        return;
    if (GridFilter *filter = view->filter()) {
        filter->clear();
        filter->setActive(false);
    }
    if (view)
        view->requestUpdateLayout(false);
}

void GridFilterPanelPrimitive::autoHideClicked()
{
    if (m_view)
        m_view->options().setFilterAutoHide(!m_view->options().filterAutoHide());
}

void GridFilterPanelPrimitive::editFilterClicked()
{
    if (m_view)
        m_view->showFilterEditor();
}

void GridFilterPanelPrimitive::updateLayout()
{
    // A forgotten rectangle makes the next placement a size change, which lays the parts out.
    if (visibility())
        setRect(QRect());
}

QSize GridFilterPanelPrimitive::sizeHint() const
{
    // A height set in the options wins and is used as it is. The width of 0 leaves the width to
    // whoever places the panel.
    if (m_view && m_view->options().filterPanelHeight() > 0)
        return QSize(0, m_view->options().filterPanelHeight());
    // The statistics line: a caption of "Ag" in the control's font at zoom 0.9, with its margins.
    const QFont font = control() ? control()->font() : QFont();
    const int line = orv_captionSizeHint(control(), nullptr, font, 0.9, QStringLiteral("Ag"), nullptr).height();
    // Of the 9 pixels, 6 go to the button's row, as resizeEvent and paintEvent count it, and 3
    // remain for the text line. A button of 22 and a line of 18 give 49.
    return QSize(0, m_historyButton->sizeHint().height() + line + 9);
}

void GridFilterPanelPrimitive::updateInfo()
{
    GridViewBase *view = m_view;
    GridFilter *filter = view ? view->filter() : nullptr;
    if (!filter)
        return;
    // Comes before the check of the panel's own visibility, so an open popup is placed even while
    // the panel is hidden.
    if (m_historyPopup && m_historyPopup->visibility() && view->layout()) {
        const int a = orv_DPIScaled(7, control());
        GraphicPrimitive *layout = view->layout();
        // The panel is taken to sit at the bottom of the layout. With a layout 800 x 600, a panel
        // 50 high, a = 7 and a popup 200 high, the anchor is at 550 and the popup's top at 550 -
        // 14 - 200 = 336; its width is at most 786, and never above 900.
        const QPoint anchor(0, layout->height() - height());
        QSize size = m_historyPopup->sizeHint();
        size.setWidth(qMin(size.width(), qMin(layout->width() - 2 * a, 900)));
        m_historyPopup->setRect(QRect(QPoint(anchor.x() + a, anchor.y() - 2 * a - size.height()), size));
        m_historyPopup->updateLayout();
    }
    if (!visibility())
        return;
    m_historyButton->setText(filter->getPresentation(filter->condition()));
    if (m_checkBox && m_checkBox->isChecked() != filter->isActive()) {
        // Showing the filter's state is no click of the user's.
        const QSignalBlocker blocker(m_checkBox);
        m_checkBox->setChecked(filter->isActive());
        m_checkBox->update();
    }
    GridModelController *controller = view->modelController();
    // Holds HTML, which is why paintEvent draws it through a text document. Without a controller
    // both row counts read 0.
    m_infoText = GridBase::tr_compatible("Quantity %1  <b>Filtered %2</b>   Conditions %3   ")
                     .arg(controller ? controller->getPureRowCount() : 0)
                     .arg(controller ? controller->getRecordCount() : 0)
                     .arg(filter->conditionCount());
}

void GridFilterPanelPrimitive::resizeEvent(const QRect &rect)
{
    GraphicPrimitive::resizeEvent(rect);
    // The history button's text must be current before its size hint is used below.
    updateInfo();
    QRect line = QRect(0, 0, rect.width(), rect.height()).adjusted(3, 0, -3, 0);
    line.setHeight(m_historyButton->sizeHint().height() + 6);
    // Centres a part vertically in what is left of the line and returns its rectangle, from which
    // the caller cuts the line for the next part. The order of the calls is thus the order in
    // which parts claim space.
    auto place = [&line](GraphicPrimitive *part, Qt::Alignment alignment, QSize size) {
        const QRect r = QStyle::alignedRect(Qt::LeftToRight, alignment | Qt::AlignVCenter, size, line);
        part->setRect(r);
        return r;
    };
    QRect r = place(m_pinButton, Qt::AlignLeft, m_pinButton->sizeHint());
    // right() is the last pixel inside, so + 1 + 3 leaves a gap of 3: a pin 13 wide at 3 ends at
    // 15, and the line goes on at 19.
    line.setLeft(r.right() + 1 + 3);
    r = place(m_checkBoxPrimitive, Qt::AlignLeft, m_checkBox->sizeHint());
    line.setLeft(r.right() + 1 + 3);
    // Room is kept for a transparent vertical scroll bar, so that the close button is not placed
    // under it.
    if (m_view && m_view->options().isScrollBarsTransparent() && m_view->verticalScrollBar())
        line.setRight(line.right() - m_view->verticalScrollBar()->sizeHint().width());
    r = place(m_closeButton, Qt::AlignRight, m_closeButton->sizeHint());
    line.setRight(r.left() - 1 - 6);
    const bool editor = m_view && m_view->options().allowFilterEditor();
    // When the editor is not allowed the button takes no space, and the filter's text can use it.
    m_editButton->setVisibility(editor);
    if (editor) {
        r = place(m_editButton, Qt::AlignRight, m_editButton->sizeHint());
        line.setRight(r.left() - 1 - 3);
    }
    QSize history = m_historyButton->sizeHint();
    // Placed last, the filter's text gets what the others leave and is centred there. On a narrow
    // panel the line's width can turn negative, hence the lower bound of 0.
    history.setWidth(qMin(history.width(), qMax(0, line.width())));
    place(m_historyButton, Qt::AlignHCenter, history);
}

void GridFilterPanelPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || m_infoText.isEmpty())
        return;
    QRect r(0, 0, width(), height());
    // Moving the top keeps the bottom, so the text gets the rest below the button's row: with a
    // height of 49 and a button of 22 it starts at 28 and has 21 left.
    r.setTop(m_historyButton->height() + 6);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(orv_scaledFont(m_view->options().groupsHeaderTextFont(), 0.9));
    QTextOption option;
    option.setAlignment(Qt::AlignRight);
    document.setDefaultTextOption(option);
    document.setHtml(m_infoText);
    // Right alignment needs a width to align against; without one the document would be only as
    // wide as its text.
    document.setTextWidth(r.width());
    QPalette palette = control() ? control()->palette() : QPalette();
    palette.setColor(QPalette::Text, m_view->options().groupsHeaderTextColor());
    painter.translate(r.topLeft());
    painter.setPen(m_view->options().groupsHeaderTextColor());
    document.drawContents(&painter, QRectF(0, 0, r.width(), r.height()));
    painter.restore();
}

void GridFilterPanelPrimitive::mouseOverEvent(const QPoint &point)
{
    GraphicPrimitive::mouseOverEvent(point);
    // Paired with mouseOutEvent: the panel sits in the footer, so entering it asks for the footer
    // to show and leaving it for the footer to hide.
    if (m_view && m_view->layout())
        m_view->layout()->showFooter();
}

void GridFilterPanelPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    if (m_view && m_view->layout())
        m_view->layout()->hideFooter();
}

GridFilterPanelPrimitive *orv_filterPanel(const GridViewBase *view, bool create)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GraphicPrimitive *footer = layout ? layout->footerItem() : nullptr;
    if (!footer)
        return nullptr;
    // A panel waiting for its deletion is still a child of the footer. Skipping it lets a new one
    // be made at once and keeps a second removal from finding it again.
    for (GraphicPrimitive *child : footer->childrenGP()) {
        auto *panel = dynamic_cast<GridFilterPanelPrimitive *>(child);
        if (panel && !panel->m_dying)
            return panel;
    }
    if (!create)
        return nullptr;
    // The footer becomes the parent, which is what lets the search above find the panel next time.
    // Without a footer nothing is made, even if create is set.
    return new GridFilterPanelPrimitive(footer, const_cast<GridViewBase *>(view));
}

void orv_deleteFilterPanel(GridViewBase *view)
{
    if (GridFilterPanelPrimitive *panel = orv_filterPanel(view)) {
        // The panel may be the caller (its close button): it goes once control is back in the event loop.
        panel->m_dying = true;
        panel->setVisibility(false);
        // Hiding the panel does not reach the popup, which belongs to the layout, and its deletion
        // comes only with the panel's destructor.
        if (panel->m_historyPopup)
            panel->m_historyPopup->setVisibility(false);
        panel->deleteLater();
    }
}
