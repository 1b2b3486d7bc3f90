#ifndef GRIDPICTUREEDITOR_H
#define GRIDPICTUREEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtGui/QPixmap>

class PictureComboBox;
class PictureEditorWidget;

// The pixmap of a cell value: PNG (or any readable image) bytes, a QPixmap,
// QImage or QBitmap. False, with a null pixmap, for anything else and for
// bytes that are no image or would exceed the image allocation limit.
ORVANE_GRID_EXPORT bool orv_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap);
ORVANE_GRID_EXPORT QPixmap orv_variant_to_pixmap(const QVariant &value);

// Picture columns drawn scaled into the cell and edited in place.
class ORVANE_GRID_EXPORT GridPictureEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureEditorRepository();
    ~GridPictureEditorRepository() override;

    GridEditor *createEditor() override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;

    Qt::TransformationMode transformMode() const { return m_transformMode; }
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    bool isScaled() const { return m_scaled; }
    void setScaled(bool scaled);
    QString imageEmptyText() const { return m_imageEmptyText; }
    void setImageEmptyText(const QString &text);

    // A pixmap as a value of the type: PNG bytes, QPixmap, QIcon, QImage, QBitmap.
    static QVariant convertToVariant(int typeId, const QPixmap &pixmap);
    // The image a value holds; null when it holds none.
    static QImage imageOf(const QVariant &value);

public Q_SLOTS:
    void hidePictureEditor();

protected:
    // "[Picture WxH]".
    QString convertToText(const QVariant &value) override;

private:
    Qt::TransformationMode m_transformMode;
    Qt::AspectRatioMode m_aspectRatioMode;
    bool m_scaled;
    QString m_imageEmptyText;
};

// Picture columns shown as an icon and edited in a drop-down.
class ORVANE_GRID_EXPORT GridPictureComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureComboBoxEditorRepository();
    ~GridPictureComboBoxEditorRepository() override;

    GridEditor *createEditor() override;

    Qt::TransformationMode transformMode() const { return m_transformMode; }
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);

public Q_SLOTS:
    void hidePictureEditor();

private:
    Qt::TransformationMode m_transformMode;
    Qt::AspectRatioMode m_aspectRatioMode;
};

// Draws the picture in the cell and edits it in a PictureEditorWidget.
class ORVANE_GRID_EXPORT GridPictureEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureEditor();
    ~GridPictureEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void pictureChanged();

private:
    PictureEditorWidget *m_widget;
    QPixmap m_pixmap;
    QPixmap m_scaled;
    QSize m_scaledFor;
};

// Shows only an icon in the cell and edits the picture in a PictureComboBox.
class ORVANE_GRID_EXPORT GridPictureComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureComboBoxEditor();
    ~GridPictureComboBoxEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void pictureChanged();

private:
    PictureComboBox *m_comboBox;
};

#endif // GRIDPICTUREEDITOR_H
