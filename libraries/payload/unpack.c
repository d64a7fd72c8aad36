/* Unpacking and cleaning up. Every name that decides where a member lands
 * comes from the archive, so the target path is checked before anything is
 * created: group directories may not climb out of the destination or name
 * an absolute place, file names may not be empty, "." or "..", parent
 * chains are followed no further than there are groups, and the target file
 * is never opened through a symbolic link. Cleanup removes only what an
 * unpack through this context created at the same place. */
#include "payload.h"

#include "memmanage.h"
#include "path.h"

#include <stdlib.h>
#include <string.h>

/* Never wider than this for a directory the unpacker creates; the owner
   always keeps the rights needed to fill and remove it. */
#define DIRECTORY_MODE_MASK 0755u
#define DIRECTORY_MODE_OWNER 0700u

ustr_t* payload_default_destination(void)
{
    return ustr_new_utf8(hostfs_default_destination());
}

static ustr_t* field_text(const char* field, int width, int encoding)
{
    return ustr_new_data(field, payload_field_length(field, width), encoding);
}

static ustr_t* resolve_destination(const ustr_t* destination)
{
    ustr_t* path = ustr_is_empty(destination) ? payload_default_destination() : ustr_dup(destination);
    path_to_backslashes(path);
    return path;
}

static int same_field(const char* a, const char* b, int width)
{
    const int length = payload_field_length(a, width);
    return length == payload_field_length(b, width) && memcmp(a, b, (size_t)length) == 0;
}

/* ---- safe paths --------------------------------------------------------- */

static int is_dot_name(const char* text, int length)
{
    return (length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.');
}

/* A group directory stays below its parent: not absolute, no drive, no "..". */
static int directory_is_safe(const ustr_t* directory)
{
    const int length = ustr_length(directory);
    if (length == 0)
        return 1;
    const char* text = directory->buffer;
    if (text[0] == '\\')
        return 0;
    if (length >= 2 && text[1] == ':')
        return 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[i] == '\\') {
            if (i - start == 2 && text[start] == '.' && text[start + 1] == '.')
                return 0;
            start = i + 1;
        }
    }
    return 1;
}

/* ---- group directories -------------------------------------------------- */

static void forget_directory(payload_group_entry* group)
{
    ustr_free(group->created_path);
    group->created_path = NULL;
    group->created_levels = 0;
    group->record.flags &= ~PAYLOAD_FLAG_CREATED;
}

/* The groups from this one up to its root. Answers PAYLOAD_NOT_FOUND when a
   parent is missing (the chain then adds no directory at all). */
static int group_chain(payload_context* context, payload_group_entry* group, payload_group_entry*** chain,
                       int* count)
{
    const int most = map_count(context->groups);
    payload_group_entry** links = mem_allocate((most > 0 ? most : 1) * (int)sizeof(payload_group_entry*));
    if (!links)
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    int n = 0;
    links[n++] = group;
    for (payload_group_entry* current = group;
         payload_field_length(current->record.parent, PAYLOAD_NAME_FIELD) > 0;) {
        ustr_t* parent_name = field_text(current->record.parent, PAYLOAD_NAME_FIELD, USTR_ENC_ASCII);
        payload_group_entry* parent = payload_find_group(context, parent_name);
        if (!parent) {
            payload_log(PAYLOAD_LOG_ERROR, "Payload group does not exist :%s\n",
                        parent_name && parent_name->buffer ? parent_name->buffer : "");
            ustr_free(parent_name);
            mem_free(links);
            return PAYLOAD_NOT_FOUND;
        }
        if (n >= most) {
            const int result = payload_log(PAYLOAD_LOG_ERROR, "Payload groups form a cycle: %s",
                                           parent_name->buffer);
            ustr_free(parent_name);
            mem_free(links);
            return result;
        }
        ustr_free(parent_name);
        links[n++] = parent;
        current = parent;
    }
    *chain = links;
    *count = n;
    return PAYLOAD_OK;
}

static int ensure_directory(payload_group_entry* group, ustr_t* path)
{
    if (path_exists(path)) {
        /* A mark made for another place does not cover this one. */
        if (group->created_path && ustr_compare(group->created_path, path) != 0)
            forget_directory(group);
        return PAYLOAD_OK;
    }
    const uint32_t mode = (group->record.mode & DIRECTORY_MODE_MASK) | DIRECTORY_MODE_OWNER;
    int created = 0;
    if (path_mkdir_counted(path, mode, &created) != 0)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not create directory: %s", path->buffer);
    static unsigned sequence;
    forget_directory(group);
    group->created_path = ustr_dup(path);
    group->created_levels = created;
    group->created_sequence = ++sequence;
    group->record.flags |= PAYLOAD_FLAG_CREATED;
    return PAYLOAD_OK;
}

