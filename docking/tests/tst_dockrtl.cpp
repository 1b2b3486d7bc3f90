// Panels in a right-to-left window, in every style: the title buttons sit
// where the left-to-right ones would in a mirror, clear of the caption, and
// do what they do there.
#include "docktesthelpers.h"
#include "dockstylehelpers.h"

#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockpanelmanager.h"
#include "docktitlebar.h"
#include "dockwidgetpanel.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <map>
#include <memory>

namespace {

// Longer than the bar has room for beside its buttons.
const QString caption = QStringLiteral("Properties of the selected chart series");

// Where the caption's letters are drawn: the bar drawn with its caption and
// without it, told apart pixel by pixel.
QRect drawnCaption(DockTitleBar *bar)
{
    // Drawn without DrawChildren, so the title buttons, which are child widgets, stay out of both
    // images and only the bar's own painting is compared.
    const auto draw = [bar]() {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without the fill, leftovers in places the bar
        // leaves unpainted could count as letters.
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    // The title is kept here because the bar has to lose it for the second drawing; it is put back
    // before the comparison, so callers find the bar as they passed it.
    const QString title = bar->title();
    const QImage with = draw();
    bar->setTitle(QString());
    const QImage without = draw();
    bar->setTitle(title);
    // Starts null and grows by one pixel at a time. Differences at (10,4) and (60,12) alone give
    // the rectangle (10,4 51x9). If the caption draws nothing it stays null, which the caller has
    // to rule out.
    QRect r;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// A window with a panel shown the given way, in one direction and style.
struct RtlWindow
{
    RtlWindow(const QString &state, Qt::LayoutDirection direction)
    {
        // The window member is already built when this body runs, so it learns the direction
        // through the application's change, while the panels below are created under it.
        QApplication::setLayoutDirection(direction);
        window.resize(900, 600);
        m = window.dockPanelManager();
        panel = window.addDockPanel(caption, QSize(260, 200), Orvane::RightDockPanelArea);
        // The flags are added to the default ones, so that the close and pin buttons the test
        // clicks are there in each style.
        panel->setFeatures(panel->features() | DockWidgetPanel::DockPanelClosable | DockWidgetPanel::DockPanelHideable
                           | DockWidgetPanel::DockPanelMenuButton);
        panel->setWidget(new QLabel(QStringLiteral("Width: 40")));
        // Only the tabbed state is built before the window is shown. Floating and auto-hidden
        // panels are made in settle(), once the window is exposed, and a docked panel needs
        // nothing more.
        if (state == QLatin1String("tabbed")) {
            DockWidgetPanel *outline = window.addDockPanel(QStringLiteral("Outline"), Orvane::InsideDockPanelArea, panel);
            outline->setWidget(new QLabel(QStringLiteral("main()")));
            // Outline joined the group last, so the measured panel is shown again to be the one in
            // front.
            m->showDockPanel(panel);
        }
        window.show();
    }

    // Brings the panel into its state and waits for its title bar; call it once, before bar() or
    // buttons() are used. It reports failure by its result because QVERIFY only returns from the
    // function it stands in, so the test function itself has to check.
    bool settle(const QString &state)
    {
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        if (state == QLatin1String("floating")) {
            // Two groups in the floating window: each shows its title bar.
            m->setDockPanelFloat(panel, true);
            if (!panel->isFloat())
                return false;
            DockWidgetPanel *log = m->addDockPanel(QStringLiteral("Log"), Orvane::BottomDockPanelArea);
            m->insertDockPanel(log, Orvane::BottomDockPanelArea, panel);
            // Sharing a window with the panel is the sign that the second group has arrived in the
            // floating window and not in the main one.
            if (!QTest::qWaitFor([this, log] { return log->window() == panel->window(); }))
                return false;
            // A fixed size, so that the floating bar can have the same width in both directions;
            // the test compares the two.
            panel->window()->resize(320, 360);
        } else if (state == QLatin1String("auto-hidden")) {
            m->setDockPanelAutoHide(panel, true);
            if (!panel->isAutoHide())
                return false;
            // An auto-hidden panel is put away until asked for, and its bar can only be measured
            // while it is on screen.
            m->showDockPanel(panel, true);
        }
        // The bar is looked up again at each poll, as it may not exist yet. The panel's own window
        // is awaited too, because for a floating panel that is not the main window exposed above.
        return QTest::qWaitFor([this] { return bar() != nullptr && bar()->isVisible(); })
            && QTest::qWaitForWindowExposed(panel->window());
    }

    // Asks the panel afresh on each call, since a change of state can give it another bar. Null if
    // there is no title bar or it is of another type.
    DockTitleBar *bar() const { return qobject_cast<DockTitleBar *>(panel->titleBar()); }

    // The title buttons shown, by type.
    std::map<int, QRect> buttons() const
    {
        // Needs a bar, so settle() must have succeeded. Buttons that are missing or hidden get no
        // entry, which makes the map's size the number of buttons shown.
        std::map<int, QRect> rects;
        for (int type = 0; type < 3; ++type) {
            QToolButton *button = bar()->button(type);
            if (button != nullptr && button->isVisible())
                rects[type] = button->geometry();
        }
        return rects;
    }

    // Declared first and so destroyed last. The manager is only borrowed from it, and the guarded
    // panel pointer turns null if the panel is deleted earlier.
    DockMainWindow window;
    DockPanelManager *m = nullptr;
    QPointer<DockWidgetPanel> panel;
};

QString text(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_DockRtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row, including one that ended early on a failed check, so
    // a right-to-left row cannot leak its direction into the next.
    void cleanup();
    void titleButtonsMirrored_data();
    void titleButtonsMirrored();
    void documentTabsMirrored_data();
    void documentTabsMirrored();
};

void tst_DockRtl::cleanup()
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_DockRtl::titleButtonsMirrored_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("rightToLeft");
    // Seven styles, four states and two directions make 56 rows, with tags such as "Fusion,
    // docked, RTL". The left-to-right rows skip the mirror comparison but check the caption and
    // the clicks as well.
    for (const char *style :
         { "Fusion", "Windows", "VisualStudio2019", "Office2016", "Photoshop", "Microsoft365", "WindowsUI" }) {
        for (const char *state : { "docked", "floating", "auto-hidden", "tabbed" }) {
            for (bool rtl : { false, true })
                QTest::addRow("%s, %s, %s", style, state, rtl ? "RTL" : "LTR")
                    << QString::fromLatin1(style) << QString::fromLatin1(state) << rtl;
        }
    }
}

// Each title button of a right-to-left panel stands where its left-to-right
// twin stands, mirrored; none covers a letter of the caption; close and pin
// do what they do left to right.
void tst_DockRtl::titleButtonsMirrored()
{
    QFETCH(QString, style);
    QFETCH(QString, state);
    QFETCH(bool, rightToLeft);
    // The application owns its style and discards it when another is set, so the name is kept and
    // a new style is created from it at the end.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(DockTest::createStyle(style));
    // Declared before the windows, so it runs after they are destroyed, on an early return too.
    const auto restore = qScopeGuard([&before] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(QStyleFactory::create(before));
    });

    std::map<int, QRect> ltr;
    int ltrWidth = 0;
    // The reference window lives in its own block and is gone before the right-to-left one is
    // built. Its constructor sets the application left to right; the next constructor sets the
    // direction again.
    if (rightToLeft) {
        RtlWindow reference(state, Qt::LeftToRight);
        QVERIFY(reference.settle(state));
        ltr = reference.buttons();
        ltrWidth = reference.bar()->width();
    }
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    RtlWindow w(state, direction);
    QVERIFY(w.settle(state));
    DockTitleBar *bar = w.bar();
    // Makes sure the direction has reached the bar itself; otherwise the checks below would
    // measure a left-to-right bar.
    QCOMPARE(bar->layoutDirection(), direction);
    const std::map<int, QRect> rects = w.buttons();
    // Button 0 closes and button 1 pins. Both are clicked below, so both have to be shown.
    QVERIFY(rects.count(0) == 1 && rects.count(1) == 1);

    // Clear of the caption, and inside the bar.
    const QRect letters = drawnCaption(bar);
    // An empty rectangle intersects nothing, so without this check a caption that was not drawn
    // would pass as uncovered.
    QVERIFY(!letters.isEmpty());
    for (const auto &[type, r] : rects) {
        QVERIFY2(bar->rect().contains(r), qPrintable(QStringLiteral("button %1 at %2 outside %3")
                                                         .arg(type).arg(text(r), text(bar->rect()))));
        QVERIFY2(!r.intersects(letters), qPrintable(QStringLiteral("button %1 at %2 covers the caption at %3")
                                                        .arg(type).arg(text(r), text(letters))));
    }
    if (rightToLeft) {
        // Mirroring about the reference width only makes sense if both bars are equally wide, and
        // the equal count rules out an extra button in the right-to-left bar.
        QCOMPARE(bar->width(), ltrWidth);
        QCOMPARE(rects.size(), ltr.size());
        for (const auto &[type, r] : ltr) {
            // The right edge becomes the left one. In a bar 240 wide, a button at x 220 with width
            // 16 is expected at 240 - 220 - 16 = 4; the vertical place stays.
            const QRect mirrored(ltrWidth - r.x() - r.width(), r.y(), r.width(), r.height());
            QVERIFY2(rects.at(type) == mirrored, qPrintable(QStringLiteral("button %1 at %2, mirror of %3 is %4")
                                                                .arg(type)
                                                                .arg(text(rects.at(type)), text(r), text(mirrored))));
        }
        // The caption starts at the right.
        QVERIFY2(letters.center().x() > bar->width() / 2, qPrintable(text(letters)));
    }

    // Pin: the panel changes its auto-hide state, as left to right.
    const bool wasAutoHide = w.panel->isAutoHide();
    QTest::mouseClick(bar->button(1), Qt::LeftButton, {}, bar->button(1)->rect().center());
    // Only a change is asked for, because the auto-hidden rows start out hidden and are pinned
    // back while the others become hidden.
    QTRY_VERIFY(w.panel->isAutoHide() != wasAutoHide);
    QVERIFY(!w.panel->isClosed());
    // Close, on the bar the panel shows now.
    w.m->showDockPanel(w.panel, true);
    // Pinning may have given the panel another title bar, so the earlier pointer is not used again
    // and the button is looked up anew.
    QTRY_VERIFY(w.bar() != nullptr && w.bar()->isVisible() && w.bar()->button(0) != nullptr
                && w.bar()->button(0)->isVisible());
    QToolButton *close = w.bar()->button(0);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QTRY_VERIFY(w.panel->isClosed());
    DOCK_CHECK(*w.m);
}

void tst_DockRtl::documentTabsMirrored_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("rightToLeft");
    for (const char *style :
         { "Fusion", "Windows", "VisualStudio2019", "Office2016", "Photoshop", "Microsoft365", "WindowsUI" }) {
        for (bool rtl : { false, true })
            QTest::addRow("%s, %s", style, rtl ? "RTL" : "LTR") << QString::fromLatin1(style) << rtl;
    }
}

