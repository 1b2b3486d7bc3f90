#ifndef RIBBONPAGESYSTEMRECENTFILELIST_H
#define RIBBONPAGESYSTEMRECENTFILELIST_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class QAction;
class QStyleOptionMenuItem;
class RibbonPageSystemRecentFileListPrivate;

// The numbered list of recent documents in the application menu's preview
// area; up to nine entries, chosen by mouse, arrow keys or their digit.
class ORVANE_RIBBON_EXPORT RibbonPageSystemRecentFileList : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPageSystemRecentFileList(const QString &caption);
    ~RibbonPageSystemRecentFileList() override;

    // Sizes outside 0..9 are ignored.
    void setSize(int size);
    int getSize() const;
    Q_INVOKABLE QAction *getCurrentAction() const;
    // The entries' rectangle, null for a hidden entry or another action.
    QRect actionRect(QAction *action) const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void updateRecentFileActions(const QStringList &files);

Q_SIGNALS:
    void openRecentFile(const QString &file);

protected:
    virtual void paintItems(QPainter *painter);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class RibbonSystemMenu;
    ORV_DECLARE_PRIVATE(RibbonPageSystemRecentFileList)
    RibbonPageSystemRecentFileListPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonPageSystemRecentFileList)
};

#endif // RIBBONPAGESYSTEMRECENTFILELIST_H
