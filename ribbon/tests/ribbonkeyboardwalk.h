#ifndef RIBBONKEYBOARDWALK_H
#define RIBBONKEYBOARDWALK_H

// Walks a ribbon window from the keyboard alone, as a user who never takes
// the mouse would: every command the key tips reach (tabs, groups, collapsed
// groups, menus, quick access), the backstage by Up, Down and Return, and the
// search. After each command, popup or backstage close the focus must be back
// in the window's document, and typing must reach it; a key tip on an edit
// control must leave the keyboard in its editor, where F4 opens a combo box's
// list.

#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbongallery.h"
#include "ribbongroup.h"
#include "ribbonkeytip.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

class RibbonKeyboardWalk : public QObject
{
public:
    // The document is where the user types; the walk starts with the focus there.
    RibbonKeyboardWalk(RibbonBar *bar, QWidget *document)
        : m_bar(bar)
        , m_document(document)
    {
        qApp->installEventFilter(this);
        m_popups.setInterval(10);
        connect(&m_popups, &QTimer::timeout, this, &RibbonKeyboardWalk::answerPopup);
    }
    ~RibbonKeyboardWalk() override { qApp->removeEventFilter(this); }

    // The commands reached, by the keys that reached them.
    QStringList reached;

    void run()
    {
        leaveBackstage();
        if (QTest::currentTestFailed())
            return;
        walkTips({}, 0);
        if (QTest::currentTestFailed())
            return;
        walkBackstage();
        if (QTest::currentTestFailed())
            return;
        walkSearch();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            if (widget == m_typingTarget || (m_typingTarget != nullptr && m_typingTarget->isAncestorOf(widget)))
                ++m_typed;
        }
        return QObject::eventFilter(object, event);
    }

