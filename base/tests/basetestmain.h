// Test entry points that choose the offscreen screens before QApplication
// exists. Each test executable sees one screen set for its whole run.
#ifndef BASETESTMAIN_H
#define BASETESTMAIN_H

#include <QtCore/QByteArray>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs the test object on the offscreen platform with the screens described
// in data/<configFile>; Qt's own high-DPI scaling is switched off unless
// scaling is true.
#define ORVANE_TEST_MAIN_WITH_SCREENS(TestObject, configFile, scaling)                          \
    int main(int argc, char *argv[])                                                           \
    {                                                                                          \
        qputenv("QT_QPA_PLATFORM",                                                             \
                QByteArray("offscreen:configfile=") + ORVANE_TEST_DATA_DIR "/" configFile);    \
        if (!(scaling))                                                                        \
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");                                         \
        QApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, false);                                              \
        TestObject tc;                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }

#endif // BASETESTMAIN_H
