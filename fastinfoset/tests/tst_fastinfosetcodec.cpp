/*
 * Checks the value codecs below the stream reader and writer, together with the tables and
 * exception types they rest on. A value takes the path fromVariant() to a typed buffer,
 * encodeOctets() to octets, decodeOctets() back to a buffer and toVariant() to a value, and the
 * tests enter that path at different points. The helpers turn results into plain text: items()
 * lists a buffer's contents and codeOf() flattens a thrown error, so a failed comparison shows
 * both sides readably. Slots ending in _data fill the table whose rows Qt Test then feeds to the
 * slot of the same name.
 */
#include <functional>

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <encodingalgorithm_p.h>
#include <fastinfosetalgorithmbuffer_p.h>
#include <fastinfosetexception.h>
#include <fastinfosetvector_p.h>

using Buffer = FastInfosetAlgorithmBuffer;

namespace {

// encodeOctets() writes into raw memory and cannot enlarge it, so the array gets its final size
// first. octetsFromItemCount() supplies that size, for example 3 octets for 13 booleans.
QByteArray encoded(const EncodingAlgorithm *algorithm, const Buffer &buffer)
{
    QByteArray octets(algorithm->octetsFromItemCount(buffer.count()), '\0');
    algorithm->encodeOctets(buffer, 0, buffer.count(), octets.data(), 0);
    return octets;
}

// The items of a buffer as text, whatever their kind.
QStringList items(const Buffer &buffer)
{
    QStringList list;
    for (int i = 0; i < buffer.count(); ++i) {
        switch (buffer.type()) {
        case Buffer::Boolean:
            // Booleans are fetched as one quint8 per item, and a value other than zero counts as
            // true.
            list << (buffer.get<quint8>(i) ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case Buffer::Short:
            list << QString::number(buffer.get<qint16>(i));
            break;
        case Buffer::Int:
            list << QString::number(buffer.get<qint32>(i));
            break;
        case Buffer::Long:
            list << QString::number(buffer.get<qint64>(i));
            break;
        case Buffer::Float:
            list << QString::number(buffer.get<float>(i));
            break;
        case Buffer::Double:
            list << QString::number(buffer.get<double>(i));
            break;
        case Buffer::Octets:
            // Base 16 without leading zeros: octet 0x0A is listed as "a" and 0x01 as "1", which is
            // how the expected lists spell them.
            list << QString::number(buffer.get<quint8>(i), 16);
            break;
        }
    }
    return list;
}

// Gives "code message" for a library exception and an empty string when body returns normally, so
// comparing with a non-empty text also fails if nothing was thrown. Other exception types pass
// through to Qt Test.
QString codeOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const FastInfosetException &e) {
        return QString::number(e.code) + QLatin1Char(' ') + e.message;
    }
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls init() before every
// test function and every data row.
class tst_FastInfosetCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Unexpected warnings fail each test function; Qt clears the filter after every one.
    void init();
    void exceptions();
    void algorithmBuffer();
    void prefixScopes();
    void tableCapacity();
    void attributeKey();
    void fromText_data();
    void fromText();
    void toVariant_data();
    void toVariant();
    void booleanOctets();
    void uuidValues();
    void octetRefusals_data();
    void octetRefusals();
    void imageAsBase64();
};

