// Right-to-left windows under the design styles: what the styles place along
// a bar or beside a text lies mirrored, as Qt's styles lay it out, where the
// widget measures it and where the user clicks; text and marks read upright.
#include <QtTest/QtTest>

#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "windowsuistyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <climits>
#include <functional>

namespace {

using StyleFactory = std::function<QStyle *()>;

// One style under test: the name labels the data rows, the factory makes the style when the row
// runs.
struct StyleRow
{
    const char *name;
    // A factory rather than a style object, because QApplication::setStyle() takes ownership and
    // deletes the style it replaces; an object shared between rows would be gone after the first
    // of them.
    StyleFactory factory;
};

QList<StyleRow> styleRows()
{
    return {
        { "WindowsUI", [] { return new WindowsUIStyle; } },
        { "Microsoft365", [] { return new Microsoft365Style; } },
        { "colourised", [] { return new FluentColorizedStyle; } },
    };
}

// Every design style, in each direction.
void addDirectionRows()
{
    // The column names and types have to match the QFETCH lines of the tests. Three styles in two
    // directions make six rows.
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<bool>("rightToLeft");
    for (const StyleRow &row : styleRows()) {
        QTest::addRow("%s, left to right", row.name) << row.factory << false;
        QTest::addRow("%s, right to left", row.name) << row.factory << true;
    }
}

void addStyleRows()
{
    // No direction column here: the test that uses these rows lays out both directions itself and
    // compares them.
    QTest::addColumn<StyleFactory>("factory");
    for (const StyleRow &row : styleRows())
        QTest::addRow("%s", row.name) << row.factory;
}

// The row's style for the whole application, without animations: one
// picture shows each state.
void install(const StyleFactory &factory)
{
    // The application owns the style from setStyle() on. The tests call this before they create
    // their widgets, so that size hints and layouts come from the row's style from the start.
    QStyle *style = factory();
    style->setProperty("animationEnabled", false);
    QApplication::setStyle(style);
}

// Sum of the four channel differences, from 0 for equal colours to 1020. Opaque red against opaque
// blue gives 255 + 0 + 255 + 0 = 510. The thresholds of 40, 48 and 120 used below are on this
// scale.
int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
        + qAbs(qAlpha(a) - qAlpha(b));
}

