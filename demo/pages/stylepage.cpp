// The style page: elements the style engine draws for the components, from
// hand-built options. The docking, frame and ribbon widgets live in other
// libraries; the style tells them by class name, so small stand-ins named
// like them carry the options' widget here.
#include "../gallery.h"
#include "stylepage_sections.h"
#include "stylesamples.h"

#include "autohidewindowstyleoption.h"
#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dockmarkerstyleoption.h"
#include "dockphantomstyleoption.h"
#include "docktitlebarstyleoption.h"
#include "styleoptiontab.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace {

#define ORVANE_GALLERY_STAND_IN(Name)                                                              \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };
ORVANE_GALLERY_STAND_IN(DockTitleBar)
ORVANE_GALLERY_STAND_IN(DockTabbedLayoutPanel)
ORVANE_GALLERY_STAND_IN(AbstractTab)
ORVANE_GALLERY_STAND_IN(GridBase)
ORVANE_GALLERY_STAND_IN(RibbonBar)
ORVANE_GALLERY_STAND_IN(RibbonSystemButton)
ORVANE_GALLERY_STAND_IN(RibbonQuickAccessBar)

// A CommonStyle over Fusion whose engine the page reaches. With suiteLook
// set it looks as an application style of the suite: the flat progress
// chunk, the two-colour label and the dotted focus frame are drawn only there.
class GalleryEngine : public CommonStylePrivate
{
public:
    explicit GalleryEngine(bool suiteLook)
        : m_suiteLook(suiteLook)
    {
    }

    // The answer is fixed at construction, so one style object has one look for life. A sheet that
    // needs both looks keeps two GalleryStyle objects.
    bool isOrvaneStyle() const override { return m_suiteLook; }

    using CommonStylePrivate::stopAnimation;

private:
    bool m_suiteLook;
};

class GalleryStyle : public CommonStyle
{
public:
    // The engine has to be handed to the base constructor, because engine() later casts the
    // private object back to GalleryEngine without a check.
    explicit GalleryStyle(bool suiteLook)
        : CommonStyle(*new GalleryEngine(suiteLook))
    {
        // Fusion comes with Qt Widgets rather than from a platform plugin, so what the engine
        // leaves to its base style does not depend on the desktop the gallery runs on.
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // Const on purpose: the sheets paint from const methods yet must call engine functions that
    // change animation state. The static_cast holds only because the constructor installs a
    // GalleryEngine and nothing else; a style built on another engine must not reuse this
    // accessor.
    GalleryEngine &engine() const { return static_cast<GalleryEngine &>(const_cast<GalleryStyle *>(this)->orv_d()); }
};

// A sheet of elements painted where the sheet says; the background is the
// base colour, so that elements filled with the window colour show.
class Sheet : public QWidget
{
public:
    // The size is both the hint and, through the fixed policy, the real size. Subclasses paint at
    // absolute coordinates, so content that moves past this size is cut off by the widget's edge,
    // and the constructor argument must grow with it.
    Sheet(const QSize &size, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_size(size)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return m_size; }

protected:
    // Runs the background first and the subclass's paint() second, on one painter that lives for
    // this event only. Subclasses must not open another painter on the sheet meanwhile, as Qt
    // allows one active painter per device.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        paint(&painter);
    }

    virtual void paint(QPainter *painter) = 0;

    // The text colour is derived from the palette's Dark role: darker(150) divides its brightness
    // by 1.5, so captions follow a palette change.
    void caption(QPainter *painter, const QRect &rect, const QString &text) const
    {
        paintCaption(painter, rect, text, palette().color(QPalette::Dark).darker(150));
    }

    // Fills an option from a widget before the caller sets its own fields, so it has to come first
    // or it may overwrite them. A null widget means the sheet itself; callers such as scrollBar()
    // pass null on and rely on that.
    void prepare(QStyleOption &option, const QWidget *widget = nullptr) const
    {
        prepareSample(option, widget != nullptr ? widget : this);
    }

private:
    QSize m_size;
};

// --- Docking ---

