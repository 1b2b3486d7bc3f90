// Where a click turns a check box, a radio button and a switch over, under
// every style and theme in both directions: anywhere on the indicator and
// on the whole of a long text, at the size hint and in a wider widget; past
// the text of a wider widget as Qt's own Fusion style has it.
#include "legibilitysupport.h"

#include "toggleswitch.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <climits>

using namespace LegibilitySupport;

namespace {

enum Kind { Check, Radio, Switch };

QString kindName(int kind)
{
    return kind == Check ? QStringLiteral("check box") : kind == Radio ? QStringLiteral("radio button")
                                                                        : QStringLiteral("switch");
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QAbstractButton *makeButton(int kind, const QString &text)
{
    QAbstractButton *button = nullptr;
    if (kind == Check) {
        button = new QCheckBox(text);
    } else if (kind == Radio) {
        auto *radio = new QRadioButton(text);
        // A lone radio button that a second click turns off again.
        radio->setAutoExclusive(false);
        button = radio;
    } else {
        auto *toggle = new ToggleSwitch;
        toggle->setAnimated(false);
        toggle->setText(text);
        button = toggle;
    }
    return button;
}

bool isOn(QAbstractButton *button)
{
    if (auto *toggle = qobject_cast<ToggleSwitch *>(button))
        return toggle->isOn();
    return button->isChecked();
}

// Where two pictures differ, in logical pixels of the widget.
QRect changedArea(const QImage &a, const QImage &b)
{
    const qreal ratio = a.devicePixelRatio();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (left == INT_MAX)
        return QRect();
    return QRect(QPoint(qFloor(left / ratio), qFloor(top / ratio)), QPoint(qFloor(right / ratio), qFloor(bottom / ratio)));
}

// Clicks the button at the point; whether it turned over.
bool clickTurnsOver(QAbstractButton *button, const QPoint &at)
{
    const bool before = isOn(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    return isOn(button) != before;
}

} // namespace

class tst_StyleClickAreas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void clickMap_data();
    void clickMap();
};

void tst_StyleClickAreas::cleanupTestCase()
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_StyleClickAreas::clickMap_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = -1; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(i < 0 ? nullptr : all.at(i)());
        for (int theme : style ? themesOf(style.get()) : QList<int>{ -1 }) {
            const QString name = style ? themeName(style.get(), theme) : QStringLiteral("Fusion");
            QTest::addRow("%s", qPrintable(name)) << i << theme << int(Qt::LeftToRight);
            QTest::addRow("%s, right to left", qPrintable(name)) << i << theme << int(Qt::RightToLeft);
        }
    }
}

void tst_StyleClickAreas::clickMap()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    installRow(style, theme, direction, false);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString text = QStringLiteral("Send me a copy of every monthly statement");
    // How far past the hint the wider widget reaches.
    const int extra = 160;

    QStringList faults;
    for (int kind : { int(Check), int(Radio), int(Switch) }) {
        for (bool wider : { false, true }) {
            const QString where = QStringLiteral("%1%2").arg(kindName(kind), wider ? QStringLiteral(", wider") : QString());
            const std::unique_ptr<QAbstractButton> button(makeButton(kind, text));
            const QSize size = button->sizeHint() + QSize(wider ? extra : 0, 0);
            button->setFixedSize(size);
            button->show();
            if (!QTest::qWaitForWindowExposed(button.get())) {
                faults << QStringLiteral("%1: the widget never showed").arg(where);
                continue;
            }
            // What the user sees: the text (the same widget without it) and
            // the indicator (the same widget turned over).
            QVERIFY(waitUntilStill(button.get()));
            const QImage off = button->grab().toImage();
            button->setText(QString());
            const QImage noText = button->grab().toImage();
            button->setText(text);
            const QRect textArea = changedArea(off, noText);
            button->setChecked(true);
            QVERIFY(waitUntilStill(button.get()));
            const QImage on = button->grab().toImage();
            button->setChecked(false);
            QVERIFY(waitUntilStill(button.get()));
            const QRect indicatorArea = changedArea(off, on);
            if (textArea.isNull() || indicatorArea.isNull()) {
                faults << QStringLiteral("%1: text %2, indicator %3 not drawn")
                              .arg(where, describe(textArea), describe(indicatorArea));
                continue;
            }
            if (!clickTurnsOver(button.get(), indicatorArea.center()))
                faults << QStringLiteral("%1: a click on the indicator %2 did nothing").arg(where, describe(indicatorArea));
            // Across the whole text, at the height of its middle.
            const int y = textArea.center().y();
            for (int x = textArea.left() + 1; x < textArea.right(); x += 4) {
                if (!clickTurnsOver(button.get(), QPoint(x, y))) {
                    faults << QStringLiteral("%1: a click at (%2, %3) on the text %4 did nothing")
                                  .arg(where).arg(x).arg(y).arg(describe(textArea));
                    break;
                }
            }
            if (!wider)
                continue;
            // Past the end of the text, as far along as the widget reaches:
            // as Qt's own style has it.
            const bool rightToLeft = direction == Qt::RightToLeft;
            const QPoint beyond(rightToLeft ? 4 : size.width() - 5, y);
            // A switch may set its track at the far end: Fusion's twin still tells.
            if (kind != Switch && textArea.united(indicatorArea).adjusted(-8, 0, 8, 0).contains(beyond)) {
                faults << QStringLiteral("%1: the text %2 reaches the end of the wider widget").arg(where, describe(textArea));
                continue;
            }
            const std::unique_ptr<QAbstractButton> twin(makeButton(kind, text));
            twin->setStyle(fusion.get());
            twin->setFixedSize(size);
            twin->show();
            QVERIFY(QTest::qWaitForWindowExposed(twin.get()));
            const bool expected = clickTurnsOver(twin.get(), beyond);
            if (clickTurnsOver(button.get(), beyond) != expected)
                faults << QStringLiteral("%1: a click at (%2, %3) past the text %4 %5, as Fusion's does not")
                              .arg(where).arg(beyond.x()).arg(beyond.y()).arg(describe(textArea),
                                   expected ? QStringLiteral("did nothing") : QStringLiteral("turned it over"));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleClickAreas)
#include "tst_styleclickareas.moc"
