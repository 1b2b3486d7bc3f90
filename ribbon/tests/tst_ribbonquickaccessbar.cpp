/*
 * Drives a quick access bar together with the customization object found among its children, and
 * checks that both agree on which actions show, in which order, and where separators stand.
 * Changes reach the bar by three routes: its own calls, the entries of its customize menu, and
 * setActions() on the customization. The menu is not opened on screen; its aboutToShow and
 * aboutToHide signals are emitted by hand, which fills and empties it. Many checks compare one
 * string that describes the bar's content. Bars are local to their test, so no bar state passes
 * from one test to the next.
 */
#include <QtTest/QtTest>

#include "actiongroupcustomization_p.h"
#include "ribbonbar.h"
#include "ribbonquickaccessbar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QToolButton>

namespace {

// Fixes the two style values the tests depend on. Whether the menu starts with a title entry
// follows from the style, so counting entries would otherwise give different numbers on different
// platforms.
class SectionStyle : public QProxyStyle
{
public:
    SectionStyle(bool sections, int iconSize) : QProxyStyle(QStringLiteral("fusion")), m_sections(sections), m_iconSize(iconSize) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        if (hint == SH_Menu_SupportsSections)
            return m_sections ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // A bar that reports 23 or 11 as its icon size can only have read it here, which is what
        // styleChangeIconSize() relies on.
        if (metric == PM_SmallIconSize)
            return m_iconSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    bool m_sections;
    int m_iconSize;
};

ActionGroupCustomization *customization(QWidget *bar)
{
    // The result is used unchecked by the callers, so they rely on a bar having its customization
    // as soon as it is constructed.
    return bar->findChild<ActionGroupCustomization *>();
}

// What the bar shows, its customize button left out: texts, "|" for a separator.
QString shown(RibbonQuickAccessBar *bar)
{
    QStringList parts;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        // The customize button is an action of the bar too: a fresh bar has one action, yet its
        // text here is empty.
        if (action == bar->actionCustomizeButton())
            continue;
        // A separator is known by its flag and not by its text. The actions A, separator, B and
        // the customize button give "A | B".
        parts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    return parts.join(QLatin1Char(' '));
}

// Separators only between two shown actions.
bool separatorsSound(RibbonQuickAccessBar *bar)
{
    const QString text = shown(bar);
    // "| A" fails the first test, "A |" the second and "A | | B" the third. An empty text passes
    // all three, which a bar with everything hidden needs.
    return !text.startsWith(QLatin1Char('|')) && !text.endsWith(QLatin1Char('|')) && !text.contains(QStringLiteral("| |"));
}

// Opens the customize menu and ticks or unticks the entry with the text.
void toggleInMenu(RibbonQuickAccessBar *bar, const QString &text)
{
    QMenu *menu = customization(bar)->menu();
    // The entries exist only between aboutToShow and aboutToHide, so the signal comes before the
    // search.
    Q_EMIT menu->aboutToShow();
    QAction *entry = nullptr;
    const QList<QAction *> entries = menu->actions();
    for (QAction *candidate : entries) {
        if (candidate->text() == text)
            entry = candidate;
    }
    // A failed check returns from this helper only; the calling test is marked as failed but goes
    // on with its next statement.
    QVERIFY2(entry != nullptr, qPrintable(text));
    // Triggering a checkable entry flips it, so the same call hides a shown action and brings back
    // a hidden one.
    entry->trigger();
    Q_EMIT menu->aboutToHide();
}

} // namespace

class tst_RibbonQuickAccessBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newBar();
    void customizeButtonStaysLast();
    void hideAndShowKeepPlace_data();
    void hideAndShowKeepPlace();
    void separatorsThroughMenu();
    void separatorsNeverFirstLastOrDoubled_data();
    void separatorsNeverFirstLastOrDoubled();
    void menuEntries();
    void menuSection_data();
    void menuSection();
    void removedByApplication();
    void destroyedAction();
    void setActionsSeparators();
    void setActionsKeepsApplicationSeparators();
    void setActionsVisibility();
    void styleChangeIconSize();
    void deletedWithHiddenActions();
};

