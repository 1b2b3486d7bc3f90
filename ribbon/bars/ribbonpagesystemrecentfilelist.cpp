/*
 * Shows a captioned list of recent files as up to nine menu-like rows, for use inside a system
 * menu or on a backstage page. A list of paths becomes a fresh set of QAction entries owned by the
 * widget; a lazy layout turns these into rectangles, which painting, hit testing, the size hint
 * and the keyboard all read. Mouse and keys share one highlighted entry, and both end in the same
 * step, which closes the surrounding menu or backstage and then emits the chosen path from the
 * event loop. Changing the entries or the widget's size marks the layout stale, and the next
 * reader rebuilds it.
 */
#include "ribbonpagesystemrecentfilelist.h"

#include "ribbonbackstageview_p.h"
#include "ribbonbar.h"
#include "ribbonsystemmenu.h"

#include "commonstyle.h"
#include "ribbonsystempageoption.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>

namespace {
// Entries are numbered from 1 and the number is the mnemonic, so nine is the most that single
// digits can tell apart: a tenth entry, "&10", would answer to the key 1 as well.
const int MaxRecentFiles = 9;

// What an entry shows of a path: the file's name, a folder's own name, the
// path itself for a root; written as it is, "&" being the menu's mnemonic mark.
QString entryName(const QString &path)
{
    // QFileInfo gives an empty file name for a path that ends in a slash, so "/srv/docs/" goes
    // through the branch below and yields "docs". A plain "/srv/R&D.txt" skips it and comes out as
    // "R&&D.txt".
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        QString folder = QDir::fromNativeSeparators(path);
        // Stops at one character so that the root "/" isn't chopped to nothing; its file name is
        // still empty and the whole path is shown.
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        name = QFileInfo(folder).fileName();
        if (name.isEmpty())
            name = QDir::toNativeSeparators(path);
    }
    return name.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

class RibbonPageSystemRecentFileListPrivate
{
public:
    ORV_DECLARE_PUBLIC(RibbonPageSystemRecentFileList)
    explicit RibbonPageSystemRecentFileListPrivate(RibbonPageSystemRecentFileList *list)
        : orv_q_ptr(list)
    {
    }

    void updateLayout();
    QRect rectOf(const QAction *action);
    void setCurrentAction(QAction *action);
    void choose(QAction *action);
    RibbonBackstageView *enclosingBackstage() const;
    void initItemOption(QStyleOptionMenuItem *option, const QAction *action) const;
    QAction *actionAt(const QPoint &pos);

    RibbonPageSystemRecentFileList *orv_q_ptr;
    // Set when entries or the widget's size change, cleared by updateLayout(). Code that reads
    // m_rects calls updateLayout() first, or the rectangles may belong to entries that have since
    // been replaced.
    bool m_dirty = true;
    bool m_pressed = false;
    // The highlighted entry, or null. It points into m_entries, so it has to be cleared before
    // those actions are deleted.
    QAction *m_currentAction = nullptr;
    QList<QAction *> m_entries;
    bool m_hasCheckableItems = false;
    // Parallel to m_entries once laid out: the same index means the same entry. A null rectangle
    // marks an entry that takes no space, and painting, hit testing and keys skip it.
    QList<QRect> m_rects;
};

// Works in two passes: the first measures the visible entries at the origin, the second stacks
// them below the caption and gives them a common width. Returns at once while the layout is
// current, so callers can use it freely.
void RibbonPageSystemRecentFileListPrivate::updateLayout()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    RibbonPageSystemRecentFileList &q = orv_p();
    // Starts with null rectangles for all entries, so hidden ones need no further handling and the
    // early return below still leaves a list that matches m_entries in length.
    m_rects = QList<QRect>(m_entries.size());
    int last = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i)->isVisible())
            last = i;
    }
    if (last < 0)
        return;
    QStyleOption option;
    option.initFrom(&q);
    QStyle *style = q.style();
    const int hmargin = style->pixelMetric(QStyle::PM_MenuHMargin, &option, &q);
    const int vmargin = style->pixelMetric(QStyle::PM_MenuVMargin, &option, &q);
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, &q);
    const QRect caption = style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &option, &q);
    const QFontMetrics fm = q.fontMetrics();
    for (int i = 0; i <= last; ++i) {
        QAction *action = m_entries.at(i);
        if (!action->isVisible())
            continue;
        QStyleOptionMenuItem item;
        initItemOption(&item, action);
        const QFontMetrics ifm(item.font);
        // The height is the larger of the widget's font and the entry's own, so an entry with a
        // small font doesn't get a lower text line than the list's font needs.
        const QSize textSize(ifm.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, action->text()).width(),
                             qMax(fm.height(), ifm.height()));
        const QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &item, textSize, &q);
        if (!size.isEmpty())
            m_rects[i] = QRect(QPoint(0, 0), size);
    }
    // QRect::bottom() is the last row inside the rectangle, so this leaves three free rows. With a
    // caption on rows 0 to 24 the first entry starts at y = 28; if it is 22 high, the next starts
    // at 50.
    int y = caption.bottom() + 4;
    for (QRect &r : m_rects) {
        if (r.isNull())
            continue;
        r.translate(hmargin + panel, y);
        // Replaces the measured width, so the rows line up and react across the caption's width
        // and not just over their text. Only the height from the first pass survives.
        r.setWidth(caption.width() - panel - vmargin);
        y += r.height();
    }
}

