#ifndef DCSTYLERESOURCE_P_H
#define DCSTYLERESOURCE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanestyle_global.h"
#include "stylecomponent.h"
#include "styleobjecttree.h"

#include <QtCore/QHash>
#include <QtCore/QMarginsF>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QPalette>

class DCStyleResource;

// A parent-less copy of a master component, bound to the object it is drawn for.
class ORVANE_STYLE_AUTOTEST_EXPORT StyleComponentRoot : public dc::StyleComponent
{
public:
    explicit StyleComponentRoot(dc::StyleObjectTree *tree);
    ~StyleComponentRoot() override;

    QObject *target = nullptr; // not owned
    QPointF offset;            // where the copy sits in the target, in units
    // Painted turned over about this vertical line (in units, before the
    // offset): the parts it asks to repaint lie mirrored there.
    bool mirrored = false;
    double mirrorAxis = 0;
};

// Makes every parent-less component a StyleComponentRoot and turns the
// animation engine's update requests into widget repaints.
class ORVANE_STYLE_AUTOTEST_EXPORT StyleObjectTreeEx : public dc::StyleObjectTree
{
public:
    explicit StyleObjectTreeEx(DCStyleResource *resource);
    ~StyleObjectTreeEx() override;

    dc::StyleObjectHandle createObject(const QUuid &uuid, const QUuid &classId, int type,
                                       dc::StyleObjectHandle parent, int index) override;
    bool requestUpdate(dc::StyleObject *object) override;

private:
    DCStyleResource *m_resource; // not owned
};

// The design document of one design style and every question asked of it.
class ORVANE_STYLE_AUTOTEST_EXPORT DCStyleResource : public QObject
{
    Q_OBJECT
public:
    explicit DCStyleResource(QObject *parent = nullptr);
    ~DCStyleResource() override;

    // Drops the current design first; false (and no design) when the file cannot be read.
    bool loadDesign(const QString &fileName);
    StyleObjectTreeEx *designTree() const { return m_designTree; }

    dc::StyleComponent *findComponent(const QStringList &names);
    // A new instance owned by the caller; release it with destroyObject.
    StyleComponentRoot *createComponentInstance(QObject *target, const QStringList &names);
    void destroyObject(dc::StyleObject *object);

    QPalette designPalette() const;
    QFont applicationFont() const;
    QString themeName() const;
    bool setThemeName(const QString &text);

    // Part queries, in the instance's units.
    static dc::StyleShape *findPart(dc::StyleObject *instance, const QString &name, bool recursive = true);
    static QRectF partRect(dc::StyleObject *instance, const QString &name);
    static QRectF contentFrameRect(dc::StyleObject *instance);
    static QMarginsF contentFrameMargins(dc::StyleObject *instance);
    static QRectF textRect(dc::StyleObject *instance);
    static QRectF checkIndicatorRect(dc::StyleObject *instance);
    static QRectF checkTextRect(dc::StyleObject *instance);
    // font: the widget's, in units; the part keeps its emphasis of it.
    // mnemonicFlags: the Qt mnemonic flags the text is drawn with, if any.
    static QSizeF textSize(dc::StyleObject *instance, const QFont &font, const QString &text, bool wordWrap,
                           qreal designTextSize, int mnemonicFlags = 0);
    bool partFont(const QString &componentName, QFont &font);
    static QColor partColor(dc::StyleObject *instance, const QString &name);
    static double frameWidth(dc::StyleObject *instance);
    static QSizeF componentSize(dc::StyleObject *instance);
    static QSizeF sizeForContents(dc::StyleObject *instance, const QSizeF &size);
    static void placePart(dc::StyleObject *instance, const QString &name, const QRectF &rect);

    static QRectF markerRect() { return QRectF(0, 0, -1, -1); }

    // Palette role and group of a colour name such as "Palette / Button / Active".
    static bool parsePaletteColor(const QString &name, QPalette::ColorRole *role, QPalette::ColorGroup *group);

Q_SIGNALS:
    void repaintWidget(QWidget *widget, QPointF translate, QRectF rect);

private:
    friend class StyleObjectTreeEx;
    StyleObjectTreeEx *m_designTree = nullptr;
    QHash<QString, dc::StyleComponent *> m_componentCache;
};

#endif // DCSTYLERESOURCE_P_H
