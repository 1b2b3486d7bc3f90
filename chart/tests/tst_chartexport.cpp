/*
 * Checks, at a device pixel ratio of 1.5, that a saved chart has its size in device pixels and
 * transparent rounded corners, and that saving into a missing folder returns false and leaves no
 * file.
 */
#include "chart.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class tst_ChartExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void exportAtRatio();
};

void tst_ChartExport::exportAtRatio()
{
    Chart chart;
    chart.resize(200, 100);
    QCOMPARE(chart.devicePixelRatioF(), 1.5);
    chart.setBorderRounded(20);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chart.png"));
    QVERIFY(chart.exportToFile(file));
    QVERIFY(QFile::exists(file));
    QImageReader reader(file);
    QCOMPARE(QByteArray(reader.format()), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    // 200 x 100 logical pixels at a ratio of 1.5 give 300 x 150 in the file, with (150, 75) as its
    // centre.
    QCOMPARE(image.size(), QSize(300, 150));
    // Rounded corners leave the outermost corner pixel transparent.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QVERIFY(image.pixelColor(150, 75).alpha() > 0);

    // Saving where no file can be written says so.
    QVERIFY(!chart.exportToFile(dir.filePath(QStringLiteral("missing/dir/chart.png"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/dir/chart.png"))));
}

int main(int argc, char **argv)
{
    // Qt reads this while QApplication is built, so it must be set first.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    tst_ChartExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartexport.moc"
