/*
 * Keeps a grid's filter as a tree of conditions, tests rows against it, and saves and loads it as
 * XML. A filter owns its root condition and an optional history. Replacing the root or switching
 * the active flag refreshes the controller, whose receivers may delete the filter, so some steps
 * watch for that. During a row test a GridFilterRowScope on the filter caches the row's values for
 * its conditions. Loading builds new objects first and installs them once the element has been
 * read, creating conditions by name from built-in classes or registered prototypes.
 * GridLikeMatcher prepares Like values in up to three forms: bit masks, glob steps or a regular
 * expression.
 */
#include "gridfilter.h"

#include "gridfilter_p.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviewinterface.h"
#include "io/documentinput_p.h"
#include "io/documentoutput_p.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

#include <QtCore/QPointer>
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <memory>
#include <utility>

namespace {

const QString &namespaceUri()
{
    static const QString uri = QStringLiteral("http://schemas.orvane.org/grid");
    return uri;
}

// The one shared factory. instance(true) creates it on demand and its destructor resets this
// pointer, so a factory deleted together with the application object is not used again.
GridFilterConditionFactory *g_factory = nullptr;

} // namespace

// --- Private helpers ---------------------------------------------------------------

QString GridFilterPrivate::tr(const char *sourceText)
{
    return QCoreApplication::translate("GridBase", sourceText);
}

// A null filter counts as having no marks, so a condition that is not attached to a filter can ask
// too.
bool GridFilterPrivate::isUnbracketed(const GridFilter *filter, const GridFilterCondition *condition)
{
    return filter && filter->m_unbracketed.contains(condition);
}

void GridFilterPrivate::setUnbracketed(GridFilter *filter, const GridFilterCondition *condition,
                                       bool on)
{
    if (!filter)
        return;
    if (on)
        filter->m_unbracketed.insert(condition);
    else
        filter->m_unbracketed.remove(condition);
}

GridViewInterface *GridFilterPrivate::viewOf(GridModelController *controller)
{
    return controller->m_viewInterface;
}

// Returns a new object that the caller owns, or null for an unknown name. The two built-in names
// are tested first, so a prototype registered under one of them is not used here. The factory is
// looked up with false, so reading a document does not create one.
GridFilterCondition *GridFilterPrivate::createCondition(QStringView localName)
{
    // Only the suite's own condition classes and registered prototypes: a
    // document never chooses an arbitrary type to construct.
    if (localName == GridFilterGroupCondition::xml_name)
        return new GridFilterGroupCondition;
    if (localName == GridFilterValueCondition::xml_name)
        return new GridFilterValueCondition;
    if (const GridFilterConditionFactory *factory = GridFilterConditionFactory::instance(false)) {
        if (const GridFilterCondition *prototype = factory->find(localName.toString()))
            return prototype->clone();
    }
    return nullptr;
}

void GridFilterPrivate::registerTypes()
{
    // The static's initializer runs once per process, so constructing further filters costs only
    // the check of an initialized variable.
    static const bool registered = [] {
        qRegisterMetaType<GridFilterValueCondition>("ValueCondition");
        qRegisterMetaType<GridFilterGroupCondition>("GroupCondition");
        return true;
    }();
    Q_UNUSED(registered)
}

// Reads the whole element into new objects first and changes the filter only
// when all of it was read, so that a bad document leaves the filter as it was.
void GridFilterPrivate::noteLostColumn(GridFilter *filter, const QString &name)
{
    // Each name is kept once, in the order of first mention, even when several conditions refer to
    // the same column.
    if (filter && !filter->m_lostColumns.contains(name))
        filter->m_lostColumns.append(name);
}

// Hands the names over and leaves the list empty, so a second call without another read in between
// returns nothing.
QStringList GridFilterPrivate::takeLostColumns(GridFilter *filter)
{
    return filter ? std::exchange(filter->m_lostColumns, {}) : QStringList();
}

