/*
 * Checks a QMenu subclass that shows its items in a scrolling strip: size hints, paging, multiple
 * columns, embedded widgets and input. Many tests fill a menu with numbered actions, lay it out
 * while hidden and compare QMenu's item rectangles with the strip's columns and offsets. Menu
 * opens up the private part and records what is painted, while the free helpers derive expected
 * sizes from the menu itself instead of fixed numbers. Item limits and multi-column mode are set
 * before layOut(), which applies the resulting size. Tests that show a popup start with "exec", a
 * prefix init() depends on.
 */
#include "popupmenu.h"
#include "popupmenu_p.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "styleoptionmenuscrollitem.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

namespace {

// Records what the view asks it to paint.
class Menu : public PopupMenu
{
public:
    using PopupMenu::PopupMenu;

    // The lists describe the latest render() call, in paint order. painted and checkTypes grow
    // together, but descriptions gets an entry only for extended options, so its indexes match the
    // others only while each painted item has such an option.
    QStringList painted;
    QList<int> checkTypes;
    QStringList descriptions;

    PopupMenuPrivate &d() { return *PopupMenuPrivate::_get(this); }
    PopupMenuBar *strip() { return d().scrollMenuBar(); }
    // The items are painted on this widget, a descendant of the menu, so the tests send their
    // mouse events here and map menu coordinates to it first.
    QWidget *view() { return strip()->viewWidget(); }

    QImage render()
    {
        painted.clear();
        checkTypes.clear();
        descriptions.clear();
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // The qualified call is needed because this render() hides those of QWidget. It paints a
        // hidden menu too, children included, which is how paintMenuItem() gets called without a
        // popup on screen.
        QWidget::render(&image);
        return image;
    }

protected:
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override
    {
        // Recorded before the base class runs, so the lists hold the option as it was handed over.
        painted.append(option->text);
        checkTypes.append(int(option->checkType));
        // The version guards the cast: an option below it is a plain QStyleOptionMenuItem without
        // a description field.
        if (option->version >= StyleOptionMenuScrollItem::Version)
            descriptions.append(static_cast<StyleOptionMenuScrollItem *>(option)->description);
        PopupMenu::paintMenuItem(painter, option);
    }
};

// A private part that adds a border of its own, as the ribbon's menus do.
class BorderedPrivate : public PopupMenuPrivate
{
public:
    using PopupMenuPrivate::styleFrameMargins;
    // Counts the updateMargins() calls, so a test can tell that the override ran and how often.
    int updates = 0;

protected:
    void updateMargins() override
    {
        ++updates;
        // The 5 pixels are added to the style's margins and not to the current ones. Starting from
        // frameMargins() would make the border grow by 5 with each style change.
        setFrameMargins(styleFrameMargins() + QMargins(5, 5, 5, 5));
    }
};

class BorderedMenu : public PopupMenu
{
public:
    // Hands the private part to the constructor that takes it by reference. The caller creates it
    // with new and does not delete it.
    explicit BorderedMenu(BorderedPrivate *d) : PopupMenu(*d, nullptr) {}
};

// The texts run from "Item 0", and the paint tests compare against exactly these strings.
void fill(QMenu &menu, int count)
{
    for (int i = 0; i < count; ++i)
        menu.addAction(QStringLiteral("Item %1").arg(i));
}

// Adds up the heights of the first count items as QMenu laid them out. count must not exceed the
// number of actions, since at() does not accept an index past the end.
int itemsHeight(QMenu &menu, int count)
{
    int h = 0;
    for (int i = 0; i < count; ++i)
        h += menu.actionGeometry(menu.actions().at(i)).height();
    return h;
}

int widestItem(QMenu &menu)
{
    int w = 0;
    for (QAction *action : menu.actions())
        w = qMax(w, menu.actionGeometry(action).width());
    return w;
}

// A hidden widget gets its resize event only when shown.
void layOut(PopupMenu &menu)
{
    // The size has to be set first, because updateLayout() then works with the menu's current
    // size.
    menu.resize(menu.sizeHint());
    menu.updateLayout();
}

// Builds a hint the way a menu does: contents plus frame margins, then the style's own say through
// CT_Menu. A content of 100 x 80 with margins of 2 goes to the style as 104 x 84.
QSize expectedHint(QMenu &menu, const QMargins &f, const QSize &contents)
{
    QStyleOption option;
    option.initFrom(&menu);
    const QSize size(f.left() + contents.width() + f.right(), f.top() + contents.height() + f.bottom());
    return menu.style()->sizeFromContents(QStyle::CT_Menu, &option, size, &menu);
}

} // namespace

