/*
 * Tests the chart widget from the outside, through synthetic events, signals and rendered
 * pictures, and from the inside, through the private item tree that painting builds. The helpers
 * at the top supply minimal views, legend entries and mouse events. Many tests follow one path:
 * fill a Chart, let buildTree() render it so that the layout exists, then read rectangles or hit
 * results from the tree. That tree belongs to the chart and is dropped when views or titles
 * change, so pointers into it must be fetched anew after such a change. Slots ending in _data
 * supply the rows for the slot of the same name.
 */
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartlegendinterface_p.h"
#include "charttextpainter_p.h"
#include "charttitle.h"
#include "charttitleitem_p.h"
#include "chartlineseries2d.h"
#include "chartbarseries2d.h"
#include "chartserieslabel.h"
#include "chartpieseries.h"
#include "chartview.h"
#include "chartview2d.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Hooks into the view through createViewItem(), the factory that decides which render item stands
// for the view in the chart's tree.
class TestViewPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createViewItem(GraphicsItem *parent) override
    {
        // The item gets the public view through q_ptr, so it can reach the view's chart later, as
        // CountingViewItem does in its release handler.
        return new ChartViewItem(q_ptr, parent);
    }
};

// A bare diagram area: enough to exercise the chart's own layout.
class TestView : public ChartView
{
public:
    // The base constructor takes the private object by reference, so it is created here and handed
    // over before the view itself exists.
    explicit TestView(QObject *parent = nullptr) : ChartView(*new TestViewPrivate, parent) { }
};

// Counts its layouts; a release may ask the chart for one.
class CountingViewItem : public ChartViewItem
{
public:
    using ChartViewItem::ChartViewItem;
    void updateLayout(QRect &rect, int axisExtent) override
    {
        // Counted before the base class works, so each call adds one whatever the base then does
        // with the rectangle.
        ++layouts;
        ChartViewItem::updateLayout(rect, axisExtent);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The request comes before the base handler runs, so it is already pending while the chart
        // is still dealing with the release.
        if (requestOnRelease)
            view()->chart()->updateLayout();
        ChartViewItem::mouseReleaseEvent(event);
    }
    // Static because the chart creates the items itself and may rebuild them, which leaves a test
    // no lasting instance to ask. The values therefore survive from one test to the next, and a
    // test has to reset them before it counts.
    static inline int layouts = 0;
    static inline bool requestOnRelease = false;
};

// Differs from TestViewPrivate only in the item it creates, which puts the counting item into an
// otherwise ordinary tree.
class CountingViewPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createViewItem(GraphicsItem *parent) override
    {
        return new CountingViewItem(q_ptr, parent);
    }
};

class CountingView : public ChartView
{
public:
    CountingView() : ChartView(*new CountingViewPrivate, nullptr) { }
};

// A legend entry without a series behind it. It records the rectangle of each marker it is asked
// to paint, so a test can count paint calls instead of looking at pixels.
class TestEntry : public ChartLegendInterface
{
public:
    explicit TestEntry(const QString &text) : m_text(text) { }
    // Returns a reference to the member, so the text is valid only as long as the entry lives.
    const QString &legendText() const override { return m_text; }
    void paintLegendMarker(QPainter *, const QRect &rect) override { markers.append(rect); }
    // One rectangle per paintLegendMarker() call; an entry the legend skips leaves this list
    // empty.
    QList<QRect> markers;

private:
    QString m_text;
};

// Forces a layout without showing the widget: rendering into a throwaway image makes the chart
// build its item tree. The returned root stays the chart's property and goes stale once a view or
// title is added, removed or deleted.
Chart2DItem *buildTree(Chart *chart)
{
    QImage image(chart->size(), QImage::Format_ARGB32);
    chart->render(&image);
    return ChartPrivate::get(chart)->rootItem;
}

void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::NoButton)
{
    // The position is given in widget coordinates and the global one is derived from it, so the
    // two agree. A move carries no pressed button, which makes it a hover and not a drag.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                  type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    // Delivered synchronously: when the helper returns, signals emitted directly by the handler
    // have already reached their spies.
    QCoreApplication::sendEvent(w, &e);
}

// Pixels of the picture near colour: a line drawn with antialiasing blends
// at its edges, but its middle keeps the colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    // The distance is the sum of the three channel differences. Against pure red, (255, 40, 10) is
    // 50 away and counts, while (255, 128, 128), a half blend with white, is 256 away and does
    // not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue())
                < 60)
                ++n;
        }
    }
    return n;
}

QList<ChartViewItem *> viewItems(Chart2DItem *root)
{
    // The list keeps the order of the tree's children, and viewSplit() relies on that order
    // matching the order in which the views were appended. A child of another type would show up
    // as a null entry.
    QList<ChartViewItem *> items;
    for (GraphicsItem *item : root->viewsItem()->childItems())
        items.append(qobject_cast<ChartViewItem *>(item));
    return items;
}

} // namespace

// The private slots are the tests, run by Qt Test in the order of their declaration. A slot ending
// in _data runs before its partner, which then runs once for each row.
class tst_ChartWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row, because Qt Test forgets the patterns once a test
    // function ends. The pattern matches any text, so a single warning from Qt or the chart fails
    // the test that caused it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void newChart();
    void switchingTheKind_data();
    void switchingTheKind();
    void rightToLeftTextsReadAsFormatted_data();
    void rightToLeftTextsReadAsFormatted();
    void viewSplit_data();
    void viewSplit();
    void hitTests();
    void leaveEmitsOneTrack();
    void leaveReceiverDeletesWindow();
    void trackingOff();
    void hitInfoCopy();
    void releaseLaysOutOnlyOnRequest();
    void removeForeignView();
    void structuralChangesDropTheTree();
    void viewsAndTitlesChangeCharts();
    void titleLayout_data();
    void titleLayout();
    void titleHitAndSignals();
    void legendGrid_data();
    void legendGrid();
    void legendLayout();
    void textPainter();
    void exportFormats_data();
    void exportFormats();
    void sizeHintBesideATable();
    void wheelScrollsThePage_data();
    void wheelScrollsThePage();
    void clickFocusFollowsPolicy_data();
    void clickFocusFollowsPolicy();
    void shownChartFollowsItsSeries_data();
    void shownChartFollowsItsSeries();
};

// The extension picks the format without regard to case. A name with an unknown extension, or with
// none, is written as png, and the last two rows hold on to that fallback.
void tst_ChartWidget::exportFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "chart.png" << QByteArray("png");
    QTest::newRow("jpeg") << "chart.jpg" << QByteArray("jpeg");
    QTest::newRow("bmp, upper case") << "chart.BMP" << QByteArray("bmp");
    QTest::newRow("unknown extension") << "chart.chart" << QByteArray("png");
    QTest::newRow("no extension") << "chart" << QByteArray("png");
}

