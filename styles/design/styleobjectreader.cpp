/*
 * Reads a design document, as XML or in its binary encoding, into a style object tree. read loads
 * the device into memory, tells the format and makes a stream reader; readDocument empties the
 * tree and walks the elements, with readObject making or finding one object per element and
 * recursing through readChildren. Read functions expect the reader on their element's start and
 * take its attributes before moving on to child elements. Counters for depth, objects and image
 * bytes run through one read, and error lines gather in m_errorString. What painting would cost is
 * checked once the tree is complete.
 */
#include "styleobjectreader.h"

#include "stylecomponent.h"
#include "styleobjectcontainer.h"
#include "styleshapecontainer.h"
#include "styleshapeeffect.h"
#include "styleobjecttree.h"
#include "styleprimitives.h"
#include "styleobjecttheme.h"
#include "stylevalues.h"
#include "stylepaintinfo.h"
#include "dcshadow.h"

#include "io/documentinput_p.h"
#include <fastinfosetstreamreader.h>
#include <xmlstreamreader.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

using Attributes = QXmlStreamAttributes;

// Attribute look-ups on the current start element.
const QXmlStreamAttribute *findAttribute(const Attributes &attributes, QLatin1StringView name)
{
    // The first match wins. The answer points into the list passed in, so it must not outlive that
    // list.
    for (const QXmlStreamAttribute &a : attributes) {
        const QStringView n = a.name();
        // Names of one element mostly differ in their first letter.
        if (n.size() == name.size() && (n.isEmpty() || n.front() == QLatin1Char(name.front())) && n == name)
            return &a;
    }
    return nullptr;
}

bool has(const Attributes &a, QLatin1StringView name)
{
    return findAttribute(a, name) != nullptr;
}

// A missing attribute and an empty one both come back as an empty view; callers that must tell
// them apart ask has first.
QStringView value(const Attributes &a, QLatin1StringView name)
{
    const QXmlStreamAttribute *attribute = findAttribute(a, name);
    return attribute ? attribute->value() : QStringView();
}

// Plain decimals ("-12.375") are nearly all the numbers of a design; they
// are read here without the locale machinery. A value whose digits fit in 53
// bits divided by a power of ten up to 10^22 is exact in both operands, so the
// one rounded division gives the correctly rounded double, as strtod would.
// Anything else (exponents, spaces, long mantissas) answers false.
bool parsePlainDecimal(QStringView text, double *out)
{
    // The index is the number of digits after the point, so the table's length also bounds how
    // many the quick path takes.
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr quint64 exactLimit = quint64(1) << 53;
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    // The digits before and after the point are gathered into one whole number, and fraction
    // counts those after it, staying at -1 until a point is seen.
    quint64 mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + (c - u'0');
            // Testing after each digit keeps the value below 2^53, so the next multiplication by
            // 10 stays far inside 64 bits.
            if (mantissa >= exactLimit)
                return false;
            // Leading zeros count as digits too, so "0.5" passes the test for a digit before the
            // point.
            ++digits;
            if (fraction >= 0)
                ++fraction;
        } else if (c == u'.' && fraction < 0 && digits > 0) {
            // Reached only for the first point and only after a digit: ".5" and "1.2.3" leave by
            // the branch below and go to the general parser.
            fraction = 0;
        } else {
            return false;
        }
    }
    // Refuses a text without digits, such as an empty one or "-", a trailing point as in "5.", and
    // more than 22 digits after the point.
    if (digits == 0 || fraction == 0 || fraction >= int(std::size(powersOfTen)))
        return false;
    // For "-12.375" the mantissa is 12375 and fraction is 3, so 12375 / 1000 gives 12.375, and the
    // sign is put back at the end.
    double v = double(mantissa);
    if (fraction > 0)
        v /= powersOfTen[fraction];
    *out = negative ? -v : v;
    return true;
}

// A finite number; a malformed or infinite one is not a number.
bool parseNumber(QStringView text, double *out)
{
    // The quick path comes first; what it refuses is not yet wrong, only left to the general
    // conversion, so "1e3" is still read as 1000.
    if (parsePlainDecimal(text, out))
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // The conversion accepts "inf" and "nan" as numbers; they are refused here so that no such
    // value reaches the geometry. On failure out keeps its old value.
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// Missing and malformed both give 0. Where a missing attribute should keep an existing value,
// numberWhenPresent is the one to use.
double number(const Attributes &a, QLatin1StringView name)
{
    double v = 0;
    return parseNumber(value(a, name), &v) ? v : 0;
}

// Applies the number only when the attribute is there (0 when it is malformed).
template <typename Fn>
void numberWhenPresent(const Attributes &a, QLatin1StringView name, Fn &&apply)
{
    // When the attribute is missing apply is not called at all, which leaves the target's own
    // default in place.
    if (const QXmlStreamAttribute *attribute = findAttribute(a, name)) {
        double v = 0;
        if (!parseNumber(attribute->value(), &v))
            v = 0;
        apply(v);
    }
}

// Takes whole decimal numbers only: "12.5", a value too large for an int and a missing attribute
// all give 0.
int integer(const Attributes &a, QLatin1StringView name)
{
    bool ok = false;
    const int v = value(a, name).toInt(&ok, 10);
    return ok ? v : 0;
}

// Only the exact word "true" counts; "TRUE", "1" and a missing attribute are false.
bool flag(const Attributes &a, QLatin1StringView name)
{
    return value(a, name) == QLatin1StringView("true");
}

// The opposite default of flag: only the exact word "false" switches off, so a missing attribute
// is true.
bool inverseFlag(const Attributes &a, QLatin1StringView name)
{
    return value(a, name) != QLatin1StringView("false");
}

// Accepts the forms in which a reader may hand over an identifier: a typed uuid, bytes or text.
// Text that is no uuid gives the null one.
QUuid uuidOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QUuid)
        return v.value<QUuid>();
    if (v.metaType().id() == QMetaType::QByteArray) {
        const QByteArray bytes = v.toByteArray();
        // Exactly 16 bytes are the raw uuid; a byte array of another length is taken as its
        // written form.
        return bytes.size() == 16 ? QUuid::fromRfc4122(bytes) : QUuid::fromString(QLatin1StringView(bytes));
    }
    return QUuid::fromString(v.toString());
}

// Typed values of the binary encoding come back as they were written; the
// plain XML reader answers text.
QUuid uuidAttribute(IXmlStreamReader *reader, const Attributes &a, QLatin1StringView name)
{
    if (!has(a, name))
        return QUuid();
    // Asks the reader rather than the attribute list, because the list holds text only and the
    // typed value would be lost.
    return uuidOf(reader->attributeValue(QString(name)));
}

// Looks a word up in a short table. The comparison is exact, case included, and a missing
// attribute, arriving as an empty text, gets the fallback like an unknown word does.
int word(QStringView text, std::initializer_list<std::pair<const char *, int>> words, int fallback)
{
    for (const auto &w : words) {
        if (text == QLatin1StringView(w.first))
            return w.second;
    }
    return fallback;
}

// The numbers in these tables are the codes that the style values store, so a word may be added
// but a number must not change on its own.
int fillWord(QStringView t) { return word(t, {{"none", 0}, {"solid", 1}, {"gradient", 2}, {"texture", 3}}, 0); }
int gradientTypeWord(QStringView t) { return word(t, {{"linear", 0}, {"radial", 1}, {"angular", 2}}, 0); }
int unitsWord(QStringView t) { return word(t, {{"objectBoundingBox", 1}, {"space", 2}, {"unknown", 0}}, 0); }
int scaleBehaviorWord(QStringView t) { return word(t, {{"fill", 0}, {"cover", 1}, {"fit", 2}}, 0); }
int dashWord(QStringView t)
{
    return word(t, {{"solid", 0}, {"dash", 1}, {"dot", 2}, {"dash-dot", 3}, {"dash-dot-dot", 4}}, 0);
}
// The fallback here is 1, not 0: a stroke that does not name its cap gets the square one.
int capWord(QStringView t) { return word(t, {{"flat", 0}, {"square", 1}, {"round", 2}}, 1); }
int joinWord(QStringView t) { return word(t, {{"miter", 0}, {"bevel", 1}, {"round", 2}}, 0); }
int strokeAlignWord(QStringView t) { return word(t, {{"central", 0}, {"inside", 1}, {"outside", 2}}, 0); }
int effectWord(QStringView t) { return word(t, {{"dropShadow", 0}, {"insideShadow", 1}}, 0); }
int pathWord(QStringView t)
{
    return word(t, {{"Move", 0}, {"Line", 1}, {"Curve", 2}, {"CurveData", 3}, {"Close", 4}}, 0);
}
int compoundWord(QStringView t)
{
    return word(t, {{"Unknown", 0}, {"Add", 1}, {"Subtract", 2}, {"Intersect", 3}, {"Exclude", 4}}, 0);
}
int anchorWord(QStringView t)
{
    return word(t, {{"none", 0}, {"top", 1}, {"bottom", 2}, {"left", 3}, {"right", 4}}, 0);
}
int scaleAlgorithmWord(QStringView t) { return word(t, {{"Space", 0}, {"Centered", 1}}, 0); }
// An unknown word gives 2, the same as "Area".
int frameWord(QStringView t) { return word(t, {{"AutoWidth", 0}, {"AutoHeight", 1}, {"Area", 2}}, 2); }
int fontStyleWord(QStringView t) { return word(t, {{"Normal", 0}, {"Italic", 1}, {"Oblique", 2}}, 0); }
int capitalizationWord(QStringView t)
{
    return word(t, {{"MixedCase", 0}, {"Uppercase", 1}, {"Lowercase", 2}, {"SmallCaps", 3}, {"Capitalize", 4}},
                0);
}
// The words are matched as they are spelled here, so dropping one of the odd spellings would turn
// that weight into the fallback of 400.
int weightWord(QStringView t)
{
    return word(t,
                {{"Light", 200}, {"Semilight", 300}, {"Semiight", 300}, {"Regular", 400}, {"Semibold", 500},
                 {"Medium", 600}, {"Bold", 700}, {"Havy", 800}, {"Black", 900}},
                400);
}

