#ifndef TEXTCOMBOBOX_H
#define TEXTCOMBOBOX_H

#include "editorpopup.h"

QT_BEGIN_NAMESPACE
class QTextEdit;
QT_END_NAMESPACE

class TextComboBox;

class ORVANE_GRID_EXPORT TextComboBoxPopup : public CustomComboBoxPopup
{
    Q_OBJECT
public:
    explicit TextComboBoxPopup(TextComboBox *box);
};

// Edits a long text, plain or HTML, in a QTextEdit in its drop-down.
class ORVANE_GRID_EXPORT TextComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TextComboBox(QWidget *parent = nullptr);
    ~TextComboBox() override;

    QTextEdit *textEdit() const { return m_textEdit; }
    bool isHTML() const { return m_html; }
    void setHTML(bool html) { m_html = html; }
    QString text() const;
    // Loads a text; the box is not modified afterwards.
    void setText(const QString &text);

    void showPopup() override;
    void hidePopup() override;

protected:
    QWidget *editorWidget() override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

private Q_SLOTS:
    void textChanged();

private:
    QTextEdit *m_textEdit;
    bool m_html;
    QString m_savedText;
};

#endif // TEXTCOMBOBOX_H
