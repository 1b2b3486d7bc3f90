/*
 * Tests the adapter that lets a Qt item delegate paint and edit the cells of a grid column. The
 * fixture fills a 4 by 2 model with texts, binds it and gives column 1 the adapter's repository; a
 * test then sets a delegate on that repository, shows the grid and opens a cell. The delegate's
 * widget is reached through the active editor, and edits travel from that widget through
 * commitData to the editor and into the model when the editor is closed. Tests that send real keys
 * first activate the window and wait for the focus.
 */
#include "editortestsupport.h"
#include "kindstestsupport.h"

#include "griddelegateadaptereditor.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtTest/QSignalSpy>

namespace {

// Records what the delegate saw of the fake model.
class RecordingDelegate : public QStyledItemDelegate
{
public:
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Recorded before the base call, which writes the value into the widget; the list keeps
        // one entry per load, so a test can look at the last one.
        seen << index.data(Qt::EditRole);
        // The index handed in belongs to the adapter's own model; this role yields the matching
        // index of the grid's model.
        realIndex = index.data(GridDelegateRealIndexRole).value<QModelIndex>();
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // Mutable because setEditorData() is const in Qt's interface.
    mutable QVariantList seen;
    mutable QModelIndex realIndex;
};

struct Fixture : KindsFixture
{
    Fixture()
        : KindsFixture(4, 2)
    {
        for (int r = 0; r < 4; ++r) {
            model.setData(model.index(r, 0), QStringLiteral("name %1").arg(r));
            model.setData(model.index(r, 1), QStringLiteral("value %1").arg(r));
        }
        bind();
        column(1)->setEditorType(GridEditor::DelegateAdapter);
        repository = qobject_cast<GridDelegateAdapterEditorRepository *>(column(1)->editorRepository());
    }

    bool open(int row)
    {
        // The focus must be on the cell first, since showEditor() takes no cell; a refused focus
        // stops the call.
        return view->setCellFocus(row, columnIndex(1)) && view->showEditor(GridEditor::ActivateByEnter);
    }

    GridDelegateAdapterEditorRepository *repository = nullptr;
};

} // namespace

