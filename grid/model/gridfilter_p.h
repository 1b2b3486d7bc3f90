#ifndef GRIDFILTER_P_H
#define GRIDFILTER_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class GridFilter;
class GridFilterCondition;
class QModelIndex;
class GridModelController;
class GridViewInterface;
class IXmlStreamReader;

// What the condition classes need of their filter and of the rest of the
// library, in one place.
class ORVANE_GRID_AUTOTEST_EXPORT GridFilterPrivate
{
public:
    static QString tr(const char *sourceText);
    static bool isUnbracketed(const GridFilter *filter, const GridFilterCondition *condition);
    static void setUnbracketed(GridFilter *filter, const GridFilterCondition *condition, bool on);
    static GridViewInterface *viewOf(GridModelController *controller);
    // A new condition for the element of that local name: one of the suite's
    // own condition classes, or a clone of a registered prototype; nullptr
    // for any other name.
    static GridFilterCondition *createCondition(QStringView localName);
    static void registerTypes();
    // Readers of the filter element pass it back here to be validated before
    // anything changes.
    // A filter document without a condition leaves the filter's condition as it is; a layout's filter
    // section, which is written whole, clears it (withoutConditionClears).
    static bool readFilterElement(GridFilter *filter, IXmlStreamReader *reader, bool withoutConditionClears = false);
    static bool readFilterContent(GridFilter *filter, IXmlStreamReader *reader, bool withoutConditionClears);
    // A condition being read names a column the model no longer has.
    static void noteLostColumn(GridFilter *filter, const QString &name);
    // The names noted since the last document was read, forgotten here.
    static QStringList takeLostColumns(GridFilter *filter);
};

// Case-insensitive containment of a Like value. A value with wildcards
// ("*" any run of characters, "/" included, "?" one character, "[a-c]" and
// "[!a-c]" sets) is matched as that pattern anywhere in the text: an all-ASCII
// pattern over an all-ASCII text by its own steps, else by a regular
// expression compiled once with the matcher. Otherwise
// an all-ASCII value is found where case folding is plain lower-casing;
// values of up to 64 characters by one shift-and pass over the haystack,
// with no branch on what it holds.
class GridLikeMatcher
{
public:
    // A matcher when the needle has wildcards, or is all ASCII and not empty; else nullptr.
    static std::shared_ptr<const GridLikeMatcher> create(QStringView needle);

    // 1 or 0, or -1 when the haystack has another character than ASCII
    // (some fold to ASCII letters, such as the Kelvin sign) and the full
    // comparison must decide.
    int contains(QStringView haystack) const
    {
        if (m_wildcard) {
            if (!m_glob.empty()) {
                const char16_t *h = haystack.utf16();
                char16_t any = 0;
                for (qsizetype i = 0; i < haystack.size(); ++i)
                    any |= h[i];
                if (any < 0x80)
                    return matchGlob(h, haystack.size()) ? 1 : 0;
            }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
            return m_pattern.matchView(haystack).hasMatch() ? 1 : 0;
#else
            return m_pattern.match(haystack).hasMatch() ? 1 : 0;
#endif
        }
        const char16_t *h = haystack.utf16();
        const qsizetype size = haystack.size();
        if (m_shiftAnd) {
            quint64 state = 0;
            quint64 seen = 0;
            char16_t any = 0;
            for (qsizetype i = 0; i < size; ++i) {
                any |= h[i];
                state = ((state << 1) | 1) & m_masks[h[i] & 0x7f];
                seen |= state;
            }
            if (any >= 0x80)
                return -1;
            return (seen & m_last) != 0;
        }
        char16_t any = 0;
        for (qsizetype i = 0; i < size; ++i)
            any |= h[i];
        if (any >= 0x80)
            return -1;
        const qsizetype m = m_needle.size();
        const char16_t *n = reinterpret_cast<const char16_t *>(m_needle.utf16());
        for (qsizetype i = 0; i + m <= size; ++i) {
            qsizetype j = 0;
            while (j < m && lower(h[i + j]) == n[j])
                ++j;
            if (j == m)
                return 1;
        }
        return 0;
    }

    // One step of a wildcard pattern over ASCII: "*", or the characters that
    // one character of the text may be, either case of a letter included.
    struct GlobStep
    {
        bool star = false;
        quint64 bits[2] = {0, 0};
        void add(char16_t c) { bits[c >> 6] |= quint64(1) << (c & 63); }
        bool has(char16_t c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
    };

private:
    static char16_t lower(char16_t c) { return char16_t(c - u'A') < 26 ? char16_t(c + 32) : c; }
    bool matchGlob(const char16_t *h, qsizetype size) const;

    QString m_needle; // lower-cased
    bool m_wildcard = false;
    QRegularExpression m_pattern; // when m_wildcard
    // When m_wildcard and the pattern is all ASCII, the same pattern with "*"
    // at both ends, for texts that are all ASCII too: the expression's answer
    // without its per-text match object.
    std::vector<GlobStep> m_glob;
    bool m_shiftAnd = false;
    quint64 m_last = 0;
    quint64 m_masks[128] = {};
};

// The values of the row a filter is testing, read once however many of its
// conditions look at the same column and role. It lives while the filter
// tests that one index.
class GridFilterRowScope
{
public:
    GridFilterRowScope(GridFilter *filter, const QModelIndex &index);
    ~GridFilterRowScope();
    GridFilterRowScope(const GridFilterRowScope &) = delete;
    GridFilterRowScope &operator=(const GridFilterRowScope &) = delete;

    // The scope of that filter when it is testing exactly that index.
    static GridFilterRowScope *current(const GridFilter *filter, const QModelIndex &index);
    // The row's value, or nullptr when the column has no binding.
    const QVariant *value(int column, int role);

private:
    struct Entry
    {
        int column;
        int role;
        bool bound;
        QVariant value;
    };
    GridFilter *m_filter;
    const QModelIndex &m_index;
    GridFilterRowScope *m_outer;
    QVarLengthArray<Entry, 4> m_entries;
};

// The process-wide registry of condition prototypes; it lives as a child of
// the application object and forgets itself when that goes.
class GridFilterConditionFactory : public QObject
{
public:
    static GridFilterConditionFactory *instance(bool create);
    ~GridFilterConditionFactory() override;

    void set(const QString &name, GridFilterCondition *prototype);
    const GridFilterCondition *find(const QString &name) const;

private:
    explicit GridFilterConditionFactory(QObject *parent);
    QHash<QString, GridFilterCondition *> m_prototypes;
};

#endif // GRIDFILTER_P_H