// Joins words separated by bars into Qt alignment bits, ignoring case and the spaces around a
// word: "Right | VCenter" gives 0x2 | 0x80 = 0x82. "center" stands for both middle bits, 0x4 |
// 0x80 = 0x84. Unknown words add nothing.
int contentAlignment(QStringView text)
{
    int flags = 0;
    const QList<QStringView> pieces = text.split(QLatin1Char('|'));
    for (QStringView piece : pieces) {
        const QString p = piece.trimmed().toString().toLower();
        flags |= word(p, {{"left", 0x1}, {"right", 0x2}, {"hcenter", 0x4}, {"top", 0x20}, {"bottom", 0x40},
                          {"vcenter", 0x80}, {"center", 0x84}},
                      0);
    }
    return flags;
}

// Like contentAlignment, but case matters here, "center" is not a word, and "justify" and
// "absolute" are. "hcenter | top" gives 0x4 | 0x20 = 0x24.
int textAlignment(QStringView text)
{
    QString s = text.toString().simplified();
    // Spaces inside the words go as well, so only the bars separate.
    s.remove(QLatin1Char(' '));
    int flags = 0;
    const QStringList pieces = s.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &p : pieces) {
        flags |= word(p, {{"left", 0x1}, {"right", 0x2}, {"hcenter", 0x4}, {"justify", 0x8}, {"absolute", 0x10},
                          {"top", 0x20}, {"bottom", 0x40}, {"vcenter", 0x80}},
                      0);
    }
    return flags;
}

// The guard at the head of many read functions. When it answers false the reader has not moved, so
// the caller still stands on the same token.
bool isElement(IXmlStreamReader *reader, QLatin1StringView name)
{
    return reader->tokenType() == QXmlStreamReader::StartElement && reader->name().view() == name;
}

// Loops over readNextStartElement stop both at the element's end and at an error; this tells the
// two apart afterwards.
bool standsOnEnd(IXmlStreamReader *reader)
{
    return reader->tokenType() == QXmlStreamReader::EndElement && !reader->hasError();
}

// Skips the rest of the current element, past whatever children remain.
void skipRest(IXmlStreamReader *reader)
{
    while (reader->readNextStartElement())
        reader->skipCurrentElement();
}

// The only text with two places is that of code 5; errorLine depends on this to choose how it
// fills them in. Codes without a case get the "Data invalid" text.
QString errorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("File not found: %1");
    case 2: return QStringLiteral("Unknown file format: %1");
    case 3: return QStringLiteral("Can't read Object with name: %1");
    case 4: return QStringLiteral("Design format error structure: %1");
    case 5: return QStringLiteral("Unknown Object - Type: %1, Name: %2");
    case 6: return QStringLiteral("Zip file error structure: %1");
    case 7: return QStringLiteral("XML Error - %1");
    default: return QStringLiteral("Data invalid - %1");
    }
}

// What sniff can tell apart. read makes a stream reader for two of these kinds and answers the
// others with UnknownFileFormat.
enum class FileKind { FastInfoset, Zip, Xml, Unknown };

FileKind sniff(const QByteArray &document)
{
    // The signatures are compared with an explicit length of 4, because the first one contains
    // zero bytes that would end a C string early.
    const QByteArray head = document.left(5);
    if (head.size() >= 4 && head.startsWith(QByteArray("\xE0\x00\x00\x01", 4)))
        return FileKind::FastInfoset;
    if (head.size() >= 4 && head.startsWith(QByteArray("PK\x03\x04", 4)))
        return FileKind::Zip;
    // Tried last, since the two fixed signatures are the cheaper and more definite tests.
    if (DocumentInput::looksLikeXml(document))
        return FileKind::Xml;
    return FileKind::Unknown;
}

// The text of the element whose start the reader stands on, and whether it
// had any. A reader may hand adjacent text over in several pieces (an
// encoder splits text around references; a comment splits it too): they
// are joined. Leaves the reader on the element's end.
QString elementText(IXmlStreamReader *reader, bool *hasText)
{
    QString text;
    *hasText = false;
    int depth = 0;
    while (!reader->atEnd()) {
        switch (reader->readNext()) {
        case QXmlStreamReader::Characters:
            // Text inside nested elements is passed over; only that directly below the element is
            // gathered.
            if (depth == 0) {
                text.append(reader->text().view());
                *hasText = true;
            }
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            // The first end tag met at depth 0 is the element's own; the others close nested
            // elements and bring the depth back down.
            if (depth-- == 0)
                return text;
            break;
        // On a parse error the text gathered so far is returned; the error itself stays with the
        // reader for the callers to find.
        case QXmlStreamReader::Invalid:
            return text;
        default:
            break;
        }
    }
    return text;
}

} // namespace

dc::IStyleObjectReader::~IStyleObjectReader() = default;

// The tree is borrowed: the reader fills it but does not delete it.
dc::StyleObjectReader::StyleObjectReader(IStyleObjectTree *tree)
    : m_tree(tree)
{
}

dc::StyleObjectReader::~StyleObjectReader() = default;

// Builds one finished line. Code 5 with "0" and "Foo" gives "Error: 5. Unknown Object - Type: 0,
// Name: Foo" and a line end.
QString dc::StyleObjectReader::errorLine(int code, const QString &arg1, const QString &arg2)
{
    QString text = errorText(code);
    // Both arguments are put in by a single call, so a "%2" that happens to occur in the first one
    // is not replaced by the second.
    if (text.contains(QLatin1String("%2")))
        text = text.arg(arg1, arg2);
    else
        text = text.arg(arg1);
    // The message goes in last, so percent signs in a file or element name are not taken for
    // places to fill.
    return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(text);
}

void dc::StyleObjectReader::addError(int code, const QString &arg1, const QString &arg2)
{
    m_errorString += errorLine(code, arg1, arg2);
}

namespace {

// Running totals of what painting a whole tree would take, gathered by addPaintCost and compared
// with the limits in checkPaintBudgets.
struct PaintCost
{
    // Bytes of the shadow images, at 4 bytes per pixel.
    qint64 shadowBytes = 0;
    // Objects drawn by the grids: for each grid its tiles times the objects below it.
    qint64 gridWork = 0;
};

// Adds what painting object costs to `cost`; answers the number of its
// descendants. Depth is bounded by the tree itself.
qint64 addPaintCost(dc::StyleObject *object, PaintCost &cost, int depth)
{
    using namespace dc;
    // An object past the depth limit counts as having no descendants and adds no cost.
    if (!object || depth > MaximumTreeDepth)
        return 0;
    const int type = object->type();
    qint64 descendants = 0;
    const int count = dc::childCount(object);
    // Children first, because a grid needs the number of objects below it: two children with three
    // children each give 2 * (1 + 3) = 8.
    for (int i = 0; i < count; ++i)
        descendants += 1 + addPaintCost(dc::childAt(object, i), cost, depth + 1);

    // As the painter does: the first effect of a shape or state casts.
    const IStyleShapeAppearance *appearance = (type >= Component || type == ComponentState)
        ? style_cast<IStyleShapeAppearance>(object) : nullptr;
    const auto *shadow = appearance && !appearance->effects().isEmpty()
        ? dynamic_cast<const StyleShapeShadow *>(appearance->effects().first()) : nullptr;
    if (shadow) {
        // Only the geometry is worked out here; the shadow's size needs no more than the
        // rectangles.
        if (StyleObjectPaintInfo *info = updatedPaintInfo(object, GeometryPart)) {
            // The same extent that the painter takes for the object, so that the estimate follows
            // what will be painted.
            const QRectF r = info->boundingRect.isEmpty() ? info->contentRect
                                                          : info->boundingRect.united(info->contentRect);
            const QRectF s = shadow->shadowRect(r);
            // The larger of the object and its shadow is counted on each side, rounded up: an
            // object 100 wide with a shadow 140.2 wide counts as 141.
            const double w = std::ceil(qMax(r.width(), s.width()));
            const double h = std::ceil(qMax(r.height(), s.height()));
            // Larger shadows are refused when painted, and so cost nothing.
            if (w >= 1 && h >= 1 && w <= MaxShadowSide && h <= MaxShadowSide && w * h <= double(MaxShadowPixels))
                cost.shadowBytes += qint64(w) * qint64(h) * 4;
        }
    }
    if (type == Grid) {
        auto *grid = static_cast<StyleGrid *>(static_cast<StyleShape *>(object));
        // Called for its effect on the object: the geometry is brought up to date before the rows
        // and columns are read.
        updatedPaintInfo(object, GeometryPart);
        // Multiplied in 64 bits, since rows times columns may exceed an int, then cut to the
        // number of tiles one grid may paint.
        const qint64 tiles = qMin(qint64(grid->rows()) * grid->columns(), qint64(MaximumGridCells));
        // A grid of 100 tiles with 5 objects below it adds 500.
        cost.gridWork += tiles * descendants;
    }
    return descendants;
}

} // namespace

// Works on the finished tree, because sizes and tile counts depend on the geometry of the whole. A
// null tree costs nothing and passes. Shadows are tested first, and only the first limit exceeded
// is reported.
bool dc::StyleObjectReader::checkPaintBudgets(IStyleObjectTree *tree)
{
    PaintCost cost;
    if (tree)
        addPaintCost(tree->getObject(tree->root()), cost, 0);
    if (cost.shadowBytes > MaximumShadowBytes) {
        addError(DataInvalid, QStringLiteral("shadows take more than %1 bytes").arg(MaximumShadowBytes));
        return false;
    }
    if (cost.gridWork > MaximumGridWork) {
        addError(DataInvalid, QStringLiteral("grids paint more than %1 objects").arg(MaximumGridWork));
        return false;
    }
    return true;
}

// Reports why the tree gave no object. The depth message is chosen when the parent already stands
// at the limit; without a parent, or above that depth, the element's name is reported.
void dc::StyleObjectReader::addRefusal(const StyleObject *parent, const QString &element)
{
    // The tree counts levels the document does not spell out (component
    // states), so its own bound can be the one that refuses.
    if (parent && parent->depth() + 1 > MaximumTreeDepth)
        addError(DataInvalid, QStringLiteral("objects nest deeper than %1 levels").arg(MaximumTreeDepth));
    else
        addError(CantReadObject, element);
}

