/*
 * Keeps the settings of a repository, turns values into display text and passes changes on. Text
 * is first offered to the receivers of the view's signal; if none handles it, convertToText spells
 * it out through orv_plainValueText and orv_integerText. Most setters store a value and call
 * changed(), which updates the listed editors and then the view. initialize() supplies the view
 * and the binding: until then no signal is emitted, and default values cannot be read from or
 * written to a binding.
 */
#include "grideditorrepository.h"
#include "grideditorrepository_p.h"

#include "grideditoreventargs.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>

#include <climits>

GridEditorRepository::GridEditorRepository()
    : QObject(nullptr)
    , orv_d_ptr(new GridEditorRepositoryPrivate)
{
}

// Takes over the private object, which must come from new because the destructor deletes it.
GridEditorRepository::GridEditorRepository(GridEditorRepositoryPrivate &dd)
    : QObject(nullptr)
    , orv_d_ptr(&dd)
{
}

GridEditorRepository::~GridEditorRepository()
{
    delete orv_d_ptr;
}

// The text comes from valueToText, so a receiver's replacement text is what gets measured. One
// font height is added as spare room: a text 50 pixels wide in a font 16 high asks for 66. Empty
// text gives -1, no width of its own.
int GridEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    Q_UNUSED(height);
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    const QFontMetrics metrics(font);
    return metrics.size(Qt::TextSingleLine, text).width() + metrics.height();
}

int GridEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    Q_UNUSED(width);
    Q_UNUSED(font);
    Q_UNUSED(value);
    // As with the width, -1 means that no particular size is asked for.
    return -1;
}

void GridEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    auto &d = orv_d();
    d.view = view;
    d.dataBinding = binding;
    // A binding with automatic values keeps its own defaults; on others both roles are overwritten
    // with the repository's.
    if (binding && !binding->isAutoValue()) {
        binding->setDefaultValue(d.defaultDisplayValue, Qt::DisplayRole);
        binding->setDefaultValue(d.defaultEditValue, Qt::EditRole);
    }
}

GridViewBase *GridEditorRepository::view() const { return orv_d().view; }
GridModelDataBinding *GridEditorRepository::dataBinding() const { return orv_d().dataBinding; }

QVariant GridEditorRepository::defaultValue(Qt::ItemDataRole role) const
{
    const auto &d = orv_d();
    return d.dataBinding ? d.dataBinding->defaultValue(role) : QVariant();
}

// Goes straight to the binding. Without one the value is dropped, not kept for a later
// initialize(); setDefaultDisplayValue and setDefaultEditValue are the calls that keep it.
void GridEditorRepository::setDefaultValue(const QVariant &value, Qt::ItemDataRole role)
{
    if (GridModelDataBinding *binding = orv_d().dataBinding)
        binding->setDefaultValue(value, role);
}

void GridEditorRepository::removeDefaultValue(Qt::ItemDataRole role)
{
    if (GridModelDataBinding *binding = orv_d().dataBinding)
        binding->removeDefaultValue(role);
}

// These two only store the value until initialize() copies it, so a call made after that leaves
// the binding as it is.
void GridEditorRepository::setDefaultDisplayValue(const QVariant &value) { orv_d().defaultDisplayValue = value; }
void GridEditorRepository::setDefaultEditValue(const QVariant &value) { orv_d().defaultEditValue = value; }

QString GridEditorRepository::valueToText(const QVariant &value)
{
    GridViewBase *view = orv_d().view;
    // Copying a large selection asks once per cell: build no arguments nobody can answer.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&GridViewBase::editorValueToText);
    if (view && view->isSignalConnected(signal)) {
        EditorValueToTextEventArgs args(this, value);
        // A receiver may delete this repository during the emission, so its members may be touched
        // again only after this pointer has been checked.
        const QPointer<GridEditorRepository> self(this);
        Q_EMIT view->editorValueToText(&args);
        // Read before the check of the guard: the argument lives on the stack and stays readable
        // even when the repository is gone.
        if (args.isHandled())
            return args.text();
        // A receiver deleted the column with its repository: the plain text.
        if (!self)
            return value.toString();
    }
    return convertToText(value);
}

