/*
 * Checks where a tooltip is placed, how long it stays, when its content is reused and how its
 * text, icon and title shape it. Some tests build a ToolTip directly and read its geometry, label
 * or timeout; others go through the static showToolTip() and hideToolTip() and look at the shared
 * instance(). That single instance and the static icon and wrap settings would carry over between
 * tests, so cleanup() resets them after each one. Hiding deletes the tip later, from the event
 * loop, so the tests that wait for its end hold it in a QPointer.
 */
#include "tooltip.h"
#include "tooltip_p.h"

#include "basetestmain.h"

#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

#include <climits>
#include <limits>

class tst_ToolTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void expiryGrowsWithText_data();
    void expiryGrowsWithText();
    void expiryOfHugeTexts_data();
    void expiryOfHugeTexts();
    void emptyTextHides();
    void sameContentStays();
    void tipRectWarning();
    void iconsHidden();
    void pressClosesTip();
    void richTextRenders();
    void mnemonics_data();
    void mnemonics();
    void scalableIconBounded();
    void titleWidensTip();
};

// The negative lookahead matches every message except exactly the raise() one, so any other
// warning fails the test. Qt Test forgets the pattern when a test function ends, which is why it
// is set here for each one and not once at the start.
void tst_ToolTip::init()
{
    // Showing a tip, the offscreen platform says it cannot raise windows.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support raise\\(\\)$).*")));
}

// Runs after failed tests too, so hidden icons or PaintWrap do not reach the next test. A tip on
// the stack is already destroyed by now, and deleting a null instance() does nothing.
void tst_ToolTip::cleanup()
{
    delete ToolTip::instance();
    ToolTip::setIconVisible(true);
    ToolTip::setWrapMode(ToolTip::LabelWrap);
}

void tst_ToolTip::placement_data()
{
    // Coordinates flagged "from the right" or "from the bottom" count from the
    // primary screen's far edge, so that the rows hold whatever its logical size.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("fromRight");
    QTest::addColumn<bool>("fromBottom");
    // The tip is 200 by 50 and flips to the other side of the point when it would cross the far
    // edges: x is -20 - 200 - 4 = -224 and y is -30 - 50 - 24 = -104.
    QTest::newRow("bottom right corner") << QPoint(-20, -30) << QPoint(-224, -104) << true << true;
    QTest::newRow("inside") << QPoint(500, 400) << QPoint(500, 400) << false << false;
    // Each axis is decided by itself: x flips to -120 - 200 - 4 = -324, while y stays at 400
    // because 400 + 50 still fits the height that placement() demands.
    QTest::newRow("right edge only") << QPoint(-120, 400) << QPoint(-324, 400) << true << false;
    // A coordinate before the near edge is clamped to 0, without the gap that a flip adds; the
    // other axis is left as given.
    QTest::newRow("above the screen") << QPoint(10, -30) << QPoint(10, 0) << false << false;
    QTest::newRow("left of the screen") << QPoint(-50, 10) << QPoint(0, 10) << false << false;
}

// On one screen at the origin, large enough for the inside row.
void tst_ToolTip::placement()
{
    QFETCH(QPoint, pos);
    QFETCH(QPoint, expected);
    QFETCH(bool, fromRight);
    QFETCH(bool, fromBottom);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(screen.topLeft(), QPoint(0, 0));
    // The inside row puts a 200 by 50 tip at 500, 400, so it needs 500 + 200 = 700 by 400 + 50 =
    // 450 to fit without flipping.
    QVERIFY(screen.width() >= 700 && screen.height() >= 450);
    const QPoint edge(fromRight ? screen.width() : 0, fromBottom ? screen.height() : 0);
    ToolTip tip(QString(), QStringLiteral("text"), QIcon());
    tip.resize(200, 50);
    tip.placeTip(edge + pos, nullptr);
    QCOMPARE(tip.pos(), edge + expected);
}

void tst_ToolTip::expiryGrowsWithText_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("msecs");
    QTest::newRow("short") << 10 << 10000;
    QTest::newRow("100") << 100 << 10000;
    // Each character beyond 100 adds 40 ms to the basic 10000: (150 - 100) * 40 = 2000, hence
    // 12000.
    QTest::newRow("150") << 150 << 12000;
}

void tst_ToolTip::expiryGrowsWithText()
{
    QFETCH(int, length);
    QFETCH(int, msecs);
    ToolTip tip(QString(), QString(length, QLatin1Char('x')), QIcon());
    QCOMPARE(tip.expireTimeout(), msecs);
    tip.reuseTip(QString(), QString(length + 50, QLatin1Char('y')));
    // Reuse must compute the timeout afresh for 50 more characters. From 100 to 150 and from 150
    // to 200 that adds 50 * 40 = 2000; from 10 to 60 the text stays below 100 and the second
    // branch adds 0.
    QCOMPARE(tip.expireTimeout(), msecs + (length >= 50 ? 2000 : qMax(0, length - 50) * 40));
}