// Called for each object and list item before it is read, so that the size of the result stays
// bounded. The object that reaches MaximumObjects exactly is still accepted, and the next one is
// refused.
bool dc::StyleObjectReader::countObject()
{
    if (++m_objects <= MaximumObjects)
        return true;
    // The refusal ends the read from many levels down, where it may be met again; the message is
    // added only once.
    if (!m_limitReported) {
        addError(DataInvalid, QStringLiteral("more than %1 objects or list items").arg(MaximumObjects));
        m_limitReported = true;
    }
    return false;
}

// Only opens the file; the name goes along so that the errors of the other overload can quote it.
bool dc::StyleObjectReader::read(const QString &fileName)
{
    m_errorString.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        addError(FileNotFound, fileName);
        return false;
    }
    return read(&file, fileName);
}

// Runs the whole read in stages: load, tell the format, parse into the tree, check the painting
// cost. A failure at one stage ends the read, with an error line for the cause where there is one.
bool dc::StyleObjectReader::read(QIODevice *device, const QString &name)
{
    if (!device || !device->isReadable()) {
        m_errorString.clear();
        addError(FileNotFound, name);
        return false;
    }
    // The counters belong to one read and start from zero, so that a reader object can be used
    // again.
    m_depth = 0;
    m_objects = 0;
    m_imageBytes = 0;
    m_limitReported = false;
    QByteArray document;
    // A pipe or socket may deliver the document in pieces with pauses
    // between them; a binary or packed design takes the whole device.
    DocumentInput::Bounds bounds;
    bounds.maximumBytes = MaximumDocumentBytes;
    QString refusal;
    // The document is loaded completely before parsing, since its first bytes decide which stream
    // reader is made.
    const DocumentInput::Status status = DocumentInput::readAll(device, &document, bounds, &refusal);
    // Too much data and a refusal by the input are told apart, because the second brings its own
    // text to pass on.
    if (status == DocumentInput::TooLarge) {
        m_errorString.clear();
        addError(DataInvalid, QStringLiteral("the document is larger than %1 bytes").arg(MaximumDocumentBytes));
        addError(DesignFormatError, name);
        return false;
    }
    if (status == DocumentInput::Refused) {
        m_errorString.clear();
        addError(XmlError, refusal);
        addError(DesignFormatError, name);
        return false;
    }
    // The buffer reads from document without a copy of its own. Both are declared before the
    // stream reader, which is therefore destroyed first.
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<IXmlStreamReader> stream;
    switch (sniff(document)) {
    case FileKind::Xml: {
        // The same check and encodings as every other document of the suite.
        DocumentInput input(&buffer, bounds);
        // The parser is made only after the document has passed this check.
        if (input.read() != DocumentInput::Read) {
            m_errorString.clear();
            addError(XmlError, input.errorString());
            addError(DesignFormatError, name);
            return false;
        }
        stream = std::make_unique<XmlStreamReader>(&buffer);
        break;
    }
    case FileKind::FastInfoset: {
        auto reader = std::make_unique<FastInfosetStreamReader>(&buffer);
        // The limit is set on the concrete type before the reader is stored behind the interface.
        reader->setEntityExpansionLimit(MaximumExpandedCharacters);
        stream = std::move(reader);
        break;
    }
    default:
        m_errorString.clear();
        addError(UnknownFileFormat, name);
        return false;
    }
    // Errors of a previous read go; those of this one accumulate from here.
    m_errorString.clear();
    // A document that parses well can still fail here when painting it would cost too much; the
    // tree keeps its content in that case.
    if (readDocument(stream.get(), m_tree)) {
        if (checkPaintBudgets(m_tree))
            return true;
        addError(DesignFormatError, name);
        return false;
    }
    // The order of the lines runs from cause to result: messages added on the way, then the
    // parser's own error, and last the general one with the document's name.
    if (stream->hasError() && !stream->errorString().isEmpty())
        addError(XmlError, stream->errorString());
    addError(DesignFormatError, name);
    return false;
}

// Does the parsing for read and takes a reader made elsewhere just as well. The outermost element
// must be DesignDocument, and what follows its content is read to the end before success is
// answered.
bool dc::StyleObjectReader::readDocument(IXmlStreamReader *reader, IStyleObjectTree *tree)
{
    if (!tree || !reader)
        return false;
    // A reader handed in decodes no more than one read of a device may.
    const DocumentReadBudget<IXmlStreamReader> budget(reader, MaximumExpandedCharacters);
    // Pairs beginUpdate with endUpdate through its destructor, so that each of the returns below
    // closes the update.
    struct UpdateScope
    {
        IStyleObjectTree *tree;
        explicit UpdateScope(IStyleObjectTree *t) : tree(t) { tree->beginUpdate(); }
        ~UpdateScope() { tree->endUpdate(); }
    } scope(tree);
    // Cleared before the first element is looked at, so a failed read leaves the tree empty or
    // partly filled, not as it was before.
    tree->clear();
    if (!reader->readNextStartElement() || reader->name().view() != QLatin1StringView("DesignDocument"))
        return false;
    if (!readDocumentContent(reader, tree))
        return false;
    return DocumentInput::readToEnd(reader);
}

// Takes the sections in the order in which the document has them and skips unknown ones whole,
// children included. A section that fails ends the read.
bool dc::StyleObjectReader::readDocumentContent(IXmlStreamReader *reader, IStyleObjectTree *tree)
{
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Themes")) {
            if (!readThemes(reader, tree->theme()))
                return false;
        } else if (name == QLatin1StringView("Resources")) {
            if (!readResources(reader, tree->theme()))
                return false;
        } else if (name == QLatin1StringView("Root")) {
            // The root has no parent, hence the null handle.
            if (!readObject(reader, nullptr))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    // The loop ends in the same way at the closing tag and at an error, so the reader has the last
    // word.
    return !reader->hasError();
}

// Themes, colours and fonts are siblings here and may come mixed; the limit on values is therefore
// tested before each insertion, whichever kind comes next.
bool dc::StyleObjectReader::readThemes(IXmlStreamReader *reader, StyleObjectTheme *theme)
{
    if (!isElement(reader, QLatin1StringView("Themes")))
        return false;
    // A later Themes element replaces what an earlier one brought.
    theme->clear();
    int themes = 0;
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Theme")) {
            // Themes have a limit of their own because each one adds a value to each colour and
            // font.
            if (++themes > MaximumThemes) {
                addError(DataInvalid, QStringLiteral("more than %1 themes").arg(MaximumThemes));
                return false;
            }
            if (!themeValuesFit(theme, 0, 1))
                return false;
            theme->insertTheme(value(reader->attributes(), QLatin1StringView("name")).toString(), -1);
            reader->skipCurrentElement();
        } else if (name == QLatin1StringView("Color")) {
            StyleThemeColor entry;
            // The tests run from left to right and stop at the first refusal, so nothing is read
            // beyond the object limit and nothing is inserted beyond the value limit.
            if (!countObject() || !readColorEntry(reader, entry) || !themeValuesFit(theme, 1, 0))
                return false;
            theme->insertColor(entry, -1);
        } else if (name == QLatin1StringView("Font")) {
            StyleThemeFont entry;
            if (!countObject() || !readFontEntry(reader, entry) || !themeValuesFit(theme, 1, 0))
                return false;
            theme->insertFont(entry, -1);
        } else {
            reader->skipCurrentElement();
        }
    }
    return standsOnEnd(reader);
}

// Answers whether the theme may grow by the given numbers. With 40 colours, 10 fonts and 3 themes
// there are 50 * 3 = 150 values; one more theme would make it 50 * 4 = 200.
bool dc::StyleObjectReader::themeValuesFit(const StyleObjectTheme *theme, int moreEntries, int moreThemes)
{
    // Every entry holds a value per theme.
    const qint64 entries = qint64(theme->colorCount()) + theme->fontCount() + moreEntries;
    // Counts at least one theme, so that colours and fonts that come before the first theme are
    // not multiplied by 0.
    const qint64 themes = qMax(1, theme->themeCount() + moreThemes);
    if (entries * themes <= MaximumThemeValues)
        return true;
    addError(DataInvalid, QStringLiteral("more than %1 theme values").arg(MaximumThemeValues));
    return false;
}

