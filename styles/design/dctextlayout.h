#ifndef ORVANE_DCTEXTLAYOUT_H
#define ORVANE_DCTEXTLAYOUT_H

#include "orvanestyle_global.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPen>

class QPainter;
class QTextDocument;

namespace dc {

class StyleText;
class StyleTextPaintInfo;

// Qt text flags of a wrapped and of a single-line text. An ampersand is
// drawn as it stands: only a caller whose text marks its mnemonic with one
// (a button's, a menu's) adds Qt::TextShowMnemonic.
constexpr int WrappedTextFlags = Qt::TextWordWrap | Qt::TextDontClip;
constexpr int SingleLineTextFlags = Qt::TextSingleLine | Qt::TextDontClip;

// The narrowest width, in whole units, at which the text fits into `height`.
ORVANE_STYLE_EXPORT double autoTextWidth(const QString &string, const QFontMetricsF &metrics, int flags,
                                         double height);

// The text's box for `rect`: a dimension the frame type leaves free becomes -1.
ORVANE_STYLE_EXPORT QRectF frameRect(const StyleText *text, const QRectF &rect);

// The rectangle the string takes in the text's alignment; a negative width
// of a wrapped text is measured with autoTextWidth. mnemonicFlags are the
// Qt mnemonic flags the string is drawn with, if any.
ORVANE_STYLE_EXPORT QRectF textBoundingRect(const StyleText *text, const QFont &font, const QRectF &rect,
                                            const QString &string, bool wrap, bool useFixedSize,
                                            int mnemonicFlags = 0);

// Fills `document` with the text's blocks as rich text.
ORVANE_STYLE_EXPORT void buildTextDocument(QTextDocument *document, const StyleText *text, const QFont &font,
                                           int alignment, const QBrush &brush, const QPen &pen);

// The size the document takes inside `rect`, measuring a negative width.
ORVANE_STYLE_EXPORT QRectF documentRect(const QRectF &rect, QTextDocument *document, const QFont &font);

// The measured text rectangle the text's adjustedSize asks for.
ORVANE_STYLE_EXPORT QRectF textRect(const StyleText *text, const QRectF &rect);

// The text paint info's update: appearance first, then the text laid out
// in its box (plain text, or rich text when the tree asks for it).
ORVANE_STYLE_EXPORT void updateTextPaintInfo(StyleTextPaintInfo *info, StyleText *text, unsigned mask);
// Draws the laid-out text; the painter's state is as it was afterwards.
ORVANE_STYLE_EXPORT void paintTextPaintInfo(StyleTextPaintInfo *info, QPainter *painter);
// Draws another string in the text's place, font, colour and alignment,
// with the caller's Qt mnemonic flags, if any.
ORVANE_STYLE_EXPORT void drawTextPaintInfo(StyleTextPaintInfo *info, QPainter *painter, const QString &string,
                                           QRectF *boundingOut, bool wrap, int mnemonicFlags = 0);

} // namespace dc

#endif // ORVANE_DCTEXTLAYOUT_H
