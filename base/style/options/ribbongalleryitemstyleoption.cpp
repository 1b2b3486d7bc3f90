#include "ribbongalleryitemstyleoption.h"

RibbonGalleryItemStyleOption::RibbonGalleryItemStyleOption()
    : QStyleOption(Version, Type)
    , separator(false)
    , margins(0, 0, 0, 0)
    , labelHeight(0)
{
}

RibbonGalleryItemStyleOption::RibbonGalleryItemStyleOption(const RibbonGalleryItemStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonGalleryItemStyleOption &RibbonGalleryItemStyleOption::operator=(const RibbonGalleryItemStyleOption &other) = default;

RibbonGalleryItemStyleOption::~RibbonGalleryItemStyleOption() = default;
