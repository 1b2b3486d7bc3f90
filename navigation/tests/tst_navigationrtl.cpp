// Right-to-left windows: every navigation widget built once left to right
// and once right to left (the application's direction, or the window's),
// under every style and theme of the suite. Each part the user clicks lies
// at the mirrored place, a click there does what it does left to right
// (the same command, the same page, the same pane or popup, itself at the
// mirrored place), what is painted is the mirror image, and the arrow keys
// move the way the eye reads.
#include "navigationtesthelpers.h"

#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "navigationedgeframe.h"
#include "navigationbackstagemenu.h"
#include "navigationbackstagemenu_p.h"
#include "navigationmainmenu.h"
#include "navigationframe.h"
#include "navigationsidepane.h"
#include "navigationtabbar_p.h"
#include "navigationtoolbutton_p.h"
#include "navigationview.h"
#include "navigationviewitems.h"
#include "office2013style.h"
#include "office2016style.h"
#include "styleoptiontab.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleFactory>

#include <functional>
#include <memory>
#include <vector>

using namespace NavigationTest;

namespace {

// Creators rather than style objects, so a caller builds one only when it needs it and owns the
// result. The position in this list is the number that addRows puts in the "style" column and
// installRow passes to at(), so both depend on the same order.
QList<std::function<QStyle *()>> factories()
{
    return {
        [] { return new WindowsUIStyle; },
        [] { return new Microsoft365Style; },
        [] { return new FluentColorizedStyle; },
        [] { return new Office2013Style; },
        [] { return new Office2016Style; },
        [] { return new VisualStudio2019Style; },
        [] { return new AdobePhotoshopStyle; },
    };
}

// The property is found by its name in the style's own meta-object. addRows reads its enumerator
// to learn the themes, so a style gets theme rows only if it declares "theme" as an enum property.
QMetaProperty themeProperty(const QStyle *style)
{
    return style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
}

// The row's style in its theme, animations off; Fusion inside the suite's
// style for style -1.
void installRow(int style, int theme)
{
    if (style < 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // A failed QVERIFY returns from installRow only, not from the test that called it. That is
        // why partsMirrored asks QTest::currentTestFailed() right afterwards.
        QVERIFY(CommonStyle::ensureStyle());
        return;
    }
    QStyle *installed = QApplication::style();
    std::unique_ptr<QStyle> fresh(factories().at(style)());
    // The class names decide whether the fresh style is needed at all. If they match, the
    // unique_ptr deletes it on return; if not, it is released first, because
    // QApplication::setStyle takes ownership and deletes the style it replaces.
    if (qstrcmp(installed->metaObject()->className(), fresh->metaObject()->className()) != 0) {
        installed = fresh.release();
        QApplication::setStyle(installed);
    }
    // Both properties are set even when the installed style is kept, since the row may differ only
    // in its theme. The events handled afterwards let the change settle before a scene is built on
    // it.
    installed->setProperty("animationEnabled", false);
    installed->setProperty("theme", theme);
    QCoreApplication::processEvents();
}

// The values travel through the test data as plain ints. EdgeTabs is what the default branches of
// kindName and build stand for, so a kind added here without its own case there would be named and
// built as edge tabs.
enum Kind
{
    Bar,
    BarMenuOverflow,
    BarPopupOverflow,
    ViewFull,
    ViewCompact,
    ViewMinimal,
    EdgeTabs,
    MainMenu,
    Backstage
};

// The name becomes part of the row's tag, so it has to differ from kind to kind for a failing row
// to be told apart.
const char *kindName(int kind)
{
    switch (kind) {
    case Bar: return "bar";
    case BarMenuOverflow: return "bar overflowing into its menu";
    case BarPopupOverflow: return "bar of popup buttons";
    case ViewFull: return "wide view";
    case ViewCompact: return "compact view";
    case ViewMinimal: return "minimal view";
    case MainMenu: return "main menu";
    case Backstage: return "backstage menu";
    default: return "edge tabs";
    }
}

// The kinds, then Fusion inside the suite's style and every suite style in
// each of its themes, with the application right to left; Fusion again with
// only the window right to left.
void addRows(const QList<int> &kinds)
{
    // The values streamed into each row below follow this order: kind, style, theme, windowOnly.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("windowOnly");
    for (int kind : kinds) {
        // Style -1 sends installRow down its Fusion branch, which returns before the theme is
        // read, so the second -1 is never used.
        QTest::addRow("%s, Fusion in the suite's style", kindName(kind)) << kind << -1 << -1 << false;
        QTest::addRow("%s, Fusion in the suite's style, window only", kindName(kind)) << kind << -1 << -1 << true;
        const QList<std::function<QStyle *()>> all = factories();
        for (int i = 0; i < all.size(); ++i) {
            // Built only to read its meta-object and deleted at the end of the turn; nothing is
            // installed while the rows are being made.
            const std::unique_ptr<QStyle> style(all.at(i)());
            const QMetaEnum themes = themeProperty(style.get()).enumerator();
            for (int k = 0; k < themes.keyCount(); ++k) {
                if (qstrcmp(themes.key(k), "Custom") == 0)
                    continue;
                // The row carries i, the index into factories(), and the enum's value rather than
                // k, because the values of an enum need not run 0, 1, 2 as the keys do.
                QTest::addRow("%s, %s %s", kindName(kind), style->metaObject()->className(), themes.key(k))
                    << kind << i << themes.value(k) << false;
            }
        }
    }
}

// A part the user sees or clicks, in the window's coordinates.
struct Part
{
    // mirrorFaults pairs parts by position and then checks that the names agree, so both
    // directions must list their parts in the same logical order, not in the order seen on screen.
    QString name;
    QRect rect;
};

// Only the top left corner is mapped and the size is kept. QWidget::mapTo needs the window to be
// an ancestor of the widget, so a popup with a window of its own goes through popupInWindow
// instead.
QRect inWindow(const QWidget *widget, const QRect &rect, const QWidget *window)
{
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

// A popup, a window of its own, in the coordinates of the window it opens from.
QRect popupInWindow(const QWidget *popup, const QWidget *window)
{
    // Both origins are taken in global coordinates and subtracted: a popup at 350,260 on the
    // screen over a window at 300,200 gives 50,60. The result may be negative or reach past the
    // window's edge, and mirroring still works on it.
    return QRect(popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), popup->size());
}

// One window of the kind, built in one direction.
struct Scene
{
    // Pages given to a frame, which never deletes one: they go after the window.
    std::vector<std::unique_ptr<QWidget>> pages;
    // Has to stay declared after pages: members are destroyed in reverse order, so the window goes
    // first and the pages it showed are deleted after it.
    std::unique_ptr<QWidget> window;
    // The handlers connected while building hold a reference to the scene and append here, so a
    // Scene must stay where it was built for as long as its window lives; it cannot be copied or
    // moved into place later.
    QStringList log;
    // The clickable parts, named.
    std::function<QList<Part>()> clickable;
    // What else shows (panes, popups) and where.
    std::function<QList<Part>()> shown;
    // What the user's last click did, besides the log.
    std::function<QString()> state;
    // Filled by clickAt while the overflow menu is open, since the menu is closed again before
    // anyone can look at it. An empty string means that no menu was seen.
    QString menuSeen;
    // Stays null until clickAt has seen a menu; the bar's shown() lists the menu only when this is
    // set.
    QRect menuRect;

