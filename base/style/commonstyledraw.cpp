// The three draw entry points: each element goes to one hook of the private
// part; a declined element falls back to QCommonStyle for the suite's
// application styles and to the proxied base style otherwise.
#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabBar>

namespace {

// Routes drawing requests for Qt's own elements and the suite's extra ones to hooks on the private
// object d. A hook's bool result steers the flow: true ends the request, false lets it go on to a
// base style. Each entry point first hands widgets that widgetStyleSupport refuses to QProxyStyle,
// then sets up a guard that draws the focus ring on exit, and then tries the hooks. Primitives and
// controls may be taken by paintAnimation before their hook is asked. Two thread-local pointers
// let a widget's style be asked, by a throwaway drawing, whether it leads back here, and
// drawControl answers the tab probe before doing anything else.
typedef CommonStylePrivate P;

// A check box's indicator where nothing else draws one (a design without a
// check-box component, or none loaded): QCommonStyle's bevel alone shows no
// state. A box on the base framed in the text colour, with a tick when
// checked and a bar when partly checked, both in the text colour.
void drawPlainCheckIndicator(const QStyleOption *option, QPainter *painter)
{
    // Disabled is tested first, so a disabled box in an active window still takes the disabled
    // colours.
    const QPalette::ColorGroup group = !(option->state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option->state & QStyle::State_Active)                              ? QPalette::Active
                                                                              : QPalette::Inactive;
    const QColor ink = option->palette.color(group, QPalette::Text);
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the frame on whole
    // pixels inside the option's rectangle. A 13 by 13 box at the origin becomes 0.5 to 12.5, and
    // its stroke covers 0 to 1 and 12 to 13.
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // The hint, pen and brush set below belong to the caller's painter; there is no return before
    // the matching restore, so a new early exit would have to restore as well.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(ink, 1));
    painter->setBrush(option->palette.brush(group, QPalette::Base));
    painter->drawRect(box);
    // The marks scale with the shorter side, so they stay inside a rectangle that is not square.
    // The 13-pixel box above gives a side of 12.
    const qreal side = qMin(box.width(), box.height());
    const QPointF centre = box.center();
    // The partly checked state is tested before the checked one, so an option carrying both flags
    // gets the bar.
    if (option->state & QStyle::State_NoChange) {
        const qreal half = side * 0.3;
        // At side 12 the bar is 2 thick and reaches 3.6 to each side of the centre. Below 12 the
        // thickness stays at 2, and the flat cap keeps the ends from growing past the computed
        // length.
        painter->setPen(QPen(ink, qMax(2.0, side / 6), Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPointF(centre.x() - half, centre.y()), QPointF(centre.x() + half, centre.y()));
    } else if (option->state & QStyle::State_On) {
        QPainterPath tick;
        // The points are fractions of the side around the centre: for side 12 the tick runs from
        // (-3.6, 0) down to (-0.96, 2.64) and up to (3.6, -2.64), with y growing downwards.
        tick.moveTo(centre + QPointF(-side * 0.3, 0));
        tick.lineTo(centre + QPointF(-side * 0.08, side * 0.22));
        tick.lineTo(centre + QPointF(side * 0.3, -side * 0.22));
        // At side 12 the line is about 1.7 wide; the floor of 1.5 takes over once the side drops
        // below 10.5.
        painter->setPen(QPen(ink, qMax(1.5, side / 7), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // drawPath fills as well as strokes, and an open path is closed for the fill. Without this
        // the base brush set for the box would paint the area between the tick's arms.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
    painter->restore();
}

// Returns the hook's own answer: true when the element is finished, false when it was declined.
// Elements with no case also give false, so drawPrimitive treats them just like a declined one.
bool drawStandardPrimitive(const P &d, QStyle::PrimitiveElement element, const QStyleOption *option,
                           QPainter *painter, const QWidget *widget)
{
    switch (element) {
    case QStyle::PE_Frame:
        return d.drawFrame(option, painter, widget);
    case QStyle::PE_FrameDockWidget:
        return d.drawFrameDockWidget(option, painter, widget);
    case QStyle::PE_FrameFocusRect:
        return d.drawFrameFocusRect(option, painter, widget);
    case QStyle::PE_FrameGroupBox:
        return d.drawFrameGroupBox(option, painter, widget);
    case QStyle::PE_FrameLineEdit:
        return d.drawFrameLineEdit(option, painter, widget);
    case QStyle::PE_FrameMenu:
        return d.drawFrameMenu(option, painter, widget);
    case QStyle::PE_FrameStatusBarItem:
        return d.drawFrameStatusBarItem(option, painter, widget);
    case QStyle::PE_FrameTabWidget:
        return d.drawFrameTabWidget(option, painter, widget);
    case QStyle::PE_FrameWindow:
        return d.drawFrameWindow(option, painter, widget);
    case QStyle::PE_FrameTabBarBase:
        return d.drawFrameTabBarBase(option, painter, widget);
    case QStyle::PE_PanelButtonCommand:
        return d.drawPanelButtonCommand(option, painter, widget);
    case QStyle::PE_PanelButtonBevel:
        return d.drawPanelButtonBevel(option, painter, widget);
    case QStyle::PE_PanelButtonTool:
        return d.drawPanelButtonTool(option, painter, widget);
    case QStyle::PE_PanelMenuBar:
        return d.drawPanelMenuBar(option, painter, widget);
    case QStyle::PE_PanelLineEdit:
        return d.drawPanelLineEdit(option, painter, widget);
    // The four directions share one hook, which is why it gets the element as well: nothing else
    // in the call names the direction.
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_IndicatorArrowUp:
        return d.drawIndicatorArrow(element, option, painter, widget);
    case QStyle::PE_IndicatorBranch:
        return d.drawIndicatorBranch(option, painter, widget);
    case QStyle::PE_IndicatorButtonDropDown:
        return d.drawIndicatorButtonDropDown(option, painter, widget);
    // An item view's check mark has its own hook. If that declines, drawPrimitive goes to the base
    // style, because the plain indicator stands in for PE_IndicatorCheckBox alone.
    case QStyle::PE_IndicatorItemViewItemCheck:
        return d.drawIndicatorItemCheck(option, painter, widget);
    case QStyle::PE_IndicatorCheckBox:
        return d.drawIndicatorCheckBox(option, painter, widget);
    case QStyle::PE_IndicatorHeaderArrow:
        return d.drawIndicatorHeaderArrow(option, painter, widget);
    case QStyle::PE_IndicatorMenuCheckMark:
        return d.drawIndicatorMenuCheckMark(option, painter, widget);
    case QStyle::PE_IndicatorRadioButton:
        return d.drawIndicatorRadioButton(option, painter, widget);
    case QStyle::PE_IndicatorToolBarHandle:
        return d.drawIndicatorToolBarHandle(option, painter, widget);
    case QStyle::PE_IndicatorToolBarSeparator:
        return d.drawIndicatorToolBarSeparator(option, painter, widget);
    case QStyle::PE_PanelTipLabel:
        return d.drawPanelTipLabel(option, painter, widget);
    case QStyle::PE_PanelItemViewItem:
        return d.drawPanelItemViewItem(option, painter, widget);
    case QStyle::PE_PanelItemViewRow:
        return d.drawPanelItemViewRow(option, painter, widget);
    case QStyle::PE_PanelStatusBar:
        return d.drawPanelStatusBar(option, painter, widget);
    case QStyle::PE_IndicatorTabClose:
        return d.drawIndicatorTabClose(option, painter, widget);
    case QStyle::PE_PanelMenu:
        return d.drawPanelMenu(option, painter, widget);
    default:
        return false;
    }
}

// Takes a plain number because the suite's ids come from CommonStyle and not from QStyle's
// enumeration. drawPrimitive calls it just for ids above PE_CustomBase.
bool drawCustomPrimitive(const P &d, uint element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget)
{
    switch (element) {
    case CommonStyle::PE_RibbonBarArea:
        return d.drawRibbonBarArea(option, painter, widget);
    case CommonStyle::PE_RibbonBarFrame:
        return d.drawRibbonBarFrame(option, painter, widget);
    case CommonStyle::PE_RibbonFrameGallery:
        return d.drawRibbonFrameGallery(option, painter, widget);
    case CommonStyle::PE_RibbonSystemMenu:
        return d.drawRibbonSystemMenu(option, painter, widget);
    case CommonStyle::PE_RibbonSysFramePagePopupList:
        return d.drawRibbonSysFramePagePopupList(option, painter, widget);
    case CommonStyle::PE_RibbonSysFramePagePopup:
        return d.drawRibbonSysFramePagePopup(option, painter, widget);
    case CommonStyle::PE_RibbonPanelButton:
        return d.drawRibbonPanelButton(option, painter, widget);
    case CommonStyle::PE_RibbonOptionButton:
        return d.drawRibbonOptionButton(option, painter, widget);
    case CommonStyle::PE_RibbonBackstageFrame:
        return d.drawRibbonBackstageFrame(option, painter, widget);
    case CommonStyle::PE_RibbonBackstagePanelButton:
        return d.drawRibbonBackstagePanelButton(option, painter, widget);
    case CommonStyle::PE_RibbonBackstageCloseButton:
        return d.drawRibbonBackstageCloseButton(option, painter, widget);
    case CommonStyle::PE_RibbonGroupScrollButton:
        return d.drawRibbonGroupScrollButton(option, painter, widget);
    case CommonStyle::PE_RibbonPopupBarButton:
        return d.drawRibbonPopupBarButton(option, painter, widget);
    case CommonStyle::PE_RibbonSliderButton:
        return d.drawRibbonSliderButton(option, painter, widget);
    case CommonStyle::PE_RibbonKeyTip:
        return d.drawRibbonKeyTip(option, painter, widget);
    case CommonStyle::PE_DockAutoHideFrameWindow:
        return d.drawDockAutoHideFrameWindow(option, painter, widget);
    case CommonStyle::PE_DockWidgetPhantom:
        return d.drawDockWidgetPhantom(option, painter, widget);
    case CommonStyle::PE_Workspace:
        return d.drawWorkspace(option, painter, widget);
    case CommonStyle::PE_ToolCustomizeButton:
        return d.drawToolCustomizeButton(option, painter, widget);
    // An unknown custom id is declined, not ignored: drawPrimitive still passes it to a base style
    // when there is an option.
    default:
        return false;
    }
}

// The counterpart of drawStandardPrimitive for controls, with the same meaning of true and false.
// It runs after drawControl has dealt with tab probes, busy progress bars and label palettes.
bool drawStandardControl(const P &d, QStyle::ControlElement element, const QStyleOption *option,
                         QPainter *painter, const QWidget *widget)
{
    switch (element) {
    case QStyle::CE_PushButton:
        return d.drawPushButton(option, painter, widget);
    case QStyle::CE_CheckBox:
        return d.drawCheckBox(option, painter, widget);
    case QStyle::CE_RadioButton:
        return d.drawRadionButton(option, painter, widget);
    // The whole tab, its shape and its label are offered separately. If the whole is declined,
    // QCommonStyle draws it by asking the proxy for shape and label in turn, so those requests can
    // still reach the two hooks below.
    case QStyle::CE_TabBarTab:
        return d.drawTabBarTab(option, painter, widget);
    case QStyle::CE_TabBarTabShape:
        return d.drawTabBarTabShape(option, painter, widget);
    case QStyle::CE_TabBarTabLabel:
        return d.drawTabBarTabLabel(option, painter, widget);
    // drawControl has already offered the element to drawBusyProgressBar, so this hook is asked
    // only after that one declined.
    case QStyle::CE_ProgressBar:
        return d.drawProgressBar(option, painter, widget);
    case QStyle::CE_ProgressBarContents:
        return d.drawProgressBarContents(option, painter, widget);
    case QStyle::CE_ProgressBarLabel:
        return d.drawProgressBarLabel(option, painter, widget);
    case QStyle::CE_MenuItem:
        return d.drawMenuItem(option, painter, widget);
    case QStyle::CE_MenuBarItem:
        return d.drawMenuBarItem(option, painter, widget);
    case QStyle::CE_MenuBarEmptyArea:
        return d.drawMenuBarEmptyArea(option, painter, widget);
    case QStyle::CE_ToolButtonLabel:
        return d.drawToolButtonLabel(option, painter, widget);
    case QStyle::CE_Header:
        return d.drawHeader(option, painter, widget);
    case QStyle::CE_HeaderSection:
        return d.drawHeaderSection(option, painter, widget);
    case QStyle::CE_HeaderLabel:
        return d.drawHeaderLabel(option, painter, widget);
    case QStyle::CE_ToolBoxTab:
        return d.drawToolBoxTab(option, painter, widget);
    case QStyle::CE_SizeGrip:
        return d.drawSizeGrip(option, painter, widget);
    case QStyle::CE_Splitter:
        return d.drawSplitter(option, painter, widget);
    case QStyle::CE_DockWidgetTitle:
        return d.drawDockWidgetTitle(option, painter, widget);
    // Both line buttons go to one hook, and the element passed along tells it which end of the bar
    // is meant; the two page areas below work the same way.
    case QStyle::CE_ScrollBarAddLine:
    case QStyle::CE_ScrollBarSubLine:
        return d.drawScrollBarAddSubLine(element, option, painter, widget);
    case QStyle::CE_ScrollBarAddPage:
    case QStyle::CE_ScrollBarSubPage:
        return d.drawScrollBarAddSubPage(element, option, painter, widget);
    case QStyle::CE_ScrollBarSlider:
        return d.drawScrollBarSlider(option, painter, widget);
    case QStyle::CE_ComboBoxLabel:
        return d.drawComboBoxLabel(option, painter, widget);
    case QStyle::CE_ToolBar:
        return d.drawToolBar(option, painter, widget);
    case QStyle::CE_ToolBoxTabShape:
        return d.drawToolBoxTabShape(option, painter, widget);
    case QStyle::CE_ToolBoxTabLabel:
        return d.drawToolBoxTabLabel(option, painter, widget);
    case QStyle::CE_ItemViewItem:
        return d.drawItemViewItem(option, painter, widget);
    case QStyle::CE_ShapedFrame:
        return d.drawShapedFrame(option, painter, widget);
    // CE_CheckBoxLabel and CE_RadioButtonLabel end up here, so their text is drawn by the base
    // style, using the option that drawControl may have replaced.
    default:
        return false;
    }
}

// Serves ids above CE_CustomBase. Unlike in drawPrimitive, the caller joins this result with the
// test for a null option in one condition.
bool drawCustomControl(const P &d, uint element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget)
{
    switch (element) {
    case CommonStyle::CE_RibbonTabShapeLabel:
        return d.drawRibbonTabShapeLabel(option, painter, widget);
    case CommonStyle::CE_RibbonTab:
        return d.drawRibbonTab(option, painter, widget);
    case CommonStyle::CE_RibbonContextualTab:
        return d.drawRibbonContextualTab(option, painter, widget);
    case CommonStyle::CE_RibbonTabBar:
        return d.drawRibbonTabBar(option, painter, widget);
    case CommonStyle::CE_RibbonGroupLabel:
        return d.drawRibbonGroupLabel(option, painter, widget);
    case CommonStyle::CE_RibbonSysMenuItem:
        return d.drawRibbonSysMenuItem(option, painter, widget);
    case CommonStyle::CE_RibbonBackstageMenuItem:
        return d.drawRibbonBackstageMenuItem(option, painter, widget);
    case CommonStyle::CE_RibbonBackstageButtonLabel:
        return d.drawRibbonBackstageButtonLabel(option, painter, widget);
    case CommonStyle::CE_RibbonSysRecentFileItem:
        return d.drawRibbonSysRecentFileItem(option, painter, widget);
    case CommonStyle::CE_RibbonGalleryItem:
        return d.drawRibbonGalleryItem(option, painter, widget);
    case CommonStyle::CE_RibbonFrameGroup:
        return d.drawRibbonFrameGroup(option, painter, widget);
    case CommonStyle::CE_RibbonReducedGroup:
        return d.drawRibbonReducedGroup(option, painter, widget);
    case CommonStyle::CE_OfficePopupSizeGrip:
        return d.drawOfficePopupSizeGrip(option, painter, widget);
    case CommonStyle::CE_RibbonTitleBarButton:
        return d.drawRibbonTitleBarButton(option, painter, widget);
    case CommonStyle::CE_NavigationBackButton:
        return d.drawNavigationBackButton(option, painter, widget);
    case CommonStyle::CE_ToggleSwitch:
        return d.drawToggleSwitch(option, painter, widget);
    default:
        return false;
    }
}

// Handles standard and suite controls in a single switch, so drawComplexControl needs no split by
// id. The style is passed in besides d because the scroll bar case has to ask its proxy for a
// hint.
bool drawComplex(const CommonStyle *style, const P &d, QStyle::ComplexControl control,
                 const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget)
{
    // The conversion to a number lets QStyle's values, CommonStyle's ids and the sum
    // CC_GridHeaderSection + 1 stand as cases of the same switch.
    switch (uint(control)) {
    case QStyle::CC_SpinBox:
        return d.drawSpinBox(option, painter, widget);
    case QStyle::CC_ComboBox:
        return d.drawComboBox(option, painter, widget);
    case QStyle::CC_ScrollBar:
        // The hint is asked through the proxy so that a style wrapped around this one can change
        // the answer. The transient hook runs only for a nonzero hint, and if it declines, the
        // ordinary scroll bar hook still gets its turn.
        if (style->proxy()->styleHint(QStyle::SH_ScrollBar_Transient, option, widget) != 0
            && d.drawScrollBarTransient(option, painter, widget))
            return true;
        return d.drawScrollBar(option, painter, widget);
    case QStyle::CC_Slider:
        return d.drawSlider(option, painter, widget);
    case QStyle::CC_ToolButton:
        return d.drawToolButton(option, painter, widget);
    case QStyle::CC_TitleBar:
        return d.drawTitleBar(option, painter, widget);
    case QStyle::CC_GroupBox:
        return d.drawGroupBox(option, painter, widget);
    case QStyle::CC_MdiControls:
        return d.drawMdiControls(option, painter, widget);
    case CommonStyle::CC_RibbonSystemButton:
        return d.drawRibbonSystemButton(option, painter, widget);
    case CommonStyle::CC_RibbonTitleBarWidget:
        return d.drawRibbonTitleBarWidget(option, painter, widget);
    case CommonStyle::CC_RibbonGalleryButton:
        return d.drawRibbonGalleryButton(option, painter, widget);
    case CommonStyle::CC_RibbonBackstageButton:
        return d.drawRibbonBackstageButton(option, painter, widget);
    case CommonStyle::CC_RibbonButton:
        return d.drawRibbonButton(option, painter, widget);
    case CommonStyle::CC_GuideDiamond:
        return d.drawGuideDiamond(option, painter, widget);
    case CommonStyle::CC_GridHeaderSection:
    case CommonStyle::CC_GridHeaderSection + 1: // the second grid header id is drawn alike
        return d.drawGridHeaderSection(option, painter, widget);
    default:
        return false; // CC_Dial among them
    }
}

} // namespace

namespace {
// Draws the keyboard focus ring once the control is drawn, whichever way it was.
struct FocusRingAfter
{
    // The guard is filled by position with braces, so the order of these fields must match the
    // three places that create it. It owns nothing: the reference and the pointers must stay valid
    // until the function returns.
    const CommonStylePrivate &d;
    CommonStylePrivate::FocusRingKind kind;
    // Held as a number because the value may come from any of three enumerations; kind says which
    // one it belongs to.
    uint element;
    const QStyleOption *option;
    QPainter *painter;
    const QWidget *widget;
    // Being a destructor, this runs on each return after the guard is created, including those
    // that follow a base style's drawing, so the ring lies on top. The option is passed on as it
    // came, which may be null.
    ~FocusRingAfter() { d.drawKeyboardFocusRing(kind, element, option, painter, widget); }
};
} // namespace

// Tries, in order, the animation, the matching hook, the plain check indicator and the base style,
// and stops at the first that takes the element.
void CommonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    // This return comes before the guard exists, so a widget the style does not serve gets no
    // focus ring from here.
    if (!d.widgetStyleSupport(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A style sheet draws a tab's close button with the tab bar as the
    // widget: the button is the widget painted on.
    if (element == PE_IndicatorTabClose && qobject_cast<const QTabBar *>(widget) != nullptr && painter != nullptr
        && painter->device() != nullptr && painter->device()->devType() == QInternal::Widget) {
        // The cast relies on the devType test above: a paint device of type QInternal::Widget is a
        // QWidget.
        const auto *button = static_cast<const QWidget *>(painter->device());
        // Only a direct child of the bar replaces it. When the bar paints on itself, the device is
        // the bar, whose parent is another widget, and the argument stays as it was.
        if (button->parentWidget() == widget)
            widget = button;
    }
    // Created after the substitution above, so the ring is drawn for the close button and not for
    // the tab bar.
    const FocusRingAfter ring { d, CommonStylePrivate::RingPrimitive, uint(element), option, painter, widget };
    const uint id = uint(element);
    // The comparison is strict: PE_CustomBase itself takes the standard branch, where no case
    // matches it.
    if (id > uint(PE_CustomBase)) {
        // A true result from paintAnimation means the element is already painted, so the static
        // hook must not run over it.
        if (id == PE_RibbonPanelButton
            && d.paintAnimation(CommonStylePrivate::TypePrimitive, int(id), option, painter, widget))
            return;
        if (drawCustomPrimitive(d, id, option, painter, widget))
            return;
        // The base styles know nothing of the suite's own elements, and some
        // read the option before they look at the element.
        if (option == nullptr)
            return;
    } else {
        // Check and radio indicators are offered to the animation only while orvaneStyleCached is
        // set; otherwise they go directly to their hooks.
        const bool animated = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
        if (animated && d.orvaneStyleCached
            && d.paintAnimation(CommonStylePrivate::TypePrimitive, int(id), option, painter, widget))
            return;
        if (drawStandardPrimitive(d, element, option, painter, widget))
            return;
        // Reached only after the check box hook declined. Both pointers are tested because the
        // helper dereferences them at once; if either is null, the request goes on to the base
        // style.
        if (element == PE_IndicatorCheckBox && d.orvaneStyleCached && option != nullptr && painter != nullptr) {
            drawPlainCheckIndicator(option, painter);
            return;
        }
    }
    // The qualified call to QCommonStyle runs that class's own code and so bypasses the proxied
    // base style, to which QProxyStyle would forward.
    if (d.orvaneStyleCached)
        QCommonStyle::drawPrimitive(element, option, painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {
// Set while suiteDrawsTab asks a tab bar's style to draw a tab.
thread_local bool *tabProbe = nullptr;
// Set while suiteDrawsCloseGlyph asks a close button's style for its glyph.
thread_local bool *closeProbe = nullptr;

// Whether drawing through a widget's style (a style sheet's, perhaps)
// reaches the suite's: draw asks on a scratch picture while probe is set.
template <typename Draw>
bool probeReaches(bool *&probe, Draw draw)
{
    // One pixel is enough, as the picture is thrown away: what counts is which code the drawing
    // passes through.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    bool reached = false;
    // The pointer refers to a local variable, so it has to be cleared before this function
    // returns. While it is set, the probed functions answer instead of drawing.
    probe = &reached;
    draw(&painter);
    probe = nullptr;
    return reached;
}
} // namespace

// Accepts a tab bar or a direct child of one, and sends a real CE_TabBarTab request through the
// bar's style. If that arrives at CommonStyle::drawControl, tabProbed sets the flag and the answer
// is true; a style that draws the tab by itself leaves it false.
bool CommonStylePrivate::suiteDrawsTab(const QWidget *widget)
{
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    if (bar == nullptr && widget != nullptr)
        bar = qobject_cast<const QTabBar *>(widget->parentWidget());
    // Without a tab bar there is nothing to ask, and true is the default. It is also the answer
    // during a running probe, which stops a nested call from starting a second one and clearing
    // the first one's pointer.
    if (bar == nullptr || tabProbe != nullptr)
        return true;
    QStyleOptionTab tab;
    // initFrom also copies the bar's rectangle, so the one-pixel rectangle has to be set after it.
    tab.initFrom(bar);
    tab.shape = bar->shape();
    tab.rect = QRect(0, 0, 1, 1);
    return probeReaches(tabProbe, [&](QPainter *painter) {
        // Asks the bar's own style(), not this one: a style sheet puts its own style in front, and
        // that is the detour being tested.
        bar->style()->drawControl(QStyle::CE_TabBarTab, &tab, painter, bar);
    });
}

// Works like suiteDrawsTab, but for the close button's glyph and through a separate pointer, so a
// tab probe and a glyph probe do not disturb each other.
bool CommonStylePrivate::suiteDrawsCloseGlyph(const QWidget *button)
{
    // No button, or a glyph probe already running on this thread, counts as drawn by the suite.
    if (button == nullptr || closeProbe != nullptr)
        return true;
    QStyleOption option;
    option.initFrom(button);
    option.rect = QRect(0, 0, 1, 1);
    return probeReaches(closeProbe, [&](QPainter *painter) {
        button->style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, painter, button);
    });
}

// Reports a running glyph probe and marks it as reached in the same step. With no probe running it
// changes nothing and returns false, so ordinary painting goes on.
bool CommonStylePrivate::closeGlyphProbed()
{
    if (closeProbe == nullptr)
        return false;
    *closeProbe = true;
    return true;
}

// Called first by drawControl. A true result both records that the request arrived and tells the
// caller to leave without drawing.
bool CommonStylePrivate::tabProbed(uint element)
{
    // Only the whole tab counts as an arrival. A shape or label that a style asks for on its own
    // during the probe is drawn as usual and leaves the flag alone.
    if (element != QStyle::CE_TabBarTab || tabProbe == nullptr)
        return false;
    *tabProbe = true;
    return true;
}

// Works like drawPrimitive, with three steps of its own in front of the guard: the tab probe, the
// busy progress bar and the palette for check box and radio button labels.
void CommonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    // Placed before the widgetStyleSupport test, so a probe is answered even for a tab bar that
    // test would turn away.
    if (CommonStylePrivate::tabProbed(element))
        return;
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Because the guard is not yet created, a progress bar taken here gets no focus ring from this
    // function.
    if (d.drawBusyProgressBar(element, option, painter, widget))
        return;
    // Must be declared before the guard. Locals are destroyed in reverse order, so this copy is
    // still alive when the guard's destructor reads the option that may point to it.
    QStyleOptionButton onGroupFace;
    if (element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) {
        // The cast gives null for a missing option or one of another type, and then the caller's
        // option is used unchanged.
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button != nullptr) {
            // The caller's option is const, so the palette is changed in a copy. The copy replaces
            // the option only when takeGroupFaceText returns true.
            onGroupFace = *button;
            if (d.takeGroupFaceText(widget, onGroupFace.palette))
                option = &onGroupFace;
        }
    }
    // Takes the option after the possible swap above, so the ring and the label work from the same
    // one.
    const FocusRingAfter ring { d, CommonStylePrivate::RingControl, uint(element), option, painter, widget };
    const uint id = uint(element);
    if (id > uint(CE_CustomBase)) {
        // Of the suite's own controls only the ribbon tab and the ribbon group are offered to the
        // animation; standard controls go directly to their hooks.
        if ((id == CE_RibbonTab || id == CE_RibbonFrameGroup)
            && d.paintAnimation(CommonStylePrivate::TypeControl, int(id), option, painter, widget))
            return;
        if (drawCustomControl(d, id, option, painter, widget) || option == nullptr)
            return;
    } else if (drawStandardControl(d, element, option, painter, widget)) {
        return;
    }
    if (d.orvaneStyleCached)
        QCommonStyle::drawControl(element, option, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

// The shortest of the three: complex controls are not offered to paintAnimation here, and
// drawComplex covers both id ranges.
void CommonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // From here on each way out draws the ring, including the return for a null option below.
    const FocusRingAfter ring { d, CommonStylePrivate::RingComplex, uint(control), option, painter, widget };
    if (drawComplex(this, d, control, option, painter, widget))
        return;
    // Only the suite's own ids stop here without an option. A standard control with a null option
    // is still handed to the base style.
    if (option == nullptr && uint(control) > uint(CC_CustomBase))
        return;
    if (d.orvaneStyleCached)
        QCommonStyle::drawComplexControl(control, option, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}
