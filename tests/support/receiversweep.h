// Runs a component's ordinary scenarios once per (signal, disruption) pair.
//
// An application's receiver may delete the object that emitted, its window or
// what it works on, or change the model under it. Tests written by hand cover
// the signals somebody thought of; a sweep covers every signal that a scenario
// emits. The baseline run records which signals fire and how often; each pair
// then runs the scenario on a fresh component and applies the disruption in a
// receiver at one emission of that signal: the first, and for a signal the
// baseline saw emitted more than once, the second and the third as well
// ("... / Class#0::signal() / emission 2 / delete window"), since a later
// emission often comes from another path through the code: a later emission is
// disrupted only when it comes through a call path (the signal's function and
// three callers above it) that no earlier emission of that signal took, so a
// repaint, a loop or another step reaching the same code adds no runs. A
// signal declared with default arguments is swept once, not once more for each
// shorter form moc adds (triggered() beside triggered(bool)), unless a filter
// keeps only the shorter form. A pair passes when the scenario finishes (a
// step is skipped once the component is gone), the fixture's own check holds,
// and the process neither crashes nor reports a sanitizer error.
//
// Swept senders: the suite's own objects in the window's and the component's
// trees; the objects a fixture adds (addObject: a model, a controller or
// history the component keeps outside its tree, a plain Qt widget swept
// beside the component to compare); and the Qt objects a component hands
// out or shows as its own parts: actions, action groups, menus, tab bars,
// scroll bars and dialogs within three parents of one of the suite's objects,
// and dialogs and menus that appear as new windows during the run. Deleting
// such a part (the sender) is left to the component, so the sender deletions
// pass them by unless a fixture added the object itself.
//
// On POSIX the runs happen in child processes: one child runs the pairs in
// turn, and when a pair crashes, a new child goes on after it, so that every
// failing pair is named. In a build without AddressSanitizer a pair may write
// into freed memory without crashing and a later pair of the same child
// crash for it: there a pair that crashes after others is run again alone,
// and when it passes alone, each pair before it is run alone and only those
// failing alone are named (ORVANE_SWEEP_ISOLATE=0 or 1 overrides the build's
// choice). ORVANE_SWEEP_INPROCESS=1 runs the pairs in the test's own process
// instead (for a debugger; it stops at the first crash and prints the pair it
// was running); ORVANE_SWEEP_ONLY=<regular expression> keeps the pairs whose
// name matches; ORVANE_SWEEP_EMISSIONS sets how many emissions of a signal
// are disrupted (3); ORVANE_SWEEP_TIMEOUT sets the seconds a run may take
// (120); ORVANE_SWEEP_LIST=1 prints the signals each baseline emitted, how
// often and from which kind of sender (to see where a sweep's pairs come
// from when it grows slow).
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
//
// Signal coverage: every sweep records the signals its scenarios reached
// (by the class that declares them). A library's sweep test ends with a test
// function, declared after its sweeps so that it runs last, that lists the
// meta-objects of the classes its public headers export; it fails when a
// public signal is neither reached by a scenario of any sweep in the test
// nor excused with a true reason, or when an excused one is reached:
//
//     void tst_ChartReceivers::signalCoverage()
//     {
//         SignalCoverage coverage(QStringLiteral("chart"), {&Chart::staticMetaObject,
//                                                           &ChartLegend::staticMetaObject});
//         coverage.unreachable(QStringLiteral("Chart::printed"), QStringLiteral("never emitted offscreen"));
//         if (!coverage.applicable())
//             QSKIP(qPrintable(coverage.skipReason()));
//         QVERIFY2(coverage.check(), qPrintable(coverage.report()));
//     }
//
// check() prints the reached share ("signal coverage chart: 30 of 34 public
// signals reached (88%), 4 excused").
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

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <execinfo.h>
#define ORVANE_SWEEP_CALL_PATHS 1
#endif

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
    // A Qt object swept as a part the component hands out or shows (its
    // action, menu, scroll bar), not one a fixture added.
    bool isQtPart = false;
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

    // Whether a sender is swept as a Qt part (see isQtPart) rather than as
    // one of ours or one a fixture added.
    bool isQtPartSender(const QObject *object) const
    {
        return object && !isOurs(object) && !m_extra.contains(const_cast<QObject *>(object));
    }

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
    // The suite's own classes, what a fixture adds, and the Qt objects a
    // component hands out or shows as its parts. Animations, timers, layouts
    // and the plain widgets of a component's inside are its private
    // clockwork: no application receives their signals.
    bool isSwept(QObject *object) const
    {
        if (m_extra.contains(object))
            return true;
        if (isOurs(object))
            return !object->inherits("QAbstractAnimation");
        return isQtPart(object);
    }

    // The kinds of Qt object an application connects to when a component
    // hands one out: an action's triggered(), a menu's aboutToShow(), a tab
    // bar's currentChanged(), a scroll bar's valueChanged(), a dialog's
    // finished().
    static bool isHandedOutKind(const QObject *object)
    {
        static const char *const kinds[] = {"QAction", "QActionGroup", "QMenu", "QTabBar", "QScrollBar", "QDialog"};
        for (const char *kind : kinds) {
            if (object->inherits(kind))
                return true;
        }
        return false;
    }

    // A Qt object of those kinds close under one of ours (its own action, the
    // menu of its tool button, the scroll bar in its scroll area's container,
    // the dialog it opened), or a dialog or menu that appeared as a new window
    // during the run. Deeper ones belong to a Qt widget's own inside (the
    // list view in a file dialog).
    bool isQtPart(const QObject *object) const
    {
        if (!m_qtParts || isOurs(object) || !isHandedOutKind(object))
            return false;
        const QObject *ancestor = object->parent();
        for (int depth = 0; ancestor && depth < 3; ++depth, ancestor = ancestor->parent()) {
            if (isOurs(ancestor))
                return true;
        }
        if (object->parent() || !object->isWidgetType())
            return false;
        auto *widget = static_cast<const QWidget *>(object);
        return widget->isWindow() && !m_topsBefore.contains(const_cast<QWidget *>(widget))
            && (object->inherits("QDialog") || object->inherits("QMenu"));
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
    bool m_qtParts = true;
};

