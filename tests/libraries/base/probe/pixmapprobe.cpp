// Loads one picture from the archive appended to this program and prints
// its size and whether it has alpha, or "null".
#include "qeltpixmap.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QPixmap picture = qeltLoadPayloadPixmap(QString::fromUtf8(argv[1]));
    if (picture.isNull())
        std::printf("null\n");
    else
        std::printf("%dx%d%s\n", picture.width(), picture.height(), picture.hasAlphaChannel() ? " alpha" : "");
    return 0;
}
