// The XML character-class table shared by the decoder and the encoder.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETCHARCLASS_P_H
#define FASTINFOSETCHARCLASS_P_H

#include <QtCore/qglobal.h>

namespace FastInfosetCharClass {

enum : quint8 {
    // XML characters that may stand in content as they are: 09, 20-D7FF and
    // E000-FFFD except '<', '&' and ']'.
    Content = 0x01,
    // Blank, tab, carriage return and line feed.
    Space = 0x02,
    // Every UTF-16 code unit that XML 1.0 allows outside a surrogate pair:
    // 09, 0A, 0D, 20-D7FF, E000-FFFD.
    XmlChar = 0x04,
    HighSurrogate = 0x08,
    LowSurrogate = 0x10
};

struct Table
{
    quint8 bits[0x10000];
};

constexpr quint8 classify(unsigned c)
{
    quint8 bits = 0;
    const bool xmlChar = c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD);
    if (xmlChar)
        bits |= XmlChar;
    if (xmlChar && c != 0x0A && c != 0x0D && c != '<' && c != '&' && c != ']')
        bits |= Content;
    if (c == 0x20 || c == 0x09 || c == 0x0D || c == 0x0A)
        bits |= Space;
    if (c >= 0xD800 && c <= 0xDBFF)
        bits |= HighSurrogate;
    if (c >= 0xDC00 && c <= 0xDFFF)
        bits |= LowSurrogate;
    return bits;
}

constexpr Table buildTable()
{
    Table table{};
    for (unsigned c = 0; c < 0x10000; ++c)
        table.bits[c] = classify(c);
    return table;
}

// Built by the compiler, so it is complete before any thread can read it.
inline constexpr Table table = buildTable();

inline bool isContent(char16_t c) { return table.bits[c] & Content; }
inline bool isSpace(char16_t c) { return table.bits[c] & Space; }
inline bool isXmlChar(char16_t c) { return table.bits[c] & XmlChar; }

} // namespace FastInfosetCharClass

#endif // FASTINFOSETCHARCLASS_P_H
