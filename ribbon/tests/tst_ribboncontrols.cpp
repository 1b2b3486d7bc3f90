/*
 * Checks the ribbon's button and the control wrappers around buttons and editors: sizes, looks and
 * reactions to changed input. Small helpers observe the code from outside: one style counts size
 * requests, another omits a part of the drawing, and a control records its size changes. Most
 * tests build a button or control, change one input, and compare the result with a fixed value or
 * with a second object in the same state. Tests that depend on the ribbon's layout first create a
 * window with a bar, a page and a group, because row heights and simplified sizes come from there.
 */
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbonbutton.h"
#include "ribbonbuttoncontrols.h"
#include "ribboncontrols.h"
#include "ribbongroup_p.h"
#include "ribbonwidgetcontrols.h"

#include "commonstyle.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

using Size = RibbonControlSizeDefinition;

namespace {

// Counts how often the ribbon button's size is asked of the suite's style.
class CountingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base style passed to it, so the CommonStyle goes away
    // together with this object.
    CountingStyle()
        : QProxyStyle(new CommonStyle)
    {
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // The suite's own contents type is not a value of Qt's enum, hence the cast. Requests for
        // other contents types pass through uncounted, so a test may compare exact numbers.
        if (type == static_cast<ContentsType>(CommonStyle::CT_RibbonButton))
            ++calls;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    // Mutable because the counted function is const. Tests set it back to 0 once their button is
    // set up.
    mutable int calls = 0;
};

// A control that records its size changes.
class RecordingControl : public RibbonControl
{
public:
    void sizeChanged(Size::GroupSize size) override
    {
        // Recorded before the base class acts, and the base class is still called, so the control
        // really takes the size while the test watches.
        changes.append(size);
        RibbonControl::sizeChanged(size);
    }
    // Sizes in the order they arrived, repeats included: two calls with the same size give two
    // entries. Tests clear the list to look at a single step.
    QList<Size::GroupSize> changes;
};

// Leaves out the text or the arrow of what it draws.
class PartsStyle : public QProxyStyle
{
public:
    PartsStyle()
        : QProxyStyle(new CommonStyle)
    {
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Just the down arrow is held back; other primitives are still drawn, so a picture without
        // the arrow differs from the full one in the arrow's pixels alone.
        if (element != PE_IndicatorArrowDown || drawArrow)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        // Leaves out the drawing but not the measuring: no size function is overridden here, so a
        // button without its text keeps the geometry it has with it, and the pictures can be
        // compared pixel by pixel.
        if (drawText)
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    // Both switches start on, which gives the complete picture. They are read at paint time, so
    // they must be set before a widget is grabbed.
    bool drawText = true;
    bool drawArrow = true;
};

// The pixels in which the images differ.
QRegion differingPixels(const QImage &a, const QImage &b)
{
    // Compares the area both images share; pixels outside it are not reported. Two equal images,
    // or a null image, give an empty region.
    QRegion region;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            // Each differing pixel joins as a 1x1 rectangle. Single pixels keep the exact shape,
            // which a later intersection test needs; callers that want a box take boundingRect().
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calls init() before each test
// function, and takes the rows of a test from the slot of the same name with "_data" appended. A
// data slot that is renamed alone would leave its test without rows.
class tst_RibbonControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void buttonAsksStyleOnce();
    void buttonSizeFollowsEveryLookInput_data();
    void buttonSizeFollowsEveryLookInput();
    void buttonLargeIconWaitsForRefresh();
    void buttonMinimumSize();
    void buttonSimplifiedMode();
    void splitArrowClearOfLabel_data();
    void splitArrowClearOfLabel();

    void sizeDefinitionDefaults_data();
    void sizeDefinitionDefaults();
    void definitionWritersReform();
    void currentSizeIsPure();
    void simplifiedSteps();

    void buttonControlForms_data();
    void buttonControlForms();
    void buttonControlLabelFromIconText();
    void buttonControlFollowStyle();
    void buttonControlTextOnly();
    void buttonControlKeepsIconUntilResized();

    void widgetControlLabel();
    void widgetControlIgnoresAction();
    void defaultActionDeletedByOwner();
    void widgetControlContentPlacement();
    void editorControls();
};

// Set in init() because Qt keeps such a pattern for one test function and drops it afterwards. The
// negative lookahead matches any message that does not begin with the excepted words.
void tst_RibbonControls::init()
{
    // Any warning fails the test, except the offscreen platform's notes on
    // what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

// Follows the number of size requests through a chain of changes. The expected counts build on
// each other, so a step added in the middle shifts all later ones.
void tst_RibbonControls::buttonAsksStyleOnce()
{
    // Declared before the button so that it outlives it: setStyle() on a widget does not take
    // ownership of the style.
    CountingStyle style;
    RibbonButton button;
    button.setStyle(&style);
    button.setText(QStringLiteral("Paste"));
    button.setIcon(testIcon());
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The setters above may already have caused a measurement; counting starts here.
    style.calls = 0;
    const QSize first = button.sizeHint();
    const QSize second = button.sizeHint();
    // Two hints, one request: the second answer comes from what the button remembered.
    QCOMPARE(style.calls, 1);
    QCOMPARE(second, first);
    QVERIFY(first.isValid());

    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button.sizeHint();
    QCOMPARE(style.calls, 2);
    button.setArrowType(Qt::DownArrow);
    button.sizeHint();
    QCOMPARE(style.calls, 3);
    button.setText(QStringLiteral("Paste Special"));
    // After a new text the test calls changed() before it asks for the size. The tool button style
    // and the arrow type above need no such call to bring a new request.
    button.changed();
    button.sizeHint();
    QCOMPARE(style.calls, 4);
    button.setWordWrap(false);
    button.sizeHint();
    QCOMPARE(style.calls, 5);
    // Setting the value the button already has must not discard the measured size, so the count
    // stays at 5.
    button.setWordWrap(false);
    button.sizeHint();
    QCOMPARE(style.calls, 5);
    // A look measured before is not asked again; a font change forgets it.
    button.setText(QStringLiteral("Paste"));
    button.changed();
    button.sizeHint();
    // "Paste" was measured above, but with word wrap on and no arrow. With wrap off and the arrow
    // set it is a new look and costs the sixth request.
    QCOMPARE(style.calls, 6);
    button.setText(QStringLiteral("Paste Special"));
    button.changed();
    QCOMPARE(button.sizeHint(), button.sizeHint());
    // "Paste Special" with wrap off was the fifth request, so it is answered from memory although
    // "Paste" was measured in between: more than one look is kept.
    QCOMPARE(style.calls, 6);
    QFont font = button.font();
    font.setPointSize(font.pointSize() + 3);
    button.setFont(font);
    button.sizeHint();
    QCOMPARE(style.calls, 7);
}

// Each change that alters what the style is shown must give the size a freshly
// made button of the same look has, also after earlier looks were remembered.
enum LookChange { ExtraAction, LowPriority, MenuAdded, DelayedPopup };

// Applies one change to a button that already has its default action. The same function serves the
// measured button and the fresh one, so the two end in the same state by the same steps.
static void applyLookChange(RibbonButton &button, QAction *action, int change)
{
    switch (change) {
    case ExtraAction:
        // No changed() follows here or for the priority: the button has to notice changes of its
        // actions by itself.
        button.addAction(new QAction(QStringLiteral("More"), &button));
        break;
    case LowPriority:
        // In Qt a tool button with text beside its icon shows the icon alone once its default
        // action has low priority, so the size shrinks.
        action->setPriority(QAction::LowPriority);
        break;
    case MenuAdded:
        button.setMenu(new QMenu(&button));
        button.changed();
        break;
    case DelayedPopup:
        button.setMenu(new QMenu(&button));
        button.setPopupMode(QToolButton::MenuButtonPopup);
        button.changed();
        // Measures the split look on purpose, so that a remembered size exists that the delayed
        // popup must not pick up by mistake.
        button.sizeHint();
        button.setPopupMode(QToolButton::DelayedPopup);
        button.changed();
        break;
    }
}

// The enum values travel as int, which spares them a metatype declaration.
void tst_RibbonControls::buttonSizeFollowsEveryLookInput_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("extra action") << int(ExtraAction);
    QTest::newRow("low priority") << int(LowPriority);
    QTest::newRow("menu added") << int(MenuAdded);
    QTest::newRow("delayed popup") << int(DelayedPopup);
}

// Compares a button that was measured before the change with one that was not measured before it.
// A button that forgot to take an input into account would answer with its old size here.
void tst_RibbonControls::buttonSizeFollowsEveryLookInput()
{
    QFETCH(int, change);
    CommonStyle style;
    // Returns the action because the priority row changes it later. The action belongs to the
    // button and gives it both text and icon through setDefaultAction().
    auto setUp = [&style](RibbonButton &button) {
        button.setStyle(&style);
        auto *action = new QAction(testIcon(), QStringLiteral("Paste"), &button);
        button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button.setDefaultAction(action);
        return action;
    };
    RibbonButton button;
    QAction *action = setUp(button);
    const QSize before = button.sizeHint();
    applyLookChange(button, action, change);

    RibbonButton fresh;
    applyLookChange(fresh, setUp(fresh), change);
    // Makes the comparison below meaningful: if the change did not alter the size at all, a stale
    // answer would look correct.
    QVERIFY(fresh.sizeHint() != before);
    QCOMPARE(button.sizeHint(), fresh.sizeHint());
}

// A large icon is asked for in two steps: setLargeIcon() alone leaves iconSize() as it was, and
// changed() then brings the style's large icon metric in both directions.
void tst_RibbonControls::buttonLargeIconWaitsForRefresh()
{
    RibbonButton button;
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Measured once first, so the icon size compared below is a settled one.
    button.sizeHint();
    const QSize icon = button.iconSize();
    button.setLargeIcon(true);
    QCOMPARE(button.iconSize(), icon);
    button.changed();
    const int large = button.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &button);
    QCOMPARE(button.iconSize(), QSize(large, large));
}

// Outside a ribbon the minimum equals the size hint. Inside a group the height comes from the
// bar's rows instead: with a row height of 22, a large button needs 66 and a small one 22, while
// the large button's width stays that of its hint.
void tst_RibbonControls::buttonMinimumSize()
{
    RibbonButton loose;
    QCOMPARE(loose.minimumSizeHint(), loose.sizeHint());

    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    QAction *large = group->addAction(testIcon(), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
    QAction *small = group->addAction(testIcon(), QStringLiteral("Small"), Qt::ToolButtonTextBesideIcon);
    w.show();
    auto *largeButton = qobject_cast<RibbonButtonControl *>(group->controlByAction(large))->widget();
    auto *smallButton = qobject_cast<RibbonButtonControl *>(group->controlByAction(small))->widget();
    const int h = w.bar->rowItemHeight();
    QCOMPARE(largeButton->minimumSizeHint().height(), h * 3);
    QCOMPARE(smallButton->minimumSizeHint().height(), h);
    QCOMPARE(largeButton->minimumSizeHint().width(), largeButton->sizeHint().width());
}

// Text beside the icon is left alone by simplified mode. A large button with text under its icon
// turns into a small icon-only one, and gets its old form back when the mode ends.
void tst_RibbonControls::buttonSimplifiedMode()
{
    RibbonButton beside;
    beside.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    beside.setSimplifiedMode(true);
    QCOMPARE(beside.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    beside.setSimplifiedMode(false);
    QCOMPARE(beside.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    RibbonButton large;
    large.setLargeIcon(true);
    large.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    large.setSimplifiedMode(true);
    QCOMPARE(large.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!large.isLargeIcon());
    large.setSimplifiedMode(false);
    QCOMPARE(large.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(large.isLargeIcon());

    // Changed back by the caller in between: switching off leaves it alone.
    large.setSimplifiedMode(true);
    // While the mode is on the button is icon-only and not large. The caller sets its own form
    // here; a blind restore would make isLargeIcon() true again.
    large.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    large.setLargeIcon(false);
    large.setSimplifiedMode(false);
    QVERIFY(!large.isLargeIcon());
    // Read by name through the meta-object, so the property and class names are part of what is
    // kept stable.
    QCOMPARE(large.property("wordWrap").toBool(), true);
    QVERIFY(large.inherits("RibbonButton"));
}

// Expected defaults for each group size. The last row passes the bare number 3, for which the same
// defaults apply as for the small size: small image, no label, no popup.
void tst_RibbonControls::sizeDefinitionDefaults_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("label");
    QTest::addColumn<bool>("popup");
    QTest::newRow("large") << int(Size::GroupLarge) << int(Size::ImageLarge) << true << false;
    QTest::newRow("medium") << int(Size::GroupMedium) << int(Size::ImageSmall) << true << false;
    QTest::newRow("small") << int(Size::GroupSmall) << int(Size::ImageSmall) << false << false;
    QTest::newRow("popup") << int(Size::GroupPopup) << int(Size::ImageLarge) << true << true;
    QTest::newRow("simplified") << int(Size::GroupSimplified) << int(Size::ImageSmall) << true << false;
    QTest::newRow("overflow") << int(Size::GroupSimplifiedOverflow) << int(Size::ImageSmall) << true << false;
    QTest::newRow("other") << 3 << int(Size::ImageSmall) << false << false;
}

void tst_RibbonControls::sizeDefinitionDefaults()
{
    QFETCH(int, size);
    QFETCH(int, image);
    QFETCH(bool, label);
    QFETCH(bool, popup);
    // Built without a control, so the defaults must not depend on one.
    RibbonControlSizeDefinition def(nullptr, static_cast<Size::GroupSize>(size));
    QCOMPARE(int(def.imageSize()), image);
    QCOMPARE(def.isLabelVisible(), label);
    QCOMPARE(def.isPopup(), popup);
    QVERIFY(def.showSeparator() && def.isVisible() && def.isEnabled() && def.isStretchable() && def.wordWrap());
    QCOMPARE(def.visualIndex(), -1);
    QCOMPARE(def.minimumItemCount(), -1);
    QCOMPARE(def.maximumItemCount(), -1);
    QCOMPARE(def.parent(), nullptr);
}

// Some setters tell the control that its form changed, others do not, and none does when the value
// stays the same.
void tst_RibbonControls::definitionWritersReform()
{
    RecordingControl control;
    RibbonControlSizeDefinition *def = control.sizeDefinition(Size::GroupLarge);
    // The label of the large size is visible by default, so this writes nothing new. The stretch
    // flag and the visual index do change, yet they bring no size change.
    def->setLabelVisible(true);
    def->setStretchable(false);
    def->setVisualIndex(3);
    QVERIFY(control.changes.isEmpty());
    def->setLabelVisible(false);
    def->setImageSize(Size::ImageNone);
    def->setWordWrap(false);
    // One entry for each of the label, the image and the word wrap, and each entry names the size
    // the definition belongs to.
    QCOMPARE(control.changes, QList<Size::GroupSize>({ Size::GroupLarge, Size::GroupLarge, Size::GroupLarge }));
}

// Asking for the current size must not change it. Without a group the control reports the large
// size even after it was told the simplified one, and the question leaves no trace in the record.
void tst_RibbonControls::currentSizeIsPure()
{
    RecordingControl control;
    control.sizeChanged(Size::GroupSimplified);
    control.changes.clear();
    QCOMPARE(control.currentSize(), Size::GroupLarge);
    QVERIFY(control.changes.isEmpty());

    // In a simplified ribbon the group brings the control's size into range
    // when it lays it out, once.
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    auto *inGroup = new RecordingControl;
    group->addControl(inGroup);
    inGroup->sizeChanged(Size::GroupMedium);
    // Cleared so that the list holds just what entering simplified mode causes.
    inGroup->changes.clear();
    w.bar->setSimplifiedMode(true);
    QCOMPARE(inGroup->currentSize(), Size::GroupSimplified);
    QCOMPARE(inGroup->changes, QList<Size::GroupSize>({ Size::GroupSimplified }));
    w.bar->updateLayout();
    // A second layout finds the size already in range and must not announce it again.
    QCOMPARE(inGroup->changes.size(), 1);
}

// Steps between the two simplified sizes: false goes down to the overflow form, true goes back up.
// The return value says whether a step was made, so at the lower end, and outside simplified mode
// in both directions, it is false.
void tst_RibbonControls::simplifiedSteps()
{
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    auto *control = new RibbonButtonControl;
    group->addControl(control);
    QVERIFY(!control->adjustCurrentSize(false));
    QVERIFY(!control->adjustCurrentSize(true));
    // The steps run between beginUpdate() and endUpdate(), with the starting size set by hand
    // instead of by the group's layout.
    w.bar->beginUpdate();
    w.bar->setSimplifiedMode(true);
    control->sizeChanged(Size::GroupSimplified);
    QVERIFY(control->adjustCurrentSize(false));
    QCOMPARE(control->currentSize(), Size::GroupSimplifiedOverflow);
    QVERIFY(!control->adjustCurrentSize(false));
    QVERIFY(control->adjustCurrentSize(true));
    QCOMPARE(control->currentSize(), Size::GroupSimplified);
    w.bar->endUpdate();
}

void tst_RibbonControls::buttonControlForms_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("largeIcon");
    QTest::addColumn<int>("rows");
    QTest::newRow("large") << int(Size::GroupLarge) << int(Qt::ToolButtonTextUnderIcon) << true << 3;
    QTest::newRow("medium") << int(Size::GroupMedium) << int(Qt::ToolButtonTextBesideIcon) << false << 1;
    QTest::newRow("small") << int(Size::GroupSmall) << int(Qt::ToolButtonIconOnly) << false << 1;
}

// The three forms of one button control. Word wrap goes with the large icon, and the height is a
// whole number of the bar's rows: three for large, one for medium and small.
void tst_RibbonControls::buttonControlForms()
{
    QFETCH(int, size);
    QFETCH(int, style);
    QFETCH(bool, largeIcon);
    QFETCH(int, rows);
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    QAction *action = group->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
    QVERIFY(control != nullptr);
    w.show();
    control->sizeChanged(static_cast<Size::GroupSize>(size));
    auto *button = static_cast<RibbonButton *>(control->widget());
    QCOMPARE(int(button->toolButtonStyle()), style);
    QCOMPARE(button->isLargeIcon(), largeIcon);
    QCOMPARE(button->wordWrap(), largeIcon);
    QCOMPARE(button->defaultAction(), action);
    QCOMPARE(control->sizeHint().height(), rows * w.bar->rowItemHeight());
    // The icon-only form shows no label, so its text is not compared.
    if (style != Qt::ToolButtonIconOnly)
        QCOMPARE(button->text(), QStringLiteral("Paste"));
}

// The label prefers the action's icon text. Qt derives an icon text from the plain text when none
// was set, so "Plain" comes through too. Both actions are destroyed before the control, since they
// are declared after it.
void tst_RibbonControls::buttonControlLabelFromIconText()
{
    RibbonButtonControl control;
    QAction action(QStringLiteral("Full text"));
    action.setIconText(QStringLiteral("Short"));
    control.setDefaultAction(&action);
    QCOMPARE(control.label(), QStringLiteral("Short"));
    QAction plain(QStringLiteral("Plain"));
    control.setDefaultAction(&plain);
    QCOMPARE(control.label(), QStringLiteral("Plain"));
}

// Follow-style is resolved to text under the icon when it is set. The loop compares the
// definitions of both controls size by size, so the two cannot drift apart.
void tst_RibbonControls::buttonControlFollowStyle()
{
    RibbonButtonControl follow;
    follow.setToolButtonStyle(Qt::ToolButtonFollowStyle);
    RibbonButtonControl under;
    under.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(follow.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    for (Size::GroupSize size : { Size::GroupLarge, Size::GroupMedium, Size::GroupSmall, Size::GroupPopup }) {
        QCOMPARE(follow.sizeDefinition(size)->imageSize(), under.sizeDefinition(size)->imageSize());
        QCOMPARE(follow.sizeDefinition(size)->isLabelVisible(), under.sizeDefinition(size)->isLabelVisible());
        QVERIFY(!follow.sizeDefinition(size)->isStretchable());
    }
}

// The action has an icon, but a text-only control must not hand it to its button in any of the
// four sizes.
void tst_RibbonControls::buttonControlTextOnly()
{
    RibbonButtonControl control;
    QAction action(testIcon(), QStringLiteral("Text"));
    control.setDefaultAction(&action);
    control.setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (Size::GroupSize size : { Size::GroupLarge, Size::GroupMedium, Size::GroupSmall, Size::GroupPopup }) {
        control.sizeChanged(size);
        QVERIFY(control.widget()->icon().isNull());
        QCOMPARE(control.widget()->toolButtonStyle(), Qt::ToolButtonTextOnly);
    }
}

void tst_RibbonControls::buttonControlKeepsIconUntilResized()
{
    RibbonButtonControl control;
    QAction action(testIcon(Qt::red), QStringLiteral("Text"));
    control.setDefaultAction(&action);
    control.sizeChanged(Size::GroupLarge);
    // The cache key identifies an icon's contents: equal keys mean the same icon, without
    // comparing pixels.
    const qint64 before = control.widget()->icon().cacheKey();
    control.setLargeIcon(testIcon(Qt::green));
    QCOMPARE(control.widget()->icon().cacheKey(), before);
    // The size is the one the control already has. The call still has to refresh the button, so
    // sizeChanged() must not return early on an equal size.
    control.sizeChanged(Size::GroupLarge);
    QCOMPARE(control.widget()->icon().cacheKey(), control.largeIcon().cacheKey());

    RibbonCheckBoxControl check;
    QVERIFY(check.widget()->text().isEmpty());
    QCOMPARE(check.parentGroup(), nullptr);
}

// An editor control is as wide as its editor plus margin and icon, plus margin and text while the
// label shows. With an editor of 100, a margin of 3, an icon of 16 and a text of 25 that is 147,
// and 119 in the small size.
void tst_RibbonControls::widgetControlLabel()
{
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    auto *combo = new RibbonComboBoxControl;
    auto *action = new QWidgetAction(group);
    action->setIcon(testIcon());
    action->setText(QStringLiteral("Font"));
    // The control itself is the action's default widget, so the group uses it as it is and makes
    // no control of its own.
    action->setDefaultWidget(combo);
    group->addAction(action);
    QCOMPARE(group->controlByAction(action), combo);
    QCOMPARE(combo->defaultAction(), action);
    w.show();
    const int margin = combo->margin();
    const QSize editor = RibbonControl::getBoundedSizeHint(combo->widget());
    const QSize icon = action->icon().actualSize(combo->rect().size());
    const int text = combo->fontMetrics().boundingRect(QStringLiteral("Font")).width();
    QCOMPARE(combo->sizeHint().width(), editor.width() + margin + icon.width() + margin + text);
    combo->sizeChanged(Size::GroupSmall);
    QCOMPARE(combo->sizeHint().width(), editor.width() + margin + icon.width());
}

// The control keeps a pointer to an action it does not own, and must let go of it when the action
// dies.
void tst_RibbonControls::defaultActionDeletedByOwner()
{
    // The application gives a control an action it keeps owning, then
    // deletes it: the control measures and lays out as one without action.
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    group->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextUnderIcon);
    auto *combo = new RibbonComboBoxControl;
    group->addControl(combo);
    w.show();
    const QSize bare = combo->sizeHint();
    auto *action = new QAction(testIcon(), QStringLiteral("Font"));
    combo->setDefaultAction(action);
    QVERIFY(combo->sizeHint().width() > bare.width());
    delete action;
    QCOMPARE(combo->defaultAction(), nullptr);
    QCOMPARE(combo->sizeHint(), bare);
    // Two width changes make the bar lay out again after the deletion; a pointer kept to the dead
    // action would be used at this point.
    w.setBarWidth(300);
    w.setBarWidth(800);
    QCOMPARE(group->controlCount(), 2);
}

// A slider keeps the plain size of its editor even with an action that has icon and text; the spin
// box, which has no action, is measured the same way.
void tst_RibbonControls::widgetControlIgnoresAction()
{
    RibbonSliderControl slider(Qt::Horizontal, nullptr);
    QAction action(testIcon(), QStringLiteral("Zoom"));
    slider.setDefaultAction(&action);
    QCOMPARE(slider.sizeHint(), RibbonControl::getBoundedSizeHint(slider.widget()));
    QCOMPARE(slider.widget()->orientation(), Qt::Horizontal);

    RibbonSpinBoxControl spin;
    QCOMPARE(spin.sizeHint(), RibbonControl::getBoundedSizeHint(spin.widget()));
}

// The editor sits at the right end. In a control 200 wide with an editor capped at 40 it covers
// 160 to 199, and QRect::right() is the last pixel inside, hence width() - 1.
void tst_RibbonControls::widgetControlContentPlacement()
{
    RibbonWindow w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("G"));
    auto *edit = new RibbonLineEditControl;
    QAction action(testIcon(), QStringLiteral("Name"));
    edit->setDefaultAction(&action);
    group->addControl(edit);
    w.show();
    edit->widget()->setMaximumWidth(40);
    edit->resize(200, 20);
    QCOMPARE(edit->widget()->width(), 40);
    QCOMPARE(edit->widget()->geometry().right(), edit->width() - 1);
    // A control narrower than its label leaves no room for the editor.
    edit->resize(10, 20);
    QVERIFY(edit->widget()->width() <= 0);
    // Out of the group the control belongs to the test, which deletes it before the window goes.
    group->removeControl(edit);
    delete edit;
}

void tst_RibbonControls::editorControls()
{
    RibbonDateEditControl date;
    QVERIFY(date.widget() != nullptr);
    date.setCalendarPopup(true);
    QVERIFY(date.calendarPopup());
    // The editor may be deleted from outside. The control then reports no widget, answers false
    // for the popup, and the setter below has to cope with the missing editor.
    delete date.widget();
    QCOMPARE(date.widget(), nullptr);
    QVERIFY(!date.calendarPopup());
    date.setCalendarPopup(true);

    RibbonFontComboBoxControl font;
    QVERIFY(font.widget() != nullptr);
    RibbonDoubleSpinBoxControl spin;
    QVERIFY(spin.widget() != nullptr);
    RibbonTimeEditControl time;
    QVERIFY(time.widget() != nullptr);
    RibbonDateTimeEditControl dateTime;
    QVERIFY(dateTime.widget() != nullptr);
    RibbonSliderPaneControl pane;
    QVERIFY(pane.widget() != nullptr);
    RibbonLabelControl label(QStringLiteral("Text"), nullptr);
    QCOMPARE(label.widget()->text(), QStringLiteral("Text"));
    QVERIFY(label.widget()->testAttribute(Qt::WA_MacSmallSize));
}

// Five looks in two directions give ten rows. The suffix keeps the row names apart.
void tst_RibbonControls::splitArrowClearOfLabel_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    const QString shortText = QStringLiteral("Paste");
    const QString longText = QStringLiteral("Paste Special Contents");
    for (const int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)}) {
        const char *suffix = direction == Qt::LeftToRight ? "" : ", right to left";
        QTest::addRow("text only%s", suffix) << int(Qt::ToolButtonTextOnly) << false << shortText << direction;
        QTest::addRow("text beside icon%s", suffix) << int(Qt::ToolButtonTextBesideIcon) << false << shortText
                                                    << direction;
        QTest::addRow("text under icon%s", suffix) << int(Qt::ToolButtonTextUnderIcon) << true << shortText
                                                   << direction;
        QTest::addRow("text under icon, wrapped%s", suffix) << int(Qt::ToolButtonTextUnderIcon) << true << longText
                                                            << direction;
        QTest::addRow("small icon only%s", suffix) << int(Qt::ToolButtonIconOnly) << false << QString() << direction;
    }
}

