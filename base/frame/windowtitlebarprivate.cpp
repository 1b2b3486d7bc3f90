// The title bar's settings, style update, geometry, options, painting, the
// widget hosted in the caption and the desktop background.
#include "windowtitlebar_p.h"

#include "backstagewidget.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "materialwidget.h"
#include "nativetitlebarfont_p.h"
#include "nativewindowhelpers.h"
#include "pixmapiconengine_p.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"

#include <QtCore/QOperatingSystemVersion>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTextOption>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWizard>

#include <climits>
#include <cmath>

// Resolves the sizes, colours and icon of a window's caption and frame, places a hosted widget
// beside the title text, and paints it all through the window's style. updateStyle turns the
// requested sizes into real ones, then updateWindowState and updateLayout place the label, the
// hosted widget and the overlay from them. Painting fills a style option from that same state, so
// a size, palette or flag must be settled before the option is built. install must have succeeded
// before updateStyle does anything, and uninstall gives the saved contents margins back and resets
// the sizes to -1.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

WindowStyleHelperAbstract::WindowStyleHelperAbstract() = default;
WindowStyleHelperAbstract::~WindowStyleHelperAbstract() = default;

void WindowStyleHelperAbstract::setWindow(QWidget *window)
{
    m_window = window;
}

// A child that lies over the window and paints the caption there when the view reaches under the
// title bar. It keeps only a pointer to its owner, which creates and deletes it.
ExendedView::ExendedView(WindowTitleBarPrivate *owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    // Mouse events go through the overlay to the widgets below it, which would otherwise be
    // covered by it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void ExendedView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The region is in the overlay's coordinates; paintNonClientArea shifts it by the maximized
    // margin before it clips.
    m_owner->paintNonClientArea(&painter, event->region());
}

WindowTitleBarPrivate::WindowTitleBarPrivate()
    : m_flags(Resizable | SystemBorder | StyledFrame | WizardSupport)
{
}

WindowTitleBarPrivate::~WindowTitleBarPrivate()
{
    // Deleting null does nothing, so it does not matter whether a host or an overlay was ever
    // made.
    delete m_hostedWidget.data();
    delete m_extendedView.data();
}

void WindowTitleBarPrivate::removeApplicationFilter()
{
    // The application object may be gone already at shutdown; the flag is cleared in that case
    // too.
    if (m_filterInstalled && qApp != nullptr)
        qApp->removeEventFilter(this);
    m_filterInstalled = false;
}

void WindowTitleBarPrivate::installApplicationFilter()
{
    if (qApp == nullptr)
        return;
    // Qt runs the filter installed last first, so taking this one out and putting it in again
    // moves it ahead of filters added since.
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    m_filterInstalled = true;
}

// Setting the window already held changes nothing. For null, uninstall runs before the base class
// stores the new pointer, because it still needs the old window to give the margins back.
void WindowTitleBarPrivate::setWindow(QWidget *window)
{
    if (window == m_window)
        return;
    setFlag(VisibleRequested, false);
    delete m_extendedView.data();
    removeApplicationFilter();
    if (window != nullptr)
        installApplicationFilter();
    else if (testFlag(Installed))
        uninstall();
    WindowStyleHelperAbstract::setWindow(window);
}

void WindowTitleBarPrivate::updateRect(const QRect &rect)
{
    updateRegion(QRegion(rect));
}

bool WindowTitleBarPrivate::isUnderMouse() const
{
    return testFlag(MouseOver);
}

// Full screen has no border. The lower bound of 0 also hides the -1 that stands for a thickness
// not resolved yet, so geometry code never sees a negative border.
double WindowTitleBarPrivate::effectiveBorderThickness() const
{
    return isFullScreen() ? 0.0 : qMax(0.0, m_borderThickness);
}

// Follows the same rule as the border: 0 in full screen and 0 while the height is still -1.
double WindowTitleBarPrivate::effectiveTitleHeight() const
{
    return isFullScreen() ? 0.0 : qMax(0.0, m_titleHeight);
}

bool WindowTitleBarPrivate::isTitleBarVisible() const
{
    return testFlag(VisibleRequested) && m_window != nullptr && !m_windowDestroyed && !m_window->isHidden();
}

bool WindowTitleBarPrivate::isFrameShown() const
{
    return isTitleBarVisible() && !isMinimized() && !isFullScreen();
}

// Decides between two ways of sizing and painting: true leaves both to the window's style, false
// takes the sizes from the system frame and has the style paint nothing.
bool WindowTitleBarPrivate::isStyledFrame() const
{
    return orv_isTitleBarCompositionActive() || testFlag(StyledFrame) || testFlag(ExtendView);
}

