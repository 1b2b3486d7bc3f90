/*
 * Holds the palettes, metrics, hints and pixmap names read from a theme's XML file, and answers
 * lookups by class name. load() lets StyleConfigReader fill a separate configuration and moves its
 * tables in once the document has been read completely. Metric and hint lookups try the class's
 * entry before the global one, while widget palettes fall back between colour groups. Each clear()
 * draws a new revision number, by which updateWidgetAttribute() tells whether the attributes it
 * merged earlier still match the loaded content.
 */
#include "styleconfig.h"

#include "dpihelpers.h"
#include "paintinghelpers_p.h"
#include "styleconfigreader_p.h"

#include "io/documentinput_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <unordered_map>
#include <atomic>

namespace {

// Marks a metric or hint as missing. The lookups treat a stored entry with this value as if it
// were not there, so the number cannot serve as a real setting.
constexpr int notSet = -23576;

// Revisions are drawn from one counter for every configuration, so that a
// revision names one loaded content: a copy of a configuration kept aside
// and put back later still differs from whatever was loaded in between.
std::atomic<quint64> lastRevision { 0 };

// The brush a table sets for (group, role); null when absent or equal to the
// default brush, which counts as unset.
const QBrush *tableBrush(const StyleConfig::PaletteTable &table, int group, int role)
{
    static const QBrush unset;
    const auto roles = table.constFind(group);
    if (roles == table.cend())
        return nullptr;
    const auto brush = roles->constFind(role);
    if (brush == roles->cend() || *brush == unset)
        return nullptr;
    // Points into the table, so it holds only while the table is alive and unchanged.
    return &brush.value();
}

// The brush of (group, role), falling back to the All group and then, for
// the Disabled and Inactive groups, to Active. A default brush when none.
QBrush lookupWithFallback(const StyleConfig::PaletteTable &table, int group, int role)
{
    const QBrush *brush = tableBrush(table, group, role);
    if (brush == nullptr)
        brush = tableBrush(table, QPalette::All, role);
    if (brush == nullptr && group != QPalette::Active)
        brush = tableBrush(table, QPalette::Active, role);
    return brush != nullptr ? *brush : QBrush();
}

// The two flags serve different callers: getPaletteList() keeps a class when anySet is true, while
// the search by widget stops at a class only when anyChanged is true.
struct BuiltPalette
{
    QPalette palette;
    bool anySet = false;     // at least one brush came from the table
    bool anyChanged = false; // at least one brush differs from the application palette
};

// The brushes of one group's table by role; a brush equal to the default
// brush counts as unset, as lookupWithFallback takes it.
struct RoleBrushes
{
    // Indexed by role, null where the table sets nothing. The pointers lead into the table passed
    // to the constructor, which must outlive this object and stay unmodified.
    const QBrush *brush[QPalette::NColorRoles] = {};

    RoleBrushes(const StyleConfig::PaletteTable &table, int group)
    {
        const auto roles = table.constFind(group);
        if (roles == table.cend())
            return;
        static const QBrush unset;
        for (auto it = roles->cbegin(); it != roles->cend(); ++it) {
            // A role number from outside the enum is dropped here; as an index it would write past
            // the array.
            if (it.key() >= 0 && it.key() < QPalette::NColorRoles && it.value() != unset)
                brush[it.key()] = &it.value();
        }
    }
};

// lookupWithFallback for every group and role, reading each table once: a
// refresh builds the palettes of every class.
BuiltPalette buildPalette(const StyleConfig::PaletteTable &table)
{
    BuiltPalette built;
    const RoleBrushes all(table, QPalette::All);
    const RoleBrushes active(table, QPalette::Active);
    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    const QPalette base;
    for (const QPalette::ColorGroup group : groups) {
        const RoleBrushes own(table, group);
        for (int role = QPalette::WindowText; role < QPalette::NColorRoles; ++role) {
            // For Disabled text the order is Disabled, All, Active, and the first brush found
            // wins. For the Active group the last step is left out, as it would repeat the first.
            const QBrush *brush = own.brush[role];
            if (brush == nullptr)
                brush = all.brush[role];
            if (brush == nullptr && group != QPalette::Active)
                brush = active.brush[role];
            if (brush == nullptr)
                continue;
            // Roles without a brush are not set at all, so the palette marks just the roles that
            // the table really defines and the others can still be inherited.
            built.palette.setBrush(group, QPalette::ColorRole(role), *brush);
            built.anySet = true;
            if (*brush != base.brush(group, QPalette::ColorRole(role)))
                built.anyChanged = true;
        }
    }
    return built;
}

// Class names of the widget's meta-object chain, most derived first, QObject excluded.
QList<QByteArray> classChain(const QWidget *widget)
{
    QList<QByteArray> names;
    // A push button gives QPushButton, QAbstractButton, QWidget.
    for (const QMetaObject *mo = widget->metaObject(); mo != nullptr && mo != &QObject::staticMetaObject;
         mo = mo->superClass())
        names.append(QByteArray(mo->className()));
    return names;
}

} // namespace

