#ifndef OFFICEPOPUPWINDOW_H
#define OFFICEPOPUPWINDOW_H

#include "orvaneribbon_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class OfficePopupWindowPrivate;

// A small frameless alert at the edge of the screen: a caption with icon,
// title and close button above a body (a label or any widget). It expands
// with a fade, slide or unfold animation, stays for the display time (longer
// while the mouse is over it), collapses and closes. Several alerts stack
// upward; a dragged alert sets the place of the next ones.
class ORVANE_RIBBON_EXPORT OfficePopupWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(PopupAnimation animation READ animation WRITE setAnimation)
    Q_PROPERTY(double transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(int displayTime READ displayTime WRITE setDisplayTime)
    Q_PROPERTY(int animationSpeed READ animationSpeed WRITE setAnimationSpeed)
    Q_PROPERTY(QIcon titleIcon READ titleIcon WRITE setTitleIcon)
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText)
    Q_PROPERTY(QString bodyText READ bodyText WRITE setBodyText)
    Q_PROPERTY(bool titleCloseButtonVisible READ isTitleCloseButtonVisible WRITE setTitleCloseButtonVisible)
    Q_PROPERTY(PopupLocation location READ location WRITE setLocation)
public:
    enum PopupLocation
    {
        PopupLocationNearTaskBar = 0,
        PopupLocationBottomRight = 1,
        PopupLocationCenter = 2
    };
    Q_ENUM(PopupLocation)

    enum PopupAnimation
    {
        PopupAnimationNone = 0,
        PopupAnimationFade = 1,
        PopupAnimationSlide = 2,
        PopupAnimationUnfold = 3
    };
    Q_ENUM(PopupAnimation)

    explicit OfficePopupWindow(QWidget *parent = nullptr);
    ~OfficePopupWindow() override;

    // Shows a self-deleting alert that fades in and out.
    static void showPopup(QWidget *parent, const QIcon &titleIcon, const QString &titleText,
                          const QString &bodyText, bool closeButtonVisible = true);
    // False unless the alert is closed. Without a position the alert finds a
    // free place above the alerts already shown.
    bool showPopup();
    bool showPopup(const QPoint &pos);

    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;
    void setDragDropEnabled(bool enabled);
    bool dragDropEnabled() const;
    void setCloseButtonPixmap(const QPixmap &pixmap);
    QPixmap closeButtonPixmap() const;
    // The point just beyond the alert's bottom-right corner.
    QPoint getPosition() const;
    // (-1, -1) clears it.
    void setPosition(const QPoint &pos);

    PopupAnimation animation() const;
    void setAnimation(PopupAnimation animation);
    double transparency() const;
    void setTransparency(double transparency);
    // In ms; any negative value keeps the alert until it is closed.
    int displayTime() const;
    void setDisplayTime(int time);
    int animationSpeed() const;
    void setAnimationSpeed(int time);
    QIcon titleIcon() const;
    void setTitleIcon(const QIcon &icon);
    QString titleText() const;
    void setTitleText(const QString &text);
    QString bodyText() const;
    void setBodyText(const QString &text);
    bool isTitleCloseButtonVisible() const;
    void setTitleCloseButtonVisible(bool visible);
    PopupLocation location() const;
    void setLocation(PopupLocation location);

    QSize sizeHint() const override;

public Q_SLOTS:
    void closePopup();

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected Q_SLOTS:
    void showDelayTimer();
    void collapsingTimer();
    void expandingTimer();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class OfficePopupWindowPrivate;
    OfficePopupWindowPrivate *orv_d_ptr;
    Q_DISABLE_COPY(OfficePopupWindow)
};

#endif // OFFICEPOPUPWINDOW_H
