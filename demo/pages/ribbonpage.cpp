// The ribbon: a ribbon main window with three pages and a contextual tab,
// shown twice, at the page's width and at a narrow width where the fitting
// reduces and collapses groups.
#include "../gallery.h"

#include "ribbonbar.h"
#include "ribbonbuttoncontrols.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonquickaccessbar.h"
#include "ribbonpage.h"
#include "ribbonwidgetcontrols.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

QIcon letterIcon(const QColor &color, QChar letter)
{
    QIcon icon;
    for (int size : { 16, 32 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size * 5 / 8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(letter));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QMenu *menuWith(QWidget *parent, const QStringList &entries)
{
    auto *menu = new QMenu(parent);
    for (const QString &entry : entries)
        menu->addAction(entry);
    return menu;
}

void fillHome(RibbonPage *page)
{
    const QColor orange(0xC4, 0x6A, 0x1B), grey(0x5B, 0x5B, 0x5B), blue(0x0F, 0x6C, 0xBD);
    const QColor green(0x10, 0x7C, 0x10), purple(0x87, 0x64, 0xB8), gold(0xC1, 0x9C, 0x00);

    RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(letterIcon(orange, QLatin1Char('P')), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon,
                         menuWith(clipboard, { QStringLiteral("Paste"), QStringLiteral("Paste Special...") }),
                         QToolButton::MenuButtonPopup);
    clipboard->addAction(letterIcon(grey, QLatin1Char('X')), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(letterIcon(blue, QLatin1Char('C')), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(letterIcon(gold, QLatin1Char('F')), QStringLiteral("Format Painter"), Qt::ToolButtonTextBesideIcon);
    clipboard->setOptionButtonVisible(true);

    RibbonGroup *font = page->addGroup(QStringLiteral("Font"));
    auto *face = new RibbonComboBoxControl;
    face->widget()->addItems({ QStringLiteral("Segoe UI"), QStringLiteral("Calibri"), QStringLiteral("Cambria") });
    face->widget()->setMinimumWidth(120);
    font->addControl(face);
    auto *sizeEdit = new RibbonLineEditControl;
    sizeEdit->widget()->setText(QStringLiteral("11"));
    sizeEdit->widget()->setMaximumWidth(48);
    font->addControl(sizeEdit);
    font->addAction(letterIcon(grey, QLatin1Char('B')), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    font->addAction(letterIcon(grey, QLatin1Char('I')), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    font->addAction(letterIcon(grey, QLatin1Char('U')), QStringLiteral("Underline"), Qt::ToolButtonIconOnly);
    font->setOptionButtonVisible(true);

    RibbonGroup *paragraph = page->addGroup(QStringLiteral("Paragraph"));
    const QStringList paragraphs = { QStringLiteral("Bullets"), QStringLiteral("Numbering"), QStringLiteral("Align Left"),
                                     QStringLiteral("Center"), QStringLiteral("Align Right"), QStringLiteral("Justify") };
    for (const QString &text : paragraphs)
        paragraph->addAction(letterIcon(purple, text.at(0)), text, Qt::ToolButtonTextBesideIcon);

    RibbonGroup *styles = page->addGroup(QStringLiteral("Styles"));
    for (const QString &text : { QStringLiteral("Normal"), QStringLiteral("Heading 1"), QStringLiteral("Title") })
        styles->addAction(letterIcon(green, text.at(0)), text, Qt::ToolButtonTextUnderIcon);
    // Large or collapsed, nothing in between.
    styles->setSizeDefinition(RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupPopup);
    styles->setIcon(letterIcon(green, QLatin1Char('A')));

    RibbonGroup *editing = page->addGroup(QStringLiteral("Editing"));
    editing->addAction(letterIcon(blue, QLatin1Char('F')), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon,
                       menuWith(editing, { QStringLiteral("Find"), QStringLiteral("Advanced Find...") }),
                       QToolButton::MenuButtonPopup);
    editing->addAction(letterIcon(blue, QLatin1Char('R')), QStringLiteral("Replace"), Qt::ToolButtonTextUnderIcon);
    editing->addAction(letterIcon(blue, QLatin1Char('S')), QStringLiteral("Select"), Qt::ToolButtonTextUnderIcon,
                       menuWith(editing, { QStringLiteral("Select All"), QStringLiteral("Select Objects") }),
                       QToolButton::InstantPopup);
}

void fillOther(RibbonPage *page, const QColor &color, const QStringList &groups)
{
    for (const QString &title : groups) {
        RibbonGroup *group = page->addGroup(title);
        for (int i = 0; i < 3; ++i)
            group->addAction(letterIcon(color, title.at(0)), QStringLiteral("%1 %2").arg(title).arg(i + 1),
                             i == 0 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    }
}

RibbonMainWindow *createRibbonWindow(const QString &caption)
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    window->setWindowTitle(caption);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    bar->beginUpdate();
    fillHome(bar->addPage(QStringLiteral("Home")));
    fillOther(bar->addPage(QStringLiteral("Insert")), QColor(0x0F, 0x6C, 0xBD),
              { QStringLiteral("Tables"), QStringLiteral("Pictures"), QStringLiteral("Links") });
    fillOther(bar->addPage(QStringLiteral("View")), QColor(0x5B, 0x5B, 0x5B),
              { QStringLiteral("Views"), QStringLiteral("Zoom"), QStringLiteral("Window") });
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextGroupName(QStringLiteral("table"));
    design->setContextColor(Orvane::ContextColorGreen);
    fillOther(design, QColor(113, 190, 89), { QStringLiteral("Table Styles"), QStringLiteral("Borders") });
    bar->endUpdate();
    bar->quickAccessBar()->addAction(letterIcon(QColor(0x10, 0x7C, 0x10), QLatin1Char('S')), QStringLiteral("Save"));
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
    layout->addWidget(wide, 1);
    layout->addWidget(new QLabel(QStringLiteral("At 560 pixels, groups reduced and one collapsed by fitting:")));
    RibbonMainWindow *narrow = createRibbonWindow(QStringLiteral("Document - narrow"));
    narrow->setFixedSize(560, 260);
    layout->addWidget(narrow, 0, Qt::AlignLeft);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("ribbon", "Ribbon", 50, createRibbonPage);
