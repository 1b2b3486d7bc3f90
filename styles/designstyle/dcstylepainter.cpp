/*
 * Picks the design state that fits a control's QStyle flags, then draws the component with the
 * widget's own text, icon, fonts and palette in place of the design's. A DCStyleDrawRequest
 * gathers part visibility and states; applyDrawRequest turns it into active states and leaves the
 * raw flags on the components as user state. Painting reads those flags back to choose the palette
 * group, so the request goes first. Nested draw calls share the palette group, the mirroring flag
 * and the ground colour; a call that changes one for its subtree puts it back.
 */
#include "dcstylepainter_p.h"
#include "dcstyleresource_p.h"

#include "dctextlayout.h"
#include "paintinghelpers_p.h"
#include "stylecomponent.h"
#include "styleobjecttheme.h"
#include "stylepaintinfo.h"
#include "styleprimitives.h"

#include <QtCore/QMap>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>

#include <cmath>

using namespace dc;

// A hidden part is still noted in partMask, so that applyDrawRequest hides it; a part without a
// bit there keeps the visibility it has. State_None stands for the request's own state as it is at
// this call, so that has to be filled in first.
void DCStyleDrawRequest::setPart(quint64 part, bool visible, QStyle::State partState)
{
    partMask |= part;
    if (!visible)
        return;
    visiblePartMask |= part;
    const uint index = qCountTrailingZeroBits(part);
    if (index < PartCount)
        partStates[index] = partState == QStyle::State_None ? state : partState;
}

QStyle::State DCStyleDrawRequest::partState(quint64 part) const
{
    const uint index = qCountTrailingZeroBits(part);
    return index < PartCount ? partStates[index] : QStyle::State(QStyle::State_None);
}

namespace {

// The values also rank the states: stateIndexForFlags gives up the highest bit first, so hover
// yields before pressed and selected is held longest. Renumbering them changes which state wins.
// UnusableMask lies above them and marks a name without a known word.
enum StateBit {
    SelectedBit = 0x2, CheckedBit = 0x4, PartiallyCheckedBit = 0x8, UpArrowBit = 0x10, DownArrowBit = 0x20,
    CollapsedBit = 0x40, ExpandedBit = 0x80, FocusedBit = 0x100, DisabledBit = 0x200, PressedBit = 0x400,
    HoverBit = 0x800, UnusableMask = 0x4000
};

} // namespace

// The table is in order of bit position: 0x4000 has 14 trailing zeros and gives "[Groove]". A name
// added at the end also needs the loop bound in applyDrawRequest raised.
QString DCStyleDesign::partName(quint64 bit)
{
    // Built once: every request asks for the names of its parts.
    static const QString names[] = {
        QStringLiteral("[Base]"), QStringLiteral("[Minimize]"), QStringLiteral("[Maximize]"),
        QStringLiteral("[Close]"), QStringLiteral("[Normal]"), QStringLiteral("[Shade]"),
        QStringLiteral("[Unshade]"), QStringLiteral("[Help]"), QStringLiteral("[Float]"),
        QStringLiteral("[MenuButton]"), QStringLiteral("[Up]"), QStringLiteral("[Down]"),
        QStringLiteral("[Left]"), QStringLiteral("[Right]"), QStringLiteral("[Groove]"),
        QStringLiteral("[Slider]"), QStringLiteral("[Default]"), QStringLiteral("[Text]"),
        QStringLiteral("[Icon]"), QStringLiteral("[More]"), QStringLiteral("[Filter]"),
        QStringLiteral("[Focus]"), QStringLiteral("[Background]"), QStringLiteral("[Grip]"),
        QStringLiteral("[Selection]"), QStringLiteral("[Alternative]"), QStringLiteral("[MenuArrow]"),
        QStringLiteral("[CheckIndicator]"), QStringLiteral("[SortIndicator]"), QStringLiteral("[Title]"),
        QStringLiteral("[Back]"), QStringLiteral("[DarkMode]"), QStringLiteral("[Settings]"),
        QStringLiteral("[Content]"), QStringLiteral("[TitleBar]") };
    // Clearing the lowest set bit leaves zero only for a single bit: 0x6 & 0x5 is 0x4, so a
    // combined mask gets an empty name.
    if (bit == 0 || (bit & (bit - 1)) != 0)
        return QString();
    const uint index = qCountTrailingZeroBits(bit);
    if (index >= sizeof(names) / sizeof(names[0]))
        return QString();
    return names[index];
}

