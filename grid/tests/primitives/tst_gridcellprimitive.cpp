/*
 * Drives table cells and column headers with real paints and mouse input and checks how they host
 * editors, buttons, links and menus. A recording repository is set on a column, the editors it
 * makes write what they are handed to a log shared by the test, and the test then reads that log.
 * Painting goes through one editor per column, while a cell gets its own when the mouse enters it
 * or editing starts. Much of this arrives through later events, so many checks poll instead of
 * reading the state once.
 */
#include "primitivestestsupport.h"

#include "graphiccontrol.h"
#include "gridcellprimitive.h"
#include "gridcellbutton.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "grideditorrepository.h"
#include "grideditorstyleoption.h"
#include "gridheaderpanelprimitive.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextDocument>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

namespace {

// Written by all editors of one test through a plain pointer. The tests declare it after the
// fixture, so it is destroyed before the grid. The editors must therefore not write to it from a
// destructor.
struct EditorLog
{
    int created = 0;
    int paints = 0;
    QRect lastPaintRect;
    QList<QPoint> moves;
    QList<QPoint> presses;
    // Gets an entry for every updateContext call, repeats included, so it tells whether a value
    // ever reached an editor and not which one is current.
    QList<QVariant> contexts;
    // Paints where the site named another cell than the value painted.
    int foreignSitePaints = 0;
};

// An editor that records what its host hands it.
class RecordingEditor : public GridEditor
{
public:
    // Counting in the constructor catches each editor the repository makes, whether it serves the
    // whole column or a single cell.
    explicit RecordingEditor(EditorLog *log) : m_log(log) { ++log->created; }
    void initEditor(GridEditorRepository *repository, GridEditorSite *site) override
    {
        m_repository = repository;
        m_site = site;
    }
    GridEditorRepository *editorRepository() const override { return m_repository; }
    GridEditorSite *site() const override { return m_site; }
    bool isEditMode() override { return m_editMode; }
    void setEditMode(bool mode) override { m_editMode = mode; }
    QVariant getContextValue() override { return m_value; }
    QString getToolTipText() override { return QString(); }
    void updateContext(const QVariant &value) override
    {
        m_value = value;
        m_log->contexts << value;
    }
    // This answer and the validation results are constant, so an editor never reports a change to
    // save or a value to reject.
    bool isContextModified() override { return false; }
    bool isValidated() override { return true; }
    QWidget *getCellWidget() override { return nullptr; }
    void repositoryUpdated() override {}
    bool validate() override { return true; }
    bool isVisible() override { return m_visible; }
    // Only remembers what the host asked for, so a test can read it back through isVisible().
    void setVisible(bool visible) override { m_visible = visible; }
    void paintEvent(QPainter &, const GridEditorStyleOption &option) override
    {
        ++m_log->paints;
        m_log->lastPaintRect = option.rect;
        // The shared editor moves from cell to cell, so its site must move along with its value.
        // Painting r4c1 while the site still names row 3 adds one here, and so does painting with
        // no site at all.
        if (!m_site || m_site->modelIndex().data() != m_value)
            ++m_log->foreignSitePaints;
    }
    // Stores the position as delivered, with no mapping of its own, so the log shows whether the
    // host has already translated it to cell coordinates.
    void mouseMoveEvent(QMouseEvent *e) override { m_log->moves << e->position().toPoint(); }
    void mousePressEvent(QMouseEvent *e) override { m_log->presses << e->position().toPoint(); }
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseClickEvent(QMouseEvent *) override {}
    void mouseDblClickEvent(QMouseEvent *) override {}
    void mouseOverEvent(QEnterEvent *) override {}
    void mouseOutEvent() override {}
    void wheelEvent(QWheelEvent *) override {}
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}
    void keyPressEvent(QKeyEvent *) override {}

private:
    EditorLog *m_log;
    GridEditorRepository *m_repository = nullptr;
    GridEditorSite *m_site = nullptr;
    bool m_editMode = false;
    bool m_visible = true;
    QVariant m_value;
};

// Makes a new recording editor on every call, and all of them share one log. The created count
// therefore equals the number of times the grid asked for an editor.
class RecordingRepository : public GridEditorRepository
{
public:
    explicit RecordingRepository(EditorLog *log) : m_log(log) {}
    GridEditor *createEditor() override { return new RecordingEditor(m_log); }

private:
    EditorLog *m_log;
};

} // namespace

