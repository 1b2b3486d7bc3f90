// Runs a component's ordinary scenarios once per (signal, disruption) pair.
//
// An application's receiver may delete the object that emitted, its window or
// what it works on, or change the model under it. Tests written by hand cover
// the signals somebody thought of; a sweep covers every signal that a
// scenario emits. The baseline run records which signals fire; each pair then
// runs the scenario on a fresh component and applies the disruption in a
// receiver at that signal's first emission. A pair passes when the scenario
// finishes (a step is skipped once the component is gone), the fixture's own
// check holds, and the process neither crashes nor reports a sanitizer error.
//
// On POSIX the runs happen in child processes: one child runs the pairs in
// turn, and when a pair crashes, a new child goes on after it, so that every
// failing pair is named. ORVANE_SWEEP_INPROCESS=1 runs them in the test's
// own process instead (for a debugger; it stops at the first crash and
// prints the pair it was running); ORVANE_SWEEP_ONLY=<regular expression>
// keeps the pairs whose name matches; ORVANE_SWEEP_TIMEOUT sets the seconds
// a run may take (120).
//
//     Fixture fixture;
//     fixture.setUp = [](Run &run) { ...build and show...; run.setWindow(w);
//                                     run.setComponent(grid); run.setModel(model); };
//     fixture.disruptions = {resetModel(), {"remove focused row", ...}};
//     Sweep sweep("grid", fixture);
//     sweep.addScenario("edit", {[](Run &run) { run.key(grid, Qt::Key_F2); }, ...});
//     sweep.requireSignals({"editorModifying"});
//     QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
//
// A step is one user action: the run skips the remaining steps once the
// component or its window is gone. Run::click and Run::key stop between
// press and release when the receiver went away.
#ifndef RECEIVERSWEEP_H
#define RECEIVERSWEEP_H

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <functional>
#include <memory>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#define ORVANE_SWEEP_CAN_FORK 1
#endif

namespace ReceiverSweep {

class Run;

// One emission of a swept signal: what the disruption may look at.
struct Emission
{
    QObject *sender = nullptr;
    QMetaMethod signal;
    // The arguments whose type the meta-type system knows; others stay invalid.
    QVariantList arguments;
};

// What the baseline run learnt of a signal's sender.
struct SignalInfo
{
    QString className;
    QByteArray signature;
    bool ours = false;      // a class of the suite, not one of Qt's
    bool isModel = false;   // the run's model
    bool isComponent = false;
    bool isWidget = false;
};

struct Disruption
{
    QString name;
    std::function<void(Run &, const Emission &)> apply;
    // Whether the pair makes sense; all signals when empty.
    std::function<bool(const SignalInfo &)> applies;
};

using Step = std::function<void(Run &)>;

// What one run of a scenario works with. The fixture's set-up fills it in.
class Run
{
public:
    void setWindow(QWidget *window) { m_window = window; }
    QWidget *window() const { return m_window; }
    void setComponent(QObject *component) { m_component = component; }
    QObject *component() const { return m_component; }
    template<class T>
    T *component() const { return qobject_cast<T *>(m_component.data()); }
    // The model's own signals are swept too.
    void setModel(QAbstractItemModel *model)
    {
        m_model = model;
        addObject(model);
    }
    QAbstractItemModel *model() const { return m_model; }

    // Objects whose signals are swept too: outside the window's tree (a
    // model, an object the component hands out), or Qt's own inside it (an
    // action); the run deletes none of them.
    void addObject(QObject *object);
    // Deleted at the end of the run if still there (a model the window does not own).
    void own(QObject *object) { m_owned.append(object); }

    // The scenario goes on while both the component and its window exist.
    bool alive() const { return m_window && m_component; }

    // Free-form state a scenario's steps pass on to each other.
    QVariantHash &state() { return m_state; }

    // A step may find that something the application sees went wrong.
    void fail(const QString &why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
    }
    QString failure() const { return m_failure; }

