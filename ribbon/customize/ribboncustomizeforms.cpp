/*
 * Builds the widgets of two customize pages and a rename dialog, in code. In each form, setupUi()
 * creates the widgets and nested layouts, stores them in the form's members, fills in the texts
 * through retranslateUi() and then connects slots by object name. That order matters:
 * retranslateUi() dereferences the stored pointers, and the final size steps measure the
 * translated texts. The pages are held at a sufficient minimum size by an event filter for as long
 * as they live, while the dialog is sized once, as it is set up.
 */
#include "ribboncustomizeforms_p.h"
#include "ribboncustomizedialog_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Creates a widget as a child of the page, which therefore owns and deletes it. The object name is
// more than a label: connectSlotsByName() matches slots against it, so renaming a widget here can
// cut a connection without a compile error.
template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Creates a layout without a parent. It belongs to nobody until addLayout() hands it to an
// enclosing layout, so each one made here must be added somewhere or it leaks.
template<typename T>
T *namedLayout(const char *name)
{
    auto *layout = new T();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

// Replaces the widget's whole size policy, with both stretch factors at 0, so that any share of
// spare room comes from the stretch set on the layout.
void setPolicy(QWidget *widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // A newly built policy has no height-for-width flag. Copying it from the old policy keeps a
    // widget whose height depends on its width working after the replacement.
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

// The policies decide which part of the 20 x 40 hint is binding. Horizontal Minimum makes 20 a
// least width. Vertical Expanding may shrink to 0, whereas MinimumExpanding keeps at least 40. The
// layout that receives the item through addItem() owns it.
QSpacerItem *spacer(QSizePolicy::Policy vertical = QSizePolicy::Expanding)
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, vertical);
}

// Gives the form its default name only where none is set, so a name chosen before setupUi()
// survives.
void nameForm(QWidget *widget, const char *name)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString::fromLatin1(name));
}

// Keeps a page's minimum size at the larger of the form's least size and
// what its layout needs: at a large font, or in a language with longer
// words, the page's texts need more than the least size. The minimum is
// an explicit one, which the page's layout would otherwise never raise.
class FormMinimum : public QObject
{
public:
    // Parented to the page and therefore deleted with it, so the plain page pointer needs no guard
    // and the creator need not keep the object.
    FormMinimum(QWidget *page, const QSize &least)
        : QObject(page)
        , m_page(page)
        , m_least(least)
    {
        // The filter only reacts to later events. The direct update() covers the texts and fonts
        // that are already in place.
        page->installEventFilter(this);
        update();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page) {
            switch (event->type()) {
            // Each of these events can change what the layout needs: changed contents, a newly
            // polished child, another font, style or language, or the first showing.
            case QEvent::LayoutRequest:
            case QEvent::ChildPolished:
            case QEvent::Polish:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::LanguageChange:
            case QEvent::Show:
                update();
                break;
            default:
                break;
            }
        }
        // The base class returns false, so the page still receives the event. Returning true would
        // keep it from laying itself out or restyling.
        return QObject::eventFilter(watched, event);
    }

    // Recomputes from the least size each time and not from the current minimum, so the page can
    // become smaller again once the need is gone.
    void update()
    {
        const QLayout *layout = m_page->layout();
        // The larger value is taken for width and height separately: a least size of 600 x 380 and
        // a layout that needs 640 x 350 give 640 x 380. A page without a layout gets the least
        // size alone.
        const QSize wanted = layout != nullptr ? m_least.expandedTo(layout->totalMinimumSize()) : m_least;
        // Events that leave the need unchanged do not touch the page's geometry.
        if (m_page->minimumSize() != wanted)
            m_page->setMinimumSize(wanted);
    }

private:
    QWidget *m_page;
    QSize m_least;
};

} // namespace

// ---------------------------------------------------------------------------

