/*
 * Provides a drop-down window with a central widget and a button row, and the combo-box-like
 * widget that opens it. The arrow, Space, F4 or Alt+Down lead to showPopup(), which obtains the
 * window from createPopup(), sets its buttons, places it below the box and shows it. The box's
 * m_modified flag decides whether Ok can be pressed, and clearing it saves the current state as
 * the one to return to. Hiding the popup, by whatever route, is reported to the box through
 * hidePopup().
 */
#include "editorpopup.h"

#include "gridbase.h"
#include "grideditorbutton.h"
#include "gridprimitivehelpers.h"

#include "dpihelpers.h"
#include "fluenticons.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QScrollArea>

#include <QtWidgets/private/qeffects_p.h>

// All three buttons are created whatever the flags say, and the flags only set their visibility.
// CustomComboBox::updatePopupButtons() can thus show or hide them later without null checks.
// Qt::Popup makes a click outside close the window.
EditorPopup::EditorPopup(QWidget *parent, bool okButton, bool cancelButton, bool closeButton)
    : QWidget(parent, Qt::Popup)
    , m_okButton(new GridEditorButton(this))
    , m_cancelButton(new GridEditorButton(this))
    , m_crossButton(new GridEditorButton(this))
    , m_autoHiding(false)
    , m_centralWidget(nullptr)
    , m_sizeGrip(new QSizeGrip(this))
{
    m_okButton->setText(GridBase::tr_compatible("Ok"));
    m_cancelButton->setText(GridBase::tr_compatible("Cancel"));
    m_crossButton->setText(GridBase::tr_compatible("Close"));
    for (GridEditorButton *button : {m_okButton, m_cancelButton, m_crossButton})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_okButton, &QAbstractButton::clicked, this, &EditorPopup::okClick);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &EditorPopup::cancelClick);
    connect(m_crossButton, &QAbstractButton::clicked, this, &EditorPopup::closeClick);
    // There is nothing to accept yet; updatePopupButtons() enables Ok once the box is modified.
    m_okButton->setEnabled(false);
    m_okButton->setVisible(okButton);
    m_cancelButton->setVisible(cancelButton);
    m_crossButton->setVisible(closeButton);
}

EditorPopup::~EditorPopup() = default;

QAbstractButton *EditorPopup::okButton() const { return m_okButton; }
QAbstractButton *EditorPopup::cancelButton() const { return m_cancelButton; }
QAbstractButton *EditorPopup::crossButton() const { return m_crossButton; }

// Call it once per popup: it also installs the layout, and a widget takes only one. The popup
// becomes the parent of the widget and so owns it. A null widget leaves just the button row.
void EditorPopup::setCentralWidget(QWidget *widget)
{
    // Bounds both the geometry set by showPopup() and resizing with the size grip.
    setMaximumSize(1000, 1000);
    m_centralWidget = widget;
    if (widget)
        widget->setParent(this);
    auto *grid = new QGridLayout(this);
    if (widget)
        grid->addWidget(widget, 0, 0, 1, 5);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->addWidget(m_crossButton);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(m_sizeGrip, 1, 4, Qt::AlignBottom | Qt::AlignRight);
    // Column 0 takes the spare width, which pushes the buttons and the grip to the right edge.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 0);
    grid->setColumnStretch(4, 0);
    // The margin keeps the children off the one-pixel frame drawn by paintEvent().
    grid->setContentsMargins(3, 3, 3, 3);
}

void EditorPopup::setVisible(bool visible)
{
    // Showing always goes through and refreshes the icons first. Hiding is refused while
    // m_autoHiding is set, matching closeEvent().
    if (visible)
        updateButtons();
    else if (m_autoHiding)
        return;
    QWidget::setVisible(visible);
}

QSize EditorPopup::sizeHint() const { return QWidget::sizeHint(); }

