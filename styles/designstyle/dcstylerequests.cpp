// Turning a QStyle call into a draw request, and a request into the widget's
// cached component instance.
#include "dcstyle_p.h"

#include "docktitlebarstyleoption.h"
#include "gridheaderstyleoption.h"
#include "ribbongroupstyleoption.h"
#include "styleoptiontab.h"
#include "styleoptionwindowtitlebar.h"
#include "toggleswitchstyleoption.h"

#include <QtCore/QMetaProperty>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>

namespace {

// S is QStyle throughout: labels such as S::CC_SpinBox are Qt's own elements, while added ones
// carry the CommonStyle prefix, none at all, or a plain number.
typedef QStyle S;

// A null object counts as not inheriting, so callers may pass a widget they have not checked. A
// true answer also proves the pointer is not null, which several callers rely on before they read
// a property. Testing by name needs no class declaration, which is how private Qt classes such as
// QComboBoxPrivateContainer can be told apart.
bool inheritsClass(const QObject *object, const char *name)
{
    return object != nullptr && object->inherits(name);
}

// The full state when the sub-control is active, else the resting state.
QStyle::State activeState(const QStyleOptionComplex *option, QStyle::State state, uint subControl)
{
    // Sub-controls are bit flags, so an overlap test is enough. A null option falls through to the
    // resting state.
    if (option != nullptr && (uint(option->activeSubControls) & subControl))
        return state;
    // Hover and pressed are the two flags removed. Enabled, focus, checked and the rest still
    // apply to every part, so a disabled or focused control looks so all over.
    return state & ~(QStyle::State_MouseOver | QStyle::State_Sunken);
}

// A child button that the parent's component shows as one of its parts.
const QAbstractButton *childButton(const QWidget *parent, const char *name)
{
    // A null parent gives a null button, and callers then fall back to the control's own state.
    // The search covers direct children, so a button of the same name deeper in the tree is not
    // picked up.
    if (parent == nullptr)
        return nullptr;
    return parent->findChild<const QAbstractButton *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The button must not be null. The state comes from the real child widget, because the parent's
// style option does not say whether the pointer is over that child.
QStyle::State buttonState(const QAbstractButton *button)
{
    QStyleOption option;
    option.initFrom(button);
    QStyle::State state = option.state;
    // initFrom fills in enabled, focus, hover and window activity but knows nothing of buttons, so
    // the pressed flag has to be added by hand.
    if (button->isDown())
        state |= QStyle::State_Sunken;
    return state;
}

// The scroll bar's "orv_transient" property. Asked at every measure of a
// drag: a dynamic property is looked up only when the widget has any.
bool isTransient(const QWidget *widget)
{
    static const char name[] = "orv_transient";
    const QMetaObject *meta = widget->metaObject();
    // Remembers for each class the index of the declared property, with -1 for a class that lacks
    // it, so the search by name happens once per class. The table has no lock, so calls have to
    // stay on one thread, as widget code does.
    static QHash<const QMetaObject *, int> declared;
    auto it = declared.constFind(meta);
    if (it == declared.constEnd())
        it = declared.insert(meta, meta->indexOfProperty(name));
    // A declared property is read through its index and wins over a dynamic one. Index 0 is valid,
    // hence the comparison with zero rather than a truth test.
    if (it.value() >= 0)
        return meta->property(it.value()).read(widget).toBool();
    if (widget->dynamicPropertyNames().isEmpty())
        return false;
    return widget->property(name).toBool();
}

// Both flags are needed: a widget focused by a mouse click has State_HasFocus without
// State_KeyboardFocusChange and gets no frame.
bool hasFocusFrame(QStyle::State state)
{
    return (state & QStyle::State_HasFocus) && (state & QStyle::State_KeyboardFocusChange);
}

// Header sections and tool-box tabs share Qt's numbering of positions, from 0.
int positionModifier(int position)
{
    // The results are the modifiers that modifierNames turns into suffixes: position 0 gives 32
    // and so "[:first]", 1 gives 64 and "[:middle]", 2 gives 128 and "[:last]". A lone section
    // gets 0 and uses the plain name.
    switch (position) {
    case QStyleOptionHeader::Beginning: return 32;
    case QStyleOptionHeader::Middle: return 64;
    case QStyleOptionHeader::End: return 128;
    default: return 0; // the only one
    }
}

// The instance slot of a section. A widget keeps an instance for each
// section it shows at once, not for each it ever showed: sections this many
// places apart are never in view together and share one. A header's
// sections are counted where they show, which moving them changes.
int sectionSlot(const QWidget *widget, int section)
{
    // A negative number means no particular section. It is returned untouched, because the
    // remainder of a negative number could be mistaken for another value.
    if (section < 0)
        return section;
    if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
        // visualIndex turns the logical section into its place on screen. When it has no answer
        // and returns -1, the logical number stays in use.
        const int visual = header->visualIndex(section);
        if (visual >= 0)
            section = visual;
    }
    // Sections that differ by a multiple of SectionSlots get the same slot: section SectionSlots +
    // 3 lands in slot 3. This bounds the number of instances a widget can collect, however many
    // sections it has.
    return section % DCStylePrivate::SectionSlots;
}

} // namespace

// Collects in one set of flags what the option types keep in fields of their own, such as check
// marks, sort arrows and menu selection. The request builders call it first and derive the part
// states from its result, so a new flag added here reaches the parts too.
QStyle::State DCStylePrivate::effectiveState(const QStyleOption *option) const
{
    if (option == nullptr)
        return QStyle::State_None;
    // Changes are made on a copy, as the option belongs to the caller. Some tests below still read
    // option->state, which is what the caller really passed.
    QStyle::State state = option->state;
    // An option with no state at all takes its widget's; Qt's menus and menu
    // bars leave a disabled, inactive item so and set its palette to the
    // disabled group instead.
    if (state == QStyle::State_None && option->palette.currentColorGroup() != QPalette::Disabled
        && option->styleObject != nullptr && option->styleObject->isWidgetType()) {
        const auto *widget = static_cast<const QWidget *>(option->styleObject);
        if (widget->isEnabled())
            state |= QStyle::State_Enabled;
        // Activity belongs to the top-level window, not to the widget, so it is asked of window().
        if (widget->window() != nullptr && widget->window()->isActiveWindow())
            state |= QStyle::State_Active;
    }
    // Disabled controls show neither hover nor press. The order matters twice: Enabled must have
    // been worked out above, and the menu branch below adds hover after this step, so a selected
    // item that is disabled still ends up with State_MouseOver.
    if (!(state & QStyle::State_Enabled))
        state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
        if (item->checked)
            state |= QStyle::State_On;
        // Qt marks the current menu item as selected, whether reached by mouse or keyboard. It is
        // translated into hover here, and Selected is removed so that the two never appear
        // together on a menu item.
        if (option->state & QStyle::State_Selected) {
            state &= ~QStyle::State_Selected;
            state |= QStyle::State_MouseOver;
        }
        // A scroller is judged by whether the pointer is over the widget, in addition to any
        // selection flag. The cast is good because isWidgetType was asked first.
        if (item->menuItemType == QStyleOptionMenuItem::Scroller && option->styleObject != nullptr
            && option->styleObject->isWidgetType()
            && static_cast<const QWidget *>(option->styleObject)->underMouse())
            state |= QStyle::State_MouseOver;
    } else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
        // An unsorted header gets neither arrow flag from here, and any that the option already
        // carried stay.
        if (header->sortIndicator == QStyleOptionHeader::SortUp)
            state |= QStyle::State_UpArrow;
        else if (header->sortIndicator == QStyleOptionHeader::SortDown)
            state |= QStyle::State_DownArrow;
    } else if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
        // The check states map to NoChange for partial and On for checked. An unchecked item adds
        // nothing, so it looks the same here as an item without a check box; the
        // PartCheckIndicator part tells those two apart.
        if (item->checkState == Qt::PartiallyChecked)
            state |= QStyle::State_NoChange;
        else if (item->checkState == Qt::Checked)
            state |= QStyle::State_On;
    } else if (option->type == GridHeaderStyleOption::Type) {
        // The type was compared just above, which is what makes this static cast valid. The
        // numbers follow the order of Qt's header enum: 1 is sorted up, 2 is sorted down and 0 is
        // unsorted.
        const auto *grid = static_cast<const GridHeaderStyleOption *>(option);
        if (grid->sortIndicator == 1)
            state |= QStyle::State_UpArrow;
        else if (grid->sortIndicator == 2)
            state |= QStyle::State_DownArrow;
    }
    return state;
}

