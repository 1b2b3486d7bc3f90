// What every style request pays for passing through CommonStyle: requests
// that no hook answers, through CommonStyle over Fusion, against a bare
// QProxyStyle over Fusion measured in the same run.
#include "commonstyle.h"
#include "orvanebench.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <memory>

namespace {

// Each timed run asks for all eight, so a reported time covers eight requests, and the "x8" in the
// report's name has to follow the length of this list.
const QStyle::PixelMetric metrics[] = {
    QStyle::PM_ButtonMargin,   QStyle::PM_DefaultFrameWidth, QStyle::PM_ScrollBarExtent,
    QStyle::PM_SmallIconSize,  QStyle::PM_IndicatorWidth,    QStyle::PM_MenuPanelWidth,
    QStyle::PM_ToolBarIconSize, QStyle::PM_SplitterWidth,
};

// Also eight entries behind an "x8" in the report; a hint added here changes what that row means.
const QStyle::StyleHint hints[] = {
    QStyle::SH_EtchDisabledText,      QStyle::SH_UnderlineShortcut, QStyle::SH_Menu_Scrollable,
    QStyle::SH_ComboBox_Popup,        QStyle::SH_ScrollBar_Transient, QStyle::SH_ItemView_ShowDecorationSelected,
    QStyle::SH_ToolButtonStyle,       QStyle::SH_Widget_Animation_Duration,
};

// A volatile store must be kept by the compiler, and with it the sum and the style calls that feed
// it.
volatile int sink = 0;

} // namespace

// The two styles and the widget live from initTestCase to cleanupTestCase, so building them falls
// in no measured time.
class bench_StyleOverhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pixelMetric();
    void styleHint();
    void drawFrameLineEdit();

private:
    std::unique_ptr<CommonStyle> m_ours;
    std::unique_ptr<QProxyStyle> m_peer;
    std::unique_ptr<QLineEdit> m_widget;
};

void bench_StyleOverhead::initTestCase()
{
    // A QProxyStyle owns its base style and deletes it, so each wrapper gets a Fusion instance of
    // its own.
    m_ours = std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    m_peer = std::make_unique<QProxyStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    // The line edit is not shown: it serves as the widget argument of the requests and fills in
    // the frame option.
    m_widget = std::make_unique<QLineEdit>();
}

void bench_StyleOverhead::cleanupTestCase()
{
    // Reset by hand, while the application object that widgets need still exists.
    m_widget.reset();
    m_ours.reset();
    m_peer.reset();
}

void bench_StyleOverhead::pixelMetric()
{
    const QWidget *widget = m_widget.get();
    // Taking a plain QStyle pointer sends both styles through the same virtual call, so the times
    // differ by the styles' own work.
    const auto run = [widget](const QStyle *style) {
        int sum = 0;
        for (const QStyle::PixelMetric metric : metrics)
            sum += style->pixelMetric(metric, nullptr, widget);
        sink = sum;
    };
    const double ours = OrvaneBench::nsPerCall([&] { run(m_ours.get()); });
    const double peer = OrvaneBench::nsPerCall([&] { run(m_peer.get()); });
    // If the two disagreed here, CommonStyle would be answering this metric itself and the row
    // would not measure a declined request.
    QCOMPARE(m_ours->pixelMetric(QStyle::PM_ScrollBarExtent), m_peer->pixelMetric(QStyle::PM_ScrollBarExtent));
    OrvaneBench::report(QStringLiteral("declined pixelMetric x8"), ours, QStringLiteral("QProxyStyle(Fusion)"),
                        peer, QStringLiteral("<= 1.5"));
}

void bench_StyleOverhead::styleHint()
{
    const QWidget *widget = m_widget.get();
    // No option and no return data are passed, so a style has the hint and the widget alone to
    // answer from.
    const auto run = [widget](const QStyle *style) {
        int sum = 0;
        for (const QStyle::StyleHint hint : hints)
            sum += style->styleHint(hint, nullptr, widget, nullptr);
        sink = sum;
    };
    const double ours = OrvaneBench::nsPerCall([&] { run(m_ours.get()); });
    const double peer = OrvaneBench::nsPerCall([&] { run(m_peer.get()); });
    OrvaneBench::report(QStringLiteral("declined styleHint x8"), ours, QStringLiteral("QProxyStyle(Fusion)"), peer,
                        QStringLiteral("<= 1.5"));
}

void bench_StyleOverhead::drawFrameLineEdit()
{
    QImage image(160, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // One painter stays open over both measurements, so beginning and ending a painter is in
    // neither time.
    QPainter painter(&image);
    QStyleOptionFrame option;
    option.initFrom(m_widget.get());
    // The rectangle taken from the widget is replaced, so that the frame fills the image whatever
    // size the line edit has.
    option.rect = image.rect();
    option.lineWidth = 1;
    option.state |= QStyle::State_Sunken;
    const QWidget *widget = m_widget.get();
    const auto run = [&](const QStyle *style) { style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, widget); };
    const double ours = OrvaneBench::nsPerCall([&] { run(m_ours.get()); });
    const double peer = OrvaneBench::nsPerCall([&] { run(m_peer.get()); });
    painter.end();
    OrvaneBench::report(QStringLiteral("declined drawPrimitive(PE_FrameLineEdit)"), ours,
                        QStringLiteral("QProxyStyle(Fusion)"), peer, QStringLiteral("<= 1.5"));
}

QTEST_MAIN(bench_StyleOverhead)
#include "bench_style_overhead.moc"