void EditorPopup::closeEvent(QCloseEvent *event)
{
    if (m_autoHiding) {
        // An ignored close event makes close() return false and leaves the window open.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// These three only ask for closing, which passes through closeEvent() and so has no effect while
// m_autoHiding is set.
void EditorPopup::okClick() { close(); }
void EditorPopup::cancelClick() { close(); }
void EditorPopup::closeClick() { close(); }

QIcon EditorPopup::getButtonIcon(Buttons button)
{
    switch (button) {
    case OkButton:
        return FluentIcons::icon(FluentIcons::IconSymbol(1059));
    case CancelButton:
        return FluentIcons::icon(FluentIcons::IconSymbol(3598), QColor(194, 28, 20));
    case CrossButton:
        return FluentIcons::icon(FluentIcons::IconSymbol(1652), QColor(194, 28, 20));
    }
    // Reached for a combination of button flags, which has no icon of its own.
    return QIcon();
}

void EditorPopup::updateButtons()
{
    m_okButton->setIcon(getButtonIcon(OkButton));
    m_cancelButton->setIcon(getButtonIcon(CancelButton));
    m_crossButton->setIcon(getButtonIcon(CrossButton));
}

void EditorPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size. For a 200x100 popup the
    // 199x99 rectangle puts its lines on columns 0 and 199 and rows 0 and 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CustomComboBox::CustomComboBox(QWidget *parent)
    : QWidget(parent)
    , m_iconAlignment(Qt::AlignLeft | Qt::AlignVCenter)
    , m_alignment(Qt::AlignRight | Qt::AlignVCenter)
    , m_arrowState(QStyle::State_None)
    , m_hoverControl(QStyle::SC_None)
    , m_popup(nullptr)
    , m_popupButtons(EditorPopup::OkButton | EditorPopup::CancelButton | EditorPopup::CrossButton)
    , m_modified(false)
{
    // Without this attribute Qt sends no hover events, and event() could not track the part under
    // the pointer.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
}

CustomComboBox::~CustomComboBox()
{
    EditorPopup *popup = m_popup;
    // Cleared before the delete, so code reached while the popup goes away sees none. A
    // CustomComboBoxPopup is also a child of the box; deleting it here takes it off the child
    // list, so it is not deleted twice.
    m_popup = nullptr;
    delete popup;
}

void CustomComboBox::setModified(bool modified)
{
    m_modified = modified;
    // Clearing the flag makes the present state the new baseline, so an undo has to be done before
    // this call.
    if (!modified)
        saveDefaultState();
    updatePopupButtons();
    update();
}

void CustomComboBox::saveDefaultState() {}

void CustomComboBox::updatePopupButtons()
{
    // Nothing is lost when the popup does not exist yet, because showPopup() calls this again
    // after creating it.
    if (!m_popup)
        return;
    m_popup->okButton()->setVisible(m_popupButtons & EditorPopup::OkButton);
    m_popup->cancelButton()->setVisible(m_popupButtons & EditorPopup::CancelButton);
    m_popup->crossButton()->setVisible(m_popupButtons & EditorPopup::CrossButton);
    m_popup->okButton()->setEnabled(m_modified);
}

void CustomComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    option->initFrom(this);
    option->editable = true;
    option->subControls = QStyle::SC_All;
    // A pressed arrow takes precedence over the hovered part. currentText is not filled in here,
    // so at this level the box shows just its icon.
    if (m_arrowState == QStyle::State_Sunken) {
        option->activeSubControls = QStyle::SC_ComboBoxArrow;
        option->state |= QStyle::State_Sunken;
    } else {
        option->activeSubControls = m_hoverControl;
    }
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option->iconSize = QSize(extent, extent);
    option->currentIcon = m_icon;
}

void CustomComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    field.adjust(1, 0, -1, 0);
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    orv_drawIconText(&painter, Qt::LeftToRight, option.palette, field, option.currentIcon, option.iconSize, enabled,
                     m_iconAlignment, option.currentText, m_alignment, Qt::ElideRight, 5);
}

QSize CustomComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize iconSize = option.iconSize;
    const QSize text = fontMetrics().boundingRect(option.currentText).size();
    // Text lower than 14 pixels gets a height of 16, other text two pixels more than its own: 13
    // gives 16, 20 gives 22.
    QSize size(text.width(), text.height() < 14 ? 16 : text.height() + 2);
    if (!m_icon.isNull()) {
        // The icon can raise the height but not lower it: a 16-pixel icon needs 18, so a text
        // height of 22 stays. The style then adds frame and arrow.
        size.setHeight(qMax(size.height(), iconSize.height() + 2));
        size.rwidth() += iconSize.width() + 4;
    }
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QStyle::SubControl CustomComboBox::newHoverControl(const QPoint &pos)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    m_hoverControl = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
    m_hoverRect = m_hoverControl != QStyle::SC_None
                      ? style()->subControlRect(QStyle::CC_ComboBox, &option, m_hoverControl, this)
                      : QRect();
    return m_hoverControl;
}