class DockingSheet : public Sheet
{
public:
    DockingSheet()
        : Sheet(QSize(1000, 256))
        , m_titleBar(new DockTitleBar(this))
        , m_panel(new DockTabbedLayoutPanel(this))
        , m_icon(letterIcon(QColor(0x0F, 0x6C, 0xBD), QLatin1Char('E')))
    {
        m_titleBar->hide();
        m_panel->hide();
    }

protected:
    // Three columns start at x = 10, 330 and 600. The groups do not measure each other, so a
    // taller group means moving the origins below it: the phantoms end at 10 + 102 + 30 = 142,
    // just above the title bars at 156.
    void paint(QPainter *painter) override
    {
        paintDiamonds(painter);
        paintMarkers(painter, QPoint(330, 10));
        paintAutoHide(painter, QPoint(330, 98));
        paintPanelFrame(painter, QPoint(330, 186));
        paintPhantoms(painter, QPoint(600, 10));
        paintTitleBars(painter, QPoint(600, 156));
    }

private:
    // Builds the option for one marker. Both masks use the same bits: 1 left, 2 top, 4 right, 8
    // bottom, 256 centre. The first says which guides exist, the second which one the mouse is
    // over; 0 in the second means none.
    DockMarkerStyleOption marker(int kind, uint guides, uint hovered) const
    {
        DockMarkerStyleOption option;
        prepare(option);
        option.markerKind = kind;
        // The kind decides the size: 2 gives the large diamond at 186 pixels, 1 the small one at
        // 112, and anything else a single guide at 40. Callers place captions by these numbers.
        const int side = kind == 2 ? 186 : kind == 1 ? 112 : 40;
        option.rect = QRect(0, 0, side, side);
        option.subControls = QStyle::SubControls(guides);
        option.activeSubControls = QStyle::SubControls(hovered);
        // Guides away from the mouse take the inactive highlight; a grey one
        // here, as desktop palettes have, so that the hovered guide stands out.
        option.palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(150, 150, 150));
        return option;
    }

    // The control number lies outside Qt's own enumeration, hence the cast. It goes to style(),
    // the style in force for the sheet, so this element shows what that style draws and not what a
    // GalleryStyle would.
    void drawMarker(QPainter *painter, const QPoint &origin, const DockMarkerStyleOption &option) const
    {
        paintAt(painter, origin, [&] {
            style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, painter,
                                        nullptr);
        });
    }

    void paintDiamonds(QPainter *painter) const
    {
        // 0x1FF sets nine bits, 1 to 256, so the whole diamond is present; 4 then picks the right
        // guide as hovered.
        drawMarker(painter, QPoint(10, 10), marker(2, 0x1FF, 4));
        caption(painter, QRect(10, 200, 186, 40), tr("large guide diamond, right guide hovered"));
        // The offset lines the two diamonds up: 47 + 112 / 2 = 103 is the same middle height as 10
        // + 186 / 2. The caption is centred the same way, with 206 + 56 and 200 + 62 both giving
        // 262.
        drawMarker(painter, QPoint(206, 47), marker(1, 0x1FF, 256));
        caption(painter, QRect(200, 164, 124, 60), tr("small diamond, centre hovered"));
    }

    void paintMarkers(QPainter *painter, const QPoint &origin) const
    {
        // One bit per marker, in the order the caption names them. The list jumps from 8 to 256
        // because the centre guide has the highest bit of the mask.
        const uint guides[] = { 1, 2, 4, 8, 256 };
        int x = origin.x();
        for (const uint guide : guides) {
            // Only the guide with bit 2 passes itself as hovered; the others pass 0. The step of
            // 52 leaves 12 pixels between markers, so the fifth ends 4 * 52 + 40 = 248 pixels in,
            // inside the 256 of the caption.
            drawMarker(painter, QPoint(x, origin.y()), marker(0, guide, guide == 2 ? guide : 0));
            x += 52;
        }
        caption(painter, QRect(origin.x(), origin.y() + 44, 256, 30),
                tr("single guides: left, top (hovered), right, bottom, centre"));
    }

    void paintAutoHide(QPainter *painter, const QPoint &origin) const
    {
        // Sides count from 1, so the offset uses side - 1: side 4 starts at 3 * 66 = 198 and ends
        // at 254. The order left, right, top, bottom must stay in step with the caption.
        for (int side = 1; side <= 4; ++side) {
            AutoHideWindowStyleOption option;
            prepare(option);
            option.rect = QRect(0, 0, 56, 44);
            option.side = side;
            paintAt(painter, origin + QPoint((side - 1) * 66, 0), [&] {
                style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option,
                                       painter, nullptr);
            });
        }
        caption(painter, QRect(origin.x(), origin.y() + 50, 256, 30),
                tr("auto-hide windows sliding from the left, right, top and bottom"));
    }

    void paintPhantoms(QPainter *painter, const QPoint &origin) const
    {
        // One row per preview. The text is kept as an untranslated literal, because QT_TR_NOOP
        // only marks it for extraction; tr() looks it up when the caption is painted.
        struct Preview
        {
            int tabPosition;
            bool outlineOnly;
            const char *text;
        };
        const Preview previews[] = {
            { 3, false, QT_TR_NOOP("drop preview, tab above") },
            { 4, false, QT_TR_NOOP("drop preview, tab below") },
            { 1, true, QT_TR_NOOP("outline only") },
        };
        int x = origin.x();
        for (const Preview &preview : previews) {
            DockPhantomStyleOption option;
            prepare(option);
            option.rect = QRect(0, 0, 116, 96);
            option.tabPosition = preview.tabPosition;
            option.outlineOnly = preview.outlineOnly;
            option.frameWidth = 5;
            // Position 1 goes with an empty tab rectangle, so the outline preview has no tab area;
            // positions 3 and 4 get one of 44 by 16. A new row with another tabless position would
            // need this test extended.
            option.tabRect = preview.tabPosition == 1 ? QRect() : QRect(0, 0, 44, 16);
            paintAt(painter, QPoint(x, origin.y()), [&] {
                painter->setPen(palette().color(QPalette::Dark));
                style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, painter,
                                       nullptr);
            });
            caption(painter, QRect(x, origin.y() + 102, 116, 30), tr(preview.text));
            x += 128;
        }
    }

    // Paints the same bar twice, 32 pixels apart, and asks the style where the buttons belong
    // before drawing the glyphs there. The hidden title bar goes along as the widget so that the
    // style can tell the bar by its class name.
    void paintTitleBars(QPainter *painter, const QPoint &origin) const
    {
        for (int row = 0; row < 2; ++row) {
            const bool active = row == 0;
            DockTitleBarStyleOption option;
            prepare(option, m_titleBar);
            option.rect = QRect(0, 0, 360, 24);
            option.title = active ? tr("Properties") : tr("Solution Explorer, with a title too long for its bar, elided in the middle");
            option.icon = m_icon;
            // Room for two 16 pixel glyphs with a gap of 8: the second starts at 24 and ends at
            // 40. The offset used for the close glyph below depends on this width.
            option.buttonsSize = QSize(40, 16);
            option.closable = true;
            // The flag is set or cleared explicitly, so the row does not depend on the activity
            // that prepare() took over from the widget.
            if (active)
                option.state |= QStyle::State_Active;
            else
                option.state &= ~QStyle::State_Active;
            paintAt(painter, origin + QPoint(0, row * 32), [&] {
                // The title comes first, so that the glyphs land on top of its background.
                style()->drawControl(QStyle::CE_DockWidgetTitle, &option, painter, m_titleBar);
                // The docking library places its buttons from this rectangle.
                const QRect buttons = style()->subElementRect(
                    QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons), &option, m_titleBar);
                // The glyphs need an option of their own, since the bar's rectangle is 360 by 24
                // and a glyph is 16 by 16. Passing it to standardPixmap() also hands over the
                // palette to colour with.
                QStyleOption glyph;
                prepare(glyph, m_titleBar);
                glyph.rect = QRect(0, 0, 16, 16);
                // The active row shows the pinned glyph and the inactive one the unpinned, so both
                // appear on the page; activity itself does not imply a pin state.
                const auto pin = QStyle::StandardPixmap(active ? CommonStyle::SP_DockPinned : CommonStyle::SP_DockPin);
                painter->drawPixmap(buttons.topLeft(), style()->standardPixmap(pin, &glyph, m_titleBar));
                painter->drawPixmap(buttons.topLeft() + QPoint(24, 0),
                                    style()->standardPixmap(QStyle::SP_TitleBarCloseButton, &glyph, nullptr));
            });
        }
        caption(painter, QRect(origin.x(), origin.y() + 62, 360, 30),
                tr("panel title bars, active and inactive, with pin and close glyphs"));
    }

    // PE_FrameDockWidget is a standard Qt element, so the panel passed as the widget is what lets
    // the style tell a tabbed panel from an ordinary dock widget.
    void paintPanelFrame(QPainter *painter, const QPoint &origin) const
    {
        QStyleOptionFrame option;
        prepare(option, m_panel);
        option.rect = QRect(0, 0, 140, 40);
        paintAt(painter, origin, [&] { style()->drawPrimitive(QStyle::PE_FrameDockWidget, &option, painter, m_panel); });
        caption(painter, QRect(origin.x(), origin.y() + 44, 140, 30), tr("tabbed panel frame"));
    }

    DockTitleBar *m_titleBar;
    DockTabbedLayoutPanel *m_panel;
    QIcon m_icon;
};

