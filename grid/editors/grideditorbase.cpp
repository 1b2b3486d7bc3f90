/*
 * Carries a cell's value through showing, editing and committing. updateContext() loads a value
 * from the model, editingValueUpdated() takes the changes reported by an edit widget, and
 * validate() turns the editing value into the context value or refuses it. While the
 * update-context depth is raised, reported changes are ignored and the view's editorUpdated signal
 * waits. Receivers of the signals emitted here may delete the editor, so functions that go on
 * afterwards hold the shared alive flag and check it before they touch the private data again.
 */
#include "grideditorbase.h"
#include "grideditorbase_p.h"

#include "grideditoreventargs.h"
#include "grideditorrepository_p.h"
#include "gridbase.h"
#include "gridprimitivehelpers.h"
#include "gridviewbase.h"

#include "dpihelpers.h"
#include "grideditorstyleoption.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

GridEditorBase::GridEditorBase()
    : orv_d_ptr(new GridEditorBasePrivate)
{
}

GridEditorBase::~GridEditorBase()
{
    // Functions of this editor still on the stack hold their own pointer to the flag, so they can
    // read false from it after the private data is deleted below.
    auto &d = orv_d();
    *d.alive = false;
    // The repository's list must not keep a pointer to a deleted editor. The guarded pointer is
    // null if the repository was destroyed first.
    if (d.repository)
        d.repository->orv_d().editors.removeOne(this);
    d.repository = nullptr;
    d.site = nullptr;
    delete orv_d_ptr;
}

void GridEditorBase::initEditor(GridEditorRepository *repository, GridEditorSite *site)
{
    auto &d = orv_d();
    d.site = site;
    d.repository = repository;
    // Initializing again with the same repository must not list the editor twice, as the
    // destructor's removeOne() takes out a single entry.
    if (repository && !repository->orv_d().editors.contains(this))
        repository->orv_d().editors.append(this);
    // Runs once site and repository are both set, since overrides may read either.
    repositoryUpdated();
}

GridEditorRepository *GridEditorBase::editorRepository() const { return orv_d().repository; }
GridEditorSite *GridEditorBase::site() const { return orv_d().site; }
bool GridEditorBase::isEditMode() { return orv_d().editMode; }

void GridEditorBase::setEditMode(bool mode)
{
    auto &d = orv_d();
    if (d.editMode == mode)
        return;
    // The flag changes before the virtual call, so isEditMode() already gives the new state while
    // the widget is being created or destroyed.
    d.editMode = mode;
    // An edit belongs to one session: a cancelled one must not be taken for
    // the next session's, which would post it before the value is reloaded.
    d.contextModified = false;
    if (mode)
        createEditModeContext();
    else
        destroyEditModeContext();
}

QVariant GridEditorBase::getContextValue() { return orv_d().contextValue; }

QString GridEditorBase::getToolTipText()
{
    const auto &d = orv_d();
    // The flag is left behind by painting, so a text that fitted its cell gives an empty tip.
    if (d.textTruncated && d.repository && d.repository->isHintVisible())
        return d.repository->valueToText(d.contextValue);
    return QString();
}

void GridEditorBase::updateContext(const QVariant &value)
{
    auto &d = orv_d();
    // A freshly loaded value is neither an edit nor in need of validation, so both flags are reset
    // with it. Outside edit mode the editing value is emptied, so nothing from an earlier session
    // lingers in it.
    d.contextValue = value;
    d.contextModified = false;
    d.validated = true;
    d.editingValue = d.editMode ? value : QVariant();
    if (QWidget *widget = getCellWidget()) {
        if (d.site)
            widget->setEnabled(d.site->isEnabled());
    }
    // Inside an update bracket the editor's own work is not done yet: its
    // receivers, which may delete the editor with its grid, hear of it when
    // the outermost bracket ends.
    if (d.updateContextDepth > 0) {
        d.updatedPending = true;
        return;
    }
    if (GridViewBase *view = d.repository ? d.repository->view() : nullptr)
        Q_EMIT view->editorUpdated(this);
}

// Outside edit mode the answer is false even if the flag was raised, so a change reported without
// an open edit does not count as one.
bool GridEditorBase::isContextModified() { return orv_d().editMode && orv_d().contextModified; }
bool GridEditorBase::isValidated() { return orv_d().validated; }
QWidget *GridEditorBase::getCellWidget() { return nullptr; }
void GridEditorBase::repositoryUpdated() {}

bool orv_validatorAccepts(const QValidator *validator, QString &text)
{
    if (!validator)
        return true;
    // validate() takes the position by reference and may move it, and fixup() may change the
    // length, so the position is set to the end again before the second try.
    int position = int(text.size());
    if (validator->validate(text, position) == QValidator::Acceptable)
        return true;
    validator->fixup(text);
    position = int(text.size());
    return validator->validate(text, position) == QValidator::Acceptable;
}

