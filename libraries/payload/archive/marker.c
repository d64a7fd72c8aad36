/* The offset marker lives in initialised writable data, so that it is part
 * of the program file and can be patched there, and is read through a
 * volatile access, so that the compiler cannot fold it to its initial value.
 * A program that carries an archive links its own field
 * (programmarker/), which then takes the place of the library's: only a
 * field inside the program's file can be patched in a copy of the program.
 * The writer looks for the field's own bytes. */
#include "marker.h"

#include <string.h>

char payload_offset_marker[PAYLOAD_MARKER_SIZE] = PAYLOAD_MARKER_INITIAL;

/* Defined by the program when it links its own field; null otherwise. */
extern char payload_program_marker[PAYLOAD_MARKER_SIZE] __attribute__((weak));

static volatile char* marker_field(void)
{
    return payload_program_marker ? payload_program_marker : payload_offset_marker;
}

void payload_marker_read(char field[PAYLOAD_MARKER_SIZE])
{
    const volatile char* source = marker_field();
    for (int i = 0; i < PAYLOAD_MARKER_SIZE; ++i)
        field[i] = source[i];
}

int64_t payload_marker_position(void)
{
    char field[PAYLOAD_MARKER_SIZE + 1];
    payload_marker_read(field);
    field[PAYLOAD_MARKER_SIZE] = 0;
    const char* colon = strrchr(field, ':');
    if (!colon)
        return 0;
    const char* at = colon + 1;
    while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r' || *at == '\f' || *at == '\v')
        ++at;
    int negative = 0;
    if (*at == '+' || *at == '-')
        negative = *at++ == '-';
    int64_t value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        if (value > (INT64_MAX - 9) / 10)
            return 0;
        value = value * 10 + (*at - '0');
    }
    return negative ? -value : value;
}

void payload_marker_set_digits(const char* digits)
{
    volatile char* field = marker_field();
    size_t length = digits ? strlen(digits) : 0;
    if (length > PAYLOAD_MARKER_SIZE - PAYLOAD_MARKER_PREFIX_LENGTH - 1)
        length = PAYLOAD_MARKER_SIZE - PAYLOAD_MARKER_PREFIX_LENGTH - 1;
    for (size_t i = 0; i < PAYLOAD_MARKER_SIZE - PAYLOAD_MARKER_PREFIX_LENGTH; ++i)
        field[PAYLOAD_MARKER_PREFIX_LENGTH + i] = i < length ? digits[i] : 0;
}
