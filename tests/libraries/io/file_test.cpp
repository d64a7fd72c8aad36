#include "qeltfile.h"
#include "qeltglobals.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"

#include <QDir>

namespace {

class FileTest : public IsolatedTest {};

TEST_F(FileTest, TheKeyIsTheAbsolutePathWithSeparatorsReplaced)
{
    struct {
        QString path;
        QString key;
    } const cases[] = {
        {"/opt/Program Files/x.exe", "_opt_Program Files_x_exe"},
        {"/a;b/c:d/e.f.g", "_a_b_c_d_e_f_g"},
        {"/back\\slash", "_back\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, TQeltFile(c.path).key()) << c.path.toStdString();

    QDir::setCurrent(tempPath());
    EXPECT_EQ(TQeltFile(path("rel.exe")).key(), TQeltFile("rel.exe").key());
}

TEST_F(FileTest, NamesSplitAtTheFirstDotOfTheFileName)
{
    const TQeltFile file("/dist.d/setup.de_DE.exe");
    EXPECT_EQ("setup", file.baseName());
    EXPECT_EQ("de_DE.exe", file.extension());
    EXPECT_EQ("/dist.d/setup.de_DE.exe", file.absFilePath());
    EXPECT_EQ("", TQeltFile("/dist/setup").extension());
}

TEST_F(FileTest, ANewRecordHasItsDefaults)
{
    const TQeltFile file("relative/x.exe");
    EXPECT_EQ("relative/x.exe", file.path());
    EXPECT_EQ(1000, file.type());
    EXPECT_TRUE(file.isEnabled());
    EXPECT_TRUE(file.comment().isEmpty());
    EXPECT_TRUE(file.icon().isEmpty());
    EXPECT_TRUE(file.extra().isEmpty());
    EXPECT_FALSE(TQeltFile("x", 7, false).isEnabled());
    EXPECT_EQ(7, TQeltFile("x", 7).type());
}

TEST_F(FileTest, CopiesTakeTheFileButNotItsPictureOrExtraText)
{
    TQeltFile original("/a/x.exe", 5, false);
    original.setIcon("x.png");
    original.setExtra("more");
    original.setComment("note");

    const TQeltFile copy(original);
    EXPECT_EQ("/a/x.exe", copy.path());
    EXPECT_EQ(5, copy.type());
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_EQ("note", copy.comment());
    EXPECT_TRUE(copy.icon().isEmpty());
    EXPECT_TRUE(copy.extra().isEmpty());

    TQeltFile target("/b/y.exe");
    target.setIcon("y.png");
    target.setExtra("own");
    target = original;
    EXPECT_EQ("/a/x.exe", target.path());
    EXPECT_EQ("note", target.comment());
    EXPECT_EQ("y.png", target.icon());
    EXPECT_EQ("own", target.extra());
}

TEST_F(FileTest, TheEnabledFlagAndTheCommentArePersistedPerFile)
{
    const QString file = "/opt/tools/x.exe";
    TQeltFile first(file);
    first.setEnabled(false);
    first.setComment("kept aside");
    EXPECT_EQ(1, qeltLookupInt("_opt_tools_x_exe_disable"));
    EXPECT_EQ("1", qeltReadSetting("_opt_tools_x_exe_disable"));
    EXPECT_EQ("kept aside", qeltReadSetting("_opt_tools_x_exe_comment"));

    TQeltFile second(file);
    EXPECT_TRUE(second.isEnabled()); // construction does not read the symbols
    second.setPath(file);
    EXPECT_FALSE(second.isEnabled());
    EXPECT_EQ("kept aside", second.comment());

    TQeltFile commented("/elsewhere");
    commented.setComment("own comment");
    commented.setPath(file);
    EXPECT_EQ("own comment", commented.comment());

    first.setEnabled(true);
    EXPECT_EQ("0", qeltReadSetting("_opt_tools_x_exe_disable"));
    TQeltFile disabled("/elsewhere", 1000, false);
    disabled.setPath(file);
    EXPECT_FALSE(disabled.isEnabled()); // a stored 0 never enables
    TQeltFile third("/elsewhere");
    third.setPath(file);
    EXPECT_TRUE(third.isEnabled());
}

TEST_F(FileTest, ThePerFileSettingsOutliveTheProcess)
{
    const QString file = path("bin/tool");
    if (!qelttest::isChildRun()) {
        TQeltFile record(file);
        record.setEnabled(false);
        record.setComment("from the first run");
        ASSERT_EQ(0, qelttest::runCurrentTestInChild());
        return;
    }
    TQeltFile record("/elsewhere");
    record.setPath(file);
    EXPECT_FALSE(record.isEnabled());
    EXPECT_EQ("from the first run", record.comment());
}

} // namespace
