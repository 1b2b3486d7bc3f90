// Receivers of the widget bases' signals that delete the sender, its window
// or what it shows, while the user works with it.
#include "abstractscrollarea.h"
#include "abstracttabbar.h"
#include "backstagewidget.h"
#include "clicklightanimation.h"
#include "colorbutton.h"
#include "commonstyle.h"
#include "customlayout.h"
#include "materialwidget.h"
#include "popupmenu.h"
#include "scrollwidgetbar.h"
#include "styleoptiontab.h"
#include "textlinkbutton.h"
#include "toggleswitch.h"
#include "tooltip.h"

#include "receiversweep.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

using namespace ReceiverSweep;

namespace {

// The smallest concrete tab bar for the sweep: plain AbstractTab objects, and a base line drawn by
// the current style.
class Bar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        return new AbstractTab(this, icon, text);
    }
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

// Puts the component into a shown window and registers both with the run. A window that does not
// appear is recorded as a failure, and the set-up still continues. The component becomes a child
// of the window, so deleting the window deletes it too.
QWidget *makeWindow(Run &run, QWidget *component)
{
    auto *window = new QWidget;
    auto *layout = new QHBoxLayout(window);
    component->setParent(window);
    layout->addWidget(component);
    window->resize(420, 120);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        run.fail(QStringLiteral("the window was not shown"));
    run.setWindow(window);
    run.setComponent(component);
    return window;
}

// Answers the colour dialog a click opens, as the user would, once it shows.
class DialogAnswerer : public QObject
{
public:
    // Installed on the application, because the dialog does not exist yet when the step creates
    // the answerer. It therefore sees the events of every object in the main thread and picks out
    // the colour dialog itself.
    explicit DialogAnswerer(const QColor &color)
        : QObject(qApp), m_color(color)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QColorDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            // The dialog may be deleted between its show event and the timer, so the timer checks
            // this pointer first.
            const QPointer<QColorDialog> guard(dialog);
            // Copied, because the answerer may already be gone when the timer fires.
            const QColor color = m_color;
            // The zero timer waits for the event loop, so the answer comes after the show event
            // has been dealt with and not in the middle of it.
            QTimer::singleShot(0, qApp, [guard, color] {
                if (guard) {
                    guard->setCurrentColor(color);
                    guard->accept();
                }
            });
            // Its work is done with one dialog. It cannot be deleted directly here, since this is
            // its own event filter running.
            deleteLater();
        }
        // Returning false lets the event through, so the dialog still shows as usual.
        return false;
    }

private:
    QColor m_color;
};

Fixture tabBarFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *bar = new Bar;
        // Without closable tabs the close step could not raise tabCloseRequested, and without
        // movable ones the drag could not raise tabMoved. sweep() requires both signals.
        bar->setTabsClosable(true);
        bar->setMovable(true);
        // Four tabs cover the indexes 0 to 2 that the steps use and leave one to spare.
        for (int i = 0; i < 4; ++i)
            bar->addTab(QStringLiteral("Tab %1").arg(i));
        makeWindow(run, bar);
    };
    // Disruptions particular to this fixture. They look the bar up through the run at the moment
    // of the signal, and do nothing if it is already gone.
    fixture.disruptions = {
        {QStringLiteral("remove current tab"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<AbstractTabBar>())
                 bar->removeTab(bar->currentIndex());
         }},
        {QStringLiteral("remove every tab"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<AbstractTabBar>()) {
                 // The count is read again after each removal, as receivers may change the bar
                 // meanwhile. Index 0 is valid for as long as a tab is left.
                 while (bar->count() > 0)
                     bar->removeTab(0);
             }
         }},
    };
    return fixture;
}

