/* Codecs between code points and the six encodings of the payload library,
 * and the measure and convert operations built on them. Encoders never write
 * beyond the space they are given and decoders never read beyond the length
 * they are given: texts come from archive files and cannot be trusted. */
#include "strcodec.h"

#include <stddef.h>
#include <string.h>

#define QUESTION_MARK 63u
#define MAX_CODE_POINT 0x10FFFFu

static int is_high_surrogate(uint32_t unit)
{
    return unit >= 0xD800u && unit <= 0xDBFFu;
}

static int is_low_surrogate(uint32_t unit)
{
    return unit >= 0xDC00u && unit <= 0xDFFFu;
}

/* ---- ASCII -------------------------------------------------------------- */

static int encode_ascii(uint32_t c, unsigned char* out, int space, int* state)
{
    (void)state;
    if (space < 1)
        return 0;
    out[0] = (unsigned char)(c < 128u ? c : QUESTION_MARK);
    return 1;
}

/* A byte of 0x80 and above is sign-extended, so it decodes to a value above
   U+10FFFF that every encoder writes as "?". */
static int decode_ascii(const unsigned char* in, int left, uint32_t* c, int* state)
{
    (void)state;
    if (left < 1)
        return 0;
    *c = (uint32_t)(int32_t)(signed char)in[0];
    return 1;
}

static int length_ascii(const unsigned char* text, int byte_length)
{
    int n = 0;
    while (n < byte_length && text[n])
        ++n;
    return n;
}

/* ---- UTF-8 -------------------------------------------------------------- */

static int utf8_size(uint32_t c)
{
    if (c < 0x80u)
        return 1;
    if (c < 0x800u)
        return 2;
    if (c < 0x10000u)
        return 3;
    if (c < 0x200000u)
        return 4;
    return 1;
}

static int encode_utf8(uint32_t c, unsigned char* out, int space, int* state)
{
    (void)state;
    if (c >= 0x200000u)
        c = QUESTION_MARK;
    const int size = utf8_size(c);
    if (space < size)
        return 0;
    switch (size) {
    case 1:
        out[0] = (unsigned char)c;
        break;
    case 2:
        out[0] = (unsigned char)(0xC0u | (c >> 6));
        out[1] = (unsigned char)(0x80u | (c & 0x3Fu));
        break;
    case 3:
        out[0] = (unsigned char)(0xE0u | (c >> 12));
        out[1] = (unsigned char)(0x80u | ((c >> 6) & 0x3Fu));
        out[2] = (unsigned char)(0x80u | (c & 0x3Fu));
        break;
    default:
        out[0] = (unsigned char)(0xF0u | (c >> 18));
        out[1] = (unsigned char)(0x80u | ((c >> 12) & 0x3Fu));
        out[2] = (unsigned char)(0x80u | ((c >> 6) & 0x3Fu));
        out[3] = (unsigned char)(0x80u | (c & 0x3Fu));
        break;
    }
    return size;
}

static int utf8_sequence_length(unsigned char lead)
{
    if (lead >= 0xFCu)
        return 6;
    if (lead >= 0xF8u)
        return 5;
    if (lead >= 0xF0u)
        return 4;
    if (lead >= 0xE0u)
        return 3;
    if (lead >= 0xC0u)
        return 2;
    return 1;
}

static const uint32_t utf8_offsets[7] = { 0, 0x00000000u, 0x00003080u, 0x000E2080u,
                                          0x03C82080u, 0xFA082080u, 0x82082080u };

/* A lead byte whose sequence would take in an ASCII byte stands alone: a
   stray byte must never swallow a separator or a terminator that follows it.
   Other continuation bytes are taken as they come. */
static int takes_ascii(const unsigned char* in, int length)
{
    for (int i = 1; i < length; ++i) {
        if (in[i] < 0x80u)
            return 1;
    }
    return 0;
}

/* Continuation bytes above 0x7F and overlong forms are not verified; the
   arithmetic wraps in 32 bits and a result that reads negative becomes "?". */
static int decode_utf8(const unsigned char* in, int left, uint32_t* c, int* state)
{
    (void)state;
    if (left < 1)
        return 0;
    int length = utf8_sequence_length(in[0]);
    if (takes_ascii(in, left < length ? left : length)) {
        *c = QUESTION_MARK;
        return 1;
    }
    if (left < length)
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 64u + in[i];
    value -= utf8_offsets[length];
    *c = (int32_t)value < 0 ? QUESTION_MARK : value;
    return length;
}

static int length_utf8(const unsigned char* text, int byte_length)
{
    int units = 0;
    int at = 0;
    while (at < byte_length && text[at]) {
        const int length = utf8_sequence_length(text[at]);
        at += takes_ascii(text + at, byte_length - at < length ? byte_length - at : length) ? 1 : length;
        ++units;
    }
    return units;
}

/* ---- UTF-16 ------------------------------------------------------------- */

static int utf16_size(uint32_t c)
{
    if (c <= 0xFFFFu)
        return (is_high_surrogate(c) || is_low_surrogate(c)) ? 0 : 2;
    if (c <= MAX_CODE_POINT)
        return 4;
    return 2;
}

