// What an application shows besides its main window, under every style and
// theme, looked at as a user reads it: a dialog and a message box, Qt's
// standard dialogs, a form with text boxes of every kind, a calendar, a row
// of choices and a scroll bar, tab widgets, an MDI area with its sub-windows
// normal, maximized and tabbed, tool bars with checked buttons and their
// overflow, item views and their headers, the grid's footer, the standard
// icons and the captions the suite's frame draws on a window and a dialog. Text
// reads at 4.5:1 against what lies under it, glyphs and the cues of a state
// at 3:1. The windows and forms are looked at left to right and right to
// left, without and with an application style sheet that colours none of
// them.
//
// Each window lives through every row of its test function, as an
// application's windows live through a user's style and theme switches.
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "gridviewoptions.h"
#include "legibilitysupport.h"
#include "windowtitlebar.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QWizard>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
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

// The bounds of the pixels within the area (device pixels) that stand out
// from the ground at the minimum or more.
QRect inkExtentAt(const QImage &image, const QRect &area, QRgb ground, double minimum)
{
    QRect bounds;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (contrast(image.pixel(x, y), ground) >= minimum)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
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

// A tab's place but for its close button, on whichever side the button
// shows (the logical right lies at the left right to left).
QRect tabTextPlace(QTabBar *bar, int index)
{
    QRect place = bar->tabRect(index);
    for (QTabBar::ButtonPosition side : { QTabBar::LeftSide, QTabBar::RightSide }) {
        const QWidget *close = bar->tabButton(index, side);
        if (close == nullptr)
            continue;
        const QRect button = close->geometry();
        if (button.center().x() > place.center().x())
            place.setRight(button.left() - 2);
        else
            place.setLeft(button.right() + 2);
    }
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

// A main window and a dialog with the suite's frame, and a plain window
// that takes the activation from both.
struct Captions
{
    QMainWindow window;
    QDialog dialog;
    QWidget elsewhere;

    Captions()
    {
        window.setWindowTitle(QStringLiteral("Report - Editor"));
        window.setCentralWidget(new QPlainTextEdit);
        window.resize(520, 240);
        dialog.setWindowTitle(QStringLiteral("Page Setup"));
        dialog.resize(360, 160);
        elsewhere.resize(80, 60);
        WindowTitleBar::get(&window)->show();
        WindowTitleBar::get(&dialog)->show();
    }
};

// A basket of items numbered by the rows of a table's vertical header.
struct Headers
{
    QWidget window;
    QStandardItemModel model;
    QTableView *table = nullptr;

    Headers()
    {
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({ QStringLiteral("Item"), QStringLiteral("Price") });
        const char *items[] = { "Coffee", "Bread", "Apples", "Cheese" };
        for (int row = 0; row < 4; ++row)
            model.appendRow({ new QStandardItem(QString::fromLatin1(items[row])), new QStandardItem(QStringLiteral("2.50")) });
        auto *layout = new QVBoxLayout(&window);
        table = new QTableView;
        table->setModel(&model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout->addWidget(table);
        window.resize(360, 220);
    }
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

// Every text of a window a user reads that can be left out in place and
// drawn again: labels, buttons and check boxes, group titles, the text of
// line edits (those of spin boxes and editable combo boxes among them) and
// of progress bars. Hidden and disabled widgets are left out (a disabled
// control is not read), and so is what lies in another window.
QList<TextSite> textSitesIn(QWidget *window, const QList<QWidget *> &except = {}, bool progressText = true)
{
    QList<TextSite> sites;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != window || except.contains(widget) || !widget->isVisible() || !widget->isEnabled()
            || widget->width() < 4 || widget->height() < 4)
            continue;
        const QString kind = QLatin1String(widget->metaObject()->className());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().trimmed().isEmpty())
                sites.append({ QStringLiteral("%1 \"%2\"").arg(kind, label->text()), label, texted(label, label->text()) });
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            const auto *tool = qobject_cast<QToolButton *>(button);
            if (button->text().trimmed().isEmpty()
                || (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
                continue;
            sites.append({ QStringLiteral("%1 \"%2\"").arg(kind, button->text()), button, texted(button, button->text()) });
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            const QString title = group->title();
            if (title.trimmed().isEmpty())
                continue;
            // The title lies above the group's contents.
            sites.append({ QStringLiteral("%1 \"%2\"").arg(kind, title), group,
                           [group, title](bool on) { group->setTitle(on ? title : QStringLiteral(" ")); },
                           QRect(0, 0, group->width(), qMax(1, group->contentsRect().top())) });
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal)
                sites.append({ QStringLiteral("%1 \"%2\"").arg(kind, edit->text()), edit, texted(edit, edit->text()) });
        } else if (auto *bar = qobject_cast<QProgressBar *>(widget)) {
            if (!progressText || !bar->isTextVisible() || bar->text().isEmpty())
                continue;
            const QString format = bar->format();
            sites.append({ QStringLiteral("%1 \"%2\"").arg(kind, bar->text()), bar,
                           [bar, format](bool on) { bar->setFormat(on ? format : QString()); } });
        }
    }
    return sites;
}

// Qt's standard dialogs, Qt's own rather than the platform's, each shown
// beside the others, none modal.
struct StandardDialogs
{
    QTemporaryDir folder;
    QColorDialog colour;
    QFontDialog font;
    QInputDialog input;
    QProgressDialog progress;
    QFileDialog file;
    QWizard wizard;

    StandardDialogs()
    {
        colour.setOption(QColorDialog::DontUseNativeDialog);
        colour.setCurrentColor(QColor(0x336699));
        font.setOption(QFontDialog::DontUseNativeDialog);
        input.setWindowTitle(QStringLiteral("Rename"));
        input.setLabelText(QStringLiteral("New name:"));
        input.setTextValue(QStringLiteral("Report"));
        progress.setWindowTitle(QStringLiteral("Copying"));
        progress.setLabelText(QStringLiteral("Copying files"));
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setRange(0, 100);
        progress.setValue(40);
        for (const char *name : { "report.txt", "notes.txt" }) {
            QFile document(folder.filePath(QLatin1String(name)));
            if (document.open(QIODevice::WriteOnly))
                document.write("text");
        }
        file.setOption(QFileDialog::DontUseNativeDialog);
        file.setDirectory(folder.path());
        file.setNameFilter(QStringLiteral("Text files (*.txt)"));
        file.selectFile(QStringLiteral("summary.txt"));
        auto *page = new QWizardPage;
        page->setTitle(QStringLiteral("Account"));
        page->setSubTitle(QStringLiteral("Who uses this program?"));
        auto *form = new QFormLayout(page);
        form->addRow(QStringLiteral("Name:"), new QLineEdit(QStringLiteral("Dana")));
        form->addRow(new QCheckBox(QStringLiteral("Remember me")));
        wizard.addPage(page);
        wizard.addPage(new QWizardPage);
        wizard.setWindowTitle(QStringLiteral("Set up"));
        for (QWidget *window : windows())
            window->setWindowModality(Qt::NonModal);
    }

    QList<QWidget *> windows() { return { &colour, &font, &input, &progress, &file, &wizard }; }

    // The file name the file dialog offers, which selects the file it names
    // as it changes: read apart from the dialog's other texts.
    QLineEdit *fileName() const { return file.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }
};

// A form a user fills in: a tool bar with an address box over text boxes,
// editable and font combo boxes, spin boxes, text views and a calendar.
struct Forms
{
    QMainWindow window;
    QComboBox *address = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QFontComboBox *fonts = nullptr;
    QSpinBox *spin = nullptr;
    QDoubleSpinBox *amount = nullptr;
    QDateEdit *date = nullptr;
    QTextEdit *notes = nullptr;
    QPlainTextEdit *plain = nullptr;
    QCalendarWidget *calendar = nullptr;

    Forms()
    {
        QToolBar *bar = window.addToolBar(QStringLiteral("Address"));
        bar->setMovable(false);
        address = new QComboBox;
        address->setEditable(true);
        address->addItems({ QStringLiteral("home"), QStringLiteral("inbox") });
        address->setMinimumWidth(160);
        bar->addWidget(address);

        auto *central = new QWidget;
        auto *layout = new QGridLayout(central);
        auto *form = new QFormLayout;
        edit = new QLineEdit;
        combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({ QStringLiteral("Berlin"), QStringLiteral("Hamburg") });
        fonts = new QFontComboBox;
        spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(42);
        amount = new QDoubleSpinBox;
        amount->setRange(0, 1000);
        amount->setValue(12.5);
        date = new QDateEdit(QDate(2024, 3, 13));
        notes = new QTextEdit;
        notes->setFixedHeight(48);
        plain = new QPlainTextEdit;
        plain->setFixedHeight(48);
        form->addRow(QStringLiteral("Name:"), edit);
        form->addRow(QStringLiteral("City:"), combo);
        form->addRow(QStringLiteral("Font:"), fonts);
        form->addRow(QStringLiteral("Copies:"), spin);
        form->addRow(QStringLiteral("Amount:"), amount);
        form->addRow(QStringLiteral("Date:"), date);
        form->addRow(QStringLiteral("Notes:"), notes);
        form->addRow(QStringLiteral("Plain:"), plain);
        layout->addLayout(form, 0, 0);

        calendar = new QCalendarWidget;
        calendar->setSelectedDate(QDate(2024, 3, 13));
        layout->addWidget(calendar, 0, 1);
        window.setCentralWidget(central);
        window.resize(720, 420);
    }

    // The inner editor of a spin box or date edit.
    static QLineEdit *editorOf(QWidget *box) { return box->findChild<QLineEdit *>(); }
};

// A print form's choices: a row of two choices and a scroll bar across the
// window.
struct Choices
{
    QWidget window;
    QWidget *choices = nullptr;
    QRadioButton *first = nullptr;
    QRadioButton *second = nullptr;
    ShownScrollBar *scroll = nullptr;

    Choices()
    {
        auto *layout = new QVBoxLayout(&window);
        choices = new QWidget;
        auto *row = new QHBoxLayout(choices);
        first = new QRadioButton(QStringLiteral("Portrait"));
        second = new QRadioButton(QStringLiteral("Landscape"));
        first->setChecked(true);
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        layout->addWidget(choices);
        // Fine steps: the handle follows the pointer pixel by pixel.
        scroll = new ShownScrollBar;
        scroll->setOrientation(Qt::Horizontal);
        scroll->setRange(0, 1000);
        scroll->setPageStep(1000);
        layout->addWidget(scroll);
        layout->addStretch();
        window.resize(720, 120);
    }
};

// A text typed into a line edit, key by key, as a user types it.
std::function<void(bool)> typed(QLineEdit *edit, const QString &text)
{
    return [edit, text](bool on) {
        edit->clear();
        if (on)
            QTest::keyClicks(edit, text);
    };
}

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
    void captionsRead_data();
    void captionsRead();
    void headerSectionsRead_data();
    void headerSectionsRead();
    void gridFooterReads_data();
    void gridFooterReads();
    void standardIconsShow_data();
    void standardIconsShow();
    void overflowingTabsScroll_data();
    void overflowingTabsScroll();
    void extraControlsShow_data();
    void extraControlsShow();
    void standardDialogsRead_data();
    void standardDialogsRead();
    void formTextsRead_data();
    void formTextsRead();
    void choiceBesideItsText_data();
    void choiceBesideItsText();
    void choiceScrollBarFollowsPointer_data();
    void choiceScrollBarFollowsPointer();
    void initTestCase();
    void init();
    void cleanupTestCase();

private:
    Forms &forms();
    Choices &choices();
    // The size of Fusion's overflow arrow in a tool bar, in logical pixels.
    QSizeF m_fusionOverflow;
    // The test function whose windows are open.
    QByteArray m_function;
    // Each kept through every row: each row switches the style under it.
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Tabs> m_tabs;
    std::unique_ptr<Mdi> m_mdi;
    std::unique_ptr<Bars> m_bars;
    std::unique_ptr<Views> m_views;
    std::unique_ptr<Captions> m_captions;
    std::unique_ptr<Headers> m_headers;
    std::unique_ptr<Footer> m_footer;
    std::unique_ptr<Overflow> m_overflow;
    std::unique_ptr<Extras> m_extras;
    std::unique_ptr<QMainWindow> m_iconBar;
    QString m_iconStyle;
    std::unique_ptr<StandardDialogs> m_standard;
    std::unique_ptr<Forms> m_forms;
    std::unique_ptr<Choices> m_choices;
};

