#ifndef GRIDEDITORBASE_H
#define GRIDEDITORBASE_H

#include "grideditor.h"

class GridEditorBasePrivate;

// What every editor kind shares: the shown (context) value and the edited
// value, edit mode with its widget, the modified and validated state,
// validation through the view, immediate posting and one-line text drawing.
// A kind adds one edit widget and the three widget operations below.
class ORVANE_GRID_EXPORT GridEditorBase : public GridEditor
{
public:
    GridEditorBase();
    ~GridEditorBase() override;

    void initEditor(GridEditorRepository *repository, GridEditorSite *site) override;
    GridEditorRepository *editorRepository() const override;
    GridEditorSite *site() const override;
    bool isEditMode() override;
    void setEditMode(bool mode) override;
    QVariant getContextValue() override;
    QString getToolTipText() override;
    void updateContext(const QVariant &value) override;
    bool isContextModified() override;
    bool isValidated() override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    bool validate() override;
    bool isVisible() override;
    void setVisible(bool visible) override;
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

    // Creates the edit widget with site()->parent() as parent, connects its
    // change signal and ends with repositoryUpdated().
    virtual void createEditModeContext() = 0;
    virtual void destroyEditModeContext() = 0;
    // Shows a value in the edit widget, if it exists.
    virtual void setValueToWidget(const QVariant &value) = 0;

    const QVariant &getEditingValue() const;
    void setEditingValue(const QVariant &value);

    // While raised, changes reported by the edit widget are ignored, so that
    // loading a value never counts as an edit.
    void beginUpdateContext();
    void endUpdateContext();
    bool isContextUpdating() const;

protected:
    // Every change made by the user enters here.
    void editingValueUpdated(const QVariant &value, bool updateSite = true);
    void setContextModified(bool modified);
    // Draws text on one line; remembers whether it had to be cut.
    void paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text);
    // For kinds whose painting decides that a cut text must not be revealed.
    void setTextTruncated(bool truncated);

    GridEditorBasePrivate *orv_d_ptr;

private:
    ORV_DECLARE_PRIVATE(GridEditorBase)
};

// Raises the update-context depth of an editor for the lifetime of the guard.
class GridEditorUpdateContextGuard
{
public:
    explicit GridEditorUpdateContextGuard(GridEditorBase *editor) : m_editor(editor) { m_editor->beginUpdateContext(); }
    ~GridEditorUpdateContextGuard() { m_editor->endUpdateContext(); }

private:
    Q_DISABLE_COPY(GridEditorUpdateContextGuard)
    GridEditorBase *m_editor;
};

#endif // GRIDEDITORBASE_H
