/*
 * Checks the ribbon's texts in the built-in English, in the compiled translation files, and in
 * widgets once a language is installed. The data-driven tests load a file into a local QTranslator
 * that is not installed, so they leave the program's language alone. RibbonBar::loadTranslation()
 * changes it for the whole process, and that state passes from slot to slot: the first two need
 * English still in place, laterLanguageReplaces() ends on German, and the last test reads German
 * texts without loading anything itself.
 */
#include <QtTest/QtTest>

#include "ribbonbar.h"
#include "ribbonbarcustomizepage.h"
#include "ribboncustomizeforms_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonsearchbar.h"

#include <QtCore/QTranslator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

// Installing a translator is once per process, so these run in their own
// program and in this order.
class tst_RibbonTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void englishBuiltIn();
    void unknownNameFails();
    void compiledFilesPresent_data();
    void compiledFilesPresent();
    void applicationTextsTranslated_data();
    void applicationTextsTranslated();
    void laterLanguageReplaces();
    void applicationPartsShowTranslations();
};

void tst_RibbonTranslations::init()
{
    // Any warning fails the test, except the offscreen platform's notes on
    // what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonTranslations::englishBuiltIn()
{
    // With nothing installed the source text itself comes back, so the argument and the expected
    // text are the same.
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Minimize the Ribbon"));
    QCOMPARE(RibbonBar::tr_compatible(OrvRibbonCustomizeQuickAccessToolBarString),
             QStringLiteral("Customize Quick Access Toolbar"));
    RibbonPage page;
    QCOMPARE(page.title(), QStringLiteral("Untitled"));
}

void tst_RibbonTranslations::unknownNameFails()
{
    QVERIFY(!RibbonBar::loadTranslation(QStringLiteral("xx_XX")));
    // A failed load must leave the texts as they were, here still the source text.
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Minimize the Ribbon"));
}

void tst_RibbonTranslations::compiledFilesPresent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("minimize");
    QTest::newRow("de") << "de_DE" << QStringLiteral("Menüband minimieren");
    QTest::newRow("fr") << "fr_FR" << QStringLiteral("Réduire le ruban");
    QTest::newRow("pl") << "pl_PL" << QStringLiteral("Minimalizuj wstążkę");
    QTest::newRow("ru") << "ru_RU" << QStringLiteral("Свернуть ленту");
    QTest::newRow("zh") << "zh_CN" << QStringLiteral("最小化功能区");
    // The Italian file must load like the others, but it has no entry for this text. QTranslator
    // then returns a null string, which compares equal to the empty one expected here.
    QTest::newRow("it, no translations") << "it_IT" << QString();
}

void tst_RibbonTranslations::compiledFilesPresent()
{
    QFETCH(QString, locale);
    QFETCH(QString, minimize);
    QTranslator translator;
    // File name and prefix are empty, so the file is found by the locale's name alone within the
    // resource folder, for instance de_DE.qm or the shorter de.qm.
    QVERIFY(translator.load(QLocale(locale), QString(), QString(), QStringLiteral(":/translations/ribbon")));
    QCOMPARE(translator.translate("Orvane::RibbonBar", "Minimize the Ribbon"), minimize);
}

void tst_RibbonTranslations::applicationTextsTranslated_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("source");
    const char *const locales[] = { "de_DE", "fr_FR", "pl_PL", "ru_RU", "zh_CN" };
    // The texts the application parts (recent files, search bar) show.
    const char *const sources[] = { "Recent Documents", "Search...", "Actions", "Help", "Suggested Actions",
                                    "Get help with" };
    // Five locales by six texts give 30 rows, so a failure names the language and the text that
    // has no translation.
    for (const char *locale : locales) {
        for (const char *source : sources)
            QTest::addRow("%s %s", locale, source) << QString::fromLatin1(locale) << QByteArray(source);
    }
}

void tst_RibbonTranslations::applicationTextsTranslated()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, source);
    QTranslator translator;
    QVERIFY(translator.load(QLocale(locale), QString(), QString(), QStringLiteral(":/translations/ribbon")));
    // QTranslator answers an empty string for a text it does not know. This checks that an entry
    // exists, not how it is worded.
    QVERIFY(!translator.translate("Orvane::RibbonBar", source.constData()).isEmpty());
}

