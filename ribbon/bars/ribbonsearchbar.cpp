#include "ribbonsearchbar.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include "dpihelpers.h"
#include "popupmenu.h"
#include "ribbonmenucommand_p.h"
#include "segoemdl2font.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVariantAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>
#include <vector>

namespace {
bool isSeparator(QChar c);
const char *const InvisibleActionProperty = "__orv_Action_Invisible";
const int AnimationDuration = 250;
}

// The popup under the field.
class RibbonSearchBarPopup : public PopupMenu
{
public:
    explicit RibbonSearchBarPopup(RibbonSearchBar *bar)
        : PopupMenu(bar)
        , m_searchBar(bar)
        , m_commands(this)
    {
        setWindowFlags(Qt::Popup);
    }

    QSize sizeHint() const override
    {
        if (m_updating)
            return size();
        QSize size = PopupMenu::sizeHint();
        if (minimumWidth() > 0)
            size.setWidth(qMin(size.width(), 3 * minimumWidth()));
        return size;
    }

    QLineEdit *m_searchBar;
    bool m_updating = false;

protected:
    bool event(QEvent *event) override;
    // A chosen command or help request may delete the ribbon and with it
    // this popup: it runs after the click.
    void mousePressEvent(QMouseEvent *event) override
    {
        QPointer<QMenu> guard(this);
        PopupMenu::mousePressEvent(event);
        if (guard != nullptr)
            m_commands.pressed(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_commands.release(event))
            searchFinished();
        else
            PopupMenu::mouseReleaseEvent(event);
    }
    void searchFinished();

private:
    RibbonMenuCommand m_commands;
};

class RibbonSearchBarPrivate : public QObject
{
public:
    ORV_DECLARE_PUBLIC(RibbonSearchBar)
    explicit RibbonSearchBarPrivate(RibbonSearchBar *bar)
        : QObject(nullptr)
        , orv_q_ptr(bar)
    {
    }
    ~RibbonSearchBarPrivate() override;

    // Per key, in key order: its case-folded form (searched case-sensitively,
    // which is much cheaper per keystroke than folding both sides each
    // time), its actions as places in m_indexedActions, and where its first
    // and last path separators stand (-1 without any).
    struct IndexEntry
    {
        QString key;
        QString folded;
        QVarLengthArray<int, 2> actions;
        int firstSeparator = -1;
        int lastSeparator = -1;
        // Simple case folding keeps the length; where it would not, the
        // key is searched as written, case-insensitively.
        bool foldedUsable = true;
    };

    static RibbonSearchBarPrivate *get(RibbonSearchBar *bar) { return bar->orv_d_ptr; }
    void init(RibbonBar *ribbonBar);
    // A command chosen from the popup: the field empties and the keyboard
    // goes back to where the user was before the search.
    void commandChosen();
    QList<QAction *> ribbonActions();
    void rebuildIndex();
    QList<QAction *> findActions(const QString &text);
    bool matchesPlain(const IndexEntry &entry, const QString &text, const QString &folded) const;
    void markIndexDirty();
    void updatePopup(const QString &text);
    void updateWidth(bool animate);
    // The ribbon lost a page, group or action: the open popup offers only
    // what it still holds.
    void ribbonChanged();
    bool eventFilter(QObject *object, QEvent *event) override;

