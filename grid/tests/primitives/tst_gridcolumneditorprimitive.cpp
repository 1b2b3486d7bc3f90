// The widget of a column editor hosted in its column header.
#include "primitivestestsupport.h"

#include "graphiccontrol.h"
#include "gridcolumneditorprimitive.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>

namespace {

// Makes a line edit per call and remembers the last one.
class LineEditColumnEditor : public GridColumnEditor
{
public:
    explicit LineEditColumnEditor(int border) : GridColumnEditor(border) {}
    // The widget is made without a parent, and the primitive that hosts it ends its life. Without
    // a column the edit starts empty.
    QWidget *createEditorWidget(GridColumnBase *column) override
    {
        ++created;
        last = new QLineEdit(column ? column->caption() : QString());
        return last;
    }
    int created = 0;
    // Turns null when the host destroys the widget, which lets the tests see that happen.
    QPointer<QLineEdit> last;
};

// The cast is unchecked and passes null through, so call this only for a column of a settled
// table, whose header exists.
GridColumnPrimitive *headerOf(GridColumnBase *column)
{
    return static_cast<GridColumnPrimitive *>(column->columnPrimitive());
}

} // namespace

class tst_GridColumnEditorPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerHostsTheEditorWidget_data()
    {
        QTest::addColumn<int>("border");
        QTest::newRow("thin") << 1;
        QTest::newRow("thick") << 3;
    }

    void headerHostsTheEditorWidget()
    {
        QFETCH(int, border);
        TableFixture f(5, 3, QSize(500, 300));
        auto *editor = new LineEditColumnEditor(border);
        f.column(1)->setColumnEditor(editor);
        // The hosted primitive is looked up only after the layout has settled with the new editor.
        f.settle();
        GridColumnPrimitive *header = headerOf(f.column(1));
        GridColumnEditorPrimitive *hosted = header->editorPrimitive();
        QVERIFY(hosted);
        QCOMPARE(hosted->column(), f.column(1));
        QCOMPARE(hosted->parentGP(), header);
        // Exactly one call: a widget made anew on each layout pass would raise the count and lose
        // what the user had typed.
        QCOMPARE(editor->created, 1);
        QCOMPARE(hosted->widget(), editor->last.data());
        QVERIFY(editor->last->testAttribute(Qt::WA_NoSystemBackground));
        QCOMPARE(hosted->borderLeft(), border);
        QCOMPARE(hosted->borderBottom(), border);
        QCOMPARE(hosted->borderColor(), QColor(Qt::white));
        // The editor takes the whole caption area, and the next check rules out that both
        // rectangles are merely empty.
        QCOMPARE(hosted->rect(), header->captionRect());
        QVERIFY(!hosted->rect().isEmpty());
        // The widget covers the caption, so the section draws no text; the other headers keep theirs.
        GridHeaderStyleOption option;
        // Asks the header for the same option that it would hand to the style, so the text can be
        // checked without painting.
        header->initStyleOption(&option);
        QVERIFY(option.text.isEmpty());
        GridHeaderStyleOption plain;
        headerOf(f.column(0))->initStyleOption(&plain);
        QCOMPARE(plain.text, f.column(0)->caption());
        QVERIFY(!headerOf(f.column(0))->editorPrimitive());
    }

    void changingTheEditorReplacesThePrimitive()
    {
        // Editors the column no longer holds stay the caller's; they outlive the grid.
        std::unique_ptr<LineEditColumnEditor> first(new LineEditColumnEditor(1));
        std::unique_ptr<LineEditColumnEditor> second(new LineEditColumnEditor(2));
        // Declared after the editors and before the release guard. Destruction runs backwards: the
        // guard detaches the editor, then the grid goes, then the editors, and this holds even
        // when a failed check returns early.
        TableFixture f(5, 3, QSize(500, 300));
        // Whatever the outcome, the column lets go of them before they go.
        struct Release
        {
            GridColumn *column;
            ~Release() { column->setColumnEditor(nullptr); }
        } release{f.column(2)};
        f.column(2)->setColumnEditor(first.get());
        f.settle();
        // A separate guarded copy, so the first widget can be followed after the column has moved
        // on to the second editor.
        QPointer<QLineEdit> firstWidget = first->last;
        QVERIFY(firstWidget);
        f.column(2)->setColumnEditor(second.get());
        f.settle();
        // The old widget went with its primitive; the new editor made its own.
        QVERIFY(!firstWidget);
        GridColumnEditorPrimitive *hosted = headerOf(f.column(2))->editorPrimitive();
        QVERIFY(hosted);
        QCOMPARE(hosted->widget(), second->last.data());
        // The width of 2 comes from the second editor, so the border was renewed together with the
        // widget.
        QCOMPARE(hosted->borderTop(), 2);
        QPointer<QLineEdit> secondWidget = second->last;
        f.column(2)->setColumnEditor(nullptr);
        f.settle();
        // With no editor left, the primitive and its widget both go, and the header draws its
        // caption text again.
        QVERIFY(!headerOf(f.column(2))->editorPrimitive());
        QVERIFY(!secondWidget);
        GridHeaderStyleOption option;
        headerOf(f.column(2))->initStyleOption(&option);
        QCOMPARE(option.text, f.column(2)->caption());
    }

    void hoverHighlightsThenClearsTheBorder()
    {
        TableFixture f(5, 3, QSize(500, 300));
        // The column owns the editor it holds.
        f.column(1)->setColumnEditor(new LineEditColumnEditor(2));
        f.settle();
        GridColumnEditorPrimitive *hosted = headerOf(f.column(1))->editorPrimitive();
        QVERIFY(hosted);
        // Read from the viewport's palette rather than written as a fixed colour, so the test
        // holds under any theme.
        const QColor highlight = f.viewport()->palette().color(QPalette::Highlight);
        hosted->mouseOverEvent(QPoint(1, 1));
        QCOMPARE(hosted->borderColor(), highlight);
        hosted->mouseOutEvent();
        // Leaving makes the border transparent, not white again.
        QCOMPARE(hosted->borderColor(), QColor(Qt::transparent));
    }

    void pressFocusesAndUnhandledReleaseClicksTheHeader_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("left unhandled") << false << true;
        QTest::newRow("handled by the widget") << true << false;
    }

    // Events go straight to the primitive, bypassing the line edit, so the test can choose whether
    // the release looks handled. An unhandled one counts as a click on the header and changes the
    // sort order; a handled one leaves it alone.
    void pressFocusesAndUnhandledReleaseClicksTheHeader()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, sorted);
        TableFixture f(5, 3, QSize(500, 300));
        // The column owns the editor it holds.
        f.column(1)->setColumnEditor(new LineEditColumnEditor(2));
        f.settle();
        GridColumnEditorPrimitive *hosted = headerOf(f.column(1))->editorPrimitive();
        QVERIFY(hosted);
        const Orvane::SortOrder before = f.column(1)->sortOrder();
        const QPointF local(1, 1);
        const QPointF site = hosted->mapToSite(QPoint(1, 1));
        // A press lists its own button among those held down, while the release below lists none,
        // as Qt reports the state after the event.
        QMouseEvent press(QEvent::MouseButtonPress, local, f.viewport()->mapToGlobal(site), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        hosted->mousePressEvent(QPoint(1, 1), &press);
        QCOMPARE(f.viewport()->focusedGP(), static_cast<GraphicPrimitive *>(hosted));
        QMouseEvent release(QEvent::MouseButtonRelease, local, f.viewport()->mapToGlobal(site), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // Mouse events start out accepted, so the unhandled row has to clear the flag before the
        // primitive sees the event.
        release.setAccepted(accepted);
        hosted->mouseReleaseEvent(QPoint(1, 1), &release);
        // Compared only with the earlier order, so the test does not depend on which direction the
        // first click sorts in.
        QCOMPARE(f.column(1)->sortOrder() != before, sorted);
    }
};

QTEST_MAIN(tst_GridColumnEditorPrimitive)
#include "tst_gridcolumneditorprimitive.moc"
