// Shared helpers of the navigation tests.
#ifndef NAVIGATIONTESTHELPERS_H
#define NAVIGATIONTESTHELPERS_H

#include "dpihelpers.h"
#include "navigationbar.h"
#include "navigationtoolbutton.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace NavigationTest {

// Reaches protected members through member pointers of an access class,
// which is well defined, unlike casting to a subclass.
struct ToolButtonAccess : NavigationToolButton
{
    using NavigationToolButton::getExpandingMode;
    using NavigationToolButton::setExpandingMode;
    using NavigationToolButton::buttonRect;
    using NavigationToolButton::splitButtonRect;
    using NavigationToolButton::isSplitButton;
    using NavigationToolButton::orientation;
    using NavigationToolButton::calcIconSize;
    using NavigationToolButton::canReduce;
};

inline Orvane::ExpandingMode modeOf(const NavigationToolButton *button)
{
    const auto fn = &ToolButtonAccess::getExpandingMode;
    return (button->*fn)();
}

inline void setModeOf(NavigationToolButton *button, Orvane::ExpandingMode mode)
{
    const auto fn = &ToolButtonAccess::setExpandingMode;
    (button->*fn)(mode);
}

// The text width that the bar's buttons measure labels with.
inline int labelWidth(const QWidget *widget, const QString &text)
{
    return QFontMetrics(widget->font()).boundingRect(text).width() + 2;
}

// A square icon of the given size.
inline QIcon squareIcon(int size, const QColor &color = Qt::darkBlue)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A widget that asks for a given size.
class SizedWidget : public QWidget
{
public:
    explicit SizedWidget(const QSize &size, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// Runs every animation of the object tree to its end.
inline void finishAnimations(QObject *root)
{
    const auto list = root->findChildren<QAbstractAnimation *>();
    for (QAbstractAnimation *animation : list) {
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->totalDuration());
    }
}

// Closes the next popup menu that runs modally, once it is shown.
inline void closeActiveMenuSoon(std::function<void(QMenu *)> inspect = {})
{
    QTimer::singleShot(0, qApp, [inspect]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            // Not open yet: try again on the next turn.
            closeActiveMenuSoon(inspect);
            return;
        }
        QPointer<QMenu> guard(menu);
        if (inspect)
            inspect(menu);
        if (guard)
            guard->close();
    });
}

// A white background role, so that only what the widget draws over its
// background shows on white.
inline void setWhiteBackground(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), Qt::white);
    widget->setPalette(palette);
}

// Paints the widget alone onto white.
inline QImage renderOnWhite(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Fails the test on any warning that the test did not declare.
inline void failOnUnexpectedWarnings()
{
    // The offscreen platform's own notes on what it cannot do are no fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

} // namespace NavigationTest

#endif // NAVIGATIONTESTHELPERS_H
