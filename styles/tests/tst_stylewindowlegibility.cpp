// What an application shows besides its main window, under every style and
// theme, looked at as a user reads it: a dialog and a message box, tab
// widgets, an MDI area with its sub-windows normal, maximized and tabbed,
// tool bars with checked buttons and their overflow, item views, the grid's
// footer and the standard icons. Text reads at 4.5:1 against what lies
// under it, glyphs and the cues of a state at 3:1.
//
// Each window lives through the whole sweep, as an application's windows
// live through a user's style and theme switches.
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "gridviewoptions.h"
#include "legibilitysupport.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

using namespace LegibilitySupport;

// Text reads at 4.5:1, a glyph or the cue of a state at 3:1.
constexpr double textMinimum = 4.5;
constexpr double glyphMinimum = 3.0;

// Plain Fusion (style -1) is Qt's own: its controls are only checked to
// show; the suite's controls read under it as under any style.
double textMinimumFor(int style)
{
    return style < 0 ? 1.5 : textMinimum;
}

double glyphMinimumFor(int style)
{
    return style < 0 ? 1.5 : glyphMinimum;
}

// A text a user reads, and how to draw it and leave it out in place.
struct TextSite
{
    QString name;
    QWidget *widget = nullptr;
    std::function<void(bool)> show;
    // Where in the widget the text lies (its whole rectangle when null): a
    // text over other texts is measured apart from them.
    QRect area;
};

// Keeps the widgets at the size they have, so that a text left out moves
// nothing; they get their own size limits back when it goes.
class Steady
{
public:
    explicit Steady(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets) {
            if (m_limits.contains(widget))
                continue;
            m_limits.insert(widget, { widget->minimumSize(), widget->maximumSize() });
            widget->setFixedSize(widget->size());
        }
    }
    ~Steady()
    {
        for (auto it = m_limits.cbegin(); it != m_limits.cend(); ++it) {
            it.key()->setMinimumSize(it.value().first);
            it.key()->setMaximumSize(it.value().second);
        }
    }
    Q_DISABLE_COPY(Steady)

private:
    QHash<QWidget *, QPair<QSize, QSize>> m_limits;
};

// The texts of one window, drawn together and left out together: one
// picture of the window for each, every text measured in its own place.
QStringList readTexts(QWidget *window, const QList<TextSite> &sites, double minimum)
{
    QList<QWidget *> widgets;
    for (const TextSite &site : sites)
        widgets.append(site.widget);
    const Steady steady(widgets);
    for (const TextSite &site : sites)
        site.show(false);
    const QImage plain = window->grab().toImage();
    for (const TextSite &site : sites)
        site.show(true);
    const QImage shown = window->grab().toImage();
    QStringList faults;
    for (const TextSite &site : sites) {
        const QRect local = site.area.isNull() ? site.widget->rect() : site.area;
        const QRect area = devicePixels(local.translated(site.widget->mapTo(window, QPoint(0, 0))), plain);
        const TextContrast measured = strongestChange(plain, shown, area);
        if (measured.ratio < minimum)
            faults << QStringLiteral("%1: %2").arg(site.name, measured.describe());
    }
    return faults;
}

// A glyph in its place: at the minimum against the ground it stands on and
// large enough to be told what it is, at least the given logical pixels
// across (and down, for those that are no line); a title bar's glyphs are
// five or more.
enum GlyphShape { Shape, Line };

bool tooFaintOrSmall(const GlyphInk &ink, qreal ratio, double minimum, GlyphShape shape, int least = 5)
{
    const int device = qRound(least * ratio);
    return ink.ratio < minimum || ink.extent.width() < device || (shape == Shape && ink.extent.height() < device);
}

QString glyphFault(const QString &name, const QImage &image, const QRect &logical, double minimum,
                   GlyphShape shape = Shape, int least = 5)
{
    const QRect area = devicePixels(logical, image);
    if (area.isEmpty())
        return name + QStringLiteral(": no place to draw in");
    const GlyphInk ink = inkIn(image, area);
    if (tooFaintOrSmall(ink, image.devicePixelRatio(), minimum, shape, least))
        return QStringLiteral("%1: %2 in %3 x %4").arg(name, ink.describe()).arg(area.width()).arg(area.height());
    return QString();
}

// A text told from the fill it stands on without drawing it again: the
// strongest ink in the band across the middle of its place. For tabs,
// whose places are laid out by their texts.
QString inkTextFault(const QString &name, const QImage &image, const QRect &logical, const QFont &font,
                     double minimum)
{
    const int height = QFontMetrics(font).height();
    QRect band = logical.adjusted(4, 0, -4, 0);
    band.setTop(logical.center().y() - height / 2);
    band.setHeight(height);
    const QRect area = devicePixels(band.intersected(logical), image);
    const GlyphInk ink = inkIn(image, area);
    if (ink.ratio < minimum)
        return QStringLiteral("%1: %2").arg(name, ink.describe());
    return QString();
}

// A tab's place but for its close button.
QRect tabTextPlace(QTabBar *bar, int index)
{
    QRect place = bar->tabRect(index);
    if (const QWidget *close = bar->tabButton(index, QTabBar::RightSide))
        place.setRight(close->geometry().left() - 2);
    if (const QWidget *close = bar->tabButton(index, QTabBar::LeftSide))
        place.setLeft(close->geometry().right() + 2);
    return place;
}

