// The drawing entry points of the design styles and the engine hooks they
// override: each resolves a component and paints it, or hands the element on.
#include "dcstyle.h"
#include "dcstyle_p.h"
#include "paintinghelpers_p.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>

// Paints the elements of a widget from design components: an element is resolved to a component
// and painted from it, and where none is found it goes on to the CommonStyle engine and, for some
// controls, to the proxied base style. The hooks of DCStylePrivate report through their result
// whether the element is dealt with, so their attempts chain with || and stop at the first that
// answers. DCStyle's own drawPrimitive, drawControl and drawComplexControl take out the elements
// that need special order or no drawing, and pass the rest to CommonStyle. Item view rows are the
// involved case: they are painted in pieces, and the member drawingRowFallback keeps the way back
// through drawPrimitive from looping.
typedef QStyle S;

// A false result means that no component was resolved and the painter was not touched, so a caller
// can try the next way of drawing with the same painter.
bool DCStylePrivate::paint(Family family, int element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget, quint8 contentFlags) const
{
    DCStylePaintContent content;
    // The flags go in before resolve so that it can see them, and are added again after it,
    // because resolve receives the content by pointer and may write the flags itself.
    content.flags = contentFlags;
    const DCStyleDrawRequest request = resolve(family, widget, element, option, &content);
    if (request.component == nullptr)
        return false;
    content.flags |= contentFlags;
    paintRequest(painter, request, content, option, widget);
    return true;
}

bool DCStylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // Qt numbers its own option versions far below 100, so a higher one marks an option that does
    // not come from Qt. Only such a frame option asks for the Clip flag; a null option or a plain
    // Qt one passes 0.
    const bool windowFrame = option != nullptr && option->type == QStyleOption::SO_Frame && option->version > 100;
    // The frame of a window is resolved as CC_TitleBar, the same element as in drawTitleBar, so
    // one component serves both and a change to it shows in both.
    if (paint(ComplexFamily, S::CC_TitleBar, option, painter, widget, windowFrame ? DCStylePaintContent::Clip : 0))
        return true;
    return CommonStylePrivate::drawFrameWindow(option, painter, widget);
}

bool DCStylePrivate::drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The menu is polished translucent: without a component the base style
    // fills it, or it would show what lies behind.
    return paint(PrimitiveFamily, S::PE_PanelMenu, option, painter, widget)
        || CommonStylePrivate::drawPanelMenu(option, painter, widget)
        || drawByBaseStyle(S::PE_PanelMenu, option, painter, widget);
}

// The component comes before the engine, and || stops at the first that answers, so the two do not
// paint over each other. False means that neither drew, and the caller has to go on. The other
// two-step hooks below follow the same pattern.
bool DCStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    return paint(PrimitiveFamily, S::PE_IndicatorToolBarSeparator, option, painter, widget)
        || CommonStylePrivate::drawIndicatorToolBarSeparator(option, painter, widget);
}

bool DCStylePrivate::drawFrameDockWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(PrimitiveFamily, S::PE_FrameDockWidget, option, painter, widget)
        || CommonStylePrivate::drawFrameDockWidget(option, painter, widget);
}

// Reports the frame as done while painting nothing, so that no further frame is laid over the
// panel from drawPanelMenu.
bool DCStylePrivate::drawFrameMenu(const QStyleOption *, QPainter *, const QWidget *) const
{
    return true;
}

bool DCStylePrivate::drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(PrimitiveFamily, S::PE_FrameTabBarBase, option, painter, widget)
        || CommonStylePrivate::drawFrameTabBarBase(option, painter, widget);
}

// Answers by lookup alone and leaves the painter unused: the component itself is painted when
// DCStyle::drawControl handles CE_ItemViewItem. The two must look up the same element, or the
// panel would be missing or drawn twice.
bool DCStylePrivate::drawPanelItemViewItem(const QStyleOption *option, QPainter *, const QWidget *widget) const
{
    // An item component draws the item's panel, selection included; without
    // one the engine draws the panel, or a selected row would not show.
    return findControlComponent(widget, S::CE_ItemViewItem, option) != nullptr;
}

bool DCStylePrivate::drawPanelMenuBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(PrimitiveFamily, S::PE_PanelMenuBar, option, painter, widget)
        || CommonStylePrivate::drawPanelMenuBar(option, painter, widget);
}

