// Paste: the grid's own data back into the model columns it came from, or
// text into the visible columns from the focused one on, each value in the
// type of the column it lands in.
#include "gridbase.h"
#include "gridcolumn.h"
#include "griddragdrop.h"
#include "grideditorkinds_p.h"
#include "grideditorrepository_p.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"
#include "gridviews_p.h"
#include "numberreading_p.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The most rows and cells that one paste writes; a larger clipboard text is
// refused as a whole rather than hanging the application.
constexpr int MaximumPasteRows = 100000;
constexpr qsizetype MaximumPasteCells = 2000000;

bool isWholeNumber(QMetaType type)
{
    return orv_isNumberType(type) && type.id() != QMetaType::Double && type.id() != QMetaType::Float;
}

// A whole number exactly, whatever integer type it is in: a negative one as a
// qlonglong, any other as a qulonglong; beyond when no integer type holds it.
struct WholeNumber
{
    bool negative = false;
    qlonglong below = 0;
    qulonglong above = 0;
    bool beyond = false;
};

template<typename T>
bool inRangeOf(const WholeNumber &number)
{
    if (number.beyond)
        return false;
    if (number.negative)
        return std::numeric_limits<T>::is_signed && number.below >= qlonglong(std::numeric_limits<T>::min());
    return number.above <= qulonglong(std::numeric_limits<T>::max());
}

bool inRange(const WholeNumber &number, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
        return inRangeOf<int>(number);
    case QMetaType::UInt:
        return inRangeOf<uint>(number);
    case QMetaType::LongLong:
        return inRangeOf<qlonglong>(number);
    case QMetaType::ULongLong:
        return inRangeOf<qulonglong>(number);
    case QMetaType::Short:
        return inRangeOf<short>(number);
    case QMetaType::UShort:
        return inRangeOf<ushort>(number);
    case QMetaType::Char:
        return inRangeOf<char>(number);
    case QMetaType::SChar:
        return inRangeOf<signed char>(number);
    case QMetaType::UChar:
        return inRangeOf<uchar>(number);
    case QMetaType::Long:
        return inRangeOf<long>(number);
    case QMetaType::ULong:
        return inRangeOf<ulong>(number);
    default:
        return false;
    }
}

WholeNumber signedWhole(qlonglong value)
{
    WholeNumber number;
    number.negative = value < 0;
    number.below = value;
    number.above = value < 0 ? 0 : qulonglong(value);
    return number;
}

WholeNumber unsignedWhole(qulonglong value)
{
    WholeNumber number;
    number.above = value;
    return number;
}