// Fills in the parts for all three tool button elements. The caller must have set request.state,
// and for a large ribbon button the modifier as well, before the call, since both are read here.
static void buildToolButton(DCStyleDrawRequest &request, const QWidget *widget, const QStyleOption *option,
                            bool ribbonButton)
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    // With an option of another type the request keeps its element and state but gets no parts,
    // modifier or animation from here.
    if (button == nullptr)
        return;
    request.animated = true;
    // A ribbon button already marked 8 by its largeIcon property keeps that modifier. Otherwise
    // the flat look of a dock title button goes before the text-under-icon style, as a request
    // holds one modifier at a time.
    if (!(ribbonButton && request.modifier == 8)) {
        if (inheritsClass(widget, "DockWidgetTitleButton"))
            request.modifier = 4;
        else if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon)
            request.modifier = 8;
    }
    const QStyle::State state = request.state;
    request.setPart(PartBase, button->subControls & S::SC_ToolButton, activeState(button, state, S::SC_ToolButton));
    // A version above 100 marks an extended option. There the icon alone decides the icon part,
    // the arrow and style rules below are not applied, and the text part is left as it was.
    if (button->version > 100) {
        request.setPart(PartIcon, !button->icon.isNull());
    } else {
        // A button with an arrow type shows that arrow in place of icon and text, so both parts
        // depend on there being none.
        const bool noArrow = button->arrowType == Qt::NoArrow;
        const Qt::ToolButtonStyle style = button->toolButtonStyle;
        const bool iconStyles = style == Qt::ToolButtonTextBesideIcon || style == Qt::ToolButtonTextUnderIcon;
        // An icon-only button keeps its icon part even when the icon is null, while the two
        // combined styles drop it. For example, TextBesideIcon with a null icon and the text
        // "Open" gives a hidden icon and a visible text.
        request.setPart(PartIcon, noArrow && (style == Qt::ToolButtonIconOnly || (iconStyles && !button->icon.isNull())));
        // The test is isNull, not isEmpty: a string that is empty but not null still keeps the
        // text part.
        request.setPart(PartText, !button->text.isNull() && noArrow
                                      && (style == Qt::ToolButtonTextOnly || iconStyles));
    }
    // The split menu button and the small arrow exclude each other. A button with both HasMenu and
    // MenuButtonPopup gets the split button here, and the next call hides the arrow; with HasMenu
    // alone it is the other way round.
    request.setPart(PartMenuButton, button->features & QStyleOptionToolButton::MenuButtonPopup,
                    activeState(button, state, S::SC_ToolButtonMenu));
    request.setPart(PartMenuArrow, (button->features & QStyleOptionToolButton::HasMenu)
                                       && !(button->features & QStyleOptionToolButton::MenuButtonPopup));
}