static void put_unit(unsigned char* out, uint32_t unit, int big_endian)
{
    if (big_endian) {
        out[0] = (unsigned char)(unit >> 8);
        out[1] = (unsigned char)unit;
    } else {
        out[0] = (unsigned char)unit;
        out[1] = (unsigned char)(unit >> 8);
    }
}

static uint32_t get_unit(const unsigned char* in, int big_endian)
{
    return big_endian ? ((uint32_t)in[0] << 8 | in[1]) : ((uint32_t)in[1] << 8 | in[0]);
}

static int encode_utf16(uint32_t c, unsigned char* out, int space, int big_endian)
{
    if (c > MAX_CODE_POINT)
        c = QUESTION_MARK;
    const int size = utf16_size(c);
    if (size == 0 || space < size)
        return 0;
    if (size == 2) {
        put_unit(out, c, big_endian);
    } else {
        put_unit(out, 0xD800u + ((c - 0x10000u) >> 10), big_endian);
        put_unit(out + 2, 0xDC00u + (c & 0x3FFu), big_endian);
    }
    return size;
}

static int decode_utf16(const unsigned char* in, int left, uint32_t* c, int big_endian)
{
    if (left < 2) {
        ustr_set_error(USTR_ERROR_ERROR, "from buffer overflow in private_str_decode_utf16BE", __LINE__);
        return 0;
    }
    const uint32_t unit = get_unit(in, big_endian);
    if (is_high_surrogate(unit)) {
        if (left < 4) {
            ustr_set_error(USTR_ERROR_ERROR, "from buffer overflow", __LINE__);
            return 0;
        }
        const uint32_t low = get_unit(in + 2, big_endian);
        if (!is_low_surrogate(low)) {
            ustr_set_error(USTR_ERROR_WARNING, "unpaired high surrogate", __LINE__);
            return 0;
        }
        *c = ((unit - 0xD800u) << 10) + (low - 0xDC00u) + 0x10000u;
        return 4;
    }
    if (is_low_surrogate(unit)) {
        ustr_set_error(USTR_ERROR_WARNING, "unpaired low surrogate", __LINE__);
        return 0;
    }
    *c = unit;
    return 2;
}

static int encode_utf16be(uint32_t c, unsigned char* out, int space, int* state)
{
    (void)state;
    return encode_utf16(c, out, space, 1);
}

static int encode_utf16le(uint32_t c, unsigned char* out, int space, int* state)
{
    (void)state;
    return encode_utf16(c, out, space, 0);
}

static int decode_utf16be(const unsigned char* in, int left, uint32_t* c, int* state)
{
    (void)state;
    return decode_utf16(in, left, c, 1);
}

static int decode_utf16le(const unsigned char* in, int left, uint32_t* c, int* state)
{
    (void)state;
    return decode_utf16(in, left, c, 0);
}

/* With a byte-order mark: the first character of a conversion is preceded
   by the mark FF FE, and everything is written little-endian. */
static int encode_utf16bom(uint32_t c, unsigned char* out, int space, int* state)
{
    if (*state == 0) {
        if (space < 2)
            return 0;
        const int size = encode_utf16(c, out + 2, space - 2, 0);
        if (size == 0)
            return 0;
        out[0] = 0xFF;
        out[1] = 0xFE;
        *state = 1;
        return size + 2;
    }
    return encode_utf16(c, out, space, 0);
}

/* State 0: not started, 1: little-endian, 2: big-endian. A text that starts
   with neither mark is little-endian and nothing is consumed for it. */
static int decode_utf16bom(const unsigned char* in, int left, uint32_t* c, int* state)
{
    int consumed = 0;
    if (*state == 0) {
        *state = 1;
        if (left >= 2 && in[0] == 0xFE && in[1] == 0xFF) {
            *state = 2;
            consumed = 2;
        } else if (left >= 2 && in[0] == 0xFF && in[1] == 0xFE) {
            consumed = 2;
        }
        if (consumed && left == consumed) {
            *c = 0;
            return consumed;
        }
    }
    const int size = decode_utf16(in + consumed, left - consumed, c, *state == 2);
    return size ? size + consumed : 0;
}

static int length_units16(const unsigned char* text, int byte_length)
{
    int units = 0;
    while ((units + 1) * 2 <= byte_length && (text[units * 2] || text[units * 2 + 1]))
        ++units;
    return units;
}

static int length_utf16bom(const unsigned char* text, int byte_length)
{
    if (byte_length >= 2 && ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF)))
        return length_units16(text + 2, byte_length - 2);
    return length_units16(text, byte_length);
}

/* ---- UTF-32 ------------------------------------------------------------- */

static int encode_utf32(uint32_t c, unsigned char* out, int space, int* state)
{
    (void)state;
    if (space < 4)
        return 0;
    out[0] = (unsigned char)c;
    out[1] = (unsigned char)(c >> 8);
    out[2] = (unsigned char)(c >> 16);
    out[3] = (unsigned char)(c >> 24);
    return 4;
}