void tst_StyleWindowLegibility::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Bars bars;
    bars.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bars.window));
    QToolButton *overflow = bars.overflow();
    QTRY_VERIFY(overflow != nullptr && overflow->isVisible());
    const QImage image = grabbed(overflow);
    const GlyphInk ink = inkIn(image, image.rect());
    m_fusionOverflow = QSizeF(ink.extent.size()) / image.devicePixelRatio();
    QVERIFY2(ink.pixels > 0, "Fusion shows no overflow arrow");
}

// The windows of the function before are closed when the next begins: Qt
// repolishes every widget alive at each switch of a style, theme, sheet or
// direction.
void tst_StyleWindowLegibility::init()
{
    const QByteArray function = QTest::currentTestFunction();
    if (function == m_function)
        return;
    const bool choicesBefore = m_function.startsWith("choice");
    m_function = function;
    if (!function.startsWith("choice") || !choicesBefore)
        m_choices.reset();
    m_forms.reset();
    m_dialogs.reset();
    m_tabs.reset();
    m_mdi.reset();
    m_bars.reset();
    m_views.reset();
    m_captions.reset();
    m_headers.reset();
    m_footer.reset();
    m_overflow.reset();
    m_extras.reset();
    m_iconBar.reset();
    m_standard.reset();
}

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
    m_captions.reset();
    m_headers.reset();
    m_footer.reset();
    m_standard.reset();
    m_forms.reset();
    m_choices.reset();
    qApp->setStyleSheet(QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleWindowLegibility::dialogsRead_data()
{
    addWindowRows();
}

// The labels, boxes, buttons and group titles of a dialog and the question
// and buttons of a message box.
void tst_StyleWindowLegibility::dialogsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    if (!m_dialogs) {
        m_dialogs = std::make_unique<Dialogs>();
        m_dialogs->dialog.show();
        m_dialogs->box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_dialogs->dialog));
        QVERIFY(QTest::qWaitForWindowExposed(&m_dialogs->box));
    }
    Dialogs &d = *m_dialogs;
    installRow(style, theme, direction, sheet);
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
    addWindowRows();
}

