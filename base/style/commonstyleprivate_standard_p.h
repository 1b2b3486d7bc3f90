#ifndef COMMONSTYLEPRIVATE_STANDARD_P_H
#define COMMONSTYLEPRIVATE_STANDARD_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
// Tests shared by the standard-control drawing files of the style engine.
//

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

namespace StandardControls {

// A non-null option of at least version 1 and the given QStyleOption::OptionType.
bool isOptionKind(const QStyleOption *option, int type);
bool widgetInherits(const QWidget *widget, const char *className);
bool widgetOrAncestorInherits(const QWidget *widget, const char *className);

} // namespace StandardControls

#endif // COMMONSTYLEPRIVATE_STANDARD_P_H
