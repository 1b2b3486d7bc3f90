#include "commonstyle_p.h"

#include "baseresources.h"
#include "dpihelpers.h"
#include "nativehelpers.h"
#include "orvaneanimation.h"
#include "paintinghelpers_p.h"
#include "stylehelper.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>
#include <QtWidgets/private/qapplication_p.h>

#include <algorithm>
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

// The style that polishes the widget for q: q itself when the widget draws
// with q or the application's sheet style wrapping q; the widget's own sheet
// style when that draws over the application style q (it polishes through q
// and keeps the sheet's rules); null when the widget does not draw with q.
QStyle *polishingStyle(const QWidget *widget, CommonStyle *q)
{
    QStyle *style = widget->style();
    if (isThisStyle(style, q))
        return q;
    if (style == nullptr || !style->inherits("QStyleSheetStyle") || widget->testAttribute(Qt::WA_SetStyle))
        return nullptr;
    const QStyle *application = QApplication::style();
    return application != style && isThisStyle(application, q) ? style : nullptr;
}

// The per-class palette Qt resolves a widget against, from a given state of
// the lists: its own class first, then the first listed class it inherits.
const QPalette &classPalette(const QApplicationPrivate::PaletteHash &classes, const QPalette &application,
                             const QWidget *widget, bool *listed)
{
    *listed = false;
    if (classes.isEmpty())
        return application;
    auto it = classes.constFind(QByteArray(widget->metaObject()->className()));
    if (it == classes.cend()) {
        for (it = classes.cbegin(); it != classes.cend(); ++it) {
            if (widget->inherits(it.key().constData()))
                break;
        }
    }
    if (it == classes.cend())
        return application;
    *listed = true;
    return it.value();
}

bool samePalette(const QPalette &a, const QPalette &b)
{
    return a.resolveMask() == b.resolveMask() && a == b;
}

// Whether Qt keeps the palette of the widget it lies in from the widget: a
// widget drawn through a style sheet, or lying in one that is, resolves
// against its own class's palette alone.
bool paletteHandedDownCut(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles))
        return false;
    const QWidget *parent = widget->parentWidget();
    return widget->testAttribute(Qt::WA_StyleSheet) || (parent != nullptr && parent->testAttribute(Qt::WA_StyleSheet));
}

// Calls visit(group, role) for every brush of a palette.
template<typename Visit>
void forEachBrush(Visit visit)
{
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            visit(group, QPalette::ColorRole(role));
    }
}

// Whether a brush set on a widget's palette is one given as it still is.
bool givenBrush(const QPalette &given, const QPalette &current, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return given.isBrushSet(group, role) && given.brush(group, role) == current.brush(group, role);
}

} // namespace

// Holds back the application palette and font notifications Qt hands widgets
// while the lists are taken down and put up again, so that every widget
// resolves once against the final lists instead of once per class entry.
class CommonStyleApplicationRefresh : public QObject
{
public:
    CommonStyleApplicationRefresh()
        : palette(QGuiApplication::palette())
        , classPalettes(QApplicationPrivate::widgetPalettes)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~CommonStyleApplicationRefresh() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ApplicationPaletteChange && type != QEvent::ApplicationFontChange)
            || !watched->isWidgetType())
            return false;
        if (type == QEvent::ApplicationFontChange)
            fontsChanged.insert(watched);
        return true;
    }

    // Tells the widgets whose palette or font the refresh changed; the
    // widgets inheriting their palette from a parent follow that parent.
    void deliver()
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
        const QPalette &now = QGuiApplication::palette();
        const QApplicationPrivate::PaletteHash &classes = QApplicationPrivate::widgetPalettes;
        struct ClassChange
        {
            bool changed = false;
            bool listed = false;
        };
        QHash<const QMetaObject *, ClassChange> byClass;
        QList<QPointer<QWidget>> widgets;
        QList<int> kinds;
        const QWidgetList all = QApplication::allWidgets();
        for (QWidget *widget : all) {
            int kind = fontsChanged.contains(widget) ? FontChanged : 0;
            auto it = byClass.find(widget->metaObject());
            if (it == byClass.end()) {
                ClassChange change;
                bool listedBefore = false;
                bool listedNow = false;
                const QPalette &before = classPalette(classPalettes, palette, widget, &listedBefore);
                const QPalette &after = classPalette(classes, now, widget, &listedNow);
                change.changed = !samePalette(before, after);
                change.listed = listedBefore || listedNow;
                it = byClass.insert(widget->metaObject(), change);
            }
            if (it->changed) {
                const QWidget *parent = widget->parentWidget();
                if (it->listed || widget->isWindow() || parent == nullptr
                    || widget->testAttribute(Qt::WA_StyleSheet) || parent->testAttribute(Qt::WA_StyleSheet))
                    kind |= PaletteChanged;
            }
            if (kind != 0) {
                widgets.append(widget);
                kinds.append(kind);
            }
        }
        fontsChanged.clear();
        // Fonts first, as the style installs them first. Handlers may delete
        // widgets of the list.
        for (const int kind : { int(FontChanged), int(PaletteChanged) }) {
            QEvent change(kind == FontChanged ? QEvent::ApplicationFontChange : QEvent::ApplicationPaletteChange);
            for (qsizetype i = 0; i < widgets.size(); ++i) {
                if ((kinds.at(i) & kind) != 0 && !widgets.at(i).isNull())
                    QCoreApplication::sendEvent(widgets.at(i).data(), &change);
            }
        }
    }

    enum { FontChanged = 1, PaletteChanged = 2 };
    // The lists as they stood before the refresh.
    const QPalette palette;
    const QApplicationPrivate::PaletteHash classPalettes;
    QStringList fontClasses;
    // Widgets only compared, never used: they may be gone by delivery.
    QSet<QObject *> fontsChanged;
};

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
    applicationRefresh.reset();
    // The style's images leave the application's cache with it.
    if (QCoreApplication::instance() != nullptr) {
        for (const QPixmapCache::Key &key : std::as_const(widgetImageKeys))
            QPixmapCache::remove(key);
    }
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