// The selected tab and the others, of a tab widget and of a closable one
// in document mode, read on their fills; the selected tab's close button
// shows on it.
void tst_StyleWindowLegibility::tabsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    if (!m_tabs) {
        m_tabs = std::make_unique<Tabs>();
        m_tabs->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_tabs->window));
    }
    installRow(style, theme, direction, sheet);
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
    installRow(style, theme, Qt::LeftToRight, false);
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
    addWindowRows();
}

// A checked tool button's text reads on it and the button is told from an
// unchecked one; a tool bar too narrow for its commands shows its overflow.
void tst_StyleWindowLegibility::toolBarsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    if (!m_bars) {
        m_bars = std::make_unique<Bars>();
        m_bars->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_bars->window));
    }
    Bars &b = *m_bars;
    QStyle *installed = installRow(style, theme, direction, sheet);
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
    const QImage image = grabbed(overflow);
    addFault(faults, glyphFault(QStringLiteral("tool bar's overflow button"), image, overflow->rect(),
                                glyphMinimumFor(style), Shape, 3));
    // What reads at 3:1 of it is no smaller than Fusion's whole arrow. (A
    // design draws its own mark as a part of its tool bar.)
    if (style >= 0 && qobject_cast<DCStyle *>(installed) == nullptr) {
        const QRect place = devicePixels(overflow->rect(), image);
        const QRect strong = inkExtentAt(image, place, mostCommonColor(image, place), glyphMinimum);
        const QSizeF least = m_fusionOverflow * image.devicePixelRatio();
        if (strong.width() < qFloor(least.width()) || strong.height() < qFloor(least.height()))
            faults << QStringLiteral("tool bar's overflow button: %1 x %2 pixels read at 3:1, Fusion's arrow is %3 x %4")
                          .arg(strong.width())
                          .arg(strong.height())
                          .arg(least.width())
                          .arg(least.height());
    }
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
    const bool design = qobject_cast<DCStyle *>(installRow(style, theme, Qt::LeftToRight, false)) != nullptr;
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

