// Filters: condition evaluation, presentation, the controller's use of its
// filters, history, and the filter document with its reader's checks.
#include "gridmodeltestsupport.h"

#include "gridfilter_p.h"
#include "gridfilterevaluator_p.h"
#include "gridfilterhistory.h"
#include "gridfiltervaluecodec_p.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QTransform>
#include <QtCore/QUuid>
#include <QtTest/QSignalSpy>

using Condition = GridFilterCondition;

// A Qt Test class: the private slots are run one after another, and a slot ending in _data fills
// the table of rows for the slot it is named after. Most tests build a ValueFixture, set a tree of
// conditions on the controller's filter and compare either the accepted rows or the shown records.
// The document tests go through document() and load() instead, and they compare whole documents to
// show that a filter kept or regained its state.
class tst_GridFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function and before every data row, so the rule set
    // here holds for all of them.
    void init();

    void valueCondition_data();
    void valueCondition();
    void comparisonsOfOneColumn_data();
    void comparisonsOfOneColumn();
    void groupOperators_data();
    void groupOperators();
    void presentation();
    void longPresentationStops();
    void nameStaysUntilSet();
    void filterHidesRowsKeepsNewRow();
    void activationCallsTheViewOnce();
    void changesMatchRebuildWithValueFilter();
    void preparedTestMatchesTheConditions();
    void likeMatchesTheFullComparison();
    void likeFollowsItsValue();
    void rebuildShowsTheRowsTheControllerAccepts();
    void factoryAndTypeIds();
    void historyKeepsFiveEntries();
    void historyAfterGoingBack();
    void historySetCurrentIndex();
    void documentRoundTrip();
    void documentOfAnEmptyFilter();
    void documentAcceptance_data();
    void documentAcceptance();
    void badDocumentsLeaveTheFilter_data();
    void badDocumentsLeaveTheFilter();
    void valueCodecRefusesOtherTypes_data();
    void valueCodecRefusesOtherTypes();
    void saveToFileReportsFailure();
    void builtInValuesKeepTheirMeaning_data();
    void builtInValuesKeepTheirMeaning();
    void unstorableValueRefusesTheSave();
};

void tst_GridFilter::init()
{
    // The pattern matches any text, so one warning from the model, the controller or Qt itself
    // fails the running test. Qt Test drops the rule when a test function ends, which is why it is
    // set here and not once for the whole class.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

namespace {

// A bound fixture of one column whose cells hold the given values.
struct ValueFixture : Fixture
{
    // A value's place in the list is its model row, so the row numbers in the expected lists of
    // the tests are positions in this list.
    explicit ValueFixture(const QList<QVariant> &values)
    {
        fillTable(int(values.size()), 2, [&values](int r, int c) {
            return c == 0 ? values.at(r) : QVariant(r);
        });
        bind();
    }
    // Rows (by their column-1 number) that the filter accepts; a rebuild's
    // prepared test of all rows must agree.
    QList<int> accepted(GridFilterGroupCondition *root)
    {
        // The root goes to the filter with setCondition(), and the tests do not delete it
        // themselves. Some tests pass a root that is already installed, after changing it, and
        // keep their pointers into it.
        GridFilter *filter = controller->filter();
        filter->setCondition(root);
        QList<int> rows;
        QList<int> prepared;
        // Built after setCondition(), for the rows of the top level only. A new evaluator is made
        // at each call, so it is prepared from the conditions as they are now.
        GridFilterEvaluator evaluator(filter, model.get(), QModelIndex());
        for (int r = 0; r < model->rowCount(); ++r) {
            // The index only names the row. The condition picks the cell to read by its own model
            // column and role.
            if (filter->validateIndex(model->index(r, 0)))
                rows.append(r);
            if (evaluator.acceptsRow(r))
                prepared.append(r);
        }
        // QCOMPARE leaves the enclosing function with a plain return, which would not compile in a
        // function that returns a list. Inside the lambda it records the failure, and accepted()
        // still hands back the rows found one by one.
        [&] { QCOMPARE(prepared, rows); }();
        return rows;
    }
};

// Gives the bytes the filter saves. Tests compare two such results to learn whether the root, the
// active flag or the history changed, without asking for each of them.
QByteArray document(GridFilter *filter)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A refused save marks the test as failed, but the function goes on and returns whatever
    // reached the buffer.
    [&] { QVERIFY(filter->saveToDevice(&buffer)); }();
    return bytes;
}

// Returns the reader's verdict instead of checking it, since many callers expect a refusal.
bool load(GridFilter *filter, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return filter->loadFromDevice(&buffer);
}

} // namespace

// The expected lists hold row positions in cells. The operator is stored as an int and cast back
// in valueCondition().
void tst_GridFilter::valueCondition_data()
{
    QTest::addColumn<QList<QVariant>>("cells");
    QTest::addColumn<int>("op");
    QTest::addColumn<QList<QVariant>>("values");
    QTest::addColumn<QList<int>>("expected");
    const QList<QVariant> numbers{5, 10, 15, 20, 25, 30};
    const QList<QVariant> texts{QStringLiteral("ABCD"), QStringLiteral("abd"), QStringLiteral("xaby"),
                                QStringLiteral("a/b"), QStringLiteral("b*d"), QString(), QVariant()};
    // Equal accepts a cell that matches any one of the values: 10 is row 1 and 25 is row 4.
    QTest::newRow("equal") << numbers << int(Condition::FilterEqual) << QList<QVariant>{10, 25}
                           << QList<int>{1, 4};
    QTest::newRow("not equal") << numbers << int(Condition::FilterNotEqual) << QList<QVariant>{10}
                               << QList<int>{0, 2, 3, 4, 5};
    // An ordering comparison must hold against all values at once. With 10 and 20 the larger one
    // decides, so 15 in row 2 is refused and only 25 and 30 remain.
    QTest::newRow("greater than every value") << numbers << int(Condition::FilterGreater)
                                              << QList<QVariant>{10, 20} << QList<int>{4, 5};
    // The text "20" has to be read as a number. Compared as texts, "5" would come after "20" and
    // row 0 would wrongly join the result.
    QTest::newRow("greater, text value converted to the cell's type")
        << numbers << int(Condition::FilterGreater) << QList<QVariant>{QStringLiteral("20")}
        << QList<int>{4, 5};
    QTest::newRow("less or equal") << numbers << int(Condition::FilterLessEqual)
                                   << QList<QVariant>{15} << QList<int>{0, 1, 2};
    // A condition without values sets no limit, so it accepts all six rows whatever its operator
    // asks.
    QTest::newRow("greater or equal, empty set") << numbers << int(Condition::FilterGreaterEqual)
                                                 << QList<QVariant>{} << QList<int>{0, 1, 2, 3, 4, 5};
    // The order of the values does not matter. A cell must be less than both 30 and 12, so 12
    // decides and only 5 and 10 pass.
    QTest::newRow("less against a range of two") << numbers << int(Condition::FilterLess)
                                                 << QList<QVariant>{30, 12} << QList<int>{0, 1};
    // The value is looked for anywhere in the text: "xaby" holds "ab" in its middle. The cell
    // "a/b" does not, as the slash stands between the letters.
    QTest::newRow("like, any case") << texts << int(Condition::FilterLike)
                                    << QList<QVariant>{QStringLiteral("ab")} << QList<int>{0, 1, 2};
    QTest::newRow("like, slash matched by the wildcard")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("a")}
        << QList<int>{0, 1, 2, 3};
    // The star also matches nothing: it stands for "C" in "ABCD", for no character in "abd", and
    // for the star itself in "b*d".
    QTest::newRow("like, star in the value is a wildcard")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("b*d")}
        << QList<int>{0, 1, 4};
    QTest::newRow("like, star runs over a slash")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("a*b")}
        << QList<int>{0, 1, 2, 3};
    // "a/b" has exactly one character between the letters. In "abd" and "xaby" the b follows at
    // once, so they fail although "a*b" accepts them.
    QTest::newRow("like, question mark is one character")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("a?b")}
        << QList<int>{3};
    // The set takes one character out of the list: "BC" in row 0 and "bd" in row 1. In "b*d" the
    // character after b is the star, which is not in the set.
    QTest::newRow("like, bracket set")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("b[cd]")}
        << QList<int>{0, 1};
    QTest::newRow("like, bracket range, any case")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("[x-z]AB")}
        << QList<int>{2};
    // A negated set still needs a character to match. "a/b" ends with its b and fails for that
    // reason, while "ABCD" fails because its only B is followed by C.
    QTest::newRow("like, negated bracket set")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("b[!c]")}
        << QList<int>{1, 2, 4};
    // Two stars in a row of steps: in "ABCD" the first stands for nothing and the second for "C".
    // Had the first star kept all the text it could take, no b would be left for the next step.
    QTest::newRow("like, a star gives back what a later step needs")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("a*b*d")}
        << QList<int>{0, 1};
    // "ABCD" passes through "CD" and "b*d" through "*d". In "abd" the only character before the d
    // is the excluded b.
    QTest::newRow("like, negated set refuses either case")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("[!b]d")}
        << QList<int>{0, 4};
    // Both question marks need a character of their own, so a b at the end ("a/b") or at the start
    // ("b*d") is not enough.
    QTest::newRow("like, question marks on both sides")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("?b?")}
        << QList<int>{0, 1, 2};
    // Without a closing bracket the pattern is the plain text "[b", and none of the cells holds
    // it.
    QTest::newRow("like, unclosed bracket is itself")
        << texts << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("[b")}
        << QList<int>{};
    // Not Like is the exact opposite of Like, so the two empty cells in rows 5 and 6 are accepted:
    // they hold no text that could match.
    QTest::newRow("not like, wildcard")
        << texts << int(Condition::FilterNotLike) << QList<QVariant>{QStringLiteral("a*d")}
        << QList<int>{2, 3, 4, 5, 6};
    // Unlike Equal, Like ignores the values after the first. If "ABCD" counted too, row 0 would be
    // in the result.
    QTest::newRow("like, only the first value counts")
        << texts << int(Condition::FilterLike)
        << QList<QVariant>{QStringLiteral("abd"), QStringLiteral("ABCD")} << QList<int>{1};
    // Letters outside ASCII that fold to ASCII ones (the Kelvin sign, the long s)
    // and accented letters matched by their case partners.
    const QList<QVariant> folding{QStringLiteral("7 \u212A"), QStringLiteral("\u017Fun"),
                                  QStringLiteral("\u00C9t\u00C9"), QStringLiteral("xyzK"), 123, 4.5};
    // Row 0 ends in the Kelvin sign, which folds to k. A search that only looked at ASCII letters
    // would find row 3 alone.
    QTest::newRow("like, letters that fold to ASCII")
        << folding << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("k")}
        << QList<int>{0, 3};
    // The question mark takes the space before the Kelvin sign in row 0 and the z before K in row
    // 3.
    QTest::newRow("like, wildcard over letters that fold to ASCII")
        << folding << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("?k")}
        << QList<int>{0, 3};
    QTest::newRow("like, long s") << folding << int(Condition::FilterLike)
                                  << QList<QVariant>{QStringLiteral("SUN")} << QList<int>{1};
    QTest::newRow("like, accented value") << folding << int(Condition::FilterLike)
                                          << QList<QVariant>{QStringLiteral("\u00E9t\u00E9")}
                                          << QList<int>{2};
    // The value has five characters and the closest cell, "xyzK", has four. The search must give
    // up there instead of reading past the end of the text.
    QTest::newRow("like, value longer than the text")
        << folding << int(Condition::FilterLike) << QList<QVariant>{QStringLiteral("xyzkk")}
        << QList<int>{};
    // Cell and value are both turned into text here, so the number 23 is found inside 123 in row
    // 4.
    QTest::newRow("like, numbers as text") << folding << int(Condition::FilterLike)
                                           << QList<QVariant>{23} << QList<int>{4};
    // An empty text is contained in any text, so numbers and texts alike are accepted.
    QTest::newRow("like, empty value") << folding << int(Condition::FilterLike)
                                       << QList<QVariant>{QString()} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("not like") << texts << int(Condition::FilterNotLike)
                              << QList<QVariant>{QStringLiteral("b")} << QList<int>{5, 6};
    // A null text (row 5) and an invalid variant (row 6) both count as blank.
    QTest::newRow("equal blank") << texts << int(Condition::FilterEqual) << QList<QVariant>{QVariant()}
                                 << QList<int>{5, 6};
    // Not Equal refuses a cell that matches any of its values: "abd" drops row 1 and the blank
    // drops rows 5 and 6.
    QTest::newRow("not equal, a text and blank")
        << texts << int(Condition::FilterNotEqual)
        << QList<QVariant>{QStringLiteral("abd"), QVariant()} << QList<int>{0, 2, 3, 4};
    // With a value to test, an undefined operator accepts nothing. The next row shows that an
    // empty value list is judged before the operator and accepts everything.
    QTest::newRow("undefined, with a value") << numbers << int(Condition::FilterUndefined)
                                             << QList<QVariant>{5} << QList<int>{};
    QTest::newRow("undefined, empty set") << numbers << int(Condition::FilterUndefined)
                                          << QList<QVariant>{} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("greater, empty cells first")
        << QList<QVariant>{QVariant(), 0, 3} << int(Condition::FilterGreater) << QList<QVariant>{0}
        << QList<int>{2};
    // Prices as an SQL model reads them: NULLs are in no range, as in SQL.
    const QList<QVariant> prices{4.5, QVariant(QMetaType::fromType<double>()), 12.0,
                                 QVariant(QMetaType::fromType<QString>()), QVariant(),
                                 QVariant(QMetaType::fromType<qlonglong>()), qlonglong(3)};
    // A typed NULL double still carries 0.0 inside the variant. Without a check for null it would
    // pass as less than 10, and rows 1 and 5 would slip in.
    QTest::newRow("less, NULLs left out") << prices << int(Condition::FilterLess)
                                          << QList<QVariant>{10} << QList<int>{0, 6};
    QTest::newRow("less or equal, NULLs left out") << prices << int(Condition::FilterLessEqual)
                                                   << QList<QVariant>{12.0} << QList<int>{0, 2, 6};
    // The bound of -1 catches the same mistake from the other side: a NULL read as 0 would be
    // greater than -1.
    QTest::newRow("greater, NULLs left out") << prices << int(Condition::FilterGreater)
                                             << QList<QVariant>{-1} << QList<int>{0, 2, 6};
    // The cells must reach both 0 and 3, so 3 is the real bound. Row 6 holds exactly 3 and is
    // still inside.
    QTest::newRow("range, NULLs left out") << prices << int(Condition::FilterGreaterEqual)
                                           << QList<QVariant>{0, 3} << QList<int>{0, 2, 6};
    // All kinds of NULL are equal to blank whatever type they name: double, text, 64-bit integer
    // and the invalid variant.
    QTest::newRow("equal blank, NULLs of every type") << prices << int(Condition::FilterEqual)
                                                      << QList<QVariant>{QVariant()} << QList<int>{1, 3, 4, 5};
    QTest::newRow("not equal blank, NULLs of every type") << prices << int(Condition::FilterNotEqual)
                                                          << QList<QVariant>{QVariant()} << QList<int>{0, 2, 6};
    // An empty text that is not null sorts before "a" and is accepted. A null text would be blank
    // and stay out of the range.
    QTest::newRow("an empty text is a value") << QList<QVariant>{QString(QLatin1String("")), QString(QLatin1String("b"))}
                                              << int(Condition::FilterLess)
                                              << QList<QVariant>{QStringLiteral("a")} << QList<int>{0};
}