QWidget *tabCloseButton(QTabBar *bar, int index)
{
    if (QWidget *close = bar->tabButton(index, QTabBar::RightSide))
        return close;
    return bar->tabButton(index, QTabBar::LeftSide);
}

// A state told from another by a cue at glyphMinimum: an outline round the
// control, a fill, an accent bar or text of another colour, as many pixels
// at least as a line across the control's height.
QString cueFault(const QString &name, const QImage &before, const QImage &after)
{
    const int cue = changedAt(before, after, glyphMinimum).size();
    if (cue >= after.height())
        return QString();
    return QStringLiteral("%1: %2 pixels differ from the plain state at 3:1 (best %3)")
        .arg(name)
        .arg(cue)
        .arg(strongestChange(before, after).describe());
}

void addFault(QStringList &faults, const QString &fault)
{
    if (!fault.isEmpty())
        faults << fault;
}

// A preferences dialog and the message box that asks before closing.
struct Dialogs
{
    QDialog dialog;
    QLabel *label = nullptr;
    QLineEdit *edit = nullptr;
    QCheckBox *check = nullptr;
    QRadioButton *chosen = nullptr;
    QRadioButton *other = nullptr;
    QGroupBox *group = nullptr;
    QCheckBox *inGroup = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QMessageBox box;

    Dialogs()
    {
        dialog.setWindowTitle(QStringLiteral("Preferences"));
        auto *layout = new QVBoxLayout(&dialog);
        label = new QLabel(QStringLiteral("Document name:"));
        edit = new QLineEdit(QStringLiteral("Report"));
        check = new QCheckBox(QStringLiteral("Remember this choice"));
        chosen = new QRadioButton(QStringLiteral("Portrait"));
        chosen->setChecked(true);
        other = new QRadioButton(QStringLiteral("Landscape"));
        group = new QGroupBox(QStringLiteral("Printing"));
        auto *inner = new QVBoxLayout(group);
        inGroup = new QCheckBox(QStringLiteral("Print in colour"));
        inGroup->setChecked(true);
        inner->addWidget(inGroup);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        ok = buttons->button(QDialogButtonBox::Ok);
        cancel = buttons->button(QDialogButtonBox::Cancel);
        for (QWidget *widget : std::initializer_list<QWidget *>{ label, edit, check, chosen, other, group, buttons })
            layout->addWidget(widget);
        dialog.resize(320, 300);

        box.setWindowTitle(QStringLiteral("Report"));
        box.setText(QStringLiteral("Save changes to Report.docx?"));
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setModal(false);
    }

    QLabel *boxText() const { return box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); }
};

// A text view's own setter as a site's show().
template<typename Widget>
std::function<void(bool)> texted(Widget *widget, const QString &text)
{
    return [widget, text](bool on) { widget->setText(on ? text : QString()); };
}

// Settings pages in a tab widget and documents in a closable tab widget in
// document mode.
struct Tabs
{
    QWidget window;
    QTabWidget *pages = nullptr;
    QTabWidget *documents = nullptr;

    Tabs()
    {
        auto *layout = new QVBoxLayout(&window);
        pages = new QTabWidget;
        documents = new QTabWidget;
        documents->setDocumentMode(true);
        documents->setTabsClosable(true);
        for (QTabWidget *tabs : { pages, documents }) {
            for (const char *title : { "General", "Advanced", "Fonts" })
                tabs->addTab(new QLabel(QStringLiteral("Page")), QString::fromLatin1(title));
            layout->addWidget(tabs);
        }
        window.resize(420, 300);
    }
};

// An editor's MDI area under a menu bar.
struct Mdi
{
    QMainWindow window;
    QMdiArea *area = nullptr;
    QList<QMdiSubWindow *> documents;

    Mdi()
    {
        window.menuBar()->addMenu(QStringLiteral("File"));
        window.menuBar()->addMenu(QStringLiteral("Edit"));
        area = new QMdiArea;
        for (const char *title : { "Report", "Notes" }) {
            QMdiSubWindow *sub = area->addSubWindow(new QTextEdit);
            sub->setWindowTitle(QString::fromLatin1(title));
            sub->resize(240, 170);
            documents.append(sub);
        }
        window.setCentralWidget(area);
        window.resize(560, 420);
    }
};

// Tool bars with checked buttons, one too narrow for its commands.
struct Bars
{
    QWidget window;
    QToolBar *format = nullptr;
    QToolButton *bold = nullptr;
    QToolButton *italic = nullptr;
    QToolBar *narrow = nullptr;

    Bars()
    {
        auto *layout = new QVBoxLayout(&window);
        format = new QToolBar;
        format->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction *boldAction = format->addAction(QStringLiteral("Bold"));
        boldAction->setCheckable(true);
        boldAction->setChecked(true);
        QAction *italicAction = format->addAction(QStringLiteral("Italic"));
        italicAction->setCheckable(true);
        bold = qobject_cast<QToolButton *>(format->widgetForAction(boldAction));
        italic = qobject_cast<QToolButton *>(format->widgetForAction(italicAction));
        narrow = new QToolBar;
        narrow->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const char *text : { "Cut", "Copy", "Paste", "Undo", "Redo", "Find", "Replace" })
            narrow->addAction(QString::fromLatin1(text));
        narrow->setFixedWidth(110);
        layout->addWidget(format);
        layout->addWidget(narrow);
        layout->addStretch();
        window.resize(320, 140);
    }

    QToolButton *overflow() const { return narrow->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")); }
};