// Where two pictures of the same place differ: the bounding rectangle.
QRect changedArea(const QImage &a, const QImage &b, const QRect &within)
{
    // The bounds start inside out, so the first differing pixel sets all four. If none is found,
    // left is still INT_MAX and a null rectangle is returned, which the callers catch with
    // isValid().
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // Clipped to both pictures, so that pixel() is not asked for a position outside either of
    // them.
    const QRect area = within.intersected(a.rect()).intersected(b.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A difference of up to 40 counts as equal, which keeps faint changes of shade from
            // stretching the rectangle.
            if (distance(a.pixel(x, y), b.pixel(x, y)) > 40) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // Both corners are inclusive: columns 3 to 7 give a width of 5.
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Counts exact colours, without a tolerance. An area that misses the picture leaves the counts
// empty and returns 0. Between colours of equal count the hash order decides, so the area should
// have one clear ground.
QRgb mostCommonColor(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// What stands out from the area's ground, leaving one rectangle out: the
// bounding rectangle.
QRect inkArea(const QImage &image, const QRect &area, const QRect &leftOut)
{
    // The ground is taken from the whole area, the left-out rectangle included, so the plain
    // background has to outnumber any other single colour in it.
    const QRgb ground = mostCommonColor(image, area);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // The threshold is higher than in changedArea(): pale edge pixels of smoothed text
            // fall below it, and the rectangle hugs the strong strokes.
            if (leftOut.contains(x, y) || distance(image.pixel(x, y), ground) <= 120)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget's rectangle in its window's coordinates.
QRect inWindow(const QWidget *widget, const QRect &rect)
{
    // Moves the corner and keeps the size. Pictures of the window are measured in window
    // coordinates while the style answers in the widget's own, so the two can be compared only
    // after this step.
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

QImage grabbed(QWidget *window)
{
    // One fixed pixel format, so that colours read from two grabs compare channel by channel.
    return window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// How far apart two crops are, pixel by pixel over what both cover.
qint64 cropDistance(const QImage &a, const QImage &b)
{
    // The sum is 0 for equal crops. Rows and columns that only one crop has are ignored, so crops
    // that differ by a pixel in size can still be compared; an empty crop gives 0 as well, so
    // callers rule that out first.
    qint64 sum = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            sum += distance(a.pixel(x, y), b.pixel(x, y));
    }
    return sum;
}

// Like the four classes after it, this makes the protected initStyleOption() public. The tests
// then ask the style with the very option the widget fills in, including its direction and current
// value, instead of one put together by hand.
class ScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;
    using QScrollBar::initStyleOption;
};

class Slider : public QSlider
{
public:
    using QSlider::QSlider;
    using QSlider::initStyleOption;
};

class SpinBox : public QSpinBox
{
public:
    using QSpinBox::initStyleOption;
};

class ComboBox : public QComboBox
{
public:
    using QComboBox::initStyleOption;
};

class GroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;
    using QGroupBox::initStyleOption;
};

// Works for radio buttons and check boxes alike. initFrom() supplies the rectangle, state and
// layout direction, on which mirroring depends; text and icon size are added because it does not
// fill them in. The result is in the button's own coordinates.
template <typename Button>
QRect buttonElement(Button *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(element, &option, button);
}

// A complex control drawn by its style twice, with and without one
// sub-control: where that sub-control is drawn.
template <typename Option>
QRect drawnSubControl(QWidget *widget, QStyle::ComplexControl control, Option option, QStyle::SubControl subControl)
{
    // Changes the function's own copy of the option, which was passed by value, so the caller's
    // option keeps its sub-controls for the next call.
    auto paint = [&](QStyle::SubControls subControls) {
        QImage image(widget->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        option.subControls = subControls;
        widget->style()->drawComplexControl(control, &option, &painter, widget);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return image;
    };
    const QImage all = paint(QStyle::SC_All);
    // What disappears when the one sub-control is left out is that sub-control. If nothing
    // changes, the rectangle is null, and the caller's isValid() check reports that it was not
    // drawn.
    return changedArea(all, paint(QStyle::SubControls(QStyle::SC_All & ~subControl)), all.rect());
}

} // namespace

// Qt Test runs each function once per row of the _data function of the same name. The tests follow
// one pattern: install the row's style, show a small window in the row's direction, measure
// through the style, then compare that with grabbed pixels and with the effect of mouse events.
class tst_DCStyleRightToLeft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void horizontalScrollBarFollowsTheDrag_data();
    void horizontalScrollBarFollowsTheDrag();
    void sliderFollowsTheDrag_data();
    void sliderFollowsTheDrag();
    void radioDotBesideItsOwnText_data();
    void radioDotBesideItsOwnText();
    void checkBoxMarkBesideItsText_data();
    void checkBoxMarkBesideItsText();
    void markAndTextReadUpright_data();
    void markAndTextReadUpright();
    void checkableGroupBoxTitle_data();
    void checkableGroupBoxTitle();
    void spinBoxArrows_data();
    void spinBoxArrows();
    void comboBoxArrow_data();
    void comboBoxArrow();
};

void tst_DCStyleRightToLeft::cleanup()
{
    // Runs after each row, when the row's window is already destroyed. Setting another style also
    // deletes the row's style, so nothing of it carries over into the next row.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_DCStyleRightToLeft::horizontalScrollBarFollowsTheDrag_data()
{
    addDirectionRows();
}

// A horizontal scroll bar starts at the leading end, the right one right to
// left, where it is drawn and hit; a drag keeps the handle under the pointer.
void tst_DCStyleRightToLeft::horizontalScrollBarFollowsTheDrag()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    // Set on the window; the child inherits the direction because it has none of its own.
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *bar = new ScrollBar(Qt::Horizontal, &window);
    bar->setRange(0, 10);
    bar->setPageStep(5);
    bar->setGeometry(0, 0, 400, bar->sizeHint().height());
    window.resize(bar->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Fills a fresh option on each call, so during the drag it returns the handle's present place
    // and not the one it had at the start.
    auto rect = [&](QStyle::SubControl subControl) {
        QStyleOptionSlider option;
        bar->initStyleOption(&option);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, subControl, bar);
    };
    // The handle drawn where its rectangle says: the colour at its middle
    // spans the rectangle along the groove, and no farther.
    auto drawnWhereMeasured = [&](const QRect &handle) {
        // Scans the groove along the row through the handle's middle and notes the first and last
        // pixel close to the handle's colour. Anything of that colour elsewhere on the row moves
        // one of the two outwards and the check fails.
        const QImage image = grabbed(bar);
        const QRgb color = image.pixel(handle.center());
        const QRect groove = rect(QStyle::SC_ScrollBarGroove);
        int first = -1;
        int last = -1;
        for (int x = groove.left(); x <= groove.right(); ++x) {
            if (distance(image.pixel(x, handle.center().y()), color) <= 48) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // Each end may stick out by one pixel and fall short by three, which leaves room for
        // smoothed or rounded ends. A handle measured at 100 to 199 passes with its first pixel in
        // 99 to 103 and its last in 196 to 200.
        return first >= handle.left() - 1 && last <= handle.right() + 1 && first <= handle.left() + 3
            && last >= handle.right() - 3;
    };

    const QRect start = rect(QStyle::SC_ScrollBarSlider);
    const QRect groove = rect(QStyle::SC_ScrollBarGroove);
    QVERIFY2(start.isValid() && groove.contains(start.center()), qPrintable(describe(start)));
    // The value is still 0 here, so the handle has to lie in the leading half of the bar.
    QVERIFY2(rightToLeft ? start.center().x() > bar->width() / 2 : start.center().x() < bar->width() / 2,
             qPrintable(QStringLiteral("the handle at the minimum lies at %1").arg(describe(start))));
    QVERIFY2(drawnWhereMeasured(start), qPrintable(describe(start)));
    QStyleOptionSlider option;
    bar->initStyleOption(&option);
    // The style has to find the handle at the place it reported for it; the mouse press below
    // relies on the same answer.
    QCOMPARE(bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, start.center(), bar),
             QStyle::SC_ScrollBarSlider);

    // Dragged 60 pixels towards the far end, ten at a time.
    const double perValue = double(groove.width() - start.width()) / 10;
    // Pressing at the exact middle makes the pointer and the handle's centre start out equal, so
    // later their distance can be checked directly.
    QPoint pointer = start.center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, pointer);
    QVERIFY(bar->isSliderDown());
    for (int i = 0; i < 6; ++i) {
        // Right to left the far end is on the left, so the pointer moves by -10 while the value is
        // still expected to grow.
        pointer.rx() += rightToLeft ? -10 : 10;
        QTest::mouseMove(bar, pointer);
        const QRect handle = rect(QStyle::SC_ScrollBarSlider);
        // The value is a whole number, so the handle moves in steps and may be half a step away
        // from the pointer; 2 pixels more allow for rounding. With a groove of 360 and a handle of
        // 120 a step is 240 / 10 = 24 pixels and the limit 24 / 2 + 2 = 14.
        QVERIFY2(qAbs(handle.center().x() - pointer.x()) <= perValue / 2 + 2,
                 qPrintable(QStringLiteral("pointer at %1, handle at %2, value %3")
                                    .arg(pointer.x()).arg(describe(handle)).arg(bar->value())));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, pointer);
    // With 24 pixels per value, 60 pixels are 2.5 steps, rounded to 3, and 2 to 4 are accepted.
    // The value is checked as well as the position, since a bar mirrored only in its drawing could
    // look right and count the wrong way.
    QVERIFY2(qAbs(bar->value() - qRound(60 / perValue)) <= 1, qPrintable(QString::number(bar->value())));
    const QRect end = rect(QStyle::SC_ScrollBarSlider);
    QVERIFY(end.contains(pointer));
    QVERIFY2(drawnWhereMeasured(end), qPrintable(describe(end)));
}

void tst_DCStyleRightToLeft::sliderFollowsTheDrag_data()
{
    addDirectionRows();
}

// A slider turns its values over itself right to left (its minimum at the
// right end): the style does not mirror it again, and a drag keeps the
// handle under the pointer.
void tst_DCStyleRightToLeft::sliderFollowsTheDrag()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *slider = new Slider(Qt::Horizontal, &window);
    slider->setRange(0, 10);
    // As wide as the window and without a layout, so the width used for the step size below is
    // known.
    slider->setGeometry(0, 0, 300, slider->sizeHint().height());
    window.resize(slider->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Measured anew on each call. QSlider reports right to left through upsideDown and sets the
    // option's direction to left to right, so a style that also mirrored by the widget's direction
    // would turn the handle back to the wrong end.
    auto handle = [&] {
        QStyleOptionSlider option;
        slider->initStyleOption(&option);
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    };
    const QRect start = handle();
    QVERIFY2(rightToLeft ? start.center().x() > slider->width() / 2 : start.center().x() < slider->width() / 2,
             qPrintable(describe(start)));
    QPoint pointer = start.center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, pointer);
    QVERIFY(slider->isSliderDown());
    // Pixels per value, taking the handle's travel as the slider's width less the handle. A handle
    // 20 wide in 300 pixels gives 280 / 10 = 28, and so a limit of 28 / 2 + 2 = 16 below.
    const double perValue = double(slider->width() - start.width()) / 10;
    for (int i = 0; i < 6; ++i) {
        // Six moves of 15 make 90 pixels, a little over three values in that example.
        pointer.rx() += rightToLeft ? -15 : 15;
        QTest::mouseMove(slider, pointer);
        QVERIFY2(qAbs(handle().center().x() - pointer.x()) <= perValue / 2 + 2,
                 qPrintable(QStringLiteral("pointer at %1, handle at %2").arg(pointer.x()).arg(describe(handle()))));
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, pointer);
    // Above 0 in both directions: moving left has to raise the value when the layout runs right to
    // left.
    QVERIFY(slider->value() > 0);
}

