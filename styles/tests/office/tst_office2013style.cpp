// The Office 2013 style: themes and configuration, geometry, and rendered
// elements sampled at the colours the look defines.
#include "office2013style.h"
#include "office2013style_p.h"
#include "office2016style.h"
#include "officetestsupport.h"
#include "officethemetest.h"
#include "ribbonbackstagestyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "stylehelper.h"
#include "textstyleoption.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QResource>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

#define OFFICE_STAND_IN(Name)                                                                      \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };
OFFICE_STAND_IN(RibbonSliderSlider)
OFFICE_STAND_IN(RibbonBackstageView)
OFFICE_STAND_IN(StatusButton)

using CountingStyle = PolishCounting<Office2013Style>;

// A ribbon bar stand-in with the property the styles read.
class RibbonBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool backstageVisible READ backstageVisible)
public:
    using QWidget::QWidget;
    bool backstageVisible() const { return shown; }
    bool shown = false;
};

// Counts the application palette and font notifications each watched widget
// is handed.
class ChangeCounter : public QObject
{
public:
    // Keyed by the widget's address and never dereferenced. A widget that got no event has no
    // entry, and value() then gives 0, which is what the tests compare with.
    QHash<QObject *, int> palettes;
    QHash<QObject *, int> fonts;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            ++palettes[watched];
        else if (event->type() == QEvent::ApplicationFontChange)
            ++fonts[watched];
        // Returning false lets the event go on to the widget, so counting does not keep it from
        // taking over the new palette.
        return false;
    }
};

// Deletes a sibling the first time its palette changes.
class SiblingKiller : public QLabel
{
public:
    // QPointer clears itself when the widget dies. That makes a second palette change harmless,
    // since deleting null does nothing, and lets the test see from isNull() that the deletion took
    // place.
    QPointer<QWidget> victim;
    int changes = 0;

protected:
    // The deletion happens inside the delivery of the event, so whoever is notifying widgets at
    // that moment comes back to a widget tree with one child fewer.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange) {
            ++changes;
            delete victim.data();
        }
        QLabel::changeEvent(event);
    }
};

// Every per-class palette the application holds for the style's classes.
QMap<QString, QPalette> installedClassPalettes(const QStringList &classes)
{
    QMap<QString, QPalette> installed;
    // For a class with no entry QApplication::palette() answers with the application palette, so a
    // missing entry shows up in a comparison as that palette and not as a gap in the map.
    for (const QString &name : classes)
        installed.insert(name, QApplication::palette(name.toLatin1().constData()));
    return installed;
}

// The cast is not checked at run time: the style's private object must be an
// Office2013StylePrivate or derive from it. The tests pass styles of both looks through here. The
// reference is good only while the style lives.
Office2013StylePrivate &engine(OfficeStyle &style)
{
    return *static_cast<Office2013StylePrivate *>(OfficeStylePrivate::get(&style));
}

// The expected value is computed with the same helper for any base colour. QColor::fromRgb()
// ignores alpha, so the result is opaque and can be compared with a colour written as six hex
// digits.
QColor lighter(const QColor &c, double f)
{
    return QColor::fromRgb(StyleHelper::colorMakeLighter(c.rgb(), f));
}

} // namespace

// Qt Test runs every private slot as a test, except init(), cleanup() and the slots ending in
// _data, which supply the rows for the test of the same name. Some tests install their style in
// the application because they look at widgets or application palettes; others keep it on the
// stack and call its drawing and geometry functions or its engine directly.
class tst_Office2013Style : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    // Tests that call QApplication::setStyle() do not put the earlier style back themselves. This
    // hook runs after each row, including one that failed and returned early, so the resetting
    // belongs here and not at the end of a test.
    void cleanup() { restoreFusion(); }

    void bundlesRegistered();
    void themeProperty();
    void setThemeReloadsOnce();
    void themeChangeNotifiesClassWidgetsOnce();
    void handlerDeletesWidgetDuringThemeChange();
    void themeSwitchedBackMatchesFirstLoad_data();
    void themeSwitchedBackMatchesFirstLoad();
    void themeChangeMatchesFreshInstall_data();
    void themeChangeMatchesFreshInstall();
    void unchangedListsNotifyNoWidget();
    void themePalettes_data();
    void themePalettes();
    void titleBarSubControlsConfigured_data();
    void titleBarSubControlsConfigured();
    void statusButtonText_data();
    void statusButtonText();
    void statusBarLabelsAreLegible_data();
    void statusBarLabelsAreLegible();
    void itemCheckStatesLookDifferent();
    void buttonHighlightColors_data();
    void buttonHighlightColors();
    void spinBoxRects_data();
    void spinBoxRects();
    void sliderRects_data();
    void sliderRects();
    void ordinarySliderHandleIsConfigured();
    void comboArrowRect();
    void checkBoxes();
    void titleBar();
    void menuWithShortcutAndSplitItem();
    void ribbonTabsAndGroups();
    void backstageFrame();
    void pinkAccentStatusParts();
    void keyTip();
    void scrollBarsIgnored();
    void selectedTabOpensIntoPage();
};

// The paths are looked up while a style object exists. The glyph check goes through every
// combination of two names and four sizes, so eight images have to be there.
void tst_Office2013Style::bundlesRegistered()
{
    Office2013Style style;
    for (const char *path : { ":/res/Office2013/styleconfig.xml", ":/res/Office2016/styleconfig.xml" }) {
        QResource resource(QString::fromLatin1(path));
        QVERIFY2(resource.isValid(), path);
        // A resource stored uncompressed reports NoCompression, so this also fails when the file
        // is present but was bundled without zlib.
        QCOMPARE(resource.compressionAlgorithm(), QResource::ZlibCompression);
    }
    for (const char *stem : { "titlebar_restore", "titlebar_minimize" }) {
        for (int size : { 9, 11, 13, 18 }) {
            // The second arg() fills both places marked %2, so size 9 gives
            // ":/res/Base/titlebar_restore-9x9.png". A file that is not found loads as a null
            // image of size 0x0 and fails the comparison below.
            const QImage glyph(QStringLiteral(":/res/Base/%1-%2x%2.png").arg(QLatin1String(stem)).arg(size));
            QCOMPARE(glyph.size(), QSize(size, size));
        }
    }
}