// --- Window frames ---

class WindowFrameSheet : public Sheet
{
public:
    WindowFrameSheet()
        : Sheet(QSize(1000, 156))
        , m_icon(letterIcon(QColor(0x10, 0x7C, 0x10), QLatin1Char('W')))
    {
    }

protected:
    // The four cells differ only in flags, window state, activity and the button under the mouse.
    // The last keeps the close button hovered as in the first but drops its window flag, so the
    // two show what the flag alone changes.
    void paint(QPainter *painter) override
    {
        const Qt::WindowFlags all = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        const QStyle::SubControls hoveredClose = QStyle::SC_TitleBarCloseButton;
        paintWindow(painter, 0, all, Qt::WindowNoState, true, hoveredClose, false,
                    tr("active, close button hovered"));
        paintWindow(painter, 1, all, Qt::WindowNoState, false, QStyle::SC_None, false, tr("inactive"));
        paintWindow(painter, 2, all, Qt::WindowMaximized, true, QStyle::SC_TitleBarMinButton, true,
                    tr("maximized: restore shown, minimize pressed"));
        paintWindow(painter, 3, all & ~Qt::WindowCloseButtonHint, Qt::WindowNoState, true, hoveredClose, false,
                    tr("cannot close: grey glyph, no panel"));
    }

private:
    // Paints one sample window from two options, title bar and frame, that have to agree on size,
    // margins and state.
    void paintWindow(QPainter *painter, int index, Qt::WindowFlags flags, Qt::WindowState windowState, bool active,
                     QStyle::SubControls hovered, bool pressed, const QString &text) const
    {
        const QSize size(232, 100);
        const int titleHeight = 30;
        // Cells are 232 wide with 16 between them: index 3 starts at 10 + 3 * 248 = 754 and ends
        // at 986, inside the sheet's 1000. A fifth cell would not fit.
        const QPoint origin(10 + index * 248, 10);

        StyleOptionWindowTitleBar title;
        prepare(title);
        title.rect = QRect(0, 0, size.width(), titleHeight);
        title.titleRect = QRectF(title.rect);
        // The top margin equals the title height, so the frame counts the title bar as part of its
        // border; the other three sides are one pixel, matching the line width below.
        title.frameMargins = QMarginsF(1, titleHeight, 1, 1);
        title.windowSize = QSizeF(size);
        title.text = tr("Document");
        title.icon = m_icon;
        title.titleBarFlags = flags;
        title.titleBarState = windowState;
        // The same full set goes in for each cell, maximize and restore together. What differs
        // between cells is carried by the flags and the state, not by this mask.
        title.subControls = QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton
            | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarNormalButton | QStyle::SC_TitleBarLabel;
        title.activeSubControls = hovered;
        // Makes palette lookups that name no colour group use the one for this cell. Without it an
        // inactive sample could take its colours from the sheet's own state.
        title.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
        if (active) {
            title.state |= QStyle::State_Active;
            // Activity is recorded twice, in the option's state and in the window state, and both
            // have to say the same.
            title.titleBarState |= Qt::WindowActive;
        } else {
            title.state &= ~QStyle::State_Active;
        }
        // These state flags speak for the whole bar; activeSubControls names the button they apply
        // to. The pressed cell therefore carries MouseOver and Sunken together with the minimize
        // button.
        if (hovered != QStyle::SC_None)
            title.state |= QStyle::State_MouseOver;
        if (pressed)
            title.state |= QStyle::State_Sunken;

        StyleOptionWindowFrame frame;
        prepare(frame);
        frame.rect = QRect(QPoint(0, 0), size);
        frame.windowRect = QRectF(frame.rect);
        frame.frameMargins = title.frameMargins;
        frame.lineWidth = 1;
        // Copied only after the flags above are settled; moved earlier, the frame would miss the
        // activity set for the title bar.
        frame.state = title.state;

        paintAt(painter, origin, [&] {
            // Fills just the client area, the 70 pixels under the title. The frame is drawn last
            // so that its thin edges stay on top of this fill.
            painter->fillRect(QRect(0, titleHeight, size.width(), size.height() - titleHeight),
                              palette().color(QPalette::Window));
            style()->drawComplexControl(QStyle::CC_TitleBar, &title, painter, nullptr);
            style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, painter, nullptr);
        });
        caption(painter, QRect(origin.x(), origin.y() + size.height() + 6, size.width(), 36), text);
    }

    QIcon m_icon;
};