    // Posted events and deferred deletions, as the event loop would run them.
    void processEvents()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Input that stops when the receiver went away between press and release
    // (QTest's click would send the release to freed memory).
    void click(QWidget *widget, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPointer<QWidget> guard(widget);
        if (!guard)
            return;
        if (pos.isNull())
            pos = widget->rect().center();
        QTest::mousePress(widget, button, modifiers, pos);
        if (guard)
            QTest::mouseRelease(widget, button, modifiers, pos);
        processEvents();
    }
    void doubleClick(QWidget *widget, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton)
    {
        QPointer<QWidget> guard(widget);
        click(widget, pos, button);
        if (!guard)
            return;
        if (pos.isNull())
            pos = widget->rect().center();
        QTest::mouseDClick(widget, button, Qt::NoModifier, pos);
        if (guard)
            QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
        processEvents();
    }
    void key(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPointer<QWidget> guard(widget);
        if (!guard)
            return;
        QTest::keyPress(widget, Qt::Key(key), modifiers);
        if (guard)
            QTest::keyRelease(widget, Qt::Key(key), modifiers);
        processEvents();
    }
    void type(QWidget *widget, const QString &text)
    {
        QPointer<QWidget> guard(widget);
        for (const QChar c : text) {
            if (!guard)
                return;
            QTest::keyPress(widget, c.toLatin1());
            if (guard)
                QTest::keyRelease(widget, c.toLatin1());
        }
        processEvents();
    }

    // Sweeps an object created during the scenario that the run cannot
    // find on its own (one outside the window's tree, not a shown widget).
    void track(QObject *object) { addObject(object); }

private:
    friend class Sweep;
    friend class Trap;
    friend class ShowWatcher;

    struct Known
    {
        QPointer<QObject> object;
        QString key;
        bool attached = false;
    };

    static bool isOurs(const QObject *object)
    {
        return !QByteArray(object->metaObject()->className()).startsWith('Q');
    }
    // The suite's own classes; Qt's own objects inside a component are swept
    // only when a fixture adds them. Animations are a component's private
    // clockwork: no application receives their signals.
    bool isSwept(QObject *object) const
    {
        if (m_extra.contains(object))
            return true;
        return isOurs(object) && !object->inherits("QAbstractAnimation");
    }

    void scanTree(QObject *root)
    {
        if (!root)
            return;
        note(root);
        const QObjectList children = root->children();
        for (QObject *child : children)
            scanTree(child);
    }

    void scan()
    {
        if (m_scanning)
            return;
        m_scanning = true;
        scanTree(m_window);
        scanTree(m_component);
        for (const QPointer<QObject> &extra : std::as_const(m_extra))
            scanTree(extra);
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            const QWidgetList tops = QApplication::topLevelWidgets();
            for (QWidget *top : tops) {
                if (!m_topsBefore.contains(top))
                    scanTree(top);
            }
        }
        m_scanning = false;
    }

    void note(QObject *object);

    QPointer<QWidget> m_window;
    QPointer<QObject> m_component;
    QPointer<QAbstractItemModel> m_model;
    QList<QPointer<QObject>> m_extra;
    QList<QPointer<QObject>> m_owned;
    QSet<QWidget *> m_topsBefore;
    QHash<QObject *, Known> m_known;
    QHash<QByteArray, int> m_ordinals;
    QVariantHash m_state;
    QString m_failure;
    class Trap *m_trap = nullptr;
    bool m_scanning = false;
};

// Receives every swept signal through one meta-call table, as QSignalSpy does.
class Trap : public QObject
{
public:
    struct Target
    {
        QString objectKey;
        QByteArray signature;
    };

    Trap(Run &run, const Disruption *disruption, const Target &target)
        : m_run(run), m_disruption(disruption), m_target(target)
    {
    }

    bool recording() const { return !m_disruption; }
    // Nothing fires once the scenario is over and the run cleans up.
    void close() { m_closed = true; }
    bool fired() const { return m_fired; }
    // Signals in the order of their first emission: "Class#n::signature\tflags".
    const QStringList &emitted() const { return m_emitted; }

    void attach(QObject *object, const QString &key)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const QByteArray signature = method.methodSignature();
            if (signature.startsWith("destroyed("))
                continue;
            if (!recording() && (m_fired || key != m_target.objectKey || signature != m_target.signature))
                continue;
            const int slot = int(m_slots.size());
            m_slots.append({QPointer<QObject>(object), key, method});
            QMetaObject::connect(object, method.methodIndex(), this,
                                 QObject::staticMetaObject.methodCount() + slot, Qt::DirectConnection, nullptr);
        }
    }

    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_slots.size())
            fire(m_slots.at(id), args);
        return -1;
    }