// The cell as the host of its column's editor, and the column header's buttons.
class tst_GridCellPrimitive : public QObject
{
    Q_OBJECT

private:
    // Gives nullptr when the last layout pass placed no item for the row, as for a row outside the
    // view. The casts are unchecked, so it suits plain data rows only.
    static GridTableCellPrimitive *cellOf(const TableFixture &f, int row, int column)
    {
        GridRowLayoutItem *item = f.placedItems().value(row);
        return item ? static_cast<GridTableCellPrimitive *>(item->cellPrimitive(column)) : nullptr;
    }

private Q_SLOTS:
    void oneEditorPaintsTheWholeColumn()
    {
        TableFixture f(20, 2);
        EditorLog log;
        GridTableCellPrimitive *cell = cellOf(f, 3, 1);
        QVERIFY(cell);
        // Parks the mouse in the corner, off the cells under test. A hovered cell makes its own
        // editor, which would raise the created count above the single one expected below.
        QTest::mouseMove(f.viewport(), QPoint(1, 1));
        // A new repository drops the cells' editors; none is made before it is needed.
        f.column(1)->setEditorRepository(new RecordingRepository(&log));
        QVERIFY(!cell->editor());
        QCOMPARE(log.created, 0);
        f.viewport()->repaint();
        // With the fast scroll effect the values fade in over the next frames.
        QTRY_VERIFY(log.contexts.contains(QVariant(QStringLiteral("r3c1"))));
        QTRY_VERIFY(log.contexts.contains(QVariant(QStringLiteral("r4c1"))));
        QVERIFY(log.paints >= 2);
        // The column's one editor painted every cell; no cell has an editor of its own.
        QCOMPARE(log.created, 1);
        QVERIFY(!cell->editor());
        QVERIFY(!cellOf(f, 4, 1)->editor());
        // While it paints a cell, its site answers for that cell.
        QCOMPARE(log.foreignSitePaints, 0);
        // The editor paints in the cell's widget rectangle.
        QVERIFY(!log.lastPaintRect.isEmpty());
        QVERIFY(log.lastPaintRect.width() <= cell->width());
        // Scrolling shows other rows with the same editor.
        const int paints = log.paints;
        // Moves the scroll position and then calls the scroll timeout handler directly, so the
        // test does not have to wait for a timer before repainting.
        f.view()->verticalScrollBar()->setValue(4);
        f.layout()->updateRowsScrollTimeout();
        f.viewport()->repaint();
        QTRY_VERIFY(log.paints > paints);
        QCOMPARE(log.created, 1);
        QCOMPARE(log.foreignSitePaints, 0);
    }

    void aCellMakesItsOwnEditorForInputAndGivesItBack()
    {
        TableFixture f(20, 2);
        EditorLog log;
        f.column(1)->setEditorRepository(new RecordingRepository(&log));
        f.settle();
        f.viewport()->repaint();
        // This first editor is the shared one, made by the paint. The counts further down build on
        // it: 2 means the shared editor plus one owned by a cell.
        QTRY_COMPARE(log.created, 1);
        GridTableCellPrimitive *cell = cellOf(f, 2, 1);
        QVERIFY(cell && !cell->editor());
        // The shared editor's own announcement is delivered after the paint that made it.
        QCoreApplication::processEvents();
        QList<GridEditor *> created;
        QList<GridEditor *> destroying;
        QObject receiver; // goes before the lists it writes to
        connect(f.view(), &GridViewBase::editorCreated, &receiver, [&created](GridEditor *e) { created << e; });
        connect(f.view(), &GridViewBase::editorDestroying, &receiver,
                [&destroying](GridEditor *e) { destroying << e; });
        QTest::mouseMove(f.viewport(), cell->mapToSite(QPoint(4, 4)));
        QTRY_VERIFY(cell->editor());
        QCOMPARE(log.created, 2);
        // The new editor holds this cell's value before it gets input.
        QCOMPARE(cell->editor()->getContextValue(), QVariant(QStringLiteral("r2c1")));
        // The signal may arrive after the editor already exists, so the list is polled here
        // instead of being read once.
        QTRY_COMPARE(created.size(), 1);
        QCOMPARE(created.at(0), cell->editor());
        GridEditor *own = cell->editor();
        // Once the mouse has left the cell, the shared editor paints it again.
        QTest::mouseMove(f.viewport(), QPoint(1, 1));
        QTRY_VERIFY(!cell->editor());
        // Compares addresses only. The editor may be gone by now, so the pointer must not be
        // dereferenced.
        QCOMPARE(destroying, QList<GridEditor *>{own});
        const int paints = log.paints;
        cell->update();
        f.viewport()->repaint();
        QTRY_VERIFY(log.paints > paints);
        // Still 2 after another paint: the cell went back to the shared editor and did not ask the
        // repository for a third.
        QCOMPARE(log.created, 2);
    }

