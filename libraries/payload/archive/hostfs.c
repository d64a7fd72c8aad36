/* Host file access for the payload library on Linux: UTF-16 paths with
 * backslashes become UTF-8 paths with slashes, and the Windows run-time's
 * wide-character functions become their POSIX counterparts. */
#define _GNU_SOURCE
#include "hostfs.h"

#include "memmanage.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define COPY_CHUNK 65536
/* Capacity asked for the pipe that moves a member. */
#define COPY_PIPE (1 << 20)

/* File names on this host are bytes. Bytes that are not UTF-8 travel
   through the UTF-16 layer as the lone surrogates U+DC80 to U+DCFF and
   become the same bytes again here, so a name reaches the file system
   exactly as it was given. */
#define ESCAPE_BASE 0xDC00u

/* UTF-8 form of a UTF-16 path, "\" turned into "/"; none (errno EILSEQ)
   for an unpaired surrogate that stands for no byte. Freed with mem_free. */
static char* host_path(const char16_t* path)
{
    if (!path) {
        errno = EINVAL;
        return NULL;
    }
    size_t units = 0;
    while (path[units])
        ++units;
    if (units > 0x3FFFFFF) {
        errno = ENAMETOOLONG;
        return NULL;
    }
    unsigned char* out = mem_allocate((int)(units * 3 + 1));
    if (!out) {
        errno = ENOMEM;
        return NULL;
    }
    size_t at = 0;
    for (size_t i = 0; i < units; ++i) {
        uint32_t c = path[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= ESCAPE_BASE + 0x80 && c <= ESCAPE_BASE + 0xFF) {
            out[at++] = (unsigned char)(c - ESCAPE_BASE);
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            mem_free(out);
            errno = EILSEQ;
            return NULL;
        }
        if (c == '\\')
            c = '/';
        if (c < 0x80) {
            out[at++] = (unsigned char)c;
        } else if (c < 0x800) {
            out[at++] = (unsigned char)(0xC0 | (c >> 6));
            out[at++] = (unsigned char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out[at++] = (unsigned char)(0xE0 | (c >> 12));
            out[at++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            out[at++] = (unsigned char)(0x80 | (c & 0x3F));
        } else {
            out[at++] = (unsigned char)(0xF0 | (c >> 18));
            out[at++] = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            out[at++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            out[at++] = (unsigned char)(0x80 | (c & 0x3F));
        }
    }
    out[at] = 0;
    return (char*)out;
}

FILE* hostfs_wfopen(const char16_t* path, const char* mode)
{
    char* p = host_path(path);
    if (!p)
        return NULL;
    FILE* stream = fopen(p, mode);
    mem_free(p);
    return stream;
}

int hostfs_wstat(const char16_t* path, hostfs_status* status)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    struct stat st;
    const int result = stat(p, &st);
    mem_free(p);
    if (result == 0 && status) {
        status->mode = (uint32_t)st.st_mode;
        status->size = (int64_t)st.st_size;
        status->modified = (int64_t)st.st_mtime;
    }
    return result;
}

int hostfs_wmkdir(const char16_t* path, uint32_t mode)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    const int result = mkdir(p, (mode_t)mode);
    mem_free(p);
    return result;
}

int hostfs_wrmdir(const char16_t* path)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    const int result = rmdir(p);
    mem_free(p);
    return result;
}

int hostfs_wunlink(const char16_t* path)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    const int result = unlink(p);
    mem_free(p);
    return result;
}

int hostfs_wchdir(const char16_t* path)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    const int result = chdir(p);
    mem_free(p);
    return result;
}

int hostfs_wrename(const char16_t* from, const char16_t* to)
{
    char* f = host_path(from);
    char* t = host_path(to);
    const int result = (f && t) ? rename(f, t) : -1;
    mem_free(f);
    mem_free(t);
    return result;
}

int hostfs_wcopy_mode(const char16_t* from, const char16_t* to)
{
    char* f = host_path(from);
    char* t = host_path(to);
    struct stat st;
    int result = -1;
    if (f && t && stat(f, &st) == 0)
        result = chmod(t, st.st_mode & 0777);
    mem_free(f);
    mem_free(t);
    return result;
}

