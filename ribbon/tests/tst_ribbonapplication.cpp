/*
 * Runs small office programs built on the ribbon widgets through synthetic keyboard and mouse
 * events and checks that what the user types next still lands where it should. Three fixture
 * structs (a word processor, a monitoring dashboard and a customizable program) build and show a
 * window in their constructors, and the tests construct their own instance, so no state passes
 * between them. The word processor's text edit is the witness: a test types a letter after each
 * action and finally compares the whole text, so a lost or stray key shows. Menus and dialogs that
 * run modally block the call that opens them, so the work to be done inside them is queued on a
 * timer before that call. The check macros return only from the function or lambda they stand in,
 * which is why callers look at QTest::currentTestFailed() after using a helper.
 */
#include <QtTest/QtTest>

#include "ribbonkeyboardwalk.h"
#include "ribbontestutils.h"
#include "../../demo/gallery.h"

#include "officepopupmenu.h"
#include "ribbonbackstageview.h"
#include "ribbonbuttoncontrols.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizemanager.h"
#include "ribbongallery.h"
#include "ribbongallery_p.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbongroup_p.h"
#include "ribbonkeytip.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonprogressbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbontoolbarcontrol.h"
#include "ribbonstatusbar.h"
#include "ribbonmainwindow.h"
#include "ribbonsystembutton.h"
#include "ribbonbackstagewidgets.h"
#include "ribbontabbar_p.h"
#include "microsoft365style.h"
#include "office2016style.h"
#include "ribbonsliderpane.h"
#include "ribbontitlebarwidget_p.h"
#include "ribbonwidgetcontrols.h"
#include "toggleswitch.h"

#include <QtCore/QBuffer>

#include <functional>
#include <memory>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

#include "tst_ribbonapplication.h"
#include "x11windows.h"


namespace {

// A word processor with Home, Insert and a contextual Table Design page, in that order, so tests
// address them as pages 0, 1 and 2. Home starts with Clipboard, Font and Styles as groups 0, 1 and
// 2; tests append further groups behind them and rely on these indexes. The pointers refer to
// objects living in the window, so they are of use only while the fixture lives.
struct WordProcessor
{
    RibbonWindow w;
    QTextEdit *editor = new QTextEdit;
    QAction *bold = nullptr;
    QAction *cut = nullptr;
    QAction *pasteSpecial = nullptr;
    QAction *clearStyles = nullptr;
    QMenu *pasteMenu = nullptr;
    OfficePopupMenu *stylesMenu = nullptr;
    RibbonGalleryControl *gallery = nullptr;
    // Index of the gallery item last clicked. It starts at -1 because 0 is the index of a real
    // item, which the gallery item test expects to see.
    int styleChosen = -1;

    // Builds the ribbon first and shows the window last, so the first layout already knows all
    // groups. A check failing in here ends only the constructor; the test that owns the fixture
    // carries on unless it asks QTest::currentTestFailed().
    WordProcessor()
    {
        w.window.setCentralWidget(editor);
        RibbonPage *home = w.bar->addPage(QStringLiteral("&Home"));
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        // The menu hangs on the window and not on a button, so it is found through this pointer
        // whichever button shows it. Tests recognise the split button by comparing its menu with
        // this one.
        pasteMenu = new QMenu(&w.window);
        pasteSpecial = pasteMenu->addAction(QStringLiteral("Paste &Special"));
        pasteMenu->addAction(QStringLiteral("Paste &Text"));
        clipboard->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, pasteMenu);
        cut = clipboard->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
        // Cut is wired to the editor as in a real program. With nothing selected it removes no
        // text, so the popup test can trigger it without disturbing the text it compares
        // afterwards.
        QObject::connect(cut, &QAction::triggered, editor, &QTextEdit::cut);
        clipboard->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
        bold = font->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);
        font->addAction(testIcon(), QStringLiteral("Italic"), Qt::ToolButtonTextBesideIcon);
        font->addAction(testIcon(), QStringLiteral("Underline"), Qt::ToolButtonTextBesideIcon);
        RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
        gallery = new RibbonGalleryControl;
        auto *items = new RibbonGalleryGroup(gallery);
        items->setSize(QSize(60, 40));
        // Twelve items of 60 pixels need 720 pixels in one line, which gives the scroll buttons
        // something to scroll to. The hue runs from 0 to 11 * 30 = 330 and so stays below 360, the
        // limit QColor::fromHsv accepts.
        for (int i = 0; i < 12; ++i)
            items->addItem(QStringLiteral("Style %1").arg(i), testIcon(QColor::fromHsv(i * 30, 200, 200)));
        gallery->widget()->setGalleryGroup(items);
        stylesMenu = new OfficePopupMenu(gallery->widget());
        clearStyles = stylesMenu->addAction(QStringLiteral("&Clear Formatting"));
        gallery->widget()->setPopupMenu(stylesMenu)->setText(QStringLiteral("Styles"));
        // The gallery is the context object, so the connection ends with it and the captured
        // fixture pointer is not used after the gallery is gone. The same handler serves clicks
        // and choices made with Return.
        QObject::connect(gallery->widget(), &RibbonGallery::itemClicked, gallery,
                         [this](RibbonGalleryItem *item) { styleChosen = item->getIndex(); });
        styles->addControl(gallery);
        RibbonPage *insert = w.bar->addPage(QStringLiteral("&Insert"));
        insert->addGroup(QStringLiteral("Tables"))->addAction(testIcon(), QStringLiteral("Table"), Qt::ToolButtonTextUnderIcon);
        RibbonGroup *pictures = insert->addGroup(QStringLiteral("Illustrations"));
        pictures->addAction(testIcon(), QStringLiteral("Picture"), Qt::ToolButtonTextUnderIcon);
        pictures->addAction(testIcon(), QStringLiteral("Shapes"), Qt::ToolButtonTextUnderIcon);
        RibbonPage *design = w.bar->addPage(QStringLiteral("Table &Design"));
        // A context title is what makes this page contextual; its tab also depends on
        // setContextualTabsVisible below. The reset test toggles both to see that the page still
        // comes and goes.
        design->setContextTitle(QStringLiteral("Table Tools"));
        design->setContextColor(QColor(Qt::darkGreen));
        design->addGroup(QStringLiteral("Borders"))->addAction(testIcon(), QStringLiteral("Borders"), Qt::ToolButtonTextUnderIcon);
        w.bar->setContextualTabsVisible(true);
        w.window.resize(1400, 400);
        w.window.show();
        w.window.activateWindow();
        // Under a window manager: shown, placed where Qt believes it is, and
        // given the keyboard, before anything is clicked or typed.
        X11_WAIT_FOR_ACTIVE(&w.window);
        // Focus in the document is the starting point the tests share. Without it a later check
        // that the focus came back would prove nothing, since it would never have been there.
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
    }

    // Picks the receiver the window system would pick: an open popup grabs the keyboard, otherwise
    // the focus widget gets it, and with no focus at all the window does. Events are sent straight
    // to a widget here, so choosing the wrong one would hide focus errors.
    QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
    }

    // Alt as a platform delivers it, then each key of a sequence.
    void alt()
    {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        // A constructed event starts out accepted, which for a shortcut override would mean that
        // the receiver claims the key for itself. It is cleared so that only a receiver that
        // accepts it does so. The target is looked up again for each of the three events, because
        // handling one may move the focus.
        override.setAccepted(false);
        QApplication::sendEvent(keyTarget(), &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(keyTarget(), &press);
        // The release carries no modifier, because at that moment Alt is no longer held. The press
        // before it does carry Alt.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(keyTarget(), &release);
    }
    // Sends one click per character and asks for the target each time, since a single letter may
    // open a page's tips or a menu that must receive the next one. An empty text sends nothing, so
    // a tip that was not found shows up in the check that follows and not here.
    void keys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), c.toLatin1());
    }
    void escape() { QTest::keyClick(keyTarget(), Qt::Key_Escape); }
    // Looks a tip up by the object it belongs to. For a button the owner is enough; the entries of
    // a menu share the menu as owner, so the action tells them apart. The result is empty when no
    // tip matches, so callers ask once the level of tips they want is showing, after alt() and the
    // page's letter.
    QString tipOf(QObject *owner, const QAction *action = nullptr) const
    {
        for (RibbonKeyTip *tip : RibbonBarPrivate::get(w.bar)->m_keyTipController->keyTips()) {
            if (tip->owner() == owner && (action == nullptr || tip->action() == action))
                return tip->stringTip();
        }
        return QString();
    }
    // Finds the visible button of a command. One action can have several buttons, for instance in
    // a group and in the quick access bar, and a hidden one cannot be clicked. Callers must expect
    // null: at narrow widths the command may be in a collapsed group or in the overflow menu.
    QWidget *buttonOf(QAction *action) const
    {
        for (QToolButton *button : w.bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action && button->isVisible())
                return button;
        }
        return nullptr;
    }
    // Types into whatever has the focus: it must be the document.
    void typeInDocument(const QString &text)
    {
        // The tips must be gone first, because a letter typed while they show would be taken as a
        // key tip and not as text. The checks then go from the window's own focus widget to the
        // real keyboard focus, which the editor can only have in an active window.
        QTRY_VERIFY(!w.bar->isKeyTipsShowing());
        // The offscreen platform leaves no window active once a popup has
        // closed: the window is activated again, as the system would.
        QTRY_COMPARE(w.window.focusWidget(), static_cast<QWidget *>(editor));
        if (!w.window.isActiveWindow()) {
            w.window.activateWindow();
            X11_WAIT_FOR_ACTIVE(&w.window);
        }
        QTRY_VERIFY(editor->hasFocus());
        // The keys go to the application's focus widget and not to the editor by name, so the text
        // arrives by the same route as a user's typing.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

} // namespace

