/*
 * Drives two scroll strip classes directly and compares the resulting column, geometry, button
 * state or focus with worked-out values. Tests of the scrolling arithmetic use a subclass whose
 * columns are plain sizes, so expected positions follow from sums of those sizes; tests with child
 * widgets use the concrete bar filled with boxes or buttons. Apart from the focus tests the strips
 * are not shown, so a test typically sets columns and size and then calls updateLayout() before it
 * moves or reads positions. The focus tests need an exposed window with real focus handling.
 */
#include "abstractscrollwidgetbar.h"
#include "scrollwidgetbar.h"

#include "animationclock.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace {

// A strip whose columns are a list of sizes.
class Strip : public AbstractScrollWidgetBar
{
public:
    // Zero indents leave only the column sizes in the sums, and a zero animation duration lets a
    // test read the final position straight after a move. Tests that need other values set them
    // afterwards.
    explicit Strip(Qt::Orientation orientation = Qt::Horizontal)
        : AbstractScrollWidgetBar(nullptr, orientation)
    {
        setPageIndent(0);
        setItemIndent(0);
        setAmimationSettings(0, QEasingCurve::Linear);
    }

    int getColumnCount() const override { return int(columns.size()); }
    QSize getColumnSize(int column) const override
    {
        // An index outside the list gives an invalid QSize, because QList::at() must not be called
        // out of range.
        return column >= 0 && column < columns.size() ? columns.at(column) : QSize();
    }

    using AbstractScrollWidgetBar::getViewOffset;
    using AbstractScrollWidgetBar::nextButton;
    using AbstractScrollWidgetBar::previousButton;
    using AbstractScrollWidgetBar::wheelEvent;

    QList<QSize> columns;

protected:
    // The columns are sizes without widgets, so there is nothing to place.
    void updateItemsLayout() override {}
};

class Bar : public ScrollWidgetBar
{
public:
    using ScrollWidgetBar::focusNextPrevChild;
    using ScrollWidgetBar::ScrollWidgetBar;
};

// A widget of a fixed size hint.
class Box : public QWidget
{
public:
    // A plain QWidget has the policy Qt::NoFocus; a strong one lets the box take part in the Tab
    // walk.
    explicit Box(const QSize &size) : hint(size) { setFocusPolicy(Qt::StrongFocus); }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

} // namespace

// QtTest runs the private slots as tests, feeds each one from the slot of the same name with _data
// where there is one, and calls init() before every test and every data row.
class tst_ScrollWidgetBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void emptyStrip();
    void pageWalks_data();
    void pageWalks();
    void longFirstColumnIsOnePage();
    void moveToAndEnsureVisible();
    void sizeHintCountsMaxItems();
    void wheel_data();
    void wheel();
    void keys();
    void buttonsBeside();
    void buttonsAtEdges();
    void animatedMove();
    void batchLaysOutOnce();
    void removeKeepsWidget();
    void deletedWidgetLeavesList();
    void focusWalksWidgets();
    void tabPassesOverWhatTakesNoFocus_data();
    void tabPassesOverWhatTakesNoFocus();
};

void tst_ScrollWidgetBar::init()
{
    // The pattern matches any text, so a single Qt warning fails the running test. It is set in
    // init() because it holds only for the current test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_ScrollWidgetBar::emptyStrip()
{
    Strip strip;
    // A page indent of -1 stands for the style's menu scroller height, which pageIndent() then
    // reports as a resolved number.
    strip.setPageIndent(-1);
    strip.setMargins(QMargins(1, 2, 3, 4));
    const int side = strip.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, strip.previousButton());
    QCOMPARE(strip.pageIndent(), side);
    // With no columns the hint is the two page indents plus the margins: 1 + 3 = 4 on the width
    // and 2 + 4 = 6 on the height.
    QCOMPARE(strip.sizeHint(), QSize(2 * side + 4, 6));
    strip.resize(100, 20);
    strip.updateLayout();
    QCOMPARE(strip.currentColumn(), 0);
    // isHidden() reads the button's own flag. isVisible() would be false anyway here, as the strip
    // itself is not shown.
    QVERIFY(strip.previousButton()->isHidden());
    QVERIFY(strip.nextButton()->isHidden());
}

void tst_ScrollWidgetBar::pageWalks_data()
{
    // The enum travels as an int, which needs no metatype registration, and the test casts it
    // back.
    QTest::addColumn<int>("moveType");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("expected");
    // Each row starts at column 5: a page is three columns, giving 5 - 3 = 2 and 5 + 3 = 8, while
    // a single step gives 4 and 6.
    QTest::newRow("page back") << int(AbstractScrollWidgetBar::MoveByPage) << true << 2;
    QTest::newRow("page forward") << int(AbstractScrollWidgetBar::MoveByPage) << false << 8;
    QTest::newRow("column back") << int(AbstractScrollWidgetBar::MoveByColumn) << true << 4;
    QTest::newRow("column forward") << int(AbstractScrollWidgetBar::MoveByColumn) << false << 6;
}

