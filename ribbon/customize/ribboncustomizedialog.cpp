/*
 * Hosts arbitrary widgets as the pages of an options dialog, with a list choosing which one is
 * visible. Inserting a page wraps it in a container that adds an icon and title header and carries
 * a modified flag, pairs the container with a list entry, and puts it hidden into a shared frame
 * layout. Page signals and the bar's customization manager both lead to the same recalculation of
 * the buttons. OK and Apply pass the edits on to the flagged pages and then to the manager, while
 * Cancel clears the manager first and tells the pages afterwards. Outside code runs during these
 * steps, so guarded pointers are checked again before the dialog or the bar is touched.
 */
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"

#include "ribbonbar.h"
#include "ribboncustomizemanager.h"

#include "dpihelpers.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

// Calls a slot of the page protocol when the page has it.
void tellPage(QWidget *page, const char *slot)
{
    // Pages are plain widgets, so the slot is looked up by its signature, for example
    // "accepted()", and a page without it is passed over. The direct connection means the slot has
    // finished on return, which is why callers can check their guards straight afterwards.
    if (page != nullptr && page->metaObject()->indexOfMethod(QByteArray(slot) + "()") != -1)
        QMetaObject::invokeMethod(page, slot, Qt::DirectConnection);
}

} // namespace

RibbonCustomizeListWidget::RibbonCustomizeListWidget(QWidget *parent)
    : QListWidget(parent)
{
    // The entries' widths make this list's: a layout asks again as they change.
    QAbstractItemModel *entries = model();
    // A layout works from cached size hints, so without this call the list would keep its old
    // width after an entry is added, removed or renamed.
    const auto remeasure = [this] { updateGeometry(); };
    connect(entries, &QAbstractItemModel::rowsInserted, this, remeasure);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, remeasure);
    connect(entries, &QAbstractItemModel::dataChanged, this, remeasure);
    connect(entries, &QAbstractItemModel::modelReset, this, remeasure);
}

// Font and style both enter the width computed in minimumSizeHint(): the font through the entries,
// the style through the scroll bar and frame.
void RibbonCustomizeListWidget::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

// Raises the preferred width to the minimum one, so that a layout honouring the preferred size
// does not cut entries off.
QSize RibbonCustomizeListWidget::sizeHint() const
{
    QSize size = QAbstractScrollArea::sizeHint();
    size.setWidth(qMax(size.width(), minimumSizeHint().width()));
    return size;
}

QSize RibbonCustomizeListWidget::minimumSizeHint() const
{
    // Wide enough for its entries whole, with room for a vertical scroll bar.
    QSize size = QAbstractScrollArea::minimumSizeHint();
    if (count() > 0) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // With a widest entry of 120, a frame of 1, no spacing and a scroll bar of 16, the width
        // is at least 120 + 2 + 0 + 16 = 138. An empty list keeps the base minimum.
        size.setWidth(qMax(size.width(), sizeHintForColumn(0) + 2 * frameWidth() + 2 * spacing() + bar));
    }
    return size;
}

// ---------------------------------------------------------------------------

RibbonCustomizePageWidget::RibbonCustomizePageWidget(RibbonCustomizeDialog *dialog)
    : QWidget(nullptr)
    , m_dialog(dialog)
    , m_iconLabel(this)
    , m_titleLabel(this)
{
    QFont font = m_titleLabel.font();
    font.setWeight(QFont::Bold);
    m_titleLabel.setFont(font);
    // The two labels are members held by value as well as children of this widget. Members are
    // destroyed before the QWidget base, so the labels have already left the child list when the
    // base deletes its children.
    m_headerLayout = new QHBoxLayout();
    m_headerLayout->addWidget(&m_iconLabel, 0);
    m_headerLayout->addWidget(&m_titleLabel, 1);
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_headerLayout);
}

// Adding the page to the layout makes it a child of this container, which then owns it. Icon and
// title are read once, from the page's window icon and status tip, so later changes to them do not
// show here. A null page leaves the header blank.
void RibbonCustomizePageWidget::setPage(QWidget *page)
{
    if (page == nullptr)
        return;
    // A page without the signal is simply never marked modified.
    if (page->metaObject()->indexOfSignal("modified()") != -1)
        connect(page, SIGNAL(modified()), this, SLOT(modified()));
    const QIcon icon = page->windowIcon();
    if (icon.isNull())
        m_iconLabel.setPixmap(QPixmap(QStringLiteral(":/res/orvanelogo32x32.png")));
    else
        m_iconLabel.setPixmap(icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off));
    m_titleLabel.setText(page->statusTip());
    m_layout->addWidget(page, 0);
    m_page = page;
    m_modified = false;
}