// QtTest calls this before each test function and each of its data rows. That matters because the
// setting made here lasts for one test function only.
void tst_RibbonApplication::init()
{
    // Turns a logged warning into a failure, except for messages that begin with the given words.
    // The negative lookahead does the excluding: a connect warning from QObject matches the
    // pattern and fails the test, while a message starting with "This plugin does not support "
    // does not match and passes.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

// Each leg ends by typing the next letter of the alphabet, and the final text must be "abcdefg".
// If a page letter leaked into the document after the second leg, for example, the text would read
// "abHc" at that place, which points to the leg that went wrong.
void tst_RibbonApplication::keyboardOnly()
{
    WordProcessor app;
    app.typeInDocument(QStringLiteral("a"));
    // Alt and Escape, then into a page and out again.
    app.alt();
    app.escape();
    app.typeInDocument(QStringLiteral("b"));
    app.alt();
    app.keys(QStringLiteral("H"));
    // One Escape for each level: the first leaves the page's tips, the second leaves the tab tips
    // and so the whole key tip mode. After only one of them the letter typed next would be
    // swallowed as a key tip.
    app.escape();
    app.escape();
    app.typeInDocument(QStringLiteral("c"));
    // A command of the page.
    QSignalSpy bold(app.bold, &QAction::triggered);
    app.alt();
    app.keys(QStringLiteral("H"));
    // Read after the page letter was sent, since the tip wanted is the one shown for the button on
    // the opened page.
    app.keys(app.tipOf(app.buttonOf(app.bold)));
    QTRY_COMPARE(bold.count(), 1);
    app.typeInDocument(QStringLiteral("d"));
    // Into the split button's menu, which runs modally: its entry by key tip.
    QSignalSpy special(app.pasteSpecial, &QAction::triggered);
    QString menuTip;
    // Queued before the keys are sent, because the key that opens the menu does not return until
    // the menu has closed. The locals captured by reference outlive the call for the same reason.
    // Inside, the tip is taken from the open menu, whose entries share the menu as owner.
    QTimer::singleShot(0, app.pasteMenu, [&] {
        QTRY_VERIFY(app.pasteMenu->isVisible());
        menuTip = app.tipOf(app.pasteMenu, app.pasteSpecial);
        app.keys(menuTip);
    });
    app.alt();
    app.keys(QStringLiteral("H"));
    QWidget *paste = nullptr;
    // The menu may sit on the tool button itself or on its default action, depending on how the
    // group built the button, so both places are searched.
    for (QToolButton *button : app.w.bar->page(0)->findChildren<QToolButton *>()) {
        if (button->menu() == app.pasteMenu || (button->defaultAction() && button->defaultAction()->menu() == app.pasteMenu))
            paste = button;
    }
    QVERIFY(paste != nullptr);
    app.keys(app.tipOf(paste));
    QTRY_COMPARE(special.count(), 1);
    // Checked apart from the trigger count: an empty tip would have sent no key, so this tells a
    // missing tip from a tip that did not work.
    QCOMPARE(menuTip.size() > 0, true);
    QTRY_VERIFY(!app.pasteMenu->isVisible());
    app.typeInDocument(QStringLiteral("e"));
    // The gallery's menu by its tip, left with Escape, back out to the text.
    bool stylesShown = false;
    QTimer::singleShot(0, app.stylesMenu, [&] {
        QTRY_VERIFY(app.stylesMenu->isVisible());
        stylesShown = true;
        app.escape();
    });
    app.alt();
    app.keys(QStringLiteral("H"));
    QWidget *more = nullptr;
    // The gallery marks its three buttons with a dynamic property each; this one opens the
    // drop-down menu. The property is read instead of a position, because the arrangement of the
    // buttons may change with the layout.
    for (QToolButton *button : app.gallery->findChildren<QToolButton *>()) {
        if (button->property("PopupButtonGallery").toBool())
            more = button;
    }
    QVERIFY(more != nullptr);
    const QString moreTip = app.tipOf(more);
    QVERIFY(!moreTip.isEmpty());
    app.keys(moreTip);
    QTRY_VERIFY(stylesShown);
    QTRY_VERIFY(!app.stylesMenu->isVisible());
    // Leaving the menu with Escape may leave key tip levels open or not. Each is closed only if
    // tips still show, because a surplus Escape would go to the document instead.
    if (app.w.bar->isKeyTipsShowing())
        app.escape();
    if (app.w.bar->isKeyTipsShowing())
        app.escape();
    app.typeInDocument(QStringLiteral("f"));
    // A gallery item chosen from the keyboard.
    app.gallery->widget()->setFocus();
    // Item 3 is made current without a click and confirmed with Return, so the click handler is
    // reached through the keyboard alone. The gallery holds the focus at this point, and the
    // letter typed next shows that choosing an item hands it back.
    app.gallery->widget()->setSelectedItem(3);
    QTest::keyClick(app.gallery->widget(), Qt::Key_Return);
    QCOMPARE(app.styleChosen, 3);
    app.typeInDocument(QStringLiteral("g"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("abcdefg"));
}

// The row name is at the same time the value the test branches on, so a new row needs a branch
// with exactly the same text; a name without one would click nothing. The second column says who
// should get the keys after the click: the document, or the edit field itself.
void tst_RibbonApplication::clickThenType_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("editField");
    // Every kind of control a ribbon, its title row and its status bar hold.
    for (const char *control : { "button", "split button menu", "check box", "radio button", "slider", "gallery item",
                                 "gallery scroll down", "gallery scroll up", "gallery drop-down escape",
                                 "group option button", "tab", "quick access button", "combo list",
                                 "simplified switch", "title row button", "status bar slider", "status bar slider plus",
                                 "status bar slider minus", "status bar check box", "status bar button",
                                 "slider pane control", "slider pane control plus", "slider pane control minus",
                                 "radio buttons of one group", "composite check box", "composite push button",
                                 "switch on a page", "gallery added as a widget" })
        QTest::newRow(control) << QString::fromLatin1(control) << false;
    for (const char *control : { "combo edit", "spin box", "line edit", "status bar line edit", "search field" })
        QTest::newRow(control) << QString::fromLatin1(control) << true;
}

// Runs in four steps: fill a ribbon and a status bar with the controls of all rows, type "ab",
// click the one control of this row, then type again. The whole set is built for each row, so a
// control is tried among its neighbours and not alone.
void tst_RibbonApplication::clickThenType()
{
    // The user types, clicks a ribbon control and types on: the text goes on
    // in the document, except after a click into an edit field.
    QFETCH(QString, control);
    QFETCH(bool, editField);
    WordProcessor app;
    // The fixture's constructor can only end itself when the window does not become active, so the
    // test has to stop here on its own.
    if (QTest::currentTestFailed())
        return;
    RibbonPage *home = app.w.bar->page(0);
    RibbonGroup *more = home->addGroup(QStringLiteral("More"));
    auto *check = new RibbonCheckBoxControl(QStringLiteral("Ruler"), more);
    more->addControl(check);
    auto *radio = new RibbonRadioButtonControl(QStringLiteral("Draft"), more);
    more->addControl(radio);
    auto *slider = new QSlider(Qt::Horizontal);
    more->addWidget(testIcon(), QStringLiteral("Zoom"), slider);
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems({ QStringLiteral("10"), QStringLiteral("12") });
    more->addWidget(testIcon(), QStringLiteral("Size"), combo);
    auto *list = new QComboBox;
    list->addItems({ QStringLiteral("Normal"), QStringLiteral("Heading") });
    more->addWidget(testIcon(), QStringLiteral("Style"), list);
    auto *spin = new QSpinBox;
    // The wide range matters when "34" is typed into the field that shows 0. With the caret before
    // the 0 the value becomes 340, with the caret behind it 34; both contain the typed digits and
    // both fit below 1000.
    spin->setRange(0, 1000);
    more->addWidget(testIcon(), QStringLiteral("Spacing"), spin);
    auto *line = new QLineEdit;
    more->addWidget(testIcon(), QStringLiteral("Find"), line);
    home->group(1)->setOptionButtonVisible(true);
    QAction *save = app.w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    app.w.bar->quickAccessBar()->setVisible(true);
    // The title button's action is the caller's.
    const std::unique_ptr<QAction> shareAction(app.w.bar->addTitleButton(testIcon(), QStringLiteral("Share")));
    // The owning pointer is declared after the fixture, so the action is deleted while the bar
    // that shows it still exists.
    QAction *share = shareAction.get();
    app.w.bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);

    // A page of controls made of several widgets.
    RibbonPage *view = app.w.bar->addPage(QStringLiteral("&View"));
    RibbonGroup *zoom = view->addGroup(QStringLiteral("Zoom"));
    auto *paneControl = new RibbonSliderPaneControl(zoom);
    paneControl->widget()->setRange(10, 400);
    paneControl->widget()->setScrollButtons(true);
    // 100 is the reference for the checks below: the plus button and a click far to the right must
    // give more, the minus button less. It lies inside the range of 10 to 400, with room on both
    // sides.
    paneControl->widget()->setValue(100);
    zoom->addControl(paneControl);
    RibbonGroup *show = view->addGroup(QStringLiteral("Show"));
    auto *print = new RibbonRadioButtonControl(QStringLiteral("Print"), show);
    show->addControl(print);
    auto *web = new RibbonRadioButtonControl(QStringLiteral("Web"), show);
    show->addControl(web);
    // A plain radio button added as a widget, next to two that come as ribbon controls. The three
    // must still behave as one exclusive set, although they entered the group by different calls.
    auto *outline = new QRadioButton(QStringLiteral("Outline"));
    show->addWidget(outline);
    // A container with two controls inside, so the clicks reach children of the widget that was
    // added to the group and not that widget itself.
    auto *composite = new QWidget;
    auto *compositeLayout = new QHBoxLayout(composite);
    compositeLayout->setContentsMargins(0, 0, 0, 0);
    auto *gridlines = new QCheckBox(QStringLiteral("Gridlines"));
    compositeLayout->addWidget(gridlines);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"));
    compositeLayout->addWidget(refresh);
    show->addWidget(testIcon(), QStringLiteral("Grid"), composite);
    auto *sync = new ToggleSwitch;
    sync->setText(QStringLiteral("Sync"));
    show->addWidget(sync);
    RibbonGroup *themes = view->addGroup(QStringLiteral("Themes"));
    auto *themeGallery = new RibbonGallery;
    auto *themeItems = new RibbonGalleryGroup(themeGallery);
    themeItems->setSize(QSize(40, 40));
    // Six hues up to 5 * 50 = 250, again below the limit of 360.
    for (int i = 0; i < 6; ++i)
        themeItems->addItem(QStringLiteral("Theme %1").arg(i), testIcon(QColor::fromHsv(i * 50, 160, 220)));
    themeGallery->setGalleryGroup(themeItems);
    themeGallery->setMinimumWidth(150);
    // Starts at -1 so that a handler that did not run cannot be mistaken for a choice of the first
    // item.
    int themeChosen = -1;
    QObject::connect(themeGallery, &RibbonGallery::itemClicked, themeGallery,
                     [&themeChosen](RibbonGalleryItem *item) { themeChosen = item->getIndex(); });
    themes->addWidget(testIcon(), QStringLiteral("Themes"), themeGallery);

    // A status bar as applications fill it.
    auto *status = new RibbonStatusBar;
    app.w.window.setStatusBar(status);
    QAction *words = status->addAction(QStringLiteral("Words: 2"));
    auto *statusPane = new RibbonSliderPane;
    statusPane->setRange(10, 400);
    statusPane->setScrollButtons(true);
    statusPane->setValue(100);
    status->addPermanentWidget(statusPane);
    auto *track = new QCheckBox(QStringLiteral("Track changes"));
    status->addPermanentWidget(track);
    auto *goTo = new QLineEdit;
    goTo->setPlaceholderText(QStringLiteral("Page"));
    status->addPermanentWidget(goTo);

    // Rows whose control lives on the View page. That page has to be made current before the
    // layout is forced, since controls on a page that is not shown are not visible and could not
    // be clicked.
    static const QStringList onView = { QStringLiteral("slider pane control"), QStringLiteral("slider pane control plus"),
                                        QStringLiteral("slider pane control minus"),
                                        QStringLiteral("radio buttons of one group"), QStringLiteral("composite check box"),
                                        QStringLiteral("composite push button"), QStringLiteral("switch on a page"),
                                        QStringLiteral("gallery added as a widget") };
    if (onView.contains(control))
        app.w.bar->setCurrentPageIndex(app.w.bar->pageIndex(view));
    app.w.bar->updateLayout();
    // A reduced group keeps its controls in a popup, where the click helper would find them
    // invisible. Waiting for the unreduced state makes sure that the rows test a click on the page
    // itself.
    if (onView.contains(control))
        QTRY_VERIFY(show->isVisible() && !show->isReduced() && !themes->isReduced() && !zoom->isReduced());
    else
        QTRY_VERIFY(more->isVisible() && !more->isReduced());
    QTRY_VERIFY(statusPane->isVisible());
    app.typeInDocument(QStringLiteral("ab"));

    RibbonGallery *gallery = app.gallery->widget();
    // Returns null when no button carries the property; the click helper rejects null, so callers
    // need no check of their own.
    const auto galleryButton = [gallery](const char *property) -> QToolButton * {
        for (QToolButton *button : gallery->findChildren<QToolButton *>()) {
            if (button->property(property).toBool())
                return button;
        }
        return nullptr;
    };
    // A menu the click opens runs modally: what is done in it runs then.
    // The pointer arrives before the click, as a user's does: a control that
    // follows the pointer has seen it come.
    QList<QPointer<QWidget>> clicked;
    // Checks the widget, moves the pointer there and clicks. A null point stands for the centre,
    // which means that the top left corner (0, 0) cannot be asked for. Work for a menu is queued
    // before the click, as the click returns only after the menu has closed. A failed check ends
    // only this helper, so the test looks at currentTestFailed() after the last branch.
    const auto click = [&clicked](QWidget *widget, QPoint at = QPoint(), const std::function<void()> &inMenu = {}) {
        QVERIFY(widget != nullptr);
        // Remembered for the Tab check at the end. Guarded pointers are used because a click may
        // cause a widget to be deleted, which then reads as null.
        clicked.append(widget);
        QVERIFY(widget->isVisible());
        if (at.isNull())
            at = widget->rect().center();
        X11_POINT_TO(widget, at);
        if (inMenu)
            QTimer::singleShot(0, widget, inMenu);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    };
    QWidget *field = nullptr;
    // From here on exactly one branch runs. Names that are a prefix of others are compared in full
    // first: "status bar slider" is caught before the branch for names starting with "status bar
    // slider ", where the trailing blank leaves only the plus and minus rows.
    if (control == QLatin1String("button")) {
        click(app.buttonOf(app.bold));
    } else if (control == QLatin1String("split button menu")) {
        QToolButton *paste = nullptr;
        for (QToolButton *button : home->findChildren<QToolButton *>()) {
            if (button->menu() == app.pasteMenu || (button->defaultAction() && button->defaultAction()->menu() == app.pasteMenu))
                paste = button;
        }
        QSignalSpy special(app.pasteSpecial, &QAction::triggered);
        QVERIFY(paste != nullptr);
        // Four pixels above the lower edge: with the text under the icon, the lower part of a
        // split button opens the menu, while the upper part would run the command itself.
        click(paste, QPoint(paste->width() / 2, paste->height() - 4), [&] {
            QTRY_VERIFY(app.pasteMenu->isVisible());
            const QPoint at = app.pasteMenu->actionGeometry(app.pasteSpecial).center();
            // Clicked once the user sees the menu and the pointer is on the
            // entry; whatever came, the modal menu is left.
            QString why;
            if (!X11Windows::waitForShown(app.pasteMenu, &why) || !X11Windows::pointTo(app.pasteMenu, at, &why)) {
                app.pasteMenu->close();
                QFAIL(qPrintable(why));
            }
            QTest::mouseClick(app.pasteMenu, Qt::LeftButton, {}, at);
        });
        QTRY_COMPARE(special.count(), 1);
    } else if (control == QLatin1String("check box")) {
        // Clicked near the left edge, where the indicator is. The centre of a check box that is
        // wider than its text may lie beyond the area that reacts to the mouse. The radio buttons
        // and the other check boxes are clicked the same way.
        click(check->widget(), QPoint(8, check->widget()->height() / 2));
        QTRY_VERIFY(check->widget()->isChecked());
    } else if (control == QLatin1String("radio button")) {
        click(radio->widget(), QPoint(8, radio->widget()->height() / 2));
        QTRY_VERIFY(radio->widget()->isChecked());
    } else if (control == QLatin1String("slider")) {
        // Only the focus matters in this row, so no value is compared; the click lies near the
        // right end, away from the handle of a slider that still stands at its minimum.
        click(slider, QPoint(slider->width() - 2, slider->height() / 2));
    } else if (control == QLatin1String("gallery item")) {
        // The entry rectangles are in the coordinates of the whole content. Nothing has been
        // scrolled yet, so they can be used as positions in the viewport without correction.
        click(gallery->viewport(), RibbonGalleryPrivate::get(gallery)->m_entries.at(0).rect.center());
        QTRY_COMPARE(app.styleChosen, 0);
    } else if (control == QLatin1String("gallery scroll down")) {
        click(galleryButton("ScrollDownButtonGallery"));
    } else if (control == QLatin1String("gallery scroll up")) {
        // At the top of the list there is nothing to scroll up to, so one click down comes first,
        // and the up button must have become enabled before it is clicked.
        click(galleryButton("ScrollDownButtonGallery"));
        QTRY_VERIFY(galleryButton("ScrollUpButtonGallery")->isEnabled());
        click(galleryButton("ScrollUpButtonGallery"));
    } else if (control == QLatin1String("gallery drop-down escape")) {
        bool shown = false;
        click(galleryButton("PopupButtonGallery"), QPoint(), [&] {
            QTRY_VERIFY(app.stylesMenu->isVisible());
            // Escape once the user sees the menu; whatever came, the modal
            // menu is left.
            QString why;
            shown = X11Windows::waitForShown(app.stylesMenu, &why);
            QTest::keyClick(app.stylesMenu, Qt::Key_Escape);
            QVERIFY2(shown, qPrintable(why));
        });
        QTRY_VERIFY(shown);
        QTRY_VERIFY(!app.stylesMenu->isVisible());
    } else if (control == QLatin1String("group option button")) {
        QToolButton *option = nullptr;
        for (QToolButton *button : home->group(1)->findChildren<QToolButton *>()) {
            if (button->inherits("RibbonGroupOption"))
                option = button;
        }
        click(option);
    } else if (control == QLatin1String("tab")) {
        click(RibbonBarPrivate::get(app.w.bar)->tabBar()->ribbonTabAt(1));
        QTRY_COMPARE(app.w.bar->currentPageIndex(), 1);
    } else if (control == QLatin1String("quick access button")) {
        click(app.buttonOf(save));
    } else if (control == QLatin1String("combo list")) {
        click(list);
        // The list opens as a separate popup window. The entry is made current directly and
        // confirmed with Return, and the combo box must then show index 1, "Heading", while it
        // started at 0.
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        X11_WAIT_FOR_SHOWN(view->window());
        // The list ignores a release right after it opens (a press held
        // through it): the entry is taken from the keys.
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentIndex(), 1);
    } else if (control == QLatin1String("simplified switch")) {
        auto *toggle = RibbonBarPrivate::get(app.w.bar)->m_titleBarWidget->findChild<ToggleSwitch *>();
        click(toggle);
        QTRY_VERIFY(app.w.bar->simplifiedMode());
    } else if (control == QLatin1String("title row button")) {
        QSignalSpy triggered(share, &QAction::triggered);
        click(app.buttonOf(share));
        QTRY_COMPARE(triggered.count(), 1);
    } else if (control == QLatin1String("status bar slider")) {
        // On an evenly divided scale the value 100 lies (100 - 10) / 390, about 23 percent, along
        // the slider. A click at three quarters is therefore to the right of the handle and raises
        // the value, whether the slider jumps there or moves by a page.
        click(statusPane->slider(), QPoint(statusPane->slider()->width() * 3 / 4, statusPane->slider()->height() / 2));
        QTRY_VERIFY(statusPane->value() > 100);
    } else if (control.startsWith(QLatin1String("status bar slider "))) {
        const bool plus = control.endsWith(QLatin1String("plus"));
        QList<QPushButton *> buttons = statusPane->findChildren<QPushButton *>();
        // The children come in the order they were created, which says nothing about where they
        // stand. Sorted by x, the first is the minus button and the last the plus button. The size
        // check that follows makes sure that first and last are two different buttons.
        std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QCOMPARE(buttons.size(), 2);
        click(plus ? buttons.last() : buttons.first());
        QTRY_VERIFY(plus ? statusPane->value() > 100 : statusPane->value() < 100);
    } else if (control == QLatin1String("status bar check box")) {
        click(track, QPoint(8, track->height() / 2));
        QTRY_VERIFY(track->isChecked());
    } else if (control == QLatin1String("status bar button")) {
        QSignalSpy triggered(words, &QAction::triggered);
        QToolButton *wordsButton = nullptr;
        for (QToolButton *button : status->findChildren<QToolButton *>()) {
            if (button->defaultAction() == words)
                wordsButton = button;
        }
        click(wordsButton);
        QTRY_COMPARE(triggered.count(), 1);
    } else if (control == QLatin1String("slider pane control")) {
        QSlider *paneSlider = paneControl->widget()->slider();
        click(paneSlider, QPoint(paneSlider->width() - 2, paneSlider->height() / 2));
        QTRY_VERIFY(paneControl->widget()->value() > 100);
    } else if (control.startsWith(QLatin1String("slider pane control "))) {
        const bool plus = control.endsWith(QLatin1String("plus"));
        QList<QPushButton *> buttons = paneControl->widget()->findChildren<QPushButton *>();
        std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QCOMPARE(buttons.size(), 2);
        click(plus ? buttons.last() : buttons.first());
        QTRY_VERIFY(plus ? paneControl->widget()->value() > 100 : paneControl->widget()->value() < 100);
    } else if (control == QLatin1String("radio buttons of one group")) {
        // One exclusive set, as radio buttons sharing a parent are: a click
        // checks one and clears the others, a click on the checked one
        // keeps it.
        const QList<QAbstractButton *> radios = { print->widget(), web->widget(), outline };
        // The sequence is print, web, outline, outline, print: the three in turn, then the last
        // one again while it is already checked, then back to the first. The repeated click is the
        // one that would uncheck a button that is not handled as exclusive.
        for (QAbstractButton *radio : radios + radios.mid(2) + radios.mid(0, 1)) {
            click(radio, QPoint(8, radio->height() / 2));
            QTRY_VERIFY(radio->isChecked());
            // After each click the rest of the set is looked at as well; a second checked button
            // would mean that the controls do not share one exclusive group.
            for (QAbstractButton *other : radios)
                QVERIFY2(other == radio || !other->isChecked(), qPrintable(other->text()));
        }
    } else if (control == QLatin1String("composite check box")) {
        click(gridlines, QPoint(8, gridlines->height() / 2));
        QTRY_VERIFY(gridlines->isChecked());
    } else if (control == QLatin1String("composite push button")) {
        QSignalSpy clicked(refresh, &QPushButton::clicked);
        click(refresh);
        QTRY_COMPARE(clicked.count(), 1);
    } else if (control == QLatin1String("switch on a page")) {
        click(sync);
        QTRY_VERIFY(sync->isChecked());
    } else if (control == QLatin1String("gallery added as a widget")) {
        // Item 1 rather than 0, so the chosen index differs both from the initial -1 and from the
        // first item.
        click(themeGallery->viewport(), RibbonGalleryPrivate::get(themeGallery)->m_entries.at(1).rect.center());
        QTRY_COMPARE(themeChosen, 1);
    } else if (control == QLatin1String("status bar line edit")) {
        field = goTo;
        click(goTo);
    } else if (control == QLatin1String("search field")) {
        field = app.w.bar->searchBar();
        click(field);
    } else if (control == QLatin1String("combo edit")) {
        // The combo box is remembered but its inner edit is clicked. The focus check below accepts
        // both, and the text is read from the combo box.
        field = combo;
        click(combo->lineEdit());
    } else if (control == QLatin1String("spin box")) {
        field = spin;
        // Four pixels from the left edge lies in the text part; the step buttons are at the other
        // end and would change the value instead of placing the caret.
        click(spin, QPoint(4, spin->height() / 2));
    } else if (control == QLatin1String("line edit")) {
        field = line;
        click(line);
    }
    // Catches a failure inside the click helper, which could not end the test itself.
    if (QTest::currentTestFailed())
        return;
    if (editField) {
        // The focus may be on the field or on a line edit inside it, as with a spin box or an
        // editable combo box, so both count as being in the field.
        QTRY_VERIFY2(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()), qPrintable(control));
        QTest::keyClicks(app.keyTarget(), QStringLiteral("34"));
        QString typed;
        // The text is held in different places: the combo box and the spin box are asked directly,
        // a line edit by a cast, and a field that is no line edit itself through the line edit
        // inside it that has the focus.
        if (field == combo)
            typed = combo->currentText();
        else if (field == spin)
            typed = QString::number(spin->value());
        else if (auto *edit = qobject_cast<QLineEdit *>(field))
            typed = edit->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            typed = edit->text();
        // Compared by content and not for equality, because the field may have held text before
        // and the caret may stand on either side of it: a combo box with "10" can become "3410" or
        // "1034".
        QVERIFY2(typed.contains(QLatin1String("34")), qPrintable(typed));
        QCOMPARE(app.editor->toPlainText(), QStringLiteral("ab"));
    } else {
        // Tab still reaches the controls a click leaves the keyboard beside.
        static const QStringList tabStops = {
            QStringLiteral("simplified switch"), QStringLiteral("status bar slider"), QStringLiteral("status bar slider plus"),
            QStringLiteral("status bar slider minus"), QStringLiteral("status bar check box"),
            QStringLiteral("slider pane control"), QStringLiteral("slider pane control plus"),
            QStringLiteral("slider pane control minus"), QStringLiteral("radio buttons of one group"),
            QStringLiteral("composite check box"), QStringLiteral("composite push button"), QStringLiteral("switch on a page")
        };
        // A control that leaves the focus alone on a click could get there by refusing focus
        // altogether, which would shut out keyboard users. So the Tab bit has to be set in the
        // policy of each clicked widget. A widget that was deleted meanwhile counts as a failure
        // as well.
        if (tabStops.contains(control)) {
            for (const QPointer<QWidget> &widget : std::as_const(clicked))
                QVERIFY2(widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus,
                         widget != nullptr ? widget->metaObject()->className() : "deleted");
        }
        // The space too goes to the document, not to a control it would press.
        const bool simplified = app.w.bar->simplifiedMode();
        const int paneValue = paneControl->widget()->value();
        const int statusValue = statusPane->value();
        app.typeInDocument(QStringLiteral("c d"));
        QCOMPARE(app.editor->toPlainText(), QStringLiteral("abc d"));
        QCOMPARE(app.w.bar->simplifiedMode(), simplified);
        QCOMPARE(paneControl->widget()->value(), paneValue);
        QCOMPARE(statusPane->value(), statusValue);
    }
}

