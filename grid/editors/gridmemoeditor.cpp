/*
 * Handles long text in a grid column in two ways: wrapped in the cell by a QTextDocument and
 * edited in a QTextEdit, or shown as an icon and edited in a drop-down. The repositories hold the
 * settings and write them into documents and widgets through setProperties(). Outside edit mode a
 * memo value goes from updateContext() through showDocument() to paintEvent(), which also records
 * where the text lies for the link lookup of the mouse handlers. In edit mode the value goes to
 * the widget through setValueToWidget(), and the user's changes come back through textChanged().
 * The widget pointers are null outside edit mode, so the methods that load or read them test them
 * first.
 */
#include "gridmemoeditor.h"

#include "gridbase.h"
#include "grideditorkinds_p.h"
#include "gridprimitivehelpers.h"
#include "gridviewbase.h"
#include "textcombobox.h"

#include "dpihelpers.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>

#include <QtCore/QtMath>

#include <utility>

GridMemoEditorRepository::GridMemoEditorRepository()
    : m_autoFormatting(QTextEdit::AutoNone)
    , m_tabChangesFocus(false)
    , m_undoRedo(true)
    , m_lineWrapMode(QTextEdit::WidgetWidth)
    , m_lineWrapColumnOrWidth(0)
    , m_wordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere)
    , m_overwriteMode(false)
    , m_tabStopWidth(-1)
    , m_cursorWidth(1)
    , m_acceptRichText(true)
    , m_html(false)
{
    // Long text is edited where it ends rather than typed again: the cursor
    // goes after it instead of the whole text being selected.
    setAutoSelect(false);
    setAlignment(Qt::AlignCenter);
    setDefaultDisplayValue(QVariant(QString()));
    setDefaultEditValue(QVariant(QString()));
}

GridMemoEditorRepository::~GridMemoEditorRepository() = default;

GridEditor *GridMemoEditorRepository::createEditor() { return new GridMemoEditor; }

// Stores the value and calls changed() even when the value is the same as before. The do/while
// makes the two statements one, so the macro can be followed by a semicolon like a call.
#define ORV_MEMO_SETTER(member, value) \
    do {                               \
        member = (value);              \
        changed();                     \
    } while (false)

void GridMemoEditorRepository::setCurrentCharFormat(const QTextCharFormat &f) { ORV_MEMO_SETTER(m_charFormat, f); }
void GridMemoEditorRepository::setAutoFormatting(QTextEdit::AutoFormatting f) { ORV_MEMO_SETTER(m_autoFormatting, f); }
void GridMemoEditorRepository::setTabChangesFocus(bool b) { ORV_MEMO_SETTER(m_tabChangesFocus, b); }
void GridMemoEditorRepository::setDocumentTitle(const QString &t) { ORV_MEMO_SETTER(m_documentTitle, t); }
void GridMemoEditorRepository::setUndoRedoEnabled(bool e) { ORV_MEMO_SETTER(m_undoRedo, e); }
void GridMemoEditorRepository::setLineWrapMode(QTextEdit::LineWrapMode m) { ORV_MEMO_SETTER(m_lineWrapMode, m); }
void GridMemoEditorRepository::setLineWrapColumnOrWidth(int w) { ORV_MEMO_SETTER(m_lineWrapColumnOrWidth, w); }
void GridMemoEditorRepository::setWordWrapMode(QTextOption::WrapMode p) { ORV_MEMO_SETTER(m_wordWrapMode, p); }
void GridMemoEditorRepository::setOverwriteMode(bool o) { ORV_MEMO_SETTER(m_overwriteMode, o); }
void GridMemoEditorRepository::setTabStopWidth(int w) { ORV_MEMO_SETTER(m_tabStopWidth, w); }
void GridMemoEditorRepository::setCursorWidth(int w) { ORV_MEMO_SETTER(m_cursorWidth, w); }
void GridMemoEditorRepository::setAcceptRichText(bool a) { ORV_MEMO_SETTER(m_acceptRichText, a); }

#undef ORV_MEMO_SETTER