// One session with the bar: select by click, key and wheel, drag, close, remove and render. Later
// steps work on whatever the earlier ones left, so their order matters.
QList<Step> tabBarSteps()
{
    auto tab = [](Run &run, int index) -> QWidget * { return run.component<AbstractTabBar>()->tabAt(index); };
    return {
        [tab](Run &run) { run.click(tab(run, 2)); },
        [](Run &run) { run.key(run.component<AbstractTabBar>(), Qt::Key_Right); },
        [](Run &run) {
            auto *bar = run.component<AbstractTabBar>();
            // An angle delta of -120 is one notch of a common mouse wheel, turned towards the
            // user.
            QWheelEvent wheel(QPointF(10, 10), bar->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        },
        // Dragging the first tab past the second.
        [tab](Run &run) {
            // A receiver of a signal raised during the drag may delete this tab, so the pointer is
            // tested before every move and again before the release.
            QPointer<QWidget> first = tab(run, 0);
            if (!first)
                return;
            const QPoint start = first->rect().center();
            // Three tab widths carry the pointer well past the second tab. With tabs 80 wide, for
            // example, that is 240 pixels in 24 moves of 10.
            const int distance = 3 * first->width();
            QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, start);
            for (int dx = 10; first && dx <= distance; dx += 10) {
                // A move has no button that caused it, but the left button is held. The global
                // point is mapped anew for each move, so it stays right if the tab itself has
                // moved.
                QMouseEvent move(QEvent::MouseMove, start + QPoint(dx, 0), first->mapToGlobal(start + QPoint(dx, 0)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(first, &move);
            }
            if (first)
                QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, start + QPoint(distance, 0));
        },
        // The close button, where the style puts it.
        [tab](Run &run) {
            auto *t = qobject_cast<AbstractTab *>(tab(run, 1));
            if (!t)
                return;
            // The style places the button from this option, so the option is filled by the tab
            // itself; a default one would not describe this tab.
            StyleOptionTab option;
            t->initStyleOption(&option);
            const QPoint close = t->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, t).center();
            QTest::mouseMove(t, close);
            run.click(t, close);
        },
        [](Run &run) { run.component<AbstractTabBar>()->removeTab(0); },
        [](Run &run) { run.component<AbstractTabBar>()->grab(); },
    };
}

Fixture buttonsFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *host = new QWidget;
        auto *layout = new QHBoxLayout(host);
        auto *toggle = new ToggleSwitch(host);
        auto *link = new TextLinkButton(host);
        link->setText(QStringLiteral("More"));
        auto *combo = new TextLinkComboBox(host);
        combo->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        auto *color = new ColorButton(Qt::red, host);
        auto *picker = new ColorPickerButton(Qt::blue, host);
        // The click in the steps is to open the colour dialog, so the signal is wired to
        // selectColor() here.
        QObject::connect(picker, &QAbstractButton::clicked, picker, &ColorPickerButton::selectColor);
        // Qt's own widgets of the same kinds, used the same way.
        auto *check = new QCheckBox(QStringLiteral("Plain"), host);
        auto *plainCombo = new QComboBox(host);
        plainCombo->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        // The pointers have different types, so the list type is spelled out; a plain braced list
        // would not deduce one.
        for (QWidget *w : std::initializer_list<QWidget *>{toggle, link, combo, color, picker, check, plainCombo})
            layout->addWidget(w);
        makeWindow(run, host);
        // Registered so that the signals of Qt's widgets are swept too. sweep() later looks for
        // their failures by name, as in "QCheckBox#0".
        run.addObject(check);
        run.addObject(plainCombo);
    };
    return fixture;
}

template<class T>
T *child(Run &run)
{
    // Gives null when the window is gone or holds no such widget, which can happen after a
    // disruption.
    return run.window() ? run.window()->findChild<T *>() : nullptr;
}

// Qt's own widget of a kind, not one of ours derived from it.
template<class T>
T *plain(Run &run)
{
    // findChildren() also returns derived classes: asked for QComboBox, it finds the
    // TextLinkComboBox as well. The class name tells them apart, since the library's names do not
    // start with Q. A derived class without Q_OBJECT would report the name of its Qt base and slip
    // through.
    const QList<T *> all = run.window() ? run.window()->findChildren<T *>() : QList<T *>();
    for (T *candidate : all) {
        if (QByteArray(candidate->metaObject()->className()).startsWith('Q'))
            return candidate;
    }
    return nullptr;
}