void tst_RibbonApplication::mouseThroughWidths_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::newRow("classic") << false;
    QTest::newRow("simplified") << true;
}

namespace {

// What the page's overflow button offers: the commands of its menu and of
// its submenus, and the controls the menu shows in place.
struct Offered
{
    QList<QAction *> actions;
    QList<QPointer<QWidget>> widgets;
    // Filled in by the caller: the widgets to look for in the menu. The two lists above are
    // results; only wanted widgets get into the list of widgets, whereas actions are collected
    // without a filter.
    QList<QWidget *> wanted;
    bool pressed = false;
};

// Collects what an open menu offers and goes one level down: submenus of the top menu are opened
// and read, while an entry with a further submenu inside those is listed but not opened. The menu
// has to be visible, since widgets count only while they are visible inside it.
void collectMenu(QMenu *menu, Offered *offered, int depth = 0)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        offered->actions << action;
        // A control the menu shows in place.
        if (qobject_cast<QWidgetAction *>(action) != nullptr) {
            // A widget counts only if it is visible and lies inside this very menu. The last
            // condition avoids duplicates, because the wanted list is searched again for each
            // widget action.
            for (QWidget *widget : std::as_const(offered->wanted)) {
                if (widget->isVisible() && menu->isAncestorOf(widget) && !offered->widgets.contains(widget))
                    offered->widgets << widget;
            }
        }
        QMenu *sub = action->menu<QMenu *>();
        if (sub == nullptr || depth > 0)
            continue;
        // Opened as hovering its entry would.
        sub->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
        QTRY_VERIFY(sub->isVisible());
        collectMenu(sub, offered, depth + 1);
        // Closed before the next entry is looked at, so that not more than one submenu is open at
        // a time and the caller can close the top menu cleanly.
        sub->close();
        QTRY_VERIFY(!sub->isVisible());
    }
}

