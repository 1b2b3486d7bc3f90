/*
 * Shows and edits pictures in grid cells, either directly in the cell or through a combo box with
 * a popup. Values arrive as encoded bytes, pixmaps, images or bitmaps, and the free functions at
 * the top turn them into a QPixmap and back. The repositories hold the settings and default
 * values, while the editors create a widget for edit mode and paint the cell outside it. A changed
 * picture goes from the widget through orv_pictureEditValue, which picks the type to write, to
 * editingValueUpdated.
 */
#include "gridpictureeditor.h"

#include "gridbase.h"
#include "grideditorkinds_p.h"
#include "gridimagedecode_p.h"
#include "gridviewbase.h"
#include "picturecombobox.h"
#include "pictureeditorwidget.h"

#include <QtCore/QBuffer>
#include <QtGui/QBitmap>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <utility>

// Returns false for a type not listed here and for bytes that give no image. For the pixmap, image
// and bitmap types the result is true even when the picture held is null, so a caller that needs
// something to draw must check the pixmap as well.
bool orv_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap)
{
    // Cleared first, so that every failing path leaves a null pixmap: orv_variant_to_pixmap
    // ignores the result and relies on this.
    pixmap = QPixmap();
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: {
        const QImage image = orv_decodeImage(value.toByteArray());
        if (image.isNull())
            return false;
        pixmap = QPixmap::fromImage(image);
        return !pixmap.isNull();
    }
    case QMetaType::QPixmap:
        pixmap = qvariant_cast<QPixmap>(value);
        return true;
    case QMetaType::QImage:
        pixmap = QPixmap::fromImage(qvariant_cast<QImage>(value));
        return true;
    case QMetaType::QBitmap:
        pixmap = qvariant_cast<QBitmap>(value);
        return true;
    default:
        return false;
    }
}

QPixmap orv_variant_to_pixmap(const QVariant &value)
{
    QPixmap pixmap;
    orv_qvariant_to_pixmap(value, pixmap);
    return pixmap;
}

// The reverse of orv_qvariant_to_pixmap for a wanted type id. Bytes are written as PNG, which is
// lossless and keeps transparency. An unknown type id (0) yields the QPixmap itself; another type
// is left to QVariant's own conversion.
QVariant orv_pixmap_to_variant(int typeId, const QPixmap &pixmap)
{
    switch (typeId) {
    case QMetaType::QByteArray: {
        QByteArray bytes;
        // A null pixmap becomes an empty byte array, still of type QByteArray, so that clearing a
        // picture does not change the value's type.
        if (!pixmap.isNull()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            pixmap.save(&buffer, "PNG");
        }
        return QVariant(bytes);
    }
    case QMetaType::QPixmap:
        return QVariant(pixmap);
    case QMetaType::QIcon:
        return QVariant(QIcon(pixmap));
    case QMetaType::QImage:
        return QVariant(pixmap.toImage());
    case QMetaType::QBitmap:
        return QVariant(QBitmap::fromPixmap(pixmap));
    default: {
        QVariant value(pixmap);
        if (typeId != QMetaType::UnknownType)
            value.convert(QMetaType(typeId));
        return value;
    }
    }
}

// The default edit value serves as the type sample for what an edit writes. Both repositories here
// set a QByteArray, so edits are posted as PNG bytes unless that default is replaced. Without a
// repository or a valid default the type id is 0 and a QPixmap is written.
QVariant orv_pictureEditValue(GridEditorRepository *repository, const QPixmap &pixmap)
{
    const QVariant def = repository ? repository->defaultValue(Qt::EditRole) : QVariant();
    return orv_pixmap_to_variant(def.isValid() ? def.metaType().id() : 0, pixmap);
}

namespace {

// Makes a default value of type QByteArray: a fully transparent square PNG, or an empty array when
// the side is zero or less.
QVariant transparentPng(int side)
{
    if (side <= 0)
        return orv_pixmap_to_variant(QMetaType::QByteArray, QPixmap());
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return orv_pixmap_to_variant(QMetaType::QByteArray, pixmap);
}

} // namespace

GridPictureEditorRepository::GridPictureEditorRepository()
    : m_transformMode(Qt::FastTransformation)
    , m_aspectRatioMode(Qt::KeepAspectRatio)
    , m_scaled(true)
{
    setAlignment(Qt::AlignCenter);
    const QVariant empty = transparentPng(8);
    setDefaultDisplayValue(empty);
    setDefaultEditValue(empty);
}

GridPictureEditorRepository::~GridPictureEditorRepository() = default;

GridEditor *GridPictureEditorRepository::createEditor() { return new GridPictureEditor; }

void GridPictureEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    m_transformMode = mode;
    changed();
}

void GridPictureEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    m_aspectRatioMode = mode;
    changed();
}

void GridPictureEditorRepository::setScaled(bool scaled)
{
    m_scaled = scaled;
    changed();
}

void GridPictureEditorRepository::setImageEmptyText(const QString &text)
{
    m_imageEmptyText = text;
    changed();
}

QVariant GridPictureEditorRepository::convertToVariant(int typeId, const QPixmap &pixmap)
{
    return orv_pixmap_to_variant(typeId, pixmap);
}

// Works on QImage throughout, so measuring and describing a byte value needs no pixmap. Any value
// without a picture gives a null image, whose width and height are 0.
QImage GridPictureEditorRepository::imageOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return orv_decodeImage(value.toByteArray());
    case QMetaType::QPixmap:
        return qvariant_cast<QPixmap>(value).toImage();
    case QMetaType::QBitmap:
        return qvariant_cast<QBitmap>(value).toImage();
    case QMetaType::QImage:
        return qvariant_cast<QImage>(value);
    default: // icons among them: the meta-type system makes no image of an icon
        return QImage();
    }
}

// A value without a picture reads "[Picture 0x0]".
QString GridPictureEditorRepository::convertToText(const QVariant &value)
{
    const QImage image = imageOf(value);
    return QStringLiteral("[Picture %1x%2]").arg(image.width()).arg(image.height());
}

// The height that keeps the picture's proportions at the given width, cut to a whole number: a
// 300x200 picture at width 100 gives 66.67, so 66. Returns -1 when there is no picture, which also
// avoids dividing by zero.
int GridPictureEditorRepository::heightForWidth(int width, const QFont &, const QVariant &value)
{
    const QImage image = imageOf(value);
    if (image.isNull() || image.width() == 0)
        return -1;
    return int(double(width) / double(image.width()) * double(image.height()));
}

// The counterpart of heightForWidth: a 300x200 picture at height 100 needs a width of 150. Without
// a picture the base class decides, rather than a fixed -1.
int GridPictureEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    const QImage image = imageOf(value);
    if (image.isNull() || image.height() == 0)
        return GridEditorRepository::widthForHeight(height, font, value);
    return int(double(height) / double(image.height()) * double(image.width()));
}

void GridPictureEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

GridPictureComboBoxEditorRepository::GridPictureComboBoxEditorRepository()
    : m_transformMode(Qt::FastTransformation)
    , m_aspectRatioMode(Qt::KeepAspectRatio)
{
    setAlignment(Qt::AlignCenter);
    setIcon(orv_maskedResourceIcon(QStringLiteral(":/res/Grid/combobox_image_icon.png")));
    // No picture at all, but still a valid QByteArray, so orv_pictureEditValue finds a type to
    // write.
    const QVariant empty = transparentPng(0);
    setDefaultDisplayValue(empty);
    setDefaultEditValue(empty);
}

GridPictureComboBoxEditorRepository::~GridPictureComboBoxEditorRepository() = default;

GridEditor *GridPictureComboBoxEditorRepository::createEditor() { return new GridPictureComboBoxEditor; }

void GridPictureComboBoxEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    m_transformMode = mode;
    changed();
}

void GridPictureComboBoxEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    m_aspectRatioMode = mode;
    changed();
}

void GridPictureComboBoxEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

GridPictureEditor::GridPictureEditor()
    : m_widget(nullptr)
{
}

GridPictureEditor::~GridPictureEditor()
{
    // The member is cleared before the widget is retired, so a signal arriving meanwhile finds
    // null and pictureChanged returns. The pointer is already null here when edit mode was left
    // before or never entered.
    orv_retireEditWidget(std::exchange(m_widget, nullptr), this);
}

void GridPictureEditor::createEditModeContext()
{
    m_widget = new PictureEditorWidget(site() ? site()->parent() : nullptr);
    connect(m_widget, &PictureEditorWidget::pictureChanged, this, &GridPictureEditor::pictureChanged);
    // Must come after m_widget is set, since repositoryUpdated does nothing without a widget.
    repositoryUpdated();
}

void GridPictureEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_widget, nullptr), this);
}

QWidget *GridPictureEditor::getCellWidget() { return m_widget; }

// In edit mode the widget takes the value; otherwise it is decoded here once, so that paintEvent
// only draws m_pixmap.
void GridPictureEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    if (isEditMode()) {
        setValueToWidget(value);
    } else {
        m_pixmap = orv_variant_to_pixmap(value);
        // The scaled copy is keyed by cell size alone: without this reset a new picture in a cell
        // of the same size would be drawn as the old one.
        m_scaled = QPixmap();
        m_scaledFor = QSize();
    }
    GridEditorBase::updateContext(value);
}

void GridPictureEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    // Nests inside the guard updateContext already holds; it is needed here too because this
    // method can be called on its own.
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_widget);
    m_widget->setPixmap(orv_variant_to_pixmap(value));
}

void GridPictureEditor::repositoryUpdated()
{
    if (!m_widget || !editorRepository())
        return;
    GridEditorUpdateContextGuard guard(this);
    m_widget->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
    m_scaled = QPixmap();
    m_scaledFor = QSize();
}

void GridPictureEditor::pictureChanged()
{
    if (!m_widget)
        return;
    // The picture is encoded anew from the widget's pixmap, so under a byte array default an
    // edited JPEG is written as PNG.
    editingValueUpdated(orv_pictureEditValue(editorRepository(), m_widget->pixmap()));
}

void GridPictureEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    auto *repository = qobject_cast<GridPictureEditorRepository *>(editorRepository());
    if (!repository)
        return;
    GridViewBase *view = repository->view();
    const Qt::LayoutDirection direction = view && view->grid() ? view->grid()->layoutDirection() : option.direction;
    // The picture is scaled and aligned within the whole cell, while option.rect is where the
    // painter draws; the two may have different origins.
    const QRect geometry = site() ? site()->geometry() : option.rect;
    if (!m_pixmap.isNull() && m_pixmap.width() > 0 && m_pixmap.height() > 0) {
        QPixmap shown = m_pixmap;
        if (repository->isScaled()) {
            // Scaling once per cell size keeps scrolling a long column cheap.
            if (m_scaledFor != geometry.size() || m_scaled.isNull()) {
                // With KeepAspectRatio a 400x200 picture in a 100x100 cell becomes 100x50, and
                // centring then leaves 25 pixels above it.
                m_scaled = m_pixmap.scaled(geometry.size(), repository->aspectRatioMode(),
                                           repository->transformMode());
                m_scaledFor = geometry.size();
            }
            shown = m_scaled;
        }
        // The direction matters for left and right alignment, which alignedRect mirrors in a
        // right-to-left layout.
        const QRect target = QStyle::alignedRect(direction, repository->alignment(), shown.size(), geometry);
        painter.save();
        // An unscaled picture, or one expanded to fill, can be larger than the cell. Intersecting
        // keeps whatever clip the painter already had.
        painter.setClipRect(option.rect, Qt::IntersectClip);
        // Moves the target from cell coordinates to the painter's: with the cell at (10, 20) and
        // option.rect at (0, 0) it shifts by (-10, -20).
        painter.drawPixmap(target.translated(option.rect.topLeft() - geometry.topLeft()), shown);
        painter.restore();
        return;
    }
    // Reached only without a picture to draw: the empty text takes its place, in the highlighted
    // colour when the cell is selected.
    painter.setPen(option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
    painter.setFont(option.font);
    painter.drawText(option.rect, int(repository->alignment()), repository->imageEmptyText());
}

GridPictureComboBoxEditor::GridPictureComboBoxEditor()
    : m_comboBox(nullptr)
{
}

GridPictureComboBoxEditor::~GridPictureComboBoxEditor()
{
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

void GridPictureComboBoxEditor::createEditModeContext()
{
    m_comboBox = new PictureComboBox(site() ? site()->parent() : nullptr);
    m_comboBox->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(m_comboBox, &CustomComboBox::dataChanged, this, &GridPictureComboBoxEditor::pictureChanged);
    repositoryUpdated();
}

void GridPictureComboBoxEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

QWidget *GridPictureComboBoxEditor::getCellWidget() { return m_comboBox; }

// Outside edit mode nothing is decoded or kept, because paintEvent draws the same icon whatever
// the value.
void GridPictureComboBoxEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridPictureComboBoxEditor::setValueToWidget(const QVariant &value)
{
    if (!m_comboBox)
        return;
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_comboBox);
    m_comboBox->setPixmap(orv_variant_to_pixmap(value));
}

void GridPictureComboBoxEditor::repositoryUpdated()
{
    if (!m_comboBox || !editorRepository())
        return;
    GridEditorUpdateContextGuard guard(this);
    // The open combo box shows the same repository icon that paintEvent draws in the cell.
    m_comboBox->setIcon(editorRepository()->icon());
    m_comboBox->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridPictureComboBoxEditor::pictureChanged()
{
    if (!m_comboBox)
        return;
    editingValueUpdated(orv_pictureEditValue(editorRepository(), m_comboBox->pixmap()));
}

// The cell shows only the repository's icon; the picture itself is handed to the combo box in edit
// mode.
void GridPictureComboBoxEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (editorRepository())
        orv_paintCenteredIcon(painter, option, editorRepository()->icon());
}