// Operates the library's widgets and Qt's in the same ways, so their failures can be compared in
// sweep(). The last two steps open colour dialogs, which need an answer from within.
QList<Step> buttonsSteps()
{
    return {
        [](Run &run) { run.click(child<ToggleSwitch>(run)); },
        [](Run &run) { run.key(child<ToggleSwitch>(run), Qt::Key_Space); },
        [](Run &run) { run.click(child<TextLinkButton>(run)); },
        [](Run &run) {
            if (auto *combo = child<TextLinkComboBox>(run))
                run.key(combo, Qt::Key_Down);
        },
        [](Run &run) {
            // A filled combo box starts at index 0 and the Down key moves it to 1 at most, so
            // index 2 is a real change that raises the signal.
            if (auto *combo = child<TextLinkComboBox>(run))
                combo->setCurrentIndex(2);
        },
        [](Run &run) { run.click(plain<QCheckBox>(run)); },
        [](Run &run) {
            if (auto *combo = plain<QComboBox>(run))
                run.key(combo, Qt::Key_Down);
        },
        [](Run &run) { run.click(child<ColorButton>(run)); },
        [](Run &run) {
            // Differs from the red the button was created with, so there is a change to announce.
            if (auto *color = child<ColorButton>(run))
                color->setColor(Qt::green);
        },
        [](Run &run) {
            // In place before the click, because the click may not return until the dialog has
            // been answered.
            run.own(new DialogAnswerer(Qt::yellow));
            run.click(child<ColorPickerButton>(run));
        },
        // Qt's own colour dialog, run the same way beside Qt's check box.
        [](Run &run) {
            run.own(new DialogAnswerer(Qt::cyan));
            // A child of the check box, so deleting the window in the middle of exec() takes the
            // dialog with it. The QPointer is then null, and the delete after exec() does nothing.
            const QPointer<QColorDialog> dialog = new QColorDialog(Qt::black, plain<QCheckBox>(run));
            dialog->setObjectName(QStringLiteral("plain"));
            // Tracked before exec(), since the signals of interest are raised while it runs.
            run.track(dialog);
            dialog->exec();
            delete dialog.data();
        },
    };
}

Fixture popupFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *host = new QWidget;
        auto *menu = new PopupMenu(host);
        // Qt's own menu beside it, used the same way.
        auto *plainMenu = new QMenu(host);
        // Thirty commands against a limit of eight leave the library's menu with more than it can
        // show at once, so paging has somewhere to go.
        for (int i = 0; i < 30; ++i) {
            menu->addAction(QStringLiteral("Command %1").arg(i));
            plainMenu->addAction(QStringLiteral("Command %1").arg(i));
        }
        menu->setMaxItemCount(8);
        makeWindow(run, host);
        // Must follow makeWindow(), which has just registered the host as the component; the menu
        // takes its place.
        run.setComponent(menu);
        run.addObject(menu);
        run.addObject(plainMenu);
        // The component's actions are swept as its parts; the plain menu's
        // are the application's own.
        const QList<QAction *> plainActions = plainMenu->actions();
        for (QAction *action : plainActions)
            run.addObject(action);
    };
    // The first action of the menu concerned: the sender's, or the one
    // holding the sending action (Qt's own menu too, to compare).
    fixture.disruptions = {
        {QStringLiteral("remove first action"), [](Run &run, const Emission &e) {
             // Null when the sender is not a menu. An action as sender then leads to the first
             // menu that holds it, and failing that the component's menu is used. A signal from
             // Qt's menu thus costs Qt's menu its first action, not the library's.
             auto *menu = qobject_cast<QMenu *>(e.sender);
             if (auto *action = qobject_cast<QAction *>(e.sender); action && !menu) {
                 // An action can be attached to other widgets as well; those cast to null and are
                 // passed over, and the first menu found is kept.
                 for (QObject *holder : action->associatedObjects())
                     menu = menu ? menu : qobject_cast<QMenu *>(holder);
             }
             if (!menu)
                 menu = run.component<QMenu>();
             if (menu && !menu->actions().isEmpty())
                 delete menu->actions().first();
         }},
    };
    return fixture;
}

// The component's menu, then Qt's own beside it, used the same way.
QList<Step> popupSteps()
{
    QList<Step> steps;
    // The same seven steps are added for either menu, the library's first, giving fourteen in all.
    for (const bool ours : {true, false}) {
        // The menu is looked up when a step runs, not when the list is built, because a disruption
        // may have deleted it by then. The lambdas capture by value, as the steps outlive this
        // loop.
        const auto menuOf = [ours](Run &run) -> QMenu * { return ours ? run.component<QMenu>() : plain<QMenu>(run); };
        const auto key = [menuOf](int key) {
            return [menuOf, key](Run &run) {
                if (QMenu *menu = menuOf(run))
                    run.key(menu, key);
            };
        };
        steps += {
            [menuOf](Run &run) {
                // popup() returns at once, unlike exec(), so the steps after it can work on the
                // open menu.
                if (QMenu *menu = menuOf(run))
                    menu->popup(run.window()->mapToGlobal(QPoint(10, 10)));
            },
            key(Qt::Key_Down),
            key(Qt::Key_PageDown),
            key(Qt::Key_Return),
            [menuOf](Run &run) {
                // Opened again, because Return triggers the current command and closes the menu.
                if (QMenu *menu = menuOf(run))
                    menu->popup(run.window()->mapToGlobal(QPoint(10, 10)));
            },
            [menuOf](Run &run) {
                QMenu *menu = menuOf(run);
                // value() gives null when fewer than two actions are left, so the step also stands
                // a menu that has lost its entries.
                if (QAction *action = menu ? menu->actions().value(1) : nullptr)
                    run.click(menu, menu->actionGeometry(action).center());
            },
            [menuOf](Run &run) {
                // A click on a command normally closes the menu; this covers the case where it is
                // still open.
                if (QMenu *menu = menuOf(run))
                    menu->close();
            },
        };
    }
    return steps;
}

