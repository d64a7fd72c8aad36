// Finding the version block among the resources of a Windows program or
// library (a PE file). The optional header gives the resource directory as a
// virtual address, the section table says where that address lies in the
// file, and the directory is a tree of three levels: type, name, language.
// Nothing of the file is trusted: each offset is checked against the section
// or file it claims to lie in, and the tree is walked to a fixed depth, so a
// directory that points back at itself cannot loop.

#include "version.h"
#include "version_p.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qeltversion {

namespace {

constexpr size_t dosHeaderSize = 0x40;
constexpr size_t newHeaderPointer = 0x3C;
constexpr DWORD peSignature = 0x00004550; // "PE\0\0"
constexpr size_t coffHeaderSize = 20;
constexpr WORD pe32Magic = 0x10B;
constexpr WORD pe32PlusMagic = 0x20B;
constexpr size_t sectionHeaderSize = 40;
constexpr size_t dataDirectorySize = 8;
constexpr DWORD resourceDirectoryIndex = 2;
constexpr size_t resourceDirectoryHeaderSize = 16;
constexpr size_t resourceEntrySize = 8;
constexpr size_t resourceDataEntrySize = 16;
constexpr DWORD highBit = 0x80000000u;

struct SSection {
    DWORD virtualAddress;
    DWORD rawSize;
    DWORD rawOffset;
};

struct SPeImage {
    DWORD resourceAddress = 0; // 0: the file has no resources
    std::vector<SSection> sections;
};

SBlockLocation failure(DWORD error)
{
    return {error, 0, 0};
}

// Where the optional header keeps the number of data directories and the
// directories themselves, by the header's kind.
bool dataDirectoryLayout(WORD magic, size_t* countOffset, size_t* directoriesOffset)
{
    if (magic == pe32Magic) {
        *countOffset = 92;
        *directoriesOffset = 96;
        return true;
    }
    if (magic == pe32PlusMagic) {
        *countOffset = 108;
        *directoriesOffset = 112;
        return true;
    }
    return false;
}

bool readSections(const ByteView& file, size_t table, WORD count, std::vector<SSection>* sections)
{
    if (!file.contains(table, size_t(count) * sectionHeaderSize))
        return false;
    for (WORD index = 0; index < count; ++index) {
        const size_t header = table + size_t(index) * sectionHeaderSize;
        SSection section{};
        file.readDword(header + 12, &section.virtualAddress);
        file.readDword(header + 16, &section.rawSize);
        file.readDword(header + 20, &section.rawOffset);
        sections->push_back(section);
    }
    return true;
}

// The headers up to the section table; false when they are damaged.
bool readHeaders(const ByteView& file, SPeImage* image)
{
    DWORD newHeader = 0;
    DWORD signature = 0;
    if (file.size() < dosHeaderSize || !file.readDword(newHeaderPointer, &newHeader))
        return false;
    if (!file.readDword(newHeader, &signature) || signature != peSignature)
        return false;
    const size_t coff = size_t(newHeader) + 4;
    WORD sectionCount = 0;
    WORD optionalSize = 0;
    WORD magic = 0;
    if (!file.readWord(coff + 2, &sectionCount) || !file.readWord(coff + 16, &optionalSize))
        return false;
    const size_t optional = coff + coffHeaderSize;
    const ByteView optionalHeader = file.part(optional, optionalSize);
    size_t countOffset = 0;
    size_t directoriesOffset = 0;
    DWORD directoryCount = 0;
    if (!optionalHeader.readWord(0, &magic) || !dataDirectoryLayout(magic, &countOffset, &directoriesOffset)
        || !optionalHeader.readDword(countOffset, &directoryCount))
        return false;
    // A file with too few data directories has no resource directory at all.
    if (directoryCount > resourceDirectoryIndex
        && !optionalHeader.readDword(directoriesOffset + resourceDirectoryIndex * dataDirectorySize,
                                     &image->resourceAddress))
        return false;
    return readSections(file, optional + optionalSize, sectionCount, &image->sections);
}

// The file's bytes from a virtual address to the end of the section data that
// holds it; empty when no section holds it in the file.
ByteView atAddress(const ByteView& file, const SPeImage& image, DWORD address)
{
    for (const SSection& section : image.sections) {
        if (address < section.virtualAddress || address - section.virtualAddress >= section.rawSize)
            continue;
        const size_t delta = address - section.virtualAddress;
        const size_t offset = size_t(section.rawOffset) + delta;
        if (offset >= file.size())
            return ByteView();
        return file.part(offset, std::min(size_t(section.rawSize) - delta, file.size() - offset));
    }
    return ByteView();
}

// The offset field of the entry of the directory at offset whose numeric id
// is id (the first entry when no id is asked for); nullopt when there is
// none. Sets damaged when the directory does not fit.
std::optional<DWORD> findEntry(const ByteView& resources, size_t directory, std::optional<WORD> id, bool* damaged)
{
    WORD namedCount = 0;
    WORD idCount = 0;
    if (!resources.readWord(directory + 12, &namedCount) || !resources.readWord(directory + 14, &idCount)) {
        *damaged = true;
        return std::nullopt;
    }
    const size_t count = size_t(namedCount) + idCount;
    const size_t entries = directory + resourceDirectoryHeaderSize;
    if (!resources.contains(entries, count * resourceEntrySize)) {
        *damaged = true;
        return std::nullopt;
    }
    for (size_t index = 0; index < count; ++index) {
        DWORD name = 0;
        DWORD target = 0;
        resources.readDword(entries + index * resourceEntrySize, &name);
        resources.readDword(entries + index * resourceEntrySize + 4, &target);
        if (!id || (!(name & highBit) && name == *id))
            return target;
    }
    return std::nullopt;
}

} // namespace

