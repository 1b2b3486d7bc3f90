/*
 * Fills a StyleConfig from a STYLE XML document, keeping only what applies to one theme. read()
 * checks the root element and passes control down through one function per kind of element, each
 * of which consumes its element up to the end tag, so the caller's loop goes on with the next
 * sibling. They share one stream reader: attributes have to be taken before the reader moves on,
 * and the first error ends every loop, because a reader in error delivers no further start
 * elements. Values go either straight into the configuration's tables or, for a widget's colours
 * and attributes, into a local record stored when the element is complete.
 */
#include "styleconfigreader_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>

namespace {

// The result becomes a key of a PaletteTable. "Current" and "All" are stored under their own
// values; the reader does not spread an "All" entry over the other groups.
int colorGroupFromName(QStringView name)
{
    if (name == u"Disabled")
        return QPalette::Disabled;
    if (name == u"Inactive")
        return QPalette::Inactive;
    if (name == u"NColorGroups")
        return QPalette::NColorGroups;
    if (name == u"Current")
        return QPalette::Current;
    if (name == u"All")
        return QPalette::All;
    return QPalette::Active; // "Normal", "Active" and anything unknown
}

// Names must match exactly, including case. NoRole is the signal on which readColors() drops a
// colour.
int colorRoleFromName(QStringView name)
{
    struct Role
    {
        const char16_t *name;
        QPalette::ColorRole role;
    };
    static const Role roles[] = {
        { u"WindowText", QPalette::WindowText },
        { u"Button", QPalette::Button },
        { u"Light", QPalette::Light },
        { u"Midlight", QPalette::Midlight },
        { u"Dark", QPalette::Dark },
        { u"Mid", QPalette::Mid },
        { u"Text", QPalette::Text },
        { u"BrightText", QPalette::BrightText },
        { u"ButtonText", QPalette::ButtonText },
        { u"Base", QPalette::Base },
        { u"Window", QPalette::Window },
        { u"Shadow", QPalette::Shadow },
        { u"Highlight", QPalette::Highlight },
        { u"HighlightedText", QPalette::HighlightedText },
        { u"Link", QPalette::Link },
        { u"LinkVisited", QPalette::LinkVisited },
        { u"AlternateBase", QPalette::AlternateBase },
        { u"ToolTipBase", QPalette::ToolTipBase },
        { u"ToolTipText", QPalette::ToolTipText },
        { u"PlaceholderText", QPalette::PlaceholderText },
        { u"NColorRoles", QPalette::NColorRoles },
    };
    for (const Role &role : roles) {
        if (name == QStringView(role.name))
            return role.role;
    }
    return QPalette::NoRole;
}

// The position in the table is the state number, so the order of the names matters: "White" gives
// 3. Unknown names all give 10 and therefore share one entry, where the last one read wins.
int imageStateFromName(QStringView name)
{
    static const char16_t *const states[] = { u"Black",  u"Gray",   u"LtGray", u"White",  u"DkGray",
                                              u"Black2", u"Color0", u"Color1", u"Color2", u"Color3" };
    for (int i = 0; i < 10; ++i) {
        if (name == QStringView(states[i]))
            return i;
    }
    return 10;
}

// -1 when the attribute is absent or empty, else 1 for "true" and 0 otherwise.
int tristate(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    const QStringView text = attributes.value(name);
    if (text.isEmpty())
        return -1;
    // The comparison is exact, so "True" or "1" gives 0.
    return text == u"true" ? 1 : 0;
}

} // namespace

// The device and the configuration are held as plain pointers and must outlive read(). The folder
// is put in front of file names as it stands, so it has to end with a separator.
StyleConfigReader::StyleConfigReader(const QString &folder, const QString &theme, QIODevice *device,
                                     StyleConfig *config)
    : m_folder(folder)
    , m_theme(theme)
    , m_xml(device)
    , m_config(config)
{
}