void tst_RibbonTranslations::laterLanguageReplaces()
{
    QVERIFY(RibbonBar::loadTranslation(QStringLiteral("de_DE")));
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Menüband minimieren"));
    QCOMPARE(RibbonBar::tr_compatible("Item %1"), QStringLiteral("Element %1"));
    // Built while German is installed, so it starts with German texts. It stays alive through the
    // language changes below, which have to reach a bar that already exists.
    RibbonBar bar;
    QCOMPARE(bar.simplifiedAction()->text(), QStringLiteral("Vereinfachtes Menüband"));
    // The customize forms translate in contexts of their own.
    RibbonQuickAccessBarCustomizePage quick(&bar);
    QCOMPARE(quick.windowTitle(), QStringLiteral("Symbolleiste für den Schnellzugriff"));
    QCOMPARE(quick.findChild<QCheckBox *>(QStringLiteral("checkBoxQATOn"))->text(),
             QStringLiteral("Symbolleiste für den Schnellzugriff unter dem Menüband an&zeigen"));
    RibbonBarCustomizePage ribbon(&bar);
    QCOMPARE(ribbon.findChild<QPushButton *>(QStringLiteral("newTabButton"))->text(), QStringLiteral("Neue &Registerkarte"));
    QDialog rename;
    RibbonRenameDialogForm form;
    form.setupUi(&rename);
    QCOMPARE(form.label->text(), QStringLiteral("&Anzeigename:"));
    // A later language replaces the first, and a shown bar takes it; a name
    // that loads nothing keeps what is installed.
    QVERIFY(RibbonBar::loadTranslation(QStringLiteral("fr_FR")));
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Réduire le ruban"));
    // The bar may take the new language from the event loop, hence the repeated comparison. The
    // expected text is whatever the translator gives, so the next line also makes sure the German
    // one is gone.
    QTRY_COMPARE(bar.simplifiedAction()->text(), RibbonBar::tr_compatible("Simplified Ribbon"));
    QVERIFY(bar.simplifiedAction()->text() != QStringLiteral("Vereinfachtes Menüband"));
    QVERIFY(!RibbonBar::loadTranslation(QStringLiteral("nothing")));
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Réduire le ruban"));
    // Going back to a language that was replaced must work too. German also has to be the last one
    // loaded, since the next test depends on it.
    QVERIFY(RibbonBar::loadTranslation(QStringLiteral("de_DE")));
    QCOMPARE(RibbonBar::tr_compatible("Minimize the Ribbon"), QStringLiteral("Menüband minimieren"));
    QTRY_COMPARE(bar.simplifiedAction()->text(), QStringLiteral("Vereinfachtes Menüband"));
}

// Runs after laterLanguageReplaces, with the German translation installed.
void tst_RibbonTranslations::applicationPartsShowTranslations()
{
    // The braces matter: with parentheses the line would declare a function instead of a list.
    RibbonPageSystemRecentFileList recent{ QString() };
    QCOMPARE(recent.windowTitle(), QStringLiteral("Zuletzt verwendete Dokumente"));
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Start"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Zwischenablage"));
    group->addAction(new QAction(QStringLiteral("Kopieren"), group));
    RibbonSearchBar *search = bar.searchBar();
    QCOMPARE(search->placeholderText(), QStringLiteral("Suchen..."));
    // The search bar is moved out of the ribbon into a plain window of a fixed size, which can be
    // shown and waited for by itself.
    QWidget host;
    search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The lower case "kop" has to find "Kopieren", so the search ignores case.
    search->showPopup(QStringLiteral("kop"));
    auto *popup = qobject_cast<QMenu *>(search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    QStringList texts;
    const QList<QAction *> actions = popup->actions();
    for (const QAction *action : actions)
        texts << action->text();
    // The headings are actions of the menu as well and are therefore in the list. The last entry
    // repeats the typed text in quotes, which shows that the translation kept its place for it.
    QCOMPARE(texts, (QStringList{ QStringLiteral("Aktionen"), QStringLiteral("Kopieren"), QStringLiteral("Hilfe"),
                                  QStringLiteral("Hilfe erhalten zu \"kop\"") }));
    search->closePopup();
}

QTEST_MAIN(tst_RibbonTranslations)
#include "tst_ribbontranslations.moc"
