// The toolbar layout document of a DockBarManager.
#include "dockbarmanager.h"
#include <QtCore/QSet>
#include "dockbarmanager_p.h"
#include "dockbarbase_p.h"
#include "dockbarsite.h"
#include "dockbarsite_p.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"
#include "docktoolbarlayout_p.h"
#include "dockdocumentdevice_p.h"
#include "docktitlebar.h"

#include "io/documentinput_p.h"
#include "io/documentoutput_p.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QFile>

namespace {

const char *const siteNames[] = {"Left", "Right", "Top", "Bottom"};
// Positions and rectangles beyond any screen are refused: a floating window
// made from them would ask for a backing store of that size.
constexpr int coordinateLimit = 1000000;

// A button the user took off a toolbar, as saved: the action's object name
// when it has one, else its place among the bar's actions and its text.
struct HiddenButton
{
    int index = -1;
    QString name;
    QString text;
};

struct BarRecord
{
    bool visible = false;
    int area = 0;
    int orientation = 1;
    QString id;
    QPoint pos;
    QRect floatRect;
    QRect dockRect;
    // False for a document that says nothing of the buttons (one written
    // before they were saved): the bar keeps its own.
    bool buttonsKnown = false;
    QList<HiddenButton> hiddenButtons;
};

struct SiteRecord
{
    QStringList ids;
};

void writeRect(IXmlStreamWriter *writer, const QString &name, const QRect &rect)
{
    writer->writeStartElement(name);
    writer->writeAttribute(QStringLiteral("left"), QString::number(rect.left()));
    writer->writeAttribute(QStringLiteral("right"), QString::number(rect.right()));
    writer->writeAttribute(QStringLiteral("top"), QString::number(rect.top()));
    writer->writeAttribute(QStringLiteral("bottom"), QString::number(rect.bottom()));
    writer->writeEndElement();
}

// A floating bar's window may have been moved by the application as well as
// by a drag: it is saved where it stands.
QRect floatRectOf(DockBarBase *bar)
{
    // Where a shown window stands; a hidden one has not been placed since
    // its bar's rectangle was last set, so that rectangle is what counts.
    auto *window = qobject_cast<DockBarWindow *>(bar->parentWidget());
    if (window != nullptr && window->bar() == bar && window->isVisible())
        return window->geometry();
    return DockBarBasePrivate::get(bar)->floatRect;
}

bool toNumber(const QStringView text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    *value = ok ? v : 0;
    return qAbs(*value) <= coordinateLimit;
}

bool nextStartElement(IXmlStreamReader *reader, QLatin1String name)
{
    return reader->readNextStartElement() && reader->name() == name;
}

bool readRect(IXmlStreamReader *reader, QLatin1String name, QRect *rect)
{
    if (!nextStartElement(reader, name))
        return false;
    const QXmlStreamAttributes a = reader->attributes();
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!toNumber(a.value(QStringLiteral("left")), &left) || !toNumber(a.value(QStringLiteral("right")), &right)
        || !toNumber(a.value(QStringLiteral("top")), &top) || !toNumber(a.value(QStringLiteral("bottom")), &bottom))
        return false;
    *rect = QRect(QPoint(left, top), QPoint(right, bottom));
    reader->skipCurrentElement();
    return !reader->hasError();
}

bool readRecord(IXmlStreamReader *reader, BarRecord *record)
{
    if (!nextStartElement(reader, QLatin1String("DockToolBar")))
        return false;
    const QXmlStreamAttributes a = reader->attributes();
    record->id = a.value(QStringLiteral("id")).toString();
    record->visible = a.value(QStringLiteral("visible")) == QLatin1String("True");
    int x = 0, y = 0;
    if (!toNumber(a.value(QStringLiteral("posX")), &x) || !toNumber(a.value(QStringLiteral("posY")), &y))
        return false;
    record->pos = QPoint(x, y);
    bool ok = false;
    record->area = a.value(QStringLiteral("positionBar")).toInt(&ok, 10);
    if (!ok)
        record->area = 0;
    const QStringView orientation = a.value(QStringLiteral("orientationBar"));
    record->orientation = orientation.isEmpty() ? 1 : orientation.toInt(nullptr, 10);
    if (!readRect(reader, QLatin1String("RectDockPos"), &record->dockRect))
        return false;
    if (!readRect(reader, QLatin1String("RectFloatPos"), &record->floatRect))
        return false;
    // What follows the rectangles is skipped, but for the buttons the user
    // took off the bar.
    while (reader->readNextStartElement()) {
        if (reader->name() == QLatin1String("HiddenButtons") && !record->buttonsKnown) {
            record->buttonsKnown = true;
            while (reader->readNextStartElement()) {
                if (reader->name() == QLatin1String("Button")) {
                    const QXmlStreamAttributes a = reader->attributes();
                    HiddenButton button;
                    bool ok = false;
                    button.index = a.value(QStringLiteral("index")).toInt(&ok, 10);
                    if (!ok)
                        button.index = -1;
                    button.name = a.value(QStringLiteral("name")).toString();
                    button.text = a.value(QStringLiteral("text")).toString();
                    record->hiddenButtons.append(button);
                }
                reader->skipCurrentElement();
            }
        } else {
            reader->skipCurrentElement();
        }
    }
    return !reader->hasError();
}