// Reads one theme colour with its values in document order. A parse error inside it still answers
// true; readThemes notices it when its own loop ends.
bool dc::StyleObjectReader::readColorEntry(IXmlStreamReader *reader, StyleThemeColor &entry)
{
    if (!isElement(reader, QLatin1StringView("Color")))
        return false;
    const Attributes a = reader->attributes();
    entry.uid = uuidAttribute(reader, a, QLatin1StringView("uid"));
    entry.name = value(a, QLatin1StringView("name")).toString();
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("ColorValue")) {
            StyleColorValue v;
            // Values are counted as well as entries, since a single colour could otherwise hold an
            // unlimited list.
            if (!countObject() || !readColorValue(reader, v))
                return false;
            entry.values.append(v);
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

bool dc::StyleObjectReader::readColorValue(IXmlStreamReader *reader, StyleColorValue &v)
{
    if (!isElement(reader, QLatin1StringView("ColorValue")))
        return false;
    // A value that does not mention the attribute is exclusive.
    v.exclusive = inverseFlag(reader->attributes(), QLatin1StringView("exclusive"));
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("Fill")) {
            StyleFill fill;
            if (!readFill(reader, fill))
                return false;
            // With several Fill elements the last one wins, and without one the value keeps its
            // default fill.
            v.fill = fill;
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// The counterpart of readColorEntry for fonts, with the same treatment of the list and of errors.
bool dc::StyleObjectReader::readFontEntry(IXmlStreamReader *reader, StyleThemeFont &entry)
{
    if (!isElement(reader, QLatin1StringView("Font")))
        return false;
    const Attributes a = reader->attributes();
    entry.uid = uuidAttribute(reader, a, QLatin1StringView("uid"));
    entry.name = value(a, QLatin1StringView("name")).toString();
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("FontValue")) {
            StyleFontValue v;
            if (!countObject() || !readFontValue(reader, v))
                return false;
            entry.values.append(v);
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// Reads a fill and a font into the value. The Font element in here describes the font itself,
// unlike the Font one level up that names a theme entry.
bool dc::StyleObjectReader::readFontValue(IXmlStreamReader *reader, StyleFontValue &v)
{
    if (!isElement(reader, QLatin1StringView("FontValue")))
        return false;
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Fill")) {
            if (!readFill(reader, v.fill))
                return false;
        } else if (name == QLatin1StringView("Font")) {
            if (!readFont(reader, v.font))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// Resources are added to those the theme already has; nothing is cleared here. Each one is
// inserted only after it has been read and, for an image, decoded.
bool dc::StyleObjectReader::readResources(IXmlStreamReader *reader, StyleObjectTheme *theme)
{
    if (!isElement(reader, QLatin1StringView("Resources")))
        return false;
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("Resource")) {
            StyleResource resource;
            if (!countObject() || !readResource(reader, resource))
                return false;
            theme->insertResource(resource, -1);
        } else {
            reader->skipCurrentElement();
        }
    }
    return standsOnEnd(reader);
}

// Takes the content from the attributes and decodes images at once, within limits on side, pixels
// and total bytes. Other formats keep just their bytes. An image that cannot be decoded fails the
// whole document.
bool dc::StyleObjectReader::readResource(IXmlStreamReader *reader, StyleResource &resource)
{
    if (!isElement(reader, QLatin1StringView("Resource")))
        return false;
    const Attributes a = reader->attributes();
    // An unknown or missing format counts as an image and must therefore decode.
    resource.format = word(value(a, QLatin1StringView("format")), {{"Image", 0}, {"Media", 1}}, 0);
    resource.uid = uuidAttribute(reader, a, QLatin1StringView("uid"));
    resource.name = value(a, QLatin1StringView("name")).toString();
    if (has(a, QLatin1StringView("content"))) {
        // Octets of the binary encoding stay octets; text is Base64.
        const QVariant content = reader->attributeValue(QStringLiteral("content"));
        if (content.metaType().id() == QMetaType::QByteArray)
            resource.content = content.toByteArray();
        else
            resource.content = QByteArray::fromBase64(content.toString().toLatin1());
    }
    // The wanted values sit in attributes, which are already copied, so child elements can be
    // passed over.
    reader->skipCurrentElement();
    if (resource.format != 0)
        return true;

    QBuffer buffer(&resource.content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader imageReader(&buffer);
    // Qt takes this limit in megabytes, so the pixel limit is turned into bytes at 4 per pixel and
    // divided by 1024 * 1024.
    imageReader.setAllocationLimit(int(MaximumImagePixels * 4 / (1024 * 1024)));
    // Asks for the dimensions before decoding. A format that does not tell them gives an invalid
    // size, and then only the checks after decoding apply.
    const QSize size = imageReader.size();
    if (size.isValid()) {
        // Both sides are ints: their product cannot overflow 64 bits.
        const qint64 pixels = qint64(size.width()) * qint64(size.height());
        // The sides are tested as well as the product, since a very long and thin image could pass
        // on its pixels alone.
        if (size.width() > MaximumImageSide || size.height() > MaximumImageSide || pixels > MaximumImagePixels) {
            addError(DataInvalid, QStringLiteral("image resource %1 of %2 x %3 pixels is too large")
                                          .arg(resource.name)
                                          .arg(size.width())
                                          .arg(size.height()));
            return false;
        }
    }
    // Answers true, after adding the error, when these bytes would take the sum of all images past
    // the limit. It does not add them to the sum.
    auto overBudget = [&](qint64 bytes) {
        if (m_imageBytes + bytes <= MaximumImageBytes)
            return false;
        addError(DataInvalid, QStringLiteral("image resources take more than %1 bytes").arg(MaximumImageBytes));
        return true;
    };
    // An estimate before memory is spent on decoding: 1000 x 500 pixels count as 2000000 bytes.
    if (size.isValid() && overBudget(qint64(size.width()) * qint64(size.height()) * 4))
        return false;
    QImage image;
    if (!imageReader.read(&image) || image.isNull())
        return false;
    // Tested again with the real size, because the decoded format may need another number of bytes
    // per pixel and the size may have been unknown before.
    if (overBudget(image.sizeInBytes()))
        return false;
    // Added only for an accepted image, and before the image is shared with the resource.
    m_imageBytes += image.sizeInBytes();
    resource.image = image;
    return true;
}

// A missing name sets an empty one; this does not fail.
bool dc::StyleObjectReader::readName(IXmlStreamReader *reader, StyleObject *object)
{
    object->setName(value(reader->attributes(), QLatin1StringView("name")).toString());
    return true;
}

// Reads one object of whatever type and, through its type's reader, everything below it. The steps
// are: look up the type, test the limits, get the object from the tree, fill it inside an update,
// and bring the reader to the element's end.
bool dc::StyleObjectReader::readObject(IXmlStreamReader *reader, StyleObjectHandle parent)
{
    // Copied, because the reader's own name changes as soon as the content is read, while this one
    // is compared again at the end.
    const QString element = reader->name().toString();
    int type = 0;
    // The numbers must match the type constants used in the switches below. Two names may share a
    // number, as Ellipse and Circle do.
    static const std::pair<const char *, int> types[] = {
        {"Root", 1}, {"Components", 2}, {"Artboards", 3}, {"Artboard", 8}, {"Link", 4},
        {"Rect", 9}, {"Line", 10}, {"Ellipse", 11}, {"Circle", 11}, {"Polygon", 12},
        {"Path", 13}, {"Text", 14}, {"Group", 15}, {"Compound", 16}, {"Grid", 17},
        {"Mask", 18}, {"Component", 7}};
    for (const auto &t : types) {
        if (element == QLatin1StringView(t.first)) {
            type = t.second;
            break;
        }
    }
    // A link is known by name but refused like an unknown element; the message then carries its
    // type number instead of 0.
    if (type == 0 || type == ObjectLink) {
        addError(UnknownObject, QString::number(type), element);
        return false;
    }
    // Limits the recursion of this function itself, before an object is created for the level.
    if (m_depth >= MaximumTreeDepth) {
        addError(DataInvalid, QStringLiteral("objects nest deeper than %1 levels").arg(MaximumTreeDepth));
        return false;
    }
    if (!countObject())
        return false;

    IStyleObjectTree *tree = m_tree;
    StyleObjectHandle handle = nullptr;
    // Root, Components and Artboards exist in the tree already and are only looked up to be
    // filled; the others are created below the parent.
    switch (type) {
    case Root: handle = tree->root(); break;
    case Components: handle = tree->components(); break;
    case Artboards: handle = tree->artboards(); break;
    case Component: {
        const Attributes a = reader->attributes();
        // The class is read from the element's attributes before the component is created, since
        // creation needs it.
        const QUuid classId = uuidAttribute(reader, a, QLatin1StringView("class"));
        handle = tree->createComponent(readUuid(reader), parent, classId);
        break;
    }
    // Artboards are created without naming a parent; the parent of the element is not passed on.
    case Artboard: handle = tree->createArtboard(readUuid(reader)); break;
    case Rect: handle = tree->createRect(readUuid(reader), parent); break;
    case Line: handle = tree->createLine(readUuid(reader), parent); break;
    case Ellipse: handle = tree->createEllipse(readUuid(reader), parent); break;
    case Polygon: handle = tree->createPolygon(readUuid(reader), parent); break;
    case Path: handle = tree->createPath(readUuid(reader), parent); break;
    case Text: handle = tree->createText(readUuid(reader), parent); break;
    case Group: handle = tree->createGroup(readUuid(reader), parent); break;
    case Compound: handle = tree->createCompound(readUuid(reader), parent); break;
    case Grid: handle = tree->createGrid(readUuid(reader), parent); break;
    case Mask: handle = tree->createMask(readUuid(reader), parent); break;
    default: break;
    }
    // A single test covers the refused creations and the types that have no case above.
    StyleObject *object = tree->getObject(handle);
    if (!object) {
        addRefusal(tree->getObject(parent), element);
        return false;
    }

    // Raised only when nothing before the matching decrement can return, so the count stays right
    // on failure as well.
    ++m_depth;
    bool ok = false;
    {
        // The changes made while filling the object fall into one update, which is closed before
        // the result is looked at.
        object->beginUpdate();
        switch (type) {
        case Root: ok = readRoot(reader, tree, object); break;
        case Components: ok = readComponents(reader, tree, object); break;
        case Artboards: ok = readArtboards(reader, tree, object); break;
        // Where style_cast is used, the reader called tests for null itself; the static_cast cases
        // rest on the type chosen above.
        case Component: ok = readComponent(reader, tree, style_cast<StyleComponent>(object)); break;
        case Artboard: ok = readArtboard(reader, tree, style_cast<StyleArtboard>(object)); break;
        case Rect: ok = readRect(reader, tree, style_cast<StyleRect>(object)); break;
        case Line: ok = readLine(reader, tree, static_cast<StyleLine *>(object)); break;
        case Ellipse: ok = readEllipse(reader, tree, static_cast<StyleEllipse *>(object)); break;
        case Polygon: ok = readPolygon(reader, tree, static_cast<StylePolygon *>(object)); break;
        case Path: ok = readPath(reader, tree, static_cast<StylePath *>(object)); break;
        case Text: ok = readText(reader, tree, style_cast<StyleText>(object)); break;
        case Group: ok = readGroup(reader, tree, style_cast<StyleGroup>(object)); break;
        case Compound: ok = readCompound(reader, tree, static_cast<StyleCompound *>(object)); break;
        case Grid: ok = readGrid(reader, tree, static_cast<StyleGrid *>(object)); break;
        case Mask: ok = readMask(reader, tree, style_cast<StyleMask>(object)); break;
        default: break;
        }
        object->endUpdate();
    }
    --m_depth;
    // A failure goes straight up through all levels; the object stays in the tree as far as it was
    // filled.
    if (!ok)
        return false;
    // Some readers stop early: readRoot, for one, ends on the closing tag of Children. The rest of
    // the element is skipped so that the caller's loop goes on with the next sibling.
    if (!(reader->tokenType() == QXmlStreamReader::EndElement && reader->name().view() == element))
        reader->skipCurrentElement();
    return true;
}

// Reads what shapes have in common from the attributes of the current start element. It must run
// before the caller moves on to child elements, because the attributes are then those of another
// element.
bool dc::StyleObjectReader::readShapeAttributes(IXmlStreamReader *reader, StyleShape *shape)
{
    const Attributes a = reader->attributes();
    numberWhenPresent(a, QLatin1StringView("rotation"), [&](double v) { shape->setRotation(v); });
    numberWhenPresent(a, QLatin1StringView("cx"), [&](double v) { shape->setCenterRatioX(v); });
    numberWhenPresent(a, QLatin1StringView("cy"), [&](double v) { shape->setCenterRatioY(v); });
    // Set without asking whether the attributes are there, so a shape that names only tx gets 0
    // for ty.
    shape->setTranslate(QPointF(number(a, QLatin1StringView("tx")), number(a, QLatin1StringView("ty"))));
    // Anything but "false" leaves the shape visible.
    if (has(a, QLatin1StringView("visible")))
        shape->setVisible(inverseFlag(a, QLatin1StringView("visible")));
    if (has(a, QLatin1StringView("scaleAlgorithmX")))
        shape->setScaleAlgorithmX(scaleAlgorithmWord(value(a, QLatin1StringView("scaleAlgorithmX"))));
    if (has(a, QLatin1StringView("scaleAlgorithmY")))
        shape->setScaleAlgorithmY(scaleAlgorithmWord(value(a, QLatin1StringView("scaleAlgorithmY"))));

    // The attributes are gathered into one record first, because the shape takes the geometry as a
    // whole.
    StyleCanonicalGeometry canonical;
    numberWhenPresent(a, QLatin1StringView("canonicalWidth"), [&](double v) { canonical.width = v; });
    numberWhenPresent(a, QLatin1StringView("canonicalHeight"), [&](double v) { canonical.height = v; });
    numberWhenPresent(a, QLatin1StringView("canonicalLeft"), [&](double v) { canonical.left = v; });
    numberWhenPresent(a, QLatin1StringView("canonicalTop"), [&](double v) { canonical.top = v; });
    numberWhenPresent(a, QLatin1StringView("canonicalRight"), [&](double v) { canonical.right = v; });
    numberWhenPresent(a, QLatin1StringView("canonicalBottom"), [&](double v) { canonical.bottom = v; });
    // -1 for the sizes and 0 for the edges stand for nothing given; writing just these values is
    // the same as leaving the attributes out, and the shape is not touched.
    if (canonical.width != -1 || canonical.height != -1 || canonical.left != 0 || canonical.top != 0
        || canonical.right != 0 || canonical.bottom != 0) {
        shape->setCanonical(canonical);
    }

    // Starts from the general minimum, so a document that gives only one side keeps the usual
    // value for the other.
    QSizeF minimum(MinimumShapeSize, MinimumShapeSize);
    numberWhenPresent(a, QLatin1StringView("minimumWidth"), [&](double v) { minimum.setWidth(v); });
    numberWhenPresent(a, QLatin1StringView("minimumHeight"), [&](double v) { minimum.setHeight(v); });
    // Set only when it differs from the default; the maximum below works in the same way.
    if (minimum != QSizeF(MinimumShapeSize, MinimumShapeSize))
        shape->setMinimumSize(minimum);
    QSizeF maximum(MaximumShapeSize, MaximumShapeSize);
    numberWhenPresent(a, QLatin1StringView("maximumWidth"), [&](double v) { maximum.setWidth(v); });
    numberWhenPresent(a, QLatin1StringView("maximumHeight"), [&](double v) { maximum.setHeight(v); });
    if (maximum != QSizeF(MaximumShapeSize, MaximumShapeSize))
        shape->setMaximumSize(maximum);

    QMarginsF margins;
    readMargins(reader, margins);
    // Margins and constraints are set in any case, so missing attributes reset them to 0 and to no
    // constraint.
    shape->setMargins(margins);
    StyleConstraints constraints;
    readConstraints(reader, constraints);
    shape->setConstraints(constraints);
    return !reader->hasError();
}

// Missing sides are 0. The order of the arguments is that of QMarginsF: left, top, right, bottom.
bool dc::StyleObjectReader::readMargins(IXmlStreamReader *reader, QMarginsF &margins)
{
    const Attributes a = reader->attributes();
    margins = QMarginsF(number(a, QLatin1StringView("marginLeft")), number(a, QLatin1StringView("marginTop")),
                        number(a, QLatin1StringView("marginRight")), number(a, QLatin1StringView("marginBottom")));
    return !reader->hasError();
}

// Works like readMargins, for the space inside a frame.
bool dc::StyleObjectReader::readPadding(IXmlStreamReader *reader, QMarginsF &padding)
{
    const Attributes a = reader->attributes();
    padding = QMarginsF(number(a, QLatin1StringView("paddingLeft")), number(a, QLatin1StringView("paddingTop")),
                        number(a, QLatin1StringView("paddingRight")),
                        number(a, QLatin1StringView("paddingBottom")));
    return !reader->hasError();
}

bool dc::StyleObjectReader::readConstraints(IXmlStreamReader *reader, StyleConstraints &constraints)
{
    const Attributes a = reader->attributes();
    // The arguments are told apart by position alone, with a row of six flags and then the
    // vertical spacing before the horizontal one, so the order must stay as it is.
    constraints = StyleConstraints(anchorWord(value(a, QLatin1StringView("constraintAlign"))),
                                   flag(a, QLatin1StringView("constraintWidth")),
                                   flag(a, QLatin1StringView("constraintHeight")),
                                   flag(a, QLatin1StringView("constraintLeft")),
                                   flag(a, QLatin1StringView("constraintTop")),
                                   flag(a, QLatin1StringView("constraintRight")),
                                   flag(a, QLatin1StringView("constraintBottom")),
                                   number(a, QLatin1StringView("verticalSpacing")),
                                   number(a, QLatin1StringView("horizontalSpacing")));
    return true;
}

// Reads the Appearance element the reader stands on, with its children, and leaves the reader on
// its end. A null appearance, from a cast that did not fit, is refused.
bool dc::StyleObjectReader::readAppearance(IXmlStreamReader *reader, IStyleShapeAppearance *appearance)
{
    if (!appearance)
        return false;
    const Attributes a = reader->attributes();
    numberWhenPresent(a, QLatin1StringView("opacity"), [&](double v) { appearance->setOpacity(v); });
    // The number is kept as written; compositionModeFor turns it into a painter mode when the
    // shape is drawn.
    if (has(a, QLatin1StringView("composition")))
        appearance->setComposition(integer(a, QLatin1StringView("composition")));
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Stroke")) {
            StyleStroke stroke;
            if (!readStroke(reader, stroke))
                return false;
            appearance->setStroke(stroke);
        } else if (name == QLatin1StringView("Effects")) {
            StyleShapeEffects effects;
            const bool ok = readEffects(reader, effects);
            if (ok)
                appearance->setEffects(effects);
            // The effects in this list belong to this function and are deleted whether the read
            // succeeded or not, so those read before a failure are freed too.
            qDeleteAll(effects);
            if (!ok)
                return false;
        } else if (name == QLatin1StringView("Fill")) {
            StyleFill fill;
            if (!readFill(reader, fill))
                return false;
            appearance->setFill(fill);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// Sets radii and border together, with 0 for what is missing. The radii go top left, top right,
// bottom left, bottom right, and so not around the shape.
bool dc::StyleObjectReader::readCorners(IXmlStreamReader *reader, IStyleRoundedShape *shape)
{
    if (!shape)
        return false;
    const Attributes a = reader->attributes();
    shape->setRadius(StyleCornerRadii(number(a, QLatin1StringView("radiusTopLeft")),
                                      number(a, QLatin1StringView("radiusTopRight")),
                                      number(a, QLatin1StringView("radiusBottomLeft")),
                                      number(a, QLatin1StringView("radiusBottomRight"))));
    shape->setBorder(QMarginsF(number(a, QLatin1StringView("borderLeft")), number(a, QLatin1StringView("borderTop")),
                               number(a, QLatin1StringView("borderRight")),
                               number(a, QLatin1StringView("borderBottom"))));
    return !reader->hasError();
}

bool dc::StyleObjectReader::readFrame(IXmlStreamReader *reader, IStyleFrame *frame)
{
    if (!frame)
        return false;
    const Attributes a = reader->attributes();
    // Both switches are written in any case, so a missing attribute turns them off.
    frame->setClipping(flag(a, QLatin1StringView("clipping")));
    frame->setAspectRatio(flag(a, QLatin1StringView("aspectRatio")));
    const bool hasWidth = has(a, QLatin1StringView("width"));
    const bool hasHeight = has(a, QLatin1StringView("height"));
    if (hasWidth || hasHeight) {
        frame->setFixedSize(true);
        // -1 marks the side the document does not give: a width of 200 alone makes the fixed size
        // 200 x -1.
        frame->setFrameSize(QSizeF(hasWidth ? number(a, QLatin1StringView("width")) : -1,
                                   hasHeight ? number(a, QLatin1StringView("height")) : -1));
    }
    // Without the attribute the frame keeps its alignment; with unknown words only it gets no bits
    // at all.
    if (has(a, QLatin1StringView("contentAlignment")))
        frame->setContentAlignment(
                Qt::Alignment(contentAlignment(value(a, QLatin1StringView("contentAlignment")))));
    QMarginsF padding;
    const bool ok = readPadding(reader, padding);
    frame->setPadding(padding);
    return ok;
}

// The common tail of the objects with children: appearance, children and, for a mask, its clip
// shapes. Attributes must have been read before, as the loop leaves the start element.
bool dc::StyleObjectReader::readContainerChildren(IXmlStreamReader *reader, IStyleObjectTree *tree,
                                                  StyleObject *container)
{
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, style_cast<IStyleShapeAppearance>(container)))
                return false;
        } else if (name == QLatin1StringView("Children")) {
            if (!readChildren(reader, tree, QStringLiteral("Children"), container))
                return false;
        } else if (name == QLatin1StringView("Clip") && container->type() == Mask) {
            if (!readChildren(reader, tree, QStringLiteral("Clip"), container))
                return false;
            // The clip shapes become ordinary children of the mask, and the count takes in the
            // children present at this moment. Clip therefore has to come before Children: 2
            // shapes in Clip followed by 3 children give a count of 2, and drawChildren leaves out
            // the first 2.
            static_cast<StyleMask *>(container)->setClipCount(dc::childCount(container));
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// The readers from here to readText share a pattern: first everything from the attributes, then a
// loop over the child elements that skips those it does not know.
bool dc::StyleObjectReader::readRect(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleRect *rect)
{
    Q_UNUSED(tree);
    if (!rect)
        return false;
    QRectF r;
    readRectGeometry(reader, r);
    rect->setRect(r);
    rect->setProportional(flag(reader->attributes(), QLatin1StringView("proportional")));
    readName(reader, rect);
    readShapeAttributes(reader, rect);
    readCorners(reader, rect);
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, rect))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// There is no null test, because readObject passes an object it has already found and cast by its
// type.
bool dc::StyleObjectReader::readLine(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleLine *line)
{
    Q_UNUSED(tree);
    readName(reader, line);
    readShapeAttributes(reader, line);
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        // A new point for each element, so an end without coordinates lies at 0,0 and does not
        // take over the other's.
        QPointF p;
        if (name == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, line))
                return false;
        } else if (name == QLatin1StringView("P1")) {
            // The result can be ignored, since the name it tests has just been compared.
            readPoint(reader, QStringLiteral("P1"), p);
            line->setP1(p);
        } else if (name == QLatin1StringView("P2")) {
            readPoint(reader, QStringLiteral("P2"), p);
            line->setP2(p);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

bool dc::StyleObjectReader::readEllipse(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleEllipse *ellipse)
{
    Q_UNUSED(tree);
    readName(reader, ellipse);
    ellipse->setProportional(flag(reader->attributes(), QLatin1StringView("proportional")));
    readShapeAttributes(reader, ellipse);
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        QPointF p;
        if (name == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, ellipse))
                return false;
        } else if (name == QLatin1StringView("Center")) {
            readPoint(reader, QStringLiteral("Center"), p);
            ellipse->setEllipseCenter(p);
        } else if (name == QLatin1StringView("Radius")) {
            readPoint(reader, QStringLiteral("Radius"), p);
            // The radius comes as a point: x is the horizontal half axis, y the vertical one.
            ellipse->setEllipseRadii(p);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// The figures peculiar to the polygon are set only when given, so that its own defaults hold for
// the rest.
bool dc::StyleObjectReader::readPolygon(IXmlStreamReader *reader, IStyleObjectTree *tree, StylePolygon *polygon)
{
    Q_UNUSED(tree);
    const Attributes a = reader->attributes();
    QSizeF size(0, 0);
    const bool hasWidth = has(a, QLatin1StringView("width"));
    const bool hasHeight = has(a, QLatin1StringView("height"));
    if (hasWidth)
        size.setWidth(number(a, QLatin1StringView("width")));
    if (hasHeight)
        size.setHeight(number(a, QLatin1StringView("height")));
    // One given side is enough to set the size, and the other one is then 0. With neither, the
    // size is not touched.
    if (hasWidth || hasHeight)
        polygon->setSize(size);
    if (has(a, QLatin1StringView("verticeCount")))
        polygon->setVerticeCount(integer(a, QLatin1StringView("verticeCount")));
    numberWhenPresent(a, QLatin1StringView("cornerRadius"), [&](double v) { polygon->setCornerRadius(v); });
    numberWhenPresent(a, QLatin1StringView("innerRatio"), [&](double v) { polygon->setInnerRatio(v); });
    numberWhenPresent(a, QLatin1StringView("angle"), [&](double v) { polygon->setAngle(v); });
    if (has(a, QLatin1StringView("proportional")))
        polygon->setProportional(flag(a, QLatin1StringView("proportional")));
    readName(reader, polygon);
    readShapeAttributes(reader, polygon);
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, polygon))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// Reads the parts of the path into a list and hands them over together, so a failure half way
// leaves the path without the new parts.
bool dc::StyleObjectReader::readPath(IXmlStreamReader *reader, IStyleObjectTree *tree, StylePath *path)
{
    Q_UNUSED(tree);
    readName(reader, path);
    readShapeAttributes(reader, path);
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, path))
                return false;
        } else if (name == QLatin1StringView("Parts")) {
            QList<StylePathPart> parts;
            // The count only reserves; a hostile count reserves no more than a bound.
            const int count = integer(reader->attributes(), QLatin1StringView("count"));
            // A count of 1000000 reserves 4096 entries and one of -5 none; the list grows past
            // that as parts arrive.
            parts.reserve(qBound(0, count, 4096));
            // Each child must be a Part. Unlike in the other loops here, another element is not
            // skipped but fails the path.
            while (reader->readNextStartElement()) {
                StylePathPart part;
                if (!countObject() || !readPathPart(reader, part))
                    return false;
                parts.append(part);
            }
            if (reader->hasError())
                return false;
            path->setParts(parts);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

bool dc::StyleObjectReader::readPathPart(IXmlStreamReader *reader, StylePathPart &part)
{
    if (!isElement(reader, QLatin1StringView("Part")))
        return false;
    const Attributes a = reader->attributes();
    // An unknown or missing type counts as a Move, the code 0.
    part.type = static_cast<unsigned char>(pathWord(value(a, QLatin1StringView("type"))));
    part.x = number(a, QLatin1StringView("x"));
    part.y = number(a, QLatin1StringView("y"));
    reader->skipCurrentElement();
    return true;
}

// Font, attributes, frame and blocks are each read into a record of their own and set when
// complete, so the elements may come in any order.
bool dc::StyleObjectReader::readText(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleText *text)
{
    Q_UNUSED(tree);
    if (!text)
        return false;
    readName(reader, text);
    readShapeAttributes(reader, text);
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Appearance")) {
            if (!readAppearance(reader, text))
                return false;
        } else if (name == QLatin1StringView("RawText")) {
            QString raw;
            if (!readTextElement(reader, QStringLiteral("RawText"), raw))
                return false;
            text->setText(raw);
        } else if (name == QLatin1StringView("Font")) {
            StyleFont font;
            if (!readFont(reader, font))
                return false;
            text->setFont(font);
        } else if (name == QLatin1StringView("Attributes")) {
            StyleTextAttributes attributes;
            // -1 marks a height and a spacing that the document does not give; the alignment is
            // centred unless the element says otherwise.
            attributes.lineHeight = -1;
            attributes.alignment = Qt::AlignCenter;
            attributes.afterSpacing = -1;
            if (!readTextAttributes(reader, attributes))
                return false;
            text->setTextAttributes(attributes);
        } else if (name == QLatin1StringView("Frame")) {
            StyleTextFrame frame;
            frame.type = StyleTextFrame::Area;
            frame.width = -1;
            frame.height = -1;
            if (!readTextFrame(reader, frame))
                return false;
            text->setTextFrame(frame);
        } else if (name == QLatin1StringView("Blocks")) {
            QList<StyleTextBlock> blocks;
            if (!readBlocks(reader, blocks))
                return false;
            text->setBlocks(blocks);
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

// Reads each child element as an object below the parent. The reader must stand on the start of
// the named list; it is left on the list's end, not on that of the parent.
bool dc::StyleObjectReader::readChildren(IXmlStreamReader *reader, IStyleObjectTree *tree, const QString &element,
                                         StyleObject *parent)
{
    Q_UNUSED(tree);
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    while (reader->readNextStartElement()) {
        // No element is skipped here: one that is not a known object type ends the read.
        if (!readObject(reader, parent))
            return false;
    }
    return standsOnEnd(reader);
}

// The first child must be Children; a Root without child elements fails. What follows Children is
// passed over by readObject.
bool dc::StyleObjectReader::readRoot(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *root)
{
    if (!isElement(reader, QLatin1StringView("Root")))
        return false;
    if (!reader->readNextStartElement())
        return false;
    return readChildren(reader, tree, QStringLiteral("Children"), root);
}

// Works like readRoot: the list must come first, and an element without one is refused.
bool dc::StyleObjectReader::readComponents(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *container)
{
    if (!isElement(reader, QLatin1StringView("Components")))
        return false;
    if (!reader->readNextStartElement())
        return false;
    return readChildren(reader, tree, QStringLiteral("Children"), container);
}

// As with the root and the components, an element without a Children list is refused.
bool dc::StyleObjectReader::readArtboards(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *container)
{
    if (!isElement(reader, QLatin1StringView("Artboards")))
        return false;
    if (!reader->readNextStartElement())
        return false;
    return readChildren(reader, tree, QStringLiteral("Children"), container);
}

// The attributes are taken in four steps, all before readContainerChildren moves the reader.
bool dc::StyleObjectReader::readArtboard(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleArtboard *artboard)
{
    if (!artboard)
        return false;
    artboard->setWorkspace(flag(reader->attributes(), QLatin1StringView("workspace")));
    readName(reader, artboard);
    readFrame(reader, artboard);
    readShapeAttributes(reader, artboard);
    readCorners(reader, artboard);
    return readContainerChildren(reader, tree, artboard);
}

bool dc::StyleObjectReader::readCompound(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleCompound *compound)
{
    // An unknown or missing word gives 0, the same code as "Unknown".
    compound->setOperation(compoundWord(value(reader->attributes(), QLatin1StringView("type"))));
    readName(reader, compound);
    readFrame(reader, compound);
    readShapeAttributes(reader, compound);
    readCorners(reader, compound);
    return readContainerChildren(reader, tree, compound);
}

bool dc::StyleObjectReader::readGrid(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleGrid *grid)
{
    const Attributes a = reader->attributes();
    grid->setGridSize(QSizeF(number(a, QLatin1StringView("gridWidth")), number(a, QLatin1StringView("gridHeight"))));
    // Starts from the grid's present padding, so a document that gives one direction keeps the
    // other.
    double paddingX = grid->gridPaddingX();
    double paddingY = grid->gridPaddingY();
    numberWhenPresent(a, QLatin1StringView("gridPaddingX"), [&](double v) { paddingX = v; });
    numberWhenPresent(a, QLatin1StringView("gridPaddingY"), [&](double v) { paddingY = v; });
    grid->setGridPadding(paddingX, paddingY);
    readName(reader, grid);
    readFrame(reader, grid);
    readShapeAttributes(reader, grid);
    readCorners(reader, grid);
    return readContainerChildren(reader, tree, grid);
}

// A group has no attributes of its own beyond those of frames, shapes and corners.
bool dc::StyleObjectReader::readGroup(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleGroup *group)
{
    if (!group)
        return false;
    readName(reader, group);
    readFrame(reader, group);
    readShapeAttributes(reader, group);
    readCorners(reader, group);
    return readContainerChildren(reader, tree, group);
}

// Reads like a group; the difference lies in the Clip element, which readContainerChildren accepts
// for a mask only.
bool dc::StyleObjectReader::readMask(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleMask *mask)
{
    if (!mask)
        return false;
    readName(reader, mask);
    readFrame(reader, mask);
    readShapeAttributes(reader, mask);
    readCorners(reader, mask);
    return readContainerChildren(reader, tree, mask);
}

// A component holds no children directly but states, each a container of its own. They are created
// in document order, which gives them their index.
bool dc::StyleObjectReader::readComponent(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleComponent *component)
{
    if (!component)
        return false;
    const Attributes a = reader->attributes();
    component->setKind(integer(a, QLatin1StringView("kind")));
    component->setPublished(flag(a, QLatin1StringView("published")));
    readName(reader, component);
    readShapeAttributes(reader, component);
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("States")) {
            while (reader->readNextStartElement()) {
                // States are counted like objects, though they do not pass through readObject.
                if (!countObject())
                    return false;
                StyleObject *state = component->createState(QUuid(), QUuid());
                if (!state) {
                    // A state is a level of the tree that the document's nesting does not show, so
                    // the tree's depth limit may be what refuses it.
                    addRefusal(component, reader->name().toString());
                    return false;
                }
                state->beginUpdate();
                const bool ok = readState(reader, tree, component, state);
                // Closed before the result is tested, so that a failed state does not leave its
                // update open.
                state->endUpdate();
                if (!ok)
                    return false;
            }
            if (reader->hasError())
                return false;
        } else if (name == QLatin1StringView("Metainfo")) {
            if (!readMetainfo(reader, component))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

bool dc::StyleObjectReader::readState(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleComponent *component,
                                      StyleObject *state)
{
    if (!isElement(reader, QLatin1StringView("State")))
        return false;
    // Read now, while the attributes are at hand, but used only after the children are in.
    const bool active = flag(reader->attributes(), QLatin1StringView("active"));
    readName(reader, state);
    // The results of the two casts may be null; readFrame and readCorners test for that and then
    // do nothing.
    readFrame(reader, style_cast<IStyleFrame>(state));
    readCorners(reader, style_cast<IStyleRoundedShape>(state));
    if (!readContainerChildren(reader, tree, state))
        return false;
    // The state becomes active only once it is complete. When several states are marked, the last
    // one wins.
    if (active)
        component->setActiveStateObject(state);
    return !reader->hasError();
}

// The content is passed over and nothing is stored; the function only brings the reader to the end
// of the element.
bool dc::StyleObjectReader::readMetainfo(IXmlStreamReader *reader, StyleComponent *component)
{
    Q_UNUSED(component);
    reader->skipCurrentElement();
    return true;
}

// Fills the record in two rounds: the link, colour, texture and gradient as they are found, then
// the kind, switch and opacity from the attributes. A parse error inside it is left for the
// callers' own checks.
bool dc::StyleObjectReader::readFill(IXmlStreamReader *reader, StyleFill &fill)
{
    if (!isElement(reader, QLatin1StringView("Fill")))
        return false;
    const Attributes a = reader->attributes();
    const int kind = fillWord(value(a, QLatin1StringView("fillType")));
    const bool transparent = flag(a, QLatin1StringView("transparent"));
    // Starts from the record's own opacity, so a missing attribute keeps it.
    double opacity = fill.opacity();
    QUuid link;
    // Used only to learn whether the attribute is there; the uid it parsed from the text is not
    // used.
    if (readColorLink(a, link)) {
        // The binary encoding carries the uid typed.
        fill.setColorLink(uuidAttribute(reader, a, QLatin1StringView("colorLink")));
    }
    numberWhenPresent(a, QLatin1StringView("opacity"), [&](double v) { opacity = v; });
    QColor color;
    if (readColor(a, QStringLiteral("color"), color) && color.isValid()) {
        // The colour alone; kind, switch and opacity are stored below. A
        // malformed colour leaves the record's invalid default.
        fill.setColor(color);
    }
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Texture")) {
            StyleTexture texture;
            if (!readTexture(reader, texture))
                return false;
            fill.setTexture(texture);
        } else if (name == QLatin1StringView("Gradient")) {
            StyleGradient gradient;
            if (!readGradient(reader, gradient))
                return false;
            fill.setGradient(gradient);
        } else {
            reader->skipCurrentElement();
        }
    }
    // Stored last, so that the attributes decide even if one of the setters above has changed the
    // kind or the opacity.
    fill.setFillType(kind);
    fill.setTransparent(transparent);
    fill.setOpacity(opacity);
    return true;
}

// Takes only the uid of the resource, not the image, so the texture may name a resource that comes
// later in the document or not at all.
bool dc::StyleObjectReader::readTexture(IXmlStreamReader *reader, StyleTexture &texture)
{
    if (!isElement(reader, QLatin1StringView("Texture")))
        return false;
    const Attributes a = reader->attributes();
    texture.resource = uuidAttribute(reader, a, QLatin1StringView("uid"));
    texture.width = number(a, QLatin1StringView("width"));
    texture.height = number(a, QLatin1StringView("height"));
    // The attribute really begins with a capital letter, and the look-up is exact.
    texture.scaleBehavior = scaleBehaviorWord(value(a, QLatin1StringView("ScaleBehavior")));
    reader->skipCurrentElement();
    return true;
}

// Points, radius and angle that are missing keep the record's defaults; the stops are gathered in
// document order.
bool dc::StyleObjectReader::readGradient(IXmlStreamReader *reader, StyleGradient &gradient)
{
    if (!isElement(reader, QLatin1StringView("Gradient")))
        return false;
    const Attributes a = reader->attributes();
    gradient.units = unitsWord(value(a, QLatin1StringView("units")));
    gradient.type = gradientTypeWord(value(a, QLatin1StringView("type")));
    numberWhenPresent(a, QLatin1StringView("r"), [&](double v) { gradient.radius = v; });
    numberWhenPresent(a, QLatin1StringView("a"), [&](double v) { gradient.angle = v; });
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("P1")) {
            readPoint(reader, QStringLiteral("P1"), gradient.start);
        } else if (name == QLatin1StringView("P2")) {
            readPoint(reader, QStringLiteral("P2"), gradient.finalStop);
        } else if (name == QLatin1StringView("Center")) {
            readPoint(reader, QStringLiteral("Center"), gradient.center);
        } else if (name == QLatin1StringView("Focal")) {
            readPoint(reader, QStringLiteral("Focal"), gradient.focal);
        } else if (name == QLatin1StringView("Stop")) {
            const Attributes s = reader->attributes();
            QColor color;
            // A stop without a colour fails the gradient. One whose colour cannot be parsed is
            // kept with an invalid colour, since readColor only asks whether the attribute is
            // there.
            if (!readColor(s, QStringLiteral("color"), color) || !countObject())
                return false;
            gradient.stops.append(QGradientStop(number(s, QLatin1StringView("offset")), color));
            reader->skipCurrentElement();
        } else {
            reader->skipCurrentElement();
        }
    }
    // Applied at the end, when the points and stops it works on are all known.
    gradient = gradient.bounded();
    return true;
}