namespace {

// Drops the value conditions read for a column that is gone.
void orv_dropLostConditions(GridFilterGroupCondition *group)
{
    // Runs from the last child to the first, because removing child i shifts only the children
    // already visited: with three children the order is 2, 1, 0. A null group starts at -1 and
    // ends at once, which lets callers pass a root that was not read.
    for (int i = group ? group->count() - 1 : -1; i >= 0; --i) {
        GridFilterCondition *child = group->getCondition(i);
        if (auto *value = dynamic_cast<GridFilterValueCondition *>(child)) {
            if (value->modelColumn() < 0)
                group->removeCondition(i);
        } else if (auto *subgroup = dynamic_cast<GridFilterGroupCondition *>(child)) {
            // A subgroup whose conditions are all dropped stays in its parent as an empty group.
            orv_dropLostConditions(subgroup);
        }
    }
}

} // namespace

// The lost-column list describes one read only. It is emptied before the read and again after a
// failed one, so names from a rejected document do not reach takeLostColumns(); after a success
// they wait there for the caller.
bool GridFilterPrivate::readFilterElement(GridFilter *filter, IXmlStreamReader *reader, bool withoutConditionClears)
{
    filter->m_lostColumns.clear();
    if (!readFilterContent(filter, reader, withoutConditionClears)) {
        filter->m_lostColumns.clear();
        return false;
    }
    return true;
}

// Expects the reader to stand on the filter's start element already. The qualified name is
// compared, so the prefix itself has to be "Orvane". withoutConditionClears decides what an
// element without a root group means: true removes the current root, false keeps it.
bool GridFilterPrivate::readFilterContent(GridFilter *filter, IXmlStreamReader *reader, bool withoutConditionClears)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || reader->qualifiedName() != QStringLiteral("Orvane:Filter"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    if (attributes.value(QStringLiteral("version")) != QLatin1String("1.0")
        || !attributes.hasAttribute(QStringLiteral("version")))
        return false;
    const QStringView activeText = attributes.value(QStringLiteral("active"));
    // A missing or empty attribute means inactive, and so do "0" and "false" in any case. Other
    // text, such as "true" or "1", means active.
    const bool active = !activeText.isEmpty()
                        && activeText.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0
                        && activeText != QLatin1String("0");

    std::unique_ptr<GridFilterGroupCondition> root;
    bool historyRead = false;
    QList<GridFilterGroupCondition *> entries;
    int currentIndex = -1;
    // The entries are raw pointers owned by this function until the history takes them, so each
    // failing exit has to call this. The exchange empties the list before deleting, so a repeated
    // call deletes nothing twice.
    const auto dropEntries = [&entries]() { qDeleteAll(std::exchange(entries, {})); };
    while (reader->readNextStartElement()) {
        if (reader->qualifiedName() == QStringLiteral("Orvane:GroupCondition")) {
            auto group = std::make_unique<GridFilterGroupCondition>(filter);
            if (!group->loadFromXML(reader)) {
                dropEntries();
                return false;
            }
            root = std::move(group); // a second root replaces the first
        } else if (reader->qualifiedName() == QStringLiteral("Orvane:FilterHistory")
                   && filter->m_history) {
            // A second history element replaces the first, so the entries read earlier are freed
            // before the list is filled again.
            dropEntries();
            if (!GridFilterHistory::readEntries(filter, reader, entries, currentIndex)) {
                dropEntries();
                return false;
            }
            // Remembered apart from the entries, because a history element that was read but is
            // empty must still replace the current history, while a missing one leaves it alone.
            historyRead = true;
        } else {
            reader->skipCurrentElement();
        }
    }
    // The loop also ends when the XML is malformed, so the error has to be checked before anything
    // is installed. The new root is then freed by its unique_ptr.
    if (reader->hasError()) {
        dropEntries();
        return false;
    }

    // Conditions on lost columns are removed while the trees are still detached, so the refresh
    // started by replaceRoot() does not evaluate them.
    if (!filter->m_lostColumns.isEmpty()) {
        orv_dropLostConditions(root.get());
        for (GridFilterGroupCondition *entry : std::as_const(entries))
            orv_dropLostConditions(entry);
    }
    if (root || withoutConditionClears)
        filter->replaceRoot(root.release());
    // From here on the entries belong to the history, so they are no longer dropped in this
    // function.
    if (historyRead)
        filter->m_history->replaceEntries(entries, currentIndex);
    // Comes last, so that switching an inactive filter on refreshes the grid with the new root in
    // place. If the flag does not change, replaceRoot() has already done the refresh that an
    // active filter needs.
    filter->setActive(active);
    return true;
}

