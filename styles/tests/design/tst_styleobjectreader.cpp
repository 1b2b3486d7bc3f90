/*
 * Checks that a StyleObjectReader fills a StyleObjectTree with the same objects, themes and
 * resources from plain XML and from its Fast Infoset encoding, and that unusable or too costly
 * documents are refused with known error lines. A test makes an empty tree, gives it to a reader,
 * calls read with a path or with an open device and a display name, then looks at the tree or at
 * errorString. The sample is converted to Fast Infoset once in initTestCase, and later tests and
 * data functions rely on the two paths it stores. The helpers in the unnamed namespaces load
 * fixtures, compare themes and build documents whose cost is set by a count. Where a refusal has a
 * specific cause, its line precedes the general structure error that names the document.
 */
#include "designdocuments.h"

#include <fastinfosetdocuments.h>
#include <sequentialdevice.h>

#include <styleobjectreader.h>

#include <styleobjectpainter.h>

#include <stylecomponent.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleprimitives.h>
#include <styleshapecontainer.h>
#include <styleshapeeffect.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>

using namespace dc;

namespace {

// The directory macro is joined to "/design/" by literal concatenation, so the build has to define
// it as a quoted string, not as a bare path.
QString dataPath(const QString &name)
{
    return QStringLiteral(ORVANE_TEST_DATA_DIR "/design/") + name;
}

// An empty result stands both for a file that cannot be opened and for one without content.
// Callers that must tell a missing fixture from a refused document check for emptiness before they
// read.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Compares by index, so the same colours in another order count as a difference. The first
// mismatch ends the comparison and puts its place into why; on success why is left as it was. Each
// list has its length compared before its entries, which keeps the index valid for both themes.
bool sameThemes(const StyleObjectTheme *a, const StyleObjectTheme *b, QString *why)
{
    // Sets the reason and returns false in one expression, so each check below can simply return
    // its result.
    auto fail = [why](const QString &text) {
        *why = text;
        return false;
    };
    if (a->currentTheme() != b->currentTheme() || a->themeCount() != b->themeCount())
        return fail(QStringLiteral("themes"));
    for (int i = 0; i < a->themeCount(); ++i) {
        if (a->themeName(i) != b->themeName(i))
            return fail(QStringLiteral("theme name %1").arg(i));
    }
    if (a->colorCount() != b->colorCount())
        return fail(QStringLiteral("colour count"));
    for (int i = 0; i < a->colorCount(); ++i) {
        const StyleThemeColor &x = a->colorAt(i), &y = b->colorAt(i);
        if (x.name != y.name || x.uid != y.uid || x.values.size() != y.values.size())
            return fail(QStringLiteral("colour %1").arg(i));
        // The value lists were found equally long just above, so v is a valid index into both. A
        // colour's values are compared position by position, and the message gives both the colour
        // and the value index.
        for (int v = 0; v < x.values.size(); ++v) {
            if (!(x.values[v].fill == y.values[v].fill) || x.values[v].exclusive != y.values[v].exclusive)
                return fail(QStringLiteral("colour %1 value %2").arg(i).arg(v));
        }
    }
    if (a->fontCount() != b->fontCount())
        return fail(QStringLiteral("font count"));
    for (int i = 0; i < a->fontCount(); ++i) {
        const StyleThemeFont &x = a->fontAt(i), &y = b->fontAt(i);
        if (x.name != y.name || x.uid != y.uid || x.values != y.values)
            return fail(QStringLiteral("font %1").arg(i));
    }
    if (a->resourceCount() != b->resourceCount())
        return fail(QStringLiteral("resource count"));
    for (int i = 0; i < a->resourceCount(); ++i) {
        // The decoded image is compared as well as the raw content, so octets that arrive intact
        // but decode differently still show up. QImage compares the pixels here, not just the
        // handles.
        const StyleResource &x = a->resourceAt(i), &y = b->resourceAt(i);
        if (x.uid != y.uid || x.name != y.name || x.content != y.content || x.format != y.format
            || x.image != y.image)
            return fail(QStringLiteral("resource %1").arg(i));
    }
    return true;
}

// Takes the first child of the artboards container, so the tests that use it see one board even if
// a document has several. Pass a tree that has been read successfully; the result points into that
// tree and must not outlive it.
StyleObject *artboard(StyleObjectTree &tree)
{
    return childAt(tree.getObject(tree.artboards()), 0);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and finds a data function by
// its name, the test's name with _data appended. A new test therefore has to be declared among
// these slots to run at all, and a renamed one needs its data function renamed with it.
class tst_StyleObjectReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by name before any other, data functions included, which is why
    // those may already use the paths set here.
    void initTestCase();
    void xmlAndFastInfosetGiveEqualTrees();
    void themesAndResources();
    void objectsAndTheirProperties();
    void appearanceRecords();
    void textProperties();
    void textInPiecesIsJoined_data();
    void textInPiecesIsJoined();
    void componentStates();
    void errorLines_data();
    void errorLines();
    void missingFile();
    void badDocumentsFailCleanly_data();
    void badDocumentsFailCleanly();
    void secondThemesReplacesFirst();
    void truncatedFastInfosetFails();
    void hostileCountsAreBounded();
    void treeRefusalHasReason();
    void numbersAsTheLocaleReadsThem_data();
    void numbersAsTheLocaleReadsThem();
    void costlyDocumentsAreRefused_data();
    void costlyDocumentsAreRefused();
    void hugeGradientsAreBounded_data();
    void hugeGradientsAreBounded();
    void gradientBrushIsBounded();
    void outsideShapesAreRefused_data();
    void outsideShapesAreRefused();
    void deliveredInPieces_data();
    void deliveredInPieces();

private:
    // Holds the converted sample and the other files the tests write. The directory is removed
    // with this object, so its files exist only for the duration of the run.
    QTemporaryDir m_dir;
    // Path of the XML sample in the test data; it is read and never written.
    QString m_xml;
    // Path of the same sample in Fast Infoset form, created in the temporary directory by
    // initTestCase.
    QString m_binary;
};

// Failing here stops the whole run, as the other tests would otherwise fail on a missing or
// half-written binary sample.
void tst_StyleObjectReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_xml = dataPath(QStringLiteral("sample.design"));
    m_binary = m_dir.filePath(QStringLiteral("sample.designq"));
    // The file is closed and flushed when this local object goes out of scope at the end of the
    // function, before another test opens it by path.
    QFile out(m_binary);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const QByteArray binary = DesignDocuments::toFastInfoset(fileBytes(m_xml));
    // Shows that the conversion really produced the binary form; otherwise the comparisons between
    // encodings could compare XML with XML. The length 4 is given because the octets contain
    // zeros: built from the bare literal, the array would end after the first octet and the check
    // would be weaker.
    QVERIFY(binary.startsWith(QByteArray("\xE0\x00\x00\x01", 4)));
    out.write(binary);
}

