/*
 * Edits dates, times and both together in a QDateTimeEdit or its date or time variant.
 * repositoryUpdated() brings the column's range and format onto the widget; setValueToWidget()
 * loads a value and remembers it together with what the widget then shows. editedValue() compares
 * with that pair, so that a value nobody changed is handed back in its original form. Where the
 * format's year was widened to four digits, eventFilter() reads the typed year itself, and
 * takeShortYear() settles a year left short before the value is used.
 */
#include "griddatetimeeditor.h"

#include "grideditorkinds_p.h"

#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <utility>

namespace {

// The format the editor's widget edits in: the display format, with a
// two-digit year widened while it is the locale's short format, so that a
// year typed in full is taken in full ("17.03.2025" in German); a format the
// application set is used as it is.
QString editingFormat(const GridDateTimeEditorRepository *repository)
{
    const QString format = repository->displayFormat();
    // A time has no year to widen.
    if (qobject_cast<const GridTimeEditorRepository *>(repository))
        return format;
    const QLocale locale = repository->locale();
    // The comparison uses the short format of the repository's own kind, date alone or date with
    // time. In German the short date "dd.MM.yy" is edited as "dd.MM.yyyy".
    const QString shortFormat = qobject_cast<const GridDateEditorRepository *>(repository)
                                    ? locale.dateFormat(QLocale::ShortFormat)
                                    : locale.dateTimeFormat(QLocale::ShortFormat);
    return format == shortFormat ? orv_withFourDigitYears(format) : format;
}

} // namespace

// The range starts on 14 September 1752, QDateTimeEdit's own default. The display format is read
// from the locale here; the date and time repositories replace it in their constructors, which run
// later.
GridDateTimeEditorRepository::GridDateTimeEditorRepository()
    : m_calendarPopup(true)
    , m_maximumDateTime(QDate(7999, 12, 31), QTime(23, 59, 59, 999))
    , m_maximumDate(7999, 12, 31)
    , m_maximumTime(23, 59, 59, 999)
    , m_minimumDate(1752, 9, 14)
    , m_minimumDateTime(QDate(1752, 9, 14), QTime(0, 0, 0, 0))
    , m_minimumTime(0, 0, 0, 0)
    , m_timeSpec(Qt::LocalTime)
    , m_displayFormat(locale().dateTimeFormat(QLocale::ShortFormat))
{
    setEditorActivationPolicy(GridEditor::ActivateByAnyEvents);
    // A null QDateTime stands for no value; convertToText() gives an empty text for it.
    setDefaultDisplayValue(QVariant(QDateTime()));
    setDefaultEditValue(QVariant(QDateTime()));
}

GridDateTimeEditorRepository::~GridDateTimeEditorRepository() = default;

GridEditor *GridDateTimeEditorRepository::createEditor() { return new GridDateTimeEditor; }

// Stores the value before changed() runs, so that a reader called from there sees the new setting.
// Setting an equal value calls changed() as well. The do-while makes the two steps a single
// statement.
#define ORV_DATETIME_SETTER(member, value) \
    do {                                   \
        member = (value);                  \
        changed();                         \
    } while (false)

void GridDateTimeEditorRepository::setCalendarPopup(bool enable) { ORV_DATETIME_SETTER(m_calendarPopup, enable); }
void GridDateTimeEditorRepository::setMaximumDateTime(const QDateTime &v) { ORV_DATETIME_SETTER(m_maximumDateTime, v); }
void GridDateTimeEditorRepository::setMaximumDate(const QDate &v) { ORV_DATETIME_SETTER(m_maximumDate, v); }
void GridDateTimeEditorRepository::setMaximumTime(const QTime &v) { ORV_DATETIME_SETTER(m_maximumTime, v); }
void GridDateTimeEditorRepository::setMinimumDate(const QDate &v) { ORV_DATETIME_SETTER(m_minimumDate, v); }
void GridDateTimeEditorRepository::setMinimumDateTime(const QDateTime &v) { ORV_DATETIME_SETTER(m_minimumDateTime, v); }
void GridDateTimeEditorRepository::setMinimumTime(const QTime &v) { ORV_DATETIME_SETTER(m_minimumTime, v); }
void GridDateTimeEditorRepository::setTimeSpec(Qt::TimeSpec spec) { ORV_DATETIME_SETTER(m_timeSpec, spec); }
void GridDateTimeEditorRepository::setDisplayFormat(const QString &f) { ORV_DATETIME_SETTER(m_displayFormat, f); }

