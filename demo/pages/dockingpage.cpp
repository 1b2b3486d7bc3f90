// Docking: a main window whose panels stand left, right and below a
// document area of two groups, with one tab group, a split of three panels,
// panels pinned away to the left edge (one of them slid out) and a floating
// window. A second page pictures a drag in progress: the docking guides over
// a panel and the preview of the drop.
#include "../gallery.h"

#include "dockautohidelayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockguides_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docktabbedlayoutpanel.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel.h"
#include "commonstyle.h"
#include "dockmarkerstyleoption.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QTreeWidget>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace {

QWidget *listOf(const QStringList &items)
{
    auto *list = new QListWidget;
    list->addItems(items);
    return list;
}

DockPanelManager *s_lastManager = nullptr;
// The drag page keeps the pinned panels in: the slid-out one would hide the
// panel the drag is over.
bool s_slideOut = true;
DockWidgetPanel *s_dragged = nullptr;
DockWidgetPanel *s_target = nullptr;

QWidget *createDockingPage()
{
    auto *window = new QMainWindow;
    window->setWindowFlags(Qt::Widget);
    // A stand-in until the document area takes the middle.
    window->setCentralWidget(new QWidget);
    window->statusBar()->showMessage(QStringLiteral("Ready"));

    auto *manager = new DockPanelManager(window);
    manager->beginUpdate();
    DockWidgetPanel *solution = manager->addDockPanel(QStringLiteral("Solution"), QSize(200, 200),
                                                      Orvane::LeftDockPanelArea);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto *project = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Project")));
    for (const char *file : { "main.cpp", "window.cpp", "window.h", "resources.qrc" })
        new QTreeWidgetItem(project, QStringList(QString::fromLatin1(file)));
    project->setExpanded(true);
    solution->setWidget(tree);

    // One tab group on the right: properties and toolbox share a place.
    DockWidgetPanel *properties = manager->addDockPanel(QStringLiteral("Properties"), QSize(180, 200),
                                                        Orvane::RightDockPanelArea);
    properties->setWidget(listOf({ QStringLiteral("Name: window"), QStringLiteral("Width: 640"),
                                   QStringLiteral("Height: 480") }));
    DockWidgetPanel *toolbox = manager->addDockPanel(QStringLiteral("Toolbox"), Orvane::InsideDockPanelArea,
                                                     properties);
    toolbox->setWidget(listOf({ QStringLiteral("Button"), QStringLiteral("Label"), QStringLiteral("Edit") }));

    // A split of three panels along the bottom.
    DockWidgetPanel *output = manager->addDockPanel(QStringLiteral("Output"), QSize(200, 120),
                                                    Orvane::BottomDockPanelArea);
    output->setWidget(new QLabel(QStringLiteral("Build finished.")));
    DockWidgetPanel *errors = manager->addDockPanel(QStringLiteral("Errors"), QSize(200, 120),
                                                    Orvane::RightDockPanelArea, output);
    errors->setWidget(listOf({ QStringLiteral("No errors") }));
    DockWidgetPanel *find = manager->addDockPanel(QStringLiteral("Find Results"), QSize(200, 120),
                                                  Orvane::RightDockPanelArea, errors);
    find->setWidget(listOf({ QStringLiteral("window.cpp(12): resize") }));

    // Documents in the middle, in two groups side by side.
    const auto document = [manager](const QString &title, const QString &text) {
        DockDocumentPanel *panel = manager->addDocumentPanel(title);
        auto *editor = new QPlainTextEdit;
        editor->setPlainText(text);
        panel->setWidget(editor);
        return panel;
    };
    DockDocumentPanel *mainCpp = document(QStringLiteral("main.cpp"),
                                          QStringLiteral("int main(int argc, char *argv[])\n{\n    return 0;\n}\n"));
    document(QStringLiteral("window.cpp"), QStringLiteral("#include \"window.h\"\n"));
    DockDocumentPanel *header = document(QStringLiteral("window.h"), QStringLiteral("#pragma once\n"));
    manager->orv_d().splitDocuments(header, Orvane::RightDockPanelArea, mainCpp->parentPanel());

    // Two panels pinned away to the left edge.
    DockWidgetPanel *classes = manager->addDockPanel(QStringLiteral("Class View"), QSize(190, 200),
                                                     Orvane::LeftDockPanelArea);
    classes->setWidget(listOf({ QStringLiteral("MainWindow"), QStringLiteral("Document"),
                                QStringLiteral("Settings") }));
    DockWidgetPanel *servers = manager->addDockPanel(QStringLiteral("Servers"), QSize(190, 200),
                                                     Orvane::LeftDockPanelArea);
    servers->setWidget(listOf({ QStringLiteral("localhost") }));
    manager->setDockPanelAutoHide(classes, true);
    manager->setDockPanelAutoHide(servers, true);

    // A floating window beside the main window.
    DockWidgetPanel *watch = manager->addDockPanel(QStringLiteral("Watch"), QSize(220, 160),
                                                   Orvane::BottomDockPanelArea, output);
    watch->setWidget(listOf({ QStringLiteral("argc = 1"), QStringLiteral("argv = 0x7ffd") }));
    manager->endUpdate();
    manager->addDockWindow(watch->parentPanel(), QRect(120, 120, 260, 200));

    s_lastManager = manager;
    s_dragged = output;
    s_target = solution;

    // Once the page is laid out, the first pinned panel slides out.
    const QPointer<DockWidgetPanel> shown(classes);
    if (s_slideOut)
        QTimer::singleShot(0, manager, [manager, shown]() {
            DockAutoHideLayoutPanel *left = manager->orv_d().layoutEngine->autoHidePanels[0];
            if (left != nullptr && !shown.isNull())
                left->showPanel(shown, false);
        });
    return window;
}

