/* The payload library's text value. Storage always holds a NUL-terminated
 * UTF-8 text within its capacity (mem_allocate zero-fills it), so every
 * operation can bound its reads by the capacity. */
#include "str.h"

#include "hostfs.h"
#include "memmanage.h"

#include <string.h>

/* The block must go back through ustr_block_free: mem_free checks guard words around the data, and
   memory from plain malloc has none. */
void* ustr_block_new(int size)
{
    return mem_allocate(size);
}

void ustr_block_free(void* block)
{
    mem_free(block);
}

/* ---- last-error record -------------------------------------------------- */

static struct {
    uint32_t code;
    const char* message;
    int line;
    const char* file;
} last_error;

/* Stores the message pointer itself and no copy, so the text behind it has to outlive the record;
   a string literal does. One record serves the whole process, and each call overwrites the one
   before. */
void ustr_set_error(uint32_t code, const char* message, int line)
{
    last_error.code = code;
    last_error.message = message;
    last_error.line = line;
    last_error.file = "libraries\\payload\\str";
}

uint32_t ustr_error_code(void)
{
    return last_error.code;
}

const char* ustr_error_message(void)
{
    /* Before the first ustr_set_error the static record is all zero, so the message and file
       getters turn their null pointers into "" and callers can print the answer directly. */
    return last_error.message ? last_error.message : "";
}

int ustr_error_line(void)
{
    return last_error.line;
}

const char* ustr_error_file(void)
{
    return last_error.file ? last_error.file : "";
}

/* ---- storage ------------------------------------------------------------ */

static int text_length(const ustr_t* text)
{
    /* The length is not stored anywhere but found by scanning for the NUL. Bytes written straight
       into the buffer therefore count at once, and an operation that shortens a text only has to
       place a new NUL. */
    if (!text || !text->buffer || text->capacity <= 0)
        return 0;
    /* Most texts are short names: scan them, and search longer ones. */
    const int head = text->capacity < 16 ? text->capacity : 16;
    for (int i = 0; i < head; ++i) {
        if (!text->buffer[i])
            return i;
    }
    /* With a capacity of 16 or less the loop has already seen every byte, so this searches zero
       bytes, finds nothing and the capacity is the answer. That bound also holds the scan inside
       storage that has no NUL. */
    const char* end = memchr(text->buffer + head, 0, (size_t)(text->capacity - head));
    return end ? (int)(end - text->buffer) : text->capacity;
}

/* Gives the text storage of at least n bytes, keeping its content. */
static int ensure_capacity(ustr_t* text, int n)
{
    /* Storage only grows here: a larger buffer is kept as it is, so a text that is refilled often
       does not allocate each time. */
    if (text->buffer && text->capacity >= n)
        return 1;
    return ustr_reserve(text, n);
}

static int set_bytes(ustr_t* text, const char* bytes, int length)
{
    if (!ensure_capacity(text, length + 1))
        return 0;
    memmove(text->buffer, bytes, (size_t)length);
    text->buffer[length] = 0;
    return 1;
}

ustr_t* ustr_new(void)
{
    /* The zeroed block is already a valid text: no buffer and capacity 0. This state without
       storage is distinct from an empty text, which owns a buffer starting with NUL; ustr_compare
       tells the two apart. */
    return mem_allocate(sizeof(ustr_t));
}

ustr_t* ustr_new_data(const char* data, int byte_length, int encoding)
{
    ustr_t* text = ustr_new();
    if (text && !ustr_set_data(text, data, byte_length, encoding)) {
        ustr_free(text);
        return NULL;
    }
    return text;
}

ustr_t* ustr_new_ascii(const char* value)
{
    return ustr_new_data(value, value ? (int)strlen(value) : 0, USTR_ENC_ASCII);
}

ustr_t* ustr_new_utf8(const char* value)
{
    return ustr_new_data(value, value ? (int)strlen(value) : 0, USTR_ENC_UTF8);
}

void ustr_free(ustr_t* text)
{
    if (!text)
        return;
    mem_free(text->buffer);
    mem_free(text);
}

/* The copy is sized by the length and not by the source's capacity: "abc" in a 100-byte buffer is
   copied into 4 bytes. A source without storage gives a copy without storage, while NULL means no
   source or no memory. */
ustr_t* ustr_dup(const ustr_t* text)
{
    if (!text)
        return NULL;
    ustr_t* copy = ustr_new();
    if (copy && text->buffer && !set_bytes(copy, text->buffer, text_length(text))) {
        ustr_free(copy);
        return NULL;
    }
    return copy;
}

