/*
 * Wraps stock Qt editors and one slider pane as ribbon controls. A constructor creates its editor
 * as a child of the control and hands it to the base through setContentWidget(). The typed
 * widget() getters fetch it back with contentWidget() and a qobject_cast, so the subclasses keep
 * no pointer of their own and null has to be expected. The calendar helpers of the two date
 * controls go through widget() for the same reason.
 */
#include "ribbonwidgetcontrols.h"

#include "ribbonsliderpane.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTimeEdit>

RibbonComboBoxControl::RibbonComboBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QComboBox(this));
}

// The cast also gives null when the content widget is of some other type, not only when there is
// none.
QComboBox *RibbonComboBoxControl::widget() const { return qobject_cast<QComboBox *>(contentWidget()); }

RibbonFontComboBoxControl::RibbonFontComboBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QFontComboBox(this));
}

QFontComboBox *RibbonFontComboBoxControl::widget() const { return qobject_cast<QFontComboBox *>(contentWidget()); }

RibbonLineEditControl::RibbonLineEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QLineEdit(this));
}

QLineEdit *RibbonLineEditControl::widget() const { return qobject_cast<QLineEdit *>(contentWidget()); }

RibbonSpinBoxControl::RibbonSpinBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QSpinBox(this));
}

// QSpinBox and QDoubleSpinBox are siblings under QAbstractSpinBox, so neither getter accepts the
// other's editor.
QSpinBox *RibbonSpinBoxControl::widget() const { return qobject_cast<QSpinBox *>(contentWidget()); }

RibbonDoubleSpinBoxControl::RibbonDoubleSpinBoxControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDoubleSpinBox(this));
}

QDoubleSpinBox *RibbonDoubleSpinBoxControl::widget() const { return qobject_cast<QDoubleSpinBox *>(contentWidget()); }

RibbonDateEditControl::RibbonDateEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDateEdit(this));
}

QDateEdit *RibbonDateEditControl::widget() const { return qobject_cast<QDateEdit *>(contentWidget()); }

bool RibbonDateEditControl::calendarPopup() const
{
    const QDateEdit *edit = widget();
    // False has two meanings here: the popup is off, or there is no editor to ask.
    return edit != nullptr && edit->calendarPopup();
}

void RibbonDateEditControl::setCalendarPopup(bool enable)
{
    // Without an editor the request is dropped, not remembered for a later one.
    if (QDateEdit *edit = widget())
        edit->setCalendarPopup(enable);
}

RibbonDateTimeEditControl::RibbonDateTimeEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QDateTimeEdit(this));
}

// QDateEdit and QTimeEdit derive from QDateTimeEdit, so this cast would accept them too; the
// reverse casts in the date and time controls reject a plain QDateTimeEdit.
QDateTimeEdit *RibbonDateTimeEditControl::widget() const { return qobject_cast<QDateTimeEdit *>(contentWidget()); }

bool RibbonDateTimeEditControl::calendarPopup() const
{
    const QDateTimeEdit *edit = widget();
    return edit != nullptr && edit->calendarPopup();
}

void RibbonDateTimeEditControl::setCalendarPopup(bool enable)
{
    if (QDateTimeEdit *edit = widget())
        edit->setCalendarPopup(enable);
}

RibbonTimeEditControl::RibbonTimeEditControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, false)
{
    setContentWidget(new QTimeEdit(this));
}

QTimeEdit *RibbonTimeEditControl::widget() const { return qobject_cast<QTimeEdit *>(contentWidget()); }

// Both slider controls pass true as the base's second argument, where the other controls here pass
// false.
RibbonSliderControl::RibbonSliderControl(Qt::Orientation orientation, RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new QSlider(orientation, this));
}

QSlider *RibbonSliderControl::widget() const { return qobject_cast<QSlider *>(contentWidget()); }

RibbonSliderPaneControl::RibbonSliderPaneControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
{
    setContentWidget(new RibbonSliderPane(this));
}

RibbonSliderPane *RibbonSliderPaneControl::widget() const { return qobject_cast<RibbonSliderPane *>(contentWidget()); }
