#ifndef STYLEOPTIONTAB_H
#define STYLEOPTIONTAB_H

#include "orvanebase_global.h"

#include <QtCore/QRect>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

// Tabs of the suite's tab bars.
// Copies go through the Qt base's own copy constructor and so carry its
// version (1), not the extended version.
class ORVANE_BASE_EXPORT StyleOptionTab : public QStyleOptionTab
{
public:
    enum StyleOptionType { Type = SO_Tab };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionTab();
    StyleOptionTab(const StyleOptionTab &other);
    StyleOptionTab(StyleOptionTab &&other);
    StyleOptionTab &operator=(const StyleOptionTab &other);
    StyleOptionTab &operator=(StyleOptionTab &&other);
    ~StyleOptionTab();

    QPixmap previewPixmap; // picture of the tab's page shown while the tab is dragged
    QRect previewRect; // where that picture goes
    int closeButtonState; // state of the tab's close button

protected:
    explicit StyleOptionTab(int version);
};

#endif // STYLEOPTIONTAB_H
