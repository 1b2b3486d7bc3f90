/*
 * Lets a Qt item delegate paint, edit and handle events for grid cells. The editor shows the
 * delegate a flat model whose data() answers from the editor's own values and whose setData()
 * turns what the delegate writes into a grid edit. The repository maps each open widget to its
 * editor, because the delegate's signals carry only the widget. A widget is created, registered
 * and then loaded, and what it gives back right after loading is kept, so that an untouched widget
 * does not count as edited. On leaving edit mode it is unregistered first and then released
 * through the delegate.
 */
#include "griddelegateadaptereditor.h"

#include "gridbase.h"
#include "grideditorkinds_p.h"
#include "grideventargs.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

#include <utility>

GridDelegateAdapterEditorRepository::GridDelegateAdapterEditorRepository()
{
    // repositoryUpdated() passes this flag to the edit widget as WA_NoSystemBackground; with
    // false, Qt fills the widget's background and the cell does not show through.
    setTransparentBackground(false);
}

GridDelegateAdapterEditorRepository::~GridDelegateAdapterEditorRepository() = default;

GridEditor *GridDelegateAdapterEditorRepository::createEditor() { return new GridDelegateAdapterEditor; }

void GridDelegateAdapterEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    GridEditorRepository::initialize(view, binding);
    // Qt's views take the widget's data when they move on, whatever the delegate committed: the
    // grid's Enter, Tab, click or row change ends the edit this way.
    if (view)
        connect(view, &GridViewBase::editorStoping, this, &GridDelegateAdapterEditorRepository::commitActiveEditor,
                Qt::UniqueConnection);
}

// Writes the open widget's value through the delegate when the view stops editing. Without an
// active editor, or when the active one has no registered widget here, nothing is written.
void GridDelegateAdapterEditorRepository::commitActiveEditor()
{
    GridViewBase *v = view();
    GridEditor *active = v ? v->activeEditor() : nullptr;
    if (!active || !m_delegate)
        return;
    // The map is keyed by widget, so the active editor is searched by value. setModelData() runs
    // delegate code that may change the map, so the loop returns at once and does not touch the
    // iterator again.
    for (auto it = m_openWidgets.cbegin(); it != m_openWidgets.cend(); ++it) {
        if (it.value() == active) {
            m_delegate->setModelData(it.key(), it.value()->m_model, it.value()->modelIndex());
            return;
        }
    }
}

// Replaces the delegate and moves the signal connections to the new one. The old delegate is
// disconnected but not deleted here. Setting the same delegate twice still leaves one connection
// per signal, so a commit is not handled twice.
void GridDelegateAdapterEditorRepository::setDelegate(QAbstractItemDelegate *itemDelegate)
{
    if (m_delegate) {
        QObject::disconnect(m_closeConnection);
        disconnect(m_delegate, &QAbstractItemDelegate::commitData, this,
                   &GridDelegateAdapterEditorRepository::delegateCommitData);
        disconnect(m_delegate, &QAbstractItemDelegate::sizeHintChanged, this,
                   &GridDelegateAdapterEditorRepository::delegateSizeHintChanged);
    }
    m_delegate = itemDelegate;
    if (!itemDelegate)
        return;
    m_closeConnection = connect(itemDelegate, &QAbstractItemDelegate::closeEditor, this,
                                &GridDelegateAdapterEditorRepository::queueClose);
    connect(itemDelegate, &QAbstractItemDelegate::commitData, this,
            &GridDelegateAdapterEditorRepository::delegateCommitData);
    connect(itemDelegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &GridDelegateAdapterEditorRepository::delegateSizeHintChanged);
    changed();
}