void tst_StyleWindowLegibility::captionsRead_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("active");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            const QString name = themeName(style.get(), theme);
            QTest::newRow(qPrintable(name + QStringLiteral(", active"))) << i << theme << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", inactive"))) << i << theme << false;
        }
    }
}

// The caption the suite's frame draws on a main window and on a dialog, the
// window active and not: the title reads on the fill the style gives the
// caption in its theme, and the minimize, maximize and close glyphs show.
void tst_StyleWindowLegibility::captionsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, active);
    if (!m_captions) {
        m_captions = std::make_unique<Captions>();
        for (QWidget *window : std::initializer_list<QWidget *>{ &m_captions->window, &m_captions->dialog,
                                                                 &m_captions->elsewhere }) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
    Captions &c = *m_captions;
    installRow(style, theme, Qt::LeftToRight, false);
    QStringList faults;
    for (QWidget *window : std::initializer_list<QWidget *>{ &c.window, &c.dialog }) {
        QWidget *focus = active ? window : &c.elsewhere;
        focus->activateWindow();
        QTRY_VERIFY(focus->isActiveWindow());
        QTRY_COMPARE(window->isActiveWindow(), active);
        QCoreApplication::processEvents();
        WindowTitleBar *bar = WindowTitleBar::find(window);
        QVERIFY(bar != nullptr && bar->isVisible());
        const QRect buttons = bar->systemButtonsRect().toAlignedRect();
        QVERIFY(buttons.width() > 0);
        const QString kind = QLatin1String(window->metaObject()->className())
            + (active ? QStringLiteral(" active caption") : QStringLiteral(" inactive caption"));
        const QString title = window->windowTitle();
        // The title left out and drawn again in place: the window keeps its
        // size, a caption only repaints.
        const QRect place(0, 0, buttons.left(), bar->titleHeight());
        window->setWindowTitle(QStringLiteral(" "));
        QCoreApplication::processEvents();
        const QImage plain = window->grab(place).toImage();
        window->setWindowTitle(title);
        QCoreApplication::processEvents();
        const TextContrast measured = strongestChange(plain, window->grab(place).toImage());
        if (measured.ratio < textMinimumFor(style))
            faults << QStringLiteral("%1: %2").arg(kind, measured.describe());
        // The main window's buttons stand side by side: minimize, maximize,
        // close; the dialog's are measured together.
        const QImage image = window->grab(QRect(0, 0, window->width(), bar->titleHeight())).toImage();
        const int count = window == &c.window ? 3 : 1;
        const int each = buttons.width() / count;
        const struct
        {
            const char *name;
            GlyphShape shape;
        } glyphs[] = { { "minimize", Line }, { "maximize", Shape }, { "close", Shape } };
        for (int i = 0; i < count; ++i) {
            const auto &glyph = glyphs[count == 1 ? 2 : i];
            const QRect place(buttons.left() + i * each, buttons.top(), each, buttons.height());
            addFault(faults, glyphFault(kind + QStringLiteral("'s %1 button").arg(QLatin1String(glyph.name)),
                                        image, place, glyphMinimumFor(style), glyph.shape));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::headerSectionsRead_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("sheet");
    const QList<std::function<QStyle *()>> all = factories();
    for (bool sheet : { false, true }) {
        QTest::newRow(sheet ? "Fusion, style sheet" : "Fusion") << -1 << -1 << sheet;
        for (int i = 0; i < all.size(); ++i) {
            const std::unique_ptr<QStyle> style(all.at(i)());
            for (int theme : themesOf(style.get())) {
                QString name = themeName(style.get(), theme);
                if (sheet)
                    name += QStringLiteral(", style sheet");
                QTest::newRow(qPrintable(name)) << i << theme << sheet;
            }
        }
    }
}

// The numbers of a table's rows in its vertical header, and its column
// titles: the selected row's number on its highlighted section, the number
// under the pointer and a plain one read, without and with an application
// style sheet.
void tst_StyleWindowLegibility::headerSectionsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, sheet);
    if (!m_headers) {
        m_headers = std::make_unique<Headers>();
        m_headers->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_headers->window));
    }
    Headers &h = *m_headers;
    installRow(style, theme, Qt::LeftToRight, sheet);
    QTableView *table = h.table;
    table->setFocus();
    table->selectRow(1);
    QHeaderView *rows = table->verticalHeader();
    QHeaderView *columns = table->horizontalHeader();
    // The pointer rests on the third row's number.
    QTest::mouseMove(rows->viewport(), QPoint(rows->width() / 2, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2));
    QCoreApplication::processEvents();
    const auto section = [](QHeaderView *header, int index) {
        const int at = header->sectionViewportPosition(index);
        return header->orientation() == Qt::Vertical ? QRect(0, at, header->width(), header->sectionSize(index))
                                                      : QRect(at, 0, header->sectionSize(index), header->height());
    };
    const auto number = [&h](int row, const QString &text) {
        return [&h, row, text](bool on) {
            h.model.setHeaderData(row, Qt::Vertical, on ? text : QStringLiteral(" "));
        };
    };
    const QStringList faults = readTexts(
        &h.window,
        { { QStringLiteral("selected row's number"), rows->viewport(), number(1, QStringLiteral("2")), section(rows, 1) },
          { QStringLiteral("number under the pointer"), rows->viewport(), number(2, QStringLiteral("3")), section(rows, 2) },
          { QStringLiteral("row's number"), rows->viewport(), number(3, QStringLiteral("4")), section(rows, 3) },
          { QStringLiteral("column title over the selection"), columns->viewport(),
            [&h](bool on) { h.model.setHeaderData(0, Qt::Horizontal, on ? QStringLiteral("Item") : QStringLiteral(" ")); },
            section(columns, 0) } },
        textMinimumFor(style));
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
    installRow(style, theme, Qt::LeftToRight, false);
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
    QStyle *installed = installRow(style, theme, Qt::LeftToRight, false);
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
    installRow(style, theme, Qt::LeftToRight, false);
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
    addWindowRows();
}

