/*
 * Exercises the theme store of a style object tree: switching the current theme, looking up
 * colours, fonts and resources by index or uid, and keeping linked objects in step. Each test
 * builds its own tree, fills the theme it owns, then checks values, returned addresses or the
 * validity bits of cached paint data. Values sit in one list per entry, indexed by theme, so
 * themes are inserted before the colours and fonts that carry a value for each of them. The
 * linking tests share a small scene in which a switch to the dark theme is the change that alters
 * the linked colour.
 */
#include <QtTest/QtTest>

#include "designtestsupport.h"

using namespace dc;

// Qt Test runs the private slots in declaration order and pairs a slot with the one of the same
// name ending in _data, which supplies its rows. Renaming one of a pair without the other breaks
// that link.
class tst_DesignTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setCurrentTheme();
    void colorValue_data();
    void colorValue();
    void fontValueFallsBackWhenEmpty();
    void insertThemeKeepsOneValuePerTheme();
    void resourcesAndClear();
    void themeSwitchRecoloursLinkedObjects();
    void fillAndStrokeLinkingOneColour();
    void registrationFollowsLinks();
    void copyUsed();
    void uidIndexFollowsInserts_data();
    void uidIndexFollowsInserts();
};

static StyleFill solid(Qt::GlobalColor c)
{
    return StyleFill(QColor(c));
}

void tst_DesignTheme::setCurrentTheme()
{
    RecordingTree tree;
    StyleObjectTheme *theme = tree.theme();
    // With no themes the current index is -1. The first insert moves it to 0, and later appends
    // leave it alone.
    QCOMPARE(theme->currentTheme(), -1);
    theme->insertTheme(QStringLiteral("Dark Theme / Qt"));
    QCOMPARE(theme->currentTheme(), 0);
    theme->insertTheme(QStringLiteral("Light Theme / Qt"));
    QCOMPARE(theme->currentTheme(), 0);
    // The inserts above may have logged calls too, so the log is emptied to make the exact
    // comparison below cover the switch alone.
    tree.log.clear();

    // Part of a name is enough to select a theme. The log entry then shows the new index followed
    // by the previous one.
    QVERIFY(theme->setCurrentTheme(QStringLiteral("Light")));
    QCOMPARE(theme->currentTheme(), 1);
    QCOMPARE(tree.log, QStringList({QStringLiteral("themeChanged 1 0")}));
    // False covers both outcomes without a change: here the match is already current, and in the
    // next check the lower-case name matches nothing because the search is case sensitive.
    QVERIFY(!theme->setCurrentTheme(QStringLiteral("Light")));
    QVERIFY(!theme->setCurrentTheme(QStringLiteral("light")));
    QVERIFY(theme->setCurrentTheme(QStringLiteral("Dark")));
    // The first match is the current theme: nothing changes.
    QVERIFY(!theme->setCurrentTheme(QStringLiteral("Theme")));
    QCOMPARE(theme->currentTheme(), 0);
    QCOMPARE(theme->themeName(1), QStringLiteral("Light Theme / Qt"));
    QVERIFY(theme->themeName(7).isEmpty());
    QVERIFY(theme->themeName(-1).isEmpty());
}

// Theme 0 holds red and theme 1 holds blue. Blue is returned only when theme 1 is asked for and
// its value is marked exclusive; a value that is not exclusive, or a theme index past the end,
// falls back to theme 0. An index of -1 means the current theme, which is 0 here.
void tst_DesignTheme::colorValue_data()
{
    QTest::addColumn<bool>("secondExclusive");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("theme 1, not exclusive") << false << 1 << QColor(Qt::red);
    QTest::newRow("theme 1, exclusive") << true << 1 << QColor(Qt::blue);
    QTest::newRow("theme 0") << true << 0 << QColor(Qt::red);
    QTest::newRow("outside") << true << 5 << QColor(Qt::red);
    QTest::newRow("current") << true << -1 << QColor(Qt::red);
}

