// Every text of the ribbon whole at the font the application gives it: the
// ribbon bar (tabs, groups of buttons, a combo box and a spin box, a gallery
// with labels, a collapsed group's popup, the key tips), the status bar, the
// backstage and the ribbon's dialogs, at 9, 14 and 20 points, left to right
// and right to left, in English and in German. A text is cut when a part of
// its ink falls outside what its widget shows (a caption under the group's
// bottom edge, a label over a scroll bar, a button's text wider than the
// button) or when it is shortened with an ellipsis.
//
// The font reaches the ribbon as an application gives it: set before the
// window is made, set while the window shows, or set before the ribbon's
// style is installed; with and without an application style sheet that
// sets no font. The style hands the application's font on to the ribbon's
// own classes; where the style is not installed again, these tests do that
// for it.
#include <QtTest/QtTest>

#include "cuttextfinder.h"
#include "ribbontestutils.h"

#include "ribbonbackstageview.h"
#include "ribbonbackstagewidgets.h"
#include "ribbonbar.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonbuttoncontrols.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonkeytip.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonpopups_p.h"
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "toggleswitch.h"
#include "windowtitlebar.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The classes a style gives a font of their own.
const char *const ribbonFontClasses[] = { "RibbonBar", "RibbonStatusBar", "RibbonBackstageView", "RibbonMainWindow" };

// A sheet as applications set one: a few rules of spacing, no font.
QString ordinaryStyleSheet()
{
    return QStringLiteral("QLineEdit { padding: 2px; } QStatusBar QLabel { margin: 0 4px; }");
}

QFont pointFont(int points)
{
    QFont font = QApplication::font();
    font.setPointSize(points);
    return font;
}

// The application's font, and the ribbon's classes given it as the style
// gives it them.
void setApplicationFont(int points)
{
    // The ribbon's style first, which gives the classes their fonts as it
    // is installed.
    CommonStyle::ensureStyle();
    const QFont font = pointFont(points);
    QApplication::setFont(font);
    for (const char *name : ribbonFontClasses)
        QApplication::setFont(font, name);
}

// The application's font alone, as an application sets it: the style is
// left to hand it on to the ribbon's classes, or not, as it does.
void setOnlyApplicationFont(int points)
{
    QApplication::setFont(pointFont(points));
}

enum When { BeforeWindow, WhileShown, BeforeStyle, WhileShownByApplication };

const char *whenName(When when)
{
    switch (when) {
    case BeforeWindow:
        return "set before the window";
    case WhileShown:
        return "set while shown";
    case BeforeStyle:
        return "set before the style";
    case WhileShownByApplication:
        return "set while shown by the application alone";
    }
    return "";
}

