// Parts the style engine draws for the components: the standard images in
// the colours of the image states, toggle switches, grid header sections in
// their states, the navigation back button and the title-bar glyphs.
#include "../gallery.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "gridheaderstyleoption.h"
#include "toggleswitchstyleoption.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// The index is the image state, so names and colours must keep the same order and both hold at
// least ImageStateCount entries. Index 6, for example, is the row labelled Color0, painted in
// #C42B1C.
const char *const stateNames[] = { "Black", "Gray", "LtGray", "White", "DkGray",
                                   "Black2", "Color0", "Color1", "Color2", "Color3" };
const char *const stateColors[] = { "#000000", "#5A5A5A", "#9A9A9A", "#FFFFFF", "#3C3C3C",
                                    "#202020", "#C42B1C", "#0F6CBD", "#107C10", "#8764B8" };

struct StandardImage
{
    const char *id;
    const char *stem;
};

// The ids are the keys that both the configuration and the later lookup use, so their spelling has
// to stay the same in both. Each begins with the six characters of Image_, which the sheet cuts
// off for its column headers.
const StandardImage standardImages[] = {
    { "Image_Close", "titlebar_close" },
    { "Image_Normal", "titlebar_normal" },
    { "Image_Pin", "titlebar_pin" },
    { "Image_Pinned", "titlebar_pinned" },
    { "Image_ArowDownMenu", "indicator_arrowdown" },
    { "Image_ArowUpMenu", "indicator_arrowup" },
    { "Image_MenuCheckMark", "indicator_menucheckmark" },
    { "Image_ShadedArrowDown", "indicator_shadedarrowdown" },
    { "Image_ShadedArrowUp", "indicator_shadedarrowup" },
    { "Image_ShadedArrowLeft", "indicator_shadedarrowleft" },
    { "Image_ShadedArrowRight", "indicator_shadedarrowright" },
    { "Image_GroupOption", "group_option" },
    { "Image_RibbonButtonPopupMenu", "qaccess_button" },
};