bool WindowTitleBarPrivate::hasGlow() const
{
    return false;
}

bool WindowTitleBarPrivate::extendViewIntoTitleBar() const
{
    return testFlag(ExtendView);
}

// Zero margins here; WindowTitleBarPrivateQt has its own version, which asks the native window.
QMarginsF WindowTitleBarPrivate::systemFrameMargins() const
{
    return QMarginsF();
}

QRect WindowTitleBarPrivate::windowRect() const
{
    return QRect(QPoint(0, 0), m_windowSize.toSize());
}

// The window less its border on three sides and the title at the top. A window of 800 by 600 with
// border 4 and title 30 gives a rectangle at (4, 30) of 792 by 566.
QRectF WindowTitleBarPrivate::clientRect() const
{
    const double b = effectiveBorderThickness();
    const double t = effectiveTitleHeight();
    return QRectF(QPointF(0, 0), QSizeF(m_windowSize.toSize())).adjusted(b, t, -b, -b);
}

// The ring that is left when the client rectangle is cut out of the window. Fractions of the sizes
// are dropped, so a border of 4.75 counts as 4 here.
QRegion WindowTitleBarPrivate::nonClientRegion() const
{
    const int b = int(effectiveBorderThickness());
    const int t = int(effectiveTitleHeight());
    const QRect whole(QPoint(0, 0), m_windowSize.toSize());
    return QRegion(whole).subtracted(QRegion(whole.adjusted(b, t, -b, -b)));
}

// How far a maximized frame reaches off the screen, taken from the left side and used for each
// side: a system margin of 8 with an own border of 4 gives 4. It is zero when not maximized, in
// full screen, or when the frame stays on the screen.
QMarginsF WindowTitleBarPrivate::maximizedMargins() const
{
    if (!isMaximized() || isFullScreen() || !frameOffScreenWhenMaximized())
        return QMarginsF();
    const double m = systemFrameMargins().left() - effectiveBorderThickness();
    return QMarginsF(m, m, m, m);
}

bool WindowTitleBarPrivate::isNonClientArea(const QPointF &pos) const
{
    // Converting a double outside the range of int is undefined in C++, so the value is bounded
    // before the cast.
    const auto clampRound = [](double v) {
        return int(qBound(double(INT_MIN), std::round(v), double(INT_MAX)));
    };
    return nonClientRegion().contains(QPoint(clampRound(pos.x()), clampRound(pos.y())));
}

