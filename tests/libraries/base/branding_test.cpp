#include "logmessages.h"
#include "qeltbranding.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"
#include "registrytext.h"
#include "textcompare.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

// The settings name under which the tag of a directory is remembered.
QString persistenceName(QString directory)
{
    return "BrandingSuffix/" + directory.replace('/', "!{BS}");
}

// An application directory in the test's own directory, with entries beside
// the program ("name/" makes a folder).
class BrandingFixture : public LoggedTest {
protected:
    QString makeAppDirectory(const QString& relative, const QStringList& peers = {})
    {
        const QString directory = path(relative);
        QDir().mkpath(directory);
        for (const QString& peer : peers)
            addPeer(directory, peer);
        return directory;
    }
    static void addPeer(const QString& directory, const QString& peer)
    {
        if (peer.endsWith('/'))
            QDir(directory).mkpath(peer);
        else
            QFile(QDir(directory).filePath(peer)).open(QIODevice::WriteOnly);
    }
};

struct SBrandingCase {
    const char* name;
    const char* directory;
    QStringList peers;
    const char* tag; // empty: no tag
    const char* line; // the debug line that tells where the tag came from
};

void PrintTo(const SBrandingCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrandingSearchTest : public BrandingFixture, public ::testing::WithParamInterface<SBrandingCase> {};

TEST_P(BrandingSearchTest, FindsTheTagAndRemembersItForTheDirectory)
{
    const SBrandingCase& c = GetParam();
    const QString directory = makeAppDirectory(c.directory, c.peers);
    qeltSetAppDirectory(directory);

    EXPECT_EQ(c.tag, str(qeltBrandingTag()));

    const QString remembered = qeltReadSetting(persistenceName(directory));
    if (*c.tag) {
        EXPECT_EQ(c.tag, str(remembered));
        EXPECT_EQ(c.tag, str(qeltGlobalSymbols().toString("brand")));
        EXPECT_TRUE(qeltReadSetting("brand").isNull()) << "the symbol brand is for this run only";
        EXPECT_EQ(c.line, str(loggedMessages()));
    } else {
        EXPECT_TRUE(remembered.isNull());
        EXPECT_FALSE(qeltGlobalSymbols().contains("brand"));
        EXPECT_TRUE(loggedMessages().isEmpty());
    }
}

const SBrandingCase kSearchCases[] = {
    {"Taviq", "discs/taviq-3/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/taviq.*\\/"},
    {"Pelnor", "discs/pelnor/bin", {}, "ubra", "Determined branding tag from path: ubra = \\/pelnor.*\\/"},
    {"Drusk", "discs/drusk2000/bin", {}, "ubra", "Determined branding tag from path: ubra = \\/drusk.*\\/"},
    {"Quilmet", "discs/quilmet/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/quilmet.*\\/"},
    {"Yarlo", "discs/yarlo/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/yarlo.*\\/"},
    {"BrimselInAnyCase", "discs/Brimsel-2/Bin", {}, "vexo",
     "Determined branding tag from path: vexo = \\/brimsel.*\\/"},
    {"Chandro", "discs/chandro/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/chandro.*\\/"},
    {"Ulvatt", "discs/ulvatt/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/ulvatt.*\\/"},
    {"Mireth", "discs/mireth/bin", {}, "vexo", "Determined branding tag from path: vexo = \\/mireth.*\\/"},
    {"TheFirstPathRowWins", "discs/pelnor/taviq/bin", {}, "vexo",
     "Determined branding tag from path: vexo = \\/taviq.*\\/"},
    {"AFolderThatOnlyEndsThePathIsNoMatch", "discs/brimsel", {"setup.exe"}, "", ""},
    {"APeerHoldingTheWord", "discs/brimsel", {"Pelnor Readme.txt", "setup.exe"}, "ubra",
     "Determined branding tag from peers: ubra = pelnor"},
    {"PeerFoldersCountToo", "discs/plain", {"YARLO/"}, "vexo",
     "Determined branding tag from peers: vexo = ostrel|ulvatt|chandro|yarlo|brimsel|quilmet|mireth"},
    {"TheFirstPeerRowWins", "discs/plain", {"pelnor.ico", "ostrel.png"}, "vexo",
     "Determined branding tag from peers: vexo = ostrel|ulvatt|chandro|yarlo|brimsel|quilmet|mireth"},
    {"NothingMatches", "discs/plain", {"readme.txt", "data/"}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, BrandingSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SBrandingCase>& info) { return info.param.name; });

class BrandingTest : public BrandingFixture {};

TEST_F(BrandingTest, TheTagIsRememberedBelowTheGlobalSettings)
{
    const QString directory = makeAppDirectory("discs/yarlo/bin");
    qeltSetAppDirectory(directory);
    ASSERT_EQ("vexo", str(qeltBrandingTag()));
    const QString valueName = QString(directory).replace('/', "!{BS}");
    EXPECT_EQ("vexo",
              str(registryText(HKEY_CURRENT_USER, "Software\\Korvale\\zkfw\\global\\BrandingSuffix", valueName)));
}

// The tag is kept for the process, so each source of a given brand has a test of its own.
TEST_F(BrandingTest, TheBrandSymbolWinsAndIsNotRememberedAgain)
{
    const QString directory = makeAppDirectory("discs/yarlo/bin");
    qeltSetAppDirectory(directory);
    qeltWriteSetting(persistenceName(directory), "remembered", true);
    qeltSetString("brand", "given", false);
    EXPECT_EQ("given", str(qeltBrandingTag()));
    EXPECT_EQ("remembered", str(qeltReadSetting(persistenceName(directory))));
    EXPECT_TRUE(qeltReadSetting("brand").isNull());
    EXPECT_TRUE(loggedMessages().isEmpty());
}

TEST_F(BrandingTest, TheBrandSettingWinsAndIsNotRememberedAgain)
{
    const QString directory = makeAppDirectory("discs/yarlo/bin");
    qeltSetAppDirectory(directory);
    qeltWriteSetting("brand", "given", true);
    EXPECT_EQ("given", str(qeltBrandingTag()));
    EXPECT_TRUE(qeltReadSetting(persistenceName(directory)).isNull());
    EXPECT_TRUE(loggedMessages().isEmpty());
}

TEST_F(BrandingTest, ARememberedTagWinsOverThePath)
{
    const QString directory = makeAppDirectory("discs/yarlo/bin");
    qeltSetAppDirectory(directory);
    qeltWriteSetting(persistenceName(directory), "ubra", true);
    EXPECT_EQ("ubra", str(qeltBrandingTag()));
    EXPECT_EQ(str(QString("reading persistent branding tag for key %1 = ubra").arg(persistenceName(directory))),
              str(loggedMessages()));
    EXPECT_EQ("ubra", str(qeltGlobalSymbols().toString("brand")));
}

TEST_F(BrandingTest, ALaterRunReadsTheRememberedTag)
{
    const QString directory = makeAppDirectory("discs/chandro/bin");
    qeltSetAppDirectory(directory);
    EXPECT_EQ("vexo", str(qeltBrandingTag()));
    if (qelttest::isChildRun()) {
        EXPECT_EQ(str(QString("reading persistent branding tag for key %1 = vexo").arg(persistenceName(directory))),
                  str(loggedMessages()));
        return;
    }
    qeltLog().close();
    EXPECT_EQ(0, qelttest::runCurrentTestInChild());
}

TEST_F(BrandingTest, TheSecondCallAnswersTheKeptTag)
{
    const QString directory = makeAppDirectory("discs/mireth/bin");
    qeltSetAppDirectory(directory);
    ASSERT_EQ("vexo", str(qeltBrandingTag()));
    const int logged = int(loggedMessages().size());

    QDir(path("discs")).removeRecursively();
    qeltWriteSetting(persistenceName(directory), "ubra", true);
    qeltSetString("brand", "other", false);
    qeltSetAppDirectory(makeAppDirectory("plain", {"pelnor"}));

    EXPECT_EQ("vexo", str(qeltBrandingTag()));
    EXPECT_EQ(logged, loggedMessages().size()) << "neither settings nor files were consulted";
}

TEST_F(BrandingTest, AFailedSearchIsRepeatedAtTheNextCall)
{
    const QString directory = makeAppDirectory("discs/plain", {"readme.txt"});
    qeltSetAppDirectory(directory);
    EXPECT_EQ("", str(qeltBrandingTag()));
    addPeer(directory, "ostrel.dat");
    EXPECT_EQ("vexo", str(qeltBrandingTag()));
}

// Before the program knows its directory, the current directory is no
// stand-in for it.
TEST_F(BrandingTest, WithoutTheApplicationDirectoryTheSearchFailsLoudly)
{
    const QString current = makeAppDirectory("current", {"pelnor.txt"});
    ASSERT_EQ(0, ::chdir(QFile::encodeName(current).constData()));

    EXPECT_EQ("", str(qeltBrandingTag()));
    EXPECT_EQ("ERROR branding tag asked for before the application directory is known", str(loggedMessages()));
    EXPECT_FALSE(qeltGlobalSymbols().contains("brand"));

    qeltSetAppDirectory(current);
    EXPECT_EQ("ubra", str(qeltBrandingTag()));
}

} // namespace
