#ifndef RIBBONTITLEBARWIDGET_P_H
#define RIBBONTITLEBARWIDGET_P_H

// Not part of the public API; may change.

#include "ribbonbar.h"
#include "ribbonsearchbar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

class QHBoxLayout;
class QSpacerItem;
class TitleBarStyleOption;
class WindowTitleBar;
class ContextualTab;
class RibbonTitleBarWidget;

// A button at the end of the title row.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonTitleBarButton : public QToolButton
{
public:
    explicit RibbonTitleBarButton(RibbonTitleBarWidget *title);
    ~RibbonTitleBarButton() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonTitleBarWidget *m_title;
};

// The row at the top of the ribbon: left widgets, contextual tab titles,
// caption, search bar and right widgets.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonTitleBarWidget(RibbonBar *ribbonBar);
    ~RibbonTitleBarWidget() override;

    void insertLeftWidget(QWidget *widget, int stretch);
    void addRightWidget(QWidget *widget, int stretch);
    void removeWidget(QWidget *widget);
    // The returned action belongs to the caller.
    QAction *addTitleButton(const QIcon &icon, const QString &text);
    void removeTitleButton(QAction *action);
    RibbonSearchBar *searchBar() const { return m_searchBar; }
    RibbonBar::SearchBarAppearance searchBarAppearance() const { return m_appearance; }
    void setSearchBarAppearance(RibbonBar::SearchBarAppearance appearance);
    void updateLayout();
    void updateContextualTabs();
    WindowTitleBar *hostTitleBar() const;
    QRect contextualTabsRect() const;
    const QList<ContextualTab *> &contextualTabs() const { return m_contextualTabs; }
    QString caption() const { return m_caption; }
    // What the row needs to show its widgets, the window's title and the
    // contextual captions whole: the height of minimumSizeHint().
    int contentHeight() const;
    QSize minimumSizeHint() const override;
    // Called when the bar moves to another parent.
    void watchWindow();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void clearContextualTabs();
    void initTitleBarOption(TitleBarStyleOption *option) const;
    void refreshCaption();
    void squeezeOutCoveringWidgets();
    QWidget *watchedWindow() const;

    RibbonBar *m_ribbonBar;
    QHBoxLayout *m_layout;
    QSpacerItem *m_firstSpacer;
    QSpacerItem *m_captionSpacer;
    QSpacerItem *m_searchSpacer;
    RibbonBar::SearchBarAppearance m_appearance = RibbonBar::SearchBarCentral;
    // Handed out to the application, which may delete it.
    QPointer<RibbonSearchBar> m_searchBar;
    QList<ContextualTab *> m_contextualTabs;
    QString m_caption;
    bool m_captionDirty = true;
    bool m_syncingPalette = false;
    QPointer<QObject> m_watchedWindow;
    QPointer<QObject> m_watchedScrollView;
    QList<QPointer<QWidget>> m_squeezedOut;
};

#endif // RIBBONTITLEBARWIDGET_P_H
