// What the generator parses for Velmora.OrvaneDocking.
#ifndef ORVANEDOCKING_BINDINGS_H
#define ORVANEDOCKING_BINDINGS_H

// Classes that the wrapped headers only declare must be complete for the parser.
#include <QtWidgets/QtWidgets>

#include <dockbarbase.h>
#include <dockbarmanager.h>
#include <dockdocumentpanel.h>
#include <docklayoutpanel.h>
#include <dockmainwindow.h>
#include <dockpanelbase.h>
#include <dockpanelmanager.h>
#include <dockpaneloptions.h>
#include <docktoolbar.h>
#include <dockwidgetpanel.h>
#include <dockwindow.h>
#include <dockwindowbase.h>

#endif // ORVANEDOCKING_BINDINGS_H