void tst_DCStyleRightToLeft::radioDotBesideItsOwnText_data()
{
    addDirectionRows();
}

// Two radio buttons side by side, the first chosen by a click on its text:
// its dot is drawn in its own indicator, at the far side of its text from
// the other option, where the user sees it belongs to the first.
void tst_DCStyleRightToLeft::radioDotBesideItsOwnText()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *layout = new QHBoxLayout(&window);
    auto *first = new QRadioButton(QStringLiteral("First"));
    auto *second = new QRadioButton(QStringLiteral("Second"));
    layout->addWidget(first);
    layout->addWidget(second);
    // Takes up the spare width, so both buttons stay together at the leading end, where a dot on
    // the wrong side could be taken for the neighbour's.
    layout->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Makes sure the layout itself is mirrored before anything is concluded from the position of
    // the dot.
    QVERIFY(rightToLeft ? first->x() > second->x() : first->x() < second->x());

    const QRect text = buttonElement(first, QStyle::SE_RadioButtonContents);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, text.center());
    QVERIFY(first->isChecked());
    const QImage chosen = grabbed(&window);
    // Radio buttons with the same parent exclude each other, so choosing the second clears the
    // first. The two pictures then differ, within the first button, by its dot.
    second->click();
    QVERIFY(!first->isChecked());
    const QImage other = grabbed(&window);

    const QRect indicator = inWindow(first, buttonElement(first, QStyle::SE_RadioButtonIndicator));
    // Limited to the first button, because the second one gains a dot between the same two
    // pictures.
    const QRect dot = changedArea(chosen, other, first->geometry());
    QVERIFY2(dot.isValid(), "the chosen dot is not drawn");
    // One pixel of tolerance around the indicator for smoothed edges.
    QVERIFY2(indicator.adjusted(-1, -1, 1, 1).contains(dot),
             qPrintable(QStringLiteral("dot %1, indicator %2").arg(describe(dot), describe(indicator))));
    // The text is what stands out in the button once the indicator, widened by 2 pixels to cover
    // its edge, is left out.
    const QRect ownText = inkArea(other, first->geometry(), indicator.adjusted(-2, -2, 2, 2));
    QVERIFY(ownText.isValid());
    // Strict on both sides: the dot and the text may not share a single column.
    QVERIFY2(rightToLeft ? dot.left() > ownText.right() : dot.right() < ownText.left(),
             qPrintable(QStringLiteral("dot %1, its text %2").arg(describe(dot), describe(ownText))));
}

