import datetime
import decimal
import fractions
import gc
import math

import pytest
import shiboken6
from PySide6.QtCore import QDate, QDateTime, QStringListModel, QTime

from conftest import run_python


def test_version_and_module_lists(app):
    import Velmora.OrvaneChart as chart
    assert chart.getChartVersion() == "8.0.1"
    assert hasattr(chart, "QIntList")
    assert hasattr(chart, "QPointFList")


def test_enumerations(app):
    from Velmora.OrvaneChart import Chart, ChartHitInfo, ChartLegend
    import enum
    assert issubclass(Chart.Theme, enum.IntEnum)
    assert Chart.Theme.BlackBlue == 11
    assert ChartHitInfo.HitInfoTest.HitChartArea == 2
    assert ChartHitInfo.HitInfoTest.HitAllAxisElements == 14468
    assert ChartLegend.LegendAlignment.LegendFarOutside == 4


def test_classes_without_a_constructor_or_abstract(app):
    from Velmora.OrvaneChart import ChartAxis, ChartModelController, ChartSeries, ChartView
    for cls in (ChartSeries, ChartView, ChartModelController):
        with pytest.raises(TypeError, match="cannot create"):
            cls()
    with pytest.raises(NotImplementedError, match="abstract"):
        ChartAxis(None)


def test_appended_series_lives_and_removed_series_is_given_back(app):
    from Velmora.OrvaneChart import Chart, ChartLineSeries2D
    chart = Chart()
    series = ChartLineSeries2D()
    series.addY(1.0)
    chart.appendSeries(series)
    probe = series
    del series
    gc.collect()
    assert shiboken6.isValid(probe)
    chart.removeSeries(probe)
    assert shiboken6.ownedByPython(probe)
    del probe
    gc.collect()
    assert chart.series() == [] or len(chart.series()) == 0


def test_title_constructed_with_a_chart_is_its_child(app):
    from Velmora.OrvaneChart import Chart, ChartTitle
    chart = Chart()
    title = ChartTitle(chart)
    assert title.parent() is chart
    assert not shiboken6.ownedByPython(title)


def test_model_controller_keeps_only_the_latest_model(app):
    from Velmora.OrvaneChart import ChartLineSeries2D
    series = ChartLineSeries2D()
    controller = series.modelController()
    first = QStringListModel(["1", "2"])
    second = QStringListModel(["3"])
    import weakref
    first_ref = weakref.ref(first)
    controller.setModel(first)
    controller.setModel(second)
    del first
    gc.collect()
    assert first_ref() is None
    second_ref = weakref.ref(second)
    del second
    gc.collect()
    assert second_ref() is not None


def test_chart_with_two_series_renders(app):
    from PySide6.QtGui import QImage
    from Velmora.OrvaneChart import Chart, ChartBarSeries2D, ChartLineSeries2D
    chart = Chart()
    chart.resize(320, 240)
    line = ChartLineSeries2D()
    bars = ChartBarSeries2D()
    for x, y in ((1, 3.0), (2, 5.0), (3, 4.0)):
        line.addXY(float(x), y)
        bars.addXY(float(x), y / 2)
    chart.appendSeries(bars)
    chart.appendSeries(line)
    image = chart.grab().toImage()
    assert image.width() == 320
    colours = {image.pixel(x, y) for x in range(0, 320, 8) for y in range(0, 240, 8)}
    assert len(colours) > 3


def test_python_subclass_of_the_abstract_axis_must_implement_it(app):
    from Velmora.OrvaneChart import ChartAxis

    class Axis(ChartAxis):
        def isVertical(self):
            return True

        def isValuesAxis(self):
            return True

        def calcSideMarginsValue(self, *args):
            return 0

    axis = Axis(None)
    assert axis.isVertical()
    assert axis.calcSideMarginsValue(0.0, 1.0) == 0


