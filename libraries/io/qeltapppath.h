#pragma once

#include <QString>

// The absolute directory of the running program's executable, with "/"
// between levels. Found at the first call and then kept, so every call
// answers the same text; when the executable cannot be found the answer is
// the current directory of the first call. Also recorded as the
// application directory (qeltAppDirectory).
QString qeltAppPath();

// The running program's own file as the system knows it (not as the command
// line names it); empty when the system cannot tell.
QString qeltModuleFileName();
