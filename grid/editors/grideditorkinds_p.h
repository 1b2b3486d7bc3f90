#ifndef GRIDEDITORKINDS_P_H
#define GRIDEDITORKINDS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "grideditorbase.h"
#include "grideditorchoice.h"
#include "grideditorsite.h"
#include "grideditorstyleoption.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class GridEditorRepository;

// Switches a widget's updates off while a value is pushed into it.
class OrvUpdatesDisabler
{
public:
    explicit OrvUpdatesDisabler(QWidget *widget)
        : m_widget(widget)
        , m_was(widget && widget->testAttribute(Qt::WA_UpdatesDisabled))
    {
        if (m_widget)
            m_widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    ~OrvUpdatesDisabler()
    {
        if (m_widget)
            m_widget->setAttribute(Qt::WA_UpdatesDisabled, m_was);
    }

private:
    Q_DISABLE_COPY(OrvUpdatesDisabler)
    QPointer<QWidget> m_widget;
    bool m_was;
};

// The cell's style option as the site fills it.
inline GridEditorStyleOption orv_siteOption(GridEditorSite *site)
{
    GridEditorStyleOption option;
    if (site)
        site->initOption(option);
    return option;
}

// A grid image with its magenta pixels made transparent.
QIcon orv_maskedResourceIcon(const QString &path);

// Draws only the repository's icon, centred in the cell.
void orv_paintCenteredIcon(QPainter &painter, const GridEditorStyleOption &option, const QIcon &icon);

// A pixmap as a value of the type: PNG bytes, QPixmap, QIcon, QImage, QBitmap.
QVariant orv_pixmap_to_variant(int typeId, const QPixmap &pixmap);
// An edited picture as a value of the type of the column's default edit value.
QVariant orv_pictureEditValue(GridEditorRepository *repository, const QPixmap &pixmap);

// The repositories of the built-in kinds; null for a kind the library does not make.
GridEditorRepository *orv_createBuiltinRepository(const GridEditorChoice::Decision &decision);

#endif // GRIDEDITORKINDS_P_H
