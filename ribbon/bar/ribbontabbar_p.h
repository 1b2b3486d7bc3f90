#ifndef RIBBONTABBAR_P_H
#define RIBBONTABBAR_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

#include "abstracttabbar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidgetAction>

class QMenu;
class RibbonBar;
class RibbonPage;
class RibbonTab;
class RibbonContextualTabOption;
class RibbonTabPrivate;

// One run of neighbouring contextual tabs and its header in the title row.
class ORVANE_RIBBON_AUTOTEST_EXPORT ContextualTab
{
public:
    ContextualTab(RibbonBar *bar, RibbonTab *tab);
    virtual ~ContextualTab();

    QString contextTitle() const;
    QString contextGroupName() const;
    static QString tabContextTitle(const RibbonTab *tab);
    static QString tabContextGroupName(const RibbonTab *tab);
    QRect rect() const;
    void initStyleOption(RibbonContextualTabOption *option) const;
    // Links a tab to this run; the run unlinks its tabs when it goes.
    void link(RibbonTab *tab);

    RibbonBar *ribbonBar;
    RibbonTab *firstTab;
    RibbonTab *lastTab;

private:
    QList<QPointer<RibbonTab>> m_linked;
    Q_DISABLE_COPY(ContextualTab)
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonTab : public AbstractTab
{
    Q_OBJECT
public:
    // The text is the tab's from the start: setting it later lays out the
    // bar's other tabs again.
    explicit RibbonTab(AbstractTabBar *bar, const QString &text = QString());
    ~RibbonTab() override;

    RibbonPage *page() const;
    QWidgetAction *defaultAction() const;
    ContextualTab *contextualTab() const;
    void setContextualTab(ContextualTab *tab);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setText(const QString &text) override;
    void initStyleOption(StyleOptionTab *option) const override;

public Q_SLOTS:
    void clicked() override;
    void dblClicked() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paint(QPainter *painter, const StyleOptionTab *option) override;
    bool event(QEvent *event) override;

private:
    // The base sizes, measured again only when what they depend on changed:
    // every layout pass asks every tab, and measuring text is costly.
    void measure() const;
    bool isInBar() const;

    friend class RibbonTabBar;
    friend class ContextualTab;
    RibbonTabPrivate *m_d;
};

// The ribbon's tab strip: one tab per page, scrolled when the tabs do not
// fit, with buttons and menus at its right end.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit RibbonTabBar(RibbonBar *ribbonBar);
    ~RibbonTabBar() override;

    RibbonBar *ribbonBar() const { return m_ribbonBar; }
    RibbonTab *ribbonTabAt(int index);

    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style);
    using QWidget::addAction;
    QMenu *addMenu(const QString &title);

    int overlapping() const override;
    QSize sizeHint() const override;

    void updateLayoutNow() { updateLayout(false); }
    // The side widgets (the application button) showing or hiding change
    // where the tabs go: the next pass lays the strip out afresh.
    void invalidateLayout() { setLayoutDirty(); }
    void holdLayout(bool held) { setLayoutHeld(held); }
    void forwardWheelEvent(QWheelEvent *event) { wheelEvent(event); }

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override;
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeButton(QAction *action, Qt::ToolButtonStyle style);
    RibbonBar *m_ribbonBar;
};

#endif // RIBBONTABBAR_P_H
