#ifndef COMMONSTYLE_P_H
#define COMMONSTYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
// Application styles derive from CommonStylePrivate and override its hooks,
// so the order and signatures of the virtual functions below are fixed:
// inserting or moving one breaks every derived style.
//

#include "commonstyle.h"
#include "styleconfig.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPen>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <functional>
#include <memory>

class CommonStyleApplicationRefresh;
class DockTitleBarStyleOption;
class GridHeaderStyleOption;
class OrvaneAnimation;
class RibbonGalleryItemStyleOption;

QT_BEGIN_NAMESPACE
class QApplication;
class QMenu;
class QPainterPath;
QT_END_NAMESPACE

// The style engine: the hook table that CommonStyle's entry points ask, the
// style configuration, the standard image tables and the running animations.
//
// A draw hook returns false when it drew nothing, a metric hook -23576, a
// size or rectangle hook an empty value, a pixmap hook a null pixmap; the
// entry point then asks the next hook or falls back to a Qt style.
//
// Several option records share a version and a type (the three tool-button
// records at 101 / SO_ToolButton, the five plain records at 101 / SO_Default,
// the three title-bar records at 101 / SO_TitleBar). A hook that downcasts an
// option also checks the element id or the widget class, so that it never
// reads past the end of a smaller record.
class ORVANE_BASE_EXPORT CommonStylePrivate : public QObject
{
    Q_OBJECT
public:
    // Named classes a widget may inherit, tested once per widget class: the
    // metric and hint paths ask them on every request.
    enum ClassFlag : quint32 {
        IsRibbonSliderSlider = 1u << 0,
        IsDockDocumentAreaTabBar = 1u << 1,
        IsAbstractTabBar = 1u << 2,
        IsQTabBar = 1u << 3,
        IsTabWidgetAutoHideBar = 1u << 4,
        IsPopupMenu = 1u << 5,
        IsDockMainWindow = 1u << 6,
        IsRibbonQuickAccessBar = 1u << 7,
        IsRibbonBackstageViewMenu = 1u << 8,
        IsDockTitleBar = 1u << 9,
        IsDockBarWindow = 1u << 10,
        IsQDockWidget = 1u << 11,
        IsRibbonBar = 1u << 12,
        IsRibbonTab = 1u << 13,
        IsRibbonSystemButton = 1u << 14,
        IsQScrollBar = 1u << 15,
        IsDockWindow = 1u << 16,
        IsRibbonGallery = 1u << 17,
        IsOfficePopupMenu = 1u << 18,
        IsRibbonSystemMenu = 1u << 19,
        IsRibbonPageSystemPopup = 1u << 20,
        IsQMdiArea = 1u << 21,
        IsNavigationTabBar = 1u << 22,
        IsAbstractTabCloseButton = 1u << 23,
        AnyClass = ~0u
    };
    inline quint32 classFlags(const QWidget *widget) const
    {
        if (widget == nullptr)
            return 0;
        const QMetaObject *meta = widget->metaObject();
        return meta == m_lastFlagsClass ? m_lastFlags : classFlagsOf(meta, widget);
    }

    // Colour variants of the standard images.
    enum ImageState
    {
        Black = 0,
        Gray = 1,
        LtGray = 2,
        White = 3,
        DkGray = 4,
        Black2 = 5,
        Color0 = 6,
        Color1 = 7,
        Color2 = 8,
        Color3 = 9
    };
    static constexpr int ImageStateCount = 10;

    // The kind of element paintAnimation is given.
    enum TypePaint
    {
        TypePrimitive = 0,
        TypeControl = 1,
        TypeComplex = 2
    };

    // The value by which metric and hint hooks decline.
    static constexpr int NotHandled = -23576;

    CommonStylePrivate();
    ~CommonStylePrivate() override;