// Builds a root group with a single value condition from the fetched row. An unknown operator
// number would reach the condition unchanged, as the cast does not check it.
void tst_GridFilter::valueCondition()
{
    QFETCH(QList<QVariant>, cells);
    QFETCH(int, op);
    QFETCH(QList<QVariant>, values);
    QFETCH(QList<int>, expected);
    ValueFixture f(cells);
    auto *root = new GridFilterGroupCondition;
    auto *condition = new GridFilterValueCondition;
    condition->setModelColumn(0);
    condition->setValueOperator(Condition::ValueOperator(op));
    for (const QVariant &v : std::as_const(values))
        condition->addValue(v);
    root->addValue(condition);
    QCOMPARE(f.accepted(root), expected);
}

// Several comparisons of one column in an AND are tested as one range: the
// same rows as each comparison asked in turn, over bounds that meet, NaN
// (after every number), infinities, empty values and cells of other types.
void tst_GridFilter::comparisonsOfOneColumn_data()
{
    // The first element of an inner list is the operator as an int and the rest are its values.
    // comparisonsOfOneColumn() relies on that order.
    QTest::addColumn<QList<QVariantList>>("comparisons"); // operator, then its values
    QTest::addColumn<QList<int>>("expected");
    const int less = Condition::FilterLess;
    const int lessEqual = Condition::FilterLessEqual;
    const int greater = Condition::FilterGreater;
    const int greaterEqual = Condition::FilterGreaterEqual;
    const double nan = qQNaN();
    const double inf = qInf();
    // Cells: 0: 1, 1: 2, 2: 2.5, 3: 3, 4: NaN, 5: inf, 6: -inf, 7: empty,
    // 8: NULL double, 9: 3 as qlonglong, 10: 2 as int.
    QTest::newRow("inclusive") << QList<QVariantList>{{greaterEqual, 2.0}, {lessEqual, 3.0}}
                               << QList<int>{1, 2, 3, 9, 10};
    // The integer cells 3 in row 9 and 2 in row 10 sit exactly on the bounds, so they are shut out
    // together with the doubles in rows 1 and 3.
    QTest::newRow("exclusive") << QList<QVariantList>{{greater, 2.0}, {less, 3.0}} << QList<int>{2};
    // Where an inclusive and a strict comparison share a bound, merging them must keep the strict
    // one, whichever comes first. The result equals the one for the strict pair alone.
    QTest::newRow("bounds that meet, strict wins")
        << QList<QVariantList>{{greaterEqual, 2.0}, {greater, 2.0}, {lessEqual, 3.0}, {less, 3.0}}
        << QList<int>{2};
    QTest::newRow("a point") << QList<QVariantList>{{greaterEqual, 2.5}, {lessEqual, 2.5}} << QList<int>{2};
    // The bounds cross, so no cell fits. NaN does not either: it lies above 3, but it is not below
    // 2.
    QTest::newRow("empty") << QList<QVariantList>{{greater, 3.0}, {less, 2.0}} << QList<int>{};
    // NaN is ordered after the infinity here, unlike plain C++ comparison, where any ordering test
    // against NaN is false. So row 4 is greater than 2.
    QTest::newRow("above, NaN after every number") << QList<QVariantList>{{greater, 2.0}}
                                                   << QList<int>{2, 3, 4, 5, 9};
    // Both infinities are excluded by strict bounds. NaN is excluded too, because it comes after
    // the infinity and so is not less than it.
    QTest::newRow("below the infinity") << QList<QVariantList>{{less, inf}, {greater, -inf}}
                                        << QList<int>{0, 1, 2, 3, 9, 10};
    // An upper bound of infinity, even an inclusive one, still shuts out NaN. It is therefore not
    // the same as having no upper bound.
    QTest::newRow("up to the infinity") << QList<QVariantList>{{lessEqual, inf}, {greaterEqual, 3.0}}
                                        << QList<int>{3, 5, 9};
    // Only NaN itself reaches a lower bound of NaN. The second comparison must not loosen that
    // bound to 1.
    QTest::newRow("a NaN bound") << QList<QVariantList>{{greaterEqual, nan}, {greater, 1.0}}
                                 << QList<int>{4};
    // Each list collapses to its tightest value: above 2 out of {1, 2} and below 3 out of {3, 9},
    // which leaves 2.5.
    QTest::newRow("every value of a list") << QList<QVariantList>{{greater, 1.0, 2.0}, {less, 3.0, 9.0}}
                                           << QList<int>{2};
    // The texts are converted to the cells' numeric type before they become bounds, so the integer
    // cells in rows 9 and 10 are compared as numbers as well.
    QTest::newRow("text values converted") << QList<QVariantList>{{greater, QStringLiteral("1")},
                                                                  {lessEqual, QStringLiteral("3")}}
                                           << QList<int>{1, 2, 3, 9, 10};
}

