#pragma once

#include "wintypes.h"

// The command line of this process as Windows would hand it over: its
// arguments (from /proc/self/cmdline) joined by blanks and quoted so that
// CommandLineToArgvW gives them back unchanged (a program name that holds a
// double quote cannot be written that way). The text belongs to the process.
LPWSTR GetCommandLineW();

// Splits a command line into its arguments by the Windows rules:
// - the first argument is the program name: double quotes only switch
//   quoting on and off and are dropped, backslashes are plain characters,
//   and a blank or tab outside quotes ends it; a line that starts with white
//   space therefore has an empty program name;
// - after it, blanks and tabs outside quotes separate arguments, and white
//   space at the end is ignored;
// - 2n backslashes before a double quote give n backslashes and the quote
//   switches quoting; 2n+1 backslashes before one give n backslashes and a
//   literal quote; backslashes before anything else stay as they are;
// - inside quotes, two double quotes give one literal quote and end the
//   quoted part, so "a""b" is a"b.
// An empty line answers the program's executable as the only argument.
// Answers one block (release it with LocalFree) holding the argument
// pointers, a final null pointer and the texts, and the number of arguments
// in *numArgs; NULL with ERROR_INVALID_PARAMETER for a null numArgs.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs);