// A page of 100 with columns of 30 holds three columns.
void tst_ScrollWidgetBar::pageWalks()
{
    QFETCH(int, moveType);
    QFETCH(bool, back);
    QFETCH(int, expected);
    Strip strip;
    strip.columns = QList<QSize>(10, QSize(30, 20));
    strip.resize(100, 20);
    strip.updateLayout();
    // The end column is exclusive: columns 0 to 2 take 90 of the 100 pixels, and column 3 would
    // need 120.
    QCOMPARE(strip.visibleEndColumn(), 3);
    // Single steps are needed to reach column 5, since paging from 0 stops only at multiples of
    // three.
    strip.setMoveType(AbstractScrollWidgetBar::MoveByColumn);
    for (int i = 0; i < 5; ++i)
        strip.moveNext();
    QCOMPARE(strip.currentColumn(), 5);
    QCOMPARE(strip.getViewOffset(), QPoint(-150, 0));
    strip.setMoveType(AbstractScrollWidgetBar::MoveType(moveType));
    if (back)
        strip.movePrev();
    else
        strip.moveNext();
    QCOMPARE(strip.currentColumn(), expected);
    // The offset is compared with the real position of the view widget, so a move has to shift the
    // widget and not just update the number. At column 8 only 60 pixels of columns remain, yet the
    // strip stays there and does not pull back to fill the page.
    QCOMPARE(strip.viewWidget()->pos(), strip.getViewOffset());
}

void tst_ScrollWidgetBar::longFirstColumnIsOnePage()
{
    Strip strip;
    strip.columns = { QSize(250, 20), QSize(30, 20), QSize(30, 20) };
    strip.resize(100, 20);
    strip.updateLayout();
    // A column wider than the strip still counts as a page of one. Otherwise the page would be
    // empty and moveNext() could not get past it.
    QCOMPARE(strip.visibleEndColumn(), 1);
    QVERIFY(strip.previousButton()->isHidden());
    QVERIFY(!strip.nextButton()->isHidden());
    strip.moveNext();
    QCOMPARE(strip.currentColumn(), 1);
    // The end column now equals the column count, which is what hides the next button.
    QCOMPARE(strip.visibleEndColumn(), 3);
    QVERIFY(strip.nextButton()->isHidden());
    QVERIFY(!strip.previousButton()->isHidden());
}

void tst_ScrollWidgetBar::moveToAndEnsureVisible()
{
    Strip strip;
    strip.columns = QList<QSize>(10, QSize(30, 20));
    strip.resize(100, 20);
    strip.updateLayout();
    strip.moveTo(7);
    QCOMPARE(strip.currentColumn(), 6); // pages start at 0, 3, 6, 9
    strip.ensureVisible(7);
    // Column 7 already lies in the page 6 to 8, so nothing moves. Column 1 lies before it, and the
    // strip goes to the page that holds it.
    QCOMPARE(strip.currentColumn(), 6);
    strip.ensureVisible(1);
    QCOMPARE(strip.currentColumn(), 0);
    // Valid columns are 0 to 9. Both the index just past the end and the negative one leave the
    // current column alone.
    strip.moveTo(10);
    strip.moveTo(-1);
    QCOMPARE(strip.currentColumn(), 0);
}

void tst_ScrollWidgetBar::sizeHintCountsMaxItems()
{
    Strip strip(Qt::Vertical);
    strip.setItemIndent(2);
    strip.columns = { QSize(10, 30), QSize(12, 30), QSize(8, 30), QSize(40, 30), QSize(9, 30) };
    strip.setMaxViewItemCount(3);
    // The length counts three columns and the two gaps between them, 90 + 4 = 94. The width of 40
    // comes from the fourth column, so the cross size is taken over all columns, including those
    // beyond the limit.
    QCOMPARE(strip.sizeHint(), QSize(40, 3 * 30 + 2 * 2));
    // Zero means no limit: five columns and four gaps make 150 + 8 = 158.
    strip.setMaxViewItemCount(0);
    QCOMPARE(strip.sizeHint(), QSize(40, 5 * 30 + 4 * 2));
}