// --- Condition factory -------------------------------------------------------------

GridFilterConditionFactory::GridFilterConditionFactory(QObject *parent)
    : QObject(parent)
{
}

// Prototypes belong to the factory and are deleted with it. The shared pointer is reset only when
// it refers to this very object, as the class can also be constructed separately.
GridFilterConditionFactory::~GridFilterConditionFactory()
{
    qDeleteAll(m_prototypes);
    m_prototypes.clear();
    if (g_factory == this)
        g_factory = nullptr;
}

GridFilterConditionFactory *GridFilterConditionFactory::instance(bool create)
{
    if (!g_factory && create)
        g_factory = new GridFilterConditionFactory(QCoreApplication::instance());
    return g_factory;
}

// Takes ownership of the prototype. One registered earlier under the name is deleted first, and a
// null prototype just removes the name.
void GridFilterConditionFactory::set(const QString &name, GridFilterCondition *prototype)
{
    delete m_prototypes.take(name);
    if (prototype)
        m_prototypes.insert(name, prototype);
}

// The result still belongs to the factory and is gone once set() replaces its name, so users clone
// it instead of keeping it.
const GridFilterCondition *GridFilterConditionFactory::find(const QString &name) const
{
    return m_prototypes.value(name, nullptr);
}

// --- GridFilter ----------------------------------------------------------------------

