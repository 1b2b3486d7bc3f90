/*
 * Provides the widgets a ribbon group lays out, with their look at different group sizes and a
 * cache of their measurements. A control stores one size, reads it back fitted to the ribbon's
 * mode and uses it to pick one of six definitions. Re-forming goes through the virtual
 * sizeChanged, where the base version drops the cached measurement and stores the size, so an
 * override has to call it. Controls that host a widget then copy the label flag, and their size
 * hint, resize and paint steps share one label measurement to keep icon, text and content lined
 * up.
 */
#include "ribboncontrols.h"
#include "ribboncontrols_p.h"

#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonclickfocus_p.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGroupBox>

// ---------------------------------------------------------------------------
// RibbonControlSizeDefinition

class RibbonControlSizeDefinitionPrivate
{
public:
    enum Flag
    {
        LabelVisible = 0x01,
        Popup = 0x02,
        ShowSeparator = 0x04,
        Visible = 0x08,
        Enabled = 0x10,
        Stretchable = 0x20,
        WordWrap = 0x40
    };

    // Back pointer to the control that owns this definition through its private object; it is not
    // deleted from here.
    RibbonControl *m_control = nullptr;
    RibbonControlSizeDefinition::ControlImageSize m_imageSize = RibbonControlSizeDefinition::ImageSmall;
    int m_flags = 0;
    int m_visualIndex = -1;
    int m_minimumItemCount = -1;
    int m_maximumItemCount = -1;

    bool flag(Flag f) const { return (m_flags & f) != 0; }
    // True when the value changed.
    bool setFlag(Flag f, bool on)
    {
        // A control without a label starts at 0x7C; switching LabelVisible on gives 0x7D and
        // returns true, and doing it again returns false, which spares the caller a re-form.
        const int flags = on ? (m_flags | f) : (m_flags & ~f);
        if (flags == m_flags)
            return false;
        m_flags = flags;
        return true;
    }
    // Runs for a change to any of the six definitions, even one that is not in use now. It passes
    // the normalised size, so a stored GroupSmall on a simplified ribbon is replaced by
    // GroupSimplified here.
    void reform()
    {
        if (m_control != nullptr)
            m_control->sizeChanged(m_control->currentSize());
    }
};

RibbonControlSizeDefinition::RibbonControlSizeDefinition(RibbonControl *parent, GroupSize size)
    : QObject(nullptr)
    , orv_d_ptr(new RibbonControlSizeDefinitionPrivate)
{
    RibbonControlSizeDefinitionPrivate &d = *orv_d_ptr;
    d.m_control = parent;
    using P = RibbonControlSizeDefinitionPrivate;
    // The flags every size starts with, 0x7C together. The constructor writes m_flags directly and
    // so does not call back into a control that is still being built.
    const int common = P::ShowSeparator | P::Visible | P::Enabled | P::Stretchable | P::WordWrap;
    switch (size) {
    case GroupLarge:
        d.m_imageSize = ImageLarge;
        d.m_flags = common | P::LabelVisible;
        break;
    case GroupMedium:
        d.m_imageSize = ImageSmall;
        d.m_flags = common | P::LabelVisible;
        break;
    case GroupSmall:
        d.m_imageSize = ImageSmall;
        d.m_flags = common;
        break;
    // A collapsed group keeps the large image and the label and is the one size that starts with
    // the Popup flag, giving 0x7F.
    case GroupPopup:
        d.m_imageSize = ImageLarge;
        d.m_flags = common | P::LabelVisible | P::Popup;
        break;
    case GroupSimplified:
    case GroupSimplifiedOverflow:
        d.m_imageSize = ImageSmall;
        d.m_flags = common | P::LabelVisible;
        break;
    default:
        d.m_imageSize = ImageSmall;
        d.m_flags = common;
        break;
    }
}

RibbonControlSizeDefinition::~RibbonControlSizeDefinition()
{
    delete orv_d_ptr;
}

using SD = RibbonControlSizeDefinitionPrivate;

