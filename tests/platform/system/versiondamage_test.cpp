#include "qelttestenvironment.h"
#include "versionfixture.h"

#include <QSet>

#include <functional>

using namespace versionfixture;

namespace {

class VersionDamageTest : public IsolatedTest {
protected:
    // What the version calls answer for bytes written to a file of the test.
    SReadBlock readBytes(const QByteArray& bytes) { return readVersionBlock(writeFile("damaged.dll", bytes)); }
};

// A damage done to a copy of a fixture file, and what the version calls answer then.
struct SDamage {
    const char* what;
    std::function<void(QByteArray*)> damage;
    DWORD error;
};

void runDamages(const QByteArray& original, const QList<SDamage>& damages,
                const std::function<SReadBlock(const QByteArray&)>& read)
{
    for (const SDamage& damage : damages) {
        SCOPED_TRACE(damage.what);
        QByteArray bytes = original;
        damage.damage(&bytes);
        ASSERT_NE(original, bytes) << "the damage changes the file";
        EXPECT_EQ(damage.error, read(bytes).error);
    }
}

TEST_F(VersionDamageTest, DamagedWindowsProgramsAnswerAnErrorAndNoBlock)
{
    const QByteArray original = readAll(peFixture("versioned.exe"));
    ASSERT_FALSE(original.isEmpty());
    const SPeFields at = peFields(original);
    ASSERT_NE(0u, at.versionEntry);
    ASSERT_NE(0u, at.nameEntry);
    const QList<SDamage> damages = {
        {"the PE header beyond the file", [&](QByteArray* b) { writeDword(b, at.newHeader, 0x7FFFFFF0); },
         ERROR_BAD_EXE_FORMAT},
        {"the PE header at the file's last bytes",
         [&](QByteArray* b) { writeDword(b, at.newHeader, DWORD(b->size() - 2)); }, ERROR_BAD_EXE_FORMAT},
        {"no PE signature", [&](QByteArray* b) { (*b)[int(at.signature)] = 'N'; }, ERROR_BAD_EXE_FORMAT},
        {"an unknown optional header", [&](QByteArray* b) { writeWord(b, at.magic, 0x107); }, ERROR_BAD_EXE_FORMAT},
        {"an optional header too short for its directories", [&](QByteArray* b) { writeWord(b, at.optionalSize, 8); },
         ERROR_BAD_EXE_FORMAT},
        {"a section table beyond the file", [&](QByteArray* b) { writeWord(b, at.sectionCount, 0xFFFF); },
         ERROR_BAD_EXE_FORMAT},
        {"too few data directories for resources", [&](QByteArray* b) { writeDword(b, at.directoryCount, 2); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"no resource directory", [&](QByteArray* b) { writeDword(b, at.resourceAddress, 0); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a resource directory outside every section",
         [&](QByteArray* b) { writeDword(b, at.resourceAddress, 0x7FFFFFF0); }, ERROR_BAD_EXE_FORMAT},
        {"more root entries than the section holds",
         [&](QByteArray* b) { writeWord(b, at.rootDirectory + 14, 0xFFFF); }, ERROR_BAD_EXE_FORMAT},
        {"no version type", [&](QByteArray* b) { writeDword(b, at.versionEntry, 17); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"the version type named by a string",
         [&](QByteArray* b) { writeDword(b, at.versionEntry, 0x80000000u | RT_VERSION); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"the version type as a leaf",
         [&](QByteArray* b) { writeDword(b, at.versionEntry + 4, readDword(*b, at.versionEntry + 4) & 0x7FFFFFFF); },
         ERROR_BAD_EXE_FORMAT},
        {"the version type's directory beyond the section",
         [&](QByteArray* b) { writeDword(b, at.versionEntry + 4, 0xFFFFFFF0u); }, ERROR_BAD_EXE_FORMAT},
        {"no VS_VERSION_INFO name", [&](QByteArray* b) { writeDword(b, at.nameEntry, 2); },
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"the name's languages as a leaf",
         [&](QByteArray* b) { writeDword(b, at.nameEntry + 4, readDword(*b, at.nameEntry + 4) & 0x7FFFFFFF); },
         ERROR_BAD_EXE_FORMAT},
        {"no language", [&](QByteArray* b) {
             const size_t languages = at.rootDirectory + (readDword(*b, at.nameEntry + 4) & 0x7FFFFFFF);
             writeWord(b, languages + 12, 0);
             writeWord(b, languages + 14, 0);
         },
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a language that is a directory",
         [&](QByteArray* b) { writeDword(b, at.languageEntry + 4, 0x80000000u); }, ERROR_BAD_EXE_FORMAT},
        {"a data entry beyond the section", [&](QByteArray* b) { writeDword(b, at.languageEntry + 4, 0x7FFFFFF0); },
         ERROR_BAD_EXE_FORMAT},
        {"data outside every section", [&](QByteArray* b) { writeDword(b, at.dataEntry, 0x7FFFFFF0); },
         ERROR_BAD_EXE_FORMAT},
        {"data longer than its section", [&](QByteArray* b) { writeDword(b, at.dataEntry + 4, 0x7FFFFFF0); },
         ERROR_BAD_EXE_FORMAT},
        {"data of no bytes", [&](QByteArray* b) { writeDword(b, at.dataEntry + 4, 0); }, ERROR_INVALID_DATA},
        {"a block longer than its data", [&](QByteArray* b) {
             writeDword(b, at.dataEntry + 4, readWord(*b, size_t(blockOffset(*b))) - 8);
         },
         ERROR_INVALID_DATA},
        {"a block not keyed VS_VERSION_INFO", [&](QByteArray* b) { (*b)[blockOffset(*b) + 6] = 'W'; },
         ERROR_INVALID_DATA},
    };
    runDamages(original, damages, [this](const QByteArray& bytes) { return readBytes(bytes); });

    // A directory that names itself as its own subdirectory cannot loop.
    QByteArray looping = original;
    writeDword(&looping, at.versionEntry + 4, 0x80000000u);
    EXPECT_NE(DWORD(ERROR_SUCCESS), readBytes(looping).error);
}

TEST_F(VersionDamageTest, DamagedFilesOfTheBuildAnswerAnErrorAndNoBlock)
{
    const QByteArray original = readAll(QStringLiteral(VERSIONED_LIBRARY));
    ASSERT_FALSE(original.isEmpty());
    const SElfFields at = elfFields(original);
    ASSERT_NE(0u, at.versionSection);
    const size_t sectionOffset = at.versionSection + offsetof(Elf64_Shdr, sh_offset);
    const size_t sectionSize = at.versionSection + offsetof(Elf64_Shdr, sh_size);
    const QList<SDamage> damages = {
        {"an unknown class", [](QByteArray* b) { (*b)[EI_CLASS] = 7; }, ERROR_BAD_EXE_FORMAT},
        {"the other byte order", [](QByteArray* b) { (*b)[EI_DATA] = ELFDATA2MSB; }, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"no section table", [&](QByteArray* b) { writeDword(b, at.sectionTable, 0); writeDword(b, at.sectionTable + 4, 0); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a section table beyond the file", [&](QByteArray* b) { writeDword(b, at.sectionTable + 4, 0x10); },
         ERROR_BAD_EXE_FORMAT},
        {"section headers too small", [&](QByteArray* b) { writeWord(b, at.entrySize, 8); }, ERROR_BAD_EXE_FORMAT},
        {"more sections than the file holds", [&](QByteArray* b) { writeWord(b, at.sectionCount, 0xFFFE); },
         ERROR_BAD_EXE_FORMAT},
        {"a name table beyond the section table", [&](QByteArray* b) { writeWord(b, at.namesIndex, 0xFFF0); },
         ERROR_BAD_EXE_FORMAT},
        {"a name beyond the name table",
         [&](QByteArray* b) { writeDword(b, at.versionSection + offsetof(Elf64_Shdr, sh_name), 0x7FFFFFF0); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"the section without contents",
         [&](QByteArray* b) { writeDword(b, at.versionSection + offsetof(Elf64_Shdr, sh_type), SHT_NOBITS); },
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"the section beyond the file", [&](QByteArray* b) { writeDword(b, sectionOffset + 4, 0x10); },
         ERROR_BAD_EXE_FORMAT},
        {"the section longer than the file", [&](QByteArray* b) { writeDword(b, sectionSize + 4, 0x10); },
         ERROR_BAD_EXE_FORMAT},
        {"the section shorter than its block", [&](QByteArray* b) { writeDword(b, sectionSize, 10); },
         ERROR_INVALID_DATA},
        {"a block not keyed VS_VERSION_INFO", [&](QByteArray* b) { (*b)[blockOffset(*b) + 6] = 'W'; },
         ERROR_INVALID_DATA},
    };
    runDamages(original, damages, [this](const QByteArray& bytes) { return readBytes(bytes); });
}

// Every cut of the file either still holds the whole block or answers an
// error; none answers other bytes. The cuts cover the headers byte by byte
// and the rest in steps, with every byte around the block.
TEST_F(VersionDamageTest, CutFilesAnswerTheWholeBlockOrAnError)
{
    const QSet<DWORD> errors = {ERROR_BAD_EXE_FORMAT, ERROR_INVALID_DATA, ERROR_RESOURCE_TYPE_NOT_FOUND,
                                ERROR_RESOURCE_NAME_NOT_FOUND};
    for (const QString& path : {peFixture("versioned.exe"), QStringLiteral(VERSIONED_LIBRARY)}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = readAll(path);
        const QByteArray whole = readVersionBlock(path).block;
        ASSERT_FALSE(whole.isEmpty());
        const int block = blockOffset(original);
        QList<int> cuts;
        for (int cut = 0; cut < original.size(); cut += cut < 1024 ? 1 : 61)
            cuts.append(cut);
        for (int cut = block - 64; cut < block + whole.size() + 64; ++cut)
            cuts.append(cut);
        for (const int cut : cuts) {
            const SReadBlock read = readBytes(original.left(cut));
            if (read.error == ERROR_SUCCESS)
                EXPECT_EQ(whole, read.block) << "cut at " << cut;
            else
                EXPECT_TRUE(errors.contains(read.error)) << "cut at " << cut << ": " << read.error;
        }
    }
}

} // namespace
