// The document tabs of an edge frame under every style of the suite, in each
// of its themes, as a user meets them: the close button shows on the current
// tab and on the tab under the pointer, legible against the tab; clicking it
// again and again with the pointer still closes the tab after tab that moves
// under it, also when two clicks come quickly; Ctrl+F4 closes the tab the
// keyboard is on; keys walk the strip; closing by mouse leaves the keyboard
// in the document.
#include "navigationtesthelpers.h"

#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "navigationedgeframe.h"
#include "navigationtabbar_p.h"
#include "office2013style.h"
#include "office2016style.h"
#include "styleoptiontab.h"
#include "toggleswitch.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"
#include "x11windows.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QStyleFactory>

#include <cmath>
#include <functional>
#include <memory>

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QList<std::function<QStyle *()>> factories()
{
    return {
        [] { return new WindowsUIStyle; },
        [] { return new Microsoft365Style; },
        [] { return new FluentColorizedStyle; },
        [] { return new Office2013Style; },
        [] { return new Office2016Style; },
        [] { return new VisualStudio2019Style; },
        [] { return new AdobePhotoshopStyle; },
    };
}

QMetaProperty themeProperty(const QStyle *style)
{
    return style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
}

// Fusion inside the suite's style, then every suite style in each of its
// themes.
void addStyleRows()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::newRow("Fusion in the suite's style") << -1 << -1;
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        const QMetaEnum themes = themeProperty(style.get()).enumerator();
        for (int k = 0; k < themes.keyCount(); ++k) {
            if (qstrcmp(themes.key(k), "Custom") == 0)
                continue;
            QTest::addRow("%s %s", style->metaObject()->className(), themes.key(k)) << i << themes.value(k);
        }
    }
}

// The row's style in its theme, animations off so that one picture shows a
// state. A style of the row's kind already installed only switches theme.
void installRow(int style, int theme)
{
    if (style < 0) {
        // Fusion as a navigation window leaves it: inside the suite's style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(CommonStyle::ensureStyle());
        return;
    }
    QStyle *installed = QApplication::style();
    std::unique_ptr<QStyle> fresh(factories().at(style)());
    if (qstrcmp(installed->metaObject()->className(), fresh->metaObject()->className()) != 0) {
        installed = fresh.release();
        QApplication::setStyle(installed);
    }
    installed->setProperty("animationEnabled", false);
    installed->setProperty("theme", theme);
    QCoreApplication::processEvents();
}

// A document workspace: an edge frame showing documents, one tab each. The
// frame never deletes a page: the workspace deletes those it still has.
struct Workspace
{
    QWidget window;
    NavigationEdgeFrame *frame = new NavigationEdgeFrame(&window);
    QStringList closed;
    QList<QPointer<QWidget>> pages;

    explicit Workspace(int documents)
    {
        frame->setGeometry(0, 0, 900, 400);
        window.resize(900, 400);
        for (int i = 1; i <= documents; ++i)
            open(new QLabel(QStringLiteral("Text of document %1").arg(i)), QStringLiteral("Doc %1").arg(i));
        QObject::connect(frame, &NavigationEdgeFrame::pageClosed, frame, [this](QWidget *page) {
            auto *label = qobject_cast<QLabel *>(page);
            closed.append(label != nullptr ? label->text() : page->objectName());
            delete page;
        });
    }
    ~Workspace()
    {
        delete frame;
        for (const QPointer<QWidget> &page : std::as_const(pages))
            delete page.data();
    }
    void open(QWidget *page, const QString &title)
    {
        pages.append(page);
        frame->navigateTo(page, title, QIcon(), Orvane::NoTransition);
    }
    NavigationTabBar *bar() const { return frame->tabBar(); }
    QStringList titles() const
    {
        QStringList list;
        for (int i = 0; i < bar()->count(); ++i)
            list.append(bar()->tabAt(i)->text());
        return list;
    }
};

QRect closeArea(AbstractTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    return tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
}

// The close button as the window shows it: the strongest contrast of its
// pixels against the colour most of its area has (the tab, or the button's
// own face), and how many pixels stand out from it.
struct Measure
{
    double contrast = 1.0;
    int drawn = 0;
    // Pixels that differ at all (measured icons only).
    int changed = 0;
    QString text() const
    {
        return QStringLiteral("contrast %1, %2 pixels drawn").arg(contrast, 0, 'f', 2).arg(drawn);
    }
};

