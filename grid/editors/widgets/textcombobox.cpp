#include "textcombobox.h"

#include <QtWidgets/QTextEdit>

TextComboBoxPopup::TextComboBoxPopup(TextComboBox *box)
    : CustomComboBoxPopup(box, true, true, true)
{
}

TextComboBox::TextComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_textEdit(new QTextEdit)
    , m_html(false)
{
    connect(m_textEdit, &QTextEdit::textChanged, this, &TextComboBox::textChanged);
}

TextComboBox::~TextComboBox()
{
    // Without a popup the text edit never got a parent.
    if (!popup())
        delete m_textEdit;
}

QString TextComboBox::text() const
{
    return m_html ? m_textEdit->toHtml() : m_textEdit->toPlainText();
}

void TextComboBox::setText(const QString &text)
{
    const QSignalBlocker blocker(m_textEdit);
    if (m_html)
        m_textEdit->setHtml(text);
    else
        m_textEdit->setPlainText(text);
    setModified(false);
}

QWidget *TextComboBox::editorWidget() { return m_textEdit; }

void TextComboBox::createPopup()
{
    if (popup())
        return;
    auto *p = new TextComboBoxPopup(this);
    p->setCentralWidget(m_textEdit);
    p->setMinimumSize(150, 100);
    p->setGeometry(0, 0, 290, 170);
    setPopup(p);
}

// Focus moves into the popup as the popup's own focus does, so that the
// host of the box (a grid cell) keeps its focus state for when the popup closes.
void TextComboBox::showPopup()
{
    CustomComboBox::showPopup();
    if (!popup())
        return;
    m_textEdit->document()->setModified(false);
    m_textEdit->setFocus(Qt::PopupFocusReason);
}

void TextComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void TextComboBox::saveDefaultState() { m_savedText = text(); }

void TextComboBox::undoModified()
{
    const QSignalBlocker blocker(m_textEdit);
    if (m_html)
        m_textEdit->setHtml(m_savedText);
    else
        m_textEdit->setPlainText(m_savedText);
}

void TextComboBox::textChanged()
{
    setModified(true);
}