// Reads the name as a set of words in any order, matched by case: "CheckedHover" gives 0x4 | 0x800
// = 0x804. "Default" anywhere in the name outweighs the other words.
int DCStyleDesign::stateMaskFromName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("Default")))
        return 0;
    int mask = 0;
    if (name.contains(QLatin1String("Selected")))
        mask |= SelectedBit;
    // "PartiallyChecked" contains "Checked", so the longer word is tried first; otherwise such a
    // state would pass for a fully checked one.
    if (name.contains(QLatin1String("PartiallyChecked")))
        mask |= PartiallyCheckedBit;
    else if (name.contains(QLatin1String("Checked")))
        mask |= CheckedBit;
    if (name.contains(QLatin1String("UpArrow")))
        mask |= UpArrowBit;
    else if (name.contains(QLatin1String("DownArrow")))
        mask |= DownArrowBit;
    if (name.contains(QLatin1String("Collapsed")))
        mask |= CollapsedBit;
    else if (name.contains(QLatin1String("Expanded")))
        mask |= ExpandedBit;
    if (name.contains(QLatin1String("Focused")))
        mask |= FocusedBit;
    if (name.contains(QLatin1String("Disabled")))
        mask |= DisabledBit;
    if (name.contains(QLatin1String("Pressed")))
        mask |= PressedBit;
    if (name.contains(QLatin1String("Hover")))
        mask |= HoverBit;
    // Zero is kept for the default state. Returning it for a name without a known word would let
    // that state take the default's place in the caller's map.
    return mask == 0 ? int(UnusableMask) : mask;
}

// Looks for an exact match, then drops the highest wanted bit until one is found, and ends at the
// default state or else index 0. With states Default, Checked and Hover, a checked control under
// the mouse wants 0x804; dropping 0x800 leaves 0x4, which finds Checked.
int DCStyleDesign::stateIndexForFlags(const StyleComponent *component, QStyle::State flags)
{
    if (component == nullptr)
        return 0;
    QMap<int, int> states;
    for (int i = 0; i < component->stateCount(); ++i) {
        const int mask = stateMaskFromName(component->stateName(i));
        // Of two states that read as the same mask the later one wins, as insert replaces the
        // value.
        if (mask != UnusableMask)
            states.insert(mask, i);
    }
    int wanted = 0;
    if (flags & QStyle::State_Selected)
        wanted |= SelectedBit;
    if (flags & QStyle::State_On)
        wanted |= CheckedBit;
    else if (flags & QStyle::State_NoChange)
        wanted |= PartiallyCheckedBit;
    if (flags & QStyle::State_UpArrow)
        wanted |= UpArrowBit;
    else if (flags & QStyle::State_DownArrow)
        wanted |= DownArrowBit;
    if ((flags & QStyle::State_Item) && (flags & QStyle::State_Children)) {
        if (flags & QStyle::State_Open)
            wanted |= ExpandedBit;
        else
            wanted |= CollapsedBit;
    }
    if (flags & QStyle::State_HasFocus)
        wanted |= FocusedBit;
    // QStyle has no flag for disabled, so the bit stands for State_Enabled being absent; empty
    // flags ask for the disabled state.
    if (!(flags & QStyle::State_Enabled))
        wanted |= DisabledBit;
    if (flags & QStyle::State_Sunken)
        wanted |= PressedBit;
    if (flags & QStyle::State_MouseOver)
        wanted |= HoverBit;

    // Bits that no state here uses would spoil the search. With only Default and Hover, a focused
    // control under the mouse wants 0x900; dropping the highest bit would lose hover and end at
    // Default, while masking first leaves 0x800, which matches.
    int known = 0;
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        known |= it.key();
    wanted &= known;
    while (wanted != 0) {
        auto it = states.constFind(wanted);
        if (it != states.constEnd())
            return it.value();
        int high = 0x2000;
        while ((wanted & high) == 0)
            high >>= 1;
        wanted &= ~high;
    }
    auto it = states.constFind(0);
    return it != states.constEnd() ? it.value() : 0;
}

