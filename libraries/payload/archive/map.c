/* Chained hash map. New keys go to the end of their bucket's chain, so that
 * iteration (bucket 0 upwards, each chain from its head) yields the keys of a
 * bucket in the order of their first insertion; the archive's record order
 * rests on that. With few buckets and many keys the chains grow long, so a
 * map whose descriptor has a lookup hash also keeps an open-addressing index
 * of its nodes: lookups and inserts then cost O(1) while the chains keep
 * deciding the order. A loader that appends many keys at once can leave the
 * index (and the search for equal keys) to the first use of the map; the
 * chains then settle into exactly what inserting one by one gives. */
#include "map.h"

#include "memmanage.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

typedef struct index_slot_t {
    map_node* node;
    uint32_t hash;
} index_slot_t;

struct map_t {
    map_node** buckets;
    map_node** tails;
    int bucket_count;
    int count;
    const map_descriptor* type;
    int owns_type;
    /* Lookup index: node pointers, TOMBSTONE for removed slots, each beside
       its node's lookup hash, so that probing past other keys stays in the
       index and does not touch their nodes. */
    index_slot_t* index;
    int index_capacity;
    int index_used;
    /* Nodes come from chunks of the map's own, removed ones wait for reuse. */
    void* chunks;
    char* chunk_next;
    int chunk_left;
    int chunk_nodes;
    map_node* free_nodes;
    /* Nodes were appended without looking for an equal key; the index is
       filled and equal keys are merged before the map is used. */
    int pending;
    void (*replaced)(void* user, void* value);
    void* replaced_user;
};

/* A chunk of nodes: the link to the previous chunk, then the nodes. */
#define CHUNK_HEADER 16
#define CHUNK_MOST 1024

/* The most index slots, so that the index's size in bytes fits an int. */
#define INDEX_MOST (1 << 26)

#define TOMBSTONE ((map_node*)&tombstone_marker)
static const char tombstone_marker = 0;

static uint32_t bucket_hash(const map_t* map, const void* key)
{
    if (map->type->hash)
        return map->type->hash(map, key);
    return (uint32_t)(uintptr_t)key;
}

static int keys_equal(const map_t* map, const void* a, const void* b)
{
    if (map->type->equal)
        return map->type->equal(map, a, b) != 0;
    return a == b;
}

static int has_index(const map_t* map)
{
    return map->type->lookup_hash != NULL;
}

static uint32_t lookup_hash(const map_t* map, const void* key)
{
    return has_index(map) ? map->type->lookup_hash(map, key) : 0;
}

/* ---- storage of keys and values ---------------------------------------- */

static int stored_size(const map_t* map, int fixed, int (*size_of)(const map_t*, const void*),
                       const void* item)
{
    if (fixed > 0)
        return fixed;
    return size_of ? size_of(map, item) : 0;
}

/* A copied key of fixed size with the default allocation lives in the same
   block as its node, which saves one allocation per entry. */
static int key_inline(const map_t* map)
{
    const map_descriptor* type = map->type;
    return (type->flags & MAP_OWNS_KEYS) && type->key_size > 0 && !type->key_allocate && !type->key_free;
}

static void* store_key(const map_t* map, map_node* node, const void* key)
{
    const map_descriptor* type = map->type;
    if (!(type->flags & MAP_OWNS_KEYS))
        return (void*)key;
    const int size = stored_size(map, type->key_size, type->key_size_of, key);
    void* storage = key_inline(map) ? (void*)(node + 1) : type->key_allocate ? type->key_allocate(map) : mem_allocate(size);
    if (!storage)
        return NULL;
    if (type->key_allocated)
        type->key_allocated(map, storage);
    if (type->key_copy)
        type->key_copy(map, key, storage);
    else if (size > 0)
        memcpy(storage, key, (size_t)size);
    return storage;
}

static void* store_value(const map_t* map, const void* value)
{
    const map_descriptor* type = map->type;
    if (!(type->flags & MAP_OWNS_VALUES))
        return (void*)value;
    const int size = stored_size(map, type->value_size, type->value_size_of, value);
    void* storage = type->value_allocate ? type->value_allocate(map) : mem_allocate(size);
    if (!storage)
        return NULL;
    if (type->value_allocated)
        type->value_allocated(map, storage);
    if (type->value_copy)
        type->value_copy(map, value, storage);
    else if (size > 0 && value)
        memcpy(storage, value, (size_t)size);
    return storage;
}

static void release_key(const map_t* map, void* key)
{
    const map_descriptor* type = map->type;
    if (!(type->flags & MAP_OWNS_KEYS) || !key)
        return;
    if (type->key_release)
        type->key_release(map, key);
    if (key_inline(map))
        return;
    if (type->key_free)
        type->key_free(map, key);
    else
        mem_free(key);
}