// Beyond about 53 million characters the product no longer fits an int;
// such a tip stays as long as a timer can wait.
void tst_ToolTip::expiryOfHugeTexts_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("msecs");
    // With 10000 = 250 * 40, the timeout is (length - 100 + 250) * 40. This length gives 53687091
    // * 40 = 2147483640, just under INT_MAX; one character more gives 2147483680, which is over
    // it.
    QTest::newRow("largest exact") << qint64(53687091 - 250 + 100) << 2147483640;
    QTest::newRow("one past") << qint64(53687092 - 250 + 100) << INT_MAX;
    QTest::newRow("beyond int") << qint64(3000000000LL) << INT_MAX;
    // Here the product would overflow 64 bits as well, so the expected INT_MAX cannot come from
    // multiplying first and comparing afterwards.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << INT_MAX;
}

void tst_ToolTip::expiryOfHugeTexts()
{
    QFETCH(qint64, length);
    QFETCH(int, msecs);
    // The function takes the bare length, so no string of that size has to be allocated.
    QCOMPARE(orv_toolTipExpireMsecs(length), msecs);
}

void tst_ToolTip::emptyTextHides()
{
    // Without a visible tip an empty text does nothing.
    ToolTip::showToolTip(QPoint(100, 100), QString(), QString());
    QVERIFY(ToolTip::instance() == nullptr);
    ToolTip::showToolTip(QPoint(100, 100), QStringLiteral("Title"), QStringLiteral("Body"));
    QVERIFY(ToolTip::isToolTipVisible());
    QPointer<ToolTip> tip = ToolTip::instance();
    ToolTip::hideToolTip();
    QVERIFY(!tip.isNull()); // not at once
    // The deletion happens in the event loop, which QTRY_VERIFY keeps running until the QPointer
    // turns null.
    QTRY_VERIFY(tip.isNull());
    QVERIFY(!ToolTip::isToolTipVisible());
}

void tst_ToolTip::sameContentStays()
{
    QWidget owner;
    owner.resize(300, 200);
    ToolTip::showToolTip(owner.mapToGlobal(QPoint(10, 10)), QString(), QStringLiteral("Body"), QIcon(), &owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip != nullptr);
    const QPoint first = tip->pos();
    // With no tip rectangle the same content is never placed again.
    ToolTip::showToolTip(owner.mapToGlobal(QPoint(200, 150)), QString(), QStringLiteral("Body"), QIcon(), &owner);
    QCOMPARE(ToolTip::instance(), tip);
    QCOMPARE(tip->pos(), first);
    // Within a tip rectangle it stays; outside it moves.
    tip->setTipRect(&owner, QRect(0, 0, 100, 100));
    // The point 50, 50 lies inside the 100 by 100 rectangle, so the tip keeps its place; the next
    // call's 200, 150 lies outside and moves the same tip object.
    ToolTip::showToolTip(owner.mapToGlobal(QPoint(50, 50)), QString(), QStringLiteral("Body"), QIcon(), &owner);
    QCOMPARE(tip->pos(), first);
    ToolTip::showToolTip(owner.mapToGlobal(QPoint(200, 150)), QString(), QStringLiteral("Body"), QIcon(), &owner);
    QCOMPARE(ToolTip::instance(), tip);
    QVERIFY(tip->pos() != first);
    // New text replaces the content of the same tip.
    ToolTip::showToolTip(owner.mapToGlobal(QPoint(200, 150)), QString(), QStringLiteral("Other"), QIcon(), &owner);
    QCOMPARE(ToolTip::instance(), tip);
    QCOMPARE(tip->text(), QStringLiteral("Other"));
}

void tst_ToolTip::tipRectWarning()
{
    QWidget owner;
    ToolTip tip(QString(), QStringLiteral("x"), QIcon());
    tip.setTipRect(&owner, QRect(0, 0, 10, 10));
    // Has to come before the call that warns. It fails the test if the message does not arrive,
    // and it keeps the expected warning from tripping the check set in init().
    QTest::ignoreMessage(QtWarningMsg, "ToolTip::setTipRect: Cannot pass null widget if rect is set");
    tip.setTipRect(nullptr, QRect(5, 5, 50, 50));
    QVERIFY(!tip.tipChanged(QPoint(5, 5), QStringLiteral("x"), QString(), &owner));
    // The refused rectangle must not replace the old one. The point 20, 20 is outside the old 10
    // by 10 rectangle but inside the refused one, so a true result shows that the old one still
    // counts.
    QVERIFY(tip.tipChanged(QPoint(20, 20), QStringLiteral("x"), QString(), &owner));
}