void tst_ScrollWidgetBar::wheel_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("accepted");
    // Rows start at column 3, so a turn down ends at 6 and a turn up at 0. A horizontal strip
    // ignores a mostly vertical turn that has some sideways part, and leaves the event unaccepted;
    // a vertical strip takes the same turn.
    QTest::newRow("horizontal, mixed turn ignored") << int(Qt::Horizontal) << QPoint(10, -120) << 3 << false;
    QTest::newRow("horizontal, plain turn down") << int(Qt::Horizontal) << QPoint(0, -120) << 6 << true;
    QTest::newRow("horizontal, sideways turn up") << int(Qt::Horizontal) << QPoint(120, 10) << 0 << true;
    QTest::newRow("vertical, mixed turn counts") << int(Qt::Vertical) << QPoint(10, -120) << 6 << true;
}

void tst_ScrollWidgetBar::wheel()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, angle);
    QFETCH(int, expected);
    QFETCH(bool, accepted);
    Strip strip{ Qt::Orientation(orientation) };
    strip.columns = QList<QSize>(10, QSize(30, 30));
    // A square strip holds three columns of 30 along either axis, so both orientations share the
    // same expected numbers.
    strip.resize(100, 100);
    strip.updateLayout();
    strip.moveNext();
    QCOMPARE(strip.currentColumn(), 3);
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // A new event starts out accepted. Clearing the flag first means that an accepted result can
    // only come from the handler.
    event.ignore();
    strip.wheelEvent(&event);
    QCOMPARE(strip.currentColumn(), expected);
    QCOMPARE(event.isAccepted(), accepted);
}

void tst_ScrollWidgetBar::keys()
{
    Strip strip;
    strip.columns = QList<QSize>(10, QSize(30, 30));
    strip.resize(100, 30);
    strip.updateLayout();
    QTest::keyClick(&strip, Qt::Key_Right);
    QCOMPARE(strip.currentColumn(), 3);
    QTest::keyClick(&strip, Qt::Key_Down); // not this strip's axis
    QCOMPARE(strip.currentColumn(), 3);
    QTest::keyClick(&strip, Qt::Key_Left);
    QCOMPARE(strip.currentColumn(), 0);
}

void tst_ScrollWidgetBar::buttonsBeside()
{
    Strip strip;
    strip.columns = QList<QSize>(4, QSize(30, 30));
    strip.resize(100, 30);
    // No updateLayout() follows, so the setter itself has to bring the buttons up to date.
    strip.setScrollButtonsBeside(true);
    QVERIFY(!strip.previousButton()->isHidden());
    // At the start the previous button is shown but disabled; in the default mode it would be
    // hidden.
    QVERIFY(!strip.previousButton()->isEnabled());
    QVERIFY(strip.nextButton()->isEnabled());
    const QRect next = strip.nextButton()->geometry();
    // QRect::right() is left + width - 1, so 99 is the last pixel of a strip 100 wide. The
    // previous button ends directly before the next one, with no gap.
    QCOMPARE(next.right(), 99);
    QCOMPARE(strip.previousButton()->geometry().right(), next.left() - 1);
    strip.moveNext();
    QCOMPARE(strip.currentColumn(), 3);
    // At the end both stay, the next one disabled.
    QVERIFY(!strip.previousButton()->isHidden());
    QVERIFY(!strip.nextButton()->isHidden());
    QVERIFY(strip.previousButton()->isEnabled());
    QVERIFY(!strip.nextButton()->isEnabled());
}

void tst_ScrollWidgetBar::buttonsAtEdges()
{
    Strip strip(Qt::Vertical);
    strip.columns = QList<QSize>(10, QSize(30, 30));
    strip.resize(40, 100);
    strip.updateLayout();
    // One page on, there are columns both before and after the view, so both buttons are in use
    // when their geometry is read.
    strip.moveNext();
    const QRect prev = strip.previousButton()->geometry();
    const QRect next = strip.nextButton()->geometry();
    QCOMPARE(prev.topLeft(), QPoint(0, 0));
    QCOMPARE(prev.width(), 40);
    QCOMPARE(next.bottom(), 99);
    QCOMPARE(next.width(), 40);
}

