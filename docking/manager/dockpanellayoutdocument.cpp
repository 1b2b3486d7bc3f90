// The panel layout document: writing the layout of a manager, and reading a
// document into a new layout engine that replaces the current one only when
// the whole document was accepted.
#include "dockpanellayoutdocument_p.h"

#include "dockautohidelayoutpanel.h"
#include "customlayout.h"
#include "dockcentralpanel.h"
#include "dockdocumentdevice_p.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"
#include "io/documentinput_p.h"
#include "io/documentnames_p.h"
#include "io/documentoutput_p.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStyle>

namespace {

const QString namespaceUri = QStringLiteral("http://schemas.orvane.dev/docking/panellayout");
// Beyond these a document is refused rather than believed: no layout holds
// this many panels, no window system places a window beyond 16-bit
// coordinates, and no screen shows more than a few dozen nested levels.
constexpr int maximumCount = 100000;
constexpr int maximumCoordinate = (1 << 15) - 1;
constexpr int maximumDepth = 64;

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A pull reader that keeps the element depth, so that the reader can find
// the children of an element and the end of the element it stands in.
class Cursor
{
public:
    explicit Cursor(IXmlStreamReader *reader)
        : r(reader)
    {
    }

    QXmlStreamReader::TokenType next()
    {
        const QXmlStreamReader::TokenType t = r->readNext();
        if (t == QXmlStreamReader::StartElement)
            ++depth;
        else if (t == QXmlStreamReader::EndElement)
            --depth;
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::NoToken || r->hasError())
            failed = true;
        return t;
    }

    bool stopped(QXmlStreamReader::TokenType t) const { return failed || t == QXmlStreamReader::EndDocument; }

    // The next start element, wherever it is.
    bool nextStart()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = next();
            if (t == QXmlStreamReader::StartElement)
                return true;
            if (stopped(t))
                return false;
        }
    }

    bool nextStartNamed(QLatin1String name) { return nextStart() && r->name() == name; }

    // The next element directly inside the one open at level; false at its end.
    bool nextChild(int level)
    {
        while (depth >= level) {
            const QXmlStreamReader::TokenType t = next();
            if (t == QXmlStreamReader::StartElement && depth == level + 1)
                return true;
            if (stopped(t))
                return false;
        }
        return false;
    }

    // Reads to the end of the element open at level.
    bool skipTo(int level)
    {
        while (depth >= level) {
            if (stopped(next()))
                return false;
        }
        return true;
    }

    // Names that XML 1.0 cannot hold come exactly from their companion.
    QString attribute(QLatin1String name) const { return DocumentNames::read(r->attributes(), name); }

    IXmlStreamReader *r;
    int depth = 0;
    bool failed = false;
};

bool readNumber(const QString &text, int minimum, int maximum, int &value)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < minimum || number > maximum)
        return false;
    value = int(number);
    return true;
}

bool readCount(const Cursor &c, int minimum, int &count)
{
    const QString text = c.attribute(QLatin1String("Count"));
    return !text.isEmpty() && readNumber(text, minimum, maximumCount, count);
}

bool readDockSize(const Cursor &c, QSize &size)
{
    int w = -1;
    int h = -1;
    const QString cx = c.attribute(QLatin1String("DockCX"));
    const QString cy = c.attribute(QLatin1String("DockCY"));
    if ((!cx.isEmpty() && !readNumber(cx, -1, QWIDGETSIZE_MAX, w))
        || (!cy.isEmpty() && !readNumber(cy, -1, QWIDGETSIZE_MAX, h)))
        return false;
    size = QSize(w, h);
    return true;
}

bool isSplitCode(int code)
{
    return code == DockLayoutPanel::Split || code == DockLayoutPanel::Document;
}

bool isGroupCode(int code)
{
    return code == DockLayoutPanel::Tabbed || code == DockLayoutPanel::DocumentTabbed;
}

} // namespace

// --- Reading ---

int DockLayoutDocumentReader::typeCode(const QString &type)
{
    bool ok = false;
    const int code = type.toInt(&ok);
    if (ok)
        return code;
    if (type == QLatin1String("Orvane::DockCentralWidget") || type == QLatin1String("Orvane::DockCentralPanel"))
        return 0;
    return -1;
}

