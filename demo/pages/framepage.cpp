// A window with the suite's own title bar, in its active, inactive and
// maximised looks, with a material pane and a search field hosted in the
// caption.
#include "../gallery.h"

#include "materialwidget.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// A colourful client area, so that the material over it shows its blur and tint.
class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The base gradient runs corner to corner through three colours, and the white slanted lines
    // go over it. Sharp lines and strong hues are what make a blur and a tint visible, so a plain
    // fill here would leave the material pane with nothing to show.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x2b, 0x6c, 0xb0));
        gradient.setColorAt(0.5, QColor(0xe8, 0x8a, 0x2a));
        gradient.setColorAt(1, QColor(0x3a, 0x9d, 0x5d));
        p.fillRect(rect(), gradient);
        p.setPen(Qt::white);
        // Lines start 40 pixels apart and each ends 60 pixels further left at the bottom. At a
        // width of 360 the last one starts at x = 330 and ends at 270, so the bottom right corner
        // has none.
        for (int x = 10; x < width(); x += 40)
            p.drawLine(x, 0, x - 60, height());
    }
};

// The sample window lives off screen; the page paints it in each look.
class FramePreview : public QWidget
{
public:
    // Builds the sample window once; every later paint reuses it. The client area is a backdrop in
    // a layout without margins, while the material pane and its label sit outside any layout and
    // take fixed geometry.
    explicit FramePreview(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_window(std::make_unique<QWidget>())
    {
        // Must be set before show(): the window then gets its layout and polish like a shown one,
        // but never appears on the desktop. render() in paintLook() needs that finished geometry.
        m_window->setAttribute(Qt::WA_DontShowOnScreen);
        m_window->setWindowTitle(QStringLiteral("Quarterly report"));
        m_window->resize(360, 220);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *backdrop = new Backdrop(m_window.get());
        layout->addWidget(backdrop);
        auto *material = new MaterialWidget(backdrop);
        material->setGeometry(20, 20, 160, 120);
        material->setTintColor(QColor(250, 250, 250));
        auto *pane = new QLabel(QStringLiteral("Material pane"), material);
        pane->setGeometry(10, 10, 140, 20);

        // paintLook() later looks this bar up with find() and uses the result straight away, so
        // the bar has to be set up here, before the first paint.
        WindowTitleBar *bar = WindowTitleBar::get(m_window.get());
        bar->setSystemButtonVisible(WindowTitleBar::DarkModeButton, true);
        auto *search = new QLineEdit;
        search->setPlaceholderText(QStringLiteral("Search"));
        search->setFixedWidth(110);
        bar->setWidget(search, WindowTitleBar::WidgetAlignRight);
        bar->show();
        m_window->show();
        bar->show();
        // Three looks at a step of 380, each 360 wide with a gap of 20. The height of 260 holds
        // the 20 pixel caption strip, the 220 pixel window and 20 to spare. Change these together
        // with the origins in paintEvent().
        setMinimumSize(3 * 380, 260);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintLook(&p, QPoint(0, 20), QStringLiteral("Active"), true, false);
        paintLook(&p, QPoint(380, 20), QStringLiteral("Inactive"), false, false);
        paintLook(&p, QPoint(760, 20), QStringLiteral("Maximised"), true, true);
    }

private:
    // Paints one look in layers: the window itself, the caption over it, the frame unless
    // maximised, then the hosted field and the title. Later layers cover earlier ones, so the
    // order matters. The real window keeps its state; what differs lives in the style options.
    void paintLook(QPainter *p, const QPoint &origin, const QString &caption, bool active, bool maximized)
    {
        p->save();
        p->setPen(palette().color(QPalette::WindowText));
        // The look's name goes into the strip above the window: for origin (380, 20) the rectangle
        // starts at (380, 0) and is 18 high, which leaves 2 pixels of air.
        p->drawText(QRect(origin - QPoint(0, 20), QSize(360, 18)), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p->translate(origin);
        // The window as it paints itself: client, frame and caption.
        m_window->render(p);

        WindowTitleBar *bar = WindowTitleBar::find(m_window.get());
        StyleOptionWindowTitleBar option;
        // Starts from the bar's real state and then overrides a few fields in this copy, so one
        // look can't leak into the next.
        bar->initStyleOption(&option);
        option.state.setFlag(QStyle::State_Active, active);
        if (!active)
            option.palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(Qt::gray));
        // The grey above went into the Inactive group alone. Making that group current lets
        // palette lookups that name no group find it too.
        option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
        if (maximized)
            option.titleBarState |= Qt::WindowMaximized;
        // With a widget in the caption the style is told to leave the title out, since its label
        // could run under the field. The title is drawn by hand at the end instead.
        if (bar->widget() != nullptr) {
            option.subControls &= ~QStyle::SC_TitleBarLabel;
            option.text.clear();
        }
        // The caption again in the look shown, through the same style hooks.
        QStyle *style = m_window->style();
        style->drawComplexControl(QStyle::CC_TitleBar, &option, p, m_window.get());
        // A maximised window has no frame, so this step is skipped for that look.
        if (!maximized) {
            StyleOptionWindowFrame frame;
            frame.initFrom(m_window.get());
            frame.state.setFlag(QStyle::State_Active, active);
            frame.palette = option.palette;
            frame.lineWidth = bar->borderThickness();
            // Left, top, right, bottom: the top margin is the title height and not the border
            // thickness, because the caption lies inside the frame's top edge.
            frame.frameMargins = QMarginsF(bar->borderThickness(), bar->titleHeight(), bar->borderThickness(),
                                           bar->borderThickness());
            frame.windowRect = QRectF(QPointF(0, 0), QSizeF(m_window->size()));
            frame.rect = m_window->rect();
            // No widget is passed, so the style has just the option to go by; that is why palette,
            // state, margins and both rectangles are filled in above.
            style->drawPrimitive(QStyle::PE_FrameWindow, &frame, p, nullptr);
        }
        if (QWidget *hosted = bar->widget()) {
            // The caption drawn above has covered the field that render() painted, so it is
            // painted once more at its own place. DrawChildren without the window background flag
            // keeps a background from being forced in around it.
            hosted->render(p, hosted->geometry().topLeft(), QRegion(), QWidget::DrawChildren);
            // The title beside the hosted field, in the look's text colour.
            StyleOptionWindowTitleBar labelOption = option;
            // The label has to be switched on again to ask for its rectangle. This is done on a
            // second copy, as the first had it removed.
            labelOption.subControls |= QStyle::SC_TitleBarLabel;
            QRect label = style->subControlRect(QStyle::CC_TitleBar, &labelOption, QStyle::SC_TitleBarLabel,
                                                m_window.get());
            // The title ends 6 pixels before the field. With the field at x = 200 and the label
            // starting at 40, the right edge is 194 and the width 155, and longer text is cut with
            // an ellipsis.
            label.setRight(hosted->geometry().left() - 6);
            p->setPen(option.palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText));
            p->drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(m_window->windowTitle(), Qt::ElideRight, label.width()));
        }
        p->restore();
    }

    // The window has no parent widget that would delete it, so this pointer owns it and, through
    // it, the backdrop, the pane and the caption's widgets.
    std::unique_ptr<QWidget> m_window;
};

QWidget *createFramePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *intro = new QLabel(QStringLiteral(
        "A window whose caption and frame the style draws (WindowTitleBar): the caption hosts a search field, "
        "the client area a material pane blurring what lies behind it."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(new FramePreview(page));
    layout->addStretch(1);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("frame", "Window frame", 13, createFramePage);
