#include "qelttestenvironment.h"
#include "versionfixture.h"

#include <QDir>

using namespace versionfixture;

namespace {

class StandInVersionTest : public IsolatedTest {};

// msi.dll in a folder is the stand-in's file there, as the loader finds it,
// whatever else the folder holds.
TEST_F(StandInVersionTest, AStandInLibrarysNameIsReadFromTheStandInsFile)
{
    QDir().mkpath(path("system32"));
    QDir().mkpath(path("plain"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERSIONED_LIBRARY), path("system32/libqeltmsi.so")));
    ASSERT_TRUE(QFile::copy(peFixture("versioned.exe"), path("plain/msi.dll")));
    const struct {
        QString name;
        DWORD error;
    } cases[] = {
        {QDir::toNativeSeparators(path("system32")) + "\\msi.dll", ERROR_SUCCESS},
        {path("system32") + "/MSI.DLL", ERROR_SUCCESS},
        {path("plain") + "\\msi.dll", ERROR_FILE_NOT_FOUND},
        {path("missing") + "\\msi.dll", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SReadBlock read = readVersionBlock(c.name);
        ASSERT_EQ(c.error, read.error);
        if (c.error == ERROR_SUCCESS) {
            EXPECT_EQ("5.0.7600.16385", queryText(read.block, "\\StringFileInfo\\040904B0\\FileVersion"));
        }
    }
}

} // namespace