// Reads the sample once per encoding and compares the two results with each other, not with
// expected values. Those are checked on the XML side by the tests that follow, and equality
// carries them over to the binary side.
void tst_StyleObjectReader::xmlAndFastInfosetGiveEqualTrees()
{
    StyleObjectTree fromXml;
    StyleObjectReader xmlReader(&fromXml);
    QVERIFY2(xmlReader.read(m_xml), qPrintable(xmlReader.errorString()));
    // A successful read has to leave no text behind, so a warning that does not fail the document
    // would be noticed here.
    QCOMPARE(xmlReader.errorString(), QString());

    StyleObjectTree fromBinary;
    StyleObjectReader binaryReader(&fromBinary);
    QVERIFY2(binaryReader.read(m_binary), qPrintable(binaryReader.errorString()));

    // Two empty trees would compare equal, so the first tree must be shown to have content before
    // the comparison means anything.
    QVERIFY(childCount(fromXml.getObject(fromXml.root())) > 0);
    QVERIFY(isEqualRecursive(fromXml.getObject(fromXml.root()), fromBinary.getObject(fromBinary.root())));
    // Components are compared from their own starting object in addition to the root.
    QVERIFY(isEqualRecursive(fromXml.getObject(fromXml.components()),
                             fromBinary.getObject(fromBinary.components())));
    // Filled by sameThemes only when it finds a difference; it becomes the failure message, so the
    // output names the entry that differs and not just the fact.
    QString why;
    QVERIFY2(sameThemes(fromXml.theme(), fromBinary.theme(), &why), qPrintable(why));

    // The resource octets arrive as octets in both encodings.
    const StyleObjectTheme *theme = fromBinary.theme();
    // The explicit length is needed again, since the content starts with a zero octet and would
    // otherwise be taken as empty.
    QCOMPARE(theme->resourceAt(1).content, QByteArray("\x00\x01\x02\x03\x04\x05", 6));
}

// Checks expected values for the theme side of the sample. Values are found by index, so value 0
// of a colour or font belongs to the first theme and value 1 to the second; reordering entries in
// the sample breaks these lines.
void tst_StyleObjectReader::themesAndResources()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.read(m_xml));
    const StyleObjectTheme *theme = tree.theme();
    QCOMPARE(theme->themeCount(), 2);
    QCOMPARE(theme->themeName(0), QStringLiteral("Light Theme"));
    QCOMPARE(theme->themeName(1), QStringLiteral("Dark Theme / Qt"));
    QCOMPARE(theme->currentTheme(), 0);
    QCOMPARE(theme->colorCount(), 2);
    const StyleThemeColor &button = theme->colorAt(0);
    QCOMPARE(button.uid, QUuid::fromString(QStringLiteral("A1000000-0000-0000-0000-000000000001")));
    // One value for each of the two themes. A failed comparison leaves the function, so the
    // indexes 0 and 1 below are only reached when they exist.
    QCOMPARE(button.values.size(), 2);
    QVERIFY(button.values[0].exclusive);         // an absent inverse flag is true
    QCOMPARE(button.values[1].fill.color(), QColor(0x2b, 0x2b, 0x2b));
    const StyleThemeColor &accent = theme->colorAt(1);
    QCOMPARE(accent.values[0].fill.opacity(), 0.5);
    QVERIFY(!accent.values[1].exclusive);
    // A colour may have no fill in one theme and a half-transparent one in the other, so the two
    // values of this colour are independent of each other.
    QCOMPARE(accent.values[1].fill.fillType(), int(StyleFill::None));

    QCOMPARE(theme->fontCount(), 1);
    QCOMPARE(theme->fontAt(0).values.size(), 2);
    QCOMPARE(theme->fontAt(0).values[1].font.weight(), 500);   // "Semibold"
    QCOMPARE(theme->fontAt(0).values[1].font.style(), int(StyleFont::Italic));

    QCOMPARE(theme->resourceCount(), 2);
    QCOMPARE(theme->resourceAt(0).image.size(), QSize(4, 4));
    // Reading one pixel shows that the image was really decoded; the size alone could come from
    // the header.
    QCOMPARE(theme->resourceAt(0).image.pixelColor(1, 1), QColor(0, 128, 255));
    QCOMPARE(theme->resourceAt(1).format, int(StyleResource::Media));
    // A media resource keeps its octets as content and has no decoded image, unlike the resource
    // before it.
    QVERIFY(theme->resourceAt(1).image.isNull());
}