// A widget operated on a surface that is not its parent: the host paints it
// and forwards input, and the backstage widget reports what to repaint.
Fixture backstageFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *host = new QWidget;
        host->resize(400, 200);
        auto *backstage = new BackstageWidget(host, host);
        // Created without a parent and not laid out in the host: it appears there only by being
        // painted.
        auto *content = new QWidget;
        auto *layout = new QHBoxLayout(content);
        layout->addWidget(new QPushButton(QStringLiteral("Open"), content));
        layout->addWidget(new QLineEdit(content));
        backstage->setWidget(content, QRect(20, 10, 300, 60));
        host->show();
        if (!QTest::qWaitForWindowExposed(host))
            run.fail(QStringLiteral("the window was not shown"));
        // Registers the window and the component as makeWindow() does, but without a layout, since
        // the content is not a child of the host.
        run.setWindow(host);
        run.setComponent(backstage);
    };
    return fixture;
}

QList<Step> backstageSteps()
{
    // Paints onto an image of the host's size. It is the first step because painting is what
    // attaches the content to its shared window, and it is repeated after changes as a host would.
    const auto paint = [](Run &run) {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        run.component<BackstageWidget>()->paintContent(painter);
    };
    // The host's point over a child of the shown widget.
    const auto over = [](Run &run, const char *className) -> QPoint {
        // Adds the centre of the child, which is relative to the content, to the corner of the
        // geometry. With the content at (20, 10), a button centred on (40, 30) gives the host
        // point (60, 40). That holds for direct children of the content, as both wanted ones are.
        // Without a match the centre of the geometry is used.
        auto *backstage = run.component<BackstageWidget>();
        QWidget *widget = backstage->widget();
        for (QWidget *child : widget->findChildren<QWidget *>()) {
            if (child->inherits(className))
                return backstage->geometry().topLeft() + child->geometry().center();
        }
        return backstage->geometry().center();
    };
    // Builds the event in the host's coordinates and passes it to the entry point for its type. A
    // move names no causing button; a press and a release name the left one. The buttons argument
    // is the state after the event.
    const auto send = [](Run &run, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, run.window()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        auto *backstage = run.component<BackstageWidget>();
        if (type == QEvent::MouseButtonPress)
            backstage->send_mousePressEvent(&event);
        else if (type == QEvent::MouseButtonRelease)
            backstage->send_mouseReleaseEvent(&event);
        else
            backstage->send_mouseMoveEvent(&event);
    };
    return {
        paint,
        [](Run &run) { run.component<BackstageWidget>()->activate(); },
        [over, send](Run &run) { send(run, QEvent::MouseMove, over(run, "QPushButton"), Qt::NoButton); },
        [over, send](Run &run) { send(run, QEvent::MouseButtonPress, over(run, "QPushButton"), Qt::LeftButton); },
        [over, send](Run &run) { send(run, QEvent::MouseButtonRelease, over(run, "QPushButton"), Qt::NoButton); },
        [over, send](Run &run) { send(run, QEvent::MouseButtonPress, over(run, "QLineEdit"), Qt::LeftButton); },
        [over, send](Run &run) { send(run, QEvent::MouseButtonRelease, over(run, "QLineEdit"), Qt::NoButton); },
        [](Run &run) {
            // Follows the click on the line edit, so the letter has a text field to go to.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            run.component<BackstageWidget>()->send_keyPressEvent(&key, run.window()->mapToGlobal(QPoint()));
        },
        paint,
        [](Run &run) {
            // The content can have been deleted by a receiver while the backstage widget lives on.
            if (QWidget *widget = run.component<BackstageWidget>()->widget())
                widget->update();
        },
        paint,
        [](Run &run) { run.component<BackstageWidget>()->deactivate(); },
    };
}

} // namespace

