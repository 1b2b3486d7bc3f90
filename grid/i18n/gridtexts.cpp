/*
 * Turns a text number into the wording shown to the user. The number selects an English source
 * string from a fixed table, and that string is looked up in the translators installed in the
 * application, so the result follows the language in force at the time of the call. Separately, a
 * translation file can be chosen and installed, which succeeds once per process. Until then, and
 * for strings a translation lacks, the English source comes back. The only state that changes here
 * is the flag recording a finished installation.
 */
#include "gridtexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

// Must stay equal to the context written out in each table entry below. The entries repeat it as a
// literal because the translation tools collect marked strings from the source text and cannot
// follow a variable. If the two differed, lookups would miss and the English text would appear.
const char *const GridTexts::Context = "Orvane::GridBase";

namespace {

// Entries 32 and 34, and 49 and 64, carry the same text on purpose: each
// use refers to its own index.
const char *const sourceTexts[GridTexts::Count] = {
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Columns"), // 0
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Bands"), // 1
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Fields"), // 2
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Field Chooser"), // 3
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Columns quick customization..."), // 4
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Bands quick customization..."), // 5
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter Menu"), // 6
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Hide This Column"), // 7
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Group Footers"), // 8
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Remove Row"), // 9
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Drag and drop columns here to customize layout"), // 10
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Drag and drop bands here to customize layout"), // 11
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Click here to add a new row"), // 12
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Drag a column header here to group by that column"), // 13
    QT_TRANSLATE_NOOP("Orvane::GridBase", "The grid is not configured to show data."), // 14
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Validation Error"), // 15
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Data Error"), // 16
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Can't set value to model."), // 17
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Can't add new row to the model. Data provider is invalid."), // 18
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Can't add new row to the model. The row is not visible."), // 19
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Can't submit row data to model."), // 20
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Can't remove row."), // 21
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Qt-delegate is not configured properly."), // 22
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter is Empty"), // 23
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Set Filter by Value"), // 24
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Blanks"), // 25
    QT_TRANSLATE_NOOP("Orvane::GridBase", "No blanks"), // 26
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Select All"), // 27
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Unselect All"), // 28
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Custom..."), // 29
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Custom Filter"), // 30
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter Editor"), // 31
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter History"), // 32
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Quantity %1  <b>Filtered %2</b>   Conditions %3   "), // 33
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter History"), // 34
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Column Menu"), // 35
    QT_TRANSLATE_NOOP("Orvane::GridBase", "PREVIEW"), // 36
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Fixed At Left"), // 37
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Fixed At Right"), // 38
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Fixed At Top"), // 39
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Fixed At Bottom"), // 40
    QT_TRANSLATE_NOOP("Orvane::GridBase", "true"), // 41
    QT_TRANSLATE_NOOP("Orvane::GridBase", "false"), // 42
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Ok"), // 43
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Cancel"), // 44
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Close"), // 45
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Reset"), // 46
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Find Back"), // 47
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Find Forward"), // 48
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter"), // 49
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Settings"), // 50
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Match Case"), // 51
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Match Case for Text"), // 52
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filtering by Matches"), // 53
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Type here to find a text"), // 54
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Load"), // 55
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Save"), // 56
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Copy"), // 57
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Paste"), // 58
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Zoom In"), // 59
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Zoom Out"), // 60
    QT_TRANSLATE_NOOP("Orvane::GridBase", "A&djust Size"), // 61
    QT_TRANSLATE_NOOP("Orvane::GridBase", "&Actual Size"), // 62
    QT_TRANSLATE_NOOP("Orvane::GridBase", "&Print"), // 63
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter"), // 64
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter Editor..."), // 65
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Find Panel"), // 66
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Best Fit"), // 67
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Footer"), // 68
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Sort Ascending"), // 69
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Sort Descending"), // 70
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Clear Sorting"), // 71
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Expand All"), // 72
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Collapse All"), // 73
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Group By This Column"), // 74
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Group By Box"), // 75
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Alignment"), // 76
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Left"), // 77
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Right"), // 78
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Center"), // 79
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Sum"), // 80
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Min"), // 81
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Max"), // 82
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Count"), // 83
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Average"), // 84
    QT_TRANSLATE_NOOP("Orvane::GridBase", "None"), // 85
    QT_TRANSLATE_NOOP("Orvane::GridBase", "SUM"), // 86
    QT_TRANSLATE_NOOP("Orvane::GridBase", "MIN"), // 87
    QT_TRANSLATE_NOOP("Orvane::GridBase", "MAX"), // 88
    QT_TRANSLATE_NOOP("Orvane::GridBase", "AVG"), // 89
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Cell"), // 90
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Cells"), // 91
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Open File"), // 92
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Save As"), // 93
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Equal"), // 94
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Not Equal"), // 95
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Less"), // 96
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Less or Equal"), // 97
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Greater"), // 98
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Greater or Equal"), // 99
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Like"), // 100
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Not Like"), // 101
    QT_TRANSLATE_NOOP("Orvane::GridBase", "is Blank"), // 102
    QT_TRANSLATE_NOOP("Orvane::GridBase", "is not Blank"), // 103
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Column:"), // 104
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Find what:"), // 105
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Search in results"), // 106
    QT_TRANSLATE_NOOP("Orvane::GridBase", "OR"), // 107
    QT_TRANSLATE_NOOP("Orvane::GridBase", "AND"), // 108
    QT_TRANSLATE_NOOP("Orvane::GridBase", "AND NOT"), // 109
    QT_TRANSLATE_NOOP("Orvane::GridBase", "NOT"), // 110
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Add Group"), // 111
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Add Condition"), // 112
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Remove Condition"), // 113
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Clear All"), // 114
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Edit Filter"), // 115
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Start Filter Editing..."), // 116
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Panel Auto-Hide"), // 117
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter is Active"), // 118
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Filter History..."), // 119
    QT_TRANSLATE_NOOP("Orvane::GridBase", "Record"), // 120
};

// Set in one place, at the successful end of loadTranslation(), and not reset afterwards. It
// speaks only of translators installed through that function, not of those an application installs
// itself.
bool translationInstalled = false;

// The leading colon makes this a path in Qt's resource system, so the files are read from the
// binary and not from disk.
const char *const translationDirectory = ":/translations/grid";

} // namespace