// Gives a null rectangle for a null or foreign action as well as for a hidden entry. The cast only
// serves the pointer comparison in indexOf(); the action isn't changed.
QRect RibbonPageSystemRecentFileListPrivate::rectOf(const QAction *action)
{
    updateLayout();
    const int index = m_entries.indexOf(const_cast<QAction *>(action));
    return index >= 0 && index < m_rects.size() ? m_rects.at(index) : QRect();
}

QAction *RibbonPageSystemRecentFileListPrivate::actionAt(const QPoint &pos)
{
    if (!orv_p().rect().contains(pos))
        return nullptr;
    updateLayout();
    for (int i = 0; i < m_rects.size(); ++i) {
        if (!m_rects.at(i).isNull() && m_rects.at(i).contains(pos))
            return m_entries.at(i);
    }
    return nullptr;
}

// Repaints just the row that loses the highlight and the one that gains it. Null removes the
// highlight.
void RibbonPageSystemRecentFileListPrivate::setCurrentAction(QAction *action)
{
    if (m_currentAction == action)
        return;
    RibbonPageSystemRecentFileList &q = orv_p();
    if (m_currentAction != nullptr)
        q.update(rectOf(m_currentAction));
    m_currentAction = action;
    if (action != nullptr)
        q.update(rectOf(action));
}

void RibbonPageSystemRecentFileListPrivate::choose(QAction *action)
{
    RibbonPageSystemRecentFileList &q = orv_p();
    // Copied before anything is closed: the signal is emitted later, and by then a new recent file
    // list may have deleted this action.
    const QString path = action->data().toString();
    if (RibbonBackstageView *backstage = enclosingBackstage()) {
        // In a backstage page the list closes the backstage, not the page
        // it stands on; the focus goes back to where it was on the close.
        RibbonBackstageViewPrivate::get(backstage)->close();
    } else if (QWidget *menu = q.parentWidget()) {
        menu->hide();
    }
    // Announced once the click or key has been handled: the receiver may
    // close the window and this list with it.
    const QPointer<RibbonPageSystemRecentFileList> list(&q);
    QMetaObject::invokeMethod(
        &q,
        [list, path] {
            if (list != nullptr)
                Q_EMIT list->openRecentFile(path);
        },
        Qt::QueuedConnection);
}

// Walks up from the parent and lets the nearest match decide. A system menu found first gives null
// even if a backstage lies further out, so choose() then hides the list's parent instead of
// closing the backstage.
RibbonBackstageView *RibbonPageSystemRecentFileListPrivate::enclosingBackstage() const
{
    for (QWidget *w = orv_p().parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<RibbonSystemMenu *>(w) != nullptr)
            return nullptr;
        if (auto *view = qobject_cast<RibbonBackstageView *>(w))
            return view;
    }
    return nullptr;
}

