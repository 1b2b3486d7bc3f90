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
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QProgressBar>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>

#if defined(Q_OS_UNIX)
#include <sys/wait.h>
#include <unistd.h>
#define ORVANE_BENCH_CAN_FORK 1
#endif

namespace {

const int Updates = 1000000;

// A field of the process status in kilobytes: "VmRSS:" (resident memory
// now) or "VmHWM:" (its peak).
qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

qint64 residentKb()
{
    return statusKb("VmRSS:");
}

// Makes the peak resident memory start again from what is resident now.
bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// Runs the work on a thread and keeps the event loop turning until done()
// holds; returns the time taken and the resident memory it added at most.
struct Run
{
    double ns = 0;
    qint64 peakKb = 0;
    bool done = false;
};

Run runWorker(const std::function<void()> &work, const std::function<bool()> &done)
{
    QCoreApplication::processEvents();
    const bool peakReset = resetPeak();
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
    peak = qMax(peak, residentKb());
    // The kernel's peak sees what sampling between event-loop turns misses.
    if (peakReset)
        peak = qMax(peak, statusKb("VmHWM:"));
    run.peakKb = qMax(qint64(1), peak - base);
    run.done = done();
    delete thread;
    return run;
}

// Measures one side in a process of its own, forked from the same state as
// the other side's: in one process the side measured second would reuse the
// heap the first one freed, and the peak memory would say more about the
// order than about the side.
Run runIsolated(const std::function<Run()> &side)
{
#ifdef ORVANE_BENCH_CAN_FORK
    QThreadPool::globalInstance()->waitForDone();
    fflush(nullptr);
    int fds[2];
    if (pipe(fds) == 0) {
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            const Run run = side();
            const ssize_t written = ::write(fds[1], &run, sizeof run);
            _exit(written == ssize_t(sizeof run) ? 0 : 1);
        }
        ::close(fds[1]);
        if (pid > 0) {
            Run run;
            size_t got = 0;
            while (got < sizeof run) {
                const ssize_t n = ::read(fds[0], reinterpret_cast<char *>(&run) + got, sizeof run - got);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            ::close(fds[0]);
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (got == sizeof run && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return run;
            return Run();
        }
        ::close(fds[0]);
    }
#endif
    return side();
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
    const Run oursRun = runIsolated([] {
        RibbonProgressBar ours;
        ours.setRange(0, Updates);
        return runWorker(
            [&ours]() {
                for (int i = 1; i <= Updates; ++i)
                    ours.setValueSafe(i);
            },
            [&ours]() { return ours.value() == Updates; });
    });

    const Run peerRun = runIsolated([] {
        QProgressBar peer;
        peer.setRange(0, Updates);
        return runWorker(
            [&peer]() {
                for (int i = 1; i <= Updates; ++i)
                    QMetaObject::invokeMethod(&peer, "setValue", Qt::QueuedConnection, Q_ARG(int, i));
            },
            [&peer]() { return peer.value() == Updates; });
    });

    OrvaneBench::report(QStringLiteral("progress: a million worker updates, time"), oursRun.ns,
                        QStringLiteral("queued QProgressBar::setValue"), peerRun.ns, QStringLiteral("<= 0.5"));
    QTextStream(stdout) << "RESULT progress: a million worker updates, peak memory: ours " << oursRun.peakKb
                        << " kB, queued QProgressBar::setValue " << peerRun.peakKb << " kB, ratio ours/peer "
                        << QString::number(double(oursRun.peakKb) / double(peerRun.peakKb), 'f', 3)
                        << " (goal <= 0.1)" << Qt::endl;
    QVERIFY(oursRun.done);
    QVERIFY(peerRun.done);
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