// A style of its own for the sheet: it reads a small configuration that
// gives every image state a colour and names all the standard images.
class ImageStateStyle : public CommonStyle
{
public:
    // The configuration is written to a temporary folder first and loaded last. If the folder or
    // the file can't be created, the constructor returns early and the style stays without this
    // configuration.
    ImageStateStyle()
    {
        if (!m_folder.isValid())
            return;
        QFile file(m_folder.filePath(QStringLiteral("styleconfig.xml")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE STYLE>\n<STYLE version=\"1.0\">"
                              "<global><standardPixmap>";
        for (int state = 0; state < CommonStylePrivate::ImageStateCount; ++state) {
            document += QByteArray("<colorState theme=\"Gallery\" state=\"") + stateNames[state] + "\">"
                + stateColors[state] + "</colorState>";
        }
        // Each image is listed in four sizes, 13 times 4 or 52 entries. The file name joins stem
        // and size: titlebar_close at 9x9 becomes titlebar_close-9x9.png.
        for (const StandardImage &image : standardImages) {
            for (const char *size : { "9x9", "11x11", "13x13", "18x18" }) {
                document += QByteArray("<pixmap id=\"") + image.id + "\" size=\"" + size + "\">" + image.stem + "-"
                    + size + ".png</pixmap>";
            }
        }
        document += "</standardPixmap></global></STYLE>\n";
        file.write(document);
        // Closing flushes the buffered text to disk, so it has to come before the style is told to
        // load the file.
        file.close();
        // The theme name must equal the theme attribute written into the colour entries above. The
        // folder is passed with a trailing slash.
        setStyleConfig(m_folder.path() + QLatin1Char('/'), QStringLiteral("Gallery"));
    }

    // The state is cast to the enumeration unchecked, so callers keep it from 0 to ImageStateCount
    // - 1, as the sheet's loop does.
    QPixmap image(const QString &id, int state, const QWidget *widget) const
    {
        return orv_d().standardPixmap(id, CommonStylePrivate::ImageState(state), widget);
    }

private:
    // Removes the folder and the file in it when destroyed. As a member it keeps them on disk for
    // as long as the style lives.
    QTemporaryDir m_folder;
};

// One row per image state, one column per standard image.
class StateImageSheet : public QWidget
{
public:
    // The fixed vertical policy holds the sheet at the height of its size hint, since painting
    // doesn't stretch the rows to fill spare space.
    StateImageSheet() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

    QSize sizeHint() const override
    {
        // Built from the same measures as the painting, so the two stay in step when an image or a
        // state is added. The 13 columns of 28 pixels take 364 pixels beside the labels.
        return QSize(labelWidth() + int(std::size(standardImages)) * cell(),
                     headerHeight() + CommonStylePrivate::ImageStateCount * cell());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics fm(font());
        painter.setPen(palette().color(QPalette::WindowText));
        for (int column = 0; column < int(std::size(standardImages)); ++column) {
            // The id without its common prefix, turned to fit the column.
            const QString name = QLatin1String(standardImages[column].id).mid(6);
            // Saved and restored for each column, otherwise the shifts and quarter turns would add
            // up from one header to the next.
            painter.save();
            // After the turn by -90 degrees the text's x axis points up and its y axis points
            // right. The origin therefore sits at the foot of the header, 4 pixels above the
            // tiles, and half the font height to the left of the column's middle.
            painter.translate(labelWidth() + column * cell() + cell() / 2 - fm.height() / 2, headerHeight() - 4);
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, headerHeight() - 8, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             fm.elidedText(name, Qt::ElideRight, headerHeight() - 8));
            painter.restore();
        }
        for (int state = 0; state < CommonStylePrivate::ImageStateCount; ++state) {
            const int y = headerHeight() + state * cell();
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(0, y, labelWidth(), cell()), Qt::AlignLeft | Qt::AlignVCenter,
                             QLatin1String(stateNames[state]));
            for (int column = 0; column < int(std::size(standardImages)); ++column) {
                // Two pixels are left free on each side, so a cell of 28 pixels holds a tile of 24
                // and neighbouring tiles stand 4 pixels apart.
                const QRect tile(labelWidth() + column * cell() + 2, y + 2, cell() - 4, cell() - 4);
                // White glyphs need a dark ground to be seen.
                painter.fillRect(tile, state == CommonStylePrivate::White ? QColor(0x40, 0x40, 0x40)
                                                                         : QColor(0xF4, 0xF4, 0xF4));
                // Asks the sheet's own style, not the widget's, because only that one was given
                // the colours and ids written above.
                const QPixmap pixmap = m_style.image(QLatin1String(standardImages[column].id), state, this);
                // Doubled for easier viewing: a 9x9 pixmap is drawn at 18x18, centred in its tile.
                // A null pixmap has an empty size and leaves just the ground.
                const QSize size = pixmap.size() * 2;
                painter.drawPixmap(QRect(tile.center() - QPoint(size.width() / 2, size.height() / 2), size), pixmap);
            }
        }
    }

private:
    int labelWidth() const { return QFontMetrics(font()).horizontalAdvance(QStringLiteral("Black2")) + 16; }
    // The header text gets this height less 8 pixels, exactly the width of the measured string. A
    // longer name such as RibbonButtonPopupMenu is elided.
    int headerHeight() const { return QFontMetrics(font()).horizontalAdvance(QStringLiteral("RibbonButtonPopup")) + 8; }
    static int cell() { return 28; }

    // Private to this sheet and never set on the application or a widget, so the gallery's look
    // isn't affected by it.
    ImageStateStyle m_style;
};

// Toggle switches drawn by the style in every shape, off, on, moving and disabled.
class ToggleSwitchSheet : public QWidget
{
public:
    ToggleSwitchSheet() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

    // Five columns of 84 pixels after the labels, and seven rows of 30: one for the captions and
    // six for the shapes.
    QSize sizeHint() const override { return QSize(labelWidth() + 5 * columnWidth(), 7 * rowHeight()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The position in this list is the value passed as the option's shape, so the order must
        // match the numbers the style expects.
        static const char *const shapes[] = { "Rect", "ThinRect", "RoundedRect", "ThinRoundedRect", "Circle",
                                              "ThinCircle" };
        // The drawing loop tests these columns by index, so moving a caption means changing the
        // tests on c as well.
        static const char *const columns[] = { "off", "on", "on, labels", "moving", "disabled" };
        painter.setPen(palette().color(QPalette::WindowText));
        for (int c = 0; c < 5; ++c)
            painter.drawText(QRect(labelWidth() + c * columnWidth(), 0, columnWidth(), rowHeight()),
                             Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(columns[c]));
        for (int shape = 0; shape < 6; ++shape) {
            const int y = (shape + 1) * rowHeight();
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(0, y, labelWidth(), rowHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                             QLatin1String(shapes[shape]));
            for (int c = 0; c < 5; ++c) {
                // A fresh option for each cell keeps the label, animation and disabled settings of
                // one column out of the next.
                ToggleSwitchStyleOption option;
                option.initFrom(this);
                option.shape = shape;
                option.trackSize = QSize(40, 20);
                option.state |= QStyle::State_Enabled;
                option.drawingFlags = 3;
                // Only the first column is off. The moving and disabled switches are therefore
                // shown in their on state.
                if (c != 0)
                    option.state |= QStyle::State_On;
                else
                    option.state |= QStyle::State_Off;
                // The labelled switch has one more flag bit than the others, 7 instead of 3, and a
                // track 56 pixels wide instead of 40.
                if (c == 2) {
                    option.drawingFlags = 7;
                    option.label = QStringLiteral("On");
                    option.trackSize = QSize(56, 20);
                }
                // A fixed value of 0.5 gives a still picture of a switch in motion; no timer runs
                // here.
                if (c == 3) {
                    option.animating = true;
                    option.animationValue = 0.5;
                }
                if (c == 4)
                    option.state &= ~QStyle::State_Enabled;
                option.text = QString();
                // The style receives the whole option, so shape, track and label must be set
                // before the size is asked for, and the rectangle before drawing.
                const QSize size = style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_ToggleSwitch),
                                                             &option, QSize(), this);
                // Centred vertically in its row: a switch 20 pixels high in a row of 30 starts 5
                // pixels down.
                option.rect = QRect(QPoint(labelWidth() + c * columnWidth(), y + (rowHeight() - size.height()) / 2),
                                    size);
                style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, this);
            }
        }
    }

