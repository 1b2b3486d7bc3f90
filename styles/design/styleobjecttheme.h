#ifndef DC_STYLEOBJECTTHEME_H
#define DC_STYLEOBJECTTHEME_H

#include "stylevalues.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtGui/QImage>

namespace dc {

// One theme's value of a colour entry. A value that is not exclusive stands
// for the value of the first theme.
struct ORVANE_STYLE_EXPORT StyleColorValue
{
    StyleFill fill;
    bool exclusive = false;
};

struct ORVANE_STYLE_EXPORT StyleThemeColor
{
    QString name;
    QUuid uid;
    QList<StyleColorValue> values;
};

// One theme's value of a font entry: the font and the text colour that goes
// with it. A default value is empty and stands for the first theme's.
struct ORVANE_STYLE_EXPORT StyleFontValue
{
    StyleFont font;
    StyleFill fill;

    bool isEmpty() const { return font == StyleFont() && fill == StyleFill(); }
    bool operator==(const StyleFontValue &o) const { return font == o.font && fill == o.fill; }
    bool operator!=(const StyleFontValue &o) const { return !(*this == o); }
};

struct ORVANE_STYLE_EXPORT StyleThemeFont
{
    QString name;
    QUuid uid;
    QList<StyleFontValue> values;
};

struct ORVANE_STYLE_EXPORT StyleResource
{
    enum Format { Image = 0, Media = 1 };

    QUuid uid;
    QString name;
    QImage image;
    QByteArray content;
    int format = Image;
};

// The themes, colours, fonts and image resources of one object tree, and the
// set of objects that link to them.
class ORVANE_STYLE_EXPORT StyleObjectTheme
{
public:
    explicit StyleObjectTheme(StyleObjectTree *tree);
    virtual ~StyleObjectTheme();

    StyleObjectTree *tree() const { return m_tree; }

    int currentTheme() const { return m_currentTheme; }
    int themeCount() const { return int(m_themeNames.size()); }
    // An empty string for an index outside the list.
    const QString &themeName(int index) const;

    int colorCount() const { return int(m_colors.size()); }
    StyleThemeColor &colorAt(int index) { return m_colors[index]; }
    const StyleThemeColor &colorAt(int index) const { return m_colors.at(index); }
    StyleThemeColor *findColor(const QUuid &uid);
    const StyleFill &colorValue(int index, int theme = -1) const;
    const StyleFill &colorValueByLink(const QUuid &uid) const;

    int fontCount() const { return int(m_fonts.size()); }
    const StyleThemeFont &fontAt(int index) const { return m_fonts.at(index); }
    int indexOfFont(const QString &name) const;
    const StyleFontValue &fontValue(int index, int theme = -1) const;
    const StyleFontValue &fontValueByLink(const QUuid &uid) const;

    int resourceCount() const { return int(m_resources.size()); }
    int indexOfResource(const QUuid &uid) const;
    StyleResource &resourceAt(int index) { return m_resources[index]; }
    const StyleResource &resourceAt(int index) const { return m_resources.at(index); }

    void insertTheme(const QString &name, int index = -1);
    int insertColor(const StyleThemeColor &entry, int index = -1);
    int insertFont(const StyleThemeFont &entry, int index = -1);
    // -1 when a resource with the same uid is already present.
    int insertResource(const StyleResource &resource, int index = -1);
    // Forgets themes, colours and fonts; resources and registrations stay.
    void clear();
    bool setCurrentTheme(const QString &text);
    // Takes over the entries of other that the linked objects here use, with
    // the value of other's current theme only.
    void copyUsed(const StyleObjectTheme &other);

    void registerObject(StyleObject *object);
    void updateRegistration(StyleObject *object);
    void unregisterObject(StyleObject *object);
    bool isRegistered(const StyleObject *object) const;
    int registeredCount() const { return int(m_linkedObjects.size()); }

    static const StyleFill &defaultFill();
    static const StyleFontValue &defaultFontValue();

private:
    template <typename List>
    static void indexInserted(QHash<QUuid, int> &uidIndex, const List &list, int index);
    void rebuildColorIndex();
    void rebuildFontIndex();
    void rebuildResourceIndex();

    StyleObjectTree *m_tree = nullptr;
    int m_currentTheme = -1;
    QList<QString> m_themeNames;
    QList<StyleThemeColor> m_colors;
    QList<StyleThemeFont> m_fonts;
    QList<StyleResource> m_resources;
    QHash<StyleObject *, bool> m_linkedObjects;
    QHash<QUuid, int> m_colorIndex;
    QHash<QUuid, int> m_fontIndex;
    QHash<QUuid, int> m_resourceIndex;
};

} // namespace dc

#endif // DC_STYLEOBJECTTHEME_H
