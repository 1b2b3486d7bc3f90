// Icon-font glyph pixmaps are asked for on every paint of title, MDI and tool
// buttons. A repeated request is compared with a QPixmapCache hit of the same
// glyph drawn once, the cheapest thing a widget could do by itself. The
// style's glyph standard pixmaps go the same way.
#include "commonstyle.h"
#include "fluenticons.h"
#include "orvanebench.h"
#include "segoemdl2font.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

class BenchIconFontPixmap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeatedRequests();

private:
    qint64 m_sink = 0;
};

void BenchIconFontPixmap::repeatedRequests()
{
    const QSize size(16, 16);
    const QString key = QStringLiteral("bench_close_16");
    {
        QPixmap once(size);
        once.fill(Qt::transparent);
        QPainter painter(&once);
        SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::ChromeClose, QRect(QPoint(), size), Qt::black);
        painter.end();
        QPixmapCache::insert(key, once);
    }
    const double peer = OrvaneBench::nsPerCall([&]() {
        QPixmap pixmap;
        QPixmapCache::find(key, &pixmap);
        m_sink += pixmap.cacheKey();
    });

    const QIcon mdl2 = SegoeMDL2Font::icon(SegoeMDL2Font::ChromeClose, QColor());
    const double enginePixmap = OrvaneBench::nsPerCall([&]() { m_sink += mdl2.pixmap(size).cacheKey(); });
    OrvaneBench::report(QStringLiteral("icon-font engine pixmap (line style, 16 px)"), enginePixmap,
                        QStringLiteral("QPixmapCache hit"), peer, QStringLiteral("<= 2"));

    const QIcon fluent = FluentIcons::icon(FluentIcons::Filter20Filled, QColor(40, 40, 40));
    const double fluentPixmap = OrvaneBench::nsPerCall([&]() { m_sink += fluent.pixmap(size).cacheKey(); });
    OrvaneBench::report(QStringLiteral("icon-font engine pixmap (rounded, 16 px)"), fluentPixmap,
                        QStringLiteral("QPixmapCache hit"), peer, QStringLiteral("<= 2"));

    const double staticPixmap = OrvaneBench::nsPerCall([&]() {
        m_sink += SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, size, Qt::black).cacheKey();
    });
    OrvaneBench::report(QStringLiteral("SegoeMDL2Font::pixmap (16 px)"), staticPixmap,
                        QStringLiteral("QPixmapCache hit"), peer, QStringLiteral("<= 2"));

    // The style's title-bar glyphs, asked for on every paint of title and
    // MDI buttons: the standard pixmap with an option, as a button asks.
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.rect = QRect(QPoint(), size);
    option.state = QStyle::State_Enabled;
    const double glyphPixmap = OrvaneBench::nsPerCall([&]() {
        m_sink += style.standardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).cacheKey();
    });
    OrvaneBench::report(QStringLiteral("glyphStandardPixmap via CommonStyle::standardPixmap (16 px)"), glyphPixmap,
                        QStringLiteral("QPixmapCache hit"), peer, QStringLiteral("<= 2"));

    // For scale: what every request cost before glyphs were kept.
    const double drawn = OrvaneBench::nsPerCall([&]() {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::ChromeClose, QRect(QPoint(), size), Qt::black);
        painter.end();
        m_sink += pixmap.cacheKey();
    });
    OrvaneBench::report(QStringLiteral("glyph drawn into a new pixmap (16 px)"), drawn,
                        QStringLiteral("QPixmapCache hit"), peer);
    QVERIFY(m_sink != 0);
}

QTEST_MAIN(BenchIconFontPixmap)
#include "bench_iconfont_pixmap.moc"
