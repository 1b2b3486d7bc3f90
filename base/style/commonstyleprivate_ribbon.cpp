// Ribbon elements: bar, tabs, groups, galleries, buttons, system menu and backstage.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"
#include "ribbongalleryitemstyleoption.h"

bool CommonStylePrivate::drawRibbonBarArea(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBarFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonFrameGroup(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonFrameGallery(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSystemMenu(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopupList(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopup(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonPanelButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonOptionButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstageFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstagePanelButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonGroupScrollButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonPopupBarButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawWorkspace(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSliderButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolCustomizeButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonKeyTip(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTabBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTabShapeLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonContextualTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonGroupLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSysMenuItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSysRecentFileItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonButtonLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonGalleryItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstageMenuItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstageButtonLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonReducedGroup(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawOfficePopupSizeGrip(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTitleBarButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonGalleryButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonBackstageButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

QRect CommonStylePrivate::ribbonSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *, QStyle::SubControl, const QWidget *) const
{
    return QRect();
}

QSize CommonStylePrivate::ribbonSizeFromContents(QStyle::ContentsType, const QStyleOption *, const QSize &, const QWidget *) const
{
    return QSize();
}

QSize CommonStylePrivate::ribbonButtonSizeFromContents(const QStyleOption *, const QSize &, const QWidget *) const
{
    return QSize();
}

QRect CommonStylePrivate::ribbonSubElementRect(QStyle::SubElement, const QStyleOption *, const QWidget *) const
{
    return QRect();
}

int CommonStylePrivate::ribbonPixelMetric(QStyle::PixelMetric, const QStyleOption *, const QWidget *) const
{
    return NotHandled;
}

int CommonStylePrivate::ribbonStyleHint(QStyle::StyleHint, const QStyleOption *, const QWidget *, QStyleHintReturn *) const
{
    return NotHandled;
}

QPixmap CommonStylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap, const QStyleOption *, const QWidget *) const
{
    return QPixmap();
}

void CommonStylePrivate::drawHighlightButton(const QStyleOption *, QPainter *, const QWidget *) const
{
}

void CommonStylePrivate::drawGalleryItem(const RibbonGalleryItemStyleOption *, QPainter *, const QWidget *) const
{
}

QColor CommonStylePrivate::darkBackgroundLight(const QPalette &) const
{
    return QColor();
}

QColor CommonStylePrivate::textGalleryItem(const QPalette &) const
{
    return QColor();
}

QColor CommonStylePrivate::buttonHighlightColor(const QPalette &, bool, bool, const QWidget *) const
{
    return QColor();
}
