/*
 * Measures, lays out and draws text, either as a plain string through QFontMetricsF and QPainter
 * or as a QTextDocument with a font, fill and outline per run. frameRect marks a free dimension
 * with -1, and the measuring functions turn that into a real size. updateTextPaintInfo stores the
 * outcome in the paint info, which the two drawing functions read, so it has to run before them.
 * It reads the info's brush and pen without setting them. An empty document in the info selects
 * plain drawing in paintTextPaintInfo.
 */
#include "dctextlayout.h"

#include "dcgeometry.h"
#include "stylepaintinfo.h"
#include "styleprimitives.h"
#include "styleobjecttree.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

// With room for no more than one line, the result is the sum of word widths and gaps. For more
// lines the words are measured once and a binary search over whole widths simulates the wrapping.
// With a gap of 10, words of 30, 40 and 50 and two lines, the search starts from 140 and ends at
// 80: 30 + 10 + 40 fits on the first line, and 50 takes the second.
double dc::autoTextWidth(const QString &string, const QFontMetricsF &metrics, int flags, double height)
{
    const double lineHeight = metrics.height();
    if (!(lineHeight > 0))
        return 0;
    const double gap = 2 * metrics.horizontalAdvance(QLatin1String(" "));

    if (height <= lineHeight) {
        static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
        const QStringList words = string.split(whiteSpace, Qt::SkipEmptyParts);
        double width = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (i > 0)
                width += gap;
            width += metrics.boundingRect(QRectF(0, 0, 10000, 1000), flags, words.at(i)).width();
        }
        return width;
    }

    const double lines = height / lineHeight;
    // Far more lines than any paragraph list can use: counting stays in range.
    const qint64 maxLines = lines > 0 ? qint64(std::min(lines, 1e15)) : 0;

    // Words per paragraph; an empty paragraph still takes a line.
    std::vector<std::vector<double>> paragraphs;
    double widest = -1;
    // Adds up the words and gaps of all paragraphs, so each paragraph fits on one line at this
    // width and the search needs no larger upper bound.
    double total = 0;
    bool firstWord = true;
    const QStringList parts = string.split(QLatin1Char('\n'));
    for (const QString &part : parts) {
        std::vector<double> words;
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            const QStringList pieces = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &piece : pieces) {
                const double w = metrics.horizontalAdvance(piece);
                words.push_back(w);
                widest = std::max(widest, w);
                total += firstWord ? w : gap + w;
                firstWord = false;
            }
        }
        paragraphs.push_back(std::move(words));
    }
    if (total == 0)
        total = 100;

    auto countLines = [&](double width) {
        qint64 count = 0;
        for (const std::vector<double> &words : paragraphs) {
            qint64 lines = 1;
            double line = 0;
            bool empty = true;
            for (double w : words) {
                const double next = empty ? w : line + gap + w;
                if (next > width) {
                    // The first word of a paragraph opens no new line even when it is too wide,
                    // since its line is already counted.
                    if (!empty)
                        ++lines;
                    line = w;
                } else {
                    line = next;
                }
                empty = false;
            }
            count += lines;
        }
        return count;
    };

    double lo = 1;
    double hi = total;
    // Keeps the last width that fitted. When the hard line breaks alone exceed maxLines no width
    // fits, and the total stays as the answer.
    double best = total;
    if (total >= 1) {
        do {
            const double mid = std::floor((lo + hi) / 2);
            if (countLines(mid) > maxLines) {
                lo = mid + 1;
            } else {
                best = mid;
                hi = mid - 1;
            }
        } while (hi - lo >= 1);
    }
    if (widest < 0 && !string.trimmed().isEmpty())
        widest = metrics.horizontalAdvance(QLatin1String("A"));
    // The search can settle on less than the width of a single word, so the longest word sets the
    // lower limit.
    return std::max(widest, best);
}

namespace {

bool usesRichText(const dc::StyleText *text)
{
    return text->tree() && text->tree()->usesAspectRatioFlags();
}

const dc::StyleStroke &defaultStroke()
{
    static const dc::StyleStroke stroke;
    return stroke;
}

} // namespace