GridFilter::GridFilter(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_condition(nullptr)
    , m_active(false)
    , m_history(nullptr)
{
    GridFilterPrivate::registerTypes();
}

GridFilter::~GridFilter()
{
    delete m_condition;
    m_condition = nullptr;
    delete m_history;
    m_history = nullptr;
}

GridModelController *GridFilter::controller() const
{
    return m_controller;
}

GridFilterGroupCondition *GridFilter::condition() const
{
    return m_condition;
}

GridFilterHistory *GridFilter::history() const
{
    return m_history;
}

bool GridFilter::isActive() const
{
    return m_active;
}

// Takes ownership of the group when it returns true; on false nothing has changed and the group is
// still the caller's. Null removes the root and adds nothing to the history. The history gets its
// own clone, so later edits of the active tree do not alter the recorded entry.
bool GridFilter::setCondition(GridFilterGroupCondition *groupCondition, bool addToHistory)
{
    // The history's copy is made first: a tree that cannot be copied (a
    // condition whose clone() gives nothing) is refused before anything changes.
    GridFilterGroupCondition *entry = nullptr;
    if (addToHistory && m_history && groupCondition) {
        entry = static_cast<GridFilterGroupCondition *>(groupCondition->clone());
        if (!entry)
            return false;
    }
    // The current root handed over again stays: deleting it first would
    // leave the filter holding a dangling pointer.
    if (groupCondition != m_condition) {
        delete m_condition;
        m_condition = groupCondition;
    }
    // Set even when the same root is handed over again, so that the tree refers to this filter
    // before the refresh evaluates it.
    if (m_condition)
        m_condition->setFilter(this);
    if (entry) {
        // Receivers of the history's change may delete the grid with this filter.
        const QPointer<GridFilter> self(this);
        m_history->addCondition(entry);
        // Returns true because the condition had been taken over before the filter was deleted. No
        // member may be touched from here on.
        if (!self)
            return true;
    }
    if (m_active && m_controller)
        m_controller->refresh();
    return true;
}

// Installs a root as setCondition() does but adds nothing to the history, so loading a document
// does not record its root as a new entry.
void GridFilter::replaceRoot(GridFilterGroupCondition *root)
{
    if (root != m_condition) {
        delete m_condition;
        m_condition = root;
    }
    if (m_condition)
        m_condition->setFilter(this);
    if (m_active && m_controller)
        m_controller->refresh();
}

// Removes only the root. The active flag and the history stay as they are, and no refresh is
// started here.
void GridFilter::clear()
{
    delete m_condition;
    m_condition = nullptr;
}

// The flag is stored even without a controller. With one, the order is flag, refresh, then the
// view's notification, so the view is told after the rows have been filtered under the new state.
void GridFilter::setActive(bool flag)
{
    if (flag == m_active)
        return;
    m_active = flag;
    if (!m_controller)
        return;
    // The refresh's receivers may delete the view, its controller and this filter with it.
    const QPointer<GridModelController> controller(m_controller);
    // Called through the local pointer, because the member m_controller is gone if a receiver
    // deletes this filter. After this line only the locals controller and flag may be used.
    controller->refresh();
    if (!controller)
        return;
    if (flag)
        controller->m_viewInterface->filterActivated();
    else
        controller->m_viewInterface->filterDeactivated();
}

void GridFilter::setHistoryEnabled(bool enabled)
{
    if (enabled && !m_history) {
        m_history = new GridFilterHistory(this);
    } else if (!enabled && m_history) {
        // Switching the history off discards its entries. While it is off, a history element in a
        // document is skipped on loading.
        delete m_history;
        m_history = nullptr;
    }
}

int GridFilter::conditionCount() const
{
    return m_condition ? m_condition->conditionCount() : 0;
}

// Without a root every row passes. The active flag is not looked at here, so this answers for an
// inactive filter as well.
bool GridFilter::validateIndex(const QModelIndex &index) const
{
    if (!m_condition)
        return true;
    // Lives for this one test, so several conditions on the same column share one read of the
    // value. The const_cast is needed because the scope registers itself in the filter.
    GridFilterRowScope scope(const_cast<GridFilter *>(this), index);
    return m_condition->isTrue(index);
}

// Scopes form a stack: each remembers the one it covers and its destructor puts that one back.
// They must therefore end in reverse order of creation and before their filter is deleted.
GridFilterRowScope::GridFilterRowScope(GridFilter *filter, const QModelIndex &index)
    : m_filter(filter)
    , m_index(index)
    , m_outer(filter->m_rowScope)
{
    filter->m_rowScope = this;
}

GridFilterRowScope::~GridFilterRowScope()
{
    m_filter->m_rowScope = m_outer;
}

GridFilterRowScope *GridFilterRowScope::current(const GridFilter *filter, const QModelIndex &index)
{
    // Identity, not equality: a condition that tests another index than the
    // one its filter was given reads that index itself.
    GridFilterRowScope *scope = filter ? filter->m_rowScope : nullptr;
    // Addresses are compared, so a condition has to pass on the very index object it was given. A
    // copy finds no scope even when row and column are equal.
    return scope && &scope->m_index == &index ? scope : nullptr;
}

// Null means that the column has no binding, while a binding that fails to deliver gives a pointer
// to an invalid QVariant. Both outcomes are remembered, so neither is asked for again during the
// row. The pointer refers into m_entries, so use it before asking for another column or role,
// which may append and move the entries.
const QVariant *GridFilterRowScope::value(int column, int role)
{
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.column == column && entry.role == role)
            return entry.bound ? &entry.value : nullptr;
    }
    GridModelController *controller = m_filter->controller();
    GridModelDataBinding *binding = controller ? controller->getDataBinding(column) : nullptr;
    Entry entry { column, role, binding != nullptr, QVariant() };
    if (binding && !binding->getValue(m_index, Qt::ItemDataRole(role), entry.value))
        entry.value = QVariant();
    m_entries.append(std::move(entry));
    return m_entries.last().bound ? &m_entries.last().value : nullptr;
}

