// CommonStyle: finding and installing the application's style, the fall-back
// of declined requests, the exclusion switches and the configuration switch.
#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtGui/QFontDatabase>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// Stand-ins for widget classes of the other libraries, which the metric hooks
// recognise by class name.
#define ORVANE_STAND_IN(Name)                                                                      \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    };
ORVANE_STAND_IN(RibbonGallery)
ORVANE_STAND_IN(RibbonSystemMenu)
ORVANE_STAND_IN(RibbonPageSystemPopup)
ORVANE_STAND_IN(OfficePopupMenu)
ORVANE_STAND_IN(RibbonBar)
ORVANE_STAND_IN(NavigationTabBar)
ORVANE_STAND_IN(AbstractTabCloseButton)
ORVANE_STAND_IN(GridBase)
ORVANE_STAND_IN(DockTitleBar)
ORVANE_STAND_IN(RibbonTabBar)

namespace {

// Counts the StyleChange events a widget receives: each installation of an
// application style sends one to every widget.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    // Only counts and passes the event on: the base implementation returns false, so the watched
    // widget still handles its own style change.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Fully opaque, so the value survives the premultiplied image format unchanged and pixels can be
// compared with it exactly.
constexpr QRgb marker = 0xFFFF00FF;

// A private part whose hooks answer for a few elements, to tell hook answers
// from fall-backs.
class AnsweringPrivate : public CommonStylePrivate
{
public:
    explicit AnsweringPrivate(bool orvane)
        : m_orvane(orvane)
    {
    }

    // Selects the fall-back for declined requests: with true they go to QCommonStyle even when a
    // base style is set, with false to the proxied base style.
    // orvaneStyleFallsBackToQCommonStyle() checks both.
    bool isOrvaneStyle() const override { return m_orvane; }

    // Returning false declines the request, and the style then has to draw the frame through its
    // fall-back. The fill covers the whole rectangle, so one pixel at the centre is enough to tell
    // who drew it.
    bool drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *) const override
    {
        if (!answerFrame)
            return false;
        painter->fillRect(option->rect, QColor::fromRgba(marker));
        return true;
    }

    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *) const override
    {
        painter->fillRect(option->rect, QColor::fromRgba(marker));
        return true;
    }

    // The number 77 only has to differ from Fusion's own button margin; the exclusion tests could
    // not tell hook from fall-back otherwise. Other metrics go to the base implementation, so its
    // NotHandled answers keep their meaning.
    int basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const override
    {
        if (metric == QStyle::PM_ButtonMargin)
            return 77;
        return CommonStylePrivate::basePixelMetric(metric, option, widget);
    }

    bool dark(const QColor &color) const { return isDarkColor(color); }

    // Switched through d() between two drawings, so that one style object shows both the answered
    // and the declined case.
    bool answerFrame = true;

private:
    bool m_orvane;
};

class AnsweringStyle : public CommonStyle
{
public:
    // The private part is allocated here and handed over by reference; this class never deletes
    // it. A base style passed in becomes the property of the proxy style, so callers must not
    // delete it or share it between styles. Without one, setBaseStyle() is not called at all.
    explicit AnsweringStyle(bool orvane, QStyle *base = nullptr)
        : CommonStyle(*new AnsweringPrivate(orvane))
    {
        if (base != nullptr)
            setBaseStyle(base);
    }

    // The downcast holds because the only constructor passes an AnsweringPrivate to CommonStyle. A
    // second constructor would have to do the same.
    AnsweringPrivate &d() { return static_cast<AnsweringPrivate &>(orv_d()); }
    CommonStylePrivate &engine() { return orv_d(); }
};

// Exposes the private part of a plain CommonStyle.
class OpenStyle : public CommonStyle
{
public:
    using CommonStyle::CommonStyle;
    CommonStylePrivate &engine() { return orv_d(); }
};

// Installs no per-class lists; its palette polish follows a colour that
// may change between updates.
class ShadeStyle : public CommonStyle
{
public:
    using CommonStyle::CommonStyle;
    using CommonStyle::polish;
    using CommonStyle::unpolish;
    QColor window = Qt::darkCyan;
    // The base polish runs first, so the colour set afterwards wins over whatever it chose for the
    // Window role. Overriding one polish() overload hides the others, which is why the class also
    // needs its using declarations.
    void polish(QPalette &palette) override
    {
        CommonStyle::polish(palette);
        palette.setColor(QPalette::Window, window);
    }
    // Left empty together with unpolish() so that installing this style skips CommonStyle's
    // application set-up; updateWithoutListsRefreshesApplicationPalette() depends on that.
    void polish(QApplication *) override {}
    void unpolish(QApplication *) override {}
    CommonStylePrivate &engine() { return orv_d(); }
};

