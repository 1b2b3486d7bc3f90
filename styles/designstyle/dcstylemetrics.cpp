// Metrics, sizes, hints and rectangles measured on the design's components.
#include "dcstyle.h"
#include "dcstyle_p.h"

#include "gridheaderstyleoption.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QFontMetricsF>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

#include <cmath>

using namespace dc;

namespace {

typedef DCStyleResource R;

// Tests the class by name through the meta-object, subclasses included, so widget classes can be
// recognised without their headers. A null widget inherits nothing, which lets callers pass on the
// widget pointer unchecked.
bool inheritsClass(const QWidget *widget, const char *name)
{
    return widget != nullptr && widget->inherits(name);
}

// The marker rectangle is how a part lookup says that the component has no such part. Test for it
// before using a rectangle's numbers, since it would otherwise be converted to pixels like a real
// size.
bool isMarker(const QRectF &rect)
{
    return rect == DCStyleResource::markerRect();
}

// Whether the tab holds Qt's close button on the side the element places.
bool holdsCloseButton(QStyle::SubElement element, const QStyleOption *option, const QWidget *widget)
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    if (tab == nullptr || bar == nullptr || tab->tabIndex < 0)
        return false;
    const QTabBar::ButtonPosition side =
        element == QStyle::SE_TabBarTabLeftButton ? QTabBar::LeftSide : QTabBar::RightSide;
    // A tab without a button on that side gives a null widget, for which inheritsClass answers
    // false.
    return inheritsClass(bar->tabButton(tab->tabIndex, side), "CloseButton");
}

// The close button as large as the option asks, over the glyph the design
// draws, kept inside its tab.
QRect closeButtonOverGlyph(const QRect &glyph, const QStyleOptionTab *tab, QStyle::SubElement element)
{
    QSize size = element == QStyle::SE_TabBarTabLeftButton ? tab->leftButtonSize : tab->rightButtonSize;
    // The order matters: the size first grows to cover the glyph and is then cut to the tab, so
    // the tab wins. A 16x16 button over an 8x8 glyph in a tab 14 high becomes 16x14.
    size = size.expandedTo(glyph.size()).boundedTo(tab->rect.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(glyph.center());
    const QRect &t = tab->rect;
    // QRect's right() is left() + width - 1, hence the + 1. In a tab covering 0 to 99, a button 16
    // wide may start at 84 at most and then ends exactly at 99. Because the size was bounded by
    // the tab above, the lower limit never passes the upper one.
    r.moveLeft(qBound(t.left(), r.left(), t.right() - r.width() + 1));
    r.moveTop(qBound(t.top(), r.top(), t.bottom() - r.height() + 1));
    return r;
}

// A design's text part of an editor, grown (about its middle, within the
// editor) to a line of the editor's font where the editor is tall enough:
// an editor laid out lower than its size hint, or a box's editor inside
// the box's text part, still shows its line whole where it can.
QRect holdingLine(const DCStylePrivate &d, const QRect &text, const QStyleOption *option)
{
    // While holdEditLine measures, the design's bare text part is returned. If it were grown here,
    // the measuring loop would see a line that already fits and would stop before enlarging the
    // editor.
    if (option == nullptr || !text.isValid() || d.measuringEditLine)
        return text;
    const int line = option->fontMetrics.lineSpacing();
    if (text.height() >= line)
        return text;
    const QRect &bounds = option->rect;
    const int height = qMin(line, bounds.height());
    if (height <= text.height())
        return text;
    // Half of the added height goes above the text, then the result is pushed back inside the
    // editor. With an editor of rows 0 to 19, text at 4 with height 12 and a line of 16, the top
    // becomes 4 - 2 = 2, within the limits 0 and 4, and the text covers rows 2 to 17.
    const int top = qBound(bounds.top(), text.top() - (height - text.height()) / 2, bounds.bottom() + 1 - height);
    return QRect(text.left(), top, text.width(), height);
}

// Whether a group box's title is drawn in a font other than the design's:
// one the application chose, or the box's own. The design lays its title
// out for its own font; only then does the title's room follow the text.
bool titleInOtherFont(const DCStylePrivate &d, const QStyleOption *option, const QWidget *widget)
{
    if (d.isApplicationFontChosen())
        return true;
    // Compares with the font the application gives this widget's class, so a font set on the box
    // itself is noticed even when the application font was left alone. Without a widget there is
    // nothing to compare and the answer is false.
    return widget != nullptr && DCStylePrivate::optionFont(option, widget) != QApplication::font(widget);
}

int titleWidth(const QStyleOptionGroupBox *group)
{
    // The mnemonic flag leaves the marking ampersand out of the width: "&Name" is measured as
    // "Name".
    return group->fontMetrics.size(Qt::TextShowMnemonic, group->text).width();
}

// A group box's title rectangle as the design places it, grown along the
// line (away from the check box) to hold the title in the box's font, within
// the box.
QRect holdingTitle(const DCStylePrivate &d, const QRect &title, const QStyleOption *option, const QWidget *widget)
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (group == nullptr || group->text.isEmpty() || !title.isValid() || !titleInOtherFont(d, option, widget))
        return title;
    const int width = titleWidth(group);
    const QRect &bounds = option->rect;
    QRect r = title;
    // The edge at the start of the reading direction stays and the other one moves. Left to right,
    // a title from 20 to 59 with a text 70 wide ends at 20 + 70 - 1 = 89; right to left, a title
    // ending at 99 starts at 99 + 1 - 70 = 30. The inner comparison keeps a title that is already
    // wide enough, the outer one stops at the box.
    if (option->direction == Qt::RightToLeft)
        r.setLeft(qMax(qMin(r.left(), r.right() + 1 - width), bounds.left()));
    else
        r.setRight(qMin(qMax(r.right(), r.left() + width - 1), bounds.right()));
    return r;
}

// A group box's size as the design measures it, made wide enough for its
// title in the box's font, with the room the design keeps before the title
// and, after it, the frame's own margin.
QSize roomForTitle(const DCStylePrivate &d, const QStyle *style, const QStyleOption *option, const QSize &size,
                   const QWidget *widget)
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (group == nullptr || group->text.isEmpty() || !size.isValid() || !titleInOtherFont(d, option, widget))
        return size;
    // The box is laid out on a copy at the origin and from left to right, whatever its own
    // direction. That way title.left() is directly the room before the title, and the same width
    // results for both directions. Growth of the title by holdingTitle does not disturb this,
    // since it moves the right edge only.
    QStyleOptionGroupBox copy = *group;
    copy.rect = QRect(QPoint(0, 0), size);
    copy.direction = Qt::LeftToRight;
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &copy, QStyle::SC_GroupBoxLabel, widget);
    const QRect contents = style->subControlRect(QStyle::CC_GroupBox, &copy, QStyle::SC_GroupBoxContents, widget);
    if (!title.isValid())
        return size;
    // A box 200 wide whose contents end at 191 keeps 200 - 1 - 191 = 8 after the title. With the
    // title starting at 12 and 190 wide, the sum is 12 + 190 + 8 = 210 and the box grows to it; a
    // narrower title leaves the 200 alone. The height is never changed.
    const int after = contents.isValid() ? qMax(0, size.width() - 1 - contents.right()) : 0;
    return QSize(qMax(size.width(), title.left() + titleWidth(group) + after), size.height());
}