    void eventsReachTheEditorInCellCoordinates()
    {
        TableFixture f(20, 2);
        EditorLog log;
        f.column(1)->setEditorRepository(new RecordingRepository(&log));
        f.settle();
        f.viewport()->repaint();
        GridTableCellPrimitive *cell = cellOf(f, 2, 1);
        QVERIFY(cell);
        // An arbitrary point inside the cell. Were the cell's corner at (100, 48), the viewport
        // would get (107, 53) and the editor would have to see (7, 5) again.
        const QPoint local(7, 5);
        const QPoint site = cell->mapToSite(local);
        f.hover(site);
        QTRY_VERIFY(!log.moves.isEmpty());
        QCOMPARE(log.moves.last(), local);
    }

    void hiddenValueGetsNoPaintAndNoInput()
    {
        TableFixture f(20, 2);
        // setFlags replaces the whole set, so this item stays enabled and selectable, loses the
        // editable flag and carries the extra bit 0x10000. The rest of the test expects its value
        // to be withheld.
        f.model->item(2, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemFlag(0x10000));
        EditorLog log;
        f.column(1)->setEditorRepository(new RecordingRepository(&log));
        f.settle();
        f.viewport()->repaint();
        GridTableCellPrimitive *cell = cellOf(f, 2, 1);
        QVERIFY(cell);
        // Its neighbour in the same column is shown as usual.
        QTRY_VERIFY(log.contexts.contains(QVariant(QStringLiteral("r3c1"))));
        // Checked only after the neighbour's value has arrived, since an empty log would pass just
        // as well before anything was painted.
        QVERIFY(!log.contexts.contains(QVariant(QStringLiteral("r2c1"))));
        log.moves.clear();
        QTest::mouseMove(f.viewport(), cell->mapToSite(QPoint(6, 4)));
        // The cell still makes an editor on hover; it is kept invisible and gets no mouse moves.
        QTRY_VERIFY(cell->editor());
        QVERIFY(!cell->editor()->isVisible());
        // Gives a queued mouse move the chance to arrive, so that the empty list checked next
        // means something.
        QCoreApplication::processEvents();
        QVERIFY(log.moves.isEmpty());
    }

