// Feeds arbitrary sections to the group-rows reader; a refused section must
// leave the groups and what the controller saves as they were, an accepted
// one must regroup cleanly and read back what it saves to the same section.
#include "gridfuzzsupport.h"

namespace {

QStandardItemModel *model = nullptr;

QByteArray openGroups(FuzzController &controller)
{
    QByteArray open;
    for (int g = 0; g < controller.modelGroupCount(); ++g)
        open.append(controller.modelGroup(g)->expanded ? '1' : '0');
    return open;
}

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
    controller.beginUpdate();
    controller.setGroupOrder(controller.getDataBinding(0), -1, Orvane::SortAscending);
    controller.setGroupOrder(controller.getDataBinding(1), -1, Orvane::SortDescending);
    controller.endUpdate();
    controller.expandAllGroup();
    const QByteArray before = openGroups(controller);
    const auto save = [&controller](IXmlStreamWriter *w) { controller.saveToXML(w); };
    const QByteArray saved = fuzzWrite(save);

    FuzzReader input(data, size);
    input.toFirstElement();
    if (!controller.loadFromXML(&input.reader)) {
        if (openGroups(controller) != before || fuzzWrite(save) != saved)
            std::abort();
        return 0;
    }
    for (int r = 0; r < controller.getGridRowCount(); ++r)
        controller.getGridRow(r);
    const QByteArray after = fuzzWrite(save);
    FuzzReader again(reinterpret_cast<const uint8_t *>(after.constData()), size_t(after.size()));
    again.toFirstElement();
    if (!controller.loadFromXML(&again.reader) || fuzzWrite(save) != after)
        std::abort();
    controller.setModel(nullptr);
    return 0;
}
