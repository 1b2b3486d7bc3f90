// A style-picker application: one window of every standard widget under an
// application style sheet, switched through every style of the suite and
// each of its themes and back to Fusion, checked as a user would look at it.
#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "toggleswitch.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// Relative luminance of a colour, 0 for black to 1 for white; alpha is ignored. The weights add up
// to 1, so a grey has the luminance of its one channel value: 128 gives about 0.216, far below
// half, because the channels are made linear first.
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        // The straight branch takes channel values 0 to 10 (10 / 255 is about 0.0392), the power
        // curve 11 and up.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The widget as it shows in its window, over what lies behind it.
QImage grabbed(QWidget *widget)
{
    QWidget *window = widget->window();
    if (window == widget)
        return widget->grab().toImage();
    // A child is cut out of a picture of its whole window, so parts it leaves unpainted show the
    // parent's background. Grabbed by itself it could look different from what the user sees. A
    // window, such as a popped-up menu, has nothing to be cut from and takes the branch above.
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// Number of distinct pixel values. The callers ask for more than 1: a flat fill gives 1 and an
// empty picture 0, so both count as blank.
int colorCount(const QImage &image)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return int(colors.size());
}

// The contrast of a widget's text against what lies under it: the widget is
// drawn with and without its text, and the strongest change where the text
// lies is the text's contrast (antialiased edges change less).
struct TextContrast
{
    // The ratio of two equal pixels is exactly 1, so a widget whose text changes nothing keeps
    // these defaults and fails a minimum above 1.
    double ratio = 1.0;
    QRgb background = 0;
    QRgb text = 0;
};

// The callback must take the text away on false and put the same text back on true. The order
// matters: true comes last, so the widget is left with its text for the checks that follow.
TextContrast textContrast(QWidget *widget, const std::function<void(bool)> &showText)
{
    showText(false);
    const QImage plain = grabbed(widget);
    showText(true);
    const QImage text = grabbed(widget);
    TextContrast best;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const double ratio = contrast(plain.pixel(x, y), text.pixel(x, y));
            // Each pixel is compared with itself in the other picture, not with its neighbours.
            // Pixels the text doesn't touch give 1 and drop out; the strict comparison keeps the
            // first of equally strong ones.
            if (ratio > best.ratio)
                best = { ratio, plain.pixel(x, y), text.pixel(x, y) };
        }
    }
    return best;
}

// A blue disc with a 2 pixel margin on a transparent square, so that the style's own background
// shows around it.
QIcon makeIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor(0x2060c0));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

// The window under test and pointers to the controls the checks come back to. The pointers own
// nothing: the controls belong to the window and go with it, so a Picker must outlive every
// picture or font stored under a widget's address.
struct Picker
{
    QMainWindow window;
    QPushButton *push = nullptr;
    QCheckBox *check = nullptr;
    QComboBox *combo = nullptr;
    QLabel *label = nullptr;
    QTabWidget *tabs = nullptr;
    QTableView *table = nullptr;
    QListWidget *list = nullptr;
    QMenu *menu = nullptr;
    // The controls that must never be drawn in one flat colour. Those not in keepsGeometry are
    // also compared pixel by pixel once the styles are left.
    QList<QWidget *> visible;
    // Widgets whose geometry stays as a style left it: a tab bar's tab sizes,
    // a sub-window grown to a larger title bar, and the tab buttons of a tool
    // box, whose layout keeps the heights a design style fixed.
    QList<QWidget *> keepsGeometry;