// A window as an application builds one: a File button with a backstage,
// three pages, groups of large and small buttons, a combo box beside a spin
// box, a gallery with labels under its pictures, a quick access bar and a
// status bar.
struct TextWindow
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    RibbonBackstageView *backstage = nullptr;
    RibbonBackstagePage *info = nullptr;
    RibbonBackstagePage *options = nullptr;
    RibbonGroup *clipboard = nullptr;
    RibbonGroup *font = nullptr;
    RibbonGroup *styles = nullptr;
    QComboBox *fontName = nullptr;
    QSpinBox *fontSize = nullptr;
    RibbonGalleryControl *gallery = nullptr;
    RibbonStatusBar *statusBar = nullptr;
    QLabel *statusLabel = nullptr;

    TextWindow()
    {
        bar = window.ribbonBar();
        bar->addSystemButton(QStringLiteral("File"));
        backstage = new RibbonBackstageView(&window);
        info = new RibbonBackstagePage;
        info->setWindowTitle(QStringLiteral("Info"));
        auto *infoLayout = new QVBoxLayout(info);
        infoLayout->addWidget(new QLabel(QStringLiteral("Report, 12 pages, last saved today")));
        auto *protect = new RibbonBackstageButton;
        protect->setText(QStringLiteral("Protect Document"));
        protect->setIcon(testIcon());
        protect->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        infoLayout->addWidget(protect);
        infoLayout->addStretch(1);
        options = new RibbonBackstagePage;
        options->setWindowTitle(QStringLiteral("Options"));
        auto *optionsLayout = new QVBoxLayout(options);
        optionsLayout->addWidget(new QCheckBox(QStringLiteral("Show the start screen")));
        optionsLayout->addStretch(1);
        backstage->addPage(info);
        backstage->addPage(options);
        backstage->addSeparator();
        backstage->addAction(QIcon(), QStringLiteral("Save"));
        backstage->addAction(testIcon(), QStringLiteral("Print"));
        bar->systemButton()->setBackstage(backstage);

        RibbonPage *home = bar->addPage(QStringLiteral("Home"));
        bar->addPage(QStringLiteral("Insert"));
        bar->addPage(QStringLiteral("Page Layout"));
        clipboard = home->addGroup(QStringLiteral("Clipboard"));
        clipboard->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        clipboard->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
        clipboard->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        clipboard->addAction(testIcon(), QStringLiteral("Format Painter"), Qt::ToolButtonTextBesideIcon);
        font = home->addGroup(QStringLiteral("Typography"));
        fontName = new QComboBox;
        fontName->addItems({ QStringLiteral("Calibri"), QStringLiteral("Times New Roman") });
        font->addWidget(fontName);
        fontSize = new QSpinBox;
        fontSize->setRange(6, 96);
        fontSize->setValue(11);
        font->addWidget(fontSize);
        font->addWidget(new QCheckBox(QStringLiteral("Bold")));
        styles = home->addGroup(QStringLiteral("Styles"));
        gallery = new RibbonGalleryControl;
        auto *items = new RibbonGalleryGroup(gallery);
        items->setSize(QSize(64, 40));
        for (const char *text : { "Normal", "Title", "Quote", "Heading", "Emphasis", "Strong" })
            items->addItem(QString::fromLatin1(text), testIcon(QColor(0x5b, 0x9b, 0xd5)));
        gallery->widget()->setGalleryGroup(items);
        gallery->widget()->setLabelsVisible(true);
        gallery->widget()->setScrollAnimated(false);
        styles->addControl(gallery);
        bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Undo"));
        bar->quickAccessBar()->setVisible(true);

        statusBar = new RibbonStatusBar;
        statusLabel = new QLabel(QStringLiteral("Page 1 of 3"));
        statusBar->addWidget(statusLabel);
        statusBar->addAction(QStringLiteral("Words: 1,024"));
        auto *zoom = new RibbonSliderPane;
        zoom->setRange(10, 400);
        zoom->setValue(100);
        statusBar->addPermanentWidget(zoom);
        window.setStatusBar(statusBar);
        window.setCentralWidget(new QWidget);
    }

    bool show(int width, int height)
    {
        window.resize(width, height);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// The first faults, each once (QTest cuts a long message).
QString listed(QStringList faults)
{
    faults.removeDuplicates();
    const qsizetype shown = qMin<qsizetype>(faults.size(), 8);
    QString text = QStringLiteral("\n  ") + faults.mid(0, shown).join(QStringLiteral("\n  "));
    if (shown < faults.size())
        text += QStringLiteral("\n  and %1 more").arg(faults.size() - shown);
    return text;
}

// A window's cut texts once what it shows has been laid out, each told
// where it was seen. A layout pass hands the next one on through posted
// events: the texts are read again while they are cut, for a while.
QStringList cutTextsOf(QWidget *window, const QString &where)
{
    QStringList faults;
    QDeadlineTimer settled(2000);
    for (;;) {
        QCoreApplication::processEvents();
        faults = CutTextFinder::cutTexts(window);
        if (faults.isEmpty() || settled.hasExpired())
            break;
        QTest::qWait(20);
    }
    for (QString &fault : faults)
        fault.prepend(where + QStringLiteral(": "));
    return faults;
}

// The ribbon's own strings in German, from the library's translation.
class German
{
public:
    explicit German(bool on)
    {
        if (!on)
            return;
        m_loaded = m_translator.load(QStringLiteral("de_DE"), QStringLiteral(":/translations/ribbon"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~German()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace

class tst_RibbonTextFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ribbonWhole_data();
    void ribbonWhole();
    void backstageWhole_data();
    void backstageWhole();
    void fontFollowsEveryChange_data();
    void fontFollowsEveryChange();
    void contextCaptionsWhole_data();
    void contextCaptionsWhole();
    void dialogsWhole_data();
    void dialogsWhole();
    void customizePagesGrow_data();
    void customizePagesGrow();
    void titleRowWhole_data();
    void titleRowWhole();

private:
    void addFontRows();
    QFont m_systemFont;
    QString m_styleName;
};

void tst_RibbonTextFit::initTestCase()
{
    m_systemFont = QApplication::font();
    m_styleName = QApplication::style()->name();
}

void tst_RibbonTextFit::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonTextFit::cleanup()
{
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    qApp->setStyleSheet(QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The application's font set again drops every class's font as well.
    QApplication::setFont(m_systemFont);
}

void tst_RibbonTextFit::addFontRows()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("direction");
    for (int points : { 9, 14, 20 }) {
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            const QString name = QStringLiteral("%1 pt%2").arg(points).arg(
                direction == Qt::RightToLeft ? QStringLiteral(", right to left") : QString());
            QTest::newRow(qPrintable(name)) << points << int(direction);
        }
    }
}

void tst_RibbonTextFit::ribbonWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("sheet");
    for (int points : { 9, 14, 20 }) {
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            for (When when : { BeforeWindow, WhileShown, BeforeStyle, WhileShownByApplication }) {
                // Qt tells no widget of an application font equal to the
                // one it has.
                if (when == WhileShownByApplication && points == m_systemFont.pointSize())
                    continue;
                for (bool sheet : { false, true }) {
                    const QString name =
                        QStringLiteral("%1 pt%2, %3%4")
                            .arg(points)
                            .arg(direction == Qt::RightToLeft ? QStringLiteral(", right to left") : QString(),
                                 QLatin1String(whenName(when)),
                                 sheet ? QStringLiteral(", style sheet") : QString());
                    QTest::newRow(qPrintable(name)) << points << int(direction) << int(when) << sheet;
                }
            }
        }
    }
}

// The ribbon bar and the status bar at a width that shows every group
// whole, then at one that collapses groups (their popups opened), with the
// key tips shown.
void tst_RibbonTextFit::ribbonWhole()
{
    QFETCH(int, points);
    QFETCH(int, direction);
    QFETCH(int, when);
    QFETCH(bool, sheet);
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    if (sheet)
        qApp->setStyleSheet(ordinaryStyleSheet());
    std::unique_ptr<TextWindow> w;
    if (when == BeforeStyle) {
        // The application's font first, then the ribbon, which installs its
        // style over the plain one; the style hands the font on.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(pointFont(points));
        w = std::make_unique<TextWindow>();
    } else if (when == BeforeWindow) {
        setApplicationFont(points);
        w = std::make_unique<TextWindow>();
    } else {
        w = std::make_unique<TextWindow>();
    }
    QVERIFY(w->show(1500, 560));
    if (when == WhileShown)
        setApplicationFont(points);
    else if (when == WhileShownByApplication)
        setOnlyApplicationFont(points);
    QTRY_VERIFY(w->gallery->isVisible() && w->fontSize->isVisible());
    // The application's font is the ribbon's, its controls' included.
    if (when != BeforeStyle) {
        QTRY_COMPARE(w->bar->font().pointSize(), points);
        QTRY_COMPARE(w->statusBar->font().pointSize(), points);
        QTRY_COMPARE(w->clipboard->titleFont().pointSize(), points);
        QTRY_COMPARE(w->statusLabel->font().pointSize(), points);
        QTRY_COMPARE(w->bar->quickAccessBar()->font().pointSize(), points);
    }
    QTRY_COMPARE(w->fontSize->font().pointSize(), w->bar->font().pointSize());
    QCOMPARE(w->fontName->font().pointSize(), w->bar->font().pointSize());
    QStringList faults = cutTextsOf(&w->window, QStringLiteral("wide"));

    // Narrowed as far as the tabs stay whole: groups give way, and the
    // last ones collapse to a button, whose popup shows them.
    RibbonTabBar *tabs = RibbonBarPrivate::get(w->bar)->tabBar();
    const auto tabsWhole = [tabs] {
        for (int i = 0; i < tabs->count(); ++i) {
            const RibbonTab *tab = tabs->ribbonTabAt(i);
            if (tab->width() < tab->sizeHint().width())
                return false;
        }
        return true;
    };
    int narrow = qMax(w->window.minimumSizeHint().width(), tabs->sizeHint().width());
    for (; narrow < 1500; narrow += 20) {
        w->window.resize(narrow, 560);
        QTRY_COMPARE(w->window.width(), narrow);
        QApplication::processEvents();
        if (tabsWhole())
            break;
    }
    faults += cutTextsOf(&w->window, QStringLiteral("narrow"));
    for (RibbonGroup *group : { w->clipboard, w->font, w->styles }) {
        if (!group->isReduced())
            continue;
        RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->popup();
        popup->popup(group->mapToGlobal(QPoint(0, group->height())));
        QTRY_VERIFY(popup->isVisible());
        faults += cutTextsOf(popup, QStringLiteral("collapsed group's popup"));
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
    }

    // The key tips over the tabs and the quick access bar.
    RibbonKeyTipController *tips = RibbonBarPrivate::get(w->bar)->m_keyTipController;
    QVERIFY(tips != nullptr);
    w->window.activateWindow();
    tips->setShowing(true);
    QTRY_VERIFY(!tips->keyTips().isEmpty());
    for (RibbonKeyTip *tip : tips->keyTips()) {
        QTRY_VERIFY(tip->isVisible());
        faults += cutTextsOf(tip, QStringLiteral("key tip"));
    }
    tips->setShowing(false);
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

void tst_RibbonTextFit::backstageWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("sheet");
    for (int points : { 9, 14, 20 }) {
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            for (When when : { BeforeWindow, WhileShown, WhileShownByApplication }) {
                if (when == WhileShownByApplication && points == m_systemFont.pointSize())
                    continue;
                for (bool sheet : { false, true }) {
                    // The style's own hand-on is seen without a sheet.
                    if (sheet && when != WhileShownByApplication)
                        continue;
                    const QString name =
                        QStringLiteral("%1 pt%2, %3%4")
                            .arg(points)
                            .arg(direction == Qt::RightToLeft ? QStringLiteral(", right to left") : QString(),
                                 QLatin1String(whenName(when)),
                                 sheet ? QStringLiteral(", style sheet") : QString());
                    QTest::newRow(qPrintable(name)) << points << int(direction) << int(when) << sheet;
                }
            }
        }
    }
}

