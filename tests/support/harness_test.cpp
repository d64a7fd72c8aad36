#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

class HarnessTest : public IsolatedTest {};

TEST_F(HarnessTest, EveryWritablePlaceIsInsideTheTestDirectory)
{
    const QString root = tempPath();
    for (const char* name : {"QELT_REGISTRY", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR", "TEMP", "TMP"})
        EXPECT_TRUE(qEnvironmentVariable(name).startsWith(root + "/")) << name;
    EXPECT_TRUE(QDir::tempPath().startsWith(root));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(root));
    EXPECT_EQ("en_US.UTF-8", qEnvironmentVariable("LANG"));
}

TEST_F(HarnessTest, ChildRunSharesTheDirectoryAndTakesItsEnvironment)
{
    if (qelttest::isChildRun()) {
        EXPECT_EQ("de_AT", qEnvironmentVariable("LANG"));
        QFile file(path("from-parent"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ("hello", file.readAll());
        return;
    }
    writeFile("from-parent", "hello");
    EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=de_AT"}));
}

TEST_F(HarnessTest, ChildRunReportsAFailure)
{
    if (qelttest::isChildRun()) {
        if (qEnvironmentVariableIsSet("QELT_TEST_EXPECT_FAILURE"))
            ADD_FAILURE() << "failing on purpose";
        return;
    }
    EXPECT_NE(0, qelttest::runCurrentTestInChild({"QELT_TEST_EXPECT_FAILURE=1"}));
}

} // namespace