    QWidget *w() const { return window.get(); }
};

// The text is captured by value, the scene by reference. The bar is the context object of the
// connection, so the handler goes away with the bar. The logged text is how a click's command
// enters the comparison.
QAction *addLogged(NavigationBar *bar, Scene &scene, const QString &text, const QIcon &icon)
{
    QAction *action = bar->addAction(icon, text);
    QObject::connect(action, &QAction::triggered, bar, [&scene, text] { scene.log.append(text); });
    return action;
}

void buildBar(Scene &scene, int kind)
{
    auto *window = new QWidget;
    scene.window.reset(window);
    // Both overflow kinds share the width of 260, far too little for all the buttons; they differ
    // in the overflow mode, which is set for BarMenuOverflow alone.
    const bool narrow = kind != Bar;
    window->resize(narrow ? 260 : 900, 500);
    auto *bar = new NavigationBar(window);
    bar->setObjectName(QStringLiteral("bar"));
    if (kind == BarMenuOverflow)
        bar->setOverflowMode(NavigationBar::Menu);
    bar->setGeometry(0, 0, window->width(), 50);
    bar->addSystemButton(QStringLiteral("System"));
    const QStringList names = { QStringLiteral("Home"), QStringLiteral("Mail"), QStringLiteral("Calendar"),
                                QStringLiteral("People"), QStringLiteral("Tasks") };
    for (const QString &name : names)
        addLogged(bar, scene, name, squareIcon(24));
    // A split button: the command and a pane at the left edge.
    auto *notes = new NavigationSidePane(bar);
    // The object names serve as part names in shown() and as the open panes in state(), so the two
    // panes need different ones.
    notes->setObjectName(QStringLiteral("notes pane"));
    notes->setAlignment(Qt::AlignLeft);
    notes->setWidget(new QLabel(QStringLiteral("Notes")));
    QAction *print = addLogged(bar, scene, QStringLiteral("Print"), squareIcon(24));
    bar->buttonByAction(print)->setMenu(notes);
    // A trailing button, then the help pane at the right edge.
    QAction *share = addLogged(bar, scene, QStringLiteral("Share"), squareIcon(24));
    bar->buttonByAction(share)->setAlignment(Qt::AlignRight);
    auto *help = new NavigationSidePane(bar);
    help->setObjectName(QStringLiteral("help pane"));
    help->setWidget(new QLabel(QStringLiteral("Help")));
    bar->addHelpButton(help);

    // The lambda keeps raw pointers to the window and the bar, so it may be called only until
    // scene.window is reset. The parts come in button index order, which does not depend on the
    // direction.
    scene.clickable = [window, bar] {
        QList<Part> parts;
        for (int i = 0; i < bar->buttonCount(); ++i) {
            NavigationToolButton *button = bar->buttonByIndex(i);
            // Buttons that do not show are left out. If one direction hid other buttons than its
            // twin, the lists would differ in length or names and mirrorFaults would say so.
            if (!button->isVisible())
                continue;
            // A button without a default action has no text to go by and is named by its index,
            // which is the same in both directions.
            const QString name = button->defaultAction() ? button->defaultAction()->text() : QString::number(i);
            // A pointer to member formed through ToolButtonAccess has the type of the class that
            // declares the member, so it can be applied to an ordinary NavigationToolButton that
            // is no ToolButtonAccess.
            const auto buttonRect = &ToolButtonAccess::buttonRect;
            const auto splitRect = &ToolButtonAccess::splitButtonRect;
            const auto isSplit = &ToolButtonAccess::isSplitButton;
            parts.append({ name, inWindow(button, (button->*buttonRect)(), window) });
            // A split button yields two parts, so partsMirrored clicks its command side and its
            // menu side separately, each in fresh windows.
            if ((button->*isSplit)())
                parts.append({ name + QLatin1String(" split part"), inWindow(button, (button->*splitRect)(), window) });
        }
        for (QWidget *overflow : bar->findChildren<NavigationButton *>()) {
            // Recognised by its class name as a string; clickAt tests for the same name to know
            // that a menu may open.
            if (overflow->inherits("NavigationBarOverflowMenuButton") && overflow->isVisible())
                parts.append({ QStringLiteral("overflow button"), inWindow(overflow, overflow->rect(), window) });
        }
        return parts;
    };
    scene.shown = [window, bar, &scene] {
        QList<Part> parts;
        // Searched from the window, not from the bar that was given as their parent, so a pane is
        // found wherever in the window it sits.
        for (NavigationSidePane *pane : window->findChildren<NavigationSidePane *>()) {
            if (!pane->isVisible())
                continue;
            // An opening pane is measured at its final place; caught halfway, the two directions
            // could be at different points of the slide.
            finishAnimations(pane);
            parts.append({ pane->objectName(), inWindow(pane, pane->rect(), window) });
            parts.append({ pane->objectName() + QLatin1String(" close button"),
                           inWindow(pane->closeButton(), pane->closeButton()->rect(), window) });
        }
        for (int i = 0; i < bar->buttonCount(); ++i) {
            NavigationToolButton *button = bar->buttonByIndex(i);
            for (NavigationToolButtonPopup *popup : button->findChildren<NavigationToolButtonPopup *>()) {
                // Each visible popup is named after the button it belongs to and measured through
                // global coordinates, being a window of its own.
                if (popup->isVisible())
                    parts.append({ button->defaultAction()->text() + QLatin1String(" popup"), popupInWindow(popup, window) });
            }
        }
        if (!scene.menuRect.isNull())
            parts.append({ QStringLiteral("overflow menu"), scene.menuRect });
        return parts;
    };
    // Names the open panes and the menu seen, joined by commas, such as "notes pane" or "menu: 4
    // items". Commands are not included; partsMirrored puts the log in front of it.
    scene.state = [window, &scene] {
        QStringList state;
        for (NavigationSidePane *pane : window->findChildren<NavigationSidePane *>()) {
            if (pane->isVisible())
                state.append(pane->objectName());
        }
        if (!scene.menuSeen.isEmpty())
            state.append(QStringLiteral("menu: ") + scene.menuSeen);
        return state.join(QLatin1Char(','));
    };
}

// Runs the view's slide to its end (the animation is no child of the view).
void finishSlide(NavigationView *view)
{
    finishAnimations(view);
    QPropertyAnimation *slide = view->menuAnimation();
    // Moving a running animation to its total duration applies the end value and stops it, so the
    // geometry read next is final without waiting for real time to pass.
    if (slide->state() == QAbstractAnimation::Running)
        slide->setCurrentTime(slide->totalDuration());
}

void buildView(Scene &scene, int kind)
{
    auto *view = new NavigationView;
    scene.window.reset(view);
    // The width alone selects the form of the view: 1200 for wide, 800 for compact, 500 for
    // minimal. The view is itself the window, so parts are measured in its own coordinates.
    view->resize(kind == ViewFull ? 1200 : kind == ViewCompact ? 800 : 500, 500);
    for (const char *name : { "Inbox", "Sent", "Drafts" }) {
        auto *page = new QLabel(QString::fromLatin1(name));
        // The name lets findChild pick out the Inbox page below and lets state() tell which page
        // shows. The settings page is given none, so it reads as an empty name there, which still
        // differs from the others.
        page->setObjectName(page->text());
        view->addPageItem(squareIcon(16), page->text(), page);
    }
    auto *search = new QLineEdit;
    view->addWidgetItem(squareIcon(16), search);
    auto *settings = new QLabel(QStringLiteral("Settings page"));
    view->settingsItem()->setPage(settings);
    // Each scene starts on the Inbox page, without a transition, so that a click on another item
    // has a page change to show.
    view->frame()->navigateTo(view->findChild<QLabel *>(QStringLiteral("Inbox")), Orvane::NoTransition);
    scene.clickable = [view] {
        QList<Part> parts;
        finishSlide(view);
        parts.append({ QStringLiteral("back button"), inWindow(view->backButton(), view->backButton()->rect(), view) });
        parts.append({ QStringLiteral("menu button"), inWindow(view->menuButton(), view->menuButton()->rect(), view) });
        // Those the user can reach: a closed column lies outside the view.
        const auto reachable = [view](QWidget *item) {
            // isVisible() alone is not enough: an item in a closed column may count as visible
            // while lying wholly outside the view, where no click could reach it.
            return item->isVisible() && inWindow(item, item->rect(), view).intersects(view->rect());
        };
        for (NavigationViewItem *item : view->items()) {
            if (reachable(item))
                parts.append({ item->text().isEmpty() ? QStringLiteral("widget item") : item->text(),
                               inWindow(item, item->rect(), view) });
        }
        if (reachable(view->settingsItem()))
            parts.append({ QStringLiteral("settings"), inWindow(view->settingsItem(), view->settingsItem()->rect(), view) });
        return parts;
    };
    // Lists the large areas of the view besides the items, so a click that opens or closes the
    // pane is checked by the geometry it leaves as well as by state().
    scene.shown = [view] {
        QList<Part> parts;
        finishSlide(view);
        parts.append({ QStringLiteral("item column"), inWindow(view->viewMenuItems(), view->viewMenuItems()->rect(), view) });
        parts.append({ QStringLiteral("header"), inWindow(view->header(), view->header()->rect(), view) });
        parts.append({ QStringLiteral("pages"), inWindow(view->frame(), view->frame()->rect(), view) });
        for (NavigationViewItem *item : view->items()) {
            // A column too narrow for it leaves the widget no width.
            if (auto *widgetItem = qobject_cast<NavigationViewWidgetItem *>(item);
                widgetItem && widgetItem->isVisible() && widgetItem->widget()->width() > 0)
                parts.append({ QStringLiteral("hosted widget"), inWindow(widgetItem->widget(), widgetItem->widget()->rect(), view) });
        }
        return parts;
    };
    // The class of the focus widget is included because a click may do no more than move the
    // focus, for instance into the QLineEdit; page and pane alone would not show that.
    scene.state = [view] {
        return QStringLiteral("page %1, pane %2, focus %3")
            .arg(view->frame()->page() ? view->frame()->page()->objectName() : QString(),
                 QLatin1String(view->isPaneOpen() ? "open" : "closed"),
                 QApplication::focusWidget() ? QLatin1String(QApplication::focusWidget()->metaObject()->className())
                                             : QLatin1String("none"));
    };
}

void buildTabs(Scene &scene)
{
    auto *frame = new NavigationEdgeFrame;
    scene.window.reset(frame);
    frame->resize(900, 300);
    frame->tabBar()->setExpanded(false);
    for (int i = 1; i <= 3; ++i) {
        auto *page = new QLabel(QStringLiteral("Doc %1").arg(i));
        // The scene takes ownership of the page here, as the frame does not delete it.
        scene.pages.emplace_back(page);
        frame->navigateTo(page, page->text(), squareIcon(16), Orvane::NoTransition);
    }
    // Starts on Doc 1, so a click on Doc 2 or Doc 3 changes the title that state() reports. The
    // log handlers are connected only after this, which keeps the building steps out of the log.
    frame->tabBar()->setCurrentIndex(0);
    QObject::connect(frame, &NavigationEdgeFrame::pageRequested, frame, [&scene] { scene.log.append(QStringLiteral("new page")); });
    QObject::connect(frame, &NavigationEdgeFrame::pageClosed, frame, [&scene](QWidget *page) {
        scene.log.append(QStringLiteral("closed ") + qobject_cast<QLabel *>(page)->text());
    });
    scene.clickable = [frame] {
        QList<Part> parts;
        NavigationTabBar *bar = frame->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            AbstractTab *tab = bar->tabAt(i);
            StyleOptionTab option;
            tab->initStyleOption(&option);
            // The style works out the close button's place from an option filled by the tab
            // itself, in the tab's coordinates. An empty rectangle means the tab shows no close
            // button, and the part is then left out.
            const QRect close = tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
            // The tab away from its close button.
            parts.append({ tab->text(), inWindow(tab, tab->rect(), frame) });
            if (!close.isEmpty())
                parts.append({ tab->text() + QLatin1String(" close button"), inWindow(tab, close, frame) });
        }
        for (QToolButton *button : { bar->addPageButton(), bar->expandButton() }) {
            if (button && button->isVisible())
                parts.append({ button == bar->addPageButton() ? QStringLiteral("add page") : QStringLiteral("expand"),
                               inWindow(button, button->rect(), frame) });
        }
        return parts;
    };
    scene.shown = [frame] {
        return QList<Part> { { QStringLiteral("page"), inWindow(frame->page(), frame->page()->rect(), frame) } };
    };
    // The flag prints as a number, so a fresh scene reads "shown Doc 1, tabs 3, expanded 0".
    scene.state = [frame] {
        return QStringLiteral("shown %1, tabs %2, expanded %3")
            .arg(frame->title())
            .arg(frame->tabBar()->count())
            .arg(frame->isExpanded());
    };
}

