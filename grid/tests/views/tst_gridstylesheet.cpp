/*
 * Checks how property writes and style sheets reach a grid's view options, pens and indicator
 * sizes. Most tests give a Grid a table view, set a property or a sheet, and read the result back
 * where the view uses it, not only from the property. Tests of a sheet on a grid that is not shown
 * call ensurePolished() first, because Qt applies qproperty- rules when a widget is polished. The
 * helper widgets a grid supplies for styling are checked for identity, hidden state and lifetime.
 */
#include "viewstestsupport.h"

#include "gridcheckbox.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>

class tst_GridStyleSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newGridReadsDefaults()
    {
        Grid grid;
        const QMetaObject *meta = grid.metaObject();
        int count = 0;
        // The walk starts just after rootView and stops at GridBase's own property count, so
        // properties of a class derived from GridBase are left out.
        for (int i = meta->indexOfProperty("rootView") + 1; i < GridBase::staticMetaObject.propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QVERIFY(property.isReadable() && property.isWritable());
            const QVariant value = property.read(&grid);
            // QPixmap offers no comparison by value, so a null check stands in for it. Other types
            // are compared with a default-constructed value of the property's type.
            if (property.metaType() == QMetaType::fromType<QPixmap>())
                QVERIFY(value.value<QPixmap>().isNull());
            else
                QCOMPARE(value, QVariant(property.metaType()));
            ++count;
        }
        // Adding or removing a property in this stretch means changing this number.
        QCOMPARE(count, 49);
        QCOMPARE(meta->property(meta->indexOfProperty("headerBrush")).propertyIndex() + 1,
                 meta->indexOfProperty("headerColor"));
    }

    void cellHeightOverridesTheOption()
    {
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewOptions &options = grid.rootView()->options();
        // A different height goes in through the options first, so the 40 read below can come only
        // from the property write.
        options.setCellHeight(22);
        QVERIFY(grid.setProperty("cellHeight", 40));
        QCOMPARE(options.cellHeight(), 40);
        QCOMPARE(grid.property("cellHeight").toInt(), 40);
        QVERIFY(grid.setProperty("headerColor", QColor(Qt::red)));
        QCOMPARE(grid.property("headerColor").value<QColor>(), QColor(Qt::red));
        QVERIFY(grid.setProperty("headerTextFontSize", 14));
        // The font size property counts pixels, not points.
        QCOMPARE(options.groupsHeaderTextFont().pixelSize(), 14);
    }

    // Check-box and radio-button rules of a style sheet reach the rows' and the
    // editors' indicators through the grid's hidden stand-ins.
    void rowIndicatorsTakeTheirStyleSheetRules()
    {
        std::unique_ptr<QStandardItemModel> model = makeModel(4, 2);
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(model.get());
        // The two sizes differ so that a metric taken from the wrong rule shows up.
        grid.setStyleSheet(QStringLiteral("GridRowCheckBox::indicator { width: 31px; height: 31px; }"
                                          "GridRowRadioButton::indicator { width: 27px; height: 27px; }"));
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        GridRowCheckBox *checkBox = grid.rowCheckBox();
        GridRowRadioButton *radioButton = grid.rowRadioButton();
        QVERIFY(checkBox && radioButton);
        QCOMPARE(grid.rowCheckBox(), checkBox);
        QCOMPARE(grid.rowRadioButton(), radioButton);
        QVERIFY(checkBox->isHidden() && radioButton->isHidden());
        QCOMPARE(checkBox->parentWidget(), static_cast<QWidget *>(&grid));
        GridViewPrimitiveBase *layout = grid.rootView()->layout();
        layout->updateZoomMetrics();
        QVERIFY2(layout->metrics().checkBoxSize.height() >= 31,
                 qPrintable(QString::number(layout->metrics().checkBoxSize.height())));
        QVERIFY2(layout->metrics().radioButtonSize.height() >= 27,
                 qPrintable(QString::number(layout->metrics().radioButtonSize.height())));
        QVERIFY(layout->metrics().radioButtonSize.height() < layout->metrics().checkBoxSize.height());
        // A check box of the grid's editors measures its indicator the same way.
        GridCheckBox editorBox(&grid);
        QVERIFY(editorBox.sizeHint().height() >= 31);
        // The same editor changes rule with its appearance: below 31 it no longer uses the check
        // box's size.
        editorBox.setAppearance(GridCheckBox::RadioButtonAppearance);
        QVERIFY(editorBox.sizeHint().height() >= 27 && editorBox.sizeHint().height() < 31);
    }

    void styleChangeWithoutStyleSheetResets()
    {
        // Declared before the grid so that it outlives it: setStyle() does not take ownership.
        QCommonStyle style;
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.setProperty("cellHeight", 40);
        grid.setStyle(&style);
        // With no style sheet set, the new style drops the 40 written above, from the property and
        // from the options.
        QCOMPARE(grid.property("cellHeight").toInt(), 0);
        QVERIFY(grid.rootView()->options().cellHeight() != 40);

        grid.setStyleSheet(QStringLiteral("Grid { qproperty-cellHeight: 33; }"));
        grid.ensurePolished();
        QCOMPARE(grid.property("cellHeight").toInt(), 33);
        QCOMPARE(grid.rootView()->options().cellHeight(), 33);
    }

    // A style sheet's border keywords become the pens they name, whatever
    // numbers this Qt gives them.
    void borderKeywordsDrawWhatTheyName_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("pen");
        QTest::newRow("solid") << QStringLiteral("solid") << int(Qt::SolidLine);
        QTest::newRow("dotted") << QStringLiteral("dotted") << int(Qt::DotLine);
        QTest::newRow("dashed") << QStringLiteral("dashed") << int(Qt::DashLine);
        QTest::newRow("dot-dash") << QStringLiteral("dot-dash") << int(Qt::DashDotLine);
        QTest::newRow("dot-dot-dash") << QStringLiteral("dot-dot-dash") << int(Qt::DashDotDotLine);
    }

    void borderKeywordsDrawWhatTheyName()
    {
        QFETCH(QString, keyword);
        QFETCH(int, pen);
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.setStyleSheet(QStringLiteral("Grid { qproperty-headerBorderStyle: %1; qproperty-headerBorderColor: red; }")
                               .arg(keyword));
        grid.ensurePolished();
        const QPen border = grid.rootView()->options().groupsHeaderBorderPen();
        QCOMPARE(int(border.style()), pen);
        QCOMPARE(border.color(), QColor(Qt::red));
        // Style number 0 has to give a solid line. Passed on unconverted it would be Qt::NoPen and
        // draw nothing.
        QCOMPARE(int(borderStyleToPenStyle(0)), int(Qt::SolidLine));
    }

    void helperTableLivesWithTheGrids()
    {
        // The QPointer turns null when the table is destroyed, which is how the checks below see
        // its lifetime.
        QPointer<QWidget> table;
        {
            Grid first;
            first.setViewType(Grid::TableView);
            table = first.styleOptionWidget(true);
            QVERIFY(qobject_cast<QTableView *>(table));
            {
                Grid second;
                second.setViewType(Grid::TableView);
                // A second grid gets the first one's table, and the table survives that second
                // grid.
                QCOMPARE(second.styleOptionWidget(false), table.data());
            }
            QVERIFY(table);
        }
        QVERIFY(!table);
        Grid styled;
        styled.setStyleSheet(QStringLiteral("Grid { background: white; }"));
        styled.ensurePolished();
        // A grid with a style sheet of its own is itself the widget to style from, so no table is
        // handed out.
        QCOMPARE(styled.styleOptionWidget(true), static_cast<QWidget *>(&styled));
    }
};

QTEST_MAIN(tst_GridStyleSheet)
#include "tst_gridstylesheet.moc"
