#ifndef DOCUMENTOUTPUT_P_H
#define DOCUMENTOUTPUT_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanebase_global.h"

#include <QtCore/QString>

#include <functional>

class QIODevice;

// Saves the suite's documents so that a failed save says so: a full disk, a
// quota or a device that refuses bytes answers false, and a file saved over
// keeps its previous content.
class ORVANE_BASE_EXPORT DocumentOutput
{
public:
    // Writes the document through write(QIODevice *) into a temporary beside
    // fileName, and replaces the file with it only when write answered true
    // and every byte reached the disk. Where the folder takes no temporary
    // but the file itself can be written, the file is written in place (a
    // failure then leaves it incomplete, and still answers false). A device,
    // pipe or socket is written in place, never replaced.
    static bool saveToFile(const QString &fileName, const std::function<bool(QIODevice *)> &write);

    // Ends a save to device that written says succeeded (no write failed,
    // the writer holds no error): a file device is flushed, and answers false
    // when that or anything before failed.
    static bool finish(QIODevice *device, bool written);
};

#endif // DOCUMENTOUTPUT_P_H