// A bar with its main menu open: a strip of tiles under the bar.
void buildMainMenu(Scene &scene)
{
    auto *window = new QWidget;
    scene.window.reset(window);
    window->resize(900, 500);
    auto *bar = new NavigationBar(window);
    bar->setGeometry(0, 0, window->width(), 50);
    auto *menu = new NavigationMainMenu(bar);
    for (const char *name : { "Open", "Save", "Print" }) {
        const QString text = QString::fromLatin1(name);
        QAction *action = menu->addAction(squareIcon(24), text, QColor(Qt::darkCyan));
        QObject::connect(action, &QAction::triggered, menu, [&scene, text] { scene.log.append(text); });
    }
    QAction *shelf = bar->addMainMenuButton(menu);
    // Checking the action opens the menu already during building, so the scene is shown with its
    // tiles in place and a click lands on a tile at once.
    shelf->setChecked(true);
    scene.clickable = [window, menu] {
        QList<Part> parts;
        finishAnimations(window);
        // Without a strip of tiles the list stays empty, and the check for at least two parts in
        // partsMirrored fails instead of the loop passing over nothing.
        if (!menu->itemBar())
            return parts;
        for (int i = 0; i < menu->itemBar()->getWidgetCount(); ++i) {
            QWidget *tile = menu->itemBar()->getWidget(i);
            if (tile->isVisible())
                parts.append({ qobject_cast<NavigationItem *>(tile)->defaultAction()->text(), inWindow(tile, tile->rect(), window) });
        }
        return parts;
    };
    scene.shown = [window, menu] {
        finishAnimations(window);
        return QList<Part> { { QStringLiteral("main menu"), inWindow(menu, menu->rect(), window) } };
    };
    scene.state = [menu] { return QLatin1String(menu->isVisible() ? "menu open" : "menu closed"); };
}

