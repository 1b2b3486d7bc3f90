// The style's standard images in the colours of the image states, and the
// widget images a configuration names per class, kept in QPixmapCache.
#include "styletestsupport.h"

#include <QtCore/QDir>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>

namespace {

const char *const allSizes = "9x9,11x11,13x13,18x18";

// A document whose theme "Test" gives colours to the listed states and
// names the files of the given glyph ids.
QString stateDocument(const QList<QPair<QString, QString>> &states, const QList<QPair<QString, QString>> &pixmaps)
{
    QString content = QStringLiteral("<global><standardPixmap>");
    for (const auto &state : states)
        content += QStringLiteral("<colorState theme=\"Test\" state=\"%1\">%2</colorState>").arg(state.first, state.second);
    for (const auto &pixmap : pixmaps) {
        for (const QString &size : QString::fromLatin1(allSizes).split(QLatin1Char(','))) {
            if (!pixmap.second.contains(size))
                continue;
            content += QStringLiteral("<pixmap id=\"%1\">%2-%3.png</pixmap>").arg(pixmap.first, pixmap.second.section(QLatin1Char('@'), 0, 0), size);
        }
    }
    return content + QStringLiteral("</standardPixmap></global>");
}

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every pixel that is opaque black in the glyph has the colour (opaque) in
// the variant; every other pixel is unchanged.
void verifyRecoloured(const QImage &glyph, const QImage &variant, const QColor &color)
{
    QCOMPARE(variant.size(), glyph.size());
    int changed = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb source = glyph.pixel(x, y);
            if (source == 0xFF000000) {
                QCOMPARE(variant.pixel(x, y), color.rgb());
                ++changed;
            } else {
                QCOMPARE(variant.pixel(x, y), source);
            }
        }
    }
    QVERIFY(changed > 0);
}

} // namespace

class tst_StandardImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void defaultTablesHoldTheSeededImages();
    void themeColoursRecolourTheGlyphs();
    void refreshEmptiesTheTables();
    void widgetImagesAreStretchedAndCached();
    void cacheKeyCoversColourAndMargins();
    void stylesKeepTheirOwnWidgetImages();
    void stripFrames_data();
    void stripFrames();
    void stripKeyCoversFrameCount();
    void stripWithoutFramesIsRefused();
    void preparedPixmapsFollowTheRatio();

private:
    // Loads into the style a configuration of the theme "Test" whose class
    // names the image under the id, the image kept in the theme's folder.
    void loadWidgetImage(CommonStyle &style, const QString &className, const QString &id, const QImage &image);

    StyleDocuments m_documents;
};

void tst_StandardImages::loadWidgetImage(CommonStyle &style, const QString &className, const QString &id,
                                         const QImage &image)
{
    const QString folder = m_documents.write(
        QStringLiteral("<widget className=\"%1\"><pixmaps><pixmap theme=\"Test\" id=\"%2\">%2.png</pixmap>"
                       "</pixmaps></widget>")
            .arg(className, id));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("Test")));
    QVERIFY(image.save(folder + QStringLiteral("Test/") + id + QStringLiteral(".png")));
    style.setStyleConfig(folder, QStringLiteral("Test"));
}

