/* Text encodings of the payload library: the codec table, measuring and
   converting, and the process-wide record of the last conversion error. */
#ifndef PAYLOAD_STRCODEC_H
#define PAYLOAD_STRCODEC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum ustr_encoding_kind {
    USTR_ENC_ASCII = 0,
    USTR_ENC_UTF8 = 1,
    USTR_ENC_UTF16 = 2,   /* with a byte-order mark */
    USTR_ENC_UTF16BE = 3,
    USTR_ENC_UTF16LE = 4,
    USTR_ENC_UTF32 = 5
} ustr_encoding_kind;

#define USTR_ERROR_WARNING 0x80000001u
#define USTR_ERROR_ERROR 0x80000002u

/* One encoding. Encode answers the bytes written (0 when it cannot, then it
   writes nothing); decode answers the bytes consumed (0 on failure). The
   state int of a conversion starts at 0. */
typedef struct ustr_codec {
    int id;
    int unit_size;
    int max_bytes;
    int terminator_size;
    int variable_width;
    int (*encode)(uint32_t code_point, unsigned char* output, int space, int* state);
    int (*decode)(const unsigned char* input, int left, uint32_t* code_point, int* state);
    /* Variable-width codecs only: */
    int (*encoded_size)(uint32_t code_point);
    /* Units of a NUL-terminated text, terminator not counted; never reads
       past byte_length. */
    int (*length)(const unsigned char* text, int byte_length);
} ustr_codec;

/* The codec of an encoding, or none for an invalid number. */
const ustr_codec* ustr_codec_for(int encoding);

/* Bytes that converting the data into the target encoding needs,
   terminator included; 0 when an encoding is invalid or a character cannot
   be decoded. */
int ustr_measure(const char* data, int byte_length, int from, int to);

/* Converts the data into output (space bytes, terminator included): 1 when
   the whole text and its terminator were written, 0 otherwise. */
int ustr_convert(const char* data, int byte_length, int from, char* output, int space, int to);

/* The same, also answering the bytes written before the terminator. */
int ustr_convert_counted(const char* data, int byte_length, int from, char* output, int space, int to,
                         int* written);

/* The last conversion error of the process: code, message, line and source
   file; nothing clears it. */
uint32_t ustr_error_code(void);
const char* ustr_error_message(void);
int ustr_error_line(void);
const char* ustr_error_file(void);

/* Overwrites the last-error record (used by the codecs). */
void ustr_set_error(uint32_t code, const char* message, int line);

#ifdef __cplusplus
}
#endif

#endif
