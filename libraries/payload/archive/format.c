/* Serialisation of the archive records. The in-memory records are host
 * structures; the files are little-endian whatever the host, so every field
 * goes through an explicit get or put at its fixed offset. */
#include "format.h"

#include <stddef.h>
#include <string.h>

_Static_assert(sizeof(payload_trailer) == PAYLOAD_TRAILER_SIZE, "trailer is 76 bytes");
_Static_assert(sizeof(payload_file_record) == PAYLOAD_FILE_RECORD_SIZE, "file record is 352 bytes");
_Static_assert(sizeof(payload_group_record) == PAYLOAD_GROUP_RECORD_SIZE, "group record is 872 bytes");
_Static_assert(offsetof(payload_trailer, custom_data_size) == 40, "trailer layout");
/* The reader uses file records where they lie in a directory block on a
   little-endian host, so the structure must match the bytes field by field. */
_Static_assert(offsetof(payload_file_record, name) == 8, "file record layout");
_Static_assert(offsetof(payload_file_record, group) == 40, "file record layout");
_Static_assert(offsetof(payload_file_record, data_offset) == 72, "file record layout");
_Static_assert(offsetof(payload_file_record, next_offset) == 84, "file record layout");
_Static_assert(offsetof(payload_file_record, mode) == 92, "file record layout");
_Static_assert(offsetof(payload_file_record, source) == 96, "file record layout");
_Static_assert(offsetof(payload_group_record, first_file_offset) == 552, "group record layout");
_Static_assert(offsetof(payload_group_record, mode) == 864, "group record layout");

uint16_t payload_get_u16(const unsigned char* at)
{
    return (uint16_t)(at[0] | at[1] << 8);
}

uint32_t payload_get_u32(const unsigned char* at)
{
    return (uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24;
}

int32_t payload_get_i32(const unsigned char* at)
{
    return (int32_t)payload_get_u32(at);
}

void payload_put_u16(unsigned char* at, uint16_t value)
{
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
}

void payload_put_u32(unsigned char* at, uint32_t value)
{
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
    at[2] = (unsigned char)(value >> 16);
    at[3] = (unsigned char)(value >> 24);
}

void payload_put_i32(unsigned char* at, int32_t value)
{
    payload_put_u32(at, (uint32_t)value);
}

void payload_trailer_decode(payload_trailer* t, const unsigned char b[PAYLOAD_TRAILER_SIZE])
{
    memcpy(t->magic, b, 8);
    t->trailer_size = payload_get_u32(b + 8);
    t->version_major = payload_get_u16(b + 12);
    t->version_minor = payload_get_u16(b + 14);
    t->file_count = payload_get_i32(b + 16);
    t->group_count = payload_get_i32(b + 20);
    t->directory_size = payload_get_i32(b + 24);
    t->data_size = payload_get_i32(b + 28);
    t->group_offset = payload_get_i32(b + 32);
    t->custom_data_offset = payload_get_i32(b + 36);
    t->custom_data_size = payload_get_i32(b + 40);
    memcpy(t->reserved, b + 44, 32);
}

void payload_trailer_encode(const payload_trailer* t, unsigned char b[PAYLOAD_TRAILER_SIZE])
{
    memcpy(b, t->magic, 8);
    payload_put_u32(b + 8, t->trailer_size);
    payload_put_u16(b + 12, t->version_major);
    payload_put_u16(b + 14, t->version_minor);
    payload_put_i32(b + 16, t->file_count);
    payload_put_i32(b + 20, t->group_count);
    payload_put_i32(b + 24, t->directory_size);
    payload_put_i32(b + 28, t->data_size);
    payload_put_i32(b + 32, t->group_offset);
    payload_put_i32(b + 36, t->custom_data_offset);
    payload_put_i32(b + 40, t->custom_data_size);
    memcpy(b + 44, t->reserved, 32);
}

void payload_file_record_decode(payload_file_record* r, const unsigned char b[PAYLOAD_FILE_RECORD_SIZE])
{
    r->record_size = payload_get_u32(b);
    r->version_major = payload_get_u16(b + 4);
    r->version_minor = payload_get_u16(b + 6);
    memcpy(r->name, b + 8, 32);
    memcpy(r->group, b + 40, 32);
    r->data_offset = payload_get_i32(b + 72);
    r->data_size = payload_get_i32(b + 76);
    r->flags = payload_get_i32(b + 80);
    r->next_offset = payload_get_i32(b + 84);
    r->reserved = payload_get_i32(b + 88);
    r->mode = payload_get_u32(b + 92);
    memcpy(r->source, b + 96, 256);
}

void payload_file_record_encode(const payload_file_record* r, unsigned char b[PAYLOAD_FILE_RECORD_SIZE])
{
    payload_put_u32(b, r->record_size);
    payload_put_u16(b + 4, r->version_major);
    payload_put_u16(b + 6, r->version_minor);
    memcpy(b + 8, r->name, 32);
    memcpy(b + 40, r->group, 32);
    payload_put_i32(b + 72, r->data_offset);
    payload_put_i32(b + 76, r->data_size);
    payload_put_i32(b + 80, r->flags);
    payload_put_i32(b + 84, r->next_offset);
    payload_put_i32(b + 88, r->reserved);
    payload_put_u32(b + 92, r->mode);
    memcpy(b + 96, r->source, 256);
}

void payload_group_record_decode(payload_group_record* r, const unsigned char b[PAYLOAD_GROUP_RECORD_SIZE])
{
    r->record_size = payload_get_u32(b);
    r->version_major = payload_get_u16(b + 4);
    r->version_minor = payload_get_u16(b + 6);
    memcpy(r->name, b + 8, 32);
    memcpy(r->reserved, b + 40, 256);
    memcpy(r->value, b + 296, 256);
    r->first_file_offset = payload_get_i32(b + 552);
    r->next_offset = payload_get_i32(b + 556);
    r->file_count = payload_get_i32(b + 560);
    r->flags = payload_get_i32(b + 564);
    r->data_size = payload_get_i32(b + 568);
    r->reserved2 = payload_get_i32(b + 572);
    memcpy(r->directory, b + 576, 256);
    memcpy(r->parent, b + 832, 32);
    r->mode = payload_get_u32(b + 864);
    r->reserved3 = payload_get_u32(b + 868);
}

void payload_group_record_encode(const payload_group_record* r, unsigned char b[PAYLOAD_GROUP_RECORD_SIZE])
{
    payload_put_u32(b, r->record_size);
    payload_put_u16(b + 4, r->version_major);
    payload_put_u16(b + 6, r->version_minor);
    memcpy(b + 8, r->name, 32);
    memcpy(b + 40, r->reserved, 256);
    memcpy(b + 296, r->value, 256);
    payload_put_i32(b + 552, r->first_file_offset);
    payload_put_i32(b + 556, r->next_offset);
    payload_put_i32(b + 560, r->file_count);
    payload_put_i32(b + 564, r->flags);
    payload_put_i32(b + 568, r->data_size);
    payload_put_i32(b + 572, r->reserved2);
    memcpy(b + 576, r->directory, 256);
    memcpy(b + 832, r->parent, 32);
    payload_put_u32(b + 864, r->mode);
    payload_put_u32(b + 868, r->reserved3);
}

int payload_field_length(const char* field, int width)
{
    /* Names are short: a plain scan beats a library call here. */
    int length = 0;
    while (length < width && field[length])
        ++length;
    return length;
}
