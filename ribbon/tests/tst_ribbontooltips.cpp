// The ribbon's own tooltips: a title with the shortcut and a description,
// shown under the page at the control's left edge, over the ribbon's parts
// only.
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbontooltipmanager_p.h"

#include "tooltip.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// Reaches into the bar's private class for the manager, so a test can call toolTipContent() and
// showRibbonToolTip() directly and need not wait for a hover.
RibbonToolTipManager *toolTipsOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_toolTipManager;
}

// The widget's rectangle in screen coordinates, the system tooltip positions are given in. QRect
// counts its last row as inside: a widget 90 high at y 100 has bottom() 189, not 190.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

class tst_RibbonToolTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void toolTipUnderPage();
    void toolTipOfGalleryItem();
    void toolTipScope_data();
    void toolTipScope();
};

void tst_RibbonToolTips::init()
{
    // The lookahead lets messages that begin with "This plugin does not support " pass; other
    // warnings fail the test. Qt Test drops the setting when a test function ends, so it is made
    // in init() and not once for the program.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonToolTips::toolTipUnderPage()
{
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    group->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    QAction *paste = group->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextBesideIcon);
    paste->setToolTip(QStringLiteral("Paste from the clipboard"));
    paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    w.show();
    // The control of an action may be a widget around the tool button or the button itself. The
    // child is looked for first, then the control is tried.
    QWidget *button = group->controlByAction(paste)->findChild<QToolButton *>();
    if (button == nullptr)
        button = qobject_cast<QWidget *>(group->controlByAction(paste));
    QVERIFY(qobject_cast<QToolButton *>(button) != nullptr);
    // Climbs from the button to the widget that is a direct child of the group. The tooltip lines
    // up with that widget's left edge, which need not be the button's. The climb relies on the
    // button lying inside the group.
    QWidget *holder = button;
    while (holder->parentWidget() != group)
        holder = holder->parentWidget();

    QPoint position;
    QString title;
    QString text;
    QIcon icon;
    QVERIFY(toolTipsOf(w.bar)->toolTipContent(QPoint(5, 5), button, &position, &title, &text, &icon));
    QCOMPARE(title, QStringLiteral("Paste (Ctrl+V)"));
    QCOMPARE(text, QStringLiteral("Paste from the clipboard"));
    QVERIFY(!icon.isNull());
    QCOMPARE(position.x(), globalRect(holder).left());
    // bottom() is the page's last pixel row, so + 2 leaves one row free: a page ending on row 189
    // has its tooltip start on row 191.
    QCOMPARE(position.y(), globalRect(page).bottom() + 2);

    // The help event shows the suite's tooltip there instead of Qt's.
    const QPoint local = button->rect().center();
    QHelpEvent help(QEvent::ToolTip, local, button->mapToGlobal(local));
    QApplication::sendEvent(button, &help);
    QVERIFY(ToolTip::isToolTipVisible());
    QCOMPARE(ToolTip::instance()->title(), title);
    ToolTip::hideToolTip();
}

void tst_RibbonToolTips::toolTipOfGalleryItem()
{
    // Over a gallery the tooltip is the highlighted item's, at that item's
    // left edge under the page.
    RibbonWindow w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Styles"));
    auto *control = new RibbonGalleryControl;
    RibbonGallery *gallery = control->widget();
    auto *items = new RibbonGalleryGroup(control);
    items->setSize(QSize(40, 30));
    for (int i = 0; i < 6; ++i)
        items->addItem(QStringLiteral("Style %1").arg(i), testIcon())->setToolTip(QStringLiteral("Tip %1").arg(i));
    gallery->setGalleryGroup(items);
    gallery->setToolTip(QStringLiteral("Styles"));
    group->addControl(control);
    w.show(1200);
    QPoint position;
    QString title;
    QString text;
    QIcon icon;
    // With no item selected the gallery's own tooltip is the answer. The same point is passed here
    // and after the selection, so the different text can come from the selection alone.
    QVERIFY(toolTipsOf(w.bar)->toolTipContent(QPoint(), gallery, &position, &title, &text, &icon));
    QCOMPARE(text, QStringLiteral("Styles"));
    gallery->setSelectedItem(2);
    QVERIFY(toolTipsOf(w.bar)->toolTipContent(QPoint(), gallery, &position, &title, &text, &icon));
    QCOMPARE(text, QStringLiteral("Tip 2"));
    // The item's name, "Style 2", must not turn up as a title: an item's tooltip consists of its
    // description.
    QVERIFY(title.isEmpty());
    QCOMPARE(position.x(), gallery->mapToGlobal(gallery->getDrawItemRect(2).topLeft()).x());
    QCOMPARE(position.y(), globalRect(page).bottom() + 2);
}

void tst_RibbonToolTips::toolTipScope_data()
{
    QTest::addColumn<QString>("where");
    // "handled" is what showRibbonToolTip() returns, "shown" is whether a tooltip is visible
    // afterwards. Handled but not shown, as in the application menu, means the request is used up
    // without any tooltip.
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("shown");
    QTest::newRow("quick access bar") << QStringLiteral("quick") << true << true;
    QTest::newRow("application menu") << QStringLiteral("system") << true << false;
    QTest::newRow("dialog of the bar") << QStringLiteral("dialog") << false << false;
    QTest::newRow("outside the ribbon") << QStringLiteral("central") << false << false;
}

void tst_RibbonToolTips::toolTipScope()
{
    // The ribbon's tooltip is shown over its own parts; inside the
    // application menu there is none at all, and dialogs and other widgets
    // keep Qt's.
    QFETCH(QString, where);
    QFETCH(bool, handled);
    QFETCH(bool, shown);
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.bar->addSystemButton(QStringLiteral("File"));
    QAction *save = w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    w.show();
    QWidget *target = nullptr;
    // Declared after the window, so it is destroyed first and leaves the bar's children in time;
    // otherwise the bar would delete an object that lives on the stack.
    QDialog dialog(w.bar);
    if (where == QLatin1String("quick")) {
        w.bar->updateLayout();
        for (QToolButton *button : w.bar->quickAccessBar()->findChildren<QToolButton *>()) {
            if (button->defaultAction() == save)
                target = button;
        }
    } else if (where == QLatin1String("system")) {
        // This button and those of the next two branches are never shown. Their place in the
        // parent chain is what the manager has to judge by, and the parent deletes them.
        target = new QToolButton(w.bar->systemButton()->defaultAction()->menu<QMenu *>());
    } else if (where == QLatin1String("dialog")) {
        target = new QToolButton(&dialog);
    } else {
        target = new QToolButton(w.window.centralWidget());
    }
    QVERIFY(target != nullptr);
    // A button made above has no text yet. It gets a text and a tooltip, so that when nothing is
    // shown the reason is where the button is and not that it has nothing to say.
    if (auto *button = qobject_cast<QToolButton *>(target); button != nullptr && button->text().isEmpty()) {
        button->setText(QStringLiteral("Run"));
        button->setToolTip(QStringLiteral("Runs it"));
    }
    // The tooltip is shared by the whole program; one left over from before would be taken for the
    // result of the call below.
    ToolTip::hideToolTip();
    QCOMPARE(toolTipsOf(w.bar)->showRibbonToolTip(QPoint(10, 10), target), handled);
    QCOMPARE(ToolTip::isToolTipVisible(), shown);
    ToolTip::hideToolTip();
}

QTEST_MAIN(tst_RibbonToolTips)
#include "tst_ribbontooltips.moc"
