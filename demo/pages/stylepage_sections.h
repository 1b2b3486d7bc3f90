// Sections of the gallery's style page, each in its own source file.
#ifndef STYLEPAGE_SECTIONS_H
#define STYLEPAGE_SECTIONS_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Docking elements: guide diamonds and markers, drop previews, auto-hide
// frames, panel title bars and frames.
QWidget *createDockingStyleSection();
// Window title bars and frames in their states.
QWidget *createWindowFrameStyleSection();
// Standard controls drawn the suite's way: progress bars, transient scroll
// bars, tab labels, tool-box tabs, tool-button labels and panel buttons.
QWidget *createControlsStyleSection();

// Ribbon elements drawn from hand-built options: the bar with its tabs and
// groups, buttons in their states, key tips, a gallery, the system button
// and menu, and the backstage.
QWidget *createRibbonStyleSection();

#endif // STYLEPAGE_SECTIONS_H
