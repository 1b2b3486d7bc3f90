// Feeds arbitrary sections to the summary reader; a refused section must
// leave the settings as they were, an accepted one must calculate and save.
#include "gridfuzzsupport.h"

#include <gridsummary.h>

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
    // Grouping by the first column gives the controller groups, so the group summaries further
    // down have something to calculate.
    controller.setGroupOrder(controller.getDataBinding(0), -1, Orvane::SortAscending);
    GridSummary *summary = controller.summary();
    // One setting is made before the first save, so a refused section that cleared the settings
    // would show up as a difference.
    summary->setFooterSetting(controller.getDataBinding(2), Qt::DisplayRole, GridSummary::Max);
    const auto save = [summary](IXmlStreamWriter *w) { summary->saveToXML(w); };
    const QByteArray before = fuzzWrite(save);

    FuzzReader input(data, size);
    input.toFirstElement();
    if (!summary->loadFromXML(&input.reader)) {
        if (fuzzWrite(save) != before)
            std::abort();
        return 0;
    }
    for (int c = 0; c < 3; ++c) {
        summary->getFooterSummaryValue(controller.getDataBinding(c));
        for (int g = 0; g < controller.modelGroupCount(); ++g)
            summary->getGroupSummaryValue(controller.modelGroup(g), controller.getDataBinding(c));
    }
    // The 2030 date lies past the model's other dates, so a maximum over this column has to move.
    // The second call puts back what fuzzModel() stored in row 3 (day 1 + 3 = 4), because the
    // model is shared by later runs.
    model->setData(model->index(3, 2), QDate(2030, 1, 1));
    model->setData(model->index(3, 2), QDate(2024, 1, 4));
    fuzzWrite(save);
    controller.setModel(nullptr);
    return 0;
}
