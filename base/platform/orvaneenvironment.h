#ifndef ORVANEENVIRONMENT_H
#define ORVANEENVIRONMENT_H

#include "orvanebase_global.h"

#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QProcess;
QT_END_NAMESPACE

// Helpers for the environment list of a QProcess ("NAME=value" entries).
// Names compare case-insensitively. An entry whose value itself holds "="
// never matches, so setEnvironmentVariable appends a new entry beside it.
namespace Orvane {

// The value of the first matching entry of the process's environment, or a
// null string.
ORVANE_BASE_EXPORT QString getEnvironmentVariable(QProcess *process, const QString &name);
// The same lookup on QProcess::systemEnvironment().
ORVANE_BASE_EXPORT QString getSystemEnvironmentVariable(const QString &name);
// Replaces the first matching entry of the process's environment, or appends one.
ORVANE_BASE_EXPORT void setEnvironmentVariable(QProcess *process, const QString &name, const QString &value);

} // namespace Orvane

#endif // ORVANEENVIRONMENT_H