RibbonControlSizeDefinition::ControlImageSize RibbonControlSizeDefinition::imageSize() const { return orv_d_ptr->m_imageSize; }
bool RibbonControlSizeDefinition::isLabelVisible() const { return orv_d_ptr->flag(SD::LabelVisible); }
bool RibbonControlSizeDefinition::isPopup() const { return orv_d_ptr->flag(SD::Popup); }
bool RibbonControlSizeDefinition::showSeparator() const { return orv_d_ptr->flag(SD::ShowSeparator); }
bool RibbonControlSizeDefinition::isVisible() const { return orv_d_ptr->flag(SD::Visible); }
bool RibbonControlSizeDefinition::isEnabled() const { return orv_d_ptr->flag(SD::Enabled); }
bool RibbonControlSizeDefinition::isStretchable() const { return orv_d_ptr->flag(SD::Stretchable); }
bool RibbonControlSizeDefinition::wordWrap() const { return orv_d_ptr->flag(SD::WordWrap); }
int RibbonControlSizeDefinition::visualIndex() const { return orv_d_ptr->m_visualIndex; }
int RibbonControlSizeDefinition::minimumItemCount() const { return orv_d_ptr->m_minimumItemCount; }
int RibbonControlSizeDefinition::maximumItemCount() const { return orv_d_ptr->m_maximumItemCount; }

void RibbonControlSizeDefinition::setImageSize(ControlImageSize size)
{
    if (orv_d_ptr->m_imageSize == size)
        return;
    // Stored before the re-form, so an override of sizeChanged that sets the same value again
    // stops at the check above instead of recursing.
    orv_d_ptr->m_imageSize = size;
    orv_d_ptr->reform();
}

void RibbonControlSizeDefinition::setLabelVisible(bool visible)
{
    if (orv_d_ptr->setFlag(SD::LabelVisible, visible))
        orv_d_ptr->reform();
}

void RibbonControlSizeDefinition::setWordWrap(bool wrap)
{
    if (orv_d_ptr->setFlag(SD::WordWrap, wrap))
        orv_d_ptr->reform();
}

// The result of setFlag is dropped in these setters, so sizeChanged does not run and a measurement
// already held by RibbonLayoutMemo stays there.
void RibbonControlSizeDefinition::setPopup(bool popup) { orv_d_ptr->setFlag(SD::Popup, popup); }
void RibbonControlSizeDefinition::setShowSeparator(bool show) { orv_d_ptr->setFlag(SD::ShowSeparator, show); }
void RibbonControlSizeDefinition::setVisible(bool visible) { orv_d_ptr->setFlag(SD::Visible, visible); }
void RibbonControlSizeDefinition::setEnabled(bool enabled) { orv_d_ptr->setFlag(SD::Enabled, enabled); }
void RibbonControlSizeDefinition::setStretchable(bool stretchable) { orv_d_ptr->setFlag(SD::Stretchable, stretchable); }
void RibbonControlSizeDefinition::setVisualIndex(int index) { orv_d_ptr->m_visualIndex = index; }
void RibbonControlSizeDefinition::setMinimumItemCount(int count) { orv_d_ptr->m_minimumItemCount = count; }
void RibbonControlSizeDefinition::setMaximumItemCount(int count) { orv_d_ptr->m_maximumItemCount = count; }

// ---------------------------------------------------------------------------
// RibbonLayoutMemo

RibbonLayoutMemo *RibbonLayoutMemo::s_active = nullptr;

// Memos form a stack linked through m_previous, with the newest one active. They have to be
// destroyed in the reverse order of their creation, as a scoped local variable is, because the
// destructor simply puts the previous one back.
RibbonLayoutMemo::RibbonLayoutMemo()
    : m_previous(s_active)
{
    s_active = this;
}

RibbonLayoutMemo::~RibbonLayoutMemo()
{
    s_active = m_previous;
}

// With no memo active this measures afresh on each call. Otherwise the first call for a control
// measures it and later calls return the stored size until forget removes it. Only the innermost
// memo is consulted, so a nested pass measures again even if an outer one knows the size.
QSize RibbonLayoutMemo::boundedSizeHint(RibbonControl *control)
{
    if (s_active == nullptr)
        return RibbonControl::getBoundedSizeHint(control);
    auto it = s_active->m_sizes.constFind(control);
    if (it != s_active->m_sizes.constEnd())
        return *it;
    const QSize size = RibbonControl::getBoundedSizeHint(control);
    s_active->m_sizes.insert(control, size);
    return size;
}

// Walks the whole stack, not just the active memo: an outer pass resumes when the inner one ends
// and would otherwise go on using the old size.
void RibbonLayoutMemo::forget(const RibbonControl *control)
{
    for (RibbonLayoutMemo *memo = s_active; memo != nullptr; memo = memo->m_previous)
        memo->m_sizes.remove(control);
}

// ---------------------------------------------------------------------------
// RibbonControl

RibbonControlPrivate::~RibbonControlPrivate()
{
    qDeleteAll(m_sizeDefinitions);
}