// Qt's smaller controls show their glyphs at 3:1 and their texts at 4.5:1
// on the ground they stand on: the close buttons of the tabs not chosen, a
// tool box's open page, a scroll area's and a spin box's arrows.
void tst_StyleWindowLegibility::extraControlsShow()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    if (!m_extras) {
        m_extras = std::make_unique<Extras>();
        m_extras->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_extras->window));
    }
    QStyle *installed = installRow(style, theme, direction, sheet);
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

void tst_StyleWindowLegibility::standardDialogsRead_data()
{
    addWindowRows();
}

// Qt's standard dialogs: each text of the colour, font, input, progress,
// file and wizard dialogs reads on what lies under it.
void tst_StyleWindowLegibility::standardDialogsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    if (!m_standard) {
        m_standard = std::make_unique<StandardDialogs>();
        QVERIFY(m_standard->folder.isValid());
        for (QWidget *window : m_standard->windows()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // The file list is read in the background.
        auto *files = m_standard->file.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(files != nullptr);
        QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 2);
    }
    installRow(style, theme, direction, sheet);
    StandardDialogs &s = *m_standard;
    QStringList faults;
    for (QWidget *window : s.windows()) {
        QLineEdit *fileName = window == &s.file ? s.fileName() : nullptr;
        // Qt's own Fusion draws no progress text right to left.
        const bool progressText = style >= 0 || direction == Qt::LeftToRight;
        const QList<TextSite> sites = textSitesIn(window, { fileName }, progressText);
        if (sites.isEmpty())
            faults << window->windowTitle() + QStringLiteral(": no text found to read");
        for (const QString &fault : readTexts(window, sites, textMinimumFor(style)))
            faults << QStringLiteral("%1: %2").arg(QLatin1String(window->metaObject()->className()), fault);
    }
    QLineEdit *fileName = s.fileName();
    QVERIFY(fileName != nullptr);
    for (const QString &fault : readTexts(&s.file, { { QStringLiteral("file name"), fileName,
                                                        texted(fileName, fileName->text()) } },
                                          textMinimumFor(style)))
        faults << QStringLiteral("QFileDialog: ") + fault;
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

