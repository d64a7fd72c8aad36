/* The byte layout of a payload archive: trailer, file records and group
   records, all little-endian, and their conversion to and from bytes. */
#ifndef PAYLOAD_FORMAT_H
#define PAYLOAD_FORMAT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PAYLOAD_TRAILER_SIZE 76
#define PAYLOAD_FILE_RECORD_SIZE 352
#define PAYLOAD_GROUP_RECORD_SIZE 872
#define PAYLOAD_NAME_FIELD 32
#define PAYLOAD_PATH_FIELD 256
#define PAYLOAD_MAGIC_FIELD 8
/* Longest magic: the field keeps at least one NUL byte. */
#define PAYLOAD_MAGIC_MAX 7
#define PAYLOAD_VERSION_MAJOR 1
#define PAYLOAD_VERSION_MINOR 0
#define PAYLOAD_DEFAULT_GROUP_MODE 0100755u
/* Set in memory only, on a member whose file (a group whose directory) an
   unpack created. */
#define PAYLOAD_FLAG_CREATED 2

typedef struct payload_trailer {
    char magic[8];
    uint32_t trailer_size;
    uint16_t version_major;
    uint16_t version_minor;
    int32_t file_count;
    int32_t group_count;
    int32_t directory_size;
    int32_t data_size;
    int32_t group_offset;
    int32_t custom_data_offset;
    int32_t custom_data_size;
    uint8_t reserved[32];
} payload_trailer;

typedef struct payload_file_record {
    uint32_t record_size;
    uint16_t version_major;
    uint16_t version_minor;
    char name[32];
    char group[32];
    int32_t data_offset;
    int32_t data_size;
    int32_t flags;
    int32_t next_offset;
    int32_t reserved;
    uint32_t mode;
    char source[256];
} payload_file_record;

typedef struct payload_group_record {
    uint32_t record_size;
    uint16_t version_major;
    uint16_t version_minor;
    char name[32];
    uint8_t reserved[256];
    char value[256];
    int32_t first_file_offset;
    int32_t next_offset;
    int32_t file_count;
    int32_t flags;
    int32_t data_size;
    int32_t reserved2;
    char directory[256];
    char parent[32];
    uint32_t mode;
    uint32_t reserved3;
} payload_group_record;

/* Little-endian fields. */
uint16_t payload_get_u16(const unsigned char* at);
uint32_t payload_get_u32(const unsigned char* at);
int32_t payload_get_i32(const unsigned char* at);
void payload_put_u16(unsigned char* at, uint16_t value);
void payload_put_u32(unsigned char* at, uint32_t value);
void payload_put_i32(unsigned char* at, int32_t value);

void payload_trailer_decode(payload_trailer* trailer, const unsigned char bytes[PAYLOAD_TRAILER_SIZE]);
void payload_trailer_encode(const payload_trailer* trailer, unsigned char bytes[PAYLOAD_TRAILER_SIZE]);
void payload_file_record_decode(payload_file_record* record, const unsigned char bytes[PAYLOAD_FILE_RECORD_SIZE]);
void payload_file_record_encode(const payload_file_record* record, unsigned char bytes[PAYLOAD_FILE_RECORD_SIZE]);
void payload_group_record_decode(payload_group_record* record, const unsigned char bytes[PAYLOAD_GROUP_RECORD_SIZE]);
void payload_group_record_encode(const payload_group_record* record, unsigned char bytes[PAYLOAD_GROUP_RECORD_SIZE]);

/* Length of the text in a fixed-size field: up to the first NUL byte, or the
   whole field when it holds none. */
int payload_field_length(const char* field, int width);

#ifdef __cplusplus
}
#endif

#endif
