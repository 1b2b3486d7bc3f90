/*
 * Stores the named themes, colours, fonts and resources of one tree and resolves a link's uid to
 * the value for the current theme. Each of the three entry lists has a hash from uid to list
 * position, which must be brought up to date whenever positions move, or links resolve to the
 * wrong entry. Colour and font entries hold a list of values by theme index, and lookups fall back
 * to value 0 when a theme has none of its own. The theme also keeps raw pointers to the objects
 * that use links: setCurrentTheme() invalidates their paint data and copyUsed() reads their links
 * to decide what to take over.
 */
#include "styleobjecttheme.h"

#include "styleobject.h"
#include "styleobjecttree.h"
#include "stylepaintinfo.h"

#include <QtCore/QSet>

namespace dc {

StyleObjectTheme::StyleObjectTheme(StyleObjectTree *tree)
    : m_tree(tree)
{
}

StyleObjectTheme::~StyleObjectTheme() = default;

// The value is a function-local static, so the reference handed out by failed lookups stays valid
// for the rest of the program.
const StyleFill &StyleObjectTheme::defaultFill()
{
    static const StyleFill fill;
    return fill;
}

const StyleFontValue &StyleObjectTheme::defaultFontValue()
{
    static const StyleFontValue value;
    return value;
}

const QString &StyleObjectTheme::themeName(int index) const
{
    static const QString empty;
    if (index < 0 || index >= m_themeNames.size())
        return empty;
    return m_themeNames.at(index);
}

StyleThemeColor *StyleObjectTheme::findColor(const QUuid &uid)
{
    const auto it = m_colorIndex.constFind(uid);
    if (it == m_colorIndex.constEnd())
        return nullptr;
    // The pointer leads into m_colors and is good only until the list next changes; inserting a
    // colour may move the entries.
    return &m_colors[it.value()];
}

const StyleFill &StyleObjectTheme::colorValue(int index, int theme) const
{
    if (index < 0 || index >= m_colors.size())
        return defaultFill();
    // -1 asks for the current theme. If that is -1 as well, the test for theme > 0 below fails and
    // value 0 is used.
    if (theme == -1)
        theme = m_currentTheme;
    const QList<StyleColorValue> &values = m_colors.at(index).values;
    if (values.isEmpty())
        return defaultFill();
    // With three values and theme 2, value 2 counts only if it is exclusive, otherwise value 0 is
    // returned. A theme index beyond the entry's values also ends at value 0.
    if (theme > 0 && theme < values.size() && values.at(theme).exclusive)
        return values.at(theme).fill;
    return values.at(0).fill;
}

const StyleFill &StyleObjectTheme::colorValueByLink(const QUuid &uid) const
{
    // An unknown uid gives index -1, which colorValue() answers with the default fill.
    return colorValue(m_colorIndex.value(uid, -1), -1);
}

// A linear search by name; of several fonts with the same name the first one is found.
int StyleObjectTheme::indexOfFont(const QString &name) const
{
    for (int i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts.at(i).name == name)
            return i;
    }
    return -1;
}

const StyleFontValue &StyleObjectTheme::fontValue(int index, int theme) const
{
    if (index < 0 || index >= m_fonts.size())
        return defaultFontValue();
    if (theme == -1)
        theme = m_currentTheme;
    const QList<StyleFontValue> &values = m_fonts.at(index).values;
    if (values.isEmpty())
        return defaultFontValue();
    // Fonts have no exclusive flag: an empty value for a later theme is what sends the lookup back
    // to value 0.
    if (theme > 0 && theme < values.size() && !values.at(theme).isEmpty())
        return values.at(theme);
    return values.at(0);
}

const StyleFontValue &StyleObjectTheme::fontValueByLink(const QUuid &uid) const
{
    return fontValue(m_fontIndex.value(uid, -1), -1);
}

int StyleObjectTheme::indexOfResource(const QUuid &uid) const
{
    return m_resourceIndex.value(uid, -1);
}