// The backstage open on each of its pages; the font set while it is open
// in the rows that set it while shown.
void tst_RibbonTextFit::backstageWhole()
{
    QFETCH(int, points);
    QFETCH(int, direction);
    QFETCH(int, when);
    QFETCH(bool, sheet);
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    if (sheet)
        qApp->setStyleSheet(ordinaryStyleSheet());
    if (when == BeforeWindow)
        setApplicationFont(points);
    TextWindow w;
    QVERIFY(w.show(1000, 600));
    w.backstage->open();
    QTRY_VERIFY(w.backstage->isVisible() && w.info->isVisible());
    if (when == WhileShown)
        setApplicationFont(points);
    else if (when == WhileShownByApplication)
        setOnlyApplicationFont(points);
    QTRY_COMPARE(w.backstage->font().pointSize(), points);
    QTRY_COMPARE(w.info->font().pointSize(), points);
    QStringList faults = cutTextsOf(&w.window, QStringLiteral("Info"));
    w.backstage->setActivePage(w.options);
    QTRY_VERIFY(w.options->isVisible());
    faults += cutTextsOf(&w.window, QStringLiteral("Options"));
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

void tst_RibbonTextFit::fontFollowsEveryChange_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::newRow("no style sheet") << false;
    QTest::newRow("style sheet") << true;
}