    RibbonSearchBar *orv_q_ptr;
    QPointer<RibbonBar> m_ribbonBar;
    RibbonSearchBarPopup *m_popup = nullptr;
    bool m_compact = false;
    bool m_popupRequested = false;
    bool m_helpEnabled = true;
    QString m_helpText;
    int m_maxSearchItemCount = 40;
    QVariantAnimation *m_animation = nullptr;
    QList<QAction *> m_suggestedActions;
    // The query the popup lists, and the ribbon's parts it watches for removals.
    QString m_popupText;
    QList<QPointer<QObject>> m_watched;
    bool m_changePending = false;
    QAction *m_actionsHeader = nullptr;
    QAction *m_helpHeader = nullptr;
    QAction *m_suggestionsHeader = nullptr;
    QAction *m_helpItem = nullptr;
    QIcon m_icon;
    std::vector<IndexEntry> m_index;
    QList<QPointer<QAction>> m_indexedActions;
    bool m_indexDirty = true;
    // The previous plain query (folded) and the entries a query containing
    // it can still match: the ones it matched and every key with a path
    // separator (those are not monotonic in the query). Valid only when the
    // previous scan went over all entries.
    QString m_lastQuery;
    std::vector<int> m_lastCandidates;
    bool m_lastComplete = false;
    // Marks of the actions already listed by the current query.
    std::vector<quint32> m_seen;
    quint32 m_seenStamp = 0;
    // Where the focus was before the field took it.
    QPointer<QWidget> m_focusBefore;
    // Words left from an abandoned search: the next click selects them, so
    // that the next search replaces them.
    bool m_selectOnPress = false;
};

void RibbonSearchBarPopup::searchFinished()
{
    RibbonSearchBarPrivate::get(static_cast<RibbonSearchBar *>(m_searchBar))->commandChosen();
}

void RibbonSearchBarPrivate::commandChosen()
{
    RibbonSearchBar &q = orv_p();
    q.clear();
    m_selectOnPress = false;
    const QPointer<QWidget> target = m_focusBefore;
    QWidget *focus = QApplication::focusWidget();
    const bool held = focus == nullptr || focus == &q || (m_popup != nullptr && (focus == m_popup || m_popup->isAncestorOf(focus)));
    if (held && target != nullptr && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

RibbonSearchBarPrivate::~RibbonSearchBarPrivate()
{
    delete m_actionsHeader;
    delete m_helpHeader;
    delete m_helpItem;
    delete m_suggestionsHeader;
    delete m_popup;
    delete m_animation;
}

void RibbonSearchBarPrivate::init(RibbonBar *ribbonBar)
{
    RibbonSearchBar &q = orv_p();
    m_ribbonBar = ribbonBar;
    q.setPlaceholderText(RibbonBar::tr_compatible("Search..."));
    m_icon = SegoeMDL2Font::icon(SegoeMDL2Font::Search, QColor());
    m_animation = new QVariantAnimation;
    connect(&q, &QLineEdit::textEdited, &q, &RibbonSearchBar::showPopup);
    connect(&q, &QLineEdit::textEdited, this, [this] { m_selectOnPress = false; });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        RibbonSearchBar &bar = orv_p();
        // The ribbon holds the focus itself only while its key tips show.
        if (now != &bar || old == nullptr || old == &bar || old == m_ribbonBar || old->window() != bar.window())
            return;
        if (m_popup == nullptr || (old != m_popup && !m_popup->isAncestorOf(old)))
            m_focusBefore = old;
    });
    connect(m_animation, &QVariantAnimation::finished, &q, &RibbonSearchBar::animationFinished);
    connect(m_animation, &QVariantAnimation::valueChanged, &q, &RibbonSearchBar::animationValueChanged);
    m_actionsHeader = new QAction(RibbonBar::tr_compatible("Actions"), &q);
    m_actionsHeader->setSeparator(true);
    m_helpHeader = new QAction(RibbonBar::tr_compatible("Help"), &q);
    m_helpHeader->setSeparator(true);
    m_helpItem = new QAction(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(1170), QColor()), QString(), &q);
    connect(m_helpItem, &QAction::triggered, &q, &RibbonSearchBar::helpClicked);
    m_suggestionsHeader = new QAction(RibbonBar::tr_compatible("Suggested Actions"), &q);
    m_suggestionsHeader->setSeparator(true);
}

void RibbonSearchBarPrivate::markIndexDirty()
{
    m_indexDirty = true;
}

