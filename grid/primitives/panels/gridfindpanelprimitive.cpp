/*
 * Searches a grid view's cells for a text, moves the cell focus to the matches and can filter the
 * rows down to them. Typing restarts a timer; when it fires, the text goes through setFindText to
 * search, which lists the columns, walks cell by cell with nextPosition and asks testCell about
 * each. The filter takes another path: its condition calls back into matchesRow, which reads the
 * view's current columns. Search, filter and highlighting share the find text and case setting, so
 * the text must be stored before the rows are filtered or repainted. Signal receivers may delete
 * the panel midway, hence the QPointer checks.
 */
#include "gridfindpanelprimitive.h"

#include "gridpersistentrow.h"

#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcheckbox.h"
#include "gridcolumn.h"
#include "grideditorbutton.h"
#include "grideditorrepository.h"
#include "grideditorstyleoption.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridprimitivehelpers.h"
#include "gridrow.h"
#include "gridshadebuttonprimitive.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"
#include "segoemdl2font.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <cmath>

namespace {

// The time typing may rest before the search runs: a keystroke never waits for a scan of the rows.
const int SearchDelay = 120;

} // namespace

// The widget.

GridFindPanelWidget::GridFindPanelWidget(GridBase *grid, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setClearButtonEnabled(true);
    layout->addWidget(m_lineEdit, 2);
    // Focus given to the strip as a whole lands in the search box.
    setFocusProxy(m_lineEdit);
    m_backButton = new GridGroupPanelToolButton(this);
    m_backButton->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(40)));
    m_backButton->setToolTip(GridBase::tr_compatible("Find Back"));
    m_backButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_backButton, 1);
    m_forwardButton = new GridGroupPanelToolButton(this);
    m_forwardButton->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(429)));
    m_forwardButton->setToolTip(GridBase::tr_compatible("Find Forward"));
    m_forwardButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_forwardButton, 1);
    m_caseCheckBox = new GridCheckBox(grid, this);
    m_caseCheckBox->setText(GridBase::tr_compatible("Match Case"));
    m_caseCheckBox->setToolTip(GridBase::tr_compatible("Match Case for Text"));
    m_caseCheckBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_filterCheckBox = new GridCheckBox(grid, this);
    m_filterCheckBox->setText(GridBase::tr_compatible("Filter"));
    m_filterCheckBox->setToolTip(GridBase::tr_compatible("Filtering by Matches"));
    m_filterCheckBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The value list of a column filter popup searches without these.
    if (grid && grid->objectName() == QLatin1String("orv_filtervaluegrid")) {
        // The boxes are hidden, not left out: the panel connects to both and reads their state
        // without a null check.
        m_caseCheckBox->hide();
        m_filterCheckBox->hide();
    } else {
        layout->addWidget(m_caseCheckBox, 1);
        layout->addWidget(m_filterCheckBox, 1);
    }
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

// The find filter's condition.

FindFilterCondition::FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel)
    : GridFilterCondition(filter), m_panel(panel)
{
}

// A condition without a panel lets every row pass, so it can't empty the grid.
bool FindFilterCondition::isTrue(const QModelIndex &index)
{
    return !m_panel || m_panel->matchesRow(index);
}

// The copy points at the same panel, which neither condition owns, so both follow that panel's
// current text and columns.
GridFilterCondition *FindFilterCondition::clone() const
{
    return new FindFilterCondition(filter(), m_panel);
}

QString FindFilterCondition::createPresentation() const
{
    return QStringLiteral("find filter: row in ()");
}

// Reports one condition per searched column, since a row passes when any one of those columns
// matches.
int FindFilterCondition::conditionCount() const
{
    return m_panel ? m_panel->searchedBindingCount() : 0;
}

// Writes nothing and reports failure: the test rests on the panel's current text and columns, and
// the condition has no data of its own to store.
bool FindFilterCondition::saveToXML(IXmlStreamWriter *)
{
    return false;
}