// Turns the one-bit size values 1, 2, 4, 8, 16 and 32 into list positions 0 to 5, so GroupPopup
// (8) gives 3. The positions must match the order in which the RibbonControl constructor appends
// the definitions. A combination of sizes falls through to 0.
int RibbonControlPrivate::indexOfSize(RibbonControlSizeDefinition::GroupSize size)
{
    switch (size) {
    case RibbonControlSizeDefinition::GroupLarge: return 0;
    case RibbonControlSizeDefinition::GroupMedium: return 1;
    case RibbonControlSizeDefinition::GroupSmall: return 2;
    case RibbonControlSizeDefinition::GroupPopup: return 3;
    case RibbonControlSizeDefinition::GroupSimplified: return 4;
    case RibbonControlSizeDefinition::GroupSimplifiedOverflow: return 5;
    }
    return 0;
}

// Fits the stored size to the mode without changing it. A stored GroupSmall (4) reads as
// GroupSimplified (16) on a simplified ribbon, and a stored GroupSimplifiedOverflow (32) reads as
// GroupLarge (1) otherwise. A control with no group or no bar counts as not simplified.
RibbonControlSizeDefinition::GroupSize RibbonControlPrivate::normalisedSize() const
{
    const RibbonBar *bar = m_parentGroup != nullptr ? m_parentGroup->ribbonBar() : nullptr;
    return sizeInMode(bar != nullptr && bar->simplifiedMode());
}

RibbonControl::RibbonControl(RibbonGroup *)
    : RibbonControl(*new RibbonControlPrivate)
{
}

// Takes ownership of the private object, which a subclass allocates to add its own fields; the
// destructor deletes it.
RibbonControl::RibbonControl(RibbonControlPrivate &d)
    : QWidget(nullptr)
    , orv_d_ptr(&d)
{
    d.orv_q_ptr = this;
    // Same order as in indexOfSize; changing one without the other would hand out the definition
    // of another size.
    static const RibbonControlSizeDefinition::GroupSize sizes[] = {
        RibbonControlSizeDefinition::GroupLarge, RibbonControlSizeDefinition::GroupMedium,
        RibbonControlSizeDefinition::GroupSmall, RibbonControlSizeDefinition::GroupPopup,
        RibbonControlSizeDefinition::GroupSimplified, RibbonControlSizeDefinition::GroupSimplifiedOverflow
    };
    for (RibbonControlSizeDefinition::GroupSize size : sizes)
        d.m_sizeDefinitions.append(new RibbonControlSizeDefinition(this, size));
}

