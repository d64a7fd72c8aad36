// Prints the application directory twice, the second time from another
// working directory, and the directory recorded for the rest of the program.
#include "qeltapppath.h"
#include "qeltplatform.h"

#include <QDir>

#include <cstdio>

int main()
{
    const QString first = qeltAppPath();
    QDir::setCurrent(QDir::rootPath());
    const QString second = qeltAppPath();
    std::printf("first=%s\nsecond=%s\nrecorded=%s\n", qPrintable(first), qPrintable(second),
                qPrintable(qeltAppDirectory()));
    return 0;
}
