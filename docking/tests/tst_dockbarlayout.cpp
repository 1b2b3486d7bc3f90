/*
 * Tests that tool bar layouts survive being saved to a device as XML and loaded again, and that a
 * refused document changes nothing. init() gives each run its own host and manager, on which the
 * tests place bars, call save(), disturb the state and call load(). Many then compare two saves
 * byte for byte; what the text alone cannot prove is checked on the bars, sites and windows. Bars
 * are matched between document and manager by id, so a test that loads into a second manager gives
 * its bar the same id. Where positions count, the host's layout is activated before the save.
 */
#include "dockbartesthelpers.h"
#include "dockfastinfosethelpers.h"
#include "docktoolbarlayout_p.h"
#include "sequentialdevice.h"

#include <fastinfosetstreamreader.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

using namespace DockBarTest;

namespace {

// Snapshot of what one bar had before the layout was disturbed, read from private fields as well
// as the widget. roundTrip() compares it with the live bar after the load, which also catches a
// field that the saved text gets wrong in both saves.
struct BarState
{
    int area;
    Qt::Orientation orientation;
    QRect dockRect;
    QRect floatRect;
    bool hidden;
    bool operator==(const BarState &o) const
    {
        return area == o.area && orientation == o.orientation && dockRect == o.dockRect
            && floatRect == o.floatRect && hidden == o.hidden;
    }
};

// isHidden() and not isVisible(): it tells whether the bar itself was hidden, whatever the state
// of the windows around it.
BarState stateOf(DockBarBase *bar)
{
    const DockBarBasePrivate *d = DockBarBasePrivate::get(bar);
    return {d->m_area, d->orientation(), d->dockRect, d->floatRect, bar->isHidden()};
}

// An office bar whose Print the user takes off through the customize menu.
DockToolBar *officeBar(DockBarManager *manager)
{
    DockToolBar *bar = manager->addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    // The id is what a saved entry is matched by, so bars made here in two managers stand for the
    // same bar in a document.
    bar->setId(QStringLiteral("standard"));
    // The order gives the indexes New 0, Open 1, Save 2 and Print 3; the hidden button is saved
    // with index 3.
    for (const char *text : { "New", "Open", "Save", "Print" })
        bar->addAction(QString::fromLatin1(text));
    return bar;
}

// Finds a menu entry by its text and returns null when none has it. The first match wins, so
// action texts on a test bar have to be unique.
QAction *customizeEntry(DockToolBar *bar, const QString &text)
{
    auto *layout = qobject_cast<DockToolBarLayout *>(bar->layout());
    for (QAction *entry : layout->customizeMenu()->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// What the user sees: the buttons on the bar and the ticks in the menu.
QStringList shownButtons(DockToolBar *bar)
{
    // A button counts only if it is on the bar and its menu entry is ticked. Should the two
    // disagree, the action is left out, so a list that has it proves both.
    QStringList shown;
    for (QAction *action : bar->actions()) {
        QWidget *button = bar->widgetForAction(action);
        QAction *entry = customizeEntry(bar, action->text());
        if (button != nullptr && !button->isHidden() && entry != nullptr && entry->isChecked())
            shown.append(action->text());
    }
    return shown;
}

} // namespace

class tst_DockBarLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writesTheDocument();
    void roundTrip();
    void refused_data();
    void refused();
    void olderVersionLoads();
    void unknownIdsBecomeRowEnds();
    void floatingBarComesBackInItsWindow();
    void ownSaveLoadsUnchanged_data();
    void ownSaveLoadsUnchanged();
    void contradictoryDocumentLoadsToItself_data();
    void contradictoryDocumentLoadsToItself();
    void unknownAreaKeepsTheBarWhereItIs_data();
    void unknownAreaKeepsTheBarWhereItIs();
    void twoDocumentsOnOneDevice_data();
    void twoDocumentsOnOneDevice();
    void fastInfosetSharedValues_data();
    void fastInfosetSharedValues();
    void hiddenButtonsAreKept_data();
    void hiddenButtonsAreKept();
    void hiddenButtonsAndEarlierDocuments();
    void movedFloatingBarSavesWhereItIs();

private:
    // Saves to memory. The indented form is the default, since the tests edit and compare the
    // document as text, with its spaces and line ends.
    QByteArray save(bool autoFormatting = true)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        m_manager->saveStateToDevice(&buffer, autoFormatting);
        return buffer.data();
    }
    // QBuffer works on an array it does not own and needs a non-const one, so the copy is declared
    // first and outlives the buffer.
    bool load(const QByteArray &document)
    {
        QByteArray copy = document;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return m_manager->loadStateFromDevice(&buffer);
    }
    // Returns null when the manager refuses the bar. Otherwise the host's layout is activated
    // before returning, so the bar already has its place and a save or a placement can follow
    // directly.
    FixedBar *addBar(const QString &id, Orvane::DockBarArea area, const QSize &hint = QSize(200, 24))
    {
        auto *bar = new FixedBar(id, hint);
        if (!m_manager->insertDockBar(bar, area))
            return nullptr;
        m_host->layout()->activate();
        return bar;
    }
    DockBarSite *site(int area) const { return m_manager->orv_d().site(area); }

