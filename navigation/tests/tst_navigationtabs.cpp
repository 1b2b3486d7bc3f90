// The document tabs of an edge frame under every style of the suite, in each
// of its themes, as a user meets them: the close button shows on the current
// tab and on the tab under the pointer, legible against the tab; clicking it
// again and again with the pointer still closes the tab after tab that moves
// under it; Ctrl+F4 closes the current tab.
#include "navigationtesthelpers.h"

#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "navigationedgeframe.h"
#include "navigationedgeframe_p.h"
#include "office2013style.h"
#include "office2016style.h"
#include "styleoptiontab.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtWidgets/QLabel>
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

// A document workspace: an edge frame showing documents, one tab each.
struct Workspace
{
    QWidget window;
    NavigationEdgeFrame *frame = new NavigationEdgeFrame(&window);
    QStringList closed;

    explicit Workspace(int documents)
    {
        frame->setGeometry(0, 0, 900, 400);
        window.resize(900, 400);
        for (int i = 1; i <= documents; ++i) {
            auto *page = new QLabel(QStringLiteral("Text of document %1").arg(i));
            frame->navigateTo(page, QStringLiteral("Doc %1").arg(i), QIcon(), Orvane::NoTransition);
        }
        QObject::connect(frame, &NavigationEdgeFrame::pageClosed, frame, [this](QWidget *page) {
            closed.append(static_cast<QLabel *>(page)->text());
            delete page;
        });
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
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    NavigationTabBar *bar = w.bar();
    // A tab between others, current.
    bar->setCurrentIndex(1);
    QCoreApplication::processEvents();

    // The pointer over the page, away from the tabs.
    QTest::mouseMove(w.frame, QPoint(450, 300));
    AbstractTab *current = bar->tabAt(1);
    QTRY_VERIFY(!current->underMouse());
    Measure m = measureClose(current);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(QStringLiteral("current tab: ") + m.text()));

    // The pointer on another tab's text, then on its close button.
    AbstractTab *hovered = bar->tabAt(2);
    QTest::mouseMove(hovered, onText(hovered));
    QTRY_VERIFY(hovered->underMouse());
    m = measureClose(hovered);
    QVERIFY2(m.contrast >= 3.0 && m.drawn >= 6, qPrintable(QStringLiteral("hovered tab: ") + m.text()));
    QTest::mouseMove(hovered, closeArea(hovered).center());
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
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    NavigationTabBar *bar = w.bar();
    bar->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(w.titles(), QStringList({ "Doc 1", "Doc 2", "Doc 3", "Doc 4", "Doc 5", "Doc 6", "Doc 7" }));

    // The pointer rests on the second tab's close button; three clicks there
    // close the second, third and fourth documents.
    AbstractTab *second = bar->tabAt(1);
    const QPoint close = closeArea(second).center();
    QTest::mouseMove(second, close);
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

    // Ctrl+F4 in the strip closes the current document, twice.
    bar->setCurrentIndex(2);
    for (int press = 0; press < 2; ++press) {
        AbstractTab *current = bar->currentTab();
        QVERIFY(current);
        const QString title = current->text();
        current->setFocus();
        QTRY_VERIFY(current->hasFocus());
        QTest::keyClick(current, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY2(!w.titles().contains(title), qPrintable(w.titles().join(QLatin1Char(','))));
    }
    QCOMPARE(w.closed.size(), 5);
    QCOMPARE(bar->count(), 2);
}

QTEST_MAIN(tst_NavigationTabs)
#include "tst_navigationtabs.moc"
