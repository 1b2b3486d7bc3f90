#ifndef DCSTYLEPAINTER_P_H
#define DCSTYLEPAINTER_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanestyle_global.h"
#include "styleobjectpainter.h"

#include <QtCore/QHash>
#include <QtCore/QLatin1String>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtGui/QTransform>
#include <QtWidgets/QStyle>

QT_BEGIN_NAMESPACE
class QTextDocument;
class QWidget;
QT_END_NAMESPACE

namespace dc {
class StyleComponent;
class StyleObjectTree;
}
class StyleComponentRoot;

// One drawing request: which component, in which state, showing which parts.
struct ORVANE_STYLE_AUTOTEST_EXPORT DCStyleDrawRequest
{
    int element = -1;
    int section = -1;
    QStyle::State state = QStyle::State_None;
    bool animated = false;
    int rotation = 0; // 0 upright, 1 turned +90 degrees, 2 turned -90 degrees
    int variant = 0;
    int modifier = 0;
    quint64 partMask = 0;
    quint64 visiblePartMask = 0;
    // Laid out mirrored, for a right-to-left option: the fit turns the
    // component over left to right within the option's rectangle.
    bool mirrored = false;
    // One state per part bit, by the bit's index; a fixed table spares every
    // request an allocation.
    enum { PartCount = 35 };
    QStyle::State partStates[PartCount] = {};
    StyleComponentRoot *component = nullptr;
    QTransform transform;

    void setPart(quint64 part, bool visible, QStyle::State partState = QStyle::State_None);
    QStyle::State partState(quint64 part) const;
};

// What a widget contributes to one paint.
struct ORVANE_STYLE_AUTOTEST_EXPORT DCStylePaintContent
{
    // Mirrored: the component is drawn turned over left to right; its text
    // and indicators are drawn upright where they lie. Mnemonic: an
    // ampersand in the text marks its mnemonic, as in a button's or a menu's
    // (data an item view or a combo box shows is drawn as it is stored);
    // HideMnemonic: the mark is taken out but not underlined.
    enum Flag { WordWrap = 0x1, Clip = 0x2, Mirrored = 0x4, Mnemonic = 0x8, HideMnemonic = 0x10 };

    QWidget *widget = nullptr;
    QRectF rect;
    QLatin1String textPart;
    QLatin1String descriptionPart;
    QLatin1String iconPart;
    QIcon icon;
    QIcon::Mode iconMode = QIcon::Normal;
    QIcon::State iconState = QIcon::On;
    QString text;
    QString description;
    QTextDocument *document = nullptr;
    QSize iconSize;
    // The font the widget measures its text with (in component units), and
    // whether there is one; the description keeps the design's font.
    QFont font;
    bool fontChosen = false;
    // The design's size of body text (its application font), in units; 0
    // where the design names none.
    qreal designTextSize = 0;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    // The text part's alignment; the design's where none is given.
    Qt::Alignment alignment;
    quint8 flags = 0;
    QPalette palette;

    // The Qt text flags the flags above give the text.
    int mnemonicFlags() const
    {
        if (!(flags & Mnemonic))
            return 0;
        return (flags & HideMnemonic) ? int(Qt::TextShowMnemonic | Qt::TextHideMnemonic) : int(Qt::TextShowMnemonic);
    }
};

// The part table: one bit per named part.
enum DCStylePart : quint64 {
    PartBase = 0x1, PartMinimize = 0x2, PartMaximize = 0x4, PartClose = 0x8, PartNormal = 0x10,
    PartShade = 0x20, PartUnshade = 0x40, PartHelp = 0x80, PartFloat = 0x100, PartMenuButton = 0x200,
    PartUp = 0x400, PartDown = 0x800, PartLeft = 0x1000, PartRight = 0x2000, PartGroove = 0x4000,
    PartSlider = 0x8000, PartDefault = 0x10000, PartText = 0x20000, PartIcon = 0x40000, PartMore = 0x80000,
    PartFilter = 0x100000, PartFocus = 0x200000, PartBackground = 0x400000, PartGrip = 0x800000,
    PartSelection = 0x1000000, PartAlternative = 0x2000000, PartMenuArrow = 0x4000000,
    PartCheckIndicator = 0x8000000, PartSortIndicator = 0x10000000, PartTitle = 0x20000000,
    PartBack = 0x40000000, PartDarkMode = Q_UINT64_C(0x80000000), PartSettings = Q_UINT64_C(0x100000000),
    PartContent = Q_UINT64_C(0x200000000), PartTitleBar = Q_UINT64_C(0x400000000)
};

namespace DCStyleDesign {
ORVANE_STYLE_AUTOTEST_EXPORT QString partName(quint64 bit);
ORVANE_STYLE_AUTOTEST_EXPORT int stateMaskFromName(const QString &name);
ORVANE_STYLE_AUTOTEST_EXPORT int stateIndexForFlags(const dc::StyleComponent *component, QStyle::State flags);
ORVANE_STYLE_AUTOTEST_EXPORT void applyComponentState(dc::StyleComponent *component, bool animated,
                                                      QStyle::State flags);
ORVANE_STYLE_AUTOTEST_EXPORT void applyDrawRequest(const DCStyleDrawRequest &request, bool applyState);
// The font a text part is drawn and measured in: the widget's, with the
// design's emphasis of the part kept (its weight where the widget's is the
// regular one, and its size relative to the design's body text). A design
// text size below 0 (ApplicationFontWhole) keeps the widget's font as it is.
ORVANE_STYLE_AUTOTEST_EXPORT QFont partFont(const QFont &chosen, const QFont &part, qreal designTextSize);
// The design text size that stands for a font the application chose: the
// user's font is drawn as chosen, the parts' own weights and sizes giving way.
constexpr qreal ApplicationFontWhole = -1;
// The size of a font in its own unit (points or pixels).
ORVANE_STYLE_AUTOTEST_EXPORT qreal fontSize(const QFont &font);
} // namespace DCStyleDesign

// Paints a component instance with the widget's own text, icon, fonts and palette.
class ORVANE_STYLE_AUTOTEST_EXPORT DCStylePainter : public dc::StyleObjectPainter
{
public:
    DCStylePainter(dc::StyleObjectTree *tree, bool animated, DCStylePaintContent *content);
    ~DCStylePainter() override;

    void draw(QPainter *painter, dc::StyleObject *object, const QRegion *clip) override;
    void drawObject(QPainter *painter, dc::StyleObject *object, const QRegion *clip) override;

private:
    // chosen: the widget's font, or null for the part's own.
    void drawText(QPainter *painter, dc::StyleObject *object, const QString &text, const QFont *chosen,
                  bool elide, bool wordWrap);
    DCStylePaintContent *m_content; // not owned
    // What lies under the text: the opaque fill of the state being drawn,
    // else the widget's background; invalid when unknown.
    QColor m_ground;
    // Whether what is drawn now lies turned over: a mirrored component, and
    // not within one of its parts already set upright.
    bool m_mirrored = false;
};

#endif // DCSTYLEPAINTER_P_H