private:
    int labelWidth() const { return QFontMetrics(font()).horizontalAdvance(QStringLiteral("ThinRoundedRect")) + 16; }
    static int columnWidth() { return 84; }
    static int rowHeight() { return 30; }
};

// Grid header sections: plain, sorted, hovered with their buttons, filtered,
// with a check box and an icon, turned, right to left and overlaid.
class GridHeaderSheet : public QWidget
{
public:
    GridHeaderSheet() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

    // Five columns of 182 pixels and three rows of 54 give 910 by 162. The further 130 hold the
    // vertical sample, whose caption and section need 122.
    QSize sizeHint() const override { return QSize(5 * (sectionWidth() + 12), 3 * (sectionHeight() + 26) + 130); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        struct Variant
        {
            const char *caption;
            // Changes a finished base option, so a variant states only what differs from the plain
            // section.
            std::function<void(GridHeaderStyleOption &)> set;
        };
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon, nullptr, this);
        const QList<Variant> variants = {
            { "plain", [](GridHeaderStyleOption &) {} },
            { "sorted up", [](GridHeaderStyleOption &o) { o.sortIndicator = 1; } },
            { "sorted down", [](GridHeaderStyleOption &o) { o.sortIndicator = 2; } },
            { "hovered", [](GridHeaderStyleOption &o) { o.state |= QStyle::State_MouseOver; } },
            { "over menu", [](GridHeaderStyleOption &o) {
                  // The pointer over a button is over the section too, so the hover state is set
                  // along with the active sub-control.
                  o.state |= QStyle::State_MouseOver;
                  o.activeSubControls = QStyle::SubControl(1);
              } },
            { "over filter", [](GridHeaderStyleOption &o) {
                  o.state |= QStyle::State_MouseOver;
                  o.activeSubControls = QStyle::SubControl(2);
              } },
            { "filter active", [](GridHeaderStyleOption &o) { o.filterActive = true; } },
            { "check box", [](GridHeaderStyleOption &o) {
                  // Adds the check box bit to the base set, turning 11 into 15; State_On shows the
                  // box checked.
                  o.subControls |= QStyle::SubControl(4);
                  o.state |= QStyle::State_On;
              } },
            { "icon", [icon](GridHeaderStyleOption &o) { o.icon = icon; } },
            { "right to left", [icon](GridHeaderStyleOption &o) {
                  // Turning the direction alone would leave the left alignment of the base option
                  // in place, so the alignment is set as well.
                  o.direction = Qt::RightToLeft;
                  o.icon = icon;
                  o.sortIndicator = 1;
                  o.textAlignment = Qt::AlignRight;
              } },
            { "overlay", [](GridHeaderStyleOption &o) { o.overlayColor = QColor(0, 120, 215, 60); } },
            { "narrow", [](GridHeaderStyleOption &o) {
                  // Keeps the left edge and shrinks the section from 170 to 40 pixels, to show how
                  // text, sort mark and buttons share too little room.
                  o.rect.setWidth(40);
                  o.sortIndicator = 1;
              } },
        };
        for (int i = 0; i < variants.size(); ++i) {
            // Fills rows of five from the left. The check box variant has index 7, so it lands in
            // column 2 of row 1, with its origin at (364, 54). Beyond 15 variants the grid would
            // run into the vertical sample.
            const int column = i % 5;
            const int row = i / 5;
            const QPoint origin(column * (sectionWidth() + 12), row * (sectionHeight() + 26));
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(origin, QSize(sectionWidth(), 20)), Qt::AlignLeft | Qt::AlignVCenter,
                             QLatin1String(variants.at(i).caption));
            // The section starts 22 pixels below the origin to clear its 20-pixel caption, and
            // ends 4 pixels before the next row.
            GridHeaderStyleOption option = baseOption(QRect(origin + QPoint(0, 22), QSize(sectionWidth(), sectionHeight())));
            variants.at(i).set(option);
            style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option, &painter,
                                        this);
        }
        // A vertical band header reads from bottom to top.
        const int top = 3 * (sectionHeight() + 26);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, top, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("vertical"));
        // Width and height trade places for the vertical section: 28 pixels wide and 100 tall.
        GridHeaderStyleOption vertical = baseOption(QRect(0, top + 22, sectionHeight(), 100));
        vertical.orientation = Qt::Vertical;
        vertical.state |= QStyle::State_MouseOver;
        vertical.sortIndicator = 2;
        style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &vertical, &painter,
                                    this);
    }

