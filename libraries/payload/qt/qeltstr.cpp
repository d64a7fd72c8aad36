#include "qeltstr.h"

#include <cstring>

namespace {

const TStr sharedNull("");

// The toolkit string's characters as UTF-16 little-endian bytes.
QByteArray littleEndianUnits(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        bytes[2 * i] = char(unit & 0xFF);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return bytes;
}

} // namespace

TStr::TStr()
    : fText(nullptr)
    , fAscii(nullptr)
{
}

TStr::TStr(const char* text)
    : fText(text ? ustr_new_ascii(text) : nullptr)
    , fAscii(nullptr)
{
}

TStr::TStr(const char* data, int length, int encoding)
    : fText(ustr_new_data(data, length, encoding))
    , fAscii(nullptr)
{
}

TStr::TStr(const TStr& other)
    : fText(ustr_dup(other.fText))
    , fAscii(nullptr)
{
}

TStr::TStr(TStr&& other) noexcept
    : fText(other.fText)
    , fAscii(other.fAscii)
{
    other.fText = nullptr;
    other.fAscii = nullptr;
}

TStr::TStr(const ustr_t* text)
    : fText(ustr_dup(text))
    , fAscii(nullptr)
{
}

TStr::TStr(const QString& text)
    : fText(nullptr)
    , fAscii(nullptr)
{
    if (text.isNull())
        return;
    const QByteArray bytes = littleEndianUnits(text);
    // Read as UTF-16 that may carry a byte-order mark, as the library does.
    fText = ustr_new_data(bytes.constData(), int(bytes.size()), USTR_ENC_UTF16);
}

TStr::~TStr()
{
    ustr_free(fText);
    ustr_block_free(fAscii);
}

TStr TStr::adopt(ustr_t* text)
{
    TStr result;
    result.fText = text;
    return result;
}

ustr_t* TStr::text()
{
    if (!fText)
        fText = ustr_new();
    return fText;
}

void TStr::changed()
{
    if (fAscii)
        *reinterpret_cast<int*>(fAscii) = 1;
}

TStr& TStr::operator=(const TStr& other)
{
    if (this == &other)
        return *this;
    if (!other.fText) {
        ustr_free(fText);
        fText = nullptr;
    } else {
        ustr_copy(other.fText, text());
    }
    changed();
    return *this;
}

TStr& TStr::operator=(TStr&& other) noexcept
{
    if (this == &other)
        return *this;
    ustr_free(fText);
    ustr_block_free(fAscii);
    fText = other.fText;
    fAscii = other.fAscii;
    other.fText = nullptr;
    other.fAscii = nullptr;
    return *this;
}

TStr& TStr::operator=(const QString& value)
{
    ustr_set_utf8(text(), value.toUtf8().constData());
    changed();
    return *this;
}

bool TStr::operator==(const TStr& other) const
{
    return ustr_compare(fText, other.fText) == 0;
}

bool TStr::operator!=(const TStr& other) const
{
    return !(*this == other);
}

TStr TStr::operator+(const TStr& other) const
{
    TStr result(*this);
    result += other;
    return result;
}

TStr& TStr::operator+=(const TStr& other)
{
    return append(other);
}

TStr& TStr::append(const TStr& other)
{
    if (other.fText && other.fText->buffer) {
        ustr_t* own = text();
        if (!own->buffer)
            ustr_set_utf8(own, "");
        ustr_append(own, other.fText);
    }
    changed();
    return *this;
}

int TStr::length() const
{
    return ustr_length(fText);
}

bool TStr::isEmpty() const
{
    return ustr_is_empty(fText);
}

const ustr_t* TStr::str() const
{
    return fText;
}

const char* TStr::ascii() const
{
    const int header = int(sizeof(int));
    if (!fAscii || *reinterpret_cast<int*>(fAscii) != 0) {
        ustr_block_free(fAscii);
        char* converted = ustr_to_ascii(fText);
        const int length = converted ? int(std::strlen(converted)) : 0;
        fAscii = static_cast<char*>(ustr_block_new(header + length + 1));
        if (!fAscii) {
            ustr_block_free(converted);
            return "";
        }
        if (converted)
            std::memcpy(fAscii + header, converted, size_t(length));
        ustr_block_free(converted);
    }
    return fAscii + header;
}

QString TStr::toQString() const
{
    if (!fText || !fText->buffer)
        return QString();
    return QString::fromUtf8(fText->buffer, ustr_length(fText));
}

const TStr& TStr::null()
{
    return sharedNull;
}

int TStr::toBuffer(char* output, int size, int encoding) const
{
    return ustr_write(fText, output, size, encoding);
}

int TStr::toBufferAscii(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_ASCII);
}

int TStr::toBufferUtf8(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_UTF8);
}

int TStr::toBufferUtf16(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_UTF16);
}

int TStr::toBufferUtf16LE(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_UTF16LE);
}

int TStr::toBufferUtf16BE(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_UTF16BE);
}

int TStr::toBufferUtf32(char* output, int size) const
{
    return toBuffer(output, size, USTR_ENC_UTF32);
}

int TStr::toAscii(char* output, int& size) const
{
    return ustr_to_buffer(fText, output, &size, USTR_ENC_ASCII);
}

int TStr::toUtf8(char* output, int& size) const
{
    return ustr_to_buffer(fText, output, &size, USTR_ENC_UTF8);
}

char* TStr::newAscii() const
{
    return ustr_to_ascii(fText);
}

char* TStr::newUtf8() const
{
    return ustr_to_utf8(fText);
}

char* TStr::newUtf16() const
{
    return ustr_to_utf16(fText);
}

char* TStr::newUtf16LE() const
{
    return ustr_to_utf16le(fText);
}

char* TStr::newUtf16BE() const
{
    return ustr_to_utf16be(fText);
}

bool TStr::setAscii(const char* value)
{
    changed();
    return ustr_set_ascii(text(), value) != 0;
}

bool TStr::setUtf8(const char* value)
{
    changed();
    return ustr_set_utf8(text(), value) != 0;
}

bool TStr::setUtf16(const char* data, int length)
{
    changed();
    return ustr_set_data(text(), data, length, USTR_ENC_UTF16) != 0;
}

bool TStr::setUtf16BE(const char* data, int length)
{
    changed();
    return ustr_set_data(text(), data, length, USTR_ENC_UTF16BE) != 0;
}

bool TStr::setUtf16LE(const char* data, int length)
{
    changed();
    return ustr_set_data(text(), data, length, USTR_ENC_UTF16LE) != 0;
}

bool TStr::setUtf32(const char* data, int length)
{
    changed();
    return ustr_set_data(text(), data, length, USTR_ENC_UTF32) != 0;
}

TStr TStr::tail(const char* separator)
{
    changed();
    return adopt(ustr_split_tail(fText, separator));
}

TStr TStr::tailAfterAny(const char* set)
{
    changed();
    return adopt(ustr_split_tail_set(fText, set));
}

TStr TStr::head(const char* separator)
{
    changed();
    return adopt(ustr_split_head(fText, separator));
}

TStr TStr::headBeforeAny(const char* set)
{
    changed();
    return adopt(ustr_split_head_set(fText, set));
}

TStr& TStr::join(const TStr& part, char separator)
{
    ustr_join(text(), part.fText, separator);
    changed();
    return *this;
}

TStr& TStr::prepend(const TStr& part, char separator)
{
    ustr_prepend(text(), part.fText, separator);
    changed();
    return *this;
}

char* TStr::buffer(int n)
{
    changed();
    return ustr_buffer(text(), n);
}

int TStr::at(int index) const
{
    return ustr_char_at(fText, index);
}