// Resolves the sizes anew from the requested values, not from the last result, so calling it
// repeatedly does not add up. The order matters: palette and sizes first, then the growth for the
// font, then the frame margins, and the layout last.
void WindowTitleBarPrivate::updateStyle()
{
    if (!testFlag(Installed) || m_window == nullptr)
        return;
    // Kept to find out at the end whether the hosted widget has to hear of a new height.
    const double titleHeightBefore = m_titleHeight;
    // A requested value of -1 means that the style or the system frame decides; other values are
    // taken as they are.
    m_borderThickness = m_requestedBorderThickness;
    m_titleHeight = m_requestedTitleHeight;
    // Stays -1 when the application chose the height, and updateTitleHeight then leaves that
    // height alone.
    m_fixedTitleHeight = -1;

    m_palette = m_window->palette();
    // Set as the default; the style hint below can turn it off again.
    setFlag(SystemBorder);
    orv_initTitleBarPalette(m_palette);

    QStyle *style = m_window->style();
    if (isStyledFrame()) {
        StyleOptionWindowTitleBar option;
        // The option is filled before the sizes are known, so a height left to the style shows as
        // a title rectangle 0 high in it.
        initTitleBarOption(&option);
        QStyleHintReturnVariant r;
        if (style->styleHint(QStyle::StyleHint(0xF0000009), &option, m_window, &r) != 0)
            setFlag(SystemBorder, r.variant.toBool());
        // The same return object serves several hints, so the last answer is cleared before the
        // next question.
        r.variant = QVariant();
        if (style->styleHint(QStyle::StyleHint(0xF0000006), &option, m_window, &r) != 0)
            m_palette = r.variant.value<QPalette>();
        // The hint is asked first because it can carry a fraction; the pixel metric is the
        // fallback for a style that does not answer.
        if (m_titleHeight == -1) {
            r.variant = QVariant();
            if (style->styleHint(QStyle::StyleHint(0xF0000008), &option, m_window, &r) != 0)
                m_titleHeight = r.variant.toDouble();
            else
                m_titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, m_window);
            // Remembered as the least height, from which grownTitleHeight starts each time.
            m_fixedTitleHeight = m_titleHeight;
        }
        // The frame option is filled after the title height is settled, so its top margin already
        // holds the real value.
        if (m_borderThickness == -1) {
            StyleOptionWindowFrame frameOption;
            initFrameOption(&frameOption);
            r.variant = QVariant();
            if (style->styleHint(QStyle::StyleHint(0xF0000007), &frameOption, m_window, &r) != 0)
                m_borderThickness = r.variant.toDouble();
            else
                m_borderThickness = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &frameOption, m_window);
        }
    } else {
        // Without a styled frame the sizes are what the system frame has beyond the native border:
        // a left margin of 8 with a native border of 1 gives 7.
        const QMarginsF m = systemFrameMargins();
        if (m_borderThickness == -1)
            m_borderThickness = m.left() - m_nativeBorder.left();
        if (m_titleHeight == -1) {
            m_titleHeight = m.top() - m_nativeBorder.top();
            m_fixedTitleHeight = m_titleHeight;
        }
    }

    m_icon = m_window->windowIcon();
    // The suite's own logo files nothing in the application's pixmap cache:
    // Qt's engine would file it again under every theme's palette.
    if (m_icon.isNull())
        m_icon = PixmapIconEngine::icon(QPixmap(QStringLiteral(":/res/orvanelogo32x32.png")),
                                        PixmapIconEngine::GeneratedModes);

    // The overlay is made once for the window and afterwards only shown or hidden.
    if (m_extendedView.isNull()) {
        m_extendedView = new ExendedView(this, m_window);
    }
    m_extendedView->setVisible(extendViewIntoTitleBar());

    // A height the application asked for is kept; one the style gives is
    // the least, for a caption made for the system's font.
    if (m_fixedTitleHeight >= 0)
        m_titleHeight = grownTitleHeight(m_fixedTitleHeight);

    const double b = effectiveBorderThickness();
    const double t = effectiveTitleHeight();
    // With the view extended the top margin is only the border, so the client part runs on under
    // the caption. Otherwise the whole title height is kept free.
    m_frameMargins = extendViewIntoTitleBar() ? QMarginsF(b, b, b, b) : QMarginsF(b, t, b, b);
    // Passing true has the layout redone even if the window's state is the same, since the margins
    // have just changed.
    updateWindowState(true);
    // A hosted widget that lays out what lies under the caption (a ribbon's
    // title row) learns of the new height as of a change of its own.
    if (m_titleHeight != titleHeightBefore && !m_hostedWidget.isNull() && m_hostedWidget->widget() != nullptr)
        QCoreApplication::postEvent(m_hostedWidget->widget(), new QEvent(QEvent::LayoutRequest));
}

// The height the title label would have if the caption were t high, found by asking the style
// without changing any member. The window must not be null for a styled frame.
double WindowTitleBarPrivate::labelHeightAt(double t) const
{
    if (!isStyledFrame())
        return t - qMax(0.0, m_borderThickness);
    StyleOptionWindowTitleBar option;
    initTitleBarOption(&option);
    // The margin, the title rectangle and the option's own rectangle are changed together, so the
    // style gets the tried height whichever of them it reads.
    option.frameMargins.setTop(t);
    option.titleRect.setHeight(t);
    option.rect = option.titleRect.toRect();
    return m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, m_window).height();
}

// Returns the height the caption needs so that the label holds the title font, the window font and
// the hosted widget. It only ever grows from the given height and does not shrink it.
double WindowTitleBarPrivate::grownTitleHeight(double fixed) const
{
    // A window whose own title bar is its caption keeps a thin edge there;
    // and a caption made for the system's font stays as it is until the
    // application chooses a font.
    if (m_window == nullptr || fixed <= m_borderThickness
        || (!CommonStylePrivate::applicationFontChosen() && !m_window->testAttribute(Qt::WA_SetFont)))
        return fixed;
    double need = qMax(QFontMetricsF(orv_getTitleBarFont(m_window, -1)).height(),
                       QFontMetricsF(m_window->font()).height());
    if (!m_hostedWidget.isNull() && m_hostedWidget->widget() != nullptr)
        need = qMax(need, double(m_hostedWidget->widget()->minimumSizeHint().height()));
    const double label = labelHeightAt(fixed);
    if (label >= need)
        return fixed;
    // The missing height is rounded up to a whole unit: with a height of 30, a label of 22 and a
    // need of 26.4, 4.4 becomes 5 and the result is 35.
    const double grown = fixed + std::ceil(need - label);
    // A style that gives the label a height of its own keeps it.
    return labelHeightAt(grown) > label ? grown : fixed;
}

