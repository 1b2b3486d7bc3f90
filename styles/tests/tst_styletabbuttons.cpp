// The buttons of closable tabs and the widgets an application puts on a tab
// under every style and theme, in both directions and on every side of the
// pane: a close target as large as the standard styles give, inside its
// tab, clear of the text and of the widget on the other side, on the
// trailing side right to left too, under the close glyph the user sees, and
// a click on it asks to close that tab.
#include "legibilitysupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <climits>

using namespace LegibilitySupport;

namespace {

// A tab bar whose tabs keep the sizes they were laid out with while their
// texts are taken away: one picture with the texts and one without show
// where the texts lie.
class TabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

    // Call it while the texts are still set. The list must be emptied first, because tabSizeHint()
    // answers from it; in the loop it holds i entries when tab i is asked for, so each size comes
    // from QTabBar.
    void freeze()
    {
        m_sizes.clear();
        for (int i = 0; i < count(); ++i)
            m_sizes.append(tabSizeHint(i));
    }

protected:
    // Before freeze() the list is empty and every tab gets its natural size. Afterwards a change
    // of text sets off a new layout, but with the same sizes.
    QSize tabSizeHint(int index) const override
    {
        if (index < m_sizes.size())
            return m_sizes.at(index);
        return QTabBar::tabSizeHint(index);
    }

private:
    QList<QSize> m_sizes;
};

// A widget an application shows on a tab (an icon of state, a pin): it draws
// nothing, so the text under it would show.
class Marker : public QWidget
{
public:
    explicit Marker(QWidget *parent) : QWidget(parent) { setFixedSize(12, 12); }
    // A plain QWidget without a layout has an invalid size hint, so the marker states its size
    // here as well as fixing it.
    QSize sizeHint() const override { return QSize(12, 12); }
};

// Flags to be combined: 1 is the close button alone, 2 the widget alone, 3 both on one tab.
enum Content { CloseButton = 1, OtherWidget = 2 };

// The test uses the four rounded shapes only, so the default stands for east.
QString shapeName(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedNorth: return QStringLiteral("north");
    case QTabBar::RoundedSouth: return QStringLiteral("south");
    case QTabBar::RoundedWest: return QStringLiteral("west");
    default: return QStringLiteral("east");
    }
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The highest contrast between two pictures' pixels within a rectangle.
double highestContrast(const QImage &a, const QImage &b, const QRect &within)
{
    // The rectangle comes in the bar's logical pixels, while the loops read the image's own, so it
    // is converted first.
    const QRect area = devicePixels(within, a);
    // 1 is the ratio of two equal colours, so pictures that do not differ within the area give 1.
    double highest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            highest = qMax(highest, contrast(a.pixel(x, y), b.pixel(x, y)));
    }
    return highest;
}

// Where two pictures differ, in logical pixels of the bar.
QRect changedArea(const QImage &a, const QImage &b, const QRect &within)
{
    // The ratio and the area are taken from the first picture and used for both, so the two must
    // be grabs of the same bar at the same size.
    const qreal ratio = a.devicePixelRatio();
    const QRect area = devicePixels(within, a);
    // The limits start inside out, so the first differing pixel sets all four. If left is still
    // INT_MAX after the loops, nothing visible changed and the result is null.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Equal pixels are passed over before the contrast is worked out, and differences too
            // faint to see do not count, so slight changes in shading do not widen the area.
            if (a.pixel(x, y) == b.pixel(x, y) || contrast(a.pixel(x, y), b.pixel(x, y)) < visibleContrast)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (left == INT_MAX)
        return QRect();
    // Both corners are inclusive and rounded down to the logical pixel they lie in: device columns
    // 21 to 30 at ratio 2 become 10 to 15.
    return QRect(QPoint(qFloor(left / ratio), qFloor(top / ratio)), QPoint(qFloor(right / ratio), qFloor(bottom / ratio)));
}

} // namespace

class tst_StyleTabButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void closeTargetsAndTabWidgets_data();
    void closeTargetsAndTabWidgets();
    void closeGlyphUnderSheets_data();
    void closeGlyphUnderSheets();

private:
    // The directory goes away with this object, so the image in it lasts as long as the style
    // sheets that name it.
    QTemporaryDir m_files;
    QString m_closeImage; // the application's own close glyph
};