SBlockLocation locatePeVersionBlock(const ByteView& file)
{
    SPeImage image;
    if (!readHeaders(file, &image))
        return failure(ERROR_BAD_EXE_FORMAT);
    if (image.resourceAddress == 0)
        return failure(ERROR_RESOURCE_TYPE_NOT_FOUND);
    const ByteView resources = atAddress(file, image, image.resourceAddress);
    if (resources.size() < resourceDirectoryHeaderSize)
        return failure(ERROR_BAD_EXE_FORMAT);

    bool damaged = false;
    const std::optional<DWORD> type = findEntry(resources, 0, WORD(RT_VERSION), &damaged);
    if (!type)
        return failure(damaged ? ERROR_BAD_EXE_FORMAT : ERROR_RESOURCE_TYPE_NOT_FOUND);
    if (!(*type & highBit))
        return failure(ERROR_BAD_EXE_FORMAT);
    const std::optional<DWORD> name = findEntry(resources, *type & ~highBit, WORD(VS_VERSION_INFO), &damaged);
    if (!name)
        return failure(damaged ? ERROR_BAD_EXE_FORMAT : ERROR_RESOURCE_NAME_NOT_FOUND);
    if (!(*name & highBit))
        return failure(ERROR_BAD_EXE_FORMAT);
    // Version resources come in one language in practice; the first is taken.
    const std::optional<DWORD> language = findEntry(resources, *name & ~highBit, std::nullopt, &damaged);
    if (!language)
        return failure(damaged ? ERROR_BAD_EXE_FORMAT : ERROR_RESOURCE_NAME_NOT_FOUND);
    if (*language & highBit)
        return failure(ERROR_BAD_EXE_FORMAT);

    DWORD dataAddress = 0;
    DWORD dataSize = 0;
    if (!resources.contains(*language, resourceDataEntrySize) || !resources.readDword(*language, &dataAddress)
        || !resources.readDword(*language + 4, &dataSize))
        return failure(ERROR_BAD_EXE_FORMAT);
    const ByteView data = atAddress(file, image, dataAddress);
    if (!data.data() || data.size() < dataSize)
        return failure(ERROR_BAD_EXE_FORMAT);
    return {ERROR_SUCCESS, size_t(data.data() - file.data()), dataSize};
}

} // namespace qeltversion
