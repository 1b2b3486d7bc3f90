// The suite's ribbon, docking and grid widgets under the Photoshop and Visual
// Studio 2019 looks in every theme: each draws without a warning, and the
// dock title bars and status bars take the look's colours.
#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "visualstudio2019style.h"
#include "../office/componenttestsupport.h"
#include "../office/officetestsupport.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOption>

#include <memory>

namespace {

// Builds the ribbon fixture used by all three tests; the caller owns the returned window. Other
// tests depend on its exact shape: unselectedContextualTabIsLegible expects two visible tabs with
// the contextual one second, and titleGlyphsFillTheDevicePixels takes the first tool button of the
// quick-access bar. Another page or a quick-access action would upset them.
QWidget *ribbonWindow()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    home->addGroup(QStringLiteral("Clipboard"))->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    // The context title is what turns this ordinary page into a contextual one; the page is added
    // after Home, so its tab is the unselected one.
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextColor(Orvane::ContextColorGreen);
    window->setCentralWidget(new QPlainTextEdit);
    return window;
}

// Builds a main window with docked panels and a status bar; the caller owns it. It returns
// QMainWindow rather than QWidget because componentsDraw also needs statusBar().
QMainWindow *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    window->setCentralWidget(new QPlainTextEdit);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto *manager = new DockPanelManager(window);
    // The panels are added and filled between beginUpdate and endUpdate, so a new panel belongs
    // inside this pair.
    manager->beginUpdate();
    DockWidgetPanel *solution =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(220, 200), Orvane::LeftDockPanelArea);
    solution->setWidget(new QListWidget);
    // Classes goes inside Solution's dock position instead of taking an edge of its own, so
    // Solution has to exist first.
    DockWidgetPanel *classes = manager->addDockPanel(QStringLiteral("Classes"), Orvane::InsideDockPanelArea, solution);
    classes->setWidget(new QListWidget);
    DockWidgetPanel *output =
        manager->addDockPanel(QStringLiteral("Output"), QSize(200, 100), Orvane::BottomDockPanelArea);
    output->setWidget(new QLabel(QStringLiteral("Build finished.")));
    manager->endUpdate();
    return window;
}

// Installs the Photoshop or the Visual Studio 2019 look in the theme.
void installLook(bool photoshop, int theme)
{
    if (photoshop) {
        auto *style = new AdobePhotoshopStyle;
        // The plain int from the test table is cast to the style's own enum, so the same number
        // means a different theme in each look. The theme is set before setStyle, so it is already
        // in place when the application starts using the style.
        style->setTheme(AdobePhotoshopStyle::Theme(theme));
        // QApplication takes ownership of the style and deletes the one it replaces, so nothing
        // here frees it.
        QApplication::setStyle(style);
    } else {
        auto *style = new VisualStudio2019Style;
        style->setTheme(VisualStudio2019Style::Theme(theme));
        QApplication::setStyle(style);
    }
}

} // namespace

// Qt Test calls each _data slot once to fill a table, then runs the slot of the same name once for
// each row. A look installed by one row is therefore undone by cleanup before the next row starts.
class tst_PsVsComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup() { restoreFusion(); }

    void componentsDraw_data();
    void componentsDraw();
    void unselectedContextualTabIsLegible_data();
    void unselectedContextualTabIsLegible();
    void titleGlyphsFillTheDevicePixels_data();
    void titleGlyphsFillTheDevicePixels();
};

// The theme column holds raw enum values that installLook casts, so these numbers must stay in
// step with the Theme enums of both styles. QColor built from a 0xRRGGBB number is opaque, which
// lets it compare equal to an opaque grabbed pixel.
void tst_PsVsComponents::componentsDraw_data()
{
    QTest::addColumn<bool>("photoshop");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("titleActive");
    QTest::addColumn<QColor>("titleInactive");
    QTest::addColumn<QColor>("statusBar"); // invalid: not checked
    QTest::addRow("VS Blue") << false << 0 << QColor(0xF5CC84) << QColor(0x40568D) << QColor(0x40508D);
    QTest::addRow("VS Dark") << false << 1 << QColor(0x007ACC) << QColor(0x2D2D30) << QColor(0x007ACC);
    QTest::addRow("VS Light") << false << 2 << QColor(0x007ACC) << QColor(0xEEEEF2) << QColor(0x007ACC);
    QTest::addRow("PS LightGray") << true << 0 << QColor(0x007ACC) << QColor(0xEEEEF2) << QColor();
    QTest::addRow("PS Gray") << true << 1 << QColor(0x007ACC) << QColor(0xB8B8B8) << QColor();
    QTest::addRow("PS DarkGray") << true << 2 << QColor(0x6B6B6B) << QColor(0x535353) << QColor();
    QTest::addRow("PS Black") << true << 3 << QColor(0x6B6B6B) << QColor(0x262626) << QColor();
}