void tst_Office2013Style::themeProperty()
{
    Office2013Style style;
    QCOMPARE(style.theme(), Office2013Style::White);
    // setProperty() returns true only for a declared property that accepts the value, so this
    // checks the declaration as well as the setter. Reading back through theme() and property()
    // shows that both see the same state.
    QVERIFY(style.setProperty("theme", QVariant::fromValue(Office2013Style::Dark)));
    QCOMPARE(style.theme(), Office2013Style::Dark);
    QCOMPARE(style.property("theme").value<Office2013Style::Theme>(), Office2013Style::Dark);
    QCOMPARE(QString::fromLatin1(style.metaObject()->className()), QStringLiteral("Office2013Style"));
}

// The count must follow real changes only: White is already the default and costs nothing, the
// step to Gray polishes the widget once, and asking for Gray again adds nothing.
void tst_Office2013Style::setThemeReloadsOnce()
{
    auto *style = new CountingStyle;
    QApplication::setStyle(style);
    QWidget widget;
    // The widget is polished before it is tracked, so its first polish does not enter the count
    // and the expected value after the first setTheme() is 0.
    widget.ensurePolished();
    style->tracked = &widget;
    style->setTheme(Office2013Style::White);
    QCOMPARE(style->polishes, 0);
    style->setTheme(Office2013Style::Gray);
    QCOMPARE(style->polishes, 1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xF1F1F1));
    style->setTheme(Office2013Style::Gray);
    QCOMPARE(style->polishes, 1);
}

// Replacing the per-class palettes one by one could notify a widget several times, with half-built
// lists in between. The test pins the count to exactly one per widget and then checks that the
// colours in place are the final ones.
void tst_Office2013Style::themeChangeNotifiesClassWidgetsOnce()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Label"));
    auto *edit = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("Button"));
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(button);
    // The first polish hands out palettes too, so it has to be over before the counters are
    // attached.
    window.ensurePolished();
    ChangeCounter counter;
    // The widgets whose classes have entries of their own; the others follow
    // their window.
    const QList<QWidget *> watched = { edit, button };
    for (QWidget *widget : watched)
        widget->installEventFilter(&counter);

    style->setTheme(Office2013Style::Gray);
    // One notification each, once the per-class lists are final, although
    // the style takes their entries down and puts them up again.
    for (QWidget *widget : watched)
        QCOMPARE(counter.palettes.value(widget), 1);
    // The label was not counted, but it still has to end up with Gray's window colour, which
    // reaches it through its parent. The edit and the button show values of their own classes: a
    // white field and a button fill of 0xFAFAFA.
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::Window), QColor(0xF1F1F1));
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Window), QColor(0xFFFFFF));
    QCOMPARE(button->palette().color(QPalette::Active, QPalette::Button), QColor(0xFAFAFA));

    // The notifications flow again once the theme is set.
    counter.palettes.clear();
    // Installing the palette the class already has is still announced to its widgets. That makes
    // it a probe without side effects: the edit must hear it once, and the button, being of
    // another class, not at all. If the style had left notifications blocked, the first count
    // would stay 0.
    QApplication::setPalette(QApplication::palette("QLineEdit"), "QLineEdit");
    QCOMPARE(counter.palettes.value(edit), 1);
    QCOMPARE(counter.palettes.value(button), 0);
}

// A widget's event handler may run any code, including a delete, while the style is still working
// through a theme change. The style must therefore not rely on a widget pointer collected earlier
// still being valid.
void tst_Office2013Style::handlerDeletesWidgetDuringThemeChange()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *killer = new SiblingKiller;
    layout->addWidget(killer);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QLineEdit);
    // The victim is added last, behind the killer and three more edits, so that in a walk over the
    // widgets in this order it is still to come when the killer deletes it.
    auto *victim = new QLineEdit;
    layout->addWidget(victim);
    killer->victim = victim;
    window.ensurePolished();

    style->setTheme(Office2013Style::Dark);
    // These two checks prove that the dangerous case really arose; without them the test would
    // also pass if the killer had never been notified. The colour check after them shows that the
    // change was carried through to the end for the survivor.
    QVERIFY(killer->changes > 0);
    QVERIFY(killer->victim.isNull());
    QCOMPARE(killer->palette().color(QPalette::Active, QPalette::Window), QColor(0xE5E5E5));
}

// The numbers are enum values. For 2013 they are 0 White, 1 Gray, 2 Dark; for 2016 they are 0
// Colorful, 1 White, 2 DarkGray, 3 Black.
void tst_Office2013Style::themeSwitchedBackMatchesFirstLoad_data()
{
    QTest::addColumn<bool>("office2016");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("between");
    QTest::newRow("2013 White, Dark") << false << 0 << 2;
    QTest::newRow("2013 Gray, White") << false << 1 << 0;
    QTest::newRow("2016 Colorful, Black") << true << 0 << 3;
    QTest::newRow("2016 DarkGray, White") << true << 2 << 1;
}

