/*
 * Connects the Office looks' public settings to the state in OfficeStylePrivate and adjusts
 * CommonStyle's sizes, rectangles, hints and pixmaps. The accent and active-tab setters return
 * early when nothing changes and otherwise write their fields between beginUpdate and endUpdate.
 * Polishing runs the base class first and then acts on the flags from OfficeDrawing::polishKinds.
 * The measuring methods mostly start from the CommonStyle result and correct it, while hints and
 * title bar rectangles for a QMdiSubWindow go directly to QProxyStyle.
 */
#include "officestyle.h"
#include "officestyle_p.h"

#include "officedrawing_p.h"

#include "dpihelpers.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

// The style set's configuration bundles, compiled into this library.
// Q_INIT_RESOURCE must not stand inside a namespace.
static void initStyleSetResources()
{
    // Naming a bundle here makes the linker keep it and registers its files even in a static
    // build. The name has to match the bundle's resource name, or linking fails.
    Q_INIT_RESOURCE(orvanestyle_photoshop);
    Q_INIT_RESOURCE(orvanestyle_office2013);
    Q_INIT_RESOURCE(orvanestyle_office2016);
    Q_INIT_RESOURCE(orvanestyle_vs2019);
    Q_INIT_RESOURCE(orvanestyle_images);
}

void OfficeDrawing::registerStyleSetResources()
{
    initStyleSetResources();
}

namespace {

// Indexed by the value of AccentColor, so the order must follow that enum. The first entry also
// serves as the fallback for values out of range.
const QRgb accentTable[] = { 0xFF2B579A, 0xFFA13537, 0xFF217346, 0xFF89A430, 0xFFD80073,
                             0xFFD04525, 0xFFE671B8, 0xFF7E3878, 0xFFE51400, 0xFF077265 };

} // namespace

// The bundles are registered in the base constructor, so they are available by the time a derived
// style's constructor body runs and loads its configuration.
OfficeStyle::OfficeStyle(OfficeStylePrivate &d)
    : CommonStyle(d)
{
    OfficeDrawing::registerStyleSetResources();
}

OfficeStyle::~OfficeStyle() = default;

// The cast is unchecked; it holds because the constructor accepts nothing but an
// OfficeStylePrivate.
OfficeStylePrivate &OfficeStyle::orv_d()
{
    return static_cast<OfficeStylePrivate &>(CommonStyle::orv_d());
}

const OfficeStylePrivate &OfficeStyle::orv_d() const
{
    return static_cast<const OfficeStylePrivate &>(CommonStyle::orv_d());
}

// Indexes 0 to 9 are valid. Others, including the -1 stored for a custom colour, give the first
// entry.
QColor OfficeStyle::accentTableColor(AccentColor accent)
{
    const int index = int(accent);
    if (index < 0 || index >= int(sizeof(accentTable) / sizeof(accentTable[0])))
        return QColor::fromRgb(accentTable[0]);
    return QColor::fromRgb(accentTable[index]);
}

QColor OfficeStyle::accentColor() const
{
    return orv_d().m_accentColor;
}

// Returns -1 cast to the enum after a custom colour was set. Feeding that to accentTableColor
// gives the first table colour, not the one in use; accentColor returns that one.
OfficeStyle::AccentColor OfficeStyle::accentIndexColor() const
{
    return AccentColor(orv_d().m_accentIndex);
}

// Compares colours, so passing the colour already in use returns early and keeps the current
// index, even one from the table.
void OfficeStyle::setAccentColor(const QColor &color)
{
    OfficeStylePrivate &d = orv_d();
    if (d.m_accentColor == color)
        return;
    d.beginUpdate(true);
    // Marks the colour as custom. If the old index stayed, choosing that table accent again would
    // look like no change and be skipped.
    d.m_accentIndex = -1;
    d.m_accentColor = color;
    d.endUpdate(true);
}

// Compares indexes, not colours: after a custom colour the index is -1, so a table accent is
// stored even when its colour is the same.
void OfficeStyle::setAccentColor(AccentColor accent)
{
    OfficeStylePrivate &d = orv_d();
    if (d.m_accentIndex == int(accent))
        return;
    d.beginUpdate(true);
    // Index and colour change together inside the update, so that whatever endUpdate refreshes
    // sees a matching pair.
    d.m_accentIndex = int(accent);
    d.m_accentColor = accentTableColor(accent);
    d.endUpdate(true);
}

bool OfficeStyle::isActiveTabAccented() const
{
    return orv_d().m_activeTabAccented;
}

void OfficeStyle::setActiveTabAccented(bool accented)
{
    OfficeStylePrivate &d = orv_d();
    if (d.m_activeTabAccented == accented)
        return;
    d.beginUpdate(true);
    d.m_activeTabAccented = accented;
    d.endUpdate(true);
}

bool OfficeStyle::isMDIWindowTitleIgnored() const
{
    return orv_d().m_mdiWindowTitleIgnored;
}

