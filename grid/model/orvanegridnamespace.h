#ifndef ORVANEGRIDNAMESPACE_H
#define ORVANEGRIDNAMESPACE_H

#include "orvanegrid_global.h"

#include <QtCore/QFlags>

// Enumerations of the grid library shared with its views and with applications.
namespace Orvane {

enum SortOrder
{
    SortNone = 0,
    SortAscending = 1,
    SortDescending = 2
};

enum ItemPosition
{
    NoPosition = 0,
    AtBeginning = 1,
    AtEnd = 2
};

enum EditStrategy
{
    OnFieldChange = 0,
    OnRowChange = 1,
    OnManualSubmit = 2
};

enum SelectionOperator
{
    Clear = 0x01,
    Select = 0x02,
    Deselect = 0x04,
    Toggle = 0x08,
    Current = 0x10
};
Q_DECLARE_FLAGS(SelectionOperators, SelectionOperator)

} // namespace Orvane

Q_DECLARE_OPERATORS_FOR_FLAGS(Orvane::SelectionOperators)

#endif // ORVANEGRIDNAMESPACE_H
