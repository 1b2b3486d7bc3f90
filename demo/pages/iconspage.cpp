// The glyphs of the icon fonts that the suite draws, and the style's
// one-colour standard images at each of their sizes.
#include "../gallery.h"

#include "fluenticons.h"
#include "fluenticonsbold.h"
#include "segoemdl2font.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

// Draws two kinds of painted sheets, one for icon-font glyphs and one for image resources, and
// stacks them in titled boxes. The helpers mdl2(), resizable() and filled() wrap a symbol in an
// entry whose closure calls the matching font's paintSymbol(), so GlyphSheet can paint a mixed
// list without knowing which font an entry uses. createIconsPage() builds the lists and hands them
// over, while StandardImageSheet holds its own names and loads the images each time it paints.
// Both sheets work out their geometry from the current widget font whenever asked and store none
// of it.
struct GlyphEntry
{
    // Painted only as the number in the tile. The closure in paint carries its own copy, so
    // changing this field alone would leave the glyph as it was.
    int symbol;
    // Held as a bare pointer and read as Latin-1 at paint time, so the text must outlive the
    // entry; the callers here pass string literals.
    const char *label;
    // Called without a check for each tile, so it has to be set: calling an empty std::function
    // throws.
    std::function<void(QPainter *, const QRect &, const QColor &)> paint;
};

GlyphEntry mdl2(SegoeMDL2Font::IconSymbol symbol, const char *label)
{
    // The symbol is captured by value because the closure is stored in the sheet and runs long
    // after this call has returned. The braces fill the fields by position, so the order of
    // GlyphEntry's members matters here.
    return { symbol, label, [symbol](QPainter *p, const QRect &r, const QColor &c) {
                SegoeMDL2Font::paintSymbol(p, symbol, r, c);
            } };
}

GlyphEntry resizable(int symbol, const char *label)
{
    // Takes a plain int so that the lists can be written with bare numbers; the cast does not
    // check that the number names a glyph.
    return { symbol, label, [symbol](QPainter *p, const QRect &r, const QColor &c) {
                FluentIcons::paintSymbol(p, FluentIcons::IconSymbol(symbol), QRectF(r), c);
            } };
}

GlyphEntry filled(int symbol, const char *label)
{
    // Same shape as resizable(), but the number is cast to the bold font's own enumeration, so a
    // number belongs with the helper it is passed to.
    return { symbol, label, [symbol](QPainter *p, const QRect &r, const QColor &c) {
                FluentIconsBold::paintSymbol(p, FluentIconsBold::IconSymbol(symbol), QRectF(r), c);
            } };
}