// Describes a complex control as element, state, variant, modifier, rotation and visible parts.
// The widget is passed by reference because it may be replaced, and the caller must go on with the
// replacement: it decides which widget's cache is used.
void DCStylePrivate::buildComplexRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                                         const QStyleOption *option) const
{
    // The option's styleObject takes precedence over the widget passed in. The control builder
    // does the same, while the primitive builder uses it only when no widget was given.
    if (option != nullptr && option->styleObject != nullptr && option->styleObject->isWidgetType())
        widget = static_cast<const QWidget *>(option->styleObject);
    // The element is stored before the switch because some cases replace it, for instance a tool
    // button that turns out to be a ribbon button. Later steps read request.element and not the
    // argument.
    request.element = element;
    request.state = effectiveState(option);
    const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option);
    const QStyle::State state = request.state;
    // Custom elements start at 0xf0000000, which is negative as an int. The switch therefore
    // compares unsigned values, and element must be cast in the same way wherever it is matched
    // against such labels.
    switch (uint(element)) {
    case S::CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            request.animated = true;
            request.setPart(PartUp, spin->subControls & S::SC_SpinBoxUp, activeState(spin, state, S::SC_SpinBoxUp));
            request.setPart(PartDown, spin->subControls & S::SC_SpinBoxDown,
                            activeState(spin, state, S::SC_SpinBoxDown));
        }
        break;
    case S::CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            request.animated = true;
            request.setPart(PartIcon, !combo->currentIcon.isNull());
            // The edit field of the combo box is its text part, so pointing at the field and
            // pointing at the arrow highlight different parts.
            request.setPart(PartText, combo->subControls & S::SC_ComboBoxEditField,
                            activeState(combo, state, S::SC_ComboBoxEditField));
            request.setPart(PartMenuArrow, combo->subControls & S::SC_ComboBoxArrow,
                            activeState(combo, state, S::SC_ComboBoxArrow));
        }
        break;
    case S::CC_ScrollBar:
        // isTransient dereferences its argument, so the cast that proves there is a widget has to
        // come first. Variant 3 leads complexNames to the ScrollBar-Lite component.
        if (qobject_cast<const QScrollBar *>(widget) && isTransient(widget))
            request.variant = 3;
        request.animated = true;
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // Scroll bars are turned when horizontal, sliders further down when vertical, and with
            // different rotation values. The two cases must not be merged into one rule.
            if (slider->orientation == Qt::Horizontal)
                request.rotation = 2;
            // An option that names no sub-controls at all is read as asking for all of them. With
            // 0 the mask becomes all ones and the four parts are shown; with just
            // SC_ScrollBarSlider set, the slider is the one part left.
            const uint sub = slider->subControls == 0 ? ~0u : uint(slider->subControls);
            request.setPart(PartUp, sub & S::SC_ScrollBarSubLine, activeState(slider, state, S::SC_ScrollBarSubLine));
            request.setPart(PartDown, sub & S::SC_ScrollBarAddLine, activeState(slider, state, S::SC_ScrollBarAddLine));
            request.setPart(PartGroove, sub & S::SC_ScrollBarGroove, activeState(slider, state, S::SC_ScrollBarGroove));
            request.setPart(PartSlider, sub & S::SC_ScrollBarSlider, activeState(slider, state, S::SC_ScrollBarSlider));
        }
        break;
    case S::CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            request.animated = true;
            if (slider->orientation == Qt::Vertical)
                request.rotation = 1;
            // Handle and groove are shown whatever subControls says, unlike the parts of a scroll
            // bar. activeSubControls still decides which of the two looks hovered or pressed.
            request.setPart(PartSlider, true, activeState(slider, state, S::SC_SliderHandle));
            request.setPart(PartGroove, true, activeState(slider, state, S::SC_SliderGroove));
        }
        break;
    case S::CC_ToolButton:
        // The ribbon classes arrive here as ordinary tool buttons and are recognised by class
        // name. Replacing the element makes complexNames and the cache key treat them as their own
        // kind of control.
        if (inheritsClass(widget, "RibbonButton")) {
            request.element = int(CommonStyle::CC_RibbonButton);
            // No null check is needed, since inheritsClass has just returned true for this widget.
            // The modifier must be set before buildToolButton, which leaves an 8 alone when its
            // last argument is true.
            if (widget->property("largeIcon").toBool())
                request.modifier = 8;
            buildToolButton(request, widget, option, true);
        } else if (inheritsClass(widget, "RibbonSystemButton")) {
            request.element = int(CommonStyle::CC_RibbonSystemButton);
            buildToolButton(request, widget, option, false);
        } else {
            buildToolButton(request, widget, option, false);
        }
        break;
    case S::CC_TitleBar: {
        request.animated = true;
        // Variant 4 selects the Window-MDI component in place of MainWindow. It is set before the
        // early exits below, so it holds for them too.
        if (inheritsClass(widget, "QMdiSubWindow"))
            request.variant = 4;
        // For these dock classes the title bar part is switched off and the remaining rules are
        // skipped, whatever the option contains.
        if (inheritsClass(widget, "DockWindow") || inheritsClass(widget, "DockBarWindow")) {
            request.setPart(PartTitleBar, false);
            break;
        }
        // A plain frame option carries no title bar flags or sub-controls to decide by, so
        // caption, icon and the standard window buttons are all hidden explicitly.
        if (option != nullptr && option->type == QStyleOption::SO_Frame) {
            for (quint64 part : { PartIcon, PartMinimize, PartMaximize, PartClose, PartNormal, PartShade,
                                  PartUnshade, PartHelp, PartText })
                request.setPart(part, false);
            break;
        }
        const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
        if (title == nullptr)
            break;
        const Qt::WindowFlags flags = title->titleBarFlags;
        const uint sub = uint(title->subControls);
        const bool minimized = title->titleBarState & Qt::WindowMinimized;
        const bool maximized = title->titleBarState & Qt::WindowMaximized;
        // A version above 100 means the option really is a StyleOptionWindowTitleBar. The casts to
        // that type below depend on this test; a plain QStyleOptionTitleBar lacks the extra
        // fields.
        const bool windowOption = title->version > 100;
        // The short-circuit keeps the cast from being used on a plain option, for which the
        // background part is hidden. An extended option shows it unless the view reaches into the
        // title bar.
        request.setPart(PartBackground,
                        windowOption && !static_cast<const StyleOptionWindowTitleBar *>(title)->extendViewIntoTitleBar);
        request.setPart(PartIcon, (sub & S::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint),
                        activeState(title, state, S::SC_TitleBarSysMenu));
        // A button needs both its sub-control in the option and its hint in the window flags.
        // Minimize is also left out while the window is minimized, when the normal button takes
        // its place.
        request.setPart(PartMinimize, (sub & S::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint)
                                          && !minimized,
                        activeState(title, state, S::SC_TitleBarMinButton));
        // Close is tied to the system menu hint, as the icon is, and not to a hint of its own.
        // Clearing Qt::WindowSystemMenuHint therefore removes both.
        request.setPart(PartClose, (sub & S::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint),
                        activeState(title, state, S::SC_TitleBarCloseButton));
        const bool maximize = (sub & S::SC_TitleBarMaxButton) && (flags & Qt::WindowMaximizeButtonHint) && !maximized;
        // Restoring is offered when the window is in a state that its flags allow it to enter:
        // minimized with the minimize hint, or maximized with the maximize hint.
        const bool normal = (sub & S::SC_TitleBarNormalButton)
            && (((flags & Qt::WindowMinimizeButtonHint) && minimized)
                || ((flags & Qt::WindowMaximizeButtonHint) && maximized));
        // The extended title bar has one part for maximize and restore and marks restore with
        // State_On; the plain one has two. For a maximized window with the hint and both
        // sub-controls set, maximize is false and normal is true: here PartMaximize is shown as
        // On, in the other branch PartMaximize is hidden and PartNormal shown.
        if (windowOption) {
            const auto *window = static_cast<const StyleOptionWindowTitleBar *>(title);
            // This state follows the maximize sub-control even when the part stands for restore,
            // so the option has to report SC_TitleBarMaxButton as active for the hover to show.
            QStyle::State maxState = activeState(title, state, S::SC_TitleBarMaxButton);
            if (normal)
                maxState |= QStyle::State_On;
            request.setPart(PartMaximize, maximize || normal, maxState);
            // The sub-control values 0x200, 0x400 and 0x800 lie above SC_TitleBarLabel, the
            // highest title bar bit of QStyle, so they cannot clash with Qt's own.
            QStyle::State darkState = activeState(title, state, 0x400);
            if (window->darkModeButtonOn)
                darkState |= QStyle::State_On;
            request.setPart(PartDarkMode, sub & 0x400, darkState);
            request.setPart(PartBack, sub & 0x200, activeState(title, state, 0x200));
            request.setPart(PartSettings, sub & 0x800, activeState(title, state, 0x800));
        } else {
            request.setPart(PartMaximize, maximize, activeState(title, state, S::SC_TitleBarMaxButton));
            request.setPart(PartNormal, normal, activeState(title, state, S::SC_TitleBarNormalButton));
        }
        const bool shadeHint = flags & Qt::WindowShadeButtonHint;
        request.setPart(PartShade, (sub & S::SC_TitleBarShadeButton) && shadeHint,
                        activeState(title, state, S::SC_TitleBarShadeButton));
        request.setPart(PartUnshade, (sub & S::SC_TitleBarUnshadeButton) && shadeHint,
                        activeState(title, state, S::SC_TitleBarUnshadeButton));
        request.setPart(PartHelp, (sub & S::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint),
                        activeState(title, state, S::SC_TitleBarContextHelpButton));
        request.setPart(PartText, true, activeState(title, state, S::SC_TitleBarLabel));
        break;
    }
    case S::CC_GroupBox:
        if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            const uint sub = uint(group->subControls);
            const uint active = uint(group->activeSubControls);
            // The resting state is worked out here because the check box does not use activeState:
            // it keeps hover and press when it is merely shown, even if it is not the active
            // sub-control.
            const QStyle::State resting = state & ~(QStyle::State_MouseOver | QStyle::State_Sunken);
            request.setPart(PartCheckIndicator, sub & S::SC_GroupBoxCheckBox,
                            ((sub | active) & S::SC_GroupBoxCheckBox) ? state : resting);
            request.setPart(PartIcon, false);
            request.setPart(PartText, sub & S::SC_GroupBoxLabel);
            // The title part frames label and check box together, so either of them is enough to
            // show it. A group box with neither has no title.
            request.setPart(PartTitle, sub & (S::SC_GroupBoxLabel | S::SC_GroupBoxCheckBox));
        }
        break;
    case S::CC_MdiControls:
        if (complex != nullptr) {
            request.animated = true;
            request.setPart(PartNormal, complex->subControls & S::SC_MdiNormalButton,
                            activeState(complex, state, S::SC_MdiNormalButton));
            request.setPart(PartMinimize, complex->subControls & S::SC_MdiMinButton,
                            activeState(complex, state, S::SC_MdiMinButton));
            request.setPart(PartClose, complex->subControls & S::SC_MdiCloseButton,
                            activeState(complex, state, S::SC_MdiCloseButton));
        }
        break;
    case CommonStyle::CC_RibbonSystemButton:
    case CommonStyle::CC_RibbonButton:
        // Handles the ribbon elements when they are requested directly and not through
        // CC_ToolButton. The widget may be null on this path, hence the check before its property
        // is read.
        if (element == int(CommonStyle::CC_RibbonButton) && widget != nullptr && widget->property("largeIcon").toBool())
            request.modifier = 8;
        buildToolButton(request, widget, option, element == int(CommonStyle::CC_RibbonButton));
        break;
    case CommonStyle::CC_GridHeaderSection:
        if (option != nullptr && option->type == GridHeaderStyleOption::Type) {
            const auto *grid = static_cast<const GridHeaderStyleOption *>(option);
            // The section number gives each section its own instance in the cache. Without one
            // there is nothing to keep sections apart, so animation is not switched on.
            if (grid->section >= 0) {
                request.section = grid->section;
                request.animated = true;
            }
            if (grid->orientation == 2)
                request.rotation = 2;
            // The same mapping as in positionModifier, from the plain numbers of this option: 0, 1
            // and 2 become 32, 64 and 128, and any other position becomes 0.
            request.modifier = grid->position == 0 ? 32 : grid->position == 1 ? 64 : grid->position == 2 ? 128 : 0;
            // This option has its own sub-control bits: 1 is the menu button, 2 the filter and 4
            // the check box. The same bit is passed to activeState, so visibility and hover must
            // be changed together.
            const uint sub = uint(grid->subControls);
            request.setPart(PartIcon, !grid->icon.isNull());
            request.setPart(PartText, true);
            request.setPart(PartSortIndicator, grid->sortIndicator != 0);
            request.setPart(PartFilter, sub & 2, activeState(grid, state, 2));
            request.setPart(PartMenuButton, sub & 1, activeState(grid, state, 1));
            request.setPart(PartCheckIndicator, sub & 4, activeState(grid, state, 4));
        }
        break;
    default:
        break;
    }
}