// Paints on a white image, so a callback that draws nothing yields the blank reference other tests
// compare with. Two renders are comparable only when their sizes match.
QImage render(int width, int height, const std::function<void(QPainter *)> &paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(&painter);
    // Ended by hand because the painter would otherwise be destroyed only after the return value
    // has been formed, while it is still active on the image.
    painter.end();
    return image;
}

} // namespace

// Qt Test calls the private slots in the order they are declared here, which keeps the icon font
// test first. A slot ending in _data fills the rows for the test of the same name, and init() and
// cleanup() run around every row. The helpers below are not slots, so they are not taken for
// tests.
class tst_CommonStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void styleRegistersIconFonts();
    void ensureStyleWrapsFusion();
    void ensureStyleFindsProxiedStyle();
    void ensureStyleBehindStyleSheet();
    void glowProperty();
    void declinedRequestsMatchBaseStyle_data();
    void declinedRequestsMatchBaseStyle();
    void orvaneStyleFallsBackToQCommonStyle();
    void hookAnswersAndDeclines();
    void dialFallsBack();
    void ownElementsWithoutOptionOverFusion();
    void scrollBarsIgnored();
    void dialogsIgnored();
    void unchangedSwitchRepolishesNothing();
    void switchRepolishesStyledWidgets();
    void defaultConfiguration();
    void applicationStyleSkipsDefaults();
    void styleConfigThemeClearsImages();
    void darkColor_data();
    void darkColor();
    void metricFastPathMatchesHookChain();
    void updateWithoutListsRefreshesApplicationPalette();

private:
    static void resetStyle();
    // Each call creates a new style that nobody owns yet. The caller must hand it to a proxy style
    // or the application, or keep it in a unique_ptr.
    static QStyle *fusion() { return QStyleFactory::create(QStringLiteral("Fusion")); }
};

// The warning rule lasts for one test function, so it is set again here each time. The pattern
// uses a negative look-ahead: it matches any message that does not begin with the size hint
// notice, and a match fails the test.
void tst_CommonStyle::init()
{
    // Unexpected warnings fail the test; the offscreen platform's notice that
    // it cannot pass size hints to a window system is harmless.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
    // Done here as well as in cleanup(), because the first test has no cleanup() before it and
    // would otherwise start with the platform's default style.
    resetStyle();
}

void tst_CommonStyle::cleanup()
{
    resetStyle();
}

void tst_CommonStyle::resetStyle()
{
    // Cleared before the style is set: with a sheet still active, Qt would wrap the new Fusion in
    // a style-sheet style.
    qApp->setStyleSheet(QString());
    // The application takes ownership and deletes the style it replaces, so a pointer obtained
    // from ensureStyle() is dead once this has run.
    QApplication::setStyle(fusion());
}

void tst_CommonStyle::styleRegistersIconFonts()
{
    // Runs first: no CommonStyle has been built in this process yet.
    const QString fluent = QStringLiteral("FluentSystemIcons-Regular");
    // With a system copy of the font, the check after construction would succeed even if the style
    // had registered nothing.
    if (QFontDatabase::families().contains(fluent))
        QSKIP("The icon font is installed on this system");
    OpenStyle style(fusion());
    QVERIFY(QFontDatabase::families().contains(fluent));
}

void tst_CommonStyle::ensureStyleWrapsFusion()
{
    QWidget widget;
    widget.show();
    StyleChangeCounter counter;
    widget.installEventFilter(&counter);

    CommonStyle *style = CommonStyle::ensureStyle();
    QVERIFY(style != nullptr);
    QCOMPARE(QApplication::style(), style);
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
    // Only a lower bound is checked, as the point is that the first call really installed a style.
    // The exact count matters for the second call below.
    QVERIFY(counter.count > 0);

    // Reset so that the zero expected below covers the second call alone: it has to return the
    // style already in place without installing it again.
    counter.count = 0;
    QCOMPARE(CommonStyle::ensureStyle(), style);
    QCOMPARE(QApplication::style(), style);
    QCOMPARE(counter.count, 0);
}