class tst_PopupMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void frameMarginsFromStyle();
    void subclassPrivate();
    void sizeHintCoversMaxItems_data();
    void sizeHintCoversMaxItems();
    void scrollArrowsCoverNoItem();
    void pageMoveFollowsHitTesting();
    void activeItemScrolledIntoView();
    void previewWidget();
    void deletedPreviewWidgetForgotten();
    void widgetActionMovesIntoView();
    void splitAction();
    void renderedWithoutExec();
    void multiColumn();
    void multiColumnKeys();
    void widgetActionDefaultWidgetGivenBack();
    void execPagingKeepsTheKeyboardItem();
    void execReceiverDeletesTheMenu_data();
    void execReceiverDeletesTheMenu();
    void execClickSignalsInOrder();
    void execClosedFromTimer();
    void execClickOnItem();
    void execReturnOnWidgetItem();
};

void tst_PopupMenu::initTestCase()
{
    // A fixed style keeps item sizes and margins from depending on the desktop the tests run on.
    // The application takes ownership of it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(CommonStyle::ensureStyle() != nullptr);
}

void tst_PopupMenu::init()
{
    // Showing a popup, the offscreen platform warns that it cannot raise it
    // or grab the keyboard; the exec tests run without the trap.
    if (!QByteArray(QTest::currentTestFunction()).startsWith("exec"))
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_PopupMenu::frameMarginsFromStyle()
{
    Menu menu;
    QCOMPARE(menu.d().frameMargins(), CommonStylePrivate::menuFrameMargins(&menu));
    QCOMPARE(&menu.d().orv_p(), static_cast<PopupMenu *>(&menu));
    QVERIFY(menu.strip()->parentWidget() == &menu);
    QVERIFY(menu.view() != nullptr);
    QCOMPARE(menu.strip()->orientation(), Qt::Vertical);
}

void tst_PopupMenu::subclassPrivate()
{
    auto *d = new BorderedPrivate;
    BorderedMenu menu(d);
    QCOMPARE(PopupMenuPrivate::_get(&menu), static_cast<PopupMenuPrivate *>(d));
    // One call by the time the constructor returns, and it reached the override: the private part
    // was already complete when the menu was built around it.
    QCOMPARE(d->updates, 1);
    QCOMPARE(d->frameMargins(), d->styleFrameMargins() + QMargins(5, 5, 5, 5));
    // A style change has to compute the margins again through the same virtual method, or the
    // added border would be lost.
    d->styleChanged();
    QCOMPARE(d->updates, 2);
    fill(menu, 3);
    layOut(menu);
    QCOMPARE(menu.scrollMenuRect().topLeft(), QPoint(d->frameMargins().left(), d->frameMargins().top()));
}

void tst_PopupMenu::sizeHintCoversMaxItems_data()
{
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<int>("covered");
    QTest::addColumn<bool>("arrows");
    // The columns are the limit, the number of items the hint has to cover, and whether arrows are
    // needed. A limit of 0 means none, and one above the item count has no effect, so both cover
    // the 10 items without arrows.
    QTest::newRow("four of ten") << 4 << 4 << true;
    QTest::newRow("no limit") << 0 << 10 << false;
    QTest::newRow("limit above count") << 20 << 10 << false;
}

void tst_PopupMenu::sizeHintCoversMaxItems()
{
    QFETCH(int, maxItems);
    QFETCH(int, covered);
    QFETCH(bool, arrows);
    Menu menu;
    fill(menu, 10);
    menu.setMaxItemCount(maxItems);
    QCOMPARE(menu.maxItemCount(), maxItems);
    const QSize hint = menu.sizeHint();
    // A menu that scrolls has room for its two arrows besides the items.
    const int arrowRoom = arrows ? 2 * menu.strip()->previousButton()->sizeHint().height() : 0;
    // The width is that of the widest item. For the first row the height is four items plus two
    // arrow buttons; for the others it is ten items and no arrow room.
    QCOMPARE(hint, expectedHint(menu, menu.d().frameMargins(),
                                QSize(widestItem(menu), itemsHeight(menu, covered) + arrowRoom)));
}

void tst_PopupMenu::scrollArrowsCoverNoItem()
{
    Menu menu;
    fill(menu, 12);
    menu.setMaxItemCount(4);
    // A duration of 0 makes a page move take effect at once, so positions can be checked right
    // after moveNext().
    menu.strip()->setAmimationSettings(0, QEasingCurve::Linear);
    layOut(menu);
    PopupMenuBar *strip = menu.strip();
    // Every page, the first, a middle one and the last, shows its items
    // whole between the arrows.
    for (int page = 0; page < 3; ++page) {
        const QRect stripRect = menu.scrollMenuRect();
        const QAbstractButton *prev = strip->previousButton();
        const QAbstractButton *next = strip->nextButton();
        // Button geometry is relative to the strip and item geometry to the menu, hence the added
        // stripRect.top(). QRect's bottom() is the last row inside, so the free area starts one
        // row after it. A hidden arrow takes no room.
        const int top = prev->isHidden() ? stripRect.top() : stripRect.top() + prev->geometry().bottom() + 1;
        const int bottom = next->isHidden() ? stripRect.bottom() : stripRect.top() + next->geometry().top() - 1;
        // Twelve items never fit on a page of four, so at least one arrow has to be showing.
        QVERIFY(!next->isHidden() || !prev->isHidden());
        int shown = 0;
        // In a vertical strip each item is a column of its own, so column numbers serve as action
        // indexes. The end column is not part of the page.
        for (int i = strip->firstVisibleColumn(); i < strip->visibleEndColumn(); ++i) {
            const QRect r = menu.actionGeometry(menu.actions().at(i));
            QVERIFY2(r.top() >= top && r.bottom() <= bottom,
                     qPrintable(QStringLiteral("page %1 item %2: %3..%4 outside %5..%6")
                                        .arg(page).arg(i).arg(r.top()).arg(r.bottom()).arg(top).arg(bottom)));
            ++shown;
        }
        // Arrows must not eat into the limit: a page holds four whole items whether it has one
        // arrow or two.
        QCOMPARE(shown, 4);
        strip->moveNext();
    }
}

void tst_PopupMenu::pageMoveFollowsHitTesting()
{
    Menu menu;
    fill(menu, 12);
    menu.setMaxItemCount(4);
    menu.strip()->setAmimationSettings(0, QEasingCurve::Linear);
    layOut(menu);
    PopupMenuBar *strip = menu.strip();
    QVERIFY(strip->previousButton()->isHidden());
    QVERIFY(!strip->nextButton()->isHidden());
    strip->moveNext();
    const int first = strip->currentColumn();
    QVERIFY(first > 0);
    // The offset moves the contents up by the height of the items before the page, less the
    // indent. With items 20 high, first = 4 and an indent of 10, it is 10 - 80 = -70.
    QCOMPARE(strip->scrollOffset(), strip->pageIndent() - itemsHeight(menu, first));
    // QMenu's rectangles follow the page: the first visible item starts below
    // the strip's upper arrow, and hit-testing there finds it.
    const QRect r = menu.actionGeometry(menu.actions().at(first));
    QCOMPARE(r.top(), menu.scrollMenuRect().top() + strip->previousButton()->height());
    QCOMPARE(menu.actionAt(r.center()), menu.actions().at(first));
}

void tst_PopupMenu::activeItemScrolledIntoView()
{
    Menu menu;
    fill(menu, 12);
    menu.setMaxItemCount(4);
    menu.strip()->setAmimationSettings(0, QEasingCurve::Linear);
    layOut(menu);
    // Item 8 becomes active directly and only the step to item 9 comes from the keyboard, so it is
    // the key handling that must bring the page along.
    menu.setActiveAction(menu.actions().at(8));
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), menu.actions().at(9));
    PopupMenuBar *strip = menu.strip();
    QVERIFY(strip->firstVisibleColumn() <= 9);
    // The visible range runs from the first column up to, but not including, the end column, so 9
    // must lie below the end.
    QVERIFY(9 < strip->visibleEndColumn());
    // A key with no active action does nothing.
    menu.setActiveAction(nullptr);
    const int column = strip->currentColumn();
    QTest::keyClick(&menu, Qt::Key_Shift);
    QCOMPARE(strip->currentColumn(), column);
}

