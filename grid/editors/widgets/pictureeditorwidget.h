#ifndef PICTUREEDITORWIDGET_H
#define PICTUREEDITORWIDGET_H

#include "orvanegrid_global.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QScrollArea>

QT_BEGIN_NAMESPACE
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
QT_END_NAMESPACE

// Shows a picture and lets the user load, save, copy, paste, zoom and print it.
class ORVANE_GRID_EXPORT PictureEditorWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit PictureEditorWidget(QWidget *parent = nullptr);
    ~PictureEditorWidget() override;

    QPixmap pixmap() const;
    // Shows a picture; the widget is not modified afterwards and says nothing.
    void setPixmap(const QPixmap &pixmap);
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    double scaleFactor() const { return m_scaleFactor; }

    QAction *loadAction() const { return m_loadAct; }
    QAction *saveAction() const { return m_saveAct; }
    QAction *copyAction() const { return m_copyAct; }
    QAction *pasteAction() const { return m_pasteAct; }
    QAction *zoomInAction() const { return m_zoomInAct; }
    QAction *zoomOutAction() const { return m_zoomOutAct; }
    QAction *adjustSizeAction() const { return m_adjustSizeAct; }
    QAction *actualSizeAction() const { return m_actualSizeAct; }
    QAction *printAction() const { return m_printAct; }
    QMenu *contextMenu() const { return m_menu; }

Q_SIGNALS:
    void pictureChanged();

public Q_SLOTS:
    void load();
    void save();
    void copy();
    void paste();
    void zoomIn();
    void zoomOut();
    void adjustSize();
    void actualSize();
    void print();

protected:
    virtual void create();
    // Its own shortcuts (Copy, Paste) go before those of the window it sits
    // in (a grid's), which would make them ambiguous and run neither.
    bool event(QEvent *event) override;
    void setPixmapInternal(const QPixmap &pixmap, bool changed);
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createActions();
    bool loadImage(const QString &fileName);
    bool saveImage(const QString &fileName, const QString &format);
    void zoomImage(double factor);
    QAction *actionFor(const QKeyEvent *key) const;
    // Keeps the drop-down open while a modal dialog runs.
    void setPopupAutoHiding(bool autoHiding);

    QLabel *m_imageLabel;
    QAction *m_loadAct;
    QAction *m_saveAct;
    QAction *m_copyAct;
    QAction *m_pasteAct;
    QAction *m_zoomInAct;
    QAction *m_zoomOutAct;
    QAction *m_adjustSizeAct;
    QAction *m_actualSizeAct;
    QAction *m_printAct;
    QMenu *m_menu;
    double m_scaleFactor;
    bool m_modified;
};

#endif // PICTUREEDITORWIDGET_H