// A file list in each of Qt's item views: a selected row, sizes aligned right.
struct Views
{
    QWidget window;
    QStandardItemModel model;
    QTreeView *tree = nullptr;
    QTableView *table = nullptr;
    QListView *list = nullptr;
    QStandardItemModel listModel;

    Views()
    {
        const char *names[] = { "Report.docx", "Notes.txt", "Summary.xlsx" };
        const char *sizes[] = { "12 kB", "3 kB", "48 kB" };
        model.setColumnCount(2);
        for (int row = 0; row < 3; ++row) {
            auto *size = new QStandardItem(QString::fromLatin1(sizes[row]));
            size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model.appendRow({ new QStandardItem(QString::fromLatin1(names[row])), size });
            auto *entry = new QStandardItem(QString::fromLatin1(row == 2 ? sizes[0] : names[row]));
            if (row == 2)
                entry->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            listModel.appendRow(entry);
        }
        auto *layout = new QVBoxLayout(&window);
        tree = new QTreeView;
        tree->setRootIsDecorated(false);
        table = new QTableView;
        list = new QListView;
        tree->setModel(&model);
        table->setModel(&model);
        list->setModel(&listModel);
        for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{ tree, table, list }) {
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(view);
        }
        tree->setColumnWidth(0, 150);
        tree->setColumnWidth(1, 150);
        table->setColumnWidth(0, 150);
        table->setColumnWidth(1, 150);
        window.resize(360, 480);
    }
};

// A grid with totals in its footer.
struct Footer
{
    Grid grid;
    GridTableView *view = nullptr;
    QStandardItemModel model;

    Footer() : model(5, 2)
    {
        for (int row = 0; row < 5; ++row) {
            model.setData(model.index(row, 0), QStringLiteral("Item %1").arg(row + 1));
            model.setData(model.index(row, 1), (row + 1) * 10);
        }
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        view->options().setFooterSummaryVisible(true);
        // The first column's count keeps the footer while the total comes and goes.
        column(0)->setFooterSummary(GridSummary::Count);
        column(1)->setFooterSummary(GridSummary::Sum);
        grid.resize(360, 260);
    }

    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
};

// Tab bars with more tabs than they show: a tab widget, a plain tab bar and
// a tabbed MDI area, each in document mode and not.
struct Overflow
{
    QWidget window;
    QList<QTabBar *> bars;
    QStringList kinds;

    Overflow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (bool document : { false, true }) {
            const QString mode = document ? QStringLiteral(" in document mode") : QString();
            auto *pages = new QTabWidget;
            pages->setDocumentMode(document);
            pages->setTabsClosable(document);
            for (int i = 0; i < 12; ++i)
                pages->addTab(new QLabel(QStringLiteral("Page")), QStringLiteral("Page %1").arg(i + 1));
            layout->addWidget(pages);
            bars << pages->tabBar();
            kinds << QStringLiteral("tab widget") + mode;

            auto *plain = new QTabBar;
            plain->setDocumentMode(document);
            for (int i = 0; i < 12; ++i)
                plain->addTab(QStringLiteral("Sheet %1").arg(i + 1));
            layout->addWidget(plain);
            bars << plain;
            kinds << QStringLiteral("tab bar") + mode;

            auto *area = new QMdiArea;
            area->setViewMode(QMdiArea::TabbedView);
            area->setDocumentMode(document);
            area->setTabsClosable(true);
            for (int i = 0; i < 5; ++i) {
                QMdiSubWindow *sub = area->addSubWindow(new QTextEdit);
                sub->setWindowTitle(QStringLiteral("Quarterly report %1.docx").arg(i + 1));
                sub->show();
            }
            layout->addWidget(area);
            bars << area->findChild<QTabBar *>();
            kinds << QStringLiteral("tabbed MDI area") + mode;
        }
        window.resize(340, 760);
    }
};

QToolButton *scrollButton(QTabBar *bar, const char *name)
{
    QToolButton *button = bar->findChild<QToolButton *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    return button != nullptr && button->isVisible() && !button->geometry().isEmpty() ? button : nullptr;
}

// A picture of a child as it shows in its window.
QImage shownAt(QWidget *window, QWidget *child, const QImage &whole)
{
    return whole.copy(devicePixels(QRect(child->mapTo(window, QPoint(0, 0)), child->size()), whole));
}

// Qt's smaller controls a window holds besides its main ones.
class ShownSpinBox : public QSpinBox
{
public:
    using QSpinBox::initStyleOption;
};

class ShownScrollBar : public QScrollBar
{
public:
    using QScrollBar::initStyleOption;
};

struct Extras
{
    QWidget window;
    QTabWidget *documents = nullptr;
    QToolBox *toolBox = nullptr;
    QScrollArea *scrollArea = nullptr;
    ShownScrollBar *scrollBar = nullptr;
    ShownSpinBox *spin = nullptr;

    Extras()
    {
        auto *layout = new QVBoxLayout(&window);
        documents = new QTabWidget;
        documents->setTabsClosable(true);
        for (const char *title : { "Report", "Notes", "Summary" })
            documents->addTab(new QLabel(QStringLiteral("Page")), QString::fromLatin1(title));
        toolBox = new QToolBox;
        toolBox->addItem(new QLabel(QStringLiteral("Shapes")), QStringLiteral("Shapes"));
        toolBox->addItem(new QLabel(QStringLiteral("Colours")), QStringLiteral("Colours"));
        scrollArea = new QScrollArea;
        auto *inner = new QLabel(QStringLiteral("A long page"));
        inner->setFixedSize(800, 800);
        scrollArea->setWidget(inner);
        scrollBar = new ShownScrollBar;
        scrollArea->setVerticalScrollBar(scrollBar);
        scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        spin = new ShownSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        for (QWidget *widget : std::initializer_list<QWidget *>{ documents, toolBox, scrollArea, spin })
            layout->addWidget(widget);
        window.resize(320, 520);
    }
};