// --- Standard controls ---

class ControlsSheet : public Sheet
{
public:
    // Some hidden widgets hang under others instead of the sheet: the MDI area under the ribbon
    // window, the quick access button under its bar. The style can then find the surroundings it
    // expects by walking up the parents.
    ControlsSheet()
        : Sheet(QSize(1000, 226))
        , m_hoveredBar(new QScrollBar(Qt::Horizontal, this))
        , m_hoveredVerticalBar(new QScrollBar(Qt::Vertical, this))
        , m_tab(new AbstractTab(this))
        , m_grid(new GridBase(this))
        , m_ribbonWindow(new QWidget(this))
        , m_mdiArea(new QMdiArea(m_ribbonWindow))
        , m_systemButton(new RibbonSystemButton(this))
        , m_quickAccessBar(new RibbonQuickAccessBar(this))
        , m_quickAccessButton(new QWidget(m_quickAccessBar))
    {
        // Not kept in a member, because its parent owns it. It is there so that the window around
        // the MDI area contains a widget of class RibbonBar.
        new RibbonBar(m_ribbonWindow);
        // The casts give the braced list a single element type, which the range loop needs. The
        // MDI area, the ribbon bar and the quick access button are left out, as a hidden parent
        // keeps them from showing.
        for (QWidget *w : { static_cast<QWidget *>(m_hoveredBar), static_cast<QWidget *>(m_hoveredVerticalBar),
                            static_cast<QWidget *>(m_tab), static_cast<QWidget *>(m_grid), m_ribbonWindow,
                            static_cast<QWidget *>(m_systemButton), static_cast<QWidget *>(m_quickAccessBar) })
            w->hide();
    }

protected:
    void paint(QPainter *painter) override
    {
        paintProgressBars(painter, QPoint(10, 10));
        paintScrollBars(painter, QPoint(10, 110));
        paintTabs(painter, QPoint(440, 10));
        paintMdiButtons(painter, QPoint(880, 10));
        paintToolBoxTabs(painter, QPoint(440, 90));
        paintFocusFrame(painter, QPoint(440, 160));
        paintToolButtonLabels(painter, QPoint(620, 160));
    }

private:
    // Drawn with m_suiteLook directly and not through style(), since the flat chunk needs an
    // engine that reports the suite's look.
    void paintProgressBars(QPainter *painter, const QPoint &origin) const
    {
        struct Bar
        {
            int value;
            bool inverted;
        };
        const Bar bars[] = { { 35, false }, { 70, false }, { 100, false }, { 60, true } };
        int index = 0;
        for (const Bar &bar : bars) {
            QStyleOptionProgressBar option;
            prepare(option);
            option.rect = QRect(0, 0, 200, 22);
            option.minimum = 0;
            option.maximum = 100;
            option.progress = bar.value;
            option.textVisible = true;
            option.text = QStringLiteral("%1%").arg(bar.value);
            option.textAlignment = Qt::AlignCenter;
            option.invertedAppearance = bar.inverted;
            option.state |= QStyle::State_Horizontal;
            // Two columns, filled row by row: index 3 gives column 1 and row 1, so the inverted
            // bar lands at (220, 40) for the origin (10, 10).
            const QPoint place(origin.x() + (index % 2) * 210, origin.y() + (index / 2) * 30);
            paintAt(painter, place, [&] { m_suiteLook.drawControl(QStyle::CE_ProgressBar, &option, painter, nullptr); });
            ++index;
        }
        caption(painter, QRect(origin.x(), origin.y() + 60, 410, 30),
                tr("flat progress chunk, two-colour label: 35 %, 70 %, full, 60 % inverted"));
    }

