#ifndef BASERESOURCES_H
#define BASERESOURCES_H

#include "orvanebase_global.h"

// Registers the base library's compiled-in resources (the default style
// configuration, the standard images, the material, logo and glass images and
// the icon font files). The library registers them when it is loaded, but a
// program that calls nothing else of the library may be linked without it
// (--as-needed drops a library none of whose symbols is used); calling this
// keeps the library and makes its resources available. Safe to call often.
ORVANE_BASE_EXPORT void orv_initializeBaseResources();

#endif // BASERESOURCES_H
