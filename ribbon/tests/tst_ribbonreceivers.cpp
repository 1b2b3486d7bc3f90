// Receivers of the ribbon's signals that delete the ribbon, its window, or
// the page, group, item or action the signal concerns, while the user works
// with the ribbon: its tabs, popups, galleries, key tips, backstage, quick
// access bar and search bar, and the desktop alert.
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "officepopupmenu.h"
#include "officepopupwindow.h"
#include "officepopupwindow_p.h"
#include "popupcolorbutton.h"
#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonprogressbar.h"
#include "ribbonsliderpane.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemmenu.h"
#include "ribbontabbar_p.h"
#include "ribbontoolbarcontrol.h"
#include "ribbontoolbarcontrol_p.h"

#include "actiongroupcustomization_p.h"
#include "receiversweep.h"
#include "styleoptionpopuptitlebar.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace ReceiverSweep;

// Each sweep follows one order: a fixture that builds the widgets, a signal filter, scenarios made
// of user steps, the signals that must turn up, then exec(). Receivers may delete the ribbon or
// parts of it in the middle of a step, so steps look their widgets up afresh and return quietly
// when one is gone. Qt Test runs the slots in the order declared here, which is why the coverage
// check stands last.
class tst_RibbonReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabs_data();
    void tabs();
    void minimized_data();
    void minimized();
    void popups_data();
    void popups();
    void simplified_data();
    void simplified();
    void gallery_data();
    void gallery();
    void keyTips_data();
    void keyTips();
    void backstage();
    void applicationMenu_data();
    void applicationMenu();
    void quickAccessBar_data();
    void quickAccessBar();
    void plainToolButtonMenu();
    void searchBar();
    void alerts_data();
    void alerts();
    void statusBarControls();
    // After the sweeps: what they reached of the public signals.
    void signalCoverage();
};

namespace {

// Answers the popup that opens during a step. Menus run modally, so the
// step would wait for them: the answer comes from a timer, once.
class PopupAnswer : public QObject
{
public:
    // The object has to exist before the click or key that opens the popup, because that call may
    // not return until the popup has closed. It lives on the step's stack, so an answer that was
    // not needed ends with the step.
    explicit PopupAnswer(std::function<void(QWidget *)> answer)
        : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, &PopupAnswer::poll);
        // The timer repeats every millisecond, since the popup may take a few turns of the event
        // loop to appear.
        m_timer.start(1);
    }

private:
    void poll()
    {
        QWidget *popup = QApplication::activePopupWidget();
        // A popup can be registered before it is visible; polling goes on until it can take input.
        if (m_answered || popup == nullptr || !popup->isVisible())
            return;
        // The flag is set and the timer stopped before the answer runs. The answer handles events
        // itself, and a further timeout during it would answer the same popup twice.
        m_answered = true;
        m_timer.stop();
        m_answer(popup);
    }

    // Called at most once, with the popup that was active at that moment.
    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};

// Closes every popup, as Escape pressed often enough would.
void closePopups()
{
    // The limit of eight keeps the loop finite when a popup refuses to close. The active popup is
    // asked for again each time, since closing one can close or delete others.
    for (int i = 0; i < 8; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return;
        popup->close();
    }
}

// Chooses a menu entry by text with the keyboard (the pointer would need
// the entry under the cursor), or closes the menu when it has none.
void chooseEntry(QWidget *popup, const QString &text)
{
    // The key press below can run receivers that delete the menu, so the menu is held by a guarded
    // pointer and tested again afterwards.
    QPointer<QMenu> menu = qobject_cast<QMenu *>(popup);
    if (menu == nullptr) {
        closePopups();
        return;
    }
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Disabled or invisible entries are passed over, as a user could not choose them; without
        // a match the menu is just closed.
        if (action->text() == text && action->isEnabled() && action->isVisible()) {
            // Return triggers the active entry, so the wanted one is made active first.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            if (menu != nullptr && menu->isVisible())
                closePopups();
            // The loop ends here because the remaining pointers in the list may be stale once the
            // entry has run.
            return;
        }
    }
    closePopups();
}

