/*
 * Measures and draws a tool button through the ribbon's own style elements. sizeHint() answers
 * from one cached size, then from a short memo of recent looks, and asks the style only when both
 * miss. Changes of wrapping, mode, actions, font or style go through invalidate(), which drops the
 * cached size and refreshes the icon size. Measuring and painting both start from
 * initStyleOption(), so a button is drawn in the form it was measured in.
 */
#include "ribbonbutton.h"

#include "commonstyle.h"
#include "ribbonbar.h"
#include "ribboncontrols.h"
#include "ribbongroup.h"

#include <QtGui/QActionEvent>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

#include <utility>

class RibbonButtonPrivate
{
public:
    // What the style's answer depends on besides font and style, which
    // clear the memo when they change. Taken from the filled option, so that
    // whatever Qt folds into it (extra actions giving a menu, an action's
    // priority dropping the label, a missing icon) is part of the key.
    struct Look
    {
        QString text;
        QSize iconSize;
        int toolButtonStyle = 0;
        int arrowType = 0;
        int features = 0;
        int subControls = 0;
        bool wordWrap = false;
        bool operator==(const Look &o) const
        {
            return text == o.text && iconSize == o.iconSize && toolButtonStyle == o.toolButtonStyle
                   && arrowType == o.arrowType && features == o.features && subControls == o.subControls
                   && wordWrap == o.wordWrap;
        }
    };
    // Sizes of the last few looks: a control switching between its forms
    // asks the style once per form.
    QList<QPair<Look, QSize>> m_memo;

    Look lookOf(const QStyleOptionToolButton &option) const
    {
        Look look;
        look.text = option.text;
        look.iconSize = option.iconSize;
        look.toolButtonStyle = option.toolButtonStyle;
        look.arrowType = option.arrowType;
        look.features = int(option.features);
        look.subControls = int(option.subControls);
        // The style option has no field for wrapping, so the flag is taken from the button itself.
        look.wordWrap = m_wordWrap;
        return look;
    }

    RibbonButton *orv_q_ptr = nullptr;
    bool m_wordWrap = true;
    bool m_largeIcon = false;
    bool m_simplified = false;
    // An invalid size, which is what QSize() gives, means the button must be measured again.
    mutable QSize m_sizeHint;
    // The style and, below, the arrow that m_sizeHint was measured with. Their setters are not
    // overridden here, so sizeHint() notices a change only by comparing these with the current
    // values.
    mutable int m_toolButtonStyle = 0;
    // Stays 0 until simplified mode has replaced a text-under-icon style; leaving the mode
    // restores nothing unless that happened.
    int m_savedStyle = 0;
    mutable int m_arrowType = 0;

    void invalidate()
    {
        m_sizeHint = QSize();
        orv_q_ptr->updateIconSize();
    }
};

RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
    , orv_d_ptr(new RibbonButtonPrivate)
{
    orv_d_ptr->orv_q_ptr = this;
    setAutoRaise(true);
}

RibbonButton::~RibbonButton()
{
    delete orv_d_ptr;
}

bool RibbonButton::wordWrap() const { return orv_d_ptr->m_wordWrap; }

void RibbonButton::setWordWrap(bool wrap)
{
    if (orv_d_ptr->m_wordWrap == wrap)
        return;
    orv_d_ptr->m_wordWrap = wrap;
    orv_d_ptr->invalidate();
}

bool RibbonButton::isLargeIcon() const { return orv_d_ptr->m_largeIcon; }
void RibbonButton::setLargeIcon(bool large) { orv_d_ptr->m_largeIcon = large; }
bool RibbonButton::simplifiedMode() const { return orv_d_ptr->m_simplified; }