void tst_ScrollWidgetBar::animatedMove()
{
    AnimationClock clock;
    Strip strip;
    strip.setAmimationSettings(150, QEasingCurve::Linear);
    strip.columns = QList<QSize>(10, QSize(30, 30));
    strip.resize(100, 30);
    strip.updateLayout();
    strip.moveNext();
    QVERIFY(strip.isScrollAnimationRunning());
    // The current column changes as soon as the move starts; only the view widget lags behind.
    QCOMPARE(strip.currentColumn(), 3);
    strip.moveNext(); // ignored while the view slides
    QCOMPARE(strip.currentColumn(), 3);
    // Three columns are 90 pixels over 150 ms, so 75 ms should give about -45. The bounds of -20
    // and -70 correspond to roughly 33 and 117 ms.
    clock.advance(75);
    // Half way, give or take the few real milliseconds between the start of
    // Qt's animation timer and the first tick.
    QVERIFY(strip.viewWidget()->x() < -20);
    QVERIFY(strip.viewWidget()->x() > -70);
    // 75 + 100 = 175 ms is past the duration, so the slide must have ended exactly at -90.
    clock.runFor(100);
    QVERIFY(!strip.isScrollAnimationRunning());
    QCOMPARE(strip.viewWidget()->x(), -90);
}

void tst_ScrollWidgetBar::batchLaysOutOnce()
{
    Bar bar(nullptr, Qt::Horizontal);
    bar.setMargins(QMargins(5, 6, 0, 0));
    bar.setItemIndent(3);
    auto *a = new Box(QSize(20, 10));
    auto *b = new Box(QSize(30, 10));
    bar.beginUpdate();
    bar.addWidget(a);
    bar.addWidget(b);
    QVERIFY(bar.isUpdating());
    // Inside the batch the box has not been moved to the margins yet; the layout waits for
    // endUpdate().
    QCOMPARE(a->pos(), QPoint(0, 0));
    bar.endUpdate();
    QVERIFY(!bar.isUpdating());
    QCOMPARE(a->parentWidget(), bar.viewWidget());
    QCOMPARE(a->geometry(), QRect(5, 6, 20, 10));
    // The second box starts at left margin 5 + width 20 + gap 3 = 28.
    QCOMPARE(b->geometry(), QRect(28, 6, 30, 10));
    QCOMPARE(bar.getColumnCount(), 2);
    QCOMPARE(bar.getColumnSize(1), QSize(30, 10));
    QCOMPARE(bar.getColumnIndex(b), 1);
    // A hidden widget takes no space but still counts as a column.
    a->hide();
    // An empty batch is enough to ask for a fresh layout.
    bar.beginUpdate();
    bar.endUpdate();
    // Neither the hidden box's width nor its gap remains, so the second box moves from 28 to the
    // margin at 5.
    QCOMPARE(b->pos(), QPoint(5, 6));
    QCOMPARE(bar.getColumnCount(), 2);
    // A null widget is not added, so the count stays at two.
    bar.addWidget(nullptr);
    QCOMPARE(bar.getWidgetCount(), 2);
}

void tst_ScrollWidgetBar::removeKeepsWidget()
{
    Bar bar(nullptr, Qt::Vertical);
    auto *a = new Box(QSize(20, 10));
    bar.addWidget(a);
    bar.removeWidget(a);
    QCOMPARE(bar.getWidgetCount(), 0);
    // Removal takes the widget off the list only. It remains a shown child of the view widget,
    // which still deletes it as its parent unless the caller reparents or deletes it first.
    QCOMPARE(a->parentWidget(), bar.viewWidget());
    QVERIFY(!a->isHidden());
    QCOMPARE(bar.getColumnIndex(a), -1);
}

void tst_ScrollWidgetBar::deletedWidgetLeavesList()
{
    Bar bar(nullptr, Qt::Horizontal);
    bar.setItemIndent(0);
    auto *a = new Box(QSize(20, 10));
    auto *b = new Box(QSize(30, 10));
    bar.addWidget(a);
    bar.addWidget(b);
    delete a;
    // Deleting an entry drops it from the list and closes the gap at once, without a call from the
    // test.
    QCOMPARE(bar.getWidgetCount(), 1);
    QCOMPARE(bar.getWidget(0), static_cast<QWidget *>(b));
    QCOMPARE(b->pos(), QPoint(bar.margins().left(), bar.margins().top()));
    bar.resize(200, 20);
    bar.updateLayout();
    QCOMPARE(bar.getColumnSize(0), QSize(30, 10));
    // A removed widget deleted later is not the strip's business any more.
    bar.removeWidget(b);
    // The box is still a child of the view widget here, and its destructor detaches it from that
    // parent.
    delete b;
    QCOMPARE(bar.getWidgetCount(), 0);
}

void tst_ScrollWidgetBar::focusWalksWidgets()
{
    Bar bar(nullptr, Qt::Horizontal);
    bar.setPageIndent(0);
    bar.setItemIndent(0);
    bar.setAmimationSettings(0, QEasingCurve::Linear);
    QList<Box *> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.append(new Box(QSize(40, 20)));
        bar.addWidget(boxes.last());
    }
    bar.resize(100, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    boxes.at(0)->setFocus();
    // QWidget::focusWidget() gives the child that last had setFocus() called on it, so this check
    // does not depend on the window being active.
    QCOMPARE(bar.focusWidget(), boxes.at(0));
    QVERIFY(bar.focusNextPrevChild(true));
    QVERIFY(bar.focusNextPrevChild(true));
    QCOMPARE(bar.focusWidget(), boxes.at(2));
    // Two boxes fit a page: the third scrolled its page into view.
    QCOMPARE(bar.currentColumn(), 2);
}