QRectF dc::frameRect(const StyleText *text, const QRectF &rect)
{
    switch (text->textFrame().type) {
    case StyleTextFrame::Area:
        return rect;
    case StyleTextFrame::AutoHeight:
        return QRectF(rect.x(), rect.y(), rect.width(), -1);
    default:
        return QRectF(rect.x(), rect.y(), -1, rect.height());
    }
}

QRectF dc::textBoundingRect(const StyleText *text, const QFont &font, const QRectF &rect, const QString &string,
                            bool wrap, bool useFixedSize, int mnemonicFlags)
{
    const QFontMetricsF metrics(font);
    // Qt's alignment flags fill the low byte and its text flags start at 0x100, so the mask keeps
    // alignment bits from switching on a layout flag.
    const int flags = (int(text->textAttributes().alignment) & 0xff) | (wrap ? WrappedTextFlags : SingleLineTextFlags)
        | (mnemonicFlags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic));
    QRectF r = rect;
    if (useFixedSize) {
        const StyleConstraints &constraints = text->constraints();
        const QRectF content = const_cast<StyleText *>(text)->contentRect();
        if (constraints.fixedWidth())
            r.setWidth(content.width());
        if (constraints.fixedHeight())
            r.setHeight(content.height());
    }
    if (wrap && r.width() < 0)
        return QRectF(0, 0, autoTextWidth(string, metrics, flags, r.height()), r.height());
    return metrics.boundingRect(r, flags, string);
}

void dc::buildTextDocument(QTextDocument *document, const StyleText *text, const QFont &font, int alignment,
                           const QBrush &brush, const QPen &pen)
{
    document->clear();
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::Alignment(alignment));
    document->setDefaultTextOption(option);
    // Without a margin the document's size is the text's size, and its origin is where the text
    // box begins.
    document->setDocumentMargin(0);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    document->setDefaultFont(font);
    QTextFrameFormat rootFormat = document->rootFrame()->frameFormat();
    rootFormat.setForeground(brush);
    document->rootFrame()->setFrameFormat(rootFormat);
    const QString &string = text->text();
    for (const StyleTextBlock &block : text->blocks()) {
        QTextCharFormat format;
        // A run whose font equals a default StyleFont sets none and takes the document's default
        // font. In the same way a default fill or stroke falls back to the caller's brush or pen.
        if (!(block.font == StyleFont()))
            format.setFont(block.font.toFont(), QTextCharFormat::FontPropertiesAll);
        format.setForeground(block.fill.isDefault() ? brush
                                                    : block.fill.toBrush(QSizeF(300, 300), text->tree()));
        const QPen outline = block.stroke == defaultStroke() ? pen : block.stroke.toPen(text->tree());
        if (outline.style() != Qt::NoPen)
            format.setTextOutline(outline);
        cursor.setCharFormat(format);
        // Blocks come from documents: a run outside the string inserts what lies inside it.
        cursor.insertText(string.mid(block.pos, block.len));
    }
    cursor.endEditBlock();
}

// Sets the document's text width as it measures, so with a free width the document is left at the
// last width tried, which need not be the one returned. A caller that goes on to draw the document
// has to set the width again.
QRectF dc::documentRect(const QRectF &rect, QTextDocument *document, const QFont &font)
{
    QSizeF size;
    if (rect.width() >= 0) {
        document->setTextWidth(rect.width());
        size = QSizeF(document->idealWidth(), document->documentLayout()->documentSize().height());
    } else {
        const double lineHeight = QFontMetricsF(font).height();
        const double target = rect.height();
        document->setTextWidth(-1);
        double hi = document->idealWidth();
        document->setTextWidth(hi);
        const QSizeF s = document->size();
        if (s.height() > target) {
            size = s;
        } else {
            // hi is a width that fits, and lo closes in from below. The search stops within one
            // line height: from an unwrapped width of 400 and a line height of 20, five steps
            // shrink the range from 399 to about 12.5.
            double lo = 1;
            QSizeF best = s;
            // Each step halves the range; the bound only guards a degenerate font.
            for (int step = 0; hi - lo > lineHeight && step < 64; ++step) {
                const double mid = (lo + hi) / 2;
                document->setTextWidth(mid);
                if (document->size().height() <= target) {
                    hi = mid;
                    best = document->size();
                } else {
                    lo = mid;
                }
            }
            size = best;
        }
    }
    return QRectF(rect.topLeft(), size);
}