void tst_DesignTheme::colorValue()
{
    QFETCH(bool, secondExclusive);
    QFETCH(int, theme);
    QFETCH(QColor, expected);
    StyleObjectTree tree;
    StyleObjectTheme *t = tree.theme();
    t->insertTheme(QStringLiteral("A"));
    t->insertTheme(QStringLiteral("B"));
    const QUuid uid = QUuid::createUuid();
    const int index = t->insertColor({QStringLiteral("c"), uid, {{solid(Qt::red), true}, {solid(Qt::blue), secondExclusive}}});
    QCOMPARE(t->colorValue(index, theme).color(), expected);
    // Addresses are compared, not values: a lookup by link must hand back the very entry that a
    // lookup by index does, resolved for the current theme.
    QCOMPARE(&t->colorValueByLink(uid), &t->colorValue(index, -1));
    QCOMPARE(t->findColor(uid), &t->colorAt(index));
    QCOMPARE(t->findColor(QUuid::createUuid()), nullptr);
    // A colour index outside the list, above or below, yields the one shared default fill, so
    // callers get a valid reference either way.
    QCOMPARE(&t->colorValue(9, 0), &StyleObjectTheme::defaultFill());
    QCOMPARE(&t->colorValue(-1, 0), &StyleObjectTheme::defaultFill());
}

void tst_DesignTheme::fontValueFallsBackWhenEmpty()
{
    StyleObjectTree tree;
    StyleObjectTheme *t = tree.theme();
    t->insertTheme(QStringLiteral("A"));
    t->insertTheme(QStringLiteral("B"));
    StyleFontValue first;
    first.font.setFamily(QStringLiteral("First"));
    // The font's value for theme 1 is left empty, so asking for theme 1 gives the family stored
    // for theme 0. Fonts carry no exclusive flag here; emptiness decides.
    const int index = t->insertFont({QStringLiteral("Application"), QUuid::createUuid(), {first, StyleFontValue()}});
    QCOMPARE(t->fontValue(index, 1).font.family(), QStringLiteral("First"));
    StyleFontValue second;
    second.font.setFamily(QStringLiteral("Second"));
    // With both values filled in, theme 1 keeps its own family and no fallback takes place.
    t->insertFont({QStringLiteral("Other"), QUuid::createUuid(), {first, second}});
    QCOMPARE(t->fontValue(1, 1).font.family(), QStringLiteral("Second"));
    QCOMPARE(t->indexOfFont(QStringLiteral("Other")), 1);
    QCOMPARE(t->indexOfFont(QStringLiteral("other")), -1);
    QCOMPARE(&t->fontValue(4, 0), &StyleObjectTheme::defaultFontValue());
}

void tst_DesignTheme::insertThemeKeepsOneValuePerTheme()
{
    StyleObjectTree tree;
    StyleObjectTheme *t = tree.theme();
    t->insertTheme(QStringLiteral("A"));
    t->insertTheme(QStringLiteral("B"));
    for (int i = 0; i < 3; ++i)
        t->insertColor({QString::number(i), QUuid::createUuid(), {{solid(Qt::red), true}, {solid(Qt::blue), true}}});
    t->insertFont({QStringLiteral("f"), QUuid::createUuid(), {StyleFontValue(), StyleFontValue()}});
    // Inserting in the middle must open a slot at the same position in every colour and font. Blue
    // moves from slot 1 to slot 2, and slot 1 gets a default fill that is not exclusive. Without
    // the shift, blue would end up belonging to the new theme C.
    t->insertTheme(QStringLiteral("C"), 1);
    QCOMPARE(t->themeCount(), 3);
    QCOMPARE(t->themeName(1), QStringLiteral("C"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t->colorAt(i).values.size(), 3);
        QCOMPARE(t->colorAt(i).values.at(1).fill, StyleFill());
        QVERIFY(!t->colorAt(i).values.at(1).exclusive);
        QCOMPARE(t->colorAt(i).values.at(2).fill.color(), QColor(Qt::blue));
    }
    QCOMPARE(t->fontAt(0).values.size(), 3);
}

