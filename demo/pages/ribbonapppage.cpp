// The ribbon's application parts: a ribbon window with its backstage open
// on a page with the recent-file list, a status bar with a zoom slider and a
// progress bar, and a desktop alert in each painting theme.
#include "../gallery.h"

#include "officepopupwindow.h"
#include "popupdrawhelper.h"
#include "ribbonbackstageview.h"
#include "ribbonbackstagewidgets.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonprogressbar.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Draws a rounded square of 28 by 28, centred in a 32 by 32 pixmap with a margin of 2 on each
// side.
QIcon squareIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents; without this fill the margin and the rounded corners
    // would show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    return QIcon(pixmap);
}

// A status bar like the window's: a zoom slider and a progress bar in its
// permanent section.
RibbonStatusBar *createStatusBar()
{
    // Created without a parent: the caller gives it one by setting it on a window or adding it to
    // a layout. Each call makes a separate bar, which is what lets the page show one in the window
    // and one below it.
    auto *status = new RibbonStatusBar;
    status->setSizeGripEnabled(false);
    status->addAction(QStringLiteral("Page 1 of 12"));
    status->addSeparator();
    status->addAction(QStringLiteral("2,480 words"));
    auto *progress = new RibbonProgressBar(status);
    progress->setRange(0, 100);
    progress->setValue(60);
    progress->setFixedWidth(120);
    status->addPermanentWidget(progress);
    auto *zoom = new RibbonSliderPane(status);
    zoom->setRange(10, 400);
    zoom->setSingleStep(10);
    zoom->setScrollButtons(true);
    // Matches the "100%" action added below. That text is fixed and not connected to the slider,
    // so a different start value means changing both.
    zoom->setValue(100);
    zoom->setFixedWidth(160);
    status->addPermanentWidget(zoom);
    status->addPermanentAction(new QAction(QStringLiteral("100%"), status));
    return status;
}

RibbonMainWindow *createRibbonWindow()
{
    // The Qt::Widget flag makes the main window an ordinary child widget, so that it can stand in
    // the page's layout. It has no parent until the caller adds it there.
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    window->setWindowTitle(QStringLiteral("Report.docx"));
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    for (const char *text : { "Paste", "Cut", "Copy" })
        clipboard->addAction(new QAction(squareIcon(QColor(0xC4, 0x6A, 0x1B)), QString::fromLatin1(text), window));
    bar->addPage(QStringLiteral("Insert"));
    window->setCentralWidget(new QTextEdit(QStringLiteral("The quarterly report.")));

    // The backstage with an information page and the recent documents.
    auto *view = new RibbonBackstageView(window);
    // The backstage pages are made without a parent and filled first; they are handed to the view
    // with addPage() once their layouts are complete.
    auto *info = new RibbonBackstagePage;
    info->setWindowTitle(QStringLiteral("Info"));
    auto *infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(new QLabel(QStringLiteral("Report.docx — 12 pages, last saved today")));
    infoLayout->addStretch(1);
    auto *open = new RibbonBackstagePage;
    open->setWindowTitle(QStringLiteral("Open"));
    auto *openLayout = new QGridLayout(open);
    auto *browse = new RibbonBackstageButton(open);
    browse->setText(QStringLiteral("Browse"));
    browse->setIcon(squareIcon(QColor(0x0F, 0x6C, 0xBD)));
    browse->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    browse->setMinimumWidth(80);
    auto *recentButton = new RibbonBackstageButton(open);
    recentButton->setText(QStringLiteral("Recent"));
    recentButton->setTabStyle(true);
    recentButton->setIcon(squareIcon(QColor(0x10, 0x7C, 0x10)));
    recentButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    recentButton->setMinimumWidth(80);
    auto *separator = new RibbonBackstageSeparator(open);
    // Needs no parent here: adding it to the grid below makes it a child of the "Open" page, which
    // owns that layout.
    auto *recent = new RibbonPageSystemRecentFileList(QStringLiteral("Recent Documents"));
    recent->setMinimumSize(320, 220);
    recent->updateRecentFileActions({ QStringLiteral("/home/ann/Report.docx"),
                                      QStringLiteral("/home/ann/Budget 2027.xlsx"),
                                      QStringLiteral("/home/ann/Minutes.txt"),
                                      QStringLiteral("/home/ann/Plan.docx") });
    openLayout->addWidget(browse, 0, 0);
    openLayout->addWidget(recentButton, 1, 0);
    // The separator and the list span three rows although the buttons use only two. The empty
    // third row takes the spare height, so the buttons stay together at the top, and column 2
    // gives the spare width to the list.
    openLayout->addWidget(separator, 0, 1, 3, 1);
    openLayout->addWidget(recent, 0, 2, 3, 1);
    openLayout->setRowStretch(2, 1);
    openLayout->setColumnStretch(2, 1);
    view->addPage(info);
    view->addPage(open);
    view->addSeparator();
    view->addAction(QIcon(), QStringLiteral("Save"));
    view->addAction(QIcon(), QStringLiteral("Print"));
    view->addAction(QIcon(), QStringLiteral("Close"));
    // Uses the system button made by addSystemButton() above, so that call has to come first.
    bar->systemButton()->setBackstage(view);
    // The page is made active after it was added to the view; it is also the one visible when the
    // backstage opens.
    view->setActivePage(open);

    window->setStatusBar(createStatusBar());
    // A zero timer runs only when control is back in the event loop. By then createPage() has
    // fixed the window's height and put it in the layout, so the backstage opens over a placed
    // window. With the view as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, view, [view] { view->open(); });
    return window;
}