StyleConfig::StyleConfig() = default;

StyleConfig::~StyleConfig() = default;

bool StyleConfig::load(const QString &folder, const QString &theme)
{
    if (folder.isEmpty()) {
        clear();
        return false;
    }

    // The file name is appended directly, so folder has to end with a separator.
    const QString path = folder
        + (theme == u"Default" ? QStringLiteral("default_styleconfig.xml") : QStringLiteral("styleconfig.xml"));
    const QFileInfo info(path);
    QFile file(info.absoluteFilePath());
    // A file that is missing or cannot be opened empties the configuration. One that opens but is
    // then refused, by the input check or by the reader, leaves the earlier content and its
    // revision in place.
    if ((!info.suffix().isEmpty() && !info.exists()) || !file.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }

    // A refused document leaves nothing of itself: it is read into a
    // configuration of its own, which replaces this one only when complete.
    // Bounded and checked as every document of the suite.
    DocumentInput input(&file);
    if (input.read() != DocumentInput::Read)
        return false;
    QBuffer buffer;
    buffer.setData(input.document());
    buffer.open(QIODevice::ReadOnly);
    StyleConfig loaded;
    StyleConfigReader reader(folder, theme, &buffer, &loaded);
    if (!reader.read())
        return false;
    // Draws the new revision before the tables are moved in; the revision of the temporary
    // configuration is not taken over. A table added to the class needs a line both here and in
    // clear(), or it would keep the old theme's values.
    clear();
    m_globalPalette = std::move(loaded.m_globalPalette);
    m_colorStates = std::move(loaded.m_colorStates);
    m_standardPixmaps = std::move(loaded.m_standardPixmaps);
    m_globalHints = std::move(loaded.m_globalHints);
    m_globalMetrics = std::move(loaded.m_globalMetrics);
    m_widgetPixmaps = std::move(loaded.m_widgetPixmaps);
    m_widgetHints = std::move(loaded.m_widgetHints);
    m_widgetMetrics = std::move(loaded.m_widgetMetrics);
    m_widgets = std::move(loaded.m_widgets);
    return true;
}

void StyleConfig::clear()
{
    // An emptied configuration counts as new content too, so attributes merged under the old
    // number are no longer found.
    m_revision = ++lastRevision;
    m_globalPalette.clear();
    m_colorStates.clear();
    m_standardPixmaps.clear();
    m_globalHints.clear();
    m_globalMetrics.clear();
    m_widgetPixmaps.clear();
    m_widgetHints.clear();
    m_widgetMetrics.clear();
    m_widgets.clear();
}

QPalette StyleConfig::getWidgetPalette(const QString &className) const
{
    const auto it = m_widgets.constFind(StyleConfigReader::classKey(className));
    if (it == m_widgets.cend())
        return QPalette();
    // Looks at this one class and not at its base classes, and returns the palette even when it
    // equals the application's.
    return buildPalette(it->palette).palette;
}

QPalette StyleConfig::getWidgetPalette(QWidget *widget) const
{
    if (widget == nullptr)
        return QPalette();
    const QList<QByteArray> chain = classChain(widget);
    // The most derived class with a differing brush supplies the whole palette; brushes from
    // several classes are not mixed. If a button class sets just one role, the roles set for
    // QWidget are not added to it.
    for (const QByteArray &name : chain) {
        const auto it = m_widgets.constFind(QString::fromLatin1(name));
        if (it == m_widgets.cend())
            continue;
        // A class whose brushes all equal the application palette's does not
        // stop the search.
        BuiltPalette built = buildPalette(it->palette);
        if (built.anyChanged)
            return built.palette;
    }
    return QPalette();
}

QMap<QString, QPalette> StyleConfig::getPaletteList() const
{
    QMap<QString, QPalette> palettes;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        BuiltPalette built = buildPalette(it->palette);
        if (built.anySet)
            palettes.insert(it.key(), built.palette);
    }
    return palettes;
}

void StyleConfig::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                                       QPalette &palette) const
{
    const QBrush brush = lookupWithFallback(m_globalPalette, group, role);
    // Without a global brush the caller's palette keeps what it had for this role.
    if (brush != QBrush())
        palette.setBrush(group, role, brush);
}