// A font preference an application applies at once, changed again and
// again while the window shows: every part of the ribbon takes each font,
// parts made in between included, and a font given back brings the ribbon
// back to its size at that font.
void tst_RibbonTextFit::fontFollowsEveryChange()
{
    QFETCH(bool, sheet);
    if (sheet)
        qApp->setStyleSheet(ordinaryStyleSheet());
    TextWindow w;
    auto *totals = new RibbonCheckBoxControl(QStringLiteral("Show totals"));
    w.font->addControl(totals);
    QVERIFY(w.show(1500, 600));
    QTRY_VERIFY(w.gallery->isVisible());
    QHash<int, int> barHeights;
    QHash<int, int> groupWidths;
    for (int points : { 14, 20, 9, 14, 20 }) {
        setOnlyApplicationFont(points);
        // A group added at this font, with a control of its own.
        RibbonGroup *later = w.bar->page(1)->addGroup(QStringLiteral("Added at %1 pt").arg(points));
        auto *laterBox = new QComboBox;
        laterBox->addItem(QStringLiteral("Standard invoice"));
        later->addWidget(laterBox);
        const QString at = QStringLiteral(" at %1 pt").arg(points);
        const QList<std::pair<QString, QWidget *>> parts = {
            { QStringLiteral("bar"), w.bar },
            { QStringLiteral("page"), w.bar->page(0) },
            { QStringLiteral("group"), w.clipboard },
            { QStringLiteral("combo box"), w.fontName },
            { QStringLiteral("check box control"), totals->widget() },
            { QStringLiteral("quick access bar"), w.bar->quickAccessBar() },
            { QStringLiteral("status bar"), w.statusBar },
            { QStringLiteral("status label"), w.statusLabel },
            { QStringLiteral("backstage"), w.backstage },
            { QStringLiteral("backstage page"), w.info },
            { QStringLiteral("group added later"), later },
            { QStringLiteral("its combo box"), laterBox },
        };
        const auto astray = [&parts, points] {
            QStringList names;
            for (const auto &part : parts) {
                if (part.second->font().pointSize() != points)
                    names << QStringLiteral("%1 (%2 pt)").arg(part.first).arg(part.second->font().pointSize());
            }
            return names.join(QStringLiteral(", "));
        };
        QTRY_VERIFY2(astray().isEmpty(), qPrintable(astray() + at));
        QTRY_COMPARE(w.clipboard->titleFont().pointSize(), points);
        QStringList faults = cutTextsOf(&w.window, QStringLiteral("Home") + at);
        QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
        if (barHeights.contains(points)) {
            QTRY_COMPARE(w.bar->height(), barHeights.value(points));
            QTRY_COMPARE(w.clipboard->width(), groupWidths.value(points));
        } else {
            barHeights.insert(points, w.bar->height());
            groupWidths.insert(points, w.clipboard->width());
        }
        delete later;
    }
}