// A bar with a backstage menu open: columns of grouped items.
void buildBackstage(Scene &scene)
{
    auto *window = new QWidget;
    scene.window.reset(window);
    window->resize(900, 500);
    auto *bar = new NavigationBar(window);
    bar->setGeometry(0, 0, window->width(), 50);
    auto *menu = new NavigationBackstageMenu(bar);
    for (const char *group : { "Recent", "Places" }) {
        for (const char *name : { "First", "Second" }) {
            // The group's name is part of the text, giving "Recent First" and "Places First", so
            // the log can tell items of the two groups apart.
            const QString text = QString::fromLatin1(group) + QLatin1Char(' ') + QString::fromLatin1(name);
            QAction *action = menu->addAction(QString::fromLatin1(group), squareIcon(24), text);
            QObject::connect(action, &QAction::triggered, menu, [&scene, text] { scene.log.append(text); });
        }
    }
    QAction *file = bar->addAction(squareIcon(24), QStringLiteral("File"), menu);
    // Has to come before setChecked: an action that is not checkable reports no toggle, and the
    // menu would not be opened.
    file->setCheckable(true);
    file->setChecked(true);
    scene.clickable = [window, menu] {
        QList<Part> parts;
        finishAnimations(window);
        for (NavigationBackstageMenuItemGroup *group : menu->backstageBar()->groups()) {
            for (NavigationBackstageMenuItem *item : group->items()) {
                if (item->isVisible())
                    parts.append({ item->defaultAction()->text(), inWindow(item, item->rect(), window) });
            }
        }
        return parts;
    };
    scene.shown = [window, menu] {
        finishAnimations(window);
        QList<Part> parts { { QStringLiteral("backstage menu"), inWindow(menu, menu->rect(), window) } };
        // All groups share one name, so they are matched by position alone; a group at the wrong
        // place shows up through its rectangle.
        for (NavigationBackstageMenuItemGroup *group : menu->backstageBar()->groups())
            parts.append({ QStringLiteral("group title"), inWindow(group, group->rect(), window) });
        return parts;
    };
    scene.state = [menu] { return QLatin1String(menu->isVisible() ? "menu open" : "menu closed"); };
}