#undef ORV_DATETIME_SETTER

// Goes through both setters, so changed() runs twice, the first time with the new minimum beside
// the old maximum. setDateRange() and setTimeRange() work the same way.
void GridDateTimeEditorRepository::setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum)
{
    setMinimumDateTime(minimum);
    setMaximumDateTime(maximum);
}

void GridDateTimeEditorRepository::setDateRange(const QDate &minimum, const QDate &maximum)
{
    setMinimumDate(minimum);
    setMaximumDate(maximum);
}

void GridDateTimeEditorRepository::setTimeRange(const QTime &minimum, const QTime &maximum)
{
    setMinimumTime(minimum);
    setMaximumTime(maximum);
}

void GridDateTimeEditorRepository::getDateTimeRange(QDateTime &minimum, QDateTime &maximum) const
{
    minimum = m_minimumDateTime;
    maximum = m_maximumDateTime;
}

void GridDateTimeEditorRepository::getDateRange(QDate &minimum, QDate &maximum) const
{
    minimum = m_minimumDate;
    maximum = m_maximumDate;
}

void GridDateTimeEditorRepository::getTimeRange(QTime &minimum, QTime &maximum) const
{
    minimum = m_minimumTime;
    maximum = m_maximumTime;
}

QString GridDateTimeEditorRepository::convertToText(const QVariant &value)
{
    // Uses the display format as set: a two-digit year stays two digits in the text, as the
    // widening of editingFormat() applies to the widget alone.
    return value.toDateTime().toString(m_displayFormat);
}

GridDateEditorRepository::GridDateEditorRepository()
{
    // Replaces the date-and-time format that the base constructor has set. It is the same locale
    // format that editingFormat() compares with, so the year is widened until another format is
    // set.
    setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
    setDefaultDisplayValue(QVariant(QDate()));
    setDefaultEditValue(QVariant(QDate()));
}

GridEditor *GridDateEditorRepository::createEditor() { return new GridDateEditor; }

QString GridDateEditorRepository::convertToText(const QVariant &value)
{
    // A value that carries a time as well is cut to its date.
    return value.toDate().toString(displayFormat());
}

GridTimeEditorRepository::GridTimeEditorRepository()
{
    setDisplayFormat(locale().timeFormat(QLocale::ShortFormat));
    setDefaultDisplayValue(QVariant(QTime()));
    setDefaultEditValue(QVariant(QTime()));
}

GridEditor *GridTimeEditorRepository::createEditor() { return new GridTimeEditor; }

QString GridTimeEditorRepository::convertToText(const QVariant &value)
{
    // A value that carries a date as well is cut to its time.
    return value.toTime().toString(displayFormat());
}

GridDateTimeEditor::GridDateTimeEditor()
    : m_widget(nullptr)
{
}

GridDateTimeEditor::~GridDateTimeEditor()
{
    orv_retireEditWidget(std::exchange(m_widget, nullptr), this);
}

// The date and time editors return a QDateEdit or a QTimeEdit here; setValueToWidget() later tells
// text values apart by that class.
QDateTimeEdit *GridDateTimeEditor::createDateTimeWidget()
{
    return new QDateTimeEdit(site() ? site()->parent() : nullptr);
}

