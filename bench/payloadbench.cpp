// Measures the payload library on the installer's main road and prints the
// ratios that matter:
//   unpack throughput against cp of the same files into the same file system,
//   peak memory of an unpack of 1 GiB against one of 100 MiB,
//   opening an archive of 10,000 members against reading its directory bytes.
// Every file it makes lives in one temporary directory that it removes.
#include "qeltpayload.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int64_t kMiB = 1024 * 1024;

TStr utf8(const std::string& text)
{
    TStr value;
    value.setUtf8(text.c_str());
    return value;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void writeData(const fs::path& file, int64_t size, uint64_t seed)
{
    fs::create_directories(file.parent_path());
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        std::perror(file.c_str());
        std::exit(1);
    }
    std::vector<uint64_t> block(8192);
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (int64_t left = size; left > 0;) {
        for (uint64_t& word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const size_t chunk = size_t(std::min<int64_t>(left, int64_t(block.size() * 8)));
        std::fwrite(block.data(), 1, chunk, out);
        left -= int64_t(chunk);
    }
    std::fclose(out);
}

struct Child {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

// Runs a program and answers its wall time, peak resident memory and status.
Child runChild(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Child child;
    const Clock::time_point start = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return child;
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid)
        return child;
    child.seconds = seconds(start);
    child.peakKiB = usage.ru_maxrss;
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

// Member sizes mixed from small to large, adding up to about total bytes.
std::vector<int64_t> mixedSizes(int64_t total)
{
    const std::vector<int64_t> cycle = {300, 4096, 17000, 65536, 65537, 150000, 700000, 1 * kMiB + 5,
                                        3 * kMiB, 8 * kMiB, 24 * kMiB + 7};
    std::vector<int64_t> sizes;
    int64_t sum = 0;
    for (size_t i = 0; sum < total; ++i) {
        const int64_t size = std::min(cycle[i % cycle.size()], total - sum);
        sizes.push_back(size);
        sum += size;
    }
    return sizes;
}

struct Payload {
    fs::path source;  // the files, in two group directories
    fs::path archive; // the stub with the archive appended
    int members = 0;
};

Payload makePayload(const fs::path& work, const std::string& name, const std::vector<int64_t>& sizes,
                    const std::string& self)
{
    Payload payload;
    payload.source = work / (name + "-src");
    payload.archive = work / (name + ".bin");
    TPayload writer("pAyLodE");
    writer.setSearchPath(utf8(payload.source.string()));
    if (!writer.addGroup(TStr("data"), TStr("data"), TStr(""), 0, 0)
        || !writer.addGroup(TStr("more"), TStr("more"), TStr(""), 0, 0))
        std::exit(1);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string group = i % 3 == 0 ? "more" : "data";
        const std::string file = "f" + std::to_string(i) + ".bin";
        writeData(payload.source / group / file, sizes[i], i + 1);
        if (!writer.addFile(utf8("m" + std::to_string(i)), utf8(group + "/" + file), utf8(group), 0))
            std::exit(1);
    }
    writer.setStub(utf8(self));
    if (!writer.write(utf8(payload.archive.string()))) {
        std::fprintf(stderr, "cannot write %s\n", payload.archive.c_str());
        std::exit(1);
    }
    payload.members = int(sizes.size());
    return payload;
}

// ---- unpack against cp -----------------------------------------------------

void compareWithCp(const fs::path& work, const Payload& payload, const std::string& self, int rounds,
                   long* peakKiB)
{
    std::vector<double> unpackTimes, cpTimes;
    *peakKiB = 0;
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order so neither always runs on a warmer system.
        for (int step = 0; step < 2; ++step) {
            const bool unpackNow = (round + step) % 2 == 0;
            const fs::path target = work / "target";
            fs::remove_all(target);
            ::sync();
            Child child = unpackNow
                ? runChild({self, "--unpack", payload.archive.string(), target.string()})
                : runChild({"/bin/cp", "-r", payload.source.string(), target.string()});
            if (child.status != 0) {
                std::fprintf(stderr, "%s failed\n", unpackNow ? "unpack" : "cp");
                std::exit(1);
            }
            (unpackNow ? unpackTimes : cpTimes).push_back(child.seconds);
            if (unpackNow)
                *peakKiB = std::max(*peakKiB, child.peakKiB);
        }
    }
    fs::remove_all(work / "target");
    ::sync();
    const double bytes = double(fs::file_size(payload.archive));
    const double unpack = median(unpackTimes), cp = median(cpTimes);
    std::printf("unpack %d members, %.0f MiB: unpack %.3f s (%.0f MiB/s), cp %.3f s (%.0f MiB/s)\n",
                payload.members, bytes / kMiB, unpack, bytes / kMiB / unpack, cp, bytes / kMiB / cp);
    std::printf("  ratio unpack throughput / cp throughput = %.3f (wanted >= 0.95)\n", cp / unpack);
}

