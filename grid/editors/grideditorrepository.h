#ifndef GRIDEDITORREPOSITORY_H
#define GRIDEDITORREPOSITORY_H

#include "grideditor.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtGui/QIcon>

QT_BEGIN_NAMESPACE
class QFont;
class QValidator;
QT_END_NAMESPACE

class GridEditorRepositoryPrivate;
class GridViewBase;

// The editing settings of one column and the factory of its editors. Owned
// by the column; the editors it made are owned by their hosts and must be
// deleted before the repository.
class ORVANE_GRID_EXPORT GridEditorRepository : public QObject
{
    Q_OBJECT
public:
    GridEditorRepository();
    ~GridEditorRepository() override;

    // A new editor of this kind, not yet initialised; the caller owns it.
    virtual GridEditor *createEditor() = 0;
    // Size hints for best fit and automatic row heights; -1: no preference.
    virtual int widthForHeight(int height, const QFont &font, const QVariant &value);
    virtual int heightForWidth(int width, const QFont &font, const QVariant &value);
    // Attaches the repository to a view and a binding and, unless the binding
    // makes its own values, gives the binding the kind's default values.
    virtual void initialize(GridViewBase *view, GridModelDataBinding *binding);

    GridViewBase *view() const;
    GridModelDataBinding *dataBinding() const;

    // Forwarded to the binding; without one, nothing is stored and the value is invalid.
    QVariant defaultValue(Qt::ItemDataRole role) const;
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role);
    void removeDefaultValue(Qt::ItemDataRole role);

    // The display text of a value; the view's editorValueToText may replace it.
    QString valueToText(const QVariant &value);

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isEditable() const;
    void setEditable(bool editable);
    bool transparentBackground() const;
    void setTransparentBackground(bool transparent);
    GridEditor::ActivationPolicy editorActivationPolicy() const;
    // By default a press on the focused cell, a double click and Enter open the
    // editor; F2 and typing into the cell do not: add ActivateByKeyPress_F2 and
    // one of the two type-to-edit flags to turn them on. With
    // ActivateByKeyPress_WithEating the key that opens the editor starts a new
    // value with that key, as in a spreadsheet; plain ActivateByKeyPress opens
    // the editor and drops the key.
    void setEditorActivationPolicy(GridEditor::ActivationPolicy policy);
    // True by default: an editor opened by Enter, F2, a click or a double click
    // has its whole value selected once the value is loaded, so that what the
    // user types replaces it; false keeps the widget's own caret.
    bool autoSelect() const;
    void setAutoSelect(bool autoSelect);
    bool isHintVisible() const;
    void setHintVisible(bool visible);
    bool validateOnEnter() const;
    void setValidateOnEnter(bool validateOnEnter);
    bool isValidationEnabled() const;
    void setValidationEnabled(bool enabled);
    QValidator *validator() const;
    // The repository does not own the validator.
    void setValidator(QValidator *validator);
    const QLocale &locale() const;
    void setLocale(const QLocale &locale);
    bool immediatePost() const;
    void setImmediatePost(bool immediatePost);

    // The editors made from this repository that are alive, in creation order.
    QList<GridEditor *> editors() const;

    // Tells every live editor and then the view that the settings changed.
    void changed();

protected:
    GridEditorRepository(GridEditorRepositoryPrivate &dd);
    // The kind's own conversion; the base answers QVariant::toString().
    virtual QString convertToText(const QVariant &value);

    // Values the kind gives the binding in initialize().
    void setDefaultDisplayValue(const QVariant &value);
    void setDefaultEditValue(const QVariant &value);

    GridEditorRepositoryPrivate *orv_d_ptr;

private:
    ORV_DECLARE_PRIVATE(GridEditorRepository)
    Q_DISABLE_COPY(GridEditorRepository)
    friend class GridEditorBase;
};

#endif // GRIDEDITORREPOSITORY_H
