/*
 * Checks that a grid view's layout can be saved to XML or Fast Infoset and loaded back, and that a
 * bad document is refused without touching the view. The fixtures own a model and a grid and turn
 * the device-based calls into byte arrays, so a test can edit a document as plain text between
 * save and load. Most tests change one grid, save it, load the bytes into another grid or the same
 * one, and compare saves, widths or a textual state. Others watch what happens around a load: the
 * signals it emits, the postponed pass over the rows, and receivers that alter or delete the grid
 * halfway. In the fixtures the view type must be set before the root view is fetched, and the
 * model before columns are used.
 */
#include "viewstestsupport.h"

#include "gridbandedtableview.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfindpanelprimitive.h"
#include "gridfiltergroupcondition.h"
#include "graphiccontrol.h"
#include "gridhitinfo.h"
#include "gridlayoutdocument_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrowslayoutengine.h"
#include "gridsortcolumnrules.h"
#include "gridsummary.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstreamreader.h>
#include <xmlstreamwriter.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

namespace {

// A plain table view over a small model. Two fixtures built with the same arguments start out
// alike, so a document saved by one can be loaded into the other and geometry measured in one is
// valid for the other. Model headers are H0, H1 and so on, and these are the names that columns
// carry in the document.
struct Fixture
{
    // Declared before the grid on purpose: members are destroyed in reverse order, so the grid and
    // its view go first, while the model they read still exists.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid;
    // Points into the grid, which owns the view. It dangles as soon as the grid is deleted, so
    // tests that delete the grid watch the view through a QPointer of their own.
    GridTableView *view = nullptr;
    explicit Fixture(int rows = 6, int columns = 4)
        : model(makeModel(rows, columns))
        , grid(std::make_unique<Grid>())
    {
        // The type has to be set before rootView() is asked for, because the cast in the next line
        // is unchecked and holds only for a table view.
        grid->setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(model.get());
        // A fixed size makes cell rectangles and scroll bar ranges comparable between fixtures.
        // The tests that give a column a width of 900 rely on that being wider than the 640 set
        // here.
        grid->resize(640, 400);
    }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    // Writes through an in-memory buffer and returns the bytes. A refused save comes back as the
    // text "failed", which is readable in the output of a comparison that does not match. The
    // default options include automatic formatting, so a test that searches for elements standing
    // directly next to one another has to clear that flag.
    QByteArray save(GridBase::SaveOptions options = GridBase::SaveAll) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!grid->saveLayoutToDevice(&buffer, options))
            return QByteArray("failed");
        return bytes;
    }
    // Copies the document first because QBuffer needs a QByteArray it could write to, while the
    // caller's is const. The result is the grid's own verdict, false for a refused document. The
    // method is const only in the sense that the fixture's pointers stay the same; the grid behind
    // them changes.
    bool load(const QByteArray &document) const
    {
        QByteArray bytes = document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return grid->loadLayoutFromDevice(&buffer);
    }
    // Reads the header layout's own value, the one a save writes as the column's width with six
    // significant digits. The column must have an item in the header layout.
    double widthFactor(int i) const { return orv_headerLayout(view)->findItem(view->getColumn(i))->widthFactor(); }
    // Lists the model columns in the order in which they take part in the sort, rule 0 first.
    // After customize() this is 2, 0: rows are ordered by column 2, and by column 0 where those
    // values are equal.
    QList<int> sortPriority() const
    {
        QList<int> result;
        const GridSortColumnRules *rules = view->modelController()->sortRules();
        for (int i = 0; i < rules->sortRulesCount(); ++i)
            result.append(rules->sortRule(i)->dataBinding->column());
        return result;
    }
    // Lists the columns the view is grouped by, outermost level first. After customize() this is
    // 3, 1.
    QList<int> grouping() const
    {
        QList<int> result;
        for (GridColumnBase *c : view->groups())
            result.append(c->index());
        return result;
    }
    // A layout that differs from a fresh grid's in every saved property.
    void customize() const
    {
        view->options().setZoomEnabled(true);
        view->options().setZoomFactor(1.5);
        view->options().setGroupsHeader(false);
        view->options().setFooterSummaryVisible(true);
        view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        column(0)->setWidth(130);
        column(3)->setWidth(47);
        // Moving column 3 to the front gives the visual order 3, 0, 1, 2.
        // olderDocumentsSortInDocumentOrder() depends on column 0 standing before column 2 here,
        // so changing this line changes what that test expects.
        view->setVisualIndex(column(3), 0);
        column(1)->setVisible(false);
        column(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column(0)->setTextElideMode(Qt::ElideLeft);
        // Sorted on 2, then on 0: the priority runs against the visual order.
        view->setColumnSortOrder(column(2), Orvane::SortDescending, false, false);
        // This call keeps the sort on column 2 and adds column 0 behind it. The resulting priority
        // 2, 0 needs two sort indexes in the document, which the round trip test looks for and the
        // older-document test strips out.
        view->setColumnSortOrder(column(0), Orvane::SortAscending, false, false);
        // Grouped on 3, then on 1.
        view->setColumnGroupIndex(column(3), 0, false, false);
        // Column 1 was hidden above and now becomes the second group level as well, so a single
        // column entry has to carry both facts through a save and a load.
        view->setColumnGroupIndex(column(1), 1, false, false);
    }
};

// A banded view with two more bands than the view's own first one.
struct BandedFixture
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid;
    GridBandedTableView *view = nullptr;
    BandedFixture()
        : model(makeModel(6, 4))
        , grid(std::make_unique<Grid>())
    {
        grid->setViewType(Grid::BandedTableView);
        view = static_cast<GridBandedTableView *>(grid->rootView());
        view->setModel(model.get());
        grid->resize(640, 400);
        // The view starts with one band of its own at index 0, so these two get the indexes 1 and
        // 2 that customize() and the tests use.
        view->addBand(QStringLiteral("B1"));
        view->addBand(QStringLiteral("B2"));
    }
    GridBandedTableColumn *column(int i) const { return qobject_cast<GridBandedTableColumn *>(view->getColumn(i)); }
    QByteArray save() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Formatting is switched off so that tests can search for neighbouring elements in one
        // string, such as the first band directly after the start of the band list.
        if (!grid->saveLayoutToDevice(&buffer, GridBase::SaveOptions(GridBase::SaveAll).setFlag(GridBase::SaveAutoFormatting, false)))
            return QByteArray("failed");
        return bytes;
    }
    bool load(const QByteArray &document) const
    {
        QByteArray bytes = document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return grid->loadLayoutFromDevice(&buffer);
    }
    // Gives the index of the band that the given band lies in, or -1 for a band at the top level.
    // The document uses the same numbers, with -1 as the parent of a top-level band.
    int parentOf(int band) const
    {
        GridTableBand *parent = view->getBand(band)->parentBand();
        return parent ? int(view->bands().indexOf(parent)) : -1;
    }
    // Nests band 2 under band 1 and moves columns, so that a save has to carry a band hierarchy, a
    // row span, a band width and a sort as well as the bands of the columns.
    void customize() const
    {
        // The nesting comes before the columns move, so band 1 already holds band 2 when column 2
        // is sent to band 1. That makes column 2 a case of a column aimed at a band that is not a
        // bottom band, while column 3 names band 2 directly.
        view->getBand(2)->setBandIndex(1);
        column(2)->setBandIndex(1);
        column(3)->setBandIndex(2);
        column(1)->setRowSpan(2);
        view->getBand(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A band's width is set through its item in the header layout.
        // bandedRoundTripIsByteIdentical() expects exactly 210 after a load, so that check also
        // fails if no item was found here.
        if (GridColumnHeaderItem *item = orv_headerLayout(view)->findItem(view->getBand(1)))
            item->setWidthFactor(210);
        column(0)->setWidth(95);
        view->setColumnSortOrder(column(2), Orvane::SortDescending, false, false);
    }
};

// A grid of the given kind over twelve rows whose columns 1 and 3 repeat their values, so that grouping by
// either gives fewer rows than the records.
struct StateFixture
{
    std::unique_ptr<QStandardItemModel> model;
    // Held by the common base class because the kind "tree" builds a TreeGrid and the other kinds
    // build a Grid.
    std::unique_ptr<GridBase> grid;
    GridViewBase *view = nullptr;
    // Accepts "tree" and "banded"; any other kind gives a table view. All kinds get the same
    // twelve rows, so state() lines mean the same thing in each of them.
    explicit StateFixture(const QByteArray &kind)
        : model(std::make_unique<QStandardItemModel>(12, 4))
    {
        const QStringList headers = {QStringLiteral("Id"), QStringLiteral("Region"), QStringLiteral("Status"),
                                     QStringLiteral("Owner")};
        for (int c = 0; c < 4; ++c)
            model->setHeaderData(c, Qt::Horizontal, headers.at(c));
        for (int r = 0; r < 12; ++r) {
            // The number is padded to two digits so that the texts sort like the numbers: id02
            // comes before id10. This column is unique and stands for the whole row in state().
            model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r, 2, 10, QLatin1Char('0')));
            // The remainder by 3 gives three regions with four rows each, and the remainder by 4
            // in column 3 gives four owners with three rows each. Grouping by one or the other
            // therefore gives different group rows.
            model->setData(model->index(r, 1), QStringLiteral("R%1").arg(r % 3));
            // The product taken modulo 5 runs 0, 2, 4, 1, 3 for rows 0 to 4 and then repeats.
            // Sorting by this column therefore puts row 3, with S1, ahead of row 1, with S2, and a
            // lost sort shows in the order of the rows.
            model->setData(model->index(r, 2), QStringLiteral("S%1").arg((r * 7) % 5));
            model->setData(model->index(r, 3), QStringLiteral("O%1").arg(r % 4));
        }
        if (kind == "tree") {
            auto tree = std::make_unique<TreeGrid>();
            tree->setViewType(TreeGrid::TreeView);
            grid = std::move(tree);
        } else {
            auto table = std::make_unique<Grid>();
            table->setViewType(kind == "banded" ? Grid::BandedTableView : Grid::TableView);
            grid = std::move(table);
        }
        view = grid->rootView();
        view->setModel(model.get());
        // Only a banded view passes this cast. The added band has index 1, the place the
        // "bandChanged" case moves a column to.
        if (auto *banded = qobject_cast<GridBandedTableView *>(view))
            banded->addBand(QStringLiteral("B1"));
        grid->resize(640, 400);
    }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    // Each writer lives in its own block, so it is gone before the bytes are returned. Unlike the
    // other fixtures, a refused save gives an empty array here, and callers check for that before
    // they use the document.
    QByteArray save(bool fastInfoset) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bool saved = false;
        if (fastInfoset) {
            FastInfosetStreamWriter writer(&buffer);
            saved = grid->saveLayoutToXML(&writer);
        } else {
            XmlStreamWriter writer(&buffer);
            saved = grid->saveLayoutToXML(&writer);
        }
        return saved ? bytes : QByteArray();
    }
    // The flag chooses the reader; nothing looks at the bytes to find out their format. It must
    // therefore be the same flag that the document was saved with.
    bool load(const QByteArray &document, bool fastInfoset) const
    {
        QByteArray bytes = document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (fastInfoset) {
            FastInfosetStreamReader reader(&buffer);
            return grid->loadLayoutFromXML(&reader);
        }
        XmlStreamReader reader(&buffer);
        return grid->loadLayoutFromXML(&reader);
    }
    // Everything of the view a layout stores, and the rows it shows, one line each.
    QStringList state() const
    {
        QStringList lines;
        GridColumnHeaderLayout *header = orv_headerLayout(view);
        for (int i = 0; i < view->getColumnCount(); ++i) {
            GridColumn *c = column(i);
            // Placeholders keep the column line in the same shape for every kind of view: width -1
            // where there is no header item, and band -2 where the column is not a banded one.
            GridColumnHeaderItem *item = header ? header->findItem(c) : nullptr;
            auto *banded = qobject_cast<GridBandedTableColumn *>(c);
            lines.append(QStringLiteral("column %1 visible %2 visual %3 group %4 sort %5 width %6 band %7 align %8")
                             .arg(i)
                             .arg(c->isVisible())
                             .arg(view->getVisualIndex(c))
                             .arg(view->columnGroupIndex(c))
                             .arg(int(view->getColumnSortOrder(c)))
                             .arg(item ? item->widthFactor() : -1.0)
                             .arg(banded ? banded->bandIndex() : -2)
                             .arg(int(c->textAlignment())));
        }
        // The column lines tell the direction of a sort but not which column is sorted first, so
        // the priority gets a line of its own. Sorting by 2 and then 0 reads "2,0".
        QStringList priority;
        const GridSortColumnRules *rules = view->modelController()->sortRules();
        for (int i = 0; i < rules->sortRulesCount(); ++i)
            priority.append(QString::number(rules->sortRule(i)->dataBinding->column()));
        lines.append(QStringLiteral("sort priority ") + priority.join(QLatin1Char(',')));
        const GridViewOptions &options = view->options();
        lines.append(QStringLiteral("options groupsHeader %1 footerSummary %2 groupSummary %3 zoom %4")
                         .arg(options.groupsHeader())
                         .arg(options.isFooterSummaryVisible())
                         .arg(int(options.groupSummaryPlace()))
                         .arg(options.zoomFactor()));
        // Tells merely whether a condition exists, not what it compares. What the condition does
        // is seen in the rows listed at the end, where filtered rows are absent.
        lines.append(QStringLiteral("filter active %1 condition %2")
                         .arg(view->filter()->isActive())
                         .arg(view->filter()->condition() != nullptr));
        lines.append(QStringLiteral("footer summaries %1").arg(view->modelController()->summary()->footerSettingsCount()));
        // There may be no find panel at all, hence the null checks. A view without one and a view
        // whose panel is closed, empty and unchecked give the same line, so a load is not required
        // to remove a panel that was opened in the meantime, just to put it back to that state.
        GridFindPanelPrimitive *panel = orv_findPanel(view);
        lines.append(QStringLiteral("find panel %1 text '%2' filter %3")
                         .arg(panel && panel->isPanelVisible())
                         .arg(panel ? panel->findText() : QString())
                         .arg(panel && panel->isFilterChecked()));
        // Walks the rows as the view shows them. Group rows give their column, value and whether
        // they are open, and the others give the text of the Id column. Sorting, filtering,
        // grouping and expansion are thereby all checked through their effect, not just through
        // the settings.
        for (int r = 0; r < view->getRowCount(); ++r) {
            const GridRow row = view->getRow(r);
            if (row.type() == GridRow::GroupRow)
                lines.append(QStringLiteral("row group %1 '%2' open %3")
                                 .arg(row.groupColumn())
                                 .arg(row.groupValue().toString())
                                 .arg(row.isGroupExpanded()));
            else
                lines.append(QStringLiteral("row ") + row.modelIndex(0).data().toString());
        }
        return lines;
    }
};

