// Layout documents in Fast Infoset, as another application's encoder may
// write them.
#ifndef DOCKFASTINFOSETHELPERS_H
#define DOCKFASTINFOSETHELPERS_H

#include <fastinfosetdocuments.h>

namespace DockFastInfoset {

// The document with uses extra attributes on every start tag named element,
// all of one value of valueLength characters that the encoding holds once
// and refers to at every other use: a small document that delivers about
// uses * elements * valueLength characters. Empty when the encoding did not
// take that shape.
inline QByteArray sharedValue(const QByteArray &xml, const QByteArray &element, int uses, int valueLength)
{
    const QByteArray marker(20, 'Q');
    QByteArray attributes;
    for (int i = 0; i < uses; ++i)
        attributes += " shared" + QByteArray::number(i) + "=\"" + marker + "\"";
    QByteArray edited = xml;
    edited.replace("<" + element + " ", "<" + element + attributes + " ");
    return FastInfosetDocuments::lengthenSharedValue(FastInfosetDocuments::fromXml(edited), marker, valueLength);
}

} // namespace DockFastInfoset

#endif // DOCKFASTINFOSETHELPERS_H
