/*
 * Edits a view's filter as a tree of widgets, in which groups hold value rows and further groups.
 * FilterEditor::setCondition turns a condition tree into widgets, createCondition on the root
 * group walks the widgets back into a new tree, and FilterEditorDialog::apply installs that tree
 * on the view's filter. Positions are computed by hand, from the root down through layoutTree and
 * layoutRow, and are held back while the editor's lock count is above zero. Adding or removing
 * members and changing values raise the editor's modified flag, which the dialog's OK and Apply
 * buttons follow.
 */
#include "filtereditor.h"

#include "dpihelpers.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "textlinkbutton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Gives an empty string for a value that is none of the three group operators; setGroupOperator
// relies on this to leave the link's text alone.
QString operatorText(int op)
{
    switch (op) {
    case GridFilterCondition::FilterAnd:
        return GridBase::tr_compatible("AND");
    case GridFilterCondition::FilterOr:
        return GridBase::tr_compatible("OR");
    case GridFilterCondition::FilterNot:
        return GridBase::tr_compatible("AND NOT");
    default:
        return QString();
    }
}

} // namespace

// The value container.

FilterEditorValueContainer::FilterEditorValueContainer(FilterEditor *editor, QWidget *parent)
    : GridEditorWidgetContainer(parent), m_filterEditor(editor)
{
}

// The flag is raised only when the inner editor reports a modified context, so a mere repaint
// request does not count as an edit. The base class is called in either case.
void FilterEditorValueContainer::invalidate(bool fullyViewUpdate)
{
    if (editor() && editor()->isContextModified() && m_filterEditor)
        m_filterEditor->setModified(true);
    GridEditorWidgetContainer::invalidate(fullyViewUpdate);
}

// The icon buttons.

AddButton::AddButton(GridViewBase *view, QWidget *parent) : QAbstractButton(parent), m_view(view)
{
    setAttribute(Qt::WA_Hover);
}

QSize AddButton::sizeHint() const
{
    // One text line of the button's font sets the side, so the button grows with the font and
    // stays square.
    const int side = fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Ag")).height();
    return QSize(side, side) + orv_DPIScaled(QSize(5, 5), this);
}

void AddButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QIcon icon =
        orv_getIcon(GridThemeManager::FilterAddConditionButton, size(), m_view ? m_view->grid() : nullptr);
    QRect r = rect();
    // The icon shifts only while the pointer is still over the pressed button. Dragging off draws
    // it unpressed again, matching the fact that a release there does not click.
    if (isDown() && underMouse())
        r.translate(orv_DPIScaled(1, this), orv_DPIScaled(1, this));
    if (!icon.isNull()) {
        icon.paint(&painter, r, Qt::AlignCenter);
        return;
    }
    // Without a theme icon: a plus sign.
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 2));
    const QPoint c = r.center();
    // Half the length of the plus sign's strokes: a button 20 high gives 5, a very small one still
    // gets 2.
    const int a = qMax(2, r.height() / 4);
    painter.drawLine(c.x() - a, c.y(), c.x() + a, c.y());
    painter.drawLine(c.x(), c.y() - a, c.x(), c.y() + a);
}

RemoveButton::RemoveButton(QWidget *parent) : QAbstractButton(parent)
{
    // Makes Qt repaint when the pointer enters or leaves; paintEvent passes underMouse() on, so
    // the glyph would otherwise keep its old look.
    setAttribute(Qt::WA_Hover);
}

QSize RemoveButton::sizeHint() const
{
    return orv_DPIScaled(QSize(17, 17), this);
}

void RemoveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    orv_paintRemoveButton(&painter, rect(), underMouse(), isDown(), this);
}

// A value row.

