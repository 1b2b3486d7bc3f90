/*
 * Runs a strip of page tabs that switches between a low form and a tall one with page snapshots,
 * plus side buttons that ask for a new page or toggle the form. The bar holds the expanded flag,
 * and tabs read it through their bar pointer when they work out their size and style option.
 * Clicks and key presses go to the base tab first; showPage() then asks the surrounding frame for
 * the page if the tab is current. Snapshots and recoloured icons are made on demand while the
 * style option is filled, and cached in the tab's private data.
 */
#include "navigationtabbar.h"
#include "navigationtabbar_p.h"

#include "navigationedgeframe.h"
#include "paintinghelpers.h"
#include "segoemdl2font.h"
#include "styleoptiontab.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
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

// The icon is put into the style option only, so the button's own icon() plays no part and a new
// kind shows at the next repaint. A kind outside the enum keeps whatever icon initStyleOption()
// supplied.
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

namespace {

// Renders the icon at ratio 1, so size counts image pixels. The transparent fill is needed because
// a new QImage holds uninitialised memory, which would also spoil the comparison of two
// renderings. The caller must pass a non-empty size.
QImage paintedIcon(const QIcon &icon, const QSize &size, const QColor &pen)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(pen);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    return image;
}

} // namespace

// NavigationTab

NavigationTab::NavigationTab(NavigationTabBar *bar, const QIcon &icon, const QString &text)
    : AbstractTab(bar, icon, text)
    , orv_d_ptr(new NavigationTabPrivate)
{
    orv_d().bar = bar;
}

NavigationTab::~NavigationTab()
{
    delete orv_d_ptr;
}

QString NavigationTab::title() const
{
    // As the styles draw a mnemonic text: "&&" reads "&", a single "&"
    // marks the letter after it and is not drawn.
    const QString text = this->text();
    QString title;
    title.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The increment inside the condition steps over the "&" and the next character is then
        // copied unexamined: "A && B" gives "A & B" and "&File" gives "File". A lone "&" at the
        // end has nothing after it, so the loop stops and drops it.
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        title.append(text.at(i));
    }
    return title;
}

QString NavigationTab::pageTitle() const
{
    return orv_d().pageTitle;
}

void NavigationTab::setPageTitle(const QString &title)
{
    orv_d().pageTitle = title;
}

QPixmap NavigationTab::preview() const
{
    return orv_d().preview;
}

QSize NavigationTab::sizeHint() const
{
    QSize size = AbstractTab::sizeHint();
    // The width is taken from the height before that is enlarged, so expanding does not widen the
    // tab. A base hint of 90x24 becomes 144x24 when collapsed and 144x144 when expanded.
    size.setWidth(qMax(size.width(), 6 * size.height()));
    if (orv_d().bar->isExpanded())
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
    const NavigationTabPrivate &d = orv_d();
    // A glyph icon without a colour of its own takes whatever pen the style
    // left behind, which on dark themes is as dark as the tab: drawn in the
    // label's colour, it reads as the label does.
    const QSize iconSize = option->iconSize.isValid() ? option->iconSize : QSize(16, 16);
    const QColor label = option->palette.color(QPalette::WindowText);
    if (!option->icon.isNull() && !iconSize.isEmpty()) {
        // The rendering is repeated only when icon, label colour or size differs from the last
        // one; otherwise each style option request would paint the icon up to three times.
        if (d.tintedKey != option->icon.cacheKey() || d.tintedColor != label.rgba() || d.tintedSize != iconSize) {
            d.tintedKey = option->icon.cacheKey();
            d.tintedColor = label.rgba();
            d.tintedSize = iconSize;
            // A null icon is a cached result too: it records that this icon has colours of its
            // own, and the option then keeps the original.
            d.tinted = QIcon();
            // Drawn with two pens: an icon that follows the pen differs.
            if (paintedIcon(option->icon, iconSize, Qt::black) != paintedIcon(option->icon, iconSize, Qt::white)) {
                const qreal ratio = devicePixelRatioF();
                // Rendered in device pixels and then tagged with the ratio, so the icon stays
                // sharp on scaled displays while its logical size remains iconSize.
                QImage image = paintedIcon(option->icon, iconSize * ratio, label);
                image.setDevicePixelRatio(ratio);
                d.tinted.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
                // The same pixmap serves the active mode, so a style asking for that mode gets the
                // label's colour as well.
                d.tinted.addPixmap(QPixmap::fromImage(image), QIcon::Active);
            }
        }
        if (!d.tinted.isNull())
            option->icon = d.tinted;
    }
    // A collapsed strip leaves before the page is grabbed, so a snapshot costs nothing until the
    // strip is expanded.
    if (!d.bar->isExpanded())
        return;
    const int h = option->rect.height();
    auto *page = qobject_cast<QWidget *>(object());
    // Taken once: the snapshot is not refreshed later.
    if (d.preview.isNull() && page)
        d.preview = page->grab();
    option->previewPixmap = d.preview;
    // The label keeps the top sixth and the snapshot gets the rest, undoing the factor used in
    // sizeHint(). A height of 144 gives a label 24 high and a preview 120 high starting at 24.
    const int h6 = h / 6;
    option->previewRect = QRect(option->rect.left(), h6, option->rect.width(), h - h6);
    option->rect.setHeight(h6);
}