void build(Scene &scene, int kind, bool rtl, bool windowOnly)
{
    // Set before any widget is made, and in both directions, so a left-to-right scene also undoes
    // what an earlier right-to-left one left behind. With windowOnly the application stays left to
    // right and only the built window is turned, further down.
    QApplication::setLayoutDirection(rtl && !windowOnly ? Qt::RightToLeft : Qt::LeftToRight);
    switch (kind) {
    case Bar:
    case BarMenuOverflow:
    case BarPopupOverflow:
        buildBar(scene, kind);
        break;
    case ViewFull:
    case ViewCompact:
    case ViewMinimal:
        buildView(scene, kind);
        break;
    case MainMenu:
        buildMainMenu(scene);
        break;
    case Backstage:
        buildBackstage(scene);
        break;
    default:
        buildTabs(scene);
        break;
    }
    // Set on the built window: the parts follow the change.
    if (rtl && windowOnly)
        scene.window->setLayoutDirection(Qt::RightToLeft);
    // Away from the screen's edges, which would push popups about.
    scene.window->move(300, 200);
    scene.window->show();
}

// Returns false rather than using QVERIFY, which would leave only this function; the caller
// verifies the result and stops its own test.
bool showScene(Scene &scene)
{
    scene.window->activateWindow();
    // The window has to be active, not merely exposed, because state() reports the focus widget
    // and the key test gives a tab the focus.
    if (!QTest::qWaitForWindowActive(scene.window.get()))
        return false;
    QCoreApplication::processEvents();
    finishAnimations(scene.window.get());
    return true;
}

// The distance to the left edge becomes the distance to the right one: in a window 900 wide, a
// part at x 10 with width 100 moves to 900 - 10 - 100 = 790 and ends 10 short of the right edge.
// Mirroring twice gives the first rectangle back.
QRect mirrored(const QRect &rect, int width)
{
    return QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

// Each edge may be off by up to 2 pixels on its own, which leaves room for rounding of odd widths.
// The right and bottom edges are compared too, so a part with the right corner but a wrong size is
// still caught.
bool near(const QRect &a, const QRect &b)
{
    return qAbs(a.left() - b.left()) <= 2 && qAbs(a.right() - b.right()) <= 2 && qAbs(a.top() - b.top()) <= 2
        && qAbs(a.bottom() - b.bottom()) <= 2;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the parts of two lists disagree with the mirror; empty when none does.
QStringList mirrorFaults(const QList<Part> &ltr, const QList<Part> &rtl, int width)
{
    QStringList faults;
    // With lists of different length the positions no longer pair up, so only the two lists of
    // names are reported, not a row of misleading place errors.
    if (ltr.size() != rtl.size()) {
        QStringList a, b;
        for (const Part &p : ltr)
            a.append(p.name);
        for (const Part &p : rtl)
            b.append(p.name);
        faults.append(QStringLiteral("parts differ: [%1] and [%2]").arg(a.join(QLatin1Char(',')), b.join(QLatin1Char(','))));
        return faults;
    }
    for (int i = 0; i < ltr.size(); ++i) {
        if (ltr.at(i).name != rtl.at(i).name) {
            faults.append(QStringLiteral("part %1 is %2 and %3").arg(i).arg(ltr.at(i).name, rtl.at(i).name));
            continue;
        }
        // The left-to-right rectangle is the one that is mirrored; the right-to-left one is
        // compared as measured.
        if (!near(mirrored(ltr.at(i).rect, width), rtl.at(i).rect))
            faults.append(QStringLiteral("%1 at %2 left to right, at %3 right to left (the mirror is %4)")
                              .arg(ltr.at(i).name, text(ltr.at(i).rect), text(rtl.at(i).rect),
                                   text(mirrored(ltr.at(i).rect, width))));
    }
    return faults;
}

// Clicks at the point in the window; a modal menu that opens is noted with
// its place and closed.
void clickAt(Scene &scene, const QPoint &point)
{
    QWidget *window = scene.w();
    bool menuWatch = false;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only a visible overflow button under the point arms the watch; for other clicks no menu
        // is expected and nothing waits for one.
        if (w->inherits("NavigationBarOverflowMenuButton") && w->isVisible()
            && QRect(w->mapTo(window, QPoint(0, 0)), w->size()).contains(point))
            menuWatch = true;
    }
    if (menuWatch) {
        // Armed before the click, because a modal menu runs its own event loop inside the click:
        // mouseClick would not return until something closed the menu.
        closeActiveMenuSoon([&scene, window](QMenu *menu) {
            QStringList items;
            for (QAction *action : menu->actions())
                items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            // Counts the menu's actions, separators included, so a menu of three commands and one
            // separator reads "4 items".
            scene.menuSeen = QString::number(menu->actions().size()) + QLatin1String(" items");
            scene.menuRect = popupInWindow(menu, window);
        });
    }
    // The click goes to the native window, not to a chosen widget, so Qt itself finds what lies
    // under the point. A part that is covered or misplaced therefore fails to react, as it would
    // for a user.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    QCoreApplication::processEvents();
}

} // namespace