    // cleanup() deletes the host alone, and ownSaveLoadsUnchanged() may replace both pointers, so
    // neither may be kept beyond one run.
    QWidget *m_host = nullptr;
    DockBarManager *m_manager = nullptr;
};

void tst_DockBarLayout::init()
{
    m_host = new QWidget;
    m_host->resize(900, 600);
    m_manager = new DockBarManager(m_host);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_DockBarLayout::cleanup()
{
    delete m_host;
    m_host = nullptr;
}

void tst_DockBarLayout::writesTheDocument()
{
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    FixedBar *b = addBar(QStringLiteral("b"), Orvane::TopDockBarArea);
    // b joins a's row, at x 300.
    const QRect target(site(Orvane::TopDockBarArea)->mapToGlobal(QPoint(300, 1)), b->hint);
    // placeBar() takes the wanted rectangle in global coordinates. 300 across and 1 down with the
    // 200 by 24 hint gives, with inclusive ends, the left 300, right 499, top 1 and bottom 24 of
    // b's RectDockPos below.
    site(Orvane::TopDockBarArea)->placeBar(b, &target);
    m_host->layout()->activate();
    a->setId(QStringLiteral("a"));
    // An empty rectangle is written with right and bottom at -1, as QRect's inclusive ends give
    // for zero width and height. The Top site counts four children for two bars, because the "0"
    // entries that open and close the row count too, and b stands before a there although it lies
    // to a's right.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<DockBarLayouts xmlns:Orvane=\"http://www.orvane.org/docking\" type=\"layoutBar\" version=\"1.2\">\n"
        "    <ToolBars count=\"2\">\n"
        "        <DockToolBar id=\"a\" visible=\"True\" posX=\"0\" posY=\"0\" positionBar=\"3\" orientationBar=\"1\">\n"
        "            <RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>\n"
        "            <RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>\n"
        "            <HiddenButtons/>\n"
        "        </DockToolBar>\n"
        "        <DockToolBar id=\"b\" visible=\"True\" posX=\"300\" posY=\"0\" positionBar=\"3\" orientationBar=\"1\">\n"
        "            <RectDockPos left=\"300\" right=\"499\" top=\"1\" bottom=\"24\"/>\n"
        "            <RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>\n"
        "            <HiddenButtons/>\n"
        "        </DockToolBar>\n"
        "    </ToolBars>\n"
        "    <DockBarSite>\n"
        "        <DockAreaBar position=\"Left\"/>\n"
        "        <DockAreaBar position=\"Right\"/>\n"
        "        <DockAreaBar position=\"Top\" count=\"4\">\n"
        "            <DockToolBar id=\"0\"/>\n"
        "            <DockToolBar id=\"b\"/>\n"
        "            <DockToolBar id=\"a\"/>\n"
        "            <DockToolBar id=\"0\"/>\n"
        "        </DockAreaBar>\n"
        "        <DockAreaBar position=\"Bottom\"/>\n"
        "    </DockBarSite>\n"
        "</DockBarLayouts>\n");
    QCOMPARE(QString::fromUtf8(save()), expected);
}

void tst_DockBarLayout::roundTrip()
{
    // One bar for each state the document has to hold: a and b sharing a row, c upright at the
    // left, d hidden at the bottom and f floating.
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    FixedBar *b = addBar(QStringLiteral("b"), Orvane::TopDockBarArea);
    FixedBar *c = addBar(QStringLiteral("c"), Orvane::LeftDockBarArea, QSize(30, 150));
    FixedBar *d = addBar(QStringLiteral("d"), Orvane::BottomDockBarArea);
    FixedBar *f = addBar(QStringLiteral("f"), Orvane::TopDockBarArea);
    QVERIFY(a && b && c && d && f);
    const QRect target(site(Orvane::TopDockBarArea)->mapToGlobal(QPoint(400, 1)), b->hint);
    site(Orvane::TopDockBarArea)->placeBar(b, &target);
    d->hide();
    // Floated by hand through the window, so the bar's floatRect has to be set to the window's
    // geometry as well; it is one of the fields compared after the load.
    DockBarWindow *window = DockToolBarPrivate::get(f)->floatingWindow();
    window->setBar(f);
    // Wholly on the screen even where it is scaled to 400 logical pixels.
    window->setGeometry(QRect(150, 150, window->sizeHint().width(), window->sizeHint().height()));
    DockBarBasePrivate::get(f)->floatRect = window->geometry();
    window->show();
    m_host->layout()->activate();
    DOCKBAR_CHECK(m_manager);

    const QByteArray first = save();
    QList<BarState> states;
    for (DockBarBase *bar : m_manager->dockBars())
        states.append(stateOf(bar));

    // Disturb everything the document holds.
    QVERIFY(a->setDockBarArea(Orvane::RightDockBarArea));
    QVERIFY(c->setDockBarArea(Orvane::BottomDockBarArea));
    QVERIFY(f->setDockBarArea(Orvane::LeftDockBarArea));
    d->show();
    m_host->layout()->activate();
    // Makes sure the disturbance reaches the document; if it did not, the equal saves after the
    // load would prove nothing.
    QVERIFY(save() != first);

    QVERIFY(load(first));
    m_host->layout()->activate();
    DOCKBAR_CHECK(m_manager);
    QCOMPARE(save(), first);
    // States were taken in dockBars() order and are read back by index, so this also relies on the
    // load leaving the manager's list in that order.
    for (int i = 0; i < states.size(); ++i)
        QVERIFY2(stateOf(m_manager->dockBarAt(i)) == states.at(i), qPrintable(m_manager->dockBarAt(i)->id()));
    QCOMPARE(f->dockBarArea(), Orvane::FloatingDockBarArea);
    QVERIFY(DockToolBarPrivate::get(f)->barWindow() != nullptr);
    QCOMPARE(f->window(), DockToolBarPrivate::get(f)->barWindow());
    QCOMPARE(a->y(), b->y());
}

