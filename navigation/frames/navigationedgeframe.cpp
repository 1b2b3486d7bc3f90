#include "navigationedgeframe.h"
#include "navigationedgeframe_p.h"

#include "paintinghelpers.h"
#include "segoemdl2font.h"
#include "styleoptiontab.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

// NavigationEdgeButton

NavigationEdgeButton::NavigationEdgeButton(NavigationTabBar *bar, int kind)
    : QToolButton(bar)
    , m_bar(bar)
    , m_kind(kind)
    , m_addIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(12), QColor()))
    , m_collapseIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(186), QColor()))
    , m_expandIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(177), QColor()))
{
    setAutoRaise(true);
}

QSize NavigationEdgeButton::sizeHint() const
{
    return QToolButton::sizeHint();
}

QSize NavigationEdgeButton::minimumSizeHint() const
{
    return sizeHint();
}

void NavigationEdgeButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    switch (m_kind) {
    case AddPage: option.icon = m_addIcon; break;
    case Expand: option.icon = m_expandIcon; break;
    case Collapse: option.icon = m_collapseIcon; break;
    default: break;
    }
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// NavigationTab

NavigationTab::NavigationTab(NavigationTabBar *bar, const QIcon &icon, const QString &text)
    : AbstractTab(bar, icon, text)
    , m_bar(bar)
{
}

QSize NavigationTab::sizeHint() const
{
    QSize size = AbstractTab::sizeHint();
    size.setWidth(qMax(size.width(), 6 * size.height()));
    if (m_bar->isExpanded())
        size.setHeight(6 * size.height());
    return size;
}

QSize NavigationTab::minimumSizeHint() const
{
    return sizeHint();
}

void NavigationTab::initStyleOption(StyleOptionTab *option) const
{
    AbstractTab::initStyleOption(option);
    if (!m_bar->isExpanded())
        return;
    const int h = option->rect.height();
    auto *page = qobject_cast<QWidget *>(object());
    // Taken once: the snapshot is not refreshed later.
    if (m_preview.isNull() && page)
        m_preview = page->grab();
    option->previewPixmap = m_preview;
    const int h6 = h / 6;
    option->previewRect = QRect(option->rect.left(), h6, option->rect.width(), h - h6);
    option->rect.setHeight(h6);
}

void NavigationTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        orv_clickLight(this);
    AbstractTab::mousePressEvent(event);
}

void NavigationTab::paint(QPainter *painter, const StyleOptionTab *option)
{
    AbstractTab::paint(painter, option);
    // Under the close button, which is drawn after it: the light must not
    // wash the button out.
    if (underMouse()) {
        // The light takes the pen's colour: the tab's text colour, as a
        // painter opened on the tab starts with.
        painter->save();
        painter->setPen(palette().color(foregroundRole()));
        orv_paintLight(this, painter, rect());
        orv_paintLightFrame(this, painter, rect());
        painter->restore();
    }
}

// NavigationTabBar

NavigationTabBar::NavigationTabBar(QWidget *parent)
    : AbstractTabBar(parent)
{
    setScrollable(true);
    setDirectionRightSide(QBoxLayout::LeftToRight);
}

void NavigationTabBar::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    setLayoutDirty();
    m_expanded = expanded;
    if (m_expandButton) {
        const int kind = expanded ? NavigationEdgeButton::Collapse : NavigationEdgeButton::Expand;
        if (m_expandButton->kind() != kind) {
            m_expandButton->setKind(kind);
            m_expandButton->update();
        }
    }
    updateGeometry();
    Q_EMIT this->expanded(expanded);
}

void NavigationTabBar::setAddPageButtonVisible(bool visible)
{
    const bool current = m_addPageButton && !m_addPageButton->isHidden();
    if (current == visible)
        return;
    if (!m_addPageButton) {
        m_addPageButton = new NavigationEdgeButton(this, NavigationEdgeButton::AddPage);
        connect(m_addPageButton, &QAbstractButton::clicked, this, &NavigationTabBar::addPageButtonClicked);
        addWidgetToRightSide(m_addPageButton, 0, Qt::AlignTop);
    }
    m_addPageButton->setVisible(visible);
}

