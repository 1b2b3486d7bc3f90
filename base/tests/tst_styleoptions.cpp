// The style option records: versions and types, defaults, and copies.
#include "autohidewindowstyleoption.h"
#include "backstagebuttonstyleoption.h"
#include "captionbuttonstyleoption.h"
#include "dockmarkerstyleoption.h"
#include "dockphantomstyleoption.h"
#include "docktitlebarstyleoption.h"
#include "grideditorstyleoption.h"
#include "gridheaderstyleoption.h"
#include "ribbonbackstagestyleoption.h"
#include "ribboncontextualtaboption.h"
#include "ribbongalleryitemstyleoption.h"
#include "ribbongroupstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonquickaccessbarstyleoption.h"
#include "ribbonstyleoption.h"
#include "ribbonsystembuttonstyleoption.h"
#include "ribbonsystemmenustyleoption.h"
#include "ribbonsystempageoption.h"
#include "styleoptionmenuscrollitem.h"
#include "styleoptionpopuptitlebar.h"
#include "styleoptionrecords_p.h"
#include "styleoptiontab.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"
#include "textstyleoption.h"
#include "titlebarstyleoption.h"
#include "toggleswitchstyleoption.h"

#include <QtTest/QtTest>

#include <functional>

// Guards what the option records promise to the code that fills and reads them: version and type
// numbers, default values, and what survives a copy, move or assignment. A table holds one
// type-erased probe per record class, which versionsAndTypes runs to create, copy and assign that
// class and compare the numbers. The remaining tests build records directly and cover conversion
// to Qt's header option, casts to Qt's option classes and the StyleOptionRecords::holds lookup.
// That lookup matters because type and version alone do not identify a record: several classes
// share both, and some copies fall back to version 1.
class tst_StyleOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and data row, which is needed because QtTest forgets the
    // warning patterns at the end of a test function.
    void init();
    void versionsAndTypes_data();
    void versionsAndTypes();
    void copiesKeepFields();
    void ribbonGroupDefaults();
    void otherDefaults();
    void headerFromTab();
    void headerOption();
    void castsToQtBase();
    void recordsKnowTheirClass();

private:
    // Kept out of the slots section because moc does not accept member templates as slots.
    template <typename T>
    void addRow(const char *name, int version, int type, int copyVersion);
};

namespace {

// Holds plain ints only, so that one function signature serves all record classes and their probes
// fit in a single table column. The order of the fields matters: probe() fills them by position.
struct Probe
{
    int version;
    int type;
    int copyVersion;
    int copyType;
    int assignedVersion;
};

// Goes through default construction, copy construction and assignment separately, because the
// three can leave different version numbers. The original is const, so the copy is made from a
// const reference and cannot turn into a move.
template <typename T>
Probe probe()
{
    const T original;
    T copy(original);
    T assigned;
    assigned = original;
    return { original.version, original.type, copy.version, copy.type, assigned.version };
}

} // namespace

// Lets the callable travel through the test table as a metatype. The macro specialises a Qt
// template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<Probe()>)

void tst_StyleOptions::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Stores a pointer to probe<T> without calling it, so the records are created while their own row
// runs and a failure is reported under the right name. The streamed values must follow the column
// order of versionsAndTypes_data.
template <typename T>
void tst_StyleOptions::addRow(const char *name, int version, int type, int copyVersion)
{
    QTest::newRow(name) << std::function<Probe()>(&probe<T>) << version << type << copyVersion;
}

