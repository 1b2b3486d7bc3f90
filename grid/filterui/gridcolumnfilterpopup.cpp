/*
 * Lists the distinct values of a column with a check each and turns the ticks into a filter
 * condition. fill() takes the ticks from the filter in force, and collect() walks the source
 * model, sorts the values and decides which of them get a row in the value model. Ticks made in
 * the value grid reach the popup through entryChecked(). okClick() has applyFilter() write them
 * into the column's popup condition and pass it to the view's layout, while cancelClick() puts
 * back the checks kept in m_savedChecks. updateShape() renders the balloon into m_shape, which
 * paintEvent() only copies to the screen.
 */
#include "gridcolumnfilterpopup.h"

#include "dpihelpers.h"
#include "filtervaluemodel_p.h"
#include "gridcheckboxeditor.h"
#include "gridcolumn.h"
#include "gridcolumnconditions_p.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "textlinkbutton.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>
#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

// Draws a path with its border wholly inside the outline, so that nothing is painted beyond the
// shape. The painter's state is saved and restored around it, and a null painter is ignored.
void drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush, const QPen &pen, bool shade)
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPathStroker stroker(pen);
    // A stroke lies half on each side of the path, and the intersection keeps the inner half.
    // Doubling the width makes that half the full border: a pen of 2 strokes 4 wide and leaves 2
    // inside, and a pen of 0 still leaves 1.
    stroker.setWidth(qMax<qreal>(1.0, pen.widthF()) * 2.0);
    const QPainterPath inner = stroker.createStroke(path).intersected(path);
    // White goes below the brush, so that a translucent brush blends with white and not with what
    // the painter's device held before.
    painter->fillPath(path, Qt::white);
    painter->fillPath(path, brush);
    if (shade) {
        const qreal opacity = painter->opacity();
        painter->setOpacity(opacity * 0.85);
        painter->fillPath(path, QBrush(GridBase::themeManager()->shadeGradient(path.boundingRect().toRect())));
        painter->setOpacity(opacity);
    }
    if (pen.style() != Qt::NoPen)
        painter->fillPath(inner, pen.brush());
    painter->restore();
}

FilterValueGrid::FilterValueGrid(QWidget *parent) : Grid(parent)
{
    setObjectName(QStringLiteral("orv_filtervaluegrid"));
}

namespace {

// A total order over the listed values: blanks first, then numbers, points
// in time, and the rest by their text. A comparison that does not order two
// values would leave the sort without a defined result.
struct ValueOrder
{
    int category;
    int type;
    double number;
    QString text;
};

// Builds the sort key once per value, so that the comparison needs no variant conversions. Numeric
// types share type 0 and compare by amount: Int 3 comes after Double 2.5. Dates, date-times and
// times keep their own type, because a day number, milliseconds since the epoch and milliseconds
// of a day are not comparable.
ValueOrder orderOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {0, 0, 0.0, QString()};
    const int type = value.metaType().id();
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return {1, 0, value.toDouble(), QString()};
    case QMetaType::QDate:
        return {2, type, double(value.toDate().toJulianDay()), QString()};
    case QMetaType::QDateTime:
        return {2, type, double(value.toDateTime().toMSecsSinceEpoch()), QString()};
    case QMetaType::QTime:
        return {2, type, double(value.toTime().msecsSinceStartOfDay()), QString()};
    default:
        return {3, 0, 0.0, value.toString()};
    }
}

bool orderLess(const ValueOrder &a, const ValueOrder &b)
{
    if (a.category != b.category)
        return a.category < b.category;
    if (a.type != b.type)
        return a.type < b.type;
    // Numbers that are equal fall through to the text, which is empty except in the last category.
    if (a.number < b.number)
        return true;
    if (b.number < a.number)
        return false;
    return a.text < b.text;
}

// The distinct values met by a walk, hashed by their text, compared as values.
class ValueSet
{
public:
    bool insert(const QVariant &value)
    {
        // An invalid value goes under the empty text, beside valid values whose text is empty;
        // that is why the comparison below also looks at validity. Int 5 and Double 5.0 both have
        // the text 5 and compare equal, so the one met first stands for both.
        QVarLengthArray<QVariant, 1> &bucket = m_buckets[value.isValid() ? value.toString() : QString()];
        // Texts under the same key are equal: the common case skips the variant comparison.
        const bool text = value.userType() == QMetaType::QString;
        for (const QVariant &held : std::as_const(bucket)) {
            if (text && held.userType() == QMetaType::QString)
                return false;
            if (held == value && held.isValid() == value.isValid())
                return false;
        }
        bucket.append(value);
        m_values.append(value);
        return true;
    }
    bool contains(const QVariant &value) const
    {
        // The key must be built just as in insert(), or a held value would be looked for in the
        // wrong bucket.
        const auto it = m_buckets.constFind(value.isValid() ? value.toString() : QString());
        if (it == m_buckets.cend())
            return false;
        for (const QVariant &held : *it) {
            if (held == value && held.isValid() == value.isValid())
                return true;
        }
        return false;
    }
    int size() const { return int(m_values.size()); }
    // The values come in the order they were first met, which collect() uses to break ties in its
    // sort.
    const QList<QVariant> &values() const { return m_values; }

private:
    QHash<QString, QVarLengthArray<QVariant, 1>> m_buckets;
    QList<QVariant> m_values;
};

