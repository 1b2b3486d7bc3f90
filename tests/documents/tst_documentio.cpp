// Every document of the suite through the same inputs and outputs: saves
// that fail (a full device, a full disk, a folder that takes no temporary),
// loads from pipes, trickling devices, byte order marks and UTF-16, a
// document shared with the next one on a device, and hostile documents.
#include <sequentialdevice.h>

#include "io/documentinput_p.h"
#include "io/documentnames_p.h"

#include <dockbarmanager.h>
#include <dockmainwindow.h>
#include <dockpanelmanager.h>
#include <docktoolbar.h>
#include <dockwidgetpanel.h>

#include <ribbonbar.h>
#include <ribboncustomizemanager.h>
#include <ribbongroup.h>
#include <ribbonpage.h>

#include <gridbase.h>
#include <gridcolumnbase.h>
#include <gridfilter.h>
#include <gridfiltergroupcondition.h>
#include <gridmodelcontroller.h>
#include <gridviewbase.h>

#include <xmlstreamreader.h>

#include <styleobjectreader.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QMainWindow>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>

#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// One component that saves and loads one kind of document. state() tells
// its state apart from change()'s.
class Subject
{
public:
    // Subjects are owned and destroyed through std::unique_ptr<Subject>, so the destructor has to
    // be virtual.
    virtual ~Subject() = default;
    virtual QString state() const = 0;
    virtual void change() = 0;
    // False keeps the kind out of failedSaves_data(); such a subject must override document() too,
    // because the default one is built from save().
    virtual bool canSave() const { return true; }
    virtual bool save(QIODevice *device) = 0;
    // Null when the component saves no file of its own.
    virtual std::function<bool(const QString &)> fileSaver() { return nullptr; }
    virtual bool load(QIODevice *device) = 0;
    // Loads from a reader the caller made; false where there is no such load.
    virtual bool loadXml(IXmlStreamReader *) { return false; }
    // The most a reader handed in may deliver; 0 where there is no such load.
    virtual int budget() const { return DocumentInput::MaximumCharacters; }
    // The documents it reads: its own save, or a fixed one.
    virtual QByteArray document()
    {
        // A refused save gives an empty array, even if some bytes were written before the failure.
        // loads() checks for that before it uses the document.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return save(&buffer) ? bytes : QByteArray();
    }
};

// Two docked panels, of which only b ever changes: state() reads whether it is closed and change()
// closes it.
class PanelSubject : public Subject
{
public:
    PanelSubject()
    {
        DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(150, 100), Orvane::LeftDockPanelArea);
        // The ids are fixed, so a document saved by one instance names the panels of any other.
        // fileFallback() relies on this when it loads into a second subject.
        a->setId(QStringLiteral("a"));
        b = manager.addDockPanel(QStringLiteral("B"), QSize(120, 100), Orvane::RightDockPanelArea);
        b->setId(QStringLiteral("b"));
    }
    QString state() const override { return b->isClosed() ? QStringLiteral("closed") : QStringLiteral("open"); }
    void change() override { manager.closeDockPanel(b); }
    bool save(QIODevice *device) override { return manager.saveStateToDevice(device); }
    std::function<bool(const QString &)> fileSaver() override
    {
        return [this](const QString &name) { return manager.saveStateToFile(name); };
    }
    bool load(QIODevice *device) override { return manager.loadStateFromDevice(device); }
    bool loadXml(IXmlStreamReader *reader) override { return manager.loadStateFromXML(reader); }

    // Declared before the manager, which takes its address on construction and, as members go in
    // reverse order, is destroyed first.
    QWidget host;
    DockPanelManager manager{&host};
    DockWidgetPanel *b = nullptr;
};

class ToolBarSubject : public Subject
{
public:
    ToolBarSubject()
    {
        bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
        bar->setId(QStringLiteral("standard"));
        bar->addAction(QStringLiteral("New"));
    }
    // The area as a number is the whole state; change() moves the bar from the top area to the
    // left one.
    QString state() const override { return QString::number(int(bar->dockBarArea())); }
    void change() override { bar->setDockBarArea(Orvane::LeftDockBarArea); }
    bool save(QIODevice *device) override { return window.dockBarManager()->saveStateToDevice(device); }
    std::function<bool(const QString &)> fileSaver() override
    {
        return [this](const QString &name) { return window.dockBarManager()->saveStateToFile(name); };
    }
    bool load(QIODevice *device) override { return window.dockBarManager()->loadStateFromDevice(device); }
    bool loadXml(IXmlStreamReader *reader) override { return window.dockBarManager()->loadStateFromXML(reader); }

    DockMainWindow window;
    DockToolBar *bar = nullptr;
};

// The main window's toolbar and panel documents, one after the other on one
// device.
class MainWindowSubject : public Subject
{
public:
    MainWindowSubject()
    {
        window.resize(800, 600);
        bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
        bar->setId(QStringLiteral("standard"));
        bar->addAction(QStringLiteral("New"));
        panel = window.addDockPanel(QStringLiteral("Left"), QSize(150, 100), Orvane::LeftDockPanelArea);
        panel->setId(QStringLiteral("left"));
    }
    QString state() const override
    {
        // Area and closed flag in one string, the flag as 0 or 1, so a load that restores only one
        // of the two documents shows up as a difference.
        return QStringLiteral("%1 %2").arg(int(bar->dockBarArea())).arg(panel->isClosed());
    }
    void change() override
    {
        bar->setDockBarArea(Orvane::LeftDockBarArea);
        window.dockPanelManager()->closeDockPanel(panel);
    }
    bool save(QIODevice *device) override
    {
        // The same device is given for both documents, so the second follows the first directly.
        // Success is read from saveError() afterwards, not from this call.
        window.saveStateToDevice(device, device);
        return window.saveError().isEmpty();
    }
    bool load(QIODevice *device) override { return window.loadStateFromDevice(device, device); }
    // Zero makes readerBudget_data() skip the kind, since loadXml() is not overridden and would
    // answer false.
    int budget() const override { return 0; }

