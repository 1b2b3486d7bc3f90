/*
 * Drives the picture editor widget and the combo box that shows it in a popup, and checks their
 * state from outside. Pictures come in through setPixmap(), which counts as loading, or through
 * the clipboard and paste(), which counts as an edit. Signal spies tell the two apart. The
 * clipboard is shared by the whole application, so each test that pastes fills it first.
 */
#include "kindstestsupport.h"

#include "picturecombobox.h"
#include "pictureeditorwidget.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtTest/QSignalSpy>

// The picture widget and the picture combo box.
class tst_GridPictureWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomStopsAtItsLimits()
    {
        PictureEditorWidget widget;
        widget.setPixmap(QPixmap::fromImage(testImage(40, 20)));
        // Each step multiplies the factor by 1.25: four steps give 2.44140625 and the fifth
        // 3.0517578125. The action is disabled only after that fifth step, so the limit lies
        // between the two values.
        for (int i = 0; i < 4; ++i)
            widget.zoomIn();
        QCOMPARE(widget.scaleFactor(), 2.44140625);
        QVERIFY(widget.zoomInAction()->isEnabled());
        widget.zoomIn();
        QCOMPARE(widget.scaleFactor(), 3.0517578125);
        QVERIFY(!widget.zoomInAction()->isEnabled());
        widget.actualSize();
        QVERIFY(widget.zoomInAction()->isEnabled());
        for (int i = 0; i < 5; ++i)
            widget.zoomOut();
        QVERIFY(!widget.zoomOutAction()->isEnabled());
    }

    void emptyPictureIgnoresCommands()
    {
        PictureEditorWidget widget;
        QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
        widget.zoomIn();
        widget.adjustSize();
        QCOMPARE(widget.scaleFactor(), 1.0);
        QGuiApplication::clipboard()->clear();
        widget.copy();
        // Nothing here would answer a file dialog, so save() has to return by itself when there is
        // no picture.
        widget.save();
        QCOMPARE(changed.count(), 0);
    }

    void setPixmapIsNoEdit()
    {
        PictureEditorWidget widget;
        QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
        widget.setPixmap(QPixmap::fromImage(testImage(3, 3)));
        QVERIFY(!widget.isModified());
        QCOMPARE(changed.count(), 0);
    }

    void pasteTakesOnlyDecodableImages()
    {
        PictureEditorWidget widget;
        QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
        auto *bad = new QMimeData;
        // The eight signature bytes of a PNG followed by six bytes of junk. The data announces
        // itself as a PNG but cannot be decoded. The explicit length of 14 covers both parts.
        bad->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\nbroken", 14));
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(bad);
        widget.paste();
        QCOMPARE(changed.count(), 0);
        QVERIFY(widget.pixmap().isNull());
        const QImage image = testImage(7, 5);
        QGuiApplication::clipboard()->setImage(image);
        widget.paste();
        QCOMPARE(changed.count(), 1);
        QVERIFY(widget.isModified());
        // A pixmap may hold its pixels in another format, and QImage also compares formats, hence
        // the conversion.
        QCOMPARE(widget.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), image);
    }

    void savingKeepsTheFilterAsSuffix()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString oldCurrent = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Only Qt's own dialog is a QFileDialog widget that the timer callback can find and
        // operate.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        PictureEditorWidget widget;
        const QImage image = testImage(9, 6);
        widget.setPixmap(QPixmap::fromImage(image));
        bool answered = false;
        // Queued before save() blocks in the dialog's event loop, which then runs the callback.
        // The captured locals are still alive at that point because save() has not returned.
        QTimer::singleShot(0, this, [&answered, &dir]() {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectNameFilter(QStringLiteral("PNG"));
            dialog->selectFile(dir.filePath(QStringLiteral("photo")));
            answered = true;
            // accept() is protected in QFileDialog, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        widget.save();
        // Restored before the checks, since a failing check leaves the function at once.
        QDir::setCurrent(oldCurrent);
        QVERIFY(answered);
        // The name was given as "photo" without a suffix. The chosen filter "PNG" is appended with
        // its case kept.
        const QString saved = dir.filePath(QStringLiteral("photo.PNG"));
        QVERIFY2(QFileInfo::exists(saved), qPrintable(QDir(dir.path()).entryList().join(QLatin1Char(','))));
        QImage back;
        QVERIFY(back.load(saved, "PNG"));
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image);
    }

    void comboCancelRestoresThePicture()
    {
        QWidget window;
        auto *box = new PictureComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage first = testImage(5, 5);
        box->setPixmap(QPixmap::fromImage(first));
        QVERIFY(!box->isModified());
        // Created after setPixmap(), so it counts only what the popup causes.
        QSignalSpy changed(box, &CustomComboBox::dataChanged);
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        QGuiApplication::clipboard()->setImage(testImage(2, 2));
        box->pictureEditor()->paste();
        QVERIFY(box->isModified());
        // The paste has already marked the box as modified. Cancel must bring back the 5 x 5
        // picture and drop the 2 x 2 one without a dataChanged signal.
        box->popup()->cancelClick();
        QTRY_VERIFY(!box->popup()->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), first);
    }
};

QTEST_MAIN(tst_GridPictureWidgets)
#include "tst_gridpicturewidgets.moc"
