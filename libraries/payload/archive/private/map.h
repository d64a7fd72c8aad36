/* Chained hash map with pluggable key and value handling. */
#ifndef PAYLOAD_MAP_H
#define PAYLOAD_MAP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct map_t map_t;

typedef struct map_node {
    void* key;
    void* value;
    struct map_node* next;
    /* Bookkeeping of the map: the node before this one in its chain, the
       node's bucket and its lookup hash. */
    struct map_node* previous;
    int bucket;
    uint32_t lookup_hash;
} map_node;

/* Flags of a descriptor: the map copies keys (values) into storage of its
   own and frees them. */
#define MAP_OWNS_KEYS 1
#define MAP_OWNS_VALUES 2

/* How a map holds its keys and values; absent functions fall back to
   pointer identity, byte copies and the guarded allocator. */
typedef struct map_descriptor {
    int reserved;
    int key_size;
    int value_size;
    int (*key_size_of)(const map_t* map, const void* key);
    int (*value_size_of)(const map_t* map, const void* value);
    int (*equal)(const map_t* map, const void* a, const void* b);
    uint32_t (*hash)(const map_t* map, const void* key);
    void (*key_copy)(const map_t* map, const void* source, void* target);
    void (*value_copy)(const map_t* map, const void* source, void* target);
    void* (*key_allocate)(const map_t* map);
    void* (*value_allocate)(const map_t* map);
    void (*key_allocated)(const map_t* map, void* key);
    void (*value_allocated)(const map_t* map, void* value);
    void (*key_release)(const map_t* map, void* key);
    void (*value_release)(const map_t* map, void* value);
    void (*key_free)(const map_t* map, void* key);
    void (*value_free)(const map_t* map, void* value);
    int flags;
    /* A hash over the whole key. When present the map keeps a lookup index
       beside its buckets, so that finding a key does not walk a chain; the
       buckets alone still decide the order of iteration. */
    uint32_t (*lookup_hash)(const map_t* map, const void* key);
} map_descriptor;

/* A place in a map: the bucket and the address of the pointer that
   designates the current node. At its end when bucket equals the count. */
typedef struct map_iterator {
    int bucket;
    map_node** link;
    map_t* map;
} map_iterator;

/* A map of bucket_count buckets; without a descriptor keys and values are
   stored, compared and hashed as pointers. None when memory runs out. */
map_t* map_new(int bucket_count, const map_descriptor* descriptor);
void map_free(map_t* map);

/* Inserts key and value, or replaces the value of an equal key, which keeps
   its place; answers the node, none when memory runs out. */
map_node* map_insert(map_t* map, const void* key, const void* value);
/* As map_insert, also answering in *previous the value that an equal key
   had (none for a new key), so that a caller who owns values can free it. */
map_node* map_exchange(map_t* map, const void* key, const void* value, void** previous);
/* The same with the key's bucket hash and lookup hash given, for a caller
   that computed them while it built the key. */
map_node* map_exchange_hashed(map_t* map, const void* key, uint32_t key_hash, uint32_t lookup_hash,
                              const void* value, void** previous);
/* Appends key and value without looking for an equal key, for a loader
   that adds many keys in a row; the search is left to the map's next use,
   which then finds the map as inserting one by one would have left it. A
   value that an equal key replaces then goes to the replaced hook. No
   iterator may be held across appends. None when memory runs out. */
map_node* map_append(map_t* map, const void* key, uint32_t key_hash, uint32_t lookup_hash, const void* value);
/* Called with each value that an appended equal key replaced (unless the
   map owns its values, which it then frees itself). */
void map_set_replaced(map_t* map, void (*replaced)(void* user, void* value), void* user);
/* Prepares the map for count entries, so that inserting them does not
   grow its lookup index step by step; 0 when memory runs out. */
int map_reserve(map_t* map, int count);
/* Removes the first entry whose key is equal. */
void map_remove(map_t* map, const void* key);
/* Removes the iterator's entry; the iterator moves to the entry after it. */
void map_remove_at(map_t* map, map_iterator* iterator);
void map_clear(map_t* map);
/* A new map with the same buckets and descriptor and every entry inserted
   again in iteration order. */
map_t* map_copy(const map_t* map);

int map_count(const map_t* map);
int map_bucket_count(const map_t* map);
const map_descriptor* map_get_descriptor(const map_t* map);
/* The node of the first equal key, or none. */
map_node* map_lookup(const map_t* map, const void* key);
/* The value of the first equal key, or none. */
void* map_value(const map_t* map, const void* key);
int map_contains(const map_t* map, const void* key);

/* Iterators are allocated; the caller frees each with map_iter_free. */
map_iterator* map_find(map_t* map, const void* key);
map_iterator* map_begin(map_t* map);
map_iterator* map_end(map_t* map);
map_iterator* map_iter_copy(const map_iterator* iterator);
map_iterator* map_iter_at(map_t* map, const map_node* node);
int map_iter_next(map_iterator* iterator);
int map_iter_equal(const map_iterator* a, const map_iterator* b);
int map_iter_at_end(const map_iterator* iterator);
void* map_iter_key(const map_iterator* iterator);
void* map_iter_value(const map_iterator* iterator);
void map_iter_free(map_iterator* iterator);

/* Walks the entries in iteration order without an allocated iterator:
   the first node, and the node after a given one (none at the end). */
map_node* map_first(const map_t* map);
map_node* map_next(const map_t* map, const map_node* node);

/* Slots of lookup indexes examined so far by every map of the process:
   the work that finding keys costs, for those who watch it grow. */
uint64_t map_probe_count(void);

/* A descriptor helper for NUL-terminated text keys: byte length + 1. */
int map_text_key_size(const map_t* map, const void* key);

#ifdef __cplusplus
}
#endif

#endif