void tst_FastInfosetCodec::init()
{
    // The pattern matches any text, so a single warning is enough to fail the running test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Handlers that catch the base class need the code and message to survive clone(), even though the
// derived type does not.
void tst_FastInfosetCodec::exceptions()
{
    const FastInfosetIllegalStateError error(QStringLiteral("text"));
    const std::unique_ptr<FastInfosetException> copy(error.clone());
    const FastInfosetException &copied = *copy;
    // typeid on a reference to a polymorphic object reports its dynamic type, so this shows that
    // cloning an illegal-state error yields a plain FastInfosetException.
    QVERIFY(typeid(copied) == typeid(FastInfosetException));
    QCOMPARE(copy->code, qint32(FastInfoset::FSIIllegalStateError));
    QCOMPARE(copy->message, QStringLiteral("text"));
    // what() gives the same fixed text for the copy and the original; the real description has to
    // be read from message.
    QCOMPARE(QByteArray(copy->what()), QByteArray("Unknown exception"));
    QCOMPARE(QByteArray(error.what()), QByteArray("Unknown exception"));

    const FastInfosetNotImplementedError notImplemented;
    QCOMPARE(notImplemented.code, qint32(FastInfoset::FSINotImplementedError));
    QCOMPARE(notImplemented.message, QStringLiteral("Operation is not implemented."));
    // raise() is QException's own, so it throws the base.
    QVERIFY_THROWS_EXCEPTION(QException, copy->raise());
}

// Appending a value of another kind than the buffer's leaves it unchanged, and a full buffer grows
// by doubling.
void tst_FastInfosetCodec::algorithmBuffer()
{
    Buffer buffer(Buffer::Int);
    buffer.append(1.5); // another kind: ignored
    QCOMPARE(buffer.count(), 0);
    for (int i = 0; i < 64; ++i)
        buffer.append(i);
    // The 64 items just fill the capacity; item 65 forces the step to 128.
    QCOMPARE(buffer.capacity(), 64);
    buffer.append(64);
    QCOMPARE(buffer.capacity(), 128);
    QCOMPARE(buffer.count(), 65);
    QCOMPARE(buffer.get<qint32>(64), 64);
    // An Int item takes four octets, so 65 items report 260. The size follows the count, not the
    // capacity of 128.
    QCOMPARE(buffer.octetSize(), 65 * 4);

    Buffer resized(Buffer::Boolean);
    resized.resize(100);
    QCOMPARE(resized.count(), 100);
    // Resizing rounds the room up as well: 100 items do not fit in 64, so 128 are reserved.
    QCOMPARE(resized.capacity(), 128);

    // Near 2^31 items (a boolean list of a quarter gigaoctet) doubling would
    // overflow; the capacity stops at the count.
    QCOMPARE(Buffer::grownCapacity(0, 3), 4);
    // One doubling is enough for the 65th item.
    QCOMPARE(Buffer::grownCapacity(64, 65), 128);
    // Twice 2^30 is 2^31, one more than a 32-bit signed integer can hold, so the requested count
    // itself is returned.
    QCOMPARE(Buffer::grownCapacity(1 << 30, (1 << 30) + 5), (1 << 30) + 5);
    // Starting at 64, 24 doublings reach 2^30, which is still below 0x7FFFFFFC, and a 25th would
    // overflow.
    QCOMPARE(Buffer::grownCapacity(64, 0x7FFFFFFC), 0x7FFFFFFC);
}

// Slots and bound values are table indexes plus one, which leaves 0 free for "no prefix" and "not
// bound". "xml" sits at index 0 of the table, so it has slot 1, and "p" is added at index 1 and
// has slot 2.
void tst_FastInfosetCodec::prefixScopes()
{
    FastInfosetPrefixVector prefixes(FastInfosetVector::MaximumEntries - 1);
    QCOMPARE(prefixes.boundNamespace(0), 0);
    QCOMPARE(prefixes.boundNamespace(1), 1); // "xml"
    QCOMPARE(prefixes.add(QStringLiteral("p")), 1);

    prefixes.beginDeclarations();
    // Binds prefix index 1 to namespace index 1, so slot 2 then reports 1 + 1 = 2.
    prefixes.push(QStringLiteral("p"), QStringLiteral("urn:a"), 1, 1);
    QCOMPARE(prefixes.boundNamespace(2), 2);
    // A prefix may be declared once between two calls of beginDeclarations(). The refused push
    // leaves no binding behind, as the pops further down show: two of them empty slot 2.
    QCOMPARE(codeOf([&] { prefixes.push(QStringLiteral("p"), QStringLiteral("urn:b"), 1, 2); }),
             QStringLiteral("1 FastInfoset::ErrorCode: Duplicate namespace attribute entry."));

    // A child element binds the prefix again; its end restores the parent's.
    prefixes.beginDeclarations();
    prefixes.push(QStringLiteral("p"), QStringLiteral("urn:b"), 1, 2);
    // Namespace index 2 is reported as 3 while the inner binding hides the outer one.
    QCOMPARE(prefixes.boundNamespace(2), 3);
    prefixes.pop(1);
    QCOMPARE(prefixes.boundNamespace(2), 2);
    prefixes.pop(1);
    QCOMPARE(prefixes.boundNamespace(2), 0);
    prefixes.pop(1); // nothing left: no effect
    QCOMPARE(prefixes.boundNamespace(2), 0);
}

// Both containers refuse an addition past their bound and keep what they already hold.
void tst_FastInfosetCodec::tableCapacity()
{
    FastInfosetStringVector alphabets(256, false);
    // Equal strings are not merged: adding "ab" 256 times takes 256 entries, and the next one is
    // refused.
    for (int i = 0; i < 256; ++i)
        alphabets.add(QStringLiteral("ab"));
    QCOMPARE(codeOf([&] { alphabets.add(QStringLiteral("ab")); }),
             QStringLiteral("1 FastInfoset::ErrorCode: Array has reached maximum capacity."));
    QCOMPARE(alphabets.count(), 256);

    FastInfosetStringBuffer chunks(4, 5);
    chunks.add(QStringLiteral("abc"));
    // The second constructor argument bounds the characters: "abc" uses 3 of 5, and three more
    // would make 6.
    QCOMPARE(codeOf([&] { chunks.add(QStringLiteral("def")); }),
             QStringLiteral("1 FastInfoset::ErrorCode: Maximum number of characters is reached."));
    QCOMPARE(chunks.count(), 1);
}

void tst_FastInfosetCodec::attributeKey()
{
    const FastInfosetQualifiedName name(QStringLiteral("p"), QStringLiteral("urn:p"), QStringLiteral("a"), 1, 2, 300);
    // The key packs two numbers that together identify an attribute name: the local name index 300
    // in the low 20 bits and the namespace index plus one, 2 + 1 = 3, above them. The prefix is
    // left out, because two prefixes bound to one namespace mean the same attribute.
    QCOMPARE(name.attributeKey, quint64(300 | (3 << 20)));
    // The bucket is the low octet of the local name index: 300 - 256 = 44.
    QCOMPARE(name.attributeBucket, 44);
    QCOMPARE(name.qualifiedName, QStringLiteral("p:a"));
    QCOMPARE(name.prefixSlot, 2);
}

// Rows give an algorithm, the value passed to fromVariant() and the items expected in the buffer,
// written the way items() lists them.
void tst_FastInfosetCodec::fromText_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("expected");

    const int shortId = FastInfoset::AlgorithmShort;
    const int intId = FastInfoset::AlgorithmInt;
    const int longId = FastInfoset::AlgorithmLong;
    const int boolId = FastInfoset::AlgorithmBoolean;
    // Numbers are split at single blanks, so two blanks enclose an empty piece, and a piece that
    // is no number becomes 0.
    QTest::newRow("int two blanks") << intId << QVariant(QStringLiteral("1  2")) << QStringList{"1", "0", "2"};
    // A comma does not separate items; "1,2" is one piece that is no number.
    QTest::newRow("int comma") << intId << QVariant(QStringLiteral("1,2")) << QStringList{"0"};
    // Empty text still makes one item, unlike the base64 and hexadecimal rows below, where it or
    // malformed text makes none.
    QTest::newRow("int empty text") << intId << QVariant(QString()) << QStringList{"0"};
    QTest::newRow("int invalid variant") << intId << QVariant() << QStringList{"0"};
    QTest::newRow("int typed") << intId << QVariant(-7) << QStringList{"-7"};
    QTest::newRow("short typed") << shortId << QVariant::fromValue<short>(-2) << QStringList{"-2"};
    // 5000000000 exceeds 32 bits, so this fails if the list is parsed through int.
    QTest::newRow("long list") << longId << QVariant(QStringLiteral("5000000000 -1"))
                               << QStringList{"5000000000", "-1"};
    QTest::newRow("float empty") << int(FastInfoset::AlgorithmFloat) << QVariant(QString()) << QStringList{"0"};
    QTest::newRow("double typed") << int(FastInfoset::AlgorithmDouble) << QVariant(0.5) << QStringList{"0.5"};
    // A word that is not recognised, such as "x", counts as false instead of raising an error.
    QTest::newRow("boolean words") << boolId << QVariant(QStringLiteral("true False x T"))
                                   << QStringList{"true", "false", "false", "true"};
    QTest::newRow("boolean empty") << boolId << QVariant(QString()) << QStringList{"false"};
    // Nine values and the four leading bits make 13 bits, so the list spills into a second octet
    // with three bits unused.
    QTest::newRow("boolean over two octets") << boolId << QVariant(QStringLiteral("T f t f t f t f T"))
                                             << QStringList{"true", "false", "true", "false", "true", "false",
                                                            "true", "false", "true"};
    // White space in base64 text is skipped: the four letters decode to 0x41 0x42 0x43.
    QTest::newRow("base64 with line feed") << int(FastInfoset::AlgorithmBase64) << QVariant(QStringLiteral("QUJD\n"))
                                           << QStringList{"41", "42", "43"};
    QTest::newRow("base64 padded") << int(FastInfoset::AlgorithmBase64) << QVariant(QStringLiteral("QQ=="))
                                   << QStringList{"41"};
    // Three characters are no complete group of four, so the whole value is dropped rather than
    // decoded in part.
    QTest::newRow("base64 too short") << int(FastInfoset::AlgorithmBase64) << QVariant(QStringLiteral("QUJ"))
                                      << QStringList{};
    QTest::newRow("base64 short padding") << int(FastInfoset::AlgorithmBase64) << QVariant(QStringLiteral("Q="))
                                          << QStringList{};
    // A byte array is taken as the raw octets; it is not read as base64 text.
    QTest::newRow("base64 bytes") << int(FastInfoset::AlgorithmBase64) << QVariant(QByteArray("\x01\x02", 2))
                                  << QStringList{"1", "2"};
    // Either letter case is accepted. The last digit has no partner to form an octet with and adds
    // no item.
    QTest::newRow("hexadecimal") << int(FastInfoset::AlgorithmHexadecimal) << QVariant(QStringLiteral("0aFf 1"))
                                 << QStringList{"a", "ff"};
    QTest::newRow("hexadecimal empty") << int(FastInfoset::AlgorithmHexadecimal) << QVariant(QString())
                                       << QStringList{};
}