// Used for both measuring and painting, so a row is sized with the same font, icon and check
// settings it is drawn with. The caller sets the row's rectangle when it paints.
void RibbonPageSystemRecentFileListPrivate::initItemOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    const RibbonPageSystemRecentFileList &q = orv_p();
    option->initFrom(&q);
    option->palette = q.palette();
    // initFrom() copies the whole widget's state, such as focus and hover, which would otherwise
    // show on every row. The state is rebuilt from the entry alone.
    option->state = QStyle::State_None;
    if (q.isEnabled() && action->isEnabled())
        option->state |= QStyle::State_Enabled;
    // Attributes set on the action's own font win; the rest come from the list's font.
    option->font = action->font().resolve(q.font());
    option->fontMetrics = QFontMetrics(option->font);
    if (action == m_currentAction) {
        option->state |= QStyle::State_Selected;
        if (m_pressed)
            option->state |= QStyle::State_Sunken;
    }
    option->menuHasCheckableItems = m_hasCheckableItems;
    if (!action->isCheckable()) {
        option->checkType = QStyleOptionMenuItem::NotCheckable;
    } else {
        option->checkType = action->actionGroup() != nullptr && action->actionGroup()->isExclusive()
            ? QStyleOptionMenuItem::Exclusive
            : QStyleOptionMenuItem::NonExclusive;
        option->checked = action->isChecked();
    }
    option->menuItemType = QStyleOptionMenuItem::Normal;
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    QString text = action->text();
    // In menu item text a tab separates the label from the shortcut column. A text that already
    // has a tab keeps its own right-hand part.
    if (!text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    option->text = text;
    option->maxIconWidth = 0;
    option->menuRect = q.rect();
}

RibbonPageSystemRecentFileList::RibbonPageSystemRecentFileList(const QString &caption)
    : QWidget(nullptr)
    , orv_d_ptr(new RibbonPageSystemRecentFileListPrivate(this))
{
    // The window title doubles as the caption: paintEvent() reads it back for the frame.
    setWindowTitle(caption.isEmpty() ? RibbonBar::tr_compatible("Recent Documents") : caption);
    setAttribute(Qt::WA_MouseTracking);
    // A keyboard user reaches the list in a backstage page with Tab.
    setFocusPolicy(Qt::TabFocus);
}

RibbonPageSystemRecentFileList::~RibbonPageSystemRecentFileList()
{
    delete orv_d_ptr;
}

// Discards all entries and creates new, hidden and empty ones, even when the size stays the same,
// so action pointers obtained earlier become invalid. A size outside 0 to 9 is ignored and the old
// entries stay.
void RibbonPageSystemRecentFileList::setSize(int size)
{
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    if (size < 0 || size > MaxRecentFiles)
        return;
    // Must come before the deletion, or the highlight would point to a deleted action.
    d.m_currentAction = nullptr;
    const QList<QAction *> old = d.m_entries;
    d.m_entries.clear();
    for (QAction *action : old) {
        removeAction(action);
        delete action;
    }
    for (int i = 0; i < size; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        addAction(action);
        d.m_entries.append(action);
    }
    d.m_dirty = true;
}

int RibbonPageSystemRecentFileList::getSize() const
{
    return orv_d().m_entries.size();
}

QAction *RibbonPageSystemRecentFileList::getCurrentAction() const
{
    return orv_d().m_currentAction;
}

QRect RibbonPageSystemRecentFileList::actionRect(QAction *action) const
{
    return const_cast<RibbonPageSystemRecentFileListPrivate &>(orv_d()).rectOf(action);
}