    DockMainWindow window;
    DockToolBar *bar = nullptr;
    DockWidgetPanel *panel = nullptr;
};

class RibbonSubject : public Subject
{
public:
    RibbonSubject()
        : bar(new RibbonBar(&window))
    {
        window.setMenuWidget(bar);
        // The object names are derived from the titles, for example pageHome, groupHome and
        // actionHome, so they are unique and the same in each instance.
        for (const char *name : {"Home", "View"}) {
            RibbonPage *page = bar->addPage(QString::fromLatin1(name));
            page->setObjectName(QStringLiteral("page") + QLatin1String(name));
            RibbonGroup *group = page->addGroup(QStringLiteral("Group"));
            group->setObjectName(QStringLiteral("group") + QLatin1String(name));
            auto *action = new QAction(QStringLiteral("Act"), &window);
            action->setObjectName(QStringLiteral("action") + QLatin1String(name));
            group->addAction(action);
        }
        // Comes last, when both pages have their groups and actions, so the default state covers
        // the complete ribbon.
        bar->customizeManager()->setDefaultState();
    }
    QString state() const override
    {
        // Page titles in order, "Home,View" at the start. They are read from the bar and not from
        // the manager, so an edit shows only once it has been applied.
        QStringList titles;
        for (int i = 0; i < bar->pageCount(); ++i)
            titles.append(bar->page(i)->title());
        return titles.join(QLatin1Char(','));
    }
    void change() override
    {
        RibbonCustomizeManager *manager = bar->customizeManager();
        // Retitles the manager's first page; apply() then carries the edit to the bar that state()
        // looks at.
        manager->setPageTitle(manager->pages().at(0), QStringLiteral("Moved"));
        manager->apply();
    }
    bool save(QIODevice *device) override { return bar->customizeManager()->saveStateToDevice(device); }
    bool load(QIODevice *device) override
    {
        // A refused document returns before apply(), so the bar keeps its pages, which hostile()
        // checks. An accepted one changes the bar only through apply().
        if (!bar->customizeManager()->loadStateFromDevice(device))
            return false;
        bar->customizeManager()->apply();
        return true;
    }
    bool loadXml(IXmlStreamReader *reader) override
    {
        if (!bar->customizeManager()->loadStateFromXML(reader))
            return false;
        bar->customizeManager()->apply();
        return true;
    }
    // A customization is never larger than 16 MB.
    int budget() const override { return 16 * 1024 * 1024; }

    // Declared before bar because the constructor passes its address as the bar's parent; the
    // window then deletes the bar, and the raw pointer must not.
    QMainWindow window;
    RibbonBar *bar;
};

// Three rows and one column per header, each cell named after its row and column: row 0, column 1
// holds "v01". The model has no parent, so the caller owns it.
QStandardItemModel *makeModel(const QStringList &headers)
{
    auto *model = new QStandardItemModel(3, int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < headers.size(); ++c)
            model->setData(model->index(r, c), QStringLiteral("v%1%2").arg(r).arg(c));
    }
    return model;
}

class GridSubject : public Subject
{
public:
    // The headers can be replaced so that unwritableNames() can put an awkward name on a column;
    // the other callers use the default three.
    explicit GridSubject(const QStringList &headers = {QStringLiteral("id"), QStringLiteral("value"),
                                                       QStringLiteral("note")})
        : model(makeModel(headers))
    {
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(model.get());
        grid.resize(640, 400);
    }
    // One digit per column, 1 for visible. After change() a grid of three columns gives "100", as
    // only column 0 stays.
    QString state() const override
    {
        QStringList visible;
        for (int i = 0; i < grid.rootView()->getColumnCount(); ++i)
            visible.append(grid.rootView()->getColumn(i)->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
        return visible.join(QString());
    }
    void change() override
    {
        for (int i = 0; i < grid.rootView()->getColumnCount(); ++i)
            grid.rootView()->getColumn(i)->setVisible(i == 0);
    }
    bool save(QIODevice *device) override { return grid.saveLayoutToDevice(device); }
    std::function<bool(const QString &)> fileSaver() override
    {
        return [this](const QString &name) { return grid.saveLayoutToFile(name); };
    }
    bool load(QIODevice *device) override { return grid.loadLayoutFromDevice(device); }
    bool loadXml(IXmlStreamReader *reader) override { return grid.loadLayoutFromXML(reader); }

    // Declared before the grid so that it outlives it: the view still refers to the model while
    // the grid is torn down.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
};

// Reuses the grid and its model but saves and loads only the filter of the grid's model
// controller, so the column state of the base class plays no part.
class FilterSubject : public GridSubject
{
public:
    // "v01" and the "v21" of change() are both cell values of column 1 in makeModel(), in rows 0
    // and 2, so either filter has a matching cell.
    FilterSubject() { setValue(QStringLiteral("v01")); }
    void setValue(const QString &value)
    {
        // Each call builds a fresh group and hands it to the filter instead of editing the current
        // condition; it is not deleted here.
        auto *root = new GridFilterGroupCondition;
        root->addValue(0, Qt::DisplayRole, value, GridFilterCondition::FilterEqual);
        filter()->setCondition(root);
    }
    GridFilter *filter() const { return grid.rootView()->modelController()->filter(); }
    // The filter is compared through what it saves: equal conditions give equal bytes and so the
    // same hash. The hash is only compared with others of the same run.
    QString state() const override
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        filter()->saveToDevice(&buffer);
        return QString::number(qHash(bytes));
    }
    void change() override { setValue(QStringLiteral("v21")); }
    bool save(QIODevice *device) override { return filter()->saveToDevice(device); }
    std::function<bool(const QString &)> fileSaver() override
    {
        return [this](const QString &name) { return filter()->saveToFile(name); };
    }
    bool load(QIODevice *device) override { return filter()->loadFromDevice(device); }
    bool loadXml(IXmlStreamReader *reader) override { return filter()->loadFromXML(reader); }
};