void tst_ChartWidget::exportFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // Some formats come from image plugins that a Qt installation may lack; the check would then
    // fail for reasons unrelated to the chart.
    if (!QImageReader::supportedImageFormats().contains(format))
        QSKIP("Qt cannot read the format here");
    Chart chart;
    chart.resize(120, 80);
    // With no border and a transparent background, an empty chart leaves its middle pixel
    // untouched, and that pixel is what the end of the test looks at.
    chart.setTransparentBackground(true);
    chart.setBorderVisible(false);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(name);
    QVERIFY(chart.exportToFile(file));
    QImageReader reader(file);
    // Asks what was really written, not what the name promises: "chart.chart" has no suffix a
    // reader knows, so png can only be recognised from the content.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    // The file holds the chart's device pixels.
    QCOMPARE(image.size(), QSize(120, 80) * chart.devicePixelRatio());
    // Where the format has no transparency the empty chart is white, not black.
    const QColor corner = image.pixelColor(image.width() / 2, image.height() / 2);
    // An image with an alpha channel must have kept the transparency. Without one the pixel has to
    // be nearly white; the limit of 240 instead of 255 leaves room for lossy compression.
    if (image.hasAlphaChannel())
        QCOMPARE(corner.alpha(), 0);
    else
        QVERIFY2(corner.lightness() > 240, qPrintable(corner.name()));
}

void tst_ChartWidget::sizeHintBesideATable()
{
    // A dashboard: a table and a chart in one column. The chart asks for
    // room of its own instead of collapsing beside the expanding table.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QStandardItemModel model(50, 3);
    auto *table = new QTableView(&window);
    table->setModel(&model);
    layout->addWidget(table);
    auto *chart = new Chart(&window);
    layout->addWidget(chart);
    QVERIFY(chart->sizeHint().isValid());
    window.resize(500, 800);
    // Applies the layout at once, so the heights can be read although the window is never shown.
    layout->activate();
    QVERIFY2(chart->height() >= chart->sizeHint().height(), qPrintable(QString::number(chart->height())));
    // The chart's claim must not come at the table's whole expense either; both share the 800
    // pixels.
    QVERIFY(table->height() > 0);
}

// The kind "fixed" is a line chart whose view allows zooming while both of its axes refuse it. For
// the pie the zoom column has no effect, since the test applies it to line charts only.
void tst_ChartWidget::wheelScrollsThePage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("line, zoom off") << QStringLiteral("line") << false;
    QTest::newRow("line, zoom on, axes that do not zoom") << QStringLiteral("fixed") << true;
    QTest::newRow("pie") << QStringLiteral("pie") << false;
    QTest::newRow("line, zoom on") << QStringLiteral("line") << true;
}

// A report page of charts in a scroll area: the wheel over a chart that does
// not zoom scrolls the page; over one that zooms it zooms instead.
void tst_ChartWidget::wheelScrollsThePage()
{
    QFETCH(QString, kind);
    QFETCH(bool, zoom);
    QScrollArea area;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *chart = new Chart;
    chart->setMinimumSize(400, 300);
    layout->addWidget(chart);
    // The spacing makes the page at least 2300 pixels tall in an area 400 high, which gives the
    // scroll bar a range to move in.
    layout->addSpacing(2000);
    // The page is set after its layout is filled, because a scroll area that does not resize its
    // widget gives it its size hint at this moment. Set earlier, the page would be measured empty.
    area.setWidget(page);
    area.resize(460, 400);
    // Stays null for the pie, which has no axes, and the checks at the end test for that.
    ChartAxis *axisX = nullptr;
    if (kind == QLatin1String("pie")) {
        auto *pie = new ChartPieSeries2D;
        pie->add(3.0);
        pie->add(5.0);
        chart->appendSeries(pie);
    } else {
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < 20; ++i)
            line->addXY(i, i % 7);
        chart->appendSeries(line);
        // The chart had no view of its own; appending the series created one, and that is the view
        // fetched here.
        auto *view = qobject_cast<ChartView2D *>(chart->views().value(0));
        view->setZoomEnabled(zoom);
        axisX = view->axisX();
        if (kind == QLatin1String("fixed")) {
            // Both axes have to refuse. With one of them still willing, the wheel could be used
            // for zooming and would not be left to the page.
            view->axisX()->setAllowZoom(false);
            view->axisY()->setAllowZoom(false);
        }
    }
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Paints now, so the layout the wheel handler needs for finding the view under the pointer is
    // in place.
    chart->repaint();
    const QPoint centre = chart->rect().center();
    // An angle delta of -120 is one notch towards the user, which scrolls a page down and so
    // raises the scroll bar's value above its starting 0.
    QWheelEvent wheel(centre, chart->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // From the window system: only such a wheel goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() is called directly because sendEvent() would clear the spontaneous mark set just
    // before.
    QApplication::instance()->notify(chart, &wheel);
    // Only the row "line" with zoom on gives true. "fixed" also has zoom on, but its axes hold the
    // view back, so the page is expected to scroll there.
    const bool zooms = zoom && kind == QLatin1String("line");
    if (zooms) {
        // Zooming must use up the wheel: the page stays at 0 and the x axis leaves its automatic
        // range. In the other case both are reversed.
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QVERIFY(!axisX->isViewAutoRange());
    } else {
        QVERIFY2(area.verticalScrollBar()->value() > 0, "the page did not scroll");
        if (axisX)
            QVERIFY(axisX->isViewAutoRange());
    }
}

// Qt's policies are bit flags. ClickFocus is 2 and StrongFocus, 11, contains that bit; NoFocus, 0,
// and TabFocus, 1, do not. Hence the last column is true for two of the four.
void tst_ChartWidget::clickFocusFollowsPolicy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("takesFocus");
    // Both kinds run through all four policies, eight rows in total, so the rule is checked for a
    // pie as well as for a chart with axes.
    for (const char *kind : { "line", "pie" }) {
        QTest::addRow("%s, no focus", kind) << QString::fromLatin1(kind) << int(Qt::NoFocus) << false;
        QTest::addRow("%s, tab focus", kind) << QString::fromLatin1(kind) << int(Qt::TabFocus) << false;
        QTest::addRow("%s, click focus", kind) << QString::fromLatin1(kind) << int(Qt::ClickFocus) << true;
        QTest::addRow("%s, strong focus", kind) << QString::fromLatin1(kind) << int(Qt::StrongFocus) << true;
    }
}

// A click on a chart takes the keyboard focus only where its focus policy
// lets a click do so: typing goes on into the field the user was in.
void tst_ChartWidget::clickFocusFollowsPolicy()
{
    QFETCH(QString, kind);
    QFETCH(int, policy);
    QFETCH(bool, takesFocus);
    // Placed by hand: a layout's size constraint warns on this platform.
    QWidget window;
    window.resize(400, 300);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 200, 24);
    auto *chart = new Chart(&window);
    chart->setGeometry(0, 30, 400, 270);
    if (kind == QLatin1String("pie")) {
        auto *pie = new ChartPieSeries2D;
        pie->add(3.0);
        pie->add(5.0);
        chart->appendSeries(pie);
    } else {
        auto *line = new ChartLineSeries2D;
        for (int i = 0; i < 20; ++i)
            line->addXY(i, i % 7);
        chart->appendSeries(line);
    }
    // Set after the series is appended, so the policy in force at the click is the one from the
    // row.
    chart->setFocusPolicy(Qt::FocusPolicy(policy));
    window.show();
    window.activateWindow();
    // hasFocus() is true only inside the active window, so without this wait the checks on the
    // line edit could fail before the click is even sent.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The click lands in the middle of the chart, on the series' view and not on the bare margin,
    // so the handling of mouse presses inside a view is covered.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->rect().center());
    QCOMPARE(chart->hasFocus(), takesFocus);
    // The two checks are complementary: the focus either moved to the chart or stayed in the
    // field, and it must not be lost altogether.
    QCOMPARE(edit->hasFocus(), !takesFocus);
}