private:
    struct Slot
    {
        QPointer<QObject> object;
        QString key;
        QMetaMethod signal;
    };

    void fire(const Slot &slot, void **args)
    {
        if (m_closed)
            return;
        const QString name = slot.key + QLatin1String("::") + QString::fromLatin1(slot.signal.methodSignature());
        if (recording()) {
            if (!m_seen.contains(name) && slot.object) {
                m_seen.insert(name);
                QString flags;
                if (m_run.isOurs(slot.object))
                    flags += QLatin1Char('o');
                if (slot.object == m_run.model())
                    flags += QLatin1Char('m');
                if (slot.object == m_run.component())
                    flags += QLatin1Char('c');
                if (slot.object->isWidgetType())
                    flags += QLatin1Char('w');
                m_emitted.append(name + QLatin1Char('\t') + flags);
            }
            return;
        }
        if (m_fired || !slot.object)
            return;
        m_fired = true;
        Emission emission;
        emission.sender = slot.object;
        emission.signal = slot.signal;
        for (int i = 0; i < slot.signal.parameterCount(); ++i) {
            const QMetaType type = slot.signal.parameterMetaType(i);
            emission.arguments.append(type.isValid() ? QVariant(type, args[i + 1]) : QVariant());
        }
        m_disruption->apply(m_run, emission);
    }

    Run &m_run;
    const Disruption *m_disruption;
    Target m_target;
    QList<Slot> m_slots;
    QStringList m_emitted;
    QSet<QString> m_seen;
    bool m_fired = false;
    bool m_closed = false;
};

inline void Run::addObject(QObject *object)
{
    if (object && !m_extra.contains(object))
        m_extra.append(object);
    // An object met before and not swept then is swept from now on (note()).
    scan();
}

inline void Run::note(QObject *object)
{
    auto it = m_known.find(object);
    if (it == m_known.end() || it->object != object) {
        // An address seen before but freed since is a new object.
        const QByteArray className = object->metaObject()->className();
        const QString key = QString::fromLatin1(className) + QLatin1Char('#') + QString::number(m_ordinals[className]++);
        it = m_known.insert(object, {QPointer<QObject>(object), key, false});
    }
    // A fixture may add an object to the sweep after the run first saw it.
    if (m_trap && !it->attached && isSwept(object)) {
        it->attached = true;
        m_trap->attach(object, it->key);
    }
}

// Finds widgets shown during a step (popups, editors, dialogs) as they appear.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(Run &run) : m_run(run) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            m_run.scanTree(watched);
        return false;
    }

private:
    Run &m_run;
};

// The disruptions every component meets. An application's model is not
// deleted inside its own signals: Qt's models read themselves afterwards,
// whatever the receiver. (Qt widgets a test sweeps beside a component, to
// compare, are.)
inline Disruption deleteSender()
{
    return {QStringLiteral("delete sender"), [](Run &, const Emission &e) { delete e.sender; },
            [](const SignalInfo &info) { return info.ours || info.isWidget; }};
}

// The component alone, its window staying (for senders other than the component).
inline Disruption deleteComponent()
{
    return {QStringLiteral("delete component"), [](Run &run, const Emission &) { delete run.component(); },
            [](const SignalInfo &info) { return !info.isComponent; }};
}

inline QWidget *windowOf(Run &run, const Emission &e)
{
    if (auto *widget = qobject_cast<QWidget *>(e.sender))
        return widget->window();
    return run.window();
}

inline Disruption deleteWindow()
{
    return {QStringLiteral("delete window"), [](Run &run, const Emission &e) { delete windowOf(run, e); }};
}

inline Disruption deleteLaterSender()
{
    return {QStringLiteral("deleteLater sender"), [](Run &, const Emission &e) { e.sender->deleteLater(); }};
}

inline Disruption deleteLaterWindow()
{
    return {QStringLiteral("deleteLater window"), [](Run &run, const Emission &e) {
                if (QWidget *window = windowOf(run, e))
                    window->deleteLater();
            }};
}