// Goes through the objects on the sample's board, one kind after another, and checks what each
// kind stores beyond the common shape properties. Objects are looked up by name, so renaming one
// in the sample makes its lookup return null and stops the test there.
void tst_StyleObjectReader::objectsAndTheirProperties()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.read(m_xml));
    StyleArtboard *board = style_cast<StyleArtboard>(artboard(tree));
    QVERIFY(board);
    QCOMPARE(board->name(), QStringLiteral("Board"));
    QVERIFY(board->isFixedSize());
    QCOMPARE(board->frameSize(), QSizeF(200, 120));
    QVERIFY(board->isClipping());
    QCOMPARE(board->padding(), QMarginsF(4, 4, 0, 0));
    QCOMPARE(board->radius().topLeft, 6.0);
    QCOMPARE(board->border(), QMarginsF(1, 0, 0, 0));
    QCOMPARE(board->opacity(), 0.9);
    QCOMPARE(board->composition(), 1);
    // Counts direct children only. Adding an object to the sample's board means changing this
    // number too.
    QCOMPARE(board->childCount(), 9);

    // The namespace is spelled out because this class derives from QObject: inside a member
    // function, a plain findChild would be taken for QObject's own member and would search QObject
    // children instead of style objects.
    StyleRect *box = style_cast<StyleRect>(dc::findChild(board, QStringLiteral("Box")));
    QVERIFY(box);
    QCOMPARE(box->rect(), QRectF(0, 0, 40, 20));
    QVERIFY(box->isProportional());
    QCOMPARE(box->translate(), QPointF(10, 12));
    QCOMPARE(box->rotation(), 15.0);
    QCOMPARE(box->centerRatioX(), 0.25);
    QCOMPARE(box->centerRatioY(), 0.75);
    QCOMPARE(box->margins(), QMarginsF(1, 0, 0, 0));
    QVERIFY(box->constraints().anchorLeft());
    QVERIFY(box->constraints().anchorTop());
    QVERIFY(box->constraints().fixedWidth());
    // The anchors that are set are checked together with one that is not, so a reader that
    // switched on all the flags would fail.
    QVERIFY(!box->constraints().anchorRight());
    // Limits work per side. The minimum is 10 wide with its height at the general lower bound, the
    // maximum is 500 high with its width at the general upper bound.
    QCOMPARE(box->minimumSize(), QSizeF(10, MinimumShapeSize));
    QCOMPARE(box->maximumSize(), QSizeF(MaximumShapeSize, 500));

    // A static_cast does not test the type, so the check below only proves that an object of this
    // name exists. The sample has to keep this object a line, and the same holds for the other
    // static casts in this function.
    StyleLine *rule = static_cast<StyleLine *>(dc::findChild(board, QStringLiteral("Rule")));
    QVERIFY(rule);
    QVERIFY(!rule->isVisible());
    QCOMPARE(rule->constraints().align(), int(StyleConstraints::AlignTop));
    QCOMPARE(rule->constraints().verticalSpacing(), 3.0);
    QCOMPARE(rule->p2(), QPointF(100, 0));

    StyleEllipse *dot = static_cast<StyleEllipse *>(dc::findChild(board, QStringLiteral("Dot")));
    QVERIFY(dot);
    QCOMPARE(dot->type(), int(Ellipse));
    QVERIFY(dot->isProportional());
    QCOMPARE(dot->ellipseRadii(), QPointF(10, 8));

    StylePolygon *star = static_cast<StylePolygon *>(dc::findChild(board, QStringLiteral("Star")));
    QVERIFY(star);
    QCOMPARE(star->verticeCount(), 5);
    QCOMPARE(star->innerRatio(), 0.5);
    QCOMPARE(star->size(), QSizeF(30, 30));

    StylePath *tick = static_cast<StylePath *>(dc::findChild(board, QStringLiteral("Tick")));
    QVERIFY(tick);
    // The count is checked first, which makes index 3, the closing part, valid.
    QCOMPARE(tick->parts().size(), 4);
    QCOMPARE(int(tick->parts().at(3).type), int(StylePathPart::Close));
    QCOMPARE(tick->scaleAlgorithmX(), 1);

    StyleCompound *ring = static_cast<StyleCompound *>(dc::findChild(board, QStringLiteral("Ring")));
    QVERIFY(ring);
    QCOMPARE(ring->operation(), 2);
    // The two operands are ordinary children of the compound, so they are counted and reached like
    // the children of any container.
    QCOMPARE(ring->childCount(), 2);

    StyleGrid *grid = static_cast<StyleGrid *>(dc::findChild(board, QStringLiteral("Dots")));
    QVERIFY(grid);
    QCOMPARE(grid->gridSize(), QSizeF(60, 20));
    QCOMPARE(grid->gridPaddingX(), 2.0);
    QCOMPARE(grid->gridPaddingY(), 1.0);

    StyleMask *mask = style_cast<StyleMask>(dc::findChild(board, QStringLiteral("Window")));
    QVERIFY(mask);
    // A clipping child is still a child: there are two children and one of them clips. isClipChild
    // then confirms that it is the one named Hole.
    QCOMPARE(mask->childCount(), 2);
    QCOMPARE(mask->clipCount(), 1);
    QVERIFY(mask->isClipChild(dc::findChild(mask, QStringLiteral("Hole"))));
}

void tst_StyleObjectReader::appearanceRecords()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.read(m_xml));
    StyleObject *board = artboard(tree);
    // The appearance is reached through an interface and not through a shape class, since an
    // artboard has a stroke as well. The reference points into the tree, which has to stay alive
    // while it is used.
    const StyleStroke &stroke = style_cast<IStyleShapeAppearance>(board)->stroke();
    QCOMPARE(stroke.style(), int(StyleStroke::Dash));
    QCOMPARE(stroke.cap(), int(StyleStroke::RoundCap));
    QCOMPARE(stroke.join(), int(StyleStroke::BevelJoin));
    QCOMPARE(stroke.alignType(), int(StyleStroke::Outside));
    QCOMPARE(stroke.width(), 2.0);
    QCOMPARE(stroke.miterLimit(), 3.0);
    QCOMPARE(stroke.fill().color(), QColor(Qt::black));

    StyleShape *box = style_cast<StyleShape>(dc::findChild(board, QStringLiteral("Box")));
    const StyleFill &fill = box->fill();
    QCOMPARE(fill.fillType(), int(StyleFill::Gradient));
    QVERIFY(!fill.isTransparent());
    QCOMPARE(fill.gradient().type, int(StyleGradient::Radial));
    QCOMPARE(fill.gradient().units, int(StyleGradient::ObjectBoundingBox));
    QCOMPARE(fill.gradient().radius, 0.5);
    QCOMPARE(fill.gradient().focal, QPointF(0.4, 0.4));
    QCOMPARE(fill.gradient().stops.size(), 2);
    // fromRgba takes alpha first and keeps it: 0x80 is an alpha of 128 over pure blue. The plain
    // QRgb constructor of QColor would drop the alpha and make the colour opaque.
    QCOMPARE(fill.gradient().stops.at(1).second, QColor::fromRgba(0x800000ff));

    // The inside shadow is skipped; an effect with only offsetX keeps (0, 4).
    QCOMPARE(box->effects().size(), 2);
    // The effects are held by a base type, so the dynamic casts yield null if an entry is another
    // kind of effect, and the check after them stops the test before either is used.
    auto *first = dynamic_cast<StyleShapeShadow *>(box->effects().at(0));
    auto *second = dynamic_cast<StyleShapeShadow *>(box->effects().at(1));
    QVERIFY(first && second);
    QCOMPARE(first->blurRadius(), 8.0);
    QCOMPARE(QPointF(first->offsetX(), first->offsetY()), QPointF(2, 3));
    // Alpha 0x40 is 64 here, while the second shadow has alpha 40 in decimal; the two values are
    // different even though they look alike.
    QCOMPARE(first->fill().color(), QColor::fromRgba(0x40000000));
    QCOMPARE(second->blurRadius(), 16.0);
    QCOMPARE(QPointF(second->offsetX(), second->offsetY()), QPointF(0, 4));
    QCOMPARE(second->fill().color(), QColor(0, 0, 0, 40));

    StyleShape *tick = style_cast<StyleShape>(dc::findChild(board, QStringLiteral("Tick")));
    QCOMPARE(tick->stroke().cap(), int(StyleStroke::FlatCap));
    // The stroke's colour is a link to a theme colour. The identifier is that of the second theme
    // colour, so what is checked is the reference and not a resolved colour.
    QCOMPARE(tick->stroke().fill().colorLink(), QUuid::fromString(QStringLiteral("A1000000-0000-0000-0000-000000000002")));
    // A stroke without its own cap attribute is square.
    QCOMPARE(style_cast<StyleShape>(dc::findChild(board, QStringLiteral("Rule")))->stroke().cap(),
             int(StyleStroke::SquareCap));

    StyleShape *dot = style_cast<StyleShape>(dc::findChild(board, QStringLiteral("Dot")));
    QCOMPARE(dot->fill().fillType(), int(StyleFill::Texture));
    QCOMPARE(dot->fill().texture().scaleBehavior, int(StyleTexture::Fit));
    QCOMPARE(dot->fill().texture().resource, QUuid::fromString(QStringLiteral("A3000000-0000-0000-0000-000000000001")));
}