void GridDelegateAdapterEditorRepository::queueClose(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The close runs later, as Qt's views do it; it is tied to the widget and
    // the editor it was asked for, so that it never closes an editor opened
    // in the meantime.
    // A close Qt's delegate queued itself may come after the widget is gone: the widget is looked up by
    // its address alone before anything touches it.
    QPointer<GridDelegateAdapterEditor> owner(m_openWidgets.value(editor));
    // The map gives null for a widget it does not know, such as one another view opened through
    // the same delegate, or one already released.
    if (!owner)
        return;
    QPointer<QWidget> widget(editor);
    QMetaObject::invokeMethod(
        this,
        [this, widget, owner, hint]() {
            // Checked again when the queued call runs: the widget or the editor may be gone by
            // then, or the widget may no longer be registered to this editor.
            if (!widget || !owner || m_openWidgets.value(widget) != owner)
                return;
            delegateCloseEditor(widget, hint);
        },
        Qt::QueuedConnection);
}

// Ends the edit as the hint asks. For Tab in a line edit, Qt's styled delegate emits commitData,
// handled at once, and then closeEditor with EditNextItem, which arrives here queued: the value is
// stored first, then the editor closes, then the grid moves on. Hints other than revert, next and
// previous only close the editor.
void GridDelegateAdapterEditorRepository::delegateCloseEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    GridDelegateAdapterEditor *owner = m_openWidgets.value(editor);
    const QPointer<GridViewBase> v(view());
    if (!owner || !v || v->activeEditor() != owner)
        return;
    // The delegate took the key (Escape, Tab) from the grid: its hint says what the key asked for.
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        v->cancelEditing();
        return;
    }
    // When closeEditor() returns false the focus stays where it is. Closing can also run code that
    // destroys the view, so the guarded pointer is tested again before navigating.
    if (!v->closeEditor() || !v)
        return;
    if (hint == QAbstractItemDelegate::EditNextItem)
        v->navigateTab(Qt::NoModifier);
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        v->navigateBacktab(Qt::NoModifier);
}

// Runs the delegate's write against the editor's own model, so the value reaches the grid through
// FakeDelegateModel::setData() and not the real model directly. The editor stays open.
void GridDelegateAdapterEditorRepository::delegateCommitData(QWidget *editor)
{
    GridDelegateAdapterEditor *owner = m_openWidgets.value(editor);
    if (!owner || !m_delegate)
        return;
    m_delegate->setModelData(editor, owner->m_model, owner->modelIndex());
}

void GridDelegateAdapterEditorRepository::delegateSizeHintChanged(const QModelIndex &) {}

FakeDelegateModel::FakeDelegateModel(GridDelegateAdapterEditor *editor)
    : QAbstractItemModel(editor)
    , m_editor(editor)
{
}

FakeDelegateModel::~FakeDelegateModel() = default;

QModelIndex FakeDelegateModel::realIndex() const
{
    return m_editor ? m_editor->realIndex() : QModelIndex();
}

// The model test rejects indexes of the real model, whose row and column could otherwise pass as
// valid here.
bool FakeDelegateModel::isInside(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

// Positions are those of the real cell among its siblings, with the parent dropped. A real cell at
// row 4, column 2 under some parent becomes the top-level index (4, 2) here, valid while that
// parent has at least 5 rows and 3 columns.
QModelIndex FakeDelegateModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FakeDelegateModel::parent(const QModelIndex &) const { return QModelIndex(); }

// An index of this model has no children, so the model is flat. The count is that of the real
// cell's siblings, and 0 while the editor has no real index, which makes index() return an invalid
// index for every position.
int FakeDelegateModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const QModelIndex real = realIndex();
    return real.isValid() && real.model() ? real.model()->rowCount(real.parent()) : 0;
}

int FakeDelegateModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const QModelIndex real = realIndex();
    return real.isValid() && real.model() ? real.model()->columnCount(real.parent()) : 0;
}

QVariant FakeDelegateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QModelIndex real = realIndex();
    return real.isValid() && real.model() ? real.model()->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags FakeDelegateModel::flags(const QModelIndex &index) const
{
    if (!isInside(index))
        return Qt::NoItemFlags;
    const QModelIndex real = realIndex();
    const QAbstractItemModel *model = real.model();
    // The real parent, dropped in this model, is put back here so that a nested cell gets the
    // flags of its own row and not those of a top-level one.
    return model ? model->flags(model->index(index.row(), index.column(), real.parent())) : Qt::NoItemFlags;
}