def test_series_label_made_with_a_chart_is_no_child_of_it(app):
    from Velmora.OrvaneChart import Chart, ChartBarSeriesLabel, ChartPieSeriesLabel
    chart = Chart()
    for cls in (ChartBarSeriesLabel, ChartPieSeriesLabel):
        label = cls(chart)
        assert shiboken6.ownedByPython(label)
        gone = []
        label.destroyed.connect(lambda: gone.append(1))
        del label
        gc.collect()
        assert gone == [1]
    assert chart.findChildren(ChartBarSeriesLabel) == []


def test_enumeration_properties_take_enumeration_members(app):
    from Velmora.OrvaneChart import Chart, ChartBarSeriesLabel, ChartTitle
    chart = Chart(theme=Chart.Theme.Fire)
    assert chart.theme() == Chart.Theme.Fire
    assert chart.setProperty("theme", Chart.Theme.Blue)
    assert chart.theme() == Chart.Theme.Blue
    title = ChartTitle(chart, dockPosition=ChartTitle.DockPosition.LeftDock)
    assert title.dockPosition() == ChartTitle.DockPosition.LeftDock
    assert title.setProperty("dockPosition", ChartTitle.DockPosition.BottomDock)
    assert title.dockPosition() == ChartTitle.DockPosition.BottomDock
    label = ChartBarSeriesLabel()
    assert label.setProperty("position", ChartBarSeriesLabel.BarLabelPosition.ChartBarLabelCenter)
    assert label.position() == ChartBarSeriesLabel.BarLabelPosition.ChartBarLabelCenter


def test_removed_view_is_deleted_by_the_chart(app):
    from Velmora.OrvaneChart import Chart, ChartView2D
    chart = Chart()
    view = ChartView2D(chart)
    chart.appendView(view)
    chart.removeView(view)
    assert not shiboken6.isValid(view)


def test_list_forms_of_add_answer_copies_of_the_series_points(app):
    from Velmora.OrvaneChart import ChartDataPoint, ChartLineSeries2D
    from PySide6.QtCore import QPointF
    series = ChartLineSeries2D()
    series.addXY(1.0, 10.0)
    points = series.addXY([2.0, 3.0], [20.0, 30.0], ["two", "three"])
    assert all(type(p) is ChartDataPoint for p in points)
    assert [(p.valueX(), p.valueY(), p.label()) for p in points] == [(1.0, 10.0, ""), (2.0, 20.0, "two"),
                                                                       (3.0, 30.0, "three")]
    more = series.addXY([QPointF(4.0, 40.0)])
    assert [(p.valueX(), p.valueY()) for p in more] == [(1.0, 10.0), (2.0, 20.0), (3.0, 30.0), (4.0, 40.0)]
    assert series.count() == 4
    # Copies: they are Python's and outlive the series' points.
    assert all(shiboken6.ownedByPython(p) for p in points + more)
    assert points[1] is not series.at(1)
    series.clear()
    del series
    gc.collect()
    assert points[2].valueY() == 30.0 and more[3].valueX() == 4.0
    points[0].setValueY(99.0)
    assert points[0].valueY() == 99.0
    # Lists that do not match add nothing.
    assert ChartLineSeries2D().addXY([1.0], [1.0, 2.0]) == []