// Model changes run in the component's own signals: a model changed inside
// its own notifications breaks Qt's model contract before ours.
inline bool notFromModel(const SignalInfo &info)
{
    return !info.isModel;
}

// The model's rows and columns gone at once (a reset, as clear() signals it).
inline Disruption resetModel()
{
    return {QStringLiteral("reset model"),
            [](Run &run, const Emission &) {
                if (auto *model = qobject_cast<QStandardItemModel *>(run.model()))
                    model->clear();
                else if (QAbstractItemModel *model = run.model())
                    model->removeRows(0, model->rowCount());
            },
            notFromModel};
}

// The application deletes its model.
inline Disruption deleteModel()
{
    return {QStringLiteral("delete model"), [](Run &run, const Emission &) { delete run.model(); }, notFromModel};
}

inline QList<Disruption> standardDisruptions()
{
    return {deleteSender(), deleteWindow(), deleteLaterSender(), deleteLaterWindow(), deleteComponent()};
}

struct Fixture
{
    // Builds the component, shows its window and fills in the run.
    std::function<void(Run &)> setUp;
    // After the scenario: an empty answer when the records are as they should
    // be (nothing written into a record the scenario did not touch).
    std::function<QString(Run &)> check;
    // The component's own disruptions on top of the standard ones: remove the
    // row, column, page, item or panel the signal concerns, replace the model.
    QList<Disruption> disruptions;
    // Senders that are parts the component owns and the application never
    // deletes itself (a view's controller, the view of a grid); "delete
    // sender" and "deleteLater sender" pass them by. Unset: every sender of
    // ours may be deleted.
    std::function<bool(const SignalInfo &)> ownedPart;
};

class Sweep
{
public:
    Sweep(const QString &component, Fixture fixture)
        : m_component(component), m_fixture(std::move(fixture))
    {
        m_disruptions = standardDisruptions();
        if (const auto owned = m_fixture.ownedPart) {
            const QStringList senderDeletions{deleteSender().name, deleteLaterSender().name};
            for (Disruption &disruption : m_disruptions) {
                if (!senderDeletions.contains(disruption.name))
                    continue;
                const auto applies = disruption.applies;
                disruption.applies = [applies, owned](const SignalInfo &info) {
                    return (!applies || applies(info)) && !owned(info);
                };
            }
        }
        m_disruptions += m_fixture.disruptions;
    }

    void addScenario(const QString &name, const QList<Step> &steps) { m_scenarios.append({name, steps}); }

    // Pairs that cannot be supported because Qt itself reads the object after
    // the signal; each needs a plain-Qt comparison test beside the sweep.
    void tolerate(const QString &signalPattern, const QString &disruptionPattern, const QString &why)
    {
        m_tolerated.append({QRegularExpression(signalPattern), QRegularExpression(disruptionPattern), why});
    }

    // Signals ("Class::signature" or a part of it) that a scenario must emit:
    // a sweep whose scenario never reaches them would prove nothing.
    void requireSignals(const QStringList &signals) { m_required += signals; }

    // Only signals matching are swept (a scenario that reaches far more than it tests).
    void setSignalFilter(const QString &pattern) { m_filter = QRegularExpression(pattern); }