static void release_value(const map_t* map, void* value)
{
    const map_descriptor* type = map->type;
    if (!(type->flags & MAP_OWNS_VALUES) || !value)
        return;
    if (type->value_release)
        type->value_release(map, value);
    if (type->value_free)
        type->value_free(map, value);
    else
        mem_free(value);
}

static int node_size(const map_t* map)
{
    const int size = (int)sizeof(map_node) + (key_inline(map) ? map->type->key_size : 0);
    return (size + 7) & ~7;
}

static map_node* allocate_node(map_t* map)
{
    map_node* node = map->free_nodes;
    if (node) {
        map->free_nodes = node->next;
        return node;
    }
    if (map->chunk_left == 0) {
        const int nodes = map->chunk_nodes ? (map->chunk_nodes < CHUNK_MOST ? map->chunk_nodes * 2 : CHUNK_MOST) : 8;
        char* chunk = mem_allocate_raw(CHUNK_HEADER + nodes * node_size(map));
        if (!chunk)
            return NULL;
        *(void**)chunk = map->chunks;
        map->chunks = chunk;
        map->chunk_next = chunk + CHUNK_HEADER;
        map->chunk_left = nodes;
        map->chunk_nodes = nodes;
    }
    node = (map_node*)map->chunk_next;
    map->chunk_next += node_size(map);
    map->chunk_left -= 1;
    return node;
}

static void free_chunks(map_t* map)
{
    while (map->chunks) {
        void* previous = *(void**)map->chunks;
        mem_free(map->chunks);
        map->chunks = previous;
    }
    map->chunk_next = NULL;
    map->chunk_left = 0;
    map->chunk_nodes = 0;
    map->free_nodes = NULL;
}

static void free_node(map_t* map, map_node* node)
{
    release_key(map, node->key);
    release_value(map, node->value);
    node->next = map->free_nodes;
    map->free_nodes = node;
}

/* ---- lookup index ------------------------------------------------------- */

/* Slots of the lookup index looked at, by every map of the process. */
static uint64_t probes;

uint64_t map_probe_count(void)
{
    return probes;
}

static int index_slot(const map_t* map, const void* key, uint32_t hash, map_node** found)
{
    const uint32_t mask = (uint32_t)map->index_capacity - 1;
    int free_slot = -1;
    for (uint32_t i = hash & mask;; i = (i + 1) & mask) {
        ++probes;
        map_node* node = map->index[i].node;
        if (!node) {
            *found = NULL;
            return free_slot >= 0 ? free_slot : (int)i;
        }
        if (node == TOMBSTONE) {
            if (free_slot < 0)
                free_slot = (int)i;
        } else if (map->index[i].hash == hash && keys_equal(map, node->key, key)) {
            *found = node;
            return (int)i;
        }
    }
}

/* An empty index of capacity slots in place of the old one. */
static int index_allocate(map_t* map, int capacity)
{
    index_slot_t* index = mem_allocate(capacity * (int)sizeof(index_slot_t));
    if (!index)
        return 0;
    mem_free(map->index);
    map->index = index;
    map->index_capacity = capacity;
    map->index_used = 0;
    return 1;
}

static void unlink_from_chain(map_t* map, map_node* node)
{
    if (node->previous)
        node->previous->next = node->next;
    else
        map->buckets[node->bucket] = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        map->tails[node->bucket] = node->previous;
}

/* A node appended later with the key of an earlier one: the earlier node
   keeps its place and takes the later value, as an insert would have. */
static void merge_into(map_t* map, map_node* kept, map_node* later)
{
    void* old = kept->value;
    kept->value = later->value;
    later->value = NULL;
    if (map->type->flags & MAP_OWNS_VALUES)
        release_value(map, old);
    else if (map->replaced && old)
        map->replaced(map->replaced_user, old);
    unlink_from_chain(map, later);
    map->count -= 1;
    free_node(map, later);
}

/* Fills the index from the chains. Within a chain the nodes stand in the
   order of their insertion, so the first of equal keys is the one kept. */
static void index_fill(map_t* map)
{
    memset(map->index, 0, (size_t)map->index_capacity * sizeof(index_slot_t));
    map->index_used = 0;
    const uint32_t mask = (uint32_t)map->index_capacity - 1;
    for (int b = 0; b < map->bucket_count; ++b) {
        map_node* next;
        for (map_node* node = map->buckets[b]; node; node = next) {
            next = node->next;
            uint32_t i = node->lookup_hash & mask;
            for (; map->index[i].node; i = (i + 1) & mask) {
                ++probes;
                if (map->index[i].hash == node->lookup_hash && keys_equal(map, map->index[i].node->key, node->key))
                    break;
            }
            if (map->index[i].node) {
                merge_into(map, map->index[i].node, node);
                continue;
            }
            map->index[i].node = node;
            map->index[i].hash = node->lookup_hash;
            map->index_used += 1;
        }
    }
}