// Stores the raw flags beside the chosen state, because drawObject needs them to tell the active,
// inactive and disabled palette groups apart. The animation setting goes first so that it is in
// place when the state changes.
void DCStyleDesign::applyComponentState(StyleComponent *component, bool animated, QStyle::State flags)
{
    if (component == nullptr)
        return;
    component->setAnimated(animated);
    component->setActiveState(stateIndexForFlags(component, flags));
    component->setUserState(int(flags));
}

static StyleComponent *firstComponentNamed(StyleObject *part)
{
    return style_cast<StyleComponent>(dc::findChild(part, part->name(), Qt::CaseInsensitive, true));
}

// A font sized in points reports a pixel size of -1. The unit is not passed on, so two results
// compare only when both fonts are sized the same way.
qreal DCStyleDesign::fontSize(const QFont &font)
{
    return font.pixelSize() > 0 ? qreal(font.pixelSize()) : font.pointSizeF();
}

// Fits the chosen font into a text part. A designTextSize below zero takes over only hinting and
// strategy, zero adds the part's weight where the chosen one is normal, and above zero the size is
// scaled too.
QFont DCStyleDesign::partFont(const QFont &chosen, const QFont &part, qreal designTextSize)
{
    QFont font = chosen;
    // Drawn under the component's transform: outlines, as the design's own.
    font.setHintingPreference(part.hintingPreference());
    font.setStyleStrategy(part.styleStrategy());
    if (designTextSize < 0)
        return font;
    if (chosen.weight() == QFont::Normal)
        font.setWeight(part.weight());
    const qreal partSize = fontSize(part);
    if (designTextSize > 0 && partSize > 0 && !qFuzzyCompare(partSize, designTextSize)) {
        // Keeps the part's proportion, not its size: a part of 18 against a design text of 12
        // turns a chosen 10 pixel font into 15 and a 9 point one into 13.5. QFont needs a pixel
        // size above zero, hence the floor of 1.
        const qreal ratio = partSize / designTextSize;
        if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, qRound(font.pixelSize() * ratio)));
        else if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * ratio);
    }
    return font;
}

// Sets the component's state first, then goes through the parts in partMask. Without applyState
// only visibility changes; a hidden part keeps its last state either way.
void DCStyleDesign::applyDrawRequest(const DCStyleDrawRequest &request, bool applyState)
{
    StyleComponent *component = request.component;
    if (component == nullptr)
        return;
    if (applyState) {
        const QString name = component->name();
        const int bracket = name.indexOf(QLatin1Char('['));
        const QString base = bracket > 0 ? name.left(bracket) : name;
        StyleComponent *target = component;
        // The active state may hold a component of the same base name, "Button" for
        // "Button[Down]". That inner one then takes the flags and the outer one stays as it is.
        if (StyleComponentState *state = component->activeState()) {
            if (StyleComponent *inner =
                        style_cast<StyleComponent>(dc::findChild(state, base, Qt::CaseInsensitive, false)))
                target = inner;
        }
        applyComponentState(target, request.animated, request.state);
    }
    if (request.partMask == 0)
        return;
    // 34 is the last position in partName's table. The shift is made in 64 bits, as positions from
    // 32 up do not fit an int.
    for (int i = 0; i <= 34; ++i) {
        const quint64 bit = quint64(1) << i;
        if (!(request.partMask & bit))
            continue;
        StyleShape *part = DCStyleResource::findPart(component, partName(bit));
        if (part == nullptr)
            continue;
        const bool visible = (request.visiblePartMask & bit) != 0;
        if (part->isVisible() != visible)
            part->setVisible(visible);
        if (!visible || !applyState)
            continue;
        const QStyle::State partState = request.partState(bit);
        if (StyleComponent *c = style_cast<StyleComponent>(part))
            applyComponentState(c, request.animated, partState);
        else if (StyleComponent *inner = firstComponentNamed(part))
            applyComponentState(inner, request.animated, partState);
    }
}

