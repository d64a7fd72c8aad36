/* The offset marker: a field in the program's writable data whose digits the
   writer sets, in a copy of the program, to the position of the trailer. */
#ifndef PAYLOAD_MARKER_H
#define PAYLOAD_MARKER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PAYLOAD_MARKER_SIZE 48
/* The field's text before any writer patched it. */
#define PAYLOAD_MARKER_INITIAL "__iNtErNaLoFfSeT:0"
/* Length of the marker's text before its digits. */
#define PAYLOAD_MARKER_PREFIX_LENGTH 17

/* Copies the running program's marker field, read through a volatile
   access so that the compiler cannot assume its initial value. */
void payload_marker_read(char field[PAYLOAD_MARKER_SIZE]);

/* The position that the running program's marker holds: the number after
   its last ":" (leading blanks, an optional sign, digits); 0 without one. */
int64_t payload_marker_position(void);

/* Test seam: puts digits (at most 30) after the marker's prefix in the
   running program's field, NUL-filled to its end. */
void payload_marker_set_digits(const char* digits);

#ifdef __cplusplus
}
#endif

#endif