// Wraps hand-written sections in a root element. The columns argument must bring its own Columns
// element, and the misc argument replaces the empty default whole. The prefix is bound to a
// namespace name other than the one a save writes, so tests that load these documents also show
// that the reader accepts that.
QByteArray document(const QByteArray &columns, const QByteArray &rootAttributes = "type=\"layout\" version=\"2.3\"",
                     const QByteArray &misc = "<Orvane:Misc/>")
{
    return "<?xml version=\"1.0\"?><Orvane:GridStorage xmlns:Orvane=\"urn:x\" " + rootAttributes + ">" + columns + misc
        + "</Orvane:GridStorage>";
}

// Builds one column entry: the attributes go on the column element itself, such as visible or hid,
// and the tabular ones on its child, such as visual, width or group. The caller passes them ready
// written, with quotes.
QByteArray columnElement(const QByteArray &name, const QByteArray &attributes, const QByteArray &tabular)
{
    return "<Orvane:Column name=\"" + name + "\" " + attributes + "><Orvane:TabularData " + tabular
        + "/></Orvane:Column>";
}

// Searches the hits of the whole grid for the cell at this row and column and returns its
// rectangle, or an empty one if there is no such cell; callers test for that with isEmpty().
// Asking for the hits also counts as reading the rows, so a call ends a postponed rows pass.
QRect cellRect(const Grid &grid, int row, int column)
{
    for (const GridHitInfo &hit : grid.hitInfoAll()) {
        if (hit.info() == GridHitInfo::Cell && hit.row().rowIndex() == row && hit.columnIndex() == column)
            return hit.rect();
    }
    return QRect();
}

// Deletes a widget from whatever signal it is connected to.
class WidgetDeleter : public QObject
{
    Q_OBJECT
public:
    explicit WidgetDeleter(QWidget *victim)
        : m_victim(victim)
    {
    }
    // Counts the calls, including one that finds the widget already gone, so that a value of
    // exactly 1 proves both that the signal was emitted and that it did not come again.
    int fired = 0;

public Q_SLOTS:
    // Takes no arguments, so it can be connected to a signal with any parameter list. The widget
    // is deleted at once, inside the emitting call, not through deleteLater(), because the tests
    // want the sender to vanish under the running load. Deleting a null pointer does nothing, so a
    // second call is harmless.
    void fire()
    {
        ++fired;
        delete m_victim.data();
    }

private:
    // Becomes null by itself when the widget is destroyed by anyone, for instance together with
    // its parent window.
    QPointer<QWidget> m_victim;
};

