// The standard file and folder icons in a long list, as QFileSystemModel
// gives them (one icon of each kind, shared by every row): a list of 10,000
// files scrolled page by page under the suite's style engine over Fusion,
// which draws its standard icons legible on the theme's grounds, against
// Fusion itself in the same run; the same at four times the files; and the
// suite's shipped styles against Fusion for a view of the whole.
#include "commonstyle.h"
#include "office2016style.h"
#include "orvanebench.h"
#include "windowsuistyle.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>

#include <algorithm>
#include <functional>
#include <memory>

#include <time.h>

namespace {

using StyleFactory = std::function<QStyle *()>;

QStyle *engineOverFusion()
{
    return new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QStyle *fusion()
{
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

// The processor time this thread has used, in nanoseconds: on a machine
// busy with other work the wall clock also counts the time others take.
double threadNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Nanoseconds to scroll a list of the files from top to bottom, a page at a
// time, painting each page, the least of a few scrolls; the style is the
// application's, as the view's icons are asked of it.
double scrollList(const StyleFactory &factory, int files, int runs = 3)
{
    QApplication::setStyle(factory());
    QStyle *style = QApplication::style();
    const QIcon file = style->standardIcon(QStyle::SP_FileIcon);
    const QIcon folder = style->standardIcon(QStyle::SP_DirIcon);
    QStandardItemModel model;
    QList<QStandardItem *> items;
    items.reserve(files);
    for (int i = 0; i < files; ++i) {
        const bool directory = i % 8 == 0;
        items.append(new QStandardItem(directory ? folder : file,
                                       directory ? QStringLiteral("Folder %1").arg(i)
                                                 : QStringLiteral("Document %1.txt").arg(i)));
    }
    model.invisibleRootItem()->appendColumn(items);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(320, 640);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 0;
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = view.verticalScrollBar();
    double least = 0;
    for (int run = 0; run < runs; ++run) {
        bar->setValue(0);
        view.render(&image);
        const double start = threadNs();
        for (int value = bar->pageStep(); value < bar->maximum() + bar->pageStep(); value += bar->pageStep()) {
            bar->setValue(value);
            view.render(&image);
        }
        const double spent = threadNs() - start;
        least = run == 0 ? spent : std::min(least, spent);
    }
    return least;
}

// Ours and the peer in turn, the least of each.
QPair<double, double> inTurn(const StyleFactory &ours, const StyleFactory &peer, int files)
{
    double oursNs = 0;
    double peerNs = 0;
    for (int round = 0; round < 2; ++round) {
        const double a = scrollList(ours, files);
        const double b = scrollList(peer, files);
        oursNs = round == 0 ? a : std::min(oursNs, a);
        peerNs = round == 0 ? b : std::min(peerNs, b);
    }
    return { oursNs, peerNs };
}

} // namespace

class bench_LegibleIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void scrollFileList();
    void scrollFileListUnderShippedStyles();
};

void bench_LegibleIcons::cleanupTestCase()
{
    QApplication::setStyle(fusion());
}

void bench_LegibleIcons::scrollFileList()
{
    // Each once untimed: both start from a warm font and glyph cache.
    scrollList(engineOverFusion, 500, 1);
    scrollList(fusion, 500, 1);
    const auto [ours, peer] = inTurn(engineOverFusion, fusion, 10000);
    OrvaneBench::report(QStringLiteral("scroll 10,000 files with their standard icons (processor time)"), ours,
                        QStringLiteral("Fusion"), peer, QStringLiteral("<= 1.5"));
    const auto [four, peerFour] = inTurn(engineOverFusion, fusion, 40000);
    QTextStream(stdout) << "RESULT growth at 4x the files (10,000 -> 40,000): ours "
                        << QString::number(ours > 0 ? four / ours : 0, 'f', 2) << "x, Fusion "
                        << QString::number(peer > 0 ? peerFour / peer : 0, 'f', 2) << "x (goal: about 4x, linear)"
                        << Qt::endl;
}

void bench_LegibleIcons::scrollFileListUnderShippedStyles()
{
    const QList<QPair<QString, StyleFactory>> styles = {
        { QStringLiteral("Office2016Style"), [] { return new Office2016Style; } },
        { QStringLiteral("WindowsUIStyle"), [] { return new WindowsUIStyle; } },
    };
    for (const auto &style : styles) {
        scrollList(style.second, 500, 1);
        const auto [ours, peer] = inTurn(style.second, fusion, 10000);
        OrvaneBench::report(QStringLiteral("scroll 10,000 files under ") + style.first + QStringLiteral(" (processor time)"),
                            ours, QStringLiteral("Fusion"), peer);
    }
}

QTEST_MAIN(bench_LegibleIcons)
#include "bench_legible_icons.moc"