FILE* hostfs_wcreate(const char16_t* path)
{
    char* p = host_path(path);
    if (!p)
        return NULL;
    /* O_NONBLOCK keeps a FIFO at the path from blocking the open; the type
       check below refuses it. */
    const int fd = open(p, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    mem_free(p);
    if (fd < 0)
        return NULL;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return NULL;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* stream = fdopen(fd, "wb");
    if (!stream)
        close(fd);
    return stream;
}

/* The length of the well-formed UTF-8 sequence at in, 0 when there is none
   (overlong forms and surrogates included, as the host's decoders see it). */
static int utf8_sequence(const unsigned char* in, int left, uint32_t* c)
{
    const unsigned char lead = in[0];
    int length;
    uint32_t value, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((in[i] & 0xC0u) != 0x80u)
            return 0;
        value = value << 6 | (in[i] & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *c = value;
    return length;
}

char16_t* hostfs_utf8_to_wide(const char* bytes, int length)
{
    if (length < 0 || (!bytes && length > 0) || length > 0x3FFFFFF)
        return NULL;
    char16_t* out = mem_allocate((length + 1) * (int)sizeof(char16_t));
    if (!out)
        return NULL;
    const unsigned char* in = (const unsigned char*)bytes;
    int at = 0;
    for (int i = 0; i < length && in[i];) {
        uint32_t c = in[i];
        int used = 1;
        if (c >= 0x80 && !(used = utf8_sequence(in + i, length - i, &c))) {
            c = ESCAPE_BASE + in[i];
            used = 1;
        }
        if (c >= 0x10000) {
            out[at++] = (char16_t)(0xD800 + ((c - 0x10000) >> 10));
            out[at++] = (char16_t)(0xDC00 + (c & 0x3FF));
        } else {
            out[at++] = (char16_t)c;
        }
        i += used;
    }
    out[at] = 0;
    return out;
}

int hostfs_wkind(const char16_t* path)
{
    char* p = host_path(path);
    if (!p)
        return -1;
    struct stat st;
    const int result = lstat(p, &st);
    const int error = errno;
    mem_free(p);
    if (result != 0)
        return error == ENOENT ? HOSTFS_ABSENT : -1;
    if (S_ISLNK(st.st_mode))
        return HOSTFS_LINK;
    return S_ISDIR(st.st_mode) ? HOSTFS_DIRECTORY : HOSTFS_OTHER;
}

/* A name of our own beside the target: its directory, then ".payload-". */
static char* temporary_beside(const char* target, unsigned attempt)
{
    const char* slash = strrchr(target, '/');
    const size_t head = slash ? (size_t)(slash - target) + 1 : 0;
    const size_t size = head + 48;
    char* name = mem_allocate((int)size);
    if (!name)
        return NULL;
    memcpy(name, target, head);
    snprintf(name + head, size - head, ".payload-%ld-%u", (long)getpid(), attempt);
    return name;
}

static void replacement_reset(hostfs_replacement* replacement)
{
    mem_free(replacement->target);
    mem_free(replacement->temporary);
    replacement->stream = NULL;
    replacement->target = NULL;
    replacement->temporary = NULL;
}

int hostfs_wreplace_open(hostfs_replacement* replacement, const char16_t* target, FILE* keep, int* existed)
{
    replacement->stream = NULL;
    replacement->temporary = NULL;
    *existed = 0;
    if (!(replacement->target = host_path(target)))
        return HOSTFS_REPLACE_FAILED;
    struct stat st;
    if (lstat(replacement->target, &st) == 0) {
        *existed = 1;
        struct stat kept;
        if (!S_ISREG(st.st_mode)) {
            replacement_reset(replacement);
            return HOSTFS_REPLACE_NOT_FILE;
        }
        if (keep && fstat(fileno(keep), &kept) == 0 && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino) {
            replacement_reset(replacement);
            return HOSTFS_REPLACE_SAME_FILE;
        }
    } else if (errno != ENOENT) {
        replacement_reset(replacement);
        return HOSTFS_REPLACE_FAILED;
    } else {
        /* Nothing to replace: the file itself is the new one. Moving a
           finished file over nothing would cost a rename and, on some file
           systems, a flush to disk. */
        const int fd = open(replacement->target, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 && (replacement->stream = fdopen(fd, "wb")))
            return HOSTFS_REPLACE_OK;
        const int error = errno;
        if (fd >= 0) {
            close(fd);
            unlink(replacement->target);
        }
        replacement_reset(replacement);
        errno = error;
        return HOSTFS_REPLACE_FAILED;
    }
    static unsigned sequence;
    for (int attempt = 0; attempt < 100; ++attempt) {
        mem_free(replacement->temporary);
        if (!(replacement->temporary = temporary_beside(replacement->target, ++sequence)))
            break;
        const int fd = open(replacement->temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        if ((replacement->stream = fdopen(fd, "wb")))
            return HOSTFS_REPLACE_OK;
        close(fd);
        unlink(replacement->temporary);
        break;
    }
    const int error = errno;
    replacement_reset(replacement);
    errno = error;
    return HOSTFS_REPLACE_FAILED;
}

/* Windows runs a program whatever its permissions; here a member that is a
   program (a script or an ELF file) must carry execute bits, or the installer
   could not start the installers it unpacked. Each read bit brings its
   execute bit, so the umask still decides who may run it. */
static void make_program_runnable(const char* path)
{
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    unsigned char head[4];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    const int script = got >= 2 && head[0] == '#' && head[1] == '!';
    const int elf = got == 4 && memcmp(head, "\177ELF", 4) == 0;
    struct stat st;
    if ((script || elf) && fstat(fd, &st) == 0)
        fchmod(fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
    close(fd);
}

int hostfs_replace_commit(hostfs_replacement* replacement)
{
    if (!replacement->stream)
        return -1;
    int result = fclose(replacement->stream);
    replacement->stream = NULL;
    const char* written = replacement->temporary ? replacement->temporary : replacement->target;
    if (result == 0)
        make_program_runnable(written);
    if (result == 0 && replacement->temporary)
        result = rename(replacement->temporary, replacement->target);
    if (result != 0)
        unlink(written);
    replacement_reset(replacement);
    return result;
}

void hostfs_replace_abandon(hostfs_replacement* replacement)
{
    if (replacement->stream) {
        fclose(replacement->stream);
        unlink(replacement->temporary ? replacement->temporary : replacement->target);
    }
    replacement_reset(replacement);
}

void hostfs_random_key(unsigned char key[16])
{
    size_t got = 0;
    while (got < 16) {
        const ssize_t n = getrandom(key + got, 16 - got, 0);
        if (n > 0) {
            got += (size_t)n;
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got < 16) {
        /* No entropy source: still differ from process to process. */
        const uint64_t mix = (uint64_t)getpid() * 0x9E3779B97F4A7C15ull ^ (uint64_t)(uintptr_t)key;
        for (size_t i = got; i < 16; ++i)
            key[i] = (unsigned char)(mix >> (8 * (i % 8)));
    }
}

int hostfs_seek(FILE* stream, int64_t offset, int whence)
{
    return fseeko(stream, (off_t)offset, whence);
}

int64_t hostfs_tell(FILE* stream)
{
    return (int64_t)ftello(stream);
}

int64_t hostfs_stream_size(FILE* stream)
{
    struct stat st;
    if (!stream || fstat(fileno(stream), &st) != 0)
        return -1;
    return (int64_t)st.st_size;
}

/* Writes all of bytes; a write that makes no progress is an error, never a
   retry. */
static int write_all(int out, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t put = write(out, bytes, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return HOSTFS_COPY_WRITE_ERROR;
        bytes += put;
        count -= (size_t)put;
    }
    return HOSTFS_COPY_OK;
}

static int copy_through_buffer(int in, int64_t offset, int out, int64_t length)
{
    const int size = length < COPY_CHUNK ? (int)length : COPY_CHUNK;
    char* buffer = mem_allocate(size);
    if (!buffer)
        return HOSTFS_COPY_READ_ERROR;
    int result = HOSTFS_COPY_OK;
    while (length > 0 && result == HOSTFS_COPY_OK) {
        const size_t chunk = length < size ? (size_t)length : (size_t)size;
        const ssize_t got = pread(in, buffer, chunk, (off_t)offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            result = HOSTFS_COPY_READ_ERROR;
            break;
        }
        result = write_all(out, buffer, (size_t)got);
        offset += got;
        length -= got;
    }
    mem_free(buffer);
    return result;
}

/* Moves the bytes through a pipe with splice: the pipe holds references to
   the archive's cached pages, so the kernel copies each byte once and no
   buffer of ours is involved. A pipe of 1 MiB moves a large member in few
   rounds (the kernel's own file-to-file copy uses 64 KiB and suffers when
   the member does not start on a page boundary, which is the rule in an
   archive). Answers -1, before anything was copied, when the host cannot
   splice these files, so that the caller copies another way. */
static int copy_through_pipe(int in, int64_t offset, int out, int64_t length)
{
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0)
        return -1;
    const int capacity = fcntl(pipe_ends[1], F_SETPIPE_SZ, COPY_PIPE);
    const int64_t round = capacity > 0 ? capacity : COPY_CHUNK;
    loff_t from = (loff_t)offset;
    int result = HOSTFS_COPY_OK;
    int moved_any = 0;
    while (length > 0 && result == HOSTFS_COPY_OK) {
        const ssize_t got = splice(in, &from, pipe_ends[1], NULL, (size_t)(length < round ? length : round), SPLICE_F_MOVE);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && !moved_any && (errno == EINVAL || errno == ENOSYS || errno == EBADF)) {
            result = -1;
            break;
        }
        if (got <= 0) {
            result = HOSTFS_COPY_READ_ERROR;
            break;
        }
        for (ssize_t left = got; left > 0;) {
            const ssize_t put = splice(pipe_ends[0], NULL, out, NULL, (size_t)left, SPLICE_F_MOVE);
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0 && !moved_any && (errno == EINVAL || errno == ENOSYS || errno == EBADF)) {
                result = -1;
                break;
            }
            /* A write that makes no progress is an error, never a retry. */
            if (put <= 0) {
                result = HOSTFS_COPY_WRITE_ERROR;
                break;
            }
            moved_any = 1;
            left -= put;
        }
        length -= got;
    }
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return result;
}

int hostfs_copy_range(FILE* input, int64_t offset, FILE* output, int64_t length)
{
    if (!input || !output || offset < 0 || length < 0)
        return HOSTFS_COPY_READ_ERROR;
    if (fflush(output) != 0)
        return HOSTFS_COPY_WRITE_ERROR;
    const int in = fileno(input);
    const int out = fileno(output);
    struct stat st;
    /* The range must lie in the file, which may have shrunk since it was opened. */
    if (fstat(in, &st) != 0 || (S_ISREG(st.st_mode) && offset + length > (int64_t)st.st_size))
        return HOSTFS_COPY_READ_ERROR;
    if (length >= COPY_CHUNK) {
        const int spliced = copy_through_pipe(in, offset, out, length);
        if (spliced >= 0)
            return spliced;
    }
    return copy_through_buffer(in, offset, out, length);
}

const char* hostfs_default_destination(void)
{
    static char destination[4096];
    const char* cache = getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        snprintf(destination, sizeof destination, "%s/qelt/payload", cache);
        return destination;
    }
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') {
        const struct passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : NULL;
    }
    if (home && home[0] == '/')
        snprintf(destination, sizeof destination, "%s/.cache/qelt/payload", home);
    else
        snprintf(destination, sizeof destination, "qelt-payload");
    return destination;
}

const char* hostfs_own_executable(void)
{
    return "/proc/self/exe";
}