// Goes from one theme to another and back, and demands exactly the state of the first load: the
// application palette, every class palette and a sub-control colour. A value left over from the
// theme in between, or shared data altered while it was in use, would show as a difference.
void tst_Office2013Style::themeSwitchedBackMatchesFirstLoad()
{
    QFETCH(bool, office2016);
    QFETCH(int, first);
    QFETCH(int, between);
    // A second style of the same look reads the documents first, so the
    // style under test may be handed what that one read.
    std::unique_ptr<OfficeStyle> other(newOfficeStyle(office2016, between));
    // The other style has now been through both themes, so whatever the look may keep from reading
    // them is in place before the style under test starts.
    setOfficeTheme(other.get(), office2016, first);

    OfficeStyle *style = newOfficeStyle(office2016, first);
    // The application takes ownership of an installed style, so this one is not deleted here. The
    // other style is never installed and belongs to its unique_ptr.
    QApplication::setStyle(style);
    // The class names are taken once, in the first theme, and used for both snapshots, so the two
    // maps have the same keys and differ only if a palette does.
    const QStringList classes = engine(*style).getPaletteList().keys();
    QVERIFY(!classes.isEmpty());
    const QPalette application = QApplication::palette();
    const QMap<QString, QPalette> installed = installedClassPalettes(classes);
    // Sub-control colours are not part of any palette the application holds, so one of them is
    // remembered and compared separately.
    const QColor closeHover = engine(*style).colorSubControl(QStringLiteral("QMainWindow"),
                                                             QStringLiteral("TitleBarCloseButton"), QPalette::Active,
                                                             QPalette::Highlight);

    setOfficeTheme(style, office2016, between);
    // Makes sure the theme in between really changed something; otherwise the comparisons after
    // switching back would prove nothing.
    QVERIFY(QApplication::palette() != application);
    setOfficeTheme(style, office2016, first);
    QCOMPARE(QApplication::palette(), application);
    QCOMPARE(installedClassPalettes(classes), installed);
    QCOMPARE(engine(*style).colorSubControl(QStringLiteral("QMainWindow"), QStringLiteral("TitleBarCloseButton"),
                                            QPalette::Active, QPalette::Highlight),
             closeHover);
}

void tst_Office2013Style::themeChangeMatchesFreshInstall_data()
{
    QTest::addColumn<bool>("office2016");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("2013 White to Dark") << false << 0 << 2;
    QTest::newRow("2013 Dark to Gray") << false << 2 << 1;
    QTest::newRow("2016 Colorful to Black") << true << 0 << 3;
    QTest::newRow("2016 Black to White") << true << 3 << 1;
    QTest::newRow("2016 DarkGray to Colorful") << true << 2 << 0;
}

// A theme change leaves the application, every class entry and every widget
// with the palette and font installing the style afresh in that theme gives.
void tst_Office2013Style::themeChangeMatchesFreshInstall()
{
    // The method is to take three snapshots: before the change, after it, and after a new style
    // that starts in the target theme has replaced the old one. The last two must agree, so no
    // expected colours need to be written down here.
    QFETCH(bool, office2016);
    QFETCH(int, from);
    QFETCH(int, to);
    OfficeStyle *style = newOfficeStyle(office2016, from);
    QApplication::setStyle(style);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // This label has a colour set by hand, which neither the theme change nor the new style may
    // overwrite. The check at the end of the test looks for it.
    auto *tinted = new QLabel(QStringLiteral("Tinted"));
    QPalette tint;
    tint.setColor(QPalette::WindowText, Qt::magenta);
    tinted->setPalette(tint);
    // A plain panel puts one more level between the window and some of the widgets, so the test
    // also covers palettes that have to pass through a parent without an entry of its own.
    auto *panel = new QWidget;
    auto *inner = new QVBoxLayout(panel);
    inner->addWidget(new QLineEdit);
    inner->addWidget(new StatusButton);
    layout->addWidget(new QLabel(QStringLiteral("Label")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton(QStringLiteral("Button")));
    layout->addWidget(new StatusButton);
    layout->addWidget(new RibbonBackstageView);
    layout->addWidget(tinted);
    layout->addWidget(panel);
    // The dialog is a window of its own but also a child of the first window, so findChildren()
    // below includes it. It is declared after its parent and so destroyed before it, which keeps
    // the parent from deleting an object on the stack.
    QWidget dialog(&window, Qt::Dialog);
    new QLineEdit(&dialog);
    window.ensurePolished();
    dialog.ensurePolished();
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    // findChildren() does not return the widget it is called on, so the window is put in front by
    // hand and has index 0.
    widgets.prepend(&window);

    // The two lists run parallel to the widgets list: entry i belongs to widget i. That list must
    // not change between snapshots, or the comparison by index would pair different widgets.
    struct Snapshot
    {
        QPalette application;
        QMap<QString, QPalette> classPalettes;
        QMap<QString, QFont> classFonts;
        QList<QPalette> palettes;
        QList<QFont> fonts;
    };
    // The style is a parameter because the class names come from its engine. The snapshot of the
    // fresh style uses that style's own names, so a class that only one of the two has an entry
    // for makes the maps unequal.
    const auto snapshot = [&](OfficeStyle *current) {
        Snapshot shot;
        shot.application = QApplication::palette();
        const QStringList classes = engine(*current).getPaletteList().keys();
        shot.classPalettes = installedClassPalettes(classes);
        const QStringList fontClasses = engine(*current).getFontList().keys();
        for (const QString &name : fontClasses)
            shot.classFonts.insert(name, QApplication::font(name.toLatin1().constData()));
        for (QWidget *widget : std::as_const(widgets)) {
            shot.palettes.append(widget->palette());
            shot.fonts.append(widget->font());
        }
        return shot;
    };
    const Snapshot before = snapshot(style);
    setOfficeTheme(style, office2016, to);
    const Snapshot changed = snapshot(style);
    QVERIFY(changed.application != before.application);

    OfficeStyle *fresh = newOfficeStyle(office2016, to);
    // Installing the new style makes the application delete the old one, so the old pointer must
    // not be used from here on. The snapshots hold copies and stay usable.
    QApplication::setStyle(fresh);
    const Snapshot installed = snapshot(fresh);
    QCOMPARE(changed.application, installed.application);
    QCOMPARE(changed.classPalettes, installed.classPalettes);
    QCOMPARE(changed.classFonts, installed.classFonts);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        // Several widgets share a class, so the message adds the index; the window itself, for
        // example, is reported as "QWidget #0".
        const QByteArray what = QByteArray(widgets.at(i)->metaObject()->className()) + " #" + QByteArray::number(i);
        QVERIFY2(changed.palettes.at(i) == installed.palettes.at(i), what.constData());
        QVERIFY2(changed.fonts.at(i) == installed.fonts.at(i), what.constData());
    }
    QCOMPARE(tinted->palette().color(QPalette::WindowText), QColor(Qt::magenta));
}