void tst_GridFilter::comparisonsOfOneColumn()
{
    QFETCH(QList<QVariantList>, comparisons);
    QFETCH(QList<int>, expected);
    // The order of these cells is what the row numbers in comparisonsOfOneColumn_data() refer to.
    // A cell added in the middle would shift all expected lists.
    ValueFixture f({1.0, 2.0, 2.5, 3.0, qQNaN(), qInf(), -qInf(), QVariant(), QVariant(QMetaType::fromType<double>()),
                    qlonglong(3), 2});
    auto *root = new GridFilterGroupCondition;
    // The operator is set openly because the merging into one range is only right for an AND.
    root->setGroupOperator(Condition::FilterAnd);
    for (const QVariantList &comparison : std::as_const(comparisons)) {
        auto *condition = new GridFilterValueCondition;
        condition->setModelColumn(0);
        condition->setValueOperator(Condition::ValueOperator(comparison.constFirst().toInt()));
        // Starts at 1, since element 0 is the operator.
        for (qsizetype i = 1; i < comparison.size(); ++i)
            condition->addValue(comparison.at(i));
        root->addValue(condition);
    }
    QCOMPARE(f.accepted(root), expected);
}

// The children column says how many of A, B and C the group receives, in that order. The order
// matters for the NOT group.
void tst_GridFilter::groupOperators_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("children");
    QTest::addColumn<QList<int>>("expected");
    // Children: A = value < 4, B = value even, C = value > 6; values 0..9.
    QTest::newRow("and") << int(Condition::FilterAnd) << 2 << QList<int>{0, 2};
    // Only 5 is refused: it is not below 4, not even and not above 6.
    QTest::newRow("or") << int(Condition::FilterOr) << 3 << QList<int>{0, 1, 2, 3, 4, 6, 7, 8, 9};
    // NOT takes its first child and excludes the rows of the others: A gives 0 to 3, B removes 0
    // and 2, and C removes nothing more. That leaves 1 and 3.
    QTest::newRow("not, three children") << int(Condition::FilterNot) << 3 << QList<int>{1, 3};
    // With nothing to exclude, the group answers as its first child does. It is not a negation of
    // that child.
    QTest::newRow("not, one child is the child") << int(Condition::FilterNot) << 1 << QList<int>{0, 1, 2, 3};
    QTest::newRow("undefined") << int(Condition::FilterGroupUndefined) << 1 << QList<int>{};
    // An operator number outside the known ones accepts nothing and must not fall through to AND
    // or OR.
    QTest::newRow("unknown value") << 9 << 2 << QList<int>{};
    // An empty group accepts all rows, and that is decided before its operator is looked at, even
    // an undefined one.
    QTest::newRow("no children") << int(Condition::FilterGroupUndefined) << 0
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void tst_GridFilter::groupOperators()
{
    QFETCH(int, op);
    QFETCH(int, children);
    QFETCH(QList<int>, expected);
    QList<QVariant> values;
    for (int i = 0; i < 10; ++i)
        values.append(i);
    ValueFixture f(values);
    auto *root = new GridFilterGroupCondition;
    root->setGroupOperator(Condition::FilterAnd);
    // The group under test sits below an AND root as its only child, so its answer passes through
    // unchanged.
    auto *group = root->addGroup(Condition::GroupOperator(op));
    if (children > 0)
        group->addValue(0, Qt::DisplayRole, 4, Condition::FilterLess);
    if (children > 1) {
        // One Equal condition with the five values 0, 2, 4, 6 and 8 tests evenness. It counts as a
        // single child of the group.
        auto *even = group->addValue(0, Qt::DisplayRole, 0);
        for (int i = 2; i < 10; i += 2)
            even->addValue(i);
    }
    if (children > 2)
        group->addValue(0, Qt::DisplayRole, 6, Condition::FilterGreater);
    // count() gives the direct children only, so the five values of the even condition do not
    // raise it.
    QCOMPARE(group->count(), children);
    QCOMPARE(f.accepted(root), expected);
}

void tst_GridFilter::presentation()
{
    ValueFixture f({1, 2});
    GridFilter *filter = f.controller->filter();
    // Without a condition the text is this fixed one and not an empty string.
    QCOMPARE(filter->getPresentation(nullptr), QStringLiteral("<Filter is Empty>"));
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"));
    auto *ages = root->addGroup(Condition::FilterOr);
    ages->addValue(1, Qt::DisplayRole, 30, Condition::FilterGreater);
    ages->addValue(1, Qt::DisplayRole, 60, Condition::FilterLess);
    filter->setCondition(root);
    // The nested group is put in parentheses and joined by its own operator, while the root itself
    // has none around it.
    QCOMPARE(filter->getPresentation(root),
             QStringLiteral("'Column 0' Equal 'Bob' AND ('Column 1' Greater '30' OR 'Column 1' Less '60')"));
    // Several values bracket themselves unless they stand alone; blanks have their word.
    auto *blank = new GridFilterGroupCondition;
    auto *either = blank->addValue(0, Qt::DisplayRole, QVariant());
    // addValue() on the group returned the new condition, and further values are added to that
    // same condition. Two values give one child with two alternatives.
    either->addValue(QStringLiteral("x"));
    filter->setCondition(blank);
    QCOMPARE(filter->getPresentation(blank), QStringLiteral("'Column 0' is Blank'' OR 'Column 0' Equal 'x'"));
    // Asking for the child alone gives the same text as asking for a root that has only this
    // child: in both cases nothing stands beside it.
    QCOMPARE(filter->getPresentation(either), QStringLiteral("'Column 0' is Blank'' OR 'Column 0' Equal 'x'"));
    blank->addValue(1, Qt::DisplayRole, 3, Condition::FilterNotEqual);
    // Now the condition has a sibling, so its alternatives need parentheses to keep the OR apart
    // from the AND.
    QCOMPARE(filter->getPresentation(blank),
             QStringLiteral("('Column 0' is Blank'' OR 'Column 0' Equal 'x') AND 'Column 1' Not Equal '3'"));
    blank->setGroupOperator(Condition::FilterGroupUndefined);
    // An undefined operator has no word to join the children with, so the whole text is empty. The
    // count that follows is still 3.
    QCOMPARE(filter->getPresentation(blank), QString());
    QCOMPARE(filter->conditionCount(), 3);
}

// A filter with many values must not build a text of unlimited length, so the presentation stops
// growing after about a thousand characters.
void tst_GridFilter::longPresentationStops()
{
    ValueFixture f({1});
    auto *root = new GridFilterGroupCondition;
    root->addValue(1, Qt::DisplayRole, 1);
    auto *many = root->addGroup(Condition::FilterOr);
    // The texts differ in their letter but all have 20 characters, so each further child adds 43
    // characters: 4 for " OR ", 10 for the column, 7 for " Equal " and 22 for the quoted value.
    for (int i = 0; i < 100; ++i)
        many->addValue(0, Qt::DisplayRole, QString(20, QLatin1Char(char('a' + i % 26))));
    // This child comes after the long group. Its value 2 is what the last check looks for.
    root->addValue(1, Qt::DisplayRole, 2);
    f.controller->filter()->setCondition(root);
    const QString text = f.controller->filter()->getPresentation(root);
    const QString one = QStringLiteral(" OR 'Column 0' Equal '%1'").arg(QString(20, QLatin1Char('a')));
    // It stops after the child that passed 1023 characters, before the
    // closing parenthesis and the rest of the root.
    QVERIFY(text.size() > 1023);
    // The text in front of the group has 26 characters. Twenty-three children bring it to 1011 and
    // the twenty-fourth to 1054, which is within the limit of 1023 + 43 + 1 = 1067.
    QVERIFY(text.size() <= 1023 + one.size() + 1);
    // A closing quote at the end shows that the last value is complete and that no parenthesis
    // follows it.
    QVERIFY(text.endsWith(QLatin1Char('\'')));
    QVERIFY(!text.contains(QLatin1String("'2'")));
}

// The name is taken from the presentation as long as none is set, and it does not follow a later
// change of the root.
void tst_GridFilter::nameStaysUntilSet()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, 1);
    filter->setCondition(root);
    const QString first = filter->getName();
    QCOMPARE(first, QStringLiteral("'Column 0' Equal '1'"));
    auto *other = new GridFilterGroupCondition;
    other->addValue(0, Qt::DisplayRole, 2);
    filter->setCondition(other);
    // The root now tests for 2, but the name still speaks of 1. A caller who wants a fresh name
    // has to reset it first.
    QCOMPARE(filter->getName(), first);
    // An empty name removes the kept one, so the next getName() builds it from the current root.
    filter->setName(QString());
    QCOMPARE(filter->getName(), QStringLiteral("'Column 0' Equal '2'"));
}