QString DockLayoutDocumentReader::read(IXmlStreamReader *reader, DockLayoutDocument &document, bool wholeStream)
{
    if (reader == nullptr)
        return QStringLiteral("no reader");
    Cursor c(reader);
    if (c.next() != QXmlStreamReader::StartDocument)
        return QStringLiteral("the document does not start");
    if (!c.nextStartNamed(QLatin1String("DockPanelLayouts")))
        return QStringLiteral("the root is not DockPanelLayouts");
    const int rootLevel = c.depth;
    document.version = c.attribute(QLatin1String("version"));
    if (document.version != QLatin1String("1.1") && document.version != QLatin1String("1.2")
        && document.version != QLatin1String("1.3"))
        return QStringLiteral("version %1 is not read").arg(document.version);
    const bool old = document.version != QLatin1String("1.3");
    if (!c.nextStartNamed(QLatin1String("Panels")))
        return QStringLiteral("Panels is missing");
    const int panelsLevel = c.depth;
    int count = 0;
    if (!readCount(c, 2, count))
        return QStringLiteral("Panels has a count below 2 or none");

    for (int i = 0; i < count; ++i) {
        if (!c.nextStartNamed(QLatin1String("Panel")))
            return QStringLiteral("panel %1 is missing").arg(i);
        const int level = c.depth;
        DockLayoutDocument::Panel panel;
        panel.id = c.attribute(QLatin1String("ID"));
        const QString type = c.attribute(QLatin1String("Type"));
        if (panel.id.isEmpty() || type.isEmpty()) {
            // Counted, not interpreted; a child of it would be read as the
            // next panel and refused.
            if (c.nextChild(level))
                return QStringLiteral("panel %1 without id or type has children").arg(i);
            if (c.failed)
                return QStringLiteral("the document ends inside panel %1").arg(i);
            document.panels.append(panel);
            continue;
        }
        panel.code = typeCode(type);
        panel.document = type == QLatin1String("DockDocumentPanel");
        if (!readDockSize(c, panel.dockSize))
            return QStringLiteral("panel %1 has a size out of range").arg(panel.id);
        if (panel.code == -1) {
            panel.active = c.attribute(QLatin1String("Active")) == QLatin1String("True");
            panel.focused = c.attribute(QLatin1String("Focused")) == QLatin1String("True");
            if (!c.nextChild(level) || reader->name() != QLatin1String("Layouts"))
                return QStringLiteral("panel %1 has no Layouts").arg(panel.id);
            const int layoutsLevel = c.depth;
            static const char *const names[] = { "DockingLayout", "FloatingLayout", "LastLayout" };
            QString *targets[] = { &panel.dockingLayout, &panel.floatingLayout, &panel.lastLayout };
            for (int k = 0; k < 3; ++k) {
                if (!c.nextChild(layoutsLevel) || reader->name() != QLatin1String(names[k]))
                    return QStringLiteral("panel %1 lacks %2").arg(panel.id, QLatin1String(names[k]));
                *targets[k] = c.attribute(QLatin1String("ID"));
                if (!c.skipTo(c.depth))
                    return QStringLiteral("the document ends inside panel %1").arg(panel.id);
            }
            if (!c.skipTo(layoutsLevel))
                return QStringLiteral("the document ends inside panel %1").arg(panel.id);
            if (old) {
                // Older documents carry one more element of at least two
                // children, which is not interpreted.
                if (!c.nextChild(level))
                    return QStringLiteral("panel %1 lacks its older element").arg(panel.id);
                const int extraLevel = c.depth;
                int children = 0;
                while (c.nextChild(extraLevel)) {
                    ++children;
                    if (!c.skipTo(c.depth))
                        return QStringLiteral("the document ends inside panel %1").arg(panel.id);
                }
                if (children < 2 || c.failed)
                    return QStringLiteral("panel %1 has a short older element").arg(panel.id);
            }
        } else if (panel.code >= 1 && panel.code <= 5) {
            if (isSplitCode(panel.code))
                panel.horizontal = c.attribute(QLatin1String("Horizontal")) == QLatin1String("True");
            if (panel.code == DockLayoutPanel::AutoHide) {
                int side = 1;
                const bool known = readNumber(c.attribute(QLatin1String("Dirrection")), 0, 4, side);
                if (document.version == QLatin1String("1.1"))
                    side = known && side <= 3 ? side + 1 : 1;
                else if (!known || side == 0)
                    return QStringLiteral("auto-hide panel %1 has no side").arg(panel.id);
                panel.side = side;
            }
            if (!c.nextChild(level) || reader->name() != QLatin1String("Panels"))
                return QStringLiteral("panel %1 has no Panels").arg(panel.id);
            const int childrenLevel = c.depth;
            int children = 0;
            if (!readCount(c, 0, children))
                return QStringLiteral("panel %1 has no child count").arg(panel.id);
            panel.emptyGroup = isGroupCode(panel.code) && children == 0;
            for (int k = 0; k < children; ++k) {
                if (!c.nextChild(childrenLevel) || reader->name().toString().isEmpty())
                    return QStringLiteral("panel %1 lacks child %2").arg(panel.id).arg(k);
                QString child = c.attribute(QLatin1String("ID"));
                if (isGroupCode(panel.code) && child.isEmpty())
                    return QStringLiteral("tab %1 of %2 has no id").arg(k).arg(panel.id);
                if (panel.code == DockLayoutPanel::AutoHide && old)
                    child.remove(QLatin1String("Panel"));
                panel.children.append(child);
                if (!c.skipTo(c.depth))
                    return QStringLiteral("the document ends inside panel %1").arg(panel.id);
            }
        }
        if (!c.skipTo(level))
            return QStringLiteral("the document ends inside panel %1").arg(panel.id);
        document.panels.append(panel);
    }
    if (!c.skipTo(panelsLevel))
        return QStringLiteral("the document ends inside Panels");

    if (!c.nextStartNamed(QLatin1String("Windows")))
        return QStringLiteral("Windows is missing");
    const int windowsLevel = c.depth;
    int windows = 0;
    if (!readCount(c, 0, windows))
        return QStringLiteral("Windows has no count");
    for (int i = 0; i < windows; ++i) {
        if (!c.nextChild(windowsLevel) || reader->name().toString().isEmpty())
            return QStringLiteral("window %1 is missing").arg(i);
        const int level = c.depth;
        DockLayoutDocument::Window window;
        int top = 0, bottom = 0, left = 0, right = 0;
        if (!readDockSize(c, window.dockSize)
            || !readNumber(c.attribute(QLatin1String("WindowRectTop")), -maximumCoordinate, maximumCoordinate, top)
            || !readNumber(c.attribute(QLatin1String("WindowRectBottom")), -maximumCoordinate, maximumCoordinate,
                           bottom)
            || !readNumber(c.attribute(QLatin1String("WindowRectLeft")), -maximumCoordinate, maximumCoordinate, left)
            || !readNumber(c.attribute(QLatin1String("WindowRectRight")), -maximumCoordinate, maximumCoordinate,
                           right))
            return QStringLiteral("window %1 has a rectangle out of range").arg(i);
        // Edges in the wrong order are kept as they are: the window is made
        // sound where it is placed, as a floating bar's is.
        window.rect = QRect(QPoint(left, top), QPoint(right, bottom));
        if (!c.nextChild(level) || reader->name() != QLatin1String("TopLayout"))
            return QStringLiteral("window %1 has no TopLayout").arg(i);
        window.topLayout = c.attribute(QLatin1String("ID"));
        if (!c.skipTo(level))
            return QStringLiteral("the document ends inside window %1").arg(i);
        document.windows.append(window);
    }
    if (!c.skipTo(windowsLevel))
        return QStringLiteral("the document ends inside Windows");

    if (!c.nextChild(rootLevel) || reader->name() != QLatin1String("TopLayout"))
        return QStringLiteral("TopLayout is missing");
    document.topLayout = c.attribute(QLatin1String("ID"));
    if (!c.skipTo(c.depth))
        return QStringLiteral("the document ends inside TopLayout");
    if (!c.nextChild(rootLevel) || reader->name() != QLatin1String("Client"))
        return QStringLiteral("Client is missing");
    document.client = c.attribute(QLatin1String("ID"));
    if (!c.skipTo(c.depth))
        return QStringLiteral("the document ends inside Client");
    // Nothing else inside the root, and the root ends.
    if (c.nextChild(rootLevel))
        return QStringLiteral("the root holds more after Client");
    if (c.failed || c.depth != rootLevel - 1)
        return QStringLiteral("the root does not end");
    document.rootEnd = reader->characterOffset();
    if (!wholeStream)
        return QString();
    for (;;) {
        const QXmlStreamReader::TokenType t = c.next();
        if (t == QXmlStreamReader::EndDocument && !c.failed)
            return QString();
        const bool ignorable = t == QXmlStreamReader::Comment || t == QXmlStreamReader::ProcessingInstruction
            || (t == QXmlStreamReader::Characters && reader->isWhitespace());
        if (!ignorable || c.failed)
            return QStringLiteral("content follows the root");
    }
}