// Collects the distinct values of column binding's rows below root, depth first. Each stack entry
// holds a parent and the next row to visit under it, so after a subtree is done the walk resumes
// at the following sibling. Children are entered only when tree is set. The walk also ends early
// once the set holds MaxValueCount distinct values, however many rows remain.
void walkRows(QAbstractItemModel *model, const QModelIndex &root, const GridModelDataBinding *binding,
              Qt::ItemDataRole role, bool tree, const QList<GridFilterCondition *> &conditions, ValueSet &set)
{
    // An explicit stack: a deep tree model cannot exhaust the call stack.
    QList<QPair<QModelIndex, int>> stack;
    stack.append(qMakePair(root, 0));
    while (!stack.isEmpty()) {
        QPair<QModelIndex, int> &top = stack.last();
        // The parent and row are copied out and the counter is advanced before anything is
        // appended: an append can move the stack's storage and leave top dangling.
        const QModelIndex parent = top.first;
        const int row = top.second;
        if (row >= model->rowCount(parent)) {
            stack.removeLast();
            continue;
        }
        ++top.second;
        const QModelIndex index = model->index(row, 0, parent);
        if (!index.isValid())
            continue;
        QVariant value;
        // A row whose value cannot be read is left out, and its children are not visited either.
        if (!binding->getValue(index, role, value))
            continue;
        for (GridFilterCondition *condition : conditions) {
            if (!condition->isTrue(index)) {
                value = QVariant();
                break;
            }
        }
        set.insert(value);
        if (set.size() >= GridColumnFilterPopup::MaxValueCount)
            return;
        if (tree && model->hasChildren(index))
            stack.append(qMakePair(index, 0));
    }
}

} // namespace

// The value model is made before the content widget, whose grid shows it. A border size or style
// of -1 means not set, and borderPen() then takes the view's option. Without a column there is no
// view, and the source model's signals are not connected.
GridColumnFilterPopup::GridColumnFilterPopup(QWidget *parent, GridColumn *column)
    : EditorPopup(parent, true, true, false),
      m_view(column ? column->viewBase() : nullptr),
      m_column(column),
      m_model(nullptr),
      m_widget(nullptr),
      m_styled(true),
      m_borderSize(-1),
      m_borderStyle(-1)
{
    m_model = new FilterValueModel(this);
    m_widget = new GridColumnFilterPopupWidget(this, column, m_model);
    setCentralWidget(m_widget);
    if (GridViewBase *valueView = m_widget->valueGrid()->rootView())
        connect(valueView, SIGNAL(selectionChanged(GridSelection*,GridSelection*)), this,
                SLOT(selectionChanged(GridSelection*,GridSelection*)));
    if (m_view)
        m_styled = m_view->options().columnFilterPopupStyled();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (QAbstractItemModel *source = controller ? controller->model() : nullptr) {
        // Values edited, added or taken away since the list was made: the next
        // showing lists the column's values as they are then.
        const auto changed = [this] { m_stale = true; };
        connect(source, &QAbstractItemModel::dataChanged, this, changed);
        connect(source, &QAbstractItemModel::rowsInserted, this, changed);
        connect(source, &QAbstractItemModel::rowsRemoved, this, changed);
        // A live table refreshed (a query run again) or its columns changed
        // while the popup is open: the popup stays, lists the values afresh
        // once the model's signal is over, and keeps what the user ticked.
        const auto refreshed = [this] {
            m_stale = true;
            // Several of these signals in a row share one posted refill, as the flag stays set
            // until that refill starts. A hidden popup posts nothing and keeps only m_stale for
            // its next filling. The call is bound to this popup, so it is dropped if the popup is
            // destroyed first.
            if (isVisible() && !m_refillPosted) {
                m_refillPosted = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_refillPosted = false;
                        refillOpen();
                    },
                    Qt::QueuedConnection);
            }
        };
        connect(source, &QAbstractItemModel::columnsInserted, this, refreshed);
        connect(source, &QAbstractItemModel::columnsRemoved, this, refreshed);
        connect(source, &QAbstractItemModel::modelReset, this, refreshed);
    }
}