Measure measureClose(AbstractTab *tab)
{
    QWidget *window = tab->window();
    const QRect area = closeArea(tab);
    const QImage image = window->grab(QRect(tab->mapTo(window, area.topLeft()), area.size())).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb face = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    }
    Measure m;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double c = contrast(image.pixel(x, y), face);
            m.contrast = qMax(m.contrast, c);
            if (c >= 1.5)
                ++m.drawn;
        }
    }
    return m;
}

// The tab's icon as the tab paints it: the tab drawn with its icon and
// again with a clear icon of the same size; the pixels that differ are the
// icon's, each measured against the pixel drawn without it.
Measure measureIcon(AbstractTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    const auto draw = [tab](const StyleOptionTab &o) {
        QImage image(tab->size(), QImage::Format_ARGB32);
        image.fill(tab->palette().color(QPalette::Window));
        QPainter painter(&image);
        // As a painter opened on the tab starts.
        painter.setPen(tab->palette().color(tab->foregroundRole()));
        painter.setFont(tab->font());
        tab->style()->drawControl(QStyle::CE_TabBarTab, &o, &painter, tab);
        return image;
    };
    const QImage with = draw(option);
    QPixmap clear(option.iconSize);
    clear.fill(Qt::transparent);
    option.icon = QIcon(clear);
    const QImage without = draw(option);
    Measure m;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++m.changed;
            const double c = contrast(with.pixel(x, y), without.pixel(x, y));
            m.contrast = qMax(m.contrast, c);
            if (c >= 1.5)
                ++m.drawn;
        }
    }
    return m;
}

bool closeHovered(AbstractTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    return option.closeButtonState & QStyle::State_MouseOver;
}

// A point of the tab away from its close button: on its text.
QPoint onText(AbstractTab *tab)
{
    const QRect close = closeArea(tab);
    return QPoint(qMax(4, close.left() / 3), tab->height() / 2);
}

} // namespace

class tst_NavigationTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void closeButtonShows_data() { addStyleRows(); }
    void closeButtonShows();
    void closingInPlaceAndByKey_data() { addStyleRows(); }
    void closingInPlaceAndByKey();
    void quickPairOfClosingClicks_data() { addStyleRows(); }
    void quickPairOfClosingClicks();
    void keyboardWalk_data();
    void keyboardWalk();
    void typingSurvivesClosingByMouse_data();
    void typingSurvivesClosingByMouse();
    void switchLabelReadsInToolBar_data() { addStyleRows(); }
    void switchLabelReadsInToolBar();
    void documentIconsLegible_data() { addStyleRows(); }
    void documentIconsLegible();
};

void tst_NavigationTabs::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_NavigationTabs::closeButtonShows()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    Workspace w(4);
    w.window.show();
    // The pointer goes where Qt believes the window is: the window manager
    // must have placed it there.
    X11_WAIT_FOR_SHOWN(&w.window);
    NavigationTabBar *bar = w.bar();
    // A tab between others, current.
    bar->setCurrentIndex(1);
    QCoreApplication::processEvents();

    // The pointer over the page, away from the tabs.
    X11_POINT_TO(w.frame, QPoint(450, 300));
    AbstractTab *current = bar->tabAt(1);
    QTRY_VERIFY(!current->underMouse());
    Measure m = measureClose(current);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(QStringLiteral("current tab: ") + m.text()));

    // The pointer on another tab's text, then on its close button.
    AbstractTab *hovered = bar->tabAt(2);
    X11_POINT_TO(hovered, onText(hovered));
    QTRY_VERIFY(hovered->underMouse());
    m = measureClose(hovered);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(QStringLiteral("hovered tab: ") + m.text()));
    X11_POINT_TO(hovered, closeArea(hovered).center());
    QTRY_VERIFY(closeHovered(hovered));
    m = measureClose(hovered);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(QStringLiteral("hovered close button: ") + m.text()));
    // The current tab shows its button while another is hovered.
    m = measureClose(current);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6,
             qPrintable(QStringLiteral("current tab, another hovered: ") + m.text()));
}