// Opens the overflow menu with a real press, reads it and closes it again. When the button is
// hidden nothing is done and the result stays empty, so the caller reports its missing commands as
// out of reach.
void pressOverflowButton(RibbonBar *bar, Offered &offered)
{
    RibbonOverflowMenuButton *more = RibbonBarPrivate::get(bar)->m_overflowMenuButton;
    if (!more->isVisible())
        return;
    offered.pressed = true;
    bool done = false;
    // Queued ahead of the press, which does not return while the menu runs. The flag set at the
    // end tells the code after the press that the reading got through to its last line.
    QTimer::singleShot(0, more, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QTRY_VERIFY(menu != nullptr && menu->isVisible());
        collectMenu(menu, &offered);
        menu->close();
        done = true;
    });
    QTest::mousePress(more, Qt::LeftButton);
    QTRY_VERIFY(done);
    // The press was made alone, so the button is released here once the menu is gone; otherwise it
    // would be left held down for the next width. The wait that follows makes sure that no popup
    // stays behind to take the next clicks.
    QTest::mouseRelease(more, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

} // namespace

void tst_RibbonApplication::mouseThroughWidths()
{
    // Through every reduction step: groups and their controls keep clear of
    // each other and stay on the page (or in a collapsed group's popup, or
    // the overflow menu); a click on a command leaves the focus in the text.
    // Every command of every kind is either in the row where the mouse
    // reaches it, or offered by a collapsed group or the overflow button.
    QFETCH(bool, simplified);
    WordProcessor app;
    RibbonPage *home = app.w.bar->page(0);
    // Prices becomes group 3 and Find group 4, behind the fixture's three. The tool bar mixes
    // commands with text only, with icon and text, and with an icon and no explicit style, so the
    // width check further down meets different kinds of button.
    RibbonGroup *prices = home->addGroup(QStringLiteral("Prices"));
    auto *toolBar = new RibbonToolBarControl;
    QList<QAction *> toolCommands;
    toolCommands << toolBar->addAction(QStringLiteral("Discount 5%")) << toolBar->addAction(QStringLiteral("Discount 10%"));
    toolBar->addSeparator();
    toolCommands << toolBar->addAction(testIcon(), QStringLiteral("Round up"), Qt::ToolButtonTextBesideIcon)
                 << toolBar->addAction(testIcon(), QStringLiteral("Round down"), Qt::ToolButtonTextBesideIcon);
    toolBar->addSeparator();
    toolCommands << toolBar->addAction(testIcon(), QStringLiteral("Net")) << toolBar->addAction(QStringLiteral("Gross total"));
    prices->addControl(toolBar);
    auto *find = new QLineEdit;
    RibbonGroup *search = home->addGroup(QStringLiteral("Find"));
    search->addWidget(testIcon(), QStringLiteral("Find"), find);
    app.w.bar->setSimplifiedMode(simplified);
    QSignalSpy bold(app.bold, &QAction::triggered);
    QSignalSpy toolClicked(toolCommands.first(), &QAction::triggered);
    QList<QAction *> commands;
    // Only Clipboard and Font are asked for their actions. The tool bar's commands are added from
    // their own list, and the gallery and the line edit are followed as widgets.
    for (int g = 0; g < 2; ++g)
        commands << home->group(g)->actions();
    commands << toolCommands;
    const QList<QWidget *> widgets = { app.gallery, find };
    int clicks = 0;
    int toolClicks = 0;
    // From 1400 down to 300 in steps of 50, that is 23 widths. Each pass repeats the checks from
    // scratch; only the click counters run on, as the signal spies do.
    for (int width = 1400; width >= 300; width -= 50) {
        app.w.setBarWidth(width);
        const QString at = QStringLiteral("at %1").arg(width);
        QList<QRect> groupRects;
        for (RibbonGroup *group : home->groups()) {
            if (!group->isVisible())
                continue;
            const QRect r = group->geometry();
            // A group of no width is one whose controls have gone to the overflow menu. That is
            // acceptable in simplified mode only, and only if the menu has something in it; in
            // classic mode a group that vanished is a failure.
            if (r.width() == 0) {
                // Emptied into the overflow menu, which must offer its commands.
                QVERIFY2(simplified, qPrintable(group->title() + QLatin1String(" vanished ") + at));
                QVERIFY2(!RibbonPagePrivate::get(home)->isOverflowMenuEmpty(), qPrintable(at));
                continue;
            }
            // Comparing each group with those already accepted covers all pairs. Rectangles that
            // merely touch do not intersect, so groups may stand edge to edge.
            for (const QRect &other : std::as_const(groupRects))
                QVERIFY2(!other.intersects(r), qPrintable(group->title() + QLatin1String(" overlaps ") + at));
            groupRects << r;
            // The controls of a reduced group are in its popup, so their positions say nothing
            // about the row.
            if (group->isReduced())
                continue;
            QList<QRect> controls;
            for (int i = 0; i < group->controlCount(); ++i) {
                RibbonControl *control = group->controlByIndex(i);
                if (!control->isVisible())
                    continue;
                // Mapped into the group's coordinates, so that the containment check holds
                // whatever the direct parent of the control is.
                const QRect c(control->mapTo(group, QPoint(0, 0)), control->size());
                QVERIFY2(!c.isEmpty(), qPrintable(at));
                QVERIFY2(group->rect().contains(c), qPrintable(group->title() + QLatin1String(" spills ") + at));
                for (const QRect &other : std::as_const(controls))
                    QVERIFY2(!other.intersects(c), qPrintable(group->title() + QLatin1String(" controls overlap ") + at));
                controls << c;
            }
        }
        QVERIFY2(!groupRects.isEmpty(), qPrintable(at));

        // Where the mouse lands on a command in the row, it finds that command.
        const QRect pageArea(home->mapTo(&app.w.window, QPoint(0, 0)), home->size());
        // True if a click at the widget's centre would reach it. The centre must lie within the
        // page, and the topmost child found there must be the widget or something inside it;
        // anything lying over it makes the answer false. Widgets shown in a popup belong to
        // another window and are turned down first.
        auto reachable = [&](QWidget *widget) {
            if (widget == nullptr || !widget->isVisible() || widget->window() != &app.w.window)
                return false;
            const QRect r(widget->mapTo(&app.w.window, QPoint(0, 0)), widget->size());
            if (!pageArea.contains(r.center()))
                return false;
            QWidget *hit = app.w.window.childAt(r.center());
            return hit == widget || widget->isAncestorOf(hit);
        };
        // A collapsed group offers all it holds through its own button.
        auto inReducedGroup = [&](RibbonGroup *group) {
            return group->isVisible() && group->isReduced() && reachable(group);
        };
        // Tells which group to ask when a command has no reachable button: tool bar commands
        // belong to Prices, and of the remaining ones those not in group 0 are in group 1.
        auto groupOf = [&](QAction *command) {
            return toolCommands.contains(command) ? prices : home->group(home->group(0)->actions().contains(command) ? 0 : 1);
        };
        // Works in two rounds. First everything that is neither in the row nor in a collapsed
        // group is gathered; only if something is left is the overflow menu opened, and what that
        // menu does not offer either ends up in the list of names for the failure message.
        QStringList missing;
        QList<QAction *> missingActions;
        QList<QWidget *> missingWidgets;
        for (QAction *command : std::as_const(commands)) {
            if (command->isSeparator() || reachable(app.buttonOf(command)) || inReducedGroup(groupOf(command)))
                continue;
            missingActions << command;
        }
        for (QWidget *widget : widgets) {
            if (reachable(widget) || inReducedGroup(widget == find ? search : home->group(2)))
                continue;
            missingWidgets << widget;
        }
        if (!missingActions.isEmpty() || !missingWidgets.isEmpty()) {
            Offered offered;
            offered.wanted = missingWidgets;
            // A tool bar command can turn up in the menu as an entry or as its own button shown in
            // place. The buttons are therefore added to the widgets to look for, and the check
            // below accepts either form.
            for (QAction *command : std::as_const(missingActions)) {
                if (QWidget *button = toolBar->widgetByAction(command))
                    offered.wanted << button;
            }
            pressOverflowButton(app.w.bar, offered);
            if (QTest::currentTestFailed())
                return;
            // The offscreen platform leaves no window active once a popup has
            // closed: it is activated again, as the system would.
            app.w.window.activateWindow();
            QTRY_VERIFY(app.editor->hasFocus());
            for (QAction *command : std::as_const(missingActions)) {
                if (!offered.actions.contains(command) && !offered.widgets.contains(toolBar->widgetByAction(command)))
                    missing << command->text();
            }
            for (QWidget *widget : std::as_const(missingWidgets)) {
                if (!offered.widgets.contains(widget))
                    missing << QString::fromLatin1(widget->metaObject()->className());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", ")) + QLatin1String(" out of reach ") + at));

        // Tool-bar commands in the row keep clear of each other and show their text whole.
        QList<QRect> buttons;
        for (QAction *command : std::as_const(toolCommands)) {
            auto *button = qobject_cast<QToolButton *>(toolBar->widgetByAction(command));
            if (button == nullptr || !button->isVisible() || button->window() != &app.w.window)
                continue;
            const QRect r(button->mapTo(&app.w.window, QPoint(0, 0)), button->size());
            for (const QRect &other : std::as_const(buttons))
                QVERIFY2(!other.intersects(r), qPrintable(command->text() + QLatin1String(" overlaps ") + at));
            buttons << r;
            // An icon-only command shows its text as a tip alone.
            const bool iconOnly = button->toolButtonStyle() == Qt::ToolButtonIconOnly && !command->icon().isNull();
            // The button must have room for its text and icon together. A command with 60 pixels
            // of text and a 16 pixel icon needs at least 76 pixels; shown with its icon only it
            // needs 16. The icon-only style without an icon does not count as such, since the text
            // is then what there is to show.
            const int text = iconOnly ? 0 : button->fontMetrics().horizontalAdvance(command->text());
            const int icon = command->icon().isNull() ? 0 : button->iconSize().width();
            QVERIFY2(button->width() >= text + icon,
                     qPrintable(QStringLiteral("%1 is %2 wide for %3 ").arg(command->text()).arg(button->width()).arg(text + icon) + at));
        }

        // At widths where Bold has no visible button this step is left out. Where it is clicked,
        // the total must grow by exactly one, so a click that triggers twice is noticed too.
        if (QWidget *button = app.buttonOf(app.bold)) {
            QTest::mouseClick(button, Qt::LeftButton);
            ++clicks;
            QTRY_COMPARE(bold.count(), clicks);
            QVERIFY2(app.editor->hasFocus(), qPrintable(at));
        }
        // Also asks whether the button can be reached, as a button can be visible and still lie
        // outside the page area or in another window.
        if (QWidget *button = app.buttonOf(toolCommands.first()); button != nullptr && reachable(button)) {
            QTest::mouseClick(button, Qt::LeftButton);
            ++toolClicks;
            QTRY_COMPARE(toolClicked.count(), toolClicks);
        }
    }
    // Guards against passing without having tested anything: if the buttons had been missing at
    // all widths, the steps above would have been skipped silently.
    QVERIFY(clicks > 0);
    QVERIFY(toolClicks > 0);
    // Widened again to see that the gallery returns to the row. The final text must be just
    // "done", which also shows that none of the clicks on the way left anything in the document.
    app.w.setBarWidth(1400);
    QTRY_VERIFY(app.gallery->isVisible());
    app.typeInDocument(QStringLiteral("done"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("done"));
}

void tst_RibbonApplication::backstageGivesFocusBack_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("click") << false;
    QTest::newRow("Alt F") << true;
}