    void cellButtonsTakeTheirPlaceAndReportClicks()
    {
        TableFixture f(20, 2, QSize(500, 300));
        GridColumn *column = f.column(1);
        column->setWidth(200);
        // The order of these calls sets the button indexes: the fixed button at the end is 0, the
        // hover button at the beginning is 1. The graphics list and the click event below both
        // follow it.
        column->addButton(GridColumn::SelectButtonIcon, Orvane::AtEnd, GridColumn::FixedPolicy);
        column->addButton(GridColumn::ClearButtonIcon, Orvane::AtBeginning, GridColumn::MouseOverPolicy);
        f.view()->layout()->updateZoomMetrics();
        f.settle();
        GridTableCellPrimitive *cell = cellOf(f, 2, 1);
        QVERIFY(cell);
        QCOMPARE(cell->buttonGraphics().size(), 2);
        GridTableCellButtonGraphic *fixed = cell->buttonGraphics().at(0);
        GridTableCellButtonGraphic *hover = cell->buttonGraphics().at(1);
        QVERIFY(fixed->button()->width() > 0);
        // Away from the cell: an earlier test may have left the mouse over it.
        QTest::mouseMove(f.viewport(), QPoint(1, 1));
        QTRY_VERIFY(!cell->isMouseOverRecursive());
        // Recomputes the button layout at once, now that the mouse is known to be elsewhere, so
        // the visibility checks do not depend on a pending update.
        cell->updateCellLayout();
        // The fixed button shows at the trailing edge; the hover button waits for the mouse.
        QVERIFY(fixed->visibility());
        QCOMPARE(fixed->currentWidth(), fixed->button()->width());
        QVERIFY(fixed->rect().right() <= cell->boundedRect().right());
        QVERIFY(fixed->rect().left() > cell->boundedRect().center().x());
        QVERIFY(!hover->visibility());
        // The margin for the editor's widget must be at least as wide as the button, or the two
        // would overlap.
        QVERIFY(cell->widgetMargins().right() >= fixed->currentWidth());

        // Starts at -1 because 0 is a real button index, the very one expected here.
        int clicked = -1;
        GridRow clickedRow;
        connect(column, &GridColumn::buttonClicked, this, [&](CellButtonClickEventArgs *args) {
            clicked = args->buttonIndex();
            clickedRow = args->row();
        });
        const QPoint center = fixed->mapToSite(QPoint(fixed->width() / 2, fixed->height() / 2));
        // The click is sent only once the button knows the mouse is over it, as it would be with a
        // real pointer.
        QTest::mouseMove(f.viewport(), center);
        QTRY_VERIFY(fixed->isMouseOver());
        // Hovering the cell shows the hover button too.
        QTRY_VERIFY(hover->visibility());
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTRY_COMPARE(clicked, 0);
        QCOMPARE(clickedRow.rowIndex(), 2);
    }