// Looks at the text itself, at its font and paragraph settings, and at the blocks that format
// ranges of it.
void tst_StyleObjectReader::textProperties()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.read(m_xml));
    StyleText *text = style_cast<StyleText>(dc::findChild(artboard(tree), QStringLiteral("Caption")));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Hello &World"));
    QCOMPARE(text->font().weight(), 700);
    QVERIFY(text->font().underline());
    QCOMPARE(text->font().capitalization(), int(StyleFont::SmallCaps));
    QCOMPARE(text->font().letterSpacing(), 0.0);   // a value that does not convert is ignored
    QCOMPARE(text->textAttributes().lineHeight, 14.0);
    QCOMPARE(text->textAttributes().afterSpacing, -1.0);
    QCOMPARE(int(text->textAttributes().alignment), 0x82);
    QCOMPARE(text->textFrame().type, int(StyleTextFrame::AutoWidth));
    QCOMPARE(text->textFrame().height, 16.0);
    QCOMPARE(text->blocks().size(), 2);
    // Positions count characters of the decoded text. "Hello &World" has 12 characters, so a block
    // at 5 with length 7 covers " &World" and ends exactly at 12; counted in the source, where the
    // ampersand is written as an entity, the range would stop short.
    QCOMPARE(text->blocks().at(1).pos, 5);
    QCOMPARE(text->blocks().at(1).len, 7);
    QCOMPARE(text->blocks().at(1).stroke.fill().color(), QColor(0, 0, 255));
}

void tst_StyleObjectReader::textInPiecesIsJoined_data()
{
    QTest::addColumn<bool>("binary");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// A comment or a CDATA section splits an element's text into several
// tokens, and a Fast Infoset encoder writes such text as several chunks.
void tst_StyleObjectReader::textInPiecesIsJoined()
{
    QFETCH(bool, binary);
    QByteArray document = fileBytes(m_xml);
    const QByteArray whole = "<RawText>Hello &amp;World</RawText>";
    // replace does nothing when it finds no match, so without this check a reworded sample would
    // leave the text in one piece and the test would pass without testing anything.
    QVERIFY(document.contains(whole));
    // The text now arrives as "Hel", "lo ", "&" and "World", with a comment in between. Inside the
    // CDATA section the ampersand stands for itself and needs no escape, and the space before the
    // section has to survive the joining.
    document.replace(whole, "<RawText>Hel<!--split-->lo <![CDATA[&]]>World</RawText>");
    if (binary)
        document = DesignDocuments::toFastInfoset(document);
    // The buffer works directly on document and takes no copy, so the replacement and the
    // conversion have to be finished before it is created.
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.read(&buffer, QStringLiteral("pieces.design")), qPrintable(reader.errorString()));
    StyleText *text = style_cast<StyleText>(dc::findChild(artboard(tree), QStringLiteral("Caption")));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Hello &World"));
    // What follows the text is still read.
    QCOMPARE(text->font().weight(), 700);
    // Reading on to the right place after the last piece matters as much as the joined text: if
    // the end of the element were missed, the font or the blocks after it would be lost.
    QCOMPARE(text->blocks().size(), 2);
}

void tst_StyleObjectReader::componentStates()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.read(m_xml));
    // The search starts at the components container, not at the artboard used by the other tests.
    StyleComponent *button = style_cast<StyleComponent>(
            dc::findChild(tree.getObject(tree.components()), QStringLiteral("Qt / PushButton"), Qt::CaseSensitive, false));
    QVERIFY(button);
    QVERIFY(button->isPublished());
    QCOMPARE(button->stateCount(), 3);
    QCOMPARE(button->activeStateIndex(), 1);
    QCOMPARE(button->stateName(0), QStringLiteral("Normal"));
    // A state without a name is accepted and reports an empty name; it still counts as a state and
    // keeps its index.
    QCOMPARE(button->stateName(2), QString());
    QCOMPARE(button->canonical().width, 80.0);
    StyleComponentState *normal = button->state(0);
    QCOMPARE(int(normal->contentAlignment()), 0x81);
    QCOMPARE(normal->frameSize(), QSizeF(80, 24));
    QCOMPARE(normal->radius().bottomRight, 3.0);
    // As with the stroke in the appearance test, the state's fill refers to a theme colour by its
    // identifier.
    QCOMPARE(normal->fill().colorLink(), QUuid::fromString(QStringLiteral("A1000000-0000-0000-0000-000000000001")));
    QVERIFY(dc::findChild(normal, QStringLiteral("[Text]"), Qt::CaseSensitive, false));
    QCOMPARE(button->state(1)->opacity(), 0.8);
}

void tst_StyleObjectReader::errorLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    // The text is inserted last, so percent signs in a path are not taken for placeholders.
    // line(2, "x") gives "Error: 2. x" followed by a carriage return and a line feed.
    auto line = [](int code, const QString &text) { return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(text); };
    const QString bad = dataPath(QStringLiteral("bad/"));
    // A format that is not recognised gives this one line and no structure error, because reading
    // never gets as far as the structure.
    QTest::newRow("zip") << bad + "zip.design"
                         << QStringList{line(2, QStringLiteral("Unknown file format: ") + bad + "zip.design")};
    QTest::newRow("unknown bytes") << bad + "unknown.design"
                                   << QStringList{line(2, QStringLiteral("Unknown file format: ") + bad
                                                                  + "unknown.design")};
    // Here the order matters: the line about the object comes first and the general line naming
    // the file comes last.
    QTest::newRow("unknown element")
            << bad + "unknown-element.design"
            << QStringList{line(5, QStringLiteral("Unknown Object - Type: 0, Name: Triangle")),
                           line(4, QStringLiteral("Design format error structure: ") + bad + "unknown-element.design")};
    QTest::newRow("link") << bad + "link.design"
                          << QStringList{line(5, QStringLiteral("Unknown Object - Type: 4, Name: Link")),
                                         line(4, QStringLiteral("Design format error structure: ") + bad
                                                         + "link.design")};
    QTest::newRow("undecodable image")
            << bad + "bad-image.design"
            << QStringList{line(4, QStringLiteral("Design format error structure: ") + bad + "bad-image.design")};
    QTest::newRow("wrong root") << bad + "wrong-root.design"
                                << QStringList{line(4, QStringLiteral("Design format error structure: ") + bad
                                                               + "wrong-root.design")};
}

