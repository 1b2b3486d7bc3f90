#ifndef RIBBONSYSTEMMENU_H
#define RIBBONSYSTEMMENU_H

#include "orvaneribbon_global.h"

#include "popupmenu.h"

#include <QtWidgets/QToolButton>

class RibbonBar;
class RibbonSystemMenuPrivate;
class RibbonPageSystemPopupPrivate;
class RibbonPageSystemRecentFileList;
class RibbonSystemMenuStyleOption;

// The application menu of the ribbon: items on the left, a preview area
// (side pages or the recent-file list) on the right and a row of buttons
// along the bottom edge.
class ORVANE_RIBBON_EXPORT RibbonSystemMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(RibbonBar *bar);
    ~RibbonSystemMenu() override;

    RibbonBar *ribbonBar() const;

    QAction *addPopupBarAction(const QString &text);
    // Nothing is added for Qt::ToolButtonTextUnderIcon.
    void addPopupBarAction(QAction *action, Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly);
    // Created once; later captions are ignored.
    RibbonPageSystemRecentFileList *addPageRecentFile(const QString &caption);
    class RibbonPageSystemPopup *addPageSystemPopup(const QString &caption, QAction *defaultAction,
                                                    bool splitAction);

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    void updateLayout() override;

protected:
    void initFrameMenuStyleOption(RibbonSystemMenuStyleOption *option) const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

private:
    // The private part is the base's, of the derived type.
    RibbonSystemMenuPrivate &orv_d();
    const RibbonSystemMenuPrivate &orv_d() const;
    friend class RibbonSystemMenuPrivate;
    Q_DISABLE_COPY(RibbonSystemMenu)
};

// A captioned page that opens beside an item of the application menu and
// covers its preview area.
class ORVANE_RIBBON_EXPORT RibbonPageSystemPopup : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonPageSystemPopup(const QString &caption, QWidget *parent = nullptr);
    ~RibbonPageSystemPopup() override;

    QString caption() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

private:
    // The private part is the base's, of the derived type.
    RibbonPageSystemPopupPrivate &orv_d();
    const RibbonPageSystemPopupPrivate &orv_d() const;
    friend class RibbonPageSystemPopupPrivate;
    Q_DISABLE_COPY(RibbonPageSystemPopup)
};

// A button of the application menu's bottom row.
class ORVANE_RIBBON_EXPORT RibbonSystemMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemMenuButton(QWidget *parent);
    ~RibbonSystemMenuButton() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The command runs once the application menu has closed.
    void nextCheckState() override;
};

#endif // RIBBONSYSTEMMENU_H
