// Paste: the clipboard's rows inserted after the focused row.
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"
#include "gridviews_p.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

// The most rows and cells that one paste writes; a larger clipboard text is
// refused as a whole rather than hanging the application.
constexpr int MaximumPasteRows = 100000;
constexpr qsizetype MaximumPasteCells = 2000000;

} // namespace

void GridViewBase::paste()
{
    QAbstractItemModel *model = this->model();
    if (!model || !m_controller)
        return;
    QModelIndex parent;
    int row = 0;
    const QModelIndex focused = m_controller->focusedRow().modelIndex(0);
    if (focused.isValid()) {
        row = focused.row() + 1;
        parent = focused.parent();
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard->mimeData(QClipboard::Clipboard);
    QPointer<GridViewBase> guard(this);
    QPointer<QAbstractItemModel> guardedModel(model);
    const QPersistentModelIndex persistentParent(parent);
    if (mime && model->supportedDropActions().testFlag(Qt::CopyAction)
        && model->canDropMimeData(mime, Qt::CopyAction, row, 0, parent)) {
        const int rowsBefore = model->rowCount(parent);
        bool complete = false;
        {
            GridViewUpdateLocker lock(this);
            m_controller->dropRows(mime, Qt::CopyAction, row, 0, parent, &complete);
        }
        if (!guard || !guardedModel || !m_controller)
            return;
        if (complete) {
            model->submit();
            return;
        }
        // Rows that went in before the failure stay: say so. A drop that
        // changed nothing leaves the text form to try.
        if (model->rowCount(persistentParent) != rowsBefore || !mime->hasText()) {
            raiseError(GridBase::tr_compatible("Data Error"),
                       GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
            return;
        }
    }

    QString text = clipboard->text(QClipboard::Clipboard);
    // Lines end in "\r\n", "\n" or a lone "\r".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text copied from a table ends with a line feed, which is no row of its own.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype cells = 0;
    for (const QString &line : lines)
        cells += line.count(QLatin1Char('\t')) + 1;
    if (lines.size() > MaximumPasteRows || cells > MaximumPasteCells) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return;
    }

    const bool topLevel = !parent.isValid();
    const auto alive = [&] { return guard && guardedModel && (topLevel || persistentParent.isValid()); };
    bool inserted = false;
    bool submitted = true;
    bool written = true;
    {
        // One update of the rows for the whole paste, not one per written cell.
        GridViewUpdateLocker lock(this);
        const auto writeLine = [&](int k) {
            const QStringList parts = lines.at(k).split(QLatin1Char('\t'));
            for (int i = 0; i < parts.size() && alive(); ++i) {
                GridColumn *column = qobject_cast<GridColumn *>(getColumnByModelColumn(i));
                if (!column || !column->dataBinding() || column->dataBinding()->isAutoValue())
                    continue;
                const QModelIndex index = model->index(row + k, i, persistentParent);
                if (!index.isValid() || !model->setData(index, QVariant(parts.at(i)), Qt::EditRole))
                    written = false;
            }
        };
        inserted = model->insertRows(row, int(lines.size()), parent);
        for (int k = 0; inserted && k < lines.size() && alive(); ++k)
            writeLine(k);
        if (!inserted && lines.size() > 1 && alive()) {
            // A model that takes one row per change (an SQL table model
            // submitting each row) gets one line at a time, each submitted
            // before the next; a line it will not keep is taken back.
            inserted = true;
            for (int k = 0; k < lines.size() && inserted && submitted && alive(); ++k) {
                inserted = model->insertRows(row + k, 1, persistentParent);
                if (!inserted || !alive())
                    break;
                writeLine(k);
                if (alive() && !model->submit()) {
                    submitted = false;
                    if (alive())
                        model->revert();
                }
            }
        }
    }
    // The bracket's end runs the view's receivers, which may delete the grid.
    if (!guard || !guardedModel)
        return;
    if (!inserted) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return;
    }
    if (submitted && !model->submit()) {
        submitted = false;
        // Nothing half-written stays behind in the model's cache.
        model->revert();
        if (!guard || !guardedModel)
            return;
    }
    if (!submitted) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return;
    }
    if (!written)
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't set value to model."));
}
