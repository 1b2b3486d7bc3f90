// The navigation library: a navigation main window with its bar on top, a
// navigation view with its pane expanded, a page frame with its history
// buttons, and the side pane that the bar's help button opens.
#include "../gallery.h"

#include "navigationbackstagemenu.h"
#include "navigationbar.h"
#include "navigationframe.h"
#include "navigationmainmenu.h"
#include "navigationmainwindow.h"
#include "navigationsidepane.h"
#include "navigationtoolbutton.h"
#include "navigationview.h"
#include "windowscolor.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Builds a navigation main window whose central widget sets a navigation view beside a page frame,
// with makePage() supplying the pages for both. The frame panel keeps its buttons and caption
// right by calling one sync closure after each move. The view and the frame start a page move
// while being built and then set its animation to the end, so that they appear settled.
// NavigationDemo puts the parts together in its constructor but opens the side pane only after its
// first show event, when the window has its size.
QWidget *makePage(const QString &title, const QString &text, const QColor &accent)
{
    auto *page = new QWidget;
    // A plain child widget paints no background of its own, so without this whatever lies behind
    // the page would show through.
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page);
    auto *heading = new QLabel(title);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    // A changed copy set on the heading alone, so the accent colour does not reach the body text
    // or the rest of the page.
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, accent);
    heading->setPalette(palette);
    auto *body = new QLabel(text);
    body->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(body);
    layout->addStretch(1);
    return page;
}

// A page frame with back and forward buttons that follow its history.
QWidget *createFramePanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *buttons = new QHBoxLayout;
    auto *back = new QToolButton;
    back->setText(QStringLiteral("< Back"));
    auto *forward = new QToolButton;
    forward->setText(QStringLiteral("Forward >"));
    auto *caption = new QLabel;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(caption, 1);
    layout->addLayout(buttons);
    auto *frame = new NavigationFrame;
    frame->setMinimumHeight(200);
    layout->addWidget(frame, 1);

    // Captures the pointers by value, and each click handler gets its own copy, since they run
    // after this function has returned. Nothing else refreshes the buttons, so every move made
    // here has to be followed by a call. With currentIndex() at 1 and three entries, the caption
    // ends in "(2 of 3 in the history)".
    auto sync = [=]() {
        back->setEnabled(frame->canBack());
        forward->setEnabled(frame->canForward());
        caption->setText(QStringLiteral("%1 (%2 of %3 in the history)")
                             .arg(frame->title())
                             .arg(frame->currentIndex() + 1)
                             .arg(frame->history().size()));
    };
    // The frame is the context object, so the connection ends with it and the handler cannot run
    // on a deleted frame.
    QObject::connect(back, &QToolButton::clicked, frame, [=]() {
        frame->back();
        sync();
    });
    QObject::connect(forward, &QToolButton::clicked, frame, [=]() {
        frame->forward();
        sync();
    });
    // The pages die with the panel; the frame only shows them.
    const QList<QWidget *> pages = {
        makePage(QStringLiteral("Orders"), QStringLiteral("Open orders of this week."), QColor(0x2b, 0x57, 0x9a)),
        makePage(QStringLiteral("Customers"), QStringLiteral("Customers by region."), QColor(0x21, 0x73, 0x46)),
        makePage(QStringLiteral("Invoices"), QStringLiteral("Invoices waiting for approval."), QColor(0xb7, 0x47, 0x2a)),
    };
    for (QWidget *page : pages) {
        // With the page as context object, the connection disappears if the page is deleted first,
        // so it is not deleted a second time here.
        QObject::connect(panel, &QObject::destroyed, page, [page]() { delete page; });
        // findChild() returns the first label, which is the heading because makePage() adds it
        // before the body. Swapping those two would turn the body text into the page's title in
        // the frame.
        frame->navigateTo(page, page->findChild<QLabel *>()->text(), QIcon(), Orvane::NoTransition);
    }
    // Steps back from the last of the three pages, so that there is a page on either side and both
    // buttons have somewhere to go.
    frame->back();
    // Unlike the navigateTo() calls, back() is given no transition to leave out, so its animation
    // is set to its end by hand.
    frame->moveAnimation()->setCurrentTime(frame->moveAnimation()->totalDuration());
    // Needed once by hand, as no button has been clicked yet: the caption would be empty and both
    // buttons enabled whatever the history holds.
    sync();
    return panel;
}

QWidget *createNavigationView()
{
    auto *view = new NavigationView;
    view->setExpandedModeThresholdWidth(500);
    view->setCompactModeThresholdWidth(300);
    view->setPanelOpenLength(220);
    view->addHeader(QStringLiteral("Workspace"));
    // Kept because it is clicked further down, once all the items have been added.
    NavigationViewPageItem *first = view->addPageItem(
        SegoeMDL2Font::IconSymbol(507), QStringLiteral("Home"),
        makePage(QStringLiteral("Home"), QStringLiteral("Start here: recent documents and tasks."),
                 QColor(0x2b, 0x57, 0x9a)));
    view->addPageItem(SegoeMDL2Font::IconSymbol(1091), QStringLiteral("Recent"),
                      makePage(QStringLiteral("Recent"), QStringLiteral("Documents opened lately."),
                               QColor(0x21, 0x73, 0x46)));
    view->addSeparator();
    view->addPageItem(SegoeMDL2Font::IconSymbol(13), QStringLiteral("New document"),
                      makePage(QStringLiteral("New document"), QStringLiteral("Templates to start from."),
                               QColor(0xb7, 0x47, 0x2a)));
    view->settingsItem()->setPage(
        makePage(QStringLiteral("Settings"), QStringLiteral("Preferences."), QColor(0x55, 0x55, 0x55)));
    // Selects the start page as a user's click would. It has to come before the next line, which
    // finishes the move that the click sets off.
    first->click();
    view->frame()->moveAnimation()->setCurrentTime(view->frame()->moveAnimation()->totalDuration());
    // Stays 20 pixels above the expanded threshold of 500 set above, so a tight layout cannot push
    // the view out of its expanded mode.
    view->setMinimumWidth(520);
    return view;
}

