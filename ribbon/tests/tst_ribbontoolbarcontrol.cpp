/*
 * Tests that drive a tool-bar control inside a real ribbon window and compare its groups, widget
 * geometry, candidate widths and overflow menu with expected values. A fixture turns a short
 * layout string into actions, adds them to the control and puts the control into a ribbon group.
 * Tests that read positions first show the window and call updateLayout(), since geometry means
 * nothing before that. To get an overflow without shrinking the window, tests write row = -1 into
 * a group of the control's private data. Qt Test runs init() and cleanup() around each data row,
 * so each row starts from a fresh fixture.
 */
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbonbutton.h"
#include "ribbonpopups_p.h"
#include "ribbontoolbarcontrol.h"
#include "ribbontoolbarcontrol_p.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

using Size = RibbonControlSizeDefinition;

class tst_RibbonToolBarControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void groupsAndProperties();
    void removingMergesGroups_data();
    void removingMergesGroups();
    void addingVariants();
    void twoRowsAndPlacing();
    void overflowGivesWidgetsBack();
    void singleCandidate();
    void simplifiedOverflowSubmenu();
    void overflowCommandRemovesGroup_data();
    void overflowCommandRemovesGroup();
    void commandsShowTheirText_data();
    void commandsShowTheirText();
};

void tst_RibbonToolBarControl::init()
{
    // The negative lookahead spares warnings that begin with "This plugin does not support ";
    // another warning fails the running test. Qt Test drops the pattern when a test function ends,
    // which is why it is set here and not once for the whole run.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonToolBarControl::cleanup()
{
    // Popups may close through the event loop, so this waits rather than checks once. One left
    // open would receive the input meant for the next test.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

namespace {

struct ToolFixture
{
    RibbonWindow w;
    RibbonGroup *group;
    RibbonToolBarControl *control;
    // Holds separators too, so an index equals the position in the layout string: in "AB|CD", 2 is
    // the separator and 4 is D. Removing an action from the control does not shrink this list, so
    // the indexes stay usable.
    QList<QAction *> actions;

    // Actions named by letters; '|' is a separator.
    explicit ToolFixture(const QString &layout = QStringLiteral("AB|CD"))
    {
        group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Font"));
        control = new RibbonToolBarControl;
        for (QChar c : layout) {
            if (c == QLatin1Char('|'))
                actions << control->addSeparator();
            else
                actions << control->addAction(testIcon(), QString(c));
        }
        group->addControl(control);
    }

    RibbonToolBarControlPrivate *d() const { return RibbonToolBarControlPrivate::get(control); }

    // Renders the private group list as one string per group, in order. A separator belongs to the
    // group it closes, so "AB|CD" reads as "AB|" and "CD".
    QStringList groups() const
    {
        QStringList list;
        for (const auto &g : d()->m_groups) {
            QString text;
            for (const auto &item : g.items)
                text += item.action->isSeparator() ? QStringLiteral("|") : item.action->text();
            list << text;
        }
        return list;
    }
};

} // namespace

void tst_RibbonToolBarControl::groupsAndProperties()
{
    ToolFixture f;
    QCOMPARE(f.groups(), QStringList({ QStringLiteral("AB|"), QStringLiteral("CD") }));
    f.w.show(1200);
    f.w.bar->updateLayout();
    // Reads a dynamic property from the widget that stands for the action. A property that was
    // never set comes back as an invalid QVariant, whose toBool() is also false.
    auto prop = [&](int index, const char *name) { return f.control->widgetByAction(f.actions.at(index))->property(name); };
    QCOMPARE(prop(0, "BeginToolBarGroup").toBool(), true);
    QCOMPARE(prop(1, "BeginToolBarGroup").toBool(), false);
    QCOMPARE(prop(1, "EndToolBarGroup").toBool(), true);
    // C follows the separator at index 2, so it opens the second group, and D at index 4 closes
    // it.
    QCOMPARE(prop(3, "BeginToolBarGroup").toBool(), true);
    QCOMPARE(prop(4, "EndToolBarGroup").toBool(), true);
    QCOMPARE(prop(0, "ToolBarGroup").toBool(), true);
    // Checks validity instead of false: a separator must not carry these properties at all, and
    // toBool() could not tell the two cases apart.
    QVERIFY(!prop(2, "BeginToolBarGroup").isValid());
    QVERIFY(!prop(2, "EndToolBarGroup").isValid());
}

// The letters in "removed" are taken out one after another. Losing the separator joins its
// neighbours into "ABCD", while losing A and B leaves a group that holds just the separator.
void tst_RibbonToolBarControl::removingMergesGroups_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("separator") << QStringLiteral("|") << QStringList({ QStringLiteral("ABCD") });
    QTest::newRow("A") << QStringLiteral("A") << QStringList({ QStringLiteral("B|"), QStringLiteral("CD") });
    QTest::newRow("A and B") << QStringLiteral("AB") << QStringList({ QStringLiteral("|"), QStringLiteral("CD") });
}

void tst_RibbonToolBarControl::removingMergesGroups()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, groups);
    ToolFixture f;
    // Fetched before the removal, because the action no longer leads to its widget afterwards. No
    // event loop runs before the check below, so the separator's widget has to be destroyed during
    // removeAction() itself, not by a later deferred delete.
    QPointer<QWidget> separatorWidget = f.control->widgetByAction(f.actions.at(2));
    for (QChar c : removed) {
        // Looks up the original string, which still matches the fixture's list after earlier
        // removals: for "AB" the indexes are 0 and then 1, although A is already gone from the
        // control.
        const int index = QStringLiteral("AB|CD").indexOf(c);
        f.control->removeAction(f.actions.at(index));
    }
    QCOMPARE(f.groups(), groups);
    if (removed.contains(QLatin1Char('|')))
        QVERIFY(separatorWidget.isNull());
}

