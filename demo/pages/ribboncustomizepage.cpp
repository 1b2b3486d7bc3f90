// The ribbon's customize dialog, embedded: on its ribbon page, with a custom
// page and a custom group already applied to the ribbon above it, and on its
// quick access bar page.
#include "../gallery.h"

#include "ribbonbar.h"
#include "ribbonbarcustomizepage.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbarcustomizepage.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Draws the same picture at 16 and at 32 pixels, so that small and large buttons each get a sharp
// pixmap instead of a scaled one.
QIcon squareIcon(const QColor &color, QChar letter)
{
    QIcon icon;
    for (int size : { 16, 32 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The radius is divided as a floating-point number, so both sizes keep the same shape:
        // about 2.7 at 16 and 5.3 at 32.
        painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        QFont font = painter.font();
        font.setBold(true);
        // Multiplied before dividing, as 5 / 8 alone would be 0 in integers: 16 gives 10 and 32
        // gives 20.
        font.setPixelSize(size * 5 / 8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(letter));
        // The painter has to release the pixmap before it is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The text must not be empty, because its first character becomes the icon's letter. The owner
// given here deletes the action.
QAction *command(QWidget *owner, const QString &text, const QColor &color)
{
    auto *action = new QAction(squareIcon(color, text.at(0)), text, owner);
    // Derives the object name from the text without spaces: "Font 2" becomes "actionFont2". The
    // extra QString is a copy, since remove() changes the string in place. Two commands with the
    // same text would share a name.
    action->setObjectName(QStringLiteral("action") + QString(text).remove(QLatin1Char(' ')));
    // The customize pages show an action's "icon" property.
    action->setProperty("icon", action->icon());
    return action;
}

// Carries the ribbon window together with the customize dialog of its bar, because createPage()
// places both in the same page.
struct CustomizedRibbon
{
    RibbonMainWindow *window;
    RibbonCustomizeDialog *dialog;
};

// The order matters: the plain ribbon is built first, then its default state is set, then the
// custom page is made and applied, and last the dialog gets its categories.
CustomizedRibbon createCustomizedRibbon()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    window->setWindowTitle(QStringLiteral("Document"));
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));

    const QColor blue(0x0F, 0x6C, 0xBD), green(0x10, 0x7C, 0x10), orange(0xC4, 0x6A, 0x1B), grey(0x5B, 0x5B, 0x5B);
    const struct
    {
        const char *page;
        const char *groups[2];
        QColor color;
    } layout[] = {
        { "Home", { "Clipboard", "Font" }, orange },
        { "Insert", { "Tables", "Pictures" }, blue },
        { "View", { "Views", "Zoom" }, grey },
    };
    // Collects the commands in creation order, three per group and six per page, so that the
    // custom group below can pick them by index.
    QList<QAction *> commands;
    bar->beginUpdate();
    for (const auto &entry : layout) {
        RibbonPage *page = bar->addPage(QString::fromLatin1(entry.page));
        page->setObjectName(QStringLiteral("page") + QString::fromLatin1(entry.page));
        for (const char *title : entry.groups) {
            RibbonGroup *group = page->addGroup(QString::fromLatin1(title));
            group->setObjectName(QStringLiteral("group") + QString::fromLatin1(title));
            for (int i = 1; i <= 3; ++i) {
                QAction *action = command(window, QStringLiteral("%1 %2").arg(QString::fromLatin1(title)).arg(i), entry.color);
                // The first command of each group is large, with its text below the icon; the
                // other two are small, with the text beside it.
                group->addAction(action, i == 1 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
                commands.append(action);
            }
        }
    }
    bar->endUpdate();
    const char *quick[] = { "Save", "Undo", "Redo" };
    for (const char *text : quick) {
        bar->quickAccessBar()->addAction(command(window, QString::fromLatin1(text), green));
        if (qstrcmp(text, "Save") == 0)
            bar->quickAccessBar()->addSeparator();
    }
    auto *text = new QTextEdit;
    text->setPlainText(QStringLiteral("Customized: the page \"My Tools\" and its group \"Favourites\" were made in the "
                                      "dialog below."));
    window->setCentralWidget(text);

    RibbonCustomizeManager *manager = bar->customizeManager();
    // Called when the ribbon has its three ordinary pages and the quick access commands, but not
    // "My Tools" yet. Keep it between the building above and the customizing below.
    manager->setDefaultState();
    manager->addAllActionsCategory(QStringLiteral("All Commands"));
    // The category names used here are repeated in the addCustomCategory() calls on the dialog's
    // pages; a name changed in one place must be changed in the other.
    for (RibbonPage *page : bar->pages()) {
        manager->addToCategory(QStringLiteral("Main Tabs"), page);
        for (RibbonGroup *group : page->groups())
            manager->addToCategory(QStringLiteral("Popular Commands"), group);
    }
    // A custom page with a custom group, applied to the ribbon.
    RibbonPage *custom = manager->createPage(QStringLiteral("My Tools"), 1);
    RibbonGroup *favourites = manager->createGroup(custom, QStringLiteral("Favourites"), -1);
    // With six commands per page, index 0 is "Clipboard 1", 4 is "Font 2" and 9 is "Pictures 1".
    // Adding a group or page earlier in the layout table shifts these picks.
    manager->appendActions(favourites, { commands.at(0), commands.at(4), commands.at(9) });
    manager->apply();
    // Selects the custom page, which was created for position 1, between "Home" and "Insert". It
    // has to follow apply(), which puts the page on the ribbon.
    bar->setCurrentPageIndex(1);

    RibbonCustomizeDialog *dialog = bar->customizeDialog();
    for (int i = 0; i < dialog->pageCount(); ++i) {
        // The cast tells the two kinds of page apart and gives null for a page of another class,
        // which is then left as it is.
        if (auto *page = qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(i))) {
            page->addCustomCategory(QStringLiteral("Popular Commands"));
            page->addSeparatorCategory();
            page->addCustomCategory(QStringLiteral("Main Tabs"));
        } else if (auto *page = qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(i))) {
            page->addCustomCategory(QStringLiteral("Popular Commands"));
            page->addCustomCategory(QStringLiteral("All Commands"));
        }
    }
    return { window, dialog };
}