namespace {

// The colour behind a widget the design draws on: its own background where
// it fills it, else the nearest filled ancestor's; a scroll area's items lie
// on its viewport. Invalid without a widget.
QColor groundBehind(const QWidget *widget)
{
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        widget = area->viewport();
    // A window counts without autoFillBackground too, as Qt paints its background anyway. A colour
    // that is not opaque ends the search with an invalid one, since what shows through is unknown;
    // the contrast corrections then stay off.
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            const QColor color = w->palette().color(w->backgroundRole());
            return color.alpha() == 255 ? color : QColor();
        }
    }
    return QColor();
}

} // namespace

// The content is kept by pointer and read while drawing, and its palette's current group is moved
// on the way, so it has to stay alive until drawing ends. The animation setting goes to the tree's
// engine, which painters of the same tree share.
DCStylePainter::DCStylePainter(StyleObjectTree *tree, bool animated, DCStylePaintContent *content)
    : StyleObjectPainter(tree)
    , m_content(content)
    , m_ground(groundBehind(content != nullptr ? content->widget : nullptr))
    , m_mirrored(content != nullptr && (content->flags & DCStylePaintContent::Mirrored))
{
    if (tree != nullptr) {
        if (IStyleAnimationEngine *engine = tree->animationEngine())
            engine->setEnabled(animated);
    }
}

DCStylePainter::~DCStylePainter() = default;

namespace {

// The palette role a fill is linked to by a "Palette / Role / Group" colour.
bool paletteRole(StyleObjectTree *tree, const StyleFill &fill, QPalette::ColorRole *role)
{
    if (tree == nullptr || fill.colorLink().isNull())
        return false;
    // The entry's name, not its colour value, tells the role. The group in that name is not asked
    // for: paletteBrush uses the palette's current group, which follows the control's state. The
    // role may be read only after a true result.
    const StyleThemeColor *entry = tree->theme()->findColor(fill.colorLink());
    return entry != nullptr && DCStyleResource::parsePaletteColor(entry->name, role, nullptr);
}

// The palette brush for a fill linked to a "Palette / Role / Group" colour.
bool paletteBrush(StyleObjectTree *tree, const StyleFill &fill, const QPalette &palette, QBrush *brush)
{
    QPalette::ColorRole role;
    if (!paletteRole(tree, fill, &role))
        return false;
    *brush = palette.brush(palette.currentColorGroup(), role);
    return true;
}

// A control's boundary: a check box's or radio button's square or circle,
// a switch's track.
bool isControlBoundary(const QString &name)
{
    static const QString indicator = QStringLiteral("[CheckIndicator]");
    static const QString track = QStringLiteral("[Track]");
    return name == indicator || name == track;
}

// Contrast is measured between colours as they are seen, so transparency is flattened first: black
// at alpha 0.25 over white gives 0 * 0.25 + 1 * 0.75 = 0.75 in each channel.
QColor composedOver(const QColor &color, const QColor &ground)
{
    const double a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + ground.redF() * (1 - a)),
                            float(color.greenF() * a + ground.greenF() * (1 - a)),
                            float(color.blueF() * a + ground.blueF() * (1 - a)));
}

// A boundary the user tells the control by stands out from its ground at
// 3:1, as a non-text boundary needs: where neither the face nor the outline
// does, the outline takes the nearest shade of its hue that does. A
// design's outline is thinner than a pixel and smoothed into the ground, so
// the shade is chosen with room to spare.
void keepBoundaryVisible(StyleAppearancePaintInfo *info, const QColor &ground)
{
    // The first limit decides whether to step in, the second is what a new outline is asked to
    // reach: an outline at 3.2 stays as designed, one at 2.5 is replaced aiming at 4.5.
    constexpr double minimum = 3.0;
    constexpr double drawnMinimum = 4.5;
    if (info->brush.style() == Qt::SolidPattern
        && colorContrast(composedOver(info->brush.color(), ground), ground) >= minimum)
        return;
    if (info->pen.style() == Qt::NoPen || info->pen.brush().style() != Qt::SolidPattern)
        return;
    const QColor outline = composedOver(info->pen.color(), ground);
    if (colorContrast(outline, ground) >= minimum)
        return;
    info->pen.setColor(legibleShadeOn(outline, { ground }, drawnMinimum));
}

