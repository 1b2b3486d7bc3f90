/*
 * Checks how styled text is measured, laid out and painted, with a font loaded from the test data
 * so that widths do not depend on the machine. makeText() puts a text object into a tree, and
 * testFont() builds the matching QFont, from which the tests compute the expected sizes through
 * QFontMetricsF. Some tests call the measuring functions directly; others go through
 * updatedPaintInfo() and look at the rectangles or pixels that come out. initTestCase() must
 * succeed first, since the measurements rest on that font.
 */
#include <dctextlayout.h>

#include <styleobjecttree.h>
#include <stylepaintinfo.h>
#include <styleprimitives.h>

#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

using namespace dc;

namespace {

// Must equal the family name stored in the font file; initTestCase() checks that it does.
const QString Family = QStringLiteral("Orvane Test Sans");

StyleText *makeText(StyleObjectTree &tree, const QString &string, int frameType, const QSizeF &frame,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *text = static_cast<StyleText *>(tree.getObject(tree.createText(QUuid(), nullptr)));
    // The setters up to endUpdate() form one update. Font family and size have to agree with
    // testFont(), or the expected widths no longer apply.
    text->beginUpdate();
    StyleFont font;
    font.setFamily(Family);
    font.setSize(20);
    text->setFont(font);
    text->setText(string);
    StyleTextAttributes attributes;
    attributes.alignment = alignment;
    text->setTextAttributes(attributes);
    StyleTextFrame f;
    // A width or height of -1 stands for the side that is to be measured, as in
    // autoFramesMeasure().
    f.type = frameType;
    f.width = frame.width();
    f.height = frame.height();
    text->setTextFrame(f);
    text->setFill(StyleFill(Qt::black));
    text->endUpdate();
    return text;
}

QFont testFont()
{
    // The size is in pixels, so it does not depend on the screen's resolution. Without hinting the
    // advances are not fitted to the pixel grid, and widths can be compared exactly.
    QFont font(Family);
    font.setPixelSize(20);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

int linesAt(const QStringList &words, const QFontMetricsF &metrics, double width)
{
    // A simple greedy line breaker that serves as a second opinion on autoTextWidth(). The gap
    // between words is two blanks wide, the same as autoWidthOnOneLine() expects. With words of
    // 30, a gap of 10 and a width of 75, two words take 70 and fit; a third would need 110 and
    // opens line two.
    const double gap = 2 * metrics.horizontalAdvance(QLatin1String(" "));
    int lines = 1;
    double line = 0;
    bool empty = true;
    for (const QString &word : words) {
        const double w = metrics.horizontalAdvance(word);
        const double next = empty ? w : line + gap + w;
        if (next > width) {
            // A first word that is too wide stays on line one, since breaking before it would gain
            // nothing.
            if (!empty)
                ++lines;
            line = w;
        } else {
            line = next;
        }
        // Stays false from here on, because a new line is opened together with its first word.
        empty = false;
    }
    return lines;
}

} // namespace

class tst_DcTextLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void frameRects_data();
    void frameRects();
    void autoWidthOnOneLine();
    void autoWidthOnTwoLines();
    void autoWidthOfBlanks();
    void fixedWidthTakesTheContentWidth();
    void alignedInsideTheBox();
    void autoFramesMeasure();
    void defaultBlockOnPaint();
    void blocksInRichText();
    void drawTextOnOneLine();
    void paintLeavesThePainterAsItWas();
};

void tst_DcTextLayout::initTestCase()
{
    // The directory is a string literal from the build, joined to the file name by the compiler.
    // The result is -1 if the font cannot be loaded.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ORVANE_TEST_DATA_DIR "/design/OrvaneTestSans.ttf"));
    QVERIFY(id >= 0);
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(Family));
    // Qt quietly substitutes another font when a family is not found. QFontInfo names the font
    // really used, so a substitution fails here and not later as odd widths.
    QCOMPARE(QFontInfo(testFont()).family(), Family);
}