    // Runs every scenario and pair; false when any pair failed.
    bool exec()
    {
        m_failures.clear();
        m_toleratedFailures.clear();
        m_pairs = 0;
        m_seenSignals.clear();
        const QString only = qEnvironmentVariable("ORVANE_SWEEP_ONLY");
        const QRegularExpression onlyPattern(only);
        for (const Scenario &scenario : std::as_const(m_scenarios)) {
            const QList<Outcome> base = runAll(scenario, {Pair()});
            if (!base.value(0).ok) {
                fail(QStringLiteral("%1 / %2 / no disruption: %3").arg(m_component, scenario.name, base.value(0).why));
                continue;
            }
            const QStringList emitted = base.first().emitted;
            QStringList missing;
            for (const QString &required : std::as_const(m_required)) {
                bool found = false;
                for (const QString &entry : emitted)
                    found = found || matches(entry.section(QLatin1Char('\t'), 0, 0), required);
                if (!found)
                    missing.append(required);
            }
            if (!missing.isEmpty() && m_requiredPerScenario)
                fail(QStringLiteral("%1 / %2: never emitted %3").arg(m_component, scenario.name, missing.join(QLatin1String(", "))));
            QList<Pair> pairs;
            for (const QString &entry : emitted) {
                const QString name = entry.section(QLatin1Char('\t'), 0, 0);
                const QString flags = entry.section(QLatin1Char('\t'), 1);
                m_seenSignals.insert(name);
                SignalInfo info;
                info.className = name.section(QLatin1Char('#'), 0, 0);
                info.signature = name.section(QLatin1String("::"), 1).toLatin1();
                info.ours = flags.contains(QLatin1Char('o'));
                info.isModel = flags.contains(QLatin1Char('m'));
                info.isComponent = flags.contains(QLatin1Char('c'));
                info.isWidget = flags.contains(QLatin1Char('w'));
                const QString classSignal = info.className + QLatin1String("::") + QString::fromLatin1(info.signature);
                if (m_filter.pattern().size() && !m_filter.match(classSignal).hasMatch())
                    continue;
                for (const Disruption &disruption : std::as_const(m_disruptions)) {
                    if (disruption.applies && !disruption.applies(info))
                        continue;
                    Pair pair;
                    pair.disruption = &disruption;
                    pair.target = {name.section(QLatin1String("::"), 0, 0), info.signature};
                    pair.classSignal = classSignal;
                    pair.name = QStringLiteral("%1 / %2 / %3 / %4").arg(m_component, scenario.name, name, disruption.name);
                    if (!only.isEmpty() && !onlyPattern.match(pair.name).hasMatch())
                        continue;
                    pairs.append(pair);
                }
            }
            m_pairs += int(pairs.size());
            const QList<Outcome> outcomes = runAll(scenario, pairs);
            for (int i = 0; i < pairs.size(); ++i) {
                const Outcome &outcome = outcomes.at(i);
                if (outcome.ok)
                    continue;
                if (isTolerated(pairs.at(i).classSignal, pairs.at(i).disruption->name))
                    m_toleratedFailures.append(pairs.at(i).name);
                else
                    fail(pairs.at(i).name + QLatin1String(": ") + outcome.why);
            }
        }
        qInfo("sweep %s: %d pairs over %d signals", qPrintable(m_component), m_pairs, int(m_seenSignals.size()));
        if (!m_requiredPerScenario) {
            for (const QString &required : std::as_const(m_required)) {
                bool found = false;
                for (const QString &name : std::as_const(m_seenSignals))
                    found = found || matches(name, required);
                if (!found)
                    fail(QStringLiteral("%1: no scenario emitted %2").arg(m_component, required));
            }
        }
        return m_failures.isEmpty();
    }

    // With this on, every scenario must emit every required signal.
    void setRequiredPerScenario(bool on) { m_requiredPerScenario = on; }

    int pairsRun() const { return m_pairs; }
    QStringList failures() const { return m_failures; }
    // The pairs that failed as tolerated: a test shows with them that a
    // plain Qt object swept beside the component fails the same way.
    QStringList toleratedFailures() const { return m_toleratedFailures; }
    // Each failure was printed in full as it was found; the message names the first few.
    QString report() const
    {
        return QStringLiteral("%1 failing pair(s) of %2 (all printed above as \"sweep failure\"):\n")
                   .arg(m_failures.size())
                   .arg(m_pairs)
            + m_failures.mid(0, 3).join(QLatin1Char('\n'));
    }

private:
    struct Scenario
    {
        QString name;
        QList<Step> steps;
    };
    struct Tolerated
    {
        QRegularExpression signal;
        QRegularExpression disruption;
        QString why;
    };

    struct Outcome
    {
        bool ok = false;
        QString why;
        QStringList emitted;
    };
    // No disruption: the baseline run, which records the signals.
    struct Pair
    {
        const Disruption *disruption = nullptr;
        Trap::Target target;
        QString classSignal;
        QString name;
    };

    // "Class#n::signature" against a part of it or of "Class::signature".
    static bool matches(const QString &name, const QString &required)
    {
        if (name.contains(required))
            return true;
        const QString classForm = name.section(QLatin1Char('#'), 0, 0) + QLatin1String("::") + name.section(QLatin1String("::"), 1);
        return classForm.contains(required);
    }