// A refresh that changes no list leaves every widget untouched: none is told
// of an application palette or font change, none re-resolves its palette.
void tst_Office2013Style::unchangedListsNotifyNoWidget()
{
    auto *style = new Office2013Style;
    // The theme is set before the style is installed, so Gray is what the widgets get from the
    // start and the later setTheme(Gray) has nothing to change.
    style->setTheme(Office2013Style::Gray);
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Label"));
    auto *edit = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("Button"));
    auto *status = new StatusButton;
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(status);
    window.ensurePolished();
    const QList<QWidget *> watched = { label, edit, button, status };
    QList<QPalette> palettes;
    for (QWidget *widget : watched)
        palettes.append(widget->palette());

    // Unlike the counter at the top of the file, this one also counts PaletteChange and
    // FontChange, the events a widget gets when its own resolved value changes. A widget that
    // re-resolved without an application event would be caught too.
    struct Counter : QObject
    {
        QHash<QObject *, int> events;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if (type == QEvent::ApplicationPaletteChange || type == QEvent::ApplicationFontChange
                || type == QEvent::PaletteChange || type == QEvent::FontChange)
                ++events[watched];
            return false;
        }
    } counter;
    for (QWidget *widget : watched)
        widget->installEventFilter(&counter);
    // An update with nothing changed in between, run directly on the engine. This and the repeated
    // setTheme() are the two refreshes that must pass without a single event.
    engine(*style).beginUpdate(true);
    engine(*style).endUpdate(true);
    style->setTheme(Office2013Style::Gray);
    for (qsizetype i = 0; i < watched.size(); ++i) {
        QCOMPARE(counter.events.value(watched.at(i)), 0);
        QCOMPARE(watched.at(i)->palette(), palettes.at(i));
    }

    // A change reaches the widgets it concerns.
    style->setTheme(Office2013Style::Dark);
    QVERIFY(counter.events.value(edit) > 0);
    QVERIFY(counter.events.value(label) > 0);
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::Window), QColor(0xE5E5E5));
}

void tst_Office2013Style::themePalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("button");
    QTest::newRow("White") << 0 << QColor(0xFFFFFF) << QColor(0x3B3B3B) << QColor(0xFFFFFF);
    QTest::newRow("Gray") << 1 << QColor(0xF1F1F1) << QColor(0x1E1E1E) << QColor(0xFAFAFA);
    QTest::newRow("Dark") << 2 << QColor(0xE5E5E5) << QColor(0x1E1E1E) << QColor(0xE5E5E5);
}

// Reads the colours back from the application and not from the style, so the whole way from
// configuration to installed palette is covered. The colours that vary come from the row; the
// disabled text, the highlights and the key tip colour must be the same in all three themes.
void tst_Office2013Style::themePalettes()
{
    QFETCH(int, theme);
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(QColor, button);
    auto *style = new Office2013Style;
    style->setTheme(Office2013Style::Theme(theme));
    QApplication::setStyle(style);
    const QPalette palette = QApplication::palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), window);
    QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), text);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Button), button);
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0xA2A2A2));
    // The selection is the accent's pale form; the disabled one grey.
    const QColor pale = QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x2B579A).rgb(), 0.9));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), pale);
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Highlight), QColor(0x919191));
    QCOMPARE(QApplication::palette("RibbonKeyTip").color(QPalette::Active, QPalette::Light), QColor(0x525252));
}

void tst_Office2013Style::titleBarSubControlsConfigured_data()
{
    addEveryOfficeTheme();
}

void tst_Office2013Style::titleBarSubControlsConfigured()
{
    QFETCH(bool, office2016);
    QFETCH(int, theme);
    // The style is not installed: the colours are asked from its engine, so this needs no widget.
    // Each row makes 15 lookups, five buttons with three roles each.
    std::unique_ptr<OfficeStyle> style(newOfficeStyle(office2016, theme));
    Office2013StylePrivate &d = engine(*style);
    for (const char *id : { "TitleBarCloseButton", "TitleBarMaxButton", "TitleBarMinButton", "TitleBarNormalButton",
                            "TitleBarShadeButton" }) {
        for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::HighlightedText, QPalette::Highlight }) {
            const QColor color =
                d.colorSubControl(QStringLiteral("QMainWindow"), QString::fromLatin1(id), QPalette::Active, role);
            // A QColor that was never given a value is invalid, which is how a missing entry shows
            // up. Any valid colour passes, since the test is about completeness and not about the
            // shades.
            QVERIFY2(color.isValid(), id);
        }
    }
}

void tst_Office2013Style::statusButtonText_data()
{
    QTest::addColumn<int>("accent");
    QTest::addColumn<QColor>("activeText");
    for (int accent = 0; accent < 10; ++accent) {
        const bool pink = accent == OfficeStyle::AccentColorPink;
        // Pink is the one accent with black active text; the other nine have white.
        QTest::addRow("accent %d", accent) << accent << (pink ? QColor(Qt::black) : QColor(Qt::white));
    }
}

void tst_Office2013Style::statusButtonText()
{
    QFETCH(int, accent);
    QFETCH(QColor, activeText);
    Office2013Style style;
    style.setAccentColor(OfficeStyle::AccentColor(accent));
    // Read from the engine after setAccentColor(), with no style installed, so the test sees the
    // list itself. A key missing from it would give a default palette, whose Button colour would
    // then have to match the accent to pass.
    const QMap<QString, QPalette> list = engine(style).getPaletteList();
    for (const char *key : { "StatusButton", "QStatusBar" }) {
        const QPalette palette = list.value(QString::fromLatin1(key));
        QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText), activeText);
        // Inactive text stays white for every accent, pink included; only the active group follows
        // the row.
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Active, QPalette::Button), style.accentColor());
    }
}

