/*
 * Gives backstage buttons a tool button option with two extra fields, and ties each object's entry
 * in StyleOptionRecords to its lifetime through the constructors and the destructor.
 */
#include "backstagebuttonstyleoption.h"
#include "styleoptionrecords_p.h"

BackstageButtonStyleOption::BackstageButtonStyleOption()
    : QStyleOptionToolButton(Version)
    , flat(false)
    , document(nullptr)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

BackstageButtonStyleOption::BackstageButtonStyleOption(const BackstageButtonStyleOption &other)
    : QStyleOptionToolButton(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

// Copies the document pointer, not the document, so both options then refer to the same one and
// its owner must outlive their use of it.
BackstageButtonStyleOption &BackstageButtonStyleOption::operator=(const BackstageButtonStyleOption &other) = default;

BackstageButtonStyleOption::~BackstageButtonStyleOption()
{
    StyleOptionRecords::detach(this);
}
