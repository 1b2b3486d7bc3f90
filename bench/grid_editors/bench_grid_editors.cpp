// Painting a 1920 x 1080 grid whose eight columns all show one editor kind,
// against QTableView with its QStyledItemDelegate on the same model at the same
// size. The grid's cells are painted by one editor per column, not per cell.
#include "orvanebench.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "gridtableview.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

#include <memory>

// QTest keeps the values of a data column as meta types, so the enum must be declared as one
// before addColumn and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(GridEditor::Type)

namespace {

const int Rows = 100000;
const int Columns = 8;

// Returns encoded PNG bytes, not an image, so a view showing the picture kind receives data that
// still needs decoding. The model calls this once in its constructor, which keeps the compression
// out of the painting times.
QByteArray smallPng()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Values of one kind, computed on demand so that both views read the same data.
class KindModel : public QAbstractTableModel
{
public:
    explicit KindModel(GridEditor::Type type) : m_type(type), m_png(smallPng()) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Columns;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Other roles get an empty value, so alignment, decoration and check state stay at each
        // view's defaults and the value itself is all that the model supplies.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Numbers the cells row by row, up to 799999, so that neighbours differ. Row 3, column 2
        // gives 3 * 8 + 2 = 26: numeric and progress show 26, the check box is false as 26 % 3 =
        // 2, and plain text reads "Text 26".
        const int n = index.row() * Columns + index.column();
        switch (m_type) {
        case GridEditor::Numeric:
            return n % 10000;
        case GridEditor::ProgressBar:
            return n % 101;
        case GridEditor::CheckBox:
            return n % 3 == 0;
        case GridEditor::Color:
            // The remainder keeps the hue within 0 to 359, the range that fromHsv accepts.
            return QColor::fromHsv(n % 360, 160, 220);
        case GridEditor::Date:
            return QDate(2020, 1, 1).addDays(n % 3000);
        case GridEditor::Time:
            return QTime(0, 0).addSecs(n % 86400);
        case GridEditor::DateTime:
            // Steps of 97 seconds change both the time and, further down, the date: n = 1000 is
            // 97000 seconds, or 2 January 2020, 02:56:40.
            return QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(qint64(n) * 97);
        case GridEditor::Memo:
            return QStringLiteral("Line %1 of a longer note\nsecond line").arg(n);
        case GridEditor::Picture:
            return m_png;
        // String and ComboBox have no case of their own and share this text.
        default:
            return QStringLiteral("Text %1").arg(n);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("Column %1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    GridEditor::Type m_type;
    QByteArray m_png;
};

void paintInto(QWidget *widget, QImage &image)
{
    // Clears the previous frame. The render flags leave out the window background, so without the
    // fill old pixels could show through wherever the widget paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace

class bench_GridEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintKind_data()
    {
        QTest::addColumn<GridEditor::Type>("type");
        QTest::newRow("string") << GridEditor::String;
        QTest::newRow("numeric") << GridEditor::Numeric;
        QTest::newRow("progress") << GridEditor::ProgressBar;
        QTest::newRow("check box") << GridEditor::CheckBox;
        QTest::newRow("colour") << GridEditor::Color;
        QTest::newRow("date") << GridEditor::Date;
        QTest::newRow("time") << GridEditor::Time;
        QTest::newRow("date time") << GridEditor::DateTime;
        QTest::newRow("combo box") << GridEditor::ComboBox;
        QTest::newRow("memo") << GridEditor::Memo;
        QTest::newRow("picture") << GridEditor::Picture;
    }

    void paintKind()
    {
        QFETCH(GridEditor::Type, type);
        const QSize size(1920, 1080);
        // Declared before the grid and the table, so it is destroyed after them and neither view
        // is left with a dangling model.
        KindModel model(type);
        Grid grid;
        grid.resize(size);
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        // Runs after setModel because it changes the columns that the view has by then. A column
        // that is not a GridColumn ends the row here, before anything is timed.
        for (int c = 0; c < view->getColumnCount(); ++c) {
            auto *column = qobject_cast<GridColumn *>(view->getColumn(c));
            QVERIFY(column);
            column->setEditorType(type);
        }
        grid.show();
        QTableView table;
        // The table does not take ownership of a delegate set on it; the parent is what deletes
        // it.
        table.setItemDelegate(new QStyledItemDelegate(&table));
        table.resize(size);
        table.setModel(&model);
        table.show();
        // Handles the pending show and layout events before the row height is read from the grid's
        // layout.
        QCoreApplication::processEvents();
        // Same row height on both sides, so both show the same rows.
        const int rowHeight = view->layout()->rowHeight(GridRow(), false);
        table.verticalHeader()->setDefaultSectionSize(rowHeight);
        // Fixed mode keeps the header from resizing rows to their contents, which would undo the
        // common height.
        table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QCoreApplication::processEvents();

        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        // The first paint makes the shared editors and lets the fade-in of the first rows end.
        paintInto(&grid, ours);
        // qWait keeps processing events, so animation timers go on running; a plain sleep would
        // hold them up and leave the fade-in to the timed calls.
        QTest::qWait(400);
        const double oursNs = OrvaneBench::nsPerCall([&]() { paintInto(&grid, ours); });
        const double theirsNs = OrvaneBench::nsPerCall([&]() { paintInto(&table, theirs); });
        OrvaneBench::report(QStringLiteral("paint 1920 x 1080, 8 columns of %1 cells")
                                .arg(QString::fromLatin1(QTest::currentDataTag())),
                            oursNs, QStringLiteral("QTableView + QStyledItemDelegate"), theirsNs,
                            QStringLiteral("<= 1"));
    }
};

QTEST_MAIN(bench_GridEditors)
#include "bench_grid_editors.moc"