void tst_RibbonTextFit::contextCaptionsWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("shownLater");
    for (int points : { 9, 14 }) {
        for (bool later : { false, true }) {
            const QString name = QStringLiteral("%1 pt, %2")
                                     .arg(points)
                                     .arg(later ? QStringLiteral("pages shown after the window")
                                                : QStringLiteral("pages shown with the window"));
            QTest::newRow(qPrintable(name)) << points << later;
        }
    }
}

// Two contextual pages of two contexts whose captions are wider than their
// tabs' titles, shown as a selection calls for them: each caption whole.
void tst_RibbonTextFit::contextCaptionsWhole()
{
    QFETCH(int, points);
    QFETCH(bool, shownLater);
    setApplicationFont(points);
    TextWindow w;
    RibbonPage *draw = w.bar->addPage(QStringLiteral("Draw"));
    draw->setContextTitle(QStringLiteral("Drawing Tools"));
    draw->setContextColor(Orvane::ContextColorOrange);
    draw->addGroup(QStringLiteral("Shapes"))->addAction(testIcon(), QStringLiteral("Line"), Qt::ToolButtonTextUnderIcon);
    RibbonPage *table = w.bar->addPage(QStringLiteral("Table"));
    table->setContextTitle(QStringLiteral("Table Tools"));
    table->setContextColor(Orvane::ContextColorBlue);
    table->addGroup(QStringLiteral("Rows"))->addAction(testIcon(), QStringLiteral("Insert"), Qt::ToolButtonTextUnderIcon);
    if (shownLater) {
        draw->setVisible(false);
        table->setVisible(false);
    }
    QVERIFY(w.show(1200, 560));
    if (shownLater) {
        draw->setVisible(true);
        table->setVisible(true);
    }
    RibbonTabBar *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
    QTRY_VERIFY(tabs->ribbonTabAt(3)->isVisible() && tabs->ribbonTabAt(4)->isVisible());
    const QStringList faults = cutTextsOf(&w.window, QStringLiteral("contextual pages"));
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
    // Laid out, the ribbon rests: no pass hands on another.
    const int passes = RibbonBarPrivate::get(w.bar)->m_layoutPassCount;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(RibbonBarPrivate::get(w.bar)->m_layoutPassCount, passes);
}

