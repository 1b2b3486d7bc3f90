/*
 * Shows and edits cells that hold a truth value, a check state or a colour. A repository keeps the
 * column's settings and creates the matching editor, which paints the cell itself outside edit
 * mode and makes its widget when getCellWidget() is first called in edit mode. Values reach the
 * widget through setValueToWidget(), and the user's change comes back through stateChanged() or
 * colorChanged() to editingValueUpdated(). The check box reports changes made by code too, so its
 * loading runs under an update guard that stateChanged() checks.
 */
#include "gridcheckboxeditor.h"

#include "gridbase.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "grideditorbase_p.h"
#include "grideditorkinds_p.h"
#include "gridviewbase.h"

#include "colorbutton.h"

#include "gridprimitivehelpers.h"

#include <QtCore/QPointer>
#include <QtGui/QBrush>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionButton>

#include <utility>

namespace {
// Shared by both repositories, so that check box and colour columns open their editors on the same
// events.
const GridEditor::ActivationPolicy AnyEventPolicy = GridEditor::ActivationPolicy(0xFFF);
}

GridCheckBoxEditorRepository::GridCheckBoxEditorRepository()
    : m_tristate(false)
    , m_appearance(GridCheckBox::CheckBoxAppearance)
{
    setEditorActivationPolicy(AnyEventPolicy);
    setAlignment(Qt::AlignCenter);
    // False reads as unchecked in both modes of stateOf(): toBool() gives false, and toInt() gives
    // 0.
    setDefaultDisplayValue(QVariant(false));
    setDefaultEditValue(QVariant(false));
}

GridCheckBoxEditorRepository::~GridCheckBoxEditorRepository() = default;

GridEditor *GridCheckBoxEditorRepository::createEditor() { return new GridCheckBoxEditor; }

// The member is stored before changed() runs, so that a reader called from there finds the new
// setting. Setting the same state again still calls changed().
void GridCheckBoxEditorRepository::setTristate(bool state)
{
    m_tristate = state;
    changed();
}

void GridCheckBoxEditorRepository::setAppearance(GridCheckBox::Appearance appearance)
{
    m_appearance = appearance;
    changed();
}

// Works on toBool() even in a tristate column: the numbers 1 (partially checked) and 2 (checked)
// both read as "true", and 0 as "false".
QString GridCheckBoxEditorRepository::convertToText(const QVariant &value)
{
    return value.toBool() ? GridBase::tr_compatible("true") : GridBase::tr_compatible("false");
}

GridColorEditorRepository::GridColorEditorRepository()
{
    setEditorActivationPolicy(AnyEventPolicy);
    setDefaultDisplayValue(QVariant(QColor(Qt::white)));
    setDefaultEditValue(QVariant(QColor(Qt::white)));
}

GridColorEditorRepository::~GridColorEditorRepository() = default;

GridEditor *GridColorEditorRepository::createEditor() { return new GridColorEditor; }

QString GridColorEditorRepository::convertToText(const QVariant &value)
{
    // The name leaves out the alpha channel, so colours that differ in nothing else read the same.
    // A value that gives no colour yields an invalid QColor, whose name is "#000000".
    return qvariant_cast<QColor>(value).name();
}

GridCheckBoxEditor::GridCheckBoxEditor()
    : m_checkBox(nullptr)
{
}

GridCheckBoxEditor::~GridCheckBoxEditor()
{
    // The member is null before the widget is retired, so code that runs meanwhile does not find
    // the old box through it.
    orv_retireEditWidget(std::exchange(m_checkBox, nullptr), this);
}

// Setting the mode that is already in force keeps contextModified, so a repeated call does not
// forget a pending edit.
void GridCheckBoxEditor::setEditMode(bool mode)
{
    // The widget stays; only the session changes, and its edit with it.
    if (orv_d_ptr->editMode != mode)
        orv_d_ptr->contextModified = false;
    orv_d_ptr->editMode = mode;
}

