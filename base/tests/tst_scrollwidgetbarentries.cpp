// Entries that come, go, hide or show while the strip shows: the content
// widget and the scroll range follow at once, with no change of size.
#include "scrollwidgetbar.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

// A widget of a fixed size hint.
class Box : public QWidget
{
public:
    explicit Box(const QSize &size) : hint(size) { setFocusPolicy(Qt::StrongFocus); }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

int along(Qt::Orientation orientation, const QSize &size)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

} // namespace

class tst_ScrollWidgetBarEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void contentFollowsEntries_data();
    void contentFollowsEntries();
};

void tst_ScrollWidgetBarEntries::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_ScrollWidgetBarEntries::contentFollowsEntries_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("change");
    for (Qt::Orientation o : { Qt::Horizontal, Qt::Vertical }) {
        for (const char *change : { "add", "add in a batch", "remove", "delete", "hide", "show again" })
            QTest::addRow("%s, %s", o == Qt::Horizontal ? "horizontal" : "vertical", change) << int(o)
                                                                                                << QString::fromLatin1(change);
    }
}

// The content widget spans exactly the shown entries, each inside it, and
// the next button shows while they overflow the strip.
void tst_ScrollWidgetBarEntries::contentFollowsEntries()
{
    QFETCH(int, orientation);
    QFETCH(QString, change);
    const auto o = Qt::Orientation(orientation);
    QWidget window;
    auto *bar = new ScrollWidgetBar(&window, o);
    bar->setMargins(QMargins(4, 5, 6, 7));
    bar->setItemIndent(3);
    bar->setPageIndent(0);
    bar->setAmimationSettings(0, QEasingCurve::Linear);
    const QSize entry(40, 40);
    QList<Box *> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.append(new Box(entry));
        bar->addWidget(boxes.last());
    }
    Box *hiddenAtShow = nullptr;
    if (change == QLatin1String("show again")) {
        hiddenAtShow = new Box(entry);
        hiddenAtShow->hide();
        bar->addWidget(hiddenAtShow);
    }
    // The margins at the strip's two ends, and room for four entries and
    // their gaps between them.
    const int ends = o == Qt::Horizontal ? 4 + 6 : 5 + 7;
    const int room = 4 * 40 + 3 * 3 + ends;
    bar->setGeometry(o == Qt::Horizontal ? QRect(0, 0, room, 60) : QRect(0, 0, 60, room));
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QList<QWidget *> shown(boxes.cbegin(), boxes.cend());
    if (change.startsWith(QLatin1String("add"))) {
        if (change.endsWith(QLatin1String("batch")))
            bar->beginUpdate();
        for (int i = 0; i < 3; ++i) {
            auto *box = new Box(entry);
            bar->addWidget(box);
            shown.append(box);
        }
        if (change.endsWith(QLatin1String("batch")))
            bar->endUpdate();
    } else if (change == QLatin1String("remove")) {
        bar->removeWidget(boxes.at(1));
        boxes.at(1)->hide();
        shown.removeOne(boxes.at(1));
    } else if (change == QLatin1String("delete")) {
        shown.removeOne(boxes.at(1));
        delete boxes.at(1);
    } else if (change == QLatin1String("hide")) {
        boxes.at(1)->hide();
        shown.removeOne(boxes.at(1));
    } else {
        hiddenAtShow->show();
        shown.append(hiddenAtShow);
    }

    const int length = ends + int(shown.size()) * 40 + (int(shown.size()) - 1) * 3;
    QWidget *content = bar->viewWidget();
    QCOMPARE(along(o, content->size()), length);
    for (QWidget *w : shown) {
        QVERIFY(w->isVisible());
        QVERIFY(content->rect().contains(w->geometry()));
    }
    // One after the other, with no gap where an entry left.
    for (int i = 1; i < shown.size(); ++i) {
        const QPoint step = shown.at(i)->pos() - shown.at(i - 1)->pos();
        QCOMPARE(o == Qt::Horizontal ? step.x() : step.y(), 43);
    }
    const bool overflows = length > room;
    QCOMPARE(bar->nextButton()->isVisible(), overflows);
}

QTEST_MAIN(tst_ScrollWidgetBarEntries)
#include "tst_scrollwidgetbarentries.moc"