FilterEditorValueWidget::FilterEditorValueWidget(FilterEditor *editor, QWidget *parent)
    : QWidget(parent), m_editor(editor)
{
    // The signals are connected at the end, after both links are filled: columnsChanged uses
    // m_container, which does not exist while the column link is being filled. A new row therefore
    // has no column in its container until load() is called.
    m_columnLink = new TextLinkComboBox(this);
    m_columnLink->setUseQuotes(true);
    m_columnLink->setTextColor(GridBase::themeManager()->shadePalette().color(QPalette::ButtonText));
    fillColumnComboBox(editor->view(), m_columnLink);
    // Keeps m_columns parallel to the link's entries. The item data is the column's index in the
    // view at this moment, so it is resolved to a pointer now and not read again later.
    for (int i = 0; i < m_columnLink->count(); ++i) {
        GridViewBase *view = editor->view();
        m_columns.append(view ? qobject_cast<GridColumn *>(view->getColumn(m_columnLink->itemData(i, Qt::UserRole).toInt()))
                              : nullptr);
    }
    m_operatorLink = new TextLinkComboBox(this);
    m_operatorLink->setTextColor(editor->linkColor());
    fillOperatorComboBox(m_operatorLink);
    m_container = new FilterEditorValueContainer(editor, this);
    m_removeButton = new RemoveButton(this);
    m_removeButton->setToolTip(GridBase::tr_compatible("Remove Condition"));
    connect(m_columnLink, SIGNAL(currentIndexChanged(int)), this, SLOT(columnsChanged(int)));
    connect(m_operatorLink, SIGNAL(currentIndexChanged(int)), this, SLOT(operatorChanged(int)));
    connect(m_removeButton, SIGNAL(clicked()), this, SLOT(removeClicked()));
}

void FilterEditorValueWidget::paintEvent(QPaintEvent *) {}

// Also called directly by load(). An index of -1, or an entry whose column is gone, yields null:
// the container is then emptied and a kept unlisted column stays in force. The lock lays the tree
// out once, on return, as the new value editor may have another size.
void FilterEditorValueWidget::columnsChanged(int index)
{
    FilterEditorLayoutLock lock(m_editor);
    // By the column itself: the view's indexes move when a column goes.
    GridColumn *column = m_columns.value(index);
    // A chosen column replaces a condition's unlisted one.
    if (column)
        m_orphanColumn = -1;
    m_container->setColumn(column);
}

// The pair does nothing but ask for a layout, since the new operator text can have another width.
// Under an outer lock the count goes from 1 to 2 and back, and the layout waits for the outer
// unlock.
void FilterEditorValueWidget::operatorChanged(int)
{
    m_editor->lockLayout();
    m_editor->unlockLayout();
}

// Runs inside the click of the row's own button, so the row is deleted later and not here. It
// leaves the member list first, because the layout made when the lock ends would otherwise still
// reserve space for it. The membership test ignores a second click on a row already removed.
void FilterEditorValueWidget::removeClicked()
{
    auto *group = qobject_cast<FilterEditorGroupWidget *>(parentWidget());
    if (!group || !group->members().contains(this))
        return;
    FilterEditorLayoutLock lock(m_editor);
    group->removeMember(this);
    hide();
    deleteLater();
    m_editor->setModified(true);
}

// The cast is unchecked: the caller must pass a value condition, which the group's load() ensures
// by comparing type ids. A row shows a single value, given separately, because a condition with
// several is split over several rows.
void FilterEditorValueWidget::load(GridFilterCondition *condition, const QVariant &value)
{
    // A fresh row: the link's current entry is already the wanted one, so its column only has to
    // be put into the container.
    if (!condition) {
        columnsChanged(m_columnLink->currentIndex());
        return;
    }
    auto *valueCondition = static_cast<GridFilterValueCondition *>(condition);
    // The entry of the view column bound to the condition's model column; a
    // condition of a column that is not listed keeps that column.
    GridViewBase *view = m_editor->view();
    GridColumnBase *column = view ? view->getColumnByModelColumn(valueCondition->modelColumn()) : nullptr;
    int entry = -1;
    for (int i = 0; column && i < m_columns.size() && entry < 0; ++i) {
        if (m_columns.at(i) == column)
            entry = i;
    }
    // Column, role, operator and value are stored so that createCondition can rebuild the
    // condition. The link shows no entry, and with its signals blocked the container has to be
    // emptied here.
    if (entry < 0) {
        m_orphanColumn = valueCondition->modelColumn();
        m_orphanRole = valueCondition->modelRole();
        m_orphanOperator = valueCondition->valueOperator();
        m_orphanValue = value;
        const QSignalBlocker blocker(m_columnLink);
        m_columnLink->setCurrentIndex(-1);
        m_container->setColumn(nullptr);
    } else if (entry == m_columnLink->currentIndex()) {
        // Setting the index that is already current would announce no change, so the slot is
        // called by hand to install the column's editor.
        columnsChanged(entry);
    } else {
        m_columnLink->setCurrentIndex(entry);
    }
    // An operator the link does not list gives -1, and the link then keeps the entry it has.
    const int op = m_operatorLink->findData(int(valueCondition->valueOperator()), Qt::UserRole);
    if (op >= 0)
        m_operatorLink->setCurrentIndex(op);
    // The value goes in last, since the editor that receives it is installed by columnsChanged
    // above. Without a column there is no editor and the value is not shown.
    if (m_container->editor() && m_container->dataBinding())
        m_container->editor()->updateContext(value);
}