bool FindFilterCondition::loadFromXML(IXmlStreamReader *)
{
    return false;
}

// The panel.

GridFindPanelPrimitive::GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : QObject(nullptr),
      EmbedGraphicPrimitive(parent),
      m_view(view),
      m_widget(nullptr),
      m_closeButton(nullptr),
      m_panelVisible(false),
      m_animationTimer(new QTimer(this)),
      m_searchTimer(new QTimer(this)),
      m_animationStart(-1),
      m_animationDuration(0),
      m_panelHeight(0),
      m_caseSensitivity(Qt::CaseInsensitive)
{
    // Hidden until updateLayoutTimeout gives the panel a height above zero.
    setVisibility(false);
    GridBase *grid = view ? view->grid() : nullptr;
    m_widget = new GridFindPanelWidget(grid, control());
    // Polished before the primitive takes the widgets over: a style whose
    // polish gives a line edit a fill of its own would otherwise do so after
    // the primitive made the widgets see-through, and the search box, never
    // painting itself on screen, would leave its place unpainted.
    m_widget->ensurePolished();
    connect(m_widget->lineEdit(), SIGNAL(textChanged(QString)), this, SLOT(textChanged(QString)));
    connect(m_widget->backButton(), SIGNAL(clicked()), this, SLOT(backClicked()));
    connect(m_widget->forwardButton(), SIGNAL(clicked()), this, SLOT(forwardClicked()));
    // The user's clicks, which Qt reports once the box is done changing: a
    // receiver of what they start may delete the grid, and the box with it.
    connect(m_widget->caseCheckBox(), SIGNAL(clicked(bool)), this, SLOT(caseSensitiveClicked(bool)));
    connect(m_widget->filterCheckBox(), SIGNAL(clicked(bool)), this, SLOT(filterClicked(bool)));
    setWidget(m_widget);
    auto *close = new GridCloseButtonPrimitive(this);
    connect(close, SIGNAL(clicked()), this, SLOT(closeClicked()));
    m_closeButton = close;
    // Single shot, because updateLayoutTimeout starts the timer again for each further frame; the
    // animation ends when a tick doesn't.
    m_animationTimer->setSingleShot(true);
    connect(m_animationTimer, SIGNAL(timeout()), this, SLOT(updateLayoutTimeout()));
    m_searchTimer->setSingleShot(true);
    connect(m_searchTimer, SIGNAL(timeout()), this, SLOT(searchTimeout()));
    updateStyle();
}

GridFindPanelPrimitive::~GridFindPanelPrimitive()
{
    delete m_savedFocus;
    m_savedFocus = nullptr;
    // The find filter must not keep a condition that reaches this panel.
    if (GridModelController *controller = m_view ? m_view->modelController() : nullptr) {
        if (GridFilter *find = controller->findFilter()) {
            // A filter with neither a condition nor an active state is left alone, so nothing is
            // cleared without need.
            if (find->isActive() || find->condition()) {
                find->clear();
                find->setActive(false);
            }
        }
    }
    // The base must let go of the widget before it is deleted, or it would hold a pointer to freed
    // memory.
    setWidget(nullptr);
    delete m_widget;
}

// The height is the one the animation has reached, so each relayout makes the strip a little
// taller or shorter. The zero width states no wish of its own.
QSize GridFindPanelPrimitive::sizeHint() const
{
    return QSize(0, m_panelHeight);
}

void GridFindPanelPrimitive::updateStyle()
{
    if (!m_view || !m_widget)
        return;
    if (GridBase *grid = m_view->grid()) {
        m_widget->setFont(grid->font());
        QPalette palette = grid->palette();
        palette.setColor(QPalette::WindowText, m_view->options().groupsHeaderTextColor());
        m_widget->setPalette(palette);
    }
    QLineEdit *edit = m_widget->lineEdit();
    const QString placeholder = m_view->options().findPanelPlaceholderText();
    edit->setPlaceholderText(placeholder);
    // The box may grow to 1.3 times the placeholder's width, but the limit is never below 200: a
    // placeholder 300 pixels wide gives 390, one of 100 would give 130 and gets 200.
    edit->setMaximumWidth(qMax(200, int(std::lround(1.3 * edit->fontMetrics().horizontalAdvance(placeholder)))));
}

