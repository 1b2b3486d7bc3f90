/*
 * Paints the two fixed children of a side pane: a button that is a bare icon, and the caption
 * above the hosted widget.
 */
#ifndef NAVIGATIONSIDEPANE_P_H
#define NAVIGATIONSIDEPANE_P_H

// Not part of the public API; may change without notice.

#include <QtWidgets/QAbstractButton>

class NavigationCloseButton : public QAbstractButton
{
public:
    explicit NavigationCloseButton(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class NavigationPanelContainer : public QWidget
{
public:
    explicit NavigationPanelContainer(QWidget *parent);
    // Assigning it does not repaint; the writer calls update().
    QString caption;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // NAVIGATIONSIDEPANE_P_H