// Only the leading prefix goes; further scopes stay, so "Orvane::A::B" becomes "A::B".
QString StyleConfigReader::classKey(const QString &name)
{
    static const QLatin1String prefix("Orvane::");
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

bool StyleConfigReader::read()
{
    // False means either that there is no root element or that the stream is already in error. In
    // the second case the stream's own error is kept, as it says more than the general message.
    if (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"STYLE" && m_xml.attributes().value(QLatin1String("version")) == u"1.0") {
            readStyle();
            // Only comments and blanks may follow the root: a second root or
            // stray text makes the document malformed, not read.
            while (!m_xml.hasError() && !m_xml.atEnd())
                m_xml.readNext();
        } else {
            m_xml.raiseError(QCoreApplication::translate("QObject", "The file is not an STYLE version 1.0 file."));
        }
    } else if (!m_xml.hasError()) {
        m_xml.raiseError(QCoreApplication::translate("QObject", "Premature end of document."));
    }
    // Errors raised above count like the parser's own, so a wrong root and malformed XML both end
    // here as false.
    return !m_xml.hasError();
}

QString StyleConfigReader::errorString() const
{
    return m_xml.errorString();
}

// An absent theme attribute arrives as an empty string, so an element without one applies to no
// theme at all.
bool StyleConfigReader::themeListed(const QString &themes) const
{
    if (themes.isEmpty())
        return false;
    // Split at every comma, blanks kept: "White, Gray" does not list "Gray".
    const QStringList words = themes.split(QLatin1Char(','), Qt::KeepEmptyParts);
    return words.contains(m_theme);
}

// Leaves the reader on the element's end tag, after which its attributes are no longer available.
// A child element inside the text is an error and so ends the reading of the whole document.
QString StyleConfigReader::readText()
{
    return m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// Text that is empty, not a decimal number or out of int range gives 0 and raises no error.
int StyleConfigReader::readInt()
{
    return readText().toInt(nullptr, 10);
}

void StyleConfigReader::readStyle()
{
    // Each branch has to consume the element it was given. Without the skip for unknown names, the
    // next call would step into their children and take those for siblings.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"widget")
            readWidget();
        else if (m_xml.name() == u"global")
            readGlobal();
        else
            m_xml.skipCurrentElement();
    }
}

// Sections write directly into the configuration, so repeated ones add up: a later metric or hint
// replaces the one of the same name, while pixmap files are appended.
void StyleConfigReader::readGlobal()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"standardPixmap")
            readStandardPixmaps();
        else if (m_xml.name() == u"styleHint")
            readHints(m_config->m_globalHints);
        else if (m_xml.name() == u"pixelMetric")
            readMetrics(m_config->m_globalMetrics);
        else if (m_xml.name() == u"palette")
            readPalette(m_config->m_globalPalette);
        else
            m_xml.skipCurrentElement();
    }
}

void StyleConfigReader::readWidget()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QString className = classKey(attributes.value(QLatin1String("className")).toString());
    // Palette, sub-controls and the two attributes are gathered here and stored as a unit, so a
    // second element for the same class replaces them all. Metrics, hints and pixmaps go into the
    // class's tables at once and are merged with what an earlier element left there.
    StyleConfig::WidgetData data;
    data.hover = tristate(attributes, QLatin1String("hover"));
    data.autoFillBackground = tristate(attributes, QLatin1String("autoFillBackground"));

    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"palette")
            readPalette(data.palette);
        else if (m_xml.name() == u"subControl")
            readSubControl(data.subControls);
        else if (m_xml.name() == u"pixelMetric")
            readMetrics(m_config->m_widgetMetrics[className]);
        else if (m_xml.name() == u"styleHint")
            readHints(m_config->m_widgetHints[className]);
        else if (m_xml.name() == u"pixmaps")
            readWidgetPixmaps(m_config->m_widgetPixmaps[className]);
        else
            m_xml.skipCurrentElement();
    }
    // A widget element that breaks off mid-way is not half applied.
    if (!m_xml.hasError())
        m_config->m_widgets.insert(className, data);
}

void StyleConfigReader::readPalette(StyleConfig::PaletteTable &target)
{
    // The skip is needed even though nothing is wanted from the element: the caller expects the
    // reader to stand on its end tag.
    if (!themeListed(m_xml.attributes().value(QLatin1String("theme")).toString())) {
        m_xml.skipCurrentElement();
        return;
    }
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"colors")
            readColors(target);
        else
            m_xml.skipCurrentElement();
    }
}