// The second argument is ignored: showing and hiding both run over the timer. Opening is refused,
// with the state unchanged, when the options disable finding or the open editor won't close.
// Hiding also drops the text, the case setting and the filter, so the next opening starts empty.
void GridFindPanelPrimitive::setPanelVisible(bool visible, bool)
{
    if (visible == m_panelVisible || !m_view)
        return;
    if (!visible) {
        m_panelVisible = false;
        m_animationDuration = 150;
        if (!m_animationTimer->isActive())
            m_animationStart = -1;
        m_searchTimer->stop();
        m_pendingText.clear();
        m_findText.clear();
        {
            // Without the blocker, clearing the box would call textChanged and start the search
            // timer that was just stopped.
            const QSignalBlocker blocker(m_widget->lineEdit());
            m_widget->lineEdit()->clear();
        }
        setCaseSensitivity(Qt::CaseInsensitive);
        m_animationTimer->start(10);
        if (m_view->layout())
            m_view->layout()->setFocus();
        // Last: a receiver of the filter's signal may delete the grid with this panel.
        setFilterActive(false);
        return;
    }
    if (!m_view->options().isFindEnabled() || !m_view->closeEditor())
        return;
    m_panelVisible = true;
    if (!m_animationTimer->isActive()) {
        m_animationStart = -1;
    } else if (m_animationStart == -1) {
        // A hide that has not ticked yet is cancelled: the panel stays open.
        m_animationStart = QDateTime::currentMSecsSinceEpoch();
        m_animationTimer->stop();
        setFocus();
        m_widget->lineEdit()->setFocus();
        return;
    }
    m_animationDuration = 150;
    m_animationTimer->start(10);
    setFocus();
    m_widget->lineEdit()->setFocus();
    // Taken anew on each opening that gets this far. Without a controller it stays null instead of
    // keeping the cell of an earlier opening.
    delete m_savedFocus;
    m_savedFocus = nullptr;
    if (GridModelController *controller = m_view->modelController()) {
        m_savedFocus = new GridPersistentRow(controller->focusedRow());
        m_savedFocus->setColumnIndex(m_view->focusedColumnIndex());
    }
}

bool GridFindPanelPrimitive::hasEditFocus() const
{
    return m_panelVisible && m_widget->lineEdit()->hasFocus();
}

// Works out one frame from the time elapsed, not from a count of ticks, so late ticks don't
// lengthen the animation. With a size hint of 30 the full height is 36; 75 ms into the 150 the
// panel is 18 pixels high at opacity 0.35. While opening, the fade only reaches 0.7, and the first
// tick after the duration sets 1.0.
void GridFindPanelPrimitive::updateLayoutTimeout()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The clock starts with the first tick, not with the request, so a delay before that tick
    // doesn't swallow the first frames.
    if (m_animationStart == -1)
        m_animationStart = now;
    const int h = m_widget->sizeHint().height();
    const qint64 e = now - m_animationStart;
    const int full = h + 6;
    int height;
    double opacity;
    if (m_animationDuration != 0 && e <= m_animationDuration) {
        m_animationTimer->start(10);
        const double t = double(e) / m_animationDuration;
        height = m_panelVisible ? int(full * t) : full - int(full * t);
        opacity = m_panelVisible ? 0.7 * t : 0.7 * (1.0 - t);
    } else {
        height = m_panelVisible ? full : 0;
        opacity = m_panelVisible ? 1.0 : 0.0;
    }
    m_panelHeight = height;
    setOpacity(opacity);
    // A closed panel ends at height zero and is hidden as well, not merely flattened.
    setVisibility(height > 0);
    if (m_view)
        m_view->requestUpdateLayout(false);
}

