#ifndef GRIDCHECKBOXEDITOR_H
#define GRIDCHECKBOXEDITOR_H

#include "gridcheckbox.h"
#include "grideditorbase.h"
#include "grideditorrepository.h"

class ColorPickerButton;

// Settings of boolean and check-state columns. Any event may open the editor.
class ORVANE_GRID_EXPORT GridCheckBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridCheckBoxEditorRepository();
    ~GridCheckBoxEditorRepository() override;

    GridEditor *createEditor() override;

    bool isTristate() const { return m_tristate; }
    void setTristate(bool state = true);
    GridCheckBox::Appearance appearance() const { return m_appearance; }
    void setAppearance(GridCheckBox::Appearance appearance);

protected:
    // The translated "true" or "false".
    QString convertToText(const QVariant &value) override;

private:
    bool m_tristate;
    GridCheckBox::Appearance m_appearance;
};

// Colour columns: the swatch button stays in the cell. Any event may open the editor.
class ORVANE_GRID_EXPORT GridColorEditorRepository : public GridEditorRepository
{
public:
    GridColorEditorRepository();
    ~GridColorEditorRepository() override;

    GridEditor *createEditor() override;

protected:
    // The colour's #rrggbb name.
    QString convertToText(const QVariant &value) override;
};

// A check box; outside edit mode the cell draws the indicator without a
// widget. A change the widget reports outside edit mode is undone at once,
// so the cell keeps showing the model's value.
class ORVANE_GRID_EXPORT GridCheckBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridCheckBoxEditor();
    ~GridCheckBoxEditor() override;

    void setEditMode(bool mode) override;
    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    // Draws the indicator as the grid's style draws its row check boxes.
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    // The click that opened the editor toggles it, as a click on its widget does.
    void mouseClickEvent(QMouseEvent *e) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

protected:
    // Space on the open check box ticks it and stores the tick at once, as
    // Space on the cell does while no editor is open.
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void stateChanged(int state);

private:
    Qt::CheckState stateOf(const QVariant &value) const;

    GridCheckBox *m_checkBox;
};

// A colour button while editing, a swatch otherwise; a picked colour is the edit.
class ORVANE_GRID_EXPORT GridColorEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridColorEditor();
    ~GridColorEditor() override;

    void setEditMode(bool mode) override;
    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void focusInEvent(QFocusEvent *e) override;
    // A swatch and the colour's name.
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void colorChanged(const QColor &color);

private:
    ColorPickerButton *m_button;
};

#endif // GRIDCHECKBOXEDITOR_H
