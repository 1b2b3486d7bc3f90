// The font an application sets, under every style and theme of the suite
// and in every order of setting font and style: the engine's answer to
// whether the application chose it, and every class's font; the editors'
// text whole at any size and scale.
#include "commonstyle_p.h"
#include "legibilitysupport.h"
#include "textrecorder.h"

#include <QtGui/QFontDatabase>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace LegibilitySupport;

// Every fault on a line of its own (a failure message is cut short); the
// summary for the failure.
QString listed(const QStringList &faults)
{
    for (const QString &fault : faults)
        qInfo("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, listed above").arg(faults.size());
}

// Descenders, an accent over a capital and a descender beside it.
const QString sample = QStringLiteral("gjpqy \u00c4g");

// The editors with the option their style is asked with.
class LineEdit : public QLineEdit
{
public:
    using QLineEdit::initStyleOption;
    using QLineEdit::QLineEdit;
};

class SpinBox : public QSpinBox
{
public:
    using QSpinBox::initStyleOption;
};

class DoubleSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::initStyleOption;
};

class DateEdit : public QDateEdit
{
public:
    using QDateEdit::initStyleOption;
};

class ComboBox : public QComboBox
{
public:
    using QComboBox::initStyleOption;
};

// The order in which the application sets its font and its style.
enum Order {
    FontFirst,         // the font, then the style
    StyleFirst,        // the style, then the font, then a theme switch
    FontThenTwoStyles, // the font, another style, then the style
    StyleFontStyle,    // another style, the font, then the style
};

const char *orderName(Order order)
{
    switch (order) {
    case FontFirst:
        return "font first";
    case StyleFirst:
        return "style first";
    case FontThenTwoStyles:
        return "font, another style, style";
    case StyleFontStyle:
        return "another style, font, style";
    }
    return "";
}

QFont systemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// The application as it starts: Fusion, no style sheet, the system's font.
void startAfresh()
{
    if (!qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(systemFont());
    QCoreApplication::processEvents();
}

// A suite style installed in a theme, with animations off.
QStyle *install(int style, int theme)
{
    QStyle *installed = factories().at(style)();
    installed->setProperty("animationEnabled", false);
    if (theme >= 0)
        installed->setProperty("theme", theme);
    QApplication::setStyle(installed);
    return installed;
}

// Another theme of the style than the one given, or the one given when the
// style has a single theme.
int otherTheme(QStyle *style, int theme)
{
    const QList<int> themes = themesOf(style);
    for (int other : themes) {
        if (other != theme)
            return other;
    }
    return theme;
}

// Where a text's box leaves the control, or the clips it is drawn under
// (half a pixel of rounding aside): a text may be drawn more than once in
// the same place under clips that add up to it (a progress bar's text over
// the done part and over the rest). Empty for a whole text.
QString cut(const RecordedText &text, const QList<RecordedText> &all, const QRectF &control)
{
    const auto describe = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x(), 0, 'f', 1)
            .arg(r.y(), 0, 'f', 1)
            .arg(r.width(), 0, 'f', 1)
            .arg(r.height(), 0, 'f', 1);
    };
    // The whole device pixels the box covers past half a pixel of rounding.
    const QRectF &box = text.box;
    const QRect inner(QPoint(qCeil(box.left() + 0.5), qCeil(box.top() + 0.5)),
                      QPoint(qFloor(box.right() - 0.5) - 1, qFloor(box.bottom() - 0.5) - 1));
    if (!inner.isValid())
        return QString();
    if (!(QRegion(inner) - QRegion(control.toAlignedRect())).isEmpty())
        return QStringLiteral("box %1 outside the control %2").arg(describe(box), describe(control));
    QRegion shown;
    for (const RecordedText &same : all) {
        if (same.text != text.text || same.box != text.box)
            continue;
        if (same.clip.isNull())
            return QString();
        shown += same.clip.toAlignedRect();
    }
    if (!(QRegion(inner) - shown).isEmpty())
        return QStringLiteral("box %1 cut by the clip %2").arg(describe(box), describe(text.clip));
    return QString();
}

// The rectangles an editor draws its text in, with their names.
QList<QPair<QString, QRect>> editRects(QWidget *widget)
{
    QStyle *style = widget->style();
    QList<QPair<QString, QRect>> rects;
    if (auto *edit = dynamic_cast<LineEdit *>(widget)) {
        QStyleOptionFrame option;
        edit->initStyleOption(&option);
        rects.append({ QStringLiteral("SE_LineEditContents"),
                       style->subElementRect(QStyle::SE_LineEditContents, &option, edit) });
    } else if (auto *combo = dynamic_cast<ComboBox *>(widget)) {
        QStyleOptionComboBox option;
        combo->initStyleOption(&option);
        rects.append({ QStringLiteral("SC_ComboBoxEditField"),
                       style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo) });
    } else {
        QStyleOptionSpinBox option;
        if (auto *spin = dynamic_cast<SpinBox *>(widget))
            spin->initStyleOption(&option);
        else if (auto *spin = dynamic_cast<DoubleSpinBox *>(widget))
            spin->initStyleOption(&option);
        else if (auto *date = dynamic_cast<DateEdit *>(widget))
            date->initStyleOption(&option);
        else
            return rects;
        rects.append({ QStringLiteral("SC_SpinBoxEditField"),
                       style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, widget) });
    }
    return rects;
}