void GridFindPanelPrimitive::resizeEvent(const QRect &rect)
{
    QWidget *grid = m_view ? m_view->grid() : nullptr;
    const int m = grid ? grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) : 4;
    // Transparent scroll bars lie over the content, so their width is kept free as well. With a
    // margin of 4, a bar of 12 and a close button 13 wide, the reserve is 16 and the widget's
    // right margin becomes 29.
    int reserve = m;
    if (m_view && m_view->options().isScrollBarsTransparent() && m_view->verticalScrollBar())
        reserve += m_view->verticalScrollBar()->sizeHint().width();
    const QRect inner = QRect(0, 0, rect.width(), rect.height()).adjusted(m, 0, -reserve, 0);
    const QSize closeSize = m_closeButton->sizeHint();
    m_closeButton->setRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, closeSize, inner));
    // Set before the base handles the resize, so that it works with the margins for this size.
    setWidgetMargins(m, 0, reserve + closeSize.width(), 0);
    EmbedGraphicPrimitive::resizeEvent(rect);
}

void GridFindPanelPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    setFocus();
    EmbedGraphicPrimitive::mousePressEvent(point, e);
}

// The filter is switched on first, while the old text still stands; the refresh in setFindText
// then applies the new text and case to the rows. A false filter argument doesn't switch off a
// filter that is already on.
void GridFindPanelPrimitive::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    // Receivers of the filter's signal may delete the grid with this panel.
    const QPointer<GridFindPanelPrimitive> self(this);
    if (filter)
        setFilterActive(true);
    if (!self)
        return;
    setCaseSensitivity(caseSensitivity);
    setFindText(text);
}

void GridFindPanelPrimitive::findClear()
{
    m_searchTimer->stop();
    m_pendingText.clear();
    // Emptied before the filter is switched off: with an empty text matchesRow passes every row,
    // so a row test made meanwhile hides nothing.
    m_findText.clear();
    {
        const QSignalBlocker blocker(m_widget->lineEdit());
        m_widget->lineEdit()->clear();
    }
    setCaseSensitivity(Qt::CaseInsensitive);
    // Receivers of the filter's signal may delete the grid with this panel.
    const QPointer<GridFindPanelPrimitive> self(this);
    setFilterActive(false);
    // Highlighted cells take their text from this panel, so they must be painted again to lose the
    // marks.
    if (self && m_view)
        orv_repaintRows(m_view);
}

void GridFindPanelPrimitive::setFindText(const QString &text)
{
    m_searchTimer->stop();
    m_pendingText.clear();
    // Emptying the stored text makes search treat even the same text as new, so it starts at the
    // first row and not at the focused cell.
    m_findText.clear();
    // The search and the refresh run receivers that may delete the grid with this panel.
    const QPointer<GridFindPanelPrimitive> self(this);
    search(text, true);
    if (!self)
        return;
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    // Only after the search, which stores the text that the filter's condition reads. Refreshing
    // earlier would test the rows against an empty text and let them all through.
    if (controller && controller->findFilter() && controller->findFilter()->isActive())
        controller->refresh();
    if (!self)
        return;
    if (m_view)
        orv_repaintRows(m_view);
    // Typed text is already in the box and is left alone, which keeps the cursor in place. Text
    // set by code is written with signals blocked, or it would start a second search.
    if (m_widget->lineEdit()->text() != text) {
        const QSignalBlocker blocker(m_widget->lineEdit());
        m_widget->lineEdit()->setText(text);
    }
}

