/* Unpacking and cleaning up. Every name that decides where a member lands
 * comes from the archive, so the target path is checked before anything is
 * created: group directories may not climb out of the destination or name
 * an absolute place, file names may not be empty, "." or "..", parent
 * chains are followed no further than there are groups, no level below the
 * destination may be a symbolic link or anything but a directory, and a
 * member goes into a new file that then replaces its target, so nothing is
 * ever written through a link, into a file linked from elsewhere, or over
 * the archive itself.
 *
 * Where a group's directory lies is worked out once per directory read, and
 * its levels are looked up or made once per unpack, so that an unpack costs
 * what its members and groups cost however the groups are chained. Cleanup
 * removes only what an unpack through this context created at the same
 * place, however often it unpacked there. */
#include "context.h"

#include "memmanage.h"
#include "path.h"
#include "strmap.h"

#include <stdlib.h>
#include <string.h>

/* Never wider than this for a directory the unpacker creates; the owner
   always keeps the rights needed to fill and remove it. */
#define DIRECTORY_MODE_MASK 0755u
#define DIRECTORY_MODE_OWNER 0700u
/* Longest path below the destination: what a host path can hold. */
#define RELATIVE_LIMIT 4096

/* What working out a group's directory found. */
#define RESOLVE_NONE 0
#define RESOLVE_BUSY 1
#define RESOLVE_PLACED 2
#define RESOLVE_ORPHAN 3 /* a parent is missing: the group lands in the destination */
#define RESOLVE_UNSAFE 4
#define RESOLVE_CYCLE 5
#define RESOLVE_TOO_LONG 6
#define RESOLVE_NO_MEMORY 7

static uint64_t directory_operations;

uint64_t payload_directory_operations(void)
{
    return directory_operations;
}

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

/* A path as this host writes it, for messages. */
static char* shown(const ustr_t* path)
{
    const int length = ustr_length(path);
    char* text = mem_allocate(length + 1);
    if (!text)
        return NULL;
    if (length)
        memcpy(text, path->buffer, (size_t)length);
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\\')
            text[i] = '/';
    }
    return text;
}

static int report_path(const char* what, const ustr_t* path)
{
    char* text = shown(path);
    const int result = payload_log(PAYLOAD_LOG_ERROR, "%s: %s", what, text ? text : "");
    mem_free(text);
    return result;
}

/* ---- safe names --------------------------------------------------------- */

static int is_dot_name(const char* text, int length)
{
    return (length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.');
}

static int directory_is_safe(const ustr_t* directory)
{
    const int length = ustr_length(directory);
    if (length == 0)
        return 1;
    const char* text = directory->buffer;
    if (text[0] == '\\' || text[0] == '/')
        return 0;
    if (length >= 2 && text[1] == ':')
        return 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[i] == '\\' || text[i] == '/') {
            if (i - start == 2 && text[start] == '.' && text[start + 1] == '.')
                return 0;
            start = i + 1;
        }
    }
    return 1;
}

int payload_directory_is_safe(const ustr_t* directory)
{
    return directory_is_safe(directory);
}

int payload_file_name_is_safe(const ustr_t* name)
{
    const int length = ustr_length(name);
    return length > 0 && !is_dot_name(name->buffer, length) && !memchr(name->buffer, '\\', (size_t)length)
        && !memchr(name->buffer, '/', (size_t)length);
}

/* ---- where a group's directory lies ------------------------------------- */

/* The group's own directory as the archive holds it (ASCII), "\"-separated,
   without empty and "." components; RESOLVE_UNSAFE when it climbs out. */
static int own_directory(const payload_group_entry* group, ustr_t** out)
{
    *out = field_text(group->record.directory, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
    if (!*out)
        return RESOLVE_NO_MEMORY;
    ustr_t* directory = *out;
    path_to_backslashes(directory);
    if (!directory_is_safe(directory))
        return RESOLVE_UNSAFE;
    char* text = directory->buffer;
    const int length = ustr_length(directory);
    int at = 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != '\\')
            continue;
        const int n = i - start;
        if (n > 0 && !(n == 1 && text[start] == '.')) {
            if (at > 0)
                text[at++] = '\\';
            memmove(text + at, text + start, (size_t)n);
            at += n;
        }
        start = i + 1;
    }
    if (text)
        text[at] = 0;
    return RESOLVE_PLACED;
}

