/* The payload context: the archive's records in two string maps, its
 * texts, trailer and custom data. Every block belongs to the context and
 * comes from the guarded allocator. */
#include "context.h"

#include "memmanage.h"
#include "strmap.h"

#include <stdint.h>
#include <string.h>

/* A member record that a later record of the same key replaced. */
static void free_replaced_file_record(void* context, void* record)
{
    payload_free_file_record(context, record);
}

payload_context* payload_create(const ustr_t* magic)
{
    payload_context* context = mem_allocate(sizeof(payload_context));
    if (!context)
        return NULL;
    context->groups = strmap_new(PAYLOAD_BUCKETS);
    context->files = strmap_new(PAYLOAD_BUCKETS);
    context->search_path = ustr_new_ascii(".");
    context->magic = magic ? ustr_dup(magic) : ustr_new_ascii("");
    context->created_files = strmap_new(PAYLOAD_BUCKETS);
    if (!context->groups || !context->files || !context->search_path || !context->magic || !context->created_files) {
        payload_destroy(context);
        return NULL;
    }
    map_set_replaced(context->files, free_replaced_file_record, context);
    context->layout_generation = 1;
    return context;
}

static void free_group_entry(payload_group_entry* entry)
{
    if (!entry)
        return;
    ustr_free(entry->created_path);
    ustr_free(entry->own);
    mem_free(entry);
}

void payload_free_group_entry(payload_group_entry* entry)
{
    free_group_entry(entry);
}

static void forget_created(payload_context* context)
{
    if (context->created_files) {
        for (map_node* node = map_first(context->created_files); node; node = map_next(context->created_files, node))
            ustr_free(node->value);
        map_clear(context->created_files);
    }
    ustr_free(context->created_destination);
    context->created_destination = NULL;
    context->created_destination_levels = 0;
}

void payload_free_file_record(payload_context* context, payload_file_record* record)
{
    const uintptr_t at = (uintptr_t)record;
    const uintptr_t slab = (uintptr_t)context->file_slab;
    if (context->file_slab && at >= slab && at < slab + (uintptr_t)context->file_slab_count * sizeof *record)
        return;
    mem_free(record);
}

static void free_records(payload_context* context)
{
    for (map_node* node = map_first(context->files); node; node = map_next(context->files, node))
        payload_free_file_record(context, node->value);
    mem_free(context->file_slab);
    context->file_slab = NULL;
    context->file_slab_count = 0;
    for (map_node* node = map_first(context->groups); node; node = map_next(context->groups, node))
        free_group_entry(node->value);
    map_clear(context->files);
    map_clear(context->groups);
    forget_created(context);
    context->layout_generation += 1;
}

void payload_clear(payload_context* context)
{
    if (!context)
        return;
    free_records(context);
    ustr_clear(context->stub);
    ustr_clear(context->value);
    ustr_clear(context->path);
    ustr_clear(context->search_path);
    context->flags &= ~1;
    mem_free(context->trailer);
    context->trailer = NULL;
}

void payload_destroy(payload_context* context)
{
    if (!context)
        return;
    if (context->groups && context->files)
        payload_clear(context);
    forget_created(context);
    map_free(context->created_files);
    map_free(context->groups);
    map_free(context->files);
    ustr_free(context->stub);
    ustr_free(context->magic);
    ustr_free(context->value);
    ustr_free(context->path);
    ustr_free(context->search_path);
    mem_free(context->trailer);
    mem_free(context->custom_data);
    mem_free(context);
}

void payload_set_callback(payload_context* context, payload_callback callback, void* user)
{
    if (!context)
        return;
    context->callback = callback;
    context->callback_user = user;
}

int payload_is_loaded(const payload_context* context)
{
    return context && (context->flags & 1);
}

int payload_file_count(const payload_context* context)
{
    return context && context->trailer ? context->trailer->file_count : 0;
}

int payload_group_count(const payload_context* context)
{
    return context && context->trailer ? context->trailer->group_count : 0;
}

payload_file_record* payload_find_file_record(const payload_context* context, const ustr_t* key)
{
    return context ? map_value(context->files, key) : NULL;
}

payload_group_entry* payload_find_group(const payload_context* context, const ustr_t* name)
{
    return context ? map_value(context->groups, name) : NULL;
}

int payload_member_keys(const payload_context* context, const ustr_t** keys, int capacity)
{
    if (!context)
        return 0;
    int count = 0;
    for (map_node* node = map_first(context->files); node; node = map_next(context->files, node), ++count) {
        if (keys && count < capacity)
            keys[count] = node->key;
    }
    return count;
}

ustr_t* payload_member_group(const payload_context* context, const ustr_t* key)
{
    const payload_file_record* record = payload_find_file_record(context, key);
    if (!record)
        return NULL;
    return ustr_new_data(record->group, payload_field_length(record->group, PAYLOAD_NAME_FIELD), USTR_ENC_UTF8);
}

int payload_group_file_count(const payload_context* context, const ustr_t* group)
{
    if (!context || !context->trailer)
        return 0;
    const payload_group_entry* entry = payload_find_group(context, group);
    return entry ? entry->record.file_count : 0;
}

int payload_file_size(const payload_context* context, const ustr_t* key)
{
    const payload_file_record* record = payload_find_file_record(context, key);
    return record ? record->data_size : 0;
}

int payload_size(const payload_context* context, const ustr_t* name, int divisor)
{
    if (!payload_is_loaded(context) || divisor == 0)
        return 0;
    if (ustr_is_empty(name))
        return context->trailer ? context->trailer->data_size / divisor : 0;
    const payload_file_record* record = payload_find_file_record(context, name);
    if (record)
        return record->data_size / divisor;
    const payload_group_entry* group = payload_find_group(context, name);
    return group ? group->record.data_size / divisor : 0;
}

void payload_get_custom_data(const payload_context* context, char** data, int* size)
{
    if (data)
        *data = context ? context->custom_data : NULL;
    if (size)
        *size = context ? context->custom_data_size : 0;
}

void payload_set_custom_data(payload_context* context, char* data, int size)
{
    if (!context)
        return;
    if (context->custom_data != data)
        mem_free(context->custom_data);
    context->custom_data = data;
    context->custom_data_size = data && size > 0 ? size : 0;
}

void payload_free_custom_data(payload_context* context)
{
    payload_set_custom_data(context, NULL, 0);
}

int payload_log(int level, const char* format, ...)
{
    char message[PAYLOAD_LOG_BUFFER];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    /* A longer message is cut at the buffer's end. */
    const size_t used = length < 0 ? 0 : strnlen(message, sizeof message);
    fputs(message, stderr);
    if (used == 0 || message[used - 1] != '\n')
        fputc('\n', stderr);
    return level < PAYLOAD_LOG_ERROR ? PAYLOAD_OK : PAYLOAD_ERROR_REPORTED;
}

void payload_notify(payload_context* context, int level, const char* format, ...)
{
    if (!context || !context->callback)
        return;
    va_list arguments;
    va_start(arguments, format);
    context->callback(context->callback_user, level, format, arguments);
    va_end(arguments);
}