void tst_StandardImages::defaultTablesHoldTheSeededImages()
{
    PlainStyle style;
    const CommonStylePrivate &d = style.engine();
    const QImage glyph = argb(CommonStylePrivate::loadIcon(QStringLiteral("group_option"), nullptr));
    QCOMPARE(glyph.size(), QSize(9, 9));
    QCOMPARE(argb(d.standardPixmap(QStringLiteral("Image_GroupOption"), CommonStylePrivate::Black, nullptr)), glyph);
    verifyRecoloured(glyph, argb(d.standardPixmap(QStringLiteral("Image_GroupOption"), CommonStylePrivate::Gray, nullptr)),
                     QColor(0x5A, 0x5A, 0x5A));

    const QImage popup = argb(CommonStylePrivate::loadIcon(QStringLiteral("qaccess_button"), nullptr));
    verifyRecoloured(popup,
                     argb(d.standardPixmap(QStringLiteral("Image_RibbonButtonPopupMenu"), CommonStylePrivate::LtGray,
                                           nullptr)),
                     QColor(0x9A, 0x9A, 0x9A));
    verifyRecoloured(popup,
                     argb(d.standardPixmap(QStringLiteral("Image_RibbonButtonPopupMenu"), CommonStylePrivate::White,
                                           nullptr)),
                     QColor(Qt::white));

    // The default document gives the states no colours: nothing else loads.
    QVERIFY(d.standardPixmap(QStringLiteral("Image_GroupOption"), CommonStylePrivate::LtGray, nullptr).isNull());
    for (int state = 0; state < CommonStylePrivate::ImageStateCount; ++state)
        QVERIFY(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::ImageState(state), nullptr).isNull());
}

void tst_StandardImages::themeColoursRecolourTheGlyphs()
{
    PlainStyle style;
    CommonStylePrivate &d = style.engine();
    // The colour's own alpha is dropped: glyphs are painted opaque.
    const QString folder = m_documents.write(
        stateDocument({ { QStringLiteral("Black"), QStringLiteral("#102030") },
                        { QStringLiteral("Gray"), QStringLiteral("#80405060") } },
                      { { QStringLiteral("Image_Close"), QStringLiteral("titlebar_close@") + QLatin1String(allSizes) },
                        { QStringLiteral("Image_Pin"), QStringLiteral("titlebar_pin@18x18") } }));
    style.setStyleConfig(folder, QStringLiteral("Test"));
    QCOMPARE(d.stateColors[CommonStylePrivate::Black], QColor(0x10, 0x20, 0x30));

    const QImage glyph = argb(CommonStylePrivate::loadIcon(QStringLiteral("titlebar_close"), nullptr));
    verifyRecoloured(glyph, argb(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, nullptr)),
                     QColor(0x10, 0x20, 0x30));
    verifyRecoloured(glyph, argb(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Gray, nullptr)),
                     QColor(0x40, 0x50, 0x60));
    QVERIFY(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::LtGray, nullptr).isNull());
    QVERIFY(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::ImageState(12), nullptr).isNull());

    // Only an 18x18 file is named: at 96 DPI the 9x9 one is needed.
    QVERIFY(d.loadIcon(QStringLiteral("Image_Pin"), QColor(Qt::red), nullptr).isNull());
    QVERIFY(d.standardPixmap(QStringLiteral("Image_Pin"), CommonStylePrivate::Black, nullptr).isNull());
    // The null result is kept, so the id is not looked for again.
    QVERIFY(d.images[CommonStylePrivate::Black].contains(QStringLiteral("Image_Pin")));
    QVERIFY(!d.images[CommonStylePrivate::LtGray].contains(QStringLiteral("Image_Pin")));

    // An invalid colour keeps the glyph as it is.
    QCOMPARE(argb(d.loadIcon(QStringLiteral("Image_Close"), QColor(), nullptr)), glyph);

    // The style's up arrow takes the Black state when enabled or asked for
    // without an option (an icon, whose disabled mode is drawn from it),
    // Gray when disabled.
    const QString arrows = m_documents.write(stateDocument(
        { { QStringLiteral("Black"), QStringLiteral("#102030") }, { QStringLiteral("Gray"), QStringLiteral("#405060") } },
        { { QStringLiteral("Image_ArowUpMenu"), QStringLiteral("indicator_arrowup@") + QLatin1String(allSizes) } }));
    style.setStyleConfig(arrows, QStringLiteral("Test"));
    const QImage up = argb(CommonStylePrivate::loadIcon(QStringLiteral("indicator_arrowup"), nullptr));
    QStyleOption enabled;
    enabled.state = QStyle::State_Enabled;
    verifyRecoloured(up, argb(style.standardPixmap(QStyle::SP_ArrowUp, &enabled)), QColor(0x10, 0x20, 0x30));
    verifyRecoloured(up, argb(style.standardPixmap(QStyle::SP_ArrowUp)), QColor(0x10, 0x20, 0x30));
    QStyleOption disabled;
    disabled.state = QStyle::State_None;
    verifyRecoloured(up, argb(style.standardPixmap(QStyle::SP_ArrowUp, &disabled)), QColor(0x40, 0x50, 0x60));
}