/* How looking up a group's parent ended. */
#define PARENT_FOUND 0 /* or the group has none */
#define PARENT_MISSING 1
#define PARENT_NO_MEMORY 2

static payload_group_entry* parent_of(const payload_context* context, const payload_group_entry* group,
                                      int* status)
{
    *status = PARENT_FOUND;
    if (payload_field_length(group->record.parent, PAYLOAD_NAME_FIELD) == 0)
        return NULL;
    ustr_t* name = field_text(group->record.parent, PAYLOAD_NAME_FIELD, USTR_ENC_ASCII);
    if (!name) {
        *status = PARENT_NO_MEMORY;
        return NULL;
    }
    payload_group_entry* parent = payload_find_group(context, name);
    ustr_free(name);
    *status = parent ? PARENT_FOUND : PARENT_MISSING;
    return parent;
}

/* Worked out for the current records; running out of memory is worked out
   again next time, when there may be memory. */
static int is_resolved(const payload_context* context, const payload_group_entry* group)
{
    return group->resolved_generation == context->layout_generation && group->resolve_state != RESOLVE_BUSY
        && group->resolve_state != RESOLVE_NONE && group->resolve_state != RESOLVE_NO_MEMORY;
}

static void reset_placement(payload_group_entry* group, int state, payload_group_entry* culprit)
{
    ustr_free(group->own);
    group->own = NULL;
    group->anchor = NULL;
    group->above = NULL;
    group->culprit = culprit;
    group->path_length = 0;
    group->resolve_state = state;
}

/* Places a group whose parent (none for a root group) is placed already. */
static void place_group(payload_group_entry* group, const payload_group_entry* parent, int parent_status)
{
    if (parent_status != PARENT_FOUND) {
        reset_placement(group, parent_status == PARENT_MISSING ? RESOLVE_ORPHAN : RESOLVE_NO_MEMORY, group);
        return;
    }
    if (parent && parent->resolve_state != RESOLVE_PLACED) {
        reset_placement(group, parent->resolve_state, parent->culprit);
        return;
    }
    reset_placement(group, RESOLVE_PLACED, NULL);
    ustr_t* own = NULL;
    const int state = own_directory(group, &own);
    payload_group_entry* above = parent ? parent->anchor : NULL;
    const int above_length = parent ? parent->path_length : 0;
    const int length = above_length + (above_length > 0) + ustr_length(own);
    if (state != RESOLVE_PLACED || length > RELATIVE_LIMIT) {
        ustr_free(own);
        reset_placement(group, state != RESOLVE_PLACED ? state : RESOLVE_TOO_LONG, group);
    } else if (ustr_is_empty(own)) {
        ustr_free(own);
        group->anchor = above;
        group->path_length = above_length;
    } else {
        group->own = own;
        group->anchor = group;
        group->above = above;
        group->path_length = length;
    }
}

/* Works out the group and every ancestor not yet worked out, from the
   highest down, each once. The walk up is bounded because a group it meets
   a second time is a cycle. */
static void resolve_group(payload_context* context, payload_group_entry* group)
{
    if (is_resolved(context, group))
        return;
    payload_group_entry* top = NULL;
    payload_group_entry* parent = NULL;
    int parent_status = PARENT_FOUND;
    int cycle = 0;
    for (payload_group_entry* current = group;;) {
        current->resolved_generation = context->layout_generation;
        current->resolve_state = RESOLVE_BUSY;
        current->link = top;
        top = current;
        parent = parent_of(context, current, &parent_status);
        if (!parent || is_resolved(context, parent))
            break;
        if (parent->resolved_generation == context->layout_generation && parent->resolve_state == RESOLVE_BUSY) {
            cycle = 1;
            break;
        }
        current = parent;
    }
    for (payload_group_entry* entry = top; entry;) {
        payload_group_entry* next = entry->link;
        entry->link = NULL;
        if (cycle)
            reset_placement(entry, RESOLVE_CYCLE, entry);
        else
            place_group(entry, parent, parent_status);
        parent = entry;
        parent_status = PARENT_FOUND;
        entry = next;
    }
}

