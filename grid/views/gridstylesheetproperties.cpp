/*
 * Stores the values of GridBase's style-sheet properties in numbered slots and finds the number
 * behind a border keyword. The macro writes one getter and setter pair per property over the
 * shared m_styleSheetInfo.values, where a QVariant that was not set stays invalid. The second half
 * serves int properties such as HeaderBorderStyle, which receive a keyword like "dashed" as a
 * plain number: orv_borderStyleKeywordNumber() gives the number to compare with. Its first call
 * should come on the GUI thread once the QApplication exists, because that call settles the
 * answers for the rest of the process.
 */
#include "gridbase.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

// Each property only stores what it is given; the options and painters read
// the slot and fall back to their own value while it is unset.
#define ORV_GRID_STYLE_SHEET_ACCESSORS(Type, Name, Slot) \
    Type GridBase::get##Name() const \
    { \
        return m_styleSheetInfo.values.at(Slot).value<Type>(); \
    } \
    void GridBase::set##Name(const Type &value) \
    { \
        m_styleSheetInfo.values[Slot] = QVariant::fromValue(value); \
    }

// The slot number is the property's identity, shared with whatever reads values directly, so a
// number must not be reused or shifted. Slots run from 0 to 48, so values needs at least 49
// entries. A getter on an unset slot returns the type's default, for instance 0 for an int, so
// code that must tell unset from 0 has to test the QVariant itself.
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, FixedSeparatorColor, 0)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, FixedSeparatorWidth, 1)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, FixedSeparatorStyle, 2)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, ViewBackgroundColor, 3)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, HeaderHeight, 4)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, HeaderColor, 5)
ORV_GRID_STYLE_SHEET_ACCESSORS(QBrush, HeaderBrush, 6)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, HeaderTextColor, 7)
ORV_GRID_STYLE_SHEET_ACCESSORS(QFont, HeaderTextFont, 8)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, HeaderTextFontSize, 9)
ORV_GRID_STYLE_SHEET_ACCESSORS(QString, HeaderTextFontFamily, 10)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, HeaderBorderColor, 11)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, HeaderBorderSize, 12)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, HeaderBorderStyle, 13)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryItemHeight, 14)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryItemTextColor, 15)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryItemBackgroundColor, 16)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryItemBorderColor, 17)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryItemBorderSize, 18)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryItemBorderStyle, 19)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryGroupItemHeight, 20)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryGroupItemTextColor, 21)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryGroupItemBackgroundColor, 22)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, SummaryGroupItemBorderColor, 23)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryGroupItemBorderSize, 24)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, SummaryGroupItemBorderStyle, 25)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel0, 26)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel1, 27)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel2, 28)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel3, 29)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel4, 30)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel5, 31)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel6, 32)
ORV_GRID_STYLE_SHEET_ACCESSORS(QColor, GroupColorLevel7, 33)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, KeepGroupLevelExpanded, 34)
ORV_GRID_STYLE_SHEET_ACCESSORS(bool, ColumnAutoWidth, 35)
ORV_GRID_STYLE_SHEET_ACCESSORS(bool, RowAutoHeight, 36)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, FocusRowIndicatorIcon, 37)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, SortAscendingIcon, 38)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, SortDescendingIcon, 39)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, FilterToolIcon, 40)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, FilterToolBoldIcon, 41)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, ColumnMenuToolIcon, 42)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, EditorPopupOkIcon, 43)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, EditorPopupCancelIcon, 44)
ORV_GRID_STYLE_SHEET_ACCESSORS(QPixmap, EditorPopupCrossIcon, 45)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, GridLineWidth, 46)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, ColumnHeight, 47)
ORV_GRID_STYLE_SHEET_ACCESSORS(int, CellHeight, 48)

#undef ORV_GRID_STYLE_SHEET_ACCESSORS

namespace {

// The number that this Qt's style-sheet engine gives a border keyword when a
// style sheet assigns it to an int property. Qt numbers its keywords in one
// table that grows between versions, so the numbers are asked of the engine
// itself, once, through a property of a hidden widget.
QHash<QString, int> probeBorderKeywords()
{
    QHash<QString, int> numbers;
    // Widgets can be created only under a QApplication; with none, or with a mere core
    // application, the empty result sends the caller to its fallback table.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return numbers;
    const char *const keywords[] = {"solid", "dotted", "dashed", "dot-dash", "dot-dot-dash"};
    for (const char *keyword : keywords) {
        // A fresh frame for each keyword keeps one keyword's number from being read as the next
        // one's.
        QFrame probe;
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        // A QFrame starts with a line width of 1. Zeroing it first means that a keyword the engine
        // ignores leaves 0 behind, which the test below drops.
        probe.setLineWidth(0);
        probe.setStyleSheet(QStringLiteral("QFrame { qproperty-lineWidth: %1; }").arg(QLatin1String(keyword)));
        // Qt assigns qproperty values while polishing a widget, which normally waits until it is
        // shown; this forces it now.
        probe.ensurePolished();
        if (probe.lineWidth() > 0)
            numbers.insert(QLatin1String(keyword), probe.lineWidth());
    }
    return numbers;
}

} // namespace

int orv_borderStyleKeywordNumber(const char *keyword)
{
    static const QHash<QString, int> numbers = probeBorderKeywords();
    // All five keywords or none: a partial probe is dropped whole, so that probed and fallback
    // numbers do not mix. The 5 must follow the length of the keywords list in
    // probeBorderKeywords().
    if (numbers.size() == 5)
        return numbers.value(QLatin1String(keyword));
    // Without an application to ask, the numbering of the Qt versions that
    // numbered solid 24.
    static const QHash<QString, int> fallback = {{QStringLiteral("solid"), 24},
                                                 {QStringLiteral("dotted"), 25},
                                                 {QStringLiteral("dashed"), 26},
                                                 {QStringLiteral("dot-dash"), 27},
                                                 {QStringLiteral("dot-dot-dash"), 28}};
    // A keyword outside the table yields 0 here, as it does from the probed numbers above.
    return fallback.value(QLatin1String(keyword));
}
