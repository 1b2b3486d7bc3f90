#ifndef STYLECONFIG_H
#define STYLECONFIG_H

#include "orvanebase_global.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPalette>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class StyleConfigReader;

// A pixel metric of a style configuration.
struct ORVANE_BASE_EXPORT MetricValue
{
    int value = -23576;       // -23576: no value set
    bool scalableDpi = true;  // scaled to the widget's DPI when used
};

// One loaded style configuration ("STYLE" document, version "1.0"): per theme,
// the colours, metrics, hints, widget attributes and images that differ from
// the base style.
//
// Documents name the suite's classes with the prefix "Orvane::" (for example
// "Orvane::DockTitleBar") and Qt's classes plainly ("QMenu"). The prefix is
// dropped when a document is read and from every class name a query is given,
// so entries are keyed by the class names that widgets' meta-objects report
// and that QApplication's per-class fonts and palettes use.
class ORVANE_BASE_EXPORT StyleConfig
{
public:
    // colour group -> (colour role -> brush)
    typedef QHash<int, QHash<int, QBrush>> PaletteTable;

    struct ORVANE_BASE_EXPORT WidgetData
    {
        PaletteTable palette;                  // colours for widgets of the class
        QHash<QString, PaletteTable> subControls; // colours of named parts
        int hover = -1;                        // -1 not set, 0 false, 1 true: Qt::WA_Hover
        int autoFillBackground = -1;           // -1 not set, 0 false, 1 true
    };

    StyleConfig();
    ~StyleConfig();

    // Empties the configuration, then reads folder + "default_styleconfig.xml"
    // for the theme "Default" or folder + "styleconfig.xml" for any other
    // theme. True when the document was read without error; a document that
    // breaks off keeps what was read before the error.
    bool load(const QString &folder, const QString &theme);
    void clear();

    QPalette getWidgetPalette(const QString &className) const;
    // The palette of the most derived class of the widget that has one of its own.
    QPalette getWidgetPalette(QWidget *widget) const;
    QMap<QString, QPalette> getPaletteList() const;
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const;

    QBrush brushSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const;
    QColor colorSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const;

    // The configured metric for the class (else the global one), scaled to
    // the widget's DPI when scalable; defaultValue, unscaled, when absent.
    int pixelMetric(const QWidget *widget, const QString &className, const QString &metricName,
                    int defaultValue, bool *found = nullptr) const;
    // The entry pixelMetric() reads, unscaled; value -23576 when absent.
    MetricValue metricValue(const QString &className, const QString &metricName) const;
    int styleHint(const QString &className, const QString &hintName, int defaultValue) const;
    // Whether any entry, global or of a class, sets the metric or hint.
    bool definesPixelMetric(const QString &metricName) const;
    bool definesStyleHint(const QString &hintName) const;
    // Changes whenever the configuration is emptied (every load does), so
    // that answers derived from it can tell when to be worked out again.
    quint64 revision() const { return m_revision; }

    void setWidgetAttribute(QWidget *widget, const StyleConfig::WidgetData &data);
    // Applies the hover and auto-fill entries of the widget's classes, base
    // class first, so a derived class overrides attribute by attribute.
    void updateWidgetAttribute(QWidget *widget);

    // The file of the image id in the resolution variant for the widget's DPI
    // at the device pixel ratio; empty when the configuration lists none.
    QString standardPixmapName(const QString &id, const QWidget *widget, qreal ratio = 1) const;
    QString widgetPixmapName(const QString &className, const QString &id) const;
    QColor standardColorPixmap(uint state) const;
    const QByteArray getMetaObjectClassName(const QString &className) const;

private:
    friend class StyleConfigReader;

    QHash<int, QHash<int, QBrush>> m_globalPalette;
    QHash<int, QColor> m_colorStates;
    QHash<QString, QStringList> m_standardPixmaps;
    QHash<QString, int> m_globalHints;
    QHash<QString, MetricValue> m_globalMetrics;
    QHash<QString, QHash<QString, QStringList>> m_widgetPixmaps;
    QHash<QString, QHash<QString, int>> m_widgetHints;
    QHash<QString, QHash<QString, MetricValue>> m_widgetMetrics;
    QHash<QString, WidgetData> m_widgets;
    quint64 m_revision = 0;
};

#endif // STYLECONFIG_H