QList<QAction *> RibbonSearchBarPrivate::ribbonActions()
{
    for (const QPointer<QObject> &object : std::as_const(m_watched)) {
        if (object != nullptr)
            object->removeEventFilter(this);
    }
    m_watched.clear();
    const auto watch = [this](QObject *object) {
        if (object == nullptr)
            return;
        object->installEventFilter(this);
        m_watched.append(object);
    };
    QList<QAction *> actions;
    if (RibbonBar *bar = m_ribbonBar) {
        const auto collect = [&actions](const QList<QAction *> &list) {
            for (QAction *action : list) {
                if (!action->property(InvisibleActionProperty).isValid())
                    actions.append(action);
            }
        };
        // Pages leave the page parent, groups their page, actions their group.
        watch(RibbonBarPrivate::get(bar)->pageParent());
        if (RibbonQuickAccessBar *quick = bar->quickAccessBar()) {
            watch(quick);
            collect(quick->actions());
        }
        for (int i = 0; i < bar->pageCount(); ++i) {
            RibbonPage *page = bar->page(i);
            if (page == nullptr)
                continue;
            watch(page);
            // Commands of a page or group the user cannot open now, such as
            // a hidden contextual page, are not offered.
            if (!page->isVisible() || (!page->contextTitle().isEmpty() && !bar->isContextualTabsVisible()))
                continue;
            for (int j = 0; j < page->groupCount(); ++j) {
                watch(page->group(j));
                if (!page->group(j)->isHidden())
                    collect(page->group(j)->actions());
            }
        }
    }
    return actions;
}

bool RibbonSearchBarPrivate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::ChildRemoved || event->type() == QEvent::ActionRemoved) {
        m_indexDirty = true;
        // Once the removal is complete: a page or group leaves from inside
        // its own destruction.
        if (!m_changePending && m_popup != nullptr && m_popup->isVisible()) {
            m_changePending = true;
            QMetaObject::invokeMethod(this, &RibbonSearchBarPrivate::ribbonChanged, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(object, event);
}

void RibbonSearchBarPrivate::ribbonChanged()
{
    m_changePending = false;
    if (m_popup != nullptr && m_popup->isVisible())
        updatePopup(m_popupText);
}

void RibbonSearchBarPrivate::rebuildIndex()
{
    const QList<QAction *> actions = ribbonActions();

    // The same actions, none changed since: the index stands.
    if (!m_indexDirty && actions.size() == m_indexedActions.size()) {
        bool same = true;
        for (qsizetype i = 0; same && i < actions.size(); ++i)
            same = m_indexedActions.at(i).data() == actions.at(i);
        if (same)
            return;
    }

    for (const QPointer<QAction> &action : std::as_const(m_indexedActions)) {
        if (action != nullptr)
            disconnect(action, &QAction::changed, this, &RibbonSearchBarPrivate::markIndexDirty);
    }
    m_indexedActions.clear();
    m_index.clear();
    m_lastComplete = false;
    m_lastCandidates.clear();
    m_indexDirty = false;

    struct Key
    {
        QString text;
        int action;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(actions.size()) * 2);
    m_indexedActions.reserve(actions.size());
    for (QAction *action : std::as_const(actions)) {
        const int id = int(m_indexedActions.size());
        m_indexedActions.append(action);
        connect(action, &QAction::changed, this, &RibbonSearchBarPrivate::markIndexDirty);
        const QString text = action->text();
        if (!text.isEmpty())
            keys.push_back({ text, id });
        const QString toolTip = action->toolTip();
        if (!toolTip.isEmpty())
            keys.push_back({ toolTip, id });
    }
    // Stable: one key's actions keep the order they were met in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) { return a.text < b.text; });
    for (const Key &k : keys) {
        if (m_index.empty() || m_index.back().key != k.text) {
            IndexEntry entry;
            entry.key = k.text;
            entry.folded = k.text.toCaseFolded();
            entry.foldedUsable = entry.folded.size() == entry.key.size();
            for (qsizetype i = 0; i < entry.key.size(); ++i) {
                if (isSeparator(entry.key.at(i))) {
                    if (entry.firstSeparator < 0)
                        entry.firstSeparator = int(i);
                    entry.lastSeparator = int(i);
                }
            }
            m_index.push_back(std::move(entry));
        }
        m_index.back().actions.append(k.action);
    }
    m_seen.assign(size_t(m_indexedActions.size()), 0);
    m_seenStamp = 0;
}

namespace {

// Whether "*text*" as a file-name wildcard matches the key, for a text
// without wildcard characters: some occurrence of the text has no path
// separator before or after it. Answers as the expression would, without
// running one per key.
bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
#else
    return c == QLatin1Char('/');
#endif
}

bool containsOutsideSeparators(QStringView key, int first, int last, QStringView text, Qt::CaseSensitivity cs)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = key.indexOf(text, from, cs);
        if (i < 0)
            return false;
        if (first < 0 || (i <= first && i + text.size() > last))
            return true;
        if (i > first)
            return false;
        from = i + 1;
    }
}