namespace {

// Writes the character as a hexadecimal escape, "]" as \x{5d} for example, so characters with a
// meaning inside a set, such as "]", "^" or "-", lose it.
QString regexCharacter(QChar c)
{
    return QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16);
}

// Adds a character of the pattern to a glob step, with its case partner as
// the expression's case-insensitive match takes it; false past ASCII.
bool addFolded(GridLikeMatcher::GlobStep &step, QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return false;
    step.add(u);
    // Upper and lower case ASCII letters are 32 apart: "a" is 97 and "A" is 65. Adding both makes
    // the step ignore case without folding the text during the match.
    if (u >= u'a' && u <= u'z')
        step.add(char16_t(u - 32));
    else if (u >= u'A' && u <= u'Z')
        step.add(char16_t(u + 32));
    return true;
}

// The Like value as an unanchored regular expression, or an empty string
// when the value has no wildcard and is matched as it is. glob receives the
// same pattern as steps, emptied when a character is not ASCII.
QString likePattern(QStringView value, std::vector<GridLikeMatcher::GlobStep> &glob)
{
    QString pattern;
    bool wild = false;
    bool ascii = true;
    glob.clear();
    const auto star = [&glob] {
        GridLikeMatcher::GlobStep step;
        step.star = true;
        glob.push_back(step);
    };
    // The expression is unanchored, so the steps get a "*" at both ends to find the pattern
    // anywhere in the text. For "b*d" the steps are *, b, *, d, * and the expression is "b.*d".
    star();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        GridLikeMatcher::GlobStep step;
        if (c == u'*') {
            pattern += QLatin1String(".*");
            wild = true;
            star();
            continue;
        }
        if (c == u'?') {
            pattern += QLatin1Char('.');
            wild = true;
            // The two 64-bit words hold one bit for each of the 128 ASCII codes, so setting them
            // all lets the step take any of these.
            step.bits[0] = step.bits[1] = ~quint64(0);
            glob.push_back(step);
            continue;
        }
        // Looks ahead for the closing bracket before producing anything. In "[!a-c]" the "!" moves
        // first to 2 and k stops at 5, which gives the set [^\x{61}-\x{63}].
        if (c == u'[') {
            qsizetype k = i + 1;
            const bool negated = k < value.size() && (value.at(k) == u'!' || value.at(k) == u'^');
            if (negated)
                ++k;
            const qsizetype first = k;
            // A "]" right after the opening bracket is one of the set.
            if (k < value.size() && value.at(k) == u']')
                ++k;
            while (k < value.size() && value.at(k) != u']')
                ++k;
            if (k < value.size() && k > first) {
                QString set = negated ? QStringLiteral("[^") : QStringLiteral("[");
                for (qsizetype j = first; j < k; ++j) {
                    QChar from = value.at(j);
                    // A "-" makes a range only with a character on both sides inside the brackets.
                    // In "[a-]" j + 2 reaches k, so "a" and "-" are taken as two single
                    // characters.
                    if (j + 2 < k && value.at(j + 1) == u'-') {
                        QChar to = value.at(j + 2);
                        // A reversed range such as "[c-a]" is read as "[a-c]", since the regular
                        // expression would reject it as invalid.
                        if (to < from)
                            std::swap(from, to);
                        set += regexCharacter(from) + QLatin1Char('-') + regexCharacter(to);
                        // Stops at the first character past ASCII, as ascii then turns false. A
                        // wide range therefore costs at most 128 steps, and u cannot wrap around
                        // at the top of its 16 bits.
                        for (char16_t u = from.unicode(); ascii && u <= to.unicode(); ++u)
                            ascii = addFolded(step, QChar(u));
                        j += 2;
                    } else {
                        set += regexCharacter(from);
                        ascii = ascii && addFolded(step, from);
                    }
                }
                // Inverted only after the whole set and its case partners are in, so "[!a]"
                // excludes "A" as well as "a".
                if (negated) {
                    step.bits[0] = ~step.bits[0];
                    step.bits[1] = ~step.bits[1];
                }
                glob.push_back(step);
                pattern += set + QLatin1Char(']');
                wild = true;
                // Continues behind the closing bracket, as the loop's own increment steps over it.
                i = k;
                continue;
            }
            // An unclosed bracket is itself.
        }
        ascii = ascii && addFolded(step, c);
        glob.push_back(step);
        pattern += QRegularExpression::escape(QString(c));
    }
    star();
    // Without a wildcard the plain search handles the value. With a character past ASCII the steps
    // are incomplete, so the expression alone has to do the match.
    if (!ascii || !wild)
        glob.clear();
    return wild ? pattern : QString();
}

} // namespace