void RibbonBarCustomizePageForm::setupUi(QWidget *page)
{
    // Expects a page that has no layout yet and is meant to run once for each page, since a second
    // call would create a second set of widgets.
    nameForm(page, "RibbonBarCustomizePage");
    page->resize(600, 380);
    page->setMinimumSize(QSize(600, 380));

    // Passing the page to the constructor installs this as the page's own layout. The columns are
    // added to it from left to right: commands, add and remove, the ribbon tree, up and down.
    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    verticalLayout = namedLayout<QVBoxLayout>("verticalLayout");
    labelCommandsFrom = named<QLabel>(page, "labelCommandsFrom");
    verticalLayout->addWidget(labelCommandsFrom);
    comboBoxSourceCategory = named<QComboBox>(page, "comboBoxSourceCategory");
    verticalLayout->addWidget(comboBoxSourceCategory);
    treeCommands = named<QTreeWidget>(page, "treeCommands");
    // The item's single text fixes the tree at one column, and the tree takes ownership of the
    // item. The text itself stays unseen because the header is hidden.
    auto *commandsHeader = new QTreeWidgetItem();
    commandsHeader->setText(0, QStringLiteral("1"));
    treeCommands->setHeaderItem(commandsHeader);
    treeCommands->setHeaderHidden(true);
    verticalLayout->addWidget(treeCommands);
    horizontalLayout->addLayout(verticalLayout);

    verticalLayout_3 = namedLayout<QVBoxLayout>("verticalLayout_3");
    verticalSpacer = spacer();
    verticalLayout_3->addItem(verticalSpacer);
    addButton = named<QPushButton>(page, "addButton");
    setPolicy(addButton, QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout_3->addWidget(addButton);
    removeButton = named<QPushButton>(page, "removeButton");
    setPolicy(removeButton, QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout_3->addWidget(removeButton);
    verticalSpacer_2 = spacer();
    verticalLayout_3->addItem(verticalSpacer_2);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout->addLayout(verticalLayout_3);

    verticalLayout_2 = namedLayout<QVBoxLayout>("verticalLayout_2");
    labelCustomizeRibbon = named<QLabel>(page, "labelCustomizeRibbon");
    verticalLayout_2->addWidget(labelCustomizeRibbon);
    switchTabsBox = named<QComboBox>(page, "switchTabsBox");
    verticalLayout_2->addWidget(switchTabsBox);
    treeRibbon = named<QTreeWidget>(page, "treeRibbon");
    auto *ribbonHeader = new QTreeWidgetItem();
    ribbonHeader->setText(0, QStringLiteral("1"));
    treeRibbon->setHeaderItem(ribbonHeader);
    treeRibbon->header()->setVisible(false);
    // A hidden header still governs column widths, so this lets the only column fill the width of
    // the tree.
    treeRibbon->header()->setStretchLastSection(true);
    verticalLayout_2->addWidget(treeRibbon);
    horizontalLayout_2 = namedLayout<QHBoxLayout>("horizontalLayout_2");
    // A margin of -1 leaves that side at the layout's default, so only the top margin is forced to
    // 0 here.
    horizontalLayout_2->setContentsMargins(-1, 0, -1, -1);
    newTabButton = named<QPushButton>(page, "newTabButton");
    horizontalLayout_2->addWidget(newTabButton);
    newGroupButton = named<QPushButton>(page, "newGroupButton");
    horizontalLayout_2->addWidget(newGroupButton);
    renameButton = named<QPushButton>(page, "renameButton");
    horizontalLayout_2->addWidget(renameButton);
    verticalLayout_2->addLayout(horizontalLayout_2);
    horizontalLayout_3 = namedLayout<QHBoxLayout>("horizontalLayout_3");
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, -1, -1);
    labelCustomizations = named<QLabel>(page, "labelCustomizations");
    horizontalLayout_3->addWidget(labelCustomizations);
    resetButton = named<QPushButton>(page, "resetButton");
    horizontalLayout_3->addWidget(resetButton);
    // Index 1 is the reset button, which takes the spare width of the row beside its label.
    horizontalLayout_3->setStretch(1, 1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    horizontalLayout->addLayout(verticalLayout_2);

    verticalLayout_4 = namedLayout<QVBoxLayout>("verticalLayout_4");
    verticalLayout_4->setContentsMargins(0, -1, -1, -1);
    verticalSpacer_3 = spacer();
    verticalLayout_4->addItem(verticalSpacer_3);
    upButton = named<QToolButton>(page, "upButton");
    setPolicy(upButton, QSizePolicy::Fixed, QSizePolicy::Fixed);
    upButton->setMinimumSize(QSize(0, 0));
    verticalLayout_4->addWidget(upButton);
    downButton = named<QToolButton>(page, "downButton");
    setPolicy(downButton, QSizePolicy::Fixed, QSizePolicy::Fixed);
    downButton->setMinimumSize(QSize(0, 0));
    verticalLayout_4->addWidget(downButton);
    verticalSpacer_4 = spacer();
    verticalLayout_4->addItem(verticalSpacer_4);
    horizontalLayout->addLayout(verticalLayout_4);

#if QT_CONFIG(shortcut)
    // A label's '&' letter acts as a shortcut only when the label has a buddy, which then receives
    // the focus. Qt builds without shortcuts have no setBuddy(), hence the condition.
    labelCommandsFrom->setBuddy(comboBoxSourceCategory);
    labelCustomizeRibbon->setBuddy(treeRibbon);
#endif
    // Needs every widget above to exist, because it writes to them without checking for null.
    retranslateUi(page);
    // Looks for slots of the page named on_<object name>_<signal> and connects them to the
    // children, so the names must be set by now.
    QMetaObject::connectSlotsByName(page);
    // Created last, so that its first measurement already includes the layout and the translated
    // texts.
    new FormMinimum(page, QSize(600, 380));
}

// Sets texts only, so it can be called again after a language change. The context string and the
// English text together form the lookup key: altering either one loses its existing translations.
// The '&' letters (C, A, R, B, W, N, M, S) are all different, and a new text should keep it so,
// since a shared letter makes the shortcut ambiguous.
void RibbonBarCustomizePageForm::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("RibbonBarCustomizePage", "Customize Ribbon"));
    page->setStatusTip(QCoreApplication::translate("RibbonBarCustomizePage", "Customize the Ribbon"));
    labelCommandsFrom->setText(QCoreApplication::translate("RibbonBarCustomizePage", "&Choose commands from:"));
    addButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "&Add"));
    removeButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "&Remove"));
    labelCustomizeRibbon->setText(QCoreApplication::translate("RibbonBarCustomizePage", "Customize the Ri&bbon:"));
    newTabButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "Ne&w Tab"));
    newGroupButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "&New Group"));
    renameButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "Rena&me..."));
    labelCustomizations->setText(QCoreApplication::translate("RibbonBarCustomizePage", "Customizations:"));
    resetButton->setText(QCoreApplication::translate("RibbonBarCustomizePage", "Re&set"));
    upButton->setText(QString());
    downButton->setText(QString());
}