RibbonControl::~RibbonControl()
{
    // Entries are keyed by address, so one left behind could be returned for a new control created
    // at the same place.
    RibbonLayoutMemo::forget(this);
    // Has to come before the private object is deleted, since parentGroup, currentSize and the
    // other accessors read it. Subclass destructors have already run, so virtual calls made from
    // here reach the RibbonControl versions.
    if (orv_d().m_parentGroup != nullptr)
        orv_d().m_parentGroup->removeControl(this);
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonGroup *RibbonControl::parentGroup() const
{
    return orv_d().m_parentGroup;
}

QAction *RibbonControl::defaultAction() const
{
    return orv_d().m_defaultAction;
}

void RibbonControl::setDefaultAction(QAction *action)
{
    if (orv_d().m_defaultAction == action)
        return;
    // Stored first, so that an override of actionChanged already sees the new action through
    // defaultAction. Passing null clears it and notifies as well.
    orv_d().m_defaultAction = action;
    actionChanged();
}

RibbonControlSizeDefinition::GroupSize RibbonControl::currentSize() const
{
    return orv_d().normalisedSize();
}

RibbonControlSizeDefinition *RibbonControl::sizeDefinition(RibbonControlSizeDefinition::GroupSize size) const
{
    return orv_d().m_sizeDefinitions.at(RibbonControlPrivate::indexOfSize(size));
}

// The maximum is applied last and wins: a hint of 50 with a minimum width of 80 and a maximum of
// 60 gives 60. A widget without a hint reports -1, which is raised to at least 0 because
// minimumWidth and minimumHeight are not negative. Null gives an invalid size.
QSize RibbonControl::getBoundedSizeHint(const QWidget *widget)
{
    if (widget == nullptr)
        return QSize();
    QSize hint = widget->sizeHint();
    QSize minimum = widget->minimumSizeHint();
    minimum.setWidth(qMax(minimum.width(), widget->minimumWidth()));
    minimum.setHeight(qMax(minimum.height(), widget->minimumHeight()));
    hint = hint.expandedTo(minimum);
    hint = hint.boundedTo(widget->maximumSize());
    return hint;
}

// Steps between the two simplified sizes: growing turns GroupSimplifiedOverflow into
// GroupSimplified, shrinking does the reverse. In the other mode, or when already at the wanted
// end, nothing changes and the result is false.
bool RibbonControl::adjustCurrentSize(bool grow)
{
    const RibbonControlSizeDefinition::GroupSize before = currentSize();
    if (before < RibbonControlSizeDefinition::GroupSimplified)
        return false;
    if (grow && before == RibbonControlSizeDefinition::GroupSimplifiedOverflow)
        sizeChanged(RibbonControlSizeDefinition::GroupSimplified);
    else if (!grow && before == RibbonControlSizeDefinition::GroupSimplified)
        sizeChanged(RibbonControlSizeDefinition::GroupSimplifiedOverflow);
    // Read again rather than assumed, since sizeChanged is virtual and an override decides what
    // gets stored.
    return currentSize() != before;
}

void RibbonControl::sizeChanged(RibbonControlSizeDefinition::GroupSize size)
{
    // Every re-form passes here first: a remembered measurement is stale.
    RibbonLayoutMemo::forget(this);
    orv_d().m_currentSize = size;
}

// Empty hooks, so a subclass overrides just the ones it needs; setDefaultAction calls
// actionChanged.
void RibbonControl::actionChanged() {}
void RibbonControl::updateLayout() {}
void RibbonControl::setDirty() {}

void RibbonControl::paintEvent(QPaintEvent *) {}

// ---------------------------------------------------------------------------
// RibbonWidgetControl

void RibbonWidgetControlPrivate::initButtonOption(QStyleOptionButton *option) const
{
    const RibbonControl *q = orv_q_ptr;
    option->initFrom(q);
    // Without an action, or when its settings are ignored, icon and text stay empty and labelWidth
    // comes to 0, which leaves the full width to the content.
    if (m_defaultAction != nullptr && !m_ignoreActionSettings) {
        option->icon = m_defaultAction->icon();
        option->text = m_showLabel ? m_defaultAction->text() : QString();
        // The icon is fitted into the control's present rectangle, so its width, and with it the
        // label width, can change as the control is resized.
        option->iconSize = option->icon.actualSize(option->rect.size());
    }
}

// The left margin serves as the gap after the icon and again after the text. A 16 pixel icon and a
// 40 pixel text with the default margin of 4 give 16 + 4 + 40 + 4 = 64.
int RibbonWidgetControlPrivate::labelWidth(const QStyleOptionButton &option) const
{
    int width = 0;
    if (!option.icon.isNull())
        width += option.iconSize.width() + m_marginLeft;
    if (!option.text.isEmpty())
        width += option.fontMetrics.boundingRect(option.text).width() + m_marginLeft;
    return width;
}

RibbonWidgetControl::RibbonWidgetControl(RibbonGroup *, bool ignoreActionSettings)
    : RibbonControl(*new RibbonWidgetControlPrivate)
{
    init(ignoreActionSettings);
}

RibbonWidgetControl::RibbonWidgetControl(RibbonWidgetControlPrivate &d, bool ignoreActionSettings)
    : RibbonControl(d)
{
    init(ignoreActionSettings);
}

void RibbonWidgetControl::init(bool ignoreActionSettings)
{
    RibbonWidgetControlPrivate &d = orv_d();
    d.m_ignoreActionSettings = ignoreActionSettings;
    if (!ignoreActionSettings) {
        // These match the values the definitions start with, so setFlag reports no change and no
        // re-form runs during construction. m_showLabel therefore stays false until the first
        // sizeChanged.
        sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setLabelVisible(true);
        // Makes Qt repaint the control when the mouse enters or leaves it.
        setAttribute(Qt::WA_Hover);
    }
}

RibbonWidgetControl::~RibbonWidgetControl() = default;

// Gives the left margin, which stands for the other sides only while they were set together
// through setMargin.
int RibbonWidgetControl::margin() const
{
    return orv_d().m_marginLeft;
}

void RibbonWidgetControl::setMargin(int margin)
{
    setMargins(margin, margin, margin, margin);
}

// Only stores the values; they take effect when the next size hint, resize or paint reads them.
void RibbonWidgetControl::setMargins(int left, int top, int right, int bottom)
{
    RibbonWidgetControlPrivate &d = orv_d();
    d.m_marginLeft = left;
    d.m_marginTop = top;
    d.m_marginRight = right;
    d.m_marginBottom = bottom;
}

QWidget *RibbonWidgetControl::contentWidget() const
{
    return orv_d().m_content.data();
}

void RibbonWidgetControl::setContentWidget(QWidget *widget)
{
    RibbonWidgetControlPrivate &d = orv_d();
    if (d.m_content == widget)
        return;
    QWidget *old = d.m_content.data();
    // Both pointers are cleared before the delete, because deleting the old widget sends
    // ChildRemoved to childEvent at once. With m_contentRaw still set, that would be taken for
    // lost content and the default action would be removed from the group.
    d.m_content = nullptr;
    d.m_contentRaw = nullptr;
    delete old;
    if (widget == nullptr)
        return;
    d.m_content = widget;
    // A default QFont has no properties set, which clears a font given to the widget earlier and
    // lets it inherit the control's.
    widget->setFont(QFont());
    widget->setParent(this);
    d.m_contentRaw = widget;
    // Giving a widget a new parent hides it, so it has to be shown again.
    widget->setVisible(true);
    widget->setAttribute(Qt::WA_MacSmallSize);
    // A check box, radio button, slider or list to choose from, and each of
    // them inside a composite, is worked by a click and leaves the keyboard
    // in the document, as the ribbon's buttons do; edit fields take it.
    RibbonClickFocus::keepKeyboard(widget);
    // Applies to content set while the control is already in a group; without a group there is
    // nothing to join yet.
    if (d.m_parentGroup != nullptr)
        RibbonGroupPrivate::get(d.m_parentGroup)->adoptRadioButton(this);
}

void RibbonWidgetControl::sizeChanged(RibbonControlSizeDefinition::GroupSize size)
{
    // The base call comes first to drop the cached measurement, since the label flag set next
    // changes the width that sizeHint reports.
    RibbonControl::sizeChanged(size);
    orv_d().m_showLabel = sizeDefinition(size)->isLabelVisible();
}

QSize RibbonWidgetControl::sizeHint() const
{
    const RibbonWidgetControlPrivate &d = orv_d();
    if (d.m_content.isNull())
        return QWidget::sizeHint();
    // The height comes from the content alone; the icon and text add width but no height.
    QSize size = getBoundedSizeHint(d.m_content);
    // Only the default action's icon and text widen the hint.
    if (d.m_defaultAction != nullptr && !d.m_ignoreActionSettings) {
        QStyleOptionButton option;
        d.initButtonOption(&option);
        size.rwidth() += d.labelWidth(option);
    }
    return size;
}

void RibbonWidgetControl::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // The content as the application finished it, once it shows.
    if (event->type() == QEvent::ChildPolished)
        RibbonClickFocus::keepKeyboard(event->child());
    if (event->type() != QEvent::ChildRemoved)
        return;
    RibbonWidgetControlPrivate &d = orv_d();
    // Compared by address: a deleted content widget has already cleared the
    // guarded pointer when its removal arrives.
    if (d.m_contentRaw == nullptr || event->child() != d.m_contentRaw)
        return;
    // Reached when the content is deleted or moved to another parent from outside. The pointers
    // are cleared before the call into the group, so whatever asks this control for its content
    // meanwhile gets null.
    d.m_content = nullptr;
    d.m_contentRaw = nullptr;
    if (d.m_parentGroup != nullptr && d.m_defaultAction != nullptr)
        d.m_parentGroup->removeAction(d.m_defaultAction);
}

