#ifndef GRIDEDITOR_H
#define GRIDEDITOR_H

#include "orvanebase_global.h"
#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QVariant>

#include "grideditorsite.h"

QT_BEGIN_NAMESPACE
class QCursor;
class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;
QT_END_NAMESPACE

class GridEditorRepository;
class GridEditorSite;
class GridEditorStyleOption;
class GridModelDataBinding;

// Draws and edits the value of one cell. One editor belongs to one host (a
// data cell, or a value box outside the grid) and is made by the repository
// of the host's column; the host owns it and forwards input to it, in cell
// coordinates, while it is visible.
class ORVANE_GRID_EXPORT GridEditor : public QObject
{
public:
    enum Type
    {
        Auto = 0,
        String = 1,
        Memo = 2,
        ComboBoxBlob = 3,
        Numeric = 4,
        CheckBox = 5,
        Color = 6,
        ComboBox = 7,
        Table = 8,
        DateTime = 9,
        Time = 10,
        Date = 11,
        Picture = 12,
        ComboBoxPicture = 13,
        DelegateAdapter = 14,
        ProgressBar = 15,
        Custom = 16
    };

    // The events that may open the editor of a cell. "NoFocused" applies when
    // the cell did not have focus before the event, "Focused" when it had.
    enum ActivationPolicyFlag
    {
        NotActivate = 0x0,
        ActivateByClickNoFocused = 0x1,
        ActivateByClickFocused = 0x2,
        ActivateByClick = ActivateByClickNoFocused | ActivateByClickFocused,
        ActivateByMousePressNoFocused = 0x4,
        ActivateByMousePressFocused = 0x8,
        ActivateByMousePress = ActivateByMousePressNoFocused | ActivateByMousePressFocused,
        ActivateByDblClickNoFocused = 0x10,
        ActivateByDblClickFocused = 0x20,
        ActivateByDblClick = ActivateByDblClickNoFocused | ActivateByDblClickFocused,
        ActivateByKeyboardFocus = 0x40,
        ActivateByKeyPress = 0x80,
        ActivateByEnter = 0x100,
        ActivateByKeyPress_F2 = 0x200,
        ActivateByEditPress = ActivateByEnter | ActivateByKeyPress_F2,
        EatingKeyEvents = 0x400,
        EatingMouseEvents = 0x800,
        SelectCurrentEvent = 0x1000,
        OtherMouseEvents = 0x2000,
        ActivateByKeyPress_WithEating = ActivateByKeyPress | EatingKeyEvents,
        ActivateByAnyEvents = 0x3FF
    };
    Q_DECLARE_FLAGS(ActivationPolicy, ActivationPolicyFlag)

    GridEditor();
    ~GridEditor() override;

    // Binds the editor to its repository and host; called once, right after creation.
    virtual void initEditor(GridEditorRepository *repository, GridEditorSite *site) = 0;
    virtual GridEditorRepository *editorRepository() const = 0;
    virtual GridEditorSite *site() const = 0;
    virtual bool isEditMode() = 0;
    virtual void setEditMode(bool mode) = 0;
    // The value shown: the model's value, or the accepted edited value.
    virtual QVariant getContextValue() = 0;
    virtual QString getToolTipText() = 0;
    // Loads a value from the model.
    virtual void updateContext(const QVariant &value) = 0;
    virtual bool isContextModified() = 0;
    virtual bool isValidated() = 0;
    // The widget the host embeds in the cell, or null.
    virtual QWidget *getCellWidget() = 0;
    virtual void repositoryUpdated() = 0;
    virtual bool validate() = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool visible) = 0;
    // Draws the value when the cell has no embedded widget.
    virtual void paintEvent(QPainter &painter, const GridEditorStyleOption &option) = 0;
    virtual void mouseMoveEvent(QMouseEvent *e) = 0;
    virtual void mousePressEvent(QMouseEvent *e) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *e) = 0;
    // A release that completes a click; the host calls it just before mouseReleaseEvent.
    virtual void mouseClickEvent(QMouseEvent *e) = 0;
    virtual void mouseDblClickEvent(QMouseEvent *e) = 0;
    virtual void mouseOverEvent(QEnterEvent *e) = 0;
    virtual void mouseOutEvent() = 0;
    virtual void wheelEvent(QWheelEvent *e) = 0;
    virtual void focusInEvent(QFocusEvent *e) = 0;
    virtual void focusOutEvent(QFocusEvent *e) = 0;
    virtual void keyPressEvent(QKeyEvent *e) = 0;
    // Reads into the editing value what the user typed and the widget has not
    // taken yet; the host calls it before it judges and posts the value, on
    // every route that ends the edit.
    virtual void takePendingInput();

private:
    Q_DISABLE_COPY(GridEditor)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridEditor::ActivationPolicy)

#endif // GRIDEDITOR_H