// The counterpart of buildComplexRequest for control elements, with the same contract: widget may
// be redirected, and element and state are set first. A case whose option has the wrong type
// leaves most of the request at its defaults.
void DCStylePrivate::buildControlRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                                         const QStyleOption *option) const
{
    if (option != nullptr && option->styleObject != nullptr && option->styleObject->isWidgetType())
        widget = static_cast<const QWidget *>(option->styleObject);
    request.element = element;
    request.state = effectiveState(option);
    const QStyle::State state = request.state;
    switch (uint(element)) {
    case S::CE_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            request.animated = true;
            if (button->features & QStyleOptionButton::CommandLinkButton)
                request.variant = 15;
            // A button that is both default and flat counts as default, since a request has room
            // for one modifier. The variant is separate, so a command link can carry either.
            if (button->features & QStyleOptionButton::DefaultButton)
                request.modifier = 2;
            else if (button->features & QStyleOptionButton::Flat)
                request.modifier = 4;
            request.setPart(PartFocus, hasFocusFrame(state));
            request.setPart(PartIcon, !button->icon.isNull());
            request.setPart(PartMenuArrow, button->features & QStyleOptionButton::HasMenu);
            const auto *abstract = qobject_cast<const QAbstractButton *>(widget);
            // QStyleOptionButton does not say whether a button is checkable, so the widget is
            // asked. Without a QAbstractButton behind the option the indicator is hidden.
            request.setPart(PartCheckIndicator, abstract != nullptr && abstract->isCheckable());
        }
        break;
    case S::CE_CheckBox:
    case S::CE_RadioButton:
        request.animated = true;
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            request.setPart(PartCheckIndicator, true);
            // The content part depends on the text alone; an icon in the option has no influence
            // on it.
            request.setPart(PartContent, !button->text.isEmpty());
            request.setPart(PartFocus, hasFocusFrame(state));
        }
        break;
    case S::CE_TabBarTab:
    case CommonStyle::CE_RibbonTab:
        // Ribbon tabs may arrive as ordinary tabs and are then renamed. The parts below are set in
        // the same way for both elements.
        if (inheritsClass(widget, "RibbonTab"))
            request.element = int(CommonStyle::CE_RibbonTab);
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            request.animated = true;
            // The tab index becomes the section, so that neighbouring tabs each animate on an
            // instance of their own.
            request.section = tab->tabIndex;
            // Tabs on the west side get rotation 2 and those on the east side 1. Top and bottom
            // tabs keep 0, which lookupRequest reads as lying along a horizontal bar.
            if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest)
                request.rotation = 2;
            else if (tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast)
                request.rotation = 1;
            request.setPart(PartFocus, hasFocusFrame(state));
            request.setPart(PartIcon, !tab->icon.isNull());
            request.setPart(PartSelection, state & QStyle::State_Selected);
            bool shown = false;
            QStyle::State closeState = QStyle::State_None;
            if (const auto *tabBar = qobject_cast<const QTabBar *>(widget)) {
                const QWidget *left = tab->tabIndex >= 0 ? tabBar->tabButton(tab->tabIndex, QTabBar::LeftSide) : nullptr;
                // A close button on the left is preferred, otherwise the right side is looked at.
                // With a negative index left is null and is taken as it is, so tabButton is never
                // asked about a tab that does not exist.
                const QWidget *button = inheritsClass(left, "CloseButton") || tab->tabIndex < 0
                                            ? left
                                            : tabBar->tabButton(tab->tabIndex, QTabBar::RightSide);
                if (inheritsClass(button, "CloseButton")) {
                    // The part appears only if the real button is present, has an area, is not
                    // hidden, and suiteDrawsCloseGlyph agrees. The component thus never shows a
                    // close mark where there is nothing to click.
                    shown = !button->rect().isEmpty() && !button->isHidden()
                        && CommonStylePrivate::suiteDrawsCloseGlyph(button);
                    if (const auto *b = qobject_cast<const QAbstractButton *>(button))
                        closeState = buttonState(b);
                }
            } else if (tab->version > 100) {
                // Without a QTabBar the extended option carries the close button in one number: 0
                // means no button, anything else is at once "shown" and the QStyle::State flags to
                // draw it with.
                const int member = static_cast<const StyleOptionTab *>(tab)->closeButtonState;
                shown = member != 0;
                closeState = QStyle::State(member);
            }
            // An empty close state means that no button supplied one, and the part then follows
            // the tab itself.
            request.setPart(PartClose, shown, closeState == QStyle::State_None ? state : closeState);
        }
        break;
    case S::CE_ProgressBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            // A range of 0 to 0 is Qt's way of asking for a busy indicator. Variant 3 leads to the
            // ProgressBar-Lite component.
            if (bar->minimum == 0 && bar->maximum == 0)
                request.variant = 3;
            if (!(state & QStyle::State_Horizontal))
                request.rotation = 2;
            request.setPart(PartText, bar->textVisible);
        }
        break;
    case S::CE_MenuItem:
        // The break leaves the parts unset, and controlNames has no entry for this element, so the
        // lookup goes on with an empty list of names.
        if (inheritsClass(widget, "RibbonPageSystemPopup")) {
            request.element = int(CommonStyle::CE_RibbonSysMenuItem);
            break;
        }
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
            if (qobject_cast<const QAbstractButton *>(widget) && item->menuItemType == QStyleOptionMenuItem::Scroller
                && (state & QStyle::State_Horizontal))
                request.rotation = 2;
            if (separator) {
                // Separators use a component of their own, chosen by variant 2. Their text part is
                // shown for a titled separator; for other items this code leaves the text part at
                // its default.
                request.variant = 2;
                request.setPart(PartText, !item->text.isEmpty());
            }
            request.setPart(PartDefault, item->menuItemType == QStyleOptionMenuItem::DefaultItem);
            // Entries of a combo box popup are drawn as menu items too. They are recognised by the
            // widget or by a property on the style object, and get no check indicator even if the
            // option announces checkable items.
            const bool comboItem = qobject_cast<const QComboBox *>(widget)
                || (item->styleObject != nullptr && item->styleObject->property("_q_isComboBoxPopupItem").toBool());
            request.setPart(PartCheckIndicator, item->menuHasCheckableItems && !comboItem);
            request.setPart(PartIcon, item->maxIconWidth > 0 && !item->icon.isNull());
            request.setPart(PartMenuArrow, item->menuItemType == QStyleOptionMenuItem::SubMenu);
        }
        break;
    case S::CE_MenuScroller:
        // The modifier here does not become a suffix: controlNames compares it with 128 to choose
        // between the MenuScrollerDown and MenuScrollerUp components.
        if (state & QStyle::State_DownArrow)
            request.modifier = 128;
        break;
    case S::CE_Header:
    case S::CE_HeaderSection:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            if (header->section >= 0) {
                request.section = header->section;
                request.animated = true;
            }
            request.modifier = positionModifier(int(header->position));
            // CE_Header stands for a whole section with icon, text and sort mark, CE_HeaderSection
            // for its background. The contents are therefore decided here for the first and
            // switched off below for the second.
            if (element == S::CE_Header) {
                request.setPart(PartIcon, !header->icon.isNull());
                request.setPart(PartText, true);
                request.setPart(PartSortIndicator, header->sortIndicator != QStyleOptionHeader::None);
            }
        }
        if (element == S::CE_HeaderSection) {
            // This stands outside the option test, so the contents are hidden even when the option
            // is not a header option.
            for (quint64 part : { PartIcon, PartText, PartMenuButton, PartSortIndicator })
                request.setPart(part, false);
        }
        break;
    case S::CE_ToolBoxTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(option)) {
            request.animated = true;
            request.modifier = positionModifier(int(tab->position));
            request.setPart(PartFocus, hasFocusFrame(state));
            request.setPart(PartIcon, !tab->icon.isNull());
            request.setPart(PartSelection, state & QStyle::State_Selected);
        }
        break;
    case S::CE_Splitter:
        if (state & QStyle::State_Horizontal)
            request.rotation = 1;
        break;
    case S::CE_DockWidgetTitle:
        if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option)) {
            request.animated = true;
            if (dock->verticalTitleBar)
                request.rotation = 2;
            // The icon and the size of extra buttons exist only in the extended option. The && in
            // the next two calls keeps the cast from touching a plain QStyleOptionDockWidget.
            const bool suite = dock->version > 100;
            request.setPart(PartIcon, suite && !static_cast<const DockTitleBarStyleOption *>(dock)->icon.isNull());
            request.setPart(PartMore, suite && !static_cast<const DockTitleBarStyleOption *>(dock)->buttonsSize.isNull());
            request.setPart(PartGrip, dock->movable);
            const QAbstractButton *floatButton = childButton(widget, "qt_dockwidget_floatbutton");
            // Whether the button is shown comes from the option, but its hover and press come from
            // the child widget. If the child cannot be found, the state of the title is used.
            request.setPart(PartFloat, dock->floatable, floatButton ? buttonState(floatButton) : state);
            const QAbstractButton *closeButton = childButton(widget, "qt_dockwidget_closebutton");
            request.setPart(PartClose, dock->closable, closeButton ? buttonState(closeButton) : state);
        }
        break;
    case S::CE_ToolBar:
    // This is the element for the quick access bar, accepted directly or reached from CE_ToolBar
    // by class name. The test that follows is harmless in the first case, as it assigns the same
    // value.
    case 0xf0000005u:
        if (inheritsClass(widget, "RibbonQuickAccessBar"))
            request.element = 0xf0000005;
        if (const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(option)) {
            if (!(state & QStyle::State_Horizontal))
                request.rotation = 1;
            request.setPart(PartGrip, bar->features & QStyleOptionToolBar::Movable);
            const QAbstractButton *more = childButton(widget, "qt_toolbar_ext_button");
            // Qt may keep the extension button as a hidden or empty child when everything fits, so
            // existing is not enough. designPlacesOverflow has the last word.
            const bool shown =
                more != nullptr && !more->rect().isEmpty() && !more->isHidden() && designPlacesOverflow(widget);
            request.setPart(PartMore, shown, more ? buttonState(more) : state);
        } else {
            request.setPart(PartMore, false);
            request.setPart(PartGrip, false);
        }
        break;
    case S::CE_ItemViewItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            // Columns become sections, clamped to 0 to 25: an invalid index has column -1 and
            // gives 0, column 40 gives 25. Wide tables therefore share instances among their last
            // columns.
            request.section = qBound(0, item->index.column(), 25);
            // An icon above or below the text selects the card component through variant 1.
            if (item->decorationPosition == QStyleOptionViewItem::Top
                || item->decorationPosition == QStyleOptionViewItem::Bottom)
                request.variant = 1;
            switch (item->viewItemPosition) {
            case QStyleOptionViewItem::Beginning: request.modifier = 32; break;
            case QStyleOptionViewItem::Middle: request.modifier = 64; break;
            case QStyleOptionViewItem::End: request.modifier = 128; break;
            // A lone item gets 256 and the suffix "[:single]", unlike a lone header section, which
            // gets 0. An invalid position sets no modifier.
            case QStyleOptionViewItem::OnlyOne: request.modifier = 256; break;
            default: break;
            }
            const auto *view = qobject_cast<const QAbstractItemView *>(widget);
            // When the view selects whole rows, the selection belongs to the row and not to the
            // cell. PE_PanelItemViewRow uses the same test with the opposite sign, so the two must
            // be changed together or the selection is drawn twice or not at all.
            const bool rows = view != nullptr && view->selectionBehavior() == QAbstractItemView::SelectRows;
            request.setPart(PartCheckIndicator, item->features & QStyleOptionViewItem::HasCheckIndicator);
            request.setPart(PartIcon, item->features & QStyleOptionViewItem::HasDecoration);
            request.setPart(PartText, item->features & QStyleOptionViewItem::HasDisplay);
            request.setPart(PartAlternative, item->features & QStyleOptionViewItem::Alternate);
            request.setPart(PartSelection, item->showDecorationSelected && !rows && (state & QStyle::State_Selected));
            request.setPart(PartBackground, item->backgroundBrush != QBrush());
        }
        break;
    case S::CE_ShapedFrame: {
        const auto *frame = qobject_cast<const QFrame *>(widget);
        // Modifier 4 makes controlNames offer the plain Panel alone. The variants with a fixed
        // component, such as menus and labels, are chosen there before the modifier is looked at.
        if (frame != nullptr && frame->frameShape() == QFrame::NoFrame)
            request.modifier = 4;
        // The order goes from derived classes to their bases and must stay so. Table, tree, list,
        // header and text views are all QAbstractScrollArea, which is itself a QFrame, and
        // QTipLabel is a QLabel. Moving the scroll area or frame test up would swallow the cases
        // after it.
        if (inheritsClass(widget, "QComboBoxPrivateContainer"))
            request.variant = 5;
        else if (inheritsClass(widget, "GridBase") || qobject_cast<const QTableView *>(widget)
                 || qobject_cast<const QTreeView *>(widget))
            request.variant = 12;
        else if (qobject_cast<const QListView *>(widget))
            request.variant = 13;
        else if (qobject_cast<const QHeaderView *>(widget))
            request.variant = 14;
        else if (qobject_cast<const QTextEdit *>(widget))
            request.variant = 13;
        else if (qobject_cast<const QAbstractScrollArea *>(widget))
            request.variant = 11;
        else if (qobject_cast<const QStackedWidget *>(widget))
            request.variant = 10;
        else if (inheritsClass(widget, "QTipLabel") || inheritsClass(widget, "ToolTip"))
            request.variant = 7;
        else if (qobject_cast<const QLabel *>(widget))
            request.variant = 6;
        else if (frame != nullptr)
            request.variant = 8;
        else if (qobject_cast<const QDialog *>(widget))
            request.variant = 9;
        else
            request.variant = 8;
        break;
    }
    case CommonStyle::CE_RibbonReducedGroup:
        if (option != nullptr && option->type == RibbonGroupStyleOption::Type)
            request.animated = true;
        break;
    case CommonStyle::CE_ToggleSwitch:
        // The type alone also matches a normal button, so the version is checked as well before
        // the cast. Both tests have to pass for the extra fields to exist.
        if (option != nullptr && option->version > 100 && option->type == QStyleOption::SO_Button) {
            const auto *toggle = static_cast<const ToggleSwitchStyleOption *>(option);
            if (toggle->textAlignment & Qt::AlignLeft)
                request.modifier = 16;
            request.setPart(PartCheckIndicator, true);
            request.setPart(PartText, toggle->drawingFlags & 2);
            request.setPart(PartFocus, hasFocusFrame(state));
        }
        break;
    default:
        break;
    }
}