void tst_StyleObjectReader::errorLines()
{
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.read(file));
    // The lines already carry their own line ends, so they are joined with nothing between them.
    // Comparing the whole text also catches extra or repeated lines.
    QCOMPARE(reader.errorString(), lines.join(QString()));
}

void tst_StyleObjectReader::missingFile()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const QString name = m_dir.filePath(QStringLiteral("absent.design"));
    QVERIFY(!reader.read(name));
    // A file that is not there gives a single line with code 1, without the structure error that a
    // refused document ends with.
    QCOMPARE(reader.errorString(), QStringLiteral("Error: 1. File not found: %1\r\n").arg(name));
    // The next read starts with a clean error text.
    QVERIFY(reader.read(m_xml));
    QCOMPARE(reader.errorString(), QString());
}

// The rows come from the directory itself, so a file put there is tested without a change here,
// and must be one the reader refuses. Sorting by name keeps the order of the rows stable between
// systems.
void tst_StyleObjectReader::badDocumentsFailCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("binary");
    const QStringList files = QDir(dataPath(QStringLiteral("bad"))).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QTest::addRow("%s", qPrintable(name)) << dataPath(QStringLiteral("bad/") + name) << false;
        const QByteArray bytes = fileBytes(dataPath(QStringLiteral("bad/") + name));
        // Only a complete XML document can be converted. Files that are no XML at all are left out
        // by their first characters, and the cut-off ones, which do begin like XML, by their name.
        if (bytes.startsWith("<?xml") && !name.startsWith(QLatin1String("truncated")))
            QTest::addRow("%s as Fast Infoset", qPrintable(name)) << dataPath(QStringLiteral("bad/") + name) << true;
    }
}

void tst_StyleObjectReader::badDocumentsFailCleanly()
{
    QFETCH(QString, file);
    QFETCH(bool, binary);
    QString path = file;
    if (binary) {
        // Turns "x.design" into "x.designq" in the temporary directory, so the test data itself is
        // not written to. The error text then has to name this path and not the original one.
        path = m_dir.filePath(QFileInfo(file).fileName() + QStringLiteral("q"));
        // The file object belongs to this block, so it is closed and its data is written before
        // the reader opens the same path below.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(DesignDocuments::toFastInfoset(fileBytes(file)));
    }
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.read(path));
    const QString errors = reader.errorString();
    QVERIFY(errors.endsWith(QLatin1String("\r\n")));
    // The structure line is searched for anywhere in the text, since lines about the cause may
    // precede it. A document of unknown format has no structure line and is accepted by its first
    // line instead.
    QVERIFY2(errors.contains(QLatin1String("Error: 4. Design format error structure: ") + path)
                     || errors.startsWith(QLatin1String("Error: 2.")),
             qPrintable(errors));
}

// Covers two opposite rules for repetition. A second list of themes replaces the first, so A and B
// are gone and only C is left; a second resource with the same identifier is ignored, so the name
// stays "one".
void tst_StyleObjectReader::secondThemesReplacesFirst()
{
    const QByteArray xml = "<?xml version=\"1.0\"?><DesignDocument><Themes><Theme name=\"A\"/><Theme name=\"B\"/>"
                           "</Themes><Themes><Theme name=\"C\"/></Themes><Resources>"
                           "<Resource format=\"Media\" uid=\"{A3000000-0000-0000-0000-000000000001}\" name=\"one\"/>"
                           "<Resource format=\"Media\" uid=\"{A3000000-0000-0000-0000-000000000001}\" name=\"two\"/>"
                           "</Resources></DesignDocument>";
    QBuffer buffer;
    buffer.setData(xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.read(&buffer, QStringLiteral("memory")), qPrintable(reader.errorString()));
    QCOMPARE(tree.theme()->themeCount(), 1);
    QCOMPARE(tree.theme()->themeName(0), QStringLiteral("C"));
    QCOMPARE(tree.theme()->resourceCount(), 1);
    QCOMPARE(tree.theme()->resourceAt(0).name, QStringLiteral("one"));
}

void tst_StyleObjectReader::truncatedFastInfosetFails()
{
    const QByteArray binary = DesignDocuments::toFastInfoset(fileBytes(m_xml));
    // Five octets are the four of the header and one more, enough to recognise the format, so the
    // failure is one of structure and not of an unknown file. The last cut drops just three
    // octets: nearly all the content has arrived, and the missing end still has to be noticed.
    for (int cut : {5, 40, int(binary.size() / 2), int(binary.size()) - 3}) {
        QBuffer buffer;
        buffer.setData(binary.left(cut));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        QVERIFY(!reader.read(&buffer, QStringLiteral("cut")));
        // Only the last line is fixed. What comes before it may depend on where the data stops.
        QVERIFY2(reader.errorString().endsWith(QLatin1String("Error: 4. Design format error structure: cut\r\n")),
                 qPrintable(reader.errorString()));
    }
}