// Style, cap, join, width and miter limit are written in any case, so a missing width makes the
// stroke 0 wide and not the record's default.
bool dc::StyleObjectReader::readStroke(IXmlStreamReader *reader, StyleStroke &stroke)
{
    if (!isElement(reader, QLatin1StringView("Stroke")))
        return false;
    const Attributes a = reader->attributes();
    stroke.setStyle(dashWord(value(a, QLatin1StringView("style"))));
    stroke.setCap(capWord(value(a, QLatin1StringView("cap"))));
    stroke.setJoin(joinWord(value(a, QLatin1StringView("join"))));
    stroke.setAlignType(strokeAlignWord(value(a, QLatin1StringView("alignType"))));
    stroke.setWidth(number(a, QLatin1StringView("width")));
    stroke.setMiterLimit(number(a, QLatin1StringView("miterLimit")));
    const bool transparent = flag(a, QLatin1StringView("transparent"));
    // Only the first child is looked at, and only if it is a Fill.
    if (reader->readNextStartElement()) {
        StyleFill fill;
        if (readFill(reader, fill))
            stroke.setFill(fill);
        else
            reader->skipCurrentElement();
        // Passes over further children, so that the reader ends on the stroke's closing tag with
        // or without a fill.
        skipRest(reader);
    }
    StyleFill strokeFill = stroke.fill();
    // The stroke's own switch replaces that of its fill: a fill marked transparent inside a stroke
    // without the attribute ends up not transparent.
    strokeFill.setTransparent(transparent);
    stroke.setFill(strokeFill);
    return true;
}