    // --- Hook table: slots 11 to 153 (public) ---
    virtual void init();                                                               // 11
    virtual void initStandardPalette(QPalette &palette) const;                         // 12
    virtual bool isOrvaneStyle() const;                                                // 13
    virtual QMap<QString, QPalette> getPaletteList() const;                            // 14
    virtual QMap<QString, QFont> getFontList() const;                                  // 15
    virtual bool drawGuideDiamondFrameShape(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const;              // 16
    virtual bool drawGuideDiamondSubControl(QStyle::SubControl subControl, const QStyleOption *option,
                                            QPainter *painter, const QWidget *widget) const; // 17
    virtual bool drawHighDpiAreaDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                           QPainter *painter, const QWidget *widget) const; // 18
    virtual bool drawHighDpiWindowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                             QPainter *painter, const QWidget *widget) const; // 19
    virtual bool drawHighDpiWindowClientDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                   QPainter *painter, const QWidget *widget) const; // 20
    virtual bool drawHighDpiArrowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                            QPainter *painter, const QWidget *widget) const; // 21
    virtual bool drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 22
    virtual bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 23
    virtual bool drawFrameTabWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 24
    virtual bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 25
    virtual bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const;   // 26
    virtual bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 27
    virtual bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 28
    virtual bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 29
    virtual bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 30
    virtual bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const;              // 31
    virtual bool drawIndicatorButtonDropDown(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 32
    virtual bool drawIndicatorTabClose(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 33
    // Whether the suite's style draws the tabs of the bar that widget (the
    // bar, or a button on it) lies on: under an application style sheet with
    // a rule for the tab, the sheet draws them, and a glyph the design draws
    // with the tab is left to the close button.
    static bool suiteDrawsTab(const QWidget *widget);
    // True while suiteDrawsTab asks, for the tab it asks about: the style
    // notes the call and draws nothing.
    static bool tabProbed(uint element);
    // Whether the style of a tab's close button hands its glyph to the
    // suite's style: under a style sheet rule that gives the button an image
    // of its own, the sheet draws it, and a design that draws the glyph with
    // the tab would draw a second one.
    static bool suiteDrawsCloseGlyph(const QWidget *button);
    // True while suiteDrawsCloseGlyph asks: the style notes the call and
    // draws nothing.
    static bool closeGlyphProbed();
    virtual bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const;              // 34
    virtual bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const;           // 35
    virtual bool drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 36
    virtual bool drawIndicatorBranch(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 37
    virtual bool drawDockWidgetPhantom(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 38
    // A ring round a control that has the keyboard's focus, drawn after the
    // control: three unbroken lines, the outer and inner in black or white,
    // whichever stands out from the window, the middle one in the other, so
    // that the focus shows whatever border and face the look draws there.
    // Every control that takes the keyboard and fills its rectangle shows
    // it, the suite's styles only; a checkable group box round its check box
    // and title. `kind` tells which of QStyle's numberings `element` is in.
    enum FocusRingKind { RingControl, RingComplex, RingPrimitive };
    void drawKeyboardFocusRing(FocusRingKind kind, uint element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget = nullptr) const;
    virtual bool drawFrameFocusRect(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;                      // 39
    virtual bool drawFrameDockWidget(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 40
    virtual bool drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 41
    virtual bool drawFrameTabBarBase(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 42
    virtual bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 43
    virtual bool drawPanelItemViewRow(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 44
    virtual bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 45
    virtual bool drawPanelMenuBar(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 46
    virtual bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 47
    virtual bool drawGroupControlEntry(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 48
    virtual bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 49
    virtual bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 50
    virtual bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 51
    virtual bool drawFrameStatusBarItem(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 52
    virtual bool drawPanelStatusBar(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;                      // 53
    virtual bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                              const QWidget *widget) const;                            // 54
    virtual bool drawMdiControls(const QStyleOptionComplex *option, QPainter *painter,
                                 const QWidget *widget) const;                         // 55
    virtual bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                              const QWidget *widget) const;                            // 56
    virtual bool drawSlider(const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const;                              // 57
    virtual bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                             const QWidget *widget) const;                             // 58
    virtual bool drawToolButton(const QStyleOptionComplex *option, QPainter *painter,
                                const QWidget *widget) const;                          // 59
    virtual bool drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 60
    virtual bool drawScrollBar(const QStyleOptionComplex *option, QPainter *painter,
                               const QWidget *widget) const;                           // 61
    virtual bool drawMenuBarEmptyArea(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 62
    virtual bool drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 63
    virtual bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 64
    virtual bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 65
    virtual bool drawTabBarTabLabel(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;                      // 66
    virtual bool drawItemViewItem(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 67
    virtual bool drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 68
    virtual bool drawProgressBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 69
    virtual bool drawProgressBarContents(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 70
    virtual bool drawProgressBarLabel(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 71
    virtual bool drawComboBoxLabel(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 72
    virtual bool drawGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 73
    virtual bool drawToolBoxTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 74
    virtual bool drawToolBoxTabLabel(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 75
    // Gives a control standing in a ribbon group the text colour of the
    // group's face; false where the control stands elsewhere.
    bool takeGroupFaceText(const QWidget *widget, QPalette &palette) const;
    // The button's palette with a text that reads on the face the style
    // paints for it while it is lit.
    QPalette litButtonPalette(const QStyleOptionToolButton *button, const QWidget *widget) const;
    virtual bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 76
    virtual bool drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 77
    virtual bool drawSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 78
    virtual bool drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 79
    virtual bool drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 80
    virtual bool drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 81
    virtual bool drawRadionButton(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 82
    virtual void drawMenuItemSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 83
    virtual bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                         QPainter *painter, const QWidget *widget) const; // 84
    virtual bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option,
                                         QPainter *painter, const QWidget *widget) const; // 85
    virtual bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 86
    virtual bool drawTabBarTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 87
    virtual bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;                      // 88
    virtual bool drawHeader(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 89
    virtual bool drawHeaderSection(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 90
    virtual bool drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 91
    virtual bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 92
    virtual bool drawRibbonBarArea(const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;                       // 93
    virtual bool drawRibbonBarFrame(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;                      // 94
    virtual bool drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 95
    virtual bool drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 96
    virtual bool drawRibbonSystemMenu(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 97
    virtual bool drawRibbonSysFramePagePopupList(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const;         // 98
    virtual bool drawRibbonSysFramePagePopup(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 99
    virtual bool drawRibbonPanelButton(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 100
    virtual bool drawRibbonOptionButton(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 101
    virtual bool drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 102
    virtual bool drawRibbonBackstagePanelButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;          // 103
    virtual bool drawRibbonBackstageCloseButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;          // 104
    virtual bool drawRibbonGroupScrollButton(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 105
    virtual bool drawRibbonPopupBarButton(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 106
    virtual bool drawWorkspace(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 107
    virtual bool drawPanelButtonBevel(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 108
    virtual bool drawRibbonSliderButton(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 109
    virtual bool drawToolCustomizeButton(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 110
    virtual bool drawRibbonKeyTip(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 111
    virtual bool drawRibbonTabBar(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 112
    virtual bool drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 113
    virtual bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 114
    virtual bool drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 115
    virtual bool drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;                    // 116
    virtual bool drawRibbonSysMenuItem(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 117
    virtual bool drawRibbonSysRecentFileItem(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 118
    virtual bool drawRibbonButtonLabel(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 119
    virtual bool drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 120
    virtual bool drawRibbonBackstageMenuItem(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 121
    virtual bool drawRibbonBackstageButtonLabel(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;          // 122
    virtual bool drawRibbonReducedGroup(const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 123
    virtual bool drawOfficePopupSizeGrip(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 124
    virtual bool drawRibbonTitleBarButton(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 125
    virtual bool drawGuideDiamond(const QStyleOption *option, QPainter *painter, const QWidget *widget) const; // 126
    virtual bool drawNavigationBackButton(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const;                // 127
    virtual bool drawToggleSwitch(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 128
    virtual bool drawGridHeaderSection(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const;                   // 129
    virtual bool drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const;                  // 130
    virtual bool drawRibbonButton(const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const;                        // 131
    virtual bool drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const;                // 132
    virtual bool drawRibbonGalleryButton(const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const;                 // 133
    virtual bool drawRibbonBackstageButton(const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const;               // 134
    virtual QRect ribbonSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                       QStyle::SubControl subControl, const QWidget *widget) const; // 135
    virtual QRect guideDiamondSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                             QStyle::SubControl subControl, const QWidget *widget) const; // 136
    virtual QSize ribbonSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                         const QSize &contentsSize, const QWidget *widget) const; // 137
    virtual QSize gridSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                       const QSize &contentsSize, const QWidget *widget) const; // 138
    virtual QSize guideDiamondSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
                                               const QWidget *widget) const;           // 139
    virtual QSize toggleSwitchSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
                                               const QWidget *widget) const;           // 140
    virtual QSize ribbonButtonSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
                                               const QWidget *widget) const;           // 141
    virtual QRect ribbonSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const;                   // 142
    virtual QRect navigationEdgeSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const;           // 143
    virtual QRect dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                     const QWidget *widget) const;                     // 144
    virtual int basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const;                          // 145
    virtual int ribbonPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                  const QWidget *widget) const;                        // 146
    virtual int navigationEdgePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                          const QWidget *widget) const;                // 147
    virtual int gridPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const;                          // 148
    virtual int ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const;                   // 149
    virtual QPixmap ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                         const QWidget *widget) const;                 // 150
    virtual bool drawDockAutoHideFrameWindow(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;             // 151
    virtual QPixmap dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                       const QWidget *widget) const;                   // 152
    virtual QPixmap navigationStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                             const QWidget *widget) const;             // 153

protected:
    // --- Hook table: slots 154 to 163 (protected) ---
    virtual void drawHighlightButton(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;                     // 154
    virtual void drawGalleryItem(const RibbonGalleryItemStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const;                         // 155
    virtual bool paintAnimation(CommonStylePrivate::TypePaint type, int element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const;       // 156
    virtual QBrush brushSubControl(const QString &className, const QString &subControl,
                                   QPalette::ColorGroup group, QPalette::ColorRole role) const; // 157
    virtual QColor colorSubControl(const QString &className, const QString &subControl,
                                   QPalette::ColorGroup group, QPalette::ColorRole role) const; // 158
    virtual QColor darkBackgroundLight(const QPalette &palette) const;                 // 159
    virtual QColor textGalleryItem(const QPalette &palette) const;                     // 160
    virtual QColor buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                        const QWidget *widget) const;                  // 161
    virtual QColor titleBarWindowColor(const QPalette &palette, bool isActive, bool isHighlighted) const; // 162
    virtual QColor titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const; // 163
    // What the backstage's menu column is filled with: Base, as the frame
    // drawn here fills it.
    virtual QColor ribbonBackstageMenuColor(const QPalette &palette) const;            // 164

public:
    // --- Non-virtual members ---
    CommonStyle &orv_p() { return *q; }
    const CommonStyle &orv_p() const { return *q; }
    void setPublic(CommonStyle *style);

    // Colour and text helpers of the ribbon drawing.
    QColor darkBackground(const QPalette &palette) const; // Base
    // (299 R + 587 G + 114 B) / 1000.
    int colorBrightness(const QColor &color) const;
    // True when text needs more than one line in rect; lineHeight receives
    // the font height.
    bool canWordWrap(const QRect &rect, const QFontMetrics &metrics, const QString &text, int *lineHeight) const;

    // Unpolishes what this style polished; polishes again and sends StyleChange.
    // The application's widgets, each guarded: a walk that runs the widgets'
    // handlers skips the widgets they deleted.
    static QList<QPointer<QWidget>> guardedWidgets();
    void beginUpdate(bool apply);
    void endUpdate(bool apply);
    // The application-wide part of polish(QApplication*) and
    // unpolish(QApplication*): the application palette and the per-class
    // fonts and palettes. Between beginUpdate and endUpdate of the application
    // style, the per-class lists are swapped in one step and each widget whose
    // palette or font changed is told once.
    void installApplicationSettings();
    void removeApplicationSettings();
    // Empties the image tables, drops this style's widget images from
    // QPixmapCache and reloads the state colours from the configuration.
    void updateStyle();
    // Runs load, which reads a configuration document, then updateStyle when
    // dropImages. On a style in use the widgets drawn with it are unpolished
    // before and polished again after, unless an update of the caller's
    // already surrounds the load.
    void loadStyleConfig(const std::function<void()> &load, bool dropImages);
    // Whether the application or a polished widget uses this style.
    bool isInUse() const;
    // MDI sub-windows that the style's larger minimum size grows are shrunk
    // back when they leave it: noted when polished, followed through their
    // resizes, given back and forgotten when unpolished.
    void noteSubWindow(QWidget *widget);
    void followSubWindowResize(QObject *watched, const QSize &from, const QSize &to);
    void giveSubWindowSizeBack(QWidget *widget);
    void forgetSubWindow(const QObject *widget);
    // Watches the application while it moves to the next style, so that the
    // sizes laid out under this one are dropped before a widget reads them.
    void watchStyleSwitch(QApplication *application);
    // Qt hands no palette down to a widget drawn through a style sheet: the
    // per-class palette of the widget it lies in does not reach it. Such a
    // widget is given that palette once the sheet has polished it (at its
    // first polish and at every style change), never over a palette set on
    // it by another; the palette goes back when it is unpolished.
    void followClassPalette(QWidget *widget);
    void takeClassPaletteBack(QWidget *widget);
    void dropRestoredClassPalette(QWidget *widget);
    void shadeToolBoxTitle(const QWidget *widget, QPalette &palette) const;
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const;
    QString widgetPixmapName(const QString &className, const QString &id) const;

    // Standard images: one-colour glyphs of the base resources, recoloured
    // per image state and kept in the state tables until the next refresh.
    // The glyph id in a colour (opaque black pixels take it; invalid keeps them).
    // At a device pixel ratio above 1 the larger variant that best fills the
    // device pixels is taken, marked with the ratio of its side to the
    // logical one; null when the configuration has no larger variant.
    QPixmap loadIcon(const QString &id, const QColor &color, const QWidget *widget, qreal ratio = 1) const;
    // ":/res/Base/" + name + "-" + the size suffix for the widget's DPI.
    static QPixmap loadIcon(const QString &name, const QWidget *widget);
    // Fills every state table with a valid state colour that lacks id.
    void updateStandardPixmap(const QString &id, const QWidget *widget);
    QPixmap standardPixmap(const QString &id, ImageState state, const QWidget *widget) const;
    // The icon's pixmap for a logical size at the widget's device pixel ratio.
    static QPixmap preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                 const QWidget *widget);

    // The height of the system caption of the widget's window for
    // PM_TitleBarHeight; -23576 for every other metric.
    static int pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *option,
                                       const QWidget *widget);

    // Design sizes for 96 DPI, scaled only while Qt's own scaling is off.
    static double dpiScaleFactor(const QWidget *widget);
    static int dpiScaled(int value, const QWidget *widget);
    static double dpiScaledF(double value, const QWidget *widget);
    static bool isUse96Dpi();

    // Frame margins of a popup menu drawn with its own style: panel width
    // plus the menu's horizontal and vertical margins.
    static QMargins menuFrameMargins(const QMenu *menu);

    // False when the widget must keep the base style: a scroll bar while
    // scroll bars are ignored, or anything inside a dialog while dialogs are.
    // Cheap when both switches are off.
    inline bool widgetStyleSupport(const QWidget *widget) const
    {
        if (widget == nullptr || (!scrollBarsIgnored && !dialogsIgnored))
            return true;
        return !isExcluded(widget);
    }

protected:
    // Docking, window-frame and standard-control drawing routines that the
    // hooks and the application styles share.
    // Icon, text and buttons areas of a dock panel's title bar.
    void dockWidgetTitleLayout(const DockTitleBarStyleOption *option, const QWidget *widget, QRect &iconRect,
                               QRect &textRect, QRect &buttonsRect) const;
    // Fills the title area of a window title-bar option (transparent when the
    // client view extends into it); nothing for other options.
    void drawfillTitleBar(const QStyleOption *option, QPainter *painter, const QWidget *widget,
                          const QColor &unused, const QColor &fill) const;
    // A title bar of glyph buttons in the palette's text colours: the suite
    // windows' title-bar records, and any other title-bar option a style
    // hands it (an MDI sub-window's under a design without one of its own).
    bool drawGlyphTitleBar(const QStyleOptionTitleBar *titleBar, QPainter *painter, const QWidget *widget) const;
    // Centred when it fits, else left-aligned and elided at the right.
    static void drawTitleBarText(QPainter *painter, const QRect &rect, const QColor &color, const QString &text);
    void drawIcon(const QPixmap &pixmap, QPainter *painter, const QRect &rect) const;
    // A small glyph centred in the option rectangle, at most 12 dp.
    void drawIconDp(const QPixmap &pixmap, const QStyleOption *option, QPainter *painter,
                    const QWidget *widget) const;
    bool drawIndicatorArrowDp(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const;
    bool drawToolButtonLabelDp(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    // The configuration's widget image stretched into rect; false without one.
    bool drawWidgetPixmap(const QString &className, const QString &imageId, const QRect &rect, QPainter *painter,
                          const QMargins &margins, const QColor &color) const;
    bool drawWidgetPixmap(const QString &className, const QString &imageId, const QRect &rect, QPainter *painter,
                          int index, int count, const QMargins &margins, const QColor &color) const;
    void roundedAngle(QPainterPath &path, const QRectF &rect, qreal xRadius, qreal yRadius, bool topOnly) const;
    void tabBarTabLayout(const QStyleOptionTab *option, const QWidget *widget, QRect &textRect,
                         QRect &iconRect) const;
    QColor outlineLight(const QPalette &palette) const;
    QColor outlineMidlight(const QPalette &palette) const;
    // Lines along the edges of a rectangle at the origin, inside by half the pen width.
    static void drawLineDPI(QPainter *painter, const QRect &rect, bool left, bool top, bool right, bool bottom);

    bool isDarkColor(const QColor &color) const;
    bool showToolTip(const QPoint &pos, QWidget *widget);

    // Widget images of the configuration, stretched to size (the image's own
    // size when size is null) and kept in QPixmapCache; null when the
    // configuration names no image. The strip variant cuts frame index of
    // count frames stacked top to bottom, and gives null for count < 1.
    QPixmap getCachedPixmap(const QString &className, const QString &id, const QSize &size,
                            const QMargins &margins, const QColor &color) const;
    QPixmap getCachedPixmap(const QString &className, const QString &id, const QSize &size, int index, int count,
                            const QMargins &margins, const QColor &color) const;
    // Frame index of count stacked in rect's height; a null rectangle for count < 1.
    static QRect sourceRectImage(const QRect &rect, int index, int count);
    // A width x height pixmap of the source stretched in nine parts; the
    // margins' borders keep their size.
    static QPixmap scale(int width, int height, const QPixmap &pixmap, const QMargins &margins);

    // Style animations: owned by the engine, one per target, ticked every
    // 45 ms by the style's timer while any runs. Callable from the const
    // drawing hooks.
    void startAnimation(OrvaneAnimation *animation) const; // takes ownership
    void stopAnimation(const QObject *target) const;       // deletes the target's animation
    OrvaneAnimation *findAnimation(const QObject *target) const;
    void doTimer();

    // A busy bar (range 0, 0) of CE_ProgressBar or CE_ProgressBarContents:
    // the style's own empty and full drawings, the full one shown only in a
    // segment that travels along the groove while animations are on (it
    // rests in the middle when they are off). False for any other option.
    bool drawBusyProgressBar(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;
    // The busy bars painted since the last tick: each tick repaints them,
    // and a bar that paints busy again asks for the next.
    mutable QList<QPointer<QWidget>> busyBars;
    mutable QObject *busyTicker = nullptr;
    mutable qint64 busyClockStart = -1;

    // Rectangles of a grid header section's parts; a part that does not
    // apply leaves its rectangle as given.
    void gridHeaderSectionLayout(const GridHeaderStyleOption *option, const QWidget *widget, QRect &textRect,
                                 QRect &iconRect, QRect &sortRect, QRect &checkRect, QRect &filterRect,
                                 QRect &menuRect) const;

    // Sets the painter's brush for the lifetime of the guard.
    class BrushGuard
    {
    public:
        BrushGuard(QPainter *painter, const QColor &color, Qt::BrushStyle style = Qt::SolidPattern);
        ~BrushGuard();

    private:
        Q_DISABLE_COPY(BrushGuard)
        QPainter *m_painter;
        QBrush m_saved;
    };

    // Sets a solid, square-capped, bevel-joined pen for the lifetime of the guard.
    class PenGuard
    {
    public:
        PenGuard(QPainter *painter, const QColor &color, double width);
        ~PenGuard();

    private:
        Q_DISABLE_COPY(PenGuard)
        QPainter *m_painter;
        QPen m_saved;
    };

    static QColor m_clrCloseButton;
    static QColor m_clrCloseButtonHighlight;

public:
    CommonStyle *q;
    StyleConfig config;
    QHash<QString, QPixmap> images[ImageStateCount];
    // The entries this style put into the application's QPixmapCache, by the
    // text that names their content. A configuration change removes these and
    // nothing else of the cache, which the application shares.
    mutable QHash<QString, QPixmapCache::Key> widgetImageKeys;
    // Nesting of beginUpdate/endUpdate.
    int updateDepth = 0;
    bool animationEnabled;
    bool dialogsIgnored;
    bool scrollBarsIgnored;
    bool applyingAppSettings;
    // Set by endUpdate while it polishes the application; cleared once the
    // lists are installed, which sets the application palette afresh.
    bool applicationPalettePending = false;
    // Set from beginUpdate to the end of polish(QApplication*) while this
    // style, as the application's, takes its lists down and puts them up.
    std::unique_ptr<CommonStyleApplicationRefresh> applicationRefresh;
    // The per-class fonts this style set on the application: a class font
    // that differs from its entry since is the application's own and stays.
    QHash<QByteArray, QFont> classFontsSet;
    // Whether the application set the class's font since this style did.
    bool isApplicationClassFont(const QByteArray &name) const;

    // Whether the application has chosen a font of its own: its font
    // differed from the system's general font when the application's style
    // (one of the suite's) polished the application, or it changed while
    // that style was installed. Every control is then drawn in exactly
    // QApplication::font(): the style's own application font and per-class
    // fonts (the ribbon's among them) give way to it. Under a style not of
    // the suite, whether the application's font differs from the system's.
    static bool applicationFontChosen();
    // The same for this style, as the application's: false while it is not.
    bool isApplicationFontChosen() const { return m_applicationFontChosen; }
    // Called first by polish(QApplication*): on the way in, takes whether the
    // application has chosen its font, and watches for a choice made while
    // the style stays in. A refresh keeps what the way in took.
    void noteApplicationFont();
    // Puts a font of the style's own up as the application's, or gives one
    // back; neither is the application's choice.
    void setStyleApplicationFont(const QFont &font);
    // The per-class fonts the style installs: getFontList(), none once the
    // application has chosen its font.
    QMap<QString, QFont> styleClassFonts() const;
    QColor stateColors[ImageStateCount];
    QList<OrvaneAnimation *> animations;
    QBasicTimer animationTimer;
    // A polished MDI sub-window: the size it had before the style's minimum
    // grew it, and the size it was grown to (invalid while not grown).
    struct SubWindowGrowth
    {
        QSize sizeBeforeGrowth;
        QSize grownSize;
        QMetaObject::Connection destroyedConnection;
    };
    QHash<const QObject *, SubWindowGrowth> subWindowGrowths;
    QPointer<QObject> styleSwitchWatcher;
    // The per-class palettes given to widgets past a style sheet: the
    // palette as given (its class's set roles only).
    struct GivenPalette
    {
        QPalette palette;
        QMetaObject::Connection destroyedConnection;
    };
    QHash<const QObject *, GivenPalette> classPalettesGiven;
    // Palettes given and taken back while a sheet was on: the sheet keeps the
    // palette it found at its polish and puts it back when the style leaves.
    QHash<const QObject *, GivenPalette> classPalettesTaken;
    // Widgets whose given palette went back while Qt still kept the palette
    // of the widget they lie in from them (only compared, never used).
    QHash<const QObject *, QMetaObject::Connection> paletteResolvePending;

private:
    // Answers that cannot change for the life of the engine, taken once after
    // init() so the entry points need not ask the hook table on every request.
    void cacheTraits();
    // Stores a switch that decides which widgets the style draws, re-polishing
    // everything drawn with the style; nothing when the value is unchanged.
    void setSwitch(bool CommonStylePrivate::*flag, bool value);
    // Ends the watch noteApplicationFont started, as the style goes out.
    void stopNotingApplicationFont();
    friend class CommonStyle;

    bool m_applicationFontChosen = false;
    bool m_settingApplicationFont = false;
    bool m_applicationFontWatch = false;

protected:
    // Notes the application's own font changes while the watch is on.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Whether the base bodies of the metric hooks (145 to 148) may answer the
    // metric; a plain engine skips the hook chain for every other metric. The
    // suite's own metrics always go to the hooks; a standard metric that a base
    // hook body answers (for some widget class) must be listed here, or the
    // base engine never asks for it. The style tests check every metric.
    static inline bool baseMetricHooksMayAnswer(QStyle::PixelMetric metric)
    {
        switch (metric) {
        // Answered by ribbonPixelMetric for ribbon widget classes.
        case QStyle::PM_ScrollBarExtent:
        case QStyle::PM_MenuHMargin:
        case QStyle::PM_MenuVMargin:
        case QStyle::PM_MenuPanelWidth:
        case QStyle::PM_ToolBarIconSize:
        case QStyle::PM_SmallIconSize:
        case QStyle::PM_LayoutLeftMargin:
        case QStyle::PM_LayoutTopMargin:
        case QStyle::PM_LayoutRightMargin:
        case QStyle::PM_LayoutBottomMargin:
        case QStyle::PM_TitleBarButtonSize:
        // Answered by navigationEdgePixelMetric for the navigation tab bar
        // and the tab close button.
        case QStyle::PM_TabBarTabHSpace:
        case QStyle::PM_TabBarTabVSpace:
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical:
        case QStyle::PM_TabBarIconSize:
        case QStyle::PM_TabCloseIndicatorWidth:
        case QStyle::PM_TabCloseIndicatorHeight:
            return true;
        default:
            break;
        }
        return uint(metric) > uint(QStyle::PM_CustomBase);
    }

    // The classes one of which a widget must inherit for a base metric hook
    // body to answer the metric for it; AnyClass where the answer depends on
    // more than the widget's class. A widget of none of them skips the hooks.
    static inline quint32 metricHookClasses(QStyle::PixelMetric metric)
    {
        switch (metric) {
        case QStyle::PM_ScrollBarExtent:
            return IsRibbonGallery;
        case QStyle::PM_MenuHMargin:
        case QStyle::PM_MenuVMargin:
        case QStyle::PM_ToolBarIconSize:
        case QStyle::PM_SmallIconSize:
            return IsRibbonSystemMenu | IsRibbonPageSystemPopup;
        case QStyle::PM_MenuPanelWidth:
            return IsOfficePopupMenu;
        case QStyle::PM_LayoutLeftMargin:
        case QStyle::PM_LayoutTopMargin:
        case QStyle::PM_LayoutRightMargin:
        case QStyle::PM_LayoutBottomMargin:
            return IsRibbonBar;
        case QStyle::PM_TitleBarButtonSize:
            return IsQMdiArea;
        case QStyle::PM_TabBarTabHSpace:
        case QStyle::PM_TabBarTabVSpace:
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical:
        case QStyle::PM_TabBarIconSize:
            return IsNavigationTabBar;
        case QStyle::PM_TabCloseIndicatorWidth:
        case QStyle::PM_TabCloseIndicatorHeight:
            return IsAbstractTabCloseButton;
        default:
            return AnyClass;
        }
    }

    // Whether the base bodies of the pixmap hooks (150, 152, 153) may answer
    // the pixmap: they answer only the suite's own ids, so a plain engine
    // asks them for no standard pixmap. A base hook body that answers a
    // standard pixmap must be listed here; the style tests check them all.
    static inline bool basePixmapHooksMayAnswer(QStyle::StandardPixmap pixmap)
    {
        return uint(pixmap) > uint(QStyle::SP_CustomBase);
    }

private:
    bool plainEngine = false;      // the engine is CommonStylePrivate itself
    bool orvaneStyleCached = false; // isOrvaneStyle()

    // The configuration's answers to the standard metrics and hints of the
    // override tables, applied over the base style's value. Which keys the
    // loaded configuration sets at all, and which named classes a widget
    // class inherits, are remembered, so a metric the configuration leaves
    // alone costs no string work (commonstyleprivate_config.cpp).
    struct Overrides;
    Overrides &overrides() const;
    Overrides &rebuildOverrides() const;
    int configuredMetric(QStyle::PixelMetric metric, const QStyleOption *option, const QWidget *widget,
                         int base) const;
    int configuredHint(QStyle::StyleHint hint, const QWidget *widget, int base) const;
    int fullPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option, const QWidget *widget) const;
    // CommonStyle::styleHint for the hints that do not simply keep the base answer.
    int overriddenStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const;
    bool isDockWindow(const QWidget *widget) const; // "DockWindow" or "DockBarWindow"
    bool isDockWidget(const QWidget *widget) const; // "QDockWidget"
    // The window draws the suite's title bar: its WindowTitleBar is visible.
    bool windowHasTitleBar(const QWidget *widget) const;
    struct OverridesDeleter
    {
        void operator()(Overrides *overrides) const;
    };
    mutable std::unique_ptr<Overrides, OverridesDeleter> m_overrides;
    // The keys the configuration sets, a bit per metric key, as of its
    // revision m_metricKeysRevision: read without a call on every metric.
    mutable quint64 m_metricKeys = 0;
    mutable quint64 m_metricKeysRevision = ~quint64(0);

public:
    // The configuration's key of a metric whose configured answer is the
    // base answer (or at least its floor) unless the configuration sets that
    // key, whatever the widget; -1 for the metrics with rules of their own.
    static int plainMetricKey(QStyle::PixelMetric metric);
    // The least answer of such a metric (0: the base answer as it is).
    static int plainMetricFloor(QStyle::PixelMetric metric);
    // Whether the configuration sets that key now.
    inline bool metricKeyConfigured(int key) const
    {
        if (Q_UNLIKELY(m_metricKeysRevision != config.revision()))
            rebuildOverrides();
        return (m_metricKeys & (quint64(1) << key)) != 0;
    }

private:
    quint32 classFlagsOf(const QMetaObject *meta, const QWidget *widget) const;
    mutable const QMetaObject *m_lastFlagsClass = nullptr; // the class asked last, and its flags
    mutable quint32 m_lastFlags = 0;

    bool isExcluded(const QWidget *widget) const;
    // Makes the icon fonts known to the application's font database. The icon
    // font classes register their fonts the first time they are constructed;
    // until they exist this does nothing.
    void registerIconFonts();
    // Seeds the image tables with the ribbon's standard images and their
    // recoloured variants (the other images are loaded on demand).
    void seedStandardImages();

    friend class CommonStyle;
    Q_DISABLE_COPY(CommonStylePrivate)
};

#endif // COMMONSTYLE_P_H