// An entry's position is its number, so inserting or removing one in the middle shifts the meaning
// of the numbers after it. New texts belong at the end, together with a higher Count: the compiler
// rejects more entries than Count, while fewer would leave null pointers at the end.
const char *GridTexts::source(int index)
{
    // With a Count of 121 the last valid index is 120; both 121 and -1 give null instead of
    // reading outside the table.
    return index >= 0 && index < Count ? sourceTexts[index] : nullptr;
}

// Placeholders are left in the result. Entry 33, for example, still holds %1, %2 and %3, which the
// caller has to fill in.
QString GridTexts::text(int index)
{
    const char *s = source(index);
    return s ? translate(s) : QString();
}

// Also serves strings that are not in the table, as long as the translation files list them under
// the same context. The disambiguation tells apart equal source texts that need different
// translations, and it has to match the one recorded in the file.
QString GridTexts::translate(const char *sourceText, const char *disambiguation)
{
    // The -1 means that no count is given, so no plural form is chosen. Qt returns the source text
    // itself when no installed translator knows it.
    return QCoreApplication::translate(Context, sourceText, disambiguation, -1);
}

bool GridTexts::isTranslationInstalled()
{
    return translationInstalled;
}

// Runs in three stages: find a file, by language or by name, then install it, then set the flag. A
// false result leaves nothing installed and the flag unset, so the call can be repeated, for
// instance with another country.
bool GridTexts::loadTranslation(const QString &country)
{
    // A second call never replaces the language installed first.
    if (translationInstalled)
        return true;
    // Without an application object nothing can be installed.
    if (!QCoreApplication::instance())
        return false;
    // The application becomes the parent because an installed translator has to stay alive while
    // texts are looked up; it is then deleted together with the application.
    auto *translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (country.isEmpty()) {
        // The list comes in the user's order of preference. The separator argument exists only
        // from Qt 6.7 on, hence the version check around it.
        const QStringList languages = QLocale().uiLanguages(
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
            QLocale::TagSeparator::Dash
#endif
        );
        // Stops at the first language that loads. With French preferred before German and only a
        // German file present, French fails and German is taken.
        for (const QString &language : languages) {
            // File name and prefix are empty, so a file is named by its locale alone, and the null
            // suffix stands for Qt's default, ".qm". Qt also tries the shorter forms of the
            // locale's name.
            if (translator->load(QLocale(language), QString(), QString(), QString::fromLatin1(translationDirectory),
                                 QString())) {
                loaded = true;
                break;
            }
        }
    } else {
        // The empty delimiters and suffix select Qt's defaults, "_." and ".qm". For "de_DE" the
        // search therefore starts at de_DE.qm and, if that is missing, cuts the name at the
        // underscore and goes on to de.qm.
        loaded = translator->load(country, QString::fromLatin1(translationDirectory), QString(), QString());
    }
    // Without the delete, each failed attempt would leave an unused translator attached to the
    // application until it ends.
    if (!loaded) {
        delete translator;
        return false;
    }
    // installTranslator() answers false for a file without translations
    // (zh_CN) although it installs it, so its result is not the test.
    QCoreApplication::installTranslator(translator);
    // Comes last, so that no failed attempt can block a later one.
    translationInstalled = true;
    return true;
}
