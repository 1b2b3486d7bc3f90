// Sizes, lines and memory of standard controls and the suite's own under the
// suite's styles: a menu button's arrow beside its text, progress text that no
// bar line crosses, header margins and a whole sort arrow, one spin box
// border, and theme switches that leave the application's pixmap cache alone.

#include "grideditorbutton.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "styletestsupport.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtGui/QFontMetricsF>
#include <QtGui/QIconEngine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTableView>

#include <functional>
#include <memory>

namespace {

using StyleTestSupport::distance;
using StyleTestSupport::makeStyle;

void addStyleRows(const std::function<void(const char *)> &row)
{
    for (const char *name : { "WindowsUI", "Microsoft365", "Colorized", "Office2016", "Fusion" })
        row(name);
}

QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

// Summed channel difference that counts as ink, antialiased edges included.
constexpr int inkThreshold = 40;

// Where two pictures of one widget differ: what the change between them drew.
QRect differences(const QImage &a, const QImage &b)
{
    QRect bounds;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (distance(la[x], lb[x]) > inkThreshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A push button with or without a menu arrow and its text.
struct MenuButton
{
    std::unique_ptr<QPushButton> button;
    std::unique_ptr<QMenu> menu;

    MenuButton(const QString &kind, bool arrow, const QString &text)
    {
        if (kind == QLatin1String("grid panel")) {
            auto *b = new GridGroupPanelToolButton;
            b->setHasMenu(arrow);
            button.reset(b);
        } else {
            button = std::make_unique<QPushButton>();
            menu = std::make_unique<QMenu>();
            menu->addAction(QStringLiteral("PDF"));
            if (arrow)
                button->setMenu(menu.get());
        }
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(text);
    }
};

} // namespace

class tst_StyleMetrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void menuButtonArrow_data();
    void menuButtonArrow();
    void progressText_data();
    void progressText();
    void headerMargins_data();
    void headerMargins();
    void spinBoxBorder_data();
    void spinBoxBorder();
    void themeSwitchesKeepThePixmapCache_data();
    void themeSwitchesKeepThePixmapCache();
    void designChromeFilesNothing_data();
    void designChromeFilesNothing();
};

void tst_StyleMetrics::cleanup()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        w->close();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleMetrics::menuButtonArrow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("kind");
    addStyleRows([](const char *name) {
        for (const char *kind : { "push button", "grid panel" })
            QTest::addRow("%s, %s", name, kind) << QString::fromLatin1(name) << QString::fromLatin1(kind);
    });
}

void tst_StyleMetrics::menuButtonArrow()
{
    QFETCH(QString, style);
    QFETCH(QString, kind);
    QApplication::setStyle(makeStyle(style));
    const QString label = kind == QLatin1String("grid panel") ? QStringLiteral("Fields") : QStringLiteral("Export");
    MenuButton full(kind, true, label);
    QPushButton *button = full.button.get();
    const QSize hint = button->sizeHint();
    // The same button without text, and without text or arrow: the arrow
    // keeps to its edge of a button of the same size.
    MenuButton arrowOnly(kind, true, QString());
    MenuButton blank(kind, false, QString());
    QImage pictures[3];
    int i = 0;
    // Drawn unshown: three windows shown one after another differ in which
    // is active and how far a fade has run, and that is not the arrow.
    for (QPushButton *b : { button, arrowOnly.button.get(), blank.button.get() }) {
        b->resize(hint);
        b->ensurePolished();
        pictures[i++] = render(b);
    }

    const QRect arrow = differences(pictures[1], pictures[2]);
    const QRect text = differences(pictures[0], pictures[1]);
    QVERIFY2(!arrow.isEmpty(), "no menu arrow drawn");
    QVERIFY2(!text.isEmpty(), "no text drawn");
    const QString where = QStringLiteral("hint %1x%2, text %3, arrow %4")
                              .arg(hint.width()).arg(hint.height()).arg(describe(text), describe(arrow));
    const QFontMetricsF fm(button->font());
    // Room for the whole text and, beside it, the arrow.
    QVERIFY2(hint.width() >= fm.horizontalAdvance(label) + arrow.width(), qPrintable(where));
    // The whole text is drawn, and the arrow beside it.
    QVERIFY2(text.width() >= fm.tightBoundingRect(label).width() - 2, qPrintable(where));
    QVERIFY2(!text.intersects(arrow), qPrintable(where));
}

