// A user customizes the ribbon in one run of an application, which keeps the
// customization in its settings; at the next start the application builds
// its window again, loads the customization, and the user finds the ribbon
// and the quick access bar as they were left. Each customization the
// customize dialog offers, with and without a default state named by the
// application.
#include <QtTest/QtTest>

#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonbarcustomizepage_p.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage_p.h"
#include "ribbonsystembutton.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <memory>
#include <utility>

namespace {

// The one key both runs share: quit() writes the saved state under it, and the constructor of the
// next Application reads it.
const char settingsKey[] = "window/ribbon";

// A small editor, built at each start as its code builds it: pages, groups
// and commands with object names, a quick access bar of two commands, and
// the saved customization loaded last; Find in its Edit menu and Print in
// its backstage are in no group. The commands are filed for the customize
// dialog (each group under its page's title) at the start, or only once
// the user asks for the dialog.
struct Application
{
    // The window has to stay the first member. Members are initialized in the order they are
    // declared, and the bar is taken from the window.
    RibbonMainWindow window;
    RibbonBar *bar = window.ribbonBar();
    // The category, which is the page's title, and the group to file under it. The constructor
    // fills the list, and fileCommands() reads it whenever filing is due.
    QList<QPair<QString, RibbonGroup *>> filed;
    bool commandsFiled = false;
    QAction *find = nullptr;
    QAction *print = nullptr;

    void fileCommands()
    {
        // exchange() returns the old value, so the first call files the commands and a later one
        // does nothing. Both happen in one run: the constructor files them at the start, and
        // customizationKept() calls this again before it opens the dialog.
        if (std::exchange(commandsFiled, true))
            return;
        RibbonCustomizeManager *manager = bar->customizeManager();
        for (const auto &entry : std::as_const(filed))
            manager->addToCategory(entry.first, entry.second);
        // The bar's actions include its own customize button, which is no command to offer, so it
        // is left out. Save and Undo go under "File", where Print joins them below.
        for (QAction *action : bar->quickAccessBar()->actions()) {
            if (action != bar->quickAccessBar()->actionCustomizeButton())
                manager->addToCategory(QStringLiteral("File"), action);
        }
        manager->addToCategory(QStringLiteral("Edit"), find);
        manager->addToCategory(QStringLiteral("File"), print);
    }

