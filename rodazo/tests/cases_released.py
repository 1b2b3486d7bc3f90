"""Windows closed with WA_DeleteOnClose while the program's handlers are
connected to their views: the model each window's object was given is freed
with the window, for every view kind and every class whose setter keeps a
model. Run by test_released.py, each case in a child interpreter in
development mode (conftest.run_cases)."""
import gc
import weakref

from PySide6.QtCore import QEvent, QModelIndex, Qt
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QVBoxLayout, QWidget


def settle():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


class People(QStandardItemModel):
    """A model of the program's own class, as a monitor's table model is."""

    def __init__(self):
        super().__init__(0, 2)
        self.setHorizontalHeaderLabels(["Name", "Amount"])
        for name, amount in (("Ann", 3), ("Bob", 5), ("Cid", 4)):
            value = QStandardItem()
            value.setData(amount, Qt.DisplayRole)
            self.appendRow([QStandardItem(name), value])


class Handlers:
    """Bound methods a program connects; they keep nothing they are given."""

    def __init__(self):
        self.calls = 0

    def on_signal(self, *args):
        self.calls += 1


def connect_handlers(source, names, window):
    """Connects a bound method, a lambda holding the source and one holding
    the window to the named signals, and one handler that is disconnected
    again, as a program that tidies up would."""
    handlers = Handlers()
    for name in names:
        signal = getattr(source, name)
        signal.connect(handlers.on_signal)
        signal.connect(lambda *args, held=source: held.objectName())
        signal.connect(lambda *args: window.windowTitle())
    later = getattr(source, names[0])
    tidy = Handlers()
    later.connect(tidy.on_signal)
    later.disconnect(tidy.on_signal)


def closed_windows_free_their_models(build, windows=3):
    """Opens windows whose content build(window, model) makes and connects,
    closes each and checks that none of the models stays alive."""
    models = []
    for _ in range(windows):
        window = QWidget()
        window.setAttribute(Qt.WA_DeleteOnClose)
        QVBoxLayout(window)
        model = People()
        models.append(weakref.ref(model))
        build(window, model)
        window.resize(400, 300)
        window.show()
        settle()
        window.close()
        del window, model
        settle()
    alive = sum(1 for model in models if model() is not None)
    assert alive == 0, "%d of %d models outlived their closed windows" % (alive, windows)


# --- Grid views ---------------------------------------------------------------

VIEW_SIGNALS = ("focusRowChanged", "editorValidating", "selectionChanged", "columnClicked")


def grid_of(kind):
    from Velmora import OrvaneGrid
    grid_class, view_type = kind
    owner = getattr(OrvaneGrid, grid_class)
    return owner(viewType=getattr(owner.GridViewType, view_type))


def view_case(kind):
    def case():
        def build(window, model):
            grid = grid_of(kind)
            window.layout().addWidget(grid)
            view = grid.view()
            view.setModel(model)
            connect_handlers(view, VIEW_SIGNALS, window)

        closed_windows_free_their_models(build)
    return case


VIEW_KINDS = (
    ("Grid", "TableView"),
    ("Grid", "BandedTableView"),
    ("Grid", "TableViewVertical"),
    ("Grid", "BandedTableViewVertical"),
    ("CardGrid", "CardView"),
    ("CardGrid", "CardViewVertical"),
    ("TreeGrid", "TreeView"),
    ("TreeGrid", "BandedTreeView"),
)

for _kind in VIEW_KINDS:
    globals()["case_view_%s_%s" % _kind] = view_case(_kind)


def case_grid_model_controller():
    def build(window, model):
        grid = grid_of(("Grid", "TableView"))
        window.layout().addWidget(grid)
        view = grid.view()
        view.modelController().setModel(model)
        connect_handlers(view, VIEW_SIGNALS, window)

    closed_windows_free_their_models(build)


def case_column_binding_relation_model():
    def build(window, lookup):
        grid = grid_of(("Grid", "TableView"))
        window.layout().addWidget(grid)
        view = grid.view()
        view.setModel(People())
        view.getColumn(0).dataBinding().setRelationModel(lookup, QModelIndex())
        connect_handlers(view, VIEW_SIGNALS, window)

    closed_windows_free_their_models(build)


def case_relation_model_answered_on_request():
    def build(window, lookup):
        grid = grid_of(("Grid", "TableView"))
        window.layout().addWidget(grid)
        view = grid.view()
        view.setModel(People())
        answered = []
        view.relationConnecting.connect(lambda args: (args.setModel(lookup), answered.append(True)))
        connect_handlers(view, VIEW_SIGNALS, window)
        view.modelController().getDataBinding(0).relationModel()
        assert answered

    closed_windows_free_their_models(build)


def case_table_combo_box():
    def build(window, model):
        from Velmora.OrvaneGrid import TableComboBox
        box = TableComboBox()
        window.layout().addWidget(box)
        box.setModel(model)
        connect_handlers(box, ("dataChanged",), window)

    closed_windows_free_their_models(build)


# --- Chart series -----------------------------------------------------------

CHART_SIGNALS = ("chartMouseTrack", "chartMouseUp")
# A class of each setter, as made by a program.
SERIES_KINDS = ("ChartPointSeries", "ChartLineSeries2D", "ChartBarSeries2D", "ChartStackedBarSeries2D",
                "ChartOpenHighLowCloseSeries", "ChartCandleStickSeries", "ChartPieSeries2D",
                "ChartDoughnutSeries3D")


def series_case(series_class, through_controller):
    def case():
        def build(window, model):
            from Velmora import OrvaneChart
            chart = OrvaneChart.Chart()
            window.layout().addWidget(chart)
            series = getattr(OrvaneChart, series_class)()
            if through_controller:
                series.modelController().setModel(model)
            else:
                series.setModel(model)
            chart.appendSeries(series)
            connect_handlers(chart, CHART_SIGNALS, window)

        closed_windows_free_their_models(build)
    return case


for _series in SERIES_KINDS:
    globals()["case_series_%s" % _series] = series_case(_series, False)
    globals()["case_series_%s_controller" % _series] = series_case(_series, True)