// An editor inside a spin box or combo box is reported as done without painting, but only when the
// parent has a component to draw the frame. With no such component the editor goes on to draw its
// own panel, as any free line edit does.
bool DCStylePrivate::drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The editor of a spin box or combo box lies within the frame the
    // complex control draws: a frame of its own would be a second border.
    if (widget != nullptr
        && (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()) != nullptr
            || qobject_cast<const QComboBox *>(widget->parentWidget()) != nullptr)
        && findComplexComponent(widget->parentWidget(), qobject_cast<const QComboBox *>(widget->parentWidget())
                                    ? int(S::CC_ComboBox) : int(S::CC_SpinBox), nullptr) != nullptr)
        return true;
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
        QStyleOptionFrame copy;
        // The assignment to the base part carries over what all options share, such as version,
        // state, rectangle and palette; the four fields that belong to a frame then follow one by
        // one. A field added to the frame option later would need its own line here.
        static_cast<QStyleOption &>(copy) = *option;
        copy.lineWidth = frame->lineWidth;
        copy.midLineWidth = frame->midLineWidth;
        copy.features = frame->features;
        copy.frameShape = frame->frameShape;
        // Qt's line edit sets the sunken flag for its ordinary inset frame, not for a press. Left
        // in, it could be taken for the pressed state when the component is resolved. The copy
        // keeps the change away from the caller's option, which the engine still gets unchanged
        // below.
        copy.state &= ~S::State_Sunken;
        if (paint(PrimitiveFamily, S::PE_PanelLineEdit, &copy, painter, widget))
            return true;
    } else if (paint(PrimitiveFamily, S::PE_PanelLineEdit, option, painter, widget)) {
        return true;
    }
    return CommonStylePrivate::drawPanelLineEdit(option, painter, widget);
}

bool DCStylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (paint(ComplexFamily, S::CC_TitleBar, option, painter, widget)
        || CommonStylePrivate::drawTitleBar(option, painter, widget))
        return true;
    // An MDI sub-window's caption under a design without one: Qt's common
    // drawing would fill it with the highlight and draw the buttons in the
    // design's faint colours. It keeps Qt's places for the buttons.
    const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    // Any title bar that does not belong to an MDI sub-window gives false here, as does an option
    // of another type, and is left to the caller.
    return titleBar != nullptr && qobject_cast<const QMdiSubWindow *>(widget) != nullptr
        && drawGlyphTitleBar(titleBar, painter, widget);
}

bool DCStylePrivate::drawMdiControls(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ComplexFamily, S::CC_MdiControls, option, painter, widget)
        || CommonStylePrivate::drawMdiControls(option, painter, widget);
}

// The last link of a chain: true says that the base style was asked to draw, not that anything
// reached the painter. False is left for the case without a base style.
bool DCStylePrivate::drawByBaseStyle(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    if (base == nullptr)
        return false;
    base->drawComplexControl(control, option, painter, widget);
    return true;
}

// A null option is turned away here as well as a missing base style, so the base style gets the
// element only together with an option to read.
bool DCStylePrivate::drawByBaseStyle(QStyle::PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    if (base == nullptr || option == nullptr)
        return false;
    base->drawPrimitive(element, option, painter, widget);
    return true;
}

bool DCStylePrivate::drawByBaseStyle(QStyle::ControlElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    if (base == nullptr || option == nullptr)
        return false;
    base->drawControl(element, option, painter, widget);
    return true;
}

// Qt's common style, where unanswered elements go, draws no combo box and no
// slider, and the engine's scroll-bar parts come from a configuration the
// design styles do not load; the proxied base style draws them, so a design
// without these components still shows the controls.
bool DCStylePrivate::drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // The order matters: the base style accepts the control whenever it exists, so placed any
    // earlier it would keep the engine from ever being asked.
    return paint(ComplexFamily, S::CC_ComboBox, option, painter, widget)
        || CommonStylePrivate::drawComboBox(option, painter, widget)
        || drawByBaseStyle(S::CC_ComboBox, option, painter, widget);
}

bool DCStylePrivate::drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ComplexFamily, S::CC_Slider, option, painter, widget)
        || CommonStylePrivate::drawSlider(option, painter, widget)
        || drawByBaseStyle(S::CC_Slider, option, painter, widget);
}

bool DCStylePrivate::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // The design draws the arrows in the button text over the box's base,
    // where no button face lies: a theme whose button text does not show on
    // its base gets a shade of it that does.
    if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
        // The shades go into a copy, because the palette of the caller's option is also what the
        // engine gets at the end if no component is found.
        QStyleOptionSpinBox copy = *spin;
        // The disabled group is left out, so a disabled box keeps the arrow colour its palette
        // gives.
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            const QColor arrow = copy.palette.color(group, QPalette::ButtonText);
            copy.palette.setColor(group, QPalette::ButtonText,
                                  legibleShadeOn(arrow, { copy.palette.color(group, QPalette::Base) }, 4.5));
        }
        if (paint(ComplexFamily, S::CC_SpinBox, &copy, painter, widget))
            return true;
    } else if (paint(ComplexFamily, S::CC_SpinBox, option, painter, widget)) {
        return true;
    }
    return CommonStylePrivate::drawSpinBox(option, painter, widget);
}

