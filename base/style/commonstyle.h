#ifndef COMMONSTYLE_H
#define COMMONSTYLE_H

#include "orvanebase_global.h"
#include "orvanenamespace.h"

#include <QtWidgets/QProxyStyle>

class CommonStylePrivate;

// The proxy style through which every component of the suite draws. Each
// request goes to a hook of the private part (CommonStylePrivate); a hook that
// declines hands the request back to a Qt style: QCommonStyle for the
// application styles of the suite, the proxied base style otherwise.
class ORVANE_BASE_EXPORT CommonStyle : public QProxyStyle
{
    Q_OBJECT
    Q_PROPERTY(bool animationEnabled READ isAnimationEnabled WRITE setAnimationEnabled DESIGNABLE true
                   SCRIPTABLE true STORED true)
    Q_PROPERTY(bool ignoreDialogs READ isDialogsIgnored WRITE setDialogsIgnored DESIGNABLE true SCRIPTABLE true
                   STORED true)
    Q_PROPERTY(bool ignoreScrollBars READ isScrollBarsIgnored WRITE setScrollBarsIgnored DESIGNABLE true
                   SCRIPTABLE true STORED true)

public:
    // The suite's own element ids, which the components pass to the style.
    enum PrimitiveElementEx : uint
    {
        PE_RibbonBarArea = QStyle::PE_CustomBase + 1,
        PE_RibbonBarFrame,
        PE_RibbonFrameGallery,
        PE_RibbonSystemMenu,
        PE_RibbonSysFramePagePopupList,
        PE_RibbonSysFramePagePopup,
        PE_RibbonPanelButton,
        PE_RibbonOptionButton,
        PE_RibbonBackstageFrame,
        PE_RibbonBackstagePanelButton,
        PE_RibbonBackstageCloseButton,
        PE_RibbonGroupScrollButton,
        PE_RibbonPopupBarButton,
        PE_RibbonSliderButton,
        PE_RibbonKeyTip,
        PE_DockAutoHideFrameWindow,
        PE_DockWidgetPhantom,
        PE_Workspace,
        PE_ToolCustomizeButton
    };

    enum ControlElementEx : uint
    {
        CE_RibbonTabShapeLabel = QStyle::CE_CustomBase + 1,
        CE_RibbonTab,
        CE_RibbonContextualTab,
        CE_RibbonTabBar,
        CE_RibbonGroupLabel = QStyle::CE_CustomBase + 6,
        CE_RibbonSysMenuItem,
        CE_RibbonBackstageMenuItem,
        CE_RibbonBackstageButtonLabel,
        CE_RibbonSysRecentFileItem,
        CE_RibbonGalleryItem,
        CE_RibbonFrameGroup,
        CE_RibbonReducedGroup,
        CE_OfficePopupSizeGrip,
        CE_RibbonTitleBarButton,
        CE_NavigationBackButton,
        CE_ToggleSwitch
    };

    enum ComplexControlEx : uint
    {
        CC_RibbonSystemButton = QStyle::CC_CustomBase + 1,
        CC_RibbonTitleBarWidget,
        CC_RibbonGalleryButton,
        CC_RibbonBackstageButton,
        CC_RibbonButton,
        CC_GuideDiamond,
        CC_GridHeaderSection
    };

    enum PixelMetricEx : uint
    {
        PM_RibbonReducedGroupWidth = QStyle::PM_CustomBase + 1,
        PM_RibbonGroupCaptionMargin,
        PM_RibbonPopupCaptionIndent,
        PM_OfficePopupSizeGripHeight,
        PM_RibbonBarMargin,
        PM_RibbonTabBarSpacing,
        PM_RibbonGroupOptionButtonIconSize,
        PM_RibbonTabPageOverlap,
        PM_GridGroupPanelHeight,
        PM_GridButtonSize,
        PM_ToggleSwitchThumbSize
    };