// A grid, inside a parent window or not, whose layout differs from a fresh grid's everywhere and is
// scrolled to its far corner, so that loading a fresh grid's document moves every part of the view.
struct DeletionScene
{
    // Sixty rows do not fit into a height of 400, which gives the vertical bar a range to scroll
    // through.
    std::unique_ptr<QStandardItemModel> model = makeModel(60, 4);
    // Both widgets are held by QPointer instead of a smart owner because the tests delete them
    // from outside. The destructor then sees a null pointer and does not delete them a second
    // time.
    QPointer<QWidget> parent;
    QPointer<Grid> grid;
    GridTableView *view = nullptr;
    QByteArray freshDocument;
    explicit DeletionScene(bool withParent)
    {
        {
            // The fresh grid has the same 60 rows and 4 columns, so the entries of its document
            // match the scene's columns by name. The block around it ends its life before the
            // scene's own grid is built.
            Fixture fresh(60, 4);
            freshDocument = fresh.save();
        }
        if (withParent)
            parent = new QWidget;
        // Without a parent window the pointer is null and the grid is a window of its own. With
        // one, the grid is its child and goes away when the window is deleted, which is the second
        // way of deletion that the test tries.
        grid = new Grid(parent);
        grid->setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(model.get());
        grid->resize(640, 400);
        if (parent)
            parent->resize(640, 400);
        auto *c0 = qobject_cast<GridColumn *>(view->getColumn(0));
        auto *c1 = qobject_cast<GridColumn *>(view->getColumn(1));
        // Wider than the 640 pixels of the grid, so the horizontal bar has somewhere to scroll to.
        // Loading the fresh document brings the narrow width back, and the bar has to move, which
        // emits the valueChanged that some test rows wait for.
        c0->setWidth(900);
        c1->setVisible(false);
        view->setVisualIndex(view->getColumn(3), 0);
        view->setColumnSortOrder(c0, Orvane::SortDescending, false, false);
        view->setColumnGroupIndex(view->getColumn(2), 0, false, false);
        view->options().setZoomEnabled(true);
        view->options().setZoomFactor(1.5);
        view->options().setGroupsHeader(false);
        view->options().setFooterSummaryVisible(true);
        view->setFocusedRowIndex(3);
        (void)grid->grab();
        // The grab and the event pass have the view laid out before the maximums are read. Read
        // any earlier, they could still belong to a view that was not laid out, and the bars would
        // not end at the far corner.
        QCoreApplication::processEvents();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }
    // Deleting the window takes the grid with it, so one delete is enough. If a test has already
    // deleted the window, the other branch is taken, where the grid pointer is null too and the
    // delete does nothing.
    ~DeletionScene()
    {
        if (parent)
            delete parent.data();
        else
            delete grid.data();
    }
    // Translates the sender name of a test row into the object that emits the signal, or null for
    // an unknown name. These objects belong to the grid, so they have to be fetched before a load
    // that deletes it.
    QObject *sender(const QString &key) const
    {
        if (key == QLatin1String("view"))
            return view;
        if (key == QLatin1String("horizontal bar"))
            return view->horizontalScrollBar();
        if (key == QLatin1String("vertical bar"))
            return view->verticalScrollBar();
        if (key == QLatin1String("options"))
            return &view->options();
        if (key == QLatin1String("controller"))
            return view->modelController();
        return nullptr;
    }
    // Loads the fresh grid's document. The bytes and the buffer are locals of this function, so
    // they stay alive until the load has returned even if a receiver deletes the grid inside the
    // call.
    bool load() const
    {
        QByteArray bytes = freshDocument;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return grid->loadLayoutFromDevice(&buffer);
    }
};

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row. Where a lambda that uses a test's
// locals is connected to a view or bar with the test object as context, the connection outlives no
// sender, and some tests cut it earlier themselves.
class tst_GridLayoutDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the document as text: attribute names, their order, the namespace and the order of the
    // sections. Other tests compare one save with another and would not notice if the format
    // itself changed on both sides.
    void twoColumnSaveGivesTheDocument()
    {
        Fixture f(3, 2);
        const QByteArray saved = f.save(GridBase::SaveOptions(GridBase::SaveAll).setFlag(GridBase::SaveAutoFormatting, false));
        QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<Orvane:GridStorage xmlns:Orvane=\"urn:orvane:grid-layout\" type=\"layout\" version=\"2.3\">"
                              "<Orvane:Columns>";
        // Alignments, elide mode and widths are read from the live columns, so the test fixes how
        // they are written and not which defaults a platform gives. Widths are formatted with six
        // significant digits, so 33.3333333 would be expected as 33.3333.
        for (int i = 0; i < 2; ++i) {
            GridColumn *c = f.column(i);
            expected += QStringLiteral("<Orvane:Column name=\"H%1\" iconAlignment=\"%2\" textAlignment=\"%3\" "
                                       "textElideMode=\"%4\" visible=\"1\"><Orvane:TabularData visual=\"%1\" "
                                       "width=\"%5\" sortOrder=\"0\"/></Orvane:Column>")
                            .arg(i)
                            .arg(int(c->iconAlignment()))
                            .arg(int(c->textAlignment()))
                            .arg(int(c->textElideMode()))
                            .arg(QString::number(f.widthFactor(i), 'g', 6))
                            .toUtf8();
        }
        // A closed find panel is marked so that loading closes the panel.
        expected += "</Orvane:Columns><Orvane:Misc><Orvane:Options groupsHeader=\"1\" footerSummary=\"0\" "
                    "groupSummary=\"0\" findPanel=\"0\"/>";
        QVERIFY2(saved.startsWith(expected), saved.constData());
        const int filter = saved.indexOf("<Orvane:Filter ");
        const int summary = saved.indexOf("<Orvane:Summary");
        const int rows = saved.indexOf("<Orvane:GridRows");
        // indexOf() gives -1 for a missing section. Requiring filter to be above 0 and the others
        // to follow it in turn therefore checks the presence of all three as well as their order.
        QVERIFY(filter > 0 && summary > filter && rows > summary);
        // The search is case-sensitive: it looks for the FindPanel section and does not hit the
        // findPanel option that the expected text above contains.
        QVERIFY(!saved.contains("FindPanel"));
        QVERIFY2(saved.trimmed().endsWith("</Orvane:Misc></Orvane:GridStorage>"), saved.right(500).constData());
    }

    void saveOptions()
    {
        Fixture f(3, 2);
        QByteArray none;
        QBuffer buffer(&none);
        buffer.open(QIODevice::WriteOnly);
        // Saving nothing counts as success. The call returns true and leaves the device empty,
        // with not even a root element.
        QVERIFY(f.grid->saveLayoutToDevice(&buffer, GridBase::SaveNone));
        QVERIFY(none.isEmpty());

        // Columns and options are written even when the find panel is the only part asked for,
        // while the filter, summary and row sections each depend on options that are not given
        // here.
        const QByteArray find = f.save(GridBase::SaveFindPanel);
        QVERIFY(find.contains("<Orvane:Columns>"));
        QVERIFY(find.contains("<Orvane:Options "));
        QVERIFY(!find.contains("Orvane:Filter"));
        QVERIFY(!find.contains("Orvane:Summary"));
        QVERIFY(!find.contains("Orvane:GridRows"));

        const QByteArray formatted = f.save(GridBase::SaveAll);
        QVERIFY(formatted.contains("\n    <Orvane:Columns>"));
        QVERIFY(!f.save(GridBase::SaveOptions(GridBase::SaveAll).setFlag(GridBase::SaveAutoFormatting, false)).contains("\n "));

        Grid empty;
        // A grid that was given neither a view type nor a model refuses both calls by returning
        // false.
        QVERIFY(!empty.saveLayoutToDevice(&buffer));
        QVERIFY(!empty.loadLayoutFromDevice(&buffer));
    }

    // A load reports its columns at once but lays the rows' cells out only when something reads them (or
    // the event loop comes round): two loads in a row cost one pass, and the first reader sees the result.
    void loadLaysTheRowsOutOnceBeforeTheFirstReader_data()
    {
        // Each name selects one way of reading the rows in the test below. "event loop" has no
        // branch of its own there and falls to the last one, which reads nothing and waits for the
        // posted pass.
        QTest::addColumn<QString>("reader");
        QTest::newRow("hit test") << QStringLiteral("hit test");
        QTest::newRow("all hits") << QStringLiteral("all hits");
        QTest::newRow("rows engine") << QStringLiteral("rows engine");
        QTest::newRow("paint") << QStringLiteral("paint");
        QTest::newRow("focused primitive") << QStringLiteral("focused primitive");
        QTest::newRow("event loop") << QStringLiteral("event loop");
    }
    void loadLaysTheRowsOutOnceBeforeTheFirstReader()
    {
        QFETCH(QString, reader);
        // The reference reaches the wide first column through the ordinary setters, with no load
        // involved. Its rectangle is therefore an independent measure of where the loaded layout
        // must put the cell.
        Fixture reference;
        reference.column(3)->setWidth(150);
        reference.view->setVisualIndex(reference.column(3), 0);
        const QByteArray moved = reference.save();
        const QRect expected = cellRect(*reference.grid, 0, 3);
        QVERIFY(!expected.isEmpty());

        Fixture f;
        const QByteArray original = f.save();
        const QRect before = cellRect(*f.grid, 0, 3);
        // Makes sure that the two layouts can be told apart. Column 3 starts further right and
        // moves to the front, so rows that were not laid out again would give a different
        // rectangle in the checks below.
        QVERIFY(before.left() > expected.left());
        GridViewPrimitiveBase *layout = f.view->layout();
        QVERIFY(f.view->setFocusedRowIndex(0));
        QVERIFY(f.view->setFocusedColumnIndex(3));
        // The first grab polishes the widget and lays it out for its own reasons.
        QVERIFY(!f.grid->grab().isNull());
        QCoreApplication::processEvents();
        QVERIFY(!layout->isRowsLayoutPending());
        // The pass count is taken after focus, grab and events have settled and no pass is
        // pending. From here on, extra passes can come only from the loads and from the reader
        // under test.
        const int passes = layout->rowsLayoutPassCount();
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        // Three loads must give three columnsUpdated signals, one each, but no rows pass yet.
        // Ending on the moved layout, with the original in between, means that a reader which saw
        // the result of an earlier load would not hide the mistake behind equal geometry.
        QVERIFY(f.load(moved));
        QVERIFY(f.load(original));
        QVERIFY(f.load(moved));
        QCOMPARE(updated.count(), 3);
        QVERIFY(layout->isRowsLayoutPending());
        QCOMPARE(layout->rowsLayoutPassCount(), passes);
        // The header is laid out at once: saving reads it and gives the loaded document back.
        QCOMPARE(f.save(), moved);
        QCOMPARE(layout->rowsLayoutPassCount(), passes);

        if (reader == QLatin1String("hit test")) {
            const GridHitInfo hit = f.grid->hitInfo(expected.center());
            QCOMPARE(int(hit.info()), int(GridHitInfo::Cell));
            QCOMPARE(hit.row().rowIndex(), 0);
            QCOMPARE(hit.columnIndex(), 3);
            QCOMPARE(hit.rect(), expected);
        } else if (reader == QLatin1String("all hits")) {
            QCOMPARE(cellRect(*f.grid, 0, 3), expected);
        } else if (reader == QLatin1String("rows engine")) {
            // Compares the width and the order of the cells instead of the whole rectangle, since
            // the expected one was measured through the hit list and not on the primitive.
            GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
            QVERIFY(engine);
            GridRowLayoutItem *item = engine->findItem(0, false);
            QVERIFY(item && item->cellPrimitive(3) && item->cellPrimitive(0));
            QCOMPARE(item->cellPrimitive(3)->rect().width(), expected.width());
            QVERIFY(item->cellPrimitive(3)->rect().left() < item->cellPrimitive(0)->rect().left());
        } else if (reader == QLatin1String("focused primitive")) {
            // The focused primitive is fetched first and the row item second. The first call must
            // already bring the rows up to date; a primitive left from before the load would not
            // be the one that the row item holds now.
            GraphicPrimitive *focused = f.grid->gridViewport()->focusedGP();
            GridRowLayoutItem *item = layout->rowsLayoutEngine()->focusedRowItem();
            QVERIFY(item);
            QCOMPARE(f.view->focusedColumnIndex(), 3);
            QVERIFY(item->cellPrimitive(3));
            QCOMPARE(focused, item->cellPrimitive(3));
            QCOMPARE(focused->rect().width(), expected.width());
        } else if (reader == QLatin1String("paint")) {
            QVERIFY(!f.grid->grab().isNull());
        } else {
            // Spins the event loop until the posted pass has run. Asking whether a pass is pending
            // does not start one, as the checks before the branches show, so it is the loop that
            // does the work.
            QTRY_VERIFY(!layout->isRowsLayoutPending());
        }
        QVERIFY(!layout->isRowsLayoutPending());
        // One pass for three loads, whichever reader came first. The rectangle read next must
        // match without raising the count further.
        QCOMPARE(layout->rowsLayoutPassCount(), passes + 1);
        QCOMPARE(cellRect(*f.grid, 0, 3), expected);
        // The posted pass finds nothing left to do.
        QCoreApplication::processEvents();
        QCOMPARE(layout->rowsLayoutPassCount(), passes + 1);
    }

    // A receiver of a signal emitted inside the load's own relayout (here the view's scroll bar, whose range
    // follows the loaded widths) reads the rows as loaded, whether or not an earlier load's pass is still owed.
    void readersInsideTheLoadsRelayoutSeeTheLoadedRows_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("earlierPassPending");
        for (const char *reader : {"hit test", "all hits", "rows engine", "focused primitive"}) {
            // Each reader gets two rows, one starting from settled rows and one where earlier
            // loads have left a pass undone, which makes eight runs.
            QTest::addRow("%s", reader) << QString::fromLatin1(reader) << false;
            QTest::addRow("%s, earlier pass owed", reader) << QString::fromLatin1(reader) << true;
        }
    }
    void readersInsideTheLoadsRelayoutSeeTheLoadedRows()
    {
        QFETCH(QString, reader);
        QFETCH(bool, earlierPassPending);
        Fixture reference;
        // At 900 the column is wider than the 640 of the grid, so the horizontal bar gets a range.
        // The check on its maximum below confirms that this layout will make rangeChanged fire in
        // the second grid.
        reference.column(3)->setWidth(900);
        reference.view->setVisualIndex(reference.column(3), 0);
        const QByteArray wide = reference.save();
        const QRect expected = cellRect(*reference.grid, 0, 3);
        QVERIFY(!expected.isEmpty());
        QVERIFY(reference.view->horizontalScrollBar()->maximum() > 0);

        Fixture f;
        const QByteArray original = f.save();
        QVERIFY(f.view->setFocusedRowIndex(0));
        QVERIFY(f.view->setFocusedColumnIndex(3));
        QVERIFY(!f.grid->grab().isNull());
        QCoreApplication::processEvents();
        // The bar must start without a range, or loading the wide layout might not emit the signal
        // that carries the whole test.
        QCOMPARE(f.view->horizontalScrollBar()->maximum(), 0);
        // Loading the wide layout and then the original leads back to the starting columns but
        // leaves a rows pass owed. The receiver below then runs with one pass pending from before
        // and another layout on its way.
        if (earlierPassPending) {
            QVERIFY(f.load(wide));
            QVERIFY(f.load(original));
            QVERIFY(f.view->layout()->isRowsLayoutPending());
        }
        QList<QRect> seen;
        QScrollBar *bar = f.view->horizontalScrollBar();
        // Connected after the preparing loads, so that one emission is expected from the load
        // under test. The lambda records rectangles instead of checking them, because a failing
        // QVERIFY would merely return from the lambda. Where the cell is not found as expected it
        // stores an empty rectangle, which fails the comparison afterwards.
        connect(bar, &QScrollBar::rangeChanged, this, [&]() {
            if (reader == QLatin1String("hit test")) {
                const GridHitInfo hit = f.grid->hitInfo(expected.center());
                seen.append(hit.info() == GridHitInfo::Cell && hit.columnIndex() == 3 ? hit.rect() : QRect());
            } else if (reader == QLatin1String("all hits")) {
                seen.append(cellRect(*f.grid, 0, 3));
            } else if (reader == QLatin1String("rows engine")) {
                GridRowLayoutItem *item = f.view->layout()->rowsLayoutEngine()->findItem(0, false);
                GraphicPrimitive *cell = item ? item->cellPrimitive(3) : nullptr;
                seen.append(cell ? cell->rect() : QRect());
            } else {
                GraphicPrimitive *focused = f.grid->gridViewport()->focusedGP();
                GridRowLayoutItem *item = f.view->layout()->rowsLayoutEngine()->focusedRowItem();
                seen.append(item && focused == item->cellPrimitive(3) ? focused->rect() : QRect());
            }
        });
        QVERIFY(f.load(wide));
        // The lambda refers to locals of this function, and the event processing further down
        // might change the bar's range again. Cutting the connection here keeps the list at what
        // the load itself produced.
        disconnect(bar, nullptr, this, nullptr);
        QCOMPARE(seen.size(), 1);
        if (reader == QLatin1String("rows engine") || reader == QLatin1String("focused primitive")) {
            // The cell primitive's own rectangle: as wide as the loaded column, and first in the row.
            QCOMPARE(seen.first().width(), expected.width());
            QCOMPARE(seen.first().left(), f.view->layout()->rowsLayoutEngine()->findItem(0, false)->cellPrimitive(3)->rect().left());
        } else {
            QCOMPARE(seen.first(), expected);
        }
        QCoreApplication::processEvents();
        QVERIFY(!f.view->layout()->isRowsLayoutPending());
        QCOMPARE(cellRect(*f.grid, 0, 3), expected);
    }

    // A view deleted, or changed, before the postponed pass runs.
    void postponedRowsPassSurvivesTheViewGoingAway()
    {
        Fixture reference;
        reference.view->setVisualIndex(reference.column(2), 0);
        const QByteArray moved = reference.save();
        {
            // The fixture dies at the end of this block with its pass still pending. The event
            // processing that follows gives a posted pass the chance to run after its view is
            // gone.
            Fixture f;
            QVERIFY(f.load(moved));
            QVERIFY(f.view->layout()->isRowsLayoutPending());
        }
        QCoreApplication::processEvents();
        Fixture f;
        QVERIFY(f.load(moved));
        // Here the view survives but loses its model while the pass is owed. It must get through
        // the events and a paint without rows, and lay its cells out normally once the model is
        // set again.
        f.view->setModel(nullptr);
        QCoreApplication::processEvents();
        QVERIFY(f.grid->grab().size().isValid());
        f.view->setModel(f.model.get());
        QCoreApplication::processEvents();
        QVERIFY(!f.view->layout()->isRowsLayoutPending());
        QVERIFY(!cellRect(*f.grid, 0, 2).isEmpty());
    }

    // Columns are found by their model column's name; of two that share a name, the first takes the entry.
    void columnsAreFoundByNameFirstOneFirst()
    {
        Fixture f(3, 3);
        // Columns 0 and 1 now share the name H0. The entry for H0 hides a column, and the checks
        // show that it hides column 0 alone, while the entry for H2 is matched as usual.
        f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("H0"));
        QVERIFY(f.load(document("<Orvane:Columns>" + columnElement("H0", "visible=\"0\"", "visual=\"0\"")
                                + columnElement("H2", "visible=\"0\"", "visual=\"2\"") + "</Orvane:Columns>")));
        QVERIFY(!f.column(0)->isVisible());
        QVERIFY(f.column(1)->isVisible());
        QVERIFY(!f.column(2)->isVisible());
    }

    void roundTripIsByteIdentical()
    {
        Fixture f;
        f.customize();
        // The priority and the groups are checked on the source first. If customize() were
        // changed, the test would stop here and not go on to compare two grids that lack the
        // interesting state.
        const QList<int> priority = f.sortPriority();
        QCOMPARE(priority, QList<int>({2, 0}));
        QCOMPARE(f.grouping(), QList<int>({3, 1}));
        // Open groups inside groups are written with the groups they lie in.
        f.view->expandAll();
        const QByteArray first = f.save();
        QVERIFY(first.contains("sortIndex=\"1\""));
        QVERIFY(first.contains("<Orvane:Parent "));

        Fixture g;
        // The document changes visibility, order, widths, sorting and grouping, yet listeners are
        // told about the columns once per load.
        QSignalSpy updated(g.view, &GridViewBase::columnsUpdated);
        QVERIFY(g.load(first));
        QCOMPARE(updated.count(), 1);
        // Equal bytes cover whatever a save writes. The single checks after it make a failure
        // easier to read and also catch a setting that was lost on both sides.
        QCOMPARE(g.save(), first);
        QCOMPARE(g.sortPriority(), priority);
        QCOMPARE(g.grouping(), QList<int>({3, 1}));
        QVERIFY(!g.column(1)->isVisible());
        QCOMPARE(g.view->options().zoomFactor(), 1.5);
        QCOMPARE(g.view->getVisualIndex(g.column(3)), 0);
        // The width passes through text with six significant digits, so the loaded value equals
        // the rounded source width and not necessarily the full one. The expected number is sent
        // through the same formatting for that reason.
        QCOMPARE(g.widthFactor(3), QString::number(f.widthFactor(3), 'g', 6).toDouble());

        // Loading a grid's own document into itself changes nothing.
        QVERIFY(f.load(first));
        QCOMPARE(f.save(), first);
    }

    void findPanelSectionRoundTrips()
    {
        Fixture f;
        // A hidden panel writes no section.
        QVERIFY(!f.save().contains("FindPanel"));
        GridFindPanelPrimitive *panel = orv_findPanel(f.view, true);
        QVERIFY(panel);
        panel->setCaseSensitivity(Qt::CaseSensitive);
        panel->setPanelVisible(true, false);
        panel->setFilterActive(true);
        // The text holds an ampersand and angle brackets, which XML has to escape. The check on
        // the saved section pins the escaped form, and the one after the load shows that the
        // reader restores the characters.
        panel->setFindText(QStringLiteral("r2 & <c>"));
        QVERIFY(panel->isPanelVisible());
        const QByteArray first = f.save();
        QVERIFY2(first.contains("<Orvane:FindPanel text=\"r2 &amp; &lt;c&gt;\" filter=\"1\" caseSensitivity=\"1\"/>"),
                 first.right(500).constData());
        // Only with its option.
        QVERIFY(!f.save(GridBase::SaveOptions(GridBase::SaveAll).setFlag(GridBase::SaveFindPanel, false))
                     .contains("FindPanel"));

        Fixture g;
        QVERIFY(g.load(first));
        // Fetched without the argument that the source used to get its panel. The load must
        // therefore have created and opened the panel in the second grid by itself.
        GridFindPanelPrimitive *loaded = orv_findPanel(g.view);
        QVERIFY(loaded && loaded->isPanelVisible());
        QCOMPARE(loaded->findText(), QStringLiteral("r2 & <c>"));
        QCOMPARE(loaded->caseSensitivity(), Qt::CaseSensitive);
        QVERIFY(loaded->isFilterChecked());
        QCOMPARE(g.save(), first);
    }

    // A layout of a version with three bands, read by one whose banded view
    // has a single band: the bands it lacks are skipped and reported, and the
    // columns' own settings (widths, sort, visibility) are applied all the same.
    void columnSettingsApplyWhateverBandsAreSkipped_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("banded") << false;
        QTest::newRow("vertical banded") << true;
    }

    void columnSettingsApplyWhateverBandsAreSkipped()
    {
        QFETCH(bool, vertical);
        const Grid::GridViewType type = vertical ? Grid::BandedTableViewVertical : Grid::BandedTableView;
        // Builds a banded grid with the given number of bands. Counting starts at 1 because the
        // view brings band 0 along: 3 adds B1 and B2, and 1 adds nothing.
        const auto make = [type](QStandardItemModel *model, int bands) {
            auto grid = std::make_unique<Grid>();
            grid->setViewType(type);
            auto *view = static_cast<GridBandedTableView *>(grid->rootView());
            view->setModel(model);
            for (int b = 1; b < bands; ++b)
                view->addBand(QStringLiteral("B%1").arg(b));
            grid->resize(900, 500);
            return grid;
        };
        const auto columnOf = [](Grid *grid, int i) {
            return qobject_cast<GridBandedTableColumn *>(grid->rootView()->getColumn(i));
        };
        std::unique_ptr<QStandardItemModel> model = makeModel(6, 4);
        std::unique_ptr<Grid> source = make(model.get(), 3);
        columnOf(source.get(), 1)->setBandIndex(1);
        columnOf(source.get(), 2)->setBandIndex(2);
        columnOf(source.get(), 3)->setBandIndex(2);
        source->show();
        // Both windows are really shown before widths are set or compared, so the columns have
        // been laid out in a visible grid of 900 by 500.
        QVERIFY(QTest::qWaitForWindowExposed(source.get()));
        const QList<int> widths = {70, 220, 130, 95};
        for (int i = 0; i < 4; ++i)
            columnOf(source.get(), i)->setWidth(widths.at(i));
        source->rootView()->setColumnSortOrder(columnOf(source.get(), 2), Orvane::SortDescending, false, false);
        QList<int> saved;
        // The widths are read back from the columns instead of taken from the list above, because
        // columns in one band share its width and setting one may change another. What counts is
        // what the user would have seen at the time of the save.
        for (int i = 0; i < 4; ++i)
            saved << columnOf(source.get(), i)->width();
        QByteArray bytes;
        QBuffer out(&bytes);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(source->saveLayoutToDevice(&out));

        std::unique_ptr<Grid> target = make(model.get(), 1);
        QStringList errors;
        // Collects the texts of the error signal and marks each error as handled. The view keeps
        // working, and the test can see how often it complained and about what.
        connect(target->rootView(), &GridViewBase::error, this, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.get()));
        QBuffer in(&bytes);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Missing bands do not make the document invalid: the load returns true, and the two
        // absent bands are named together in one error that ends with their indexes, 1 and 2.
        QVERIFY(target->loadLayoutFromDevice(&in));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.constFirst().endsWith(QLatin1String(": 1, 2")), qPrintable(errors.constFirst()));
        QCOMPARE(int(target->rootView()->getColumnSortOrder(columnOf(target.get(), 2))), int(Orvane::SortDescending));
        QList<int> loaded;
        for (int i = 0; i < 4; ++i)
            loaded << columnOf(target.get(), i)->width();
        QCOMPARE(loaded, saved);
    }

    // An order list saved by a version whose banded view groups its columns
    // into the bands Customer and Order, read by a version with other bands:
    // the bands it lacks are reported, and each column comes back at the
    // width it was saved with, whichever band of the reader now holds it.
    void savedWidthsWhateverBandHoldsTheColumns_data()
    {
        QTest::addColumn<bool>("vertical");
        // The band of each of the six columns in the saving view; a band of
        // the reading view past its last holds nothing there.
        QTest::addColumn<QList<int>>("savedBands");
        QTest::addColumn<QStringList>("readerBands");
        QTest::addColumn<int>("hidden"); // -1: none
        QTest::addColumn<int>("widened");
        // The reading version's model: six columns, a seventh (Discount) in its
        // first band, or five (no Amount).
        QTest::addColumn<int>("readColumns");
        // Columns 0 and 1 belong to band 0, and columns 2 to 5 to band 1.
        const QList<int> customerAndOrder = {0, 0, 1, 1, 1, 1};
        const QStringList all = {QStringLiteral("All")};
        QTest::newRow("one band, city hidden") << false << customerAndOrder << all << 1 << 0 << 6;
        QTest::newRow("one band, nothing hidden") << false << customerAndOrder << all << -1 << 0 << 6;
        QTest::newRow("one band, an order column hidden and widened")
            << false << customerAndOrder << all << 4 << 3 << 6;
        QTest::newRow("one band, an order column widened") << false << customerAndOrder << all << 1 << 5 << 6;
        QTest::newRow("vertical, one band, city hidden") << true << customerAndOrder << all << 1 << 0 << 6;
        // Columns 4 and 5 were saved in band 2, which the reading view with its two bands does not
        // have. Their widths must come back although they end up in a band other than the one in
        // the document.
        QTest::newRow("three bands saved, two read") << false << QList<int>{0, 0, 1, 1, 2, 2}
                                                     << QStringList{QStringLiteral("Customer"), QStringLiteral("Order")}
                                                     << 1 << 0 << 6;
        const QStringList kept = {QStringLiteral("Customer"), QStringLiteral("Order")};
        QTest::newRow("one band and a new column, city hidden") << false << customerAndOrder << all << 1 << 0 << 7;
        QTest::newRow("bands kept and a new column") << false << customerAndOrder << kept << 1 << 0 << 7;
        QTest::newRow("bands kept, amount gone") << false << customerAndOrder << kept << 1 << 0 << 5;
        QTest::newRow("one band, amount gone") << false << customerAndOrder << all << 1 << 0 << 5;
    }

    void savedWidthsWhateverBandHoldsTheColumns()
    {
        QFETCH(bool, vertical);
        QFETCH(QList<int>, savedBands);
        QFETCH(QStringList, readerBands);
        QFETCH(int, hidden);
        QFETCH(int, widened);
        QFETCH(int, readColumns);
        // Builds the model for one version of the list. The labels are cut to the column count: 5
        // leaves out Amount, 6 is the version that saves, and 7 adds Discount. The guards in the
        // loop keep the data calls inside the model's columns.
        const auto orders = [](int columns) {
            auto model = std::make_unique<QStandardItemModel>(5, columns);
            const QStringList labels = {QStringLiteral("Customer"), QStringLiteral("City"),
                                        QStringLiteral("Order"),    QStringLiteral("Date"),
                                        QStringLiteral("Product"),  QStringLiteral("Amount"),
                                        QStringLiteral("Discount")};
            model->setHorizontalHeaderLabels(labels.mid(0, columns));
            for (int r = 0; r < 5; ++r) {
                model->setData(model->index(r, 0), QStringLiteral("Customer %1").arg(r));
                model->setData(model->index(r, 1), QStringLiteral("Lyon"));
                model->setData(model->index(r, 2), 1000 + r);
                model->setData(model->index(r, 3), QDate(2026, 3, 12 + r));
                model->setData(model->index(r, 4), QStringLiteral("Tea"));
                if (columns > 5)
                    model->setData(model->index(r, 5), 2.5 * r);
                if (columns > 6)
                    model->setData(model->index(r, 6), 0.1);
            }
            return model;
        };
        std::unique_ptr<QStandardItemModel> savedModel = orders(6);
        std::unique_ptr<QStandardItemModel> readModel = orders(readColumns);
        const auto make = [vertical](QStandardItemModel *model, const QStringList &bands) {
            auto grid = std::make_unique<Grid>();
            grid->setViewType(vertical ? Grid::BandedTableViewVertical : Grid::BandedTableView);
            auto *view = static_cast<GridBandedTableView *>(grid->rootView());
            view->setModel(model);
            // Band 0 exists already, so the first name becomes its caption and the remaining names
            // are added as new bands.
            view->getBand(0)->setCaption(bands.constFirst());
            for (int b = 1; b < bands.size(); ++b)
                view->addBand(bands.at(b));
            grid->resize(900, 500);
            return grid;
        };
        const auto columnOf = [](Grid *grid, int i) {
            return qobject_cast<GridBandedTableColumn *>(grid->rootView()->getColumn(i));
        };
        QStringList savedNames = {QStringLiteral("Customer"), QStringLiteral("Order")};
        // The third band is created only for the row that puts columns into it. The number of
        // names is used again below to work out whether an error is expected.
        if (savedBands.contains(2))
            savedNames.append(QStringLiteral("Delivery"));
        std::unique_ptr<Grid> source = make(savedModel.get(), savedNames);
        for (int i = 0; i < 6; ++i)
            columnOf(source.get(), i)->setBandIndex(savedBands.at(i));
        source->show();
        QVERIFY(QTest::qWaitForWindowExposed(source.get()));
        if (hidden >= 0)
            columnOf(source.get(), hidden)->setVisible(false);
        columnOf(source.get(), widened)->setWidth(220);
        QCoreApplication::processEvents();
        QList<int> saved;
        // A hidden column is recorded as -1 both here and after the load, so its width is left out
        // of the comparison without shifting the other entries.
        for (int i = 0; i < 6; ++i)
            saved << (i == hidden ? -1 : columnOf(source.get(), i)->width());
        QCOMPARE(saved.at(widened), 220);
        QByteArray bytes;
        QBuffer out(&bytes);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(source->saveLayoutToDevice(&out));

        std::unique_ptr<Grid> target = make(readModel.get(), readerBands);
        QStringList errors;
        connect(target->rootView(), &GridViewBase::error, this, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.get()));
        // Measured before the load, because the document has no entry for this column and the load
        // has to leave its width alone. With fewer than seven columns the value stays -1 and is
        // not used.
        const int discountWidth = readColumns > 6 ? columnOf(target.get(), 6)->width() : -1;
        QBuffer in(&bytes);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(target->loadLayoutFromDevice(&in));
        // Reported only when the reader lacks a band the layout names.
        QCOMPARE(errors.size(), savedNames.size() > readerBands.size() ? 1 : 0);
        QCoreApplication::processEvents();
        QList<int> loaded;
        for (int i = 0; i < qMin(6, readColumns); ++i)
            loaded << (i == hidden ? -1 : columnOf(target.get(), i)->width());
        // Compares the columns that both versions have. With five columns to read, the first five
        // saved widths are used; with seven, all six saved ones, and the seventh is checked
        // separately.
        QCOMPARE(loaded, saved.mid(0, qMin(6, readColumns)));
        if (hidden >= 0)
            QVERIFY(!columnOf(target.get(), hidden)->isVisible());
        // A column the layout does not know keeps its own width.
        if (readColumns > 6)
            QCOMPARE(columnOf(target.get(), 6)->width(), discountWidth);
    }

    // Widths a user gave the columns come back whichever way the columns
    // moved: a layout saved before the columns were widened, hidden, moved
    // and put into other bands, loaded again; and in the views where a
    // column's width is its own, hidden and shown, moved and moved back, into
    // another band and back. (A band of a horizontal banded view keeps its
    // width and shares it out among the columns it holds: there a column
    // hidden, or taken into or out of the band, widens or narrows the others.)
    void widthsStayWhereverColumnsMove_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("move");
        const QList<int> types = {int(Grid::TableView), int(Grid::BandedTableView), int(Grid::BandedTableViewVertical)};
        const QStringList names = {QStringLiteral("table"), QStringLiteral("banded"), QStringLiteral("vertical banded")};
        // Gives ten rows: four for the table view, two for the horizontal banded view and four for
        // the vertical one. Hiding is left out where bands share their width among columns, and
        // dragging a header is tried in the table view alone.
        for (int t = 0; t < types.size(); ++t) {
            const bool sharedBands = types.at(t) == int(Grid::BandedTableView);
            QStringList moves = {QStringLiteral("visual index and back"), QStringLiteral("layout load")};
            if (!sharedBands)
                moves << QStringLiteral("hide and show");
            if (types.at(t) == int(Grid::BandedTableViewVertical))
                moves << QStringLiteral("band index and back");
            if (types.at(t) == int(Grid::TableView))
                moves << QStringLiteral("header drag and back");
            for (const QString &move : std::as_const(moves))
                QTest::addRow("%s, %s", qPrintable(names.at(t)), qPrintable(move)) << types.at(t) << move;
        }
    }

    void widthsStayWhereverColumnsMove()
    {
        QFETCH(int, viewType);
        QFETCH(QString, move);
        QStandardItemModel model(5, 6);
        model.setHorizontalHeaderLabels({QStringLiteral("Customer"), QStringLiteral("City"), QStringLiteral("Order"),
                                         QStringLiteral("Date"), QStringLiteral("Product"), QStringLiteral("Amount")});
        for (int r = 0; r < 5; ++r) {
            model.setData(model.index(r, 0), QStringLiteral("Customer %1").arg(r));
            model.setData(model.index(r, 1), QStringLiteral("Lyon"));
            model.setData(model.index(r, 2), 1000 + r);
            model.setData(model.index(r, 3), QDate(2026, 3, 12 + r));
            model.setData(model.index(r, 4), QStringLiteral("Tea"));
            model.setData(model.index(r, 5), 2.5 * r);
        }
        Grid grid;
        grid.resize(1000, 500);
        grid.setViewType(Grid::GridViewType(viewType));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        auto *banded = qobject_cast<GridBandedTableView *>(view);
        const auto column = [view](int i) { return qobject_cast<GridColumn *>(view->getColumn(i)); };
        const auto bandOf = [view](int i) { return qobject_cast<GridBandedTableColumn *>(view->getColumn(i)); };
        if (banded) {
            banded->getBand(0)->setCaption(QStringLiteral("Customer"));
            banded->addBand(QStringLiteral("Order"));
            for (int c = 2; c < 6; ++c)
                bandOf(c)->setBandIndex(1);
        }
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        column(0)->setWidth(220);
        column(4)->setWidth(140);
        QCoreApplication::processEvents();
        // Takes all six widths at once, with -1 for a hidden column. A column that was not shown
        // again therefore fails the final comparison too.
        const auto widths = [&]() {
            QList<int> result;
            for (int i = 0; i < 6; ++i)
                result << (column(i)->isVisible() ? column(i)->width() : -1);
            return result;
        };
        const QList<int> before = widths();
        // The header point of a column, in the viewport.
        const auto headerPoint = [&](int i, double fx) {
            // The point lies at a fraction of the header's width and at half its height, converted
            // to viewport coordinates. It is worked out from the current header, so it is valid
            // only until the columns move.
            GraphicPrimitive *p = column(i)->columnPrimitive();
            return p->mapToSite(QPoint(int(p->width() * fx), p->height() / 2));
        };
        const auto drag = [&](int from, int onto) {
            // Qt Test swallows one matching message per call and fails the test if an announced
            // message does not come. The numbers are therefore exact for one drag: three about
            // raising a window and two each about the keyboard, the mouse and the mouse move. They
            // hold on a platform plugin that prints these warnings.
            for (int i = 0; i < 3; ++i)
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            for (int i = 0; i < 2; ++i) {
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
                QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MouseMove\" not accepted by receiving widget");
            }
            QWidget *viewport = grid.gridViewport();
            // Both points are taken before the button goes down, while the headers are still in
            // their old places. The end lies three quarters across the target header, in its right
            // half, so the column is dropped behind the target.
            const QPoint start = headerPoint(from, 0.5);
            const QPoint end = headerPoint(onto, 0.75);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
            // A short move of 12 pixels downwards comes first, so that the drag can begin before
            // the pointer jumps to the target.
            QTest::mouseMove(viewport, start + QPoint(0, 12));
            QTest::mouseMove(viewport, end);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
            QCoreApplication::processEvents();
        };
        if (move == QLatin1String("hide and show")) {
            column(1)->setVisible(false);
            QCoreApplication::processEvents();
            column(1)->setVisible(true);
        } else if (move == QLatin1String("visual index and back")) {
            // The old place is asked for instead of written down, because it differs between the
            // view types that share this branch.
            const int place = view->getVisualIndex(column(4));
            view->setVisualIndex(column(4), 0);
            QCoreApplication::processEvents();
            view->setVisualIndex(column(4), place);
        } else if (move == QLatin1String("band index and back")) {
            bandOf(4)->setBandIndex(0);
            QCoreApplication::processEvents();
            bandOf(4)->setBandIndex(1);
            view->setVisualIndex(column(4), 2);
        } else if (move == QLatin1String("header drag and back")) {
            // Product after City, then after Date again.
            drag(4, 1);
            // Checks that the drag really moved the column. Without this, a drag that did nothing
            // would pass, since the widths would be unchanged anyway.
            QVERIFY(view->getVisualIndex(column(4)) == view->getVisualIndex(column(1)) + 1);
            drag(4, 3);
            QVERIFY(view->getVisualIndex(column(4)) == view->getVisualIndex(column(3)) + 1);
        } else if (move == QLatin1String("layout load")) {
            QByteArray bytes;
            QBuffer out(&bytes);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(grid.saveLayoutToDevice(&out));
            // Everything from here to the load happens after the save: two widths, a hidden
            // column, a new order and, in banded views, a new band. The load has to undo all of it
            // to bring the widths back.
            column(0)->setWidth(90);
            column(5)->setWidth(160);
            column(1)->setVisible(false);
            view->setVisualIndex(column(4), 0);
            if (banded)
                bandOf(4)->setBandIndex(0);
            QCoreApplication::processEvents();
            QBuffer in(&bytes);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QVERIFY(grid.loadLayoutFromDevice(&in));
        }
        QCoreApplication::processEvents();
        QCOMPARE(widths(), before);
    }

    // A document whose root element is never closed (a save that stopped
    // after a section, on a device the application opened) is refused, and
    // the grid keeps its layout; its last bytes cut anywhere too.
    void unclosedRootIsRefused_data()
    {
        QTest::addColumn<bool>("fastInfoset");
        QTest::addColumn<int>("cut");
        // The root's end tag is 21 characters long, so cuts of up to 8 bytes end inside it and
        // leave the sections before it complete. The cut of -1 stands for removing the whole tag,
        // which is done by a text search and so is tried for XML alone.
        for (int cut : {1, 2, 3, 8})
            QTest::addRow("xml, %d bytes cut", cut) << false << cut;
        QTest::newRow("xml, root end dropped") << false << -1;
        for (int cut : {1, 2, 3, 8})
            QTest::addRow("fast infoset, %d bytes cut", cut) << true << cut;
    }

    void unclosedRootIsRefused()
    {
        QFETCH(bool, fastInfoset);
        QFETCH(int, cut);
        StateFixture f("table");
        f.view->setColumnSortOrder(f.column(2), Orvane::SortDescending, false, false);
        QByteArray document = f.save(fastInfoset);
        QVERIFY(!document.isEmpty());
        if (cut < 0) {
            const int end = int(document.lastIndexOf("</Orvane:GridStorage>"));
            QVERIFY(end > 0);
            document.truncate(end);
        } else {
            // Into the root's end tag or terminator, past the line end after it.
            if (!fastInfoset)
                document = document.trimmed();
            document.chop(cut);
        }
        // The sort now differs from the one in the document: column 1 instead of column 2. If the
        // load applied the sections it could read before it noticed the missing end, the state
        // would change and the comparison would fail.
        f.view->setColumnSortOrder(f.column(2), Orvane::SortNone, false, false);
        f.view->setColumnSortOrder(f.column(1), Orvane::SortAscending, false, false);
        const QStringList before = f.state();
        QVERIFY(!f.load(document, fastInfoset));
        QCOMPARE(f.state(), before);
    }

    void bandedRoundTripIsByteIdentical()
    {
        BandedFixture f;
        f.customize();
        QCOMPARE(f.parentOf(2), 1);
        const QByteArray first = f.save();
        // Bands by visual index among their siblings, nested band 2 first.
        QVERIFY2(first.contains("<Orvane:Bands><Orvane:Band id=\"2\" bid=\"1\""), first.constData());
        QVERIFY(first.contains("<Orvane:BandedData bid=\"2\" rindex=\"0\" rspan=\"1\"/>"));
        QVERIFY(first.contains("rspan=\"2\""));

        BandedFixture g;
        // Confirms that the second view starts with column 2 in another band, so that the equality
        // checked after the load is the load's doing.
        QVERIFY(g.column(2)->bandIndex() != f.column(2)->bandIndex());
        QSignalSpy updated(g.view, &GridViewBase::columnsUpdated);
        QVERIFY(g.load(first));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(g.parentOf(2), 1);
        // A column moved under a band that holds bands goes to its bottom band.
        QCOMPARE(g.column(2)->bandIndex(), f.column(2)->bandIndex());
        QCOMPARE(g.column(3)->bandIndex(), 2);
        QCOMPARE(g.column(1)->rowSpan(), 2);
        QCOMPARE(orv_headerLayout(g.view)->findItem(g.view->getBand(1))->widthFactor(), 210.0);
        QCOMPARE(g.save(), first);
    }

    void bandedDocumentsAreRefusedWhole_data()
    {
        // Each row replaces one text in the saved document of the customized fixture. The texts to
        // be replaced depend on what BandedFixture::customize() sets, such as the nesting of band
        // 2 and the row span of 2.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("band id twice") << QByteArray("<Orvane:Band id=\"2\"") << QByteArray("<Orvane:Band id=\"1\"");
        QTest::newRow("band without id") << QByteArray("<Orvane:Band id=\"2\"") << QByteArray("<Orvane:Band");
        QTest::newRow("negative band id") << QByteArray("<Orvane:Band id=\"2\"") << QByteArray("<Orvane:Band id=\"-2\"");
        QTest::newRow("column band below -1") << QByteArray("<Orvane:BandedData bid=\"2\"") << QByteArray("<Orvane:BandedData bid=\"-3\"");
        QTest::newRow("band under itself") << QByteArray("id=\"2\" bid=\"1\"") << QByteArray("id=\"2\" bid=\"2\"");
        // Band 2 already lies in band 1, so this makes each the parent of the other. The row
        // before it is the shortest such loop, a band that is its own parent.
        QTest::newRow("band under its child") << QByteArray("id=\"1\" bid=\"-1\"") << QByteArray("id=\"1\" bid=\"2\"");
        QTest::newRow("lower-case band") << QByteArray("<Orvane:Band id=\"2\"") << QByteArray("<Orvane:band id=\"2\"");
        QTest::newRow("no banded data") << QByteArray("<Orvane:BandedData") << QByteArray("<Orvane:BandData");
        QTest::newRow("row span 0") << QByteArray("rspan=\"2\"") << QByteArray("rspan=\"0\"");
        QTest::newRow("negative row") << QByteArray("rindex=\"0\"") << QByteArray("rindex=\"-1\"");
        // The number still fits into a 32-bit integer, whose maximum is 2147483647. It is thus
        // refused for its size and not because it cannot be read as a number.
        QTest::newRow("huge row span") << QByteArray("rspan=\"2\"") << QByteArray("rspan=\"2000000000\"");
        QTest::newRow("no bands") << QByteArray("<Orvane:Bands>") << QByteArray("<Orvane:Banks>");
        QTest::newRow("truncated") << QByteArray("</Orvane:Misc>") << QByteArray("</Orvane:Misc");
    }

    void bandedDocumentsAreRefusedWhole()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        BandedFixture source;
        source.customize();
        QByteArray bad = source.save();
        // Fails if the text is not in the document. Otherwise a change to the format or to
        // customize() would leave the document intact, and the test would be about nothing.
        QVERIFY2(bad.contains(from), bad.constData());
        bad.replace(from, to);
        BandedFixture f;
        // The target gets a state of its own that neither a fresh view nor the source has. A
        // document that was partly applied before it was refused would therefore show in the
        // second save.
        f.column(0)->setBandIndex(2);
        f.view->getBand(1)->setVisible(false);
        const QByteArray before = f.save();
        QVERIFY(!f.load(bad));
        QCOMPARE(f.save(), before);
    }

    void tableAndBandedDocumentsDoNotMix()
    {
        BandedFixture banded;
        banded.customize();
        Fixture table;
        table.column(1)->setWidth(77);
        const QByteArray bandedDocument = banded.save();
        const QByteArray tableDocument = table.save();
        // Tried in both directions. A banded view's document is refused by a table view and the
        // other way round, and the grid that refuses keeps its own customized layout byte for
        // byte.
        QVERIFY(!table.load(bandedDocument));
        QCOMPARE(table.save(), tableDocument);
        QVERIFY(!banded.load(tableDocument));
        QCOMPARE(banded.save(), bandedDocument);
    }

    void olderDocumentsSortInDocumentOrder()
    {
        Fixture f;
        f.customize();
        QByteArray old = f.save();
        // Removes the attribute together with the space in front of it, so what is left is a
        // well-formed document that says which columns are sorted but not in which priority.
        old.replace(" sortIndex=\"0\"", "").replace(" sortIndex=\"1\"", "");
        QVERIFY(!old.contains("sortIndex"));
        Fixture g;
        QVERIFY(g.load(old));
        // Column 0 stands before column 2 in visual order.
        QCOMPARE(g.sortPriority(), QList<int>({0, 2}));
    }

    void rejectedDocumentsLeaveTheLayout_data()
    {
        // As in the banded test, each row damages one text of a valid document. Many of the texts
        // exist only because of Fixture::customize(), for example the sort order 2 or the group
        // summary 1, so both have to be changed together.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("version 2.4") << QByteArray("version=\"2.3\"") << QByteArray("version=\"2.4\"");
        QTest::newRow("version 1.0") << QByteArray("version=\"2.3\"") << QByteArray("version=\"1.0\"");
        // The replacement is empty, which takes the version attribute out of the root element.
        QTest::newRow("no version") << QByteArray("version=\"2.3\"") << QByteArray();
        QTest::newRow("type Layout") << QByteArray("type=\"layout\"") << QByteArray("type=\"Layout\"");
        QTest::newRow("lower-case columns") << QByteArray("Orvane:Columns>") << QByteArray("Orvane:columns>");
        QTest::newRow("other root") << QByteArray("Orvane:GridStorage") << QByteArray("Orvane:GridStore");
        QTest::newRow("bands first") << QByteArray("<Orvane:Columns>")
                                     << QByteArray("<Orvane:Bands><Orvane:Band id=\"0\"/></Orvane:Bands><Orvane:Columns>");
        QTest::newRow("no tabular data") << QByteArray("<Orvane:TabularData") << QByteArray("<Orvane:Tabular");
        QTest::newRow("a child that is no column") << QByteArray("<Orvane:Column ") << QByteArray("<Orvane:Col ");
        QTest::newRow("sort order out of range") << QByteArray("sortOrder=\"2\"") << QByteArray("sortOrder=\"7\"");
        QTest::newRow("negative visual index") << QByteArray("visual=\"0\"") << QByteArray("visual=\"-3\"");
        QTest::newRow("elide mode out of range") << QByteArray("textElideMode=\"0\"") << QByteArray("textElideMode=\"9\"");
        QTest::newRow("group summary out of range") << QByteArray("groupSummary=\"1\"") << QByteArray("groupSummary=\"5\"");
        QTest::newRow("no misc") << QByteArray("<Orvane:Misc>") << QByteArray("<Orvane:Mist>");
        QTest::newRow("after the root") << QByteArray("</Orvane:GridStorage>") << QByteArray("</Orvane:GridStorage><x/>");
        QTest::newRow("truncated") << QByteArray("</Orvane:Misc>") << QByteArray("</Orvane:Misc");
        QTest::newRow("bad filter section") << QByteArray("<Orvane:Item>") << QByteArray("<Orvane:Bogus/><Orvane:Item>");
    }

    void rejectedDocumentsLeaveTheLayout()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        Fixture source;
        source.customize();
        // customize() sets no filter. This condition puts an item into the filter section, which
        // the last row of the table needs as a place to insert an unknown element.
        auto *condition = new GridFilterGroupCondition(source.view->filter());
        condition->addValue(0, Qt::DisplayRole, QStringLiteral("r1c0"));
        source.view->filter()->setCondition(condition, false);
        source.view->filter()->setActive(true);
        QByteArray bad = source.save(GridBase::SaveOptions(GridBase::SaveAll).setFlag(GridBase::SaveAutoFormatting, false));
        QVERIFY2(bad.contains(from), bad.right(700).constData());
        bad.replace(from, to);

        Fixture f;
        // A width, a sort and a group that are not in the source make the target's layout
        // distinct, so the comparison at the end notices any setting that a refused document left
        // behind.
        f.column(2)->setWidth(90);
        f.view->setColumnSortOrder(f.column(1), Orvane::SortAscending, false, false);
        f.view->setColumnGroupIndex(f.column(0), 0, false, false);
        const QByteArray before = f.save();
        QVERIFY(!f.load(bad));
        QCOMPARE(f.save(), before);
    }

    void readerIsLenientWhereTheFormatIs()
    {
        Fixture f;
        // Root and Misc names in any letter case, any prefix on the column elements.
        const QByteArray doc = "<?xml version=\"1.0\"?><orvane:gridstorage xmlns:orvane=\"urn:x\" xmlns:p=\"urn:y\" "
                               "type=\"layout\" version=\"1.1\"><p:Columns><p:Column name=\"H2\"><p:TabularData "
                               "visual=\"0\"/></p:Column></p:Columns><ORVANE:MISC xmlns:ORVANE=\"urn:z\"/>"
                               "</orvane:gridstorage>";
        // The document is of version 1.1 and has neither a filter nor a summary section, and it
        // still loads. rejectedDocumentsLeaveTheLayout() shows the limits around it: versions 1.0
        // and 2.4 are refused.
        QVERIFY(f.load(doc));
        QCOMPARE(f.view->getVisualIndex(f.column(2)), 0);
    }

    void columnsAreFoundOrSkipped()
    {
        Fixture f;
        // All three entries ask for visual index 3. The first has neither name nor id and the
        // second an unknown name, so both are passed over. The third has no name but the id 1,
        // which picks column 1. Column 0 staying at 0 shows that an entry without a match does not
        // fall back to the first column.
        const QByteArray doc = document("<Orvane:Columns><Orvane:Column><Orvane:TabularData visual=\"3\"/></Orvane:Column>"
                                        + columnElement("nope", "", "visual=\"3\"")
                                        + "<Orvane:Column id=\"1\"><Orvane:TabularData visual=\"3\"/></Orvane:Column>"
                                          "</Orvane:Columns>");
        QVERIFY(f.load(doc));
        QCOMPARE(f.view->getVisualIndex(f.column(1)), 3);
        QCOMPARE(f.view->getVisualIndex(f.column(0)), 0);
    }

    void columnFoundByHeaderId()
    {
        Fixture f;
        // The header data under this role is what a save writes as the column's hid attribute and
        // what a load looks for first.
        for (int c = 0; c < 4; ++c)
            f.model->setHeaderData(c, Qt::Horizontal, QStringLiteral("id%1").arg(c), Qt::UserRole + 101);
        const QByteArray saved = f.save();
        QVERIFY(saved.contains("hid=\"id2\""));
        // The id wins over a name that names another column.
        QVERIFY(f.load(document("<Orvane:Columns>" + columnElement("H0", "hid=\"id2\"", "visual=\"3\"")
                                + "</Orvane:Columns>")));
        QCOMPARE(f.view->getVisualIndex(f.column(2)), 3);
    }

    void booleansAreReadAsBooleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("false") << QStringLiteral("false") << false;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << false;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("true") << QStringLiteral("true") << true;
        QTest::newRow("yes") << QStringLiteral("yes") << true;
        // Shows where the line is drawn: "0" and "false" in either letter case are false, but the
        // text is not read as a number, so "00" is true.
        QTest::newRow("00") << QStringLiteral("00") << true;
    }

    void booleansAreReadAsBooleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(GridLayoutDocument::boolFromXmlText(text), value);

        Fixture f;
        // Both settings start at the opposite of the expected value. A load that ignored the
        // attribute would leave them there and fail the checks.
        f.column(1)->setVisible(!value);
        f.view->options().setGroupsHeader(!value);
        const QByteArray doc = document("<Orvane:Columns>" + columnElement("H1", "visible=\"" + text.toUtf8() + "\"", "")
                                            + "</Orvane:Columns>",
                                        "type=\"layout\" version=\"2.3\"",
                                        "<Orvane:Misc><Orvane:Options groupsHeader=\"" + text.toUtf8()
                                            + "\"/></Orvane:Misc>");
        QVERIFY(f.load(doc));
        QCOMPARE(f.column(1)->isVisible(), value);
        QCOMPARE(f.view->options().groupsHeader(), value);
    }

    void numbersAreBounded_data()
    {
        QTest::addColumn<QByteArray>("tabular");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("visual");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("zoom");
        // An expected width of -1 means that the column must keep the width it had. The visual
        // index 40 is cut down to 3, the last of four columns, and a zoom of 0.1 is raised to
        // 0.25.
        QTest::newRow("plain") << QByteArray("visual=\"2\" width=\"85.5\"") << QByteArray("zoom=\"2\"") << 2 << 85.5 << 2.0;
        // Options without a zoom, or with one that is no finite number, are of a view that was not zoomed.
        QTest::newRow("visual beyond the columns") << QByteArray("visual=\"40\"") << QByteArray() << 3 << -1.0 << 1.0;
        QTest::newRow("width not a number") << QByteArray("width=\"wide\"") << QByteArray("zoom=\"x\"") << 0 << -1.0
                                            << 1.0;
        QTest::newRow("width negative") << QByteArray("width=\"-20\"") << QByteArray() << 0 << -1.0 << 1.0;
        QTest::newRow("width nan") << QByteArray("width=\"nan\"") << QByteArray("zoom=\"nan\"") << 0 << -1.0 << 1.0;
        QTest::newRow("width infinite") << QByteArray("width=\"inf\"") << QByteArray("zoom=\"inf\"") << 0 << -1.0
                                        << 1.0;
        QTest::newRow("width huge") << QByteArray("width=\"1e300\"") << QByteArray("zoom=\"0.1\"") << 0
                                    << GridLayoutDocument::MaximumWidth << 0.25;
    }

    void numbersAreBounded()
    {
        QFETCH(QByteArray, tabular);
        QFETCH(QByteArray, options);
        QFETCH(int, visual);
        QFETCH(double, width);
        QFETCH(double, zoom);
        Fixture f;
        f.view->options().setZoomEnabled(true);
        // Starts from a zoom that is neither the default nor any expected value, so a result of
        // 1.0 shows that the load really reset it.
        f.view->options().setZoomFactor(1.25);
        const double oldWidth = f.widthFactor(0);
        QVERIFY(f.load(document("<Orvane:Columns>" + columnElement("H0", "", tabular) + "</Orvane:Columns>",
                                "type=\"layout\" version=\"2.3\"",
                                "<Orvane:Misc><Orvane:Options " + options + "/></Orvane:Misc>")));
        QCOMPARE(f.view->getVisualIndex(f.column(0)), visual);
        // For the huge width the maximum is an upper limit and not the exact outcome: the column
        // must have grown but may end up narrower than the limit. In the other rows the width is
        // compared exactly, with the old width standing in for -1.
        if (width > 0 && width >= GridLayoutDocument::MaximumWidth)
            QVERIFY(f.widthFactor(0) > oldWidth && f.widthFactor(0) <= width);
        else
            QCOMPARE(f.widthFactor(0), width < 0 ? oldWidth : width);
        QCOMPARE(f.view->options().zoomFactor(), zoom);
        QVERIFY(f.view->getColumnCount() == 4 && f.view->actualWidth() >= 0);
    }

    void groupingFollowsGroupIndexes()
    {
        Fixture f;
        // The view starts out grouped by column 2, so the level -1 in the document has a group to
        // remove. The level -5 of column 1 likewise means no group, which leaves 3 and 0. The
        // second document names column 1 alone, and the two existing levels stay in front of it.
        f.view->setColumnGroupIndex(f.column(2), 0, false, false);
        // Listed in visual order; the levels say 3, then 0, then 1.
        const QByteArray doc = document("<Orvane:Columns>" + columnElement("H0", "", "group=\"1\"")
                                        + columnElement("H1", "", "group=\"-5\"") + columnElement("H2", "", "group=\"-1\"")
                                        + columnElement("H3", "", "group=\"0\"") + "</Orvane:Columns>");
        QVERIFY(f.load(doc));
        QCOMPARE(f.grouping(), QList<int>({3, 0}));
        // A level beyond the levels present is the last one.
        QVERIFY(f.load(document("<Orvane:Columns>" + columnElement("H1", "", "group=\"40\"") + "</Orvane:Columns>")));
        QCOMPARE(f.grouping(), QList<int>({3, 0, 1}));
    }

    void filterSectionIsApplied()
    {
        Fixture source;
        auto *condition = new GridFilterGroupCondition(source.view->filter());
        condition->addValue(0, Qt::DisplayRole, QStringLiteral("r1c0"));
        source.view->filter()->setCondition(condition, false);
        source.view->filter()->setActive(true);
        const QByteArray saved = source.save();

        Fixture f;
        QVERIFY(f.load(saved));
        QVERIFY(f.view->filter()->isActive());
        // Equal row counts show that the condition works on the rows after the load and is not
        // merely stored.
        QCOMPARE(f.view->getRowCount(), source.view->getRowCount());
        QCOMPARE(f.save(), saved);
    }

    // A loaded layout gives the view the state the document has, whatever the user changed after the
    // save: a state the writer leaves out at its default goes back to its default.
    void loadRestoresTheSavedStateWhateverChangedAfter_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("fastInfoset");
        QTest::addColumn<QByteArray>("change");
        const QList<QByteArray> changes = {"groupedByAnother", "groupedDeeper", "ungrouped", "groupsExpanded",
                                           "sortedByAnother", "sortedDeeper", "filterAdded", "columnHidden",
                                           "columnMoved", "widthChanged", "alignmentChanged", "summaryAdded",
                                           "optionsChanged", "zoomed", "findPanelShown", "findFilterChecked",
                                           "bandChanged"};
        const QList<QByteArray> grouping = {"groupedByAnother", "groupedDeeper", "ungrouped", "groupsExpanded"};
        // Gives 90 rows: 16 changes for the table view, 17 for the banded view and 12 for the tree
        // view, each in both formats.
        for (const QByteArray &kind : {QByteArray("table"), QByteArray("banded"), QByteArray("tree")}) {
            for (const bool fastInfoset : {false, true}) {
                for (const QByteArray &change : changes) {
                    // Tree views show the model's own hierarchy, not groups; bands are of banded views.
                    if ((kind == "tree" && grouping.contains(change)) || (kind != "banded" && change == "bandChanged"))
                        continue;
                    QTest::addRow("%s-%s-%s", kind.constData(), fastInfoset ? "fi" : "xml", change.constData())
                        << kind << fastInfoset << change;
                }
            }
        }
    }

    void loadRestoresTheSavedStateWhateverChangedAfter()
    {
        QFETCH(QByteArray, kind);
        QFETCH(bool, fastInfoset);
        QFETCH(QByteArray, change);
        StateFixture f(kind);
        GridViewBase *view = f.view;
        // The saved layout: grouped by Region (where views group), sorted by Status.
        if (kind != "tree")
            view->setColumnGroupIndex(f.column(1), 0, false, false);
        view->setColumnSortOrder(f.column(2), Orvane::SortAscending, false, false);
        // This case needs the panel open before the save, so that the document has a section for
        // it. The later change then ticks the filter box alone, and the load has to untick it.
        if (change == "findFilterChecked") {
            GridFindPanelPrimitive *panel = orv_findPanel(view, true);
            QVERIFY(panel);
            panel->setPanelVisible(true, false);
            panel->setFindText(QStringLiteral("O2"));
        }
        // Lets postponed work finish, so that the saved state is the settled one and not a moment
        // in between.
        QCoreApplication::processEvents();
        const QStringList saved = f.state();
        const QByteArray document = f.save(fastInfoset);
        QVERIFY(!document.isEmpty());

        if (change == "groupedByAnother") {
            view->setColumnGroupIndex(f.column(1), -1, false, false);
            view->setColumnGroupIndex(f.column(3), 0, false, false);
        } else if (change == "groupedDeeper") {
            view->setColumnGroupIndex(f.column(3), 1, false, false);
        } else if (change == "ungrouped") {
            view->setColumnGroupIndex(f.column(1), -1, false, false);
        } else if (change == "groupsExpanded") {
            view->expandAll();
        } else if (change == "sortedByAnother") {
            view->setColumnSortOrder(f.column(2), Orvane::SortNone, false, false);
            view->setColumnSortOrder(f.column(0), Orvane::SortDescending, false, false);
        } else if (change == "sortedDeeper") {
            view->setColumnSortOrder(f.column(0), Orvane::SortDescending, false, false);
        } else if (change == "filterAdded") {
            auto *condition = new GridFilterGroupCondition(view->filter());
            condition->addValue(3, Qt::DisplayRole, QStringLiteral("O1"));
            view->filter()->setCondition(condition, false);
            view->filter()->setActive(true);
        } else if (change == "columnHidden") {
            f.column(0)->setVisible(false);
        } else if (change == "columnMoved") {
            view->setVisualIndex(f.column(3), 0);
        } else if (change == "widthChanged") {
            f.column(2)->setWidth(171);
        } else if (change == "alignmentChanged") {
            f.column(2)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        } else if (change == "summaryAdded") {
            f.column(0)->setFooterSummary(GridSummary::Count);
        } else if (change == "optionsChanged") {
            view->options().setGroupsHeader(!view->options().groupsHeader());
            view->options().setFooterSummaryVisible(!view->options().isFooterSummaryVisible());
            view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
        } else if (change == "zoomed") {
            view->options().setZoomEnabled(true);
            view->options().setZoomFactor(1.5);
        } else if (change == "findPanelShown") {
            GridFindPanelPrimitive *panel = orv_findPanel(view, true);
            QVERIFY(panel);
            panel->setPanelVisible(true, false);
            panel->setFilterActive(true);
            panel->setFindText(QStringLiteral("O2"));
        } else if (change == "findFilterChecked") {
            orv_findPanel(view)->setFilterActive(true);
        } else if (change == "bandChanged") {
            qobject_cast<GridBandedTableColumn *>(f.column(2))->setBandIndex(1);
        }
        QCoreApplication::processEvents();
        // Guards the test against itself. If state() did not show the change, the final comparison
        // would pass without the load having restored anything.
        QVERIFY2(f.state() != saved, "the change must show in the view's state");

        QVERIFY(f.load(document, fastInfoset));
        // Retries while events are processed, since parts of the state may settle only after the
        // load has returned.
        QTRY_COMPARE(f.state(), saved);
    }

    void fileEntryPoints()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("layout.xml"));
        Fixture f;
        f.customize();
        QVERIFY(f.grid->saveLayoutToFile(path));
        Fixture g;
        QVERIFY(g.grid->loadLayoutFromFile(path));
        QCOMPARE(g.save(), f.save());
        // A missing file and a directory that does not exist are both reported by a false result.
        QVERIFY(!g.grid->loadLayoutFromFile(dir.filePath(QStringLiteral("missing.xml"))));
        QVERIFY(!g.grid->saveLayoutToFile(dir.filePath(QStringLiteral("no/such/dir.xml"))));
    }

    // The fuzz target's seeds: each loads, and what the grid saves then reads
    // back to the same layout.
    void fuzzSeedsLoadAndSaveStably_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("table") << QStringLiteral("layout-table.xml");
        QTest::newRow("old") << QStringLiteral("layout-old.xml");
    }

    void fuzzSeedsLoadAndSaveStably()
    {
        QFETCH(QString, file);
        // The macro has to be a string literal, since it is joined to the slash at compile time.
        const QString path = QStringLiteral(ORVANE_GRID_FUZZ_CORPUS "/") + file;
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::ReadOnly));
        Fixture f(12, 3);
        QVERIFY(f.load(seed.readAll()));
        // The seed is not compared with the save, because an older document is written back in the
        // current form. What must hold is that the grid's own save, loaded and saved again, no
        // longer changes.
        const QByteArray saved = f.save();
        QVERIFY(f.load(saved));
        QCOMPARE(f.save(), saved);
    }

    void bandedFuzzSeedLoadsAndSavesStably()
    {
        QFile seed(QStringLiteral(ORVANE_GRID_FUZZ_CORPUS "/layout-banded.xml"));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QByteArray document = seed.readAll();
        BandedFixture f;
        QVERIFY(f.load(document));
        QCOMPARE(f.parentOf(2), 1);
        QCOMPARE(f.column(0)->rowSpan(), 2);
        const QByteArray saved = f.save();
        QVERIFY(f.load(saved));
        QCOMPARE(f.save(), saved);
        // The same seed is refused by a table view, which stays as it was.
        Fixture table;
        const QByteArray before = table.save();
        QVERIFY(!table.load(document));
        QCOMPARE(table.save(), before);
    }

    // A receiver of any signal that a load emits deletes the grid, or the window it sits in, on the spot:
    // the load stops without touching the view again and says it was not applied. (A scroll bar's
    // rangeChanged is not among them: QAbstractSlider itself reads the bar after emitting it.)
    void receiverDeletingTheGridAnywhereInALoad_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("withParent");
        // Signals are given in the normalized form that indexOfSignal() expects, without spaces
        // after commas. With both ways of deletion the list makes twenty runs.
        const std::pair<const char *, const char *> emitted[] = {
            {"view", "columnsUpdated()"},
            {"view", "columnMoved(const GridColumnBase*,int)"},
            {"view", "columnVisibleChanged(GridColumnBase*,bool)"},
            {"view", "sortingChanged()"},
            {"horizontal bar", "valueChanged(int)"},
            {"vertical bar", "valueChanged(int)"},
            {"controller", "aboutToBeSorted(bool&)"},
            {"controller", "sortCompleted()"},
            {"controller", "aboutToBeChanged()"},
            {"controller", "changed()"},
        };
        for (const auto &[sender, signal] : emitted) {
            for (bool withParent : {false, true})
                QTest::addRow("%s %s, %s", sender, signal, withParent ? "window deleted" : "grid deleted")
                    << QString::fromLatin1(sender) << QByteArray(signal) << withParent;
        }
    }
    void receiverDeletingTheGridAnywhereInALoad()
    {
        QFETCH(QString, sender);
        QFETCH(QByteArray, signal);
        QFETCH(bool, withParent);
        DeletionScene scene(withParent);
        // Fetched while the grid still exists; the load will delete this object in the middle of
        // its own signal.
        QObject *source = scene.sender(sender);
        const int index = source->metaObject()->indexOfSignal(signal.constData());
        QVERIFY(index != -1);
        WidgetDeleter deleter(withParent ? scene.parent.data() : static_cast<QWidget *>(scene.grid.data()));
        // The signal is known by name alone, so it is connected through the meta-object. This is
        // also why fire() has to be declared as a slot.
        QVERIFY(QObject::connect(source, source->metaObject()->method(index), &deleter,
                                 deleter.metaObject()->method(deleter.metaObject()->indexOfSlot("fire()"))));
        const QPointer<GridViewBase> view = scene.view;
        // The load must return normally and report false, although the grid it was called on no
        // longer exists.
        QVERIFY(!scene.load());
        QCOMPARE(deleter.fired, 1);
        QVERIFY(!scene.grid);
        QVERIFY(!view);
        // Delivers whatever was posted during the load, so that an event aimed at the deleted view
        // would strike inside this test and not in a later one.
        QCoreApplication::processEvents();
    }

    // A receiver removes a column that the document names later on: the load passes it over.
    void receiverRemovingAColumnDuringLoad()
    {
        Fixture f;
        // The order of the entries matters. Hiding column 1 emits the signal whose receiver
        // removes column 3, the entry for column 3 comes next, and the one for column 0 after it
        // shows that the load went on.
        const QByteArray doc = document("<Orvane:Columns>" + columnElement("H1", "visible=\"0\"", "visual=\"2\"")
                                        + columnElement("H3", "visible=\"0\" textAlignment=\"2\"", "visual=\"0\" width=\"77\"")
                                        + columnElement("H0", "textAlignment=\"2\"", "visual=\"1\"") + "</Orvane:Columns>");
        QPointer<GridColumnBase> removed = f.view->getColumn(3);
        int calls = 0;
        connect(f.view, &GridViewBase::columnVisibleChanged, this, [&]() {
            if (calls++ == 0)
                QVERIFY(f.view->removeColumn(3));
        });
        QVERIFY(f.load(doc));
        disconnect(f.view, nullptr, this, nullptr);
        // The entry for column 3 would hide that column and emit the signal again. A count of 1
        // therefore shows that it was passed over.
        QCOMPARE(calls, 1);
        QVERIFY(!removed);
        QCOMPARE(f.view->getColumnCount(), 3);
        QVERIFY(!f.column(1)->isVisible());
        // The entry after the removed column's is still applied.
        QCOMPARE(int(f.column(0)->textAlignment()), 2);
    }

    void receiverDeletingTheGridDuringLoad()
    {
        Fixture f;
        const QByteArray doc = document("<Orvane:Columns>" + columnElement("H1", "visible=\"0\"", "visual=\"2\"")
                                        + columnElement("H2", "visible=\"0\"", "") + "</Orvane:Columns>");
        QPointer<GridViewBase> view = f.view;
        // The grid serves as context object, so the connection ends together with it. The deletion
        // happens during the first entry, while the second one for column 2 is still to come.
        connect(f.view, &GridViewBase::columnVisibleChanged, f.grid.get(), [&f]() { f.grid.reset(); });
        QVERIFY(!f.load(doc) || !f.grid);
        QVERIFY(!f.grid);
        QVERIFY(!view);
    }
};

// Supplies main() with an application object and runs the test class. The generated moc code is
// included after it because the classes with Q_OBJECT are defined in a source file and not in a
// header.
QTEST_MAIN(tst_GridLayoutDocument)
#include "tst_gridlayoutdocument.moc"