void tst_DCStyleRightToLeft::checkBoxMarkBesideItsText_data()
{
    addDirectionRows();
}

// A check box toggled by a click on its text shows its mark in its indicator,
// at the leading side of its text; a click on the indicator toggles it too.
void tst_DCStyleRightToLeft::checkBoxMarkBesideItsText()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QCheckBox(QStringLiteral("Send a copy"));
    layout->addWidget(box);
    window.resize(240, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Taken before the click, so that the difference from the later picture is the mark, and so
    // that the text is measured in a picture without it.
    const QImage unchecked = grabbed(&window);
    // Clicks the text and not the box, which shows that the area answering to the mouse is
    // mirrored together with the drawing.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, buttonElement(box, QStyle::SE_CheckBoxContents).center());
    QVERIFY(box->isChecked());
    const QImage checked = grabbed(&window);
    const QRect local = buttonElement(box, QStyle::SE_CheckBoxIndicator);
    // Two versions of one rectangle are kept: the window's coordinates for comparing with the
    // pictures, the check box's own for the click at the end.
    const QRect indicator = inWindow(box, local);
    const QRect mark = changedArea(unchecked, checked, box->geometry());
    QVERIFY2(mark.isValid(), "the mark is not drawn");
    QVERIFY2(indicator.adjusted(-1, -1, 1, 1).contains(mark),
             qPrintable(QStringLiteral("mark %1, indicator %2").arg(describe(mark), describe(indicator))));
    const QRect text = inkArea(unchecked, box->geometry(), indicator.adjusted(-2, -2, 2, 2));
    QVERIFY(text.isValid());
    // The same strict order as for the radio dot: right of the text right to left, left of it
    // otherwise, with no column in common.
    QVERIFY2(rightToLeft ? mark.left() > text.right() : mark.right() < text.left(),
             qPrintable(QStringLiteral("mark %1, text %2").arg(describe(mark), describe(text))));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, local.center());
    QVERIFY(!box->isChecked());
}

