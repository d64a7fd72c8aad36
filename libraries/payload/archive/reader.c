/* Reading an archive: finding the trailer, loading the directory into the
 * context's maps and reading single members. Nothing read from the file is
 * trusted: sizes, counts and chain offsets are checked against the
 * directory block and the file before they are used, so that a damaged or
 * hostile archive is refused instead of read outside its bounds. */
#include "context.h"

#include "marker.h"
#include "memmanage.h"
#include "path.h"
#include "strmap.h"

#include <stdlib.h>
#include <string.h>

/* Room for a name field converted to UTF-8, terminators included; the
   conversion at most doubles the bytes, this leaves a wide margin. */
#define KEY_STORAGE (PAYLOAD_NAME_FIELD * 2 + 16)

static int magic_matches(const payload_context* context, const payload_trailer* trailer)
{
    const int length = ustr_length(context->magic);
    if (length > PAYLOAD_MAGIC_MAX)
        return 0;
    return payload_field_length(trailer->magic, PAYLOAD_MAGIC_FIELD) == length
        && memcmp(trailer->magic, length ? context->magic->buffer : "", (size_t)length) == 0;
}

static int read_trailer_at(payload_context* context, FILE* stream, int64_t position)
{
    unsigned char bytes[PAYLOAD_TRAILER_SIZE];
    if (hostfs_seek(stream, position, SEEK_SET) != 0 || fread(bytes, 1, sizeof bytes, stream) != sizeof bytes)
        return 0;
    payload_trailer_decode(context->trailer, bytes);
    return 1;
}

int payload_find_trailer(payload_context* context, FILE* stream, int64_t* position)
{
    if (!context || !stream)
        return PAYLOAD_NO_TRAILER;
    if (!context->trailer && !(context->trailer = mem_allocate(sizeof(payload_trailer))))
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload trailer");
    if (hostfs_seek(stream, 0, SEEK_END) != 0)
        return PAYLOAD_NO_TRAILER;
    const int64_t size = hostfs_tell(stream);
    if (size < PAYLOAD_TRAILER_SIZE || !read_trailer_at(context, stream, size - PAYLOAD_TRAILER_SIZE))
        return PAYLOAD_NO_TRAILER;
    if (magic_matches(context, context->trailer)) {
        *position = size - PAYLOAD_TRAILER_SIZE;
        return PAYLOAD_OK;
    }
    const int64_t marked = payload_marker_position();
    if (marked >= 1 && marked <= size - PAYLOAD_TRAILER_SIZE && read_trailer_at(context, stream, marked)
        && magic_matches(context, context->trailer)) {
        *position = marked;
        return PAYLOAD_OK;
    }
    return PAYLOAD_NO_TRAILER;
}

/* A name field as a key text in caller-provided storage (no allocation);
   the capacity is set to the text's own size so that copies stay small. */
static ustr_t* field_key(ustr_t* key, char storage[KEY_STORAGE], const char* field, int encoding)
{
    key->buffer = storage;
    key->capacity = KEY_STORAGE;
    ustr_set_data(key, field, payload_field_length(field, PAYLOAD_NAME_FIELD), encoding);
    key->capacity = ustr_length(key) + 1;
    return key;
}

/* A member's key: its name field read as ASCII (bytes of 0x80 and above
   become "?"), built in one pass with both hashes of the string maps. This
   runs once per member of every archive opened, hence the care. */
static ustr_t* member_key(ustr_t* key, char storage[KEY_STORAGE], const char* field, uint32_t* bucket_hash,
                          uint32_t* lookup_hash)
{
    int length = 0;
    for (; length < PAYLOAD_NAME_FIELD && field[length]; ++length) {
        const unsigned char c = (unsigned char)field[length];
        storage[length] = (char)(c < 0x80 ? c : '?');
    }
    storage[length] = 0;
    key->buffer = storage;
    key->capacity = length + 1;
    *bucket_hash = strmap_hash_bytes(storage, length);
    *lookup_hash = strmap_lookup_hash_bytes(storage, length);
    return key;
}

