#include "ribbonfontfollow_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

namespace {

// The font this hand-down gave a widget: set through setFont, it reads as
// the widget's own, and is told from the application's by this record.
const char *const handedFont = "_orv_handedFont";

bool followsParent(const QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return true;
    const QVariant handed = widget->property(handedFont);
    return handed.isValid() && handed.value<QFont>() == widget->font();
}

} // namespace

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