// Pins the defaults other tests build on, such as the border of 1 that goes into the coordinates
// of viewSplit().
void tst_ChartWidget::newChart()
{
    Chart chart;
    QCOMPARE(QString::fromLatin1(getChartVersion()), QStringLiteral("8.0.1"));
    QVERIFY(chart.views().isEmpty());
    QVERIFY(chart.titles().isEmpty());
    QVERIFY(!chart.legend()->isVisible());
    QVERIFY(chart.isBorderVisible());
    QCOMPARE(chart.borderThickness(), 1);
    QCOMPARE(chart.areasSpacing(), 10);
    QCOMPARE(chart.areasOrientation(), Qt::Horizontal);
    // Without this attribute Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    QVERIFY(chart.testAttribute(Qt::WA_MouseTracking));
    chart.resize(200, 100);
    Chart2DItem *root = buildTree(&chart);
    QVERIFY(root);
    QCOMPARE(root->viewsItem()->childCount(), 0);
    // The legend object exists from the start, but while it is hidden it gets no item in the tree.
    QVERIFY(!root->legendItem());
    // The frame is drawn in the theme's border colour.
    QImage image(chart.size(), QImage::Format_ARGB32);
    // Cleared first, so that the colour found below can come only from the chart's own painting.
    image.fill(Qt::transparent);
    chart.render(&image);
    // The frame is one pixel thick, so column 0 is the frame itself; row 50 of 100 keeps the
    // sample away from the corners.
    QCOMPARE(image.pixelColor(0, 50), QColor(QStringLiteral("#808080")));
}

// Each text case appears twice, once with the direction set on the widget and once on the
// application, which gives eight rows. The format goes to the x axis when the row uses dates and
// to the y axis otherwise.
void tst_ChartWidget::rightToLeftTextsReadAsFormatted_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("axisTitle");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("application");
    for (bool application : { false, true }) {
        const char *where = application ? "application" : "widget";
        QTest::addRow("negative numbers, %s", where)
            << QStringLiteral("Umsatz (EUR) 2024:") << QStringLiteral("Change (%)") << QString() << false
            << application;
        QTest::addRow("percent format, %s", where)
            << QStringLiteral("Share") << QString() << QStringLiteral("%1 %") << false << application;
        QTest::addRow("day and month, %s", where)
            << QStringLiteral("Daily") << QString() << QStringLiteral("dd.MM.") << true << application;
        QTest::addRow("Hebrew title, %s", where)
            << QString::fromUtf8("\xd7\x9e\xd7\x9b\xd7\x99\xd7\xa8\xd7\x95\xd7\xaa 2024") << QString()
            << QString() << false << application;
    }
}

// A right-to-left widget or application draws the chart's numbers, formats
// and dates as a left-to-right one does: "-3", not "3-"; a Hebrew title
// runs right to left in both.
void tst_ChartWidget::rightToLeftTextsReadAsFormatted()
{
    QFETCH(QString, title);
    QFETCH(QString, axisTitle);
    QFETCH(QString, format);
    QFETCH(bool, dates);
    QFETCH(bool, application);
    // Both charts come from this one function, so the layout direction is the only thing that can
    // make their pictures differ.
    const auto build = [&](Chart &chart) {
        chart.resize(480, 320);
        auto *bars = new ChartBarSeries2D;
        bars->setXScaleType(dates ? ChartSeries2D::ScaleDateTime : ChartSeries2D::ScaleNumerical);
        // Date values are milliseconds since the epoch, starting at local midnight; the bars then
        // follow one day, 86400000 ms, apart.
        const double start = double(QDateTime(QDate(2024, 3, 1), QTime(0, 0)).toMSecsSinceEpoch());
        // The negative values bring minus signs into the y axis labels, the place where a wrong
        // direction would turn "-3" into "3-".
        const double values[] = { -2.5, -1, 3, 5 };
        for (int i = 0; i < 4; ++i)
            bars->addXY(dates ? start + i * 86400000.0 : double(i), values[i]);
        // The bar width is in units of the x axis. On a date axis these are milliseconds, so 0.6
        // of a day is 51840000.
        if (dates)
            bars->setWidth(0.6 * 86400000.0);
        chart.appendSeries(bars);
        auto *heading = new ChartTitle;
        heading->setText(title);
        chart.appendTitle(heading);
        auto *view = qobject_cast<ChartView2D *>(chart.views().first());
        if (!axisTitle.isEmpty()) {
            view->axisY()->title()->setText(axisTitle);
            view->axisY()->title()->setVisible(true);
        }
        // The casts give both branches of the conditional the same type, so that one call can set
        // the format on whichever axis the row is about.
        if (!format.isEmpty())
            (dates ? static_cast<ChartAxis *>(view->axisX()) : static_cast<ChartAxis *>(view->axisY()))->label()->setFormat(format);
    };
    Chart leftToRight;
    build(leftToRight);
    // Grabbed before the application's direction changes, because a chart follows the application
    // unless told otherwise.
    const QImage expected = leftToRight.grab().toImage();

    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    if (application)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Restores the direction even when a failing check returns early; otherwise the tests that
    // follow would run right to left. It is declared before the second chart and therefore takes
    // effect only after that chart is destroyed.
    const auto restore = qScopeGuard([before] { QGuiApplication::setLayoutDirection(before); });
    Chart rightToLeft;
    if (!application)
        rightToLeft.setLayoutDirection(Qt::RightToLeft);
    // In the application rows the chart was told nothing, so this confirms that it inherited the
    // direction and that the comparison means something.
    QCOMPARE(rightToLeft.layoutDirection(), Qt::RightToLeft);
    build(rightToLeft);
    const QImage drawn = rightToLeft.grab().toImage();
    QCOMPARE(drawn.size(), expected.size());
    // The differing pixels are counted to the end instead of stopping at the first, so the failure
    // message shows how large the difference is.
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

// The sizes leave out the 10-pixel gaps between views: three across 330 give (330 - 2 * 10) / 3 =
// 103 in whole pixels, two stacked in 320 give (320 - 10) / 2 = 155, and a single view keeps all
// 330.
void tst_ChartWidget::viewSplit_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("views");
    QTest::addColumn<int>("size");
    QTest::newRow("three across 330") << int(Qt::Horizontal) << 3 << 103;
    QTest::newRow("two stacked") << int(Qt::Vertical) << 2 << 155;
    QTest::newRow("one") << int(Qt::Horizontal) << 1 << 330;
}

