#include "commonstyle_p.h"

#include "baseresources.h"
#include "dpihelpers.h"
#include "nativehelpers.h"
#include "orvaneanimation.h"
#include "stylehelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <typeinfo>

#include "fluenticonsregular.h"
#include "segoemdl2font.h"

QColor CommonStylePrivate::m_clrCloseButton = QColor(224, 67, 67);
QColor CommonStylePrivate::m_clrCloseButtonHighlight = QColor(199, 30, 30);

namespace {

// A style counts as q when it is q, or a style-sheet style wrapping q.
bool isThisStyle(const QStyle *style, const CommonStyle *q)
{
    if (style == q)
        return true;
    if (style != nullptr && style->inherits("QStyleSheetStyle"))
        return style->findChild<CommonStyle *>() == q;
    return false;
}

} // namespace

CommonStylePrivate::CommonStylePrivate()
    : QObject(nullptr)
    , q(nullptr)
    , animationEnabled(true)
    , dialogsIgnored(false)
    , scrollBarsIgnored(false)
    , applyingAppSettings(false)
{
}

CommonStylePrivate::~CommonStylePrivate()
{
    animationTimer.stop();
    const QList<OrvaneAnimation *> running = animations;
    animations.clear();
    qDeleteAll(running);
}

void CommonStylePrivate::setPublic(CommonStyle *style)
{
    q = style;
}

void CommonStylePrivate::init()
{
    orv_initializeDrawingResources();
    orv_initializeBaseResources();
    registerIconFonts();
    q->setProperty("orv_win32_glow", QVariant::fromValue(uint(2)));
    // An application style brings its own configuration and images.
    if (isOrvaneStyle())
        return;
    q->setStyleConfig(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));
    seedStandardImages();
}

void CommonStylePrivate::cacheTraits()
{
    // An application style's private part is a subclass that may override any
    // hook; only the base engine's own hook bodies are known here.
    plainEngine = typeid(*this) == typeid(CommonStylePrivate);
    orvaneStyleCached = isOrvaneStyle();
}

void CommonStylePrivate::registerIconFonts()
{
    // Their constructors register the fonts with the font database once.
    const SegoeMDL2Font segoe;
    const FluentIconsRegular fluent;
    Q_UNUSED(segoe);
    Q_UNUSED(fluent);
}

void CommonStylePrivate::initStandardPalette(QPalette &palette) const
{
    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    for (int role = QPalette::WindowText; role < QPalette::NColorRoles; ++role) {
        for (const QPalette::ColorGroup group : groups)
            config.setPaletteFromGlobal(group, QPalette::ColorRole(role), palette);
    }
}

bool CommonStylePrivate::isOrvaneStyle() const
{
    return false;
}

QMap<QString, QPalette> CommonStylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> palettes = config.getPaletteList();
    const QStyle *base = q != nullptr ? q->baseStyle() : nullptr;
    if (base != nullptr) {
        if (scrollBarsIgnored)
            palettes.insert(QStringLiteral("QScrollBar"), base->standardPalette());
        if (dialogsIgnored)
            palettes.insert(QStringLiteral("QDialog"), base->standardPalette());
    }
    if (isOrvaneStyle())
        return palettes;

    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };

    palettes.insert(QStringLiteral("GridBase"), QApplication::palette("QHeaderView"));

    QPalette ribbon = QApplication::palette("QMenuBar");
    const QPalette mainWindow = QApplication::palette("QMainWindow");
    for (const QPalette::ColorGroup group : groups)
        ribbon.setBrush(group, QPalette::Base, mainWindow.brush(group, QPalette::Base));
    palettes.insert(QStringLiteral("RibbonBar"), ribbon);

    // A hook that gives no colour leaves the application's.
    QPalette popup;
    const QColor popupWindow = darkBackgroundLight(popup);
    if (popupWindow.isValid())
        popup.setColor(QPalette::Window, popupWindow);
    const QColor popupButton = darkBackgroundLight(popup);
    if (popupButton.isValid())
        popup.setColor(QPalette::Button, popupButton);
    palettes.insert(QStringLiteral("OfficePopupMenu"), popup);

    QPalette dockTitle;
    dockTitle.setColor(QPalette::Active, QPalette::Window,
                       dockTitle.color(QPalette::Current, QPalette::Highlight).lighter(150));
    dockTitle.setBrush(QPalette::Inactive, QPalette::Window,
                       QGuiApplication::palette().brush(QPalette::Current, QPalette::Window));
    palettes.insert(QStringLiteral("DockTitleBar"), dockTitle);

    QPalette titleButton;
    titleButton.setColor(QPalette::HighlightedText, titleButton.color(QPalette::Current, QPalette::ButtonText));
    palettes.insert(QStringLiteral("DockWidgetTitleButton"), titleButton);

    QPalette diamond;
    const QBrush highlight = diamond.brush(QPalette::Current, QPalette::Highlight);
    const QColor inactive =
        QColor::fromRgb(StyleHelper::colorMakeDarker(diamond.color(QPalette::Current, QPalette::Window).rgb(), 0.5));
    diamond.setBrush(QPalette::Active, QPalette::Mid, highlight);
    diamond.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    diamond.setColor(QPalette::Inactive, QPalette::Mid, inactive);
    diamond.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    palettes.insert(QStringLiteral("DockGuideDiamond"), diamond);

    QPalette phantom;
    phantom.setColor(QPalette::Active, QPalette::Highlight,
                     QColor::fromRgb(StyleHelper::colorMakeLighter(
                         phantom.color(QPalette::Current, QPalette::Highlight).rgb(), 0.85)));
    palettes.insert(QStringLiteral("DockWidgetPhantomWidget"), phantom);
    return palettes;
}

