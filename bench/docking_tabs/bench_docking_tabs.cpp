// Many tabs: N documents opened into one tab group, and a layout of N
// documents loaded, each shown and painted, against a QTabWidget with as many
// tabs; and many one-panel groups side by side loaded from a layout, against
// a QSplitter of as many one-tab QTabWidgets. Measured in the same run.
#include "orvanebench.h"

#include "dockdocumentpanel.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

using namespace OrvaneBench;

namespace {

const QSize WindowSize(1200, 800);

QString documentName(int i)
{
    return QStringLiteral("document%1.cpp").arg(i);
}

// Shown, laid out and painted once, as the first frame of a start.
void showAndPaint(QWidget &window)
{
    window.resize(WindowSize);
    window.show();
    if (window.layout() != nullptr)
        window.layout()->activate();
    const QPixmap frame = window.grab();
    QVERIFY(!frame.isNull());
}

// A QTabWidget with count tabs, the peer of a group of count documents; with
// closable tabs it carries a close button per tab, as a document group does.
double tabWidgetNs(int count, bool closable)
{
    return nsOnce(
        [count, closable] {
            QWidget window;
            auto *tabs = new QTabWidget(&window);
            tabs->setTabsClosable(closable);
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(tabs);
            for (int i = 0; i < count; ++i)
                tabs->addTab(new QLabel(documentName(i)), documentName(i));
            showAndPaint(window);
        },
        3);
}

QByteArray documentsLayout(int count)
{
    QWidget window;
    DockPanelManager manager(&window);
    for (int i = 0; i < count; ++i)
        manager.addDocumentPanel(documentName(i))->setId(documentName(i));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    manager.saveStateToDevice(&buffer);
    return buffer.data();
}

} // namespace

class bench_DockingTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void documentsInOneGroup_data();
    void documentsInOneGroup();
    void groupsSideBySide_data();
    void groupsSideBySide();
};

// The first window of the process loads fonts and polishes the style; done
// once here so that neither side of the first row pays for it.
void bench_DockingTabs::initTestCase()
{
    tabWidgetNs(2, true);
    QWidget window;
    auto *manager = new DockPanelManager(&window);
    for (int i = 0; i < 2; ++i)
        manager->addDocumentPanel(documentName(i))->setWidget(new QLabel(documentName(i)));
    showAndPaint(window);
}

void bench_DockingTabs::documentsInOneGroup_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("100 opened") << 100 << false;
    QTest::newRow("1000 opened") << 1000 << false;
    QTest::newRow("100 loaded") << 100 << true;
    QTest::newRow("1000 loaded") << 1000 << true;
}

void bench_DockingTabs::documentsInOneGroup()
{
    QFETCH(int, count);
    QFETCH(bool, loaded);
    const QByteArray layout = loaded ? documentsLayout(count) : QByteArray();
    int tabs = 0;
    const double oursNs = nsOnce(
        [&] {
            QWidget window;
            auto *manager = new DockPanelManager(&window);
            QList<DockDocumentPanel *> documents;
            for (int i = 0; i < count; ++i) {
                // Opened one by one, as an editor opens its files; or made
                // first and placed by the layout.
                DockDocumentPanel *document = nullptr;
                if (loaded) {
                    document = new DockDocumentPanel(manager);
                    document->setCaption(documentName(i));
                    document->setId(documentName(i));
                } else {
                    document = manager->addDocumentPanel(documentName(i));
                }
                document->setWidget(new QLabel(documentName(i)));
                documents.append(document);
            }
            if (loaded) {
                QBuffer buffer;
                buffer.setData(layout);
                buffer.open(QIODevice::ReadOnly);
                QVERIFY(manager->loadStateFromDevice(&buffer));
            }
            showAndPaint(window);
            tabs = 0;
            for (DockDocumentPanel *document : std::as_const(documents))
                tabs += document->isClosed() ? 0 : 1;
        },
        3);
    QCOMPARE(tabs, count);
    const QString name = QStringLiteral("%1 documents in one tab group, %2, shown and painted")
                             .arg(count)
                             .arg(loaded ? QStringLiteral("loaded from a layout") : QStringLiteral("opened one by one"));
    const double peerNs = tabWidgetNs(count, false);
    report(name, oursNs, QStringLiteral("QTabWidget with as many tabs"), peerNs, QStringLiteral("<= 2"));
    // The rows run in order: the larger count of a kind follows the smaller.
    static QHash<bool, std::pair<double, double>> smaller;
    if (count < 1000) {
        smaller.insert(loaded, { oursNs, peerNs });
    } else if (smaller.contains(loaded)) {
        const auto [oursSmall, peerSmall] = smaller.value(loaded);
        QTextStream(stdout) << "RESULT growth from 100 to 1000 documents, "
                            << (loaded ? "loaded from a layout" : "opened one by one") << ": ours "
                            << QString::number(oursNs / oursSmall, 'f', 2) << "x (goal <= 12x), QTabWidget "
                            << QString::number(peerNs / peerSmall, 'f', 2) << 'x' << Qt::endl;
    }
    // Qt's own tab bar lays all its tabs out again for every close button it
    // places, which a document group's tabs carry: the same peer with them.
    report(name, oursNs, QStringLiteral("QTabWidget with as many closable tabs"), tabWidgetNs(count, true));
}