    // Describes a bar without needing a real one, so widget may be null. By Qt's usual rule a page
    // step of 25 over a range of 100 makes the slider 25 / 125, a fifth of the groove.
    QStyleOptionSlider scrollBar(Qt::Orientation orientation, const QSize &size, QWidget *widget) const
    {
        QStyleOptionSlider option;
        prepare(option, widget);
        option.rect = QRect(QPoint(0, 0), size);
        option.orientation = orientation;
        option.minimum = 0;
        option.maximum = 100;
        option.sliderPosition = 35;
        option.sliderValue = 35;
        option.pageStep = 25;
        option.singleStep = 1;
        // The line buttons are left out of the mask, as these bars consist of a groove and a
        // slider only.
        option.subControls = QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage
            | QStyle::SC_ScrollBarSubPage;
        // Orientation is held both in its own field and as a state flag; they must agree, so the
        // flag is cleared for vertical bars and not just left alone.
        if (orientation == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        else
            option.state &= ~QStyle::State_Horizontal;
        return option;
    }

    void paintScrollBars(QPainter *painter, const QPoint &origin) const
    {
        GalleryEngine &engine = m_scrollBarStyle.engine();
        // Idle bars are drawn thin. A hovered bar grows over its fade-in;
        // shown here grown: the first drawing starts the fade-in, which the
        // page ends at once.
        const auto grown = [&](const QStyleOptionSlider &option, QScrollBar *bar) {
            // The first drawing goes to a throwaway image, because its only purpose is to start
            // the fade-in. On the sheet itself it would leave an early frame beneath the grown
            // bar.
            QImage scratch(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            scratch.fill(Qt::transparent);
            QPainter scratchPainter(&scratch);
            engine.drawScrollBarTransient(&option, &scratchPainter, bar);
            // Must stand between the two drawings, with the same bar as key; otherwise the second
            // drawing would show the fade-in at its beginning.
            engine.stopAnimation(bar);
            engine.drawScrollBarTransient(&option, painter, bar);
        };
        const QStyleOptionSlider thin = scrollBar(Qt::Horizontal, QSize(220, 12), nullptr);
        // A hovered bar needs a real QScrollBar, since the engine is given that object to animate
        // and to stop. The two hovered bars use separate ones, so neither ends the other's
        // animation.
        QStyleOptionSlider hovered = scrollBar(Qt::Horizontal, QSize(220, 12), m_hoveredBar);
        hovered.activeSubControls = QStyle::SC_ScrollBarSlider;
        const QStyleOptionSlider thinVertical = scrollBar(Qt::Vertical, QSize(12, 64), nullptr);
        QStyleOptionSlider hoveredVertical = scrollBar(Qt::Vertical, QSize(12, 64), m_hoveredVerticalBar);
        hoveredVertical.activeSubControls = QStyle::SC_ScrollBarSlider;
        paintAt(painter, origin, [&] { engine.drawScrollBarTransient(&thin, painter, nullptr); });
        paintAt(painter, origin + QPoint(0, 26), [&] { grown(hovered, m_hoveredBar); });
        paintAt(painter, origin + QPoint(240, 0), [&] { engine.drawScrollBarTransient(&thinVertical, painter, nullptr); });
        paintAt(painter, origin + QPoint(262, 0), [&] { grown(hoveredVertical, m_hoveredVerticalBar); });
        caption(painter, QRect(origin.x(), origin.y() + 70, 300, 30),
                tr("transient scroll bars: idle (thin) and hovered (grown)"));
    }

    void paintTabs(QPainter *painter, const QPoint &origin) const
    {
        const QString titles[] = { tr("Start"), tr("Report.txt"), tr("Notes") };
        int x = origin.x();
        for (int i = 0; i < 3; ++i) {
            StyleOptionTab option;
            prepare(option, m_tab);
            option.rect = QRect(0, 0, 140, 30);
            option.shape = QTabBar::RoundedNorth;
            option.text = titles[i];
            // The icon shows the first letter of the translated title, so a title must not be
            // empty.
            option.icon = letterIcon(QColor(0xC4, 0x6A, 0x1B), titles[i].at(0));
            option.iconSize = QSize(16, 16);
            option.position = i == 0 ? QStyleOptionTab::Beginning : QStyleOptionTab::Middle;
            if (i == 0)
                option.state |= QStyle::State_Selected;
            // The second and third tabs both reserve room for a close button, but only the second
            // gives it a state: Raised stands for the mouse being over it. The third pairs the
            // idle button with keyboard focus.
            if (i == 1) {
                option.rightButtonSize = QSize(16, 16);
                option.closeButtonState = int(QStyle::State_Raised);
            }
            if (i == 2) {
                option.rightButtonSize = QSize(16, 16);
                option.state |= QStyle::State_HasFocus;
            }
            paintAt(painter, QPoint(x, origin.y()), [&] {
                // The tab bar of the suite paints its own tab background.
                const bool selected = option.state.testFlag(QStyle::State_Selected);
                painter->fillRect(option.rect, palette().color(selected ? QPalette::Base : QPalette::Window));
                painter->setPen(palette().color(QPalette::Mid));
                // drawRect() with a one pixel pen covers one pixel more than the rectangle's width
                // and height, hence the -1. For the selected tab the bottom stays unadjusted,
                // which puts that line at y = 30, just below the 30 pixel tab.
                painter->drawRect(option.rect.adjusted(0, 0, -1, selected ? 0 : -1));
                style()->drawControl(QStyle::CE_TabBarTabLabel, &option, painter, m_tab);
            });
            x += 142;
        }
        caption(painter, QRect(origin.x(), origin.y() + 36, 426, 40),
                tr("tab labels: selected; close button under the mouse (red); focused"));
    }

    void paintToolBoxTabs(QPainter *painter, const QPoint &origin) const
    {
        const QStyle::State states[] = { QStyle::State_None, QStyle::State_MouseOver,
                                         QStyle::State_MouseOver | QStyle::State_Sunken };
        const QString texts[] = { tr("Columns"), tr("Hovered"), tr("Pressed") };
        int x = origin.x();
        for (int i = 0; i < 3; ++i) {
            QStyleOptionToolBox option;
            prepare(option, m_grid);
            option.rect = QRect(0, 0, 116, 26);
            option.text = texts[i];
            option.state |= states[i];
            paintAt(painter, QPoint(x, origin.y()), [&] {
                // Shape before label, with the same option, or the tab's fill would cover its
                // text.
                style()->drawControl(QStyle::CE_ToolBoxTabShape, &option, painter, m_grid);
                style()->drawControl(QStyle::CE_ToolBoxTabLabel, &option, painter, m_grid);
            });
            x += 124;
        }
        caption(painter, QRect(origin.x(), origin.y() + 32, 364, 30), tr("glass tool-box tabs of the grid"));
    }

    void paintFocusFrame(QPainter *painter, const QPoint &origin) const
    {
        QStyleOptionFocusRect option;
        prepare(option);
        option.rect = QRect(0, 0, 160, 26);
        option.backgroundColor = palette().color(QPalette::WindowText);
        // Marks the focus as coming from the keyboard, the case in which styles customarily show a
        // focus frame.
        option.state |= QStyle::State_KeyboardFocusChange;
        paintAt(painter, origin, [&] {
            painter->setPen(palette().color(QPalette::WindowText));
            painter->drawText(option.rect, Qt::AlignCenter, tr("Keyboard focus"));
            m_suiteLook.drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, nullptr);
        });
        caption(painter, QRect(origin.x(), origin.y() + 32, 160, 30), tr("dotted focus frame"));
    }

    // The button is drawn for the MDI area, whose parent window also holds the ribbon bar; that
    // setting is what the sample is about.
    void paintMdiButtons(QPainter *painter, const QPoint &origin) const
    {
        const QStyle::State states[] = { QStyle::State_Enabled | QStyle::State_MouseOver,
                                         QStyle::State_Enabled | QStyle::State_Sunken,
                                         QStyle::State_Enabled | QStyle::State_On };
        const QStyle::StandardPixmap glyphs[] = { QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarNormalButton,
                                                  QStyle::SP_TitleBarCloseButton };
        int x = origin.x();
        for (int i = 0; i < 3; ++i) {
            QStyleOptionButton option;
            prepare(option, m_mdiArea);
            option.rect = QRect(0, 0, 30, 26);
            // Assigned, not added, so flags from prepare() are dropped and each entry has to
            // repeat State_Enabled itself.
            option.state = states[i];
            paintAt(painter, QPoint(x, origin.y()), [&] {
                style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, painter, m_mdiArea);
                QStyleOption glyph;
                prepare(glyph);
                glyph.rect = QRect(0, 0, 10, 10);
                // Centres the 10 pixel glyph in the 30 by 26 button: (30 - 10) / 2 = 10 and (26 -
                // 10) / 2 = 8. A change to either size means new offsets.
                painter->drawPixmap(10, 8, style()->standardPixmap(glyphs[i], &glyph, nullptr));
            });
            x += 38;
        }
        caption(painter, QRect(origin.x(), origin.y() + 32, 114, 60),
                tr("MDI buttons of a ribbon window: hovered, pressed, checked"));
    }