void tst_DockBarLayout::refused_data()
{
    // Each row is a text edit on a valid save. refused() replaces every occurrence, so renaming an
    // element changes its start and end tags alike and the document stays well-formed; it is the
    // name that must be refused.
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("replacement");
    QTest::newRow("count differs") << QByteArray("<ToolBars count=\"2\"") << QByteArray("<ToolBars count=\"3\"");
    QTest::newRow("version 1.0") << QByteArray("version=\"1.2\"") << QByteArray("version=\"1.0\"");
    QTest::newRow("version 1.3") << QByteArray("version=\"1.2\"") << QByteArray("version=\"1.3\"");
    QTest::newRow("no version") << QByteArray(" version=\"1.2\"") << QByteArray();
    QTest::newRow("another root") << QByteArray("DockBarLayouts") << QByteArray("DockPanelLayouts");
    QTest::newRow("sites out of order") << QByteArray("position=\"Left\"") << QByteArray("position=\"Right\"");
    QTest::newRow("a site child of another kind") << QByteArray("<DockToolBar id=\"0\"/>")
                                                  << QByteArray("<Other id=\"0\"/>");
    QTest::newRow("missing rectangle") << QByteArray("RectFloatPos") << QByteArray("RectOther");
    QTest::newRow("content after the root") << QByteArray("</DockBarLayouts>\n")
                                            << QByteArray("</DockBarLayouts>\n<extra/>\n");
    QTest::newRow("truncated") << QByteArray("    </DockBarSite>") << QByteArray();
    // olderVersionLoads() shows this name accepted with version 1.1; together with 1.2 it is
    // refused.
    QTest::newRow("site element of version 1.1") << QByteArray("DockBarSite") << QByteArray("DockBarArea");
    // The number still fits a 32-bit int, whose lowest value is -2,147,483,648, so it parses and
    // has to be turned down for its size.
    QTest::newRow("rectangle beyond any screen") << QByteArray("<RectFloatPos left=\"0\"")
                                                 << QByteArray("<RectFloatPos left=\"-2000000000\"");
    QTest::newRow("row index past the end") << QByteArray("position=\"Top\" count=\"4\"")
                                            << QByteArray("position=\"Top\" count=\"9\"");
    // Shapes that cost Qt's parser far more than their size, refused before
    // it sees them.
    QByteArray crowded = "<DockBarLayouts";
    // Adds the attributes a0 to a299 to the root, each with a name of its own, so the document is
    // still well-formed XML.
    for (int i = 0; i < 300; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    QTest::newRow("crowded root") << QByteArray("<DockBarLayouts") << crowded;
    // The entity is declared but not used, so the declaration is enough for the refusal.
    QTest::newRow("entity declared") << QByteArray("<DockBarLayouts")
                                     << QByteArray("<!DOCTYPE DockBarLayouts [<!ENTITY e \"e\">]><DockBarLayouts");
}

void tst_DockBarLayout::refused()
{
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, replacement);
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    FixedBar *b = addBar(QStringLiteral("b"), Orvane::TopDockBarArea);
    const QRect target(site(Orvane::TopDockBarArea)->mapToGlobal(QPoint(300, 1)), b->hint);
    site(Orvane::TopDockBarArea)->placeBar(b, &target);
    m_host->layout()->activate();
    QByteArray document = save();
    // An edit whose text is not in the save would change nothing and the document would load, so
    // the row first proves that it applies.
    QVERIFY(document.contains(edit));
    document.replace(edit, replacement);

    // a moves to the left, so the present state differs from the document, which has it at the
    // top. A load that placed even one bar before refusing would show in the rows or the save.
    QVERIFY(a->setDockBarArea(Orvane::LeftDockBarArea));
    m_host->layout()->activate();
    const QByteArray before = save();
    const QString rowsBefore = rows(site(Orvane::TopDockBarArea)) + rows(site(Orvane::LeftDockBarArea));
    QVERIFY(!load(document));
    QCOMPARE(rows(site(Orvane::TopDockBarArea)) + rows(site(Orvane::LeftDockBarArea)), rowsBefore);
    QCOMPARE(save(), before);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBarLayout::olderVersionLoads()
{
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::LeftDockBarArea);
    QByteArray document = save();
    document.replace("version=\"1.2\"", "version=\"1.1\"");
    // In version 1.1 the site element goes by the name DockBarArea. The first replacement takes
    // the end tag and a start tag without attributes, the second a start tag that has some.
    document.replace("DockBarSite>", "DockBarArea>");
    document.replace("<DockBarSite", "<DockBarArea");
    QVERIFY(a->setDockBarArea(Orvane::TopDockBarArea));
    QVERIFY(load(document));
    QCOMPARE(a->dockBarArea(), Orvane::LeftDockBarArea);
    QCOMPARE(rows(site(Orvane::LeftDockBarArea)).remove(QStringLiteral("-|")), QStringLiteral("|a|"));
}