# Values handed over as Python values other than plain numbers, read under a
# German locale: as a bound model's cell is read on the series' scale.
GERMAN_ROWS = [
    pytest.param("datetime", lambda: QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "morning",
                 id="QDateTime on a date-time scale"),
    pytest.param("datetime", lambda: datetime.datetime(2024, 3, 1, 9, 0), "morning",
                 id="Python datetime on a date-time scale"),
    pytest.param("datetime", lambda: datetime.datetime(2024, 3, 1, 9, 0, tzinfo=datetime.timezone.utc), "UTC morning",
                 id="aware Python datetime on a date-time scale"),
    pytest.param("numerical", lambda: QDate(2024, 3, 1), "midnight", id="QDate on a numerical scale"),
    pytest.param("numerical", lambda: datetime.date(2024, 3, 1), "midnight", id="Python date on a numerical scale"),
    pytest.param("datetime", lambda: "2024-03-01 09:00:00", "morning", id="ISO date text on a date-time scale"),
    pytest.param("numerical", lambda: "2.49", 2.49, id="C text"),
    pytest.param("numerical", lambda: "1.234,56", 1234.56, id="German text"),
    pytest.param("numerical", lambda: "Mon", 0.0, id="text that is no number"),
    pytest.param("numerical", lambda: decimal.Decimal("-1234.56"), -1234.56, id="Decimal"),
    pytest.param("numerical", lambda: fractions.Fraction(3, 4), 0.75, id="Fraction"),
    pytest.param("numerical", lambda: None, "empty", id="None"),
]


@pytest.fixture
def german_locale():
    from PySide6.QtCore import QLocale
    previous = QLocale()
    QLocale.setDefault(QLocale("de_DE"))
    yield
    QLocale.setDefault(previous)


def expected_value(expected):
    if expected == "morning":
        return float(QDateTime(QDate(2024, 3, 1), QTime(9, 0)).toMSecsSinceEpoch())
    if expected == "UTC morning":
        return datetime.datetime(2024, 3, 1, 9, 0, tzinfo=datetime.timezone.utc).timestamp() * 1000.0
    if expected == "midnight":
        return float(QDate(2024, 3, 1).startOfDay().toMSecsSinceEpoch())
    return expected


def assert_reads(got, expected):
    if expected == "empty":
        assert math.isnan(got)
    else:
        assert got == pytest.approx(expected_value(expected))


@pytest.mark.parametrize("scale, make, expected", GERMAN_ROWS)
def test_values_given_in_code_are_read_as_a_bound_cell_is(app, german_locale, scale, make, expected):
    from Velmora.OrvaneChart import ChartLineSeries2D, ChartSeries2D
    scales = {"datetime": ChartSeries2D.ScaleType.ScaleDateTime, "numerical": ChartSeries2D.ScaleType.ScaleNumerical}
    series = ChartLineSeries2D()
    series.setXScaleType(scales[scale])
    series.setYScaleType(scales[scale])
    argument = series.addXY(make(), "7")
    assert_reads(argument.valueX(), expected)
    assert argument.valueY() == 7.0
    value = series.addY(make())
    assert value.valueX() == 0.0
    assert_reads(value.valueY(), expected)


def test_numbers_a_model_holds_as_german_text_are_charted(app, german_locale):
    from PySide6.QtGui import QStandardItem, QStandardItemModel
    from Velmora.OrvaneChart import ChartBarSeries2D, ChartLineSeries2D, ChartSeries2D
    model = QStandardItemModel()
    for argument, value in (("1", "2,49"), ("2", "1.234,56"), ("3", "-17,5"), ("4", "12.5"), ("5", "Mon")):
        model.appendRow([QStandardItem(argument), QStandardItem(value)])
    line = ChartLineSeries2D()
    line.setXScaleType(ChartSeries2D.ScaleType.ScaleNumerical)
    line.setModel(model)
    assert [line.at(i).valueY() for i in range(line.count())] == pytest.approx([2.49, 1234.56, -17.5, 12.5, 0.0])
    # Bars take their values from the first column and their labels from the
    # second.
    bars_model = QStandardItemModel()
    for value, label in (("2,49", "Q1"), ("1.234,56", "Q2")):
        bars_model.appendRow([QStandardItem(value), QStandardItem(label)])
    bars = ChartBarSeries2D()
    bars.setModel(bars_model)
    assert [bars.at(i).valueY() for i in range(bars.count())] == pytest.approx([2.49, 1234.56])
    assert [bars.at(i).axisLabelX() for i in range(bars.count())] == ["Q1", "Q2"]
