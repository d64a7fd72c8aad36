// links: qeltpayload
// Opens arbitrary bytes as a payload archive, reads its directory, and
// unpacks and cleans up whatever it accepts. Everything happens below one
// temporary directory, which is removed again after every input.
#include "qeltpayload.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string makeWorkDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qelt-fuzz-payload-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

TStr utf8(const std::string& text)
{
    TStr value;
    value.setUtf8(text.c_str());
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string work = makeWorkDirectory();
    const std::string archive = work + "/archive.bin";
    const std::string destination = work + "/dest";
    FILE* file = std::fopen(archive.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    TPayload payload("pAyLodE");
    if (payload.open(utf8(archive))) {
        for (const TStr& key : payload.memberKeys()) {
            payload.readFile(key);
            payload.size(key, 1024);
            payload.memberTarget(key);
            payload.groupFileCount(payload.memberGroup(key));
        }
        payload.customData();
        payload.size(TStr(""), 1);
        (void)payload.unpack(TStr(""), utf8(destination));
        payload.cleanup(TStr(""), TStr());
    }

    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