    Picker()
    {
        menu = window.menuBar()->addMenu(QStringLiteral("&File"));
        menu->addAction(makeIcon(), QStringLiteral("Open"));
        menu->addSeparator();
        QAction *option = menu->addAction(QStringLiteral("Option"));
        option->setCheckable(true);
        // Checked, so that the open menu has a check mark to draw besides its icon, separator and
        // submenu arrow.
        option->setChecked(true);
        menu->addMenu(QStringLiteral("Recent"))->addAction(QStringLiteral("One"));
        window.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Copy"));

        auto *central = new QWidget;
        auto *grid = new QGridLayout(central);
        int column = 0;
        // One button for each way of placing icon and text, along row 0 from column 0 to 4.
        for (Qt::ToolButtonStyle style : { Qt::ToolButtonIconOnly, Qt::ToolButtonTextOnly, Qt::ToolButtonTextBesideIcon,
                                           Qt::ToolButtonTextUnderIcon, Qt::ToolButtonFollowStyle }) {
            auto *tool = new QToolButton;
            tool->setIcon(makeIcon());
            tool->setText(QStringLiteral("Tool"));
            tool->setToolButtonStyle(style);
            grid->addWidget(tool, 0, column++);
            visible.append(tool);
        }
        push = new QPushButton(QStringLiteral("Push"));
        check = new QCheckBox(QStringLiteral("Check"));
        check->setChecked(true);
        combo = new QComboBox;
        combo->addItems({ QStringLiteral("Combo"), QStringLiteral("Other") });
        label = new QLabel(QStringLiteral("Label"));
        label->setObjectName(QStringLiteral("note"));
        grid->addWidget(push, 1, 0);
        grid->addWidget(check, 1, 1);
        grid->addWidget(new QRadioButton(QStringLiteral("Radio")), 1, 2);
        grid->addWidget(combo, 1, 3);
        grid->addWidget(label, 1, 4);
        grid->addWidget(new QLineEdit(QStringLiteral("Line")), 2, 0);
        grid->addWidget(new QSpinBox, 2, 1);
        visible << push << check << combo;

        // Bars in both orientations, plain and inverted.
        for (int i = 0; i < 4; ++i) {
            // The index carries both choices: 0 and 1 are horizontal, 2 and 3 vertical, and the
            // odd ones are inverted. So 3 is a vertical, inverted pair.
            const Qt::Orientation orientation = i < 2 ? Qt::Horizontal : Qt::Vertical;
            auto *slider = new QSlider(orientation);
            // Off the middle, as is the bar's 40, so that an inverted control looks different from
            // a plain one.
            slider->setValue(30);
            slider->setInvertedAppearance(i % 2);
            auto *bar = new QProgressBar;
            bar->setOrientation(orientation);
            bar->setValue(40);
            bar->setInvertedAppearance(i % 2);
            grid->addWidget(slider, 3, i);
            grid->addWidget(bar, 4, i);
            visible << slider << bar;
        }

        // Tabs in every position.
        for (int i = 0; i < 4; ++i) {
            auto *tabWidget = new QTabWidget;
            // The values 0 to 3 are north, south, west and east. The first, with its tabs on top,
            // is the one whose tab text is measured later.
            tabWidget->setTabPosition(QTabWidget::TabPosition(i));
            tabWidget->addTab(new QWidget, QStringLiteral("First"));
            tabWidget->addTab(new QWidget, QStringLiteral("Second"));
            grid->addWidget(tabWidget, 5, i);
            visible << tabWidget;
            keepsGeometry << tabWidget;
            if (i == 0)
                tabs = tabWidget;
        }

        // Item views with check boxes in every state.
        list = new QListWidget;
        const Qt::CheckState states[] = { Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked };
        for (Qt::CheckState state : states) {
            auto *item = new QListWidgetItem(QStringLiteral("Item"), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(state);
        }
        // Row 0 is selected; the contrast check changes the text of row 1, so it measures an
        // ordinary row and not the selection colours.
        list->setCurrentRow(0);
        auto *tree = new QTreeWidget;
        tree->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Value") });
        for (Qt::CheckState state : states) {
            auto *item = new QTreeWidgetItem(tree, { QStringLiteral("Row"), QStringLiteral("1") });
            item->setCheckState(0, state);
        }
        // The window is the model's parent because a view doesn't take ownership of the model it
        // is given.
        auto *model = new QStandardItemModel(3, 2, &window);
        model->setHorizontalHeaderLabels({ QStringLiteral("Header"), QStringLiteral("Other") });
        table = new QTableView;
        table->setModel(model);
        grid->addWidget(list, 6, 0);
        grid->addWidget(tree, 6, 1);
        grid->addWidget(table, 6, 2);
        visible << list << tree << table;

        auto *mdi = new QMdiArea;
        // The area wraps the label in a sub-window and returns that, so the size is the
        // sub-window's, title bar included.
        mdi->addSubWindow(new QLabel(QStringLiteral("Document")))->resize(120, 80);
        grid->addWidget(mdi, 6, 3, 1, 2);
        auto *box = new QToolBox;
        box->addItem(new QWidget, QStringLiteral("Page"));
        box->addItem(new QWidget, QStringLiteral("Other page"));
        auto *group = new QGroupBox(QStringLiteral("Group"));
        grid->addWidget(box, 2, 2, 1, 2);
        grid->addWidget(group, 2, 4);
        visible << mdi << box;
        keepsGeometry << mdi << box;
        // The grid was built on this widget and made it the parent of everything added, so handing
        // it over gives the window the whole tree.
        window.setCentralWidget(central);
        window.resize(720, 640);
    }
};

// Every theme value of a style, from its "theme" property.
QList<int> themesOf(QStyle *style)
{
    // Read through the meta-object, so one function serves every style class without a common base
    // beyond QStyle. A style without such a property yields an empty list.
    const QMetaProperty property = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    QList<int> values;
    const QMetaEnum themes = property.enumerator();
    for (int i = 0; i < themes.keyCount(); ++i) {
        // Told apart by key name, so the numbering of the enumeration doesn't matter.
        if (qstrcmp(themes.key(i), "Custom") != 0)
            values.append(themes.value(i));
    }
    return values;
}

} // namespace

