#include "launchertest.h"

#include "qeltbriscamain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>

namespace {

const char* const kListening = "Listening for further starts on ";

// Real launchers on real discs, each with its own log.
class InstanceTest : public LauncherTest {
protected:
    void TearDown() override
    {
        for (auto& launcher : fLaunchers) {
            launcher->kill();
            launcher->waitForFinished();
        }
        LauncherTest::TearDown();
    }

    QString disc(const QString& folder)
    {
        const QString menu = "<brisca><menu><width>100</width><menuitem><action name=\"exit\"/>"
                             "<button><image>exit</image></button></menuitem></menu></brisca>";
        return writeDisc(folder, bareLauncher(), "Brisca",
                         {{"background_en_us", writePicture("background_en_us", {100, 60}, Qt::darkBlue)},
                          {"exit_en_us", writePicture("exit_en_us", {50, 20}, Qt::gray)}},
                         menu);
    }

    QProcess* start(const QString& program, const QString& log)
    {
        auto launcher = std::make_unique<QProcess>();
        launcher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launcher->start(program, {"-plog=" + log});
        EXPECT_TRUE(launcher->waitForStarted());
        fLaunchers.push_back(std::move(launcher));
        return fLaunchers.back().get();
    }

    // Whether the log comes to hold text while the launcher runs.
    bool waitForLog(QProcess* launcher, const QString& log, const QString& text)
    {
        for (int i = 0; i < 600; ++i) {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text))
                return true;
            if (launcher->state() == QProcess::NotRunning)
                return false;
            QThread::msleep(100);
        }
        return false;
    }

    std::vector<std::unique_ptr<QProcess>> fLaunchers;
};

TEST_F(InstanceTest, ASecondStartFromTheSamePathEndsAtOnceAndRaisesTheFirst)
{
    const QString program = disc("disc");
    QProcess* first = start(program, path("first.log"));
    ASSERT_TRUE(waitForLog(first, path("first.log"), kListening));

    QProcess* second = start(program, path("second.log"));
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(QProcess::NormalExit, second->exitStatus());
    EXPECT_EQ(0, second->exitCode());
    EXPECT_FALSE(QFile::exists(path("second.log")));
    EXPECT_TRUE(waitForLog(first, path("first.log"), "The launcher was started again"));
    EXPECT_EQ(QProcess::Running, first->state());
}

TEST_F(InstanceTest, ACopyInAnotherFolderIsAnotherInstance)
{
    QProcess* first = start(disc("disc"), path("first.log"));
    ASSERT_TRUE(waitForLog(first, path("first.log"), kListening));
    QProcess* copy = start(disc("copy"), path("copy.log"));
    EXPECT_TRUE(waitForLog(copy, path("copy.log"), kListening));
    EXPECT_EQ(QProcess::Running, first->state());
}

TEST_F(InstanceTest, AKilledInstanceLeavesNoStaleLock)
{
    const QString program = disc("disc");
    QProcess* first = start(program, path("first.log"));
    ASSERT_TRUE(waitForLog(first, path("first.log"), kListening));
    first->kill();
    ASSERT_TRUE(first->waitForFinished());

    QProcess* again = start(program, path("again.log"));
    EXPECT_TRUE(waitForLog(again, path("again.log"), kListening));
}

TEST(InstanceNameTest, CaseAndBackslashesDoNotCount)
{
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {"C:\\Disc\\x.exe", "c:discx.exe"},
        {"c:/DISC/X.EXE", "c:/disc/x.exe"},
        {"/media/Disc/Brisca", "/media/disc/brisca"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, qeltBriscaInstanceName(c.path));
    EXPECT_EQ(qeltBriscaInstanceName("C:\\Disc\\X.exe"), qeltBriscaInstanceName("c:\\disc\\x.EXE"));
}

TEST(InstanceNameTest, TheRunningProgramsNameComesFromItsExecutable)
{
    EXPECT_EQ(QFileInfo("/proc/self/exe").symLinkTarget().toLower().left(255), qeltBriscaInstanceName());
}

TEST(LauncherLocaleTest, FiveLanguagesTakeTheirFullCode)
{
    const struct {
        const char* code;
        const char* locale;
    } cases[] = {
        {"fr_CA", "fr_FR"}, {"de", "de_DE"},   {"de_AT", "de_DE"}, {"es_MX", "es_ES"}, {"it_CH", "it_IT"},
        {"ko", "ko_KR"},    {"en_GB", "en_GB"}, {"DE_de", "DE_de"}, {"ja_JP", "ja_JP"}, {"C", "C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.locale, qeltBriscaLocale(c.code)) << c.code;
}

} // namespace