void tst_RibbonApplication::backstageGivesFocusBack()
{
    // File, then Escape: the typing goes on in the document.
    QFETCH(bool, byKeyboard);
    WordProcessor app;
    app.w.bar->addSystemButton(QStringLiteral("&File"));
    auto *backstage = new RibbonBackstageView(&app.w.window);
    backstage->addAction(QStringLiteral("&Close"));
    app.w.bar->systemButton()->setBackstage(backstage);
    app.typeInDocument(QStringLiteral("a"));
    if (byKeyboard) {
        app.alt();
        // The tip of the application button is read after Alt, when the first level of tips is
        // showing, and is not assumed to be the letter marked in its title.
        app.keys(app.tipOf(app.w.bar->systemButton()));
    } else {
        QTest::mouseClick(app.w.bar->systemButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(backstage->isVisible());
    // Escape is sent to the focus widget, so the focus has to have moved into the backstage first;
    // otherwise the key would go to the document and the view would stay open.
    QTRY_VERIFY(QApplication::focusWidget() == backstage || backstage->isAncestorOf(QApplication::focusWidget()));
    app.escape();
    QTRY_VERIFY(!backstage->isVisible());
    app.typeInDocument(QStringLiteral("b"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("ab"));
}

void tst_RibbonApplication::commandClosesPopup_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("closes");
    // Two places with five actions each give ten rows. The last column is the expected outcome:
    // commands and gallery items close the popup, the edit field and the scroll button leave it
    // open.
    for (const bool minimised : { true, false }) {
        const char *where = minimised ? "minimised page" : "collapsed group";
        QTest::addRow("%s, button", where) << minimised << "button" << true;
        QTest::addRow("%s, menu entry", where) << minimised << "menu entry" << true;
        QTest::addRow("%s, gallery item", where) << minimised << "gallery item" << true;
        QTest::addRow("%s, edit field", where) << minimised << "edit field" << false;
        QTest::addRow("%s, gallery scroll", where) << minimised << "gallery scroll" << false;
    }
}

void tst_RibbonApplication::commandClosesPopup()
{
    // A command chosen in the minimised ribbon's page or in a collapsed
    // group's popup closes it, and the typing goes on in the document; an
    // edit field or a gallery's scroll buttons keep it open.
    QFETCH(bool, minimised);
    QFETCH(QString, what);
    QFETCH(bool, closes);
    WordProcessor app;
    RibbonPage *home = app.w.bar->page(0);
    auto *size = new QLineEdit;
    home->group(1)->addWidget(testIcon(), QStringLiteral("Size"), size);
    // Chooses the group that holds what the row acts on: Font for the edit field added above,
    // Styles for the gallery rows, Clipboard for the button and the menu entry. The gallery rows
    // are matched by their common beginning.
    RibbonGroup *target = what == QLatin1String("edit field") ? home->group(1)
                          : what.startsWith(QLatin1String("gallery")) ? home->group(2)
                                                                       : home->group(0);
    app.typeInDocument(QStringLiteral("a"));
    QWidget *popup = nullptr;
    if (minimised) {
        app.w.bar->setMinimized(true);
        RibbonBarPrivate *d = RibbonBarPrivate::get(app.w.bar);
        QTest::mouseClick(d->tabBar()->ribbonTabAt(0), Qt::LeftButton);
        QTRY_VERIFY(d->isPagePopupVisible());
        // Asked only once the page popup shows, because the page's parent is then the popup that
        // holds it. The comparison with the active popup below confirms it.
        popup = home->parentWidget();
    } else {
        // Narrows the bar until the wanted group collapses, since the width at which that happens
        // depends on fonts and style. The lower bound of 100 ends the loop if it does not happen,
        // and the check that follows reports it.
        for (int width = 1400; width >= 100 && !target->isReduced(); width -= 50)
            app.w.setBarWidth(width);
        QVERIFY(target->isReduced());
        QTest::mouseClick(target, Qt::LeftButton);
        popup = RibbonGroupPrivate::get(target)->popup();
    }
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), popup);

    if (what == QLatin1String("button")) {
        QSignalSpy cut(app.cut, &QAction::triggered);
        QWidget *button = app.buttonOf(app.cut);
        QVERIFY(button != nullptr && popup->isAncestorOf(button));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(cut.count(), 1);
    } else if (what == QLatin1String("menu entry")) {
        QSignalSpy special(app.pasteSpecial, &QAction::triggered);
        QToolButton *paste = nullptr;
        for (QToolButton *button : popup->findChildren<QToolButton *>()) {
            if (button->menu() == app.pasteMenu && button->isVisible())
                paste = button;
        }
        QVERIFY(paste != nullptr);
        // Queued first, because showMenu() below returns only when the menu has closed.
        QTimer::singleShot(0, app.pasteMenu, [&] {
            QTRY_VERIFY(app.pasteMenu->isVisible());
            const QPoint at = app.pasteMenu->actionGeometry(app.pasteSpecial).center();
            QTest::mouseMove(app.pasteMenu, at);
            QTest::mouseClick(app.pasteMenu, Qt::LeftButton, {}, at);
        });
        paste->showMenu();
        QTRY_COMPARE(special.count(), 1);
    } else if (what == QLatin1String("gallery item")) {
        QVERIFY(popup->isAncestorOf(app.gallery->widget()) && app.gallery->widget()->isVisible());
        // Chosen with the keyboard; the connected handler must report index 2 before the popup is
        // examined.
        app.gallery->widget()->setSelectedItem(2);
        QTest::keyClick(app.gallery->widget(), Qt::Key_Return);
        QCOMPARE(app.styleChosen, 2);
    } else if (what == QLatin1String("edit field")) {
        QVERIFY(popup->isAncestorOf(size) && size->isVisible());
        QTest::mouseClick(size, Qt::LeftButton);
        QTest::keyClicks(size, QStringLiteral("12"));
        // Return in the field ends the input but must not be taken for a command, so the popup has
        // to survive it.
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(size->text(), QStringLiteral("12"));
    } else {
        QToolButton *down = nullptr;
        for (QToolButton *button : app.gallery->findChildren<QToolButton *>()) {
            if (button->property("ScrollDownButtonGallery").toBool())
                down = button;
        }
        QVERIFY(down != nullptr && down->isVisible() && down->isEnabled());
        QTest::mouseClick(down, Qt::LeftButton);
    }
    if (closes) {
        QTRY_VERIFY(!popup->isVisible());
    } else {
        // Staying open cannot be waited for, so two rounds of event handling give a close that was
        // only queued the chance to run before the popup is checked. It is then closed by hand, as
        // the document could not get the keyboard while it is open.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(popup->isVisible());
        popup->close();
    }
    app.typeInDocument(QStringLiteral("b"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("ab"));
}

// Compares each quick access key tip with the icon of its button on the screen. The label should
// leave the icon visible, since the quick access buttons are told apart by it.
void tst_RibbonApplication::quickAccessTipsClearOfIcons()
{
    WordProcessor app;
    RibbonQuickAccessBar *quick = app.w.bar->quickAccessBar();
    quick->addAction(testIcon(Qt::darkRed), QStringLiteral("Save"));
    quick->addAction(testIcon(Qt::darkGreen), QStringLiteral("Undo"));
    app.w.bar->updateLayout();
    app.typeInDocument(QStringLiteral("a"));
    app.alt();
    QTRY_VERIFY(app.w.bar->isKeyTipsShowing());
    int checked = 0;
    for (RibbonKeyTip *tip : RibbonBarPrivate::get(app.w.bar)->m_keyTipController->keyTips()) {
        auto *button = qobject_cast<QToolButton *>(tip->owner());
        // Tips of tabs and other buttons are skipped: only those whose button sits directly in the
        // quick access bar are of interest.
        if (button == nullptr || button->parentWidget() != quick)
            continue;
        QTRY_VERIFY(tip->isVisible());
        // Where the button draws its icon: centred in it.
        const QRect icon = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, button->iconSize(),
                                               button->rect());
        // A tip's geometry is compared in screen coordinates, so the icon is mapped there as well.
        // For a 22 by 22 button with a 16 by 16 icon, the icon starts 3 pixels in from the
        // button's corner on both axes.
        const QRect globalIcon(button->mapToGlobal(icon.topLeft()), icon.size());
        QVERIFY2(!tip->geometry().intersects(globalIcon), qPrintable(tip->stringTip()));
        ++checked;
    }
    // Both buttons added above must have been compared. Without the count the test would pass if
    // no tips had been found.
    QCOMPARE(checked, 2);
    app.escape();
    app.typeInDocument(QStringLiteral("b"));
}

namespace {

// A monitoring dashboard: alerts and hosts, a contextual page for the
// selected host, the search field, and a status bar with its commands and
// the progress of a background job.
struct Dashboard
{
    RibbonWindow w;
    QListWidget *hosts = new QListWidget;
    QAction *acknowledge = nullptr;
    QAction *removeAlert = nullptr;
    QAction *removeHost = nullptr;
    QAction *reboot = nullptr;
    RibbonPage *hostPage = nullptr;
    // The status bar, its group and the progress bar are created without a parent and get their
    // places in the constructor, where the first goes to the window and the other two into the
    // status bar.
    RibbonStatusBar *status = new RibbonStatusBar;
    QAction *alertCount = nullptr;
    QAction *live = nullptr;
    RibbonStatusBarGroup *views = new RibbonStatusBarGroup;
    QAction *gridView = nullptr;
    QAction *chartView = nullptr;
    RibbonProgressBar *progress = new RibbonProgressBar;

    // Builds the window, shows it 1200 pixels wide and waits until it is active. As in the word
    // processor, a failed wait ends only the constructor.
    Dashboard()
    {
        w.window.setCentralWidget(hosts);
        hosts->addItems({ QStringLiteral("alpha"), QStringLiteral("beta") });
        RibbonPage *monitor = w.bar->addPage(QStringLiteral("&Monitor"));
        RibbonGroup *alerts = monitor->addGroup(QStringLiteral("Alerts"));
        acknowledge = alerts->addAction(testIcon(), QStringLiteral("Acknowledge Alert"), Qt::ToolButtonTextUnderIcon);
        removeAlert = alerts->addAction(testIcon(), QStringLiteral("Remove Alert"), Qt::ToolButtonTextUnderIcon);
        // Disabled on purpose: its title begins like "Remove Host", so a search for the common
        // beginning meets a command that cannot be run before one that can.
        removeAlert->setEnabled(false);
        RibbonGroup *hostGroup = monitor->addGroup(QStringLiteral("Hosts"));
        removeHost = hostGroup->addAction(testIcon(), QStringLiteral("Remove Host"), Qt::ToolButtonTextUnderIcon);
        hostGroup->addAction(testIcon(), QStringLiteral("Refresh"), Qt::ToolButtonTextUnderIcon);
        hostPage = w.bar->addPage(QStringLiteral("&Host"));
        hostPage->setContextTitle(QStringLiteral("Selected Host"));
        hostPage->setContextColor(QColor(Qt::darkRed));
        reboot = hostPage->addGroup(QStringLiteral("Power"))
                     ->addAction(testIcon(), QStringLiteral("Reboot Host"), Qt::ToolButtonTextUnderIcon);
        w.bar->setContextualTabsVisible(true);
        // Hidden before the connection is made, as no host has been chosen yet. From then on the
        // list's current row decides: 0 or more shows the page, -1 hides it.
        hostPage->setVisible(false);
        QObject::connect(hosts, &QListWidget::currentRowChanged, hostPage,
                         [this](int row) { hostPage->setVisible(row >= 0); });
        w.bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
        alertCount = status->addAction(QStringLiteral("Alerts: 3"));
        live = status->addAction(QStringLiteral("Live"));
        gridView = views->addAction(QStringLiteral("Grid"));
        chartView = views->addAction(QStringLiteral("Chart"));
        status->addPermanentWidget(views);
        status->addPermanentWidget(progress);
        progress->setRange(0, 100);
        progress->setValue(40);
        w.window.setStatusBar(status);
        w.show(1200);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
    }

    QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
    }
    // The offscreen platform leaves no window active once a popup has
    // closed: the window is activated again, as the system would.
    void focusSearch()
    {
        if (!w.window.isActiveWindow()) {
            w.window.activateWindow();
            QTRY_VERIFY(w.window.isActiveWindow());
        }
        w.bar->searchBar()->setFocus();
        QTRY_VERIFY(w.bar->searchBar()->hasFocus());
    }
    // Unlike the word processor's lookup this one also returns hidden buttons, because the status
    // bar test needs the button of an action that is not visible.
    QToolButton *statusButtonOf(QWidget *bar, QAction *action) const
    {
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action)
                return button;
        }
        return nullptr;
    }
};

} // namespace