// A design is read, never saved: its document is fixed, and each load reads
// into a tree of its own that replaces the subject's when accepted.
class DesignSubject : public Subject
{
public:
    DesignSubject() { read(themes("Saved")); }
    QString state() const override
    {
        QStringList names;
        for (int i = 0; i < tree.theme()->themeCount(); ++i)
            names.append(tree.theme()->themeName(i));
        return names.join(QLatin1Char(','));
    }
    void change() override { read(themes("Other")); }
    // Reads straight into the subject's own tree, so it is meant for the fixed documents of
    // themes(); bytes from outside go through load() first.
    bool read(const QByteArray &document)
    {
        QBuffer buffer;
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        dc::StyleObjectReader reader(&tree);
        return reader.read(&buffer, QStringLiteral("memory"));
    }
    bool canSave() const override { return false; }
    // With no save, the default document() would come back empty, which is why it is overridden
    // below.
    bool save(QIODevice *) override { return false; }
    bool loadXml(IXmlStreamReader *reader) override
    {
        // The document goes into a local tree and only the verdict is returned, so state() is the
        // same before and after this call.
        dc::StyleObjectTree loaded;
        dc::StyleObjectReader designReader(&loaded);
        return designReader.readDocument(reader, &loaded);
    }
    QByteArray document() override { return themes("Saved"); }
    bool load(QIODevice *device) override
    {
        // The device is read into a scratch tree first, so a refused document never touches the
        // subject's tree. After an accepted one the first theme's name is put into a fresh fixed
        // document, and that is read into the tree that state() looks at.
        dc::StyleObjectTree loaded;
        dc::StyleObjectReader reader(&loaded);
        if (!reader.read(device, QStringLiteral("device")))
            return false;
        return read(themes(loaded.theme()->themeName(0).toUtf8()));
    }
    // A document with a single theme. The name is inserted without escaping, so it must not
    // contain quotes or markup.
    static QByteArray themes(const QByteArray &name)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DesignDocument><Themes><Theme name=\"" + name
                + "\"/></Themes></DesignDocument>\n";
    }

    dc::StyleObjectTree tree;
};

// Gives null for an unknown kind, and the callers use the result unchecked. A kind added to the
// list below therefore needs a branch here as well.
std::unique_ptr<Subject> makeSubject(const QString &kind)
{
    if (kind == QLatin1String("panel layout"))
        return std::make_unique<PanelSubject>();
    if (kind == QLatin1String("toolbar layout"))
        return std::make_unique<ToolBarSubject>();
    if (kind == QLatin1String("main window pair"))
        return std::make_unique<MainWindowSubject>();
    if (kind == QLatin1String("ribbon customization"))
        return std::make_unique<RibbonSubject>();
    if (kind == QLatin1String("grid layout"))
        return std::make_unique<GridSubject>();
    if (kind == QLatin1String("grid filter"))
        return std::make_unique<FilterSubject>();
    if (kind == QLatin1String("design"))
        return std::make_unique<DesignSubject>();
    return nullptr;
}

// The data functions loop over this list, and the strings double as row names and as keys for
// makeSubject(), so both must be spelled alike.
const QStringList kinds = {QStringLiteral("panel layout"),   QStringLiteral("toolbar layout"),
                           QStringLiteral("main window pair"), QStringLiteral("ribbon customization"),
                           QStringLiteral("grid layout"),    QStringLiteral("grid filter"),
                           QStringLiteral("design")};

// A reader as a caller hands one in, unbounded as a binary XML reader may
// be: tells the bound in force while the document is read.
class BudgetReader : public XmlStreamReader
{
public:
    explicit BudgetReader(QIODevice *device, int limit)
        : XmlStreamReader(device)
    {
        // A negative limit means no bound at all, which is how the unbounded reader rows start
        // out.
        setEntityExpansionLimit(limit);
    }
    QXmlStreamReader::TokenType readNext() override
    {
        // The limit is sampled before each token, so one token read before the component lowers
        // the bound is enough to show in largest.
        const int limit = entityExpansionLimit();
        // A negative limit counts as the highest int, so nothing can hide it again. With a limit
        // of 5000 throughout, largest goes from 0 to 5000 and stays there.
        if (limit < 0 || limit > largest)
            largest = limit < 0 ? std::numeric_limits<int>::max() : limit;
        return XmlStreamReader::readNext();
    }
    // Walks through the readNext() above so that tokens skipped on the way to an element are
    // sampled too. Like the base method it stops at an end element and answers false there.
    bool readNextStartElement() override
    {
        readNext();
        while (!atEnd() && tokenType() != QXmlStreamReader::StartElement && tokenType() != QXmlStreamReader::EndElement)
            readNext();
        return tokenType() == QXmlStreamReader::StartElement;
    }
    int largest = 0;
};

// A device that takes limit bytes and refuses every write after them, as a
// full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 limit)
        : m_limit(limit)
    {
        // Opened on construction, so a failed save comes from the refused write and not from a
        // closed device.
        open(QIODevice::WriteOnly);
    }
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // A chunk that does not fit is refused whole, never cut: with a limit of 64 and 60 bytes
        // stored, a chunk of 10 gives -1 and leaves 60. A smaller chunk after it could still fit.
        if (written.size() + size > m_limit)
            return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 m_limit;
};

// Hands over one line per wait, as a program that prints a document line by
// line through a pipe; counts what it handed over.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &data)
        : m_data(data)
    {
        open(QIODevice::ReadOnly);
        // The first line is there from the start, so a reader that looks before it waits finds
        // something.
        deliverLine();
    }
    bool isSequential() const override { return true; }
    // Adds what QIODevice has already pulled into its own buffer; without that part, bytes taken
    // from m_data but not yet read would seem to be gone.
    qint64 bytesAvailable() const override { return m_delivered - m_pos + QIODevice::bytesAvailable(); }
    // Never blocks: each call releases one more line. False once all lines are released is how the
    // reader learns that the document has ended.
    bool waitForReadyRead(int) override
    {
        if (m_delivered >= m_data.size())
            return false;
        deliverLine();
        Q_EMIT readyRead();
        return true;
    }
    // Counts what left through readData(), including bytes that still sit in QIODevice's read
    // buffer, so it is an upper bound on what the loader has seen.
    qint64 handedOver() const { return m_pos; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Only released bytes are given out, however much is asked for.
        const qint64 n = qMin(maxSize, m_delivered - m_pos);
        // Zero says that nothing is there at the moment and the caller should wait; -1 would tell
        // it that no more will come.
        if (n <= 0)
            return 0;
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void deliverLine()
    {
        // The line feed belongs to its line, and a last line without one is released as it is. For
        // "ab\ncd" the mark goes to 3 and then to 5.
        const qsizetype end = m_data.indexOf('\n', m_delivered);
        m_delivered = end < 0 ? m_data.size() : end + 1;
    }

    QByteArray m_data;
    qint64 m_pos = 0;
    qint64 m_delivered = 0;
};