void tst_GridFilter::filterHidesRowsKeepsNewRow()
{
    ValueFixture f({1, 2, 3, 4});
    GridFilter *filter = f.controller->filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, 2, Condition::FilterGreater);
    filter->setCondition(root);
    // Setting a condition does not filter by itself: all four records remain until the filter is
    // active.
    QCOMPARE(f.controller->getRecordCount(), 4); // inactive
    filter->setActive(true);
    QCOMPARE(f.recordTexts(), (QStringList{"3", "4"}));
    // The new row stays visible while it is being edited, whatever its value.
    QVERIFY(f.controller->addNewRow(QModelIndex()));
    // Two accepted rows and the new one.
    QCOMPARE(f.controller->getRecordCount(), 3);
    f.controller->endAddRow(true);
    // Once the edit is over the exception for the new row ends too, and the count falls back to
    // the two accepted rows.
    QCOMPARE(f.controller->getRecordCount(), 2);
    f.model->setData(f.model->index(0, 0), 9);
    // The change from 1 to 9 brings the hidden first row back, and it returns to its model
    // position in front of 3 and 4, not at the end.
    QCOMPARE(f.recordTexts(), (QStringList{"9", "3", "4"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFilter::activationCallsTheViewOnce()
{
    ValueFixture f({1, 2});
    GridFilter *filter = f.controller->filter();
    // Taken before the calls, so the later comparison sees only what they caused and not the view
    // calls from binding.
    const int passes = f.view->changedCalls.size();
    filter->setActive(false);
    // A new root in an inactive filter changes nothing that is shown, so the view is left alone.
    // Switching off a filter that is already off does nothing either.
    filter->setCondition(new GridFilterGroupCondition);
    QCOMPARE(f.view->changedCalls.size(), passes); // neither refreshes
    filter->setActive(true);
    // The second call finds the filter active already and must not report it again.
    filter->setActive(true);
    QCOMPARE(f.view->filterActivatedCount, 1);
    filter->setActive(false);
    QCOMPARE(f.view->filterDeactivatedCount, 1);
}

// The incremental record list equals a rebuild after random changes with a
// filter of value conditions active, the filter changed now and then.
void tst_GridFilter::changesMatchRebuildWithValueFilter()
{
    // A fixed seed repeats the same run each time, so a failing step can be reproduced.
    QRandomGenerator random(21);
    Fixture f;
    f.fillTable(120, 2, [&random](int, int c) {
        return c == 0 ? QVariant(int(random.bounded(20))) : QVariant(QString::number(random.bounded(50)));
    });
    f.bind();
    // Sorting and grouping are both on, so a changed cell may have to move its record to another
    // place or another group besides being hidden or shown.
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    GridFilter *filter = f.controller->filter();
    // Builds a new tree at each call, because the filter holds on to the root it is given. The
    // bounds are drawn so that some rows pass and some do not for most draws.
    const auto makeFilter = [&random]() {
        auto *root = new GridFilterGroupCondition;
        root->setGroupOperator(random.bounded(2) ? Condition::FilterAnd : Condition::FilterOr);
        root->addValue(0, Qt::DisplayRole, int(random.bounded(20)), Condition::FilterGreaterEqual);
        root->addValue(1, Qt::DisplayRole, QString::number(random.bounded(5)), Condition::FilterLike);
        return root;
    };
    filter->setCondition(makeFilter());
    filter->setActive(true);
    for (int step = 0; step < 120; ++step) {
        const int rows = f.model->rowCount();
        switch (random.bounded(5)) {
        case 0:
            // The upper bound is rows + 1, so a row can also be appended at the end. The inserted
            // cells hold empty texts, which tests the filter on cells without a number.
            f.model->insertRow(int(random.bounded(quint32(rows + 1))),
                               {new QStandardItem(QString()), new QStandardItem(QString())});
            break;
        case 1:
            // The model can run empty in the course of the steps, and there is then no row to
            // pick.
            if (rows > 0)
                f.model->removeRows(int(random.bounded(quint32(rows))), 1);
            break;
        case 2:
            filter->setCondition(makeFilter());
            break;
        // Draws 3 and 4 both land here, so two steps in five change a cell. That is the case where
        // a row can pass in or out of the filter and change its place.
        default:
            if (rows > 0) {
                const int column = int(random.bounded(2));
                f.model->setData(f.model->index(int(random.bounded(quint32(rows))), column),
                                 column == 0 ? QVariant(int(random.bounded(20)))
                                             : QVariant(QString::number(random.bounded(50))));
            }
            break;
        }
        VERIFY_CONSISTENCY(f.controller.get());
        // Both lists must be read before refresh(), which rebuilds the records. Read afterwards,
        // they would compare the rebuild with itself.
        const QStringList incremental = f.recordTexts(1);
        const QStringList grid = f.gridTexts(1);
        f.controller->refresh();
        QCOMPARE(incremental, f.recordTexts(1));
        QCOMPARE(grid, f.gridTexts(1));
        // Agreement of the two lists does not show that they are right, so each shown record is
        // also put to the filter itself. Rows missing from both lists would not be noticed here.
        for (int i = 0; i < f.controller->getRecordCount(); ++i)
            QVERIFY(filter->validateIndex(f.records()->modelIndex(i, 0)));
    }
}

namespace {

// A further condition kind: accepts rows whose row number is odd.
class OddRowCondition : public GridFilterCondition
{
public:
    // The row number counts within its parent, so the second child of any row is accepted just as
    // the second top-level row is.
    bool isTrue(const QModelIndex &index) override { return index.row() % 2 == 1; }
    // Copies through the concrete class. A kind of condition that returned its base here would
    // lose its own answer when the history or a test clones the tree.
    GridFilterCondition *clone() const override { return new OddRowCondition(*this); }
    QString createPresentation() const override { return QStringLiteral("odd"); }
    int conditionCount() const override { return 1; }
    bool saveToXML(IXmlStreamWriter *writer) override
    {
        // The name after the prefix is the one under which factoryAndTypeIds() registers the
        // class. If the two differ, the saved document cannot be loaded again.
        writer->writeStartElement(QStringLiteral("Orvane:OddRows"));
        writer->writeEndElement();
        return true;
    }
    bool loadFromXML(IXmlStreamReader *reader) override
    {
        // The reader gives the local name without the "Orvane:" prefix that saveToXML() writes.
        const bool ok = reader->name() == QLatin1String("OddRows");
        // The element is consumed even when its name is wrong, so the reader does not stay inside
        // it.
        reader->skipCurrentElement();
        return ok;
    }
};

} // namespace

// The test a rebuild prepares once for all rows answers as the conditions do
// row by row: random trees of every operator over cells of mixed types, with
// conditions of other classes and of another filter among them, rows of the
// top level and of a parent row.
void tst_GridFilter::preparedTestMatchesTheConditions()
{
    QRandomGenerator random(5);
    // Texts, numbers, NaN, infinity, a bool and empty values are mixed on purpose. Cells and
    // condition values are drawn from the same pool, so types often differ between the two sides
    // of a comparison.
    const QList<QVariant> pool{QVariant(), 0, 3, 7, 2.5, -1.0, qQNaN(), qInf(), QStringLiteral("a"), QStringLiteral("K"),
                               QStringLiteral("\u212A"), QStringLiteral("Ab"), QStringLiteral("12"),
                               QString(), true};
    const auto cell = [&](int column) -> QVariant {
        switch (column) {
        case 0:
            // bounded(5) is zero once in five draws, so about a fifth of these cells are empty.
            // The next column has NaN in about one cell out of eight.
            return random.bounded(5) ? QVariant(int(random.bounded(10))) : QVariant();
        case 1:
            return random.bounded(8) ? random.generateDouble() * 10.0 : qQNaN();
        case 2: {
            static const QStringList words{QStringLiteral("Abc"), QStringLiteral("kilo"),
                                           QStringLiteral("7 \u212A"), QStringLiteral("\u017Fun"),
                                           QStringLiteral("\u00C9t\u00C9"), QStringLiteral("a12b"),
                                           QString()};
            return words.at(int(random.bounded(int(words.size()))));
        }
        default:
            return pool.at(int(random.bounded(int(pool.size()))));
        }
    };
    Fixture f;
    f.fillTable(60, 4, [&](int, int c) { return cell(c); });
    // Rows under the first row, so that a parent other than the root is tested too.
    QStandardItem *parentItem = f.model->item(0, 0);
    // These rows have the same four columns as the top level, so one set of conditions can be
    // asked about both levels.
    for (int r = 0; r < 20; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 4; ++c) {
            auto *item = new QStandardItem;
            item->setData(cell(c), Qt::DisplayRole);
            items.append(item);
        }
        parentItem->appendRow(items);
    }
    f.bind();
    GridFilter *filter = f.controller->filter();
    // A second filter on the same controller. Conditions tied to it check that the prepared test
    // respects a condition's own filter and does not assume the one it was built for.
    GridFilter otherFilter(f.controller.get());

    // Held in a std::function because the lambda calls itself, which needs a name declared before
    // its body.
    std::function<GridFilterGroupCondition *(int)> makeGroup;
    // Points into the tree of the current round only. The trees are replaced at each round, so the
    // list is emptied before a new one is built.
    std::vector<GridFilterCondition *> foreign;
    makeGroup = [&](int depth) {
        auto *group = new GridFilterGroupCondition;
        // The 9 stands for no known operator, so the prepared test has to treat such a group as
        // the conditions do.
        static const int ops[] = {Condition::FilterOr, Condition::FilterAnd, Condition::FilterNot,
                                  Condition::FilterGroupUndefined, 9};
        group->setGroupOperator(Condition::GroupOperator(ops[random.bounded(5)]));
        // Zero to three children, so empty groups occur as well and must accept every row under
        // both tests.
        const int children = int(random.bounded(4));
        for (int i = 0; i < children; ++i) {
            const int kind = int(random.bounded(10));
            // The depth limit ends the recursion. At depth 3 a draw of 0 falls through to the last
            // branch and becomes a value condition.
            if (kind == 0 && depth < 3) {
                group->addCondition(makeGroup(depth + 1));
            } else if (kind == 1) {
                group->addCondition(new OddRowCondition);
            } else {
                auto *value = new GridFilterValueCondition;
                value->setModelColumn(int(random.bounded(5))); // 4: no such column
                value->setModelRole(random.bounded(4) ? Qt::DisplayRole : Qt::ToolTipRole);
                // Operators run from -1 to 7, so the numbers at both ends of the range are tried
                // too.
                value->setValueOperator(Condition::ValueOperator(int(random.bounded(9)) - 1));
                // No values in a third of the draws, which makes the condition accept all rows
                // whatever operator and column it has.
                const int values = int(random.bounded(3));
                for (int v = 0; v < values; ++v)
                    value->addValue(pool.at(int(random.bounded(int(pool.size())))));
                group->addCondition(value);
                if (kind == 2)
                    foreign.push_back(value);
            }
        }
        return group;
    };
    for (int round = 0; round < 200; ++round) {
        foreign.clear();
        filter->setCondition(makeGroup(0));
        // Done after setCondition(), so that the other filter is the last one these conditions are
        // given.
        for (GridFilterCondition *condition : foreign)
            condition->setFilter(&otherFilter); // reads through that filter
        for (const QModelIndex &parent : {QModelIndex(), f.model->index(0, 0)}) {
            // An evaluator is prepared for one parent and answers for row numbers below it, so
            // each parent needs its own.
            GridFilterEvaluator evaluator(filter, f.model.get(), parent);
            for (int r = 0; r < f.model->rowCount(parent); ++r) {
                const bool expected = filter->validateIndex(f.model->index(r, 0, parent));
                // The message, with the presentation of the whole tree, is only built on a
                // mismatch. QFAIL then leaves the test at the first one.
                if (evaluator.acceptsRow(r) != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1, row %2 of %3: %4")
                                         .arg(round)
                                         .arg(r)
                                         .arg(parent.isValid() ? QStringLiteral("the first row")
                                                               : QStringLiteral("the top level"))
                                         .arg(filter->getPresentation(filter->condition()))));
            }
        }
    }
}

// Like against the full case-insensitive comparison of the text, over values
// of up to and past 64 characters, characters next to the letters in the
// ASCII table, and texts with characters outside ASCII.
void tst_GridFilter::likeMatchesTheFullComparison()
{
    QRandomGenerator random(11);
    // The order of the characters matters, because text() draws from the first few only: 7 gives
    // "aAbBzZ@" and 13 gives the printable ASCII ones. A star, a question mark or a closing
    // bracket must not be added: they would make patterns of the values, while the expected rows
    // come from a plain search. The lone opening bracket stands for itself.
    const QString alphabet = QStringLiteral("aAbBzZ@[`{_0 \u007F\u00E9\u00C9\u212A\u017Fk");
    // Folding letters by one bit alone would treat "@" (0x40) and "`" (0x60) as equal, and
    // likewise "[" (0x5B) and "{" (0x7B). Texts full of these characters bring such a shortcut to
    // light.
    const auto text = [&](int length, int letters) {
        QString s;
        for (int i = 0; i < length; ++i)
            s.append(alphabet.at(int(random.bounded(letters))));
        return s;
    };
    QList<QVariant> cells;
    // One cell in four is short, with up to 11 characters, and the rest have up to 139. Odd rows
    // use only the first seven characters, so near matches are frequent there, and even rows reach
    // the characters outside ASCII.
    for (int r = 0; r < 40; ++r)
        cells.append(text(int(random.bounded(r % 4 ? 140 : 12)), r % 2 ? 7 : int(alphabet.size())));
    ValueFixture f(cells);
    for (int round = 0; round < 300; ++round) {
        // Short and long values (the search changes past 64 characters): a
        // random text, a piece of a cell with its letters' case turned, or
        // such a piece with one character changed, which a cell nearly holds.
        static const int lengths[] = {1, 2, 3, 5, 8, 63, 64, 65, 70};
        // 63, 64 and 65 stand on both sides of the length at which the search changes.
        const int length = lengths[random.bounded(9)];
        const int kind = int(random.bounded(3));
        QString cell;
        // Looks for a cell at least as long as the wanted piece, but gives up after 20 tries. The
        // next condition then falls back to a random text.
        for (int tries = 0; tries < 20 && cell.size() < length; ++tries)
            cell = cells.at(int(random.bounded(int(cells.size())))).toString();
        QString needle;
        if (kind == 0 || cell.size() < length) {
            needle = text(length, 13);
        } else {
            // The + 1 lets the piece also end with the cell: for a cell of 70 and a length of 65
            // the start lies between 0 and 5.
            needle = cell.mid(int(random.bounded(int(cell.size() - length + 1))), length);
            for (QChar &c : needle) {
                // Turns the case of about half the ASCII characters. Signs such as "@" come back
                // from toUpper() unchanged, so the piece still matches its cell when case is
                // ignored.
                if (c.unicode() < 0x80 && random.bounded(2))
                    c = c.isUpper() ? c.toLower() : c.toUpper();
            }
            if (kind == 2) {
                // First, last or middle character, so that a search which checks its ends first
                // and the rest later is tested at each stage. For a length of 1 all three are
                // position 0.
                const int at = std::array<int, 3>{0, length - 1, length / 2}[random.bounded(3)];
                // The new character differs from the old one even without regard to case: b or B
                // becomes a, and anything else becomes b.
                needle[at] = needle.at(at).toLower() == u'b' ? u'a' : u'b';
            }
        }
        for (const Condition::ValueOperator op : {Condition::FilterLike, Condition::FilterNotLike}) {
            QList<int> expected;
            for (int r = 0; r < cells.size(); ++r) {
                // Qt's own search is the measure for the expected rows, independent of the
                // filter's code.
                const bool found = cells.at(r).toString().contains(needle, Qt::CaseInsensitive);
                // For Not Like the comparison keeps the rows where the value was not found, so the
                // two expected lists together cover all rows once.
                if (found == (op == Condition::FilterLike))
                    expected.append(r);
            }
            auto *root = new GridFilterGroupCondition;
            root->addValue(0, Qt::DisplayRole, needle, op);
            const QList<int> rows = f.accepted(root);
            // Compared by hand so that the failure names the round and the length, which tells
            // which form of the search was in use.
            QVERIFY2(rows == expected, qPrintable(QStringLiteral("round %1, value of %2 characters")
                                                      .arg(round)
                                                      .arg(needle.size())));
        }
    }
}

// Like searches for its value as it is now, after the value changed, was
// copied or moved in, once it had already been tested.
void tst_GridFilter::likeFollowsItsValue()
{
    ValueFixture f({QStringLiteral("abc"), QStringLiteral("xyz"), QStringLiteral("ABX"), QStringLiteral("kz")});
    auto *root = new GridFilterGroupCondition;
    // The pointer stays in use after the root is given to the filter. All changes below are made
    // through it, with the same root set again each time.
    GridFilterValueCondition *like = root->addValue(0, Qt::DisplayRole, QStringLiteral("ab"), Condition::FilterLike);
    // This call also makes the condition search once, so anything it remembers about "ab" is in
    // place before the value changes.
    QCOMPARE(f.accepted(root), (QList<int>{0, 2}));
    like->clearValues();
    QCOMPARE(f.accepted(root), (QList<int>{0, 1, 2, 3})); // no value: every row
    like->addValue(QStringLiteral("Z"));
    // "Z" is in "xyz" and "kz". A search text kept from before would still answer with rows 0 and
    // 2.
    QCOMPARE(f.accepted(root), (QList<int>{1, 3}));
    GridFilterValueCondition other;
    other.setModelColumn(0);
    other.setValueOperator(Condition::FilterLike);
    other.addValue(QStringLiteral("x"));
    *like = other;
    // After the copy the condition looks for "x", found in "xyz" and "ABX". Assignment must
    // replace what was remembered for "Z" along with the value.
    QCOMPARE(f.accepted(root), (QList<int>{1, 2}));
    GridFilterValueCondition moved(other);
    // The copy is changed before it is moved in, so the result must follow the new "c" and not the
    // "x" it was copied with.
    moved.clearValues();
    moved.addValue(QStringLiteral("c"));
    *like = std::move(moved);
    QCOMPARE(f.accepted(root), (QList<int>{0}));
    like->setValueOperator(Condition::FilterNotLike);
    // The operator changes while the value stays: the same "c" now gives the opposite rows.
    QCOMPARE(f.accepted(root), (QList<int>{1, 2, 3}));
}

// A rebuild of a tree with expanded rows at two levels, a relation binding
// and the new row under an expanded parent keeps exactly the rows the
// controller's own row test accepts whose parents are shown and expanded.
void tst_GridFilter::rebuildShowsTheRowsTheControllerAccepts()
{
    QRandomGenerator random(23);
    QStandardItemModel towns;
    towns.setColumnCount(2);
    const QStringList names{QStringLiteral("Oslo"), QStringLiteral("Bergen"), QStringLiteral("Troms\u00F8"),
                            QStringLiteral("Bod\u00F8")};
    // The towns get the keys 10, 20, 30 and 40.
    for (int t = 0; t < names.size(); ++t) {
        auto *key = new QStandardItem;
        key->setData(10 * (t + 1), Qt::DisplayRole);
        towns.appendRow({key, new QStandardItem(names.at(t))});
    }
    Fixture f(true);
    f.fillTable(0, 3);
    // Makes a row of three cells: a number from 0 to 9, a town key, and the start of a town's name
    // that grows with the level. "Bergen" becomes "Ber" at the top, "Berg" one level down and
    // "Berge" two levels down.
    const auto makeRow = [&](int level) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 3; ++c) {
            auto *item = new QStandardItem;
            if (c == 0)
                item->setData(int(random.bounded(10)), Qt::DisplayRole);
            else if (c == 1)
                item->setData(10 * int(random.bounded(6)), Qt::DisplayRole); // 50: no such town
            else
                item->setData(names.at(int(random.bounded(int(names.size())))).left(level + 3),
                              Qt::DisplayRole);
            // Tool tips of 0 to 2 give the conditions on that role something to compare with.
            item->setData(int(random.bounded(3)), Qt::ToolTipRole);
            items.append(item);
        }
        return items;
    };
    for (int r = 0; r < 14; ++r) {
        const QList<QStandardItem *> row = makeRow(0);
        f.model->appendRow(row);
        const int children = int(random.bounded(5));
        for (int c = 0; c < children; ++c) {
            const QList<QStandardItem *> child = makeRow(1);
            // Children hang on the item in column 0, the column the walk below also uses for its
            // parents.
            row.first()->appendRow(child);
            const int grandChildren = int(random.bounded(4));
            for (int g = 0; g < grandChildren; ++g)
                child.first()->appendRow(makeRow(2));
        }
    }
    f.bind();
    // Column 1 shows the town of its key; its tool tips are the model's own.
    GridModelDataBinding *relation = f.controller->getDataBinding(1);
    relation->setRelationModel(&towns);
    // Column 0 of the towns is the key, and the mapping that follows takes the shown text from
    // column 1.
    relation->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
    relation->setRoleMapping(Qt::DisplayRole, 1);
    QCOMPARE(relation->relationMode(), GridModelDataBinding::Relation);
    for (int r = 0; r < f.model->rowCount(); ++r) {
        const QModelIndex top = f.model->index(r, 0);
        // Rows 0, 3, 6 and so on stay collapsed, so their children must not appear even if the
        // filter accepts them.
        if (r % 3 == 0)
            continue;
        f.controller->expand(top);
        for (int c = 0; c < f.model->rowCount(top); ++c) {
            // Only every other child is expanded, which puts open and closed rows side by side at
            // the second level too.
            if (c % 2 == 0)
                f.controller->expand(f.model->index(c, 0, top));
        }
    }
    // The new row, empty, under the first expanded parent with rows.
    QModelIndex newRowParent;
    // The test r % 3 != 0 repeats the rule used for expanding, so the parent found here is an
    // expanded one. A collapsed parent would never show the new row.
    for (int r = 0; r < f.model->rowCount() && !newRowParent.isValid(); ++r) {
        if (r % 3 != 0 && f.model->rowCount(f.model->index(r, 0)) > 0)
            newRowParent = f.model->index(r, 0);
    }
    QVERIFY(newRowParent.isValid());
    QVERIFY(f.controller->addNewRow(newRowParent));
    // A plain index is enough: the rounds below change the filter and not the model, so the row
    // stays where it is.
    const QModelIndex newRow = f.controller->newRowModelIndex();
    QVERIFY(newRow.isValid());

    const QList<QVariant> pool{QVariant(), 0, 3, 7, 20, 40, QStringLiteral("er"), QStringLiteral("OSLO"),
                               QStringLiteral("Bergen"), QStringLiteral("\u00F8"), QStringLiteral("tr"),
                               QString()};
    std::function<GridFilterGroupCondition *(int)> makeGroup;
    makeGroup = [&](int depth) {
        auto *group = new GridFilterGroupCondition;
        // Here only the named operators are drawn. More nested groups than in the other tree test,
        // three draws in eight, and a limit of depth 4 give deeper trees.
        static const int ops[] = {Condition::FilterOr, Condition::FilterAnd, Condition::FilterNot,
                                  Condition::FilterGroupUndefined};
        group->setGroupOperator(Condition::GroupOperator(ops[random.bounded(4)]));
        const int children = int(random.bounded(4));
        for (int i = 0; i < children; ++i) {
            const int kind = int(random.bounded(8));
            if (kind < 3 && depth < 4) {
                group->addCondition(makeGroup(depth + 1));
            } else if (kind == 3) {
                group->addCondition(new OddRowCondition);
            } else {
                auto *value = new GridFilterValueCondition;
                // Columns 0 to 3 are drawn, so column 1 with its relation is among them.
                value->setModelColumn(int(random.bounded(4))); // 3: no such column
                value->setModelRole(random.bounded(3) ? Qt::DisplayRole : Qt::ToolTipRole);
                value->setValueOperator(Condition::ValueOperator(int(random.bounded(9)) - 1));
                const int values = int(random.bounded(3));
                for (int v = 0; v < values; ++v)
                    value->addValue(pool.at(int(random.bounded(int(pool.size())))));
                group->addCondition(value);
            }
        }
        return group;
    };
    GridFilter *filter = f.controller->filter();
    // Switched on before the rounds, so that each new root causes a rebuild of the records.
    filter->setActive(true);
    // These two counters guard against rounds that pass without testing much: if the random
    // filters hid all deep rows or the new row, the comparison would hold for trivial reasons.
    int shownUnderParents = 0;
    int newRowShown = 0;
    for (int round = 0; round < 120; ++round) {
        filter->setCondition(makeGroup(0));
        // The rows to show, found row by row through the controller's test.
        QList<QPersistentModelIndex> expected;
        // Walks the model from the top and goes below a row only if that row is accepted and
        // expanded. A child the filter accepts is therefore not expected when its parent is
        // hidden.
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int r = 0; r < f.model->rowCount(parent); ++r) {
                const QModelIndex index = f.model->index(r, 0, parent);
                // Asks the controller and not the filter, since the controller also knows about
                // the new row that must stay.
                if (!f.controller->validateIndex(index))
                    continue;
                expected.append(index);
                if (f.controller->isExpanded(index))
                    walk(index);
            }
        };
        walk(QModelIndex());
        QList<QPersistentModelIndex> shown;
        for (int i = 0; i < f.controller->getRecordCount(); ++i)
            shown.append(f.records()->modelIndex(i, 0));
        // Only the set of rows is compared. Sorting both lists removes any difference between the
        // order of the walk and the order of the records.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("round %1: %2 rows shown, %3 expected; %4")
                                                   .arg(round)
                                                   .arg(shown.size())
                                                   .arg(expected.size())
                                                   .arg(filter->getPresentation(filter->condition()))));
        // The new row stays whatever the filter says of it, where its parent shows its rows.
        QCOMPARE(shown.contains(newRow), shown.contains(QPersistentModelIndex(newRowParent)));
        newRowShown += shown.contains(newRow) ? 1 : 0;
        // A row counts if it has a parent and a grandparent, which means it lies on the third
        // level.
        shownUnderParents += int(std::count_if(shown.cbegin(), shown.cend(), [&](const QPersistentModelIndex &i) {
            return i.parent().isValid() && i.parent().parent().isValid();
        }));
        VERIFY_CONSISTENCY(f.controller.get());
    }
    // The rounds reached rows two levels down, and the new row.
    QVERIFY(shownUnderParents > 0);
    QVERIFY(newRowShown > 0);
    // Ends the edit of the new row before the fixture is destroyed.
    f.controller->endAddRow(true);
}

