/*
 * Builds the ribbon's tab record on top of StyleOptionTab and notes its class in
 * StyleOptionRecords for as long as the object lives.
 */
#include "ribbonoptionheaderstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption()
    : StyleOptionTab(Version)
    , firstContextTab(false)
    , lastContextTab(false)
    , minimized(false)
    , textAlignment(Qt::AlignLeft)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption(const StyleOptionTab &tab)
    : RibbonOptionHeaderStyleOption()
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base operator is named because *this = tab would convert tab through this very
    // constructor and recurse without end.
    StyleOptionTab::operator=(tab);
}

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption(const RibbonOptionHeaderStyleOption &other)
    : StyleOptionTab(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // QStyleOption's assignment keeps version and type.
    *this = other;
}

RibbonOptionHeaderStyleOption &
RibbonOptionHeaderStyleOption::operator=(const RibbonOptionHeaderStyleOption &other) = default;

RibbonOptionHeaderStyleOption::~RibbonOptionHeaderStyleOption()
{
    StyleOptionRecords::detach(this);
}