// A pointer move with no button held, wherever the cursor was before.
void hover(QWidget *widget, const QPoint &pos)
{
    // Lookups that found nothing can be passed straight in.
    if (widget == nullptr)
        return;
    // The event is built with no button and sent directly, so the real cursor stays where it is.
    // Receivers run before this function returns, and a caller that goes on with the widget has to
    // check that it still exists.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Lets timers run until the condition holds, at most the given time.
void waitFor(const std::function<bool()> &condition, int ms = 1000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before events run, so one that holds already costs nothing. Running
    // out of time is not reported; the caller finds out from the state it sees next.
    while (!condition() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Plain event processing does not carry out deleteLater() calls made at the same loop
        // level. Without this line an object on its way out would stay, and a wait for its guarded
        // pointer to become null would run to its time limit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

RibbonBar *barOf(Run &run)
{
    // Steps and disruptions ask for the bar each time and test it for null, instead of keeping a
    // pointer over a call that may delete it.
    return run.component<RibbonBar>();
}

RibbonTab *tabOf(Run &run, int index)
{
    RibbonBar *bar = barOf(run);
    if (bar == nullptr)
        return nullptr;
    RibbonTabBar *tabs = RibbonBarPrivate::get(bar)->tabBar();
    // Tabs follow the order in which the fixture adds its pages: 0 is Home, 1 is Insert and 2 is
    // Design.
    return tabs != nullptr ? tabs->ribbonTabAt(index) : nullptr;
}

// Finds a descendant of the bar by type. With no name given, the first one of the type is taken,
// which suits types that occur once; the size field is asked for by name because the ribbon has
// more than one line edit.
template<class T>
T *childOf(Run &run, const QString &name = QString())
{
    RibbonBar *bar = barOf(run);
    return bar != nullptr ? bar->findChild<T *>(name) : nullptr;
}

RibbonGroup *groupNamed(Run &run, const QString &title)
{
    RibbonBar *bar = barOf(run);
    if (bar == nullptr)
        return nullptr;
    // The groups of all pages are searched, not just those of the current one. The first match
    // wins, and a group that a step has renamed is no longer found under its old title.
    for (RibbonPage *page : bar->pages()) {
        for (RibbonGroup *group : page->groups()) {
            if (group->title() == title)
                return group;
        }
    }
    return nullptr;
}

// The actions of the run's ribbon by text; a disruption may delete them.
QHash<QString, QPointer<QAction>> &namedActions()
{
    // The table is static, so it is shared by successive builds of the ribbon, and each build
    // empties it first. Values are guarded pointers that turn null when a disruption deletes the
    // action.
    static QHash<QString, QPointer<QAction>> actions;
    return actions;
}

QAction *actionNamed(Run &, const QString &text)
{
    // An unknown text and a deleted action both give null, so callers need one check for the two.
    return namedActions().value(text);
}

QWidget *buttonOf(Run &run, const QString &text)
{
    QAction *action = actionNamed(run, text);
    RibbonBar *bar = barOf(run);
    if (action == nullptr || bar == nullptr)
        return nullptr;
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        // One action may have several buttons, and those on a page that is not current are not
        // visible. Asking for "Table" while Home is shown therefore gives null.
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

RibbonGallery *galleryOf(Run &run)
{
    RibbonBar *bar = barOf(run);
    if (bar == nullptr)
        return nullptr;
    const QList<RibbonGallery *> galleries = bar->findChildren<RibbonGallery *>();
    for (RibbonGallery *gallery : galleries) {
        // The group's gallery and the large one in its popup can both be descendants of the bar.
        // The parent tells them apart: the first sits directly in a gallery control.
        if (qobject_cast<RibbonGalleryControl *>(gallery->parentWidget()) != nullptr)
            return gallery;
    }
    return nullptr;
}

void clickEntry(Run &run, const QString &text)
{
    // Without a visible button the step does nothing. A scenario that misses its target this way
    // shows up through the signals it is required to produce.
    if (QWidget *button = buttonOf(run, text))
        run.click(button);
}

void keyToFocus(Run &run, int key)
{
    // Key tips and popups move the focus between steps, so the receiver of the key is looked up at
    // the moment of sending, with the window as fallback.
    QWidget *target = QApplication::focusWidget();
    if (target == nullptr)
        target = run.window();
    run.key(target, key);
}

// Actions are Qt's own objects: the run sweeps those the fixture names,
// once the ribbon is built and shown.
QAction *remember(Run &, QAction *action)
{
    // The text, ampersand included, is the key. Two actions with the same text in one fixture
    // would leave only the later one in the table, and only that one would be handed to the run.
    namedActions().insert(action->text(), action);
    return action;
}

void buildRibbonWith(Run &run, bool backstageView);

// The ribbon of a word processor, as an application builds it.
void buildRibbon(Run &run)
{
    // A fixture's setUp takes nothing but the run, so the choice between the two variants is bound
    // in these small wrappers.
    buildRibbonWith(run, true);
}

// The same ribbon with an application menu instead of a backstage: entries,
// a side page, the recent files and a bottom row of buttons.
void buildRibbonWithMenu(Run &run)
{
    buildRibbonWith(run, false);
}

void buildRibbonWith(Run &run, bool backstageView)
{
    // The entries of the previous build go first; otherwise the loop at the end would hand its
    // leftovers to this run.
    namedActions().clear();
    // The window lives on the heap because a receiver may delete it in the middle of a step.
    auto *window = new QMainWindow;
    auto *bar = new RibbonBar(window);
    window->setMenuWidget(bar);
    window->setCentralWidget(new QLabel(QStringLiteral("Document"), window));
    bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    // The button has to exist before the branches below, which attach a backstage to it or take
    // its menu.
    bar->addSystemButton(QStringLiteral("File"));

    RibbonBackstageView *backstage = nullptr;
    RibbonSystemMenu *systemMenu = nullptr;
    RibbonPageSystemRecentFileList *recent = nullptr;
    if (backstageView) {
        backstage = new RibbonBackstageView(window);
        // Each page gets its window title before it is added. The backstage sweep looks the
        // entries up by these same texts, so a title changed here has to change there too.
        auto *info = new QLabel(QStringLiteral("Information about the document"));
        info->setWindowTitle(QStringLiteral("Info"));
        backstage->addPage(info);
        auto *options = new QLabel(QStringLiteral("Options"));
        options->setWindowTitle(QStringLiteral("Options"));
        backstage->addPage(options);
        remember(run, backstage->addAction(QIcon(), QStringLiteral("Save")));
        backstage->addSeparator();
        remember(run, backstage->addAction(QIcon(), QStringLiteral("Close")));
        bar->systemButton()->setBackstage(backstage);
    } else {
        systemMenu = bar->systemButton()->systemMenu();
        remember(run, systemMenu->addAction(QStringLiteral("&New")));
        // This action is created by hand because it is needed twice: the side page is attached to
        // it first, and then it is added to the menu between New and Close.
        auto *saveAs = remember(run, new QAction(QStringLiteral("Save &As"), systemMenu));
        RibbonPageSystemPopup *page = systemMenu->addPageSystemPopup(QStringLiteral("Save a copy"), saveAs, false);
        remember(run, page->addAction(QStringLiteral("&PDF")));
        remember(run, page->addAction(QStringLiteral("&Text")));
        systemMenu->addAction(saveAs);
        remember(run, systemMenu->addAction(QStringLiteral("&Close")));
        // The texts in the bottom row have no ampersand, so a key tip for them is sent as the
        // first letter.
        remember(run, systemMenu->addPopupBarAction(QStringLiteral("Options")));
        remember(run, systemMenu->addPopupBarAction(QStringLiteral("Exit")));
        recent = systemMenu->addPageRecentFile(QStringLiteral("Recent"));
        // The sweep chooses the first of these two entries, by its place in the list and not by
        // its name.
        recent->updateRecentFileActions({ QStringLiteral("/docs/first.txt"), QStringLiteral("/docs/second.txt") });
    }

    // The order of the addPage() calls fixes the tab indexes that the steps use. A page inserted
    // ahead of the others would shift every later index.
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    // The menu is a child of the group and is deleted with it, so removing the group during a
    // signal can take an open menu along.
    auto *pasteMenu = new QMenu(clipboard);
    remember(run, pasteMenu->addAction(QStringLiteral("Paste Special")));
    remember(run, clipboard->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, pasteMenu));
    remember(run, clipboard->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon));
    remember(run, clipboard->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon));
    // Collapses into a button when the window is narrow.
    using Size = RibbonControlSizeDefinition;
    // The flags list the sizes the group may take. The popup size matters to the scenario that
    // narrows the window and then looks for a group reporting itself as reduced.
    clipboard->setSizeDefinition(Size::GroupLarge | Size::GroupMedium | Size::GroupSmall | Size::GroupPopup);

    RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
    auto *format = new RibbonToolBarControl;
    remember(run, format->addAction(testIcon(), QStringLiteral("Bold")));
    remember(run, format->addAction(testIcon(), QStringLiteral("Italic")));
    // The separator splits the control into two tool-bar groups, Bold with Italic and Highlight
    // alone. The overflow scenario relies on Highlight being in the last one.
    format->addSeparator();
    remember(run, format->addAction(testIcon(), QStringLiteral("Highlight")));
    font->addControl(format);
    // A size field: Return in it tells the group its value was entered.
    auto *size = new QLineEdit(QStringLiteral("11"));
    // The search bar is a line edit too, so the step that presses Return finds this field by its
    // name.
    size->setObjectName(QStringLiteral("fontSize"));
    font->addWidget(size);

    RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
    auto *galleryControl = new RibbonGalleryControl;
    RibbonGallery *gallery = galleryControl->widget();
    // One item group serves both the gallery on the ribbon and the large one in the popup. An item
    // removed during a signal from either disappears from both.
    auto *items = new RibbonGalleryGroup(galleryControl);
    items->setSize(QSize(48, 40));
    // Hues step by 30 from 0 to 330, so the twelve items get different colours within the valid
    // range of 0 to 359.
    for (int i = 0; i < 12; ++i)
        items->addItem(QStringLiteral("Style %1").arg(i), testIcon(QColor::fromHsv(i * 30, 200, 200)));
    gallery->setGalleryGroup(items);
    // With animation off, scrolling takes effect at once, and the item rectangles a step computes
    // still hold when it clicks.
    gallery->setScrollAnimated(false);
    auto *popup = new OfficePopupMenu(gallery);
    auto *large = new RibbonGallery;
    large->setGalleryGroup(items);
    // Equal minimum and maximum fix the width at four columns. With two rows, eight of the twelve
    // items have room, and the item the sweep picks lies in the first row.
    large->setMinimumColumnCount(4);
    large->setMaximumColumnCount(4);
    large->setRowCount(2);
    large->setScrollAnimated(false);
    popup->addWidget(large);
    remember(run, popup->addAction(QStringLiteral("Create a Style")));
    gallery->setPopupMenu(popup)->setText(QStringLiteral("Styles"));
    styles->addControl(galleryControl);

    RibbonGroup *tables = bar->addPage(QStringLiteral("Insert"))->addGroup(QStringLiteral("Tables"));
    remember(run, tables->addAction(testIcon(), QStringLiteral("Table"), Qt::ToolButtonTextUnderIcon));
    remember(run, tables->addAction(testIcon(), QStringLiteral("Picture"), Qt::ToolButtonTextUnderIcon));
    // The dialog launcher is shown so that the second step of the tabs scenario has something to
    // click.
    tables->setOptionButtonVisible(true);

    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    // A context title and colour make Design a contextual page, so the tabs swept include one of
    // that kind.
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextColor(Orvane::ContextColorGreen);
    remember(run, design->addGroup(QStringLiteral("Borders"))->addAction(testIcon(), QStringLiteral("Borders"),
                                                                         Qt::ToolButtonTextUnderIcon));

    remember(run, bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Undo")));
    remember(run, bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Redo")));
    // The lookup works because Paste was remembered further up; the search sweep later chooses
    // this suggestion from an empty field.
    bar->searchBar()->addSuggestedAction(actionNamed(run, QStringLiteral("Paste")));

    // The steps start from a wide window; the group popup scenario shrinks it to 120 pixels
    // itself.
    window->resize(1000, 420);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The run learns of the window only after it is exposed. If that check fails the function
    // returns early, and the run is left without window and bar.
    run.setWindow(window);
    run.setComponent(bar);
    if (backstage != nullptr)
        run.addObject(backstage);
    if (systemMenu != nullptr) {
        run.addObject(systemMenu);
        run.addObject(recent);
    }
    run.addObject(items);
    // The table holds exactly the actions passed through remember(), so an action added to the
    // fixture without it is not handed to the run.
    for (const QPointer<QAction> &action : std::as_const(namedActions()))
        run.addObject(action);
}

// The page, group or action a signal concerns: its sender or an argument,
// or what contains them; else what the user works on.
RibbonPage *pageConcerned(Run &run, const Emission &e)
{
    // Arguments come first because a page named by the signal says more than the sender: the bar
    // sends page signals but has no page above it. A value that holds no object converts to null
    // and is skipped.
    for (const QVariant &argument : e.arguments) {
        if (auto *page = qobject_cast<RibbonPage *>(argument.value<QObject *>()))
            return page;
    }
    // The walk starts at the sender itself, so a page that sends a signal concerns itself, and a
    // button finds the page it sits on.
    for (QObject *o = e.sender; o != nullptr; o = o->parent()) {
        if (auto *page = qobject_cast<RibbonPage *>(o))
            return page;
    }
    // With no page in sight the current one is taken, so that the disruption still hits what the
    // user is working on.
    RibbonBar *bar = barOf(run);
    return bar != nullptr ? bar->currentPage() : nullptr;
}

QAction *actionConcerned(const Emission &e)
{
    // An action passed along, as in actionTriggered(QAction*), takes precedence. For
    // triggered(bool) the argument is no object, and the sender itself is the action.
    for (const QVariant &argument : e.arguments) {
        if (auto *action = qobject_cast<QAction *>(argument.value<QObject *>()))
            return action;
    }
    return qobject_cast<QAction *>(e.sender);
}

RibbonGroup *groupConcerned(Run &run, const Emission &e)
{
    QObject *start = e.sender;
    if (QAction *action = actionConcerned(e)) {
        // An action's parent need not be the group that shows it, so the widgets using it are
        // followed upwards first. For Cut this leads from its button to the Clipboard group.
        const QObjectList users = action->associatedObjects();
        for (QObject *user : users) {
            for (QObject *o = user; o != nullptr; o = o->parent()) {
                if (auto *group = qobject_cast<RibbonGroup *>(o))
                    return group;
            }
        }
    }
    for (QObject *o = start; o != nullptr; o = o->parent()) {
        if (auto *group = qobject_cast<RibbonGroup *>(o))
            return group;
    }
    // The last resort is the first group of the page concerned, or null when the page has none.
    RibbonPage *page = pageConcerned(run, e);
    return page != nullptr && page->groupCount() > 0 ? page->group(0) : nullptr;
}

// The signals the suite's classes declare, as the sweep names them, and the
// actions' own: what a Qt base class emits is Qt's to survive.
QString ownSignals(const QList<const QMetaObject *> &classes)
{
    // The first alternative lets through triggered and toggled of a class whose name ends in
    // "Action", whichever classes the caller lists.
    QStringList alternatives = { QStringLiteral("[A-Za-z:]*Action::(triggered|toggled)\\(bool\\)") };
    for (const QMetaObject *meta : classes) {
        // The walk climbs from the given class to its bases and stops at the first whose name
        // starts with Q. Signals inherited from the library's own base classes are thus included.
        for (const QMetaObject *m = meta; m != nullptr && !QByteArray(m->className()).startsWith('Q');
             m = m->superClass()) {
            // methodOffset() is where a class's own methods begin; starting there keeps inherited
            // signals from being listed again at each level.
            for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
                const QMetaMethod method = m->method(i);
                if (method.methodType() != QMetaMethod::Signal)
                    continue;
                // The name is built from the given class even when a base declares the signal.
                // Signatures contain parentheses and asterisks, as in showCustomizeMenu(QMenu*),
                // so they are escaped before going into the expression.
                alternatives << QRegularExpression::escape(QString::fromLatin1(meta->className()) + QLatin1String("::")
                                                           + QString::fromLatin1(method.methodSignature()));
            }
        }
    }
    // Both ends are anchored, so a name has to match in full. partOf() depends on the leading
    // caret.
    return QStringLiteral("^(%1)$").arg(alternatives.join(QLatin1Char('|')));
}

// The signals of the pattern whose name ("Class::signature") starts as
// the part says: a long sweep runs in parts, each a test row of its own, so
// that no test function runs for minutes. An empty part keeps them all.
QString partOf(const QString &pattern, const QString &part)
{
    if (part.isEmpty())
        return pattern;
    Q_ASSERT(pattern.startsWith(QLatin1Char('^')));
    // The lookahead tests the beginning without consuming it. From "^(A|B)$" and the part "A"
    // comes "^(?=A)(A|B)$", so a name has to satisfy both the part and the whole pattern.
    return QStringLiteral("^(?=%1)").arg(part) + pattern.mid(1);
}

// The parts the sweeps of the bar fall into: the page about to change, the
// page changed (by index, and as a page with the modes), and all others
// (groups, buttons, commands, Qt's parts).
const QString aboutToChangePart = QStringLiteral("(RibbonBar::pageAboutToBeChanged|RibbonTabBar::currentAboutToBeChanged)");
// Only the start of the name is compared, so signatures can be left out. The signal that passes
// the page itself, currentPageChanged, has another beginning and belongs to the third part.
const QString indexChangedPart = QStringLiteral("(RibbonBar::currentPageIndexChanged|RibbonTabBar::currentChanged)");
// A negative lookahead selects what neither of the two classes sends. The double colon belongs to
// the test, so a longer class name with the same beginning is not excluded.
const QString otherPart = QStringLiteral("(?!(RibbonBar|RibbonTabBar)::)");

void addParts(std::initializer_list<std::pair<const char *, QString>> parts)
{
    // This adds the column as well as the rows, so a data function calls it once; further rows can
    // follow with QTest::newRow().
    QTest::addColumn<QString>("part");
    for (const auto &part : parts)
        QTest::newRow(part.first) << part.second;
}

// The bar's own signals in three parts, and the others; the first part may
// leave out signals ("keyTipsShowed|") that a sweep runs as a part of its own.
void addBarParts(const QString &alsoApart = QString())
{
    // The third part excludes by name what the first two take, so no signal is swept twice. The
    // text for %1 has to end with a bar, since it is put in front of another alternative. A signal
    // named there needs a row of its own, or none of the rows would sweep it.
    addParts({{"page about to change", aboutToChangePart},
              {"page index changed", indexChangedPart},
              {"page changed and modes",
               QStringLiteral("(RibbonBar|RibbonTabBar)::(?!%1pageAboutToBeChanged|currentAboutToBeChanged|"
                              "currentPageIndexChanged|currentChanged)")
                   .arg(alsoApart)},
              {"groups and commands", otherPart}});
}

bool ofClass(const SignalInfo &info, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        // A partial match is enough: "Gallery" covers the gallery, its group and its control
        // alike.
        if (info.className.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

bool aboutAction(const SignalInfo &info)
{
    // This mirrors actionConcerned(): the sender is an action, or the signature passes one. For
    // other signals the disruption would find no action to work on.
    return info.className.endsWith(QLatin1String("Action")) || info.signature.contains("QAction*");
}

// Parts of the ribbon an application cannot reach to delete: the tab strip,
// and the quick access bar's customization behind its menu.
void tolerateInternalParts(Sweep &sweep)
{
    // The first expression selects the signal, the second the disruption, and the third argument
    // gives the reason. Only deleting the sender is tolerated; removing a page or deleting the
    // window during these signals still counts.
    sweep.tolerate(QStringLiteral("^(RibbonTabBar|ActionGroupCustomization)::"),
                   QStringLiteral("^(delete|deleteLater) sender$"),
                   QStringLiteral("an internal part of the ribbon, out of the application's reach"));
}

Fixture ribbonFixture()
{
    // A disruption has a name, the deed carried out while the signal is being delivered, and a
    // test that says which signals it is worth trying on. The deeds look up their target at that
    // moment and do nothing when it is gone.
    Fixture fixture;
    fixture.setUp = buildRibbon;
    fixture.disruptions = {
        {QStringLiteral("remove page"), [](Run &run, const Emission &e) {
             RibbonBar *bar = barOf(run);
             RibbonPage *page = pageConcerned(run, e);
             // A page may have been removed already by an earlier signal of the same step, and
             // pageIndex() then gives -1.
             if (bar != nullptr && page != nullptr && bar->pageIndex(page) != -1)
                 bar->removePage(page);
         },
         [](const SignalInfo &info) { return info.ours || aboutAction(info); }},
        {QStringLiteral("remove group"), [](Run &run, const Emission &e) {
             if (RibbonGroup *group = groupConcerned(run, e)) {
                 for (QObject *o = group->parent(); o != nullptr; o = o->parent()) {
                     if (auto *page = qobject_cast<RibbonPage *>(o)) {
                         // Removing the group may delete it, so the function returns at once and
                         // does not go on climbing from an object that may be gone.
                         page->removeGroup(group);
                         return;
                     }
                 }
             }
         },
         [](const SignalInfo &info) { return info.ours || aboutAction(info); }},
        {QStringLiteral("remove item"), [](Run &run, const Emission &e) {
             RibbonGalleryItem *item = nullptr;
             for (const QVariant &argument : e.arguments) {
                 // The item is read back as its own pointer type and not as a QObject. A null
                 // item, which a signal may pass for "none", is ignored.
                 if (argument.canConvert<RibbonGalleryItem *>() && argument.value<RibbonGalleryItem *>() != nullptr)
                     item = argument.value<RibbonGalleryItem *>();
             }
             RibbonGallery *gallery = galleryOf(run);
             RibbonGalleryGroup *items = gallery != nullptr ? gallery->galleryGroup() : nullptr;
             if (items == nullptr)
                 return;
             // Without an item, or with one whose index is negative, the first item is removed, so
             // the gallery still changes under the signal.
             const int index = item != nullptr && item->getIndex() >= 0 ? item->getIndex() : 0;
             items->remove(index);
         },
         [](const SignalInfo &info) { return ofClass(info, {"Gallery"}); }},
        {QStringLiteral("remove action"), [](Run &, const Emission &e) {
             QAction *action = actionConcerned(e);
             if (action == nullptr)
                 return;
             // Removing it from one widget may delete another that shows it.
             QList<QPointer<QWidget>> users;
             // The users are copied into guarded pointers before the first removal, because
             // removeAction() changes the very list that is read here.
             const QObjectList objects = action->associatedObjects();
             for (QObject *object : objects) {
                 if (auto *widget = qobject_cast<QWidget *>(object))
                     users.append(widget);
             }
             for (const QPointer<QWidget> &widget : std::as_const(users)) {
                 if (widget != nullptr)
                     widget->removeAction(action);
             }
         },
         aboutAction},
        {QStringLiteral("replace backstage"), [](Run &run, const Emission &) {
             RibbonBar *bar = barOf(run);
             if (bar == nullptr || bar->systemButton() == nullptr || run.window() == nullptr)
                 return;
             // The new view is a child of the window and is installed while the old one may still
             // be sending its signal, which puts the replacement right in the middle of its work.
             auto *other = new RibbonBackstageView(run.window());
             other->addAction(QIcon(), QStringLiteral("Print"));
             bar->systemButton()->setBackstage(other);
         },
         [](const SignalInfo &info) { return ofClass(info, {"Backstage", "SystemButton"}) || aboutAction(info); }},
    };
    return fixture;
}

} // namespace

void tst_RibbonReceivers::initTestCase()
{
    // Emissions carry their arguments as QVariant, and the lookups above read these pointer types
    // back from it. They are registered under the spelling used in signal signatures before the
    // first sweep runs.
    qRegisterMetaType<RibbonGalleryItem *>("RibbonGalleryItem*");
    qRegisterMetaType<RibbonPage *>("RibbonPage*");
    qRegisterMetaType<QAction *>("QAction*");
    qRegisterMetaType<QMenu *>("QMenu*");
}

// The bar's scenarios, a few per test function to keep each one short.
static void barSweep(const QString &scenario, const QString &part = QString())
{
    Sweep sweep(QStringLiteral("ribbon"), ribbonFixture());
    tolerateInternalParts(sweep);
    // The filter names the signals of the classes the bar scenarios touch and is then narrowed to
    // the part of the current row.
    sweep.setSignalFilter(partOf(ownSignals({ &RibbonBar::staticMetaObject, &RibbonTabBar::staticMetaObject,
                                              &RibbonPage::staticMetaObject, &RibbonGroup::staticMetaObject,
                                              &RibbonSystemButton::staticMetaObject, &RibbonQuickAccessBar::staticMetaObject,
                                              &RibbonToolBarControl::staticMetaObject }),
                                 part));
    // The scenario is chosen by its text, and the last branch takes whatever is left. A misspelt
    // name would therefore run the context menu scenario and not fail.
    if (scenario == QLatin1String("tabs")) {
        // The order of the steps matters, because a command's button is found only while its page
        // is shown: the launcher needs Insert, Borders needs Design, and Cut needs Home again.
        sweep.addScenario(scenario, {
            [](Run &run) { run.click(tabOf(run, 1)); },
            [](Run &run) {
                // The group's dialog launcher.
                RibbonGroup *group = groupNamed(run, QStringLiteral("Tables"));
                if (group == nullptr)
                    return;
                const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
                for (QToolButton *button : buttons) {
                    if (button->defaultAction() == group->optionButtonAction() && button->isVisible()) {
                        run.click(button);
                        // The click may have removed the group with its buttons, so the rest of
                        // the list is not touched.
                        return;
                    }
                }
            },
            [](Run &run) { run.click(tabOf(run, 2)); },
            [](Run &run) { clickEntry(run, QStringLiteral("Borders")); },
            [](Run &run) { run.click(tabOf(run, 0)); },
            [](Run &run) { clickEntry(run, QStringLiteral("Cut")); },
            [](Run &run) {
                auto *size = childOf<QLineEdit>(run, QStringLiteral("fontSize"));
                if (size == nullptr)
                    return;
                // The field gets the focus before the key, as it would when a user types into it.
                size->setFocus();
                run.key(size, Qt::Key_Return);
            },
            [](Run &run) {
                // The application renames a page and a group and sets a title font.
                RibbonBar *bar = barOf(run);
                if (RibbonPage *page = bar != nullptr ? bar->page(1) : nullptr)
                    page->setTitle(QStringLiteral("Insert Objects"));
            },
            [](Run &run) {
                // From here on the group answers to its new title; no later step may look for
                // "Clipboard".
                if (RibbonGroup *group = groupNamed(run, QStringLiteral("Clipboard")))
                    group->setTitle(QStringLiteral("Clipboard Tools"));
            },
            [](Run &run) {
                RibbonGroup *group = groupNamed(run, QStringLiteral("Font"));
                if (group == nullptr)
                    return;
                QFont font = group->titleFont();
                font.setItalic(true);
                group->setTitleFont(font);
            },
        });
        // The list is the same for every part of the scenario, although a part's filter admits
        // only some of these signals.
        sweep.requireSignals({QStringLiteral("currentPageChanged"), QStringLiteral("::triggered(bool)"),
                              QStringLiteral("actionTriggered(QAction*)"), QStringLiteral("released()"),
                              QStringLiteral("::titleChanged"), QStringLiteral("titleFontChanged")});
    } else if (scenario == QLatin1String("minimized")) {
        // The double clicks at both ends switch the minimized state and switch it back. Between
        // them Home is clicked twice in a row, so a click on a tab that is already current is
        // swept as well.
        sweep.addScenario(scenario, {
            [](Run &run) { run.doubleClick(tabOf(run, 0)); },
            [](Run &run) { run.click(tabOf(run, 1)); },
            [](Run &run) { clickEntry(run, QStringLiteral("Table")); },
            [](Run &run) { run.click(tabOf(run, 0)); },
            [](Run &run) { run.click(tabOf(run, 0)); },
            [](Run &run) { run.doubleClick(tabOf(run, 0)); },
        });
        sweep.requireSignals({QStringLiteral("minimizationChanged")});
    } else if (scenario == QLatin1String("group popup")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                // Too narrow for the groups: they collapse into buttons.
                run.window()->resize(120, 420);
                // The window system may apply a new size later, so the step waits for the width to
                // arrive, or for the window to be gone, before it asks for a new layout.
                waitFor([&run] { return run.window() == nullptr || run.window()->width() == 120; });
                if (RibbonBar *bar = barOf(run))
                    bar->updateLayout();
            },
            [](Run &run) {
                RibbonBar *bar = barOf(run);
                RibbonPage *page = bar != nullptr ? bar->currentPage() : nullptr;
                if (page == nullptr)
                    return;
                for (RibbonGroup *group : page->groups()) {
                    if (group->isReduced()) {
                        run.click(group);
                        // Opening the popup can run receivers that change the groups, so the step
                        // ends with the first reduced group.
                        return;
                    }
                }
            },
            [](Run &run) {
                // A command of the collapsed group, in its popup.
                QWidget *popup = QApplication::activePopupWidget();
                if (popup == nullptr)
                    return;
                const QList<QToolButton *> buttons = popup->findChildren<QToolButton *>();
                for (QToolButton *button : buttons) {
                    // Buttons with a menu are passed over: a click on Paste would open another
                    // menu, which runs modally and would hold up the step.
                    if (button->defaultAction() != nullptr && button->isVisible() && button->menu() == nullptr) {
                        run.click(button);
                        // The loop is left with break and not with return, so that the popup is
                        // still closed below.
                        break;
                    }
                }
                closePopups();
            },
        });
        sweep.requireSignals({QStringLiteral("::triggered(bool)")});
    } else if (scenario == QLatin1String("overflow")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                auto *control = childOf<RibbonToolBarControl>(run);
                if (control == nullptr)
                    return;
                // The last tool-bar group did not fit.
                RibbonToolBarControlPrivate::get(control)->m_groups.last().row = -1;
                QMenu *menu = control->overflowMenu();
                // popup() returns at once, unlike exec(), which leaves the menu open for the next
                // step to click in.
                menu->popup(control->mapToGlobal(QPoint(0, control->height())));
            },
            [](Run &run) {
                auto *control = childOf<RibbonToolBarControl>(run);
                QAction *highlight = actionNamed(run, QStringLiteral("Highlight"));
                QMenu *menu = control != nullptr ? control->overflowMenu() : nullptr;
                if (menu == nullptr || highlight == nullptr || !menu->isVisible())
                    return;
                const QPoint pos = menu->actionGeometry(highlight).center();
                // A menu takes its active entry from pointer moves, so the pointer is moved onto
                // the entry before it is clicked.
                hover(menu, pos);
                run.click(menu, pos);
                run.processEvents();
            },
        });
        // Required names may carry the sender's class followed by # and a number, as in
        // "RibbonSystemMenu#0::triggered(QAction*)". Here it is enough that a plain QAction sent
        // something.
        sweep.requireSignals({QStringLiteral("QAction#")});
    } else if (scenario == QLatin1String("simplified")) {
        // The same action is triggered twice, so simplified mode is entered, used for a page
        // change and a command, and left again.
        sweep.addScenario(scenario, {
            [](Run &run) {
                if (RibbonBar *bar = barOf(run))
                    bar->simplifiedAction()->trigger();
            },
            [](Run &run) { run.click(tabOf(run, 1)); },
            [](Run &run) { clickEntry(run, QStringLiteral("Picture")); },
            [](Run &run) {
                if (RibbonBar *bar = barOf(run))
                    bar->simplifiedAction()->trigger();
            },
            [](Run &run) {
                // The ribbon takes over the window's title bar.
                if (RibbonBar *bar = barOf(run))
                    bar->setFrameThemeEnabled(true);
                run.processEvents();
            },
        });
        sweep.requireSignals({QStringLiteral("simplifiedModeChanged"), QStringLiteral("frameThemeChanged")});
    } else {
        sweep.addScenario(scenario, {
            [](Run &run) {
                // The menu runs inside the delivery of the context menu event, so the answer is
                // set up before the event is sent.
                PopupAnswer answer([](QWidget *popup) {
                    // The entry is looked up by its translated text, the same one the ribbon
                    // shows.
                    chooseEntry(popup, RibbonBar::tr_compatible(OrvRibbonMinimizeActionString));
                });
                RibbonBar *bar = barOf(run);
                RibbonTab *tab = tabOf(run, 0);
                if (bar == nullptr || tab == nullptr)
                    return;
                // The event goes directly to the bar, so the centre of the tab has to be given in
                // the bar's coordinates.
                const QPoint pos = tab->mapTo(bar, tab->rect().center());
                QContextMenuEvent event(QContextMenuEvent::Mouse, pos, bar->mapToGlobal(pos));
                QApplication::sendEvent(bar, &event);
                run.processEvents();
            },
            [](Run &run) {
                // Closed from a timer, as the user closes it by a click elsewhere.
                PopupAnswer answer([](QWidget *) { closePopups(); });
                RibbonBar *bar = barOf(run);
                if (bar == nullptr)
                    return;
                // This point depends on the bar alone: at a width of 1000 it is (500, 5). The step
                // therefore needs no tab, whatever the previous step did to the page.
                const QPoint pos(bar->width() / 2, 5);
                QContextMenuEvent event(QContextMenuEvent::Mouse, pos, bar->mapToGlobal(pos));
                QApplication::sendEvent(bar, &event);
                run.processEvents();
            },
        });
        sweep.requireSignals({QStringLiteral("showRibbonContextMenu"), QStringLiteral("minimizationChanged")});
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    // A filter that matches nothing would let the sweep pass with no work done; at least one pair
    // of signal and disruption has to have run.
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonReceivers::tabs_data()
{
    // The last part excludes exactly the four classes the others name, so the five parts do not
    // overlap. A class moved into a part of its own has to be added to that exclusion too.
    addParts({{"page about to change", aboutToChangePart},
              {"page index changed", indexChangedPart},
              {"page changed and modes",
               QStringLiteral("(RibbonBar|RibbonTabBar)::(?!pageAboutToBeChanged|currentAboutToBeChanged|"
                              "currentPageIndexChanged|currentChanged)")},
              // The scenario renames a page and groups, and runs a group's launcher.
              {"groups and pages", QStringLiteral("(RibbonGroup|RibbonPage)::")},
              {"buttons and commands", QStringLiteral("(?!(RibbonBar|RibbonTabBar|RibbonGroup|RibbonPage)::)")}});
}

void tst_RibbonReceivers::tabs()
{
    QFETCH(QString, part);
    barSweep(QStringLiteral("tabs"), part);
}

void tst_RibbonReceivers::minimized_data()
{
    addBarParts();
}

void tst_RibbonReceivers::minimized()
{
    QFETCH(QString, part);
    barSweep(QStringLiteral("minimized"), part);
}

void tst_RibbonReceivers::popups_data()
{
    // The text of a row is also the scenario name that barSweep() compares, so the two have to be
    // changed together. These sweeps are not split into parts.
    QTest::addColumn<QString>("scenario");
    QTest::newRow("group popup") << QStringLiteral("group popup");
    QTest::newRow("overflow") << QStringLiteral("overflow");
    QTest::newRow("context menu") << QStringLiteral("context menu");
}

void tst_RibbonReceivers::popups()
{
    QFETCH(QString, scenario);
    barSweep(scenario);
}

void tst_RibbonReceivers::simplified_data()
{
    addBarParts();
}

void tst_RibbonReceivers::simplified()
{
    QFETCH(QString, part);
    barSweep(QStringLiteral("simplified"), part);
}

void tst_RibbonReceivers::gallery_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("in the group") << QStringLiteral("in the group");
    QTest::newRow("popup") << QStringLiteral("popup");
}

