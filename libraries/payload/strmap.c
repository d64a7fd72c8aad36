/* The string-map descriptor. Its bucket hash is the archive's own rule,
 * which decides the order of the records in an archive file; it looks at
 * four bytes at most, so the descriptor adds a hash over the whole name for
 * the map's lookup index. */
#include "strmap.h"

#include "memmanage.h"

#include <stddef.h>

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

/* FNV-1a over the whole text. */
static uint32_t key_lookup_hash(const map_t* map, const void* key)
{
    (void)map;
    const ustr_t* text = key;
    const int length = ustr_length(text);
    uint32_t hash = 2166136261u;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ (unsigned char)text->buffer[i]) * 16777619u;
    return hash;
}

static int key_equal(const map_t* map, const void* a, const void* b)
{
    (void)map;
    return ustr_compare(a, b) == 0;
}

static void key_copy(const map_t* map, const void* source, void* target)
{
    (void)map;
    ustr_copy(source, target);
}

static void key_release(const map_t* map, void* key)
{
    (void)map;
    ustr_clear(key);
}

static const map_descriptor string_descriptor = {
    .key_size = (int)sizeof(ustr_t),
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