// The rectangle an editor of the kind draws its text in, at the size: a
// line edit's contents, or within a box's edit field the contents of the
// editor the box lays there (a box without one draws its text in the field).
QRect editTextRect(const QStyle *style, QStyle::ContentsType type, const QStyleOption *option, const QSize &size,
                   const QWidget *widget)
{
    // The trial size is put into a copy of the option, so the caller's option keeps its rectangle.
    // An option of the wrong kind leaves an invalid rectangle, which holdEditLine takes as the
    // sign to stop.
    const QRect rect(QPoint(0, 0), size);
    QRect field;
    if (type == QStyle::CT_LineEdit) {
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            QStyleOptionFrame copy = *frame;
            copy.rect = rect;
            return style->subElementRect(QStyle::SE_LineEditContents, &copy, widget);
        }
        return QRect();
    }
    if (type == QStyle::CT_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            QStyleOptionSpinBox copy = *spin;
            copy.rect = rect;
            field = style->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxEditField, widget);
        }
    } else if (type == QStyle::CT_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            QStyleOptionComboBox copy = *combo;
            copy.rect = rect;
            field = style->subControlRect(QStyle::CC_ComboBox, &copy, QStyle::SC_ComboBoxEditField, widget);
        }
    }
    // Only a line edit directly below the box counts as its editor; one nested deeper is passed
    // over. Without a widget, or without a valid field to lay the editor in, the search is skipped
    // and the field itself is the answer.
    const auto *editor = widget != nullptr && field.isValid()
        ? widget->findChild<const QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (editor == nullptr)
        return field;
    // The box's editor draws no frame.
    QStyleOptionFrame frame;
    // initFrom supplies the editor's font, direction and state, but also its present geometry,
    // which has nothing to do with the size being tried. The rectangle is therefore replaced by
    // one of the field's size.
    frame.initFrom(editor);
    frame.rect = QRect(QPoint(0, 0), field.size());
    frame.lineWidth = 0;
    frame.midLineWidth = 0;
    // The editor's own style is asked, as it may differ from the box's. Its answer counts from the
    // editor's corner and is moved to the field's place, so the caller gets box coordinates.
    return editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, editor).translated(field.topLeft());
}

// A design lays an editor's text inside margins of its own, a box's text
// inside its editor's too, and a spin box at the design's size whatever
// its text: the size grows until the text rectangle holds a line of the
// editor's font, descenders and accents whole, at any font size, and a
// box's text as wide as the box measured it, with the editor's margins.
QSize holdEditLine(const DCStylePrivate &d, const QStyle *style, QStyle::ContentsType type, const QStyleOption *option,
                   const QSize &contentsSize, QSize size, const QWidget *widget)
{
    if (option == nullptr)
        return size;
    const int line = option->fontMetrics.lineSpacing();
    // A line edit puts no demand on the width, so its loop changes the height only. The boxes ask
    // for the measured contents plus 4 pixels for the editor's margins: contents of 60 need a text
    // rectangle at least 64 wide.
    const int width = type == QStyle::CT_LineEdit ? 0 : contentsSize.width() + 4;
    // The design's own text part: the hint gives it the room.
    const QScopedValueRollback<bool> measuring(d.measuringEditLine, true);
    // The design's parts may round: a few steps settle it.
    for (int step = 0; step < 4; ++step) {
        const QRect text = editTextRect(style, type, option, size, widget);
        if (!text.isValid() || (text.height() >= line && text.width() >= width))
            break;
        // Adds just what is lacking and measures again. With a line of 20 and a text part 14 high,
        // a height of 22 becomes 28; if rounding then leaves the part at 19, the next step adds
        // the last pixel. Nothing is ever taken away, so the design's size is the least result.
        size.rheight() += qMax(0, line - text.height());
        size.rwidth() += qMax(0, width - text.width());
    }
    return size;
}

} // namespace