void tst_RibbonReceivers::gallery()
{
    QFETCH(QString, scenario);
    // The internal parts need no tolerance here, since the filter below lists neither the tab
    // strip nor the customization.
    Sweep sweep(QStringLiteral("gallery"), ribbonFixture());
    // The gallery's own signals and the commands around it; the bar's
    // layout signals are the bar sweep's.
    sweep.setSignalFilter(ownSignals({ &RibbonGallery::staticMetaObject, &RibbonGalleryGroup::staticMetaObject,
                                       &RibbonGalleryControl::staticMetaObject, &OfficePopupMenu::staticMetaObject }));
    if (scenario == QLatin1String("in the group")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                RibbonGallery *gallery = galleryOf(run);
                // The rectangle is in the coordinates of the viewport, which is also the widget
                // that takes the gallery's mouse events.
                if (gallery != nullptr)
                    hover(gallery->viewport(), gallery->getDrawItemRect(1).center());
            },
            [](Run &run) {
                RibbonGallery *gallery = galleryOf(run);
                if (gallery != nullptr)
                    run.click(gallery->viewport(), gallery->getDrawItemRect(1).center());
            },
            [](Run &run) {
                RibbonGallery *gallery = galleryOf(run);
                const QList<RibbonGalleryButton *> buttons =
                    gallery != nullptr ? gallery->findChildren<RibbonGalleryButton *>() : QList<RibbonGalleryButton *>();
                for (RibbonGalleryButton *button : buttons) {
                    // The gallery's buttons share one type; a dynamic property tells which of them
                    // scrolls down.
                    if (button->property("ScrollDownButtonGallery").toBool())
                        run.click(button);
                }
            },
            [](Run &run) {
                QPointer<RibbonGallery> gallery = galleryOf(run);
                if (gallery == nullptr)
                    return;
                const int row = gallery->itemSizeHint().height();
                // The point lies 4 pixels in from the left edge and half an item down, in the
                // first row: with items 40 high it is (4, 20) from the corner of the item area.
                hover(gallery->viewport(), gallery->getItemsRect().topLeft() + QPoint(4, row / 2));
                // The hover's receivers may have taken the gallery away.
                if (gallery == nullptr)
                    return;
                // The hover was only a sent event and the real cursor is elsewhere, so no Leave
                // would come by itself.
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(gallery, &leave);
            },
        });
        sweep.requireSignals({QStringLiteral("currentItemChanged"), QStringLiteral("itemClicked"),
                              QStringLiteral("selectionChanged")});
    } else {
        sweep.addScenario(scenario, {
            [](Run &run) {
                // The popup button opens the menu with the large gallery:
                // its second item is chosen there.
                RibbonGallery *gallery = galleryOf(run);
                if (gallery == nullptr)
                    return;
                // The answer may refer to the run by reference because both live until the step
                // returns. It is created before the click, which may not come back until the menu
                // has closed.
                PopupAnswer answer([&run](QWidget *popup) {
                    QPointer<QWidget> menu(popup);
                    QPointer<RibbonGallery> large = popup->findChild<RibbonGallery *>();
                    if (large != nullptr) {
                        const QPoint pos = large->getDrawItemRect(2).center();
                        hover(large->viewport(), pos);
                        // The hover can delete the large gallery through its own signals, so the
                        // pointer is checked once more before the click.
                        if (large != nullptr)
                            run.click(large->viewport(), pos);
                    }
                    // Choosing an item may have closed the menu already. If it has not, it is
                    // closed here, or the modal menu would keep the step waiting.
                    if (menu != nullptr && menu->isVisible())
                        closePopups();
                });
                const QList<RibbonGalleryButton *> buttons = gallery->findChildren<RibbonGalleryButton *>();
                for (RibbonGalleryButton *button : buttons) {
                    if (button->property("PopupButtonGallery").toBool())
                        run.click(button);
                }
            },
            [](Run &run) {
                RibbonGallery *gallery = galleryOf(run);
                if (gallery == nullptr)
                    return;
                // The same button opens the menu a second time, now for the command beside the
                // gallery, which is chosen with the keyboard.
                PopupAnswer answer([](QWidget *popup) { chooseEntry(popup, QStringLiteral("Create a Style")); });
                const QList<RibbonGalleryButton *> buttons = gallery->findChildren<RibbonGalleryButton *>();
                for (RibbonGalleryButton *button : buttons) {
                    if (button->property("PopupButtonGallery").toBool())
                        run.click(button);
                }
            },
        });
        sweep.requireSignals({QStringLiteral("itemClicked"), QStringLiteral("triggered")});
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonReceivers::keyTips_data()
{
    addBarParts(QStringLiteral("keyTipsShowed|"));
    // The column exists already, so only the row is added. Its signal was taken out of the third
    // part by the argument above, which keeps it from running twice.
    QTest::newRow("tips shown") << QStringLiteral("RibbonBar::keyTipsShowed");
}

void tst_RibbonReceivers::keyTips()
{
    QFETCH(QString, part);
    Sweep sweep(QStringLiteral("key tips"), ribbonFixture());
    tolerateInternalParts(sweep);
    sweep.setSignalFilter(partOf(ownSignals({ &RibbonBar::staticMetaObject, &RibbonTabBar::staticMetaObject,
                                              &RibbonPage::staticMetaObject, &RibbonGroup::staticMetaObject }),
                                 part));
    // A lone Alt is a press and a release sent one after the other. The receiver is looked up
    // again in between, because the press may move the focus or set off a receiver that deletes
    // the window.
    const auto alt = [](Run &run) {
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : run.window();
        QPointer<QWidget> guard(target);
        QTest::keyPress(target, Qt::Key_Alt);
        target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : run.window();
        if (target != nullptr)
            QTest::keyRelease(target, Qt::Key_Alt);
        run.processEvents();
    };
    sweep.addScenario(QStringLiteral("keys"), {
        [](Run &run) {
            // The keys go to the active window's ribbon.
            QWidget *window = run.window();
            window->activateWindow();
            // Key events need an active window; when activation fails, the run itself records the
            // failure instead of the later steps missing their keys without explanation.
            if (!QTest::qWaitForWindowActive(window))
                run.fail(QStringLiteral("the window did not become active"));
            window->setFocus();
            waitFor([window] { return QApplication::focusWidget() != nullptr || window->isActiveWindow(); }, 500);
        },
        alt,
        [](Run &run) { keyToFocus(run, Qt::Key_I); },
        [](Run &run) { keyToFocus(run, Qt::Key_Escape); },
        [](Run &run) { keyToFocus(run, Qt::Key_H); },
        [](Run &run) {
            // Paste opens its menu, whose entry runs by its own tip.
            PopupAnswer answer([](QWidget *popup) {
                QPointer<QWidget> menu(popup);
                // The key goes to the popup itself and not to the focus widget, as the popup takes
                // the keyboard while it is open.
                QTest::keyClick(popup, Qt::Key_P);
                if (menu != nullptr && menu->isVisible())
                    closePopups();
            });
            keyToFocus(run, Qt::Key_P);
        },
        alt,
        [](Run &run) { keyToFocus(run, Qt::Key_H); },
        [](Run &run) { keyToFocus(run, Qt::Key_C); },
        [](Run &run) { keyToFocus(run, Qt::Key_U); },
        [](Run &run) {
            // The tip clicks its button the way a click shows: pressed a moment.
            QPointer<QWidget> button = buttonOf(run, QStringLiteral("Cut"));
            QElapsedTimer shown;
            shown.start();
            waitFor([&button, &shown] {
                auto *tool = qobject_cast<QToolButton *>(button.data());
                // The button is not down before its click begins either, so "not down" alone would
                // end the wait too early. It has to be up and 150 ms have to have passed; a
                // deleted button ends the wait at once, and 600 ms is the limit.
                return tool == nullptr || (!tool->isDown() && shown.elapsed() > 150);
            }, 600);
        },
        alt,
        [](Run &run) { keyToFocus(run, Qt::Key_Escape); },
    });
    sweep.requireSignals({QStringLiteral("keyTipsShowed"), QStringLiteral("currentPageChanged")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonReceivers::backstage()
{
    Sweep sweep(QStringLiteral("backstage"), ribbonFixture());
    sweep.setSignalFilter(ownSignals({ &RibbonBackstageView::staticMetaObject, &RibbonSystemButton::staticMetaObject,
                                       &RibbonBar::staticMetaObject }));
    // Used twice in the scenario, so the step is kept in a variable. It looks up the bar when it
    // runs, not when it is defined.
    const auto openBackstage = [](Run &run) {
        if (RibbonBar *bar = barOf(run))
            run.click(bar->systemButton());
    };
    const auto entry = [](const QString &text) {
        // The text is captured by value, because the step runs long after this call has returned.
        return [text](Run &run) {
            RibbonBar *bar = barOf(run);
            RibbonBackstageView *view =
                bar != nullptr && bar->systemButton() != nullptr ? bar->systemButton()->backstage() : nullptr;
            // A receiver may have closed the view or deleted it during the step before; there is
            // then no entry to choose.
            if (view == nullptr || !view->isVisible())
                return;
            QAction *target = nullptr;
            for (QAction *action : view->actions()) {
                if (action->text() == text)
                    target = action;
            }
            auto *menu = view->findChild<RibbonBackstageViewMenu *>();
            if (target == nullptr || menu == nullptr)
                return;
            const QPoint pos = view->actionGeometry(target).center();
            hover(menu, pos);
            // The position comes from the view, but the event goes to its menu child, which is the
            // widget holding the entries.
            run.click(menu, pos);
        };
    };
    sweep.addScenario(QStringLiteral("open, entries, close"), {
        openBackstage,
        entry(QStringLiteral("Options")),
        entry(QStringLiteral("Info")),
        entry(QStringLiteral("Save")),
        openBackstage,
        [](Run &run) {
            // Escape is sent to the view itself, wherever the focus is after the entries have been
            // used.
            RibbonBar *bar = barOf(run);
            if (bar != nullptr && bar->systemButton() != nullptr && bar->systemButton()->backstage() != nullptr)
                run.key(bar->systemButton()->backstage(), Qt::Key_Escape);
        },
        [](Run &run) {
            // Whoever closed it, the ribbon has its tabs and button.
            RibbonBar *bar = barOf(run);
            // While the backstage is still open, hidden tabs are no error, so the check applies
            // only once it is closed.
            if (bar == nullptr || bar->isBackstageVisible())
                return;
            QWidget *tabs = RibbonBarPrivate::get(bar)->tabBar();
            RibbonSystemButton *button = bar->systemButton();
            // isHidden() reports a widget that was hidden itself. A negated isVisible() would also
            // be true when merely the window is not shown.
            if ((tabs != nullptr && tabs->isHidden()) || (button != nullptr && button->isHidden()))
                run.fail(QStringLiteral("the ribbon's tabs or button stayed hidden"));
        },
    });
    sweep.requireSignals({QStringLiteral("aboutToShow"), QStringLiteral("aboutToHide")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonReceivers::applicationMenu_data()
{
    // The value and not the row's name is what the steps compare: the row "Return" carries
    // "return".
    QTest::addColumn<QString>("input");
    QTest::newRow("mouse") << QStringLiteral("mouse");
    QTest::newRow("Return") << QStringLiteral("return");
    QTest::newRow("mnemonic") << QStringLiteral("mnemonic");
    QTest::newRow("key tips") << QStringLiteral("key tips");
}

namespace {

RibbonSystemMenu *systemMenuOf(Run &run)
{
    RibbonBar *bar = barOf(run);
    return bar != nullptr && bar->systemButton() != nullptr ? bar->systemButton()->systemMenu() : nullptr;
}

// Chooses an entry of the open application menu (or of its side page, or
// its bottom row, or a recent file) the way the input says.
void chooseInMenu(Run &run, const QString &input, const QString &text)
{
    // The choice runs receivers that may delete the menu, so it is held by a guarded pointer.
    QPointer<RibbonSystemMenu> menu = systemMenuOf(run);
    if (menu == nullptr || !menu->isVisible())
        return;
    // A leading # asks for a recent file, and the rest of the text is not used: "#recent" takes
    // the first file in the list.
    auto inRecent = text.startsWith(QLatin1Char('#'));
    if (inRecent) {
        auto *list = menu->findChild<RibbonPageSystemRecentFileList *>();
        // The list may be a descendant of the menu or the widget it currently shows as its
        // preview, so both places are tried.
        if (list == nullptr)
            list = qobject_cast<RibbonPageSystemRecentFileList *>(menu->previewWidget());
        if (list == nullptr)
            return;
        if (input == QLatin1String("mouse")) {
            const QRect r = list->actionRect(list->actions().at(0));
            hover(list, r.center());
            run.click(list, r.center());
        } else if (input == QLatin1String("return")) {
            // Down comes first so that Return has an entry to act on.
            run.key(list, Qt::Key_Down);
            if (list != nullptr)
                run.key(list, Qt::Key_Return);
        } else {
            // For mnemonics and key tips the digit 1 goes to the menu.
            run.key(menu, Qt::Key_1);
        }
        return;
    }
    QAction *action = actionNamed(run, text);
    if (action == nullptr)
        return;
    // The bottom row's buttons.
    for (RibbonSystemMenuButton *button : menu->findChildren<RibbonSystemMenuButton *>()) {
        if (button->defaultAction() != action)
            continue;
        if (input == QLatin1String("key tips"))
            run.key(menu, text.at(0).toUpper().unicode());
        else
            run.click(button);
        return;
    }
    // An entry of the side page: the page opens first.
    QMenu *owner = menu;
    const QList<QAction *> entries = menu->actions();
    // An action missing from the menu itself must be on a side page. The entry that owns that page
    // is searched for, and the page has to be open before anything on it can be chosen.
    if (!entries.contains(action)) {
        for (QAction *entry : entries) {
            QMenu *page = entry->menu<QMenu *>();
            if (page == nullptr || !page->actions().contains(action))
                continue;
            if (input == QLatin1String("mnemonic") || input == QLatin1String("key tips"))
                run.key(menu, Qt::Key_A);
            else
                menu->setActiveAction(entry);
            // The page may open with a delay. If it is still closed after 500 ms, the check below
            // gives up without choosing anything.
            waitFor([page] { return page->isVisible(); }, 500);
            owner = page;
        }
    }
    if (owner == nullptr || !owner->isVisible())
        return;
    // The letter after the ampersand is taken: "&PDF" gives P. Without an ampersand indexOf()
    // returns -1, the sum is 0, and the first letter is used.
    const QString mnemonic = QString(text.at(text.indexOf(QLatin1Char('&')) + 1)).toUpper();
    if (input == QLatin1String("mouse")) {
        const QPoint pos = owner->actionGeometry(action).center();
        hover(owner, pos);
        run.click(owner, pos);
    } else if (input == QLatin1String("return")) {
        // Return acts on the active entry, so the entry is made active first.
        owner->setActiveAction(action);
        run.key(owner, Qt::Key_Return);
    } else {
        run.key(owner, mnemonic.at(0).unicode());
    }
}

} // namespace

void tst_RibbonReceivers::applicationMenu()
{
    // A ribbon without a backstage: its application menu's entries, side
    // page, recent files and bottom row, chosen by mouse, Return, mnemonic or
    // key tips.
    QFETCH(QString, input);
    // The disruptions stay those of the other sweeps and only the construction differs. "Replace
    // backstage" therefore puts a backstage on a button that has been showing a menu.
    Fixture fixture = ribbonFixture();
    fixture.setUp = buildRibbonWithMenu;
    Sweep sweep(QStringLiteral("application menu"), fixture);
    tolerateInternalParts(sweep);
    sweep.setSignalFilter(ownSignals({ &RibbonSystemMenu::staticMetaObject, &RibbonPageSystemPopup::staticMetaObject,
                                       &RibbonPageSystemRecentFileList::staticMetaObject,
                                       &RibbonSystemButton::staticMetaObject, &RibbonBar::staticMetaObject }));
    // Builds a step that opens the menu with the given input and chooses the entry with the given
    // text. Both are captured by value, since the step runs after this call has returned.
    const auto open = [input](const QString &text) {
        return [input, text](Run &run) {
            RibbonBar *bar = barOf(run);
            if (bar == nullptr || bar->systemButton() == nullptr)
                return;
            PopupAnswer answer([&run, input, text](QWidget *) {
                chooseInMenu(run, input, text);
                // The chosen entry may have led to the deletion of the window; popups are closed
                // only while it still exists.
                if (run.window() != nullptr)
                    closePopups();
            });
            if (input == QLatin1String("key tips")) {
                QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : run.window();
                QTest::keyPress(target, Qt::Key_Alt);
                // The release goes to whatever has the focus after the press, and only if there is
                // still a window to receive it. The F that follows opens the File button's menu.
                target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : run.window();
                if (target != nullptr)
                    QTest::keyRelease(target, Qt::Key_Alt);
                if (run.window() != nullptr)
                    keyToFocus(run, Qt::Key_F);
            } else {
                run.click(bar->systemButton());
            }
            run.processEvents();
        };
    };
    QList<std::function<void(Run &)>> steps = {
        [](Run &run) {
            QWidget *window = run.window();
            window->activateWindow();
            // Mnemonics and key tips need an active window, so this comes before the first menu is
            // opened.
            if (!QTest::qWaitForWindowActive(window))
                run.fail(QStringLiteral("the window did not become active"));
        },
        open(QStringLiteral("&New")),
        open(QStringLiteral("&PDF")),
        open(QStringLiteral("#recent")),
    };
    // The bottom row by the pointer: its key tip clicks the button a moment
    // later (as a click shows), a race with the step's own closing.
    if (input == QLatin1String("mouse"))
        steps << open(QStringLiteral("Options"));
    steps << open(QStringLiteral("&Close"));
    sweep.addScenario(input, steps);
    // Typed while the tips show, a digit is no tip: the recent files are
    // chosen by the other inputs.
    QStringList required = { QStringLiteral("RibbonSystemMenu#0::triggered(QAction*)") };
    if (input != QLatin1String("key tips"))
        required << QStringLiteral("openRecentFile");
    sweep.requireSignals(required);
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonReceivers::quickAccessBar_data()
{
    // The two expressions name the same classes, once to select and once to exclude, so each
    // signal falls into exactly one row.
    addParts({{"customize menu", QStringLiteral("(RibbonQuickAccessBar|ActionGroupCustomization)::")},
              {"commands", QStringLiteral("(?!(RibbonQuickAccessBar|ActionGroupCustomization)::)")}});
}

void tst_RibbonReceivers::quickAccessBar()
{
    QFETCH(QString, part);
    Sweep sweep(QStringLiteral("quick access bar"), ribbonFixture());
    tolerateInternalParts(sweep);
    // The customize menu announces itself from its aboutToShow, inside Qt's
    // tool button, which places the menu after that signal (plainToolButtonMenu).
    sweep.tolerate(QStringLiteral("::showCustomizeMenu\\(QMenu\\*\\)$"),
                   QStringLiteral("^delete (sender|window|component)$"),
                   QStringLiteral("Qt's tool button reads itself after its menu's aboutToShow"));
    sweep.setSignalFilter(partOf(ownSignals({ &RibbonQuickAccessBar::staticMetaObject,
                                              &ActionGroupCustomization::staticMetaObject }),
                                 part));
    const auto customizeButton = [](Run &run) -> QWidget * {
        RibbonBar *bar = barOf(run);
        RibbonQuickAccessBar *quick = bar != nullptr ? bar->quickAccessBar() : nullptr;
        return quick != nullptr ? quick->findChild<QToolButton *>(QStringLiteral("OrvRibbonQuickAccessButton")) : nullptr;
    };
    sweep.addScenario(QStringLiteral("menu"), {
        [](Run &run) { clickEntry(run, QStringLiteral("Undo")); },
        [customizeButton](Run &run) {
            // This first choice hides Redo and the same choice in the next step shows it again.
            // The last step needs both, as it clicks Redo's button in the bar.
            PopupAnswer answer([](QWidget *popup) { chooseEntry(popup, QStringLiteral("Redo")); });
            run.click(customizeButton(run));
        },
        [customizeButton](Run &run) {
            PopupAnswer answer([](QWidget *popup) { chooseEntry(popup, QStringLiteral("Redo")); });
            run.click(customizeButton(run));
        },
        [customizeButton](Run &run) {
            // The third time nothing is chosen, which sweeps the closing of the menu without a
            // change behind it.
            PopupAnswer answer([](QWidget *) { closePopups(); });
            run.click(customizeButton(run));
        },
        [](Run &run) { clickEntry(run, QStringLiteral("Redo")); },
    });
    sweep.requireSignals({QStringLiteral("showCustomizeMenu"), QStringLiteral("triggered")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

// The same pairs with Qt's own tool button and menu: a receiver of the
// menu's aboutToShow that deletes the button's window crashes inside Qt.
void tst_RibbonReceivers::plainToolButtonMenu()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *button = new QToolButton(window);
        button->setText(QStringLiteral("Customize"));
        // With instant popup a click on the button opens the menu at once, with no delay and no
        // separate arrow to aim at.
        button->setPopupMode(QToolButton::InstantPopup);
        // The menu is a child of the button, and the button of the window, so deleting the window
        // during aboutToShow takes all three.
        auto *menu = new QMenu(button);
        menu->addAction(QStringLiteral("Undo"))->setCheckable(true);
        button->setMenu(menu);
        window->resize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(button);
        run.addObject(menu);
    };
    Sweep sweep(QStringLiteral("plain tool button"), fixture);
    // Only the one signal is let through, so the sweep's outcome rests on this single case.
    sweep.setSignalFilter(QStringLiteral("^QMenu::aboutToShow\\(\\)$"));
    sweep.addScenario(QStringLiteral("menu"), {
        [](Run &run) {
            PopupAnswer answer([](QWidget *) { closePopups(); });
            run.click(run.component<QToolButton>());
        },
    });
    // This sweep is expected to fail. It shows that the case tolerated for the quick access bar
    // also occurs with nothing but Qt's own widgets.
    QVERIFY(!sweep.exec());
    if (!ReceiverSweep::freedMemoryStaysFilled())
        return; // whether this pair crashes varies with the heap there
    bool crashed = false;
    // A failure of another kind does not count: the same entry has to name the signal with the
    // deletion of the window and say that it crashed.
    for (const QString &failure : sweep.failures())
        crashed = crashed || (failure.contains(QLatin1String("aboutToShow() / delete window"))
                              && failure.contains(QLatin1String("crashed")));
    QVERIFY2(crashed, qPrintable(sweep.failures().join(QLatin1Char('\n'))));
}

void tst_RibbonReceivers::searchBar()
{
    Sweep sweep(QStringLiteral("search bar"), ribbonFixture());
    sweep.setSignalFilter(ownSignals({ &RibbonSearchBar::staticMetaObject }));
    const auto field = [](Run &run) -> QWidget * {
        RibbonBar *bar = barOf(run);
        return bar != nullptr ? bar->searchBar() : nullptr;
    };
    const auto choose = [](Run &run, const QString &text) {
        RibbonBar *bar = barOf(run);
        RibbonSearchBar *search = bar != nullptr ? bar->searchBar() : nullptr;
        // The popup is used as a menu to get at the geometry of its entries; if it is missing or
        // closed, the step has nothing to choose.
        auto *popup = search != nullptr ? qobject_cast<QMenu *>(search->popup()) : nullptr;
        if (popup == nullptr || !popup->isVisible())
            return;
        for (QAction *action : popup->actions()) {
            // The beginning of the text is compared and the first match wins, so entries with more
            // text behind it are found too.
            if (action->text().startsWith(text)) {
                const QPoint pos = popup->actionGeometry(action).center();
                hover(popup, pos);
                run.click(popup, pos);
                run.processEvents();
                return;
            }
        }
    };
    sweep.addScenario(QStringLiteral("typing and choosing"), {
        [field](Run &run) {
            if (QWidget *search = field(run))
                search->setFocus();
            // The field is looked up again and not reused, because taking the focus may already
            // have run a receiver that deleted it.
            run.type(field(run), QStringLiteral("pa"));
        },
        [choose](Run &run) { choose(run, QStringLiteral("Paste")); },
        [field](Run &run) {
            // The old text is cleared first; otherwise "tab" would be typed after whatever is left
            // of "pa".
            if (auto *search = qobject_cast<QLineEdit *>(field(run)))
                search->clear();
            run.type(field(run), QStringLiteral("tab"));
        },
        [choose](Run &run) { choose(run, QStringLiteral("Get help")); },
        [field](Run &run) {
            if (auto *search = qobject_cast<QLineEdit *>(field(run)))
                search->clear();
            run.click(field(run));
            // In an empty field the click brings up the suggestions, possibly a little later. The
            // wait ends when the popup is visible, when the field is gone, or after 500 ms.
            waitFor([&run, field] {
                auto *search = qobject_cast<RibbonSearchBar *>(field(run));
                return search == nullptr || (search->popup() != nullptr && search->popup()->isVisible());
            }, 500);
        },
        [choose](Run &run) { choose(run, QStringLiteral("Paste")); },
    });
    sweep.requireSignals({QStringLiteral("showHelp"), QStringLiteral("triggered")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

namespace {

Fixture alertFixture(bool timeout)
{
    Fixture fixture;
    // The flag is captured by value because the sweep calls this long after the function has
    // returned.
    fixture.setUp = [timeout](Run &run) {
        auto *window = new QWidget;
        window->resize(300, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The alert is a child of the window, so deleting the window during one of its signals
        // deletes the alert as well.
        auto *alert = new OfficePopupWindow(window);
        alert->setTitleText(QStringLiteral("Mail"));
        alert->setBodyText(QStringLiteral("A new message arrived."));
        alert->setTitleCloseButtonVisible(true);
        // One variant closes by itself after 40 ms. The other is given -1 and stays up until the
        // step clicks its close button.
        alert->setDisplayTime(timeout ? 40 : -1);
        if (timeout) {
            alert->setAnimation(OfficePopupWindow::PopupAnimationFade);
            alert->setAnimationSpeed(64);
        }
        run.setWindow(window);
        run.setComponent(alert);
    };
    return fixture;
}

QRect closeButtonRect(OfficePopupWindow *alert)
{
    StyleOptionPopupTitleBar option;
    // The alert fills in the option itself, so the style computes the same rectangle it uses for
    // the alert, and the click lands on the button whatever the style.
    OfficePopupWindowPrivate::get(alert)->initTitleBarOption(&option);
    return alert->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, alert);
}

} // namespace

void tst_RibbonReceivers::alerts_data()
{
    QTest::addColumn<bool>("timeout");
    QTest::newRow("closed by its button") << false;
    QTest::newRow("timed out") << true;
}

void tst_RibbonReceivers::alerts()
{
    QFETCH(bool, timeout);
    Sweep sweep(QStringLiteral("alert"), alertFixture(timeout));
    sweep.setSignalFilter(ownSignals({ &OfficePopupWindow::staticMetaObject }));
    const auto alertOf = [](Run &run) { return run.component<OfficePopupWindow>(); };
    QList<Step> steps = {
        [alertOf](Run &run) {
            if (OfficePopupWindow *alert = alertOf(run))
                alert->showPopup(QPoint(900, 700));
        },
        [alertOf](Run &run) {
            // The pointer is reported over the alert before it closes, so both ways of closing
            // start from an alert that has been hovered.
            if (OfficePopupWindow *alert = alertOf(run))
                hover(alert, QPoint(10, 10));
        },
    };
    if (timeout) {
        steps << [alertOf](Run &run) {
            if (OfficePopupWindow *alert = alertOf(run)) {
                // The hover above was a sent event, so the matching Leave has to be sent too
                // before the alert is left to time out.
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(alert, &leave);
            }
            // The limit leaves ample room for the 40 ms and the fade. A deleted alert ends the
            // wait as well as a hidden one.
            waitFor([&run, alertOf] { return alertOf(run) == nullptr || !alertOf(run)->isVisible(); }, 2000);
        };
    } else {
        steps << [alertOf](Run &run) {
            if (OfficePopupWindow *alert = alertOf(run))
                run.click(alert, closeButtonRect(alert).center());
        };
    }
    // The alert is shown a second time after it has closed, and the step after this one closes it
    // by a call and not by the pointer or the timer.
    steps << [alertOf](Run &run) {
        if (OfficePopupWindow *alert = alertOf(run))
            alert->showPopup(QPoint(900, 700));
    };
    steps << [alertOf](Run &run) {
        if (OfficePopupWindow *alert = alertOf(run))
            alert->closePopup();
    };
    sweep.addScenario(timeout ? QStringLiteral("timeout") : QStringLiteral("close"), steps);
    sweep.requireSignals({QStringLiteral("aboutToShow"), QStringLiteral("aboutToHide")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

namespace {

// An application's own colour picker: the button asks it instead of Qt's
// modal colour dialog.
class PickingColorButton : public PopupColorButton
{
public:
    using PopupColorButton::PopupColorButton;

protected:
    // A fixed colour is returned at once; a modal dialog at this point would hold up the step
    // until somebody closed it.
    QColor chooseColor(const QColor &) override { return QColor(Qt::darkRed); }
};

// Data of a job that does nothing.
RibbonProgressData &idleJob()
{
    // The data is static, so it outlives the operation and its thread, even when a receiver
    // deletes the window in the middle of the job.
    static RibbonProgressData data;
    return data;
}

} // namespace

void tst_RibbonReceivers::statusBarControls()
{
    // A zoom slider, a colour button and a background job with its bar, as a
    // status bar holds them.
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *zoom = new RibbonSliderPane(window);
        zoom->setObjectName(QStringLiteral("zoom"));
        zoom->setRange(0, 200);
        // The value starts halfway through its range, so a click on the increment button has room
        // to change it.
        zoom->setValue(100);
        zoom->setScrollButtons(true);
        zoom->setGeometry(10, 10, 200, 24);
        auto *color = new PickingColorButton(window);
        color->setObjectName(QStringLiteral("color"));
        color->setToolButtonStyle(Qt::ToolButtonIconOnly);
        color->setIcon(testIcon());
        color->setGeometry(10, 40, 48, 32);
        auto *bar = new RibbonProgressBar(window);
        bar->setGeometry(10, 80, 200, 8);
        // The operation is a child of the window, which is how the last step finds it, and why it
        // goes when the window is deleted.
        auto *operation = new RibbonProgressOperation(window);
        operation->setObjectName(QStringLiteral("job"));
        window->resize(240, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(zoom);
    };
    Sweep sweep(QStringLiteral("status bar controls"), fixture);
    // execute() comes on the job's own thread, where no receiver may touch
    // widgets: it is not disrupted.
    sweep.setSignalFilter(QStringLiteral("^(RibbonSliderPane::valueChanged\\(int\\)|"
                                         "PopupColorButton::colorChanged\\(QColor\\)|"
                                         "RibbonProgressOperation::completed\\(RibbonProgressData\\*\\))$"));
    const auto child = [](Run &run, const char *name) -> QWidget * {
        return run.window() != nullptr ? run.window()->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    };
    sweep.addScenario(QStringLiteral("use"), {
        [](Run &run) {
            if (auto *zoom = run.component<RibbonSliderPane>())
                run.click(zoom->incrementButton());
        },
        [child](Run &run) {
            // The arrow part of the button asks for a colour.
            if (QWidget *color = child(run, "color"))
                run.click(color, QPoint(color->width() - 4, color->height() / 2));
        },
        [](Run &run) {
            QWidget *window = run.window();
            auto *operation = window != nullptr ? window->findChild<RibbonProgressOperation *>() : nullptr;
            auto *bar = window != nullptr ? window->findChild<RibbonProgressBar *>() : nullptr;
            // If the job cannot start there is nothing to wait for; the required completed signal
            // then shows that it was missed.
            if (operation == nullptr || !operation->start(&idleJob(), bar))
                return;
            // The job's thread has ended before anything else runs here.
            operation->stop(-1);
            QPointer<RibbonProgressOperation> guard(operation);
            // A receiver of completed may delete the operation, so a guarded pointer is watched
            // and its becoming null ends the wait too. Events run once more afterwards, so that
            // what the job's thread queued is delivered within this step.
            waitFor([&guard] { return guard == nullptr || !guard->isRunning(); });
            run.processEvents();
        },
    });
    sweep.requireSignals({QStringLiteral("RibbonSliderPane#0::valueChanged"), QStringLiteral("colorChanged"),
                          QStringLiteral("completed")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

// The public classes of the library that declare signals; the customize
// dialog's pages and manager are accounted for by the customize sweep.
void tst_RibbonReceivers::signalCoverage()
{
    // This depends on what the earlier test functions reached, so it has to run after them. A
    // public class that gains signals belongs in this list, or they are not accounted for here.
    SignalCoverage coverage(QStringLiteral("ribbon"),
                            {&OfficePopupWindow::staticMetaObject, &PopupColorButton::staticMetaObject,
                             &RibbonBackstageView::staticMetaObject, &RibbonBar::staticMetaObject,
                             &RibbonGallery::staticMetaObject, &RibbonGroup::staticMetaObject,
                             &RibbonPage::staticMetaObject, &RibbonPageSystemRecentFileList::staticMetaObject,
                             &RibbonProgressOperation::staticMetaObject, &RibbonQuickAccessBar::staticMetaObject,
                             &RibbonSearchBar::staticMetaObject, &RibbonSliderPane::staticMetaObject});
    // Signals that no sweep can reach are listed by name with the reason, so that a gap is a
    // stated decision and not an oversight.
    coverage.unreachable(QStringLiteral("RibbonGroup::hidePopup"),
                         QStringLiteral("never emitted by this build: declared for applications that close a group's popup"));
    coverage.unreachable(QStringLiteral("RibbonSliderPane::sliderMoved"),
                         QStringLiteral("Qt cannot take it: the pane hands on QSlider's sliderMoved(), which QSlider emits "
                                        "in the middle of its mouse handling and goes on with itself afterwards"));
    coverage.unreachable(QStringLiteral("RibbonProgressOperation::execute"),
                         QStringLiteral("internal to the job: emitted on the operation's worker thread, where a receiver "
                                        "may touch no widget"));
    // When coverage cannot be judged, the test is skipped with the reason given and does not count
    // as failed.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

// The macro creates the application object that widgets need and runs the slots. The generated
// code is included below it because the test class is declared in a source file and not in a
// header.
QTEST_MAIN(tst_RibbonReceivers)
#include "tst_ribbonreceivers.moc"
