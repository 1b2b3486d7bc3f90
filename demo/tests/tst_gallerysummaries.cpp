// The gallery's grid pages as a user first sees them: every footer and group
// summary they draw reads whole at the columns' widths, none cut by an ellipsis.
#include "gallery.h"

#ifdef ORVANE_GALLERY_HAVE_BASE
#include "commonstyle.h"
#endif
#include "gridbase.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "textrecorder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// A summary's text ("SUM=1,234.50"), whole or elided down to a part of its
// caption ("SU\u2026"); a single letter and its ellipsis may be any text.
bool isSummaryText(const QString &text)
{
    const bool elided = text.endsWith(QChar(0x2026));
    const QString head = elided ? text.chopped(1) : text;
    if (head.isEmpty())
        return false;
    for (const char *caption : {"SUM=", "AVG=", "MIN=", "MAX=", "COUNT="}) {
        const QString c = QString::fromLatin1(caption);
        if (head.startsWith(c) || (elided && head.size() > 1 && c.startsWith(head)))
            return true;
    }
    return false;
}

} // namespace

class tst_GallerySummaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#ifdef ORVANE_GALLERY_HAVE_BASE
        CommonStyle::ensureStyle();
#endif
    }

    void summariesReadWhole_data()
    {
        QTest::addColumn<QString>("page");
        for (const GalleryPage &page : galleryPages()) {
            if (page.name.startsWith(QLatin1String("grid")))
                QTest::newRow(qPrintable(page.name)) << page.name;
        }
    }

    void summariesReadWhole()
    {
        QFETCH(QString, page);
        std::unique_ptr<QWidget> widget;
        for (const GalleryPage &p : galleryPages()) {
            if (p.name == page)
                widget.reset(p.create());
        }
        QVERIFY(widget);
        // The room the gallery's window gives a page beside its page list.
        widget->resize(1040, 820);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QStringList summaries;
        for (GridBase *grid : widget->findChildren<GridBase *>()) {
            GridViewBase *view = grid->rootView();
            if (!grid->isVisible() || !view)
                continue;
            // Summary texts are settled by one paint; the second draws them as they stay.
            grid->grab();
            TextRecorder recorder(grid->size());
            grid->render(&recorder);
            for (const QString &text : recorder.texts()) {
                if (isSummaryText(text))
                    summaries.append(text);
            }
        }
        if (summaries.isEmpty())
            QSKIP("The page shows no summaries.");
        for (const QString &text : std::as_const(summaries))
            QVERIFY2(!text.endsWith(QChar(0x2026)), qPrintable(summaries.join(QLatin1String(" | "))));
    }
};

QTEST_MAIN(tst_GallerySummaries)
#include "tst_gallerysummaries.moc"
