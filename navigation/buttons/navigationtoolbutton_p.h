#ifndef NAVIGATIONTOOLBUTTON_P_H
#define NAVIGATIONTOOLBUTTON_P_H

// Not part of the public API; may change without notice.

#include "navigationtoolbutton.h"

#include <QtGui/QImage>
#include <QtCore/QPointer>

class NavigationToolButtonPrivate
{
public:
    NavigationBar *bar = nullptr;
    Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon;
    QImage separator;
    QImage splitter;
    QImage arrowOn;
    QImage arrowOff;
    Orvane::ExpandingMode mode = Orvane::ExpandingFull;
    Qt::Alignment alignment = Qt::AlignLeft;
    QPointer<QWidget> menu;
    bool mainHovered = false;
    bool splitHovered = false;
    NavigationToolButtonPopup *popup = nullptr;
};

// The small window in which a button in popup mode shows its full content.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationToolButtonPopup : public QWidget
{
public:
    explicit NavigationToolButtonPopup(NavigationToolButton *button);

    NavigationToolButton *button() const { return m_button; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    NavigationToolButton *m_button;
};

// The library's images, loaded once per process.
const QImage &orv_navigationImage(const QString &name);

#endif // NAVIGATIONTOOLBUTTON_P_H