void tst_GridFilter::factoryAndTypeIds()
{
    ValueFixture f({1, 2, 3, 4});
    // The types are registered under the names the document uses for its elements, not under their
    // C++ class names. fromName() gives an id of 0 for an unknown name, so the checks on a
    // positive id show that both are registered.
    const int groupId = QMetaType::fromName("GroupCondition").id();
    const int valueId = QMetaType::fromName("ValueCondition").id();
    QVERIFY(groupId > 0);
    QVERIFY(valueId > 0 && valueId != groupId);
    QCOMPARE(GridFilterGroupCondition().typeId(), groupId);
    QCOMPARE(GridFilterValueCondition().typeId(), valueId);

    // The factories are static and so shared by all filters in the process. The test has to take
    // its entry out again at the end, or later tests would know the extra kind.
    GridFilter::addFactory(QStringLiteral("OddRows"), new OddRowCondition);
    GridFilter::addFactory(QStringLiteral("OddRows"), new OddRowCondition); // replaces the first
    GridFilter *filter = f.controller->filter();
    auto *root = new GridFilterGroupCondition;
    root->addCondition(new OddRowCondition);
    filter->setCondition(root);
    const QByteArray bytes = document(filter);
    QVERIFY(bytes.contains("<Orvane:OddRows"));
    // Empties the filter first, so that the condition found after loading can only come from the
    // document.
    filter->clear();
    QVERIFY(load(filter, bytes));
    QCOMPARE(filter->condition()->count(), 1);
    QCOMPARE(filter->condition()->getCondition(0)->createPresentation(), QStringLiteral("odd"));
    // accepted() sets the root it is given, so it gets a clone and not the tree the filter holds.
    // With four rows the odd ones are 1 and 3.
    QCOMPARE(f.accepted(static_cast<GridFilterGroupCondition *>(filter->condition()->clone())), (QList<int>{1, 3}));

    // Unregistered, the same document no longer loads; a Qt type name does not either.
    GridFilter::addFactory(QStringLiteral("OddRows"), nullptr);
    QVERIFY(!load(filter, bytes));
    QByteArray qtType = bytes;
    // QObject is a name Qt's type system may know, and the C++ class name tried next belongs to a
    // real condition. Neither is a registered element name, so a document cannot have objects made
    // by naming a type.
    qtType.replace("OddRows", "QObject");
    QVERIFY(!load(filter, qtType));
    qtType.replace("QObject", "GridFilterGroupCondition");
    QVERIFY(!load(filter, qtType));
}