// Runs before the data functions, which matters because closeGlyphUnderSheets_data() writes the
// path of this image into one of its sheets.
void tst_StyleTabButtons::initTestCase()
{
    QVERIFY(m_files.isValid());
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Black in white: it shows on any tab.
    for (const auto &pen : { QPen(Qt::white, 4), QPen(Qt::black, 2) }) {
        painter.setPen(pen);
        painter.drawLine(2, 2, 9, 9);
        painter.drawLine(9, 2, 2, 9);
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    m_closeImage = m_files.filePath(QStringLiteral("close.png"));
    QVERIFY(image.save(m_closeImage));
}

// The rows end with a right to left one, so the direction is set back for whatever runs in this
// process afterwards.
void tst_StyleTabButtons::cleanupTestCase()
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_StyleTabButtons::closeTargetsAndTabWidgets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    // -1 stands for a row without a style from factories(); the theme is -1 as well, since there
    // is none to choose.
    QTest::addRow("Fusion") << -1 << -1 << int(Qt::LeftToRight);
    QTest::addRow("Fusion, right to left") << -1 << -1 << int(Qt::RightToLeft);
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        // This style is made only to list its themes and is deleted at the end of the turn. The
        // row carries the index, from which the test installs a style of its own.
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            const QString name = themeName(style.get(), theme);
            QTest::addRow("%s", qPrintable(name)) << i << theme << int(Qt::LeftToRight);
            QTest::addRow("%s, right to left", qPrintable(name)) << i << theme << int(Qt::RightToLeft);
        }
    }
}

