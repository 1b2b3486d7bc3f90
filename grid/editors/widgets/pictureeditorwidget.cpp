/*
 * Shows a picture in a scroll area and lets the user load, save, copy, paste, print and zoom it
 * through a context menu and shortcuts. The label holds the picture at its own size, and zooming
 * only resizes the label, so copying, saving and printing use the unscaled pixels. Loading and
 * pasting go through setPixmapInternal(), which announces the change, while setPixmap() stays
 * silent. The file and print dialogs run nested event loops in which this widget may be deleted,
 * so members are touched afterwards only if a guard pointer still holds.
 */
#include "pictureeditorwidget.h"

#include "gridbase.h"
#include "grideditorkinds_p.h"
#include "gridimagedecode_p.h"
#include "picturecombobox.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#ifdef ORVANE_GRID_HAS_PRINTSUPPORT
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#endif

PictureEditorWidget::PictureEditorWidget(QWidget *parent)
    : QScrollArea(parent)
    , m_imageLabel(nullptr)
    , m_loadAct(nullptr)
    , m_saveAct(nullptr)
    , m_copyAct(nullptr)
    , m_pasteAct(nullptr)
    , m_zoomInAct(nullptr)
    , m_zoomOutAct(nullptr)
    , m_adjustSizeAct(nullptr)
    , m_actualSizeAct(nullptr)
    , m_printAct(nullptr)
    , m_menu(nullptr)
    , m_scaleFactor(1.0)
    , m_modified(false)
{
    create();
}

PictureEditorWidget::~PictureEditorWidget() = default;

void PictureEditorWidget::create()
{
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Light);
    m_imageLabel = new QLabel(this);
    // Zooming depends on this: the label stretches its picture to whatever size zoomImage() gives
    // it.
    m_imageLabel->setScaledContents(true);
    m_imageLabel->adjustSize();
    setWidget(m_imageLabel);
    createActions();
}

void PictureEditorWidget::createActions()
{
    m_menu = new QMenu(this);
    // The actions belong to this widget. An empty key leaves an action without a shortcut,
    // reachable through the menu only.
    const auto make = [this](const char *text, const QKeySequence &key, void (PictureEditorWidget::*slot)()) {
        auto *action = new QAction(GridBase::tr_compatible(text), this);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_loadAct = make("Load", QKeySequence::Open, &PictureEditorWidget::load);
    m_saveAct = make("Save", QKeySequence::Save, &PictureEditorWidget::save);
    m_copyAct = make("Copy", QKeySequence::Copy, &PictureEditorWidget::copy);
    m_pasteAct = make("Paste", QKeySequence::Paste, &PictureEditorWidget::paste);
    m_zoomInAct = make("Zoom In", QKeySequence::ZoomIn, &PictureEditorWidget::zoomIn);
    m_zoomOutAct = make("Zoom Out", QKeySequence::ZoomOut, &PictureEditorWidget::zoomOut);
    m_adjustSizeAct = make("A&djust Size", QKeySequence(), &PictureEditorWidget::adjustSize);
    m_actualSizeAct = make("&Actual Size", QKeySequence(), &PictureEditorWidget::actualSize);
    m_printAct = make("&Print", QKeySequence(), &PictureEditorWidget::print);

    m_menu->addAction(m_loadAct);
    m_menu->addAction(m_saveAct);
    m_menu->addSeparator();
    m_menu->addAction(m_copyAct);
    m_menu->addAction(m_pasteAct);
    m_menu->addAction(m_zoomInAct);
    m_menu->addAction(m_zoomOutAct);
    m_menu->addSeparator();
    m_menu->addAction(m_adjustSizeAct);
    m_menu->addAction(m_actualSizeAct);
    m_menu->addSeparator();
    m_menu->addAction(m_printAct);
    // actionFor() searches the widget's own actions, so a shortcut works here only if its action
    // is added to the widget as well as to the menu.
    for (QAction *action : {m_loadAct, m_saveAct, m_copyAct, m_pasteAct, m_zoomInAct, m_zoomOutAct,
                            m_adjustSizeAct, m_actualSizeAct})
        addAction(action);
}

QPixmap PictureEditorWidget::pixmap() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    return m_imageLabel->pixmap();
#else
    return m_imageLabel->pixmap(Qt::ReturnByValue);
#endif
}