// The title-bar option a sub-window's caption is drawn with.
QStyleOptionTitleBar captionOption(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = sub->windowTitle();
    option.icon = sub->windowIcon();
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.subControls = QStyle::SC_All;
    if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub)
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    // As the sub-window lays its title bar out: inside its border, if any.
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    const int border = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &option, sub) ? 0 : 4;
    option.rect = QRect(border, border, sub->width() - 2 * border, height);
    return option;
}

} // namespace

class tst_StyleWindowLegibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dialogsRead_data();
    void dialogsRead();
    void tabsRead_data();
    void tabsRead();
    void mdiReads_data();
    void mdiReads();
    void toolBarsRead_data();
    void toolBarsRead();
    void itemViewsRead_data();
    void itemViewsRead();
    void gridFooterReads_data();
    void gridFooterReads();
    void standardIconsShow_data();
    void standardIconsShow();
    void overflowingTabsScroll_data();
    void overflowingTabsScroll();
    void extraControlsShow_data();
    void extraControlsShow();
    void cleanupTestCase();

private:
    // Each kept through every row: each row switches the style under it.
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Tabs> m_tabs;
    std::unique_ptr<Mdi> m_mdi;
    std::unique_ptr<Bars> m_bars;
    std::unique_ptr<Views> m_views;
    std::unique_ptr<Footer> m_footer;
    std::unique_ptr<Overflow> m_overflow;
    std::unique_ptr<Extras> m_extras;
    std::unique_ptr<QMainWindow> m_iconBar;
    QString m_iconStyle;
};

void tst_StyleWindowLegibility::cleanupTestCase()
{
    m_dialogs.reset();
    m_tabs.reset();
    m_mdi.reset();
    m_bars.reset();
    m_overflow.reset();
    m_extras.reset();
    m_iconBar.reset();
    m_views.reset();
    m_footer.reset();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleWindowLegibility::dialogsRead_data()
{
    addStyleRows(true);
}

// The labels, boxes, buttons and group titles of a dialog and the question
// and buttons of a message box.
void tst_StyleWindowLegibility::dialogsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_dialogs) {
        m_dialogs = std::make_unique<Dialogs>();
        m_dialogs->dialog.show();
        m_dialogs->box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_dialogs->dialog));
        QVERIFY(QTest::qWaitForWindowExposed(&m_dialogs->box));
    }
    Dialogs &d = *m_dialogs;
    installRow(style, theme);
    // The title lies above the group's first control.
    const QRect title(0, 0, d.group->width(), d.inGroup->y());
    const QList<TextSite> dialog = {
        { QStringLiteral("dialog label"), d.label, texted(d.label, QStringLiteral("Document name:")) },
        { QStringLiteral("dialog line edit"), d.edit, texted(d.edit, QStringLiteral("Report")) },
        { QStringLiteral("dialog check box"), d.check, texted(d.check, QStringLiteral("Remember this choice")) },
        { QStringLiteral("dialog checked radio button"), d.chosen, texted(d.chosen, QStringLiteral("Portrait")) },
        { QStringLiteral("dialog radio button"), d.other, texted(d.other, QStringLiteral("Landscape")) },
        { QStringLiteral("group title"), d.group,
          [&d](bool on) { d.group->setTitle(on ? QStringLiteral("Printing") : QStringLiteral(" ")); }, title },
        { QStringLiteral("check box in a group"), d.inGroup, texted(d.inGroup, QStringLiteral("Print in colour")) },
        { QStringLiteral("default button"), d.ok, texted(d.ok, QStringLiteral("OK")) },
        { QStringLiteral("button"), d.cancel, texted(d.cancel, QStringLiteral("Cancel")) },
    };
    QStringList faults = readTexts(&d.dialog, dialog, textMinimumFor(style));
    QLabel *question = d.boxText();
    QVERIFY(question != nullptr);
    QList<TextSite> box = { { QStringLiteral("message box question"), question,
                              texted(question, QStringLiteral("Save changes to Report.docx?")) } };
    for (QAbstractButton *button : d.box.buttons()) {
        const QString text = button->text();
        box.append({ QStringLiteral("message box button \"%1\"").arg(text), button, texted(button, text) });
    }
    faults += readTexts(&d.box, box, textMinimumFor(style));
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::tabsRead_data()
{
    addStyleRows(true);
}

