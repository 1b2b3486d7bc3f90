#include "textstyleoption.h"
#include "styleoptionrecords_p.h"

TextStyleOption::TextStyleOption()
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

TextStyleOption::TextStyleOption(const TextStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

TextStyleOption &TextStyleOption::operator=(const TextStyleOption &other) = default;

TextStyleOption::~TextStyleOption()
{
    StyleOptionRecords::detach(this);
}
