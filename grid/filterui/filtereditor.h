#ifndef FILTEREDITOR_H
#define FILTEREDITOR_H

#include "grideditorwidgetcontainer.h"
#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QLine>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QDialogButtonBox;
class QTabWidget;
QT_END_NAMESPACE

class FilterEditor;
class FilterEditorGroupWidget;
class GridColumn;
class GridFilterCondition;
class GridFilterGroupCondition;
class GridViewBase;
class TextLinkButton;
class TextLinkComboBox;

// A column's editor inside the filter editor: a change of its value marks the editor modified.
class ORVANE_GRID_EXPORT FilterEditorValueContainer : public GridEditorWidgetContainer
{
public:
    explicit FilterEditorValueContainer(FilterEditor *editor, QWidget *parent = nullptr);
    void invalidate(bool fullyViewUpdate = false) override;

private:
    QPointer<FilterEditor> m_filterEditor;
};

// The painted "add" icon button of a group.
class ORVANE_GRID_EXPORT AddButton : public QAbstractButton
{
    Q_OBJECT
public:
    AddButton(GridViewBase *view, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<GridViewBase> m_view;
};

// The painted "remove" glyph button of a value row.
class ORVANE_GRID_EXPORT RemoveButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RemoveButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One condition row: column link, operator link, value editor, remove button.
class ORVANE_GRID_EXPORT FilterEditorValueWidget : public QWidget
{
    Q_OBJECT
public:
    FilterEditorValueWidget(FilterEditor *editor, QWidget *parent = nullptr);

    TextLinkComboBox *columnLink() const { return m_columnLink; }
    TextLinkComboBox *operatorLink() const { return m_operatorLink; }
    FilterEditorValueContainer *valueContainer() const { return m_container; }
    QAbstractButton *removeButton() const { return m_removeButton; }

    // Loads a value of a condition; without one, the current column's editor is reinstalled.
    void load(GridFilterCondition *condition, const QVariant &value);
    // The row's condition, or null when it has none to give.
    GridFilterCondition *createCondition();
    QSize layoutRow();

private Q_SLOTS:
    void columnsChanged(int index);
    void operatorChanged(int index);
    void removeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FilterEditor *m_editor;
    TextLinkComboBox *m_columnLink;
    TextLinkComboBox *m_operatorLink;
    FilterEditorValueContainer *m_container;
    RemoveButton *m_removeButton;
    // The column of each entry of the column link, as listed when the row was
    // made: a column that goes away later leaves its entry without one.
    QList<QPointer<GridColumn>> m_columns;
    // A loaded condition whose model column is not listed keeps its own column, role and value.
    int m_orphanColumn = -1;
    int m_orphanRole = Qt::DisplayRole;
    int m_orphanOperator = 0;
    QVariant m_orphanValue;
};

// A group: its operator link with a menu, an add button and its members below.
class ORVANE_GRID_EXPORT FilterEditorGroupWidget : public QWidget
{
    Q_OBJECT
public:
    enum MenuAction
    {
        SetAnd,
        SetOr,
        SetAndNot,
        AddGroup,
        AddCondition,
        ClearAll
    };

    FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent = nullptr);

    int groupOperator() const { return m_groupOperator; }
    void setGroupOperator(int op);
    TextLinkButton *operatorLink() const { return m_operatorLink; }
    QAbstractButton *addButton() const { return m_addButton; }
    const QList<QWidget *> &members() const { return m_members; }

    FilterEditorGroupWidget *addGroupWidget();
    FilterEditorValueWidget *addValueWidget();
    void clearAll();
    // A new tree of the group's members; the caller owns it.
    GridFilterGroupCondition *createCondition() const;
    void load(GridFilterGroupCondition *condition);
    // What a choice of the operator menu does.
    void triggerMenuAction(MenuAction action);
    QSize layoutTree();
    void removeMember(QWidget *member);

private Q_SLOTS:
    void operatorClicked();
    void addClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FilterEditor *m_editor;
    int m_groupOperator;
    TextLinkButton *m_operatorLink;
    AddButton *m_addButton;
    QList<QWidget *> m_members;
    QList<QLine> m_lines;
};

// The visual filter editor: a condition tree as nested groups and rows.
class ORVANE_GRID_EXPORT FilterEditor : public QWidget
{
    Q_OBJECT
public:
    FilterEditor(GridViewBase *view, QWidget *parent = nullptr);
    ~FilterEditor() override;

    GridViewBase *view() const { return m_view; }
    QColor linkColor() const { return m_linkColor; }
    FilterEditorGroupWidget *rootGroup() const { return m_root; }
    // Loads a copy of the tree into the widgets; the caller keeps condition.
    void setCondition(GridFilterGroupCondition *condition);
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    void relayout();
    void lockLayout();
    void unlockLayout();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<GridViewBase> m_view;
    QColor m_linkColor;
    FilterEditorGroupWidget *m_root;
    int m_lockCount;
    bool m_modified;
};

// Holds a layout lock of a filter editor for a scope.
class FilterEditorLayoutLock
{
public:
    explicit FilterEditorLayoutLock(FilterEditor *editor) : m_editor(editor)
    {
        if (m_editor)
            m_editor->lockLayout();
    }
    ~FilterEditorLayoutLock()
    {
        if (m_editor)
            m_editor->unlockLayout();
    }

private:
    QPointer<FilterEditor> m_editor;
    Q_DISABLE_COPY(FilterEditorLayoutLock)
};

// The "Filter Editor" dialog: the visual editor with OK, Cancel and Apply.
class ORVANE_GRID_EXPORT FilterEditorDialog : public QDialog
{
    Q_OBJECT
public:
    FilterEditorDialog(GridViewBase *view, QWidget *parent = nullptr);

    FilterEditor *editor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    // Installs the edited tree on the view's filter; an empty tree clears the filter.
    void apply();
    void updateButtons();

private Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);

private:
    QDialogButtonBox *m_buttons;
    FilterEditor *m_editor;
    QPointer<GridViewBase> m_view;
};

#endif // FILTEREDITOR_H
