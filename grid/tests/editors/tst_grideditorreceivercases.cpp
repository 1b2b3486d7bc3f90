// Receivers of the grid's editing signals, and of the model's while an edit is
// posted, that end the edit, replace the model, remove the edited column or
// delete the grid inside the editor's own handling of the user's input or
// while its modal dialog runs.
#include "editorreceiverssupport.h"

class tst_GridEditorReceiverCases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void receiverInsideTheUsersChange_data();
    void receiverInsideTheUsersChange();
    void editEndsWhileADialogRuns_data();
    void editEndsWhileADialogRuns();
    void receiverOfALinkOrALookup_data();
    void receiverOfALinkOrALookup();
};

void tst_GridEditorReceiverCases::receiverInsideTheUsersChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("immediatePost");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("ending");
    const QList<QPair<const char *, Action>> actions = {{"cancel editing", cancelEditing},
                                                        {"close editor", closeEditor},
                                                        {"set other model", setOtherModel},
                                                        {"remove column", removeEditedColumn},
                                                        {"delete grid", deleteGrid}};
    // The kinds whose widget says it changed while the user's key or click is still being handled.
    const QList<Kind> changing = {Numeric, DateTime, Memo, Items, Relation, Blob, PictureCombo, Table};
    for (Kind kind : changing) {
        for (const auto &action : actions)
            QTest::addRow("%s editorModifying %s", kindName(kind), action.first)
                << int(kind) << QStringLiteral("editorModifying") << false << action.second << int(Enter);
        for (const auto &action : {actions.first(), actions.last()}) {
            QTest::addRow("%s immediate editorPosted %s", kindName(kind), action.first)
                << int(kind) << QStringLiteral("editorPosted") << true << action.second << int(Enter);
            QTest::addRow("%s immediate dataChanged %s", kindName(kind), action.first)
                << int(kind) << QStringLiteral("dataChanged") << true << action.second << int(Enter);
        }
    }
    // The commit with Enter: every kind posts, and the model tells its receivers.
    for (int k = String; k <= Delegate; ++k)
        QTest::addRow("%s commit dataChanged delete grid", kindName(Kind(k)))
            << k << QStringLiteral("dataChanged") << false << Action(deleteGrid) << int(Enter);
    // A value checked on Enter: the key must stay taken when the check deleted the grid.
    for (Kind kind : {String, Numeric})
        QTest::addRow("%s commit editorValidating delete grid", kindName(kind))
            << int(kind) << QStringLiteral("editorValidating") << false << Action(deleteGrid) << int(Enter);
    // Tab moves on to the next cell after the edit: the move must not go on with a deleted grid.
    for (Kind kind : {String, Table}) {
        for (const char *signal : {"editorPosting", "editorPosted", "editorStoped", "editorEditModeChanged"})
            QTest::addRow("%s commit with Tab %s delete grid", kindName(kind), signal)
                << int(kind) << QString::fromLatin1(signal) << false << Action(deleteGrid) << int(Tab);
    }
}

// A receiver ends the edit, replaces the model, removes the column or deletes
// the grid while the editor's widget is still handling the user's change.
void tst_GridEditorReceiverCases::receiverInsideTheUsersChange()
{
    QFETCH(int, kind);
    QFETCH(QString, signal);
    QFETCH(bool, immediatePost);
    QFETCH(Action, action);
    QFETCH(int, ending);
    Session session(static_cast<Kind>(kind), immediatePost);
    QVERIFY(session.grid);
    GridViewBase *view = session.view();
    int runs = 0;
    Run &run = session.run;
    const auto receiver = [&runs, &run, action]() {
        if (runs++ == 0)
            action(run);
    };
    QObject context;
    if (signal == QLatin1String("dataChanged"))
        connect(run.model(), &QAbstractItemModel::dataChanged, &context, receiver);
    else if (signal == QLatin1String("editorModifying"))
        connect(view, &GridViewBase::editorModifying, &context, receiver);
    else if (signal == QLatin1String("editorValidating"))
        connect(view, &GridViewBase::editorValidating, &context, receiver);
    else if (signal == QLatin1String("editorPosting"))
        connect(view, &GridViewBase::editorPosting, &context, receiver);
    else if (signal == QLatin1String("editorPosted"))
        connect(view, &GridViewBase::editorPosted, &context, receiver);
    else if (signal == QLatin1String("editorStoped"))
        connect(view, &GridViewBase::editorStoped, &context, receiver);
    else if (signal == QLatin1String("editorEditModeChanged"))
        connect(view, &GridViewBase::editorEditModeChanged, &context, [&runs, &run, action](GridEditor *editor) {
            // Its second emission: the edit ends.
            if (!editor->isEditMode() && runs++ == 0)
                action(run);
        });
    session.openAndChange();
    session.commit(Ending(ending));
    run.processEvents();
    if (session.grid)
        session.grid->grab();
    QVERIFY(runs > 0);
    QCOMPARE(run.failure(), QString());
    QCOMPARE(checkRecords(run, Kind(kind)), QString());
    if (action == deleteGrid)
        QVERIFY(!session.grid);
    // Ended before its first change was taken, the edit left the record as it was.
    if (signal == QLatin1String("editorModifying") && action == cancelEditing)
        QCOMPARE(run.model()->index(1, ValueColumn).data(), valueOf(Kind(kind), 1));
}

