#ifndef GRIDEDITORCHOICE_H
#define GRIDEDITORCHOICE_H

#include "grideditor.h"
#include "gridsummary.h"

#include <QtCore/QModelIndex>
#include <QtCore/QVariant>

#include <functional>

class GridEditorRepository;
class GridModelDataBinding;
class GridViewBase;

// The choice of a column's repository by its editor type and, for Auto, by
// the type of the value in the model's first row.
class ORVANE_GRID_EXPORT GridEditorChoice
{
public:
    struct Decision
    {
        GridEditor::Type kind = GridEditor::String;
        GridSummary::SummaryTypes summaryTypes = GridSummary::Count;
        bool setsSummaryTypes = true; // an explicit CheckBox keeps the binding's summaries
        bool integerDecimals = false; // numeric kinds chosen from int or uint show no decimals
        bool tristate = false; // check boxes over items whose flags carry Qt::ItemIsAutoTristate
    };

    // The decision for an editor type, a display value and the probe's item flags.
    static Decision decide(GridEditor::Type type, const QVariant &displayValue, Qt::ItemFlags flags);

    // Builds and configures the repository of a column: probe is the model
    // index of the column in the first row under the view's root (invalid
    // when there is none). Where the probe gives no value or a NULL, sample
    // stands for the column's values (a null value of the type a database
    // declares);
    // it also chooses where the probe holds a whole number wider than a
    // declared boolean or int, or text where a date, date-time or time is
    // declared.
    // decided, when given, receives the decision. The caller owns the result.
    static GridEditorRepository *createRepository(GridViewBase *view, GridEditor::Type type,
                                                  GridModelDataBinding *binding, const QModelIndex &probe,
                                                  Qt::Alignment textAlignment, const QVariant &sample = QVariant(),
                                                  Decision *decided = nullptr);

    // Makes the repository of a kind; the decision carries what the factory
    // may configure (decimals, tristate). A registered factory comes before
    // the library's own repository of the kind; kinds the library does not
    // make get the string repository.
    using Factory = std::function<GridEditorRepository *(const Decision &)>;
    static void registerFactory(GridEditor::Type kind, const Factory &factory);
    static GridEditorRepository *create(const Decision &decision);
};

#endif // GRIDEDITORCHOICE_H