bool CommonStylePrivate::applicationFontChosen()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    QStyle *style = QApplication::style();
    auto *common = qobject_cast<CommonStyle *>(style);
    if (common == nullptr && style != nullptr && style->inherits("QStyleSheetStyle"))
        common = style->findChild<CommonStyle *>();
    if (common != nullptr && common->orv_d_ptr->m_applicationFontWatch)
        return common->orv_d_ptr->m_applicationFontChosen;
    return QApplication::font() != QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void CommonStylePrivate::noteApplicationFont()
{
    if (m_applicationFontWatch || qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return;
    // A font left from a style before this one went with it: what differs
    // from the system's font now is the application's.
    m_applicationFontChosen = QApplication::font() != QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_applicationFontWatch = true;
    qApp->installEventFilter(this);
}

bool CommonStylePrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (m_applicationFontWatch && watched == qApp && event->type() == QEvent::ApplicationFontChange
        && !m_settingApplicationFont)
        m_applicationFontChosen = true;
    return QObject::eventFilter(watched, event);
}

void CommonStylePrivate::stopNotingApplicationFont()
{
    if (m_applicationFontWatch && qApp != nullptr)
        qApp->removeEventFilter(this);
    m_applicationFontWatch = false;
    m_applicationFontChosen = false;
}

void CommonStylePrivate::setStyleApplicationFont(const QFont &font)
{
    const bool nested = m_settingApplicationFont;
    m_settingApplicationFont = true;
    QApplication::setFont(font);
    m_settingApplicationFont = nested;
}

QMap<QString, QFont> CommonStylePrivate::styleClassFonts() const
{
    // Qt drops every per-class font as the application sets its font; none
    // comes back while the style stays in.
    return m_applicationFontChosen ? QMap<QString, QFont>() : getFontList();
}

namespace {
// The application's palette before each installed style set its own, given
// back when the application leaves that style.
QHash<const CommonStylePrivate *, QPalette> &palettesBefore()
{
    static QHash<const CommonStylePrivate *, QPalette> palettes;
    return palettes;
}
} // namespace

