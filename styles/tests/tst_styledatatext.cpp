// Text as it is stored, under every style and theme: an ampersand in the
// data an item view, a header, a combo box or its list shows is drawn as
// the character it is, while the captions of buttons, tabs, menus, tool
// boxes and group boxes still read it as the mark of their mnemonic, as
// Qt's own styles do. The text each widget hands the painter is recorded
// and compared with what the model holds; the windows are looked at left
// to right and right to left, without and with an application style sheet.
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "legibilitysupport.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

using namespace LegibilitySupport;

// A paint engine that keeps the strings of the text items it is handed:
// what a drawing lays out, once mnemonic marks are taken out and the text
// is elided. Everything else is dropped.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts.append(item.text()); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

// A device of a widget's size and resolution that records the text drawn on it.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(const QWidget *like)
        : m_size(like->size())
        , m_dpiX(like->logicalDpiX())
        , m_dpiY(like->logicalDpiY())
        , m_physicalDpiX(like->physicalDpiX())
        , m_physicalDpiY(like->physicalDpiY())
    {
    }
    ~TextRecorder() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QStringList &texts() const { return m_engine.texts; }
    // The strings in the order drawn, run together: a string laid out in
    // pieces (a mnemonic's underlined letter apart) reads whole again.
    QString joined() const { return m_engine.texts.join(QString()); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: return m_dpiX;
        case PdmDpiY: return m_dpiY;
        case PdmPhysicalDpiX: return m_physicalDpiX;
        case PdmPhysicalDpiY: return m_physicalDpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable TextRecordingEngine m_engine;
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    int m_physicalDpiX;
    int m_physicalDpiY;
};

// The text the widget and its children draw.
QString drawnText(QWidget *widget)
{
    TextRecorder recorder(widget);
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.joined();
}

// Every fault on a line of its own, as information (a failure message is
// cut short); the summary for the failure.
QString reported(const QStringList &faults)
{
    for (const QString &fault : faults)
        qInfo("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, listed above").arg(faults.size());
}

// Data an application shows, each with an ampersand of its own; the last
// is longer than its cell and is elided after the ampersand.
const QStringList &storedTexts()
{
    static const QStringList texts = { QStringLiteral("Rock & Roll"), QStringLiteral("AT&T"),
                                       QStringLiteral("R&D Sessions, track one of a set whose long name is elided") };
    return texts;
}

// What must show of a stored text: a long one's start, up to where its
// cell elides it at the least.
QString shownPart(const QString &stored)
{
    return stored.size() > 20 ? stored.left(12) : stored;
}

// Every kind of view an application shows data in, and its captions with
// mnemonics beside them.
struct DataWindow
{
    QWidget window;
    QListWidget *list = nullptr;
    QTableWidget *table = nullptr;
    QTreeWidget *tree = nullptr;
    QComboBox *combo = nullptr;
    QStandardItemModel gridModel;
    Grid *grid = nullptr;

    QPushButton *button = nullptr;
    QCheckBox *check = nullptr;
    QTabWidget *tabs = nullptr;
    QGroupBox *group = nullptr;
    QToolButton *tool = nullptr;
    QToolBox *toolBox = nullptr;
    QMenuBar *menuBar = nullptr;

    DataWindow()
        : gridModel(3, 2)
    {
        const QStringList &texts = storedTexts();
        auto *layout = new QHBoxLayout(&window);
        auto *data = new QVBoxLayout;
        auto *captions = new QVBoxLayout;
        layout->addLayout(data);
        layout->addLayout(captions);

        list = new QListWidget;
        list->addItems(texts);
        table = new QTableWidget(texts.size(), 2);
        table->setHorizontalHeaderLabels({ QStringLiteral("R&D"), QStringLiteral("Q&A") });
        tree = new QTreeWidget;
        tree->setColumnCount(2);
        tree->setHeaderLabels({ QStringLiteral("Rock & Roll"), QStringLiteral("AT&T") });
        for (int row = 0; row < texts.size(); ++row) {
            table->setItem(row, 0, new QTableWidgetItem(texts.at(row)));
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{ texts.at(row) }));
            gridModel.setData(gridModel.index(row, 0), texts.at(row));
        }
        for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{ list, table, tree })
            view->setFocusPolicy(Qt::NoFocus);
        table->setColumnWidth(0, 150);
        tree->setColumnWidth(0, 150);
        combo = new QComboBox;
        combo->addItems(texts);
        combo->setCurrentIndex(1);
        gridModel.setHorizontalHeaderLabels({ QStringLiteral("R&D"), QStringLiteral("Q&A") });
        grid = new Grid;
        grid->setViewType(Grid::TableView);
        auto *gridView = static_cast<GridTableView *>(grid->rootView());
        gridView->setModel(&gridModel);
        for (int column = 0; column < 2; ++column) {
            if (auto *gridColumn = qobject_cast<GridColumn *>(gridView->getColumn(column)))
                gridColumn->setWidth(column == 0 ? 230 : 140);
        }
        // Every row of the grid shows below its group panel and header.
        grid->setMinimumHeight(200);
        for (QWidget *widget : std::initializer_list<QWidget *>{ list, table, tree, combo, grid })
            data->addWidget(widget);

        button = new QPushButton(QStringLiteral("&Open"));
        check = new QCheckBox(QStringLiteral("&Keep"));
        tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("Page")), QStringLiteral("&General"));
        tabs->addTab(new QLabel(QStringLiteral("Page")), QStringLiteral("&Layout"));
        group = new QGroupBox(QStringLiteral("&Printing"));
        (new QVBoxLayout(group))->addWidget(new QLabel(QStringLiteral("Pages")));
        tool = new QToolButton;
        tool->setText(QStringLiteral("&Find"));
        toolBox = new QToolBox;
        toolBox->addItem(new QLabel(QStringLiteral("Shapes")), QStringLiteral("&Shapes"));
        menuBar = new QMenuBar;
        menuBar->addMenu(QStringLiteral("&Edit"));
        for (QWidget *widget : std::initializer_list<QWidget *>{ menuBar, button, check, tabs, group, tool, toolBox })
            captions->addWidget(widget);
        window.resize(900, 860);
    }
};

} // namespace

