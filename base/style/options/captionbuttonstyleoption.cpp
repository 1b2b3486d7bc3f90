/*
 * Implements a tool button option that adds no fields of its own: what sets it apart is its
 * version when default-built and the class passed to StyleOptionRecords.
 */
#include "captionbuttonstyleoption.h"
#include "styleoptionrecords_p.h"

CaptionButtonStyleOption::CaptionButtonStyleOption()
    : QStyleOptionToolButton(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

CaptionButtonStyleOption::CaptionButtonStyleOption(const CaptionButtonStyleOption &other)
    : QStyleOptionToolButton(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

// A named rvalue reference is an lvalue, so both the base constructor and the assignment below
// copy, and the source keeps its values.
CaptionButtonStyleOption::CaptionButtonStyleOption(CaptionButtonStyleOption &&other)
    : QStyleOptionToolButton(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

CaptionButtonStyleOption &CaptionButtonStyleOption::operator=(const CaptionButtonStyleOption &other) = default;

CaptionButtonStyleOption &CaptionButtonStyleOption::operator=(CaptionButtonStyleOption &&other) = default;

CaptionButtonStyleOption::~CaptionButtonStyleOption()
{
    StyleOptionRecords::detach(this);
}