/* path_join that tells when memory ran out (the path then stays as it
   was): the room is made first, except for a path without storage, which
   the join turns into a copy of the part. */
static int join_part(ustr_t* path, const ustr_t* part)
{
    const int length = ustr_length(part);
    if (length == 0)
        return 1;
    if (path->buffer && !ustr_buffer(path, ustr_length(path) + 1 + length + 1))
        return 0;
    path_join(path, part);
    return path->buffer != NULL;
}

/* Appends the directory of an anchor group (none: nothing) to path, built
   from the anchors up; 0 when memory runs out. */
static int append_chain(ustr_t* path, const payload_group_entry* anchor)
{
    if (!anchor)
        return 1;
    ustr_t* relative = ustr_new();
    char* out = relative ? ustr_buffer(relative, anchor->path_length + 1) : NULL;
    if (!out) {
        ustr_free(relative);
        return 0;
    }
    for (const payload_group_entry* a = anchor; a; a = a->above) {
        const int length = ustr_length(a->own);
        const int at = a->path_length - length;
        memcpy(out + at, a->own->buffer, (size_t)length);
        if (at > 0)
            out[at - 1] = '\\';
    }
    out[anchor->path_length] = 0;
    const int joined = join_part(path, relative);
    ustr_free(relative);
    return joined;
}

/* The destination joined with the directory of an anchor group (none: the
   destination itself), as a new text; none when memory runs out. */
static ustr_t* group_path(const ustr_t* destination, const payload_group_entry* anchor)
{
    ustr_t* path = destination ? ustr_dup(destination) : ustr_new();
    if (!path)
        return NULL;
    path_to_backslashes(path);
    if (!append_chain(path, anchor)) {
        ustr_free(path);
        return NULL;
    }
    return path;
}

