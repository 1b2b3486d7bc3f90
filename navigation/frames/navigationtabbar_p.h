#ifndef NAVIGATIONTABBAR_P_H
#define NAVIGATIONTABBAR_P_H

// Not part of the public API; may change without notice.

#include "navigationtabbar.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QToolButton>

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

class NavigationTabBarPrivate
{
public:
    bool expanded = true;
    NavigationEdgeButton *addPageButton = nullptr;
    NavigationEdgeButton *expandButton = nullptr;
};

class NavigationTabPrivate
{
public:
    NavigationTabBar *bar = nullptr;
    mutable QPixmap preview;
    QString pageTitle;
    // The icon drawn in the label's colour, for the icon key, colour and
    // size it was made for.
    mutable QIcon tinted;
    mutable qint64 tintedKey = 0;
    mutable QRgb tintedColor = 0;
    mutable QSize tintedSize;
};

// A page's title as a tab text that reads it as written: no "&" of it marks
// a mnemonic, so none takes an Alt shortcut from the window.
inline QString orv_literalTabText(const QString &title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

#endif // NAVIGATIONTABBAR_P_H