void tst_RibbonQuickAccessBar::init()
{
    // The warning filter lasts for one test function, so it is set again before each. The negative
    // lookahead lets through messages that begin with "This plugin does not support ", which
    // platform plugins print for features they lack.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonQuickAccessBar::newBar()
{
    RibbonQuickAccessBar bar;
    // The one action is the customize button, which visibleCount() does not include.
    QCOMPARE(bar.actions().size(), 1);
    QCOMPARE(bar.visibleCount(), 0);
    QAction *customize = bar.actionCustomizeButton();
    QVERIFY(customize != nullptr);
    QCOMPARE(customize->property("__orv_Action_Invisible").toBool(), true);
    QCOMPARE(customize->toolTip(), RibbonBar::tr_compatible("Customize Quick Access Toolbar..."));
    QWidget *button = bar.widgetForAction(customize);
    QVERIFY(button != nullptr);
    QCOMPARE(button->objectName(), QStringLiteral("OrvRibbonQuickAccessButton"));
    // The button and the customization share one menu object, so what the customization fills in
    // is what the button opens.
    QCOMPARE(qobject_cast<QToolButton *>(button)->menu(), customization(&bar)->menu());
    // Half as wide as a plain tool button of the same style, as high.
    QToolButton plain;
    // The size hint depends on style and font, so both are copied before comparing. Halving is
    // integer division: a plain width of 23 would ask for 11.
    plain.setStyle(button->style());
    plain.setFont(button->font());
    QCOMPARE(button->sizeHint(), QSize(plain.sizeHint().width() / 2, plain.sizeHint().height()));
    QVERIFY(customization(&bar)->actions().isEmpty());
}

void tst_RibbonQuickAccessBar::customizeButtonStaysLast()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    bar.addAction(QStringLiteral("B"));
    bar.insertAction(a, new QAction(QStringLiteral("C"), &bar));
    QCOMPARE(bar.actions().last(), bar.actionCustomizeButton());
    QCOMPARE(shown(&bar), QStringLiteral("C A B"));
    // Three actions were added and 1 is expected, so visibleCount() must not be read as the number
    // of actions in the bar.
    QCOMPARE(bar.visibleCount(), 1);
    // The customization records the bar's actions in the bar's order of arrival.
    QCOMPARE(customization(&bar)->actions().size(), 3);
}

void tst_RibbonQuickAccessBar::hideAndShowKeepPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("throughMenu");
    // Four positions and two routes give eight rows, so the first and last places are covered as
    // well as the middle ones.
    for (const char *text : { "A", "B", "C", "D" }) {
        QTest::addRow("%s, menu", text) << QString::fromLatin1(text) << true;
        QTest::addRow("%s, call", text) << QString::fromLatin1(text) << false;
    }
}

void tst_RibbonQuickAccessBar::hideAndShowKeepPlace()
{
    QFETCH(QString, text);
    QFETCH(bool, throughMenu);
    RibbonQuickAccessBar bar;
    QAction *target = nullptr;
    for (const char *name : { "A", "B", "C", "D" }) {
        QAction *action = bar.addAction(QString::fromLatin1(name));
        if (action->text() == text)
            target = action;
    }
    if (throughMenu)
        toggleInMenu(&bar, text);
    else
        bar.setActionVisible(target, false);
    QVERIFY(!bar.isActionVisible(target));
    // A hidden action has no widget left: it is taken out of the bar, not just made invisible.
    QVERIFY(bar.widgetForAction(target) == nullptr);
    QVERIFY(!shown(&bar).contains(text));
    // The customization still records all four actions. That record is what lets the action return
    // to its old place and not to the end.
    QCOMPARE(customization(&bar)->actions().size(), 4);
    if (throughMenu)
        toggleInMenu(&bar, text);
    else
        bar.setActionVisible(target, true);
    QVERIFY(bar.isActionVisible(target));
    QCOMPARE(shown(&bar), QStringLiteral("A B C D"));
    QCOMPARE(bar.actions().last(), bar.actionCustomizeButton());
}

void tst_RibbonQuickAccessBar::separatorsThroughMenu()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    bar.addSeparator();
    bar.addAction(QStringLiteral("B"));
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
    toggleInMenu(&bar, QStringLiteral("A"));
    // Hiding A would leave the separator in front, so it goes too, and it comes back with A.
    QCOMPARE(shown(&bar), QStringLiteral("B"));
    toggleInMenu(&bar, QStringLiteral("A"));
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
    // Through setActionVisible the separator waits for the next menu toggle.
    bar.setActionVisible(a, false);
    toggleInMenu(&bar, QStringLiteral("B"));
    QCOMPARE(shown(&bar), QString());
    bar.setActionVisible(a, true);
    // B is still hidden here, so A stands without a separator until the menu toggle of B puts both
    // back.
    QCOMPARE(shown(&bar), QStringLiteral("A"));
    toggleInMenu(&bar, QStringLiteral("B"));
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
}

void tst_RibbonQuickAccessBar::separatorsNeverFirstLastOrDoubled_data()
{
    QTest::addColumn<QStringList>("toggles");
    QTest::newRow("first") << QStringList{ "A" };
    QTest::newRow("last") << QStringList{ "C" };
    QTest::newRow("middle") << QStringList{ "B" };
    QTest::newRow("first two") << QStringList{ "A", "B" };
    QTest::newRow("last two") << QStringList{ "B", "C" };
    QTest::newRow("all") << QStringList{ "A", "B", "C" };
    // The actions come back in another order than they went: B stands alone first, then gains a
    // neighbour on its left, then one on its right.
    QTest::newRow("all and back") << QStringList{ "A", "B", "C", "B", "A", "C" };
    QTest::newRow("ends") << QStringList{ "A", "C" };
}