class tst_NavigationRtl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void cleanup();
    void partsMirrored_data();
    void partsMirrored();
    void paintedMirrored_data();
    void paintedMirrored();
    void arrowKeysFollowTheEye_data();
    void arrowKeysFollowTheEye();
    void pagesSlideInMirrored_data();
    void pagesSlideInMirrored();
};

void tst_NavigationRtl::cleanup()
{
    // Runs after every row, also when a failed check has left the test early, so neither the
    // direction nor the row's style leaks into the next one.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_NavigationRtl::partsMirrored_data()
{
    addRows({ Bar, BarMenuOverflow, BarPopupOverflow, ViewFull, ViewCompact, ViewMinimal, EdgeTabs, MainMenu, Backstage });
}

// The clickable parts lie at the mirrored places; a click at each does what
// the click at the part left to right does, and what it opens lies at the
// mirrored place too.
void tst_NavigationRtl::partsMirrored()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, windowOnly);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    // Left to right first, measured and gone before the right-to-left one
    // turns the application around.
    Scene ltr;
    build(ltr, kind, false, windowOnly);
    QVERIFY(showScene(ltr));
    // The width and the two lists are plain values, so they outlive the window that is reset
    // below.
    const int width = ltr.w()->width();
    const QList<Part> parts = ltr.clickable();
    const QList<Part> shown = ltr.shown();
    ltr.window.reset();
    // Keeps the row from passing with hardly anything to compare: with an empty list neither
    // mirrorFaults nor the click loop would find a fault.
    QVERIFY(parts.size() >= 2);
    Scene rtl;
    build(rtl, kind, true, windowOnly);
    QVERIFY(showScene(rtl));
    // All mirroring uses the one width measured left to right, so a window of another width would
    // make each comparison below meaningless.
    QCOMPARE(rtl.w()->width(), width);
    QVERIFY(rtl.w()->isRightToLeft());
    QStringList faults = mirrorFaults(parts, rtl.clickable(), width);
    faults += mirrorFaults(shown, rtl.shown(), width);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    rtl.window.reset();

    // Each part clicked in a fresh window of each direction.
    for (const Part &part : parts) {
        // Index 0 holds the left-to-right run and index 1 the right-to-left one.
        QString outcome[2];
        QList<Part> opened[2];
        for (int r = 0; r < 2; ++r) {
            Scene scene;
            build(scene, kind, r == 1, windowOnly);
            QVERIFY(showScene(scene));
            // The right-to-left click goes to the computed mirror of the left-to-right place, not
            // to where the part reports itself, so the place is tested by what answers there.
            clickAt(scene, r == 0 ? part.rect.center() : mirrored(part.rect, width).center());
            // The watcher has closed the menu by now, but the popup may take a few more turns of
            // the event loop to go away.
            if (!scene.menuSeen.isEmpty())
                QTRY_VERIFY(!QApplication::activePopupWidget());
            finishAnimations(scene.w());
            // Log first, then state: clicking Mail in the wide bar gives "Mail | ", while a click
            // that only opens a pane has nothing before the bar.
            outcome[r] = scene.log.join(QLatin1Char(',')) + QLatin1String(" | ") + scene.state();
            opened[r] = scene.shown();
            // Popups still open are hidden only after shown() has measured them. Left open, one
            // could take the next scene's activation or its click.
            for (QWidget *popup : QApplication::topLevelWidgets()) {
                if (popup->windowType() == Qt::Popup && popup->isVisible())
                    popup->hide();
            }
        }
        QVERIFY2(outcome[0] == outcome[1], qPrintable(QStringLiteral("clicking %1: %2 left to right, %3 right to left")
                                                          .arg(part.name, outcome[0], outcome[1])));
        faults = mirrorFaults(opened[0], opened[1], width);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("after clicking %1: ").arg(part.name)
                                              + faults.join(QLatin1String("; "))));
    }
}

void tst_NavigationRtl::paintedMirrored_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("windowOnly");
    for (bool windowOnly : { false, true }) {
        for (const char *part : { "bar button", "split button", "view item", "current view item", "back button",
                                  "main menu tile" }) {
            QTest::addRow("%s, %s", part, windowOnly ? "window only" : "application")
                << QString::fromLatin1(part) << windowOnly;
        }
    }
}

