// Finding the version block that this build attaches to its own programs and
// libraries: the contents of the ELF section QELT_VERSION_SECTION. The file
// may be any ELF file (a system library asked for its version), so the
// section table and the section names are checked against the file before
// they are read.

#include "version.h"
#include "version_p.h"

#include <cstring>
#include <elf.h>

namespace qeltversion {

namespace {

// Where the fields that lead to the section table lie, for one ELF class.
struct SElfLayout {
    size_t headerSize;
    size_t sectionTableOffset;
    size_t sectionTableWide; // whether e_shoff, sh_offset and sh_size are 64 bits
    size_t sectionEntrySize;
    size_t sectionCount;
    size_t sectionNameIndex;
    size_t minimumEntrySize;
    size_t nameField;
    size_t typeField;
    size_t offsetField;
    size_t sizeField;
    size_t linkField;
};

const SElfLayout elf32Layout = {
    sizeof(Elf32_Ehdr), offsetof(Elf32_Ehdr, e_shoff), false,
    offsetof(Elf32_Ehdr, e_shentsize), offsetof(Elf32_Ehdr, e_shnum), offsetof(Elf32_Ehdr, e_shstrndx),
    sizeof(Elf32_Shdr), offsetof(Elf32_Shdr, sh_name), offsetof(Elf32_Shdr, sh_type),
    offsetof(Elf32_Shdr, sh_offset), offsetof(Elf32_Shdr, sh_size), offsetof(Elf32_Shdr, sh_link),
};

const SElfLayout elf64Layout = {
    sizeof(Elf64_Ehdr), offsetof(Elf64_Ehdr, e_shoff), true,
    offsetof(Elf64_Ehdr, e_shentsize), offsetof(Elf64_Ehdr, e_shnum), offsetof(Elf64_Ehdr, e_shstrndx),
    sizeof(Elf64_Shdr), offsetof(Elf64_Shdr, sh_name), offsetof(Elf64_Shdr, sh_type),
    offsetof(Elf64_Shdr, sh_offset), offsetof(Elf64_Shdr, sh_size), offsetof(Elf64_Shdr, sh_link),
};

struct SSectionHeader {
    DWORD name;
    DWORD type;
    ULONGLONG offset;
    ULONGLONG size;
    DWORD link;
};

class ElfFile {
public:
    ElfFile(const ByteView& file, const SElfLayout& layout) : fFile(file), fLayout(layout) {}

    // Reads the header's fields of the section table; false when they do not fit.
    bool readTable();
    bool readSection(size_t index, SSectionHeader* section) const;
    // The section's name from the section-name table, null when it is damaged.
    QByteArray nameOf(const SSectionHeader& section) const;

    size_t sectionCount() const { return fCount; }

private:
    bool readAddress(size_t offset, ULONGLONG* value) const;

    ByteView fFile;
    SElfLayout fLayout;
    ULONGLONG fTable = 0;
    size_t fEntrySize = 0;
    size_t fCount = 0;
    SSectionHeader fNames{};
};

bool ElfFile::readAddress(size_t offset, ULONGLONG* value) const
{
    if (fLayout.sectionTableWide)
        return fFile.readQword(offset, value);
    DWORD narrow = 0;
    if (!fFile.readDword(offset, &narrow))
        return false;
    *value = narrow;
    return true;
}

bool ElfFile::readSection(size_t index, SSectionHeader* section) const
{
    if (index >= fCount)
        return false;
    const size_t header = size_t(fTable) + index * fEntrySize;
    return fFile.readDword(header + fLayout.nameField, &section->name)
           && fFile.readDword(header + fLayout.typeField, &section->type)
           && readAddress(header + fLayout.offsetField, &section->offset)
           && readAddress(header + fLayout.sizeField, &section->size)
           && fFile.readDword(header + fLayout.linkField, &section->link);
}

bool ElfFile::readTable()
{
    WORD entrySize = 0;
    WORD count = 0;
    WORD namesIndex = 0;
    if (fFile.size() < fLayout.headerSize || !readAddress(fLayout.sectionTableOffset, &fTable)
        || !fFile.readWord(fLayout.sectionEntrySize, &entrySize) || !fFile.readWord(fLayout.sectionCount, &count)
        || !fFile.readWord(fLayout.sectionNameIndex, &namesIndex))
        return false;
    if (fTable == 0)
        return true; // no section table: nothing attached
    if (entrySize < fLayout.minimumEntrySize || fTable > fFile.size())
        return false;
    fEntrySize = entrySize;
    // With many sections the real count and name-table index move into
    // the first section header.
    fCount = 1;
    SSectionHeader first{};
    if (!readSection(0, &first))
        return false;
    fCount = count != 0 ? count : size_t(first.size);
    if (fCount > fFile.size() / fEntrySize || !fFile.contains(size_t(fTable), fCount * fEntrySize))
        return false;
    const size_t names = namesIndex == SHN_XINDEX ? first.link : namesIndex;
    return readSection(names, &fNames);
}

QByteArray ElfFile::nameOf(const SSectionHeader& section) const
{
    if (fNames.type == SHT_NOBITS || fNames.offset > fFile.size() || fNames.size > fFile.size() - fNames.offset
        || section.name >= fNames.size)
        return QByteArray();
    const char* start = reinterpret_cast<const char*>(fFile.data() + fNames.offset + section.name);
    const size_t room = size_t(fNames.size) - section.name;
    const void* end = std::memchr(start, 0, room);
    return end ? QByteArray(start, int(static_cast<const char*>(end) - start)) : QByteArray();
}

SBlockLocation failure(DWORD error)
{
    return {error, 0, 0};
}

} // namespace

SBlockLocation locateElfVersionBlock(const ByteView& file)
{
    if (file.size() < EI_NIDENT)
        return failure(ERROR_BAD_EXE_FORMAT);
    const BYTE kind = file.data()[EI_CLASS];
    const BYTE order = file.data()[EI_DATA];
    // This build only makes files of the host's own byte order.
    if (order != ELFDATA2LSB)
        return failure(ERROR_RESOURCE_TYPE_NOT_FOUND);
    if (kind != ELFCLASS32 && kind != ELFCLASS64)
        return failure(ERROR_BAD_EXE_FORMAT);

    ElfFile elf(file, kind == ELFCLASS64 ? elf64Layout : elf32Layout);
    if (!elf.readTable())
        return failure(ERROR_BAD_EXE_FORMAT);
    for (size_t index = 0; index < elf.sectionCount(); ++index) {
        SSectionHeader section{};
        if (!elf.readSection(index, &section))
            return failure(ERROR_BAD_EXE_FORMAT);
        if (section.type == SHT_NOBITS || elf.nameOf(section) != QELT_VERSION_SECTION)
            continue;
        if (section.offset > file.size() || section.size > file.size() - section.offset)
            return failure(ERROR_BAD_EXE_FORMAT);
        return {ERROR_SUCCESS, size_t(section.offset), size_t(section.size)};
    }
    return failure(ERROR_RESOURCE_TYPE_NOT_FOUND);
}

} // namespace qeltversion
