"""Cases of the Fast Infoset module that once ended the interpreter; run by
test_fastinfoset.py, each in a child interpreter (conftest.run_cases).

A table of accessors called on a token they do not fit, and a table of
hostile inputs: every truncation and damaged byte of a small document."""
import pytest
from PySide6.QtCore import QBuffer, QByteArray, QIODevice, QXmlStreamReader

TokenType = QXmlStreamReader.TokenType


def document():
    """A small document with a namespace, attributes, typed data, a comment
    and a processing instruction."""
    from Velmora.OrvaneFastInfoset import FastInfoset, FastInfosetStreamWriter
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    writer = FastInfosetStreamWriter(out)
    writer.writeStartDocument()
    writer.writeNamespace("urn:orvane:test", "t")
    writer.writeStartElement("urn:orvane:test", "root")
    writer.writeAttribute("name", "grid")
    writer.writeEncodedAttribute("count", 42, FastInfoset.EncodingAlgorithmId.AlgorithmInt)
    writer.writeComment("a comment")
    writer.writeProcessingInstruction("target", "data")
    writer.writeTextElement("item", "first")
    writer.writeCharacters("tail")
    writer.writeEndElement()
    writer.writeEndDocument()
    out.close()
    assert not writer.hasError()
    return bytes(data.data())


def reader_on(data):
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    device = QBuffer()
    device.setData(QByteArray(data))
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    return reader


def read_to(reader, token):
    """Reads until the reader stands on a token of the given kind."""
    if token is TokenType.NoToken:
        return
    for _ in range(100):
        if reader.readNext() is token:
            return
    raise AssertionError("no %s token in the document" % token.name)


# (token the reader stands on, call, error class name or None for an answer)
MISPLACED = [
    ("NoToken", lambda r: r.attributes(), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.hasAttribute("name"), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.hasAttribute("", "name"), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.attributeValue("name"), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.namespaceDeclarations(), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.processingInstructionTarget(), "FastInfosetIllegalStateError"),
    ("NoToken", lambda r: r.processingInstructionData(), "FastInfosetIllegalStateError"),
    ("StartDocument", lambda r: r.attributes(), "FastInfosetIllegalStateError"),
    ("StartElement", lambda r: r.hasAttribute(""), "FastInfosetIllegalArgumentError"),
    ("StartElement", lambda r: r.attributeValue(""), "FastInfosetIllegalArgumentError"),
    ("StartElement", lambda r: r.attributeValue("urn:orvane:test", ""), "FastInfosetIllegalArgumentError"),
    ("StartElement", lambda r: r.processingInstructionTarget(), "FastInfosetIllegalStateError"),
    ("StartElement", lambda r: r.processingInstructionData(), "FastInfosetIllegalStateError"),
    ("Characters", lambda r: r.attributeValue("x"), "FastInfosetIllegalStateError"),
    ("Characters", lambda r: r.attributes(), "FastInfosetIllegalStateError"),
    ("Characters", lambda r: r.namespaceDeclarations(), "FastInfosetIllegalStateError"),
    ("Comment", lambda r: r.hasAttribute("name"), "FastInfosetIllegalStateError"),
    ("ProcessingInstruction", lambda r: r.attributes(), "FastInfosetIllegalStateError"),
    ("EndElement", lambda r: r.attributeValue("name"), "FastInfosetIllegalStateError"),
    ("EndDocument", lambda r: r.processingInstructionTarget(), "FastInfosetIllegalStateError"),
    # The same calls on the tokens they fit answer.
    ("StartElement", lambda r: r.attributeValue("name"), None),
    ("StartElement", lambda r: r.namespaceDeclarations(), None),
    ("EndElement", lambda r: r.namespaceDeclarations(), None),
    ("ProcessingInstruction", lambda r: r.processingInstructionData(), None),
]


def misplaced_case(token_name, call, error_name):
    def case():
        import Velmora.OrvaneFastInfoset as fi
        reader = reader_on(document())
        read_to(reader, getattr(TokenType, token_name))
        if error_name is None:
            call(reader)
            assert not reader.hasError()
            return
        try:
            call(reader)
        except Exception as raised:
            error = raised
        else:
            raise AssertionError("the call answered instead of raising " + error_name)
        assert type(error) is getattr(fi, error_name), repr(error)
        assert isinstance(error, fi.FastInfosetException) and isinstance(error, RuntimeError)
        expected_code = {"FastInfosetIllegalStateError": fi.FastInfoset.ErrorCode.FSIIllegalStateError,
                         "FastInfosetIllegalArgumentError": fi.FastInfoset.ErrorCode.FSIIllegalArgumentError}
        assert error.code == expected_code[error_name]
        assert isinstance(error.code, fi.FastInfoset.ErrorCode)
        assert str(error).startswith("FastInfoset::ErrorCode: ")
        # A refused accessor is no decoding error: reading goes on.
        assert not reader.hasError()
        while not reader.atEnd():
            reader.readNext()
        assert not reader.hasError(), reader.errorString()
    return case


