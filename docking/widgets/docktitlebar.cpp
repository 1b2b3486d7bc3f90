/*
 * Runs the caption strip of a dock panel: it keeps a row of buttons built from the actions added
 * to the bar, places them where the style says and hands the style an option to draw the rest.
 * Actions arrive through actionEvent() and become TitleItem entries; a typed action may stay
 * without a widget until the bar is shown or button() is called. Until then its size comes from
 * one hint shared between bars. Changes of visibility flags, style, direction or size end in
 * layoutButtons(), which does nothing on a hidden bar, so a show makes the buttons first and lays
 * them out afterwards.
 */
#include "docktitlebar.h"

#include "commonstyle.h"
#include "dockcaption_p.h"
#include "docktitlebarstyleoption.h"
#include "dpihelpers.h"
#include "pixmapiconengine_p.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

namespace {

// One entry of the row, in the order the actions arrived. It has three states: not made (made is
// false, widget null), made and alive, and made but gone (made is true, widget null).
struct TitleItem
{
    // Null for a title button not made yet, and for one the application
    // deleted: that one is gone from the row.
    QPointer<QWidget> widget;
    // Kept apart from the widget pointer because a null widget alone can't tell a button still to
    // be made from one that was deleted and must not be made again.
    bool made = false;
    // The widget came from QWidgetAction::requestWidget(), so on removal it is handed back with
    // releaseWidget() instead of being deleted.
    bool widgetAction = false;
    // Not owned through this pointer. The entry is dropped when the bar gets ActionRemoved for the
    // action.
    QAction *action = nullptr;

    // Takes no room: a made widget that is hidden or gone.
    bool madeAndAbsent() const { return made && (widget.isNull() || widget->isHidden()); }
};

// The size hint of a title button, measured on a real one, kept for the
// title bars that share its style, font and resolution.
struct TitleButtonHint
{
    // A guarded pointer: once the style is destroyed it reads null and hintFits() turns the hint
    // down, so a new style at the same address can't match by accident.
    QPointer<QStyle> style;
    QString fontKey;
    int dpi = 0;
    qreal ratio = 0;
    QSize hint;
};

// There is a single slot for the whole process. Bars that differ in style, font or resolution
// overwrite each other's entry, and a bar that no longer matches makes its real buttons when it
// has to be measured.
TitleButtonHint &titleButtonHint()
{
    static TitleButtonHint hint;
    return hint;
}

// Returns 0 both for a close button and for an action that is null or has no usable type, so a
// caller that must tell these apart has to pass ok.
int typeOf(const QAction *action, bool *ok = nullptr)
{
    bool converted = false;
    int type = 0;
    if (action != nullptr) {
        const QVariant value = action->property("Type_Button");
        if (value.isValid())
            type = value.toInt(&converted);
    }
    if (ok != nullptr)
        *ok = converted;
    return type;
}

// What Qt's layouts give a widget as minimum height.
int smartMinimumHeight(const QWidget *widget)
{
    // An explicit minimum height wins. Without one, a widget that may shrink gives its minimum
    // size hint and the others their size hint. The result is kept between 0 and the maximum
    // height: a hint of -1 becomes 0, and a hint of 20 with a maximum of 16 becomes 16.
    int height = widget->minimumHeight();
    if (height <= 0) {
        const QSizePolicy policy = widget->sizePolicy();
        height = (policy.verticalPolicy() & QSizePolicy::ShrinkFlag) != 0 ? widget->minimumSizeHint().height()
                                                                          : widget->sizeHint().height();
    }
    return qMin(qMax(height, 0), widget->maximumHeight());
}

} // namespace

class DockTitleBarPrivate : public QObject
{
public:
    explicit DockTitleBarPrivate(DockTitleBar *owner)
        : owner(owner)
    {
    }