void tst_DockBarLayout::unknownIdsBecomeRowEnds()
{
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    FixedBar *b = addBar(QStringLiteral("b"), Orvane::TopDockBarArea);
    Q_UNUSED(a);
    QByteArray document = save();
    // Only the short reference in the site matches this text; b's own entry carries further
    // attributes and stays. b is then described and visible but listed in no site.
    document.replace("<DockToolBar id=\"b\"/>", "<DockToolBar id=\"ghost\"/>");
    b->hide();
    QVERIFY(load(document));
    DOCKBAR_CHECK(m_manager);
    // b, listed nowhere, comes back as a new row of its area; "ghost" ends a row.
    QVERIFY(!rows(site(Orvane::TopDockBarArea)).contains(QStringLiteral("ghost")));
    QVERIFY(b->isVisible());
    QCOMPARE(b->dockBarArea(), Orvane::TopDockBarArea);
}

void tst_DockBarLayout::floatingBarComesBackInItsWindow()
{
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    QByteArray document = save();
    // Position 5 is floating, as the area check below shows. The Top site of the document still
    // lists a, but its own entry has the say: the row check further down finds the site without
    // it.
    document.replace("positionBar=\"3\"", "positionBar=\"5\"");
    document.replace("visible=\"True\"", "visible=\"False\"");
    document.replace("<RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>",
                     "<RectFloatPos left=\"120\" right=\"339\" top=\"80\" bottom=\"139\"/>");
    QVERIFY(load(document));
    DockBarWindow *window = DockToolBarPrivate::get(a)->barWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(a->dockBarArea(), Orvane::FloatingDockBarArea);
    QCOMPARE(window->bar(), a);
    // The rectangle runs from 120 to 339 and 80 to 139 with inclusive ends, 220 by 60, with its
    // corner at 120,80.
    QCOMPARE(window->pos(), QPoint(120, 80));
    QVERIFY(window->isHidden());
    QCOMPARE(rows(site(Orvane::TopDockBarArea)).remove(QStringLiteral("-|")), QStringLiteral("|"));
    a->setVisible(true);
    QVERIFY(window->isVisible());
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBarLayout::contradictoryDocumentLoadsToItself_data()
{
    // rows goes into the Top site after a, left into the Left site between its row ends.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("left");
    // The bar c floats by its own entry.
    QTest::newRow("a floating bar in a row") << QStringLiteral("<DockToolBar id=\"c\"/>") << QString();
    QTest::newRow("a bar in two sites") << QString() << QStringLiteral("<DockToolBar id=\"a\"/>");
    QTest::newRow("a bar twice in a site") << QStringLiteral("<DockToolBar id=\"0\"/><DockToolBar id=\"a\"/>")
                                           << QString();
}

// A document from elsewhere may place a bar twice, or dock one its own entry
// floats (a hidden one at 0,0 here): what it loads saves, and loads again to
// the same.
void tst_DockBarLayout::contradictoryDocumentLoadsToItself()
{
    // This local hides the rows() helper for the rest of the function.
    QFETCH(QString, rows);
    QFETCH(QString, left);
    QVERIFY(addBar(QStringLiteral("a"), Orvane::TopDockBarArea));
    DockToolBar *c = m_manager->addToolBar(QStringLiteral("c"), Orvane::FloatingDockBarArea);
    c->setId(QStringLiteral("c"));
    c->addAction(QStringLiteral("One"));
    QCoreApplication::processEvents();
    // arg(left, rows) fills %1 and %2 in one pass, then the two counts fill %3 and %4. The counts
    // have to match the children, or the load would be refused for that: in the third data row
    // rows holds two elements, so Top says 3 + 2 = 5 and Left 2 + 0 = 2.
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<DockBarLayouts xmlns:Orvane=\"http://www.orvane.org/docking\" type=\"layoutBar\" version=\"1.2\">"
        "<ToolBars count=\"2\">"
        "<DockToolBar id=\"a\" visible=\"True\" posX=\"0\" posY=\"0\" positionBar=\"3\" orientationBar=\"1\">"
        "<RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/><RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
        "</DockToolBar>"
        "<DockToolBar id=\"c\" visible=\"False\" posX=\"0\" posY=\"0\" positionBar=\"5\" orientationBar=\"1\">"
        "<RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/><RectFloatPos left=\"100\" right=\"299\" top=\"80\" bottom=\"139\"/>"
        "</DockToolBar></ToolBars><DockBarSite>"
        "<DockAreaBar position=\"Left\" count=\"%3\"><DockToolBar id=\"0\"/>%1<DockToolBar id=\"0\"/></DockAreaBar>"
        "<DockAreaBar position=\"Right\"/>"
        "<DockAreaBar position=\"Top\" count=\"%4\"><DockToolBar id=\"0\"/><DockToolBar id=\"a\"/>%2<DockToolBar id=\"0\"/></DockAreaBar>"
        "<DockAreaBar position=\"Bottom\"/></DockBarSite></DockBarLayouts>")
                                 .arg(left, rows)
                                 .arg(2 + left.count(QLatin1String("<DockToolBar")))
                                 .arg(3 + rows.count(QLatin1String("<DockToolBar")));
    QVERIFY(load(document.toUtf8()));
    m_host->layout()->activate();
    QCOMPARE(c->dockBarArea(), Orvane::FloatingDockBarArea);
    const QByteArray first = save();
    // a is kept in one place, whichever of its two listings counted, and c is listed in none
    // because it floats.
    QCOMPARE(first.count("<DockToolBar id=\"a\"/>"), 1);
    QVERIFY(!first.contains("<DockToolBar id=\"c\"/>"));
    QVERIFY(load(first));
    m_host->layout()->activate();
    QCOMPARE(save(), first);
}