// The flag stays set until apply() or reject() clears it; the dialog's buttons follow at once.
void RibbonCustomizePageWidget::modified()
{
    m_modified = true;
    RibbonCustomizeDialogPrivate::get(m_dialog)->updateButtons();
}

// ---------------------------------------------------------------------------

RibbonCustomizeDialogPrivate::RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog)
    : orv_q_ptr(dialog)
{
}

void RibbonCustomizeDialogPrivate::init(RibbonBar *bar)
{
    RibbonCustomizeDialog *q = orv_q_ptr;
    m_ribbonBar = bar;
    q->setWindowFlags(q->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    q->setWindowTitle(RibbonBar::tr_compatible("Options"));
    // Two fifths of the available area each way: 1920 x 1080 gives 768 x 432.
    const QRect screen = orv_availableGeometry(q);
    q->resize((2 * screen.width()) / 5, (2 * screen.height()) / 5);

    m_mainLayout = new QVBoxLayout(q);
    m_pageRowLayout = new QHBoxLayout();
    m_pageRowLayout->setSpacing(1);

    m_pageList = new RibbonCustomizeListWidget(q);
    QSizePolicy listPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(m_pageList->sizePolicy().hasHeightForWidth());
    m_pageList->setSizePolicy(listPolicy);
    m_pageList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pageRowLayout->addWidget(m_pageList, 0, Qt::AlignLeft);

    m_pageFrame = new QFrame(q);
    m_pageFrame->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    m_pageFrame->setAutoFillBackground(false);
    m_pageFrame->setFrameShape(QFrame::StyledPanel);
    m_pageFrame->setFrameShadow(QFrame::Sunken);
    m_pageRowLayout->addWidget(m_pageFrame, 0);
    // Index 1 is the page frame: it takes the spare width while the list stays at the width of its
    // entries.
    m_pageRowLayout->setStretch(1, 1);
    m_mainLayout->addLayout(m_pageRowLayout);

    m_buttonBox = new QDialogButtonBox(q);
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    m_mainLayout->addWidget(m_buttonBox);

    connect(m_buttonBox, SIGNAL(clicked(QAbstractButton*)), q, SLOT(buttonClicked(QAbstractButton*)));
    if (bar != nullptr)
        connect(bar->customizeManager(), SIGNAL(changed(bool)), q, SLOT(customizeChanged(bool)));

    m_frameLayout = new QVBoxLayout(m_pageFrame);
    m_frameLayout->setSpacing(0);
    m_frameLayout->addSpacing(0);
    // This spacer must stay the last item: insertPage() inserts in front of it, and
    // currentItemChanged() looks for it at the end.
    m_frameLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::MinimumExpanding));

    connect(m_pageList, SIGNAL(currentItemChanged(QListWidgetItem*,QListWidgetItem*)), this,
            SLOT(currentItemChanged(QListWidgetItem*,QListWidgetItem*)));
}

// A snapshot of guarded pointers, because a page slot called during a loop over it may delete
// containers or change the list.
QList<QPointer<RibbonCustomizePageWidget>> RibbonCustomizeDialogPrivate::containers() const
{
    QList<QPointer<RibbonCustomizePageWidget>> result;
    for (int row = 0; row < m_pageList->count(); ++row)
        result.append(container(row));
    return result;
}

// A row out of range, including -1 for no current row, yields null, so callers need not check it
// first. The cast relies on each list entry being a RibbonCustomizePageItem, as insertPage()
// creates them.
RibbonCustomizePageWidget *RibbonCustomizeDialogPrivate::container(int row) const
{
    auto *item = static_cast<RibbonCustomizePageItem *>(m_pageList->item(row));
    return item != nullptr ? item->m_container : nullptr;
}

// OK and Apply need one flagged page or pending edits in the manager, so a page that edits the
// manager without emitting modified() still counts. Without a bar the page flags alone decide.
void RibbonCustomizeDialogPrivate::updateButtons()
{
    bool enabled = false;
    for (int row = 0; row < m_pageList->count() && !enabled; ++row) {
        RibbonCustomizePageWidget *widget = container(row);
        enabled = widget != nullptr && widget->m_modified;
    }
    if (!enabled && m_ribbonBar != nullptr)
        enabled = m_ribbonBar->customizeManager()->isModified();
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enabled);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(enabled);
    m_buttonBox->button(QDialogButtonBox::Cancel)->setEnabled(true);
}