// Answers from the editor whatever row and column are asked for, as long as they are inside: a
// delegate that reads a neighbouring cell gets this cell's value. DisplayRole gives the loaded
// value and EditRole the value being edited; an invalid one is replaced by the binding's default
// for that role, if there is a binding.
QVariant FakeDelegateModel::data(const QModelIndex &index, int role) const
{
    if (!isInside(index) || !m_editor)
        return QVariant();
    GridEditorRepository *repository = m_editor->editorRepository();
    GridModelDataBinding *binding = repository ? repository->dataBinding() : nullptr;
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = m_editor->getContextValue();
        return value.isValid() || !binding ? value : binding->defaultValue(Qt::DisplayRole);
    }
    case Qt::EditRole: {
        const QVariant value = m_editor->getEditingValue();
        return value.isValid() || !binding ? value : binding->defaultValue(Qt::EditRole);
    }
    case Qt::FontRole:
        return QVariant(orv_siteOption(m_editor->site()).font);
    case Qt::TextAlignmentRole:
        return QVariant(int(orv_siteOption(m_editor->site()).decorationAlignment));
    case Qt::BackgroundRole:
        return QVariant(orv_siteOption(m_editor->site()).palette.color(QPalette::Window));
    case Qt::ForegroundRole:
        return QVariant(orv_siteOption(m_editor->site()).palette.color(QPalette::WindowText));
    // Lets a delegate that needs other columns or roles reach the real model, since this one knows
    // a single cell.
    case GridDelegateRealIndexRole:
        return QVariant::fromValue(realIndex());
    default:
        return QVariant();
    }
}

bool FakeDelegateModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isInside(index) || !m_editor)
        return false;
    // Accepted but dropped: only EditRole changes the editing value.
    if (role == Qt::DisplayRole)
        return true;
    if (role == Qt::EditRole) {
        // During takeLoadedWidgetValue() the write is only recorded, so that loading a widget does
        // not count as an edit.
        if (m_takingLoaded) {
            m_loadedShown = value;
            m_hasLoadedShown = true;
            return true;
        }
        // Taking an unchanged widget's value is no edit: one the widget gave right after loading stands
        // for the loaded value, as the model holds it (nothing, a text of a number).
        const QVariant taken = m_hasLoadedShown && value == m_loadedShown ? m_editor->getContextValue() : value;
        // Example: the model holds nothing and a spin box shows 0, so 0 is recorded at loading.
        // Writing 0 again gives back the invalid loaded value, which equals the editing value, and
        // no update is sent. Writing 7 differs and is passed on as an edit.
        if (taken != m_editor->getEditingValue())
            m_editor->editingValueUpdated(taken, true);
        return true;
    }
    return false;
}

// Has the delegate write the freshly loaded widget into this model once, to learn what an
// untouched widget yields. It must run after setEditorData() and before the user can type. If the
// delegate writes no EditRole value, nothing is recorded and later writes are taken as they come.
void FakeDelegateModel::takeLoadedWidgetValue(QAbstractItemDelegate *delegate, QWidget *widget,
                                              const QModelIndex &index)
{
    // Cleared before the early return, so that a value recorded for an earlier load cannot match a
    // later one.
    m_hasLoadedShown = false;
    m_loadedShown = QVariant();
    if (!delegate || !widget || !isInside(index))
        return;
    m_takingLoaded = true;
    delegate->setModelData(widget, this, index);
    m_takingLoaded = false;
}

// The model is a QObject child of this editor and is deleted with it. Children go in the QObject
// destructor, so the model still exists when the destructor below releases the widget.
GridDelegateAdapterEditor::GridDelegateAdapterEditor()
    : m_widget(nullptr)
    , m_model(new FakeDelegateModel(this))
{
}

