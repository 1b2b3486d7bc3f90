// Style configuration documents: reading, themes, bad input, and the lookups
// on the tables a document fills.
#include "styleconfig.h"
#include "styleconfigreader_p.h"
#include "styletestsupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmapCache>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <memory>

// Stand-ins for the suite's widget classes, which the configuration knows by
// class name.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};

// Needs Q_OBJECT although it declares nothing of its own: without it the meta-object would report
// "QWidget", and a lookup by class name could not find the entries written for RibbonGallery.
class RibbonGallery : public QWidget
{
    Q_OBJECT
};

// Adds nothing to QWidget but a class name, so any difference a test sees after
// updateWidgetAttribute() comes from the configuration.
class DockCentralPanel : public QWidget
{
    Q_OBJECT
};

// Serves as a class that no document in these tests names. Whatever it receives must have been
// found by walking up its meta-object chain: QToolButton, QAbstractButton, then QWidget.
class FancyToolButton : public QToolButton
{
    Q_OBJECT
};

// Qt Test runs the private slots as tests in declaration order. init() is special, and a slot
// ending in _data supplies the rows for the test of the same name, so a new test needs a slot
// here, and its _data partner must match its name exactly.
class tst_StyleConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and before every data row, not once per run.
    void init();

    void defaultDocument();
    void defaultDocumentReachesWidgets();
    void themeLists_data();
    void themeLists();
    void colorStatesAndStandardPixmaps();
    void wrongRootOrVersion_data();
    void wrongRootOrVersion();
    void badDocuments_data();
    void badDocuments();
    void partialParseKeepsEarlierEntries();
    void refusedLoadKeepsTheConfiguration();
    void metricsAreBounded_data();
    void metricsAreBounded();
    void missingFiles();
    void loadKeepsApplicationPixmaps();
    void revisionsNameTheirContent();
    void values();
    void repeatedWidgetElements();
    void unknownGroupAndRole();
    void skipsDeepUnknownElements();

    void paletteFallbacks();
    void paletteOfWidgetChain();
    void paletteList();
    void globalPalette();
    void subControls();
    void metricLookup();
    void hintLookup();
    void attributesFollowClassChain();
    void attributesFollowEachConfiguration();
    void standardPixmapName();
    void widgetPixmapPaths();

private:
    // Writes content to a folder and loads it for the theme. Gives null when load() refuses the
    // document, so callers check the pointer with QVERIFY before using it. Content holds just the
    // elements below the root; the snippets passed in carry no STYLE element.
    std::unique_ptr<StyleConfig> loaded(const QString &content, const QString &theme);

    // Shared by the tests that write their own documents. write() returns the folder to hand to
    // load(), with its closing slash, as the paths expected in widgetPixmapPaths() show.
    StyleDocuments m_documents;
};

// Used where a test needs one configuration from one snippet. Tests that need the folder name, or
// that load twice into the same object, call m_documents.write() and load() themselves.
std::unique_ptr<StyleConfig> tst_StyleConfig::loaded(const QString &content, const QString &theme)
{
    auto config = std::make_unique<StyleConfig>();
    // Null rather than a half-usable object: a test that went on with a refused configuration
    // would be checking defaults and could pass for the wrong reason.
    if (!config->load(m_documents.write(content), theme))
        return nullptr;
    return config;
}

// The filter is set here because Qt Test drops it when a test function ends; set once for the
// whole run it would cover no more than the first test.
void tst_StyleConfig::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Loads the built-in document from the resources and checks the lookup order on it: the class
// entry, then the global entry, then the default passed by the caller.
void tst_StyleConfig::defaultDocument()
{
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    // Starts false so that the check below proves the lookup set it. The default of 0 likewise
    // differs from the stored 2, so a miss cannot look like a hit.
    bool found = false;
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &found), 2);
    QVERIFY(found);
    // Any class gets the global entry.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QMenu"), QStringLiteral("ToggleSwitchThumbSize"), 0), 2);
    // Documents write "Orvane::DockTitleBar"; lookups take either form.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("DockTitleBar"), QStringLiteral("DockWidgetTitleMargin"), 9),
             1);
    // The default 9 differs from the stored 1, so both spellings have to reach the same entry for
    // this pair of checks to pass.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("Orvane::DockTitleBar"),
                                QStringLiteral("DockWidgetTitleMargin"), 9),
             1);
    // QDockWidget has no such metric and there is no global one either, so the caller's 9 comes
    // back. This shows the title bar's entry does not leak to other classes.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QDockWidget"), QStringLiteral("DockWidgetTitleMargin"), 9),
             9);
    // For the "Default" theme the built-in document sets no widget palettes and no standard pixmap
    // colours; an invalid QColor is how a missing colour is reported.
    QVERIFY(config.getPaletteList().isEmpty());
    QVERIFY(!config.standardColorPixmap(0).isValid());
}