/* Appends the group's directory chain, root first, to path. */
static int make_group_dirs(payload_context* context, payload_group_entry* group, ustr_t* path, int create)
{
    payload_group_entry** chain = NULL;
    int count = 0;
    int result = group_chain(context, group, &chain, &count);
    if (result == PAYLOAD_NOT_FOUND)
        return PAYLOAD_OK;
    if (result != PAYLOAD_OK)
        return result;
    for (int i = count - 1; i >= 0 && result == PAYLOAD_OK; --i) {
        ustr_t* directory = field_text(chain[i]->record.directory, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
        path_to_backslashes(directory);
        if (!directory_is_safe(directory)) {
            result = payload_log(PAYLOAD_LOG_ERROR, "Payload group directory is not safe: %s", directory->buffer);
        } else {
            path_join(path, directory);
            if (create)
                result = ensure_directory(chain[i], path);
        }
        ustr_free(directory);
    }
    mem_free(chain);
    return result;
}

int payload_destination_path(payload_context* context, const payload_file_record* record,
                             const ustr_t* destination, int create, ustr_t** out)
{
    *out = NULL;
    ustr_t* path = ustr_dup(destination);
    if (!path)
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    path_to_backslashes(path);

    ustr_t* group_name = field_text(record->group, PAYLOAD_NAME_FIELD, USTR_ENC_UTF8);
    payload_group_entry* group = payload_find_group(context, group_name);
    ustr_free(group_name);
    /* A member without its group (or whose group's parent is missing)
       lands in the destination itself. */
    const int length = ustr_length(path);
    int result = group ? make_group_dirs(context, group, path, create) : PAYLOAD_OK;
    if (result == PAYLOAD_OK && create && ustr_length(path) == length && !path_exists(path)
        && path_mkdir(path, DIRECTORY_MODE_MASK) != 0)
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not create directory: %s", path->buffer);

    ustr_t* name = field_text(record->source, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
    path_to_backslashes(name);
    ustr_t* file = path_tail(name);
    ustr_free(name);
    const char* file_text = file && file->buffer ? file->buffer : "";
    payload_notify(context, 0, "filename tail:%s", file_text);
    if (result == PAYLOAD_OK && (ustr_is_empty(file) || is_dot_name(file_text, ustr_length(file))))
        result = payload_log(PAYLOAD_LOG_ERROR, "Payload file name is not safe: \"%s\"", file_text);
    if (result == PAYLOAD_OK) {
        path_join(path, file);
        *out = path;
    } else {
        ustr_free(path);
    }
    ustr_free(file);
    return result;
}

/* ---- extraction --------------------------------------------------------- */

static FILE* open_archive(payload_context* context)
{
    FILE* stream = path_fopen(context->path, "rb");
    if (!stream)
        payload_log(PAYLOAD_LOG_ERROR, "Could not open package file for read:%s",
                    context->path && context->path->buffer ? context->path->buffer : "");
    return stream;
}

static int extract_record(payload_context* context, payload_file_record* record, const ustr_t* destination,
                          FILE* stream)
{
    ustr_t* target;
    int result = payload_destination_path(context, record, destination, 1, &target);
    if (result != PAYLOAD_OK)
        return result;
    ustr_t* source = field_text(record->source, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
    payload_notify(context, 0, "payload unpacking file: %s to %s", source && source->buffer ? source->buffer : "",
                   target->buffer);
    ustr_free(source);

    const int existed = path_exists(target);
    record->flags &= ~PAYLOAD_FLAG_CREATED;
    FILE* output = path_fcreate(target);
    if (!output) {
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not open output file for write: %s", target->buffer);
        ustr_free(target);
        return result;
    }
    const int copied = hostfs_copy_range(stream, record->data_offset, output, record->data_size);
    const int closed = fclose(output);
    if (copied == HOSTFS_COPY_READ_ERROR)
        result = payload_log(PAYLOAD_LOG_ERROR, "error copying file: 0X%08X\n", 0);
    else if (copied != HOSTFS_COPY_OK || closed != 0)
        result = payload_log(PAYLOAD_LOG_ERROR, "error writing to file during copy: 0X%08X\n", 0);
    if (result != PAYLOAD_OK)
        path_unlink(target);
    else if (!existed)
        record->flags |= PAYLOAD_FLAG_CREATED;
    ustr_free(target);
    return result;
}

int payload_extract(payload_context* context, const ustr_t* key, const ustr_t* destination, FILE* stream)
{
    if (!payload_is_loaded(context))
        return PAYLOAD_NOT_LOADED;
    payload_file_record* record = payload_find_file_record(context, key);
    if (!record)
        return PAYLOAD_NOT_FOUND;
    FILE* archive = stream ? stream : open_archive(context);
    if (!archive)
        return PAYLOAD_ERROR_REPORTED;
    ustr_t* target = resolve_destination(destination);
    const int result = extract_record(context, record, target, archive);
    ustr_free(target);
    if (!stream)
        fclose(archive);
    return result;
}

int payload_extract_group(payload_context* context, const ustr_t* group, const ustr_t* destination, FILE* stream)
{
    if (!payload_is_loaded(context))
        return PAYLOAD_NOT_LOADED;
    const payload_group_entry* entry = NULL;
    if (!ustr_is_empty(group) && !(entry = payload_find_group(context, group)))
        return PAYLOAD_NOT_FOUND;
    FILE* archive = stream ? stream : open_archive(context);
    if (!archive)
        return PAYLOAD_ERROR_REPORTED;
    ustr_t* target = resolve_destination(destination);
    int failed = 0;
    for (map_node* node = map_first(context->files); node; node = map_next(context->files, node)) {
        payload_file_record* record = node->value;
        if (entry && !same_field(record->group, entry->record.name, PAYLOAD_NAME_FIELD))
            continue;
        /* A member that fails is reported and the rest are still tried. */
        if (extract_record(context, record, target, archive) != PAYLOAD_OK)
            failed = 1;
    }
    ustr_free(target);
    if (!stream)
        fclose(archive);
    return failed ? PAYLOAD_ERROR_REPORTED : PAYLOAD_OK;
}

int payload_unpack(payload_context* context, const ustr_t* name, const ustr_t* destination, FILE* stream)
{
    if (!payload_is_loaded(context))
        return PAYLOAD_NOT_LOADED;
    if (!ustr_is_empty(name) && payload_find_file_record(context, name))
        return payload_extract(context, name, destination, stream);
    return payload_extract_group(context, name, destination, stream);
}

/* ---- cleanup ------------------------------------------------------------ */

static void clean_member(payload_context* context, payload_file_record* record, const ustr_t* destination)
{
    if (!(record->flags & PAYLOAD_FLAG_CREATED))
        return;
    ustr_t* target = NULL;
    if (payload_destination_path(context, record, destination, 0, &target) == PAYLOAD_OK && !ustr_is_empty(target))
        path_unlink(target);
    record->flags &= ~PAYLOAD_FLAG_CREATED;
    ustr_free(target);
}

/* Removes the levels that unpacking created for the group, deepest first,
   while they are empty; never a level it did not create. */
static void clean_group_directory(payload_context* context, payload_group_entry* group, const ustr_t* destination)
{
    if (!(group->record.flags & PAYLOAD_FLAG_CREATED) || !group->created_path)
        return;
    ustr_t* path = ustr_dup(destination);
    if (path && make_group_dirs(context, group, path, 0) == PAYLOAD_OK
        && ustr_compare(path, group->created_path) == 0) {
        for (int level = 0; level < group->created_levels; ++level) {
            if (path_rmdir_one(path) != 0)
                break;
            ustr_free(path_tail(path));
        }
    }
    ustr_free(path);
    forget_directory(group);
}

static int created_later_first(const void* a, const void* b)
{
    const unsigned sa = (*(payload_group_entry* const*)a)->created_sequence;
    const unsigned sb = (*(payload_group_entry* const*)b)->created_sequence;
    return (sb > sa) - (sb < sa);
}

/* Every group's directory, newest first: a directory is always created
   after the one that holds it, so children go before their parents. */
static void clean_all_group_directories(payload_context* context, const ustr_t* destination)
{
    const int count = map_count(context->groups);
    payload_group_entry** marked = mem_allocate((count > 0 ? count : 1) * (int)sizeof(payload_group_entry*));
    if (!marked)
        return;
    int n = 0;
    for (map_node* node = map_first(context->groups); node; node = map_next(context->groups, node)) {
        payload_group_entry* group = node->value;
        if (group->created_path)
            marked[n++] = group;
    }
    qsort(marked, (size_t)n, sizeof *marked, created_later_first);
    for (int i = 0; i < n; ++i)
        clean_group_directory(context, marked[i], destination);
    mem_free(marked);
}

int payload_cleanup(payload_context* context, const ustr_t* name, const ustr_t* destination)
{
    if (!payload_is_loaded(context))
        return PAYLOAD_OK;
    ustr_t* target = resolve_destination(destination);
    payload_file_record* record = ustr_is_empty(name) ? NULL : payload_find_file_record(context, name);
    if (record) {
        clean_member(context, record, target);
    } else if (ustr_is_empty(name)) {
        for (map_node* node = map_first(context->files); node; node = map_next(context->files, node))
            clean_member(context, node->value, target);
        clean_all_group_directories(context, target);
    } else {
        payload_group_entry* group = payload_find_group(context, name);
        if (group) {
            for (map_node* node = map_first(context->files); node; node = map_next(context->files, node)) {
                payload_file_record* member = node->value;
                if (same_field(member->group, group->record.name, PAYLOAD_NAME_FIELD))
                    clean_member(context, member, target);
            }
            clean_group_directory(context, group, target);
        }
    }
    ustr_free(target);
    return PAYLOAD_OK;
}
