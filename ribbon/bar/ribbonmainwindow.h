#ifndef RIBBONMAINWINDOW_H
#define RIBBONMAINWINDOW_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QMainWindow>

class QStyle;
class RibbonBar;

// A main window that installs the ribbon's translations and creates its
// ribbon bar, as its menu widget, on demand.
class ORVANE_RIBBON_EXPORT RibbonMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RibbonMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RibbonMainWindow() override;

    // Null when the menu widget is something other than a ribbon bar.
    RibbonBar *ribbonBar() const;
    // The main window owns the bar.
    void setRibbonBar(RibbonBar *bar);

    // Kept for source compatibility; does nothing.
    void setCentralWidget(QStyle *style);
    using QMainWindow::setCentralWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // RIBBONMAINWINDOW_H
