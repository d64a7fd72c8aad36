/* The payload archive library: a context that reads an archive appended to a
   program, unpacks and cleans up its members, and writes new archives.
   Operations answer the codes below; the text of a reported error goes to
   the standard error stream. */
#ifndef PAYLOAD_PAYLOAD_H
#define PAYLOAD_PAYLOAD_H

#include "format.h"
#include "map.h"
#include "str.h"

#include <stdarg.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PAYLOAD_OK 0
#define PAYLOAD_NAME_NOT_FOUND 1000 /* internal to unpack and cleanup */
#define PAYLOAD_NOT_FOUND 1001
#define PAYLOAD_NO_TRAILER 1004
#define PAYLOAD_DUPLICATE 1005
#define PAYLOAD_ERROR_REPORTED 1006
#define PAYLOAD_NOT_LOADED 1007

/* Level of every error that payload_log reports. */
#define PAYLOAD_LOG_ERROR 0x100000
#define PAYLOAD_LOG_BUFFER 1024
#define PAYLOAD_BUCKETS 17

/* Notice callback: user pointer, level, printf-style format, arguments. */
typedef int (*payload_callback)(void* user, int level, const char* format, va_list arguments);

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

typedef struct payload_context {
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
} payload_context;

/* ---- context ------------------------------------------------------------ */

/* A new empty context for archives of this magic; none when memory runs out. */
payload_context* payload_create(const ustr_t* magic);
void payload_destroy(payload_context* context);
void payload_set_callback(payload_context* context, payload_callback callback, void* user);
/* Forgets every record, the trailer and the texts but the magic; the custom
   data stays. */
void payload_clear(payload_context* context);
int payload_is_loaded(const payload_context* context);

int payload_file_count(const payload_context* context);
int payload_group_count(const payload_context* context);
int payload_group_file_count(const payload_context* context, const ustr_t* group);
int payload_file_size(const payload_context* context, const ustr_t* key);
/* A size divided by divisor: the whole data for an empty name, else the
   member's or the group's; 0 when nothing is loaded or found. */
int payload_size(const payload_context* context, const ustr_t* name, int divisor);

payload_file_record* payload_find_file_record(const payload_context* context, const ustr_t* key);
/* Releases a file record of the context (one of the block of a directory
   read stays until the context is cleared). */
void payload_free_file_record(payload_context* context, payload_file_record* record);
payload_group_entry* payload_find_group(const payload_context* context, const ustr_t* name);
/* Frees a group entry with what it holds. */
void payload_free_group_entry(payload_group_entry* entry);

/* The custom data block as stored, not copied. */
void payload_get_custom_data(const payload_context* context, char** data, int* size);
/* Takes ownership of a block from mem_allocate, freeing the old one. */
void payload_set_custom_data(payload_context* context, char* data, int size);
void payload_free_custom_data(payload_context* context);

/* Writes the formatted text to the standard error stream; answers 0 below
   PAYLOAD_LOG_ERROR, else PAYLOAD_ERROR_REPORTED. */
int payload_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
/* Passes a notice to the callback, when one is set. */
void payload_notify(payload_context* context, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/* ---- reading ------------------------------------------------------------ */

/* Opens the archive at path and reads its directory; path is kept for later
   extractions. */
int payload_open(payload_context* context, const ustr_t* path);
/* Reads the directory from an open stream, which stays open. Everything read
   before is forgotten first; on failure the context is not loaded. */
int payload_read_directory(payload_context* context, FILE* stream);
/* Finds the trailer: at the end of the file or where the running program's
   offset marker says; answers its position in *position. */
int payload_find_trailer(payload_context* context, FILE* stream, int64_t* position);
/* Reads up to length bytes of a member into buffer; without a buffer answers
   the member's size; 0 when the key is absent. */
int payload_read_file(payload_context* context, const ustr_t* key, char* buffer, int length);

/* ---- unpacking ---------------------------------------------------------- */

/* Unpacks a member key, a group's members, or everything for an empty name
   into destination (empty: the default destination). The stream, when
   given, is an open stream on the archive and stays open. */
int payload_unpack(payload_context* context, const ustr_t* name, const ustr_t* destination, FILE* stream);
int payload_extract(payload_context* context, const ustr_t* key, const ustr_t* destination, FILE* stream);
int payload_extract_group(payload_context* context, const ustr_t* group, const ustr_t* destination,
                          FILE* stream);
/* Removes what unpacking through this context created, for a member, a
   group or everything; answers 0. */
int payload_cleanup(payload_context* context, const ustr_t* name, const ustr_t* destination);
/* The target path of a member below destination, creating the group
   directories when create is set; *path is new. */
int payload_destination_path(payload_context* context, const payload_file_record* record,
                             const ustr_t* destination, int create, ustr_t** path);
/* The default destination (used for an empty one) as a new text. */
ustr_t* payload_default_destination(void);
/* Directory levels that unpacking looked up or created, in this process:
   the work a layout of groups costs, for those who watch it grow. */
uint64_t payload_directory_operations(void);
/* Whether a group directory stays below its parent's (not absolute, no
   drive, no ".." component) and a file name is one (not empty, "." or
   ".."); both as the archive holds them, "\" or "/" separated. */
int payload_directory_is_safe(const ustr_t* directory);
int payload_file_name_is_safe(const ustr_t* name);

/* ---- writing ------------------------------------------------------------ */

int payload_add_group(payload_context* context, const ustr_t* name, const ustr_t* directory,
                      const ustr_t* parent, int mode, int flags);
int payload_add_file(payload_context* context, const ustr_t* key, const ustr_t* source, const ustr_t* group,
                     int flags);
/* Store a copy of value in a text field of the context, creating it. */
void payload_set_str(ustr_t** field, const ustr_t* value);
void payload_set_str_ascii(ustr_t** field, const char* value);
void payload_set_str_utf8(ustr_t** field, const char* value);
void payload_set_stub(payload_context* context, const ustr_t* name);
void payload_set_search_path(payload_context* context, const ustr_t* paths);
void payload_set_group_value(payload_context* context, const ustr_t* group, const ustr_t* value);
void payload_set_trailer_magic(payload_context* context);
/* Finds name in the ";"-separated directories of search_path, or as it
   stands; *found is new. */
int payload_find_file(const ustr_t* name, const ustr_t* search_path, ustr_t** found);
/* Writes the stub and the archive to path, with the stub's offset marker
   set to the trailer's position. */
int payload_write(payload_context* context, const ustr_t* path);
/* Rewrites the custom data area of an existing archive. */
int payload_write_custom_data(payload_context* context, const ustr_t* path);
int payload_write_custom_data_stream(payload_context* context, FILE* stream);

typedef void (*payload_chunk_callback)(char* chunk, int count, void* user);
/* Copies length bytes (0: to the end) from input to output in 64 KiB
   chunks; answers the bytes copied, 0 on an error. */
int64_t payload_copy_stream(FILE* input, FILE* output, int64_t length);
int64_t payload_copy_stream_with(FILE* input, FILE* output, int64_t length, payload_chunk_callback callback,
                                 void* user);

#ifdef __cplusplus
}
#endif

#endif