// ---------------------------------------------------------------------------

void RibbonQuickAccessBarCustomizePageForm::setupUi(QWidget *page)
{
    // Follows the same steps as the ribbon page, but shows both sides as flat lists and adds a
    // check box for the bar's position.
    nameForm(page, "RibbonQuickAccessBarCustomizePage");
    page->resize(600, 380);
    page->setMinimumSize(QSize(600, 380));

    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    verticalLayout_3 = namedLayout<QVBoxLayout>("verticalLayout_3");
    labelCommandsFrom = named<QLabel>(page, "labelCommandsFrom");
    // These four settings spell out the defaults of a new QLabel.
    labelCommandsFrom->setTextFormat(Qt::AutoText);
    labelCommandsFrom->setWordWrap(false);
    labelCommandsFrom->setOpenExternalLinks(false);
    labelCommandsFrom->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    verticalLayout_3->addWidget(labelCommandsFrom);
    comboBoxSourceCategory = named<QComboBox>(page, "comboBoxSourceCategory");
    verticalLayout_3->addWidget(comboBoxSourceCategory);
    labelCommands = named<QLabel>(page, "labelCommands");
    labelCommands->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    verticalLayout_3->addWidget(labelCommands);
    commandsList = named<RibbonCustomizeListWidget>(page, "commandsList");
    verticalLayout_3->addWidget(commandsList);
    checkBoxQATOn = named<QCheckBox>(page, "checkBoxQATOn");
    verticalLayout_3->addWidget(checkBoxQATOn);
    verticalLayout_3->setStretch(1, 1);
    horizontalLayout->addLayout(verticalLayout_3);

    verticalLayout = namedLayout<QVBoxLayout>("verticalLayout");
    verticalLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Unlike the plain spacer, this one cannot shrink below 40. With its twin under the buttons it
    // adds 80 to the least height of the column, which counts in the page's minimum size.
    verticalSpacer = spacer(QSizePolicy::MinimumExpanding);
    verticalLayout->addItem(verticalSpacer);
    addButton = named<QPushButton>(page, "addButton");
    setPolicy(addButton, QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(addButton);
    removeButton = named<QPushButton>(page, "removeButton");
    setPolicy(removeButton, QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(removeButton);
    verticalSpacer_2 = spacer(QSizePolicy::MinimumExpanding);
    verticalLayout->addItem(verticalSpacer_2);
    verticalLayout->setStretch(2, 1);
    horizontalLayout->addLayout(verticalLayout);

    verticalLayout_2 = namedLayout<QVBoxLayout>("verticalLayout_2");
    quickAccessBarList = named<RibbonCustomizeListWidget>(page, "quickAccessBarList");
    verticalLayout_2->addWidget(quickAccessBarList);
    pushButtonReset = named<QPushButton>(page, "pushButtonReset");
    setPolicy(pushButtonReset, QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_2->addWidget(pushButtonReset);
    horizontalLayout->addLayout(verticalLayout_2);

    verticalLayout_4 = namedLayout<QVBoxLayout>("verticalLayout_4");
    verticalSpacer_3 = spacer();
    verticalLayout_4->addItem(verticalSpacer_3);
    upButton = named<QToolButton>(page, "upButton");
    setPolicy(upButton, QSizePolicy::Fixed, QSizePolicy::Fixed);
    upButton->setMinimumSize(QSize(0, 0));
    // Caps the button whatever the style asks for: a size hint of 36 x 34 still gives 30 x 30.
    upButton->setMaximumSize(QSize(30, 30));
    verticalLayout_4->addWidget(upButton);
    downButton = named<QToolButton>(page, "downButton");
    setPolicy(downButton, QSizePolicy::Fixed, QSizePolicy::Fixed);
    downButton->setMinimumSize(QSize(0, 0));
    downButton->setMaximumSize(QSize(30, 30));
    verticalLayout_4->addWidget(downButton);
    verticalSpacer_4 = spacer();
    verticalLayout_4->addItem(verticalSpacer_4);
    horizontalLayout->addLayout(verticalLayout_4);
    horizontalLayout->setStretch(3, 1);

#if QT_CONFIG(shortcut)
    labelCommandsFrom->setBuddy(comboBoxSourceCategory);
    labelCommands->setBuddy(commandsList);
#endif
    // Runs before the minimum size is measured, for the same reason as on the ribbon page.
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
    new FormMinimum(page, QSize(600, 380));
}

// The '&' letters (C, O, H, A, R, S) are distinct within this page. They may repeat those of the
// other page, but not one another.
void RibbonQuickAccessBarCustomizePageForm::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "Quick Access Toolbar"));
    page->setStatusTip(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "Customize the Quick Access Toolbar"));
    labelCommandsFrom->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "&Choose commands from:"));
    labelCommands->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "C&ommands:"));
    checkBoxQATOn->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "S&how Quick Access Toolbar below the Ribbon"));
    addButton->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "&Add"));
    removeButton->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "&Remove"));
    pushButtonReset->setText(QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", "Re&set"));
    upButton->setText(QString());
    downButton->setText(QString());
}