// Runs the full style update only if the grown height differs from the present one, so a font
// change without effect on the caption costs no new layout.
void WindowTitleBarPrivate::updateTitleHeight()
{
    if (!testFlag(Installed) || m_window == nullptr || m_windowDestroyed || m_fixedTitleHeight < 0)
        return;
    if (grownTitleHeight(m_fixedTitleHeight) != m_titleHeight)
        updateStyle();
}

// Many calls in a row lead to one update: the pending flag drops the later ones until the queued
// call has run.
void WindowTitleBarPrivate::scheduleTitleHeightUpdate()
{
    // The fonts of the window and of the hosted widget change one after
    // the other, and a hosted layout settles through posted events.
    if (m_titleHeightPending || !testFlag(Installed))
        return;
    m_titleHeightPending = true;
    // This object is the context of the call, so Qt drops the queued call if the object is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that a font change caused by the update itself can
            // queue another one.
            m_titleHeightPending = false;
            updateTitleHeight();
        },
        Qt::QueuedConnection);
}

// The system margins and style metrics can differ from screen to screen, so the sizes are resolved
// again.
void WindowTitleBarPrivate::screenChanged(QScreen *)
{
    updateStyle();
}

void WindowTitleBarPrivate::updateWindowState(bool updateMargins)
{
    if (updateMargins && !m_windowDestroyed)
        updateLayout();
}

// Places the buttons, then the label with the hosted widget, then the overlay, from the current
// size and margins.
void WindowTitleBarPrivate::updateLayout()
{
    if (m_windowDestroyed)
        return;
    updateSystemButtonsRect();
    updateTitleWidgetLayout();
    updateExtendedViewGeometry();
}

// An unchanged size returns at once, which keeps repeated resize and paint events from redoing the
// layout.
void WindowTitleBarPrivate::setWindowSize(const QSizeF &size)
{
    if (size == m_windowSize)
        return;
    // Stored before the layout steps, which read the new size from this member.
    m_windowSize = size;
    if (m_windowDestroyed)
        return;
    updateSystemButtonsRect();
    updateTitleWidgetLayout();
    updateExtendedViewGeometry();
}

// The overlay grows by the maximized margin on both sides: a window 800 wide with a margin of 4
// gives an overlay 808 wide. paintNonClientArea moves its painter by the same margin.
void WindowTitleBarPrivate::updateExtendedViewGeometry()
{
    if (m_extendedView.isNull())
        return;
    const double x = maximizedMargins().left();
    m_extendedView->setGeometry(QRectF(0, 0, m_windowSize.width() + 2 * x, m_windowSize.height() + 2 * x).toRect());
}

// Adds the frame and the maximized margins to those the window had before installation. A frame of
// (4, 30, 4, 4) with a maximized margin of 4 and no margins of its own gives (8, 34, 8, 8). Full
// screen gets the saved margins alone.
void WindowTitleBarPrivate::updateContentsMargins()
{
    if (m_window == nullptr || m_windowDestroyed)
        return;
    QMargins target = m_savedContentsMargins;
    if (!isFullScreen()) {
        const QMarginsF frame = m_frameMargins;
        const QMarginsF maximized = maximizedMargins();
        const auto r = [](double v) { return int(std::lround(v)); };
        target = QMargins(r(frame.left()), r(frame.top()), r(frame.right()), r(frame.bottom())) + m_savedContentsMargins
            + QMargins(r(maximized.left()), r(maximized.top()), r(maximized.right()), r(maximized.bottom()));
    }
    // Setting margins makes the window lay out its contents again, so equal ones are not set a
    // second time.
    if (m_window->contentsMargins() == target)
        return;
    m_window->setContentsMargins(target);
    updateWizardMargins();
}

// For a QWizard the first child found gets the window's margins too, so that its contents keep
// clear of the caption. Other windows are left alone.
void WindowTitleBarPrivate::updateWizardMargins()
{
    if (m_window == nullptr || !testFlag(WizardSupport) || qobject_cast<QWizard *>(m_window) == nullptr)
        return;
    const QList<QWidget *> children = m_window->findChildren<QWidget *>();
    if (children.isEmpty())
        return;
    if (children.first()->contentsMargins() != m_window->contentsMargins())
        children.first()->setContentsMargins(m_window->contentsMargins());
}

void WindowTitleBarPrivate::repaintMaterialWidgets()
{
    if (m_backdropEffect == 0 || m_window == nullptr)
        return;
    const QList<MaterialWidget *> widgets = m_window->findChildren<MaterialWidget *>();
    for (MaterialWidget *widget : widgets) {
        // Only widgets that blend with the background are drawn again, and at once rather than
        // through a posted update.
        if (widget->blendType() == MaterialWidget::BackgroundBlend)
            widget->repaint();
    }
}