    void paintToolButtonLabels(QPainter *painter, const QPoint &origin) const
    {
        QStyleOptionToolButton file;
        prepare(file, m_systemButton);
        file.rect = QRect(0, 0, 64, 26);
        file.text = tr("File");
        // A tool button option carries its own font field, so the label follows the sheet's font
        // only when it is set here; the labelled sample below does the same.
        file.font = font();
        file.toolButtonStyle = Qt::ToolButtonTextOnly;
        file.subControls = QStyle::SC_ToolButton;
        paintAt(painter, origin, [&] {
            // Only the label is drawn by the style, so the sheet supplies the highlight behind it.
            // The text colour is switched to its counterpart before the call, to keep the label
            // readable.
            painter->fillRect(file.rect, palette().color(QPalette::Highlight));
            file.palette.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
            style()->drawControl(QStyle::CE_ToolButtonLabel, &file, painter, m_systemButton);
        });

        const QChar letters[] = { QLatin1Char('S'), QLatin1Char('U'), QLatin1Char('R') };
        const QColor colors[] = { QColor(0x10, 0x7C, 0x10), QColor(0x5B, 0x5B, 0x5B), QColor(0x4A, 0x4A, 0x8A) };
        int x = origin.x() + 80;
        for (int i = 0; i < 3; ++i) {
            QStyleOptionToolButton option;
            // This widget is a plain QWidget; what marks it as a quick access button is its
            // parent's class.
            prepare(option, m_quickAccessButton);
            option.rect = QRect(0, 0, 24, 24);
            option.icon = letterIcon(colors[i], letters[i]);
            option.iconSize = QSize(16, 16);
            option.toolButtonStyle = Qt::ToolButtonIconOnly;
            option.subControls = QStyle::SC_ToolButton;
            // One pixel down centres the 24 pixel buttons beside the 26 pixel system button.
            paintAt(painter, QPoint(x, origin.y() + 1),
               [&] { style()->drawControl(QStyle::CE_ToolButtonLabel, &option, painter, m_quickAccessButton); });
            x += 28;
        }
        QStyleOptionToolButton labelled;
        prepare(labelled, m_quickAccessButton);
        // The width of 110 is deliberately short for an icon plus this text, so that the sample
        // shows the caption elided.
        labelled.rect = QRect(0, 0, 110, 24);
        labelled.icon = letterIcon(colors[0], letters[0]);
        labelled.iconSize = QSize(16, 16);
        labelled.text = tr("Save everything now");
        labelled.font = font();
        labelled.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
        labelled.subControls = QStyle::SC_ToolButton;
        paintAt(painter, QPoint(x + 6, origin.y() + 1),
           [&] { style()->drawControl(QStyle::CE_ToolButtonLabel, &labelled, painter, m_quickAccessButton); });
        caption(painter, QRect(origin.x(), origin.y() + 32, 330, 30),
                tr("system button label; quick access labels, a long caption elided"));
    }

