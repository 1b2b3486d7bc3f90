#ifndef RIBBONKEYTIP_H
#define RIBBONKEYTIP_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QFrame>

class QAction;
class RibbonKeyTipPrivate;

// A small label over an element the keyboard can reach: the key string to
// type, the element it belongs to and how it is anchored.
class ORVANE_RIBBON_EXPORT RibbonKeyTip : public QFrame
{
    Q_OBJECT
public:
    // Anchor alignment flags.
    enum Align : uint
    {
        AlignTopLeft = 0,
        AlignHCenter = 1,
        AlignRight = 2,
        AlignVCenter = 4,
        AlignBottom = 8
    };

    RibbonKeyTip(QWidget *bar, QWidget *owner, const QString &caption, const QPoint &point, uint align, bool enabled,
                 QAction *action = nullptr);
    ~RibbonKeyTip() override;

    QString stringTip() const;
    void setStringTip(const QString &tip);
    QString caption() const;
    void setCaption(const QString &caption);
    QString prefix() const;
    void setPrefix(const QString &prefix);
    QWidget *owner() const;
    QAction *action() const;
    QPoint point() const;
    uint align() const;
    bool isEnabledTip() const;
    bool isVisibleTip() const;
    void setVisibleTip(bool visible);
    bool isExplicit() const;
    void setExplicit(bool isExplicit);
    void hideAndDestroy();

    // Size and place at the anchor, as the bar does before showing.
    QRect placement(const QWidget *bar) const;

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonKeyTip)
    RibbonKeyTipPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonKeyTip)
};

#endif // RIBBONKEYTIP_H
