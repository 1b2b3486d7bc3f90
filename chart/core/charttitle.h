/*
 * Public settings of a title, with the values held in a private object that the title owns. The
 * title finds its chart through its QObject parents, so it needs a chart among them before a
 * change can cause an update.
 */
#ifndef CHARTTITLE_H
#define CHARTTITLE_H

#include "chartobject.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class ChartTitlePrivate;

// A text docked to one side of the chart.
class ORVANE_CHART_EXPORT ChartTitle : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(DockPosition dockPosition READ dockPosition WRITE setDockPosition)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    enum DockPosition { TopDock = 0, BottomDock = 1, LeftDock = 2, RightDock = 3 };
    Q_ENUM(DockPosition)

    explicit ChartTitle(QObject *parent = nullptr);
    // Also removes the title from its chart's list, so the application may delete a title
    // directly.
    ~ChartTitle() override;

    const QString &text() const;
    void setText(const QString &title);
    QColor textColor() const;
    void setTextColor(const QColor &txtColor);
    // Refers to a cached font that later calls may rewrite while none is set; copy it to keep it.
    const QFont &font() const;
    void setFont(const QFont &font);
    bool isVisible() const;
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    DockPosition dockPosition() const;
    void setDockPosition(DockPosition dock);
    int indent() const;
    void setIndent(int indent);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // Derived from dockPosition(), so there is no setter.
    int textAngle() const;

public Q_SLOTS:
    void setVisible(bool visible);

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    ChartTitlePrivate *d_ptr;
    ORV_CHART_DECLARE_PRIVATE(ChartTitle)
    Q_DISABLE_COPY_MOVE(ChartTitle)
};

#endif // CHARTTITLE_H
