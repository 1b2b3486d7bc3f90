/*
 * Checks the indexed text table against known English entries, then follows one process from
 * untranslated lookups through a failed load to an installed German translation that a later
 * French request does not replace. GridTexts and GridBase are asked for the same texts and have to
 * agree. Cases that need another language environment, or no application object yet, start the
 * gridtextsprobe program and compare what it prints. That program has to lie in the same directory
 * as the test executable.
 */
#include "gridbase.h"
#include "gridtexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

// The installed flag and the translator are process-wide and never undone, so
// the cases run in the order below: first without any translation, then with
// German installed. Loading for the user-interface languages runs in a
// fresh helper process per language list.
class tst_GridTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table()
    {
        QCOMPARE(GridTexts::source(0), "Columns");
        QCOMPARE(GridTexts::source(120), "Record");
        QCOMPARE(GridTexts::source(33), "Quantity %1  <b>Filtered %2</b>   Conditions %3   ");
        // Both ends of the range are probed: -1 lies just below the first entry and Count just
        // past the last, and each gives a null pointer.
        QCOMPARE(GridTexts::source(-1), nullptr);
        QCOMPARE(GridTexts::source(GridTexts::Count), nullptr);
        QCOMPARE(GridTexts::text(GridTexts::Count), QString());
        // The two pairs of equal texts are kept as separate entries.
        QCOMPARE(QByteArray(GridTexts::source(32)), QByteArray(GridTexts::source(34)));
        QCOMPARE(QByteArray(GridTexts::source(49)), QByteArray(GridTexts::source(64)));
        QSet<QByteArray> texts;
        for (int i = 0; i < GridTexts::Count; ++i) {
            QVERIFY(GridTexts::source(i));
            texts.insert(GridTexts::source(i));
        }
        // Each pair of equal texts collapses into one set element, which accounts for the 2; a
        // third duplicate anywhere would make the set smaller and fail here.
        QCOMPARE(texts.size(), GridTexts::Count - 2);
    }

    void englishWithoutTranslation()
    {
        QVERIFY(!GridTexts::isTranslationInstalled());
        // translate() is given the English text and text() an index; without a translator both
        // come back with the English source.
        QCOMPARE(GridTexts::translate("Data Error"), QStringLiteral("Data Error"));
        QCOMPARE(GridTexts::text(16), QStringLiteral("Data Error"));
        QCOMPARE(GridBase::tr_compatible("Data Error"), QStringLiteral("Data Error"));
    }

    void unknownCountryLeavesTheFlagUnset()
    {
        QVERIFY(!GridTexts::loadTranslation(QStringLiteral("xx_XX")));
        QVERIFY(!GridTexts::isTranslationInstalled());
        // A failed load must not leave a translator object behind either, as a later case counts
        // the application's translators.
        QVERIFY(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
        QCOMPARE(GridTexts::text(16), QStringLiteral("Data Error"));
    }

    void firstLanguageStays()
    {
        QVERIFY(GridTexts::loadTranslation(QStringLiteral("de_DE")));
        QVERIFY(GridTexts::isTranslationInstalled());
        QCOMPARE(GridTexts::text(16), QStringLiteral("Datenfehler"));
        // Both French requests report success although German stays: true means that a translation
        // is installed, not that the requested one is.
        QVERIFY(GridBase::loadTranslation(QStringLiteral("fr_FR")));
        QVERIFY(GridTexts::loadTranslation(QStringLiteral("fr_FR")));
        QCOMPARE(GridTexts::text(16), QStringLiteral("Datenfehler"));
        QCOMPARE(GridBase::tr_compatible("Data Error"), QStringLiteral("Datenfehler"));
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
    }

    void everyEntryIsTranslatedInGerman()
    {
        // Relies on the German translation installed by firstLanguageStays(), so this case fails
        // here when it is run alone.
        QVERIFY(GridTexts::isTranslationInstalled());
        for (int i = 0; i < GridTexts::Count; ++i) {
            const QString english = QString::fromUtf8(GridTexts::source(i));
            const QString german = GridTexts::text(i);
            QVERIFY2(!german.isEmpty(), qPrintable(english));
            // The placeholders of the filter status line survive translation.
            if (english.contains(QLatin1String("%1")))
                QVERIFY(german.contains(QLatin1String("%1")) && german.contains(QLatin1String("%3")));
        }
        QCOMPARE(GridTexts::text(41), QStringLiteral("wahr"));
    }

    void userInterfaceLanguages_data()
    {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("dataError");
        QTest::addColumn<QString>("translator");
        // The search passes over ja_JP, takes Italian and never gets to German.
        QTest::newRow("first with a file") << "ja_JP:it_IT:de_DE" << "loaded" << "Errore dati" << "translator";
        QTest::newRow("french") << "fr_FR" << "loaded" << "Erreur de données" << "translator";
        QTest::newRow("polish") << "pl_PL" << "loaded" << "Błąd danych" << "translator";
        QTest::newRow("russian") << "ru_RU" << "loaded" << "Ошибка данных" << "translator";
        // A file without translations installs, and the English text shows.
        QTest::newRow("chinese") << "zh_CN" << "loaded" << "Data Error" << "translator";
        QTest::newRow("none has a file") << "ja_JP:ko_KR" << "none" << "Data Error" << "no-translator";
    }

    void userInterfaceLanguages()
    {
        QFETCH(QString, languages);
        QFETCH(QString, result);
        QFETCH(QString, dataError);
        QFETCH(QString, translator);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString first = languages.section(QLatin1Char(':'), 0, 0);
        env.insert(QStringLiteral("LANGUAGE"), languages);
        // LC_ALL overrides the other inherited locale variables. It gets only the first name of
        // the list, ja_JP.UTF-8 for "ja_JP:it_IT:de_DE", while LANGUAGE carries the whole list.
        env.insert(QStringLiteral("LC_ALL"), first + QLatin1String(".UTF-8"));
        env.insert(QStringLiteral("LANG"), first + QLatin1String(".UTF-8"));
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationDirPath() + QLatin1String("/gridtextsprobe"), QStringList());
        // This is also false when the helper cannot be started, so a missing program fails here
        // and not as wrong output.
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        // The probe ends its third line with a newline too, so the split yields a fourth, empty
        // element.
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.at(0), result);
        QCOMPARE(lines.at(1), dataError);
        QCOMPARE(lines.at(2), translator);
    }

    void nothingInstalledBeforeTheApplication()
    {
        QProcess probe;
        probe.start(QCoreApplication::applicationDirPath() + QLatin1String("/gridtextsprobe"),
                    QStringList({QStringLiteral("--before-application")}));
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        // The digits are three bools: the load before the application failed (0), nothing was
        // installed once it existed (0), and the second load succeeded (1).
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("001 Datenfehler"));
    }
};

QTEST_GUILESS_MAIN(tst_GridTexts)
#include "tst_gridtexts.moc"
