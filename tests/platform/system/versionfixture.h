#pragma once

// Helpers of the version-resource tests: the fixture files, reading a file's
// block through the version calls, writing blocks node by node (also
// damaged ones), and finding the fields of a PE or ELF file to damage.

#include "version.h"
#include "lasterror.h"
#include "winstring.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>
#include <elf.h>
#include <optional>

namespace versionfixture {

inline QString peFixture(const char* name)
{
    return QStringLiteral(PE_FIXTURE_DIR "/") + QLatin1String(name);
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the version calls answer for a file: the block, or the error of both calls.
struct SReadBlock {
    DWORD error;
    QByteArray block;
};

inline SReadBlock readVersionBlock(const QString& path)
{
    DWORD handle = 77;
    const DWORD size = GetFileVersionInfoSizeW(qeltwin::wide(path), &handle);
    EXPECT_EQ(0u, handle);
    if (size == 0) {
        const DWORD error = GetLastError();
        QByteArray ignored(64, '\0');
        SetLastError(0);
        EXPECT_EQ(FALSE, GetFileVersionInfoW(qeltwin::wide(path), 0, DWORD(ignored.size()), ignored.data()));
        EXPECT_EQ(error, GetLastError()) << "both calls fail alike";
        return {error, QByteArray()};
    }
    QByteArray block(int(size), '\0');
    EXPECT_EQ(TRUE, GetFileVersionInfoW(qeltwin::wide(path), 0, size, block.data()));
    return {ERROR_SUCCESS, block};
}

// The value at path, or nullopt with the error of VerQueryValueW.
struct SValue {
    QByteArray bytes;
    UINT length;
};

inline std::optional<SValue> query(const QByteArray& block, const QString& path, DWORD* error = nullptr)
{
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.constData(), qeltwin::wide(path), &value, &length)) {
        if (error)
            *error = GetLastError();
        return std::nullopt;
    }
    const char* begin = static_cast<const char*>(value);
    EXPECT_GE(begin, block.constData());
    const bool text = path.contains(QLatin1String("StringFileInfo"));
    const size_t bytes = text ? size_t(length) * 2 : size_t(length);
    EXPECT_LE(begin + bytes, block.constData() + block.size()) << "the value lies inside the block";
    return SValue{QByteArray(begin, int(bytes)), length};
}

inline QString queryText(const QByteArray& block, const QString& path)
{
    const std::optional<SValue> value = query(block, path);
    if (!value)
        return QString();
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(value->bytes.constData()), value->length);
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

inline std::optional<VS_FIXEDFILEINFO> fixedInfo(const QByteArray& block)
{
    const std::optional<SValue> value = query(block, QStringLiteral("\\"));
    if (!value)
        return std::nullopt;
    VS_FIXEDFILEINFO info{};
    std::memcpy(&info, value->bytes.constData(), sizeof info);
    return info;
}

