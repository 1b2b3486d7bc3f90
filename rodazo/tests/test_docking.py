import enum
import gc
import weakref

import pytest
import shiboken6
from PySide6.QtCore import QBuffer, QByteArray, QIODevice
from PySide6.QtWidgets import QLabel, QMainWindow, QTextEdit


def test_version_and_enumerations(app):
    import Velmora.OrvaneDocking as docking
    from Velmora.OrvaneDocking import DockLayoutPanel, DockWidgetPanel
    assert docking.getDockingVersion() == "6.0.1"
    assert hasattr(docking, "QIntList")
    assert issubclass(DockWidgetPanel.DockPanelFeature, enum.IntFlag)
    assert DockWidgetPanel.DockPanelFeatures is DockWidgetPanel.DockPanelFeature
    assert DockWidgetPanel.DockPanelFeature.DockPanelHoverShow == 1024
    assert DockWidgetPanel.DockPanelFeature.AllDockPanelFeatures == 7
    assert DockLayoutPanel.LayoutType.DocumentTabbed == 5


def test_classes_that_python_cannot_create(app):
    from Velmora.OrvaneDocking import DockLayoutPanel, DockPanelBase, DockWindow, DockWindowBase
    for cls in (DockPanelBase, DockLayoutPanel, DockWindow):
        with pytest.raises(TypeError, match="cannot create"):
            cls()
    with pytest.raises(NotImplementedError, match="abstract"):
        DockWindowBase()


def test_features_arrive_as_combined_flags(app):
    from Velmora.OrvaneDocking import DockMainWindow, DockWidgetPanel
    window = DockMainWindow()
    panel = DockWidgetPanel("Tools", window.dockPanelManager())
    seen = []
    panel.featuresChanged.connect(lambda features: seen.append(int(features)))
    features = DockWidgetPanel.DockPanelClosable | DockWidgetPanel.DockPanelFloatable
    panel.setFeatures(features)
    assert int(panel.features()) == 5
    assert seen == [5]


def test_panel_set_in_a_panel_requested_handler_survives(app):
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow, DockWidgetPanel
    first = DockMainWindow()
    first.addDockPanel("Output", Orvane.DockPanelArea.BottomDockPanelArea).setId("output")
    first.addDockPanel("Locals", Orvane.DockPanelArea.LeftDockPanelArea).setId("locals")
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    assert first.dockPanelManager().saveStateToDevice(out)
    out.close()

    window = DockMainWindow()
    manager = window.dockPanelManager()
    made = []

    def on_request(args):
        created = DockWidgetPanel(args.id(), manager)
        created.setWidget(QTextEdit())
        args.setPanel(created)
        made.append(weakref.ref(created))

    manager.panelRequested.connect(on_request)
    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    assert manager.loadStateFromDevice(device)
    gc.collect()
    assert len(made) == 2
    for probe in made:
        restored = probe()
        assert restored is not None and shiboken6.isValid(restored)
        assert restored in manager.widgetPanelList()
        assert isinstance(restored.widget(), QTextEdit)
    assert sorted(panel.id() for panel in manager.widgetPanelList()) == ["locals", "output"]


def test_toolbar_lives_with_the_window_until_removed(app):
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow, DockToolBar
    window = DockMainWindow()
    bar = DockToolBar("Standard")
    probe = weakref.ref(bar)
    assert window.insertDockBar(bar, Orvane.DockBarArea.TopDockBarArea)
    del bar
    gc.collect()
    assert probe() is not None and shiboken6.isValid(probe())
    assert probe() in window.dockBars()
    bar = probe()
    window.removeDockBar(bar)
    assert shiboken6.ownedByPython(bar)
    del bar
    gc.collect()
    assert probe() is None


def test_panel_inserted_lives_and_removed_panel_is_given_back(app):
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow, DockWidgetPanel
    window = DockMainWindow()
    panel = DockWidgetPanel("Properties", window.dockPanelManager())
    panel.setWidget(QLabel("properties"))
    window.insertDockPanel(panel, Orvane.DockPanelArea.LeftDockPanelArea)
    probe = weakref.ref(panel)
    del panel
    gc.collect()
    assert probe() is not None
    panel = probe()
    window.removeDockPanel(panel)
    assert shiboken6.ownedByPython(panel)