private:
    // Common starting point of all the sections, so that they differ only in what a variant sets.
    GridHeaderStyleOption baseOption(const QRect &rect) const
    {
        GridHeaderStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        // Has to follow initFrom, which sets the rectangle to that of the whole sheet.
        option.rect = rect;
        option.font = font();
        option.text = QStringLiteral("Customer");
        option.textAlignment = Qt::AlignLeft;
        option.iconSize = QSize(16, 16);
        option.subControls = QStyle::SubControl(1 | 2 | 8);
        option.glyphColor = palette().color(QPalette::ButtonText);
        return option;
    }
    static int sectionWidth() { return 170; }
    static int sectionHeight() { return 28; }
};

// The navigation back button idle and hovered, and the title-bar glyphs
// of the standard pixmaps in the window-text and highlighted colours.
class ButtonGlyphSheet : public QWidget
{
public:
    ButtonGlyphSheet() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return QSize(520, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int hovered = 0; hovered < 2; ++hovered) {
            QStyleOption option;
            option.initFrom(this);
            // Places the two buttons at x 0 and 56, leaving 12 pixels between them.
            option.rect = QRect(hovered * 56, 8, 44, 40);
            if (hovered)
                option.state |= QStyle::State_MouseOver;
            style()->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), &option, &painter, this);
        }
        const QStyle::StandardPixmap glyphs[] = { QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                                  QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarCloseButton,
                                                  QStyle::SP_TitleBarContextHelpButton, QStyle::SP_ArrowDown };
        // Runs on through both passes. The idle glyphs start at 124, the hovered ones at 124 + 6 *
        // 28 + 12 = 304, and the last ends well inside the 520 pixels of the size hint.
        int x = 124;
        for (int hovered = 0; hovered < 2; ++hovered) {
            for (const QStyle::StandardPixmap id : glyphs) {
                QStyleOption option;
                option.initFrom(this);
                option.rect = QRect(0, 0, 16, 16);
                if (hovered) {
                    option.state |= QStyle::State_MouseOver;
                    // The ground goes down before the glyph and reaches 4 pixels beyond a 16-pixel
                    // glyph on each side.
                    painter.fillRect(QRect(x - 4, 16, 24, 24), palette().color(QPalette::Highlight));
                }
                painter.drawPixmap(x, 20, style()->standardPixmap(id, &option, this));
                x += 28;
            }
            x += 12;
        }
    }
};

// The layout makes the content a child of the box. The box itself has no parent yet and is owned
// once the caller adds it to a layout of the page.
QWidget *group(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// The row and column layouts start without a parent. Joining them to the page's layout hands their
// widgets to the page, which then deletes the whole tree; the caller owns the returned page.
QWidget *createStylePartsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    auto *column = new QVBoxLayout;
    column->addWidget(group(QStringLiteral("Toggle switches"), new ToggleSwitchSheet));
    column->addWidget(group(QStringLiteral("Navigation back button and title-bar glyphs"), new ButtonGlyphSheet));
    // Takes up the spare height, so the two groups stay at the top beside the taller image sheet.
    column->addStretch();
    row->addLayout(column);
    row->addWidget(group(QStringLiteral("Standard images by image state (twice their size)"), new StateImageSheet),
                   0, Qt::AlignTop);
    layout->addWidget(group(QStringLiteral("Grid header sections"), new GridHeaderSheet));
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

} // namespace

// Registers the factory function with the gallery under an id and a title. The function is local
// to this source file, so this line is its link to the outside.
ORVANE_GALLERY_PAGE("styleparts", "Style parts", 11, createStylePartsPage);
