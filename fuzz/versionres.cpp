// links: qeltsysteminternals
// Version resources from untrusted files: the input is read as a PE or ELF
// file and, where it holds a block, the block is walked; the input is also
// walked as a block of its own.
#include "version.h"
#include "version_p.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const char16_t* const paths[] = {
    u"\\",
    u"\\VarFileInfo\\Translation",
    u"\\StringFileInfo\\040904B0\\FileVersion",
    u"\\StringFileInfo\\040904b0\\CompanyName",
};

// As GetFileVersionInfoW hands a block over: its root length cut to the copy.
void walk(const uint8_t* data, size_t size)
{
    if (size < 6)
        return;
    std::vector<uint8_t> block(data, data + std::min<size_t>(size, 0xFFFF));
    const size_t length = std::min<size_t>(block.size(), size_t(block[0] | block[1] << 8));
    block[0] = uint8_t(length & 0xFF);
    block[1] = uint8_t(length >> 8);
    for (const char16_t* path : paths) {
        LPVOID value = nullptr;
        UINT valueLength = 0;
        VerQueryValueW(block.data(), path, &value, &valueLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const qeltversion::ByteView file(data, size);
    const qeltversion::SBlockLocation location = qeltversion::locateVersionBlock(file);
    if (location.error == ERROR_SUCCESS) {
        const qeltversion::ByteView block = file.part(location.offset, location.size);
        size_t rootLength = 0;
        if (block.data() && qeltversion::isVersionBlock(block, &rootLength))
            walk(block.data(), rootLength);
    }
    walk(data, size);
    return 0;
}
