/*
 * Builds a main window with a filled ribbon and gives tests the means to change it, store it and
 * compare it. The constructor adds pages, groups and actions in a fixed order with predictable
 * names, then sets the default state unless told not to. A test works through manager(), carries
 * the state as bytes from save() to load(), and compares the texts of arrangement(). The bar and
 * the actions are children of the window, so the pointers kept here end with it.
 */
#ifndef CUSTOMIZEFIXTURE_H
#define CUSTOMIZEFIXTURE_H

#include "ribbonbar.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include <QtCore/QBuffer>
#include <QtWidgets/QMainWindow>

// A ribbon as an application builds it: three pages of two groups, actions
// with object names, a quick access bar of four actions and a separator.
struct CustomizeFixture
{
    // Must stay ahead of bar, whose initializer passes the window as parent; members are built in
    // the order of declaration.
    QMainWindow window;
    RibbonBar *bar;
    QList<QAction *> actions;
    QList<QAction *> quickActions;

    explicit CustomizeFixture(bool withDefaultState = true)
        : bar(new RibbonBar(&window))
    {
        window.setMenuWidget(bar);
        window.setCentralWidget(new QWidget(&window));
        const char *pageNames[] = { "Home", "Insert", "View" };
        for (const char *pageName : pageNames) {
            RibbonPage *page = bar->addPage(QString::fromLatin1(pageName));
            page->setObjectName(QStringLiteral("page%1").arg(QLatin1String(pageName)));
            for (int g = 0; g < 2; ++g) {
                RibbonGroup *group = page->addGroup(QStringLiteral("%1 Group %2").arg(QLatin1String(pageName)).arg(g));
                group->setObjectName(QStringLiteral("group%1%2").arg(QLatin1String(pageName)).arg(g));
                for (int a = 0; a < 2; ++a) {
                    auto *action = new QAction(QStringLiteral("%1 %2.%3").arg(QLatin1String(pageName)).arg(g).arg(a), &window);
                    action->setObjectName(QStringLiteral("action%1%2%3").arg(QLatin1String(pageName)).arg(g).arg(a));
                    group->addAction(action);
                    // The index is page * 4 + g * 2 + a: "View 1.0", named actionView10, is at 2 *
                    // 4 + 2 + 0 = 10.
                    actions.append(action);
                }
            }
        }
        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        for (int i = 0; i < 4; ++i) {
            auto *action = new QAction(QStringLiteral("Quick %1").arg(i), &window);
            action->setObjectName(QStringLiteral("quick%1").arg(i));
            quick->addAction(action);
            quickActions.append(action);
            // The separator follows "Quick 1" and is not put in quickActions, so index i there
            // remains "Quick i".
            if (i == 1)
                quick->addSeparator();
        }
        // Comes last, so that the pages and quick actions already exist when the default is set.
        if (withDefaultState)
            bar->customizeManager()->setDefaultState();
    }

    RibbonCustomizeManager *manager() { return bar->customizeManager(); }

    QByteArray save(bool autoFormatting = true)
    {
        QByteArray bytes;
        // QBuffer writes straight into the array, so bytes is complete without closing the buffer.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        manager()->saveStateToDevice(&buffer, autoFormatting);
        return bytes;
    }

    bool load(const QByteArray &bytes)
    {
        // QBuffer takes a pointer to a non-const array, which must outlive it; hence a local copy
        // declared first.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return manager()->loadStateFromDevice(&buffer);
    }

    // The live arrangement as text: pages with visibility, groups, actions of
    // custom groups, then the quick access bar with the visibility of each entry.
    QString arrangement() const
    {
        QStringList lines;
        for (RibbonPage *page : bar->pages()) {
            QStringList groups;
            for (RibbonGroup *group : page->groups()) {
                QStringList names;
                for (QAction *action : group->actions())
                    names.append(action->text());
                // An untouched first group gives "Home Group 0[Home 0.0,Home 0.1]".
                groups.append(QStringLiteral("%1[%2]").arg(group->title(), names.join(QLatin1Char(','))));
            }
            lines.append(QStringLiteral("%1%2: %3").arg(page->title(), page->isVisible() ? QString() : QStringLiteral(" (hidden)"),
                                                       groups.join(QStringLiteral(" "))));
        }
        QStringList quick;
        RibbonQuickAccessBar *quickBar = bar->quickAccessBar();
        for (QAction *action : quickBar->actions()) {
            // The bar's own customize button is left out. The quick actions as built read "Quick 0
            // Quick 1 | Quick 2 Quick 3".
            if (action != quickBar->actionCustomizeButton())
                quick.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        lines.append(QStringLiteral("quick: ") + quick.join(QLatin1Char(' ')));
        return lines.join(QLatin1Char('\n'));
    }

    RibbonPage *page(const QString &title) const
    {
        // The first page with the title wins; without a match the result is null, which callers
        // must expect after a page was renamed or removed.
        for (RibbonPage *candidate : bar->pages()) {
            if (candidate->title() == title)
                return candidate;
        }
        return nullptr;
    }
};

#endif // CUSTOMIZEFIXTURE_H