void NavigationTabBar::setExpandButtonVisible(bool visible)
{
    const bool current = m_expandButton && !m_expandButton->isHidden();
    if (current == visible)
        return;
    if (!m_expandButton) {
        m_expandButton = new NavigationEdgeButton(this, m_expanded ? NavigationEdgeButton::Collapse
                                                                   : NavigationEdgeButton::Expand);
        connect(m_expandButton, &QAbstractButton::clicked, this, &NavigationTabBar::expandButtonClicked);
        addWidgetToRightSide(m_expandButton, 0, Qt::AlignTop);
    }
    m_expandButton->setVisible(visible);
    updateLayout(false);
}

QSize NavigationTabBar::sizeHint() const
{
    return AbstractTabBar::sizeHint();
}

void NavigationTabBar::addPageButtonClicked()
{
    Q_EMIT pageRequested();
}

void NavigationTabBar::expandButtonClicked()
{
    setExpanded(!m_expanded);
}

AbstractTab *NavigationTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    auto *tab = new NavigationTab(this, icon, text);
    tab->setObject(object);
    return tab;
}

void NavigationTabBar::paintTabBarBase(QPainter *, const QStyleOptionTabBarBase *)
{
}

void NavigationTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (NavigationEdgeButton *button : { m_addPageButton, m_expandButton }) {
            if (button)
                button->updateGeometry();
        }
    }
    AbstractTabBar::changeEvent(event);
}

// NavigationEdgeFrame

class NavigationEdgeFramePrivate
{
public:
    bool destroyed = false;
    // Guarded: the application may delete the strip it was handed.
    QPointer<NavigationTabBar> tabBar;
};

NavigationEdgeFrame::NavigationEdgeFrame(QWidget *parent)
    : NavigationFrame(parent)
    , orv_d_ptr(new NavigationEdgeFramePrivate)
{
    auto *bar = new NavigationTabBar(this);
    orv_d().tabBar = bar;
    bar->setMovable(true);
    bar->setTabsClosable(true);
    bar->setElideMode(Qt::ElideRight);
    bar->setAddPageButtonVisible(true);
    connect(bar, &NavigationTabBar::pageRequested, this, &NavigationEdgeFrame::pageRequested);
    connect(bar, &NavigationTabBar::expanded, this, &NavigationEdgeFrame::setExpanded);
    connect(bar, &AbstractTabBar::tabCloseRequested, this, &NavigationEdgeFrame::closePage);
    connect(bar, &AbstractTabBar::currentChanged, this, &NavigationEdgeFrame::setCurrentPage);
}

NavigationEdgeFrame::~NavigationEdgeFrame()
{
    orv_d().destroyed = true;
    // The strip outlives this part of the frame; its signals must not
    // reach the slots of a frame being torn down.
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->disconnect(this);
    delete orv_d_ptr;
}

NavigationTabBar *NavigationEdgeFrame::tabBar() const
{
    return orv_d().tabBar;
}

bool NavigationEdgeFrame::isAddPageButtonVisible() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->addPageButton() && !bar->addPageButton()->isHidden();
}

void NavigationEdgeFrame::setAddPageButtonVisible(bool visible)
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setAddPageButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpandButtonVisible() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->expandButton() && !bar->expandButton()->isHidden();
}

void NavigationEdgeFrame::setExpandButtonVisible(bool visible)
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpandButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpanded() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->isExpanded();
}

QSize NavigationEdgeFrame::sizeHint() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar ? bar->sizeHint() : NavigationFrame::sizeHint();
}

QSize NavigationEdgeFrame::minimumSizeHint() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar ? bar->minimumSizeHint() : NavigationFrame::minimumSizeHint();
}

void NavigationEdgeFrame::setExpanded(bool expanded)
{
    const QPointer<NavigationEdgeFrame> self(this);
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpanded(expanded);
    if (self)
        updateLayout();
}

void NavigationEdgeFrame::setCurrentPage(int index)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (index < 0 || orv_d().destroyed || !bar)
        return;
    AbstractTab *tab = bar->tabAt(index);
    if (auto *page = tab ? qobject_cast<QWidget *>(tab->object()) : nullptr)
        navigateTo(page, Orvane::DrillIn);
}

int NavigationEdgeFrame::tabIndexOf(const QObject *page) const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabAt(i)->object() == page)
            return i;
    }
    return -1;
}

void NavigationEdgeFrame::updateExpandButton()
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpandButtonVisible(bar->count() > 0);
}

