/* Path operations: separators are normalised to "\" and every path reaches
 * the file system as UTF-16, through the host layer. */
#include "path.h"

#include "memmanage.h"

#include <string.h>

void path_to_backslashes(ustr_t* path)
{
    const int length = ustr_length(path);
    for (int i = 0; i < length; ++i) {
        if (path->buffer[i] == '/')
            path->buffer[i] = '\\';
    }
}

ustr_t* path_tail(ustr_t* path)
{
    return ustr_split_tail(path, "\\");
}

ustr_t* path_head(ustr_t* path)
{
    if (!path)
        return NULL;
    const int length = ustr_length(path);
    const char* found = length ? memchr(path->buffer, '\\', (size_t)length) : NULL;
    if (!found) {
        ustr_t* copy = ustr_dup(path);
        if (path->buffer)
            path->buffer[0] = 0;
        return copy;
    }
    const int at = (int)(found - path->buffer);
    ustr_t* head = ustr_new_data(path->buffer, at, USTR_ENC_UTF8);
    memmove(path->buffer, path->buffer + at + 1, (size_t)(length - at - 1));
    path->buffer[length - at - 1] = 0;
    return head;
}

void path_join(ustr_t* path, const ustr_t* part)
{
    ustr_join(path, part, '\\');
}

void path_prepend(ustr_t* path, const ustr_t* part)
{
    ustr_prepend(path, part, '\\');
}

ustr_t* path_file_name(ustr_t* path)
{
    path_to_backslashes(path);
    ustr_t* copy = ustr_dup(path);
    ustr_t* name = path_tail(copy);
    ustr_free(copy);
    return name;
}

ustr_t* path_directory(ustr_t* path)
{
    path_to_backslashes(path);
    ustr_t* copy = ustr_dup(path);
    if (!copy)
        return NULL;
    const int at = copy->buffer ? ustr_find_last(copy->buffer, "\\") : -1;
    if (copy->buffer)
        copy->buffer[at < 0 ? 0 : at] = 0;
    return copy;
}

ustr_t* path_extension(ustr_t* path)
{
    path_to_backslashes(path);
    return ustr_split_tail(path, ".");
}

/* Runs a host call on the UTF-16 form of the path. */
static char16_t* wide_path(ustr_t* path)
{
    path_to_backslashes(path);
    return ustr_to_wide(path);
}

int path_stat(ustr_t* path, hostfs_status* status)
{
    char16_t* wide = wide_path(path);
    const int result = wide ? hostfs_wstat(wide, status) : -1;
    mem_free(wide);
    return result;
}

int path_exists(ustr_t* path)
{
    return path_stat(path, NULL) == 0;
}

FILE* path_fopen(ustr_t* path, const char* mode)
{
    if (ustr_is_empty(path))
        return NULL;
    char16_t* wide = wide_path(path);
    FILE* stream = wide ? hostfs_wfopen(wide, mode) : NULL;
    mem_free(wide);
    return stream;
}

FILE* path_fcreate(ustr_t* path)
{
    if (ustr_is_empty(path))
        return NULL;
    char16_t* wide = wide_path(path);
    FILE* stream = wide ? hostfs_wcreate(wide) : NULL;
    mem_free(wide);
    return stream;
}

/* Runs mkdir or rmdir on the path cut after position at (inclusive). */
static int on_prefix(const ustr_t* path, int length, int (*operation)(const char16_t*, uint32_t),
                     uint32_t mode)
{
    /* The bytes as they stand: a name need not be UTF-8. */
    char16_t* wide = hostfs_utf8_to_wide(path->buffer, length);
    const int result = wide ? operation(wide, mode) : -1;
    mem_free(wide);
    return result;
}

static int make_directory(const char16_t* path, uint32_t mode)
{
    return hostfs_wmkdir(path, mode);
}

static int remove_directory(const char16_t* path, uint32_t mode)
{
    (void)mode;
    return hostfs_wrmdir(path);
}

int path_mkdir_counted(ustr_t* path, uint32_t mode, int* created)
{
    path_to_backslashes(path);
    const int length = ustr_length(path);
    *created = 0;
    for (int i = 0; i < length; ++i) {
        if (path->buffer[i] == '\\' && on_prefix(path, i + 1, make_directory, mode) == 0)
            *created += 1;
    }
    const int result = on_prefix(path, length, make_directory, mode);
    if (result == 0)
        *created += 1;
    return result;
}

int path_mkdir(ustr_t* path, uint32_t mode)
{
    int created;
    return path_mkdir_counted(path, mode, &created);
}

int path_rmdir(ustr_t* path)
{
    path_to_backslashes(path);
    const int length = ustr_length(path);
    for (int i = length - 1; i >= 0; --i) {
        if (path->buffer[i] == '\\')
            on_prefix(path, i + 1, remove_directory, 0);
    }
    return on_prefix(path, length, remove_directory, 0);
}

int path_mkdir_one(ustr_t* path, uint32_t mode)
{
    path_to_backslashes(path);
    return on_prefix(path, ustr_length(path), make_directory, mode);
}

int path_rmdir_one(ustr_t* path)
{
    path_to_backslashes(path);
    return on_prefix(path, ustr_length(path), remove_directory, 0);
}

int path_unlink(ustr_t* path)
{
    char16_t* wide = wide_path(path);
    const int result = wide ? hostfs_wunlink(wide) : -1;
    mem_free(wide);
    return result;
}

int path_chdir(ustr_t* path)
{
    char16_t* wide = wide_path(path);
    const int result = wide ? hostfs_wchdir(wide) : -1;
    mem_free(wide);
    return result == 0;
}

int path_rename(ustr_t* from, ustr_t* to)
{
    char16_t* f = wide_path(from);
    char16_t* t = wide_path(to);
    const int result = (f && t) ? hostfs_wrename(f, t) : -1;
    mem_free(f);
    mem_free(t);
    return result;
}

int path_copy_mode(ustr_t* from, ustr_t* to)
{
    char16_t* f = wide_path(from);
    char16_t* t = wide_path(to);
    const int result = (f && t) ? hostfs_wcopy_mode(f, t) : -1;
    mem_free(f);
    mem_free(t);
    return result;
}

int path_kind(ustr_t* path)
{
    char16_t* wide = wide_path(path);
    const int result = wide ? hostfs_wkind(wide) : -1;
    mem_free(wide);
    return result;
}

int path_replace_open(ustr_t* path, FILE* keep, hostfs_replacement* replacement, int* existed)
{
    *existed = 0;
    replacement->stream = NULL;
    char16_t* wide = ustr_is_empty(path) ? NULL : wide_path(path);
    const int result = wide ? hostfs_wreplace_open(replacement, wide, keep, existed) : HOSTFS_REPLACE_FAILED;
    mem_free(wide);
    return result;
}