void tst_DcTextLayout::frameRects_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("expected");
    // An area keeps both sides of the given rectangle. The automatic types replace the side to be
    // measured by -1, and an unknown type such as 7 is treated like automatic width.
    QTest::newRow("area") << int(StyleTextFrame::Area) << QRectF(0, 0, 120, 40);
    QTest::newRow("auto height") << int(StyleTextFrame::AutoHeight) << QRectF(0, 0, 120, -1);
    QTest::newRow("auto width") << int(StyleTextFrame::AutoWidth) << QRectF(0, 0, -1, 40);
    QTest::newRow("other value") << 7 << QRectF(0, 0, -1, 40);
}

void tst_DcTextLayout::frameRects()
{
    QFETCH(int, type);
    QFETCH(QRectF, expected);
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("x"), StyleTextFrame::Area, QSizeF(120, 40));
    StyleTextFrame frame = text->textFrame();
    frame.type = type;
    text->beginUpdate();
    text->setTextFrame(frame);
    text->endUpdate();
    QCOMPARE(frameRect(text, QRectF(0, 0, 120, 40)), expected);
}

void tst_DcTextLayout::autoWidthOnOneLine()
{
    const QFontMetricsF metrics(testFont());
    const int flags = SingleLineTextFlags;
    // The test rectangle is far wider than the words, so it cannot limit what is measured.
    const double expected = metrics.boundingRect(QRectF(0, 0, 10000, 1000), flags, QStringLiteral("Wide")).width()
            + 2 * metrics.horizontalAdvance(QLatin1String(" "))
            + metrics.boundingRect(QRectF(0, 0, 10000, 1000), flags, QStringLiteral("ok")).width();
    // Blanks at both ends do not count, and the blank, tab and blank in the middle collapse into a
    // single gap.
    QCOMPARE(autoTextWidth(QStringLiteral("  Wide \t ok "), metrics, flags, metrics.height()), expected);
}

void tst_DcTextLayout::autoWidthOnTwoLines()
{
    const QFontMetricsF metrics(testFont());
    const QStringList words{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abc")};
    // A height of 2.5 lines has room for two whole lines, so the narrowest width that needs no
    // third one is wanted.
    const double width = autoTextWidth(words.join(QLatin1Char(' ')), metrics, WrappedTextFlags, metrics.height() * 2.5);
    const double word = metrics.horizontalAdvance(QStringLiteral("abc"));
    // The width may not fall below a single word, which could not be broken.
    QVERIFY(width >= word);
    QVERIFY(linesAt(words, metrics, width) <= 2);
    // Two words and their gap on the first line is the narrowest fit; the
    // search in whole units lands at most a unit or two above it.
    const double gap = 2 * metrics.horizontalAdvance(QLatin1String(" "));
    QVERIFY(width < 2 * word + gap + 2);
    // One line high: the whole row.
    QVERIFY(autoTextWidth(words.join(QLatin1Char(' ')), metrics, WrappedTextFlags, metrics.height()) > width);
}

void tst_DcTextLayout::autoWidthOfBlanks()
{
    const QFontMetricsF metrics(testFont());
    // Nothing is left once the blanks are dropped, so the width is exactly zero.
    QCOMPARE(autoTextWidth(QStringLiteral("    "), metrics, SingleLineTextFlags, metrics.height()), 0.0);
}

void tst_DcTextLayout::fixedWidthTakesTheContentWidth()
{
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("Some words here"), StyleTextFrame::Area, QSizeF(150, 30));
    StyleTextFrame frame = text->textFrame();
    // Automatic width would normally be measured from the string, but the fixed-width constraint
    // below holds the text to the width of its content rectangle.
    frame.type = StyleTextFrame::AutoWidth;
    text->beginUpdate();
    text->setTextFrame(frame);
    StyleConstraints fixed;
    fixed.setFixedWidth(true);
    text->setConstraints(fixed);
    text->endUpdate();
    const QRectF content = text->contentRect();
    // The rectangle comes in with width -1, the mark for automatic width, and has to be replaced
    // by the content width before the text is wrapped.
    const QRectF r = textBoundingRect(text, testFont(), QRectF(0, 0, -1, 30), text->text(), true, true);
    // The width is the content's, not measured from -1.
    const QRectF expected = QFontMetricsF(testFont()).boundingRect(QRectF(0, 0, content.width(), 30),
                                                                    Qt::AlignLeft | Qt::AlignTop | WrappedTextFlags,
                                                                    text->text());
    QCOMPARE(r, expected);
}

