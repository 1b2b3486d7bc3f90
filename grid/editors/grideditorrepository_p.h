#ifndef GRIDEDITORREPOSITORY_P_H
#define GRIDEDITORREPOSITORY_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "grideditorrepository.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QValidator>

class GridEditorRepositoryPrivate
{
public:
    virtual ~GridEditorRepositoryPrivate() = default;

    QVariant defaultDisplayValue;
    QVariant defaultEditValue;
    GridViewBase *view = nullptr;
    GridModelDataBinding *dataBinding = nullptr;
    QList<GridEditor *> editors;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    QIcon icon;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool enabled = true;
    bool editable = true;
    bool transparentBackground = true;
    GridEditor::ActivationPolicy activationPolicy =
        GridEditor::ActivateByMousePressFocused | GridEditor::ActivateByDblClick | GridEditor::ActivateByEnter;
    bool autoSelect = true;
    bool hintVisible = true;
    bool validateOnEnter = true;
    bool validationEnabled = true;
    QValidator *validator = nullptr;
    QLocale locale;
    bool immediatePost = false;
};

// The names an enumeration declares to the meta-object system; false for
// one only declared as a meta type.
bool orv_hasEnumNames(QMetaType type);
// The text of a value whose QVariant text is no good: a byte shows its
// number (not a character), an enumeration its name or else its number, a
// list of strings its items; every other value its QVariant text.
QString orv_plainValueText(const QVariant &value, const QLocale &locale);
// A whole number of any width (an enumeration's too) in the locale's digits;
// false for other values.
bool orv_integerText(const QVariant &value, const QLocale &locale, QString *text);

#endif // GRIDEDITORREPOSITORY_P_H