bool hasWildcards(const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') || c == QLatin1Char(']')
            || c == QLatin1Char('\\'))
            return true;
    }
    return false;
}

} // namespace

bool RibbonSearchBarPrivate::matchesPlain(const IndexEntry &entry, const QString &text,
                                          const QString &folded) const
{
    if (entry.foldedUsable && folded.size() == text.size())
        return containsOutsideSeparators(entry.folded, entry.firstSeparator, entry.lastSeparator, folded,
                                         Qt::CaseSensitive);
    return containsOutsideSeparators(entry.key, entry.firstSeparator, entry.lastSeparator, text, Qt::CaseInsensitive);
}

QList<QAction *> RibbonSearchBarPrivate::findActions(const QString &text)
{
    QList<QAction *> result;
    if (text.isEmpty())
        return result;
    if (m_indexDirty)
        rebuildIndex();
    const bool plain = !hasWildcards(text);
    const QString folded = plain ? text.toCaseFolded() : QString();
    const QRegularExpression expression(
        plain ? QString() : QRegularExpression::wildcardToRegularExpression(QStringLiteral("*%1*").arg(text)),
        QRegularExpression::CaseInsensitiveOption);

    // Typing on narrows the previous answer: only what it kept is searched.
    const bool narrowing = plain && m_lastComplete && folded.contains(m_lastQuery);
    std::vector<int> candidates;
    if (plain)
        candidates.reserve(narrowing ? m_lastCandidates.size() : m_index.size());
    const size_t count = narrowing ? m_lastCandidates.size() : m_index.size();

    if (++m_seenStamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_seenStamp = 1;
    }
    const int limit = m_maxSearchItemCount;
    const qsizetype wanted = limit < 0 ? qsizetype(m_indexedActions.size()) : qsizetype(limit);
    result.reserve(qMin(wanted, qsizetype(count)));
    // Raw views: this loop runs for every key on every keystroke.
    const IndexEntry *entries = m_index.data();
    const int *order = narrowing ? m_lastCandidates.data() : nullptr;
    const QPointer<QAction> *actions = m_indexedActions.constData();
    quint32 *seen = m_seen.data();
    const quint32 stamp = m_seenStamp;
    const bool foldedQuery = plain && folded.size() == text.size();
    bool complete = true;
    for (size_t n = 0; n < count; ++n) {
        const int index = order != nullptr ? order[n] : int(n);
        const IndexEntry &entry = entries[index];
        bool matched;
        if (!plain) {
            matched = expression.match(entry.key).hasMatch();
        } else if (foldedQuery && entry.foldedUsable && entry.firstSeparator < 0) {
            matched = QStringView(entry.folded).indexOf(QStringView(folded)) >= 0;
            if (matched)
                candidates.push_back(index);
        } else {
            matched = matchesPlain(entry, text, folded);
            candidates.push_back(index);
        }
        if (!matched)
            continue;
        for (int id : entry.actions) {
            // The limit holds exactly, also inside one key's list.
            if (limit != -1 && result.size() >= limit)
                break;
            QAction *action = actions[id].data();
            if (action != nullptr && seen[id] != stamp) {
                seen[id] = stamp;
                result.append(action);
            }
        }
        if (limit != -1 && result.size() >= limit) {
            complete = n + 1 == count;
            break;
        }
    }
    m_lastComplete = plain && complete;
    if (m_lastComplete) {
        m_lastQuery = folded;
        m_lastCandidates.swap(candidates);
    }
    return result;
}