    // Held by value, so the styles live as long as the sheet that draws with them.
    GalleryStyle m_suiteLook { true };
    // Gives the page a style whose engine it can reach, which style() does not offer. It stays
    // apart from m_suiteLook because the scroll bars are shown without the suite's look.
    GalleryStyle m_scrollBarStyle { false };
    QScrollBar *m_hoveredBar;
    QScrollBar *m_hoveredVerticalBar;
    AbstractTab *m_tab;
    GridBase *m_grid;
    // Keep this member before m_mdiArea, and m_quickAccessBar before m_quickAccessButton. Members
    // are initialised in declaration order, and each of the later two takes the earlier one as its
    // parent.
    QWidget *m_ribbonWindow;
    QMdiArea *m_mdiArea;
    RibbonSystemButton *m_systemButton;
    RibbonQuickAccessBar *m_quickAccessBar;
    QWidget *m_quickAccessButton;
};

// The layout makes content a child of the box, so the returned box owns it. The box itself has no
// parent until the caller adds it to a layout.
QWidget *group(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// Builds the page from section widgets that arrive without a parent and are owned by the page once
// added. The final stretch takes the spare height, which keeps the groups together at the top of a
// tall window.
QWidget *createStylePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(4);
    layout->addWidget(group(QObject::tr("Docking"), createDockingStyleSection()));
    layout->addWidget(group(QObject::tr("Window title bars and frames"), createWindowFrameStyleSection()));
    layout->addWidget(group(QObject::tr("Standard controls"), createControlsStyleSection()));
    layout->addWidget(group(QObject::tr("Ribbon"), createRibbonStyleSection()));
    layout->addStretch();
    return page;
}

} // namespace

// The section functions stand outside the unnamed namespace so that other sources can call them,
// while the sheet classes stay private. Each call makes a new sheet without a parent, and the
// caller has to give it one or delete it.
QWidget *createDockingStyleSection()
{
    return new DockingSheet;
}

QWidget *createWindowFrameStyleSection()
{
    return new WindowFrameSheet;
}

QWidget *createControlsStyleSection()
{
    return new ControlsSheet;
}

// The page is passed as a function and not as a widget, because a QWidget can only be constructed
// once the QApplication exists.
ORVANE_GALLERY_PAGE("style", "Style", 12, createStylePage);

#include "stylepage.moc"