// Appends to a list whose effects the caller owns and must delete, also after a false answer.
bool dc::StyleObjectReader::readEffects(IXmlStreamReader *reader, StyleShapeEffects &effects)
{
    if (!isElement(reader, QLatin1StringView("Effects")))
        return false;
    while (reader->readNextStartElement()) {
        if (reader->name().view() != QLatin1StringView("Effect")) {
            reader->skipCurrentElement();
            continue;
        }
        const Attributes a = reader->attributes();
        // Inner shadows are passed over, and do not count against the object limit. A missing type
        // means a drop shadow.
        if (effectWord(value(a, QLatin1StringView("Type"))) == 1) {
            reader->skipCurrentElement();
            continue;
        }
        if (!countObject())
            return false;
        auto *shadow = new StyleShapeShadow;
        // Put into the list at once, so that the caller's clean-up finds the effect even if
        // reading stops later.
        effects.append(shadow);
        numberWhenPresent(a, QLatin1StringView("blurRadius"), [&](double v) { shadow->setBlurRadius(v); });
        // The offsets are taken only as a pair; with one of them alone, both keep their defaults.
        if (has(a, QLatin1StringView("offsetX")) && has(a, QLatin1StringView("offsetY"))) {
            shadow->setOffsetX(number(a, QLatin1StringView("offsetX")));
            shadow->setOffsetY(number(a, QLatin1StringView("offsetY")));
        }
        // As in a stroke, the first child may be the fill, and the others are passed over.
        if (reader->readNextStartElement()) {
            StyleFill fill;
            if (readFill(reader, fill))
                shadow->setFill(fill);
            else
                reader->skipCurrentElement();
            skipRest(reader);
        }
    }
    return standsOnEnd(reader);
}