// Returns null when no matcher can be prepared: for an empty value, and for one with characters
// past ASCII that has no usable wildcard expression. The caller then has to compare in another
// way.
std::shared_ptr<const GridLikeMatcher> GridLikeMatcher::create(QStringView needle)
{
    if (needle.isEmpty())
        return nullptr;
    std::vector<GlobStep> glob;
    const QString pattern = likePattern(needle, glob);
    if (!pattern.isEmpty()) {
        auto matcher = std::make_shared<GridLikeMatcher>();
        matcher->m_wildcard = true;
        matcher->m_glob = std::move(glob);
        // The dot option lets "?" and "*" match line breaks too, so text of several lines is
        // searched as a whole.
        matcher->m_pattern = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                                             | QRegularExpression::DotMatchesEverythingOption);
        if (matcher->m_pattern.isValid())
            return matcher;
    }
    // Reached without a wildcard, or when the expression turned out invalid; the value is then
    // searched for literally, wildcard characters included.
    for (QChar c : needle) {
        if (c.unicode() >= 0x80)
            return nullptr;
    }
    auto matcher = std::make_shared<GridLikeMatcher>();
    matcher->m_needle = needle.toString().toLower();
    // The search state needs one bit per character, so only values that fit into 64 bits get
    // masks. Bit j of m_masks[c] says that c stands at position j: for "aba" the mask of "a" is 5,
    // that of "b" is 2, and m_last is 4, the bit that marks a complete match.
    if (needle.size() <= 64) {
        matcher->m_shiftAnd = true;
        matcher->m_last = quint64(1) << (needle.size() - 1);
        for (qsizetype j = 0; j < needle.size(); ++j) {
            const char16_t c = matcher->m_needle.at(j).unicode();
            matcher->m_masks[c] |= quint64(1) << j;
            // The needle is lower case, so each letter's bit is set for its upper case code too
            // and the text can be looked up unchanged.
            if (c >= u'a' && c <= u'z')
                matcher->m_masks[c - (u'a' - u'A')] |= quint64(1) << j;
        }
    }
    return matcher;
}

// The steps begin and end with "*": each "*" takes the fewest characters
// that let the rest match, going back to the last "*" to take one more when
// a later step fails. Every other step takes exactly one character, so going
// back to the last "*" alone is enough.
bool GridLikeMatcher::matchGlob(const char16_t *h, qsizetype size) const
{
    const size_t steps = m_glob.size();
    size_t t = 0;
    qsizetype i = 0;
    size_t starStep = 0;
    qsizetype starText = 0;
    bool haveStar = false;
    while (i < size) {
        if (t < steps && m_glob[t].star) {
            // The closing "*" takes whatever is left.
            if (t + 1 == steps)
                return true;
            haveStar = true;
            starStep = t++;
            starText = i;
            continue;
        }
        if (t < steps && m_glob[t].has(h[i])) {
            ++t;
            ++i;
            continue;
        }
        if (!haveStar)
            return false;
        // Retries from the step behind the last "*", with that "*" taking one character more than
        // before.
        t = starStep + 1;
        i = ++starText;
    }
    // Once the text is used up, remaining "*" steps match nothing and can be passed. Any other
    // step left over means no match.
    while (t < steps && m_glob[t].star)
        ++t;
    return t == steps;
}