// Each metric is read off the component that draws the part, converted with toPixels, and falls
// back to the engine where the design has no such component or part. The switch works on an
// unsigned value because CommonStyle adds metrics of its own to Qt's enumeration.
int DCStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    // Names the base class explicitly, which bypasses virtual dispatch. A plain pixelMetric call
    // here would come back to this method with the same arguments and never end.
    auto engine = [&] { return CommonStyle::pixelMetric(metric, option, widget); };
    // A measure of a part the component lacks is the engine's, never -1 pixel.
    auto partWidth = [&](StyleComponent *c, const char *part, bool width) {
        if (c == nullptr)
            return engine();
        const QRectF r = R::partRect(c, QLatin1String(part));
        if (isMarker(r))
            return engine();
        return d.toPixels(width ? r.width() : r.height(), widget);
    };
    switch (uint(metric)) {
    case PM_MenuButtonIndicator:
        if (inheritsClass(widget, "RibbonButton") || inheritsClass(widget, "RibbonGalleryButton"))
            return engine();
        // For push buttons the arrow's room is added in sizeFromContents, from the design's
        // [MenuArrow] part. QPushButton adds this metric to its size hint as well, so another
        // value would count the arrow twice.
        return 0;
    case PM_TabBarTabOverlap:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarBaseOverlap:
        // A design's tab holds its own room around the label; without one
        // the engine draws the tab, and labels would touch each other.
        if (d.findControlComponent(widget, CE_TabBarTab, option) == nullptr)
            return engine();
        return 0;
    case PM_MenuPanelWidth:
    case PM_MenuBarPanelWidth:
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
    case PM_ToolTipLabelFrameWidth:
    case PM_TabBarIconSize:
        return 0;
    case PM_DefaultFrameWidth:
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            // A combo box gets the height of the design's menu separator as its frame width. The
            // option is built here because the one passed in describes something other than a menu
            // item, and the separator type is what selects the component.
            QStyleOptionMenuItem item;
            item.initFrom(combo);
            item.menuItemType = QStyleOptionMenuItem::Separator;
            if (StyleComponent *c = d.findControlComponent(widget, CE_MenuItem, &item))
                return d.toPixels(R::componentSize(c).height(), widget);
        }
        return engine();
    case PM_ScrollBarExtent:
        if (StyleComponent *c = d.findComplexComponent(widget, CC_ScrollBar, option))
            return d.toPixels(R::componentSize(c).width(), widget);
        return engine();
    case PM_ScrollBarSliderMin:
        if (d.findComplexComponent(widget, CC_ScrollBar, option) != nullptr)
            return 5;
        return engine();
    case PM_SliderLength: {
        // Qt's common style, the engine's fall-back, measures no slider at
        // all: the proxied base style does.
        StyleComponent *c = d.findComplexComponent(widget, CC_Slider, option);
        // A missing component is turned into the marker, so the single test below covers both a
        // design without a slider and a slider without a [Slider] part.
        const QRectF r = c != nullptr ? R::partRect(c, QStringLiteral("[Slider]")) : R::markerRect();
        if (isMarker(r))
            return baseStyle() != nullptr ? baseStyle()->pixelMetric(metric, option, widget) : engine();
        return d.toPixels(r.width(), widget);
    }
    case PM_SliderThickness:
    case PM_SliderControlThickness:
    case PM_SliderTickmarkOffset:
    case PM_SliderSpaceAvailable:
        // These measures are not read from the design at all. The component is looked up only to
        // decide who answers: the engine when the design draws the slider, the base style when it
        // does not, so that drawing and measuring stay with the same style.
        if (baseStyle() != nullptr && d.findComplexComponent(widget, CC_Slider, option) == nullptr)
            return baseStyle()->pixelMetric(metric, option, widget);
        return engine();
    case PM_DockWidgetSeparatorExtent:
    case PM_DockWidgetHandleExtent:
    case PM_SplitterWidth:
        if (StyleComponent *c = d.findControlComponent(widget, CE_Splitter, option))
            return d.toPixels(R::componentSize(c).width(), widget);
        return engine();
    case PM_DockWidgetFrameWidth:
        if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_FrameDockWidget, option))
            return d.toPixels(R::frameWidth(c), widget);
        return engine();
    case PM_TitleBarHeight:
        return partWidth(d.findComplexComponent(widget, CC_TitleBar, option), "[TitleBar]", false);
    case PM_MenuScrollerHeight:
        if (StyleComponent *c = d.findControlComponent(widget, CE_MenuScroller, option))
            return d.toPixels(R::componentSize(c).height(), widget);
        return engine();
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        if (inheritsClass(widget, "QComboBox"))
            return 0;
        if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_PanelMenu, option)) {
            const QMarginsF m = R::contentFrameMargins(c);
            // Qt knows one horizontal and one vertical menu margin, the design has four sides, so
            // the two opposite ones are averaged: 4 on the left and 8 on the right give 6 units
            // before the conversion to pixels.
            return metric == PM_MenuHMargin ? d.toPixels((m.left() + m.right()) / 2, widget)
                                            : d.toPixels((m.top() + m.bottom()) / 2, widget);
        }
        return engine();
    case PM_MenuTearoffHeight:
        return inheritsClass(widget, "PopupMenu") ? 0 : engine();
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
        if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_PanelMenuBar, option)) {
            const QMarginsF m = R::contentFrameMargins(c);
            // Unlike the menu margins above, these take the top or the left side alone; the bottom
            // and right margins of the panel do not enter.
            return d.toPixels(metric == PM_MenuBarVMargin ? m.top() : m.left(), widget);
        }
        return engine();
    case PM_MdiSubWindowFrameWidth:
        if (StyleComponent *c = d.findComplexComponent(widget, CC_TitleBar, option))
            return d.toPixels(R::frameWidth(c), widget);
        return engine();
    case PM_TabBarScrollButtonWidth:
        return 16;
    case PM_ToolBarFrameWidth:
        if (d.findControlComponent(widget, CE_ToolBar, option) != nullptr)
            return -1;
        return engine();
    case PM_ToolBarHandleExtent:
        return partWidth(d.findControlComponent(widget, CE_ToolBar, option), "[Grip]", true);
    case PM_ToolBarExtensionExtent:
        return partWidth(d.findControlComponent(widget, CE_ToolBar, option), "[More]", true);
    case PM_ToolBarSeparatorExtent:
        if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_IndicatorToolBarSeparator, option))
            return d.toPixels(R::componentSize(c).width(), widget);
        return engine();
    case PM_ToolBarIconSize:
    case PM_ButtonIconSize:
    case PM_TitleBarButtonIconSize:
    case PM_SmallIconSize:
    case PM_LargeIconSize: {
        // The general small and large icon sizes follow the design only for ribbon buttons. For
        // other widgets they stay the engine's, while the tool bar, button and title bar sizes are
        // always tried against the tool button component.
        if ((metric == PM_SmallIconSize || metric == PM_LargeIconSize) && !inheritsClass(widget, "RibbonButton"))
            return engine();
        const int element = metric == PM_LargeIconSize ? int(CommonStyle::CC_RibbonButton) : int(CC_ToolButton);
        StyleComponent *c = d.findComplexComponent(widget, element, option);
        if (c == nullptr)
            return engine();
        const QRectF r = R::partRect(c, QStringLiteral("[:icon]"));
        if (isMarker(r))
            return engine();
        // The metric is a single side of a square, so the shorter side is taken: an icon part of
        // 20x16 units gives 16 and the icon stays inside the part.
        const int side = d.toPixels(qMin(r.width(), r.height()), widget);
        if (metric == PM_LargeIconSize) {
            // A design without a large ribbon button measures it by its
            // small tool button: that glyph is no large icon.
            if (side <= pixelMetric(PM_SmallIconSize, option, widget))
                return engine();
        }
        return side;
    }
    case PM_DockWidgetTitleMargin:
        if (d.findControlComponent(widget, CE_DockWidgetTitle, option) != nullptr)
            return 0;
        return engine();
    case PM_DockWidgetTitleBarButtonMargin:
        // Half of the title component's height serves as the margin, so a title 24 units high
        // gives 12 units.
        if (StyleComponent *c = d.findControlComponent(widget, CE_DockWidgetTitle, option))
            return d.toPixels(R::componentSize(c).height() / 2, widget);
        return engine();
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin: {
        // The component that supplies the margins depends on the widget: tool bars and ribbon bars
        // use their own, anything else the shaped frame. The order of the tests matters only for a
        // class that would inherit both names.
        StyleComponent *c = nullptr;
        if (inheritsClass(widget, "QToolBar"))
            c = d.findControlComponent(widget, CE_ToolBar, option);
        else if (inheritsClass(widget, "RibbonBar"))
            c = d.findPrimitiveComponent(widget, int(CommonStyle::PE_RibbonBarFrame), option);
        else
            c = d.findControlComponent(widget, CE_ShapedFrame, option);
        // A design without a frame component gives forms the margins of
        // the standard styles, or labels would touch the window's edge.
        if (c == nullptr)
            return engine();
        const QMarginsF m = R::contentFrameMargins(c);
        // Four times -1 means that the component has no content frame. Passing it on would give
        // the layout negative margins, so the engine's are used.
        if (m == QMarginsF(-1, -1, -1, -1))
            return engine();
        switch (metric) {
        case PM_LayoutLeftMargin: return d.toPixels(m.left(), widget);
        case PM_LayoutTopMargin: return d.toPixels(m.top(), widget);
        case PM_LayoutRightMargin: return d.toPixels(m.right(), widget);
        default: return d.toPixels(m.bottom(), widget);
        }
    }
    case PM_LayoutHorizontalSpacing:
        // The spacings are settings kept on the private object; no component is measured and
        // toPixels is not applied.
        return int(d.layoutHorizontalSpacing);
    case PM_LayoutVerticalSpacing:
        return int(d.layoutVerticalSpacing);
    case PM_TabCloseIndicatorWidth:
    case PM_TabCloseIndicatorHeight: {
        // The button is the target the user clicks: as large as the standard
        // styles make it, the design's small glyph drawn in its middle.
        const QRect r = subElementRect(SE_TabBarTabLeftButton, option, widget);
        // The larger of both sizes wins: an engine size of 16 over a glyph 8 wide stays 16, while
        // a glyph 20 wide makes it 20. closeButtonOverGlyph later centres the button of this size
        // on the glyph.
        return qMax(engine(), metric == PM_TabCloseIndicatorWidth ? r.width() : r.height());
    }
    case PM_ScrollView_ScrollBarOverlap:
        // Transient bars float over the contents, so they overlap by their whole width; others
        // take room of their own and overlap by nothing. Both questions go through the proxy, so a
        // style wrapped around this one can change either answer.
        if (proxy()->styleHint(SH_ScrollBar_Transient, option, widget) != 0)
            return proxy()->pixelMetric(PM_ScrollBarExtent, option, widget);
        return 0;
    case PM_TreeViewIndentation:
        if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_IndicatorBranch, option))
            return d.toPixels(R::componentSize(c).width(), widget);
        return engine();
    case PM_HeaderDefaultSectionSizeHorizontal:
    case PM_HeaderDefaultSectionSizeVertical:
        if (StyleComponent *c = d.findControlComponent(widget, CE_Header, option)) {
            const QSizeF s = R::componentSize(c);
            return d.toPixels(metric == PM_HeaderDefaultSectionSizeHorizontal ? s.width() : s.height(), widget);
        }
        return engine();
    case CommonStyle::PM_RibbonTabPageOverlap:
        // The bottom margin of the ribbon tab bar's content frame is the strip it shares with the
        // page beneath it.
        if (StyleComponent *c = d.findControlComponent(widget, int(CommonStyle::CE_RibbonTabBar), option))
            return d.toPixels(R::contentFrameMargins(c).bottom(), widget);
        return engine();
    default:
        return engine();
    }
}

