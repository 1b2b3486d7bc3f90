// The ribbon section of the style page: every ribbon element the style
// engine draws, from hand-built options, in its states. The ribbon widgets
// live in another library; the style tells ribbon widgets by class name, so
// small stand-ins named like them carry the options' widget here.
#include "stylepage_sections.h"
#include "stylesamples.h"

#include "backstagebuttonstyleoption.h"
#include "commonstyle.h"
#include "ribboncontextualtaboption.h"
#include "ribbongalleryitemstyleoption.h"
#include "ribbongroupstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "ribbonsystembuttonstyleoption.h"
#include "ribbonsystemmenustyleoption.h"
#include "ribbonsystempageoption.h"
#include "styleoptionmenuscrollitem.h"
#include "textstyleoption.h"
#include "titlebarstyleoption.h"

#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

// Named as the ribbon library's classes, which the style recognises.
class RibbonButton : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class RibbonSystemMenu : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class RibbonPageSystemPopup : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Also parent to the scroll and popup buttons that the sheet creates, so the widget tree under a
// gallery exists when the style is handed one of those buttons.
class RibbonGallery : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Shared by the contextual tabs and the header above them, so the tabs and their header are given
// the same colour.
const QColor contextGreen(113, 190, 89);

// A command of a menu sample.
struct Command
{
    // May contain an ampersand marking the mnemonic letter. Separators leave both this and the
    // icon empty.
    QString text;
    QIcon icon;
    // Handed to the style unchanged, so a command is disabled simply by leaving out State_Enabled;
    // nothing adds that flag later.
    QStyle::State state;
    // Also decides the row height in both menu loops, where a separator gets a much lower row than
    // a command.
    QStyleOptionMenuItem::MenuItemType type;
};

// A single widget that paints all samples itself. Its child widgets are never shown: they exist so
// that draw calls can pass a widget of the right class, title or property along with the option.
// All positions are fixed numbers, so no layout takes part.
class RibbonSheet : public QWidget
{
public:
    // The initialisers run in the order the members are declared, not in the order written here.
    // The gallery has to exist before the three buttons that take it as parent, so keep both
    // orders in step.
    explicit RibbonSheet(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_button(new RibbonButton(this))
        , m_systemMenu(new RibbonSystemMenu(this))
        , m_pagePopup(new RibbonPageSystemPopup(this))
        , m_recentList(new QWidget(this))
        , m_gallery(new RibbonGallery(this))
        , m_scrollUp(new QWidget(m_gallery))
        , m_scrollDown(new QWidget(m_gallery))
        , m_popup(new QWidget(m_gallery))
    {
        // Children created before their parent is shown would appear with it, and with no geometry
        // set they would cover the sheet's top left corner. The three gallery buttons need no call
        // of their own because they stay invisible with the hidden gallery. The casts give the
        // braced list one element type; without them the loop would not compile.
        for (QWidget *w : { static_cast<QWidget *>(m_button), static_cast<QWidget *>(m_systemMenu),
                            static_cast<QWidget *>(m_pagePopup), m_recentList, static_cast<QWidget *>(m_gallery) })
            w->hide();
        // The list is later drawn from a plain QStyleOption, which has no text field, so a title
        // can reach the style only through the widget.
        m_recentList->setWindowTitle(QStringLiteral("Recent Documents"));
        // The three buttons are plain QWidgets, and paintGallery gives them options that differ
        // just in state. These properties on the widget are what tells one from another, so they
        // must be set before the first paint.
        m_scrollUp->setProperty("ScrollUpButtonGallery", true);
        m_scrollDown->setProperty("ScrollDownButtonGallery", true);
        m_popup->setProperty("PopupButtonGallery", true);
        // The icons are built once here and reused on each repaint. Several stand in for unrelated
        // commands further down: the P icon also serves New and Quick Print, and the C icon serves
        // Share, Info and Export.
        m_paste = letterIcon(QColor(0xC4, 0x6A, 0x1B), QLatin1Char('P'));
        m_cut = letterIcon(QColor(0x5B, 0x5B, 0x5B), QLatin1Char('X'));
        m_copy = letterIcon(QColor(0x0F, 0x6C, 0xBD), QLatin1Char('C'));
        m_styles = letterIcon(QColor(0x87, 0x64, 0xB8), QLatin1Char('A'));
        m_open = letterIcon(QColor(0xC1, 0x9C, 0x00), QLatin1Char('O'));
        m_save = letterIcon(QColor(0x10, 0x7C, 0x10), QLatin1Char('S'));
        m_print = letterIcon(QColor(0x4A, 0x4A, 0x8A), QLatin1Char('R'));
        // Positions do not adapt to the widget's size, so a smaller sheet would cut samples off.
        // Inside a constructor the virtual call resolves to this class's own sizeHint(), which is
        // the one wanted.
        setMinimumSize(sizeHint());
    }

    // Has to cover the furthest sample in each direction. The ribbon and the backstage frame start
    // at x 10 and are 940 wide, ending at 950; the backstage frame starts at y 820 and is 170
    // high, ending at 990. Enlarge this when a section grows or moves.
    QSize sizeHint() const override { return QSize(980, 1010); }

protected:
    // Repaints the whole sheet whatever region was asked for. Each origin is the top left of a
    // section's samples, with the heading placed above it, so a section must end early enough to
    // leave room for the next heading. The ribbon page, for example, ends at 24 + 47 + 130 = 201,
    // and the next heading has its baseline at 232.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Comes first because the samples are painted over it.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        paintRibbon(&painter, QPoint(10, 24));
        paintButtons(&painter, QPoint(10, 240));
        paintSmallParts(&painter, QPoint(10, 410));
        paintGallery(&painter, QPoint(560, 410));
        paintSystemMenu(&painter, QPoint(10, 540));
        paintBackstage(&painter, QPoint(10, 820));
    }

private:
    // Takes sheet coordinates, so it must be called before a section translates the painter. The
    // point given to drawText is the baseline: an origin at y 24 puts the text's baseline at 16.
    // The save and restore pair keeps the bold font and the pen from leaking into the samples that
    // follow.
    void heading(QPainter *painter, const QPoint &origin, const QString &text) const
    {
        painter->save();
        QFont font = painter->font();
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(QPoint(origin.x(), origin.y() - 8), text);
        painter->restore();
    }

