// Numbers held as values of every kind a model hands over, read the one way
// that editors, paste, summaries and charts share.
#include "numberreading_p.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtTest/QtTest>

// read() goes through the application's default locale, readInAGivenLocale() through a locale
// passed in. Both expect the same answer for what isn't a number: false in the flag and 0 as the
// value.
class tst_NumberReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The default locale belongs to the whole process, so it is reset after every row and no test
    // inherits the one before.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void read_data();
    void read();
    void readInAGivenLocale_data();
    void readInAGivenLocale();
};

void tst_NumberReading::read_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("expected");

    QTest::newRow("int") << "en_US" << QVariant(7) << true << 7.0;
    // 2^40 doesn't fit a 32-bit int but is exact in a double, so a detour through int would show.
    QTest::newRow("64-bit") << "de_DE" << QVariant(qlonglong(1) << 40) << true << double(qlonglong(1) << 40);
    QTest::newRow("double") << "de_DE" << QVariant(0.1 + 0.2) << true << 0.1 + 0.2;
    QTest::newRow("C text, English") << "en_US" << QVariant(QStringLiteral("2.5")) << true << 2.5;
    // In German the point separates groups, yet "2.5" has to give 2.5 and not 25: text in the C
    // form is understood whatever the locale.
    QTest::newRow("C text, German") << "de_DE" << QVariant(QStringLiteral("2.5")) << true << 2.5;
    QTest::newRow("German text") << "de_DE" << QVariant(QStringLiteral("7,5")) << true << 7.5;
    QTest::newRow("German grouped") << "de_DE" << QVariant(QStringLiteral("1.234,56")) << true << 1234.56;
    QTest::newRow("German, spaces round it") << "de_DE" << QVariant(QStringLiteral("  0,25 ")) << true << 0.25;
    QTest::newRow("English grouped") << "en_US" << QVariant(QStringLiteral("1,234.5")) << true << 1234.5;
    QTest::newRow("French") << "fr_FR" << QVariant(QStringLiteral("3,75")) << true << 3.75;
    // A currency sign makes the text no number, even though digits follow it.
    QTest::newRow("currency text") << "en_US" << QVariant(QStringLiteral("$12.50")) << false << 0.0;
    QTest::newRow("word") << "de_DE" << QVariant(QStringLiteral("yes")) << false << 0.0;
    QTest::newRow("empty text") << "de_DE" << QVariant(QString()) << false << 0.0;
    QTest::newRow("null") << "de_DE" << QVariant() << false << 0.0;
    QTest::newRow("date") << "de_DE" << QVariant(QDate(2024, 3, 9)) << false << 0.0;
}

void tst_NumberReading::read()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(bool, isNumber);
    QFETCH(double, expected);

    QLocale::setDefault(QLocale(locale));
    // The flag starts as the opposite of what is expected, so a reader that never writes to it
    // fails the check.
    bool ok = !isNumber;
    const double number = orv_numberFromValue(value, &ok);
    QCOMPARE(ok, isNumber);
    QCOMPARE(number, expected);
    // The flag is optional, and leaving it out must not change the value.
    QCOMPARE(orv_numberFromValue(value), expected);
}

void tst_NumberReading::readInAGivenLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("expected");
    // The application's default locale is English throughout.
    QTest::newRow("German text") << "de_DE" << QVariant(QStringLiteral(" 2,49 ")) << true << 2.49;
    QTest::newRow("C text") << "de_DE" << QVariant(QStringLiteral("2.5")) << true << 2.5;
    QTest::newRow("number") << "de_DE" << QVariant(7) << true << 7.0;
    // In German the comma is the decimal sign, so a group point can't follow it, and the C form
    // has no grouping. The text must be rejected although the default locale, English, could read
    // it.
    QTest::newRow("English grouping in German") << "de_DE" << QVariant(QStringLiteral("1,234.5")) << false << 0.0;
    QTest::newRow("word") << "fr_FR" << QVariant(QStringLiteral("deux")) << false << 0.0;
}

void tst_NumberReading::readInAGivenLocale()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(bool, isNumber);
    QFETCH(double, expected);

    // The default differs from the locale passed in, so the German rows can succeed only if the
    // argument is used.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    bool ok = !isNumber;
    QCOMPARE(orv_numberFromValue(value, QLocale(locale), &ok), expected);
    QCOMPARE(ok, isNumber);
}

// Reading numbers needs no widgets or screen, so a core application is enough.
QTEST_GUILESS_MAIN(tst_NumberReading)
#include "tst_numberreading.moc"
