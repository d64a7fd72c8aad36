#include "qelttestenvironment.h"
#include "versionfixture.h"

#include <QDir>

using namespace versionfixture;

namespace {

class VersionFileTest : public IsolatedTest {};

struct SVersionedFile {
    const char* name;
    QString path;
    DWORD fileMS, fileLS, productMS, productLS;
    DWORD fileType;
    DWORD fileFlags;
    QByteArray translation;
    QString table;
    QString fileVersion;
    QString companyName;
};

// A real Windows program and this build's own files, with the versions their
// resources were written with.
QList<SVersionedFile> versionedFiles()
{
    return {
        {"a Windows program", peFixture("versioned.exe"), 0x00040005, 0x1771568F, 0x00040005, 0x177155F0,
         VFT_APP, VS_FF_PRERELEASE, QByteArray::fromHex("0904b004"), QStringLiteral("040904B0"),
         QStringLiteral("4.5.6001.22159"), QStringLiteral("Korvale Test Fixtures")},
        {"a library of the build", QStringLiteral(VERSIONED_LIBRARY), 0x00050000, 0x1DB04001, 0x00050000,
         0x1DB04001, VFT_DLL, 0, QByteArray::fromHex("0904b004"), QStringLiteral("040904b0"),
         QStringLiteral("5.0.7600.16385"), QStringLiteral("Korvale Test Fixtures")},
        {"a 32-bit ELF file", QStringLiteral(VERSIONED_ELF32), 0x00050000, 0x1DB04001, 0x00050000, 0x1DB04001,
         VFT_DLL, 0, QByteArray::fromHex("0904b004"), QStringLiteral("040904B0"), QStringLiteral("5.0.7600.16385"),
         QStringLiteral("Korvale Test Fixtures")},
        {"a program of the build", QStringLiteral(VERSIONED_PROGRAM), 0x00010002, 0, 0x00010002, 0x00030004,
         VFT_APP, 0, QByteArray::fromHex("0704e404"), QStringLiteral("040704E4"),
         QStringLiteral("1.2 (German build)"), QString()},
    };
}

TEST_F(VersionFileTest, ReadsTheResourceOfWindowsProgramsAndOfTheBuildsOwnFiles)
{
    for (const SVersionedFile& file : versionedFiles()) {
        SCOPED_TRACE(file.name);
        const SReadBlock read = readVersionBlock(file.path);
        ASSERT_EQ(DWORD(ERROR_SUCCESS), read.error);

        const std::optional<VS_FIXEDFILEINFO> fixed = fixedInfo(read.block);
        ASSERT_TRUE(fixed);
        EXPECT_EQ(VS_FFI_SIGNATURE, fixed->dwSignature);
        EXPECT_EQ(VS_FFI_STRUCVERSION, fixed->dwStrucVersion);
        EXPECT_EQ(file.fileMS, fixed->dwFileVersionMS);
        EXPECT_EQ(file.fileLS, fixed->dwFileVersionLS);
        EXPECT_EQ(file.productMS, fixed->dwProductVersionMS);
        EXPECT_EQ(file.productLS, fixed->dwProductVersionLS);
        EXPECT_EQ(VS_FFI_FILEFLAGSMASK, fixed->dwFileFlagsMask);
        EXPECT_EQ(file.fileFlags, fixed->dwFileFlags);
        EXPECT_EQ(VOS_NT_WINDOWS32, fixed->dwFileOS);
        EXPECT_EQ(file.fileType, fixed->dwFileType);
        EXPECT_EQ(sizeof(VS_FIXEDFILEINFO), query(read.block, QStringLiteral("\\"))->length);

        const std::optional<SValue> translation = query(read.block, QStringLiteral("\\VarFileInfo\\Translation"));
        ASSERT_TRUE(translation);
        EXPECT_EQ(4u, translation->length);
        EXPECT_EQ(file.translation, translation->bytes);

        const QString strings = QStringLiteral("\\StringFileInfo\\%1\\").arg(file.table);
        EXPECT_EQ(file.fileVersion, queryText(read.block, strings + QStringLiteral("FileVersion")));
        EXPECT_EQ(UINT(file.fileVersion.size() + 1), query(read.block, strings + QStringLiteral("FileVersion"))->length)
            << "a text's length counts its null";
        EXPECT_EQ(file.companyName, queryText(read.block, strings + QStringLiteral("CompanyName")));
    }
}

TEST_F(VersionFileTest, TheBuildWritesTextsAsGivenAndTheVersionAsDefaultText)
{
    const SReadBlock read = readVersionBlock(QStringLiteral(VERSIONED_LIBRARY));
    ASSERT_EQ(DWORD(ERROR_SUCCESS), read.error);
    const QString strings = QStringLiteral("\\StringFileInfo\\040904B0\\");
    EXPECT_EQ(QStringLiteral("© Korvale, Zürich"), queryText(read.block, strings + QStringLiteral("LegalCopyright")));
    EXPECT_EQ(QStringLiteral("Windows Installer stand-in fixture"),
              queryText(read.block, strings + QStringLiteral("FileDescription")));
    EXPECT_EQ(QStringLiteral("5.0.7600.16385"), queryText(read.block, strings + QStringLiteral("ProductVersion")));
    const SReadBlock program = readVersionBlock(QStringLiteral(VERSIONED_PROGRAM));
    EXPECT_EQ(QStringLiteral("1.2.3.4"), queryText(program.block, QStringLiteral("\\StringFileInfo\\040704E4\\ProductVersion")));
}

TEST_F(VersionFileTest, FilesWithoutAVersionResourceAnswer1813AndUnreadableNamesTheirOpenError)
{
    const struct {
        const char* what;
        QString path;
        DWORD error;
    } cases[] = {
        {"a Windows program with other resources", peFixture("unversioned.exe"), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a Windows program without resources", peFixture("plain.exe"), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a library of the build without one", QStringLiteral(UNVERSIONED_LIBRARY), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a text file", writeFile("notes.txt", "just text\n"), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"an empty file", writeFile("empty.dll", ""), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a missing file", path("missing.dll"), ERROR_FILE_NOT_FOUND},
        {"a file in a missing folder", path("nowhere/msi.dll"), ERROR_PATH_NOT_FOUND},
        {"a folder", tempPath(), ERROR_ACCESS_DENIED},
        {"an empty name", QStringLiteral(""), ERROR_PATH_NOT_FOUND},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SetLastError(0);
        EXPECT_EQ(test.error, readVersionBlock(test.path).error);
    }
    EXPECT_EQ(0u, GetFileVersionInfoSizeW(nullptr, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(VersionFileTest, BackslashesSeparateFolders)
{
    const QString copy = path("Installer/setup.exe");
    QDir().mkpath(path("Installer"));
    ASSERT_TRUE(QFile::copy(peFixture("versioned.exe"), copy));
    const SReadBlock read = readVersionBlock(QString(copy).replace(QLatin1Char('/'), QLatin1Char('\\')));
    ASSERT_EQ(DWORD(ERROR_SUCCESS), read.error);
    EXPECT_EQ(QStringLiteral("4.5.6001.22159"), queryText(read.block, QStringLiteral("\\StringFileInfo\\040904B0\\FileVersion")));
}

TEST_F(VersionFileTest, ASmallBufferReceivesTheStartOfTheResourceCutToItsSize)
{
    const QString file = peFixture("versioned.exe");
    const DWORD size = GetFileVersionInfoSizeW(qeltwin::wide(file), nullptr);
    ASSERT_GT(size, 120u);

    // Room for the header, key and fixed part, but not for the texts.
    QByteArray buffer(int(size), '\x5A');
    ASSERT_EQ(TRUE, GetFileVersionInfoW(qeltwin::wide(file), 0, 120, buffer.data()));
    EXPECT_EQ(120u, readWord(buffer, 0)) << "the copy's root length is cut to the buffer";
    EXPECT_EQ(QByteArray(buffer.size() - 120, '\x5A'), buffer.mid(120)) << "nothing is written past the buffer";
    EXPECT_TRUE(fixedInfo(buffer));
    DWORD error = 0;
    EXPECT_FALSE(query(buffer, QStringLiteral("\\StringFileInfo\\040904B0\\FileVersion"), &error));
    EXPECT_EQ(DWORD(ERROR_INVALID_DATA), error);

    // A larger buffer than needed is fine; one too small for a header is not.
    QByteArray large(int(size) + 64, '\0');
    EXPECT_EQ(TRUE, GetFileVersionInfoW(qeltwin::wide(file), 0, DWORD(large.size()), large.data()));
    EXPECT_EQ(size, readWord(large, 0));
    EXPECT_EQ(FALSE, GetFileVersionInfoW(qeltwin::wide(file), 0, 5, buffer.data()));
    EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(FALSE, GetFileVersionInfoW(qeltwin::wide(file), 0, size, nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

} // namespace
