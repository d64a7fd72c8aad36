// A program that carries a payload: it opens the archive appended to its own
// executable and unpacks everything into the directory given as its first
// argument. Exit codes: 0 done, 2 usage, 3 no payload, 4 unpack failed.
#include "qeltpayload.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DESTDIR\n", argv[0]);
        return 2;
    }
    TPayload payload("pAyLodE");
    if (!payload.openOwnExecutable())
        return 3;
    TStr destination;
    destination.setUtf8(argv[1]);
    return payload.unpack(TStr(""), destination) ? 0 : 4;
}
