// What the generator parses for Velmora.OrvaneStyle.
#ifndef ORVANESTYLE_BINDINGS_H
#define ORVANESTYLE_BINDINGS_H

// Classes that the wrapped headers only declare must be complete for the parser.
#include <QtWidgets/QtWidgets>

#include <adobephotoshopstyle.h>
#include <dcstyle.h>
#include <dcstyleicons.h>
#include <fluentcolorizedstyle.h>
#include <microsoft365style.h>
#include <office2013style.h>
#include <office2016style.h>
#include <officestyle.h>
#include <visualstudio2019style.h>
#include <windowsuistyle.h>

#endif // ORVANESTYLE_BINDINGS_H
