/*
 * Builds a form for up to two conditions, fills it from m_condition and writes it back there on
 * OK. The column lists carry view column indexes as item data, and a change of selection gives the
 * value container beside the list its column, and with it an editor. setCondition replaces
 * m_condition without touching the form, so setColumn has to follow it for the new condition to be
 * shown. dialogOk reads the form, changes m_condition and accepts; if the view or one of its
 * columns goes, the dialog turns stale and closes.
 */
#include "filterdialog.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorwidgetcontainer.h"
#include "gridfilter.h"
#include "grideditor.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

FilterDialog::FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_view(view),
      m_condition(nullptr)
{
    // A condition that cannot be copied leaves the dialog starting empty.
    if (condition)
        m_condition = static_cast<GridFilterGroupCondition *>(condition->clone());
    if (!m_condition)
        m_condition = new GridFilterGroupCondition(view ? view->filter() : nullptr);

    m_tabs = new QTabWidget(this);
    auto *page = new QWidget(m_tabs);
    m_form = new QFormLayout(page);
    m_column1 = new QComboBox(page);
    m_column2 = new QComboBox(page);
    m_operator1 = new QComboBox(page);
    m_operator2 = new QComboBox(page);
    // The operator lists stop at 100 pixels and the value boxes have stretch 1, so a wider dialog
    // gives its extra room to the values.
    m_operator1->setMaximumWidth(100);
    m_operator2->setMaximumWidth(100);
    fillOperatorComboBox(m_operator1);
    fillOperatorComboBox(m_operator2);
    m_value1 = new GridEditorWidgetContainer(page);
    m_value2 = new GridEditorWidgetContainer(page);
    m_row1 = new QHBoxLayout;
    m_row1->addWidget(m_operator1);
    m_row1->addWidget(m_value1, 1);
    m_row2 = new QHBoxLayout;
    m_row2->addWidget(m_operator2);
    m_row2->addWidget(m_value2, 1);
    m_or = new QRadioButton(GridBase::tr_compatible("OR"), page);
    m_and = new QRadioButton(GridBase::tr_compatible("AND"), page);
    m_andNot = new QRadioButton(GridBase::tr_compatible("AND NOT"), page);
    auto *radios = new QHBoxLayout;
    radios->addWidget(m_or);
    radios->addWidget(m_and);
    radios->addWidget(m_andNot);
    m_searchInResults = new QCheckBox(GridBase::tr_compatible("Search in results"), page);
    m_column2Label = new QLabel(GridBase::tr_compatible("Column:"), page);
    m_find2Label = new QLabel(GridBase::tr_compatible("Find what:"), page);

    m_form->addRow(GridBase::tr_compatible("Column:"), m_column1);
    m_form->addRow(GridBase::tr_compatible("Find what:"), m_row1);
    m_form->addRow(radios);
    m_form->addRow(m_column2Label, m_column2);
    m_form->addRow(m_find2Label, m_row2);
    m_form->addRow(m_searchInResults);
    m_tabs->addTab(page, GridBase::tr_compatible("Settings"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::RestoreDefaults,
                                     this);
    // This button has ResetRole, so it emits neither accepted() nor rejected(); it is handled
    // through clicked() in dialogClicked.
    m_buttons->button(QDialogButtonBox::RestoreDefaults)->setText(GridBase::tr_compatible("Reset"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    setWindowTitle(GridBase::tr_compatible("Custom Filter"));

    // Connected only once all the widgets exist, since the column slots run updateTabOrder, which
    // goes through the radio buttons and the button box. The column lists are filled later still,
    // so that an item becoming current during the filling already installs its column.
    connect(m_column1, SIGNAL(currentIndexChanged(int)), this, SLOT(column1IndexChanged(int)));
    connect(m_column2, SIGNAL(currentIndexChanged(int)), this, SLOT(column2IndexChanged(int)));
    connect(m_or, SIGNAL(clicked(bool)), this, SLOT(clickedOR(bool)));
    connect(m_and, SIGNAL(clicked(bool)), this, SLOT(clickedAND(bool)));
    connect(m_andNot, SIGNAL(clicked(bool)), this, SLOT(clickedANDNOT(bool)));
    connect(m_buttons, SIGNAL(accepted()), this, SLOT(dialogOk()));
    connect(m_buttons, SIGNAL(rejected()), this, SLOT(dialogCancel()));
    connect(m_buttons, SIGNAL(clicked(QAbstractButton*)), this, SLOT(dialogClicked(QAbstractButton*)));
    // A view that goes while the dialog runs ends it; the dialog itself is
    // deleted by whoever runs it, once its event loop has returned.
    if (view) {
        connect(view, SIGNAL(destroyed()), this, SLOT(viewDestroyed()));
        for (int i = 0; i < view->getColumnCount(); ++i) {
            if (GridColumnBase *column = view->getColumn(i))
                connect(column, SIGNAL(destroyed()), this, SLOT(columnRemoved()));
        }
    }

    setSecondConditionEnabled(false);
    fillColumnComboBox(view, m_column1);
    fillColumnComboBox(view, m_column2);
    updateTabOrder();
}

FilterDialog::~FilterDialog()
{
    delete m_condition;
}

QComboBox *FilterDialog::columnBox(int row) const { return row == 0 ? m_column1 : m_column2; }
QComboBox *FilterDialog::operatorBox(int row) const { return row == 0 ? m_operator1 : m_operator2; }
GridEditorWidgetContainer *FilterDialog::valueContainer(int row) const { return row == 0 ? m_value1 : m_value2; }

// Selecting the column comes before showConditionOf, because the change of index installs the
// column's editor and showConditionOf then puts the value into it. The other way round the value
// would go to the editor that is about to be replaced.
void FilterDialog::setColumn(int column)
{
    for (QComboBox *box : {m_column1, m_column2}) {
        const int index = box->findData(column, Qt::UserRole);
        if (index >= 0)
            box->setCurrentIndex(index);
    }
    showConditionOf(column);
}

void FilterDialog::setCondition(const GridFilterGroupCondition *condition)
{
    auto *copy = condition ? static_cast<GridFilterGroupCondition *>(condition->clone()) : nullptr;
    if (!copy)
        copy = new GridFilterGroupCondition(m_view ? m_view->filter() : nullptr);
    // The old condition is deleted only after the copy is made, so the dialog's own condition()
    // can be passed in. Pointers taken from condition() before this call no longer hold.
    delete m_condition;
    m_condition = copy;
}

namespace {

// The view column that shows a model column, or -1.
int viewColumnOf(GridViewBase *view, int modelColumn)
{
    GridColumnBase *column = view ? view->getColumnByModelColumn(modelColumn) : nullptr;
    return column ? view->getColumnIndex(column) : -1;
}

void showOperator(QComboBox *box, GridFilterCondition::ValueOperator op)
{
    // findData gives -1 for an operator that is not listed; qMax turns that into 0, the first
    // entry, so the list does not go blank.
    const int index = box->findData(int(op), Qt::UserRole);
    box->setCurrentIndex(qMax(0, index));
}

void showValue(GridEditorWidgetContainer *container, const GridFilterValueCondition *condition)
{
    // The editor comes with the container's column, so the column has to be installed first.
    // Without an editor or a value the box stays as it is, and of several values only the first is
    // shown.
    GridEditor *editor = container->editor();
    if (editor && !condition->values().isEmpty())
        editor->updateContext(condition->values().constFirst());
}

} // namespace

// The dialog opens at the condition in force on the column: its operator and
// value, and the second condition joined to it, not at "Equal" and a blank value.
void FilterDialog::showConditionOf(int column)
{
    // Only value conditions directly in the group are collected; the cast leaves out nested groups
    // and other kinds.
    QList<GridFilterValueCondition *> values;
    for (int i = 0; m_condition && i < m_condition->count(); ++i) {
        if (auto *value = dynamic_cast<GridFilterValueCondition *>(m_condition->getCondition(i)))
            values.append(value);
    }
    // The first match wins: with conditions on view columns 2, 0 and 0 and the dialog opened on 0,
    // first becomes 1. It stays -1 when the column has no condition.
    int first = -1;
    for (int i = 0; i < values.size() && first < 0; ++i) {
        if (viewColumnOf(m_view, values.at(i)->modelColumn()) == column)
            first = i;
    }
    if (first < 0) {
        showOperator(m_operator1, GridFilterCondition::FilterEqual);
        return;
    }
    showOperator(m_operator1, values.at(first)->valueOperator());
    showValue(m_value1, values.at(first));
    // Two conditions joined by the group: the other one is the second row.
    if (values.size() != 2 || m_condition->count() != 2)
        return;
    // There are exactly two values here, so first is 0 or 1 and 1 - first is the other one. With
    // conditions on columns 2 and 0, opened on 0, first is 1 and the second row shows entry 0,
    // column 2. For a range on a single column, first is 0 and the second row shows entry 1.
    const GridFilterValueCondition *other = values.at(1 - first);
    const int index = m_column2->findData(viewColumnOf(m_view, other->modelColumn()), Qt::UserRole);
    if (index < 0)
        return;
    // Has to come before showValue, as a change of column replaces the editor in m_value2.
    m_column2->setCurrentIndex(index);
    showOperator(m_operator2, other->valueOperator());
    showValue(m_value2, other);
    const GridFilterCondition::GroupOperator op = m_condition->groupOperator();
    QRadioButton *radio = op == GridFilterCondition::FilterOr  ? m_or
                          : op == GridFilterCondition::FilterNot ? m_andNot
                                                                   : m_and;
    // setChecked does not emit clicked(), so the slots that enable the second row do not run and
    // it is enabled by hand.
    radio->setChecked(true);
    setSecondConditionEnabled(true);
}

// More than looks: dialogOk takes the enabled state of m_column2 as the sign that the second
// condition counts.
void FilterDialog::setSecondConditionEnabled(bool enabled)
{
    m_column2->setEnabled(enabled);
    m_column2Label->setEnabled(enabled);
    m_value2->setEnabled(enabled);
    m_operator2->setEnabled(enabled);
    m_find2Label->setEnabled(enabled);
}

void FilterDialog::installColumn(QComboBox *box, GridEditorWidgetContainer *container, int index)
{
    GridColumn *column = nullptr;
    if (m_view && index >= 0) {
        bool ok = false;
        // The position in the list and the view column are different numbers: entry 3 may carry 5,
        // and then getColumn(5) is meant. An index of -1, a missing view or a column that is not a
        // GridColumn clears the container.
        const int viewColumn = box->itemData(index, Qt::UserRole).toInt(&ok);
        if (ok)
            column = qobject_cast<GridColumn *>(m_view->getColumn(viewColumn));
    }
    container->setColumn(column);
    // The value's editor is made afresh, after the buttons: it takes its place in the Tab order again.
    updateTabOrder();
}

namespace {

// The widget of a value box that takes the keyboard, or null.
QWidget *valueWidget(GridEditorWidgetContainer *container)
{
    GridEditor *editor = container ? container->editor() : nullptr;
    return editor ? editor->getCellWidget() : nullptr;
}

} // namespace

void FilterDialog::updateTabOrder()
{
    QList<QWidget *> order{m_column1, m_operator1};
    if (QWidget *value = valueWidget(m_value1))
        order << value;
    order << m_or << m_and << m_andNot << m_column2 << m_operator2;
    if (QWidget *value = valueWidget(m_value2))
        order << value;
    order << m_searchInResults;
    // The buttons keep the order their box gave them.
    for (QWidget *w = m_buttons->nextInFocusChain(); w && w != m_buttons; w = w->nextInFocusChain()) {
        // The focus chain is a ring through the whole window, so the walk ends back at m_buttons
        // and picks out just the buttons inside the box. It must run before the setTabOrder calls
        // below, which rearrange that chain.
        if (qobject_cast<QAbstractButton *>(w) && m_buttons->isAncestorOf(w) && !order.contains(w))
            order << w;
    }
    // Each call puts one widget right after the one before it, so the pairs have to be linked from
    // front to back.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void FilterDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The user opened the dialog to type a value: the first condition's value field takes the keyboard.
    if (QWidget *value = valueWidget(m_value1))
        value->setFocus(Qt::OtherFocusReason);
}

void FilterDialog::column1IndexChanged(int index) { installColumn(m_column1, m_value1, index); }
void FilterDialog::column2IndexChanged(int index) { installColumn(m_column2, m_value2, index); }

// The three slots only turn the second row on; which operator was chosen is read from the radio
// buttons in dialogOk.
void FilterDialog::clickedOR(bool) { setSecondConditionEnabled(true); }
void FilterDialog::clickedAND(bool) { setSecondConditionEnabled(true); }
void FilterDialog::clickedANDNOT(bool) { setSecondConditionEnabled(true); }

void FilterDialog::dialogClicked(QAbstractButton *button)
{
    // clicked() arrives for OK and Cancel as well, and those have their own slots.
    if (m_buttons->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    setSecondConditionEnabled(false);
    for (QRadioButton *radio : {m_or, m_and, m_andNot}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the button is cleared.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

void FilterDialog::dialogCancel()
{
    reject();
}

// One lost column is handled like a lost view, because the indexes in the lists shift: with column
// 1 gone, the former column 2 is found at 1 while its entry still says 2.
void FilterDialog::columnRemoved()
{
    viewDestroyed();
}

void FilterDialog::viewDestroyed()
{
    // May run several times, as the view and its columns each report their end. Clearing the
    // containers again changes nothing, and reject() is called only while the dialog is visible. A
    // hidden dialog just keeps the stale mark.
    m_stale = true;
    m_value1->setColumn(nullptr);
    m_value2->setColumn(nullptr);
    if (isVisible())
        reject();
}

// A missing binding or a value that its container refuses returns without accept(), which leaves
// the dialog open for another try.
void FilterDialog::dialogOk()
{
    // Both values are read and checked before the working condition changes,
    // so that a rejected value leaves it as it was and a retry adds nothing twice.
    GridColumn *first = m_view ? m_value1->column() : nullptr;
    GridModelDataBinding *firstBinding = first ? first->dataBinding() : nullptr;
    if (!firstBinding)
        return;
    QVariant firstValue;
    if (!m_value1->value(firstValue))
        return;
    GridColumn *second = m_value2->column();
    GridModelDataBinding *secondBinding = second ? second->dataBinding() : nullptr;
    // A second column without a data binding is left out, and the first condition is applied
    // alone.
    const bool useSecond = secondBinding && m_column2->isEnabled();
    QVariant secondValue;
    if (useSecond && !m_value2->value(secondValue))
        return;

    // When checked, the conditions already in the group stay and the new ones are added to them:
    // one kept and two entered make three.
    if (!m_searchInResults->isChecked())
        m_condition->clear();
    // The condition stores the column and display role of the data binding, not the view column
    // index from the list. That is why showConditionOf has to go back through viewColumnOf.
    m_condition->addValue(firstBinding->column(), firstBinding->displayRole(), firstValue,
                          GridFilterCondition::ValueOperator(m_operator1->currentData(Qt::UserRole).toInt()));
    if (useSecond) {
        // AND also applies when the second row was enabled through setSecondConditionEnabled with
        // no radio button checked.
        GridFilterCondition::GroupOperator op = GridFilterCondition::FilterAnd;
        if (m_or->isChecked())
            op = GridFilterCondition::FilterOr;
        else if (m_andNot->isChecked())
            op = GridFilterCondition::FilterNot;
        m_condition->setGroupOperator(op);
        m_condition->addValue(secondBinding->column(), secondBinding->displayRole(), secondValue,
                              GridFilterCondition::ValueOperator(m_operator2->currentData(Qt::UserRole).toInt()));
    }
    accept();
}