typedef struct directory_reader {
    payload_context* context;
    unsigned char* block;
    unsigned char* taken;    /* per file record slot of the block: in use */
    int64_t records_end;     /* block offset where the custom data starts */
    int64_t directory_start; /* file position of the block */
    int64_t files_left;      /* members that the trailer still allows */
} directory_reader;

static int damaged(const char* what)
{
    return payload_log(PAYLOAD_LOG_ERROR, "Payload directory is damaged: %s", what);
}

static int record_inside(const directory_reader* reader, int64_t offset, int size)
{
    return offset >= 0 && offset + size <= reader->records_end;
}

/* The record at a block offset, used where it lies in the block (decoded
   in place). The writer lays the file records out one after another from
   the start of the directory, so a record anywhere else is damage, and so
   is a chain that reaches a record a second time: it would make one record
   count as many members. */
static int take_file_record(directory_reader* reader, int64_t offset, payload_file_record** out)
{
    payload_context* context = reader->context;
    const int64_t slot = offset / PAYLOAD_FILE_RECORD_SIZE;
    if (offset < 0 || offset % PAYLOAD_FILE_RECORD_SIZE != 0 || slot >= context->file_slab_count)
        return damaged("a file record lies outside the file record area");
    if (reader->taken[slot])
        return damaged("a chain reaches a file record twice");
    reader->taken[slot] = 1;
    payload_file_record* record = &context->file_slab[slot];
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    payload_file_record decoded;
    payload_file_record_decode(&decoded, reader->block + offset);
    *record = decoded;
#endif
    *out = record;
    return PAYLOAD_OK;
}

static int read_file_record(directory_reader* reader, int64_t offset, payload_file_record** out)
{
    if (!record_inside(reader, offset, PAYLOAD_FILE_RECORD_SIZE))
        return damaged("a file record lies outside the directory");
    payload_context* context = reader->context;
    payload_file_record* record = NULL;
    const int taken = take_file_record(reader, offset, &record);
    if (taken != PAYLOAD_OK)
        return taken;
    record->flags &= ~PAYLOAD_FLAG_CREATED;
    if (record->data_offset < 0 || record->data_size < 0
        || (int64_t)record->data_offset + record->data_size > reader->directory_start) {
        payload_free_file_record(context, record);
        return damaged("member data lies outside the archive");
    }
    ustr_t key;
    char storage[KEY_STORAGE];
    uint32_t bucket_hash, lookup_hash;
    member_key(&key, storage, record->name, &bucket_hash, &lookup_hash);
    /* A repeated key replaces the earlier record: the map merges the two on
       its first use and hands the earlier record back to the context. */
    if (!map_append(context->files, &key, bucket_hash, lookup_hash, record)) {
        payload_free_file_record(context, record);
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
    }
    *out = record;
    return PAYLOAD_OK;
}

static int read_group_members(directory_reader* reader, int64_t group_offset, const payload_group_record* group)
{
    if (group->file_count < 0 || group->file_count > reader->files_left)
        return damaged("a group counts more members than the archive");
    reader->files_left -= group->file_count;
    int64_t offset = group_offset + group->first_file_offset;
    for (int i = 0; i < group->file_count; ++i) {
        payload_file_record* record = NULL;
        const int result = read_file_record(reader, offset, &record);
        if (result != PAYLOAD_OK)
            return result;
        offset += record->next_offset;
    }
    return PAYLOAD_OK;
}

