#ifndef NAVIGATIONSIDEPANE_H
#define NAVIGATIONSIDEPANE_H

#include "navigationpane.h"

class NavigationCloseButton;
class NavigationPanelContainer;

// A full-height panel that the bar slides in at the left or right edge of
class NavigationSidePanePrivate;
// its window: a caption, a close button and one hosted widget.
class ORVANE_NAVIGATION_EXPORT NavigationSidePane : public NavigationPane
{
    Q_OBJECT
public:
    explicit NavigationSidePane(NavigationBar *navigationBar);
    ~NavigationSidePane() override;

    const QString &caption() const;
    void setCaption(const QString &caption);
    // Qt::AlignLeft puts the pane at the left edge, anything else at the right.
    Qt::Alignment alignment() const;
    void setAlignment(const Qt::Alignment &alignment);
    QWidget *widget() const;
    // The pane takes ownership; a widget set before stays in the pane.
    void setWidget(QWidget *widget);

    QSize sizeHint() const override;
    QRect containerRect() const;
    QWidget *container() const;
    QAbstractButton *closeButton() const;

    // Added virtual operation.
    virtual void updateLayout();

protected:
    void startShowAnimation() override;
    void startHideAnimation() override;
protected Q_SLOTS:
    void moveAnimationFinished() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void closeClicked(bool checked);

private:
    NavigationSidePanePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationSidePane)
};

#endif // NAVIGATIONSIDEPANE_H