void tst_StyleOptions::versionsAndTypes_data()
{
    QTest::addColumn<std::function<Probe()>>("make");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("copyVersion");
    // Three records copy through their Qt base and so carry its version 1.
    addRow<AutoHideWindowStyleOption>("AutoHideWindowStyleOption", 101, QStyleOption::SO_Default, 101);
    addRow<BackstageButtonStyleOption>("BackstageButtonStyleOption", 101, QStyleOption::SO_ToolButton, 101);
    // The first of the three exceptions. qstyleoption_cast compares version numbers, so a cast
    // that asks for 101 rejects a copy of this record although its fields are intact.
    addRow<CaptionButtonStyleOption>("CaptionButtonStyleOption", 101, QStyleOption::SO_ToolButton, 1);
    addRow<DockMarkerStyleOption>("DockMarkerStyleOption", 101, QStyleOption::SO_Complex, 101);
    addRow<DockPhantomStyleOption>("DockPhantomStyleOption", 101, QStyleOption::SO_Default, 101);
    addRow<DockTitleBarStyleOption>("DockTitleBarStyleOption", 101, QStyleOption::SO_DockWidget, 101);
    addRow<GridEditorStyleOption>("GridEditorStyleOption", 101, QStyleOption::SO_ViewItem, 1);
    // Lies in Qt's range for custom complex options, so qstyleoption_cast treats the record as a
    // QStyleOptionComplex but not as a QStyleOptionHeader. castsToQtBase checks both.
    addRow<GridHeaderStyleOption>("GridHeaderStyleOption", 1, 0x0F000001, 1);
    addRow<RibbonBackstageStyleOption>("RibbonBackstageStyleOption", 101, QStyleOption::SO_Default, 101);
    // Types of the form 0xF0n lie just above QStyleOption::SO_CustomBase. Each must stay unique,
    // since these records all have version 1 and differ in the type alone.
    addRow<RibbonContextualTabOption>("RibbonContextualTabOption", 1, 0xF05, 1);
    addRow<RibbonGalleryItemStyleOption>("RibbonGalleryItemStyleOption", 101, QStyleOption::SO_Default, 101);
    addRow<RibbonGroupStyleOption>("RibbonGroupStyleOption", 1, 0xF02, 1);
    // Shares SO_Tab with StyleOptionTab further down but has a higher version, and unlike that
    // record it keeps its version when copied.
    addRow<RibbonOptionHeaderStyleOption>("RibbonOptionHeaderStyleOption", 201, QStyleOption::SO_Tab, 201);
    addRow<RibbonQuickAccessBarStyleOption>("RibbonQuickAccessBarStyleOption", 101, QStyleOption::SO_ToolBar, 101);
    addRow<RibbonStyleOption>("RibbonStyleOption", 101, QStyleOption::SO_Default, 101);
    addRow<RibbonSystemButtonStyleOption>("RibbonSystemButtonStyleOption", 101, QStyleOption::SO_ToolButton, 101);
    addRow<RibbonSystemMenuStyleOption>("RibbonSystemMenuStyleOption", 1, 0xF03, 1);
    addRow<RibbonSystemPageOption>("RibbonSystemPageOption", 1, 0xF04, 1);
    addRow<StyleOptionMenuScrollItem>("StyleOptionMenuScrollItem", 101, QStyleOption::SO_MenuItem, 101);
    addRow<StyleOptionPopupTitleBar>("StyleOptionPopupTitleBar", 101, QStyleOption::SO_TitleBar, 101);
    addRow<StyleOptionTab>("StyleOptionTab", 101, QStyleOption::SO_Tab, 1);
    addRow<StyleOptionWindowFrame>("StyleOptionWindowFrame", 101, QStyleOption::SO_Frame, 101);
    addRow<StyleOptionWindowTitleBar>("StyleOptionWindowTitleBar", 101, QStyleOption::SO_TitleBar, 101);
    addRow<TextStyleOption>("TextStyleOption", 1, 0xF01, 1);
    addRow<TitleBarStyleOption>("TitleBarStyleOption", 101, QStyleOption::SO_TitleBar, 101);
    addRow<ToggleSwitchStyleOption>("ToggleSwitchStyleOption", 101, QStyleOption::SO_Button, 101);
}

void tst_StyleOptions::versionsAndTypes()
{
    QFETCH(std::function<Probe()>, make);
    QFETCH(int, version);
    QFETCH(int, type);
    QFETCH(int, copyVersion);
    const Probe p = make();
    QCOMPARE(p.version, version);
    QCOMPARE(p.type, type);
    QCOMPARE(p.copyVersion, copyVersion);
    // The type has to survive even where the version drops to 1, or a copy could no longer be cast
    // to its Qt base.
    QCOMPARE(p.copyType, type);
    // Assignment never changes the target's version.
    QCOMPARE(p.assignedVersion, version);
}

