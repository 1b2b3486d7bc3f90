#ifndef GRIDEDITORSITE_H
#define GRIDEDITORSITE_H

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QRect>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QCursor;
class QWidget;
QT_END_NAMESPACE

class GridEditorStyleOption;
class GridModelDataBinding;

// What an editor asks of its host.
class ORVANE_GRID_EXPORT GridEditorSite
{
public:
    GridEditorSite();
    GridEditorSite(const GridEditorSite &other);
    GridEditorSite &operator=(const GridEditorSite &other);
    virtual ~GridEditorSite();

    // Repaints the host (the whole view layout when fullyViewUpdate is true).
    virtual void invalidate(bool fullyViewUpdate = false) = 0;
    virtual GridModelDataBinding *dataBinding() = 0;
    // Invalid when the host has no row or binding.
    virtual QModelIndex modelIndex() = 0;
    // The parent to give an edit widget: null for a cell, which embeds the widget itself.
    virtual QWidget *parent() = 0;
    virtual QRect geometry() = 0;
    virtual bool isEnabled() = 0;
    virtual bool isSelected() = 0;
    // Fills the cell's style option; the cell's text alignment travels in decorationAlignment.
    virtual void initOption(GridEditorStyleOption &option) = 0;
    virtual void showHint(const QString &text) = 0;
    virtual void updateCursor(const QCursor &cursor) = 0;
    virtual void linkActivated(const QString &anchor) = 0;
};

#endif // GRIDEDITORSITE_H