QString GridFilter::getPresentation(GridFilterCondition *condition)
{
    if (!condition)
        return QStringLiteral("<%1>").arg(GridFilterPrivate::tr("Filter is Empty"));
    // The mark lasts only while the text is built, so that the condition asked for can be told
    // apart from those nested in it.
    m_unbracketed.insert(condition);
    const QString text = condition->createPresentation();
    m_unbracketed.remove(condition);
    return text;
}

QString GridFilter::getName()
{
    if (m_name.isEmpty())
        m_name = getPresentation(m_condition);
    return m_name;
}

void GridFilter::setName(const QString &name)
{
    // An empty name makes the next getName() build the text from the root condition again and keep
    // it.
    m_name = name;
}

// Passes ownership of the condition to the shared factory, where it serves as the prototype for
// elements of this name in documents read later by any filter.
void GridFilter::addFactory(const QString &name, GridFilterCondition *condition)
{
    GridFilterConditionFactory *factory = GridFilterConditionFactory::instance(true);
    factory->set(name, condition);
}

// --- Persistence -----------------------------------------------------------------------

bool GridFilter::saveToXML(IXmlStreamWriter *xmlwriter)
{
    if (!xmlwriter)
        return false;
    xmlwriter->writeStartDocument();
    xmlwriter->writeNamespace(namespaceUri(), QStringLiteral("Orvane"));
    if (!saveDataToXML(xmlwriter, true))
        return false;
    xmlwriter->writeEndDocument();
    return !xmlwriter->hasError();
}

// Writes the filter element alone, so it can also be placed inside a larger document. On false the
// element is left open and the caller has to give up the document.
bool GridFilter::saveDataToXML(IXmlStreamWriter *writer, bool withHistory)
{
    writer->writeStartElement(QStringLiteral("Orvane:Filter"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Written only for an active filter; reading takes a missing attribute as inactive.
    if (m_active)
        writer->writeAttribute(QStringLiteral("active"), QStringLiteral("true"));
    if (m_condition && !m_condition->saveToXML(writer))
        return false;
    if (withHistory && m_history && !m_history->saveToXML(writer))
        return false;
    writer->writeEndElement();
    return true;
}

bool GridFilter::saveToDevice(QIODevice *device)
{
    if (!device || !device->isWritable())
        return false;
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    // A device that refused the bytes is a failed save.
    return DocumentOutput::finish(device, saveToXML(&writer) && !writer.hasError());
}

bool GridFilter::saveToFile(const QString &fileName)
{
    return DocumentOutput::saveToFile(fileName, [this](QIODevice *device) { return saveToDevice(device); });
}

// Needs a reader at the very start of a document, since the first token has to be the document
// start. To read a filter element inside another document, use loadDataFromXML() with the reader
// already on that element.
bool GridFilter::loadFromXML(IXmlStreamReader *xmlreader)
{
    if (!xmlreader)
        return false;
    const DocumentReadBudget<IXmlStreamReader> budget(xmlreader);
    if (xmlreader->readNext() != QXmlStreamReader::StartDocument)
        return false;
    if (!xmlreader->readNextStartElement()
        || xmlreader->qualifiedName() != QStringLiteral("Orvane:Filter"))
        return false;
    if (!loadDataFromXML(xmlreader))
        return false;
    xmlreader->readNext();
    return true;
}

bool GridFilter::loadDataFromXML(IXmlStreamReader *reader)
{
    return GridFilterPrivate::readFilterElement(this, reader);
}

bool GridFilter::loadFromDevice(QIODevice *device)
{
    // The reader is created on the device that is passed to the function, which need not be the
    // one given by the caller.
    return DocumentInput::load(device, [this](QIODevice *document) {
        XmlStreamReader reader(document);
        return loadFromXML(&reader);
    });
}

bool GridFilter::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadFromDevice(&file);
}