// Fails without a native window, and can be called again once there is one. A second call on an
// installed frame returns true and leaves the saved margins as they are.
bool WindowTitleBarPrivate::install()
{
    if (testFlag(Installed))
        return true;
    if (m_window == nullptr || m_windowDestroyed || !m_window->isWindow() || m_window->windowHandle() == nullptr
        || m_window->internalWinId() == 0)
        return false;
    setFlag(Installed);
    // Saved before the frame adds its own; updateContentsMargins builds on this value and
    // uninstall restores it.
    m_savedContentsMargins = m_window->contentsMargins();
    m_screenConnection = connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                                 &WindowTitleBarPrivate::screenChanged);
    return true;
}

void WindowTitleBarPrivate::uninstall()
{
    // Restoring the margins resizes the contents; the frame is no longer
    // installed by then, so that it does not put its own margins back.
    setFlag(Installed, false);
    if (m_window != nullptr && !m_windowDestroyed) {
        // The native window may live on after this, so its screen changes must stop calling
        // updateStyle.
        disconnect(m_screenConnection);
        m_window->setContentsMargins(m_savedContentsMargins);
        updateWizardMargins();
        updateCursor();
    }
    m_savedContentsMargins = QMargins();
    setFlag(Installed, false);
    setFlag(MouseOver, false);
    m_frameMargins = QMarginsF();
    m_icon = QIcon(QPixmap());
    // Back to unresolved: the effective sizes count as 0 until the next updateStyle resolves them.
    m_titleHeight = -1;
    m_fixedTitleHeight = -1;
    m_borderThickness = -1;
}

void WindowTitleBarPrivate::updateBackdropEffect()
{
    orv_setWindowBackdropEffect(m_window, Orvane::BackdropWindowEffect(m_backdropEffect));
}

// The hosted widget answers first, and the window is asked only when that gives no valid value.
QVariant WindowTitleBarPrivate::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_hostedWidget.isNull()) {
        const QVariant value = m_hostedWidget->inputMethodQuery(query);
        if (value.isValid())
            return value;
    }
    if (m_window != nullptr)
        return m_window->inputMethodQuery(query);
    return QVariant();
}

void WindowTitleBarPrivate::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_inputMethodEvent(event);
}

