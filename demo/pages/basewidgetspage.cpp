// The base library's widgets: toggle switches in every shape, an open popup
// menu, a tab bar with close buttons, a scrolling strip, a rich tool tip and
// the colour and link buttons.
#include "../gallery.h"

#include "abstracttabbar.h"
#include "colorbutton.h"
#include "popupmenu.h"
#include "scrollwidgetbar.h"
#include "segoemdl2font.h"
#include "textlinkbutton.h"
#include "toggleswitch.h"
#include "tooltip.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

namespace {

// Smallest concrete tab bar the page needs: it creates plain AbstractTab objects and lets the
// current style draw the base line.
class GalleryTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    // The owner argument stays unnamed because the new tab receives this bar instead.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        return new AbstractTab(this, icon, text);
    }
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

// Builds a grid with one row per shape, switched off in column 0 and on in column 1, followed by a
// row for the disabled and the unlabelled switch.
QWidget *switchesGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Toggle switches"));
    auto *grid = new QGridLayout(box);
    const char *names[] = { "Rectangle", "Thin rectangle", "Rounded", "Thin rounded", "Circle", "Thin circle" };
    // The enumerator serves as array index and as grid row at once. The names therefore have to
    // follow the enum's order, with values running from 0 to 5 without a gap: shape 2 takes
    // names[2], "Rounded", and lands in row 2.
    for (int shape = ToggleSwitch::RectShape; shape <= ToggleSwitch::ThinCircleShape; ++shape) {
        for (int on = 0; on < 2; ++on) {
            auto *toggle = new ToggleSwitch;
            toggle->setAnimated(false);
            toggle->setShape(ToggleSwitch::Shape(shape));
            toggle->setText(QString::fromLatin1(names[shape]));
            toggle->setOn(on == 1);
            grid->addWidget(toggle, shape, on);
        }
    }
    auto *disabled = new ToggleSwitch;
    disabled->setText(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    // Row 6 is the first one free below the six shapes in rows 0 to 5; a seventh shape would need
    // this row moved down.
    grid->addWidget(disabled, 6, 0);
    auto *bare = new ToggleSwitch;
    bare->setVisibleLabels(false);
    bare->setAnimated(false);
    bare->setOn(true);
    bare->setText(QStringLiteral("No labels"));
    grid->addWidget(bare, 6, 1);
    return box;
}

// A popup menu drawn as it looks open, without running it.
QLabel *openMenuPicture()
{
    // The menu is a local object. The label receives a pixmap of it, so nothing on the page refers
    // to the menu after the function returns.
    PopupMenu menu;
    menu.addAction(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(12)), QStringLiteral("New"));
    menu.addAction(QStringLiteral("Open..."));
    auto *recent = menu.addAction(QStringLiteral("Save"));
    // QKeySequence::Save stands for the platform's standard save shortcut, so the picture can
    // differ between systems.
    recent->setShortcut(QKeySequence::Save);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Export"));
    auto *checked = menu.addAction(QStringLiteral("Word wrap"));
    checked->setCheckable(true);
    checked->setChecked(true);
    // These eight bring the menu to 14 actions, the separator included, which is more than the
    // limit of 9 set below.
    for (int i = 1; i <= 8; ++i)
        menu.addAction(QStringLiteral("Recent file %1").arg(i));
    menu.setMaxItemCount(9);
    // The menu is not popped up, so it has to be sized by hand. The hint is read after the last
    // action and the item limit are in, the layout follows for that size, and the picture comes
    // last.
    menu.resize(menu.sizeHint());
    menu.updateLayout();
    auto *label = new QLabel;
    label->setPixmap(menu.grab());
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

QWidget *menuGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Popup menu"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(openMenuPicture());
    // The stretch keeps the picture at the top, as the group's grid cell spans two rows and can be
    // taller than the menu.
    layout->addStretch();
    return box;
}

