// Feeds arbitrary documents to the style configuration reader and asks the
// loaded configuration every kind of question. The reader must fail cleanly,
// never crash, and never allocate without bound.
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
    config.load(folder->path() + QDir::separator(), theme);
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