void tst_RibbonApplication::searchByKeyboard()
{
    // Found, chosen and run from the keyboard; each search starts afresh;
    // a disabled command is passed over.
    Dashboard app;
    RibbonSearchBar *search = app.w.bar->searchBar();
    QVERIFY(search != nullptr && search->isVisible());
    QSignalSpy removedHost(app.removeHost, &QAction::triggered);
    QSignalSpy removedAlert(app.removeAlert, &QAction::triggered);
    QSignalSpy acknowledged(app.acknowledge, &QAction::triggered);
    app.focusSearch();
    QTest::keyClicks(search, QStringLiteral("remo"));
    // Fetched after typing and kept for the later searches of this test, which wait for the same
    // popup to show again.
    auto *popup = qobject_cast<QMenu *>(search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    // From here on the keys go to whatever has the keyboard, which is the open popup. The first
    // Down must land on Remove Host, although the disabled Remove Alert matches the typed letters
    // too.
    QTest::keyClick(app.keyTarget(), Qt::Key_Down);
    QCOMPARE(popup->activeAction(), app.removeHost);
    // Down and Up together must return to the same entry, however many entries there are. Stopping
    // on the disabled command on the way would break that.
    QTest::keyClick(app.keyTarget(), Qt::Key_Down);
    QTest::keyClick(app.keyTarget(), Qt::Key_Up);
    QCOMPARE(popup->activeAction(), app.removeHost);
    QTest::keyClick(app.keyTarget(), Qt::Key_Return);
    QTRY_COMPARE(removedHost.count(), 1);
    QVERIFY(!popup->isVisible());
    QCOMPARE(removedAlert.count(), 0);
    // Running a command empties the field. The second search depends on it: its text must read
    // "ackn" and not "remoackn".
    QCOMPARE(search->text(), QString());

    app.focusSearch();
    QTest::keyClicks(app.keyTarget(), QStringLiteral("ackn"));
    QCOMPARE(search->text(), QStringLiteral("ackn"));
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(app.keyTarget(), Qt::Key_Down);
    QCOMPARE(popup->activeAction(), app.acknowledge);
    QTest::keyClick(app.keyTarget(), Qt::Key_Return);
    QTRY_COMPARE(acknowledged.count(), 1);
    QCOMPARE(search->text(), QString());

    // Escape leaves the words the user typed.
    app.focusSearch();
    QTest::keyClicks(app.keyTarget(), QStringLiteral("refr"));
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(app.keyTarget(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    // Unlike a command that was run, a search given up keeps its text, so the user can go on
    // editing it.
    QCOMPARE(search->text(), QStringLiteral("refr"));
}

void tst_RibbonApplication::searchOffersReachableCommands()
{
    // The host page's command only while a host is selected; a disabled
    // command, when listed, shows disabled.
    Dashboard app;
    RibbonSearchBar *search = app.w.bar->searchBar();
    // The host list takes the window's first focus, and a list view makes its
    // first row current on focus: start with no host selected.
    app.hosts->setCurrentRow(-1);
    QVERIFY(!app.hostPage->isVisible());
    // The search is asked directly here, without the popup, so this check does not depend on what
    // the popup shows. The same question is put again at the end, when a host is selected, and
    // must then return exactly one action.
    QVERIFY(!search->findActions(QStringLiteral("reboot")).contains(app.reboot));
    app.focusSearch();
    QTest::keyClicks(search, QStringLiteral("re"));
    auto *popup = qobject_cast<QMenu *>(search->popup());
    QTRY_VERIFY(popup != nullptr && popup->isVisible());
    QVERIFY(!popup->actions().contains(app.reboot));
    QVERIFY(!popup->actions().contains(app.removeAlert) || !app.removeAlert->isEnabled());
    QTest::keyClick(app.keyTarget(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    // Selecting a row shows the host page through the fixture's connection, without any call to
    // the search field. The command must be found all the same, so its reach is judged at the time
    // of the search.
    app.hosts->setCurrentRow(0);
    QVERIFY(app.hostPage->isVisible());
    QCOMPARE(search->findActions(QStringLiteral("reboot")), QList<QAction *>{ app.reboot });
}

void tst_RibbonApplication::statusBarFollowsActions()
{
    // The buttons follow their actions' visibility, in the bar and in a group.
    Dashboard app;
    // The same steps for two owners: an action placed in the status bar itself, and one inside a
    // group that is a widget of the bar. The button is looked up once and must follow its action
    // through hiding and showing.
    for (const auto &[owner, action] : { std::pair<QWidget *, QAction *>{ app.status, app.live },
                                         std::pair<QWidget *, QAction *>{ app.views, app.chartView } }) {
        QToolButton *button = app.statusButtonOf(owner, action);
        QVERIFY(button != nullptr);
        QTRY_VERIFY(button->isVisible());
        action->setVisible(false);
        QTRY_VERIFY(!button->isVisible());
        action->setVisible(true);
        QTRY_VERIFY(button->isVisible());
    }
    // The third case: an action that is already hidden when it is added. A button is created for
    // it but must stay hidden, even after pending events have been handled, when a delayed show
    // would take effect.
    auto *hidden = new QAction(QStringLiteral("Paused"), app.status);
    hidden->setVisible(false);
    app.status->addAction(hidden);
    QToolButton *paused = app.statusButtonOf(app.status, hidden);
    QVERIFY(paused != nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!paused->isVisible());
}

void tst_RibbonApplication::statusBarProgressIsSlim()
{
    // The background job's progress: a slim bar a third of a text line high.
    Dashboard app;
    app.progress->setValueSafe(60);
    QTRY_VERIFY(app.progress->isVisible());
    // The status bar is painted into an image and the result is measured, because the height of
    // the widget says nothing about how thick the bar inside it is drawn.
    QImage image(app.status->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    app.status->render(&image);
    const QRect bar(app.progress->mapTo(app.status, QPoint(0, 0)), app.progress->size());
    // The rows of the bar that differ from the status bar's own background.
    const QColor background = image.pixelColor(qMax(0, bar.left() - 1), bar.center().y());
    int painted = 0;
    // Counts rows that hold at least one differing pixel. Two columns at each end are left out, so
    // that rounded or blended ends do not decide, and the inner loop stops at the first
    // difference.
    for (int y = 0; y < image.height(); ++y) {
        bool differs = false;
        for (int x = bar.left() + 2; x < bar.right() - 2 && !differs; ++x)
            differs = image.pixelColor(x, y) != background;
        painted += differs ? 1 : 0;
    }
    const int line = QFontMetrics(app.progress->font()).height();
    // With a text line of 16 pixels the limit is 16 / 3 + 2 = 7 rows, the division being a
    // whole-number one; the 2 leaves room for rounding and soft edges. At least one row must be
    // painted, otherwise an empty picture would pass.
    QVERIFY2(painted > 0 && painted <= line / 3 + 2, qPrintable(QString::number(painted)));
}

namespace {

// An office program that saves its customization and loads it again: a
// custom page with a group of its own, a renamed page, a hidden page and
// Bold added to the quick access bar.
struct OfficeProgram
{
    RibbonWindow w;
    QAction *bold = nullptr;
    QAction *undo = nullptr;

    // Pages, groups and actions get object names that are the same in each instance. The saved
    // state of one instance is loaded into another, where pointers from the first mean nothing.
    // Categories and the default state come last, when the ribbon and the quick access bar are
    // complete.
    OfficeProgram()
    {
        RibbonPage *home = w.bar->addPage(QStringLiteral("&Home"));
        home->setObjectName(QStringLiteral("pageHome"));
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        clipboard->setObjectName(QStringLiteral("groupClipboard"));
        for (const char *name : { "Cut", "Copy", "Paste" })
            clipboard->addAction(testIcon(), QString::fromLatin1(name), Qt::ToolButtonTextBesideIcon)
                ->setObjectName(QStringLiteral("action%1").arg(QLatin1String(name)));
        RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
        font->setObjectName(QStringLiteral("groupFont"));
        bold = font->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);
        bold->setObjectName(QStringLiteral("actionBold"));
        for (const char *name : { "Insert", "View" }) {
            RibbonPage *page = w.bar->addPage(QString::fromLatin1(name));
            page->setObjectName(QStringLiteral("page%1").arg(QLatin1String(name)));
            RibbonGroup *group = page->addGroup(QStringLiteral("%1 Tools").arg(QLatin1String(name)));
            group->setObjectName(QStringLiteral("group%1").arg(QLatin1String(name)));
            group->addAction(testIcon(), QStringLiteral("%1 It").arg(QLatin1String(name)), Qt::ToolButtonTextUnderIcon)
                ->setObjectName(QStringLiteral("action%1").arg(QLatin1String(name)));
        }
        undo = new QAction(testIcon(), QStringLiteral("Undo"), &w.window);
        undo->setObjectName(QStringLiteral("actionUndo"));
        w.bar->quickAccessBar()->addAction(undo);
        RibbonCustomizeManager *manager = w.bar->customizeManager();
        manager->addAllActionsCategory(QStringLiteral("All Commands"));
        for (RibbonPage *page : w.bar->pages()) {
            for (RibbonGroup *group : page->groups())
                manager->addToCategory(QStringLiteral("Main Tabs"), group);
        }
        manager->addToCategory(QStringLiteral("Quick Commands"), undo);
        manager->addToCategory(QStringLiteral("Quick Commands"), bold);
        // Records the arrangement as built, before any customization is made. The reset test with
        // the word processor covers the program that leaves this call out.
        manager->setDefaultState();
        w.show(1200);
    }

    // Makes one change of each kind, applies them and returns the saved bytes, or an empty array
    // when saving fails, which the test checks for.
    QByteArray customizeAndSave()
    {
        RibbonCustomizeManager *manager = w.bar->customizeManager();
        RibbonPage *mine = manager->createPage(QStringLiteral("Mine"));
        RibbonGroup *favourites = manager->createGroup(mine, QStringLiteral("Favourites"));
        manager->appendActions(favourites, { bold });
        // The new page does not shift the indexes used here: page 1 is Insert, which is renamed,
        // and page 2 is View, which is hidden. The test confirms the latter by looking for "View
        // (hidden)".
        manager->setPageTitle(w.bar->page(1), QStringLiteral("Add"));
        manager->setPageVisible(w.bar->page(2), false);
        // Position 1 puts Bold behind Undo, which sits at 0. The test expects the two in this
        // order after loading.
        manager->insertAction(w.bar->quickAccessBar(), bold, 1);
        manager->apply();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!manager->saveStateToDevice(&buffer))
            return QByteArray();
        return bytes;
    }

    // The array is taken by value because QBuffer wants one it may modify. The caller's copy stays
    // as it was and can be loaded again.
    bool load(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return w.bar->customizeManager()->loadStateFromDevice(&buffer);
    }

    // What the window holds, by class.
    QMap<QString, int> census() const
    {
        // Counting per class makes a leak show as a number that grew and names the kind of object
        // that was left behind. Objects waiting for deletion are still children of the window and
        // are counted too.
        QMap<QString, int> counts;
        for (QObject *object : w.window.findChildren<QObject *>())
            ++counts[QString::fromLatin1(object->metaObject()->className())];
        return counts;
    }
};

} // namespace

void tst_RibbonApplication::customizationLoadedRepeatedly()
{
    // The program saves its customization; its next run loads it, and loads
    // it again: loading twice leaves what loading once leaves, at once and
    // once deferred deletions have run.
    QByteArray saved;
    QStringList customized;
    // Hidden pages are marked in the text, so a single comparison covers title, order and
    // visibility.
    const auto titles = [](RibbonBar *bar) {
        QStringList list;
        for (RibbonPage *page : bar->pages())
            list << page->title() + (page->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        return list;
    };
    {
        // The first program lives in a block of its own and is destroyed before the second starts,
        // as two runs of a program would be. Only the bytes and the list of titles outlive it.
        OfficeProgram first;
        saved = first.customizeAndSave();
        customized = titles(first.w.bar);
    }
    QVERIFY(!saved.isEmpty());
    QVERIFY(customized.contains(QStringLiteral("Mine")) && customized.contains(QStringLiteral("View (hidden)")));
    OfficeProgram app;
    QVERIFY(app.load(saved));
    QCOMPARE(titles(app.w.bar), customized);
    // Deferred deletions normally wait for the event loop, which the test does not return to here.
    // They are carried out now, so that the reference count holds no objects on their way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QMap<QString, int> once = app.census();
    // Each further load is counted twice: right after it, when objects merely waiting for deletion
    // would raise the numbers, and again once deletions have run, when something deleted by
    // mistake would lower them.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(app.load(saved));
        QCOMPARE(app.census(), once);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(app.census(), once);
        QCOMPARE(titles(app.w.bar), customized);
    }
    QList<QAction *> quick = app.w.bar->quickAccessBar()->actions();
    // The bar's own customize button is among its actions but is not part of the customization, so
    // it is taken out before the comparison.
    quick.removeOne(app.w.bar->quickAccessBar()->actionCustomizeButton());
    QCOMPARE(quick, (QList<QAction *>{ app.undo, app.bold }));
    // The custom group still holds its command.
    RibbonPage *mine = app.w.bar->page(customized.indexOf(QStringLiteral("Mine")));
    QCOMPARE(mine->groupCount(), 1);
    QCOMPARE(mine->group(0)->actions(), QList<QAction *>{ app.bold });
}

void tst_RibbonApplication::customizeDialogPageList()
{
    // The bar's own dialog at its default size shows its page entries whole.
    OfficeProgram app;
    RibbonCustomizeDialog *dialog = app.w.bar->customizeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Only direct children are searched, since the pages of the dialog contain list widgets of
    // their own.
    auto *pageList = dialog->findChild<QListWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(pageList != nullptr);
    QCOMPARE(pageList->count(), 2);
    for (int row = 0; row < pageList->count(); ++row) {
        QListWidgetItem *item = pageList->item(row);
        // Text widths can be fractions of a pixel and are rounded up: a text of 80.2 pixels needs
        // 81. Both the viewport and the row's own rectangle must offer that much, as either could
        // cut the text.
        const int text = qCeil(QFontMetricsF(pageList->font()).horizontalAdvance(item->text()));
        QVERIFY2(pageList->viewport()->width() >= text, qPrintable(item->text()));
        QVERIFY2(pageList->visualItemRect(item).width() >= text, qPrintable(item->text()));
    }
    QVERIFY(!pageList->horizontalScrollBar()->isVisible());
    dialog->reject();
    QTRY_VERIFY(!dialog->isVisible());
}

void tst_RibbonApplication::customizeDialogCategories()
{
    // "Choose commands from" offers the manager's categories.
    OfficeProgram app;
    RibbonCustomizeDialog *dialog = app.w.bar->customizeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QStringList categories = app.w.bar->customizeManager()->categories();
    QVERIFY(!categories.isEmpty());
    // The combo box has the same object name on each page of the dialog, so one loop covers them.
    // The lists are compared with their order, and a category missing on one page or added twice
    // fails.
    for (int row = 0; row < dialog->pageCount(); ++row) {
        QWidget *page = dialog->pageByIndex(row);
        dialog->setCurrentPage(page);
        QTRY_VERIFY(page->isVisible());
        auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBoxSourceCategory"));
        QVERIFY(combo != nullptr);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, categories);
    }
    dialog->reject();
    QTRY_VERIFY(!dialog->isVisible());
}

void tst_RibbonApplication::customizeDialogNumbersNewPages()
{
    // New Tab twice: two pages the user can tell apart.
    OfficeProgram app;
    RibbonCustomizeDialog *dialog = app.w.bar->customizeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QWidget *ribbonPage = dialog->pageByIndex(1);
    dialog->setCurrentPage(ribbonPage);
    QTRY_VERIFY(ribbonPage->isVisible());
    auto *newTab = ribbonPage->findChild<QPushButton *>(QStringLiteral("newTabButton"));
    QVERIFY(newTab != nullptr);
    QTest::mouseClick(newTab, Qt::LeftButton);
    QTest::mouseClick(newTab, Qt::LeftButton);
    QStringList titles;
    RibbonCustomizeManager *manager = app.w.bar->customizeManager();
    // The dialog is still open and nothing has been confirmed, so the titles are asked from the
    // manager and not read from the pages of the bar.
    for (RibbonPage *page : manager->pages(false))
        titles << manager->pageTitle(page, false);
    QCOMPARE(titles.filter(QStringLiteral("New Page")).size(), 2);
    // removeDuplicates() returns how many entries it removed, so 0 means that the titles were all
    // different. The filter before it has made sure that both new pages are in the list.
    QCOMPARE(titles.removeDuplicates(), 0);
    // New Group on the new page, which holds one already.
    auto *newGroup = ribbonPage->findChild<QPushButton *>(QStringLiteral("newGroupButton"));
    QVERIFY(newGroup != nullptr && newGroup->isEnabled());
    QTest::mouseClick(newGroup, Qt::LeftButton);
    QStringList groups;
    for (RibbonPage *page : manager->pages(false)) {
        // The button added its group to the page that was current in the dialog. That page is
        // recognised by its two groups, as each new page came with one; the other new page does
        // not match.
        if (manager->pageTitle(page, false).startsWith(QLatin1String("New Page"))
            && manager->pageGroups(page, false).size() == 2) {
            for (RibbonGroup *group : manager->pageGroups(page, false))
                groups << manager->groupTitle(group, false);
        }
    }
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.filter(QStringLiteral("New Group")).size(), 2);
    QCOMPARE(groups.removeDuplicates(), 0);
    dialog->reject();
    QTRY_VERIFY(!dialog->isVisible());
}


namespace {

// The part of a widget its parents leave in view.
QRect seenRect(QWidget *widget)
{
    QRect r = widget->rect();
    QPoint offset(0, 0);
    // Walks up to the window and cuts the rectangle by each parent, with the parent's area moved
    // into the widget's own coordinates by the offset summed up so far. A widget 100 pixels wide
    // at x = 150 in a parent 200 pixels wide keeps only its left 50. The result is empty if a
    // parent hides it entirely.
    for (QWidget *w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        r &= w->parentWidget()->rect().translated(-offset);
    }
    return r;
}

// The gallery's items in view are whole and no taller than the row; its
// buttons are big enough to hit.
void checkGalleryWhole(RibbonGalleryControl *control, int rowHeight, const QString &where)
{
    RibbonGallery *gallery = control->widget();
    QVERIFY2(gallery->isVisible(), qPrintable(where));
    const QRect visible = seenRect(gallery);
    QVERIFY2(!visible.isEmpty(), qPrintable(where));
    const QRect items = gallery->getItemsRect();
    // The offset turns content positions into viewport positions and is rounded up to whole
    // pixels, as the entry rectangles are whole numbers.
    const int offset = int(std::ceil(gallery->verticalOffset()));
    int shown = 0;
    for (const RibbonGalleryPrivate::Entry &entry : RibbonGalleryPrivate::get(gallery)->m_entries) {
        const QRect r = entry.rect.translated(0, -offset);
        // An item that is only partly in view passes this filter and is then measured below, where
        // a cut one fails. Only items fully out of view are skipped.
        if (!r.intersects(items))
            continue;
        ++shown;
        // Moved from the viewport into the gallery's coordinates, in which the visible part was
        // computed above.
        const QRect inGallery(gallery->viewport()->mapTo(gallery, r.topLeft()), r.size());
        const QString at = where + QStringLiteral(": item %1 at %2,%3 %4x%5 in %6,%7 %8x%9")
                                       .arg(entry.item->getIndex())
                                       .arg(inGallery.x())
                                       .arg(inGallery.y())
                                       .arg(inGallery.width())
                                       .arg(inGallery.height())
                                       .arg(visible.x())
                                       .arg(visible.y())
                                       .arg(visible.width())
                                       .arg(visible.height());
        QVERIFY2(r.height() <= rowHeight, qPrintable(at));
        QVERIFY2(visible.contains(inGallery), qPrintable(at));
    }
    // Without this an empty gallery would pass, as the loop would have had nothing to check.
    QVERIFY2(shown > 0, qPrintable(where));
    // Big enough to hit: two thirds of the row each way, side by side or not,
    // never over the items.
    const int usable = rowHeight * 2 / 3;
    QList<QRect> buttons;
    for (QToolButton *button : gallery->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect b(button->mapTo(gallery, QPoint(0, 0)), button->size());
        const QRect seen = b.intersected(visible);
        const QString at = where + QStringLiteral(": button %1x%2 seen of %3x%4")
                                       .arg(seen.width())
                                       .arg(seen.height())
                                       .arg(b.width())
                                       .arg(b.height());
        QVERIFY2(button->isVisible(), qPrintable(at));
        QVERIFY2(seen.width() >= usable && seen.height() >= usable, qPrintable(at));
        for (const QRect &other : std::as_const(buttons))
            QVERIFY2(!other.intersects(b), qPrintable(at));
        buttons << b;
    }
    // The three are scroll up, scroll down and the drop-down. A missing one would otherwise go
    // unnoticed, because the loop only looks at buttons that exist.
    QCOMPARE(buttons.size(), 3);
}

// A control in the overflow menu would not have fitted the room left in
// the row.
void checkOverflowNeeded(RibbonBar *bar, RibbonPage *page, const QString &where)
{
    const RibbonBarPrivate *bd = RibbonBarPrivate::get(bar);
    const QMargins a = bd->pageMargins();
    const QMargins g = bd->groupMargins();
    // What is left of the page after its margins and the groups in the row. With a page of 600,
    // margins of 4 on each side and groups of 300 and 200, 92 pixels remain. Groups that were
    // emptied have width 0 and take nothing away.
    int room = page->width() - a.left() - a.right();
    for (RibbonGroup *group : page->groups()) {
        if (!group->isHidden())
            room -= group->width();
    }
    for (RibbonGroup *group : page->groups()) {
        if (group->isHidden())
            continue;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (control->currentSize() != RibbonControlSizeDefinition::GroupSimplifiedOverflow)
                continue;
            // The room a returning control would take besides its own width: a group that was
            // emptied would need its margins again, one still in the row only the spacing to its
            // neighbour. With 92 pixels left, a control of 90 with a spacing of 4 needs 94 and is
            // rightly in the menu.
            const int extra = group->width() == 0 ? g.left() + g.right() : RibbonGroupPrivate::get(group)->m_spacing;
            const int needed = control->sizeHint().width() + extra;
            QVERIFY2(needed > room, qPrintable(where + QStringLiteral(": %1 of %2 needs %3 px, the row has %4 left")
                                                           .arg(QString::fromLatin1(control->metaObject()->className()))
                                                           .arg(group->title())
                                                           .arg(needed)
                                                           .arg(room)));
        }
    }
}

} // namespace

void tst_RibbonApplication::simplifiedGalleryIsWhole_data()
{
    QTest::addColumn<bool>("inOverflowMenu");
    QTest::newRow("row") << false;
    QTest::newRow("overflow menu") << true;
}

void tst_RibbonApplication::simplifiedGalleryIsWhole()
{
    // The simplified ribbon narrowed step by step: the style gallery shows
    // whole items and usable buttons in the row, and in the overflow menu
    // once it no longer fits; nothing goes to the menu while the row has room.
    QFETCH(bool, inOverflowMenu);
    WordProcessor app;
    RibbonBar *bar = app.w.bar;
    bar->setSimplifiedMode(true);
    RibbonPage *home = bar->page(0);
    // A group after the gallery's, as word processors have: it is reduced
    // first, and gets its commands back once the gallery has left the row.
    RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
    for (const char *name : { "Find", "Replace", "Select" })
        editing->addAction(testIcon(), QString::fromLatin1(name), Qt::ToolButtonTextBesideIcon);
    // Asked again after each change of width, because narrowing the bar is what moves the gallery
    // into the menu.
    const auto inMenu = [&] { return app.gallery->currentSize() == RibbonControlSizeDefinition::GroupSimplifiedOverflow; };
    int width = 1500;
    app.w.setBarWidth(width);
    QTRY_VERIFY(app.gallery->isVisible());
    QVERIFY(RibbonPagePrivate::get(home)->isOverflowMenuEmpty());
    checkGalleryWhole(app.gallery, bar->rowItemHeight(), QStringLiteral("in the row at 1500"));
    if (QTest::currentTestFailed())
        return;
    // The loop ends with the first width at which the gallery is in the menu, and the overflow
    // check is made for that width as well. The bound of 300 stops it if the gallery stays in the
    // row, which the check after the loop reports.
    for (; width >= 300 && !inMenu(); width -= 50) {
        app.w.setBarWidth(width);
        const QString at = QStringLiteral("at %1").arg(width);
        checkOverflowNeeded(bar, home, at);
        if (QTest::currentTestFailed())
            return;
        if (!inMenu() && !inOverflowMenu)
            checkGalleryWhole(app.gallery, bar->rowItemHeight(), QStringLiteral("in the row ") + at);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(inMenu(), "the gallery never left the row");
    // The first data row is finished here, having examined the gallery at each width in the row.
    // The second skips those checks and goes on to the menu, so a failure names the place where it
    // happened.
    if (!inOverflowMenu)
        return;
    RibbonOverflowMenuButton *more = RibbonBarPrivate::get(bar)->m_overflowMenuButton;
    QTRY_VERIFY(more->isVisible());
    bool checked = false;
    QTimer::singleShot(0, more, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        QTRY_VERIFY(menu != nullptr && menu->isVisible());
        // While the menu is open the gallery is one of its children and no longer on the page, so
        // the same check as for the row can measure it in its new place.
        QTRY_VERIFY(menu->isAncestorOf(app.gallery));
        checkGalleryWhole(app.gallery, bar->rowItemHeight(), QStringLiteral("in the overflow menu"));
        checked = true;
        menu->close();
    });
    QTest::mousePress(more, Qt::LeftButton);
    QTRY_VERIFY(checked);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

void tst_RibbonApplication::styleChangedInBackstage_data()
{
    // The style the application starts with, and what its Options page in
    // the backstage changes.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("change");
    // The text of the change column is compared literally in the test, and a text that is not
    // recognised there ends in the last branch, which sets a new Office 2016 style.
    QTest::newRow("Office 2016, theme Black") << "Office 2016" << "Office 2016 Black";
    QTest::newRow("Office 2016, theme White") << "Office 2016" << "Office 2016 White";
    QTest::newRow("Office 2016, application style Microsoft 365") << "Office 2016" << "Microsoft 365";
    QTest::newRow("Microsoft 365, theme Dark") << "Microsoft 365" << "Microsoft 365 Dark";
    QTest::newRow("Microsoft 365, application style Office 2016") << "Microsoft 365" << "Office 2016";
    QTest::newRow("the suite's default, application style Office 2016") << QString() << "Office 2016";
    QTest::newRow("Office 2016, theme Black with the ribbon hidden") << "Office 2016" << "Office 2016 Black, hidden";
}

void tst_RibbonApplication::styleChangedInBackstage()
{
    // A style or theme changed while the backstage shows: once it closes,
    // the tab strip is laid out afresh, and its first tab lies clear of the
    // application button.
    QFETCH(QString, initial);
    QFETCH(QString, change);
    const QString before = QApplication::style()->name();
    // Puts the previous style back on each way out, including a return from a failed check. It is
    // declared before the fixture, so it runs after the fixture's window is destroyed and the
    // tests that follow start with the old style.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
    // These do not own the styles: QApplication takes them over and deletes a style when another
    // one is set. So they may only be used while their style is the current one, which holds for
    // the rows that change a theme.
    Office2016Style *office = nullptr;
    Microsoft365Style *microsoft = nullptr;
    if (initial == QLatin1String("Office 2016"))
        QApplication::setStyle(office = new Office2016Style);
    else if (initial == QLatin1String("Microsoft 365"))
        QApplication::setStyle(microsoft = new Microsoft365Style);
    WordProcessor app;
    app.w.bar->addSystemButton(QStringLiteral("&File"));
    auto *backstage = new RibbonBackstageView(&app.w.window);
    auto *options = new RibbonBackstagePage;
    options->setWindowTitle(QStringLiteral("Options"));
    auto *themes = new QComboBox(options);
    themes->addItems({ QStringLiteral("Colorful"), QStringLiteral("Black") });
    new QVBoxLayout(options);
    options->layout()->addWidget(themes);
    backstage->addPage(options);
    backstage->addAction(QStringLiteral("&Close"));
    app.w.bar->systemButton()->setBackstage(backstage);
    app.w.bar->updateLayout();
    RibbonTabBar *tabs = RibbonBarPrivate::get(app.w.bar)->tabBar();
    app.typeInDocument(QStringLiteral("a"));

    // The ending ", hidden" has 8 characters, which are cut off below so that "Office 2016 Black,
    // hidden" is handled as the plain theme change. In that row the bar is hidden by the
    // application and the backstage is not opened.
    const bool hidden = change.endsWith(QLatin1String(", hidden"));
    if (hidden) {
        // The application hides the ribbon (a full-screen view) meanwhile.
        change.chop(8);
        app.w.bar->hide();
    } else {
        QTest::mouseClick(app.w.bar->systemButton(), Qt::LeftButton);
        QTRY_VERIFY(backstage->isVisible());
    }
    if (change == QLatin1String("Office 2016 Black"))
        office->setTheme(Office2016Style::Black);
    else if (change == QLatin1String("Office 2016 White"))
        office->setTheme(Office2016Style::White);
    else if (change == QLatin1String("Microsoft 365 Dark"))
        microsoft->setTheme(Microsoft365Style::Dark);
    else if (change == QLatin1String("Microsoft 365"))
        QApplication::setStyle(new Microsoft365Style);
    else
        QApplication::setStyle(new Office2016Style);
    // Lets the events of the style change be delivered while the tab strip is covered or hidden,
    // which is the situation under test; the strip is shown only afterwards.
    QCoreApplication::processEvents();
    if (hidden) {
        app.w.bar->show();
        QTRY_VERIFY(app.w.bar->isVisible());
        QCoreApplication::processEvents();
    } else {
        app.escape();
    }
    QTRY_VERIFY(!backstage->isVisible());
    QTRY_VERIFY(tabs->isVisible() && app.w.bar->systemButton()->isVisible());

    // What the strip shows now, against a pass the window forces.
    const auto strip = [&] {
        // Entry 0 is the application button and entry i + 1 the tab i, all in the coordinates of
        // the bar. A hidden tab gets a null rectangle instead of being left out, so the positions
        // in two lists stay comparable.
        QList<QRect> rects{ QRect(app.w.bar->systemButton()->mapTo(app.w.bar, QPoint()), app.w.bar->systemButton()->size()) };
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *tab = tabs->ribbonTabAt(i);
            rects.append(tab->isVisible() ? QRect(tab->mapTo(app.w.bar, QPoint()), tab->size()) : QRect());
        }
        return rects;
    };
    // Taken before anything forces a layout, so it holds what the user sees right after the
    // change. The list is compared further down with the result of a forced pass.
    const QList<QRect> shown = strip();
    QRect home = shown.at(1);
    // right() is the last pixel that still belongs to the button, so the first tab may begin at
    // the very next one but not earlier.
    QVERIFY2(home.left() > shown.at(0).right(), qPrintable(QStringLiteral("Home at %1, File to %2").arg(home.left()).arg(shown.at(0).right())));
    const QSize size = app.w.window.size();
    // Widening by 40 pixels and going back makes the window lay itself out anew at the original
    // size. Each step is waited for, because two resizes in a row could otherwise cancel out
    // without any layout. If the strip was right before, the two lists are equal.
    app.w.window.resize(size + QSize(40, 0));
    QTRY_COMPARE(app.w.bar->width(), size.width() + 40);
    app.w.window.resize(size);
    QTRY_COMPARE(app.w.bar->width(), size.width());
    app.w.bar->updateLayout();
    QCOMPARE(shown, strip());

    // A click on the first tab shows its page; the typing goes on.
    app.w.bar->setCurrentPageIndex(1);
    home = QRect(tabs->ribbonTabAt(0)->mapTo(&app.w.window, QPoint()), tabs->ribbonTabAt(0)->size());
    // Whatever lies there takes the click.
    QWidget *under = app.w.window.childAt(home.center());
    // The widget found under the middle of the tab must be the tab itself. If the backstage or the
    // application button still lay over it, a click sent to the tab directly would hide that.
    QCOMPARE(under, tabs->ribbonTabAt(0));
    QTest::mouseMove(under, under->mapFrom(&app.w.window, home.center()));
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&app.w.window, home.center()));
    QTRY_COMPARE(app.w.bar->currentPageIndex(), 0);
    QVERIFY(!backstage->isVisible());
    app.typeInDocument(QStringLiteral("b"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("ab"));
}