void RibbonCustomizeDialogPrivate::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (previous != nullptr) {
        if (RibbonCustomizePageWidget *widget = static_cast<RibbonCustomizePageItem *>(previous)->m_container) {
            widget->hide();
            if (QWidget *parent = widget->parentWidget())
                parent->update();
        }
    }
    // No current entry, as when the list becomes empty: the previous container is hidden and
    // nothing takes its place.
    if (current == nullptr)
        return;
    RibbonCustomizePageWidget *widget = static_cast<RibbonCustomizePageItem *>(current)->m_container;
    if (widget == nullptr)
        return;
    widget->show();

    // Moves focus to the first descendant in the focus chain that accepts Tab. The chain is
    // circular, so the walk ends on returning to the container, or after 100 steps. The bit test
    // accepts Qt::StrongFocus, which includes Qt::TabFocus, but not Qt::ClickFocus.
    QWidget *candidate = widget->nextInFocusChain();
    for (int i = 0; i < 100 && candidate != nullptr && candidate != widget; ++i) {
        if ((candidate->focusPolicy() & Qt::TabFocus) != 0 && widget->isAncestorOf(candidate)) {
            candidate->setFocus(Qt::OtherFocusReason);
            break;
        }
        candidate = candidate->nextInFocusChain();
    }

    // Containers get a layout in their constructor, so the answer normally comes from the layout
    // item. A page that can grow vertically gets the spare height; otherwise the trailing spacer
    // takes it and the page stays at the top.
    bool expanding = widget->layout() == nullptr;
    if (!expanding) {
        const int index = m_frameLayout->indexOf(widget);
        QLayoutItem *item = index != -1 ? m_frameLayout->itemAt(index) : nullptr;
        expanding = item != nullptr && (item->expandingDirections() & Qt::Vertical) != 0;
    }
    if (QSpacerItem *spacer = m_frameLayout->itemAt(m_frameLayout->count() - 1)->spacerItem())
        spacer->changeSize(0, 0, QSizePolicy::Ignored, expanding ? QSizePolicy::Ignored : QSizePolicy::MinimumExpanding);
    // QSpacerItem::changeSize() does not make the layout recalculate by itself, so the new policy
    // needs this call to take effect.
    m_frameLayout->invalidate();
    if (QWidget *parent = widget->parentWidget())
        parent->update();
}

// ---------------------------------------------------------------------------

RibbonCustomizeDialog::RibbonCustomizeDialog(RibbonBar *ribbonBar)
    : QDialog(ribbonBar != nullptr ? ribbonBar->parentWidget() : nullptr)
    , orv_d_ptr(new RibbonCustomizeDialogPrivate(this))
{
    orv_d().init(ribbonBar);
}

