#ifndef DOCKMAINWINDOW_P_H
#define DOCKMAINWINDOW_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "dockmainwindow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStyle>

class QMdiArea;
class QMdiSubWindow;
class DockMainWindowLayout;

// The minimize, restore and close buttons of a maximized sub-window, shown
// in the menu bar's corner.
class ORVANE_DOCKING_AUTOTEST_EXPORT ControllerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ControllerWidget(QMdiArea *mdiArea, QWidget *parent = nullptr);

    void setControlVisible(QStyle::SubControl control, bool visible);
    void updateButtons(const QMdiSubWindow *subWindow);
    int visibleControls() const { return m_visibleControls; }
    // Whether the buttons were made for area (compared, never read).
    bool actsFor(const QObject *area) const { return m_areaObject == area; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void _orv_minimize();
    void _orv_restore();
    void _orv_close();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStyleOptionComplex styleOption() const;
    int hitTest(const QPoint &pos) const;

    int m_pressedControl = 0;
    int m_hoverControl = 0;
    int m_visibleControls = 0;
    QPointer<QMdiArea> m_mdiArea;
    const QObject *m_areaObject = nullptr;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockMainWindowPrivate : public QObject
{
    Q_OBJECT

public:
    explicit DockMainWindowPrivate(DockMainWindow *owner);
    ~DockMainWindowPrivate() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    ControllerWidget *controller() const;
    // The central area's buttons leave the menu bar with the area, when it
    // is replaced or deleted.
    void releaseArea();
    void retireController();
    // What the buttons act on: the area's current sub-window while it is
    // maximized and shown; null otherwise.
    QMdiSubWindow *maximizedSubWindow() const;
    // Shows the buttons exactly while there is such a sub-window.
    void updateController();
    // Once the area has settled: a close or removal reaches the filter
    // before the area has chosen the next sub-window.
    void updateControllerLater();
    void watchSubWindow(QObject *subWindow);

public Q_SLOTS:
    void subWindowActivated(QMdiSubWindow *subWindow);
    void areaDestroyed(QObject *area);
    void closeSubWindow();
    void restoreSubWindow();
    void minimizeSubWindow();

public:
    DockMainWindow *owner;
    QPointer<DockMainWindowLayout> layout;
    // The central area while it is one: its events and those of its
    // sub-windows may come while it is being destroyed, when it is a
    // QMdiArea no longer (so kept as a QObject, and the viewport compared
    // only).
    QMdiArea *area() const { return qobject_cast<QMdiArea *>(mdiArea.data()); }
    QPointer<QObject> mdiArea;
    QPointer<QObject> viewport;
    bool updatePending = false;
    // Why the last saveStateToDevice() failed; empty when it did not.
    QString saveError;
};

#endif // DOCKMAINWINDOW_P_H