void tst_RibbonApplication::resetThenOkWithoutDefaultState_data()
{
    // The entry of the ribbon's context menu the user opens the dialog by.
    QTest::addColumn<QString>("entry");
    QTest::newRow("Customize the Ribbon") << "customizeRibbonBar";
    QTest::newRow("Customize Quick Access Toolbar") << "customizeQAToolBar";
}

void tst_RibbonApplication::resetThenOkWithoutDefaultState()
{
    // A word processor that never named a default state: the user opens the
    // customize dialog from the ribbon's context menu, presses Reset, then
    // OK. The ribbon and the quick access bar stay as the application built
    // them, and its contextual page still comes with its context.
    QFETCH(QString, entry);
    WordProcessor app;
    RibbonQuickAccessBar *quick = app.w.bar->quickAccessBar();
    quick->addAction(testIcon(), QStringLiteral("Save"));
    quick->addAction(testIcon(), QStringLiteral("Undo"));
    quick->setVisible(true);
    // The commands the dialog offers; nothing names a default state.
    app.w.bar->customizeManager()->addToCategory(QStringLiteral("Home"), app.w.bar->page(0)->group(0));
    app.w.bar->updateLayout();
    RibbonPage *design = app.w.bar->page(2);
    QCOMPARE(design->contextTitle(), QStringLiteral("Table Tools"));
    // Describes the ribbon and the quick access bar as lines of text, with hidden pages marked and
    // the bar's own customize button left out. It is taken before the dialog and after it, and the
    // two must be equal.
    const auto arrangement = [&] {
        QStringList lines;
        for (RibbonPage *page : app.w.bar->pages())
            lines << page->title() + (page->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        for (QAction *action : quick->actions()) {
            if (action != quick->actionCustomizeButton())
                lines << QStringLiteral("quick: ") + action->text();
        }
        return lines;
    };
    const QStringList built = arrangement();
    app.typeInDocument(QStringLiteral("a"));

    bool done = false;
    // Three nested stages: the context menu opened at the end of the test blocks there, this
    // handler picks its entry, and the dialog that entry opens is worked by the repeating timer
    // started below. Everything has to be queued before the event that opens the menu is sent.
    QTimer::singleShot(0, app.w.bar, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction *customize = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == entry)
                customize = action;
        }
        QVERIFY(customize != nullptr);
        // The dialog runs modally once chosen: it is worked as soon as it
        // shows.
        auto *poll = new QTimer(app.w.bar);
        poll->setInterval(10);
        // The timer pointer is captured by value, as this handler's local is not meant to be
        // relied on later; the test's own locals are captured by reference and live until the
        // dialog is done. Ticks before the dialog is visible do nothing.
        QObject::connect(poll, &QTimer::timeout, app.w.bar, [&, poll] {
            auto *dialog = qobject_cast<RibbonCustomizeDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            // Stopped before the first click, because the clicks and waits below handle events,
            // and another tick would work the same dialog a second time.
            poll->stop();
            poll->deleteLater();
            // A failed check returns from this handler and would leave the modal dialog open, with
            // the test waiting behind it. The guard closes it on each way out; after OK it is no
            // longer visible and the guard does nothing.
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            QWidget *page = dialog->currentPage();
            QVERIFY(page != nullptr);
            auto *reset = page->findChild<QPushButton *>(entry == QLatin1String("customizeQAToolBar")
                                                             ? QStringLiteral("pushButtonReset")
                                                             : QStringLiteral("resetButton"));
            QVERIFY(reset != nullptr);
            if (entry == QLatin1String("customizeQAToolBar")) {
                // An edit first, taken back by Reset.
                auto *commands = page->findChild<QListWidget *>(QStringLiteral("commandsList"));
                auto *bar = page->findChild<QListWidget *>(QStringLiteral("quickAccessBarList"));
                auto *remove = page->findChild<QPushButton *>(QStringLiteral("removeButton"));
                QVERIFY(commands != nullptr && bar != nullptr && remove != nullptr);
                // One command leaves the quick access list, so Reset has something to undo. If it
                // did not, the comparison at the end would lack a line.
                commands->setCurrentRow(0);
                bar->setCurrentRow(0);
                QTest::mouseClick(remove, Qt::LeftButton);
            }
            QTest::mouseClick(reset, Qt::LeftButton);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons != nullptr);
            QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
            // OK may be enabled only after the change has been registered, so this is waited for;
            // a click on a disabled button would do nothing.
            QTRY_VERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
            done = true;
        });
        poll->start();
        const QPoint at = menu->actionGeometry(customize).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    });
    QWidget *tab = RibbonBarPrivate::get(app.w.bar)->tabBar()->ribbonTabAt(0);
    const QPoint at = tab->rect().center();
    // The event needs the position both within the tab and on the screen, the latter being where a
    // context menu opens. It is sent directly, and control comes back after the menu and the
    // dialog have run.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tab->mapToGlobal(at));
    QApplication::sendEvent(tab, &event);
    QTRY_VERIFY(done);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(arrangement(), built);
    // -1 would mean that the manager no longer knows the contextual page. The lines after it hide
    // and show the page together with its context, to see that the reset left it working.
    QVERIFY(app.w.bar->customizeManager()->pageIndex(design) != -1);
    app.w.bar->setContextualTabsVisible(false);
    design->setVisible(false);
    QVERIFY(!design->isVisible());
    app.w.bar->setContextualTabsVisible(true);
    design->setVisible(true);
    QVERIFY(design->isVisible());
    app.typeInDocument(QStringLiteral("b"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("ab"));
}

