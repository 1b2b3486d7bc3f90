// Shared private part of the icon-font classes.
//
// This file is not part of the public API; it may change without notice.
#ifndef ICONFONT_P_H
#define ICONFONT_P_H

#include "orvanebase_global.h"

#include <QtCore/QSharedData>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <functional>

QT_BEGIN_NAMESPACE
class QIconEngine;
class QPainter;
QT_END_NAMESPACE

class SegoeMDL2Font;
class FluentIcons;
class FluentIconsBold;
class FluentIconsRegular;

// The state of a font object is its QFont; the objects are implicitly shared
// values like QFont itself.
class ORVANE_BASE_AUTOTEST_EXPORT IconFontPrivate : public QSharedData
{
public:
    enum Kind : quint8 { Mdl2, FluentResizable, FluentFilled, FluentRegular };

    // The icon font of the kind at its default size, or taking the size and
    // weight of base.
    explicit IconFontPrivate(Kind kind);
    IconFontPrivate(Kind kind, const QFont &base);

    Kind kind;
    QFont font;

    // Draws the character centred in rect at a pixel size equal to the
    // height rounded; nothing for code 0 or an empty rectangle.
    void paintCode(QPainter *painter, char32_t code, const QRectF &rect, const QColor &color) const;
    // A square pixmap that fits the character at this font's size.
    QPixmap codePixmap(char32_t code, const QColor &color) const;
    // A pixmap of the given size drawn with the kind's default font.
    static QPixmap sizedPixmap(Kind kind, char32_t code, const QSize &size, const QColor &color);

    static QString familyName(Kind kind);
    // Registers the fonts of the kind with the font database, once per process.
    static void ensureRegistered(Kind kind);
    // True when the installed system icon font serves the line-style symbols.
    static bool usesSystemMdl2Font();

    // The code point a symbol value draws; 0 for no symbol or a value outside
    // the kind's table.
    static char32_t codeFor(Kind kind, int value);
    static int symbolCount(Kind kind);

    // Colour of an icon engine's glyph: its own colour when valid, else the
    // fallback; dark grey for disabled icons.
    static QColor engineColor(const QColor &own, const QColor &fallback, QIcon::Mode mode);

    // Glyph pixmaps are asked for on every paint of title and tool buttons, so
    // finished ones are kept, keyed by everything that changes their pixels.
    enum PixmapVariant : quint8 { PlainPixmap, EnginePixmap };
    static QPixmap cachedPixmap(Kind kind, PixmapVariant variant, char32_t code, const QSize &size,
                                const QColor &color, const std::function<void(QPainter *)> &draw);
    // The pixmap of an icon engine: the engine paints into a transparent
    // pixmap with the pen set to its own colour, or else the palette's text
    // colour.
    static QPixmap enginePixmap(QIconEngine *engine, Kind kind, char32_t code, const QColor &own,
                                const QSize &size, QIcon::Mode mode, QIcon::State state);
    static void clearPixmapCache();
    static int pixmapCacheSize();
};

class SegoeMDL2FontPrivate : public IconFontPrivate
{
public:
    using IconFontPrivate::IconFontPrivate;
};

class FluentIconsPrivate : public IconFontPrivate
{
public:
    using IconFontPrivate::IconFontPrivate;
};

class FluentIconsBoldPrivate : public IconFontPrivate
{
public:
    using IconFontPrivate::IconFontPrivate;
};

class FluentIconsRegularPrivate : public IconFontPrivate
{
public:
    using IconFontPrivate::IconFontPrivate;
};

// The kind behind each public font class, for code written once for all.
inline IconFontPrivate::Kind iconFontKind(const SegoeMDL2Font *) { return IconFontPrivate::Mdl2; }
inline IconFontPrivate::Kind iconFontKind(const FluentIcons *) { return IconFontPrivate::FluentResizable; }
inline IconFontPrivate::Kind iconFontKind(const FluentIconsBold *) { return IconFontPrivate::FluentFilled; }
inline IconFontPrivate::Kind iconFontKind(const FluentIconsRegular *) { return IconFontPrivate::FluentRegular; }

#endif // ICONFONT_P_H