// Encodes by hand with a byte order mark in front. Each UTF-16 unit is written separately, so
// surrogate pairs pass through as two units.
QByteArray utf16(const QByteArray &utf8, bool bigEndian)
{
    QString text = QString::fromUtf8(utf8);
    // The declaration has to agree with the new encoding; a document that declares none is left as
    // it is.
    text.replace(QLatin1String("encoding=\"UTF-8\""), QLatin1String("encoding=\"UTF-16\""));
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        // The character < is U+003C, so it becomes 3C 00 in little endian and 00 3C in big endian.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// After the root, before anything that may follow on the device.
QByteArray withTrailer(const QByteArray &document, const QByteArray &trailer)
{
    QByteArray result = document;
    // Line feeds at the end are removed so that the caller's trailer decides exactly what follows
    // the root. This works on single bytes, so a UTF-16 document must not be passed.
    while (result.endsWith('\n'))
        result.chop(1);
    return result + trailer;
}

// Two attributes give <R a0="0" a1="1"/>. The names all differ, so the document is well-formed and
// can only be refused for its size or shape.
QByteArray attributes(int count)
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<R";
    for (int i = 0; i < count; ++i)
        document += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return document + "/>\n";
}

// Small on the device and huge once expanded: 100,000 uses take about 300 KB as text but stand for
// 400 million characters.
QByteArray entities(int uses)
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]>\n<R>";
    for (int i = 0; i < uses; ++i)
        document += "&e;";
    return document + "</R>\n";
}

// Restores the file size limit at the end of a scope.
struct FileSizeLimit
{
    // Lowers only the soft limit, which a process may raise again up to the hard limit without
    // privileges. It applies to every file the process writes, so the scope should hold nothing
    // but the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        // Callers must check this; if the limit was not set, a save would succeed for the wrong
        // reason.
        set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
    rlimit previous{};
    bool set = false;
};

// A file that cannot be opened gives the same empty array as an empty file, so callers compare or
// check the size before relying on it.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


constexpr int CannotDropPrivileges = 201; // beyond any count of failed cases
// Capabilities are numbered bits. These two are numbers 1 and 2, so the mask is 2 | 4 = 6 and fits
// the first of the two 32-bit words that capget() fills.
constexpr quint32 PermissionOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Whether folder permissions fail to bind this process: root's do not while it
// holds the capability to override them.
bool overridesPermissions()
{
    if (::geteuid() != 0)
        return false;
    // Version 3 of the interface transfers two data elements, hence the array of two; pid 0 means
    // the calling process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    // If the kernel does not tell, the override is assumed: the test then runs in a child that
    // gave it up instead of trusting permissions that may not bind.
    if (::syscall(SYS_capget, &header, data) != 0)
        return true;
    return (data[0].effective & PermissionOverride) != 0;
}

// Run between fork and exec: the program started stays root, reaches its own
// files, but gets no permission override back at exec.
void dropPermissionOverride()
{
    // At exec, root's new permitted set is built from the bounding and the inheritable set, so
    // both have to lose the two capabilities. This call removes them from the bounding set.
    if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0
        || ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)
        ::_exit(CannotDropPrivileges);
    // The sets are read first and written back with only the inheritable bits changed, because
    // capset() replaces all three sets at once.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        ::_exit(CannotDropPrivileges);
    // Both capabilities lie below 32, so the second element stays as it was read.
    data[0].inheritable &= ~PermissionOverride;
    // Failures leave through _exit(), which skips the exit handlers and buffers copied from the
    // parent. The status tells the parent to try the next way.
    if (::syscall(SYS_capset, &header, data) != 0)
        ::_exit(CannotDropPrivileges);
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
}

void dropToNobody()
{
    // The order matters: once the user id is given up, the process may no longer change its groups
    // or group id. setuid() called by root also replaces the saved id, so there is no way back.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        ::_exit(CannotDropPrivileges);
}

} // namespace

// Qt Test runs the private slots in this order and calls a slot named with _data to fill the rows
// of its namesake.
class tst_DocumentIO : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failedSaves_data();
    void failedSaves();
    void fileFallback_data();
    void fileFallback();
    void loads_data();
    void loads();
    void hostile_data();
    void hostile();
    void ribbonThenPanels();
    void refusedBarsKeepPanels();
    void readerBudget_data();
    void readerBudget();
    void documentEnds_data();
    void documentEnds();
    void unwritableNames_data();
    void unwritableNames();
    void escapedNames_data();
    void escapedNames();
};

// Qt Test calls this once before the first test, so the signal is already ignored when
// failedSaves() lowers the file size limit.
void tst_DocumentIO::initTestCase()
{
    // A write past the file size limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

void tst_DocumentIO::failedSaves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    for (const QString &kind : kinds) {
        if (!makeSubject(kind)->canSave())
            continue;
        // Only the full disk row depends on a file saver. The /dev/full row stays for every kind
        // that saves, because a QFile can be passed as the device.
        const bool files = bool(makeSubject(kind)->fileSaver());
        for (const char *target : {"device full after 64 bytes", "device full halfway", "/dev/full",
                                   "full disk", "writer without device"}) {
            if (!files && QLatin1String(target) == QLatin1String("full disk"))
                continue;
            QTest::newRow(qPrintable(kind + QLatin1String(", ") + QLatin1String(target))) << kind << QString::fromLatin1(target);
        }
    }
}

