/*
 * Puts a tool button, check box or radio button into a ribbon control as its content widget. For
 * an action, actionChanged() copies caption and icon into the private part, and sizeChanged()
 * translates the definition of the given group size into icon, text, style and wrapping on the
 * button. setToolButtonStyle() edits those definitions as well as the button, because the next
 * size change sets the button from them. sizeHint() then fits the height to the bar's rows.
 */
#include "ribbonbuttoncontrols.h"
#include "ribboncontrols_p.h"

#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

class RibbonButtonControlPrivate : public RibbonWidgetControlPrivate
{
public:
    // The button is a child of the control, yet it can be deleted on its own; the accessors
    // therefore test this pointer before using it.
    QPointer<RibbonButton> m_button;
    QIcon m_largeIcon;
    QIcon m_smallIcon;
    QString m_label;
};

namespace {

const RibbonControlSizeDefinition::GroupSize normalSizes[] = {
    RibbonControlSizeDefinition::GroupLarge, RibbonControlSizeDefinition::GroupMedium,
    RibbonControlSizeDefinition::GroupSmall, RibbonControlSizeDefinition::GroupPopup
};

} // namespace

RibbonButtonControl::RibbonButtonControl(RibbonGroup *)
    : RibbonWidgetControl(*new RibbonButtonControlPrivate, true)
{
    for (RibbonControlSizeDefinition::GroupSize size : normalSizes)
        sizeDefinition(size)->setStretchable(false);
    // Created with the control as parent, so Qt deletes it together with the control.
    orv_d().m_button = new RibbonButton(this);
    setContentWidget(orv_d().m_button);
}

RibbonButtonControl::~RibbonButtonControl() = default;

QToolButton *RibbonButtonControl::widget() const { return orv_d().m_button.data(); }
const QString &RibbonButtonControl::label() const { return orv_d().m_label; }
void RibbonButtonControl::setLabel(const QString &label) { orv_d().m_label = label; }
const QIcon &RibbonButtonControl::largeIcon() const { return orv_d().m_largeIcon; }
void RibbonButtonControl::setLargeIcon(const QIcon &icon) { orv_d().m_largeIcon = icon; }
const QIcon &RibbonButtonControl::smallIcon() const { return orv_d().m_smallIcon; }
void RibbonButtonControl::setSmallIcon(const QIcon &icon) { orv_d().m_smallIcon = icon; }

QMenu *RibbonButtonControl::menu() const
{
    return orv_d().m_button != nullptr ? orv_d().m_button->menu() : nullptr;
}

void RibbonButtonControl::setMenu(QMenu *menu)
{
    // QToolButton does not take ownership of a menu, so whoever created it must keep it alive and
    // delete it.
    if (orv_d().m_button != nullptr)
        orv_d().m_button->setMenu(menu);
}

QToolButton::ToolButtonPopupMode RibbonButtonControl::popupMode() const
{
    // Without a button this reports DelayedPopup, the mode a new QToolButton starts with.
    return orv_d().m_button != nullptr ? orv_d().m_button->popupMode() : QToolButton::DelayedPopup;
}

void RibbonButtonControl::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    if (orv_d().m_button != nullptr)
        orv_d().m_button->setPopupMode(mode);
}

Qt::ToolButtonStyle RibbonButtonControl::toolButtonStyle() const
{
    return orv_d().m_button != nullptr ? orv_d().m_button->toolButtonStyle() : Qt::ToolButtonIconOnly;
}

void RibbonButtonControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    // Replaced by a concrete style first, since the switch below has no case for following the
    // style and would leave the definitions untouched.
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonTextUnderIcon;
    if (orv_d().m_button != nullptr)
        orv_d().m_button->setToolButtonStyle(style);
    switch (style) {
    case Qt::ToolButtonIconOnly:
        for (RibbonControlSizeDefinition::GroupSize size : normalSizes)
            sizeDefinition(size)->setLabelVisible(false);
        break;
    case Qt::ToolButtonTextOnly:
        for (RibbonControlSizeDefinition::GroupSize size : normalSizes) {
            // No image together with a visible label is what leads sizeChanged() to the text-only
            // form, at whichever of the four sizes the group has.
            sizeDefinition(size)->setImageSize(RibbonControlSizeDefinition::ImageNone);
            sizeDefinition(size)->setLabelVisible(true);
        }
        break;
    case Qt::ToolButtonTextBesideIcon:
        for (RibbonControlSizeDefinition::GroupSize size : normalSizes)
            sizeDefinition(size)->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        break;
    case Qt::ToolButtonTextUnderIcon:
        // Here the sizes differ: the large one asks for the large image, the medium and popup ones
        // show the label, and the small one hides it.
        sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setImageSize(RibbonControlSizeDefinition::ImageLarge);
        sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setLabelVisible(true);
        break;
    default:
        break;
    }
}

