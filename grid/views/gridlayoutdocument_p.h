// This header is not part of the public API of Orvane; it may change without notice.
#ifndef GRIDLAYOUTDOCUMENT_P_H
#define GRIDLAYOUTDOCUMENT_P_H

#include "orvanegrid_global.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QXmlStreamNamespaceDeclaration>

#include <optional>

class GridColumnBase;

// A layout document read whole, before any of it reaches the view. Every
// number in it has been bounded by the reader; an absent attribute is empty.

// The attributes that columns and bands share.
struct GridLayoutItemData
{
    std::optional<int> iconApperance;
    std::optional<int> iconAlignment;
    std::optional<int> textAlignment;
    std::optional<int> textElideMode;
    std::optional<bool> visible;
};

struct GridLayoutColumnData
{
    GridColumnBase *column = nullptr; // the view's column the element names
    GridLayoutItemData base;
    std::optional<int> visual;
    std::optional<double> width;
    std::optional<int> sortOrder;
    std::optional<int> sortIndex;
    std::optional<int> group;
    // Banded views: the column's place inside its band.
    bool hasBandedData = false;
    std::optional<int> bandIndex;
    std::optional<int> rowIndex;
    std::optional<int> rowSpan;
    // The band the document put the column in, where the view has no such band.
    std::optional<int> missingBand;
};

struct GridLayoutBandData
{
    int id = -1;
    GridLayoutItemData base;
    std::optional<int> parentBand;
    std::optional<double> width;
    std::optional<int> visual;
};

// The model column now of each (name, model column when written) of the
// document's columns whose name several of the view's columns share.
using GridLayoutColumnMap = QHash<QPair<QString, int>, int>;

struct GridLayoutSection
{
    enum Kind
    {
        Summary,
        GridRows,
        Filter
    };
    Kind kind = Summary;
    QByteArray xml;
};

struct GridLayoutData
{
    // The prefixes that the root declares.
    QList<QXmlStreamNamespaceDeclaration> namespaces;
    QList<GridLayoutBandData> bands;
    // Band numbers the document names that the view does not have.
    QList<int> missingBands;
    QList<GridLayoutColumnData> columns;
    // The document names columns the view does not have.
    bool columnsSkipped = false;
    GridLayoutColumnMap modelColumns;

    std::optional<bool> groupsHeader;
    std::optional<bool> footerSummary;
    std::optional<int> groupSummary;
    std::optional<double> zoom;

    // The sections that the model controller reads, copied as they stood so
    // that they can be checked and then applied after the columns.
    using Section = GridLayoutSection;
    QList<Section> sections;

    bool hasFindPanel = false;
    // The document says the find panel was saved hidden: it is closed and emptied.
    bool findPanelHidden = false;
    QString findText;
    bool findFilter = false;
    bool findCaseSensitive = false;
};

// Reading of the document's values.
namespace GridLayoutDocument {

// Empty, "false" in any letter case and "0" are false; any other text is true.
ORVANE_GRID_AUTOTEST_EXPORT bool boolFromXmlText(QStringView text);
// Six significant digits, in the manner of %g.
QString realToXmlText(double value);
// The widest column width a document may set, at zoom 1.0.
constexpr double MaximumWidth = 100000.0;
// The largest section of the model controller a document may carry.
constexpr qsizetype MaximumSectionSize = 16 * 1024 * 1024;

} // namespace GridLayoutDocument

#endif // GRIDLAYOUTDOCUMENT_P_H
