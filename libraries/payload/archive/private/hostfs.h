/* The payload library's access to the host file system: the only part of the
   library that knows it does not run on Windows. Paths arrive as Windows
   would take them, UTF-16 with backslashes. */
#ifndef PAYLOAD_HOSTFS_H
#define PAYLOAD_HOSTFS_H

#include <stdint.h>
#include <stdio.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct hostfs_status {
    uint32_t mode;  /* stat-style mode: type and permission bits */
    int64_t size;
    int64_t modified;
} hostfs_status;

/* The wide-character file functions; results as the run time gives them
   (0 or a stream on success). */
FILE* hostfs_wfopen(const char16_t* path, const char* mode);
int hostfs_wstat(const char16_t* path, hostfs_status* status);
int hostfs_wmkdir(const char16_t* path, uint32_t mode);
int hostfs_wrmdir(const char16_t* path);
int hostfs_wunlink(const char16_t* path);
int hostfs_wchdir(const char16_t* path);
int hostfs_wrename(const char16_t* from, const char16_t* to);
/* Gives "to" the permission bits of "from". */
int hostfs_wcopy_mode(const char16_t* from, const char16_t* to);

/* Creates or truncates a regular file for writing. Refuses, with none, a
   symbolic link or anything but a regular file at the path. */
FILE* hostfs_wcreate(const char16_t* path);

/* The UTF-16 form of a UTF-8 path (length bytes, no terminator needed),
   terminated; bytes that are not UTF-8 become escapes that the functions
   above turn back into the same bytes. None when memory runs out. Freed
   with mem_free. */
char16_t* hostfs_utf8_to_wide(const char* bytes, int length);

/* What a path names, without following a symbolic link at its end. */
#define HOSTFS_ABSENT 0
#define HOSTFS_DIRECTORY 1
#define HOSTFS_LINK 2
#define HOSTFS_OTHER 3
int hostfs_wkind(const char16_t* path);

/* A member written to a new file beside its target, which replaces the
   target only once it is complete: a hard link to the old file elsewhere
   keeps its contents, and a failure leaves the target as it was. Where
   nothing is at the target yet, the target itself is the new file. */
typedef struct hostfs_replacement {
    FILE* stream;
    char* target;    /* host form, mem_allocate */
    char* temporary; /* host form, mem_allocate; none when writing the target itself */
} hostfs_replacement;

#define HOSTFS_REPLACE_OK 0
#define HOSTFS_REPLACE_NOT_FILE 1  /* the target is a link or not a regular file */
#define HOSTFS_REPLACE_SAME_FILE 2 /* the target is the file open in "keep" */
#define HOSTFS_REPLACE_FAILED 3    /* errno tells why */
/* Opens the new file; *existed tells whether something was at the target. */
int hostfs_wreplace_open(hostfs_replacement* replacement, const char16_t* target, FILE* keep, int* existed);
/* Closes the new file and moves it over the target; 0 on success. Either
   way the replacement is finished. */
int hostfs_replace_commit(hostfs_replacement* replacement);
/* Closes and removes the new file; the target stays as it was. */
void hostfs_replace_abandon(hostfs_replacement* replacement);

/* Sixteen unpredictable bytes, different in every process. */
void hostfs_random_key(unsigned char key[16]);

/* 64-bit positions in a stream. */
int hostfs_seek(FILE* stream, int64_t offset, int whence);
int64_t hostfs_tell(FILE* stream);
/* The size of the file open in the stream, -1 when unknown. */
int64_t hostfs_stream_size(FILE* stream);

#define HOSTFS_COPY_OK 0
#define HOSTFS_COPY_READ_ERROR 1
#define HOSTFS_COPY_WRITE_ERROR 2

/* Copies length bytes from offset of input to the end of output (which has
   nothing buffered), in the kernel where the host allows it, otherwise
   through one 64 KiB buffer; answers a HOSTFS_COPY_ code. */
int hostfs_copy_range(FILE* input, int64_t offset, FILE* output, int64_t length);

/* Where archives unpack when no destination is given: a directory of the
   user's own (XDG cache), as UTF-8. */
const char* hostfs_default_destination(void);

/* A path that opens the running program's own executable file. */
const char* hostfs_own_executable(void);

#ifdef __cplusplus
}
#endif

#endif