void RibbonSearchBarPrivate::updatePopup(const QString &text)
{
    RibbonSearchBar &q = orv_p();
    m_popupRequested = false;
    m_popupText = text;
    if (m_popup == nullptr) {
        m_popup = new RibbonSearchBarPopup(&q);
        m_popup->addAction(m_actionsHeader);
    }
    if (!m_popup->isVisible()) {
        rebuildIndex();
        m_popup->setFocusProxy(nullptr);
        m_popup->setFocusPolicy(Qt::NoFocus);
        m_popup->setFocusProxy(&q);
    }
    m_popup->m_updating = true;
    const QList<QAction *> snapshot = m_popup->actions();
    const QList<QAction *> found = findActions(text);
    const QList<QAction *> suggested = m_suggestedActions;
    // Sets, not list look-ups: with thousands of matches a keystroke would
    // otherwise compare every listed action with every found one.
    const QSet<QAction *> foundSet(found.cbegin(), found.cend());
    const QSet<QAction *> snapshotSet(snapshot.cbegin(), snapshot.cend());
    for (QAction *action : snapshot) {
        if (foundSet.contains(action) || action == m_actionsHeader)
            continue;
        if (!text.isEmpty()) {
            if (action == m_helpHeader || action == m_helpItem)
                continue;
        } else if (action == m_suggestionsHeader || suggested.contains(action)) {
            continue;
        }
        m_popup->removeAction(action);
    }
    const bool helpListed = m_popup->actions().contains(m_helpHeader);
    for (QAction *action : found) {
        if (snapshotSet.contains(action))
            continue;
        if (helpListed)
            m_popup->insertAction(m_helpHeader, action);
        else
            m_popup->addAction(action);
    }
    const bool helpOffered = m_helpEnabled && !text.isEmpty();
    if (!helpOffered) {
        m_popup->removeAction(m_helpHeader);
        m_popup->removeAction(m_helpItem);
        m_helpText.clear();
    } else {
        if (!snapshotSet.contains(m_helpHeader)) {
            m_popup->addAction(m_helpHeader);
            m_popup->addAction(m_helpItem);
            m_helpHeader->setEnabled(true);
            m_helpHeader->setVisible(true);
            m_helpItem->setEnabled(true);
            m_helpItem->setVisible(true);
        }
        m_helpItem->setText(QStringLiteral("%1 \"%2\"").arg(RibbonBar::tr_compatible("Get help with"), text));
        m_helpText = text;
    }
    if (text.isEmpty()) {
        m_popup->removeAction(m_suggestionsHeader);
        m_popup->addAction(m_suggestionsHeader);
        for (QAction *action : suggested) {
            m_popup->removeAction(action);
            m_popup->addAction(action);
        }
    }
    m_popup->m_updating = false;

    if (helpOffered || !found.isEmpty() || !suggested.isEmpty()) {
        m_popup->setMinimumWidth(q.width());
        const QSize hint = m_popup->sizeHint();
        const QPoint global = q.mapToGlobal(QPoint(0, 0));
        const QRect screen = orv_screenGeometry(global, &q);
        QRect r(global.x(), global.y() + q.height(), qMax(hint.width(), q.width()), hint.height());
        // Below the field where the results fit; above it where there is more
        // room, or a field at the screen's bottom would show none of them.
        const int below = screen.bottom() - r.top() + 1;
        const int above = global.y() - screen.top();
        if (hint.height() > below && above > below) {
            r.setHeight(qMin(hint.height(), above));
            r.moveBottom(global.y() - 1);
        } else if (r.bottom() > screen.bottom()) {
            r.setBottom(screen.bottom());
        }
        m_popup->setGeometry(r);
        if (!m_popup->isVisible())
            m_popup->show();
        q.setFocus(Qt::OtherFocusReason);
    } else {
        m_popup->hide();
    }
}