// The groove of the ribbon's zoom slider, its track drawn alone beside the
// handle, stands out from its ground at 3:1 as well: the fill, else the
// outline, takes the nearest shade of its hue that does.
void keepGrooveVisible(StyleAppearancePaintInfo *info, const QColor &ground)
{
    constexpr double minimum = 3.0;
    // A solid groove has its fill corrected and its outline left alone. Only a groove with a
    // gradient or no fill goes by its outline.
    if (info->brush.style() == Qt::SolidPattern) {
        const QColor fill = composedOver(info->brush.color(), ground);
        if (colorContrast(fill, ground) < minimum)
            info->brush.setColor(legibleShadeOn(fill, { ground }, minimum));
        return;
    }
    keepBoundaryVisible(info, ground);
}

} // namespace

// A null chosen font means the part's own. Font, alignment and rectangle are changed in the paint
// info for this one call and restored at the end, or the next drawing would start from the
// narrowed rectangle.
void DCStylePainter::drawText(QPainter *painter, StyleObject *object, const QString &text, const QFont *chosen,
                              bool elide, bool wordWrap)
{
    StyleText *textObject = style_cast<StyleText>(object);
    auto *info = dynamic_cast<StyleTextPaintInfo *>(updatedPaintInfo(object, AllParts));
    if (textObject == nullptr || info == nullptr)
        return;
    applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
    // A document replaces the string and returns early, so the room for icon and arrow, elision
    // and mnemonics below do not apply to it.
    if (m_content->document != nullptr && object->name() == m_content->textPart) {
        QTextDocument *document = m_content->document;
        painter->save();
        painter->setFont(chosen != nullptr ? DCStyleDesign::partFont(*chosen, info->font, m_content->designTextSize)
                                           : info->font);
        // Font, width and alignment are set only where they differ, as each change makes the
        // document lay itself out again.
        if (document->defaultFont() != painter->font())
            document->setDefaultFont(painter->font());
        const QRectF r = info->contentRect;
        if (std::round(document->textWidth()) != r.width())
            document->setTextWidth(r.width());
        QTextOption option = document->defaultTextOption();
        if (option.alignment() != Qt::Alignment(info->alignment)) {
            option.setAlignment(Qt::Alignment(info->alignment));
            document->setDefaultTextOption(option);
        }
        // Maps x to left + right - x: in a rectangle from 10 to 50, x 10 goes to 50. This undoes
        // the component's own turn, which would leave the letters backwards. The shift to the top
        // left follows because the document draws from its own origin.
        if (m_mirrored) {
            painter->translate(r.left() + r.right(), 0);
            painter->scale(-1, 1);
        }
        painter->translate(r.topLeft());
        document->drawContents(painter, QRectF(QPointF(0, 0), r.size()));
        painter->restore();
        return;
    }
    QString shown = text;
    const QFont used = chosen != nullptr ? DCStyleDesign::partFont(*chosen, info->font, m_content->designTextSize)
                                         : info->font;
    // A text part that a design lays under its icon part gives the icon its
    // room: the text keeps to the side of the icon it lies on.
    const QRectF designed = info->contentRect;
    if (!m_content->icon.isNull() && !m_content->iconPart.isEmpty() && object->name() == m_content->textPart
        && !text.isEmpty()) {
        StyleObject *iconObject = findChild(object->parent(), m_content->iconPart, Qt::CaseSensitive, false);
        StyleShape *iconShape = style_cast<StyleShape>(iconObject);
        StyleObjectPaintInfo *iconInfo = iconShape != nullptr && iconShape->isVisible()
                ? updatedPaintInfo(iconObject, AllParts)
                : nullptr;
        if (iconInfo != nullptr && iconInfo->contentRect.intersects(designed)) {
            const QRectF icon = iconInfo->contentRect;
            // With text from 0 to 100 and an icon from 4 to 20, the icon's centre 12 lies left of
            // 50, so the text starts at 20 + 4 = 24. Stopping at the far edge leaves an empty
            // rectangle under a wide icon, not a reversed one.
            const double gap = 4;
            if (icon.center().x() <= designed.center().x())
                info->contentRect.setLeft(qMin(icon.right() + gap, designed.right()));
            else
                info->contentRect.setRight(qMax(icon.left() - gap, designed.left()));
        }
    }
    // A menu arrow the design lays over the end of the text area (a push
    // button's) takes its room from the text, as the icon does. Both are
    // compared where they lie in their parent.
    StyleShape *textShape = style_cast<StyleShape>(object);
    if (object->name() == m_content->textPart && !text.isEmpty() && textShape != nullptr) {
        StyleObject *arrowObject = findChild(object->parent(), QStringLiteral("[MenuArrow]"), Qt::CaseSensitive, false);
        StyleShape *arrowShape = style_cast<StyleShape>(arrowObject);
        StyleObjectPaintInfo *arrowInfo = arrowShape != nullptr && arrowShape->isVisible()
                ? updatedPaintInfo(arrowObject, AllParts)
                : nullptr;
        const QPointF offset = textShape->translate();
        // Starts from what the icon has left, so both cuts add up. An edge is stored without the
        // offset again: an area of 0 to 80 moved by 10 lies at 10 to 90, an arrow at 70 to 86 cuts
        // it at 70 - 4 = 66, and 56 is stored.
        const QRectF area = info->contentRect.translated(offset);
        if (arrowInfo != nullptr) {
            const QRectF arrow = arrowInfo->contentRect.translated(arrowShape->translate());
            const double gap = 4;
            if (arrow.intersects(area)) {
                if (arrow.center().x() >= area.center().x())
                    info->contentRect.setRight(qMax(arrow.left() - gap, area.left()) - offset.x());
                else
                    info->contentRect.setLeft(qMin(arrow.right() + gap, area.right()) - offset.x());
            }
        }
    }
    // Only the widget's own text can mark a mnemonic.
    const int mnemonic = object->name() == m_content->textPart ? m_content->mnemonicFlags() : 0;
    // Measured in the narrowed rectangle, with wrapping as it will be drawn. The mnemonic flag
    // goes along so that the ampersand is not taken for a visible letter.
    if (elide && m_content->elideMode != Qt::ElideNone) {
        const QRectF bounds = dc::textBoundingRect(textObject, used, info->contentRect, shown, wordWrap, true, mnemonic);
        if (bounds.width() > info->contentRect.width())
            shown = QFontMetricsF(used).elidedText(shown, m_content->elideMode, info->contentRect.width(),
                                                   mnemonic & Qt::TextShowMnemonic);
    }
    // In a mirrored component the text keeps its place and reads upright:
    // turned over once more about its own rectangle.
    painter->save();
    if (m_mirrored) {
        painter->translate(info->contentRect.left() + info->contentRect.right(), 0);
        painter->scale(-1, 1);
    }
    const QFont saved = info->font;
    const int savedAlignment = info->alignment;
    info->font = used;
    if (m_content->alignment != Qt::Alignment() && object->name() == m_content->textPart) {
        // Each direction the content does not give keeps the design's.
        const Qt::Alignment given = m_content->alignment;
        Qt::Alignment alignment = Qt::Alignment(info->alignment);
        if (given & Qt::AlignHorizontal_Mask)
            alignment = (alignment & ~Qt::AlignHorizontal_Mask) | (given & Qt::AlignHorizontal_Mask);
        if (given & Qt::AlignVertical_Mask)
            alignment = (alignment & ~Qt::AlignVertical_Mask) | (given & Qt::AlignVertical_Mask);
        info->alignment = int(alignment);
    }
    dc::drawTextPaintInfo(info, painter, shown, nullptr, wordWrap, mnemonic);
    painter->restore();
    info->font = saved;
    info->alignment = savedAlignment;
    info->contentRect = designed;
}

