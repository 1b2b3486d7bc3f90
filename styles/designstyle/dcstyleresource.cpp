/*
 * Loads a design file into a style object tree and answers queries about it: palette, fonts, theme
 * name, and the geometry, colours and sizes of named parts. Components found by name serve as
 * shared masters; drawing code gets a clone bound to a target object, passes that clone to the
 * part queries, and hands it back to destroyObject. The tree subclass makes parentless components
 * into roots that remember their target, so an update request from a nested object can climb to
 * the root and reach the right widget or object. Part queries look only inside the component's
 * active state. Nearly everything depends on a successful loadDesign; without a tree, the methods
 * that need one return defaults, null or false.
 */
#include "dcstyleresource_p.h"

#include "dcstylepainter_p.h"

#include "dctextlayout.h"
#include "styleobjectreader.h"
#include "styleobjecttheme.h"
#include "styleprimitives.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

using namespace dc;

StyleComponentRoot::StyleComponentRoot(StyleObjectTree *tree)
    : StyleComponent(tree)
{
}

StyleComponentRoot::~StyleComponentRoot() = default;

StyleObjectTreeEx::StyleObjectTreeEx(DCStyleResource *resource)
    : m_resource(resource)
{
}

StyleObjectTreeEx::~StyleObjectTreeEx() = default;

// A component whose parent handle resolves to no object becomes a StyleComponentRoot; every other
// request goes to the base class. createComponentInstance depends on this, because it clones with
// a null parent and then casts the result to the root type.
StyleObjectHandle StyleObjectTreeEx::createObject(const QUuid &uuid, const QUuid &classId, int type,
                                                  StyleObjectHandle parent, int index)
{
    if (type == Component && getObject(parent) == nullptr) {
        auto *root = new StyleComponentRoot(this);
        adopt(root);
        root->attach();
        return root;
    }
    return StyleObjectTree::createObject(uuid, classId, type, parent, index);
}

// Returns true when the update has been passed on to a target, and false when the object does not
// sit under a root that has one. Masters and instances that are not yet bound therefore report
// false.
bool StyleObjectTreeEx::requestUpdate(StyleObject *object)
{
    // The loop does not stop at the first component: nested components overwrite the variable
    // until the outermost one is left, since only that one can carry the target.
    StyleComponent *outer = nullptr;
    for (StyleObject *o = object; o != nullptr; o = o->parent()) {
        if (StyleComponent *c = style_cast<StyleComponent>(o))
            outer = c;
    }
    auto *root = dynamic_cast<StyleComponentRoot *>(outer);
    if (root == nullptr || root->parent() != nullptr || root->target == nullptr)
        return false;
    if (root->target->isWidgetType()) {
        // An object that is not a shape leaves this rectangle null, and the signal is still
        // emitted with it.
        QRectF rect;
        if (StyleShape *shape = style_cast<StyleShape>(object)) {
            const QRectF total = shape->boundingRect().united(shape->contentRect());
            rect = sceneTransform(object, nullptr).mapRect(total);
            // Mirroring reflects the rectangle around a vertical axis, so its old right edge
            // determines its new left edge. With the axis at 50, a rectangle from 10 to 30 moves
            // to 2 * 50 - 30 = 70 and ends at 90.
            if (root->mirrored)
                rect.moveLeft(2 * root->mirrorAxis - rect.right());
        }
        if (m_resource)
            Q_EMIT m_resource->repaintWidget(static_cast<QWidget *>(root->target), root->offset, rect);
        return true;
    }
    QEvent event(QEvent::StyleAnimationUpdate);
    // Events start out accepted, so the flag is cleared first; otherwise a target that ignores
    // this event type would look as if it had handled the update.
    event.setAccepted(false);
    QCoreApplication::sendEvent(root->target, &event);
    return event.isAccepted();
}

DCStyleResource::DCStyleResource(QObject *parent)
    : QObject(parent)
{
}

DCStyleResource::~DCStyleResource()
{
    m_componentCache.clear();
    delete m_designTree;
}

// The previous design is dropped before the new one is read, so a failed read returns false and
// leaves no design loaded. The new tree becomes m_designTree only once it has been read
// successfully.
bool DCStyleResource::loadDesign(const QString &fileName)
{
    // Cached masters point into the tree being dropped.
    m_componentCache.clear();
    delete m_designTree;
    m_designTree = nullptr;
    auto *tree = new StyleObjectTreeEx(this);
    StyleObjectReader reader(tree);
    if (!reader.read(fileName)) {
        delete tree;
        return false;
    }
    m_designTree = tree;
    return true;
}