void tst_RibbonQuickAccessBar::separatorsNeverFirstLastOrDoubled()
{
    QFETCH(QStringList, toggles);
    RibbonQuickAccessBar bar;
    // The list starts and ends with a separator and has a doubled one in the middle, so each of
    // the three conditions in separatorsSound() would fail if the rule did not run.
    bar.addSeparator();
    bar.addAction(QStringLiteral("A"));
    bar.addSeparator();
    bar.addSeparator();
    bar.addAction(QStringLiteral("B"));
    bar.addSeparator();
    bar.addAction(QStringLiteral("C"));
    bar.addSeparator();
    // The first toggle runs the separator rule.
    QSet<QString> hidden;
    for (const QString &text : std::as_const(toggles)) {
        toggleInMenu(&bar, text);
        if (hidden.contains(text))
            hidden.remove(text);
        else
            hidden.insert(text);
        QVERIFY2(separatorsSound(&bar), qPrintable(shown(&bar)));
        // Besides the separators, the toggled action must have changed and the other two must not.
        for (const char *name : { "A", "B", "C" })
            QCOMPARE(shown(&bar).contains(QLatin1String(name)), !hidden.contains(QLatin1String(name)));
    }
}

void tst_RibbonQuickAccessBar::menuEntries()
{
    // A widget does not own the style set on it, so the style is declared before the bar and
    // outlives it. With sections off there is no title entry, and indexes 0 and 1 are A and B.
    SectionStyle style(false, 16);
    RibbonQuickAccessBar bar;
    bar.setStyle(&style);
    bar.addAction(QStringLiteral("A"));
    bar.addSeparator();
    bar.addAction(QStringLiteral("B"));
    QSignalSpy spy(&bar, &RibbonQuickAccessBar::showCustomizeMenu);
    QMenu *menu = customization(&bar)->menu();
    toggleInMenu(&bar, QStringLiteral("B"));
    Q_EMIT menu->aboutToShow();
    // One signal comes from the aboutToShow inside toggleInMenu() and one from the emit just
    // above.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().at(0).value<QMenu *>(), menu);
    const QList<QAction *> entries = menu->actions();
    // The separator gets no entry. The hidden B keeps one, unticked, as the way to show it again.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("A"));
    QVERIFY(entries.at(0)->isChecked());
    QCOMPARE(entries.at(1)->text(), QStringLiteral("B"));
    QVERIFY(!entries.at(1)->isChecked());
    Q_EMIT menu->aboutToHide();
    QVERIFY(menu->actions().isEmpty());
}

void tst_RibbonQuickAccessBar::menuSection_data()
{
    QTest::addColumn<bool>("sections");
    QTest::newRow("sections") << true;
    QTest::newRow("no sections") << false;
}

void tst_RibbonQuickAccessBar::menuSection()
{
    QFETCH(bool, sections);
    SectionStyle style(sections, 16);
    RibbonQuickAccessBar bar;
    bar.setStyle(&style);
    bar.addAction(QStringLiteral("A"));
    QMenu *menu = customization(&bar)->menu();
    Q_EMIT menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    QCOMPARE(entries.size(), sections ? 2 : 1);
    if (sections) {
        // A section title is a separator that carries text, so it counts as a second entry beside
        // A.
        QVERIFY(entries.first()->isSeparator());
        QCOMPARE(entries.first()->text(), RibbonBar::tr_compatible(OrvRibbonCustomizeQuickAccessToolBarString));
    }
    Q_EMIT menu->aboutToHide();
}

void tst_RibbonQuickAccessBar::removedByApplication()
{
    SectionStyle style(false, 16);
    RibbonQuickAccessBar bar;
    bar.setStyle(&style);
    QAction *a = bar.addAction(QStringLiteral("A"));
    bar.addAction(QStringLiteral("B"));
    toggleInMenu(&bar, QStringLiteral("B"));
    bar.removeAction(a);
    QMenu *menu = customization(&bar)->menu();
    Q_EMIT menu->aboutToShow();
    // B was taken out through the menu and keeps its entry; A was removed by the application and
    // loses it. The customization has to tell these two removals apart.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("B"));
    QVERIFY(!menu->actions().first()->isChecked());
    Q_EMIT menu->aboutToHide();
}

