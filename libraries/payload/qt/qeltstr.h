#pragma once

#include "str.h"

#include <QString>

// The payload library's UTF-8 text as a value, with conversions to and from
// the toolkit's strings. A TStr may hold no text at all (absent), which most
// operations treat as empty.
class TStr {
public:
    // An absent text.
    TStr();
    // From a NUL-terminated byte string read as ASCII: every byte of 0x80 and
    // above becomes "?". A null pointer gives an absent text.
    TStr(const char* text);
    // From bytes in one of the ustr_encoding_kind encodings.
    TStr(const char* data, int length, int encoding);
    TStr(const TStr& other);
    // Takes the other's text without copying it; the other is left absent.
    TStr(TStr&& other) noexcept;
    // A copy of a library text (absent for none).
    explicit TStr(const ustr_t* text);
    // From the toolkit string's UTF-16 characters; a null string gives an absent text.
    TStr(const QString& text);
    virtual ~TStr();

    TStr& operator=(const TStr& other);
    TStr& operator=(TStr&& other) noexcept;
    // Replaces the text by the toolkit string's UTF-8 form.
    TStr& operator=(const QString& text);
    bool operator==(const TStr& other) const;
    bool operator!=(const TStr& other) const;
    TStr operator+(const TStr& other) const;
    TStr& operator+=(const TStr& other);
    TStr& append(const TStr& other);

    // Byte length of the UTF-8 text.
    int length() const;
    bool isEmpty() const;
    // The underlying library text, or none for an absent text.
    const ustr_t* str() const;
    // The text as ASCII (non-ASCII characters as "?"), valid until the next change.
    const char* ascii() const;
    // The toolkit string decoded from the UTF-8 text; null for an absent text.
    QString toQString() const;
    // One shared empty text.
    static const TStr& null();

    // ustr_write into output: the bytes written with the terminator, 0 when
    // size is too small.
    int toBuffer(char* output, int size, int encoding) const;
    int toBufferAscii(char* output, int size) const;
    int toBufferUtf8(char* output, int size) const;
    int toBufferUtf16(char* output, int size) const;
    int toBufferUtf16LE(char* output, int size) const;
    int toBufferUtf16BE(char* output, int size) const;
    int toBufferUtf32(char* output, int size) const;
    // ustr_to_buffer: converts when size exceeds the measured size, otherwise
    // stores the size needed in size and answers 0.
    int toAscii(char* output, int& size) const;
    int toUtf8(char* output, int& size) const;
    // New terminated blocks in an encoding, freed with ustr_block_free;
    // none for an absent text.
    char* newAscii() const;
    char* newUtf8() const;
    char* newUtf16() const;
    char* newUtf16LE() const;
    char* newUtf16BE() const;

    // Replace the text; true on success.
    bool setAscii(const char* text);
    bool setUtf8(const char* text);
    bool setUtf16(const char* data, int length);
    bool setUtf16BE(const char* data, int length);
    bool setUtf16LE(const char* data, int length);
    bool setUtf32(const char* data, int length);

    // The split operations of the library: each answers one part and leaves
    // the other in this text.
    TStr tail(const char* separator);
    TStr tailAfterAny(const char* set);
    TStr head(const char* separator);
    TStr headBeforeAny(const char* set);
    // Append or prepend part with exactly one separator at the seam.
    TStr& join(const TStr& part, char separator);
    TStr& prepend(const TStr& part, char separator);

    // The storage, grown to hold at least n bytes.
    char* buffer(int n);
    // The byte at index, 0 past the end.
    int at(int index) const;

private:
    static TStr adopt(ustr_t* text);
    ustr_t* text();
    void changed();

    ustr_t* fText;
    // Cached ASCII copy: an int stale flag (0 = valid), then the text.
    mutable char* fAscii;
};