    void layoutButtons();
    void updateButtonVisibility();
    QSize buttonsSize() const;
    // Title buttons are made when the bar is first shown or a button is
    // asked for: panels in hidden windows and behind tabs never need them,
    // and each widget made costs again when the panel goes.
    void makeButtons();
    void makeButton(TitleItem &item);
    QToolButton *findButton(int type) const;
    bool hasUnmadeButtons() const;
    bool wouldBeVisible(const TitleItem &item) const;
    // Whether the remembered hint is valid for this bar's buttons; style
    // sheets and class fonts can make each bar's differ.
    bool hintFits() const;
    void rememberHint(const QWidget *button) const;
    // Makes the buttons when the remembered hint cannot stand in for them.
    void ensureMeasurable() const;

    DockTitleBar *owner;
    QIcon icon;
    // The order here is the order on screen, from the left in a left-to-right layout and from the
    // right otherwise.
    QList<TitleItem> items;
    QString title;
    bool active = false;
    bool closeButtonVisible = false;
    bool dockable = false;
    bool autoHideButtonVisible = false;
    bool menuButtonVisible = false;
    // Set by the first makeButtons() and not reset. From then on a typed action gets its button as
    // soon as it is added.
    bool buttonsMade = false;
    // The bar's own copy of the pin state, so that a pin button made later starts out with the
    // state set before it existed.
    bool autoHideState = false;
};

bool DockTitleBarPrivate::hasUnmadeButtons() const
{
    for (const TitleItem &item : items) {
        if (!item.made)
            return true;
    }
    return false;
}

// Answers for a button without a widget what isHidden() would answer for a made one. It has to
// agree with updateButtonVisibility(), which applies the same three flags and leaves other types
// shown.
bool DockTitleBarPrivate::wouldBeVisible(const TitleItem &item) const
{
    switch (typeOf(item.action)) {
    case 0:
        return closeButtonVisible;
    case 1:
        return autoHideButtonVisible;
    case 2:
        return menuButtonVisible;
    default:
        return true;
    }
}

bool DockTitleBarPrivate::hintFits() const
{
    const TitleButtonHint &cached = titleButtonHint();
    if (cached.style == nullptr || !cached.hint.isValid())
        return false;
    if (owner->testAttribute(Qt::WA_StyleSheet) || !qApp->styleSheet().isEmpty())
        return false;
    const QFont appFont = QApplication::font();
    // QApplication::font() with a class name falls back to the application font. A different
    // result means that one of the button's classes has a font of its own, and then the bar's font
    // key no longer stands for the button's font.
    for (const char *name : { "DockWidgetTitleButton", "QToolButton", "QAbstractButton" }) {
        if (QApplication::font(name) != appFont)
            return false;
    }
    // All four values have to match, since each can change the measured size: a hint taken at a
    // device pixel ratio of 1 is not used by a bar at 1.5, even with the same style, font and dpi.
    return cached.style == owner->style() && cached.fontKey == owner->font().key()
        && cached.dpi == owner->logicalDpiY() && cached.ratio == owner->devicePixelRatioF();
}

// Files the button's size under the owner's values, because hintFits() compares the owner's values
// when it looks the hint up. Class fonts are not tested here, as hintFits() tests them on reading.
void DockTitleBarPrivate::rememberHint(const QWidget *button) const
{
    if (owner->testAttribute(Qt::WA_StyleSheet) || !qApp->styleSheet().isEmpty())
        return;
    TitleButtonHint &cached = titleButtonHint();
    cached.style = owner->style();
    cached.fontKey = owner->font().key();
    cached.dpi = owner->logicalDpiY();
    cached.ratio = owner->devicePixelRatioF();
    cached.hint = button->sizeHint();
}

// Called from the const size queries, hence the cast. Afterwards either the shared hint is valid
// for this bar or the entries have been made, so callers can read titleButtonHint().hint for an
// unmade entry without a further test.
void DockTitleBarPrivate::ensureMeasurable() const
{
    if (hasUnmadeButtons() && !hintFits())
        const_cast<DockTitleBarPrivate *>(this)->makeButtons();
}