void tst_ToolTip::iconsHidden()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    ToolTip::setIconVisible(false);
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Body"), icon);
    QVERIFY(ToolTip::instance()->icon().isNull());
    // The text differs in each call, because the same content again would be left as it is and the
    // icon setting would not be consulted.
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Other"), icon);
    QVERIFY(ToolTip::instance()->icon().isNull());
    ToolTip::setIconVisible(true);
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Third"), icon);
    QVERIFY(!ToolTip::instance()->icon().isNull());
}

void tst_ToolTip::pressClosesTip()
{
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Body"));
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(!tip.isNull());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes to a widget that has nothing to do with the tip, so the tip has to notice
    // presses anywhere in the application.
    QApplication::sendEvent(&elsewhere, &press);
    // The tip is hidden within the press itself but still exists, so it can be asked here; its
    // deletion follows in the event loop.
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY(tip.isNull());
}

void tst_ToolTip::richTextRenders()
{
    const QString rich = QStringLiteral("<b>Bold</b> and <i>italic</i> words");
    ToolTip tip(QStringLiteral("Title"), rich, QIcon());
    auto *label = tip.findChild<QLabel *>();
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), rich);
    // The tags are markup, not text: the label is narrower than the source.
    QVERIFY(label->sizeHint().width() < label->fontMetrics().horizontalAdvance(rich));
    QImage image(tip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    tip.render(&image);
    // The image starts fully transparent, so a non-zero pixel at either place proves that
    // something was painted.
    QVERIFY(image.pixel(tip.width() / 2, tip.height() / 2) != 0u || image.pixel(5, 5) != 0u);
}

void tst_ToolTip::mnemonics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Save" << "Save";
    QTest::newRow("marker") << "&Save" << "Save";
    QTest::newRow("double") << "Fish && Chips" << "Fish & Chips";
    QTest::newRow("trailing") << "Save&" << "Save";
    QTest::newRow("group") << "Save (&S)" << "Save";
    // The group goes together with the spaces before it, while the space after it stays, so
    // exactly one is left between the words.
    QTest::newRow("group inside") << "Open  (&O) file" << "Open file";
}

void tst_ToolTip::mnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ToolTip::removeMnemonics(text), expected);
    ToolTip tip(QString(), text, QIcon());
    // The label must show the same stripped text as the static function returns, so the
    // constructor has to apply it too.
    QCOMPARE(tip.findChild<QLabel *>()->text(), expected);
}

// One tip lives at a time: a new one deletes the previous, so the tips here
// are made one after the other on the heap.
// A scalable icon does not make the tip grow without end.
void tst_ToolTip::scalableIconBounded()
{
    QIcon icon;
    QPixmap big(256, 256);
    big.fill(Qt::blue);
    icon.addPixmap(big);
    auto *tip = new ToolTip(QString(), QStringLiteral("Body"), icon);
    const int large = tip->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, tip);
    const QSize first = tip->size();
    tip->reuseTip(QString(), QStringLiteral("Body text"));
    tip->reuseTip(QString(), QStringLiteral("Body"));
    // Going to a longer text and back must end at the first size; an icon that grew a little with
    // each reuse would show here.
    QCOMPARE(tip->size(), first);
    QVERIFY(tip->height() < large + 60);
    delete tip;
}

void tst_ToolTip::titleWidensTip()
{
    auto *tip = new ToolTip(QString(), QStringLiteral("Body"), QIcon());
    // Measured now, because creating the next tip deletes this one.
    const QSize bare = tip->sizeHint();
    const QString title = QStringLiteral("A considerably longer title line");
    QPointer<ToolTip> first = tip;
    tip = new ToolTip(title, QStringLiteral("Body"), QIcon());
    QVERIFY(first.isNull());
    QCOMPARE(ToolTip::instance(), tip);
    // The title is measured in bold, which is usually wider than the tip's own font; measuring
    // with the plain font would make the width check too weak.
    QFont bold = tip->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    QVERIFY(tip->sizeHint().width() >= metrics.horizontalAdvance(title));
    QVERIFY(tip->sizeHint().height() > bare.height());
    ToolTip::setWrapMode(ToolTip::PaintWrap);
    tip = new ToolTip(QString(), QStringLiteral("Body"), QIcon());
    // In PaintWrap mode the tip has no label child, so its width is checked against the tip's own
    // font metrics instead.
    QVERIFY(tip->findChild<QLabel *>() == nullptr);
    QVERIFY(tip->sizeHint().width() >= tip->fontMetrics().horizontalAdvance(QStringLiteral("Body")));
    delete tip;
    QVERIFY(ToolTip::instance() == nullptr);
}

ORVANE_TEST_MAIN_WITH_SCREENS(tst_ToolTip, "screens_1080.json", false)
#include "tst_tooltip.moc"