// The selected tab and the others, of a tab widget and of a closable one
// in document mode, read on their fills; the selected tab's close button
// shows on it.
void tst_StyleWindowLegibility::tabsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_tabs) {
        m_tabs = std::make_unique<Tabs>();
        m_tabs->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_tabs->window));
    }
    installRow(style, theme);
    QStringList faults;
    for (QTabWidget *tabs : { m_tabs->pages, m_tabs->documents }) {
        const QString kind = tabs->documentMode() ? QStringLiteral("document tab") : QStringLiteral("tab");
        QTabBar *bar = tabs->tabBar();
        const QImage image = grabbed(bar);
        addFault(faults, inkTextFault(QStringLiteral("selected %1").arg(kind), image, tabTextPlace(bar, 0), bar->font(),
                                      textMinimumFor(style)));
        addFault(faults, inkTextFault(QStringLiteral("other %1").arg(kind), image, tabTextPlace(bar, 1), bar->font(),
                                      textMinimumFor(style)));
        if (QWidget *close = tabCloseButton(bar, 0)) {
            addFault(faults, glyphFault(QStringLiteral("close button of the selected %1").arg(kind), image,
                                        close->geometry(), glyphMinimumFor(style)));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::mdiReads_data()
{
    addStyleRows(true);
}

// An MDI area as an editor shows it: sub-windows with their captions, the
// active one maximized with its buttons in the menu bar, then the documents
// as tabs.
void tst_StyleWindowLegibility::mdiReads()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_mdi) {
        m_mdi = std::make_unique<Mdi>();
        m_mdi->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_mdi->window));
    }
    Mdi &m = *m_mdi;
    installRow(style, theme);
    m.area->setViewMode(QMdiArea::SubWindowView);
    for (QMdiSubWindow *sub : std::as_const(m.documents))
        sub->showNormal();
    m.area->tileSubWindows();
    m.area->setActiveSubWindow(m.documents.first());
    QTRY_COMPARE(m.area->activeSubWindow(), m.documents.first());
    QStringList faults;

    // The active caption: its title and each of its buttons.
    QMdiSubWindow *active = m.documents.first();
    const QStyleOptionTitleBar caption = captionOption(active);
    const QRect label = active->style()->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarLabel, active);
    const QImage sub = grabbed(active);
    if (qEnvironmentVariableIsSet("DUMP")) sub.copy(0, 0, sub.width(), 40).scaled(sub.width() * 3, 120).save(QStringLiteral("/tmp/dump/%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    // The caption's title is told from its fill: a sub-window keeps showing
    // a title it once had.
    addFault(faults, inkTextFault(QStringLiteral("active caption"), sub, label,
                                  QApplication::font("QMdiSubWindowTitleBar"), textMinimumFor(style)));
    const struct
    {
        const char *name;
        QStyle::SubControl control;
        GlyphShape shape;
    } buttons[] = {
        { "caption's close button", QStyle::SC_TitleBarCloseButton, Shape },
        { "caption's maximize button", QStyle::SC_TitleBarMaxButton, Shape },
        { "caption's minimize button", QStyle::SC_TitleBarMinButton, Line },
    };
    for (const auto &button : buttons) {
        const QRect r = active->style()->subControlRect(QStyle::CC_TitleBar, &caption, button.control, active);
        addFault(faults, glyphFault(QString::fromLatin1(button.name), sub, r, glyphMinimumFor(style), button.shape));
    }

    // Maximized: its buttons sit in the menu bar.
    active->showMaximized();
    QTRY_VERIFY(m.window.menuBar()->cornerWidget(Qt::TopRightCorner) != nullptr
                && m.window.menuBar()->cornerWidget(Qt::TopRightCorner)->isVisible());
    QWidget *controls = m.window.menuBar()->cornerWidget(Qt::TopRightCorner);
    QCoreApplication::processEvents();
    {
        QStyleOptionComplex option;
        option.initFrom(controls);
        option.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;
        const QImage bar = grabbed(controls);
        const struct
        {
            const char *name;
            QStyle::SubControl control;
            GlyphShape shape;
        } menuButtons[] = {
            { "menu bar's close button", QStyle::SC_MdiCloseButton, Shape },
            { "menu bar's restore button", QStyle::SC_MdiNormalButton, Shape },
            { "menu bar's minimize button", QStyle::SC_MdiMinButton, Line },
        };
        for (const auto &button : menuButtons) {
            const QRect r = controls->style()->subControlRect(QStyle::CC_MdiControls, &option, button.control, controls);
            addFault(faults, glyphFault(QString::fromLatin1(button.name), bar, r, glyphMinimumFor(style), button.shape));
        }
    }
    active->showNormal();

    // Tabbed: the selected document's tab and another, and the close button.
    m.area->setViewMode(QMdiArea::TabbedView);
    m.area->setTabsClosable(true);
    m.area->setActiveSubWindow(active);
    QTabBar *tabs = m.area->findChild<QTabBar *>();
    QVERIFY(tabs != nullptr);
    QTRY_VERIFY(tabs->isVisible() && tabs->currentIndex() == 0);
    const QImage image = grabbed(tabs);
    addFault(faults, inkTextFault(QStringLiteral("selected MDI tab"), image, tabTextPlace(tabs, 0), tabs->font(),
                                  textMinimumFor(style)));
    addFault(faults, inkTextFault(QStringLiteral("other MDI tab"), image, tabTextPlace(tabs, 1), tabs->font(),
                                  textMinimumFor(style)));
    if (QWidget *close = tabCloseButton(tabs, 0)) {
        addFault(faults, glyphFault(QStringLiteral("close button of the selected MDI tab"), image, close->geometry(),
                                    glyphMinimumFor(style)));
    }
    m.area->setViewMode(QMdiArea::SubWindowView);
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::toolBarsRead_data()
{
    addStyleRows(true);
}

// A checked tool button's text reads on it and the button is told from an
// unchecked one; a tool bar too narrow for its commands shows its overflow.
void tst_StyleWindowLegibility::toolBarsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_bars) {
        m_bars = std::make_unique<Bars>();
        m_bars->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_bars->window));
    }
    Bars &b = *m_bars;
    QStyle *installed = installRow(style, theme);
    QStringList faults = readTexts(&b.window,
                                   { { QStringLiteral("checked tool button"), b.bold, texted(b.bold, QStringLiteral("Bold")) },
                                     { QStringLiteral("tool button"), b.italic, texted(b.italic, QStringLiteral("Italic")) } },
                                   textMinimumFor(style));
    if (qobject_cast<DCStyle *>(installed) != nullptr) {
        const QImage checked = grabbed(b.bold);
        b.bold->setChecked(false);
        const QImage unchecked = grabbed(b.bold);
        b.bold->setChecked(true);
        addFault(faults, cueFault(QStringLiteral("checked tool button"), unchecked, checked));
    }
    QToolButton *overflow = b.overflow();
    QTRY_VERIFY(overflow != nullptr && overflow->isVisible());
    // A narrow button's arrow: three pixels make a chevron.
    addFault(faults, glyphFault(QStringLiteral("tool bar's overflow button"), grabbed(overflow), overflow->rect(),
                                glyphMinimumFor(style), Shape, 3));
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::itemViewsRead_data()
{
    addStyleRows(true);
}