void tst_StyleMetrics::progressText_data()
{
    // The styles whose bar is a line through the middle; the others fill
    // the bar behind the text.
    QTest::addColumn<QString>("style");
    for (const char *name : { "WindowsUI", "Microsoft365", "Colorized" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_StyleMetrics::progressText()
{
    QFETCH(QString, style);
    QApplication::setStyle(makeStyle(style));
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.setTextVisible(true);
    bar.resize(200, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // The text in a colour of its own, then see-through: the bar's line
    // stays where it was, the text's pixels are where the two differ.
    auto textColored = [&](const QColor &color) {
        QPalette palette = bar.palette();
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                          QPalette::HighlightedText, QPalette::BrightText })
            palette.setColor(role, color);
        bar.setPalette(palette);
        return render(&bar);
    };
    const QImage shown = textColored(QColor(255, 0, 255));
    const QImage hidden = textColored(Qt::transparent);
    const QRect text = differences(shown, hidden);
    QVERIFY2(!text.isEmpty(), "no progress text drawn");
    const QFontMetricsF fm(bar.font());
    QVERIFY2(text.width() >= fm.tightBoundingRect(bar.text()).width() - 2,
             qPrintable(QStringLiteral("text %1").arg(describe(text))));

    // Within the text's rectangle the picture without text is one colour:
    // no line of the bar runs through it.
    const QRgb ground = hidden.pixel(text.topLeft());
    QRect line;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (distance(hidden.pixel(x, y), ground) > inkThreshold)
                line |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(line.isEmpty(), qPrintable(QStringLiteral("the bar's line %1 crosses the text %2")
                                            .arg(describe(line), describe(text))));
}

void tst_StyleMetrics::headerMargins_data()
{
    QTest::addColumn<QString>("style");
    addStyleRows([](const char *name) { QTest::newRow(name) << QString::fromLatin1(name); });
}

// A sorted column's header at scale 1 and 1.5: the engine's margins around
// the text, and the sort arrow drawn whole within its section.
void tst_StyleMetrics::headerMargins()
{
    QFETCH(QString, style);
    QApplication::setStyle(makeStyle(style));
    const QString label = QStringLiteral("Shipping");
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({ label, QStringLiteral("City") });
    // The sorted column's header, and the same header without the arrow.
    QTableView views[2];
    for (QTableView &view : views) {
        view.setModel(&model);
        view.setSortingEnabled(true);
        view.sortByColumn(0, Qt::AscendingOrder);
        view.resize(400, 200);
    }
    views[1].horizontalHeader()->setSortIndicatorShown(false);
    QHeaderView *header = views[0].horizontalHeader();
    const int hint = header->sectionSizeHint(0);
    for (QTableView &view : views) {
        view.horizontalHeader()->resizeSection(0, hint);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetricsF fm(header->font());
    const QString sizes = QStringLiteral("header %1 px high, section hint %2 px, text %3x%4, margin %5")
                              .arg(header->height()).arg(hint)
                              .arg(fm.horizontalAdvance(label)).arg(fm.height()).arg(margin);
    QVERIFY2(header->height() >= fm.height() + 2 * margin, qPrintable(sizes));
    QVERIFY2(hint >= fm.horizontalAdvance(label) + 2 * margin, qPrintable(sizes));
    QCOMPARE(views[1].horizontalHeader()->size(), header->size());

    auto picture = [](QHeaderView *h, qreal ratio) {
        QImage image(h->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        h->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image;
    };
    QRect arrows[2];
    int i = 0;
    for (const qreal ratio : { 1.0, 1.5 }) {
        const QImage sorted = picture(header, ratio);
        const QImage plain = picture(views[1].horizontalHeader(), ratio);
        const QRect arrow = differences(sorted, plain);
        const QRect section(QPoint(int(header->sectionViewportPosition(0) * ratio), 0),
                            QSize(int(header->sectionSize(0) * ratio), sorted.height()));
        const QString where = sizes + QStringLiteral(", at scale %1 the arrow %2 in the section %3")
                                          .arg(ratio).arg(describe(arrow), describe(section));
        QVERIFY2(!arrow.isEmpty(), qPrintable(where));
        // Whole: off every edge of its section, none of it cut there.
        QVERIFY2(arrow.top() > section.top() && arrow.bottom() < section.bottom() && arrow.left() > section.left()
                     && arrow.right() < section.right(),
                 qPrintable(where));
        arrows[i++] = arrow;
    }
    // As tall at scale 1.5 as at scale 1, scaled.
    QVERIFY2(arrows[1].height() >= arrows[0].height() * 1.5 - 2,
             qPrintable(QStringLiteral("arrow %1 at scale 1, %2 at 1.5").arg(describe(arrows[0]), describe(arrows[1]))));
}

void tst_StyleMetrics::spinBoxBorder_data()
{
    QTest::addColumn<QString>("style");
    addStyleRows([](const char *name) { QTest::newRow(name) << QString::fromLatin1(name); });
}

// Along the middle of a spin box, from its left edge to just inside its
// editor: one border, not the box's and the editor's.
void tst_StyleMetrics::spinBoxBorder()
{
    QFETCH(QString, style);
    QApplication::setStyle(makeStyle(style));
    QSpinBox spin;
    spin.setValue(42);
    spin.resize(spin.sizeHint().width() + 40, spin.sizeHint().height());
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    auto *edit = spin.findChild<QLineEdit *>();
    QVERIFY(edit != nullptr);
    const QImage image = render(&spin);
    const int y = edit->geometry().center().y();
    const int inside = edit->x() + 3;
    const QRgb interior = image.pixel(inside, y);
    int borders = 0;
    bool onBorder = false;
    for (int x = 0; x < inside; ++x) {
        const bool ink = distance(image.pixel(x, y), interior) > inkThreshold;
        if (ink && !onBorder)
            ++borders;
        onBorder = ink;
    }
    QVERIFY2(borders == 1, qPrintable(QStringLiteral("%1 borders before x = %2 (editor at %3)")
                                          .arg(borders).arg(inside).arg(describe(edit->geometry()))));
}

void tst_StyleMetrics::themeSwitchesKeepThePixmapCache_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("kind");
    const char *kinds[] = { "ribbon window with an MDI area", "main window with MDI sub-windows",
                            "ribbon window's frame caption" };
    for (const char *name : { "WindowsUI", "Microsoft365", "Colorized", "Office2016", "VisualStudio2019", "Photoshop" }) {
        for (int kind = 0; kind < 3; ++kind)
            QTest::addRow("%s, %s", name, kinds[kind]) << QString::fromLatin1(name) << kind;
    }
}

namespace {

// The windows whose pictures a theme switch renews: MDI captions, the
// frame's caption, the ribbon's overflow button.
std::unique_ptr<QMainWindow> pixmapCacheWindow(int kind)
{
    std::unique_ptr<QMainWindow> window;
    if (kind == 1) {
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("File"));
    } else {
        auto ribbon = std::make_unique<RibbonMainWindow>();
        RibbonBar *bar = ribbon->ribbonBar();
        bar->setSimplifiedMode(true);
        RibbonGroup *group = bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
        for (const char *text : { "Paste", "Cut", "Copy", "Format Painter", "Select All", "Find", "Replace" })
            group->addAction(QIcon(), QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
        window = std::move(ribbon);
    }
    if (kind != 2) {
        auto *area = new QMdiArea;
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *sub = area->addSubWindow(new QPlainTextEdit);
            sub->setWindowTitle(QStringLiteral("Document %1").arg(i + 1));
            sub->resize(220, 160);
        }
        window->setCentralWidget(area);
    } else {
        window->setCentralWidget(new QPlainTextEdit);
        // The ribbon draws the window's caption itself.
        static_cast<RibbonMainWindow *>(window.get())->ribbonBar()->setFrameThemeEnabled(true);
    }
    window->resize(260, 480);
    return window;
}

} // namespace

// Every theme switch renews the application palette and repaints the MDI
// windows' captions, the frame's caption and the ribbon's overflow button.
// Their images must not pile up in the application's pixmap cache, pushing
// out what the application keeps there and growing with the session.
void tst_StyleMetrics::themeSwitchesKeepThePixmapCache()
{
    QFETCH(QString, style);
    QFETCH(int, kind);
    QStyle *s = makeStyle(style);
    QApplication::setStyle(s);
    const std::unique_ptr<QMainWindow> window = pixmapCacheWindow(kind);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (auto *area = qobject_cast<QMdiArea *>(window->centralWidget()))
        area->tileSubWindows();
    if (auto *ribbon = qobject_cast<RibbonMainWindow *>(window.get())) {
        // The ribbon too narrow for its commands: the overflow button shows.
        const auto shownOverflow = [&] {
            for (QWidget *w : ribbon->ribbonBar()->findChildren<QWidget *>()) {
                if (w->inherits("RibbonOverflowMenuButton") && w->isVisible())
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(shownOverflow());
    }

    const QMetaProperty property = s->metaObject()->property(s->metaObject()->indexOfProperty("theme"));
    QVERIFY(property.isValid());
    const QMetaEnum themes = property.enumerator();
    QList<int> values;
    for (int i = 0; i < themes.keyCount(); ++i) {
        if (qstrcmp(themes.key(i), "Custom") != 0)
            values.append(themes.value(i));
    }
    QVERIFY(values.size() > 1);

    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(64);
    QPixmap kept(64, 64); // a quarter of the limit, the oldest entry
    kept.fill(Qt::darkCyan);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    for (int i = 0; i < 100; ++i) {
        s->setProperty("theme", values.at(i % values.size()));
        window->grab();
    }
    QPixmap found;
    const bool stillKept = QPixmapCache::find(key, &found);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY(stillKept);
    QCOMPARE(found.cacheKey(), kept.cacheKey());
}

void tst_StyleMetrics::designChromeFilesNothing_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("kind");
    for (const char *name : { "WindowsUI", "Microsoft365", "Colorized" }) {
        QTest::addRow("%s, MDI captions", name) << QString::fromLatin1(name) << 1;
        QTest::addRow("%s, frame caption", name) << QString::fromLatin1(name) << 2;
    }
}

namespace {

// A window icon that keeps nothing in the application's pixmap cache, as
// Qt's own icon engines do for each size they are asked.
class PlainIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->fillRect(rect, Qt::darkGreen);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine *clone() const override { return new PlainIconEngine; }
};

} // namespace

// The design styles draw their MDI captions' and window frames' glyphs
// without filing a picture in the application's pixmap cache: a cache only
// as large as the application's one entry keeps it through repaints and
// theme switches.
void tst_StyleMetrics::designChromeFilesNothing()
{
    QFETCH(QString, style);
    QFETCH(int, kind);
    QStyle *s = makeStyle(style);
    QApplication::setStyle(s);
    const QIcon icon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(new PlainIconEngine));
    const std::unique_ptr<QMainWindow> window = pixmapCacheWindow(kind);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (auto *area = qobject_cast<QMdiArea *>(window->centralWidget()))
        area->tileSubWindows();
    window->grab();
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmap kept(16, 16); // one kilobyte, the whole cache
    kept.fill(Qt::darkCyan);
    QPixmapCache::setCacheLimit(1);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    const int other = s->property("theme").toInt() == 0 ? 1 : 0;
    for (int theme : { other, 0 }) {
        s->setProperty("theme", theme);
        window->grab();
    }
    QPixmap found;
    const bool stillKept = QPixmapCache::find(key, &found);
    QPixmapCache::setCacheLimit(limit);
    QApplication::setWindowIcon(icon);
    QVERIFY2(stillKept, "a picture was filed in the pixmap cache");
}

QTEST_MAIN(tst_StyleMetrics)
#include "tst_stylemetrics.moc"
