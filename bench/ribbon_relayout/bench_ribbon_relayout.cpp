// Relayout of a ribbon page of 12 groups and 80 controls on a one-pixel width
// step that changes the size of a group, against a QToolBar of the same 80
// actions relaid out at the same widths.
#include "orvanebench.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

#include <memory>

class BenchRibbonRelayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relayoutOnResize();

private:
    qint64 m_sink = 0;
};

namespace {

QIcon icon(int index)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((index * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

} // namespace

void BenchRibbonRelayout::relayoutOnResize()
{
    auto host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    auto *bar = new RibbonBar(host.get());
    RibbonPage *page = bar->addPage(QStringLiteral("Home"));
    QList<QAction *> actions;
    bar->beginUpdate();
    int control = 0;
    for (int g = 0; g < 12; ++g) {
        RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g));
        const int count = g < 8 ? 7 : 6;
        for (int i = 0; i < count; ++i, ++control) {
            const Qt::ToolButtonStyle style = i < 2 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
            actions.append(group->addAction(icon(control), QStringLiteral("Command %1").arg(control), style));
        }
    }
    bar->endUpdate();
    QCOMPARE(control, 80);
    host->resize(6000, 200);
    host->show();
    bar->setGeometry(0, 0, 6000, bar->sizeHint().height());

    // The width at which every group is large, and one pixel less, where the
    // last group takes its next size.
    RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
    const QMargins margins = RibbonBarPrivate::get(bar)->pageMargins();
    const int wide = pd->contentWidth() + margins.left() + margins.right();
    const int narrow = wide - 1;
    RibbonGroup *last = page->group(11);
    bar->resize(wide, bar->height());
    QCOMPARE(int(RibbonGroupPrivate::get(last)->storedSize()), 1);
    bar->resize(narrow, bar->height());
    QCOMPARE(int(RibbonGroupPrivate::get(last)->storedSize()), 2);

    const int passes = RibbonBarPrivate::get(bar)->m_layoutPassCount;
    int width = wide;
    const double oursNs = OrvaneBench::nsPerCall([&]() {
        width = width == wide ? narrow : wide;
        bar->resize(width, bar->height());
        m_sink += last->width();
    });
    QVERIFY(RibbonBarPrivate::get(bar)->m_layoutPassCount > passes);

    // The peer: a tool bar with the same actions, relaid out at the same widths.
    auto toolHost = std::make_unique<QWidget>();
    toolHost->setAttribute(Qt::WA_DontShowOnScreen);
    auto *toolBar = new QToolBar(toolHost.get());
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction *action : std::as_const(actions))
        toolBar->addAction(action->icon(), action->text());
    toolHost->resize(6000, 200);
    toolHost->show();
    toolBar->setGeometry(0, 0, wide, toolBar->sizeHint().height());
    const double peerNs = OrvaneBench::nsPerCall([&]() {
        width = width == wide ? narrow : wide;
        toolBar->resize(width, toolBar->height());
        m_sink += toolBar->width();
    });

    OrvaneBench::report(QStringLiteral("ribbon relayout, 12 groups / 80 controls, one size step"), oursNs,
                        QStringLiteral("QToolBar"), peerNs, QStringLiteral("<= 2"));
    QVERIFY(m_sink != 0);
}

QTEST_MAIN(BenchRibbonRelayout)
#include "bench_ribbon_relayout.moc"