// Receives every swept signal through one meta-call table, as QSignalSpy does.
class Trap : public QObject
{
public:
    struct Target
    {
        QString objectKey;
        QByteArray signature;
        // Which emission of the signal the disruption runs at, from 1.
        int emission = 1;
    };

    Trap(Run &run, const Disruption *disruption, const Target &target)
        : m_run(run), m_disruption(disruption), m_target(target)
    {
    }

    bool recording() const { return !m_disruption; }
    // Nothing fires once the scenario is over and the run cleans up.
    void close() { m_closed = true; }
    bool fired() const { return m_fired; }
    // Signals in the order of their first emission:
    // "Class#n::signature\tflags\temissions\tDeclaringClass::signature
    // \tsignature this shorter form clones (or nothing)\tcall paths of the
    // first emissions (one number each, comma-separated)".
    QStringList emitted() const
    {
        QStringList entries;
        for (const Record &record : m_records) {
            QStringList paths;
            for (quint64 path : record.paths)
                paths.append(QString::number(path));
            entries.append(record.name + QLatin1Char('\t') + record.flags + QLatin1Char('\t')
                           + QString::number(record.count) + QLatin1Char('\t') + record.declared + QLatin1Char('\t')
                           + record.clones + QLatin1Char('\t') + paths.join(QLatin1Char(',')));
        }
        return entries;
    }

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
    struct Record
    {
        QString name;
        QString flags;
        QString declared;
        // The signature this one is the shorter form of (moc's clone for
        // default arguments), else empty.
        QString clones;
        QList<quint64> paths;
        int count = 0;
    };