void tst_NavigationTabs::closingInPlaceAndByKey()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    Workspace w(7);
    w.window.show();
    w.window.activateWindow();
    X11_WAIT_FOR_ACTIVE(&w.window);
    NavigationTabBar *bar = w.bar();
    bar->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(w.titles(), QStringList({ "Doc 1", "Doc 2", "Doc 3", "Doc 4", "Doc 5", "Doc 6", "Doc 7" }));

    // The pointer rests on the second tab's close button; three clicks there
    // close the second, third and fourth documents.
    AbstractTab *second = bar->tabAt(1);
    const QPoint close = closeArea(second).center();
    X11_POINT_TO(second, close);
    QTRY_VERIFY(closeHovered(second));
    const QPoint inWindow = second->mapTo(&w.window, close);
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        QCOMPARE(w.closed.size(), click + 1);
        QCOMPARE(w.closed.last(), QStringLiteral("Text of document %1").arg(click + 2));
        QCOMPARE(bar->currentIndex(), 0);
        QCOMPARE(w.frame->title(), QStringLiteral("Doc 1"));
        // The close button under the pointer shows hovered.
        QTRY_VERIFY(closeHovered(bar->tabAt(1)));
    }
    QCOMPARE(w.titles(), QStringList({ "Doc 1", "Doc 5", "Doc 6", "Doc 7" }));

    // Ctrl+F4 in the strip closes the document whose tab has the keyboard:
    // the current one, then one behind it while another stays current.
    bar->setCurrentIndex(2);
    for (bool onCurrent : { true, false }) {
        const int current = bar->currentIndex();
        const int focus = onCurrent ? current : (current == 0 ? 1 : 0);
        AbstractTab *focused = bar->tabAt(focus);
        QVERIFY(focused);
        const QString title = focused->text();
        const QString shown = w.frame->title();
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        QTest::keyClick(focused, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY2(!w.titles().contains(title), qPrintable(title + QLatin1String(" in ") + w.titles().join(QLatin1Char(','))));
        QVERIFY(bar->currentTab() != nullptr);
        if (!onCurrent)
            QCOMPARE(w.frame->title(), shown);
        QCOMPARE(w.frame->title(), bar->currentTab()->text());
        // The keyboard stays in the strip, on the current tab.
        QTRY_VERIFY(bar->currentTab()->hasFocus());
    }
    QCOMPARE(w.closed.size(), 5);
    QCOMPARE(bar->count(), 2);
}

// Two quick clicks on the close button under a resting pointer: the second
// press comes as a double click, on the tab that moved under the pointer.
void tst_NavigationTabs::quickPairOfClosingClicks()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    Workspace w(5);
    w.window.show();
    w.window.activateWindow();
    X11_WAIT_FOR_ACTIVE(&w.window);
    NavigationTabBar *bar = w.bar();
    bar->setCurrentIndex(0);
    QCoreApplication::processEvents();
    AbstractTab *second = bar->tabAt(1);
    const QPoint close = closeArea(second).center();
    X11_POINT_TO(second, close);
    QTRY_VERIFY(closeHovered(second));
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, second->mapTo(&w.window, close));
    QCOMPARE(w.closed, QStringList({ "Text of document 2", "Text of document 3" }));
    QCOMPARE(w.titles(), QStringList({ "Doc 1", "Doc 4", "Doc 5" }));
    QCOMPARE(w.frame->title(), QStringLiteral("Doc 1"));
}