void tst_ChartWidget::viewSplit()
{
    QFETCH(int, orientation);
    QFETCH(int, views);
    QFETCH(int, size);
    Chart chart;
    // Border 1 and the 10-pixel margin leave a 330 x 320 working rectangle.
    chart.resize(330 + 22, 320 + 22);
    chart.setAreasOrientation(Qt::Orientation(orientation));
    for (int i = 0; i < views; ++i)
        chart.appendView(new TestView);
    const QList<ChartViewItem *> items = viewItems(buildTree(&chart));
    QCOMPARE(items.size(), views);
    for (int i = 0; i < views; ++i) {
        const QRect r = items.at(i)->rect();
        if (orientation == Qt::Horizontal) {
            // The first view starts at 11, after the border of 1 and the margin of 10. With size
            // 103 the next ones start at 11 + 113 = 124 and at 237.
            QCOMPARE(r.left(), 11 + i * (size + 10));
            // QRect::right() is left + width - 1, so this equality means the rectangle is one
            // pixel wider than size. The same holds for bottom() in the stacked case.
            QCOMPARE(r.right(), r.left() + size);
            QCOMPARE(r.top(), 11);
        } else {
            QCOMPARE(r.top(), 11 + i * (size + 10));
            QCOMPARE(r.bottom(), r.top() + size);
        }
    }
}

void tst_ChartWidget::hitTests()
{
    Chart chart;
    chart.resize(200, 100);
    // A move is reported only after this call; trackingOff() covers a chart that never made it.
    chart.enableMouseTrackingMode();
    QSignalSpy spy(&chart, &Chart::chartMouseTrack);
    QSignalSpy up(&chart, &Chart::chartMouseUp);
    buildTree(&chart);
    sendMouse(&chart, QEvent::MouseMove, QPoint(5, 5));
    QCOMPARE(spy.size(), 1);
    ChartHitInfo *hit = spy.last().at(0).value<ChartHitInfo *>();
    QCOMPARE(hit->hitInfo(), ChartHitInfo::HitChartArea);
    // An empty chart has no element to number, and this value in both indexes stands for that.
    QCOMPARE(hit->index(), 0xFFFFFFFFu);
    QCOMPARE(hit->pointIndex(), 0xFFFFFFFFu);
    QCOMPARE(hit->hitPoint(), QPoint(5, 5));
    // The hit names the chart it was made on.
    QCOMPARE(hit->chartObject(), &chart);
    sendMouse(&chart, QEvent::MouseButtonRelease, QPoint(6, 6), Qt::LeftButton);
    QCOMPARE(up.size(), 1);
    // Read through the pointer the move delivered, not through the new signal's argument: the
    // chart hands out the same hit object again and overwrites it. A receiver that needs the
    // values later has to copy them.
    QCOMPARE(hit->mouseButton(), Qt::LeftButton);

    // Outside the chart rectangle: HitNone from the root item.
    ChartHitInfo outside;
    // Asks the root item directly, since the point at x = 500 lies beyond the 200-pixel widget and
    // outside its chart rectangle.
    ChartPrivate::get(&chart)->rootItem->hitTest(QPoint(500, 5), &outside, 0xFFFF);
    QCOMPARE(outside.hitInfo(), ChartHitInfo::HitNone);
}

// The report of a leave is deferred to the event loop, and a move that arrives before then cancels
// it. A receiver recognises a leave by the point (-1, -1), with no button and no chart object.
void tst_ChartWidget::leaveEmitsOneTrack()
{
    Chart chart;
    chart.resize(200, 100);
    chart.enableMouseTrackingMode();
    buildTree(&chart);
    QSignalSpy spy(&chart, &Chart::chartMouseTrack);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    // Reported once Qt is done with the leave.
    QCOMPARE(spy.size(), 0);
    QTRY_COMPARE(spy.size(), 1);
    ChartHitInfo *hit = spy.first().at(0).value<ChartHitInfo *>();
    QCOMPARE(hit->hitInfo(), ChartHitInfo::HitNone);
    QCOMPARE(hit->hitPoint(), QPoint(-1, -1));
    QCOMPARE(hit->mouseButton(), Qt::NoButton);
    QCOMPARE(hit->chartObject(), nullptr);

    // A move back in before then makes the leave moot.
    QCoreApplication::sendEvent(&chart, &leave);
    // The count of 2 is the first leave and this move. The second leave is still waiting at that
    // moment, and after the events are processed the count must not have grown.
    sendMouse(&chart, QEvent::MouseMove, QPoint(5, 5));
    QCOMPARE(spy.size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 2);
    QVERIFY(spy.last().at(0).value<ChartHitInfo *>()->hitPoint() == QPoint(5, 5));
}

// An application that closes the chart's window when the pointer leaves
// the chart: the real pointer leaves through Qt's enter and leave dispatch.
void tst_ChartWidget::leaveReceiverDeletesWindow()
{
    // Lives on the heap because the receiver deletes it; the guarded pointer turns null when that
    // happens and serves as the test's result.
    auto *window = new QWidget;
    const QPointer<QWidget> guard(window);
    window->resize(400, 200);
    auto *chart = new Chart(window);
    chart->setGeometry(0, 0, 200, 200);
    // A neighbour in the same window, so that the pointer can leave the chart without leaving the
    // window.
    auto *beside = new QWidget(window);
    beside->setGeometry(200, 0, 200, 200);
    chart->enableMouseTrackingMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Deleting the window also destroys the chart that is emitting. This works only because the
    // report comes after Qt has finished dispatching the leave and no longer uses these widgets.
    connect(chart, &Chart::chartMouseTrack, chart, [window](ChartHitInfo *hit) {
        if (hit->hitPoint() == QPoint(-1, -1))
            delete window;
    });
    QTest::mouseMove(window, QPoint(100, 100));
    // The pointer has to be inside the chart first; otherwise the second move would cause no
    // leave.
    QTRY_VERIFY(chart->underMouse());
    QTest::mouseMove(window, QPoint(300, 100));
    QTRY_VERIFY(guard.isNull());
}

