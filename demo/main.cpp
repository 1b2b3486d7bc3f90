// orvane-gallery: shows the components of the suite, one page each.
//
//   orvane-gallery [--page NAME]
//   orvane-gallery --screenshot FILE.png [--page NAME]   render offscreen and exit
//   orvane-gallery --list-pages
#include "gallery.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

#ifdef ORVANE_GALLERY_HAVE_BASE
#include "commonstyle.h"
#endif

namespace {

// Pairs a page list with a widget stack under one shared index: list row i, stack widget i and
// m_pages entry i belong together. Code that adds or replaces a page has to keep the three in
// step.
class GalleryWindow : public QMainWindow
{
public:
    GalleryWindow()
    {
        setWindowTitle(QStringLiteral("Orvane Gallery"));
        auto *central = new QWidget(this);
        auto *layout = new QHBoxLayout(central);
        m_list = new QListWidget(central);
        m_list->setMaximumWidth(180);
        m_stack = new QStackedWidget(central);
        layout->addWidget(m_list);
        layout->addWidget(m_stack, 1);
        setCentralWidget(central);

        m_pages = galleryPages();
        for (const GalleryPage &page : std::as_const(m_pages)) {
            m_list->addItem(page.title);
            m_stack->addWidget(new QWidget(m_stack)); // created on first show
        }
        // Connected before row 0 is selected, so that this first change already runs showPage and
        // builds the page.
        connect(m_list, &QListWidget::currentRowChanged, this, &GalleryWindow::showPage);
        if (!m_pages.isEmpty())
            m_list->setCurrentRow(0);
    }

    // Matches the registered name, not the visible title. The row change leads to showPage, which
    // builds the page if needed; an unknown name returns false and leaves the current page alone.
    bool selectPage(const QString &name)
    {
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages.at(i).name == name) {
                m_list->setCurrentRow(i);
                return true;
            }
        }
        return false;
    }

    // The whole current page, also the part scrolled out of view.
    QPixmap grabPage()
    {
        auto *scroll = qobject_cast<QScrollArea *>(m_stack->currentWidget());
        // An empty stack or a bare placeholder gives no scroll area, and the whole window is
        // grabbed instead.
        if (!scroll || !scroll->widget())
            return grab();
        QWidget *page = scroll->widget();
        // Grows the page to its size hint but does not shrink it: 700 pixels with a hint of 1500
        // become 1500, while 1500 with a hint of 700 stay 1500.
        page->resize(page->width(), qMax(page->height(), page->sizeHint().height()));
        return page->grab();
    }

private:
    void showPage(int row)
    {
        // The list reports row -1 when it has no current item.
        if (row < 0 || row >= m_pages.size())
            return;
        QWidget *placeholder = m_stack->widget(row);
        // A placeholder lacks the property, and an invalid QVariant converts to false. The scroll
        // area that replaces it carries true, so the page's factory runs once.
        if (placeholder->property("_gallery_created").toBool() == false) {
            auto *scroll = new QScrollArea(m_stack);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(m_pages.at(row).create());
            scroll->setProperty("_gallery_created", true);
            // Taking the placeholder out and inserting at the same row leaves the other indexes
            // unchanged. removeWidget does not delete the widget, hence the explicit delete.
            m_stack->removeWidget(placeholder);
            delete placeholder;
            m_stack->insertWidget(row, scroll);
        }
        // Set last, because removing the current widget makes the stack switch to another one.
        m_stack->setCurrentIndex(row);
    }

    QList<GalleryPage> m_pages;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the Orvane components."));
    parser.addHelpOption();
    const QCommandLineOption pageOption(QStringLiteral("page"), QStringLiteral("Page to show."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the page into FILE and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption listOption(QStringLiteral("list-pages"),
                                        QStringLiteral("Print the page names and exit."));
    parser.addOption(pageOption);
    parser.addOption(shotOption);
    parser.addOption(listOption);
    parser.process(app);

    // Answered before a window exists, so no page factory runs just to print names.
    if (parser.isSet(listOption)) {
        QTextStream out(stdout);
        for (const GalleryPage &page : galleryPages())
            out << page.name << Qt::endl;
        return 0;
    }

#ifdef ORVANE_GALLERY_HAVE_BASE
    CommonStyle::ensureStyle();
#endif

    GalleryWindow window;
    window.resize(1280, 860);
    if (parser.isSet(pageOption) && !window.selectPage(parser.value(pageOption))) {
        QTextStream(stderr) << "orvane-gallery: no page named " << parser.value(pageOption) << Qt::endl;
        return 2;
    }
    window.show();

    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        // Starts as failure: if the window is closed before the timer fires, the event loop ends
        // without a picture and the exit code is still 1.
        int rc = 1;
        // Let layouts and first-show animations settle before grabbing.
        QTimer::singleShot(300, &window, [&]() {
            rc = window.grabPage().save(file) ? 0 : 1;
            if (rc != 0)
                QTextStream(stderr) << "orvane-gallery: cannot write " << file << Qt::endl;
            app.quit();
        });
        // Blocks while the timer is pending, which keeps rc and file alive for the lambda that
        // captures them by reference.
        app.exec();
        return rc;
    }
    return app.exec();
}