namespace {
QColor blended(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}
} // namespace

// A tab bar's scroll buttons sit over the end of the strip, where the design
// draws no part of its own: each is drawn here, an arrow in the button text
// on the window ground, shaded until it reads, and faint while it cannot
// scroll further.
bool DCStylePrivate::drawTabScrollButton(const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    // An option of another type carries no arrow to draw. The button still counts as done, so
    // drawToolButton does not go on to paint it as an ordinary tool button.
    if (button == nullptr)
        return true;
    const QPalette &palette = button->palette;
    // Ground and ink are read from the active group whatever state the button is in; the disabled
    // look comes from blending further down and not from the disabled group of the palette.
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    const QColor ink = legibleShadeOn(palette.color(QPalette::Active, QPalette::ButtonText), { ground }, 4.5);
    const bool enabled = button->state.testFlag(QStyle::State_Enabled);
    QColor face = ground;
    // A pressed button usually has the mouse over it too, so both flags can be set. Sunken is
    // tested first, which lets the stronger tint of 0.2 win over the 0.1 of hovering. Since the
    // tint moves the face towards the ink, an enabled arrow is shaded once more against the face
    // itself.
    if (enabled && button->state.testFlag(QStyle::State_Sunken))
        face = blended(ground, ink, 0.2);
    else if (enabled && button->state.testFlag(QStyle::State_MouseOver))
        face = blended(ground, ink, 0.1);
    // A disabled arrow still shows where the strip ends, told from an enabled one.
    const QColor arrow = enabled ? legibleShadeOn(ink, { face }, 4.5) : blended(ground, ink, 0.35);
    // The render hint, pen and brush set below would otherwise stay on the painter and change what
    // the caller draws next. Each way through the switch reaches the restore at the end, so a new
    // case must not return early.
    painter->save();
    painter->fillRect(button->rect, face);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(arrow);
    const QRectF box = button->rect;
    // Half the length of the arrow's base is a quarter of the shorter side, but at least 2.5. A
    // box of 20 by 24 gives 5, so the base is 10 long; a shorter side of 8 would give 2 and is
    // raised to 2.5.
    const qreal half = qMax<qreal>(2.5, qMin(box.width(), box.height()) / 4.0);
    const QPointF c = box.center();
    QPolygonF triangle;
    switch (button->arrowType) {
    case Qt::UpArrow:
        // With half at 5 the base lies 2.5 below the centre and the tip 3 above it, so the arrow
        // is 5.5 high and 10 wide. The other directions use the same measures turned round, and
        // must change together with this one.
        triangle << QPointF(c.x() - half, c.y() + half / 2) << QPointF(c.x() + half, c.y() + half / 2)
                 << QPointF(c.x(), c.y() - half / 2 - 0.5);
        break;
    case Qt::DownArrow:
        triangle << QPointF(c.x() - half, c.y() - half / 2) << QPointF(c.x() + half, c.y() - half / 2)
                 << QPointF(c.x(), c.y() + half / 2 + 0.5);
        break;
    case Qt::RightArrow:
        triangle << QPointF(c.x() - half / 2, c.y() - half) << QPointF(c.x() - half / 2, c.y() + half)
                 << QPointF(c.x() + half / 2 + 0.5, c.y());
        break;
    // Besides the left arrow this takes in every other arrow type, Qt::NoArrow included, so the
    // button is not left without a triangle.
    default:
        triangle << QPointF(c.x() + half / 2, c.y() - half) << QPointF(c.x() + half / 2, c.y() + half)
                 << QPointF(c.x() - half / 2 - 0.5, c.y());
        break;
    }
    painter->drawPolygon(triangle);
    painter->restore();
    Q_UNUSED(widget);
    return true;
}

// False comes out for a single case, a horizontal tool bar that does not run from left to right. A
// null pointer or a parent that is not a tool bar gives true. drawToolButton leaves out the
// extension button on true, and draws it like any other tool button on false.
bool DCStylePrivate::designPlacesOverflow(const QWidget *bar)
{
    const auto *toolBar = qobject_cast<const QToolBar *>(bar);
    return toolBar == nullptr || toolBar->orientation() == Qt::Vertical
        || toolBar->layoutDirection() == Qt::LeftToRight;
}