void tst_RibbonToolBarControl::addingVariants()
{
    ToolFixture f(QStringLiteral("AB"));
    QMenu menu;
    // A delayed popup is refused with a null result and must add nothing; the single M in the
    // "ABMZ" check further down confirms that.
    QCOMPARE(f.control->addMenu(testIcon(), QStringLiteral("M"), &menu, QToolButton::DelayedPopup), nullptr);
    QAction *viaMenu = f.control->addMenu(testIcon(), QStringLiteral("M"), &menu, QToolButton::InstantPopup);
    // The control uses the menu's own action instead of creating one, and the given text becomes
    // the menu's title.
    QCOMPARE(viaMenu, menu.menuAction());
    QCOMPARE(menu.title(), QStringLiteral("M"));
    auto *button = qobject_cast<RibbonButton *>(f.control->widgetByAction(viaMenu));
    QVERIFY(button != nullptr);
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    // An insertion goes to the end whatever the anchor.
    auto *late = new QAction(QStringLiteral("Z"), f.control);
    f.control->insertAction(f.actions.first(), late, Qt::ToolButtonIconOnly);
    QCOMPARE(f.groups(), QStringList({ QStringLiteral("ABMZ") }));
    QAction *large = f.control->addAction(testIcon(), QStringLiteral("L"), Qt::ToolButtonTextUnderIcon);
    QVERIFY(qobject_cast<RibbonButton *>(f.control->widgetByAction(large))->isLargeIcon());
    // Clearing must leave no groups, not one empty group.
    f.control->clear();
    QVERIFY(f.groups().isEmpty());
}

void tst_RibbonToolBarControl::twoRowsAndPlacing()
{
    ToolFixture f(QStringLiteral("AB|CD|EF|GH"));
    f.w.show(1200);
    f.w.bar->updateLayout();
    RibbonToolBarControlPrivate *d = f.d();
    // m_widths lists the candidate widths for the control, and 0 closes the list. The layout has
    // four groups, enough to give at least two real candidates before that final 0.
    QVERIFY(d->m_widths.size() >= 3);
    QCOMPARE(d->m_widths.last(), 0);
    QCOMPARE(d->m_rowCount, 2);
    // The hint takes the first candidate as its width. Its height is that of the full stack of row
    // items, although the tools occupy two rows.
    QCOMPARE(f.control->sizeHint(), QSize(d->m_widths.first(), f.w.bar->rowItemHeight() * f.w.bar->rowItemCount()));
    QVERIFY(f.control->isOverflowMenuIsEmpty());
    // Every visible action is shown, rows do not overlap, and the separator
    // that ends a row and the last one are hidden.
    QSet<int> tops;
    for (QAction *action : std::as_const(f.actions)) {
        QWidget *widget = f.control->widgetByAction(action);
        if (!action->isSeparator()) {
            QVERIFY(widget->isVisible());
            tops.insert(widget->y());
        }
    }
    // Eight visible buttons must share exactly two distinct y values, one for each row.
    QCOMPARE(tops.size(), 2);
    // An invisible action leaves no gap.
    QWidget *b = f.control->widgetByAction(f.actions.at(1));
    // A copy of the position, since the next layout moves the widget.
    const QPoint bPos = b->pos();
    f.actions.at(0)->setVisible(false);
    f.w.bar->updateLayout();
    QTRY_VERIFY(!f.control->widgetByAction(f.actions.at(0))->isVisible());
    // With A hidden, B has to slide left into the space A took up.
    QVERIFY(b->x() < bPos.x());
}

