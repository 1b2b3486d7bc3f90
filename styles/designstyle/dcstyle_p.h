#ifndef DCSTYLE_P_H
#define DCSTYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "commonstyle_p.h"
#include "dcstyle.h"
#include "dcstylepainter_p.h"
#include "dcstyleresource_p.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QSet>
#include <QtGui/QTransform>
#include <QtWidgets/QStyleOption>

class QTableView;

struct DCStyleRequestKey
{
    int element = -1;
    int section = -1;
    int variant = 0;
    int modifier = 0;
    quint64 partMask = 0;

    bool operator==(const DCStyleRequestKey &o) const
    {
        return element == o.element && section == o.section && variant == o.variant && modifier == o.modifier
            && partMask == o.partMask;
    }
};

inline size_t qHash(const DCStyleRequestKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.element, key.section, key.variant, key.modifier, key.partMask);
}

// A scroll bar's fitted component, before its handle is placed. A drag
// moves only the handle, so the fit is kept while everything it depends on
// stays the same and the handle is computed from it.
struct DCStyleScrollBarFit
{
    // What the fit depends on.
    bool valid = false;
    const void *instance = nullptr;
    const void *activeState = nullptr;
    QRectF rect;
    double unitFactor = 0;
    int rotation = 0;
    quint64 partMask = 0;
    quint64 visiblePartMask = 0;
    quint64 generation = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // The fit, in units.
    QTransform transform;
    QRectF up;
    QRectF down;
    QRectF groove;
    QRectF handle;
    double minimumLength = 0;
    bool placesHandle = false;
};

// The parts of a scroll bar as its sub-controls ask for them, in units.
struct DCStyleScrollBarGeometry
{
    double unitFactor = 1;
    QTransform transform;
    QRectF up;
    QRectF down;
    QRectF groove;
    QRectF slider;
};

// The component instances of one widget, misses included, and what polishing saved.
struct DCStyleWidgetCache
{
    QHash<DCStyleRequestKey, StyleComponentRoot *> primitives;
    QHash<DCStyleRequestKey, StyleComponentRoot *> controls;
    QHash<DCStyleRequestKey, StyleComponentRoot *> complexes;
    DCStyleScrollBarFit scrollBarFit;
    // Gives the instances back when the widget goes; dropped with the cache.
    QMetaObject::Connection destroyedConnection;
};

// What polishing changes on a widget, as it was before the style touched it.
// Kept apart from the instances, which a new design drops, and taken only
// once, so that polishing twice or unpolishing in any order gives the widget
// its own set-up back.
struct DCStylePolishSave
{
    QMetaObject::Connection destroyedConnection;
    QPalette palette;
    bool ownPalette = false;
    bool autoFillBackground = false;
    bool hover = false;
    bool translucentBackground = false;
    bool noSystemBackground = false;
    bool opaquePaintEvent = false;
    int minimumHeight = 0;
    int maximumHeight = QWIDGETSIZE_MAX;
    // The same, as the style left it after each polish: unpolishing gives
    // back only what still holds the style's value, and keeps what the
    // application changed since.
    struct
    {
        QPalette palette;
        bool autoFillBackground = false;
        bool hover = false;
        bool translucentBackground = false;
        bool noSystemBackground = false;
        bool opaquePaintEvent = false;
        int minimumHeight = 0;
        int maximumHeight = QWIDGETSIZE_MAX;
    } polished;
};