def test_state_goes_through_a_fast_infoset_writer(app):
    from Velmora.OrvaneBase import IXmlStreamWriter, Orvane
    from Velmora.OrvaneDocking import DockMainWindow
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter
    window = DockMainWindow()
    window.addDockPanel("Solution", Orvane.DockPanelArea.RightDockPanelArea).setId("solution")
    manager = window.dockPanelManager()
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    writer = FastInfosetStreamWriter(out)
    assert isinstance(writer, IXmlStreamWriter)
    assert manager.saveStateToXML(writer)
    out.close()
    assert data.size() > 0
    manager.clearDockPanels()
    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    assert manager.loadStateFromXML(FastInfosetStreamReader(device))


def test_toolbar_takes_every_add_action_form(app):
    from PySide6.QtGui import QAction, QIcon, QKeySequence
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow
    window = DockMainWindow()
    bar = window.addToolBar("Message", Orvane.DockBarArea.TopDockBarArea)
    heard = []
    send = QAction("Send", window)
    send.triggered.connect(lambda: heard.append("send"))
    # QWidget's forms, which the bar's own addAction would hide.
    bar.addAction(send)
    bar.addActions([QAction("Reply", window), QAction("Forward", window)])
    archive = bar.addAction("Archive", QKeySequence("Ctrl+E"))
    junk = bar.addAction(QIcon(), "Junk", QKeySequence("Ctrl+J"))
    # The bar's own forms and the forms that take a callable.
    own = [bar.addAction("Print"), bar.addAction(QIcon(), "Flag")]
    called = [
        bar.addAction("Save", lambda: heard.append("save")),
        bar.addAction(QIcon(), "Move", lambda: heard.append("move")),
        bar.addAction("Copy", QKeySequence("Ctrl+C"), lambda: heard.append("copy")),
        bar.addAction(QIcon(), "Close", QKeySequence("Ctrl+W"), lambda: heard.append("close")),
    ]
    assert [action.text() for action in bar.actions()] == [
        "Send", "Reply", "Forward", "Archive", "Junk", "Print", "Flag", "Save", "Move", "Copy", "Close"]
    assert bar.actions()[0] is send
    assert archive.shortcut() == QKeySequence("Ctrl+E") and junk.shortcut() == QKeySequence("Ctrl+J")
    assert called[2].shortcut() == QKeySequence("Ctrl+C")
    # Each shows as a button of the bar, and runs what it was given.
    for action in [send, archive, junk] + own + called:
        assert bar.widgetForAction(action) is not None
    for action in [send] + called:
        action.trigger()
    assert heard == ["send", "save", "move", "copy", "close"]


def test_wrong_arguments_name_the_member(app):
    from Velmora.OrvaneDocking import DockMainWindow
    window = DockMainWindow()
    with pytest.raises(TypeError, match="insertDockBar"):
        window.insertDockBar("bar", 3)


def test_panel_keywords_set_qt_properties(app):
    from Velmora.OrvaneDocking import DockDocumentPanel, DockMainWindow, DockWidgetPanel
    window = DockMainWindow()
    manager = window.dockPanelManager()
    features = DockWidgetPanel.DockPanelClosable | DockWidgetPanel.DockPanelFloatable
    panel = DockWidgetPanel(manager, caption="Tools", features=features)
    assert panel.caption() == "Tools"
    assert int(panel.features()) == 5
    named = DockWidgetPanel("Output", manager, objectName="output")
    assert named.caption() == "Output" and named.objectName() == "output"
    document = DockDocumentPanel(manager, caption="Readme")
    assert document.caption() == "Readme"
    for cls, arguments in ((DockWidgetPanel, (manager,)), (DockWidgetPanel, ("Output", manager)),
                           (DockDocumentPanel, (manager,))):
        with pytest.raises(AttributeError, match="bogus"):
            cls(*arguments, bogus=1)


def test_about_to_close_reaches_a_python_receiver(app):
    # The flag arrives as its value; the panel's content refuses a close.
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow
    from PySide6.QtWidgets import QWidget

    class Content(QWidget):
        refuse = True

        def closeEvent(self, event):
            if self.refuse:
                event.ignore()

    window = DockMainWindow()
    panel = window.addDockPanel("Tools", Orvane.DockPanelArea.LeftDockPanelArea)
    content = Content()
    panel.setWidget(content)
    manager = window.dockPanelManager()
    heard = []
    manager.aboutToClose.connect(lambda closing, handled: heard.append((closing.caption(), handled)))
    manager.closeDockPanel(panel)
    assert heard == [] and not panel.isClosed()
    content.refuse = False
    manager.closeDockPanel(panel)
    assert heard == [("Tools", True)]
