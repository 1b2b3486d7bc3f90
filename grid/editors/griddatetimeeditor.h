#ifndef GRIDDATETIMEEDITOR_H
#define GRIDDATETIMEEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtCore/QDateTime>

QT_BEGIN_NAMESPACE
class QDateTimeEdit;
QT_END_NAMESPACE

// Settings of date-time columns: limits, time spec, calendar popup and the
// display format. The date, time and date-time limits are independent pairs.
// Every setter notifies. Any event may open the editor.
class ORVANE_GRID_EXPORT GridDateTimeEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDateTimeEditorRepository();
    ~GridDateTimeEditorRepository() override;

    GridEditor *createEditor() override;

    bool calendarPopup() const { return m_calendarPopup; }
    void setCalendarPopup(bool enable);
    QDateTime maximumDateTime() const { return m_maximumDateTime; }
    void setMaximumDateTime(const QDateTime &dateTime);
    QDate maximumDate() const { return m_maximumDate; }
    void setMaximumDate(const QDate &date);
    QTime maximumTime() const { return m_maximumTime; }
    void setMaximumTime(const QTime &time);
    QDate minimumDate() const { return m_minimumDate; }
    void setMinimumDate(const QDate &date);
    QDateTime minimumDateTime() const { return m_minimumDateTime; }
    void setMinimumDateTime(const QDateTime &dateTime);
    QTime minimumTime() const { return m_minimumTime; }
    void setMinimumTime(const QTime &time);
    Qt::TimeSpec timeSpec() const { return m_timeSpec; }
    void setTimeSpec(Qt::TimeSpec spec);
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);

    void setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum);
    void setDateRange(const QDate &minimum, const QDate &maximum);
    void setTimeRange(const QTime &minimum, const QTime &maximum);
    void getDateTimeRange(QDateTime &minimum, QDateTime &maximum) const;
    void getDateRange(QDate &minimum, QDate &maximum) const;
    void getTimeRange(QTime &minimum, QTime &maximum) const;

protected:
    QString convertToText(const QVariant &value) override;

private:
    bool m_calendarPopup;
    QDateTime m_maximumDateTime;
    QDate m_maximumDate;
    QTime m_maximumTime;
    QDate m_minimumDate;
    QDateTime m_minimumDateTime;
    QTime m_minimumTime;
    Qt::TimeSpec m_timeSpec;
    QString m_displayFormat;
};

// Date columns, shown in the locale's short date format.
class ORVANE_GRID_EXPORT GridDateEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridDateEditorRepository();
    GridEditor *createEditor() override;

protected:
    QString convertToText(const QVariant &value) override;
};

// Time columns, shown in the locale's short time format.
class ORVANE_GRID_EXPORT GridTimeEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridTimeEditorRepository();
    GridEditor *createEditor() override;

protected:
    QString convertToText(const QVariant &value) override;
};

// Edits a date-time in a QDateTimeEdit; the date and time kinds change only
// the widget and the value they report.
class ORVANE_GRID_EXPORT GridDateTimeEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridDateTimeEditor();
    ~GridDateTimeEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void focusInEvent(QFocusEvent *e) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;
    // Takes a year typed short into a widened year section before judging.
    bool validate() override;
    void takePendingInput() override;

protected:
    virtual QDateTimeEdit *createDateTimeWidget();
    // Takes the separator a user types after a section its digits filled.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected Q_SLOTS:
    virtual void dateTimeChanged(const QDateTime &datetime);

protected:
    QDateTimeEdit *dateTimeWidget() const { return m_widget; }
    // The value to post for what the widget shows: the loaded value, as the
    // model holds it, while the widget still shows it untouched.
    QVariant editedValue(const QDateTime &shown, const QVariant &value) const;

private:
    QDateTimeEdit *m_widget;
    // The section the last key, a digit, was typed into; -1 after any other key.
    int m_lastDigitSection = -1;
    QVariant m_loaded;
    QDateTime m_loadedShown;
    // Whether the user typed in the widget since the value was loaded.
    bool m_typed = false;
    // Whether the widget edits a two-digit year section of the display format with four digits.
    bool m_yearWidened = false;

    // The digits typed into the widened year section since the user came to it.
    QString m_yearDigits;

    // Reads a year of one or two digits left in the widened section as a year
    // of this century, as the two-digit section of the display format reads it.
    void takeShortYear();
    void typeYearDigit(QChar digit);
};

class ORVANE_GRID_EXPORT GridDateEditor : public GridDateTimeEditor
{
protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &datetime) override;
};

class ORVANE_GRID_EXPORT GridTimeEditor : public GridDateTimeEditor
{
protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &datetime) override;
};

#endif // GRIDDATETIMEEDITOR_H