// What the user sees is the mirror image: icons, arrows, the mark of the
// current item and the split part, drawn without text.
void tst_NavigationRtl::paintedMirrored()
{
    QFETCH(QString, part);
    QFETCH(bool, windowOnly);
    // The left-to-right image is at 0, the right-to-left one at 1. The window and its subject die
    // at the end of each turn, so only the images are kept.
    QImage images[2];
    for (int rtl = 0; rtl < 2; ++rtl) {
        QApplication::setLayoutDirection(rtl && !windowOnly ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget window;
        window.resize(600, 400);
        QWidget *subject = nullptr;
        NavigationView *view = nullptr;
        if (part == QLatin1String("view item") || part == QLatin1String("current view item")
            || part == QLatin1String("back button")) {
            view = new NavigationView(&window);
            view->resize(1200, 400);
            window.resize(1200, 400);
            auto *page = new QLabel(QStringLiteral("Page"));
            // The items have empty texts because letters are not mirrored in a right-to-left
            // window; the square icon may be compared pixel by pixel.
            NavigationViewPageItem *item = view->addPageItem(squareIcon(16, Qt::darkRed), QString(), page);
            view->addPageItem(squareIcon(16, Qt::darkRed), QString(), new QLabel);
            if (part == QLatin1String("current view item"))
                view->frame()->navigateTo(page, Orvane::NoTransition);
            // The cast gives both branches of the conditional the common type QWidget, which two
            // pointers to different classes would not find by themselves.
            subject = part == QLatin1String("back button") ? static_cast<QWidget *>(view->backButton()) : item;
        } else if (part == QLatin1String("main menu tile")) {
            auto *bar = new NavigationBar(&window);
            bar->setGeometry(0, 0, 600, 50);
            auto *menu = new NavigationMainMenu(bar);
            // A tile without text: its icon in the trailing top corner.
            menu->addAction(squareIcon(24, Qt::darkRed), QString(), QColor(Qt::white));
            // The button is checked before the strip is asked for its first tile, so that the menu
            // is open by then.
            bar->addMainMenuButton(menu)->setChecked(true);
            subject = menu->itemBar()->getWidget(0);
        } else {
            auto *bar = new NavigationBar(&window);
            bar->setGeometry(0, 0, 600, 50);
            QAction *first = bar->addAction(squareIcon(24, Qt::darkRed), QString());
            subject = bar->buttonByAction(first);
            if (part == QLatin1String("split button"))
                bar->buttonByAction(first)->setMenu(new QLabel(&window));
        }
        if (rtl && windowOnly)
            window.setLayoutDirection(Qt::RightToLeft);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        finishAnimations(&window);
        QCoreApplication::processEvents();
        // Parks the mouse in the far bottom corner, so that a highlight under the pointer is not
        // painted in one direction and missing in the other.
        QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
        QCoreApplication::processEvents();
        images[rtl] = subject->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // Checked before the loop, which reads both images at the same coordinates and would run
    // outside a smaller one.
    QCOMPARE(images[1].size(), images[0].size());
    const QImage expected = images[0].mirrored(true, false);
    int differing = 0;
    int inked = 0;
    // One pixel from the middle of the second row is taken as the background; each pixel of the
    // expected image that differs from it at all counts as drawn.
    const QRgb ground = images[0].pixel(images[0].width() / 2, 1);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = expected.pixel(x, y);
            const QRgb b = images[1].pixel(x, y);
            if (a != ground)
                ++inked;
            // A channel may be off by up to 48 of 255, which lets softened edges pass, while a
            // shape at another place differs by far more. Alpha is not compared.
            if (qAbs(qRed(a) - qRed(b)) > 48 || qAbs(qGreen(a) - qGreen(b)) > 48 || qAbs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    }
    // Something is drawn, and at most a sliver of it (rounding of scaled
    // images) differs from the mirror.
    QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
    // The limit is 2 percent of the drawn pixels but at least 4: with 1000 drawn pixels 20 may
    // differ, with 100 still 4 instead of 2.
    QVERIFY2(differing <= qMax(4, inked / 50),
             qPrintable(QStringLiteral("%1 of %2 drawn pixels differ from the mirror").arg(differing).arg(inked)));
}

void tst_NavigationRtl::arrowKeysFollowTheEye_data()
{
    QTest::addColumn<bool>("windowOnly");
    QTest::newRow("application") << false;
    QTest::newRow("window only") << true;
}

// In the tab strip Left goes to the tab at the left, whatever the direction;
// in a main menu's strip of tiles too wide for the window Left and Right
// scroll the way the eye reads.
void tst_NavigationRtl::arrowKeysFollowTheEye()
{
    QFETCH(bool, windowOnly);
    for (int key : { int(Qt::Key_Left), int(Qt::Key_Right) }) {
        QStringList seen[2];
        for (int rtl = 0; rtl < 2; ++rtl) {
            QApplication::setLayoutDirection(rtl && !windowOnly ? Qt::RightToLeft : Qt::LeftToRight);
            QWidget window;
            window.resize(700, 400);
            auto *bar = new NavigationBar(&window);
            bar->setGeometry(0, 0, 700, 50);
            auto *menu = new NavigationMainMenu(bar);
            // Ten tiles are meant to be more than 700 pixels can hold, as the keys have nothing to
            // scroll otherwise.
            for (int i = 1; i <= 10; ++i)
                menu->addAction(squareIcon(24), QStringLiteral("Tile %1").arg(i), QColor(Qt::darkCyan));
            bar->addMainMenuButton(menu)->setChecked(true);
            if (rtl && windowOnly)
                window.setLayoutDirection(Qt::RightToLeft);
            window.move(300, 200);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            finishAnimations(&window);
            NavigationMenuBar *strip = menu->itemBar();
            // Scrolled on by one first, so that either key has somewhere to go.
            const int on = rtl == 0 ? Qt::Key_Right : Qt::Key_Left;
            QTest::keyClick(strip, Qt::Key(on));
            QTRY_VERIFY(!strip->isScrollAnimationRunning());
            // Right to left the opposite key is pressed. For key Left the first run presses Right,
            // Left and the second Left, Right; both step on once and back once, so the same tiles
            // should show.
            const int pressed = rtl == 0 ? key : (key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left);
            QTest::keyClick(strip, Qt::Key(pressed));
            // The next key or measurement waits for the scroll to end, or tiles would be caught
            // between two positions.
            QTRY_VERIFY(!strip->isScrollAnimationRunning());
            QCoreApplication::processEvents();
            for (int i = 0; i < strip->getWidgetCount(); ++i) {
                QWidget *tile = strip->getWidget(i);
                const QRect r(tile->mapTo(&window, QPoint(0, 0)), tile->size());
                // Only tiles wholly inside the window count. They are collected in index order,
                // not from left to right, so the two lists can be compared without reversing one.
                if (window.rect().contains(r))
                    seen[rtl].append(qobject_cast<NavigationItem *>(tile)->defaultAction()->text());
            }
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(!seen[0].isEmpty());
        QCOMPARE(seen[1], seen[0]);
    }
    for (int key : { int(Qt::Key_Left), int(Qt::Key_Right) }) {
        QString shown[2];
        for (int rtl = 0; rtl < 2; ++rtl) {
            Scene scene;
            build(scene, EdgeTabs, rtl != 0, windowOnly);
            QVERIFY(showScene(scene));
            // Holds because buildTabs makes the frame itself the scene's window.
            auto *frame = static_cast<NavigationEdgeFrame *>(scene.w());
            NavigationTabBar *bar = frame->tabBar();
            // The middle one of three tabs, so that either key has a neighbour to go to.
            bar->setCurrentIndex(1);
            AbstractTab *tab = bar->tabAt(1);
            tab->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(tab->hasFocus());
            // The key as the eye reads it: Left in one direction is Right in the other.
            const int pressed = rtl == 0 ? key : (key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left);
            QTest::keyClick(tab, Qt::Key(pressed));
            shown[rtl] = frame->title();
        }
        QCOMPARE(shown[1], shown[0]);
        // Equal titles alone would also pass if the key did nothing in either direction; leaving
        // Doc 2 proves that it moved.
        QVERIFY(shown[0] != QLatin1String("Doc 2"));
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_NavigationRtl::pagesSlideInMirrored_data()
{
    QTest::addColumn<bool>("windowOnly");
    QTest::addColumn<bool>("back");
    for (bool windowOnly : { false, true }) {
        for (bool back : { false, true }) {
            QTest::addRow("%s, %s", windowOnly ? "window only" : "application", back ? "going back" : "going on")
                << windowOnly << back;
        }
    }
}

// A page drilled into slides in from the mirrored side, going on and going back.
void tst_NavigationRtl::pagesSlideInMirrored()
{
    QFETCH(bool, windowOnly);
    QFETCH(bool, back);
    // Where the incoming page stands at the very start of its slide, in its parent's coordinates,
    // once for each direction.
    QRect start[2];
    for (int rtl = 0; rtl < 2; ++rtl) {
        QApplication::setLayoutDirection(rtl && !windowOnly ? Qt::RightToLeft : Qt::LeftToRight);
        // The frame never deletes a page: they go after the window.
        const std::unique_ptr<QLabel> firstPage(new QLabel(QStringLiteral("First")));
        const std::unique_ptr<QLabel> secondPage(new QLabel(QStringLiteral("Second")));
        QLabel *first = firstPage.get();
        QLabel *second = secondPage.get();
        QWidget window;
        window.resize(700, 400);
        auto *frame = new NavigationFrame(&window);
        // The frame is narrower than the window and off its left edge, so mirroring within the
        // frame's 600 and within the window's 700 would give different results.
        frame->setGeometry(100, 0, 600, 400);
        if (rtl && windowOnly)
            window.setLayoutDirection(Qt::RightToLeft);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        frame->navigateTo(first, QStringLiteral("First"), QIcon(), Orvane::DrillIn);
        finishAnimations(frame);
        frame->navigateTo(second, QStringLiteral("Second"), QIcon(), Orvane::DrillIn);
        QWidget *coming = second;
        if (back) {
            // The slide to the second page has to be over before going back, so that the geometry
            // read below belongs to the backward slide alone.
            finishAnimations(frame);
            frame->back();
            coming = first;
        }
        QCOMPARE(frame->page(), coming);
        // Read straight after the navigation, with no events handled in between, so the animation
        // has not yet moved the page from its start.
        start[rtl] = coming->geometry();
        finishAnimations(frame);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // A page 600 wide at x 0 is its own mirror image and would pass without any slide. Starting at
    // 40, say, the mirror is 600 - 40 - 600 = -40, which the next check can tell apart.
    QVERIFY2(start[0].left() != 0, qPrintable(text(start[0])));
    QVERIFY2(near(mirrored(start[0], 600), start[1]),
             qPrintable(QStringLiteral("starts at %1 left to right, at %2 right to left").arg(text(start[0]), text(start[1]))));
}

QTEST_MAIN(tst_NavigationRtl)
#include "tst_navigationrtl.moc"