void tst_StyleTabButtons::closeTargetsAndTabWidgets()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QStyle *installed = installRow(style, theme, direction, false);
    // What the standard styles give a close button.
    const int standard = 16;
    const bool rightToLeft = direction == Qt::RightToLeft;

    // Faults are gathered and reported together at the end, so one run of a row tells about all
    // twelve windows, four shapes with three contents each, and not just the first that fails.
    QStringList faults;
    for (QTabBar::Shape shape : { QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest, QTabBar::RoundedEast }) {
        const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
        for (int content : { int(CloseButton), int(OtherWidget), int(CloseButton | OtherWidget) }) {
            const QString where = QStringLiteral("%1, %2").arg(shapeName(shape),
                content == CloseButton ? QStringLiteral("close button")
                : content == OtherWidget ? QStringLiteral("widget") : QStringLiteral("close button and widget"));
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            auto *bar = new TabBar(&window);
            bar->setShape(shape);
            // Without scroll buttons and elision the tabs show their whole texts, and no arrow
            // buttons lie over them to upset the pictures or the search for the widget under a
            // point.
            bar->setUsesScrollButtons(false);
            bar->setElideMode(Qt::ElideNone);
            for (const char *text : { "Accounts", "Second ledger", "Notes" })
                bar->addTab(QString::fromLatin1(text));
            layout->addWidget(bar);
            // The side is the style's choice, so it is asked for rather than assumed. The
            // application's widget takes the opposite one, as a tab holds one widget on each side.
            const auto closeSide = QTabBar::ButtonPosition(
                installed->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
            const auto otherSide = closeSide == QTabBar::LeftSide ? QTabBar::RightSide : QTabBar::LeftSide;
            // QTabBar creates the close buttons itself here, on the side the style names, which is
            // why they are fetched with tabButton() further down.
            if (content & CloseButton)
                bar->setTabsClosable(true);
            if (content & OtherWidget) {
                for (int i = 0; i < bar->count(); ++i)
                    bar->setTabButton(i, otherSide, new Marker(bar));
            }
            QSignalSpy closeRequests(bar, &QTabBar::tabCloseRequested);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) {
                faults << QStringLiteral("%1: the window never showed").arg(where);
                continue;
            }
            // The order matters: the sizes are taken after the window is laid out and while the
            // texts are there, and the picture with texts comes before they are removed.
            bar->freeze();
            const QImage withText = bar->grab().toImage();

            for (int i = 0; i < bar->count(); ++i) {
                const QString tabWhere = QStringLiteral("%1, tab %2").arg(where).arg(i);
                const QRect tab = bar->tabRect(i);
                // A widget that this content does not ask for stays null and skips its checks; one
                // that is asked for but missing is a fault, and the rest of the tab's checks are
                // passed over.
                QWidget *close = (content & CloseButton) ? bar->tabButton(i, closeSide) : nullptr;
                QWidget *other = (content & OtherWidget) ? bar->tabButton(i, otherSide) : nullptr;
                if ((content & CloseButton) && close == nullptr) {
                    faults << QStringLiteral("%1: no close button").arg(tabWhere);
                    continue;
                }
                if ((content & OtherWidget) && other == nullptr) {
                    faults << QStringLiteral("%1: the widget was replaced").arg(tabWhere);
                    continue;
                }
                const QRect closeRect = close != nullptr ? close->geometry() : QRect();
                const QRect otherRect = other != nullptr ? other->geometry() : QRect();
                if (close != nullptr) {
                    if (closeRect.width() < standard || closeRect.height() < standard)
                        faults << QStringLiteral("%1: close target %2, smaller than %3 x %3")
                                      .arg(tabWhere, describe(closeRect)).arg(standard);
                    if (!tab.contains(closeRect))
                        faults << QStringLiteral("%1: close target %2 outside its tab %3")
                                      .arg(tabWhere, describe(closeRect), describe(tab));
                }
                if (other != nullptr && !tab.contains(otherRect))
                    faults << QStringLiteral("%1: widget %2 outside its tab %3")
                                  .arg(tabWhere, describe(otherRect), describe(tab));
                // Needs both widgets, so it can fail only in the third content.
                if (close != nullptr && other != nullptr && closeRect.intersects(otherRect))
                    faults << QStringLiteral("%1: close target %2 over the widget %3")
                                  .arg(tabWhere, describe(closeRect), describe(otherRect));
                // The close button on the trailing side, the widget on the
                // leading one, as the reader's eye runs.
                if (!vertical) {
                    // A style may put the close button on the leading side instead; the checks
                    // below then expect both widgets the other way round.
                    const bool closeTrailing = closeSide == QTabBar::RightSide;
                    // Compares centres, mirrored for right to left. A tab at x 100, 80 wide, has
                    // its centre at 139; a 16 px button at x 156 has its centre at 163, which is
                    // trailing left to right and leading right to left.
                    const auto trailing = [&](const QRect &r) {
                        return rightToLeft ? r.center().x() < tab.center().x() : r.center().x() > tab.center().x();
                    };
                    if (close != nullptr && trailing(closeRect) != closeTrailing)
                        faults << QStringLiteral("%1: close target %2 on the wrong side of its tab %3")
                                      .arg(tabWhere, describe(closeRect), describe(tab));
                    if (other != nullptr && trailing(otherRect) == closeTrailing)
                        faults << QStringLiteral("%1: widget %2 on the wrong side of its tab %3")
                                      .arg(tabWhere, describe(otherRect), describe(tab));
                }
            }

            // Where the texts lie: the same tabs without them.
            QStringList texts;
            // Emptying a text would normally shrink its tab, but the frozen sizes hold the tabs in
            // place, so the two pictures differ where the texts were.
            for (int i = 0; i < bar->count(); ++i) {
                texts << bar->tabText(i);
                bar->setTabText(i, QString());
            }
            const QImage withoutText = bar->grab().toImage();
            // The texts come back before the close buttons are examined, so glyphs and clicks are
            // tested on complete tabs.
            for (int i = 0; i < bar->count(); ++i)
                bar->setTabText(i, texts.at(i));
            for (int i = 0; i < bar->count(); ++i) {
                const QString tabWhere = QStringLiteral("%1, tab %2").arg(where).arg(i);
                const QRect text = changedArea(withText, withoutText, bar->tabRect(i));
                if (text.isNull()) {
                    faults << QStringLiteral("%1: no text drawn").arg(tabWhere);
                    continue;
                }
                for (QTabBar::ButtonPosition side : { closeSide, otherSide }) {
                    // The buttons are children of the bar, so their geometry and the text's
                    // rectangle share the bar's coordinates. A side without a widget gives null
                    // and is passed over.
                    QWidget *button = bar->tabButton(i, side);
                    if (button != nullptr && button->geometry().intersects(text))
                        faults << QStringLiteral("%1: text %2 under the %3 %4")
                                      .arg(tabWhere, describe(text),
                                           side == closeSide ? QStringLiteral("close target") : QStringLiteral("widget"),
                                           describe(button->geometry()));
                }
            }

            if (!(content & CloseButton))
                continue;
            // The glyph the user aims at lies on the close target, and a
            // click there asks to close that tab.
            for (int i = 0; i < bar->count(); ++i) {
                const QString tabWhere = QStringLiteral("%1, tab %2").arg(where).arg(i);
                QWidget *close = bar->tabButton(i, closeSide);
                // The glyph is found as the difference between the bar with its button hidden and
                // shown. Showing it again before the second picture also leaves it ready for the
                // click.
                close->hide();
                const QImage withoutClose = bar->grab().toImage();
                close->show();
                const QImage withClose = bar->grab().toImage();
                // A style may show the glyph on the current tab alone, or
                // under the pointer: then the user aims at the target's middle.
                QRect glyph = changedArea(withClose, withoutClose, bar->tabRect(i));
                // A null rectangle means no glyph is visible at rest, so a single pixel in the
                // middle of the button takes its place. A visible glyph may reach one pixel beyond
                // the button, which allows for rounding.
                if (glyph.isNull())
                    glyph = QRect(close->geometry().center(), QSize(1, 1));
                else if (!close->geometry().adjusted(-1, -1, 1, 1).contains(glyph))
                    faults << QStringLiteral("%1: close glyph %2 beside the close target %3")
                                  .arg(tabWhere, describe(glyph), describe(close->geometry()));
                // Asks the bar which child really lies at that point; null means the bar itself.
                // mouseClick() below sends its events straight to the button, so it would not
                // notice another widget on top.
                QWidget *hit = bar->childAt(glyph.center());
                if (hit != close) {
                    faults << QStringLiteral("%1: a click on the close glyph %2 meets %3")
                                  .arg(tabWhere, describe(glyph),
                                       hit != nullptr ? QLatin1String(hit->metaObject()->className())
                                                      : QStringLiteral("the bar"));
                    continue;
                }
                // Requests from earlier tabs are dropped, so the count below belongs to this click
                // alone.
                closeRequests.clear();
                // The point is given in the bar's coordinates but the click needs the button's:
                // (163, 11) on the bar is (7, 7) in a button at (156, 4).
                QTest::mouseClick(close, Qt::LeftButton, {}, close->mapFrom(bar, glyph.center()));
                // There must be exactly one request and it must carry this tab's index; a request
                // for a neighbour is as much a fault as none.
                if (closeRequests.size() != 1 || closeRequests.at(0).at(0).toInt() != i)
                    faults << QStringLiteral("%1: a click on the close glyph asked to close %2")
                                  .arg(tabWhere,
                                       closeRequests.isEmpty() ? QStringLiteral("nothing")
                                                               : QStringLiteral("tab %1").arg(closeRequests.at(0).at(0).toInt()));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleTabButtons::closeGlyphUnderSheets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("sheet");
    // The test picks its extra checks by searching the sheet's text for "background" and
    // "close-button", so a new sheet with either word gets the matching check.
    const QList<std::pair<const char *, QString>> sheets = {
        { "no sheet", QString() },
        { "a sheet without tab rules", colourlessStyleSheet() },
        { "a sheet that styles the tab", QStringLiteral("QTabBar::tab{padding:4px 10px;}") },
        // Tabs in colours of the application's, light or dark, whatever the theme.
        { "a sheet with light tabs",
          QStringLiteral("QTabBar::tab{background:#f0f0f0;color:#202020;padding:4px 10px;}"
                         "QTabBar::tab:selected{background:#ffffff;color:#000000;}") },
        { "a sheet with its own close glyph",
          QStringLiteral("QTabBar::close-button{image:url(%1);}").arg(m_closeImage) },
        { "a sheet with dark tabs",
          QStringLiteral("QTabBar::tab{background:#303030;color:#e0e0e0;padding:4px 10px;}"
                         "QTabBar::tab:selected{background:#202020;color:#ffffff;}") },
    };
    const QList<std::function<QStyle *()>> all = factories();
    // Starts at -1 for the rows under Fusion, where the style pointer stays null and a single
    // theme of -1 keeps the inner loop going once.
    for (int i = -1; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(i < 0 ? nullptr : all.at(i)());
        for (int theme : style ? themesOf(style.get()) : QList<int>{ -1 }) {
            const QString name = style ? themeName(style.get(), theme) : QStringLiteral("Fusion");
            for (int direction : { int(Qt::LeftToRight), int(Qt::RightToLeft) }) {
                for (const auto &sheet : sheets)
                    QTest::addRow("%s%s, %s", qPrintable(name),
                                  direction == Qt::RightToLeft ? ", right to left" : "", sheet.first)
                        << i << theme << direction << sheet.second;
            }
        }
    }
}

// The close glyph shows on the current tab and under the pointer, whoever
// draws the tab: the design or the application's style sheet.
void tst_StyleTabButtons::closeGlyphUnderSheets()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(QString, sheet);
    QStyle *installed = installRow(style, theme, direction, !sheet.isEmpty(), sheet);
    // The sheet paints the tabs in its own colours: the glyph must read on them.
    const bool coloured = sheet.contains(QLatin1String("background"));
    const bool ownGlyph = sheet.contains(QLatin1String("close-button"));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    tabs->setTabsClosable(true);
    for (const char *text : { "Accounts", "Second ledger", "Notes" })
        tabs->addTab(new QWidget, QString::fromLatin1(text));
    layout->addWidget(tabs);
    window.resize(480, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabBar *bar = tabs->tabBar();
    const auto closeSide = QTabBar::ButtonPosition(
        installed->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));

    QStringList faults;
    for (int i = 0; i < bar->count(); ++i) {
        QWidget *close = bar->tabButton(i, closeSide);
        if (close == nullptr) {
            faults << QStringLiteral("tab %1: no close button").arg(i);
            continue;
        }
        // Taken while the button is visible and used for all pictures of this tab, in the
        // coordinates of the tab bar.
        const QRect target = close->geometry();
        // The picture with the button comes first, while the state named by the caller still
        // holds; hiding a button under the pointer can end the hover. The button is shown again
        // before anything is compared.
        const auto glyphShows = [&](const char *state) {
            const QImage withClose = bar->grab().toImage();
            close->hide();
            const QImage withoutClose = bar->grab().toImage();
            close->show();
            if (changedArea(withClose, withoutClose, target).isNull())
                faults << QStringLiteral("tab %1, %2: no close glyph in the close target %3")
                              .arg(i).arg(QLatin1String(state), describe(target));
            else if (coloured && highestContrast(withClose, withoutClose, target) < 3.0)
                faults << QStringLiteral("tab %1, %2: the close glyph reads %3:1 on the sheet's tab")
                              .arg(i)
                              .arg(QLatin1String(state))
                              .arg(highestContrast(withClose, withoutClose, target), 0, 'f', 2);
        };
        // Some designs show the glyph of a tab in the background only
        // under the pointer.
        if (i == bar->currentIndex())
            glyphShows("at rest");
        // The application's own glyph alone, where the button is: no second
        // one drawn with the tab beside it.
        if (ownGlyph && i == bar->currentIndex()) {
            const QImage withClose = bar->grab().toImage();
            close->hide();
            // Not const, since the application's image is painted onto this picture of the bar
            // without its button.
            QImage expected = bar->grab().toImage();
            close->show();
            // The tab as it is without the button, with the image on it.
            const QImage own(m_closeImage);
            QRect place(QPoint(), own.size());
            // The image is centred on the button: 12 x 12 on a 16 x 16 target at (156, 4) lands at
            // (158, 6), two pixels in from each side.
            place.moveCenter(target.center());
            {
                // The block ends the painter before the picture is compared. A grabbed image
                // carries its device pixel ratio, so the place can stay in logical pixels.
                QPainter painter(&expected);
                painter.drawImage(place, own);
            }
            // The whole tab is compared, not just the button, so that a second glyph drawn
            // elsewhere on the tab shows up too.
            const QRect changed = changedArea(withClose, expected, bar->tabRect(i));
            if (!changed.isNull())
                faults << QStringLiteral("tab %1: more than the application's glyph at %2")
                              .arg(i)
                              .arg(describe(changed));
        }
        QTest::mouseMove(close, close->rect().center());
        // The move reaches the button through the event loop, so the test waits for the hover
        // before taking pictures.
        QTRY_VERIFY(close->underMouse());
        glyphShows("under the pointer");
        // The pointer goes to the lower right corner of the pane, off the bar, so that the next
        // tab does not begin with the pointer still on this one.
        QTest::mouseMove(&window, tabs->mapTo(&window, tabs->rect().bottomRight() - QPoint(4, 4)));
        // Pointing at a close button must not close anything; a lost tab would also shift the
        // indexes this loop runs over.
        QCOMPARE(bar->count(), 3);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleTabButtons)
#include "tst_styletabbuttons.moc"