void StyleConfigReader::readColors(StyleConfig::PaletteTable &target)
{
    const int group = colorGroupFromName(m_xml.attributes().value(QLatin1String("colorGroup")));
    // Roles are collected per block and replace the whole group. If one "Active" block sets Text
    // and Base and a later one only Text, Base is gone from the group.
    QHash<int, QBrush> roles;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"color") {
            m_xml.skipCurrentElement();
            continue;
        }
        const int role = colorRoleFromName(m_xml.attributes().value(QLatin1String("colorRole")));
        // The text is read even for an unknown role, because that is what moves the reader past
        // the element.
        const QString text = readText();
        if (role != QPalette::NoRole)
            roles.insert(role, QBrush(QColor::fromString(text), Qt::SolidPattern));
    }
    if (!m_xml.hasError())
        target.insert(group, roles);
}

void StyleConfigReader::readMetrics(QHash<QString, MetricValue> &target)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"metric") {
            m_xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = m_xml.attributes();
        MetricValue metric;
        const QString name = attributes.value(QLatin1String("number")).toString();
        const int scalable = tristate(attributes, QLatin1String("scalableDpi"));
        // An absent or empty attribute leaves the default of true; any other text than "true"
        // switches scaling off. The name above had to be fetched before readInt() leaves the start
        // tag.
        if (scalable != -1)
            metric.scalableDpi = scalable == 1;
        // No screen needs a metric of more than a few hundred pixels; larger
        // ones would make ordinary windows too large to show. (Negative
        // values, the marker of an absent entry among them, shrink nothing.)
        metric.value = qMin(readInt(), MaximumMetric);
        if (!m_xml.hasError())
            target.insert(name, metric);
    }
}

// Works like readMetrics(), but values are not bounded and carry no scaling flag. The error check
// keeps a value whose element broke off from being stored as if it were complete.
void StyleConfigReader::readHints(QHash<QString, int> &target)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"hint") {
            m_xml.skipCurrentElement();
            continue;
        }
        const QString name = m_xml.attributes().value(QLatin1String("number")).toString();
        const int value = readInt();
        if (!m_xml.hasError())
            target.insert(name, value);
    }
}

void StyleConfigReader::readStandardPixmaps()
{
    while (m_xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (m_xml.name() == u"colorState" && attributes.value(QLatin1String("theme")) == m_theme) {
            // The theme of a colour state is one word, never a list.
            const int state = imageStateFromName(attributes.value(QLatin1String("state")));
            const QColor color = QColor::fromString(readText());
            if (!m_xml.hasError())
                m_config->m_colorStates.insert(state, color);
        } else if (m_xml.name() == u"pixmap" && !m_config->m_colorStates.isEmpty()) {
            // Reached only after a colour state for this theme has been stored, so states must
            // precede pixmaps in the document; pixmaps before the first state are skipped. Files
            // of one id keep document order and are stored without the folder, unlike those of
            // readWidgetPixmaps().
            const QString id = attributes.value(QLatin1String("id")).toString();
            const QString file = readText();
            if (!m_xml.hasError())
                m_config->m_standardPixmaps[id].append(file);
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void StyleConfigReader::readSubControl(QHash<QString, StyleConfig::PaletteTable> &target)
{
    const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"palette") {
            m_xml.skipCurrentElement();
            continue;
        }
        // A fresh table for each palette shows whether the theme matched: a palette for another
        // theme leaves it empty and must not overwrite an earlier entry. One that matches replaces
        // the whole table of the id.
        StyleConfig::PaletteTable table;
        readPalette(table);
        if (!table.isEmpty())
            target.insert(id, table);
    }
}

void StyleConfigReader::readWidgetPixmaps(QHash<QString, QStringList> &target)
{
    while (m_xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (m_xml.name() != u"pixmap" || !themeListed(attributes.value(QLatin1String("theme")).toString())) {
            m_xml.skipCurrentElement();
            continue;
        }
        const QString id = attributes.value(QLatin1String("id")).toString();
        const QString file = readText();
        // Continuing is enough to leave the loop, since the reader yields no start element after
        // an error.
        if (m_xml.hasError())
            continue;
        // Theme "White" and file "x.png" in folder "a/" give "a/White/x.png"; for the theme
        // "Single" the files lie directly in the folder, giving "a/x.png".
        QString path = m_folder;
        if (m_theme != u"Single")
            path += m_theme + QLatin1Char('/');
        target[id].append(path + file);
    }
}