void tst_Office2013Style::statusBarLabelsAreLegible_data()
{
    QTest::addColumn<bool>("office2016");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("accent");
    QTest::newRow("White") << false << int(Office2013Style::White) << int(OfficeStyle::AccentColorBlue);
    QTest::newRow("Gray") << false << int(Office2013Style::Gray) << int(OfficeStyle::AccentColorBlue);
    QTest::newRow("Dark") << false << int(Office2013Style::Dark) << int(OfficeStyle::AccentColorBlue);
    QTest::newRow("White, pink") << false << int(Office2013Style::White) << int(OfficeStyle::AccentColorPink);
    // Walks the enum from Colorful to Black, which relies on the values being consecutive. With
    // the four rows above it makes eight.
    for (int theme = Office2016Style::Colorful; theme <= Office2016Style::Black; ++theme)
        QTest::addRow("2016 theme %d", theme) << true << theme << int(OfficeStyle::AccentColorBlue);
}

// Checks what the user sees and not what the palettes say: the window is rendered and the text and
// background colours are measured from the pixels. One label is an ordinary status bar widget and
// one a permanent one, as the bar treats the two differently.
void tst_Office2013Style::statusBarLabelsAreLegible()
{
    QFETCH(bool, office2016);
    QFETCH(int, theme);
    QFETCH(int, accent);
    if (office2016) {
        auto *style = new Office2016Style;
        style->setAccentColor(OfficeStyle::AccentColor(accent));
        style->setTheme(Office2016Style::Theme(theme));
        QApplication::setStyle(style);
    } else {
        auto *style = new Office2013Style;
        style->setAccentColor(OfficeStyle::AccentColor(accent));
        style->setTheme(Office2013Style::Theme(theme));
        QApplication::setStyle(style);
    }
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto *label = new QLabel(QStringLiteral("WWW Ready"));
    window.statusBar()->addWidget(label);
    auto *permanent = new QLabel(QStringLiteral("WWW Line 1"));
    window.statusBar()->addPermanentWidget(permanent);
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The whole window is grabbed because the background behind a label may be painted by the
    // status bar and not by the label. The fixed format gives the measurement the same pixel
    // layout on every platform.
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (QLabel *shown : { label, permanent }) {
        // The label sits inside the status bar, so its rectangle has to be translated to the
        // window's coordinates before it can be used on the image.
        const QRect area(shown->mapTo(&window, QPoint(0, 0)), shown->size());
        const DrawnText drawn = drawnText(image, area);
        QVERIFY2(drawn.contrast >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3, contrast %4")
                                    .arg(shown->text(), drawn.text.name(), drawn.background.name())
                                    .arg(drawn.contrast)));
    }
}

namespace {
// initViewItemOption() is protected in the view; the using declaration makes it public so the test
// can build the option the view itself would start from.
class CheckList : public QListWidget
{
public:
    using QListWidget::initViewItemOption;
};
} // namespace

void tst_Office2013Style::itemCheckStatesLookDifferent()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    CheckList list;
    // The order fixes the rows: 0 unchecked, 1 partly checked, 2 checked. The comparisons at the
    // end refer to the images by these numbers.
    for (Qt::CheckState state : { Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked }) {
        auto *item = new QListWidgetItem(QStringLiteral("Item"), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        item->setCheckState(state);
    }
    list.resize(200, 120);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A selected or current row may be painted differently, and its box could then differ for a
    // reason other than the check state. Both are cleared so that all three rows are drawn alike.
    list.clearSelection();
    list.setCurrentIndex(QModelIndex());
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QImage> boxes;
    for (int row = 0; row < 3; ++row) {
        QStyleOptionViewItem option;
        list.initViewItemOption(&option);
        option.rect = list.visualRect(list.model()->index(row, 0));
        // The view's option knows nothing of the single item, so the feature has to be set by
        // hand; without it the style has no reason to reserve room for a check box.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        // QImage::copy() given a null rectangle copies the whole image, and the comparisons would
        // then no longer be about the boxes.
        QVERIFY(!check.isEmpty());
        boxes.append(image.copy(check));
    }
    QVERIFY2(boxes.at(1) != boxes.at(2), "a partly checked item looks checked");
    QVERIFY2(boxes.at(1) != boxes.at(0), "a partly checked item looks unchecked");
    QVERIFY2(boxes.at(0) != boxes.at(2), "a checked item looks unchecked");
}

// On a backstage view the factors lie well below 1, elsewhere at 1 or above. A pressed fill takes
// a smaller factor than an unpressed one in both cases: 0.11 against 0.19, and 1.3 against 1.4.
void tst_Office2013Style::buttonHighlightColors_data()
{
    QTest::addColumn<bool>("backstage");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<double>("factor");
    QTest::newRow("backstage frame") << true << false << true << 0.2;
    QTest::newRow("backstage fill") << true << false << false << 0.19;
    QTest::newRow("backstage pressed fill") << true << true << false << 0.11;
    QTest::newRow("frame") << false << false << true << 1.2;
    QTest::newRow("pressed frame") << false << true << true << 1.0;
    QTest::newRow("fill") << false << false << false << 1.4;
    QTest::newRow("pressed fill") << false << true << false << 1.3;
}

void tst_Office2013Style::buttonHighlightColors()
{
    QFETCH(bool, backstage);
    QFETCH(bool, pressed);
    QFETCH(bool, frame);
    QFETCH(double, factor);
    Office2013Style style;
    RibbonBackstageView view;
    // The palette passed in is a default one, as the expected colour derives from the accent
    // alone. The widget decides between the two sets of factors; null stands for an ordinary one.
    // The row "pressed fill" thus expects the accent made lighter by 1.3.
    QCOMPARE(engine(style).buttonHighlightColor(QPalette(), pressed, frame, backstage ? &view : nullptr),
             lighter(QColor(0x2B579A), factor));
}

void tst_Office2013Style::spinBoxRects_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("frame") << true << true << false;
    QTest::newRow("no frame") << false << true << false;
    QTest::newRow("no buttons") << true << false << false;
    QTest::newRow("right to left") << true << true << true;
}