// Returns a new condition without a parent, which the caller must take over, or null if the row
// has no bound column or the container gives no value. The group's createCondition skips a null
// row.
GridFilterCondition *FilterEditorValueWidget::createCondition()
{
    const int op = m_operatorLink->currentIndex() >= 0 ? m_operatorLink->currentData(Qt::UserRole).toInt()
                                                         : m_orphanOperator;
    // The unlisted column goes first: its container is empty, so the path through the binding
    // below would give null and lose the condition.
    if (m_orphanColumn >= 0) {
        auto *condition = new GridFilterValueCondition(nullptr);
        condition->setModelColumn(m_orphanColumn);
        condition->setModelRole(Qt::ItemDataRole(m_orphanRole));
        condition->setValueOperator(GridFilterCondition::ValueOperator(op));
        condition->addValue(m_orphanValue);
        return condition;
    }
    GridModelDataBinding *binding = m_container->dataBinding();
    if (!binding)
        return nullptr;
    QVariant value;
    if (!m_container->value(value))
        return nullptr;
    auto *condition = new GridFilterValueCondition(nullptr);
    condition->setModelColumn(binding->column());
    condition->setModelRole(binding->displayRole());
    condition->setValueOperator(GridFilterCondition::ValueOperator(op));
    condition->addValue(value);
    return condition;
}

// Lines the four parts up from left to right with gaps of 5, each centred vertically, and returns
// the size the group needs to stack the next member. It also resizes the row itself.
QSize FilterEditorValueWidget::layoutRow()
{
    QWidget *parts[] = {m_columnLink, m_operatorLink, m_container, m_removeButton};
    int r = 0;
    for (QWidget *part : parts)
        r = qMax(r, part->sizeHint().height());
    // Leaves 4 above and below the tallest part. With a tallest part of 24 the row is 32 high, and
    // a part 17 high starts at 16 - 8 = 8.
    r += 8;
    int x = 0;
    for (QWidget *part : parts) {
        const QSize hint = part->sizeHint();
        part->setGeometry(x, r / 2 - hint.height() / 2, hint.width(), hint.height());
        x += hint.width() + 5;
    }
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The gap added after
    // the last part is not counted.
    const QSize size(m_removeButton->geometry().right() + 1, r);
    resize(size);
    return size;
}

// A group.

FilterEditorGroupWidget::FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_groupOperator(GridFilterCondition::FilterAnd)
{
    m_operatorLink = new TextLinkButton(this);
    m_operatorLink->setTextColor(editor->linkColor());
    m_operatorLink->setText(operatorText(GridFilterCondition::FilterAnd));
    m_addButton = new AddButton(editor->view(), this);
    m_addButton->setToolTip(GridBase::tr_compatible("Add Condition"));
    connect(m_operatorLink, SIGNAL(clicked()), this, SLOT(operatorClicked()));
    connect(m_addButton, SIGNAL(clicked()), this, SLOT(addClicked()));
}

// Stores the operator as given but changes the text only for a known one. No layout is made here
// even though the link's width can change: triggerMenuAction and setCondition hold a lock that
// makes it afterwards.
void FilterEditorGroupWidget::setGroupOperator(int op)
{
    m_groupOperator = op;
    const QString text = operatorText(op);
    if (!text.isEmpty())
        m_operatorLink->setText(text);
}

FilterEditorGroupWidget *FilterEditorGroupWidget::addGroupWidget()
{
    auto *group = new FilterEditorGroupWidget(m_editor, this);
    m_members.append(group);
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    group->show();
    m_editor->setModified(true);
    return group;
}

// The row comes back without a column in its container; follow this with load(), using a null
// condition for an empty row.
FilterEditorValueWidget *FilterEditorGroupWidget::addValueWidget()
{
    auto *row = new FilterEditorValueWidget(m_editor, this);
    m_members.append(row);
    row->show();
    m_editor->setModified(true);
    return row;
}