GridColumnFilterPopup::~GridColumnFilterPopup()
{
    // The value grid goes before the model it shows.
    delete m_widget;
    m_widget = nullptr;
}

QAbstractItemModel *GridColumnFilterPopup::valueModel() const { return m_model; }
// Null once the destructor has deleted the widget, which is why the callers in this class test it
// before asking for the root view.
FilterValueGrid *GridColumnFilterPopup::valueGrid() const { return m_widget ? m_widget->valueGrid() : nullptr; }

void GridColumnFilterPopup::setStyled(bool styled)
{
    m_styled = styled;
    if (isVisible())
        updateShape(size());
}

void GridColumnFilterPopup::setBorderColor(const QColor &color) { m_borderColor = color; }
void GridColumnFilterPopup::setBorderSize(int size) { m_borderSize = size; }
void GridColumnFilterPopup::setBorderStyle(int style) { m_borderStyle = style; }

QPen GridColumnFilterPopup::borderPen() const
{
    QPen pen = m_view ? m_view->options().columnFilterPopupBorder() : QPen(Qt::gray);
    // Each property set on the popup replaces that of the view's pen on its own: with a size of 3
    // and neither colour nor style set, the view's pen is used 3 wide.
    if (m_borderSize != -1)
        pen.setWidth(m_borderSize);
    if (m_borderColor.isValid())
        pen.setBrush(QBrush(m_borderColor));
    if (m_borderStyle != -1)
        pen.setStyle(borderStyleToPenStyle(m_borderStyle));
    return pen;
}

void GridColumnFilterPopup::updateValues(bool rebuild)
{
    // No ticks are handed over, so fill() takes them from the column's condition in force.
    fill(rebuild, nullptr, nullptr);
}

// Lists the values afresh in an open popup and keeps both the user's ticks and the checks that
// Cancel goes back to.
void GridColumnFilterPopup::refillOpen()
{
    // The call was posted, so the popup may have been closed in the meantime; its next filling
    // then sees m_stale.
    if (!isVisible())
        return;
    // The column is gone with the change: nothing is applied.
    GridModelDataBinding *binding = m_column ? m_column->dataBinding() : nullptr;
    if (!m_view || !binding || binding->column() < 0) {
        close();
        return;
    }
    // The ticks are carried over as values and not as positions, since the rebuild can add, drop
    // and reorder entries. m_savedChecks runs parallel to entries, so one index serves both.
    QList<QVariant> ticked;
    QList<QVariant> saved;
    for (int i = 0; i < m_model->entries.size(); ++i) {
        const FilterValueModel::Entry &entry = m_model->entries.at(i);
        if (entry.checked)
            ticked.append(entry.value);
        if (i < m_savedChecks.size() && m_savedChecks.at(i))
            saved.append(entry.value);
    }
    fill(true, &ticked, &saved);
}

// Fills the popup in a fixed order: fetch the rows, announce the update, tick the entries of the
// condition in force, collect the list, then keep the checks for Cancel. userTicks and savedTicks
// are given only by refillOpen(); both are null for a normal filling, where the filter decides
// what is ticked.
void GridColumnFilterPopup::fill(bool rebuild, const QList<QVariant> *userTicks, const QList<QVariant> *savedTicks)
{
    GridViewBase *view = m_view;
    GridColumn *column = m_column;
    if (!view || !column)
        return;
    // Fetching rows and emitting signals can run code that deletes the popup, its view or its
    // column, so these are tested again after such a call before members are used.
    const QPointer<GridColumnFilterPopup> self(this);
    // The values listed are those of every row, including those a
    // fetch-on-demand model has not handed out yet.
    if (GridModelController *controller = view->modelController()) {
        if (!controller->fetchAllRows() || !self || !m_view || !m_column)
            return;
    }
    rebuild = rebuild || std::exchange(m_stale, false);
    {
        // A receiver that marks the arguments as handled takes over the filling: the list and its
        // ticks then stay as that receiver left them.
        ColumnFilterMenuArgs args(view, column, m_model);
        Q_EMIT view->columnFilterMenuUpdating(&args);
        if (!self || !m_view || !m_column || args.isHandled())
            return;
    }
    if (GridViewBase *valueView = valueGrid() ? valueGrid()->rootView() : nullptr)
        valueView->deselectAll();

    // The values of the rows that the filter's other conditions let through,
    // tied to the view's filter so that they evaluate. A switched-off filter
    // lets every row through.
    QList<GridFilterCondition *> others;
    GridFilter *filter = view->filter();
    GridModelDataBinding *binding = column->dataBinding();
    const int modelColumn = binding ? binding->column() : -1;
    const bool inForce = filter && filter->isActive() && filter->condition();
    if (inForce) {
        // withoutPart() returns a new group that belongs to this function: it goes into others,
        // which is emptied by qDeleteAll() below, or is deleted at once when it has no members.
        // Leaving out the column's own part keeps the values it excludes in the list, so that the
        // user can tick them.
        GridFilterGroupCondition *rest = GridColumnConditions::withoutPart(filter->condition(), modelColumn, filter);
        if (rest && rest->count() > 0)
            others.append(rest);
        else
            delete rest;
    }
    // The column's condition in force, when it is a list of values, shows ticked.
    const std::unique_ptr<GridFilterValueCondition> ticked =
        inForce ? GridColumnConditions::equalValues(filter->condition(), modelColumn) : nullptr;
    m_hasCondition = inForce && GridColumnConditions::hasPart(filter->condition(), modelColumn);
    // A refill of an open popup keeps the user's ticks, not the condition's.
    if (!userTicks && tickValues(ticked.get()))
        rebuild = true;
    GridModelController *controller = view->modelController();
    GridFilter *find = controller ? controller->findFilter() : nullptr;
    // The find filter narrows the list too. Its condition is cloned because everything in others
    // is deleted after the walk, while the original stays with the find filter.
    if (find && find->isActive() && find->condition())
        others.append(find->condition()->clone());
    collect(rebuild || userTicks, others, userTicks);
    qDeleteAll(others);

    // Must follow collect(), as the flags are stored by entry position. A refill takes them from
    // savedTicks, so that Cancel still returns to the checks from before the user's changes and
    // not to the ticks just carried over.
    m_savedChecks.clear();
    ValueSet saved;
    if (savedTicks) {
        for (const QVariant &value : *savedTicks)
            saved.insert(value);
    }
    for (const FilterValueModel::Entry &entry : std::as_const(m_model->entries))
        m_savedChecks.append(savedTicks ? saved.contains(entry.value) : entry.checked);
    updateOkButton();
    ColumnFilterMenuArgs args(view, column, m_model);
    Q_EMIT view->columnFilterMenuUpdated(&args);
}