// The drag's guides and preview are windows of their own, which a grab of the
// page does not hold: they are pictured into the page from a frozen drag step.
class DragPicture : public QWidget
{
public:
    explicit DragPicture(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    struct Piece
    {
        QPixmap pixmap;
        QRect rect;
        qreal opacity;
    };
    QList<Piece> pieces;

    void take(QWidget *window, qreal opacity)
    {
        if (window == nullptr || !window->isVisible() || window->width() <= 1)
            return;
        pieces.append({ window->grab(), QRect(mapFromGlobal(window->pos()), window->size()), opacity });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const Piece &piece : std::as_const(pieces)) {
            painter.setOpacity(piece.opacity);
            painter.drawPixmap(piece.rect, piece.pixmap);
        }
    }
};

QWidget *createDockingDragPage()
{
    s_slideOut = false;
    QWidget *page = createDockingPage();
    s_slideOut = true;
    DockPanelManager *manager = s_lastManager;
    const QPointer<DockWidgetPanel> dragged(s_dragged);
    const QPointer<DockWidgetPanel> target(s_target);
    auto *picture = new DragPicture(page);
    // The Output group is dragged onto the Solution panel's left arrow.
    QTimer::singleShot(120, manager, [manager, page, picture, dragged, target]() {
        DockWidgetDragDrop *drag = manager->orv_d().dragDrop;
        if (drag == nullptr || dragged.isNull() || target.isNull() || dragged->parentPanel() == nullptr)
            return;
        picture->setGeometry(page->rect());
        manager->options().setDockPanelFullContentsWhileDraggingShown(false);
        DockPanelBase *group = dragged->parentPanel();
        const QPoint start = group->mapToGlobal(QPoint(20, 10));
        drag->prepareDrag(group);
        drag->beginDrag(group, start, QRect(group->mapToGlobal(QPoint(0, 0)), group->size()));
        QWidget *over = target->parentPanel();
        drag->moveDrag(over->mapToGlobal(over->rect().center()));
        for (auto it = drag->guides.cbegin(); it != drag->guides.cend(); ++it) {
            DockGuideDiamond *guide = it.value();
            if (guide == nullptr || !guide->isVisible() || (guide->guideKind & 0x20) == 0)
                continue;
            DockMarkerStyleOption option;
            initDockMarkerStyleOption(guide, &option);
            const QRect arrow = guide->style()->subControlRect(
                QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, QStyle::SubControl(1), guide);
            if (arrow.isValid())
                drag->moveDrag(guide->mapToGlobal(arrow.center()));
        }
        if (drag->phantom != nullptr)
            picture->take(drag->phantom, drag->phantom->frameOnly ? 1.0 : 0.5);
        for (auto it = drag->guides.cbegin(); it != drag->guides.cend(); ++it)
            picture->take(it.value(), 1.0);
        drag->endDrag();
        manager->options().setDockPanelFullContentsWhileDraggingShown(true);
        picture->raise();
        picture->show();
        picture->update();
    });
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("docking", "Docking", 60, createDockingPage);
ORVANE_GALLERY_PAGE("docking-drag", "Docking: drag", 61, createDockingDragPage);