class tst_StylePicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchesThroughEveryStyleAndBack();
    void toggleSwitchesLeftForAPlainStyle_data();
    void toggleSwitchesLeftForAPlainStyle();
};

void tst_StylePicker::switchesThroughEveryStyleAndBack()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set before the window is built, so the bold label and the style sheet's layer over the style
    // are part of the recorded starting state.
    qApp->setStyleSheet(QStringLiteral("QLabel#note { font-weight: bold; }"));
    Picker picker;
    picker.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker.window));
    // The focus is settled before the pictures are taken: a focus mark on another control would
    // make before and after differ.
    picker.push->setFocus();
    QHash<QWidget *, QImage> before;
    QHash<QWidget *, QFont> fontsBefore;
    for (QWidget *widget : picker.window.findChildren<QWidget *>()) {
        // Fonts are recorded for every child, pictures only for those whose geometry returns to
        // what it was.
        fontsBefore.insert(widget, widget->font());
        if (picker.visible.contains(widget) && !picker.keepsGeometry.contains(widget))
            before.insert(widget, grabbed(widget));
    }
    const QPalette paletteBefore = QApplication::palette();

    // Functions and not ready styles: the application owns the style it is given and deletes it
    // when the next one is set, so each is made when its turn comes.
    const QList<std::function<QStyle *()>> factories = {
        [] { return new WindowsUIStyle; }, [] { return new Microsoft365Style; },
        [] { return new FluentColorizedStyle; }, [] { return new Office2013Style; },
        [] { return new Office2016Style; }, [] { return new VisualStudio2019Style; },
        [] { return new AdobePhotoshopStyle; },
    };
    for (const auto &factory : factories) {
        // The pointer is kept because, with a style sheet set, QApplication::style() returns the
        // sheet's wrapper, not this object with its theme property. It is valid until the next
        // setStyle().
        QStyle *style = factory();
        QApplication::setStyle(style);
        for (int theme : themesOf(style)) {
            style->setProperty("theme", theme);
            const QString where = QStringLiteral("%1, theme %2").arg(QLatin1String(style->metaObject()->className())).arg(theme);
            // Nothing blank: no control is one flat colour.
            for (QWidget *widget : std::as_const(picker.visible)) {
                QVERIFY2(colorCount(grabbed(widget)) > 1,
                         qPrintable(where + QLatin1String(": blank ") + QLatin1String(widget->metaObject()->className())));
            }
            // popup() returns at once where exec() would wait for a choice. The menu is hidden
            // again before the text checks so that it doesn't stay over the window.
            picker.menu->popup(picker.window.mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(picker.menu->isVisible());
            QVERIFY2(colorCount(grabbed(picker.menu)) > 1, qPrintable(where + QLatin1String(": blank menu")));
            picker.menu->hide();

            // Text legible where the user reads it.
            const struct
            {
                const char *name;
                QWidget *widget;
                // Puts the text back on true, with the very string Picker gave the control; any
                // other would show up in the final picture comparison.
                std::function<void(bool)> show;
            } texts[] = {
                { "push button", picker.push, [&](bool on) { picker.push->setText(on ? QStringLiteral("Push") : QString()); } },
                { "check box", picker.check, [&](bool on) { picker.check->setText(on ? QStringLiteral("Check") : QString()); } },
                { "combo box", picker.combo, [&](bool on) { picker.combo->setItemText(0, on ? QStringLiteral("Combo") : QString()); } },
                { "label", picker.label, [&](bool on) { picker.label->setText(on ? QStringLiteral("Label") : QString()); } },
                { "tab", picker.tabs, [&](bool on) { picker.tabs->setTabText(0, on ? QStringLiteral("First") : QString()); } },
                { "header", picker.table, [&](bool on) {
                      // The view has no header text of its own to set; it comes from the model.
                      picker.table->model()->setHeaderData(0, Qt::Horizontal, on ? QStringLiteral("Header") : QString());
                  } },
                { "list item", picker.list, [&](bool on) { picker.list->item(1)->setText(on ? QStringLiteral("Item") : QString()); } },
            };
            for (const auto &text : texts) {
                const TextContrast measured = textContrast(text.widget, text.show);
                // On white, a grey of 128 reaches about 3.9 and passes, while a grey of 153
                // reaches about 2.8 and fails.
                QVERIFY2(measured.ratio >= 3.0,
                         qPrintable(QStringLiteral("%1: %2 text contrast %3 (%4 on %5)")
                                        .arg(where, QLatin1String(text.name))
                                        .arg(measured.ratio)
                                        .arg(QColor(measured.text).name(), QColor(measured.background).name())));
            }
        }
    }

    // Back to Fusion: the window looks as it did before any suite style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(QApplication::palette(), paletteBefore);
    // The windows take the palette back once the switch is over.
    QTRY_COMPARE(picker.window.palette().color(QPalette::Window), paletteBefore.color(QPalette::Window));
    for (auto it = fontsBefore.cbegin(); it != fontsBefore.cend(); ++it)
        QCOMPARE(it.key()->font(), it.value());
    for (QAbstractButton *button : picker.window.findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        // This and the 0 below are QWidget's defaults: no fixed height from a design style may
        // stay on the buttons. They are found by the object name Qt gives them.
        QCOMPARE(button->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(button->minimumHeight(), 0);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QImage after = grabbed(it.key());
        // Compared without tolerance. Both pictures are saved before the check below, which ends
        // the test at the first widget that differs.
        if (after != it.value()) {
            after.save(QDir::temp().filePath(QStringLiteral("stylepicker-after.png")));
            it.value().save(QDir::temp().filePath(QStringLiteral("stylepicker-before.png")));
        }
        QVERIFY2(after == it.value(), qPrintable(QLatin1String(it.key()->metaObject()->className())
                                                 + QLatin1String(" differs after leaving the styles")));
    }
    qApp->setStyleSheet(QString());
}

void tst_StylePicker::toggleSwitchesLeftForAPlainStyle_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("sheet");
    // The row stores an index, not a name, so this order must match the list of factories in the
    // test; 3 is Office2013 in both. Seven styles, two targets and two sheet settings make 28
    // rows.
    const QStringList names = { QStringLiteral("WindowsUI"), QStringLiteral("Microsoft365"),
                                QStringLiteral("FluentColorized"), QStringLiteral("Office2013"),
                                QStringLiteral("Office2016"), QStringLiteral("VisualStudio2019"),
                                QStringLiteral("AdobePhotoshop") };
    for (int from = 0; from < names.size(); ++from) {
        for (const QString &to : { QStringLiteral("Fusion"), QStringLiteral("Windows") }) {
            for (const bool sheet : { false, true }) {
                QTest::newRow(qPrintable(QStringLiteral("%1 to %2%3")
                                             .arg(names.at(from), to, sheet ? QStringLiteral(", with a sheet") : QString())))
                    << from << to << sheet;
            }
        }
    }
}