// Works like the other two builders, but a widget passed in by the caller is kept, and styleObject
// is consulted only when there is none.
void DCStylePrivate::buildPrimitiveRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                                           const QStyleOption *option) const
{
    if (widget == nullptr && option != nullptr && option->styleObject != nullptr
        && option->styleObject->isWidgetType())
        widget = static_cast<const QWidget *>(option->styleObject);
    request.element = element;
    request.state = effectiveState(option);
    const QStyle::State state = request.state;
    switch (uint(element)) {
    case S::PE_FrameStatusBarItem:
        if (inheritsClass(widget, "RibbonStatusBarButton") || inheritsClass(widget, "RibbonStatusBarSeparator")
            || inheritsClass(widget, "RibbonStatusBarGroup"))
            request.element = int(PE_RibbonStatusBarItem);
        break;
    case S::PE_FrameWindow:
        if (inheritsClass(widget, "QMdiSubWindow"))
            request.variant = 4;
        break;
    case S::PE_FrameTabBarBase:
        if (qstyleoption_cast<const QStyleOptionTabBarBase *>(option) != nullptr) {
            request.animated = true;
            // The scroll buttons of the tab bar are looked up as child widgets, since the option
            // says nothing about them. childButton accepts a null widget, and each part is then
            // hidden.
            const QAbstractButton *left = childButton(widget, "ScrollLeftButton");
            request.setPart(PartLeft, left && !left->isHidden() && !left->rect().isEmpty(),
                            left ? buttonState(left) : state);
            const QAbstractButton *right = childButton(widget, "ScrollRightButton");
            request.setPart(PartRight, right && !right->isHidden() && !right->rect().isEmpty(),
                            right ? buttonState(right) : state);
        }
        break;
    case S::PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            // A line edit without a frame becomes flat and loses its base part, which leaves the
            // drawing of a border to whatever contains it.
            if (frame->lineWidth == 0)
                request.modifier = 4;
            request.setPart(PartBase, frame->lineWidth > 0);
            const QWidget *parent = widget != nullptr ? widget->parentWidget() : nullptr;
            // Inside a spin or combo box the focus part follows the focus flag, whether the focus
            // came by mouse or keyboard. A line edit with another parent keeps the default for
            // this part.
            if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent))
                request.setPart(PartFocus, state & QStyle::State_HasFocus);
        }
        break;
    case S::PE_IndicatorToolBarSeparator:
        // Separators inside a combo box are turned whatever their state says; elsewhere the
        // orientation flag decides.
        if (inheritsClass(widget, "QComboBox") || !(state & QStyle::State_Horizontal))
            request.rotation = 1;
        request.variant = 2;
        break;
    case S::PE_PanelItemViewRow:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            // Any valid position gives "[:single]", since this primitive covers the row in one
            // piece and has no first or last cell. An invalid position leaves the plain name.
            if (item->viewItemPosition >= QStyleOptionViewItem::Beginning
                && item->viewItemPosition <= QStyleOptionViewItem::OnlyOne)
                request.modifier = 256;
            const auto *view = qobject_cast<const QAbstractItemView *>(widget);
            const bool rows = view != nullptr && view->selectionBehavior() == QAbstractItemView::SelectRows;
            request.setPart(PartAlternative, item->features & QStyleOptionViewItem::Alternate);
            // The other half of the rule in CE_ItemViewItem: the row shows the selection exactly
            // when the view selects by rows.
            request.setPart(PartSelection, item->showDecorationSelected && rows && (state & QStyle::State_Selected));
        }
        break;
    case S::PE_PanelMenu:
        if (inheritsClass(widget, "RibbonSystemMenu"))
            request.element = int(CommonStyle::PE_RibbonSystemMenu);
        break;
    case CommonStyle::PE_ToolCustomizeButton:
        request.animated = true;
        break;
    default:
        break;
    }
}

