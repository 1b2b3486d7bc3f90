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
#include "datereading_p.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class GridEditorRepository;
class GridNumericEditorRepository;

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

// Retires an edit widget that may be the sender of the signal running now (a
// receiver ended the edit, removed the column or deleted the grid inside it):
// hidden, cut off from the editor and out of its parent, so that deleting the
// grid does not free it under its caller either; the event loop deletes it
// once its own handling is over (or the caller, when deleteLater is false).
void orv_retireEditWidget(QWidget *widget, QObject *editor, bool deleteLater = true);

// Held by an edit widget (or a part of one) while it runs a modal dialog: an
// edit widget retired meanwhile is deleted once the dialog is over, never
// inside the dialog's event loop, where the widget's own code (a menu whose
// item opened the dialog) is still running under it.
class OrvModalDialogScope
{
public:
    explicit OrvModalDialogScope(QWidget *widget);
    ~OrvModalDialogScope();

private:
    Q_DISABLE_COPY(OrvModalDialogScope)
    QPointer<QWidget> m_widget;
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

// The value a column's kind is chosen by: the value the column holds, or the
// null value of the type a database declares for it (invalid where none is
// declared) where the held value says nothing of the kind: none or a NULL
// (SQLite hands every NULL back as null text), a whole number where a
// boolean or int is declared (SQLite hands every INTEGER and BOOLEAN back as
// a 64-bit number), or text where a date, date-time or time is declared (as
// SQLite keeps every date). The editor choice and paste read a column so.
QVariant orv_valueToChooseBy(const QVariant &held, const QVariant &declared);

// The type a repository's editor posts, given the type the column's values
// have: a date, date-time or time for those editors, a bool for a two-state
// check box, a number (double, unless the column holds another number or an
// enumeration) for the numeric editors; the column's type for every other
// kind.
QMetaType orv_postedValueType(const GridEditorRepository *repository, QMetaType type);
// Whether values of the type are numbers: every integer width, double and float.
bool orv_isNumberType(QMetaType type);


class GridEditorKindsPrivate
{
public:
    // Decimals the library chooses for a number column, which a later value
    // with a fraction overrides in its text.
    static void setAutomaticDecimals(GridNumericEditorRepository *repository, int decimals);
};

#endif // GRIDEDITORKINDS_P_H
