// The Visual Studio 2019 look: themes, configuration, fonts, images and the
// geometry that its drawing relies on.
#include "visualstudio2019style.h"
#include "visualstudio2019style_p.h"

#include "legibleiconengine_p.h"
#include "officedrawing_p.h"
#include "paintinghelpers_p.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>

#include <cmath>

// Sets the starting theme but loads nothing. The public constructor calls updateTheme once the
// base class is built, and that call reads the value set here.
VisualStudio2019StylePrivate::VisualStudio2019StylePrivate()
    : m_theme(VisualStudio2019Style::Blue)
{
}

VisualStudio2019StylePrivate::~VisualStudio2019StylePrivate() = default;

bool VisualStudio2019StylePrivate::isOrvaneStyle() const
{
    return true;
}

// The look leaves sliders to the base style: Qt's common style, where the
// engine sends what it does not draw, neither measures nor draws them.
static bool isSliderMetric(QStyle::PixelMetric metric)
{
    // These metrics go to the base style together with the drawing and the sub-control rectangles.
    // A slider metric left out would be measured by one style and drawn by another.
    switch (metric) {
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_SliderSpaceAvailable:
        return true;
    default:
        return false;
    }
}

// Sends slider metrics to the base style and the rest to the common engine. Without a base style
// the slider metrics fall through to the common engine as well.
int VisualStudio2019StylePrivate::basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                                  const QWidget *widget) const
{
    if (isSliderMetric(metric)) {
        if (const QStyle *base = q->baseStyle())
            return base->pixelMetric(metric, option, widget);
    }
    return CommonStylePrivate::basePixelMetric(metric, option, widget);
}

// Lets the base style draw the slider and returns true to say it is done. Its counterparts are
// basePixelMetric and subControlRect, which ask the same base style, so that size, handle position
// and picture agree.
bool VisualStudio2019StylePrivate::drawSlider(const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    if (base == nullptr)
        return CommonStylePrivate::drawSlider(option, painter, widget);
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Matched by class name. The widget may be null, and the cast gives null for an option of
    // another type; both cases take the ordinary path below.
    if (slider != nullptr && widget != nullptr && widget->inherits("RibbonSliderSlider")) {
        // The ribbon's zoom slider lies on the status bar's colour, which
        // its palette's window is: the groove the base style draws from the
        // button colour reads on it at 3:1, with room for its shading.
        QStyleOptionSlider copy = *slider;
        // The window colour of the current group serves as the ground for both groups changed
        // below. The disabled group keeps its button colour.
        const QColor ground = copy.palette.color(QPalette::Window);
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            copy.palette.setColor(group, QPalette::Button,
                                  legibleShadeOn(copy.palette.color(group, QPalette::Button), { ground }, 3.5));
        base->drawComplexControl(QStyle::CC_Slider, &copy, painter, widget);
        return true;
    }
    base->drawComplexControl(QStyle::CC_Slider, option, painter, widget);
    return true;
}

// Takes the slider's groove and handle rectangles from the style that draws them. If they came
// from elsewhere, the mouse would grab the handle in a place where it is not painted.
QRect VisualStudio2019Style::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                            SubControl subControl, const QWidget *widget) const
{
    if (control == CC_Slider && baseStyle() != nullptr)
        return baseStyle()->subControlRect(control, option, subControl, widget);
    return CommonStyle::subControlRect(control, option, subControl, widget);
}

// Extends the common font list with one font for the three ribbon parts. It starts from the
// application's menu bar font, so attributes not set here carry over, and insert replaces an entry
// the common list may already hold.
QMap<QString, QFont> VisualStudio2019StylePrivate::getFontList() const
{
    QMap<QString, QFont> fonts = CommonStylePrivate::getFontList();
    QFont font = QApplication::font("QMenuBar");
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    for (const char *name : { "RibbonBar", "RibbonStatusBar", "RibbonBackstageView" })
        fonts.insert(QString::fromLatin1(name), font);
    return fonts;
}

// Loads the configuration that matches m_theme, so m_theme must be set first. A value that is
// neither Dark nor Light loads Blue.
void VisualStudio2019StylePrivate::updateTheme()
{
    const char *word = "Blue";
    if (m_theme == VisualStudio2019Style::Dark)
        word = "Dark";
    else if (m_theme == VisualStudio2019Style::Light)
        word = "Light";
    q->setStyleConfig(QStringLiteral(":/res/VisualStudio2019/"), QString::fromLatin1(word));
}

