// Measures the payload library on the installer's main road and prints the
// ratios that matter:
//   unpack throughput against cp of the same files into the same file system,
//   peak memory of an unpack of 1 GiB against one of 100 MiB,
//   opening an archive of 10,000 members against reading its directory bytes,
//   archives made to cost (groups chained deep, keys that collide in an
//   unkeyed index) against ordinary ones of the same size.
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

// ---- archives made to cost --------------------------------------------------

// n members, one per group; the groups chained each below the one before
// (directory "a" each, or none), or all side by side.
Payload makeChain(const fs::path& work, const std::string& name, int n, bool chained, const char* directory,
                  const std::string& self)
{
    Payload payload;
    payload.source = work / (name + "-src");
    payload.archive = work / (name + ".bin");
    TPayload writer("pAyLodE");
    writer.setSearchPath(utf8(payload.source.string()));
    for (int i = 0; i < n; ++i) {
        const std::string file = "m" + std::to_string(i) + ".bin";
        writeData(payload.source / file, 16, uint64_t(i) + 1);
        const std::string group = "g" + std::to_string(i);
        const std::string parent = chained && i > 0 ? "g" + std::to_string(i - 1) : "";
        const std::string own = chained ? directory : "d" + std::to_string(i);
        if (!writer.addGroup(utf8(group), utf8(own), utf8(parent), 0, 0)
            || !writer.addFile(utf8("k" + std::to_string(i)), utf8(file), utf8(group), 0))
            std::exit(1);
    }
    writer.setStub(utf8(self));
    if (!writer.write(utf8(payload.archive.string())))
        std::exit(1);
    payload.members = n;
    return payload;
}

uint32_t fnv1a(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

// Keys whose FNV-1a hashes share their low 16 bits, or plain ones.
std::vector<std::string> memberKeys(int n, bool colliding)
{
    std::vector<std::string> keys;
    for (int i = 0; int(keys.size()) < n; ++i) {
        const std::string prefix = "k" + std::to_string(i);
        if (!colliding) {
            keys.push_back(prefix);
            continue;
        }
        const uint32_t h = fnv1a(prefix);
        for (int b1 = 0x21; b1 < 0x7F; ++b1) {
            const uint32_t x = (h ^ uint32_t(b1)) * 16777619u;
            const uint32_t b2 = x & 0xFF;
            if ((x & 0xFF00) == 0 && b2 >= 0x21 && b2 < 0x7F) {
                keys.push_back(prefix + char(b1) + char(b2));
                break;
            }
        }
    }
    return keys;
}

fs::path makeIndex(const fs::path& work, const std::string& name, int n, bool colliding, const std::string& self)
{
    const fs::path source = work / (name + "-src");
    const fs::path archive = work / (name + ".bin");
    writeData(source / "m.bin", 16, 1);
    TPayload writer("pAyLodE");
    writer.setSearchPath(utf8(source.string()));
    for (const std::string& key : memberKeys(n, colliding)) {
        if (!writer.addFile(utf8(key), TStr("m.bin"), TStr("g"), 0))
            std::exit(1);
    }
    writer.setStub(utf8(self));
    if (!writer.write(utf8(archive.string())))
        std::exit(1);
    fs::remove_all(source);
    return archive;
}

// Open and look every member up, as listing does.
double listArchive(const std::string& archive)
{
    const Clock::time_point start = Clock::now();
    TPayload payload("pAyLodE");
    if (!payload.open(utf8(archive)))
        std::exit(1);
    int64_t total = 0;
    for (const TStr& key : payload.memberKeys())
        total += payload.size(key, 1);
    if (total < 0)
        std::exit(1);
    return seconds(start);
}

double unpackSeconds(const fs::path& work, const Payload& payload, const std::string& self)
{
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        fs::remove_all(work / "target");
        Child child = runChild({self, "--unpack", payload.archive.string(), (work / "target").string()});
        if (child.status != 0) {
            std::fprintf(stderr, "unpack of %s failed\n", payload.archive.c_str());
            std::exit(1);
        }
        times.push_back(child.seconds);
    }
    fs::remove_all(work / "target");
    return median(times);
}

void compareHostile(const fs::path& work, const std::string& self)
{
    struct Chain {
        const char* what;
        int n;
        const char* directory;
    };
    for (const Chain& c : {Chain{"1000 groups chained, directory \"a\" each", 1000, "a"},
                           Chain{"4000 groups chained, no directories", 4000, ""}}) {
        const Payload deep = makeChain(work, "deep", c.n, true, c.directory, self);
        const Payload flat = makeChain(work, "flat", c.n, false, "", self);
        const double chained = unpackSeconds(work, deep, self), side = unpackSeconds(work, flat, self);
        std::printf("unpack %s: %.3f s; as many groups side by side: %.3f s\n", c.what, chained, side);
        std::printf("  ratio chained / side by side = %.2f\n", chained / side);
        for (const Payload* p : {&deep, &flat}) {
            fs::remove_all(p->source);
            fs::remove(p->archive);
        }
    }
    const int n = 200000;
    const fs::path flooded = makeIndex(work, "flooded", n, true, self);
    const fs::path plain = makeIndex(work, "plain", n, false, self);
    std::vector<double> floods, plains;
    for (int i = 0; i < 5; ++i) {
        floods.push_back(listArchive(flooded.string()));
        plains.push_back(listArchive(plain.string()));
    }
    std::printf("open and look up %d members: keys colliding for FNV-1a %.3f s, plain keys %.3f s\n", n,
                median(floods), median(plains));
    std::printf("  ratio colliding / plain = %.2f\n", median(floods) / median(plains));
    fs::remove(flooded);
    fs::remove(plain);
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
    const bool hostileOnly = argc == 2 && std::strcmp(argv[1], "--hostile") == 0;
    if (argc > 1 && !openOnly && !hostileOnly) {
        std::printf("Usage: payload-bench [--open | --hostile]\n\nMakes about 3.5 GiB of files below $TMPDIR (or /tmp), "
                    "measures, prints the ratios and removes them again.\n"
                    "  --open     only the opening of a 10,000-member archive (a few MiB of disk)\n"
                    "  --hostile  only the archives made to cost: deep group chains and keys that\n"
                    "             collide in an unkeyed index (about 150 MiB of disk)\n");
        return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const char* base = std::getenv("TMPDIR");
    const fs::path work = workDirectory(base && *base ? base : "/tmp");
    std::printf("working in %s\n", work.c_str());
    if (openOnly || hostileOnly) {
        if (openOnly)
            compareOpenWithRead(work, self);
        else
            compareHostile(work, self);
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
    compareHostile(work, self);
    fs::remove_all(work);
    return 0;
}