void tst_RibbonControls::splitArrowClearOfLabel()
{
    // The arrow of a split button keeps clear of its label (text and icon)
    // in both directions. Each part is found as the pixels that change when
    // only that part is left out.
    QFETCH(int, buttonStyle);
    QFETCH(bool, large);
    QFETCH(QString, text);
    QFETCH(int, direction);
    PartsStyle style;
    // Shared by the buttons of each rendering; a tool button does not take ownership of its menu.
    QMenu menu;
    menu.addAction(QStringLiteral("entry"));
    // Builds a new button for each picture, so nothing remembered by one rendering reaches the
    // next. The style's switches are set on each call because the style object is shared.
    const auto render = [&](bool withText, bool withIcon, bool withArrow) {
        style.drawText = withText;
        style.drawArrow = withArrow;
        RibbonButton button;
        button.setStyle(&style);
        button.setLayoutDirection(Qt::LayoutDirection(direction));
        button.setToolButtonStyle(Qt::ToolButtonStyle(buttonStyle));
        button.setLargeIcon(large);
        button.setWordWrap(true);
        button.setText(text);
        // An invisible icon keeps the button's look (without any icon a
        // button shows as text only or icon only).
        if (buttonStyle != Qt::ToolButtonTextOnly)
            button.setIcon(withIcon ? testIcon() : testIcon(Qt::transparent));
        button.setMenu(&menu);
        button.setPopupMode(QToolButton::MenuButtonPopup);
        // Comes after the setters and before the size is asked, so the button is measured in its
        // final look.
        button.changed();
        button.resize(button.sizeHint());
        return button.grab().toImage();
    };
    const QImage full = render(true, true, true);
    // The arrow's box, and the pixels of text and icon.
    const QRect arrow = differingPixels(full, render(true, true, false)).boundingRect();
    const QRegion textPart = differingPixels(full, render(false, true, true));
    const QRegion iconPart = differingPixels(full, render(true, false, true));
    QVERIFY(!arrow.isEmpty());
    // Guards against an empty result. If a part were not found at all, the intersection below
    // would be empty and the test would pass without having looked at anything. Text is missing in
    // the icon-only rows, the icon in the text-only rows.
    QCOMPARE(textPart.isEmpty(), text.isEmpty());
    QCOMPARE(iconPart.isEmpty(), buttonStyle == Qt::ToolButtonTextOnly);
    const auto describe = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const QRegion &label : {textPart, iconPart}) {
        QVERIFY2(!label.intersects(arrow), qPrintable(QStringLiteral("label %1 meets arrow %2")
                                                          .arg(describe(label.boundingRect()), describe(arrow))));
    }
}

QTEST_MAIN(tst_RibbonControls)
#include "tst_ribboncontrols.moc"
