#ifndef GRIDHEADERSTYLEOPTION_H
#define GRIDHEADERSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QStyleOption>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

// Grid column and band headers. Sub-controls: 1 menu button, 2 filter button,
// 4 check box, 8 caption text; the active sub-control is the one under the mouse.
class ORVANE_BASE_EXPORT GridHeaderStyleOption : public QStyleOptionComplex
{
public:
    enum StyleOptionType { Type = SO_ComplexCustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    GridHeaderStyleOption();
    GridHeaderStyleOption(const GridHeaderStyleOption &other);
    GridHeaderStyleOption &operator=(const GridHeaderStyleOption &other);
    ~GridHeaderStyleOption();

    // The plain header option for the section: base fields and the header
    // fields of the same names; elide mode, scale, colours and document are
    // not carried over.
    QStyleOptionHeaderV2 toHeaderOption() const;

    int section; // section index
    QFont font; // caption font
    QString text; // caption
    int textAlignment; // Qt::Alignment of the caption
    QIcon icon; // section icon
    QSize iconSize; // icon size
    int iconAlignment; // icon placement relative to the caption
    int position; // QStyleOptionHeader::SectionPosition
    int selectedPosition; // QStyleOptionHeader::SelectedPosition
    int sortIndicator; // 0 none, 1 ascending, 2 descending
    bool filterActive : 1; // the column is filtered
    int orientation; // Qt::Vertical turns the section by 90 degrees
    int textElideMode; // how a caption that does not fit is elided
    double scale; // zoom factor of the grid
    QColor glyphColor; // colour of the sort, menu and filter glyphs
    QColor overlayColor; // filled over the section last when not transparent
    QTextDocument *document; // rich-text caption drawn instead of text; not owned
};

#endif // GRIDHEADERSTYLEOPTION_H