void tst_StandardImages::refreshEmptiesTheTables()
{
    PlainStyle style;
    CommonStylePrivate &d = style.engine();
    const QString folder = m_documents.write(stateDocument(
        { { QStringLiteral("Black"), QStringLiteral("#102030") } },
        { { QStringLiteral("Image_Close"), QStringLiteral("titlebar_close@") + QLatin1String(allSizes) } }));
    style.setStyleConfig(folder, QStringLiteral("Test"));
    const QPixmap first = d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, nullptr);
    QVERIFY(!first.isNull());
    // Served from the table until the next refresh.
    QCOMPARE(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, nullptr).cacheKey(),
             first.cacheKey());

    const QString other = m_documents.write(stateDocument(
        { { QStringLiteral("Black"), QStringLiteral("#FF0000") } },
        { { QStringLiteral("Image_Close"), QStringLiteral("titlebar_close@") + QLatin1String(allSizes) } }));
    style.setStyleConfig(other, QStringLiteral("Test"));
    QVERIFY(d.images[CommonStylePrivate::Black].isEmpty());
    verifyRecoloured(argb(CommonStylePrivate::loadIcon(QStringLiteral("titlebar_close"), nullptr)),
                     argb(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, nullptr)),
                     QColor(Qt::red));
}

void tst_StandardImages::widgetImagesAreStretchedAndCached()
{
    QPixmapCache::clear();
    TestStyle style;
    OpenStylePrivate &d = style.engine();
    // A 10x10 frame: red corners of 3x3, blue elsewhere.
    QImage frame(10, 10, QImage::Format_ARGB32);
    frame.fill(Qt::blue);
    for (const QPoint corner : { QPoint(0, 0), QPoint(7, 0), QPoint(0, 7), QPoint(7, 7) })
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                frame.setPixel(corner + QPoint(x, y), qRgb(255, 0, 0));
    loadWidgetImage(style, QStringLiteral("QPushButton"), QStringLiteral("Frame"), frame);

    const QString className = QStringLiteral("QPushButton");
    const QPixmap stretched = d.getCachedPixmap(className, QStringLiteral("Frame"), QSize(40, 30), QMargins(3, 3, 3, 3), QColor());
    QCOMPARE(stretched.size(), QSize(40, 30));
    const QImage image = argb(stretched);
    // The borders keep their size: corners stay red, 3 pixels wide.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(39, 29), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(37, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(20, 15), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(36, 1), qRgb(0, 0, 255));

    // A second request is served from the cache.
    QCOMPARE(d.getCachedPixmap(className, QStringLiteral("Frame"), QSize(40, 30), QMargins(3, 3, 3, 3), QColor()).cacheKey(),
             stretched.cacheKey());
    // A null size keeps the image's own.
    QCOMPARE(d.getCachedPixmap(className, QStringLiteral("Frame"), QSize(), QMargins(), QColor()).size(), QSize(10, 10));
    // An image the configuration does not name.
    QVERIFY(d.getCachedPixmap(className, QStringLiteral("Missing"), QSize(10, 10), QMargins(), QColor()).isNull());
    QVERIFY(d.getCachedPixmap(QStringLiteral("QLabel"), QStringLiteral("Frame"), QSize(10, 10), QMargins(), QColor()).isNull());
}

