/*
 * Shared support for the filter tests: a filled grid whose visible rows can be read back, and
 * helpers to operate dialogs and line edits. A test sets a condition on the fixture's filter and
 * compares shownRows() or shownCities() with the data. Dialogs that block are answered by an
 * action registered beforehand with whenModal().
 */
#ifndef FILTERUITESTSUPPORT_H
#define FILTERUITESTSUPPORT_H

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridfilter.h"
#include "gridfilterhistory.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <functional>

// A grid over cities and amounts; one city cell is left blank.
struct FilterFixture
{
    FilterFixture()
        : model(6, 2)
    {
        const char *cities[] = {"Paris", "Rome", "Paris", nullptr, "Oslo", "Rome"};
        for (int r = 0; r < 6; ++r) {
            if (cities[r])
                model.setData(model.index(r, 0), QString::fromLatin1(cities[r]));
            model.setData(model.index(r, 1), (r + 1) * 10);
        }
        model.setHorizontalHeaderLabels({QStringLiteral("City"), QStringLiteral("Amount")});
        // Attached before the grid, so it watches each later change. In fatal mode a breach of the
        // model rules aborts the test.
        tester.reset(new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        grid.resize(800, 400);
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
        view->setModel(&model);
    }

    GridColumn *column(int modelColumn) const
    {
        return qobject_cast<GridColumn *>(view->getColumnByModelColumn(modelColumn));
    }
    GridFilter *filter() const { return view->filter(); }
    int shownRows() const { return view->modelController()->getGridRowCount(); }

    // The cities of the rows the grid shows, in order.
    QStringList shownCities() const
    {
        QStringList cities;
        for (int i = 0; i < shownRows(); ++i) {
            QVariant value;
            // Read through the column's binding, as the grid does. A blank cell adds an empty
            // string, so the list has one entry for each shown row.
            column(0)->dataBinding()->getValue(view->getRow(i), Qt::DisplayRole, value);
            cities << value.toString();
        }
        return cities;
    }

    // The order matters: members are destroyed from last to first, so the grid and the tester go
    // before the model they use.
    QStandardItemModel model;
    QScopedPointer<QAbstractItemModelTester> tester;
    Grid grid;
    GridViewBase *view = nullptr;
};

// Runs the action once a modal widget of the given type is up (dialogs run their own loop offscreen).
template <typename T>
void whenModal(std::function<void(T *)> action)
{
    // Must be called before the dialog is opened, since exec() does not return until it closes.
    // The type has to be named, as in whenModal<QDialog>(...), because it cannot be deduced from a
    // lambda.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        T *widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!widget || !widget->isVisible())
            return;
        // Stopped before the action runs, because the action may start another event loop in which
        // the timer would fire again. It is deleted later, since this code runs inside its own
        // signal.
        timer->stop();
        timer->deleteLater();
        action(widget);
    });
    timer->start();
}

inline void typeInto(QWidget *widget, const QString &text)
{
    // Typing over the selection replaces the old text and sends real key events, so textEdited is
    // emitted as for a user. Other kinds of widget are left alone.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
}

#endif // FILTERUITESTSUPPORT_H
