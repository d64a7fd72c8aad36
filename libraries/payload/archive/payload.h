/* The payload archive library: a context that reads an archive appended to a
   program, unpacks and cleans up its members, and writes new archives.
   Operations answer the codes below; the text of a reported error goes to
   the standard error stream. The context is opaque: only these functions
   look inside it. */
#ifndef PAYLOAD_PAYLOAD_H
#define PAYLOAD_PAYLOAD_H

#include "str.h"

#include <stdarg.h>
#include <stdint.h>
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

/* Notice callback: user pointer, level, printf-style format, arguments. */
typedef int (*payload_callback)(void* user, int level, const char* format, va_list arguments);

typedef struct payload_context payload_context;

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

/* The member keys in the archive's record order: up to capacity of them
   into keys (valid until the members change); answers how many there are. */
int payload_member_keys(const payload_context* context, const ustr_t** keys, int capacity);
/* The name of a member's group as a new text; none when the key is absent. */
ustr_t* payload_member_group(const payload_context* context, const ustr_t* key);
/* The path a member unpacks to below destination, as a new text in *path;
   nothing is created. Answers 0, PAYLOAD_NOT_FOUND for an absent key, or
   the code of what unpacking it would refuse (reported). */
int payload_member_target(payload_context* context, const ustr_t* key, const ustr_t* destination, ustr_t** path);

/* The custom data block as stored, not copied. */
void payload_get_custom_data(const payload_context* context, char** data, int* size);
/* Takes ownership of a block from ustr_block_new, freeing the old one. */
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
/* Opens the archive appended to the running program's own executable file
   (never the name the program was started by). */
int payload_open_own_executable(payload_context* context);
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
/* The default destination (used for an empty one) as a new text. */
ustr_t* payload_default_destination(void);

/* ---- the layout an unpack follows --------------------------------------- */

/* Whether a group directory stays below its parent's (not absolute, no
   drive, no ".." component) and a file name is one (not empty, "." or
   ".."); both as the archive holds them, "\" or "/" separated. */
int payload_directory_is_safe(const ustr_t* directory);
int payload_file_name_is_safe(const ustr_t* name);

/* The longest names (member keys, group and parent names) and paths
   (sources, group directories) in UTF-8 bytes that the writer stores; a
   longer one is refused. They follow from the widths of the fields. */
int payload_name_most(void);
int payload_path_most(void);

/* Where a group's directory lies, as unpacking works it out: the directory
   chain from the group's root group down. */
#define PAYLOAD_LAYOUT_PLACED 0
#define PAYLOAD_LAYOUT_NO_GROUP 1       /* no group of that name */
#define PAYLOAD_LAYOUT_MISSING_PARENT 2 /* a group on the chain names an absent parent */
#define PAYLOAD_LAYOUT_UNSAFE 3         /* a directory on the chain is absolute or climbs out */
#define PAYLOAD_LAYOUT_CYCLE 4          /* the chain returns to a group it passed */
#define PAYLOAD_LAYOUT_TOO_DEEP 5       /* the chain is longer than a host path can hold */
#define PAYLOAD_LAYOUT_NO_MEMORY 6

typedef struct payload_group_layout {
    int kind;          /* PAYLOAD_LAYOUT_ */
    ustr_t* directory; /* placed: the directory below the destination, "\"-separated, empty for the destination */
    ustr_t* culprit;   /* otherwise: the group where the chain fails */
    ustr_t* parent;    /* for a missing parent: the name that culprit gives */
} payload_group_layout;

/* Works out the layout of the named group without touching the disk or
   reporting anything; answers its kind, also stored in layout. The texts
   are new; payload_group_layout_free releases them. */
int payload_check_group(payload_context* context, const ustr_t* group, payload_group_layout* layout);
void payload_group_layout_free(payload_group_layout* layout);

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