bool GridDateTimeEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget || !m_widget)
        return GridEditorBase::eventFilter(watched, event);
    // Receivers of the value a short year gives may end the edit with this editor.
    const QPointer<GridDateTimeEditor> self(this);
    // The widget settles a partial section itself as it loses the focus: a
    // short year is read first, as the two-digit section would read it.
    if (event->type() == QEvent::FocusOut) {
        takeShortYear();
        // With the editor deleted, no member may be touched; false lets the widget have its event.
        if (!self)
            return false;
    }
    // A click may move to another section, so the next digit must not join the ones typed before.
    if (event->type() == QEvent::MouseButtonPress)
        m_yearDigits.clear();
    if (event->type() != QEvent::KeyPress)
        return GridEditorBase::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    // Shift and the keypad flag are let through, since digits come with them on some keyboards.
    // Other modifiers make the key a shortcut, not a digit of the year.
    if (m_yearWidened && c.isDigit() && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        && m_widget->currentSection() == QDateTimeEdit::YearSection) {
        // Both marks are set before the digit is read: typeYearDigit() may change the date, and
        // editedValue() then relies on m_typed.
        m_typed = true;
        m_lastDigitSection = m_widget->currentSectionIndex();
        typeYearDigit(c);
        // The digit is used up here; the widget would otherwise read it a second time.
        return true;
    }
    // Another key ends the run of digits, so a digit after it starts a new year.
    m_yearDigits.clear();
    // The year is done when the user leaves it: Enter, Tab or a separator.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        takeShortYear();
        break;
    default:
        if (!c.isNull() && c.isPrint() && !c.isLetterOrNumber()
            && m_widget->currentSection() == QDateTimeEdit::YearSection)
            takeShortYear();
        break;
    }
    // takeShortYear() may have ended the edit, so the key is dropped instead of going to a widget
    // that is being retired.
    if (!self || !m_widget)
        return true;
    if (!c.isNull() && c.isPrint())
        m_typed = true;
    const int section = m_widget->currentSectionIndex();
    const bool advanced = m_lastDigitSection >= 0 && section != m_lastDigitSection;
    // Noted before the widget handles the key. In "17/04/2025" the 7 is noted in section 0 and the
    // widget moves to section 1; the "/" then finds 1 instead of 0 and is swallowed. It resets the
    // mark to -1, so a second "/" reaches the widget.
    m_lastDigitSection = c.isDigit() ? section : -1;
    // The widget moves on by itself once a section's digits fill it; the
    // separator typed next, as in "17/04/2025", would skip one more section.
    return advanced && !c.isNull() && c.isPrint() && !c.isLetterOrNumber();
}

// Turns a year of one or two digits into one of the current century, keeping month and day: with
// the century at 2000, "25" becomes 2025. An empty year, or one with three or four digits, is left
// alone.
void GridDateTimeEditor::takeShortYear()
{
    if (!m_widget || !m_yearWidened)
        return;
    const QString typed = m_widget->sectionText(QDateTimeEdit::YearSection).trimmed();
    if (typed.isEmpty() || typed.size() > 2)
        return;
    for (const QChar c : typed) {
        if (!c.isDigit())
            return;
    }
    const QDate shown = m_widget->date();
    if (!shown.isValid())
        return;
    const QDate date(orv_shortYearCentury() + typed.toInt(), shown.month(), shown.day());
    // The date is dropped, not adjusted, when it does not exist or lies outside the range. With 29
    // February 2024 shown, "25" would give 29 February 2025, so nothing changes.
    if (date.isValid() && date != shown && date >= m_widget->minimumDate() && date <= m_widget->maximumDate())
        m_widget->setDate(date);
}