void RibbonWidgetControl::resizeEvent(QResizeEvent *event)
{
    RibbonWidgetControlPrivate &d = orv_d();
    if (!d.m_content.isNull()) {
        QStyleOptionButton option;
        d.initButtonOption(&option);
        const int label = d.labelWidth(option);
        // The content gets what the label leaves. With a label of 64 and a control 200 wide the
        // area is 136 wide; content limited to 100 is put against the right edge, at x = 100. In a
        // right-to-left layout alignedRect swaps the side and puts it at the left edge of the
        // area, x = 64.
        const QRect area(label, d.m_marginTop, width() - label, height() - d.m_marginTop - d.m_marginBottom);
        const QSize size(qMin(area.width(), d.m_content->maximumWidth()), area.height());
        d.m_content->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignRight, size, area));
    }
    QWidget::resizeEvent(event);
}

void RibbonWidgetControl::paintEvent(QPaintEvent *)
{
    // Repeats the steps of labelWidth, so a change to the spacing there has to be made here too,
    // or the text would run into the content.
    const RibbonWidgetControlPrivate &d = orv_d();
    if (d.m_ignoreActionSettings || d.m_content.isNull())
        return;
    QPainter painter(this);
    QStyleOptionButton option;
    d.initButtonOption(&option);
    int x = 0;
    if (!option.icon.isNull()) {
        QRect iconRect = option.rect;
        iconRect.setWidth(option.iconSize.width());
        // The icon follows the enabled state of the content, while the text below follows that of
        // the control.
        option.icon.paint(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter,
                          d.m_content->isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        // The text starts after the icon and one margin, at 16 + 4 = 20 for a 16 pixel icon, or at
        // 0 when there is no icon.
        x = option.iconSize.width() + d.m_marginLeft;
    }
    if (!option.text.isEmpty()) {
        const QRect textRect(x, option.rect.top(), option.fontMetrics.boundingRect(option.text).width(),
                             option.rect.height());
        style()->drawItemText(&painter, textRect, Qt::AlignVCenter | Qt::TextHideMnemonic, option.palette,
                              option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
    }
}

// ---------------------------------------------------------------------------
// RibbonLabelControl

RibbonLabelControl::RibbonLabelControl(RibbonGroup *parent)
    : RibbonLabelControl(QString(), parent)
{
}

// Passes true to ignore action settings, so no icon or text is drawn beside the QLabel, even with
// a default action set.
RibbonLabelControl::RibbonLabelControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new QLabel(text, this));
}

