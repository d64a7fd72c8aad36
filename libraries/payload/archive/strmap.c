/* The string-map descriptor. Its bucket hash is the archive's own rule,
 * which decides the order of the records in an archive file; it looks at
 * four bytes at most, so the descriptor adds a keyed hash over the whole
 * name for the map's lookup index. */
#include "strmap.h"

#include "hostfs.h"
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

/* The lookup index probes linearly, so an archive whose names collide in
   the index would make every lookup walk all of them. The index's hash is
   therefore keyed, with a key drawn once per process, so that the names of
   an archive cannot be chosen to collide: SipHash-1-3. */
static uint64_t lookup_key[2];
static int lookup_key_ready;

static uint64_t rotate(uint64_t x, int b)
{
    return (x << b) | (x >> (64 - b));
}

#define SIP_ROUND(v0, v1, v2, v3)                                                                  \
    do {                                                                                           \
        v0 += v1, v1 = rotate(v1, 13), v1 ^= v0, v0 = rotate(v0, 32);                              \
        v2 += v3, v3 = rotate(v3, 16), v3 ^= v2;                                                   \
        v0 += v3, v3 = rotate(v3, 21), v3 ^= v0;                                                   \
        v2 += v1, v1 = rotate(v1, 17), v1 ^= v2, v2 = rotate(v2, 32);                              \
    } while (0)

static void ensure_lookup_key(void)
{
    if (lookup_key_ready)
        return;
    unsigned char bytes[16];
    hostfs_random_key(bytes);
    for (int i = 0; i < 8; ++i) {
        lookup_key[0] |= (uint64_t)bytes[i] << (8 * i);
        lookup_key[1] |= (uint64_t)bytes[8 + i] << (8 * i);
    }
    lookup_key_ready = 1;
}

uint32_t strmap_lookup_hash_bytes(const char* bytes, int length)
{
    ensure_lookup_key();
    const unsigned char* in = (const unsigned char*)bytes;
    const size_t size = length > 0 && bytes ? (size_t)length : 0;
    uint64_t v0 = lookup_key[0] ^ 0x736f6d6570736575ull;
    uint64_t v1 = lookup_key[1] ^ 0x646f72616e646f6dull;
    uint64_t v2 = lookup_key[0] ^ 0x6c7967656e657261ull;
    uint64_t v3 = lookup_key[1] ^ 0x7465646279746573ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t m;
        memcpy(&m, in + i, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        m = __builtin_bswap64(m);
#endif
        v3 ^= m;
        SIP_ROUND(v0, v1, v2, v3);
        v0 ^= m;
    }
    uint64_t last = (uint64_t)size << 56;
    for (size_t j = 0; i + j < size; ++j)
        last |= (uint64_t)in[i + j] << (8 * j);
    v3 ^= last;
    SIP_ROUND(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    SIP_ROUND(v0, v1, v2, v3);
    SIP_ROUND(v0, v1, v2, v3);
    SIP_ROUND(v0, v1, v2, v3);
    const uint64_t hash = v0 ^ v1 ^ v2 ^ v3;
    return (uint32_t)(hash ^ (hash >> 32));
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