// Ticks the listed values the list holds and no others; a value of the list
// that is not listed is added, ticked. True when values were added.
bool GridColumnFilterPopup::tickValues(const GridFilterValueCondition *list)
{
    QList<FilterValueModel::Entry> &entries = m_model->entries;
    // Gathers the values ticked so far, which keeps a repeated value in the list from being added
    // twice: for a list of 5, 5 and no entry 5, one ticked entry is appended.
    GridFilterValueCondition listed;
    for (FilterValueModel::Entry &entry : entries) {
        entry.checked = list && list->containsValue(entry.value);
        if (entry.checked)
            listed.addValue(entry.value);
    }
    // Without a list the loop above has unticked every entry, and there is nothing to add.
    if (!list)
        return false;
    bool added = false;
    for (const QVariant &value : list->values()) {
        if (listed.containsValue(value))
            continue;
        FilterValueModel::Entry entry;
        entry.value = value;
        entry.checked = true;
        entries.append(entry);
        listed.addValue(value);
        added = true;
    }
    return added;
}

// Works in up to two passes. The first, on a rebuild, remakes entries from all rows; the second
// picks the entries to show by walking the rows again under the other conditions. Without a
// rebuild only the second runs and entries keep their order and checks.
void GridColumnFilterPopup::collect(bool rebuild, const QList<GridFilterCondition *> &others,
                                    const QList<QVariant> *userTicks)
{
    GridViewBase *view = m_view;
    GridModelController *controller = view ? view->modelController() : nullptr;
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    GridModelDataBinding *binding = m_column ? m_column->dataBinding() : nullptr;
    // Each way out of this function must call endRefill(), or the views would be left in the
    // middle of a model reset.
    m_model->beginRefill();
    if (!model || !binding) {
        m_model->visible.clear();
        m_model->visibleCount = 0;
        m_model->endRefill();
        return;
    }
    const Qt::ItemDataRole role = binding->displayRole();
    const bool tree = orv_isTreeGrid(view);
    const QModelIndex root = controller->parentIndex();
    if (rebuild) {
        // The ticks go with their values; a ticked value no longer in the
        // column stays listed, so that it can be unticked. The user's ticks
        // of an open popup stay on the values the column still has.
        ValueSet ticked;
        if (userTicks) {
            for (const QVariant &value : *userTicks)
                ticked.insert(value);
        } else {
            for (const FilterValueModel::Entry &entry : std::as_const(m_model->entries)) {
                if (entry.checked)
                    ticked.insert(entry.value);
            }
        }
        ValueSet all;
        walkRows(model, root, binding, role, tree, {}, all);
        if (!userTicks) {
            // Added after the walk and not subject to its limit, so a ticked value stays listed
            // even when the walk stopped at MaxValueCount. Values already met are ignored by the
            // set.
            for (const QVariant &value : ticked.values())
                all.insert(value);
        }
        QList<QPair<ValueOrder, int>> keyed;
        keyed.reserve(all.size());
        // Each key is paired with its value's position, so the sort moves keys and leaves the set
        // alone. Values met as 7, 3, blank sort to the positions 2, 1, 0, and the entries become
        // blank, 3, 7.
        for (int i = 0; i < all.size(); ++i)
            keyed.append(qMakePair(orderOf(all.values().at(i)), i));
        std::sort(keyed.begin(), keyed.end(),
                  [](const QPair<ValueOrder, int> &a, const QPair<ValueOrder, int> &b) {
                      if (orderLess(a.first, b.first))
                          return true;
                      if (orderLess(b.first, a.first))
                          return false;
                      // Values with equal keys keep the order in which the walk met them, which
                      // makes the result the same for the same rows.
                      return a.second < b.second;
                  });
        QList<FilterValueModel::Entry> &entries = m_model->entries;
        entries.resize(keyed.size());
        for (int i = 0; i < keyed.size(); ++i) {
            entries[i].value = all.values().at(keyed.at(i).second);
            // The entries are reused by resize(), so the check is written for each of them; an old
            // flag would otherwise end up on a different value.
            entries[i].checked = ticked.contains(entries[i].value);
        }
        m_model->visible.resize(entries.size());
        for (int i = 0; i < entries.size(); ++i)
            m_model->visible[i] = i;
        m_model->visibleCount = int(entries.size());
        // Nothing narrows the list, so all entries keep their rows and the second walk is spared.
        if (others.isEmpty()) {
            m_model->endRefill();
            return;
        }
    }
    ValueSet present;
    walkRows(model, root, binding, role, tree, others, present);
    m_model->visible.clear();
    for (int i = 0; i < m_model->entries.size(); ++i) {
        const FilterValueModel::Entry &entry = m_model->entries.at(i);
        // A ticked entry keeps its row even if the other conditions hide its rows, so the user can
        // see and untick it. With entries A, B, C, only C ticked and only A present, visible
        // becomes {0, 2} and visibleCount 2.
        if (entry.checked || present.contains(entry.value))
            m_model->visible.append(i);
    }
    m_model->visibleCount = int(m_model->visible.size());
    m_model->endRefill();
}