// A save that cannot write its bytes answers false, and a file saved over
// keeps the whole previous document.
void tst_DocumentIO::failedSaves()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    std::unique_ptr<Subject> subject = makeSubject(kind);
    if (target.startsWith(QLatin1String("device full"))) {
        const qint64 size = subject->document().size();
        // Above 128 bytes, half the size is at least 64, so both limits cut the document short and
        // neither row can pass because everything fitted.
        QVERIFY(size > 128);
        FullDevice device(target.endsWith(QLatin1String("64 bytes")) ? 64 : size / 2);
        QVERIFY(!subject->save(&device));
        return;
    }
    if (target == QLatin1String("writer without device")) {
        // Never opened, so it rejects writes, as a device does that its caller forgot to open.
        QBuffer closed;
        QVERIFY(!subject->save(&closed));
        // The main window writes nothing where it is given no device.
        if (kind != QLatin1String("main window pair"))
            QVERIFY(!subject->save(nullptr));
        return;
    }
    const auto saveFile = subject->fileSaver();
    if (target == QLatin1String("/dev/full")) {
        if (!QFile::exists(target))
            QSKIP("no /dev/full here");
        // /dev/full opens like any file and fails each write for lack of space. QFile buffers its
        // writes, so the failure may only appear at the flush, and the save has to notice it
        // there.
        QFile full(target);
        QVERIFY(full.open(QIODevice::WriteOnly));
        QVERIFY(!subject->save(&full));
        if (saveFile)
            QVERIFY(!saveFile(target));
        return;
    }
    // The rows without a file saver were left out in the data function, so this guards the calls
    // below against an empty std::function.
    QVERIFY(saveFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.xml"));
    QVERIFY(saveFile(path));
    const QByteArray previous = fileBytes(path);
    // The old document must be well over the 100 bytes allowed below; otherwise it could not be
    // told from a file cut off at the limit.
    QVERIFY(previous.size() > 200);
    // Makes the next document differ from the first, so the comparisons below can tell which of
    // them is in the file.
    subject->change();
    {
        // The disk fills up after 100 bytes of the new document.
        FileSizeLimit limit(100);
        QVERIFY(limit.set);
        QVERIFY(!saveFile(path));
    }
    // Checked after the limit is lifted. A save that truncated the file before writing would fail
    // here.
    QCOMPARE(fileBytes(path), previous);
    // The failed save must not leave its temporary behind; hidden files are listed as well because
    // a temporary may have a dot name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("document.xml")});
    // The same call succeeds once the limit is gone, which shows that the limit caused the failure
    // above.
    QVERIFY(saveFile(path));
    QVERIFY(fileBytes(path) != previous);
}

void tst_DocumentIO::fileFallback_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : kinds) {
        if (makeSubject(kind)->fileSaver())
            QTest::newRow(qPrintable(kind)) << kind;
    }
}

// A folder that takes no temporary: the file itself is written, and what it
// then holds loads.
void tst_DocumentIO::fileFallback()
{
    // A process that overrides permissions only starts a child and looks up its own row in the
    // output. The child, or any ordinary process, goes on to the real test further down.
    QFETCH(QString, kind);
    if (overridesPermissions()) {
        // Folder permissions do not bind root while it may override them: the
        // cases run again, all at once, in a process that gave that up (or,
        // where it cannot, in a process of an unprivileged user, which a
        // test program in a folder private to root cannot be).
        static QByteArray output;
        // Kept between rows along with the output, so that every row is skipped for the same
        // reason when no child could give up the override.
        static QByteArray skipped;
        static bool ran = false;
        if (!ran) {
            // Set before the attempt, so a child that fails or hangs costs its time once and not
            // once per row.
            ran = true;
            // Starts as the value for failure so that the rows are skipped, not passed, when
            // neither child can be started.
            int status = CannotDropPrivileges;
            for (const auto &dropPrivileges : {dropPermissionOverride, dropToNobody}) {
                QProcess child;
                // The function runs in the child between fork and exec, so the parent keeps its
                // privileges for the remaining tests.
                child.setChildProcessModifier(dropPrivileges);
                child.setProcessChannelMode(QProcess::MergedChannels);
                // The child runs all rows of this one test. There overridesPermissions() is false,
                // so it does not start children of its own.
                child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fileFallback")});
                if (!child.waitForStarted(120000))
                    continue;
                QVERIFY(child.waitForFinished(120000));
                output = child.readAll();
                // A crash becomes -1, which differs from the value for failed privileges: the loop
                // stops and the check below reports it with the child's output.
                status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
                if (status != CannotDropPrivileges)
                    break;
            }
            if (status == CannotDropPrivileges)
                skipped = "no process here can give up root's permission override";
            else
                QVERIFY2(status == 0, output.constData());
        }
        if (!skipped.isEmpty())
            QSKIP(skipped.constData());
        // Matches the plain text line that Qt Test prints for a passed row. The row name must
        // therefore stay exactly the kind.
        const QByteArray passed = "PASS   : tst_DocumentIO::fileFallback(" + kind.toUtf8() + ")";
        QVERIFY2(output.contains(passed), output.constData());
        return;
    }
    std::unique_ptr<Subject> subject = makeSubject(kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.xml"));
    QVERIFY(subject->fileSaver()(path));
    const QByteArray previous = fileBytes(path);
    // The state is noted before the save and later compared with what a second subject reads from
    // the file.
    subject->change();
    const QString changed = subject->state();
    // Without write permission on the folder no file can be created or renamed in it, but the
    // existing document can still be opened and written.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // The result is stored and checked only after the permissions are back. A failing QVERIFY
    // returns at once, and the temporary folder could then not be emptied.
    const bool saved = subject->fileSaver()(path);
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(saved);
    QVERIFY(fileBytes(path) != previous);
    // A new subject still has its starting state, so a match with the changed state can only come
    // from the file.
    std::unique_ptr<Subject> other = makeSubject(kind);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(other->load(&file));
    QCOMPARE(other->state(), changed);
}

void tst_DocumentIO::loads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    for (const QString &kind : kinds) {
        // Nine inputs for each of seven kinds give 63 rows; loads() picks its steps by comparing
        // these texts, so a renamed input must be changed there too.
        for (const char *input : {"buffer", "UTF-8 byte order mark", "UTF-16 LE", "UTF-16 BE",
                                  "comment and instruction after the root", "pipe", "trickled line by line",
                                  "two documents on one device", "two documents through a pipe"}) {
            QTest::newRow(qPrintable(kind + QLatin1String(", ") + QLatin1String(input)))
                    << kind << QString::fromLatin1(input);
        }
    }
}

