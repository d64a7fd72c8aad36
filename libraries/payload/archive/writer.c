/* Writing an archive: the stub, the members' bytes, the file and group
 * records, the custom data and the trailer, into a temporary file beside the
 * output that replaces the output only when everything was written, so a
 * failure never leaves a partial archive. The stub's offset marker is found
 * while the stub is copied and set to the trailer's position afterwards.
 * Names and paths that do not fit their fields, and archives whose offsets
 * would not fit 31 bits, are refused rather than cut. */
#define _GNU_SOURCE
#include "context.h"

#include "marker.h"
#include "memmanage.h"
#include "path.h"
#include "strmap.h"

#include <string.h>

#define COPY_CHUNK 65536
#define ARCHIVE_LIMIT INT32_MAX

/* ---- records ------------------------------------------------------------ */

/* Stores text as UTF-8 in a fixed field; 0 when it does not fit (the field
   then stays empty). */
static int store_text(char* field, int width, const ustr_t* text)
{
    memset(field, 0, (size_t)width);
    if (ustr_is_empty(text))
        return 1;
    int size = width;
    return ustr_to_buffer(text, field, &size, USTR_ENC_UTF8) > 0;
}

/* The most a field of width bytes takes: ustr_to_buffer wants the measured
   size and one byte more, and a text measured from its own storage
   measures its byte length and 2. */
static int most_bytes(int width)
{
    return width - 3;
}

int payload_name_most(void)
{
    return most_bytes(PAYLOAD_NAME_FIELD);
}

int payload_path_most(void)
{
    return most_bytes(PAYLOAD_PATH_FIELD);
}

static int fits(const ustr_t* text, int width)
{
    char field[PAYLOAD_PATH_FIELD];
    return store_text(field, width, text);
}

static const char* text_of(const ustr_t* text)
{
    return text && text->buffer ? text->buffer : "";
}

static int too_long(const ustr_t* text, int width)
{
    return payload_log(PAYLOAD_LOG_ERROR, "Payload %s is too long (at most %d bytes): %s",
                       width == PAYLOAD_NAME_FIELD ? "name" : "path", most_bytes(width), text_of(text));
}

int payload_add_group(payload_context* context, const ustr_t* name, const ustr_t* directory, const ustr_t* parent,
                      int mode, int flags)
{
    if (!context)
        return PAYLOAD_ERROR_REPORTED;
    ustr_t* key = name ? ustr_dup(name) : ustr_new_ascii("");
    if (map_contains(context->groups, key)) {
        ustr_free(key);
        return PAYLOAD_DUPLICATE;
    }
    payload_group_entry* entry = mem_allocate(sizeof(payload_group_entry));
    int result = entry ? PAYLOAD_OK : payload_log(PAYLOAD_LOG_ERROR, "Out of memory adding a payload group");
    if (result == PAYLOAD_OK) {
        payload_group_record* record = &entry->record;
        record->record_size = PAYLOAD_GROUP_RECORD_SIZE;
        record->version_major = PAYLOAD_VERSION_MAJOR;
        record->version_minor = PAYLOAD_VERSION_MINOR;
        record->mode = mode ? (uint32_t)mode : PAYLOAD_DEFAULT_GROUP_MODE;
        record->flags = flags;
        if (!store_text(record->name, PAYLOAD_NAME_FIELD, key))
            result = too_long(key, PAYLOAD_NAME_FIELD);
        else if (!store_text(record->directory, PAYLOAD_PATH_FIELD, directory))
            result = too_long(directory, PAYLOAD_PATH_FIELD);
        else if (!store_text(record->parent, PAYLOAD_NAME_FIELD, parent))
            result = too_long(parent, PAYLOAD_NAME_FIELD);
        else if (!map_insert(context->groups, key, entry))
            result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory adding a payload group");
    }
    if (result == PAYLOAD_OK)
        context->layout_generation += 1;
    if (result != PAYLOAD_OK)
        mem_free(entry);
    ustr_free(key);
    return result;
}

