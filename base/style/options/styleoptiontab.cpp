/*
 * Builds the suite's tab record; the int constructor lets a derived record pass its own version,
 * and each level adds its class entry.
 */
#include "styleoptiontab.h"
#include "styleoptionrecords_p.h"

StyleOptionTab::StyleOptionTab()
    : StyleOptionTab(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

StyleOptionTab::StyleOptionTab(int version)
    : QStyleOptionTab(version)
    , closeButtonState(0)
{
    // typeid(*this) is StyleOptionTab here even while a derived tab is being built; the derived
    // constructor adds its own class afterwards.
    StyleOptionRecords::attach(this, typeid(*this));
}

StyleOptionTab::StyleOptionTab(const StyleOptionTab &other)
    : QStyleOptionTab(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

// Inside the body other is an lvalue, so the source is copied and keeps its pixmap.
StyleOptionTab::StyleOptionTab(StyleOptionTab &&other)
    : QStyleOptionTab(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

StyleOptionTab &StyleOptionTab::operator=(const StyleOptionTab &other) = default;

StyleOptionTab &StyleOptionTab::operator=(StyleOptionTab &&other) = default;

StyleOptionTab::~StyleOptionTab()
{
    StyleOptionRecords::detach(this);
}