void tst_PsVsComponents::componentsDraw()
{
    QFETCH(bool, photoshop);
    QFETCH(int, theme);
    QFETCH(QColor, titleActive);
    QFETCH(QColor, titleInactive);
    QFETCH(QColor, statusBar);
    installLook(photoshop, theme);

    // Both builders share one signature, so a table of function pointers is enough; each widget is
    // destroyed before the next is built.
    for (QWidget *(*build)() : { ribbonWindow, gridWidget }) {
        std::unique_ptr<QWidget> widget(build());
        const QImage image = showAndGrab(widget.get());
        QVERIFY(!image.isNull());
        QVERIFY(varied(image));
    }

    std::unique_ptr<QMainWindow> window(dockWindow());
    const QImage image = showAndGrab(window.get());
    QVERIFY(!image.isNull());
    QVERIFY(varied(image));
    // Probes are placed in logical pixels; the grab holds device pixels.
    const qreal ratio = image.devicePixelRatio();
    // Converts a window position to the grab's pixels: at a ratio of 2, logical (132, 2) reads
    // device pixel (264, 4).
    auto drawnAt = [&image, ratio](const QPoint &logical) {
        const QPoint device = (QPointF(logical) * ratio).toPoint();
        return pixelAt(image, device.x(), device.y());
    };
    int titles = 0;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // The class is matched by name through the meta-object. Hidden title bars and those
        // narrower than 80 pixels are skipped, as they give no dependable place to probe.
        if (!child->inherits("DockTitleBar") || !child->isVisible() || child->width() < 80)
            continue;
        ++titles;
        // Probes 60 percent along the bar and 2 pixels below its top: a bar 220 wide is read at x
        // = 132. The point is mapped to the window because the grab covers the whole window.
        const QPoint probe = child->mapTo(window.get(), QPoint(child->width() * 6 / 10, 2));
        const QColor colour = drawnAt(probe);
        // Either colour passes, since the loop does not work out which panel is active; the
        // failure message names the colour found.
        QVERIFY2(colour == titleActive || colour == titleInactive, qPrintable(colour.name()));
    }
    // Without this, a loop that matched no title bar would pass without checking anything.
    QVERIFY(titles > 0);
    if (statusBar.isValid()) {
        QStatusBar *bar = window->statusBar();
        // The message starts at the left, so a point 30 pixels from the right edge at half height
        // reads bare background.
        const QPoint probe = bar->mapTo(window.get(), QPoint(bar->width() - 30, bar->height() / 2));
        QCOMPARE(drawnAt(probe), statusBar);
    }
}

void tst_PsVsComponents::unselectedContextualTabIsLegible_data()
{
    QTest::addColumn<bool>("photoshop");
    QTest::addColumn<int>("theme");
    QTest::addRow("VS Blue") << false << int(VisualStudio2019Style::Blue);
    QTest::addRow("VS Dark") << false << int(VisualStudio2019Style::Dark);
    QTest::addRow("VS Light") << false << int(VisualStudio2019Style::Light);
    QTest::addRow("PS Light Gray") << true << int(AdobePhotoshopStyle::LightGray);
    QTest::addRow("PS Black") << true << int(AdobePhotoshopStyle::Black);
}