// Checks that the built-in document's class names match real widgets. Each widget is looked up
// through its own meta-object, not through a name given by the test.
void tst_StyleConfig::defaultDocumentReachesWidgets()
{
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));

    DockTitleBar titleBar;
    // Both attributes start as the opposite of what the document asks for. A fresh QWidget has
    // them off already, so without this the checks would pass even if nothing were applied.
    titleBar.setAttribute(Qt::WA_Hover, true);
    titleBar.setAutoFillBackground(true);
    config.updateWidgetAttribute(&titleBar);
    QVERIFY(!titleBar.testAttribute(Qt::WA_Hover));
    QVERIFY(!titleBar.autoFillBackground());

    // Here a fresh widget is enough for hover, which starts off and has to be switched on; the
    // background check only shows that it was not switched on as well.
    RibbonGallery gallery;
    config.updateWidgetAttribute(&gallery);
    QVERIFY(gallery.testAttribute(Qt::WA_Hover));
    QVERIFY(!gallery.autoFillBackground());

    DockCentralPanel panel;
    config.updateWidgetAttribute(&panel);
    QVERIFY(panel.autoFillBackground());
    QVERIFY(!panel.testAttribute(Qt::WA_Hover));
}

// Each row gives the theme attribute, the theme being loaded, and whether the entries should
// count. Lists are split at the comma and compared exactly: "White, Gray" yields " Gray" with its
// blank, which is not "Gray".
void tst_StyleConfig::themeLists_data()
{
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("applied");
    QTest::newRow("bare comma") << QStringLiteral("White,Gray") << QStringLiteral("Gray") << true;
    QTest::newRow("first word") << QStringLiteral("White,Gray") << QStringLiteral("White") << true;
    QTest::newRow("blank after comma") << QStringLiteral("White, Gray") << QStringLiteral("Gray") << false;
    QTest::newRow("other case") << QStringLiteral("White,Gray") << QStringLiteral("gray") << false;
    QTest::newRow("single word") << QStringLiteral("Dark") << QStringLiteral("Dark") << true;
    // A null string makes the test leave the attribute out altogether, so this row covers entries
    // that name no theme: they do not apply to "Dark".
    QTest::newRow("empty attribute") << QString() << QStringLiteral("Dark") << false;
}

// Puts the same theme list on a palette and on a pixmap, so both kinds of entry have to treat it
// alike.
void tst_StyleConfig::themeLists()
{
    QFETCH(QString, themes);
    QFETCH(QString, theme);
    QFETCH(bool, applied);
    // Either nothing or a whole attribute with its leading blank, such as theme="White,Gray", so
    // it can be dropped into a tag as it is.
    const QString attribute = themes.isNull() ? QString() : QStringLiteral(" theme=\"%1\"").arg(themes);
    // The marker %1 stands in two tags and a single arg() call fills both, which keeps the palette
    // and the pixmap on the same theme list.
    const auto config = loaded(QStringLiteral("<widget className=\"QMenu\"><palette%1><colors colorGroup=\"Active\">"
                                              "<color colorRole=\"Window\">#102030</color></colors></palette>"
                                              "<pixmaps><pixmap%1 id=\"Image_Check\">check.png</pixmap></pixmaps>"
                                              "</widget>")
                                   .arg(attribute),
                               theme);
    // The document loads in every row. A theme that does not match makes entries be passed over;
    // it is not an error.
    QVERIFY(config);
    // A class is listed only once a palette entry for the theme has been read, and a pixmap that
    // was passed over gives an empty name, hence the negated flag in the next check.
    QCOMPARE(config->getPaletteList().contains(QStringLiteral("QMenu")), applied);
    QCOMPARE(config->widgetPixmapName(QStringLiteral("QMenu"), QStringLiteral("Image_Check")).isEmpty(), !applied);
}

// Covers how colour states gate the standard pixmaps: a pixmap counts only after a colour state
// for the loaded theme has been read, so the order of elements in the document matters.
void tst_StyleConfig::colorStatesAndStandardPixmaps()
{
    // For "Gray" the first pixmap comes too early, the "White,Gray" state does not match, and the
    // LtGray state opens the way for the two sized pixmaps after it.
    const QString content = QStringLiteral(
        "<global><standardPixmap>"
        "<pixmap id=\"Image_Close\">early-9x9.png</pixmap>"
        "<colorState theme=\"White,Gray\" state=\"Black\">#010101</colorState>"
        "<colorState theme=\"Gray\" state=\"LtGray\">#9A9A9A</colorState>"
        "<colorState theme=\"Gray\" state=\"Purple\">#123456</colorState>"
        "<pixmap id=\"Image_Close\" size=\"9x9\">titlebar_close-9x9.png</pixmap>"
        "<pixmap id=\"Image_Close\" size=\"13x13\">titlebar_close-13x13.png</pixmap>"
        "</standardPixmap></global>");
    const auto gray = loaded(content, QStringLiteral("Gray"));
    QVERIFY(gray);
    // A colour state's theme is one word, never a list.
    QVERIFY(!gray->standardColorPixmap(0).isValid());
    // The index is the number belonging to the state name: LtGray is looked up as 2.
    QCOMPARE(gray->standardColorPixmap(2), QColor(0x9A, 0x9A, 0x9A));
    // Unknown state names land on 10, which no image state uses.
    QCOMPARE(gray->standardColorPixmap(10), QColor(0x12, 0x34, 0x56));
    // The pixmap before the first colour state of the theme is ignored.
    QCOMPARE(gray->standardPixmapName(QStringLiteral("Image_Close"), nullptr), QStringLiteral("titlebar_close-9x9.png"));

    // A theme without colour states reads no standard pixmaps at all.
    const auto white = loaded(content, QStringLiteral("White"));
    // Loading still succeeds. The only state mentioning White is written "White,Gray", which is
    // compared as a whole, so no state matches and the pixmaps stay unread.
    QVERIFY(white);
    QVERIFY(white->standardPixmapName(QStringLiteral("Image_Close"), nullptr).isEmpty());
}

