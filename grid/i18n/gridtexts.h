#ifndef GRIDTEXTS_H
#define GRIDTEXTS_H

#include "orvanegrid_global.h"

#include <QtCore/QString>

// The grid library's user-visible texts: one table of English source texts,
// translated at the moment of use in the context "Orvane::GridBase". The
// translations are resources of the library; an application installs one
// with loadTranslation().
class ORVANE_GRID_EXPORT GridTexts
{
public:
    static constexpr int Count = 121;
    static const char *const Context;

    // The English source text of an entry; null outside 0 .. Count - 1.
    static const char *source(int index);
    // The entry translated now; empty outside the table.
    static QString text(int index);
    // QCoreApplication::translate in the grid's context.
    static QString translate(const char *sourceText, const char *disambiguation = nullptr);

    // Installs the library's translation for a country ("de_DE"), or, when
    // country is empty, for the first user-interface language that has one.
    // Once one is installed, further calls answer true and load nothing.
    static bool loadTranslation(const QString &country = QString());
    static bool isTranslationInstalled();

private:
    GridTexts() = delete;
};

#endif // GRIDTEXTS_H
