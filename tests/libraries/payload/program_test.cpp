// A real program that carries a payload opens it from its own executable
// file, whatever name it was started by.
#include "payloadtestsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace payloadtest;

namespace {

class ProgramTest : public PayloadTest {
protected:
    // An installer: the test stub program with an archive of one member.
    QString writeInstaller(const QString& name, const QByteArray& content)
    {
        writeSource(name + ".txt", content);
        TPayload writer(kMagic);
        writer.setSearchPath(text(path("src")));
        EXPECT_TRUE(writer.addGroup(TStr("files"), TStr("files"), TStr(""), 0, 0));
        EXPECT_TRUE(writer.addFile(TStr("content"), text(name + ".txt"), TStr("files"), 0));
        const QString installer = path(name);
        writeArchive(writer, QStringLiteral(PAYLOAD_TEST_STUB), installer);
        return installer;
    }

    int run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted() || !process.waitForFinished(60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

TEST_F(ProgramTest, InstallerUnpacksItsOwnPayload)
{
    const QString installer = writeInstaller("installer", pattern(70000, 5));
    ASSERT_EQ(run(installer, {path("out")}), 0);
    EXPECT_EQ(readAll(path("out/files/installer.txt")), pattern(70000, 5));
}

TEST_F(ProgramTest, TheNameItWasStartedByDoesNotChooseTheArchive)
{
    const QString installer = writeInstaller("installer", "the real payload");
    const QString decoy = writeInstaller("decoy", "a payload chosen by the caller");
    // argv[0] names the decoy archive.
    ASSERT_EQ(run("/bin/bash", {"-c", "exec -a \"$0\" \"$1\" \"$2\"", decoy, installer, path("out")}), 0);
    EXPECT_EQ(readAll(path("out/files/installer.txt")), QByteArray("the real payload"));
    EXPECT_FALSE(QFileInfo::exists(path("out/files/decoy.txt")));

    ASSERT_TRUE(QFile::link(installer, path("link")));
    ASSERT_EQ(run(path("link"), {path("through-link")}), 0);
    EXPECT_TRUE(QFileInfo::exists(path("through-link/files/installer.txt")));
}

TEST_F(ProgramTest, ItsOwnMarkerFindsTheArchiveWhenBytesFollowIt)
{
    const QString installer = writeInstaller("installer", "found through the marker");
    QFile file(installer);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(5000, '\x5a')); // e.g. a signature appended later
    file.close();
    ASSERT_EQ(run(installer, {path("out")}), 0);
    EXPECT_EQ(readAll(path("out/files/installer.txt")), QByteArray("found through the marker"));
}

TEST_F(ProgramTest, AProgramWithoutPayloadSaysSo)
{
    EXPECT_EQ(run(QStringLiteral(PAYLOAD_TEST_STUB), {path("out")}), 3);
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

} // namespace