class ORVANE_STYLE_AUTOTEST_EXPORT DCStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    enum Family { PrimitiveFamily, ControlFamily, ComplexFamily };
    // Suite ids the design styles add of their own.
    enum : uint { PE_ToolBoxPanel = 0x0f000014, PE_RibbonStatusBarItem = 0x0f000015 };
    // How many sections (header sections, tabs) of one widget have an
    // instance of their own; farther ones share, so that scrolling through
    // any number of rows keeps a bounded set.
    enum { SectionSlots = 128 };

    DCStylePrivate();
    ~DCStylePrivate() override;

    void init() override;
    void initStandardPalette(QPalette &palette) const override;
    bool isOrvaneStyle() const override;
    QMap<QString, QFont> getFontList() const override;
    // The grid's palette: its selected text legible on the design's own
    // selection, which the grid draws its text over.
    QMap<QString, QPalette> getPaletteList() const override;
    using CommonStylePrivate::drawBusyProgressBar;

    bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawFrameDockWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenuBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMdiControls(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    // Whether the design places a tool bar's overflow button and draws its
    // mark as a part of the bar. Its part lies at the bar's right end: a
    // horizontal bar laid out right to left keeps the place Qt gives the
    // button, at its left end, and the button draws itself there.
    static bool designPlacesOverflow(const QWidget *bar);
    bool drawTabScrollButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    bool drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarEmptyArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBoxLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRadionButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeader(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToggleSwitch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

protected:
    bool paintAnimation(CommonStylePrivate::TypePaint type, int element, const QStyleOption *option,
                        QPainter *painter, const QWidget *widget) const override;

public:
    DCStyle &style() const { return *static_cast<DCStyle *>(q); }
    static DCStylePrivate *get(DCStyle *style) { return &style->orv_d(); }

    // Requests and their resolution.
    QStyle::State effectiveState(const QStyleOption *option) const;
    void buildComplexRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                             const QStyleOption *option) const;
    void buildControlRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                             const QStyleOption *option) const;
    void buildPrimitiveRequest(DCStyleDrawRequest &request, const QWidget *&widget, int element,
                               const QStyleOption *option) const;
    QStringList complexNames(const DCStyleDrawRequest &request) const;
    QStringList controlNames(const DCStyleDrawRequest &request) const;
    QStringList primitiveNames(const DCStyleDrawRequest &request) const;
    static QStringList modifierNames(const QString &name, int modifier);

    DCStyleDrawRequest resolve(Family family, const QWidget *widget, int element, const QStyleOption *option,
                               DCStylePaintContent *content) const;
    // A resolved request for a measure only: until the widget paints, it may
    // be answered by an unpainted instance all widgets share.
    DCStyleDrawRequest resolveMeasure(Family family, const QWidget *widget, int element,
                                      const QStyleOption *option) const;
    // The request and its instance, not yet fitted; widget becomes the option's style object.
    DCStyleDrawRequest lookupRequest(Family family, const QWidget *&widget, int element,
                                     const QStyleOption *option, bool measure = false) const;
    // Whether the element is laid out mirrored for a right-to-left option.
    static bool mirrorsRightToLeft(Family family, int element);
    // True when fitting for the option leaves no trace on the instance that a
    // later fit for another option would not set again.
    static bool measureLeavesNoTrace(const QStyleOption *option);
    // False when the design has no scroll-bar component for the option.
    bool scrollBarGeometry(const QStyleOptionSlider *option, const QWidget *&widget,
                           DCStyleScrollBarGeometry &geometry) const;
    static QRectF placeScrollBarHandle(const QRectF &groove, const QRectF &handle, const QStyleOptionSlider *slider,
                                       double minimumLength);
    DCStyleDrawRequest resolveComplex(const QWidget *widget, int element, const QStyleOption *option,
                                      DCStylePaintContent *content) const
    {
        return resolve(ComplexFamily, widget, element, option, content);
    }
    DCStyleDrawRequest resolveControl(const QWidget *widget, int element, const QStyleOption *option,
                                      DCStylePaintContent *content) const
    {
        return resolve(ControlFamily, widget, element, option, content);
    }
    DCStyleDrawRequest resolvePrimitive(const QWidget *widget, int element, const QStyleOption *option,
                                        DCStylePaintContent *content) const
    {
        return resolve(PrimitiveFamily, widget, element, option, content);
    }
    dc::StyleComponent *findComponent(Family family, const QWidget *widget, int element,
                                      const QStyleOption *option) const;
    // False for a component the engine cannot fit a control to; such a
    // component is taken as missing.
    bool isUsable(dc::StyleComponent *component) const;
    dc::StyleComponent *findComplexComponent(const QWidget *widget, int element, const QStyleOption *option) const
    {
        return findComponent(ComplexFamily, widget, element, option);
    }
    dc::StyleComponent *findControlComponent(const QWidget *widget, int element, const QStyleOption *option) const
    {
        return findComponent(ControlFamily, widget, element, option);
    }
    dc::StyleComponent *findPrimitiveComponent(const QWidget *widget, int element,
                                               const QStyleOption *option) const
    {
        return findComponent(PrimitiveFamily, widget, element, option);
    }

    // Resolves, and paints when a component answers; false when none does.
    bool paint(Family family, int element, const QStyleOption *option, QPainter *painter, const QWidget *widget,
               quint8 contentFlags = 0) const;

    QTransform prepareRequest(DCStyleDrawRequest &request, const QStyleOption *option, const QWidget *widget,
                              DCStylePaintContent *content) const;
    QTransform fitComponent(DCStyleDrawRequest &request, const QRectF &rect, const QStyleOption *option,
                            const QWidget *widget) const;
    void paintRequest(QPainter *painter, const DCStyleDrawRequest &request, DCStylePaintContent &content,
                      const QStyleOption *option, const QWidget *widget) const;
    void placeChildButtons(const DCStyleDrawRequest &request, const QStyleOption *option,
                           const QWidget *widget) const;
    bool drawItemViewRow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    // The proxied base style's drawing, for the controls the engine leaves
    // blank without a configuration of its own; false without a base style.
    bool drawByBaseStyle(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                         const QWidget *widget) const;
    bool drawByBaseStyle(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    bool drawByBaseStyle(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;

    // Widget tracking.
    DCStyleWidgetCache &widgetCache(const QObject *widget) const;
    void releaseWidget(const QObject *widget);
    void releaseAllWidgets();
    void releaseSharedMeasures();
    // The widget's set-up before the first polish, taken now if not yet.
    const DCStylePolishSave &savePolish(QWidget *widget);
    void dropPolishSave(const QObject *widget);
    // Notes what the style left on the widget once it polished it.
    void notePolished(QWidget *widget);
    bool paintMenuBar(QWidget *menuBar, QPaintEvent *event) const;
    // Makes the popup's native window again for the frame flags it took:
    // now if it is hidden, else once it hides.
    void remakeNativeWindow(QWidget *widget);

    // Units and pixels.
    double unitFactor(const QWidget *widget) const;
    int toPixels(double units, const QWidget *widget) const;
    double toPixelsF(double units, const QWidget *widget) const;
    QSize toPixelSize(const QSizeF &size, const QWidget *widget) const;
    QRect toPixelRect(const QRectF &rect, const QWidget *widget) const;
    QMargins toPixelMargins(double left, double top, double right, double bottom, const QWidget *widget) const;
    QFont toPixelFont(const QFont &font, const QWidget *widget) const;
    QFont toUnitFont(const QFont &font, const QWidget *widget) const;
    void fitGroupTitle(StyleComponentRoot *instance, const DCStyleDrawRequest &request,
                       const QStyleOptionGroupBox *group, const QWidget *widget) const;
    // The font a widget's text is measured and drawn in.
    static QFont optionFont(const QStyleOption *option, const QWidget *widget);
    // The design's size of body text in units, 0 where it names none.
    qreal designTextSize() const;

public Q_SLOTS:
    void repaintWidget(QWidget *widget, QPointF translate, QRectF rect);

public:
    DCStyleResource *resource = nullptr;
    mutable QHash<const QObject *, DCStyleWidgetCache> widgetCaches;
    QHash<const QObject *, DCStylePolishSave> polishSaves;
    // Open popups whose native window is made again when they hide.
    QSet<const QObject *> remakeWhenHidden;
    // Whether each component of the loaded design can be fitted; emptied with the design.
    mutable QHash<const dc::StyleComponent *, bool> usableComponents;
    // Unpainted instances, one per component, that the measures of widgets
    // not painted yet share instead of each cloning its own; a widget's
    // cache holds them with no target.
    mutable QHash<const dc::StyleComponent *, StyleComponentRoot *> sharedMeasures;
    double scaleFactor = 1.0;
    double layoutHorizontalSpacing = 3.0;
    double layoutVerticalSpacing = 3.0;
    double windowFrameRadius = 0.0;
    quint8 flags = 0x4;
    Qt::ToolButtonStyle toolButtonStyle = Qt::ToolButtonIconOnly;
    // Guards the item-view row fallback against calling itself.
    mutable bool drawingRowFallback = false;
    // Changes whenever the design or its theme does: kept fits are stale then.
    quint64 designGeneration = 0;
    // Off only to compare against fitting on every request.
    bool keepFits = true;
    // Off only to compare against every widget measuring its own instance.
    bool shareMeasures = true;
    mutable quint64 scrollBarFits = 0;
    // Set while a size hint measures an editor's text part as the design
    // lays it out, not grown to the editor's line.
    mutable bool measuringEditLine = false;
    // The application's font before the style set the design's, and the one
    // it set (while applicationFontPut): leaving the application gives the
    // first back unless the application chose a font since.
    QFont applicationFontBefore;
    QFont applicationFontSet;
    bool applicationFontSaved = false;
    bool applicationFontPut = false;

    enum Flag : quint8 { ComboBoxPopupFlag = 0x1, ScrollableMenusFlag = 0x2, MenuDropShadowFlag = 0x4 };

private:
    Q_DISABLE_COPY(DCStylePrivate)
};

#endif // DCSTYLE_P_H