void tst_StyleOptions::copiesKeepFields()
{
    ToggleSwitchStyleOption toggle;
    toggle.rect = QRect(1, 2, 3, 4);
    toggle.state = QStyle::State_On;
    toggle.text = QStringLiteral("Side");
    toggle.label = QStringLiteral("On");
    toggle.animationValue = 0.25;
    const ToggleSwitchStyleOption toggleCopy(toggle);
    QCOMPARE(toggleCopy.rect, toggle.rect);
    QCOMPARE(toggleCopy.state, toggle.state);
    QCOMPARE(toggleCopy.text, toggle.text);
    QCOMPARE(toggleCopy.label, toggle.label);
    QCOMPARE(toggleCopy.animationValue, 0.25);
    // This field and the shape were never set above, so the copy shows the defaults 0.4 and 4
    // carried along.
    QCOMPARE(toggleCopy.disabledOpacity, 0.4);
    QCOMPARE(toggleCopy.shape, 4);

    GridEditorStyleOption editor;
    editor.findText = QStringLiteral("needle");
    editor.decorationSize = QSize(5, 6);
    // The results are compared with literals, not with the source, because the fields of a
    // moved-from record may have been emptied.
    GridEditorStyleOption moved(std::move(editor));
    QCOMPARE(moved.findText, QStringLiteral("needle"));
    QCOMPARE(moved.decorationSize, QSize(5, 6));
    // Moving lowers the version from 101 to 1 just as copying does.
    QCOMPARE(moved.version, 1);

    GridHeaderStyleOption header;
    header.filterActive = true;
    header.scale = 1.5;
    header.text = QStringLiteral("Name");
    const GridHeaderStyleOption headerCopy(header);
    QVERIFY(headerCopy.filterActive);
    QCOMPARE(headerCopy.scale, 1.5);
    QCOMPARE(headerCopy.text, QStringLiteral("Name"));
    QCOMPARE(headerCopy.iconSize, QSize(32, 32));
}

void tst_StyleOptions::ribbonGroupDefaults()
{
    const RibbonGroupStyleOption group;
    QCOMPARE(group.iconSize, QSize(32, 32));
    // Enum values are cast to int to give QCOMPARE the same type on both sides.
    QCOMPARE(group.textAlignment, int(Qt::AlignCenter));
    QCOMPARE(group.textElideMode, int(Qt::ElideNone));
    // An invalid colour is distinct from black, so a reader can tell that none was set.
    QVERIFY(!group.color.isValid());

    const DockPhantomStyleOption phantom;
    QCOMPARE(phantom.frameWidth, 7);
    QCOMPARE(phantom.tabPosition, 1);
    QVERIFY(phantom.tabRect.isNull());

    const RibbonStyleOption ribbon;
    QCOMPARE(ribbon.gapSide, 1);
    QCOMPARE(ribbon.quickAccessBarPosition, 1);
}

void tst_StyleOptions::otherDefaults()
{
    // The defaults the filling libraries rely on when they leave a field alone.
    QCOMPARE(AutoHideWindowStyleOption().side, 1);
    QCOMPARE(RibbonBackstageStyleOption().index, -1);
    QCOMPARE(DockMarkerStyleOption().markerKind, 0);
    QVERIFY(BackstageButtonStyleOption().document == nullptr);
    QVERIFY(!BackstageButtonStyleOption().flat);
    // A default QSize is -1 by -1 and therefore invalid, which keeps an unset size apart from a
    // real size of zero.
    QVERIFY(!DockTitleBarStyleOption().buttonsSize.isValid());
    QVERIFY(DockTitleBarStyleOption().freeSpan.isNull());
    QCOMPARE(TitleBarStyleOption().captionAlignment, 0);
    QVERIFY(!RibbonContextualTabOption().color.isValid());
    QVERIFY(!RibbonContextualTabOption().textColor.isValid());
    QVERIFY(!StyleOptionWindowTitleBar().windowSize.isValid());
    QVERIFY(StyleOptionWindowFrame().windowRect.isNull());

    const GridHeaderStyleOption header;
    // Sections count from 0, so -1 cannot be mistaken for the first one.
    QCOMPARE(header.section, -1);
    QCOMPARE(header.iconSize, QSize(32, 32));
    QCOMPARE(header.position, int(QStyleOptionHeader::OnlyOneSection));
    QCOMPARE(header.selectedPosition, int(QStyleOptionHeader::NotAdjacent));
    QCOMPARE(header.orientation, int(Qt::Horizontal));
    QCOMPARE(header.textElideMode, int(Qt::ElideRight));
    QCOMPARE(header.scale, 1.0);
    QCOMPARE(header.glyphColor, QColor(Qt::transparent));
    QCOMPARE(header.overlayColor, QColor(Qt::transparent));
    QVERIFY(!header.filterActive);
    QVERIFY(header.document == nullptr);

    const ToggleSwitchStyleOption toggle;
    QVERIFY(!toggle.animating);
    QVERIFY(!toggle.trackSize.isValid());
    QCOMPARE(toggle.orientation, int(Qt::Horizontal));
    QCOMPARE(toggle.textAlignment, int(Qt::AlignLeft));
    QCOMPARE(toggle.drawingFlags, 0);
    QCOMPARE(toggle.shape, 4);
    QCOMPARE(toggle.animationValue, 0.0);
    QCOMPARE(toggle.disabledOpacity, 0.4);
}