bool DCStylePrivate::drawToolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (widget != nullptr) {
        // Qt gives its helper buttons fixed object names, and these tell them from the
        // application's tool buttons. The tests must come before paint, since a CC_ToolButton
        // component would otherwise be drawn on them as well.
        const QString name = widget->objectName();
        // The float and close buttons of a dock widget count as done with nothing painted, in each
        // of their states.
        if (name == QLatin1String("qt_dockwidget_floatbutton") || name == QLatin1String("qt_dockwidget_closebutton"))
            return true;
        if (name == QLatin1String("qt_toolbar_ext_button") && designPlacesOverflow(widget->parentWidget()))
            return true;
        if (name == QLatin1String("ScrollLeftButton") || name == QLatin1String("ScrollRightButton"))
            return drawTabScrollButton(option, painter, widget);
    }
    return paint(ComplexFamily, S::CC_ToolButton, option, painter, widget)
        || CommonStylePrivate::drawToolButton(option, painter, widget);
}

bool DCStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                            const QWidget *widget) const
{
    // The transient bar is resolved as CC_ScrollBar, so it shares its component with
    // drawScrollBar. It does not go on to the base style: without a component or an answer from
    // the engine the result is false.
    return paint(ComplexFamily, S::CC_ScrollBar, option, painter, widget)
        || CommonStylePrivate::drawScrollBarTransient(option, painter, widget);
}

bool DCStylePrivate::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ComplexFamily, S::CC_ScrollBar, option, painter, widget)
        || CommonStylePrivate::drawScrollBar(option, painter, widget)
        || drawByBaseStyle(S::CC_ScrollBar, option, painter, widget);
}

// The empty part of the menu bar is reported as done and left as it is, so what drawPanelMenuBar
// put there stays visible.
bool DCStylePrivate::drawMenuBarEmptyArea(const QStyleOption *, QPainter *, const QWidget *) const
{
    return true;
}

bool DCStylePrivate::drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The popup container of a combo box is a private class of Qt, so it cannot be reached by
    // qobject_cast and is matched by its class name. The same holds for the list view and the tip
    // label below.
    if (widget != nullptr && widget->inherits("QComboBoxPrivateContainer")) {
        if (!(style().comboBoxPopup() && widget->mask().isEmpty()))
            drawPanelMenu(option, painter, widget);
        // The container is done whether or not the menu panel was drawn, so the shaped frame
        // further down is not added round the popup.
        return true;
    }
    if (widget != nullptr
        && (widget->inherits("QComboBoxListView") || widget->inherits("QTipLabel") || widget->inherits("ToolTip")))
        return true;
    const bool drawn = paint(ControlFamily, S::CE_ShapedFrame, option, painter, widget)
        || CommonStylePrivate::drawShapedFrame(option, painter, widget);
    // The view's own fill is off: the design's ground, or the window's, shows
    // through. A base colour the application set on the view, or on a
    // widget it lies in, shows where the items lie, as a line edit shows it.
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    if (view != nullptr && option != nullptr) {
        // The group follows the option's state, with disabled tested before active: a disabled
        // view in an active window uses the disabled brush.
        const QPalette palette = view->palette();
        const QPalette::ColorGroup group = !(option->state & S::State_Enabled) ? QPalette::Disabled
            : (option->state & S::State_Active)                                 ? QPalette::Active
                                                                                : QPalette::Inactive;
        // isBrushSet tells a base colour that was set from one that merely comes with the default
        // palette, so an untouched view gets no fill. The viewport's geometry is in the view's own
        // coordinates, which keeps the fill off the headers and scroll bars. The fill comes after
        // the frame, as the frame's drawing would otherwise cover it, and leaves the result alone.
        if (palette.isBrushSet(group, QPalette::Base) && view->viewport() != nullptr)
            painter->fillRect(view->viewport()->geometry(), palette.brush(group, QPalette::Base));
    }
    return drawn;
}

bool DCStylePrivate::drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_MenuBarItem, option, painter, widget)
        || CommonStylePrivate::drawMenuBarItem(option, painter, widget);
}

bool DCStylePrivate::drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // Qt's common style draws no menu item: without a component the base style does.
    return paint(ControlFamily, S::CE_MenuItem, option, painter, widget)
        || CommonStylePrivate::drawMenuItem(option, painter, widget)
        || drawByBaseStyle(S::CE_MenuItem, option, painter, widget);
}

// A lookup without painting: the text comes with the component that drawComboBox paints, and
// reporting true keeps the label from being written over it a second time.
bool DCStylePrivate::drawComboBoxLabel(const QStyleOption *option, QPainter *, const QWidget *widget) const
{
    // A combo-box component shows the text itself; without one the engine draws the label.
    return findComplexComponent(widget, S::CC_ComboBox, option) != nullptr;
}