/* Plain ASCII, and UTF-8 that holds only ASCII, convert byte by byte into
   the same result as the codecs give; it is the common case of archive
   names. Answers the length converted, -1 when the slow way is needed. */
static int ascii_length(const char* data, int byte_length, int encoding, int* ended)
{
    if (encoding != USTR_ENC_ASCII && encoding != USTR_ENC_UTF8)
        return -1;
    int n = 0;
    *ended = 0;
    for (; n < byte_length; ++n) {
        const unsigned char c = (unsigned char)data[n];
        if (c == 0) {
            *ended = 1;
            break;
        }
        /* Only UTF-8 needs the codec for bytes from 0x80 up. In ASCII input they stay on the fast
           path, where set_ascii_fast writes "?" for each. */
        if (c >= 0x80 && encoding == USTR_ENC_UTF8)
            return -1;
    }
    return n;
}

static int set_ascii_fast(ustr_t* text, const char* data, int n, int ended)
{
    /* The size the measure gives: terminator, characters, and the NUL when
       the data holds one. */
    const int measured = 1 + n + (ended ? 1 : 0);
    /* The old content is about to be replaced, so it is released first, which spares ustr_reserve
       copying it. The fields are reset along with it, or ustr_reserve would read and free the old
       buffer again; if memory runs out, the text is left without storage. */
    if (!text->buffer || text->capacity < measured) {
        mem_free(text->buffer);
        text->buffer = NULL;
        text->capacity = 0;
        if (!ustr_reserve(text, measured))
            return 0;
    }
    for (int i = 0; i < n; ++i) {
        const unsigned char c = (unsigned char)data[i];
        text->buffer[i] = (char)(c < 0x80 ? c : '?');
    }
    /* Clears everything up to the capacity, not just one terminator, so that nothing of a longer
       earlier text stays behind the new one. Writing "ab" over "abcdef" in 7 bytes zeroes bytes 2
       to 6. */
    memset(text->buffer + n, 0, (size_t)(text->capacity - n));
    return 1;
}

/* Replaces the content with the data converted to UTF-8 and answers 0 only for no text or no
   memory. An encoding without a codec leaves the text untouched and still answers 1. Null data or
   a negative length stores an empty text that owns a buffer. The data ends at its first NUL on the
   fast path, even when byte_length goes further. */
int ustr_set_data(ustr_t* text, const char* data, int byte_length, int encoding)
{
    if (!text)
        return 0;
    if (!ustr_codec_for(encoding))
        return 1;
    if (!data || byte_length < 0)
        byte_length = 0;
    int ended;
    const int plain = data ? ascii_length(data, byte_length, encoding, &ended) : 0;
    if (plain >= 0)
        return set_ascii_fast(text, data, plain, data ? ended : 0);

    const int measured = ustr_measure(data, byte_length, encoding, USTR_ENC_UTF8);
    /* A measure of 0 or less still reserves one byte, so the result is an empty text with storage. */
    const int size = measured > 0 ? measured : 1;
    if (!text->buffer || text->capacity < size) {
        mem_free(text->buffer);
        text->buffer = NULL;
        text->capacity = 0;
        if (!ustr_reserve(text, size))
            return 0;
    }
    memset(text->buffer, 0, (size_t)text->capacity);
    if (measured > 0) {
        /* A conversion that fails midway keeps what it converted so far. */
        int written;
        ustr_convert_counted(data, byte_length, encoding, text->buffer, text->capacity, USTR_ENC_UTF8,
                             &written);
        /* Keeps the terminator below inside the storage when the conversion has filled all of it;
           the last converted byte gives way. */
        if (written >= text->capacity)
            written = text->capacity - 1;
        text->buffer[written] = 0;
    }
    return 1;
}

int ustr_set_ascii(ustr_t* text, const char* value)
{
    return ustr_set_data(text, value, value ? (int)strlen(value) : 0, USTR_ENC_ASCII);
}

int ustr_set_utf8(ustr_t* text, const char* value)
{
    return ustr_set_data(text, value, value ? (int)strlen(value) : 0, USTR_ENC_UTF8);
}

void ustr_clear(ustr_t* text)
{
    if (!text)
        return;
    mem_free(text->buffer);
    text->buffer = NULL;
    text->capacity = 0;
}