// The colour depends on the loaded theme and on whether the window is active; the palette and the
// highlight flag have no influence.
QColor VisualStudio2019StylePrivate::titleBarFrameColor(const QPalette &palette, bool isActive,
                                                        bool isHighlighted) const
{
    Q_UNUSED(palette);
    Q_UNUSED(isHighlighted);
    return colorSubControl(QStringLiteral("QMainWindow"), QStringLiteral("MainFrameWindow"),
                           isActive ? QPalette::Active : QPalette::Inactive, QPalette::Dark);
}

// Picks the image for buttons on dock titles and for tab close buttons in two steps, first the
// colour state and then the image name. Other widgets, other pixmaps and images that cannot be
// loaded go to the common engine.
QPixmap VisualStudio2019StylePrivate::dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                         const QWidget *widget) const
{
    const bool closeButton = widget != nullptr && widget->inherits("CloseButton");
    if (widget == nullptr
        || !(widget->inherits("DockWidgetTitleButton") || widget->inherits("DockTitleBar") || closeButton))
        return CommonStylePrivate::dockStandardPixmap(pixmap, option, widget);
    // Stays in force when no option is given.
    ImageState state = LtGray;
    // A plain tab bar's close button lies on the tab's own fill, the base
    // or the button colour, not on a dock tab bar's accent.
    const QWidget *tabBar = closeButton ? widget->parentWidget() : nullptr;
    // The dock tab bars are ruled out by name because inherits also matches base classes, so a bar
    // derived from QTabBar would pass the first test.
    const bool plainTab = tabBar != nullptr && tabBar->inherits("QTabBar") && !tabBar->inherits("DockAreaTabBar")
        && !tabBar->inherits("DockDocumentAreaTabBar") && !tabBar->inherits("TabWidgetAutoHideBar");
    if (option != nullptr) {
        // Hovered and pressed look the same on an active title. On an inactive one only hovering
        // counts, and it selects White.
        const bool lit = option->state & (QStyle::State_MouseOver | QStyle::State_Sunken);
        if (plainTab && m_theme == VisualStudio2019Style::Light)
            state = Black;
        else if ((option->state & QStyle::State_Active) || closeButton)
            state = (lit || m_theme == VisualStudio2019Style::Light) ? DkGray : Black;
        else
            state = (option->state & QStyle::State_MouseOver) ? White : LtGray;
    }
    QString id;
    // The dock identifiers lie outside QStyle's own enumerators, so the switch works on the plain
    // number.
    switch (uint(pixmap)) {
    case QStyle::SP_TitleBarCloseButton:
        id = QStringLiteral("Image_Close");
        break;
    case QStyle::SP_ArrowDown:
        id = QStringLiteral("Image_ShadedArrowDown");
        break;
    case CommonStyle::SP_DockPin:
        id = QStringLiteral("Image_Pin");
        break;
    case CommonStyle::SP_DockPinned:
        id = QStringLiteral("Image_Pinned");
        break;
    default:
        break;
    }
    QPixmap result;
    // An identifier without a case above leaves id empty, so result stays null and the common
    // engine answers.
    if (!id.isEmpty())
        result = standardPixmap(id, state, widget);
    return result.isNull() ? CommonStylePrivate::dockStandardPixmap(pixmap, option, widget) : result;
}