void orv_showValidatorHint(GridEditorSite *site)
{
    if (site)
        site->showHint(GridBase::tr_compatible("Validation Error"));
}

namespace {

// The line of an editor's widget that takes the repository's validator: a
// line edit, or an editable combo box's.
QLineEdit *validatedLine(QWidget *widget, const QValidator *validator)
{
    auto *line = qobject_cast<QLineEdit *>(widget);
    if (!line) {
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            line = combo->lineEdit();
    }
    // The pointers must match: a line with another validator, or with none, is not judged here,
    // and a null validator finds no line at all.
    return line && validator && line->validator() == validator ? line : nullptr;
}

} // namespace

bool GridEditorBase::validate()
{
    auto &d = orv_d();
    // What the user typed is judged by the column's validator once the edit is
    // committed, as a line edit judges it on Return: a value it refuses is
    // treated as one out of range.
    if (d.repository && d.editMode && !d.validated) {
        if (QLineEdit *line = validatedLine(getCellWidget(), d.repository->validator())) {
            const QString typed = line->text();
            QString text = typed;
            const std::shared_ptr<bool> alive = d.alive;
            if (!orv_validatorAccepts(line->validator(), text)) {
                orv_showValidatorHint(d.site);
                return false;
            }
            // A line edit fixes its text up on Return without telling the editor.
            const bool behind = d.editingValue.typeId() == QMetaType::QString && d.editingValue.toString() != text;
            // With an editing value of "5" and a line that has already fixed itself up to "5.00",
            // text equals typed, yet behind is true and the text goes in again. An editing value
            // that is not a string is not compared, so there only a text changed by fixup()
            // counts.
            if (text != typed || behind) {
                // The fixed-up text goes in as typed, so that the editor takes it as its value.
                line->selectAll();
                // insert() replaces the selection, which is why everything is selected first;
                // otherwise the fixed-up text would be added to the typed one. Receivers of the
                // line's signals run inside this call, hence the check after it.
                line->insert(text);
                if (!*alive)
                    return false;
            }
        }
    }
    // With validation off the view is not asked: the editing value becomes the context value as it
    // stands.
    if (!d.repository || !d.repository->isValidationEnabled()) {
        d.contextValue = d.editingValue;
        return true;
    }
    if (d.validated)
        return true;
    EditorValidationEventArgs args(this, d.editingValue, d.contextValue);
    if (GridViewBase *view = d.repository->view()) {
        const std::shared_ptr<bool> alive = d.alive;
        Q_EMIT view->editorValidating(&args);
        if (!*alive)
            return false;
    }
    // An event that no receiver handled counts as consent.
    if (!args.isHandled()) {
        d.contextValue = d.editingValue;
        return true;
    }
    // A handler may replace the value as well as judge it. If it turns 120 into 100 and calls it
    // valid, 100 goes to the editing value, the widget and the context value; if it calls it
    // invalid, the widget is still given 100, but the context value keeps what it had.
    if (args.isEditingValueChanged()) {
        d.editingValue = args.editingValue();
        d.validated = false;
        setValueToWidget(d.editingValue);
    }
    d.validated = args.isValueValid();
    if (d.validated) {
        d.contextValue = args.editingValue();
        return true;
    }
    if (!args.errorHint().isEmpty() && d.site)
        d.site->showHint(args.errorHint());
    return false;
}

bool GridEditorBase::isVisible() { return orv_d().visible; }
void GridEditorBase::setVisible(bool visible) { orv_d().visible = visible; }

void GridEditorBase::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    const auto &d = orv_d();
    if (!d.repository)
        return;
    // Draws the context value, so what is being typed does not show here until it is accepted.
    paintSimpleText(painter, option, d.repository->valueToText(d.contextValue));
}

void GridEditorBase::mouseMoveEvent(QMouseEvent *) {}
void GridEditorBase::mousePressEvent(QMouseEvent *) {}
void GridEditorBase::mouseReleaseEvent(QMouseEvent *) {}
void GridEditorBase::mouseClickEvent(QMouseEvent *) {}
void GridEditorBase::mouseDblClickEvent(QMouseEvent *) {}
void GridEditorBase::mouseOverEvent(QEnterEvent *) {}
void GridEditorBase::mouseOutEvent() {}
void GridEditorBase::wheelEvent(QWheelEvent *) {}
void GridEditorBase::focusInEvent(QFocusEvent *) {}
void GridEditorBase::focusOutEvent(QFocusEvent *) {}
void GridEditorBase::keyPressEvent(QKeyEvent *) {}

const QVariant &GridEditorBase::getEditingValue() const { return orv_d().editingValue; }

void GridEditorBase::setEditingValue(const QVariant &value)
{
    // Unlike editingValueUpdated(), this neither raises the modified flag nor repaints the site;
    // it only leaves the value for the next validate() to judge.
    auto &d = orv_d();
    d.editingValue = value;
    d.validated = false;
}

