// Writes the Fast Infoset twin of XML design documents with the suite's own
// writer, as the reader's tests and fuzz seeds use them:
//   orvane-designq <in.design> <out.designq>
#include <QtCore/QFile>

#include <cstdio>

#include "../tests/design/designdocuments.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvane-designq <in.design> <out.designq>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "orvane-designq: cannot open the files\n");
        return 1;
    }
    out.write(DesignDocuments::toFastInfoset(in.readAll()));
    return 0;
}