// Builds a complete ribbon and dialog of its own on each call; the flag only chooses the label,
// the dialog page shown and whether the tree is prepared.
QWidget *createPage(bool ribbonPage)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    CustomizedRibbon ribbon = createCustomizedRibbon();
    ribbon.window->setFixedHeight(220);
    layout->addWidget(ribbon.window);
    layout->addWidget(new QLabel(ribbonPage ? QStringLiteral("Customize Ribbon: the custom page and group carry \"(Custom)\"")
                                            : QStringLiteral("Quick Access Toolbar: the bar's commands, separators included")));
    RibbonCustomizeDialog *dialog = ribbon.dialog;
    // Shown inside the page instead of as a window of its own.
    dialog->setParent(page, Qt::Widget);
    dialog->setMinimumSize(860, 470);
    layout->addWidget(dialog, 1);
    for (int i = 0; i < dialog->pageCount(); ++i) {
        QWidget *candidate = dialog->pageByIndex(i);
        // Picks the page by its class, not its index, so the order of pages in the dialog does not
        // matter.
        if ((ribbonPage && qobject_cast<RibbonBarCustomizePage *>(candidate) != nullptr)
            || (!ribbonPage && qobject_cast<RibbonQuickAccessBarCustomizePage *>(candidate) != nullptr))
            dialog->setCurrentPage(candidate);
    }
    // Needed because changing a widget's parent hides it.
    dialog->show();
    if (ribbonPage) {
        // The custom page's group, expanded and selected once the page was
        // shown, which fills its trees.
        QTimer::singleShot(0, dialog, [dialog] {
            // Found by object name, so this depends on the name the dialog gives its tree. If no
            // such tree exists, the page is simply shown without a selection.
            auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
            if (tree == nullptr)
                return;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = tree->topLevelItem(i);
                // Expands the second entry, where the custom page was inserted, and collapses the
                // others.
                item->setExpanded(i == 1);
                // The child count is checked first because an entry without groups has no child 0
                // to expand or select.
                if (i == 1 && item->childCount() > 0) {
                    item->child(0)->setExpanded(true);
                    tree->setCurrentItem(item->child(0));
                }
            }
        });
    }
    return page;
}

} // namespace

// The two entries share createPage() and differ in its flag; the lambdas supply it, since the
// gallery calls a page function without arguments.
ORVANE_GALLERY_PAGE("ribbon-customize", "Ribbon customization", 51, [] { return createPage(true); });
ORVANE_GALLERY_PAGE("ribbon-customize-quick-access", "Quick access bar customization", 52, [] { return createPage(false); });