void StyleObjectTheme::insertTheme(const QString &name, int index)
{
    if (index < 0 || index > m_themeNames.size())
        index = int(m_themeNames.size());
    m_themeNames.insert(index, name);
    // The first theme inserted becomes the current one.
    if (m_currentTheme == -1)
        m_currentTheme = index;
    for (StyleThemeColor &color : m_colors) {
        // An entry may hold fewer values than there are themes, and inserting past the end of a
        // list is not allowed. For theme index 3 and an entry with one value, the new value goes
        // to position 1.
        const int at = qMin(index, int(color.values.size()));
        color.values.insert(at, StyleColorValue{StyleFill(), false});
    }
    for (StyleThemeFont &font : m_fonts) {
        const int at = qMin(index, int(font.values.size()));
        font.values.insert(at, StyleFontValue());
    }
    if (m_tree)
        m_tree->themeAdded(m_themeNames.at(index), index);
}

int StyleObjectTheme::insertColor(const StyleThemeColor &entry, int index)
{
    if (index < 0 || index > m_colors.size())
        index = int(m_colors.size());
    m_colors.insert(index, entry);
    // The tree is told the final position here, but the uid can be looked up only after
    // indexInserted() below.
    if (m_tree)
        m_tree->colorAdded(entry.name, entry.uid, entry.values, index);
    indexInserted(m_colorIndex, m_colors, index);
    return index;
}

int StyleObjectTheme::insertFont(const StyleThemeFont &entry, int index)
{
    if (index < 0 || index > m_fonts.size())
        index = int(m_fonts.size());
    m_fonts.insert(index, entry);
    if (m_tree)
        m_tree->fontAdded(entry.name, entry.uid, entry.values, index);
    indexInserted(m_fontIndex, m_fonts, index);
    return index;
}

int StyleObjectTheme::insertResource(const StyleResource &resource, int index)
{
    // The check comes before the insert, so a duplicate uid leaves both the list and its index
    // untouched.
    if (m_resourceIndex.contains(resource.uid))
        return -1;
    if (index < 0 || index > m_resources.size())
        index = int(m_resources.size());
    m_resources.insert(index, resource);
    if (m_tree)
        m_tree->resourceAdded(m_resources.at(index), index);
    indexInserted(m_resourceIndex, m_resources, index);
    return index;
}

void StyleObjectTheme::clear()
{
    m_themeNames.clear();
    m_colors.clear();
    m_fonts.clear();
    m_currentTheme = -1;
    rebuildColorIndex();
    rebuildFontIndex();
}

bool StyleObjectTheme::setCurrentTheme(const QString &text)
{
    int found = -1;
    for (int i = 0; i < m_themeNames.size(); ++i) {
        // A part of the name is enough, with case respected: "Dark" selects a theme called "Office
        // Dark". The first match wins.
        if (m_themeNames.at(i).contains(text, Qt::CaseSensitive)) {
            found = i;
            break;
        }
    }
    // False means that nothing changed, either because no name matched or because the theme was
    // already current.
    if (found < 0 || found == m_currentTheme)
        return false;
    const int old = m_currentTheme;
    m_currentTheme = found;
    if (m_tree)
        m_tree->themeChanged(found, old);

    // Only the brushes of the linked objects depend on the theme.
    const QList<StyleObject *> objects = m_linkedObjects.keys();
    // The keys were copied into a list of their own, so a registration that changes during the
    // loop does not disturb it.
    for (StyleObject *object : objects) {
        StyleObjectPaintInfo *info = object->paintInfo();
        if (!info || info->valid == 0)
            continue;
        // For a component state it is the paint data of the component above it that gets
        // invalidated, not the state's own.
        if (object->type() == ComponentState) {
            if (StyleObject *component = object->parent())
                if (StyleObjectPaintInfo *own = ensurePaintInfo(component))
                    own->invalidate(false);
        } else {
            info->invalidate(false);
        }
    }
    return true;
}