namespace {

QMetaEnum metaEnumOf(QMetaType type)
{
    const QMetaObject *object = type.metaObject();
    if (!object || !type.flags().testFlag(QMetaType::IsEnumeration))
        return QMetaEnum();
    // The type's name carries its scope, but indexOfEnumerator wants the bare name:
    // "Qt::AlignmentFlag" is looked up as "AlignmentFlag".
    QByteArray name(type.name());
    const qsizetype scope = name.lastIndexOf("::");
    if (scope >= 0)
        name = name.mid(scope + 2);
    const int index = object->indexOfEnumerator(name.constData());
    return index >= 0 ? object->enumerator(index) : QMetaEnum();
}

} // namespace

// False also for an enumeration the meta-object system does not know; such values read as their
// number.
bool orv_hasEnumNames(QMetaType type)
{
    return metaEnumOf(type).isValid();
}

// Returns false, leaving the text untouched, for anything but integers and enumerations; bool,
// double and strings are left to the caller.
bool orv_integerText(const QVariant &value, const QLocale &locale, QString *text)
{
    const QMetaType type = value.metaType();
    switch (type.id()) {
    // Unsigned types take their own path because the largest 64-bit value, 18446744073709551615,
    // would read as -1 through toLongLong.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        *text = locale.toString(value.toULongLong());
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        *text = locale.toString(value.toLongLong());
        return true;
    default:
        break;
    }
    if (!type.flags().testFlag(QMetaType::IsEnumeration))
        return false;
    // A value the enumeration has no name for (a combination of values of
    // one not declared as flags) reads as empty text through QVariant.
    const QMetaEnum names = metaEnumOf(type);
    const qlonglong number = value.toLongLong();
    // The name lookups take an int. Without the range check 4294967297 would be cut to 1 and show
    // the name that belongs to 1.
    if (names.isValid() && number >= INT_MIN && number <= INT_MAX) {
        // Flags may combine several names, which valueToKeys joins with "|". When it finds none,
        // as for 0 without a name of its own, the number is shown instead.
        if (names.isFlag()) {
            const QByteArray keys = names.valueToKeys(int(number));
            if (!keys.isEmpty()) {
                *text = QString::fromUtf8(keys);
                return true;
            }
        } else if (const char *key = names.valueToKey(int(number))) {
            *text = QString::fromUtf8(key);
            return true;
        }
    }
    *text = locale.toString(number);
    return true;
}

QString orv_plainValueText(const QVariant &value, const QLocale &locale)
{
    QString text;
    if (orv_integerText(value, locale, &text))
        return text;
    // QVariant turns a string list into text only when it has exactly one entry, so longer lists
    // are joined here: "a" and "b" give "a, b".
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    // The locale plays no part from here on: doubles, dates and bools get QVariant's own spelling.
    return value.toString();
}

// The repository's locale() is not used: 1234567 comes out without group separators whatever
// setLocale() was given.
QString GridEditorRepository::convertToText(const QVariant &value)
{
    // A database's NULL of a number type is no zero.
    if (value.isNull())
        return QString();
    // Numbers in a text column read as their plain digits, as the text they stand for.
    return orv_plainValueText(value, QLocale::c());
}

// Setters that notify only on a change.
#define ORV_REPOSITORY_SETTER_ON_CHANGE(member, value) \
    do {                                               \
        auto &d = orv_d();                             \
        if (d.member == (value))                       \
            return;                                    \
        d.member = (value);                            \
        changed();                                     \
    } while (false)

Qt::Alignment GridEditorRepository::alignment() const { return orv_d().alignment; }
// The macro's return leaves the setter itself, so setting an equal value reaches neither the
// editors nor the view.
void GridEditorRepository::setAlignment(Qt::Alignment alignment) { ORV_REPOSITORY_SETTER_ON_CHANGE(alignment, alignment); }

QIcon GridEditorRepository::icon() const { return orv_d().icon; }
void GridEditorRepository::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so the macro cannot be used and each call notifies.
    orv_d().icon = icon;
    changed();
}