/* Sets the capacity to exactly n, growing or shrinking, and keeps what fits. Shrinking "abcdef" to
   4 leaves "abc", as the last byte becomes the NUL. When n is 0 or less the storage is released,
   which counts as success. If memory runs out the text is unchanged, because the old buffer is
   freed only once the new one exists. */
int ustr_reserve(ustr_t* text, int n)
{
    if (!text)
        return 0;
    if (n <= 0) {
        ustr_clear(text);
        return 1;
    }
    char* storage = mem_allocate(n);
    if (!storage)
        return 0;
    if (text->buffer) {
        const int keep = text->capacity < n ? text->capacity : n;
        memcpy(storage, text->buffer, (size_t)keep);
        storage[n - 1] = 0;
        mem_free(text->buffer);
    }
    text->buffer = storage;
    text->capacity = n;
    return 1;
}

/* Gives direct access to the storage, with the present content kept. The pointer holds only until
   an operation replaces or frees the buffer. Growing takes n + 1 bytes, which leaves a NUL behind
   n bytes written by the caller. */
char* ustr_buffer(ustr_t* text, int n)
{
    if (!text)
        return NULL;
    if (text->capacity < n && !ustr_reserve(text, n + 1))
        return NULL;
    return text->buffer;
}

int ustr_length(const ustr_t* text)
{
    return text_length(text);
}

int ustr_is_empty(const ustr_t* text)
{
    return text_length(text) == 0;
}

/* Indexes bytes, not characters, so a character outside ASCII takes several positions. The cast
   keeps the answer within 0 to 255 where char is signed; 0 means out of range, as no byte inside
   the length is NUL. */
int ustr_char_at(const ustr_t* text, int index)
{
    if (index < 0 || index >= text_length(text))
        return 0;
    return (unsigned char)text->buffer[index];
}

int ustr_copy(const ustr_t* source, ustr_t* target)
{
    if (!target || source == target)
        return text_length(target);
    if (!source || !source->buffer) {
        ustr_clear(target);
        return 0;
    }
    const int length = text_length(source);
    /* After this the target's capacity exceeds the source's, so the length and its NUL fit even if
       the source fills its storage without one. With a source capacity of 6, a target of 6 is
       replaced by one of 7, and a target of 7 is reused. */
    if (target->capacity <= source->capacity) {
        mem_free(target->buffer);
        target->buffer = NULL;
        target->capacity = 0;
        if (!ustr_reserve(target, source->capacity + 1))
            return 0;
    }
    memcpy(target->buffer, source->buffer, (size_t)length);
    target->buffer[length] = 0;
    return length;
}

int ustr_compare(const ustr_t* a, const ustr_t* b)
{
    const int a_none = !a || !a->buffer;
    const int b_none = !b || !b->buffer;
    /* A text without storage sorts before any text with storage, even an empty one, and equals
       only another without storage. */
    if (a_none || b_none)
        return b_none - a_none;
    const int la = text_length(a);
    const int lb = text_length(b);
    const int common = la < lb ? la : lb;
    const int order = memcmp(a->buffer, b->buffer, (size_t)common);
    if (order)
        return order;
    return (la > lb) - (la < lb);
}

int ustr_append(ustr_t* a, const ustr_t* b)
{
    if (!a)
        return 0;
    const int la = text_length(a);
    const int lb = text_length(b);
    if (!ensure_capacity(a, la + lb + 1))
        return la;
    /* b->buffer is read only after the storage may have moved, so a text can be appended to
       itself. When memory runs out, a keeps its content and the old length is answered. */
    if (lb)
        memcpy(a->buffer + la, b->buffer, (size_t)lb);
    a->buffer[la + lb] = 0;
    return la + lb;
}

int ustr_find_last(const char* text, const char* sub)
{
    if (!text || !sub || !*sub)
        return -1;
    const size_t length = strlen(text);
    const size_t sub_length = strlen(sub);
    if (sub_length > length)
        return -1;
    /* The index is unsigned, so it is tested before the decrement and position 0 is still tried
       without wrapping. For "a/b/c" and "/" it starts at 4 and finds 3. */
    for (size_t at = length - sub_length + 1; at-- > 0;) {
        if (memcmp(text + at, sub, sub_length) == 0)
            return (int)at;
    }
    return -1;
}

static int find_first(const ustr_t* text, const char* separator)
{
    if (!text || !text->buffer || !separator || !*separator)
        return -1;
    const char* found = strstr(text->buffer, separator);
    return found ? (int)(found - text->buffer) : -1;
}