void tst_RibbonTextFit::dialogsWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("german");
    for (bool german : { false, true }) {
        for (int points : { 9, 14, 20 }) {
            for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
                const QString name =
                    QStringLiteral("%1 pt%2%3")
                        .arg(points)
                        .arg(direction == Qt::RightToLeft ? QStringLiteral(", right to left") : QString(),
                             german ? QStringLiteral(", German") : QString());
                QTest::newRow(qPrintable(name)) << points << int(direction) << german;
            }
        }
    }
}

// Each page of the customize dialog as it opens, and the rename dialog
// its ribbon page opens.
void tst_RibbonTextFit::dialogsWhole()
{
    QFETCH(int, points);
    QFETCH(int, direction);
    QFETCH(bool, german);
    const German language(german);
    QCOMPARE(language.loaded(), german);
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    setApplicationFont(points);
    TextWindow w;
    QVERIFY(w.show(1000, 600));
    RibbonCustomizeDialog *dialog = w.bar->customizeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QStringList faults;
    RibbonBarCustomizePage *ribbonPage = nullptr;
    for (int i = 0; i < dialog->pageCount(); ++i) {
        dialog->setCurrentPageIndex(i);
        QWidget *page = dialog->pageByIndex(i);
        QTRY_VERIFY(page->isVisible());
        faults += cutTextsOf(dialog, page->windowTitle());
        if (auto *candidate = qobject_cast<RibbonBarCustomizePage *>(page))
            ribbonPage = candidate;
    }
    QVERIFY(ribbonPage != nullptr);
    dialog->setCurrentPage(ribbonPage);

    // The rename dialog, opened on the first page of the ribbon tree.
    auto *tree = ribbonPage->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
    auto *rename = ribbonPage->findChild<QPushButton *>(QStringLiteral("renameButton"));
    QVERIFY(tree != nullptr && rename != nullptr);
    QTRY_VERIFY(tree->topLevelItemCount() > 0);
    tree->setCurrentItem(tree->topLevelItem(0));
    QTRY_VERIFY(rename->isEnabled());
    bool renameSeen = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == dialog)
            return;
        renameSeen = QTest::qWaitForWindowExposed(modal);
        faults += cutTextsOf(modal, QStringLiteral("rename"));
        modal->close();
    });
    rename->click();
    QVERIFY(renameSeen);
    dialog->reject();
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

void tst_RibbonTextFit::customizePagesGrow_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("whileOpen");
    for (bool german : { false, true }) {
        for (int points : { 9, 14 }) {
            const QString language = german ? QStringLiteral(", German") : QString();
            QTest::newRow(qPrintable(QStringLiteral("%1 pt%2").arg(points).arg(language))) << points << german << false;
        }
        QTest::newRow(qPrintable(QStringLiteral("14 pt set while open%1").arg(german ? QStringLiteral(", German") : QString())))
            << 14 << german << true;
    }
}

// Each page is at least 600 by 380 and at least what its layout needs; the
// dialog opens at two fifths of the screen or larger when it needs more;
// every button, label and check box on the pages is as large as its text
// asks.
void tst_RibbonTextFit::customizePagesGrow()
{
    QFETCH(int, points);
    QFETCH(bool, german);
    QFETCH(bool, whileOpen);
    const German language(german);
    QCOMPARE(language.loaded(), german);
    if (!whileOpen)
        setApplicationFont(points);
    TextWindow w;
    QVERIFY(w.show(1000, 600));
    RibbonCustomizeDialog *dialog = w.bar->customizeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (whileOpen)
        setApplicationFont(points);
    const QRect screen = dialog->screen()->availableGeometry();
    const QSize fifths((2 * screen.width()) / 5, (2 * screen.height()) / 5);
    QTRY_VERIFY(dialog->width() >= dialog->minimumSizeHint().width()
                && dialog->height() >= dialog->minimumSizeHint().height());
    QVERIFY(dialog->width() >= fifths.width() && dialog->height() >= fifths.height());
    for (int i = 0; i < dialog->pageCount(); ++i) {
        dialog->setCurrentPageIndex(i);
        QWidget *page = dialog->pageByIndex(i);
        QTRY_VERIFY(page->isVisible());
        QVERIFY(page->layout() != nullptr);
        QTRY_COMPARE(page->font().pointSize(), points);
        const auto wanted = [page] { return QSize(600, 380).expandedTo(page->layout()->totalMinimumSize()); };
        QTRY_COMPARE(page->minimumSize(), wanted());
        QTRY_VERIFY(page->width() >= wanted().width() && page->height() >= wanted().height());
        // Laid out once the layout requests are over.
        const auto squeezed = [page] {
            for (QWidget *child : page->findChildren<QWidget *>()) {
                const bool texted =
                    qobject_cast<QAbstractButton *>(child) != nullptr || qobject_cast<QLabel *>(child) != nullptr;
                if (!texted || !child->isVisible())
                    continue;
                const QSize least = child->minimumSizeHint();
                if (child->width() < least.width() || child->height() < least.height())
                    return QStringLiteral("%1 %2: %3x%4 for %5x%6")
                        .arg(page->windowTitle(), child->objectName())
                        .arg(child->width())
                        .arg(child->height())
                        .arg(least.width())
                        .arg(least.height());
            }
            return QString();
        };
        QTRY_VERIFY2(squeezed().isEmpty(), qPrintable(squeezed()));
        // At the system's font in English the least size holds the page.
        if (points == 9 && !german)
            QCOMPARE(page->minimumSize(), QSize(600, 380));
    }
    dialog->reject();
}