QString DockLayoutDocumentReader::validate(const DockLayoutDocument &document)
{
    QHash<QString, int> byId;
    for (int i = 0; i < document.panels.size(); ++i) {
        const DockLayoutDocument::Panel &panel = document.panels.at(i);
        if (panel.code == -2)
            continue;
        if (byId.contains(panel.id))
            return QStringLiteral("id %1 appears twice").arg(panel.id);
        byId.insert(panel.id, i);
    }
    const auto entryOf = [&](const QString &id) -> const DockLayoutDocument::Panel * {
        const auto it = byId.constFind(id);
        return it == byId.constEnd() ? nullptr : &document.panels.at(it.value());
    };
    const auto codeOf = [&](const QString &id) -> int {
        const DockLayoutDocument::Panel *entry = entryOf(id);
        return entry == nullptr ? -3 : entry->code;
    };
    const auto isLayout = [](int code) { return code >= 0 && code <= 5; };
    int centrals = 0;
    int autoHideSides[5] = { 0, 0, 0, 0, 0 };
    QHash<QString, QString> parentOf;
    for (const DockLayoutDocument::Panel &panel : document.panels) {
        if (panel.code == 0)
            ++centrals;
        if (panel.code == DockLayoutPanel::AutoHide) {
            if (++autoHideSides[panel.side] > 1)
                return QStringLiteral("two auto-hide panels for side %1").arg(panel.side);
        }
        if (panel.code == -1) {
            for (const QString *layout : { &panel.dockingLayout, &panel.floatingLayout, &panel.lastLayout }) {
                if (!layout->isEmpty() && byId.contains(*layout) && !isLayout(codeOf(*layout)))
                    return QStringLiteral("panel %1 remembers a panel as its layout").arg(panel.id);
            }
        }
        if (panel.code < 1 || panel.code > 5)
            continue;
        for (const QString &child : panel.children) {
            const int code = codeOf(child);
            if (code == -3) {
                // Splits and auto-hide panels ignore unknown ids; groups keep
                // them waiting for panels that do not exist yet.
                if (!isGroupCode(panel.code))
                    continue;
            } else if (isSplitCode(panel.code)) {
                if (code != 0 && code != DockLayoutPanel::Split && !isGroupCode(code) && code != DockLayoutPanel::Document)
                    return QStringLiteral("split %1 holds %2 of kind %3").arg(panel.id, child).arg(code);
            } else if (isGroupCode(panel.code)) {
                if (code != -1)
                    return QStringLiteral("tab group %1 holds a layout panel").arg(panel.id);
                // Documents go to document groups only; a tool panel may
                // stand among documents, as a drop puts it there.
                const bool documentGroup = panel.code == DockLayoutPanel::DocumentTabbed;
                if (entryOf(child)->document && !documentGroup)
                    return QStringLiteral("tab group %1 holds %2 of the other kind").arg(panel.id, child);
            } else if (code != DockLayoutPanel::Tabbed) {
                return QStringLiteral("auto-hide panel %1 holds %2").arg(panel.id, child);
            }
            if (child == panel.id)
                return QStringLiteral("%1 holds itself").arg(panel.id);
            if (parentOf.contains(child))
                return QStringLiteral("%1 is held twice").arg(child);
            parentOf.insert(child, panel.id);
        }
    }
    if (centrals > 1)
        return QStringLiteral("more than one central panel");
    // Roots: the engine's and every window's, each a split nobody holds.
    QStringList roots;
    if (codeOf(document.topLayout) != DockLayoutPanel::Split)
        return QStringLiteral("the top layout is not a split");
    roots.append(document.topLayout);
    for (const DockLayoutDocument::Window &window : document.windows) {
        if (codeOf(window.topLayout) != DockLayoutPanel::Split)
            return QStringLiteral("a window's top layout is not a split");
        roots.append(window.topLayout);
    }
    const QSet<QString> rootSet(roots.cbegin(), roots.cend());
    if (rootSet.size() != roots.size())
        return QStringLiteral("a top layout is used twice");
    for (const QString &root : std::as_const(roots)) {
        if (parentOf.contains(root))
            return QStringLiteral("root %1 is held by %2").arg(root, parentOf.value(root));
    }
    // Where a holder chain ends, walked at most as deep as a screen can show:
    // a longer chain is too deep or runs in a circle. Empty when it does.
    const auto topOf = [&](const QString &start, QString &top) -> QString {
        QString node = start;
        for (int steps = 0; parentOf.contains(node); ++steps) {
            node = parentOf.value(node);
            if (node == start)
                return QStringLiteral("%1 is its own ancestor").arg(start);
            if (steps >= maximumDepth)
                return QStringLiteral("%1 is nested deeper than %2 levels").arg(start).arg(maximumDepth);
        }
        top = node;
        return QString();
    };
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        QString top;
        const QString error = topOf(it.key(), top);
        if (!error.isEmpty())
            return error;
    }
    // A group that holds panels sits in a tree that is shown: under a top
    // layout or an auto-hide panel. Elsewhere its panels would be neither
    // shown nor closed.
    for (const DockLayoutDocument::Panel &panel : document.panels) {
        if (!isGroupCode(panel.code) || panel.children.isEmpty())
            continue;
        QString top;
        topOf(panel.id, top);
        if (!rootSet.contains(top) && codeOf(top) != DockLayoutPanel::AutoHide)
            return QStringLiteral("tab group %1 is held by nothing shown").arg(panel.id);
    }
    const int client = codeOf(document.client);
    if (client != 0 && client != DockLayoutPanel::Document)
        return QStringLiteral("the client is not a central panel or document area");
    // The client sits in the engine's tree.
    QString clientTop;
    topOf(document.client, clientTop);
    if (clientTop != document.topLayout)
        return QStringLiteral("the client is outside the top layout");
    return QString();
}

// --- Writing ---

