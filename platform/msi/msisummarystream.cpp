/*
 * Parses a property set from raw bytes into a map from property id to typed value. The header
 * leads to the first set, whose table of id and offset pairs leads to the values; each read is
 * checked against the buffer, and each value against the end of its set as well. One bad entry
 * rejects the whole stream, so a caller never sees part of a damaged one.
 */
#include "msiquery.h"
#include "msisummarystream.h"

#include <cstring>

namespace qeltmsi {

namespace {

// The format id of the summary information property set.
constexpr unsigned char kSummaryFormat[16] = {0xe0, 0x85, 0x9f, 0xf2, 0xf9, 0x4f, 0x68, 0x10,
                                              0xab, 0x91, 0x08, 0x00, 0x2b, 0x27, 0xb3, 0xd9};
// Byte order mark, version, system id and class id come before the set count.
constexpr qsizetype kHeaderSize = 28;
// A 16-byte format id, then the 4-byte offset of its set.
constexpr qsizetype kFormatEntrySize = 20;
// The largest set the stand-in reads: real ones hold a few hundred bytes.
constexpr quint32 kLargestSet = 1 << 20;

// The type Windows Installer gives each property of its set; VT_EMPTY for
// the ones it does not define (those are passed over).
UINT expectedType(UINT property)
{
    // parse compares the stored type with this one exactly, so a page count stored as VT_I2
    // rejects the stream.
    switch (property) {
    case PID_CODEPAGE:
        return VT_I2;
    case PID_TITLE:
    case PID_SUBJECT:
    case PID_AUTHOR:
    case PID_KEYWORDS:
    case PID_COMMENTS:
    case PID_TEMPLATE:
    case PID_LASTAUTHOR:
    case PID_REVNUMBER:
    case PID_APPNAME:
        return VT_LPSTR;
    case PID_EDITTIME:
    case PID_LASTPRINTED:
    case PID_CREATE_DTM:
    case PID_LASTSAVE_DTM:
        return VT_FILETIME;
    case PID_PAGECOUNT:
    case PID_WORDCOUNT:
    case PID_CHARCOUNT:
    case PID_SECURITY:
        return VT_I4;
    default:
        return VT_EMPTY;
    }
}

// Little-endian reads that fail instead of reading past the end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : fBytes(bytes) {}

    bool fits(quint64 offset, quint64 size) const
    {
        // Subtracting after the first test cannot wrap, whereas offset + size could for huge
        // values.
        return offset <= quint64(fBytes.size()) && size <= quint64(fBytes.size()) - offset;
    }
    bool u16(quint64 offset, quint32& value) const { return number(offset, 2, value); }
    bool u32(quint64 offset, quint32& value) const { return number(offset, 4, value); }
    const char* at(quint64 offset) const { return fBytes.constData() + offset; }

private:
    bool number(quint64 offset, int size, quint32& value) const
    {
        if (!fits(offset, quint64(size)))
            return false;
        value = 0;
        // Starts at the highest byte: 34 12 gives 0x12, then 0x1234.
        for (int index = size - 1; index >= 0; --index)
            value = (value << 8) | quint8(fBytes.at(qsizetype(offset) + index));
        return true;
    }

    const QByteArray& fBytes;
};

// The typed value at offset, which must lie inside the set [start, end).
bool readValue(const Reader& reader, quint64 offset, quint64 end, SummaryStream::SValue& value)
{
    quint32 type = 0;
    // The type takes four bytes, of which the low two are read; the value follows after all four.
    if (offset + 4 > end || !reader.u16(offset, type))
        return false;
    value.type = type;
    const quint64 data = offset + 4;
    quint32 low = 0;
    quint32 high = 0;
    switch (type) {
    case VT_I2:
        if (data + 2 > end || !reader.u16(data, low))
            return false;
        // Narrowing to 16 bits first keeps the sign: 0xFFFF becomes -1, not 65535.
        value.integer = qint16(quint16(low));
        return true;
    case VT_I4:
        if (data + 4 > end || !reader.u32(data, low))
            return false;
        value.integer = qint32(low);
        return true;
    case VT_FILETIME:
        if (data + 8 > end || !reader.u32(data, low) || !reader.u32(data + 4, high))
            return false;
        value.fileTime = (quint64(high) << 32) | low;
        return true;
    case VT_LPSTR: {
        quint32 size = 0;
        // The sum is 64-bit, so a size near 4 GiB cannot wrap past the check. As parse has made
        // sure that end lies in the buffer, the text can be read without a further test.
        if (!reader.u32(data, size) || data + 4 + size > end)
            return false;
        const char* text = reader.at(data + 4);
        // The text stops at its first zero, or at size when there is none: a size of 4 holding
        // "ab" and two zeros gives "ab".
        const void* zero = std::memchr(text, 0, size);
        value.text = QByteArray(text, zero ? qsizetype(static_cast<const char*>(zero) - text) : qsizetype(size));
        return true;
    }
    default:
        // An unknown type is no error here, since a property that is passed over may have one;
        // parse refuses it for a defined property.
        value.type = VT_EMPTY;
        return true;
    }
}

} // namespace

std::optional<SummaryStream> SummaryStream::parse(const QByteArray& bytes)
{
    const Reader reader(bytes);
    quint32 order = 0;
    quint32 sets = 0;
    quint32 start = 0;
    // The tests run left to right, so the format id is compared only once its bytes are known to
    // exist. The set count is the last four bytes of the header, and only the first set is read.
    if (!reader.u16(0, order) || order != 0xfffe || !reader.u32(kHeaderSize - 4, sets) || sets < 1
        || !reader.fits(kHeaderSize, kFormatEntrySize)
        || std::memcmp(reader.at(kHeaderSize), kSummaryFormat, sizeof kSummaryFormat) != 0
        || !reader.u32(kHeaderSize + 16, start))
        return std::nullopt;
    quint32 size = 0;
    quint32 count = 0;
    // The set opens with its size and count, then eight bytes per entry: 3 properties need a size
    // of at least 32. Widening count first keeps a huge one from wrapping to a small product, and
    // the check bounds the loop below.
    if (!reader.u32(start, size) || !reader.u32(quint64(start) + 4, count) || size > kLargestSet
        || !reader.fits(start, size) || quint64(count) * 8 + 8 > size)
        return std::nullopt;
    const quint64 end = quint64(start) + size;
    SummaryStream stream;
    for (quint32 index = 0; index < count; ++index) {
        const quint64 entry = quint64(start) + 8 + quint64(index) * 8;
        quint32 property = 0;
        quint32 offset = 0;
        if (!reader.u32(entry, property) || !reader.u32(entry + 4, offset))
            return std::nullopt;
        SValue value;
        // Value offsets count from the start of the set, not of the stream.
        if (stream.fValues.contains(property) || !readValue(reader, quint64(start) + offset, end, value))
            return std::nullopt;
        const UINT expected = expectedType(property);
        // Passed over only after its value was read, so an undefined property with a bad offset
        // still rejects the stream.
        if (expected == VT_EMPTY)
            continue;
        if (value.type != expected)
            return std::nullopt;
        stream.fValues.insert(property, value);
    }
    return stream;
}

} // namespace qeltmsi