void tst_DCStyleRightToLeft::markAndTextReadUpright_data()
{
    addStyleRows();
}

// The mark and the text of a right-to-left check box are those of a
// left-to-right one, moved, not turned over.
void tst_DCStyleRightToLeft::markAndTextReadUpright()
{
    QFETCH(StyleFactory, factory);
    install(factory);
    // Pictures from one direction; both stay null if the window was not shown.
    struct Crops
    {
        QImage mark;
        QImage text;
    };
    // Builds and destroys a whole window per direction and hands back only the cut-out pictures.
    // QVERIFY cannot be used here, as it returns without a value, so a failure is reported as
    // empty crops and checked by the caller.
    auto crops = [](Qt::LayoutDirection direction) {
        QWidget window;
        window.setLayoutDirection(direction);
        auto *layout = new QVBoxLayout(&window);
        // None of these letters is symmetric from left to right, so turned-over text gives a
        // clearly different picture.
        auto *box = new QCheckBox(QStringLiteral("Lpq"));
        layout->addWidget(box);
        window.resize(200, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return Crops();
        const QImage unchecked = grabbed(&window);
        box->setChecked(true);
        const QImage checked = grabbed(&window);
        const QRect indicator = inWindow(box, buttonElement(box, QStyle::SE_CheckBoxIndicator));
        const QRect text = inkArea(unchecked, box->geometry(), indicator.adjusted(-2, -2, 2, 2));
        // The text is cut to its own ink, so where it lay in the window no longer matters and the
        // two crops start at the same stroke.
        return Crops { checked.copy(indicator), unchecked.copy(text) };
    };
    const Crops leftToRight = crops(Qt::LeftToRight);
    const Crops rightToLeft = crops(Qt::RightToLeft);
    QVERIFY(!leftToRight.mark.isNull() && !rightToLeft.mark.isNull());
    QVERIFY(!leftToRight.text.isNull() && !rightToLeft.text.isNull());
    for (const auto &pair : { std::make_pair(leftToRight.mark, rightToLeft.mark),
                              std::make_pair(leftToRight.text, rightToLeft.text) }) {
        // The right-to-left crop is compared with the left-to-right one as it is and flipped
        // horizontally. Upright drawing has to be strictly closer to the first: equal crops score
        // 0 there and more than 0 against the flip. Comparing the two scores tolerates small
        // differences in rendering without needing a fixed limit.
        const qint64 upright = cropDistance(pair.first, pair.second);
        const qint64 turned = cropDistance(pair.first.mirrored(true, false), pair.second);
        QVERIFY2(upright < turned, qPrintable(QStringLiteral("%1 apart from the left-to-right picture, %2 from "
                                                             "it turned over")
                                                      .arg(upright).arg(turned)));
    }
}

void tst_DCStyleRightToLeft::checkableGroupBoxTitle_data()
{
    addDirectionRows();
}

// A checkable group box's check box leads its title, the right end right to
// left: measured, hit and drawn there.
void tst_DCStyleRightToLeft::checkableGroupBoxTitle()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *outer = new QVBoxLayout(&window);
    auto *group = new GroupBox(QStringLiteral("Delivery"));
    group->setCheckable(true);
    // Starts unchecked, so the click below has a mark to add.
    group->setChecked(false);
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(new QLabel(QStringLiteral("Address")));
    outer->addWidget(group);
    window.resize(300, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Check box and label rectangles in the group box's own coordinates, which is also what the
    // click below needs.
    auto rect = [&](QStyle::SubControl subControl) {
        QStyleOptionGroupBox option;
        group->initStyleOption(&option);
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, subControl, group);
    };
    const QRect check = rect(QStyle::SC_GroupBoxCheckBox);
    const QRect label = rect(QStyle::SC_GroupBoxLabel);
    QVERIFY2(check.isValid() && label.isValid(), qPrintable(describe(check) + describe(label)));
    // Compares centres, so it settles the order of the two and not the gap between them.
    QVERIFY2(rightToLeft ? check.center().x() > label.center().x() : check.center().x() < label.center().x(),
             qPrintable(QStringLiteral("check box %1, label %2").arg(describe(check), describe(label))));

    const QImage unchecked = grabbed(&window);
    QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, check.center());
    QVERIFY(group->isChecked());
    const QImage checked = grabbed(&window);
    // Within the title row only: the contents turn enabled below it.
    QRect title = inWindow(group, check.united(label));
    title.setLeft(inWindow(group, group->rect()).left());
    title.setRight(inWindow(group, group->rect()).right());
    const QRect mark = changedArea(unchecked, checked, title);
    QVERIFY2(mark.isValid(), "the mark is not drawn");
    const QRect indicator = inWindow(group, check);
    // The mark, found by comparing pictures, has to lie where the style measured the check box,
    // give or take a pixel.
    QVERIFY2(indicator.adjusted(-1, -1, 1, 1).contains(mark),
             qPrintable(QStringLiteral("mark %1, check box %2").arg(describe(mark), describe(indicator))));
}