int payload_add_file(payload_context* context, const ustr_t* key, const ustr_t* source, const ustr_t* group,
                     int flags)
{
    if (!context)
        return PAYLOAD_ERROR_REPORTED;
    ustr_t* group_name = ustr_is_empty(group) ? ustr_new_ascii("default") : ustr_dup(group);
    const ustr_t* source_path = ustr_is_empty(source) ? key : source;
    int result = PAYLOAD_OK;
    if (!fits(key, PAYLOAD_NAME_FIELD))
        result = too_long(key, PAYLOAD_NAME_FIELD);
    else if (!fits(source_path, PAYLOAD_PATH_FIELD))
        result = too_long(source_path, PAYLOAD_PATH_FIELD);
    else if (!fits(group_name, PAYLOAD_NAME_FIELD))
        result = too_long(group_name, PAYLOAD_NAME_FIELD);
    else if (!payload_find_group(context, group_name))
        result = payload_add_group(context, group_name, NULL, NULL, 0, 0);
    if (result == PAYLOAD_OK && map_contains(context->files, key))
        result = PAYLOAD_DUPLICATE;
    if (result == PAYLOAD_OK) {
        payload_file_record* record = mem_allocate(sizeof(payload_file_record));
        if (record) {
            record->record_size = PAYLOAD_FILE_RECORD_SIZE;
            record->version_major = PAYLOAD_VERSION_MAJOR;
            record->version_minor = PAYLOAD_VERSION_MINOR;
            record->flags = flags;
            store_text(record->name, PAYLOAD_NAME_FIELD, key);
            store_text(record->group, PAYLOAD_NAME_FIELD, group_name);
            store_text(record->source, PAYLOAD_PATH_FIELD, source_path);
        }
        if (!record || !map_insert(context->files, key, record)) {
            mem_free(record);
            result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory adding a payload file");
        }
    }
    ustr_free(group_name);
    return result;
}

/* ---- setters ------------------------------------------------------------ */

void payload_set_str(ustr_t** field, const ustr_t* value)
{
    if (!field)
        return;
    if (!*field)
        *field = ustr_new();
    if (!*field)
        return;
    if (!value || !value->buffer)
        ustr_set_utf8(*field, "");
    else
        ustr_copy(value, *field);
}

void payload_set_str_ascii(ustr_t** field, const char* value)
{
    if (!field)
        return;
    if (!*field)
        *field = ustr_new();
    if (*field)
        ustr_set_ascii(*field, value);
}

void payload_set_str_utf8(ustr_t** field, const char* value)
{
    if (!field)
        return;
    if (!*field)
        *field = ustr_new();
    if (*field)
        ustr_set_utf8(*field, value);
}

void payload_set_stub(payload_context* context, const ustr_t* name)
{
    if (context)
        payload_set_str(&context->stub, name);
}

void payload_set_search_path(payload_context* context, const ustr_t* paths)
{
    if (context)
        payload_set_str(&context->search_path, paths);
}

void payload_set_group_value(payload_context* context, const ustr_t* group, const ustr_t* value)
{
    if (!context)
        return;
    if (ustr_is_empty(group)) {
        payload_set_str(&context->value, value);
        return;
    }
    payload_group_entry* entry = payload_find_group(context, group);
    if (!entry)
        return;
    memset(entry->record.value, 0, sizeof entry->record.value);
    const int length = ustr_length(value);
    memcpy(entry->record.value, text_of(value),
           (size_t)(length < PAYLOAD_PATH_FIELD ? length : PAYLOAD_PATH_FIELD));
}

void payload_set_trailer_magic(payload_context* context)
{
    if (!context)
        return;
    if (!context->trailer && !(context->trailer = mem_allocate(sizeof(payload_trailer))))
        return;
    if (ustr_length(context->magic) > PAYLOAD_MAGIC_MAX)
        return;
    char* ascii = ustr_to_ascii(context->magic);
    memset(context->trailer->magic, 0, PAYLOAD_MAGIC_FIELD);
    if (ascii)
        memcpy(context->trailer->magic, ascii, strnlen(ascii, PAYLOAD_MAGIC_MAX));
    mem_free(ascii);
}

/* ---- source search ------------------------------------------------------ */

static int exists(const ustr_t* path)
{
    ustr_t* copy = ustr_dup(path);
    const int found = copy && path_exists(copy);
    ustr_free(copy);
    return found;
}

int payload_find_file(const ustr_t* name, const ustr_t* search_path, ustr_t** found)
{
    *found = NULL;
    if (ustr_is_empty(search_path)) {
        if (!exists(name))
            return PAYLOAD_NOT_FOUND;
        *found = ustr_dup(name);
        return PAYLOAD_OK;
    }
    ustr_t* rest = ustr_dup(search_path);
    while (!ustr_is_empty(rest)) {
        ustr_t* directory = ustr_split_head(rest, ";");
        ustr_t* candidate = NULL;
        if (!ustr_is_empty(directory)) {
            candidate = ustr_dup(directory);
            path_join(candidate, name);
            if (!exists(candidate)) {
                ustr_free(candidate);
                candidate = NULL;
            }
        }
        if (!candidate && exists(name))
            candidate = ustr_dup(name);
        ustr_free(directory);
        if (candidate) {
            ustr_free(rest);
            *found = candidate;
            return PAYLOAD_OK;
        }
    }
    ustr_free(rest);
    return PAYLOAD_NOT_FOUND;
}