// Each of Qt's item views: the selected row's text reads on the selection
// and the selection is told from the rows around it; text the model aligns
// to the right is drawn at the right.
void tst_StyleWindowLegibility::itemViewsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_views) {
        m_views = std::make_unique<Views>();
        m_views->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_views->window));
    }
    Views &v = *m_views;
    const bool design = qobject_cast<DCStyle *>(installRow(style, theme)) != nullptr;
    QStringList faults;
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{ v.tree, v.table, v.list }) {
        const QString kind = QLatin1String(view->metaObject()->className());
        auto *model = static_cast<QStandardItemModel *>(view->model());
        const QModelIndex selected = model->index(1, 0);
        const QModelIndex aligned = view == v.list ? model->index(2, 0) : model->index(0, 1);
        view->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        QWidget *viewport = view->viewport();

        faults += readTexts(&v.window,
                            { { kind + QStringLiteral(" selected row"), viewport,
                                [=](bool on) { model->setData(selected, on ? QStringLiteral("Notes.txt") : QString()); },
                                view->visualRect(selected) },
                              { kind + QStringLiteral(" row"), viewport,
                                [=](bool on) { model->setData(model->index(0, 0), on ? QStringLiteral("Report.docx") : QString()); },
                                view->visualRect(model->index(0, 0)) } },
                            textMinimumFor(style));

        // The selection's cue: the row selected against the row as it was.
        if (design) {
            const QRect row = view->visualRect(selected).united(
                view->visualRect(selected.siblingAtColumn(model->columnCount() - 1)));
            const QImage shownImage = grabbed(viewport);
            const QImage shown = shownImage.copy(devicePixels(row, shownImage));
            view->selectionModel()->clearSelection();
            const QImage plainImage = grabbed(viewport);
            view->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            addFault(faults, cueFault(kind + QStringLiteral(" selected row"),
                                      plainImage.copy(devicePixels(row, plainImage)), shown));
        }

        // The size, aligned right by the model, lies in the right half of its cell.
        const QString size = model->data(aligned).toString();
        model->setData(aligned, QString());
        const QImage without = grabbed(viewport);
        model->setData(aligned, size);
        const QImage with = grabbed(viewport);
        const QRect cell = devicePixels(view->visualRect(aligned), with);
        const QList<QPoint> ink = changedAt(without.copy(cell), with.copy(cell), 1.5);
        int left = INT_MAX;
        for (const QPoint &p : ink)
            left = qMin(left, p.x());
        if (ink.isEmpty() || left < cell.width() / 2)
            faults << QStringLiteral("%1: \"%2\", aligned right, drawn from %3 of a cell %4 wide")
                          .arg(kind, size)
                          .arg(ink.isEmpty() ? -1 : left)
                          .arg(cell.width());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::gridFooterReads_data()
{
    addStyleRows(true);
}

// A total in the grid's footer reads on the footer.
void tst_StyleWindowLegibility::gridFooterReads()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_footer) {
        m_footer = std::make_unique<Footer>();
        m_footer->grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_footer->grid));
    }
    Footer &f = *m_footer;
    installRow(style, theme);
    // The footer shows a new setting once the grid has summed again and
    // laid the footer out: the first picture after the change may show
    // the one and not yet the other.
    const auto settledFooter = [&f](GridSummary::SummaryType type) {
        const QImage before = f.grid.grab().toImage();
        f.column(1)->setFooterSummary(type);
        QImage last;
        // A footer that never changes measures as unreadable.
        static_cast<void>(QTest::qWaitFor([&] {
            const QImage now = f.grid.grab().toImage();
            const bool settled = now == last && now != before;
            last = now;
            return settled;
        }));
        return last;
    };
    const QImage plain = settledFooter(GridSummary::None);
    const QImage shown = settledFooter(GridSummary::Sum);
    // The total comes with its box: the text reads on the box's fill, the
    // colour most of what the total changed shows.
    QList<QPoint> changedPixels;
    QHash<QRgb, int> counts;
    for (int y = 0; y < qMin(plain.height(), shown.height()); ++y) {
        for (int x = 0; x < qMin(plain.width(), shown.width()); ++x) {
            if (plain.pixel(x, y) != shown.pixel(x, y)) {
                changedPixels.append(QPoint(x, y));
                ++counts[shown.pixel(x, y)];
            }
        }
    }
    QVERIFY2(!changedPixels.isEmpty(), "the footer shows no total");
    const QRgb box = std::max_element(counts.cbegin(), counts.cend()).key();
    TextContrast total;
    total.background = box;
    for (const QPoint &p : std::as_const(changedPixels)) {
        const double ratio = contrast(shown.pixel(p), box);
        if (ratio > total.ratio)
            total = { ratio, box, shown.pixel(p) };
    }
    QVERIFY2(total.ratio >= textMinimum, qPrintable(QStringLiteral("footer total: ") + total.describe()));
}

