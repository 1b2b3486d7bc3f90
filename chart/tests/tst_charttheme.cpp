/*
 * Checks that theme XML documents end up as the right colours, radii, fills and palette entries in
 * a chart. Most tests build a fresh Chart, fetch its theme object with chartTheme() and load a
 * document, either through Chart::setTheme() or by handing a path to loadTheme(). They then read
 * the values back from the frame, areas, series, pie and palette parts. Colour strings, palettes
 * and fills are also tested without a chart, on plain strings or small in-memory DOM trees. Failed
 * loads matter as much as good ones: they must leave the earlier theme in place.
 */
#include "chart.h"
#include "chartfilldrawhelper_p.h"
#include "chartpalette_p.h"
#include "chartseries.h"
#include "charttheme_p.h"

#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

// Qt Test runs the private slots in declaration order. A slot ending in _data is not a test
// itself: it fills the rows for the slot of the same name, which then runs once per row.
class tst_ChartTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and data row. Qt Test drops the failOnWarning() patterns
    // when a test function ends, so setting this once for the whole class would not be enough. The
    // pattern matches any text, so even the loads that are meant to fail must do so without a
    // warning.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaultValues();
    void setTheme();
    void everyDocumentLoads_data();
    void everyDocumentLoads();
    void documentQuirks();
    void ownColorSyntax_data();
    void ownColorSyntax();
    void colorPair();
    void customDocument();
    void badDocuments_data();
    void badDocuments();
    void oversizedDocument();
    void palette();
    void fillLoad();
};

// No theme is set here, so these values show that a newly constructed chart has already loaded the
// Default document.
void tst_ChartTheme::defaultValues()
{
    Chart chart;
    ChartTheme *theme = chartTheme(&chart);
    QVERIFY(theme);
    QCOMPARE(chart.theme(), Chart::Default);
    QCOMPARE(chart.borderColor(), QColor(QStringLiteral("#808080")));
    QCOMPARE(theme->frameTheme()->titleTheme()->textColor, QColor(Qt::black));
    QCOMPARE(theme->areasTheme()->borderColor, QColor(QStringLiteral("#D9D9D9")));
    QCOMPARE(theme->palette()->finalColor(0), QColor(QStringLiteral("#FF6600")));
    QCOMPARE(theme->palette()->startColor(0), QColor(QStringLiteral("#B24700")));
    // Seven entries: the eighth series wraps around to the first.
    QCOMPARE(theme->palette()->startColor(7), QColor(QStringLiteral("#B24700")));
    QCOMPARE(theme->frameTheme()->borderRounded, 0);
    // The style is handled as an int, and QCOMPARE wants the same type on both sides, hence the
    // casts of the enumerators here and below.
    QCOMPARE(theme->frameTheme()->fill->fillStyle(), int(Qt::LinearGradientPattern));
    QCOMPARE(theme->frameTheme()->fill->gradientDirection(), int(ChartFillDrawHelper::BottomToTop));
    // Owned by the chart, reached from any descendant.
    QObject child(&chart);
    QCOMPARE(chartTheme(&child), theme);
    QObject orphan;
    // With no chart among its ancestors, or with a null object, the lookup gives nullptr, so the
    // result needs a check wherever the ancestry is not certain.
    QCOMPARE(chartTheme(&orphan), nullptr);
    QCOMPARE(chartTheme(nullptr), nullptr);
}

void tst_ChartTheme::setTheme()
{
    Chart chart;
    ChartTheme *theme = chartTheme(&chart);
    chart.setTheme(Chart::GrayGray);
    QCOMPARE(chart.theme(), Chart::GrayGray);
    // Read straight after setTheme(), with no rendering in between: the load happens inside the
    // setter.
    QCOMPARE(chart.borderRounded(), 5);
    QCOMPARE(chart.borderColor(), QColor(QStringLiteral("#858585")));
    // Office has no Rounded element: the load resets the radius.
    chart.setTheme(Chart::Office);
    QCOMPARE(chart.borderRounded(), 0);
    QCOMPARE(theme->palette()->startColor(0), QColor(QStringLiteral("#4F81BD")));
    // An unknown value is reported but loads nothing.
    chart.setTheme(Chart::Theme(12));
    // theme() and the loaded values can therefore disagree: it answers 12 while the palette is
    // still Office's.
    QCOMPARE(int(chart.theme()), 12);
    QCOMPARE(theme->palette()->startColor(0), QColor(QStringLiteral("#4F81BD")));
    // An own radius wins; -1 returns to the theme's.
    chart.setTheme(Chart::AzureOffice);
    chart.setBorderRounded(3);
    QCOMPARE(chart.borderRounded(), 3);
    chart.setBorderRounded(-1);
    QCOMPARE(chart.borderRounded(), 5);
    chart.setBorderColor(QColor(Qt::red));
    QCOMPARE(chart.borderColor(), QColor(Qt::red));
    // Unlike -1 for the radius, an invalid colour does not bring the theme's value back: the red
    // set before stays.
    chart.setBorderColor(QColor());
    QCOMPARE(chart.borderColor(), QColor(Qt::red));
}

