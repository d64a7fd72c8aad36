/* The offset marker field of a program that carries an archive. Linked into
 * the program itself (not into a shared library), so that the field is part
 * of the program's file, where the writer patches it in the installer it
 * writes. The payload library reads this field in place of its own. */
#include "marker.h"

char payload_program_marker[PAYLOAD_MARKER_SIZE] = PAYLOAD_MARKER_INITIAL;