// Reporting is a separate switch from Qt's mouse tracking: the widget receives moves from the
// start, as newChart() shows, but stays silent until the mode is enabled.
void tst_ChartWidget::trackingOff()
{
    Chart chart;
    chart.resize(200, 100);
    buildTree(&chart);
    QSignalSpy spy(&chart, &Chart::chartMouseTrack);
    sendMouse(&chart, QEvent::MouseMove, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    QCOMPARE(spy.size(), 0);
}

void tst_ChartWidget::releaseLaysOutOnlyOnRequest()
{
    Chart chart;
    chart.resize(300, 200);
    chart.appendView(new CountingView);
    QVERIFY(buildTree(&chart));
    // A layout request leaves the chart marked until its next paint.
    chart.updateLayout();
    // Reset only now, so that the layouts made while building the tree are not counted.
    CountingViewItem::layouts = 0;
    CountingViewItem::requestOnRelease = false;
    sendMouse(&chart, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton);
    // The request made earlier is still pending, yet a plain release must leave it to the next
    // paint.
    QCOMPARE(CountingViewItem::layouts, 0);
    // A request made by the release itself is served.
    CountingViewItem::requestOnRelease = true;
    sendMouse(&chart, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton);
    // Cleared before the comparison, because a failing check returns at once and would leave the
    // static flag set for later tests.
    CountingViewItem::requestOnRelease = false;
    QCOMPARE(CountingViewItem::layouts, 1);
}

void tst_ChartWidget::hitInfoCopy()
{
    ChartHitInfo a;
    a.m_hitPoint = QPoint(3, 4);
    a.m_hitInfo = ChartHitInfo::HitTitle;
    a.m_index = 7;
    const ChartHitInfo b(a);
    ChartHitInfo c;
    c = a;
    QCOMPARE(b.hitPoint(), QPoint(3, 4));
    QCOMPARE(c.hitPoint(), QPoint(3, 4));
    // axisID1() reads the same storage as the index, so the 7 put into m_index comes back through
    // it.
    QCOMPARE(c.axisID1(), 7u);
    QCOMPARE(c.hitInfo(), ChartHitInfo::HitTitle);
    // Pins the numeric value of the enumerator, so that a change to the flags it is made of is
    // noticed.
    QCOMPARE(int(ChartHitInfo::HitAllAxisElements), 14468);
}

void tst_ChartWidget::switchingTheKind_data()
{
    QTest::addColumn<bool>("keepTheOld");
    QTest::newRow("clearSeries") << false;
    QTest::newRow("removeSeries, then removeView") << true;
}

// A pie switched to a line the two ways the header names: the line takes
// the whole chart, no empty pie view beside it, and a series taken out and
// given another parent outlives its view.
void tst_ChartWidget::switchingTheKind()
{
    QFETCH(bool, keepTheOld);
    Chart chart;
    chart.resize(600, 400);
    auto *pie = new ChartPieSeries2D;
    pie->add(3, false, QStringLiteral("North"));
    pie->add(5, false, QStringLiteral("South"));
    chart.appendSeries(pie);
    // Guarded pointers show what each way destroys: clearSeries() takes both the series and its
    // view, while the other way keeps the series.
    QPointer<ChartPieSeries2D> oldSeries(pie);
    QPointer<ChartView> oldView(chart.views().value(0));
    QVERIFY(oldView);
    QObject keeper;
    if (keepTheOld) {
        // Taking a series out does not delete it, and the chart's views stay as they are.
        QVERIFY(chart.removeSeries(pie));
        // Emptied, the view stays until it is removed.
        QCOMPARE(chart.views().size(), 1);
        // The new parent has to be in place before the view is removed, because the view is
        // destroyed then and its children with it. The keeper deletes the pie at the end of the
        // test.
        pie->setParent(&keeper);
        chart.removeView(oldView);
    } else {
        chart.clearSeries();
    }
    QVERIFY(!oldView);
    QCOMPARE(bool(oldSeries), keepTheOld);
    QVERIFY(chart.views().isEmpty());

    auto *line = new ChartLineSeries2D;
    line->addXY(1, 2);
    line->addXY(2, 3);
    chart.appendSeries(line);
    QCOMPARE(chart.views().size(), 1);
    QCOMPARE(chart.series(), QList<ChartSeries *>{ line });
    const QList<ChartViewItem *> items = viewItems(buildTree(&chart));
    QCOMPARE(items.size(), 1);
    // The line's view has the chart to itself, not the right half of it.
    QVERIFY2(items.first()->rect().width() > chart.width() * 3 / 4,
             qPrintable(QString::number(items.first()->rect().width())));
}

// Removing a view deletes it, but only for the chart that holds it. A foreign view or a null
// pointer is ignored, so the view survives until its own chart removes it.
void tst_ChartWidget::removeForeignView()
{
    Chart first, second;
    auto *view = new TestView;
    second.appendView(view);
    QPointer<TestView> guard(view);
    first.removeView(view);
    QVERIFY(guard);
    QCOMPARE(second.views().size(), 1);
    first.removeView(nullptr);
    second.removeView(view);
    QVERIFY(!guard);
    QVERIFY(second.views().isEmpty());
}

void tst_ChartWidget::structuralChangesDropTheTree()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    auto *a = new TestView;
    auto *b = new TestView;
    chart.appendView(a);
    chart.appendView(b);
    QVERIFY(buildTree(&chart));

    chart.removeView(a);
    // The tree is dropped during the removal itself, because its items would otherwise go on
    // pointing at a deleted view.
    QVERIFY(!ChartPrivate::get(&chart)->rootItem);
    // Input after the change rebuilds from what is there now.
    sendMouse(&chart, QEvent::MouseMove, QPoint(150, 100));
    QCOMPARE(viewItems(ChartPrivate::get(&chart)->rootItem).size(), 1);

    // A view deleted behind the chart's back leaves its list too.
    delete b;
    // The chart notices the deletion without being told, and it drops the tree in this case too.
    QVERIFY(chart.views().isEmpty());
    QVERIFY(!ChartPrivate::get(&chart)->rootItem);
    sendMouse(&chart, QEvent::MouseMove, QPoint(151, 100));
    QCOMPARE(viewItems(ChartPrivate::get(&chart)->rootItem).size(), 0);

    // A receiver of the tracking signal that clears the views.
    chart.appendView(new TestView);
    buildTree(&chart);
    // The receiver removes the views while the chart is still handling the move that emitted the
    // signal, so the handler must not go on using items it looked up before.
    connect(&chart, &Chart::chartMouseTrack, &chart, [&chart] { chart.clearViews(); });
    sendMouse(&chart, QEvent::MouseMove, QPoint(152, 100));
    QVERIFY(chart.views().isEmpty());
    QWheelEvent wheel(QPointF(150, 100), QPointF(150, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Input to a chart without views has to be handled as well; the test passes here if the event
    // simply returns.
    QCoreApplication::sendEvent(&chart, &wheel);
}

void tst_ChartWidget::viewsAndTitlesChangeCharts()
{
    Chart first, second;
    first.resize(300, 200);
    second.resize(300, 200);
    first.enableMouseTrackingMode();
    auto *view = new TestView;
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Moved"));
    auto *kept = new ChartTitle;
    kept->setText(QStringLiteral("Kept"));
    first.appendView(view);
    first.appendTitle(title);
    first.appendTitle(kept);
    QVERIFY(buildTree(&first));

    // Appending to another chart takes them out of the first one.
    second.appendView(view);
    second.appendTitle(title);
    QVERIFY(first.views().isEmpty());
    QCOMPARE(first.titles(), (QList<ChartTitle *>{ kept }));
    QCOMPARE(second.views(), (QList<ChartView *>{ view }));
    QCOMPARE(second.titles(), (QList<ChartTitle *>{ title }));
    // The chart that lost something must drop its tree too, since the items there refer to a view
    // and a title it no longer holds.
    QVERIFY(!ChartPrivate::get(&first)->rootItem);
    sendMouse(&first, QEvent::MouseMove, QPoint(150, 100));
    // Fetched again after the mouse event, which rebuilt the tree from the one title that is left.
    Chart2DItem *root = ChartPrivate::get(&first)->rootItem;
    QCOMPARE(root->viewsItem()->childCount(), 0);
    QCOMPARE(root->titlesItem()->childCount(), 1);

    // A title deleted behind the chart's back leaves its list and its tree.
    delete kept;
    QVERIFY(first.titles().isEmpty());
    QVERIFY(!ChartPrivate::get(&first)->rootItem);
    sendMouse(&first, QEvent::MouseMove, QPoint(151, 100));
    QCOMPARE(ChartPrivate::get(&first)->rootItem->titlesItem()->childCount(), 0);
    // The title's connection to its chart has moved with it: the deletion now has to reach the
    // second chart's list.
    delete title;
    QVERIFY(second.titles().isEmpty());
}

// AlignCenter is AlignHCenter and AlignVCenter together. AlignHCenter alone does not count as
// centred here and puts the title at the right end, which the third row holds on to.
void tst_ChartWidget::titleLayout_data()
{
    QTest::addColumn<int>("dock");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("indent");
    QTest::newRow("top centre") << int(ChartTitle::TopDock) << int(Qt::AlignCenter) << 0;
    QTest::newRow("top indent 10") << int(ChartTitle::TopDock) << int(Qt::AlignCenter) << 10;
    QTest::newRow("top AlignHCenter goes right") << int(ChartTitle::TopDock) << int(Qt::AlignHCenter) << 0;
    QTest::newRow("bottom indent 10") << int(ChartTitle::BottomDock) << int(Qt::AlignCenter) << 10;
    QTest::newRow("left, AlignLeft at the bottom") << int(ChartTitle::LeftDock) << int(Qt::AlignLeft) << 0;
    QTest::newRow("right centre") << int(ChartTitle::RightDock) << int(Qt::AlignCenter) << 0;
}

void tst_ChartWidget::titleLayout()
{
    QFETCH(int, dock);
    QFETCH(int, alignment);
    QFETCH(int, indent);
    Chart chart;
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Quarterly results"));
    title->setDockPosition(ChartTitle::DockPosition(dock));
    title->setAlignment(Qt::Alignment(alignment));
    title->setIndent(indent);
    chart.appendTitle(title);
    // The chart's font (the application's), larger.
    QCOMPARE(title->font().family(), chart.font().family());
    // The title's font is derived from the chart's: at 9 points the title would have 15.75.
    QCOMPARE(title->font().pointSizeF(), chart.font().pointSizeF() * 1.75);

    // Stands alone, without a parent or a tree, so calcLayout() can be tried on rectangles chosen
    // here.
    ChartTitleItem item(title, title->text(), nullptr);
    const QRect reference(0, 0, 400, 300);
    QRect area = reference;
    // The title is placed by the untouched reference rectangle, while the area is passed by
    // reference and loses the strip the title takes.
    item.calcLayout(reference, area);
    const int angle = title->textAngle();
    // These numbers say on which side of its point the text lies. textPainter() shows 3 putting it
    // below and 0 to the left, so a top title hangs from its anchor and a right one ends at it.
    const int placement = dock == ChartTitle::TopDock ? 3 : dock == ChartTitle::BottomDock ? 2
                                                      : dock == ChartTitle::LeftDock   ? 1 : 0;
    ChartRotatedTextPainterNearLine text(title->text(), title->font(), true, QPoint(0, 0),
                                         placement, float(angle));
    // The expected size comes from the same painter with the same font and angle, so the checks
    // hold whatever font the system supplies.
    const QRect B = text.roundedBoundingRect();
    switch (dock) {
    case ChartTitle::TopDock:
        QCOMPARE(angle, 0);
        QCOMPARE(item.anchor().y(), 5);
        QCOMPARE(area.top(), indent + B.height());
        if (alignment == int(Qt::AlignCenter))
            QCOMPARE(item.anchor().x(), 200);
        else
            QCOMPARE(item.anchor().x(), int(reference.right() - B.width() * 0.5 - 5));
        break;
    case ChartTitle::BottomDock:
        QCOMPARE(item.anchor().y(), reference.bottom() - 5);
        QCOMPARE(area.bottom(), reference.bottom() + indent - B.height());
        break;
    case ChartTitle::LeftDock:
        QCOMPARE(angle, 270);
        QCOMPARE(area.left(), B.width());
        QCOMPARE(item.anchor().x(), 5);
        // Rotated by 270 degrees the text starts at the bottom, so AlignLeft means the lower end.
        // Here the height of the box takes the part its width has at the top dock.
        QCOMPARE(item.anchor().y(), int(reference.bottom() - B.height() * 0.5 - 5));
        // Rotated: narrow and tall.
        QVERIFY(B.height() > B.width());
        break;
    default:
        QCOMPARE(angle, 90);
        QCOMPARE(area.right(), reference.right() - B.width());
        // Half of the 300-pixel height, the centre along the edge this title is docked to.
        QCOMPARE(item.anchor().y(), 150);
        break;
    }
    const double textHeight = QFontMetricsF(title->font()).boundingRect(title->text()).height();
    if (dock == ChartTitle::TopDock)
        QCOMPARE(B.height(), int(std::ceil(textHeight)) - 1 + 1);
}

void tst_ChartWidget::titleHitAndSignals()
{
    Chart chart;
    chart.resize(400, 200);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Title"));
    chart.appendTitle(title);
    QCOMPARE(title->textColor(), QColor(Qt::black));
    QSignalSpy visible(title, &ChartTitle::visibleChanged);
    title->setVisible(false);
    // Repeated on purpose: setting the state it already has must not emit a second signal.
    title->setVisible(false);
    QCOMPARE(visible.size(), 1);
    QCOMPARE(visible.first().at(0).toBool(), false);
    // Shown again before the tree is built, since the test needs the title's item in it.
    title->setVisible(true);

    Chart2DItem *root = buildTree(&chart);
    auto *item = qobject_cast<ChartTitleItem *>(root->titlesItem()->childItem(0));
    QVERIFY(item);
    // The anchor is the top middle of a title docked at the top, so 5 pixels below it lies on the
    // text.
    const QPoint onText = item->anchor() + QPoint(0, 5);
    ChartHitInfo hit;
    QVERIFY(item->hitTest(onText, &hit, ChartHitInfo::HitTitle));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitTitle);
    // The last argument limits what may be hit: over the same point, a search for the legend
    // passes the title by.
    QVERIFY(!item->hitTest(onText, &hit, ChartHitInfo::HitLegend));
    ChartHitInfo viaRoot;
    root->hitTest(onText, &viaRoot, ChartHitInfo::HitAllElements);
    QCOMPARE(viaRoot.hitInfo(), ChartHitInfo::HitTitle);
    // With titles left out of the search and no view in the chart, the root falls back to the
    // chart area.
    root->hitTest(onText, &viaRoot, ChartHitInfo::HitView);
    QCOMPARE(viaRoot.hitInfo(), ChartHitInfo::HitChartArea);
}

// Three entries in two columns need two rows, and "-" marks the cell left over. Top to bottom
// fills A, B and then C; left to right gives the rows A B and C -, which read by columns is A, C,
// B, -. More columns than entries are cut down to the number of entries.
void tst_ChartWidget::legendGrid_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<QStringList>("cells"); // column-major: column 0 rows, then column 1
    QTest::newRow("default: one column") << 0 << 0 << QStringList{ "A", "B", "C" };
    QTest::newRow("left to right: one row") << 1 << 0 << QStringList{ "A", "B", "C" };
    QTest::newRow("two columns, top to bottom") << 0 << 2 << QStringList{ "A", "B", "C", "-" };
    QTest::newRow("two columns, left to right") << 1 << 2 << QStringList{ "A", "C", "B", "-" };
    QTest::newRow("ten columns clamp to three") << 0 << 10 << QStringList{ "A", "B", "C" };
    QTest::newRow("negative count is the default") << 0 << -2 << QStringList{ "A", "B", "C" };
}