// The value as a whole number: an integer of any width, a number with no
// fraction, or text that reads as one in C or the application's notation
// ("1.234" in German); none for anything else.
std::optional<WholeNumber> wholeNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
        return signedWhole(value.toLongLong());
    case QMetaType::Char:
        return std::numeric_limits<char>::is_signed ? signedWhole(value.toLongLong())
                                                    : unsignedWhole(value.toULongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        return unsignedWhole(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::trunc(number) != number)
            return std::nullopt;
        // Compared with powers of two, which doubles hold exactly.
        if (number >= -std::ldexp(1.0, 63) && number < 0)
            return signedWhole(qlonglong(number));
        if (number >= 0 && number < std::ldexp(1.0, 64))
            return unsignedWhole(qulonglong(number));
        WholeNumber far;
        far.negative = number < 0;
        far.beyond = true;
        return far;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qlonglong small = text.toLongLong(&ok);
        if (ok)
            return signedWhole(small);
        const qulonglong large = text.toULongLong(&ok);
        if (ok)
            return unsignedWhole(large);
        const QLocale locale;
        const qlonglong localSmall = locale.toLongLong(text, &ok);
        if (ok)
            return signedWhole(localSmall);
        const qulonglong localLarge = locale.toULongLong(text, &ok);
        if (ok)
            return unsignedWhole(localLarge);
        // Digits past every integer type's range are still a whole number, too large for the column.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        QString plain = text;
        plain.remove(locale.groupSeparator());
        if (digits.match(plain).hasMatch()) {
            WholeNumber far;
            far.negative = plain.startsWith(QLatin1Char('-'));
            far.beyond = true;
            return far;
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A whole number in an integer type, none when the type cannot hold it: a
// number past its range is refused, never wrapped round.
std::optional<QVariant> wholeValue(const WholeNumber &number, QMetaType type)
{
    if (!inRange(number, type))
        return std::nullopt;
    QVariant value = number.negative ? QVariant(number.below) : QVariant(number.above);
    if (!value.convert(type))
        return std::nullopt;
    return value;
}

// A fraction in C notation or in the application's own ("1.234,5" in
// German), read as every reader of numbers held as text reads it.
std::optional<QVariant> fractionValue(const QString &text, QMetaType type)
{
    bool ok = false;
    QVariant number = orv_numberFromValue(QVariant(text), &ok);
    if (!ok || !number.convert(type))
        return std::nullopt;
    return number;
}

// Text that names the null UUID, which is a UUID all the same.
bool isNullUuidText(const QString &text)
{
    for (const QUuid::StringFormat format : {QUuid::WithBraces, QUuid::WithoutBraces, QUuid::Id128}) {
        if (text.compare(QUuid().toString(format), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The locale's formats a pasted date is read in, as a user writes it: the
// short one with its year in full (as the date editors edit it), the short
// one as it is, and the long one.
QStringList localFormats(const QString &shortFormat, const QString &longFormat)
{
    QStringList formats{orv_withFourDigitYears(shortFormat)};
    if (formats.constFirst() != shortFormat)
        formats << shortFormat;
    formats << longFormat;
    return formats;
}

// A date as users write one: ISO 8601, or the locale's short form (its year
// in full or in two digits) or long form.
QDate dateOfText(const QString &text, const QLocale &locale)
{
    QDate date = QDate::fromString(text, Qt::ISODate);
    for (const QString &format : localFormats(locale.dateFormat(QLocale::ShortFormat),
                                              locale.dateFormat(QLocale::LongFormat))) {
        if (!date.isValid())
            date = orv_inShortYearCentury(locale.toDate(text, format), format);
    }
    return date;
}

std::optional<QVariant> textValue(const QString &input, QMetaType type)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QVariant(type);
    if (type.id() == QMetaType::Bool) {
        const QString lower = text.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("1"))
            return QVariant(true);
        if (lower == QLatin1String("false") || lower == QLatin1String("0"))
            return QVariant(false);
        return std::nullopt;
    }
    QVariant value(text);
    if (isWholeNumber(type)) {
        const std::optional<WholeNumber> number = wholeNumber(value);
        return number ? wholeValue(*number, type) : std::nullopt;
    }
    if (orv_isNumberType(type))
        return fractionValue(text, type);
    const QLocale locale;
    switch (type.id()) {
    case QMetaType::QUuid: {
        // Any text converts to a UUID, the null one when it is none.
        const QUuid uuid = QUuid::fromString(text);
        if (uuid.isNull() && !isNullUuidText(text))
            return std::nullopt;
        return QVariant(uuid);
    }
    case QMetaType::QDate: {
        const QDate date = dateOfText(text, locale);
        return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
        for (const QString &format : localFormats(locale.dateTimeFormat(QLocale::ShortFormat),
                                                  locale.dateTimeFormat(QLocale::LongFormat))) {
            if (!dateTime.isValid())
                dateTime = orv_inShortYearCentury(locale.toDateTime(text, format), format);
        }
        if (!dateTime.isValid()) {
            const QDate date = dateOfText(text, locale);
            if (date.isValid())
                dateTime = date.startOfDay();
        }
        return dateTime.isValid() ? std::optional<QVariant>(QVariant(dateTime)) : std::nullopt;
    }
    case QMetaType::QTime: {
        QTime time = QTime::fromString(text, Qt::ISODate);
        for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            if (!time.isValid())
                time = locale.toTime(text, format);
        }
        return time.isValid() ? std::optional<QVariant>(QVariant(time)) : std::nullopt;
    }
    default:
        break;
    }
    // An enumeration without names is written as its number, as its editor edits it.
    if (type.flags().testFlag(QMetaType::IsEnumeration) && !orv_hasEnumNames(type)) {
        const std::optional<WholeNumber> number = wholeNumber(value);
        if (!number || number->beyond)
            return std::nullopt;
        QVariant enumerator = number->negative ? QVariant(number->below) : QVariant(number->above);
        if (!enumerator.convert(type))
            return std::nullopt;
        return enumerator;
    }
    if (!value.convert(type))
        return std::nullopt;
    return value;
}

// The type a model column's values are entered in, by the rule its editor is
// chosen by: the value the focused row holds in it (sample), or the type a
// database declares where that value says nothing of it, else the type of
// the default value the column's editor gives a new row; then whatever the
// column's editor posts (a date for a date editor, a bool for a check box).
// A whole number wider than the one declared, as SQLite hands back every
// INTEGER, keeps its width.
QMetaType columnType(const GridViewBase *view, const GridModelDataBinding *binding,
                     const GridEditorRepository *repository, const QModelIndex &sample)
{
    const QVariant held = sample.isValid() ? sample.data(Qt::EditRole) : QVariant();
    QMetaType type = orv_valueToChooseBy(held, orv_declaredFieldSample(view, binding)).metaType();
    if (isWholeNumber(type) && isWholeNumber(held.metaType()))
        type = held.metaType();
    if (!type.isValid() && binding)
        type = binding->defaultValue(Qt::EditRole).metaType();
    return orv_postedValueType(repository, type);
}

// The value in the type of the column it lands in; none when it does not
// convert.
std::optional<QVariant> orv_valueOfType(const QVariant &value, QMetaType type)
{
    if (!type.isValid() || type.id() == QMetaType::QString || type.id() == QMetaType::UnknownType)
        return value.isValid() ? QVariant(value.toString()) : value;
    if (value.metaType() == type)
        return value;
    if (!value.isValid() || value.isNull())
        return QVariant(type);
    if (value.metaType().id() == QMetaType::QString)
        return textValue(value.toString(), type);
    if (isWholeNumber(type) && orv_isNumberType(value.metaType())) {
        // A fraction does not become an integer by losing its fractional part.
        const std::optional<WholeNumber> number = wholeNumber(value);
        return number ? wholeValue(*number, type) : std::nullopt;
    }
    QVariant converted = value;
    if (!converted.convert(type))
        return std::nullopt;
    return converted;
}

// The rows and fields of spreadsheet text, fields split by tabs and rows by
// line ends. A field is quoted, as spreadsheets write one holding a tab, a
// line end or a quote, only when it starts with a quote whose closing quote
// (not doubled) ends the field; anything else is read literally, so that the
// grid's own unquoted copies ("5\" pipe") paste as they were.
std::vector<QStringList> spreadsheetRows(const QString &text)
{
    std::vector<QStringList> rows;
    QStringList fields;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (true) {
        QString field;
        bool quoted = false;
        if (i < size && text.at(i) == QLatin1Char('"')) {
            qsizetype j = i + 1;
            QString unquoted;
            while (j < size) {
                if (text.at(j) != QLatin1Char('"')) {
                    unquoted.append(text.at(j++));
                    continue;
                }
                if (j + 1 < size && text.at(j + 1) == QLatin1Char('"')) {
                    unquoted.append(QLatin1Char('"'));
                    j += 2;
                    continue;
                }
                // A closing quote followed by anything but a field's end makes the field literal.
                if (j + 1 == size || text.at(j + 1) == QLatin1Char('\t') || text.at(j + 1) == QLatin1Char('\n')) {
                    quoted = true;
                    field = unquoted;
                    i = j + 1;
                }
                break;
            }
        }
        if (!quoted) {
            qsizetype end = i;
            while (end < size && text.at(end) != QLatin1Char('\t') && text.at(end) != QLatin1Char('\n'))
                ++end;
            field = text.mid(i, end - i);
            i = end;
        }
        fields.append(field);
        if (i >= size) {
            rows.push_back(fields);
            break;
        }
        if (text.at(i) == QLatin1Char('\n')) {
            rows.push_back(fields);
            fields.clear();
        }
        ++i;
    }
    return rows;
}

// A pasted field in the type of its column. A lookup column shows names:
// a name writes its key (the first row's that shows it, as match() finds it),
// a text that is no name but a key writes that key, and anything else is
// refused; an empty field clears the cell as in any column.
std::optional<QVariant> pastedValue(GridModelDataBinding *binding, const QString &text, QMetaType type)
{
    const bool lookup = binding && !text.isEmpty() && binding->relationMode() == GridModelDataBinding::Relation
                        && binding->getColumnMapping(binding->displayRole()) >= 0 && binding->relationModel();
    if (!lookup)
        return orv_valueOfType(QVariant(text), type);
    QVariant key;
    if (binding->findRelationKey(text, key)) {
        const std::optional<QVariant> typed = orv_valueOfType(key, type);
        return typed ? typed : std::optional<QVariant>(key);
    }
    const std::optional<QVariant> value = orv_valueOfType(QVariant(text), type);
    Qt::ItemDataRole foreignRole = binding->displayRole();
    if (!value || !binding->findRelationModelIndex(*value, binding->displayRole(), foreignRole).isValid())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QVariant> orv_editedValueOfType(const QVariant &edited, const QVariant &held)
{
    const QMetaType type = held.metaType();
    if (!edited.isValid() || !type.isValid() || edited.metaType() == type)
        return edited;
    // Only types an editor cannot give itself: a spin box edits in doubles, a
    // line in text. A value that does not convert (a fraction into a whole
    // number) goes as it was edited, for the model to take or refuse; one of
    // the type's kind that names no value of it (a number past its range, a
    // text that is no UUID or no enumerator) is refused.
    const bool own = orv_isNumberType(type) || type.flags().testFlag(QMetaType::IsEnumeration)
                     || type.id() == QMetaType::QByteArray || type.id() == QMetaType::QUrl
                     || type.id() == QMetaType::QUuid;
    if (!own)
        return edited;
    const std::optional<QVariant> typed = orv_valueOfType(edited, type);
    if (typed)
        return typed;
    const bool outside = (isWholeNumber(type) && wholeNumber(edited)) || type.id() == QMetaType::QUuid
                         || type.flags().testFlag(QMetaType::IsEnumeration);
    if (outside)
        return std::nullopt;
    return edited;
}

void GridViewBase::paste()
{
    QAbstractItemModel *model = this->model();
    if (!model || !m_controller)
        return;
    QModelIndex parent;
    int row = 0;
    const GridRow focusedGridRow = m_controller->focusedRow();
    const QModelIndex focused = focusedGridRow.modelIndex(0);
    if (focused.isValid()) {
        row = focused.row() + 1;
        parent = focused.parent();
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard->mimeData(QClipboard::Clipboard);
    QPointer<GridViewBase> guard(this);
    QPointer<QAbstractItemModel> guardedModel(model);
    const QPersistentModelIndex persistentParent(parent);
    // The grid's own data goes back into the model columns it was copied
    // from when this model has them; over other columns it pastes as text,
    // where the user sees it.
    const bool itemList = mime && mime->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"));
    const int sameColumnsAt = itemList ? orv_sameModelColumnsAt(model, mime) : -1;
    const int dropColumn = qMax(0, sameColumnsAt);
    if (mime && (!itemList || sameColumnsAt >= 0) && model->supportedDropActions().testFlag(Qt::CopyAction)
        && model->canDropMimeData(mime, Qt::CopyAction, row, dropColumn, parent)) {
        const int rowsBefore = model->rowCount(parent);
        bool complete = false;
        {
            GridViewUpdateLocker lock(this);
            m_controller->dropRows(mime, Qt::CopyAction, row, dropColumn, parent, &complete);
        }
        if (!guard || !guardedModel || !m_controller)
            return;
        if (complete) {
            model->submit();
            return;
        }
        // Rows that went in before the failure stay: say so. A drop that
        // changed nothing leaves the text form to try.
        if (model->rowCount(persistentParent) != rowsBefore || !mime->hasText()) {
            raiseError(GridBase::tr_compatible("Data Error"),
                       GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
            return;
        }
    }

    QString text = clipboard->text(QClipboard::Clipboard);
    // Lines end in "\r\n", "\n" or a lone "\r".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text copied from a table ends with a line feed, which is no row of its own.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return;
    const std::vector<QStringList> lines = spreadsheetRows(text);
    qsizetype cells = 0;
    for (const QStringList &line : lines)
        cells += line.size();
    if (lines.size() > size_t(MaximumPasteRows) || cells > MaximumPasteCells) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return;
    }

    // The columns the parts of a line go to: the visible ones from the
    // focused one on, in the order the user sees them.
    struct Target
    {
        QPointer<GridModelDataBinding> binding;
        int modelColumn;
        bool autoValue;
        QMetaType type;
    };
    std::vector<Target> targets;
    {
        GridColumn *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
        if (!column || !isColumnVisible(column))
            column = getFirstColumn();
        const qsizetype widest = [&] {
            qsizetype parts = 0;
            for (const QStringList &line : lines)
                parts = qMax(parts, line.size());
            return parts;
        }();
        // Lines narrower than the columns from a key column the model numbers
        // on are a spreadsheet's records, which hold no key: they start at the
        // first column the user can fill, as a record typed into the new-item
        // row does. Lines as wide are rows copied with their keys.
        const auto numbered = [](GridColumn *c) { return c->dataBinding() && c->dataBinding()->isAutoValue(); };
        if (column && numbered(column)) {
            qsizetype available = 0;
            for (GridColumn *c = column; c; c = getNextColumn(c))
                ++available;
            if (widest < available) {
                while (column && numbered(column))
                    column = getNextColumn(column);
            }
        }
        for (; column && qsizetype(targets.size()) < widest; column = getNextColumn(column)) {
            GridModelDataBinding *binding = column->dataBinding();
            if (!binding) {
                targets.push_back({nullptr, -1, true, QMetaType()});
                continue;
            }
            const QModelIndex sample = focused.isValid() ? focusedGridRow.modelIndex(binding->column()) : QModelIndex();
            targets.push_back({binding, binding->column(), binding->isAutoValue(),
                               columnType(this, binding, column->m_editorRepository, sample)});
        }
    }

    const bool topLevel = !parent.isValid();
    const auto alive = [&] { return guard && guardedModel && (topLevel || persistentParent.isValid()); };
    bool inserted = false;
    bool submitted = true;
    bool written = true;
    {
        // One update of the rows for the whole paste, not one per written cell.
        GridViewUpdateLocker lock(this);
        // Writes line k into model row at; false when the model refused the
        // values it was given and took none.
        const auto writeLine = [&](int k, int at) {
            const QStringList &parts = lines.at(size_t(k));
            // Fields beyond the last visible column have nowhere to go: they are refused values.
            if (parts.size() > qsizetype(targets.size()))
                written = false;
            bool refused = false;
            bool taken = false;
            for (qsizetype i = 0; i < parts.size() && i < qsizetype(targets.size()) && alive(); ++i) {
                const Target &target = targets.at(size_t(i));
                // The model numbers a key column itself; an unbound one has nowhere to write.
                if (target.autoValue || !target.binding)
                    continue;
                // A value the column's type does not take is left out, never written as 0.
                const std::optional<QVariant> value = pastedValue(target.binding, parts.at(i), target.type);
                const QModelIndex index = model->index(at, target.modelColumn, persistentParent);
                if (!value || !index.isValid()) {
                    written = false;
                } else if (model->setData(index, *value, Qt::EditRole)) {
                    taken = true;
                } else {
                    written = false;
                    refused = true;
                }
            }
            return taken || !refused;
        };
        // A row the model took none of the line's values for is no copy of
        // it: it is taken out again (the refusal is reported below); false
        // when it stays.
        const auto takeOut = [&](int at) { return alive() && model->removeRows(at, 1, persistentParent); };
        const int lineCount = int(lines.size());
        inserted = model->insertRows(row, lineCount, parent);
        if (inserted) {
            int at = row;
            for (int k = 0; k < lineCount && alive(); ++k) {
                if (writeLine(k, at) || !takeOut(at))
                    ++at;
            }
        }
        if (!inserted && lineCount > 1 && alive()) {
            // A model that takes one row per change (an SQL table model
            // submitting each row) gets one line at a time, each submitted
            // before the next; a line it will not keep is taken back.
            inserted = true;
            int at = row;
            for (int k = 0; k < lineCount && inserted && submitted && alive(); ++k) {
                inserted = model->insertRows(at, 1, persistentParent);
                if (!inserted || !alive())
                    break;
                if (!writeLine(k, at) && takeOut(at))
                    continue;
                ++at;
                if (alive() && !model->submit()) {
                    submitted = false;
                    if (alive())
                        model->revert();
                }
            }
        }
    }
    // The bracket's end runs the view's receivers, which may delete the grid.
    if (!guard || !guardedModel)
        return;
    if (!inserted) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return;
    }
    if (submitted && !model->submit()) {
        submitted = false;
        // Nothing half-written stays behind in the model's cache.
        model->revert();
        if (!guard || !guardedModel)
            return;
    }
    if (!submitted) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return;
    }
    if (!written)
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't set value to model."));
}
