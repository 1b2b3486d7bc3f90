#include "captionbuttonstyleoption.h"

CaptionButtonStyleOption::CaptionButtonStyleOption()
    : QStyleOptionToolButton(Version)
{
}

CaptionButtonStyleOption::CaptionButtonStyleOption(const CaptionButtonStyleOption &other) = default;

CaptionButtonStyleOption::CaptionButtonStyleOption(CaptionButtonStyleOption &&other) = default;

CaptionButtonStyleOption &CaptionButtonStyleOption::operator=(const CaptionButtonStyleOption &other) = default;

CaptionButtonStyleOption &CaptionButtonStyleOption::operator=(CaptionButtonStyleOption &&other) = default;

CaptionButtonStyleOption::~CaptionButtonStyleOption() = default;