QWidget *GridCheckBoxEditor::getCellWidget()
{
    // Outside edit mode the cell is painted without a widget, so that a long
    // column costs no widget per visible cell.
    if (!isEditMode())
        return nullptr;
    // The value is loaded just once, at creation. Later calls return the box as it stands, with
    // the user's tick in it. Creation comes first because setValueToWidget() does nothing without
    // a box.
    if (!m_checkBox) {
        createEditModeContext();
        setValueToWidget(getContextValue());
    }
    return m_checkBox;
}

// Reads a cell value by the column's mode. In a tristate column the number is the state, and one
// outside 0 to 2 counts as unchecked; in a two-state column the value's truth decides. So 1 is
// partially checked in the first and checked in the second, while 5 is unchecked in the first and
// checked in the second.
Qt::CheckState GridCheckBoxEditor::stateOf(const QVariant &value) const
{
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(editorRepository());
    if (repository && repository->isTristate()) {
        const int v = value.toInt();
        return v >= 0 && v <= 2 ? Qt::CheckState(v) : Qt::Unchecked;
    }
    return value.toBool() ? Qt::Checked : Qt::Unchecked;
}

void GridCheckBoxEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(editorRepository());
    GridViewBase *view = repository ? repository->view() : nullptr;
    const bool radio = repository && repository->appearance() == GridCheckBox::RadioButtonAppearance;
    // The grid's stand-in for the indicator: style-sheet rules for it reach the cell.
    GridBase *grid = view ? view->grid() : nullptr;
    QWidget *widget = !grid ? nullptr
                      : radio ? static_cast<QWidget *>(grid->rowRadioButton())
                              : static_cast<QWidget *>(grid->rowCheckBox());
    // With no view or grid to ask, the application's style draws the indicator and gets a null
    // widget.
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton button;
    button.direction = option.direction;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    // Enabled and hover are the two bits taken over from the cell; its selection and focus do not
    // reach the indicator. The active bit is set regardless of the cell's option, so the indicator
    // does not change its look with the window's activation.
    button.state = (option.state & (QStyle::State_Enabled | QStyle::State_MouseOver)) | QStyle::State_Active;
    switch (stateOf(getContextValue())) {
    case Qt::Checked:
        button.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        button.state |= QStyle::State_NoChange;
        break;
    default:
        button.state |= QStyle::State_Off;
        break;
    }
    // The size is asked from the style and widget that will draw, so that the rectangle suits the
    // indicator. It must be known before the drawing, because drawPrimitive() paints into
    // button.rect.
    const int w = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                     &button, widget);
    const int h = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight,
                                     &button, widget);
    button.rect = orv_fittedAlignedRect(option.direction, option.decorationAlignment, QSize(w, h), option.rect);
    // One widget stands for the cells of the whole grid. A style that animates by widget could
    // take the step from a checked cell to an unchecked one for a change of a single box.
    if (widget)
        orv_setNoAnimation(widget, true);
    style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &button, &painter,
                         widget);
}

// Uses click() rather than setting a state, so that the box moves to its own next state and its
// signal brings the edit to stateChanged(). The box must exist by then, which takes a call of
// getCellWidget() in edit mode.
void GridCheckBoxEditor::mouseClickEvent(QMouseEvent *)
{
    if (isEditMode() && m_checkBox && m_checkBox->isEnabled())
        m_checkBox->click();
}

void GridCheckBoxEditor::createEditModeContext()
{
    GridEditorRepository *repository = editorRepository();
    GridBase *grid = repository && repository->view() ? repository->view()->grid() : nullptr;
    m_checkBox = new GridCheckBox(grid, site() ? site()->parent() : nullptr);
    m_checkBox->setHitAnywhereEnabled(true);
    m_checkBox->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // From Qt 6.7 on the signal carries a Qt::CheckState; the lambda turns it into the int that
    // stateChanged() takes, so both branches end in the same slot.
    connect(m_checkBox, &QCheckBox::checkStateChanged, this,
            [this](Qt::CheckState state) { stateChanged(int(state)); });
#else
    connect(m_checkBox, &QCheckBox::stateChanged, this, &GridCheckBoxEditor::stateChanged);
#endif
    // Needs m_checkBox to be set. It brings the column's settings onto the box before
    // getCellWidget() loads the value.
    repositoryUpdated();
}

