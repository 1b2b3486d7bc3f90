/*
 * Pushes one entry on Qt's override cursor stack at construction and pops it at destruction, so
 * nested objects unwind in turn; an inactive object does neither.
 */
#include "autooverridecursor.h"

#include <QtGui/QGuiApplication>

AutoOverrideCursor::AutoOverrideCursor(bool active, Qt::CursorShape shape)
    // A core application has no cursor to override.
    : m_active(active && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
{
    if (m_active)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

AutoOverrideCursor::~AutoOverrideCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}