void NavigationTab::clicked()
{
    // The tab may be destroyed while the base class handles the click, and showPage() must not run
    // on a dead object. keyPressEvent() takes the same precaution.
    const QPointer<NavigationTab> guard(this);
    AbstractTab::clicked();
    if (guard)
        showPage();
}

void NavigationTab::showPage()
{
    // A change of the current tab shows its page already; this is for the
    // tab that was current before, whatever the frame shows now.
    NavigationTabBar *bar = orv_d().bar;
    if (!isCurrent() || !bar)
        return;
    // Works only while the bar is a direct child of the frame; under any other parent the cast
    // yields null and nothing happens.
    if (auto *frame = qobject_cast<NavigationEdgeFrame *>(bar->parentWidget()))
        frame->setCurrentPage(index());
}

void NavigationTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        orv_clickLight(this);
    AbstractTab::mousePressEvent(event);
}

void NavigationTab::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is masked out because the keypad's Enter carries it. With Ctrl, Shift or
    // Alt held, the key is left to the base class alone.
    const bool choose = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
    const QPointer<NavigationTab> guard(this);
    AbstractTab::keyPressEvent(event);
    if (choose && guard)
        showPage();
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
    , orv_d_ptr(new NavigationTabBarPrivate)
{
    setScrollable(true);
    setDirectionRightSide(QBoxLayout::LeftToRight);
}

NavigationTabBar::~NavigationTabBar()
{
    delete orv_d_ptr;
    // The base class destructors run after this body, and tabs may still call isExpanded() then;
    // the null tells it that the private data is gone.
    orv_d_ptr = nullptr;
}

bool NavigationTabBar::isExpanded() const
{
    // Asked by tabs that outlive this part of the strip while it goes.
    return orv_d_ptr == nullptr || orv_d().expanded;
}

void NavigationTabBar::setExpanded(bool expanded)
{
    NavigationTabBarPrivate &d = orv_d();
    if (d.expanded == expanded)
        return;
    setLayoutDirty();
    d.expanded = expanded;
    if (d.expandButton) {
        // The button shows what a click would do, hence Collapse while the strip is expanded.
        // setKind() merely stores the value, so a repaint has to be requested.
        const int kind = expanded ? NavigationEdgeButton::Collapse : NavigationEdgeButton::Expand;
        if (d.expandButton->kind() != kind) {
            d.expandButton->setKind(kind);
            d.expandButton->update();
        }
    }
    updateGeometry();
    // The parameter hides the signal of the same name, so the signal is reached through this. It
    // is emitted only on a real change, after the new state is in place.
    Q_EMIT this->expanded(expanded);
}

void NavigationTabBar::setAddPageButtonVisible(bool visible)
{
    NavigationTabBarPrivate &d = orv_d();
    // isHidden() gives the button's own state, whereas isVisible() would also be false while the
    // window is not shown. Hiding a button that was never made ends at the comparison below
    // without creating it.
    const bool current = d.addPageButton && !d.addPageButton->isHidden();
    if (current == visible)
        return;
    if (!d.addPageButton) {
        d.addPageButton = new NavigationEdgeButton(this, NavigationEdgeButton::AddPage);
        connect(d.addPageButton, &QAbstractButton::clicked, this, &NavigationTabBar::addPageButtonClicked);
        addWidgetToRightSide(d.addPageButton, 0, Qt::AlignTop);
    }
    d.addPageButton->setVisible(visible);
}

void NavigationTabBar::setExpandButtonVisible(bool visible)
{
    NavigationTabBarPrivate &d = orv_d();
    const bool current = d.expandButton && !d.expandButton->isHidden();
    if (current == visible)
        return;
    if (!d.expandButton) {
        d.expandButton = new NavigationEdgeButton(this, d.expanded ? NavigationEdgeButton::Collapse
                                                                   : NavigationEdgeButton::Expand);
        connect(d.expandButton, &QAbstractButton::clicked, this, &NavigationTabBar::expandButtonClicked);
        addWidgetToRightSide(d.expandButton, 0, Qt::AlignTop);
    }
    d.expandButton->setVisible(visible);
    updateLayout(false);
}

QToolButton *NavigationTabBar::addPageButton() const
{
    return orv_d().addPageButton;
}

QToolButton *NavigationTabBar::expandButton() const
{
    return orv_d().expandButton;
}

NavigationTab *NavigationTabBar::navigationTabAt(int index) const
{
    return qobject_cast<NavigationTab *>(const_cast<AbstractTab *>(tabAt(index)));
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
    setExpanded(!orv_d().expanded);
}

AbstractTab *NavigationTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    auto *tab = new NavigationTab(this, icon, text);
    // initStyleOption() casts this object to a widget to take the snapshot; if it is not a widget,
    // the preview stays null.
    tab->setObject(object);
    return tab;
}

void NavigationTabBar::paintTabBarBase(QPainter *, const QStyleOptionTabBarBase *)
{
}

void NavigationTabBar::changeEvent(QEvent *event)
{
    if (orv_d_ptr && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        // Either button is null until first shown. The others announce a new geometry, since their
        // size hint depends on font and style.
        for (NavigationEdgeButton *button : { orv_d().addPageButton, orv_d().expandButton }) {
            if (button)
                button->updateGeometry();
        }
    }
    AbstractTabBar::changeEvent(event);
}