QBrush StyleConfig::brushSubControl(const QString &className, const QString &subControl,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControl.isEmpty())
        return QBrush();
    const QString key = StyleConfigReader::classKey(className);
    const auto widget = m_widgets.constFind(key);
    if (widget != m_widgets.cend()) {
        const auto table = widget->subControls.constFind(subControl);
        if (table != widget->subControls.cend()) {
            // Only the exact group is tried; there is no step to All or Active as there is for
            // widget palettes.
            const auto roles = table->constFind(group);
            if (roles != table->cend()) {
                const auto brush = roles->constFind(role);
                if (brush != roles->cend())
                    return *brush;
            }
        }
    }
    // Reached when any step of the lookup fails: the application's palette for the class answers,
    // or the general one when the class has none of its own.
    return QApplication::palette(key.toLatin1().constData()).brush(group, role);
}

QColor StyleConfig::colorSubControl(const QString &className, const QString &subControl,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    // The same lookup as brushSubControl(), but a miss gives an invalid colour instead of one from
    // the application palette, so the caller can tell that the theme sets nothing.
    if (className.isEmpty() || subControl.isEmpty())
        return QColor();
    const auto widget = m_widgets.constFind(StyleConfigReader::classKey(className));
    if (widget == m_widgets.cend())
        return QColor();
    const auto table = widget->subControls.constFind(subControl);
    if (table == widget->subControls.cend())
        return QColor();
    const auto roles = table->constFind(group);
    if (roles == table->cend())
        return QColor();
    const auto brush = roles->constFind(role);
    return brush != roles->cend() ? brush->color() : QColor();
}

int StyleConfig::pixelMetric(const QWidget *widget, const QString &className, const QString &metricName,
                             int defaultValue, bool *found) const
{
    if (found != nullptr)
        *found = false;
    // found separates a stored value that happens to equal defaultValue from a metric that is
    // missing.
    const MetricValue result = metricValue(className, metricName);
    if (result.value == notSet)
        return defaultValue;
    if (found != nullptr)
        *found = true;
    // Scaling applies only to a stored value that is marked as scalable; defaultValue is returned
    // exactly as passed in, so the caller must scale it if needed.
    return result.scalableDpi ? orv_DPIScaled(result.value, widget) : result.value;
}

MetricValue StyleConfig::metricValue(const QString &className, const QString &metricName) const
{
    if (metricName.isEmpty())
        return MetricValue();
    const auto perClass = m_widgetMetrics.constFind(StyleConfigReader::classKey(className));
    if (perClass != m_widgetMetrics.cend()) {
        const auto it = perClass->constFind(metricName);
        // A class entry holding notSet does not hide the global value; the search goes on below.
        // The result is unscaled and carries its scaling flag along.
        if (it != perClass->cend() && it->value != notSet)
            return *it;
    }
    const auto it = m_globalMetrics.constFind(metricName);
    if (it != m_globalMetrics.cend() && it->value != notSet)
        return *it;
    return MetricValue();
}

int StyleConfig::styleHint(const QString &className, const QString &hintName, int defaultValue) const
{
    if (hintName.isEmpty())
        return defaultValue;
    const auto perClass = m_widgetHints.constFind(StyleConfigReader::classKey(className));
    if (perClass != m_widgetHints.cend()) {
        const auto it = perClass->constFind(hintName);
        // As for metrics, an entry marked notSet falls through to the global table.
        if (it != perClass->cend() && *it != notSet)
            return *it;
    }
    const auto it = m_globalHints.constFind(hintName);
    if (it != m_globalHints.cend())
        return *it != notSet ? *it : defaultValue;
    return defaultValue;
}

bool StyleConfig::definesPixelMetric(const QString &metricName) const
{
    const auto set = [&metricName](const QHash<QString, MetricValue> &table) {
        const auto it = table.constFind(metricName);
        return it != table.cend() && it->value != notSet;
    };
    if (set(m_globalMetrics))
        return true;
    // One class that sets the metric is enough, whichever class it is. A true result therefore
    // does not promise a value for a given class.
    for (const QHash<QString, MetricValue> &perClass : m_widgetMetrics) {
        if (set(perClass))
            return true;
    }
    return false;
}

bool StyleConfig::definesStyleHint(const QString &hintName) const
{
    const auto set = [&hintName](const QHash<QString, int> &table) {
        const auto it = table.constFind(hintName);
        return it != table.cend() && *it != notSet;
    };
    if (set(m_globalHints))
        return true;
    for (const QHash<QString, int> &perClass : m_widgetHints) {
        if (set(perClass))
            return true;
    }
    return false;
}

