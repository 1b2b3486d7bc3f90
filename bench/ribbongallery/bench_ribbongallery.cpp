// A ribbon gallery of 10,000 items of 64x48 in a 300 px wide view: laid out,
// then scrolled page by page with a repaint after each page, against a
// QListView in icon mode over the same items at the same size. Then items
// added one call each to a gallery on screen, at 2,000 and 8,000 items,
// against rows appended to the list view's model.
#include "orvanebench.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <memory>
#include <vector>

class BenchRibbonGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutAndPages();
    void itemsAdded();

private:
    qint64 m_sink = 0;
};

namespace {

constexpr int itemCount = 10000;
const QSize itemSize(64, 48);
const QSize viewSize(300, 200);

QList<QIcon> icons()
{
    QList<QIcon> list;
    for (int i = 0; i < 16; ++i) {
        QPixmap pixmap(itemSize);
        pixmap.fill(QColor::fromHsv(i * 22, 160, 200));
        list.append(QIcon(pixmap));
    }
    return list;
}

// Scrolls one page down, from the top again after the last, and paints.
template <typename View>
void nextPage(View *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    if (bar->value() >= bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    else
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    view->viewport()->repaint();
}

} // namespace

void BenchRibbonGallery::layoutAndPages()
{
    const QList<QIcon> pictures = icons();

    auto gallery = std::make_unique<RibbonGallery>();
    gallery->setAttribute(Qt::WA_DontShowOnScreen);
    gallery->resize(viewSize);
    gallery->show();
    RibbonGalleryGroup group;
    group.setSize(itemSize);
    for (int i = 0; i < itemCount; ++i)
        group.addItem(QStringLiteral("Item %1").arg(i), pictures.at(i % pictures.size()));

    auto list = std::make_unique<QListView>();
    list->setAttribute(Qt::WA_DontShowOnScreen);
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setGridSize(itemSize);
    list->setIconSize(itemSize);
    list->setSpacing(0);
    list->resize(viewSize);
    list->show();
    QStandardItemModel model;
    for (int i = 0; i < itemCount; ++i) {
        auto *item = new QStandardItem(pictures.at(i % pictures.size()), QString());
        item->setToolTip(QStringLiteral("Item %1").arg(i));
        model.appendRow(item);
    }

    // Laying out all items for the view's width.
    bool attached = false;
    const double oursLayout = OrvaneBench::nsOnce([&]() {
        if (!attached) {
            gallery->setGalleryGroup(&group);
            attached = true;
        }
        gallery->updateLayout();
        m_sink += gallery->verticalScrollBar()->maximum();
    });
    bool modelSet = false;
    const double peerLayout = OrvaneBench::nsOnce([&]() {
        if (!modelSet) {
            list->setModel(&model);
            modelSet = true;
        }
        list->doItemsLayout();
        m_sink += list->verticalScrollBar()->maximum();
    });
    QCOMPARE(gallery->itemCount(), itemCount);
    QVERIFY(gallery->verticalScrollBar()->maximum() > 0);
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    OrvaneBench::report(QStringLiteral("ribbon gallery layout, 10,000 items of 64x48 in 300 px"), oursLayout,
                        QStringLiteral("QListView (icon mode)"), peerLayout, QStringLiteral("<= 1"));

    // Page by page, with a repaint each time.
    const int before = gallery->verticalScrollBar()->value();
    nextPage(gallery.get());
    QVERIFY(gallery->verticalScrollBar()->value() != before);
    const double oursPages = OrvaneBench::nsPerCall([&]() {
        nextPage(gallery.get());
        m_sink += gallery->verticalScrollBar()->value();
    });
    const double peerPages = OrvaneBench::nsPerCall([&]() {
        nextPage(list.get());
        m_sink += list->verticalScrollBar()->value();
    });
    OrvaneBench::report(QStringLiteral("ribbon gallery page scroll and repaint, 10,000 items"), oursPages,
                        QStringLiteral("QListView (icon mode)"), peerPages, QStringLiteral("<= 1"));
    QVERIFY(m_sink != 0);
}

namespace {

// Prints how a time grows from the small count to the large one, against
// the growth of the count itself.
void reportGrowth(const QString &name, double smallNs, double largeNs, int small, int large, const QString &goal)
{
    const double growth = largeNs / smallNs;
    QTextStream out(stdout);
    out << "RESULT " << name << ", growth from " << small << " to " << large << ": ours "
        << QString::number(growth, 'f', 2) << "x for " << QString::number(double(large) / small, 'f', 2)
        << "x the items (goal " << goal << ')' << Qt::endl;
}

} // namespace

void BenchRibbonGallery::itemsAdded()
{
    const QList<QIcon> pictures = icons();
    std::unique_ptr<RibbonGallery> gallery;
    std::unique_ptr<RibbonGalleryGroup> group;
    std::unique_ptr<QListView> list;
    std::unique_ptr<QStandardItemModel> model;
    // A shown gallery on an empty group, each time afresh.
    const auto newGallery = [&] {
        gallery.reset();
        group = std::make_unique<RibbonGalleryGroup>();
        group->setSize(itemSize);
        gallery = std::make_unique<RibbonGallery>();
        gallery->setAttribute(Qt::WA_DontShowOnScreen);
        gallery->resize(viewSize);
        gallery->show();
        gallery->setGalleryGroup(group.get());
    };
    const auto newList = [&] {
        list.reset();
        model = std::make_unique<QStandardItemModel>();
        list = std::make_unique<QListView>();
        list->setAttribute(Qt::WA_DontShowOnScreen);
        list->setViewMode(QListView::IconMode);
        list->setUniformItemSizes(true);
        list->setGridSize(itemSize);
        list->setIconSize(itemSize);
        list->resize(viewSize);
        list->setModel(model.get());
        list->show();
    };
    const int counts[2] = { 2000, 8000 };
    const auto fillGallery = [&](int count) {
        newGallery();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            group->addItem(QStringLiteral("Item %1").arg(i), pictures.at(i % pictures.size()));
        return double(timer.nsecsElapsed());
    };
    const auto fillList = [&](int count) {
        newList();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            auto *item = new QStandardItem(pictures.at(i % pictures.size()), QString());
            item->setToolTip(QStringLiteral("Item %1").arg(i));
            model->appendRow(item);
        }
        return double(timer.nsecsElapsed());
    };
    // The counts and the peer take turns, nine times, so that other work on
    // the machine weighs on all of them alike; the medians are reported.
    std::vector<double> ourSamples[2];
    std::vector<double> peerSamples[2];
    for (int sample = 0; sample < 9; ++sample) {
        for (int k = 0; k < 2; ++k) {
            ourSamples[k].push_back(fillGallery(counts[k]));
            QCOMPARE(gallery->itemCount(), counts[k]);
            // Laid out as they came: the gallery scrolls to its last rows.
            QVERIFY(gallery->verticalScrollBar()->maximum() > 0);
            m_sink += gallery->verticalScrollBar()->maximum();
            peerSamples[k].push_back(fillList(counts[k]));
            QCOMPARE(model->rowCount(), counts[k]);
        }
    }
    const auto median = [](std::vector<double> &samples) {
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        return samples[samples.size() / 2];
    };
    double ours[2] = {};
    double peer[2] = {};
    for (int k = 0; k < 2; ++k) {
        ours[k] = median(ourSamples[k]);
        peer[k] = median(peerSamples[k]);
        OrvaneBench::report(QStringLiteral("ribbon gallery items added one by one, %1 items").arg(counts[k]), ours[k],
                            QStringLiteral("QStandardItemModel rows appended under a QListView"), peer[k]);
    }
    reportGrowth(QStringLiteral("ribbon gallery items added one by one"), ours[0], ours[1], counts[0], counts[1],
                 QStringLiteral("<= 5x"));
    reportGrowth(QStringLiteral("QStandardItemModel rows appended under a QListView"), peer[0], peer[1], counts[0],
                 counts[1], QStringLiteral("none, for comparison"));
    QVERIFY(m_sink != 0);
}

QTEST_MAIN(BenchRibbonGallery)
#include "bench_ribbongallery.moc"
