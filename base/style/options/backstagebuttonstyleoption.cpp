#include "backstagebuttonstyleoption.h"

BackstageButtonStyleOption::BackstageButtonStyleOption()
    : QStyleOptionToolButton(Version)
    , flat(false)
    , document(nullptr)
{
}

BackstageButtonStyleOption::BackstageButtonStyleOption(const BackstageButtonStyleOption &other)
    : QStyleOptionToolButton(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

BackstageButtonStyleOption &BackstageButtonStyleOption::operator=(const BackstageButtonStyleOption &other) = default;

BackstageButtonStyleOption::~BackstageButtonStyleOption() = default;
