// The ribbon's worker progress against queued calls to a QProgressBar, and
// the search bar's query per keystroke against a QCompleter.
#include "../common/orvanebench.h"

#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonprogressbar.h"
#include "ribbonsearchbar.h"

#include <QtCore/QFile>
#include <QtCore/QStringListModel>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QProgressBar>

#include <atomic>
#include <functional>

namespace {

const int Updates = 1000000;

// Resident memory of the process in kilobytes.
qint64 residentKb()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Runs the work on a thread and keeps the event loop turning until done()
// holds; returns the time taken and the resident memory it added at most.
struct Run
{
    double ns = 0;
    qint64 peakKb = 0;
};

Run runWorker(const std::function<void()> &work, const std::function<bool()> &done)
{
    QCoreApplication::processEvents();
    const qint64 base = residentKb();
    qint64 peak = base;
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> finished{ false };
    QThread *thread = QThread::create([&]() {
        work();
        finished = true;
    });
    thread->start();
    int turns = 0;
    while (!finished || !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (++turns % 16 == 0)
            peak = qMax(peak, residentKb());
    }
    thread->wait();
    Run run;
    run.ns = double(timer.nsecsElapsed());
    run.peakKb = qMax(qint64(1), qMax(peak, residentKb()) - base);
    delete thread;
    return run;
}

} // namespace

class bench_RibbonApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressUpdates();
    void searchPerKeystroke();
};

void bench_RibbonApp::progressUpdates()
{
    RibbonProgressBar ours;
    ours.setRange(0, Updates);
    const Run oursRun = runWorker(
        [&ours]() {
            for (int i = 1; i <= Updates; ++i)
                ours.setValueSafe(i);
        },
        [&ours]() { return ours.value() == Updates; });

    QProgressBar peer;
    peer.setRange(0, Updates);
    const Run peerRun = runWorker(
        [&peer]() {
            for (int i = 1; i <= Updates; ++i)
                QMetaObject::invokeMethod(&peer, "setValue", Qt::QueuedConnection, Q_ARG(int, i));
        },
        [&peer]() { return peer.value() == Updates; });

    OrvaneBench::report(QStringLiteral("progress: a million worker updates, time"), oursRun.ns,
                        QStringLiteral("queued QProgressBar::setValue"), peerRun.ns, QStringLiteral("<= 0.5"));
    QTextStream(stdout) << "RESULT progress: a million worker updates, peak memory: ours " << oursRun.peakKb
                        << " kB, queued QProgressBar::setValue " << peerRun.peakKb << " kB, ratio ours/peer "
                        << QString::number(double(oursRun.peakKb) / double(peerRun.peakKb), 'f', 3)
                        << " (goal <= 0.1)" << Qt::endl;
    QCOMPARE(ours.value(), Updates);
    QCOMPARE(peer.value(), Updates);
}

void bench_RibbonApp::searchPerKeystroke()
{
    RibbonBar bar;
    QStringList texts;
    const char *words[] = { "Insert", "Format", "Table", "Picture", "Review", "Layout", "Chart", "Shape" };
    for (int p = 0; p < 4; ++p) {
        RibbonPage *page = bar.addPage(QStringLiteral("Page %1").arg(p));
        for (int g = 0; g < 10; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g));
            for (int a = 0; a < 50; ++a) {
                const QString text =
                    QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(words[(p * 10 + g + a) % 8])).arg(g).arg(a);
                group->addAction(new QAction(text, group));
                texts << text;
            }
        }
    }
    RibbonSearchBar *search = bar.searchBar();
    search->setMaxSearchItemCount(-1);
    const QStringList keystrokes = { QStringLiteral("t"), QStringLiteral("ta"), QStringLiteral("tab"),
                                     QStringLiteral("tabl"), QStringLiteral("table"), QStringLiteral("table 3") };
    // The index is built once when the popup opens; each keystroke queries it.
    search->showPopup(QStringLiteral("t"));
    QVERIFY(search->popup() != nullptr && search->popup()->isVisible());
    const double ours = OrvaneBench::nsPerCall([&]() {
        int found = 0;
        for (const QString &key : keystrokes)
            found += int(search->findActions(key).size());
        QVERIFY(found > 0);
    });

    QStringListModel model(texts);
    const double peer = OrvaneBench::nsPerCall([&]() {
        // A fresh completer each round: it caches the matches of every
        // prefix it has seen, which a repeated round would only look up.
        QCompleter completer(&model);
        completer.setCaseSensitivity(Qt::CaseInsensitive);
        completer.setFilterMode(Qt::MatchContains);
        int found = 0;
        for (const QString &key : keystrokes) {
            completer.setCompletionPrefix(key);
            found += completer.completionCount();
        }
        QVERIFY(found > 0);
    });
    OrvaneBench::report(QStringLiteral("search: 2000 actions per keystroke"), ours, QStringLiteral("QCompleter"),
                        peer, QStringLiteral("<= 1"));
    search->closePopup();
}

QTEST_MAIN(bench_RibbonApp)
#include "bench_ribbon_app.moc"
