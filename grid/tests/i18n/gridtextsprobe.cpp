// Loads the grid translation for the user-interface languages of the
// environment it was started with and prints what happened, so that a test
// can try several language lists, each in a fresh process.
#include "gridtexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QTranslator>

int main(int argc, char **argv)
{
    // Asked before the application exists, nothing can be installed; once it
    // exists, the same call succeeds.
    if (argc > 1 && qstrcmp(argv[1], "--before-application") == 0) {
        const bool early = GridTexts::loadTranslation(QStringLiteral("de_DE"));
        QCoreApplication app(argc, argv);
        const bool installedEarly = GridTexts::isTranslationInstalled();
        const bool late = GridTexts::loadTranslation(QStringLiteral("de_DE"));
        QTextStream(stdout) << early << installedEarly << late << ' ' << GridTexts::text(16) << '\n';
        return 0;
    }
    QCoreApplication app(argc, argv);
    const bool loaded = GridTexts::loadTranslation();
    QTextStream out(stdout);
    out << (loaded ? "loaded" : "none") << '\n'
        << GridTexts::text(16) << '\n'
        << (QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty() ? "no-translator" : "translator")
        << '\n';
    return 0;
}