void tst_Office2013Style::spinBoxRects()
{
    QFETCH(bool, frame);
    QFETCH(bool, buttons);
    QFETCH(bool, rightToLeft);
    Office2013Style style;
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 100, 25);
    option.frame = frame;
    option.buttonSymbols = buttons ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const int fw = frame ? 3 : 0;
    const int bw = CommonStylePrivate::dpiScaled(14, nullptr);
    // The buttons start two pixels further right than frame and button width alone would put them.
    // With a frame of 3 and a width of 14 that is 100 - 3 - 14 + 2 = 85.
    const int x = 100 - fw - bw + 2;
    // The expected rectangles are written for left to right and mirrored within the option's
    // rectangle. For left to right visualRect() returns them unchanged; for right to left a 14
    // wide button at x 85 moves to x 1.
    const auto mirrored = [&](const QRect &r) { return QStyle::visualRect(option.direction, option.rect, r); };
    const QRect up = style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr);
    const QRect down = style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, nullptr);
    const QRect edit = style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, nullptr);
    // Without buttons their rectangles must be null and the edit field takes everything inside the
    // frame: 3, 3, 94 by 19 for a frame of 3.
    if (!buttons) {
        QVERIFY(up.isNull());
        QVERIFY(down.isNull());
        QCOMPARE(edit, QRect(fw, fw, 100 - 2 * fw, 25 - 2 * fw));
        return;
    }
    // The height of 25 is split at row 12. With a frame of 3 the upper button gets 9 rows and the
    // lower one 10, which together fill the 19 rows inside the frame without a gap or an overlap.
    QCOMPARE(up, mirrored(QRect(x, fw, bw, 12 - fw)));
    QCOMPARE(down, mirrored(QRect(x, 12, bw, 25 - fw - 12)));
    // With a frame and a button width of 14 the field is 80 wide and covers x 3 to 82, two pixels
    // short of the buttons at 85. Without a frame it is 88 wide and ends right where the buttons
    // begin.
    QCOMPARE(edit, mirrored(QRect(fw, fw, frame ? 100 - bw - 6 : 100 - bw + 2, 25 - 2 * fw)));
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxFrame, nullptr), option.rect);
}

void tst_Office2013Style::sliderRects_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("rightToLeft");
    // Only the sign of this column is used: positive moves groove and handle down, negative up,
    // and 0 leaves them centred. The distance itself is taken from the style's tick mark offset.
    QTest::addColumn<int>("shift");
    QTest::newRow("no ticks") << int(QSlider::NoTicks) << false << 0;
    QTest::newRow("ticks above") << int(QSlider::TicksAbove) << false << 4;
    QTest::newRow("ticks below") << int(QSlider::TicksBelow) << false << -4;
    QTest::newRow("ticks on both sides") << int(QSlider::TicksBothSides) << false << 0;
    QTest::newRow("right to left") << int(QSlider::NoTicks) << true << 0;
}

void tst_Office2013Style::sliderRects()
{
    QFETCH(int, ticks);
    QFETCH(bool, rightToLeft);
    QFETCH(int, shift);
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QSlider slider(Qt::Horizontal);
    slider.resize(200, 30);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.rect = QRect(0, 0, 200, 30);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    option.tickPosition = QSlider::TickPosition(ticks);
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const int offset = style->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, &slider);
    QCOMPARE(offset, CommonStylePrivate::dpiScaled(4, &slider));
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    QCOMPARE(groove.height(), CommonStylePrivate::dpiScaled(7, &slider));
    // The groove gives way to ticks on one side only; on both sides it stays in the middle. The
    // centre row of a height of 30 is 14, so with an offset of 4 ticks above put it at 18 and
    // ticks below at 10.
    QCOMPARE(groove.center().y(), option.rect.center().y() + (shift != 0 ? (shift > 0 ? offset : -offset) : 0));
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const int thickness = CommonStylePrivate::dpiScaled(10, &slider);
    QCOMPARE(handle.height(), thickness);
    // The handle must follow the groove's shift. With ticks above, an offset of 4 and a thickness
    // of 10 its top is 14 + 4 - 5 = 13.
    QCOMPARE(handle.top(), option.rect.center().y() + (shift != 0 ? (shift > 0 ? offset : -offset) : 0)
                 - thickness / 2);

    // The zoom slider takes its own rows (half the configured length).
    RibbonSliderSlider zoom;
    const QRect zoomHandle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &zoom);
    // The option is the same as before and only the widget differs, so it is the widget's class
    // that selects the other size. The halving is an integer division: 7 gives 3.
    QCOMPARE(zoomHandle.width(), CommonStylePrivate::dpiScaled(7, &zoom) / 2);
    QCOMPARE(zoomHandle.height(), thickness);
}

// The vertical counterpart: here the length runs along the height and the thickness along the
// width, and both must come out as 10 scaled. The option's rectangle is the slider's own, filled
// in by initFrom().
void tst_Office2013Style::ordinarySliderHandleIsConfigured()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QSlider slider(Qt::Vertical);
    slider.resize(30, 200);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Vertical;
    option.maximum = 10;
    // The configured rows apply only when length and thickness are asked
    // with the slider's option and widget.
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    QCOMPARE(handle.height(), CommonStylePrivate::dpiScaled(10, &slider));
    QCOMPARE(handle.width(), CommonStylePrivate::dpiScaled(10, &slider));
}

void tst_Office2013Style::comboArrowRect()
{
    Office2013Style style;
    QStyleOptionComboBox option;
    // The rectangle starts at x 10 and not at 0, so a calculation that uses the width where the
    // right edge is meant would give a wrong result.
    option.rect = QRect(10, 0, 120, 22);
    option.frame = true;
    const int fw = CommonStylePrivate::dpiScaled(2, nullptr);
    const int bw = CommonStylePrivate::dpiScaled(16, nullptr);
    // The arrow area takes in the frame at its right. With a frame of 2 and a button of 16 it is
    // 18 wide and starts at 130 - 18 = 112; mirrored for right to left it starts at 10, the combo
    // box's left edge.
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr),
             QRect(130 - fw - bw, 0, fw + bw, 22));
    option.direction = Qt::RightToLeft;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr),
             QStyle::visualRect(Qt::RightToLeft, option.rect, QRect(130 - fw - bw, 0, fw + bw, 22)));
}