void tst_StyleWindowLegibility::standardIconsShow_data()
{
    addStyleRows(true);
}

// Every standard icon Qt gives shows on the ground it stands on: the window
// it is asked for with and without an option, and a tool bar's buttons,
// which keep the icons they were given through every theme switch; a
// disabled icon is told from an enabled one.
void tst_StyleWindowLegibility::standardIconsShow()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QStyle *installed = installRow(style, theme);
    QWidget window;
    window.resize(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The icons Qt's own style gives, each by name.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QMetaEnum ids = QMetaEnum::fromType<QStyle::StandardPixmap>();
    QList<QPair<QString, QStyle::StandardPixmap>> icons;
    for (int i = 0; i < ids.keyCount(); ++i) {
        const auto id = QStyle::StandardPixmap(ids.value(i));
        if (id < QStyle::SP_CustomBase && !fusion->standardIcon(id).isNull())
            icons.append({ QLatin1String(ids.key(i)), id });
    }
    QVERIFY(icons.size() > 60);
    // Glyphs that are a line (the minimize bar) are measured across only.
    const QSet<QStyle::StandardPixmap> lines = { QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarUnshadeButton };
    if (!m_iconBar || m_iconStyle != installed->metaObject()->className()) {
        // Given once per style, as an application's tool bar is: the theme
        // switches of the following rows happen under the icons.
        m_iconBar = std::make_unique<QMainWindow>();
        m_iconStyle = QLatin1String(installed->metaObject()->className());
        const int perBar = 12;
        for (int i = 0; i < icons.size(); ++i) {
            if (i % perBar == 0)
                m_iconBar->addToolBarBreak();
            QToolBar *bar = i % perBar == 0 ? m_iconBar->addToolBar(QStringLiteral("icons")) : m_iconBar->findChildren<QToolBar *>().last();
            bar->setMovable(false);
            QAction *action = bar->addAction(installed->standardIcon(icons.at(i).second, nullptr, bar), icons.at(i).first);
            action->setData(int(icons.at(i).second));
        }
        m_iconBar->setCentralWidget(new QWidget);
        m_iconBar->resize(12 * 48, 56 * (icons.size() / perBar + 2));
        m_iconBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_iconBar.get()));
    }
    QCoreApplication::processEvents();
    const QImage bars = m_iconBar->grab().toImage();
    QStyleOption option;
    option.initFrom(&window);
    // Under the mouse a glyph takes the highlighted text of the panel under it.
    option.state &= ~QStyle::State_MouseOver;
    const qreal ratio = window.devicePixelRatioF();
    QStringList faults;
    for (const auto &[name, id] : icons) {
        const GlyphShape shape = lines.contains(id) ? Line : Shape;
        for (bool withOption : { false, true }) {
            const QIcon drawn = withOption ? installed->standardIcon(id, &option, &window) : installed->standardIcon(id);
            const QColor ground = (withOption ? window.palette() : QApplication::palette()).color(QPalette::Window);
            QImage images[2];
            for (QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
                QImage &image = images[mode == QIcon::Disabled];
                image = QImage(QSize(16, 16) * ratio, QImage::Format_ARGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(ground);
                QPainter painter(&image);
                drawn.paint(&painter, QRect(0, 0, 16, 16), Qt::AlignCenter, mode);
            }
            const GlyphInk ink = inkOn(images[0], images[0].rect(), ground.rgb());
            if (tooFaintOrSmall(ink, ratio, glyphMinimumFor(style), shape, 3))
                faults << QStringLiteral("%1%2: %3").arg(name, withOption ? QStringLiteral(" for a widget") : QString(),
                                                        ink.describe());
            if (images[0] == images[1])
                faults << QStringLiteral("%1%2: disabled as enabled")
                              .arg(name, withOption ? QStringLiteral(" for a widget") : QString());
        }
    }
    for (QToolBar *bar : m_iconBar->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            QWidget *button = bar->widgetForAction(action);
            if (button == nullptr || !button->isVisible()) {
                faults << action->text() + QStringLiteral(": not shown on its tool bar");
                continue;
            }
            const QRect place(button->mapTo(m_iconBar.get(), QPoint(0, 0)), button->size());
            const GlyphShape shape = lines.contains(QStyle::StandardPixmap(action->data().toInt())) ? Line : Shape;
            addFault(faults, glyphFault(action->text() + QStringLiteral(" on a tool bar"), bars, place,
                                        glyphMinimumFor(style), shape, 3));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::overflowingTabsScroll_data()
{
    addStyleRows(true);
}

// A tab bar with more tabs than it shows offers its two scroll buttons:
// each shows its arrow on its ground, the one that cannot scroll further
// told from the one that can, and a click scrolls the tabs.
void tst_StyleWindowLegibility::overflowingTabsScroll()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_overflow) {
        m_overflow = std::make_unique<Overflow>();
        m_overflow->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_overflow->window));
    }
    installRow(style, theme);
    QWidget *window = &m_overflow->window;
    QStringList faults;
    for (int i = 0; i < m_overflow->bars.size(); ++i) {
        QTabBar *bar = m_overflow->bars.at(i);
        const QString kind = m_overflow->kinds.at(i);
        // Back to the first tab: nothing to the left to scroll to.
        bar->setCurrentIndex(1);
        bar->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QToolButton *left = scrollButton(bar, "ScrollLeftButton");
        QToolButton *right = scrollButton(bar, "ScrollRightButton");
        if (left == nullptr || right == nullptr) {
            faults << QStringLiteral("%1: no scroll buttons shown for %2 tabs").arg(kind).arg(bar->count());
            continue;
        }
        QVERIFY2(!left->isEnabled() && right->isEnabled(), qPrintable(kind));
        const QImage before = window->grab().toImage();
        auto place = [&](QWidget *button) { return QRect(button->mapTo(window, QPoint(0, 0)), button->size()); };
        addFault(faults, glyphFault(QStringLiteral("%1: right scroll button").arg(kind), before, place(right),
                                    glyphMinimumFor(style), Shape, 4));
        const QImage disabled = shownAt(window, left, before);
        const int firstLeft = bar->tabRect(0).left();
        QTest::mouseClick(right, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return bar->tabRect(0).left() < firstLeft && left->isEnabled(); })) {
            faults << QStringLiteral("%1: a click on the right scroll button scrolls nothing").arg(kind);
            continue;
        }
        // The mouse leaves, as it would after the click.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(right, &leave);
        const QImage after = window->grab().toImage();
        addFault(faults, glyphFault(QStringLiteral("%1: left scroll button").arg(kind), after, place(left),
                                    glyphMinimumFor(style), Shape, 4));
        const QImage enabled = shownAt(window, left, after);
        if (changed(disabled, enabled).isEmpty())
            faults << QStringLiteral("%1: the left scroll button shows the same disabled and enabled").arg(kind);
        const int scrolled = bar->tabRect(0).left();
        QTest::mouseClick(left, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return bar->tabRect(0).left() > scrolled; }))
            faults << QStringLiteral("%1: a click on the left scroll button scrolls nothing").arg(kind);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::extraControlsShow_data()
{
    addStyleRows(true);
}