void tst_FastInfosetCodec::fromText()
{
    QFETCH(int, algorithm);
    QFETCH(QVariant, value);
    QFETCH(QStringList, expected);
    const EncodingAlgorithm *codec = builtInAlgorithm(algorithm);
    QVERIFY(codec);
    const std::unique_ptr<Buffer> buffer = codec->fromVariant(value);
    QCOMPARE(items(*buffer), expected);

    // Whatever is encoded decodes to the same items; a boolean list finds
    // its length in its unused bits.
    if (buffer->count() > 0) {
        const QByteArray octets = encoded(codec, *buffer);
        const std::unique_ptr<Buffer> decoded = codec->decodeOctets(octets.constData(), 0, int(octets.size()));
        QCOMPARE(items(*decoded), expected);
    }
}

// One item comes back as a variant of its own type, several as one text with blanks between them.
// Hexadecimal gives text and base64 a byte array whatever the length.
void tst_FastInfosetCodec::toVariant_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int list") << int(FastInfoset::AlgorithmInt) << QByteArray::fromHex("000000010000000200000003")
                              << QVariant(QStringLiteral("1 2 3"));
    QTest::newRow("int single") << int(FastInfoset::AlgorithmInt) << QByteArray::fromHex("00000007") << QVariant(7);
    // 0x3DCCCCCD is the float nearest to 0.1, and its text is "0.1". The double list below writes
    // 17 significant digits, so there the same number reads 0.10000000000000001.
    QTest::newRow("float list") << int(FastInfoset::AlgorithmFloat) << QByteArray::fromHex("3DCCCCCD40200000")
                                << QVariant(QStringLiteral("0.1 2.5"));
    QTest::newRow("double single") << int(FastInfoset::AlgorithmDouble) << QByteArray::fromHex("3FB999999999999A")
                                   << QVariant(0.1);
    QTest::newRow("double list") << int(FastInfoset::AlgorithmDouble)
                                 << QByteArray::fromHex("3FB999999999999A4004000000000000")
                                 << QVariant(QStringLiteral("0.10000000000000001 2.5"));
    QTest::newRow("short single") << int(FastInfoset::AlgorithmShort) << QByteArray::fromHex("8000")
                                  << QVariant::fromValue<short>(-32768);
    QTest::newRow("long list") << int(FastInfoset::AlgorithmLong)
                               << QByteArray::fromHex("FFFFFFFFFFFFFFFF0000000000000005")
                               << QVariant(QStringLiteral("-1 5"));
    QTest::newRow("hexadecimal") << int(FastInfoset::AlgorithmHexadecimal) << QByteArray::fromHex("0AFF")
                                 << QVariant(QStringLiteral("0AFF"));
    QTest::newRow("base64") << int(FastInfoset::AlgorithmBase64) << QByteArray("A") << QVariant(QByteArray("A"));
    // 0x38 is 0011 1000: three unused bits announced, then one value bit, 1.
    QTest::newRow("boolean single") << int(FastInfoset::AlgorithmBoolean) << QByteArray::fromHex("38")
                                    << QVariant(true);
    // 0x29 is 0010 1001: two unused bits announced, values 1 and 0, then two padding bits. The
    // last of these is set and must not turn up as a value.
    QTest::newRow("boolean pair") << int(FastInfoset::AlgorithmBoolean) << QByteArray::fromHex("29")
                                  << QVariant(QStringLiteral("true false"));
}

