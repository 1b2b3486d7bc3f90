#ifndef STYLECONFIGREADER_P_H
#define STYLECONFIGREADER_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "styleconfig.h"

#include <QtCore/QXmlStreamReader>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// Reads one STYLE document into a StyleConfig, for one load. Errors are
// reported in the manner of QXmlStreamReader: the stream stops at the first
// one, and what was read before it stays in the configuration.
class ORVANE_BASE_AUTOTEST_EXPORT StyleConfigReader
{
public:
    StyleConfigReader(const QString &folder, const QString &theme, QIODevice *device, StyleConfig *config);

    // True when the document was read without error.
    bool read();
    QString errorString() const;

    // "Orvane::X" -> "X"; any other name unchanged.
    static QString classKey(const QString &name);
    // Pixel metrics are bounded to this magnitude.
    static constexpr int MaximumMetric = 512;

private:
    void readStyle();
    void readGlobal();
    void readWidget();
    void readPalette(StyleConfig::PaletteTable &target);
    void readColors(StyleConfig::PaletteTable &target);
    void readMetrics(QHash<QString, MetricValue> &target);
    void readHints(QHash<QString, int> &target);
    void readStandardPixmaps();
    void readSubControl(QHash<QString, StyleConfig::PaletteTable> &target);
    void readWidgetPixmaps(QHash<QString, QStringList> &target);

    bool themeListed(const QString &themes) const;
    QString readText();
    int readInt();

    QString m_folder;
    QString m_theme;
    QXmlStreamReader m_xml;
    StyleConfig *m_config;
};

#endif // STYLECONFIGREADER_P_H