GridDelegateAdapterEditor::~GridDelegateAdapterEditor()
{
    releaseWidget(true);
}

GridDelegateAdapterEditorRepository *GridDelegateAdapterEditor::adapterRepository() const
{
    return qobject_cast<GridDelegateAdapterEditorRepository *>(editorRepository());
}

QAbstractItemDelegate *GridDelegateAdapterEditor::delegate() const
{
    GridDelegateAdapterEditorRepository *repository = adapterRepository();
    return repository ? repository->getDelegate() : nullptr;
}

QAbstractItemModel *GridDelegateAdapterEditor::model() const { return m_model; }

// Gives the cell's current index from the site. The index kept at the start of the edit is used
// only while a widget is open.
QModelIndex GridDelegateAdapterEditor::realIndex() const
{
    const QModelIndex real = site() ? site()->modelIndex() : QModelIndex();
    // A row scrolled or sorted out of view leaves its cell without a row; the widget still holds what the
    // user typed for the record, which it commits when the edit stops.
    if (!real.isValid() && m_widget)
        return m_editedIndex;
    return real;
}

// Turns the real index into the one handed to the delegate. It is invalid when the editor has no
// real index.
QModelIndex GridDelegateAdapterEditor::modelIndex() const
{
    const QModelIndex real = realIndex();
    return real.isValid() ? m_model->index(real.row(), real.column()) : QModelIndex();
}

// The site fills the option first and the delegate then adds to it or overrides it from the index.
// A delegate that is not a QStyledItemDelegate gets the site's option alone.
void GridDelegateAdapterEditor::initStyleOption(GridEditorStyleOption *option, const QModelIndex &index)
{
    if (site())
        site()->initOption(*option);
    if (auto *styled = qobject_cast<QStyledItemDelegate *>(delegate())) {
        // initStyleOption is protected in Qt's delegate; its public paint
        // path is reached through a subclass of our own.
        struct Access : QStyledItemDelegate
        {
            using QStyledItemDelegate::initStyleOption;
        };
        (styled->*(&Access::initStyleOption))(option, index);
    }
}

// Hands a grid event to editorEvent() with this editor's model, so a delegate that changes the
// value itself, as a check box does on a click, ends in setData(). The delegate's answer whether
// it used the event is not passed on.
void GridDelegateAdapterEditor::sendEventToDelegate(QEvent *e)
{
    QAbstractItemDelegate *d = delegate();
    if (!d || !e)
        return;
    const QModelIndex index = modelIndex();
    GridEditorStyleOption option;
    initStyleOption(&option, index);
    d->editorEvent(e, m_model, option, index);
}

// Creates and registers the widget. A delegate may return none for a cell it does not edit;
// nothing is registered then and getCellWidget() gives null.
void GridDelegateAdapterEditor::createEditModeContext()
{
    QAbstractItemDelegate *d = delegate();
    if (!d)
        return;
    m_widget = d->createEditor(site() ? site()->parent() : nullptr, QStyleOptionViewItem(), modelIndex());
    if (!m_widget)
        return;
    m_editedIndex = site() ? site()->modelIndex() : QModelIndex();
    // Registered before the event filter is installed, because the delegate's commit and close
    // signals are looked up in this map and would be ignored for an unknown widget.
    if (GridDelegateAdapterEditorRepository *repository = adapterRepository())
        repository->m_openWidgets.insert(m_widget, this);
    // As Qt's views do: the delegate sees the widget's keys and focus, and commits what the user typed.
    m_widget->installEventFilter(d);
    repositoryUpdated();
}

void GridDelegateAdapterEditor::destroyEditModeContext()
{
    releaseWidget(false);
}

