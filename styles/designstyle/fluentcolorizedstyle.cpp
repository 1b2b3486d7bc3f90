/*
 * Recolours a base style's light or dark design through a table of nine colours, chosen by theme
 * or set one at a time. A theme or colour change updates the table, moves the base style to its
 * light or dark theme, and calls reset() when that leaves the theme name unchanged. The palette
 * functions start from the base's palettes and lay the table over them, except in Light and Dark,
 * where those palettes pass through as they are. Some text colours are first checked for contrast
 * with their background, so a palette may hold another colour than the table and its getters.
 */
#include "fluentcolorizedstyle.h"
#include "designstyles_p.h"

#include "nativehelpers.h"
#include "windowscolor.h"
#include "windowtitlebar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <initializer_list>

class FluentColorizedStylePrivate : public Microsoft365StylePrivate
{
public:
    // The theme is set before the base init, so a palette override called from there sees Light
    // and adds nothing to the design's palette.
    void init() override
    {
        theme = FluentColorizedStyle::Light;
        Microsoft365StylePrivate::init();
    }
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;
    bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void updateColors();

    // Whether the palette takes the member's colour: a Custom theme made from
    // Light or Dark lays only the colours the application set, over the
    // design's palette; one made from a coloured theme lays its whole table.
    bool lays(QColor FluentColorizedStylePrivate::*member) const
    {
        if (theme != FluentColorizedStyle::Custom)
            return true;
        if (customFrom != FluentColorizedStyle::Light && customFrom != FluentColorizedStyle::Dark)
            return true;
        // Example: from Light, setting the link colour alone makes this true for link and false
        // for the other eight, whose roles keep the design's brushes.
        return customSet.contains(member);
    }

    // Selects the table in updateColors(); under Custom the table is instead whatever was there
    // before, plus the colours set since.
    FluentColorizedStyle::Theme theme = FluentColorizedStyle::Light;
    // The theme a Custom one was made from, and the colours set since.
    FluentColorizedStyle::Theme customFrom = FluentColorizedStyle::Light;
    // Members are listed once each. The list and customFrom go stale when a named theme is chosen,
    // which does no harm: lays() does not read them then, and the next switch to Custom renews
    // both.
    QList<QColor FluentColorizedStylePrivate::*> customSet;
    QColor window;
    QColor windowText;
    // Takes no part in the standard palette; it is the base of the navigation bar, status bar and
    // view menu items in getPaletteList().
    QColor material;
    QColor tileMenu;
    // The window of the navigation frame, backstage menu and side pane, and also the last
    // candidate for text in the standard palette.
    QColor menu;
    QColor link;
    QColor item;
    QColor itemText;
    QColor caption;
};

// The frame colour of the first window's own title bar, else the system's
// colourisation colour; read once per colour update.
static QColor accentColor()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (!windows.isEmpty()) {
        if (WindowTitleBar *titleBar = WindowTitleBar::find(windows.first()))
            return titleBar->frameColor();
    }
    return orv_getColorizationColor();
}