// For pictures set by the program: clears the modified flag and emits nothing.
void PictureEditorWidget::setPixmap(const QPixmap &pixmap)
{
    m_imageLabel->setPixmap(pixmap);
    m_imageLabel->adjustSize();
    m_modified = false;
}

// For changes made by the user: with changed set, listeners such as PictureComboBox are told after
// the new picture is in place.
void PictureEditorWidget::setPixmapInternal(const QPixmap &pixmap, bool changed)
{
    m_imageLabel->setPixmap(pixmap);
    m_imageLabel->adjustSize();
    m_modified = changed;
    if (changed)
        Q_EMIT pictureChanged();
}

QAction *PictureEditorWidget::actionFor(const QKeyEvent *key) const
{
    // As Qt's shortcut map does, a keypad key also matches without its keypad modifier.
    const QKeySequence pressed(key->keyCombination());
    // Ctrl with the keypad's plus arrives with an extra keypad modifier, which would keep it from
    // matching a shortcut defined as Ctrl and plus.
    const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const QList<QAction *> own = actions();
    for (QAction *action : own) {
        const QKeySequence shortcut = action->shortcut();
        // A disabled action does not match, so at a zoom limit its key gets the scroll area's
        // normal handling.
        if (action->isEnabled() && !shortcut.isEmpty()
            && (shortcut.matches(pressed) == QKeySequence::ExactMatch
                || shortcut.matches(plain) == QKeySequence::ExactMatch))
            return action;
    }
    return nullptr;
}

bool PictureEditorWidget::event(QEvent *event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press to this widget
    // instead of firing a shortcut elsewhere in the window; the branch below then runs the action.
    if (event->type() == QEvent::ShortcutOverride && actionFor(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (QAction *action = actionFor(static_cast<QKeyEvent *>(event))) {
            event->accept();
            // Last: the action may end the edit and retire this widget.
            action->trigger();
            return true;
        }
    }
    return QScrollArea::event(event);
}

void PictureEditorWidget::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->move(event->globalPos());
    // Unlike exec(), show() returns at once, so no nested event loop runs here.
    m_menu->show();
}

void PictureEditorWidget::setPopupAutoHiding(bool autoHiding)
{
    // Does nothing unless the widget sits directly in a picture popup. The dialog methods call it
    // with true before the dialog and false after it.
    if (auto *popup = qobject_cast<PictureEditorPopup *>(parentWidget()))
        popup->setAutoHiding(autoHiding);
}

// Returns false and keeps the current picture if the file cannot be opened or decoded.
bool PictureEditorWidget::loadImage(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QImage image = orv_decodeImage(&file);
    if (image.isNull())
        return false;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return false;
    setPixmapInternal(pixmap, true);
    return true;
}

void PictureEditorWidget::load()
{
    // A receiver may end the edit while the dialog runs: the grid then lets this widget go once the
    // dialog is over. Whoever deletes it directly deletes the dialog too: nothing of either is used then.
    const QPointer<PictureEditorWidget> self(this);
    const OrvModalDialogScope running(this);
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, GridBase::tr_compatible("Open File"), QDir::currentPath());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    setPopupAutoHiding(true);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The choice is copied out before the dialog is deleted. The pointer is tested too, because
    // the dialog may already be gone when exec() returns.
    const QStringList files = accepted && dialog ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    // Must come before any use of members, as this widget may have been deleted during exec().
    if (!self)
        return;
    setPopupAutoHiding(false);
    if (!files.isEmpty() && !files.constFirst().isEmpty())
        loadImage(files.constFirst());
}

bool PictureEditorWidget::saveImage(const QString &fileName, const QString &format)
{
    const QPixmap current = pixmap();
    if (current.isNull())
        return false;
    // The temporary byte array lives until save() returns, so the format pointer stays valid
    // throughout the call.
    return current.save(fileName, format.toLatin1().constData());
}

