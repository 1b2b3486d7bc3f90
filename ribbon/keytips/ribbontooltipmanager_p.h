#ifndef RIBBONTOOLTIPMANAGER_P_H
#define RIBBONTOOLTIPMANAGER_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>

class QIcon;
class QWidget;
class RibbonBar;

// Replaces Qt's tooltip for the ribbon's widgets with the suite's rich tooltip,
// placed under the group or page instead of at the cursor.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonToolTipManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolTipManager(RibbonBar *bar);
    ~RibbonToolTipManager() override;

    // True when a tooltip was shown, or when Qt's must not show either.
    bool showRibbonToolTip(const QPoint &globalPos, QWidget *widget);
    // Where and what would be shown. False outside the ribbon's scope and when
    // there is nothing to show; true with nothing where no tooltip may show.
    bool toolTipContent(const QPoint &globalPos, QWidget *widget, QPoint *position, QString *title, QString *text,
                        QIcon *icon) const;

    // Whether the object's class, or one it derives from, has the name, with
    // or without a namespace.
    static bool inheritsName(const QObject *object, const char *name);

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool isOwnWindow(const QWidget *widget) const;

    RibbonBar *m_bar;
};

#endif // RIBBONTOOLTIPMANAGER_P_H
