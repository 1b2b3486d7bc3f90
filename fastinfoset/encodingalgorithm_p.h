// The built-in encoding algorithms of X.891 (identifiers 1 to 9).
//
// This header is not part of the public API; it may change without notice.
#ifndef ENCODINGALGORITHM_P_H
#define ENCODINGALGORITHM_P_H

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

#include "fastinfoset.h"
#include "fastinfosetalgorithmbuffer_p.h"

// Sets out the contract by which the codec turns values into octets and back, and the class tree
// that fulfils it. A typed FastInfosetAlgorithmBuffer always stands in the middle: one pair of
// methods links it to a QVariant, the other to the octets. The two size methods let a caller
// reserve output or count items beforehand. Classes for octet lists and Booleans implement the
// whole contract, while the fixed-size ones inherit their octet handling and add only the
// conversion from and to a QVariant.
class QIODevice;

// Converts a list of values between a QVariant (one typed value or text),
// a typed buffer and the algorithm's octets (all items big-endian).
class ORVANE_FASTINFOSET_PRIVATE_EXPORT EncodingAlgorithm
{
public:
    EncodingAlgorithm() = default;
    virtual ~EncodingAlgorithm();

    // Writes the octets of every item of the buffer to the device.
    virtual void encodeToDevice(const FastInfosetAlgorithmBuffer &buffer, QIODevice *device) const;
    // Returns a new buffer that the caller owns. A value of a type the algorithm does not take
    // directly is converted through its text.
    virtual std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const = 0;
    // Hexadecimal and Boolean leave the target unchanged for an empty buffer, so a caller that
    // reuses a variant must reset it first.
    virtual void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const = 0;
    // Reads length octets beginning at octets + start and returns a new buffer owned by the
    // caller. The input range is not checked here.
    virtual std::unique_ptr<FastInfosetAlgorithmBuffer> decodeOctets(const char *octets, int start,
                                                                     int length) const = 0;
    // Encodes count items from index first on. The offset is in octets, and the output must have
    // octetsFromItemCount(count) octets free behind it.
    virtual void encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                              int offset) const = 0;
    // Raises an error for a length that cannot be divided into whole items. Boolean raises for
    // every length, as its count also depends on the octets' content.
    virtual int itemCountFromOctets(int length) const = 0;
    // Must match exactly what encodeOctets() writes, because encodeToDevice() sizes its array by
    // it and sends all of it.
    virtual int octetsFromItemCount(int count) const = 0;

private:
    // Users hold pointers to the shared instances of builtInAlgorithm(); a copy through this base
    // would also lose the derived part.
    Q_DISABLE_COPY_MOVE(EncodingAlgorithm)
};

// Adds shared helpers only and stays abstract. They are static because they need nothing from the
// instance.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT BuiltInEncodingAlgorithm : public EncodingAlgorithm
{
public:
    // The range of the text without blanks, tabs and line ends.
    static QString stripWhiteSpace(const QString &text, int start, int length);

protected:
    // Octet lists (hexadecimal and base64) keep their octets as they are.
    static std::unique_ptr<FastInfosetAlgorithmBuffer> copyOctets(const char *octets, int start, int length);
    // An item is one octet here, so first, count and offset are all in octets.
    static void writeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                            int offset);
};

// Pairs octets with text of two digits each. Reading accepts both letter cases, writing uses
// capitals.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT HexadecimalEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
    std::unique_ptr<FastInfosetAlgorithmBuffer> decodeOctets(const char *octets, int start, int length) const override;
    void encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                      int offset) const override;
    int itemCountFromOctets(int length) const override { return length; }
    int octetsFromItemCount(int count) const override { return count; }
};

// Accepts byte arrays, images and base64 text, but always returns a QByteArray, so text does not
// come back as text.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT BASE64EncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
    std::unique_ptr<FastInfosetAlgorithmBuffer> decodeOctets(const char *octets, int start, int length) const override;
    void encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                      int offset) const override;
    int itemCountFromOctets(int length) const override { return length; }
    int octetsFromItemCount(int count) const override { return count; }
};