// Turns the indicator or mark over a second time about its own rectangle, which leaves it upright
// at its mirrored place. Without paint info there is no rectangle to turn about.
void DCStylePainter::draw(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    // A check mark reads the same way in either direction, as Qt's styles
    // draw it: the indicator moves to the other side but stays upright.
    // A switch's indicator holds its thumb, which travels turned over.
    static const QString indicator = QStringLiteral("[CheckIndicator]");
    static const QString mark = QStringLiteral("[Mark]");
    static const QString knob = QStringLiteral("[Knob]");
    if (!m_mirrored || object == nullptr || (object->name() != indicator && object->name() != mark)
        || findChild(object, knob, Qt::CaseSensitive, true) != nullptr) {
        StyleObjectPainter::draw(painter, object, clip);
        return;
    }
    StyleObjectPaintInfo *info = updatedPaintInfo(object, GeometryPart);
    if (info == nullptr) {
        StyleObjectPainter::draw(painter, object, clip);
        return;
    }
    const QRectF r = info->contentRect;
    painter->save();
    painter->translate(r.left() + r.right(), 0);
    painter->scale(-1, 1);
    // With the flag off, a mark or text inside the indicator is not turned once more, which would
    // put it backwards. The clip is not handed on, as its region was given for the coordinates
    // before this turn.
    m_mirrored = false;
    StyleObjectPainter::draw(painter, object, nullptr);
    m_mirrored = true;
    painter->restore();
}

