/*
 * Serves the editor kinds with shared helpers: it makes the repository of a kind, tells which type
 * its editor posts, draws icons and takes edit widgets out of service. Retiring and modal dialogs
 * cooperate through two dynamic properties. A dialog scope counts up on its widget; retiring looks
 * for such counts in the edit widget and its children, and marks the widget instead of deleting it
 * when it finds one. The scope that brings its count back to zero then looks for the mark and
 * schedules the deletion.
 */
#include "grideditorkinds_p.h"

#include "gridcheckboxeditor.h"
#include "gridcomboboxeditor.h"
#include "griddatetimeeditor.h"
#include "griddelegateadaptereditor.h"
#include "gridmemoeditor.h"
#include "gridnumericeditor.h"
#include "gridpictureeditor.h"
#include "gridtableeditor.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

namespace {

// A count and not a flag, so that nested dialogs on one widget add up: 0, 1, 2 and back. A widget
// without the property reads as 0.
const char ModalDialogsProperty[] = "_orv_modalDialogs";
const char RetiredProperty[] = "_orv_retiredEditWidget";

bool runsModalDialog(const QWidget *widget)
{
    if (widget->property(ModalDialogsProperty).toInt() > 0)
        return true;
    const QList<QWidget *> parts = widget->findChildren<QWidget *>();
    for (const QWidget *part : parts) {
        if (part->property(ModalDialogsProperty).toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

// Bool and enumerations give false here; orv_postedValueType tests for enumerations itself.
bool orv_isNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A numeric repository over a text column gives double, over an int column int. A null repository
// fails every cast and gives the type back unchanged.
QMetaType orv_postedValueType(const GridEditorRepository *repository, QMetaType type)
{
    if (qobject_cast<const GridDateEditorRepository *>(repository))
        return QMetaType::fromType<QDate>();
    if (qobject_cast<const GridTimeEditorRepository *>(repository))
        return QMetaType::fromType<QTime>();
    // qobject_cast accepts subclasses too, so date and time are tested first: a repository derived
    // from the date-time one would otherwise be taken for it.
    if (qobject_cast<const GridDateTimeEditorRepository *>(repository))
        return QMetaType::fromType<QDateTime>();
    // A three-state box posts a check state, which is no value of the column's.
    if (const auto *box = qobject_cast<const GridCheckBoxEditorRepository *>(repository))
        return box->isTristate() ? type : QMetaType::fromType<bool>();
    // An enumeration edited as its number stays the enumeration.
    if (qobject_cast<const GridNumericEditorRepository *>(repository))
        return orv_isNumberType(type) || type.flags().testFlag(QMetaType::IsEnumeration) ? type
                                                                                     : QMetaType::fromType<double>();
    return type;
}

OrvModalDialogScope::OrvModalDialogScope(QWidget *widget)
    : m_widget(widget)
{
    if (widget)
        widget->setProperty(ModalDialogsProperty, widget->property(ModalDialogsProperty).toInt() + 1);
}

OrvModalDialogScope::~OrvModalDialogScope()
{
    // The widget may have been deleted while the dialog ran; the guarded pointer is null then.
    if (!m_widget)
        return;
    const int depth = m_widget->property(ModalDialogsProperty).toInt() - 1;
    m_widget->setProperty(ModalDialogsProperty, depth);
    // An outer dialog on this widget is still running; its own scope does the rest.
    if (depth > 0)
        return;
    // The mark sits on the whole edit widget, while the scope may be held by a part inside it, so
    // the search goes up through the parents.
    for (QWidget *w = m_widget; w; w = w->parentWidget()) {
        if (w->property(RetiredProperty).toBool()) {
            w->deleteLater();
            return;
        }
    }
}

void orv_retireEditWidget(QWidget *widget, QObject *editor, bool deleteLater)
{
    if (!widget)
        return;
    // Cuts the connections in both directions, so neither side calls into the other after the edit
    // is over.
    if (editor) {
        widget->disconnect(editor);
        QObject::disconnect(editor, nullptr, widget, nullptr);
    }
    // Nothing hands its focus on to the widget any more: hiding it moves the
    // focus, and Qt would keep a widget that passes it on as focused after
    // that widget is gone (the grid, when it is the one being deleted).
    for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor->focusProxy() == widget)
            ancestor->setFocusProxy(nullptr);
    }
    widget->hide();
    widget->setParent(nullptr);
    // The caller now holds a hidden widget without a parent and must delete it. No mark is set, so
    // the end of a dialog does not delete it either.
    if (!deleteLater)
        return;
    if (runsModalDialog(widget))
        widget->setProperty(RetiredProperty, true);
    else
        widget->deleteLater();
}

QIcon orv_maskedResourceIcon(const QString &path)
{
    QPixmap pixmap(path);
    // An image that cannot be loaded gives a null icon.
    if (pixmap.isNull())
        return QIcon();
    pixmap.setMask(pixmap.createMaskFromColor(QColor(Qt::magenta)));
    return QIcon(pixmap);
}

void orv_paintCenteredIcon(QPainter &painter, const GridEditorStyleOption &option, const QIcon &icon)
{
    const QIcon::Mode mode = option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    icon.paint(&painter, option.rect, Qt::AlignCenter, mode, QIcon::Off);
}

// The caller receives a new repository and has to keep or delete it.
GridEditorRepository *orv_createBuiltinRepository(const GridEditorChoice::Decision &decision)
{
    switch (decision.kind) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository;
    case GridEditor::ComboBoxBlob:
        return new GridBlobEditorRepository;
    case GridEditor::Numeric: {
        auto *repository = new GridNumericEditorRepository;
        // Only whole-number columns get their decimals set here; otherwise the repository keeps
        // the setting it starts with.
        if (decision.integerDecimals)
            GridEditorKindsPrivate::setAutomaticDecimals(repository, 0);
        return repository;
    }
    case GridEditor::ProgressBar: {
        auto *repository = new GridProgressEditorRepository;
        if (decision.integerDecimals)
            GridEditorKindsPrivate::setAutomaticDecimals(repository, 0);
        return repository;
    }
    case GridEditor::CheckBox: {
        auto *repository = new GridCheckBoxEditorRepository;
        repository->setTristate(decision.tristate);
        return repository;
    }
    case GridEditor::Color:
        return new GridColorEditorRepository;
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository;
    case GridEditor::Table:
        return new GridTableEditorRepository;
    case GridEditor::DateTime:
        return new GridDateTimeEditorRepository;
    case GridEditor::Date:
        return new GridDateEditorRepository;
    case GridEditor::Time:
        return new GridTimeEditorRepository;
    case GridEditor::Picture:
        return new GridPictureEditorRepository;
    case GridEditor::ComboBoxPicture:
        return new GridPictureComboBoxEditorRepository;
    case GridEditor::DelegateAdapter:
        return new GridDelegateAdapterEditorRepository;
    // String, among others, ends here; null leaves the choice of a substitute to the caller.
    default:
        return nullptr;
    }
}