void DockTitleBarPrivate::makeButton(TitleItem &item)
{
    QAction *action = item.action;
    auto *button = new DockWidgetTitleButton(owner);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    button->setDefaultAction(action);
    switch (typeOf(action)) {
    case 0:
        connect(button, &QToolButton::clicked, owner, &DockTitleBar::closeClicked);
        break;
    case 1:
        // The state may have been set while there was no button to take it.
        button->setAutoHideState(autoHideState);
        connect(button, &QToolButton::clicked, owner, &DockTitleBar::autoHideClicked);
        break;
    case 2:
        button->setPopupMode(QToolButton::InstantPopup);
        connect(button, &QToolButton::clicked, owner, &DockTitleBar::menuClicked);
        break;
    default:
        break;
    }
    item.widget = button;
    item.made = true;
    // A child made after its parent was shown stays hidden until it is shown itself. The
    // visibility flags are applied afterwards by updateButtonVisibility(), which the callers see
    // to.
    button->show();
    rememberHint(button);
}

void DockTitleBarPrivate::makeButtons()
{
    if (buttonsMade)
        return;
    // Set before the work starts, so that a nested call returns at the test above. It is set for
    // an empty row too, which makes typed actions added later get their buttons at once.
    buttonsMade = true;
    if (!hasUnmadeButtons())
        return;
    for (TitleItem &item : items) {
        if (!item.made)
            makeButton(item);
    }
    updateButtonVisibility();
}

// Looks at existing buttons and makes none, so the result is null for a type still unmade;
// button() makes them first. A deleted widget fails the cast and is passed over.
QToolButton *DockTitleBarPrivate::findButton(int type) const
{
    for (const TitleItem &item : items) {
        auto *button = qobject_cast<QToolButton *>(item.widget.data());
        if (button == nullptr || item.widgetAction)
            continue;
        if (typeOf(button->defaultAction()) == type)
            return button;
    }
    return nullptr;
}

// Adds up the widths and takes the greatest height of the entries that take room. With close, pin
// and menu unmade, the pin flag off and a shared hint of 18x16, the pin is skipped and the result
// is 36x16. May make the buttons as a side effect.
QSize DockTitleBarPrivate::buttonsSize() const
{
    ensureMeasurable();
    QSize size(0, 0);
    for (const TitleItem &item : items) {
        if (!item.made ? !wouldBeVisible(item) : item.madeAndAbsent())
            continue;
        const QSize hint = !item.made ? titleButtonHint().hint : item.widget->sizeHint();
        size.rwidth() += hint.width();
        size.setHeight(qMax(size.height(), hint.height()));
    }
    return size;
}

void DockTitleBarPrivate::layoutButtons()
{
    // A hidden bar is laid out when it is shown or resized.
    if (!owner->isVisible())
        return;
    // Title buttons are made when the bar is first shown; a bar laid out
    // before that (a window that loads its layout before it is ever shown)
    // places only the widgets it has.
    int h = owner->fontMetrics().height();
    // Hidden widgets count as well, so the common height of the row stays the same when a button
    // is shown or hidden.
    for (const TitleItem &item : std::as_const(items)) {
        if (item.widget != nullptr)
            h = qMax(h, smartMinimumHeight(item.widget));
    }
    DockTitleBarStyleOption option;
    owner->initStyleOption(&option);
    // The row is asked for left to right and mirrored here: some styles lay
    // the title out one way only, others mirror it themselves.
    option.direction = Qt::LeftToRight;
    const QRect area = QStyle::visualRect(
        owner->layoutDirection(), owner->rect(),
        owner->style()->subElementRect(QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons), &option, owner));
    const bool rightToLeft = owner->layoutDirection() == Qt::RightToLeft;
    // QRect::right() is the last pixel inside, so the edge is one further. In a bar 200 wide, a
    // button area at 150 to 199 is mirrored to 0 to 49 and x starts at 50; a first button 20 wide
    // then takes x = 30 and covers 30 to 49.
    int x = rightToLeft ? area.right() + 1 : area.left();
    for (const TitleItem &item : std::as_const(items)) {
        if (item.widget == nullptr || item.widget->isHidden())
            continue;
        const int width = item.widget->sizeHint().width();
        if (rightToLeft)
            x -= width;
        item.widget->setGeometry(QRect(QPoint(x, area.top()), QSize(width, h)));
        if (!rightToLeft)
            x += width;
    }
    // The strip has to be painted again as well, because the free span in its style option is
    // computed from the buttons' positions.
    owner->update();
}