void tst_Office2013Style::checkBoxes()
{
    Office2013Style style;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette.setColor(QPalette::Window, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    // Each state is painted on a fresh red canvas, so unpainted places stand out from both the
    // white fill and the black text colour. The painter is ended before the image is handed back,
    // as an image must not be used while it is still being painted on.
    const auto paint = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | state;
        QImage image = canvas(16, 16, Qt::red);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
        painter.end();
        return image;
    };
    const QImage off = paint(QStyle::State_Off);
    const QImage on = paint(QStyle::State_On);
    const QImage partial = paint(QStyle::State_NoChange);
    // Unchecked: the box fill only inside.
    QCOMPARE(pixelAt(off, 8, 8), QColor(Qt::white));
    // Checked: the tick (dark grey, darker than the text made lighter) crosses the middle column.
    bool tick = false;
    // The exact shape of the tick is left open: one dark pixel anywhere in rows 3 to 13 of the
    // middle column is enough. The outer rows are left out so that the box's border cannot pass
    // for the tick.
    for (int y = 3; y < 14; ++y)
        tick = tick || pixelAt(on, 8, y).lightness() < 160;
    QVERIFY(tick);
    // Partly checked: a translucent square fills the middle.
    const QColor middle = pixelAt(partial, 8, 8);
    QVERIFY(middle != QColor(Qt::white));
    QVERIFY(middle.lightness() > 60);
    QVERIFY(off != on && on != partial);
}

void tst_Office2013Style::titleBar()
{
    Office2013Style style;
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.text = QStringLiteral("Document");
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinMaxButtonsHint;
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton
        | QStyle::SC_TitleBarMinButton;
    // The active sub-control together with State_MouseOver is what makes the close button the
    // hovered one; the other buttons are drawn in their normal state.
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    option.palette.setColor(QPalette::Text, Qt::black);
    QImage image = canvas(300, 30);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    painter.end();
    // The hovered close button is filled from the configuration's close
    // highlight; the caption is drawn in the text colour.
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    QVERIFY(close.isValid());
    // Sampled one pixel in from the corner, where the button's fill shows and the glyph in the
    // middle does not reach.
    QCOMPARE(pixelAt(image, close.left() + 1, close.top() + 1), QColor(0xE81123));
    const QRect label = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, nullptr);
    // Text depends on the font, so no single pixel is asked for. Fewer white pixels than the label
    // has in all means that something was drawn there.
    QVERIFY(countColor(image.copy(label), Qt::white) < label.width() * label.height());
}

void tst_Office2013Style::menuWithShortcutAndSplitItem()
{
    Office2013Style style;
    QMenu menu;
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    option.rect = QRect(0, 0, 260, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    // The part after the tab is the shortcut, which is drawn in a column of its own. The prefix
    // marks a split item and must not appear on screen, leaving "Paste" as the visible text.
    option.text = QStringLiteral("SplitActionPopup_Paste\tCtrl+V");
    option.reservedShortcutWidth = 60;
    option.palette.setColor(QPalette::WindowText, Qt::black);
    QImage image = canvas(260, 24);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    painter.end();
    // The selection fill is the accent's light form.
    const QColor fill = engine(style).buttonHighlightColor(option.palette, false, false, &menu);
    QCOMPARE(pixelAt(image, 4, 12), fill);
    // The marker is gone: after "Paste" the text area holds only the fill.
    const int col = style.pixelMetric(QStyle::PM_ToolBarIconSize, &option, &menu);
    const int textLeft = col + 6;
    // The icon column cancels out: col + 6 + 260 - col - 60 - 20 is 186 whatever the icon size.
    // The shortcut check below therefore looks at the 70 pixels from x 187 on.
    const int textRight = textLeft + (260 - col - 60 - 20);
    const int pasteWidth = QFontMetrics(option.font).horizontalAdvance(QStringLiteral("Paste"));
    const QRect beyond(textLeft + pasteWidth + 4, 4, textRight - textLeft - pasteWidth - 8, 16);
    // Guards the next check: with a very wide font the strip could shrink to nothing, and an empty
    // area would pass without having been looked at.
    QVERIFY(beyond.width() > 20);
    // Every pixel must be the fill. Had the prefix been drawn as well, the longer text would run
    // into this strip.
    QCOMPARE(countColor(image.copy(beyond), fill), beyond.width() * beyond.height());
    // The shortcut is drawn right of the text area.
    const QRect shortcut(textRight + 1, 4, 260 - textRight - 4, 16);
    QVERIFY(countColor(image.copy(shortcut), fill) < shortcut.width() * shortcut.height());
}

void tst_Office2013Style::ribbonTabsAndGroups()
{
    Office2013Style style;
    RibbonOptionHeaderStyleOption tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.text = QStringLiteral("HOME");
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    tab.palette.setColor(QPalette::Button, Qt::white);
    tab.palette.setColor(QPalette::Midlight, QColor(0xA2A2A2));
    QImage image = canvas(60, 24, Qt::red);
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &tab, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 30, 12), QColor(Qt::white));
    QCOMPARE(pixelAt(image, 0, 12), QColor(0xA2A2A2));

    // An unselected contextual tab fills its group pale.
    tab.state = QStyle::State_Enabled;
    tab.contextColor = QColor(0x20, 0x80, 0x20);
    // The first and last tab of the context are the same rectangle, so the group consists of this
    // one tab. The sample at row 5 lies above the text.
    tab.firstContextTabRect = QRect(0, 0, 60, 24);
    tab.lastContextTabRect = QRect(0, 0, 60, 24);
    image = canvas(60, 24, Qt::red);
    // The painter is used again for a new image. It had to be ended before the old image was
    // replaced, and begin() starts it on the new one with default settings.
    painter.begin(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &tab, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 30, 5),
             QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x20, 0x80, 0x20).rgb(), 0.97)));

    // The group separator: a Midlight line one pixel in from the right.
    QStyleOption group;
    group.rect = QRect(0, 0, 40, 90);
    group.palette.setColor(QPalette::Midlight, Qt::blue);
    image = canvas(40, 90);
    painter.begin(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonFrameGroup), &group, &painter, nullptr);
    painter.end();
    // The rectangle is 40 wide, so x 39 is its last column and the line stands at 38. It stops
    // short of the bottom, which is why row 87 in the same column is still background.
    QCOMPARE(pixelAt(image, 38, 40), QColor(Qt::blue));
    QCOMPARE(pixelAt(image, 38, 87), QColor(Qt::white));

    // A foreign option: nothing drawn, reported handled.
    QStyleOption foreign;
    foreign.rect = QRect(0, 0, 60, 24);
    image = canvas(60, 24, Qt::red);
    painter.begin(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &foreign, &painter, nullptr);
    painter.end();
    // All 1440 pixels must still be red: an option of the wrong type fails the style's cast and
    // must not be painted from.
    QCOMPARE(countColor(image, Qt::red), 60 * 24);
}

