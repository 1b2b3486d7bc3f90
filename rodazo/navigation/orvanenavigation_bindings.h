// What the generator parses for Velmora.OrvaneNavigation.
#ifndef ORVANENAVIGATION_BINDINGS_H
#define ORVANENAVIGATION_BINDINGS_H

// Classes that the wrapped headers only declare must be complete for the parser.
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>

#include <windowscolor.h>
#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationbutton.h>
#include <navigationedgeframe.h>
#include <navigationframe.h>
#include <navigationmainmenu.h>
#include <navigationmainwindow.h>
#include <navigationpane.h>
#include <navigationsidepane.h>
#include <navigationtoolbutton.h>
#include <navigationview.h>
#include <navigationviewitems.h>

#endif // ORVANENAVIGATION_BINDINGS_H
