// The ribbon's worker progress against queued calls to a QProgressBar, and
// the search bar's query per keystroke against a QCompleter.
#include "../common/orvanebench.h"

#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonprogressbar.h"
#include "ribbonsearchbar.h"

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
#include <cstdlib>
#include <functional>
#include <new>

#if defined(Q_OS_UNIX)
#include <sys/wait.h>
#include <unistd.h>
#define ORVANE_BENCH_CAN_FORK 1
#endif

namespace {

const int Updates = 1000000;

// What the worker thread's allocations hold on the heap, counted by the
// allocator functions below: the events a side queues for the progress bar
// are allocated there. Resident memory would also count what the main
// thread's event loop and the libraries set up on their own during a run,
// half a megabyte in some runs and none in others.
std::atomic<qint64> g_workerHeld{ 0 };
std::atomic<qint64> g_workerPeak{ 0 };
thread_local bool t_counted = false;

// Each block carries its size and whether the worker allocated it, so that a
// block freed on another thread is counted out all the same.
const std::size_t HeaderSize = 16;

void *countedAllocate(std::size_t size)
{
    void *raw = std::malloc(size + HeaderSize);
    if (raw == nullptr)
        throw std::bad_alloc();
    auto *header = static_cast<std::size_t *>(raw);
    header[0] = size;
    header[1] = t_counted ? 1 : 0;
    if (t_counted) {
        const qint64 held = g_workerHeld.fetch_add(qint64(size)) + qint64(size);
        qint64 peak = g_workerPeak.load();
        while (held > peak && !g_workerPeak.compare_exchange_weak(peak, held)) {
        }
    }
    return static_cast<char *>(raw) + HeaderSize;
}

void countedFree(void *block) noexcept
{
    if (block == nullptr)
        return;
    char *raw = static_cast<char *>(block) - HeaderSize;
    const auto *header = reinterpret_cast<const std::size_t *>(raw);
    if (header[1] != 0)
        g_workerHeld.fetch_sub(qint64(header[0]));
    std::free(raw);
}

// Runs the work on a thread and keeps the event loop turning until done()
// holds; returns the time taken and the most the worker held on the heap.
struct Run
{
    double ns = 0;
    qint64 peakBytes = 0;
    bool done = false;
};

Run runWorker(const std::function<void()> &work, const std::function<bool()> &done)
{
    QCoreApplication::processEvents();
    g_workerHeld = 0;
    g_workerPeak = 0;
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> finished{ false };
    QThread *thread = QThread::create([&]() {
        t_counted = true;
        work();
        t_counted = false;
        finished = true;
    });
    thread->start();
    while (!finished || !done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    thread->wait();
    Run run;
    run.ns = double(timer.nsecsElapsed());
    run.peakBytes = qMax(qint64(1), g_workerPeak.load());
    run.done = done();
    delete thread;
    return run;
}

// Measures one side in a process of its own, forked from the same state as
// the other side's, so that nothing the first side left behind (its heap,
// events still queued) weighs on the second.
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

// The program's allocator functions, counting the worker's blocks; the array,
// sized and nothrow forms reach these through the standard library's own.
void *operator new(std::size_t size)
{
    return countedAllocate(size);
}

void operator delete(void *block) noexcept
{
    countedFree(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    countedFree(block);
}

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
    QTextStream(stdout) << "RESULT progress: a million worker updates, peak heap held by the worker: ours "
                        << oursRun.peakBytes << " bytes, queued QProgressBar::setValue " << peerRun.peakBytes
                        << " bytes, ratio ours/peer "
                        << QString::number(double(oursRun.peakBytes) / double(peerRun.peakBytes), 'g', 3)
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