void tst_PopupMenu::previewWidget()
{
    Menu menu;
    fill(menu, 3);
    QFont font = menu.font();
    // A font size other than the default makes it visible that the preview widget takes over the
    // menu's font.
    font.setPointSize(font.pointSize() + 3);
    menu.setFont(font);
    auto *preview = new QLineEdit;
    menu.setPreviewWidget(preview);
    QCOMPARE(menu.previewWidget(), preview);
    QCOMPARE(preview->parentWidget(), static_cast<QWidget *>(&menu));
    QCOMPARE(preview->font(), menu.font());
    // The same widget again changes nothing.
    const QFont own(QStringLiteral("Serif"), 20);
    // If setting the same widget again did the full work once more, this font would be replaced by
    // the menu's.
    preview->setFont(own);
    menu.setPreviewWidget(preview);
    QCOMPARE(preview->font(), own);

    const QMargins f = menu.d().frameMargins();
    const QSize strip = menu.strip()->sizeHint();
    const QSize previewHint = preview->sizeHint();
    // The preview stands beside the strip, so the widths add up, while the height comes from the
    // strip alone.
    QCOMPARE(menu.sizeHint(), expectedHint(menu, f, QSize(strip.width() + previewHint.width(), strip.height())));
    layOut(menu);
    QCOMPARE(menu.scrollMenuRect().width(), strip.width());
    QCOMPARE(preview->pos(), QPoint(f.left() + strip.width(), f.top()));
    // Its height is limited to the strip's.
    QCOMPARE(preview->height(), qMin(previewHint.height(), menu.scrollMenuRect().height()));
}

