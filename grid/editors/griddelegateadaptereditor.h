#ifndef GRIDDELEGATEADAPTEREDITOR_H
#define GRIDDELEGATEADAPTEREDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemDelegate>

class GridDelegateAdapterEditor;

// The role under which the adapter's model answers the cell's real model index.
enum : int
{
    GridDelegateRealIndexRole = Qt::UserRole + 101
};

// Columns painted and edited by a Qt item delegate.
class ORVANE_GRID_EXPORT GridDelegateAdapterEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDelegateAdapterEditorRepository();
    ~GridDelegateAdapterEditorRepository() override;

    GridEditor *createEditor() override;
    void initialize(GridViewBase *view, GridModelDataBinding *binding) override;

    QAbstractItemDelegate *getDelegate() const { return m_delegate; }
    // The delegate stays the caller's.
    void setDelegate(QAbstractItemDelegate *itemDelegate);

private Q_SLOTS:
    void delegateCloseEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void delegateCommitData(QWidget *editor);
    void delegateSizeHintChanged(const QModelIndex &index);
    void commitActiveEditor();

private:
    void queueClose(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);

    QPointer<QAbstractItemDelegate> m_delegate;
    QHash<QWidget *, GridDelegateAdapterEditor *> m_openWidgets;
    QMetaObject::Connection m_closeConnection;
    friend class GridDelegateAdapterEditor;
};

// The model a delegate sees: the real model's shape around the cell, the
// cell's data from the editor, edits turned into edits of the editor.
class ORVANE_GRID_EXPORT FakeDelegateModel : public QAbstractItemModel
{
public:
    explicit FakeDelegateModel(GridDelegateAdapterEditor *editor);
    ~FakeDelegateModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QModelIndex realIndex() const;
    bool isInside(const QModelIndex &index) const;
    // Takes what the delegate's widget gives back right after it was loaded.
    void takeLoadedWidgetValue(QAbstractItemDelegate *delegate, QWidget *widget, const QModelIndex &index);

    GridDelegateAdapterEditor *m_editor;
    // The widget's value right after loading, while it stands for the loaded value (a line shows
    // nothing as an empty text); and whether setData is taking it.
    QVariant m_loadedShown;
    bool m_hasLoadedShown = false;
    bool m_takingLoaded = false;
    friend class GridDelegateAdapterEditor;
};

// Runs a delegate's painting, widget and event handling through the grid's editing flow.
class ORVANE_GRID_EXPORT GridDelegateAdapterEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridDelegateAdapterEditor();
    ~GridDelegateAdapterEditor() override;

    QAbstractItemModel *model() const;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseClickEvent(QMouseEvent *e) override;
    void mouseDblClickEvent(QMouseEvent *e) override;
    void mouseOverEvent(QEnterEvent *e) override;
    void mouseOutEvent() override;
    void wheelEvent(QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

protected:
    QModelIndex modelIndex() const;
    void initStyleOption(GridEditorStyleOption *option, const QModelIndex &index);
    void sendEventToDelegate(QEvent *e);

private:
    void releaseWidget(bool destroying);
    GridDelegateAdapterEditorRepository *adapterRepository() const;
    QAbstractItemDelegate *delegate() const;
    // The model cell the editor stands for: its cell's, or, while an open edit's row is out of view, the
    // cell the edit was opened on.
    QModelIndex realIndex() const;

    QWidget *m_widget;
    FakeDelegateModel *m_model;
    QPersistentModelIndex m_editedIndex;
    friend class FakeDelegateModel;
    friend class GridDelegateAdapterEditorRepository;
};

#endif // GRIDDELEGATEADAPTEREDITOR_H
