// The grid pages of the gallery set up their grids as an application would:
// columns of names read from the left, numbers and dates stay right-aligned.
#include "gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"

#include <QtCore/QAbstractItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

class tst_GalleryGridPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textColumnsReadFromTheLeft_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("grid-workflows") << QStringLiteral("grid-workflows");
        QTest::newRow("grid-panels") << QStringLiteral("grid-panels");
        QTest::newRow("grid-panels-popup") << QStringLiteral("grid-panels-popup");
    }

    void textColumnsReadFromTheLeft()
    {
        QFETCH(QString, name);
        std::unique_ptr<QWidget> page;
        for (const GalleryPage &p : galleryPages()) {
            if (p.name == name)
                page.reset(p.create());
        }
        QVERIFY2(page, qPrintable(name));
        page->resize(1000, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const QList<GridBase *> grids = page->findChildren<GridBase *>();
        QVERIFY(!grids.isEmpty());
        int textColumns = 0;
        for (GridBase *grid : grids) {
            GridViewBase *view = grid->rootView();
            QAbstractItemModel *model = view ? view->model() : nullptr;
            QVERIFY(model && model->rowCount() > 0);
            for (int i = 0; i < view->getColumnCount(); ++i) {
                auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
                QVERIFY(column && column->dataBinding());
                // Names read from the left, numbers and dates from the right;
                // other columns (the check boxes of a filter popup's list are
                // centred) are not looked at.
                const QVariant value = model->index(0, column->dataBinding()->column()).data();
                const int type = value.typeId();
                const bool text = type == QMetaType::QString;
                if (!text && type != QMetaType::Int && type != QMetaType::Double && type != QMetaType::QDate)
                    continue;
                textColumns += text ? 1 : 0;
                const Qt::Alignment expected = text ? Qt::AlignLeft : Qt::AlignRight;
                QCOMPARE(column->textAlignment() & Qt::AlignHorizontal_Mask, expected);
                // The cells follow the column.
                GridEditorRepository *repository = column->editorRepository();
                QVERIFY(repository);
                QCOMPARE(repository->alignment() & Qt::AlignHorizontal_Mask, expected);
            }
        }
        QVERIFY(textColumns > 0);
    }
};

QTEST_MAIN(tst_GalleryGridPages)
#include "tst_gallerygridpages.moc"
