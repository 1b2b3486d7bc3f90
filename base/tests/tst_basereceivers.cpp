// Receivers of the widget bases' signals that delete the sender, its window
// or what it shows, while the user works with it.
#include "abstracttabbar.h"
#include "colorbutton.h"
#include "popupmenu.h"
#include "styleoptiontab.h"
#include "textlinkbutton.h"
#include "toggleswitch.h"

#include "receiversweep.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

using namespace ReceiverSweep;

namespace {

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
    explicit DialogAnswerer(const QColor &color)
        : QObject(qApp), m_color(color)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QColorDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            const QPointer<QColorDialog> guard(dialog);
            const QColor color = m_color;
            QTimer::singleShot(0, qApp, [guard, color] {
                if (guard) {
                    guard->setCurrentColor(color);
                    guard->accept();
                }
            });
            deleteLater();
        }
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
        bar->setTabsClosable(true);
        bar->setMovable(true);
        for (int i = 0; i < 4; ++i)
            bar->addTab(QStringLiteral("Tab %1").arg(i));
        makeWindow(run, bar);
    };
    fixture.disruptions = {
        {QStringLiteral("remove current tab"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<AbstractTabBar>())
                 bar->removeTab(bar->currentIndex());
         }},
        {QStringLiteral("remove every tab"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<AbstractTabBar>()) {
                 while (bar->count() > 0)
                     bar->removeTab(0);
             }
         }},
    };
    return fixture;
}

QList<Step> tabBarSteps()
{
    auto tab = [](Run &run, int index) -> QWidget * { return run.component<AbstractTabBar>()->tabAt(index); };
    return {
        [tab](Run &run) { run.click(tab(run, 2)); },
        [](Run &run) { run.key(run.component<AbstractTabBar>(), Qt::Key_Right); },
        [](Run &run) {
            auto *bar = run.component<AbstractTabBar>();
            QWheelEvent wheel(QPointF(10, 10), bar->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        },
        // Dragging the first tab past the second.
        [tab](Run &run) {
            QPointer<QWidget> first = tab(run, 0);
            if (!first)
                return;
            const QPoint start = first->rect().center();
            QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, start);
            for (int dx = 10; dx <= 3 * first->width() && first; dx += 10) {
                QMouseEvent move(QEvent::MouseMove, start + QPoint(dx, 0), first->mapToGlobal(start + QPoint(dx, 0)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(first, &move);
            }
            if (first)
                QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, start + QPoint(3 * first->width(), 0));
        },
        // The close button, where the style puts it.
        [tab](Run &run) {
            auto *t = qobject_cast<AbstractTab *>(tab(run, 1));
            if (!t)
                return;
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
        QObject::connect(picker, &QAbstractButton::clicked, picker, &ColorPickerButton::selectColor);
        // Qt's own widgets of the same kinds, used the same way.
        auto *check = new QCheckBox(QStringLiteral("Plain"), host);
        auto *plainCombo = new QComboBox(host);
        plainCombo->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        for (QWidget *w : std::initializer_list<QWidget *>{toggle, link, combo, color, picker, check, plainCombo})
            layout->addWidget(w);
        makeWindow(run, host);
        run.addObject(check);
        run.addObject(plainCombo);
    };
    return fixture;
}

template<class T>
T *child(Run &run)
{
    return run.window() ? run.window()->findChild<T *>() : nullptr;
}

// Qt's own widget of a kind, not one of ours derived from it.
template<class T>
T *plain(Run &run)
{
    const QList<T *> all = run.window() ? run.window()->findChildren<T *>() : QList<T *>();
    for (T *candidate : all) {
        if (QByteArray(candidate->metaObject()->className()).startsWith('Q'))
            return candidate;
    }
    return nullptr;
}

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
            if (auto *color = child<ColorButton>(run))
                color->setColor(Qt::green);
        },
        [](Run &run) {
            new DialogAnswerer(Qt::yellow);
            run.click(child<ColorPickerButton>(run));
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
        for (int i = 0; i < 30; ++i) {
            menu->addAction(QStringLiteral("Command %1").arg(i));
            plainMenu->addAction(QStringLiteral("Command %1").arg(i));
        }
        menu->setMaxItemCount(8);
        makeWindow(run, host);
        run.setComponent(menu);
        run.addObject(menu);
        run.addObject(plainMenu);
    };
    fixture.disruptions = {
        {QStringLiteral("remove first action"), [](Run &run, const Emission &) {
             if (auto *menu = run.component<QMenu>(); menu && !menu->actions().isEmpty())
                 delete menu->actions().first();
         }},
    };
    return fixture;
}

