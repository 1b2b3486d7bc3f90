// The grid's rendering framework on its own: a small tree of primitives on a
// GraphicControl hosted like the grid's viewport, with a header row that
// follows the mouse, a scrolled panel of cells with both scroll bars, a cell
// fading in (held half way until "Play fade" runs it on the real clock) and
// an embedded line edit.
#include "../gallery.h"

#include "effects.h"
#include "embedgraphicprimitive.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Length of the held fade, in the units of the page's clock. The held clock is moved to half of
// it, 300 / 2 = 150, while the Play button runs a fade four times as long, 1200.
const int FadeDuration = 300;

// A flat tile with a caption; lighter while the mouse is over it, and faded
// in through its smooth effect when it has one.
class TilePrimitive : public GraphicPrimitive
{
public:
    // The rectangle is final for a cell, but provisional for a header: layoutTree() replaces its
    // position and height and reads back only the width given here.
    TilePrimitive(GraphicPrimitive *parent, const QRect &rect, const QString &text, const QColor &color)
        : GraphicPrimitive(parent), m_text(text), m_color(color)
    {
        setRect(rect);
        setBorder(0, 1, 0, 1);
        setBorderColor(color.darker(140));
    }

    void paintEvent(QPainter &painter) override
    {
        // Both lookups can come back null, when there is no effects engine or no effect for this
        // tile; the tile is then painted at the painter's own opacity.
        const SmoothEffect *fade = effects() ? effects()->smoothEffect(this) : nullptr;
        // Multiplies instead of overwriting, so an opacity already set on the painter still
        // counts: 0.8 with a progress of 0.5 gives 0.4. It is set before the drawing below, so
        // fill, outline and caption fade together.
        if (fade)
            painter.setOpacity(painter.opacity() * const_cast<SmoothEffect *>(fade)->progress());
        const QColor fill = isMouseOver() ? m_color.lighter(125) : m_color;
        painter.fillRect(QRect(QPoint(0, 0), size()), fill);
        if (isMouseOver()) {
            painter.setPen(QPen(m_color.darker(180), 2));
            // The pen is 2 wide and centred on its path, so the path is inset by 1 to keep the
            // stroke inside the tile: at a width of 96 the right edge runs at 95 and covers 94 to
            // 96.
            painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
        }
        // Chooses the caption colour from the base colour, not the hover fill, so it does not flip
        // under the mouse. The header blue (70, 96, 140) has a lightness of 105 and gets white
        // text; the pale cells get black.
        painter.setPen(m_color.lightness() > 140 ? Qt::black : Qt::white);
        painter.drawText(boundedRect().adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }
    // The hover handlers keep no state of their own: they ask for a repaint, and paintEvent()
    // reads isMouseOver() again.
    void mouseOverEvent(const QPoint &) override { update(); }
    void mouseOutEvent() override { update(); }

private:
    QString m_text;
    QColor m_color;
};

// A panel that paints its background and a frame.
class PanelPrimitive : public ScrollableGraphicPrimitive
{
public:
    explicit PanelPrimitive(GraphicPrimitive *parent) : ScrollableGraphicPrimitive(parent)
    {
        setBorder(1);
        setBorderColor(QColor(120, 130, 150));
    }
    void paintEvent(QPainter &painter) override { painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white); }
    // The new offset is not needed here; a scroll on either axis just repaints the panel.
    void scrollXEvent(int) override { update(); }
    void scrollYEvent(int) override { update(); }
};

class RootPrimitive : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    void paintEvent(QPainter &painter) override
    {
        painter.fillRect(QRect(QPoint(0, 0), size()), QColor(236, 239, 244));
    }
};

// Hosts the control as the grid does: as a scroll area's viewport, so the
// primitives' scroll bars take the area's bar sizes.
class PrimitivesArea : public QAbstractScrollArea
{
public:
    PrimitivesArea()
    {
        control = new GraphicControl;
        // The scroll area takes ownership of its viewport, so the control lives as long as the
        // area. Being the viewport also routes the control's events through viewportEvent() first.
        setViewport(control);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedSize(640, 360);
    }
    GraphicControl *control;
    // A null point means no hover is simulated. QPoint() equals (0, 0), so that corner cannot
    // serve as a hover position.
    QPoint hoverPoint;

protected:
    bool viewportEvent(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Paint:
        case QEvent::Wheel:
            // Returning false lets the event go on to the control's own handlers; the base class
            // would have handed these events to the scroll area instead.
            e->setAccepted(false);
            return false;
        case QEvent::Resize: {
            e->setAccepted(false);
            // The control takes the new size first, because layoutTree() works from its rectangle.
            // Returning true then stops Qt from delivering the same resize to the control a second
            // time.
            control->event(e);
            layoutTree();
            return true;
        }
        default:
            return QAbstractScrollArea::viewportEvent(e);
        }
    }