// The editors of a form: a line edit, spin, double spin and date edits and
// an editable combo box, each showing text with descenders.
QList<QWidget *> makeEditors()
{
    auto *edit = new LineEdit(sample);
    auto *spin = new SpinBox;
    spin->setSuffix(QStringLiteral(" gjpqy"));
    spin->setValue(42);
    auto *doubleSpin = new DoubleSpinBox;
    doubleSpin->setPrefix(QStringLiteral("\u00c4g "));
    doubleSpin->setValue(3.25);
    auto *date = new DateEdit;
    date->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    date->setDate(QDate(2024, 7, 1));
    auto *combo = new ComboBox;
    combo->setEditable(true);
    combo->addItem(sample);
    return { edit, spin, doubleSpin, date, combo };
}

// Faults of the editors: a size hint or an edit rectangle lower than the
// font's line spacing, a text cut. The editors are laid out at their hints.
QStringList editorFaults(const QList<QWidget *> &editors, const QString &where)
{
    QStringList faults;
    for (QWidget *editor : editors) {
        const QString name = QLatin1String(editor->metaObject()->className());
        const int lineSpacing = QFontMetrics(editor->font()).lineSpacing();
        const QSize hint = editor->sizeHint();
        if (hint.height() < lineSpacing)
            faults << QStringLiteral("%1: %2: size hint %3 px high for a line of %4")
                          .arg(where, name).arg(hint.height()).arg(lineSpacing);
        for (const auto &rect : editRects(editor)) {
            if (rect.second.height() < lineSpacing)
                faults << QStringLiteral("%1: %2: %3 %4 px high for a line of %5 (widget %6 px)")
                              .arg(where, name, rect.first)
                              .arg(rect.second.height())
                              .arg(lineSpacing)
                              .arg(editor->height());
        }
        const QList<RecordedText> texts = TextRecorder::record(editor);
        for (const RecordedText &text : texts) {
            const QString fault = cut(text, texts, QRectF(editor->rect()));
            if (!fault.isEmpty())
                faults << QStringLiteral("%1: %2: \"%3\" %4").arg(where, name, text.text, fault);
        }
    }
    return faults;
}

// Sets the application's font and the style in the row's order: the row's
// style last in its theme, another style of the suite before it where the
// order has one. A style first sees a theme switch after the font.
void setFontAndStyle(const QFont &font, int style, int theme, Order order)
{
    // The other style: the next of the suite's.
    const int other = (style + 1) % int(factories().size());
    switch (order) {
    case FontFirst:
        QApplication::setFont(font);
        install(style, theme);
        break;
    case StyleFirst: {
        QStyle *installed = install(style, -1);
        const int last = theme >= 0 ? theme : themesOf(installed).constFirst();
        installed->setProperty("theme", otherTheme(installed, last));
        QApplication::setFont(font);
        installed->setProperty("theme", last);
        break;
    }
    case FontThenTwoStyles:
        QApplication::setFont(font);
        install(other, -1);
        install(style, theme);
        break;
    case StyleFontStyle:
        install(other, -1);
        QApplication::setFont(font);
        install(style, theme);
        break;
    }
    QCoreApplication::processEvents();
}

// When the application sets its style sheet.
enum SheetTime {
    NoSheet,
    SheetBefore, // before font and style
    SheetAfter,  // after them
};

// The classes the suite's styles give fonts of their own: the ribbon's bar,
// status bar, window and backstage, and the design styles' controls.
const char *const fontClasses[] = { "RibbonBar", "RibbonStatusBar", "RibbonMainWindow", "RibbonBackstageView",
                                    "QPushButton", "QCheckBox", "QComboBox", "QTabBar", "QMenuBar", "QMenu",
                                    "QHeaderView", "QToolButton", "QLabel", "QLineEdit", "QAbstractSpinBox",
                                    "QAbstractItemView", "QProgressBar" };

bool sameFont(const QFont &a, const QFont &b)
{
    const QFontInfo x(a);
    const QFontInfo y(b);
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() && x.weight() == y.weight()
        && x.italic() == y.italic();
}

} // namespace

class tst_StyleApplicationFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void applicationFontRule_data();
    void applicationFontRule();
    void editorsHoldTheirLine_data();
    void editorsHoldTheirLine();
};

void tst_StyleApplicationFont::init()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleApplicationFont::cleanup()
{
    startAfresh();
}