// The widened section would refuse a year whose first digit no year of its
// range starts with (8 or 9, and 0 for any), or hold a 0 as incomplete: the
// digits are read here, two as a year of this century, four as typed, and the
// widget shows the year they give as they come.
void GridDateTimeEditor::typeYearDigit(QChar digit)
{
    // A fifth digit begins a new year. This matters when the year is the last section, where the
    // four digits are kept below.
    if (m_yearDigits.size() >= 4)
        m_yearDigits.clear();
    m_yearDigits += digit;
    const int typed = m_yearDigits.toInt();
    // With the century at 2000, typing 1984 gives 2001 for "1", 2019 for "19", 0 for "198", and
    // 1984 at the end. A 0 means there is no year to show yet, and the widget keeps its date.
    const int year = m_yearDigits.size() <= 2 ? orv_shortYearCentury() + typed : m_yearDigits.size() == 4 ? typed : 0;
    const int section = m_widget->currentSectionIndex();
    const QDate shown = m_widget->date();
    const QDate date = year > 0 && shown.isValid() ? QDate(year, shown.month(), shown.day()) : QDate();
    // A year out of range changes nothing in the widget, but its digits stay, so that the
    // following ones can still complete a valid year.
    if (date.isValid() && date >= m_widget->minimumDate() && date <= m_widget->maximumDate()) {
        // setDate() signals the new value, and its receivers may end the edit; the rest of the
        // method uses the widget and members.
        const QPointer<GridDateTimeEditor> self(this);
        m_widget->setDate(date);
        if (!self || !m_widget)
            return;
    }
    // A full year moves on to the next section, as the widget's own sections do.
    const bool full = m_yearDigits.size() == 4 && section + 1 < m_widget->sectionCount();
    // The section was read before setDate(), so the cursor returns to the year, or goes one past
    // it, wherever the new date has put it.
    m_widget->setCurrentSectionIndex(full ? section + 1 : section);
    if (full) {
        m_yearDigits.clear();
        // Selected, so that the next digit replaces the section's old content.
        m_widget->setSelectedSection(m_widget->currentSection());
    }
}

// Settles a short year first, so that the base class validates the date it gives. If that ended
// the edit, the answer is false and the base class is not called.
bool GridDateTimeEditor::validate()
{
    const QPointer<GridDateTimeEditor> self(this);
    takeShortYear();
    return self && GridEditorBase::validate();
}

void GridDateTimeEditor::takePendingInput() { takeShortYear(); }

// Picks between the loaded value and the widget's. An empty cell confirmed with nothing typed
// stays empty, although the widget shows some date. If the user typed that very date, m_typed is
// set and the widget's value is taken. A different date from the calendar needs no typing: it no
// longer equals m_loadedShown.
QVariant GridDateTimeEditor::editedValue(const QDateTime &shown, const QVariant &value) const
{
    // The widget tells its value again on Enter. A value it cannot show (none,
    // a text, a number) shows as its default: that is the user's only once typed.
    const bool loaded = shown == m_loadedShown && (!m_typed || value == m_loaded);
    return loaded ? m_loaded : value;
}

void GridDateTimeEditor::dateTimeChanged(const QDateTime &datetime)
{
    editingValueUpdated(editedValue(datetime, QVariant(datetime)));
}

QDateTimeEdit *GridDateEditor::createDateTimeWidget()
{
    return new QDateEdit(site() ? site()->parent() : nullptr);
}

void GridDateEditor::dateTimeChanged(const QDateTime &datetime)
{
    // The full date and time goes along for the comparison with m_loadedShown, which holds both;
    // the value alone is cut to its date. The time editor does the same with the time.
    editingValueUpdated(editedValue(datetime, QVariant(datetime.date())));
}

QDateTimeEdit *GridTimeEditor::createDateTimeWidget()
{
    return new QTimeEdit(site() ? site()->parent() : nullptr);
}

void GridTimeEditor::dateTimeChanged(const QDateTime &datetime)
{
    editingValueUpdated(editedValue(datetime, QVariant(datetime.time())));
}

void GridDateTimeEditor::createEditModeContext()
{
    m_widget = createDateTimeWidget();
    // -1 says that the last key was no digit, so a separator typed first is not swallowed.
    m_lastDigitSection = -1;
    m_widget->installEventFilter(this);
    connect(m_widget, &QDateTimeEdit::dateTimeChanged, this, &GridDateTimeEditor::dateTimeChanged);
    // The settings are applied before a value is loaded, so that the widget already has its range
    // and format by then.
    repositoryUpdated();
}

void GridDateTimeEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_widget, nullptr), this);
    // The remembered pair describes the retired widget; kept, it could pass as the starting value
    // of the next edit.
    m_loaded = QVariant();
    m_loadedShown = QDateTime();
}

