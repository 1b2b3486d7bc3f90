// Ribbon buttons and the gallery's buttons under every style: each button
// has room for its icon and its text, draws its icon at the icon size beside
// or above the whole text, and the gallery's buttons draw something.

#include "commonstyle.h"
#include "officepopupmenu.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "styletestsupport.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include <functional>

namespace {

using StyleTestSupport::distance;
using StyleTestSupport::makeStyle;

// A colour no style paints, so that the icon's pixels are known.
const QRgb iconColor = qRgb(255, 0, 255);

// The pixmap is larger than the icons asked for because QIcon scales a pixmap down but not up: a
// 32 px icon drawn at ratio 2 needs 64 device pixels, and this source still fills them.
QIcon solidIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(QColor::fromRgb(iconColor));
    return QIcon(pixmap);
}

// A message handler is a plain function with no object to store into, so the list lives at file
// scope. init() empties it and the last check of buttons() reads it.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

// Keeps warnings and critical messages for the test and passes every message on to the handler it
// replaced, so the test log still shows them.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform says so for every shown window; it is expected.
    const bool platform = message.contains(QLatin1String("does not support propagateSizeHints"));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !platform)
        warnings.append(message);
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

// Draws the widget at a chosen ratio whatever the screen's own is. The result is measured in
// device pixels: a 100 x 24 button at ratio 2 gives a 200 x 48 image.
QImage render(QWidget *widget, qreal ratio)
{
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter takes logical coordinates and the widget fills the whole
    // larger image instead of its top left quarter.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves whatever the widget does not paint
    // transparent. The blank check on the gallery's buttons counts pixels with alpha and depends
    // on this.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Returns the smallest rectangle, in image pixels, around the pixels that pass the test, or a null
// one if none does. Hits at (3, 5) and (7, 6) give x 3, y 5, width 5, height 2.
QRect boundsOf(const QImage &image, const std::function<bool(QRgb)> &test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb needs a format of 32 bits a pixel, as render() and copies of its
        // images have. The values are premultiplied, which equals the plain colour only for opaque
        // pixels.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (test(line[x]))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The colour most pixels have: the button's background.
QRgb commonColor(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    QRgb best = 0;
    // Starting below any count makes the first entry win at once. On a tie the colour met first
    // stays, and QHash promises no order; an image without pixels gives 0.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// Summed channel difference from the background that counts as ink: low
// enough to take the antialiased edges of the glyphs.
constexpr int inkThreshold = 40;

// Where the text goes relative to the icon. It picks the tool button style in Window and the icon
// metric, the least size and the cut between icon and text in the test.
enum class Kind { IconOnly, Beside, Under };

struct Expected
{
    QString text;
    Kind kind;
};

// One table both fills the ribbon and drives the checks, so a button added here is created and
// tested without further changes.
const QList<Expected> &buttons()
{
    static const QList<Expected> list {
        { QStringLiteral("Bold"), Kind::IconOnly },
        { QStringLiteral("Italic"), Kind::IconOnly },
        { QStringLiteral("Underline"), Kind::IconOnly },
        { QStringLiteral("Cut"), Kind::Beside },
        { QStringLiteral("Percent Style"), Kind::Beside },
        { QStringLiteral("Paste"), Kind::Under },
    };
    return list;
}

// A ribbon with one group of plain buttons from the table and one group with a gallery. It is
// built under whatever application style is set at that moment, which the test uses to tell its
// two cases apart.
struct Window
{
    RibbonMainWindow window;
    RibbonGalleryControl *gallery = nullptr;

    Window()
    {
        RibbonBar *bar = window.ribbonBar();
        RibbonPage *home = bar->addPage(QStringLiteral("Home"));
        RibbonGroup *group = home->addGroup(QStringLiteral("Font"));
        for (const Expected &e : buttons()) {
            const Qt::ToolButtonStyle style = e.kind == Kind::IconOnly ? Qt::ToolButtonIconOnly
                : e.kind == Kind::Beside                                ? Qt::ToolButtonTextBesideIcon
                                                                        : Qt::ToolButtonTextUnderIcon;
            group->addAction(solidIcon(), e.text, style);
        }
        RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
        gallery = new RibbonGalleryControl;
        auto *items = new RibbonGalleryGroup(gallery);
        items->setSize(QSize(60, 40));
        for (int i = 0; i < 12; ++i)
            items->addItem(QStringLiteral("Style %1").arg(i), solidIcon());
        gallery->widget()->setGalleryGroup(items);
        auto *menu = new OfficePopupMenu(gallery->widget());
        menu->addAction(QStringLiteral("Clear"));
        gallery->widget()->setPopupMenu(menu);
        styles->addControl(gallery);
        window.resize(1000, 400);
    }

    // Finds a button by the text it was given, not by the upper case a style may draw. Hidden
    // buttons are skipped, so it returns null until the window is shown.
    RibbonButton *button(const QString &text) const
    {
        for (RibbonButton *b : window.ribbonBar()->findChildren<RibbonButton *>()) {
            if (b->text() == text && b->isVisible())
                return b;
        }
        return nullptr;
    }
};

} // namespace

class tst_StyleRibbonButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void buttons_data();
    void buttons();
};

// Every row starts from Fusion with an empty list. The handler goes in last, so messages from
// setting that style are not collected.
void tst_StyleRibbonButtons::init()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    warnings.clear();
    previousHandler = qInstallMessageHandler(collectWarnings);
}

