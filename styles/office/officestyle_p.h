#ifndef OFFICESTYLE_P_H
#define OFFICESTYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "commonstyle_p.h"
#include "officestyle.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>

QT_BEGIN_NAMESPACE
class QApplication;
class QMdiArea;
QT_END_NAMESPACE

class ORVANE_STYLE_AUTOTEST_EXPORT OfficeStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    OfficeStylePrivate();
    ~OfficeStylePrivate() override;

    void init() override;
    bool isOrvaneStyle() const override;
    QMap<QString, QFont> getFontList() const override;
    bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorBranch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonKeyTip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

    // The private part of a style, for the set's own code and its tests.
    static OfficeStylePrivate *get(OfficeStyle *style) { return &style->orv_d(); }

    const QColor &accentColor() const { return m_accentColor; }
    OfficeStyle *officeStyle() const { return static_cast<OfficeStyle *>(q); }

    // The MDI area's background before the style gave it the Dark brush.
    void saveMdiAreaBackground(QMdiArea *area);
    void restoreMdiAreaBackground(QMdiArea *area);

    QColor m_accentColor;
    // Each area's own brush: two areas polished in turn keep theirs apart.
    QHash<QMdiArea *, QBrush> m_mdiAreaBackground;
    int m_accentIndex;
    bool m_activeTabAccented;
    bool m_mdiWindowTitleIgnored;
    OfficeStyle::OfficePopupDecoration m_popupDecoration;

private:
    Q_DISABLE_COPY(OfficeStylePrivate)
};

#endif // OFFICESTYLE_P_H