void CommonStylePrivate::installApplicationSettings()
{
    const std::unique_ptr<CommonStyleApplicationRefresh> refresh = std::move(applicationRefresh);
    // A refresh keeps what the first install saved.
    if (refresh == nullptr)
        palettesBefore().insert(this, QApplication::palette());
    // A fresh application palette, which Qt polishes through polish(QPalette&).
    applicationPalettePending = false;
    QApplication::setPalette(QPalette());
    applyingAppSettings = true;
    const QMap<QString, QFont> fonts = styleClassFonts();
    if (refresh == nullptr) {
        classFontsSet.clear();
        for (auto it = fonts.cbegin(); it != fonts.cend(); ++it) {
            const QByteArray name = it.key().toLatin1();
            QApplication::setFont(it.value(), name.constData());
            classFontsSet.insert(name, it.value());
        }
        const QMap<QString, QPalette> palettes = getPaletteList();
        for (auto it = palettes.cbegin(); it != palettes.cend(); ++it)
            QApplication::setPalette(it.value(), it.key().toLatin1().constData());
        applyingAppSettings = false;
        return;
    }
    // Each of Qt's per-class calls walks every widget: only changed fonts go
    // through it, and the palettes are put up in one step, polished as Qt
    // polishes them.
    const FontHash *installedFonts = qt_app_fonts_hash();
    for (const QString &name : std::as_const(refresh->fontClasses)) {
        const QByteArray latin = name.toLatin1();
        if (!fonts.contains(name) && !isApplicationClassFont(latin)) {
            QApplication::setFont(QFont(), latin.constData());
            classFontsSet.remove(latin);
        }
    }
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (isApplicationClassFont(name))
            continue;
        classFontsSet.insert(name, it.value());
        const auto installed = installedFonts != nullptr ? installedFonts->constFind(name) : FontHash::const_iterator();
        if (installedFonts == nullptr || installed == installedFonts->cend() || *installed != it.value()
            || installed->resolveMask() != it.value().resolveMask())
            QApplication::setFont(it.value(), name.constData());
    }
    const QMap<QString, QPalette> palettes = getPaletteList();
    QApplicationPrivate::PaletteHash classes;
    classes.reserve(palettes.size());
    QStyle *applicationStyle = QApplicationPrivate::app_style;
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it) {
        QPalette polished = it.value();
        if (applicationStyle != nullptr) {
            const QPalette::ResolveMask mask = polished.resolveMask();
            applicationStyle->polish(polished);
            polished.setResolveMask(mask);
        }
        classes.insert(it.key().toLatin1(), polished);
    }
    QApplicationPrivate::widgetPalettes = classes;
    applyingAppSettings = false;
    refresh->deliver();
}

void CommonStylePrivate::removeApplicationSettings()
{
    applyingAppSettings = true;
    if (applicationRefresh != nullptr) {
        // installApplicationSettings puts the new lists up straight away:
        // only the application palette is reset, and Qt told only the
        // windows of it, with no class list left to reset.
        applicationRefresh->fontClasses = styleClassFonts().keys();
        QApplicationPrivate::widgetPalettes.clear();
        QApplication::setPalette(q->QStyle::standardPalette());
        applyingAppSettings = false;
        return;
    }
    // The application gets its own palette back, not one of this style's.
    const auto saved = palettesBefore().constFind(this);
    const bool given = saved != palettesBefore().cend();
    QApplication::setPalette(given ? *saved : q->QStyle::standardPalette());
    if (given) {
        palettesBefore().remove(this);
        // Qt resolves the palette again against the next style once this one
        // is gone and tells no window of it: each window resolves its palette
        // once the switch is over (a posted event dies with its window).
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            QCoreApplication::postEvent(window, new QEvent(QEvent::ApplicationPaletteChange));
    }
    const QMap<QString, QFont> fonts = styleClassFonts();
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (!isApplicationClassFont(name))
            QApplication::setFont(QFont(), name.constData());
    }
    classFontsSet.clear();
    const QMap<QString, QPalette> palettes = getPaletteList();
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it)
        QApplication::setPalette(QPalette(), it.key().toLatin1().constData());
    applyingAppSettings = false;
}

bool CommonStylePrivate::isApplicationClassFont(const QByteArray &name) const
{
    const auto set = classFontsSet.constFind(name);
    if (set == classFontsSet.cend())
        return false;
    const FontHash *installedFonts = qt_app_fonts_hash();
    if (installedFonts == nullptr)
        return false;
    const auto installed = installedFonts->constFind(name);
    return installed != installedFonts->cend()
        && (*installed != *set || installed->resolveMask() != set->resolveMask());
}