void tst_DockBarLayout::unknownAreaKeepsTheBarWhereItIs_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("area");
    for (const bool floating : {true, false}) {
        for (const char *area : {"8", "0", "-1", "top"})
            QTest::addRow("%s, area %s", floating ? "floating" : "docked", area) << floating << QString::fromLatin1(area);
    }
}

// A bar refuses an area outside the enumeration as it would from a caller:
// it stays where it is, a floating one in its window, and the load saves as
// it loaded.
void tst_DockBarLayout::unknownAreaKeepsTheBarWhereItIs()
{
    QFETCH(bool, floating);
    QFETCH(QString, area);
    QVERIFY(addBar(QStringLiteral("a"), Orvane::TopDockBarArea));
    DockToolBar *b = m_manager->addToolBar(QStringLiteral("b"), Orvane::LeftDockBarArea);
    b->setId(QStringLiteral("b"));
    b->addAction(QStringLiteral("One"));
    // b starts docked at the left and floats only in the first four rows, so the area to be kept
    // is Left or Floating, depending on the row.
    if (floating)
        QVERIFY(b->setDockBarArea(Orvane::FloatingDockBarArea));
    QCoreApplication::processEvents();
    m_host->layout()->activate();
    const Orvane::DockBarArea before = b->dockBarArea();
    // b is given the odd area and listed in no site, so nothing in the document offers it another
    // place.
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<DockBarLayouts xmlns:Orvane=\"http://www.orvane.org/docking\" type=\"layoutBar\" version=\"1.2\">"
        "<ToolBars count=\"2\">"
        "<DockToolBar id=\"a\" visible=\"True\" posX=\"0\" posY=\"0\" positionBar=\"3\" orientationBar=\"1\">"
        "<RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/><RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
        "</DockToolBar>"
        "<DockToolBar id=\"b\" visible=\"True\" posX=\"0\" posY=\"0\" positionBar=\"%1\" orientationBar=\"2\">"
        "<RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/><RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
        "</DockToolBar></ToolBars><DockBarSite>"
        "<DockAreaBar position=\"Left\"/><DockAreaBar position=\"Right\"/>"
        "<DockAreaBar position=\"Top\" count=\"3\"><DockToolBar id=\"0\"/><DockToolBar id=\"a\"/><DockToolBar id=\"0\"/></DockAreaBar>"
        "<DockAreaBar position=\"Bottom\"/></DockBarSite></DockBarLayouts>")
                                 .arg(area);
    QVERIFY(load(document.toUtf8()));
    QCoreApplication::processEvents();
    m_host->layout()->activate();
    QCOMPARE(b->dockBarArea(), before);
    QVERIFY(b->isVisible());
    if (floating) {
        QWidget *window = DockToolBarPrivate::get(b)->barWindow();
        QVERIFY(window);
        QCOMPARE(b->parentWidget(), window);
        QVERIFY(window->isVisible());
    } else {
        QCOMPARE(b->parentWidget(), static_cast<QWidget *>(site(Orvane::LeftDockBarArea)));
    }
    const QByteArray first = save();
    QVERIFY(load(first));
    QCoreApplication::processEvents();
    m_host->layout()->activate();
    QCOMPARE(save(), first);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBarLayout::ownSaveLoadsUnchanged_data()
{
    // Steps are words split at the spaces and carried out in order. hide, show, float, show-host
    // and close act on the bar, its window or the host; added-floating, no-host and loop are read
    // ahead and set how the run is built.
    QTest::addColumn<QString>("steps");
    QTest::newRow("docked, hidden") << QStringLiteral("hide");
    QTest::newRow("floating, shown") << QStringLiteral("float show");
    QTest::newRow("floating, hidden, window never shown") << QStringLiteral("float hide");
    QTest::newRow("floating, hidden after its window showed") << QStringLiteral("float show hide");
    QTest::newRow("hidden, then floated") << QStringLiteral("hide float");
    QTest::newRow("added floating") << QStringLiteral("added-floating");
    QTest::newRow("added floating, host shown later") << QStringLiteral("added-floating show-host");
    // The same with the event loop running after each step and each load.
    QTest::newRow("floating, hidden, window never shown, event loop") << QStringLiteral("float hide loop");
    QTest::newRow("hidden, then floated, event loop") << QStringLiteral("hide float loop");
    QTest::newRow("floating, hidden after its window showed, event loop") << QStringLiteral("float show hide loop");
    QTest::newRow("added floating, hidden, event loop") << QStringLiteral("added-floating hide loop");
    QTest::newRow("floated in a host never shown") << QStringLiteral("no-host float");
    QTest::newRow("floated in a host never shown, hidden") << QStringLiteral("no-host float hide");
    QTest::newRow("floating, its window closed") << QStringLiteral("float show close");
    QTest::newRow("floating, its window closed, event loop") << QStringLiteral("float show close loop");
}

