#ifndef GRIDEDITOREVENTARGS_H
#define GRIDEDITOREVENTARGS_H

#include "orvanegrid_global.h"

#include "baseeventargs.h"

#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>

class GridEditor;
class GridEditorRepository;
class GridModelDataBinding;

// Argument of the view's editorValidating: receivers that set handled decide
// whether the edited value is valid, may replace it and give the hint shown.
// Only a handled argument is read: a validator that refuses a value calls
// setValueValid(false) and setHandled(true); without setHandled the value
// goes through as it is, whatever setValueValid, setEditingValue or
// setErrorHint said.
class ORVANE_GRID_EXPORT EditorValidationEventArgs : public BaseEventArgs
{
public:
    EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue, const QVariant &editValue);
    ~EditorValidationEventArgs() override;

    GridEditor *editor() const;
    bool isValueValid() const;
    void setValueValid(bool valid);
    QString errorHint() const;
    void setErrorHint(const QString &hint);
    QVariant editingValue() const;
    // Marks the value as replaced, even when it equals the old one.
    void setEditingValue(const QVariant &value);
    bool isEditingValueChanged() const;
    QVariant editValue() const;
    GridModelDataBinding *dataBinding() const;
    QModelIndex modelIndex() const;

private:
    GridEditor *m_editor;
    bool m_valueValid;
    QString m_errorHint;
    QVariant m_editingValue;
    QVariant m_editValue;
    bool m_editingValueChanged;
};

// Argument of the view's editorValueToText: a receiver that sets handled
// supplies the display text of the value (empty when it sets none).
class ORVANE_GRID_EXPORT EditorValueToTextEventArgs : public BaseEventArgs
{
public:
    EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value);
    ~EditorValueToTextEventArgs() override;

    GridEditorRepository *repository() const;
    QVariant value() const;
    QString text() const;
    void setText(const QString &text);

private:
    GridEditorRepository *m_repository;
    QVariant m_value;
    QString m_text;
};

#endif // GRIDEDITOREVENTARGS_H