void CommonStylePrivate::followClassPalette(QWidget *widget)
{
    const auto given = classPalettesGiven.constFind(widget);
    const bool ours = given != classPalettesGiven.cend();
    const QMetaObject::Connection pending = paletteResolvePending.take(widget);
    const bool resolveAgain = bool(pending);
    if (resolveAgain)
        disconnect(pending);
    if (widget->isWindow() || !paletteHandedDownCut(widget) || q == nullptr || polishingStyle(widget, q) == nullptr) {
        if (ours) {
            takeClassPaletteBack(widget);
        } else if (resolveAgain) {
            // Its palette was given back while a sheet still kept the palette
            // of the widget it lies in from it: resolved again now that Qt
            // hands it down.
            widget->setPalette(widget->palette());
        }
        return;
    }
    // A palette another set on the widget (the application, a sheet's
    // colours) stays whole.
    if (!ours && widget->testAttribute(Qt::WA_SetPalette))
        return;
    const QApplicationPrivate::PaletteHash &classes = QApplicationPrivate::widgetPalettes;
    const QPalette &application = QGuiApplication::palette();
    bool listed = false;
    classPalette(classes, application, widget, &listed);
    // The palette of the nearest widget it lies in whose class has one, as
    // Qt hands it down without a sheet; none past a palette another set.
    QPalette palette;
    if (!listed) {
        for (const QWidget *parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
            if (parent->testAttribute(Qt::WA_SetPalette) && !classPalettesGiven.contains(parent))
                break;
            bool parentListed = false;
            const QPalette &own = classPalette(classes, application, parent, &parentListed);
            if (parentListed) {
                palette = own;
                break;
            }
            if (parent->isWindow())
                break;
        }
    }
    shadeToolBoxTitle(widget, palette);
    if (palette.resolveMask() == 0) {
        if (ours)
            takeClassPaletteBack(widget);
        return;
    }
    // Brushes set on the widget since it was given its palette (a sheet's
    // colours, the application's) stay over it.
    const QPalette current = widget->palette();
    QPalette applied = palette;
    bool shown = true;
    forEachBrush([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        if (current.isBrushSet(group, role) && !(ours && givenBrush(given->palette, current, group, role)))
            applied.setBrush(group, role, current.brush(group, role));
        else if (applied.isBrushSet(group, role)
                 && (!current.isBrushSet(group, role) || current.brush(group, role) != applied.brush(group, role)))
            shown = false;
    });
    if (ours && shown && samePalette(given->palette, palette))
        return;
    GivenPalette &entry = classPalettesGiven[widget];
    entry.palette = palette;
    if (!ours) {
        entry.destroyedConnection =
            connect(widget, &QObject::destroyed, this, [this, widget] { classPalettesGiven.remove(widget); });
    }
    widget->setPalette(applied);
}

void CommonStylePrivate::shadeToolBoxTitle(const QWidget *widget, QPalette &palette) const
{
    // A sheet writes a tool box page's title itself, in the button text
    // colour, over the shape this style draws: that colour is shaded to read
    // on the shape, chosen or not, as this style's own titles are.
    if (qstrcmp(widget->metaObject()->className(), "QToolBoxButton") != 0 || widget->size().isEmpty())
        return;
    const QPalette resolved = palette.resolve(widget->palette());
    QStyleOptionToolBox option;
    option.initFrom(widget);
    option.palette = resolved;
    option.rect = QRect(QPoint(0, 0), widget->size());
    QList<QColor> grounds;
    for (const bool selected : { false, true }) {
        option.state.setFlag(QStyle::State_Selected, selected);
        option.position = selected ? QStyleOptionToolBox::Beginning : QStyleOptionToolBox::Middle;
        QImage shape(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        shape.fill(resolved.color(QPalette::Window));
        QPainter painter(&shape);
        q->drawControl(QStyle::CE_ToolBoxTabShape, &option, &painter, widget);
        painter.end();
        grounds.append(shape.pixelColor(shape.width() / 2, shape.height() / 2));
    }
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor text = resolved.color(group, QPalette::ButtonText);
        const QColor legible = legibleShadeOn(text, grounds, 4.5);
        if (legible != text)
            palette.setColor(group, QPalette::ButtonText, legible);
    }
}

void CommonStylePrivate::takeClassPaletteBack(QWidget *widget)
{
    const auto it = classPalettesGiven.find(widget);
    if (it == classPalettesGiven.end())
        return;
    const QPalette given = it->palette;
    disconnect(it->destroyedConnection);
    classPalettesGiven.erase(it);
    if (paletteHandedDownCut(widget)) {
        GivenPalette &taken = classPalettesTaken[widget];
        disconnect(taken.destroyedConnection);
        taken.palette = given;
        taken.destroyedConnection =
            connect(widget, &QObject::destroyed, this, [this, widget] { classPalettesTaken.remove(widget); });
    }
    // Only what was given goes: brushes set since stay set.
    const QPalette current = widget->palette();
    QPalette kept;
    forEachBrush([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        if (current.isBrushSet(group, role) && !givenBrush(given, current, group, role))
            kept.setBrush(group, role, current.brush(group, role));
    });
    widget->setPalette(kept);
    if (paletteHandedDownCut(widget) && !paletteResolvePending.contains(widget)) {
        paletteResolvePending.insert(
            widget, connect(widget, &QObject::destroyed, this, [this, widget] { paletteResolvePending.remove(widget); }));
    }
}