// Rebuilds the entries from the paths in the given order. The text carries only the short name,
// while the full path travels in the action's data, where choose() picks it up.
void RibbonPageSystemRecentFileList::updateRecentFileActions(const QStringList &paths)
{
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    // An empty path names no file: it gets no entry.
    QStringList files;
    for (const QString &path : paths) {
        if (!path.isEmpty())
            files.append(path);
    }
    // More files than the list holds fill all of its entries.
    setSize(qMin(int(files.size()), MaxRecentFiles));
    const int count = qMin(int(files.size()), int(d.m_entries.size()));
    for (int i = 0; i < count; ++i) {
        QAction *action = d.m_entries.at(i);
        // For the first path "/srv/a.txt" this gives "&1  a.txt", with two spaces after the digit.
        // The two-argument arg() fills both places in one pass, so a file name that contains "%1"
        // is left as it is.
        const QString text = QStringLiteral("&%1").arg(i + 1)
            + QStringLiteral("%1 %2").arg(QStringLiteral(" "), entryName(files.at(i)));
        action->setText(text);
        action->setData(QVariant(files.at(i)));
        action->setVisible(true);
    }
    for (int i = count; i < d.m_entries.size(); ++i)
        d.m_entries.at(i)->setVisible(false);
    d.m_dirty = true;
    updateGeometry();
    update();
}

QSize RibbonPageSystemRecentFileList::sizeHint() const
{
    // Directly inside a system menu the list matches the height of the menu's own commands rather
    // than that of its entries.
    const auto *menu = qobject_cast<const RibbonSystemMenu *>(parentWidget());
    if (menu == nullptr) {
        // Elsewhere (a backstage page) the list asks for its caption and its
        // visible entries as they are laid out.
        auto &d = const_cast<RibbonPageSystemRecentFileListPrivate &>(orv_d());
        d.updateLayout();
        QStyleOption option;
        option.initFrom(this);
        const QRect caption =
            style()->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &option, this);
        int bottom = caption.bottom() + 1;
        for (const QRect &r : std::as_const(d.m_rects)) {
            if (!r.isNull())
                bottom = qMax(bottom, r.bottom() + 1);
        }
        return QSize(300, bottom + style()->pixelMetric(QStyle::PM_MenuVMargin, &option, this));
    }
    int bottom = -1;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        const QRect r = menu->actionGeometry(action);
        // One past the last row of the last action that has a geometry. If there is none the
        // height stays -1, which makes the returned size invalid.
        if (!r.isNull())
            bottom = r.y() + r.height();
    }
    return QSize(300, bottom);
}

void RibbonPageSystemRecentFileList::paintItems(QPainter *painter)
{
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    d.updateLayout();
    for (int i = 0; i < d.m_entries.size(); ++i) {
        const QRect r = d.m_rects.value(i);
        if (r.isNull())
            continue;
        // Replaces the clip of the row before, so drawing that overruns a row can't spill into its
        // neighbours.
        painter->setClipRect(r, Qt::ReplaceClip);
        QStyleOptionMenuItem option;
        d.initItemOption(&option, d.m_entries.at(i));
        option.rect = r;
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysRecentFileItem), &option, painter, this);
    }
}

