#ifndef DOCKHIDDENMDIGUARD_P_H
#define DOCKHIDDENMDIGUARD_P_H

// Not part of the public API; may change without notice.

#include "orvanedocking_global.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

// Keeps the MDI areas of a widget held hidden behind the documents out of
// the main window's menu bar. Qt puts a maximized sub-window's buttons there
// whenever one is maximized, shown or not, and takes them away only when the
// sub-window itself is hidden; a widget hidden before its window shows never
// hides its sub-windows. Shown again, the sub-windows put their buttons back
// themselves.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockHiddenMdiGuard : public QObject
{
public:
    explicit DockHiddenMdiGuard(QObject *parent = nullptr);
    ~DockHiddenMdiGuard() override;

    // The widget kept hidden, or null once it shows again or leaves.
    void setWidget(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void unwatchAll();
    void quiet();
    void quietLater();

    QPointer<QWidget> m_widget;
    QList<QPointer<QObject>> m_watched;
    bool m_pending = false;
};

#endif // DOCKHIDDENMDIGUARD_P_H
