#include "styleoptiontab.h"

StyleOptionTab::StyleOptionTab()
    : StyleOptionTab(Version)
{
}

StyleOptionTab::StyleOptionTab(int version)
    : QStyleOptionTab(version)
    , closeButtonState(0)
{
}

StyleOptionTab::StyleOptionTab(const StyleOptionTab &other) = default;

StyleOptionTab::StyleOptionTab(StyleOptionTab &&other) = default;

StyleOptionTab &StyleOptionTab::operator=(const StyleOptionTab &other) = default;

StyleOptionTab &StyleOptionTab::operator=(StyleOptionTab &&other) = default;

StyleOptionTab::~StyleOptionTab() = default;