void tst_GridFilter::historyKeepsFiveEntries()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    GridFilterHistory *history = filter->history();
    QVERIFY(history);
    // Only the controller's main filter keeps a history, while the filter used for finding has
    // none.
    QVERIFY(!f.controller->findFilter()->history());
    QSignalSpy changed(history, &GridFilterHistory::changed);
    for (int i = 0; i < 6; ++i) {
        auto *root = new GridFilterGroupCondition;
        root->addValue(0, Qt::DisplayRole, i);
        // The second argument asks for an entry in the history. Without it the root is only
        // replaced.
        filter->setCondition(root, true);
    }
    // Six roots with the values 0 to 5 were set, and the oldest was dropped. The entry at 0
    // therefore holds the value 1, and the current one is the last, at 4.
    QCOMPARE(history->count(), 5);
    QCOMPARE(history->currentIndex(), 4);
    // One signal for each root, also for the sixth, which adds an entry and drops another.
    QCOMPARE(changed.size(), 6);
    QCOMPARE(static_cast<GridFilterValueCondition *>(history->getCondition(0)->getCondition(0))->values(),
             QList<QVariant>{1});
    // Entries are clones: the filter's root is not one of them.
    QVERIFY(history->getCondition(4) != filter->condition());
    history->clear();
    QCOMPARE(history->count(), 0);
    // Clearing leaves the index as it was, pointing at no entry. The next root set with history
    // puts it right, at 0.
    QCOMPARE(history->currentIndex(), 4);
    filter->setCondition(new GridFilterGroupCondition, true);
    QCOMPARE(history->count(), 1);
    QCOMPARE(history->currentIndex(), 0);
    // With the history off, history() returns null, so callers must check it.
    filter->setHistoryEnabled(false);
    QVERIFY(!filter->history());
}

void tst_GridFilter::historyAfterGoingBack()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    for (int i = 0; i < 5; ++i)
        filter->setCondition(new GridFilterGroupCondition, true);
    // Going back to 1 leaves the entries 2 to 4 ahead of the current one. The next root drops
    // those three and is added behind 0 and 1, which gives three entries with the index at 2.
    filter->history()->setCurrentIndex(1);
    filter->setCondition(new GridFilterGroupCondition, true);
    QCOMPARE(filter->history()->count(), 3);
    QCOMPARE(filter->history()->currentIndex(), 2);
}

void tst_GridFilter::historySetCurrentIndex()
{
    ValueFixture f({1, 2, 3});
    GridFilter *filter = f.controller->filter();
    for (int i = 1; i <= 3; ++i) {
        auto *root = new GridFilterGroupCondition;
        root->addValue(0, Qt::DisplayRole, i);
        filter->setCondition(root, true);
    }
    // Recording entries does not switch the filter on, but choosing one does.
    QVERIFY(!filter->isActive());
    const int passes = f.view->changedCalls.size();
    filter->history()->setCurrentIndex(0);
    QVERIFY(filter->isActive());
    QCOMPARE(f.view->filterActivatedCount, 1);
    // The choice changes the root and the active flag, yet the view gets a single refresh for
    // both.
    QCOMPARE(f.view->changedCalls.size(), passes + 1);
    QCOMPARE(f.recordTexts(), QStringList{"1"});
    filter->history()->setCurrentIndex(2);
    // The filter is already active, so this step costs one more refresh and no further activation.
    QCOMPARE(f.view->filterActivatedCount, 1);
    QCOMPARE(f.view->changedCalls.size(), passes + 2);
    QCOMPARE(f.recordTexts(), QStringList{"3"});
    // An index beyond the entries is ignored: the current one stays at 2 and nothing is applied.
    filter->history()->setCurrentIndex(7); // nothing
    QCOMPARE(filter->history()->currentIndex(), 2);
}

