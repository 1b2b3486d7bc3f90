#ifndef GRIDEDITORBASE_P_H
#define GRIDEDITORBASE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "grideditorbase.h"
#include "grideditorrepository.h"
#include "gridprimitivehelpers.h"

#include <QtCore/QPointer>

#include <memory>

class GridEditorBasePrivate
{
public:
    virtual ~GridEditorBasePrivate() = default;

    // Guarded, so that an editor outliving its repository by mistake does
    // not write into freed memory when it is destroyed.
    QPointer<GridEditorRepository> repository;
    bool editMode = false;
    bool textTruncated = false;
    QVariant contextValue;
    QVariant editingValue;
    GridEditorSite *site = nullptr;
    bool validated = false;
    bool contextModified = false;
    bool visible = true;
    int updateContextDepth = 0;
    OrvTextWidthCache textWidth;
    // Cleared by the destructor: receivers of the view's signals may delete the
    // editor (by changing the model) while one of its functions still runs.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

#endif // GRIDEDITORBASE_P_H
