/*
 * Carries a question from the view to the receivers of its two editor signals and the answer back:
 * whether an edited value is valid, and what text a value shows. The sender fills the object in
 * its constructor, receivers change it through the setters, and the sender reads it after the
 * emission. Editor and repository are plain pointers that are not owned here, so the object must
 * not outlive them.
 */
#include "grideditoreventargs.h"

#include "grideditor.h"
#include "gridtexts.h"

namespace {
// Key of the library text that serves as the hint until a receiver sets its own.
const int ValidationErrorText = 15;
}

EditorValidationEventArgs::EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue,
                                                     const QVariant &editValue)
    : m_editor(editor)
    , m_valueValid(true)
    , m_errorHint(GridTexts::text(ValidationErrorText))
    , m_editingValue(editingValue)
    , m_editValue(editValue)
    , m_editingValueChanged(false)
{
}

EditorValidationEventArgs::~EditorValidationEventArgs() = default;

GridEditor *EditorValidationEventArgs::editor() const { return m_editor; }
bool EditorValidationEventArgs::isValueValid() const { return m_valueValid; }
void EditorValidationEventArgs::setValueValid(bool valid) { m_valueValid = valid; }
QString EditorValidationEventArgs::errorHint() const { return m_errorHint; }
void EditorValidationEventArgs::setErrorHint(const QString &hint) { m_errorHint = hint; }
QVariant EditorValidationEventArgs::editingValue() const { return m_editingValue; }

// The flag is never reset, so putting the original value back still counts as a replacement.
void EditorValidationEventArgs::setEditingValue(const QVariant &value)
{
    m_editingValue = value;
    m_editingValueChanged = true;
}

bool EditorValidationEventArgs::isEditingValueChanged() const { return m_editingValueChanged; }
QVariant EditorValidationEventArgs::editValue() const { return m_editValue; }

// Asks the editor's site at each call instead of storing the binding; null without an editor or a
// site.
GridModelDataBinding *EditorValidationEventArgs::dataBinding() const
{
    GridEditorSite *site = m_editor ? m_editor->site() : nullptr;
    return site ? site->dataBinding() : nullptr;
}

// Without an editor or a site the index is invalid, so receivers check it before reading the
// model.
QModelIndex EditorValidationEventArgs::modelIndex() const
{
    GridEditorSite *site = m_editor ? m_editor->site() : nullptr;
    return site ? site->modelIndex() : QModelIndex();
}

EditorValueToTextEventArgs::EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value)
    : m_repository(repository)
    , m_value(value)
{
}

EditorValueToTextEventArgs::~EditorValueToTextEventArgs() = default;

GridEditorRepository *EditorValueToTextEventArgs::repository() const { return m_repository; }
QVariant EditorValueToTextEventArgs::value() const { return m_value; }
QString EditorValueToTextEventArgs::text() const { return m_text; }
void EditorValueToTextEventArgs::setText(const QString &text) { m_text = text; }
