/* Inside the payload context: its structure and the functions of the
   library's own pieces that work on records. Only the library and the tests
   that look inside it include this header. */
#ifndef PAYLOAD_CONTEXT_H
#define PAYLOAD_CONTEXT_H

#include "payload.h"

#include "format.h"
#include "map.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PAYLOAD_BUCKETS 17

/* A group as the context holds it: its record, and the directory that an
   unpack created for it, with the number of levels it had to create and
   when (a sequence number: later creations lie below earlier ones). */
typedef struct payload_group_entry {
    payload_group_record record;
    ustr_t* created_path;
    int created_levels;
    unsigned created_sequence;
    /* The writer's chain state: the group's latest member and its index. */
    payload_file_record* last_member;
    int last_index;
    /* Where the group's directory lies below a destination, worked out once
       from the records (see unpack.c); valid while resolved_generation is
       the context's layout_generation. */
    unsigned resolved_generation;
    int resolve_state;
    struct payload_group_entry* anchor;  /* nearest group at or above with a directory of its own */
    struct payload_group_entry* above;   /* for an anchor: the anchor of its parent */
    struct payload_group_entry* culprit; /* where a refusal or a missing parent lies */
    ustr_t* own;                         /* for an anchor: its directory, normalised */
    int path_length;                     /* bytes of the relative path up to the anchor */
    struct payload_group_entry* link;    /* scratch chain while resolving or preparing */
    /* The unpack pass in which the directory was last made ready, and how. */
    unsigned ready_pass;
    int ready_result;
} payload_group_entry;

struct payload_context {
    ustr_t* stub;
    ustr_t* magic;
    ustr_t* value;
    ustr_t* path;
    ustr_t* search_path;
    payload_trailer* trailer;
    map_t* groups; /* name -> payload_group_entry* (owned by the context) */
    map_t* files;  /* key -> payload_file_record* (owned by the context) */
    int flags;     /* bit 0: a directory is loaded */
    payload_callback callback;
    void* callback_user;
    int custom_data_size;
    char* custom_data;
    /* The file records of the last directory read, in one block. */
    payload_file_record* file_slab;
    int file_slab_count;
    /* Changes whenever groups may have changed, so that worked-out group
       directories are worked out again. */
    unsigned layout_generation;
    /* Counts unpack operations: each checks and makes directories afresh. */
    unsigned unpack_pass;
    unsigned destination_pass;
    int destination_result;
    /* What unpacking created and cleanup may remove again: the destination's
       missing levels, and per member key the file it wrote (ustr_t*). */
    ustr_t* created_destination;
    int created_destination_levels;
    map_t* created_files;
};


payload_file_record* payload_find_file_record(const payload_context* context, const ustr_t* key);
/* Releases a file record of the context (one of the block of a directory
   read stays until the context is cleared). */
void payload_free_file_record(payload_context* context, payload_file_record* record);
payload_group_entry* payload_find_group(const payload_context* context, const ustr_t* name);
/* Frees a group entry with what it holds. */
void payload_free_group_entry(payload_group_entry* entry);

/* The target path of a member below destination, creating the group
   directories when create is set; *path is new. */
int payload_destination_path(payload_context* context, const payload_file_record* record,
                             const ustr_t* destination, int create, ustr_t** path);
/* The group's directory chain, from its root group down, appended to path;
   with create set, every missing level of it (path itself included) is
   made first and remembered for cleanup. What the chain refuses is
   reported; a missing parent leaves the chain out (the group lands in path
   itself). Answers 0 or the code of the reported error. */
int payload_make_group_dirs(payload_context* context, payload_group_entry* group, ustr_t* path, int create);

/* Directory levels that unpacking looked up or created, in this process:
   the work a layout of groups costs, for those who watch it grow. */
uint64_t payload_directory_operations(void);

#ifdef __cplusplus
}
#endif

#endif