// Three ways for a document to be well-formed XML and still be refused at its root element.
void tst_StyleConfig::wrongRootOrVersion_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("version 1.1") << QStringLiteral("wrong-version.xml");
    QTest::newRow("root in lower case") << QStringLiteral("lowercase-root.xml");
    QTest::newRow("no version") << QStringLiteral("no-version.xml");
}

// Uses the reader directly because the message is read from its errorString(); load() reports only
// success or failure here.
void tst_StyleConfig::wrongRootOrVersion()
{
    QFETCH(QString, file);
    QFile document(QStringLiteral(ORVANE_TEST_DATA_DIR "/bad/") + file);
    QVERIFY(document.open(QIODevice::ReadOnly));
    StyleConfig config;
    StyleConfigReader reader(QStringLiteral("/folder/"), QStringLiteral("Default"), &document, &config);
    QVERIFY(!reader.read());
    // The text is compared word for word, and all three causes share it, so changing the message
    // in the reader means changing it here.
    QCOMPARE(reader.errorString(), QStringLiteral("The file is not an STYLE version 1.0 file."));
    // The default of -1 comes back because the refusal happens at the root, before any entry is
    // stored.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), -1);
}

// Makes one row for each XML file in the folder, so a new bad document is covered just by adding
// it there. Files that must load belong elsewhere, since every one found here is expected to fail.
void tst_StyleConfig::badDocuments_data()
{
    QTest::addColumn<QString>("file");
    const QDir dir(QStringLiteral(ORVANE_TEST_DATA_DIR "/bad"));
    const QStringList files = dir.entryList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// Feeds the same bytes through both ways in, the reader on a memory buffer and load() on a folder,
// so that neither accepts what the other refuses.
void tst_StyleConfig::badDocuments()
{
    QFETCH(QString, file);
    QFile document(QStringLiteral(ORVANE_TEST_DATA_DIR "/bad/") + file);
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray bytes = document.readAll();

    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleConfig config;
    StyleConfigReader reader(QStringLiteral("/folder/"), QStringLiteral("Gray"), &buffer, &config);
    QVERIFY(!reader.read());
    // A failed read must also say why, whatever the cause.
    QVERIFY(!reader.errorString().isEmpty());

    // The same document through load().
    QTemporaryDir dir;
    // For a theme other than "Default" load() looks for this file name; under any other name the
    // load would fail because the file is missing, and the document itself would go untested.
    QFile copy(dir.filePath(QStringLiteral("styleconfig.xml")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    // Closing flushes the bytes to disk. Otherwise load() might find a shorter file and fail for
    // that reason instead.
    copy.close();
    StyleConfig loadedConfig;
    // QTemporaryDir gives its path without a closing slash, and load() is given folders that end
    // in one.
    QVERIFY(!loadedConfig.load(dir.path() + QLatin1Char('/'), QStringLiteral("Gray")));
}

// The reader stores entries in the configuration as it meets them, so a failed read() leaves those
// from before the error. Code that needs all or nothing has to go through load(), as
// refusedLoadKeepsTheConfiguration() shows.
void tst_StyleConfig::partialParseKeepsEarlierEntries()
{
    const QString folder = QStringLiteral(ORVANE_TEST_DATA_DIR "/bad/");
    QFile truncated(folder + QStringLiteral("truncated.xml"));
    QVERIFY(truncated.open(QIODevice::ReadOnly));
    StyleConfig config;
    QVERIFY(!StyleConfigReader(folder, QStringLiteral("Gray"), &truncated, &config).read());
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), 20);
    // Metrics inside a widget element are stored one by one, so this one is kept although the
    // element around it was never closed.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QMenu"), QStringLiteral("MenuPanelWidth"), -1), 3);
    // The widget element never ended, so its attributes were not stored.
    QMenu menu;
    // Set explicitly so that the check does not depend on what QMenu or the platform style starts
    // with.
    menu.setAttribute(Qt::WA_Hover, false);
    config.updateWidgetAttribute(&menu);
    QVERIFY(!menu.testAttribute(Qt::WA_Hover));

    // Here the failure comes from an element inside a text value. ScrollBarExtent was complete by
    // then and stays; SmallIconSize is not stored, not even with a partial value, so the default
    // -1 comes back.
    QFile nested(folder + QStringLiteral("element-in-text.xml"));
    QVERIFY(nested.open(QIODevice::ReadOnly));
    StyleConfig second;
    QVERIFY(!StyleConfigReader(folder, QStringLiteral("Gray"), &nested, &second).read());
    QCOMPARE(second.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), 20);
    QCOMPARE(second.pixelMetric(nullptr, QString(), QStringLiteral("SmallIconSize"), -1), -1);

    // A second root fails the document; the first root's entries stay and
    // the second's are never read.
    QFile twoRoots(folder + QStringLiteral("second-root.xml"));
    QVERIFY(twoRoots.open(QIODevice::ReadOnly));
    StyleConfig third;
    QVERIFY(!StyleConfigReader(folder, QStringLiteral("Gray"), &twoRoots, &third).read());
    QCOMPARE(third.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), 20);
}