// Qt item delegates painting and editing grid cells through the adapter.
class tst_GridDelegateAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutDelegate()
    {
        Fixture f;
        QVERIFY(f.repository);
        QVERIFY(!f.repository->transparentBackground());
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        QCOMPARE(f.view->activeEditor()->getCellWidget(), nullptr);
        f.view->cancelEditing();

        // The cell says so, in the option's rectangle and font.
        GridDelegateAdapterEditorRepository repository;
        GridEditor *editor = repository.createEditor();
        TestSite site;
        site.rect = QRect(0, 0, 400, 24);
        editor->initEditor(&repository, &site);
        const GridEditorStyleOption option = siteOption(site);
        const QImage painted = paintEditor(editor, option);
        // The same drawText() call on a white image of the same size gives the reference, so
        // position, font and colour are compared pixel by pixel.
        QImage expected(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setPen(option.palette.color(QPalette::Text));
            p.setFont(option.font);
            p.drawText(option.rect, int(repository.alignment()),
                       QStringLiteral("Qt-delegate is not configured properly."));
        }
        QCOMPARE(painted, expected);
        // Deleted by hand while its repository and site, both locals, still exist.
        delete editor;
    }

    void theWidgetStartsWithTheLoadedValue()
    {
        Fixture f;
        RecordingDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        QVERIFY(f.open(2));
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("value 2"));
        QVERIFY(!delegate.seen.isEmpty());
        // Never the value shown before (the display value of another load, or nothing).
        QCOMPARE(delegate.seen.last(), QVariant(QStringLiteral("value 2")));
        QCOMPARE(delegate.realIndex, f.model.index(2, 1));
        f.view->cancelEditing();
    }

    void commitReachesTheModelOnlyThroughThePost()
    {
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        edit->setText(QStringLiteral("typed"));
        // Emitted by hand in place of a key. The editor takes the widget's text and counts as
        // modified, but the model keeps its old value until closeEditor() posts the edit.
        Q_EMIT delegate.commitData(edit);
        QVERIFY(f.view->isModified());
        QCOMPARE(f.model.index(1, 1).data().toString(), QStringLiteral("value 1"));
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(1, 1).data().toString(), QStringLiteral("typed"));
    }

    // A stock delegate sees the widget's keys, as in Qt's views: what the user typed reaches the model
    // when Enter, Tab or a row change ends the edit; Escape drops it.
    void typedTextReachesTheModel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("enter") << int(Qt::Key_Return) << QStringLiteral("typed");
        QTest::newRow("tab") << int(Qt::Key_Tab) << QStringLiteral("typed");
        QTest::newRow("row change") << int(Qt::Key_Down) << QStringLiteral("typed");
        QTest::newRow("escape") << int(Qt::Key_Escape) << QStringLiteral("value 1");
    }

    void typedTextReachesTheModel()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        // Key events and focus need an active window, which the window system grants
        // asynchronously.
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.view->setCellFocus(1, f.columnIndex(1)));
        f.grid.setFocus();
        // Sent to whichever widget holds the focus now, so the test does not assume that it is the
        // grid itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.view->isEditing());
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // Selects the loaded text, so that the typed text replaces it instead of being added to
        // it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(edit->text(), QStringLiteral("typed"));
        QTest::keyClick(edit, Qt::Key(key));
        // Qt's delegate commits on Enter through a queued call, so the edit may end only after
        // events have run.
        QTRY_VERIFY(!f.view->isEditing());
        QCOMPARE(f.model.index(1, 1).data().toString(), expected);
        // The next row must stay as it was, above all for Down, where the focus moves there while
        // the edit is posted.
        QCOMPARE(f.model.index(2, 1).data().toString(), QStringLiteral("value 2"));
        if (key == Qt::Key_Down)
            QCOMPARE(f.view->focusedRowIndex(), 2);
    }

    // The delegate filters its widget's events, as in Qt's views: Enter makes a stock delegate commit
    // the widget, Escape makes it ask to revert.
    void delegateSeesTheWidgetsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void delegateSeesTheWidgetsKeys()
    {
        QFETCH(int, key);
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QSignalSpy committed(&delegate, &QAbstractItemDelegate::commitData);
        QSignalSpy closed(&delegate, &QAbstractItemDelegate::closeEditor);
        QVERIFY(f.show());
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.view->setCellFocus(1, f.columnIndex(1)));
        f.grid.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("x"));
        // The widget is destroyed after the edit, so it is watched through a guarded pointer that
        // turns null by itself.
        const QPointer<QLineEdit> widget(edit);
        QTest::keyClick(edit, Qt::Key(key));
        // The delegate emits closeEditor for Escape while the key is handled, so it can be counted
        // at once; the hint is the second argument. Enter is committed later, hence the wait.
        if (key == Qt::Key_Escape) {
            QCOMPARE(closed.count(), 1);
            QCOMPARE(closed.first().at(1).value<QAbstractItemDelegate::EndEditHint>(),
                     QAbstractItemDelegate::RevertModelCache);
            QVERIFY(committed.isEmpty());
        } else {
            QTRY_COMPARE(committed.count(), 1);
        }
        QTRY_VERIFY(!f.view->isEditing());
        QTRY_VERIFY(widget.isNull());
    }

    void foreignCommitsAreIgnored()
    {
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        // A delegate's signals name the widget they concern. This one is not the cell's widget, so
        // the commit must not touch the open edit.
        QLineEdit stranger;
        stranger.setText(QStringLiteral("foreign"));
        Q_EMIT delegate.commitData(&stranger);
        QVERIFY(!f.view->isModified());
        f.view->cancelEditing();
    }

    void displayRoleWritesChangeNothing()
    {
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        auto *editor = static_cast<GridDelegateAdapterEditor *>(f.view->activeEditor());
        QAbstractItemModel *fake = editor->model();
        const QModelIndex index = fake->index(1, 1);
        QVERIFY(index.isValid());
        // A delegate may write the display role: the call succeeds but is no edit. The tooltip
        // role is refused, and the model is flat, with the real model's 4 rows and 2 columns.
        QVERIFY(fake->setData(index, QStringLiteral("shown"), Qt::DisplayRole));
        QVERIFY(!f.view->isModified());
        QVERIFY(!fake->setData(index, QStringLiteral("x"), Qt::ToolTipRole));
        QVERIFY(!fake->index(0, 0, index).isValid());
        QCOMPARE(fake->rowCount(), 4);
        QCOMPARE(fake->columnCount(), 2);
        f.view->cancelEditing();
    }

    void queuedCloseClosesOnlyItsEditor()
    {
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        QWidget *first = f.view->activeEditor()->getCellWidget();
        Q_EMIT delegate.closeEditor(first, QAbstractItemDelegate::NoHint);
        // Before the queued close runs, the user moves on and opens another cell.
        f.view->cancelEditing();
        QVERIFY(f.open(2));
        GridEditor *second = f.view->activeEditor();
        // The request naming the first widget is delivered while the editor of row 2 is open;
        // closing whatever editor is active would fail the checks below. The second round handles
        // events posted during the first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(f.view->isEditing());
        QCOMPARE(f.view->activeEditor(), second);
        // Its own close request does close it.
        Q_EMIT delegate.closeEditor(second->getCellWidget(), QAbstractItemDelegate::NoHint);
        QTRY_VERIFY(!f.view->isEditing());
    }

    void clearingTheDelegateDisconnects()
    {
        Fixture f;
        QStyledItemDelegate delegate;
        f.repository->setDelegate(&delegate);
        // Taking the delegate away must both drop the widget and cut the signal connection, so the
        // commit emitted below changes nothing.
        f.repository->setDelegate(nullptr);
        QVERIFY(f.show());
        QVERIFY(f.open(1));
        QCOMPARE(f.view->activeEditor()->getCellWidget(), nullptr);
        QLineEdit edit;
        Q_EMIT delegate.commitData(&edit);
        QVERIFY(!f.view->isModified());
        f.view->cancelEditing();
    }
};

QTEST_MAIN(tst_GridDelegateAdapter)
#include "tst_griddelegateadapter.moc"