Qt::Alignment GridEditorRepository::iconAlignment() const { return orv_d().iconAlignment; }
void GridEditorRepository::setIconAlignment(Qt::Alignment alignment)
{
    ORV_REPOSITORY_SETTER_ON_CHANGE(iconAlignment, alignment);
}

bool GridEditorRepository::isEnabled() const { return orv_d().enabled; }
void GridEditorRepository::setEnabled(bool enabled) { ORV_REPOSITORY_SETTER_ON_CHANGE(enabled, enabled); }

bool GridEditorRepository::isEditable() const { return orv_d().editable; }
void GridEditorRepository::setEditable(bool editable) { ORV_REPOSITORY_SETTER_ON_CHANGE(editable, editable); }

bool GridEditorRepository::transparentBackground() const { return orv_d().transparentBackground; }
void GridEditorRepository::setTransparentBackground(bool transparent)
{
    ORV_REPOSITORY_SETTER_ON_CHANGE(transparentBackground, transparent);
}

GridEditor::ActivationPolicy GridEditorRepository::editorActivationPolicy() const { return orv_d().activationPolicy; }
void GridEditorRepository::setEditorActivationPolicy(GridEditor::ActivationPolicy policy)
{
    ORV_REPOSITORY_SETTER_ON_CHANGE(activationPolicy, policy);
}

bool GridEditorRepository::autoSelect() const { return orv_d().autoSelect; }
void GridEditorRepository::setAutoSelect(bool autoSelect) { ORV_REPOSITORY_SETTER_ON_CHANGE(autoSelect, autoSelect); }

bool GridEditorRepository::isHintVisible() const { return orv_d().hintVisible; }
void GridEditorRepository::setHintVisible(bool visible) { ORV_REPOSITORY_SETTER_ON_CHANGE(hintVisible, visible); }

bool GridEditorRepository::validateOnEnter() const { return orv_d().validateOnEnter; }
void GridEditorRepository::setValidateOnEnter(bool validateOnEnter)
{
    ORV_REPOSITORY_SETTER_ON_CHANGE(validateOnEnter, validateOnEnter);
}

bool GridEditorRepository::isValidationEnabled() const { return orv_d().validationEnabled; }
void GridEditorRepository::setValidationEnabled(bool enabled)
{
    // Notifies on each call, even when the value stays the same.
    orv_d().validationEnabled = enabled;
    changed();
}

QValidator *GridEditorRepository::validator() const { return orv_d().validator; }
// Only the pointer is compared: altering a validator already in use and setting it again notifies
// nobody.
void GridEditorRepository::setValidator(QValidator *validator) { ORV_REPOSITORY_SETTER_ON_CHANGE(validator, validator); }

const QLocale &GridEditorRepository::locale() const { return orv_d().locale; }
void GridEditorRepository::setLocale(const QLocale &locale)
{
    orv_d().locale = locale;
    changed();
}

bool GridEditorRepository::immediatePost() const { return orv_d().immediatePost; }
// Does not call changed(): neither open editors nor the view hear of it, and the value counts from
// the next time it is asked for.
void GridEditorRepository::setImmediatePost(bool immediatePost) { orv_d().immediatePost = immediatePost; }

#undef ORV_REPOSITORY_SETTER_ON_CHANGE

QList<GridEditor *> GridEditorRepository::editors() const
{
    return orv_d().editors;
}

void GridEditorRepository::changed()
{
    // An editor's repositoryUpdated may not delete editors of this list, but
    // iterating over a copy keeps a misbehaving one from invalidating the loop.
    const QList<GridEditor *> editors = orv_d().editors;
    for (GridEditor *editor : editors) {
        // Updating one editor may take another off the list. Such an editor may be gone already,
        // so its pointer is only compared here and not followed.
        if (orv_d().editors.contains(editor))
            editor->repositoryUpdated();
    }
    // The view comes last, when the editors have already taken the new settings. Before
    // initialize() there is no view, so a repository can be set up without notifying one.
    if (GridViewBase *view = orv_d().view)
        view->editorRepositoryChanged(this);
}
