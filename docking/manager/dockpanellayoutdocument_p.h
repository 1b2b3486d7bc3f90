#ifndef DOCKPANELLAYOUTDOCUMENT_P_H
#define DOCKPANELLAYOUTDOCUMENT_P_H

// Not part of the public API; may change without notice.

#include "orvanedocking_global.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

class IXmlStreamReader;
class IXmlStreamWriter;
class DockPanelManager;

// A panel layout document as read, before anything is built from it: the
// reader fills it in one pass and checks it whole, so that a refused
// document changes nothing.
struct DockLayoutDocument
{
    struct Panel
    {
        QString id;
        // 0 to 5 a layout panel of that kind, -1 a registered panel, -2 an
        // element without id or type that is counted and not interpreted,
        // anything else an unknown kind that is skipped.
        int code = -2;
        bool document = false;
        QSize dockSize = QSize(-1, -1);
        bool horizontal = false;
        int side = 1;
        bool active = false;
        // The panel had the focus when the layout was saved.
        bool focused = false;
        QString dockingLayout;
        QString floatingLayout;
        QString lastLayout;
        QStringList children;
        bool emptyGroup = false;
    };
    struct Window
    {
        QSize dockSize = QSize(-1, -1);
        QRect rect;
        QString topLayout;
    };

    QString version;
    QList<Panel> panels;
    QList<Window> windows;
    QString topLayout;
    QString client;
    // Characters read up to the end of the root element.
    qint64 rootEnd = 0;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockLayoutDocumentReader
{
public:
    // Reads one document; with wholeStream the next token after the root
    // must end the stream, otherwise reading stops at the root's end.
    // Empty on success, else why the document was refused.
    static QString read(IXmlStreamReader *reader, DockLayoutDocument &document, bool wholeStream);
    // The checks over the whole tree that reading alone cannot make.
    static QString validate(const DockLayoutDocument &document);
    // The type code of a "Type" attribute.
    static int typeCode(const QString &type);
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockLayoutDocumentWriter
{
public:
    static void write(DockPanelManager *manager, IXmlStreamWriter *writer);
};

#endif // DOCKPANELLAYOUTDOCUMENT_P_H