// The CommonStyle sits one level below the installed proxy. The call must find it there and leave
// the outer proxy installed, not wrap or replace it. The application owns the proxy and the proxy
// owns the CommonStyle.
void tst_CommonStyle::ensureStyleFindsProxiedStyle()
{
    auto *common = new CommonStyle(fusion());
    auto *proxy = new QProxyStyle(common);
    QApplication::setStyle(proxy);

    QCOMPARE(CommonStyle::ensureStyle(), common);
    QCOMPARE(QApplication::style(), proxy);
}

void tst_CommonStyle::ensureStyleBehindStyleSheet()
{
    qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    // The style-sheet style is a private Qt class, so it can only be recognised by its class name.
    QCOMPARE(QApplication::style()->metaObject()->className(), "QStyleSheetStyle");

    CommonStyle *style = CommonStyle::ensureStyle();
    QVERIFY(style != nullptr);
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
    // Qt wraps the new style in a style-sheet style again.
    QStyle *installed = QApplication::style();
    QCOMPARE(installed->metaObject()->className(), "QStyleSheetStyle");

    // The second call starts from the wrapper Qt has put around the style, so it has to look
    // behind that wrapper; the unchanged installed pointer shows that nothing was set again.
    QCOMPARE(CommonStyle::ensureStyle(), style);
    QCOMPARE(QApplication::style(), installed);

    // The style sheet still reaches widgets drawn through the new style.
    QPushButton button(QStringLiteral("Red"));
    // The sheet's colour enters the palette when the widget is polished, which normally waits
    // until it is shown. This forces it without a window.
    button.ensurePolished();
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::red));
}

void tst_CommonStyle::glowProperty()
{
    OpenStyle style(fusion());
    const QVariant glow = style.property("orv_win32_glow");
    // The type is checked separately because toUInt() would also convert a signed 2 and hide a
    // property stored with the wrong type.
    QCOMPARE(glow.typeId(), int(QMetaType::UInt));
    QCOMPARE(glow.toUInt(), 2u);
}

void tst_CommonStyle::declinedRequestsMatchBaseStyle_data()
{
    QTest::addColumn<int>("kind"); // 0 primitive, 1 control, 2 complex
    QTest::addColumn<int>("element");
    QTest::newRow("PE_FrameLineEdit") << 0 << int(QStyle::PE_FrameLineEdit);
    QTest::newRow("PE_PanelButtonCommand") << 0 << int(QStyle::PE_PanelButtonCommand);
    QTest::newRow("CE_PushButton") << 1 << int(QStyle::CE_PushButton);
    QTest::newRow("CE_CheckBox") << 1 << int(QStyle::CE_CheckBox);
    QTest::newRow("CC_ComboBox") << 2 << int(QStyle::CC_ComboBox);
    QTest::newRow("CC_ScrollBar") << 2 << int(QStyle::CC_ScrollBar);
}