// Stores the value and brings the box in line, but neither searches nor refreshes. Callers that
// keep a text must follow with setFindText; the others drop the text anyway.
void GridFindPanelPrimitive::setCaseSensitivity(Qt::CaseSensitivity value)
{
    m_caseSensitivity = value;
    const bool checked = value == Qt::CaseSensitive;
    if (m_widget->caseCheckBox()->isChecked() != checked) {
        const QSignalBlocker blocker(m_widget->caseCheckBox());
        m_widget->caseCheckBox()->setChecked(checked);
    }
}

void GridFindPanelPrimitive::setFilterActive(bool on)
{
    // The box first: the filter's signal may delete the grid with this panel.
    if (m_widget->filterCheckBox()->isChecked() != on) {
        const QSignalBlocker blocker(m_widget->filterCheckBox());
        m_widget->filterCheckBox()->setChecked(on);
    }
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridFilter *find = controller ? controller->findFilter() : nullptr;
    if (find) {
        if (!on) {
            if (find->condition() || find->isActive()) {
                find->clear();
                find->setActive(false);
            }
        } else if (!find->isActive()) {
            // Built for each activation, because switching off clears the filter. It is set before
            // the filter becomes active, so the first rows tested already meet it. A filter that
            // is already active keeps its condition, which reads the panel's text at each test.
            auto *group = new GridFilterGroupCondition(find);
            group->addCondition(new FindFilterCondition(find, this));
            find->setCondition(group);
            find->setActive(true);
        }
    }
}

bool GridFindPanelPrimitive::isFilterChecked() const
{
    return m_widget->filterCheckBox()->isChecked();
}

// Decides the highlighting. An empty text marks no column, and a hidden column still counts while
// the view is grouped by it, since its group rows show its values.
bool GridFindPanelPrimitive::isColumnSearched(const GridModelDataBinding *binding) const
{
    if (m_findText.isEmpty() || !binding || !m_view)
        return false;
    // Asked of the columns as they are now: the model's columns may have been replaced since the search.
    auto *column = qobject_cast<GridColumn *>(m_view->getColumnByDataBinding(binding));
    return column && takesPart(column)
           && (m_view->isColumnVisible(column) || m_view->columnGroupIndex(column) >= 0);
}

int GridFindPanelPrimitive::searchedBindingCount() const
{
    if (!m_view)
        return 0;
    int count = 0;
    for (GridColumn *column = m_view->getFirstColumn(); column; column = m_view->getNextColumn(column))
        count += takesPart(column) ? 1 : 0;
    // Adds grouped columns that aren't visible; the visible ones were counted above and mustn't
    // count twice. Three visible columns and one hidden grouped column, all taking part, give 4.
    for (GridColumnBase *grouped : m_view->groups()) {
        auto *column = qobject_cast<GridColumn *>(grouped);
        count += column && takesPart(column) && !m_view->isColumnVisible(column) ? 1 : 0;
    }
    return count;
}

// An empty column list in the options means that every column with a binding takes part; otherwise
// the binding's column name must be listed. A null column gives false, so callers may pass the
// result of a cast unchecked.
bool GridFindPanelPrimitive::takesPart(const GridColumn *column) const
{
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!binding || !m_view)
        return false;
    const QStringList &list = m_view->options().findColumnList();
    return list.isEmpty() || list.contains(binding->columnName());
}

bool GridFindPanelPrimitive::isSearchPending() const
{
    return m_searchTimer->isActive();
}

void GridFindPanelPrimitive::textChanged(const QString &text)
{
    // The search runs once typing rests, outside the keystroke.
    m_pendingText = text;
    // Starting a running timer sets it back to the full delay: three keys 50 ms apart lead to one
    // search, 120 ms after the third.
    m_searchTimer->start(SearchDelay);
}

void GridFindPanelPrimitive::searchTimeout()
{
    // A copy is needed: setFindText takes a reference and empties m_pendingText before it
    // searches, so passing the member itself would search for nothing.
    const QString text = m_pendingText;
    m_pendingText.clear();
    setFindText(text);
}

