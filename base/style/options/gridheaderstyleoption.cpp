/*
 * Holds the state of a grid header section, attached to StyleOptionRecords while it lives, and can
 * translate it into Qt's own header option for code that draws plain headers.
 */
#include "gridheaderstyleoption.h"
#include "styleoptionrecords_p.h"

GridHeaderStyleOption::GridHeaderStyleOption()
    : QStyleOptionComplex(Version, Type)
    , section(-1)
    , textAlignment(0)
    , iconSize(32, 32)
    , iconAlignment(0)
    , position(QStyleOptionHeader::OnlyOneSection)
    , selectedPosition(QStyleOptionHeader::NotAdjacent)
    , sortIndicator(0)
    , filterActive(false)
    , orientation(Qt::Horizontal)
    , textElideMode(Qt::ElideRight)
    , scale(1.0)
    , glyphColor(Qt::transparent)
    , overlayColor(Qt::transparent)
    , document(nullptr)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

GridHeaderStyleOption::GridHeaderStyleOption(const GridHeaderStyleOption &other)
    : QStyleOptionComplex(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

GridHeaderStyleOption &GridHeaderStyleOption::operator=(const GridHeaderStyleOption &other) = default;

GridHeaderStyleOption::~GridHeaderStyleOption()
{
    StyleOptionRecords::detach(this);
}

// Returns an independent value that is not attached to StyleOptionRecords. The font, iconSize and
// filterActive are left behind too, and the result keeps its own default elide mode.
QStyleOptionHeaderV2 GridHeaderStyleOption::toHeaderOption() const
{
    QStyleOptionHeaderV2 header;
    // Assigns only the QStyleOption part, such as state, rectangle and palette; the sub-controls
    // belong to QStyleOptionComplex and are dropped.
    static_cast<QStyleOption &>(header) = *this;
    header.type = QStyleOption::SO_Header;
    header.version = QStyleOptionHeaderV2::Version;
    header.section = section;
    header.text = text;
    header.textAlignment = Qt::Alignment(textAlignment);
    header.icon = icon;
    header.iconAlignment = Qt::Alignment(iconAlignment);
    // The integers are cast unchecked, so they must already hold Qt's enum values: a sortIndicator
    // of 2 becomes the enumerator whose value is 2.
    header.position = QStyleOptionHeader::SectionPosition(position);
    header.selectedPosition = QStyleOptionHeader::SelectedPosition(selectedPosition);
    header.sortIndicator = QStyleOptionHeader::SortIndicator(sortIndicator);
    header.orientation = Qt::Orientation(orientation);
    return header;
}
