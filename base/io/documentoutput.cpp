#include "documentoutput_p.h"

#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

bool DocumentOutput::saveToFile(const QString &fileName, const std::function<bool(QIODevice *)> &write)
{
    if (fileName.isEmpty() || !write)
        return false;
    // A device, pipe or socket is written as it is: a temporary renamed over
    // it would put a plain file in its place.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        return finish(&file, write(&file));
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit() of Qt 6.4 answers true after its own flush failed
    // and then puts the truncated temporary in place: the flush and the
    // error are checked before.
    if (!finish(&file, write(&file))) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DocumentOutput::finish(QIODevice *device, bool written)
{
    if (device == nullptr)
        return false;
    if (auto *file = qobject_cast<QFileDevice *>(device)) {
        const bool flushed = file->flush();
        return written && flushed && file->error() == QFileDevice::NoError;
    }
    return written;
}