void tst_StyleOptions::headerFromTab()
{
    StyleOptionTab tab;
    tab.text = QStringLiteral("Home");
    tab.closeButtonState = 3;
    tab.previewRect = QRect(0, 0, 10, 10);
    // Copying is deliberate: the header below has to accept a tab whose version has already
    // dropped to 1, and still take over its close button state and preview rectangle.
    const StyleOptionTab plainCopy(tab); // version 1

    const RibbonOptionHeaderStyleOption header(plainCopy);
    // The version belongs to the new record and is not inherited from the source.
    QCOMPARE(header.version, 201);
    QCOMPARE(header.type, int(QStyleOption::SO_Tab));
    QCOMPARE(header.text, QStringLiteral("Home"));
    QCOMPARE(header.closeButtonState, 3);
    QCOMPARE(header.previewRect, QRect(0, 0, 10, 10));
    QVERIFY(!header.firstContextTab);
    QVERIFY(!header.minimized);
    QCOMPARE(header.textAlignment, int(Qt::AlignLeft));
    QVERIFY(!header.contextColor.isValid());

    // Copying a header goes through its own constructor, so it stays at 201 while a copied tab
    // falls to 1.
    const RibbonOptionHeaderStyleOption headerCopy(header);
    QCOMPARE(headerCopy.version, 201);
    QCOMPARE(headerCopy.closeButtonState, 3);
}

// A grid header cannot be cast to QStyleOptionHeader, so toHeaderOption() builds a separate
// record. It is checked first with defaults and then with values that differ from them, so that a
// field left out of the conversion shows up.
void tst_StyleOptions::headerOption()
{
    GridHeaderStyleOption grid;
    const QStyleOptionHeaderV2 plain = grid.toHeaderOption();
    QCOMPARE(plain.type, int(QStyleOption::SO_Header));
    QCOMPARE(plain.version, 2);
    QCOMPARE(plain.section, -1);
    QCOMPARE(plain.position, QStyleOptionHeader::OnlyOneSection);
    QCOMPARE(plain.sortIndicator, QStyleOptionHeader::None);
    QCOMPARE(plain.orientation, Qt::Horizontal);

    grid.rect = QRect(3, 4, 50, 20);
    grid.state = QStyle::State_Sunken;
    grid.section = 4;
    grid.text = QStringLiteral("Size");
    grid.textAlignment = Qt::AlignRight;
    // The grid stores the sort indicator as a number: 0 is None, 1 is SortUp and 2 is SortDown in
    // Qt's enumeration.
    grid.sortIndicator = 2;
    grid.position = QStyleOptionHeader::End;
    grid.selectedPosition = QStyleOptionHeader::NextIsSelected;
    grid.orientation = Qt::Vertical;
    // Set on purpose to show that this field is not carried over, as the last check confirms.
    grid.textElideMode = Qt::ElideMiddle;
    const QStyleOptionHeaderV2 filled = grid.toHeaderOption();
    QCOMPARE(filled.rect, grid.rect);
    QCOMPARE(filled.state, grid.state);
    QCOMPARE(filled.section, 4);
    QCOMPARE(filled.text, QStringLiteral("Size"));
    QCOMPARE(filled.textAlignment, Qt::AlignRight);
    QCOMPARE(filled.sortIndicator, QStyleOptionHeader::SortDown);
    QCOMPARE(filled.position, QStyleOptionHeader::End);
    QCOMPARE(filled.selectedPosition, QStyleOptionHeader::NextIsSelected);
    QCOMPARE(filled.orientation, Qt::Vertical);
    // The elide mode is the header option's own default, not the grid's.
    QCOMPARE(filled.textElideMode, QStyleOptionHeaderV2().textElideMode);
}

