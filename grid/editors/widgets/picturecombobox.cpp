/*
 * A combo box whose drop-down is a picture editor. The editor exists from construction, so
 * pictures can be set and read before the popup is created, and createPopup() later moves it into
 * the popup. Changes made in the editor mark the box as modified, and hidePopup() reports them.
 */
#include "picturecombobox.h"

#include "pictureeditorwidget.h"

PictureEditorPopup::PictureEditorPopup(PictureComboBox *box)
    : CustomComboBoxPopup(box, true, true, true)
{
}

PictureComboBox::PictureComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_editor(new PictureEditorWidget)
{
    connect(m_editor, &PictureEditorWidget::pictureChanged, this, &PictureComboBox::pictureChanged);
}

PictureComboBox::~PictureComboBox()
{
    // Without a popup the editor never got a parent.
    if (!popup())
        delete m_editor;
}

QPixmap PictureComboBox::pixmap() const { return m_editor->pixmap(); }

void PictureComboBox::setPixmap(const QPixmap &pixmap)
{
    m_editor->setPixmap(pixmap);
    setModified(false);
}

QWidget *PictureComboBox::editorWidget() { return m_editor; }

void PictureComboBox::createPopup()
{
    if (popup())
        return;
    auto *p = new PictureEditorPopup(this);
    p->setCentralWidget(m_editor);
    p->setMinimumSize(150, 100);
    p->setGeometry(0, 0, 290, 170);
    setPopup(p);
}

void PictureComboBox::showPopup()
{
    CustomComboBox::showPopup();
    if (popup())
        m_editor->setFocus(Qt::PopupFocusReason);
}

void PictureComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void PictureComboBox::saveDefaultState() { m_savedPixmap = m_editor->pixmap(); }

void PictureComboBox::undoModified()
{
    // The editor's setPixmap() emits no pictureChanged(), so restoring the saved picture does not
    // mark the box as modified again.
    m_editor->setPixmap(m_savedPixmap);
    m_editor->actualSize();
}

void PictureComboBox::pictureChanged()
{
    setModified(true);
}
