#ifndef NAVIGATIONEDGEFRAME_P_H
#define NAVIGATIONEDGEFRAME_P_H

// Not part of the public API; may change without notice.

#include "abstracttabbar.h"
#include "orvanenavigation_global.h"

#include <QtWidgets/QToolButton>

class NavigationEdgeButton;

// The tab strip of an edge frame.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit NavigationTabBar(QWidget *parent);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void setAddPageButtonVisible(bool visible);
    void setExpandButtonVisible(bool visible);
    NavigationEdgeButton *addPageButton() const { return m_addPageButton; }
    NavigationEdgeButton *expandButton() const { return m_expandButton; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void expanded(bool show);
    void pageRequested();

private Q_SLOTS:
    void addPageButtonClicked();
    void expandButtonClicked();

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_expanded = true;
    NavigationEdgeButton *m_addPageButton = nullptr;
    NavigationEdgeButton *m_expandButton = nullptr;
};

// One tab; while the strip is expanded it shows a snapshot of its page.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationTab : public AbstractTab
{
    Q_OBJECT
public:
    NavigationTab(NavigationTabBar *bar, const QIcon &icon, const QString &text);

    const QPixmap &preview() const { return m_preview; }
    // The title the page was shown with (empty for an untitled page, whose
    // tab reads "Untitled Page"), for when it is shown again.
    const QString &pageTitle() const { return m_pageTitle; }
    void setPageTitle(const QString &title) { m_pageTitle = title; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void initStyleOption(StyleOptionTab *option) const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The tab with the light under the pointer; its close button goes on top.
    void paint(QPainter *painter, const StyleOptionTab *option) override;

private:
    NavigationTabBar *m_bar;
    mutable QPixmap m_preview;
    QString m_pageTitle;
};

// The add-page and expand buttons of the strip.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationEdgeButton : public QToolButton
{
public:
    enum Kind
    {
        AddPage = 1,
        Expand = 2,
        Collapse = 3
    };

    NavigationEdgeButton(NavigationTabBar *bar, int kind);
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationTabBar *m_bar;
    int m_kind;
    QIcon m_addIcon;
    QIcon m_collapseIcon;
    QIcon m_expandIcon;
};

#endif // NAVIGATIONEDGEFRAME_P_H