void tst_RibbonTextFit::titleRowWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("whileShown");
    QTest::addColumn<bool>("frame");
    for (bool frame : { false, true }) {
        const char *where = frame ? "in the window's caption" : "in the ribbon";
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            const char *mirrored = direction == Qt::RightToLeft ? ", right to left" : "";
            QTest::addRow("%s, the system's font%s", where, mirrored) << 0 << int(direction) << false << frame;
            for (int points : { 8, 14, 20 }) {
                for (bool whileShown : { false, true }) {
                    QTest::addRow("%s, %d pt %s%s", where, points,
                                  whileShown ? "set while shown" : "set before the window", mirrored)
                        << points << int(direction) << whileShown << frame;
                }
            }
        }
    }
}

// The title row, in the ribbon or in the window's caption, grows to hold
// the Simplified Ribbon switch, the quick access bar and the window's title
// at the application's font, set before the window is made or while it
// shows; at the system's font it keeps the style's caption height.
void tst_RibbonTextFit::titleRowWhole()
{
    QFETCH(int, points);
    QFETCH(int, direction);
    QFETCH(bool, whileShown);
    QFETCH(bool, frame);
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    if (points > 0 && !whileShown)
        setApplicationFont(points);
    TextWindow w;
    w.window.setWindowTitle(QStringLiteral("Quarterly report"));
    if (frame) {
        w.bar->setFrameThemeEnabled(true);
        QVERIFY(w.bar->isFrameThemeEnabled());
    }
    QVERIFY(w.show(1200, 500));
    if (points > 0 && whileShown)
        setApplicationFont(points);
    if (points > 0)
        QTRY_COMPARE(w.bar->font().pointSize(), points);
    RibbonTitleBarWidget *row = RibbonBarPrivate::get(w.bar)->titleBarWidget();
    auto *toggle = row->findChild<ToggleSwitch *>();
    QVERIFY(toggle != nullptr);
    QTRY_VERIFY(toggle->isVisible());
    const int fixed = w.window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w.window);
    WindowTitleBar *caption = WindowTitleBar::find(&w.window);
    QCOMPARE(caption != nullptr && caption->isVisible(), frame);
    // The switch at its size, within the row.
    const auto squeezed = [&] {
        const QRect place(toggle->mapTo(row, QPoint(0, 0)), toggle->size());
        if (toggle->height() < toggle->sizeHint().height() || !row->rect().contains(place))
            return QStringLiteral("the switch %1 high (wants %2) at %3 in a row %4 high")
                .arg(toggle->height())
                .arg(toggle->sizeHint().height())
                .arg(place.top())
                .arg(row->height());
        return QString();
    };
    QTRY_VERIFY2(squeezed().isEmpty(), qPrintable(squeezed()));
    QStringList faults = cutTextsOf(&w.window, QStringLiteral("window"));
    // The row in the caption is drawn there, where no child of the window
    // shows it: it is read on its own as well.
    if (frame)
        faults += cutTextsOf(row, QStringLiteral("title row"));
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
    if (points == 0) {
        if (frame)
            QCOMPARE(caption->titleHeight(), fixed);
        else
            QCOMPARE(row->height(), fixed);
    }
}

QTEST_MAIN(tst_RibbonTextFit)
#include "tst_ribbontextfit.moc"