void tst_StyleObjectReader::hostileCountsAreBounded()
{
    // A capacity count near the int range reserves nothing of that size.
    const QByteArray xml =
            "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Artboards><Children><Artboard><Children>"
            "<Path name=\"p\"><Parts count=\"2147483647\"><Part type=\"Move\" x=\"1\" y=\"2\"/></Parts></Path>"
            "</Children></Artboard></Children></Artboards></Children></Root></DesignDocument>";
    QBuffer buffer;
    buffer.setData(xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    // The document is accepted in spite of its count of 2147483647, the largest value of a 32-bit
    // int: the parts that are really listed decide, here a single one.
    QVERIFY2(reader.read(&buffer, QStringLiteral("memory")), qPrintable(reader.errorString()));
    StylePath *path = static_cast<StylePath *>(dc::findChild(tree.getObject(tree.root()), QStringLiteral("p")));
    QVERIFY(path);
    QCOMPARE(path->parts().size(), 1);

    // Nesting beyond the bound is refused with a line of its own.
    StyleObjectTree deepTree;
    StyleObjectReader deepReader(&deepTree);
    // Each refusal below uses a tree and a reader of its own, so nothing left from an earlier read
    // can influence it.
    QVERIFY(!deepReader.read(dataPath(QStringLiteral("bad/too-deep.design"))));
    QVERIFY(deepReader.errorString().startsWith(
            QStringLiteral("Error: 8. Data invalid - objects nest deeper than %1 levels\r\n").arg(MaximumTreeDepth)));

    // An image whose header claims 100000 x 100000 pixels is not allocated.
    StyleObjectTree imageTree;
    StyleObjectReader imageReader(&imageTree);
    QVERIFY(!imageReader.read(dataPath(QStringLiteral("bad/huge-image.design"))));
    // The message names the resource, so the beginning of the line is enough to tell which image
    // was refused; the structure error follows it.
    QVERIFY2(imageReader.errorString().startsWith(QStringLiteral("Error: 8. Data invalid - image resource huge.png")),
             qPrintable(imageReader.errorString()));
}

// Component states are levels of the tree that the document's own nesting
// does not count: the tree's bound refuses first, and says why.
void tst_StyleObjectReader::treeRefusalHasReason()
{
    // A component and its state take two levels of the tree for one component in the document. If
    // the bound were 100, 50 components would already fill 100 levels, with the artboard and its
    // containers on top, while the document itself would nest only 50 components.
    const int components = MaximumTreeDepth / 2;
    QByteArray xml = "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Artboards><Children><Artboard><Children>";
    // All the opening tags are written before the closing tags of the next loop, which gives one
    // deep chain and not a row of siblings. Both loops have to use the same count for the XML to
    // be well formed.
    for (int i = 0; i < components; ++i)
        xml += "<Component><States><State><Children>";
    for (int i = 0; i < components; ++i)
        xml += "</Children></State></States></Component>";
    xml += "</Children></Artboard></Children></Artboards></Children></Root></DesignDocument>";
    QBuffer buffer(&xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.read(&buffer, QStringLiteral("memory")));
    QCOMPARE(reader.errorString(),
             QStringLiteral("Error: 8. Data invalid - objects nest deeper than %1 levels\r\n"
                            "Error: 4. Design format error structure: memory\r\n")
                     .arg(MaximumTreeDepth));
}

namespace {

// Wraps the given objects in the smallest document that has an artboard, 100 by 100 in size. The
// text is inserted as it is, so it has to be well-formed XML with its special characters already
// escaped.
QByteArray onBoard(const QByteArray &children)
{
    return "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Artboards><Children>"
           "<Artboard width=\"100\" height=\"100\"><Children>" + children
        + "</Children></Artboard></Children></Artboards></Children></Root></DesignDocument>";
}

// The document grows with the sum of the two numbers, the theme table with their product: 1000
// colours and 256 themes are 1256 short elements but 256000 values. The elements carry no values
// of their own, so the names alone create that cost.
QByteArray themes(int colours, int themeCount)
{
    QByteArray xml = "<?xml version=\"1.0\"?><DesignDocument><Themes>";
    for (int c = 0; c < colours; ++c)
        xml += "<Color name=\"c" + QByteArray::number(c) + "\"/>";
    for (int t = 0; t < themeCount; ++t)
        xml += "<Theme name=\"t" + QByteArray::number(t) + "\"/>";
    return xml + "</Themes></DesignDocument>";
}

// Each rectangle carries one drop shadow, whose image grows with the square of the side. Three
// rectangles of side 4000 already cover 48 million pixels, and 24 of them cover 384 million.
QByteArray shadowedRects(int count, int side)
{
    QByteArray rects;
    for (int i = 0; i < count; ++i) {
        rects += "<Rect left=\"0\" top=\"0\" width=\"" + QByteArray::number(side) + "\" height=\""
            + QByteArray::number(side) + "\"><Appearance><Effects><Effect Type=\"dropShadow\" blurRadius=\"8\"/>"
            "</Effects></Appearance></Rect>";
    }
    return onBoard(rects);
}

// The children all lie on the same unit square, so more of them do not make the tile larger. The
// grid measures 1000 by 1000 against a tile of 1 by 1, which asks for far more tiles than a small
// document suggests, and the painted objects are tiles times children.
QByteArray grid(int children)
{
    QByteArray cells;
    for (int i = 0; i < children; ++i)
        cells += "<Rect left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>";
    return onBoard("<Grid gridWidth=\"1000\" gridHeight=\"1000\"><Children>" + cells + "</Children></Grid>");
}

} // namespace

// A few kilobytes must not cost gigabytes or minutes: the theme table, the
// shadow images and the grid tiles a document asks for are budgeted as a
// whole; a document just within each budget still reads.
void tst_StyleObjectReader::numbersAsTheLocaleReadsThem_data()
{
    // The column holds only the text; the expected number is worked out in the test, so a new row
    // needs nothing but the string.
    QTest::addColumn<QString>("text");
    // Besides plain decimals there are values at the limits of a double: 9007199254740993 is 2 to
    // the power of 53 plus 1 and has to be rounded, and 1.0000000000000002 is the next double
    // after 1. The rest covers long digit strings, exponents, surrounding blanks, bare points,
    // doubled signs, overflow and words.
    const char *const texts[] = {
        "15", "-12.375", "0.1", "0.3", "2.675", "123456.789", "1.0000000000000002", "0.000001",
        "3.14159265358979", "9007199254740991", "9007199254740993", "1234567890.12345678",
        "0.1234567890123456789012", "0.0000000000000000000001", "-0", "0", "007.50",
        "1e3", "-2.5E-3", " 7", "7 ", ".5", "5.", "+5", "1.2.3", "--1", "-", "abc", "", "1e400", "nan", "inf"};
    // An empty string would leave its row without a usable name in the test output, so that one
    // gets a word instead.
    for (const char *text : texts)
        QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
}

void tst_StyleObjectReader::numbersAsTheLocaleReadsThem()
{
    // A number is exactly what the C locale reads, and nothing (0) when that
    // is no finite number, whichever way it is parsed. Margins are stored
    // as they come, so the shape shows the value read.
    QFETCH(QString, text);
    bool ok = false;
    // Two checks are needed: text that is no number clears ok, while words such as "nan" may
    // convert without an error and are caught by the test for a finite value. Either way the
    // margin is expected to be 0.
    double expected = text.toDouble(&ok);
    if (!ok || !std::isfinite(expected))
        expected = 0;
    // The texts are put into the attribute unescaped, which works because none of them contains a
    // quote, an ampersand or an angle bracket.
    const QByteArray xml = onBoard("<Rect name=\"Box\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" marginLeft=\""
                                   + text.toUtf8() + "\"/>");
    for (const QByteArray &bytes : {xml, DesignDocuments::toFastInfoset(xml)}) {
        // The elements of the list are constant, while QBuffer needs an array it may write to,
        // hence the copy.
        QByteArray data = bytes;
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        QVERIFY2(reader.read(&buffer, QStringLiteral("memory")), qPrintable(reader.errorString()));
        auto *box = style_cast<StyleRect>(dc::findChild(artboard(tree), QStringLiteral("Box")));
        QVERIFY(box);
        const double actual = box->margins().left();
        // Compared with == on purpose: QCOMPARE treats nearly equal doubles as equal, and would
        // take 1 for 1.0000000000000002. The message prints 17 significant digits, enough to tell
        // any two doubles apart.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 read as %2, expected %3")
                                                        .arg(text)
                                                        .arg(actual, 0, 'g', 17)
                                                        .arg(expected, 0, 'g', 17)));
    }
}