// Draws each row's element twice with identical options, once through a bare Fusion and once
// through a CommonStyle over its own Fusion, and requires the same pixels.
void tst_CommonStyle::declinedRequestsMatchBaseStyle()
{
    QFETCH(int, kind);
    QFETCH(int, element);
    std::unique_ptr<QStyle> reference(fusion());
    CommonStyle common(fusion());
    const QPalette palette = reference->standardPalette();
    const QRect rect(0, 0, 140, 28);

    const auto draw = [&](QStyle *style) {
        return render(rect.width(), rect.height(), [&](QPainter *painter) {
            switch (kind) {
            case 0: {
                QStyleOptionFrame option;
                option.rect = rect;
                option.palette = palette;
                option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_On;
                // Asked of the style being drawn, so a frame width that differs between the two
                // styles shows up in the picture too.
                option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
                style->drawPrimitive(QStyle::PrimitiveElement(element), &option, painter);
                break;
            }
            case 1: {
                QStyleOptionButton option;
                option.rect = rect;
                option.palette = palette;
                option.fontMetrics = QFontMetrics(QApplication::font());
                option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_On;
                option.text = QStringLiteral("Push me");
                style->drawControl(QStyle::ControlElement(element), &option, painter);
                break;
            }
            default: {
                QStyleOptionSlider slider;
                QStyleOptionComboBox combo;
                // Points at the combo box option by default and is moved to the slider option for
                // the scroll bar. The object behind it must have the type the element expects,
                // because styles cast the option to that type.
                QStyleOptionComplex *option = &combo;
                if (element == QStyle::CC_ScrollBar) {
                    slider.orientation = Qt::Horizontal;
                    slider.minimum = 0;
                    slider.maximum = 100;
                    // A position of 30 in a range of 0 to 100 leaves groove visible on both sides
                    // of the handle, so more of the control takes part in the comparison.
                    slider.sliderPosition = slider.sliderValue = 30;
                    slider.pageStep = 20;
                    option = &slider;
                } else {
                    combo.currentText = QStringLiteral("Choice");
                }
                option->rect = rect;
                option->palette = palette;
                option->fontMetrics = QFontMetrics(QApplication::font());
                option->state = QStyle::State_Enabled | QStyle::State_Horizontal;
                option->subControls = QStyle::SC_All;
                style->drawComplexControl(QStyle::ComplexControl(element), option, painter);
                break;
            }
            }
        });
    };
    const QImage expected = draw(reference.get());
    const QImage actual = draw(&common);
    // Guards against an empty success: if the options made Fusion draw nothing, two blank images
    // would compare equal.
    QVERIFY(expected != render(rect.width(), rect.height(), [](QPainter *) {}));
    QCOMPARE(actual, expected);
}

void tst_CommonStyle::orvaneStyleFallsBackToQCommonStyle()
{
    QCommonStyle reference;
    AnsweringStyle style(true, fusion());
    // With the frame hook declining too, frames inside the push button cannot bring the marker
    // colour into a picture meant to match QCommonStyle.
    style.d().answerFrame = false;
    const QPalette palette = reference.standardPalette();

    const auto pushButton = [&](QStyle *s) {
        return render(120, 30, [&](QPainter *painter) {
            QStyleOptionButton option;
            option.rect = QRect(0, 0, 120, 30);
            option.palette = palette;
            option.fontMetrics = QFontMetrics(QApplication::font());
            option.state = QStyle::State_Enabled | QStyle::State_Raised;
            option.text = QStringLiteral("Common");
            s->drawControl(QStyle::CE_PushButton, &option, painter);
        });
    };
    // The style has a Fusion as its base, yet the expected picture and metrics are those of
    // QCommonStyle: the flag outranks the base style.
    QCOMPARE(pushButton(&style), pushButton(&reference));
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), reference.pixelMetric(QStyle::PM_ScrollBarExtent));
    QCOMPARE(style.styleHint(QStyle::SH_Menu_Scrollable), reference.styleHint(QStyle::SH_Menu_Scrollable));
    // The same private part without the flag falls back to the proxied Fusion.
    AnsweringStyle plain(false, fusion());
    std::unique_ptr<QStyle> fusionStyle(fusion());
    QCOMPARE(plain.pixelMetric(QStyle::PM_ScrollBarExtent), fusionStyle->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void tst_CommonStyle::hookAnswersAndDeclines()
{
    AnsweringStyle style(false, fusion());
    std::unique_ptr<QStyle> reference(fusion());
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = reference->standardPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    option.frameShape = QFrame::Box;
    option.lineWidth = 2;
    const auto frame = [&](QStyle *s) {
        return render(20, 20, [&](QPainter *painter) { s->drawPrimitive(QStyle::PE_Frame, &option, painter); });
    };

    // The point (10, 10) is the middle of the 20 by 20 image, well inside a box frame two pixels
    // wide, so the marker there comes from the hook's fill.
    QCOMPARE(frame(&style).pixel(10, 10), marker);
    style.d().answerFrame = false;
    QCOMPARE(frame(&style), frame(reference.get()));
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin), 77);
}

void tst_CommonStyle::dialFallsBack()
{
    AnsweringStyle style(false, fusion());
    std::unique_ptr<QStyle> reference(fusion());
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette = reference->standardPalette();
    option.state = QStyle::State_Enabled;
    option.maximum = 10;
    option.subControls = QStyle::SC_All;
    const auto draw = [&](QStyle *s, QStyle::ComplexControl control) {
        return render(40, 40, [&](QPainter *painter) { s->drawComplexControl(control, &option, painter); });
    };
    // The slider hook answers; the dial has no hook at all.
    QCOMPARE(draw(&style, QStyle::CC_Slider).pixel(20, 20), marker);
    // The same style object with the same option must now match Fusion exactly, which also shows
    // that the slider hook is not used for other complex controls.
    QCOMPARE(draw(&style, QStyle::CC_Dial), draw(reference.get(), QStyle::CC_Dial));
}