bool GridCheckBoxEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_checkBox || event->type() != QEvent::KeyPress)
        return GridEditorBase::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Space with a modifier, such as Ctrl+Space, is not a tick here and goes on to the base class.
    if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) || key->modifiers() != Qt::NoModifier
        || !isEditMode())
        return GridEditorBase::eventFilter(watched, event);
    key->accept();
    // A held key ticks once: its repeats are swallowed, as is the key on a disabled box. Returning
    // true also keeps the key from the box, which would otherwise toggle by itself when Space is
    // released.
    if (key->isAutoRepeat() || !m_checkBox->isEnabled())
        return true;
    // Receivers of the edit and of the model's change may end the edit and delete this editor.
    const std::shared_ptr<bool> alive = orv_d_ptr->alive;
    // The view is fetched before the click, because the editor that leads to it may be gone
    // afterwards.
    GridViewBase *view = editorRepository() ? editorRepository()->view() : nullptr;
    const QPointer<GridViewBase> guard(view);
    m_checkBox->click();
    // The order of the tests matters: first whether this editor still lives, then whether the view
    // does, and then whether the view still edits with this editor. The value is posted when all
    // three hold.
    if (*alive && guard && view->activeEditor() == this)
        view->postEditor();
    return true;
}

// Once the member is null, the next getCellWidget() in edit mode builds a new box and loads the
// current value into it.
void GridCheckBoxEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_checkBox, nullptr), this);
}

void GridCheckBoxEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridCheckBoxEditor::setValueToWidget(const QVariant &value)
{
    // Without a box there is nothing to load: paintEvent() reads the context value itself.
    if (!m_checkBox)
        return;
    // Its own guard is needed because getCellWidget() and stateChanged() call this method without
    // one. Without it, setCheckState() would come back through stateChanged() as an edit.
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_checkBox);
    const Qt::CheckState state = stateOf(value);
    if (state != m_checkBox->checkState()) {
        // Set ahead of setCheckState(), so that the property is already in place when the change
        // repaints the box.
        m_checkBox->setProperty("_orv_no_transition", true);
        m_checkBox->setCheckState(state);
    }
}

void GridCheckBoxEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(editorRepository());
    if (!m_checkBox || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    const GridEditorStyleOption option = orv_siteOption(site());
    m_checkBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // The setters from here on run where a value differs, so an update that leaves these settings
    // alone does not disturb an open box.
    if (m_checkBox->isTristate() != repository->isTristate())
        m_checkBox->setTristate(repository->isTristate());
    if (m_checkBox->appearance() != repository->appearance())
        m_checkBox->setAppearance(repository->appearance());
    if (m_checkBox->alignment() != option.decorationAlignment)
        m_checkBox->setAlignment(option.decorationAlignment);
}

void GridCheckBoxEditor::stateChanged(int state)
{
    // Changes made by setValueToWidget() or repositoryUpdated() end here; what passes is the
    // user's.
    if (isContextUpdating())
        return;
    if (!isEditMode()) {
        // A click outside edit mode is not an edit: the model's value stays shown.
        setValueToWidget(getContextValue());
        return;
    }
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(editorRepository());
    // A tristate column gets the number 0, 1 or 2, the form that stateOf() reads back. A two-state
    // column gets a bool.
    const QVariant value = repository && repository->isTristate() ? QVariant(int(state))
                                                                   : QVariant(bool(state == Qt::Checked));
    editingValueUpdated(value);
}

GridColorEditor::GridColorEditor()
    : m_button(nullptr)
{
}