void GridEditorBase::beginUpdateContext() { ++orv_d().updateContextDepth; }
void GridEditorBase::endUpdateContext()
{
    auto &d = orv_d();
    // Brackets nest, and each begin needs its own end: from depth 2 the first end leaves 1 and
    // returns, the second reaches 0 and may emit.
    if (--d.updateContextDepth > 0 || !d.updatedPending)
        return;
    // However many loads the bracket held, one signal follows. The flag is cleared first because a
    // receiver may delete the editor.
    d.updatedPending = false;
    if (GridViewBase *view = d.repository ? d.repository->view() : nullptr)
        Q_EMIT view->editorUpdated(this);
}
bool GridEditorBase::isContextUpdating() const { return orv_d().updateContextDepth > 0; }

void GridEditorBase::editingValueUpdated(const QVariant &value, bool updateSite)
{
    auto &d = orv_d();
    if (d.updateContextDepth > 0)
        return;
    d.editingValue = value;
    d.validated = false;
    const std::shared_ptr<bool> alive = d.alive;
    // With validateOnEnter() the change counts as modified unjudged, and judging waits until the
    // edit ends. Otherwise each change is validated at once, and a refused one stays in the
    // editing value without raising the flag. validate() also returns false when a receiver
    // deleted the editor, so setContextModified() is not called on a dead object.
    if (d.repository && (d.repository->validateOnEnter() || validate()))
        setContextModified(true);
    if (!*alive)
        return;
    if (updateSite && d.site)
        d.site->invalidate(false);
}

void GridEditorBase::setContextModified(bool modified)
{
    auto &d = orv_d();
    d.contextModified = modified;
    if (!modified || !d.repository)
        return;
    GridViewBase *view = d.repository->view();
    if (!view)
        return;
    // The signal may destroy the editor or the view independently, so each has its own guard. The
    // alive flag is tested first below, because d may be read only while it is true.
    const std::shared_ptr<bool> alive = d.alive;
    const QPointer<GridViewBase> viewGuard(view);
    Q_EMIT view->editorModifying(this);
    // Only the view's open cell editor posts to the view: an editor hosted elsewhere (a filter dialog's
    // value box) must not post the cell that happens to be open.
    if (*alive && viewGuard && d.repository && d.repository->immediatePost() && view->activeEditor() == this)
        view->postEditor();
}

void GridEditorBase::setTextTruncated(bool truncated) { orv_d().textTruncated = truncated; }

void GridEditorBase::paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text)
{
    auto &d = orv_d();
    GridViewBase *view = d.repository ? d.repository->view() : nullptr;
    const QWidget *grid = view ? view->grid() : nullptr;
    const int margin = orv_DPIScaled(4, grid);
    painter.setPen(option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
    painter.setFont(option.font);
    const QRect rect = option.rect.adjusted(margin, 0, -margin, 0);
    QIcon icon = option.icon;
    // An icon given with the option wins over the repository's.
    if (icon.isNull() && d.repository)
        icon = d.repository->icon();
    const Qt::Alignment iconAlignment =
        d.repository ? d.repository->iconAlignment() : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    const QFont &font = painter.font();
    // Kept widths hold for one font and resolution, so a change of either empties the table. The
    // initial resolution of -1 matches no painter, which brings the first painting through here
    // too.
    if (d.keptWidthsDpi != dpi || d.keptWidthsFont != font) {
        d.keptWidths.clear();
        d.keptWidthsFont = font;
        d.keptWidthsDpi = dpi;
    }
    const auto kept = d.keptWidths.constFind(text);
    const bool known = kept != d.keptWidths.constEnd();
    if (known) {
        // All four fields are set together, so the cache passed to the drawing describes this very
        // text and not the one painted before.
        d.textWidth.text = text;
        d.textWidth.font = font;
        d.textWidth.dpi = dpi;
        d.textWidth.width = *kept;
    }
    bool fits = true;
    orv_drawIconText(&painter, option.direction, option.palette, rect, icon, option.decorationSize,
                     option.state.testFlag(QStyle::State_Enabled), iconAlignment, text, option.decorationAlignment,
                     Qt::ElideRight, margin, &fits, option.findText,
                     Qt::CaseSensitivity(option.findCaseSensitivity), &d.textWidth);
    d.textTruncated = !fits;
    // Kept only when it was measured for this text, font and resolution now.
    if (!known && text.size() <= GridEditorBasePrivate::MaximumKeptTextLength && d.textWidth.width >= 0
        && d.textWidth.dpi == dpi && d.textWidth.text == text && d.textWidth.font == font) {
        // A full table is emptied rather than trimmed: with 1024 texts kept, the next new one
        // clears them and becomes the sole entry.
        if (d.keptWidths.size() >= GridEditorBasePrivate::MaximumKeptWidths)
            d.keptWidths.clear();
        d.keptWidths.insert(text, d.textWidth.width);
    }
}
