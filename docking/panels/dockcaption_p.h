#ifndef DOCKCAPTION_P_H
#define DOCKCAPTION_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QString>

// A caption for a place where Qt reads "&" as a mnemonic marker (tab bars,
// menu entries): each "&" doubled, so that it reads as written.
inline QString orvLiteralCaption(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

#endif // DOCKCAPTION_P_H
