#include "baseresources.h"

#include <QtCore/QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void orv_initializeBaseResources()
{
    Q_INIT_RESOURCE(orvanebase_style);
    Q_INIT_RESOURCE(orvane_base_images);
    Q_INIT_RESOURCE(orvane_base_iconfonts);
}