QMap<QString, QFont> CommonStylePrivate::getFontList() const
{
    QMap<QString, QFont> fonts;
    if (isOrvaneStyle())
        return fonts;
    // Two points smaller than the menu bar's font. A font sized in pixels has
    // no point size to lower (it reads -1): it loses the pixels of two points
    // instead. Neither size drops below one unit.
    QFont font = QApplication::font("QMenuBar");
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(qMax(1.0, font.pointSizeF() - 2.0));
    } else if (font.pixelSize() > 0) {
        const double dpi = orv_getDPI(nullptr);
        font.setPixelSize(qMax(1, font.pixelSize() - qRound(2.0 * dpi / 72.0)));
    }
    fonts.insert(QStringLiteral("RibbonBar"), font);
    fonts.insert(QStringLiteral("RibbonStatusBar"), font);
    fonts.insert(QStringLiteral("RibbonBackstageView"), font);
    return fonts;
}

void CommonStylePrivate::beginUpdate(bool apply)
{
    if (!apply || q == nullptr)
        return;
    if (isThisStyle(QApplication::style(), q))
        q->unpolish(qApp);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->testAttribute(Qt::WA_WState_Polished) && isThisStyle(widget->style(), q))
            q->unpolish(widget);
    }
}

void CommonStylePrivate::endUpdate(bool apply)
{
    if (!apply || q == nullptr)
        return;
    if (isThisStyle(QApplication::style(), q)) {
        QApplication::setPalette(QGuiApplication::palette());
        q->polish(qApp);
    }
    // Polishing a window and the style change run the widgets' handlers,
    // which may delete other widgets of the list.
    const QWidgetList all = QApplication::allWidgets();
    QList<QPointer<QWidget>> widgets;
    widgets.reserve(all.size());
    for (QWidget *widget : all)
        widgets.append(widget);
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (!widget.isNull() && widget->testAttribute(Qt::WA_WState_Polished) && isThisStyle(widget->style(), q))
            q->polish(widget.data());
    }
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (!widget.isNull() && !widget->testAttribute(Qt::WA_SetStyle) && isThisStyle(widget->style(), q)) {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget.data(), &change);
        }
    }
}

void CommonStylePrivate::setSwitch(bool CommonStylePrivate::*flag, bool value)
{
    if (this->*flag == value)
        return;
    beginUpdate(true);
    this->*flag = value;
    endUpdate(true);
}

void CommonStylePrivate::updateStyle()
{
    for (int state = 0; state < ImageStateCount; ++state) {
        images[state].clear();
        stateColors[state] = config.standardColorPixmap(uint(state));
    }
}

void CommonStylePrivate::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                                              QPalette &palette) const
{
    config.setPaletteFromGlobal(group, role, palette);
}

QString CommonStylePrivate::widgetPixmapName(const QString &className, const QString &id) const
{
    return config.widgetPixmapName(className, id);
}

double CommonStylePrivate::dpiScaleFactor(const QWidget *widget)
{
    return orv_DPIScaleFactor(widget);
}

int CommonStylePrivate::dpiScaled(int value, const QWidget *widget)
{
    return orv_DPIScaled(value, widget);
}

double CommonStylePrivate::dpiScaledF(double value, const QWidget *widget)
{
    return orv_DPIScaledF(value, widget);
}

bool CommonStylePrivate::isUse96Dpi()
{
    return QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
}

bool CommonStylePrivate::isExcluded(const QWidget *widget) const
{
    if (scrollBarsIgnored && widget->inherits("QScrollBar"))
        return true;
    if (dialogsIgnored) {
        for (const QObject *object = widget; object != nullptr; object = object->parent()) {
            if (object->inherits("QDialog"))
                return true;
        }
    }
    return false;
}

bool CommonStylePrivate::isDarkColor(const QColor &color) const
{
    return 299 * color.red() + 587 * color.green() + 114 * color.blue() < 143000;
}

bool CommonStylePrivate::showToolTip(const QPoint &pos, QWidget *widget)
{
    Q_UNUSED(pos);
    Q_UNUSED(widget);
    return false;
}

CommonStylePrivate::BrushGuard::BrushGuard(QPainter *painter, const QColor &color, Qt::BrushStyle style)
    : m_painter(painter)
    , m_saved(painter->brush())
{
    painter->setBrush(QBrush(color, style));
}

CommonStylePrivate::BrushGuard::~BrushGuard()
{
    m_painter->setBrush(m_saved);
}

CommonStylePrivate::PenGuard::PenGuard(QPainter *painter, const QColor &color, double width)
    : m_painter(painter)
    , m_saved(painter->pen())
{
    painter->setPen(QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

CommonStylePrivate::PenGuard::~PenGuard()
{
    m_painter->setPen(m_saved);
}