// Lists the names to look for, the most specific first. "Qt / ToolButton" with modifier 4 gives
// "Qt / ToolButton[:flat]" and then "Qt / ToolButton", so a design without the special form can
// still supply the plain one.
QStringList DCStylePrivate::modifierNames(const QString &name, int modifier)
{
    const char *suffix = nullptr;
    switch (modifier) {
    case 1: suffix = "[:link]"; break;
    case 2: suffix = "[:accent]"; break;
    case 4: suffix = "[:flat]"; break;
    case 8: suffix = "[:text-under-icon]"; break;
    case 16: suffix = "[:text-align-left]"; break;
    case 32: suffix = "[:first]"; break;
    case 64: suffix = "[:middle]"; break;
    case 128: suffix = "[:last]"; break;
    case 256: suffix = "[:single]"; break;
    // Modifiers are single values and not combined flags: 0 ends here, and so would a sum such as
    // 6, which would lose both suffixes.
    default: return QStringList(name);
    }
    return QStringList { name + QLatin1String(suffix), name };
}

// Translates a finished request into component names. It reads request.element, which the builder
// may have replaced, and an empty list means the design has no component for this control.
QStringList DCStylePrivate::complexNames(const DCStyleDrawRequest &request) const
{
    const int m = request.modifier;
    switch (uint(request.element)) {
    case S::CC_SpinBox: return { QStringLiteral("Qt / SpinBox") };
    case S::CC_ComboBox: return { QStringLiteral("Qt / ComboBox") };
    case S::CC_ScrollBar:
        return { request.variant == 3 ? QStringLiteral("Qt / ScrollBar-Lite") : QStringLiteral("Qt / ScrollBar") };
    case S::CC_Slider: return { QStringLiteral("Qt / Slider") };
    case S::CC_ToolButton: return modifierNames(QStringLiteral("Qt / ToolButton"), m);
    case S::CC_TitleBar:
        return { request.variant == 4 ? QStringLiteral("Qt / Window-MDI") : QStringLiteral("Qt / MainWindow") };
    case S::CC_GroupBox: return { QStringLiteral("Qt / GroupBox") };
    case S::CC_MdiControls: return { QStringLiteral("Qt / MDIControls") };
    case CommonStyle::CC_RibbonSystemButton: return modifierNames(QStringLiteral("Orvane / RibbonSystemButton"), m);
    case CommonStyle::CC_RibbonButton:
        // A large ribbon button has four candidates, its own two names and then those of the
        // ordinary tool button. With any other modifier it is looked up as a tool button from the
        // start.
        if (m == 8)
            return { QStringLiteral("Orvane / RibbonButton[:text-under-icon]"), QStringLiteral("Orvane / RibbonButton"),
                     QStringLiteral("Qt / ToolButton[:text-under-icon]"), QStringLiteral("Qt / ToolButton") };
        return modifierNames(QStringLiteral("Qt / ToolButton"), m);
    case CommonStyle::CC_GridHeaderSection: return modifierNames(QStringLiteral("Orvane / GridHeaderSection"), m);
    default: return {};
    }
}

