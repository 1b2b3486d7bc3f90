#ifndef GRIDMEMOEDITOR_H
#define GRIDMEMOEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtCore/QCache>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

class TextComboBox;

// Settings of long-text columns, mirroring QTextEdit and QTextDocument.
class ORVANE_GRID_EXPORT GridMemoEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridMemoEditorRepository();
    ~GridMemoEditorRepository() override;

    GridEditor *createEditor() override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;

    QTextCharFormat currentCharFormat() const { return m_charFormat; }
    void setCurrentCharFormat(const QTextCharFormat &format);
    QTextEdit::AutoFormatting autoFormatting() const { return m_autoFormatting; }
    void setAutoFormatting(QTextEdit::AutoFormatting features);
    bool tabChangesFocus() const { return m_tabChangesFocus; }
    void setTabChangesFocus(bool b);
    QString documentTitle() const { return m_documentTitle; }
    void setDocumentTitle(const QString &title);
    bool isUndoRedoEnabled() const { return m_undoRedo; }
    void setUndoRedoEnabled(bool enable);
    QTextEdit::LineWrapMode lineWrapMode() const { return m_lineWrapMode; }
    void setLineWrapMode(QTextEdit::LineWrapMode mode);
    int lineWrapColumnOrWidth() const { return m_lineWrapColumnOrWidth; }
    void setLineWrapColumnOrWidth(int w);
    QTextOption::WrapMode wordWrapMode() const { return m_wordWrapMode; }
    void setWordWrapMode(QTextOption::WrapMode policy);
    bool overwriteMode() const { return m_overwriteMode; }
    void setOverwriteMode(bool overwrite);
    int tabStopWidth() const { return m_tabStopWidth; }
    void setTabStopWidth(int width);
    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width);
    bool acceptRichText() const { return m_acceptRichText; }
    void setAcceptRichText(bool accept);
    bool isHTML() const { return m_html; }
    void setHTML(bool html);

    // Applies the document-level settings.
    void setProperties(QTextDocument *document) const;
    // Applies the widget-level settings, then the document-level ones.
    void setProperties(QTextEdit *edit) const;

protected:
    // The raw text of the value's document.
    QString convertToText(const QVariant &value) override;

private:
    QTextCharFormat m_charFormat;
    QTextEdit::AutoFormatting m_autoFormatting;
    bool m_tabChangesFocus;
    QString m_documentTitle;
    bool m_undoRedo;
    QTextEdit::LineWrapMode m_lineWrapMode;
    int m_lineWrapColumnOrWidth;
    QTextOption::WrapMode m_wordWrapMode;
    bool m_overwriteMode;
    int m_tabStopWidth;
    int m_cursorWidth;
    bool m_acceptRichText;
    bool m_html;
};

// Long text kept as bytes, edited in a drop-down; the cell shows an icon.
class ORVANE_GRID_EXPORT GridBlobEditorRepository : public GridMemoEditorRepository
{
    Q_OBJECT
public:
    GridBlobEditorRepository();
    ~GridBlobEditorRepository() override;

    GridEditor *createEditor() override;
};

// Shows the text wrapped in the cell, the lines that fit (links clickable),
// and edits it in a QTextEdit. Its keys: Enter adds a line, Ctrl+Enter
// commits the text, Escape drops the edit, Tab types a tab (or moves to the
// next cell where the repository's tabChangesFocus() is set) and Ctrl+Tab
// leaves the grid with the text posted.
class ORVANE_GRID_EXPORT GridMemoEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridMemoEditor();
    ~GridMemoEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    QPoint translateMouseToTextDocument(const QPoint &pos) const;
    QString anchorAt(const QPoint &pos) const;
    void showDocument(const QVariant &value, bool html);

    QTextEdit *m_textEdit;
    QRect m_paintRect;
    // The document shown: m_ownDocument or an entry of m_laidOut.
    QTextDocument *m_document;
    QTextDocument *m_ownDocument;
    // Documents already laid out, by content: one editor paints a whole column.
    QCache<QString, QTextDocument> m_laidOut;
};

// Shows only an icon in the cell and edits the text in a TextComboBox.
class ORVANE_GRID_EXPORT GridBlobEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridBlobEditor();
    ~GridBlobEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *e) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    TextComboBox *m_comboBox;
};

#endif // GRIDMEMOEDITOR_H