void writeHiddenButtons(IXmlStreamWriter *writer, DockBarBase *bar)
{
    auto *toolBar = qobject_cast<DockToolBar *>(bar);
    DockToolBarLayout *layout = toolBar != nullptr ? DockToolBarPrivate::get(toolBar)->layout : nullptr;
    if (layout == nullptr)
        return;
    // Written for every toolbar, an empty one too, so that a load restores
    // what was shown as well as what was hidden; a reader that knows
    // nothing of the element skips it with the rest of the bar's element.
    const QList<QAction *> hidden = layout->hiddenActions();
    const QList<QAction *> actions = toolBar->actions();
    writer->writeStartElement(QStringLiteral("HiddenButtons"));
    for (QAction *action : hidden) {
        writer->writeStartElement(QStringLiteral("Button"));
        writer->writeAttribute(QStringLiteral("index"), QString::number(actions.indexOf(action)));
        if (!action->objectName().isEmpty())
            writer->writeAttribute(QStringLiteral("name"), action->objectName());
        writer->writeAttribute(QStringLiteral("text"), action->text());
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

void restoreHiddenButtons(DockBarBase *bar, const QList<HiddenButton> &buttons)
{
    auto *toolBar = qobject_cast<DockToolBar *>(bar);
    DockToolBarLayout *layout = toolBar != nullptr ? DockToolBarPrivate::get(toolBar)->layout : nullptr;
    if (layout == nullptr)
        return;
    const QList<QAction *> actions = toolBar->actions();
    QList<QAction *> hidden;
    for (const HiddenButton &button : buttons) {
        QAction *found = nullptr;
        if (!button.name.isEmpty()) {
            for (QAction *action : actions) {
                if (action->objectName() == button.name) {
                    found = action;
                    break;
                }
            }
        } else if (button.index >= 0 && button.index < actions.size()
                   && actions.at(button.index)->text() == button.text) {
            found = actions.at(button.index);
        } else {
            // A version with more or fewer actions: found by its text.
            for (QAction *action : actions) {
                if (!action->isSeparator() && action->text() == button.text) {
                    found = action;
                    break;
                }
            }
        }
        if (found != nullptr)
            hidden.append(found);
    }
    layout->setHiddenActions(hidden);
}

bool readSite(IXmlStreamReader *reader, int area, SiteRecord *site)
{
    if (!nextStartElement(reader, QLatin1String("DockAreaBar")))
        return false;
    if (reader->attributes().value(QStringLiteral("position")) != QLatin1String(siteNames[area - 1]))
        return false;
    bool ok = false;
    int count = reader->attributes().value(QStringLiteral("count")).toInt(&ok, 10);
    if (!ok)
        count = 0;
    if (count > 1) {
        for (int i = 0; i < count; ++i) {
            if (!nextStartElement(reader, QLatin1String("DockToolBar")))
                return false;
            site->ids.append(reader->attributes().value(QStringLiteral("id")).toString());
            reader->skipCurrentElement();
        }
    }
    reader->skipCurrentElement();
    return !reader->hasError();
}

} // namespace

bool DockBarManager::saveStateToFile(const QString &fileName, bool autoFormatting)
{
    return DocumentOutput::saveToFile(fileName, [this, autoFormatting](QIODevice *device) {
        return saveStateToDevice(device, autoFormatting);
    });
}

bool DockBarManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    if (device == nullptr || !device->isWritable())
        return false;
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return DocumentOutput::finish(device, saveStateToXML(&writer));
}

