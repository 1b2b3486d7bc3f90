// What the generator parses for Velmora.OrvaneFastInfoset.
#ifndef ORVANEFASTINFOSET_BINDINGS_H
#define ORVANEFASTINFOSET_BINDINGS_H

#include <fastinfoset.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#endif // ORVANEFASTINFOSET_BINDINGS_H
