#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "officepopupmenu.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbongroup_p.h"
#include "ribbonkeytip.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage_p.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

// A small word processor as an application would write it: a document
// editor, pages with groups, a split button with a menu, a style gallery
// with its menu and a contextual page; used by keyboard and by mouse.
class tst_RibbonApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void keyboardOnly();
    void mouseThroughWidths_data();
    void mouseThroughWidths();
};

namespace {

struct WordProcessor
{
    RibbonWindow w;
    QTextEdit *editor = new QTextEdit;
    QAction *bold = nullptr;
    QAction *pasteSpecial = nullptr;
    QAction *clearStyles = nullptr;
    QMenu *pasteMenu = nullptr;
    OfficePopupMenu *stylesMenu = nullptr;
    RibbonGalleryControl *gallery = nullptr;
    int styleChosen = -1;

    WordProcessor()
    {
        w.window.setCentralWidget(editor);
        RibbonPage *home = w.bar->addPage(QStringLiteral("&Home"));
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        pasteMenu = new QMenu(&w.window);
        pasteSpecial = pasteMenu->addAction(QStringLiteral("Paste &Special"));
        pasteMenu->addAction(QStringLiteral("Paste &Text"));
        clipboard->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, pasteMenu);
        QObject::connect(clipboard->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon),
                         &QAction::triggered, editor, &QTextEdit::cut);
        clipboard->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
        bold = font->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);
        font->addAction(testIcon(), QStringLiteral("Italic"), Qt::ToolButtonTextBesideIcon);
        font->addAction(testIcon(), QStringLiteral("Underline"), Qt::ToolButtonTextBesideIcon);
        RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
        gallery = new RibbonGalleryControl;
        auto *items = new RibbonGalleryGroup(gallery);
        items->setSize(QSize(60, 40));
        for (int i = 0; i < 12; ++i)
            items->addItem(QStringLiteral("Style %1").arg(i), testIcon(QColor::fromHsv(i * 30, 200, 200)));
        gallery->widget()->setGalleryGroup(items);
        stylesMenu = new OfficePopupMenu(gallery->widget());
        clearStyles = stylesMenu->addAction(QStringLiteral("&Clear Formatting"));
        gallery->widget()->setPopupMenu(stylesMenu)->setText(QStringLiteral("Styles"));
        QObject::connect(gallery->widget(), &RibbonGallery::itemClicked, gallery,
                         [this](RibbonGalleryItem *item) { styleChosen = item->getIndex(); });
        styles->addControl(gallery);
        RibbonPage *insert = w.bar->addPage(QStringLiteral("&Insert"));
        insert->addGroup(QStringLiteral("Tables"))->addAction(testIcon(), QStringLiteral("Table"), Qt::ToolButtonTextUnderIcon);
        RibbonGroup *pictures = insert->addGroup(QStringLiteral("Illustrations"));
        pictures->addAction(testIcon(), QStringLiteral("Picture"), Qt::ToolButtonTextUnderIcon);
        pictures->addAction(testIcon(), QStringLiteral("Shapes"), Qt::ToolButtonTextUnderIcon);
        RibbonPage *design = w.bar->addPage(QStringLiteral("Table &Design"));
        design->setContextTitle(QStringLiteral("Table Tools"));
        design->setContextColor(QColor(Qt::darkGreen));
        design->addGroup(QStringLiteral("Borders"))->addAction(testIcon(), QStringLiteral("Borders"), Qt::ToolButtonTextUnderIcon);
        w.bar->setContextualTabsVisible(true);
        w.show(1400);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
    }

    QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
    }

    // Alt as a platform delivers it, then each key of a sequence.
    void alt()
    {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        override.setAccepted(false);
        QApplication::sendEvent(keyTarget(), &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(keyTarget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(keyTarget(), &release);
    }
    void keys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), c.toLatin1());
    }
    void escape() { QTest::keyClick(keyTarget(), Qt::Key_Escape); }
    QString tipOf(QObject *owner, const QAction *action = nullptr) const
    {
        for (RibbonKeyTip *tip : RibbonBarPrivate::get(w.bar)->m_keyTipController->keyTips()) {
            if (tip->owner() == owner && (action == nullptr || tip->action() == action))
                return tip->stringTip();
        }
        return QString();
    }
    QWidget *buttonOf(QAction *action) const
    {
        for (QToolButton *button : w.bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action && button->isVisible())
                return button;
        }
        return nullptr;
    }
    // Types into whatever has the focus: it must be the document.
    void typeInDocument(const QString &text)
    {
        QTRY_VERIFY(!w.bar->isKeyTipsShowing());
        // The offscreen platform leaves no window active once a popup has
        // closed: the window is activated again, as the system would.
        QTRY_COMPARE(w.window.focusWidget(), static_cast<QWidget *>(editor));
        if (!w.window.isActiveWindow()) {
            w.window.activateWindow();
            QTRY_VERIFY(w.window.isActiveWindow());
        }
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

} // namespace

