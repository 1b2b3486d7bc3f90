// What the generator parses for Velmora.OrvaneBase.
#ifndef ORVANEBASE_BINDINGS_H
#define ORVANEBASE_BINDINGS_H

// Classes that the wrapped headers only declare must be complete for the parser.
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>

#include <ixmlstreamreader.h>
#include <ixmlstreamwriter.h>
#include <qstringsubset.h>

#include <abstractscrollarea.h>
#include <baseeventargs.h>
#include <commonstyle.h>
#include <customlayout.h>
#include <grideditorstyleoption.h>
#include <gridheaderstyleoption.h>
#include <materialwidget.h>
#include <orvanenamespace.h>
#include <segoemdl2font.h>
#include <windowtitlebar.h>

// The Orvane enumerations that the docking and navigation libraries declare
// next to their own code belong to the shared namespace, so the base module
// offers them; only their headers are needed, not the libraries.
#include <dockdefines.h>
#include <navigationnamespace.h>
#include <orvanegridviewsnamespace.h>

#endif // ORVANEBASE_BINDINGS_H