    // The order of the steps counts: build everything, file the commands if asked, name the
    // default state, then load what was saved. A failed QVERIFY in here leaves just the
    // constructor, so whoever creates an Application has to check QTest::currentTestFailed()
    // afterwards.
    Application(QSettings &settings, bool defaultState, bool fileAtStart)
    {
        window.setCentralWidget(new QPlainTextEdit);
        const struct
        {
            const char *page;
            const char *group;
            QStringList commands;
        } groups[] = {
            { "Home", "Clipboard", { QStringLiteral("Paste"), QStringLiteral("Cut"), QStringLiteral("Copy") } },
            { "Home", "Font", { QStringLiteral("Bold"), QStringLiteral("Italic") } },
            { "Insert", "Tables", { QStringLiteral("Table") } },
            { "Insert", "Illustrations", { QStringLiteral("Picture"), QStringLiteral("Shapes") } },
            { "View", "Zoom", { QStringLiteral("Zoom In"), QStringLiteral("Zoom Out") } },
        };
        RibbonCustomizeManager *manager = bar->customizeManager();
        for (const auto &entry : groups) {
            const QString pageTitle = QString::fromLatin1(entry.page);
            RibbonPage *page = nullptr;
            // A page is looked up by its title before one is added, as several rows of the table
            // share a page: "Font" finds the "Home" page that the "Clipboard" row made.
            for (RibbonPage *candidate : bar->pages()) {
                if (candidate->title() == pageTitle)
                    page = candidate;
            }
            if (page == nullptr) {
                page = bar->addPage(pageTitle);
                page->setObjectName(QStringLiteral("page") + pageTitle);
            }
            RibbonGroup *group = page->addGroup(QString::fromLatin1(entry.group));
            group->setObjectName(QStringLiteral("group") + group->title());
            for (const QString &text : entry.commands) {
                QAction *action = group->addAction(QIcon(), text, Qt::ToolButtonTextBesideIcon);
                // Names are derived from the texts, so they come out the same at each start: "Zoom
                // In" becomes actionZoomIn, next to groupZoom and pageView.
                action->setObjectName(QStringLiteral("action") + QString(text).remove(QLatin1Char(' ')));
            }
            filed.append({ pageTitle, group });
        }
        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        for (const char *text : { "Save", "Undo" }) {
            auto *action = new QAction(QString::fromLatin1(text), &window);
            action->setObjectName(QStringLiteral("action") + action->text());
            quick->addAction(action);
        }
        quick->setVisible(true);
        // The menu is not attached to the ribbon. It gives Find a place outside the groups, and
        // the window owns it.
        auto *editMenu = new QMenu(QStringLiteral("Edit"), &window);
        find = editMenu->addAction(QStringLiteral("Find"));
        find->setObjectName(QStringLiteral("actionFind"));
        bar->addSystemButton(QStringLiteral("File"));
        auto *backstage = new RibbonBackstageView(&window);
        // The system button has to be added before it can take the backstage, and the backstage
        // needs Print before fileCommands() runs, which files the action this pointer holds.
        bar->systemButton()->setBackstage(backstage);
        print = backstage->addAction(QIcon(), QStringLiteral("Print"));
        print->setObjectName(QStringLiteral("actionPrint"));
        // Without this the saved state is loaded further down while no command is filed yet, so
        // Find and Print must be restored although the manager has not been given them through a
        // category.
        if (fileAtStart)
            fileCommands();
        // Named before the saved state is loaded. The other way round, the user's customized
        // ribbon would become the default, and a reset would return to that instead of what the
        // application built.
        if (defaultState)
            manager->setDefaultState();
        const QByteArray saved = settings.value(QLatin1String(settingsKey)).toByteArray();
        // At the first start the settings hold nothing, so loading is skipped and the window stays
        // as built.
        if (!saved.isEmpty()) {
            QBuffer buffer;
            // The data goes in before open(), as QBuffer ignores setData() once it is open.
            buffer.setData(saved);
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(manager->loadStateFromDevice(&buffer));
        }
        window.resize(1200, 500);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    void quit(QSettings &settings)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(bar->customizeManager()->saveStateToDevice(&buffer));
        settings.setValue(QLatin1String(settingsKey), buffer.data());
        // sync() writes the file now, so that status() on the next line can report a write that
        // failed.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // What the user sees: each tab with its groups and their commands, the
    // quick access bar's commands and where the bar is.
    QString arrangement() const
    {
        // One line for each page and a last one for the bar, such as "Home:
        // Clipboard[Paste,Cut,Copy] Font[Bold,Italic]" and "quick access bar above: Save Undo".
        // Comparing two of these strings compares the whole ribbon, and a mismatch can be read in
        // the test's output.
        QStringList lines;
        for (RibbonPage *page : bar->pages()) {
            QStringList groups;
            for (RibbonGroup *group : page->groups()) {
                QStringList commands;
                for (QAction *action : group->actions())
                    commands.append(action->text());
                groups.append(QStringLiteral("%1[%2]").arg(group->title(), commands.join(QLatin1Char(','))));
            }
            lines.append(QStringLiteral("%1%2: %3")
                             .arg(page->title(), page->isVisible() ? QString() : QStringLiteral(" (hidden)"),
                                  groups.join(QLatin1Char(' '))));
        }
        QStringList quick;
        RibbonQuickAccessBar *quickBar = bar->quickAccessBar();
        // A command hidden through the bar's menu is still among the bar's actions and is marked
        // "(hidden)", while a removed one is gone from the line. The two customizations therefore
        // read differently.
        for (QAction *action : quickBar->actions()) {
            if (action == quickBar->actionCustomizeButton())
                continue;
            if (action->isSeparator())
                quick.append(QStringLiteral("|"));
            else
                quick.append(action->text() + (quickBar->isActionVisible(action) ? QString() : QStringLiteral(" (hidden)")));
        }
        lines.append(QStringLiteral("quick access bar %1: %2")
                         .arg(bar->quickAccessBarPosition() == RibbonBar::TopPosition ? QStringLiteral("above")
                                                                                      : QStringLiteral("below"),
                              quick.join(QLatin1Char(' '))));
        return lines.join(QLatin1Char('\n'));
    }
};

// The user's clicks in the customize dialog.
void clickRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    // visualItemRect() is relative to the visible part of the list, so the row has to be scrolled
    // into view or the click would land outside it.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items.first()).center());
    // A failed check here returns from this helper and not from the test. The test looks at
    // QTest::currentTestFailed() before it goes on.
    QCOMPARE(list->currentItem(), items.first());
}

// Searches all levels of the tree and takes the first row with exactly this text. Returns null
// when there is no such row or when the click did not make it the current one, so callers wrap the
// call in QVERIFY. The warning about a missing row fails the test as well, through init().
QTreeWidgetItem *clickRow(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) {
        qWarning("no row '%s'", qPrintable(text));
        return nullptr;
    }
    QTreeWidgetItem *item = items.first();
    // A row below a collapsed parent has no rectangle to click. For "Font" the row of its page is
    // opened first, and so on up to the top level.
    for (QTreeWidgetItem *parent = item->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    return tree->currentItem() == item ? item : nullptr;
}

// Waits until the button can be used, since a click on a disabled button does nothing and the test
// would go on without the edit. The failure message gives the button's object name.
void clickButton(QAbstractButton *button)
{
    // A tick in the tree is taken from the event loop.
    QTRY_VERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The rename form the click opens, answered with the name typed in.
void renameWith(QAbstractButton *rename, const QString &name)
{
    bool answered = false;
    // The click below does not return while the modal form is open, so the answer is queued
    // beforehand and runs in the form's own event loop. Capturing "answered" by reference holds
    // because this function is still waiting in that click.
    QTimer::singleShot(0, rename, [&answered, name] {
        auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(form != nullptr);
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        QVERIFY(edit != nullptr);
        edit->setFocus();
        // Ctrl+A selects the old name, so that typing replaces it rather than adding to it; Return
        // then accepts the form.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        answered = true;
    });
    clickButton(rename);
    // A check that fails inside the timer's function leaves that function alone. The flag then
    // stays false, and the failure is noticed here too.
    QVERIFY(answered);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

} // namespace

class tst_RibbonTwoStarts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void customizationKept_data();
    void customizationKept();
    void resetAtTheNextStart_data();
    void resetAtTheNextStart();
};

void tst_RibbonTwoStarts::init()
{
    // Warnings fail the running test, clickRow()'s message about a missing row among them. Texts
    // that begin with "This plugin does not support " are let through by the lookahead.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonTwoStarts::customizationKept_data()
{
    QTest::addColumn<QString>("customization");
    QTest::addColumn<bool>("defaultState");
    QTest::addColumn<bool>("fileAtStart");
    // Each string is both part of the row's name and the key customizationKept() chooses its
    // clicks by. A new entry needs a branch there, or the test ends in its QFAIL.
    const char *customizations[] = {
        "quick access command added",
        "quick access command of a menu added",
        "quick access command of the backstage added",
        "quick access command removed",
        "quick access command moved",
        "quick access command hidden from its menu",
        "quick access bar below the ribbon",
        "page renamed",
        "page hidden",
        "page added",
        "page moved",
        "group renamed",
        "group added",
        "command put into a new group",
    };
    // 14 customizations, with and without a default state, with commands filed early or late: 56
    // rows.
    for (bool fileAtStart : { true, false }) {
        for (bool defaultState : { true, false }) {
            for (const char *customization : customizations)
                QTest::addRow("%s, %s%s", customization, defaultState ? "default state named" : "no default state",
                              fileAtStart ? "" : ", commands filed for the dialog")
                    << QString::fromLatin1(customization) << defaultState << fileAtStart;
        }
    }
}

void tst_RibbonTwoStarts::customizationKept()
{
    QFETCH(QString, customization);
    QFETCH(bool, defaultState);
    QFETCH(bool, fileAtStart);
    // A folder of its own for each row, removed at the end, so that the first start finds no
    // settings from another row.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);

    // Both strings outlive the first run: its window is gone by the time "left" is compared with
    // the next start.
    QString left;
    QString built;
    {
        // Lives in this block alone. Its window, bar and manager are destroyed before the next
        // Application is built, so nothing but the settings links the two runs.
        Application first(settings, defaultState, fileAtStart);
        if (QTest::currentTestFailed())
            return;
        built = first.arrangement();
        // The user asks for the dialog, or for the bar's menu.
        first.fileCommands();
        RibbonCustomizeDialog *dialog = first.bar->customizeDialog();
        auto *quickPage = qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(0));
        auto *ribbonPage = qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(1));
        QVERIFY(quickPage != nullptr && ribbonPage != nullptr);
        const RibbonQuickAccessBarCustomizePageForm &quick = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage)->m_form;
        const RibbonBarCustomizePageForm &ribbon = RibbonBarCustomizePagePrivate::get(ribbonPage)->m_form;
        // The customizations of the bar share this prefix, "quick access bar below the ribbon"
        // included. The others are made on the dialog's ribbon page.
        const bool onQuickPage = customization.startsWith(QLatin1String("quick access"));
        if (customization == QLatin1String("quick access command hidden from its menu")) {
            // The bar's own menu: the command's tick taken off.
            RibbonQuickAccessBar *bar = first.bar->quickAccessBar();
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(bar->actionCustomizeButton()));
            QVERIFY(button != nullptr);
            QTRY_VERIFY(button->isVisible());
            bool ticked = false;
            // Like the rename form, the menu holds up the click that opens it, so the function
            // that answers it is queued first. It clicks the ticked "Save" entry and closes the
            // menu if that left it open; otherwise the click on the button would not return.
            QTimer::singleShot(0, button, [&ticked] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu != nullptr);
                for (QAction *entry : menu->actions()) {
                    if (entry->text() == QLatin1String("Save") && entry->isChecked()) {
                        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
                        ticked = true;
                    }
                }
                if (QApplication::activePopupWidget() == menu)
                    menu->close();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(ticked);
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        } else {
            // The cast gives both branches one type, as the two pages are different classes and
            // the conditional operator needs a common pointer.
            dialog->setCurrentPage(onQuickPage ? static_cast<QWidget *>(quickPage) : ribbonPage);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            if (customization == QLatin1String("quick access command added")) {
                // The category comes first, because it decides which commands the list offers:
                // "Bold" can be clicked once "Home" is chosen.
                quick.comboBoxSourceCategory->setCurrentIndex(quick.comboBoxSourceCategory->findText(QStringLiteral("Home")));
                clickRow(quick.commandsList, QStringLiteral("Bold"));
                clickRow(quick.quickAccessBarList, QStringLiteral("Undo"));
                clickButton(quick.addButton);
            } else if (customization == QLatin1String("quick access command of a menu added")
                       || customization == QLatin1String("quick access command of the backstage added")) {
                // One branch serves two rows: "menu" occurs in the name of the first alone, which
                // takes Find from "Edit"; the other takes Print from "File".
                const bool menu = customization.contains(QLatin1String("menu"));
                quick.comboBoxSourceCategory->setCurrentIndex(
                    quick.comboBoxSourceCategory->findText(menu ? QStringLiteral("Edit") : QStringLiteral("File")));
                clickRow(quick.commandsList, menu ? QStringLiteral("Find") : QStringLiteral("Print"));
                clickRow(quick.quickAccessBarList, QStringLiteral("Save"));
                clickButton(quick.addButton);
            } else if (customization == QLatin1String("quick access command removed")) {
                clickRow(quick.quickAccessBarList, QStringLiteral("Save"));
                clickButton(quick.removeButton);
            } else if (customization == QLatin1String("quick access command moved")) {
                clickRow(quick.quickAccessBarList, QStringLiteral("Undo"));
                // Undo moves in front of Save, so the bar's line changes from "Save Undo" to "Undo
                // Save".
                clickButton(quick.upButton);
            } else if (customization == QLatin1String("quick access bar below the ribbon")) {
                // Clicked near its left end, where the tick is. A check box can be wider than its
                // text, and a click in the middle might then fall where it does not react.
                QTest::mouseClick(quick.checkBoxQATOn, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(4, quick.checkBoxQATOn->height() / 2));
                QVERIFY(quick.checkBoxQATOn->isChecked());
            } else if (customization == QLatin1String("page renamed")) {
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("Insert")) != nullptr);
                renameWith(ribbon.renameButton, QStringLiteral("Add"));
            } else if (customization == QLatin1String("page hidden")) {
                QTreeWidgetItem *row = clickRow(ribbon.treeRibbon, QStringLiteral("View"));
                QVERIFY(row != nullptr);
                // Space toggles the tick of the current row, which is why the row is clicked
                // first. The check that follows makes sure the tick is off before the dialog is
                // accepted.
                QTest::keyClick(ribbon.treeRibbon, Qt::Key_Space);
                QCOMPARE(row->checkState(0), Qt::Unchecked);
            } else if (customization == QLatin1String("page added")) {
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("Home")) != nullptr);
                clickButton(ribbon.newTabButton);
            } else if (customization == QLatin1String("page moved")) {
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("View")) != nullptr);
                clickButton(ribbon.upButton);
            } else if (customization == QLatin1String("group renamed")) {
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("Font")) != nullptr);
                renameWith(ribbon.renameButton, QStringLiteral("Text"));
            } else if (customization == QLatin1String("group added")) {
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("Insert")) != nullptr);
                clickButton(ribbon.newGroupButton);
            } else if (customization == QLatin1String("command put into a new group")) {
                // The group has to exist before the command can go into it. The ribbon's tree is
                // not clicked again after that, so Bold is added at the row the new group button
                // left current.
                QVERIFY(clickRow(ribbon.treeRibbon, QStringLiteral("View")) != nullptr);
                clickButton(ribbon.newGroupButton);
                ribbon.comboBoxSourceCategory->setCurrentIndex(ribbon.comboBoxSourceCategory->findText(QStringLiteral("Home")));
                QVERIFY(clickRow(ribbon.treeCommands, QStringLiteral("Bold")) != nullptr);
                clickButton(ribbon.addButton);
            } else {
                QFAIL(qPrintable(customization));
            }
            // The helpers above cannot end the test themselves. Without this, the dialog would be
            // accepted after a click that missed.
            if (QTest::currentTestFailed())
                return;
            clickButton(RibbonCustomizeDialogPrivate::get(dialog)->m_buttonBox->button(QDialogButtonBox::Ok));
            QTRY_VERIFY(!dialog->isVisible());
        }
        left = first.arrangement();
        // An edit without effect would make the comparison at the next start pass for nothing, so
        // the arrangement has to differ from the one built.
        QVERIFY2(left != built, qPrintable(left));
        first.quit(settings);
    }

    // The next start.
    Application next(settings, defaultState, fileAtStart);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(next.arrangement(), left);
    // Kept again at the end of that run, it reads the same.
    const QByteArray loaded = settings.value(QLatin1String(settingsKey)).toByteArray();
    // Writes under the same key, which is why the loaded bytes were copied first. The comparison
    // after it is stricter than the arrangement: the saved state must be the same byte for byte,
    // so loading and saving neither add nor lose anything.
    next.quit(settings);
    QCOMPARE(settings.value(QLatin1String(settingsKey)).toByteArray(), loaded);
}