void tst_StyleApplicationFont::applicationFontRule_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("order"); // -1: the application sets no font
    QTest::addColumn<int>("sheet"); // a SheetTime
    for (SheetTime sheet : { NoSheet, SheetBefore, SheetAfter }) {
        const char *withSheet = sheet == NoSheet ? "" : sheet == SheetBefore ? ", style sheet first" : ", style sheet last";
        QTest::addRow("Fusion, no font%s", withSheet) << -1 << -1 << int(sheet);
        QTest::addRow("Fusion, font%s", withSheet) << -1 << int(FontFirst) << int(sheet);
        const QList<std::function<QStyle *()>> all = factories();
        for (int i = 0; i < all.size(); ++i) {
            const std::unique_ptr<QStyle> style(all.at(i)());
            const char *name = style->metaObject()->className();
            QTest::addRow("%s, no font%s", name, withSheet) << i << -1 << int(sheet);
            for (Order order : { FontFirst, StyleFirst, FontThenTwoStyles, StyleFontStyle })
                QTest::addRow("%s, %s%s", name, orderName(order), withSheet) << i << int(order) << int(sheet);
        }
    }
}

// The engine answers whether the application chose its font, in every
// order of setting font and style, and with a style sheet set before them
// or after (Qt then polishes the style again through its sheet style):
// then the application's font is every class's, the ribbon's included, and
// stays after the style goes; without a choice the style's own fonts stay,
// and leaving the style gives the system's font back.
void tst_StyleApplicationFont::applicationFontRule()
{
    QFETCH(int, style);
    QFETCH(int, order);
    QFETCH(int, sheet);
    startAfresh();
    if (sheet == SheetBefore)
        qApp->setStyleSheet(colourlessStyleSheet());
    QFont chosen = systemFont();
    chosen.setPointSize(systemFont().pointSize() + 5);
    if (style < 0) {
        if (order >= 0)
            QApplication::setFont(chosen);
        if (sheet == SheetAfter)
            qApp->setStyleSheet(colourlessStyleSheet());
        QCOMPARE(CommonStylePrivate::applicationFontChosen(), order >= 0);
        return;
    }
    if (order < 0) {
        QStyle *installed = install(style, -1);
        installed->setProperty("theme", otherTheme(installed, themesOf(installed).constFirst()));
        if (sheet == SheetAfter)
            qApp->setStyleSheet(colourlessStyleSheet());
        QCoreApplication::processEvents();
        QVERIFY(!CommonStylePrivate::applicationFontChosen());
        // The style's own fonts stay: a design's application font or its
        // fonts for controls, the ribbon's smaller one under the others.
        bool own = QApplication::font() != systemFont();
        for (const char *name : fontClasses)
            own = own || !sameFont(QApplication::font(name), QApplication::font());
        QVERIFY(own);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(QApplication::font(), systemFont());
        return;
    }
    setFontAndStyle(chosen, style, -1, Order(order));
    if (sheet == SheetAfter)
        qApp->setStyleSheet(colourlessStyleSheet());
    QVERIFY(CommonStylePrivate::applicationFontChosen());
    QCOMPARE(QApplication::font(), chosen);
    QStringList faults;
    for (const char *name : fontClasses) {
        if (!sameFont(QApplication::font(name), chosen))
            faults << QStringLiteral("%1: %2").arg(QLatin1String(name), QApplication::font(name).toString());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
    // The font stays the application's after the style goes.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(QApplication::font(), chosen);
}

void tst_StyleApplicationFont::editorsHoldTheirLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("sheet");
    const QList<std::function<QStyle *()>> all = factories();
    for (bool sheet : { false, true }) {
        for (int i = 0; i < all.size(); ++i) {
            const std::unique_ptr<QStyle> style(all.at(i)());
            for (int theme : themesOf(style.get())) {
                QTest::addRow("%s%s", qPrintable(themeName(style.get(), theme)), sheet ? ", style sheet" : "")
                    << i << theme << sheet;
            }
        }
    }
}

// A line edit, spin, double spin and date edits and an editable combo box
// at every font size from 8 to 20 points, with and without an application
// style sheet that sets neither their height, padding nor font: each size
// hint and the rectangle each draws its text in hold a line of the font,
// and no text is cut.
void tst_StyleApplicationFont::editorsHoldTheirLine()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, sheet);
    installRow(style, theme, Qt::LeftToRight, sheet,
               QStringLiteral("QLineEdit, QAbstractSpinBox, QComboBox { color: palette(text); "
                              "selection-background-color: palette(highlight); }"));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const QList<QWidget *> editors = makeEditors();
    for (QWidget *editor : editors)
        layout->addWidget(editor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults;
    for (int points = 8; points <= 20; ++points) {
        QFont font = systemFont();
        font.setPointSize(points);
        QApplication::setFont(font);
        // The window lays its editors out at their new hints.
        const auto atHints = [&] {
            window.adjustSize();
            return std::all_of(editors.cbegin(), editors.cend(),
                               [](QWidget *editor) { return editor->height() == editor->sizeHint().height(); });
        };
        QTRY_VERIFY(atHints());
        faults << editorFaults(editors, QStringLiteral("%1 pt").arg(points));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listed(faults)));
}

QTEST_MAIN(tst_StyleApplicationFont)
#include "tst_styleapplicationfont.moc"