// Replaces colours, fonts and resources but leaves the theme names alone. A copied entry holds at
// most one value, at position 0, and the lookups return it whichever theme is current here.
void StyleObjectTheme::copyUsed(const StyleObjectTheme &other)
{
    m_colors.clear();
    m_fonts.clear();
    m_resources.clear();

    // One set of uids serves all three lists, because colorLinks() is the only source of links
    // consulted, for fonts and resources as well.
    QSet<QUuid> used;
    for (auto it = m_linkedObjects.constBegin(); it != m_linkedObjects.constEnd(); ++it) {
        const QList<QUuid> links = it.key()->colorLinks();
        for (const QUuid &uid : links)
            used.insert(uid);
    }

    const int theme = other.m_currentTheme;
    for (const StyleThemeColor &color : other.m_colors) {
        if (!used.contains(color.uid))
            continue;
        StyleThemeColor copy{color.name, color.uid, {}};
        if (theme >= 0 && theme < color.values.size())
            copy.values.append(color.values.at(theme));
        else if (!color.values.isEmpty())
            copy.values.append(color.values.at(0));
        m_colors.append(copy);
    }
    for (const StyleThemeFont &font : other.m_fonts) {
        if (!used.contains(font.uid))
            continue;
        // An empty font value for a later theme stands for the first one, so that is what gets
        // copied: with other at theme 2 and value 2 empty, value 0 is taken. At theme 0 an empty
        // value is copied as it is.
        StyleThemeFont copy{font.name, font.uid, {}};
        if (theme >= 0 && theme < font.values.size()
            && !(theme != 0 && font.values.at(theme).isEmpty()))
            copy.values.append(font.values.at(theme));
        else if (!font.values.isEmpty())
            copy.values.append(font.values.at(0));
        m_fonts.append(copy);
    }
    for (const StyleResource &resource : other.m_resources) {
        if (used.contains(resource.uid))
            m_resources.append(resource);
    }
    // The lists were filled directly, without the insert methods, so the indexes still describe
    // the old contents until this point.
    rebuildColorIndex();
    rebuildFontIndex();
    rebuildResourceIndex();
}

// Registers without looking at the object's links; updateRegistration() is the one that adds or
// removes according to hasColorLinks().
void StyleObjectTheme::registerObject(StyleObject *object)
{
    if (object)
        m_linkedObjects.insert(object, true);
}

void StyleObjectTheme::updateRegistration(StyleObject *object)
{
    if (!object)
        return;
    if (object->hasColorLinks())
        m_linkedObjects.insert(object, true);
    else
        m_linkedObjects.remove(object);
}

// An object has to be taken out before it is deleted, since setCurrentTheme() and copyUsed()
// follow the stored pointers.
void StyleObjectTheme::unregisterObject(StyleObject *object)
{
    m_linkedObjects.remove(object);
}

bool StyleObjectTheme::isRegistered(const StyleObject *object) const
{
    // The cast only matches the key type of the hash; the object is not modified.
    return m_linkedObjects.contains(const_cast<StyleObject *>(object));
}

// An entry appended (as a reader does, one after the other) goes into the
// index alone; one inserted before others moves their positions, and the
// index is made anew.
template <typename List>
void StyleObjectTheme::indexInserted(QHash<QUuid, int> &uidIndex, const List &list, int index)
{
    // The list already contains the new entry here, so an append into three entries arrives with
    // index 3 and size 4. If two entries share a uid, the one written last is the one found.
    if (index == list.size() - 1) {
        uidIndex.insert(list.at(index).uid, index);
        return;
    }
    uidIndex.clear();
    for (int i = 0; i < list.size(); ++i)
        uidIndex.insert(list.at(i).uid, i);
}

void StyleObjectTheme::rebuildColorIndex()
{
    m_colorIndex.clear();
    for (int i = 0; i < m_colors.size(); ++i)
        m_colorIndex.insert(m_colors.at(i).uid, i);
}

void StyleObjectTheme::rebuildFontIndex()
{
    m_fontIndex.clear();
    for (int i = 0; i < m_fonts.size(); ++i)
        m_fontIndex.insert(m_fonts.at(i).uid, i);
}

void StyleObjectTheme::rebuildResourceIndex()
{
    m_resourceIndex.clear();
    for (int i = 0; i < m_resources.size(); ++i)
        m_resourceIndex.insert(m_resources.at(i).uid, i);
}

} // namespace dc
