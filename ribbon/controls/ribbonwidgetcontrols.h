/*
 * Declares a thin typed layer over RibbonWidgetControl, with one class for each kind of editor.
 * The classes add no data and override nothing; they differ in the editor they create and the type
 * widget() returns. None of them carries Q_OBJECT, so metaObject() reports a base class, and
 * signals or slots added here would need the macro first.
 */
#ifndef RIBBONWIDGETCONTROLS_H
#define RIBBONWIDGETCONTROLS_H

#include "ribboncontrols.h"

// Forward declarations are enough because only pointers are returned; callers that use an editor
// include its Qt header themselves.
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class QDoubleSpinBox;
class QDateEdit;
class QDateTimeEdit;
class QTimeEdit;
class QSlider;
class RibbonSliderPane;

// Ready-made editor controls. Each creates its editor as content widget and
// returns it typed; widget() is null once the editor is gone.

class ORVANE_RIBBON_EXPORT RibbonComboBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonComboBoxControl(RibbonGroup *parent = nullptr);
    QComboBox *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonFontComboBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonFontComboBoxControl(RibbonGroup *parent = nullptr);
    QFontComboBox *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonLineEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonLineEditControl(RibbonGroup *parent = nullptr);
    QLineEdit *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonSpinBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonSpinBoxControl(RibbonGroup *parent = nullptr);
    QSpinBox *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonDoubleSpinBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonDoubleSpinBoxControl(RibbonGroup *parent = nullptr);
    QDoubleSpinBox *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonDateEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonDateEditControl(RibbonGroup *parent = nullptr);
    QDateEdit *widget() const;
    // False, and nothing set, once the editor is gone.
    bool calendarPopup() const;
    void setCalendarPopup(bool enable);
};

class ORVANE_RIBBON_EXPORT RibbonDateTimeEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonDateTimeEditControl(RibbonGroup *parent = nullptr);
    // Fetch the pointer anew when needed instead of storing it, since the editor can be destroyed
    // before the control.
    QDateTimeEdit *widget() const;
    // Treats a vanished editor as RibbonDateEditControl does: reads give false, writes do nothing.
    bool calendarPopup() const;
    void setCalendarPopup(bool enable);
};

class ORVANE_RIBBON_EXPORT RibbonTimeEditControl : public RibbonWidgetControl
{
public:
    explicit RibbonTimeEditControl(RibbonGroup *parent = nullptr);
    QTimeEdit *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonSliderControl : public RibbonWidgetControl
{
public:
    // Neither argument has a default, so unlike in the other controls the parent must be written
    // out.
    RibbonSliderControl(Qt::Orientation orientation, RibbonGroup *parent);
    QSlider *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonSliderPaneControl : public RibbonWidgetControl
{
public:
    explicit RibbonSliderPaneControl(RibbonGroup *parent = nullptr);
    RibbonSliderPane *widget() const;
};

#endif // RIBBONWIDGETCONTROLS_H
