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

#endif // GRIDEDITORREPOSITORY_P_H