// ---- opening a big directory -----------------------------------------------

double readDirectoryBytes(const std::string& archive)
{
    const Clock::time_point start = Clock::now();
    FILE* file = std::fopen(archive.c_str(), "rb");
    unsigned char trailer[76];
    std::fseek(file, -76, SEEK_END);
    const long trailerAt = std::ftell(file);
    if (std::fread(trailer, 1, 76, file) != 76)
        std::exit(1);
    int32_t directorySize;
    std::memcpy(&directorySize, trailer + 24, 4);
    char* block = static_cast<char*>(std::malloc(size_t(directorySize)));
    std::fseek(file, trailerAt - directorySize, SEEK_SET);
    if (std::fread(block, 1, size_t(directorySize), file) != size_t(directorySize))
        std::exit(1);
    std::fclose(file);
    std::free(block);
    return seconds(start);
}

double openArchive(const std::string& archive)
{
    TPayload payload("pAyLodE");
    const TStr path = utf8(archive);
    const Clock::time_point start = Clock::now();
    if (!payload.open(path))
        std::exit(1);
    return seconds(start);
}

// Drops the file's pages from the page cache, so that the next read goes to the disk.
void evict(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void compareOpenWithRead(const fs::path& work, const std::string& self)
{
    const Payload payload = makePayload(work, "many", std::vector<int64_t>(10000, 16), self);
    const std::string archive = payload.archive.string();
    ::sync();
    for (const bool cold : {false, true}) {
        std::vector<double> opens, reads;
        for (int i = 0; i < (cold ? 15 : 60); ++i) {
            if (cold)
                evict(archive);
            reads.push_back(readDirectoryBytes(archive));
            if (cold)
                evict(archive);
            opens.push_back(openArchive(archive));
        }
        const double open = median(opens), read = median(reads);
        std::printf("open %d members (%s cache): open %.3f ms, read directory bytes %.3f ms\n", payload.members,
                    cold ? "cold" : "warm", open * 1e3, read * 1e3);
        std::printf("  ratio open / read = %.2f (wanted <= 2)\n", open / read);
    }
    fs::remove_all(payload.source);
    fs::remove(payload.archive);
}

int unpackMode(const char* archive, const char* destination)
{
    TPayload payload("pAyLodE");
    if (!payload.open(utf8(archive)))
        return 1;
    return payload.unpack(TStr(""), utf8(destination)) ? 0 : 1;
}

fs::path workDirectory(const char* base)
{
    std::string pattern = std::string(base) + "/qelt-payload-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::exit(1);
    }
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--unpack") == 0)
        return unpackMode(argv[2], argv[3]);
    const bool openOnly = argc == 2 && std::strcmp(argv[1], "--open") == 0;
    if (argc > 1 && !openOnly) {
        std::printf("Usage: payload-bench [--open]\n\nMakes about 3.5 GiB of files below $TMPDIR (or /tmp), "
                    "measures, prints the ratios and removes them again.\n"
                    "  --open  only the opening of a 10,000-member archive (a few MiB of disk)\n");
        return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const char* base = std::getenv("TMPDIR");
    const fs::path work = workDirectory(base && *base ? base : "/tmp");
    std::printf("working in %s\n", work.c_str());
    if (openOnly) {
        compareOpenWithRead(work, self);
        fs::remove_all(work);
        return 0;
    }

    const Payload large = makePayload(work, "large", mixedSizes(1024 * kMiB), self);
    long largePeak = 0;
    compareWithCp(work, large, self, 5, &largePeak);
    fs::remove_all(large.source);
    fs::remove(large.archive);

    const Payload small = makePayload(work, "small", mixedSizes(100 * kMiB), self);
    long smallPeak = 0;
    compareWithCp(work, small, self, 5, &smallPeak);
    fs::remove_all(small.source);
    fs::remove(small.archive);
    std::printf("peak memory unpacking: 1 GiB %ld KiB, 100 MiB %ld KiB\n", largePeak, smallPeak);
    std::printf("  difference = %ld KiB (wanted within 1024 KiB)\n", largePeak - smallPeak);

    compareOpenWithRead(work, self);
    fs::remove_all(work);
    return 0;
}