void DockLayoutDocumentWriter::write(DockPanelManager *manager, IXmlStreamWriter *w)
{
    DockLayoutEngine *engine = manager->orv_d().layoutEngine;
    const auto idOf = [](const DockPanelBase *panel) { return panel != nullptr ? panel->id() : QString(); };
    w->writeStartDocument(QStringLiteral("1.0"));
    w->writeNamespace(namespaceUri, QStringLiteral("Orvane"));
    w->writeStartElement(QStringLiteral("DockPanelLayouts"));
    w->writeAttribute(QStringLiteral("type"), QStringLiteral("layoutPanel"));
    w->writeAttribute(QStringLiteral("version"), QStringLiteral("1.3"));
    // Ids without a panel that the manager remembers places for (those a
    // loaded document placed in a group whose panel the application has not
    // supplied yet wait at their tab): they are written, the waiting ones at
    // their tab, after the live panels in the order of their groups and
    // tabs, so that a save loaded again keeps their places, keeps the
    // layouts they hold alive and saves the same.
    struct Waiting
    {
        QString id;
        const PanelLayoutInfo *info;
        qsizetype group;
    };
    QSet<QString> layoutIds;
    for (const DockLayoutPanel *layout : std::as_const(engine->layoutPanels)) {
        if (layout != nullptr)
            layoutIds.insert(layout->id());
    }
    QList<Waiting> waiting;
    for (auto it = engine->layoutInfo.cbegin(); it != engine->layoutInfo.cend(); ++it) {
        const PanelLayoutInfo &info = it.value();
        if (it.key().isEmpty() || layoutIds.contains(it.key()) || engine->findPanel(it.key()) != nullptr)
            continue;
        if (info.dockingLayout == nullptr && info.floatingLayout == nullptr && info.lastLayout == nullptr)
            continue;
        const qsizetype group = info.lastLayout != nullptr ? engine->layoutPanels.indexOf(info.lastLayout) : -1;
        waiting.append({ it.key(), &info, group });
    }
    std::sort(waiting.begin(), waiting.end(), [](const Waiting &a, const Waiting &b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.info->tabIndex != b.info->tabIndex)
            return a.info->tabIndex < b.info->tabIndex;
        return a.id < b.id;
    });
    w->writeStartElement(QStringLiteral("Panels"));
    w->writeAttribute(QStringLiteral("Count"),
                      QString::number(engine->layoutPanels.size() + engine->panels.size() + waiting.size()));
    const auto writeSize = [w](const QSize &size) {
        w->writeAttribute(QStringLiteral("DockCX"), QString::number(size.isValid() ? size.width() : -1));
        w->writeAttribute(QStringLiteral("DockCY"), QString::number(size.isValid() ? size.height() : -1));
    };
    // Where a panel id returns to: its docking, floating and last layouts.
    const auto writeLayouts = [w, &idOf](const PanelLayoutInfo &info) {
        w->writeStartElement(QStringLiteral("Layouts"));
        w->writeEmptyElement(QStringLiteral("DockingLayout"));
        DocumentNames::write(w, QStringLiteral("ID"), idOf(info.dockingLayout));
        w->writeEmptyElement(QStringLiteral("FloatingLayout"));
        DocumentNames::write(w, QStringLiteral("ID"), idOf(info.floatingLayout));
        w->writeEmptyElement(QStringLiteral("LastLayout"));
        DocumentNames::write(w, QStringLiteral("ID"), idOf(info.lastLayout));
        w->writeEndElement();
    };
    for (DockLayoutPanel *layout : std::as_const(engine->layoutPanels)) {
        const bool documentGroup = layout->inherits("DockDocumentTabbedLayoutPanel");
        const int type = documentGroup ? int(DockLayoutPanel::DocumentTabbed) : int(layout->layoutType());
        w->writeStartElement(QStringLiteral("Panel"));
        DocumentNames::write(w, QStringLiteral("ID"), layout->id());
        w->writeAttribute(QStringLiteral("Type"), QString::number(type));
        writeSize(layout->orv_d().dockSize);
        if (type == DockLayoutPanel::Central) {
            w->writeEndElement();
            continue;
        }
        if (type == DockLayoutPanel::Split || type == DockLayoutPanel::Document)
            w->writeAttribute(QStringLiteral("Horizontal"),
                              boolText(static_cast<DockSplitLayoutPanel *>(layout)->isHorizontal()));
        if (type == DockLayoutPanel::AutoHide)
            w->writeAttribute(QStringLiteral("Dirrection"),
                              QString::number(static_cast<DockAutoHideLayoutPanel *>(layout)->side()));
        QStringList children;
        for (DockPanelBase *child : layout->panels())
            children.append(child->id());
        if (isGroupCode(type)) {
            // No document in a plain group: the reader refuses a document
            // that puts one there.
            for (const Waiting &entry : std::as_const(waiting)) {
                if (entry.info->lastLayout == layout && entry.info->tabIndex >= 0
                    && (documentGroup || !entry.info->isDocument))
                    children.insert(qMin<qsizetype>(entry.info->tabIndex, children.size()), entry.id);
            }
        }
        w->writeStartElement(QStringLiteral("Panels"));
        w->writeAttribute(QStringLiteral("Count"), QString::number(children.size()));
        int index = 0;
        for (const QString &child : std::as_const(children)) {
            ++index;
            w->writeStartElement(type == DockLayoutPanel::AutoHide ? QStringLiteral("Layout_%1").arg(index)
                                                                   : QStringLiteral("Panel"));
            DocumentNames::write(w, QStringLiteral("ID"), child);
            w->writeEndElement();
        }
        w->writeEndElement();
        w->writeEndElement();
    }
    for (DockPanelBase *panel : std::as_const(engine->panels)) {
        auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel);
        w->writeStartElement(QStringLiteral("Panel"));
        DocumentNames::write(w, QStringLiteral("ID"), panel->id());
        w->writeAttribute(QStringLiteral("Type"), panel->inherits("DockDocumentPanel") ? QStringLiteral("DockDocumentPanel")
                                                                                      : QStringLiteral("DockWidgetPanel"));
        writeSize(panel->orv_d().dockSize);
        if (widgetPanel != nullptr && widgetPanel->isActive())
            w->writeAttribute(QStringLiteral("Active"), QStringLiteral("True"));
        // The panel with the focus; a reader that knows nothing of it skips
        // the attribute.
        if (widgetPanel != nullptr && widgetPanel == manager->orv_d().activePanel)
            w->writeAttribute(QStringLiteral("Focused"), QStringLiteral("True"));
        writeLayouts(engine->infoFor(panel, panel->id()));
        w->writeEndElement();
    }
    for (const Waiting &entry : std::as_const(waiting)) {
        const PanelLayoutInfo &info = *entry.info;
        w->writeStartElement(QStringLiteral("Panel"));
        DocumentNames::write(w, QStringLiteral("ID"), entry.id);
        w->writeAttribute(QStringLiteral("Type"), info.isDocument ? QStringLiteral("DockDocumentPanel")
                                                                 : QStringLiteral("DockWidgetPanel"));
        writeSize(QSize());
        if (info.active)
            w->writeAttribute(QStringLiteral("Active"), QStringLiteral("True"));
        writeLayouts(info);
        w->writeEndElement();
    }
    w->writeEndElement(); // Panels

    // In the order the windows were made (or read): which one the user
    // activated last must not reorder the document from one save to the next.
    QList<DockWindowBase *> windows;
    for (DockWindowBase *window : std::as_const(engine->dockWindows)) {
        if (window != nullptr && window->layoutPanel() != nullptr && qobject_cast<DockWindow *>(window) != nullptr)
            windows.append(window);
    }
    std::stable_sort(windows.begin(), windows.end(), [](DockWindowBase *a, DockWindowBase *b) {
        return static_cast<DockWindow *>(a)->serial() < static_cast<DockWindow *>(b)->serial();
    });
    w->writeStartElement(QStringLiteral("Windows"));
    w->writeAttribute(QStringLiteral("Count"), QString::number(windows.size()));
    for (DockWindowBase *window : std::as_const(windows)) {
        auto *dockWindow = static_cast<DockWindow *>(window);
        const QRect r = window->geometry();
        w->writeStartElement(QStringLiteral("Panel"));
        w->writeAttribute(QStringLiteral("Type"), QString::fromLatin1(window->metaObject()->className()));
        writeSize(dockWindow->savedSize());
        w->writeAttribute(QStringLiteral("WindowRectTop"), QString::number(r.top()));
        w->writeAttribute(QStringLiteral("WindowRectBottom"), QString::number(r.bottom()));
        w->writeAttribute(QStringLiteral("WindowRectLeft"), QString::number(r.left()));
        w->writeAttribute(QStringLiteral("WindowRectRight"), QString::number(r.right()));
        w->writeStartElement(QStringLiteral("TopLayout"));
        DocumentNames::write(w, QStringLiteral("ID"), window->layoutPanel()->id());
        w->writeEndElement();
        w->writeEndElement();
    }
    w->writeEndElement(); // Windows
    w->writeStartElement(QStringLiteral("TopLayout"));
    DocumentNames::write(w, QStringLiteral("ID"), idOf(engine->rootPanel));
    w->writeEndElement();
    w->writeStartElement(QStringLiteral("Client"));
    DocumentNames::write(w, QStringLiteral("ID"), idOf(engine->centralPanel));
    w->writeEndElement();
    w->writeEndDocument();
}