RibbonLabelControl::~RibbonLabelControl() = default;

QLabel *RibbonLabelControl::widget() const
{
    return qobject_cast<QLabel *>(contentWidget());
}

// ---------------------------------------------------------------------------
// RibbonColumnBreakControl

namespace {

// Shared by sizeHint and paintEvent so both work from the same text and state. State_Horizontal
// describes the tool bar, not the line: styles draw the separator of a horizontal bar as an
// upright line.
void initSeparatorOption(const RibbonColumnBreakControl *control, QStyleOptionGroupBox *option)
{
    option->initFrom(control);
    option->state |= QStyle::State_Horizontal;
    option->textAlignment = control->alignmentText();
    if (control->defaultAction() != nullptr)
        option->text = control->defaultAction()->text();
}

} // namespace

RibbonColumnBreakControl::RibbonColumnBreakControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    // The text uses the menu bar font at 80 percent: 10 points become 8, and 16 pixels become
    // 12.8, rounded to 13.
    QFont font = QApplication::font("QMenuBar");
    // A font given in pixels has no point size to scale.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * 0.8)));
    setFont(font);
}

RibbonColumnBreakControl::~RibbonColumnBreakControl() = default;

Qt::Alignment RibbonColumnBreakControl::alignmentText() const
{
    // The cast holds because both RibbonWidgetControl constructors hand a
    // RibbonWidgetControlPrivate to the base.
    return static_cast<const RibbonWidgetControlPrivate *>(orv_d_ptr)->m_textAlignment;
}

void RibbonColumnBreakControl::setAlignmentText(Qt::Alignment alignment)
{
    // Compared as whole values, so a combination such as AlignTop | AlignLeft is ignored and the
    // old alignment stays.
    if (alignment != Qt::AlignTop && alignment != Qt::AlignBottom && alignment != Qt::AlignVCenter)
        return;
    auto *d = static_cast<RibbonWidgetControlPrivate *>(orv_d_ptr);
    if (d->m_textAlignment == alignment)
        return;
    d->m_textAlignment = alignment;
    update();
}

QSize RibbonColumnBreakControl::sizeHint() const
{
    RibbonGroup *group = parentGroup();
    RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr;
    if (bar == nullptr)
        return QWidget::sizeHint();
    QStyleOptionGroupBox option;
    initSeparatorOption(this, &option);
    int width = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, group);
    // Text widens the break by the height of one line, not by its length.
    if (!option.text.isEmpty())
        width += option.fontMetrics.height();
    // As tall as a full column: rows of 22 pixels, three to a column, give 66.
    return QSize(width, bar->rowItemHeight() * bar->rowItemCount());
}

void RibbonColumnBreakControl::sizeChanged(RibbonControlSizeDefinition::GroupSize size)
{
    // Skips the RibbonWidgetControl version on purpose of need: a break has no use for
    // m_showLabel, as it takes its text straight from the default action.
    RibbonControl::sizeChanged(size);
}

void RibbonColumnBreakControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initSeparatorOption(this, &option);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentGroup());
}