// Works like complexNames for control elements. Variants choose between different base names,
// while modifiers mostly add a suffix to one.
QStringList DCStylePrivate::controlNames(const DCStyleDrawRequest &request) const
{
    const int m = request.modifier;
    switch (uint(request.element)) {
    case S::CE_PushButton:
        return modifierNames(request.variant == 15 ? QStringLiteral("Qt / CommandButton") : QStringLiteral("Qt / PushButton"), m);
    case S::CE_CheckBox: return { QStringLiteral("Qt / CheckBox") };
    case S::CE_RadioButton: return { QStringLiteral("Qt / RadioButton") };
    case S::CE_TabBarTab: return modifierNames(QStringLiteral("Qt / Tab"), m);
    case S::CE_ProgressBar:
        return { request.variant == 3 ? QStringLiteral("Qt / ProgressBar-Lite") : QStringLiteral("Qt / ProgressBar") };
    case S::CE_MenuItem:
        return { request.variant == 2 ? QStringLiteral("Qt / MenuItem-Separator") : QStringLiteral("Qt / MenuItem") };
    case S::CE_MenuScroller:
        return { m == 128 ? QStringLiteral("Qt / MenuScrollerDown") : QStringLiteral("Qt / MenuScrollerUp") };
    case S::CE_MenuBarItem: return { QStringLiteral("Qt / MenuBarItem") };
    case S::CE_Header:
    case S::CE_HeaderSection: return modifierNames(QStringLiteral("Qt / HeaderSection"), m);
    case S::CE_ToolBoxTab: return { QStringLiteral("Qt / ToolBoxItem") };
    case S::CE_SizeGrip: return { QStringLiteral("Qt / SizeGrip") };
    case S::CE_Splitter: return { QStringLiteral("Qt / Splitter") };
    case S::CE_RubberBand: return { QStringLiteral("Qt / RubberBand") };
    case S::CE_DockWidgetTitle: return { QStringLiteral("Qt / DockWidgetTitleBar") };
    case S::CE_ToolBar: return { QStringLiteral("Qt / ToolBar") };
    case S::CE_ItemViewItem:
        return modifierNames(request.variant == 1 ? QStringLiteral("Qt / ListViewItem-Card") : QStringLiteral("Qt / ListViewItem"), m);
    case S::CE_ShapedFrame: {
        // These variants have one fixed component each and ignore the modifier, so they are
        // settled before the test for frameless widgets.
        switch (request.variant) {
        case 5: return { QStringLiteral("Qt / Menu") };
        case 6: return { QStringLiteral("Qt / Label") };
        case 7: return { QStringLiteral("Qt / ToolTip") };
        case 9: return { QStringLiteral("Qt / Dialog") };
        case 14: return { QStringLiteral("Qt / HeaderView") };
        default: break;
        }
        if (m == 4)
            return { QStringLiteral("Qt / Panel") };
        QStringList names;
        switch (request.variant) {
        case 10: names << QStringLiteral("Qt / StackedPanel"); break;
        case 11: names << QStringLiteral("Qt / ScrollArea"); break;
        case 12: names << QStringLiteral("Qt / TableView"); break;
        case 13: names << QStringLiteral("Qt / ListView"); break;
        default: break;
        }
        // The list runs from the particular to the general. A table view with a frame has variant
        // 12 and gives TableView, StyledPanel, Panel; the same view with NoFrame has modifier 4
        // and returned Panel above. Variant 8 has no name of its own and starts at StyledPanel.
        return names << QStringLiteral("Qt / StyledPanel") << QStringLiteral("Qt / Panel");
    }
    case CommonStyle::CE_RibbonTab: return modifierNames(QStringLiteral("Orvane / RibbonTab"), m);
    case CommonStyle::CE_RibbonContextualTab: return modifierNames(QStringLiteral("Orvane / RibbonContextualTab"), m);
    case CommonStyle::CE_RibbonTabShapeLabel:
    case CommonStyle::CE_RibbonTabBar: return modifierNames(QStringLiteral("Orvane / RibbonTabBar"), m);
    // A design without a quick access bar can fall back on its tool bar.
    case 0xf0000005u: return { QStringLiteral("Orvane / RibbonQuickAccessBar"), QStringLiteral("Qt / ToolBar") };
    case CommonStyle::CE_RibbonFrameGroup: return { QStringLiteral("Orvane / RibbonGroup") };
    case CommonStyle::CE_RibbonReducedGroup: return { QStringLiteral("Orvane / RibbonGroupReduced") };
    case CommonStyle::CE_ToggleSwitch: return modifierNames(QStringLiteral("Orvane / ToggleSwitch"), m);
    default: return {};
    }
}

// The variant plays no part in these names. It still belongs to the cache key, so it separates
// instances without changing the component.
QStringList DCStylePrivate::primitiveNames(const DCStyleDrawRequest &request) const
{
    switch (uint(request.element)) {
    case S::PE_FrameDockWidget: return { QStringLiteral("Qt / DockWidgetFrame") };
    case S::PE_FrameStatusBarItem: return { QStringLiteral("Qt / StatusBarItem") };
    case S::PE_FrameTabWidget: return { QStringLiteral("Qt / TabPanel") };
    case S::PE_FrameTabBarBase: return { QStringLiteral("Qt / TabBar") };
    case S::PE_PanelMenuBar: return { QStringLiteral("Qt / MenuBar") };
    case S::PE_PanelLineEdit: return modifierNames(QStringLiteral("Qt / LineEdit"), request.modifier);
    case S::PE_IndicatorBranch: return { QStringLiteral("Qt / TreeBranch") };
    case S::PE_IndicatorToolBarSeparator: return { QStringLiteral("Qt / ToolButton-Separator") };
    case S::PE_PanelTipLabel: return { QStringLiteral("Qt / ToolTip") };
    case S::PE_PanelItemViewRow: return modifierNames(QStringLiteral("Qt / ListViewRow"), request.modifier);
    case S::PE_PanelStatusBar: return { QStringLiteral("Qt / StatusBar") };
    case S::PE_PanelMenu: return { QStringLiteral("Qt / Menu") };
    case CommonStyle::PE_RibbonBarFrame: return modifierNames(QStringLiteral("Orvane / RibbonBarFrame"), request.modifier);
    case CommonStyle::PE_RibbonSystemMenu: return { QStringLiteral("Orvane / RibbonSystemMenu"), QStringLiteral("Qt / Menu") };
    case CommonStyle::PE_RibbonKeyTip: return { QStringLiteral("Orvane / RibbonKeyTip") };
    case CommonStyle::PE_ToolCustomizeButton: return { QStringLiteral("Orvane / ToolCustomizeButton") };
    case PE_ToolBoxPanel: return { QStringLiteral("Qt / ToolBox") };
    case PE_RibbonStatusBarItem: return modifierNames(QStringLiteral("Orvane / RibbonStatusBarItem"), request.modifier);
    default: return {};
    }
}

// Used when the caller may want the paint content as well. lookupRequest takes widget by reference
// and may redirect it, so prepareRequest must run afterwards to work on the widget that owns the
// instance. Without a component the transform keeps its default, and callers have to check
// component.
DCStyleDrawRequest DCStylePrivate::resolve(Family family, const QWidget *widget, int element,
                                           const QStyleOption *option, DCStylePaintContent *content) const
{
    DCStyleDrawRequest request = lookupRequest(family, widget, element, option);
    if (request.component != nullptr)
        request.transform = prepareRequest(request, option, widget, content);
    return request;
}

DCStyleDrawRequest DCStylePrivate::resolveMeasure(Family family, const QWidget *widget, int element,
                                                  const QStyleOption *option) const
{
    // Sharing one instance among widgets is allowed only if measuring leaves nothing behind in it,
    // which the option decides. No content is passed on, as nothing is painted.
    DCStyleDrawRequest request = lookupRequest(family, widget, element, option, measureLeavesNoTrace(option));
    if (request.component != nullptr)
        request.transform = prepareRequest(request, option, widget, nullptr);
    return request;
}