static int in_set(char c, const char* set)
{
    /* strchr also finds the terminator of the set, so without the test of c a NUL byte would count
       as a member. */
    return c && set && strchr(set, c) != NULL;
}

static void empty_text(ustr_t* text)
{
    if (text && text->buffer)
        text->buffer[0] = 0;
}

ustr_t* ustr_split_tail(ustr_t* text, const char* separator)
{
    if (!text)
        return NULL;
    const int at = text->buffer ? ustr_find_last(text->buffer, separator) : -1;
    /* Without the separator the whole text moves to the answer. The source is emptied but keeps
       its storage, unlike after ustr_clear. */
    if (at < 0) {
        ustr_t* copy = ustr_dup(text);
        empty_text(text);
        return copy;
    }
    ustr_t* tail = ustr_new_utf8(text->buffer + at + strlen(separator));
    text->buffer[at] = 0;
    return tail;
}

ustr_t* ustr_split_tail_set(ustr_t* text, const char* set)
{
    if (!text)
        return NULL;
    const int length = text_length(text);
    int at = length - 1;
    while (at >= 0 && !in_set(text->buffer[at], set))
        --at;
    /* Without a member of the set the text stays as it was, while ustr_split_tail would empty it;
       a text of one byte then answers NULL. */
    if (at < 0)
        return length == 1 ? NULL : ustr_dup(text);
    ustr_t* tail = ustr_new_utf8(text->buffer + at + 1);
    /* A run of separators counts as one cut. In "C:/x//y" with the set "/", the tail "y" starts
       after index 5, and stepping back to index 4 leaves "C:/x". */
    while (at > 0 && in_set(text->buffer[at - 1], set))
        --at;
    text->buffer[at] = 0;
    return tail;
}

static ustr_t* new_ascii_part(const char* bytes, int length)
{
    return ustr_new_data(bytes, length, USTR_ENC_ASCII);
}

static void keep_from(ustr_t* text, int from)
{
    const int length = text_length(text);
    /* Source and destination overlap, hence memmove. The caller must pass a from no greater than
       the length, or the byte count would be negative. */
    memmove(text->buffer, text->buffer + from, (size_t)(length - from));
    text->buffer[length - from] = 0;
}

ustr_t* ustr_split_head(ustr_t* text, const char* separator)
{
    if (!text)
        return NULL;
    const int at = find_first(text, separator);
    if (at < 0) {
        ustr_t* copy = ustr_dup(text);
        empty_text(text);
        return copy;
    }
    ustr_t* head = new_ascii_part(text->buffer, at);
    keep_from(text, at + (int)strlen(separator));
    return head;
}

ustr_t* ustr_split_head_set(ustr_t* text, const char* set)
{
    const int length = text_length(text);
    if (length == 0)
        return NULL;
    int at = 0;
    while (at < length && !in_set(text->buffer[at], set))
        ++at;
    if (at == length) {
        ustr_t* copy = ustr_dup(text);
        empty_text(text);
        return copy;
    }
    ustr_t* head = new_ascii_part(text->buffer, at);
    int rest = at;
    /* Skips the whole run of separators, so "a//b" with the set "/" gives the head "a" and leaves
       "b". A text that starts with a separator gives an empty head. */
    while (rest < length && in_set(text->buffer[rest], set))
        ++rest;
    keep_from(text, rest);
    return head;
}

void ustr_join(ustr_t* a, const ustr_t* b, char separator)
{
    const int lb = text_length(b);
    if (!a || lb == 0)
        return;
    /* Without storage a simply becomes b, with no separator. An empty text that has storage goes
       through the rule below, so joining "b" to it with "/" gives "/b". */
    if (!a->buffer) {
        set_bytes(a, b->buffer, lb);
        return;
    }
    const int la = text_length(a);
    const int a_has = la > 0 && a->buffer[la - 1] == separator;
    const int b_has = b->buffer[0] == separator;
    const char* part = b->buffer;
    int part_length = lb;
    if (a_has && b_has) {
        part += 1;
        part_length -= 1;
    }
    /* The seam gets one separator in each case: "a" and "b" need one added, "a/" and "b" already
       have it, and "a/" and "/b" drop the one from b. */
    const int add_separator = !a_has && !b_has;
    if (!ensure_capacity(a, la + add_separator + part_length + 1))
        return;
    if (add_separator)
        a->buffer[la] = separator;
    memcpy(a->buffer + la + add_separator, part, (size_t)part_length);
    a->buffer[la + add_separator + part_length] = 0;
}