// Unlike the setters above, setting the flag to its present value does not call changed(), which
// spares the live editors a reload.
void GridMemoEditorRepository::setHTML(bool html)
{
    if (m_html == html)
        return;
    m_html = html;
    changed();
}

void GridMemoEditorRepository::setProperties(QTextDocument *document) const
{
    if (!document)
        return;
    QTextOption option = document->defaultTextOption();
    // NoWrap as line wrap mode overrides the word wrap mode; with any other line wrap mode
    // m_wordWrapMode decides where lines break.
    const QTextOption::WrapMode wrap = m_lineWrapMode == QTextEdit::NoWrap ? QTextOption::NoWrap : m_wordWrapMode;
    // The option is written only when it differs, because setting it makes a document lay its text
    // out again.
    if (option.alignment() != alignment() || option.wrapMode() != wrap) {
        option.setAlignment(alignment());
        option.setWrapMode(wrap);
        document->setDefaultTextOption(option);
    }
    if (document->metaInformation(QTextDocument::DocumentTitle) != m_documentTitle)
        document->setMetaInformation(QTextDocument::DocumentTitle, m_documentTitle);
}

void GridMemoEditorRepository::setProperties(QTextEdit *edit) const
{
    if (!edit)
        return;
    if (edit->currentCharFormat() != m_charFormat)
        edit->setCurrentCharFormat(m_charFormat);
    if (edit->autoFormatting() != m_autoFormatting)
        edit->setAutoFormatting(m_autoFormatting);
    if (edit->tabChangesFocus() != m_tabChangesFocus)
        edit->setTabChangesFocus(m_tabChangesFocus);
    if (edit->document()->isUndoRedoEnabled() != m_undoRedo)
        edit->document()->setUndoRedoEnabled(m_undoRedo);
    if (edit->lineWrapColumnOrWidth() != m_lineWrapColumnOrWidth)
        edit->setLineWrapColumnOrWidth(m_lineWrapColumnOrWidth);
    if (edit->wordWrapMode() != m_wordWrapMode)
        edit->setWordWrapMode(m_wordWrapMode);
    if (edit->overwriteMode() != m_overwriteMode)
        edit->setOverwriteMode(m_overwriteMode);
    // A width of -1 leaves the widget's own tab distance alone. The distance is a qreal, so it is
    // rounded before it is compared with the whole number kept here.
    if (m_tabStopWidth != -1 && qRound(edit->tabStopDistance()) != m_tabStopWidth)
        edit->setTabStopDistance(m_tabStopWidth);
    if (edit->cursorWidth() != m_cursorWidth)
        edit->setCursorWidth(m_cursorWidth);
    if (edit->acceptRichText() != m_acceptRichText)
        edit->setAcceptRichText(m_acceptRichText);
    setProperties(edit->document());
}

namespace {

void setDocumentContent(QTextDocument &document, const QVariant &value, bool html)
{
    if (html)
        document.setHtml(value.toString());
    else
        document.setPlainText(value.toString());
}

} // namespace

// Loads the value into a temporary document and reads it back, which strips the tags from an HTML
// value. The raw text keeps Qt's own separators: the plain value "a\nb" comes back as a, U+2029, b
// rather than with a line feed.
QString GridMemoEditorRepository::convertToText(const QVariant &value)
{
    QTextDocument document;
    setProperties(&document);
    GridViewBase *v = view();
    if (v && v->grid())
        document.setDefaultFont(orv_scaledFont(v->grid()->font(), v->options().zoomFactor()));
    setDocumentContent(document, value, m_html);
    return document.toRawText();
}

// Measures with a temporary document of the given width. The document keeps its default margin
// here, so the lines wrap inside that margin and the result includes it above and below the text.
int GridMemoEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    QTextDocument document;
    setProperties(&document);
    document.setDefaultFont(font);
    document.setTextWidth(width);
    setDocumentContent(document, value, m_html);
    return int(document.size().height());
}

int GridMemoEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    // The rectangle has no width, so word wrap breaks the text wherever it can and the result is
    // the width of the widest piece left: for "two words" that of "words", not of the whole line.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 0, height), Qt::TextWordWrap, text).width();
}

