#ifndef DOCKWINDOWBASE_H
#define DOCKWINDOWBASE_H

#include "orvanedocking_global.h"

#include <QtWidgets/QWidget>

class DockLayoutPanel;

// The common base of the windows that host a layout panel as their root:
// floating windows and auto-hide slide-out windows. The tree asks it to lay
// itself out again and to check whether it became empty.
class ORVANE_DOCKING_EXPORT DockWindowBase : public QWidget
{
    Q_OBJECT

public:
    explicit DockWindowBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DockWindowBase() override;

    virtual DockLayoutPanel *layoutPanel() const = 0;
    virtual void setLayoutPanel(DockLayoutPanel *panel) = 0;
    // Called when the hosted tree changed and must be laid out again.
    virtual void relayout() = 0;
    // Called when the hosted tree may have become empty.
    virtual void checkEmpty() = 0;
    // True for a floating window, false for an auto-hide window.
    virtual bool isFloatingWindow() const = 0;
    // Every change of the application's focus reaches a shown window; the
    // default ignores it.
    virtual void focusChanged(QWidget *oldWidget, QWidget *newWidget);

private:
    Q_DISABLE_COPY(DockWindowBase)
};

#endif // DOCKWINDOWBASE_H