// Names are alternatives in order of preference, and the first that matches a component wins. The
// result is the shared master owned by the tree, so callers that want to change or bind it must go
// through createComponentInstance.
StyleComponent *DCStyleResource::findComponent(const QStringList &names)
{
    if (m_designTree == nullptr)
        return nullptr;
    for (const QString &name : names) {
        auto it = m_componentCache.constFind(name);
        StyleComponent *found = nullptr;
        if (it != m_componentCache.constEnd()) {
            found = it.value();
        } else {
            StyleObject *components = m_designTree->getObject(m_designTree->components());
            found = style_cast<StyleComponent>(dc::findChild(components, name, Qt::CaseInsensitive, false));
            // Misses are stored too, as null, so a name absent from the design is searched for
            // only once per loaded design. The key keeps the caller's spelling although the search
            // ignores case, so "button" and "Button" take two entries for the same master.
            m_componentCache.insert(name, found);
        }
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

// Clones the master so that each target has its own states and geometry. Returns null if no name
// matches or if the clone is not a root; in the latter case the clone is destroyed here. The
// caller releases the result through destroyObject.
StyleComponentRoot *DCStyleResource::createComponentInstance(QObject *target, const QStringList &names)
{
    StyleComponent *master = findComponent(names);
    if (master == nullptr)
        return nullptr;
    StyleObject *copy = m_designTree->getObject(m_designTree->cloneObject(master, nullptr, -1, true, nullptr));
    auto *root = dynamic_cast<StyleComponentRoot *>(copy);
    if (root == nullptr) {
        m_designTree->destroyObject(copy);
        return nullptr;
    }
    root->target = target;
    return root;
}

void DCStyleResource::destroyObject(StyleObject *object)
{
    if (object != nullptr && m_designTree != nullptr)
        m_designTree->destroyObject(object);
}

// Splits a name of the form "Palette / role / group". Spaces and tabs are removed inside the
// pieces, so "Palette / Button Text / Active" gives "ButtonText", index 8, and the Active group.
// Matching is case-sensitive. Either output pointer may be null, and neither is written unless the
// whole name parses.
bool DCStyleResource::parsePaletteColor(const QString &name, QPalette::ColorRole *role, QPalette::ColorGroup *group)
{
    // The position in this table is cast directly to QPalette::ColorRole, so the order must follow
    // the enum's numeric values. NoRole holds place 17 to keep the later entries aligned.
    static const char *const roles[] = { "WindowText", "Button", "Light", "Midlight", "Dark", "Mid",
                                         "Text", "BrightText", "ButtonText", "Base", "Window", "Shadow",
                                         "Highlight", "HighlightedText", "Link", "LinkVisited",
                                         "AlternateBase", "NoRole", "ToolTipBase", "ToolTipText",
                                         "PlaceholderText", "Accent" };
    if (!name.startsWith(QLatin1String("Palette")))
        return false;
    QStringList pieces = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (pieces.size() != 3 || pieces.at(0) != QLatin1String("Palette"))
        return false;
    int r = -1;
    const int roleCount = int(sizeof(roles) / sizeof(roles[0]));
    for (int i = 0; i < roleCount; ++i) {
        if (pieces.at(1) == QLatin1String(roles[i]))
            r = i;
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
    // Qt before 6.6 has no Accent role.
    if (r == 21)
        r = -1;
#endif
    if (r < 0)
        return false;
    QPalette::ColorGroup g;
    if (pieces.at(2) == QLatin1String("Active"))
        g = QPalette::Active;
    else if (pieces.at(2) == QLatin1String("Disabled"))
        g = QPalette::Disabled;
    else if (pieces.at(2) == QLatin1String("Inactive"))
        g = QPalette::Inactive;
    else
        return false;
    if (role)
        *role = QPalette::ColorRole(r);
    if (group)
        *group = g;
    return true;
}

// Builds the palette from theme colours whose names parse as palette entries; other theme colours
// are skipped. With no design or no current theme, the result is a default palette.
QPalette DCStyleResource::designPalette() const
{
    QPalette palette;
    if (m_designTree == nullptr)
        return palette;
    const StyleObjectTheme *theme = m_designTree->theme();
    const int current = theme->currentTheme();
    if (current < 0)
        return palette;
    for (int i = 0; i < theme->colorCount(); ++i) {
        const StyleThemeColor &entry = theme->colorAt(i);
        QPalette::ColorRole role;
        QPalette::ColorGroup group;
        if (!parsePaletteColor(entry.name, &role, &group) || entry.values.isEmpty())
            continue;
        QBrush brush;
        // A value marked exclusive for the current theme is used as it stands. Otherwise only an
        // Active entry falls back to the first theme's value; Inactive and Disabled entries are
        // skipped, so they can take over the Active brush below.
        if (current < entry.values.size() && entry.values.at(current).exclusive) {
            brush = entry.values.at(current).fill.toBrush(QSizeF(30, 30), m_designTree);
        } else {
            if (group != QPalette::Active)
                continue;
            brush = entry.values.at(0).fill.toBrush(QSizeF(30, 30), m_designTree);
        }
        palette.setBrush(group, role, brush);
        // An Active brush also fills the other two groups where nothing has been set. This works
        // in either order: an earlier Disabled entry is kept by the isBrushSet test, and a later
        // one overwrites the copy.
        if (group == QPalette::Active) {
            for (QPalette::ColorGroup other : { QPalette::Inactive, QPalette::Disabled }) {
                if (!palette.isBrushSet(other, role))
                    palette.setBrush(other, role, brush);
            }
        }
    }
    return palette;
}

QFont DCStyleResource::applicationFont() const
{
    if (m_designTree == nullptr)
        return QFont();
    const StyleObjectTheme *theme = m_designTree->theme();
    const int index = theme->indexOfFont(QStringLiteral("Application"));
    if (index < 0)
        return QFont();
    return theme->fontValue(index, -1).font.toFont();
}

QString DCStyleResource::themeName() const
{
    if (m_designTree == nullptr)
        return QString();
    const StyleObjectTheme *theme = m_designTree->theme();
    const int current = theme->currentTheme();
    if (current < 0 || current >= theme->themeCount())
        return QString();
    return theme->themeName(current);
}

bool DCStyleResource::setThemeName(const QString &text)
{
    if (m_designTree == nullptr)
        return false;
    return m_designTree->theme()->setCurrentTheme(text);
}

// Searches below the active state, ignoring case, so the same name can yield a different shape
// after a state change. Returns null if the instance is not a component, has no active state, or
// the match is not a shape.
StyleShape *DCStyleResource::findPart(StyleObject *instance, const QString &name, bool recursive)
{
    StyleComponent *component = style_cast<StyleComponent>(instance);
    if (component == nullptr || component->activeState() == nullptr)
        return nullptr;
    return style_cast<StyleShape>(dc::findChild(component->activeState(), name, Qt::CaseInsensitive, recursive));
}

// Converts the part's content rectangle from its own coordinates to those of the instance, which
// is the space the public rectangle queries answer in.
static QRectF mappedContentRect(StyleShape *part, StyleObject *instance)
{
    return sceneTransform(part, instance).mapRect(part->contentRect());
}

// A hidden part gives the same marker rectangle as a missing one. contentFrameRect differs here,
// as it does not look at visibility.
QRectF DCStyleResource::partRect(StyleObject *instance, const QString &name)
{
    StyleShape *part = findPart(instance, name);
    if (part == nullptr || !part->isVisible())
        return markerRect();
    return mappedContentRect(part, instance);
}

QRectF DCStyleResource::contentFrameRect(StyleObject *instance)
{
    StyleShape *part = findPart(instance, QStringLiteral("[ContentFrame]"));
    if (part == nullptr)
        return markerRect();
    return mappedContentRect(part, instance);
}

// Margins of -1 mean the instance is not a component, while zero margins mean it has no content
// frame. For a 100 by 40 component with a frame from (4, 2) to (96, 38), the result is 4, 2, 4, 2.
QMarginsF DCStyleResource::contentFrameMargins(StyleObject *instance)
{
    StyleComponent *component = style_cast<StyleComponent>(instance);
    if (component == nullptr)
        return QMarginsF(-1, -1, -1, -1);
    StyleShape *part = findPart(instance, QStringLiteral("[ContentFrame]"));
    if (part == nullptr)
        return QMarginsF(0, 0, 0, 0);
    const QRectF r(QPointF(0, 0), component->contentRect().size());
    const QRectF f = mappedContentRect(part, instance);
    return QMarginsF(f.left() - r.left(), f.top() - r.top(), r.right() - f.right(), r.bottom() - f.bottom());
}

// Uses the text part, or the content part if there is none. It maps the bounding rectangle rather
// than the content rectangle and grows it by half a unit on each side, so 50 by 20 becomes 51 by
// 21.
QRectF DCStyleResource::textRect(StyleObject *instance)
{
    StyleShape *part = findPart(instance, QStringLiteral("[:text]"));
    if (part == nullptr)
        part = findPart(instance, QStringLiteral("[Content]"));
    if (part == nullptr)
        return markerRect();
    return sceneTransform(part, instance).mapRect(part->boundingRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
}

QRectF DCStyleResource::checkIndicatorRect(StyleObject *instance)
{
    StyleShape *part = findPart(instance, QStringLiteral("[CheckIndicator]"));
    if (part == nullptr)
        return QRectF();
    // The indicator may contain a direct child with its own name, found through the active state
    // if the indicator is itself a component. That inner shape then supplies the rectangle instead
    // of the outer one.
    StyleShape *inner = nullptr;
    if (StyleComponent *c = style_cast<StyleComponent>(part))
        inner = style_cast<StyleShape>(dc::findChild(c->activeState(), part->name(), Qt::CaseInsensitive, false));
    else
        inner = style_cast<StyleShape>(dc::findChild(part, part->name(), Qt::CaseInsensitive, false));
    if (inner != nullptr)
        return mappedContentRect(inner, instance);
    return mappedContentRect(part, instance);
}

// A missing indicator gives a null rectangle, and uniting with a null rectangle leaves the text
// rectangle unchanged. If the text rectangle is not valid, the indicator alone is returned.
QRectF DCStyleResource::checkTextRect(StyleObject *instance)
{
    const QRectF text = textRect(instance);
    const QRectF check = checkIndicatorRect(instance);
    if (text.isValid())
        return text.united(check);
    return check;
}

// An invalid size means there is no text object to measure; a size of 0 by 0 means the text exists
// but is hidden.
QSizeF DCStyleResource::textSize(StyleObject *instance, const QFont &font, const QString &text, bool wordWrap,
                                 qreal designTextSize, int mnemonicFlags)
{
    StyleShape *part = findPart(instance, QStringLiteral("[:text]"));
    if (part == nullptr)
        return QSizeF();
    // Any hidden shape between the text and the instance hides the text too. The instance itself
    // is not tested.
    for (StyleObject *o = part; o != nullptr && o != instance; o = o->parent()) {
        if (StyleShape *s = style_cast<StyleShape>(o); s != nullptr && !s->isVisible())
            return QSizeF(0, 0);
    }
    StyleText *textObject = style_cast<StyleText>(part);
    if (textObject == nullptr)
        return QSizeF();
    // A side of -1 is left open for measuring: auto height fixes the width, and auto width fixes
    // the height, taking the content height when the frame's own is negative. Other frame types
    // keep the null rectangle.
    QRectF rect;
    const StyleTextFrame &frame = textObject->textFrame();
    if (frame.type == StyleTextFrame::AutoHeight)
        rect = QRectF(0, 0, frame.width, -1);
    else if (frame.type == StyleTextFrame::AutoWidth)
        rect = QRectF(0, 0, -1, frame.height < 0 ? part->contentRect().height() : frame.height);
    const QString measured = text.isEmpty() ? QStringLiteral("Hg") : text;
    const QFont drawn = DCStyleDesign::partFont(font, textObject->font().toFont(), designTextSize);
    QSizeF size = dc::textBoundingRect(textObject, drawn, rect, measured, wordWrap, true, mnemonicFlags).size();
    // Empty text was measured with sample letters to obtain a line height; their width must not
    // count, so it is set to zero.
    if (text.isEmpty())
        size.setWidth(0);
    return size;
}

// Reads the font from the shared master without creating an instance. The output is reset to the
// default font first, so a false return still overwrites what the caller passed in.
bool DCStyleResource::partFont(const QString &componentName, QFont &font)
{
    font = QFont();
    StyleComponent *master = findComponent(QStringList(componentName));
    if (master == nullptr)
        return false;
    StyleText *text = style_cast<StyleText>(findPart(master, QStringLiteral("[:text]")));
    if (text == nullptr)
        return false;
    font = text->font().toFont();
    return true;
}

QColor DCStyleResource::partColor(StyleObject *instance, const QString &name)
{
    StyleShape *part = findPart(instance, name);
    if (part == nullptr)
        return QColor();
    IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(part);
    if (appearance == nullptr)
        return QColor();
    QBrush brush;
    // The fill takes precedence, and the stroke counts only when the fill is transparent. If both
    // are transparent the brush stays at its default and the caller gets an invalid colour.
    if (!appearance->fill().isTransparent())
        brush = appearance->fill().toBrush(QSizeF(10, 10), part->tree());
    else if (!appearance->stroke().fill().isTransparent())
        brush = appearance->stroke().fill().toBrush(QSizeF(10, 10), part->tree());
    if (brush == QBrush())
        return QColor();
    QColor color = brush.color();
    // The shape's opacity is folded into the alpha, so an alpha of 0.5 on a shape with opacity 0.5
    // comes out as 0.25.
    color.setAlphaF(float(color.alphaF() * appearance->opacity()));
    return color;
}

// Takes the largest of the visible stroke width and, for rectangles, the two bottom corner radii.
// A stroke of 1 with bottom radii 4 and 6 gives 6; the top radii have no influence. Without a
// frame part the width is 0.
double DCStyleResource::frameWidth(StyleObject *instance)
{
    StyleShape *part = findPart(instance, QStringLiteral("[:frame]"));
    if (part == nullptr)
        return 0;
    double width = 0;
    if (IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(part)) {
        if (!appearance->stroke().fill().isTransparent())
            width = qMax(width, appearance->stroke().width());
    }
    if (style_cast<StyleRect>(part) != nullptr) {
        if (IStyleRoundedShape *rounded = style_cast<IStyleRoundedShape>(part)) {
            const StyleCornerRadii &r = rounded->radius();
            width = qMax(width, qMax(r.bottomLeft, r.bottomRight));
        }
    }
    return width;
}

QSizeF DCStyleResource::componentSize(StyleObject *instance)
{
    StyleComponent *component = style_cast<StyleComponent>(instance);
    if (component == nullptr)
        return QSizeF();
    return component->canonicalSize();
}

// Asks the first available part, in the order content frame, text, content, what component
// rectangle corresponds to the given contents size. Without such a part, or when the answer is not
// valid, the canonical size is used; an instance that is not a component returns the input
// unchanged.
QSizeF DCStyleResource::sizeForContents(StyleObject *instance, const QSizeF &size)
{
    StyleComponent *component = style_cast<StyleComponent>(instance);
    if (component == nullptr)
        return size;
    StyleShape *part = findPart(instance, QStringLiteral("[ContentFrame]"));
    if (part == nullptr)
        part = findPart(instance, QStringLiteral("[:text]"));
    if (part == nullptr)
        part = findPart(instance, QStringLiteral("[Content]"));
    if (part == nullptr)
        return component->canonicalSize();
    const QRectF r = part->childRectForSize(size, component);
    if (!r.isValid())
        return component->canonicalSize();
    return r.size();
}

// Moves and resizes a part to a rectangle given in instance coordinates. A missing part, or one
// whose transform cannot be inverted, such as a zero scale, is left untouched.
void DCStyleResource::placePart(StyleObject *instance, const QString &name, const QRectF &rect)
{
    StyleShape *part = findPart(instance, name);
    if (part == nullptr)
        return;
    bool invertible = false;
    const QTransform inverse = sceneTransform(part, instance).inverted(&invertible);
    if (!invertible)
        return;
    const QRectF r = inverse.mapRect(rect);
    // Placed parts take the rectangle as it is; a layout would move them back
    // to their anchors, so the change goes to the shape directly.
    StyleObjectUpdateLocker lock(part);
    // The mapped corner is relative to the part's current position, so it is added to the
    // translation. With a plain translation of (10, 5), a target corner of (30, 20) maps to (20,
    // 15) and the sum is (30, 20). The content rectangle can then start at the origin.
    part->setTranslate(part->translate() + r.topLeft());
    part->setContentRect(QRectF(0, 0, r.width(), r.height()), 0);
}