GridBlobEditorRepository::GridBlobEditorRepository()
{
    setIcon(orv_maskedResourceIcon(QStringLiteral(":/res/Grid/combobox_text_icon.png")));
    // The memo constructor has already run and set empty strings; these calls replace them with
    // empty byte arrays, the form this kind keeps its text in.
    setDefaultDisplayValue(QVariant(QByteArray()));
    setDefaultEditValue(QVariant(QByteArray()));
}

GridBlobEditorRepository::~GridBlobEditorRepository() = default;

GridEditor *GridBlobEditorRepository::createEditor() { return new GridBlobEditor; }

// m_ownDocument copies m_document, so the class must go on declaring m_document first: members are
// initialised in order of declaration. Each cached document counts as cost 1, so the cache holds
// up to 256 of them.
GridMemoEditor::GridMemoEditor()
    : m_textEdit(nullptr)
    , m_document(new QTextDocument(this))
    , m_ownDocument(m_document)
    , m_laidOut(256)
{
}

GridMemoEditor::~GridMemoEditor()
{
    // The member is already null when the call starts, so a textChanged() that arrives during it
    // finds no widget and returns.
    orv_retireEditWidget(std::exchange(m_textEdit, nullptr), this);
}

void GridMemoEditor::createEditModeContext()
{
    m_textEdit = new QTextEdit(site() ? site()->parent() : nullptr);
    connect(m_textEdit, &QTextEdit::textChanged, this, &GridMemoEditor::textChanged);
    // Must follow the creation of the widget: repositoryUpdated() skips the widget's settings
    // while m_textEdit is null.
    repositoryUpdated();
}

void GridMemoEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_textEdit, nullptr), this);
}

QWidget *GridMemoEditor::getCellWidget() { return m_textEdit; }

// Sends the value to one place only: the edit widget in edit mode, otherwise the document that
// paintEvent() draws.
void GridMemoEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    auto *repository = qobject_cast<GridMemoEditorRepository *>(editorRepository());
    if (isEditMode())
        setValueToWidget(value);
    else
        showDocument(value, repository && repository->isHTML());
    GridEditorBase::updateContext(value);
}

void GridMemoEditor::showDocument(const QVariant &value, bool html)
{
    // The prefix keeps the two readings of one string apart: "<b>x</b>" is cached as "h<b>x</b>"
    // when it is HTML and as "p<b>x</b>" when it is plain text. Font and width are not in the key
    // because paintEvent() sets them on whichever document is shown, and the other settings are
    // not because repositoryUpdated() empties the cache.
    const QString key = (html ? QLatin1Char('h') : QLatin1Char('p')) + value.toString();
    if (QTextDocument *cached = m_laidOut.object(key)) {
        m_document = cached;
        return;
    }
    // Made without a parent because the cache takes ownership and deletes the document when it is
    // evicted or the cache is cleared.
    auto *document = new QTextDocument;
    if (editorRepository())
        static_cast<GridMemoEditorRepository *>(editorRepository())->setProperties(document);
    setDocumentContent(*document, value, html);
    // The newest entry is never the one evicted, so m_document stays valid.
    m_laidOut.insert(key, document);
    m_document = document;
}

void GridMemoEditor::setValueToWidget(const QVariant &value)
{
    if (!m_textEdit)
        return;
    GridEditorUpdateContextGuard guard(this);
    auto *repository = qobject_cast<GridMemoEditorRepository *>(editorRepository());
    const bool html = repository && repository->isHTML();
    // The value the widget holds already (its own edit, posted at once) is not loaded again: that would
    // put the cursor back to the start while the user types.
    const QString text = value.toString();
    // For HTML the comparison is with the full page that toHtml() writes. A value that came from
    // textChanged() matches it and is skipped, while a short fragment such as "<b>x</b>" does not
    // match and is loaded.
    if (text == (html ? m_textEdit->toHtml() : m_textEdit->toPlainText()))
        return;
    OrvUpdatesDisabler updates(m_textEdit);
    if (html)
        m_textEdit->setHtml(text);
    else
        m_textEdit->setPlainText(text);
    // Typing goes after the loaded text, as in a line editor.
    m_textEdit->moveCursor(QTextCursor::End);
}

void GridMemoEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridMemoEditorRepository *>(editorRepository());
    if (!repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    // Laid-out documents follow the old settings: the shown value is loaded again with the new ones.
    m_document = m_ownDocument;
    // Clearing deletes every cached document, and m_document may have pointed to one of them. It
    // must therefore be set back to m_ownDocument, which the cache does not hold, before this
    // call.
    m_laidOut.clear();
    repository->setProperties(m_document);
    // In edit mode the value is in the widget, so only the settings of the document are renewed,
    // not its content.
    if (!isEditMode())
        setDocumentContent(*m_document, getContextValue(), repository->isHTML());
    if (!m_textEdit)
        return;
    const GridEditorStyleOption option = orv_siteOption(site());
    m_textEdit->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    repository->setProperties(m_textEdit);
    // setProperties() has set the repository's alignment as the document's default; this one is
    // set on the current paragraph, where it takes precedence over that default.
    if (m_textEdit->alignment() != option.displayAlignment)
        m_textEdit->setAlignment(option.displayAlignment);
}

void GridMemoEditor::textChanged()
{
    if (!m_textEdit)
        return;
    auto *repository = qobject_cast<GridMemoEditorRepository *>(editorRepository());
    // Reads the text in the same form that setValueToWidget() compares with, so that the posted
    // value is recognised when it comes back.
    const QString value = repository && repository->isHTML() ? m_textEdit->toHtml() : m_textEdit->toPlainText();
    editingValueUpdated(QVariant(value));
}

void GridMemoEditor::focusInEvent(QFocusEvent *e)
{
    // When the user only switches back to the window, the cursor and selection stay as they were.
    // Selecting everything here would let the next key typed replace the whole text.
    if (e && e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_textEdit && editorRepository() && editorRepository()->autoSelect())
        m_textEdit->selectAll();
}

namespace {

// The height of the document's lines that fit whole into a height; the whole
// height where not even the first line does.
int wholeLinesHeight(QTextDocument *document, int height)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    qreal fitting = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        // Line rectangles are relative to their block, so the block's top is added to get
        // positions in the document.
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const qreal bottom = top + lines->lineAt(i).rect().bottom();
            if (bottom > height)
                return fitting > 0 ? qCeil(fitting) : height;
            fitting = bottom;
        }
    }
    return fitting > 0 ? qCeil(fitting) : height;
}

} // namespace

void GridMemoEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    QPalette palette = option.palette;
    const QColor text = option.palette.color(
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    // The chosen colour goes into the Text role of all colour groups, so a selected cell draws its
    // document in the highlighted text colour whether the group is active, inactive or disabled.
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(text));
    painter.setFont(option.font);
    // Setting the font lays the document out again, even the same font.
    if (m_document->defaultFont() != option.font)
        m_document->setDefaultFont(option.font);
    // The text lies inside the cell as a one-line text does: the side margins
    // of a text cell instead of the document's own all round, the lines that
    // fit whole placed by the vertical alignment (centred by default), and a
    // line that does not fit left out.
    GridViewBase *view = editorRepository() ? editorRepository()->view() : nullptr;
    const int margin = orv_DPIScaled(4, view ? view->grid() : nullptr);
    if (m_document->documentMargin() != 0)
        m_document->setDocumentMargin(0);
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    // Cached documents usually come back with the same width, and leaving it untouched keeps their
    // finished layout.
    if (m_document->textWidth() != area.width())
        m_document->setTextWidth(area.width());
    // Measured only after the font, margin and text width are set, since each of them moves the
    // line positions that wholeLinesHeight() reads.
    const int height = qMin(wholeLinesHeight(m_document, area.height()), area.height());
    // The cell's alignment is the one a one-line text follows (centred in a
    // column by default).
    const Qt::Alignment vertical = option.decorationAlignment & Qt::AlignVertical_Mask;
    // In an area 40 high, 32 of whole lines start at 4 when centred, at 8 when aligned to the
    // bottom and at 0 otherwise.
    const int top = vertical & Qt::AlignVCenter  ? (area.height() - height) / 2
                    : vertical & Qt::AlignBottom ? area.height() - height
                                                 : 0;
    m_paintRect = QRect(area.left(), area.top() + top, area.width(), height);
    orv_drawTextDocument(&painter, m_document, palette, m_paintRect);
}

