/*
 * Copies the message, null as empty text, and prints it, flushed at once.
 */
#include "qeltexception.h"

#include <cstdio>

TQeltException::TQeltException(const char* message)
    : fMessage(message ? message : "")
{
    std::fputs(fMessage.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TQeltException::~TQeltException() = default;