void tst_ChartTheme::everyDocumentLoads_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("border");
    QTest::addColumn<int>("paletteEntries");
    // The number is passed to themeFileName(), so it must stay in step with the theme values. The
    // last column counts the palette entries of that document.
    const struct { const char *name; int theme; const char *border; int entries; } rows[] = {
        { "Default", 0, "#808080", 7 },    { "Office", 1, "#808080", 6 },
        { "Fire", 2, "#808080", 6 },       { "Sunny", 3, "#808080", 8 },
        { "Blue", 4, "#808080", 7 },       { "Gray", 5, "#808080", 7 },
        { "Green", 6, "#808080", 6 },      { "AzureOffice", 7, "#6AC0FF", 6 },
        { "BlueSunny", 8, "#C9CBA4", 8 },  { "GreenGreen", 9, "#003E0C", 6 },
        { "GrayGray", 10, "#858585", 7 },  { "BlackBlue", 11, "#969696", 7 },
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.theme << QString::fromLatin1(r.border) << r.entries;
}

// Calls loadTheme() directly because it returns a result to check. That matters for rows such as
// Blue and Gray: their border and entry count equal those of Default, which a new chart already
// holds, so a load that did nothing would otherwise pass.
void tst_ChartTheme::everyDocumentLoads()
{
    QFETCH(int, theme);
    QFETCH(QString, border);
    QFETCH(int, paletteEntries);
    Chart chart;
    ChartTheme *t = chartTheme(&chart);
    QVERIFY(t->loadTheme(ChartTheme::themeFileName(theme)));
    QCOMPARE(t->frameTheme()->borderColor, QColor(border));
    QCOMPARE(t->palette()->count(), paletteEntries);
    // These colours differ between documents, so only their presence is checked: a value the
    // document does not supply would be an invalid QColor.
    QVERIFY(t->areasTheme()->axisTheme()->gridLinesColor.isValid());
    QVERIFY(t->pieTheme()->borderColor.isValid());
}

void tst_ChartTheme::documentQuirks()
{
    Chart chart;
    ChartTheme *t = chartTheme(&chart);
    // GrayGray misspells the plot-area direction: it keeps the reset one.
    chart.setTheme(Chart::GrayGray);
    // The two attributes are read independently: the unrecognised direction does not stop the
    // style from being taken.
    QCOMPARE(t->areasTheme()->fill->fillStyle(), int(Qt::LinearGradientPattern));
    QCOMPARE(t->areasTheme()->fill->gradientDirection(), int(ChartFillDrawHelper::LeftToRight));
    QCOMPARE(t->areasTheme()->fill->colors().at(0).color.alpha(), 20);
    // BlackBlue names the plot-area style "type": the style stays reset.
    chart.setTheme(Chart::BlackBlue);
    QCOMPARE(t->areasTheme()->fill->fillStyle(), int(Qt::NoBrush));
    QCOMPARE(t->areasTheme()->fill->gradientDirection(), int(ChartFillDrawHelper::BottomRightToTopLeft));
    QCOMPARE(t->seriesTheme()->labelTheme()->backgroundColor, QColor(255, 255, 255, 0));
    QCOMPARE(t->seriesTheme()->labelTheme()->connectorColor, QColor(Qt::white));
    QCOMPARE(t->pieTheme()->borderColor, QColor(Qt::black));
    QCOMPARE(t->areasTheme()->axisTheme()->interlacedColor, QColor(QStringLiteral("#4D4D4D")));
    QCOMPARE(t->areasTheme()->axisTheme()->interlacedColor2, QColor(Qt::black));
    chart.setTheme(Chart::Default);
    // 0x82 is 130 of 255, the colour that the "white alpha 130" row below spells as #82FFFFFF.
    QCOMPARE(t->pieTheme()->borderColor, QColor(255, 255, 255, 0x82));
    QCOMPARE(t->frameTheme()->legendTheme()->fill->fillStyle(), int(Qt::NoBrush));
    // An invalid colour, not black, stands for a text colour that the theme leaves open.
    QVERIFY(!t->seriesTheme()->labelTheme()->textColor.isValid());

    QFile azure(ChartTheme::themeFileName(Chart::AzureOffice));
    QVERIFY(azure.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&azure));
    // The root element carries no name, yet everyDocumentLoads() expects this document to load, so
    // the loader must not insist on that attribute.
    QVERIFY(!doc.documentElement().hasAttribute(QStringLiteral("name")));
}

