#include "navigationviewitems.h"
#include "navigationhelpers_p.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "nativehelpers.h"
#include "navigationview.h"
#include "segoemdl2font.h"
#include "windowtitlebar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

const QSize ItemSize(48, 48);

} // namespace

// NavigationViewMenuItems

NavigationViewMenuItems::NavigationViewMenuItems(NavigationView *view)
    : NavigationMaterialWidget(view)
    , m_view(view)
    , m_itemBar(new ScrollWidgetBar(this, Qt::Horizontal))
{
    m_itemBar->setOrientation(Qt::Vertical);
    m_itemBar->setMargins(QMargins(0, 0, 0, 0));
    m_itemBar->setItemIndent(0);
}

NavigationViewMenuItems::~NavigationViewMenuItems() = default;

ScrollWidgetBar *NavigationViewMenuItems::itemBar() const
{
    return m_itemBar;
}

void NavigationViewMenuItems::updateLayout()
{
    QWidget *menuButton = m_view->menuButton();
    const int top = (menuButton ? menuButton->y() + menuButton->sizeHint().height() : 0) + 10;
    int bottom = height();
    if (m_view->hasSettingsItem()) {
        NavigationViewPageItem *settings = m_view->settingsItem();
        const QSize s = settings->sizeHint();
        bottom -= s.height();
        settings->setGeometry(QRect(QPoint(0, bottom), s));
    }
    m_itemBar->setGeometry(0, top, width(), qMax(0, bottom - top));
}

void NavigationViewMenuItems::paintEvent(QPaintEvent *event)
{
    NavigationMaterialWidget::paintEvent(event);
}

void NavigationViewMenuItems::resizeEvent(QResizeEvent *event)
{
    NavigationMaterialWidget::resizeEvent(event);
    updateLayout();
}

// NavigationViewHeader

NavigationViewHeader::NavigationViewHeader(NavigationView *view)
    : QWidget(view)
    , m_view(view)
{
}

const QString &NavigationViewHeader::title() const
{
    return m_title;
}

void NavigationViewHeader::setTitle(const QString &title)
{
    m_title = title;
}

QString NavigationViewHeader::displayedTitle() const
{
    if (!m_title.isEmpty())
        return m_title;
    return m_view->frame() ? m_view->frame()->title() : QString();
}

QRect NavigationViewHeader::textRect() const
{
    int inset = 24;
    if (m_view->expandingMode() == Orvane::ExpandingMinimal) {
        inset = 12;
        for (QWidget *button : { static_cast<QWidget *>(m_view->backButton()),
                                 static_cast<QWidget *>(m_view->menuButton()) }) {
            if (button && !button->isHidden())
                inset += button->width() + 3;
        }
    }
    return QRect(0, 0, width(), height()).adjusted(inset, 0, -inset, 0);
}

void NavigationViewHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Current, QPalette::Window));
    const QRect r = textRect();
    QFont font = this->font();
    font.setPixelSize(qMax(1, qRound(r.height() / 2.3)));
    painter.setFont(font);
    painter.setPen(orv_navigationTitleColor(palette(), palette().color(QPalette::Window)));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayedTitle());
}

// NavigationViewBackButton

NavigationViewBackButton::NavigationViewBackButton(QWidget *parent)
    : NavigationButton(parent)
{
}

QSize NavigationViewBackButton::sizeHint() const
{
    return orv_DPIScaled(ItemSize, this);
}

void NavigationViewBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), &option, &painter, this);
    paintFocus(&painter);
}

// NavigationViewMenuButton

NavigationViewMenuButton::NavigationViewMenuButton(QWidget *parent)
    : NavigationButton(parent)
{
}

const QIcon &NavigationViewMenuButton::icon() const
{
    return m_icon;
}

void NavigationViewMenuButton::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

QSize NavigationViewMenuButton::sizeHint() const
{
    return orv_DPIScaled(ItemSize, this);
}

void NavigationViewMenuButton::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
    update();
}

void NavigationViewMenuButton::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
    update();
}

void NavigationViewMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLight(&painter, true, QRect());
    QRect r = rect();
    if (isDown())
        r.translate(2, 2);
    const int s = qRound(qMin(width(), height()) / 2.5);
    QPixmap pixmap;
    if (m_icon.isNull()) {
        QFont font = this->font();
        font.setPointSize(12);
        pixmap = SegoeMDL2Font(font).pixmap(SegoeMDL2Font::IconSymbol(445), palette().color(foregroundRole()));
    } else {
        pixmap = m_icon.pixmap(QSize(s, s), QIcon::Normal, QIcon::Off);
        if (pixmap.height() > r.height())
            pixmap = pixmap.scaledToHeight(r.height(), Qt::SmoothTransformation);
    }
    if (!pixmap.isNull()) {
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, r), pixmap);
    }
    paintFocus(&painter);
}

// NavigationViewItem