QWidget *tabsGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Tab bar and scrolling strip"));
    auto *layout = new QVBoxLayout(box);
    auto *tabs = new GalleryTabBar;
    tabs->setTabsClosable(true);
    tabs->setMovable(true);
    tabs->addTab(QStringLiteral("Overview"));
    tabs->addTab(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(980)), QStringLiteral("Settings"));
    tabs->addTab(QStringLiteral("History"));
    tabs->addTab(QStringLiteral("Reports"));
    // Index 1 is the "Settings" tab, so the selected tab is the one with an icon and has
    // neighbours on both sides.
    tabs->setCurrentIndex(1);
    auto *add = new QPushButton(QStringLiteral("+"));
    add->setFixedWidth(28);
    tabs->addWidgetToRightSide(add);
    layout->addWidget(tabs);

    // Created without a parent; adding it to the layout below gives it to the group box.
    auto *strip = new ScrollWidgetBar(nullptr, Qt::Horizontal);
    strip->setItemIndent(4);
    strip->beginUpdate();
    for (int i = 1; i <= 14; ++i)
        strip->addWidget(new QPushButton(QStringLiteral("Item %1").arg(i)));
    strip->endUpdate();
    // The height comes from the hint once all 14 buttons are in. The width is fixed at 360 pixels,
    // about 25 per button and less than their captions need, so there is something to scroll.
    strip->setFixedSize(360, strip->sizeHint().height());
    layout->addWidget(strip);
    layout->addStretch();
    return box;
}

// Renders a rich tool tip into a label. The tip is deleted once its picture is taken, so the page
// shows a still image and no stray tool tip widget remains.
QLabel *toolTipPicture()
{
    auto *tip = new ToolTip(QStringLiteral("Paste (Ctrl+V)"),
                            QStringLiteral("Add content from the <b>clipboard</b> to the document. "
                                           "Choose <i>Paste Special</i> for more options."),
                            SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(12)));
    auto *label = new QLabel;
    label->setPixmap(tip->grab());
    delete tip;
    return label;
}

QWidget *buttonsGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Tool tip, colour and link buttons"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(toolTipPicture());

    auto *swatches = new QHBoxLayout;
    swatches->addWidget(new ColorButton(QColor(0, 120, 215)));
    swatches->addWidget(new ColorButton(QColor(255, 200, 40)));
    auto *picker = new ColorPickerButton;
    picker->setColor(QColor(16, 124, 16));
    swatches->addWidget(picker);
    // By default a QLinearGradient uses logical coordinates and pads beyond its ends: painted
    // unchanged, x = 40 gives about (116, 58, 106), halfway between the two stops, and everything
    // right of 80 has the end colour.
    QLinearGradient gradient(0, 0, 80, 0);
    gradient.setColorAt(0, QColor(232, 17, 35));
    gradient.setColorAt(1, QColor(0, 99, 177));
    auto *gradientPicker = new ColorPickerButton;
    gradientPicker->setBrush(QBrush(gradient));
    swatches->addWidget(gradientPicker);
    swatches->addStretch();
    layout->addLayout(swatches);

    auto *links = new QHBoxLayout;
    auto *link = new TextLinkButton;
    link->setText(QStringLiteral("Select all"));
    links->addWidget(link);
    auto *web = new TextLinkButton;
    web->setWebStyle(true);
    web->setText(QStringLiteral("Unselect all"));
    web->setTextColor(QColor(0, 102, 204));
    links->addWidget(web);
    auto *combo = new TextLinkComboBox;
    combo->addItems({ QStringLiteral("is equal to"), QStringLiteral("begins with"), QStringLiteral("contains") });
    combo->setUseQuotes(true);
    combo->setTextColor(QColor(0, 102, 204));
    links->addWidget(combo);
    links->addStretch();
    layout->addLayout(links);
    layout->addStretch();
    return box;
}

// Arranges the groups in two columns. The menu stands beside both the switches and the tabs by
// spanning rows 0 and 1, and the buttons run across both columns in row 2.
QWidget *createBaseWidgetsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(switchesGroup(), 0, 0);
    grid->addWidget(menuGroup(), 0, 1, 2, 1);
    grid->addWidget(tabsGroup(), 1, 0);
    grid->addWidget(buttonsGroup(), 2, 0, 1, 2);
    // Row 3 is empty and the only one with a stretch factor, so it takes up spare height and the
    // groups stay together at the top.
    grid->setRowStretch(3, 1);
    return page;
}

} // namespace

// Runs during static initialisation and only stores the factory; the widgets are built when the
// gallery first shows the page. Order 13 sorts it ahead of pages with higher numbers, such as 40.
ORVANE_GALLERY_PAGE("basewidgets", "Base widgets", 13, createBaseWidgetsPage);