static int index_rebuild(map_t* map, int capacity)
{
    if (!index_allocate(map, capacity))
        return 0;
    if (!map->pending)
        index_fill(map);
    return 1;
}

/* Brings a map with appended nodes into its inserted state. The appends
   made room in the index, so this needs no memory. */
static void settle_appended(const map_t* constant)
{
    if (!constant || !constant->pending)
        return;
    /* Every map is allocated by map_new, never defined const. */
    map_t* map = (map_t*)constant;
    map->pending = 0;
    index_fill(map);
}

/* Keeps at least half of the index free, counting removed slots as used;
   a rebuild drops the removed slots and leaves three quarters free. */
static int index_reserve(map_t* map)
{
    if (map->index_capacity && (int64_t)(map->index_used + 1) * 10 <= (int64_t)map->index_capacity * 7)
        return 1;
    int capacity = 16;
    while ((map->count + 1) * 4 > capacity) {
        if (capacity > INDEX_MOST / 2)
            return 0;
        capacity *= 2;
    }
    return index_rebuild(map, capacity);
}

int map_reserve(map_t* map, int count)
{
    if (!map || !has_index(map) || count <= map->count)
        return 1;
    if (map->index_capacity && (int64_t)count * 10 <= (int64_t)map->index_capacity * 7)
        return 1;
    int capacity = 16;
    while ((int64_t)count * 10 > (int64_t)capacity * 7) {
        if (capacity > INDEX_MOST / 2)
            return 0;
        capacity *= 2;
    }
    return index_rebuild(map, capacity);
}

static void index_remove(map_t* map, const map_node* node)
{
    if (!map->index)
        return;
    const uint32_t mask = (uint32_t)map->index_capacity - 1;
    for (uint32_t i = node->lookup_hash & mask; map->index[i].node; i = (i + 1) & mask) {
        if (map->index[i].node == node) {
            map->index[i].node = TOMBSTONE;
            return;
        }
    }
}

/* ---- map ---------------------------------------------------------------- */

map_t* map_new(int bucket_count, const map_descriptor* descriptor)
{
    if (bucket_count < 1)
        return NULL;
    map_t* map = mem_allocate(sizeof(map_t));
    if (!map)
        return NULL;
    map->bucket_count = bucket_count;
    map->buckets = mem_allocate(bucket_count * (int)sizeof(map_node*));
    map->tails = mem_allocate(bucket_count * (int)sizeof(map_node*));
    if (descriptor) {
        map->type = descriptor;
    } else {
        map->type = mem_allocate(sizeof(map_descriptor));
        map->owns_type = 1;
    }
    if (!map->buckets || !map->tails || !map->type) {
        mem_free(map->buckets);
        mem_free(map->tails);
        if (map->owns_type)
            mem_free((void*)map->type);
        mem_free(map);
        return NULL;
    }
    return map;
}

void map_clear(map_t* map)
{
    if (!map)
        return;
    for (int b = 0; b < map->bucket_count; ++b) {
        map_node* node = map->buckets[b];
        while (node) {
            map_node* next = node->next;
            free_node(map, node);
            node = next;
        }
        map->buckets[b] = NULL;
        map->tails[b] = NULL;
    }
    map->count = 0;
    map->pending = 0;
    free_chunks(map);
    mem_free(map->index);
    map->index = NULL;
    map->index_capacity = 0;
    map->index_used = 0;
}

void map_free(map_t* map)
{
    if (!map)
        return;
    map_clear(map);
    mem_free(map->buckets);
    mem_free(map->tails);
    if (map->owns_type)
        mem_free((void*)map->type);
    mem_free(map);
}

map_node* map_lookup(const map_t* map, const void* key)
{
    if (!map)
        return NULL;
    settle_appended(map);
    if (has_index(map)) {
        if (!map->index)
            return NULL;
        map_node* found;
        index_slot(map, key, lookup_hash(map, key), &found);
        return found;
    }
    const int bucket = (int)(bucket_hash(map, key) % (uint32_t)map->bucket_count);
    for (map_node* node = map->buckets[bucket]; node; node = node->next) {
        if (keys_equal(map, node->key, key))
            return node;
    }
    return NULL;
}