void tst_CommonStyle::ownElementsWithoutOptionOverFusion()
{
    // Hooks that decline a missing option must not hand it to Fusion, which
    // reads the option before it looks at the element.
    CommonStyle style(fusion());
    const QImage blank = render(30, 30, [](QPainter *) {});
    const QImage drawn = render(30, 30, [&](QPainter *painter) {
        // Each of the three loops covers the 64 ids from base + 1 to base + 0x40, the range Qt
        // leaves to styles for elements of their own. The null option is the point of the test:
        // nothing may be drawn and nothing may read it.
        for (uint id = uint(QStyle::PE_CustomBase) + 1; id <= uint(QStyle::PE_CustomBase) + 0x40; ++id)
            style.drawPrimitive(QStyle::PrimitiveElement(id), nullptr, painter);
        for (uint id = uint(QStyle::CE_CustomBase) + 1; id <= uint(QStyle::CE_CustomBase) + 0x40; ++id)
            style.drawControl(QStyle::ControlElement(id), nullptr, painter);
        for (uint id = uint(QStyle::CC_CustomBase) + 1; id <= uint(QStyle::CC_CustomBase) + 0x40; ++id)
            style.drawComplexControl(QStyle::ComplexControl(id), nullptr, painter);
    });
    QCOMPARE(drawn, blank);
}

void tst_CommonStyle::scrollBarsIgnored()
{
    AnsweringStyle style(false, fusion());
    std::unique_ptr<QStyle> reference(fusion());
    QScrollBar bar;
    QPushButton button;
    const int base = reference->pixelMetric(QStyle::PM_ButtonMargin);

    // Establishes the state before the switch: the scroll bar gets the hook's 77 and has no
    // palette entry. Without this, the checks after the switch could pass for the wrong reason.
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &bar), 77);
    QVERIFY(!style.engine().getPaletteList().contains(QStringLiteral("QScrollBar")));

    style.setScrollBarsIgnored(true);
    QVERIFY(style.isScrollBarsIgnored());
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &bar), base);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button), 77);
    // Without a widget the style cannot know that a scroll bar is asking, so the hook keeps
    // answering.
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, nullptr), 77);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 10, 10);
    // Drawing has to honour the switch as well as metrics, so the frame hook is passed over when
    // the widget is a scroll bar.
    QImage image = render(10, 10, [&](QPainter *painter) { style.drawPrimitive(QStyle::PE_Frame, &option, painter, &bar); });
    QVERIFY(image.pixel(5, 5) != marker);
    const QMap<QString, QPalette> palettes = style.engine().getPaletteList();
    QVERIFY(palettes.contains(QStringLiteral("QScrollBar")));
    // While ignored, scroll bars get a palette entry of their own holding the standard Fusion
    // palette, so they do not pick up the style's colours.
    QCOMPARE(palettes.value(QStringLiteral("QScrollBar")), reference->standardPalette());
}

void tst_CommonStyle::dialogsIgnored()
{
    AnsweringStyle style(false, fusion());
    std::unique_ptr<QStyle> reference(fusion());
    const int base = reference->pixelMetric(QStyle::PM_ButtonMargin);
    QDialog dialog;
    // A plain widget between dialog and button makes the button a grandchild, so the exclusion has
    // to search all the way up the parents and not just look at the nearest one.
    auto *group = new QWidget(&dialog);
    auto *deep = new QPushButton(group);
    QWidget outside;
    auto *free = new QPushButton(&outside);

    style.setDialogsIgnored(true);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, deep), base);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &dialog), base);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, free), 77);
    QVERIFY(style.engine().getPaletteList().contains(QStringLiteral("QDialog")));

    // The answer must follow the switch back for the same button, so a result remembered from the
    // ignored state would fail here.
    style.setDialogsIgnored(false);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, deep), 77);
}

