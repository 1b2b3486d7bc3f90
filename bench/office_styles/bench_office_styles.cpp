// The Office styles against Fusion on the same widgets, in one run: painting
// a ribbon window, and changing the theme of an application of 1,000
// widgets against installing Fusion for the same widgets.
#include "office2016style.h"
#include "orvanebench.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Builds the same window for both sides under whatever style the application has at that moment,
// so the style must be installed before the call. The caller owns the result.
std::unique_ptr<QWidget> ribbonWindow()
{
    auto window = std::make_unique<RibbonMainWindow>(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    // Everything up to endUpdate belongs to one update of the bar; the two calls have to stay
    // paired.
    bar->beginUpdate();
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    for (const char *title : { "Clipboard", "Font", "Editing" }) {
        RibbonGroup *group = home->addGroup(QString::fromLatin1(title));
        // Null icons keep image drawing out of the measurement, leaving text and button frames.
        group->addAction(QIcon(), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
        group->addAction(QIcon(), QStringLiteral("Small 1"), Qt::ToolButtonTextBesideIcon);
        group->addAction(QIcon(), QStringLiteral("Small 2"), Qt::ToolButtonTextBesideIcon);
    }
    // These two pages stay empty and add only their tabs to the picture.
    bar->addPage(QStringLiteral("Insert"));
    bar->addPage(QStringLiteral("View"));
    bar->endUpdate();
    window->setCentralWidget(new QPlainTextEdit);
    window->resize(900, 400);
    return window;
}

// 250 rounds of four widgets make 1,000, not counting the root. The layout is installed on the
// root, so the widgets become its children and are deleted with it.
std::unique_ptr<QWidget> thousandWidgets()
{
    auto root = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(root.get());
    for (int i = 0; i < 250; ++i) {
        layout->addWidget(new QLabel(QStringLiteral("Label")));
        layout->addWidget(new QPushButton(QStringLiteral("Button")));
        layout->addWidget(new QCheckBox(QStringLiteral("Check")));
        layout->addWidget(new QLineEdit);
    }
    return root;
}

// The image takes the widget's current size, so the widget must be laid out first. It is not
// cleared between calls, as render's default flags draw the window background too.
double paintNs(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    return OrvaneBench::nsPerCall([&]() {
        QPainter painter(&image);
        widget->render(&painter);
    });
}

} // namespace

class bench_OfficeStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function, even a failed one, so the next starts under Fusion and not
    // under an Office style left behind.
    void cleanup() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void paintRibbonWindow();
    void setTheme();
};

void bench_OfficeStyles::paintRibbonWindow()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QWidget> peerWindow = ribbonWindow();
    // Lets show() polish and lay out the window without putting it on the screen.
    peerWindow->setAttribute(Qt::WA_DontShowOnScreen);
    peerWindow->show();
    const double peer = paintNs(peerWindow.get());
    // Destroyed before the style changes, so that the next setStyle does not have to restyle this
    // window as well.
    peerWindow.reset();

    QApplication::setStyle(new Office2016Style);
    std::unique_ptr<QWidget> window = ribbonWindow();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    const double ours = paintNs(window.get());
    OrvaneBench::report(QStringLiteral("paint a ribbon window, Office 2016"), ours, QStringLiteral("Fusion"), peer,
                        QStringLiteral("<= 1.5"));
}

void bench_OfficeStyles::setTheme()
{
    // The application owns the style once it is installed and deletes it when another replaces it.
    // This pointer is therefore good only until the peer part installs Fusion, which is why the
    // themes are timed first.
    auto *style = new Office2016Style;
    QApplication::setStyle(style);
    std::unique_ptr<QWidget> widgets = thousandWidgets();
    widgets->setAttribute(Qt::WA_DontShowOnScreen);
    widgets->show();
    int theme = 0;
    const double ours = OrvaneBench::nsOnce([&]() {
        // Successive calls go 1, 2, 3, 0, 1, so no call repeats the theme of the one before.
        theme = (theme + 1) % 4;
        style->setTheme(Office2016Style::Theme(theme));
    }, 5);
    // The same widgets are still alive here, so each call restyles all of them. Creating the
    // Fusion style is part of the time.
    const double peer = OrvaneBench::nsOnce(
        [&]() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }, 5);
    OrvaneBench::report(QStringLiteral("setTheme with 1,000 widgets"), ours,
                        QStringLiteral("QApplication::setStyle(Fusion)"), peer, QStringLiteral("<= 1"));
}

QTEST_MAIN(bench_OfficeStyles)
#include "bench_office_styles.moc"