bool DockBarManager::saveStateToXML(IXmlStreamWriter *writer)
{
    if (writer == nullptr)
        return false;
    DockBarManagerPrivate &d = orv_d();
    writer->writeStartDocument(QStringLiteral("1.0"));
    writer->writeNamespace(QStringLiteral("http://www.orvane.org/docking"), QStringLiteral("Orvane"));
    writer->writeStartElement(QStringLiteral("DockBarLayouts"));
    writer->writeAttribute(QStringLiteral("type"), QStringLiteral("layoutBar"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    d.assignMissingIds();

    writer->writeStartElement(QStringLiteral("ToolBars"));
    writer->writeAttribute(QStringLiteral("count"), QString::number(d.bars.size()));
    for (DockBarBase *bar : std::as_const(d.bars)) {
        const DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        writer->writeStartElement(QStringLiteral("DockToolBar"));
        writer->writeAttribute(QStringLiteral("id"), bar->id());
        writer->writeAttribute(QStringLiteral("visible"), bar->isHidden() ? QStringLiteral("False")
                                                                          : QStringLiteral("True"));
        writer->writeAttribute(QStringLiteral("posX"), QString::number(bar->pos().x()));
        writer->writeAttribute(QStringLiteral("posY"), QString::number(bar->pos().y()));
        writer->writeAttribute(QStringLiteral("positionBar"), QString::number(bd->m_area));
        writer->writeAttribute(QStringLiteral("orientationBar"),
                               QString::number(bd->orientation() == Qt::Horizontal ? 1 : 2));
        writeRect(writer, QStringLiteral("RectDockPos"), bd->dockRect);
        writeRect(writer, QStringLiteral("RectFloatPos"), floatRectOf(bar));
        writeHiddenButtons(writer, bar);
        writer->writeEndElement();
    }
    writer->writeEndElement();

    writer->writeStartElement(QStringLiteral("DockBarSite"));
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        writer->writeStartElement(QStringLiteral("DockAreaBar"));
        writer->writeAttribute(QStringLiteral("position"), QLatin1String(siteNames[area - 1]));
        DockBarSite *site = d.site(area);
        const QList<QWidget *> rows = site != nullptr ? site->orv_d().rowList : QList<QWidget *>();
        if (rows.size() > 1) {
            QStringList ids;
            QString last = QStringLiteral("-1");
            for (QWidget *entry : rows) {
                auto *bar = qobject_cast<DockBarBase *>(entry);
                const QString id = bar != nullptr ? bar->id() : QStringLiteral("0");
                if (id == QLatin1String("0") && last == QLatin1String("0"))
                    continue;
                ids.append(id);
                last = id;
            }
            writer->writeAttribute(QStringLiteral("count"), QString::number(ids.size()));
            if (ids.size() > 1) {
                for (const QString &id : std::as_const(ids)) {
                    writer->writeStartElement(QStringLiteral("DockToolBar"));
                    writer->writeAttribute(QStringLiteral("id"), id);
                    writer->writeEndElement();
                }
            }
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndElement();
    writer->writeEndDocument();
    return !writer->hasError();
}

bool DockBarManager::loadStateFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadStateFromDevice(&file);
}

bool DockBarManager::loadStateFromDevice(QIODevice *device)
{
    return DocumentInput::load(device, [this](QIODevice *document) {
        XmlStreamReader reader(document);
        return loadStateFromXML(&reader);
    });
}

bool DockBarManager::loadStateFromXML(IXmlStreamReader *reader)
{
    if (reader == nullptr)
        return false;
    const DocumentReadBudget<IXmlStreamReader> budget(reader);
    return orv_d().loadDocument(reader);
}

bool DockBarManagerPrivate::loadDocument(IXmlStreamReader *reader)
{
    DockBarManagerPrivate &d = *this;

    // The whole document is read and checked before anything changes.
    if (reader->readNext() != QXmlStreamReader::StartDocument)
        return false;
    if (!nextStartElement(reader, QLatin1String("DockBarLayouts")))
        return false;
    const QString version = reader->attributes().value(QStringLiteral("version")).toString();
    if (version != QLatin1String("1.1") && version != QLatin1String("1.2"))
        return false;
    if (!nextStartElement(reader, QLatin1String("ToolBars")))
        return false;
    bool ok = false;
    const int count = reader->attributes().value(QStringLiteral("count")).toInt(&ok, 10);
    // Written by a version with more or fewer bars, the document restores
    // the bars it names that exist and leaves the others as they are.
    if (!ok || count < 0)
        return false;
    QList<BarRecord> records;
    for (int i = 0; i < count; ++i) {
        BarRecord record;
        if (!readRecord(reader, &record))
            return false;
        records.append(record);
    }
    reader->skipCurrentElement();
    const QLatin1String siteElement(version == QLatin1String("1.1") ? "DockBarArea" : "DockBarSite");
    if (!nextStartElement(reader, siteElement))
        return false;
    SiteRecord sites[4];
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        if (!readSite(reader, area, &sites[area - 1]))
            return false;
    }
    reader->skipCurrentElement();
    reader->skipCurrentElement();
    if (reader->hasError() || !DocumentInput::readToEnd(reader))
        return false;

    d.assignMissingIds();
    // A bar refuses an area outside the enumeration, as it would from a
    // caller, and stays where it is: a floating one keeps floating.
    for (BarRecord &record : records) {
        if (record.area >= Orvane::LeftDockBarArea && record.area <= Orvane::FloatingDockBarArea)
            continue;
        const DockBarBase *bar = d.findBar(record.id);
        if (bar != nullptr && bar->dockBarArea() == Orvane::FloatingDockBarArea)
            record.area = Orvane::FloatingDockBarArea;
    }
    // A floating bar that the document docks leaves its window first.
    for (const BarRecord &record : std::as_const(records)) {
        auto *toolBar = qobject_cast<DockToolBar *>(d.findBar(record.id));
        if (toolBar == nullptr || record.area == Orvane::FloatingDockBarArea)
            continue;
        DockToolBarPrivate *td = DockToolBarPrivate::get(toolBar);
        if (DockBarWindow *window = td->barWindow(); window != nullptr && window->bar() == toolBar) {
            window->releaseBar();
            window->deleteLater();
            td->m_window = nullptr;
        }
    }
    // A document may contradict itself: a bar its own entry floats stands
    // in no row, and a bar named by two sites stands in the first. What it
    // loads then saves as it was loaded.
    QSet<QString> floating;
    for (const BarRecord &record : std::as_const(records)) {
        if (record.area == Orvane::FloatingDockBarArea)
            floating.insert(record.id);
    }
    QSet<QString> placed;
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        QStringList kept;
        for (const QString &id : std::as_const(sites[area - 1].ids)) {
            if (id != QLatin1String("0") && (floating.contains(id) || placed.contains(id)))
                continue;
            kept.append(id);
        }
        for (const QString &id : std::as_const(kept)) {
            if (id != QLatin1String("0"))
                placed.insert(id);
        }
        sites[area - 1].ids = kept;
    }
    // The rows each site names are built anew: the bars named leave where
    // they are, the site's rows become the document's, and the bars the
    // document does not name stay after them.
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        for (const QString &id : std::as_const(sites[area - 1].ids)) {
            DockBarBase *bar = d.findBar(id);
            if (bar == nullptr)
                continue;
            DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
            if (DockBarSite *old = bd->barSite)
                old->takeBar(bar, -1);
        }
    }
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        DockBarSite *site = d.site(area);
        if (site == nullptr)
            continue;
        QList<QWidget *> &rows = site->orv_d().rowList;
        QList<QWidget *> built{ nullptr };
        const auto add = [&built](QWidget *entry) {
            if (entry == nullptr && built.constLast() == nullptr)
                return;
            if (entry != nullptr && built.contains(entry))
                return;
            built.append(entry);
        };
        for (const QString &id : std::as_const(sites[area - 1].ids)) {
            if (id == QLatin1String("0")) {
                add(nullptr);
                continue;
            }
            DockBarBase *bar = d.findBar(id);
            if (bar == nullptr)
                continue;
            if (bar->parentWidget() != site)
                bar->setParent(site);
            DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
            bd->barSite = site;
            bd->m_area = site->siteArea();
            add(bar);
        }
        add(nullptr);
        for (QWidget *entry : std::as_const(rows))
            add(entry);
        add(nullptr);
        rows = built;
    }
    for (const BarRecord &record : std::as_const(records)) {
        DockBarBase *bar = d.findBar(record.id);
        if (bar == nullptr)
            continue;
        bar->move(record.pos);
        // An area outside the enumeration is refused by the bar, as it would
        // refuse it from a caller; it is never made an enumerator.
        if (record.area >= Orvane::LeftDockBarArea && record.area <= Orvane::FloatingDockBarArea)
            bar->setDockBarArea(static_cast<Orvane::DockBarArea>(record.area));
        DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        bd->setOrientation(record.orientation == 2 ? Qt::Vertical : Qt::Horizontal);
        bd->dockRect = record.dockRect;
        bd->floatRect = record.floatRect;
        if (record.area == Orvane::FloatingDockBarArea) {
            if (DockBarSite *old = bd->barSite)
                old->takeBar(bar, -1);
            bd->barSite = nullptr;
            bd->m_area = Orvane::FloatingDockBarArea;
            if (auto *toolBar = qobject_cast<DockToolBar *>(bar)) {
                DockBarWindow *window = DockToolBarPrivate::get(toolBar)->floatingWindow();
                window->setBar(toolBar);
                const QRect rect = orvRestoredWindowRect(record.floatRect, window->titleBar()->sizeHint().height());
                window->setRestoredGeometry(rect);
                bd->floatRect = rect;
            }
        }
        if (record.buttonsKnown)
            restoreHiddenButtons(bar, record.hiddenButtons);
        bar->setVisible(record.visible);
        // Setting up the window may have placed the bar in it; the place
        // the document gives stands until the window lays the bar out (a
        // hidden bar's never), so that a save gives back what was loaded.
        if (record.area == Orvane::FloatingDockBarArea)
            bar->move(record.pos);
    }
    d.relayout(true);
    return true;
}
