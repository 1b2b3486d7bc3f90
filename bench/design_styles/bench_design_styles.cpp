// The design-driven styles against Fusion on the same widgets, in one run:
// painting a 50 x 10 table view, scroll-bar geometry as a drag asks for it,
// polishing and laying out 200 widgets; and loading the Fast Infoset design
// against its XML twin.
#include "orvanebench.h"
#include "windowsuistyle.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// Each slot runs one workload on two sides and hands both figures to report, which prints the
// ratio without enforcing the goal. Three slots wrap the workload in a local lambda that takes the
// style, so WindowsUIStyle and Fusion go through identical code; the last one loads the same
// design from two encodings into a single style object. The styles are created before measuring
// and outlive the widgets that use them, as they must, because setStyle does not take ownership.
class bench_DesignStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintTableView();
    void scrollBarDrag();
    void polishAndLayOut();
    void loadDesign();
};

void bench_DesignStyles::paintTableView()
{
    // Filled once outside the timed part and shared by both measurements; the views do not own it.
    QStandardItemModel model(50, 10);
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 10; ++column)
            model.setData(model.index(row, column), QStringLiteral("R%1C%2").arg(row).arg(column));
    }
    auto measure = [&](QStyle *style) {
        QTableView view;
        view.setStyle(style);
        view.setModel(&model);
        view.resize(900, 1500);
        view.selectRow(3);
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        // The view is never shown. nsPerCall makes one untimed call first, so the polishing and
        // layout that the first render triggers stay out of the five samples.
        return OrvaneBench::nsPerCall([&] { view.render(&image); }, 5, 300);
    };
    WindowsUIStyle design;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const double ours = measure(&design);
    const double peer = measure(fusion.get());
    OrvaneBench::report(QStringLiteral("paint a 50 x 10 QTableView"), ours, QStringLiteral("Fusion"), peer,
                        QStringLiteral("<= 2"));
}

void bench_DesignStyles::scrollBarDrag()
{
    auto measure = [](QStyle *style) {
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(style);
        bar.setRange(0, 10000);
        bar.resize(16, 600);
        QStyleOptionSlider option;
        // Copies the bar's current size and state, so it has to follow resize; the slider fields
        // are then set by hand.
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 10000;
        option.pageStep = 100;
        option.subControls = QStyle::SC_All;
        // The figure covers 1,000 pairs of calls, not one.
        return OrvaneBench::nsPerCall([&] {
            for (int i = 0; i < 1000; ++i) {
                // Runs from 0 to 9990 in steps of 10, inside the range set above.
                option.sliderPosition = option.sliderValue = (i * 10) % 10000;
                const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
                // Tests the centre of the handle just computed, so each hit test depends on the
                // geometry query before it.
                style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, handle.center(), &bar);
            }
        }, 5, 200);
    };
    WindowsUIStyle design;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const double ours = measure(&design);
    const double peer = measure(fusion.get());
    OrvaneBench::report(QStringLiteral("subControlRect and hitTest x 1,000 of a scroll bar"), ours,
                        QStringLiteral("Fusion"), peer, QStringLiteral("<= 2"));
}

void bench_DesignStyles::polishAndLayOut()
{
    auto measure = [](QStyle *style) {
        return OrvaneBench::nsOnce([style] {
            // A widget is polished once, so every sample needs new ones; building and destroying
            // them is therefore part of both figures.
            QWidget root;
            auto *layout = new QVBoxLayout(&root);
            for (int i = 0; i < 50; ++i) {
                layout->addWidget(new QPushButton(QStringLiteral("Button")));
                layout->addWidget(new QCheckBox(QStringLiteral("Check")));
                layout->addWidget(new QLineEdit);
                auto *combo = new QComboBox;
                combo->addItem(QStringLiteral("Item"));
                layout->addWidget(combo);
            }
            // The search is recursive, so it also picks up any widgets that the controls create
            // inside themselves.
            const QList<QWidget *> children = root.findChildren<QWidget *>();
            root.setStyle(style);
            // A style set on the parent does not pass to its children, so each one gets it
            // separately.
            for (QWidget *child : children)
                child->setStyle(style);
            root.ensurePolished();
            // Nothing is shown here, so polishing has to be requested; it comes before the layout
            // because a style may change fonts and size hints.
            for (QWidget *child : children)
                child->ensurePolished();
            layout->activate();
            root.sizeHint();
        }, 5);
    };
    WindowsUIStyle design;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    measure(&design); // warm the caches of both
    measure(fusion.get());
    const double ours = measure(&design);
    const double peer = measure(fusion.get());
    OrvaneBench::report(QStringLiteral("polish and lay out 200 widgets"), ours, QStringLiteral("Fusion"), peer,
                        QStringLiteral("<= 2"));
}

void bench_DesignStyles::loadDesign()
{
    WindowsUIStyle style;
    const QString binary = QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq");
    const QString xml = QStringLiteral(":/res/WindowsUI/WindowsUIStyle.design");
    // Loads once before timing, so both measurements start from a style that already holds the
    // design.
    QVERIFY(style.loadDesign(xml));
    const double ours = OrvaneBench::nsPerCall([&] { style.loadDesign(binary); }, 5, 300);
    const double peer = OrvaneBench::nsPerCall([&] { style.loadDesign(xml); }, 5, 300);
    OrvaneBench::report(QStringLiteral("load the design from Fast Infoset"), ours,
                        QStringLiteral("its XML twin"), peer, QStringLiteral("<= 0.5"));
}

QTEST_MAIN(bench_DesignStyles)
#include "bench_design_styles.moc"