// A grid of tiles: each glyph at 32 and 16 pixels with its number and use.
class GlyphSheet : public QWidget
{
public:
    explicit GlyphSheet(QList<GlyphEntry> entries, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_entries(std::move(entries))
    {
        // Tiles wrap, so a narrower sheet has to be taller. The flag tells layouts so and must
        // agree with the hasHeightForWidth() override.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override { return QSize(columns() * tileWidth(), heightForWidth(columns() * tileWidth())); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // At least one tile per row, which also prevents a division by zero below when the width
        // is smaller than a tile.
        const int perRow = qMax(1, width / tileWidth());
        // Rounds up so that a part-filled last row counts: 32 entries at 6 per row give (32 + 5) /
        // 6 = 6 rows. An empty list gives 0 rows and a height of 0.
        return int((m_entries.size() + perRow - 1) / perRow) * tileHeight();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor ink = palette().color(QPalette::WindowText);
        const QFontMetrics fm(font());
        // Has to be the same formula as in heightForWidth(); otherwise tiles would wrap
        // differently from the height that was reserved and the last rows could be cut off.
        const int perRow = qMax(1, width() / tileWidth());
        for (int i = 0; i < m_entries.size(); ++i) {
            const GlyphEntry &entry = m_entries.at(i);
            // Fills row by row: with 6 per row, entry 8 lands in column 2 of row 1, both counted
            // from zero.
            const QPoint origin((i % perRow) * tileWidth(), (i / perRow) * tileHeight());
            const QRect big(origin + QPoint(6, 6), QSize(32, 32));
            // Centred on the large glyph: that one spans 6 to 38 vertically, this one 14 to 30, so
            // both have their middle at 22. It ends at x = 60, leaving 8 pixels before the text at
            // 68.
            const QRect small(origin + QPoint(44, 14), QSize(16, 16));
            entry.paint(&painter, big, ink);
            entry.paint(&painter, small, ink);
            const int textX = origin.x() + 68;
            // The 68 pixels to the left of the text plus a gap of 4 before the next tile.
            const int textWidth = tileWidth() - 72;
            // Set after the glyphs are painted, and anew for each tile, because the label below
            // changes the pen and paint() is handed the same painter.
            painter.setPen(ink);
            painter.drawText(QRect(textX, origin.y() + 4, textWidth, fm.height()), Qt::AlignLeft,
                             QString::number(entry.symbol));
            painter.setPen(palette().color(QPalette::PlaceholderText));
            // Elided because the tile width comes from the font and not from the labels; a long
            // one such as "ChromeBackContrastMirrored" may not fit.
            painter.drawText(QRect(textX, origin.y() + 4 + fm.height(), textWidth, fm.height()), Qt::AlignLeft,
                             fm.elidedText(QLatin1String(entry.label), Qt::ElideRight, textWidth));
        }
    }

private:
    // Only the preferred count, used by sizeHint(). The number actually painted follows from the
    // real width.
    static int columns() { return 6; }
    int tileWidth() const { return 68 + QFontMetrics(font()).horizontalAdvance(QLatin1Char('M')) * 9; }
    // 44 holds the 32-pixel glyph with 6 above and below; the other term holds two text lines with
    // 4 above and below. With a font height of 20 the text wins, at 48.
    int tileHeight() const { return qMax(44, 8 + 2 * QFontMetrics(font()).height()); }

    QList<GlyphEntry> m_entries;
};

// The standard images: each stem at 9, 11, 13 and 18 pixels, at their own
// size and enlarged three times so that single pixels can be judged.
class StandardImageSheet : public QWidget
{
public:
    explicit StandardImageSheet(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Fixed in height because the rows never wrap: a different width does not change how much
        // height is needed.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The 4 is the number of sides in paintEvent()'s inner loop, so adding a size there means
    // changing it here as well. With 13 stems of 60 pixels the height is 780.
    QSize sizeHint() const override { return QSize(labelWidth() + 4 * cellWidth(), stems().size() * rowHeight()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor ink = palette().color(QPalette::WindowText);
        const QColor backdrop = palette().color(QPalette::Base);
        const QStringList names = stems();
        for (int row = 0; row < names.size(); ++row) {
            const int y = row * rowHeight();
            painter.setPen(ink);
            painter.drawText(QRect(0, y, labelWidth(), rowHeight()), Qt::AlignLeft | Qt::AlignVCenter, names.at(row));
            int x = labelWidth();
            for (int side : { 9, 11, 13, 18 }) {
                // The second arg() fills both places marked %2, giving for example
                // "titlebar_close-9x9.png". If a file cannot be loaded the image is null,
                // drawImage() paints nothing and only the backdrop shows.
                const QImage image(QStringLiteral(":/res/Base/%1-%2x%2.png").arg(names.at(row)).arg(side));
                // Centres the enlarged image in the row: a side of 9 becomes 27, so it starts (60
                // - 27) / 2 = 16 pixels down, while 18 becomes 54 and starts at 3.
                const int top = y + (rowHeight() - 3 * side) / 2;
                painter.fillRect(QRect(x, top, 3 * side, 3 * side), backdrop);
                // The painter has no smooth-transform hint, so scaling repeats pixels instead of
                // blending them. Turning that hint on would blur what is to be judged here.
                painter.drawImage(QRect(x, top, 3 * side, 3 * side), image);
                const QRect actual(x + 3 * side + 8, y + (rowHeight() - side) / 2, side, side);
                painter.fillRect(actual, backdrop);
                painter.drawImage(actual, image);
                x += cellWidth();
            }
        }
    }

private:
    static QStringList stems()
    {
        return { QStringLiteral("titlebar_close"), QStringLiteral("titlebar_normal"),
                 QStringLiteral("titlebar_pin"), QStringLiteral("titlebar_pinned"),
                 QStringLiteral("indicator_arrowdown"), QStringLiteral("indicator_arrowup"),
                 QStringLiteral("indicator_menucheckmark"), QStringLiteral("indicator_shadedarrowdown"),
                 QStringLiteral("indicator_shadedarrowup"), QStringLiteral("indicator_shadedarrowleft"),
                 QStringLiteral("indicator_shadedarrowright"), QStringLiteral("group_option"),
                 QStringLiteral("qaccess_button") };
    }
    int labelWidth() const
    {
        // Measures a fixed stem as the widest label. A wider name added to stems() would be
        // clipped by its text rectangle unless this string changes too.
        return QFontMetrics(font()).horizontalAdvance(QStringLiteral("indicator_shadedarrowright")) + 16;
    }
    // Room for the largest side: 54 enlarged, a gap of 8 and 18 at actual size make 80, which
    // leaves 16 of the 96 before the next cell.
    static int cellWidth() { return 4 * 18 + 24; }
    static int rowHeight() { return 3 * 18 + 6; }
};

QWidget *group(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    // The layout already belongs to the box, so adding the content makes the box its parent and
    // owner.
    layout->addWidget(content);
    return box;
}

QWidget *createIconsPage()
{
    using S = SegoeMDL2Font;
    QList<GlyphEntry> lineStyle = {
        mdl2(S::ChromeClose, "ChromeClose"), mdl2(S::ChromeMaximize, "ChromeMaximize"),
        mdl2(S::ChromeMinimize, "ChromeMinimize"), mdl2(S::ChromeRestore, "ChromeRestore"),
        mdl2(S::ChromeBack, "ChromeBack"), mdl2(S::Help, "Help"),
        mdl2(S::Pin, "Pin"), mdl2(S::PinFill, "PinFill"), mdl2(S::Pinned, "Pinned"), mdl2(S::PinnedFill, "PinnedFill"),
        mdl2(S::ChevronDown, "ChevronDown"), mdl2(S::ChevronDownMed, "ChevronDownMed"),
        mdl2(S::ChevronUpMed, "ChevronUpMed"), mdl2(S::ChromeBackContrast, "ChromeBackContrast"),
        mdl2(S::ChromeBackContrastMirrored, "ChromeBackContrastMirrored"), mdl2(S::Back, "Back"),
        mdl2(S::Forward, "Forward"), mdl2(S::Add, "Add"), mdl2(S::AddFriend, "AddFriend"),
        mdl2(S::AllApps, "AllApps"), mdl2(S::GlobalNavigationButton, "GlobalNavigationButton"),
        mdl2(S::HomeSolid, "HomeSolid"), mdl2(S::Stopwatch, "Stopwatch"), mdl2(S::More, "More"),
        mdl2(S::Filter, "Filter"), mdl2(S::Search, "Search"), mdl2(S::Settings, "Settings"),
        mdl2(S::Unknown, "Unknown"), mdl2(S::PreviewLink, "PreviewLink"), mdl2(S::Accept, "Accept"),
        mdl2(S::CheckMark, "CheckMark"), mdl2(S::Cancel, "Cancel"),
    };
    QList<GlyphEntry> rounded = {
        resizable(1059, "checkmark (OK)"), resizable(3598, "prohibited (cancel)"),
        resizable(1652, "dismiss (remove)"), resizable(1654, "clear"), resizable(2098, "filter"),
        resizable(2100, "filter, add"), resizable(2102, "filter, clear all"), resizable(2104, "filter editor"),
        resizable(4462, "tag (column menu)"), resizable(4872, "sort ascending"), resizable(4874, "sort descending"),
        resizable(2990, "more, vertical"), resizable(1096, "chevron down"), resizable(1104, "chevron up"),
        resizable(1084, "expand group"), resizable(1080, "collapse group"), resizable(5329, "zoom in"),
        resizable(5331, "zoom out"), resizable(2721, "quick button"), resizable(2550, "focused row"),
        resizable(3488, "pin on"), resizable(3492, "pin off"), resizable(186, "place at top"),
        resizable(226, "place at bottom"), resizable(2610, "drop box"), resizable(1993, "edit"),
        resizable(1992, "edit, modified"), resizable(1069, "edit, valid"), resizable(4189, "new row"),
        resizable(4882, "text button"), resizable(2715, "choice button"), resizable(3878, "settings"),
        resizable(334, "select"), resizable(3200, "field chooser"), resizable(3208, "group-by box"),
        resizable(4016, "group by column"), resizable(59, "align left"), resizable(53, "align centre"),
        resizable(61, "align right"), resizable(3137, "fixed left"), resizable(3139, "fixed right"),
        resizable(4041, "preview, expand"), resizable(4039, "preview, collapse"), resizable(14, "add condition"),
        filled(1914, "bold: up"), filled(1908, "bold: down"), filled(1912, "bold: add"),
        filled(1910, "bold: remove"),
    };

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group(QStringLiteral("Line-style icon font"), new GlyphSheet(lineStyle)));
    layout->addWidget(group(QStringLiteral("Rounded icon fonts"), new GlyphSheet(rounded)));
    layout->addWidget(group(QStringLiteral("Standard images (3x and actual size)"), new StandardImageSheet));
    // Takes up spare height, so that the groups stay together at the top of a tall page.
    layout->addStretch();
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("icons", "Icon fonts and images", 10, createIconsPage);