// Places the left and right buttons inside a tab for all four sides of a tab bar. The tab shift
// metrics are first turned to the bar's direction, then the button is centred across the tab and
// set near one of its ends.
QRect VisualStudio2019StylePrivate::dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                                       const QWidget *widget) const
{
    if (element != QStyle::SE_TabBarTabLeftButton && element != QStyle::SE_TabBarTabRightButton)
        return CommonStylePrivate::dockSubElementRect(element, option, widget);
    // The static_cast below relies on this check. A missing option or one of another type gives an
    // empty rectangle.
    if (option == nullptr || option->type != QStyleOption::SO_Tab)
        return QRect();
    const auto *tab = static_cast<const QStyleOptionTab *>(option);
    // Metrics are asked through the proxy, so that a proxy style's values count.
    const QStyle *proxy = q->proxy();
    int v = proxy->pixelMetric(QStyle::PM_TabBarTabShiftVertical, option, widget);
    int h = proxy->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, option, widget);
    // Half the horizontal spacing, but at least 4: a spacing of 24 gives 12, and a spacing of 2
    // gives 4 instead of 1.
    const int pad = qMax(proxy->pixelMetric(QStyle::PM_TabBarTabHSpace, option, widget) / 2, 4);
    const QTabBar::Shape shape = tab->shape;
    const bool west = shape == QTabBar::RoundedWest || shape == QTabBar::TriangularWest;
    const bool east = shape == QTabBar::RoundedEast || shape == QTabBar::TriangularEast;
    const bool vertical = west || east;
    if (shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth)
        v = -v;
    // On a vertical bar the two shifts trade places and change sign. The old h is saved because it
    // is overwritten before v needs it.
    if (vertical) {
        const int oldH = h;
        h = -v;
        v = -oldH;
    }
    // West is the mirror image of east, so the sideways shift is turned round once more.
    if (west)
        h = -h;
    const QRect &tr = tab->rect;
    QRect r = tr.adjusted(0, 0, h, v);
    // Takes the shift back for the selected tab, which leaves r equal to the tab's rectangle. With
    // a vertical shift of 2, a tab 24 high and a button 14 high, the button is at 6 in an
    // unselected tab and at 5 in the selected one.
    if (tab->state & QStyle::State_Selected) {
        r.setBottom(r.bottom() - v);
        r.setRight(r.right() - h);
    }
    const bool left = element == QStyle::SE_TabBarTabLeftButton;
    const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
    const int w = size.width();
    const int ht = size.height();
    // An odd remainder rounds up here and down for midX: 9 spare pixels give 5 vertically and 4
    // horizontally.
    const int midY = int(std::ceil(double(r.height() - ht) / 2.0));
    const int midX = (r.width() - w) / 2;
    if (!vertical) {
        // For a tab from x 10 to 109 and a button 14 wide, the right button starts at 95. Only the
        // left button uses the padding.
        const QRect button = left ? QRect(tr.left() + pad, midY, w, ht) : QRect(tr.right() - w, midY, w, ht);
        // Mirrors the button within the tab for right-to-left layouts.
        return QStyle::visualRect(tab->direction, tab->rect, button);
    }
    // True selects the end with the larger y. For a west tab at y 20, 100 high, with padding 4 and
    // a left button 16 high, this gives 20 + 100 - 4 - 16 = 100; the other end would give 24.
    const bool atTop = (left && west) || (!left && east);
    if (atTop)
        return QRect(midX, r.y() + tr.height() - pad - ht, w, ht);
    return QRect(midX, r.y() + pad, w, ht);
}

// ---------------------------------------------------------------- public

VisualStudio2019Style::VisualStudio2019Style()
    : CommonStyle(*new VisualStudio2019StylePrivate)
{
    // Must come before updateTheme, whose configuration path points into these resources.
    OfficeDrawing::registerStyleSetResources();
    orv_d().updateTheme();
}

VisualStudio2019Style::~VisualStudio2019Style() = default;

// The cast holds because the constructor hands the base class a VisualStudio2019StylePrivate.
VisualStudio2019StylePrivate &VisualStudio2019Style::orv_d()
{
    return static_cast<VisualStudio2019StylePrivate &>(CommonStyle::orv_d());
}

const VisualStudio2019StylePrivate &VisualStudio2019Style::orv_d() const
{
    return static_cast<const VisualStudio2019StylePrivate &>(CommonStyle::orv_d());
}

// Switches the theme as one update. The new value has to be stored between beginUpdate and
// updateTheme, because updateTheme chooses the configuration from it.
void VisualStudio2019Style::setTheme(Theme theme)
{
    VisualStudio2019StylePrivate &d = orv_d();
    // Setting the current theme again ends here, so no configuration is loaded and no widget is
    // polished.
    if (d.m_theme == int(theme))
        return;
    d.beginUpdate(true);
    d.m_theme = int(theme);
    d.updateTheme();
    d.endUpdate(true);
}

VisualStudio2019Style::Theme VisualStudio2019Style::theme() const
{
    // May be a value outside the enumerators, as setTheme stores what it is given.
    return Theme(orv_d().m_theme);
}

void VisualStudio2019Style::polish(QApplication *application)
{
    CommonStyle::polish(application);
}

void VisualStudio2019Style::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    // Runs after the common polishing, so its hover and tab settings have the last word.
    OfficeDrawing::polishViewsAndTabs(widget);
}

void VisualStudio2019Style::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
}