void tst_CommonStyle::unchangedSwitchRepolishesNothing()
{
    CommonStyle *style = CommonStyle::ensureStyle();
    QPushButton button(QStringLiteral("Still"));
    button.show();
    // Waits until the button is on screen, so that events from showing it are over before the
    // counter is attached.
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    StyleChangeCounter counter;
    button.installEventFilter(&counter);

    // Both switches start as false, so these calls change nothing and must return without a
    // repolish.
    style->setDialogsIgnored(false);
    style->setScrollBarsIgnored(false);
    QCOMPARE(counter.count, 0);
}

void tst_CommonStyle::switchRepolishesStyledWidgets()
{
    CommonStyle *style = CommonStyle::ensureStyle();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QScrollBar(Qt::Horizontal);
    layout->addWidget(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StyleChangeCounter counter;
    bar->installEventFilter(&counter);

    style->setScrollBarsIgnored(true);
    // Exactly one event for each real change: 1 after switching on, 2 after switching off again. A
    // higher number would mean that widgets are repolished more than once per switch.
    QCOMPARE(counter.count, 1);
    QVERIFY(style->isScrollBarsIgnored());
    style->setScrollBarsIgnored(false);
    QCOMPARE(counter.count, 2);
}

void tst_CommonStyle::defaultConfiguration()
{
    OpenStyle style(fusion());
    // The default document's metric, at 96 DPI.
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize)), 2);
    // The last argument, 9, differs from the expected 1, so the check passes only if the value was
    // found in the configuration.
    QCOMPARE(style.engine().config.pixelMetric(nullptr, QStringLiteral("DockTitleBar"),
                                               QStringLiteral("DockWidgetTitleMargin"), 9),
             1);
}

// The counterpart of defaultConfiguration(): with the flag set, the same thumb size metric gives 0
// instead of 2 and the font list stays empty, while the glow property is still there.
void tst_CommonStyle::applicationStyleSkipsDefaults()
{
    AnsweringStyle style(true);
    QCOMPARE(style.property("orv_win32_glow").toUInt(), 2u);
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize)), 0);
    QVERIFY(style.engine().getFontList().isEmpty());
}

void tst_CommonStyle::styleConfigThemeClearsImages()
{
    OpenStyle style(fusion());
    CommonStylePrivate &d = style.engine();
    // Plants an entry so that the table is certainly not empty; only then do the checks for kept
    // and cleared images mean anything.
    d.images[CommonStylePrivate::Gray].insert(QStringLiteral("Image_Close"), QPixmap(4, 4));
    const qsizetype seeded = d.images[CommonStylePrivate::Gray].size();

    // "Default" loads without touching the image tables.
    style.setStyleConfig(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));
    QCOMPARE(d.images[CommonStylePrivate::Gray].size(), seeded);
    QVERIFY(d.images[CommonStylePrivate::Gray].contains(QStringLiteral("Image_Close")));

    const QString folder = QStringLiteral(ORVANE_TEST_DATA_DIR "/styles/");
    style.setStyleConfig(folder, QStringLiteral("Blue"));
    QVERIFY(d.images[CommonStylePrivate::Gray].isEmpty());
    // The state colours must be refreshed along with the images, each taken from the standard
    // colour with the same index in the newly loaded theme.
    for (int state = 0; state < CommonStylePrivate::ImageStateCount; ++state)
        QCOMPARE(d.stateColors[state], d.config.standardColorPixmap(uint(state)));
    QCOMPARE(d.stateColors[CommonStylePrivate::Gray], QColor(0x11, 0x22, 0x33));
    QCOMPARE(d.stateColors[CommonStylePrivate::White], QColor(Qt::white));
    // A state for which the theme yields no colour ends up invalid rather than keeping an earlier
    // one.
    QVERIFY(!d.stateColors[CommonStylePrivate::Black].isValid());
}

void tst_CommonStyle::darkColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("dark");
    // The two rows pin down the threshold and the red weight. A grey of 143 gives 143000, so the
    // weights add up to 1000; lowering red by one takes off 299 and gives 142701. The comparison
    // is strict, so 143000 itself is not dark.
    QTest::newRow("142701 is below 143000") << QColor(142, 143, 143) << true;
    QTest::newRow("143000 is not") << QColor(143, 143, 143) << false;
    QTest::newRow("black") << QColor(Qt::black) << true;
    QTest::newRow("white") << QColor(Qt::white) << false;
}