// Relies on the rectangle kept by the last paintEvent(). If that rectangle starts at (104, 24),
// the point (110, 30) becomes (6, 6) in the document. Before the first paint the rectangle is null
// and the point stays unchanged.
QPoint GridMemoEditor::translateMouseToTextDocument(const QPoint &pos) const
{
    return pos - m_paintRect.topLeft();
}

QString GridMemoEditor::anchorAt(const QPoint &pos) const
{
    if (!m_document->documentLayout())
        return QString();
    return m_document->documentLayout()->anchorAt(translateMouseToTextDocument(pos));
}

void GridMemoEditor::mouseMoveEvent(QMouseEvent *e)
{
    if (!e || !site())
        return;
    const QString anchor = anchorAt(e->position().toPoint());
    // The default cursor is set as well when there is no link, because otherwise the hand would
    // remain after the mouse leaves one.
    site()->updateCursor(anchor.isEmpty() ? QCursor() : QCursor(Qt::PointingHandCursor));
}

void GridMemoEditor::mouseClickEvent(QMouseEvent *e)
{
    if (!e || !site())
        return;
    const QString anchor = anchorAt(e->position().toPoint());
    // The editor opens nothing itself; the host receives the anchor and decides what to do with
    // it.
    if (!anchor.isEmpty())
        site()->linkActivated(anchor);
}

GridBlobEditor::GridBlobEditor()
    : m_comboBox(nullptr)
{
}

GridBlobEditor::~GridBlobEditor()
{
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

void GridBlobEditor::createEditModeContext()
{
    m_comboBox = new TextComboBox(site() ? site()->parent() : nullptr);
    m_comboBox->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(m_comboBox, &CustomComboBox::dataChanged, this, &GridBlobEditor::textChanged);
    // Must come after the combo box is made, since repositoryUpdated() returns at once without
    // one.
    repositoryUpdated();
}

void GridBlobEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

QWidget *GridBlobEditor::getCellWidget() { return m_comboBox; }

void GridBlobEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    // Outside edit mode there is nothing to load, as the cell paints only the repository's icon
    // and not the value.
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

// A value kept as a byte array is read as UTF-8 by QVariant::toString().
void GridBlobEditor::setValueToWidget(const QVariant &value)
{
    if (!m_comboBox)
        return;
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_comboBox);
    // The value itself, as the memo loads it: its display text would lose an HTML value's formatting.
    m_comboBox->setText(value.toString());
}

void GridBlobEditor::repositoryUpdated()
{
    // The cast to the memo repository also fits the blob repository, which derives from it and
    // takes all its text settings from there.
    auto *repository = qobject_cast<GridMemoEditorRepository *>(editorRepository());
    if (!m_comboBox || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    const GridEditorStyleOption option = orv_siteOption(site());
    m_comboBox->setIcon(repository->icon());
    m_comboBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    QTextEdit *edit = m_comboBox->textEdit();
    if (edit->alignment() != option.decorationAlignment)
        edit->setAlignment(option.decorationAlignment);
    if (m_comboBox->isHTML() != repository->isHTML())
        m_comboBox->setHTML(repository->isHTML());
    repository->setProperties(edit);
}

void GridBlobEditor::textChanged()
{
    if (m_comboBox)
        editingValueUpdated(QVariant(m_comboBox->text()));
}

void GridBlobEditor::focusInEvent(QFocusEvent *e)
{
    // As in the memo editor, coming back to the window leaves the selection alone.
    if (e && e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_comboBox && editorRepository() && editorRepository()->autoSelect())
        m_comboBox->textEdit()->selectAll();
}

void GridBlobEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    // The icon is read at each paint, so a new one needs no copy in the editor. Without a
    // repository the cell stays empty.
    if (editorRepository())
        orv_paintCenteredIcon(painter, option, editorRepository()->icon());
}
