#include "primitivestestsupport.h"

namespace {

// A band: a column base that is not a data column.
class TestBand : public GridColumnBase
{
public:
    TestBand(GridViewBase *view, const QString &caption) : GridColumnBase(view, caption) {}
    void click(QMouseEvent *) override {}
    QString getToolTipText() const override { return caption(); }
};

} // namespace

// The band tree of the column header layout: row renumbering, tree edits and widths inside bands.
class tst_GridColumnHeaderBands : public QObject
{
    Q_OBJECT

private:
    // A fixture whose header layout gets bands the view knows nothing about; they are removed before the view goes.
    struct BandFixture : TableFixture
    {
        QList<TestBand *> bands;
        explicit BandFixture(int columns) : TableFixture(5, columns) {}
        ~BandFixture()
        {
            for (TestBand *band : std::as_const(bands)) {
                header()->removeItem(band);
                delete band;
            }
        }
        TestBand *addBand(const QString &caption)
        {
            auto *band = new TestBand(view(), caption);
            bands << band;
            header()->addGroupItem(band);
            return band;
        }
        static QList<GridColumnBase *> children(GridColumnHeaderItem *band)
        {
            QList<GridColumnBase *> result;
            for (GridColumnHeaderItem *child : static_cast<GridGroupColumnHeaderItem *>(band)->children())
                result << child->column();
            return result;
        }
    };

private Q_SLOTS:
    void emptyRowsOfABandDisappear()
    {
        BandFixture f(2);
        TestBand *band = f.addBand(QStringLiteral("B"));
        GridColumnHeaderLayout *h = f.header();
        h->setParentColumn(f.column(0), band);
        h->setParentColumn(f.column(1), band);
        h->setRowIndex(f.column(1), 3);
        GridColumnHeaderItem *bandItem = h->findItem(band);
        bandItem->markDirty();
        bandItem->ensureUpToDate();
        QCOMPARE(h->rowIndex(f.column(0)), 0);
        QCOMPARE(h->rowIndex(f.column(1)), 1);
        QCOMPARE(static_cast<GridGroupColumnHeaderItem *>(bandItem)->rowCount(), 2);
        QCOMPARE(h->parentColumn(f.column(0)), static_cast<GridColumnBase *>(band));
    }

    void removingABandLiftsItsColumns()
    {
        BandFixture f(3);
        TestBand *band = f.addBand(QStringLiteral("B"));
        GridColumnHeaderLayout *h = f.header();
        h->setParentColumn(f.column(0), band);
        h->setParentColumn(f.column(1), band);
        QCOMPARE(BandFixture::children(h->findItem(band)),
                 (QList<GridColumnBase *>{f.column(0), f.column(1)}));
        f.bands.removeAll(band);
        h->removeItem(band);
        delete band;
        QVERIFY(!h->parentColumn(f.column(0)));
        QVERIFY(!h->parentColumn(f.column(1)));
        QCOMPARE(h->rootItems().size(), 3);
    }

    void aBandMovedOverColumnsAdoptsThem()
    {
        BandFixture f(2);
        TestBand *outer = f.addBand(QStringLiteral("Outer"));
        TestBand *inner = f.addBand(QStringLiteral("Inner"));
        GridColumnHeaderLayout *h = f.header();
        h->setParentColumn(f.column(0), outer);
        h->setParentColumn(f.column(1), outer);
        h->setParentColumn(inner, outer);
        QCOMPARE(BandFixture::children(h->findItem(outer)), (QList<GridColumnBase *>{inner}));
        QCOMPARE(BandFixture::children(h->findItem(inner)),
                 (QList<GridColumnBase *>{f.column(0), f.column(1)}));
        QVERIFY(h->findItem(inner)->isDescendantOf(h->findItem(outer)));
        // A column moved to the top level, which holds only bands, goes down to the first bottom band.
        h->setParentColumn(f.column(0), outer);
        QCOMPARE(h->parentColumn(f.column(0)), static_cast<GridColumnBase *>(inner));
        QCOMPARE(BandFixture::children(h->findItem(inner)),
                 (QList<GridColumnBase *>{f.column(1), f.column(0)}));
    }

    void widthsInsideABand()
    {
        BandFixture f(2);
        TestBand *band = f.addBand(QStringLiteral("B"));
        GridColumnHeaderLayout *h = f.header();
        h->setParentColumn(f.column(0), band);
        h->setParentColumn(f.column(1), band);
        for (GridColumnHeaderItem *item : h->items())
            item->markDirty();
        h->findItem(band)->setWidthFactor(200);
        h->findItem(f.column(0))->setWidthFactor(100);
        h->findItem(f.column(1))->setWidthFactor(100);
        h->reset(true);
        h->setAvailableSize(QSize(1000, 200));
        // The band's row is stretched to the band's width.
        QCOMPARE(h->columnWidth(f.column(0)) + h->columnWidth(f.column(1)), h->columnWidth(band));
        // Widening the first column of the band takes the space from the one after it.
        QVERIFY(h->setColumnWidth(f.column(0), 130));
        QCOMPARE(h->columnWidth(f.column(0)), 130);
        QCOMPARE(h->columnWidth(f.column(0)) + h->columnWidth(f.column(1)), h->columnWidth(band));
        // Columns below the band lie under it.
        const QRect bandRect = h->findItem(band)->rect();
        const QRect columnRect = h->findItem(f.column(0))->rect();
        QCOMPARE(columnRect.top(), bandRect.bottom() + 1);
        QCOMPARE(columnRect.left(), bandRect.left());
    }
};

QTEST_MAIN(tst_GridColumnHeaderBands)
#include "tst_gridcolumnheaderbands.moc"