// The counterpart of partialParseKeepsEarlierEntries(): load() leaves the present content alone
// when a document turns out to be broken, even if valid entries came before the error.
void tst_StyleConfig::refusedLoadKeepsTheConfiguration()
{
    // The file is closed and flushed when the lambda returns, so the folder is ready for load()
    // straight after the call.
    const auto write = [](const QTemporaryDir &dir, const QByteArray &bytes) {
        QFile file(dir.filePath(QStringLiteral("styleconfig.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QTemporaryDir good;
    write(good, "<STYLE version=\"1.0\"><global><pixelMetric>"
                "<metric number=\"ScrollBarExtent\">17</metric></pixelMetric></global></STYLE>");
    QTemporaryDir broken;
    // Lacks only the closing root tag, so both metrics are read before the error shows. Had load()
    // filled the configuration directly, 40 and 9 would be in it afterwards.
    write(broken, "<STYLE version=\"1.0\"><global><pixelMetric>"
                  "<metric number=\"ScrollBarExtent\">40</metric><metric number=\"SplitterWidth\">9</metric>"
                  "</pixelMetric></global>");
    StyleConfig config;
    QVERIFY(config.load(good.path() + QLatin1Char('/'), QStringLiteral("Gray")));
    QVERIFY(!config.load(broken.path() + QLatin1Char('/'), QStringLiteral("Gray")));
    // The old 17 shows that nothing was overwritten, and the missing SplitterWidth that nothing
    // was added from the broken document.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), 17);
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("SplitterWidth"), -1), -1);
}

// The rows place values on both sides of the upper bound of 512. The last one still fits a 32-bit
// int, so it tests the bound and not a failed number conversion.
void tst_StyleConfig::metricsAreBounded_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("ordinary") << QByteArray("24") << 24;
    QTest::newRow("at the bound") << QByteArray("512") << 512;
    QTest::newRow("huge") << QByteArray("100000") << 512;
    QTest::newRow("near the int limit") << QByteArray("2000000000") << 512;
}

// Puts the same value in a global metric and in a widget metric, since both have to be bounded. A
// large value is cut down to 512 and the document is still accepted.
void tst_StyleConfig::metricsAreBounded()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData() while
    // it is open.
    buffer.setData("<STYLE version=\"1.0\"><global><pixelMetric><metric number=\"ScrollBarExtent\">" + value
                   + "</metric></pixelMetric></global><widget className=\"QSplitter\"><pixelMetric>"
                     "<metric number=\"SplitterWidth\">" + value + "</metric></pixelMetric></widget></STYLE>");
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    StyleConfig config;
    QVERIFY(StyleConfigReader(QStringLiteral("/folder/"), QStringLiteral("Gray"), &buffer, &config).read());
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ScrollBarExtent"), -1), expected);
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QSplitter"), QStringLiteral("SplitterWidth"), -1), expected);
}

// Checks each way a document can be absent. The first load fills the configuration so that the
// empty-folder case has something to lose.
void tst_StyleConfig::missingFiles()
{
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    // An empty folder name reports failure and also empties the configuration, unlike a broken
    // document, which leaves it as it was. The next check sees the earlier value 2 gone.
    QVERIFY(!config.load(QString(), QStringLiteral("Default")));
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), -1), -1);
    // Any theme other than "Default" reads styleconfig.xml, which this folder lacks.
    QVERIFY(!config.load(QStringLiteral(":/res/Base/"), QStringLiteral("White")));
    QVERIFY(!config.load(QStringLiteral("/nonexistent/folder/"), QStringLiteral("Default")));
    const QString folder = QStringLiteral(ORVANE_TEST_DATA_DIR "/bad/");
    QVERIFY(!config.load(folder, QStringLiteral("Gray"))); // no styleconfig.xml there
}

// The pixmap cache is the application's: reading a document leaves it alone.
void tst_StyleConfig::loadKeepsApplicationPixmaps()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    // The cache may refuse an insert, so this is verified; otherwise the later find() could fail
    // for a reason unrelated to load().
    QVERIFY(QPixmapCache::insert(QStringLiteral("orvane-test"), pixmap));
    StyleConfig config;
    // The result is ignored on purpose. An empty folder takes the path that clears the
    // configuration, and clearing is where the shared cache might get emptied too.
    config.load(QString(), QStringLiteral("Default"));
    QPixmap found;
    QVERIFY(QPixmapCache::find(QStringLiteral("orvane-test"), &found));
    QCOMPARE(found.toImage(), pixmap.toImage());
    // The cache lives as long as the application, so the entry is taken out to keep it from later
    // tests.
    QPixmapCache::remove(QStringLiteral("orvane-test"));
}