void tst_RibbonApplication::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonApplication::keyboardOnly()
{
    WordProcessor app;
    app.typeInDocument(QStringLiteral("a"));
    // Alt and Escape, then into a page and out again.
    app.alt();
    app.escape();
    app.typeInDocument(QStringLiteral("b"));
    app.alt();
    app.keys(QStringLiteral("H"));
    app.escape();
    app.escape();
    app.typeInDocument(QStringLiteral("c"));
    // A command of the page.
    QSignalSpy bold(app.bold, &QAction::triggered);
    app.alt();
    app.keys(QStringLiteral("H"));
    app.keys(app.tipOf(app.buttonOf(app.bold)));
    QTRY_COMPARE(bold.count(), 1);
    app.typeInDocument(QStringLiteral("d"));
    // Into the split button's menu, which runs modally: its entry by key tip.
    QSignalSpy special(app.pasteSpecial, &QAction::triggered);
    QString menuTip;
    QTimer::singleShot(0, app.pasteMenu, [&] {
        QTRY_VERIFY(app.pasteMenu->isVisible());
        menuTip = app.tipOf(app.pasteMenu, app.pasteSpecial);
        app.keys(menuTip);
    });
    app.alt();
    app.keys(QStringLiteral("H"));
    QWidget *paste = nullptr;
    for (QToolButton *button : app.w.bar->page(0)->findChildren<QToolButton *>()) {
        if (button->menu() == app.pasteMenu || (button->defaultAction() && button->defaultAction()->menu() == app.pasteMenu))
            paste = button;
    }
    QVERIFY(paste != nullptr);
    app.keys(app.tipOf(paste));
    QTRY_COMPARE(special.count(), 1);
    QCOMPARE(menuTip.size() > 0, true);
    QTRY_VERIFY(!app.pasteMenu->isVisible());
    app.typeInDocument(QStringLiteral("e"));
    // The gallery's menu by its tip, left with Escape, back out to the text.
    bool stylesShown = false;
    QTimer::singleShot(0, app.stylesMenu, [&] {
        QTRY_VERIFY(app.stylesMenu->isVisible());
        stylesShown = true;
        app.escape();
    });
    app.alt();
    app.keys(QStringLiteral("H"));
    QWidget *more = nullptr;
    for (QToolButton *button : app.gallery->findChildren<QToolButton *>()) {
        if (button->property("PopupButtonGallery").toBool())
            more = button;
    }
    QVERIFY(more != nullptr);
    const QString moreTip = app.tipOf(more);
    QVERIFY(!moreTip.isEmpty());
    app.keys(moreTip);
    QTRY_VERIFY(stylesShown);
    QTRY_VERIFY(!app.stylesMenu->isVisible());
    if (app.w.bar->isKeyTipsShowing())
        app.escape();
    if (app.w.bar->isKeyTipsShowing())
        app.escape();
    app.typeInDocument(QStringLiteral("f"));
    // A gallery item chosen from the keyboard.
    app.gallery->widget()->setFocus();
    app.gallery->widget()->setSelectedItem(3);
    QTest::keyClick(app.gallery->widget(), Qt::Key_Return);
    QCOMPARE(app.styleChosen, 3);
    app.editor->setFocus();
    app.typeInDocument(QStringLiteral("g"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("abcdefg"));
}

void tst_RibbonApplication::mouseThroughWidths_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::newRow("classic") << false;
    QTest::newRow("simplified") << true;
}

void tst_RibbonApplication::mouseThroughWidths()
{
    // Through every reduction step: groups and their controls keep clear of
    // each other and stay on the page (or in a collapsed group's popup, or
    // the overflow menu); a click on a command leaves the focus in the text.
    QFETCH(bool, simplified);
    WordProcessor app;
    app.w.bar->setSimplifiedMode(simplified);
    QSignalSpy bold(app.bold, &QAction::triggered);
    RibbonPage *home = app.w.bar->page(0);
    int clicks = 0;
    for (int width = 1400; width >= 300; width -= 50) {
        app.w.setBarWidth(width);
        const QString at = QStringLiteral("at %1").arg(width);
        QList<QRect> groupRects;
        for (RibbonGroup *group : home->groups()) {
            if (!group->isVisible())
                continue;
            const QRect r = group->geometry();
            if (r.width() == 0) {
                // Emptied into the overflow menu, which must offer its commands.
                QVERIFY2(simplified, qPrintable(group->title() + QLatin1String(" vanished ") + at));
                QVERIFY2(!RibbonPagePrivate::get(home)->isOverflowMenuEmpty(), qPrintable(at));
                continue;
            }
            for (const QRect &other : std::as_const(groupRects))
                QVERIFY2(!other.intersects(r), qPrintable(group->title() + QLatin1String(" overlaps ") + at));
            groupRects << r;
            if (group->isReduced())
                continue;
            QList<QRect> controls;
            for (int i = 0; i < group->controlCount(); ++i) {
                RibbonControl *control = group->controlByIndex(i);
                if (!control->isVisible())
                    continue;
                const QRect c(control->mapTo(group, QPoint(0, 0)), control->size());
                QVERIFY2(!c.isEmpty(), qPrintable(at));
                QVERIFY2(group->rect().contains(c), qPrintable(group->title() + QLatin1String(" spills ") + at));
                for (const QRect &other : std::as_const(controls))
                    QVERIFY2(!other.intersects(c), qPrintable(group->title() + QLatin1String(" controls overlap ") + at));
                controls << c;
            }
        }
        QVERIFY2(!groupRects.isEmpty(), qPrintable(at));
        if (QWidget *button = app.buttonOf(app.bold)) {
            QTest::mouseClick(button, Qt::LeftButton);
            ++clicks;
            QTRY_COMPARE(bold.count(), clicks);
            QVERIFY2(app.editor->hasFocus(), qPrintable(at));
        }
    }
    QVERIFY(clicks > 0);
    app.w.setBarWidth(1400);
    QTRY_VERIFY(app.gallery->isVisible());
    app.typeInDocument(QStringLiteral("done"));
    QCOMPARE(app.editor->toPlainText(), QStringLiteral("done"));
}

QTEST_MAIN(tst_RibbonApplication)
#include "tst_ribbonapplication.moc"
