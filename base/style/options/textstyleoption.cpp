#include "textstyleoption.h"

TextStyleOption::TextStyleOption()
    : QStyleOption(Version, Type)
{
}

TextStyleOption::TextStyleOption(const TextStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

TextStyleOption &TextStyleOption::operator=(const TextStyleOption &other) = default;

TextStyleOption::~TextStyleOption() = default;