// An appearance menu offers the suite's styles beside the plain Qt ones: a
// switch shown under a suite style is still drawn, and still reads its state,
// once the application picks a plain style.
void tst_StylePicker::toggleSwitchesLeftForAPlainStyle()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    QFETCH(bool, sheet);
    const QList<std::function<QStyle *()>> factories = {
        [] { return new WindowsUIStyle; }, [] { return new Microsoft365Style; },
        [] { return new FluentColorizedStyle; }, [] { return new Office2013Style; },
        [] { return new Office2016Style; }, [] { return new VisualStudio2019Style; },
        [] { return new AdobePhotoshopStyle; },
    };
    QApplication::setStyle(factories.at(from)());
    // The rule matches no widget in this window. It is there to put the style sheet's layer
    // between the application and its style, which changes how a style is swapped.
    qApp->setStyleSheet(sheet ? QStringLiteral("QLineEdit { padding: 2px; }") : QString());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *on = new ToggleSwitch;
    on->setChecked(true);
    auto *off = new ToggleSwitch;
    layout->addWidget(on);
    layout->addWidget(off);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Proves that the switch is drawn under the suite style, so a blank one further down is due to
    // the change of style.
    QVERIFY(colorCount(grabbed(on)) > 1);

    QApplication::setStyle(QStyleFactory::create(to));
    for (ToggleSwitch *toggle : { on, off })
        QTRY_VERIFY2(colorCount(grabbed(toggle)) > 1, toggle->isChecked() ? "the switch that is on is blank" : "the switch that is off is blank");
    // On and off still look different: the user sees what a click changed.
    QTRY_VERIFY(grabbed(on) != grabbed(off));
    // Taken after the new style has settled, so the difference after the click comes from the
    // click and not from the switch of styles.
    const QImage offBefore = grabbed(off);
    QTest::mouseClick(off, Qt::LeftButton, Qt::NoModifier, off->rect().center());
    // The state must change with the click itself; the picture below is given time to follow.
    QVERIFY(off->isChecked());
    QTRY_VERIFY(grabbed(off) != offBefore);
    qApp->setStyleSheet(QString());
}

// Supplies main() with a QApplication and runs the slots. The class is declared in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(tst_StylePicker)
#include "tst_stylepicker.moc"
