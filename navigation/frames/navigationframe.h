#ifndef NAVIGATIONFRAME_H
#define NAVIGATIONFRAME_H

#include "navigationnamespace.h"
#include "orvanenavigation_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class QVariantAnimation;
class NavigationFramePrivate;

// One page shown by a frame, as its history remembers it.
struct NavigationHistoryEntry
{
    QWidget *page = nullptr; // not owned
    QString title;
    QIcon icon;
    // Used whenever the entry is entered again (back, forward, navigateTo).
    Orvane::TransitionMode transition = Orvane::DrillIn;
};

// Hosts one page at a time with a bounded history, back and forward, a veto
// before each change, and an animated transition. The frame never deletes a
// page: it shows its current page as a child and detaches pages it drops.
class ORVANE_NAVIGATION_EXPORT NavigationFrame : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationFrame(QWidget *parent = nullptr);
    ~NavigationFrame() override;

    void navigateTo(QWidget *page, const QString &title, const QIcon &icon = QIcon(),
                    Orvane::TransitionMode transition = Orvane::DrillIn);
    // Title, icon and transition come from the history, else from the view
    // item of the page when the frame belongs to a NavigationView.
    void navigateTo(QWidget *page, Orvane::TransitionMode transition = Orvane::DrillIn);
    void back();
    void forward();
    bool canBack() const;
    bool canForward() const;

    QWidget *page() const;
    QString title() const;
    QIcon icon() const;
    // The largest number of entries kept; values below 1 count as 1.
    int historySize() const;
    void setHistorySize(int size);
    // Read-only view of the history, oldest first.
    const QList<NavigationHistoryEntry> &history() const;
    int currentIndex() const;

    void clear();
    void removePage(QWidget *page);

    // The animations and the snapshot overlay; exposed so that tests and
    // owners can drive the animations to their end.
    QVariantAnimation *moveAnimation() const;
    QVariantAnimation *opacityAnimation() const;
    QWidget *overlay() const;

Q_SIGNALS:
    void aboutToBeNavigated(QWidget *page, bool &cancel);
    void navigated(QWidget *page);

protected:
    void addToHistory(QWidget *page, const QString &title, const QIcon &icon, Orvane::TransitionMode transition);
    void removeFromHistory(int index);
    void removePageInternal(QWidget *page, bool destroyed);
    int getHistoryIndex(QWidget *page) const;
    Orvane::TransitionMode pageTransition() const;
    void startAnimation(Orvane::TransitionMode transition);

    // Added virtual operations; subclasses rely on this order.
    virtual void updateLayout();
protected Q_SLOTS:
    virtual void pageDestroyed(QObject *object);
protected:
    virtual bool navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                  Orvane::TransitionMode transition);
    virtual QRect getPageRect() const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void moveFinished();
    void opacityFinished();
    void moveValueChanged(const QVariant &value);
    void opacityValueChanged(const QVariant &value);

private:
    int indexOfObject(const QObject *object) const;
    void moveInHistory(int index, bool backward);
    NavigationFramePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationFrame)
    Q_DISABLE_COPY(NavigationFrame)
};

// The version of the navigation library's interface.
ORVANE_NAVIGATION_EXPORT const char *getNavigationUIVersion();

#endif // NAVIGATIONFRAME_H