/* ---- copying ------------------------------------------------------------ */

/* Answers the bytes copied, -1 after reporting an error. */
static int64_t copy_stream(FILE* input, FILE* output, int64_t length, payload_chunk_callback callback, void* user)
{
    char* chunk = mem_allocate(COPY_CHUNK);
    if (!chunk)
        return -1;
    int64_t copied = 0;
    int64_t result = 0;
    while (length == 0 || copied < length) {
        size_t wanted = COPY_CHUNK;
        if (length && length - copied < COPY_CHUNK)
            wanted = (size_t)(length - copied);
        const size_t got = fread(chunk, 1, wanted, input);
        if (got == 0) {
            if (ferror(input)) {
                payload_log(PAYLOAD_LOG_ERROR, "error copying file: 0X%08X\n", 0);
                result = -1;
            }
            break;
        }
        if (callback)
            callback(chunk, (int)got, user);
        if (fwrite(chunk, 1, got, output) != got) {
            payload_log(PAYLOAD_LOG_ERROR, "error writing to file during copy: 0X%08X\n", 0);
            result = -1;
            break;
        }
        copied += (int64_t)got;
    }
    mem_free(chunk);
    return result < 0 ? -1 : copied;
}

int64_t payload_copy_stream_with(FILE* input, FILE* output, int64_t length, payload_chunk_callback callback,
                                 void* user)
{
    if (!input || !output || length < 0)
        return 0;
    const int64_t copied = copy_stream(input, output, length, callback, user);
    return copied < 0 ? 0 : copied;
}

int64_t payload_copy_stream(FILE* input, FILE* output, int64_t length)
{
    return payload_copy_stream_with(input, output, length, NULL, NULL);
}

/* ---- the offset marker in the stub -------------------------------------- */

/* Looks for the writer's own marker field, all 48 bytes of it, in the stub
   while it is copied, also across chunk boundaries. Matching the whole field
   guarantees that the new digits fit where the old ones were. */
typedef struct payload_marker_state {
    char marker[PAYLOAD_MARKER_SIZE];
    char* window;  /* the tail of the previous chunk, then the current chunk */
    int tail;      /* bytes of the previous chunk kept at the window's start */
    int64_t base;  /* stub position of the current chunk's first byte */
    int64_t found; /* stub position of the marker field, -1 while searching */
} payload_marker_state;

static void search_marker(char* chunk, int count, void* user)
{
    payload_marker_state* state = user;
    if (state->found < 0 && state->window) {
        memcpy(state->window + state->tail, chunk, (size_t)count);
        const int size = state->tail + count;
        const char* hit = memmem(state->window, (size_t)size, state->marker, PAYLOAD_MARKER_SIZE);
        if (hit) {
            state->found = state->base - state->tail + (hit - state->window);
        } else {
            const int keep = size < PAYLOAD_MARKER_SIZE - 1 ? size : PAYLOAD_MARKER_SIZE - 1;
            memmove(state->window, state->window + size - keep, (size_t)keep);
            state->tail = keep;
        }
    }
    state->base += count;
}

/* Puts the trailer's position into the marker's digits, NUL-filling the
   rest of the field so that no tail of longer old digits remains. */
static int patch_marker(FILE* output, int64_t field, int64_t trailer)
{
    char digits[PAYLOAD_MARKER_SIZE - PAYLOAD_MARKER_PREFIX_LENGTH];
    memset(digits, 0, sizeof digits);
    snprintf(digits, sizeof digits, "%lld", (long long)trailer);
    return hostfs_seek(output, field + PAYLOAD_MARKER_PREFIX_LENGTH, SEEK_SET) == 0
        && fwrite(digits, 1, sizeof digits, output) == sizeof digits;
}

/* ---- writing ------------------------------------------------------------ */

typedef struct archive_writer {
    payload_context* context;
    FILE* output;
    int64_t position;
    payload_marker_state marker;
} archive_writer;

static int write_bytes(archive_writer* writer, const void* bytes, size_t size)
{
    if (size && fwrite(bytes, 1, size, writer->output) != size)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not write to the archive file");
    writer->position += (int64_t)size;
    return PAYLOAD_OK;
}

