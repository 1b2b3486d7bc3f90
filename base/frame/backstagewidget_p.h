#ifndef BACKSTAGEWIDGET_P_H
#define BACKSTAGEWIDGET_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "backstagewidget.h"

#include <QtCore/QSet>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QWidget>

class BackstageSharedWindow;

class QGraphicsSceneEx : public QGraphicsScene
{
public:
    explicit QGraphicsSceneEx(BackstageSharedWindow *window);

protected:
    bool event(QEvent *event) override;

private:
    BackstageSharedWindow *m_window;
};

// The hidden window, embedded in a scene, that holds the backstage widgets
// of one host window.
class ORVANE_BASE_AUTOTEST_EXPORT BackstageSharedWindow : public QWidget
{
public:
    explicit BackstageSharedWindow(QWidget *host);
    ~BackstageSharedWindow() override;

    static BackstageSharedWindow *find(QWidget *host);
    // The number of host windows with a shared window.
    static int count();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class BackstageWidget;
    void cleanup();
    void reportChanges(const QList<QRectF> &region);

    QGraphicsSceneEx m_scene;
    QSet<BackstageWidget *> m_attached;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointer<QWidget> m_host;
};

#endif // BACKSTAGEWIDGET_P_H