void tst_GridFilter::documentRoundTrip()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10), Qt::UTC);
    // One value for each type the document has to carry. The byte array gets its length because it
    // starts with a zero byte and would otherwise end there.
    const QList<QVariant> values{42, qlonglong(-7), 2.5, true, QStringLiteral("tëxt <&>"),
                                 QByteArray("\x00\x01", 2), QDate(2024, 1, 31), QTime(8, 30),
                                 when, QChar(0x263A), QVariant(), uint(7), float(1.25)};
    auto *root = new GridFilterGroupCondition;
    root->setGroupOperator(Condition::FilterOr);
    auto *all = root->addValue(3, Qt::EditRole, values.first(), Condition::FilterNotEqual);
    // The first value, 42, is passed a second time here, and still the list read back must have as
    // many entries as values. A value already in the condition is not added again.
    for (const QVariant &v : values)
        all->addValue(v);
    auto *inner = root->addGroup(Condition::FilterNot);
    inner->addValue(1, Qt::DisplayRole, QStringLiteral("x"), Condition::FilterLike);
    // An empty group must survive too, since it differs from no group at all.
    inner->addGroup(Condition::FilterAnd);
    filter->setCondition(root, true);
    auto *second = new GridFilterGroupCondition;
    second->addValue(0, Qt::DisplayRole, 5, Condition::FilterGreater);
    filter->setCondition(second, true);
    // Makes the first root current again, so the document has an index that is not the last one,
    // and switches the filter on.
    filter->history()->setCurrentIndex(0);
    QVERIFY(filter->isActive());

    const QByteArray first = document(filter);
    QVERIFY(first.startsWith("<?xml"));
    QVERIFY(first.contains("xmlns:Orvane="));
    QVERIFY(first.contains("active=\"true\""));

    // A second, separate fixture: nothing of the first filter's state can make the checks pass.
    ValueFixture g({1});
    GridFilter *copy = g.controller->filter();
    QVERIFY(load(copy, first));
    QVERIFY(copy->isActive());
    QCOMPARE(copy->history()->count(), 2);
    QCOMPARE(copy->history()->currentIndex(), 0);
    QCOMPARE(copy->condition()->groupOperator(), Condition::FilterOr);
    const auto *read = static_cast<GridFilterValueCondition *>(copy->condition()->getCondition(0));
    QCOMPARE(read->modelColumn(), 3);
    QCOMPARE(read->modelRole(), Qt::EditRole);
    QCOMPARE(read->valueOperator(), Condition::FilterNotEqual);
    QCOMPARE(read->values().size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The type is compared on its own, as two variants of different number types can be equal:
        // uint 7 equals int 7.
        QCOMPARE(read->values().at(i).userType(), values.at(i).userType());
        QCOMPARE(read->values().at(i), values.at(i));
    }
    QCOMPARE(copy->conditionCount(), filter->conditionCount());
    // Saved again, byte for byte the same.
    QCOMPARE(document(copy), first);
}

void tst_GridFilter::documentOfAnEmptyFilter()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    // With the history off and the filter inactive, both parts are left out of the document
    // instead of being written with empty content.
    filter->setHistoryEnabled(false);
    const QByteArray bytes = document(filter);
    QVERIFY(!bytes.contains("active"));
    QVERIFY(!bytes.contains("FilterHistory"));
    QVERIFY(load(filter, bytes));
    QCOMPARE(document(filter), bytes);
}

void tst_GridFilter::documentAcceptance_data()
{
    // A body starts inside the root's start tag, so it begins with attributes, closes the tag with
    // ">" and may go on with child elements.
    QTest::addColumn<QByteArray>("body"); // inside the root element's start tag and content
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("active");
    // -2 means that the document holds no root group and the previous one must remain. Other
    // numbers are the operator the loaded root must have.
    QTest::addColumn<int>("groupOperator");
    QTest::newRow("no active") << QByteArray("version=\"1.0\">") << true << false << -2;
    QTest::newRow("active False") << QByteArray("version=\"1.0\" active=\"False\">") << true << false << -2;
    QTest::newRow("active 0") << QByteArray("version=\"1.0\" active=\"0\">") << true << false << -2;
    // A word the reader does not count as false switches the filter on. "False" and "0" in the
    // rows above do count as false.
    QTest::newRow("active yes") << QByteArray("version=\"1.0\" active=\"yes\">") << true << true << -2;
    // A document of another version is refused as a whole, and so is one that names none.
    QTest::newRow("version 1.1") << QByteArray("version=\"1.1\" active=\"true\">") << false << false << -2;
    QTest::newRow("no version") << QByteArray("active=\"true\">") << false << false << -2;
    QTest::newRow("group without operator")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition/>") << true << false << 1;
    // An operator that is not a number is read as 0, while a missing one gives the default of 1.
    // Both documents load.
    QTest::newRow("group with operator x")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition operator=\"x\"/>") << true << false << 0;
    // A value condition needs its role, and the next row adds just that and loads. One bad
    // condition deep in the tree makes the whole document fail.
    QTest::newRow("value condition without role")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition><Orvane:Item><Orvane:ValueCondition column=\"0\" operator=\"0\"/></Orvane:Item></Orvane:GroupCondition>")
        << false << false << -2;
    QTest::newRow("value condition without values")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition><Orvane:Item><Orvane:ValueCondition column=\"0\" role=\"0\" operator=\"0\"/></Orvane:Item></Orvane:GroupCondition>")
        << true << false << 1;
    // A condition inside a group must be wrapped in an Item element.
    QTest::newRow("condition without item")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition><Orvane:ValueCondition column=\"0\" role=\"0\" operator=\"0\"/></Orvane:GroupCondition>")
        << false << false << -2;
    QTest::newRow("empty value")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition><Orvane:Item><Orvane:ValueCondition column=\"0\" role=\"0\" operator=\"0\"><Orvane:Value></Orvane:Value></Orvane:ValueCondition></Orvane:Item></Orvane:GroupCondition>")
        << false << false << -2;
    // Two entries allow the indexes 0 and 1. The document has a history but no root group of its
    // own, so the filter's root stays.
    QTest::newRow("history index within the entries")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory currentIndex=\"1\"><Orvane:GroupCondition/><Orvane:GroupCondition/></Orvane:FilterHistory>")
        << true << false << -2;
    QTest::newRow("history index past the entries")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory currentIndex=\"7\"><Orvane:GroupCondition/><Orvane:GroupCondition/></Orvane:FilterHistory>")
        << false << false << -2;
    QTest::newRow("history of five entries")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory currentIndex=\"4\">" + QByteArray("<Orvane:GroupCondition/>").repeated(5) + "</Orvane:FilterHistory>")
        << true << false << -2;
    // One entry above the limit of five is refused. The reader does not cut the list down the way
    // the history does when roots are set.
    QTest::newRow("history of more entries than it holds")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory currentIndex=\"0\">" + QByteArray("<Orvane:GroupCondition/>").repeated(6) + "</Orvane:FilterHistory>")
        << false << false << -2;
    QTest::newRow("history index not a number")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory currentIndex=\"x\"><Orvane:GroupCondition/><Orvane:GroupCondition/></Orvane:FilterHistory>")
        << false << false << -2;
    QTest::newRow("history entry of another kind")
        << QByteArray("version=\"1.0\"><Orvane:FilterHistory><Orvane:Item/></Orvane:FilterHistory>")
        << false << false << -2;
    // The unknown element is skipped with everything in it, so the group inside does not become
    // the root.
    QTest::newRow("unknown element skipped")
        << QByteArray("version=\"1.0\"><Orvane:Other><Orvane:GroupCondition operator=\"5\"/></Orvane:Other>")
        << true << false << -2;
    QTest::newRow("second root replaces the first")
        << QByteArray("version=\"1.0\"><Orvane:GroupCondition operator=\"0\"/><Orvane:GroupCondition operator=\"2\"/>")
        << true << false << 2;
}

void tst_GridFilter::documentAcceptance()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, loads);
    QFETCH(bool, active);
    QFETCH(int, groupOperator);
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    auto *previous = new GridFilterGroupCondition;
    // An operator set openly makes the previous root easy to tell from a loaded one.
    previous->setGroupOperator(Condition::FilterNot);
    filter->setCondition(previous);
    const QByteArray before = document(filter);
    // Element names are matched without regard to case.
    const QByteArray root = QTest::currentDataTag() == QByteArray("no active") ? "Orvane:FILTER" : "Orvane:Filter";
    // The prefix is bound to an arbitrary namespace name, and the documents still load, so that
    // name is not compared with a fixed one.
    const QByteArray text = "<?xml version=\"1.0\"?><" + root + " xmlns:Orvane=\"urn:x\" " + body
                            + "</" + root + ">";
    QCOMPARE(load(filter, text), loads);
    if (!loads) {
        // Equal bytes show that a refusal changed neither the root nor the active flag nor the
        // history.
        QCOMPARE(document(filter), before);
        return;
    }
    QCOMPARE(filter->isActive(), active);
    // Compares pointers: the root must be the very same object and not an equal copy.
    if (groupOperator == -2)
        QCOMPARE(filter->condition(), previous);
    else
        QCOMPARE(int(filter->condition()->groupOperator()), groupOperator);
}

void tst_GridFilter::badDocumentsLeaveTheFilter_data()
{
    QTest::addColumn<QByteArray>("text");
    QDir dir(QStringLiteral(ORVANE_TEST_DATA_DIR "/filter/bad"));
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Without this check a wrong path would give an empty table for this part, and the files would
    // go untested unnoticed.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
    // Every cut of a good document.
    ValueFixture f({1});
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, QStringLiteral("abc"), Condition::FilterLike);
    f.controller->filter()->setCondition(root, true);
    const QByteArray good = document(f.controller->filter());
    // The start of the root's end tag. A cut before it leaves the root element open, so none of
    // the shortened documents is complete.
    const int close = int(good.lastIndexOf("</Orvane:Filter>"));
    // Cuts fall on every seventh byte from 0, and cut 0 is an empty document.
    for (int cut = 0; cut < close; cut += 7)
        QTest::addRow("cut at %d", cut) << good.left(cut);
}

// Truncated, malformed and hostile documents: refused, and the filter keeps
// its root, its active flag and its history.
void tst_GridFilter::badDocumentsLeaveTheFilter()
{
    QFETCH(QByteArray, text);
    ValueFixture f({1, 2});
    GridFilter *filter = f.controller->filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, 2);
    filter->setCondition(root, true);
    // The filter is active and has a history entry, so a reader that changed either one before
    // finding the error would alter the saved bytes.
    filter->setActive(true);
    const QByteArray before = document(filter);
    QVERIFY(!load(filter, text));
    QCOMPARE(document(filter), before);
    // The shown records are checked too, because the document says nothing about a view that was
    // filtered anew.
    QCOMPARE(f.recordTexts(), QStringList{"2"});
}