// --- Manager ---

void DockPanelManagerPrivate::assignIds()
{
    if (layoutEngine == nullptr)
        return;
    layoutEngine->cleanupPending = true;
    layoutEngine->purgeLayoutPanels();
    for (DockPanelBase *panel : std::as_const(layoutEngine->panels)) {
        if (panel->id().isEmpty()) {
            auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel);
            panel->orv_d().setId(layoutEngine->uniqueId(widgetPanel != nullptr ? widgetPanel->caption() : QString()));
        }
        layoutEngine->infoFor(panel, panel->id());
    }
    for (qsizetype i = 0; i < layoutEngine->layoutPanels.size(); ++i) {
        if (DockLayoutPanel *layout = layoutEngine->layoutPanels.at(i))
            layout->orv_d().setId(QStringLiteral("Layout%1").arg(i));
    }
}

bool DockPanelManager::saveStateToXML(IXmlStreamWriter *xmlwriter)
{
    // What is saved is the tree laid out, documents opened just before
    // included.
    const QPointer<DockPanelManager> self(this);
    orv_d_ptr->flushLayout();
    if (self.isNull())
        return false;
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (xmlwriter == nullptr || d.layoutEngine == nullptr)
        return false;
    d.ioState = 2;
    d.assignIds();
    DockLayoutDocumentWriter::write(this, xmlwriter);
    d.ioState = 0;
    return !xmlwriter->hasError();
}

bool DockPanelManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    if (device == nullptr || !device->isWritable())
        return false;
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return DocumentOutput::finish(device, saveStateToXML(&writer));
}

bool DockPanelManager::saveStateToFile(const QString &fileName, bool autoFormatting)
{
    return DocumentOutput::saveToFile(fileName, [this, autoFormatting](QIODevice *device) {
        return saveStateToDevice(device, autoFormatting);
    });
}

bool DockPanelManager::loadStateFromXML(IXmlStreamReader *xmlreader)
{
    if (xmlreader == nullptr)
        return false;
    DockLayoutDocument document;
    bool read = false;
    {
        const DocumentReadBudget<IXmlStreamReader> budget(xmlreader);
        read = DockLayoutDocumentReader::read(xmlreader, document, true).isEmpty();
    }
    return read && orv_d_ptr->applyLayoutDocument(document);
}

bool DockPanelManager::loadStateFromDevice(QIODevice *device)
{
    return DocumentInput::load(device, [this](QIODevice *data) {
        XmlStreamReader reader(data);
        DockLayoutDocument document;
        return DockLayoutDocumentReader::read(&reader, document, true).isEmpty()
                && orv_d_ptr->applyLayoutDocument(document);
    });
}

bool DockPanelManager::loadStateFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadStateFromDevice(&file);
}

static DockLayoutPanel *createLayoutPanel(int code, DockLayoutEngine *engine)
{
    switch (code) {
    case DockLayoutPanel::Central:
        return new DockCentralPanel(engine);
    case DockLayoutPanel::Split:
        return new DockSplitLayoutPanel(engine);
    case DockLayoutPanel::Tabbed:
        return new DockTabbedLayoutPanel(engine);
    case DockLayoutPanel::Document:
        return new DockDocumentLayoutPanel(engine);
    case DockLayoutPanel::DocumentTabbed:
        return new DockDocumentTabbedLayoutPanel(engine);
    case DockLayoutPanel::AutoHide:
        return new DockAutoHideLayoutPanel(engine);
    default:
        return nullptr;
    }
}

// The live panel a registered entry of the document stands for.
static DockPanelBase *livePanel(const DockLayoutEngine *engine, const QString &id)
{
    DockPanelBase *live = engine->findPanel(id);
    if (live == nullptr)
        live = engine->findPanel(QStringLiteral("Panel_") + id);
    if (live == nullptr)
        live = engine->findPanel(QStringLiteral("Panel") + id);
    return live;
}

// A restored window keeps its title bar on an available screen: saved on a
// larger screen or another arrangement, it would open out of reach.
static QRect boundedToScreens(const QRect &rect)
{
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return orvRestoredWindowRect(rect, qMax(1, title));
}

