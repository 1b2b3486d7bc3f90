#ifndef NAVIGATIONBACKSTAGEMENU_P_H
#define NAVIGATIONBACKSTAGEMENU_P_H

// Not part of the public API; may change without notice.

#include "navigationbackstagemenu.h"

// The title of one group, followed by its items.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationBackstageMenuItemGroup : public QWidget
{
public:
    NavigationBackstageMenuItemGroup(NavigationBackstageMenuBar *bar, const QString &name);

    const QString &name() const { return m_name; }
    // Guarded: an item deleted by its owner drops out, already while it is
    // being destroyed (no longer an item then).
    QList<NavigationBackstageMenuItem *> items() const;
    void addItem(NavigationBackstageMenuItem *item) { m_items.append(item); }
    void clearItems() { m_items.clear(); }
    bool hasLostItems() const { return items().size() != m_items.size(); }
    QSize columnSize() const { return m_columnSize; }
    void setColumnSize(const QSize &size) { m_columnSize = size; }

    virtual QSize titleSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    NavigationBackstageMenuBar *m_bar;
    QString m_name;
    QList<QPointer<QWidget>> m_items;
    QSize m_columnSize;
    bool m_keyFocus = false;
};

#endif // NAVIGATIONBACKSTAGEMENU_P_H
