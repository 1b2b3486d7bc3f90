/*
 * Gathers the widget pointers of two customize pages and of the rename dialog into plain classes,
 * so that the code driving a page can reach its controls by name. The forms carry no signals and
 * no logic beyond building and translating. An owner passes its own widget to setupUi first and
 * connects to the controls afterwards, as the quick access page does in its init(). Until setupUi
 * has run the pointers are null, so nothing may be reached through them earlier.
 */
#ifndef RIBBONCUSTOMIZEFORMS_P_H
#define RIBBONCUSTOMIZEFORMS_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

// Forward declarations are enough because the forms hold only pointers; a source file that calls
// into a control has to include that widget's header itself.
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpacerItem;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// The fixed forms of the customize pages and the rename dialog: setupUi
// builds the widgets on the form's widget, retranslateUi sets the texts in
// the form's translation context.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBarCustomizePageForm
{
public:
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    // Plain pointers with no destructor behind them: destroying the form deletes none of these
    // objects.
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelCommandsFrom = nullptr;
    QComboBox *comboBoxSourceCategory = nullptr;
    QTreeWidget *treeCommands = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelCustomizeRibbon = nullptr;
    QComboBox *switchTabsBox = nullptr;
    QTreeWidget *treeRibbon = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *newTabButton = nullptr;
    QPushButton *newGroupButton = nullptr;
    QPushButton *renameButton = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *labelCustomizations = nullptr;
    QPushButton *resetButton = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QSpacerItem *verticalSpacer_3 = nullptr;
    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    QSpacerItem *verticalSpacer_4 = nullptr;
};

// commandsList takes the commands of the chosen category and quickAccessBarList the bar's entries.
// The page maps rows back to actions in hashes of its own, keyed by the list items, so clearing a
// list makes those keys invalid.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonQuickAccessBarCustomizePageForm
{
public:
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelCommandsFrom = nullptr;
    QComboBox *comboBoxSourceCategory = nullptr;
    QLabel *labelCommands = nullptr;
    QListWidget *commandsList = nullptr;
    // Ticked stands for every position other than RibbonBar::TopPosition when read from the bar,
    // and for BottomPosition when applied to it.
    QCheckBox *checkBoxQATOn = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QListWidget *quickAccessBarList = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QSpacerItem *verticalSpacer_3 = nullptr;
    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    QSpacerItem *verticalSpacer_4 = nullptr;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonRenameDialogForm
{
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutTop = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditName = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayoutBottom = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

#endif // RIBBONCUSTOMIZEFORMS_P_H