void FluentColorizedStylePrivate::updateColors()
{
    typedef WindowsColor W;
    switch (theme) {
    case FluentColorizedStyle::Light: {
        // Link and caption copy the accent as it is at this moment; a later change of the system
        // or title bar colour is picked up when updateColors() next runs under Light or Dark.
        const QColor accent = accentColor();
        // QColor ignores the alpha byte of a plain RGB number and makes the colour opaque, so no
        // leading 0xFF is needed.
        window = QColor(0xF0F0F0);
        windowText = QColor(Qt::black);
        material = QColor(0xF0F0F0);
        tileMenu = QColor(Qt::lightGray);
        menu = QColor(Qt::white);
        link = accent;
        item = QColor(Qt::lightGray);
        itemText = QColor(Qt::black);
        caption = accent;
        break;
    }
    case FluentColorizedStyle::Dark: {
        const QColor accent = accentColor();
        window = QColor(0x2D2D2D);
        windowText = QColor(Qt::white);
        material = QColor(Qt::black);
        tileMenu = QColor(Qt::darkGray);
        menu = QColor(Qt::black);
        link = accent;
        item = QColor(Qt::darkGray);
        itemText = QColor(Qt::white);
        caption = accent;
        break;
    }
    case FluentColorizedStyle::Blue:
        window = QColor(Qt::darkGray);
        windowText = W(W::MetroUI_White);
        material = W(W::MetroUI_Sapphire);
        tileMenu = QColor(Qt::lightGray);
        menu = W(W::MetroUI_White);
        link = QColor(Qt::black);
        item = W(W::MetroUI_Sapphire);
        itemText = QColor(Qt::black);
        caption = QColor(0x1160B7);
        break;
    case FluentColorizedStyle::LightBlue:
        window = W(W::MetroUI_White);
        windowText = W(W::MetroUI_Darken);
        material = QColor(0x00AAFF);
        tileMenu = QColor(0xC9DFFF);
        menu = W(W::MetroUI_White);
        link = QColor(0x55AAFF);
        item = QColor(0x0093DC);
        itemText = QColor(0x55AAFF);
        caption = QColor(0x01C4FF);
        break;
    case FluentColorizedStyle::Red:
        window = QColor(Qt::darkGray);
        windowText = W(W::MetroUI_White);
        material = W(W::MetroUI_Cardinal);
        tileMenu = QColor(0xFFAA7F);
        menu = W(W::MetroUI_White);
        link = QColor(0xCC1A1A);
        item = W(W::MetroUI_DarkRed);
        itemText = QColor(0xCC1A1A);
        caption = QColor(0xCC1A1A);
        break;
    // Custom ends here with the table untouched. That keeps both the colours the application set
    // and those left by the theme it was made from.
    default:
        break;
    }
}

