#include "dockdocumentdevice_p.h"

#include "xmldeviceread.h"
#include "xmldocumentcheck.h"

#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QByteArrayView>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {

// A sender that stays silent this long has stopped; the whole document must
// come within the longer bound.
XmlDeviceRead::Bounds layoutBounds()
{
    XmlDeviceRead::Bounds bounds;
    bounds.maximumBytes = orvMaximumLayoutDocumentBytes;
    bounds.quietMilliseconds = 5000;
    bounds.totalMilliseconds = 60000;
    return bounds;
}

} // namespace

QByteArray orvPeekDocument(QIODevice *device, qint64 &end, qint64 &next)
{
    end = -1;
    next = -1;
    QByteArray data;
    if (device == nullptr || !device->isReadable())
        return data;
    const qint64 start = device->pos();
    // The scout finds where the root ends; it sees only bytes the check
    // passed, so that no shape that costs Qt minutes or gigabytes reaches
    // it, and a refused document ends the read.
    XmlDocumentCheck::Scanner check;
    QXmlStreamReader scout;
    int depth = 0;
    const auto onChunk = [&](QByteArrayView chunk) {
        if (check.feed(chunk.data(), chunk.size()) != XmlDocumentCheck::Accepted) {
            end = -1;
            return false;
        }
        if (end < 0) {
            scout.addData(chunk.toByteArray());
            while (!scout.atEnd()) {
                const QXmlStreamReader::TokenType token = scout.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    ++depth;
                } else if (token == QXmlStreamReader::EndElement && --depth == 0) {
                    // Characters up to here, in bytes of the UTF-8 text read.
                    end = QStringView(QString::fromUtf8(data))
                              .left(qsizetype(scout.characterOffset()))
                              .toUtf8()
                              .size();
                    next = end;
                    break;
                }
            }
            if (scout.hasError() && scout.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                return false;
        }
        if (end >= 0) {
            while (next < data.size() && QChar::isSpace(uchar(data.at(next))))
                ++next;
            // Enough to tell whether a further document follows.
            if (data.size() - next >= 5)
                return false;
        }
        return true;
    };
    XmlDeviceRead::readToEnd(device, layoutBounds(), data, onChunk, [](const QByteArray &) { return false; });
    // Everything back where it was: a device that can seek goes back, one
    // that cannot takes the bytes back in its buffer, last first.
    if (!device->isSequential()) {
        device->seek(start);
    } else {
        for (qsizetype i = data.size() - 1; i >= 0; --i)
            device->ungetChar(data.at(i));
    }
    return data;
}

bool orvReadSingleDocument(QIODevice *device, QByteArray *document)
{
    if (device == nullptr || document == nullptr || !device->isReadable())
        return false;
    qint64 end = -1;
    qint64 next = -1;
    const QByteArray data = orvPeekDocument(device, end, next);
    if (data.size() > orvMaximumLayoutDocumentBytes)
        return false;
    if (end >= 0 && next < data.size() && data.mid(next).startsWith("<?xml")) {
        *document = data.left(next);
        device->skip(next);
        return true;
    }
    *document = data;
    device->skip(data.size());
    if (end < 0 || next >= data.size())
        return true;
    // Something else follows the root: the rest of the device belongs to
    // this document, so that its reader judges all of it.
    return XmlDeviceRead::readToEnd(device, layoutBounds(), *document) != XmlDeviceRead::TooLarge;
}

QRect orvRestoredWindowRect(const QRect &rect, int titleHeight)
{
    QList<QRect> screens;
    QRect all;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        if (available.isEmpty())
            continue;
        screens.append(available);
        all |= available;
    }
    if (screens.isEmpty() || !rect.isValid())
        return rect;
    QRect r = rect;
    r.setWidth(qMin(r.width(), all.width()));
    r.setHeight(qMin(r.height(), all.height()));
    const QRect title(r.topLeft(), QSize(r.width(), qMax(1, qMin(titleHeight, r.height()))));
    qint64 covered = 0;
    for (const QRect &screen : std::as_const(screens)) {
        const QRect part = screen & title;
        covered += qint64(part.width()) * part.height();
    }
    if (covered >= qint64(title.width()) * title.height())
        return r;
    // The screen it overlaps most, else the one nearest to its centre.
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &screen : std::as_const(screens)) {
        const QRect part = screen & r;
        const qint64 area = qint64(part.width()) * part.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (best == nullptr) {
        qint64 bestDistance = -1;
        for (const QRect &screen : std::as_const(screens)) {
            const QPoint d = screen.center() - r.center();
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = &screen;
            }
        }
    }
    r.setWidth(qMin(r.width(), best->width()));
    r.setHeight(qMin(r.height(), best->height()));
    r.moveLeft(qBound(best->left(), r.left(), best->right() - r.width() + 1));
    r.moveTop(qBound(best->top(), r.top(), best->bottom() - r.height() + 1));
    return r;
}