// Overwrites whatever setLabel(), setLargeIcon() or setSmallIcon() stored before. Without a
// default action the stored values stay as they are. The button itself is not touched until
// sizeChanged() runs.
void RibbonButtonControl::actionChanged()
{
    QAction *action = defaultAction();
    if (action == nullptr)
        return;
    RibbonButtonControlPrivate &d = orv_d();
    // Unless set explicitly, iconText() is derived from text() without mnemonic and ellipsis, so
    // "&Open..." gives the label "Open".
    d.m_label = !action->iconText().isEmpty() ? action->iconText() : action->text();
    d.m_largeIcon = action->icon();
    d.m_smallIcon = action->icon();
}

void RibbonButtonControl::sizeChanged(RibbonControlSizeDefinition::GroupSize size)
{
    RibbonControl::sizeChanged(size);
    RibbonButtonControlPrivate &d = orv_d();
    RibbonButton *button = d.m_button;
    if (button == nullptr)
        return;
    // Must precede the switch: setDefaultAction() copies the action's own text and icon to the
    // button, which would undo the label and icon chosen below.
    if (button->defaultAction() != defaultAction())
        button->setDefaultAction(defaultAction());
    const RibbonControlSizeDefinition *def = sizeDefinition(size);
    switch (def->imageSize()) {
    case RibbonControlSizeDefinition::ImageLarge:
        button->setLargeIcon(true);
        button->setIcon(d.m_largeIcon);
        if (def->isLabelVisible()) {
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setText(d.m_label);
        } else {
            // The button's text is left alone; RibbonButton falls back to showing it when the icon
            // is null.
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        button->setWordWrap(def->wordWrap());
        break;
    case RibbonControlSizeDefinition::ImageSmall:
        button->setLargeIcon(false);
        button->setIcon(d.m_smallIcon);
        if (def->isLabelVisible()) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setText(d.m_label);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        // This form gets a single row of height in sizeHint(), and wrapping stays off whatever the
        // definition says.
        button->setWordWrap(false);
        break;
    case RibbonControlSizeDefinition::ImageNone:
        button->setLargeIcon(false);
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(d.m_label);
        button->setWordWrap(false);
        break;
    }
    // Has to come last: setLargeIcon() only stores its flag, and this call turns it into an icon
    // size and drops the size measured for the previous form.
    button->changed();
}

// Replaces only the height. With rows of 24 and 3 of them, a large icon with or without text under
// it gets 72; the one-line forms get 24, even if the large flag is set. Outside a bar the
// inherited hint stands.
QSize RibbonButtonControl::sizeHint() const
{
    QSize size = RibbonWidgetControl::sizeHint();
    const RibbonButton *button = orv_d().m_button;
    RibbonGroup *group = parentGroup();
    RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr;
    if (button == nullptr || bar == nullptr)
        return size;
    const Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (button->isLargeIcon() && (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextUnderIcon))
        size.setHeight(bar->rowItemHeight() * bar->rowItemCount());
    else if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextOnly || style == Qt::ToolButtonTextBesideIcon)
        size.setHeight(bar->rowItemHeight());
    return size;
}

bool RibbonButtonControl::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // Applying the current size again ends in changed(), so the button is measured with the new
    // font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizeChanged(currentSize());
    return result;
}

RibbonCheckBoxControl::RibbonCheckBoxControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new QCheckBox(text, this));
}

RibbonCheckBoxControl::~RibbonCheckBoxControl() = default;

QCheckBox *RibbonCheckBoxControl::widget() const
{
    return qobject_cast<QCheckBox *>(contentWidget());
}

RibbonRadioButtonControl::RibbonRadioButtonControl(const QString &text, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    // Qt makes radio buttons exclusive among siblings. Each one here has its own control as
    // parent, so that rule does not link the buttons of two controls; a QButtonGroup can.
    setContentWidget(new QRadioButton(text, this));
}

RibbonRadioButtonControl::~RibbonRadioButtonControl() = default;

QRadioButton *RibbonRadioButtonControl::widget() const
{
    return qobject_cast<QRadioButton *>(contentWidget());
}