namespace {

// Undoes the sRGB curve for each channel, then weights the linear values by the eye's sensitivity.
// The result runs from 0 for black to 1 for white; alpha plays no part.
double relativeLuminance(const QColor &color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The order of the arguments does not matter. The ratio runs from 1 for equal luminance to 21 for
// black on white, (1 + 0.05) / (0 + 0.05); the 0.05 also keeps the divisor above zero.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The first of the theme's colours that reads on the background (a contrast
// of 4.5 or more), else black or white, whichever reads better: some themes'
// tables give text the colour of its own background.
QColor legibleOn(const QColor &background, std::initializer_list<QColor> candidates)
{
    // The order of the list is the order of preference: the first colour to pass wins, even if a
    // later one would contrast more.
    for (const QColor &candidate : candidates) {
        if (candidate.isValid() && contrastRatio(candidate, background) >= 4.5)
            return candidate;
    }
    // The ratios against black and against white multiply to 21, so the larger is at least about
    // 4.58 and the fallback also passes the 4.5 limit. A tie goes to black.
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

// Works on whole 0 to 255 channels and rounds down: 255 and 192 give 223. Alpha is dropped, so the
// result is opaque.
QColor halfway(const QColor &from, const QColor &to)
{
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
}

} // namespace

void FluentColorizedStylePrivate::initStandardPalette(QPalette &palette) const
{
    Microsoft365StylePrivate::initStandardPalette(palette);
    if (theme == FluentColorizedStyle::Light || theme == FluentColorizedStyle::Dark)
        return;
    using P = FluentColorizedStylePrivate;
    const QPalette::ColorGroup all = QPalette::All;
    const QColor text = legibleOn(window, { windowText, itemText, menu });
    // Example: LightBlue's item text 0x55AAFF on its item 0x0093DC reaches only about 1.4, so the
    // window text is tried next, then the menu colour.
    const QColor buttonText = legibleOn(item, { itemText, windowText, menu });
    // The member decides whether a row is laid, while the colour is what gets laid; they are kept
    // apart because the colour may be a legible substitute or a lightened shade of the member.
    const struct
    {
        QColor P::*member;
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        { &P::window, QPalette::Window, window },
        { &P::windowText, QPalette::WindowText, text },
        { &P::tileMenu, QPalette::Base, tileMenu },
        { &P::tileMenu, QPalette::AlternateBase, tileMenu.lighter(150) },
        { &P::item, QPalette::Button, item },
        { &P::itemText, QPalette::ButtonText, buttonText },
        { &P::caption, QPalette::BrightText, caption },
        { &P::windowText, QPalette::Light, windowText },
        { &P::link, QPalette::Link, link },
        { &P::link, QPalette::LinkVisited, link },
    };
    for (const auto &entry : roles) {
        if (lays(entry.member))
            palette.setBrush(all, entry.role, entry.color);
    }
    // A disabled control is told from an enabled one: its text and face fade
    // halfway into what lies under them.
    const QPalette::ColorGroup disabled = QPalette::Disabled;
    // Read back from the palette, not from the table: in a Custom theme the design's own window or
    // button colour may still stand there. This must follow the loop above, which also writes the
    // Disabled group.
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    if (lays(&P::windowText) || lays(&P::window))
        palette.setBrush(disabled, QPalette::WindowText, halfway(palette.color(QPalette::Active, QPalette::WindowText), ground));
    // Each disabled colour is mixed again when one of the colours it is made from was laid;
    // otherwise the design's own disabled brush stays.
    if (lays(&P::item) || lays(&P::window))
        palette.setBrush(disabled, QPalette::Button, halfway(face, ground));
    // The text fades into the disabled face, not the enabled one. Per channel, with text 0, face
    // 192 and window 240, the disabled face is 216 and the disabled text 108.
    if (lays(&P::itemText) || lays(&P::item) || lays(&P::window)) {
        palette.setBrush(disabled, QPalette::ButtonText,
                         halfway(palette.color(QPalette::Active, QPalette::ButtonText), halfway(face, ground)));
    }
}

QMap<QString, QPalette> FluentColorizedStylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> palettes = Microsoft365StylePrivate::getPaletteList();
    if (theme == FluentColorizedStyle::Light || theme == FluentColorizedStyle::Dark)
        return palettes;
    using P = FluentColorizedStylePrivate;
    struct Entry
    {
        const char *name;
        QList<QPair<QPalette::ColorRole, QColor P::*>> roles;
    };
    // Each entry names a palette in the list and the roles it takes from the table. Members are
    // held as pointers so that lays() can be asked about each one.
    const Entry entries[] = {
        { "NavigationBar", { { QPalette::Base, &P::material }, { QPalette::Text, &P::windowText }, { QPalette::ButtonText, &P::windowText } } },
        { "NavigationStatusBar", { { QPalette::Base, &P::material }, { QPalette::Text, &P::windowText }, { QPalette::ButtonText, &P::windowText } } },
        { "NavigationViewMenuItems", { { QPalette::Base, &P::material }, { QPalette::Text, &P::windowText }, { QPalette::ButtonText, &P::windowText } } },
        { "NavigationViewHeader", { { QPalette::BrightText, &P::caption } } },
        { "NavigationFrame", { { QPalette::WindowText, &P::itemText }, { QPalette::Window, &P::menu } } },
        { "NavigationMainMenu", { { QPalette::Window, &P::tileMenu } } },
        { "NavigationBackstageMenu", { { QPalette::WindowText, &P::itemText }, { QPalette::Window, &P::menu } } },
        { "NavigationSidePane", { { QPalette::WindowText, &P::itemText }, { QPalette::Window, &P::menu } } },
        { "NavigationView", { { QPalette::ButtonText, &P::windowText } } },
    };
    for (const Entry &entry : entries) {
        const QString name = QLatin1String(entry.name);
        // Starts from the design's palette of that name, if there is one, so roles not listed in
        // the entry survive.
        QPalette palette = palettes.value(name, QPalette());
        // The window colour is looked up in a pass of its own because the entries list WindowText
        // before Window. It stays invalid for entries without a window, and their text is then
        // laid unchecked.
        QColor ground;
        for (const auto &role : entry.roles) {
            if (role.first == QPalette::Window)
                ground = this->*role.second;
        }
        bool laid = false;
        for (const auto &role : entry.roles) {
            if (!lays(role.second))
                continue;
            QColor color = this->*role.second;
            // Text on the entry's own window reads on it: a frame's tabs,
            // their close buttons and its pages' text.
            if (role.first == QPalette::WindowText && ground.isValid())
                color = legibleOn(ground, { color, windowText });
            palette.setBrush(QPalette::All, role.first, color);
            laid = true;
        }
        // An entry with nothing laid is not inserted, so a Custom theme does not add or replace
        // palettes it has no colour for.
        if (laid)
            palettes.insert(name, palette);
    }
    // Qt writes a wizard's page titles in the text colour straight on the
    // window: where the theme's text does not read on its window, the
    // wizard's text does.
    if (lays(&P::window)) {
        const QPalette application = QGuiApplication::palette();
        const QColor text = application.color(QPalette::Active, QPalette::Text);
        if (contrastRatio(text, window) < 4.5) {
            QPalette wizard = palettes.value(QStringLiteral("QWizard"), QPalette());
            const QColor legible = legibleOn(window, { text, itemText, windowText });
            // The Disabled group is left out, so disabled text in a wizard keeps the colour it
            // had.
            for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
                wizard.setBrush(group, QPalette::Text, legible);
            palettes.insert(QStringLiteral("QWizard"), wizard);
        }
    }
    return palettes;
}

bool FluentColorizedStylePrivate::drawPanelLineEdit(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    // An editable combo box's editor writes the theme's text on the box's
    // face, which in the coloured themes is the item colour, or another
    // face where the box stands (a tool bar's): where the text does not read
    // on the item colour, the editor lies on the base as a line edit does.
    const auto *combo = widget != nullptr ? qobject_cast<const QComboBox *>(widget->parentWidget()) : nullptr;
    // The comparison with lineEdit() limits this to the combo box's own editor; another widget
    // placed inside the box gets the base's panel.
    if (combo != nullptr && combo->isEditable() && combo->lineEdit() == widget && option != nullptr
        && painter != nullptr) {
        const QPalette &palette = option->palette;
        // The contrast is measured in the Active group whatever the state of the box, so disabling
        // it does not switch between the two ways of painting. The fill below uses the palette's
        // current group.
        if (contrastRatio(palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Active, QPalette::Button))
            < 4.5) {
            painter->fillRect(option->rect, palette.brush(QPalette::Base));
            return true;
        }
    }
    return Microsoft365StylePrivate::drawPanelLineEdit(option, painter, widget);
}