void tst_FastInfosetCodec::toVariant()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, octets);
    QFETCH(QVariant, expected);
    const EncodingAlgorithm *codec = builtInAlgorithm(algorithm);
    const std::unique_ptr<Buffer> buffer = codec->decodeOctets(octets.constData(), 0, int(octets.size()));
    QVariant value;
    codec->toVariant(*buffer, value);
    // QVariant compares numbers of different types by value, so an int 7 equals a long 7. The type
    // needs its own check, made first.
    QCOMPARE(value.metaType(), expected.metaType());
    QCOMPARE(value, expected);
}

// A boolean list starts with four bits that count the unused bits at its end, followed by one bit
// per value.
void tst_FastInfosetCodec::booleanOctets()
{
    const EncodingAlgorithm *codec = builtInAlgorithm(FastInfoset::AlgorithmBoolean);
    const std::unique_ptr<Buffer> four = codec->fromVariant(QStringLiteral("true False x T"));
    // Four values fill the octet exactly: 0000 for no unused bits, then 1001.
    QCOMPARE(encoded(codec, *four), QByteArray::fromHex("09"));

    Buffer thirteen(Buffer::Boolean);
    for (int i = 0; i < 13; ++i)
        thirteen.append(true);
    // 4 + 13 = 17 bits need three octets, which leaves seven unused: 0111, thirteen ones, seven
    // zeros.
    QCOMPARE(encoded(codec, thirteen), QByteArray::fromHex("7FFF80"));
    QCOMPARE(codec->octetsFromItemCount(4), 1);
    QCOMPARE(codec->octetsFromItemCount(5), 2);
    QCOMPARE(codec->octetsFromItemCount(13), 3);

    // Empty buffers leave the target as it was.
    QVariant untouched(QStringLiteral("kept"));
    codec->toVariant(Buffer(Buffer::Boolean), untouched);
    QCOMPARE(untouched, QVariant(QStringLiteral("kept")));
    // The number of octets does not settle the number of booleans: one octet holds one to four of
    // them, depending on its leading bits.
    QCOMPARE(codeOf([&] { codec->itemCountFromOctets(1); }), QStringLiteral("3 Operation is not implemented."));
}