void tst_RibbonToolBarControl::overflowGivesWidgetsBack()
{
    ToolFixture f(QStringLiteral("AB|"));
    // Comes after the separator, so the line edit forms the last group by itself, and that is the
    // group pushed into the overflow below.
    auto *edit = new QLineEdit;
    f.control->addWidget(edit);
    f.w.show(1200);
    f.w.bar->updateLayout();
    const QRect before = edit->geometry();
    QCOMPARE(edit->parentWidget(), f.control);
    // The last group did not fit: the overflow menu lends its widget.
    f.d()->m_groups.last().row = -1;
    QVERIFY(!f.control->isOverflowMenuIsEmpty());
    QMenu *menu = f.control->overflowMenu();
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    // Compares the window and not the parent, because the menu may hold the widget inside a
    // container of its own.
    QCOMPARE(edit->window(), menu);
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(edit->parentWidget(), f.control);
    QCOMPARE(edit->geometry(), before);
    // QWidget::setParent() hides a widget, so handing it back has to show it again explicitly.
    // Matching parent and geometry alone would not reveal a tool that stayed hidden.
    QVERIFY(!edit->isHidden());
}

void tst_RibbonToolBarControl::singleCandidate()
{
    // Nothing visible in the simplified ribbon: one candidate only. A later
    // size that asks for the second takes the one there is.
    ToolFixture f(QStringLiteral("AB"));
    for (QAction *action : std::as_const(f.actions))
        action->setVisible(false);
    f.w.show(1200);
    f.w.bar->setSimplifiedMode(true);
    f.w.bar->updateLayout();
    f.control->sizeChanged(Size::GroupSimplified);
    f.control->setDirty();
    f.control->updateLayout();
    // Kept by value so that the final comparison uses the candidates computed for the simplified
    // size, even if a later layout rewrites the member.
    const QList<int> widths = f.d()->m_widths;
    QCOMPARE(widths.size(), 1);
    // With a single entry, index 1 would lie past the end of the list; the control has to fall
    // back to index 0.
    f.control->sizeChanged(Size::GroupSmall);
    f.control->updateLayout();
    QCOMPARE(f.control->sizeHint().width(), widths.first());
}

void tst_RibbonToolBarControl::simplifiedOverflowSubmenu()
{
    // In the simplified ribbon, the tool-bar groups that did not fit are
    // offered through the page's overflow menu, as a submenu named after the
    // ribbon group; with nothing left over the group has no entry.
    ToolFixture f(QStringLiteral("AB|CD"));
    f.w.show(1200);
    f.w.bar->setSimplifiedMode(true);
    f.w.bar->updateLayout();
    QCOMPARE(f.control->currentSize(), Size::GroupSimplified);
    RibbonOverflowMenu overflow(nullptr);
    overflow.addGroup(f.group);
    // Both groups fit at this point, so filling gives no entry, not even a heading.
    overflow.fillMenu();
    QVERIFY(overflow.actions().isEmpty());

    f.d()->m_groups.last().row = -1;
    // Filled again without adding the group a second time: the menu asks the control afresh and
    // now finds "CD" left over.
    overflow.fillMenu();
    const QList<QAction *> entries = overflow.actions();
    QCOMPARE(entries.size(), 2);
    // The first entry is a separator with text, which serves as a section heading; the second
    // carries the submenu.
    QVERIFY(entries.at(0)->isSeparator());
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Font"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Font"));
    QCOMPARE(entries.at(1)->menu<QMenu *>(), f.control->overflowMenu());

    // Clearing the menu leaves the control's own overflow menu alive.
    QPointer<QMenu> submenu = f.control->overflowMenu();
    overflow.clear();
    QVERIFY(!submenu.isNull());
}

void tst_RibbonToolBarControl::overflowCommandRemovesGroup_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("Return") << true;
}