map_node* map_insert(map_t* map, const void* key, const void* value)
{
    void* previous;
    return map_exchange(map, key, value, &previous);
}

static map_node* find_slot(map_t* map, const void* key, uint32_t hash, int* slot)
{
    map_node* found = NULL;
    *slot = -1;
    if (has_index(map)) {
        if (map->index)
            *slot = index_slot(map, key, hash, &found);
        return found;
    }
    return map_lookup(map, key);
}

map_node* map_exchange(map_t* map, const void* key, const void* value, void** previous)
{
    if (!map) {
        *previous = NULL;
        return NULL;
    }
    return map_exchange_hashed(map, key, bucket_hash(map, key), lookup_hash(map, key), value, previous);
}

/* A new node at the end of its chain, not yet in the index. */
static map_node* append_node(map_t* map, const void* key, uint32_t key_hash, uint32_t hash, const void* value)
{
    map_node* node = allocate_node(map);
    if (!node)
        return NULL;
    node->next = NULL;
    node->key = store_key(map, node, key);
    node->value = store_value(map, value);
    if ((!node->key && key && (map->type->flags & MAP_OWNS_KEYS))
        || (!node->value && value && (map->type->flags & MAP_OWNS_VALUES))) {
        free_node(map, node);
        return NULL;
    }
    node->bucket = (int)(key_hash % (uint32_t)map->bucket_count);
    node->lookup_hash = hash;
    node->previous = map->tails[node->bucket];
    if (node->previous)
        node->previous->next = node;
    else
        map->buckets[node->bucket] = node;
    map->tails[node->bucket] = node;
    map->count += 1;
    return node;
}

map_node* map_exchange_hashed(map_t* map, const void* key, uint32_t key_hash, uint32_t hash, const void* value,
                              void** previous)
{
    *previous = NULL;
    if (!map)
        return NULL;
    settle_appended(map);
    int slot;
    map_node* existing = find_slot(map, key, hash, &slot);
    if (existing) {
        void* stored = store_value(map, value);
        if (!stored && value && (map->type->flags & MAP_OWNS_VALUES))
            return NULL;
        if (!(map->type->flags & MAP_OWNS_VALUES))
            *previous = existing->value;
        release_value(map, existing->value);
        existing->value = stored;
        return existing;
    }
    if (has_index(map) && (int64_t)(map->index_used + 1) * 10 > (int64_t)map->index_capacity * 7) {
        if (!index_reserve(map))
            return NULL;
        map_node* none;
        slot = index_slot(map, key, hash, &none);
    }

    map_node* node = append_node(map, key, key_hash, hash, value);
    if (!node)
        return NULL;
    if (has_index(map)) {
        if (map->index[slot].node != TOMBSTONE)
            map->index_used += 1;
        map->index[slot].node = node;
        map->index[slot].hash = hash;
    }
    return node;
}

map_node* map_append(map_t* map, const void* key, uint32_t key_hash, uint32_t hash, const void* value)
{
    if (!map)
        return NULL;
    if (!has_index(map)) {
        void* previous;
        map_node* node = map_exchange_hashed(map, key, key_hash, hash, value, &previous);
        if (node && previous && map->replaced)
            map->replaced(map->replaced_user, previous);
        return node;
    }
    /* Room for the node now, so that settling cannot run out of memory. */
    if ((int64_t)(map->count + 1) * 10 > (int64_t)map->index_capacity * 7) {
        int capacity = 16;
        while ((int64_t)(map->count + 1) * 4 > capacity) {
            if (capacity > INDEX_MOST / 2)
                return NULL;
            capacity *= 2;
        }
        if (!index_allocate(map, capacity))
            return NULL;
    }
    map_node* node = append_node(map, key, key_hash, hash, value);
    if (node)
        map->pending = 1;
    return node;
}

void map_set_replaced(map_t* map, void (*replaced)(void* user, void* value), void* user)
{
    if (!map)
        return;
    map->replaced = replaced;
    map->replaced_user = user;
}

static void unlink_node(map_t* map, map_node* node)
{
    unlink_from_chain(map, node);
    index_remove(map, node);
    map->count -= 1;
}

void map_remove(map_t* map, const void* key)
{
    map_node* node = map_lookup(map, key);
    if (!node)
        return;
    unlink_node(map, node);
    free_node(map, node);
}

static map_node** link_of(map_t* map, const map_node* node)
{
    return node->previous ? &node->previous->next : &map->buckets[node->bucket];
}

static void settle(map_iterator* iterator)
{
    map_t* map = iterator->map;
    while (iterator->bucket < map->bucket_count && !*iterator->link) {
        iterator->bucket += 1;
        iterator->link = iterator->bucket < map->bucket_count ? &map->buckets[iterator->bucket] : NULL;
    }
}