void RibbonSearchBarPrivate::updateWidth(bool animate)
{
    RibbonSearchBar &q = orv_p();
    const int h = q.sizeHint().height();
    const QRect full(0, 0, m_compact ? 7 * h : 20 * h, h);
    QRect collapsed(0, 0, int(1.5 * h), h);
    if (!m_compact || (m_popup != nullptr && m_popup->isVisible()))
        collapsed = full;
    m_animation->stop();
    if (q.hasFocus()) {
        m_animation->setStartValue(collapsed);
        m_animation->setEndValue(full);
        m_animation->setEasingCurve(QEasingCurve::OutExpo);
    } else {
        m_animation->setStartValue(full);
        m_animation->setEndValue(collapsed);
        m_animation->setEasingCurve(QEasingCurve::InExpo);
    }
    if (animate && collapsed != full) {
        m_animation->setDuration(AnimationDuration);
        m_animation->start();
    } else {
        q.animationFinished();
    }
}

bool RibbonSearchBarPopup::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Through the results, as in any list of them; the typing stays
            // in the field.
            return PopupMenu::event(event);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (activeAction() != nullptr && m_commands.key(key)) {
                searchFinished();
                return true;
            }
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (key->modifiers() & Qt::ControlModifier)
                return false;
            break;
        default:
            break;
        }
        QPointer<RibbonSearchBarPopup> guard(this);
        key->setAccepted(false);
        QCoreApplication::sendEvent(m_searchBar, key);
        if (guard.isNull())
            return true;
        const bool accepted = key->isAccepted();
        if (accepted || !isVisible()) {
            QWidget *proxy = focusProxy();
            if (proxy == nullptr || !proxy->hasFocus())
                hide();
            if (accepted)
                return true;
        }
        if (key->matches(QKeySequence::Cancel) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)))
            hide();
        return true;
    }
    if (event->type() == QEvent::Hide) {
        // The query stays in the field when the popup closes without a
        // command: the user's words are not thrown away.
        setFocusProxy(nullptr);
    }
    return PopupMenu::event(event);
}

// --- RibbonSearchBar ---

RibbonSearchBar::RibbonSearchBar(RibbonBar *ribbonBar)
    : QLineEdit(nullptr)
    , orv_d_ptr(new RibbonSearchBarPrivate(this))
{
    orv_d().init(ribbonBar);
    setAttribute(Qt::WA_NoSystemBackground);
    setHelpEnabled(true);
}

RibbonSearchBar::~RibbonSearchBar()
{
    RibbonSearchBarPrivate *d = orv_d_ptr;
    orv_d_ptr = nullptr;
    d->m_animation->stop();
    delete d;
}

void RibbonSearchBar::addSuggestedAction(QAction *action)
{
    RibbonSearchBarPrivate *d = &orv_d();
    if (action == nullptr || d->m_suggestedActions.contains(action))
        return;
    d->m_suggestedActions.append(action);
    // The application owns its suggestions and may delete them.
    connect(action, &QObject::destroyed, d, [d, action] { d->m_suggestedActions.removeAll(action); });
}

void RibbonSearchBar::removeSuggestedAction(QAction *action)
{
    RibbonSearchBarPrivate *d = &orv_d();
    if (!d->m_suggestedActions.removeAll(action))
        return;
    disconnect(action, &QObject::destroyed, d, nullptr);
}

const QList<QAction *> &RibbonSearchBar::suggestedActions() const
{
    return orv_d().m_suggestedActions;
}

void RibbonSearchBar::setMaxSearchItemCount(int count)
{
    orv_d().m_maxSearchItemCount = count;
}

int RibbonSearchBar::maxSearchItemCount() const
{
    return orv_d().m_maxSearchItemCount;
}

void RibbonSearchBar::setHelpEnabled(bool enabled)
{
    orv_d().m_helpEnabled = enabled;
}

bool RibbonSearchBar::isHelpEnabled() const
{
    return orv_d().m_helpEnabled;
}

bool RibbonSearchBar::isCompact() const
{
    return orv_d().m_compact;
}

void RibbonSearchBar::setCompact(bool compact)
{
    orv_d().m_compact = compact;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    orv_d().updateWidth(false);
}

const QIcon &RibbonSearchBar::icon() const
{
    return orv_d().m_icon;
}