// Just stores the flag, as setPopupDecoration does with its value: unlike the accent setters,
// neither starts an update.
void OfficeStyle::setMDIWindowTitleIgnored(bool ignore)
{
    orv_d().m_mdiWindowTitleIgnored = ignore;
}

OfficeStyle::OfficePopupDecoration OfficeStyle::popupDecoration() const
{
    return orv_d().m_popupDecoration;
}

void OfficeStyle::setPopupDecoration(OfficePopupDecoration decoration)
{
    orv_d().m_popupDecoration = decoration;
}

// Only forwards, but is needed: once a class declares one polish overload, the base's others are
// hidden from calls made through that class.
void OfficeStyle::polish(QPalette &palette)
{
    CommonStyle::polish(palette);
}

void OfficeStyle::polish(QApplication *application)
{
    CommonStyle::polish(application);
}

void OfficeStyle::unpolish(QApplication *application)
{
    CommonStyle::unpolish(application);
}

void OfficeStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    using namespace OfficeDrawing;
    const quint32 kinds = polishKinds(widget);
    if ((kinds & PolishHovers) != 0)
        widget->setAttribute(Qt::WA_Hover);
    // These views paint their rows on the viewport, so hover tracking is set there. A widget is at
    // most one of these four classes, so the chain stops at the first match.
    if ((kinds & PolishListView) != 0)
        static_cast<QListView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if ((kinds & PolishTreeView) != 0)
        static_cast<QTreeView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if ((kinds & PolishTableView) != 0)
        static_cast<QTableView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if ((kinds & PolishTabBar) != 0)
        static_cast<QTabBar *>(widget)->setExpanding(false);

    if ((kinds & PolishMdiArea) != 0) {
        auto *area = static_cast<QMdiArea *>(widget);
        // The old background must be saved before it is replaced, or unpolish would have only the
        // Dark brush to restore.
        orv_d().saveMdiAreaBackground(area);
        area->setBackground(area->palette().brush(QPalette::Dark));
    } else if ((kinds & PolishRibbonBar) != 0) {
        widget->setAttribute(Qt::WA_MacSmallSize);
    } else if ((kinds & PolishTipLabel) != 0) {
        widget->setContentsMargins(3, 4, 4, 4);
    }
}

void OfficeStyle::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
    if (widget == nullptr)
        return;
    // The kinds are asked for again instead of being remembered from polish, so the same class
    // tests decide what is undone.
    const quint32 kinds = OfficeDrawing::polishKinds(widget);
    if ((kinds & OfficeDrawing::PolishRibbonBar) != 0)
        widget->setAttribute(Qt::WA_MacSmallSize, false);
    else if ((kinds & OfficeDrawing::PolishMdiArea) != 0)
        orv_d().restoreMdiAreaBackground(static_cast<QMdiArea *>(widget));
}

QSize OfficeStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    const QSize base = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    QSize size = base;
    switch (type) {
    // Example: a submenu item without icon or tab, base size 100 x 24 and maxIconWidth 0. The
    // height becomes 22 and the width 100 - 6 + 12 = 106; the result is 106 + 22 + 12 + 15 = 155
    // wide. The height is added to the width as room for a square column.
    case CT_MenuItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (item == nullptr)
            return QSize(-1, -1);
        int w = base.width();
        int h = base.height();
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            // A plain separator is 9 high. One with a caption is at least 22: a font height of 14
            // gives 20, raised to 22, and 18 gives 24.
            h = item->text.isEmpty() ? 9 : qMax(item->fontMetrics.height() + 6, 22);
        } else if (item->icon.isNull()) {
            h = base.height() - 2;
            w -= 6;
        } else {
            const int e = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
            // Leaves 4 pixels beyond the icon's actual height, so a 16-pixel icon needs at least
            // 20.
            h = qMax(h, item->icon.actualSize(QSize(e, e), QIcon::Normal, QIcon::Off).height() + 4);
        }
        // A tab separates the text from its shortcut. The cases exclude each other, so an item
        // with a shortcut gets 20 and neither the submenu's 12 nor the bold allowance.
        if (item->text.contains(QLatin1Char('\t'))) {
            w += 20;
        } else if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            w += 12;
        } else if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
            QFont bold = item->font;
            bold.setWeight(QFont::Bold);
            // Adds just the extra width that the bold face needs over the item's own font.
            w += orv_horizontalAdvanceFont(QFontMetrics(bold), item->text)
                - orv_horizontalAdvanceFont(QFontMetrics(item->font), item->text);
        }
        // The menu item's measure is final even when empty.
        return QSize(w + h + qMax(item->maxIconWidth, 12) + 15, h);
    }
    case CT_MenuBarItem:
        if (!base.isEmpty())
            size = base + QSize(16, 5);
        break;
    case CT_ItemViewItem:
        // The margin counts twice, once above and once below the item.
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, option, widget);
        break;
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            int w = base.width();
            int h = base.height();
            // Room for the default-button frame on both sides. With an indicator of 1 and no
            // scaling, e is 2 and the minimum is 77 x 25.
            const int e = (button->features & QStyleOptionButton::AutoDefaultButton)
                ? 2 * proxy()->pixelMetric(PM_ButtonDefaultIndicator, option, widget)
                : 0;
            const int minimumWidth = e + CommonStylePrivate::dpiScaled(75, widget);
            // A button without text, such as one with only an icon, keeps its narrower width; the
            // minimum height applies to it all the same.
            if (w < minimumWidth && !button->text.isEmpty())
                w = minimumWidth;
            h = qMax(h, e + CommonStylePrivate::dpiScaled(23, widget));
            size = QSize(w, h);
        }
        break;
    default:
        break;
    }
    // If the adjusted size has no area, the unadjusted CommonStyle measure is returned.
    if (size.isEmpty())
        return CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    return size;
}