static int past_limit(int64_t position, const char* what)
{
    if (position <= ARCHIVE_LIMIT)
        return PAYLOAD_OK;
    return payload_log(PAYLOAD_LOG_ERROR, "Payload archive would exceed %d bytes at: %s", ARCHIVE_LIMIT, what);
}

static int copy_stub(archive_writer* writer)
{
    payload_context* context = writer->context;
    ustr_t* found = NULL;
    if (payload_find_file(context->stub, context->search_path, &found) != PAYLOAD_OK)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not find stub file: %s in path %s \n", text_of(context->stub),
                           text_of(context->search_path));
    FILE* stub = path_fopen(found, "rb");
    if (!stub) {
        const int result = payload_log(PAYLOAD_LOG_ERROR, "Could not open stub file for read : %s\n", found->buffer);
        ustr_free(found);
        return result;
    }
    int result = past_limit(hostfs_stream_size(stub), found->buffer);
    if (result == PAYLOAD_OK) {
        payload_marker_state* marker = &writer->marker;
        payload_marker_read(marker->marker);
        marker->window = mem_allocate(COPY_CHUNK + PAYLOAD_MARKER_SIZE);
        marker->found = -1;
        const int64_t copied = copy_stream(stub, writer->output, 0, search_marker, marker);
        mem_free(marker->window);
        marker->window = NULL;
        if (copied < 0)
            result = PAYLOAD_ERROR_REPORTED;
        else
            writer->position += copied;
        if (result == PAYLOAD_OK)
            result = past_limit(writer->position, found->buffer);
    }
    fclose(stub);
    ustr_free(found);
    return result;
}

static void prepare_records(payload_context* context)
{
    payload_trailer* trailer = context->trailer;
    memset(trailer, 0, sizeof *trailer);
    payload_set_trailer_magic(context);
    trailer->trailer_size = PAYLOAD_TRAILER_SIZE;
    trailer->version_major = PAYLOAD_VERSION_MAJOR;
    trailer->version_minor = PAYLOAD_VERSION_MINOR;
    trailer->file_count = map_count(context->files);
    trailer->group_count = map_count(context->groups);
    trailer->custom_data_size = context->custom_data ? context->custom_data_size : 0;
    for (map_node* node = map_first(context->groups); node; node = map_next(context->groups, node)) {
        payload_group_entry* group = node->value;
        group->record.first_file_offset = 0;
        group->record.file_count = 0;
        group->record.data_size = 0;
        group->last_member = NULL;
        group->last_index = 0;
    }
    for (map_node* node = map_first(context->files); node; node = map_next(context->files, node))
        ((payload_file_record*)node->value)->next_offset = 0;
}

static ustr_t* member_search_path(const payload_context* context, const payload_group_entry* group)
{
    ustr_t* search = ustr_dup(context->search_path);
    if (!search)
        search = ustr_new();
    ustr_t* directory = ustr_new_data(group->record.directory,
                                      payload_field_length(group->record.directory, PAYLOAD_PATH_FIELD), USTR_ENC_UTF8);
    if (!ustr_is_empty(directory)) {
        ustr_t* separator = ustr_new_ascii(";");
        ustr_append(search, separator);
        ustr_append(search, directory);
        ustr_free(separator);
    }
    ustr_free(directory);
    return search;
}

static int copy_member(archive_writer* writer, payload_file_record* record, payload_group_entry* group)
{
    ustr_t* search = member_search_path(writer->context, group);
    ustr_t* source = ustr_new_data(record->source, payload_field_length(record->source, PAYLOAD_PATH_FIELD),
                                   USTR_ENC_UTF8);
    ustr_t* found = NULL;
    int result = payload_find_file(source, search, &found);
    if (result != PAYLOAD_OK)
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not find payload file: %s\n", text_of(source));
    FILE* input = NULL;
    if (result == PAYLOAD_OK) {
        hostfs_status status = { 0, 0, 0 };
        path_stat(found, &status);
        record->mode = status.mode & 0xFFFFu;
        record->data_offset = (int32_t)writer->position;
        result = past_limit(writer->position + status.size, found->buffer);
    }
    if (result == PAYLOAD_OK && !(input = path_fopen(found, "rb")))
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not open payload file for read :%s\n", found->buffer);
    if (result == PAYLOAD_OK) {
        const int64_t copied = copy_stream(input, writer->output, 0, NULL, NULL);
        if (copied < 0)
            result = PAYLOAD_ERROR_REPORTED;
        else
            result = past_limit(writer->position + copied, found->buffer);
        if (result == PAYLOAD_OK) {
            record->data_size = (int32_t)copied;
            group->record.file_count += 1;
            group->record.data_size += (int32_t)copied;
            writer->context->trailer->data_size += (int32_t)copied;
            writer->position += copied;
        }
    }
    if (input)
        fclose(input);
    ustr_free(found);
    ustr_free(source);
    ustr_free(search);
    return result;
}