FluentColorizedStyle::FluentColorizedStyle()
    : Microsoft365Style(*new FluentColorizedStylePrivate)
{
    // The table is filled directly because setTheme(Light) would return at once: the private
    // object already reports Light. The base's setTheme is named in full below for the same
    // reason.
    orv_d().updateColors();
    // The design starts in its first theme, which is not the Light one the
    // style reports: the style shows the theme it reports.
    Microsoft365Style::setTheme(Microsoft365Style::Light);
}

FluentColorizedStyle::~FluentColorizedStyle() = default;

// The cast holds because the constructor hands the base a FluentColorizedStylePrivate; a
// constructor passing any other private class would break it.
FluentColorizedStylePrivate &FluentColorizedStyle::orv_d()
{
    return static_cast<FluentColorizedStylePrivate &>(DCStyle::orv_d());
}

const FluentColorizedStylePrivate &FluentColorizedStyle::orv_d() const
{
    return static_cast<const FluentColorizedStylePrivate &>(DCStyle::orv_d());
}

FluentColorizedStyle::Theme FluentColorizedStyle::theme() const
{
    return orv_d().theme;
}

void FluentColorizedStyle::setTheme(Theme theme)
{
    FluentColorizedStylePrivate &d = orv_d();
    if (d.theme == theme)
        return;
    // The old theme must be noted before it is overwritten below, since lays() depends on where a
    // Custom theme came from.
    if (theme == Custom) {
        d.customFrom = d.theme;
        d.customSet.clear();
    }
    d.theme = theme;
    d.updateColors();
    const Microsoft365Style::Theme design = theme == Dark ? Microsoft365Style::Dark : Microsoft365Style::Light;
    const QString before = themeName();
    Microsoft365Style::setTheme(design);
    // Blue to Red, for example, uses the light design both times, so the name stays the same
    // although the table changed; reset() covers that case.
    if (themeName() == before)
        reset();
}