void tst_ChartWidget::legendGrid()
{
    QFETCH(int, direction);
    QFETCH(int, columnCount);
    QFETCH(QStringList, cells);
    Chart chart;
    ChartLegend *legend = chart.legend();
    legend->setDirection(ChartLegend::LegendDirection(direction));
    legend->setColumnCount(columnCount);
    ChartLegendItem item(legend, nullptr);
    TestEntry a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    item.appendEntry(&a);
    item.appendEntry(&b);
    item.appendEntry(&c);
    QStringList seen;
    for (int col = 0; col < item.columns(); ++col)
        for (int row = 0; row < item.rows(); ++row) {
            const int i = item.entryAt(col, row);
            // entryAt() answers a negative index for a cell without an entry, which must not be
            // used to look into the list.
            seen << (i < 0 ? QStringLiteral("-") : item.entries().at(i)->legendText());
        }
    QCOMPARE(seen, cells);
}

void tst_ChartWidget::legendLayout()
{
    Chart chart;
    ChartLegend *legend = chart.legend();
    QSignalSpy visible(legend, &ChartLegend::visibleChanged);
    legend->setVisible(true);
    QCOMPARE(visible.size(), 1);
    ChartLegendItem item(legend, nullptr);
    // The middle entry has no text; it is there to show that neither the size nor the painting
    // takes notice of it.
    TestEntry a(QStringLiteral("Alpha")), empty{ QString() }, c(QStringLiteral("C"));
    item.appendEntry(&a);
    item.appendEntry(&empty);
    item.appendEntry(&c);

    const QSizeF ta = ChartTextPainter(QStringLiteral("Alpha"), legend->font(), false).size();
    const QSizeF tc = ChartTextPainter(QStringLiteral("C"), legend->font(), false).size();
    const QSize marker = legend->markerSize();
    auto entryH = [&](const QSizeF &t) { return int(qMax(t.height(), double(marker.height()))); };
    // The text, the marker and 2 pixels between them are cut to whole pixels before another 2 are
    // added: a text 30.6 wide with a marker of 8 gives 40 + 2 = 42.
    auto entryW = [&](const QSizeF &t) { return int(t.width() + marker.width() + 2) + 2; };
    const QSize hint = item.sizeHint();
    // Border 1 on each side plus 4; the empty entry takes no room.
    QCOMPARE(hint.width(), qMax(entryW(ta), entryW(tc)) + 2 + 4);
    // The entries stand in one column, so their heights add up with 2 pixels between them, while
    // the width is that of the widest entry.
    QCOMPARE(hint.height(), entryH(ta) + 2 + entryH(tc) + 2 + 4);

    // Far outside, top: at the right end, the area narrowed by width + 10.
    QRect area(0, 0, 400, 300);
    // Passed by reference: a legend outside the plot cuts its strip, plus a distance of 10, off
    // this rectangle. The legend itself ends one pixel short of the old edge, at 398 of 399.
    item.updateLayout(area);
    QCOMPARE(item.rect().right(), 398);
    QCOMPARE(item.rect().top(), 0);
    QCOMPARE(area.right(), 399 - hint.width() - 10);

    legend->setVerticalAlignment(ChartLegend::LegendFarOutside);
    legend->setHorizontalAlignment(ChartLegend::LegendCenter);
    area = QRect(0, 0, 400, 300);
    item.updateLayout(area);
    QCOMPARE(item.rect().bottom(), 298);
    QCOMPARE(area.bottom(), 299 - hint.height() - 10);
    // A legend below the plot takes from the height only; the width remains whole.
    QCOMPARE(area.right(), 399);

    // Inside alignments keep a 10-pixel inset.
    legend->setVerticalAlignment(ChartLegend::LegendNear);
    legend->setHorizontalAlignment(ChartLegend::LegendNear);
    area = QRect(0, 0, 400, 300);
    item.updateLayout(area);
    QCOMPARE(item.rect().topLeft(), QPoint(10, 10));
    // Inside the plot the legend lies over the drawing and takes no room from the area.
    QCOMPARE(area, QRect(0, 0, 400, 300));

    legend->setMarkerVisible(false);
    // Without markers both the marker's width and the 2 pixels beside it go; the remaining 2 + 2 +
    // 4 are the entry's margin, the borders and the padding.
    QCOMPARE(item.sizeHint().width(), int(ta.width()) + 2 + 2 + 4);

    // Painting draws a marker per non-empty entry only.
    legend->setMarkerVisible(true);
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    item.paint(&painter);
    QCOMPARE(a.markers.size(), 1);
    QCOMPARE(empty.markers.size(), 0);
    QCOMPARE(c.markers.size(), 1);

    // Border colour follows the theme unless set.
    QCOMPARE(legend->borderColor(), QColor(QStringLiteral("#C9CBA4")));
    legend->setBorderColor(Qt::red);
    QCOMPARE(legend->borderColor(), QColor(Qt::red));
    // An invalid colour is how the setting is undone, after which the theme's colour applies
    // again.
    legend->setBorderColor(QColor());
    QCOMPARE(legend->borderColor(), QColor(QStringLiteral("#C9CBA4")));

    ChartHitInfo hit;
    QVERIFY(item.hitTest(item.rect().center(), &hit, ChartHitInfo::HitLegend));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitLegend);
    // Same point, other mask: the legend answers only when the search includes it.
    QVERIFY(!item.hitTest(item.rect().center(), &hit, ChartHitInfo::HitTitle));
}

