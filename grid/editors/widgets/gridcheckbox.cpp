/*
 * Paints a check box or radio button whose indicator comes from the grid's own row widgets, with
 * the label drawn beside it by hand. indicatorWidget() picks the widget whose style is asked for
 * both size and drawing, so checkSizeHint(), sizeHint() and paintEvent() measure the same
 * indicator. Painting goes through an off-screen pixmap, which lets the indicator shrink in a low
 * row. Mouse hits are decided separately, by hitButton() and clickAreaRect().
 */
#include "gridcheckbox.h"

#include "gridbase.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "gridprimitivehelpers.h"

#include "paintinghelpers.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

GridCheckBox::GridCheckBox(GridBase *gridBase, QWidget *parent)
    : QCheckBox(parent)
    , m_grid(gridBase)
    , m_appearance(CheckBoxAppearance)
    , m_alignment()
    , m_hitAnywhere(false)
    , m_mouseOverPaint(true)
{
}

GridCheckBox::~GridCheckBox() = default;

void GridCheckBox::setAppearance(Appearance appearance)
{
    if (m_appearance == appearance)
        return;
    m_appearance = appearance;
    update();
}

// A repaint is enough here, because the alignment only moves the content inside the widget and
// does not enter sizeHint().
void GridCheckBox::setAlignment(Qt::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
}

// m_grid is a QPointer, so a destroyed grid reads as null and the box falls back to itself. The
// const_cast is there because callers need a non-const widget to draw with.
QWidget *GridCheckBox::indicatorWidget() const
{
    // The grid's stand-ins draw its indicators, so that style-sheet rules for
    // them reach every box of the grid; without a grid the box itself does.
    if (m_grid) {
        if (m_appearance == RadioButtonAppearance)
            return m_grid->rowRadioButton();
        return m_grid->rowCheckBox();
    }
    return const_cast<GridCheckBox *>(this);
}

int GridCheckBox::spacing() const
{
    return orv_getPixelMetric(QStyle::PM_HeaderMargin, m_grid ? static_cast<QWidget *>(m_grid.data()) : this);
}

// The spacing is counted on both sides of the label: a text 40 by 14 with a spacing of 4 gives 48
// by 14. Without a text the size is zero, so no gap is reserved beside the indicator.
QSize GridCheckBox::textSize() const
{
    QSize size = fontMetrics().boundingRect(text()).size();
    if (!text().isEmpty())
        size.rwidth() += 2 * spacing();
    else
        size = QSize(0, 0);
    return size;
}

QSize GridCheckBox::checkSizeHint(const QStyleOptionButton &option) const
{
    QWidget *proxy = indicatorWidget();
    const QStyle::ContentsType type =
        m_appearance == RadioButtonAppearance ? QStyle::CT_RadioButton : QStyle::CT_CheckBox;
    // The indicator alone: a style adds label spacing for a text.
    QStyleOptionButton indicator(option);
    indicator.text.clear();
    indicator.icon = QIcon();
    const QSize size = proxy->style()->sizeFromContents(type, &indicator, QSize(), proxy);
    return size + QSize(1, 1);
}

QSize GridCheckBox::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize indicator = checkSizeHint(option);
    const QSize text = textSize();
    return QSize(text.width() + indicator.width(), qMax(text.height(), indicator.height()));
}

QRect GridCheckBox::clickAreaRect(QStyleOptionButton *option) const
{
    const QStyle::SubElement element =
        m_appearance == RadioButtonAppearance ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    const QRect click = style()->subElementRect(element, option, this);
    // With no alignment flags set, alignedRect() uses the top left corner, or the top right one in
    // a right-to-left layout.
    return QStyle::alignedRect(layoutDirection(), m_alignment, click.size(), option->rect);
}

bool GridCheckBox::hitButton(const QPoint &pos) const
{
    // The base class accepts any point inside the widget's rectangle; otherwise only the style's
    // click rectangle, placed by m_alignment, counts.
    if (m_hitAnywhere)
        return QAbstractButton::hitButton(pos);
    QStyleOptionButton option;
    initStyleOption(&option);
    return clickAreaRect(&option).contains(pos);
}

void GridCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int space = spacing();
    QSize indicator = checkSizeHint(option);
    const QSize text = textSize();

    QStyleOptionButton indicatorOption(option);
    indicatorOption.rect = QRect(QPoint(0, 0), indicator);
    // Styles draw a focus frame only when this flag is set, so clearing it keeps the frame off the
    // indicator. State_Active makes it look the same in an inactive window.
    indicatorOption.state &= ~QStyle::State_KeyboardFocusChange;
    indicatorOption.state |= QStyle::State_Active;
    indicatorOption.text.clear();

    QPixmap pixmap = orv_createDevicePixmap(&painter, indicator);
    // A new pixmap has undefined content; the transparent fill lets the widget's background show
    // around the indicator.
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        QWidget *proxy = indicatorWidget();
        orv_setNoAnimation(proxy, true);
        proxy->style()->drawControl(m_appearance == RadioButtonAppearance ? QStyle::CE_RadioButton
                                                                          : QStyle::CE_CheckBox,
                                    &indicatorOption, &p, proxy);
    }
    // Shrinks only the target size, after the pixmap was drawn at full size, so the indicator is
    // scaled and not cut off. An indicator of 20 by 20 in a widget 15 high is drawn 15 by 15.
    if (height() < indicator.height())
        indicator.scale(QSize(height(), height()), Qt::KeepAspectRatio);

    const QSize content(text.width() + indicator.width(), qMax(text.height(), indicator.height()));
    QRect contentRect = QStyle::alignedRect(option.direction, m_alignment, content, rect());
    painter.drawPixmap(QRect(contentRect.topLeft(), indicator), pixmap);
    if (!this->text().isEmpty()) {
        contentRect.setLeft(contentRect.left() + space + indicator.width());
        painter.setPen(option.palette.color(QPalette::WindowText));
        painter.drawText(contentRect, Qt::AlignCenter, this->text());
    }
}

void GridCheckBox::keyPressEvent(QKeyEvent *event)
{
    // Keys the button does not take reach the cell that hosts it.
    event->ignore();
    QAbstractButton::keyPressEvent(event);
}