    void caption(QPainter *painter, const QRect &rect, const QString &text) const
    {
        paintCaption(painter, rect, text, palette().color(QPalette::Dark));
    }

    // Builds the common option for a ribbon button. The rect starts at 0,0 because
    // drawRibbonButton supplies the position, and the fields are assigned after prepareSample so
    // that the values given here win. The state is taken as a whole, so a caller that omits
    // State_Enabled gets a disabled button.
    QStyleOptionToolButton toolButton(const QSize &size, Qt::ToolButtonStyle buttonStyle, const QIcon &icon,
                                      const QString &text, QStyle::State state) const
    {
        QStyleOptionToolButton option;
        prepareSample(option, m_button);
        option.rect = QRect(QPoint(0, 0), size);
        option.toolButtonStyle = buttonStyle;
        option.icon = icon;
        // Large buttons, with the text under the icon, get a 32 pixel icon; the other styles get
        // 16.
        option.iconSize = buttonStyle == Qt::ToolButtonTextUnderIcon ? QSize(32, 32) : QSize(16, 16);
        option.text = text;
        option.font = font();
        option.state = state;
        // Describes a button with a single part. Callers that want a split button add
        // SC_ToolButtonMenu to this and also set the Menu feature.
        option.subControls = QStyle::SC_ToolButton;
        return option;
    }