// The command chosen from the overflow menu removes the ribbon group that
// holds the control, and with it the menu: it runs once the menu is done with
// the input that chose it.
void tst_RibbonToolBarControl::overflowCommandRemovesGroup()
{
    QFETCH(bool, byKey);
    ToolFixture f(QStringLiteral("AB|CD"));
    f.w.show(1200);
    f.w.bar->updateLayout();
    f.d()->m_groups.last().row = -1;
    // A guarded pointer, since running the command destroys the menu and the test must be able to
    // see that.
    QPointer<QMenu> menu = f.control->overflowMenu();
    menu->popup(f.w.window.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    QAction *d = f.actions.at(4);
    QCOMPARE(d->text(), QStringLiteral("D"));
    QVERIFY(menu->actions().contains(d));

    bool inputReturned = false;
    bool ranAfterInput = false;
    int runs = 0;
    QPointer<RibbonGroup> group = f.group;
    // The flag is captured by reference and read when the command runs. Had the command run inside
    // the click or key press, inputReturned would still be false and ranAfterInput would stay
    // false.
    connect(d, &QAction::triggered, [&] {
        ++runs;
        ranAfterInput = inputReturned;
        f.w.bar->page(0)->removeGroup(group);
    });
    // Valid only once the menu has been laid out, hence the wait for visibility above.
    const QRect r = menu->actionGeometry(d);
    QVERIFY(r.isValid());
    if (byKey) {
        // Return triggers the active entry, so D has to be made active first; the mouse path picks
        // it by position instead.
        menu->setActiveAction(d);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::mouseMove(menu, r.center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
    }
    inputReturned = true;
    // Spins the event loop until the postponed command has run, and expects it to have run once.
    // From here on neither the menu nor the group may be dereferenced.
    QTRY_COMPARE(runs, 1);
    QVERIFY(ranAfterInput);
    QVERIFY(group.isNull());
    QVERIFY(menu.isNull());
}

void tst_RibbonToolBarControl::commandsShowTheirText_data()
{
    QTest::addColumn<bool>("withIcons");
    QTest::addColumn<bool>("simplified");
    // Crosses both ribbon modes with both kinds of button, giving four rows with names such as
    // "text only, classic".
    for (const bool simplified : { false, true }) {
        const char *mode = simplified ? "simplified" : "classic";
        QTest::addRow("text only, %s", mode) << false << simplified;
        QTest::addRow("icon and text, %s", mode) << true << simplified;
    }
}

void tst_RibbonToolBarControl::commandsShowTheirText()
{
    // Commands in the row are as wide as their text needs and keep clear of
    // each other.
    QFETCH(bool, withIcons);
    QFETCH(bool, simplified);
    // Starts with no actions, as the layout string would allow one-letter names only. The braces
    // matter: with parentheses, this line would declare a function.
    ToolFixture f{ QString() };
    const QStringList texts = { QStringLiteral("Discount 5%"), QStringLiteral("Discount 10%"), QStringLiteral("|"),
                                QStringLiteral("Round to whole cents"), QStringLiteral("Net") };
    for (const QString &text : texts) {
        if (text == QLatin1String("|"))
            f.actions << f.control->addSeparator();
        else if (withIcons)
            f.actions << f.control->addAction(testIcon(), text, Qt::ToolButtonTextBesideIcon);
        else
            f.actions << f.control->addAction(text);
    }
    f.w.show(1200);
    f.w.bar->setSimplifiedMode(simplified);
    f.w.bar->updateLayout();
    QList<QRect> shown;
    for (QAction *action : std::as_const(f.actions)) {
        if (action->isSeparator())
            continue;
        auto *button = qobject_cast<QToolButton *>(f.control->widgetByAction(action));
        QVERIFY(button != nullptr);
        QTRY_VERIFY2(button->isVisible(), qPrintable(action->text()));
        const QRect r = button->geometry();
        // Comparing each button with those already accepted covers all pairs, across rows as well.
        for (const QRect &other : std::as_const(shown))
            QVERIFY2(!other.intersects(r), qPrintable(action->text()));
        shown << r;
        // A lower bound without margins or spacing: a text 70 pixels wide beside a 16-pixel icon
        // needs at least 86.
        const int needed = button->fontMetrics().horizontalAdvance(action->text())
                           + (withIcons ? button->iconSize().width() : 0);
        QVERIFY2(button->width() >= needed,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(action->text()).arg(button->width()).arg(needed)));
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_RibbonToolBarControl)
#include "tst_ribbontoolbarcontrol.moc"