void bench_DockingTabs::groupsSideBySide_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("300") << 300;
    QTest::newRow("1000") << 1000;
    QTest::newRow("3000") << 3000;
}

void bench_DockingTabs::groupsSideBySide()
{
    QFETCH(int, count);
    // The largest row once each: its peer alone takes a minute and more.
    const int samples = count >= 3000 ? 1 : 3;
    QByteArray layout;
    {
        QWidget window;
        DockPanelManager manager(&window);
        manager.beginUpdate();
        DockWidgetPanel *previous = nullptr;
        for (int i = 0; i < count; ++i) {
            DockWidgetPanel *panel = manager.addDockPanel(QStringLiteral("Panel %1").arg(i), Orvane::LeftDockPanelArea,
                                                          previous);
            panel->setId(QStringLiteral("panel%1").arg(i));
            previous = panel;
        }
        manager.endUpdate();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        manager.saveStateToDevice(&buffer);
        layout = buffer.data();
    }
    int shown = 0;
    const double oursNs = nsOnce(
        [&] {
            QWidget window;
            auto *manager = new DockPanelManager(&window);
            QList<DockWidgetPanel *> panels;
            for (int i = 0; i < count; ++i) {
                auto *panel = new DockWidgetPanel(QStringLiteral("Panel %1").arg(i), manager);
                panel->setId(QStringLiteral("panel%1").arg(i));
                panel->setWidget(new QLabel(QStringLiteral("Content %1").arg(i)));
                panels.append(panel);
            }
            QBuffer buffer;
            buffer.setData(layout);
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(manager->loadStateFromDevice(&buffer));
            showAndPaint(window);
            shown = 0;
            for (DockWidgetPanel *panel : std::as_const(panels))
                shown += panel->isClosed() ? 0 : 1;
        },
        samples);
    QCOMPARE(shown, count);
    const double peerNs = nsOnce(
        [count] {
            QWidget window;
            auto *split = new QSplitter(Qt::Horizontal, &window);
            auto *box = new QVBoxLayout(&window);
            box->addWidget(split);
            for (int i = 0; i < count; ++i) {
                auto *tabs = new QTabWidget;
                tabs->addTab(new QLabel(QStringLiteral("Content %1").arg(i)), QStringLiteral("Panel %1").arg(i));
                split->addWidget(tabs);
            }
            showAndPaint(window);
        },
        samples);
    report(QStringLiteral("%1 one-panel groups side by side, loaded, shown and painted").arg(count), oursNs,
           QStringLiteral("QSplitter of as many one-tab QTabWidgets"), peerNs);
}

QTEST_MAIN(bench_DockingTabs)
#include "bench_docking_tabs.moc"