QList<QAction *> RibbonSearchBar::findActions(const QString &text) const
{
    auto &d = const_cast<RibbonSearchBarPrivate &>(orv_d());
    if (d.m_popup == nullptr || !d.m_popup->isVisible())
        d.rebuildIndex();
    return d.findActions(text);
}

QWidget *RibbonSearchBar::popup() const
{
    return orv_d().m_popup;
}

QSize RibbonSearchBar::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    size.rwidth() *= 2;
    return size;
}

void RibbonSearchBar::showPopup(const QString &text)
{
    orv_d().updatePopup(text);
}

void RibbonSearchBar::closePopup()
{
    if (orv_d().m_popup != nullptr)
        orv_d().m_popup->hide();
}

void RibbonSearchBar::animationFinished()
{
    if (orv_d_ptr == nullptr)
        return;
    RibbonSearchBarPrivate &d = orv_d();
    setReadOnly(!hasFocus() && d.m_compact);
    setMaximumWidth(d.m_animation->endValue().toRect().width());
    if (QWidget *parent = parentWidget()) {
        if (parent->layout() != nullptr)
            parent->layout()->invalidate();
    }
    if (d.m_popupRequested)
        QMetaObject::invokeMethod(this, "showPopup", Qt::QueuedConnection, Q_ARG(QString, QString()));
}

void RibbonSearchBar::animationValueChanged(const QVariant &value)
{
    if (orv_d_ptr == nullptr)
        return;
    setMaximumWidth(value.toRect().width());
    if (QWidget *parent = parentWidget()) {
        if (parent->layout() != nullptr)
            parent->layout()->invalidate();
    }
}

void RibbonSearchBar::helpClicked()
{
    if (!orv_d().m_helpText.isEmpty())
        Q_EMIT showHelp(orv_d().m_helpText);
}

void RibbonSearchBar::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    RibbonSearchBarPrivate &d = orv_d();
    if (d.m_selectOnPress) {
        d.m_selectOnPress = false;
        selectAll();
    }
    d.m_popupRequested = true;
    if (d.m_animation->state() != QAbstractAnimation::Running)
        animationFinished();
}

void RibbonSearchBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    RibbonSearchBarPrivate &d = orv_d();
    if (d.m_popup != nullptr && d.m_popup->isVisible())
        d.m_popup->hide();
    else if (d.m_compact)
        focusNextChild();
    // The words stay, selected: typing or a click starts a new search.
    if (!text().isEmpty()) {
        selectAll();
        d.m_selectOnPress = true;
    }
    event->accept();
}

void RibbonSearchBar::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The field takes what is typed as soon as it has the keyboard, not only
    // once it has grown to its full width.
    setReadOnly(false);
    // Words left from an earlier search are selected when the field next
    // takes the focus (the popup closing hands it back: no new search).
    if (!text().isEmpty() && event->reason() != Qt::PopupFocusReason
        && event->reason() != Qt::ActiveWindowFocusReason) {
        selectAll();
        orv_d().m_selectOnPress = event->reason() == Qt::MouseFocusReason;
    }
    orv_d().updateWidth(true);
}

void RibbonSearchBar::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    orv_d().updateWidth(true);
}

void RibbonSearchBar::paintEvent(QPaintEvent *event)
{
    RibbonSearchBarPrivate &d = orv_d();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const bool expanded =
        hasFocus() || !d.m_compact || d.m_animation->state() == QAbstractAnimation::Running;
    QColor pen;
    if (expanded) {
        pen = palette().color(QPalette::PlaceholderText);
        QLineEdit::paintEvent(event);
    } else {
        pen = palette().color(QPalette::WindowText);
    }
    QPainter painter(this);
    painter.setPen(pen);
    const int lw = option.lineWidth;
    const QRect r = option.rect.adjusted(lw, lw, -lw, -lw);
    QRect square = QStyle::alignedRect(option.direction, Qt::AlignRight | Qt::AlignVCenter,
                                       QSize(r.height(), r.height()), r);
    square.adjust(lw, lw, -lw, -lw);
    d.m_icon.paint(&painter, square, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
}

void RibbonSearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
