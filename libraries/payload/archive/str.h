/* ustr_t: the payload library's growable UTF-8 text. */
#ifndef PAYLOAD_STR_H
#define PAYLOAD_STR_H

#include "strcodec.h"

#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* storage holds a NUL-terminated UTF-8 text, or is none; capacity is its
   size in bytes. Storage comes from the library's allocator. */
typedef struct ustr_t {
    char* buffer;
    int capacity;
} ustr_t;

/* Blocks of the library's guarded allocator for code outside it: blocks the
   library takes over (custom data) and the release of blocks it hands out
   (the conversions below). ustr_block_new zero-fills; none when memory runs
   out. */
void* ustr_block_new(int size);
void ustr_block_free(void* block);

/* Every text answered by these functions is new and owned by the caller,
   who releases it with ustr_free. */
ustr_t* ustr_new(void);
ustr_t* ustr_new_ascii(const char* text);
ustr_t* ustr_new_utf8(const char* text);
ustr_t* ustr_new_data(const char* data, int byte_length, int encoding);
void ustr_free(ustr_t* text);
ustr_t* ustr_dup(const ustr_t* text);

/* Replace the text by the data converted from the encoding; an invalid
   encoding leaves it unchanged. Answer 1, or 0 when memory runs out. */
int ustr_set_data(ustr_t* text, const char* data, int byte_length, int encoding);
int ustr_set_ascii(ustr_t* text, const char* value);
int ustr_set_utf8(ustr_t* text, const char* value);

/* Frees the storage; the text has none afterwards. */
void ustr_clear(ustr_t* text);
/* New storage of n bytes holding as much of the old text as fits; 0 when
   memory runs out. */
int ustr_reserve(ustr_t* text, int n);
/* The storage, first grown to n + 1 bytes when the capacity is below n. */
char* ustr_buffer(ustr_t* text, int n);

int ustr_length(const ustr_t* text);
/* True for an absent text, one without storage and an empty one. */
int ustr_is_empty(const ustr_t* text);
/* The byte at index, 0 past the end. */
int ustr_char_at(const ustr_t* text, int index);

/* Puts a copy of source's text into target and answers its length; a source
   without storage clears the target and answers 0. */
int ustr_copy(const ustr_t* source, ustr_t* target);
/* Byte-wise order; a text without storage sorts first. */
int ustr_compare(const ustr_t* a, const ustr_t* b);
/* Appends b to a and answers the new length. */
int ustr_append(ustr_t* a, const ustr_t* b);

/* Position of the last occurrence of sub in text, -1 when none. */
int ustr_find_last(const char* text, const char* sub);

/* The part after the last separator; the text keeps the part before it.
   Without one: a copy of the whole text, and the text is emptied. */
ustr_t* ustr_split_tail(ustr_t* text, const char* separator);
/* The part after the last byte of set; the text is cut before that byte
   and before the set bytes right before it. Without one the text stays and
   a copy is answered, or none for a text of one byte. */
ustr_t* ustr_split_tail_set(ustr_t* text, const char* set);
/* The part before the first separator, as ASCII; the text keeps the part
   after it. Without one: a copy, and the text is emptied. */
ustr_t* ustr_split_head(ustr_t* text, const char* separator);
/* The part before the first byte of set, as ASCII; the text keeps what
   follows the run of set bytes there. Without one: a copy, and the text is
   emptied; an empty text answers none. */
ustr_t* ustr_split_head_set(ustr_t* text, const char* set);

/* Append b to a (put b in front of a) with exactly one separator at the
   seam; an absent or empty b changes nothing, and a without storage
   becomes a copy of b. */
void ustr_join(ustr_t* a, const ustr_t* b, char separator);
void ustr_prepend(ustr_t* a, const ustr_t* b, char separator);

/* Converts the text into output when *size is at least its measured size
   + 1 and answers that measured size; otherwise stores the measured size +
   1 in *size and answers 0. A text without storage writes a NUL byte. */
int ustr_to_buffer(const ustr_t* text, char* output, int* size, int encoding);
/* Converts the text when size is at least its measured size and answers
   that size; 0 when it is smaller or the encoding is invalid. */
int ustr_write(const ustr_t* text, char* output, int size, int encoding);
/* A new block (released with ustr_block_free) holding the converted,
   terminated text; none when it measures 0. */
char* ustr_to_encoding(const ustr_t* text, int encoding);
char* ustr_to_ascii(const ustr_t* text);
char* ustr_to_utf8(const ustr_t* text);
char* ustr_to_utf16(const ustr_t* text);
char* ustr_to_utf16le(const ustr_t* text);
char* ustr_to_utf16be(const ustr_t* text);
/* A new block of terminated UTF-16 units in host order; none when the text
   cannot be converted. */
char16_t* ustr_to_wide(const ustr_t* text);

#ifdef __cplusplus
}
#endif

#endif
