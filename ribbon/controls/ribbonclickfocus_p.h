#ifndef RIBBONCLICKFOCUS_P_H
#define RIBBONCLICKFOCUS_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

class QObject;
class QWidget;

// A click on a control of the ribbon, its title row or its status bar
// leaves the keyboard where the user was typing: the controls there are
// reached by Tab and key tips, not by the mouse. Edit fields (line edits,
// spin boxes, editable combo boxes, text edits) and what lies inside them
// take the keyboard on a click, since the user types into them next.
// What a widget is when it is clicked decides: the rule follows a combo box
// made editable or plain, and widgets put inside, after it first ran.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonClickFocus
{
public:
    static bool isEditField(const QWidget *widget);
    // The widget and every widget inside it, other windows (a combo box's
    // list) left out, from now on.
    static void keepKeyboard(QWidget *widget);
    // For a container's ChildPolished: the child as it stands once it shows.
    static void keepKeyboard(QObject *child);
};

#endif // RIBBONCLICKFOCUS_P_H