void map_remove_at(map_t* map, map_iterator* iterator)
{
    if (!map || !iterator || map_iter_at_end(iterator))
        return;
    settle_appended(map);
    map_node* node = *iterator->link;
    unlink_node(map, node);
    free_node(map, node);
    settle(iterator);
}

map_t* map_copy(const map_t* map)
{
    if (!map)
        return NULL;
    map_t* copy = map_new(map->bucket_count, map->owns_type ? NULL : map->type);
    if (!copy)
        return NULL;
    for (map_node* node = map_first(map); node; node = map_next(map, node)) {
        if (!map_insert(copy, node->key, node->value)) {
            map_free(copy);
            return NULL;
        }
    }
    return copy;
}

int map_count(const map_t* map)
{
    settle_appended(map);
    return map ? map->count : 0;
}

int map_bucket_count(const map_t* map)
{
    return map ? map->bucket_count : 0;
}

const map_descriptor* map_get_descriptor(const map_t* map)
{
    return map ? map->type : NULL;
}

void* map_value(const map_t* map, const void* key)
{
    map_node* node = map_lookup(map, key);
    return node ? node->value : NULL;
}

int map_contains(const map_t* map, const void* key)
{
    return map_lookup(map, key) != NULL;
}

map_node* map_first(const map_t* map)
{
    if (!map)
        return NULL;
    settle_appended(map);
    for (int b = 0; b < map->bucket_count; ++b) {
        if (map->buckets[b])
            return map->buckets[b];
    }
    return NULL;
}

map_node* map_next(const map_t* map, const map_node* node)
{
    if (!map || !node)
        return NULL;
    settle_appended(map);
    if (node->next)
        return node->next;
    for (int b = node->bucket + 1; b < map->bucket_count; ++b) {
        if (map->buckets[b])
            return map->buckets[b];
    }
    return NULL;
}

/* ---- iterators ---------------------------------------------------------- */

static map_iterator* new_iterator(map_t* map, int bucket, map_node** link)
{
    map_iterator* iterator = mem_allocate(sizeof(map_iterator));
    if (!iterator)
        return NULL;
    iterator->map = map;
    iterator->bucket = bucket;
    iterator->link = link;
    return iterator;
}

map_iterator* map_end(map_t* map)
{
    return new_iterator(map, map ? map->bucket_count : 0, NULL);
}

map_iterator* map_begin(map_t* map)
{
    const map_node* first = map_first(map);
    return first ? new_iterator(map, first->bucket, link_of(map, first)) : map_end(map);
}

map_iterator* map_find(map_t* map, const void* key)
{
    return map_iter_at(map, map_lookup(map, key));
}

map_iterator* map_iter_at(map_t* map, const map_node* node)
{
    if (!map || !node)
        return map_end(map);
    settle_appended(map);
    if (node->bucket < 0 || node->bucket >= map->bucket_count)
        return map_end(map);
    for (const map_node* n = map->buckets[node->bucket]; n; n = n->next) {
        if (n == node)
            return new_iterator(map, node->bucket, link_of(map, node));
    }
    return map_end(map);
}

map_iterator* map_iter_copy(const map_iterator* iterator)
{
    return iterator ? new_iterator(iterator->map, iterator->bucket, iterator->link) : NULL;
}

int map_iter_at_end(const map_iterator* iterator)
{
    return !iterator || !iterator->map || iterator->bucket >= iterator->map->bucket_count;
}

int map_iter_next(map_iterator* iterator)
{
    if (map_iter_at_end(iterator))
        return 0;
    iterator->link = &(*iterator->link)->next;
    settle(iterator);
    return !map_iter_at_end(iterator);
}

int map_iter_equal(const map_iterator* a, const map_iterator* b)
{
    if (!a || !b || a->map != b->map)
        return 0;
    if (map_iter_at_end(a) || map_iter_at_end(b))
        return map_iter_at_end(a) && map_iter_at_end(b);
    return a->bucket == b->bucket && a->link == b->link;
}

void* map_iter_key(const map_iterator* iterator)
{
    return map_iter_at_end(iterator) ? NULL : (*iterator->link)->key;
}

void* map_iter_value(const map_iterator* iterator)
{
    return map_iter_at_end(iterator) ? NULL : (*iterator->link)->value;
}

void map_iter_free(map_iterator* iterator)
{
    mem_free(iterator);
}

int map_text_key_size(const map_t* map, const void* key)
{
    (void)map;
    return key ? (int)strlen((const char*)key) + 1 : 0;
}