public:
    // The page function fills in the panel, the headers and the editor while the area is still
    // hidden. They must be set before the first resize arrives, since layoutTree() uses panel and
    // editor without a null check.
    PanelPrimitive *panel = nullptr;
    QList<GraphicPrimitive *> headers;
    EmbedGraphicPrimitive *editor = nullptr;

    // Places headers, panel and editor from top to bottom. For a control of 640 by 360, the panel
    // starts at y = 44 with a height of 360 - 28 - 6 - 10 - 46 = 270 and ends at 314; the editor
    // starts at 324, which leaves a gap of 10.
    void layoutTree()
    {
        const QRect area = control->rect();
        const int headerHeight = 28;
        int x = 10;
        for (GraphicPrimitive *h : std::as_const(headers)) {
            // Headers follow each other in list order without gaps; widths of 150, 110, 90 and 150
            // put them at x = 10, 160, 270 and 360.
            h->setRect(QRect(x, 10, h->width(), headerHeight));
            x += h->width();
        }
        editor->setRect(QRect(10, area.height() - 36, qMin(320, area.width() - 20), 26));
        panel->setRect(QRect(10, 10 + headerHeight + 6, area.width() - 20,
                             area.height() - headerHeight - 6 - 10 - 46));
        control->updateLayout();
        // Show the tree as a pointer over one header would leave it.
        if (!hoverPoint.isNull())
            control->mouseOverUpdate(hoverPoint, true);
        control->layoutUpdated();
        control->update();
    }
};

QWidget *createPrimitivesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral(
        "A tree of primitives on one widget: header tiles that follow the mouse, a panel that scrolls its "
        "cells with both scroll bars, a cell fading in and an embedded line edit.")));

    auto *area = new PrimitivesArea;
    GraphicControl *control = area->control;
    auto *root = new RootPrimitive(control, nullptr);
    control->setRoot(root);

    const QStringList captions = {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Size"),
                                  QStringLiteral("Modified")};
    // Runs parallel to captions: the loop indexes both lists with the same i, so a new caption
    // needs a width here.
    const QList<int> widths = {150, 110, 90, 150};
    for (int i = 0; i < captions.size(); ++i) {
        auto *header = new TilePrimitive(root, QRect(0, 0, widths[i], 28), captions[i], QColor(70, 96, 140));
        area->headers << header;
    }
    // Lands in the second header, "Kind": x = 190 lies between 160 and 270, y = 24 between 10 and
    // 38. Changing the first width or the header position in layoutTree() moves the target.
    area->hoverPoint = QPoint(10 + 150 + 30, 10 + 14);

    auto *panel = new PanelPrimitive(root);
    area->panel = panel;
    const int rows = 30;
    const int columns = 12;
    const QSize cell(96, 24);
    GraphicPrimitive *fading = nullptr;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The hue moves 18 degrees per column and wraps at 360, so column 9 gets 362 % 360 =
            // 2. Odd rows are slightly stronger and darker, which makes the stripes.
            const QColor color = QColor::fromHsv((200 + c * 18) % 360, 30 + (r % 2) * 20, 250 - (r % 2) * 12);
            auto *tile = new TilePrimitive(panel, QRect(c * cell.width(), r * cell.height(), cell.width(),
                                                        cell.height()),
                                           QStringLiteral("R%1 C%2").arg(r + 1).arg(c + 1), color);
            if (r == 2 && c == 1)
                fading = tile;
        }
    }
    // The cells cover 12 * 96 = 1152 by 30 * 24 = 720, more than the panel's room in both
    // directions, so both scroll bars are needed.
    panel->setViewSize(QSize(columns * cell.width(), rows * cell.height()));
    panel->setOverflow(ScrollableGraphicPrimitive::OverflowAuto);

    auto *embed = new EmbedGraphicPrimitive(root);
    area->editor = embed;
    auto *edit = new QLineEdit;
    edit->setText(QStringLiteral("An embedded line edit"));
    embed->setWidget(edit);

    // The fade is held half way on a clock of the page's own until played.
    Effects *engine = control->effects();
    // Shared because the clock function outlives this call: the lambda holds its own reference,
    // while the local one can still move the time after the fade has started.
    auto held = std::make_shared<qint64>(0);
    engine->setClock([held] { return *held; });
    auto *fade = new SmoothEffect(fading);
    engine->addSmoothEffect(fade);
    // Started while the held clock still reads 0; the step to 150 comes after it, which leaves the
    // fade at half of its 300.
    fade->start(FadeDuration);
    *held = FadeDuration / 2;

    auto *play = new QPushButton(QStringLiteral("Play fade"));
    // The control is the connection's context, so the captured engine and tile are not used by a
    // click after the control is gone.
    QObject::connect(play, &QPushButton::clicked, control, [engine, fading] {
        engine->setClock(Effects::Clock());
        // Looked up on each click instead of captured, because the engine may no longer have an
        // effect for the tile; a new one is then added before it is started.
        SmoothEffect *effect = engine->smoothEffect(fading);
        if (!effect) {
            effect = new SmoothEffect(fading);
            engine->addSmoothEffect(effect);
        }
        effect->start(FadeDuration * 4);
    });

    auto *row = new QHBoxLayout;
    row->addWidget(area);
    row->addStretch();
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(play);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // Scrolled a little so the offsets show.
    QObject::connect(panel->scrollVer(), &QScrollBar::rangeChanged, panel->scrollVer(), [panel](int, int max) {
        if (max > 0 && panel->scrollVer()->value() == 0)
            panel->scrollVer()->setValue(qMin(max, 30));
    });
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("primitives", "Grid primitives", 45, createPrimitivesPage);
