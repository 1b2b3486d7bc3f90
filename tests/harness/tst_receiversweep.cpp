// The receiver sweep's own rules: at which emissions it disrupts, which
// senders it sweeps, how it names a pair that crashes, and its account of
// the public signals that no scenario reached.
#include "receiversweep.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <unistd.h>

using namespace ReceiverSweep;

// A component of the suite's kind (its class name does not start with "Q").
class Emitter : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    void ping(int n) { Q_EMIT pinged(n); }
    // Two emissions from one call, as a component's loop would make them.
    void pingTwice(int n)
    {
        const QPointer<Emitter> guard(this);
        Q_EMIT pinged(n);
        if (guard)
            Q_EMIT pinged(n + 1);
    }
    void announce() { Q_EMIT announced(); }
    // Emissions through one call path, as a component's loop makes them
    // (not inlined, so that no compiler unrolls the loop into several paths).
    Q_NEVER_INLINE void pingEach(const QList<int> &values)
    {
        const QPointer<Emitter> guard(this);
        for (int n : values) {
            if (!guard)
                return;
            Q_EMIT pinged(n);
        }
    }
    void move(int x) { Q_EMIT moved(x); }
Q_SIGNALS:
    void pinged(int n);
    void announced();
    void moved(int x = 0);
};

// Public signals for the coverage account.
class Covered : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    void emitReached() { Q_EMIT reached(); }
    void emitAlsoReached(int n) { Q_EMIT alsoReached(n); }
Q_SIGNALS:
    void reached();
    void alsoReached(int n);
    void excused();
    void forgotten();
};

class tst_ReceiverSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void laterEmissions();
    void laterEmissionSelected();
    void onePathAndShortForms();
    void qtParts();
    void isolation_data();
    void isolation();
    void coverage();
};

namespace {

void show(Run &run, QWidget *window, QWidget *component)
{
    window->resize(300, 200);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        run.fail(QStringLiteral("the window was not shown"));
    run.setWindow(window);
    run.setComponent(component);
}

Fixture emitterFixture(const QList<Disruption> &disruptions)
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *emitter = new Emitter(window);
        show(run, window, emitter);
    };
    fixture.disruptions = disruptions;
    return fixture;
}

// Fails the run with the emission it met, so that the pair's name and its
// message show where the disruption ran.
Disruption markEmission()
{
    return {QStringLiteral("mark"), [](Run &run, const Emission &e) {
                run.fail(QStringLiteral("at %1").arg(e.arguments.value(0).toInt()));
            }};
}

// Four emissions of pinged() (1, then 2 and 3 from one call, then 4) and one of announced().
QList<Step> emitterSteps()
{
    return {
        [](Run &run) { run.component<Emitter>()->ping(1); },
        [](Run &run) { run.component<Emitter>()->pingTwice(2); },
        [](Run &run) { run.component<Emitter>()->announce(); },
        [](Run &run) { run.component<Emitter>()->ping(4); },
    };
}

// ORVANE_SWEEP_ONLY for one sweep; the coverage test after it must not
// take the process for a narrowed one.
class Narrowed
{
public:
    explicit Narrowed(const QByteArray &pattern) { qputenv("ORVANE_SWEEP_ONLY", pattern); }
    ~Narrowed()
    {
        qunsetenv("ORVANE_SWEEP_ONLY");
        sweepRecord().narrowed = false;
    }
};

QStringList markFailures(const Sweep &sweep)
{
    QStringList marks = sweep.failures().filter(QStringLiteral("/ mark: "));
    marks.sort();
    return marks;
}

} // namespace