void tst_DockBarLayout::ownSaveLoadsUnchanged()
{
    QFETCH(QString, steps);
    const QStringList list = steps.split(QLatin1Char(' '));
    // The host from init() is already shown, so it is replaced before a bar is added. The manager
    // was built on the old host and is made anew with it; cleanup() deletes the new host.
    if (list.contains(QLatin1String("show-host")) || list.contains(QLatin1String("no-host"))) {
        // A host never shown yet.
        delete m_host;
        m_host = new QWidget;
        m_host->resize(900, 600);
        m_manager = new DockBarManager(m_host);
    }
    QVERIFY(addBar(QStringLiteral("b"), Orvane::TopDockBarArea));
    DockToolBar *a = nullptr;
    // Being looked for in first place, this word has to open the list. The bar is then created
    // floating and has not been docked before.
    if (list.first() == QLatin1String("added-floating")) {
        a = m_manager->addToolBar(QStringLiteral("a"), Orvane::FloatingDockBarArea);
        a->setId(QStringLiteral("a"));
        a->addAction(QStringLiteral("One"));
    } else {
        a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    }
    QVERIFY(a);
    const bool loop = list.contains(QLatin1String("loop"));
    // What the event loop runs between the steps: posted layout requests
    // and deferred deletions.
    const auto settle = [loop] {
        if (!loop)
            return;
        QCoreApplication::processEvents();
        // Sent by type, since processEvents() does not carry out deferred deletions by itself.
        // What those deletions post gets a second round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    for (const QString &step : list) {
        // Runs before each step, so the first call settles the new bars and each later one the
        // step before; the call after the loop covers the last step.
        settle();
        if (step == QLatin1String("hide"))
            a->hide();
        else if (step == QLatin1String("show"))
            a->show();
        else if (step == QLatin1String("float"))
            QVERIFY(a->setDockBarArea(Orvane::FloatingDockBarArea));
        else if (step == QLatin1String("show-host"))
            m_host->show();
        else if (step == QLatin1String("close"))
            DockToolBarPrivate::get(a)->barWindow()->close();
    }
    settle();
    m_host->layout()->activate();
    const QByteArray first = save();
    QVERIFY(load(first));
    settle();
    m_host->layout()->activate();
    QCOMPARE(save(), first);
    // And once more from what the load left.
    QVERIFY(load(first));
    settle();
    m_host->layout()->activate();
    QCOMPARE(save(), first);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBarLayout::twoDocumentsOnOneDevice_data()
{
    QTest::addColumn<bool>("sequential");
    QTest::newRow("buffer") << false;
    QTest::newRow("sequential device") << true;
}

// Each save is a whole document with its own XML declaration. The first load has to stop at the
// end of its root and leave the second document unread in the device, or the second load would
// fail.
void tst_DockBarLayout::twoDocumentsOnOneDevice()
{
    QFETCH(bool, sequential);
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    const QByteArray top = save();
    QVERIFY(a->setDockBarArea(Orvane::BottomDockBarArea));
    const QByteArray bottom = save();
    const QByteArray both = top + bottom;

    QBuffer buffer;
    buffer.setData(both);
    buffer.open(QIODevice::ReadOnly);
    // A sequential device cannot seek, so what a load reads too far cannot be won back by setting
    // the position.
    SequentialDevice pipe(both);
    QIODevice *device = sequential ? static_cast<QIODevice *>(&pipe) : &buffer;
    QVERIFY(m_manager->loadStateFromDevice(device));
    QCOMPARE(a->dockBarArea(), Orvane::TopDockBarArea);
    QVERIFY(m_manager->loadStateFromDevice(device));
    QCOMPARE(a->dockBarArea(), Orvane::BottomDockBarArea);
    QVERIFY(device->atEnd());
}

void tst_DockBarLayout::fastInfosetSharedValues_data()
{
    QTest::addColumn<int>("valueLength");
    QTest::addColumn<int>("callerLimit");
    QTest::addColumn<bool>("accepted");
    // 1,200 uses of one value: 78 M characters from 80 KB.
    QTest::newRow("beyond the budget") << 64 * 1024 << -1 << false;
    // 1,200 uses of 1,000 characters make 1.2 million, which passes with the caller's limit at -1.
    // The next row allows 100,000 for the same document and is refused.
    QTest::newRow("within the budget") << 1000 << -1 << true;
    QTest::newRow("within, the caller's tighter limit kept") << 1000 << 100000 << false;
}

// A short reference to a long value of the Fast Infoset table costs a copy
// at every use: what references deliver is bounded for the whole document.
void tst_DockBarLayout::fastInfosetSharedValues()
{
    QFETCH(int, valueLength);
    QFETCH(int, callerLimit);
    QFETCH(bool, accepted);
    FixedBar *a = addBar(QStringLiteral("a"), Orvane::TopDockBarArea);
    FixedBar *b = addBar(QStringLiteral("b"), Orvane::TopDockBarArea);
    QVERIFY(a && b);
    const QRect target(site(Orvane::TopDockBarArea)->mapToGlobal(QPoint(300, 1)), b->hint);
    site(Orvane::TopDockBarArea)->placeBar(b, &target);
    m_host->layout()->activate();
    const QByteArray document = save();
    // The document has six DockToolBar elements, two entries and four in the Top site, and 200
    // uses in each make the 1,200.
    QByteArray octets = DockFastInfoset::sharedValue(document, "DockToolBar", 200, valueLength);
    QVERIFY(!octets.isEmpty());
    QVERIFY(octets.size() < 200 * 1024);

    // With a moved, the two outcomes can be told apart: an accepted load brings back document, a
    // refused one leaves before.
    QVERIFY(a->setDockBarArea(Orvane::LeftDockBarArea));
    m_host->layout()->activate();
    const QByteArray before = save();
    QBuffer buffer(&octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    reader.setEntityExpansionLimit(callerLimit);
    QCOMPARE(m_manager->loadStateFromXML(&reader), accepted);
    // The load leaves the reader's limit as the caller set it, on success and on refusal.
    QCOMPARE(reader.entityExpansionLimit(), callerLimit);
    m_host->layout()->activate();
    if (accepted) {
        QCOMPARE(save(), document);
    } else {
        QVERIFY(reader.hasError());
        // The message ties the refusal to the character limit and not to some other error in the
        // document.
        QVERIFY2(reader.errorString().contains(QLatin1String("Maximum number of characters")),
                 qPrintable(reader.errorString()));
        QCOMPARE(save(), before);
    }
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBarLayout::hiddenButtonsAreKept_data()
{
    QTest::addColumn<QString>("nextActions");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("same version") << QStringLiteral("New Open Save Print")
                                  << QStringList({ QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save") });
    // The next version dropped Open: Print is found by its text.
    QTest::newRow("an action fewer") << QStringLiteral("New Save Print")
                                     << QStringList({ QStringLiteral("New"), QStringLiteral("Save") });
    // Print was saved at index 3, which is Save in this version (Export 0, New 1, Open 2, Save 3,
    // Print 4). Going by the index alone would hide Save.
    QTest::newRow("an action more") << QStringLiteral("Export New Open Save Print")
                                    << QStringList({ QStringLiteral("Export"), QStringLiteral("New"),
                                                     QStringLiteral("Open"), QStringLiteral("Save") });
}

// Unticking Print in Add or Remove Buttons lasts past a restart, and a
// restart after ticking it again shows it again.
void tst_DockBarLayout::hiddenButtonsAreKept()
{
    QFETCH(QString, nextActions);
    QFETCH(QStringList, shown);
    DockToolBar *bar = officeBar(m_manager);
    m_host->layout()->activate();
    QAction *print = customizeEntry(bar, QStringLiteral("Print"));
    QVERIFY(print != nullptr && print->isChecked());
    const QByteArray before = save();
    print->trigger();
    m_host->layout()->activate();
    QCOMPARE(shownButtons(bar), QStringList({ QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save") }));
    const QByteArray saved = save();
    QVERIFY(saved != before);

    // A second host and manager in the same test play the restarted application. Declared in this
    // order, the manager is destroyed before its host.
    QWidget host;
    host.resize(900, 600);
    DockBarManager manager(&host);
    DockToolBar *next = manager.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    next->setId(QStringLiteral("standard"));
    for (const QString &text : nextActions.split(QLatin1Char(' ')))
        next->addAction(text);
    host.show();
    QBuffer buffer;
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(manager.loadStateFromDevice(&buffer));
    host.layout()->activate();
    QCOMPARE(shownButtons(next), shown);
    DOCKBAR_CHECK(&manager);

    // Ticked again, the button is back, and stays back.
    customizeEntry(next, QStringLiteral("Print"))->trigger();
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    QVERIFY(manager.saveStateToDevice(&again));
    bar->setId(QStringLiteral("standard"));
    // The first manager's bar still has Print off, so the load has to turn it on from a document
    // that hides nothing.
    QVERIFY(load(again.data()));
    m_host->layout()->activate();
    QVERIFY(shownButtons(bar).contains(QStringLiteral("Print")));
}

// Documents keep version 1.2: one written before hidden buttons were saved
// (kept as written then) loads as it did, leaving the buttons as they are,
// and one written now differs from it only by an element after the bar's
// rectangles, which the reader of that time skips with the rest of the
// bar's element.
void tst_DockBarLayout::hiddenButtonsAndEarlierDocuments()
{
    QFile file(QStringLiteral(ORVANE_DOCK_TEST_DATA "/toolbars-before-hidden-buttons.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();

    DockToolBar *bar = officeBar(m_manager);
    m_host->layout()->activate();
    // Print is off before the load, so the expected list without it shows that a document with no
    // word on hidden buttons leaves them alone.
    customizeEntry(bar, QStringLiteral("Print"))->trigger();
    QVERIFY(load(earlier));
    m_host->layout()->activate();
    QCOMPARE(shownButtons(bar), QStringList({ QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save") }));

    QByteArray now = save();
    QVERIFY(now.contains("<DockBarLayouts xmlns:Orvane=\"http://www.orvane.org/docking\" type=\"layoutBar\" version=\"1.2\">"));
    // indexOf() gives -1 for a text that is not there, which the checks below refuse. They also
    // fix the order: rectangles, hidden buttons, end of the bar's element.
    const qsizetype rects = now.indexOf("<RectFloatPos");
    const qsizetype start = now.indexOf("<HiddenButtons>");
    const qsizetype end = now.indexOf("</HiddenButtons>");
    QVERIFY(rects >= 0 && start > rects && end > start);
    QVERIFY(now.indexOf("</DockToolBar>") > end);
    QVERIFY(now.indexOf("index=\"3\"") > start);
    // The element and the line it stands on taken out, what is left is the
    // earlier document.
    const qsizetype lineStart = now.lastIndexOf('\n', start) + 1;
    // The cut runs from the line break before the start tag to the one after the end tag, so the
    // indentation goes too and no empty line is left to upset the comparison.
    const qsizetype lineEnd = now.indexOf('\n', end) + 1;
    now.remove(lineStart, lineEnd - lineStart);
    QCOMPARE(QString::fromUtf8(now), QString::fromUtf8(earlier));
}

// A floating bar's window moved by the application (QWidget::move) is
// saved, and comes back, where it was moved to.
void tst_DockBarLayout::movedFloatingBarSavesWhereItIs()
{
    DockToolBar *bar = officeBar(m_manager);
    m_host->layout()->activate();
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    DockBarWindow *window = DockToolBarPrivate::get(bar)->barWindow();
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    // Moved directly, with no call to the bar or the manager, so the save has to pick up the
    // window's present place.
    window->move(window->pos() + QPoint(53, 31));
    const QRect moved = window->geometry();
    const QByteArray saved = save();
    const QString rect = QStringLiteral("<RectFloatPos left=\"%1\" right=\"%2\" top=\"%3\" bottom=\"%4\"/>")
                             .arg(moved.left())
                             .arg(moved.right())
                             .arg(moved.top())
                             .arg(moved.bottom());
    QVERIFY2(saved.contains(rect.toUtf8()), saved.constData());

    QWidget host;
    host.resize(900, 600);
    DockBarManager manager(&host);
    DockToolBar *next = officeBar(&manager);
    host.show();
    QBuffer buffer;
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(manager.loadStateFromDevice(&buffer));
    DockBarWindow *restored = DockToolBarPrivate::get(next)->barWindow();
    QVERIFY(restored != nullptr);
    QCOMPARE(restored->pos(), moved.topLeft());
}

QTEST_MAIN(tst_DockBarLayout)
#include "tst_dockbarlayout.moc"