void DockTitleBarPrivate::updateButtonVisibility()
{
    // Indexed by button type, so the order must stay close (0), pin (1), menu (2). A button not
    // made yet is skipped here, and makeButtons() calls this function again once it exists.
    const bool visible[3] = { closeButtonVisible, autoHideButtonVisible, menuButtonVisible };
    for (int type = 0; type < 3; ++type) {
        if (QToolButton *button = findButton(type))
            button->setVisible(visible[type]);
    }
    layoutButtons();
}

QDockWidgetTitle::QDockWidgetTitle(QWidget *parent)
    : QWidget(parent)
{
}

QDockWidgetTitle::~QDockWidgetTitle() = default;

DockTitleBar::DockTitleBar(QWidget *parent)
    : QDockWidgetTitle(parent)
    , orv_d_ptr(new DockTitleBarPrivate(this))
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::ClickFocus);
    // The height is fixed at sizeHint(), which is the minimum size hint, while the width takes
    // what the panel offers.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

DockTitleBar::~DockTitleBar()
{
    // The private object has no QObject parent, so it is deleted by hand. The title buttons are
    // children of the bar and go later, in QWidget's destructor.
    delete orv_d_ptr;
}

QString DockTitleBar::title() const
{
    return orv_d_ptr->title;
}

void DockTitleBar::setTitle(const QString &title)
{
    orv_d_ptr->title = title;
    update();
}

QIcon DockTitleBar::icon() const
{
    return orv_d_ptr->icon;
}

void DockTitleBar::setIcon(const QIcon &icon)
{
    orv_d_ptr->icon = icon;
    update();
}

void DockTitleBar::setCloseButtonVisible(bool visible)
{
    if (orv_d_ptr->closeButtonVisible == visible)
        return;
    orv_d_ptr->closeButtonVisible = visible;
    orv_d_ptr->updateButtonVisibility();
}

void DockTitleBar::setFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    bool changed = false;
    // Collects the changes of the three flags, so that the row is laid out once at most for a call
    // that changes several of them.
    const auto store = [&changed](bool &field, bool value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(d.closeButtonVisible, features.testFlag(DockWidgetPanel::DockPanelClosable));
    store(d.autoHideButtonVisible, features.testFlag(DockWidgetPanel::DockPanelHideable));
    store(d.menuButtonVisible, features.testFlag(DockWidgetPanel::DockPanelMenuButton));
    if (changed)
        d.updateButtonVisibility();
    // Being dockable changes the style option and not which buttons show, so a repaint is enough.
    const bool dockable = features.testFlag(DockWidgetPanel::DockPanelDockable);
    if (d.dockable != dockable) {
        d.dockable = dockable;
        update();
    }
}

// Makes the buttons even on a hidden bar, since the caller needs a real widget. The bar keeps
// ownership, and the result is null when no button has the type.
QToolButton *DockTitleBar::button(int type) const
{
    orv_d_ptr->makeButtons();
    return orv_d_ptr->findButton(type);
}

bool DockTitleBar::isTitleActive() const
{
    return orv_d_ptr->active;
}

void DockTitleBar::setAutoHideButtonVisible(bool visible)
{
    if (orv_d_ptr->autoHideButtonVisible == visible)
        return;
    orv_d_ptr->autoHideButtonVisible = visible;
    orv_d_ptr->updateButtonVisibility();
}

void DockTitleBar::setAutoHideButtonState(bool state)
{
    // Stored before the button is looked up: with no pin button yet, makeButton() picks the value
    // up from here.
    orv_d_ptr->autoHideState = state;
    auto *pin = qobject_cast<DockWidgetTitleButton *>(orv_d_ptr->findButton(1));
    if (pin == nullptr || pin->autoHideState() == state)
        return;
    pin->setAutoHideState(state);
    pin->update();
}