bool DockPanelManagerPrivate::applyLayoutDocument(const DockLayoutDocument &document)
{
    if (layoutEngine == nullptr || !DockLayoutDocumentReader::validate(document).isEmpty())
        return false;
    if (ioState != 0)
        return false;
    // The live panels must fit the groups the document puts them in:
    // documents in document groups only.
    {
        QHash<QString, const DockLayoutDocument::Panel *> entries;
        for (const DockLayoutDocument::Panel &entry : document.panels) {
            if (entry.code == -1)
                entries.insert(entry.id, &entry);
        }
        for (const DockLayoutDocument::Panel &entry : document.panels) {
            if (!isGroupCode(entry.code))
                continue;
            const bool documentGroup = entry.code == DockLayoutPanel::DocumentTabbed;
            for (const QString &child : entry.children) {
                if (!entries.contains(child))
                    continue;
                const DockPanelBase *live = livePanel(layoutEngine, child);
                if (live != nullptr && live->inherits("DockDocumentPanel") && !documentGroup)
                    return false;
            }
        }
    }
    // Accepted whole: from here on the document is applied.
    const QPointer<DockPanelManager> self(owner);
    // The keyboard in the application's windows before the load, and the
    // panel that has it: a load that closes that panel passes it on.
    QPointer<QWidget> keyboardBefore;
    QPointer<DockWidgetPanel> panelBefore;
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    if (QWidget *focus = QApplication::focusWidget(); focus != nullptr && isOwnWindow(focus->window())) {
        keyboardBefore = focus;
        panelBefore = panelHolding(focus);
    }
    DockUpdateBracket bracket(owner);
    ioState = 1;
    assignIds();
    DockLayoutEngine *oldEngine = layoutEngine;
    for (DockAutoHideLayoutPanel *side : oldEngine->autoHidePanels) {
        if (side != nullptr)
            side->closeSlideWindow(false);
    }
    auto *engine = new DockLayoutEngine(owner);
    engine->area = oldEngine->area;

    QHash<QString, DockPanelBase *> byId;
    QList<QPair<const DockLayoutDocument::Panel *, DockLayoutPanel *>> layouts;
    for (const DockLayoutDocument::Panel &entry : document.panels) {
        if (entry.code >= 0 && entry.code <= 5) {
            DockLayoutPanel *layout = createLayoutPanel(entry.code, engine);
            if (layout == nullptr)
                continue;
            layout->orv_d().setId(entry.id);
            layout->orv_d().dockSize = entry.dockSize;
            byId.insert(entry.id, layout);
            layouts.append(qMakePair(&entry, layout));
        } else if (entry.code == -1) {
            DockPanelBase *live = livePanel(oldEngine, entry.id);
            if (live != nullptr) {
                byId.insert(entry.id, live);
                live->orv_d().dockSize = entry.dockSize;
            }
            PanelLayoutInfo info;
            info.isDocument = entry.document || qobject_cast<DockDocumentPanel *>(live) != nullptr;
            info.active = entry.active;
            const auto layoutOf = [&byId](const QString &id) {
                return id.isEmpty() ? nullptr : qobject_cast<DockLayoutPanel *>(byId.value(id));
            };
            // Layouts named before they were read are looked up below.
            info.dockingLayout = layoutOf(entry.dockingLayout);
            info.floatingLayout = layoutOf(entry.floatingLayout);
            info.lastLayout = layoutOf(entry.lastLayout);
            engine->layoutInfo.insert(entry.id, info);
        }
    }
    // The layouts a panel remembers may come after it in the document.
    for (const DockLayoutDocument::Panel &entry : document.panels) {
        if (entry.code != -1)
            continue;
        PanelLayoutInfo &info = engine->layoutInfo[entry.id];
        const auto layoutOf = [&byId](const QString &id) {
            return id.isEmpty() ? nullptr : qobject_cast<DockLayoutPanel *>(byId.value(id));
        };
        info.dockingLayout = layoutOf(entry.dockingLayout);
        info.floatingLayout = layoutOf(entry.floatingLayout);
        info.lastLayout = layoutOf(entry.lastLayout);
    }
    // The tree of layout panels, children in document order.
    QList<QPair<DockTabbedLayoutPanel *, const QStringList *>> pending;
    for (const auto &pair : std::as_const(layouts)) {
        const DockLayoutDocument::Panel &entry = *pair.first;
        DockLayoutPanel *layout = pair.second;
        if (isSplitCode(entry.code)) {
            auto *split = static_cast<DockSplitLayoutPanel *>(layout);
            split->setHorizontal(entry.horizontal);
            for (const QString &id : entry.children) {
                if (auto *child = qobject_cast<DockLayoutPanel *>(byId.value(id))) {
                    split->setInsertAnchor(nullptr, true);
                    child->setParentPanel(split);
                }
            }
        } else if (isGroupCode(entry.code)) {
            auto *group = static_cast<DockTabbedLayoutPanel *>(layout);
            if (entry.emptyGroup)
                group->setEmpty(true);
            pending.append(qMakePair(group, &entry.children));
        } else if (entry.code == DockLayoutPanel::AutoHide) {
            auto *side = static_cast<DockAutoHideLayoutPanel *>(layout);
            side->setSide(entry.side);
            side->setParent(owner->managedWidget());
            side->hide();
            engine->autoHidePanels[entry.side - 1] = side;
            for (const QString &id : entry.children) {
                if (auto *child = qobject_cast<DockLayoutPanel *>(byId.value(id))) {
                    child->setGeometry(QRect());
                    child->setParentPanel(layout);
                }
            }
        }
    }
    engine->rootPanel = static_cast<DockSplitLayoutPanel *>(byId.value(document.topLayout));
    engine->centralPanel = static_cast<DockLayoutPanel *>(byId.value(document.client));
    for (const DockLayoutDocument::Window &entry : document.windows) {
        auto *window = new DockWindow(engine);
        window->setSavedSize(entry.dockSize);
        window->setLayoutPanel(static_cast<DockLayoutPanel *>(byId.value(entry.topLayout)));
        const QRect rect = boundedToScreens(entry.rect);
        window->setGeometry(rect);
        window->setPendingGeometry(rect);
        // The first window written was activated least recently.
        engine->raiseWindow(window);
    }

    // The new engine takes over.
    engine->setRootPanel(engine->rootPanel);
    QPointer<QWidget> centralWidget;
    if (auto *oldCentral = qobject_cast<DockCentralPanel *>(oldEngine->centralPanel)) {
        centralWidget = oldCentral->centralWidget();
        if (!centralWidget.isNull()) {
            oldCentral->setCentralWidget(nullptr);
            centralWidget->setParent(nullptr);
        }
    } else if (qobject_cast<DockCentralPanel *>(engine->centralPanel) != nullptr) {
        // The widget kept behind the document area goes back into the plain
        // central room the document brings.
        centralWidget = owner->orv_d().takeKeptCentralWidget();
    }
    if (auto *newCentral = qobject_cast<DockCentralPanel *>(engine->centralPanel)) {
        newCentral->setCentralWidget(centralWidget);
    } else if (!centralWidget.isNull()) {
        // The document's client is a document area, which holds no central
        // widget: the host's layout takes it back rather than leaving it
        // without a parent.
        owner->orv_d().keepCentralWidget(centralWidget);
    }
    QList<QPointer<DockPanelBase>> moving;
    // Open panels the document does not name keep a docked place.
    QList<QPointer<DockWidgetPanel>> unnamedOpen;
    {
        QSet<QString> named;
        for (const DockLayoutDocument::Panel &entry : document.panels) {
            if (entry.code == -1)
                named.insert(entry.id);
        }
        for (DockPanelBase *panel : std::as_const(oldEngine->panels)) {
            moving.append(panel);
            auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel);
            if (widgetPanel == nullptr || panel->parentPanel() == nullptr)
                continue;
            const QString &id = panel->id();
            const bool isNamed = named.contains(id)
                || (id.startsWith(QLatin1String("Panel_")) && named.contains(id.mid(6)))
                || (id.startsWith(QLatin1String("Panel")) && named.contains(id.mid(5)));
            if (!isNamed)
                unnamedOpen.append(widgetPanel);
        }
    }
    for (const QPointer<DockPanelBase> &panel : std::as_const(moving)) {
        if (!panel.isNull())
            panel->setParentPanel(nullptr);
    }
    if (self.isNull())
        return false;
    oldEngine->clearPanels();
    for (const QPointer<DockPanelBase> &panel : std::as_const(moving)) {
        if (panel.isNull())
            continue;
        panel->orv_d().engine = engine;
        engine->registerPanel(panel);
    }
    layoutEngine = engine;
    // The old tree goes before the application is asked for panels: a
    // receiver that deletes the manager or the host must not leave it
    // behind, its layout panels still children of the host.
    delete oldEngine;
    oldEngine = nullptr;

    // Panels into their groups, in document order; ids without a panel are
    // asked for once, else wait at their place.
    QList<QPair<QPointer<DockTabbedLayoutPanel>, QPointer<DockWidgetPanel>>> currents;
    for (const auto &pair : std::as_const(pending)) {
        const QPointer<DockTabbedLayoutPanel> group(pair.first);
        QPointer<DockWidgetPanel> active;
        int index = 0;
        for (const QString &id : *pair.second) {
            const int position = index++;
            if (group.isNull() || layoutEngine != engine || !engine->layoutInfo.contains(id))
                continue;
            const PanelLayoutInfo info = engine->layoutInfo.value(id);
            auto *panel = qobject_cast<DockWidgetPanel *>(engine->findPanel(id));
            if (panel == nullptr) {
                DockPanelRequestedArgs args(id, info.isDocument);
                Q_EMIT owner->panelRequested(&args);
                if (self.isNull())
                    return false;
                // A document supplied for a plain group waits instead.
                const bool documentGroup = group != nullptr && group->inherits("DockDocumentTabbedLayoutPanel");
                if (args.isHandled() && args.panel() != nullptr && engine->panels.contains(args.panel())
                    && (documentGroup || !args.panel()->inherits("DockDocumentPanel"))) {
                    panel = args.panel();
                    panel->orv_d().setId(id);
                    if (panel->id() != id)
                        panel = nullptr;
                }
            }
            if (group.isNull())
                continue;
            if (panel == nullptr) {
                // An id the handler forgot stays forgotten.
                if (!engine->layoutInfo.contains(id))
                    continue;
                PanelLayoutInfo &waiting = engine->layoutInfo[id];
                waiting.lastLayout = group;
                waiting.tabIndex = position;
                continue;
            }
            panel->setParentPanel(group);
            if (info.active)
                active = panel;
        }
        if (!group.isNull() && !active.isNull() && active->parentPanel() == group) {
            group->setCurrentPanel(active, false, false);
            currents.append({ group, active });
        }
    }
    if (self.isNull())
        return false;
    // A document supplied later for another group (a floating one) is opened
    // where the application's documents go and only then moved to its own:
    // the group it passed through shows its saved current one again, and new
    // documents open next to the current one of the docked area.
    DockWidgetPanel *docked = nullptr;
    for (const auto &pair : std::as_const(currents)) {
        if (pair.first.isNull() || pair.second.isNull() || pair.second->parentPanel() != pair.first
            || layoutEngine != engine)
            continue;
        if (pair.first->currentPanel() != pair.second)
            pair.first->setCurrentPanel(pair.second, false, false);
        if (self.isNull())
            return false;
        if (docked == nullptr && !pair.second.isNull() && pair.second->inherits("DockDocumentPanel")
            && pair.first->dockWindow() == nullptr && pair.second->dockWindow() == nullptr
            && !pair.second->isFloat())
            docked = pair.second;
    }
    if (docked != nullptr && layoutEngine == engine)
        activeDocument = docked;
    for (const QPointer<DockWidgetPanel> &panel : std::as_const(unnamedOpen)) {
        if (self.isNull() || layoutEngine != engine)
            break;
        if (!panel.isNull() && panel->parentPanel() == nullptr && engine->panels.contains(panel.data()))
            placeAtDefault(panel);
    }
    if (self.isNull())
        return false;

    if (QWidget *host = owner->managedWidget()) {
        if (QLayout *layout = host->layout()) {
            layout->setGeometry(layout->geometry());
            layout->update();
        }
    }
    for (DockPanelBase *panel : std::as_const(engine->panels))
        panel->orv_d().requestRelayout(false);
    engine->cleanupPending = true;
    ioState = 0;
    QWidget *focus = QApplication::focusWidget();
    focusWidget = nullptr;
    focusChanged(focus, focus);
    if (self.isNull())
        return true;
    releaseRestoredFocus();
    // The panel that had the focus has it again, docked, floating or slid
    // out from its edge.
    for (const DockLayoutDocument::Panel &entry : document.panels) {
        if (entry.code != -1 || !entry.focused || layoutEngine != engine)
            continue;
        auto *panel = qobject_cast<DockWidgetPanel *>(engine->findPanel(entry.id));
        if (panel != nullptr && panel->parentPanel() != nullptr) {
            // A receiver of the showing may delete the panel or the manager.
            const QPointer<DockWidgetPanel> shown(panel);
            owner->showDockPanel(panel, true);
            // A window system may hand the focus over later (or not, to a
            // window that is not active): the panel is the active one now,
            // as the document says, until the focus goes elsewhere.
            if (self && shown && activePanel != shown.data())
                setActivePanel(shown.data(), true);
            // The windows show after this, or are shown already, and the
            // window system activates them in an order of its own.
            if (self && shown)
                holdRestoredFocus(shown.data());
            return true;
        }
        break;
    }
    // No open panel had the focus: the keyboard the user typed with stays
    // where it is, or goes on as if what had it closed.
    QPointer<QWidget> kept;
    if (self && layoutEngine == engine)
        kept = keyboardAfterLoad(keyboardBefore, panelBefore);
    // A floating window shown now does not take it over: from the window
    // that holds it (the main window, a floating one, shown from the event
    // loop, or another window of the application), else from the main
    // window.
    if (self && layoutEngine == engine && !engine->dockWindows.isEmpty()) {
        QWidget *holder = !kept.isNull() ? kept->window() : nullptr;
        if (holder == nullptr && !activeBefore.isNull() && activeBefore->isVisible() && !isOwnWindow(activeBefore))
            holder = activeBefore;
        if (holder == nullptr && owner->managedWidget() != nullptr)
            holder = owner->managedWidget()->window();
        if (holder != nullptr)
            holdRestoredFocus(holder);
    }
    return true;
}

