#include "grideditorstyleoption.h"

GridEditorStyleOption::GridEditorStyleOption()
    : QStyleOptionViewItem(Version)
    , findCaseSensitivity(Qt::CaseInsensitive)
{
}

GridEditorStyleOption::GridEditorStyleOption(const GridEditorStyleOption &other) = default;

GridEditorStyleOption::GridEditorStyleOption(GridEditorStyleOption &&other) = default;

GridEditorStyleOption &GridEditorStyleOption::operator=(const GridEditorStyleOption &other) = default;

GridEditorStyleOption &GridEditorStyleOption::operator=(GridEditorStyleOption &&other) = default;

GridEditorStyleOption::~GridEditorStyleOption() = default;