void DockTitleBar::setTitleActive(bool state)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    if (d.active == state)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr) {
        QWidget *close = d.findButton(0);
        QWidget *pin = d.findButton(1);
        // childAt() takes coordinates of the bar and gives null when the cursor is outside it or
        // over bare caption.
        QWidget *under = childAt(mapFromGlobal(QCursor::pos()));
        // The null test matters because close and pin are null while unmade. Without it, a cursor
        // over no child would equal a missing button and block the change.
        const auto isTitleButton = [close, pin](QWidget *w) {
            return w != nullptr && (w == close || w == pin);
        };
        // Clicking a title button must not flip the caption.
        if (isTitleButton(focus) || isTitleButton(under))
            return;
    }
    d.active = state;
    update();
}

void DockTitleBar::initStyleOption(DockTitleBarStyleOption *option) const
{
    const DockTitleBarPrivate &d = *orv_d_ptr;
    option->initFrom(this);
    // initFrom() takes the active state from the window. The caption follows the bar's own flag
    // instead, in the state bit and the palette group alike.
    if (d.active) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    // This clears the state bit alone; the palette group chosen above stays as it is.
    if (parentWidget() != nullptr && parentWidget()->inherits("DockToolBar"))
        option->state &= ~QStyle::State_Active;
    option->icon = d.icon;
    // The styles draw the title with "&" as a mnemonic marker, as for a
    // QDockWidget; a caption here reads as written.
    option->title = orvLiteralCaption(d.title);
    option->movable = d.dockable;
    option->closable = false;
    option->floatable = false;
    option->buttonsSize = d.buttonsSize();
    if (d.dockable) {
        const QFontMetrics metrics = fontMetrics();
        // The caption is taken to end two X widths after its text width. With X 8 wide, a text of
        // 60 and the first visible button at 150, start is 76 and the span runs from 76 to 150.
        // With no visible button it reaches the bar's width.
        const int start = 2 * metrics.horizontalAdvance(QLatin1Char('X')) + metrics.horizontalAdvance(d.title);
        int end = width();
        for (const TitleItem &item : d.items) {
            // A button not made yet would still sit at its first place.
            if (!item.made ? d.wouldBeVisible(item) : !item.madeAndAbsent()) {
                // An end of 0 lies before start, which makes the span an empty rectangle.
                end = !item.made ? 0 : item.widget->geometry().left();
                break;
            }
        }
        option->freeSpan = QRect(QPoint(start, 0), QPoint(end, 0));
        if (layoutDirection() == Qt::RightToLeft) {
            // The span runs from the caption's end (at the left) to the
            // first button's far side, the row laid out from the right.
            int from = 0;
            for (const TitleItem &item : d.items) {
                if (!item.made ? d.wouldBeVisible(item) : !item.madeAndAbsent()) {
                    // With a bar 200 wide, start at 76 and the first button ending at pixel 49,
                    // the span runs from 50 to 200 - 1 - 76 = 123. For an unmade button the span
                    // starts at the bar's width and is empty again.
                    from = !item.made ? width() : item.widget->geometry().right() + 1;
                    break;
                }
            }
            option->freeSpan = QRect(QPoint(from, 0), QPoint(width() - 1 - start, 0));
        }
    } else {
        option->freeSpan = QRect();
    }
}

QSize DockTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