QRect OfficeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                  const QWidget *widget) const
{
    if (control == CC_TitleBar && widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_ComboBox && subControl == SC_ComboBoxArrow) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            const QRect &o = combo->rect;
            const int fw = combo->frame ? CommonStylePrivate::dpiScaled(2, widget) : 0;
            const int bw = CommonStylePrivate::dpiScaled(16, widget);
            // The arrow takes the full height at the right edge: in a framed box 100 wide at x =
            // 0, unscaled, it starts at 82 and is 18 wide. visualRect then mirrors it to the left
            // edge for right-to-left layouts.
            r = QRect(o.x() + o.width() - fw - bw, o.y(), fw + bw, o.height());
            r = visualRect(combo->direction, combo->rect, r);
        }
    } else if (control == CC_Slider) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            const int t = proxy()->pixelMetric(PM_SliderTickmarkOffset, option, widget);
            const bool horizontal = slider->orientation == Qt::Horizontal;
            // Moves groove and handle away from the tick marks: marks above push them down by t,
            // marks below push them up, and marks on both sides cancel out. For a vertical slider
            // Qt uses the same flags for left and right.
            int shift = 0;
            if (slider->tickPosition & QSlider::TicksAbove)
                shift += t;
            if (slider->tickPosition & QSlider::TicksBelow)
                shift -= t;
            QPoint c = slider->rect.center();
            if (subControl == SC_SliderGroove) {
                // Only the thickness is replaced; the groove keeps its length from CommonStyle and
                // is centred on the shifted middle.
                const int k = CommonStylePrivate::dpiScaled(7, widget);
                if (horizontal) {
                    r.setHeight(k);
                    c.ry() += shift;
                } else {
                    r.setWidth(k);
                    c.rx() += shift;
                }
                r.moveCenter(c);
            } else if (subControl == SC_SliderHandle) {
                // Asked with the slider's option and widget, so that the
                // configuration's per-class slider rows apply.
                const int thickness = proxy()->pixelMetric(PM_SliderThickness, option, widget);
                const int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
                // The handle's start along the slider stays as CommonStyle placed it for the
                // current value; only its size and its position across the slider are set here.
                if (horizontal) {
                    r.setHeight(thickness);
                    r.setWidth(length);
                    r.moveTop(c.y() + shift - thickness / 2);
                } else {
                    r.setWidth(thickness);
                    r.setHeight(length);
                    r.moveLeft(c.x() + shift - thickness / 2);
                }
            }
        }
    }
    return r;
}

int OfficeStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    switch (hint) {
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
        return 1;
    case SH_ToolTip_Mask:
        // The type and version are checked before the cast below. Without a matching return object
        // the hint falls through to CommonStyle.
        if (option != nullptr && returnData != nullptr && returnData->version <= 1
            && returnData->type == QStyleHintReturn::SH_Mask) {
            const QRect &r = option->rect;
            QRegion region(r);
            // Cuts the four corner pixels out of the mask. QRect's right and bottom are the last
            // column and row inside, so no offset is needed.
            region -= QRect(r.left(), r.top(), 1, 1);
            region -= QRect(r.right(), r.top(), 1, 1);
            region -= QRect(r.right(), r.bottom(), 1, 1);
            region -= QRect(r.left(), r.bottom(), 1, 1);
            static_cast<QStyleHintReturnMask *>(returnData)->region = region;
            return 1;
        }
        break;
    default:
        break;
    }
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

QPixmap OfficeStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    if (pixmap == SP_ArrowUp) {
        // Without an option the arrow counts as enabled and is drawn black.
        const bool disabled = option != nullptr && !(option->state & State_Enabled);
        const QPixmap result = orv_d().standardPixmap(QStringLiteral("Image_ShadedArrowUp"),
                                                      disabled ? CommonStylePrivate::Gray : CommonStylePrivate::Black,
                                                      widget);
        // A missing image is no error: the request falls through to CommonStyle.
        if (!result.isNull())
            return result;
    }
    return CommonStyle::standardPixmap(pixmap, option, widget);
}