void GridFindPanelPrimitive::closeClicked()
{
    if (m_view)
        m_view->hideFindPanel();
}

// A search still waiting for typing to rest runs at once, so the step uses the text now in the
// box. That search focuses the first match, and the step back then wraps round to the last one, if
// there are several.
void GridFindPanelPrimitive::backClicked()
{
    const QPointer<GridFindPanelPrimitive> self(this);
    if (m_searchTimer->isActive())
        searchTimeout();
    if (self)
        search(m_findText, false);
}

// With a search still pending, the first match gets the focus and the step moves straight on to
// the second.
void GridFindPanelPrimitive::forwardClicked()
{
    const QPointer<GridFindPanelPrimitive> self(this);
    if (m_searchTimer->isActive())
        searchTimeout();
    if (self)
        search(m_findText, true);
}

void GridFindPanelPrimitive::caseSensitiveClicked(bool checked)
{
    setCaseSensitivity(checked ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Copied because setFindText empties m_findText before it uses its argument. The search then
    // starts over at the first row, as the set of matches may have changed.
    const QString text = m_findText;
    setFindText(text);
}

void GridFindPanelPrimitive::filterClicked(bool checked)
{
    setFilterActive(checked);
}

// Takes a snapshot for one search; the positions used below are indexes into these lists. Columns
// that take no part are listed too, so that a step can start from a focused cell in one of them,
// and testCell turns them down by their binding.
void GridFindPanelPrimitive::prepareLists()
{
    m_searchColumns.clear();
    m_groupColumns.clear();
    m_searchedBindings.clear();
    if (!m_view)
        return;
    for (GridColumn *column = m_view->getFirstColumn(); column; column = m_view->getNextColumn(column)) {
        m_searchColumns.append(column);
        if (takesPart(column))
            m_searchedBindings.insert(column->dataBinding());
    }
    for (GridColumnBase *grouped : m_view->groups()) {
        m_groupColumns.append(grouped);
        auto *column = qobject_cast<GridColumn *>(grouped);
        if (takesPart(column))
            m_searchedBindings.insert(column->dataBinding());
    }
}

// A data row's position is an index into m_searchColumns. A group row has a single place, the
// index of its grouping column: in rows grouped by two columns, a group of the second level gets
// 1, whatever position was passed. The result is -1 where there is nothing to test.
int GridFindPanelPrimitive::positionOf(const GridRow &row, int position) const
{
    if (!row.isValid())
        return -1;
    if (row.type() == GridRow::GroupRow) {
        GridModelGroup *group = row.modelGroup();
        for (int i = 0; group && i < m_groupColumns.size(); ++i) {
            auto *column = qobject_cast<GridColumn *>(m_groupColumns.at(i).data());
            if (column && column->dataBinding() == group->dataBinding)
                return i;
        }
        return -1;
    }
    return position >= 0 && position < m_searchColumns.size() ? position : -1;
}

// Moves one cell on and wraps at both ends. With 10 rows and 3 columns, forward from row 9,
// position 2 leads to row 0, position 0, and backward is the reverse. A group row is one stop, so
// any step leaves it. A position of -1 also moves to another row, so an untestable place can't
// hold the walk up. False means there is no valid row to step from.
bool GridFindPanelPrimitive::nextPosition(int &row, int &position, bool forward) const
{
    const GridRow current = m_view->getRow(row);
    const int rowCount = m_view->modelController()->getGridRowCount();
    if (!current.isValid() || rowCount <= 0)
        return false;
    const bool group = current.type() == GridRow::GroupRow;
    if (forward) {
        if (position >= 0)
            ++position;
        if (group || position < 0 || position >= m_searchColumns.size()) {
            position = 0;
            row = row + 1 >= rowCount ? 0 : row + 1;
        }
    } else {
        if (position >= 0)
            --position;
        if (group || position < 0) {
            position = int(m_searchColumns.size()) - 1;
            row = row - 1 < 0 ? rowCount - 1 : row - 1;
        }
    }
    // The row may have changed its kind: on a group row the position becomes the index of its
    // grouping column.
    position = positionOf(m_view->getRow(row), position);
    return true;
}

// Goes through the column's editor repository, so that formatted text is searched and not the raw
// value. Without a repository the value's plain string form is used.
QString GridFindPanelPrimitive::displayText(GridColumn *column, const QVariant &value) const
{
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    return repository ? repository->valueToText(value) : value.toString();
}

bool GridFindPanelPrimitive::testCell(const GridRow &row, int position) const
{
    if (!row.isValid() || position < 0)
        return false;
    const bool group = row.type() == GridRow::GroupRow;
    const QList<QPointer<GridColumnBase>> &columns = group ? m_groupColumns : m_searchColumns;
    if (position >= columns.size())
        return false;
    auto *column = qobject_cast<GridColumn *>(columns.at(position).data());
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!binding || !m_searchedBindings.contains(binding))
        return false;
    QVariant value;
    if (group)
        value = row.groupValue();
    else if (!binding->getValue(row, binding->displayRole(), value))
        value = QVariant();
    // A data cell whose value can't be read is tested as an invalid value, with whatever text that
    // yields.
    return displayText(column, value).indexOf(m_findText, 0, m_caseSensitivity) != -1;
}

