/* The string-map descriptor. Its bucket hash is the archive's own rule,
 * which decides the order of the records in an archive file; it looks at
 * four bytes at most, so the descriptor adds a hash over the whole name for
 * the map's lookup index. */
#include "strmap.h"

#include "memmanage.h"

#include <stddef.h>
#include <string.h>

uint32_t strmap_hash_bytes(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return 0;
    const unsigned char* b = (const unsigned char*)bytes;
    if (length > 4)
        return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    uint32_t hash = 0;
    for (int i = 0; i < length; ++i)
        hash = (hash << 8) | (uint32_t)(int32_t)(signed char)b[i];
    return hash;
}

uint32_t strmap_hash(const ustr_t* key)
{
    return key ? strmap_hash_bytes(key->buffer, ustr_length(key)) : 0;
}

static uint32_t key_hash(const map_t* map, const void* key)
{
    (void)map;
    return strmap_hash(key);
}

uint32_t strmap_lookup_hash_bytes(const char* bytes, int length)
{
    /* FNV-1a over the whole text. */
    uint32_t hash = 2166136261u;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ (unsigned char)bytes[i]) * 16777619u;
    return hash;
}

static uint32_t key_lookup_hash(const map_t* map, const void* key)
{
    (void)map;
    const ustr_t* text = key;
    return text ? strmap_lookup_hash_bytes(text->buffer, ustr_length(text)) : strmap_lookup_hash_bytes(NULL, 0);
}

static int key_equal(const map_t* map, const void* a, const void* b)
{
    (void)map;
    return ustr_compare(a, b) == 0;
}

/* A stored key: the text, and room for a short one beside it so that most
   keys need no block of their own. The text comes first, so a stored key
   is a ustr_t to everyone who reads it. */
#define SHORT_KEY 40
typedef struct stored_key {
    ustr_t text;
    char short_text[SHORT_KEY];
} stored_key;

static void key_copy(const map_t* map, const void* source, void* target)
{
    (void)map;
    stored_key* key = target;
    const ustr_t* text = source;
    const int length = ustr_length(text);
    /* The storage is fresh and not zeroed. */
    key->text.buffer = NULL;
    key->text.capacity = 0;
    if (text && text->buffer && length < SHORT_KEY) {
        memcpy(key->short_text, text->buffer, (size_t)length);
        key->short_text[length] = 0;
        key->text.buffer = key->short_text;
        key->text.capacity = SHORT_KEY;
        return;
    }
    ustr_copy(source, &key->text);
}

static void key_release(const map_t* map, void* key)
{
    (void)map;
    stored_key* stored = key;
    if (stored->text.buffer == stored->short_text)
        stored->text.buffer = NULL;
    ustr_clear(&stored->text);
}

static const map_descriptor string_descriptor = {
    .key_size = (int)sizeof(stored_key),
    .equal = key_equal,
    .hash = key_hash,
    .key_copy = key_copy,
    .key_release = key_release,
    .flags = MAP_OWNS_KEYS,
    .lookup_hash = key_lookup_hash,
};

const map_descriptor* strmap_descriptor(void)
{
    return &string_descriptor;
}

map_t* strmap_new(int bucket_count)
{
    return map_new(bucket_count, &string_descriptor);
}