void NavigationEdgeFrame::closePage(int index)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (index < 0 || !bar)
        return;
    AbstractTab *tab = bar->tabAt(index);
    QWidget *page = tab ? qobject_cast<QWidget *>(tab->object()) : nullptr;
    if (!page)
        return;
    // The tab goes with the page; the history gives the page shown next.
    const QPointer<QWidget> guard(page);
    const QPointer<NavigationEdgeFrame> self(this);
    dropPage(page);
    if (!self || !guard)
        return;
    for (const NavigationHistoryEntry &entry : history()) {
        if (entry.page == guard)
            return;
    }
    // Told once the page is let go, so that the receiver may delete it.
    Q_EMIT pageClosed(guard);
}

void NavigationEdgeFrame::pageAdded(QWidget *page, const QString &title, const QIcon &icon)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return;
    const QSignalBlocker blocker(bar);
    const int existing = tabIndexOf(page);
    if (existing >= 0) {
        bar->setCurrentIndex(existing);
        return;
    }
    QString text = title.isEmpty() ? tr("Untitled Page") : title;
    QIcon tabIcon = icon;
    if (auto *view = qobject_cast<NavigationView *>(parent())) {
        if (NavigationViewPageItem *item = view->findItemByPage(page)) {
            text = item->text();
            tabIcon = item->icon();
        }
    }
    const int index = bar->addTab(tabIcon, text, page);
    if (auto *tab = qobject_cast<NavigationTab *>(bar->tabAt(index)))
        tab->setPageTitle(title);
    bar->setCurrentIndex(index);
    updateExpandButton();
}

void NavigationEdgeFrame::pageRemoved(QWidget *page)
{
    removeTabsOf(page);
}

void NavigationEdgeFrame::removeTabsOf(const QObject *page)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return;
    {
        // The frame chooses the page shown next, not the strip.
        const QSignalBlocker blocker(bar);
        const void *address = page;
        for (int i = bar->count() - 1; i >= 0; --i) {
            const QObject *tabObject = bar->tabAt(i)->object();
            if (!tabObject || static_cast<const void *>(tabObject) == address)
                bar->removeTab(i);
        }
    }
    updateExpandButton();
    // The strip's current tab names the page shown.
    if (QWidget *shown = this->page()) {
        const int current = tabIndexOf(shown);
        if (current >= 0 && current != bar->currentIndex()) {
            const QSignalBlocker blocker(bar);
            bar->setCurrentIndex(current);
        }
    }
}

QList<QWidget *> NavigationEdgeFrame::takeTabPages()
{
    QList<QWidget *> pages;
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return pages;
    {
        const QSignalBlocker blocker(bar);
        while (bar->count() > 0) {
            if (auto *page = qobject_cast<QWidget *>(bar->tabAt(0)->object()))
                pages.append(page);
            bar->removeTab(0);
        }
    }
    updateExpandButton();
    return pages;
}

void NavigationEdgeFrame::setDestroyed()
{
    orv_d().destroyed = true;
}

bool NavigationEdgeFrame::navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                           Orvane::TransitionMode transition)
{
    if (!NavigationFrame::navigateInternal(page, title, icon, transition))
        return false;
    pageAdded(page, title, icon);
    return true;
}

void NavigationEdgeFrame::pageDestroyed(QObject *object)
{
    // The frame's handling takes the page's tabs along.
    NavigationFrame::pageDestroyed(object);
}

QRect NavigationEdgeFrame::getPageRect() const
{
    QRect r = rect();
    if (const NavigationTabBar *bar = orv_d().tabBar)
        r.setTop(bar->height());
    return r;
}

void NavigationEdgeFrame::updateLayout()
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->resize(width(), bar->sizeHint().height());
    NavigationFrame::updateLayout();
}

void NavigationEdgeFrame::resizeEvent(QResizeEvent *event)
{
    NavigationFrame::resizeEvent(event);
    if (NavigationTabBar *bar = orv_d().tabBar) {
        bar->resize(width(), bar->sizeHint().height());
        bar->move(0, 0);
    }
}

// NavigationEdgeView

NavigationEdgeView::NavigationEdgeView(QWidget *parent)
    : NavigationView(parent, new NavigationEdgeFrame)
{
}

NavigationEdgeView::~NavigationEdgeView()
{
    // The application may have deleted the frame already.
    if (NavigationEdgeFrame *edgeFrame = frame())
        edgeFrame->setDestroyed();
}

NavigationEdgeFrame *NavigationEdgeView::frame() const
{
    return static_cast<NavigationEdgeFrame *>(NavigationView::frame());
}