void tst_CommonStyle::darkColor()
{
    QFETCH(QColor, color);
    QFETCH(bool, dark);
    AnsweringStyle style(false);
    QCOMPARE(style.d().dark(color), dark);
}

void tst_CommonStyle::metricFastPathMatchesHookChain()
{
    // The base engine skips the metric hooks for metrics their base bodies
    // never answer; whatever a base hook answers must still come through.
    OpenStyle style(fusion());
    const CommonStylePrivate &d = style.engine();
    std::vector<std::unique_ptr<QWidget>> widgets;
    widgets.emplace_back(new QWidget);
    widgets.emplace_back(new RibbonGallery);
    widgets.emplace_back(new RibbonSystemMenu);
    widgets.emplace_back(new RibbonPageSystemPopup);
    widgets.emplace_back(new OfficePopupMenu);
    widgets.emplace_back(new RibbonBar);
    widgets.emplace_back(new NavigationTabBar);
    widgets.emplace_back(new AbstractTabCloseButton);
    widgets.emplace_back(new GridBase);
    widgets.emplace_back(new DockTitleBar);
    // The MDI area of a ribbon window sizes its buttons after the tab row.
    auto *ribbonWindow = new QWidget;
    // The vector owns the window, and the window owns the tab row and the MDI area as children, so
    // those two are only used through plain pointers.
    widgets.emplace_back(ribbonWindow);
    auto *tabRow = new RibbonTabBar;
    tabRow->setParent(ribbonWindow);
    tabRow->setFixedHeight(30);
    const QMdiArea *mdiArea = new QMdiArea(ribbonWindow);
    std::vector<const QWidget *> probes{mdiArea};
    for (const auto &widget : widgets)
        probes.push_back(widget.get());
    std::vector<uint> metrics;
    // The standard metrics and the style's own form two separate number ranges, so each is walked
    // by itself instead of running through the gap between them.
    for (uint metric = 0; metric <= uint(QStyle::PM_LineEditIconMargin); ++metric)
        metrics.push_back(metric);
    for (uint metric = uint(CommonStyle::PM_RibbonReducedGroupWidth); metric <= CommonStyle::PM_ToggleSwitchThumbSize;
         ++metric)
        metrics.push_back(metric);
    for (const QWidget *widget : probes) {
        for (const uint id : metrics) {
            const auto metric = QStyle::PixelMetric(id);
            // Rebuilds the full chain by hand: base, ribbon, navigation edge, then grid, where the
            // first answer other than NotHandled wins. The order matters if two hooks answer the
            // same metric.
            int hooked = d.basePixelMetric(metric, nullptr, widget);
            if (hooked == CommonStylePrivate::NotHandled)
                hooked = d.ribbonPixelMetric(metric, nullptr, widget);
            if (hooked == CommonStylePrivate::NotHandled)
                hooked = d.navigationEdgePixelMetric(metric, nullptr, widget);
            if (hooked == CommonStylePrivate::NotHandled)
                hooked = d.gridPixelMetric(metric, nullptr, widget);
            // Pairs that every hook declines are skipped, because their value comes from the
            // fall-back and says nothing about the hooks.
            if (hooked != CommonStylePrivate::NotHandled)
                QCOMPARE(style.pixelMetric(metric, nullptr, widget), hooked);
        }
    }
    // The tab row's height reaches the MDI buttons through the fast path.
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, mdiArea), qRound(0.7 * 30));
}

// A style whose application set-up installs nothing still gets the
// application palette resolved against its new polish by an update.
void tst_CommonStyle::updateWithoutListsRefreshesApplicationPalette()
{
    auto *style = new ShadeStyle(fusion());
    QApplication::setStyle(style);
    // Earlier styles may have set roles explicitly: none is, from here.
    QApplication::setPalette(QPalette());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(Qt::darkCyan));
    // Changing the member alone has no effect on the application palette. The update pair that
    // follows must run the palette polish again for the new colour to arrive.
    style->window = Qt::darkMagenta;
    style->engine().beginUpdate(true);
    style->engine().endUpdate(true);
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(Qt::darkMagenta));
}

// Creates the QApplication the tests need before any of them runs. The generated moc source is
// included after it because the classes using Q_OBJECT are defined in a source file, not in a
// header.
QTEST_MAIN(tst_CommonStyle)
#include "tst_commonstyle.moc"
