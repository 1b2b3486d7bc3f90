// The ribbon: a ribbon main window with three pages and a contextual tab,
// shown twice, at the page's width and at a narrow width where the fitting
// reduces and collapses groups; a second page shows the simplified ribbon
// and the key tips.
#include "../gallery.h"

#include "officepopupmenu.h"
#include "popupcolorbutton.h"
#include "ribbonbar.h"
#include "ribbonbuttoncontrols.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbonkeytip.h"
#include "ribbonmainwindow.h"
#include "ribbonquickaccessbar.h"
#include "ribbonpage.h"
#include "ribbontoolbarcontrol.h"
#include "ribbonwidgetcontrols.h"
#include "fluenticons.h"
#include "segoemdl2font.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

using Symbol = SegoeMDL2Font::IconSymbol;

// Runs a step once, when the widget's first show has been laid out (the
// events of that show come first).
class AfterFirstShow : public QObject
{
public:
    // Becomes a child of the widget it watches, so it is deleted with the widget if that is never
    // shown.
    AfterFirstShow(QWidget *widget, std::function<void()> step)
        : QObject(widget)
        , m_step(std::move(step))
    {
        widget->installEventFilter(this);
    }

    // Returns false throughout, so the widget still receives every event, including the show that
    // triggers the step.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Removed on the first show, so hiding and showing the widget again does not run the
            // step twice.
            watched->removeEventFilter(this);
            // The zero timer lets the events already under way finish before the step runs. This
            // object is its context, so if the widget and with it this object is destroyed in the
            // meantime, the step is dropped.
            QTimer::singleShot(0, this, [this] {
                // Only schedules the deletion. The object, and the function it holds, therefore
                // still exists while the step runs on the next line.
                deleteLater();
                m_step();
            });
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

void runAfterFirstShow(QWidget *widget, std::function<void()> step)
{
    // The pointer is not kept: the widget owns the object as its parent, and after the step has
    // run the object deletes itself.
    new AfterFirstShow(widget, std::move(step));
}

QIcon symbolIcon(Symbol symbol, const QColor &color)
{
    return SegoeMDL2Font::icon(symbol, color);
}

// Symbols of the resizable fluent font, by number.
QIcon fluentIcon(int value, const QColor &color)
{
    // The number is cast without a check, so it has to be a symbol the font knows; callers here
    // take theirs from FluentSymbol.
    return FluentIcons::icon(FluentIcons::IconSymbol(value), color);
}

// Unscoped with an int base, so that the names convert directly to the argument of fluentIcon().
// They are not accepted by symbolIcon(), which takes symbols of the other font. AlignCenter
// without a prefix is the picture here; the text alignment is Qt::AlignCenter.
enum FluentSymbol : int
{
    AlignCenter = 53,
    AlignLeft = 59,
    AlignRight = 61,
    Cursor = 334,
    DismissSquare = 1652,
    PencilFilled = 1992,
    Pencil = 1993,
    ChoiceList = 2715,
    QuickList = 2721,
    Columns = 3200,
    GroupBox = 3208,
    Tag = 4462,
    LetterT = 4882
};

// Pictures of paragraph styles for the styles gallery.
RibbonGalleryGroup *styleItems(QObject *parent)
{
    // The parent owns the group. fillHome() passes the gallery control, so the items live as long
    // as the control that shows them.
    auto *group = new RibbonGalleryGroup(parent);
    // Must agree with the size of the pixmaps painted below, which fill the whole item.
    group->setSize(QSize(72, 56));
    const struct
    {
        const char *name;
        int pixelSize;
        bool bold;
        QColor color;
    } styles[] = { { "Normal", 13, false, QColor(0x20, 0x20, 0x20) },   { "No Spacing", 13, false, QColor(0x20, 0x20, 0x20) },
                   { "Heading 1", 17, false, QColor(0x2F, 0x54, 0x96) }, { "Heading 2", 15, false, QColor(0x2F, 0x54, 0x96) },
                   { "Title", 20, false, QColor(0x10, 0x10, 0x10) },     { "Subtitle", 13, false, QColor(0x59, 0x59, 0x59) },
                   { "Emphasis", 13, true, QColor(0x40, 0x40, 0x40) },   { "Strong", 13, true, QColor(0x10, 0x10, 0x10) },
                   { "Quote", 13, false, QColor(0x40, 0x40, 0x40) },     { "Reference", 12, true, QColor(0x2F, 0x54, 0x96) },
                   { "Caption", 11, false, QColor(0x44, 0x54, 0x6A) },   { "List", 13, false, QColor(0x20, 0x20, 0x20) } };
    // The position in the table is the item's index, so the first entry, "Normal", is the one
    // fillHome() checks.
    for (const auto &style : styles) {
        QPixmap pixmap(72, 56);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        font.setPixelSize(style.pixelSize);
        font.setBold(style.bold);
        painter.setFont(font);
        painter.setPen(style.color);
        // The sample takes the band from y = 4 to 34 in the style's own font and colour; the name
        // below takes 34 to 52, which leaves 4 free at the bottom.
        painter.drawText(QRect(0, 4, 72, 30), Qt::AlignCenter, QStringLiteral("AaBb"));
        // The same font object is reused for the name, so size and weight are both reset;
        // otherwise the names of bold styles would be bold too.
        font.setPixelSize(10);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(QColor(0x44, 0x44, 0x44));
        painter.drawText(QRect(0, 34, 72, 18), Qt::AlignCenter, QString::fromLatin1(style.name));
        // Ended before the icon is made, so that the pixmap is no longer being painted on when it
        // is handed over.
        painter.end();
        group->addItem(QString::fromLatin1(style.name), QIcon(pixmap));
    }
    return group;
}

// The menu belongs to the given parent, here the group whose button opens it. Its entries are
// plain texts with nothing connected to them.
QMenu *menuWith(QWidget *parent, const QStringList &entries)
{
    auto *menu = new QMenu(parent);
    for (const QString &entry : entries)
        menu->addAction(entry);
    return menu;
}

// Adds five groups in the order in which they stand on the page. Controls are set up before
// addControl() hands them to their group.
void fillHome(RibbonPage *page)
{
    const QColor orange(0xC4, 0x6A, 0x1B), grey(0x40, 0x40, 0x40), blue(0x0F, 0x6C, 0xBD);
    const QColor purple(0x87, 0x64, 0xB8), gold(0xC1, 0x9C, 0x00);

    RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
    // MenuButtonPopup splits the button: the main part triggers "Paste", while the arrow opens the
    // menu.
    clipboard->addAction(symbolIcon(Symbol::Document, orange), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon,
                         menuWith(clipboard, { QStringLiteral("Paste"), QStringLiteral("Paste Special...") }),
                         QToolButton::MenuButtonPopup);
    clipboard->addAction(symbolIcon(Symbol::Cancel, grey), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(symbolIcon(Symbol::Page, blue), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(fluentIcon(PencilFilled, gold), QStringLiteral("Format Painter"), Qt::ToolButtonTextBesideIcon);
    clipboard->setOptionButtonVisible(true);

    RibbonGroup *font = page->addGroup(QStringLiteral("Font"));
    // The control is what the group arranges; the combo box itself is reached through widget().
    auto *face = new RibbonComboBoxControl;
    face->widget()->addItems({ QStringLiteral("Segoe UI"), QStringLiteral("Calibri"), QStringLiteral("Cambria") });
    face->widget()->setMinimumWidth(120);
    // Actions without text keep the controls unlabelled; their key tips
    // put the keyboard into the editors.
    auto *faceAction = new QAction(face);
    // The tip is attached to the action, not to the combo box, so it takes effect through
    // setDefaultAction() below. Both editors' tips begin with F, and the second letter tells them
    // apart.
    RibbonBar::setKeyTip(faceAction, QStringLiteral("FF"));
    face->setDefaultAction(faceAction);
    font->addControl(face);
    auto *sizeEdit = new RibbonLineEditControl;
    sizeEdit->widget()->setText(QStringLiteral("11"));
    sizeEdit->widget()->setMaximumWidth(48);
    auto *sizeAction = new QAction(sizeEdit);
    RibbonBar::setKeyTip(sizeAction, QStringLiteral("FS"));
    sizeEdit->setDefaultAction(sizeAction);
    font->addControl(sizeEdit);
    // Small buttons packed in tool-bar groups, with a colour button among them.
    auto *format = new RibbonToolBarControl;
    format->addAction(fluentIcon(LetterT, grey), QStringLiteral("Bold"));
    format->addAction(fluentIcon(Pencil, grey), QStringLiteral("Italic"));
    format->addAction(symbolIcon(Symbol::Remove, grey), QStringLiteral("Underline"));
    format->addSeparator();
    format->addAction(symbolIcon(Symbol::Edit, gold), QStringLiteral("Highlight"));
    // A widget of its own between the actions, so its style is set here by hand: icon only and
    // flat until hovered, in keeping with the small buttons around it.
    auto *color = new PopupColorButton;
    color->setIcon(fluentIcon(LetterT, grey));
    color->setColor(QColor(0xC0, 0x00, 0x00));
    color->setToolButtonStyle(Qt::ToolButtonIconOnly);
    color->setAutoRaise(true);
    format->addWidget(color);
    font->addControl(format);
    font->setOptionButtonVisible(true);

    RibbonGroup *paragraph = page->addGroup(QStringLiteral("Paragraph"));
    auto *lists = new RibbonToolBarControl;
    lists->addAction(fluentIcon(ChoiceList, purple), QStringLiteral("Bullets"));
    lists->addAction(fluentIcon(QuickList, purple), QStringLiteral("Numbering"));
    lists->addSeparator();
    lists->addAction(fluentIcon(AlignLeft, purple), QStringLiteral("Align Left"));
    lists->addAction(fluentIcon(AlignCenter, purple), QStringLiteral("Center"));
    lists->addAction(fluentIcon(AlignRight, purple), QStringLiteral("Align Right"));
    paragraph->addControl(lists);

    // The styles gallery, with a larger gallery on the same items in its
    // popup menu.
    RibbonGroup *styles = page->addGroup(QStringLiteral("Styles"));
    auto *galleryControl = new RibbonGalleryControl;
    RibbonGallery *gallery = galleryControl->widget();
    // One set of items for two views: the gallery in the ribbon and the larger one in the popup
    // both show this group, so it has to outlive both. The gallery control owns it.
    RibbonGalleryGroup *items = styleItems(galleryControl);
    gallery->setGalleryGroup(items);
    // Set after the group, because the index refers to its items.
    gallery->setCheckedIndex(0);
    auto *popup = new OfficePopupMenu(gallery);
    auto *large = new RibbonGallery;
    large->setGalleryGroup(items);
    // Equal minimum and maximum fix the popup's gallery at four columns. With three rows that is 4
    // * 3 = 12 places, exactly the number of styles in styleItems(); a thirteenth style would need
    // another row.
    large->setMinimumColumnCount(4);
    large->setMaximumColumnCount(4);
    large->setRowCount(3);
    large->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    popup->addWidget(large);
    popup->addAction(QStringLiteral("Create a Style"));
    // The text is set on what setPopupMenu() returns, not on the gallery or the popup.
    gallery->setPopupMenu(popup)->setText(QStringLiteral("Styles"));
    styles->addControl(galleryControl);
    styles->setIcon(fluentIcon(Tag, blue));

    RibbonGroup *editing = page->addGroup(QStringLiteral("Editing"));
    editing->addAction(symbolIcon(Symbol::Search, blue), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon,
                       menuWith(editing, { QStringLiteral("Find"), QStringLiteral("Advanced Find...") }),
                       QToolButton::MenuButtonPopup);
    editing->addAction(symbolIcon(Symbol::Refresh, blue), QStringLiteral("Replace"), Qt::ToolButtonTextUnderIcon);
    // InstantPopup has no separate arrow: pressing anywhere on the button opens the menu, unlike
    // "Find" and "Paste" with their split buttons.
    editing->addAction(fluentIcon(Cursor, blue), QStringLiteral("Select"), Qt::ToolButtonTextUnderIcon,
                       menuWith(editing, { QStringLiteral("Select All"), QStringLiteral("Select Objects") }),
                       QToolButton::InstantPopup);
}

// Adds one group per pair, with three commands that share the pair's icon: "Tables" gives a large
// "Tables 1" and the small "Tables 2" and "Tables 3". It appends to what the page already has, so
// it can be called more than once for a page.
void fillOther(RibbonPage *page, const QList<QPair<QString, QIcon>> &groups)
{
    for (const auto &entry : groups) {
        RibbonGroup *group = page->addGroup(entry.first);
        for (int i = 0; i < 3; ++i)
            group->addAction(entry.second,
                             QStringLiteral("%1 %2").arg(entry.first).arg(i + 1),
                             i == 0 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    }
}

// Returns a complete window without a parent; the caller's layout takes it over. Each example
// needs a window of its own, since a widget can stand in only one place.
RibbonMainWindow *createRibbonWindow(const QString &caption)
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    window->setWindowTitle(caption);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    // The pages are all added between beginUpdate() and endUpdate(); the calls must stay paired,
    // and a return in between would leave the update open.
    bar->beginUpdate();
    fillHome(bar->addPage(QStringLiteral("Home")));
    const QColor blue(0x0F, 0x6C, 0xBD), grey(0x5B, 0x5B, 0x5B), green(0x10, 0x7C, 0x10);
    fillOther(bar->addPage(QStringLiteral("Insert")),
              { { QStringLiteral("Tables"), fluentIcon(Columns, blue) },
                { QStringLiteral("Pictures"), symbolIcon(Symbol::Folder, blue) },
                { QStringLiteral("Links"), symbolIcon(Symbol::PreviewLink, blue) } });
    RibbonPage *view = bar->addPage(QStringLiteral("View"));
    fillOther(view, { { QStringLiteral("Views"), symbolIcon(Symbol::AllApps, grey) },
                      { QStringLiteral("Zoom"), symbolIcon(Symbol::Zoom, grey) } });
    // Added between two calls of fillOther() because groups stand in the order they are added:
    // Views, Zoom, Show, Window.
    RibbonGroup *show = view->addGroup(QStringLiteral("Show"));
    // The ampersand marks the following letter as the mnemonic and is not part of the visible
    // label.
    show->addControl(new RibbonCheckBoxControl(QStringLiteral("&Ruler")));
    show->addControl(new RibbonCheckBoxControl(QStringLiteral("&Gridlines")));
    fillOther(view, { { QStringLiteral("Window"), symbolIcon(Symbol::ChromeRestore, grey) } });
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    // These three settings make "Design" the contextual tab; its groups are filled in the same way
    // as those of the ordinary pages.
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextGroupName(QStringLiteral("table"));
    design->setContextColor(Orvane::ContextColorGreen);
    fillOther(design, { { QStringLiteral("Table Styles"), fluentIcon(GroupBox, green) },
                        { QStringLiteral("Borders"), fluentIcon(DismissSquare, green) } });
    bar->endUpdate();
    bar->quickAccessBar()->addAction(symbolIcon(Symbol::Accept, QColor(0x10, 0x7C, 0x10)), QStringLiteral("Save"));
    bar->quickAccessBar()->addAction(symbolIcon(Symbol::Back, QColor(0x40, 0x40, 0x40)), QStringLiteral("Undo"));
    auto *text = new QTextEdit;
    text->setPlainText(QStringLiteral("The ribbon fits its groups to the window's width."));
    window->setCentralWidget(text);
    return window;
}

QWidget *createRibbonPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("At the page's width:")));
    RibbonMainWindow *wide = createRibbonWindow(QStringLiteral("Document - wide"));
    wide->setMinimumHeight(260);
    // The stretch of 1 gives this window the height left over by the labels and the narrow window,
    // and its minimum of 260 matches the narrow one's height.
    layout->addWidget(wide, 1);
    layout->addWidget(new QLabel(QStringLiteral("At 560 pixels, groups reduced and one collapsed by fitting:")));
    RibbonMainWindow *narrow = createRibbonWindow(QStringLiteral("Document - narrow"));
    // The fixed size keeps the ribbon narrow however wide the page becomes, so the reduced groups
    // stay visible. The left alignment stops the layout from centring it.
    narrow->setFixedSize(560, 260);
    layout->addWidget(narrow, 0, Qt::AlignLeft);
    return page;
}