// Replaced colours are lent to the paint info for this drawing, while palette group and ground
// hold for the subtree. Any way out after such a change has to undo it, the early return included.
void DCStylePainter::drawObject(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    if (object == nullptr)
        return;
    QPalette &palette = m_content->palette;
    const QPalette::ColorGroup savedGroup = palette.currentColorGroup();
    // The flags are those applyComponentState stored on the component. Enabled is tested before
    // active, so a disabled control in the active window still looks disabled. A user state of -1
    // keeps the group of whatever encloses this component.
    if (object->type() == ComponentState) {
        StyleComponent *owner = style_cast<StyleComponent>(object->parent());
        if (owner != nullptr && owner->userState() != -1) {
            const QStyle::State flags(owner->userState());
            if (!(flags & QStyle::State_Enabled))
                palette.setCurrentColorGroup(QPalette::Disabled);
            else if (flags & QStyle::State_Active)
                palette.setCurrentColorGroup(QPalette::Active);
            else
                palette.setCurrentColorGroup(QPalette::Inactive);
        }
    }
    IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(object);
    auto *info = dynamic_cast<StyleAppearancePaintInfo *>(updatedPaintInfo(object, AllParts));
    if (appearance == nullptr || info == nullptr) {
        // Containers without an appearance of their own still draw their children.
        if (object->type() != Text)
            StyleObjectPainter::drawObject(painter, object, clip);
        palette.setCurrentColorGroup(savedGroup);
        return;
    }
    const QBrush savedBrush = info->brush;
    const QPen savedPen = info->pen;
    QBrush replaced;
    // Palette colours go in before the ground is worked out, which reads this brush; the other way
    // round text would be compared with the design's colour, not the one painted.
    if (paletteBrush(tree(), appearance->fill(), palette, &replaced))
        info->brush = replaced;
    if (paletteBrush(tree(), appearance->stroke().fill(), palette, &replaced))
        info->pen.setBrush(replaced);

    // A state's own fill lies under the text the state draws: a design
    // colour that the widget's palette does not follow (a checked face under
    // a colourised theme's light button text) is read against it.
    const QColor outerGround = m_ground;
    // An opaque fill is the ground for all the state contains. A gradient or translucent fill
    // offers no single colour to measure against, so the ground turns invalid and the corrections
    // stop. Without a fill the outer ground shows through and stays.
    if (object->type() == ComponentState) {
        const QBrush &fill = info->brush;
        if (fill.style() == Qt::SolidPattern && fill.color().alpha() == 255)
            m_ground = fill.color();
        else if (fill.style() != Qt::NoBrush)
            m_ground = QColor();
    }

    const QString &name = object->name();
    // Text and description parts are taken over even when the content's string is empty, so the
    // design's own text does not show instead. The icon part is taken over only when there is an
    // icon; otherwise the design's drawing stays.
    if (!m_content->textPart.isEmpty() && name == m_content->textPart) {
        if (object->type() == Text) {
            // Only a colour the style gave: one the application chose for
            // the widget is its own.
            const QPalette::ColorGroup group = palette.currentColorGroup();
            QPalette::ColorRole role;
            // A brush equal to the application palette's means the widget has no colour of its own
            // for this role. Disabled text is left out below, as more contrast would make it look
            // enabled.
            const bool styles = paletteRole(tree(), appearance->fill(), &role)
                && palette.brush(group, role) == QApplication::palette(m_content->widget).brush(group, role);
            if (styles && m_ground.isValid() && group != QPalette::Disabled
                && info->brush.style() == Qt::SolidPattern) {
                info->brush.setColor(legibleTextColor(info->brush.color(), m_ground,
                                                      { palette.color(group, QPalette::ButtonText),
                                                        palette.color(group, QPalette::WindowText),
                                                        palette.color(group, QPalette::Text) }));
            }
            drawText(painter, object, m_content->text, m_content->fontChosen ? &m_content->font : nullptr, true,
                     (m_content->flags & DCStylePaintContent::WordWrap) != 0);
        }
    } else if (!m_content->descriptionPart.isEmpty() && name == m_content->descriptionPart) {
        if (object->type() == Text)
            drawText(painter, object, m_content->description, nullptr, false, true);
    } else if (!m_content->icon.isNull() && !m_content->iconPart.isEmpty() && name == m_content->iconPart) {
        applyAppearance(painter, appearance);
        const QRectF r = info->contentRect;
        const QTransform world = painter->worldTransform();
        // Up to TxScale the transform only moves, scales or flips, and mapRect returns a rectangle
        // of positive size, so a mirrored component still shows its icon the right way round. At a
        // scale of 1.25 a 16 by 16 part gets 20 by 20 pixels.
        if (world.type() <= QTransform::TxScale) {
            // The icon at its own size in pixels: painted in component units
            // it would shrink or grow with the style's scale.
            const QRectF device = world.mapRect(r);
            const QRect area(int(std::floor(device.left())), int(std::floor(device.top())),
                             int(std::ceil(device.width())), int(std::ceil(device.height())));
            painter->save();
            painter->resetTransform();
            m_content->icon.paint(painter, area, Qt::AlignCenter, m_content->iconMode, m_content->iconState);
            painter->restore();
        } else {
            // Under rotation or shear no upright device rectangle matches the part, so the icon is
            // painted in component units and turns with the rest.
            const QRect area(int(std::floor(r.left())), int(std::floor(r.top())), int(std::ceil(r.width())),
                             int(std::ceil(r.height())));
            m_content->icon.paint(painter, area, Qt::AlignCenter, m_content->iconMode, m_content->iconState);
        }
    } else {
        if (m_ground.isValid() && palette.currentColorGroup() != QPalette::Disabled && isControlBoundary(name))
            keepBoundaryVisible(info, m_ground);
        static const QString groove = QStringLiteral("[Groove]");
        if (m_ground.isValid() && palette.currentColorGroup() != QPalette::Disabled && name == groove
            && m_content != nullptr && m_content->widget != nullptr && m_content->widget->inherits("RibbonSliderSlider"))
            keepGrooveVisible(info, m_ground);
        StyleObjectPainter::drawObject(painter, object, clip);
    }
    // Restored only after the base class has drawn, as the children need this ground and palette
    // group.
    info->brush = savedBrush;
    info->pen = savedPen;
    m_ground = outerGround;
    palette.setCurrentColorGroup(savedGroup);
}
