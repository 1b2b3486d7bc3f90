#ifndef DCSTYLEICONS_H
#define DCSTYLEICONS_H

#include "orvanestyle_global.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QIcon>

class DCStyleIconsPrivate;

// Scalable icons from a design document: each top-level component is an
// icon, and its states are the icon's looks (normal, active, selected,
// disabled, on). Icons handed out keep working after the set is deleted.
class ORVANE_STYLE_EXPORT DCStyleIcons : public QObject
{
public:
    // Reads the document; an unreadable one leaves the set empty.
    explicit DCStyleIcons(const QString &fileName);
    ~DCStyleIcons() override;

    // The icon of the component named exactly iconName, in the first theme
    // whose name contains themeName; a null icon when there is none.
    QIcon icon(const QString &iconName, const QString &themeName = QString());
    QStringList iconNames() const;

    Qt::AspectRatioMode aspectRatioMode() const;
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    bool isResizable() const;
    void setResizable(bool resizable);

protected:
    DCStyleIconsPrivate &orv_d() { return *m_d; }
    const DCStyleIconsPrivate &orv_d() const { return *m_d; }

private:
    DCStyleIconsPrivate *m_d;
    Q_DISABLE_COPY(DCStyleIcons)
};

#endif // DCSTYLEICONS_H