static int report_placement(const payload_group_entry* group)
{
    const payload_group_entry* culprit = group->culprit ? group->culprit : group;
    ustr_t* name = field_text(culprit->record.name, PAYLOAD_NAME_FIELD, USTR_ENC_UTF8);
    const char* text = name && name->buffer ? name->buffer : "";
    int result = PAYLOAD_OK;
    switch (group->resolve_state) {
    case RESOLVE_ORPHAN: {
        /* Reported, but the member still lands: in the destination itself. */
        ustr_t* parent = field_text(culprit->record.parent, PAYLOAD_NAME_FIELD, USTR_ENC_ASCII);
        payload_log(PAYLOAD_LOG_ERROR, "Payload group does not exist :%s\n", parent && parent->buffer ? parent->buffer : "");
        ustr_free(parent);
        break;
    }
    case RESOLVE_UNSAFE: {
        ustr_t* directory = field_text(culprit->record.directory, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
        result = payload_log(PAYLOAD_LOG_ERROR, "Payload group directory is not safe: %s",
                             directory && directory->buffer ? directory->buffer : "");
        ustr_free(directory);
        break;
    }
    case RESOLVE_CYCLE:
        result = payload_log(PAYLOAD_LOG_ERROR, "Payload groups form a cycle: %s", text);
        break;
    case RESOLVE_TOO_LONG:
        result = payload_log(PAYLOAD_LOG_ERROR, "Payload group directory is too deep: %s", text);
        break;
    case RESOLVE_NO_MEMORY:
        result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
        break;
    default:
        break;
    }
    ustr_free(name);
    return result;
}

/* ---- making directories, once per unpack -------------------------------- */

static void forget_directory(payload_group_entry* group)
{
    ustr_free(group->created_path);
    group->created_path = NULL;
    group->created_levels = 0;
    group->record.flags &= ~PAYLOAD_FLAG_CREATED;
}

/* Removes levels from the end of path, as many as were made, while they
   are empty; never a level that was there before. Answers how many went. */
static int remove_levels(ustr_t* path, int levels)
{
    int removed = 0;
    for (; removed < levels; ++removed) {
        if (path_rmdir_one(path) != 0)
            break;
        ustr_free(path_tail(path));
    }
    return removed;
}

/* The destination is a directory (it may be reached through a link: the
   caller chose it); its missing levels are made and remembered. */
static int prepare_destination(payload_context* context, ustr_t* destination)
{
    if (context->destination_pass == context->unpack_pass)
        return context->destination_result;
    context->destination_pass = context->unpack_pass;
    int result = PAYLOAD_OK;
    hostfs_status status;
    ++directory_operations;
    if (path_stat(destination, &status) == 0) {
        if ((status.mode & 0170000u) != 0040000u)
            result = report_path("Could not create directory", destination);
    } else {
        /* The memory to remember what is made comes first: a directory made
           and then forgotten would stay after cleanup. */
        ustr_t* kept = ustr_dup(destination);
        int created = 0;
        ++directory_operations;
        if (!kept) {
            result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory unpacking the payload");
        } else if (path_mkdir_counted(destination, DIRECTORY_MODE_MASK, &created) != 0) {
            result = report_path("Could not create directory", destination);
        } else if (created > 0) {
            ustr_free(context->created_destination);
            context->created_destination = kept;
            context->created_destination_levels = created;
            kept = NULL;
        }
        ustr_free(kept);
    }
    context->destination_result = result;
    return result;
}

/* Looks up each level of the anchor's own directory, refusing a link or a
   file where a directory belongs, and makes the missing ones. */
static int prepare_levels(payload_group_entry* anchor, const ustr_t* destination)
{
    ustr_t* path = group_path(destination, anchor);
    if (!path)
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    const uint32_t mode = (anchor->record.mode & DIRECTORY_MODE_MASK) | DIRECTORY_MODE_OWNER;
    const int full = ustr_length(path);
    int result = PAYLOAD_OK;
    int created = 0;
    int deepest = full; /* where the deepest level made ends */
    for (int i = full - ustr_length(anchor->own); i <= full && result == PAYLOAD_OK; ++i) {
        if (i < full && path->buffer[i] != '\\')
            continue;
        const char kept = path->buffer[i];
        path->buffer[i] = 0;
        ++directory_operations;
        /* Below a level made just now nothing can exist yet. */
        const int kind = created ? HOSTFS_ABSENT : path_kind(path);
        if (kind == HOSTFS_ABSENT) {
            if (path_mkdir_one(path, mode) != 0) {
                result = report_path("Could not create directory", path);
            } else {
                ++created;
                deepest = i;
            }
        } else if (kind == HOSTFS_LINK) {
            result = report_path("Payload directory is a symbolic link", path);
        } else if (kind != HOSTFS_DIRECTORY) {
            result = report_path(kind < 0 ? "Could not create directory" : "Payload directory is not a directory", path);
        }
        path->buffer[i] = kept;
    }
    if (created > 0) {
        static unsigned sequence;
        /* Only the levels made are remembered when a deeper one failed. */
        path->buffer[deepest] = 0;
        forget_directory(anchor);
        anchor->created_path = path;
        anchor->created_levels = created;
        anchor->created_sequence = ++sequence;
        anchor->record.flags |= PAYLOAD_FLAG_CREATED;
        path = NULL;
    }
    ustr_free(path);
    return result;
}

/* Makes the directories of a placed group ready: its anchor and every
   anchor above it that this unpack has not made ready yet, highest first. */
static int prepare_group(payload_context* context, payload_group_entry* group, ustr_t* destination)
{
    const int result = prepare_destination(context, destination);
    payload_group_entry* anchor = group->resolve_state == RESOLVE_PLACED ? group->anchor : NULL;
    if (result != PAYLOAD_OK || !anchor)
        return result;
    payload_group_entry* top = NULL;
    for (payload_group_entry* a = anchor; a && a->ready_pass != context->unpack_pass; a = a->above) {
        a->link = top;
        top = a;
    }
    for (payload_group_entry* a = top; a;) {
        payload_group_entry* next = a->link;
        a->link = NULL;
        a->ready_pass = context->unpack_pass;
        /* A failure above was reported there already. */
        a->ready_result = a->above && a->above->ready_result != PAYLOAD_OK ? PAYLOAD_ERROR_REPORTED
                                                                             : prepare_levels(a, destination);
        a = next;
    }
    return anchor->ready_result;
}

/* ---- the directory chain ------------------------------------------------ */

int payload_make_group_dirs(payload_context* context, payload_group_entry* group, ustr_t* path, int create)
{
    resolve_group(context, group);
    int result = report_placement(group);
    if (result == PAYLOAD_OK && create)
        result = prepare_group(context, group, path);
    if (result != PAYLOAD_OK)
        return result;
    /* A group whose parent is missing lands in the path itself. */
    const payload_group_entry* anchor = group->resolve_state == RESOLVE_PLACED ? group->anchor : NULL;
    if (!append_chain(path, anchor))
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    return PAYLOAD_OK;
}

static int layout_kind(int state)
{
    switch (state) {
    case RESOLVE_PLACED:
        return PAYLOAD_LAYOUT_PLACED;
    case RESOLVE_ORPHAN:
        return PAYLOAD_LAYOUT_MISSING_PARENT;
    case RESOLVE_UNSAFE:
        return PAYLOAD_LAYOUT_UNSAFE;
    case RESOLVE_CYCLE:
        return PAYLOAD_LAYOUT_CYCLE;
    case RESOLVE_TOO_LONG:
        return PAYLOAD_LAYOUT_TOO_DEEP;
    default:
        return PAYLOAD_LAYOUT_NO_MEMORY;
    }
}

static int describe_layout(const payload_group_entry* group, payload_group_layout* layout)
{
    layout->kind = layout_kind(group->resolve_state);
    if (layout->kind == PAYLOAD_LAYOUT_PLACED) {
        layout->directory = ustr_new();
        if (!layout->directory || !append_chain(layout->directory, group->anchor))
            layout->kind = PAYLOAD_LAYOUT_NO_MEMORY;
        return layout->kind;
    }
    const payload_group_entry* culprit = group->culprit ? group->culprit : group;
    layout->culprit = field_text(culprit->record.name, PAYLOAD_NAME_FIELD, USTR_ENC_UTF8);
    if (layout->kind == PAYLOAD_LAYOUT_MISSING_PARENT)
        layout->parent = field_text(culprit->record.parent, PAYLOAD_NAME_FIELD, USTR_ENC_ASCII);
    return layout->kind;
}

int payload_check_group(payload_context* context, const ustr_t* name, payload_group_layout* layout)
{
    memset(layout, 0, sizeof *layout);
    payload_group_entry* group = payload_find_group(context, name);
    if (!group)
        return layout->kind = PAYLOAD_LAYOUT_NO_GROUP;
    resolve_group(context, group);
    return describe_layout(group, layout);
}

void payload_group_layout_free(payload_group_layout* layout)
{
    if (!layout)
        return;
    ustr_free(layout->directory);
    ustr_free(layout->culprit);
    ustr_free(layout->parent);
    memset(layout, 0, sizeof *layout);
}

/* ---- target paths ------------------------------------------------------- */

static int member_target(payload_context* context, const payload_file_record* record, const ustr_t* destination,
                         int create, ustr_t** out)
{
    *out = NULL;
    ustr_t* path = destination ? ustr_dup(destination) : ustr_new();
    if (!path)
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    path_to_backslashes(path);

    ustr_t* group_name = field_text(record->group, PAYLOAD_NAME_FIELD, USTR_ENC_UTF8);
    if (!group_name) {
        ustr_free(path);
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    }
    payload_group_entry* group = payload_find_group(context, group_name);
    ustr_free(group_name);
    /* A member without its group lands in the destination itself. */
    int result = PAYLOAD_OK;
    if (group)
        result = payload_make_group_dirs(context, group, path, create);
    else if (create)
        result = prepare_destination(context, path);

    ustr_t* name = field_text(record->source, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
    path_to_backslashes(name);
    ustr_t* file = path_tail(name);
    ustr_free(name);
    const char* file_text = file && file->buffer ? file->buffer : "";
    payload_notify(context, 0, "filename tail:%s", file_text);
    if (result == PAYLOAD_OK && !file)
        result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    if (result == PAYLOAD_OK && !payload_file_name_is_safe(file))
        result = payload_log(PAYLOAD_LOG_ERROR, "Payload file name is not safe: \"%s\"", file_text);
    if (result == PAYLOAD_OK && !join_part(path, file))
        result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory building a payload path");
    if (result == PAYLOAD_OK) {
        *out = path;
        path = NULL;
    }
    ustr_free(path);
    ustr_free(file);
    return result;
}

int payload_destination_path(payload_context* context, const payload_file_record* record,
                             const ustr_t* destination, int create, ustr_t** out)
{
    if (create)
        context->unpack_pass += 1;
    return member_target(context, record, destination, create, out);
}

int payload_member_target(payload_context* context, const ustr_t* key, const ustr_t* destination, ustr_t** path)
{
    *path = NULL;
    const payload_file_record* record = payload_find_file_record(context, key);
    if (!record)
        return PAYLOAD_NOT_FOUND;
    return payload_destination_path(context, record, destination, 0, path);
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

static ustr_t* member_key(const payload_file_record* record)
{
    return field_text(record->name, PAYLOAD_NAME_FIELD, USTR_ENC_ASCII);
}

/* The mark of a member whose file this context makes, set before the file
   is written so that memory never runs out between making a file and
   remembering it, and taken back when the write fails. The mark stays
   through later unpacks that find the file there. */
typedef struct member_mark {
    ustr_t* key;
    ustr_t* previous; /* the mark for another place that this one replaced */
    int had_flag;
} member_mark;

static int mark_created(payload_context* context, payload_file_record* record, const ustr_t* target,
                        member_mark* mark)
{
    mark->key = member_key(record);
    mark->previous = NULL;
    mark->had_flag = record->flags & PAYLOAD_FLAG_CREATED;
    ustr_t* path = ustr_dup(target);
    void* previous = NULL;
    if (mark->key && path && map_exchange(context->created_files, mark->key, path, &previous)) {
        mark->previous = previous;
        record->flags |= PAYLOAD_FLAG_CREATED;
        return PAYLOAD_OK;
    }
    ustr_free(path);
    ustr_free(mark->key);
    mark->key = NULL;
    return payload_log(PAYLOAD_LOG_ERROR, "Out of memory unpacking the payload");
}

static void keep_mark(member_mark* mark)
{
    ustr_free(mark->previous);
    ustr_free(mark->key);
}

/* Needs no memory: the key is in the map already. */
static void take_back_mark(payload_context* context, payload_file_record* record, member_mark* mark)
{
    void* ours = NULL;
    if (mark->previous) {
        map_exchange(context->created_files, mark->key, mark->previous, &ours);
    } else {
        ours = map_value(context->created_files, mark->key);
        map_remove(context->created_files, mark->key);
    }
    ustr_free(ours);
    if (!mark->had_flag)
        record->flags &= ~PAYLOAD_FLAG_CREATED;
    ustr_free(mark->key);
}

static int open_target(const ustr_t* target, FILE* archive, hostfs_replacement* replacement, int* existed)
{
    ustr_t* copy = ustr_dup(target);
    const int opened = copy ? path_replace_open(copy, archive, replacement, existed) : HOSTFS_REPLACE_FAILED;
    ustr_free(copy);
    switch (opened) {
    case HOSTFS_REPLACE_OK:
        return PAYLOAD_OK;
    case HOSTFS_REPLACE_SAME_FILE:
        return report_path("Payload member would overwrite the archive being unpacked", target);
    case HOSTFS_REPLACE_NOT_FILE:
        return report_path("Could not open output file for write (a link or not a plain file is there)", target);
    default:
        return report_path("Could not open output file for write", target);
    }
}

/* Copies the member's bytes into the new file and puts it in place. */
static int copy_member(const payload_file_record* record, FILE* stream, hostfs_replacement* replacement)
{
    int result = PAYLOAD_OK;
    const int copied = hostfs_copy_range(stream, record->data_offset, replacement->stream, record->data_size);
    if (copied == HOSTFS_COPY_READ_ERROR)
        result = payload_log(PAYLOAD_LOG_ERROR, "error copying file: 0X%08X\n", 0);
    else if (copied != HOSTFS_COPY_OK)
        result = payload_log(PAYLOAD_LOG_ERROR, "error writing to file during copy: 0X%08X\n", 0);
    if (result != PAYLOAD_OK)
        hostfs_replace_abandon(replacement);
    else if (hostfs_replace_commit(replacement) != 0)
        result = payload_log(PAYLOAD_LOG_ERROR, "error writing to file during copy: 0X%08X\n", 0);
    return result;
}

static int extract_record(payload_context* context, payload_file_record* record, const ustr_t* destination,
                          FILE* stream)
{
    ustr_t* target;
    int result = member_target(context, record, destination, 1, &target);
    if (result != PAYLOAD_OK)
        return result;
    ustr_t* source = field_text(record->source, PAYLOAD_PATH_FIELD, USTR_ENC_ASCII);
    payload_notify(context, 0, "payload unpacking file: %s to %s", source && source->buffer ? source->buffer : "",
                   target->buffer);
    ustr_free(source);

    hostfs_replacement replacement;
    int existed = 0;
    result = open_target(target, stream, &replacement, &existed);
    member_mark mark = { NULL, NULL, 0 };
    const int marking = result == PAYLOAD_OK && !existed;
    if (marking && (result = mark_created(context, record, target, &mark)) != PAYLOAD_OK)
        hostfs_replace_abandon(&replacement);
    else if (result == PAYLOAD_OK)
        result = copy_member(record, stream, &replacement);
    if (marking && mark.key) {
        if (result == PAYLOAD_OK)
            keep_mark(&mark);
        else
            take_back_mark(context, record, &mark);
    }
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
    context->unpack_pass += 1;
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
    context->unpack_pass += 1;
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

/* Deletes the member's file when this context made it at this place; a
   mark for another place stays for a cleanup there. */
static void clean_member(payload_context* context, payload_file_record* record, const ustr_t* destination)
{
    if (!(record->flags & PAYLOAD_FLAG_CREATED))
        return;
    ustr_t* key = member_key(record);
    ustr_t* created = key ? map_value(context->created_files, key) : NULL;
    ustr_t* target = NULL;
    if (created && member_target(context, record, destination, 0, &target) == PAYLOAD_OK
        && ustr_compare(target, created) == 0) {
        path_unlink(target);
        map_remove(context->created_files, key);
        ustr_free(created);
        record->flags &= ~PAYLOAD_FLAG_CREATED;
    } else if (!created) {
        record->flags &= ~PAYLOAD_FLAG_CREATED;
    }
    ustr_free(target);
    ustr_free(key);
}

/* Whether part is path itself or one of the directories above it. */
static int lies_within(const ustr_t* part, const ustr_t* path)
{
    const int length = ustr_length(part);
    const int full = ustr_length(path);
    return length > 0 && length <= full && memcmp(part->buffer, path->buffer, (size_t)length) == 0
        && (length == full || path->buffer[length] == '\\');
}

static void clean_group_directory(payload_context* context, payload_group_entry* group, const ustr_t* destination)
{
    if (!(group->record.flags & PAYLOAD_FLAG_CREATED) || !group->created_path)
        return;
    resolve_group(context, group);
    if (group->resolve_state != RESOLVE_PLACED || group->anchor != group)
        return;
    ustr_t* path = group_path(destination, group);
    if (path && lies_within(group->created_path, path)) {
        ustr_copy(group->created_path, path);
        if (ustr_compare(path, group->created_path) == 0) {
            remove_levels(path, group->created_levels);
            forget_directory(group);
        }
    }
    ustr_free(path);
}

/* The destination goes last, and only when unpacking made it and it is
   empty again. */
static void clean_destination(payload_context* context, const ustr_t* destination)
{
    if (!context->created_destination || ustr_compare(context->created_destination, destination) != 0)
        return;
    ustr_t* path = ustr_dup(destination);
    if (path && remove_levels(path, context->created_destination_levels) > 0) {
        ustr_free(context->created_destination);
        context->created_destination = NULL;
        context->created_destination_levels = 0;
    }
    ustr_free(path);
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
        clean_destination(context, target);
    } else {
        payload_group_entry* group = payload_find_group(context, name);
        if (group) {
            for (map_node* node = map_first(context->files); node; node = map_next(context->files, node)) {
                payload_file_record* member = node->value;
                if (same_field(member->group, group->record.name, PAYLOAD_NAME_FIELD))
                    clean_member(context, member, target);
            }
            clean_group_directory(context, group, target);
            clean_destination(context, target);
        }
    }
    ustr_free(target);
    return PAYLOAD_OK;
}
