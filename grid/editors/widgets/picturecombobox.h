#ifndef PICTURECOMBOBOX_H
#define PICTURECOMBOBOX_H

#include "editorpopup.h"

#include <QtGui/QPixmap>

class PictureComboBox;
class PictureEditorWidget;

class ORVANE_GRID_EXPORT PictureEditorPopup : public CustomComboBoxPopup
{
    Q_OBJECT
public:
    explicit PictureEditorPopup(PictureComboBox *box);
};

// Shows and edits a picture in a PictureEditorWidget in its drop-down.
class ORVANE_GRID_EXPORT PictureComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget *parent = nullptr);
    ~PictureComboBox() override;

    PictureEditorWidget *pictureEditor() const { return m_editor; }
    QPixmap pixmap() const;
    // Loads a picture; the box is not modified afterwards.
    void setPixmap(const QPixmap &pixmap);

    void showPopup() override;
    void hidePopup() override;

protected:
    QWidget *editorWidget() override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

protected Q_SLOTS:
    void pictureChanged();

private:
    PictureEditorWidget *m_editor;
    QPixmap m_savedPixmap;
};

#endif // PICTURECOMBOBOX_H
