// Feeds arbitrary documents to the style configuration reader and asks the
// loaded configuration every kind of question. The reader must fail cleanly,
// never crash, and never allocate without bound; a refused document leaves
// the configuration loaded before it as it was, and an accepted one keeps
// its metrics within their bound.
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdint>
#include <cstdlib>

#include <styleconfig.h>

namespace {

QTemporaryDir *folder = nullptr;

QStringList snapshot(const StyleConfig &config)
{
    static const QString metrics[] = {QStringLiteral("ScrollBarExtent"), QStringLiteral("SplitterWidth"),
                                      QStringLiteral("ToggleSwitchThumbSize")};
    QStringList lines = config.getPaletteList().keys();
    for (const QString &metric : metrics) {
        lines.append(metric + QString::number(config.pixelMetric(nullptr, QString(), metric, -7)));
        lines.append(metric + QString::number(config.pixelMetric(nullptr, QStringLiteral("QSplitter"), metric, -7)));
    }
    lines.append(QString::number(config.styleHint(QString(), QStringLiteral("EtchDisabledText"), -7)));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QGuiApplication(*argc, *argv);
    folder = new QTemporaryDir;
    if (!folder->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first octet picks the theme, so that theme lists are exercised.
    static const char *const themes[] = { "White", "Gray", "Dark", "Default" };
    const QString theme = QString::fromLatin1(themes[size > 0 ? data[0] % 4 : 0]);
    const QString name = theme == u"Default" ? QStringLiteral("default_styleconfig.xml")
                                             : QStringLiteral("styleconfig.xml");
    {
        QFile file(folder->filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        if (size > 1)
            file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }

    StyleConfig config;
    config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));
    const QStringList before = snapshot(config);
    if (!config.load(folder->path() + QDir::separator(), theme)) {
        if (snapshot(config) != before)
            std::abort();
    } else {
        for (const char *metric : {"ScrollBarExtent", "SplitterWidth", "ToggleSwitchThumbSize"}) {
            if (config.pixelMetric(nullptr, QStringLiteral("QSplitter"), QLatin1String(metric), 0) > 512)
                std::abort();
        }
    }
    const QMap<QString, QPalette> palettes = config.getPaletteList();
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it) {
        config.getWidgetPalette(it.key());
        config.brushSubControl(it.key(), QStringLiteral("part"), QPalette::Active, QPalette::Window);
        config.pixelMetric(nullptr, it.key(), QStringLiteral("ToggleSwitchThumbSize"), 0);
        config.styleHint(it.key(), QStringLiteral("EtchDisabledText"), 0);
    }
    config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0);
    config.definesPixelMetric(QStringLiteral("ToggleSwitchThumbSize"));
    config.definesStyleHint(QStringLiteral("EtchDisabledText"));
    return 0;
}