void tst_DcTextLayout::alignedInsideTheBox()
{
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("Hi"), StyleTextFrame::Area, QSizeF(200, 50),
                               Qt::AlignRight | Qt::AlignVCenter);
    // Bringing the paint info up to date runs the layout that fills in its rectangles.
    auto *info = static_cast<StyleTextPaintInfo *>(updatedPaintInfo(text, AllParts));
    QVERIFY(info);
    const QRectF measured = QFontMetricsF(testFont()).boundingRect(
            QRectF(0, 0, 200, 50), int(Qt::AlignRight | Qt::AlignVCenter) | WrappedTextFlags, QStringLiteral("Hi"));
    QCOMPARE(info->contentRect, QRectF(0, 0, 200, 50));
    // Aligned right, the box ends at x = 200; centred vertically, its middle is at 50 / 2 = 25. A
    // text measuring 18 x 24 would sit at (182, 13).
    QCOMPARE(info->boundingRect,
             QRectF(200 - measured.width(), 25 - measured.height() / 2, measured.width(), measured.height()));
}

void tst_DcTextLayout::autoFramesMeasure()
{
    StyleObjectTree tree;
    StyleText *wide = makeText(tree, QStringLiteral("one two"), StyleTextFrame::AutoWidth, QSizeF(-1, 24));
    const QFontMetricsF metrics(testFont());
    // Height 24 is given and the width is sought, so the content rectangle must take over exactly
    // what autoTextWidth() returns for that height.
    const double expected = autoTextWidth(QStringLiteral("one two"), metrics,
                                          Qt::AlignLeft | Qt::AlignTop | WrappedTextFlags, 24);
    QCOMPARE(wide->contentRect(), QRectF(0, 0, expected, 24));

    StyleText *tall = makeText(tree, QStringLiteral("one two three four"), StyleTextFrame::AutoHeight, QSizeF(60, -1));
    // Here the width of 60 is given and the height follows from wrapping the words within it.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 60, -1), Qt::AlignLeft | Qt::AlignTop | WrappedTextFlags,
                                               QStringLiteral("one two three four"));
    QCOMPARE(tall->contentRect().height(), bounds.height());
    // Makes sure that the sample really wraps; on a single line the comparison above would prove
    // little.
    QVERIFY(bounds.height() > metrics.height());
}

void tst_DcTextLayout::defaultBlockOnPaint()
{
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("Hello"), StyleTextFrame::Area, QSizeF(100, 30));
    (void)text->contentRect();
    QVERIFY(text->blocks().isEmpty());       // measuring alone needs no runs
    // Preparing to paint creates the missing run: one that covers the five characters of the
    // string.
    updatedPaintInfo(text, AllParts);
    QCOMPARE(text->blocks().size(), 1);
    QCOMPARE(text->blocks().first().len, 5);
}