void tst_StyleObjectReader::costlyDocumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");
    // The division rounds down, so one colour more always passes the budget and the plain quotient
    // never does. With a budget of 1000, 1000 / 256 is 3: four colours in 256 themes are 1024
    // values and refused, three are 768 and accepted.
    const qint64 values = StyleObjectReader::MaximumThemeValues;
    QTest::newRow("colours times themes") << themes(int(values / 256) + 1, 256)
                                          << QStringLiteral("more than %1 theme values").arg(values);
    // The same budget reached with few themes and very many colours, to show that the product
    // counts and not either number alone.
    QTest::newRow("themes times colours") << themes(int(values / 3) + 1, 3)
                                          << QStringLiteral("more than %1 theme values").arg(values);
    QTest::newRow("theme values within") << themes(int(values / 256), 256) << QString();
    // The large image's header alone (8192 x 8192) passes the bound of one
    // image; the one before it leaves no room for its 256 MB.
    QTest::newRow("image bytes") << fileBytes(dataPath(QStringLiteral("hostile/image-budget.design")))
                                 << QStringLiteral("image resources take more than %1 bytes")
                                            .arg(StyleObjectReader::MaximumImageBytes);
    QTest::newRow("shadows") << shadowedRects(24, 4000)
                             << QStringLiteral("shadows take more than %1 bytes")
                                        .arg(StyleObjectReader::MaximumShadowBytes);
    // An empty error text marks a row that has to be read successfully. It keeps the budget from
    // being tightened so far that ordinary documents fail.
    QTest::newRow("shadows within") << shadowedRects(3, 4000) << QString();
    // A grid's tiles are taken at their upper bound, MaximumGridCells, so the budget divided by
    // that bound is the number of children still allowed; one more exceeds it.
    QTest::newRow("grid tiles times children")
            << grid(int(StyleObjectReader::MaximumGridWork / MaximumGridCells) + 1)
            << QStringLiteral("grids paint more than %1 objects").arg(StyleObjectReader::MaximumGridWork);
    QTest::newRow("grid within") << grid(int(StyleObjectReader::MaximumGridWork / MaximumGridCells)) << QString();
}

void tst_StyleObjectReader::costlyDocumentsAreRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const bool read = reader.read(&buffer, QStringLiteral("memory"));
    // Rows within the budget end here: the document has to be read, and there is no error text to
    // compare.
    if (error.isEmpty()) {
        QVERIFY2(read, qPrintable(reader.errorString()));
        return;
    }
    QVERIFY(!read);
    // The column holds only the inner part of the message; the code and the structure line that
    // follows are the same for these refusals and are added here.
    QCOMPARE(reader.errorString(), QStringLiteral("Error: 8. Data invalid - %1\r\n"
                                                  "Error: 4. Design format error structure: memory\r\n")
                                           .arg(error));
}

