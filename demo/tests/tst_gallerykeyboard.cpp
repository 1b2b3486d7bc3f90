// Every page of the gallery walked from the keyboard alone, as a user who
// works without a mouse walks it: Tab and Shift+Tab visit each control that
// takes the focus once per round and never stay put; the navigation bar's
// menus open with F4 and close with Escape, the focus going back.
#include "gallery.h"

#ifdef ORVANE_GALLERY_HAVE_BASE
#include "commonstyle.h"
#endif
#ifdef ORVANE_GALLERY_HAVE_NAVIGATION
#include "navigationbar.h"
#include "navigationtoolbutton.h"
#endif

#include "keyboardwalk.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

using KeyboardWalk::describe;
using KeyboardWalk::tabStops;

// The window a page is shown in, as the gallery shows it.
std::unique_ptr<QWidget> showPage(const GalleryPage &page)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page.create());
    layout->addWidget(scroll);
    window->resize(1280, 860);
    window->show();
    return window;
}

} // namespace

class tst_GalleryKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void tabWalk_data();
    void tabWalk();
    void pageSettledBeforeTheFirstKey();
#ifdef ORVANE_GALLERY_HAVE_NAVIGATION
    void navigationMenusByKeys_data();
    void navigationMenusByKeys();
#endif

private:
    void addPageRows();
    bool openPage(const QString &name);
    std::unique_ptr<QWidget> m_window;
};

void tst_GalleryKeyboard::initTestCase()
{
    QVERIFY(!galleryPages().isEmpty());
#ifdef ORVANE_GALLERY_HAVE_BASE
    CommonStyle::ensureStyle();
#endif
}

void tst_GalleryKeyboard::init()
{
    // The offscreen platform's own notes on what it cannot do are no fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_GalleryKeyboard::cleanup()
{
    m_window.reset();
}

// Shows the named page as the gallery does and makes its window the active
// one: what the page starts on its first show (zero timers) runs first, and
// popups it opens there make way.
bool tst_GalleryKeyboard::openPage(const QString &name)
{
    for (const GalleryPage &p : galleryPages()) {
        if (p.name == name)
            m_window = showPage(p);
    }
    if (!m_window || !QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    QCoreApplication::processEvents();
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    m_window->activateWindow();
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window.get(); });
}

void tst_GalleryKeyboard::addPageRows()
{
    QTest::addColumn<QString>("page");
    for (const GalleryPage &page : galleryPages())
        QTest::newRow(qPrintable(page.name)) << page.name;
}

void tst_GalleryKeyboard::tabWalk_data()
{
    addPageRows();
}

void tst_GalleryKeyboard::tabWalk()
{
    QFETCH(QString, page);
    QVERIFY(openPage(page));
    QWidget *window = m_window.get();

    const QString faults = KeyboardWalk::walkRounds(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// A page that pictures a passing state of its own (the key tips after Alt,
// over a window it then hides) has done so once its first show is laid
// out: the user's first key, and the walk, meet the page as it stays.
void tst_GalleryKeyboard::pageSettledBeforeTheFirstKey()
{
    const QList<GalleryPage> pages = galleryPages();
    const auto page = std::find_if(pages.begin(), pages.end(),
                                   [](const GalleryPage &p) { return p.name == QLatin1String("ribbon-modes"); });
    if (page == pages.end())
        QSKIP("no ribbon in this gallery");
    // Shown, and the events of the show handled: no more.
    m_window = showPage(*page);
    QCoreApplication::processEvents();
    QWidget *pictured = nullptr;
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        if (w->windowTitle() == QLatin1String("Document - key tips"))
            pictured = w;
    }
    QVERIFY(pictured);
    QVERIFY(!pictured->isVisible());
}

#ifdef ORVANE_GALLERY_HAVE_NAVIGATION
void tst_GalleryKeyboard::navigationMenusByKeys_data()
{
    addPageRows();
}

void tst_GalleryKeyboard::navigationMenusByKeys()
{
    QFETCH(QString, page);
    QVERIFY(openPage(page));
    QWidget *window = m_window.get();
    QList<NavigationToolButton *> buttons;
    for (NavigationToolButton *button : window->findChildren<NavigationToolButton *>()) {
        if (button->menu() && button->navigationBar())
            buttons.append(button);
    }
    if (buttons.isEmpty())
        QSKIP("no navigation bar menu on this page");

    for (NavigationToolButton *button : std::as_const(buttons)) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        const QString name = describe(button);
        QWidget *menu = button->menu();
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        // A menu open from the start closes on F4 first.
        if (menu->isVisible()) {
            QTest::keyClick(button, Qt::Key_F4);
            QTRY_VERIFY2(!menu->isVisible(), qPrintable(name));
        }
        QTest::keyClick(button, Qt::Key_F4);
        QTRY_VERIFY2(menu->isVisible(), qPrintable(QStringLiteral("F4 opens no menu at %1").arg(name)));
        QWidget *focus = QApplication::focusWidget();
        if (focus == button) {
            // A menu with nothing to focus: F4 again closes it.
            const QList<QWidget *> stops = tabStops(window);
            QVERIFY2(std::none_of(stops.begin(), stops.end(), [menu](QWidget *w) { return menu->isAncestorOf(w); }),
                     qPrintable(QStringLiteral("the focus stays off the menu of %1").arg(name)));
            QTest::keyClick(button, Qt::Key_F4);
        } else {
            QVERIFY2(focus && menu->isAncestorOf(focus),
                     qPrintable(QStringLiteral("the menu of %1 has not the focus").arg(name)));
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        QTRY_VERIFY2(!menu->isVisible(), qPrintable(QStringLiteral("the menu of %1 stays open").arg(name)));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        // Alt+Down opens it as well.
        QTest::keyClick(button, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY2(menu->isVisible(), qPrintable(QStringLiteral("Alt+Down opens no menu at %1").arg(name)));
        if (QApplication::focusWidget() == button)
            QTest::keyClick(button, Qt::Key_F4);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    }
}
#endif

QTEST_MAIN(tst_GalleryKeyboard)
#include "tst_gallerykeyboard.moc"