QList<Step> popupSteps()
{
    return {
        [](Run &run) { run.component<QMenu>()->popup(run.window()->mapToGlobal(QPoint(10, 10))); },
        [](Run &run) { run.key(run.component<QMenu>(), Qt::Key_Down); },
        [](Run &run) { run.key(run.component<QMenu>(), Qt::Key_PageDown); },
        [](Run &run) { run.key(run.component<QMenu>(), Qt::Key_Return); },
        [](Run &run) { run.component<QMenu>()->popup(run.window()->mapToGlobal(QPoint(10, 10))); },
        [](Run &run) {
            auto *menu = run.component<QMenu>();
            if (QAction *action = menu->actions().value(1))
                run.click(menu, menu->actionGeometry(action).center());
        },
        [](Run &run) { run.component<QMenu>()->close(); },
        [](Run &run) {
            if (auto *menu = plain<QMenu>(run))
                menu->popup(run.window()->mapToGlobal(QPoint(10, 10)));
        },
        [](Run &run) {
            if (auto *menu = plain<QMenu>(run))
                menu->close();
        },
    };
}

} // namespace

class tst_BaseReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sweep_data();
    void sweep();
};

void tst_BaseReceivers::sweep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tab bar") << QStringLiteral("tab bar");
    QTest::newRow("buttons") << QStringLiteral("buttons");
    QTest::newRow("popup menu") << QStringLiteral("popup menu");
}

void tst_BaseReceivers::sweep()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("tab bar")) {
        Sweep sweep(kind, tabBarFixture());
        sweep.addScenario(QStringLiteral("use"), tabBarSteps());
        sweep.requireSignals({QStringLiteral("currentChanged"), QStringLiteral("tabCloseRequested"),
                              QStringLiteral("tabMoved")});
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    } else if (kind == QLatin1String("buttons")) {
        Sweep sweep(kind, buttonsFixture());
        sweep.addScenario(QStringLiteral("use"), buttonsSteps());
        sweep.requireSignals({QStringLiteral("ToggleSwitch::toggled"), QStringLiteral("TextLinkButton::clicked"),
                              QStringLiteral("TextLinkComboBox::currentIndexChanged"),
                              QStringLiteral("ColorButton::colorChanged"),
                              QStringLiteral("ColorPickerButton::colorSelected")});
        // Qt's button reports its new state to accessibility after toggled(),
        // and its combo box announces the new text after the new index.
        sweep.tolerate(QStringLiteral("^(ToggleSwitch|QCheckBox)::toggled"),
                       QStringLiteral("^delete (sender|window|component)$"), QStringLiteral("Qt reads the button"));
        sweep.tolerate(QStringLiteral("^(TextLinkComboBox|QComboBox)::(currentIndexChanged|currentTextChanged|activated)"),
                       QStringLiteral("^delete (sender|window|component)$"), QStringLiteral("Qt reads the combo box"));
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        // Qt's own widgets fail the same way.
        const QStringList qtFailures = sweep.toleratedFailures().filter(QRegularExpression(QStringLiteral(" / Q\\w+#")));
        QVERIFY2(!qtFailures.filter(QStringLiteral("QCheckBox#0::toggled(bool) / delete sender")).isEmpty(),
                 qPrintable(sweep.toleratedFailures().join(QLatin1Char('\n'))));
        QVERIFY2(!qtFailures.filter(QStringLiteral("QComboBox#0::currentIndexChanged(int) / delete sender")).isEmpty(),
                 qPrintable(sweep.toleratedFailures().join(QLatin1Char('\n'))));
    } else {
        Sweep sweep(kind, popupFixture());
        sweep.addScenario(QStringLiteral("use"), popupSteps());
        sweep.requireSignals({QStringLiteral("triggered"), QStringLiteral("aboutToShow"), QStringLiteral("aboutToHide")});
        // QMenu goes on with the menu after announcing that it shows or hides.
        sweep.tolerate(QStringLiteral("^(PopupMenu|QMenu)::aboutTo(Show|Hide)"), QStringLiteral("^delete (sender|window)$"),
                       QStringLiteral("Qt reads the menu"));
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        // Qt's own menu fails the same way.
        QVERIFY2(!sweep.toleratedFailures().filter(QStringLiteral("QMenu#0::aboutTo")).isEmpty(),
                 qPrintable(sweep.toleratedFailures().join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(tst_BaseReceivers)
#include "tst_basereceivers.moc"