    enum StyleHintEx : uint
    {
        SH_RibbonStyledFrame = QStyle::SH_CustomBase + 1,
        SH_RibbonSysMenuButtonVisible,
        SH_RibbonBackgroundColor,
        SH_RibbonItemUpperCase,
        SH_RibbonBackstageHideTabs,
        SH_WidgetPalette,
        SH_WindowBorderThickness,
        SH_WindowTitleHeight,
        SH_WindowSystemBorder
    };

    enum ContentsTypeEx : uint
    {
        CT_RibbonButton = QStyle::CT_CustomBase + 2,
        CT_RibbonSystemButton,
        CT_ToggleSwitch,
        CT_GuideDiamond = QStyle::CT_CustomBase + 6
    };

    enum SubElementEx : uint
    {
        SE_RibbonGroupCaption = QStyle::SE_CustomBase + 1,
        SE_OptionRect = QStyle::SE_CustomBase + 5,
        SE_DockTitleBarButtons
    };

    enum StandardPixmapEx : uint
    {
        SP_RibbonButtonPopupMenu = QStyle::SP_CustomBase + 1,
        SP_RibbonGroupOption = QStyle::SP_CustomBase + 4,
        SP_RibbonShadedArrowUp,
        SP_RibbonShadedArrowDown,
        SP_DockPin,
        SP_DockPinned = QStyle::SP_CustomBase + 9,
        SP_NavigationBack = QStyle::SP_CustomBase + 0xB
    };

    explicit CommonStyle(const QString &key);
    // Takes ownership of style, which becomes the proxied base style.
    explicit CommonStyle(QStyle *style = nullptr);
    ~CommonStyle() override;

    // The application's CommonStyle: the installed one, the one behind a
    // style-sheet style or a proxy style, or else a new CommonStyle over the
    // current application style, installed with QApplication::setStyle().
    static CommonStyle *ensureStyle();

    static QImage addaptColors(const QImage &image, uint baseColor, uint toneColor, bool keepLightness);
    static QImage invertColors(const QImage &image);
    static uint lightColor(const uint &color, int percent);
    static uint darkColor(const uint &color, int percent);
    // The fixed colour of a ribbon page's context colour; invalid for
    // ContextColorNone and any value outside the enumeration.
    static QColor contextColorToColor(Orvane::ContextColor color);

    bool isAnimationEnabled() const;
    void setAnimationEnabled(bool enabled);
    // Widgets inside dialogs keep the base style.
    bool isDialogsIgnored() const;
    void setDialogsIgnored(bool ignore);
    // Scroll bars keep the base style.
    bool isScrollBarsIgnored() const;
    void setScrollBarsIgnored(bool ignore);

    // Loads a style configuration document from a resource or file folder
    // ending with a separator; the theme "Default" reads the base document.
    void setStyleConfig(const QString &folder, const QString &theme);

    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QApplication *application) override;
    void unpolish(QWidget *widget) override;
    QRect itemTextRect(const QFontMetrics &metrics, const QRect &rect, int alignment, bool enabled,
                       const QString &text) const override;
    QRect itemPixmapRect(const QRect &rect, int alignment, const QPixmap &pixmap) const override;
    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption *option = nullptr,
                      const QWidget *widget = nullptr) const override;

Q_SIGNALS:
    void widgetPolished(QWidget *w);

protected:
    // For application styles: adopts d (the style deletes it) and runs its init().
    explicit CommonStyle(CommonStylePrivate &d);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Unpolishes and polishes again everything drawn with this style.
    void reset();

    CommonStylePrivate &orv_d() { return *orv_d_ptr; }
    const CommonStylePrivate &orv_d() const { return *orv_d_ptr; }

private:
    Q_DISABLE_COPY(CommonStyle)
    friend class CommonStylePrivate;
    void attachPrivate();

    CommonStylePrivate *orv_d_ptr;
};

#endif // COMMONSTYLE_H
