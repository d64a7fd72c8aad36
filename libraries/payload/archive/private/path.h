/* Path operations of the payload library on ustr_t paths (UTF-8). */
#ifndef PAYLOAD_PATH_H
#define PAYLOAD_PATH_H

#include "hostfs.h"
#include "str.h"

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every "/" becomes "\". The operations below that take a path do this to it
   in place first, except path_tail, path_head, path_join and path_prepend. */
void path_to_backslashes(ustr_t* path);

/* The part after the last "\"; the path keeps its head. Without a "\": a
   copy of the path, and the path is emptied. */
ustr_t* path_tail(ustr_t* path);
/* The part before the first "\"; the path keeps the rest. Without a "\": a
   copy of the path, and the path is emptied. */
ustr_t* path_head(ustr_t* path);
/* Appends (prepends) part with exactly one "\" at the seam. */
void path_join(ustr_t* path, const ustr_t* part);
void path_prepend(ustr_t* path, const ustr_t* part);

/* The last component, the path without it, and the part after the last "."
   (the path is then cut before the dot). */
ustr_t* path_file_name(ustr_t* path);
ustr_t* path_directory(ustr_t* path);
ustr_t* path_extension(ustr_t* path);

/* True when something exists at the path. */
int path_exists(ustr_t* path);
/* 0 when something exists at the path; fills the status. */
int path_stat(ustr_t* path, hostfs_status* status);
/* Opens a stream; none for an empty path. */
FILE* path_fopen(ustr_t* path, const char* mode);
/* Creates or truncates a regular file to write, never through a symbolic
   link; none on failure. */
FILE* path_fcreate(ustr_t* path);
/* Creates every missing level, shortest first, with the mode; answers the
   result of creating the whole path (0 on success). */
int path_mkdir(ustr_t* path, uint32_t mode);
/* The same, also answering how many levels it created. */
int path_mkdir_counted(ustr_t* path, uint32_t mode, int* created);
/* Tries to remove every prefix ending in "\", longest first, then the whole
   path; answers the last result. Only empty directories go. */
int path_rmdir(ustr_t* path);
/* Creates the directory at the path alone; 0 on success. */
int path_mkdir_one(ustr_t* path, uint32_t mode);
/* Removes the directory at the path when it is empty; 0 on success. */
int path_rmdir_one(ustr_t* path);
int path_unlink(ustr_t* path);
/* What the path names, a link at its end not followed: HOSTFS_ABSENT,
   HOSTFS_DIRECTORY, HOSTFS_LINK or HOSTFS_OTHER; -1 when that is unknown. */
int path_kind(ustr_t* path);
/* Opens a new file that is to replace the one at the path (hostfs.h). */
int path_replace_open(ustr_t* path, FILE* keep, hostfs_replacement* replacement, int* existed);
/* Makes the path the current directory; true on success. */
int path_chdir(ustr_t* path);
int path_rename(ustr_t* from, ustr_t* to);
/* Gives "to" the permission bits of "from". */
int path_copy_mode(ustr_t* from, ustr_t* to);

#ifdef __cplusplus
}
#endif

#endif
