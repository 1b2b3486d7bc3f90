import gc

import pytest
from PySide6.QtCore import QBuffer, QByteArray, QIODevice, QXmlStreamReader

from conftest import case_names, run_cases, run_python


def test_enumerations_are_nested_int_enums():
    from Velmora.OrvaneFastInfoset import FastInfoset
    import enum
    assert issubclass(FastInfoset.ErrorCode, enum.IntEnum)
    assert FastInfoset.EncodingAlgorithmId.AlgorithmNotUse == -1
    assert FastInfoset.EncodingAlgorithmId.AlgorithmCDATA == 9
    assert FastInfoset.ErrorCode.FSIEncodingAlgorithmError == 6
    assert [m.name for m in FastInfoset.ErrorCode][:2] == ["FSINoError", "FSIMiscError"]


def test_namespace_cannot_be_instantiated():
    from Velmora.OrvaneFastInfoset import FastInfoset
    with pytest.raises(TypeError):
        FastInfoset()


def test_version():
    import Velmora.OrvaneFastInfoset as fi
    assert fi.getFastInfosetVersion() == "4.0.1"
    assert hasattr(fi, "QIntList")


def test_reader_and_writer_derive_from_the_base_interfaces():
    from Velmora.OrvaneBase import IXmlStreamReader, IXmlStreamWriter
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter
    assert isinstance(FastInfosetStreamWriter(), IXmlStreamWriter)
    assert isinstance(FastInfosetStreamReader(), IXmlStreamReader)


def write_document(device):
    from Velmora.OrvaneFastInfoset import FastInfoset, FastInfosetStreamWriter
    writer = FastInfosetStreamWriter(device)
    writer.writeStartDocument()
    writer.writeStartElement("root")
    writer.writeAttribute("name", "grid")
    writer.writeEncodedAttribute("count", 42, FastInfoset.EncodingAlgorithmId.AlgorithmInt)
    writer.writeTextElement("item", "first")
    writer.writeCharacters("tail")
    writer.writeEndElement()
    writer.writeEndDocument()
    assert not writer.hasError()
    assert writer.error() == FastInfoset.ErrorCode.FSINoError


def test_round_trip_token_by_token():
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    write_document(out)
    out.close()
    assert data.size() > 4

    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    tokens = []
    while not reader.atEnd():
        token = reader.readNext()
        if token == QXmlStreamReader.TokenType.StartElement:
            tokens.append(("start", reader.name()))
            if reader.name() == "root":
                assert reader.hasAttribute("name")
                assert reader.attributeValue("name") == "grid"
                assert int(reader.attributeValue("count")) == 42
        elif token == QXmlStreamReader.TokenType.Characters:
            tokens.append(("text", reader.text()))
        elif token == QXmlStreamReader.TokenType.EndElement:
            tokens.append(("end", reader.name()))
    assert not reader.hasError(), reader.errorString()
    assert isinstance(reader.name(), str)
    assert tokens == [("start", "root"), ("start", "item"), ("text", "first"), ("end", "item"),
                      ("text", "tail"), ("end", "root")]


def test_tokens_are_the_members_of_the_qt_enumeration():
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    write_document(out)
    out.close()
    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    TokenType = QXmlStreamReader.TokenType
    assert reader.tokenType() is TokenType.NoToken
    seen = []
    while not reader.atEnd():
        token = reader.readNext()
        assert type(token) is TokenType
        assert reader.tokenType() is token
        seen.append(token)
    assert seen[0] is TokenType.StartDocument and seen[-1] is TokenType.EndDocument
    assert [t.name for t in seen[1:-1]] == ["StartElement", "StartElement", "Characters", "EndElement",
                                            "Characters", "EndElement"]


def test_a_device_given_to_the_reader_lives_while_it_reads():
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    write_document(out)
    out.close()

    def make_reader():
        device = QBuffer()
        device.setData(data)
        device.open(QIODevice.ReadOnly)
        reader = FastInfosetStreamReader()
        reader.setDevice(device)
        return reader

    reader = make_reader()
    gc.collect()
    count = 0
    while not reader.atEnd():
        reader.readNext()
        count += 1
    assert count > 4
    assert not reader.hasError()


def test_malformed_input_is_an_error_not_a_crash():
    from Velmora.OrvaneFastInfoset import FastInfoset, FastInfosetStreamReader
    device = QBuffer()
    device.setData(QByteArray(b"\xe0\x00\x00\x01\xff\xff\xff"))
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    while not reader.atEnd():
        reader.readNext()
    assert reader.hasError()
    assert reader.error() != FastInfoset.ErrorCode.FSINoError


def test_import_fails_without_the_base_module(tmp_path):
    # A finder that hides Velmora.OrvaneBase makes the import fail with that
    # import's error, before any PySide6 module is loaded.
    code = """
import sys, importlib.abc
class Hide(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path, target=None):
        if name == "Velmora.OrvaneBase":
            raise ImportError("hidden base module")
sys.meta_path.insert(0, Hide())
try:
    import Velmora.OrvaneFastInfoset
except ImportError as e:
    print("refused:", e)
    print("qtcore loaded:", "PySide6.QtCore" in sys.modules)
    sys.exit(0)
sys.exit(1)
"""
    status, output = run_python(code)
    assert status == 0, output
    assert "Velmora.OrvaneBase" in output
    assert "qtcore loaded: False" in output


FASTINFOSET_CASES = case_names("cases_fastinfoset")


@pytest.fixture(scope="module")
def fastinfoset_cases():
    return run_cases("cases_fastinfoset", FASTINFOSET_CASES)


@pytest.mark.parametrize("name", FASTINFOSET_CASES)
def test_misplaced_accessors_and_hostile_inputs(fastinfoset_cases, name):
    passed, output = fastinfoset_cases[name]
    assert passed, output


def test_the_device_a_reader_opened_is_kept_by_the_reader(tmp_path):
    # The reader opens a file given by name itself; the device it returns
    # is one Python object for as long as the reader lives.
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter
    path = str(tmp_path / "document.fi")
    writer = FastInfosetStreamWriter(path)
    writer.writeStartDocument()
    writer.writeEmptyElement("root")
    writer.writeEndDocument()
    del writer
    gc.collect()
    reader = FastInfosetStreamReader(path)
    device = reader.device()
    assert device.isOpen()
    device.note = "kept"
    identity = id(device)
    del device
    gc.collect()
    again = reader.device()
    assert id(again) == identity and getattr(again, "note", None) == "kept"
    assert reader.readNext() == QXmlStreamReader.TokenType.StartDocument
    del reader
    gc.collect()
    # The device went with the reader that opened it.
    import shiboken6
    assert not shiboken6.isValid(again)


def test_the_device_a_writer_opened_is_kept_by_the_writer(tmp_path):
    from Velmora.OrvaneFastInfoset import FastInfosetStreamWriter
    writer = FastInfosetStreamWriter(str(tmp_path / "document.fi"))
    device = writer.device()
    assert device.isOpen()
    device.note = "kept"
    identity = id(device)
    del device
    gc.collect()
    again = writer.device()
    assert id(again) == identity and getattr(again, "note", None) == "kept"
    writer.writeStartDocument()
    writer.writeEmptyElement("root")
    writer.writeEndDocument()
    del writer
    gc.collect()
    # The device went with the writer that opened it.
    import shiboken6
    assert not shiboken6.isValid(again)
