/*
 * Checks colour buttons and link-styled controls by the text, size hints and signals they give and
 * by the pixels they paint. For pixels, a widget is rendered into an image that is then searched
 * for one exact colour, which is why the fonts involved have antialiasing turned off. The colour
 * dialog blocks the click that opens it, so its answer is queued on a timer before the click.
 * Signal spies then show how often a change was reported, including when a receiver deletes the
 * sender halfway through.
 */
#include "colorbutton.h"
#include "textlinkbutton.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>

namespace {

// The image is cleared first because a new QImage holds undefined pixels. Whatever the widget
// leaves unpainted keeps alpha 0 and so can't be mistaken for an opaque colour that a test looks
// for.
QImage render(QWidget &widget, const QSize &size)
{
    widget.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Whether any pixel of the image has the colour.
bool contains(const QImage &image, QRgb rgb)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact and includes alpha, so a blended edge pixel doesn't count.
            // Callers need opaque colours and text drawn without antialiasing.
            if (image.pixel(x, y) == rgb)
                return true;
        }
    }
    return false;
}

// Answers the next colour dialog from a timer, as a user would.
void answerDialog(const QColor &color, bool accept)
{
    // The timer fires in the next event loop to run, which is the dialog's own, so this has to be
    // called before the click. The values are captured by copy because this function has returned
    // by then.
    QTimer::singleShot(0, [color, accept] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets) {
            // The timer fires once and answers only a colour dialog that is visible at that
            // moment; hidden ones are passed over.
            if (auto *dialog = qobject_cast<QColorDialog *>(widget); dialog != nullptr && dialog->isVisible()) {
                dialog->setCurrentColor(color);
                if (accept)
                    dialog->accept();
                else
                    dialog->reject();
            }
        }
    });
}

} // namespace

// Every test builds its own widgets, and those with a _data() partner run once for each row. No
// widget may outlive its test, because linkButtonOpensNothing() counts the top-level widgets of
// the whole application.
class tst_LinkButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void colorChanges();
    void pickerNamesBrush_data();
    void pickerNamesBrush();
    void textContrast_data();
    void textContrast();
    void dialogChoice_data();
    void dialogChoice();
    void receiverDeletesTheButton_data();
    void receiverDeletesTheButton();
    void linkButton();
    void linkButtonOpensNothing();
    void linkComboBox();
};