// Works in three steps. The first switch maps the contents type to a component family and element,
// the second corrects the contents size or measures the text, and the end lets the component
// compute its size around that, turns it with the request's transform and converts it to pixels.
// Two units are in play: size holds pixels, while text and everything the component returns are
// design units.
QSize DCStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    auto engine = [&] { return CommonStyle::sizeFromContents(type, option, contentsSize, widget); };
    DCStylePrivate::Family family = DCStylePrivate::ControlFamily;
    int element = -1;
    // Marks the types whose contents get two more pixels in width. It acts on size, so it has an
    // effect only where no text was measured in the second switch.
    bool plusTwo = false;
    switch (uint(type)) {
    case CT_PushButton: element = CE_PushButton; plusTwo = true; break;
    case CT_CheckBox: element = CE_CheckBox; plusTwo = true; break;
    case CT_RadioButton: element = CE_RadioButton; plusTwo = true; break;
    case CT_ToolButton:
    case 0xF0000002u:
        // The later switch casts the option to a tool button without checking again, so any other
        // option has to leave here. The progress bar and the 0xF0000003 case are guarded for the
        // same reason.
        if (qstyleoption_cast<const QStyleOptionToolButton *>(option) == nullptr)
            return engine();
        // A ribbon button passes no contents size: the design's rule, which
        // measures the text alone, would leave no room for the icon. The
        // engine lays out icon and text as under every other style.
        if (uint(type) == 0xF0000002u && inheritsClass(widget, "RibbonButton"))
            return engine();
        family = DCStylePrivate::ComplexFamily;
        element = CC_ToolButton;
        break;
    case CT_ComboBox: family = DCStylePrivate::ComplexFamily; element = CC_ComboBox; plusTwo = true; break;
    case CT_Splitter: return contentsSize;
    case CT_ProgressBar:
        if (qstyleoption_cast<const QStyleOptionProgressBar *>(option) == nullptr)
            return engine();
        element = CE_ProgressBar;
        break;
    case CT_MenuItem: element = CE_MenuItem; break;
    case CT_MenuBarItem: element = CE_MenuBarItem; plusTwo = true; break;
    case CT_MenuBar: family = DCStylePrivate::PrimitiveFamily; element = PE_PanelMenuBar; break;
    case CT_TabBarTab: element = CE_TabBarTab; plusTwo = true; break;
    case CT_Slider: family = DCStylePrivate::ComplexFamily; element = CC_Slider; break;
    case CT_ScrollBar: family = DCStylePrivate::ComplexFamily; element = CC_ScrollBar; break;
    case CT_LineEdit: family = DCStylePrivate::PrimitiveFamily; element = PE_PanelLineEdit; plusTwo = true; break;
    case CT_SpinBox: family = DCStylePrivate::ComplexFamily; element = CC_SpinBox; break;
    case CT_SizeGrip: element = CE_SizeGrip; break;
    case CT_TabWidget: family = DCStylePrivate::PrimitiveFamily; element = PE_FrameTabWidget; break;
    case CT_HeaderSection:
        // The grid's header shares the contents type with Qt's header views and is told apart by
        // the option's type number, which also selects a complex component instead of a control.
        // The same test is repeated wherever the two differ further down.
        if (option != nullptr && option->type == GridHeaderStyleOption::Type) {
            family = DCStylePrivate::ComplexFamily;
            element = int(CommonStyle::CC_GridHeaderSection);
        } else {
            element = CE_Header;
        }
        break;
    case CT_GroupBox: family = DCStylePrivate::ComplexFamily; element = CC_GroupBox; break;
    case CT_MdiControls: family = DCStylePrivate::ComplexFamily; element = CC_MdiControls; break;
    case CT_ItemViewItem: element = CE_ItemViewItem; break;
    case 0xF0000003u:
        if (qstyleoption_cast<const QStyleOptionToolButton *>(option) == nullptr || option->version < 101)
            return engine();
        family = DCStylePrivate::ComplexFamily;
        element = int(CommonStyle::CC_RibbonSystemButton);
        break;
    case 0xF0000004u: element = int(CommonStyle::CE_ToggleSwitch); plusTwo = true; break;
    case 0xF0000005u: element = CE_ToolBoxTab; break;
    default:
        return engine();
    }
    // The request carries the component and the transform that turns it to the widget's
    // orientation. Sizes are computed in the component's own orientation first and only then
    // mapped, so contents sizes of turned controls must be brought to that orientation beforehand.
    const DCStyleDrawRequest request = d.resolveMeasure(family, widget, element, option);
    StyleComponentRoot *c = request.component;
    if (c == nullptr && (uint(type) == CT_MenuItem || uint(type) == CT_MenuBarItem) && baseStyle() != nullptr) {
        // Without a component the item is drawn as the base style draws it:
        // the base style measures it too, or it would shorten the text to its
        // own layout, and menu bar titles would run into each other.
        return baseStyle()->sizeFromContents(type, option, contentsSize, widget);
    }
    if (c == nullptr)
        return engine();
    // The number of pixels in one design unit for this widget: pixels are divided by it to reach
    // units, and units are multiplied by it to reach pixels.
    const double k = d.unitFactor(widget);
    QSizeF size(contentsSize);
    // The negative size is invalid and stands for "no text measured". A measured empty text, 0x0,
    // is valid and is used as it is, so the two must not be mixed up.
    QSizeF text(-1, -1);
    // Measured as drawn: a caption's ampersand marks its mnemonic, data's is text.
    auto measure = [&](const QString &string, bool wrap, bool mnemonic = false) {
        // The font is converted to design units before measuring, so the result can go to the
        // component directly, without the division by k that the contents size needs.
        return R::textSize(c, d.toUnitFont(DCStylePrivate::optionFont(option, widget), widget), string, wrap,
                           d.designTextSize(), mnemonic ? int(Qt::TextShowMnemonic) : 0);
    };
    switch (uint(type)) {
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // The text is drawn beside a design's icon part, not under it:
            // the icon's room stays in the measure.
            if (!button->icon.isNull() && (button->text.isEmpty() || R::findPart(c, QStringLiteral("[:icon]")) == nullptr))
                size.setWidth(size.width() - (button->iconSize.width() + 4));
            // The design lays its menu arrow over the end of the text area;
            // the text keeps clear of it when drawn, so the arrow's room and
            // a gap are added to the text's.
            if (button->features & QStyleOptionButton::HasMenu) {
                const QRectF arrow = R::partRect(c, QStringLiteral("[MenuArrow]"));
                // The arrow's width is in design units and the contents size in pixels, so the
                // room is scaled and rounded up: an arrow 8 units wide at a factor of 1.5 adds (8
                // + 4) * 1.5 = 18 pixels.
                if (!isMarker(arrow) && arrow.width() > 0)
                    size.setWidth(size.width() + std::ceil((arrow.width() + 4) * k));
            }
            // A raised button with a text is at least two and a half times as wide as its contents
            // are high: contents of 30x20 are widened to 50x20. Flat buttons and buttons with only
            // an icon keep their width.
            if (!(button->features & QStyleOptionButton::Flat) && !button->text.isEmpty())
                size.setWidth(std::round(qMax(size.width(), 2.5 * size.height())));
        }
        break;
    case CT_ToolButton:
    case 0xF0000002u:
        // A component that frames icon and text takes Qt's own measure of
        // both, laid out as the button's tool-button style says, within the
        // frame's margins.
        if (uint(type) == CT_ToolButton && R::findPart(c, QStringLiteral("[ContentFrame]")) != nullptr) {
            const QMarginsF m = R::contentFrameMargins(c);
            // Converts the pixels to units before adding the margins, which already are units.
            // Contents of 24x24 pixels at a factor of 1.5 are 16x16 units, and margins of 4 on
            // each side make 24x24 units. The result is returned at once, so sizeForContents does
            // not add room a second time.
            const QSizeF s = size / k + QSizeF(m.left() + m.right(), m.top() + m.bottom());
            return d.toPixelSize(request.transform.mapRect(QRectF(QPointF(0, 0), s)).size(), widget);
        }
        // The cast relies on the option check in the first switch. Wrapping is read from the
        // widget's dynamic property wordWrap; a widget without the property counts as not
        // wrapping.
        text = measure(static_cast<const QStyleOptionToolButton *>(option)->text,
                       widget != nullptr && widget->property("wordWrap").toBool(), true);
        break;
    case CT_ProgressBar: {
        const auto *bar = static_cast<const QStyleOptionProgressBar *>(option);
        // A hidden text is measured as 0x0, not left invalid, so the bar's contents size is not
        // taken in its place.
        text = bar->textVisible ? measure(bar->text, false) : QSizeF(0, 0);
        break;
    }
    case CT_MenuItem:
        // Only the part before the tab character is measured: "Open\tCtrl+O" counts as "Open", and
        // the shortcut adds nothing to the width here.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            text = measure(item->text.section(QLatin1Char('\t'), 0, 0), false, true);
        break;
    case CT_MenuBar:
        // The vertical margin above and below is taken out of the height before the component
        // measures. The metric is asked with a null option, so the panel component is found from
        // the widget alone.
        size.setHeight(size.height() - 2 * pixelMetric(PM_MenuBarVMargin, nullptr, widget));
        break;
    case CT_TabBarTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            text = measure(tab->text, false, true);
            if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast
                || tab->shape == QTabBar::TriangularWest || tab->shape == QTabBar::TriangularEast)
                size.transpose();
        }
        break;
    case CT_ScrollBar:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // The design's scroll bar stands upright, with its pages running from top to bottom. A
            // horizontal bar of 200x16 is therefore measured as 16x200, and the request's
            // transform lays the result down again.
            if (slider->orientation == Qt::Horizontal)
                size.transpose();
        }
        break;
    case CT_LineEdit:
        // The editor's margins beside its text; those above and below are
        // the room its line needs.
        size.setWidth(size.width() - 4);
        break;
    case CT_HeaderSection:
        if (option != nullptr && option->type == GridHeaderStyleOption::Type)
            text = measure(static_cast<const GridHeaderStyleOption *>(option)->text, false);
        else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option))
            text = measure(header->text, false);
        break;
    case CT_GroupBox:
        // The box is measured around nothing, and the contents size is not used. The room for the
        // title is added at the very end by roomForTitle, and only when its font is not the
        // design's.
        text = QSizeF(0, 0);
        break;
    case CT_ItemViewItem:
        // A view that passes a contents size of its own skips the measuring below, and that size
        // goes through the general path at the end.
        if (contentsSize.isEmpty()) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
                QSizeF s;
                if (R::findPart(c, QStringLiteral("[ContentFrame]")) != nullptr) {
                    // The text and, beside it, the check box and the icon
                    // the request left visible, within the frame's margins;
                    // a row showing either is as tall as the design's item.
                    QSizeF content = measure(item->text, false);
                    bool beside = false;
                    for (const QString &name : { QStringLiteral("[CheckIndicator]"), QStringLiteral("[Icon]") }) {
                        StyleShape *part = R::findPart(c, name);
                        if (part == nullptr || !part->isVisible())
                            continue;
                        // The part's margins count with its width, since they keep it apart from
                        // its neighbours: a check box 16 wide with margins 2 and 4 adds 22 units.
                        const QMarginsF margins = part->margins();
                        content.rwidth() += part->contentRect().width() + margins.left() + margins.right();
                        beside = true;
                    }
                    const QMarginsF m = R::contentFrameMargins(c);
                    s = content + QSizeF(m.left() + m.right(), m.top() + m.bottom());
                    if (beside)
                        s.setHeight(qMax(s.height(), R::componentSize(c).height()));
                } else {
                    // Without a content frame the component works out its own room around the
                    // text; check box and icon are not added separately.
                    s = R::sizeForContents(c, measure(item->text, false));
                }
                // Items drawn as cards are never narrower than they are high: 60x80 units become
                // 80x80, while 120x80 stays as it is.
                if (c->name() == QLatin1String("Qt / ListViewItem-Card"))
                    s.setWidth(qMax(s.width(), s.height()));
                return d.toPixelSize(s, widget);
            }
        }
        break;
    case 0xF0000003u:
        text = measure(static_cast<const QStyleOptionToolButton *>(option)->text, false, true);
        break;
    case 0xF0000005u:
        // With no contents size given, a sample with a tall letter and a descender stands in, so
        // the tab is at least one full line of text high.
        if (size.isEmpty())
            text = measure(QStringLiteral("Hg"), false);
        break;
    default:
        break;
    }
    // For a line edit this follows the 4 pixels taken off above, so contents 100 wide enter the
    // measure as 98.
    if (plusTwo)
        size.setWidth(size.width() + 2);
    // No text was measured, so the corrected contents size takes its place, brought from pixels to
    // design units.
    if (!text.isValid())
        text = size / k;
    QSizeF s = R::sizeForContents(c, text);
    // Kept before the indicator's room is added below. Afterwards a switch without text could no
    // longer be told from one with text, because the indicator alone makes the size positive.
    const QSizeF bare = request.transform.mapRect(QRectF(QPointF(0, 0), s)).size();
    // The design measures a check box, a radio button or a switch by its
    // text: the indicator beside it keeps its room, with the margin the
    // design gives it, or a short text cuts it off.
    QSizeF indicatorRoom;
    if (uint(type) == CT_CheckBox || uint(type) == CT_RadioButton || uint(type) == 0xF0000004u) {
        const QRectF indicator = R::checkIndicatorRect(c);
        // The gap before the indicator is repeated after it: an indicator from 2 to 18 needs 18 +
        // 2 = 20 units. A negative start counts as 0, so that it does not make the room smaller
        // than the indicator's far edge.
        if (!isMarker(indicator) && indicator.isValid())
            indicatorRoom = QSizeF(indicator.right() + qMax(indicator.left(), 0.0),
                                   indicator.bottom() + qMax(indicator.top(), 0.0));
        s = s.expandedTo(indicatorRoom);
    }
    const QSizeF turned = request.transform.mapRect(QRectF(QPointF(0, 0), s)).size();
    // A switch without text keeps the engine's room for its track.
    if (uint(type) == 0xF0000004u && (bare.width() < 1 || bare.height() < 1))
        return engine().expandedTo(d.toPixelSize(
            request.transform.mapRect(QRectF(QPointF(0, 0), indicatorRoom)).size(), widget));
    // A standard header section keeps the engine's margins around its text
    // and its room for the sort arrow: the design's measure hugs the text.
    if (uint(type) == CT_HeaderSection && option != nullptr && option->type != GridHeaderStyleOption::Type)
        return d.toPixelSize(turned, widget).expandedTo(engine());
    // The proxy is passed on because the size has to fit the text rectangle as it will really be
    // laid out, including what a wrapping style changes. contentsSize goes along uncorrected,
    // since holdEditLine adds its own 4 pixels to it.
    if (uint(type) == CT_LineEdit || uint(type) == CT_SpinBox || uint(type) == CT_ComboBox)
        return holdEditLine(d, proxy(), type, option, contentsSize, d.toPixelSize(turned, widget), widget);
    if (uint(type) == CT_GroupBox)
        return roomForTitle(d, proxy(), option, d.toPixelSize(turned, widget), widget);
    return d.toPixelSize(turned, widget);
}