void tst_Office2013Style::backstageFrame()
{
    Office2013Style style;
    RibbonBackstageStyleOption option;
    option.rect = QRect(0, 0, 200, 100);
    // The index carries the position that divides the frame in two. The samples at x 30 and x 150
    // lie on either side of it: accent to the left, window colour to the right.
    option.index = 60;
    option.palette.setColor(QPalette::Window, Qt::white);
    QImage image = canvas(200, 100, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 30, 50), QColor(0x2B579A));
    QCOMPARE(pixelAt(image, 150, 50), QColor(Qt::white));

    // The same option and style are used again, now in the Dark theme, where the left part takes
    // the palette's Dark role and no longer the accent.
    style.setTheme(Office2013Style::Dark);
    option.palette.setColor(QPalette::Dark, QColor(0x444444));
    image = canvas(200, 100, Qt::red);
    painter.begin(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 30, 50), QColor(0x444444));
}

void tst_Office2013Style::pinkAccentStatusParts()
{
    Office2013Style style;
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    // A new image is drawn on every call, so the lambda can be used before and after the accent
    // changes. The black background differs from both expected colours, so a grip that was not
    // drawn fails either way.
    const auto grip = [&]() {
        QImage image = canvas(20, 20, Qt::black);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_SizeGrip, &option, &painter, nullptr);
        painter.end();
        return pixelAt(image, 18, 18);
    };
    QCOMPARE(grip(), QColor(Qt::white));
    style.setAccentColor(OfficeStyle::AccentColorPink);
    QCOMPARE(grip(), QColor(Qt::gray));

    // The canvas is wider than the option's 20 by 20 rectangle, so the sample at 10, 10 is chosen
    // to lie inside what is painted. The option's palette is left at its default: the colour has
    // to come from the style's accent.
    QImage status = canvas(50, 20);
    QPainter painter(&status);
    style.drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(status, 10, 10), QColor(0xE671B8));
}

void tst_Office2013Style::keyTip()
{
    Office2013Style style;
    TextStyleOption option;
    option.rect = QRect(0, 0, 20, 18);
    option.text = QStringLiteral("H");
    option.state = QStyle::State_Enabled;
    // Light and Midlight get the same colour, so the sample near the corner holds whether it falls
    // on the border or on the fill. The count of red pixels then shows that the tip covers its
    // rectangle completely.
    option.palette.setColor(QPalette::Light, QColor(0x525252));
    option.palette.setColor(QPalette::Midlight, QColor(0x525252));
    option.palette.setColor(QPalette::ToolTipText, Qt::white);
    QImage image = canvas(20, 18, Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonKeyTip), &option, &painter, nullptr);
    painter.end();
    QCOMPARE(pixelAt(image, 1, 1), QColor(0x525252));
    QCOMPARE(countColor(image, Qt::red), 0);
}

void tst_Office2013Style::scrollBarsIgnored()
{
    Office2013Style style;
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 100, 14);
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.maximum = 10;
    option.subControls = QStyle::SC_All;
    Office2013StylePrivate &d = engine(style);
    QImage image = canvas(100, 14);
    QPainter painter(&image);
    // The starting point: with scroll bars not ignored the same call reports that it handled the
    // element. Without this the false results below could have another cause, such as an
    // unsuitable option.
    QVERIFY(d.drawScrollBar(&option, &painter, nullptr));
    style.setScrollBarsIgnored(true);
    // Each of the four drawing functions has to honour the setting by itself, since the style may
    // be asked for the bar as a whole or for a single part of it.
    QVERIFY(!d.drawScrollBar(&option, &painter, nullptr));
    QVERIFY(!d.drawScrollBarSlider(&option, &painter, nullptr));
    QVERIFY(!d.drawScrollBarAddSubLine(QStyle::CE_ScrollBarAddLine, &option, &painter, nullptr));
    QVERIFY(!d.drawScrollBarAddSubPage(QStyle::CE_ScrollBarAddPage, &option, &painter, nullptr));
    painter.end();
}

void tst_Office2013Style::selectedTabOpensIntoPage()
{
    Office2013Style style;
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 60, 24);
    tab.shape = QTabBar::RoundedNorth;
    tab.position = QStyleOptionTab::OnlyOneTab;
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    tab.palette.setColor(QPalette::Base, Qt::white);
    // Base, Window and Dark get three different colours, and the canvas a fourth. A white pixel
    // can therefore only come from Base, which is the page's colour.
    tab.palette.setColor(QPalette::Window, Qt::green);
    tab.palette.setColor(QPalette::Dark, Qt::black);
    QImage image = canvas(60, 60, Qt::red);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
    painter.end();
    // The tab's body and the strip under its bottom edge are the page's
    // colour, so the outline's lower line is covered...
    QCOMPARE(pixelAt(image, 30, 12), QColor(Qt::white));
    // The tab's last row is 23, so row 25 is already below it. White here means that the tab
    // paints past its own rectangle on purpose, to join up with the page.
    QCOMPARE(pixelAt(image, 30, 25), QColor(Qt::white));
    // ...and nothing is painted beyond a few rows below the tab.
    for (int y = 30; y < 60; ++y)
        QCOMPARE(pixelAt(image, 30, y), QColor(Qt::red));
}

// With QtWidgets in use this main() creates the QApplication that the widgets and styles above
// need. The moc file has to be included because classes with Q_OBJECT are declared in this source
// file and not in a header.
QTEST_MAIN(tst_Office2013Style)
#include "tst_office2013style.moc"
