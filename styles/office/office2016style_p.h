/*
 * Declares the private half of the Office 2016 look as a set of overrides on the 2013 one:
 * palettes, panels, ribbon tabs, the title bar and the colours they use. Whatever is not
 * overridden here comes from Office2013StylePrivate. The class adds no data members, so the state
 * it works on is inherited. Apart from updateTheme the hooks are const, so they answer or paint
 * from their arguments and that inherited state.
 */
#ifndef OFFICE2016STYLE_P_H
#define OFFICE2016STYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "office2013style_p.h"

// The hooks are marked override, so a signature changed in a base class stops the build here
// instead of leaving a method that is no longer called.
class ORVANE_STYLE_AUTOTEST_EXPORT Office2016StylePrivate : public Office2013StylePrivate
{
    Q_OBJECT
public:
    Office2016StylePrivate();
    ~Office2016StylePrivate() override;

    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;
    bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    QColor statusBarColor(const QPalette &palette) const override;
    bool drawSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBarArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const override;
    int ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const override;
    QPixmap ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                 const QWidget *widget) const override;
    // Class and sub-control are passed as strings, here and in titleBarBrushSubControl, so the
    // compiler cannot catch a misspelt name.
    QColor colorSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const override;
    QColor buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                const QWidget *widget) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const override;

    void updateTheme() override;
    QColor titleBarBackgroundColor(const QPalette &palette, bool backstageVisible) const override;
    QColor ribbonTabTextColor(const QStyleOption *option) const override;
    QColor systemButtonColor(const QStyleOption *option, const QWidget *widget) const override;
    QColor backstageFrameColor(const QPalette &palette) const override;
    QBrush titleBarBrushSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                                   QPalette::ColorRole role, QStyle::State state,
                                   bool backstageVisible) const override;

private:
    // A QObject cannot be copied; stating it here makes an attempted copy fail with this class
    // named.
    Q_DISABLE_COPY(Office2016StylePrivate)
};

#endif // OFFICE2016STYLE_P_H
