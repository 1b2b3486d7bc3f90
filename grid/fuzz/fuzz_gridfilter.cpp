// Feeds arbitrary documents to the filter reader. A refused document must
// leave the filter exactly as it was; an accepted one must evaluate, render
// and save without fault.
#include "gridfuzzsupport.h"

#include <gridfilter.h>
#include <gridfiltergroupcondition.h>
#include <gridfilterhistory.h>

namespace {

QStandardItemModel *model = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInitialize(argc, argv);
    model = fuzzModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzController controller;
    controller.setModel(model);
    GridFilter *filter = controller.filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(1, Qt::DisplayRole, QStringLiteral("text"), GridFilterCondition::FilterLike);
    filter->setCondition(root, true);
    filter->setActive(true);
    const auto save = [filter](IXmlStreamWriter *w) { filter->saveToXML(w); };
    const QByteArray before = fuzzWrite(save);

    FuzzReader input(data, size);
    if (!filter->loadFromXML(&input.reader)) {
        if (fuzzWrite(save) != before)
            std::abort(); // a refused document changed the filter
        return 0;
    }
    filter->getPresentation(filter->condition());
    filter->conditionCount();
    for (int r = 0; r < model->rowCount(); ++r)
        filter->validateIndex(model->index(r, 0));
    if (GridFilterHistory *history = filter->history()) {
        for (int i = 0; i < history->count(); ++i)
            history->setCurrentIndex(i);
    }
    fuzzWrite(save);
    controller.setModel(nullptr);
    return 0;
}