// The simplified ribbon, and a picture of a ribbon with its key tips: the
// tips are windows of their own, so the picture puts them over the window.
QWidget *createRibbonModesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Simplified ribbon, one row of controls:")));
    RibbonMainWindow *simplified = createRibbonWindow(QStringLiteral("Document - simplified"));
    // Switched after the window has been filled with the same pages as the others, so the two
    // modes can be compared on equal content.
    simplified->ribbonBar()->setSimplifiedMode(true);
    simplified->setFixedSize(1000, 200);
    layout->addWidget(simplified, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(QStringLiteral("After pressing and releasing Alt, key tips over tabs and quick access buttons:")));
    RibbonMainWindow *keys = createRibbonWindow(QStringLiteral("Document - key tips"));
    keys->setFixedSize(1000, 260);
    layout->addWidget(keys, 0, Qt::AlignLeft);
    auto *picture = new QLabel;
    // The same size as the window it will replace, so the page does not shift when the two are
    // swapped. It starts hidden and takes no room in the layout until then.
    picture->setFixedSize(1000, 260);
    picture->hide();
    layout->addWidget(picture, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Pictured as soon as the window is laid out, rather than after a delay:
    // whoever works the page from then on finds it the same every time.
    runAfterFirstShow(keys, [keys, picture] {
        RibbonBar *bar = keys->ribbonBar();
        // Both events live on the stack, which is fine because sendEvent() delivers them before it
        // returns and does not take ownership. The release carries no modifier, as Alt is already
        // up by then.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QApplication::sendEvent(bar, &release);
        // Taken after the key events, so the ribbon is pictured in the state they left it in. The
        // tips are missing from this grab and are painted onto it one by one below.
        QPixmap shot = keys->grab();
        QPainter painter(&shot);
        const QList<RibbonKeyTip *> tips = bar->findChildren<RibbonKeyTip *>();
        for (RibbonKeyTip *tip : tips) {
            // Only tips on screen are drawn. Their position is global, so it is converted to the
            // window's coordinates: a tip at (340, 250) over a window at (300, 200) is painted at
            // (40, 50).
            if (tip->isVisible())
                painter.drawPixmap(keys->mapFromGlobal(tip->geometry().topLeft()), tip->grab());
        }
        // Ended before the label takes the pixmap, so that the tips are all in it.
        painter.end();
        picture->setPixmap(shot);
        picture->show();
        // Comes last, since grabbing the window and testing which tips are visible both need it on
        // screen. From here on the page shows only the picture, which does not react to input.
        keys->hide();
    });
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("ribbon", "Ribbon", 50, createRibbonPage);
// A separate entry with its own windows, so the modes page does not depend on whether the first
// ribbon page was ever opened.
ORVANE_GALLERY_PAGE("ribbon-modes", "Ribbon modes and key tips", 51, createRibbonModesPage);