void tst_DesignTheme::resourcesAndClear()
{
    StyleObjectTree tree;
    StyleObjectTheme *t = tree.theme();
    StyleResource r;
    r.uid = QUuid::createUuid();
    QCOMPARE(t->insertResource(r), 0);
    // A second resource with the same uid is refused with -1 and the count stays at 1.
    QCOMPARE(t->insertResource(r), -1);
    QCOMPARE(t->resourceCount(), 1);
    t->insertTheme(QStringLiteral("A"));
    t->insertColor({QStringLiteral("c"), QUuid::createUuid(), {{solid(Qt::red), true}}});
    // Clearing the theme object drops themes and colours and resets the current index to -1, but
    // resources survive and can still be found by uid.
    t->clear();
    QCOMPARE(t->themeCount(), 0);
    QCOMPARE(t->colorCount(), 0);
    QCOMPARE(t->currentTheme(), -1);
    QCOMPARE(t->indexOfResource(r.uid), 0);

    // Clearing the whole tree goes further: it leaves one unnamed theme that is already current,
    // and a root without children. The theme pointer taken earlier stays in use across the call.
    tree.clear();
    QCOMPARE(t->themeCount(), 1);
    QVERIFY(t->themeName(0).isEmpty());
    QCOMPARE(t->currentTheme(), 0);
    QCOMPARE(childCount(tree.getObject(tree.root())), 0);
}

// Scene for the linking tests: one rectangle and one colour whose value is red in themes 0 and 1
// and blue in theme 2.
struct LinkedScene
{
    StyleObjectTree tree;
    QUuid accent = QUuid::createUuid();
    StyleRect *rect = nullptr;

    LinkedScene()
    {
        // Clearing leaves an unnamed theme at index 0, so Light becomes 1 and Dark 2. That is why
        // the accent colour needs three values, and why red is what a link resolves to at first.
        tree.clear();
        StyleObjectTheme *t = tree.theme();
        t->insertTheme(QStringLiteral("Light"), -1);
        t->insertTheme(QStringLiteral("Dark"), -1);
        t->insertColor({QStringLiteral("Accent"), accent,
                        {{solid(Qt::red), true}, {solid(Qt::red), true}, {solid(Qt::blue), true}}});
        rect = create<StyleRect>(tree, Rect, tree.artboards());
        rect->setRect(QRectF(0, 0, 10, 10));
    }
};

void tst_DesignTheme::themeSwitchRecoloursLinkedObjects()
{
    LinkedScene scene;
    StyleFill fill;
    fill.setTransparent(false);
    fill.setColorLink(scene.accent);
    scene.rect->setFill(fill);
    // The pointer is kept across the theme switch: the later update refreshes this same paint info
    // in place, so its brush can be read again without fetching it anew.
    auto *info = static_cast<StyleAppearancePaintInfo *>(scene.rect->updatedPaintInfo(AllParts));
    QCOMPARE(info->brush.color(), QColor(Qt::red));

    // The switch only clears the brush bit. The new colour is worked out by the next update, which
    // is why the brush is checked for blue only after that call.
    QVERIFY(scene.tree.theme()->setCurrentTheme(QStringLiteral("Dark")));
    // Only the brush part is invalidated.
    QCOMPARE(info->valid, unsigned(GeometryPart | PathPart));
    scene.rect->updatedPaintInfo(AllParts);
    QCOMPARE(info->brush.color(), QColor(Qt::blue));

    // A state's switch invalidates its component's paint info.
    auto *component = create<StyleComponent>(scene.tree, Component, scene.tree.components());
    StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
    state->setFill(fill);
    (void)component->contentRect();
    updatedPaintInfo(state, GeometryPart);
    // All bits are set by hand so that the bit missing after the switch can only have been cleared
    // by the switch itself.
    component->paintInfo()->valid = AllParts;
    QVERIFY(scene.tree.theme()->setCurrentTheme(QStringLiteral("Light")));
    QCOMPARE(component->paintInfo()->valid, unsigned(GeometryPart | PathPart));
}