void tst_ChartWidget::textPainter()
{
    // The named font may be missing, and Qt then substitutes another. The expected sizes are
    // measured with the same QFont, so the test does not depend on it.
    const QFont font(QStringLiteral("Tahoma"), 10);
    ChartTextPainter text(QStringLiteral("Hello"), font, false);
    const QRectF fm = QFontMetricsF(font).boundingRect(QStringLiteral("Hello"));
    QCOMPARE(text.size(), QSizeF(fm.width() + 2, fm.height()));
    QCOMPARE(text.width(), int(std::ceil(fm.width() + 2)));
    const QRect before = text.roundedBoundingRect();
    text.setPosition(QPointF(50, 50));
    // The bounding rectangle is relative to the text, so moving the text to (50, 50) does not
    // shift it.
    QCOMPARE(text.roundedBoundingRect(), before);

    // Text below a point is centred horizontally under it.
    ChartRotatedTextPainterNearLine below(QStringLiteral("Hello"), font, false, QPoint(100, 100), 3, 0);
    // Whole-number division: a text 31 wide starts at 100 - 15 = 85.
    QCOMPARE(below.textOrigin(), QPoint(100 - below.width() / 2, 100));
    QCOMPARE(below.anchor(), 4);
    ChartRotatedTextPainterNearLine left(QStringLiteral("Hello"), font, false, QPoint(100, 100), 0, 0);
    QCOMPARE(left.anchor(), 5);
    QCOMPARE(left.textOrigin().x(), 100 - left.width());
    // A placement outside the known ones is not an error; the text origin falls back to (0, 0).
    ChartRotatedTextPainterNearLine odd(QStringLiteral("Hello"), font, false, QPoint(100, 100), 9, 0);
    QCOMPARE(odd.textOrigin(), QPoint(0, 0));
    QCOMPARE(odd.anchor(), 4);
    // Rotated by 90 degrees the bounding box swaps its sides.
    ChartRotatedTextPainterNearLine side(QStringLiteral("Hello"), font, false, QPoint(100, 100), 0, 90);
    // The height of the rotated box is the unrotated width less one, with a pixel allowed for
    // rounding.
    QVERIFY(std::fabs(side.boundingRect().height() - (side.width() - 1)) <= 1.0);
}