void tst_LinkButtons::init()
{
    // The colour dialog and the combo popup make the offscreen platform warn
    // that it cannot raise or grab; only those tests run without the trap.
    const QByteArray name = QTest::currentTestFunction();
    // currentTestFunction() gives the function's name without the data row, so one name here
    // covers all rows of that test.
    if (name != "dialogChoice" && name != "linkComboBox" && name != "receiverDeletesTheButton")
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_LinkButtons::colorChanges()
{
    ColorPickerButton picker(Qt::red);
    QVERIFY(picker.text().isEmpty()); // the constructor names nothing
    QCOMPARE(picker.minimumWidth(), 50);
    QCOMPARE(picker.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy changed(&picker, &ColorButton::colorChanged);
    // Setting the colour the button already has must stay silent.
    picker.setColor(Qt::red);
    QCOMPARE(changed.count(), 0);
    picker.setColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(changed.count(), 1);
    // setColor() also writes the name, in the #rrggbb form, which the constructor left empty.
    QCOMPARE(picker.text(), QStringLiteral("#123456"));
    QCOMPARE(picker.color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(picker.palette().color(QPalette::Light), QColor(Qt::white));
}

// The brush's style picks the name. Solid and pattern brushes are named by their colour, for
// example 0, 128, 255 as 00, 80, ff; gradients and textures have no single colour and get a fixed
// word in brackets.
void tst_LinkButtons::pickerNamesBrush_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QString>("text");
    QLinearGradient linear(0, 0, 10, 0);
    linear.setColorAt(0, Qt::red);
    linear.setColorAt(1, Qt::blue);
    QPixmap texture(4, 4);
    texture.fill(Qt::green);
    QTest::newRow("solid") << QBrush(QColor(0, 128, 255)) << "#0080ff";
    QTest::newRow("pattern") << QBrush(QColor(255, 0, 0), Qt::Dense4Pattern) << "#ff0000";
    QTest::newRow("linear gradient") << QBrush(linear) << "[Gradient]";
    QTest::newRow("radial gradient") << QBrush(QRadialGradient(5, 5, 5)) << "[Gradient]";
    QTest::newRow("texture") << QBrush(texture) << "[Texture]";
}

void tst_LinkButtons::pickerNamesBrush()
{
    QFETCH(QBrush, brush);
    QFETCH(QString, text);
    ColorPickerButton picker;
    picker.setBrush(brush);
    QCOMPARE(picker.text(), text);
    // The name is only a label: the whole brush is kept, pattern, gradient or texture included.
    QCOMPARE(picker.brush(), brush);
    // The hint makes room for the name.
    QVERIFY(picker.sizeHint().width() >= picker.fontMetrics().horizontalAdvance(text));
}

// The ink is chosen against the swatch, white on the dark one and black on the light one, so the
// text stays readable.
void tst_LinkButtons::textContrast_data()
{
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("dark swatch, white text") << QColor(20, 20, 80) << QColor(Qt::white);
    QTest::newRow("light swatch, black text") << QColor(240, 240, 200) << QColor(Qt::black);
}

void tst_LinkButtons::textContrast()
{
    QFETCH(QColor, swatch);
    QFETCH(QColor, ink);
    ColorButton button(swatch);
    button.setText(QStringLiteral("MMMM"));
    QFont font = button.font();
    font.setPixelSize(20);
    // Antialiasing would mix ink and swatch along the strokes. Without it, and with wide letters
    // 20 pixels high, some pixels carry the exact ink colour.
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    const QImage image = render(button, QSize(120, 40));
    // Three pixels below the top edge is above the centred text, so this pixel shows the bare
    // swatch.
    QCOMPARE(image.pixel(60, 3), swatch.rgb());
    QVERIFY(contains(image, ink.rgb()));
}

// The picker starts red. Only accepting a different colour counts as a change; accepting red again
// or cancelling gives no signal at all.
void tst_LinkButtons::dialogChoice_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("signals");
    QTest::newRow("new colour") << QColor(10, 200, 30) << true << 1;
    QTest::newRow("same colour") << QColor(Qt::red) << true << 0;
    QTest::newRow("cancelled") << QColor(10, 200, 30) << false << 0;
}

void tst_LinkButtons::dialogChoice()
{
    QFETCH(QColor, chosen);
    QFETCH(bool, accept);
    QFETCH(int, signals);
    ColorPickerButton picker(Qt::red);
    QSignalSpy changed(&picker, &ColorButton::colorChanged);
    QSignalSpy selected(&picker, &ColorPickerButton::colorSelected);
    // The answer has to be queued first: click() opens the dialog and doesn't return until it is
    // closed.
    answerDialog(chosen, accept);
    picker.click();
    QCOMPARE(changed.count(), signals);
    QCOMPARE(selected.count(), signals);
    // In the rows without a signal the spy is empty, and at(0) would be out of range.
    if (signals > 0) {
        QCOMPARE(picker.color(), chosen);
        QCOMPARE(selected.at(0).at(0).value<QColor>(), chosen);
    }
}

void tst_LinkButtons::receiverDeletesTheButton_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("setColor") << false;
    QTest::newRow("the colour dialog") << true;
}