void tst_ScrollWidgetBar::tabPassesOverWhatTakesNoFocus_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QStringList>("stops");
    // The stops are object names in Tab order; b2 is the entry that changes from row to row and is
    // passed over here.
    const QStringList skipped { "b0", "b1", "b3", "b4" };
    QTest::newRow("disabled") << "disabled" << skipped;
    QTest::newRow("hidden") << "hidden" << skipped;
    QTest::newRow("no focus") << "nofocus" << skipped;
    QTest::newRow("click focus only") << "clickfocus" << skipped;
    // An entry that takes no focus itself but holds an editor.
    QTest::newRow("editor inside") << "container" << QStringList { "b0", "b1", "edit", "b3", "b4" };
    // Entries added in another order than the focus chain runs.
    QTest::newRow("chain reversed") << "reversed" << QStringList { "b0", "b1", "b2", "b3", "b4" };
}

void tst_ScrollWidgetBar::tabPassesOverWhatTakesNoFocus()
{
    QFETCH(QString, odd);
    QFETCH(QStringList, stops);
    QWidget window;
    // A button on each side shows that Tab both enters the strip and leaves it again.
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    before->setObjectName(QStringLiteral("before"));
    before->setGeometry(0, 0, 60, 30);
    auto *bar = new Bar(&window, Qt::Horizontal);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setAmimationSettings(0, QEasingCurve::Linear);
    bar->setGeometry(60, 0, 480, 30);
    auto *after = new QPushButton(QStringLiteral("after"), &window);
    after->setObjectName(QStringLiteral("after"));
    after->setGeometry(540, 0, 60, 30);
    QList<QWidget *> entries;
    for (int i = 0; i < 5; ++i) {
        QWidget *entry = nullptr;
        if (i == 2 && odd == QLatin1String("container")) {
            // A plain QWidget takes no focus, so only the editor inside this entry can be a stop.
            entry = new QWidget;
            auto *edit = new QLineEdit(entry);
            edit->setObjectName(QStringLiteral("edit"));
            edit->setGeometry(0, 0, 60, 20);
        } else {
            entry = new QPushButton(QStringLiteral("b%1").arg(i));
        }
        entry->setObjectName(QStringLiteral("b%1").arg(i));
        entries.append(entry);
    }
    QWidget *two = entries.at(2);
    // The state is set before the entry is added, so adding it and showing the window must both
    // leave it as it is.
    if (odd == QLatin1String("disabled"))
        two->setEnabled(false);
    else if (odd == QLatin1String("hidden"))
        two->hide();
    else if (odd == QLatin1String("nofocus"))
        two->setFocusPolicy(Qt::NoFocus);
    else if (odd == QLatin1String("clickfocus"))
        two->setFocusPolicy(Qt::ClickFocus);
    if (odd == QLatin1String("reversed")) {
        // Reparented last first, so that the focus chain runs backwards.
        for (int i = int(entries.size()) - 1; i >= 0; --i)
            entries.at(i)->setParent(bar);
    }
    // Entries are added in list order in every row. In the reversed row the Tab order must follow
    // this order and not the focus chain.
    for (QWidget *entry : std::as_const(entries))
        bar->addWidget(entry);
    window.resize(600, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The strip itself is a stop (its arrow keys scroll it), then its entries.
    const QStringList forward = QStringList { "before", "bar" } + stops + QStringList { "after" };
    before->setFocus(Qt::OtherFocusReason);
    // Application focus arrives only once the window is active, so the check retries while events
    // are processed.
    QTRY_COMPARE(QApplication::focusWidget(), before);
    QStringList visited { QApplication::focusWidget()->objectName() };
    // The starting widget is already recorded, so seven expected names need six key presses. Each
    // press goes to whichever widget has focus at that moment.
    for (int i = 1; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, forward);

    // The way back starts at the widget where the forward walk ended, without setting focus again,
    // so it relies on the comparison above having passed.
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    visited = QStringList { QApplication::focusWidget()->objectName() };
    for (int i = 1; i < backward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, backward);
}

// The test class has Q_OBJECT in a source file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(tst_ScrollWidgetBar)
#include "tst_scrollwidgetbar.moc"