// The width covers the buttons alone, so the caption may be squeezed away. The height is the
// largest of twice the margin, the X height in the parent's and the bar's font, and the entries'
// heights, plus a scaled 2 above and below. Hidden buttons count in the height, so toggling one
// doesn't change the strip's height.
QSize DockTitleBar::minimumSizeHint() const
{
    if (parentWidget() == nullptr)
        return QSize(0, 0);
    const DockTitleBarPrivate &d = *orv_d_ptr;
    // Must come before the loop below: buttonsSize() makes sure that the shared hint read there is
    // valid for this bar.
    const int width = d.buttonsSize().width();
    int height = 2 * style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
    height = qMax(height, QFontMetrics(parentWidget()->font()).boundingRect(QLatin1Char('X')).height());
    // The caption is drawn in the bar's own font, which a dock title font
    // may make the larger.
    height = qMax(height, fontMetrics().boundingRect(QLatin1Char('X')).height());
    for (const TitleItem &item : d.items) {
        // A title button's minimum height is its hint's (fixed vertical policy).
        if (item.made && item.widget.isNull())
            continue;
        const int itemHeight = !item.made ? titleButtonHint().hint.height() : smartMinimumHeight(item.widget);
        height = qMax(height, itemHeight);
    }
    return QSize(width, height + 2 * orv_DPIScaled(2, this));
}

bool DockTitleBar::event(QEvent *event)
{
    // Made before the base class handles the show, so that the layout below finds them. When they
    // exist already this does nothing, and the layout below is what places them.
    if (event->type() == QEvent::Show)
        orv_d_ptr->makeButtons();
    const bool result = QWidget::event(event);
    // The button area comes from the style and is mirrored by the direction, so either change
    // moves the row. A show is included because layouts asked for while the bar was hidden were
    // skipped.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Show
        || event->type() == QEvent::LayoutDirectionChange)
        orv_d_ptr->layoutButtons();
    return result;
}

void DockTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DockTitleBarStyleOption option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
}

void DockTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    orv_d_ptr->layoutButtons();
}

// Keeps the row in step with the bar's actions. A QWidgetAction brings its own widget, whatever
// its type property; a typed action becomes a title button, perhaps later; another action gets a
// plain QToolButton at once. New entries go to the end of the row, as the event's "before" action
// is not consulted.
void DockTitleBar::actionEvent(QActionEvent *event)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        TitleItem item;
        item.action = action;
        bool typed = false;
        typeOf(action, &typed);
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // Keep the made order of the row.
            d.makeButtons();
            // Makes the bar the action's parent, so the action is destroyed with the bar at the
            // latest.
            widgetAction->setParent(this);
            item.widget = widgetAction->requestWidget(this);
            item.made = true;
            item.widgetAction = true;
            // An action that gives no widget leaves no entry in the row.
            if (item.widget != nullptr) {
                item.widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
                d.items.append(item);
                item.widget->setVisible(action->isVisible());
            }
        } else if (typed) {
            d.items.append(item);
            // Made now once the bar shows or nothing can stand in for its hint.
            if (d.buttonsMade || !d.hintFits())
                d.makeButtons();
            // If the buttons were made earlier, makeButtons() returned at once and the new entry
            // still lacks its button. If it has just run, the entry is made and this is skipped.
            if (d.buttonsMade && !d.items.constLast().made)
                d.makeButton(d.items.last());
            // The list holds a copy, and the button was stored in that copy. Reading it back lets
            // the common code below see the widget.
            item = d.items.constLast();
            if (!item.made)
                d.updateButtonVisibility();
        } else {
            // Keep the made order of the row.
            d.makeButtons();
            auto *button = new QToolButton(this);
            button->setDefaultAction(action);
            item.widget = button;
            item.made = true;
            d.items.append(item);
        }
        if (item.widget != nullptr) {
            // A new child counts as hidden although nobody hid it. The attribute tells it from one
            // hidden on purpose, such as the widget of an invisible action, which stays hidden.
            if (!item.widget->isHidden() || !item.widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
                item.widget->show();
            d.updateButtonVisibility();
        }
    } else if (event->type() == QEvent::ActionRemoved) {
        for (qsizetype i = 0; i < d.items.size(); ++i) {
            if (d.items.at(i).action != action)
                continue;
            // Taken out of the list before the widget goes, so that code run by its deletion
            // doesn't find the entry.
            const TitleItem item = d.items.takeAt(i);
            if (item.widgetAction) {
                // Null when the widget is already destroyed, for instance together with its
                // action; then there is nothing to hand back.
                if (!item.widget.isNull())
                    static_cast<QWidgetAction *>(action)->releaseWidget(item.widget);
            } else {
                // An unmade or already deleted button gives null here, which delete ignores.
                delete item.widget.data();
            }
            d.layoutButtons();
            break;
        }
    }
    QWidget::actionEvent(event);
}