// Deletes the members at once, nested groups taking their own children with them, so it must not
// be called from a signal of one of those members. The list is emptied first so that it holds no
// pointer to a widget being deleted.
void FilterEditorGroupWidget::clearAll()
{
    const QList<QWidget *> members = m_members;
    m_members.clear();
    qDeleteAll(members);
    m_editor->setModified(true);
}

void FilterEditorGroupWidget::removeMember(QWidget *member)
{
    m_members.removeAll(member);
}

// Walks the members in display order. A nested group is added even if it has no members, while a
// row is added only when it has a condition to give.
GridFilterGroupCondition *FilterEditorGroupWidget::createCondition() const
{
    auto *group = new GridFilterGroupCondition(nullptr);
    group->setGroupOperator(GridFilterCondition::GroupOperator(m_groupOperator));
    for (QWidget *member : m_members) {
        if (auto *child = qobject_cast<FilterEditorGroupWidget *>(member)) {
            group->addCondition(child->createCondition());
        } else if (auto *row = qobject_cast<FilterEditorValueWidget *>(member)) {
            if (GridFilterCondition *condition = row->createCondition())
                group->addCondition(condition);
        }
    }
    return group;
}

// Adds to the members already present, so setCondition clears the group first. A null condition
// leaves the group as it is.
void FilterEditorGroupWidget::load(GridFilterGroupCondition *condition)
{
    if (!condition)
        return;
    setGroupOperator(condition->groupOperator());
    // The ids are looked up by type name once, before the loop. The static casts below are valid
    // only because a child's id was compared with them.
    const int groupType = QMetaType::fromName(GridFilterGroupCondition::xml_name.toLatin1()).id();
    const int valueType = QMetaType::fromName(GridFilterValueCondition::xml_name.toLatin1()).id();
    for (int i = 0; i < condition->count(); ++i) {
        GridFilterCondition *child = condition->getCondition(i);
        if (!child)
            continue;
        if (child->typeId() == groupType) {
            addGroupWidget()->load(static_cast<GridFilterGroupCondition *>(child));
        } else if (child->typeId() == valueType) {
            auto *valueCondition = static_cast<GridFilterValueCondition *>(child);
            const QList<QVariant> &values = valueCondition->values();
            // Several values become a nested OR group with one row per value: a condition with the
            // values 1, 2 and 3 shows as three rows with the same column and operator.
            // createCondition then gives a group of three single-value conditions, not the one
            // condition that was loaded.
            if (values.size() > 1) {
                FilterEditorGroupWidget *group = addGroupWidget();
                group->setGroupOperator(GridFilterCondition::FilterOr);
                for (const QVariant &value : values)
                    group->addValueWidget()->load(valueCondition, value);
            } else {
                // A condition without values still gets a row, loaded with an invalid QVariant.
                addValueWidget()->load(valueCondition, values.isEmpty() ? QVariant() : values.first());
            }
        }
    }
}

// Does the work for both the menu and the add button. The lock covers the whole action, so new
// rows are filled before the tree is laid out on return.
void FilterEditorGroupWidget::triggerMenuAction(MenuAction action)
{
    FilterEditorLayoutLock lock(m_editor);
    switch (action) {
    case SetAnd:
        setGroupOperator(GridFilterCondition::FilterAnd);
        break;
    case SetOr:
        setGroupOperator(GridFilterCondition::FilterOr);
        break;
    case SetAndNot:
        setGroupOperator(GridFilterCondition::FilterNot);
        break;
    case AddGroup:
        addGroupWidget();
        break;
    case AddCondition: {
        FilterEditorValueWidget *row = addValueWidget();
        // The null condition makes the row install the editor of the column its link shows at the
        // start.
        row->load(nullptr, QVariant());
        break;
    }
    case ClearAll:
        clearAll();
        break;
    }
}