void tst_RibbonTwoStarts::resetAtTheNextStart_data()
{
    QTest::addColumn<bool>("defaultState");
    QTest::addColumn<QString>("customization");
    QTest::addColumn<QString>("reset");
    // Two default state settings, three customizations and three ways to reset give 18 rows. As
    // above, the strings are also what the test chooses its steps by.
    for (bool defaultState : { true, false }) {
        for (const char *customization : { "Save removed", "Save hidden from its menu", "Find added" }) {
            for (const char *reset : { "the dialog's Reset after an edit", "the dialog's Reset alone", "the manager's reset" })
                QTest::addRow("%s, %s, %s", customization, reset, defaultState ? "default state named" : "no default state")
                    << defaultState << QString::fromLatin1(customization) << QString::fromLatin1(reset);
        }
    }
}

void tst_RibbonTwoStarts::resetAtTheNextStart()
{
    // The quick access bar the user left comes back at the next start, and
    // Reset there still gives back the bar the application built, the
    // entries the user took off through the bar's menu with it.
    QFETCH(bool, defaultState);
    QFETCH(QString, customization);
    QFETCH(QString, reset);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    QString built;
    QString left;
    {
        Application first(settings, defaultState, true);
        if (QTest::currentTestFailed())
            return;
        // Taken before any customization. The second run is built by the same code, so this string
        // is also what its reset has to arrive at.
        built = first.arrangement();
        RibbonCustomizeManager *manager = first.bar->customizeManager();
        RibbonQuickAccessBar *quickBar = first.bar->quickAccessBar();
        if (customization == QLatin1String("Save removed")) {
            // Index 0 is Save, the first command the application adds. The manager's changes are
            // followed by apply() before the arrangement is read.
            manager->removeActionAt(quickBar, 0);
            manager->apply();
        } else if (customization == QLatin1String("Find added")) {
            // Asks for index 1, which lies between Save at 0 and Undo at 1.
            manager->insertAction(quickBar, first.find, 1);
            manager->apply();
        } else {
            // Done on the bar itself, as its menu would do it, so there is no apply(). Save
            // remains one of the bar's actions and is listed as "Save (hidden)".
            for (QAction *action : quickBar->actions()) {
                if (action->text() == QLatin1String("Save"))
                    quickBar->setActionVisible(action, false);
            }
        }
        left = first.arrangement();
        QVERIFY(left != built);
        first.quit(settings);
    }
    Application next(settings, defaultState, true);
    if (QTest::currentTestFailed())
        return;
    // Checked before the reset, for a state that was not restored would already look like the
    // built one and the reset would prove nothing.
    QCOMPARE(next.arrangement(), left);
    // This way needs no dialog, so the test ends here; the two others go on to the dialog's quick
    // access page.
    if (reset == QLatin1String("the manager's reset")) {
        RibbonCustomizeManager *manager = next.bar->customizeManager();
        manager->reset(next.bar->quickAccessBar());
        manager->apply();
        QCOMPARE(next.arrangement(), built);
        return;
    }
    RibbonCustomizeDialog *dialog = next.bar->customizeDialog();
    auto *quickPage = qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(0));
    QVERIFY(quickPage != nullptr);
    dialog->setCurrentPage(quickPage);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const RibbonQuickAccessBarCustomizePageForm &quick = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage)->m_form;
    if (reset == QLatin1String("the dialog's Reset after an edit")) {
        // Reset takes the edit back with the rest.
        clickRow(quick.quickAccessBarList, QStringLiteral("Undo"));
        // In the "Save removed" rows Undo is the one command left, so the list is empty when Reset
        // is pressed and both commands have to come back.
        clickButton(quick.removeButton);
    }
    // The result is read after OK has closed the dialog, so Reset has to last through accepting
    // it. The rows without a named default state expect the same bar as those with one.
    clickButton(quick.pushButtonReset);
    clickButton(RibbonCustomizeDialogPrivate::get(dialog)->m_buttonBox->button(QDialogButtonBox::Ok));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(next.arrangement(), built);
}

QTEST_MAIN(tst_RibbonTwoStarts)
#include "tst_ribbontwostarts.moc"