static int read_group_record(directory_reader* reader, int64_t offset, payload_group_entry** out)
{
    if (!record_inside(reader, offset, PAYLOAD_GROUP_RECORD_SIZE))
        return damaged("a group record lies outside the directory");
    payload_group_entry* entry = mem_allocate(sizeof(payload_group_entry));
    if (!entry)
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
    payload_group_record_decode(&entry->record, reader->block + offset);
    entry->record.flags &= ~PAYLOAD_FLAG_CREATED;
    ustr_t key;
    char storage[KEY_STORAGE];
    field_key(&key, storage, entry->record.name, USTR_ENC_UTF8);
    void* replaced;
    if (!map_exchange(reader->context->groups, &key, entry, &replaced)) {
        mem_free(entry);
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
    }
    payload_group_entry* earlier = replaced;
    if (earlier)
        payload_free_group_entry(earlier);
    *out = entry;
    return read_group_members(reader, offset, &entry->record);
}

static int read_groups(directory_reader* reader, const payload_trailer* trailer, int64_t directory_size)
{
    int64_t offset = directory_size + trailer->group_offset;
    for (int i = 0; i < trailer->group_count; ++i) {
        payload_group_entry* entry = NULL;
        const int result = read_group_record(reader, offset, &entry);
        if (result != PAYLOAD_OK)
            return result;
        offset += entry->record.next_offset;
    }
    return PAYLOAD_OK;
}

typedef struct data_range {
    int64_t start, end;
} data_range;

static int earlier_range(const void* a, const void* b)
{
    const data_range* x = a;
    const data_range* y = b;
    return (x->start > y->start) - (x->start < y->start);
}

/* Whether the members' bytes overlap, looking at the records in the order
   of the block, which is the order of their data in what the writer makes;
   only another order needs sorting. */
static int ranges_overlap(const payload_context* context, const unsigned char* taken, int* result)
{
    int64_t end = 0;
    int ordered = 1;
    *result = PAYLOAD_OK;
    for (int slot = 0; slot < context->file_slab_count && ordered; ++slot) {
        const payload_file_record* record = &context->file_slab[slot];
        if (!taken[slot] || record->data_size == 0)
            continue;
        ordered = record->data_offset >= end;
        end = (int64_t)record->data_offset + record->data_size;
    }
    if (ordered)
        return 0;
    data_range* ranges = mem_allocate(context->file_slab_count * (int)sizeof(data_range));
    if (!ranges) {
        *result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
        return 1;
    }
    int count = 0;
    for (int slot = 0; slot < context->file_slab_count; ++slot) {
        const payload_file_record* record = &context->file_slab[slot];
        if (taken[slot] && record->data_size > 0)
            ranges[count++] = (data_range){ record->data_offset, (int64_t)record->data_offset + record->data_size };
    }
    qsort(ranges, (size_t)count, sizeof *ranges, earlier_range);
    int overlap = 0;
    for (int i = 1; i < count && !overlap; ++i)
        overlap = ranges[i].start < ranges[i - 1].end;
    mem_free(ranges);
    return overlap;
}

/* Sizes and counts of the trailer, checked against the trailer's position. */
static int check_trailer(const payload_trailer* trailer, int64_t position)
{
    const int64_t directory_size = trailer->directory_size;
    const int64_t custom_size = trailer->custom_data_size;
    if (custom_size < 0 || directory_size < custom_size || directory_size > position)
        return damaged("the directory size does not fit the archive");
    if (trailer->file_count < 0 || trailer->group_count < 0
        || (int64_t)trailer->file_count * PAYLOAD_FILE_RECORD_SIZE
                   + (int64_t)trailer->group_count * PAYLOAD_GROUP_RECORD_SIZE + custom_size
               > directory_size)
        return damaged("the record counts do not fit the directory");
    return PAYLOAD_OK;
}

/* The directory block stays with the context: the file records that the
   writer lays out one after another are used where they lie in it. */
