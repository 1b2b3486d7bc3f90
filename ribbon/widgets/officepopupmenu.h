#ifndef OFFICEPOPUPMENU_H
#define OFFICEPOPUPMENU_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QMenu>

class OfficePopupMenuPrivate;

// A menu that hosts widgets, chiefly a gallery, and that the user resizes
// with a grip in its bottom-right corner when the gallery is resizable.
class ORVANE_RIBBON_EXPORT OfficePopupMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(bool gripVisible READ isGripVisible WRITE setGripVisible)
public:
    explicit OfficePopupMenu(QWidget *parent = nullptr);
    ~OfficePopupMenu() override;

    static OfficePopupMenu *createPopupMenu(QWidget *parent = nullptr);

    QAction *addWidget(QWidget *widget);
    bool isGripVisible() const;
    void setGripVisible(bool visible);

protected:
    void setWidgetBar(QWidget *widget);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class RibbonGallery;
    ORV_DECLARE_PRIVATE(OfficePopupMenu)
    OfficePopupMenuPrivate *orv_d_ptr;
    Q_DISABLE_COPY(OfficePopupMenu)
};

#endif // OFFICEPOPUPMENU_H