    void fail(const QString &line)
    {
        m_failures.append(line);
        fprintf(stderr, "sweep failure: %s\n", qPrintable(line));
    }

    bool isTolerated(const QString &classSignal, const QString &disruption) const
    {
        for (const Tolerated &t : m_tolerated) {
            if (t.signal.match(classSignal).hasMatch() && t.disruption.match(disruption).hasMatch())
                return true;
        }
        return false;
    }

    // An application's receivers run inside its event loop: a deleteLater()
    // posted there waits for that loop, not for a menu's or dialog's nested
    // one, which would otherwise delete the object under the code that
    // opened it.
    static void inEventLoop(const std::function<void()> &work)
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            work();
            loop.quit();
        });
        loop.exec();
    }

    // One run in this process: set-up, the steps while the component lives,
    // the events that were left, the check, and the clean-up.
    Outcome runHere(const Scenario &scenario, const Pair &pair)
    {
        Outcome outcome;
        // Every run starts from the same pointer position: the previous run
        // in this process may have left it over a place that hovers.
        QCursor::setPos(QPoint(-10000, -10000));
        auto run = std::make_unique<Run>();
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            const QWidgetList tops = QApplication::topLevelWidgets();
            for (QWidget *top : tops)
                run->m_topsBefore.insert(top);
        }
        Trap trap(*run, pair.disruption, pair.target);
        ShowWatcher watcher(*run);
        QCoreApplication::instance()->installEventFilter(&watcher);
        run->m_trap = &trap;
        inEventLoop([&] { m_fixture.setUp(*run); });
        run->scan();
        run->processEvents();
        for (const Step &step : scenario.steps) {
            if (!run->alive())
                break;
            run->scan();
            inEventLoop([&] { step(*run); });
            // Back in the application's loop: what was deleted later is gone now.
            run->processEvents();
            run->scan();
        }
        run->processEvents();
        QCoreApplication::instance()->removeEventFilter(&watcher);
        run->m_trap = nullptr;
        trap.close();
        if (!run->failure().isEmpty())
            outcome.why = run->failure();
        else if (m_fixture.check)
            outcome.why = m_fixture.check(*run);
        outcome.emitted = trap.emitted();
        if (pair.disruption && !trap.fired() && outcome.why.isEmpty())
            outcome.why = QStringLiteral("the signal was not emitted again (the scenario is not deterministic)");
        outcome.ok = outcome.why.isEmpty();
        delete run->m_window.data();
        for (const QPointer<QObject> &owned : std::as_const(run->m_owned))
            delete owned.data();
        run->processEvents();
        return outcome;
    }

    // Runs the pairs in order and answers one outcome each.
    QList<Outcome> runAll(const Scenario &scenario, const QList<Pair> &pairs)
    {
#ifdef ORVANE_SWEEP_CAN_FORK
        if (qEnvironmentVariableIntValue("ORVANE_SWEEP_INPROCESS") == 0)
            return runInChildren(scenario, pairs);
#endif
        QList<Outcome> outcomes;
        for (const Pair &pair : pairs) {
            if (pair.disruption)
                fprintf(stderr, "sweep: %s\n", qPrintable(pair.name));
            outcomes.append(runHere(scenario, pair));
        }
        return outcomes;
    }