NavigationViewItem::NavigationViewItem(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationItem(view->viewMenuItems(), icon, text)
    , m_view(view)
{
}

NavigationViewItem::~NavigationViewItem()
{
    m_destroying = true;
    // Leave the view while this is still an item.
    if (m_view)
        m_view->removeItem(this);
}

QWidget *NavigationViewItem::menu() const
{
    return m_menu;
}

void NavigationViewItem::setMenu(QWidget *menu)
{
    m_menu = menu;
}

bool NavigationViewItem::isDestroying() const
{
    return m_destroying;
}

NavigationView *NavigationViewItem::view() const
{
    return m_view;
}

QSize NavigationViewItem::sizeHint() const
{
    const bool wide = m_view && (m_view->expandingMode() == Orvane::ExpandingMinimal || m_view->isPaneOpen());
    return orv_DPIScaled(QSize(wide ? m_view->panelOpenLength() : ItemSize.width(), ItemSize.height()), this);
}

void NavigationViewItem::actionChanged()
{
    NavigationItem::actionChanged();
}

void NavigationViewItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect unshifted(0, 0, width(), height());
    QRect r = unshifted;
    paintLight(&painter, true, QRect());
    if (isDown())
        r.translate(2, 2);
    const int column = orv_DPIScaled(ItemSize.width(), this);
    const QRect iconColumn(r.left(), r.top(), column, r.height());
    const QRect textRect(iconColumn.right() + 1, r.top(), r.right() - iconColumn.right(), r.height());
    const int s = qRound(qMin(iconColumn.width(), r.height()) / 2.5);

    const QColor foreground = palette().color(foregroundRole());
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        painter.setPen(foreground);
        icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(s, s), iconColumn),
                   Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const QString text = actualText();
    if (!text.isEmpty() && textRect.width() > 0) {
        painter.setPen(foreground);
        painter.setFont(font());
        const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    }
    if (m_view && m_view->currentItem() == this) {
        const int barWidth = orv_DPIScaled(5, this);
        const int barHeight = int(height() * 0.5);
        const QRect bar(unshifted.left(), unshifted.top() + (unshifted.height() - barHeight) / 2, barWidth, barHeight);
        WindowTitleBar *titleBar = WindowTitleBar::find(window());
        painter.fillRect(bar, titleBar ? titleBar->frameColor() : orv_getColorizationColor());
    }
    paintFocus(&painter);
}

NavigationViewItemHeader::NavigationViewItemHeader(NavigationView *view)
    : NavigationViewItem(view)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemSeparator::NavigationViewItemSeparator(NavigationView *view)
    : NavigationViewItem(view)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationViewItem(view, icon, text)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                 const QString &text)
    : NavigationViewItem(view, QIcon(), text)
{
    setFocusPolicy(Qt::NoFocus);
    setSymbolIcon(symbol);
}

// NavigationViewPageItem

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, const QIcon &icon, const QString &text,
                                               QWidget *page)
    : NavigationViewItem(view, icon, text)
    , m_page(page)
{
}

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                               const QString &text, QWidget *page)
    : NavigationViewItem(view, QIcon(), text)
    , m_page(page)
{
    setSymbolIcon(symbol);
}

NavigationViewPageItem::~NavigationViewPageItem()
{
    delete m_page;
}

QWidget *NavigationViewPageItem::page() const
{
    return m_page;
}

void NavigationViewPageItem::setPage(QWidget *page)
{
    m_page = page;
}

Orvane::TransitionMode NavigationViewPageItem::transition() const
{
    return m_transition;
}

void NavigationViewPageItem::setTransition(Orvane::TransitionMode transition)
{
    m_transition = transition;
}

void NavigationViewPageItem::acceptClick()
{
    if (view() && view()->frame())
        view()->frame()->navigateTo(m_page, m_transition);
}

// NavigationViewWidgetItem

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, const QIcon &icon, QWidget *widget)
    : NavigationViewItem(view, icon, QString())
{
    setWidget(widget);
}

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                   QWidget *widget)
    : NavigationViewItem(view, QIcon(), QString())
{
    setSymbolIcon(symbol);
    setWidget(widget);
}

NavigationViewWidgetItem::~NavigationViewWidgetItem()
{
    delete m_widget;
}

QWidget *NavigationViewWidgetItem::widget() const
{
    return m_widget;
}

void NavigationViewWidgetItem::setWidget(QWidget *widget)
{
    if (widget == m_widget)
        return;
    delete m_widget;
    m_widget = widget;
    if (m_widget) {
        m_widget->setParent(this);
        m_widget->show();
    }
}

QSize NavigationViewWidgetItem::sizeHint() const
{
    QSize size = NavigationViewItem::sizeHint();
    if (m_widget)
        size.setHeight(m_widget->sizeHint().height());
    return size;
}

void NavigationViewWidgetItem::resizeEvent(QResizeEvent *event)
{
    NavigationViewItem::resizeEvent(event);
    if (!m_widget)
        return;
    const int a = orv_DPIScaled(ItemSize.width(), this);
    m_widget->setGeometry(a, 0, int(width() - a - a * 0.2), height());
}
