/*
 * Draws one-line text cells and edits them in a QLineEdit that exists only during edit mode. The
 * repository holds the column's settings, and its setters end in changed(); the editor reads them
 * when it paints and when repositoryUpdated() copies them to the line edit. Typing travels from
 * the line edit's textEdited signal to editingValueUpdated(), while values from the grid come in
 * through updateContext() and setValueToWidget(). The pointing-hand cursor of link cells is pushed
 * and popped as a pair, tracked by m_overrideCursorPushed.
 */
#include "gridstringeditor.h"

#include "gridbase.h"
#include "grideditorkinds_p.h"
#include "gridviewbase.h"

#include "grideditorstyleoption.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <utility>

// A new QLineEdit starts with the same limit of 32767, so an untouched repository leaves the
// widget's length alone.
GridStringEditorRepository::GridStringEditorRepository()
    : m_echoMode(QLineEdit::Normal)
    , m_maxLength(32767)
    , m_hlink(false)
{
    setDefaultDisplayValue(QString());
    setDefaultEditValue(QString());
}

GridStringEditorRepository::~GridStringEditorRepository() = default;

GridEditor *GridStringEditorRepository::createEditor()
{
    return new GridStringEditor;
}

QString GridStringEditorRepository::inputMask() const { return m_inputMask; }

void GridStringEditorRepository::setInputMask(const QString &mask)
{
    m_inputMask = mask;
    changed();
}

QLineEdit::EchoMode GridStringEditorRepository::echoMode() const { return m_echoMode; }

void GridStringEditorRepository::setEchoMode(QLineEdit::EchoMode mode)
{
    m_echoMode = mode;
    changed();
}

int GridStringEditorRepository::maxLength() const { return m_maxLength; }

void GridStringEditorRepository::setMaxLength(int length)
{
    m_maxLength = length;
    changed();
}

bool GridStringEditorRepository::isHLink() const { return m_hlink; }

void GridStringEditorRepository::setHLink(bool link)
{
    m_hlink = link;
    changed();
}

GridStringEditor::GridStringEditor()
    : m_lineEdit(nullptr)
    , m_overrideCursorPushed(false)
{
}

GridStringEditor::~GridStringEditor()
{
    // Override cursors form one stack for the whole application. An editor destroyed under the
    // pointer has to pop its own entry, or the hand would stay on everywhere.
    if (m_overrideCursorPushed)
        QApplication::restoreOverrideCursor();
    // The member is null before the widget is handed over, so code that gets back into this editor
    // meanwhile finds no line edit.
    orv_retireEditWidget(std::exchange(m_lineEdit, nullptr), this);
}

GridStringEditorRepository *GridStringEditor::stringRepository() const
{
    return qobject_cast<GridStringEditorRepository *>(editorRepository());
}

void GridStringEditor::createEditModeContext()
{
    m_lineEdit = new QLineEdit(site() ? site()->parent() : nullptr);
    // textEdited is emitted for the user's typing but not for setText(), so a value written by
    // setValueToWidget() does not come back as an edit.
    connect(m_lineEdit, &QLineEdit::textEdited, this, &GridStringEditor::textEdited);
    repositoryUpdated();
}

void GridStringEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_lineEdit, nullptr), this);
}

void GridStringEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridStringEditor::setValueToWidget(const QVariant &value)
{
    if (!m_lineEdit)
        return;
    GridEditorUpdateContextGuard guard(this);
    const QString text = editorRepository() ? editorRepository()->valueToText(value) : value.toString();
    // QLineEdit::setText() moves the caret to the end and drops selection and undo history.
    // Skipping an equal text keeps them when the value just typed is sent back here.
    if (text == m_lineEdit->text())
        return;
    const bool updatesDisabled = m_lineEdit->testAttribute(Qt::WA_UpdatesDisabled);
    m_lineEdit->setAttribute(Qt::WA_UpdatesDisabled, true);
    m_lineEdit->setText(text);
    // Puts back the earlier state rather than false, so updates that were already off stay off.
    m_lineEdit->setAttribute(Qt::WA_UpdatesDisabled, updatesDisabled);
}

QWidget *GridStringEditor::getCellWidget()
{
    return m_lineEdit;
}

void GridStringEditor::repositoryUpdated()
{
    GridStringEditorRepository *repository = stringRepository();
    if (!m_lineEdit || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    GridEditorStyleOption option;
    if (site())
        site()->initOption(option);
    m_lineEdit->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // From here on only differing settings are written, because setters such as setInputMask() and
    // setMaxLength() can rework the text and caret of a running edit.
    if (m_lineEdit->validator() != repository->validator())
        m_lineEdit->setValidator(repository->validator());
    if (m_lineEdit->inputMask() != repository->inputMask())
        m_lineEdit->setInputMask(repository->inputMask());
    if (m_lineEdit->echoMode() != repository->echoMode())
        m_lineEdit->setEchoMode(repository->echoMode());
    // While an input mask is set, QLineEdit takes its length from the mask and ignores this call.
    if (m_lineEdit->maxLength() != repository->maxLength())
        m_lineEdit->setMaxLength(repository->maxLength());
    if (m_lineEdit->alignment() != option.decorationAlignment)
        m_lineEdit->setAlignment(option.decorationAlignment);
}

void GridStringEditor::textEdited(const QString &text)
{
    editingValueUpdated(QVariant(text));
}

void GridStringEditor::focusInEvent(QFocusEvent *e)
{
    // Returning to the window from another application keeps the user's caret and selection. A
    // null event counts as ordinary focus.
    if (e && e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_lineEdit && editorRepository() && editorRepository()->autoSelect())
        m_lineEdit->selectAll();
}

void GridStringEditor::mouseOverEvent(QEnterEvent *)
{
    GridStringEditorRepository *repository = stringRepository();
    // The flag makes repeated calls push one cursor at most, so a single restore is enough.
    if (isEditMode() || !repository || !repository->isHLink() || m_overrideCursorPushed)
        return;
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_overrideCursorPushed = true;
}

void GridStringEditor::mouseOutEvent()
{
    // Pops only the cursor this editor pushed, even when edit mode or the
    // link flag changed while the pointer was over the cell.
    if (!m_overrideCursorPushed)
        return;
    QApplication::restoreOverrideCursor();
    m_overrideCursorPushed = false;
}

void GridStringEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    GridStringEditorRepository *repository = stringRepository();
    if (!repository)
        return;
    QString text = repository->valueToText(getContextValue());
    bool masked = false;
    switch (repository->echoMode()) {
    case QLineEdit::NoEcho:
        text.clear();
        masked = true;
        break;
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit: {
        GridViewBase *view = repository->view();
        QWidget *grid = view ? view->grid() : nullptr;
        QStyle *style = grid ? grid->style() : QApplication::style();
        const QChar mask(style->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, grid));
        // One mark per UTF-16 unit: "abc" becomes three marks.
        text = QString(text.size(), mask);
        masked = true;
        break;
    }
    default:
        break;
    }
    // Cutting follows masking, so with a limit of 5 a seven-character password shows five marks. A
    // limit of zero or less draws the text whole.
    if (repository->maxLength() > 0)
        text = text.left(repository->maxLength());
    if (repository->isHLink()) {
        // Underline and blue go into a copy, which leaves the caller's option unchanged for its
        // further drawing.
        GridEditorStyleOption linkOption(option);
        linkOption.font.setUnderline(true);
        linkOption.palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::blue));
        paintSimpleText(painter, linkOption, text);
    } else {
        paintSimpleText(painter, option, text);
    }
    // A masked text is never revealed by a tool tip.
    if (masked)
        setTextTruncated(false);
}
