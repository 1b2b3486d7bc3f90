// Check box and radio button indicators and the switch's track under every
// style and theme: drawn whole within the widget at its size hint and within
// the rectangle the style gives the indicator, at one and two device pixels
// a logical pixel; their boundary standing out from the window; the switch
// turned over right to left, on at the left end.
#include "legibilitysupport.h"
#include "styletestsupport.h"

#include "commonstyle.h"
#include "toggleswitch.h"
#include "toggleswitchstyleoption.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <climits>

using namespace LegibilitySupport;

namespace {

class CheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
    using QCheckBox::initStyleOption;
};

class RadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;
    using QRadioButton::initStyleOption;
};

// Room around the control in the pictures: what a style draws past the
// control's rectangle shows there.
constexpr int margin = 8;

// A picture of the given logical size plus the margin all round, at the
// ratio, transparent.
QImage emptyPicture(const QSize &size, qreal ratio)
{
    QImage image((QSizeF(size + QSize(2 * margin, 2 * margin)) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The device pixels something was drawn on, as a rectangle of the picture.
QRect drawnArea(const QImage &image)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A logical rectangle of the control as the device pixels of the picture.
QRect inPicture(const QRect &logical, const QImage &image)
{
    return devicePixels(logical.translated(margin, margin), image);
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Draws every switch it is asked to draw into a picture as well, without
// the widget's clip: what falls past the switch shows there.
class SwitchRecorder : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (uint(element) == CommonStyle::CE_ToggleSwitch && target != nullptr && option != nullptr) {
            QPainter unclipped(target);
            unclipped.translate(margin, margin);
            QProxyStyle::drawControl(element, option, &unclipped, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QImage *target = nullptr;
};

// A fresh style of the row's kind and theme, for a widget of its own.
QStyle *freshStyle(int style, int theme)
{
    if (style < 0)
        return new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle *fresh = factories().at(style)();
    fresh->setProperty("animationEnabled", false);
    if (theme >= 0)
        fresh->setProperty("theme", theme);
    return fresh;
}

struct State
{
    const char *name;
    Qt::CheckState check;
    bool enabled;
    QStyle::State extra;
};

const QList<State> &states()
{
    static const QList<State> all = {
        { "unchecked", Qt::Unchecked, true, QStyle::State_None },
        { "checked", Qt::Checked, true, QStyle::State_None },
        { "partly checked", Qt::PartiallyChecked, true, QStyle::State_None },
        { "unchecked under the pointer", Qt::Unchecked, true, QStyle::State_MouseOver },
        { "checked and pressed", Qt::Checked, true, QStyle::State_Sunken },
        { "unchecked, disabled", Qt::Unchecked, false, QStyle::State_None },
        { "checked, disabled", Qt::Checked, false, QStyle::State_None },
    };
    return all;
}

} // namespace

class tst_StyleIndicators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void indicatorsDrawnWhole_data();
    void indicatorsDrawnWhole();
    void switchTrackDrawnWhole_data();
    void switchTrackDrawnWhole();
    void indicatorBoundaryStandsOut_data();
    void indicatorBoundaryStandsOut();
    void switchThumbFollowsTheDirection_data();
    void switchThumbFollowsTheDirection();
};

void tst_StyleIndicators::cleanupTestCase()
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void tst_StyleIndicators::indicatorsDrawnWhole_data()
{
    addStyleRows(true);
}

// Each indicator drawn alone, without its text, in the rectangle the widget
// has at its size hint (with and without a text beside it): every pixel
// inside that rectangle and inside the indicator's.
void tst_StyleIndicators::indicatorsDrawnWhole()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QStyle *installed = installRow(style, theme);
    QStringList faults;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *check = new CheckBox(&window);
    check->setTristate(true);
    auto *radio = new RadioButton(&window);
    layout->addWidget(check);
    layout->addWidget(radio);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &text : { QStringLiteral("Remember me"), QString() }) {
        check->setText(text);
        radio->setText(text);
        for (const State &state : states()) {
            for (bool isRadio : { false, true }) {
                if (isRadio && state.check == Qt::PartiallyChecked)
                    continue;
                QStyleOptionButton option;
                QAbstractButton *button = isRadio ? static_cast<QAbstractButton *>(radio) : check;
                button->setEnabled(state.enabled);
                if (isRadio)
                    radio->setChecked(state.check == Qt::Checked);
                else
                    check->setCheckState(state.check);
                button->resize(button->sizeHint());
                if (isRadio)
                    radio->initStyleOption(&option);
                else
                    check->initStyleOption(&option);
                option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                option.state |= state.extra;
                option.rect = QRect(QPoint(0, 0), button->sizeHint());
                // The indicator alone: its text is drawn beside it and is
                // not what is measured.
                option.text.clear();
                const QRect indicator = installed->subElementRect(
                    isRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
                for (qreal ratio : { 1.0, 2.0 }) {
                    QImage picture = emptyPicture(option.rect.size(), ratio);
                    {
                        QPainter painter(&picture);
                        painter.translate(margin, margin);
                        installed->drawControl(isRadio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option,
                                               &painter, button);
                    }
                    const QString where = QStringLiteral("%1 %2%3, %4, scale %5")
                                              .arg(isRadio ? QStringLiteral("radio button") : QStringLiteral("check box"),
                                                   text.isEmpty() ? QString() : QStringLiteral("with text "),
                                                   QLatin1String(state.name))
                                              .arg(describe(option.rect))
                                              .arg(ratio);
                    const QRect drawn = drawnArea(picture);
                    if (drawn.isNull()) {
                        faults << QStringLiteral("%1: nothing drawn").arg(where);
                        continue;
                    }
                    if (!inPicture(option.rect, picture).contains(drawn))
                        faults << QStringLiteral("%1: drawn over %2 (device pixels), past the widget %3")
                                      .arg(where, describe(drawn), describe(inPicture(option.rect, picture)));
                    else if (!inPicture(indicator, picture).contains(drawn))
                        faults << QStringLiteral("%1: drawn over %2 (device pixels), past the indicator %3")
                                      .arg(where, describe(drawn), describe(inPicture(indicator, picture)));
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleIndicators::switchTrackDrawnWhole_data()
{
    addStyleRows(true);
}

// The switch at its size hint, with a text beside it and without, each of
// its shapes, on and off: what the style draws lies within the switch.
void tst_StyleIndicators::switchTrackDrawnWhole()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    QStringList faults;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toggle = new ToggleSwitch(&window);
    toggle->setAnimated(false);
    layout->addWidget(toggle);
    layout->addStretch();
    auto *recorder = new SwitchRecorder(freshStyle(style, theme));
    recorder->setParent(&window);
    toggle->setStyle(recorder);
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &text : { QStringLiteral("Wi-Fi"), QString() }) {
        toggle->setText(text);
        for (int shape = ToggleSwitch::RectShape; shape <= ToggleSwitch::ThinCircleShape; ++shape) {
            toggle->setShape(ToggleSwitch::Shape(shape));
            for (bool on : { false, true }) {
                toggle->setOn(on);
                const QSize hint = toggle->sizeHint();
                toggle->setFixedSize(hint);
                for (qreal ratio : { 1.0, 2.0 }) {
                    QImage picture = emptyPicture(hint, ratio);
                    recorder->target = &picture;
                    QImage shown(hint * ratio, QImage::Format_ARGB32_Premultiplied);
                    shown.setDevicePixelRatio(ratio);
                    shown.fill(Qt::transparent);
                    toggle->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
                    recorder->target = nullptr;
                    const QString where = QStringLiteral("%1shape %2, %3, %4, scale %5")
                                              .arg(text.isEmpty() ? QString() : QStringLiteral("with text, "))
                                              .arg(shape)
                                              .arg(on ? QStringLiteral("on") : QStringLiteral("off"), describe(QRect(QPoint(), hint)))
                                              .arg(ratio);
                    const QRect drawn = drawnArea(picture);
                    if (drawn.isNull()) {
                        faults << QStringLiteral("%1: nothing drawn").arg(where);
                        continue;
                    }
                    const QRect widget = inPicture(QRect(QPoint(0, 0), hint), picture);
                    if (!widget.contains(drawn))
                        faults << QStringLiteral("%1: drawn over %2 (device pixels), past the switch %3")
                                      .arg(where, describe(drawn), describe(widget));
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleIndicators::indicatorBoundaryStandsOut_data()
{
    // The suite's styles, each in every theme; Qt's own keeps its colours.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get()))
            QTest::newRow(qPrintable(themeName(style.get(), theme))) << i << theme;
    }
}

// The indicator of an enabled check box or radio button, checked or not,
// against the window around it: its strongest pixel at least 3:1, as a
// control's boundary needs to be told from the ground.
void tst_StyleIndicators::indicatorBoundaryStandsOut()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QStyle *installed = installRow(style, theme);
    QStringList faults;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *check = new CheckBox(QStringLiteral("Remember me"), &window);
    auto *radio = new RadioButton(QStringLiteral("Keep a copy"), &window);
    layout->addWidget(check);
    layout->addWidget(radio);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (bool checked : { false, true }) {
        check->setChecked(checked);
        radio->setChecked(checked);
        const QImage picture = window.grab().toImage();
        // The window's ground, in the margin beside the controls.
        const QRgb ground = picture.pixel(devicePixels(QRect(3, 3, 1, 1), picture).topLeft());
        for (QAbstractButton *button : { static_cast<QAbstractButton *>(check), static_cast<QAbstractButton *>(radio) }) {
            QStyleOptionButton option;
            const bool isRadio = button == radio;
            if (isRadio)
                radio->initStyleOption(&option);
            else
                check->initStyleOption(&option);
            const QRect indicator = installed->subElementRect(
                isRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
            const QRect area = devicePixels(indicator.translated(button->mapTo(&window, QPoint(0, 0))), picture);
            const GlyphInk ink = inkOn(picture, area, ground);
            if (ink.ratio < 3.0)
                faults << QStringLiteral("%1, %2: %3")
                              .arg(isRadio ? QStringLiteral("radio button") : QStringLiteral("check box"),
                                   checked ? QStringLiteral("checked") : QStringLiteral("unchecked"), ink.describe());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleIndicators::switchThumbFollowsTheDirection_data()
{
    addStyleRows(true);
}

// Right to left the switch is the mirror image of itself left to right (to
// a fiftieth of what it draws): on, its thumb at the left end, as Qt's sliders
// turn over.
void tst_StyleIndicators::switchThumbFollowsTheDirection()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    QStringList faults;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toggle = new ToggleSwitch(&window);
    toggle->setAnimated(false);
    toggle->setVisibleLabels(false);
    // No text and no room beside the track: the pictures show the track alone.
    toggle->setFixedSize(toggle->sizeHint());
    layout->addWidget(toggle);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto picture = [toggle] {
        QImage image(toggle->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        toggle->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const auto apart = [](const QImage &a, const QImage &b) {
        qint64 sum = 0;
        for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
            for (int x = 0; x < qMin(a.width(), b.width()); ++x)
                sum += StyleTestSupport::distance(a.pixel(x, y), b.pixel(x, y));
        }
        return sum;
    };
    for (bool on : { true, false }) {
        toggle->setOn(on);
        toggle->setLayoutDirection(Qt::LeftToRight);
        const QImage leftToRight = picture();
        toggle->setLayoutDirection(Qt::RightToLeft);
        const QImage rightToLeft = picture();
        // Smoothed edges may fall a little differently once turned over.
        QImage empty(leftToRight.size(), leftToRight.format());
        empty.fill(Qt::transparent);
        const qint64 drawn = apart(leftToRight, empty);
        const qint64 mirrored = apart(rightToLeft, leftToRight.mirrored(true, false));
        if (drawn == 0 || mirrored * 50 > drawn)
            faults << QStringLiteral("%1: right to left %2 apart from the mirrored picture, of %3 drawn")
                          .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                          .arg(mirrored)
                          .arg(drawn);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleIndicators)
#include "tst_styleindicators.moc"
