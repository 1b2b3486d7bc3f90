/*
 * Provides the gallery item option with empty defaults and matches the attach made in either
 * constructor with one detach at destruction.
 */
#include "ribbongalleryitemstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonGalleryItemStyleOption::RibbonGalleryItemStyleOption()
    : QStyleOption(Version, Type)
    , separator(false)
    , margins(0, 0, 0, 0)
    , labelHeight(0)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// The separator flag and labelHeight are uninitialised until the final assignment, so nothing
// placed before it may read them.
RibbonGalleryItemStyleOption::RibbonGalleryItemStyleOption(const RibbonGalleryItemStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonGalleryItemStyleOption &RibbonGalleryItemStyleOption::operator=(const RibbonGalleryItemStyleOption &other) = default;

RibbonGalleryItemStyleOption::~RibbonGalleryItemStyleOption()
{
    StyleOptionRecords::detach(this);
}