static int write_member_data(archive_writer* writer)
{
    payload_context* context = writer->context;
    int index = 0;
    for (map_node* node = map_first(context->files); node; node = map_next(context->files, node), ++index) {
        payload_file_record* record = node->value;
        ustr_t* group_name = ustr_new_data(record->group, payload_field_length(record->group, PAYLOAD_NAME_FIELD),
                                           USTR_ENC_UTF8);
        payload_group_entry* group = payload_find_group(context, group_name);
        int result = group ? PAYLOAD_OK
                           : payload_log(PAYLOAD_LOG_ERROR, "File contains invalid group name: %s\n", text_of(group_name));
        ustr_free(group_name);
        if (result == PAYLOAD_OK)
            result = copy_member(writer, record, group);
        if (result != PAYLOAD_OK)
            return result;
        /* Chain offsets count from the first file record until the records
           are written. */
        if (group->last_member)
            group->last_member->next_offset = index * PAYLOAD_FILE_RECORD_SIZE;
        else
            group->record.first_file_offset = index * PAYLOAD_FILE_RECORD_SIZE;
        group->last_member = record;
        group->last_index = index;
    }
    return PAYLOAD_OK;
}

static int write_directory(archive_writer* writer)
{
    payload_context* context = writer->context;
    payload_trailer* trailer = context->trailer;
    const int64_t files_start = writer->position;
    int result = past_limit(files_start + (int64_t)trailer->file_count * PAYLOAD_FILE_RECORD_SIZE
                                + (int64_t)trailer->group_count * PAYLOAD_GROUP_RECORD_SIZE
                                + trailer->custom_data_size,
                            "the directory");
    for (map_node* node = map_first(context->files); node && result == PAYLOAD_OK;
         node = map_next(context->files, node)) {
        payload_file_record* record = node->value;
        if (record->next_offset != 0)
            record->next_offset = (int32_t)(files_start + record->next_offset - writer->position);
        unsigned char bytes[PAYLOAD_FILE_RECORD_SIZE];
        payload_file_record_encode(record, bytes);
        result = write_bytes(writer, bytes, sizeof bytes);
    }
    const int64_t groups_start = writer->position;
    int remaining = trailer->group_count;
    for (map_node* node = map_first(context->groups); node && result == PAYLOAD_OK;
         node = map_next(context->groups, node)) {
        payload_group_record* record = &((payload_group_entry*)node->value)->record;
        record->first_file_offset += (int32_t)(files_start - writer->position);
        record->next_offset = --remaining > 0 ? PAYLOAD_GROUP_RECORD_SIZE : 0;
        unsigned char bytes[PAYLOAD_GROUP_RECORD_SIZE];
        payload_group_record_encode(record, bytes);
        result = write_bytes(writer, bytes, sizeof bytes);
    }
    const int64_t custom_start = writer->position;
    if (result == PAYLOAD_OK)
        result = write_bytes(writer, context->custom_data, (size_t)trailer->custom_data_size);
    if (result == PAYLOAD_OK) {
        const int64_t position = writer->position;
        trailer->group_offset = (int32_t)(groups_start - position);
        trailer->custom_data_offset = (int32_t)(custom_start - position);
        trailer->directory_size = (int32_t)(position - files_start);
        unsigned char bytes[PAYLOAD_TRAILER_SIZE];
        payload_trailer_encode(trailer, bytes);
        result = write_bytes(writer, bytes, sizeof bytes);
        writer->position = position;
    }
    return result;
}

static int write_archive(archive_writer* writer)
{
    payload_context* context = writer->context;
    if (!context->trailer && !(context->trailer = mem_allocate(sizeof(payload_trailer))))
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory writing the archive");
    int result = copy_stub(writer);
    if (result == PAYLOAD_OK) {
        prepare_records(context);
        result = write_member_data(writer);
    }
    if (result == PAYLOAD_OK)
        result = write_directory(writer);
    if (result == PAYLOAD_OK && writer->marker.found >= 0
        && !patch_marker(writer->output, writer->marker.found, writer->position))
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not write to the archive file");
    return result;
}