void GridFindPanelPrimitive::search(const QString &text, bool forward)
{
    if (!m_view || !m_view->modelController())
        return;
    prepareLists();
    // A new text starts at the first row, and that cell may itself match. The same text again
    // means a step from the focused cell.
    const bool fresh = text.isEmpty() || text != m_findText;
    if (!fresh) {
        QLineEdit *edit = m_widget->lineEdit();
        // Only a repeated search for the same text enters the history, and only when the box has a
        // completer, so half-typed words stay out of the suggestions.
        if (edit->completer() && !m_widget->searchHistory().contains(text)) {
            m_widget->searchHistory().append(text);
            if (auto *model = qobject_cast<QStringListModel *>(edit->completer()->model()))
                model->setStringList(m_widget->searchHistory());
        }
    }
    m_findText = text;
    // An empty text matches nothing: the focus stays where it is.
    if (text.isEmpty())
        return;
    // The rows a fetch-on-demand model has not handed out yet are searched too.
    const QPointer<GridFindPanelPrimitive> alive(this);
    if (!m_view->modelController()->fetchAllRows() || !alive || !m_view || !m_view->modelController())
        return;
    GridModelController *controller = m_view->modelController();
    const int rowCount = controller->getGridRowCount();
    if (rowCount <= 0 || m_searchColumns.isEmpty())
        return;
    int startRow = 0;
    int startPosition = 0;
    if (fresh) {
        startPosition = positionOf(m_view->getRow(0), 0);
    } else {
        startRow = m_view->focusedRowIndex();
        const GridRow focused = m_view->getRow(startRow);
        if (!focused.isValid())
            return;
        startPosition = -1;
        if (focused.type() == GridRow::GroupRow) {
            startPosition = positionOf(focused, -1);
        } else {
            for (int i = 0; i < m_searchColumns.size(); ++i) {
                if (m_searchColumns.at(i) && m_searchColumns.at(i)->index() == m_view->focusedColumnIndex())
                    startPosition = i;
            }
        }
        // The focused column isn't among the listed ones, so there is no place to step from.
        if (startPosition < 0)
            return;
    }
    int row = startRow;
    int position = startPosition;
    // True once the walk has come full circle. A group row has only one place, so there the row
    // alone decides.
    auto backAtStart = [&]() {
        return row == startRow
               && (m_view->getRow(row).type() == GridRow::GroupRow || position == startPosition);
    };
    // Steps off the focused cell before testing, or the current match would be found again at
    // every click.
    if (!fresh && (!nextPosition(row, position, forward) || backAtStart()))
        return;
    // Every cell once at most, whatever the shape of the rows.
    const qint64 limit = qint64(rowCount) * (m_searchColumns.size() + 1) + 2;
    // Reading a cell's text runs the editors' text signal, whose receivers may
    // change the columns or the rows or delete the grid with this panel.
    const QPointer<GridFindPanelPrimitive> self(this);
    // The limit lies above the number of cells, so it can't cut a walk short: 10 rows and 3
    // columns allow 42 steps for at most 30 cells. It ends the loop should the start cell never
    // come up again.
    for (qint64 step = 0; step < limit; ++step) {
        const GridRow current = m_view->getRow(row);
        const bool match = testCell(current, position);
        if (!self)
            return;
        if (match) {
            const QList<QPointer<GridColumnBase>> &columns =
                current.type() == GridRow::GroupRow ? m_groupColumns : m_searchColumns;
            // The column may have gone while its text was read; its pointer is then null and the
            // focus stays put. Nothing here uses the panel after the focus has moved.
            if (GridColumnBase *column = columns.value(position))
                m_view->setCellFocus(row, m_view->getColumnIndex(column));
            return;
        }
        if (!nextPosition(row, position, forward) || backAtStart())
            return;
    }
}