void FluentColorizedStyle::setColor(QColor FluentColorizedStylePrivate::*member, const QColor &color)
{
    FluentColorizedStylePrivate &d = orv_d();
    // Setting a colour to the value it already has changes nothing: a named theme stays as it is
    // and the member is not recorded as set.
    if (d.*member == color)
        return;
    if (d.theme != Custom) {
        d.customFrom = d.theme;
        d.customSet.clear();
    }
    if (!d.customSet.contains(member))
        d.customSet.append(member);
    // Custom must be in place before updateColors() runs; under a named theme that call would
    // refill the table and overwrite the new colour.
    d.theme = Custom;
    d.*member = color;
    d.updateColors();
    // A dark custom window keeps the dark design: light controls on it
    // would carry light text on a dark window.
    const bool dark = d.window.isValid() && contrastRatio(Qt::white, d.window) > contrastRatio(Qt::black, d.window);
    const QString before = themeName();
    // A middle grey counts as light: 0x808080 has a contrast of about 5.3 with black and 3.9 with
    // white.
    Microsoft365Style::setTheme(dark ? Microsoft365Style::Dark : Microsoft365Style::Light);
    if (themeName() == before)
        reset();
}

// The getters return references into the private object, so a reference that is kept shows later
// theme and colour changes; copy the colour to hold on to a value.
const QColor &FluentColorizedStyle::windowColor() const { return orv_d().window; }
const QColor &FluentColorizedStyle::windowTextColor() const { return orv_d().windowText; }
const QColor &FluentColorizedStyle::materialColor() const { return orv_d().material; }
const QColor &FluentColorizedStyle::tileMenuColor() const { return orv_d().tileMenu; }
const QColor &FluentColorizedStyle::menuColor() const { return orv_d().menu; }
const QColor &FluentColorizedStyle::linkColor() const { return orv_d().link; }
const QColor &FluentColorizedStyle::itemColor() const { return orv_d().item; }
const QColor &FluentColorizedStyle::itemTextColor() const { return orv_d().itemText; }
const QColor &FluentColorizedStyle::captionColor() const { return orv_d().caption; }

// Each setter turns a named theme into Custom when the colour differs from the current one.
// Several calls in a row add up, and each one that changes a colour restyles again.
void FluentColorizedStyle::setWindowColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::window, color); }
void FluentColorizedStyle::setWindowTextColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::windowText, color); }
void FluentColorizedStyle::setMaterialColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::material, color); }
void FluentColorizedStyle::setTileMenuColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::tileMenu, color); }
void FluentColorizedStyle::setMenuColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::menu, color); }
void FluentColorizedStyle::setLinkColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::link, color); }
void FluentColorizedStyle::setItemColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::item, color); }
void FluentColorizedStyle::setItemTextColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::itemText, color); }
void FluentColorizedStyle::setCaptionColor(const QColor &color) { setColor(&FluentColorizedStylePrivate::caption, color); }

void FluentColorizedStyle::polish(QPalette &palette)
{
    DCStyle::polish(palette);
}

void FluentColorizedStyle::polish(QWidget *widget)
{
    DCStyle::polish(widget);
}