int payload_write(payload_context* context, const ustr_t* path)
{
    if (!context)
        return PAYLOAD_ERROR_REPORTED;
    if (ustr_length(context->magic) > PAYLOAD_MAGIC_MAX)
        return payload_log(PAYLOAD_LOG_ERROR, "Payload magic is longer than %d characters: %s", PAYLOAD_MAGIC_MAX,
                           text_of(context->magic));
    ustr_t* output = ustr_dup(path);
    ustr_t* temporary = ustr_dup(path);
    ustr_t* suffix = ustr_new_ascii(".tmp");
    ustr_append(temporary, suffix);
    ustr_free(suffix);

    archive_writer writer;
    memset(&writer, 0, sizeof writer);
    writer.context = context;
    writer.marker.found = -1;
    writer.output = ustr_is_empty(path) ? NULL : path_fopen(temporary, "wb");
    int result;
    if (!writer.output) {
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not open temp file for write: %s\n", text_of(temporary));
    } else {
        result = write_archive(&writer);
        if (fclose(writer.output) != 0 && result == PAYLOAD_OK)
            result = payload_log(PAYLOAD_LOG_ERROR, "Could not write to the archive file");
        if (result == PAYLOAD_OK) {
            ustr_t* stub = NULL;
            if (payload_find_file(context->stub, context->search_path, &stub) == PAYLOAD_OK)
                path_copy_mode(stub, temporary);
            ustr_free(stub);
            if (path_rename(temporary, output) != 0)
                result = payload_log(PAYLOAD_LOG_ERROR, "Could not open output file for write: %s\n", text_of(output));
        }
        if (result != PAYLOAD_OK)
            path_unlink(temporary);
    }
    ustr_free(temporary);
    ustr_free(output);
    return result;
}

/* ---- custom data rewrite ------------------------------------------------ */

int payload_write_custom_data_stream(payload_context* context, FILE* stream)
{
    if (!context || !stream)
        return PAYLOAD_NO_TRAILER;
    unsigned char bytes[PAYLOAD_TRAILER_SIZE];
    if (hostfs_seek(stream, 0, SEEK_END) != 0)
        return PAYLOAD_NO_TRAILER;
    const int64_t size = hostfs_tell(stream);
    if (size < PAYLOAD_TRAILER_SIZE || hostfs_seek(stream, size - PAYLOAD_TRAILER_SIZE, SEEK_SET) != 0
        || fread(bytes, 1, sizeof bytes, stream) != sizeof bytes)
        return PAYLOAD_NO_TRAILER;
    payload_trailer trailer;
    payload_trailer_decode(&trailer, bytes);
    /* Only an archive of this magic with a sound area is written into: the
       area's place comes from the file itself. */
    const int magic_length = ustr_length(context->magic);
    if (magic_length > PAYLOAD_MAGIC_MAX || payload_field_length(trailer.magic, PAYLOAD_MAGIC_FIELD) != magic_length
        || memcmp(trailer.magic, text_of(context->magic), (size_t)magic_length) != 0
        || trailer.custom_data_size < 0 || trailer.directory_size < trailer.custom_data_size
        || trailer.directory_size > size - PAYLOAD_TRAILER_SIZE)
        return PAYLOAD_NO_TRAILER;
    const int wanted = context->custom_data ? context->custom_data_size : 0;
    if (trailer.custom_data_size < wanted)
        return payload_log(PAYLOAD_LOG_ERROR, "File custom data area is too small");
    if (hostfs_seek(stream, size - PAYLOAD_TRAILER_SIZE - trailer.custom_data_size, SEEK_SET) != 0)
        return PAYLOAD_NO_TRAILER;
    if ((wanted && fwrite(context->custom_data, 1, (size_t)wanted, stream) != (size_t)wanted) || fflush(stream) != 0)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not write the custom data");
    return PAYLOAD_OK;
}

int payload_write_custom_data(payload_context* context, const ustr_t* path)
{
    ustr_t* file = ustr_dup(path);
    FILE* stream = file ? path_fopen(file, "r+b") : NULL;
    ustr_free(file);
    if (!stream)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not open file");
    const int result = payload_write_custom_data_stream(context, stream);
    if (fclose(stream) != 0 && result == PAYLOAD_OK)
        return payload_log(PAYLOAD_LOG_ERROR, "Could not write the custom data");
    return result;
}