// Stores one item per bit, so unlike the other algorithms its octets cannot be cut at item
// borders.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT BooleanEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
    std::unique_ptr<FastInfosetAlgorithmBuffer> decodeOctets(const char *octets, int start, int length) const override;
    void encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                      int offset) const override;
    int itemCountFromOctets(int length) const override;
    // Adds the four header bits and rounds up to whole octets: 4 items fit in one octet, 5 need
    // two, and 13 need three.
    int octetsFromItemCount(int count) const override { return (count + 4 + 7) / 8; }
};

// Fixed-size items: short, int, long, float, double and UUID.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT IntegerEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    // The item size must be 2, 4 or 8 and must equal the width of the buffer type's items; the
    // loops handle a size other than 2 or 4 as eight octets.
    IntegerEncodingAlgorithm(FastInfosetAlgorithmBuffer::Type type, int itemSize)
        : m_type(type), m_itemSize(itemSize)
    {
    }
    std::unique_ptr<FastInfosetAlgorithmBuffer> decodeOctets(const char *octets, int start, int length) const override;
    void encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count, char *output,
                      int offset) const override;
    int itemCountFromOctets(int length) const override;
    int octetsFromItemCount(int count) const override { return count * m_itemSize; }

protected:
    // Items of a value that is not of the algorithm's own types: its text
    // split at every single blank, each item converted on its own.
    static QStringList textItems(const QVariant &value);

    // Decides the kind of buffer decodeOctets() creates, and so how toVariant() may read it.
    FastInfosetAlgorithmBuffer::Type m_type;
    // Octets per item, used both as the step through the octets and to choose the access width.
    int m_itemSize;
};

// Handles 16-bit items. The octet loops are inherited, so only the conversion from and to a
// QVariant is its own.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT ShortEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    ShortEncodingAlgorithm() : IntegerEncodingAlgorithm(FastInfosetAlgorithmBuffer::Short, 2) {}
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
};

class ORVANE_FASTINFOSET_PRIVATE_EXPORT IntEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    IntEncodingAlgorithm() : IntegerEncodingAlgorithm(FastInfosetAlgorithmBuffer::Int, 4) {}
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
};

class ORVANE_FASTINFOSET_PRIVATE_EXPORT LongEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    LongEncodingAlgorithm() : IntegerEncodingAlgorithm(FastInfosetAlgorithmBuffer::Long, 8) {}
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
};

// Treats each UUID as two consecutive longs, high half first, so the octet loops of the long
// algorithm serve it unchanged. Item counts are therefore twice the number of UUIDs.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT UUIDEncodingAlgorithm : public LongEncodingAlgorithm
{
public:
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
    // Counts longs, not UUIDs: 16 octets give 2.
    int itemCountFromOctets(int length) const override;
};

// Groups the two floating-point algorithms without adding behaviour; their items cross the
// inherited loops as unsigned integers of equal width.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT IEEE754FloatingPointEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    using IntegerEncodingAlgorithm::IntegerEncodingAlgorithm;
};

class ORVANE_FASTINFOSET_PRIVATE_EXPORT FloatEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    FloatEncodingAlgorithm() : IEEE754FloatingPointEncodingAlgorithm(FastInfosetAlgorithmBuffer::Float, 4) {}
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
};

// Differs from the float algorithm in its item width and in the precision of its list text.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT DoubleEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    DoubleEncodingAlgorithm() : IEEE754FloatingPointEncodingAlgorithm(FastInfosetAlgorithmBuffer::Double, 8) {}
    std::unique_ptr<FastInfosetAlgorithmBuffer> fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const override;
};

// The algorithm for an identifier (X.891's identifier minus one), or null for
// AlgorithmCDATA and identifiers outside 0..8.
ORVANE_FASTINFOSET_PRIVATE_EXPORT const EncodingAlgorithm *builtInAlgorithm(int id);

// The text of a value by the rule of the stream interfaces.
ORVANE_FASTINFOSET_PRIVATE_EXPORT QString fastInfosetVariantText(const QVariant &value);

#endif // ENCODINGALGORITHM_P_H