GridColorEditor::~GridColorEditor()
{
    orv_retireEditWidget(std::exchange(m_button, nullptr), this);
}

// An existing button is left alone. A pending edit is forgotten when the mode really changes, and
// kept when the same mode is set again.
void GridColorEditor::setEditMode(bool mode)
{
    if (orv_d_ptr->editMode != mode)
        orv_d_ptr->contextModified = false;
    orv_d_ptr->editMode = mode;
}

QWidget *GridColorEditor::getCellWidget()
{
    // Outside edit mode paintEvent() draws the swatch, and the cell needs no button.
    if (!isEditMode())
        return nullptr;
    if (!m_button) {
        createEditModeContext();
        setValueToWidget(getContextValue());
    }
    return m_button;
}

void GridColorEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    const QVariant value = getContextValue();
    QBrush brush;
    if (value.metaType().id() == QMetaType::QBrush)
        brush = qvariant_cast<QBrush>(value);
    else
        brush = QBrush(qvariant_cast<QColor>(value));
    const int margin = 3;
    // The swatch is a square that leaves the margin above and below. In a cell 20 pixels high its
    // side is 14, and the text starts 19 pixels from the cell's left edge: 3 + 14 - 1 for the
    // swatch's right edge, plus 3. A cell lower than 6 pixels gives a side of 0 instead of a
    // negative one.
    const int side = qMax(0, option.rect.height() - 2 * margin);
    const QRect swatch(option.rect.left() + margin, option.rect.top() + margin, side, side);
    painter.save();
    painter.setPen(option.palette.color(QPalette::Mid));
    // A brush with no pattern would leave the square unfilled, so its colour is painted solid.
    painter.setBrush(brush.style() == Qt::NoBrush ? QBrush(brush.color()) : brush);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height;
    // shrinking it keeps the frame inside the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.restore();
    GridEditorStyleOption textOption(option);
    textOption.rect.setLeft(swatch.right() + margin);
    textOption.icon = QIcon();
    paintSimpleText(painter, textOption, editorRepository() ? editorRepository()->valueToText(value) : QString());
}

void GridColorEditor::createEditModeContext()
{
    // The button starts with an invalid colour; getCellWidget() loads the cell's value right after
    // this method.
    m_button = new ColorPickerButton(QColor(), site() ? site()->parent() : nullptr);
    connect(m_button, &ColorPickerButton::colorSelected, this, &GridColorEditor::colorChanged);
    repositoryUpdated();
}

void GridColorEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_button, nullptr), this);
}

void GridColorEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridColorEditor::setValueToWidget(const QVariant &value)
{
    if (!m_button)
        return;
    GridEditorUpdateContextGuard guard(this);
    QBrush brush;
    // A plain colour sets the brush's colour and leaves its style at Qt::NoBrush, while a brush is
    // taken with its pattern. Text is kept out of the general conversion and shows as the default
    // brush, as does a value that cannot become a brush.
    if (value.metaType().id() == QMetaType::QColor)
        brush.setColor(qvariant_cast<QColor>(value));
    else if (value.metaType().id() == QMetaType::QBrush)
        brush = qvariant_cast<QBrush>(value);
    else if (value.canConvert<QBrush>() && value.metaType().id() != QMetaType::QString)
        brush = value.value<QBrush>();
    if (brush != m_button->brush()) {
        OrvUpdatesDisabler updates(m_button);
        m_button->setBrush(brush);
    }
}

void GridColorEditor::repositoryUpdated()
{
    if (!m_button || !editorRepository())
        return;
    m_button->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridColorEditor::colorChanged(const QColor &color)
{
    // The edit is a QColor even where the cell held a QBrush, so a pattern is lost once a colour
    // is picked.
    editingValueUpdated(QVariant(color));
}

// Empty, so that the base class's handling of the focus does not run for the colour button.
void GridColorEditor::focusInEvent(QFocusEvent *) {}
