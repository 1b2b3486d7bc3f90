// Fixture shared by the ribbon drawing tests: a counting base style under the
// engine, hand-built options, and the entry points rendered into a canvas.
#ifndef RIBBONDRAWINGTEST_H
#define RIBBONDRAWINGTEST_H

#include "ribbonstyletest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QProxyStyle>

#include <memory>

// Renders single style entry points into images so that ribbon drawing tests can check both the
// pixels and who did the drawing. Before a test function or data row runs, the fixture builds a
// fresh style over a counting Fusion proxy; the draw helpers then send an option through that
// style into a canvas. Custom elements that reach the proxy are counted and paint nothing, while
// standard ones are drawn by Fusion. Declaring the shared option pointer as a metatype lets
// options of different types travel through one test data column.
Q_DECLARE_METATYPE(std::shared_ptr<QStyleOption>)

namespace RibbonStyleTest {

// The base style under test: counts the suite's elements handed back to it
// (a hook that declined) and can switch on etched disabled text.
class CountingBase : public QProxyStyle
{
public:
    CountingBase()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The uint casts keep the comparison unsigned, so ids with the top bit set still rank
        // above the custom base. The test is strict: an id equal to PE_CustomBase goes on to
        // Fusion.
        if (uint(element) > uint(PE_CustomBase)) {
            ++fallbacks;
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (uint(element) > uint(CE_CustomBase)) {
            ++fallbacks;
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (uint(control) > uint(CC_CustomBase)) {
            ++fallbacks;
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Answered from the flag for all callers, so Fusion's own choice never shows through and a
        // test can flip etching between two draws.
        if (hint == SH_EtchDisabledText)
            return etch ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Mutable because the draw overrides that increment it are const. All three share it, and
    // nothing here resets it; a new instance starts at zero.
    mutable int fallbacks = 0;
    bool etch = false;
};

// An engine whose protected helpers the tests reach, and whose upper-case
// hint they set.
class ExposedPrivate : public CommonStylePrivate
{
public:
    using CommonStylePrivate::buttonHighlightColor;
    using CommonStylePrivate::darkBackgroundLight;
    using CommonStylePrivate::textGalleryItem;

    int ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const override
    {
        // Only this hint is intercepted; the others keep the engine's answer.
        if (uint(hint) == CommonStyle::SH_RibbonItemUpperCase)
            return upperCase;
        return CommonStylePrivate::ribbonStyleHint(hint, option, widget, returnData);
    }

    int upperCase = 0;
};

class ExposedStyle : public CommonStyle
{
public:
    ExposedStyle()
        : CommonStyle(*new ExposedPrivate)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // The static_cast is valid only because the constructor hands an ExposedPrivate to
    // CommonStyle.
    ExposedPrivate &d() { return static_cast<ExposedPrivate &>(orv_d()); }
};

inline QIcon solidIcon(const QColor &color, int side = 32)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Pixels that are mostly red: an etched label drawn in the Light colour.
inline int reddish(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixel(image, x, y);
            // The limits are strict: (201, 89, 89) counts, (200, 0, 0) does not. Pixels equal to
            // the canvas background are skipped whatever their colour.
            if (image.pixel(x, y) != background && c.red() > 200 && c.green() < 90 && c.blue() < 90)
                ++count;
        }
    }
    return count;
}

// Builds an enabled, hovered 40x30 option. Passing a version below T::Version makes
// qstyleoption_cast to T fail, which exercises the handling of outdated options. The shared
// pointer is created as T, so it still destroys a T after conversion, although QStyleOption has no
// virtual destructor.
template <class T>
std::shared_ptr<QStyleOption> make(int version = T::Version)
{
    auto option = std::make_shared<T>();
    option->version = version;
    option->rect = QRect(0, 0, 40, 30);
    option->state = QStyle::State_Enabled | QStyle::State_MouseOver;
    return option;
}

// Gives the null option in the same type as make(), so both fit one data column.
inline std::shared_ptr<QStyleOption> none()
{
    return std::shared_ptr<QStyleOption>();
}

} // namespace RibbonStyleTest

class RibbonDrawingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

protected:
    QImage drawPrimitive(uint id, const QStyleOption *option, const QSize &size, const QWidget *widget = nullptr);
    QImage drawControl(uint id, const QStyleOption *option, const QSize &size, const QWidget *widget = nullptr);
    QImage drawComplex(uint id, const QStyleOptionComplex *option, const QSize &size,
                       const QWidget *widget = nullptr);
    QColor highlight(bool pressed, bool border) const;

    RibbonStyleTest::CountingBase *m_base = nullptr;
    std::unique_ptr<RibbonStyleTest::OpenStyle> m_style;
    QPalette m_palette;
};

using namespace RibbonStyleTest;

inline void RibbonDrawingTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_base = new CountingBase;
    // The style is built on the object m_base points to, so tests can set etch or read fallbacks
    // while the style is using it.
    m_style.reset(new OpenStyle(m_base));
    m_palette = testPalette();
}

inline void RibbonDrawingTest::cleanup()
{
    // The fixture never deletes m_base itself; the pointer is cleared so that it cannot outlive
    // the style's use of it.
    m_style.reset();
    m_base = nullptr;
}

// Taking a plain uint lets callers pass custom ids that Qt's enum does not name. The lambda
// captures by reference, so it must run before render() returns.
inline QImage RibbonDrawingTest::drawPrimitive(uint id, const QStyleOption *option, const QSize &size,
                                               const QWidget *widget)
{
    return render(size, [&](QPainter *painter) {
        m_style->drawPrimitive(QStyle::PrimitiveElement(id), option, painter, widget);
    });
}

inline QImage RibbonDrawingTest::drawControl(uint id, const QStyleOption *option, const QSize &size,
                                             const QWidget *widget)
{
    return render(size, [&](QPainter *painter) {
        m_style->drawControl(QStyle::ControlElement(id), option, painter, widget);
    });
}

inline QImage RibbonDrawingTest::drawComplex(uint id, const QStyleOptionComplex *option, const QSize &size,
                                             const QWidget *widget)
{
    return render(size, [&](QPainter *painter) {
        m_style->drawComplexControl(QStyle::ComplexControl(id), option, painter, widget);
    });
}

// The pressed variants of the test palette's Highlight on its white base.
inline QColor RibbonDrawingTest::highlight(bool pressed, bool border) const
{
    const QColor h = m_palette.color(QPalette::Highlight);
    if (!pressed)
        return h;
    // QColor::darker() divides the HSV value by factor/100: a value of 200 becomes about 148 for
    // the border and 129 otherwise, so the pressed border is the lighter of the two. Without
    // pressed, border has no effect.
    return border ? h.darker(135) : h.darker(155);
}

#endif // RIBBONDRAWINGTEST_H