void tst_PopupMenu::deletedPreviewWidgetForgotten()
{
    Menu menu;
    fill(menu, 3);
    auto *preview = new QLineEdit;
    menu.setPreviewWidget(preview);
    layOut(menu);
    // The widget is deleted behind the menu's back. The getter must then return null, and the hint
    // and layout must give its room back to the strip.
    delete preview;
    QCOMPARE(menu.previewWidget(), nullptr);
    const QMargins f = menu.d().frameMargins();
    QCOMPARE(menu.sizeHint(), expectedHint(menu, f, menu.strip()->sizeHint()));
    layOut(menu);
    QCOMPARE(menu.scrollMenuRect().width(), menu.width() - f.left() - f.right());
}

void tst_PopupMenu::widgetActionMovesIntoView()
{
    Menu menu;
    fill(menu, 2);
    auto *widgetAction = new QWidgetAction(&menu);
    auto *edit = new QLineEdit;
    widgetAction->setDefaultWidget(edit);
    widgetAction->setText(QStringLiteral("widget"));
    menu.addAction(widgetAction);
    layOut(menu);
    // The widget sits in the strip's view, not directly in the menu, so that it scrolls and is
    // clipped with the items.
    QCOMPARE(edit->parentWidget(), menu.view());
    // This property marks an item whose widget draws itself; the render below shows that it is
    // left out of painting.
    QVERIFY(widgetAction->property("PopupMenuIgnorePaint").toBool());
    // The widget's position counts from the view and the action's from the menu, so the strip's
    // left edge is taken off. Two items come before it, which gives the vertical position.
    QCOMPARE(edit->geometry().topLeft(), QPoint(menu.actionGeometry(widgetAction).left() - menu.scrollMenuRect().left(),
                                                itemsHeight(menu, 2)));
    menu.render();
    QCOMPARE(menu.painted, QStringList({ QStringLiteral("Item 0"), QStringLiteral("Item 1") }));
    // Laying out again keeps it there, once.
    menu.updateLayout();
    QCOMPARE(edit->parentWidget(), menu.view());
}