// Called by the filter's condition for rows of the model, so it works on model indexes and not on
// grid rows. An empty text passes every row.
bool GridFindPanelPrimitive::matchesRow(const QModelIndex &index) const
{
    if (m_findText.isEmpty() || !m_view)
        return true;
    // The columns as they are now: the model's columns may have been replaced since the search.
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
        if (!takesPart(column) || (!m_view->isColumnVisible(column) && m_view->columnGroupIndex(column) < 0))
            continue;
        GridModelDataBinding *binding = column->dataBinding();
        QVariant value;
        if (!binding->getValue(index, binding->displayRole(), value))
            continue;
        if (displayText(column, value).indexOf(m_findText, 0, m_caseSensitivity) != -1)
            return true;
    }
    GridModelController *controller = m_view->modelController();
    QAbstractItemModel *model = index.model() ? const_cast<QAbstractItemModel *>(index.model()) : nullptr;
    // In a tree, an expanded row without a match of its own stays when the controller accepts one
    // of its children, so that the child keeps its parent. A collapsed row is judged by its own
    // cells alone.
    if (model && orv_isTreeGrid(m_view) && controller && controller->isExpanded(index)) {
        // Tree models by Qt's convention hang children under column 0, whatever column the index
        // has.
        const QModelIndex first = index.sibling(index.row(), 0);
        for (int j = 0; j < model->rowCount(first); ++j) {
            if (controller->validateIndex(model->index(j, 0, first)))
                return true;
        }
    }
    return false;
}

// Finds the panel among the children of the view's header item, so no separate pointer has to be
// kept in step. With create set, a new panel is made only when none is there; without a layout or
// header item the result is null either way.
GridFindPanelPrimitive *orv_findPanel(const GridViewBase *view, bool create)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GraphicPrimitive *header = layout ? layout->headerItem() : nullptr;
    if (!header)
        return nullptr;
    for (GraphicPrimitive *child : header->childrenGP()) {
        if (auto *panel = dynamic_cast<GridFindPanelPrimitive *>(child))
            return panel;
    }
    if (!create)
        return nullptr;
    return new GridFindPanelPrimitive(header, const_cast<GridViewBase *>(view));
}

// Leaves the option untouched when there is no panel, no text or the column isn't searched, so
// such cells are painted without marks.
void orv_fillFindOption(GridViewBase *view, const GridModelDataBinding *binding, GridEditorStyleOption *option)
{
    GridFindPanelPrimitive *panel = orv_findPanel(view);
    if (!panel || !option || !panel->isColumnSearched(binding))
        return;
    option->findText = panel->findText();
    option->findCaseSensitivity = int(panel->caseSensitivity());
}