// A revision stands for one particular content. Loading or clearing gives a new one, while copying
// and assigning carry the old one along, so equal revisions mean equal content across instances.
void tst_StyleConfig::revisionsNameTheirContent()
{
    // Answers cached by revision stay right when a configuration kept aside
    // is put back over one loaded in between, by another instance as well.
    StyleConfig first;
    StyleConfig second;
    QVERIFY(first.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QVERIFY(second.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    // Differs even though both read the same document: the number comes from the act of loading
    // and is not worked out from what was read.
    QVERIFY(first.revision() != second.revision());
    const StyleConfig kept = first;
    QCOMPARE(kept.revision(), first.revision());
    // Emptying counts as a change of content. If the revision stayed, answers cached for the
    // loaded document would be served for the empty one.
    first.clear();
    QVERIFY(first.revision() != kept.revision());
    QVERIFY(first.revision() != second.revision());
    // Going back to the kept copy restores its revision as well, not a fresh one, which makes
    // answers cached under it usable again.
    first = kept;
    QCOMPARE(first.revision(), kept.revision());
}

// Covers how the text of a value becomes a number.
void tst_StyleConfig::values()
{
    const auto config = loaded(QStringLiteral(
        "<global><pixelMetric>"
        "<metric number=\"SplitterWidth\">wide</metric>"
        "<metric number=\"SmallIconSize\" scalableDpi=\"TRUE\">16</metric>"
        "</pixelMetric><styleHint><hint number=\"EtchDisabledText\">  7 </hint></styleHint></global>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    bool found = false;
    // "wide" is no number, yet the entry exists: it reads as 0 and counts as found, so the
    // caller's default of 5 is not used.
    QCOMPARE(config->pixelMetric(nullptr, QString(), QStringLiteral("SplitterWidth"), 5, &found), 0);
    QVERIFY(found);
    // The scalableDpi attribute is accepted and the lookup still gives the 16 that was written.
    QCOMPARE(config->pixelMetric(nullptr, QString(), QStringLiteral("SmallIconSize"), 5), 16);
    // Blanks around the number are dropped, so "  7 " gives 7.
    QCOMPARE(config->styleHint(QString(), QStringLiteral("EtchDisabledText"), -1), 7);
}

// Two elements for one class are treated differently by kind of content: attributes are replaced,
// metrics and hints are added together.
void tst_StyleConfig::repeatedWidgetElements()
{
    const auto config = loaded(QStringLiteral(
        "<widget className=\"QMenu\" hover=\"true\" autoFillBackground=\"true\">"
        "<pixelMetric><metric number=\"MenuPanelWidth\">3</metric></pixelMetric></widget>"
        "<widget className=\"QMenu\" hover=\"false\">"
        "<styleHint><hint number=\"Menu_MouseTracking\">1</hint></styleHint></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    QMenu menu;
    // Hover starts on so that the second element's "false" has to switch it off. The background
    // starts off so that the first element's "true" would show if it had survived, since the
    // second does not mention it.
    menu.setAttribute(Qt::WA_Hover, true);
    menu.setAutoFillBackground(false);
    config->updateWidgetAttribute(&menu);
    // The later element's attributes replace the earlier ones as a whole.
    QVERIFY(!menu.testAttribute(Qt::WA_Hover));
    QVERIFY(!menu.autoFillBackground());
    // Metrics and hints of both are kept.
    QCOMPARE(config->pixelMetric(nullptr, QStringLiteral("QMenu"), QStringLiteral("MenuPanelWidth"), -1), 3);
    QCOMPARE(config->styleHint(QStringLiteral("QMenu"), QStringLiteral("Menu_MouseTracking"), -1), 1);
}

// An unknown colour group is read as Active, while the "Accent" colour is dropped without failing
// the document. Red must therefore appear nowhere.
void tst_StyleConfig::unknownGroupAndRole()
{
    const auto config = loaded(QStringLiteral(
        "<widget className=\"QMenu\"><palette theme=\"Gray\">"
        "<colors colorGroup=\"Sideways\"><color colorRole=\"Window\">#0000FF</color>"
        "<color colorRole=\"Accent\">#FF0000</color></colors>"
        "</palette></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    const QPalette palette = config->getWidgetPalette(QStringLiteral("QMenu"));
    // A default QPalette holds the application's colours, which are also what the configuration's
    // palette shows for roles the document leaves out.
    const QPalette base;
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(Qt::blue));
    // Disabled and Inactive fall back to Active.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::blue));
    // Goes through every other role, because a colour filed under the wrong role would not show in
    // the Window checks above.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::Window)
            continue;
        QCOMPARE(palette.color(QPalette::Active, QPalette::ColorRole(role)),
                 base.color(QPalette::Active, QPalette::ColorRole(role)));
    }
}

// Elements the reader does not know are skipped with all that is nested in them, and the known
// metric in the same document still arrives.
void tst_StyleConfig::skipsDeepUnknownElements()
{
    StyleConfig config;
    QFile file(QStringLiteral(ORVANE_TEST_DATA_DIR "/deep-unknown.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    StyleConfigReader reader(QStringLiteral("/"), QStringLiteral("Gray"), &file, &config);
    // The reader's own message is printed on failure, as the bare result would not tell where in
    // the document it stopped.
    QVERIFY2(reader.read(), qPrintable(reader.errorString()));
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("LargeIconSize"), -1), 40);
}

// Fixes the search order for a colour: the group asked for, then All, then Active. Window is given
// for Active and All, Base for Active alone, so each step is seen.
void tst_StyleConfig::paletteFallbacks()
{
    const auto config = loaded(QStringLiteral(
        "<widget className=\"QMenu\"><palette theme=\"Gray\">"
        "<colors colorGroup=\"Active\"><color colorRole=\"Window\">#0000FF</color>"
        "<color colorRole=\"Base\">#00FF00</color></colors>"
        "<colors colorGroup=\"All\"><color colorRole=\"Window\">#FF0000</color></colors>"
        "</palette></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    const QPalette palette = config->getWidgetPalette(QStringLiteral("QMenu"));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(Qt::blue));
    // Absent for Disabled: the All group first, then Active.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::red));
    // Base is missing for Inactive and for All, so the search gets as far as Active and finds
    // green.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Base), QColor(Qt::green));
    // A class without an entry gets the application palette itself; isCopyOf() asks for shared
    // data, which is stricter than equal colours.
    QVERIFY(config->getWidgetPalette(QStringLiteral("QToolBar")).isCopyOf(QPalette()));
}

// The overload taking a widget walks up its class chain and stops at the first entry that really
// alters the palette, not at the first entry that exists.
void tst_StyleConfig::paletteOfWidgetChain()
{
    // Taken from the running application because its colours depend on the platform. A fixed
    // colour in the document might differ from it, and QToolButton's entry would then count as a
    // change.
    const QColor appWindow = QPalette().color(QPalette::Active, QPalette::Window);
    const auto config = loaded(
        QStringLiteral("<widget className=\"QToolButton\"><palette theme=\"Gray\"><colors colorGroup=\"Active\">"
                       "<color colorRole=\"Window\">%1</color></colors></palette></widget>"
                       "<widget className=\"QAbstractButton\"><palette theme=\"Gray\"><colors colorGroup=\"Active\">"
                       "<color colorRole=\"Window\">#123456</color></colors></palette></widget>")
            .arg(appWindow.name()),
        QStringLiteral("Gray"));
    QVERIFY(config);
    FancyToolButton button;
    // QToolButton's entry changes nothing, so the search goes on to its base class.
    QCOMPARE(config->getWidgetPalette(&button).color(QPalette::Active, QPalette::Window), QColor(0x12, 0x34, 0x56));
    // With no entry for QWidget the walk runs out and the application palette comes back.
    QWidget plain;
    QVERIFY(config->getWidgetPalette(&plain).isCopyOf(QPalette()));
}

// Only classes with palette colours belong in the list: QMenu has an element with just an
// attribute and must not appear.
void tst_StyleConfig::paletteList()
{
    const auto config = loaded(QStringLiteral(
        "<widget className=\"Orvane::RibbonBar\"><palette theme=\"Gray\"><colors colorGroup=\"Active\">"
        "<color colorRole=\"Window\">#AABBCC</color></colors></palette></widget>"
        "<widget className=\"QMenu\" hover=\"true\"/>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    const QMap<QString, QPalette> palettes = config->getPaletteList();
    // Keyed by the class name that QApplication::setPalette() matches.
    QCOMPARE(palettes.keys(), QStringList { QStringLiteral("RibbonBar") });
    QCOMPARE(palettes.value(QStringLiteral("RibbonBar")).color(QPalette::Active, QPalette::Window),
             QColor(0xAA, 0xBB, 0xCC));
}

// setPaletteFromGlobal() fills one group and role at a time in the caller's palette, and leaves
// the colour as it is when the document has none.
void tst_StyleConfig::globalPalette()
{
    const auto config = loaded(QStringLiteral(
        "<global><palette theme=\"Gray\"><colors colorGroup=\"All\">"
        "<color colorRole=\"Highlight\">#336699</color></colors></palette></global>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    QPalette palette;
    // Remembered beforehand because the document has no Text colour, and the second call must not
    // alter it.
    const QColor before = palette.color(QPalette::Inactive, QPalette::Text);
    config->setPaletteFromGlobal(QPalette::Inactive, QPalette::Highlight, palette);
    config->setPaletteFromGlobal(QPalette::Inactive, QPalette::Text, palette);
    // Asked for Inactive and found under All, so the global palette falls back to All as the
    // widget palettes do.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0x33, 0x66, 0x99));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Text), before);
}

// The brush and the colour lookup share their data but treat a miss differently: the brush falls
// back to the application's palette for the class, the colour comes back invalid so the caller can
// tell.
void tst_StyleConfig::subControls()
{
    const auto config = loaded(QStringLiteral(
        "<widget className=\"Orvane::RibbonTabBar\"><subControl id=\"RibbonButton\">"
        "<palette theme=\"Gray\"><colors colorGroup=\"Active\"><color colorRole=\"ButtonText\">#010203</color>"
        "</colors></palette></subControl>"
        "<subControl id=\"Empty\"><palette theme=\"Dark\"><colors colorGroup=\"Active\">"
        "<color colorRole=\"ButtonText\">#FFFFFF</color></colors></palette></subControl></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    const QString tabBar = QStringLiteral("RibbonTabBar");
    const QString button = QStringLiteral("RibbonButton");
    // The document writes the class with its prefix and this call leaves it out; the colour lookup
    // after it uses the long form, so both spellings are covered.
    QCOMPARE(config->brushSubControl(tabBar, button, QPalette::Active, QPalette::ButtonText).color(),
             QColor(1, 2, 3));
    QCOMPARE(config->colorSubControl(QStringLiteral("Orvane::RibbonTabBar"), button, QPalette::Active,
                                     QPalette::ButtonText),
             QColor(1, 2, 3));
    // Only Active is stored: no fall-back for Inactive.
    QVERIFY(!config->colorSubControl(tabBar, button, QPalette::Inactive, QPalette::ButtonText).isValid());
    // The fallback is asked for by class name, so a palette set for that class alone would be
    // respected.
    QCOMPARE(config->brushSubControl(tabBar, button, QPalette::Inactive, QPalette::ButtonText),
             QApplication::palette("RibbonTabBar").brush(QPalette::Inactive, QPalette::ButtonText));
    // This sub-control has colours only for "Dark". With "Gray" loaded it is no different from one
    // that was never written.
    QVERIFY(!config->colorSubControl(tabBar, QStringLiteral("Empty"), QPalette::Active, QPalette::ButtonText)
                 .isValid());
    // Without a class name there is no palette to fall back to, so the result is an empty brush.
    QCOMPARE(config->brushSubControl(QString(), button, QPalette::Active, QPalette::ButtonText), QBrush());
    QVERIFY(!config->colorSubControl(tabBar, QString(), QPalette::Active, QPalette::ButtonText).isValid());
}

// The class holds one value that counts as missing and one that is plain 0, so that the two are
// kept apart.
void tst_StyleConfig::metricLookup()
{
    const auto config = loaded(QStringLiteral(
        "<global><pixelMetric><metric number=\"ToolBarItemSpacing\">4</metric>"
        "<metric number=\"ToolBarItemMargin\">5</metric></pixelMetric></global>"
        "<widget className=\"QToolBar\"><pixelMetric>"
        "<metric number=\"ToolBarItemSpacing\">-23576</metric>"
        "<metric number=\"ToolBarItemMargin\">0</metric></pixelMetric></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    const QString toolBar = QStringLiteral("QToolBar");
    // A class value of -23576 counts as absent.
    QCOMPARE(config->pixelMetric(nullptr, toolBar, QStringLiteral("ToolBarItemSpacing"), 9), 4);
    // Zero is a real value and hides the global 5; testing the stored number for non-zero would
    // break this.
    QCOMPARE(config->pixelMetric(nullptr, toolBar, QStringLiteral("ToolBarItemMargin"), 9), 0);
    // Starts true so that the checks prove the lookup resets it on a miss, both for an empty name
    // and for an unknown one.
    bool found = true;
    QCOMPARE(config->pixelMetric(nullptr, toolBar, QString(), 9, &found), 9);
    QVERIFY(!found);
    QCOMPARE(config->pixelMetric(nullptr, toolBar, QStringLiteral("Unknown"), 9, &found), 9);
    QVERIFY(!found);
}

// Hints follow the same order as metrics: class, global, default.
void tst_StyleConfig::hintLookup()
{
    const auto config = loaded(QStringLiteral(
        "<global><styleHint><hint number=\"UnderlineShortcut\">-23576</hint>"
        "<hint number=\"TitleBar_AutoRaise\">1</hint></styleHint></global>"
        "<widget className=\"QMenuBar\"><styleHint><hint number=\"TitleBar_AutoRaise\">0</hint>"
        "</styleHint></widget>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    // The marker for an absent value works in the global table too, and with nothing further to
    // search the caller's 3 is returned.
    QCOMPARE(config->styleHint(QString(), QStringLiteral("UnderlineShortcut"), 3), 3);
    // The class value 0 wins over the global 1, while QMenu, which has no entry, gets the global
    // value in the next check.
    QCOMPARE(config->styleHint(QStringLiteral("QMenuBar"), QStringLiteral("TitleBar_AutoRaise"), 3), 0);
    QCOMPARE(config->styleHint(QStringLiteral("QMenu"), QStringLiteral("TitleBar_AutoRaise"), 3), 1);
    QCOMPARE(config->styleHint(QStringLiteral("QMenu"), QString(), 3), 3);
}

// Attributes are merged along the class chain, unlike palettes, where one entry supplies the whole
// result.
void tst_StyleConfig::attributesFollowClassChain()
{
    const auto config = loaded(QStringLiteral("<widget className=\"QToolButton\" hover=\"false\"/>"
                                              "<widget className=\"QWidget\" hover=\"true\" "
                                              "autoFillBackground=\"true\"/>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    FancyToolButton button;
    config->updateWidgetAttribute(&button);
    // The derived class wins attribute by attribute; the rest comes from QWidget.
    QVERIFY(!button.testAttribute(Qt::WA_Hover));
    // QToolButton says nothing about the background, so the value comes from QWidget; its
    // hover="true" must not override the nearer "false".
    QVERIFY(button.autoFillBackground());
}

// Widgets of one class polished in turn by configurations of different
// content, and by one configuration reloaded, each get that content's entries.
void tst_StyleConfig::attributesFollowEachConfiguration()
{
    // The two documents are exact opposites in both attributes, so an answer taken from the wrong
    // configuration fails at once.
    const QString hovering = QStringLiteral("<widget className=\"QToolButton\" hover=\"true\"/>"
                                            "<widget className=\"QWidget\" autoFillBackground=\"false\"/>");
    const QString filling = QStringLiteral("<widget className=\"QToolButton\" hover=\"false\"/>"
                                           "<widget className=\"QWidget\" autoFillBackground=\"true\"/>");
    const auto first = loaded(hovering, QStringLiteral("Gray"));
    const auto second = loaded(filling, QStringLiteral("Gray"));
    QVERIFY(first && second);
    // The second round asks again after both configurations have answered for this class, so an
    // answer remembered by class name alone would show up here.
    for (int round = 0; round < 2; ++round) {
        FancyToolButton a;
        FancyToolButton b;
        first->updateWidgetAttribute(&a);
        second->updateWidgetAttribute(&b);
        QVERIFY(a.testAttribute(Qt::WA_Hover));
        QVERIFY(!a.autoFillBackground());
        QVERIFY(!b.testAttribute(Qt::WA_Hover));
        QVERIFY(b.autoFillBackground());
    }
    // The base class of the chain is merged on its own.
    QToolButton plain;
    plain.setAutoFillBackground(true);
    first->updateWidgetAttribute(&plain);
    QVERIFY(plain.testAttribute(Qt::WA_Hover));
    QVERIFY(!plain.autoFillBackground());

    // One object throughout, so its address stays the same while its content changes. An answer
    // remembered for the object and not for its content would still say hover.
    StyleConfig reloaded;
    QVERIFY(reloaded.load(m_documents.write(hovering), QStringLiteral("Gray")));
    FancyToolButton before;
    reloaded.updateWidgetAttribute(&before);
    QVERIFY(before.testAttribute(Qt::WA_Hover));
    QVERIFY(reloaded.load(m_documents.write(filling), QStringLiteral("Gray")));
    FancyToolButton after;
    reloaded.updateWidgetAttribute(&after);
    QVERIFY(!after.testAttribute(Qt::WA_Hover));
    QVERIFY(after.autoFillBackground());
}

// With no widget given, the 9x9 picture is chosen. Here it comes second and no size attribute is
// written, while colorStatesAndStandardPixmaps() has it first, so the choice depends on the file
// name and not on position.
void tst_StyleConfig::standardPixmapName()
{
    const auto config = loaded(QStringLiteral(
        "<global><standardPixmap><colorState theme=\"Gray\" state=\"Gray\">#5A5A5A</colorState>"
        "<pixmap id=\"Image_Close\">titlebar_close-13x13.png</pixmap>"
        "<pixmap id=\"Image_Close\">titlebar_close-9x9.png</pixmap>"
        "<pixmap id=\"Image_Pin\">titlebar_pin-13x13.png</pixmap>"
        "</standardPixmap></global>"),
                               QStringLiteral("Gray"));
    QVERIFY(config);
    QCOMPARE(config->standardPixmapName(QStringLiteral("Image_Close"), nullptr),
             QStringLiteral("titlebar_close-9x9.png"));
    // Only a 13x13 picture exists for this id. The result is empty and not the nearest size, the
    // same as for an id that is not listed.
    QVERIFY(config->standardPixmapName(QStringLiteral("Image_Pin"), nullptr).isEmpty());
    QVERIFY(config->standardPixmapName(QStringLiteral("Image_Missing"), nullptr).isEmpty());
}

// Shows how a stored file name becomes a path: the folder, then the theme as a subfolder, except
// for "Single", whose pictures lie directly in the folder.
void tst_StyleConfig::widgetPixmapPaths()
{
    const QString content = QStringLiteral(
        "<widget className=\"Orvane::DockTitleBar\"><pixmaps>"
        "<pixmap theme=\"Dark,Single\" id=\"Image_Pin\">pin.png</pixmap>"
        "<pixmap theme=\"Dark,Single\" id=\"Image_Pin\">pin2.png</pixmap>"
        "</pixmaps></widget>");
    // One folder is used for both loads, so the two expected paths differ only by the theme part.
    const QString folder = m_documents.write(content);
    StyleConfig dark;
    QVERIFY(dark.load(folder, QStringLiteral("Dark")));
    // Two pixmaps carry the same id and the first one wins; pin2.png is never returned.
    QCOMPARE(dark.widgetPixmapName(QStringLiteral("DockTitleBar"), QStringLiteral("Image_Pin")),
             folder + QStringLiteral("Dark/pin.png"));
    StyleConfig single;
    QVERIFY(single.load(folder, QStringLiteral("Single")));
    QCOMPARE(single.widgetPixmapName(QStringLiteral("Orvane::DockTitleBar"), QStringLiteral("Image_Pin")),
             folder + QStringLiteral("pin.png"));
    // An unknown id gives an empty string and not the bare folder, so callers can test for a
    // missing picture with isEmpty().
    QVERIFY(single.widgetPixmapName(QStringLiteral("DockTitleBar"), QStringLiteral("Image_Other")).isEmpty());
}

// Creates the QApplication before any test runs. The widgets, palettes and pixmaps used above
// cannot do without it.
QTEST_MAIN(tst_StyleConfig)
#include "tst_styleconfig.moc"
