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

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QFont>

QT_BEGIN_NAMESPACE
class QValidator;
QT_END_NAMESPACE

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
    // editorUpdated waits for the end of the outermost update bracket.
    bool updatedPending = false;
    OrvTextWidthCache textWidth;
    // One editor paints every cell of its column, so the last width alone
    // never matches: the widths of the texts painted lately are kept, for the
    // font and resolution they were measured with, to spare a repaint of the
    // same cells their measuring.
    static constexpr int MaximumKeptWidths = 1024;
    static constexpr int MaximumKeptTextLength = 256;
    QHash<QString, int> keptWidths;
    QFont keptWidthsFont;
    int keptWidthsDpi = -1;
    // Cleared by the destructor: receivers of the view's signals may delete the
    // editor (by changing the model) while one of its functions still runs.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Whether a validator takes text as a QLineEdit judges it on Return: text it
// does not accept as it stands goes through fixup() first, and is left fixed
// up. True only for Acceptable text; Intermediate text is refused too.
bool orv_validatorAccepts(const QValidator *validator, QString &text);
// The hint an editor shows when its repository's validator refuses the input.
void orv_showValidatorHint(GridEditorSite *site);

#endif // GRIDEDITORBASE_P_H
