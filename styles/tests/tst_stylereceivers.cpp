// Receivers of palette and style changes that delete or create widgets
// while a style is installed or its theme switched.
#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

using StyleFactory = std::function<QStyle *()>;

void addStyleRows()
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::newRow("WindowsUI") << StyleFactory([] { return new WindowsUIStyle; });
    QTest::newRow("Microsoft365") << StyleFactory([] { return new Microsoft365Style; });
    QTest::newRow("colourised") << StyleFactory([] { return new FluentColorizedStyle; });
    QTest::newRow("Office2013") << StyleFactory([] { return new Office2013Style; });
    QTest::newRow("Office2016") << StyleFactory([] { return new Office2016Style; });
    QTest::newRow("VisualStudio2019") << StyleFactory([] { return new VisualStudio2019Style; });
    QTest::newRow("Photoshop") << StyleFactory([] { return new AdobePhotoshopStyle; });
}

// Every style of the suite has a "theme" property; any other value than the current one.
void switchTheme(QStyle *style)
{
    const QMetaObject *meta = style->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("theme"));
    QVERIFY(property.isValid());
    const int current = property.read(style).toInt();
    QVERIFY(property.write(style, current == 1 ? 0 : 1));
}

// Ordinary controls of an application window, in a panel the tests replace.
QWidget *makeControls()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    auto *menuBar = new QMenuBar;
    menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    layout->setMenuBar(menuBar);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") });
    layout->addWidget(list);
    auto *model = new QStandardItemModel(3, 2, panel);
    for (int row = 0; row < 3; ++row)
        model->setData(model->index(row, 0), QStringLiteral("Row %1").arg(row));
    auto *tree = new QTreeView;
    tree->setModel(model);
    layout->addWidget(tree);
    auto *table = new QTableView;
    table->setModel(model);
    layout->addWidget(table);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    layout->addWidget(tool);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(30);
    layout->addWidget(slider);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Alpha"), QStringLiteral("Beta") });
    layout->addWidget(combo);
    auto *progress = new QProgressBar;
    progress->setValue(40);
    layout->addWidget(progress);
    layout->addWidget(new QScrollBar(Qt::Horizontal));
    return panel;
}

// An application's handler of one widget's change events: calls back for
// each palette change once armed.
class ChangeHandler : public QObject
{
public:
    ChangeHandler(QWidget *watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), m_type(type), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }
    bool armed = false;
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (armed && event->type() == m_type) {
            ++calls;
            m_handler();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

class tst_StyleReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void themeChangeReceiverRecreatesWidgets_data();
    void themeChangeReceiverRecreatesWidgets();
};

void tst_StyleReceivers::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void tst_StyleReceivers::themeChangeReceiverRecreatesWidgets_data()
{
    addStyleRows();
}

void tst_StyleReceivers::themeChangeReceiverRecreatesWidgets()
{
    QFETCH(StyleFactory, factory);
    QStyle *style = factory();
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The list whose palette the style sets and resets, and the panel of
    // controls its handler rebuilds.
    auto *watched = new QListWidget;
    watched->addItem(QStringLiteral("Watched"));
    layout->addWidget(watched);
    QPointer<QWidget> panel = makeControls();
    layout->addWidget(panel);
    ChangeHandler handler(watched, QEvent::PaletteChange, [&] {
        delete panel.data();
        panel = makeControls();
        layout->addWidget(panel);
        panel->show();
    });
    window.resize(400, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    handler.armed = true;
    switchTheme(style);
    QVERIFY(handler.calls > 0);
    QVERIFY(panel);
    window.grab();
    switchTheme(style);
    window.grab();
    QVERIFY(QApplication::style() == style);
}

QTEST_MAIN(tst_StyleReceivers)
#include "tst_stylereceivers.moc"