void tst_StandardImages::cacheKeyCoversColourAndMargins()
{
    QPixmapCache::clear();
    TestStyle style;
    OpenStylePrivate &d = style.engine();
    // Magenta and cyan halves.
    QImage halves(8, 8, QImage::Format_ARGB32);
    halves.fill(QColor(Qt::magenta));
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            halves.setPixel(x, y, qRgb(0, 255, 255));
    loadWidgetImage(style, QStringLiteral("QPushButton"), QStringLiteral("Halves"), halves);
    const QString className = QStringLiteral("QPushButton");
    const QString id = QStringLiteral("Halves");

    // The key colour marks the parts that are not drawn; a request with
    // another key colour gets its own pixmap, not the first one's.
    const QImage noMagenta = argb(d.getCachedPixmap(className, id, QSize(8, 8), QMargins(), QColor(Qt::magenta)));
    const QImage noCyan = argb(d.getCachedPixmap(className, id, QSize(8, 8), QMargins(), QColor(Qt::cyan)));
    QCOMPARE(qAlpha(noMagenta.pixel(1, 1)), 0);
    QCOMPARE(noMagenta.pixel(1, 6), qRgb(0, 255, 255));
    QCOMPARE(noCyan.pixel(1, 1), QColor(Qt::magenta).rgb());
    QCOMPARE(qAlpha(noCyan.pixel(1, 6)), 0);
    const QImage plain = argb(d.getCachedPixmap(className, id, QSize(8, 8), QMargins(), QColor()));
    QCOMPARE(plain.pixel(1, 1), QColor(Qt::magenta).rgb());

    // Margins change the stretch, so they are part of the key too.
    const QImage wide = argb(d.getCachedPixmap(className, id, QSize(8, 40), QMargins(), QColor()));
    const QImage kept = argb(d.getCachedPixmap(className, id, QSize(8, 40), QMargins(0, 4, 0, 0), QColor()));
    QCOMPARE(wide.pixel(1, 10), QColor(Qt::magenta).rgb()); // the top half is stretched to 20 rows
    QCOMPARE(kept.pixel(1, 10), qRgb(0, 255, 255));         // a kept top border of 4 rows
}

void tst_StandardImages::stylesKeepTheirOwnWidgetImages()
{
    // Two styles share the application's pixmap cache. Each draws the image
    // of its own configuration, even for the same class, id and size.
    QPixmapCache::clear();
    TestStyle red;
    TestStyle blue;
    TestStyle none;
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::red);
    loadWidgetImage(red, QStringLiteral("QPushButton"), QStringLiteral("Face"), image);
    image.fill(Qt::blue);
    loadWidgetImage(blue, QStringLiteral("QPushButton"), QStringLiteral("Face"), image);

    const auto face = [](TestStyle &style, int index, int count) {
        const QString className = QStringLiteral("QPushButton");
        const QString id = QStringLiteral("Face");
        return count == 0 ? style.engine().getCachedPixmap(className, id, QSize(12, 12), QMargins(), QColor())
                          : style.engine().getCachedPixmap(className, id, QSize(12, 12), index, count, QMargins(),
                                                           QColor());
    };
    for (const int count : { 0, 1 }) {
        QCOMPARE(argb(face(red, 0, count)).pixel(6, 6), qRgb(255, 0, 0));
        QCOMPARE(argb(face(blue, 0, count)).pixel(6, 6), qRgb(0, 0, 255));
        QCOMPARE(argb(face(red, 0, count)).pixel(6, 6), qRgb(255, 0, 0));
        // A style whose configuration names no such image gets none.
        QVERIFY(face(none, 0, count).isNull());
    }
}

void tst_StandardImages::stripFrames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("first frame") << 0 << QSize() << QSize(10, 10) << qRgb(255, 0, 0);
    QTest::newRow("middle frame: rows 10 to 19") << 1 << QSize() << QSize(10, 10) << qRgb(0, 255, 0);
    QTest::newRow("last frame stretched") << 2 << QSize(20, 16) << QSize(20, 16) << qRgb(0, 0, 255);
    QTest::newRow("invalid size keeps the frame's") << 1 << QSize(-1, 5) << QSize(10, 10) << qRgb(0, 255, 0);
    QTest::newRow("index past the strip is transparent") << 3 << QSize() << QSize(10, 10) << QRgb(0);
}