void tst_DcTextLayout::blocksInRichText()
{
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("redblue"), StyleTextFrame::Area, QSizeF(100, 30));
    StyleTextBlock red;
    red.pos = 0;
    red.len = 3;
    // The first run has a fill but no stroke, the second a stroke but no fill. Each is to take the
    // missing part from the arguments of buildTextDocument().
    red.fill = StyleFill(Qt::red);
    StyleTextBlock blue;
    blue.pos = 3;
    blue.len = 4;
    StyleStroke outline;
    outline.setFill(StyleFill(Qt::blue));
    outline.setWidth(2);
    blue.stroke = outline;
    text->setBlocks({red, blue});
    // Green occurs in neither run, so an outline in this pen can only have come from the fallback.
    const QPen textPen(Qt::green, 1);
    QTextDocument document;
    buildTextDocument(&document, text, testFont(), Qt::AlignLeft, QBrush(Qt::black), textPen);
    QCOMPARE(document.toPlainText(), QStringLiteral("redblue"));
    QTextBlock block = document.firstBlock();
    QList<QTextLayout::FormatRange> formats = block.textFormats();
    // The runs differ in format, so the document keeps them apart as two ranges.
    QCOMPARE(formats.size(), 2);
    QCOMPARE(formats.at(0).format.foreground().color(), QColor(Qt::red));
    QCOMPARE(formats.at(0).format.textOutline(), textPen);                 // default stroke: the text's pen
    QCOMPARE(formats.at(1).format.foreground().color(), QColor(Qt::black)); // default fill: the text's brush
    QCOMPARE(formats.at(1).format.textOutline().color(), QColor(Qt::blue));
    QCOMPARE(formats.at(1).format.textOutline().widthF(), 2.0);

    // A run past the end of the string inserts only what lies inside it.
    StyleTextBlock beyond;
    // The string has seven characters, so from position 5 two are left, whatever the length says.
    // The part before the run is not inserted either, because the runs alone decide what goes in.
    beyond.pos = 5;
    beyond.len = 100;
    text->setBlocks({beyond});
    // The same document is used again. Its former content must be replaced, or the text would read
    // "redblueue".
    buildTextDocument(&document, text, testFont(), Qt::AlignLeft, QBrush(Qt::black), textPen);
    QCOMPARE(document.toPlainText(), QStringLiteral("ue"));
}

void tst_DcTextLayout::drawTextOnOneLine()
{
    StyleObjectTree tree;
    // The object's own text is just "x". The strings drawn below are passed in separately and use
    // its frame, 40 wide, and its font.
    StyleText *text = makeText(tree, QStringLiteral("x"), StyleTextFrame::Area, QSizeF(40, 100));
    auto *info = static_cast<StyleTextPaintInfo *>(updatedPaintInfo(text, AllParts));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QFontMetricsF metrics(testFont());
    QRectF bounding;
    // The last argument turns wrapping on. Without it the string runs past the frame on one line;
    // with it the words break at the frame's width and the reported height grows.
    drawTextPaintInfo(info, &painter, QStringLiteral("many words that do not fit"), &bounding, false);
    QCOMPARE(bounding.height(), metrics.height());
    drawTextPaintInfo(info, &painter, QStringLiteral("many words that do not fit"), &bounding, true);
    QVERIFY(bounding.height() > metrics.height());
}

void tst_DcTextLayout::paintLeavesThePainterAsItWas()
{
    StyleObjectTree tree;
    StyleText *text = makeText(tree, QStringLiteral("Ab"), StyleTextFrame::Area, QSizeF(60, 30));
    StyleObjectPaintInfo *info = updatedPaintInfo(text, AllParts);
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A shifted painter tells a restored transform from one that was merely reset to identity.
    painter.translate(3, 4);
    const QTransform before = painter.worldTransform();
    info->paint(&painter, QRegion());
    QCOMPARE(painter.worldTransform(), before);
    // Painting has to be finished before the pixels are read.
    painter.end();
    // The first glyph's box starts 40 units (2 px at 20 px) right of the origin.
    int inked = 0;
    // Counts pixels with some alpha, on an image that began fully transparent, so they come from
    // the text alone. Without this check a paint() that did nothing would pass.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(inked > 0);
}

// Fonts need a GUI application, so the main function without one that the geometry and shadow
// tests use will not do here.
QTEST_MAIN(tst_DcTextLayout)
#include "tst_dctextlayout.moc"
