// The caption buttons of a window with the suite's own frame under every
// style and theme, in both directions: on the trailing side of the caption
// (the left one right to left, as Qt's styles lay out a title bar), the
// close button outermost, clear of the title, drawn where they are, and a
// click on the close button closes the window.
#include "legibilitysupport.h"
#include "styleoptionwindowtitlebar.h"
#include "windowsysteminput.h"
#include "windowtitlebar.h"

#include <QtWidgets/QStyleOption>

using namespace LegibilitySupport;

namespace {

// The minimize, maximize and close hints are spelled out because the test needs all three buttons:
// a style that returns an invalid rectangle for one of them ends the row early.
const Qt::WindowFlags windowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Data-driven: each row is one style, theme and direction, and the test builds a fresh window for
// it.
class tst_StyleCaptionButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void buttonsOnTheTrailingSide_data();
    void buttonsOnTheTrailingSide();
};

void tst_StyleCaptionButtons::cleanupTestCase()
{
    // The layout direction belongs to the whole application, and the rows of each theme end with a
    // right-to-left one.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_StyleCaptionButtons::buttonsOnTheTrailingSide_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        // This instance only supplies the themes and their names and dies with the iteration, so a
        // row carries the index into factories() instead of a pointer.
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            const QString name = themeName(style.get(), theme);
            QTest::addRow("%s", qPrintable(name)) << i << theme << int(Qt::LeftToRight);
            QTest::addRow("%s, right to left", qPrintable(name)) << i << theme << int(Qt::RightToLeft);
        }
    }
}

void tst_StyleCaptionButtons::buttonsOnTheTrailingSide()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    // Comes before the window is constructed; the comparison after exposure confirms that the
    // window really has the row's direction.
    installRow(style, theme, direction, false);
    const bool rightToLeft = direction == Qt::RightToLeft;
    QWidget window(nullptr, windowFlags);
    window.setWindowTitle(QStringLiteral("Ledger"));
    window.setGeometry(100, 100, 480, 300);
    WindowTitleBar *bar = WindowTitleBar::get(&window);
    bar->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.layoutDirection(), Qt::LayoutDirection(direction));

    StyleOptionWindowTitleBar option;
    bar->initStyleOption(&option);
    // Asks the window's own style with the option the bar filled in, so the rectangles are those
    // for this window's state once it is exposed.
    const auto rectOf = [&](QStyle::SubControl sc) {
        return window.style()->subControlRect(QStyle::CC_TitleBar, &option, sc, &window);
    };
    const QRect caption(0, 0, window.width(), bar->titleHeight());
    const QRect close = rectOf(QStyle::SC_TitleBarCloseButton);
    const QRect maximize = rectOf(QStyle::SC_TitleBarMaxButton);
    const QRect minimize = rectOf(QStyle::SC_TitleBarMinButton);
    const QRect label = rectOf(QStyle::SC_TitleBarLabel);
    // Stops here on an invalid rectangle, since the position and order checks below would mean
    // nothing for it.
    QVERIFY2(close.isValid() && maximize.isValid() && minimize.isValid(),
             qPrintable(describe(close) + describe(maximize) + describe(minimize)));

    // Faults are collected rather than failing at once, so one run reports every misplaced button
    // of the row.
    QStringList faults;
    // Compares centers strictly. With a caption 480 wide the center is x = 239, so left to right a
    // button must have its center at 240 or beyond, right to left at 238 or below.
    const auto trailing = [&](const QRect &r) {
        return rightToLeft ? r.center().x() < caption.center().x() : r.center().x() > caption.center().x();
    };
    for (const auto &button : { qMakePair(QStringLiteral("close"), close), qMakePair(QStringLiteral("maximize"), maximize),
                                qMakePair(QStringLiteral("minimize"), minimize) }) {
        if (!caption.contains(button.second))
            faults << QStringLiteral("%1 button %2 outside the caption %3")
                          .arg(button.first, describe(button.second), describe(caption));
        if (!trailing(button.second))
            faults << QStringLiteral("%1 button %2 on the leading side of the caption %3")
                          .arg(button.first, describe(button.second), describe(caption));
        // A style may return no valid label rectangle; there is then no title to overlap.
        if (label.isValid() && label.intersects(button.second))
            faults << QStringLiteral("%1 button %2 over the title %3")
                          .arg(button.first, describe(button.second), describe(label));
        // Geometry and hit testing are separate answers from the style, so a well-placed rectangle
        // can still fail here.
        const QStyle::SubControl hit = window.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option,
                                                                              button.second.center(), &window);
        if (hit == QStyle::SC_None || hit == QStyle::SC_TitleBarLabel)
            faults << QStringLiteral("%1 button %2: its middle hits nothing").arg(button.first, describe(button.second));
    }
    // The close button outermost, then maximize, then minimize.
    const bool ordered = rightToLeft ? close.left() < maximize.left() && maximize.left() < minimize.left()
                                     : close.left() > maximize.left() && maximize.left() > minimize.left();
    // Left edges must differ strictly: right to left, close at 0, maximize at 46 and minimize at
    // 92 pass, while two buttons sharing an edge count as out of order.
    if (!ordered)
        faults << QStringLiteral("buttons out of order: close %1, maximize %2, minimize %3")
                      .arg(describe(close), describe(maximize), describe(minimize));
    // This area comes from the bar, not from the style's rectangles. toAlignedRect() rounds
    // outward, so a left edge of 340.5 becomes 340.
    const QRect buttons = bar->systemButtonsRect().toAlignedRect();
    if (!trailing(buttons))
        faults << QStringLiteral("the buttons' area %1 on the leading side").arg(describe(buttons));
    // The close glyph is drawn where the button is.
    const QImage image = window.grab(caption).toImage();
    // The caption starts at the window's origin, so the button's coordinates also hold in the
    // grab, apart from scale: at a device pixel ratio of 2, a caption 480 wide gives an image 960
    // pixels wide.
    const GlyphInk glyph = inkIn(image, devicePixels(close, image));
    if (glyph.ratio < visibleContrast)
        faults << QStringLiteral("nothing drawn in the close button %1: %2").arg(describe(close), glyph.describe());

    // A click on it closes the window.
    if (faults.isEmpty()) {
        // Skipped once there are faults: a failed wait below returns from the function at once,
        // and the collected list would never be reported.
        const QPoint at = window.mapToGlobal(close.center());
        WindowSystemInput::mouse(&window, QEvent::MouseMove, at, Qt::NoButton);
        WindowSystemInput::mouse(&window, QEvent::MouseButtonPress, at);
        WindowSystemInput::mouse(&window, QEvent::MouseButtonRelease, at);
        // Polls, because the close may arrive through the event loop after the release. The window
        // is on the stack and closing only hides it, so isVisible() can still be asked.
        QTRY_VERIFY2(!window.isVisible(), "a click on the close button left the window open");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleCaptionButtons)
#include "tst_stylecaptionbuttons.moc"