void tst_StandardImages::stripFrames()
{
    QFETCH(int, index);
    QFETCH(QSize, size);
    QFETCH(QSize, expectedSize);
    QFETCH(QRgb, expected);
    QPixmapCache::clear();
    TestStyle style;
    QImage strip(10, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 10; ++x)
            strip.setPixel(x, y, y < 10 ? qRgb(255, 0, 0) : y < 20 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    loadWidgetImage(style, QStringLiteral("QToolButton"), QStringLiteral("States"), strip);
    const QImage frame = argb(style.engine().getCachedPixmap(QStringLiteral("QToolButton"), QStringLiteral("States"),
                                                             size, index, 3, QMargins(), QColor()));
    QCOMPARE(frame.size(), expectedSize);
    QCOMPARE(frame.pixel(0, 0), expected);
    QCOMPARE(frame.pixel(expectedSize.width() - 1, expectedSize.height() - 1), expected);
    QCOMPARE(OpenStylePrivate::sourceRectImage(QRect(5, 5, 10, 30), 1, 3), QRect(0, 10, 10, 10));
}

void tst_StandardImages::stripKeyCoversFrameCount()
{
    QPixmapCache::clear();
    TestStyle style;
    // A red top third over blue.
    QImage strip(10, 30, QImage::Format_ARGB32);
    strip.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            strip.setPixel(x, y, qRgb(255, 0, 0));
    loadWidgetImage(style, QStringLiteral("QToolButton"), QStringLiteral("States"), strip);
    const auto firstFrame = [&](int count) {
        return argb(style.engine().getCachedPixmap(QStringLiteral("QToolButton"), QStringLiteral("States"),
                                                   QSize(10, 30), 0, count, QMargins(), QColor()));
    };
    // The first of three frames is the red third stretched; the only frame
    // of one is the whole strip, not the pixmap cached for three.
    QCOMPARE(firstFrame(3).pixel(5, 25), qRgb(255, 0, 0));
    QCOMPARE(firstFrame(1).pixel(5, 25), qRgb(0, 0, 255));
    QCOMPARE(firstFrame(1).pixel(5, 2), qRgb(255, 0, 0));
}

void tst_StandardImages::stripWithoutFramesIsRefused()
{
    TestStyle style;
    QImage strip(10, 30, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    loadWidgetImage(style, QStringLiteral("QToolButton"), QStringLiteral("States"), strip);
    OpenStylePrivate &d = style.engine();
    QVERIFY(OpenStylePrivate::sourceRectImage(QRect(0, 0, 10, 30), 0, 0).isNull());
    QVERIFY(OpenStylePrivate::sourceRectImage(QRect(0, 0, 10, 30), 0, -2).isNull());
    QVERIFY(d.getCachedPixmap(QStringLiteral("QToolButton"), QStringLiteral("States"), QSize(10, 10), 0, 0, QMargins(),
                              QColor())
                .isNull());
    // More frames than rows leaves no frame to cut.
    QVERIFY(d.getCachedPixmap(QStringLiteral("QToolButton"), QStringLiteral("States"), QSize(10, 10), 0, 40, QMargins(),
                              QColor())
                .isNull());
    QVERIFY(OpenStylePrivate::scale(0, 10, QPixmap(4, 4), QMargins()).isNull());
}

void tst_StandardImages::preparedPixmapsFollowTheRatio()
{
    QPixmap source(32, 32);
    source.fill(Qt::green);
    const QIcon icon(source);
    QWidget widget;
    const QPixmap pixmap = CommonStylePrivate::preparePixmap(icon, QSize(16, 16), QIcon::Normal, QIcon::Off, &widget);
    QCOMPARE(pixmap.devicePixelRatio(), widget.devicePixelRatioF());
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
    QCOMPARE(CommonStylePrivate::preparePixmap(icon, QSize(16, 16), QIcon::Normal, QIcon::Off, nullptr).devicePixelRatio(),
             qApp->devicePixelRatio());
}

QTEST_MAIN(tst_StandardImages)
#include "tst_standardimages.moc"