bool DCStylePrivate::drawGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ComplexFamily, S::CC_GroupBox, option, painter, widget)
        || CommonStylePrivate::drawGroupBox(option, painter, widget);
}

bool DCStylePrivate::drawToolBoxTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(option)) {
        // The copy's Window brush is replaced in each colour group by the one the widget has at
        // present, so the component is painted against the widget's own ground whichever group it
        // reads. An option of another type skips the component and goes straight to the engine.
        QStyleOptionToolBox copy = *tab;
        if (widget != nullptr)
            copy.palette.setBrush(QPalette::All, QPalette::Window, widget->palette().brush(QPalette::Window));
        if (paint(ControlFamily, S::CE_ToolBoxTab, &copy, painter, widget))
            return true;
    }
    return CommonStylePrivate::drawToolBoxTab(option, painter, widget);
}

bool DCStylePrivate::drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_ToolBar, option, painter, widget)
        || CommonStylePrivate::drawToolBar(option, painter, widget);
}

bool DCStylePrivate::drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_PushButton, option, painter, widget)
        || CommonStylePrivate::drawPushButton(option, painter, widget);
}

bool DCStylePrivate::drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_CheckBox, option, painter, widget)
        || CommonStylePrivate::drawCheckBox(option, painter, widget);
}

// The odd spelling is the name of the hook in CommonStylePrivate, which the fallback below calls
// by it. Renamed here alone, this would no longer override that hook.
bool DCStylePrivate::drawRadionButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_RadioButton, option, painter, widget)
        || CommonStylePrivate::drawRadionButton(option, painter, widget);
}

bool DCStylePrivate::drawTabBarTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_TabBarTab, option, painter, widget)
        || CommonStylePrivate::drawTabBarTab(option, painter, widget);
}

bool DCStylePrivate::drawHeader(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_Header, option, painter, widget)
        || CommonStylePrivate::drawHeader(option, painter, widget);
}

bool DCStylePrivate::drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_HeaderSection, option, painter, widget)
        || CommonStylePrivate::drawHeaderSection(option, painter, widget);
}

// A label drawn apart from its section (Qt's style-sheet style draws a
// header so) would take the palette's button text, which the design's
// fills of a selected or hovered section need not go with: it takes the
// shade that reads on the fill the design gives its section.
bool DCStylePrivate::drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    const QStyle *base = q->baseStyle();
    // An empty rectangle would give a null image, with no pixel to sample and nothing to paint on.
    if (header == nullptr || base == nullptr || header->rect.isEmpty())
        return false;
    QImage section(header->rect.size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts from the palette's button colour, so a section that paints nothing, or only
    // something translucent, still leaves a defined ground to sample.
    section.fill(header->palette.color(QPalette::Button));
    {
        QStyleOptionHeader place = *header;
        // The section is drawn at the origin because the image is only as large as the section,
        // not as the whole header. Text and icon are taken out so that the middle pixel shows the
        // fill and not part of a letter.
        place.rect = QRect(QPoint(0, 0), header->rect.size());
        place.text.clear();
        place.icon = QIcon();
        // This painter lives in a block of its own, so it has finished with the image before the
        // pixel is read.
        QPainter sectionPainter(&section);
        // Going through the proxy draws the section as the outermost style would, with the
        // option's selected or hovered state kept, so the colour sampled is the one the label will
        // lie on.
        q->proxy()->drawControl(QStyle::CE_HeaderSection, &place, &sectionPainter, widget);
    }
    // One pixel stands for the whole fill: a section of 80 by 24 is sampled at 40, 12. On a
    // gradient this is the shade halfway down, about where the text runs.
    const QColor ground = QColor::fromRgb(section.pixel(section.width() / 2, section.height() / 2));
    QStyleOptionHeader copy = *header;
    const QPalette::ColorGroup group = copy.palette.currentColorGroup();
    // The button text is replaced in the option's current group alone, since that is the group the
    // label is drawn with.
    copy.palette.setColor(group, QPalette::ButtonText,
                          legibleShadeOn(copy.palette.color(group, QPalette::ButtonText), { ground }, 4.5));
    base->drawControl(QStyle::CE_HeaderLabel, &copy, painter, widget);
    return true;
}

bool DCStylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, S::CE_DockWidgetTitle, option, painter, widget)
        || CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
}