void FilterEditorGroupWidget::operatorClicked()
{
    GridBase *grid = m_editor->view() ? m_editor->view()->grid() : nullptr;
    QMenu menu(this);
    QAction *andAction = menu.addAction(GridBase::tr_compatible("AND"));
    QAction *orAction = menu.addAction(GridBase::tr_compatible("OR"));
    QAction *notAction = menu.addAction(GridBase::tr_compatible("AND NOT"));
    menu.addSeparator();
    QAction *groupAction = menu.addAction(GridBase::tr_compatible("Add Group"));
    QAction *conditionAction =
        menu.addAction(orv_getIcon(GridThemeManager::FilterAddConditionButton, QSize(64, 64), grid),
                       GridBase::tr_compatible("Add Condition"));
    menu.addSeparator();
    QAction *clearAction = menu.addAction(orv_getIcon(GridThemeManager::FilterClearAllIcon, QSize(64, 64), grid),
                                          GridBase::tr_compatible("Clear All"));
    const QPointer<FilterEditorGroupWidget> self(this);
    // Returns null when the menu is closed without a choice. The menu opens at the lower left
    // corner of the operator link.
    QAction *chosen = menu.exec(m_operatorLink->mapToGlobal(m_operatorLink->rect().bottomLeft()));
    if (!self || !chosen)
        return;
    if (chosen == andAction)
        triggerMenuAction(SetAnd);
    else if (chosen == orAction)
        triggerMenuAction(SetOr);
    else if (chosen == notAction)
        triggerMenuAction(SetAndNot);
    else if (chosen == groupAction)
        triggerMenuAction(AddGroup);
    else if (chosen == conditionAction)
        triggerMenuAction(AddCondition);
    else if (chosen == clearAction)
        triggerMenuAction(ClearAll);
}

void FilterEditorGroupWidget::addClicked()
{
    triggerMenuAction(AddCondition);
}

// Lays out this group's header, then its members below, and returns the total size. Members are
// laid out before they are placed, as the position of the next one depends on the height just
// returned. With a link 16 high and an add button 21 high, h is 21 and r is 29, so members start
// at x = 29 and y = 29.
QSize FilterEditorGroupWidget::layoutTree()
{
    const QSize linkHint = m_operatorLink->sizeHint();
    const QSize addHint = m_addButton->sizeHint();
    const int h = qMax(linkHint.height(), addHint.height());
    const int r = h + 8;
    m_operatorLink->setGeometry(0, r / 2 - linkHint.height() / 2, linkHint.width(), linkHint.height());
    m_addButton->setGeometry(m_operatorLink->geometry().right() + 1 + 5, r / 2 - addHint.height() / 2,
                             addHint.width(), addHint.height());
    m_lines.clear();
    // The connecting lines start under the middle of a square as high as the link. In the example
    // above that is x = 8, and the branches run from there to x = 24, short of the members at 29.
    const int lineX = linkHint.height() / 2;
    int width = m_addButton->geometry().right() + 1;
    int y = r;
    int lastCentre = -1;
    for (QWidget *member : std::as_const(m_members)) {
        QSize size;
        int centre;
        if (auto *group = qobject_cast<FilterEditorGroupWidget *>(member)) {
            size = group->layoutTree();
            // The branch to a nested group points at its header row, not at the middle of its
            // whole height, which grows with its members. This group's r serves as the height of
            // that header.
            centre = y + r / 2;
        } else {
            size = static_cast<FilterEditorValueWidget *>(member)->layoutRow();
            centre = y + size.height() / 2;
        }
        member->setGeometry(r, y, size.width(), size.height());
        m_lines.append(QLine(lineX, centre, h + 3, centre));
        lastCentre = centre;
        width = qMax(width, r + size.width());
        y += size.height();
    }
    // The trunk ends at the last member's branch and so does not run on below it. A lastCentre of
    // -1 means there are no members, and no line is drawn.
    if (lastCentre >= 0)
        m_lines.prepend(QLine(lineX, r, lineX, lastCentre));
    const QSize size(width, y);
    resize(size);
    update();
    return size;
}

void FilterEditorGroupWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(QBrush(GridBase::themeManager()->shadeColor(), Qt::Dense4Pattern), 1);
    painter.setPen(pen);
    painter.drawLines(m_lines);
}

// The editor.

FilterEditor::FilterEditor(GridViewBase *view, QWidget *parent)
    : QWidget(parent), m_view(view), m_linkColor(Qt::red), m_root(nullptr), m_lockCount(0), m_modified(false)
{
    // The group's constructor reads view() and linkColor() from this editor, so both members have
    // to be set before it runs.
    m_root = new FilterEditorGroupWidget(this, this);
}

FilterEditor::~FilterEditor() = default;

// The root group itself is kept; just its members and operator are replaced. A null condition
// leaves an empty AND group. The lock turns the many additions into a single layout.
void FilterEditor::setCondition(GridFilterGroupCondition *condition)
{
    lockLayout();
    m_root->clearAll();
    m_root->setGroupOperator(GridFilterCondition::FilterAnd);
    m_root->load(condition);
    // Loading is not an edit, so the flag ends up false. Setting it to true first makes sure
    // setModified sees a change and refreshes the dialog's buttons.
    m_modified = true;
    setModified(false);
    unlockLayout();
}