// A UUID is held as two 64-bit items, high half first.
void tst_FastInfosetCodec::uuidValues()
{
    const EncodingAlgorithm *codec = builtInAlgorithm(FastInfoset::AlgorithmUUID);
    const std::unique_ptr<Buffer> nil = codec->fromVariant(QString());
    QCOMPARE(items(*nil), (QStringList{"0", "0"}));
    const QString nilText = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // The nil UUID spelled out is refused as invalid, although empty text gives the same two zero
    // items.
    QCOMPARE(codeOf([&] { codec->fromVariant(nilText); }),
             QStringLiteral("2 FastInfoset::ErrorCode: Invalid UUID string: ") + nilText);

    const QUuid uuid(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0"));
    const std::unique_ptr<Buffer> buffer = codec->fromVariant(QVariant(uuid));
    QCOMPARE(encoded(codec, *buffer), QByteArray::fromHex("123456789abcdef0123456789abcdef0"));
    QVariant value;
    codec->toVariant(*buffer, value);
    // Exactly two items come back as a QUuid; a longer buffer gives text without braces.
    QCOMPARE(value, QVariant(uuid));
    buffer->append(qint64(1)); // a third item is ignored in the text
    codec->toVariant(*buffer, value);
    QCOMPARE(value, QVariant(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0")));
}

void tst_FastInfosetCodec::octetRefusals_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("error");
    const QString prefix = QStringLiteral("6 FastInfoset::ErrorCode: ");
    // Lengths have to be whole multiples of the item size: 6 is none of 4, 12 none of 8, and 24
    // none of 16.
    QTest::newRow("int") << int(FastInfoset::AlgorithmInt) << QByteArray(6, '\0')
                         << prefix + QStringLiteral("Encoding octet length error.");
    QTest::newRow("double") << int(FastInfoset::AlgorithmDouble) << QByteArray(12, '\0')
                            << prefix + QStringLiteral("Encoding octet length error.");
    QTest::newRow("uuid") << int(FastInfoset::AlgorithmUUID) << QByteArray(24, '\0')
                          << prefix + QStringLiteral("Length is not a corresponding to the size of the 'UUID' primitive type.");
    // 0x50 announces five unused bits, but a single octet has just four value bits, and at least
    // one must be in use.
    QTest::newRow("boolean one octet") << int(FastInfoset::AlgorithmBoolean) << QByteArray::fromHex("50")
                                       << prefix + QStringLiteral("The number of unused bits is too large (should be < 4).");
    // 0x80 announces eight unused bits, which would be a whole octet too many.
    QTest::newRow("boolean two octets") << int(FastInfoset::AlgorithmBoolean) << QByteArray::fromHex("8000")
                                        << prefix + QStringLiteral("The number of unused bits is too large (should be < 8).");
}

void tst_FastInfosetCodec::octetRefusals()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, octets);
    QFETCH(QString, error);
    const EncodingAlgorithm *codec = builtInAlgorithm(algorithm);
    QCOMPARE(codeOf([&] { codec->decodeOctets(octets.constData(), 0, int(octets.size())); }), error);
}

// An image variant is stored as a PNG file in memory. PNG is lossless, so size and colour must
// come back exactly.
void tst_FastInfosetCodec::imageAsBase64()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::unique_ptr<Buffer> buffer = builtInAlgorithm(FastInfoset::AlgorithmBase64)->fromVariant(QVariant(image));
    const QByteArray octets(buffer->rawData(), buffer->count());
    QVERIFY(octets.startsWith("\x89PNG\r\n\x1a\n"));
    QImage back;
    QVERIFY(back.loadFromData(octets, "PNG"));
    QCOMPARE(back.size(), image.size());
    QCOMPARE(back.pixelColor(1, 1), QColor(Qt::red));
}

// QImage works without a GUI application, so the test runs where there is no display.
QTEST_GUILESS_MAIN(tst_FastInfosetCodec)
#include "tst_fastinfosetcodec.moc"