void tst_GridEditorReceiverCases::editEndsWhileADialogRuns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<Action>("action");
    const QList<QPair<const char *, Action>> actions = {{"cancel editing", cancelEditing},
                                                        {"set other model", setOtherModel},
                                                        {"remove column", removeEditedColumn},
                                                        {"delete grid", deleteGrid}};
    for (const auto &action : actions) {
        QTest::addRow("picture load %s", action.first) << int(Picture) << QStringLiteral("load") << action.second;
        QTest::addRow("picture save %s", action.first) << int(Picture) << QStringLiteral("save") << action.second;
        QTest::addRow("picture print %s", action.first) << int(Picture) << QStringLiteral("print") << action.second;
        QTest::addRow("picture combo load %s", action.first)
            << int(PictureCombo) << QStringLiteral("load") << action.second;
        QTest::addRow("colour %s", action.first) << int(Color) << QStringLiteral("colour") << action.second;
    }
}

// A timer ends the edit (or deletes the grid) while the editor's modal dialog is open.
void tst_GridEditorReceiverCases::editEndsWhileADialogRuns()
{
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(Action, action);
    Session session(static_cast<Kind>(kind));
    QVERIFY(session.grid);
    Run &run = session.run;
    QVERIFY(session.open());
    if (Kind(kind) == PictureCombo) {
        openDropDown(run);
        auto *box = qobject_cast<CustomComboBox *>(editorWidget(run));
        QVERIFY(box && box->popup() && box->popup()->isVisible());
    }
    bool ran = false;
    QPointer<QWidget> shown;
    answerDialogs([&](QWidget *modal) {
        shown = modal;
        ran = true;
        action(run);
        // The user then picks a colour, or closes a file dialog, if it is still there.
        QTimer::singleShot(0, [&shown]() {
            if (auto *colours = qobject_cast<QColorDialog *>(shown.data())) {
                colours->setCurrentColor(QColor(Qt::red));
                colours->accept();
            } else if (shown) {
                shown->close();
            }
        });
    });
    QWidget *target = keyTarget(run);
    if (dialog == QLatin1String("load"))
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
    else if (dialog == QLatin1String("save"))
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    else if (dialog == QLatin1String("print"))
        chooseFromContextMenu(run, &PictureEditorWidget::printAction);
    else
        run.click(editorWidget(run));
    run.processEvents();
    QVERIFY(ran);
    QTRY_VERIFY(!shown);
    if (session.grid)
        session.grid->grab();
    QCOMPARE(checkRecords(run, Kind(kind)), QString());
    if (action == deleteGrid)
        QVERIFY(!session.grid);
    else if (action == cancelEditing)
        QVERIFY(!session.view()->isEditing());
}

void tst_GridEditorReceiverCases::receiverOfALinkOrALookup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Action>("action");
    const QList<QPair<const char *, Action>> actions = {{"cancel editing", cancelEditing},
                                                        {"set other model", setOtherModel},
                                                        {"remove column", removeEditedColumn},
                                                        {"reset model", [](Run &run) {
                                                             if (auto *model = qobject_cast<QStandardItemModel *>(run.model()))
                                                                 model->clear();
                                                         }},
                                                        {"delete grid", deleteGrid}};
    for (const auto &action : actions) {
        QTest::addRow("link clicked %s", action.first) << int(Memo) << action.second;
        QTest::addRow("lookup asked %s", action.first) << int(Relation) << action.second;
    }
}

// A receiver of a link the user clicks in a cell, or of the lookup an editor
// asks for as the user opens it, ends the edit, changes the model or deletes
// the grid: the click, and the editor's start, stop there.
void tst_GridEditorReceiverCases::receiverOfALinkOrALookup()
{
    QFETCH(int, kind);
    QFETCH(Action, action);
    Session session(static_cast<Kind>(kind));
    QVERIFY(session.grid);
    GridViewBase *view = session.view();
    Run &run = session.run;
    int runs = 0;
    const auto receiver = [&runs, &run, action]() {
        if (runs++ == 0)
            action(run);
    };
    QObject context;
    if (Kind(kind) == Memo) {
        connect(view, &GridViewBase::editorLinkActivated, &context, receiver);
        session.play(linkSteps());
    } else {
        connect(view, &GridViewBase::relationConnecting, &context, receiver);
        run.state().insert(QStringLiteral("row"), 1);
        clickCell(run, 1, ValueColumn);
        session.press(Qt::Key_Return);
        session.play(changeSteps(Kind(kind)));
        session.commit();
    }
    run.processEvents();
    if (session.grid)
        session.grid->grab();
    QCOMPARE(runs, 1);
    QCOMPARE(run.failure(), QString());
    QCOMPARE(checkRecords(run, Kind(kind)), QString());
    if (action == deleteGrid)
        QVERIFY(!session.grid);
}

QTEST_MAIN(tst_GridEditorReceiverCases)
#include "tst_grideditorreceivercases.moc"
