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
