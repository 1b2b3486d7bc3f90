/*
 * Turns the components of a design document into QIcon objects that redraw themselves at the size
 * asked for. The constructor reads the document into a tree; icon() finds a component there and
 * hands it to an icon engine, which picks the component's state for the icon mode and draws it
 * through a renderer of its own. The aspect ratio mode and the resizable flag are copied into the
 * engine when the icon is made, so a later change reaches only icons requested afterwards. After a
 * failed read the tree is null, and icon() and iconNames() test for that first.
 */
#include "dcstyleicons.h"

#include "stylecomponent.h"
#include "styleobjectreader.h"
#include "styleobjectrenderer.h"
#include "styleobjecttheme.h"
#include "styleobjecttree.h"

#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <cmath>

using namespace dc;

class DCStyleIconsPrivate
{
public:
    DCStyleIcons *owner = nullptr;
    StyleObjectTree *tree = nullptr;
    Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio;
    bool resizable = true;
};

// Renders its own copy of one component at whatever size Qt asks for.
class DCStyleIconEngine : public QIconEngine
{
public:
    DCStyleIconEngine(StyleObject *component, Qt::AspectRatioMode mode, bool resizable)
        : m_renderer(new StyleObjectRenderer(component))
        , m_mode(mode)
        , m_resizable(resizable)
    {
    }
    ~DCStyleIconEngine() override { delete m_renderer; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        selectState(mode, state);
        painter->save();
        painter->translate(rect.topLeft());
        if (m_resizable) {
            m_renderer->setSize(QSizeF(rect.size()));
        } else {
            // A fixed design is scaled evenly by the larger factor, so it covers the rectangle:
            // 16x16 drawn into 32x24 gives factors 2 and 1.5, scale 2, and the clip below cuts the
            // 32 rows to 24. A side of nearly zero gives factor 0 instead of a division by zero.
            const QSizeF canonical = m_renderer->canonicalSize();
            const double sx = std::fabs(canonical.width()) <= 1e-12 ? 0.0 : rect.width() / canonical.width();
            const double sy = std::fabs(canonical.height()) <= 1e-12 ? 0.0 : rect.height() / canonical.height();
            m_renderer->scale = qMax(sx, sy);
        }
        // The painter is already translated, so the clip starts at 0,0; intersecting keeps the
        // clip the caller had set.
        painter->setClipRect(QRect(0, 0, rect.width(), rect.height()), Qt::IntersectClip);
        m_renderer->render(painter, QRegion());
        painter->restore();
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSizeF canonical = m_renderer->canonicalSize();
        const QSizeF scaled = canonical.scaled(QSizeF(size), m_resizable ? m_mode : Qt::KeepAspectRatio);
        return scaled.toSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap holds undefined pixels, so it is cleared before the icon is painted over
        // it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override
    {
        return new DCStyleIconEngine(m_renderer->object(), m_mode, m_resizable);
    }

private:
    void selectState(QIcon::Mode mode, QIcon::State state)
    {
        QString word;
        switch (mode) {
        case QIcon::Active: word = QStringLiteral("Active"); break;
        case QIcon::Selected: word = QStringLiteral("Selected"); break;
        case QIcon::Disabled: word = QStringLiteral("Disabled"); break;
        default: word = QStringLiteral("Normal"); break;
        }
        if (state == QIcon::On)
            word = QStringLiteral("On");
        // The first state whose name contains the word wins, and state 0 stands in when none does.
        // On replaces the word of the mode, so a checked icon looks for "On" even while disabled.
        int chosen = 0;
        for (int i = 0; i < m_renderer->stateCount(); ++i) {
            if (m_renderer->stateName(i).contains(word)) {
                chosen = i;
                break;
            }
        }
        m_renderer->setActiveState(chosen);
    }

    StyleObjectRenderer *m_renderer;
    Qt::AspectRatioMode m_mode;
    bool m_resizable;
};

DCStyleIcons::DCStyleIcons(const QString &fileName)
    : m_d(new DCStyleIconsPrivate)
{
    m_d->owner = this;
    m_d->tree = new StyleObjectTree;
    StyleObjectReader reader(m_d->tree);
    if (!reader.read(fileName)) {
        delete m_d->tree;
        m_d->tree = nullptr;
    }
}

DCStyleIcons::~DCStyleIcons()
{
    delete m_d->tree;
    delete m_d;
}

QIcon DCStyleIcons::icon(const QString &iconName, const QString &themeName)
{
    StyleObjectTree *tree = m_d->tree;
    if (tree == nullptr)
        return QIcon();
    // The theme is set on the shared tree and is not put back afterwards, so it stays current
    // until the next call changes it.
    tree->theme()->setCurrentTheme(themeName);
    StyleObject *components = tree->getObject(tree->components());
    StyleObject *component = dc::findChild(components, iconName, Qt::CaseSensitive, false);
    if (style_cast<StyleComponent>(component) == nullptr)
        return QIcon();
    return QIcon(new DCStyleIconEngine(component, m_d->aspectRatioMode, m_d->resizable));
}

QStringList DCStyleIcons::iconNames() const
{
    QStringList names;
    StyleObjectTree *tree = m_d->tree;
    if (tree == nullptr)
        return names;
    StyleObject *components = tree->getObject(tree->components());
    for (int i = 0; i < dc::childCount(components); ++i) {
        if (StyleObject *child = dc::childAt(components, i))
            names.append(child->name());
    }
    return names;
}

Qt::AspectRatioMode DCStyleIcons::aspectRatioMode() const { return m_d->aspectRatioMode; }
void DCStyleIcons::setAspectRatioMode(Qt::AspectRatioMode mode) { m_d->aspectRatioMode = mode; }
bool DCStyleIcons::isResizable() const { return m_d->resizable; }
void DCStyleIcons::setResizable(bool resizable) { m_d->resizable = resizable; }
