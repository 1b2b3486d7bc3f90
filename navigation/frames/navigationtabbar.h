#ifndef NAVIGATIONTABBAR_H
#define NAVIGATIONTABBAR_H

#include "abstracttabbar.h"
#include "orvanenavigation_global.h"

class QToolButton;
class NavigationTab;
class NavigationTabBarPrivate;
class NavigationTabPrivate;

// The strip of document tabs along the top of a NavigationEdgeFrame, one
// NavigationTab per page the frame holds; the frame makes it, keeps it and
// lays it out. Selecting a tab shows its page; tabCloseRequested() closes it.
// An application reads the strip (count(), currentIndex(), currentChanged(),
// the tabs' titles) and leaves adding and removing tabs to the frame.
class ORVANE_NAVIGATION_EXPORT NavigationTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit NavigationTabBar(QWidget *parent = nullptr);
    ~NavigationTabBar() override;

    // Expanded tabs are six times as tall and show a snapshot of their page.
    bool isExpanded() const;
    void setExpanded(bool expanded);
    void setAddPageButtonVisible(bool visible);
    void setExpandButtonVisible(bool visible);
    // Null until first shown; the strip owns them.
    QToolButton *addPageButton() const;
    QToolButton *expandButton() const;
    // Null for an index outside [0, count()).
    NavigationTab *navigationTabAt(int index) const;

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
    NavigationTabBarPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationTabBar)
    Q_DISABLE_COPY(NavigationTabBar)
};

// One tab of a NavigationTabBar; its object is the page it shows. While the
// strip is expanded it shows a snapshot of its page.
class ORVANE_NAVIGATION_EXPORT NavigationTab : public AbstractTab
{
    Q_OBJECT
public:
    NavigationTab(NavigationTabBar *bar, const QIcon &icon, const QString &text);
    ~NavigationTab() override;

    // What the tab reads: its text() with the mnemonic marks resolved. The
    // frame doubles every "&" of a page's title in the text, so that the
    // title reads as written and takes no Alt shortcut; this gives it back.
    QString title() const;
    // The title the page was shown with (empty for an untitled page, whose
    // tab reads "Untitled Page"), for when it is shown again.
    QString pageTitle() const;
    void setPageTitle(const QString &title);
    // The snapshot the expanded strip shows; taken once, on first need.
    QPixmap preview() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void initStyleOption(StyleOptionTab *option) const override;

public Q_SLOTS:
    // Shows the tab's page, also when the tab is current already.
    void clicked() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The tab with the light under the pointer; its close button goes on top.
    void paint(QPainter *painter, const StyleOptionTab *option) override;

private:
    void showPage();
    NavigationTabPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationTab)
    Q_DISABLE_COPY(NavigationTab)
};

#endif // NAVIGATIONTABBAR_H