void tst_DesignTheme::fillAndStrokeLinkingOneColour()
{
    LinkedScene scene;
    StyleFill fill;
    fill.setTransparent(false);
    fill.setColorLink(scene.accent);
    StyleStroke stroke;
    stroke.setFill(fill);
    scene.rect->setFill(fill);
    scene.rect->setStroke(stroke);
    // The list holds one entry per use, so a uid shared by fill and stroke appears twice.
    QCOMPARE(scene.rect->colorLinks(), QList<QUuid>({scene.accent, scene.accent}));

    scene.rect->updateColorLink(scene.accent);
    // Only the fill let go of its link.
    QVERIFY(scene.rect->fill().colorLink().isNull());
    // The fill keeps the colour its link resolved to, here the red of theme 0, now as a plain
    // value.
    QCOMPARE(scene.rect->fill().color(), QColor(Qt::red));
    QCOMPARE(scene.rect->stroke().fill().colorLink(), scene.accent);
}

void tst_DesignTheme::registrationFollowsLinks()
{
    LinkedScene scene;
    StyleObjectTheme *t = scene.tree.theme();
    // An object is registered with the theme only while it holds a link. Setting a linked fill
    // adds it, and a plain fill or the object's destruction removes it.
    QVERIFY(!t->isRegistered(scene.rect));
    StyleFill fill;
    fill.setColorLink(scene.accent);
    scene.rect->setFill(fill);
    QVERIFY(t->isRegistered(scene.rect));
    scene.rect->setFill(StyleFill(QColor(Qt::black)));
    QVERIFY(!t->isRegistered(scene.rect));
    scene.rect->setFill(fill);
    QVERIFY(t->isRegistered(scene.rect));
    scene.tree.destroyObject(scene.rect);
    QCOMPARE(t->registeredCount(), 0);

    // An object made and deleted by its caller leaves no stale entry behind.
    {
        StyleRect loose(&scene.tree);
        loose.setFill(fill);
        QVERIFY(t->isRegistered(&loose));
    }
    QCOMPARE(t->registeredCount(), 0);
    // With the stack object gone, a leftover entry would be a dangling pointer that a theme switch
    // could follow.
    QVERIFY(t->setCurrentTheme(QStringLiteral("Dark")));
}

void tst_DesignTheme::copyUsed()
{
    StyleObjectTree source;
    source.clear();
    StyleObjectTheme *s = source.theme();
    // The source now has the unnamed theme 0 and Second at index 1, so each entry below carries
    // two values.
    s->insertTheme(QStringLiteral("Second"));
    const QUuid used = QUuid::createUuid();
    const QUuid unused = QUuid::createUuid();
    const QUuid usedFont = QUuid::createUuid();
    s->insertColor({QStringLiteral("used"), used, {{solid(Qt::red), true}, {solid(Qt::green), false}}});
    s->insertColor({QStringLiteral("unused"), unused, {{solid(Qt::red), true}, {solid(Qt::green), true}}});
    StyleFontValue f0;
    f0.font.setFamily(QStringLiteral("Zero"));
    s->insertFont({QStringLiteral("font"), usedFont, {f0, StyleFontValue()}});
    QVERIFY(s->setCurrentTheme(QStringLiteral("Second")));

    StyleObjectTree target;
    target.clear();
    auto *text = create<StyleText>(target, Text, target.artboards());
    StyleFill fill;
    fill.setColorLink(used);
    text->setFill(fill);
    StyleFont font;
    font.setFontLink(usedFont);
    text->setFont(font);
    // The links are set before the copy because they decide what is copied: the unused colour
    // stays behind. Each copied entry is reduced to a single value.
    target.copyThemes(&source);

    StyleObjectTheme *t = target.theme();
    QCOMPARE(t->colorCount(), 1);
    QCOMPARE(t->colorAt(0).uid, used);
    QCOMPARE(t->colorAt(0).values.size(), 1);
    // The value stored at the current theme, exclusive or not.
    QCOMPARE(t->colorAt(0).values.at(0).fill.color(), QColor(Qt::green));
    QVERIFY(!t->colorAt(0).values.at(0).exclusive);
    QCOMPARE(t->fontCount(), 1);
    // The source font is empty for the current theme, so the copy takes the family from theme 0.
    // Colours differ: green is taken although an ordinary lookup would fall back to red.
    QCOMPARE(t->fontAt(0).values.at(0).font.family(), QStringLiteral("Zero"));
    QCOMPARE(t->colorValueByLink(used).color(), QColor(Qt::green));
}

