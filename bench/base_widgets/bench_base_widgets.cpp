// The widget bases against the Qt classes they stand on:
// - PopupMenu laying out 2,000 actions (size hint and geometry) against
//   QMenu's own size hint and layout of the same actions;
// - AbstractScrollArea scrolling a painted viewport of 100,000 rows against
//   QScrollArea over a content widget that paints the same rows.
#include "abstractscrollarea.h"
#include "commonstyle.h"
#include "orvanebench.h"
#include "popupmenu.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>

namespace {

constexpr int ActionCount = 2000;
// 100,000 rows of 20 pixels make a content 2,000,000 pixels high, which is still below QWidget's
// maximum size of 16,777,215, so a real widget can be that tall.
constexpr int RowCount = 100000;
constexpr int RowHeight = 20;

// Only the rows that meet the exposed rectangle are drawn, so the cost follows the viewport and
// not RowCount. With y 0 to 299 exposed and contentTop 137, rows 6 (137 / 20) to 21 (436 / 20) are
// drawn, row 6 starting at y = -17.
void paintRows(QPainter &painter, const QRect &exposed, int contentTop, int width)
{
    // Rows of the content that meet the exposed rectangle (in content
    // coordinates, shifted by contentTop into the painter's).
    const int first = qMax(0, (exposed.top() + contentTop) / RowHeight);
    // QRect::bottom() is the last row of pixels inside the rectangle, so it needs no - 1 here. An
    // area below the content gives first > last and draws nothing.
    const int last = qMin(RowCount - 1, (exposed.bottom() + contentTop) / RowHeight);
    for (int row = first; row <= last; ++row) {
        const QRect r(0, row * RowHeight - contentTop, width, RowHeight);
        painter.fillRect(r, (row & 1) ? QColor(245, 245, 250) : Qt::white);
        painter.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter, QString::number(row));
    }
}

class RowArea : public AbstractScrollArea
{
public:
    RowArea()
    {
        // The range is set by hand because no content widget gives a height. Its end, 1,999,700,
        // matches a viewport 300 pixels high; another height needs another range and page step.
        verticalScrollBar()->setRange(0, RowCount * RowHeight - 300);
        verticalScrollBar()->setPageStep(300);
    }

protected:
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QPainter painter(viewport());
            // The cast drops the fraction of the offset, so 137.5 paints as 137 and rows start on
            // whole pixels.
            paintRows(painter, static_cast<QPaintEvent *>(event)->rect(), int(verticalOffset()), viewport()->width());
            return true;
        }
        return AbstractScrollArea::viewportEvent(event);
    }
};

class RowContent : public QWidget
{
public:
    RowContent() { setFixedSize(300, RowCount * RowHeight); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // contentTop is 0 because the widget is as tall as the content: its own coordinates are
        // already content coordinates.
        paintRows(painter, event->rect(), 0, width());
    }
};

void fill(QMenu &menu)
{
    for (int i = 0; i < ActionCount; ++i)
        menu.addAction(QStringLiteral("Action number %1").arg(i));
}

} // namespace

class BenchBaseWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void popupMenuLayout();
    void scrollAreaScrolling();

private:
    // Takes in a result from every timed round, so that the measured work has a use and is not
    // optimised away.
    qint64 m_sink = 0;
};

void BenchBaseWidgets::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    CommonStyle::ensureStyle();
}

void BenchBaseWidgets::popupMenuLayout()
{
    // Both menus lay out anew on every round: an invalid resize marks QMenu's
    // items dirty, as a change of font or actions would.
    QMenu peerMenu;
    fill(peerMenu);
    const double peer = OrvaneBench::nsPerCall([&]() {
        QResizeEvent dirty{ QSize(), QSize() };
        QApplication::sendEvent(&peerMenu, &dirty);
        const QSize hint = peerMenu.sizeHint();
        // Resizing to a size the menu already has sends no event, hence the explicit resize event
        // at the start of each round.
        peerMenu.resize(hint);
        m_sink += hint.width() + peerMenu.actionGeometry(peerMenu.actions().last()).bottom();
    });

    PopupMenu menu;
    fill(menu);
    menu.setMaxItemCount(25);
    const double ours = OrvaneBench::nsPerCall([&]() {
        QResizeEvent dirty{ QSize(), QSize() };
        QApplication::sendEvent(&menu, &dirty);
        const QSize hint = menu.sizeHint();
        menu.resize(hint);
        // The layout is requested inside the timed call, before the last action's geometry is
        // read.
        menu.updateLayout();
        m_sink += hint.width() + menu.actionGeometry(menu.actions().last()).bottom();
    });
    OrvaneBench::report(QStringLiteral("PopupMenu layout of 2,000 actions"), ours,
                        QStringLiteral("QMenu size hint and layout"), peer, QStringLiteral("<= 1.2"));
}

void BenchBaseWidgets::scrollAreaScrolling()
{
    QImage image(QSize(300, 300), QImage::Format_ARGB32_Premultiplied);
    const int maxOffset = RowCount * RowHeight - 300;

    QScrollArea peerArea;
    // Without scroll bars and frame, the viewport fills the whole 300 x 300 area and matches the
    // image; the other area is set up alike.
    peerArea.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    peerArea.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    peerArea.setFrameShape(QFrame::NoFrame);
    peerArea.setWidget(new RowContent);
    peerArea.resize(300, 300);
    int peerOffset = 0;
    const double peer = OrvaneBench::nsPerCall([&]() {
        // 137 is no multiple of the row height, so successive rounds cut the rows at different
        // heights. The remainder keeps the offset in range: 1,999,652 is followed by 89.
        peerOffset = (peerOffset + 137) % maxOffset;
        peerArea.verticalScrollBar()->setValue(peerOffset);
        // render() paints at once, child widgets included, although the area is never shown.
        peerArea.viewport()->render(&image);
        m_sink += image.pixel(5, 5);
    });

    RowArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFrameShape(QFrame::NoFrame);
    area.resize(300, 300);
    int offset = 0;
    const double ours = OrvaneBench::nsPerCall([&]() {
        offset = (offset + 137) % maxOffset;
        // The half pixel exercises a fractional offset, yet the rows painted are those of the
        // whole offset. The largest value, 1,999,699.5, stays within the scroll bar's range.
        area.setVerticalOffset(offset + 0.5);
        area.viewport()->render(&image);
        m_sink += image.pixel(5, 5);
    });
    OrvaneBench::report(QStringLiteral("AbstractScrollArea scrolling 100,000 painted rows"), ours,
                        QStringLiteral("QScrollArea over the same rows"), peer, QStringLiteral("<= 1.2"));
}

QTEST_MAIN(BenchBaseWidgets)
#include "bench_base_widgets.moc"