void PictureEditorWidget::save()
{
    if (pixmap().isNull())
        return;
    QStringList filters;
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    // Each filter is just the format name, so the selected filter can serve below as both the file
    // suffix and the format.
    for (const QByteArray &format : formats)
        filters << QString::fromLatin1(format).toUpper();
    // As in load(): the widget and the dialog may go while the dialog runs.
    const QPointer<PictureEditorWidget> self(this);
    const OrvModalDialogScope running(this);
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, GridBase::tr_compatible("Save As"), QDir::currentPath() + QStringLiteral("/image"),
                        filters.join(QStringLiteral(";;")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    setPopupAutoHiding(true);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList files = accepted && dialog ? dialog->selectedFiles() : QStringList();
    const QString selected = accepted && dialog ? dialog->selectedNameFilter() : QString();
    delete dialog.data();
    if (!self)
        return;
    setPopupAutoHiding(false);
    if (files.isEmpty() || files.constFirst().isEmpty() || selected.isEmpty())
        return;
    const QFileInfo info(files.constFirst());
    // The chosen filter decides the suffix and replaces a typed one: "photo.jpeg" with the filter
    // PNG becomes "photo.PNG".
    const QString fileName =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + selected;
    saveImage(fileName, selected);
}

void PictureEditorWidget::print()
{
#ifdef ORVANE_GRID_HAS_PRINTSUPPORT
    // Taken before the dialog opens, so the picture shown at that moment is printed even if it is
    // replaced meanwhile.
    const QPixmap current = pixmap();
    if (current.isNull())
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    // As in load(): the widget and the dialog may go while the dialog runs.
    const QPointer<PictureEditorWidget> self(this);
    const OrvModalDialogScope running(this);
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
    setPopupAutoHiding(true);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    delete dialog.data();
    if (!self)
        return;
    setPopupAutoHiding(false);
    if (!accepted)
        return;
    QPainter painter(&printer);
    const QRect rect = painter.viewport();
    QSize size = current.size();
    // Fits the picture to the page without distortion: 400 x 200 on a page of 800 x 1000 becomes
    // 800 x 400. The window set below maps picture pixels onto that area, so drawing at 0, 0 is
    // enough.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    painter.setViewport(rect.x(), rect.y(), size.width(), size.height());
    painter.setWindow(current.rect());
    painter.drawPixmap(0, 0, current);
#endif
}

void PictureEditorWidget::copy()
{
    const QPixmap current = pixmap();
    if (!current.isNull())
        QGuiApplication::clipboard()->setPixmap(current);
}

void PictureEditorWidget::paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    // Raw bytes are decoded with the size checked first; an image the
    // platform already decoded is taken only within the same limit.
    QImage image;
    // The first image format that decodes wins; later ones are not tried.
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("image/"))) {
            image = orv_decodeImage(data->data(format));
            if (!image.isNull())
                break;
        }
    }
    // Fallback for when no raw format could be decoded.
    if (image.isNull()) {
        const QImage decoded = qvariant_cast<QImage>(data->imageData());
        if (!decoded.isNull() && orv_imageWithinLimit(decoded.size()))
            image = decoded;
    }
    if (image.isNull())
        return;
    setPixmapInternal(QPixmap::fromImage(image), true);
}

// The factor is relative to the picture's own size, not to the current zoom, so rounding errors do
// not build up over repeated steps.
void PictureEditorWidget::zoomImage(double factor)
{
    const QPixmap current = pixmap();
    if (current.isNull())
        return;
    m_scaleFactor = factor;
    m_imageLabel->resize(qRound(current.width() * factor), qRound(current.height() * factor));
    // The limits are checked after the zoom is applied, so the last step may pass them: from 1.0,
    // the fifth zoom in reaches about 3.05 and disables the action, and the fifth zoom out does
    // the same at about 0.328.
    m_zoomInAct->setEnabled(m_scaleFactor < 3.0);
    m_zoomOutAct->setEnabled(m_scaleFactor > 0.333);
}

// The two factors are reciprocal, so one zoom in followed by one zoom out returns to the same
// scale.
void PictureEditorWidget::zoomIn() { zoomImage(m_scaleFactor * 1.25); }
void PictureEditorWidget::zoomOut() { zoomImage(m_scaleFactor * 0.8); }
void PictureEditorWidget::actualSize() { zoomImage(1.0); }

// Scales the whole picture to fit the visible area, enlarging small ones too. A picture of 400 x
// 200 in a viewport of 200 x 200 gives min(0.5, 1.0) = 0.5, so the tighter side decides.
void PictureEditorWidget::adjustSize()
{
    const QPixmap current = pixmap();
    if (current.isNull() || current.width() == 0 || current.height() == 0)
        return;
    const QSize contents = viewport()->size();
    zoomImage(qMin(double(contents.width()) / current.width(), double(contents.height()) / current.height()));
}