QWidget *createPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    RibbonMainWindow *window = createRibbonWindow();
    window->setFixedHeight(400);
    layout->addWidget(window);
    // The backstage covers the window's status bar; the same bar below it.
    layout->addWidget(new QLabel(QStringLiteral("The window's status bar, under the open backstage:")));
    layout->addWidget(createStatusBar());

    // The alerts stand inside the page; created before their themes, so that
    // they go before the themes do.
    auto *alerts = new QWidget(page);
    alerts->setMinimumHeight(150);
    layout->addWidget(alerts, 1);
    // One row per alert. A null theme leaves the alert with the style it was created with; the
    // other helpers are allocated anew each time the page is built.
    const struct
    {
        const char *name;
        PopupDrawHelper *theme;
    } themes[] = {
        { "Base", nullptr },
        { "2000", new PopupOffice2000DrawHelper },
        { "MSN", new PopupMSNDrawHelper },
        { "2003", new PopupOffice2003DrawHelper },
        { "2007", new PopupOffice2007DrawHelper },
        { "2010", new PopupOffice2010DrawHelper },
    };
    int x = 0;
    for (const auto &entry : themes) {
        auto *alert = new OfficePopupWindow(alerts);
        // Makes the alert a child widget drawn inside the container instead of a window of its own
        // on the desktop.
        alert->setWindowFlags(Qt::Widget);
        if (entry.theme != nullptr) {
            // The page takes ownership of the helper. Parenting it to the alert or to the
            // container instead would upset the order of destruction set up above.
            entry.theme->setParent(page);
            alert->setStyle(entry.theme);
        }
        alert->setTitleText(QStringLiteral("%1 theme").arg(QString::fromLatin1(entry.name)));
        alert->setBodyText(QStringLiteral("The backup has finished:\n1,204 files copied."));
        alert->setTitleIcon(squareIcon(QColor(0x0F, 0x6C, 0xBD)));
        alert->setTitleCloseButtonVisible(true);
        alert->setDisplayTime(-1);
        // Read after the texts, icon and close button are set, since the hint should count them
        // in; the position below depends on it.
        const QSize size = alert->sizeHint();
        // Advanced before the call, so the point passed lies to the right of and below the space
        // meant for this alert. With hints of 200 by 100, the first point is (208, 108) and the
        // second (416, 108).
        x += size.width() + 8;
        alert->showPopup(QPoint(x, size.height() + 8));
    }
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("ribbon-app", "Ribbon application parts", 53, [] { return createPage(); });