for index, (token_name, call, error_name) in enumerate(MISPLACED):
    globals()["case_misplaced_%02d_%s" % (index, token_name)] = misplaced_case(token_name, call, error_name)


def case_base_interface_call_raises_the_same_type():
    # Called through the base module's stream interface, as a loader written
    # against it would.
    import Velmora.OrvaneFastInfoset as fi
    from Velmora.OrvaneBase import IXmlStreamReader
    reader = reader_on(document())
    with pytest.raises(fi.FastInfosetIllegalStateError):
        IXmlStreamReader.attributes(reader)
    with pytest.raises(fi.FastInfosetIllegalStateError):
        IXmlStreamReader.attributeValue(reader, "name")
    read_to(reader, TokenType.StartElement)
    assert IXmlStreamReader.attributeValue(reader, "name") == "grid"


def read_everything(reader, limit=10000):
    """Reads a document to its end, calling the accessors of each token as an
    application would; gives the tokens read."""
    from Velmora.OrvaneFastInfoset import FastInfosetException
    tokens = []
    for _ in range(limit):
        if reader.atEnd():
            break
        token = reader.readNext()
        tokens.append(token)
        reader.name(), reader.namespaceUri(), reader.qualifiedName(), reader.prefix(), reader.text()
        try:
            if token is TokenType.StartElement:
                attributes = reader.attributes()
                for attribute in attributes:
                    reader.attributeValue(attribute.namespaceUri(), attribute.name())
                reader.namespaceDeclarations()
            elif token is TokenType.ProcessingInstruction:
                reader.processingInstructionTarget(), reader.processingInstructionData()
        except FastInfosetException as error:
            raise AssertionError("an accessor refused its own token: %s" % error)
    else:
        raise AssertionError("the reader never reached its end")
    return tokens


def case_hostile_truncations():
    whole = document()
    assert not reader_on(whole).hasError()
    for size in range(len(whole)):
        reader = reader_on(whole[:size])
        read_everything(reader)
        # A document cut short is an error, never a complete document.
        assert reader.hasError(), "a document cut at %d of %d bytes read as complete" % (size, len(whole))


def case_hostile_damaged_bytes():
    whole = document()
    for position in range(len(whole)):
        for value in (0x00, 0xFF, whole[position] ^ 0x80, whole[position] ^ 0x01):
            damaged = whole[:position] + bytes([value & 0xFF]) + whole[position + 1:]
            reader = reader_on(damaged)
            read_everything(reader)
            # Reading ends; the accessors keep answering after an error.
            reader.name(), reader.text(), reader.errorString()


def case_hostile_inputs():
    hostile = [
        b"",
        b"\xe0",
        b"\xe0\x00\x00\x01",
        b"\xe0\x00\x00\x01\xff\xff\xff",
        b"\x00\x00\x00\x00",
        b"<?xml version='1.0'?><a/>",
        # An element whose literal name claims a length far beyond the data.
        b"\xe0\x00\x00\x01\x00\x3c\x7f\xff\xff\xff\x61",
        # Thousands of nested start elements with nothing after them.
        b"\xe0\x00\x00\x01\x00" + b"\x3c\x00\x61" * 5000,
        bytes(range(256)) * 4,
    ]
    for data in hostile:
        reader = reader_on(data)
        read_everything(reader)
        assert reader.hasError() or data == b"", data[:16]


def case_hostile_stream_given_to_a_docking_manager():
    # A loader that reads through the stream interface meets the same data.
    from Velmora.OrvaneDocking import DockMainWindow
    from Velmora.OrvaneFastInfoset import FastInfosetException
    window = DockMainWindow()
    manager = window.dockPanelManager()
    whole = document()
    for size in range(0, len(whole) + 1, 3):
        try:
            loaded = manager.loadStateFromXML(reader_on(whole[:size]))
        except FastInfosetException:
            continue
        # Not a layout: refused.
        assert loaded is False