#ifdef ORVANE_SWEEP_CAN_FORK
    static QByteArray readAll(FILE *file)
    {
        QByteArray data;
        rewind(file);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            data.append(buffer, qsizetype(n));
        return data;
    }

    static void writeLine(int fd, const QByteArray &line)
    {
        const QByteArray data = line + '\n';
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

    // A child process runs the pairs one after another; when one crashes,
    // the next child goes on after it. Forking costs far more than a run,
    // so a sweep that passes forks once per scenario and kind of run.
    QList<Outcome> runInChildren(const Scenario &scenario, const QList<Pair> &pairs)
    {
        QList<Outcome> outcomes(pairs.size());
        int next = 0;
        const int timeout = qEnvironmentVariableIntValue("ORVANE_SWEEP_TIMEOUT") > 0
                                ? qEnvironmentVariableIntValue("ORVANE_SWEEP_TIMEOUT")
                                : 120;
        while (next < pairs.size()) {
            // A pool thread would not exist in the child while the pool believed it did.
            QThreadPool::globalInstance()->waitForDone();
            fflush(nullptr);
            FILE *result = tmpfile();
            FILE *log = tmpfile();
            if (!result || !log) {
                outcomes[next].why = QStringLiteral("no temporary file");
                ++next;
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
                    signal(sig, SIG_DFL);
                dup2(fileno(log), STDERR_FILENO);
                dup2(fileno(log), STDOUT_FILENO);
                for (int i = next; i < pairs.size(); ++i) {
                    writeLine(fileno(result), "start\t" + QByteArray::number(i));
                    writeLine(STDERR_FILENO, "sweep pair " + QByteArray::number(i));
                    alarm(unsigned(timeout));
                    const Outcome here = runHere(scenario, pairs.at(i));
                    alarm(0);
                    QByteArray line = "done\t" + QByteArray::number(i) + '\t'
                                      + (here.ok ? QByteArray() : here.why.toUtf8().replace('\n', ' '));
                    for (const QString &entry : here.emitted)
                        line += "\n" "signal\t" + entry.toUtf8();
                    writeLine(fileno(result), line);
                }
                _exit(0);
            }
            if (pid < 0) {
                outcomes[next].why = QStringLiteral("fork failed");
                ++next;
                fclose(result);
                fclose(log);
                continue;
            }
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            const QList<QByteArray> lines = readAll(result).split('\n');
            const QByteArray logText = readAll(log);
            fclose(result);
            fclose(log);
            int started = -1;
            Outcome *current = nullptr;
            for (const QByteArray &line : lines) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.first() == "start") {
                    started = fields.value(1).toInt();
                } else if (fields.first() == "done") {
                    const int i = fields.value(1).toInt();
                    current = &outcomes[i];
                    current->why = QString::fromUtf8(line.mid(line.indexOf('\t', 5) + 1));
                    current->ok = current->why.isEmpty();
                    next = i + 1;
                } else if (fields.first() == "signal" && current) {
                    current->emitted.append(QString::fromUtf8(line.mid(7)));
                }
            }
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (clean)
                continue;
            // The child died in the pair it started last.
            const int failed = qMax(started, next);
            if (failed >= pairs.size())
                break;
            Outcome &outcome = outcomes[failed];
            if (WIFSIGNALED(status)) {
                const int sig = WTERMSIG(status);
                outcome.why = sig == SIGALRM ? QStringLiteral("did not finish (timed out)")
                                             : QStringLiteral("crashed (signal %1)").arg(sig);
            } else {
                outcome.why = QStringLiteral("ended with status %1").arg(WEXITSTATUS(status));
            }
            outcome.why += excerpt(logText, failed);
            next = failed + 1;
        }
        return outcomes;
    }

    // The sanitizer's report, or the last lines the child wrote in that pair.
    static QString excerpt(const QByteArray &logText, int pair)
    {
        const QByteArray marker = "sweep pair " + QByteArray::number(pair) + '\n';
        const qsizetype at = logText.lastIndexOf(marker);
        QList<QByteArray> lines = logText.mid(at < 0 ? 0 : at + marker.size()).split('\n');
        QByteArray tail;
        for (const QByteArray &line : std::as_const(lines)) {
            if (line.contains("SUMMARY:") || line.contains("ERROR: AddressSanitizer") || line.contains("runtime error"))
                tail += "\n    " + line.trimmed();
        }
        if (tail.isEmpty()) {
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            for (qsizetype i = qMax<qsizetype>(0, lines.size() - 3); i < lines.size(); ++i)
                tail += "\n    " + lines.at(i).trimmed().left(300);
        }
        return QString::fromUtf8(tail);
    }
#endif

    QString m_component;
    Fixture m_fixture;
    QList<Disruption> m_disruptions;
    QList<Scenario> m_scenarios;
    QList<Tolerated> m_tolerated;
    QStringList m_required;
    QSet<QString> m_seenSignals;
    QRegularExpression m_filter;
    QStringList m_failures;
    QStringList m_toleratedFailures;
    int m_pairs = 0;
    bool m_requiredPerScenario = false;
};

} // namespace ReceiverSweep

#endif // RECEIVERSWEEP_H