void FilterEditor::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    // The tab widget lies between editor and dialog, so the parent chain is searched up to the
    // nearest dialog. An editor used outside one just keeps the flag.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<FilterEditorDialog *>(w)) {
            dialog->updateButtons();
            break;
        }
    }
}

void FilterEditor::lockLayout()
{
    ++m_lockCount;
}

// Lays out when the outermost lock is released: from 2 to 1 nothing happens, from 1 to 0 the tree
// is placed. A surplus unlock is brought back to 0, so later locks still count correctly.
void FilterEditor::unlockLayout()
{
    if (--m_lockCount <= 0) {
        m_lockCount = 0;
        relayout();
    }
}

void FilterEditor::relayout()
{
    // A request made under a lock is not stored; the last unlock lays out in any case.
    if (m_lockCount > 0)
        return;
    const QSize size = m_root->layoutTree();
    const QMargins margins = contentsMargins();
    m_root->setGeometry(margins.left(), margins.top(), size.width(), size.height());
}

QSize FilterEditor::sizeHint() const
{
    return orv_DPIScaled(QSize(400, 200), this);
}

void FilterEditor::resizeEvent(QResizeEvent *)
{
    relayout();
}

void FilterEditor::paintEvent(QPaintEvent *)
{
    if (!m_view)
        return;
    QPainter painter(this);
    // The colour goes down first, so it shows through wherever the header brush is not opaque.
    painter.fillRect(rect(), m_view->options().backgroundColor());
    painter.fillRect(rect(), m_view->options().groupsHeaderBrush());
}

// The dialog.

FilterEditorDialog::FilterEditorDialog(GridViewBase *view, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_view(view)
{
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(m_buttons, SIGNAL(accepted()), this, SLOT(dialogOk()));
    connect(m_buttons, SIGNAL(rejected()), this, SLOT(dialogCancel()));
    // The box emits this signal for OK and Cancel as well; dialogClicked picks out Apply by its
    // role.
    connect(m_buttons, SIGNAL(clicked(QAbstractButton*)), this, SLOT(dialogClicked(QAbstractButton*)));
    auto *tabs = new QTabWidget(this);
    m_editor = new FilterEditor(view, tabs);
    m_editor->setContentsMargins(10, 10, 10, 10);
    tabs->addTab(m_editor, QStringLiteral("Visual"));
    tabs->setTabBarAutoHide(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(m_buttons);
    setWindowTitle(GridBase::tr_compatible("Filter Editor"));
    updateButtons();
}

void FilterEditorDialog::updateButtons()
{
    const bool modified = m_editor && m_editor->isModified();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(modified);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(modified);
}

// Hides the filter panel, builds the tree from the widgets, installs it and shows the panel again.
// The view is held in a QPointer and tested after calls that can reach outside receivers.
void FilterEditorDialog::apply()
{
    const QPointer<GridViewBase> view = m_view;
    if (!view || !view->filter())
        return;
    GridViewUpdateLocker lock(view);
    view->hideFilterPanel();
    // A receiver of the filter's signal may have deleted the grid, and the filter with it.
    GridFilter *filter = view ? view->filter() : nullptr;
    if (!filter)
        return;
    // Built only once the filter is known to exist, so the early returns above have no tree to
    // delete.
    GridFilterGroupCondition *condition = m_editor->rootGroup()->createCondition();
    if (condition->conditionCount() > 0) {
        condition->setFilter(filter);
        // On success the filter keeps the condition; if it refuses, the condition still belongs to
        // this method and is deleted.
        if (!filter->setCondition(condition, true))
            delete condition;
        // Receivers of the new filter (its history's change among them) may have deleted the grid.
        if (view)
            view->showFilterPanel();
    } else {
        // A tree without values leaves no filter.
        delete condition;
        filter->clear();
    }
}

void FilterEditorDialog::dialogOk()
{
    apply();
    accept();
}

// Does not touch the filter: edits not applied are dropped, but what an earlier Apply installed
// stays.
void FilterEditorDialog::dialogCancel()
{
    reject();
}

void FilterEditorDialog::dialogClicked(QAbstractButton *button)
{
    // Without the role test a click on OK would apply the tree here and again in dialogOk.
    if (m_buttons->buttonRole(button) == QDialogButtonBox::ApplyRole)
        apply();
}
