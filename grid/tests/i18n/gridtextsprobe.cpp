// Loads the grid translation for the user-interface languages of the
// environment it was started with and prints what happened, so that a test
// can try several language lists, each in a fresh process.
#include "gridtexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QTranslator>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool loaded = GridTexts::loadTranslation();
    QTextStream out(stdout);
    out << (loaded ? "loaded" : "none") << '\n'
        << GridTexts::text(16) << '\n'
        << (QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty() ? "no-translator" : "translator")
        << '\n';
    return 0;
}
