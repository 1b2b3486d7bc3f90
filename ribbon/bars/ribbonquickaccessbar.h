#ifndef RIBBONQUICKACCESSBAR_H
#define RIBBONQUICKACCESSBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QToolBar>

// The quick access bar of the ribbon's title row. Its customize button and
// menu arrive with the customization code; this is the bar the ribbon hosts.
class ORVANE_RIBBON_EXPORT RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);
    ~RibbonQuickAccessBar() override;
};

#endif // RIBBONQUICKACCESSBAR_H