bool CustomComboBox::updateHoverControl(const QPoint &pos)
{
    // Both old values are copied first, because newHoverControl() overwrites the members.
    const QRect lastRect = m_hoverRect;
    const QStyle::SubControl last = m_hoverControl;
    const bool doesHover = testAttribute(Qt::WA_Hover);
    // newHoverControl() stands on the left of && so that the tracked part is updated even with
    // hovering off. On a change both the old and the new area are repainted.
    if (last != newHoverControl(pos) && doesHover) {
        update(lastRect);
        update(m_hoverRect);
        return true;
    }
    return !doesHover;
}

void CustomComboBox::updateArrow(QStyle::StateFlag state)
{
    if (m_arrowState == state)
        return;
    m_arrowState = state;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    update(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this));
}

bool CustomComboBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // A HoverLeave event carries the position (-1, -1), which hits no part of the box and so
        // ends the highlight.
        if (auto *he = static_cast<QHoverEvent *>(event))
            updateHoverControl(he->position().toPoint());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CustomComboBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QStyle::SubControl control =
            style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
        if (control == QStyle::SC_ComboBoxArrow) {
            updateArrow(QStyle::State_Sunken);
            showPopup();
            // The press ends here. Elsewhere on the box it goes to QWidget, which ignores it and
            // lets the parent have it.
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CustomComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    updateArrow(QStyle::State_None);
    QWidget::mouseReleaseEvent(event);
}

void CustomComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Space || key == Qt::Key_F4) {
        // With a modifier the popup stays shut, yet the key is still consumed. Plain Down is
        // treated alike: only Alt+Down opens.
        if (mods == Qt::NoModifier)
            showPopup();
        event->accept();
        return;
    }
    if (key == Qt::Key_Down) {
        if (mods & Qt::AltModifier)
            showPopup();
        event->accept();
        return;
    }
    // Other keys are left to the parent widget.
    event->ignore();
}

void CustomComboBox::showPopup()
{
    createPopup();
    if (!m_popup)
        return;
    const int minimumWidth = m_popup->minimumWidth();
    // The central widget's cached size and the button visibility must be current before sizeHint()
    // is read below, as hidden buttons take no room.
    if (QWidget *central = m_popup->centralWidget())
        central->updateGeometry();
    updatePopupButtons();
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const QRect screen = orv_screenGeometry(global, this);
    QRect geometry(global.x(), global.y() + height(), qMax(minimumWidth, width()), m_popup->sizeHint().height());
    // The popup is cut, not moved above the box. With its top at 724 and a hint of 300 it would
    // end at 1023; a screen ending at 899 leaves it 176 high.
    if (geometry.bottom() > screen.bottom())
        geometry.setBottom(screen.bottom());
    m_popup->setGeometry(geometry);
    // qScrollEffect() shows the window itself, so this branch needs no show().
    if (QApplication::isEffectEnabled(Qt::UI_AnimateCombo))
        qScrollEffect(m_popup, QEffects::DownScroll, 150);
    else
        m_popup->show();
}

CustomComboBoxPopup::CustomComboBoxPopup(CustomComboBox *box, bool okButton, bool cancelButton, bool closeButton)
    : EditorPopup(box, okButton, cancelButton, closeButton)
    , m_box(box)
{
}

void CustomComboBoxPopup::cancelClick()
{
    if (m_box) {
        // Undo comes first, since setModified(false) would otherwise save the rejected state as
        // the baseline. Both precede close(), so hidePopup() finds the box already restored.
        m_box->undoModified();
        m_box->setModified(false);
        m_box->update();
    }
    close();
}

void CustomComboBoxPopup::hideEvent(QHideEvent *event)
{
    EditorPopup::hideEvent(event);
    // A click outside hides the popup without any button, so the box is told here rather than in
    // the click handlers.
    if (m_box)
        m_box->hidePopup();
}

void CustomComboBoxPopup::keyPressEvent(QKeyEvent *event)
{
    // QWidget would close a popup on Escape by itself, but without undoing the change.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        cancelClick();
        return;
    }
    EditorPopup::keyPressEvent(event);
}