// Supplies main and runs the slots. The moc include after it is needed because a class with
// Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_DesignTheme)
#include "tst_designtheme.moc"

void tst_DesignTheme::uidIndexFollowsInserts_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("appended") << QList<int>{-1, -1, -1, -1};
    QTest::newRow("at the end by index") << QList<int>{0, 1, 2, 3};
    QTest::newRow("in front") << QList<int>{-1, 0, 0, 1};
    // Creation order by position, step by step: 0; 0 1; 0 2 1; 0 2 1 3; 4 0 2 1 3; 4 0 2 1 5 3.
    // Appends and shifting inserts alternate, so an index that missed one shift would point at a
    // neighbour.
    QTest::newRow("mixed") << QList<int>{-1, -1, 1, -1, 0, 4};
}

// Appends add to the uid index alone, inserts before other entries move
// them: either way every uid finds its own entry, and a later duplicate wins.
void tst_DesignTheme::uidIndexFollowsInserts()
{
    QFETCH(QList<int>, positions);
    StyleObjectTree tree;
    StyleObjectTheme *theme = tree.theme();
    theme->insertTheme(QStringLiteral("Light"));
    QList<QUuid> uids;
    for (int i = 0; i < positions.size(); ++i) {
        const QUuid uid = QUuid::createUuid();
        uids.append(uid);
        // The loop counter is written into the name and a colour channel, so a lookup that lands
        // on the wrong entry shows up as a mismatch. The same uid serves a colour, a font and a
        // resource, which must not disturb one another.
        StyleThemeColor colour{QStringLiteral("c%1").arg(i), uid, {StyleColorValue{StyleFill(QColor(i, 0, 0)), true}}};
        theme->insertColor(colour, positions.at(i));
        StyleThemeFont font{QStringLiteral("f%1").arg(i), uid, {StyleFontValue{StyleFont(), StyleFill(QColor(0, i, 0))}}};
        theme->insertFont(font, positions.at(i));
        StyleResource resource;
        resource.uid = uid;
        resource.name = QStringLiteral("r%1").arg(i);
        resource.format = StyleResource::Media;
        QVERIFY(theme->insertResource(resource, positions.at(i)) >= 0);
    }
    for (int i = 0; i < uids.size(); ++i) {
        StyleThemeColor *colour = theme->findColor(uids.at(i));
        QVERIFY(colour);
        QCOMPARE(colour->name, QStringLiteral("c%1").arg(i));
        QCOMPARE(theme->colorValueByLink(uids.at(i)).color(), QColor(i, 0, 0));
        QCOMPARE(theme->fontValueByLink(uids.at(i)).fill.color(), QColor(0, i, 0));
        const int at = theme->indexOfResource(uids.at(i));
        QVERIFY(at >= 0);
        QCOMPARE(theme->resourceAt(at).name, QStringLiteral("r%1").arg(i));
    }

    // Unlike a resource, a colour with a uid already present is accepted, and from then on both
    // lookups by uid lead to the newer entry.
    StyleThemeColor again{QStringLiteral("again"), uids.first(), {StyleColorValue{StyleFill(QColor(Qt::blue)), true}}};
    theme->insertColor(again, -1);
    QCOMPARE(theme->findColor(uids.first())->name, QStringLiteral("again"));
    QCOMPARE(theme->colorValueByLink(uids.first()).color(), QColor(Qt::blue));
}