    // Identifies the path through the code that emitted: the signal's own
    // function and the few callers above it. Emissions alike in it run the
    // same code; the steps and event dispatch further up do not count.
    static quint64 callPath(int emission)
    {
#ifdef ORVANE_SWEEP_CALL_PATHS
        void *frames[64];
        const int depth = backtrace(frames, 64);
        // The emitting code starts above Qt Core's signal dispatch (the
        // first frames of Qt Core met on the way up).
        static const void *const core = [] {
            Dl_info info;
            return dladdr(reinterpret_cast<void *>(&qVersion), &info) ? info.dli_fbase : nullptr;
        }();
        int from = 0;
        for (int i = 0; i < depth; ++i) {
            Dl_info info;
            const bool inCore = dladdr(frames[i], &info) && info.dli_fbase == core;
            if (inCore)
                from = i + 1;
            else if (from > 0)
                break;
        }
        // The signal's function and three callers: deeper frames would tell
        // apart every step and event that led there.
        const int callers = 4;
        quint64 hash = 1469598103934665603ull;
        for (int i = from; i < qMin(depth, from + callers); ++i) {
            hash ^= quint64(quintptr(frames[i]));
            hash *= 1099511628211ull;
        }
        return hash;
#else
        return quint64(emission); // every emission counts as its own path
#endif
    }

    void fire(const Slot &slot, void **args)
    {
        if (m_closed || !slot.object)
            return;
        const QString name = slot.key + QLatin1String("::") + QString::fromLatin1(slot.signal.methodSignature());
        if (recording()) {
            auto it = m_index.constFind(name);
            if (it == m_index.constEnd()) {
                Record record;
                record.name = name;
                if (m_run.isOurs(slot.object))
                    record.flags += QLatin1Char('o');
                if (slot.object == m_run.model())
                    record.flags += QLatin1Char('m');
                if (slot.object == m_run.component())
                    record.flags += QLatin1Char('c');
                if (slot.object->isWidgetType())
                    record.flags += QLatin1Char('w');
                if (m_run.isQtPartSender(slot.object))
                    record.flags += QLatin1Char('p');
                record.declared = QString::fromLatin1(slot.signal.enclosingMetaObject()->className())
                                  + QLatin1String("::") + QString::fromLatin1(slot.signal.methodSignature());
                if (slot.signal.attributes() & QMetaMethod::Cloned) {
                    const QMetaObject *meta = slot.object->metaObject();
                    int original = slot.signal.methodIndex();
                    while (original > 0 && (meta->method(original).attributes() & QMetaMethod::Cloned))
                        --original;
                    record.clones = QString::fromLatin1(meta->method(original).methodSignature());
                }
                it = m_index.insert(name, int(m_records.size()));
                m_records.append(record);
            }
            Record &record = m_records[*it];
            ++record.count;
            if (record.count <= MaxRecordedPaths)
                record.paths.append(callPath(record.count));
            return;
        }
        if (m_fired || ++m_count < m_target.emission)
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

    // Beyond any emission bound a sweep sets.
    static constexpr int MaxRecordedPaths = 16;

    Run &m_run;
    const Disruption *m_disruption;
    Target m_target;
    QList<Slot> m_slots;
    QList<Record> m_records;
    QHash<QString, int> m_index;
    int m_count = 0;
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
            [](const SignalInfo &info) { return (info.ours || info.isWidget) && !info.isQtPart; }};
}

// The component alone, its window staying (for senders other than the component).
inline Disruption deleteComponent()
{
    return {QStringLiteral("delete component"), [](Run &run, const Emission &) { delete run.component(); },
            [](const SignalInfo &info) { return !info.isComponent; }};
}

// The sender's window; for a Qt part that is a window of its own (a menu or
// dialog the component opened), the run's window, since the part itself is
// the component's to delete.
inline QWidget *windowOf(Run &run, const Emission &e)
{
    auto *widget = qobject_cast<QWidget *>(e.sender);
    if (widget && !(widget->isWindow() && run.isQtPartSender(widget)))
        return widget->window();
    return run.window();
}

inline Disruption deleteWindow()
{
    return {QStringLiteral("delete window"), [](Run &run, const Emission &e) { delete windowOf(run, e); }};
}