private:
    struct Tip
    {
        QString keys;
        QPointer<QWidget> owner;
        QPointer<QAction> action;
    };

    void ran() { ++m_runs; }
    // Whatever runs a command is watched; controls join the window as their
    // pages are first laid out.
    void watch()
    {
        QWidget *window = m_bar->window();
        const auto unique = Qt::UniqueConnection;
        for (QAction *action : window->findChildren<QAction *>())
            connect(action, &QAction::triggered, this, &RibbonKeyboardWalk::ran, unique);
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::clicked, this, &RibbonKeyboardWalk::ran, unique);
        for (RibbonGallery *gallery : window->findChildren<RibbonGallery *>())
            connect(gallery, &RibbonGallery::itemClicked, this, &RibbonKeyboardWalk::ran, unique);
        for (auto *list : window->findChildren<RibbonPageSystemRecentFileList *>())
            connect(list, &RibbonPageSystemRecentFileList::openRecentFile, this, &RibbonKeyboardWalk::ran, unique);
    }

    RibbonKeyTipController *controller() const { return RibbonBarPrivate::get(m_bar)->m_keyTipController; }

    static QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *target = keyTarget())
            QTest::keyClick(target, key, modifiers);
    }
    static void type(const QString &keys)
    {
        for (const QChar c : keys) {
            if (QWidget *target = keyTarget())
                QTest::keyClick(target, c.toLatin1());
        }
    }
    // Alt as a platform delivers it: the override the menu bar watches, the
    // press and the release.
    static void alt()
    {
        QWidget *target = keyTarget();
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        override.setAccepted(false);
        QApplication::sendEvent(target, &override);
        QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(target, &pressed);
        QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(keyTarget(), &released);
    }

    // Typing reaches the widget (the document, an editor).
    static bool holds(QWidget *widget, QWidget *focus)
    {
        return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
    }
    void typingReaches(QWidget *widget, const QString &where)
    {
        // The offscreen platform leaves no window active once a popup has
        // closed: the window is activated again, as the system would, when
        // it still holds the widget as its focus.
        QWidget *window = widget->window();
        QTRY_VERIFY2(holds(widget, QApplication::focusWidget())
                         || (!window->isActiveWindow() && holds(widget, window->focusWidget())),
                     qPrintable(where + describeFocus()));
        if (!window->isActiveWindow()) {
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
        }
        QTRY_VERIFY2(holds(widget, QApplication::focusWidget()), qPrintable(where + describeFocus()));
        m_typingTarget = widget;
        const int before = m_typed;
        QTest::keyClick(QApplication::focusWidget(), 'x');
        m_typingTarget = nullptr;
        QVERIFY2(m_typed > before, qPrintable(where + QLatin1String(": typing did not reach it")));
    }
    static QString describeFocus()
    {
        QWidget *focus = QApplication::focusWidget();
        return QStringLiteral(": the focus is on %1 \"%2\"")
            .arg(QLatin1String(focus != nullptr ? focus->metaObject()->className() : "nothing"),
                 focus != nullptr ? focus->objectName() : QString());
    }

    // Back to the start: no tips, no popup, the focus in the document.
    void reset()
    {
        m_popups.stop();
        watch();
        for (int i = 0; i < 6 && (m_bar->isKeyTipsShowing() || QApplication::activePopupWidget() != nullptr); ++i)
            press(Qt::Key_Escape);
        QTRY_VERIFY(!m_bar->isKeyTipsShowing());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        if (!m_document->hasFocus())
            m_document->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(m_document->hasFocus());
    }

    // A menu opened by a tip runs modally, so it is answered from a timer:
    // its first command runs by its own tip; a menu without one closes with
    // Escape.
    void answerPopup()
    {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup == nullptr || popup == m_answered)
            return;
        auto *menu = qobject_cast<QMenu *>(popup);
        if (menu == nullptr)
            return;
        m_answered = popup;
        ++m_menus;
        if (m_bar->isKeyTipsShowing() && controller()->levels().value(controller()->levels().size() - 1) == menu) {
            for (RibbonKeyTip *tip : controller()->keyTips()) {
                QAction *action = tip->action();
                if (action != nullptr && action->isEnabled() && action->menu() == nullptr && tip->isVisibleTip()) {
                    reached << QStringLiteral("menu entry ") + action->text();
                    type(tip->stringTip());
                    return;
                }
            }
        }
        press(Qt::Key_Escape);
    }

    // Alt, which must show the tips, then the keys of each level.
    void typePath(const QStringList &path)
    {
        alt();
        QVERIFY2(m_bar->isKeyTipsShowing(), "Alt shows no key tips");
        for (const QString &keys : path)
            type(keys);
    }

    QList<Tip> tips() const
    {
        QList<Tip> list;
        for (RibbonKeyTip *tip : controller()->keyTips()) {
            if (tip->isVisibleTip() && tip->isEnabledTip())
                list.append({ tip->stringTip(), tip->owner(), tip->action() });
        }
        return list;
    }

    void walkTips(const QStringList &path, int depth)
    {
        reset();
        if (QTest::currentTestFailed())
            return;
        typePath(path);
        if (QTest::currentTestFailed())
            return;
        const QObject *level = controller()->levels().value(controller()->levels().size() - 1);
        const QList<Tip> list = tips();
        for (const Tip &tip : list) {
            if (tip.owner == nullptr)
                continue;
            if (qobject_cast<RibbonSystemButton *>(tip.owner) != nullptr)
                continue; // the backstage has its own walk
            walkTip(path, tip, level, depth);
            if (QTest::currentTestFailed())
                return;
        }
        reset();
    }

    void walkTip(const QStringList &path, const Tip &tip, const QObject *level, int depth)
    {
        reset();
        if (QTest::currentTestFailed())
            return;
        const QString where = (path + QStringList { tip.keys }).join(QLatin1Char(' '));
        const int runs = m_runs;
        const int menus = m_menus;
        m_answered = nullptr;
        m_popups.start();
        typePath(path);
        if (QTest::currentTestFailed())
            return;
        type(tip.keys);
        // A menu runs modally inside the key; a page or a collapsed group
        // opens a level of tips.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr || qobject_cast<QMenu *>(QApplication::activePopupWidget()) == nullptr);
        m_popups.stop();
        if (m_bar->isKeyTipsShowing()) {
            const QObject *now = controller()->levels().value(controller()->levels().size() - 1);
            QVERIFY2(now != level && depth < 3, qPrintable(where + QLatin1String(": the tip led nowhere")));
            reached << where;
            walkTips(path + QStringList { tip.keys }, depth + 1);
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        if (tip.owner != nullptr && focus != nullptr && tip.owner->isAncestorOf(focus)) {
            // An edit control: the keyboard stays in its editor.
            reached << where + QLatin1String(" (editor)");
            QWidget *editor = focus;
            typingReaches(editor, where);
            if (auto *combo = qobject_cast<QComboBox *>(editor)) {
                press(Qt::Key_F4);
                QTRY_VERIFY2(combo->view()->isVisible(), qPrintable(where + QLatin1String(": F4 opens no list")));
                press(Qt::Key_Escape);
                QTRY_VERIFY(!combo->view()->isVisible());
                QTRY_VERIFY2(combo->hasFocus(), qPrintable(where + describeFocus()));
            }
            return;
        }
        if (QApplication::activePopupWidget() != nullptr && !m_bar->isKeyTipsShowing()) {
            // A popup of another kind (a colour picker): it closes with Escape.
            ++m_menus;
            press(Qt::Key_Escape);
            QTRY_VERIFY2(QApplication::activePopupWidget() == nullptr, qPrintable(where + QLatin1String(": Escape leaves the popup open")));
        }
        QTRY_VERIFY2(m_runs > runs || m_menus > menus, qPrintable(where + QLatin1String(": nothing ran")));
        reached << where;
        typingReaches(m_document, where);
    }

    void leaveBackstage()
    {
        RibbonSystemButton *button = m_bar->systemButton();
        RibbonBackstageView *view = button != nullptr ? button->backstage() : nullptr;
        if (view == nullptr || !view->isVisible())
            return;
        if (!view->hasFocus() && !view->isAncestorOf(QApplication::focusWidget()))
            view->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
    }

    // Opens the backstage by its tip; the focus is in it.
    void openBackstage()
    {
        reset();
        if (QTest::currentTestFailed())
            return;
        RibbonSystemButton *button = m_bar->systemButton();
        RibbonBackstageView *view = button->backstage();
        alt();
        QString keys;
        for (const Tip &tip : tips()) {
            if (tip.owner == button)
                keys = tip.keys;
        }
        QVERIFY2(!keys.isEmpty(), "the application button has no key tip");
        type(keys);
        QTRY_VERIFY(view->isVisible());
        QTRY_VERIFY2(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget()), qPrintable(describeFocus()));
    }

    // Up and Down to the entry; false when they cannot reach it.
    bool moveTo(RibbonBackstageView *view, QAction *entry)
    {
        RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(view);
        for (int i = 0; i <= view->actions().size() + 1; ++i) {
            if (d->m_hoveredAction == entry)
                return true;
            press(Qt::Key_Down);
        }
        return false;
    }

    void walkBackstage()
    {
        RibbonSystemButton *button = m_bar->systemButton();
        if (button == nullptr || button->backstage() == nullptr || !button->isVisible())
            return;
        const QList<QAction *> entries = button->backstage()->actions();
        for (QAction *entry : entries) {
            if (!entry->isVisible() || !entry->isEnabled() || entry->isSeparator())
                continue;
            const QString where = QStringLiteral("backstage entry ") + entry->text();
            openBackstage();
            if (QTest::currentTestFailed())
                return;
            RibbonBackstageView *view = button->backstage();
            QVERIFY2(moveTo(view, entry), qPrintable(where + QLatin1String(": Up and Down do not reach it")));
            const int runs = m_runs;
            press(Qt::Key_Return);
            auto *page = qobject_cast<QWidgetAction *>(entry);
            if (page == nullptr || page->defaultWidget() == nullptr) {
                QTRY_VERIFY2(m_runs > runs, qPrintable(where + QLatin1String(": Return runs nothing")));
                QTRY_VERIFY(!view->isVisible());
                reached << where;
                typingReaches(m_document, where);
                continue;
            }
            QCOMPARE(view->activePage(), page->defaultWidget());
            reached << where;
            walkBackstagePage(view, where);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Tab goes round the open page and the menu without leaving the
    // backstage; a recent-file list on the page opens its entries.
    void walkBackstagePage(RibbonBackstageView *view, const QString &where)
    {
        QList<QWidget *> stops;
        for (int i = 0; i < 40; ++i) {
            press(Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus == view || view->isAncestorOf(focus), qPrintable(where + QLatin1String(": Tab left") + describeFocus()));
            if (stops.contains(focus))
                break;
            stops.append(focus);
        }
        press(Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        typingReaches(m_document, where);
        if (QTest::currentTestFailed())
            return;
        for (QWidget *stop : std::as_const(stops)) {
            auto *list = qobject_cast<RibbonPageSystemRecentFileList *>(stop);
            if (list == nullptr)
                continue;
            for (QAction *file : list->actions()) {
                if (!file->isVisible() || !file->isEnabled())
                    continue;
                const QPointer<QWidget> page = view->activePage();
                openBackstage();
                if (QTest::currentTestFailed())
                    return;
                QCOMPARE(view->activePage(), page.data());
                for (int i = 0; i < 40 && !list->hasFocus(); ++i)
                    press(Qt::Key_Tab);
                QVERIFY2(list->hasFocus(), qPrintable(where + QLatin1String(": Tab does not reach the recent files")));
                const int runs = m_runs;
                for (int i = 0; i < 10 && list->getCurrentAction() != file; ++i)
                    press(Qt::Key_Down);
                QCOMPARE(list->getCurrentAction(), file);
                press(Qt::Key_Return);
                const QString entry = where + QLatin1String(", recent file ") + file->text();
                QTRY_VERIFY2(m_runs > runs, qPrintable(entry + QLatin1String(": no file opened")));
                QTRY_VERIFY(!view->isVisible());
                reached << entry;
                typingReaches(m_document, entry);
                if (QTest::currentTestFailed())
                    return;
            }
            openBackstage();
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(list->isVisible(), qPrintable(where + QLatin1String(": the page is blank after a recent file")));
            press(Qt::Key_Escape);
            QTRY_VERIFY(!view->isVisible());
            typingReaches(m_document, where);
        }
    }

    // The search field, reached as an application's shortcut reaches it: a
    // command found by its first letters, Down and Return.
    void walkSearch()
    {
        RibbonSearchBar *search = m_bar->searchBar();
        if (search == nullptr || !search->isVisible())
            return;
        QAction *command = nullptr;
        for (RibbonPage *page : m_bar->pages()) {
            for (RibbonGroup *group : page->groups()) {
                for (QAction *action : group->actions()) {
                    if (command == nullptr && action->isEnabled() && action->menu() == nullptr
                        && action->text().size() >= 4 && search->findActions(action->text().left(4)).contains(action))
                        command = action;
                }
            }
        }
        QVERIFY2(command != nullptr, "the search finds no command");
        reset();
        search->setFocus(Qt::ShortcutFocusReason);
        QTRY_VERIFY(search->hasFocus());
        const QString words = command->text().left(4).remove(QLatin1Char('&'));
        type(words.toLower());
        QTRY_VERIFY(search->popup() != nullptr && search->popup()->isVisible());
        auto *popup = static_cast<QMenu *>(search->popup());
        for (int i = 0; i < 40 && popup->activeAction() != command; ++i)
            press(Qt::Key_Down);
        QCOMPARE(popup->activeAction(), command);
        const int runs = m_runs;
        press(Qt::Key_Return);
        const QString where = QStringLiteral("search for ") + words;
        QTRY_VERIFY2(m_runs > runs, qPrintable(where + QLatin1String(": nothing ran")));
        reached << where;
        typingReaches(m_document, where);
        QCOMPARE(search->text(), QString());
    }

    RibbonBar *m_bar;
    QWidget *m_document;
    QPointer<QWidget> m_typingTarget;
    QPointer<QWidget> m_answered;
    QTimer m_popups;
    int m_typed = 0;
    int m_runs = 0;
    int m_menus = 0;
};

#endif // RIBBONKEYBOARDWALK_H