// Changes only what the element mentions, so a font passed in with values keeps the others.
bool dc::StyleObjectReader::readFont(IXmlStreamReader *reader, StyleFont &font)
{
    if (!isElement(reader, QLatin1StringView("Font")))
        return false;
    const Attributes a = reader->attributes();
    if (has(a, QLatin1StringView("postscriptName")))
        font.setPostscriptName(value(a, QLatin1StringView("postscriptName")).toString());
    if (has(a, QLatin1StringView("family")))
        font.setFamily(value(a, QLatin1StringView("family")).toString());
    if (has(a, QLatin1StringView("weight")))
        font.setWeight(weightWord(value(a, QLatin1StringView("weight"))));
    if (has(a, QLatin1StringView("style")))
        font.setStyle(fontStyleWord(value(a, QLatin1StringView("style"))));
    double v = 0;
    // A malformed number is ignored and the font keeps its value, where numberWhenPresent would
    // give 0. Sharing v between these tests is possible because it is used only after a successful
    // parse.
    if (parseNumber(value(a, QLatin1StringView("size")), &v))
        font.setSize(v);
    if (parseNumber(value(a, QLatin1StringView("letterSpacing")), &v))
        font.setLetterSpacing(v);
    if (parseNumber(value(a, QLatin1StringView("charSpacing")), &v))
        font.setCharSpacing(v);
    if (parseNumber(value(a, QLatin1StringView("lineSpacing")), &v))
        font.setLineSpacing(v);
    if (has(a, QLatin1StringView("underline")))
        font.setUnderline(flag(a, QLatin1StringView("underline")));
    if (has(a, QLatin1StringView("strikeThrough")))
        font.setStrikeThrough(flag(a, QLatin1StringView("strikeThrough")));
    const QStringView capitalization = value(a, QLatin1StringView("capitalization"));
    // An empty attribute is treated like a missing one here.
    if (!capitalization.isEmpty())
        font.setCapitalization(capitalizationWord(capitalization));
    reader->skipCurrentElement();
    return true;
}