Forms &tst_StyleWindowLegibility::forms()
{
    if (!m_forms) {
        m_forms = std::make_unique<Forms>();
        m_forms->window.show();
        if (!QTest::qWaitForWindowExposed(&m_forms->window))
            qWarning("the form was not shown");
    }
    // No editor has the keyboard: a blinking cursor would change the pictures.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    return *m_forms;
}

Choices &tst_StyleWindowLegibility::choices()
{
    if (!m_choices) {
        m_choices = std::make_unique<Choices>();
        m_choices->window.show();
        if (!QTest::qWaitForWindowExposed(&m_choices->window))
            qWarning("the choices were not shown");
    }
    return *m_choices;
}

void tst_StyleWindowLegibility::formTextsRead_data()
{
    addWindowRows();
}

// What a user types into each kind of text box reads on the box, on a
// tool bar too; the calendar's month, days and chosen day read on their
// fills.
void tst_StyleWindowLegibility::formTextsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    Forms &f = forms();
    QVERIFY(f.window.isVisible());
    installRow(style, theme, direction, sheet);
    QLineEdit *spinEditor = Forms::editorOf(f.spin);
    QLineEdit *amountEditor = Forms::editorOf(f.amount);
    QLineEdit *dateEditor = Forms::editorOf(f.date);
    QVERIFY(spinEditor != nullptr && amountEditor != nullptr && dateEditor != nullptr);
    QToolButton *month = f.calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QToolButton *year = f.calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(month != nullptr && year != nullptr);
    const auto plainText = [](auto *view, const QString &text) {
        return [view, text](bool on) { view->setPlainText(on ? text : QString()); };
    };
    QStringList faults = readTexts(
        &f.window,
        { { QStringLiteral("typed into a line edit"), f.edit, typed(f.edit, QStringLiteral("Dana Meyer")) },
          { QStringLiteral("typed into an editable combo box"), f.combo->lineEdit(),
            typed(f.combo->lineEdit(), QStringLiteral("Zurich")) },
          { QStringLiteral("typed into a font combo box"), f.fonts->lineEdit(),
            typed(f.fonts->lineEdit(), QStringLiteral("Xyz")) },
          { QStringLiteral("typed into a tool bar's combo box"), f.address->lineEdit(),
            typed(f.address->lineEdit(), QStringLiteral("outbox")) },
          { QStringLiteral("spin box"), spinEditor, texted(spinEditor, spinEditor->text()) },
          { QStringLiteral("double spin box"), amountEditor, texted(amountEditor, amountEditor->text()) },
          { QStringLiteral("date edit"), dateEditor, texted(dateEditor, dateEditor->text()) },
          { QStringLiteral("text edit"), f.notes->viewport(), plainText(f.notes, QStringLiteral("Call back")) },
          { QStringLiteral("plain text edit"), f.plain->viewport(), plainText(f.plain, QStringLiteral("Call back")) },
          { QStringLiteral("calendar's month"), month, texted(month, month->text()) },
          { QStringLiteral("calendar's year"), year, texted(year, year->text()) } },
        textMinimumFor(style));

    // The days are drawn by the calendar's view from its own model: told
    // from the fill of their cells.
    auto *days = f.calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days != nullptr);
    const QModelIndex chosen = days->currentIndex();
    QVERIFY(chosen.isValid());
    QCOMPARE(chosen.data().toString(), QStringLiteral("13"));
    const QModelIndex next = chosen.sibling(chosen.row(), chosen.column() + 1);
    QCOMPARE(next.data().toString(), QStringLiteral("14"));
    const QModelIndex dayName = chosen.sibling(0, chosen.column());
    const QModelIndex week = chosen.sibling(chosen.row(), 0);
    const QImage image = grabbed(days->viewport());
    for (const auto &[name, index] : { std::pair<const char *, QModelIndex>{ "calendar's day", next },
                                       std::pair<const char *, QModelIndex>{ "calendar's day name", dayName },
                                       std::pair<const char *, QModelIndex>{ "calendar's week number", week } }) {
        addFault(faults, inkTextFault(QLatin1String(name), image, days->visualRect(index), days->font(),
                                      textMinimumFor(style)));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::choiceBesideItsText_data()
{
    addWindowRows();
}

// In a row of two choices each indicator lies next to its own text, on the
// leading side (the left, the right right to left): the chosen dot shows the
// choice made.
void tst_StyleWindowLegibility::choiceBesideItsText()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    Choices &f = choices();
    installRow(style, theme, direction, sheet);
    const QList<QRadioButton *> radios = { f.first, f.second };
    const Steady steady({ f.first, f.second });
    f.first->setChecked(true);
    const QImage firstChosen = grabbed(f.choices);
    for (QRadioButton *radio : radios)
        radio->setText(QString());
    const QImage noText = grabbed(f.choices);
    f.first->setText(QStringLiteral("Portrait"));
    f.second->setText(QStringLiteral("Landscape"));
    f.second->setChecked(true);
    const QImage secondChosen = grabbed(f.choices);
    f.first->setChecked(true);

    // The bounds of what changed within a radio button's place.
    const auto within = [&](const QImage &a, const QImage &b, QRadioButton *radio) {
        const QRect place = devicePixels(radio->geometry(), a);
        QRect bounds;
        for (const QPoint &point : changedAt(a.copy(place), b.copy(place), 1.5))
            bounds |= QRect(point + place.topLeft(), QSize(1, 1));
        return bounds;
    };
    const bool rightToLeft = f.choices->layoutDirection() == Qt::RightToLeft;
    QStringList faults;
    QList<QRect> texts;
    for (QRadioButton *radio : radios)
        texts << within(noText, firstChosen, radio);
    for (int i = 0; i < radios.size(); ++i) {
        const QString name = radios.at(i)->text();
        const QRect indicator = within(firstChosen, secondChosen, radios.at(i));
        const QRect own = texts.at(i);
        const QRect other = texts.at(1 - i);
        if (indicator.isEmpty() || own.isEmpty()) {
            faults << QStringLiteral("\"%1\": no indicator or text drawn").arg(name);
            continue;
        }
        // Next to it: on its leading side, with the other choice's text not
        // in between.
        const bool leading = rightToLeft ? indicator.left() > own.right() : indicator.right() < own.left();
        const bool between = !other.isEmpty()
            && (rightToLeft ? other.left() > own.right() && other.right() < indicator.left()
                            : other.right() < own.left() && other.left() > indicator.right());
        if (!leading || between) {
            faults << QStringLiteral("\"%1\": indicator at x %2-%3, its text at %4-%5, the other text at %6-%7")
                          .arg(name)
                          .arg(indicator.left())
                          .arg(indicator.right())
                          .arg(own.left())
                          .arg(own.right())
                          .arg(other.left())
                          .arg(other.right());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleWindowLegibility::choiceScrollBarFollowsPointer_data()
{
    addWindowRows();
}

// A horizontal scroll bar across the window: at its minimum the handle lies
// at the leading end, and dragged by the mouse through the window and back
// it stays under the pointer, drawn there, its value following.
void tst_StyleWindowLegibility::choiceScrollBarFollowsPointer()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    Choices &f = choices();
    installRow(style, theme, direction, sheet);
    ShownScrollBar *bar = f.scroll;
    bar->setValue(0);
    QCoreApplication::processEvents();
    const auto part = [bar](QStyle::SubControl control) {
        QStyleOptionSlider option;
        bar->initStyleOption(&option);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    };
    const QRect groove = part(QStyle::SC_ScrollBarGroove);
    const QRect start = part(QStyle::SC_ScrollBarSlider);
    QVERIFY2(start.width() > 6 && groove.width() > start.width() + 60,
             qPrintable(QStringLiteral("handle %1 px in a groove of %2 px").arg(start.width()).arg(groove.width())));
    const bool rightToLeft = bar->layoutDirection() == Qt::RightToLeft;
    QStringList faults;
    if (rightToLeft ? start.center().x() < groove.center().x() : start.center().x() > groove.center().x())
        faults << QStringLiteral("at its minimum the handle lies at x %1-%2 of a groove at %3-%4")
                      .arg(start.left())
                      .arg(start.right())
                      .arg(groove.left())
                      .arg(groove.right());
    // Off the handle's middle, where some styles draw a grip.
    const int offset = start.width() / 3;
    QPoint pointer(rightToLeft ? start.right() - offset : start.left() + offset, start.center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, pointer);
    const auto colourAt = [bar](const QPoint &point) {
        const QImage image = bar->grab().toImage();
        return image.pixel(devicePixels(QRect(point, QSize(1, 1)), image).topLeft());
    };
    const QRgb handle = colourAt(pointer);
    const int room = groove.width() - start.width();
    const int step = (rightToLeft ? -1 : 1) * qMax(4, room / 6);
    int value = bar->value();
    // The first step that loses the handle ends the drag.
    const qsizetype before = faults.size();
    for (int i = 0; i < 10 && faults.size() == before; ++i) {
        const bool forth = i < 5;
        pointer.rx() += forth ? step : -step;
        QTest::mouseMove(bar, pointer);
        QCoreApplication::processEvents();
        const QRect now = part(QStyle::SC_ScrollBarSlider);
        const QString where = QStringLiteral("%1 px %2: ").arg(qAbs(step) * (forth ? i + 1 : 9 - i)).arg(
            forth ? QStringLiteral("into the drag") : QStringLiteral("on the way back"));
        if (now.left() > pointer.x() || now.right() < pointer.x())
            faults << where + QStringLiteral("the handle lies at x %1-%2, the pointer at %3, value %4")
                                  .arg(now.left())
                                  .arg(now.right())
                                  .arg(pointer.x())
                                  .arg(bar->value());
        else if (contrast(colourAt(pointer), handle) >= 1.2)
            faults << where + QStringLiteral("%1 drawn under the pointer, the handle %2")
                                  .arg(QColor(colourAt(pointer)).name(), QColor(handle).name());
        if (forth ? bar->value() <= value : bar->value() >= value)
            faults << where + QStringLiteral("the value went from %1 to %2").arg(value).arg(bar->value());
        value = bar->value();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, pointer);
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

QTEST_MAIN(tst_StyleWindowLegibility)
#include "tst_stylewindowlegibility.moc"