// Reads the native window's title, where Qt has already resolved the modified marker of the
// widget's title. An empty title falls back to the application's name, and without a native window
// the text is empty.
QString WindowTitleBarPrivate::windowTitle() const
{
    if (m_window == nullptr || m_window->windowHandle() == nullptr)
        return QString();
    const QString title = m_window->windowHandle()->title();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Turns the title bar's state into what the style needs for measuring and painting. The window
// must not be null, which the callers check.
void WindowTitleBarPrivate::initTitleBarOption(StyleOptionWindowTitleBar *option) const
{
    option->initFrom(m_window);
    int subControls = 510;
    if (m_systemButtons & WindowTitleBar::SysMenuButton)
        subControls |= QStyle::SC_TitleBarSysMenu;
    if (m_systemButtons & WindowTitleBar::BackButton)
        subControls |= SC_TitleBarBackButton;
    if (m_systemButtons & WindowTitleBar::DarkModeButton) {
        subControls |= SC_TitleBarDarkModeButton;
        option->darkModeButtonOn = testFlag(DarkMode);
    }
    if (m_systemButtons & WindowTitleBar::SettingsButton)
        subControls |= SC_TitleBarSettingsButton;
    option->subControls = QStyle::SubControls(subControls);
    option->activeSubControls = QStyle::SC_None;
    option->titleBarFlags = m_windowFlags;
    option->titleBarState = int(m_window->windowState());
    option->palette = m_palette;
    option->text = windowTitle();
    option->icon = m_icon;
    // With the view extended the window's contents lie under the caption, so the option carries no
    // title text.
    option->extendViewIntoTitleBar = testFlag(ExtendView);
    if (option->extendViewIntoTitleBar)
        option->text.clear();

    const bool active = isActive();
    option->palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    QColor background = m_backgroundColor;
    QColor text = m_textColor;
    // An inactive window swaps a colour set by the application for the window's own inactive
    // colour. A colour that was never set stays invalid, and the palette then keeps its entry.
    if (!active) {
        if (background.isValid())
            background = m_window->palette().color(QPalette::Inactive, QPalette::Window);
        if (text.isValid())
            text = m_window->palette().color(QPalette::Inactive, QPalette::WindowText);
    }
    if (background.isValid() && !testFlag(ExtendView))
        option->palette.setBrush(QPalette::All, QPalette::Window, background);
    if (text.isValid())
        option->palette.setBrush(QPalette::All, QPalette::WindowText, text);

    if (active) {
        option->state |= QStyle::State_Active;
        option->titleBarState |= QStyle::State_Active;
    } else {
        // initFrom sets this bit from the widget, but the title bar's own idea of being active has
        // to win.
        option->state &= ~QStyle::State_Active;
    }
    if (isMinimized())
        option->titleBarState |= Qt::WindowMinimized;
    else if (isMaximized())
        option->titleBarState |= Qt::WindowMaximized;

    // Hovering over the plain label does not count; only the other parts of the caption light up.
    if (m_hovered != 0 && m_hovered != QStyle::SC_TitleBarLabel)
        option->state |= QStyle::State_MouseOver;
    if (m_pressed != 0) {
        option->state |= QStyle::State_Sunken;
        // A pressed button is the active part only while the pointer is still on it. Dragged off,
        // the option stays sunken with no active part.
        if (m_pressed == m_hovered)
            option->activeSubControls = QStyle::SubControls(m_pressed);
    } else {
        option->state &= ~QStyle::State_Sunken;
        option->activeSubControls = QStyle::SubControls(m_hovered);
    }

    const double t = effectiveTitleHeight();
    option->frameMargins = m_frameMargins;
    // The stored top margin is only the border when the view is extended, but the style needs the
    // real caption height.
    option->frameMargins.setTop(t);
    option->windowSize = m_windowSize;
    option->titleRect = QRectF(0, 0, m_windowSize.width(), t);
    option->rect = option->titleRect.toRect();
}

// The counterpart for the frame around the window, with the same top margin as the caption's
// option so that both meet.
void WindowTitleBarPrivate::initFrameOption(StyleOptionWindowFrame *option) const
{
    option->initFrom(m_window);
    option->features = QStyleOptionFrame::Flat;
    option->frameShape = QFrame::StyledPanel;
    option->lineWidth = int(effectiveBorderThickness());
    option->midLineWidth = 0;
    if (isActive())
        option->state |= QStyle::State_Active;
    else
        option->state &= ~QStyle::State_Active;
    option->frameMargins = m_frameMargins;
    option->frameMargins.setTop(effectiveTitleHeight());
    option->windowRect = QRectF(QPointF(0, 0), m_windowSize);
    option->rect = option->windowRect.toRect();
}

void WindowTitleBarPrivate::paintNonClientArea(QPainter *painter, const QRegion &region)
{
    if (isFullScreen())
        return;
    const int x = int(maximizedMargins().left());
    // The painter moves by the maximized margin and the region moves back by it, so both are in
    // window coordinates: with a margin of 4, point (4, 4) of the overlay is (0, 0) of the frame.
    painter->translate(x, x);
    painter->setClipRegion(nonClientRegion().intersected(region.translated(-x, -x)), Qt::ReplaceClip);
    paintFrameArea(painter, 0);
}

// Area 0 paints caption and frame, area 9 the caption alone, and another value the frame alone.
// The style paints first, then the hosted widget, then the title text beside it.
void WindowTitleBarPrivate::paintFrameArea(QPainter *painter, int area)
{
    if (m_window == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(&option);
    // Kept aside because the option's text is cleared below when a widget is hosted, yet is still
    // needed for the title at the end.
    const QString text = option.text;
    const bool caption = area == 0 || area == 9;
    if (isStyledFrame()) {
        QStyle *style = m_window->style();
        if (caption) {
            if (!m_hostedWidget.isNull()) {
                // With a hosted widget the style must not draw the label, or the title would
                // appear under the widget and again beside it.
                option.subControls &= ~QStyle::SC_TitleBarLabel;
                option.text.clear();
            }
            painter->save();
            style->drawComplexControl(QStyle::CC_TitleBar, &option, painter, m_window);
            painter->restore();
        }
        if (area != 9) {
            StyleOptionWindowFrame frameOption;
            initFrameOption(&frameOption);
            // Caption and frame share one palette, so the colours set by the application reach
            // both.
            frameOption.palette = option.palette;
            painter->save();
            style->drawPrimitive(QStyle::PE_FrameWindow, &frameOption, painter, nullptr);
            painter->restore();
        }
    }
    if (caption && !m_hostedWidget.isNull()) {
        m_hostedWidget->paintContent(*painter);
        // The part of the label that updateTitleWidgetLayout left free of the hosted widget; an
        // empty one means no text is painted.
        option.rect = m_labelRect;
        option.text = text;
        option.titleBarState = 0;
        paintTitleText(painter, option);
    }
}

void WindowTitleBarPrivate::paintTitleText(QPainter *painter, const StyleOptionWindowTitleBar &option)
{
    if (option.rect.isEmpty() || m_window == nullptr)
        return;
    // The application's text colour holds for the active window only. When inactive it gives way
    // to the window's inactive colour, and when unset to the option's palette.
    QColor color = m_textColor;
    if (color.isValid() && !isActive())
        color = m_window->palette().color(QPalette::Inactive, QPalette::WindowText);
    if (!color.isValid())
        color = option.palette.color(isActive() ? QPalette::Active : QPalette::Inactive, QPalette::WindowText);
    painter->save();
    painter->setFont(orv_getTitleBarFont(m_window, -1));
    painter->setPen(color);
    const QFontMetricsF metrics(painter->font());
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    QString text = option.text;
    // Text that fits is centred. Longer text is cut with an ellipsis and starts at the left, so
    // its beginning stays readable.
    if (metrics.boundingRect(text).width() > option.rect.width()) {
        textOption.setAlignment(Qt::AlignVCenter);
        text = metrics.elidedText(text, Qt::ElideRight, option.rect.width());
    }
    painter->drawText(QRectF(option.rect), text, textOption);
    painter->restore();
}

void WindowTitleBarPrivate::paintIcon(QPainter *painter, const StyleOptionWindowTitleBar &option)
{
    if (option.rect.isEmpty() || m_window == nullptr)
        return;
    if (m_systemButtons & WindowTitleBar::SysMenuButton) {
        if (isStyledFrame()) {
            const int size = m_window->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_window);
            const QPixmap pixmap = m_icon.pixmap(QSize(size, size), m_window->devicePixelRatioF());
            // The pixmap's size is in device pixels: 32 pixels at a ratio of 2 fill 16 logical
            // units. Dividing first keeps the icon centred at the right size on scaled screens.
            const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
            const QRectF target(QPointF(option.rect.center()) - QPointF(logical.width() / 2, logical.height() / 2),
                                logical);
            painter->drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        } else if (!m_icon.isNull() && option.rect.isValid()) {
            m_icon.paint(painter, option.rect, Qt::AlignCenter);
        }
    } else if (m_systemButtons & WindowTitleBar::BackButton) {
        m_window->style()->drawControl(QStyle::ControlElement(0xF0000010), &option, painter, m_window);
    }
}

// Null removes the widget and its host. Another widget reuses the existing host or makes one, and
// is laid out and activated only if the window is active.
void WindowTitleBarPrivate::setHostedWidget(QWidget *widget)
{
    if (widget == nullptr) {
        if (!m_hostedWidget.isNull()) {
            // The widget is detached before the host is deleted, so that the host does not go
            // while still holding it.
            m_hostedWidget->setWidget(nullptr, QRect());
            delete m_hostedWidget.data();
        }
        return;
    }
    if (m_hostedWidget.isNull()) {
        m_hostedWidget = new BackstageWidget(m_window, m_window);
        // Connected only when the host is made; doing so on each call would repeat every update.
        connect(m_hostedWidget.data(), &BackstageWidgetBase::changed, this,
                &WindowTitleBarPrivate::backstageWidgetUpdate);
    }
    m_hostedWidget->setWidget(widget, QRect());
    if (!isActive())
        return;
    updateTitleWidgetLayout();
    m_hostedWidget->activate();
}

// Shares the label rectangle between the hosted widget and the title, and leaves in m_labelRect
// what the title may use.
void WindowTitleBarPrivate::updateTitleWidgetLayout()
{
    m_labelRect = m_window != nullptr ? subControlRect(QStyle::SC_TitleBarLabel).toRect() : QRect();
    if (m_hostedWidget.isNull() || m_hostedWidget->widget() == nullptr || m_window == nullptr)
        return;
    QWidget *widget = m_hostedWidget->widget();
    const QRect label = m_labelRect;
    const int textWidth = QFontMetrics(m_window->font()).size(Qt::TextSingleLine, windowTitle()).width();
    QRect area = label;
    // Room for the whole title is kept on the side away from the widget, before the widget's own
    // size is looked at.
    if (m_widgetAlign == WindowTitleBar::WidgetAlignLeft)
        area.setRight(area.right() - textWidth);
    else
        area.setLeft(area.left() + textWidth);
    // The widget's minimum width wins over the room for the title, so a narrow caption cuts the
    // text first.
    area.setWidth(qBound(widget->minimumWidth(), area.width(), widget->maximumWidth()));
    QRect r = QStyle::alignedRect(Qt::LeftToRight,
                                  m_widgetAlign == WindowTitleBar::WidgetAlignLeft ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                                                   : (Qt::AlignRight | Qt::AlignVCenter),
                                  widget->sizeHint(), area);
    // Client alignment ignores the width hint and takes the label's full width, keeping only the
    // height found above.
    if (m_widgetAlign == WindowTitleBar::WidgetAlignClient) {
        r.setLeft(label.left());
        r.setWidth(label.width());
    }
    // The size hint can be larger than the label, so the result is cut to it and does not cover
    // the buttons.
    r = r.intersected(label);
    m_hostedWidget->setGeometry(r);
    int f = label.width() - r.width();
    if (f < 1)
        f = 0;
    if (m_widgetAlign == WindowTitleBar::WidgetAlignLeft)
        m_labelRect.setLeft(label.left() + label.width() - f - 1);
    else
        m_labelRect.setRight(label.left() + f - 1);
}

void WindowTitleBarPrivate::backstageWidgetUpdate(const QList<QRectF> &region)
{
    for (const QRectF &rect : region) {
        const QRect r = rect.toRect();
        if (r.width() != 0 && r.height() != 0)
            updateRect(r);
    }
    if (m_hostedWidget.isNull() || m_hostedWidget->widget() == nullptr)
        return;
    QWidget *widget = m_hostedWidget->widget();
    // A scroll area shows its contents in a separate viewport widget, which updating the area
    // itself would not repaint.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->update();
    const QList<QAbstractScrollArea *> areas = widget->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas)
        area->viewport()->update();
}