// Only a text-under-icon button changes form: it shrinks to a small icon and grows back when the
// mode ends. A button with text beside its icon keeps its style both ways.
void RibbonButton::setSimplifiedMode(bool simplified)
{
    RibbonButtonPrivate &d = *orv_d_ptr;
    if (d.m_simplified == simplified)
        return;
    d.m_simplified = simplified;
    d.invalidate();
    if (simplified) {
        if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
            d.m_savedStyle = Qt::ToolButtonTextUnderIcon;
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            d.m_largeIcon = false;
        }
    } else if (d.m_savedStyle == Qt::ToolButtonTextUnderIcon && toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        d.m_largeIcon = true;
    }
}

void RibbonButton::changed()
{
    orv_d_ptr->invalidate();
}

void RibbonButton::updateIconSize()
{
    const int m = style()->pixelMetric(orv_d_ptr->m_largeIcon ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize,
                                       nullptr, this);
    if (iconSize() != QSize(m, m))
        setIconSize(QSize(m, m));
}

QSize RibbonButton::sizeHint() const
{
    RibbonButtonPrivate &d = *orv_d_ptr;
    if (d.m_toolButtonStyle != toolButtonStyle() || d.m_arrowType != arrowType()) {
        d.m_sizeHint = QSize();
        // Has to come before the option is filled, because the icon size is part of both the look
        // and what the style measures.
        const_cast<RibbonButton *>(this)->updateIconSize();
    }
    if (d.m_sizeHint.isValid())
        return d.m_sizeHint;
    d.m_toolButtonStyle = toolButtonStyle();
    d.m_arrowType = arrowType();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const RibbonButtonPrivate::Look look = d.lookOf(option);
    for (const auto &entry : std::as_const(d.m_memo)) {
        if (entry.first == look) {
            d.m_sizeHint = entry.second;
            return d.m_sizeHint;
        }
    }
    d.m_sizeHint = style()->sizeFromContents(static_cast<QStyle::ContentsType>(CommonStyle::CT_RibbonButton),
                                             &option, QSize(), this);
    // The oldest entry goes first, and a hit does not renew an entry's place. With four looks
    // stored, a fifth pushes out the first, so the list never grows past four.
    if (d.m_memo.size() >= 4)
        d.m_memo.removeFirst();
    d.m_memo.append(qMakePair(look, d.m_sizeHint));
    return d.m_sizeHint;
}

// Keeps the width of sizeHint() but takes the height from the bar's rows when the button sits
// directly in a control whose group has a bar. With a row height of 22 and 3 rows, a large button
// gets 66 and a small one 22. Elsewhere the plain hint is returned.
QSize RibbonButton::minimumSizeHint() const
{
    QSize size = sizeHint();
    if (const auto *control = qobject_cast<const RibbonControl *>(parentWidget())) {
        RibbonGroup *group = control->parentGroup();
        if (RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr) {
            size.setHeight(orv_d_ptr->m_largeIcon ? bar->rowItemHeight() * bar->rowItemCount()
                                                  : bar->rowItemHeight());
        }
    }
    return size;
}

bool RibbonButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The memo's key holds neither font nor style, so sizes measured under the old ones would
        // still match. A layout request below leaves the memo alone, since its entries stay
        // correct.
        orv_d_ptr->m_memo.clear();
        orv_d_ptr->invalidate();
        break;
    case QEvent::LayoutRequest:
        orv_d_ptr->invalidate();
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), &option,
                                &painter, this);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    // The base class goes first: for a change of the default action it copies the new text and
    // icon to the button, and the size must be measured from those.
    QToolButton::actionEvent(event);
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        orv_d_ptr->invalidate();
        break;
    default:
        break;
    }
}

void RibbonButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
}

void RibbonButton::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
    // A command without an icon shows its text: it is measured and drawn as
    // text, not squeezed into an icon's square.
    if (option->toolButtonStyle == Qt::ToolButtonIconOnly && option->icon.isNull() && !option->text.isEmpty()
        && option->arrowType == Qt::NoArrow)
        option->toolButtonStyle = Qt::ToolButtonTextOnly;
}