// Yes-or-no hints are answered by the return value; hints that carry a measure or a region also
// write it into returnData. The switch is unsigned for the same reason as in pixelMetric, as
// CommonStyle's own hints are handled beside Qt's.
int DCStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                       QStyleHintReturn *returnData) const
{
    const DCStylePrivate &d = orv_d();
    auto engine = [&] { return CommonStyle::styleHint(hint, option, widget, returnData); };
    // Gives null when the caller passed no return data or data of another type. Each use must test
    // it before writing.
    auto variant = [&]() -> QStyleHintReturnVariant * {
        return qstyleoption_cast<QStyleHintReturnVariant *>(returnData);
    };
    switch (uint(hint)) {
    case SH_MainWindow_SpaceBelowMenuBar:
        return 0;
    case CommonStyle::SH_RibbonStyledFrame:
    case CommonStyle::SH_RibbonBackstageHideTabs:
        return 1;
    case SH_ComboBox_ListMouseTracking:
    case SH_ComboBox_Popup:
        return comboBoxPopup() ? 1 : 0;
    case SH_Menu_MouseTracking:
    case SH_MenuBar_MouseTracking:
    case SH_TitleBar_NoBorder:
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    case SH_TabBar_CloseButtonPosition:
    case SH_Splitter_OpaqueResize:
        return 1;
    case SH_Widget_ShareActivation:
    case SH_WindowFrame_Mask:
    case SH_ToolTip_Mask:
    case SH_Menu_Mask:
    case SH_DockWidget_ButtonsHaveFrame:
        return 0;
    case SH_Menu_Scrollable:
        if (inheritsClass(widget, "PopupMenu"))
            return 0;
        return isMenuScrollable() ? 1 : 0;
    case SH_Table_GridLineColor:
        // The item component's border colour is tried first, then that of the row panel, and the
        // engine decides when neither is valid. The colour travels as the integer form of its RGBA
        // value, which is how this hint returns colours.
        if (qstyleoption_cast<const QStyleOptionViewItem *>(option) != nullptr) {
            QColor color;
            if (StyleComponent *c = d.findControlComponent(widget, CE_ItemViewItem, option))
                color = R::partColor(c, QStringLiteral("[Border]"));
            if (!color.isValid()) {
                if (StyleComponent *c = d.findPrimitiveComponent(widget, PE_PanelItemViewRow, option))
                    color = R::partColor(c, QStringLiteral("[Border]"));
            }
            if (color.isValid())
                return int(color.rgba());
        }
        return engine();
    case SH_ToolTipLabel_Opacity:
        return 255;
    case SH_RubberBand_Mask:
        if (const auto *band = qstyleoption_cast<const QStyleOptionRubberBand *>(option)) {
            if (band->shape == QRubberBand::Rectangle) {
                if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
                    // The mask is a ring three frame widths thick. With a frame of 1, a band of
                    // 100x50 loses an inner 94x44 and only the border remains visible. The frame
                    // width is asked of the proxy, so the ring follows a wrapping style.
                    const int w = 3 * proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
                    mask->region = QRegion(option->rect) - QRegion(option->rect.adjusted(w, w, -w, -w));
                }
                // The answer is the same when no mask was passed in. Bands of another shape reach
                // the 0 below and stay unmasked.
                return 1;
            }
        }
        return 0;
    case SH_TabBar_ElideMode:
        return Qt::ElideNone;
    case SH_ToolButtonStyle:
        return toolButtonStyle();
    case SH_ScrollBar_Transient:
        // Transience is decided for each scroll bar by a dynamic property on the widget.
        // PM_ScrollView_ScrollBarOverlap in pixelMetric relies on this hint, so both change
        // together.
        return inheritsClass(widget, "QScrollBar") && widget->property("orv_transient").toBool() ? 1 : 0;
    case CommonStyle::SH_WindowBorderThickness:
        // The thickness goes out through the variant in fractions of a pixel, as toPixelsF does
        // not round to whole ones. The returned 1 says that the design has a title bar, even if
        // the caller passed no variant to fill.
        if (StyleComponent *c = d.findComplexComponent(widget, CC_TitleBar, option)) {
            if (QStyleHintReturnVariant *v = variant())
                v->variant = d.toPixelsF(R::frameWidth(c), widget);
            return 1;
        }
        return engine();
    case CommonStyle::SH_WindowTitleHeight:
        // Dock windows have no title bar of this kind, so the height asked for is just their
        // border. The hint is swapped and the same method is called again, which also fills the
        // variant.
        if (inheritsClass(widget, "DockWindow") || inheritsClass(widget, "DockBarWindow"))
            return styleHint(StyleHint(CommonStyle::SH_WindowBorderThickness), option, widget, returnData);
        if (StyleComponent *c = d.findComplexComponent(widget, CC_TitleBar, option)) {
            const QRectF r = R::partRect(c, QStringLiteral("[TitleBar]"));
            if (isMarker(r))
                return engine();
            if (QStyleHintReturnVariant *v = variant())
                v->variant = d.toPixelsF(r.height(), widget);
            return 1;
        }
        return engine();
    case CommonStyle::SH_WindowSystemBorder:
        if (QStyleHintReturnVariant *v = variant()) {
            // True when the design has no title bar component, in which case the window keeps the
            // system's border. The returned 1 only says that the variant was filled; the answer
            // itself is in the variant.
            v->variant = d.findComplexComponent(widget, CC_TitleBar, option) == nullptr;
            return 1;
        }
        return engine();
    default:
        return engine();
    }
}