void tst_DCStyleRightToLeft::spinBoxArrows_data()
{
    addDirectionRows();
}

// A spin box's buttons sit at its trailing end, the left one right to left,
// with the editor beside them: drawn, measured and clicked there.
void tst_DCStyleRightToLeft::spinBoxArrows()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *layout = new QVBoxLayout(&window);
    auto *spin = new SpinBox;
    spin->setRange(0, 100);
    // In the middle of the range, so that stepping is possible both up and down; at 100 the up
    // button would have nothing to do.
    spin->setValue(50);
    layout->addWidget(spin);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // One option serves for measuring both buttons and for drawing them, so the two results
    // describe the same state.
    QStyleOptionSpinBox option;
    spin->initStyleOption(&option);
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    const QRect down = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
    QVERIFY2(up.isValid() && down.isValid(), qPrintable(describe(up) + describe(down)));
    // The whole button has to be in the trailing half, not just its centre.
    QVERIFY2(rightToLeft ? up.right() < spin->width() / 2 : up.left() > spin->width() / 2,
             qPrintable(QStringLiteral("up button %1 in a box %2 wide").arg(describe(up)).arg(spin->width())));
    // The editor is the spin box's child, so its geometry is in the same coordinates as the
    // sub-controls.
    const QRect editor = spin->findChild<QLineEdit *>()->geometry();
    // Ends are inclusive, so neighbours that just touch differ by 1. With up.left() at 170 the
    // editor may reach 171, an overlap of two columns at most.
    QVERIFY2(rightToLeft ? editor.left() >= up.right() - 1 : editor.right() <= up.left() + 1,
             qPrintable(QStringLiteral("editor %1, up button %2").arg(describe(editor), describe(up))));
    for (const QStyle::SubControl subControl : { QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown }) {
        // Drawn apart from the window into a picture of the spin box's size, so the result can be
        // compared with the measured rectangle without converting it.
        const QRect drawn = drawnSubControl(spin, QStyle::CC_SpinBox, option, subControl);
        const QRect measured = subControl == QStyle::SC_SpinBoxUp ? up : down;
        QVERIFY2(drawn.isValid() && measured.adjusted(-1, -1, 1, 1).contains(drawn),
                 qPrintable(QStringLiteral("drawn %1, measured %2").arg(describe(drawn), describe(measured))));
    }
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
    // The default step of 1 takes 50 to 51 and the second click takes it back to 50, so each
    // button is shown to answer at its own rectangle and not at the other's.
    QCOMPARE(spin->value(), 51);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, down.center());
    QCOMPARE(spin->value(), 50);
}

