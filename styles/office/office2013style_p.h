/*
 * Paints widgets, menus, bars and the ribbon in the Office 2013 look by overriding the drawing
 * methods of OfficeStylePrivate. Each painting method takes the style option, the painter and the
 * widget, then gets its colours from the option's palette or from the virtual colour methods near
 * the end of the class. A derived look can therefore change colours without repeating the
 * painting. The painting and colour methods are const and leave m_theme alone; init, changeTheme
 * and updateTheme are the non-const methods through which a theme can change. A free function for
 * spin box and slider rectangles stands outside the class because it needs only a QStyle and the
 * option.
 */
#ifndef OFFICE2013STYLE_P_H
#define OFFICE2013STYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "officestyle_p.h"

// The bool a drawing method returns does not simply mean that something was painted. With a record
// they cannot read, drawRibbonTab, drawRibbonGalleryItem, drawRibbonSystemButton and
// drawRibbonKeyTip paint nothing and still return true, while drawRibbonBarArea,
// drawRibbonTabShapeLabel and drawRibbonFrameGallery return false. Keep each method's choice when
// editing it, since the caller sees nothing but this value.
class ORVANE_STYLE_AUTOTEST_EXPORT Office2013StylePrivate : public OfficeStylePrivate
{
    Q_OBJECT
public:
    Office2013StylePrivate();
    ~Office2013StylePrivate() override;

    // Themes and configuration.
    void init() override;
    // Writes into the palette passed by reference; being const, it cannot record anything in the
    // style itself.
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;
    bool drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonBevel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    int ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const override;

    // Frames, bars, menus, docking and MDI.
    bool drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // The colour a status bar with this palette is filled with (where the
    // theme fills none, what shows through it: the window's).
    virtual QColor statusBarColor(const QPalette &palette) const;
    bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Returns nothing, unlike its neighbours, so a caller cannot learn from it whether a separator
    // was drawn.
    void drawMenuItemSeparator(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

    // Input controls.
    bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawIndicatorButtonDropDown(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    // One method serves both the add and the sub button, so element is what tells them apart; the
    // option alone need not say.
    bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

    // Ribbon and backstage.
    bool drawRibbonBarArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Draws no box, only the vertical divider near the group's right edge.
    bool drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Works with two kinds of record: one that carries the width of the menu panel, and a plain
    // one, for which the panel is left out.
    bool drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawRibbonBackstageCloseButton(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const override;
    bool drawRibbonSliderButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonKeyTip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Draws only the caption; the tab's background comes from drawRibbonTab. That fill can span a
    // whole group of context tabs, so a caption painted before it would be covered.
    bool drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Paints the coloured header with the context's caption, not a clickable tab's shape. It looks
    // up the same ContextTab colour as drawRibbonTab, so header and tabs match.
    bool drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                const QWidget *widget) const override;

    // The six operations the Office looks add.
    virtual void updateTheme();
    // Takes the backstage state as an argument instead of looking it up, so it can be called with
    // just a palette.
    virtual QColor titleBarBackgroundColor(const QPalette &palette, bool backstageVisible) const;
    // Asked by drawRibbonTabShapeLabel for a hovered, unselected tab, and for a selected one that
    // has neither an accent nor a context colour. In other cases the label picks its colour
    // itself, so an override does not reach those.
    virtual QColor ribbonTabTextColor(const QStyleOption *option) const;
    // drawRibbonSystemButton uses the result twice: as the fill, and to choose white or black for
    // the caption. An override should return the colour really seen behind the text, or the
    // caption may not stand out.
    virtual QColor systemButtonColor(const QStyleOption *option, const QWidget *widget) const;
    // Gives drawRibbonBackstageFrame both the first colour of its gradient and the solid colour of
    // the menu panel, so the two blend into each other.
    virtual QColor backstageFrameColor(const QPalette &palette) const;
    QColor ribbonBackstageMenuColor(const QPalette &palette) const override;
    // Unlike brushSubControl, it also receives the widget state and whether the backstage is
    // visible, so the brush can vary with both.
    virtual QBrush titleBarBrushSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role, QStyle::State state,
                                           bool backstageVisible) const;

    // The body of setTheme, shared by both Office styles.
    void changeTheme(int theme);

    // The colour hooks, public so the drawing and the tests reach them.
    QColor darkBackgroundLight(const QPalette &palette) const override;
    // Supplies the colour that drawRibbonGalleryItem passes on for gallery separators.
    QColor textGalleryItem(const QPalette &palette) const override;
    QColor buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                const QWidget *widget) const override;
    QColor titleBarWindowColor(const QPalette &palette, bool isActive, bool isHighlighted) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const override;
    // Adds no behaviour and forwards to the base class. The qualified name matters: an unqualified
    // call would dispatch back to this override and recurse without end.
    QBrush brushSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const override
    {
        return OfficeStylePrivate::brushSubControl(className, subControl, group, role);
    }
    // Forwards in the same way as brushSubControl. The ribbon drawing reads an invalid colour as
    // "nothing configured" and then computes its own tint, so an override without an entry must
    // return an invalid QColor, not black or a default.
    QColor colorSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const override
    {
        return OfficeStylePrivate::colorSubControl(className, subControl, group, role);
    }

    // The ribbon bar inside widget (widget itself excluded), or null.
    static QWidget *findRibbonBar(const QWidget *widget);
    // Whether widget's ribbon bar (widget itself when it is one) shows its backstage.
    static bool isBackstageShown(const QWidget *widget);

    // Has no initialiser here, so a constructor must set it before anything reads it.
    int m_theme;

private:
    // Deletes the copy constructor and assignment, which a QObject cannot support anyway.
    Q_DISABLE_COPY(Office2013StylePrivate)
};

// The spin-box and slider rectangles of the Office looks over r, the base
// rectangle; spinBoxes false leaves spin boxes at r.
QRect office2013SpinSliderRect(const QStyle *style, QStyle::ComplexControl control, const QStyleOptionComplex *option,
                               QStyle::SubControl subControl, const QWidget *widget, QRect r, bool spinBoxes);

#endif // OFFICE2013STYLE_P_H