QIcon DCStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // For a QDockWidget these three icons come back empty and do not fall through to the engine;
    // other widgets asking for the same icons still get the engine's.
    if ((icon == SP_TitleBarCloseButton || icon == SP_TitleBarNormalButton || icon == SP_DockWidgetCloseButton)
        && inheritsClass(widget, "QDockWidget"))
        return QIcon();
    return CommonStyle::standardIcon(icon, option, widget);
}

// The part rectangle r of a request, aligned to the option's pixel rectangle.
static QRect alignedPart(const DCStylePrivate &d, const QTransform &transform, const QRectF &r,
                         const QStyleOption *option, const QWidget *widget, bool grow)
{
    QRectF mapped = transform.mapRect(r);
    // Adds one design unit on every side, after the transform, so it is the same on all sides of a
    // turned control. subControlRect asks for it, subElementRect does not.
    if (grow)
        mapped.adjust(-1, -1, 1, 1);
    // Without an option there is no pixel rectangle to align to, so the mapped part is converted
    // directly.
    if (option == nullptr)
        return d.toPixelRect(mapped, widget);
    const double k = d.unitFactor(widget);
    // The option's rectangle is brought to units, the distance from each of its edges to the part
    // is converted to whole pixels, and these margins are taken off the original integer
    // rectangle. At a factor of 1.25 an option 100 wide is 80 units, and a part starting 4 units
    // in begins 5 pixels in. A part that touches an edge in the design therefore touches it on
    // screen too, whatever the rounding.
    const QRectF o(QPointF(option->rect.topLeft()) / k, QSizeF(option->rect.size()) / k);
    const QMargins m = d.toPixelMargins(mapped.left() - o.left(), mapped.top() - o.top(), o.right() - mapped.right(),
                                        o.bottom() - mapped.bottom(), widget);
    return option->rect.marginsRemoved(m);
}

// One sub-control of a fitted scroll bar, in pixels; empty when the design lacks its part.
static QRect scrollBarRect(const DCStyleScrollBarGeometry &g, const QStyleOptionSlider *option,
                           QStyle::SubControl subControl)
{
    const QRectF &groove = g.groove;
    const QRectF &slider = g.slider;
    // The page areas lie between groove and slider, so they exist only if the design has both
    // parts.
    const bool both = !isMarker(groove) && !isMarker(slider);
    QRectF r;
    switch (subControl) {
    case QStyle::SC_ScrollBarSubLine: r = g.up; break;
    case QStyle::SC_ScrollBarAddLine: r = g.down; break;
    case QStyle::SC_ScrollBarSlider: r = slider; break;
    case QStyle::SC_ScrollBarGroove: r = groove; break;
    case QStyle::SC_ScrollBarSubPage:
        // The page before the slider runs from the groove's top to the slider's top. With a groove
        // from 16 to 184 and a slider from 50 to 80 it is 34 high, and the page after the slider,
        // from 80 to 184, is 104 high. Both are in the upright design; the transform turns them
        // for a horizontal bar.
        r = both ? QRectF(groove.left(), groove.top(), groove.width(), slider.top() - groove.top()) : QRectF(0, 0, 0, 0);
        break;
    case QStyle::SC_ScrollBarAddPage:
        r = both ? QRectF(groove.left(), slider.bottom(), groove.width(), groove.bottom() - slider.bottom())
                 : QRectF(0, 0, 0, 0);
        break;
    case QStyle::SC_ScrollBarFirst:
    case QStyle::SC_ScrollBarLast: r = QRectF(0, 0, 0, 0); break;
    default: return QRect();
    }
    if (isMarker(r))
        return QRect();
    // As alignedPart, with the unit factor of the fit: a hit test asks for
    // up to eight rectangles at each move.
    QRectF mapped = g.transform.mapRect(r).adjusted(-1, -1, 1, 1);
    // The factor comes from the fitted geometry and not from the widget, so it matches the scale
    // the parts were fitted with and need not be worked out for every rectangle.
    const double k = g.unitFactor;
    const QRectF o(QPointF(option->rect.topLeft()) / k, QSizeF(option->rect.size()) / k);
    const QMargins m(int(std::round((mapped.left() - o.left()) * k)), int(std::round((mapped.top() - o.top()) * k)),
                     int(std::round((o.right() - mapped.right()) * k)),
                     int(std::round((o.bottom() - mapped.bottom()) * k)));
    return option->rect.marginsRemoved(m);
}

// Answers scroll bars from a single fitted geometry and leaves the other controls to the engine.
// Behind a proxy the engine's way is used for scroll bars too, since the shortcut would skip the
// proxy's subControlRect and the hit areas could differ from what it lays out.
QStyle::SubControl DCStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                  const QPoint &pos, const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    // A drag asks for every sub-control at each move: one fit answers them all,
    // unless a proxy measures them its own way.
    if (control == CC_ScrollBar && proxy() == this) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            DCStyleScrollBarGeometry geometry;
            const QWidget *target = widget;
            if (d.scrollBarGeometry(slider, target, geometry)) {
                // Qt's order of sub-controls, the first one holding the point wins.
                for (uint sc = SC_ScrollBarAddLine; sc <= SC_ScrollBarGroove; sc <<= 1) {
                    // The values double from one sub-control to the next, hence the shift in the
                    // loop. The groove comes last because it spans the pages and the slider and
                    // would claim their points if tested earlier. The rectangles are grown by a
                    // unit and overlap a little, so at a border the order decides.
                    const QRect r = scrollBarRect(geometry, slider, SubControl(sc));
                    if (r.isValid() && r.contains(pos))
                        return SubControl(sc);
                }
                // Once the geometry was fitted, its answer is final: a point in none of the parts
                // is a miss, and the engine is not asked.
                return SC_None;
            }
        }
    }
    return CommonStyle::hitTestComplexControl(control, option, pos, widget);
}