QRectF dc::textRect(const StyleText *text, const QRectF &rect)
{
    const QFont font = text->font().toFont();
    const QRectF r = frameRect(text, rect);
    if (usesRichText(text)) {
        QTextDocument document;
        const QBrush brush = text->fill().toBrush(r.size(), text->tree());
        const QPen pen = text->stroke().toPen(text->tree());
        buildTextDocument(&document, text, font, int(text->textAttributes().alignment), brush, pen);
        return documentRect(r, &document, font);
    }
    return textBoundingRect(text, font, r, text->text(), true, false);
}

void dc::updateTextPaintInfo(StyleTextPaintInfo *info, StyleText *text, unsigned mask)
{
    if (!(mask & AllParts))
        return;
    // Painting (or a rich-text layout) needs the runs; a text without any
    // gets one over the whole string. Measuring alone leaves the list as it is.
    if ((mask & (BrushPart | PathPart)) || usesRichText(text))
        text->ensureDefaultBlock();
    info->font = text->font().toFont();
    info->alignment = int(text->textAttributes().alignment) & 0xff;
    info->text = text->text();
    const QRectF frame = frameRect(text, QRectF(0, 0, text->textFrame().width, text->textFrame().height));
    QRectF bounding;
    if (usesRichText(text)) {
        // The document is kept between updates; a mask without BrushPart only lays the existing
        // one out again.
        if (info->document.isEmpty() || (mask & BrushPart))
            buildTextDocument(&info->document, text, info->font, info->alignment, info->brush, info->pen);
        bounding = documentRect(frame, &info->document, info->font);
    } else {
        bounding = textBoundingRect(text, info->font, frame, info->text, true, false);
    }
    QRectF content = frame;
    // Only a dimension that frameRect left free takes the measured size; a set one stays, even if
    // the text is larger.
    if (content.width() == -1)
        content.setWidth(bounding.width());
    if (content.height() == -1)
        content.setHeight(bounding.height());
    info->contentRect = content;
    info->boundingRect = alignedRect(0, info->alignment, bounding.size(), content);
    // Alignment inside the document works against its text width, and measuring may have left
    // another one set.
    if (info->document.textWidth() != info->boundingRect.width())
        info->document.setTextWidth(info->boundingRect.width());
    info->clip = false;
}

void dc::paintTextPaintInfo(StyleTextPaintInfo *info, QPainter *painter)
{
    // Clip and translation stay with this text.
    painter->save();
    if (info->clip)
        painter->setClipRect(info->contentRect, Qt::IntersectClip);
    if (info->document.isEmpty()) {
        painter->setFont(info->font);
        // Plain text takes just the brush's colour; the info's pen, which outlines rich text,
        // plays no part here.
        painter->setPen(info->brush.color());
        painter->drawText(info->contentRect, info->alignment | WrappedTextFlags, info->text);
    } else {
        // The document draws from its own origin, so the painter moves to the text box, and the
        // clip below is given in the document's coordinates.
        painter->translate(info->boundingRect.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.cursorPosition = -1;
        context.palette = QPalette();
        if (info->clip)
            context.clip = QRectF(QPointF(0, 0), info->boundingRect.size());
        info->document.documentLayout()->draw(painter, context);
    }
    painter->restore();
}

// Draws plainly even when the info holds a document, and leaves that document untouched.
// boundingOut may be null, as QPainter::drawText allows. The info's rectangle is not measured
// again for the new string, which can run past it unless clip is set.
void dc::drawTextPaintInfo(StyleTextPaintInfo *info, QPainter *painter, const QString &string, QRectF *boundingOut,
                           bool wrap, int mnemonicFlags)
{
    painter->save();
    if (info->clip)
        painter->setClipRect(info->contentRect, Qt::IntersectClip);
    painter->setFont(info->font);
    painter->setPen(info->brush.color());
    painter->drawText(info->contentRect,
                      (wrap ? WrappedTextFlags : SingleLineTextFlags) | info->alignment
                          | (mnemonicFlags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)),
                      string, boundingOut);
    painter->restore();
}