// Expects the element after any replacement by the builder, so a tab renamed to CE_RibbonTab is
// not matched here. No primitive is mirrored.
bool DCStylePrivate::mirrorsRightToLeft(Family family, int element)
{
    // What Qt's styles place by QStyle::visualRect: scroll-bar parts, the
    // indicators beside a text, the arrows of spin and combo boxes, a dock
    // title's caption and buttons, the buttons of a caption. A slider is
    // not: QSlider turns its own values over.
    if (family == ComplexFamily) {
        switch (uint(element)) {
        case S::CC_ScrollBar:
        case S::CC_SpinBox:
        case S::CC_ComboBox:
        case S::CC_GroupBox:
        case S::CC_TitleBar:
            return true;
        default:
            return false;
        }
    }
    // A tab's icon and close button trail or lead as Qt's styles place them.
    // A switch turns over whole, its thumb with it: on lies at the trailing
    // end, the left one right to left, as a slider's maximum does.
    return family == ControlFamily
        && (element == S::CE_CheckBox || element == S::CE_RadioButton || element == S::CE_DockWidgetTitle
            || element == S::CE_TabBarTab || element == int(CommonStyle::CE_ToggleSwitch));
}

bool DCStylePrivate::measureLeavesNoTrace(const QStyleOption *option)
{
    // These size, place, show or round parts from the option alone, or only
    // when the option asks for it.
    if (option == nullptr || option->version > 100)
        return false;
    // An option type whose measure changes parts of the instance has to be added to this list.
    // Left out, one widget's changes would show up in the measures of another.
    switch (option->type) {
    case QStyleOption::SO_MenuItem:
    case QStyleOption::SO_ToolButton:
    case QStyleOption::SO_DockWidget:
    case QStyleOption::SO_ProgressBar:
    case QStyleOption::SO_Slider:
    case QStyleOption::SO_TitleBar:
    case QStyleOption::SO_ViewItem:
        return false;
    default:
        return true;
    }
}

// Builds the request, then finds its component instance in the widget's cache or creates it. The
// names are worked out only on a miss. The result can have a null component, with element, state
// and parts still filled in.
DCStyleDrawRequest DCStylePrivate::lookupRequest(Family family, const QWidget *&widget, int element,
                                                 const QStyleOption *option, bool measure) const
{
    DCStyleDrawRequest request;
    QStringList names;
    switch (family) {
    case ComplexFamily: buildComplexRequest(request, widget, element, option); break;
    case ControlFamily: buildControlRequest(request, widget, element, option); break;
    case PrimitiveFamily: buildPrimitiveRequest(request, widget, element, option); break;
    }
    // A tab along a horizontal bar is turned over too, as Qt's styles place
    // its close button and icon: along a vertical bar they keep their ends.
    request.mirrored = option != nullptr && option->direction == Qt::RightToLeft
        && (mirrorsRightToLeft(family, request.element)
            || (family == ControlFamily && request.element == S::CE_TabBarTab && request.rotation == 0));
    // Without a loaded design there is nothing to look up. Leaving before the cache is touched
    // also keeps null entries from being stored that would hide the components once a design is
    // there.
    if (resource == nullptr || resource->designTree() == nullptr)
        return request;
    DCStyleWidgetCache &cache = widgetCache(widget);
    // Each family has its own table because Qt numbers the elements of each from 0: CC_SpinBox,
    // CE_PushButton and PE_Frame are all the same number.
    QHash<DCStyleRequestKey, StyleComponentRoot *> &hash =
            family == ComplexFamily ? cache.complexes : family == ControlFamily ? cache.controls : cache.primitives;
    // The key holds what selects an instance. State and rotation are left out on purpose of reuse:
    // a button that becomes hovered must find the same instance again, or its animation would have
    // nothing to start from.
    const DCStyleRequestKey key { request.element, sectionSlot(widget, request.section), request.variant,
                                  request.modifier, request.partMask };
    auto it = hash.find(key);
    // A shared instance answers measures only; painting, which applies
    // states and runs animations, gets the widget its own.
    const bool shared = it != hash.end() && widget != nullptr && it.value() != nullptr && it.value()->target == nullptr;
    // A stored null is a valid hit and means that no usable component exists. Measures take
    // whatever is stored; painting takes it too unless it is a shared instance, in which case it
    // goes on to create one.
    if (it != hash.end() && (measure || !shared)) {
        request.component = it.value();
        return request;
    }
    switch (family) {
    case ComplexFamily: names = complexNames(request); break;
    case ControlFamily: names = controlNames(request); break;
    case PrimitiveFamily: names = primitiveNames(request); break;
    }
    // The failure is remembered under the key, so a control the design does not cover costs one
    // search and then a hash lookup.
    if (!isUsable(resource->findComponent(names))) {
        hash.insert(key, nullptr);
        return request;
    }
    if (measure && shareMeasures && widget != nullptr) {
        if (const dc::StyleComponent *master = resource->findComponent(names)) {
            // There is one shared instance for each master component, created on first need with
            // no target. That null target is how the test further up recognises it.
            StyleComponentRoot *&instance = sharedMeasures[master];
            if (instance == nullptr)
                instance = resource->createComponentInstance(nullptr, names);
            request.component = instance;
            // Storing it under the widget's key makes later measures direct hits. When the widget
            // is first painted, the entry is found to be shared and is replaced below, while the
            // instance itself stays in sharedMeasures for the others.
            hash.insert(key, instance);
            return request;
        }
    }
    // The widget becomes the target of its own instance. QStyle hands out const widgets, so the
    // const has to be cast away here.
    request.component = resource->createComponentInstance(const_cast<QWidget *>(widget), names);
    // insert overwrites an existing entry, which is how the shared instance from an earlier
    // measure gives way to this one.
    hash.insert(key, request.component);
    return request;
}

// Answers which component would be used without creating an instance or touching the widget cache.
// It returns the design's master component, so callers must not apply a widget's state to it.
dc::StyleComponent *DCStylePrivate::findComponent(Family family, const QWidget *widget, int element,
                                                  const QStyleOption *option) const
{
    if (resource == nullptr || resource->designTree() == nullptr)
        return nullptr;
    DCStyleDrawRequest request;
    QStringList names;
    switch (family) {
    case ComplexFamily:
        buildComplexRequest(request, widget, element, option);
        names = complexNames(request);
        break;
    case ControlFamily:
        buildControlRequest(request, widget, element, option);
        names = controlNames(request);
        break;
    case PrimitiveFamily:
        buildPrimitiveRequest(request, widget, element, option);
        names = primitiveNames(request);
        break;
    }
    dc::StyleComponent *component = resource->findComponent(names);
    // Applies the same test as lookupRequest, so both agree on which controls the design covers.
    return isUsable(component) ? component : nullptr;
}

// The verdict is kept by pointer and not worked out again. The table therefore must not outlive
// the components, or a new one at an old address would inherit the wrong answer.
bool DCStylePrivate::isUsable(dc::StyleComponent *component) const
{
    if (component == nullptr)
        return false;
    auto it = usableComponents.constFind(component);
    if (it != usableComponents.cend())
        return *it;
    // A component of no size fits nothing, and a slider or scroll bar without
    // its handle gives one of no size: the engine draws those controls.
    const QSizeF size = component->canonicalSize();
    // Both sides must be positive: a component 100 wide and 0 high is turned down.
    bool usable = size.width() > 0 && size.height() > 0;
    if (usable) {
        const QString &name = component->name();
        // The comparison is by the start of the name, so "Qt / ScrollBar-Lite" needs a [Slider]
        // part as well. Other components pass on their size alone.
        if (name.startsWith(QLatin1String("Qt / Slider"), Qt::CaseInsensitive)
            || name.startsWith(QLatin1String("Qt / ScrollBar"), Qt::CaseInsensitive))
            usable = DCStyleResource::findPart(component, QStringLiteral("[Slider]")) != nullptr;
    }
    usableComponents.insert(component, usable);
    return usable;
}