void tst_NavigationTabs::keyboardWalk_data()
{
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("onCurrent");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("offset");
    // from: the tab made current is counted from the focused tab (0), the
    // current one (1), or the first or last (2, by the offset's sign).
    const struct
    {
        const char *name;
        int key;
        int modifiers;
        int from;
        int offset;
    } keys[] = {
        { "Right", Qt::Key_Right, 0, 0, 1 },
        { "Left", Qt::Key_Left, 0, 0, -1 },
        { "Down", Qt::Key_Down, 0, 0, 1 },
        { "Up", Qt::Key_Up, 0, 0, -1 },
        { "Home", Qt::Key_Home, 0, 2, 0 },
        { "End", Qt::Key_End, 0, 2, -1 },
        { "Space", Qt::Key_Space, 0, 0, 0 },
        { "Return", Qt::Key_Return, 0, 0, 0 },
        { "Enter", Qt::Key_Enter, int(Qt::KeypadModifier), 0, 0 },
        { "Ctrl+Tab", Qt::Key_Tab, int(Qt::ControlModifier), 1, 1 },
        { "Ctrl+Shift+Tab", Qt::Key_Backtab, int(Qt::ControlModifier | Qt::ShiftModifier), 1, -1 },
        { "Ctrl+PgDown", Qt::Key_PageDown, int(Qt::ControlModifier), 1, 1 },
        { "Ctrl+PgUp", Qt::Key_PageUp, int(Qt::ControlModifier), 1, -1 },
    };
    const struct
    {
        const char *name;
        int documents;
        int current;
        bool onCurrent;
    } strips[] = {
        { "focus on the current tab", 6, 2, true },
        { "focus on another tab", 6, 2, false },
        { "scrolled strip, focus on the current tab", 40, 25, true },
        { "scrolled strip, focus on another tab", 40, 25, false },
    };
    for (const auto &strip : strips) {
        for (const auto &key : keys) {
            QTest::addRow("%s, %s", key.name, strip.name) << strip.documents << strip.current << strip.onCurrent
                                                         << key.key << key.modifiers << key.from << key.offset;
        }
    }
}

// Keys on a focused tab of the strip, shown whole or scrolled: arrows move
// to the next tab and make it current, Space and Return choose the focused
// tab, Ctrl+Tab cycles; the chosen tab keeps the keyboard and is shown.
void tst_NavigationTabs::keyboardWalk()
{
    QFETCH(int, documents);
    QFETCH(int, current);
    QFETCH(bool, onCurrent);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, offset);
    Workspace w(documents);
    w.window.show();
    w.window.activateWindow();
    X11_WAIT_FOR_ACTIVE(&w.window);
    NavigationTabBar *bar = w.bar();
    bar->setCurrentIndex(current);
    const auto shown = [bar](int index) {
        const AbstractTab *tab = bar->tabAt(index);
        return tab != nullptr && tab->visibleRegion().contains(tab->rect().center());
    };
    QTRY_VERIFY(shown(current));
    // Another tab in view, two away so that arrows from it land on neither.
    int focus = current;
    if (!onCurrent)
        focus = shown(current + 2) ? current + 2 : current - 2;
    QVERIFY(shown(focus));
    AbstractTab *focused = bar->tabAt(focus);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());

    int expected = (from == 0 ? focus : current) + offset;
    if (from == 2)
        expected = offset < 0 ? documents + offset : offset;
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(bar->currentIndex(), expected);
    const QString title = QStringLiteral("Doc %1").arg(expected + 1);
    QCOMPARE(w.frame->title(), title);
    QTRY_VERIFY(bar->tabAt(expected)->hasFocus());
    QTRY_VERIFY2(shown(expected), qPrintable(title));
}

void tst_NavigationTabs::typingSurvivesClosingByMouse_data()
{
    QTest::addColumn<int>("closing");
    QTest::newRow("a tab before the current one") << 1;
    QTest::newRow("a tab after the current one") << 4;
}

// Typing in a document, the user closes another document by its tab's close
// button and types on: the text reaches the document. A click on a tab's
// text still takes the keyboard to the strip.
void tst_NavigationTabs::typingSurvivesClosingByMouse()
{
    QFETCH(int, closing);
    Workspace w(5);
    auto *editor = new QLineEdit;
    editor->setObjectName(QStringLiteral("Notes"));
    w.open(editor, QStringLiteral("Notes"));
    NavigationTabBar *bar = w.bar();
    bar->moveTab(bar->count() - 1, 2);
    w.window.show();
    w.window.activateWindow();
    X11_WAIT_FOR_ACTIVE(&w.window);
    bar->setCurrentIndex(2);
    QCOMPARE(w.frame->title(), QStringLiteral("Notes"));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("ab"));

    AbstractTab *tab = bar->tabAt(closing);
    const QString title = tab->text();
    const QPoint close = closeArea(tab).center();
    X11_POINT_TO(tab, close);
    QTRY_VERIFY(closeHovered(tab));
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tab->mapTo(&w.window, close));
    QVERIFY(!w.titles().contains(title));
    QCOMPARE(w.frame->title(), QStringLiteral("Notes"));
    QVERIFY2(editor->hasFocus(), QApplication::focusWidget() != nullptr
                                     ? qPrintable(QApplication::focusWidget()->metaObject()->className())
                                     : "no focus");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    QCOMPARE(editor->text(), QStringLiteral("abcd"));

    // A click on a tab's text chooses it and takes the keyboard there.
    AbstractTab *first = bar->tabAt(0);
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, first->mapTo(&w.window, onText(first)));
    QCOMPARE(bar->currentIndex(), 0);
    QTRY_VERIFY(first->hasFocus());
}