void tst_StyleOptions::recordsKnowTheirClass()
{
    using StyleOptionRecords::holds;
    // A plain tool button option has type SO_ToolButton and version 1, exactly the numbers of a
    // copied CaptionButtonStyleOption. A check on type and version could not tell them apart.
    QStyleOptionToolButton qtRecord;
    QVERIFY(!holds<CaptionButtonStyleOption>(&qtRecord));
    QVERIFY(!holds<CaptionButtonStyleOption>(nullptr));

    // Only the address outlives the inner block. A void pointer is cast straight to QStyleOption
    // further down, which is right only while that base lies at the start of the record.
    const void *gone = nullptr;
    {
        RibbonOptionHeaderStyleOption header;
        // A derived record is its base too; the base is not the derived.
        QVERIFY(holds<RibbonOptionHeaderStyleOption>(&header));
        QVERIFY(holds<StyleOptionTab>(&header));
        const StyleOptionTab tab;
        QVERIFY(!holds<RibbonOptionHeaderStyleOption>(&tab));
        const RibbonOptionHeaderStyleOption copy(header);
        QVERIFY(holds<RibbonOptionHeaderStyleOption>(&copy));
        CaptionButtonStyleOption caption;
        CaptionButtonStyleOption moved(std::move(caption));
        // Copied and moved records must be recognised as well as freshly built ones, so each
        // constructor has to make its object known.
        QVERIFY(holds<CaptionButtonStyleOption>(&moved));
        gone = &header;
    }
    // The record is destroyed by now, so the answer must come without reading through the pointer,
    // and destruction must have ended its recognition both as the derived class and as its base.
    QVERIFY(!holds<RibbonOptionHeaderStyleOption>(static_cast<const QStyleOption *>(gone)));
    QVERIFY(!holds<StyleOptionTab>(static_cast<const QStyleOption *>(gone)));

    // Records of one type and version are told apart, whichever is larger.
    const AutoHideWindowStyleOption autoHide;
    const RibbonStyleOption ribbon;
    QCOMPARE(autoHide.type, ribbon.type);
    QCOMPARE(autoHide.version, ribbon.version);
    // Both records are SO_Default with version 101, so qstyleoption_cast would take one for the
    // other and fields would be read from the wrong layout.
    QVERIFY(!holds<RibbonStyleOption>(&autoHide));
    QVERIFY(!holds<RibbonGalleryItemStyleOption>(&ribbon));
    QVERIFY(holds<AutoHideWindowStyleOption>(&autoHide));
}

// qstyleoption_cast accepts a record whose version is high enough and whose type equals the
// target's. For QStyleOptionComplex, types above SO_Complex also pass, which is how 0x0F000001
// gets through, while the cast to QStyleOptionHeader needs SO_Header and gives null.
void tst_StyleOptions::castsToQtBase()
{
    const BackstageButtonStyleOption button;
    QVERIFY(qstyleoption_cast<const QStyleOptionToolButton *>(&button) != nullptr);
    const GridHeaderStyleOption header;
    QVERIFY(qstyleoption_cast<const QStyleOptionComplex *>(&header) != nullptr);
    QVERIFY(qstyleoption_cast<const QStyleOptionHeader *>(&header) == nullptr);
    const RibbonOptionHeaderStyleOption tab;
    QVERIFY(qstyleoption_cast<const QStyleOptionTab *>(&tab) != nullptr);
}

// Defines main(), so this test cannot be linked into one program with another QTEST_MAIN source.
QTEST_MAIN(tst_StyleOptions)
#include "tst_styleoptions.moc"
