#include "ribbonfontfollow_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// The font this hand-down gave a widget: set through setFont, it reads as
// the widget's own, and is told from the application's by this record.
const char *const handedFont = "_orv_handedFont";
const char *const followerName = "_orv_applicationFontFollower";

bool followsParent(const QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return true;
    const QVariant handed = widget->property(handedFont);
    return handed.isValid() && handed.value<QFont>() == widget->font();
}

bool sheetHoldsFont(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_StyleSheet)
           && !QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
}

// The font Qt would give the widget without a sheet: its class's when the
// application or the style gave its class one, else its parent's.
QFont naturalFont(const QWidget *widget)
{
    QFont font = QApplication::font(widget);
    const QWidget *parent = widget->parentWidget();
    if (font.isCopyOf(QApplication::font()) && parent != nullptr)
        font = parent->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Takes the natural font while a sheet holds the widget's.
void follow(QWidget *widget)
{
    if (widget->isWindow() || !followsParent(widget))
        return;
    // Once followed, followed on after a sheet goes: the font set here
    // stands in the way of Qt's own hand-down.
    if (!sheetHoldsFont(widget) && !widget->property(handedFont).isValid())
        return;
    const QFont font = naturalFont(widget);
    if (widget->font() == font && widget->testAttribute(Qt::WA_SetFont))
        return;
    widget->setFont(font);
    widget->setProperty(handedFont, QVariant::fromValue(widget->font()));
    RibbonFontFollow::handDown(widget);
}

// Watches the widget, its parent and its window of the moment for what
// changes the widget's natural font. Qt tells only the windows of a new
// application font; a window whose font stays tells its children nothing.
class ApplicationFontFollower : public QObject
{
public:
    explicit ApplicationFontFollower(QWidget *widget)
        : QObject(widget)
        , m_widget(widget)
    {
        setObjectName(QLatin1String(followerName));
        widget->installEventFilter(this);
        watchParent();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_widget) {
            switch (type) {
            case QEvent::ParentChange:
            case QEvent::Show:
                watchParent();
                follow(m_widget);
                break;
            case QEvent::ApplicationFontChange:
                follow(m_widget);
                break;
            case QEvent::StyleChange:
            case QEvent::Polish:
                // Once the style has done with the widget: a sheet set or
                // taken away sets its fonts and palettes as it goes.
                followLater();
                break;
            default:
                break;
            }
        } else if ((watched == m_parent && type == QEvent::FontChange)
                   || (watched == m_widget->window() && type == QEvent::ApplicationFontChange)) {
            follow(m_widget);
        }
        return false;
    }

private:
    void followLater()
    {
        if (m_followPending)
            return;
        m_followPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_followPending = false;
                follow(m_widget);
            },
            Qt::QueuedConnection);
    }

    static void watch(QObject *filter, QPointer<QWidget> &watched, QWidget *widget)
    {
        if (watched == widget)
            return;
        if (watched != nullptr)
            watched->removeEventFilter(filter);
        watched = widget;
        if (widget != nullptr)
            widget->installEventFilter(filter);
    }

    void watchParent()
    {
        watch(this, m_parent, m_widget->parentWidget());
        QWidget *window = m_widget->window();
        watch(this, m_window, window != m_widget && window != m_parent ? window : nullptr);
    }

    QWidget *const m_widget;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_window;
    bool m_followPending = false;
};

} // namespace

void RibbonFontFollow::followApplication(QWidget *widget)
{
    if (widget == nullptr
        || widget->findChild<QObject *>(QLatin1String(followerName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new ApplicationFontFollower(widget);
}

void RibbonFontFollow::handDown(QWidget *widget)
{
    if (widget == nullptr || QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles))
        return;
    const QFont font = widget->font();
    const QObjectList children = widget->children();
    for (QObject *object : children) {
        if (!object->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(object);
        // Other windows (popups, dialogs) take their fonts themselves.
        if (child->isWindow() || !followsParent(child))
            continue;
        if (child->font() != font) {
            // Whole: a font that left anything to inherit would take it from
            // the application's font, not from the parent.
            QFont given = font;
            given.setResolveMask(QFont::AllPropertiesResolved);
            child->setFont(given);
            child->setProperty(handedFont, QVariant::fromValue(child->font()));
        }
        handDown(child);
    }
}

void RibbonFontFollow::setFont(QWidget *widget, const QFont &font)
{
    // Setting an equal font still walks every child.
    if (widget->testAttribute(Qt::WA_SetFont) && widget->font() == font)
        return;
    widget->setFont(font);
    handDown(widget);
}