// Adjusts three kinds of contents and leaves size invalid for the others, which the check at the
// end passes on to the common style.
QSize VisualStudio2019Style::sizeFromContents(ContentsType type, const QStyleOption *option,
                                              const QSize &contentsSize, const QWidget *widget) const
{
    QSize size;
    if (type == CT_MenuBarItem) {
        // With an option of another type size stays invalid, and the common style measures the
        // item.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            const QFontMetrics metrics(item->font);
            const QRect bounds = metrics.boundingRect(item->text);
            size = QSize(metrics.height() + bounds.width() + 1, metrics.height() / 2 + bounds.height());
        }
    } else if (type == CT_MenuItem) {
        // Measured with the layout the item is drawn with: the check column,
        // the text after it and the margin past it.
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        size = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
        // Separators keep the common size, as do the entries of a combo box's popup, which are
        // recognised by the widget or by a property on the style object.
        if (item != nullptr && item->menuItemType != QStyleOptionMenuItem::Separator
            && qobject_cast<const QComboBox *>(widget) == nullptr
            && !(item->styleObject != nullptr && item->styleObject->property("_q_isComboBoxPopupItem").toBool())) {
            const int checkcol = qMax(item->maxIconWidth, 20);
            // With a text width of 100 and icons 16 wide, the item needs 100 + 20 + 28 = 148
            // pixels; a larger common width is kept.
            size.setWidth(qMax(size.width(), contentsSize.width() + checkcol + 28));
        }
    } else if (type == CT_ItemViewItem) {
        size = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
        // Adds the header margin above and below each row: a margin of 4 makes it 8 pixels higher.
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, option, widget);
    }
    // True if either dimension is zero or less, and a default QSize is -1 by -1, so types not
    // handled above end up here too.
    if (size.isEmpty())
        return CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    return size;
}

// Asks the dock images first, then handles the four arrows itself, with a colour state that
// depends on the widget. Whatever yields no image goes to the common style.
QPixmap VisualStudio2019Style::standardPixmap(StandardPixmap pixmap, const QStyleOption *option,
                                              const QWidget *widget) const
{
    const VisualStudio2019StylePrivate &d = orv_d();
    QPixmap result = d.dockStandardPixmap(pixmap, option, widget);
    if (!result.isNull())
        return result;
    if (pixmap != SP_ArrowUp && pixmap != SP_ArrowDown && pixmap != SP_ArrowLeft && pixmap != SP_ArrowRight)
        return CommonStyle::standardPixmap(pixmap, option, widget);
    QString id;
    switch (pixmap) {
    case SP_ArrowUp:
        id = QStringLiteral("Image_ShadedArrowUp");
        break;
    case SP_ArrowDown:
        id = QStringLiteral("Image_ShadedArrowDown");
        break;
    case SP_ArrowLeft:
        id = QStringLiteral("Image_ShadedArrowLeft");
        break;
    // Only SP_ArrowRight can get here, as the check above lets through nothing but the four
    // arrows.
    default:
        id = QStringLiteral("Image_ShadedArrowRight");
        break;
    }
    // Asked without an option for an icon: the enabled arrow, the icon's
    // disabled mode drawn from it.
    const bool enabled = option == nullptr || (option->state & State_Enabled);
    if (qobject_cast<const QScrollBar *>(widget) != nullptr) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // Only the arrow of the active button lights up: add-line owns down and right,
            // sub-line owns up and left. The other end of the bar stays in the resting state.
            const bool lit = ((slider->activeSubControls & SC_ScrollBarAddLine)
                              && (pixmap == SP_ArrowDown || pixmap == SP_ArrowRight))
                || ((slider->activeSubControls & SC_ScrollBarSubLine)
                    && (pixmap == SP_ArrowUp || pixmap == SP_ArrowLeft));
            CommonStylePrivate::ImageState state = CommonStylePrivate::Color3;
            if (lit && enabled)
                state = (slider->state & State_Sunken) ? CommonStylePrivate::Color2 : CommonStylePrivate::Color1;
            result = d.standardPixmap(id, state, widget);
            // The resting arrow stands on the bar's track: a theme whose
            // arrow does not read well there gets a shade that does.
            const QColor track = slider->palette.color(QPalette::Shadow);
            // Lit and disabled arrows keep the theme's colour; only the enabled resting arrow is
            // held to a contrast of 4.5 against the track.
            if (state == CommonStylePrivate::Color3 && enabled && !result.isNull()
                && !pixmapReadsOn(result, { track }, 4.5))
                result = tintedPixmap(result, legibleShadeOn(d.stateColors[state], { track }, 4.5));
        }
    } else if (qobject_cast<const QComboBox *>(widget) != nullptr && (d.m_theme == Dark || d.m_theme == Light)) {
        // Other arrows on a combo box leave result null and come from the common style.
        if (pixmap == SP_ArrowDown) {
            CommonStylePrivate::ImageState state = CommonStylePrivate::Black;
            if (!enabled)
                state = CommonStylePrivate::Gray;
            else if (option->state & (State_On | State_Sunken))
                state = CommonStylePrivate::Black2;
            result = d.standardPixmap(id, state, widget);
        }
    } else {
        // Combo boxes land here too when the theme is neither Dark nor Light.
        result = d.standardPixmap(id, enabled ? CommonStylePrivate::Black : CommonStylePrivate::Gray, widget);
    }
    return result.isNull() ? CommonStyle::standardPixmap(pixmap, option, widget) : result;
}