QList<QVariant> GridColumnFilterPopup::visibleValues() const
{
    QList<QVariant> values;
    for (int i = 0; i < m_model->visibleCount; ++i)
        values.append(m_model->entries.at(m_model->visible.at(i)).value);
    return values;
}

bool GridColumnFilterPopup::isValueChecked(const QVariant &value) const
{
    // Searches all entries, also those without a row; a value that is not listed counts as
    // unticked. Validity is compared along with the value, as in ValueSet.
    for (const FilterValueModel::Entry &entry : std::as_const(m_model->entries)) {
        if (entry.value == value && entry.value.isValid() == value.isValid())
            return entry.checked;
    }
    return false;
}

bool GridColumnFilterPopup::setValueChecked(const QVariant &value, bool checked)
{
    // Only values that have a row can be changed here; for others the result is false. The change
    // goes through setData(), so the selection and the OK button follow as they do for a click.
    for (int row = 0; row < m_model->visibleCount; ++row) {
        const QVariant &held = m_model->entries.at(m_model->visible.at(row)).value;
        if (held == value && held.isValid() == value.isValid())
            return m_model->setData(m_model->index(row, 0), checked, Qt::EditRole);
    }
    return false;
}

void GridColumnFilterPopup::setAllChecked(bool checked)
{
    m_model->setAllChecked(checked);
    // The model's setAllChecked() does not call entryChecked(), so the grid's selection and the OK
    // button are brought in line here.
    if (GridViewBase *valueView = valueGrid() ? valueGrid()->rootView() : nullptr) {
        if (checked)
            valueView->selectAll();
        else
            valueView->deselectAll();
    }
    updateOkButton();
}

// Called by the value model's setData() after a check has changed; row counts the shown rows, not
// the entries.
void GridColumnFilterPopup::entryChecked(int row, bool checked)
{
    if (GridViewBase *valueView = valueGrid() ? valueGrid()->rootView() : nullptr)
        valueView->selectRow(row, checked ? Orvane::SelectionOperators(Orvane::Select)
                                          : Orvane::SelectionOperators(Orvane::Deselect));
    updateOkButton();
}

void GridColumnFilterPopup::selectionChanged(GridSelection *, GridSelection *)
{
    updateOkButton();
}

void GridColumnFilterPopup::updateOkButton()
{
    // With nothing ticked, OK takes the column's condition away.
    bool enabled = m_hasCondition || (m_column && m_column->filterPopupCondition());
    // One ticked entry is enough and ends the search, whether or not it has a row.
    for (int i = 0; !enabled && i < m_model->entries.size(); ++i)
        enabled = m_model->entries.at(i).checked;
    if (okButton())
        okButton()->setEnabled(enabled);
}

