#ifndef GRIDNUMERICEDITOR_H
#define GRIDNUMERICEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QDoubleSpinBox;
QT_END_NAMESPACE

class GridProgressBar;

// Settings of number columns: range, prefix, suffix, decimals, step and
// wrapping. Every setter notifies. The default range is -FLT_MAX to FLT_MAX,
// so that negative numbers can be typed unless the application narrows it.
// A number typed outside a range the application set is not cut while typed:
// the editor refuses it when the edit is committed and stays open.
class ORVANE_GRID_EXPORT GridNumericEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridNumericEditorRepository();
    ~GridNumericEditorRepository() override;

    GridEditor *createEditor() override;

    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum);
    void setRange(double minimum, double maximum);
    void getRange(double &minimum, double &maximum) const;
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix);
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double singleStep() const { return m_singleStep; }
    void setSingleStep(double step);
    bool wrapping() const { return m_wrapping; }
    void setWrapping(bool wrapping);
    // The decimals a value is shown and edited with: those set, or, where the
    // library chose none for a column of integers, up to two for a value with
    // a fraction.
    int decimalsFor(const QVariant &value) const;

protected:
    // Integers as integers, doubles with the decimals, in the repository's
    // locale, between the prefix and the suffix. Where the decimals are the
    // library's choice for a column of integers, a double with a fraction
    // shows it, up to two places.
    QString convertToText(const QVariant &value) override;

private:
    double m_maximum;
    double m_minimum;
    QString m_prefix;
    QString m_suffix;
    int m_decimals;
    double m_singleStep;
    bool m_wrapping;
    // The decimals were chosen by the library for a column whose first value
    // was an integer: a later value with a fraction still shows it.
    bool m_automaticDecimals = false;

    friend class GridEditorKindsPrivate;
};

// A number column shown as a progress bar that stays in the cell; 0 to 100 by default.
class ORVANE_GRID_EXPORT GridProgressEditorRepository : public GridNumericEditorRepository
{
    Q_OBJECT
public:
    GridProgressEditorRepository();
    ~GridProgressEditorRepository() override;

    GridEditor *createEditor() override;

    bool isTextVisible() const { return m_textVisible; }
    void setTextVisible(bool visible);
    // Edits with a dial instead of spin-box arrows.
    bool isDialEdit() const { return m_dialEdit; }
    void setDialEdit(bool dial);

private:
    bool m_textVisible;
    bool m_dialEdit;
};

// Draws the formatted number and edits it in a QDoubleSpinBox; edits are
// doubles, and a double is what it posts, into an integer column too: the
// model keeps it as it is or converts it.
class ORVANE_GRID_EXPORT GridNumericEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridNumericEditor();
    ~GridNumericEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void focusInEvent(QFocusEvent *e) override;
    // A typed value outside the repository's range is refused: the editor
    // stays open and shows the range as its hint. The value then goes
    // through the view's editorValidating as every edit does.
    bool validate() override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(double value);

private:
    void applyRange();
    void applyDecimals();

    QDoubleSpinBox *m_spinBox;
    QVariant m_loaded;
    // The loaded value as the spin box shows it, rounded to its decimals:
    // while it shows that, it stands for the loaded value itself.
    double m_loadedShown = 0.0;
    // Whether the user typed in the spin box since the value was loaded.
    bool m_typed = false;
};

// Shows the number as a progress bar bounded to the range; in edit mode a
// GridProgressBar with spin-box arrows or a dial edits it. Edits are ints.
class ORVANE_GRID_EXPORT GridProgressEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridProgressEditor();
    ~GridProgressEditor() override;

    void setEditMode(bool mode) override;
    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    // Outside edit mode the bar is drawn by the grid's style, without a widget.
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(int value);

private:
    void applyEditField();
    int boundedValue(const QVariant &value) const;

    GridProgressBar *m_bar;
};

#endif // GRIDNUMERICEDITOR_H