static int load_directory(payload_context* context, FILE* stream, int64_t position)
{
    const payload_trailer* trailer = context->trailer;
    int result = check_trailer(trailer, position);
    if (result != PAYLOAD_OK)
        return result;
    const int64_t directory_size = trailer->directory_size;
    const int64_t start = position - directory_size;
    unsigned char* block = mem_allocate_raw((int)directory_size);
    unsigned char* taken = mem_allocate(trailer->file_count);
    if (!block || !taken) {
        mem_free(block);
        mem_free(taken);
        return payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
    }
    context->file_slab = (payload_file_record*)block;
    context->file_slab_count = trailer->file_count;
    if (hostfs_seek(stream, start, SEEK_SET) != 0)
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not seek to start of directory:");
    else if (fread(block, 1, (size_t)directory_size, stream) != (size_t)directory_size)
        result = payload_log(PAYLOAD_LOG_ERROR, "Could not read directory");
    /* After the read, which would push a fresh index out of the cache. */
    if (result == PAYLOAD_OK)
        map_reserve(context->files, trailer->file_count);

    directory_reader reader = { context, block, taken, directory_size - trailer->custom_data_size, start,
                                trailer->file_count };
    if (result == PAYLOAD_OK)
        result = read_groups(&reader, trailer, directory_size);
    /* The writer never lets two members share bytes; an archive that does
       could make a small file unpack into many large ones. */
    if (result == PAYLOAD_OK && ranges_overlap(context, taken, &result) && result == PAYLOAD_OK)
        result = damaged("members share their data");
    mem_free(taken);
    if (result == PAYLOAD_OK) {
        const int custom_size = trailer->custom_data_size;
        char* custom = custom_size ? mem_allocate(custom_size) : NULL;
        if (custom_size && !custom) {
            result = payload_log(PAYLOAD_LOG_ERROR, "Out of memory reading the payload directory");
        } else {
            if (custom)
                memcpy(custom, block + directory_size - custom_size, (size_t)custom_size);
            payload_set_custom_data(context, custom, custom_size);
        }
    }
    return result;
}

/* A handle whose context could not be made reports it, rather than call
   every file it is given no archive. */
static int no_context(void)
{
    return payload_log(PAYLOAD_LOG_ERROR, "No payload context: memory ran out when it was created");
}

int payload_read_directory(payload_context* context, FILE* stream)
{
    if (!context)
        return no_context();
    payload_clear(context);
    if (!stream)
        return PAYLOAD_NO_TRAILER;
    int64_t position = 0;
    int result = payload_find_trailer(context, stream, &position);
    if (result == PAYLOAD_OK)
        result = load_directory(context, stream, position);
    if (result != PAYLOAD_OK) {
        payload_clear(context);
        return result;
    }
    ustr_clear(context->stub);
    context->flags |= 1;
    return PAYLOAD_OK;
}

int payload_open(payload_context* context, const ustr_t* path)
{
    if (!context)
        return no_context();
    ustr_t* file = path ? ustr_dup(path) : ustr_new();
    FILE* stream = file ? path_fopen(file, "rb") : NULL;
    if (!stream) {
        ustr_free(file);
        return payload_log(PAYLOAD_LOG_ERROR, "Could not open payload file");
    }
    const int result = payload_read_directory(context, stream);
    if (!context->path)
        context->path = ustr_new();
    ustr_copy(file, context->path);
    ustr_free(file);
    fclose(stream);
    return result;
}

int payload_open_own_executable(payload_context* context)
{
    ustr_t* path = ustr_new_ascii(hostfs_own_executable());
    const int result = payload_open(context, path);
    ustr_free(path);
    return result;
}

int payload_read_file(payload_context* context, const ustr_t* key, char* buffer, int length)
{
    const payload_file_record* record = payload_find_file_record(context, key);
    if (!record)
        return 0;
    if (!buffer)
        return record->data_size;
    if (length <= 0)
        return 0;
    const int wanted = length < record->data_size ? length : record->data_size;
    FILE* stream = path_fopen(context->path, "rb");
    if (!stream) {
        payload_log(PAYLOAD_LOG_ERROR, "Could not open package file for read:%s",
                    context->path && context->path->buffer ? context->path->buffer : "");
        return 0;
    }
    size_t got = 0;
    if (hostfs_seek(stream, record->data_offset, SEEK_SET) == 0)
        got = fread(buffer, 1, (size_t)wanted, stream);
    fclose(stream);
    return (int)got;
}
