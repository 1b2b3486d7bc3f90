// Included by the generated code of Velmora.OrvaneNavigation: the pages a
// Python program gives a frame.
#ifndef NAVIGATIONPAGES_H
#define NAVIGATIONPAGES_H

#include <basewrapper.h>
#include <bindingmanager.h>
#include <gilstate.h>
#include <sbkpython.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// A frame never deletes a page, and navigateTo() hands the page's Python
// object to the library while the frame holds it. A page the frame lets go
// (dropped from its history, cleared, removed, its tab closed, the frame
// gone) is detached; it then becomes Python's again, so that it is freed once
// no Python name holds it. A page an item still holds keeps its Python parent
// and stays. The hand-back waits for the event loop: the page may be running
// the code that made the frame let it go.
inline void orvHandPageBack(QWidget *page)
{
    if (page == nullptr || page->parent() != nullptr || !Py_IsInitialized())
        return;
    Shiboken::GilState gil;
    SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(page);
    if (wrapper == nullptr || Shiboken::Object::hasOwnership(wrapper))
        return;
    // Kept by a Python parent (a view item): it stays where it is.
    Shiboken::Object::getOwnership(reinterpret_cast<PyObject *>(wrapper));
}

class OrvPageWatcher : public QObject
{
public:
    explicit OrvPageWatcher(QWidget *page)
        : QObject(page)
    {
        setObjectName(QStringLiteral("orv_page_watcher"));
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange && watched->parent() == nullptr && watched == parent()
            && QCoreApplication::instance() != nullptr) {
            // Run by the application object: the page may go in the call.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [page = QPointer<QWidget>(static_cast<QWidget *>(watched))] { orvHandPageBack(page); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

inline void orvWatchFramePage(QWidget *page)
{
    if (page != nullptr
        && page->findChild<QObject *>(QStringLiteral("orv_page_watcher"), Qt::FindDirectChildrenOnly) == nullptr)
        new OrvPageWatcher(page);
}

#endif // NAVIGATIONPAGES_H
