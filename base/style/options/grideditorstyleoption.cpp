/*
 * Builds and copies the view item option for grid cells, adding find highlighting data, and
 * attaches each new object under its own address.
 */
#include "grideditorstyleoption.h"
#include "styleoptionrecords_p.h"

GridEditorStyleOption::GridEditorStyleOption()
    : QStyleOptionViewItem(Version)
    , findCaseSensitivity(Qt::CaseInsensitive)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// The base constructor copies Qt's fields first; the assignment then brings over the find fields
// and decorationSize, which this class declares itself.
GridEditorStyleOption::GridEditorStyleOption(const GridEditorStyleOption &other)
    : QStyleOptionViewItem(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

// Since other is an lvalue inside the body, this also copies and leaves the source's strings in
// place.
GridEditorStyleOption::GridEditorStyleOption(GridEditorStyleOption &&other)
    : QStyleOptionViewItem(other)
{
    StyleOptionRecords::attach(this, typeid(*this));
    *this = other;
}

GridEditorStyleOption &GridEditorStyleOption::operator=(const GridEditorStyleOption &other) = default;

GridEditorStyleOption &GridEditorStyleOption::operator=(GridEditorStyleOption &&other) = default;

GridEditorStyleOption::~GridEditorStyleOption()
{
    StyleOptionRecords::detach(this);
}