void RibbonPageSystemRecentFileList::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void RibbonPageSystemRecentFileList::mouseReleaseEvent(QMouseEvent *event)
{
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    QAction *action = d.actionAt(event->position().toPoint());
    // The entry under the pointer must also be the highlighted one. If the arrow keys have moved
    // the highlight elsewhere since the last mouse move, a release chooses nothing.
    if (action != nullptr && action == d.m_currentAction) {
        d.choose(action);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RibbonPageSystemRecentFileList::mouseMoveEvent(QMouseEvent *event)
{
    if (!isVisible())
        return;
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    // Over the caption or a gap actionAt() gives null, which removes the highlight. Mouse tracking
    // is on, so this runs without a button held.
    d.setCurrentAction(d.actionAt(event->position().toPoint()));
}

// Tries Return, then the arrows, then mnemonics. Keys it has no use for are ignored, so they go on
// to the parent widget.
void RibbonPageSystemRecentFileList::keyPressEvent(QKeyEvent *event)
{
    RibbonPageSystemRecentFileListPrivate &d = orv_d();
    d.updateLayout();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        if (d.m_currentAction != nullptr)
            d.choose(d.m_currentAction);
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        event->accept();
        const int n = d.m_entries.size();
        if (n == 0)
            return;
        const bool allowDisabled = style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this) != 0;
        const bool wrap = style()->styleHint(QStyle::SH_Menu_SelectionWrap, nullptr, this) != 0;
        auto qualifies = [&](int i) {
            return !d.m_rects.value(i).isNull() && (d.m_entries.at(i)->isEnabled() || allowDisabled);
        };
        const int step = key == Qt::Key_Up ? -1 : 1;
        const int current = d.m_entries.indexOf(d.m_currentAction);
        // With no highlight yet, Down takes the first usable entry and Up the last.
        if (current < 0) {
            for (int k = 0; k < n; ++k) {
                const int i = step > 0 ? k : n - 1 - k;
                if (qualifies(i)) {
                    d.setCurrentAction(d.m_entries.at(i));
                    break;
                }
            }
            return;
        }
        int i = current;
        for (;;) {
            i += step;
            if (i < 0 || i >= n) {
                if (!wrap)
                    return;
                i = i < 0 ? n - 1 : 0;
            }
            // Back at the start means no other entry qualifies, and this ends the loop when
            // wrapping. With three entries, the last one current and Down pressed, the indexes
            // tried are 0 and 1, then 2 stops it.
            if (i == current)
                return;
            if (qualifies(i)) {
                d.setCurrentAction(d.m_entries.at(i));
                return;
            }
        }
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods == Qt::NoModifier || mods == Qt::AltModifier || mods == Qt::ShiftModifier)
        && event->text().size() == 1) {
        const QChar c = event->text().at(0).toUpper();
        QAction *match = nullptr;
        int matches = 0;
        for (int i = 0; i < d.m_entries.size(); ++i) {
            if (d.m_rects.value(i).isNull())
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(d.m_entries.at(i)->text());
            if (mnemonic.isEmpty())
                continue;
            // The mnemonic of "&1  a.txt" is Alt+1; the mask removes the modifier bits and leaves
            // the character 1 to compare with the typed one. That is why the digit works with and
            // without Alt.
            if (QChar(ushort(mnemonic[0].toCombined() & 0xffff)) == c) {
                ++matches;
                match = d.m_entries.at(i);
            }
        }
        if (matches == 0) {
            event->ignore();
            return;
        }
        event->accept();
        // An ambiguous mnemonic is consumed but chooses nothing, and so is one whose entry opens a
        // submenu.
        if (matches == 1 && match->menu<QMenu *>() == nullptr)
            d.choose(match);
        return;
    }
    event->ignore();
}

void RibbonPageSystemRecentFileList::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (QWidget *parent = parentWidget()) {
        // Moving onto a child doesn't count as leaving its parent, so Qt sends the parent no leave
        // event. This one lets it drop its own hover state; sendEvent() delivers it at once, so
        // the event can live on the stack.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(parent, &leave);
    }
    // In a menu the hovered list takes the menu's keys (arrows, digits); the
    // window under the menu gets its focus back as the menu closes. Elsewhere,
    // and from another widget of the menu, the pointer takes no keys: the
    // user may be typing into a field beside the list.
    QWidget *popup = window();
    QWidget *focus = QApplication::focusWidget();
    if (popup->windowType() == Qt::Popup && isVisible()
        && (focus == nullptr || focus == popup || focus->window() != popup))
        setFocus(Qt::OtherFocusReason);
}

void RibbonPageSystemRecentFileList::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    orv_d().setCurrentAction(nullptr);
    // Only the focus the hover gave goes back to the menu. Hidden (an entry
    // was chosen), the list leaves the focus where its choice put it.
    QWidget *popup = window();
    if (hasFocus() && isVisible() && popup->windowType() == Qt::Popup && popup->isVisible())
        popup->setFocus(Qt::OtherFocusReason);
}

void RibbonPageSystemRecentFileList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemPageOption option;
    option.initFrom(this);
    option.caption = windowTitle();
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopupList), &option, &painter,
                           this);
    // After the frame, since the rows are drawn on top of it and leave the painter clipped to the
    // last one.
    paintItems(&painter);
}

void RibbonPageSystemRecentFileList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Row widths come from the caption's rectangle, which the style works out from the widget's
    // size.
    orv_d().m_dirty = true;
}