// The saved document loads back through every kind of input, and a second
// document on the same device stays there for the next load.
void tst_DocumentIO::loads()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    std::unique_ptr<Subject> subject = makeSubject(kind);
    const QString saved = subject->state();
    // Taken before change(), so the first load has to bring back the state in saved.
    QByteArray document = subject->document();
    QVERIFY(!document.isEmpty());
    subject->change();
    const QString changed = subject->state();
    QVERIFY(changed != saved);
    const bool two = input.startsWith(QLatin1String("two documents"));
    if (two && kind == QLatin1String("design"))
        QSKIP("a design takes the whole device");
    QByteArray second;
    if (two) {
        // Saved after change(), so the two documents on the device lead to different states and
        // cannot be mistaken for each other.
        second = subject->document();
        if (kind == QLatin1String("design"))
            second = DesignSubject::themes("Other");
        document += second;
    }
    // Each document of the device as an editor saves it.
    const auto edited = [&input](const QByteArray &piece) {
        if (input == QLatin1String("UTF-8 byte order mark"))
            return "\xEF\xBB\xBF" + piece;
        // Both byte orders share this branch; only the ending BE selects big endian.
        if (input.startsWith(QLatin1String("UTF-16")))
            return utf16(piece, input.endsWith(QLatin1String("BE")));
        if (input.startsWith(QLatin1String("comment")))
            return withTrailer(piece, "\n<!-- saved -->\n<?editor keep?>\n");
        return piece;
    };
    QByteArray pieces;
    qsizetype secondSize = 0;
    // Cuts at each XML declaration so that every document gets its own mark or trailer. The main
    // window saves two at once, and marking only the start would leave its second document in a
    // different encoding.
    for (qsizetype at = 0; at < document.size();) {
        // The search starts one byte further on, past the declaration at the current place;
        // without another one the piece runs to the end.
        qsizetype next = document.indexOf("<?xml", at + 1);
        if (next < 0)
            next = document.size();
        const QByteArray piece = edited(document.mid(at, next - at));
        pieces += piece;
        // Pieces that start inside the second document are added up. With 300 bytes followed by
        // 200, those from offset 300 on count, which makes two pieces for the main window pair.
        if (two && at >= document.size() - second.size())
            secondSize += piece.size();
        at = next;
    }
    document = pieces;

    // Covers the single document and the pair, as both input names end in this word.
    if (input.endsWith(QLatin1String("pipe"))) {
        QProcess cat;
        // cat returns its input unchanged, which makes a real pipe: sequential, without seeking,
        // and delivering in pieces the test does not control.
        cat.start(QStringLiteral("cat"), QStringList());
        QVERIFY(cat.waitForStarted());
        cat.write(document);
        // cat runs until its input ends; without this the pipe would stay open and a loader
        // waiting for the end would not get one.
        cat.closeWriteChannel();
        QVERIFY(subject->load(&cat));
        QCOMPARE(subject->state(), saved);
        if (two) {
            subject->change();
            QVERIFY(subject->load(&cat));
            QCOMPARE(subject->state(), changed);
        }
        cat.waitForFinished();
        return;
    }
    if (input == QLatin1String("trickled line by line")) {
        TrickleDevice device(document);
        QVERIFY(subject->load(&device));
        QCOMPARE(subject->state(), saved);
        return;
    }
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(subject->load(&buffer));
    QCOMPARE(subject->state(), saved);
    if (two) {
        // The first load must stop right where the second document starts: with 500 bytes in all
        // and a second document of 200, at 300.
        QCOMPARE(buffer.pos(), document.size() - secondSize);
        subject->change();
        QVERIFY(subject->load(&buffer));
        QCOMPARE(subject->state(), changed);
    }
    // Anything behind the last root, such as a comment or a line feed, must have been taken with
    // its document.
    QVERIFY(buffer.atEnd());
}

void tst_DocumentIO::hostile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("sequential");
    // Built once and shared by the rows, as QByteArray copies share their data until one is
    // modified.
    const QByteArray crowded = attributes(100000);
    const QByteArray expanding = entities(100000);
    for (const QString &kind : kinds) {
        for (bool sequential : {false, true}) {
            const QString device = sequential ? QStringLiteral(", trickled") : QString();
            QTest::newRow(qPrintable(kind + QLatin1String(", 100,000 attributes") + device))
                    << kind << crowded << sequential;
            QTest::newRow(qPrintable(kind + QLatin1String(", an entity used 100,000 times") + device))
                    << kind << expanding << sequential;
        }
    }
}

// Refused after the first bytes that show the shape, before any XML parse:
// the component stays as it was and the rest is never read.
void tst_DocumentIO::hostile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, document);
    QFETCH(bool, sequential);
    std::unique_ptr<Subject> subject = makeSubject(kind);
    // Moves the subject away from its starting state, so a refused load that resets the component
    // would be noticed as well.
    subject->change();
    const QString before = subject->state();
    if (sequential) {
        // The attributes sit on a single line, which the device would release in one go. Line
        // feeds are white space to XML just as blanks are, so the document means the same but
        // arrives in small pieces.
        TrickleDevice device(document.replace(' ', '\n'));
        QVERIFY(!subject->load(&device));
        // The crowded document is about 1.5 MB and the one with entities about 300 KB, so staying
        // below 64 KB shows that loading stopped early.
        QVERIFY2(device.handedOver() < 64 * 1024, qPrintable(QString::number(device.handedOver())));
    } else {
        QBuffer buffer(&document);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(!subject->load(&buffer));
        // On a device that can seek, a refusal must leave the position at the start, so the caller
        // can still do something else with the bytes.
        QCOMPARE(buffer.pos(), 0);
    }
    QCOMPARE(subject->state(), before);
}