void tst_StyleRibbonButtons::cleanup()
{
    // The handler is put back first, so that closing windows and changing the style below no
    // longer add to the list.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        w->close();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Five styles, each set before the window exists and again on a window already shown, make ten
// rows.
void tst_StyleRibbonButtons::buttons_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("switched");
    for (const char *name : { "WindowsUI", "Microsoft365", "Colorized", "Office2016", "Fusion" }) {
        for (const bool switched : { false, true }) {
            QTest::addRow("%s, %s", name, switched ? "switched" : "at start")
                << QString::fromLatin1(name) << switched;
        }
    }
}

void tst_StyleRibbonButtons::buttons()
{
    QFETCH(QString, style);
    QFETCH(bool, switched);
    // At start, the widgets are built under the style. When switched, they were built and shown
    // under Fusion and must take on the new sizes and fonts, so the second setStyle() waits until
    // the window is exposed.
    if (!switched)
        QApplication::setStyle(makeStyle(style));
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (switched)
        QApplication::setStyle(makeStyle(style));
    // The ribbon is laid out again under the final style before anything is measured, and the
    // retrying check gives late layout events time to show the button.
    w.window.ribbonBar()->updateLayout();
    QTRY_VERIFY(w.button(QStringLiteral("Paste")) != nullptr);

    QStyle *s = QApplication::style();
    // The leading :: is needed, since inside the class the plain name means the test slot itself.
    for (const Expected &e : ::buttons()) {
        RibbonButton *button = w.button(e.text);
        QVERIFY2(button != nullptr, qPrintable(e.text));
        const int side = s->pixelMetric(e.kind == Kind::Under ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize,
                                        nullptr, button);
        const QSize icon(side, side);
        QCOMPARE(button->iconSize(), icon);
        if (e.kind == Kind::Under) {
            // A large button's icon is larger than a small button's.
            const int small = s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, w.button(QStringLiteral("Bold")));
            QVERIFY2(side > small, qPrintable(QStringLiteral("large icon %1 px, small %2 px").arg(side).arg(small)));
        }
        // The text is measured as it is drawn: a style that asks for capitals needs room for
        // "PERCENT STYLE", which is wider than "Percent Style".
        const QString text = s->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), nullptr, button) != 0
            ? e.text.toUpper()
            : e.text;
        const QFontMetricsF fm(button->font());
        const qreal textWidth = e.kind == Kind::IconOnly ? 0.0 : fm.horizontalAdvance(text);
        const QSize size = button->size();
        const QString where = QStringLiteral("%1: %2x%3").arg(e.text).arg(size.width()).arg(size.height());
        // These are least sizes without margins or spacing. A 16 px icon beside text 40 px wide
        // and 14 px high needs at least 56 x 16.
        switch (e.kind) {
        case Kind::IconOnly:
            QVERIFY2(size.width() >= icon.width() && size.height() >= icon.height(), qPrintable(where));
            break;
        case Kind::Beside:
            QVERIFY2(size.width() >= icon.width() + textWidth && size.height() >= qMax<qreal>(icon.height(), fm.height()),
                     qPrintable(where));
            break;
        case Kind::Under:
            QVERIFY2(size.width() >= qMax<qreal>(icon.width(), textWidth)
                         && size.height() >= icon.height() + fm.height(),
                     qPrintable(where));
            break;
        }

        for (const qreal ratio : { 1.0, 2.0 }) {
            const QImage image = render(button, ratio);
            // Only opaque pixels of the exact colour count. An icon with blended edges would
            // therefore measure smaller than asked for and fail the size comparison below.
            const QRect drawn = boundsOf(image, [](QRgb p) { return (p | 0xff000000u) == iconColor && qAlpha(p) == 255; });
            const QString at = where + QStringLiteral(" at ratio %1").arg(ratio);
            QVERIFY2(!drawn.isEmpty(), qPrintable(at + QStringLiteral(": no icon drawn")));
            // The bounds are in device pixels, so the logical icon size is scaled: 16 x 16 must
            // measure 32 x 32 at ratio 2.
            QCOMPARE(drawn.size(), icon * ratio);
            if (e.kind == Kind::IconOnly)
                continue;
            // The text's ink: whatever is neither background nor icon.
            const QRgb background = commonColor(image);
            const QRect icons = drawn;
            const QRect ink = boundsOf(image, [&](QRgb p) {
                return distance(p, background) > inkThreshold && (p | 0xff000000u) != iconColor;
            });
            QVERIFY2(!ink.isEmpty(), qPrintable(at + QStringLiteral(": no text drawn")));
            // Ink within the icon's rows or columns beside it: the text's rectangle.
            QRect textRect = ink;
            // The cut starts one pixel past the icon, as right() and bottom() name its last column
            // and row: an icon at x 4, 16 wide, ends at 19 and the text starts at 20.
            if (e.kind == Kind::Beside)
                textRect.setLeft(qMax(ink.left(), icons.right() + 1));
            else
                textRect.setTop(qMax(ink.top(), icons.bottom() + 1));
            // The copy has its own origin, so only the width of this rectangle is used, not its
            // position.
            const QRect onText = boundsOf(image.copy(textRect), [&](QRgb p) {
                return distance(p, background) > inkThreshold && (p | 0xff000000u) != iconColor;
            });
            QVERIFY2(!icons.intersects(textRect), qPrintable(at + QStringLiteral(": the icon covers the text")));
            // The whole text is drawn: its ink is as wide as the text.
            const qreal inkWidth = fm.tightBoundingRect(text).width() * ratio;
            QVERIFY2(onText.width() >= inkWidth - 2 * ratio,
                     qPrintable(at + QStringLiteral(": text ink %1 px, text %2 px").arg(onText.width()).arg(inkWidth)));
        }
    }

    RibbonGallery *gallery = w.gallery->widget();
    const auto galleryButtons = gallery->findChildren<RibbonGalleryButton *>();
    QCOMPARE(galleryButtons.size(), 3);
    for (RibbonGalleryButton *button : galleryButtons) {
        QVERIFY(button->isVisible());
        const QImage image = render(button, 1.0);
        // The first dynamic property only labels the failure messages; value(0) gives an empty
        // name if there is none.
        const QString name = QString::fromLatin1(button->dynamicPropertyNames().value(0));
        const QRect painted = boundsOf(image, [](QRgb p) { return qAlpha(p) > 0; });
        QVERIFY2(!painted.isEmpty(), qPrintable(QStringLiteral("gallery button %1 is blank").arg(name)));
        // A glyph inside the frame, not a bare panel.
        const QRgb background = commonColor(image);
        // Two pixels come off each side to leave out the frame, so a 20 x 20 button is searched in
        // its inner 16 x 16.
        const QRect inner = image.rect().adjusted(2, 2, -2, -2);
        const QRect glyph = boundsOf(image.copy(inner), [&](QRgb p) { return distance(p, background) > inkThreshold; });
        QVERIFY2(!glyph.isEmpty(), qPrintable(QStringLiteral("gallery button %1 shows no glyph").arg(name)));
    }
    // Checked last, so it covers building, showing, switching the style and all the drawing above.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_StyleRibbonButtons)
#include "tst_styleribbonbuttons.moc"