void tst_StyleObjectReader::hugeGradientsAreBounded_data()
{
    QTest::addColumn<bool>("binary");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// Radii and points of 1e154 and beyond crash Qt's gradient code while
// painting: the document reads, keeps them within the bound, and paints.
void tst_StyleObjectReader::hugeGradientsAreBounded()
{
    QFETCH(bool, binary);
    QByteArray bytes = fileBytes(dataPath(QStringLiteral("hostile/huge-gradient.design")));
    // A missing fixture gives an empty array. Caught here, it is reported as such and not as a
    // document that could not be read.
    QVERIFY(!bytes.isEmpty());
    if (binary)
        bytes = DesignDocuments::toFastInfoset(bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY2(reader.read(&buffer, QStringLiteral("memory")), qPrintable(reader.errorString()));

    StyleObject *board = artboard(tree);
    const QStringList names{QStringLiteral("Radius"), QStringLiteral("Centre"), QStringLiteral("Box"),
                            QStringLiteral("Linear")};
    // A comparison with NaN is false, so a coordinate that is not a number fails here just like
    // one that is too large.
    auto within = [](const QPointF &p) {
        return qAbs(p.x()) <= MaximumGradientCoordinate && qAbs(p.y()) <= MaximumGradientCoordinate;
    };
    for (const QString &name : names) {
        StyleShape *shape = style_cast<StyleShape>(dc::findChild(board, name));
        QVERIFY2(shape, qPrintable(name));
        const StyleGradient &g = shape->fill().gradient();
        QVERIFY2(qAbs(g.radius) <= MaximumGradientCoordinate, qPrintable(name));
        QVERIFY2(within(g.center) && within(g.focal) && within(g.start) && within(g.finalStop), qPrintable(name));
    }
    // The excessive radius ends up exactly on the bound. A smaller value would mean that it was
    // dropped or reset, which the range check above would accept.
    QCOMPARE(style_cast<StyleShape>(dc::findChild(board, QStringLiteral("Radius")))->fill().gradient().radius,
             MaximumGradientCoordinate);

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read and before the image is
        // destroyed; a painter must not outlive its device.
        QPainter painter(&image);
        const QRegion clip(0, 0, 64, 64);
        StyleObjectPainter(&tree).draw(&painter, tree.getObject(tree.root()), &clip);
    }
    // The image started fully transparent, so any alpha at these two points, one near the upper
    // left and one near the lower right, proves that something was painted there.
    QVERIFY(qAlpha(image.pixel(16, 16)) > 0);
    QVERIFY(qAlpha(image.pixel(48, 48)) > 0);
}

// A fill made in code reaches the brush without the reader's check; the
// bounding box scales a bounded value up once more.
void tst_StyleObjectReader::gradientBrushIsBounded()
{
    StyleGradient gradient;
    gradient.type = StyleGradient::Radial;
    gradient.units = StyleGradient::ObjectBoundingBox;
    // With bounding box units the size of 1000 multiplies this once more, to 1e203, and the centre
    // to 1e303. Both are still finite doubles, so the bound has to be applied to the result of the
    // scaling and not only to the input.
    gradient.radius = 1e200;
    gradient.center = QPointF(1e300, -1e300);
    gradient.focal = QPointF(0.5, std::numeric_limits<double>::quiet_NaN());
    gradient.stops = {QGradientStop(0, Qt::red), QGradientStop(1, Qt::blue)};
    StyleFill fill;
    fill.setGradient(gradient);
    fill.setFillType(StyleFill::Gradient);
    const QBrush brush = fill.toBrush(QSizeF(1000, 1000), nullptr);
    // The gradient belongs to the brush, so the pointer is valid only as long as brush exists. It
    // is null for a brush without a gradient, and the type check after that confirms that the cast
    // was right.
    const auto *radial = static_cast<const QRadialGradient *>(brush.gradient());
    QVERIFY(radial);
    QCOMPARE(radial->type(), QGradient::RadialGradient);
    QCOMPARE(radial->radius(), MaximumGradientCoordinate);
    // The sign is kept: each coordinate is moved to the nearer end of the range, so the negative
    // one becomes the negative bound.
    QCOMPARE(radial->center(), QPointF(MaximumGradientCoordinate, -MaximumGradientCoordinate));
    // Qt moves the focal point into the circle; it stays a finite point.
    QVERIFY(qAbs(radial->focalPoint().x()) <= MaximumGradientCoordinate);
    // The focal point went in with NaN as its y value. Since comparisons with NaN are false, this
    // line passes only if a real number came out.
    QVERIFY(qAbs(radial->focalPoint().y()) <= MaximumGradientCoordinate);

    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // No pixel is checked afterwards; reaching the end of the fill is what is tested.
    painter.fillRect(image.rect(), brush);
}

namespace {

// Objects whose names all refer to one long value of the Fast Infoset value
// table: a few hundred kilobytes that deliver a gigabyte of names.
QByteArray sharedValues(int objects, int valueLength)
{
    // Has to be a string that occurs nowhere else in the document, since it is how the shared
    // value is found again in the encoded bytes.
    const QByteArray marker(20, 'N');
    QByteArray children;
    for (int i = 0; i < objects; ++i)
        children += "<Rect name=\"" + marker + "\" left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>";
    return FastInfosetDocuments::lengthenSharedValue(DesignDocuments::toFastInfoset(onBoard(children)), marker,
                                                    valueLength);
}

} // namespace

void tst_StyleObjectReader::outsideShapesAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");

    QByteArray attributes = "<Rect";
    // The number in the name keeps the attributes distinct; repeated names would make the XML
    // malformed, and it would be refused for that reason and not for their number.
    for (int i = 0; i < 1000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    attributes += "/>";
    QTest::newRow("attributes") << onBoard(attributes)
                                << QStringLiteral("Error: 7. XML Error - An element has too many attributes.\r\n");
    // Four references of eight characters expand to only 32, so it is the declaration itself that
    // is refused and not the size of the expanded text.
    QByteArray entities = onBoard("<Rect name=\"&e;&e;&e;&e;\"/>");
    // The document type has to stand between the XML declaration and the root element. The search
    // text must match the declaration written by onBoard exactly, or nothing is inserted and the
    // references stay undeclared.
    entities.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?><!DOCTYPE DesignDocument [<!ENTITY e \"eeeeeeee\">]>");
    QTest::newRow("entities") << entities
                              << QStringLiteral("Error: 7. XML Error - The document declares entities, which this format does not use.\r\n");
    const QByteArray shared = sharedValues(1000, 256 * 1024);
    QTest::newRow("shared values") << shared
                                   << QStringLiteral("Error: 7. XML Error - FastInfoset::ErrorCode: Maximum number of characters is reached.\r\n");
    // The same shape within the bound is read as usual.
    QTest::newRow("shared values within") << sharedValues(100, 1000) << QString();
}

void tst_StyleObjectReader::outsideShapesAreRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    // An empty document means that building the input went wrong; its refusal would say nothing
    // about the limits tested here.
    QVERIFY(!document.isEmpty());
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const bool read = reader.read(&buffer, QStringLiteral("memory"));
    if (error.isEmpty()) {
        QVERIFY2(read, qPrintable(reader.errorString()));
        return;
    }
    QVERIFY(!read);
    // Here the column holds the whole first line with its line end, so only the closing structure
    // line is added.
    QCOMPARE(reader.errorString(), error + QStringLiteral("Error: 4. Design format error structure: memory\r\n"));
}

void tst_StyleObjectReader::deliveredInPieces_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("piece");
    // Three octets are fewer than the four of the Fast Infoset header, so even recognising the
    // format takes more than one read. The larger piece lets a read end in the middle of later
    // content.
    QTest::newRow("xml, 3 octets a read") << m_xml << 3;
    QTest::newRow("fast infoset, 3 octets a read") << m_binary << 3;
    QTest::newRow("fast infoset, 97 octets a read") << m_binary << 97;
}

void tst_StyleObjectReader::deliveredInPieces()
{
    QFETCH(QString, path);
    QFETCH(int, piece);
    StyleObjectTree whole;
    StyleObjectReader wholeReader(&whole);
    // Reading the same file by its path gives the tree that the piecewise result is measured
    // against.
    QVERIFY2(wholeReader.read(path), qPrintable(wholeReader.errorString()));

    // Stands in for a pipe or a socket: the data comes in order and in small amounts, so a short
    // read must not be taken for the end of the document.
    SequentialDevice device(fileBytes(path), piece);
    StyleObjectTree pieces;
    StyleObjectReader reader(&pieces);
    QVERIFY2(reader.read(&device, QStringLiteral("pipe")), qPrintable(reader.errorString()));
    QVERIFY(isEqualRecursive(whole.getObject(whole.root()), pieces.getObject(pieces.root())));
}

// Supplies main and the application object for the tests. As the test class with Q_OBJECT is
// defined in a source file, the code generated for it is included below, after the full class
// definition it needs.
QTEST_MAIN(tst_StyleObjectReader)
#include "tst_styleobjectreader.moc"