bool orv_blurBehindSupported()
{
    // Worked out on the first call and kept, since the system does not change while the program
    // runs. Systems other than Windows and macOS give false.
    static const bool supported = [] {
        const QOperatingSystemVersion current = QOperatingSystemVersion::current();
        return (current.type() == QOperatingSystemVersion::Windows && current >= QOperatingSystemVersion::Windows10)
            || (current.type() == QOperatingSystemVersion::MacOS
                && current >= QOperatingSystemVersion(QOperatingSystemVersion::MacOS, 10, 10));
    }();
    return supported;
}

// Gives a widget a see-through look: where the system can blur behind windows the area is cleared,
// elsewhere a blurred copy of the wallpaper is drawn.
void WindowTitleBarPrivate::paintDesktopBackground(QPainter *painter, QWidget *widget)
{
    if (m_backdropEffect == 0 || widget == nullptr || painter == nullptr)
        return;
    if (orv_blurBehindSupported()) {
        const QPainter::CompositionMode mode = painter->compositionMode();
        // Normal painting with a transparent colour would leave the old pixels; clearing removes
        // them so that the system's backdrop shows through.
        painter->setCompositionMode(QPainter::CompositionMode_Clear);
        painter->fillRect(widget->rect(), Qt::transparent);
        painter->setCompositionMode(mode);
        return;
    }
    // Scaling and blurring are costly, so the picture is made once and reused for as long as it is
    // not null.
    if (m_desktopPixmap.isNull()) {
        const QRect available = orv_availableGeometry(nullptr);
        // At least 1 by 1, because a painter cannot work on a pixmap without a size.
        QPixmap pixmap(available.size().expandedTo(QSize(1, 1)));
        pixmap.fill(Qt::transparent);
        const QImage wallpaper = orv_getDesktopImage(-1);
        if (!wallpaper.isNull()) {
            QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            const Orvane::DesktopImageAspectStyle style = orv_getDesktopAspectStyle(-1);
            QImage scaled = wallpaper;
            {
                // This painter lives in a block of its own, so that it has ended before the image
                // is handed to the blur.
                QPainter p(&image);
                switch (style) {
                case Orvane::DesktopImageStretch:
                    scaled = wallpaper.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
                    break;
                case Orvane::DesktopImageFit:
                    scaled = wallpaper.scaled(image.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
                    break;
                case Orvane::DesktopImageFill:
                    scaled = wallpaper.scaled(image.size(), Qt::KeepAspectRatioByExpanding, Qt::FastTransformation);
                    break;
                case Orvane::DesktopImageTile:
                    // The brush repeats the wallpaper over the whole image, so the single drawing
                    // below is left out for this style.
                    p.fillRect(image.rect(), QBrush(wallpaper));
                    break;
                case Orvane::DesktopImageCenter:
                    p.fillRect(image.rect(), Qt::black);
                    break;
                }
                if (style != Orvane::DesktopImageTile) {
                    // Centred, so a picture larger than the image loses both edges evenly: a
                    // square of 1000 filling 1920 by 1080 becomes 1920 by 1920 and starts at -420.
                    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, scaled.size(),
                                                             image.rect());
                    p.drawImage(target, scaled);
                }
            }
            QPainter p(&pixmap);
            qt_blurImage(&p, image, 128, false, false);
        }
        m_desktopPixmap = pixmap;
    }
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Takes the part at the widget's global position, so the picture seems to stand still as the
    // window moves.
    painter->drawPixmap(QPoint(0, 0), m_desktopPixmap, global);
}
