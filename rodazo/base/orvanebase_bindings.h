// What the generator parses for Velmora.OrvaneBase.
#ifndef ORVANEBASE_BINDINGS_H
#define ORVANEBASE_BINDINGS_H

#include <ixmlstreamreader.h>
#include <ixmlstreamwriter.h>
#include <qstringsubset.h>

#endif // ORVANEBASE_BINDINGS_H