// Finds the component for the control, picks the part that belongs to the sub-control and aligns
// it to the option's pixels. Scroll bars leave early through the fitted geometry, and text fields
// and group box titles are enlarged afterwards. Controls not listed in the first switch go
// straight to the engine.
QRect DCStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                              const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    auto engine = [&] { return CommonStyle::subControlRect(control, option, subControl, widget); };
    // Compared as a plain number because some sub-controls handled below have no name in Qt's
    // enumeration.
    const uint sc = uint(subControl);
    switch (uint(control)) {
    case CC_SpinBox:
    case CC_ComboBox:
    case CC_ScrollBar:
    case CC_Slider:
    case CC_ToolButton:
    case CC_TitleBar:
    case CC_GroupBox:
    case CC_MdiControls:
    case CommonStyle::CC_GridHeaderSection:
        break;
    default:
        return engine();
    }
    if (control == CC_ScrollBar) {
        // Only a slider option can be fitted. With another option the scroll bar goes on to the
        // general path, where its parts are taken from the component unfitted.
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            DCStyleScrollBarGeometry geometry;
            const QWidget *target = widget;
            if (!d.scrollBarGeometry(slider, target, geometry))
                return engine();
            return scrollBarRect(geometry, slider, subControl);
        }
    }
    const DCStyleDrawRequest request = d.resolveMeasure(DCStylePrivate::ComplexFamily, widget, control, option);
    StyleComponentRoot *c = request.component;
    if (c == nullptr) {
        // A slider without a component is the base style's, drawn and measured alike.
        if (control == CC_Slider && baseStyle() != nullptr)
            return baseStyle()->subControlRect(control, option, subControl, widget);
        return engine();
    }
    auto part = [&](const char *name) { return R::partRect(c, QLatin1String(name)); };
    // Two ways of having no rectangle are kept apart while choosing: the marker says that the
    // design lacks the part, listed turns false when the sub-control is not known here.
    QRectF r = R::markerRect();
    bool listed = true;
    switch (uint(control)) {
    case CC_SpinBox:
        // The frame is the whole control and needs no part in the design. Without an option there
        // is no size to give, so the result is empty.
        if (sc == SC_SpinBoxFrame)
            return option ? option->rect : QRect();
        // The last branch uses the comma operator: it clears listed and hands back r, still the
        // marker. The other one-line choices in this switch end the same way.
        r = sc == SC_SpinBoxUp ? part("[Up]") : sc == SC_SpinBoxDown ? part("[Down]")
            : sc == SC_SpinBoxEditField ? part("[Text]") : (listed = false, r);
        break;
    case CC_ComboBox:
        if (sc == SC_ComboBoxListBoxPopup)
            return option ? option->rect : QRect();
        r = sc == SC_ComboBoxEditField ? part("[Text]") : sc == SC_ComboBoxArrow ? part("[MenuArrow]")
                                                                                  : (listed = false, r);
        break;
    case CC_ScrollBar: {
        const QRectF groove = part("[Groove]");
        const QRectF slider = part("[Slider]");
        const bool both = !isMarker(groove) && !isMarker(slider);
        switch (sc) {
        case SC_ScrollBarSubLine: r = part("[Up]"); break;
        case SC_ScrollBarAddLine: r = part("[Down]"); break;
        case SC_ScrollBarSlider: r = slider; break;
        case SC_ScrollBarGroove: r = groove; break;
        case SC_ScrollBarSubPage:
            r = both ? QRectF(groove.left(), groove.top(), groove.width(), slider.top() - groove.top())
                     : QRectF(0, 0, 0, 0);
            break;
        case SC_ScrollBarAddPage:
            r = both ? QRectF(groove.left(), slider.bottom(), groove.width(), groove.bottom() - slider.bottom())
                     : QRectF(0, 0, 0, 0);
            break;
        case SC_ScrollBarFirst:
        case SC_ScrollBarLast: r = QRectF(0, 0, 0, 0); break;
        default: listed = false; break;
        }
        break;
    }
    case CC_Slider:
        r = sc == SC_SliderGroove ? part("[Groove]") : sc == SC_SliderHandle ? part("[Slider]")
            : sc == SC_SliderTickmarks ? part("[Down]") : (listed = false, r);
        break;
    case CC_ToolButton:
        r = sc == SC_ToolButton ? part("[Base]") : sc == SC_ToolButtonMenu ? part("[MenuButton]") : (listed = false, r);
        break;
    case CC_TitleBar:
        switch (sc) {
        case SC_TitleBarSysMenu: r = part("[Icon]"); break;
        case SC_TitleBarMinButton: r = part("[Minimize]"); break;
        case SC_TitleBarMaxButton: r = part("[Maximize]"); break;
        case SC_TitleBarCloseButton: r = part("[Close]"); break;
        case SC_TitleBarNormalButton: r = part("[Normal]"); break;
        case SC_TitleBarShadeButton: r = part("[Shade]"); break;
        case SC_TitleBarUnshadeButton: r = part("[Unshade]"); break;
        case SC_TitleBarContextHelpButton: r = part("[Help]"); break;
        case SC_TitleBarLabel: r = part("[Text]"); break;
        // These three values continue Qt's series after SC_TitleBarLabel, which is 0x100, and
        // address buttons that Qt's title bar does not have.
        case 0x200: r = part("[Back]"); break;
        case 0x400: r = part("[DarkMode]"); break;
        case 0x800: r = part("[Settings]"); break;
        default: listed = false; break;
        }
        break;
    case CC_GroupBox:
        // The contents are the component's content frame, not a named part. roomForTitle measures
        // the label and the contents through these same branches, so a change here also changes
        // the size of group boxes.
        r = sc == SC_GroupBoxCheckBox ? part("[CheckIndicator]") : sc == SC_GroupBoxLabel ? part("[Text]")
            : sc == SC_GroupBoxContents ? R::contentFrameRect(c) : (listed = false, r);
        break;
    case CC_MdiControls:
        r = sc == SC_MdiMinButton ? part("[Minimize]") : sc == SC_MdiNormalButton ? part("[Normal]")
            : sc == SC_MdiCloseButton ? part("[Close]") : (listed = false, r);
        break;
    case CommonStyle::CC_GridHeaderSection:
        r = sc == 0x1 ? part("[MenuButton]") : sc == 0x2 ? part("[Filter]") : sc == 0x4 ? part("[CheckIndicator]")
                                                                                     : (listed = false, r);
        break;
    default:
        break;
    }
    // An empty rectangle, not the engine's: the component exists, so a control it does not have
    // must get no place and no clicks. subElementRect decides the other way and asks the engine.
    if (!listed || isMarker(r))
        return QRect();
    const QRect placed = alignedPart(d, request.transform, r, option, widget, true);
    // An editable field may be lower than a line of its font, so its text area is grown after the
    // alignment, in pixels. During the size measurement holdingLine hands the rectangle back
    // unchanged.
    if ((control == CC_SpinBox && sc == SC_SpinBoxEditField) || (control == CC_ComboBox && sc == SC_ComboBoxEditField))
        return holdingLine(d, placed, option);
    if (control == CC_GroupBox && sc == SC_GroupBoxLabel)
        return holdingTitle(d, placed, option, widget);
    return placed;
}