// Turns the ticked entries into one Equal condition with several values and has the view's layout
// apply it. With A and C ticked out of A, B, C, the condition holds A and C. Nothing happens if
// the view, column, filter or data binding is missing.
void GridColumnFilterPopup::applyFilter()
{
    // Local guarded pointers, because the members go with the popup if it is deleted while the
    // filter changes.
    const QPointer<GridViewBase> view = m_view;
    const QPointer<GridColumn> column = m_column;
    GridFilter *filter = view ? view->filter() : nullptr;
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!view || !column || !filter || !binding)
        return;
    GridViewUpdateLocker lock(view);
    GridFilterValueCondition *condition = nullptr;
    for (const FilterValueModel::Entry &entry : std::as_const(m_model->entries)) {
        if (!entry.checked)
            continue;
        // Runs for the first ticked entry only: the column's condition is created or reused,
        // emptied and set up once, and later entries just add their value. If no entry is ticked,
        // condition stays null, which selects the branch below.
        if (!condition) {
            if (!column->m_filterPopupCondition)
                column->m_filterPopupCondition = new GridFilterValueCondition(filter);
            condition = column->m_filterPopupCondition;
            condition->clearValues();
            condition->setModelColumn(binding->column());
            condition->setModelRole(binding->displayRole());
            condition->setValueOperator(GridFilterCondition::FilterEqual);
        }
        condition->addValue(entry.value);
    }
    if (!condition) {
        delete column->m_filterPopupCondition;
        column->m_filterPopupCondition = nullptr;
        // With its condition gone the column also lets go of this popup. deleteLater() is used
        // because okClick() is still running on this object and goes on to use it.
        if (column->m_filterPopup == this) {
            column->m_filterPopup = nullptr;
            hide();
            deleteLater();
        }
    }
    GridViewPrimitiveBase *layout = view->layout();
    // The result decides whether the filter panel is shown or hidden below.
    const bool filtered = layout && layout->applyColumnFilterPopup(column);
    // Receivers of the filter's change may have deleted the grid, this popup with it.
    if (!view)
        return;
    if (filtered)
        view->showFilterPanel();
    else
        view->hideFilterPanel();
}

// Replaces the column's popup condition with a test against a single invalid value, which stands
// for blank: Equal when blanks is true, NotEqual when it is false. The ticks in the list play no
// part in it.
void GridColumnFilterPopup::applyBlanks(bool blanks)
{
    const QPointer<GridViewBase> view = m_view;
    const QPointer<GridColumn> column = m_column;
    GridFilter *filter = view ? view->filter() : nullptr;
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!view || !column || !filter || !binding)
        return;
    {
        GridViewUpdateLocker lock(view);
        if (!column->m_filterPopupCondition)
            column->m_filterPopupCondition = new GridFilterValueCondition(filter);
        GridFilterValueCondition *condition = column->m_filterPopupCondition;
        // The condition may still hold the values of an earlier applyFilter(), which must not be
        // mixed with the blank.
        condition->clearValues();
        condition->addValue(QVariant());
        condition->setModelColumn(binding->column());
        condition->setModelRole(binding->displayRole());
        condition->setValueOperator(blanks ? GridFilterCondition::FilterEqual : GridFilterCondition::FilterNotEqual);
        if (GridViewPrimitiveBase *layout = view->layout())
            layout->applyColumnFilterPopup(column);
        // The guarded pointer is tested again, since applying the filter can have deleted the
        // view.
        if (view)
            view->showFilterPanel();
    }
    // Comes after the block, so the update lock is released before the popup closes.
    close();
}

void GridColumnFilterPopup::okClick()
{
    // Receivers of the value list's editor signals and of the filter's may delete the grid, and this popup with it.
    const QPointer<GridColumnFilterPopup> self(this);
    // The cell editor is closed before applyFilter() reads the entries, so that no cell is being
    // edited while they are turned into a condition.
    if (GridViewBase *valueView = valueGrid() ? valueGrid()->rootView() : nullptr)
        valueView->closeEditor();
    if (!self)
        return;
    applyFilter();
    if (self)
        close();
}

void GridColumnFilterPopup::cancelClick()
{
    // Cancel leaves the filter as it is and forgets the ticks made since the popup was filled.
    const QPointer<GridColumnFilterPopup> self(this);
    if (GridViewBase *valueView = valueGrid() ? valueGrid()->rootView() : nullptr)
        valueView->cancelEditing();
    if (!self)
        return;
    // The saved checks match the entries by position, so they are put back only if both lists have
    // the same length. Saved checks {on, off} turn entries now at {off, on} back to {on, off}, and
    // refreshAll() makes the views read them again.
    if (m_savedChecks.size() == m_model->entries.size()) {
        for (int i = 0; i < m_savedChecks.size(); ++i)
            m_model->entries[i].checked = m_savedChecks.at(i);
        m_model->refreshAll();
    }
    updateOkButton();
    close();
}