// The side pane and its action are kept as members because they are created in the constructor but
// used again later, from the timer that showEvent() starts.
class NavigationDemo : public QWidget
{
public:
    NavigationDemo()
    {
        auto *layout = new QVBoxLayout(this);
        auto *intro = new QLabel(QStringLiteral(
            "A navigation main window: the bar on top fits its buttons to its length (they give up their "
            "labels from the last one on), its help button opens the side pane at the right. Below, a "
            "navigation view with its pane expanded beside a page frame and its history buttons."));
        intro->setWordWrap(true);
        layout->addWidget(intro);

        // A main window is a top-level window by default; the explicit Qt::Widget flag embeds it
        // in this page instead.
        m_window = new NavigationMainWindow(this, Qt::Widget);
        m_window->setMinimumHeight(620);
        NavigationBar *bar = m_window->navigationBar();
        bar->addSystemButton(QStringLiteral("File"));
        auto *mainMenu = new NavigationMainMenu(bar);
        mainMenu->addAction(QIcon(), QStringLiteral("Mail"), WindowsColor(WindowsColor::MetroUI_KleinBlue));
        mainMenu->addAction(QIcon(), QStringLiteral("Calendar"), WindowsColor(WindowsColor::MetroUI_GreenHouse));
        bar->addMainMenuButton(mainMenu);
        bar->addAction(NavigationBar::Home, QStringLiteral("Home"));
        auto *backstage = new NavigationBackstageMenu(bar);
        backstage->addAction(QStringLiteral("Recent"), QIcon(), QStringLiteral("Quarterly report"));
        backstage->addAction(QStringLiteral("Recent"), QIcon(), QStringLiteral("Budget"));
        backstage->addAction(QStringLiteral("Pinned"), QIcon(), QStringLiteral("Road map"));
        bar->addAction(NavigationBar::MRU, QStringLiteral("Recent files"), backstage);
        bar->addAction(NavigationBar::New, QStringLiteral("New"));
        bar->addSeparator();
        bar->addAction(NavigationBar::Settings, QStringLiteral("Settings"));
        auto *search = new NavigationSearchWidget;
        search->setPlaceholderText(QStringLiteral("Search"));
        bar->addWidget(search, SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(24)));
        // Picks the newest button by its position, so this must directly follow the addWidget()
        // call for the search box. After a further button was added, the index would mean that
        // one.
        bar->buttonByIndex(bar->buttonCount() - 1)->setAlignment(Qt::AlignRight);

        // Created before the help button because addHelpButton() takes the pane. The returned
        // action is what showEvent() checks later to open it.
        m_pane = new NavigationSidePane(bar);
        auto *help = new QLabel(QStringLiteral(
            "The side pane slides in from the edge of the window's client area. Its width follows the "
            "widest pane of the bar's buttons."));
        help->setWordWrap(true);
        help->setMinimumWidth(220);
        help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pane->setWidget(help);
        m_help = bar->addHelpButton(m_pane);
        bar->buttonByAction(m_help)->setDescription(QStringLiteral("Help"), QStringLiteral("How to use the bar"));

        auto *central = new QWidget;
        auto *row = new QHBoxLayout(central);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch factors 3 and 2 share the extra width; the view's minimum of 520 still
        // applies when space is short.
        row->addWidget(createNavigationView(), 3);
        row->addWidget(createFramePanel(), 2);
        m_window->setCentralWidget(central);
        m_window->statusBar()->showMessage(QStringLiteral("Ready"));
        layout->addWidget(m_window, 1);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // Show events come again whenever the page is hidden and shown. The flag limits the
        // automatic opening to the first, so a pane that the user has closed stays closed.
        if (m_opened)
            return;
        m_opened = true;
        // Open the side pane once the window has its size, at the end of
        // its slide, so that a screenshot shows it in place.
        QPointer<NavigationDemo> self(this);
        // A zero timeout runs once control is back in the event loop, after this show event has
        // been handled. The context object and the guarded pointer both keep the closure from
        // touching a deleted demo.
        QTimer::singleShot(0, this, [self]() {
            if (!self)
                return;
            // Must come first: it starts the slide that the loop then moves to its end.
            self->m_help->setChecked(true);
            // The search is recursive, so it also reaches animations of widgets nested in the
            // pane, but only those that have the pane or one of its descendants as parent.
            for (QAbstractAnimation *animation : self->m_pane->findChildren<QAbstractAnimation *>())
                animation->setCurrentTime(animation->totalDuration());
        });
    }

private:
    NavigationMainWindow *m_window = nullptr;
    // Neither this nor the action is deleted by this class; the pane is created with the bar as
    // its parent.
    NavigationSidePane *m_pane = nullptr;
    QAction *m_help = nullptr;
    bool m_opened = false;
};

QWidget *createNavigationPage()
{
    return new NavigationDemo;
}

} // namespace

ORVANE_GALLERY_PAGE("navigation", "Navigation", 50, createNavigationPage);