// --- Title button ---

DockWidgetTitleButton::DockWidgetTitleButton(QWidget *parent)
    : QToolButton(parent)
{
}

DockWidgetTitleButton::~DockWidgetTitleButton() = default;

int DockWidgetTitleButton::buttonType() const
{
    return typeOf(defaultAction());
}

QSize DockWidgetTitleButton::sizeHint() const
{
    // The font and style settings have to be applied before measuring, as the hint may be asked
    // for before the button is first shown.
    ensurePolished();
    const int s = style()->pixelMetric(QStyle::PM_TitleBarButtonIconSize, nullptr, this);
    QStyleOptionToolButton option;
    initOption(&option, false);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(s, s), this);
}

QSize DockWidgetTitleButton::minimumSizeHint() const
{
    return sizeHint();
}

// The hover look is worked out from underMouse() at paint time, so entering and leaving both have
// to ask for a repaint. A disabled button shows no hover and is left alone.
void DockWidgetTitleButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::enterEvent(event);
}

void DockWidgetTitleButton::leaveEvent(QEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::leaveEvent(event);
}

void DockWidgetTitleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

void DockWidgetTitleButton::initStyleOption(QStyleOptionToolButton *option) const
{
    initOption(option, true);
}

// Shared by painting and measuring. State, palette and icon size are settled before the pixmaps
// are asked for, because the style receives this same option with each request.
void DockWidgetTitleButton::initOption(QStyleOptionToolButton *option, bool withIcon) const
{
    option->initFrom(this);
    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls = QStyle::SC_ToolButton;
    option->features = QStyleOptionToolButton::None;
    option->arrowType = Qt::NoArrow;
    option->state &= ~QStyle::State_HasFocus;
    option->state |= QStyle::State_AutoRaise;
    option->state &= ~QStyle::State_MouseOver;
    // Hover gives way to the checked and pressed looks, so those are not mixed with it.
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option->state |= QStyle::State_MouseOver;
    if (isChecked())
        option->state |= QStyle::State_On;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    // The button follows the caption's active flag rather than the window's. Under a parent that
    // is not a DockTitleBar it is drawn inactive.
    const auto *titleBar = qobject_cast<const DockTitleBar *>(parentWidget());
    if (titleBar != nullptr && titleBar->isTitleActive()) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    // Three quarters of the style's small icon size, cut down to a whole number: 16 gives 12, and
    // 22 gives 16 from 16.5.
    const int iconSize = int(0.75 * style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    option->iconSize = QSize(iconSize, iconSize);
    // Measuring needs no pixmaps.
    if (!withIcon)
        return;
    QPixmap image;
    switch (buttonType()) {
    case 0:
        image = style()->standardPixmap(QStyle::SP_TitleBarCloseButton, option, this);
        break;
    case 2:
        image = style()->standardPixmap(QStyle::SP_ArrowDown, option, this);
        break;
    case 1:
        image = style()->standardPixmap(QStyle::StandardPixmap(m_autoHideState ? CommonStyle::SP_DockPin
                                                                                : CommonStyle::SP_DockPinned),
                                        option, this);
        break;
    default:
        break;
    }
    // Types other than 0, 1 and 2 arrive here without an image, as does a style that has none, and
    // the button is drawn with an empty icon.
    if (image.isNull()) {
        option->icon = QIcon();
        return;
    }
    // The style asks a disabled button's icon for its disabled image.
    if (!isEnabled())
        image = style()->generatedIconPixmap(QIcon::Disabled, image, option);
    // A title button makes its icon anew from the style's pixmaps for each
    // paint: an engine that files nothing in the application's pixmap cache.
    option->icon = PixmapIconEngine::icon(image);
}
