#ifndef DC_STYLEOBJECTREADER_H
#define DC_STYLEOBJECTREADER_H

#include "styleinterfaces.h"

#include <QtCore/QList>
#include <QtCore/QMarginsF>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamAttributes>

class IXmlStreamReader;
class QIODevice;

namespace dc {

class IStyleObjectTree;
class StyleArtboard;
struct StyleColorValue;
class StyleComponent;
class StyleCompound;
class StyleConstraints;
class StyleEllipse;
class StyleFill;
class StyleFont;
struct StyleFontValue;
struct StyleGradient;
class StyleGrid;
class StyleGroup;
class StyleLine;
class StyleMask;
class StyleObjectTheme;
class StylePath;
class StylePolygon;
class StyleRect;
struct StyleResource;
class StyleStroke;
class StyleText;
struct StyleTexture;
struct StyleThemeColor;
struct StyleThemeFont;
struct StylePathPart;
struct StyleTextAttributes;
struct StyleTextBlock;
struct StyleTextFrame;

class ORVANE_STYLE_EXPORT IStyleObjectReader
{
public:
    virtual ~IStyleObjectReader();
    virtual bool read(const QString &fileName) = 0;
    virtual QString errorString() const = 0;
};

// Reads a design document, as XML or as Fast Infoset, into a design object
// tree. A failed read answers false and leaves lines "Error: %1. %2\r\n" in
// errorString(); the partly filled tree is the caller's to delete.
//
// Hostile documents are bounded: XML documents that declare entities or give
// one element hundreds of attributes are refused before they are parsed,
// objects nest at most MaximumTreeDepth deep,
// a document holds at most MaximumObjects objects and each list its own
// maximum, and an image resource is decoded only when its size is known and
// small enough.
class ORVANE_STYLE_EXPORT StyleObjectReader : public IStyleObjectReader
{
public:
    enum ErrorCode {
        FileNotFound = 1,
        UnknownFileFormat = 2,
        CantReadObject = 3,
        DesignFormatError = 4,
        UnknownObject = 5,
        ZipFileError = 6,
        XmlError = 7,
        DataInvalid = 8
    };

    static constexpr int MaximumObjects = 250000;
    static constexpr int MaximumThemes = 256;
    static constexpr int MaximumEntries = 65536;
    static constexpr int MaximumListItems = 65536;
    static constexpr int MaximumImageSide = 16384;
    static constexpr qint64 MaximumImagePixels = qint64(64) * 1024 * 1024;
    // Budgets of the whole document, so that a few kilobytes cannot cost
    // gigabytes or minutes: theme values (entries times themes), decoded
    // image bytes, the bytes of the shadow images its painting caches, and
    // the objects its grids paint (tiles times descendants).
    static constexpr qint64 MaximumThemeValues = qint64(1) << 18;
    static constexpr qint64 MaximumImageBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 MaximumShadowBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 MaximumGridWork = qint64(1) << 20;
    // The document itself, and the characters that a Fast Infoset document's
    // table references and encoded values may deliver (one short reference
    // can name a long value, and every use of it is a copy).
    static constexpr qint64 MaximumDocumentBytes = qint64(64) * 1024 * 1024;
    static constexpr int MaximumExpandedCharacters = 64 * 1024 * 1024;

    explicit StyleObjectReader(IStyleObjectTree *tree);
    ~StyleObjectReader() override;

    bool read(const QString &fileName) override;
    // Reads from an open device; `name` stands for the file in error lines.
    bool read(QIODevice *device, const QString &name);
    QString errorString() const override { return m_errorString; }

    // "Error: %1. %2\r\n" for the code and its text with the arguments filled in.
    static QString errorLine(int code, const QString &arg1 = QString(), const QString &arg2 = QString());