// A receiver of the colour signal deletes the button that sent it.
void tst_LinkButtons::receiverDeletesTheButton()
{
    QFETCH(bool, dialog);
    // The button lives on the heap because the receiver deletes it. An object on the stack would
    // be destroyed a second time at the end of the scope.
    ColorPickerButton *picker = new ColorPickerButton(Qt::red);
    QPointer<ColorPickerButton> guard(picker);
    QSignalSpy selected(picker, &ColorPickerButton::colorSelected);
    int changes = 0;
    // The slot runs directly inside the emission, so the button dies while its setColor() or
    // click() is still on the call stack. Neither may touch a member after emitting unless it
    // first checks that the button still exists.
    connect(picker, &ColorButton::colorChanged, this, [&] {
        ++changes;
        delete guard.data();
    });
    const QColor chosen(10, 200, 30);
    if (dialog) {
        answerDialog(chosen, true);
        picker->click();
    } else {
        picker->setColor(chosen);
    }
    // One change and no selection also fix the order: colorChanged comes first, and colorSelected
    // is dropped once the button is gone.
    QCOMPARE(changes, 1);
    QVERIFY(guard.isNull());
    // Nothing more comes from a deleted button.
    QCOMPARE(selected.count(), 0);
}

void tst_LinkButtons::linkButton()
{
    TextLinkButton link;
    link.setText(QStringLiteral("Select all"));
    QFont bold = link.font();
    bold.setWeight(QFont::Bold);
    // In the plain style the text is measured in bold with brackets round it, plus 4 pixels of
    // width.
    QCOMPARE(link.sizeHint(), QFontMetrics(bold).boundingRect(QStringLiteral("[Select all]")).size() + QSize(4, 0));
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);
    link.setWebStyle(true);
    QFont underlined = link.font();
    underlined.setUnderline(true);
    // The web style drops the brackets and measures underlined text instead, with the same 4 extra
    // pixels.
    QCOMPARE(link.sizeHint(), QFontMetrics(underlined).boundingRect(QStringLiteral("Select all")).size() + QSize(4, 0));
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    link.setWebStyle(false);
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);
    link.setTextColor(QColor(Qt::darkGreen));
    // The disabled group is checked to show that the text colour isn't limited to the enabled
    // state.
    QCOMPARE(link.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::darkGreen));
    QFont plain = link.font();
    plain.setStyleStrategy(QFont::NoAntialias);
    link.setFont(plain);
    const QImage image = render(link, link.sizeHint());
    QVERIFY(contains(image, QColor(Qt::darkGreen).rgb()));
}

void tst_LinkButtons::linkButtonOpensNothing()
{
    TextLinkButton link;
    link.setWebStyle(true);
    // The text only looks like an address: a click must emit clicked() and do nothing else. The
    // .invalid domain is reserved and never resolves.
    link.setText(QStringLiteral("https://example.invalid/"));
    link.resize(link.sizeHint());
    QSignalSpy clicked(&link, &QAbstractButton::clicked);
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, link.rect().center());
    QCOMPARE(clicked.count(), 1);
    // The one top-level widget is the link itself, so the click has opened no window.
    QCOMPARE(QApplication::topLevelWidgets().count(), 1);
}

void tst_LinkButtons::linkComboBox()
{
    TextLinkComboBox combo;
    combo.addItems({ QStringLiteral("equals"), QStringLiteral("a much longer operator name") });
    QCOMPARE(combo.paintText(), QStringLiteral("equals"));
    combo.setUseQuotes(true);
    QCOMPARE(combo.paintText(), QStringLiteral("'equals'"));
    QCOMPARE(combo.cursor().shape(), Qt::PointingHandCursor);
    QFont underlined = combo.font();
    underlined.setUnderline(true);
    // The hint follows the text shown now, quotes included, and not the longest item in the list.
    QCOMPARE(combo.sizeHint(), QFontMetrics(underlined).boundingRect(QStringLiteral("'equals'")).size() + QSize(4, 0));
    combo.resize(combo.sizeHint());
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    // The view's parent is the popup's container, the widget whose width matters here.
    QWidget *container = combo.view()->parentWidget();
    // The popup is at least as wide as the control's hint, but that minimum is capped at 250
    // pixels.
    QCOMPARE(container->minimumWidth(), qMin(combo.sizeHint().width(), 250));
    QVERIFY(container->width() >= container->minimumWidth());
    combo.hidePopup();
}

QTEST_MAIN(tst_LinkButtons)
#include "tst_linkbuttons.moc"