// The style leaves: a palette this style gave and took back, which a sheet
// has just put back (it had found it at its polish), goes again, so that the
// next style's palettes reach the widget.
void CommonStylePrivate::dropRestoredClassPalette(QWidget *widget)
{
    const auto it = classPalettesTaken.find(widget);
    if (it == classPalettesTaken.end())
        return;
    const QPalette given = it->palette;
    disconnect(it->destroyedConnection);
    classPalettesTaken.erase(it);
    if (!widget->testAttribute(Qt::WA_SetPalette) || classPalettesGiven.contains(widget))
        return;
    const QPalette current = widget->palette();
    bool restored = false;
    QPalette kept;
    forEachBrush([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        if (!current.isBrushSet(group, role))
            return;
        if (given.isBrushSet(group, role) && given.brush(group, role) == current.brush(group, role))
            restored = true;
        else
            kept.setBrush(group, role, current.brush(group, role));
    });
    if (restored)
        widget->setPalette(kept);
}

QList<QPointer<QWidget>> CommonStylePrivate::guardedWidgets()
{
    const QWidgetList all = QApplication::allWidgets();
    QList<QPointer<QWidget>> widgets;
    widgets.reserve(all.size());
    for (QWidget *widget : all)
        widgets.append(widget);
    return widgets;
}

void CommonStylePrivate::beginUpdate(bool apply)
{
    if (!apply || q == nullptr)
        return;
    ++updateDepth;
    if (isThisStyle(QApplication::style(), q)) {
        if (applicationRefresh == nullptr && QCoreApplication::instance() != nullptr)
            applicationRefresh = std::make_unique<CommonStyleApplicationRefresh>();
        q->unpolish(qApp);
    }
    // Unpolishing gives widgets their own palette back, which runs the
    // widgets' handlers; they may delete other widgets of the list.
    const QList<QPointer<QWidget>> widgets = guardedWidgets();
    for (const QPointer<QWidget> &widget : widgets) {
        if (widget.isNull() || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        if (QStyle *style = polishingStyle(widget.data(), q))
            style->unpolish(widget.data());
    }
}

void CommonStylePrivate::endUpdate(bool apply)
{
    if (!apply || q == nullptr)
        return;
    if (updateDepth > 0)
        --updateDepth;
    if (isThisStyle(QApplication::style(), q)) {
        // The application palette is resolved again against the new base
        // palette. Installing the lists sets it from that base palette
        // whatever it was before, so the set waits for a polish that
        // installs none: one pass over the widgets less.
        applicationPalettePending = true;
        q->polish(qApp);
        if (applicationPalettePending) {
            applicationPalettePending = false;
            QApplication::setPalette(QGuiApplication::palette());
        }
    }
    // The application style changed in between: nothing is held back any more.
    if (const std::unique_ptr<CommonStyleApplicationRefresh> refresh = std::move(applicationRefresh))
        refresh->deliver();
    // Polishing a window and the style change run the widgets' handlers,
    // which may delete other widgets of the list.
    const QList<QPointer<QWidget>> widgets = guardedWidgets();
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (widget.isNull() || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        if (QStyle *style = polishingStyle(widget.data(), q))
            style->polish(widget.data());
    }
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (!widget.isNull() && !widget->testAttribute(Qt::WA_SetStyle) && polishingStyle(widget.data(), q) != nullptr) {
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
    if (QCoreApplication::instance() != nullptr) {
        for (const QPixmapCache::Key &key : std::as_const(widgetImageKeys))
            QPixmapCache::remove(key);
    }
    widgetImageKeys.clear();
}

void CommonStylePrivate::loadStyleConfig(const std::function<void()> &load, bool dropImages)
{
    // Only a style that draws something is refreshed; a theme setter
    // surrounds its load with an update of its own.
    const bool wrap = updateDepth == 0 && q != nullptr && isInUse();
    beginUpdate(wrap);
    load();
    if (dropImages)
        updateStyle();
    endUpdate(wrap);
}

bool CommonStylePrivate::isInUse() const
{
    if (QCoreApplication::instance() == nullptr)
        return false;
    if (isThisStyle(QApplication::style(), q))
        return true;
    const QWidgetList all = QApplication::allWidgets();
    return std::any_of(all.cbegin(), all.cend(), [this](const QWidget *widget) {
        return widget->testAttribute(Qt::WA_WState_Polished) && polishingStyle(widget, q) != nullptr;
    });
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