    void drawRibbonButton(QPainter *painter, const QPoint &origin, const QStyleOptionToolButton &option) const
    {
        // The ribbon elements are CommonStyle's own enumerators. The cast lets them pass through
        // the plain QStyle interface, so no pointer to CommonStyle is needed; the same pattern is
        // used for every custom element, metric and sub-element in this class.
        paintAt(painter, origin, [&] {
            style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, painter,
                                        m_button);
        });
    }

    // The bar: system button, tabs with a contextual group, the page frame
    // with two groups, a collapsed group and a key tip.
    void paintRibbon(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("Ribbon bar: tabs, page frame, groups, key tips"));
        const QStyle *s = style();
        const int width = 940;
        // The 22 pixels above the tabs hold the contextual header. The tabs then cover rows 22 to
        // 47, and the page starts on row 47, sharing one row with them.
        const int tabTop = 22;
        const int tabHeight = 26;
        painter->save();
        // From here until the matching restore, positions are relative to the ribbon's top left.
        // The heading was drawn before this because it expects sheet coordinates.
        painter->translate(origin);

        RibbonStyleOption bar;
        prepareSample(bar, this);
        // Spans both the header strip and the tab row, 48 pixels in all, so it has to be drawn
        // before the tabs and the system button.
        bar.rect = QRect(0, 0, width, tabTop + tabHeight);
        s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &bar, painter, this);

        RibbonSystemButtonStyleOption system;
        // Copies the base fields prepared for the bar instead of calling prepareSample again. The
        // bar's rect comes along and is replaced on the next line. The palette change below must
        // stay after this assignment, or it would be overwritten.
        static_cast<QStyleOption &>(system) = bar;
        // Two pixels lower than the tab row and painted one pixel down, which leaves one free row
        // above and one below the button.
        system.rect = QRect(0, 0, 56, tabHeight - 2);
        system.text = QStringLiteral("File");
        system.toolButtonStyle = Qt::ToolButtonTextOnly;
        system.state = QStyle::State_Enabled;
        system.palette.setColor(QPalette::ButtonText, Qt::white);
        paintAt(painter, QPoint(0, tabTop + 1), [&] {
            s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &system, painter,
                                  nullptr);
        });

        struct Tab
        {
            QString text;
            QStyle::State state;
            bool contextual;
        };
        const QStyle::State enabled = QStyle::State_Enabled;
        // The two contextual tabs must stay at indexes 5 and 6, because the loop compares against
        // these numbers to mark the first and last tab of the group. Inserting a tab before them
        // means changing both comparisons.
        const Tab tabs[] = {
            { QStringLiteral("Home"), enabled | QStyle::State_Selected, false },
            { QStringLiteral("Insert"), enabled | QStyle::State_MouseOver, false },
            { QStringLiteral("Layout"), enabled, false },
            { QStringLiteral("Review"), enabled | QStyle::State_Small, false },
            { QStringLiteral("View"), enabled | QStyle::State_Small, false },
            { QStringLiteral("Design"), enabled, true },
            { QStringLiteral("Format"), enabled, true },
        };
        // Starts ten pixels after the 56 pixel wide system button.
        int x = 66;
        QRect selected;
        QRect contextual;
        // Lays the tabs out from left to right and, on the way, records two rectangles needed
        // later: the area above the contextual tabs and the position of the selected tab.
        for (size_t i = 0; i < sizeof(tabs) / sizeof(tabs[0]); ++i) {
            const Tab &tab = tabs[i];
            RibbonOptionHeaderStyleOption option;
            prepareSample(option, this);
            // qstyleoption_cast refuses an option whose version is lower than that of the class it
            // is cast to, so the option carries its own class's version.
            option.version = RibbonOptionHeaderStyleOption::Version;
            // With centred text, the extra 26 pixels leave 13 on each side.
            const int tabWidth = fontMetrics().horizontalAdvance(tab.text) + 26;
            option.rect = QRect(0, 0, tabWidth, tabHeight);
            option.state = tab.state;
            option.text = tab.text;
            option.textAlignment = Qt::AlignCenter;
            if (tab.contextual) {
                option.contextColor = contextGreen;
                option.firstContextTab = i == 5;
                option.lastContextTab = i == 6;
                // Unites the strips above the contextual tabs, including the gap between them. The
                // rectangle starts null, and uniting with a null rectangle gives the other one.
                // With tabs 60 and 70 wide at x 400 and 462, the result starts at 400 and is 132
                // wide.
                contextual |= QRect(x, 0, tabWidth, tabTop);
            }
            if (tab.state & QStyle::State_Selected)
                selected = QRect(x, tabTop, tabWidth, tabHeight);
            // The label is a separate element and is drawn second, so that it lies on top of the
            // tab.
            paintAt(painter, QPoint(x, tabTop), [&] {
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, painter, this);
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabShapeLabel), &option, painter, this);
            });
            x += tabWidth + 2;
        }

        // Can be drawn only after the loop, when the united rectangle covers both contextual tabs.
        // The rect takes just its size; its position goes to paintAt.
        RibbonContextualTabOption header;
        prepareSample(header, this);
        header.rect = QRect(QPoint(0, 0), contextual.size());
        header.text = QStringLiteral("Table Tools");
        header.font = font();
        header.color = contextGreen;
        paintAt(painter, contextual.topLeft(), [&] {
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &header, painter, this);
        });

        // The page, open under the selected tab.
        const int pageTop = tabTop + tabHeight - 1;
        RibbonStyleOption page;
        prepareSample(page, this);
        // Holds a group 124 pixels high with three pixels free above and below it, so a change to
        // the group height has to be matched here.
        page.rect = QRect(0, 0, width, 130);
        page.gapSide = 1;
        // Given in the page's own coordinates. The page starts at the ribbon's left edge, so the
        // tab's x can be used unchanged, while y becomes 0: the one pixel high strip lies on the
        // row that page and tabs share.
        page.currentTabRect = QRect(selected.left(), 0, selected.width(), 1);
        paintAt(painter, QPoint(0, pageTop), [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarFrame), &page, painter, this);
        });

        const int groupTop = pageTop + 3;
        // Positions inside the lambda are relative to the group. Paste at 4,2 lands on the sheet
        // at x 10 + 4 + 4 = 18 and y 24 + 50 + 2 = 76.
        paintGroup(painter, QPoint(4, groupTop), 170, QStringLiteral("Clipboard"), [&] {
            QStyleOptionToolButton paste = toolButton(QSize(52, 96), Qt::ToolButtonTextUnderIcon, m_paste,
                                                      QStringLiteral("Paste"), enabled | QStyle::State_MouseOver);
            // A split button takes three settings: the feature, the extra sub-control, and the
            // active sub-control that says which half the mouse is over. State_MouseOver alone
            // covers the whole button and does not name a half.
            paste.features = QStyleOptionToolButton::Menu;
            paste.subControls |= QStyle::SC_ToolButtonMenu;
            paste.activeSubControls = QStyle::SC_ToolButtonMenu;
            drawRibbonButton(painter, QPoint(4, 2), paste);
            const QStyle::State flat = enabled | QStyle::State_AutoRaise;
            drawRibbonButton(painter, QPoint(60, 4), toolButton(QSize(96, 24), Qt::ToolButtonTextBesideIcon, m_cut,
                                                                QStringLiteral("Cut"), flat | QStyle::State_MouseOver));
            drawRibbonButton(painter, QPoint(60, 30), toolButton(QSize(96, 24), Qt::ToolButtonTextBesideIcon, m_copy,
                                                                 QStringLiteral("Copy"), flat));
            QStyleOptionToolButton format = toolButton(QSize(96, 24), Qt::ToolButtonTextBesideIcon, m_styles,
                                                       QStringLiteral("Format"), flat);
            // HasMenu marks a button that has a menu without splitting it, so the sub-controls
            // stay as toolButton set them.
            format.features = QStyleOptionToolButton::HasMenu;
            drawRibbonButton(painter, QPoint(60, 56), format);
        });
        // Starts four pixels after the Clipboard group, which ends at 4 + 170 = 174. The four 26
        // pixel buttons stand 28 apart and end at 114, inside the width of 120. They show, in
        // turn, the checked, hovered, pressed and disabled states; the last is disabled because
        // its state lacks State_Enabled.
        paintGroup(painter, QPoint(178, groupTop), 120, QStringLiteral("Font"), [&] {
            const QStyle::State flat = enabled | QStyle::State_AutoRaise;
            drawRibbonButton(painter, QPoint(4, 4), toolButton(QSize(26, 24), Qt::ToolButtonIconOnly,
                                                               letterIcon(Qt::black, QLatin1Char('B')), QString(),
                                                               flat | QStyle::State_On));
            drawRibbonButton(painter, QPoint(32, 4), toolButton(QSize(26, 24), Qt::ToolButtonIconOnly,
                                                                letterIcon(Qt::black, QLatin1Char('I')), QString(),
                                                                flat | QStyle::State_MouseOver));
            drawRibbonButton(painter, QPoint(60, 4), toolButton(QSize(26, 24), Qt::ToolButtonIconOnly,
                                                                letterIcon(Qt::black, QLatin1Char('U')), QString(),
                                                                flat | QStyle::State_Sunken | QStyle::State_MouseOver));
            drawRibbonButton(painter, QPoint(88, 4), toolButton(QSize(26, 24), Qt::ToolButtonIconOnly,
                                                                letterIcon(Qt::black, QLatin1Char('S')), QString(),
                                                                QStyle::State_AutoRaise));
            // A key tip over the bold button.
            TextStyleOption tip;
            // Drawn after the buttons because it overlaps them: the tip begins at y 24, while the
            // bold button reaches down to 28.
            prepareSample(tip, this);
            tip.rect = QRect(0, 0, 18, 18);
            tip.text = QStringLiteral("1");
            paintAt(painter, QPoint(10, 24), [&] {
                style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonKeyTip), &tip, painter, this);
            });
        });

        // A group too narrow for its controls, collapsed to one button.
        RibbonGroupStyleOption reduced;
        prepareSample(reduced, this);
        reduced.text = QStringLiteral("Paragraph Styles");
        reduced.icon = m_styles;
        reduced.iconSize = QSize(16, 16);
        // The width of 10 is provisional and is replaced by the style's metric just below; the
        // height matches that of the full groups.
        reduced.rect = QRect(0, 0, 10, 124);
        // The option itself is passed to the metric, so text, icon and icon size must be set
        // before this query for the style to be able to measure them.
        reduced.rect.setWidth(
            s->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonReducedGroupWidth), &reduced, this));
        paintAt(painter, QPoint(306, groupTop), [&] {
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &reduced, painter, this);
        });
        // The measured width depends on the style, so the caption and the second collapsed group
        // are placed from this edge instead of at fixed positions. The caption ends 116 pixels to
        // the right of it, and the next group begins at 120.
        const int reducedRight = 306 + reduced.rect.width();
        caption(painter, QRect(reducedRight + 6, groupTop + 10, 110, 60), QStringLiteral("collapsed group, reduced to its button"));

        // A second collapsed group, hovered.
        reduced.state |= QStyle::State_MouseOver;
        reduced.text = QStringLiteral("Editing");
        reduced.icon = m_print;
        reduced.rect.setWidth(
            s->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonReducedGroupWidth), &reduced, this));
        paintAt(painter, QPoint(reducedRight + 120, groupTop), [&] {
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &reduced, painter, this);
        });

        // Scroll buttons at the page's ends when the groups do not fit.
        QStyleOptionToolButton scroll;
        prepareSample(scroll, this);
        // Placed at width - 14, the 12 pixel button ends two pixels inside the page's right edge.
        // Just the right-hand button is drawn, over the page and after the groups.
        scroll.rect = QRect(0, 0, 12, 124);
        scroll.arrowType = Qt::RightArrow;
        scroll.state = enabled | QStyle::State_MouseOver;
        paintAt(painter, QPoint(width - 14, groupTop), [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonGroupScrollButton), &scroll, painter, this);
        });
        // Ends the translation made at the top; without it the following sections would be shifted
        // by the ribbon's origin.
        painter->restore();
    }

    // One group: its controls, caption with the option button, separator.
    void paintGroup(QPainter *painter, const QPoint &origin, int width, const QString &text,
                    const std::function<void()> &controls) const
    {
        const QStyle *s = style();
        // The callback runs inside paintAt, so the controls it draws share the group's coordinate
        // system. They come first, then caption and option button, and the group frame last, over
        // all of them.
        paintAt(painter, origin, [&] {
            controls();
            RibbonGroupStyleOption group;
            prepareSample(group, this);
            group.rect = QRect(0, 0, width, 124);
            group.text = text;
            // Leaves 104 of the 124 pixels for the controls. The tallest, Paste, starts at 2 and
            // is 96 high, so it ends at 98, above the caption.
            group.captionHeight = 20;
            group.captionIndent = 16;
            group.textAlignment = Qt::AlignCenter;
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &group, painter, this);
            QStyleOption launcher;
            prepareSample(launcher, this);
            launcher.rect = QRect(0, 0, 14, 14);
            launcher.state = QStyle::State_Enabled;
            // Nested in the group's own offset, so this is relative to the group. The 14 pixel
            // button sits four pixels from the right and bottom edges, within the caption's
            // height: it covers rows 106 to 119, and the caption starts at 104.
            paintAt(painter, QPoint(width - 18, 124 - 18), [&] {
                s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonOptionButton), &launcher, painter,
                                 this);
            });
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonFrameGroup), &group, painter, this);
        });
    }

    // Ribbon buttons in their states: large, split and small.
    void paintButtons(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("Ribbon buttons in their states"));
        const QStyle::State enabled = QStyle::State_Enabled;
        // The plain samples use this base and the split ones use the enabled state without
        // State_AutoRaise, so the split ones do not ask for an auto-raised look.
        const QStyle::State flat = enabled | QStyle::State_AutoRaise;
        struct Sample
        {
            QString label;
            QStyle::State state;
            bool split;
            // The part under the mouse or pressed. It stays empty for samples without interaction,
            // including the checked ones that are not hovered.
            QStyle::SubControls active;
        };
        // State and active part have to agree for a sample to show what its label says. The two
        // hovered split samples share the same state and differ only in the active part, and the
        // open menu adds State_Sunken to the menu part.
        const Sample samples[] = {
            { QStringLiteral("normal"), flat, false, {} },
            { QStringLiteral("hovered"), flat | QStyle::State_MouseOver, false, QStyle::SC_ToolButton },
            { QStringLiteral("pressed"), flat | QStyle::State_MouseOver | QStyle::State_Sunken, false, QStyle::SC_ToolButton },
            { QStringLiteral("checked"), flat | QStyle::State_On, false, {} },
            { QStringLiteral("checked, hovered"), flat | QStyle::State_On | QStyle::State_MouseOver, false,
              QStyle::SC_ToolButton },
            { QStringLiteral("disabled"), QStyle::State_AutoRaise, false, {} },
            { QStringLiteral("split, button part hovered"), enabled | QStyle::State_MouseOver, true, QStyle::SC_ToolButton },
            { QStringLiteral("split, menu part hovered"), enabled | QStyle::State_MouseOver, true, QStyle::SC_ToolButtonMenu },
            { QStringLiteral("split, menu open"), enabled | QStyle::State_MouseOver | QStyle::State_Sunken, true,
              QStyle::SC_ToolButtonMenu },
            { QStringLiteral("split, checked"), enabled | QStyle::State_On, true, {} },
        };
        int x = origin.x();
        for (const Sample &sample : samples) {
            QStyleOptionToolButton option = toolButton(QSize(62, 96), Qt::ToolButtonTextUnderIcon, m_save,
                                                       QStringLiteral("Save As"), sample.state);
            option.activeSubControls = sample.active;
            // Both the feature and the sub-control are needed: one declares the menu, the other
            // makes its part available for drawing.
            if (sample.split) {
                option.features = QStyleOptionToolButton::Menu;
                option.subControls |= QStyle::SC_ToolButtonMenu;
            }
            drawRibbonButton(painter, QPoint(x, origin.y()), option);
            // The caption is wider than the button but has the same centre: the button's is at x +
            // 31, and the caption's at x - 8 + 39. At 78 wide with a step of 80, neighbouring
            // captions stay two pixels apart.
            caption(painter, QRect(x - 8, origin.y() + 100, 78, 40), sample.label);
            x += 80;
        }
        // Small buttons: text beside icon with a menu, icon only.
        QStyleOptionToolButton small = toolButton(QSize(110, 24), Qt::ToolButtonTextBesideIcon, m_open, QStringLiteral("Open"),
                                                  flat | QStyle::State_MouseOver);
        // The same split setup as for the large buttons. This one stands where the loop stopped,
        // at x 10 + 10 * 80 = 810, and ends at 920, within the sheet.
        small.features = QStyleOptionToolButton::Menu;
        small.subControls |= QStyle::SC_ToolButtonMenu;
        small.activeSubControls = QStyle::SC_ToolButtonMenu;
        drawRibbonButton(painter, QPoint(x, origin.y() + 4), small);
        caption(painter, QRect(x, origin.y() + 30, 110, 40), QStringLiteral("small split, menu part hovered"));
    }

    // Key tips, the zoom slider's buttons, the quick-access customise
    // button, a popup's size grip and the title row.
    void paintSmallParts(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("Key tips, slider, customise button, size grip, title row"));
        const QStyle *s = style();
        // Runs along the row as a cursor. Each kind of sample moves it on, and the captions are
        // placed by counting back from it, so a changed width or step also affects the caption
        // after it.
        int x = origin.x();
        const int y = origin.y();
        for (const QString &key : { QStringLiteral("H"), QStringLiteral("N"), QStringLiteral("FP") }) {
            TextStyleOption tip;
            prepareSample(tip, this);
            // The width follows the key text, with ten pixels added, so a two-letter tip such as
            // FP comes out wider than a single letter.
            tip.rect = QRect(0, 0, fontMetrics().horizontalAdvance(key) + 10, 20);
            tip.text = key;
            paintAt(painter, QPoint(x, y), [&] {
                s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonKeyTip), &tip, painter, this);
            });
            x += tip.rect.width() + 8;
        }
        // Spans from the first tip to the cursor, and therefore has to be drawn before the cursor
        // moves on.
        caption(painter, QRect(origin.x(), y + 24, x - origin.x(), 30), QStringLiteral("key tips"));

        x += 20;
        for (const bool minus : { true, false }) {
            QStyleOption button;
            prepareSample(button, this);
            button.rect = QRect(0, 0, 18, 18);
            button.state = QStyle::State_Enabled | (minus ? QStyle::State_None : QStyle::State_MouseOver);
            // The two buttons have the same kind of option, and its direction is what marks one as
            // minus and the other as plus. It does not describe the layout of the page. The minus
            // button is shown idle and the plus button hovered.
            button.direction = minus ? Qt::RightToLeft : Qt::LeftToRight;
            paintAt(painter, QPoint(x, y + 1), [&] {
                s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &button, painter, this);
            });
            x += 22;
        }
        // Two steps of 22 leave the cursor 44 pixels past the first button, so going back 54
        // starts the caption ten pixels to the left of it.
        caption(painter, QRect(x - 54, y + 24, 64, 30), QStringLiteral("zoom"));

        x += 20;
        for (const bool hovered : { false, true }) {
            QStyleOption button;
            prepareSample(button, this);
            button.rect = QRect(0, 0, 16, 22);
            button.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            paintAt(painter, QPoint(x, y), [&] {
                s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolCustomizeButton), &button, painter,
                                 this);
            });
            x += 22;
        }
        // The same arithmetic as for the zoom caption, since these buttons also advance by 22
        // each.
        caption(painter, QRect(x - 54, y + 24, 70, 30), QStringLiteral("customise"));

        x += 24;
        QStyleOptionSizeGrip grip;
        prepareSample(grip, this);
        grip.rect = QRect(0, 0, 60, 14);
        paintAt(painter, QPoint(x, y + 4), [&] {
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_OfficePopupSizeGrip), &grip, painter, this);
        });
        caption(painter, QRect(x, y + 24, 60, 30), QStringLiteral("size grip"));

        // The title row: a caption button and the window caption.
        const int rowY = y + 62;
        // The row's background goes first; the caption buttons and the title are then painted on
        // top of it at the same height.
        RibbonStyleOption row;
        prepareSample(row, this);
        row.rect = QRect(0, 0, 520, 28);
        paintAt(painter, QPoint(origin.x(), rowY), [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &row, painter, this);
        });
        for (const bool hovered : { false, true }) {
            QStyleOptionTitleBar button;
            prepareSample(button, this);
            button.rect = QRect(0, 0, 80, 28);
            button.icon = m_print;
            button.text = hovered ? QStringLiteral("Share") : QStringLiteral("Print");
            button.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            // The buttons cover x 4 to 84 and 90 to 170 within the row.
            paintAt(painter, QPoint(origin.x() + (hovered ? 90 : 4), rowY), [&] {
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &button, painter, this);
            });
        }
        TitleBarStyleOption title;
        prepareSample(title, this);
        title.rect = QRect(0, 0, 520, 28);
        title.text = QStringLiteral("Quarterly Report.docx - Editor");
        // The option's rect spans the whole row, while this confines the text to the free part: it
        // starts ten pixels after the second button and ends ten before the row's right edge.
        title.captionRect = QRect(180, 0, 330, 28);
        title.captionAlignment = Qt::AlignCenter | Qt::TextSingleLine;
        title.captionFont = font();
        paintAt(painter, QPoint(origin.x(), rowY), [&] {
            s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &title, painter, this);
        });
        caption(painter, QRect(origin.x(), rowY + 32, 520, 20), QStringLiteral("title row: caption buttons and the caption"));
    }

    // An in-ribbon gallery with its scroll and popup buttons.
    void paintGallery(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("Gallery"));
        const QStyle *s = style();
        const int itemSide = 40;
        QStyleOptionFrame frame;
        prepareSample(frame, m_gallery);
        // Five columns and two rows of 40 pixel items, a 20 pixel heading and a one pixel border
        // on each side: 202 by 102. The item positions below rely on this sum.
        frame.rect = QRect(0, 0, 5 * itemSide + 2, 2 * itemSide + 22);
        frame.lineWidth = 1;
        paintAt(painter, origin, [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &frame, painter,
                             m_gallery);
            // This local hides the heading() method inside the lambda, so the section heading has
            // to be drawn outside it, as is done above. Its separator flag marks it as the title
            // row of a group, not as an item that can be picked.
            RibbonGalleryItemStyleOption heading;
            prepareSample(heading, m_gallery);
            heading.separator = true;
            heading.text = QStringLiteral("Theme colours");
            heading.rect = QRect(1, 1, frame.rect.width() - 2, 20);
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &heading, painter, m_gallery);
            const QColor colours[] = { QColor(0xC4, 0x2B, 0x1C), QColor(0xCA, 0x50, 0x10), QColor(0xC1, 0x9C, 0x00),
                                       QColor(0x10, 0x7C, 0x10), QColor(0x03, 0x83, 0x87), QColor(0x0F, 0x6C, 0xBD),
                                       QColor(0x4A, 0x4A, 0x8A), QColor(0x87, 0x64, 0xB8), QColor(0x5B, 0x5B, 0x5B),
                                       QColor(0x00, 0x00, 0x00) };
            // The bound has to match the number of colours above, since the index is used for
            // both. Adding colours also means a higher frame.
            for (int i = 0; i < 10; ++i) {
                RibbonGalleryItemStyleOption item;
                prepareSample(item, m_gallery);
                // Item 7 falls in column 2 of row 1, so its rect starts at 1 + 80 = 81 and 21 + 40
                // = 61. The 21 is the border plus the heading.
                item.rect = QRect(1 + (i % 5) * itemSide, 21 + (i / 5) * itemSide, itemSide, itemSide);
                item.margins = QMargins(6, 6, 6, 6);
                // The size is what the margins leave free: 40 - 6 - 6 = 28. Change it together
                // with the margins and the item side.
                QPixmap swatch(28, 28);
                swatch.fill(colours[i]);
                item.icon = QIcon(swatch);
                item.state = QStyle::State_Enabled;
                // One item in the first row is shown hovered and one in the second row checked, so
                // the two states can be compared with plain neighbours.
                if (i == 2)
                    item.state |= QStyle::State_MouseOver;
                if (i == 6)
                    item.state |= QStyle::State_On;
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &item, painter, m_gallery);
            }
        });
        // The column of buttons at the gallery's right.
        const int buttonHeight = frame.rect.height() / 3;
        // The order is top to bottom, and the index also selects the hovered button, which is the
        // scroll-down one.
        const QWidget *buttons[] = { m_scrollUp, m_scrollDown, m_popup };
        for (int i = 0; i < 3; ++i) {
            QStyleOptionToolButton button;
            prepareSample(button, m_gallery);
            button.rect = QRect(0, 0, 16, buttonHeight);
            button.state = QStyle::State_Enabled | (i == 1 ? QStyle::State_MouseOver : QStyle::State_None);
            // The column begins on the frame's last pixel column, so the two borders coincide
            // instead of doubling.
            paintAt(painter, origin + QPoint(frame.rect.width() - 1, i * buttonHeight), [&] {
                // The option was prepared from the gallery, but the widget passed is the button
                // itself, since its property is what identifies it. Passing the gallery here would
                // make the three calls indistinguishable apart from the state.
                s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonGalleryButton), &button, painter,
                                      buttons[i]);
            });
        }
    }

    // Builds one row for the system menu or the page popup. The menu argument is the widget the
    // option is prepared for, and the same widget has to go into the draw call. The description is
    // left unset; callers that want one set it on the returned option.
    StyleOptionMenuScrollItem menuItem(const QWidget *menu, const QRect &rect, const QString &text,
                                       const QIcon &icon, QStyle::State state,
                                       QStyleOptionMenuItem::MenuItemType type) const
    {
        StyleOptionMenuScrollItem item;
        prepareSample(item, menu);
        item.rect = rect;
        item.text = text;
        item.icon = icon;
        item.state = state;
        item.menuItemType = type;
        item.font = font();
        item.fontMetrics = fontMetrics();
        // The same for each row, whether or not it has an icon, so that an icon column reserved
        // from it has equal width throughout the menu.
        item.maxIconWidth = 32;
        return item;
    }

    // The system button and its menu with the recent documents beside the
    // commands, and a page popup whose commands carry descriptions.
    void paintSystemMenu(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("System button, system menu, recent documents, page popup"));
        const QStyle *s = style();
        const QStyle::State enabled = QStyle::State_Enabled;
        int x = origin.x();
        // The same button twice, first idle and then hovered, with six pixels between the two.
        for (const QStyle::State state : { enabled, enabled | QStyle::State_MouseOver }) {
            RibbonSystemButtonStyleOption button;
            prepareSample(button, this);
            button.rect = QRect(0, 0, 56, 24);
            button.text = QStringLiteral("File");
            button.toolButtonStyle = Qt::ToolButtonTextOnly;
            button.state = state;
            // Changes just this option's palette; the sheet's own palette stays as it is.
            button.palette.setColor(QPalette::ButtonText, Qt::white);
            paintAt(painter, QPoint(x, origin.y()), [&] {
                s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &button, painter,
                                      nullptr);
            });
            x += 62;
        }

        // Eight pixels below the system buttons, which are 24 high.
        const QPoint menuAt(origin.x(), origin.y() + 32);
        RibbonSystemMenuStyleOption menu;
        prepareSample(menu, m_systemMenu);
        menu.rect = QRect(0, 0, 480, 230);
        menu.frameMargins = QMargins(2, 8, 2, 8);
        // The rows drawn below repeat these numbers by hand: they start at x 2 and are 180 wide,
        // like the left margin and the list width. Changing the values here does not move the
        // rows.
        menu.listWidth = 180;
        menu.hasSidePanel = true;
        paintAt(painter, menuAt, [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSystemMenu), &menu, painter, m_systemMenu);
            const Command commands[] = {
                { QStringLiteral("&New"), m_paste, enabled, QStyleOptionMenuItem::Normal },
                { QStringLiteral("&Open..."), m_open, enabled | QStyle::State_Selected, QStyleOptionMenuItem::Normal },
                { QStringLiteral("&Save"), m_save, enabled, QStyleOptionMenuItem::DefaultItem },
                { QString(), QIcon(), enabled, QStyleOptionMenuItem::Separator },
                { QStringLiteral("&Print"), m_print, enabled, QStyleOptionMenuItem::SubMenu },
                { QStringLiteral("Share"), m_copy, QStyle::State_None, QStyleOptionMenuItem::Normal },
            };
            // Starts one pixel below the top margin. Five commands of 40 and one separator of 9
            // bring it to 218, still above the bottom margin, which begins at 222.
            int y = 9;
            for (const Command &command : commands) {
                const int height = command.type == QStyleOptionMenuItem::Separator ? 9 : 40;
                const StyleOptionMenuScrollItem item = menuItem(m_systemMenu, QRect(2, y, 180, height), command.text,
                                                                command.icon, command.state, command.type);
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &item, painter,
                               m_systemMenu);
                y += height;
            }
            // The recent documents beside the commands.
            QStyleOption list;
            prepareSample(list, m_recentList);
            // Placed at x 186, four pixels after the commands, so it ends at 478, just where the
            // menu's right margin begins.
            list.rect = QRect(0, 0, 292, 200);
            paintAt(painter, QPoint(186, 9), [&] {
                s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopupList), &list, painter,
                                 m_recentList);
                const QStringList files = { QStringLiteral("&1 Quarterly Report.docx"), QStringLiteral("&2 Budget 2024.xlsx"),
                                            QStringLiteral("&3 Team Meeting Notes.docx") };
                // The style decides how high the list's caption is, so the files start below the
                // rectangle it reports. The query uses the option in the list's own coordinates,
                // and the result can therefore be used directly within this paintAt.
                const QRect band = s->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &list,
                                                     m_recentList);
                // A separate variable that hides the command column's y; the files count from the
                // top of the list.
                int y = band.bottom() + 4;
                for (int i = 0; i < files.size(); ++i) {
                    QStyleOptionMenuItem file;
                    prepareSample(file, m_recentList);
                    file.rect = QRect(4, y, 280, 24);
                    file.text = files.at(i);
                    // The second file is shown as the selected one, with the others plain.
                    file.state = enabled | (i == 1 ? QStyle::State_Selected : QStyle::State_None);
                    s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysRecentFileItem), &file, painter,
                                   m_recentList);
                    y += 26;
                }
            });
        });

        // A page popup: a caption band and commands with descriptions.
        RibbonSystemPageOption popup;
        prepareSample(popup, m_pagePopup);
        popup.rect = QRect(0, 0, 420, 210);
        popup.caption = QStringLiteral("Preview and print the document");
        // Covers the top 26 pixels of the popup. The first command starts at 30, and the rows are
        // two pixels in from each side.
        popup.captionRect = QRect(0, 0, 420, 26);
        paintAt(painter, QPoint(origin.x() + 510, origin.y() + 32), [&] {
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopup), &popup, painter,
                             m_pagePopup);
            StyleOptionMenuScrollItem print = menuItem(m_pagePopup, QRect(2, 30, 416, 84), QStringLiteral("&Print"), m_print,
                                                       enabled | QStyle::State_Selected, QStyleOptionMenuItem::Normal);
            // Set after menuItem, which does not take a description. These rows are 84 high
            // instead of the 40 used in the system menu, which gives the longer text its space.
            print.description = QStringLiteral("Choose a printer, the number of copies and other printing options before "
                                   "printing.");
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &print, painter, m_pagePopup);
            StyleOptionMenuScrollItem quick = menuItem(m_pagePopup, QRect(2, 116, 416, 84), QStringLiteral("&Quick Print"),
                                                       m_paste, enabled, QStyleOptionMenuItem::Normal);
            // The second row starts at 116, two pixels below the end of the first at 30 + 84 =
            // 114, and ends at 200 within the popup's 210.
            quick.description = QStringLiteral("Send the document straight to the default printer without changes.");
            s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &quick, painter, m_pagePopup);
        });
    }

    // The backstage view: its frame, commands, and large buttons.
    void paintBackstage(QPainter *painter, const QPoint &origin) const
    {
        heading(painter, origin, QStringLiteral("Backstage view"));
        const QStyle *s = style();
        const QStyle::State enabled = QStyle::State_Enabled;
        QStyleOption frame;
        prepareSample(frame, this);
        frame.version = 101;
        frame.rect = QRect(0, 0, 940, 170);
        paintAt(painter, origin, [&] {
            // The frame comes first so that the commands lie on top of it. The large buttons are
            // drawn later, outside this block, and so use sheet coordinates.
            s->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &frame, painter, this);
            // Selection and keyboard focus are shown on different commands, so that the two marks
            // can be told apart. Options has no icon, which shows how a row looks without one.
            const Command commands[] = {
                { QStringLiteral("Info"), m_copy, enabled | QStyle::State_Selected, QStyleOptionMenuItem::Normal },
                { QStringLiteral("&New document"), m_paste, enabled, QStyleOptionMenuItem::Normal },
                { QStringLiteral("Save &As"), m_save, enabled | QStyle::State_HasFocus, QStyleOptionMenuItem::Normal },
                { QString(), QIcon(), enabled, QStyleOptionMenuItem::Separator },
                { QStringLiteral("Options"), QIcon(), enabled, QStyleOptionMenuItem::Normal },
            };
            int y = 6;
            for (const Command &command : commands) {
                QStyleOptionMenuItem item;
                prepareSample(item, this);
                item.rect = QRect(0, y, 200, command.type == QStyleOptionMenuItem::Separator ? 10 : 30);
                item.text = command.text;
                item.icon = command.icon;
                item.state = command.state;
                item.menuItemType = command.type;
                s->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &item, painter, this);
                // Advances by the height actually used plus two. Four commands of 30 and a
                // separator of 10 bring y from 6 to 146, inside the frame's 170.
                y += item.rect.height() + 2;
            }
        });

        struct Button
        {
            QString text;
            QIcon icon;
            QStyle::State state;
            bool menu;
        };
        const Button buttons[] = {
            { QStringLiteral("Open"), m_open, enabled, false },
            { QStringLiteral("Save a copy"), m_save, enabled | QStyle::State_MouseOver, true },
            { QStringLiteral("Print"), m_print, enabled | QStyle::State_On, false },
            { QStringLiteral("Export"), m_copy, QStyle::State_None, false },
        };
        int x = origin.x() + 230;
        for (const Button &button : buttons) {
            // The option merely holds a pointer to this document, so it has to live until the draw
            // call is done. It is declared before the option and in the same loop pass, which
            // makes it outlive the option as well.
            QTextDocument document;
            document.setDefaultFont(font());
            document.setPlainText(button.text);
            // Centres the text within the document itself, since the option sets no alignment for
            // it.
            document.setDefaultTextOption(QTextOption(Qt::AlignHCenter));
            BackstageButtonStyleOption option;
            prepareSample(option, this);
            option.rect = QRect(0, 0, 96, 96);
            option.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
            option.icon = button.icon;
            option.iconSize = QSize(32, 32);
            option.text = button.text;
            option.font = font();
            option.state = button.state;
            option.document = &document;
            // Marks a menu without splitting the button, like Format in the ribbon.
            if (button.menu)
                option.features = QStyleOptionToolButton::HasMenu;
            paintAt(painter, QPoint(x, origin.y() + 12), [&] {
                s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &option, painter,
                                      this);
            });
            // Buttons of 96 with gaps of 14. After four of them x is 240 + 440 = 680, where the
            // wide button begins; it ends at 880.
            x += 110;
        }
        // A wide button with its icon beside the text, tab style.
        BackstageButtonStyleOption wide;
        prepareSample(wide, this);
        wide.rect = QRect(0, 0, 200, 40);
        wide.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
        wide.icon = m_paste;
        wide.iconSize = QSize(32, 32);
        wide.text = QStringLiteral("Blank document");
        wide.font = font();
        wide.state = enabled | QStyle::State_MouseOver;
        // Set for this button alone. Unlike the four above, it also gets no document, so its text
        // is given in the text field only.
        wide.flat = true;
        paintAt(painter, QPoint(x, origin.y() + 12), [&] {
            s->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &wide, painter, this);
        });
        caption(painter, QRect(origin.x() + 230, origin.y() + 116, 640, 40),
                QStringLiteral("backstage buttons: normal, hovered with a menu, checked, disabled; tab style with the icon beside "
                   "its text"));
    }

    RibbonButton *m_button;
    RibbonSystemMenu *m_systemMenu;
    RibbonPageSystemPopup *m_pagePopup;
    QWidget *m_recentList;
    // Must stay declared before the three buttons below. They are created with this pointer as
    // parent, and an earlier position would hand them an uninitialised value.
    RibbonGallery *m_gallery;
    QWidget *m_scrollUp;
    QWidget *m_scrollDown;
    QWidget *m_popup;
    // Filled by the constructor and not changed afterwards; the const paint methods copy them into
    // their options.
    QIcon m_paste;
    QIcon m_cut;
    QIcon m_copy;
    QIcon m_styles;
    QIcon m_open;
    QIcon m_save;
    QIcon m_print;
};

} // namespace

// The one function here that is visible outside the file, as the sheet class lives in the unnamed
// namespace.
QWidget *createRibbonStyleSection()
{
    // Created without a parent, so the caller has to put it into a layout or another widget, or
    // delete it.
    return new RibbonSheet;
}

#include "stylepage_ribbon.moc"