// Answers whether the attribute is there, not whether it holds a proper uuid; a malformed one
// gives true with the null uuid.
bool dc::StyleObjectReader::readColorLink(const QXmlStreamAttributes &attributes, QUuid &uid)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, QLatin1StringView("colorLink"));
    if (!attribute)
        return false;
    uid = QUuid::fromString(attribute->value());
    return true;
}

// The caller sets the defaults before the call, and only attributes that are present replace them.
bool dc::StyleObjectReader::readTextAttributes(IXmlStreamReader *reader, StyleTextAttributes &attributes)
{
    if (!isElement(reader, QLatin1StringView("Attributes")))
        return false;
    const Attributes a = reader->attributes();
    numberWhenPresent(a, QLatin1StringView("lineHeight"), [&](double v) { attributes.lineHeight = v; });
    numberWhenPresent(a, QLatin1StringView("afterSpacing"), [&](double v) { attributes.afterSpacing = v; });
    // An attribute without a known word clears the alignment to no bits instead of keeping the
    // caller's.
    if (has(a, QLatin1StringView("Align")))
        attributes.alignment = Qt::Alignment(textAlignment(value(a, QLatin1StringView("Align"))));
    reader->skipCurrentElement();
    return true;
}

bool dc::StyleObjectReader::readTextFrame(IXmlStreamReader *reader, StyleTextFrame &frame)
{
    if (!isElement(reader, QLatin1StringView("Frame")))
        return false;
    const Attributes a = reader->attributes();
    if (has(a, QLatin1StringView("type")))
        frame.type = frameWord(value(a, QLatin1StringView("type")));
    frame.width = number(a, QLatin1StringView("width"));
    frame.height = number(a, QLatin1StringView("height"));
    reader->skipCurrentElement();
    return true;
}

// The blocks go into the caller's list one by one; readText passes them on only after a true
// answer.
bool dc::StyleObjectReader::readBlocks(IXmlStreamReader *reader, QList<StyleTextBlock> &blocks)
{
    if (!isElement(reader, QLatin1StringView("Blocks")))
        return false;
    while (reader->readNextStartElement()) {
        StyleTextBlock block;
        // These values hold only for a block without a Stroke element, as readStroke writes both.
        block.stroke.setWidth(1);
        block.stroke.setMiterLimit(1);
        block.pos = 0;
        block.len = -1;
        // A failed block ends the loop with the reader away from the closing tag of Blocks, which
        // makes the test below answer false.
        if (!countObject() || !readBlock(reader, block))
            break;
        blocks.append(block);
    }
    return standsOnEnd(reader);
}

// Reads one run of text with its own look. Fill, stroke and font go straight into the block, and
// those that are missing keep what readBlocks put there.
bool dc::StyleObjectReader::readBlock(IXmlStreamReader *reader, StyleTextBlock &block)
{
    if (!isElement(reader, QLatin1StringView("Block")))
        return false;
    const Attributes a = reader->attributes();
    // The position and length are kept as written; they are not compared with the text, which may
    // come later in the document.
    block.pos = integer(a, QLatin1StringView("pos"));
    block.len = integer(a, QLatin1StringView("len"));
    while (reader->readNextStartElement()) {
        const QStringView name = reader->name().view();
        if (name == QLatin1StringView("Fill")) {
            if (!readFill(reader, block.fill))
                return false;
        } else if (name == QLatin1StringView("Stroke")) {
            if (!readStroke(reader, block.stroke))
                return false;
        } else if (name == QLatin1StringView("Font")) {
            if (!readFont(reader, block.font))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    // Also catches a parse error met while skipping or reading the children.
    return standsOnEnd(reader);
}

// Only looks at the attributes and does not move the reader, so readRect can go on with the same
// element.
bool dc::StyleObjectReader::readRectGeometry(IXmlStreamReader *reader, QRectF &rect)
{
    const Attributes a = reader->attributes();
    rect = QRectF(number(a, QLatin1StringView("left")), number(a, QLatin1StringView("top")),
                  number(a, QLatin1StringView("width")), number(a, QLatin1StringView("height")));
    return true;
}

// Reads a point and consumes its element. When the element has another name, neither the point nor
// the reader is changed.
bool dc::StyleObjectReader::readPoint(IXmlStreamReader *reader, const QString &element, QPointF &point)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    const Attributes a = reader->attributes();
    point = QPointF(number(a, QLatin1StringView("x")), number(a, QLatin1StringView("y")));
    reader->skipCurrentElement();
    return true;
}

// True means that the attribute is there; the colour may still be invalid when its text is not
// one. readFill tests that, so callers that need a proper colour have to ask isValid.
bool dc::StyleObjectReader::readColor(const QXmlStreamAttributes &attributes, const QString &attribute, QColor &color)
{
    const QXmlStreamAttribute *found = nullptr;
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == attribute) {
            found = &a;
            break;
        }
    }
    if (!found)
        return false;
    color = QColor::fromString(found->value());
    return true;
}

// An element without text leaves the value as it was, while text that is no whole number sets it
// to 0.
bool dc::StyleObjectReader::readIntElement(IXmlStreamReader *reader, const QString &element, int &value)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    bool hasText = false;
    const QString text = elementText(reader, &hasText);
    if (hasText) {
        bool ok = false;
        value = QStringView(text).toInt(&ok);
        if (!ok)
            value = 0;
    }
    return true;
}

// Works like readIntElement for decimals; infinite values count as malformed and give 0.
bool dc::StyleObjectReader::readDoubleElement(IXmlStreamReader *reader, const QString &element, double &value)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    bool hasText = false;
    const QString text = elementText(reader, &hasText);
    // The parser runs only when there was text, and writes the value itself when it succeeds.
    if (hasText && !parseNumber(text, &value))
        value = 0;
    return true;
}

// Keeps the text as it is, spaces included. An empty element leaves the value unchanged, so the
// caller's initial value serves as the default.
bool dc::StyleObjectReader::readTextElement(IXmlStreamReader *reader, const QString &element, QString &value)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    bool hasText = false;
    const QString text = elementText(reader, &hasText);
    if (hasText)
        value = text;
    return true;
}

// Ignores case, unlike flag for attributes: "True" counts here. Other text means false, and no
// text leaves the value unchanged.
bool dc::StyleObjectReader::readBoolElement(IXmlStreamReader *reader, const QString &element, bool &value)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement || reader->name().view() != element)
        return false;
    bool hasText = false;
    const QString text = elementText(reader, &hasText);
    if (hasText)
        value = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return true;
}

// Answers the null uuid without touching the reader, so it may be called in the middle of reading
// an element's attributes.
QUuid dc::StyleObjectReader::readUuid(IXmlStreamReader *reader)
{
    Q_UNUSED(reader);
    return QUuid();
}