class tst_BaseReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slots in the order of their declaration, so signalCoverage() has to stay
    // last to see what the sweeps reached.
    void sweep_data();
    void sweep();
    // After the sweeps: what they reached of the public signals.
    void signalCoverage();
};

// Each row becomes a run of sweep(), which picks the fixture by this string. A kind that sweep()
// does not name falls into its last branch, the popup menu.
void tst_BaseReceivers::sweep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tab bar") << QStringLiteral("tab bar");
    QTest::newRow("buttons") << QStringLiteral("buttons");
    QTest::newRow("popup menu") << QStringLiteral("popup menu");
    QTest::newRow("backstage widget") << QStringLiteral("backstage widget");
}

void tst_BaseReceivers::sweep()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("tab bar")) {
        Sweep sweep(kind, tabBarFixture());
        sweep.addScenario(QStringLiteral("use"), tabBarSteps());
        // Makes the sweep fail if the steps no longer raise these signals; otherwise a step that
        // stopped working would pass as a sweep without failures.
        sweep.requireSignals({QStringLiteral("currentChanged"), QStringLiteral("tabCloseRequested"),
                              QStringLiteral("tabMoved")});
        // Nothing is tolerated for the tab bar, so a receiver that breaks it in any way fails the
        // test.
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    } else if (kind == QLatin1String("buttons")) {
        Sweep sweep(kind, buttonsFixture());
        sweep.addScenario(QStringLiteral("use"), buttonsSteps());
        // Named with their class, because Qt's widgets in the same window raise signals of the
        // same names and would satisfy a bare one.
        sweep.requireSignals({QStringLiteral("ToggleSwitch::toggled"), QStringLiteral("TextLinkButton::clicked"),
                              QStringLiteral("TextLinkComboBox::currentIndexChanged"),
                              QStringLiteral("ColorButton::colorChanged"),
                              QStringLiteral("ColorPickerButton::colorSelected")});
        // Qt's button reports its new state to accessibility after toggled(),
        // and its combo box announces the new text after the new index.
        sweep.tolerate(QStringLiteral("^(ToggleSwitch|QCheckBox)::toggled"),
                       QStringLiteral("^delete (sender|window|component)$"), QStringLiteral("Qt reads the button"));
        // The first pattern selects the signal, the second the disruption, and the last text is
        // the reason. Both patterns are anchored, so other disruptions of these signals still
        // count as failures.
        sweep.tolerate(QStringLiteral("^(TextLinkComboBox|QComboBox)::(currentIndexChanged|currentTextChanged|activated)"),
                       QStringLiteral("^delete (sender|window|component)$"), QStringLiteral("Qt reads the combo box"));
        // Qt's colour dialog goes on with itself after announcing a new colour
        // and its result (done() after colorSelected(), exec() after finished()).
        sweep.tolerate(QStringLiteral("^QColorDialog::(currentColorChanged|colorSelected|accepted|finished)"),
                       QStringLiteral("^delete (sender|window|component)$"), QStringLiteral("Qt reads the dialog"));
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        // Qt's own widgets fail the same way.
        const QStringList qtFailures = sweep.toleratedFailures().filter(QRegularExpression(QStringLiteral(" / Q\\w+#")));
        // The tolerances hold for the library only because Qt's own widgets fail alike. If Qt's
        // check box stopped failing, this check would fail and show that the tolerance is no
        // longer justified.
        QVERIFY2(!qtFailures.filter(QStringLiteral("QCheckBox#0::toggled(bool) / delete sender")).isEmpty(),
                 qPrintable(sweep.toleratedFailures().join(QLatin1Char('\n'))));
        QVERIFY2(!qtFailures.filter(QStringLiteral("QComboBox#0::currentIndexChanged(int) / delete sender")).isEmpty(),
                 qPrintable(sweep.toleratedFailures().join(QLatin1Char('\n'))));
        // (The third colour dialog of the run is Qt's own, the plain one.)
        for (const QString &plainFailure : {QStringLiteral("QColorDialog#2::currentColorChanged(QColor) / delete window"),
                                            QStringLiteral("QColorDialog#2::finished(int) / delete window")}) {
            // Objects are numbered from zero, so #2 is the third dialog. The message lists all
            // tolerated failures, to show what was found instead.
            QVERIFY2(!sweep.toleratedFailures().filter(plainFailure).isEmpty(),
                     qPrintable(plainFailure + QLatin1Char('\n') + sweep.toleratedFailures().join(QLatin1Char('\n'))));
        }
    } else if (kind == QLatin1String("backstage widget")) {
        Sweep sweep(kind, backstageFixture());
        sweep.addScenario(QStringLiteral("use"), backstageSteps());
        sweep.requireSignals({QStringLiteral("BackstageWidget::changed")});
        // No tolerances here either: the backstage widget has to survive every disruption of its
        // signal.
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    } else {
        Sweep sweep(kind, popupFixture());
        sweep.addScenario(QStringLiteral("use"), popupSteps());
        sweep.requireSignals({QStringLiteral("triggered"), QStringLiteral("aboutToShow"), QStringLiteral("aboutToHide")});
        // QMenu goes on with the menu after announcing that it shows or
        // hides, and after an action's triggered().
        sweep.tolerate(QStringLiteral("^(PopupMenu|QMenu)::(aboutTo(Show|Hide)|triggered|hovered)"),
                       QStringLiteral("^delete (sender|window)$"), QStringLiteral("Qt reads the menu"));
        // And with the action after its hovered() and triggered().
        sweep.tolerate(QStringLiteral("^QAction::(triggered|hovered)"),
                       QStringLiteral("^(delete (window|component)|remove first action)$"),
                       QStringLiteral("Qt reads the action and its menu"));
        // Qt's own menu reads the action it hovered or left current when it
        // hides (ours takes it).
        sweep.tolerate(QStringLiteral("^QMenu::(hovered|aboutToHide)"), QStringLiteral("^remove first action$"),
                       QStringLiteral("Qt reads the menu's action"));
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        // Qt's own menu and its actions fail the same way.
        const QStringList tolerated = sweep.toleratedFailures();
        // Entries are matched as parts of the failure text, so "aboutTo" accepts a failure on
        // showing or on hiding, while the longer ones name an exact signal and disruption.
        for (const QString &plainFailure : {QStringLiteral("QMenu#0::aboutTo"), QStringLiteral("QMenu#0::triggered(QAction*) / delete sender"),
                                            QStringLiteral("QMenu#0::hovered(QAction*) / delete sender"),
                                            QStringLiteral("QAction#32::triggered(bool) / delete window"),
                                            QStringLiteral("QAction#32::hovered() / delete window")}) {
            QVERIFY2(!tolerated.filter(plainFailure).isEmpty(), qPrintable(plainFailure + QLatin1Char('\n') + tolerated.join(QLatin1Char('\n'))));
        }
    }
}