// With eight digits the first two are the alpha: #8000FF00 is alpha 0x80 = 128 and then green. The
// rows separate two kinds of bad input. A wrong digit count (0, 5 or 7) still gives a valid opaque
// black, while non-hex digits, a missing hash, ten digits or an empty string give an invalid
// colour.
void tst_ChartTheme::ownColorSyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque green") << "#00FF00" << QColor(0, 255, 0, 255);
    QTest::newRow("alpha first") << "#8000FF00" << QColor(0, 255, 0, 128);
    QTest::newRow("white alpha 130") << "#82FFFFFF" << QColor(255, 255, 255, 130);
    QTest::newRow("lower case") << "#00ff00" << QColor(0, 255, 0, 255);
    QTest::newRow("five digits is black") << "#12345" << QColor(0, 0, 0, 255);
    QTest::newRow("seven digits is black") << "#1234567" << QColor(0, 0, 0, 255);
    QTest::newRow("bare hash is black") << "#" << QColor(0, 0, 0, 255);
    QTest::newRow("bad hex") << "#GG0000" << QColor();
    QTest::newRow("bad alpha") << "#ZZ00FF00" << QColor();
    QTest::newRow("no hash") << "00FF00" << QColor();
    QTest::newRow("too long") << "#0011223344" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void tst_ChartTheme::ownColorSyntax()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    const QColor c = chartParseOwnColor(text);
    // Validity has to be compared first, because rgba() of an invalid QColor is opaque black too
    // and would look the same as the "is black" rows.
    QCOMPARE(c.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(c.rgba(), expected.rgba());
}

// a and b carry over from one call to the next, so each expectation depends on the calls before
// it. A single colour sets only the first target, and an empty string leaves it alone.
void tst_ChartTheme::colorPair()
{
    QColor a(Qt::blue), b(Qt::blue);
    chartParseColorPair(QStringLiteral("#FF0000"), a, b);
    QCOMPARE(a, QColor(Qt::red));
    QCOMPARE(b, QColor(Qt::blue));
    chartParseColorPair(QStringLiteral("#FF0000;#00FF00;#0000FF"), a, b);
    // With three entries the middle one must not land in b, so b is still blue and not green.
    QCOMPARE(a, QColor(Qt::red));
    QCOMPARE(b, QColor(Qt::blue));
    chartParseColorPair(QStringLiteral("#00FF00;#0000FF"), a, b);
    QCOMPARE(a, QColor(Qt::green));
    QCOMPARE(b, QColor(Qt::blue));
    chartParseColorPair(QString(), a, b);
    QCOMPARE(a, QColor(Qt::green));
}

void tst_ChartTheme::customDocument()
{
    Chart chart;
    ChartTheme *t = chartTheme(&chart);
    // The directory macro has to expand to a quoted string literal, since it is joined to the file
    // name by literal concatenation at compile time.
    QVERIFY(t->loadTheme(QStringLiteral(ORVANE_TEST_DATA_DIR "/custom.xml")));
    QCOMPARE(t->frameTheme()->borderColor, QColor(QStringLiteral("#112233")));
    QCOMPARE(t->frameTheme()->borderRounded, 0);          // "abc" is no number
    QCOMPARE(t->frameTheme()->legendTheme()->borderRounded, 7);
    // The Default theme loaded at construction had a black title, so this also shows that a load
    // clears old values instead of keeping them where the new document is silent.
    QVERIFY(!t->frameTheme()->titleTheme()->textColor.isValid()); // empty Title
    QVERIFY(!t->frameTheme()->legendTheme()->textColor.isValid());
    QCOMPARE(t->areasTheme()->axisTheme()->interlacedColor, QColor(Qt::red));
    QVERIFY(!t->areasTheme()->axisTheme()->interlacedColor2.isValid());
    QVERIFY(!t->areasTheme()->axisTheme()->stripColor.isValid());
    QCOMPARE(t->seriesTheme()->labelTheme()->backgroundColor, QColor(0, 255, 0, 0));
    // The empty entry is skipped; the single colour keeps the previous final colour.
    QCOMPARE(t->palette()->count(), 2);
    QCOMPARE(t->palette()->startColor(1), QColor(QStringLiteral("#123456")));
    QCOMPARE(t->palette()->finalColor(1), QColor(QStringLiteral("#040506")));
}