void ustr_prepend(ustr_t* a, const ustr_t* b, char separator)
{
    const int lb = text_length(b);
    if (!a || lb == 0)
        return;
    if (!a->buffer) {
        set_bytes(a, b->buffer, lb);
        return;
    }
    const int la = text_length(a);
    const int b_has = b->buffer[lb - 1] == separator;
    const int a_has = la > 0 && a->buffer[0] == separator;
    int skip = (a_has && b_has) ? 1 : 0;
    const int add_separator = !a_has && !b_has;
    const int total = lb + add_separator + la - skip;
    if (!ensure_capacity(a, total + 1))
        return;
    /* a's bytes must move out of the way before b is copied to the front, which would overwrite
       them. For a "/x" and b "dir/", skip is 1, "x" moves to index 4 and the total is 5: "dir/x". */
    memmove(a->buffer + lb + add_separator, a->buffer + skip, (size_t)(la - skip));
    memcpy(a->buffer, b->buffer, (size_t)lb);
    if (add_separator)
        a->buffer[lb] = separator;
    a->buffer[total] = 0;
}

/* ---- conversions out ---------------------------------------------------- */

/* A text measured from its own storage: its length covers the terminator. */
static int measure_own(const ustr_t* text, int encoding)
{
    return ustr_measure(text->buffer, text_length(text) + 1, USTR_ENC_UTF8, encoding);
}

/* Answers the measured size on success and leaves *size alone. If output is null or too small, it
   answers 0 and sets *size to what a second call needs. A text without storage also answers 0, but
   with *size unchanged. */
int ustr_to_buffer(const ustr_t* text, char* output, int* size, int encoding)
{
    if (!size)
        return 0;
    if (!text || !text->buffer) {
        if (output && *size >= 1)
            output[0] = 0;
        return 0;
    }
    const int measured = measure_own(text, encoding);
    if (measured > 0 && output && *size >= measured + 1) {
        ustr_convert(text->buffer, text_length(text) + 1, USTR_ENC_UTF8, output, *size, encoding);
        return measured;
    }
    *size = measured + 1;
    return 0;
}

int ustr_write(const ustr_t* text, char* output, int size, int encoding)
{
    if (!text || !text->buffer || !output || !ustr_codec_for(encoding))
        return 0;
    const int measured = measure_own(text, encoding);
    /* Accepts a buffer of exactly the measured size, where ustr_to_buffer asks for one byte more,
       and gives no hint of the size needed when it refuses. */
    if (measured == 0 || size < measured)
        return 0;
    ustr_convert(text->buffer, text_length(text) + 1, USTR_ENC_UTF8, output, size, encoding);
    return measured;
}

char* ustr_to_encoding(const ustr_t* text, int encoding)
{
    if (!text || !text->buffer || !ustr_codec_for(encoding))
        return NULL;
    const int measured = measure_own(text, encoding);
    if (measured <= 0)
        return NULL;
    /* The caller owns this block and must release it with ustr_block_free or mem_free, not free.
       This holds for all the ustr_to_ functions below that go through here. */
    char* block = mem_allocate(measured);
    if (block)
        ustr_convert(text->buffer, text_length(text) + 1, USTR_ENC_UTF8, block, measured, encoding);
    return block;
}

char* ustr_to_ascii(const ustr_t* text)
{
    return ustr_to_encoding(text, USTR_ENC_ASCII);
}

char* ustr_to_utf8(const ustr_t* text)
{
    return ustr_to_encoding(text, USTR_ENC_UTF8);
}

char* ustr_to_utf16(const ustr_t* text)
{
    return ustr_to_encoding(text, USTR_ENC_UTF16);
}

char* ustr_to_utf16le(const ustr_t* text)
{
    return ustr_to_encoding(text, USTR_ENC_UTF16LE);
}

char* ustr_to_utf16be(const ustr_t* text)
{
    return ustr_to_encoding(text, USTR_ENC_UTF16BE);
}

char16_t* ustr_to_wide(const ustr_t* text)
{
    /* A missing text or one without storage is converted as "", whereas ustr_to_encoding answers
       NULL for it. */
    return hostfs_utf8_to_wide(text && text->buffer ? text->buffer : "", text_length(text));
}