// Each emission up to the bound gets its own run, named by its index; a
// signal emitted once gets no more than its first.
void tst_ReceiverSweep::laterEmissions()
{
    Sweep sweep(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    sweep.addScenario(QStringLiteral("use"), emitterSteps());
    QVERIFY(!sweep.exec());
    const QStringList expected{
        QStringLiteral("emitter / use / Emitter#0::announced() / mark: at 0"),
        QStringLiteral("emitter / use / Emitter#0::pinged(int) / emission 2 / mark: at 2"),
        QStringLiteral("emitter / use / Emitter#0::pinged(int) / emission 3 / mark: at 3"),
        QStringLiteral("emitter / use / Emitter#0::pinged(int) / mark: at 1"),
    };
    QCOMPARE(markFailures(sweep), expected);
    // Only the pairs of ours failed: deleting the emitter at its second
    // emission, inside pingTwice(), is something it takes.
    QCOMPARE(sweep.failures().size(), expected.size());

    Sweep bounded(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    bounded.addScenario(QStringLiteral("use"), emitterSteps());
    bounded.setEmissionBound(1);
    QVERIFY(!bounded.exec());
    QCOMPARE(markFailures(bounded).filter(QStringLiteral("emission")), QStringList());
    QVERIFY(bounded.pairsRun() < sweep.pairsRun());
}

// ORVANE_SWEEP_ONLY picks one emission's pair by the index in its name.
void tst_ReceiverSweep::laterEmissionSelected()
{
    Narrowed narrowed("pinged.* / emission 2 / mark$");
    Sweep sweep(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    sweep.addScenario(QStringLiteral("use"), emitterSteps());
    QVERIFY(!sweep.exec());
    // A narrowed sweep cannot tell what its scenarios reach.
    QVERIFY(!SignalCoverage(QStringLiteral("emitter"), {&Emitter::staticMetaObject}).applicable());
    QCOMPARE(sweep.pairsRun(), 1);
    QCOMPARE(sweep.failures(),
             QStringList{QStringLiteral("emitter / use / Emitter#0::pinged(int) / emission 2 / mark: at 2")});
}

// Later emissions through the path of an earlier one, and the shorter form
// moc adds for a default argument, add no runs.
void tst_ReceiverSweep::onePathAndShortForms()
{
    const QList<Step> steps{
        [](Run &run) { run.component<Emitter>()->pingEach({1, 2, 3}); },
        [](Run &run) { run.component<Emitter>()->move(5); },
        [](Run &run) { run.component<Emitter>()->ping(6); },
    };
    Sweep sweep(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    sweep.addScenario(QStringLiteral("loop"), steps);
    QVERIFY(!sweep.exec());
    // pinged(int) at 6 is its fourth emission, beyond the bound of three.
    QCOMPARE(markFailures(sweep), (QStringList{QStringLiteral("emitter / loop / Emitter#0::moved(int) / mark: at 5"),
                                               QStringLiteral("emitter / loop / Emitter#0::pinged(int) / mark: at 1")}));
    // As many runs as a sweep of first emissions only.
    Sweep first(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    first.addScenario(QStringLiteral("loop"), steps);
    first.setEmissionBound(1);
    QVERIFY(!first.exec());
    QCOMPARE(sweep.pairsRun(), first.pairsRun());

    // The last emission through another path is reached once the bound allows.
    Sweep further(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    further.addScenario(QStringLiteral("loop"), steps);
    further.setEmissionBound(4);
    QVERIFY(!further.exec());
    QCOMPARE(markFailures(further).filter(QStringLiteral("pinged")),
             (QStringList{QStringLiteral("emitter / loop / Emitter#0::pinged(int) / emission 4 / mark: at 6"),
                          QStringLiteral("emitter / loop / Emitter#0::pinged(int) / mark: at 1")}));

    // A filter that keeps only the shorter form sweeps it.
    Sweep shortForm(QStringLiteral("emitter"), emitterFixture({markEmission()}));
    shortForm.addScenario(QStringLiteral("loop"), steps);
    shortForm.setSignalFilter(QStringLiteral("^Emitter::moved\\(\\)$"));
    QVERIFY(!shortForm.exec());
    QCOMPARE(markFailures(shortForm), QStringList{QStringLiteral("emitter / loop / Emitter#0::moved() / mark: at 0")});
}

namespace {

// What the pairs were built from, seen in this (the parent) process.
QList<SignalInfo> &recordedSenders()
{
    static QList<SignalInfo> infos;
    return infos;
}

Fixture partsFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QHBoxLayout(window);
        auto *component = new Emitter(window);
        layout->addWidget(component);
        auto *inner = new QHBoxLayout(component);
        // The component's own action, its tool button's menu, a scroll bar in
        // a container of its own.
        auto *action = new QAction(QStringLiteral("Own"), component);
        action->setObjectName(QStringLiteral("own action"));
        auto *button = new QToolButton(component);
        auto *menu = new QMenu(button);
        menu->addAction(QStringLiteral("Item"));
        button->setMenu(menu);
        inner->addWidget(button);
        auto *container = new QWidget(component);
        auto *bar = new QScrollBar(Qt::Horizontal, container);
        bar->setRange(0, 100);
        inner->addWidget(container);
        // The application's own action beside the component: not swept.
        auto *application = new QWidgetAction(window);
        application->setObjectName(QStringLiteral("application action"));
        show(run, window, component);
    };
    fixture.disruptions = {
        {QStringLiteral("record"), [](Run &, const Emission &) {},
         [](const SignalInfo &info) {
             recordedSenders().append(info);
             return false;
         }},
    };
    return fixture;
}

QList<Step> partsSteps()
{
    return {
        [](Run &run) { run.window()->findChild<QAction *>(QStringLiteral("own action"))->trigger(); },
        [](Run &run) { run.window()->findChild<QWidgetAction *>(QStringLiteral("application action"))->trigger(); },
        [](Run &run) { run.window()->findChild<QScrollBar *>()->setValue(30); },
        [](Run &run) {
            auto *menu = run.window()->findChild<QMenu *>();
            menu->popup(run.window()->mapToGlobal(QPoint(5, 5)));
            run.processEvents();
            menu->close();
        },
        // A dialog the component opens as a window of its own.
        [](Run &run) {
            const QPointer<QDialog> dialog = new QDialog;
            dialog->show();
            run.processEvents();
            if (dialog)
                dialog->accept();
            delete dialog.data();
        },
    };
}

} // namespace

// The Qt objects a component hands out or shows are swept as its parts;
// the sender deletions pass them by; the application's own are not swept.
void tst_ReceiverSweep::qtParts()
{
    recordedSenders().clear();
    // The baselines alone: whether Qt takes the disruptions at its own
    // objects is not the question here.
    Narrowed narrowed("^no pair$");
    Sweep sweep(QStringLiteral("parts"), partsFixture());
    sweep.addScenario(QStringLiteral("use"), partsSteps());
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    const QStringList seen = sweep.seenSignals();
    // (The menu's own actions are met first, when its tool button shows.)
    for (const char *expected : {"^QAction#\\d+::triggered\\(bool\\)$", "^QScrollBar#0::valueChanged\\(int\\)$",
                                 "^QMenu#0::aboutToShow\\(\\)$", "^QDialog#0::finished\\(int\\)$",
                                 "^QDialog#0::accepted\\(\\)$"}) {
        QVERIFY2(!seen.filter(QRegularExpression(QLatin1String(expected))).isEmpty(),
                 qPrintable(expected + (QLatin1String(" not in ") + seen.join(QLatin1Char(',')))));
    }
    QVERIFY2(seen.filter(QStringLiteral("QWidgetAction")).isEmpty(), qPrintable(seen.join(QLatin1Char(','))));

    const Disruption deleteIt = deleteSender();
    const Disruption deleteItLater = deleteLaterSender();
    const Disruption deleteTheComponent = deleteComponent();
    bool sawPart = false;
    for (const SignalInfo &info : std::as_const(recordedSenders())) {
        if (!info.isQtPart)
            continue;
        sawPart = true;
        QVERIFY2(!deleteIt.applies(info), qPrintable(info.className));
        QVERIFY2(!deleteItLater.applies(info), qPrintable(info.className));
        QVERIFY2(deleteTheComponent.applies(info), qPrintable(info.className));
    }
    QVERIFY(sawPart);

    // Without the parts, only the component's own signals are swept.
    Fixture without = partsFixture();
    without.sweepQtParts = false;
    Sweep plain(QStringLiteral("parts"), without);
    plain.addScenario(QStringLiteral("use"), partsSteps());
    QVERIFY2(plain.exec(), qPrintable(plain.report()));
    QCOMPARE(plain.seenSignals().filter(QRegularExpression(QStringLiteral("^Q"))), QStringList());
}

namespace {

// Set by one run for a later run of the same process, as a stale static
// cache would be.
bool poisoned = false;

} // namespace

// A pair that crashes only after another pair ran in its process is not
// blamed when isolation is on: the sweep names the pairs that fail alone,
// and the crash without a pair when none does.
void tst_ReceiverSweep::isolation_data()
{
    QTest::addColumn<bool>("isolate");
    QTest::addColumn<bool>("tolerated");
    QTest::newRow("isolated") << true << false;
    QTest::newRow("batched") << false << false;
    // A pair Qt cannot take crashes or not as the heap lies: its crash in a
    // batch is its own, and no pair before it is run alone for it.
    QTest::newRow("isolated, last pair tolerated") << true << true;
}

void tst_ReceiverSweep::isolation()
{
#ifndef ORVANE_SWEEP_CAN_FORK
    QSKIP("runs in child processes only where it can fork");
#else
    QFETCH(bool, isolate);
    QFETCH(bool, tolerated);
    const QList<Disruption> disruptions{
        {QStringLiteral("poison"), [](Run &, const Emission &) { poisoned = true; }},
        {QStringLiteral("crash if poisoned"), [](Run &, const Emission &) {
             if (poisoned)
                 ::_exit(7);
         }},
        {QStringLiteral("pass"), [](Run &, const Emission &) {}},
        {QStringLiteral("crash"), [](Run &, const Emission &) { ::_exit(9); }},
    };
    qputenv("ORVANE_SWEEP_ISOLATE", isolate ? "1" : "0");
    Sweep sweep(QStringLiteral("emitter"), emitterFixture(disruptions));
    sweep.addScenario(QStringLiteral("use"), emitterSteps());
    sweep.setSignalFilter(QStringLiteral("announced"));
    if (tolerated)
        sweep.tolerate(QStringLiteral("announced"), QStringLiteral("^crash if poisoned$"), QStringLiteral("as Qt would"));
    const bool passed = sweep.exec();
    qunsetenv("ORVANE_SWEEP_ISOLATE");
    QVERIFY(!passed);
    const QStringList failures = sweep.failures();
    // The pair that crashes alone is named either way.
    QCOMPARE(failures.filter(QStringLiteral("Emitter#0::announced() / crash: ended with status 9")).size(), 1);
    const QStringList blamed = failures.filter(QStringLiteral("/ crash if poisoned: ended with status 7"));
    const QStringList unattributed = failures.filter(QStringLiteral("each of them passes alone"));
    if (tolerated) {
        QCOMPARE(failures.size(), 1);
        QCOMPARE(sweep.toleratedFailures().filter(QStringLiteral("crash if poisoned")).size(), 1);
    } else if (isolate) {
        QVERIFY2(blamed.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(unattributed.size(), 1);
        QVERIFY2(unattributed.first().contains(QLatin1String("ended with status 7")), qPrintable(unattributed.first()));
        QCOMPARE(failures.size(), 2);
    } else {
        QCOMPARE(blamed.size(), 1);
        QVERIFY(unattributed.isEmpty());
        QCOMPARE(failures.size(), 2);
    }
#endif
}

// Public signals reached by a sweep count; the rest need a true excuse, and
// an excuse must name an unreached public signal.
void tst_ReceiverSweep::coverage()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        show(run, window, new Covered(window));
    };
    Sweep sweep(QStringLiteral("covered"), fixture);
    sweep.addScenario(QStringLiteral("use"), {
        [](Run &run) { run.component<Covered>()->emitReached(); },
        [](Run &run) { run.component<Covered>()->emitAlsoReached(1); },
    });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));

    SignalCoverage coverage(QStringLiteral("covered"), {&Covered::staticMetaObject});
    QCOMPARE(coverage.declared(),
             (QStringList{QStringLiteral("Covered::reached()"), QStringLiteral("Covered::alsoReached(int)"),
                          QStringLiteral("Covered::excused()"), QStringLiteral("Covered::forgotten()")}));
    QVERIFY(coverage.applicable());
    coverage.unreachable(QStringLiteral("Covered::excused"), QStringLiteral("never emitted by this build"));
    QVERIFY(!coverage.check());
    QCOMPARE(coverage.problems(), QStringList{QStringLiteral("Covered::forgotten() is reached by no scenario")});

    coverage.unreachable(QStringLiteral("Covered::forgotten()"), QStringLiteral("internal"));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));

    // An excuse for a reached signal, or for none at all, is itself a fault.
    coverage.unreachable(QStringLiteral("Covered::alsoReached"), QStringLiteral("thought unreachable"));
    coverage.unreachable(QStringLiteral("Covered::renamed()"), QStringLiteral("gone"));
    QVERIFY(!coverage.check());
    QCOMPARE(coverage.problems().size(), 2);
    QVERIFY(coverage.problems().at(0).startsWith(QLatin1String("Covered::alsoReached(int) is listed as unreachable")));
    QVERIFY(coverage.problems().at(1).startsWith(QLatin1String("Covered::renamed() is listed as unreachable but no public")));
}

QTEST_MAIN(tst_ReceiverSweep)
#include "tst_receiversweep.moc"