void tst_PopupMenu::splitAction()
{
    Menu menu;
    fill(menu, 2);
    QAction *split = menu.actions().at(1);
    // The property turns an ordinary action into a split item, and its tooltip becomes the second
    // line of text.
    split->setProperty("SplitActionPopup_", true);
    split->setToolTip(QStringLiteral("second line"));
    layOut(menu);
    const QRect r = menu.actionGeometry(split);
    // The test sends no mouse event; painting looks up the cursor position, so the pointer has to
    // be in place before render(). Five pixels from the right edge lies in the popup part, and
    // five from the left in the main part.
    QCursor::setPos(menu.mapToGlobal(QPoint(r.right() - 5, r.center().y())));
    menu.render();
    QCOMPARE(menu.painted.at(1), QStringLiteral("SplitActionPopup_Item 1"));
    // The check type tells the style which part the pointer is on: NotCheckable for the popup
    // part, Exclusive for the main one.
    QCOMPARE(menu.checkTypes.at(1), int(QStyleOptionMenuItem::NotCheckable));
    QCOMPARE(menu.descriptions.at(1), QStringLiteral("second line"));
    QCursor::setPos(menu.mapToGlobal(QPoint(r.left() + 5, r.center().y())));
    menu.render();
    QCOMPARE(menu.checkTypes.at(1), int(QStyleOptionMenuItem::Exclusive));
    QCOMPARE(menu.painted.at(0), QStringLiteral("Item 0"));
}

void tst_PopupMenu::renderedWithoutExec()
{
    Menu menu;
    fill(menu, 6);
    menu.setMaxItemCount(3);
    layOut(menu);
    const QImage image = menu.render();
    QCOMPARE(image.size(), menu.size());
    // Only the first page reaches the style.
    QCOMPARE(menu.painted, QStringList({ QStringLiteral("Item 0"), QStringLiteral("Item 1"), QStringLiteral("Item 2") }));
    // The recorded texts prove only that the hook was called. A pixel unlike the top-left one
    // proves that something was drawn, and the loops stop at the first one found.
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y) {
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != image.pixel(0, 0);
    }
    QVERIFY(inked);
}

void tst_PopupMenu::multiColumn()
{
    Menu menu;
    fill(menu, 120);
    menu.setMultiColumn(true);
    QVERIFY(menu.isMultiColumn());
    QCOMPARE(menu.strip()->orientation(), Qt::Horizontal);
    // This call also divides the items into columns, so it has to come before m_columnSizes is
    // read.
    const QSize natural = menu.sizeHint();
    // The column sizes add up to the items they hold.
    const QList<QSize> &columns = menu.d().m_columnSizes;
    QVERIFY(!columns.isEmpty());
    QCOMPARE(menu.strip()->getColumnCount(), int(columns.size()));
    int total = 0;
    for (const QSize &column : columns)
        total += column.height();
    // Equal sums mean that no item was lost or counted twice when the columns were made.
    QCOMPARE(total, itemsHeight(menu, 120));
    // Valid columns run from 0 to size() - 1. An index on either side of that range gives an
    // invalid QSize instead of reading past the list.
    QVERIFY(!menu.strip()->getColumnSize(int(columns.size())).isValid());
    QVERIFY(!menu.strip()->getColumnSize(-1).isValid());

    // A minimum width below the natural width caps the hint; the columns
    // scroll instead.
    menu.setMinimumWidth(natural.width() / 2);
    QCOMPARE(menu.sizeHint().width(), natural.width() / 2);
    // A minimum width above it widens QMenu's items; the hint never exceeds it.
    menu.setMinimumWidth(natural.width() * 2);
    QVERIFY(menu.sizeHint().width() <= natural.width() * 2);
}