void StyleConfig::setWidgetAttribute(QWidget *widget, const StyleConfig::WidgetData &data)
{
    if (widget == nullptr)
        return;
    // -1 means that the theme has no say and the widget keeps its own setting; 0 switches the
    // attribute off and other values switch it on.
    if (data.hover != -1)
        widget->setAttribute(Qt::WA_Hover, data.hover != 0);
    if (data.autoFillBackground != -1)
        widget->setAutoFillBackground(data.autoFillBackground != 0);
}

void StyleConfig::updateWidgetAttribute(QWidget *widget)
{
    if (widget == nullptr || m_widgets.isEmpty())
        return;
    // The entries of a class chain, merged base class first, depend only on
    // the class and on the content, which the revision names: a refresh
    // polishing every widget merges them once per class.
    struct Key
    {
        quint64 revision;
        const QMetaObject *metaObject;
        bool operator==(const Key &other) const
        {
            return revision == other.revision && metaObject == other.metaObject;
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const
        {
            // Two different keys may share a hash; operator== then tells them apart.
            return std::hash<quint64>()(key.revision) ^ std::hash<const void *>()(key.metaObject);
        }
    };
    struct Merged
    {
        // A class made at run time may be freed and another made at its
        // address: the name and base class tell them apart.
        QByteArray className;
        const QMetaObject *superClass;
        WidgetData data;
    };
    // Shared by all configurations used on one thread, which works because a revision number
    // stands for one content. Being thread_local, it needs no lock.
    static thread_local std::unordered_map<Key, Merged, KeyHash> merged;
    const QMetaObject *metaObject = widget->metaObject();
    const Key key { m_revision, metaObject };
    auto found = merged.find(key);
    if (found != merged.end()
        && (found->second.superClass != metaObject->superClass()
            || found->second.className != metaObject->className())) {
        merged.erase(found);
        found = merged.end();
    }
    if (found == merged.end()) {
        // Entries of earlier revisions are not removed one by one, so theme switches would let the
        // map grow without end. Past 4096 entries it starts afresh; found is set again by
        // emplace() below, so the iterator lost here is not used.
        if (merged.size() > 4096)
            merged.clear();
        QList<QByteArray> chain = classChain(widget);
        chain.append(QByteArray(QObject::staticMetaObject.className()));
        // classChain() lists the most derived class first and stops before QObject. QObject is
        // added and the order turned round, so that the loop ends with the widget's own class.
        std::reverse(chain.begin(), chain.end());
        WidgetData data;
        data.hover = -1;
        data.autoFillBackground = -1;
        for (const QByteArray &name : std::as_const(chain)) {
            const auto it = m_widgets.constFind(QString::fromLatin1(name));
            if (it == m_widgets.cend())
                continue;
            // Later, more derived classes overwrite earlier ones, but -1 leaves the inherited
            // value. With hover 1 for QWidget and 0 for QPushButton a button gets 0; with -1 for
            // QPushButton it gets 1.
            if (it->hover != -1)
                data.hover = it->hover;
            if (it->autoFillBackground != -1)
                data.autoFillBackground = it->autoFillBackground;
        }
        found = merged.emplace(key, Merged { QByteArray(metaObject->className()), metaObject->superClass(), data })
                        .first;
    }
    // Runs on every call, also when the merge came from the map, because the map remembers the
    // values and not which widgets have received them.
    setWidgetAttribute(widget, found->second.data);
}

QString StyleConfig::standardPixmapName(const QString &id, const QWidget *widget, qreal ratio) const
{
    const auto it = m_standardPixmaps.constFind(id);
    if (it == m_standardPixmaps.cend())
        return QString();
    const QString suffix = pixmapSizeSuffix(widget, ratio);
    if (suffix.isEmpty())
        return QString();
    // The first name with the wanted size wins, such as one containing 13x13.png. There is no step
    // to a neighbouring size: if the theme lists none, the result is empty.
    for (const QString &name : *it) {
        if (name.contains(suffix, Qt::CaseSensitive))
            return name;
    }
    return QString();
}

QString StyleConfig::widgetPixmapName(const QString &className, const QString &id) const
{
    const auto perClass = m_widgetPixmaps.constFind(StyleConfigReader::classKey(className));
    if (perClass == m_widgetPixmaps.cend())
        return QString();
    const auto it = perClass->constFind(id);
    if (it == perClass->cend() || it->isEmpty())
        return QString();
    // Further names listed under the same id are not looked at.
    return it->first();
}

QColor StyleConfig::standardColorPixmap(uint state) const
{
    // A state without an entry gives an invalid colour.
    return m_colorStates.value(int(state));
}

const QByteArray StyleConfig::getMetaObjectClassName(const QString &className) const
{
    return className.toLatin1();
}