// The document tabs run from the right in a right-to-left window, each close
// button on its own tab's mirrored side, and a click on one closes its
// document.
void tst_DockRtl::documentTabsMirrored()
{
    QFETCH(QString, style);
    QFETCH(bool, rightToLeft);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(DockTest::createStyle(style));
    const auto restore = qScopeGuard([&before] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(QStyleFactory::create(before));
    });
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    DockMainWindow window;
    window.resize(900, 600);
    QList<QPointer<DockDocumentPanel>> documents;
    for (const char *name : { "alpha.txt", "beta.txt", "gamma.txt" }) {
        DockDocumentPanel *document = window.addDocumentPanel(QString::fromLatin1(name));
        document->setWidget(new QTextEdit(QString::fromLatin1(name)));
        documents.append(document);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabBar *tabs = nullptr;
    // The tab bar is searched for inside the condition, so each retry looks again until the
    // documents have a parent panel and all three tabs are there.
    QTRY_VERIFY((tabs = documents.first()->parentPanel() != nullptr
                     ? documents.first()->parentPanel()->findChild<QTabBar *>()
                     : nullptr)
                != nullptr
                && tabs->isVisible() && tabs->count() == 3);
    QCOMPARE(tabs->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The first tab at the side the reading starts from.
    if (rightToLeft)
        QVERIFY(tabs->tabRect(0).center().x() > tabs->tabRect(2).center().x());
    else
        QVERIFY(tabs->tabRect(0).center().x() < tabs->tabRect(2).center().x());
    // The style decides which side carries the close button. With RightSide, the button is
    // expected in the right half of its tab left to right and in the left half right to left.
    const auto side = QTabBar::ButtonPosition(tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
    // The side Qt names is the logical one: the end of the tab in reading order.
    const bool atRight = (side == QTabBar::RightSide) != rightToLeft;
    QWidget *closeBeta = nullptr;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *close = nullptr;
        // Button and tab rectangle are both in the tab bar's coordinates, so they can be compared
        // directly once the button is shown.
        QTRY_VERIFY((close = tabs->tabButton(i, side)) != nullptr && close->isVisible());
        const QRect tab = tabs->tabRect(i);
        QVERIFY2(tab.contains(close->geometry()), qPrintable(QStringLiteral("tab %1: %2 outside %3")
                                                                 .arg(i).arg(text(close->geometry()), text(tab))));
        QVERIFY(atRight ? close->geometry().center().x() > tab.center().x()
                        : close->geometry().center().x() < tab.center().x());
        // Found by its text and not by its index, so that the click below is tied to the document
        // and not to the tab order.
        if (tabs->tabText(i).contains(QLatin1String("beta")))
            closeBeta = close;
    }
    QVERIFY(closeBeta != nullptr);
    QTest::mouseClick(closeBeta, Qt::LeftButton, {}, closeBeta->rect().center());
    // Beta has a neighbour on both sides, so a button that belonged to the wrong tab would show up
    // as alpha or gamma being closed.
    QTRY_VERIFY(documents.at(1)->isClosed());
    QVERIFY(!documents.at(0)->isClosed() && !documents.at(2)->isClosed());
}

QTEST_MAIN(tst_DockRtl)
#include "tst_dockrtl.moc"