// The managers that hold a loaded layout's focus now: an application may
// load the layouts of several windows at its start, and the one whose panel
// had the focus wins over those whose layouts name none.
static QList<DockPanelManagerPrivate *> &focusHolders()
{
    static QList<DockPanelManagerPrivate *> holders;
    return holders;
}

// A window of the application's docking: one holding a manager, or a
// floating window of one.
static bool isDockingWindow(const QWidget *window)
{
    return qobject_cast<const DockWindowBase *>(window) != nullptr
        || window->findChild<DockPanelManager *>() != nullptr;
}

// Every docking window shown has appeared: the window system activates a
// window as it maps it, which may come well after the show on a busy machine.
static bool dockingWindowsExposed()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (!window->isVisible() || window->isMinimized() || !isDockingWindow(window))
            continue;
        if (window->windowHandle() == nullptr || !window->windowHandle()->isExposed())
            return false;
    }
    return true;
}

static bool panelHeldElsewhere(const DockPanelManagerPrivate *self)
{
    for (const DockPanelManagerPrivate *holder : std::as_const(focusHolders())) {
        if (holder != self && holder->restoredFocus != nullptr && !holder->restoredFocus->isWindow())
            return true;
    }
    return false;
}

void DockPanelManagerPrivate::holdRestoredFocus(QWidget *target)
{
    releaseRestoredFocus();
    if (target == nullptr || qApp == nullptr || (target->isWindow() && panelHeldElsewhere(this)))
        return;
    restoredFocus = target;
    focusHolders().append(this);
    if (restoredFocusTimer == nullptr) {
        restoredFocusTimer = new QTimer(this);
        restoredFocusTimer->setSingleShot(true);
        // Long enough for a window manager to map and activate the windows
        // shown together; input ends the hold sooner.
        restoredFocusTimer->setInterval(1000);
        connect(restoredFocusTimer, &QTimer::timeout, this, &DockPanelManagerPrivate::releaseRestoredFocus);
    }
    qApp->installEventFilter(this);
    if (!restoredFocusPosted) {
        restoredFocusPosted = true;
        QMetaObject::invokeMethod(this, "reclaimRestoredFocus", Qt::QueuedConnection);
    }
}