RibbonCustomizeDialog::~RibbonCustomizeDialog()
{
    // The list and frame are children of the dialog and are deleted later, by the base destructor.
    // Deleting the private object first drops its connection to the list, so no late signal can
    // reach it.
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

void RibbonCustomizeDialog::addPage(QWidget *page)
{
    insertPage(-1, page);
}

void RibbonCustomizeDialog::insertPage(int index, QWidget *page)
{
    RibbonCustomizeDialogPrivate &d = orv_d();
    auto *widget = new RibbonCustomizePageWidget(this);
    widget->setPage(page);
    widget->setWindowTitle(page != nullptr ? page->windowTitle() : QString());
    // With three pages, both -1 and 7 become 3, which appends.
    if (index < 0 || index > d.m_pageList->count())
        index = d.m_pageList->count();
    d.m_pageList->insertItem(index, new RibbonCustomizePageItem(widget->windowTitle(), widget));
    d.m_pageList->updateGeometry();

    // The layout is switched off while the container goes in, then put back to its former state.
    // The position in the frame need not match the list row, since one container is meant to be
    // visible at a time.
    const bool enabled = d.m_frameLayout->isEnabled();
    d.m_frameLayout->setEnabled(false);
    d.m_frameLayout->insertWidget(d.m_frameLayout->count() - 1, widget);
    d.m_frameLayout->setEnabled(enabled);
    // An explicit hide keeps the container hidden when its frame is shown; it appears once its row
    // becomes current.
    widget->hide();
}

int RibbonCustomizeDialog::indexOf(QWidget *page) const
{
    const RibbonCustomizeDialogPrivate &d = orv_d();
    for (int row = 0; row < d.m_pageList->count(); ++row) {
        RibbonCustomizePageWidget *widget = d.container(row);
        // A null argument must not match a container that was inserted without a page.
        if (widget != nullptr && widget->page() == page && page != nullptr)
            return row;
    }
    return -1;
}

QWidget *RibbonCustomizeDialog::pageByIndex(int index) const
{
    RibbonCustomizePageWidget *widget = orv_d().container(index);
    return widget != nullptr ? widget->page() : nullptr;
}

int RibbonCustomizeDialog::pageCount() const
{
    return orv_d().m_pageList->count();
}

QWidget *RibbonCustomizeDialog::currentPage() const
{
    return pageByIndex(currentPageIndex());
}

int RibbonCustomizeDialog::currentPageIndex() const
{
    return orv_d().m_pageList->currentRow();
}

void RibbonCustomizeDialog::setCurrentPage(QWidget *page)
{
    const int index = indexOf(page);
    if (index != -1)
        setCurrentPageIndex(index);
}

void RibbonCustomizeDialog::setCurrentPageIndex(int index)
{
    // Passing -1 on to the list would clear the current row.
    if (index == -1)
        return;
    RibbonCustomizeDialogPrivate &d = orv_d();
    d.m_pageList->setCurrentRow(index);
    // Selecting the row that is already current emits no signal, so the container is shown here
    // directly.
    if (RibbonCustomizePageWidget *widget = d.container(index))
        widget->setVisible(true);
}

void RibbonCustomizeDialog::apply()
{
    // The pages are told first, the manager applies second; the bar lays
    // itself out once for both. A page's accepted() or a receiver of the
    // manager's changed() may delete the bar, its window or this dialog.
    const QPointer<RibbonCustomizeDialog> self(this);
    const QPointer<RibbonBar> bar = orv_d().m_ribbonBar;
    if (bar != nullptr)
        bar->beginUpdate();
    const QList<QPointer<RibbonCustomizePageWidget>> widgets = orv_d().containers();
    for (const QPointer<RibbonCustomizePageWidget> &widget : widgets) {
        if (widget.isNull() || !widget->m_modified)
            continue;
        // Cleared before the call, so that a page emitting modified() from its accepted() slot
        // stays flagged.
        widget->m_modified = false;
        tellPage(widget->page(), "accepted");
        // Leaves the loop rather than the method, because the bar may outlive the dialog and its
        // beginUpdate() still needs the matching endUpdate() below.
        if (self.isNull())
            break;
    }
    // The manager lays the bar out inside this batch; its changed() comes
    // after its own batch, still inside this one.
    if (!bar.isNull() && !self.isNull())
        bar->customizeManager()->apply();
    if (!bar.isNull())
        bar->endUpdate();
    if (!self.isNull())
        orv_d().updateButtons();
}

void RibbonCustomizeDialog::accept()
{
    const QPointer<RibbonCustomizeDialog> self(this);
    apply();
    if (self.isNull())
        return;
    // The counter is raised while QDialog::accept() hides the dialog and emits its signals. A
    // receiver may delete the dialog, so it is lowered only if the dialog still exists.
    ++orv_d().m_finishing;
    QDialog::accept();
    if (!self.isNull())
        --orv_d().m_finishing;
}

// Escape and the window's close button also arrive here through QDialog, so they discard edits
// just as Cancel does. The manager is cleared first, so pages find the pending edits already
// dropped when their rejected() slot runs.
void RibbonCustomizeDialog::reject()
{
    const QPointer<RibbonCustomizeDialog> self(this);
    const QPointer<RibbonBar> bar = orv_d().m_ribbonBar;
    if (!bar.isNull())
        bar->customizeManager()->clear();
    if (self.isNull())
        return;
    const QList<QPointer<RibbonCustomizePageWidget>> widgets = orv_d().containers();
    for (const QPointer<RibbonCustomizePageWidget> &widget : widgets) {
        if (widget.isNull() || !widget->m_modified)
            continue;
        widget->m_modified = false;
        tellPage(widget->page(), "rejected");
        // Unlike apply(), no update batch is open on the bar here, so returning at once leaves
        // nothing unbalanced.
        if (self.isNull())
            return;
    }
    ++orv_d().m_finishing;
    QDialog::reject();
    if (!self.isNull())
        --orv_d().m_finishing;
}

void RibbonCustomizeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RibbonCustomizeDialogPrivate &d = orv_d();
    // Recomputed on each show, replacing the enabled OK button that init() starts with when
    // nothing is modified.
    d.updateButtons();
    if (d.m_pageList->currentRow() == -1 && d.m_pageList->count() > 0)
        d.m_pageList->setCurrentRow(0);
    if (RibbonCustomizePageWidget *widget = d.container(d.m_pageList->currentRow()))
        widget->setVisible(true);
}

void RibbonCustomizeDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
}

void RibbonCustomizeDialog::buttonClicked(QAbstractButton *button)
{
    RibbonCustomizeDialogPrivate &d = orv_d();
    // accept() and reject() may end with the dialog deleted, so nothing may use its members after
    // the chosen branch.
    if (button == d.m_buttonBox->button(QDialogButtonBox::Ok))
        accept();
    else if (button == d.m_buttonBox->button(QDialogButtonBox::Cancel))
        reject();
    else if (button == d.m_buttonBox->button(QDialogButtonBox::Apply))
        apply();
}

// The argument is ignored: the state is read again from the manager together with the page flags.
void RibbonCustomizeDialog::customizeChanged(bool)
{
    orv_d().updateButtons();
}
