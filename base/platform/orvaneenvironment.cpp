#include "orvaneenvironment.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace {

// Index of the first "name=value" entry whose name matches, or -1; value
// receives its value. Entries with more than one "=" are not considered.
qsizetype findEntry(const QStringList &environment, const QString &name, QString *value)
{
    for (qsizetype i = 0; i < environment.size(); ++i) {
        const QStringList parts = environment.at(i).split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() != 2)
            continue;
        if (parts.at(0).compare(name, Qt::CaseInsensitive) == 0) {
            // An empty value is still a value: never hand back a null string.
            if (value != nullptr)
                *value = parts.at(1).isNull() ? QStringLiteral("") : parts.at(1);
            return i;
        }
    }
    return -1;
}

} // namespace

namespace Orvane {

QString getEnvironmentVariable(QProcess *process, const QString &name)
{
    if (process == nullptr)
        return QString();
    QString value;
    findEntry(process->environment(), name, &value);
    return value;
}

QString getSystemEnvironmentVariable(const QString &name)
{
    QString value;
    findEntry(QProcess::systemEnvironment(), name, &value);
    return value;
}

void setEnvironmentVariable(QProcess *process, const QString &name, const QString &value)
{
    if (process == nullptr)
        return;
    QStringList environment = process->environment();
    const QString entry = QStringLiteral("%1=%2").arg(name, value);
    const qsizetype index = findEntry(environment, name, nullptr);
    if (index >= 0)
        environment[index] = entry;
    else
        environment.append(entry);
    process->setEnvironment(environment);
}

} // namespace Orvane