static int decode_utf32(const unsigned char* in, int left, uint32_t* c, int* state)
{
    (void)state;
    if (left < 4)
        return 0;
    *c = (uint32_t)in[0] | (uint32_t)in[1] << 8 | (uint32_t)in[2] << 16 | (uint32_t)in[3] << 24;
    return 4;
}

static int length_utf32(const unsigned char* text, int byte_length)
{
    int units = 0;
    while ((units + 1) * 4 <= byte_length
           && (text[units * 4] || text[units * 4 + 1] || text[units * 4 + 2] || text[units * 4 + 3]))
        ++units;
    return units;
}

/* ---- table -------------------------------------------------------------- */

static const ustr_codec codecs[6] = {
    { USTR_ENC_ASCII, 1, 1, 1, 0, encode_ascii, decode_ascii, NULL, length_ascii },
    { USTR_ENC_UTF8, 1, 6, 1, 1, encode_utf8, decode_utf8, utf8_size, length_utf8 },
    { USTR_ENC_UTF16, 2, 4, 2, 1, encode_utf16bom, decode_utf16bom, utf16_size, length_utf16bom },
    { USTR_ENC_UTF16BE, 2, 4, 2, 1, encode_utf16be, decode_utf16be, utf16_size, length_units16 },
    { USTR_ENC_UTF16LE, 2, 4, 2, 1, encode_utf16le, decode_utf16le, utf16_size, length_units16 },
    { USTR_ENC_UTF32, 4, 4, 4, 0, encode_utf32, decode_utf32, NULL, length_utf32 },
};

const ustr_codec* ustr_codec_for(int encoding)
{
    if (encoding < USTR_ENC_ASCII || encoding > USTR_ENC_UTF32)
        return NULL;
    return &codecs[encoding];
}

/* ---- measure and convert ------------------------------------------------ */

int ustr_measure(const char* data, int byte_length, int from, int to)
{
    const ustr_codec* source = ustr_codec_for(from);
    const ustr_codec* target = ustr_codec_for(to);
    if (!source || !target || byte_length < 0 || (!data && byte_length > 0))
        return 0;
    const unsigned char* in = (const unsigned char*)data;
    int left = byte_length;

    if (from == USTR_ENC_UTF16) {
        source = &codecs[USTR_ENC_UTF16LE];
        if (left >= 2 && in[0] == 0xFE && in[1] == 0xFF)
            source = &codecs[USTR_ENC_UTF16BE];
        if (left >= 2 && ((in[0] == 0xFE && in[1] == 0xFF) || (in[0] == 0xFF && in[1] == 0xFE))) {
            in += 2;
            left -= 2;
        }
    }

    if (target->variable_width) {
        int total = target->terminator_size;
        int characters = 0;
        int state = 0;
        while (left > 0) {
            uint32_t c;
            const int used = source->decode(in, left, &c, &state);
            if (used == 0)
                return 0;
            total += target->encoded_size(c);
            in += used;
            left -= used;
            if (c == 0)
                break;
            ++characters;
        }
        /* The mark that the encoder writes before the first character. */
        if (to == USTR_ENC_UTF16 && characters > 0)
            total += 2;
        return total;
    }
    if (source->variable_width)
        return (source->length(in, left) + 1) * target->unit_size;
    return (left / source->unit_size + 1) * target->unit_size;
}

int ustr_convert_counted(const char* data, int byte_length, int from, char* output, int space, int to,
                         int* written)
{
    const ustr_codec* source = ustr_codec_for(from);
    const ustr_codec* target = ustr_codec_for(to);
    *written = 0;
    if (!source || !target || byte_length < 0 || space < 0 || (!data && byte_length > 0) || !output)
        return 0;
    const unsigned char* in = (const unsigned char*)data;
    unsigned char* out = (unsigned char*)output;
    int left = byte_length;
    int at = 0;
    int decoder_state = 0;
    int encoder_state = 0;
    int ended = 0;

    while (left > 0 && at < space) {
        uint32_t c;
        const int used = source->decode(in, left, &c, &decoder_state);
        if (used == 0)
            return 0;
        in += used;
        left -= used;
        if (c == 0) {
            ended = 1;
            break;
        }
        const int size = target->encode(c, out + at, space - at, &encoder_state);
        if (size == 0) {
            if (space - at < target->max_bytes + (to == USTR_ENC_UTF16 ? 2 : 0))
                ustr_set_error(USTR_ERROR_ERROR, "to buffer overflow", __LINE__);
            return 0;
        }
        at += size;
        *written = at;
    }
    if ((left > 0 && !ended) || space - at < target->terminator_size) {
        ustr_set_error(USTR_ERROR_ERROR, "to buffer overflow", __LINE__);
        return 0;
    }
    memset(out + at, 0, (size_t)target->terminator_size);
    return 1;
}

int ustr_convert(const char* data, int byte_length, int from, char* output, int space, int to)
{
    int written;
    return ustr_convert_counted(data, byte_length, from, output, space, to, &written);
}
