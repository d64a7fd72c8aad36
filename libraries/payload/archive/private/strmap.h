/* String maps: hash maps keyed by ustr_t texts, hashed by the archive rule. */
#ifndef PAYLOAD_STRMAP_H
#define PAYLOAD_STRMAP_H

#include "map.h"
#include "str.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The bucket hash of archive names: a name longer than 4 bytes hashes to its
   first 4 bytes read little-endian; a shorter one folds its bytes, each
   sign-extended, as (hash << 8) | byte. An absent text hashes to 0. */
uint32_t strmap_hash_bytes(const char* bytes, int length);
uint32_t strmap_hash(const ustr_t* key);
/* The hash of the string maps' lookup index over the whole name, keyed
   afresh in every process. */
uint32_t strmap_lookup_hash_bytes(const char* bytes, int length);

/* A map keyed by copies of ustr_t texts (a stored key reads as a ustr_t and
   must not be changed); values are stored as the pointers given and never
   freed by the map. All string maps share one descriptor. */
map_t* strmap_new(int bucket_count);
const map_descriptor* strmap_descriptor(void);

#ifdef __cplusplus
}
#endif

#endif