void tst_RibbonQuickAccessBar::destroyedAction()
{
    RibbonQuickAccessBar bar;
    // Without a parent the action belongs to the test, which can delete it while the bar lives.
    auto *a = new QAction(QStringLiteral("A"));
    bar.addAction(a);
    bar.addAction(QStringLiteral("B"));
    bar.setActionVisible(a, false);
    // Hidden, the bar no longer holds it; its destruction must still drop its record.
    delete a;
    QCOMPARE(customization(&bar)->actions().size(), 1);
    // Filling the menu goes through the records, so a leftover record of the deleted action would
    // be touched here.
    toggleInMenu(&bar, QStringLiteral("B"));
    QCOMPARE(shown(&bar), QString());
}

void tst_RibbonQuickAccessBar::setActionsSeparators()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    QAction *b = bar.addAction(QStringLiteral("B"));
    ActionGroupCustomization *custom = customization(&bar);
    // A null in the first list stands for a separator; the second list names the actions to hide.
    custom->setActions({ a, nullptr, b }, {});
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
    QPointer<QAction> separator = custom->actions().at(1) == nullptr ? bar.actions().at(1) : nullptr;
    QVERIFY(!separator.isNull());
    QVERIFY(separator->isSeparator());
    QCOMPARE(separator->parent(), &bar);
    QCOMPARE(custom->actions(), QList<QAction *>({ a, nullptr, b }));
    custom->setActions({ b, a }, {});
    // The separator made by setActions() is deleted within the call that no longer needs it,
    // without waiting for the event loop.
    QVERIFY(separator.isNull());
    QCOMPARE(shown(&bar), QStringLiteral("B A"));
    // Leading, trailing and doubled nulls collapse: of four nulls one separator is left.
    custom->setActions({ nullptr, a, nullptr, nullptr, b, nullptr }, {});
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
    custom->clear();
    QCOMPARE(shown(&bar), QString());
    QCOMPARE(bar.actions().size(), 1);
}

void tst_RibbonQuickAccessBar::setActionsKeepsApplicationSeparators()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    QPointer<QAction> separator = bar.addSeparator();
    QAction *b = bar.addAction(QStringLiteral("B"));
    // Separators from addSeparator() also have the bar as parent, so the parent alone does not
    // tell them from those setActions() makes and deletes.
    QCOMPARE(separator->parent(), &bar);
    ActionGroupCustomization *custom = customization(&bar);
    custom->setActions(custom->actions(), {});
    QVERIFY(!separator.isNull());
    QCOMPARE(shown(&bar), QStringLiteral("A | B"));
    // The separator now shown is another object. The application's own has left the bar but stays
    // alive, also after the later setActions() and clear().
    QVERIFY(!bar.actions().contains(separator.data()));
    custom->setActions({ a, b }, {});
    custom->clear();
    QVERIFY(!separator.isNull());
}

void tst_RibbonQuickAccessBar::setActionsVisibility()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    QAction *b = bar.addAction(QStringLiteral("B"));
    QAction fresh(QStringLiteral("N"));
    bar.setActionVisible(b, false);
    ActionGroupCustomization *custom = customization(&bar);
    // With an empty hidden list, B keeps the hidden state it had and the new action is shown.
    custom->setActions({ a, &fresh, b }, {});
    QCOMPARE(shown(&bar), QStringLiteral("A N"));
    QCOMPARE(custom->actions(), QList<QAction *>({ a, &fresh, b }));
    // A list of hidden actions decides alone.
    custom->setActions({ a, &fresh, b }, { a });
    QCOMPARE(shown(&bar), QStringLiteral("N B"));
    bar.setActionVisible(a, true);
    QCOMPARE(shown(&bar), QStringLiteral("A N B"));
    // The new action is destroyed before the bar, being declared after it, so it is taken out
    // first.
    custom->clear();
}

void tst_RibbonQuickAccessBar::styleChangeIconSize()
{
    SectionStyle large(false, 23);
    SectionStyle small(false, 11);
    RibbonQuickAccessBar bar;
    bar.setStyle(&large);
    QCOMPARE(bar.iconSize(), QSize(23, 23));
    bar.setStyle(&small);
    QCOMPARE(bar.iconSize(), QSize(11, 11));
}

void tst_RibbonQuickAccessBar::deletedWithHiddenActions()
{
    // Declared outside the block, this action outlives the bar and can be asked afterwards who
    // still refers to it.
    QAction kept(QStringLiteral("K"));
    QPointer<QAction> separator;
    {
        RibbonQuickAccessBar bar;
        bar.addAction(&kept);
        bar.addAction(QStringLiteral("B"));
        customization(&bar)->setActions({ &kept, nullptr, bar.actions().at(1) }, {});
        separator = bar.actions().at(1);
        bar.setActionVisible(&kept, false);
    }
    QVERIFY(separator.isNull());
    // A hidden action is not among the bar's actions, yet no object may stay associated with it
    // once the bar is gone.
    QVERIFY(kept.associatedObjects().isEmpty());
}

QTEST_MAIN(tst_RibbonQuickAccessBar)
#include "tst_ribbonquickaccessbar.moc"
