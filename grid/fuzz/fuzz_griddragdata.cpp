// Feeds arbitrary bytes as drag data: the internal index list reader, the
// model columns a paste matches, and a drop of foreign data carrying both of
// the grid's formats, which must reach the model without the internal list.
#include "gridfuzzsupport.h"

#include <QtCore/QMimeData>

#include <griddragdrop.h>

namespace {

class RecordingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                         const QModelIndex &) const override
    {
        if (data->hasFormat(orvaneIndexListMimeType))
            std::abort(); // a foreign drag's internal list reached the model
        return true;
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        return canDropMimeData(data, action, row, column, parent);
    }
};

RecordingModel *model = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInitialize(argc, argv);
    model = new RecordingModel(8, 3);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 3; ++c)
            model->setData(model->index(r, c), r * 3 + c);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QModelIndex> indexes = orv_dataToIndexList(model, bytes);
    if (indexes.size() > bytes.size() / 16)
        std::abort();
    // The list names rows and ids that nothing checked: only their numbers
    // are looked at.
    for (const QModelIndex &index : indexes) {
        if (index.model() != model)
            std::abort();
    }
    orv_getRowsFromIndexList(indexes);
    orv_indexListToData(model, indexes);

    QMimeData columns;
    columns.setData(orvaneModelColumnsMimeType, bytes);
    columns.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    const int left = orv_sameModelColumnsAt(model, &columns);
    if (left < -1 || left >= model->columnCount())
        std::abort();

    FuzzController controller;
    controller.setModel(model);
    QMimeData foreign;
    foreign.setData(orvaneIndexListMimeType, bytes);
    foreign.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    controller.canDropMimeData(&foreign, Qt::CopyAction, 0, 0, QModelIndex());
    controller.dropMimeData(&foreign, Qt::CopyAction, 0, 0, QModelIndex());
    controller.setModel(nullptr);
    return 0;
}