class tst_StyleDataText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataDrawnAsStored_data();
    void dataDrawnAsStored();
    void captionsMarkTheirMnemonic_data();
    void captionsMarkTheirMnemonic();
    void init();
    void cleanupTestCase();

private:
    DataWindow &window();
    std::unique_ptr<DataWindow> m_window;
};

DataWindow &tst_StyleDataText::window()
{
    if (!m_window) {
        m_window = std::make_unique<DataWindow>();
        m_window->window.show();
        if (!QTest::qWaitForWindowExposed(&m_window->window))
            qWarning("the window was not exposed");
    }
    return *m_window;
}

// The offscreen platform cannot pass a popup's size hints on, raise it or
// grab the keyboard for it; any other warning fails.
void tst_StyleDataText::init()
{
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the "
                       "keyboard)).*")));
}

void tst_StyleDataText::cleanupTestCase()
{
    m_window.reset();
    qApp->setStyleSheet(QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleDataText::dataDrawnAsStored_data()
{
    addWindowRows();
}

// The items of a list, a table, a tree and the grid, the headers of the
// table, the tree and the grid, a combo box's text and the items of its
// list: each drawn with its ampersand where it is stored.
void tst_StyleDataText::dataDrawnAsStored()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    DataWindow &w = window();
    QVERIFY(w.window.isVisible());
    installRow(style, theme, direction, sheet);
    QStringList faults;
    auto expect = [&faults](const QString &kind, const QString &drawn, const QStringList &stored) {
        for (const QString &text : stored) {
            if (!drawn.contains(shownPart(text)))
                faults << QStringLiteral("%1: \"%2\" is not drawn as stored; drawn: \"%3\"").arg(kind, text, drawn);
        }
    };
    const QStringList &texts = storedTexts();
    expect(QStringLiteral("list items"), drawnText(w.list->viewport()), texts);
    expect(QStringLiteral("table items"), drawnText(w.table->viewport()), texts);
    expect(QStringLiteral("tree items"), drawnText(w.tree->viewport()), texts);
    expect(QStringLiteral("table header"), drawnText(w.table->horizontalHeader()),
           { QStringLiteral("R&D"), QStringLiteral("Q&A") });
    expect(QStringLiteral("tree header"), drawnText(w.tree->header()),
           { QStringLiteral("Rock & Roll"), QStringLiteral("AT&T") });
    expect(QStringLiteral("grid"), drawnText(w.grid), texts + QStringList{ QStringLiteral("R&D"), QStringLiteral("Q&A") });
    expect(QStringLiteral("combo box"), drawnText(w.combo), { w.combo->currentText() });

    w.combo->showPopup();
    QAbstractItemView *popup = w.combo->view();
    QTRY_VERIFY(popup->isVisible() && popup->viewport()->width() > 0);
    expect(QStringLiteral("combo box list"), drawnText(popup->viewport()), texts);
    w.combo->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY2(faults.isEmpty(), qPrintable(reported(faults)));
}

void tst_StyleDataText::captionsMarkTheirMnemonic_data()
{
    addWindowRows();
}

// A button's, a check box's, a tab's, a group box's, a tool button's, a
// tool box page's and a menu bar's caption: its ampersand marks the letter
// after it and is not drawn, as in Qt's own styles.
void tst_StyleDataText::captionsMarkTheirMnemonic()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    DataWindow &w = window();
    QVERIFY(w.window.isVisible());
    installRow(style, theme, direction, sheet);
    QStringList faults;
    const QList<QPair<QString, QWidget *>> captions = {
        { QStringLiteral("Open"), w.button },  { QStringLiteral("Keep"), w.check },
        { QStringLiteral("General"), w.tabs->tabBar() }, { QStringLiteral("Layout"), w.tabs->tabBar() },
        { QStringLiteral("Printing"), w.group }, { QStringLiteral("Find"), w.tool },
        { QStringLiteral("Shapes"), w.toolBox }, { QStringLiteral("Edit"), w.menuBar },
    };
    for (const auto &[caption, widget] : captions) {
        const QString drawn = drawnText(widget);
        // A style may set a menu bar's titles in capitals.
        if (!drawn.contains(caption, Qt::CaseInsensitive) || drawn.contains(QLatin1Char('&')))
            faults << QStringLiteral("%1 \"&%2\": drawn \"%3\"")
                          .arg(QLatin1String(widget->metaObject()->className()), caption, drawn);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(reported(faults)));
}

QTEST_MAIN(tst_StyleDataText)
#include "tst_styledatatext.moc"