void tst_ChartTheme::badDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << QStringLiteral(ORVANE_TEST_DATA_DIR "/bad/nosuchfile.xml");
    // Each file in the directory becomes a row, so a new broken document is covered by adding the
    // file alone.
    const QDir dir(QStringLiteral(ORVANE_TEST_DATA_DIR "/bad"));
    for (const QString &name : dir.entryList(QDir::Files))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void tst_ChartTheme::badDocuments()
{
    QFETCH(QString, file);
    Chart chart;
    // AzureOffice is loaded first because its values (#6AC0FF, radius 5, six entries) all differ
    // from Default's (#808080, 0, seven), so a fallback to Default would be noticed.
    chart.setTheme(Chart::AzureOffice);
    ChartTheme *t = chartTheme(&chart);
    QVERIFY(!t->loadTheme(file));
    // What was loaded before stays in effect.
    QCOMPARE(chart.borderColor(), QColor(QStringLiteral("#6AC0FF")));
    QCOMPARE(chart.borderRounded(), 5);
    QCOMPARE(t->palette()->count(), 6);
}

void tst_ChartTheme::oversizedDocument()
{
    // A well-formed theme padded beyond any real one is not read at all.
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("<Theme><Chart><Border><Color>#FF0000</Color></Border></Chart><!-- ");
    // Five blocks of 1 MiB make 5,242,880 bytes inside a legal XML comment, so size is the only
    // reason to refuse the file. Had it been read, the border would turn red.
    const QByteArray padding(1024 * 1024, 'x');
    for (int i = 0; i < 5; ++i)
        file.write(padding);
    file.write(" --></Theme>");
    // Closing flushes the buffered text before loadTheme() opens the file by name. The file itself
    // stays until the object goes out of scope.
    file.close();
    Chart chart;
    chart.setTheme(Chart::AzureOffice);
    QVERIFY(!chartTheme(&chart)->loadTheme(file.fileName()));
    QCOMPARE(chart.borderColor(), QColor(QStringLiteral("#6AC0FF")));
}

void tst_ChartTheme::palette()
{
    ChartPalette empty(nullptr);
    // An empty palette has no entry to wrap around to, so any index gives fixed colours: black as
    // final, white as start.
    QCOMPARE(empty.finalColor(3), QColor(Qt::black));
    QCOMPARE(empty.startColor(3), QColor(Qt::white));
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArray("<P><Color>#111111;#222222;#333333</Color><X>#444444</X></P>")));
    ChartPalette p(nullptr);
    // Each child element is an entry whatever its tag, so X counts as well. The last colour of a
    // list is the final one (#333333). The second entry has one colour, which becomes its start,
    // and it inherits #333333 as its final colour.
    p.readPalette(doc.documentElement());
    QCOMPARE(p.count(), 2);
    QCOMPARE(p.finalColor(0), QColor(QStringLiteral("#333333")));
    QCOMPARE(p.startColor(1), QColor(QStringLiteral("#444444")));
    QCOMPARE(p.finalColor(1), QColor(QStringLiteral("#333333")));
    // Reading replaces the entries rather than adding to them, so a null element empties the
    // palette.
    p.readPalette(QDomElement());
    QCOMPARE(p.count(), 0);
}

void tst_ChartTheme::fillLoad()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArray(
        "<Background style=\"LinearGradientPattern\" gradientDirection=\"BottomToTop\">"
        "<Color>#FFFFFF</Color><Color alpha=\"128\">#FF0000</Color><Color>#80FF0000</Color>"
        "</Background>")));
    ChartFillDrawHelper fill(nullptr);
    fill.load(doc.documentElement());
    QCOMPARE(fill.fillStyle(), int(Qt::LinearGradientPattern));
    QCOMPARE(fill.gradientDirection(), 1);
    QCOMPARE(fill.colors().size(), 3);
    // The alpha attribute and the two leading hex digits are two spellings of the same thing: 128
    // and 0x80 give equal colours.
    QCOMPARE(fill.colors().at(1).color, QColor(255, 0, 0, 128));
    QCOMPARE(fill.colors().at(2).color, QColor(255, 0, 0, 128));

    QVERIFY(doc.setContent(QByteArray(
        "<Background style=\"solidpattern\" gradientDirection=\"bottomtotop\"/>")));
    // Names are matched with case, and load() does not reset first: an unknown name leaves the
    // current style and direction standing. Whoever wants a clean start must call reset() before
    // loading.
    fill.load(doc.documentElement());
    QCOMPARE(fill.fillStyle(), int(Qt::LinearGradientPattern));
    QCOMPARE(fill.gradientDirection(), 1);
    fill.reset();
    QCOMPARE(fill.fillStyle(), int(Qt::NoBrush));
    // 2 is LeftToRight, the direction GrayGray falls back to in documentQuirks().
    QCOMPARE(fill.gradientDirection(), 2);
    QVERIFY(fill.colors().isEmpty());
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class definition.
QTEST_MAIN(tst_ChartTheme)
#include "tst_charttheme.moc"