inline DWORD readDword(const QByteArray& bytes, size_t offset)
{
    DWORD value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

inline WORD readWord(const QByteArray& bytes, size_t offset)
{
    WORD value = 0;
    std::memcpy(&value, bytes.constData() + offset, 2);
    return value;
}

inline void writeDword(QByteArray* bytes, size_t offset, DWORD value)
{
    std::memcpy(bytes->data() + offset, &value, 4);
}

inline void writeWord(QByteArray* bytes, size_t offset, WORD value)
{
    std::memcpy(bytes->data() + offset, &value, 2);
}

// One node of a block to write. length and the key's null can be overridden
// to damage it.
struct TNode {
    QString key;
    WORD type = 1;
    QByteArray value;
    WORD valueLength = 0;
    QList<TNode> children;
    std::optional<WORD> length;
    bool keyTerminated = true;
};

inline void align(QByteArray* out)
{
    while (out->size() % 4)
        out->append('\0');
}

inline QByteArray write(const TNode& node)
{
    QByteArray out(6, '\0');
    out.append(reinterpret_cast<const char*>(node.key.utf16()), int(node.key.size() * 2));
    if (node.keyTerminated)
        out.append(2, '\0');
    align(&out);
    out += node.value;
    for (const TNode& child : node.children) {
        align(&out);
        out += write(child);
    }
    writeWord(&out, 0, node.length ? *node.length : WORD(out.size()));
    writeWord(&out, 2, node.valueLength);
    writeWord(&out, 4, node.type);
    return out;
}

inline TNode text(const QString& key, const QString& value)
{
    QByteArray bytes(reinterpret_cast<const char*>(value.utf16()), int(value.size() * 2));
    bytes.append(2, '\0');
    return TNode{key, 1, bytes, WORD(value.size() + 1), {}, std::nullopt, true};
}

inline TNode translation(const QByteArray& pairs)
{
    return TNode{QStringLiteral("Translation"), 0, pairs, WORD(pairs.size()), {}, std::nullopt, true};
}

inline QByteArray fixedBytes(DWORD fileMS, DWORD fileLS)
{
    const DWORD fields[13] = {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, fileMS, fileLS, fileMS, fileLS,
                              VS_FFI_FILEFLAGSMASK, 0, VOS_NT_WINDOWS32, VFT_DLL, 0, 0, 0};
    return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
}

// A whole block: fixed part 3.1.4000.2435, one string table, one translation.
inline TNode versionInfo(const QByteArray& translationPairs = QByteArray::fromHex("0904b004"))
{
    const QByteArray fixed = fixedBytes(0x00030001, 0x0FA00983);
    TNode table{QStringLiteral("040904B0"), 1, {}, 0,
                {text(QStringLiteral("CompanyName"), QStringLiteral("Korvale")),
                 text(QStringLiteral("FileVersion"), QStringLiteral("3.1.4000.2435"))},
                std::nullopt, true};
    TNode strings{QStringLiteral("StringFileInfo"), 1, {}, 0, {table}, std::nullopt, true};
    TNode vars{QStringLiteral("VarFileInfo"), 1, {}, 0, {translation(translationPairs)}, std::nullopt, true};
    return TNode{QStringLiteral("VS_VERSION_INFO"), 0, fixed, WORD(fixed.size()), {strings, vars}, std::nullopt, true};
}

// Where the block starts in a file: the root's key is found by its UTF-16 text.
inline int blockOffset(const QByteArray& file)
{
    const QString key = QStringLiteral("VS_VERSION_INFO");
    const QByteArray pattern(reinterpret_cast<const char*>(key.utf16()), int(key.size() * 2));
    const int at = file.indexOf(pattern);
    return at < 6 ? -1 : at - 6;
}

// The file offsets of the fields of a PE file that the tests damage.
struct SPeFields {
    size_t newHeader = 0;        // the field that points to the PE header
    size_t signature = 0;
    size_t sectionCount = 0;
    size_t optionalSize = 0;
    size_t magic = 0;
    size_t directoryCount = 0;
    size_t resourceAddress = 0;  // data directory 2: address, then size
    size_t rootDirectory = 0;    // the resource tree's root
    size_t versionEntry = 0;     // the root's RT_VERSION entry: id, then offset
    size_t nameEntry = 0;        // its VS_VERSION_INFO entry
    size_t languageEntry = 0;    // the first language entry below it
    size_t dataEntry = 0;        // the data entry: address, size, code page
};

inline size_t entryWithId(const QByteArray& file, size_t directory, DWORD id)
{
    const size_t count = size_t(readWord(file, directory + 12)) + readWord(file, directory + 14);
    for (size_t index = 0; index < count; ++index) {
        const size_t entry = directory + 16 + index * 8;
        if (readDword(file, entry) == id)
            return entry;
    }
    return 0;
}

inline SPeFields peFields(const QByteArray& file)
{
    SPeFields fields;
    fields.newHeader = 0x3C;
    fields.signature = readDword(file, 0x3C);
    const size_t coff = fields.signature + 4;
    fields.sectionCount = coff + 2;
    fields.optionalSize = coff + 16;
    fields.magic = coff + 20;
    const bool wide = readWord(file, fields.magic) == 0x20B;
    fields.directoryCount = fields.magic + (wide ? 108 : 92);
    fields.resourceAddress = fields.magic + (wide ? 112 : 96) + 16;
    const DWORD resources = readDword(file, fields.resourceAddress);
    const size_t table = fields.magic + readWord(file, fields.optionalSize);
    auto fileOffset = [&](DWORD address) -> size_t {
        for (size_t index = 0; index < readWord(file, fields.sectionCount); ++index) {
            const size_t header = table + index * 40;
            const DWORD start = readDword(file, header + 12);
            if (address >= start && address - start < readDword(file, header + 16))
                return readDword(file, header + 20) + (address - start);
        }
        return 0;
    };
    fields.rootDirectory = fileOffset(resources);
    fields.versionEntry = entryWithId(file, fields.rootDirectory, RT_VERSION);
    const size_t names = fields.rootDirectory + (readDword(file, fields.versionEntry + 4) & 0x7FFFFFFF);
    fields.nameEntry = entryWithId(file, names, VS_VERSION_INFO);
    const size_t languages = fields.rootDirectory + (readDword(file, fields.nameEntry + 4) & 0x7FFFFFFF);
    fields.languageEntry = languages + 16;
    fields.dataEntry = fields.rootDirectory + readDword(file, fields.languageEntry + 4);
    return fields;
}

// The file offsets of the fields of a 64-bit ELF file that the tests damage.
struct SElfFields {
    size_t sectionTable = offsetof(Elf64_Ehdr, e_shoff);
    size_t entrySize = offsetof(Elf64_Ehdr, e_shentsize);
    size_t sectionCount = offsetof(Elf64_Ehdr, e_shnum);
    size_t namesIndex = offsetof(Elf64_Ehdr, e_shstrndx);
    size_t versionSection = 0; // the section header of the version section
};

inline SElfFields elfFields(const QByteArray& file)
{
    SElfFields fields;
    Elf64_Ehdr header{};
    std::memcpy(&header, file.constData(), sizeof header);
    Elf64_Shdr names{};
    std::memcpy(&names, file.constData() + header.e_shoff + size_t(header.e_shstrndx) * sizeof(Elf64_Shdr),
                sizeof names);
    for (size_t index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr section{};
        const size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
        std::memcpy(&section, file.constData() + at, sizeof section);
        if (std::strcmp(file.constData() + names.sh_offset + section.sh_name, QELT_VERSION_SECTION) == 0)
            fields.versionSection = at;
    }
    return fields;
}

} // namespace versionfixture