void tst_RibbonApplication::keyboardWalk_data()
{
    // A gallery page (none: the word processor above), the ribbon window on
    // it to walk, and a window that hides itself once the page has settled.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("settled");
    QTest::newRow("word processor") << QString() << QString() << QString();
    QTest::newRow("ribbon, wide") << QStringLiteral("ribbon") << QStringLiteral("Document - wide") << QString();
    QTest::newRow("ribbon, narrow") << QStringLiteral("ribbon") << QStringLiteral("Document - narrow") << QString();
    QTest::newRow("ribbon, simplified") << QStringLiteral("ribbon-modes") << QStringLiteral("Document - simplified")
                                        << QStringLiteral("Document - key tips");
    QTest::newRow("ribbon application") << QStringLiteral("ribbon-app") << QStringLiteral("Report.docx") << QString();
    QTest::newRow("ribbon customization") << QStringLiteral("ribbon-customize") << QStringLiteral("Document") << QString();
    QTest::newRow("quick access customization")
        << QStringLiteral("ribbon-customize-quick-access") << QStringLiteral("Document") << QString();
}

void tst_RibbonApplication::keyboardWalk()
{
    // Every command of the ribbon from the keyboard alone; after each the
    // keyboard is back in the document.
    QFETCH(QString, page);
    QFETCH(QString, window);
    QFETCH(QString, settled);
    // Only one of the two owners is filled, depending on the row. Both are declared before the
    // walk, so the window it works on is destroyed after it.
    std::unique_ptr<WordProcessor> app;
    std::unique_ptr<QWidget> shown;
    RibbonBar *bar = nullptr;
    QWidget *document = nullptr;
    if (page.isEmpty()) {
        app.reset(new WordProcessor);
        bar = app->w.bar;
        document = app->editor;
    } else {
        const QList<GalleryPage> pages = galleryPages();
        // A page is created only for the matching name; the others cost nothing. An unknown name
        // leaves the pointer empty and is caught by the check below.
        for (const GalleryPage &entry : pages) {
            if (entry.name == page)
                shown.reset(entry.create());
        }
        QVERIFY(shown != nullptr);
        shown->resize(1300, 900);
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        RibbonMainWindow *main = nullptr;
        // Goes through all ribbon windows on the page, as one page can hold several. The window
        // that hides itself must be gone before the walk starts, since it could take the keyboard
        // away in the middle of it; the wanted one is picked by its title.
        for (RibbonMainWindow *candidate : shown->findChildren<RibbonMainWindow *>()) {
            if (candidate->windowTitle() == settled)
                QTRY_VERIFY(!candidate->isVisible());
            if (candidate->windowTitle() == window)
                main = candidate;
        }
        QVERIFY(main != nullptr);
        bar = main->ribbonBar();
        document = main->centralWidget();
    }
    RibbonKeyboardWalk walk(bar, document);
    walk.run();
    if (QTest::currentTestFailed())
        return;
    // A walk that found hardly any commands would have met no errors either, so a minimum number
    // has to have been reached.
    QVERIFY(walk.reached.size() > 3);
}

// Supplies main(): it creates the application object the widgets need and then runs the private
// slots of the class as tests, each with its data rows.
QTEST_MAIN(tst_RibbonApplication)