QWidget *GridDateTimeEditor::getCellWidget() { return m_widget; }

void GridDateTimeEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    // Outside edit mode the widget and the remembered pair stay as they are; the base class still
    // gets the value.
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridDateTimeEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_widget);
    // A date or a time replaces its own half of what the widget holds, and the other half stays.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        m_widget->setDate(value.toDate());
        break;
    case QMetaType::QTime:
        m_widget->setTime(value.toTime());
        break;
    case QMetaType::QString:
        // A date held as text, as SQLite hands one back, is read in the form it is written in there (ISO 8601).
        if (qobject_cast<QTimeEdit *>(m_widget))
            m_widget->setTime(value.toTime());
        else if (qobject_cast<QDateEdit *>(m_widget))
            m_widget->setDate(value.toDate());
        else
            m_widget->setDateTime(value.toDateTime());
        break;
    default:
        m_widget->setDateTime(value.toDateTime());
        break;
    }
    m_loaded = value;
    // Read back from the widget instead of taken from the value, because the widget may show
    // something else for a value that is empty or out of its range.
    m_loadedShown = m_widget->dateTime();
    // Loading is not typing: the marks of the previous value would make editedValue() take the
    // widget's default for the user's input.
    m_typed = false;
    m_yearDigits.clear();
}

void GridDateTimeEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridDateTimeEditorRepository *>(editorRepository());
    if (!m_widget || !repository)
        return;
    // Range, zone and format can each change the widget's value; the guard marks such changes as
    // made by code.
    GridEditorUpdateContextGuard guard(this);
    const GridEditorStyleOption option = orv_siteOption(site());
    m_widget->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    if (m_widget->calendarPopup() != repository->calendarPopup())
        m_widget->setCalendarPopup(repository->calendarPopup());
    if (m_widget->maximumDateTime() != repository->maximumDateTime())
        m_widget->setMaximumDateTime(repository->maximumDateTime());
    if (m_widget->maximumDate() != repository->maximumDate())
        m_widget->setMaximumDate(repository->maximumDate());
    if (m_widget->maximumTime() != repository->maximumTime())
        m_widget->setMaximumTime(repository->maximumTime());
    if (m_widget->minimumDateTime() != repository->minimumDateTime())
        m_widget->setMinimumDateTime(repository->minimumDateTime());
    if (m_widget->minimumDate() != repository->minimumDate())
        m_widget->setMinimumDate(repository->minimumDate());
    if (m_widget->minimumTime() != repository->minimumTime())
        m_widget->setMinimumTime(repository->minimumTime());
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
    if (m_widget->timeSpec() != repository->timeSpec())
        m_widget->setTimeSpec(repository->timeSpec());
#else
    // From Qt 6.7 on the widget is given a time zone instead of a time specification. UTC maps to
    // UTC, and the other specifications to local time.
    if (m_widget->timeZone().timeSpec() != repository->timeSpec())
        m_widget->setTimeZone(repository->timeSpec() == Qt::UTC ? QTimeZone::UTC : QTimeZone::LocalTime);
#endif
    const QString format = editingFormat(repository);
    // Turns on the editor's own reading of the year. With a format left as it is, the flag is
    // false and the year's digits go to the widget.
    m_yearWidened = format != repository->displayFormat();
    if (m_widget->displayFormat() != format)
        m_widget->setDisplayFormat(format);
    if (m_widget->alignment() != option.decorationAlignment)
        m_widget->setAlignment(option.decorationAlignment);
}

void GridDateTimeEditor::focusInEvent(QFocusEvent *e)
{
    // When the window becomes active again, the section the user was in stays selected.
    if (e && e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!m_widget)
        return;
    // The first section selected takes a date typed in full, section by
    // section; the whole text selected would lose the first section's digits.
    if (editorRepository() && editorRepository()->autoSelect()) {
        m_widget->setCurrentSectionIndex(0);
        m_widget->setSelectedSection(m_widget->currentSection());
    } else
        m_widget->setSelectedSection(QDateTimeEdit::NoSection);
}