inline Disruption deleteLaterSender()
{
    return {QStringLiteral("deleteLater sender"), [](Run &, const Emission &e) { e.sender->deleteLater(); },
            [](const SignalInfo &info) { return !info.isQtPart; }};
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
    // Whether the Qt objects the component hands out or shows as its parts
    // are swept (see Run::isQtPart); the fixture's addObject() works either way.
    bool sweepQtParts = true;
};

// Whether freed memory stays filled until long after it was freed (the
// sanitizer's quarantine), so that Qt's own code reading a freed object
// always crashes. Elsewhere a freed block may be handed out again before the
// read, and whether a plain Qt widget crashes under a disruption varies.
inline bool freedMemoryStaysFilled()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The public signals ("DeclaringClass::signature") that the sweeps of this
// process reached, for SignalCoverage.
inline QSet<QString> &reachedSignals()
{
    static QSet<QString> reached;
    return reached;
}

// How many sweeps ran in this process, and whether any was narrowed.
struct SweepRecord
{
    int sweeps = 0;
    bool narrowed = false;
};
inline SweepRecord &sweepRecord()
{
    static SweepRecord record;
    return record;
}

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
        const int bound = qEnvironmentVariableIntValue("ORVANE_SWEEP_EMISSIONS") > 0
                              ? qEnvironmentVariableIntValue("ORVANE_SWEEP_EMISSIONS")
                              : m_emissionBound;
        ++sweepRecord().sweeps;
        if (!only.isEmpty())
            sweepRecord().narrowed = true;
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
            if (qEnvironmentVariableIntValue("ORVANE_SWEEP_LIST") != 0) {
                for (const QString &entry : emitted) {
                    const QString flags = entry.section(QLatin1Char('\t'), 1, 1);
                    fprintf(stderr, "sweep signal: %s / %s / %s emitted %s time(s)%s\n", qPrintable(m_component),
                            qPrintable(scenario.name), qPrintable(entry.section(QLatin1Char('\t'), 0, 0)),
                            qPrintable(entry.section(QLatin1Char('\t'), 2, 2)),
                            flags.contains(QLatin1Char('p')) ? " by a Qt part" : "");
                }
            }
            // The signals that pass the filter, to tell whether a shorter
            // form's full signature is swept already.
            QSet<QString> swept;
            for (const QString &entry : emitted) {
                const QString name = entry.section(QLatin1Char('\t'), 0, 0);
                const QString classSignal = name.section(QLatin1Char('#'), 0, 0) + QLatin1String("::") + name.section(QLatin1String("::"), 1);
                if (!m_filter.pattern().size() || m_filter.match(classSignal).hasMatch())
                    swept.insert(name);
            }
            QList<Pair> pairs;
            for (const QString &entry : emitted) {
                const QString name = entry.section(QLatin1Char('\t'), 0, 0);
                const QString flags = entry.section(QLatin1Char('\t'), 1, 1);
                const int count = entry.section(QLatin1Char('\t'), 2, 2).toInt();
                const QString declared = entry.section(QLatin1Char('\t'), 3, 3);
                m_seenSignals.insert(name);
                SignalInfo info;
                info.className = name.section(QLatin1Char('#'), 0, 0);
                info.signature = name.section(QLatin1String("::"), 1).toLatin1();
                info.ours = flags.contains(QLatin1Char('o'));
                info.isModel = flags.contains(QLatin1Char('m'));
                info.isComponent = flags.contains(QLatin1Char('c'));
                info.isWidget = flags.contains(QLatin1Char('w'));
                info.isQtPart = flags.contains(QLatin1Char('p'));
                const QString classSignal = info.className + QLatin1String("::") + QString::fromLatin1(info.signature);
                if (m_filter.pattern().size() && !m_filter.match(classSignal).hasMatch())
                    continue;
                if (!declared.isEmpty())
                    reachedSignals().insert(declared);
                // A shorter form fires with its full signature, at the same
                // moment: its pairs would repeat the full form's.
                const QString clones = entry.section(QLatin1Char('\t'), 4, 4);
                if (!clones.isEmpty() && swept.contains(name.section(QLatin1String("::"), 0, 0) + QLatin1String("::") + clones))
                    continue;
                const QStringList paths = entry.section(QLatin1Char('\t'), 5, 5).split(QLatin1Char(','), Qt::SkipEmptyParts);
                // Later emissions only where the baseline saw them, and only
                // those that came through a call path no earlier one took:
                // each runs the whole scenario again.
                for (int emission = 1; emission <= qMin(qMax(count, 1), bound); ++emission) {
                    if (emission > 1 && emission <= paths.size()
                        && paths.mid(0, emission - 1).contains(paths.at(emission - 1)))
                        continue;
                    for (const Disruption &disruption : std::as_const(m_disruptions)) {
                        if (disruption.applies && !disruption.applies(info))
                            continue;
                        Pair pair;
                        pair.disruption = &disruption;
                        pair.target = {name.section(QLatin1String("::"), 0, 0), info.signature, emission};
                        pair.classSignal = classSignal;
                        pair.name = emission == 1
                                        ? QStringLiteral("%1 / %2 / %3 / %4").arg(m_component, scenario.name, name, disruption.name)
                                        : QStringLiteral("%1 / %2 / %3 / emission %4 / %5")
                                              .arg(m_component, scenario.name, name, QString::number(emission), disruption.name);
                        if (!only.isEmpty() && !onlyPattern.match(pair.name).hasMatch())
                            continue;
                        pairs.append(pair);
                    }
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

    // How many emissions of a signal are disrupted, each in a run of its own
    // (3; at least 1). ORVANE_SWEEP_EMISSIONS overrides it.
    void setEmissionBound(int bound) { m_emissionBound = qMax(1, bound); }

    // The signals the baselines emitted ("Class#n::signature").
    QStringList seenSignals() const
    {
        QStringList seen(m_seenSignals.cbegin(), m_seenSignals.cend());
        seen.sort();
        return seen;
    }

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
        run->m_qtParts = m_fixture.sweepQtParts;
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
        // A later emission may not come in every run (timers and repaints
        // vary in number); a run that never reached it disrupted nothing and
        // passes. The first emission must come: the baseline saw it.
        if (pair.disruption && !trap.fired() && outcome.why.isEmpty() && pair.target.emission <= 1)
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

    // Whether a pair that crashes after others in the same child is run
    // again alone. AddressSanitizer stops at the faulty access itself; the
    // optimised build may crash only in a later pair.
    static bool isolates()
    {
        if (qEnvironmentVariableIsSet("ORVANE_SWEEP_ISOLATE"))
            return qEnvironmentVariableIntValue("ORVANE_SWEEP_ISOLATE") != 0;
        return !freedMemoryStaysFilled();
    }

    // A child process runs the pairs one after another; when one crashes,
    // the next child goes on after it. Forking costs far more than a run,
    // so a sweep that passes forks once per scenario and kind of run.
    QList<Outcome> runInChildren(const Scenario &scenario, const QList<Pair> &pairs)
    {
        QList<Outcome> outcomes(pairs.size());
        const bool isolate = isolates();
        int next = 0;
        while (next < pairs.size()) {
            const int died = runChild(scenario, pairs, next, int(pairs.size()), outcomes);
            if (died < 0)
                break;
            if (isolate && died > next)
                attributeAlone(scenario, pairs, next, died, outcomes);
            next = died + 1;
        }
        return outcomes;
    }

    // The child that ran the pairs first..died crashed in the last one: name
    // a pair only when it fails alone as well.
    void attributeAlone(const Scenario &scenario, const QList<Pair> &pairs, int first, int died,
                        QList<Outcome> &outcomes)
    {
        const Outcome inBatch = outcomes.at(died);
        // A pair Qt itself cannot take reads freed memory, which crashes or
        // not as the heap happens to lie: the crash is its own.
        if (isTolerated(pairs.at(died).classSignal, pairs.at(died).disruption->name))
            return;
        fprintf(stderr, "sweep: %s crashed after %d other pair(s) in one process; running it alone\n",
                qPrintable(pairs.at(died).name), died - first);
        runChild(scenario, pairs, died, died + 1, outcomes);
        if (!outcomes.at(died).ok)
            return;
        QStringList named;
        for (int i = first; i < died; ++i) {
            if (!outcomes.at(i).ok)
                continue; // failed in the batch already, and is reported so
            runChild(scenario, pairs, i, i + 1, outcomes);
            if (!outcomes.at(i).ok) {
                outcomes[i].why = QStringLiteral("fails alone (and a later pair of its process crashed: %1)")
                                      .arg(outcomes.at(i).why);
                named.append(pairs.at(i).name);
            }
        }
        if (named.isEmpty()) {
            // Every pair passes alone: what crashed was left behind by one
            // run for another (a static cache, a global filter), which the
            // sweep reports without blaming a pair.
            fail(QStringLiteral("%1 / %2: a process running %3 .. %4 crashed in the last, but each of them passes alone: %5")
                     .arg(m_component, scenario.name, pairs.at(first).name, pairs.at(died).name, inBatch.why));
        }
    }

    // Runs the pairs from..to-1 in one child process and fills in their
    // outcomes; answers -1 when the child finished them all, else the pair it
    // died in (whose outcome tells how).
    int runChild(const Scenario &scenario, const QList<Pair> &pairs, int from, int to, QList<Outcome> &outcomes)
    {
        const int timeout = qEnvironmentVariableIntValue("ORVANE_SWEEP_TIMEOUT") > 0
                                ? qEnvironmentVariableIntValue("ORVANE_SWEEP_TIMEOUT")
                                : 120;
        // A pool thread would not exist in the child while the pool believed it did.
        QThreadPool::globalInstance()->waitForDone();
        fflush(nullptr);
        FILE *result = tmpfile();
        FILE *log = tmpfile();
        if (!result || !log) {
            if (result)
                fclose(result);
            if (log)
                fclose(log);
            outcomes[from] = Outcome();
            outcomes[from].why = QStringLiteral("no temporary file");
            return from;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
                signal(sig, SIG_DFL);
            dup2(fileno(log), STDERR_FILENO);
            dup2(fileno(log), STDOUT_FILENO);
            for (int i = from; i < to; ++i) {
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
            fclose(result);
            fclose(log);
            outcomes[from] = Outcome();
            outcomes[from].why = QStringLiteral("fork failed");
            return from;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const QList<QByteArray> lines = readAll(result).split('\n');
        const QByteArray logText = readAll(log);
        fclose(result);
        fclose(log);
        int started = -1;
        int next = from;
        Outcome *current = nullptr;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.first() == "start") {
                started = fields.value(1).toInt();
            } else if (fields.first() == "done") {
                const int i = fields.value(1).toInt();
                current = &outcomes[i];
                *current = Outcome();
                current->why = QString::fromUtf8(line.mid(line.indexOf('\t', 5) + 1));
                current->ok = current->why.isEmpty();
                next = i + 1;
            } else if (fields.first() == "signal" && current) {
                current->emitted.append(QString::fromUtf8(line.mid(7)));
            }
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return -1;
        // The child died in the pair it started last.
        const int failed = qMax(started, next);
        if (failed >= to)
            return -1;
        Outcome &outcome = outcomes[failed];
        outcome = Outcome();
        if (WIFSIGNALED(status)) {
            const int sig = WTERMSIG(status);
            outcome.why = sig == SIGALRM ? QStringLiteral("did not finish (timed out)")
                                         : QStringLiteral("crashed (signal %1)").arg(sig);
        } else {
            outcome.why = QStringLiteral("ended with status %1").arg(WEXITSTATUS(status));
        }
        outcome.why += excerpt(logText, failed);
        return failed;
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
    int m_emissionBound = 3;
    bool m_requiredPerScenario = false;
};

// Whether the sweeps of a test reach every signal that a library's public
// classes declare (see the note at the top).
class SignalCoverage
{
public:
    SignalCoverage(const QString &library, const QList<const QMetaObject *> &classes)
        : m_library(library)
    {
        for (const QMetaObject *meta : classes) {
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() == QMetaMethod::Signal && method.access() == QMetaMethod::Public)
                    m_declared.append(QString::fromLatin1(meta->className()) + QLatin1String("::")
                                      + QString::fromLatin1(method.methodSignature()));
            }
        }
        m_declared.removeDuplicates();
    }

    // A signal no scenario can reach, and why ("internal: ...", "never
    // emitted by this build: ...", "Qt cannot take it: ..."). The signal is
    // "Class::signature", or "Class::name" for every overload.
    void unreachable(const QString &signal, const QString &why) { m_excused.append({signal, why}); }

    // Whether the sweeps of this process can tell: none narrowed by
    // ORVANE_SWEEP_ONLY, and at least one run.
    bool applicable() const { return sweepRecord().sweeps > 0 && !sweepRecord().narrowed; }
    QString skipReason() const
    {
        return sweepRecord().narrowed ? QStringLiteral("the sweeps were narrowed by ORVANE_SWEEP_ONLY")
                                      : QStringLiteral("no sweep ran in this process");
    }

    // Fails for a public signal neither reached nor excused, an excuse that
    // names no public signal, and an excused signal that was reached; prints
    // the reached share.
    bool check()
    {
        m_problems.clear();
        const QSet<QString> &reached = reachedSignals();
        int reachedCount = 0;
        int excusedCount = 0;
        for (const QString &signal : std::as_const(m_declared)) {
            const Excuse *excuse = excuseFor(signal);
            if (reached.contains(signal)) {
                ++reachedCount;
                if (excuse)
                    m_problems.append(QStringLiteral("%1 is listed as unreachable (%2) but a scenario reached it")
                                          .arg(signal, excuse->why));
            } else if (excuse) {
                ++excusedCount;
            } else {
                m_problems.append(QStringLiteral("%1 is reached by no scenario").arg(signal));
            }
        }
        for (const Excuse &excuse : std::as_const(m_excused)) {
            bool names = false;
            for (const QString &signal : std::as_const(m_declared))
                names = names || covers(excuse.signal, signal);
            if (!names)
                m_problems.append(QStringLiteral("%1 is listed as unreachable but no public class declares it").arg(excuse.signal));
            if (excuse.why.trimmed().isEmpty())
                m_problems.append(QStringLiteral("%1 is listed as unreachable without a reason").arg(excuse.signal));
        }
        const int total = int(m_declared.size());
        qInfo("signal coverage %s: %d of %d public signals reached (%d%%), %d excused", qPrintable(m_library),
              reachedCount, total, total ? (100 * reachedCount + total / 2) / total : 100, excusedCount);
        for (const QString &problem : std::as_const(m_problems))
            fprintf(stderr, "signal coverage: %s\n", qPrintable(problem));
        return m_problems.isEmpty();
    }

    QStringList problems() const { return m_problems; }
    QStringList declared() const { return m_declared; }
    QString report() const
    {
        return QStringLiteral("%1 problem(s) with the signal coverage of %2 (all printed above):\n")
                   .arg(m_problems.size())
                   .arg(m_library)
            + m_problems.mid(0, 5).join(QLatin1Char('\n'));
    }

private:
    struct Excuse
    {
        QString signal;
        QString why;
    };

    static bool covers(const QString &excused, const QString &signal)
    {
        if (excused.contains(QLatin1Char('(')))
            return excused == signal;
        return signal.startsWith(excused + QLatin1Char('('));
    }

    const Excuse *excuseFor(const QString &signal) const
    {
        for (const Excuse &excuse : m_excused) {
            if (covers(excuse.signal, signal))
                return &excuse;
        }
        return nullptr;
    }

    QString m_library;
    QStringList m_declared;
    QList<Excuse> m_excused;
    QStringList m_problems;
};

} // namespace ReceiverSweep

#endif // RECEIVERSWEEP_H