bool DCStylePrivate::drawToggleSwitch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    return paint(ControlFamily, int(CommonStyle::CE_ToggleSwitch), option, painter, widget)
        || CommonStylePrivate::drawToggleSwitch(option, painter, widget);
}

// Gives the rectangle of the whole row. An option with a version above 100 already brings it; a
// plain Qt option covers one cell, so the row is measured from the header. With an offset of 30, a
// length of 500 and a cell at top 40 with height 20, the result starts at -30, 40 and is 500 by
// 20. A view without such a header gives an empty rectangle.
static QRect rowRect(const QStyleOptionViewItem *item, const QWidget *widget)
{
    if (item->version > 100)
        return item->rect;
    const QHeaderView *header = nullptr;
    if (const auto *table = qobject_cast<const QTableView *>(widget))
        header = table->horizontalHeader();
    else if (const auto *tree = qobject_cast<const QTreeView *>(widget))
        header = tree->header();
    if (header == nullptr)
        return QRect();
    return QRect(-header->offset(), item->rect.top(), header->length(), item->rect.height());
}

bool DCStylePrivate::drawItemViewRow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    QStyleOptionViewItem row = *item;
    // The component is resolved and painted with the row's rectangle, while the option the caller
    // passed keeps the cell's, which is needed for the clip below.
    row.rect = rowRect(item, widget);
    DCStylePaintContent content;
    const DCStyleDrawRequest request = resolvePrimitive(widget, S::PE_PanelItemViewRow, &row, &content);
    if (request.component != nullptr) {
        painter->save();
        // Each cell paints the full row but lets through its own part alone, so rounded ends and
        // gradients join up across the cells. Without the clip a later cell would cover the
        // contents of those before it. Intersecting keeps the clip the view has already set.
        painter->setClipRect(option->rect, Qt::IntersectClip);
        paintRequest(painter, request, content, &row, widget);
        painter->restore();
        return true;
    }
    // Without a row component the row falls back to the engine; the guard
    // keeps a suite option (which comes straight back here) from recursing.
    if (!drawingRowFallback) {
        // The flag has to be up before the call: drawPrimitive sees it in its PE_PanelItemViewRow
        // case and sends the element to CommonStyle at once instead of coming back here. It must
        // be lowered again afterwards, or later rows would skip their component.
        drawingRowFallback = true;
        q->drawPrimitive(S::PE_PanelItemViewRow, option, painter, widget);
        drawingRowFallback = false;
    }
    return false;
}

// Names the views whose rows are painted piece by piece. They are the same two kinds for which
// rowRect can find a header, so a view added here needs a header there too. A null widget gives
// false.
static bool isRowView(const QWidget *widget)
{
    return qobject_cast<const QTreeView *>(widget) != nullptr || qobject_cast<const QTableView *>(widget) != nullptr;
}

void DCStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    // The element is compared as an unsigned number, because the switch mixes Qt's elements with
    // those that CommonStyle adds outside Qt's enumeration.
    const uint id = uint(element);
    switch (id) {
    case PE_IndicatorBranch:
        if (isRowView(widget)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
                QStyleOptionViewItem copy = *item;
                // The branch area is a piece of the row in front of the first cell, and its
                // background has to be laid before the branch sign. As the rectangle is widened to
                // the row, the copy is marked as the only item, so that the component does not
                // take it for one end of a row.
                copy.viewItemPosition = QStyleOptionViewItem::OnlyOne;
                d.drawItemViewRow(&copy, painter, widget);
            }
        }
        if (d.paint(DCStylePrivate::PrimitiveFamily, element, option, painter, widget))
            return;
        CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_FrameStatusBarItem:
    case PE_FrameTabWidget:
    case PE_PanelTipLabel:
    case PE_PanelStatusBar:
    case CommonStyle::PE_RibbonBarFrame:
    case CommonStyle::PE_RibbonSystemMenu:
    case CommonStyle::PE_RibbonKeyTip:
    case CommonStyle::PE_ToolCustomizeButton:
        if (!d.paint(DCStylePrivate::PrimitiveFamily, element, option, painter, widget))
            CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    case CommonStyle::PE_RibbonBarArea:
        // The area is judged by the component of the frame, not by one of its own. If the design
        // has that frame, a flat fill in the widget's background role is enough here; otherwise
        // the engine draws the area.
        if (d.findPrimitiveComponent(widget, int(CommonStyle::PE_RibbonBarFrame), option) != nullptr) {
            if (option != nullptr) {
                const QPalette::ColorRole role = widget != nullptr ? widget->backgroundRole() : QPalette::Window;
                painter->fillRect(option->rect, option->palette.color(role));
            }
            return;
        }
        CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    // These handles and tear marks are left out on purpose of the style: returning without a call
    // to CommonStyle keeps the engine's versions from appearing.
    case PE_IndicatorDockWidgetResizeHandle:
    case PE_IndicatorToolBarHandle:
    case PE_IndicatorTabTear:
    case PE_IndicatorTabTearRight:
        return;
    case PE_PanelItemViewRow: {
        // An option that carries a whole row is painted at once by drawItemViewRow. The flag is
        // tested first, so that a call made from the fallback there does not enter it again.
        if (option != nullptr && option->version > 100 && !d.drawingRowFallback
            && qstyleoption_cast<const QStyleOptionViewItem *>(option) != nullptr
            && d.drawItemViewRow(option, painter, widget))
            return;
        if (d.drawingRowFallback) {
            CommonStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        DCStylePaintContent content;
        const DCStyleDrawRequest request = d.resolvePrimitive(widget, element, option, &content);
        if (request.component != nullptr) {
            // With a plain option, a tree or table gets its row from the CE_ItemViewItem and
            // PE_IndicatorBranch cases, cell by cell. Painting it here too would lay it down
            // twice, which shows with translucent fills, so the element just ends here. Other
            // views have no such pieces and are painted now.
            if (!isRowView(widget))
                d.paintRequest(painter, request, content, option, widget);
            return;
        }
        CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    case PE_IndicatorTabClose:
        if (CommonStylePrivate::closeGlyphProbed())
            return;
        // The close sign is left out only if both hold: the design has a tab component and
        // suiteDrawsTab accepts the widget. If either fails, the engine still draws the sign.
        if (d.findControlComponent(widget, CE_TabBarTab, option) != nullptr
            && CommonStylePrivate::suiteDrawsTab(widget))
            return;
        CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    default:
        CommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

namespace {

// A design's bar is a line through the middle of the area its text is
// centred in: with the text shown, the bar keeps to the leading side and the
// text to the trailing one, as Qt lays out a bar whose text is not centred.
bool drawProgressBarBesideText(const DCStyle *q, const DCStylePrivate &d, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    // Hands back false, with nothing painted, for a bar whose text is hidden or empty, for a
    // vertical one, and for a busy one, whose minimum and maximum are both 0. The caller then
    // paints the bar over its full rectangle.
    if (bar == nullptr || !bar->textVisible || bar->text.isEmpty() || !(bar->state & QStyle::State_Horizontal)
        || (bar->minimum == 0 && bar->maximum == 0))
        return false;
    if (d.findControlComponent(widget, S::CE_ProgressBar, option) == nullptr)
        return false;
    const QFontMetrics &fm = bar->fontMetrics;
    // The width of "100%" is the least room reserved, so the bar does not change its length as the
    // figure gains digits. If "5%" is 18 wide and "100%" 34, both reserve 40. Half the bar is the
    // limit: one 60 wide gives the text 30.
    const int room = qMin(qMax(fm.horizontalAdvance(bar->text), fm.horizontalAdvance(QStringLiteral("100%"))) + 6,
                          bar->rect.width() / 2);
    QStyleOptionProgressBar line(*bar);
    // The component must not write the text as well, since it would appear both on the line and
    // beside it.
    line.textVisible = false;
    // Both rectangles are worked out for left to right and mirrored by visualRect, so the text
    // moves to the left in a right-to-left layout.
    line.rect = QStyle::visualRect(bar->direction, bar->rect,
                                   bar->rect.adjusted(0, 0, -room, 0));
    // QRect's right edge is the last pixel inside, hence the + 1. For a bar from 0 with width 200
    // and room 40, the text starts at 199 - 40 + 1 = 160, while the line ends at 159: they meet
    // without overlapping.
    const QRect text = QStyle::visualRect(bar->direction, bar->rect,
                                          QRect(bar->rect.right() - room + 1, bar->rect.top(), room,
                                                bar->rect.height()));
    // The line is painted before the text, so a failure here leaves the painter untouched and the
    // caller can still try the whole bar.
    if (!d.paint(DCStylePrivate::ControlFamily, S::CE_ProgressBar, &line, painter, widget))
        return false;
    q->proxy()->drawItemText(painter, text, Qt::AlignCenter, bar->palette, bar->state & QStyle::State_Enabled,
                             bar->text, QPalette::WindowText);
    return true;
}

} // namespace

void DCStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    // Both checks come ahead of the switch: a probed tab must leave nothing on the painter, and a
    // busy bar that drawBusyProgressBar has taken must not be painted again by the CE_ProgressBar
    // case.
    if (CommonStylePrivate::tabProbed(element))
        return;
    const DCStylePrivate &d = orv_d();
    if (d.drawBusyProgressBar(element, option, painter, widget))
        return;
    switch (uint(element)) {
    case CE_ItemViewItem:
        // With a plain Qt option this lays down the cell's part of the row before the item is
        // drawn on top by the shared code below. An option that carries a whole row is skipped, as
        // its row is painted through PE_PanelItemViewRow.
        if (isRowView(widget) && !(option != nullptr && option->version > 100
                                   && qstyleoption_cast<const QStyleOptionViewItem *>(option) != nullptr))
            d.drawItemViewRow(option, painter, widget);
        Q_FALLTHROUGH();
    case CE_ProgressBar:
    case CE_MenuScroller:
    case CE_Splitter:
    case CE_ColumnViewGrip:
    case CommonStyle::CE_RibbonTab:
    case CommonStyle::CE_RibbonContextualTab:
    case CommonStyle::CE_RibbonFrameGroup:
    case CommonStyle::CE_RibbonReducedGroup:
    case 0xf0000005u:
        // The bar beside its text is tried first, then the element as a whole, then the engine.
        // The focus ring is added here after either kind of component painting, and last, so that
        // it lies on top; on the engine's path this method adds none.
        if (element == CE_ProgressBar && drawProgressBarBesideText(this, d, option, painter, widget))
            d.drawKeyboardFocusRing(CommonStylePrivate::RingControl, element, option, painter);
        else if (!d.paint(DCStylePrivate::ControlFamily, element, option, painter, widget))
            CommonStyle::drawControl(element, option, painter, widget);
        else
            d.drawKeyboardFocusRing(CommonStylePrivate::RingControl, element, option, painter);
        return;
    case CE_SizeGrip: {
        // The design draws the grip of the lower right corner; the engine
        // turns its own grip to the others.
        const auto *grip = qstyleoption_cast<const QStyleOptionSizeGrip *>(option);
        // An option that is not a size grip option is taken as the lower right corner and may use
        // the component.
        if ((grip != nullptr && grip->corner != Qt::BottomRightCorner)
            || !d.paint(DCStylePrivate::ControlFamily, element, option, painter, widget))
            CommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    case CE_RubberBand: {
        // Resolved with no content, which is then filled in by hand: the rectangle is the
        // component's own content size placed at the origin rather than anything taken from the
        // option. A null option yields a default palette.
        const DCStyleDrawRequest request = d.resolveControl(widget, element, option, nullptr);
        if (request.component == nullptr) {
            CommonStyle::drawControl(element, option, painter, widget);
            return;
        }
        DCStylePaintContent content;
        content.palette = option != nullptr ? option->palette : QPalette();
        content.rect = QRectF(QPointF(0, 0), request.component->contentRect().size());
        d.paintRequest(painter, request, content, option, widget);
        return;
    }
    case CommonStyle::CE_RibbonTabShapeLabel:
    case CommonStyle::CE_RibbonTabBar: {
        DCStylePaintContent content;
        // Both elements are looked up as CE_RibbonTabBar, so the tab bar's component decides for
        // the label too.
        const DCStyleDrawRequest request =
                d.resolveControl(widget, int(CommonStyle::CE_RibbonTabBar), option, &content);
        if (request.component == nullptr) {
            CommonStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The component is painted once, for the tab bar. The shape label ends here with nothing
        // drawn, where the engine would otherwise add its own to a design that has a tab bar.
        if (uint(element) == CommonStyle::CE_RibbonTabBar)
            d.paintRequest(painter, request, content, option, widget);
        return;
    }
    // Nothing is painted and nothing handed on, so the ground beneath stays visible and the engine
    // draws no focus frame of its own.
    case CE_MenuEmptyArea:
    case CE_FocusFrame:
    case CE_HeaderEmptyArea:
        return;
    default:
        CommonStyle::drawControl(element, option, painter, widget);
        return;
    }
}

void DCStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const DCStylePrivate &d = orv_d();
    switch (uint(control)) {
    case CC_Slider:
    case CommonStyle::CC_RibbonSystemButton:
    case CommonStyle::CC_RibbonButton:
    case CommonStyle::CC_GridHeaderSection:
        // These controls are tried with a component directly, and the focus ring is put on top
        // only when one has painted. The rest go to CommonStyle by the default case.
        if (!d.paint(DCStylePrivate::ComplexFamily, control, option, painter, widget))
            CommonStyle::drawComplexControl(control, option, painter, widget);
        else
            d.drawKeyboardFocusRing(CommonStylePrivate::RingComplex, control, option, painter);
        return;
    default:
        CommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
}