// Up and Down keep the active item in view; Right and Left step to the
// neighbouring column at the same height.
void tst_PopupMenu::multiColumnKeys()
{
    Menu menu;
    fill(menu, 120);
    menu.setMultiColumn(true);
    menu.strip()->setAmimationSettings(0, QEasingCurve::Linear);
    // Called only for its effect: it fills m_columnSizes, which the next line reads.
    menu.sizeHint();
    // A copy, because the later layouts may rebuild the menu's own list.
    const QList<QSize> columns = menu.d().m_columnSizes;
    QVERIFY(columns.size() >= 3);
    // Room for one column: the others scroll in.
    const QMargins f = menu.d().frameMargins();
    // The minimum width caps the hint, as multiColumn() shows, so the menu becomes one column wide
    // plus 2 spare pixels, too little for a second column.
    menu.setMinimumWidth(columns.at(0).width() + f.left() + f.right() + 2);
    layOut(menu);
    PopupMenuBar *strip = menu.strip();
    QCOMPARE(strip->visibleEndColumn(), 1);
    const QList<QAction *> actions = menu.actions();
    const auto inView = [&](QAction *action) {
        return menu.scrollMenuRect().contains(menu.actionGeometry(action).center());
    };

    menu.setActiveAction(actions.at(0));
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.activeAction(), actions.at(i));
        QCOMPARE(strip->currentColumn(), 0);
        QVERIFY(inView(menu.activeAction()));
    }
    // The distance of item 3 from the top of its column. Measuring inside the column keeps the
    // value comparable after scrolling.
    const int row = menu.actionGeometry(actions.at(3)).top() - menu.actionGeometry(actions.at(0)).top();
    QTest::keyClick(&menu, Qt::Key_Right);
    QAction *right = menu.activeAction();
    QCOMPARE(menu.d().columnOfAction(right), 1);
    QCOMPARE(strip->currentColumn(), 1);
    QVERIFY(inView(right));
    // The same height in the next column.
    const int secondFirst = menu.d().m_columnFirstActions.at(1);
    QCOMPARE(menu.actionGeometry(right).top() - menu.actionGeometry(actions.at(secondFirst)).top(), row);
    QTest::keyClick(&menu, Qt::Key_Right);
    QCOMPARE(menu.d().columnOfAction(menu.activeAction()), 2);
    QVERIFY(inView(menu.activeAction()));
    QTest::keyClick(&menu, Qt::Key_Left);
    // Going back must reach the same actions as on the way out, first in column 1 and then item 3
    // in column 0.
    QCOMPARE(menu.activeAction(), right);
    QTest::keyClick(&menu, Qt::Key_Left);
    QCOMPARE(menu.activeAction(), actions.at(3));
    QCOMPARE(strip->currentColumn(), 0);
    QVERIFY(inView(menu.activeAction()));
    // The last item reached with Up from the first is scrolled into view.
    menu.setActiveAction(actions.at(0));
    QTest::keyClick(&menu, Qt::Key_Up);
    QCOMPARE(menu.activeAction(), actions.last());
    QCOMPARE(strip->currentColumn(), int(columns.size()) - 1);
    QVERIFY(inView(menu.activeAction()));
}

// As a plain QMenu does, the menu gives a widget action's default widget
// back when it dies, so that the action can be shown again.
void tst_PopupMenu::widgetActionDefaultWidgetGivenBack()
{
    // Declared before the menus so that it outlives them. The action owns the line edit and
    // deletes it in the end, so a menu that deleted it as a child of its view would leave the
    // action with a dangling pointer.
    QWidgetAction action(nullptr);
    auto *edit = new QLineEdit;
    QPointer<QLineEdit> guard(edit);
    action.setDefaultWidget(edit);
    {
        Menu menu;
        fill(menu, 2);
        menu.addAction(&action);
        layOut(menu);
        QCOMPARE(edit->parentWidget(), menu.view());
    }
    QVERIFY(!guard.isNull());
    // No parent means that the dying menu released the widget before its view deleted its
    // children.
    QCOMPARE(edit->parentWidget(), nullptr);
    Menu again;
    again.addAction(&action);
    layOut(again);
    QCOMPARE(edit->parentWidget(), again.view());
    again.removeAction(&action);
    QVERIFY(!guard.isNull());
}