// A ribbon customization and a panel layout share a buffer: each reader
// takes its own document and leaves the other's.
void tst_DocumentIO::ribbonThenPanels()
{
    RibbonSubject ribbon;
    PanelSubject panels;
    const QString ribbonState = ribbon.state();
    const QString panelState = panels.state();
    // Kept apart from the joined bytes because its size is the position where the ribbon must stop
    // reading.
    const QByteArray ribbonDocument = ribbon.document();
    QByteArray both = ribbonDocument + panels.document();
    ribbon.change();
    panels.change();
    QBuffer buffer(&both);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(ribbon.load(&buffer));
    // Exactly at the panels' declaration: one byte more would damage their document, one less
    // would leave them a rest of the ribbon's.
    QCOMPARE(buffer.pos(), ribbonDocument.size());
    QVERIFY(panels.load(&buffer));
    QCOMPARE(ribbon.state(), ribbonState);
    QCOMPARE(panels.state(), panelState);
    QVERIFY(buffer.atEnd());
}

// On the main window's one device, toolbars that refuse their document
// never keep the panels from theirs.
void tst_DocumentIO::refusedBarsKeepPanels()
{
    MainWindowSubject subject;
    QByteArray document = subject.document();
    // One declaration for the toolbars and one for the panels; the split below would go wrong with
    // any other number.
    QVERIFY(document.count("<?xml") == 2);
    // A well-formed toolbar document of a root the toolbars do not read.
    const qsizetype panels = document.indexOf("<?xml", 1);
    // The root is renamed in the first document only. Its start and end tags change alike, so the
    // document stays well-formed and is refused for its root alone.
    document = document.left(panels).replace("DockBarLayouts", "OtherLayouts") + document.mid(panels);
    subject.change();
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // One refused document makes the whole load answer false, even though the other one is
    // applied.
    QVERIFY(!subject.load(&buffer));
    // The bar still has the area that change() gave it, while the panel closed by change() is open
    // again from its own document.
    QCOMPARE(int(subject.bar->dockBarArea()), int(Orvane::LeftDockBarArea));
    QVERIFY(!subject.panel->isClosed());
    QVERIFY(buffer.atEnd());
}

void tst_DocumentIO::readerBudget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("callerLimit");
    for (const QString &kind : kinds) {
        if (makeSubject(kind)->budget() == 0)
            continue;
        // -1 sets no bound, so the component has to impose its own; 5000 is below the ribbon's
        // 16,777,216 and must not be raised to it.
        QTest::newRow(qPrintable(kind + QLatin1String(", unbounded reader"))) << kind << -1;
        QTest::newRow(qPrintable(kind + QLatin1String(", reader of a tighter bound"))) << kind << 5000;
    }
}

// A reader handed in delivers no more than the budget while the document
// is read; a tighter bound of the caller's stays, and the caller's comes
// back afterwards.
void tst_DocumentIO::readerBudget()
{
    QFETCH(QString, kind);
    QFETCH(int, callerLimit);
    std::unique_ptr<Subject> subject = makeSubject(kind);
    QByteArray document = subject->document();
    subject->change();
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BudgetReader reader(&buffer, callerLimit);
    QVERIFY(subject->loadXml(&reader));
    // For an unbounded reader the highest limit seen must be the budget exactly. Had a single
    // token been read before it was set, largest would be the highest int.
    QCOMPARE(reader.largest, callerLimit < 0 ? subject->budget() : callerLimit);
    // The component changes the caller's reader only for the time of the load.
    QCOMPARE(reader.entityExpansionLimit(), callerLimit);
}

void tst_DocumentIO::documentEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("documentSize");
    // Full of false ends: a > inside an attribute value, an empty child element, and a </r> inside
    // CDATA. A plain search for the end tag would stop too soon.
    const QByteArray doc = "<?xml version=\"1.0\"?><r a=\"x>\"><c/><![CDATA[</r>]]></r>";
    const int size = int(doc.size());
    QTest::newRow("alone") << doc << size;
    QTest::newRow("blanks after") << doc + "\n\n" << size + 2;
    // The comment takes 10 bytes and the instruction 7; both may follow a root in XML, so all 17
    // belong to this document.
    QTest::newRow("comment and instruction after") << doc + "<!-- a --><?p x?>" << size + 17;
    QTest::newRow("next document") << doc + "\n<?xml version=\"1.0\"?><s/>" << size + 1;
    // The name only begins like the declaration, so these 27 bytes are an ordinary instruction and
    // not the start of another document.
    QTest::newRow("an instruction named like the declaration") << doc + "<?xml-stylesheet href=\"a\"?>" << size + 27;
    // Anything else stays with the document, whose reader refuses it.
    QTest::newRow("text after") << doc + "junk<?xml version=\"1.0\"?><s/>" << size + 29;
    // 4 bytes of second root, 21 of declaration and 4 more of root make 29. After the stray root
    // the later declaration is no longer taken as a border.
    QTest::newRow("second root after") << doc + "<s/><?xml version=\"1.0\"?><s/>" << size + 29;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + doc + "<?xml version=\"1.0\"?><s/>" << size + 3;
    // The line feed still belongs to the first document, but the mark belongs to the next one, so
    // only one byte is added.
    QTest::newRow("next document with a byte order mark")
            << doc + "\n\xEF\xBB\xBF<?xml version=\"1.0\"?><s/>" << size + 1;
    const QByteArray wide = utf16(doc + "<!-- c -->", false);
    QTest::newRow("UTF-16 LE") << wide + utf16("<?xml version=\"1.0\"?><s/>", false) << int(wide.size());
    const QByteArray wideBig = utf16(doc, true);
    QTest::newRow("UTF-16 BE") << wideBig + utf16("<?xml version=\"1.0\"?><s/>", true) << int(wideBig.size());
    // Dropping the first two bytes removes the mark, so the next declaration has to be recognized
    // by its big endian units alone.
    QTest::newRow("UTF-16 without a mark on the next")
            << wideBig + utf16("<?xml version=\"1.0\"?><s/>", true).mid(2) << int(wideBig.size());
}