// The library's public classes with a meta-object; the title bar's signals
// are swept in its own test, which accounts for them.
void tst_BaseReceivers::signalCoverage()
{
    // Compares the public signals of these classes with what the sweeps before it reached. A new
    // public class with signals has to be added here, or its signals go unchecked.
    SignalCoverage coverage(QStringLiteral("base"),
                            {&AbstractScrollArea::staticMetaObject, &AbstractScrollWidgetBar::staticMetaObject,
                             &AbstractTab::staticMetaObject, &AbstractTabBar::staticMetaObject,
                             &BackstageWidget::staticMetaObject, &BackstageWidgetBase::staticMetaObject,
                             &ClickLightAnimation::staticMetaObject, &ColorButton::staticMetaObject,
                             &ColorPickerButton::staticMetaObject, &CommonStyle::staticMetaObject,
                             &CustomLayout::staticMetaObject, &MaterialWidget::staticMetaObject,
                             &PopupMenu::staticMetaObject, &ScrollWidgetBar::staticMetaObject,
                             &TextLinkButton::staticMetaObject, &TextLinkComboBox::staticMetaObject,
                             &ToggleSwitch::staticMetaObject, &ToggleSwitchAction::staticMetaObject,
                             &ToolTip::staticMetaObject});
    // Gives the reason along with the exception, so that this signal is not reported as missed.
    coverage.unreachable(QStringLiteral("CommonStyle::widgetPolished"),
                         QStringLiteral("never emitted by this build: declared for application styles derived from it"));
    // Skips with the stated reason where the check does not apply, so that such a run is not
    // mistaken for missing coverage.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

// Creates the QApplication that the widgets and qApp need before any test function runs.
QTEST_MAIN(tst_BaseReceivers)
#include "tst_basereceivers.moc"
