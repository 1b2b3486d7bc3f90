#ifndef RIBBONPAGE_H
#define RIBBONPAGE_H

#include "orvaneribbon_global.h"

#include "orvanenamespace.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class QAction;
class RibbonBar;
class RibbonGroup;
class RibbonPagePrivate;

// The widget under one tab of the ribbon: groups side by side, fitted to the
// page width, with scroll buttons when even the smallest arrangement does not
// fit. Give it an object name when the ribbon's customization is saved: a
// page without one is found by its title, which a translation changes.
class ORVANE_RIBBON_EXPORT RibbonPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString contextTitle READ contextTitle WRITE setContextTitle)
    Q_PROPERTY(QString contextGroupName READ contextGroupName WRITE setContextGroupName)
    Q_PROPERTY(QColor contextColor READ contextColor WRITE setContextColor)
    Q_PROPERTY(QColor contextTextColor READ contextTextColor WRITE setContextTextColor)
    Q_PROPERTY(int groupCount READ groupCount)
public:
    explicit RibbonPage(QWidget *parent = nullptr);
    ~RibbonPage() override;

    RibbonBar *ribbonBar() const;

    RibbonGroup *addGroup(const QString &title);
    RibbonGroup *addGroup(const QIcon &icon, const QString &title);
    // The page takes ownership of the group.
    void addGroup(RibbonGroup *group);
    RibbonGroup *insertGroup(int index, const QString &title);
    RibbonGroup *insertGroup(int index, const QIcon &icon, const QString &title);
    void insertGroup(int index, RibbonGroup *group);
    void removeGroup(RibbonGroup *group);
    void removeGroupByIndex(int index);
    // The caller owns the detached group.
    void detachGroup(RibbonGroup *group);
    void detachGroupByIndex(int index);
    void clearGroups();

    RibbonGroup *group(int index) const;
    int groupIndex(RibbonGroup *group) const;
    const QList<RibbonGroup *> &groups() const;
    int groupCount() const;

    const QString &title() const;
    const QString &contextTitle() const;
    const QString &contextGroupName() const;
    const QColor &contextColor() const;
    const QColor &contextTextColor() const;
    void setContextColor(Orvane::ContextColor color);

    // Whether the page's tab is shown; for a page without tab the widget's.
    bool isVisible() const;
    void setVisible(bool visible) override;
    QAction *defaultAction() const;

    QSize sizeHint() const override;
    void updateLayout();

public Q_SLOTS:
    void setTitle(const QString &title);
    void setContextColor(const QColor &color);
    void setContextTextColor(const QColor &color);
    void setContextTitle(const QString &title);
    void setContextGroupName(const QString &groupName);

Q_SIGNALS:
    void titleChanged(const QString &title);

protected Q_SLOTS:
    void released();
    void actionTriggered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonPage)
    RibbonPagePrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonPage)
};

#endif // RIBBONPAGE_H
