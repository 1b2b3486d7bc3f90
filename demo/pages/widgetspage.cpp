// Standard Qt widgets drawn through the application style.
#include "../gallery.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Shows the buttons in their plain, default, disabled, checked and partly checked states. No style
// is set on them, so they follow the application's style, including one installed later.
QWidget *buttonsGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Buttons"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QPushButton(QStringLiteral("Push button")));
    auto *def = new QPushButton(QStringLiteral("Default button"));
    def->setDefault(true);
    layout->addWidget(def);
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Tool button"));
    // This mode makes the style draw a separate arrow section beside the text, even though no menu
    // is attached.
    tool->setPopupMode(QToolButton::MenuButtonPopup);
    layout->addWidget(tool);
    auto *check = new QCheckBox(QStringLiteral("Check box"));
    check->setChecked(true);
    layout->addWidget(check);
    auto *tri = new QCheckBox(QStringLiteral("Tristate"));
    tri->setTristate(true);
    // The third state lies between unchecked and checked; with tristate on, clicking passes
    // through all three.
    tri->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(tri);
    layout->addWidget(new QRadioButton(QStringLiteral("Radio one")));
    auto *radio = new QRadioButton(QStringLiteral("Radio two"));
    // Radio buttons with the same parent exclude each other, so the first one stays off and both
    // states are seen.
    radio->setChecked(true);
    layout->addWidget(radio);
    layout->addStretch();
    return box;
}

QWidget *inputsGroup()
{
    auto *box = new QGroupBox(QStringLiteral("Input"));
    auto *layout = new QVBoxLayout(box);
    auto *edit = new QLineEdit;
    // The placeholder shows only while the field is empty, so no text is set.
    edit->setPlaceholderText(QStringLiteral("Line edit"));
    layout->addWidget(edit);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Combo box"), QStringLiteral("Second"), QStringLiteral("Third") });
    layout->addWidget(combo);
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable combo"));
    layout->addWidget(editable);
    auto *spin = new QSpinBox;
    spin->setValue(42);
    layout->addWidget(spin);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    layout->addWidget(slider);
    auto *scroll = new QScrollBar(Qt::Horizontal);
    scroll->setRange(0, 100);
    // The page step sets the length of the handle: 20 against a range of 100 makes it 20 / (100 +
    // 20), a sixth of the groove.
    scroll->setPageStep(20);
    scroll->setValue(30);
    layout->addWidget(scroll);
    // Empty, partly filled and full, as a style may draw the ends of the bar differently from its
    // middle.
    for (int value : { 0, 45, 100 }) {
        auto *progress = new QProgressBar;
        progress->setValue(value);
        layout->addWidget(progress);
    }
    layout->addStretch();
    return box;
}

// Makes five top-level rows of three columns, each with one child row. The parent owns the model,
// and the model owns the items once their row is appended.
QStandardItemModel *sampleModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind") });
    const char *names[] = { "alpha", "beta", "gamma", "delta", "epsilon" };
    int size = 120;
    for (const char *name : names) {
        auto *item = new QStandardItem(QString::fromLatin1(name));
        // The child hangs below the item of the first column, where a tree view looks for
        // children. The table and the list show the top level only, so they don't display it.
        item->appendRow({ new QStandardItem(QStringLiteral("child")), new QStandardItem(QStringLiteral("1")),
                          new QStandardItem(QStringLiteral("leaf")) });
        model->appendRow({ item, new QStandardItem(QString::number(size)), new QStandardItem(QStringLiteral("folder")) });
        // Multiplies before dividing, since 3 / 2 alone would be 1 in integers. The sizes are 120,
        // 180, 270, 405 and 607, the last cut down from 607.5.
        size = size * 3 / 2;
    }
    return model;
}

// Shows one model in three views, so an edit in one is seen in the others.
QWidget *viewsTabs()
{
    auto *tabs = new QTabWidget;
    // Views don't take ownership of a model; the tab widget does as its parent, so the model stays
    // for as long as the views need it.
    auto *model = sampleModel(tabs);
    auto *table = new QTableView;
    table->setModel(model);
    tabs->addTab(table, QStringLiteral("Table"));
    auto *tree = new QTreeView;
    tree->setModel(model);
    // Expands the rows present at this moment, so it has to follow setModel.
    tree->expandAll();
    tabs->addTab(tree, QStringLiteral("Tree"));
    // A list view displays a single column, by default the first, so only the names appear here.
    auto *list = new QListView;
    list->setModel(model);
    tabs->addTab(list, QStringLiteral("List"));
    return tabs;
}

// Sets the two groups side by side and the views below across both columns. The page is returned
// without a parent, for the caller to place.
QWidget *createWidgetsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(buttonsGroup(), 0, 0);
    grid->addWidget(inputsGroup(), 0, 1);
    grid->addWidget(viewsTabs(), 1, 0, 1, 2);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("widgets", "Standard widgets", 0, createWidgetsPage);