QIcon GridColumnFilterPopup::getButtonIcon(Buttons button)
{
    GridThemeManager::IconKind kind = GridThemeManager::EditorPopupOk;
    if (button == CancelButton)
        kind = GridThemeManager::EditorPopupCancel;
    else if (button == CrossButton)
        kind = GridThemeManager::EditorPopupCross;
    // Without a view, or when the theme has no such icon, the base class supplies it.
    const QIcon icon = m_view ? orv_getIcon(kind, QSize(16, 16), m_view->grid()) : QIcon();
    return icon.isNull() ? EditorPopup::getButtonIcon(button) : icon;
}

void GridColumnFilterPopup::showEvent(QShowEvent *event)
{
    EditorPopup::showEvent(event);
    // resizeEvent() leaves the shape alone while the popup is hidden, so it is made here for the
    // size the popup is shown with.
    updateShape(size());
}

void GridColumnFilterPopup::resizeEvent(QResizeEvent *event)
{
    EditorPopup::resizeEvent(event);
    if (isVisible())
        updateShape(event->size());
}

void GridColumnFilterPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shape);
}

// Sets the margins, renders the background for the given size into m_shape and cuts the window to
// it. It must run again after a change of size or style, as painting uses the stored pixmap.
void GridColumnFilterPopup::updateShape(const QSize &size)
{
    // Border values set through the setters last only while a style sheet applies to the popup;
    // otherwise they return to unset and borderPen() gives the view's pen.
    if (!testAttribute(Qt::WA_StyleSheet)) {
        m_styled = true;
        m_borderColor = QColor();
        m_borderSize = -1;
        m_borderStyle = -1;
    }
    const QPen pen = borderPen();
    const int w = pen.width();
    if (QLayout *box = layout()) {
        // The styled popup has a larger top margin, which makes room for the arrow. The margins
        // are set even for an empty size, for which no pixmap can be made.
        if (m_styled)
            box->setContentsMargins(w + orv_DPIScaled(3, this), w + orv_DPIScaled(10, this), w + orv_DPIScaled(3, this),
                                    w + orv_DPIScaled(3, this));
        else
            box->setContentsMargins(w, w, w, w);
    }
    if (size.isEmpty())
        return;
    // Marks the pixels that stay outside the shape. The same colour is used to build the mask at
    // the end, so the two must not differ.
    const QColor fill(255, 255, 255, 1);
    QPixmap shape(size);
    shape.fill(fill);
    QBrush brush;
    // A background brush set on the palette is drawn as it is; for the other two sources
    // drawShadedPath() adds the theme's gradient.
    const bool paletteBrush = palette().isBrushSet(QPalette::Active, backgroundRole());
    if (paletteBrush)
        brush = palette().brush(backgroundRole());
    else if (m_view)
        brush = m_view->options().groupsHeaderBrush();
    else
        brush = palette().brush(QPalette::Window);
    QPainterPath path;
    if (m_styled) {
        // b is the inset and corner radius, c the height of the arrow. With b = 4, c = 11 and a
        // size of 200 by 300, the inner area runs from 4 to 196 across, the body starts at y = 15,
        // and the arrow goes from x = 91.75 up to (100, 4) and down to x = 108.25.
        const int b = layout() ? layout()->contentsMargins().left() : w + 3;
        const int c = layout() ? layout()->contentsMargins().top() : w + 10;
        const QRectF inner = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(b, b, -b, -b);
        const QRectF body = inner.adjusted(0, c, 0, 0);
        const qreal centre = inner.center().x();
        const qreal half = 0.75 * c;
        path.moveTo(centre - half, body.top());
        path.lineTo(centre, inner.top());
        path.lineTo(centre + half, body.top());
        // The negative sweeps run clockwise from the top right corner to the top left one. arcTo()
        // joins each arc to the previous point with a straight line, which draws the sides.
        path.arcTo(QRectF(body.right() - 2 * b, body.top(), 2 * b, 2 * b), 90, -90);
        path.arcTo(QRectF(body.right() - 2 * b, body.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
        path.arcTo(QRectF(body.left(), body.bottom() - 2 * b, 2 * b, 2 * b), -90, -90);
        path.arcTo(QRectF(body.left(), body.top(), 2 * b, 2 * b), 180, -90);
        path.closeSubpath();
    } else {
        path.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    }
    {
        // The block ends the painter before the pixmap is copied and turned into a mask.
        QPainter painter(&shape);
        drawShadedPath(&painter, path, brush, pen, !paletteBrush);
    }
    m_shape = shape;
    // Pixels still in the fill colour are masked out, so the window takes the form of the balloon
    // or the rectangle.
    setMask(shape.createMaskFromColor(fill, Qt::MaskInColor));
    update();
}

// The content widget.

GridColumnFilterPopupWidget::GridColumnFilterPopupWidget(GridColumnFilterPopup *popup, GridColumn *column,
                                                         QAbstractItemModel *model)
    : QWidget(popup), m_popup(popup), m_column(column), m_grid(new FilterValueGrid(this))
{
    m_grid->setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(m_grid->rootView());
    if (view) {
        // Groups the many option changes below and the setting of the model into one update of the
        // view.
        GridViewUpdateLocker lock(view);
        GridViewOptions &options = view->options();
        options.setGroupingEnabled(false);
        options.setGroupsHeader(false);
        options.setFocusFollowsMouse(true);
        options.setColumnHidingEnabled(false);
        options.setGridLines(Orvane::LinesStyle(0));
        options.setFilterEnabled(false);
        options.setBorderWidth(0);
        options.setAlternatingRowColors(false);
        options.setTransparentBackground(true);
        options.setBackgroundColor(Qt::transparent);
        options.setMainMenuDisabled(true);
        options.setSelectionPolicy(GridViewOptions::IgnoreSelection);
        options.setFindEnabled(true);
        options.setScrollBarsTransparent(true);
        options.setFocusFrameEnabled(false);
        GridTableViewOptions &table = view->tableOptions();
        table.setColumnAutoWidth(true);
        table.setColumnsQuickCustomization(false);
        table.setColumnsHeader(false);
        // The model comes before the column lookups, because the columns asked for by model column
        // 0 and 1 stand for the model's two columns.
        view->setModel(model, QModelIndex());
        if (auto *check = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0))) {
            check->setHorSizingEnabled(false);
            // Equal minimum and maximum widths fix the check column at 30 and leave the remaining
            // width to the text.
            check->setMinWidth(30);
            check->setMaxWidth(30);
            check->setEditorType(GridEditor::CheckBox);
            if (auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(check->editorRepository())) {
                repository->setAppearance(GridCheckBox::CheckBoxAppearance);
                repository->setImmediatePost(true);
                repository->setAlignment(Qt::AlignCenter);
            }
        }
        if (auto *text = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1))) {
            text->setCaption(GridBase::tr_compatible("Set Filter by Value"));
            text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        connect(view, SIGNAL(editorCreated(GridEditor*)), this, SLOT(editorCreated(GridEditor*)));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // texts and slots are parallel arrays: entry i of one belongs to entry i of the other, and
    // link() takes the same index, from 0 for Blanks to 4 for Custom. A new link needs an entry in
    // both and a higher loop limit.
    const char *texts[] = {"Blanks", "No blanks", "Select All", "Unselect All", "Custom..."};
    const char *slots[] = {SLOT(selectBlanksClicked()), SLOT(selectNoBlanksClicked()), SLOT(selectClicked()),
                           SLOT(unselectClicked()), SLOT(customClicked())};
    for (int i = 0; i < 5; ++i) {
        auto *link = new TextLinkButton(this);
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        link->setWebStyle(true);
        link->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible(texts[i])));
        connect(link, SIGNAL(clicked()), this, slots[i]);
        layout->addWidget(link);
        m_links.append(link);
    }
    // The stretch factor gives the grid all the extra height; the links above it have a fixed
    // size.
    layout->addWidget(m_grid, 1);
    m_grid->setFocus(Qt::OtherFocusReason);
}

QAbstractButton *GridColumnFilterPopupWidget::link(int index) const
{
    // value() returns a null pointer for an index out of range, where at() would not allow one.
    return m_links.value(index);
}

void GridColumnFilterPopupWidget::selectBlanksClicked() { m_popup->applyBlanks(true); }
void GridColumnFilterPopupWidget::selectNoBlanksClicked() { m_popup->applyBlanks(false); }
void GridColumnFilterPopupWidget::selectClicked() { m_popup->setAllChecked(true); }
void GridColumnFilterPopupWidget::unselectClicked() { m_popup->setAllChecked(false); }

void GridColumnFilterPopupWidget::customClicked()
{
    // The view and the column's index are read before close(), so that opening the dialog
    // afterwards needs no member of this widget.
    GridViewBase *view = m_popup->view();
    if (!view || !m_column)
        return;
    const int index = view->getColumnIndex(m_column);
    m_popup->close();
    view->showFilterDialog(index);
}

void GridColumnFilterPopupWidget::editorCreated(GridEditor *) {}