    void editingEmbedsTheEditorsWidgetInTheCell()
    {
        TableFixture f(20, 2);
        GridTableView *view = f.view();
        // The focus decides which cell showEditor opens, so it has to be set first.
        QVERIFY(view->setCellFocus(3, 1));
        f.settle();
        QVERIFY(view->showEditor(GridEditor::NotActivate));
        QVERIFY(view->isEditing());
        GridTableCellPrimitive *cell = cellOf(f, 3, 1);
        QVERIFY(cell && cell->editor());
        // Editing uses the cell's own editor, which is also the one the view calls active.
        QCOMPARE(cell->editor(), view->activeEditor());
        QWidget *widget = cell->widget();
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), static_cast<QWidget *>(f.viewport()));
        QCOMPARE(cell->editor()->getContextValue(), QVariant(QStringLiteral("r3c1")));
        view->cancelEditing();
        QVERIFY(!view->isEditing());
        // Cancelling must take the widget out of the cell as well as end the editing state.
        QVERIFY(!cell->widget());
        // Painting after editing shows the value through the editor again.
        f.viewport()->repaint();
        QVERIFY(!cell->isContextStale());
    }

    // Qt Test runs the test of the same name once for each row added here, with the flag read back
    // through QFETCH.
    void htmlCaptionLinkIsSwallowedUnlessReleased_data()
    {
        QTest::addColumn<bool>("receiverClearsHandled");
        QTest::newRow("handled by default") << false;
        QTest::newRow("receiver lets the click sort") << true;
    }
    void htmlCaptionLinkIsSwallowedUnlessReleased()
    {
        QFETCH(bool, receiverClearsHandled);
        TableFixture f(5, 2, QSize(500, 200));
        GridColumn *column = f.column(0);
        column->setWidth(300);
        column->setHtmlCaption(QStringLiteral("<a href=\"target\">LINKLINKLINK</a>"));
        f.settle();
        auto *header = static_cast<GridColumnPrimitive *>(column->columnPrimitive());
        QVERIFY(header);
        // Brings the caption document up to date now, since the search for the link below reads
        // its layout.
        header->updateHtmlCaption();
        QVERIFY(header->captionDocument());
        // Find a point on the link through the caption's own layout.
        QPoint onLink(-1, -1);
        // Walks along the middle of the header and stops at the first point whose anchor is not
        // empty. mapToCaption turns the header point into the document's coordinates, which
        // anchorAt expects.
        for (int x = 0; x < header->width() && onLink.x() < 0; ++x) {
            const QPoint p(x, header->height() / 2);
            if (!header->captionDocument()->documentLayout()->anchorAt(header->mapToCaption(p)).isEmpty())
                onLink = p;
        }
        if (onLink.x() < 0)
            QSKIP("The style gives the caption no room in this header");
        QString anchor;
        connect(f.view(), &GridViewBase::columnLinkActivated, this, [&](ColumnLinkEventArgs *args) {
            anchor = args->anchor();
            // The link click counts as handled unless a receiver clears it. Left alone, the column
            // stays unsorted; cleared, the same click goes on to sort it in ascending order.
            if (receiverClearsHandled)
                args->setHandled(false);
        });
        const QPoint site = header->mapToSite(onLink);
        QTest::mouseMove(f.viewport(), site);
        QTRY_VERIFY(header->isMouseOver());
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, site);
        QCOMPARE(anchor, QStringLiteral("target"));
        QCOMPARE(int(f.view()->getColumnSortOrder(column)),
                 int(receiverClearsHandled ? Orvane::SortAscending : Orvane::SortNone));
    }

    // The point of both blocks is the destruction at their closing brace. Nothing is checked after
    // it, so a failure there shows as a crash.
    void teardownWhileEditingOrScrolled()
    {
        {
            TableFixture f(20, 2);
            QVERIFY(f.view()->setCellFocus(3, 1));
            f.settle();
            QVERIFY(f.view()->showEditor(GridEditor::NotActivate));
            QVERIFY(cellOf(f, 3, 1)->widget());
            // The column of the open editor goes first, then the whole grid.
            QVERIFY(f.view()->removeColumn(1));
            // A layout pass and a paint follow the removal, so both run after the column has gone
            // with its editor open.
            f.settle();
            f.viewport()->repaint();
        }
        {
            TableFixture f(200, 2);
            QVERIFY(f.view()->setCellFocus(2, 1));
            f.settle();
            QVERIFY(f.view()->showEditor(GridEditor::NotActivate));
            // The editing row scrolled out of view keeps its reserved item; the grid then goes with it.
            f.view()->verticalScrollBar()->setValue(24 * 100);
            f.layout()->updateRowsScrollTimeout();
            f.viewport()->repaint();
            // Confirms that scrolling far away did not end the editing, as otherwise the teardown
            // would not cover an open editor outside the view.
            QVERIFY(f.view()->isEditing());
        }
    }

    void headerMenuButtonRunsTheColumnMenu()
    {
        TableFixture f(5, 2);
        GridColumn *column = f.column(0);
        column->setMenuButtonVisible(true);
        f.settle();
        f.viewport()->repaint();
        auto *header = static_cast<GridColumnPrimitive *>(column->columnPrimitive());
        QVERIFY(header);
        // Find the menu button by asking the style's hit test across the section.
        QPoint menuPoint(-1, -1);
        // Searches from the right end and stops at the first hit. Each step hands the header a
        // made-up mouse move directly and then reads which sub-control it reports as hovered; the
        // real mouse is not involved.
        for (int x = header->width() - 1; x >= 0 && menuPoint.x() < 0; --x) {
            const QPoint p(x, header->height() / 2);
            QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            header->mouseMoveEvent(p, &move);
            if (header->hoverSubControls() & 1)
                menuPoint = p;
        }
        if (menuPoint.x() < 0)
            QSKIP("The installed style draws no grid header menu button");
        QString title;
        int runs = 0;
        // Stands in for running the menu, which would otherwise wait for a user's choice.
        // Returning nullptr means that no action was chosen.
        GridColumnPrimitive::setMenuExecutor([&](QMenu *menu, const QPoint &) -> QAction * {
            ++runs;
            title = menu->title();
            return nullptr;
        });
        const QPoint site = header->mapToSite(menuPoint);
        QTest::mouseMove(f.viewport(), site);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, site);
        // The executor is static and captures locals of this test by reference, so it must be
        // cleared before they go. It comes ahead of the comparisons because a failing QCOMPARE
        // returns from the function at once.
        GridColumnPrimitive::setMenuExecutor({});
        QCOMPARE(runs, 1);
        QCOMPARE(title, GridBase::tr_compatible("Column Menu"));
        // The menu button does not sort.
        QCOMPARE(int(f.view()->getColumnSortOrder(column)), int(Orvane::SortNone));
    }
};

QTEST_MAIN(tst_GridCellPrimitive)
#include "tst_gridcellprimitive.moc"