// The ways in which a second line series reaches a chart or leaves it. The values travel through
// the data table as int and are cast back in the switch, so a new route needs an entry here, a row
// and a case.
enum SeriesRoute {
    PointsThenAppend,
    AppendThenPoints,
    PointListAfterAppend,
    MorePointsOfAShownSeries,
    SecondaryThenAppend,
    AppendThenSecondary,
    NewViewWithTheSeries,
    RemoveSeries,
    ClearPoints,
    MoveToAnotherChart,
};

void tst_ChartWidget::shownChartFollowsItsSeries_data()
{
    QTest::addColumn<int>("route");
    // Whether the second series (60 .. 80) shows, and on which axis.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("secondary");
    QTest::newRow("points, then appended") << int(PointsThenAppend) << true << false;
    QTest::newRow("appended, then points") << int(AppendThenPoints) << true << false;
    QTest::newRow("appended, then a list of points") << int(PointListAfterAppend) << true << false;
    QTest::newRow("more points of a shown series") << int(MorePointsOfAShownSeries) << true << false;
    QTest::newRow("secondary axis, then appended") << int(SecondaryThenAppend) << true << true;
    QTest::newRow("appended, then secondary axis") << int(AppendThenSecondary) << true << true;
    QTest::newRow("a new view holding it") << int(NewViewWithTheSeries) << true << false;
    QTest::newRow("removed") << int(RemoveSeries) << false << false;
    QTest::newRow("points cleared") << int(ClearPoints) << false << false;
    QTest::newRow("moved to another chart") << int(MoveToAnotherChart) << false << false;
}

void tst_ChartWidget::shownChartFollowsItsSeries()
{
    QFETCH(int, route);
    QFETCH(bool, shown);
    QFETCH(bool, secondary);
    const QColor red(255, 0, 0), blue(0, 0, 255);

    Chart chart;
    // The pixel counts at the end are meant for the lines alone; legend markers in the series'
    // colours would add to them.
    chart.legend()->setVisible(false);
    chart.resize(600, 400);
    auto *a = new ChartLineSeries2D;
    a->setColor(red);
    // Three pixels wide, so that the middle of the line keeps its pure colour under antialiasing
    // and pixelsOf() finds it.
    a->setThickness(3);
    for (int i = 0; i < 5; ++i)
        a->addXY(i, 20 + i);
    chart.appendSeries(a);
    auto *b = new ChartLineSeries2D;
    b->setColor(blue);
    b->setThickness(3);
    // The series already there before the chart is shown, for the routes
    // that take it away.
    if (route == RemoveSeries || route == ClearPoints || route == MoveToAnotherChart
        || route == MorePointsOfAShownSeries) {
        // For the route that adds points later, the series is flat at 60, so only the new point
        // can lift the axis to 80. In the other routes it runs from 60 to 80 and the axis has to
        // come back down.
        for (int i = 0; i < 5; ++i)
            b->addXY(i, route == MorePointsOfAShownSeries ? 60 : 60 + 5 * i);
        chart.appendSeries(b);
    }
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    auto *view = qobject_cast<ChartView2D *>(chart.views().first());
    QVERIFY(view);
    // Waits for the first layout: the red series runs from 20 to 24, so a maximum of 24 or more
    // shows that the axis has taken it in before the route begins.
    QTRY_VERIFY(view->axisY()->maxValue() >= 24);

    Chart other;
    const auto addPoints = [b] {
        for (int i = 0; i < 5; ++i)
            b->addXY(i, 60 + 5 * i);
    };
    switch (SeriesRoute(route)) {
    case PointsThenAppend:
        addPoints();
        chart.appendSeries(b);
        break;
    case AppendThenPoints:
        chart.appendSeries(b);
        // Lets the chart settle with the series still empty, so the later points have to trigger
        // an update of their own and cannot ride on the one from appending.
        QCoreApplication::processEvents();
        addPoints();
        break;
    case PointListAfterAppend:
        chart.appendSeries(b);
        QCoreApplication::processEvents();
        b->addXY(QList<QPointF> { { 0, 60 }, { 2, 70 }, { 4, 80 } });
        break;
    case MorePointsOfAShownSeries:
        b->addXY(5, 80);
        break;
    case SecondaryThenAppend:
        addPoints();
        b->setSecondaryAxisY(true);
        chart.appendSeries(b);
        break;
    case AppendThenSecondary:
        addPoints();
        chart.appendSeries(b);
        QCoreApplication::processEvents();
        b->setSecondaryAxisY(true);
        break;
    case NewViewWithTheSeries: {
        // The first view's series leaves it; a second view brings the new one.
        chart.removeSeries(a);
        // removeSeries() gives the series back without deleting it, so the test has to do that.
        delete a;
        auto *second = new ChartView2D;
        addPoints();
        second->appendSeries(b);
        chart.appendView(second);
        // The checks below read the axes through this pointer, and the new series lives in the
        // second view.
        view = second;
        break;
    }
    case RemoveSeries:
        chart.removeSeries(b);
        delete b;
        break;
    case ClearPoints:
        b->clear();
        break;
    case MoveToAnotherChart:
        // Appending to another chart is the whole move; the first chart must notice the loss and
        // shrink its axis.
        other.appendSeries(b);
        break;
    }

    // On the next turns of the event loop, without the application asking.
    if (shown && !secondary) {
        // The range has to cover the blue series, 60 to 80, merely by letting events run; the test
        // calls neither a layout nor a repaint.
        QTRY_VERIFY(view->axisY()->maxValue() >= 80);
        QVERIFY(view->axisY()->minValue() <= 60);
    } else if (secondary) {
        QTRY_VERIFY(view->secondaryAxisY()->maxValue() >= 80);
        QVERIFY(view->secondaryAxisY()->minValue() <= 60);
        QVERIFY(view->secondaryAxisY()->isVisible());
        // Being marked visible is not enough: the axis must also have been given room for its
        // labels in the layout.
        QVERIFY(view->secondaryAxisY()->boundingRect().width() > 10);
        // The red series ends at 24, so a primary axis reaching 60 would mean that the blue values
        // still count there.
        QVERIFY2(view->axisY()->maxValue() < 60, "the primary axis keeps its own series");
    } else {
        QTRY_VERIFY(view->axisY()->maxValue() < 60);
    }
    // Grabbed after the axis checks, because grabbing paints the chart and could hide an update
    // that never came by itself.
    const QImage picture = chart.grab().toImage();
    // In that route the red series has been deleted. In the others it must still be drawn,
    // whatever happened to the blue one.
    if (route != NewViewWithTheSeries)
        QVERIFY(pixelsOf(picture, red) > 100);
    if (shown)
        QVERIFY2(pixelsOf(picture, blue) > 100, "the new series is drawn");
    else
        QCOMPARE(pixelsOf(picture, blue), 0);
}

// Supplies main() with a QApplication, which widgets need, and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_ChartWidget)
#include "tst_chartwidget.moc"
