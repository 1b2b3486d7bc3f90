// Receivers of the grid's editing signals, and of the model's while an edit is
// posted, swept over every kind of editor: each emitted signal meets each
// disruption (the standard ones, the end of the edit, another model, the
// edited column or row removed, the model reset) while the user works.
#include "editorreceiverssupport.h"

class tst_GridEditorReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sweepChange_data();
    void sweepChange();
    void sweepChangeThroughPopup_data();
    void sweepChangeThroughPopup();
    void sweepImmediatePost_data();
    void sweepImmediatePost();
    void sweepEnding_data();
    void sweepEnding();
};

namespace {

// One sweep of a scenario over the signals that match the filter.
bool runSweep(Kind kind, Ending ending, bool immediatePost, const QString &name, const QString &signalFilter,
              const QStringList &required, QString *report, const QList<Step> &after = {})
{
    Sweep sweep(QString::fromLatin1(kindName(kind)), editorFixture(kind, immediatePost));
    // The picture box's drop-down is a window of its own, made and deleted by the box: the window an
    // application deletes is the grid's, as it does from the other senders.
    if (kind == PictureCombo)
        sweep.tolerate(QStringLiteral("^PictureEditorWidget::"), QStringLiteral("^delete(Later)? window$"),
                       QStringLiteral("the drop-down is the picture box's own window"));
    sweep.addScenario(name, scenario(kind, ending, after));
    sweep.setSignalFilter(signalFilter);
    sweep.requireSignals(required);
    const bool ok = sweep.exec() && sweep.pairsRun() > 0;
    *report = sweep.report();
    return ok;
}

} // namespace

// Each kind of editor is opened with Enter and changed as a user changes it:
// the receivers of the start and of the change run inside the editor's own
// key, click or popup handling. Beside them, each kind's own signals: the
// cell editors made, loaded and retired outside painting (a string cell
// opened from the keyboard), the repository made while the grid is shown and
// a link clicked (memo), the lookup asked for (relation), the picture and the
// drop-downs' own changes.
static void sweepChangeOf(Kind kind)
{
    QString view = QStringLiteral("editor(Start|EditMode|Modifying");
    QString widgets;
    QStringList required{QStringLiteral("editorStarted"), QStringLiteral("editorModifying")};
    QList<Step> after;
    switch (kind) {
    case String:
        view += QStringLiteral("|Created|Updated|Destroying");
        required << QStringLiteral("editorCreated") << QStringLiteral("editorUpdated")
                 << QStringLiteral("editorDestroying");
        after = otherRowSteps();
        break;
    case Memo:
        view += QStringLiteral("|RepositoryCreated|LinkActivated");
        required << QStringLiteral("editorRepositoryCreated") << QStringLiteral("editorLinkActivated");
        after = linkSteps();
        break;
    case Relation:
        view += QStringLiteral(")|relationConnecting(");
        required << QStringLiteral("relationConnecting");
        break;
    case Picture:
        widgets = QStringLiteral("PictureEditorWidget::pictureChanged");
        required << QStringLiteral("pictureChanged");
        break;
    case PictureCombo:
        widgets = QStringLiteral("PictureEditorWidget::pictureChanged|PictureComboBox::dataChanged");
        required << QStringLiteral("pictureChanged") << QStringLiteral("dataChanged");
        break;
    case Blob:
    case Table:
        widgets = QStringLiteral("(Text|Table)ComboBox::dataChanged");
        required << QStringLiteral("dataChanged");
        break;
    default:
        break;
    }
    QString filter = QStringLiteral("^(GridTableView::(") + view + QStringLiteral("))");
    if (!widgets.isEmpty())
        filter += QLatin1Char('|') + widgets;
    filter += QLatin1Char(')');
    QString report;
    QVERIFY2(runSweep(kind, kind == Memo ? Tab : Enter, false, QStringLiteral("change"), filter, required, &report,
                      after),
             qPrintable(report));
}

void tst_GridEditorReceivers::sweepChange_data()
{
    QTest::addColumn<int>("kind");
    // The kinds changed in the cell's own widget.
    for (Kind kind : {String, Memo, Numeric, Progress, CheckBox, Color, DateTime, Delegate})
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

void tst_GridEditorReceivers::sweepChange()
{
    QFETCH(int, kind);
    sweepChangeOf(Kind(kind));
}

void tst_GridEditorReceivers::sweepChangeThroughPopup_data()
{
    QTest::addColumn<int>("kind");
    // The kinds changed in a drop-down or a context menu.
    for (Kind kind : {Blob, Items, Relation, Table, Picture, PictureCombo})
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

void tst_GridEditorReceivers::sweepChangeThroughPopup()
{
    QFETCH(int, kind);
    sweepChangeOf(Kind(kind));
}

void tst_GridEditorReceivers::sweepImmediatePost_data()
{
    QTest::addColumn<int>("kind");
    // The kinds whose widget reports a change while the user's key, click or popup is still handled.
    for (Kind kind : {Memo, Blob, Numeric, DateTime, Items, Relation, Table, PictureCombo})
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

// A column that posts at once posts inside the widget's change: the receivers
// of the post and of the model's change run there too.
void tst_GridEditorReceivers::sweepImmediatePost()
{
    QFETCH(int, kind);
    QString report;
    QVERIFY2(runSweep(Kind(kind), Kind(kind) == Memo ? Tab : Enter, true, QStringLiteral("immediate post"),
                      QStringLiteral("^(GridTableView::editor(Modifying|Post)|QStandardItemModel::dataChanged)"),
                      {QStringLiteral("editorPosted"), QStringLiteral("dataChanged")}, &report),
             qPrintable(report));
}

void tst_GridEditorReceivers::sweepEnding_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ending");
    // Each key once, and the kinds whose end differs: the delegate's widget is read as the edit ends, a
    // drop-down's box hands Up on, a memo takes Enter as text.
    const QList<QPair<Kind, QList<Ending>>> rows = {
        {String, {Enter, Tab, RowChange, Escape}},
        {Delegate, {Enter, Escape}},
        {Table, {RowChange}},
        {Memo, {Tab}},
    };
    const char *endings[] = {"Enter", "Tab", "Up", "Escape"};
    for (const auto &row : rows) {
        for (Ending ending : row.second)
            QTest::addRow("%s %s", kindName(row.first), endings[ending]) << int(row.first) << int(ending);
    }
}

// The end of the edit, by the keys that end it: the receivers of the
// validation, the post, the model's change and the end run inside the key's
// handling, and Tab and Up then move on.
void tst_GridEditorReceivers::sweepEnding()
{
    QFETCH(int, kind);
    QFETCH(int, ending);
    const bool cancel = Ending(ending) == Escape;
    QString report;
    QVERIFY2(runSweep(Kind(kind), Ending(ending), false, QStringLiteral("end"),
                      cancel ? QStringLiteral("^GridTableView::editorStoped")
                             : QStringLiteral("^(GridTableView::editor(Validating|Stop|Post)"
                                              "|QStandardItemModel::dataChanged)"),
                      cancel ? QStringList{QStringLiteral("editorStoped")}
                             : QStringList{QStringLiteral("editorPosted"), QStringLiteral("editorStoped")},
                      &report),
             qPrintable(report));
}

QTEST_MAIN(tst_GridEditorReceivers)
#include "tst_grideditorreceivers.moc"