// Where one document ends among the bytes of a device, in any piece sizes.
void tst_DocumentIO::documentEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, documentSize);
    // Single bytes split every tag, mark and UTF-16 unit at some point, and 7 is odd, so its
    // pieces also end in the middle of a unit.
    for (int chunk : {0, 1, 7}) {
        SequentialDevice device(bytes, chunk);
        DocumentInput input(&device);
        QCOMPARE(input.read(), DocumentInput::Read);
        QCOMPARE(input.document(), bytes.left(documentSize));
        // Called before the device is read again, so that the device then continues with the first
        // byte behind the document.
        input.accept();
        QCOMPARE(device.readAll(), bytes.mid(documentSize));
    }
}

void tst_DocumentIO::unwritableNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // The literals are split because a hex escape takes every hex digit that follows: "\x01b"
    // would be the one character 1B.
    const QString names[] = {QStringLiteral("a\x01" "b"), QStringLiteral("form\x0C" "feed"),
                             QStringLiteral("bell\x07"), QStringLiteral("x") + QChar(0xFFFE),
                             QStringLiteral("lone") + QChar(0xD800), QStringLiteral("back\\slash\x1F")};
    // Written out because the names themselves hold characters that do not print. The entries pair
    // with names by index, so both arrays and the loop bound of 6 change together.
    const char *labels[] = {"\\x01", "\\x0C", "\\x07", "U+FFFE", "lone surrogate", "backslash and \\x1F"};
    for (const char *kind : {"panel id", "grid column name"}) {
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1String(", ") + QLatin1String(labels[i])))
                    << QString::fromLatin1(kind) << names[i];
    }
}

// A name XML 1.0 cannot hold is saved so that it reads back, in a
// well-formed document.
void tst_DocumentIO::unwritableNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<Subject> subject;
    if (kind == QLatin1String("panel id")) {
        auto panels = std::make_unique<PanelSubject>();
        // The other panel keeps its id, so only b depends on the unwritable name, and b is the
        // panel that state() reads.
        panels->b->setId(name);
        subject = std::move(panels);
    } else {
        // The name goes to the middle column, which change() hides; finding that column again is
        // what brings the state back.
        subject = std::make_unique<GridSubject>(QStringList{QStringLiteral("id"), name, QStringLiteral("note")});
    }
    const QString saved = subject->state();
    QVERIFY(subject->save(&buffer));
    // Qt's own parser reads to the end as an independent check. It stops at the first character
    // XML does not allow, which makes atEnd() true with an error set.
    QXmlStreamReader check(bytes);
    while (!check.atEnd())
        check.readNext();
    QVERIFY2(!check.hasError(), qPrintable(check.errorString()));
    // The readable form has to be in the document too, so a person or a tool that knows nothing of
    // the escaping still sees a usable name.
    QVERIFY(bytes.contains(DocumentNames::printable(name).toUtf8()));
    subject->change();
    // Closed and opened again to switch from writing to reading; opening also puts the position
    // back to 0.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(subject->load(&buffer));
    // The subject still has the original name, so the state returns only if the saved form was
    // turned back into exactly that name.
    QCOMPARE(subject->state(), saved);
}

void tst_DocumentIO::escapedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("escaped");
    QTest::addColumn<QString>("text");
    // A backslash alone needs no escaping; it matters only in a name that is escaped for another
    // reason.
    QTest::newRow("plain") << QStringLiteral("plain \\ name") << false << QStringLiteral("plain \\ name");
    QTest::newRow("tab and line feed") << QStringLiteral("a\tb\nc") << false << QStringLiteral("a\tb\nc");
    QTest::newRow("pair of surrogates") << QString::fromUcs4(U"a\U0001F600") << false
                                        << QString::fromUcs4(U"a\U0001F600");
    // The control character becomes a backslash and four hex digits. The real backslash has to
    // become \005c as well, or it could be taken for the start of an escape.
    QTest::newRow("control") << QStringLiteral("a\x01\\") << true << QStringLiteral("a\\0001\\005c");
    // Half of a surrogate pair is no character and cannot be encoded in UTF-8, so it is written as
    // its unit D83D. The next row has the other half in front.
    QTest::newRow("high surrogate at the end") << QStringLiteral("a") + QChar(0xD83D) << true
                                               << QStringLiteral("a\\d83d");
    QTest::newRow("low surrogate first") << QChar(0xDE00) + QStringLiteral("a") << true
                                         << QStringLiteral("\\de00a");
}

void tst_DocumentIO::escapedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, escaped);
    QFETCH(QString, text);
    QCOMPARE(DocumentNames::needsEscape(name), escaped);
    if (escaped)
        QCOMPARE(DocumentNames::escape(name), text);
    // Has to hold for every row, including the names that need no escaping and contain a
    // backslash.
    QCOMPARE(DocumentNames::unescape(DocumentNames::escape(name)), name);
    // The printable form replaces unit by unit, so its length stays the same, and the result must
    // itself be writable.
    QCOMPARE(DocumentNames::printable(name).size(), name.size());
    QCOMPARE(DocumentNames::needsEscape(DocumentNames::printable(name)), false);
    // Text that is not the companion's form reads as nothing.
    QVERIFY(DocumentNames::unescape(u"\\12").isNull());
    // Four characters follow the backslash, but g is no hex digit; the line before has too few
    // digits. Null rather than empty keeps a refusal apart from an empty name.
    QVERIFY(DocumentNames::unescape(u"\\12g4").isNull());
}

// With Qt Widgets included this creates a QApplication, which the subjects need for their widgets.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_DocumentIO)
#include "tst_documentio.moc"