// ---------------------------------------------------------------------------

void RibbonRenameDialogForm::setupUi(QDialog *dialog)
{
    // Uses no FormMinimum: the dialog is enlarged once, further down, and a later retranslateUi()
    // does not resize it.
    nameForm(dialog, "RibbonRenameDialog");
    dialog->resize(278, 79);

    horizontalLayout_3 = new QHBoxLayout(dialog);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    verticalLayout = namedLayout<QVBoxLayout>("verticalLayout");
    verticalLayout->setContentsMargins(0, -1, -1, 0);
    horizontalLayoutTop = namedLayout<QHBoxLayout>("horizontalLayoutTop");
    horizontalLayoutTop->setSizeConstraint(QLayout::SetNoConstraint);
    label = named<QLabel>(dialog, "label");
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayoutTop->addWidget(label);
    lineEditName = named<QLineEdit>(dialog, "lineEditName");
    lineEditName->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayoutTop->addWidget(lineEditName);
    // Gives the spare width of the row to the name field, so the label keeps its own width when
    // the dialog is widened.
    horizontalLayoutTop->setStretch(1, 1);
    verticalLayout->addLayout(horizontalLayoutTop);
    verticalSpacer = spacer();
    verticalLayout->addItem(verticalSpacer);
    horizontalLayoutBottom = namedLayout<QHBoxLayout>("horizontalLayoutBottom");
    horizontalLayoutBottom->setSizeConstraint(QLayout::SetDefaultConstraint);
    buttonBox = named<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    horizontalLayoutBottom->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayoutBottom);
    verticalLayout->setStretch(2, 1);
    horizontalLayout_3->addLayout(verticalLayout);

#if QT_CONFIG(shortcut)
    label->setBuddy(lineEditName);
#endif
    // The texts must be in place before the resize below, which measures them. From 278 x 79, a
    // hint 310 wide and a least height of 95 give 310 x 95, while smaller needs leave the size
    // alone.
    retranslateUi(dialog);
    // At a larger font or in a longer language the texts need more room
    // than the form's size: the dialog opens as wide as its layout asks,
    // and no lower than its layout needs.
    dialog->resize(dialog->size().expandedTo(
        QSize(dialog->sizeHint().width(), dialog->minimumSizeHint().height())));
    // Connected to the dialog's virtual slots, so a dialog class that overrides accept() or
    // reject() has its own version called by the buttons.
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

// The OK and Cancel texts are not set here, because QDialogButtonBox supplies and translates those
// of its standard buttons.
void RibbonRenameDialogForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("RibbonRenameDialog", "Rename"));
    label->setText(QCoreApplication::translate("RibbonRenameDialog", "&Display Name:"));
}
