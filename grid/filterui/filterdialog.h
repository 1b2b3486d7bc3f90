#ifndef FILTERDIALOG_H
#define FILTERDIALOG_H

#include "orvanegrid_global.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QTabWidget;
QT_END_NAMESPACE

class GridEditorWidgetContainer;
class GridFilterGroupCondition;
class GridViewBase;

// The "Custom Filter" dialog: one or two conditions (column, operator, value)
// joined by OR, AND or AND NOT, optionally on top of the conditions already in
// force. It edits its own copy of the filter's root condition.
class ORVANE_GRID_EXPORT FilterDialog : public QDialog
{
    Q_OBJECT
public:
    // The caller keeps condition; the dialog works on a clone of it.
    FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent = nullptr);
    ~FilterDialog() override;

    // Selects the view column in both column lists (nothing when it is not
    // listed) and shows the condition in force on it.
    void setColumn(int column);
    // Makes the working condition a clone of condition (the caller keeps it).
    void setCondition(const GridFilterGroupCondition *condition);
    // The working condition; the dialog keeps ownership.
    GridFilterGroupCondition *condition() const { return m_condition; }
    void setSecondConditionEnabled(bool enabled);

    QComboBox *columnBox(int row) const;
    QComboBox *operatorBox(int row) const;
    GridEditorWidgetContainer *valueContainer(int row) const;
    QCheckBox *searchInResultsBox() const { return m_searchInResults; }
    QRadioButton *orButton() const { return m_or; }
    QRadioButton *andButton() const { return m_and; }
    QRadioButton *andNotButton() const { return m_andNot; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    // Set once a column of the view went: the lists name view column indexes
    // that no longer hold, so the dialog is not used again.
    bool isStale() const { return m_stale; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);
    void clickedOR(bool checked);
    void clickedAND(bool checked);
    void clickedANDNOT(bool checked);
    void column1IndexChanged(int index);
    void column2IndexChanged(int index);
    void viewDestroyed();
    void columnRemoved();

private:
    void installColumn(QComboBox *box, GridEditorWidgetContainer *container, int index);
    // Tab follows the dialog's reading order: each condition's column, operator and value, then the buttons.
    void updateTabOrder();
    void showConditionOf(int column);

    QPointer<GridViewBase> m_view;
    GridFilterGroupCondition *m_condition;
    QTabWidget *m_tabs;
    QComboBox *m_column1;
    QComboBox *m_column2;
    QComboBox *m_operator1;
    QComboBox *m_operator2;
    GridEditorWidgetContainer *m_value1;
    GridEditorWidgetContainer *m_value2;
    QHBoxLayout *m_row1;
    QHBoxLayout *m_row2;
    QCheckBox *m_searchInResults;
    QRadioButton *m_or;
    QRadioButton *m_and;
    QRadioButton *m_andNot;
    QDialogButtonBox *m_buttons;
    QFormLayout *m_form;
    QLabel *m_column2Label;
    QLabel *m_find2Label;
    bool m_stale = false;
};

#endif // FILTERDIALOG_H