void tst_PsVsComponents::unselectedContextualTabIsLegible()
{
    QFETCH(bool, photoshop);
    QFETCH(int, theme);
    installLook(photoshop, theme);
    std::unique_ptr<QWidget> window(ribbonWindow());
    const QImage image = showAndGrab(window.get());
    // The ribbon's tabs in page order: Home (selected), then the contextual Design.
    QList<QWidget *> tabs;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // isVisible is true only after the window has been shown, so this search has to follow
        // showAndGrab.
        if (child->inherits("RibbonTab") && child->isVisible())
            tabs.append(child);
    }
    QCOMPARE(tabs.size(), 2);
    QWidget *contextual = tabs.at(1);
    const QRect area(contextual->mapTo(window.get(), QPoint(0, 0)), contextual->size());
    const DrawnText drawn = drawnText(image, area);
    // A contrast of 4.5 is the usual accessibility minimum for normal-sized text. The two-string
    // arg call fills %1 and %2 together, leaving %3 for the number.
    QVERIFY2(drawn.contrast >= 4.5,
             qPrintable(QStringLiteral("caption %1 on %2: contrast %3")
                                .arg(drawn.text.name(), drawn.background.name()).arg(drawn.contrast)));
}

void tst_PsVsComponents::titleGlyphsFillTheDevicePixels_data()
{
    // Shares the other test's rows, so a theme added there is also run here; the columns must keep
    // the names fetched below.
    unselectedContextualTabIsLegible_data();
}

// The glyphs of the dock title bars and of the quick-access bar's customize
// button come from images made in several sizes. On a screen of more than one
// device pixel per logical pixel the larger image fills the device pixels at
// the glyph's logical size, instead of the small one being stretched into
// blocks (CTest runs this case again at a scale of 2).
void tst_PsVsComponents::titleGlyphsFillTheDevicePixels()
{
    QFETCH(bool, photoshop);
    QFETCH(int, theme);
    installLook(photoshop, theme);
    std::unique_ptr<QWidget> ribbon(ribbonWindow());
    std::unique_ptr<QMainWindow> docks(dockWindow());
    QVERIFY(!showAndGrab(ribbon.get()).isNull());
    QVERIFY(!showAndGrab(docks.get()).isNull());
    // Returns the first visible descendant of the named class, or nullptr. The return type is
    // spelled out because a QWidget pointer and nullptr would not deduce to one type.
    auto firstShown = [](QWidget *window, const char *className) -> QWidget * {
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        for (QWidget *child : children) {
            if (child->inherits(className) && child->isVisible())
                return child;
        }
        return nullptr;
    };
    // The quick-access bar holds no action: its one button is the customize button.
    QWidget *quickAccess = firstShown(ribbon.get(), "RibbonQuickAccessBar");
    // Checked before the next search, which calls findChildren on this pointer.
    QVERIFY(quickAccess != nullptr);
    QWidget *customize = firstShown(quickAccess, "QToolButton");
    QWidget *title = firstShown(docks.get(), "DockTitleBar");
    QVERIFY(customize != nullptr);
    // The title bar is required only for the Visual Studio look; under Photoshop it may be null
    // because no glyph below uses it.
    QVERIFY(photoshop || title != nullptr);
    struct Glyph
    {
        QWidget *widget;
        QStyle::StandardPixmap glyph;
    };
    // The CommonStyle values are not enumerators of QStyle::StandardPixmap, so they need a cast to
    // pass through standardPixmap.
    QList<Glyph> glyphs = { { customize, QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu) } };
    // The Photoshop look draws its dock title glyphs from the icon font.
    if (!photoshop) {
        glyphs += { { title, QStyle::SP_TitleBarCloseButton },
                    { title, QStyle::SP_ArrowDown },
                    { title, QStyle::StandardPixmap(CommonStyle::SP_DockPin) } };
    }
    for (const Glyph &glyph : std::as_const(glyphs)) {
        QStyleOption option;
        option.initFrom(glyph.widget);
        const QPixmap pixmap = glyph.widget->style()->standardPixmap(glyph.glyph, &option, glyph.widget);
        QVERIFY(!pixmap.isNull());
        // At 96 DPI the glyphs are made for 9 logical pixels, and for 18.
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(9, 9));
        // The size check alone cannot tell the images apart. At a scale of 2, an 18-pixel image
        // with ratio 2 measures 9 logical pixels, but so does a 9-pixel image with ratio 1; only
        // this comparison rejects the latter.
        QCOMPARE(pixmap.devicePixelRatio(), glyph.widget->devicePixelRatioF());
    }
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is declared in a source file, not a header.
QTEST_MAIN(tst_PsVsComponents)
#include "tst_psvscomponents.moc"