// Lets the widget go, from leaving edit mode or from the destructor. While destroying, the
// delegate gets an invalid index, so it is not led back to an editor that is going away.
void GridDelegateAdapterEditor::releaseWidget(bool destroying)
{
    if (!m_widget)
        return;
    // Cleared first: if releasing the widget leads back here, the second call finds no widget and
    // returns.
    QWidget *widget = std::exchange(m_widget, nullptr);
    if (GridDelegateAdapterEditorRepository *repository = adapterRepository())
        repository->m_openWidgets.remove(widget);
    QAbstractItemDelegate *d = delegate();
    // The filter goes before the widget is retired, so that the focus it may lose on the way does
    // not make the delegate commit or close again.
    if (d)
        widget->removeEventFilter(d);
    // The widget may be the sender of the signal that ended the edit: it leaves the grid at once and
    // goes as Qt's views let it go, through the delegate.
    orv_retireEditWidget(widget, this, false);
    if (d)
        d->destroyEditor(widget, destroying ? QModelIndex() : modelIndex());
    else
        widget->deleteLater();
}

QWidget *GridDelegateAdapterEditor::getCellWidget() { return m_widget; }

void GridDelegateAdapterEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    // The delegate reads the value back from the fake model, so it is stored
    // first and the widget shows the value just loaded, not the previous one.
    GridEditorBase::updateContext(value);
    if (isEditMode())
        setValueToWidget(value);
}

// The argument is not used: the delegate reads the value through EditRole, which is why
// updateContext() stores it before calling this.
void GridDelegateAdapterEditor::setValueToWidget(const QVariant &)
{
    QAbstractItemDelegate *d = delegate();
    if (!m_widget || !d)
        return;
    GridEditorUpdateContextGuard guard(this);
    d->setEditorData(m_widget, modelIndex());
    m_model->takeLoadedWidgetValue(d, m_widget, modelIndex());
}

void GridDelegateAdapterEditor::repositoryUpdated()
{
    if (!m_widget || !editorRepository())
        return;
    GridEditorUpdateContextGuard guard(this);
    m_widget->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

// With a delegate set, the option passed in is ignored and one is built as for events, so that
// painting and hit testing in the delegate work from the same geometry. Without one, the cell
// shows a message, cut with an ellipsis to the cell's width.
void GridDelegateAdapterEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (QAbstractItemDelegate *d = delegate()) {
        const QModelIndex index = modelIndex();
        GridEditorStyleOption own;
        initStyleOption(&own, index);
        d->paint(&painter, own, index);
        return;
    }
    painter.setPen(option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
    painter.setFont(option.font);
    const QString text = QFontMetrics(option.font).elidedText(
        GridBase::tr_compatible("Qt-delegate is not configured properly."), Qt::ElideRight, option.rect.width());
    const Qt::Alignment alignment = editorRepository() ? editorRepository()->alignment() : Qt::AlignCenter;
    painter.drawText(option.rect, int(alignment), text);
}

void GridDelegateAdapterEditor::mouseMoveEvent(QMouseEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::mousePressEvent(QMouseEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::mouseReleaseEvent(QMouseEvent *e) { sendEventToDelegate(e); }
// Nothing is sent for a click: the delegate already gets its press and release from the handlers
// above.
void GridDelegateAdapterEditor::mouseClickEvent(QMouseEvent *) {}
void GridDelegateAdapterEditor::mouseDblClickEvent(QMouseEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::mouseOverEvent(QEnterEvent *e) { sendEventToDelegate(e); }

// The grid passes no event here, so a Leave event is made for the delegate. It can live on the
// stack because editorEvent() is called directly and not queued.
void GridDelegateAdapterEditor::mouseOutEvent()
{
    QEvent leave(QEvent::Leave);
    sendEventToDelegate(&leave);
}

void GridDelegateAdapterEditor::wheelEvent(QWheelEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::focusInEvent(QFocusEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::focusOutEvent(QFocusEvent *e) { sendEventToDelegate(e); }
void GridDelegateAdapterEditor::keyPressEvent(QKeyEvent *e) { sendEventToDelegate(e); }