void tst_GridFilter::valueCodecRefusesOtherTypes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    // Writes a variant the way QDataStream does: a type number, a null flag and the value. The
    // tests that follow build the same head by hand for contents that no QVariant would produce.
    const auto stream = [](const QVariant &v) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << v;
        return b;
    };
    QTest::newRow("int") << stream(5) << true;
    QTest::newRow("text") << stream(QStringLiteral("x")) << true;
    QTest::newRow("list of variants") << stream(QVariantList{1, 2}) << false;
    QTest::newRow("map") << stream(QVariantMap{{QStringLiteral("a"), 1}}) << false;
    QTest::newRow("gui type id") << stream(QVariant::fromValue(QTransform())) << false;
    QByteArray user;
    {
        QDataStream s(&user, QIODevice::WriteOnly);
        // For a user type the head is followed by the type's name, and a reader that trusted it
        // would create any type registered under that name.
        s << quint32(QMetaType::User) << qint8(0) << QByteArray("QObject*");
    }
    QTest::newRow("user type by name") << user << false;
    QByteArray huge;
    {
        QDataStream s(&huge, QIODevice::WriteOnly);
        // The text announces 0x7ffffffe bytes, which is 2147483646, and then the data ends.
        s << quint32(QMetaType::QString) << qint8(0) << quint32(0x7ffffffe);
    }
    QTest::newRow("text claiming 2 GB") << huge << false;
    // A zone is named by text and Qt looks it up as a file name.
    const auto zoned = [](const QString &zone) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        // The head is followed by the day, the milliseconds, the kind of time and the zone's name,
        // which is the part that varies.
        s << quint32(QMetaType::QDateTime) << qint8(0) << qint64(2459000) << quint32(0)
          << qint8(Qt::TimeZone) << zone;
        return b;
    };
    QTest::newRow("date-time in a listed zone") << zoned(QStringLiteral("UTC")) << true;
    QTest::newRow("date-time in a zone named by a path")
        << zoned(QStringLiteral("../../../../../../../../dev/null")) << false;
    QTest::newRow("date-time in a zone of no list") << zoned(QStringLiteral("Nowhere/Nothing")) << false;
    // The five must be the whole content: bytes left over after a complete value make it invalid.
    QTest::newRow("trailing bytes") << stream(5) + QByteArray("x") << false;
    // A 64-bit integer takes 13 bytes: 4 for the type, 1 for the null flag and 8 for the number.
    // Seven bytes hold only the first two of the number.
    QTest::newRow("truncated") << stream(qlonglong(5)).left(7) << false;
}

void tst_GridFilter::valueCodecRefusesOtherTypes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    // A known content, to show that a failed decode leaves the caller's variant alone.
    QVariant value(QStringLiteral("unchanged"));
    QCOMPARE(GridFilterValueCodec::decode(QString::fromLatin1(bytes.toBase64()), value), ok);
    if (!ok)
        QCOMPARE(value, QVariant(QStringLiteral("unchanged")));
    // The exclamation mark is no Base64 character, so the text is refused before any bytes are
    // read from it.
    QVERIFY(!GridFilterValueCodec::decode(u"not base64!", value));
    // A value of a type outside the list is not written at all.
    QVariant back;
    // A null text is the sign that a value cannot be stored. The save must fail on it instead of
    // writing an empty element.
    QVERIFY(GridFilterValueCodec::encode(QVariant::fromValue(QList<QVariant>{1, 2})).isNull());
    // A date-time in a zone of the application's own making is written by its
    // offset, so that it reads back.
    const QDateTime custom(QDate(2024, 5, 1), QTime(12, 0),
                           QTimeZone("Custom/Zone", 5400, QStringLiteral("Custom"), QStringLiteral("CZ")));
    QVERIFY(GridFilterValueCodec::decode(GridFilterValueCodec::encode(custom), back));
    QCOMPARE(back.toDateTime(), custom);
    // Two date-times are equal when they mean the same moment, whatever their zones, so the offset
    // of 5400 seconds, an hour and a half, needs a check of its own.
    QCOMPARE(back.toDateTime().offsetFromUtc(), 5400);
}

void tst_GridFilter::saveToFileReportsFailure()
{
    ValueFixture f({1});
    GridFilter *filter = f.controller->filter();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("filter.xml"));
    QVERIFY(filter->saveToFile(path));
    QVERIFY(filter->loadFromFile(path));
    // The directory does not exist, so the file cannot be created and the save must say so.
    QVERIFY(!filter->saveToFile(dir.filePath(QStringLiteral("missing/filter.xml"))));
    QVERIFY(!filter->loadFromFile(dir.filePath(QStringLiteral("missing.xml"))));
#ifdef Q_OS_LINUX
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        QFile full(QStringLiteral("/dev/full"));
        // On Linux any write to this device fails for lack of space. Unbuffered, the failure
        // reaches the save at once and not only when the file is closed.
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(!filter->saveToDevice(&full)); // a full disk
    }
#endif
}

// A filter on values of a built-in type accepts the same rows after a save and
// a load; two different values stay two.
void tst_GridFilter::builtInValuesKeepTheirMeaning_data()
{
    QTest::addColumn<QList<QVariant>>("cells");
    QTest::addColumn<QList<QVariant>>("values");
    QTest::addColumn<QList<int>>("expected");
    // Rows 0 and 2 hold the same point, and the empty cell in row 3 matches no point.
    QTest::newRow("points") << QList<QVariant>{QPoint(1, 2), QPoint(3, 4), QPoint(1, 2), QVariant()}
                            << QList<QVariant>{QPoint(1, 2)} << QList<int>{0, 2};
    // A point has no text form, so comparing values through toString() would take both for the
    // same empty text, and the second would be dropped as a repeat.
    QTest::newRow("two points") << QList<QVariant>{QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)}
                                << QList<QVariant>{QPoint(1, 2), QPoint(5, 6)} << QList<int>{0, 2};
    QTest::newRow("rectangles") << QList<QVariant>{QRectF(0, 0, 1, 1), QRectF(0, 0, 2, 2)}
                                << QList<QVariant>{QRectF(0, 0, 2, 2)} << QList<int>{1};
    QTest::newRow("colours") << QList<QVariant>{QColor(Qt::red), QColor(Qt::blue)}
                             << QList<QVariant>{QColor(Qt::blue)} << QList<int>{1};
    QTest::newRow("URLs") << QList<QVariant>{QUrl(QStringLiteral("http://a/")), QUrl(QStringLiteral("http://b/"))}
                          << QList<QVariant>{QUrl(QStringLiteral("http://a/"))} << QList<int>{0};
    const QUuid id = QUuid::createUuid();
    // The same id has to serve as cell and as value, since a second createUuid() would give a
    // different one.
    QTest::newRow("UUIDs") << QList<QVariant>{QUuid::createUuid(), id} << QList<QVariant>{id} << QList<int>{1};
    QTest::newRow("text lists") << QList<QVariant>{QStringList{"a", "b"}, QStringList{"c"}}
                                << QList<QVariant>{QStringList{"c"}} << QList<int>{1};
}

void tst_GridFilter::builtInValuesKeepTheirMeaning()
{
    QFETCH(QList<QVariant>, cells);
    QFETCH(QList<QVariant>, values);
    QFETCH(QList<int>, expected);
    // The values sit in a role of their own: the model tester wants display texts.
    const auto fixture = [&cells](ValueFixture &f) {
        for (int r = 0; r < cells.size(); ++r)
            f.model->setData(f.model->index(r, 0), cells.at(r), Qt::UserRole);
    };
    // Plain zeros fill the display role, one for each cell, so the rows exist before the real
    // values are set.
    const QList<QVariant> numbers(cells.size(), QVariant(0));
    ValueFixture f(numbers);
    fixture(f);
    auto *root = new GridFilterGroupCondition;
    GridFilterValueCondition *condition = root->addValue(0, Qt::UserRole, values.first(), Condition::FilterEqual);
    for (qsizetype i = 1; i < values.size(); ++i)
        condition->addValue(values.at(i));
    // Shows that the filter answers rightly before the save. A mismatch after loading then points
    // at the document.
    QCOMPARE(f.accepted(root), expected);
    const QByteArray saved = document(f.controller->filter());

    ValueFixture g(numbers);
    fixture(g);
    QVERIFY(load(g.controller->filter(), saved));
    const auto *read = static_cast<GridFilterValueCondition *>(g.controller->filter()->condition()->getCondition(0));
    // Compares the values with their number: had two points merged on the way, the lists would
    // differ in length.
    QCOMPARE(read->values(), values);
    // A new tree is made from the values read, so their meaning is tested apart from the loaded
    // condition. The read pointer belongs to the loaded root, so all values are taken from it
    // before accepted() sets another one.
    auto *copy = new GridFilterGroupCondition;
    copy->addValue(0, Qt::UserRole, read->values().first(), Condition::FilterEqual);
    for (qsizetype i = 1; i < read->values().size(); ++i)
        static_cast<GridFilterValueCondition *>(copy->getCondition(0))->addValue(read->values().at(i));
    QCOMPARE(g.accepted(copy), expected);
}

// A value the document cannot hold faithfully fails the save; the filter and
// a file already there stay as they were.
void tst_GridFilter::unstorableValueRefusesTheSave()
{
    ValueFixture f({1, 2});
    GridFilter *filter = f.controller->filter();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("filter.xml"));
    // Leaves a good file in place, which the failing save below must not damage.
    QVERIFY(filter->saveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto *root = new GridFilterGroupCondition;
    // The bad value sits in a group inside the root, so the failure has to be passed up through
    // each level to the caller.
    auto *inner = root->addGroup(Condition::FilterAnd);
    // A list of variants is one of the types the value codec refuses to encode.
    inner->addValue(0, Qt::DisplayRole, QVariant::fromValue(QList<QVariant>{1, 2}), Condition::FilterEqual);
    filter->setCondition(root, true);
    QVERIFY(!filter->saveToFile(path));
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!filter->saveToDevice(&buffer));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content is complete, byte for byte, so the failed save neither emptied nor replaced
    // the file.
    QCOMPARE(file.readAll(), before);
    // The filter itself keeps working with the value it could not store: the root is still the
    // same object.
    QCOMPARE(filter->condition(), root);
}

// Supplies main(), which runs the slots of the class. As the class with its Q_OBJECT macro is
// defined in this source file and not in a header, the generated moc code has to be included after
// it.
QTEST_MAIN(tst_GridFilter)
#include "tst_gridfilter.moc"