    virtual bool readDocument(IXmlStreamReader *reader, IStyleObjectTree *tree);
    virtual bool readDocumentContent(IXmlStreamReader *reader, IStyleObjectTree *tree);
    virtual bool readThemes(IXmlStreamReader *reader, StyleObjectTheme *theme);
    virtual bool readColorEntry(IXmlStreamReader *reader, StyleThemeColor &entry);
    virtual bool readColorValue(IXmlStreamReader *reader, StyleColorValue &value);
    virtual bool readFontEntry(IXmlStreamReader *reader, StyleThemeFont &entry);
    virtual bool readFontValue(IXmlStreamReader *reader, StyleFontValue &value);
    virtual bool readResources(IXmlStreamReader *reader, StyleObjectTheme *theme);
    virtual bool readResource(IXmlStreamReader *reader, StyleResource &resource);
    virtual bool readName(IXmlStreamReader *reader, StyleObject *object);
    virtual bool readObject(IXmlStreamReader *reader, StyleObjectHandle parent);
    virtual bool readShapeAttributes(IXmlStreamReader *reader, StyleShape *shape);
    virtual bool readAppearance(IXmlStreamReader *reader, IStyleShapeAppearance *appearance);
    virtual bool readCorners(IXmlStreamReader *reader, IStyleRoundedShape *shape);
    virtual bool readFrame(IXmlStreamReader *reader, IStyleFrame *frame);
    virtual bool readRect(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleRect *rect);
    virtual bool readLine(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleLine *line);
    virtual bool readEllipse(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleEllipse *ellipse);
    virtual bool readPolygon(IXmlStreamReader *reader, IStyleObjectTree *tree, StylePolygon *polygon);
    virtual bool readPath(IXmlStreamReader *reader, IStyleObjectTree *tree, StylePath *path);
    virtual bool readPathPart(IXmlStreamReader *reader, StylePathPart &part);
    virtual bool readText(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleText *text);
    virtual bool readChildren(IXmlStreamReader *reader, IStyleObjectTree *tree, const QString &element,
                              StyleObject *parent);
    virtual bool readRoot(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *root);
    virtual bool readComponents(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *container);
    virtual bool readArtboards(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *container);
    virtual bool readArtboard(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleArtboard *artboard);
    virtual bool readCompound(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleCompound *compound);
    virtual bool readGrid(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleGrid *grid);
    virtual bool readGroup(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleGroup *group);
    virtual bool readComponent(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleComponent *component);
    virtual bool readState(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleComponent *component,
                           StyleObject *state);
    virtual bool readMetainfo(IXmlStreamReader *reader, StyleComponent *component);
    virtual bool readMask(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleMask *mask);
    virtual bool readMargins(IXmlStreamReader *reader, QMarginsF &margins);
    virtual bool readPadding(IXmlStreamReader *reader, QMarginsF &padding);
    virtual bool readConstraints(IXmlStreamReader *reader, StyleConstraints &constraints);
    virtual bool readFill(IXmlStreamReader *reader, StyleFill &fill);
    virtual bool readTexture(IXmlStreamReader *reader, StyleTexture &texture);
    virtual bool readGradient(IXmlStreamReader *reader, StyleGradient &gradient);
    virtual bool readStroke(IXmlStreamReader *reader, StyleStroke &stroke);
    virtual bool readEffects(IXmlStreamReader *reader, StyleShapeEffects &effects);
    virtual bool readFont(IXmlStreamReader *reader, StyleFont &font);
    virtual bool readColorLink(const QXmlStreamAttributes &attributes, QUuid &uid);
    virtual bool readTextAttributes(IXmlStreamReader *reader, StyleTextAttributes &attributes);
    virtual bool readTextFrame(IXmlStreamReader *reader, StyleTextFrame &frame);
    virtual bool readBlocks(IXmlStreamReader *reader, QList<StyleTextBlock> &blocks);
    virtual bool readBlock(IXmlStreamReader *reader, StyleTextBlock &block);
    virtual bool readRectGeometry(IXmlStreamReader *reader, QRectF &rect);
    virtual bool readPoint(IXmlStreamReader *reader, const QString &element, QPointF &point);
    virtual bool readColor(const QXmlStreamAttributes &attributes, const QString &attribute, QColor &color);
    virtual bool readIntElement(IXmlStreamReader *reader, const QString &element, int &value);
    virtual bool readDoubleElement(IXmlStreamReader *reader, const QString &element, double &value);
    virtual bool readTextElement(IXmlStreamReader *reader, const QString &element, QString &value);
    virtual bool readBoolElement(IXmlStreamReader *reader, const QString &element, bool &value);
    virtual QUuid readUuid(IXmlStreamReader *reader);

protected:
    void addError(int code, const QString &arg1 = QString(), const QString &arg2 = QString());
    // Counts one more object or list item; false (with an error line) once a bound is passed.
    bool countObject();
    // False (with an error line) when the theme table would hold more than
    // MaximumThemeValues values with that many more entries or themes.
    bool themeValuesFit(const StyleObjectTheme *theme, int moreEntries, int moreThemes);
    // False (with an error line) when the read tree would cache more shadow
    // bytes or paint more grid tiles than the budgets allow.
    bool checkPaintBudgets(IStyleObjectTree *tree);
    // The line for an object the tree refused to create under parent.
    void addRefusal(const StyleObject *parent, const QString &element);
    bool readContainerChildren(IXmlStreamReader *reader, IStyleObjectTree *tree, StyleObject *container);

private:
    IStyleObjectTree *m_tree;
    QString m_errorString;
    int m_depth = 0;
    int m_objects = 0;
    qint64 m_imageBytes = 0;
    bool m_limitReported = false;
};

} // namespace dc

#endif // DC_STYLEOBJECTREADER_H