// Qt's smaller controls show their glyphs at 3:1 and their texts at 4.5:1
// on the ground they stand on: the close buttons of the tabs not chosen, a
// tool box's open page, a scroll area's and a spin box's arrows.
void tst_StyleWindowLegibility::extraControlsShow()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_extras) {
        m_extras = std::make_unique<Extras>();
        m_extras->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_extras->window));
    }
    QStyle *installed = installRow(style, theme);
    Extras &e = *m_extras;
    e.documents->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QWidget *window = &e.window;
    const QImage image = window->grab().toImage();
    auto at = [&](QWidget *widget, const QRect &local) {
        return local.translated(widget->mapTo(window, QPoint(0, 0)));
    };
    QStringList faults;
    QTabBar *bar = e.documents->tabBar();
    for (int index : { 1, 2 }) {
        QWidget *close = tabCloseButton(bar, index);
        if (close == nullptr)
            continue;
        const QRect place = devicePixels(at(close, close->rect()), image);
        // A style may leave it out until the mouse is over its tab; drawn,
        // it reads.
        if (inkIn(image, place).pixels == 0)
            continue;
        addFault(faults, glyphFault(QStringLiteral("close button of tab %1, not chosen").arg(index), image,
                                    at(close, close->rect()), glyphMinimumFor(style)));
    }
    // The open page's title (the others' over a shape that covers part of
    // the title in some styles are not measured here).
    for (QAbstractButton *page : e.toolBox->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        if (page->text() != e.toolBox->itemText(e.toolBox->currentIndex()))
            continue;
        addFault(faults, inkTextFault(QStringLiteral("tool box page \"%1\"").arg(page->text()), image,
                                      at(page, page->rect()), page->font(), textMinimumFor(style)));
    }
    {
        QStyleOptionSlider option;
        e.scrollBar->initStyleOption(&option);
        for (const auto &[name, control] : { std::pair<const char *, QStyle::SubControl>{ "up", QStyle::SC_ScrollBarSubLine },
                                             std::pair<const char *, QStyle::SubControl>{ "down", QStyle::SC_ScrollBarAddLine } }) {
            const QRect r = installed->subControlRect(QStyle::CC_ScrollBar, &option, control, e.scrollBar);
            // A style whose scroll bars have no arrow buttons draws none.
            if (r.width() < 6 || r.height() < 6)
                continue;
            addFault(faults, glyphFault(QStringLiteral("scroll area's %1 arrow").arg(QLatin1String(name)), image,
                                        at(e.scrollBar, r), glyphMinimumFor(style), Shape, 3));
        }
    }
    {
        QStyleOptionSpinBox option;
        e.spin->initStyleOption(&option);
        for (const auto &[name, control] : { std::pair<const char *, QStyle::SubControl>{ "up", QStyle::SC_SpinBoxUp },
                                             std::pair<const char *, QStyle::SubControl>{ "down", QStyle::SC_SpinBoxDown } }) {
            const QRect r = installed->subControlRect(QStyle::CC_SpinBox, &option, control, e.spin);
            addFault(faults, glyphFault(QStringLiteral("spin box's %1 arrow").arg(QLatin1String(name)), image,
                                        at(e.spin, r), glyphMinimumFor(style), Shape, 3));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleWindowLegibility)
#include "tst_stylewindowlegibility.moc"
