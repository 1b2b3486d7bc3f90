#ifndef RIBBONBACKSTAGEVIEW_P_H
#define RIBBONBACKSTAGEVIEW_P_H

// Not part of the public API; may change.

#include "ribbonbackstageview.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

class QKeyEvent;
class QScrollBar;
class QStyleOptionMenuItem;
class RibbonBar;
class RibbonBackstageCloseButton;

// The back arrow at the top of the menu column.
class RibbonBackstageCloseButton : public QToolButton
{
public:
    explicit RibbonBackstageCloseButton(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBackstageViewMenu : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstageViewMenu(RibbonBackstageView *view);
    ~RibbonBackstageViewMenu() override;

    QSize sizeHint() const override;
    void updateEntries();
    void setDirty() { m_dirty = true; }
    QRect entryRect(const QAction *action);
    QAction *actionAt(const QPoint &pos);
    void initItemOption(QStyleOptionMenuItem *option, const QAction *action) const;
    void setHoveredAction(QAction *action);
    void updateCloseButton();
    // The back arrow at the column's start edge.
    void placeCloseButton();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public:
    RibbonBackstageView *m_view;
    RibbonBackstageCloseButton *m_closeButton = nullptr;
    int m_contentHeight = 0;
    int m_offset = 0;
    bool m_pressed = false;
    bool m_dirty = true;
    int m_width = 132;
    int m_iconWidth = 0;
    QList<QRect> m_rects;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBackstageViewPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonBackstageView)
    explicit RibbonBackstageViewPrivate(RibbonBackstageView *view);

    static RibbonBackstageViewPrivate *get(RibbonBackstageView *view) { return view->orv_d_ptr; }

    void init();
    // The main window's ribbon bar when this view is its backstage.
    RibbonBar *ownerRibbonBar() const;
    int ribbonTopOffset() const;
    bool coversRibbon() const;
    void layoutView();
    void updateScrollBars();
    void applyScroll();
    void relayout();
    void syncPageText();
    // The pages and the widgets on them take the view's new font.
    void followFont();
    int verticalLimit() const;
    void setVerticalOffset(int offset);
    bool isPageAction(const QAction *action) const;
    // Shows or closes the view, announcing it first: a receiver may delete
    // the view, which Qt reads after the show and hide events. False when the
    // view was deleted or stays as it was.
    bool open();
    bool close();
    // Up, Down, Return and the entries' mnemonics in the menu column; false
    // for another key.
    bool menuKey(QKeyEvent *event);
    // What a click on the entry does: a page opens, a command runs.
    void activateEntry(QAction *action);

public Q_SLOTS:
    void scrollVertTriggered(int action);
    void scrollHorzTriggered(int action);

public:
    RibbonBackstageView *orv_q_ptr;
    bool m_closePrevented = false;
    bool m_showAnnounced = false;
    bool m_hideAnnounced = false;
    int m_verticalOffset = 0;
    int m_horizontalOffset = 0;
    int m_contentHeight = 0;
    QMap<QWidget *, QSize> m_pageSizes;
    QScrollBar *m_vScrollBar = nullptr;
    QScrollBar *m_hScrollBar = nullptr;
    RibbonBackstageViewMenu *m_menu = nullptr;
    QPointer<QWidget> m_activePage;
    QPointer<QAction> m_hoveredAction;
    QSize m_activePageSize;
    QHash<QAction *, QPointer<QWidget>> m_pageWidgets;
    QPointer<QWidget> m_filteredParent;
    // Where the user was typing when the view opened; it gets the focus back.
    QPointer<QWidget> m_focusBefore;
    // The view's font its pages were last handed.
    QFont m_fontBefore;
};

#endif // RIBBONBACKSTAGEVIEW_P_H