// Maps each element to the component that draws it, then reads the matching part and aligns it to
// the option. Where the component or the part is missing the engine answers, so callers get a
// usable rectangle in either case. Some elements return from inside a switch because their
// rectangle is put together from several measures.
QRect DCStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    auto engine = [&] { return CommonStyle::subElementRect(element, option, widget); };
    DCStylePrivate::Family family = DCStylePrivate::ControlFamily;
    int request = -1;
    switch (uint(element)) {
    case SE_PushButtonContents:
    case SE_PushButtonFocusRect:
        // Command links are laid out by the engine, so their rectangles must come from it as well.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            if (button->features & QStyleOptionButton::CommandLinkButton)
                return engine();
        }
        request = CE_PushButton;
        break;
    case SE_CheckBoxIndicator:
    case SE_CheckBoxContents:
    case SE_CheckBoxFocusRect:
    case SE_CheckBoxClickRect: request = CE_CheckBox; break;
    case SE_RadioButtonIndicator:
    case SE_RadioButtonContents:
    case SE_RadioButtonFocusRect:
    case SE_RadioButtonClickRect: request = CE_RadioButton; break;
    case SE_TabWidgetTabContents:
        // The tab widget branch further down casts the option without a check, so anything else is
        // sent to the engine here.
        if (qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option) == nullptr)
            return engine();
        family = DCStylePrivate::PrimitiveFamily;
        request = PE_FrameTabWidget;
        break;
    case SE_ItemViewItemCheckIndicator:
    case SE_ItemViewItemDecoration:
    case SE_ItemViewItemText: request = CE_ItemViewItem; break;
    case SE_LineEditContents: family = DCStylePrivate::PrimitiveFamily; request = PE_PanelLineEdit; break;
    case SE_DockWidgetCloseButton:
    case SE_DockWidgetFloatButton:
    case SE_DockWidgetTitleBarText:
    case CommonStyle::SE_DockTitleBarButtons: request = CE_DockWidgetTitle; break;
    case SE_TabBarTabLeftButton:
    case SE_TabBarTabRightButton:
        // A widget the application put on the tab goes where Qt's styles put
        // it; the design's close part places the close button alone.
        if (option != nullptr && !holdsCloseButton(element, option, widget))
            return engine();
        // A null option also arrives here, as when pixelMetric asks for the close indicator's size
        // without a tab. The part is then measured as the design has it, since there is no tab to
        // look for a button on.
        request = CE_TabBarTab;
        break;
    case SE_ShapedFrameContents:
        // The list of a combo box fills its frame completely, without the shaped frame's margins.
        if (inheritsClass(widget, "QComboBoxListView"))
            return option ? option->rect : QRect();
        request = CE_ShapedFrame;
        break;
    case SE_ToolBarHandle: request = CE_ToolBar; break;
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        // A design draws the whole bar. Without one the engine draws the
        // chunk and the label over the whole bar, the label's part over the
        // chunk in the highlighted text colour: a label beside the chunk
        // would be drawn half in that colour on the groove.
        if (d.findControlComponent(widget, CE_ProgressBar, option) != nullptr || option == nullptr)
            return engine();
        return option->rect;
    case SE_TabBarScrollLeftButton:
    case SE_TabBarScrollRightButton: family = DCStylePrivate::PrimitiveFamily; request = PE_FrameTabBarBase; break;
    case 0xF0000002u:
    case 0xF0000003u:
    case 0xF0000004u:
    case 0xF0000005u: request = int(CommonStyle::CE_ToggleSwitch); break;
    default:
        return engine();
    }
    const DCStyleDrawRequest resolved = d.resolveMeasure(family, widget, request, option);
    StyleComponentRoot *c = resolved.component;
    if (c == nullptr)
        return engine();
    auto part = [&](const char *name) { return R::partRect(c, QLatin1String(name)); };
    // Starts as the marker, so an element that picks no rectangle below ends at the engine.
    QRectF r = R::markerRect();
    switch (uint(element)) {
    case SE_PushButtonContents:
    case SE_PushButtonFocusRect:
    case SE_CheckBoxContents:
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonContents:
    case SE_RadioButtonFocusRect:
    case 0xF0000002u:
    case 0xF0000004u: r = R::textRect(c); break;
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator:
    case SE_ItemViewItemCheckIndicator:
    case 0xF0000003u: r = R::checkIndicatorRect(c); break;
    case SE_CheckBoxClickRect:
    case SE_RadioButtonClickRect: {
        // As Qt's styles: the indicator and the whole text the user reads,
        // not the design's sample of it.
        const bool radio = element == SE_RadioButtonClickRect;
        // Asked through the proxy, so the clickable area follows the indicator where a wrapping
        // style puts it. The contents rectangle below is asked the same way.
        const QRect indicator = proxy()->subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        // With neither text nor icon there is no label to click, and the indicator alone is the
        // target.
        if (button == nullptr || (button->text.isEmpty() && button->icon.isNull()))
            return indicator;
        const QRect contents = proxy()->subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, option, widget);
        // The width of the real text without its mnemonic mark, and with an icon that icon and a
        // gap of 4 as well: a text of 60 with an icon of 16 needs 60 + 16 + 4 = 80.
        int width = button->fontMetrics.size(Qt::TextShowMnemonic, button->text).width();
        if (!button->icon.isNull())
            width += button->iconSize.width() + 4;
        QRect label = contents;
        // The label keeps the edge next to the indicator and is extended at the other. Left to
        // right, contents starting at 24 with a width of 80 reach at least 24 + 80 - 1 = 103. A
        // contents rectangle that is already longer is not shortened.
        if (button->direction == Qt::RightToLeft)
            label.setLeft(qMin(contents.left(), contents.right() + 1 - width));
        else
            label.setRight(qMax(contents.right(), contents.left() + width - 1));
        // The extended label may run past the button when its text is longer than the room, so the
        // union is cut to the button's own rectangle.
        return indicator.united(label).intersected(option->rect);
    }
    case 0xF0000005u:
        // The switch is turned over anywhere on it, as under the engine.
        return engine();
    case SE_TabWidgetTabContents: {
        const auto *frame = static_cast<const QStyleOptionTabWidgetFrame *>(option);
        // A tab option made up for the question below; only its shape is set, because the frame
        // option knows no single tab.
        QStyleOptionTab tab;
        tab.shape = frame->shape;
        // pixelMetric gives 0 here when the design draws its own tabs, and the engine's overlap
        // otherwise. With an overlap the pane reaches that far under the tab bar.
        const int o = proxy()->pixelMetric(PM_TabBarBaseOverlap, &tab, widget);
        const QRect R0 = frame->rect;
        const QSize T = frame->tabBarSize;
        QRect pane;
        switch (frame->shape) {
        case QTabBar::RoundedNorth:
        case QTabBar::TriangularNorth:
            // With a frame of 300x200, a bar 30 high and an overlap of 2, the pane starts at 28
            // and is 172 high. The limits matter when the bar is hidden and its height is 0: the
            // start would be -2 and the height 202, and they are held at 0 and 200.
            pane = QRect(QPoint(0, qMax(T.height() - o, 0)), QSize(R0.width(), qMin(R0.height() - T.height() + o, R0.height())));
            break;
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularSouth:
            // With the bar below, the pane keeps its start at 0 and only its height shrinks. The
            // west and east cases do the same with the widths.
            pane = QRect(QPoint(0, 0), QSize(R0.width(), qMin(R0.height() - T.height() + o, R0.height())));
            break;
        case QTabBar::RoundedWest:
        case QTabBar::TriangularWest:
            pane = QRect(QPoint(qMax(T.width() - o, 0), 0), QSize(qMin(R0.width() - T.width() + o, R0.width()), R0.height()));
            break;
        case QTabBar::RoundedEast:
        case QTabBar::TriangularEast:
            pane = QRect(QPoint(0, 0), QSize(qMin(R0.width() - T.width() + o, R0.width()), R0.height()));
            break;
        default:
            return QRect();
        }
        // The frame's own margins are in design units and are converted first, then taken off the
        // pane on all four sides.
        const QMarginsF mu = R::contentFrameMargins(c);
        const QMargins m = d.toPixelMargins(mu.left(), mu.top(), mu.right(), mu.bottom(), widget);
        return pane.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    }
    case SE_ItemViewItemDecoration: r = part("[Icon]"); break;
    case SE_ItemViewItemText: r = part("[Text]"); break;
    case SE_LineEditContents: r = part("[Text]"); break;
    case SE_DockWidgetCloseButton: r = part("[Close]"); break;
    case SE_DockWidgetFloatButton: r = part("[Float]"); break;
    case SE_DockWidgetTitleBarText: r = part("[Title]"); break;
    case CommonStyle::SE_DockTitleBarButtons: r = part("[:customButtons]"); break;
    // The design has one [Close] part, used for whichever side holds the button.
    case SE_TabBarTabLeftButton:
    case SE_TabBarTabRightButton: r = part("[Close]"); break;
    case SE_ShapedFrameContents: r = R::contentFrameRect(c); break;
    case SE_ToolBarHandle: r = part("[Grip]"); break;
    case SE_TabBarScrollLeftButton: r = part("[Left]"); break;
    case SE_TabBarScrollRightButton: r = part("[Right]"); break;
    default: break;
    }
    // Covers a missing part as well as one without any extent.
    if (isMarker(r) || !r.isValid())
        return engine();
    // Aligned without the extra unit that sub-controls get, so these elements keep the design's
    // exact bounds.
    const QRect placed = alignedPart(d, resolved.transform, r, option, widget, false);
    // The same growth as for the edit fields of boxes. holdEditLine reaches this branch for a line
    // edit and for the editor inside a box, and depends on the flag to see the ungrown part.
    if (element == SE_LineEditContents)
        return holdingLine(d, placed, option);
    if (element == SE_TabBarTabLeftButton || element == SE_TabBarTabRightButton) {
        // Without a tab option there are no button sizes to apply, and the glyph's own rectangle
        // is returned.
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option))
            return closeButtonOverGlyph(placed, tab, element);
    }
    return placed;
}