// A window's tool bar holding a switch action beside its documents: the
// switch's label reads on the face the tool bar shows.
void tst_NavigationTabs::switchLabelReadsInToolBar()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    QMainWindow window;
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    ToggleSwitchAction dark(QStringLiteral("Dark mode"), &window);
    tools->addAction(&dark);
    window.setCentralWidget(new QLabel(QStringLiteral("Text of the document")));
    window.resize(600, 300);
    window.show();
    X11_WAIT_FOR_SHOWN(&window);
    auto *sw = tools->findChild<ToggleSwitch *>();
    QVERIFY(sw);
    QTRY_VERIFY(sw->isVisible() && !sw->size().isEmpty());
    // The label lies left of the track, which takes at most half the switch.
    const QRect area(sw->mapTo(&window, QPoint(0, 0)), QSize(sw->width() / 2, sw->height()));
    const QImage image = window.grab(area).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, contrast(image.pixel(x, y), ground));
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("label contrast %1 on %2").arg(best, 0, 'f', 2).arg(QColor(ground).name())));
}

// The document icons of the tabs read against the tabs in every theme:
// the icon an untitled page gets, a symbol icon an application passes
// without a colour, and the icon of a view's page item; on the current tab
// and on the others.
void tst_NavigationTabs::documentIconsLegible()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    if (QTest::currentTestFailed())
        return;
    NavigationEdgeView view;
    view.resize(1200, 500);
    NavigationEdgeFrame *frame = view.frame();
    frame->navigateTo(new QLabel(QStringLiteral("Untitled")), QString(), QIcon(), Orvane::NoTransition);
    frame->navigateTo(new QLabel(QStringLiteral("Report")), QStringLiteral("Report"),
                      SegoeMDL2Font::icon(SegoeMDL2Font::Document), Orvane::NoTransition);
    NavigationViewPageItem *item =
        view.addPageItem(SegoeMDL2Font::Mail, QStringLiteral("Mail"), new QLabel(QStringLiteral("Inbox")));
    item->click();
    // A full-colour picture, drawn as it is: tells whether the style draws
    // tab icons at all.
    frame->navigateTo(new QLabel(QStringLiteral("Photo")), QStringLiteral("Photo"), NavigationTest::squareIcon(16, Qt::red),
                      Orvane::NoTransition);
    view.show();
    X11_WAIT_FOR_SHOWN(&view);
    NavigationTabBar *bar = frame->tabBar();
    QCOMPARE(bar->count(), 4);
    const bool drawsIcons = measureIcon(bar->tabAt(3)).changed > 0;
    const char *kinds[] = { "untitled page", "symbol icon", "view item" };
    for (int current = 0; current < 2; ++current) {
        bar->setCurrentIndex(current == 0 ? 0 : 1);
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            AbstractTab *tab = bar->tabAt(i);
            const Measure m = measureIcon(tab);
            if (!drawsIcons) {
                QCOMPARE(m.changed, 0);
                continue;
            }
            const QString where = QStringLiteral("%1 (%2): %3")
                                      .arg(QLatin1String(kinds[i]),
                                           QLatin1String(tab->isCurrent() ? "current" : "not current"), m.text());
            QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(where));
        }
    }
}

QTEST_MAIN(tst_NavigationTabs)
#include "tst_navigationtabs.moc"