void tst_DCStyleRightToLeft::comboBoxArrow_data()
{
    addDirectionRows();
}

// A combo box's arrow sits at its trailing end, the left one right to left:
// drawn and measured there, and a click on it opens the list.
void tst_DCStyleRightToLeft::comboBoxArrow()
{
    QFETCH(StyleFactory, factory);
    QFETCH(bool, rightToLeft);
    install(factory);
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new ComboBox;
    combo->addItems({ QStringLiteral("Standard"), QStringLiteral("Express") });
    layout->addWidget(combo);
    window.resize(220, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStyleOptionComboBox option;
    combo->initStyleOption(&option);
    // Arrow and edit field come from the same option and are both needed: the first is the
    // expected place, the second is what the ink search leaves out.
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    QVERIFY2(arrow.isValid() && field.isValid(), qPrintable(describe(arrow) + describe(field)));
    // The centres decide the order, so the rectangles may touch or overlap slightly at the edge.
    QVERIFY2(rightToLeft ? arrow.center().x() < field.center().x() : arrow.center().x() > field.center().x(),
             qPrintable(QStringLiteral("arrow %1, text %2").arg(describe(arrow), describe(field))));
    // The arrow is what the box shows besides its frame and its text.
    const QImage image = grabbed(combo);
    // Three pixels are cut off on each side to drop the frame, and the text field is left out, so
    // the ink that remains should be the arrow. An arrow drawn inside the text field would not be
    // found, and isValid() would fail.
    const QRect drawn = inkArea(image, combo->rect().adjusted(3, 3, -3, -3), field);
    QVERIFY2(drawn.isValid() && arrow.adjusted(-1, -1, 1, 1).contains(drawn),
             qPrintable(QStringLiteral("drawn %1, measured %2").arg(describe(drawn), describe(arrow))));
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow.center());
    // The list may appear some time after the click, so the check is repeated until it holds or
    // the time runs out.
    QTRY_VERIFY(combo->view()->isVisible());
    // Closed again and waited for, so that no open list is left when the window is destroyed and
    // the style is replaced in cleanup().
    combo->hidePopup();
    QTRY_VERIFY(!combo->view()->isVisible());
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_DCStyleRightToLeft)
#include "tst_dcstylerighttoleft.moc"