// The keyboard pages through a single column while the pointer rests where
// the previous-page button appears: the item chosen by keyboard stays.
void tst_PopupMenu::execPagingKeepsTheKeyboardItem()
{
    Menu menu;
    fill(menu, 12);
    menu.setMaxItemCount(4);
    menu.strip()->setAmimationSettings(0, QEasingCurve::Linear);
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect strip = menu.scrollMenuRect();
    // Two pixels below the strip's top is an item on the first page and the previous-page button
    // on later ones.
    const QPoint rest = menu.view()->mapFrom(&menu, QPoint(strip.center().x(), strip.top() + 2));
    QCursor::setPos(menu.view()->mapToGlobal(rest));
    QTest::mouseMove(menu.view(), rest);
    const QList<QAction *> actions = menu.actions();
    menu.setActiveAction(actions.at(0));
    for (int i = 1; i < actions.size(); ++i) {
        // Each step must move exactly one item, also when the page turns and a button appears
        // under the resting pointer. An enter or move event caused by that must not change the
        // active item.
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.activeAction(), actions.at(i));
        QVERIFY(menu.scrollMenuRect().contains(menu.actionGeometry(actions.at(i)).center()));
    }
    // Confirms that the button did appear, so the case was really exercised.
    QVERIFY(!menu.strip()->previousButton()->isHidden());
    menu.close();
}

void tst_PopupMenu::execReceiverDeletesTheMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("triggered by a click on the view") << "click";
    QTest::newRow("hovered by a move over the view") << "hover";
    QTest::newRow("triggered by Return") << "key";
}

// Receivers of the menu's signals delete it while it handles the input.
void tst_PopupMenu::execReceiverDeletesTheMenu()
{
    QFETCH(QString, how);
    auto *menu = new Menu;
    QPointer<Menu> guard(menu);
    fill(*menu, 8);
    menu->setMaxItemCount(4);
    menu->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *target = menu->actions().at(1);
    int emitted = 0;
    // guard is cleared when the menu dies, so a second call would delete a null pointer, which
    // does nothing, and show up only in the count.
    const auto die = [&] {
        ++emitted;
        delete guard.data();
    };
    if (how == QLatin1String("hover"))
        connect(menu, &QMenu::hovered, this, die);
    else
        connect(menu, &QMenu::triggered, this, die);
    QWidget *view = menu->view();
    // Positions are worked out before any event is sent, since neither the menu nor its view may
    // be used once a receiver has run.
    const QPoint at = view->mapFrom(menu, menu->actionGeometry(target).center());
    const QPoint global = view->mapToGlobal(at);
    if (how == QLatin1String("key")) {
        menu->setActiveAction(target);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The event is built here and sent directly, so nothing after the call touches the menu.
        QApplication::sendEvent(menu, &press);
    } else {
        // Far enough from where the menu opened for QMenu to take it as a move.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCursor::setPos(global + QPoint(0, 40));
        QApplication::sendEvent(view, &move);
        // The move has to come first to make the item active. The press and release follow only if
        // the menu survived it.
        if (how == QLatin1String("click") && !guard.isNull()) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &release);
        }
    }
    QCOMPARE(emitted, 1);
    QVERIFY(guard.isNull());
}