void DockPanelManagerPrivate::releaseRestoredFocus()
{
    focusHolders().removeAll(this);
    restoredFocus.clear();
    restoredFocusClaims = 0;
    if (restoredFocusTimer != nullptr)
        restoredFocusTimer->stop();
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

// Whether the focus is where the load put it: in the panel, or anywhere in
// the application's window when no panel had it.
bool DockPanelManagerPrivate::holdsRestoredFocus(const QWidget *widget) const
{
    const QWidget *target = restoredFocus.data();
    if (target == nullptr || widget == nullptr)
        return false;
    if (target->isWindow())
        return widget->window() == target;
    return widget == target || target->isAncestorOf(widget);
}

void DockPanelManagerPrivate::reclaimRestoredFocus()
{
    restoredFocusPosted = false;
    QWidget *target = restoredFocus.data();
    if (target == nullptr)
        return;
    if (target->isWindow() && panelHeldElsewhere(this)) {
        releaseRestoredFocus();
        return;
    }
    auto *panel = qobject_cast<DockWidgetPanel *>(target);
    if (layoutEngine == nullptr
        || (panel != nullptr && (!layoutEngine->panels.contains(panel) || panel->parentPanel() == nullptr))) {
        releaseRestoredFocus();
        return;
    }
    QWidget *window = target->window();
    if (!window->isVisible()) {
        // It shows later (the application shows its window after loading).
        restoredFocusTimer->stop();
        return;
    }
    if (QApplication::activeWindow() != window) {
        // A window system that keeps activating another window wins.
        if (++restoredFocusClaims > 8) {
            releaseRestoredFocus();
            return;
        }
        window->activateWindow();
    }
    if (panel != nullptr) {
        const QPointer<DockPanelManagerPrivate> self(this);
        if (!holdsRestoredFocus(QApplication::focusWidget())) {
            // Receivers of the focus may delete the panel or the manager.
            // An auto-hidden panel slid back while the window was not yet
            // active (its keyboard elsewhere) slides out again.
            if (panel->isAutoHide() && panel->parentPanel()->dockWindow() == nullptr)
                owner->showDockPanel(panel, false);
            if (self.isNull() || restoredFocus != panel)
                return;
            panel->orv_d().focusContent();
            if (self.isNull() || restoredFocus != panel)
                return;
        }
        if (activePanel != panel)
            setActivePanel(panel, true);
    }
    const QWidget *host = owner->managedWidget();
    const bool settled = (host == nullptr || host->window()->isVisible()) && QApplication::activeWindow() == window
        && dockingWindowsExposed()
        && (panel == nullptr || holdsRestoredFocus(QApplication::focusWidget()));
    if (settled)
        restoredFocusTimer->start();
    else
        restoredFocusTimer->stop();
}

bool DockPanelManagerPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (restoredFocus.isNull())
        return QObject::eventFilter(watched, event);
    bool reclaim = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // The user works: wherever that is, it is no longer the start.
        releaseRestoredFocus();
        break;
    case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr)
            break;
        if (holdsRestoredFocus(widget)) {
            reclaim = true;
            break;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *window = widget->window();
        const QWidget *host = owner->managedWidget();
        const bool own = (host != nullptr && host->window() == window)
            || (layoutEngine != nullptr && layoutEngine->dockWindows.contains(qobject_cast<DockWindowBase *>(window)));
        // The application's other docking windows show at the same start,
        // their layouts loaded beside this one: the window system's
        // activating them does not take the focus from this panel.
        if (reason == Qt::ActiveWindowFocusReason && (own || (!restoredFocus->isWindow() && isDockingWindow(window))))
            reclaim = true;
        else if (reason != Qt::PopupFocusReason)
            // The application or the user put the focus elsewhere.
            releaseRestoredFocus();
        break;
    }
    case QEvent::Expose:
        // A window shown with the others appears; the window system may
        // activate it now.
        reclaim = watched->isWindowType() && static_cast<QWindow *>(watched)->isExposed();
        break;
    case QEvent::Show:
        reclaim = watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow();
        break;
    default:
        break;
    }
    if (reclaim && !restoredFocusPosted) {
        restoredFocusPosted = true;
        QMetaObject::invokeMethod(this, "reclaimRestoredFocus", Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