// A click on an item still tells of the hover, the hiding and the trigger,
// in that order, and the action hears its trigger.
void tst_PopupMenu::execClickSignalsInOrder()
{
    Menu menu;
    fill(menu, 4);
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAction *target = menu.actions().at(2);
    QStringList heard;
    connect(&menu, &QMenu::hovered, this, [&heard](QAction *a) { heard << QStringLiteral("hovered ") + a->text(); });
    // Notes whether the menu is still visible when the signal arrives; the expected text without
    // "visible" means it is already hidden by then.
    connect(&menu, &QMenu::aboutToHide, this, [&heard, &menu] {
        heard << (menu.isVisible() ? QStringLiteral("aboutToHide visible") : QStringLiteral("aboutToHide"));
    });
    connect(&menu, &QMenu::triggered, this,
            [&heard](QAction *a) { heard << QStringLiteral("triggered ") + a->text(); });
    int actionTriggered = 0;
    connect(target, &QAction::triggered, this, [&actionTriggered] { ++actionTriggered; });
    QWidget *view = menu.view();
    const QPoint at = view->mapFrom(&menu, menu.actionGeometry(target).center());
    const QPoint global = view->mapToGlobal(at);
    QCursor::setPos(global + QPoint(0, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QCOMPARE(menu.activeAction(), target);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    const QString text = target->text();
    // QMenu takes the press as a hover too.
    QVERIFY(heard.size() >= 3);
    QCOMPARE(heard.first(), QStringLiteral("hovered ") + text);
    // Only the first entry and the last two are fixed, because the number of hover signals between
    // them may vary.
    QCOMPARE(heard.mid(heard.size() - 2),
             QStringList({ QStringLiteral("aboutToHide"), QStringLiteral("triggered ") + text }));
    QCOMPARE(actionTriggered, 1);
    QVERIFY(!menu.isVisible());
}

void tst_PopupMenu::execClosedFromTimer()
{
    Menu menu;
    fill(menu, 3);
    // exec() blocks, so whatever must happen during it is queued beforehand. A timer of 0 ms fires
    // once exec() runs its own event loop.
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    QAction *chosen = menu.exec(QPoint(20, 20));
    QVERIFY(chosen == nullptr);
    QVERIFY(!menu.isVisible());
}

// A click on the view reaches QMenu, which triggers the item under it.
void tst_PopupMenu::execClickOnItem()
{
    Menu menu;
    fill(menu, 3);
    QAction *target = menu.actions().at(1);
    // The item's position is read inside the timer, when the popup has been placed and laid out,
    // and not before exec().
    QTimer::singleShot(0, &menu, [&menu, target] {
        const QRect r = menu.actionGeometry(target);
        const QPoint inView = menu.view()->mapFrom(&menu, r.center());
        QTest::mouseMove(menu.view(), inView);
        QTest::mouseClick(menu.view(), Qt::LeftButton, Qt::NoModifier, inView);
    });
    // A way out: if the click chooses nothing, the menu closes after two seconds and the
    // comparison fails, where the test would otherwise hang in exec().
    QTimer::singleShot(2000, &menu, [&menu] { menu.close(); });
    QAction *chosen = menu.exec(QPoint(20, 20));
    QCOMPARE(chosen, target);
}

void tst_PopupMenu::execReturnOnWidgetItem()
{
    // A widget item highlighted from the keyboard takes the focus; Return,
    // which its button leaves unused, runs the item as in a QMenu.
    Menu menu;
    fill(menu, 2);
    auto *widgetAction = new QWidgetAction(&menu);
    auto *button = new QToolButton;
    button->setText(QStringLiteral("Widget"));
    // A tool button by default takes focus only by Tab; with StrongFocus it can also be focused in
    // other ways.
    button->setFocusPolicy(Qt::StrongFocus);
    widgetAction->setDefaultWidget(button);
    menu.addAction(widgetAction);
    QTimer::singleShot(0, &menu, [&menu] {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(menu.windowHandle(), Qt::Key_Down);
        // Keys go to the window, so Qt passes them to the widget that has the focus. Three Downs
        // lead from Item 0 over Item 1 to the widget item, and Return then arrives at the button
        // first and at the menu only if the button ignores it.
        QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
    });
    QTimer::singleShot(2000, &menu, [&menu] { menu.close(); });
    QAction *chosen = menu.exec(QPoint(20, 20));
    QCOMPARE(chosen, widgetAction);
}

// The class is defined in a .cpp file, so its generated moc code has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(tst_PopupMenu)
#include "tst_popupmenu.moc"
