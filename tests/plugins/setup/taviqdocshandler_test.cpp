#include "setuptest.h"

#include "kernelcopy.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"
#include "qeltstptaviqdocshandler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <sys/stat.h>

namespace {

const char* const kLocationKey = "Software\\Korvale\\OstrelTaviq\\2.1\\Setup\\InstallPath";

class DocsHandler : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        TStpTaviqDocsHandler::registerHandler();
        createPlugin<TStpPlugin>().setRootPath(tempPath());
    }
    void TearDown() override
    {
        qeltSetKernelCopyLimit(-1);
        SetupTest::TearDown();
    }

    // The only handler of a setup.xml with one documentation component.
    TStpTaviqDocsHandler& docs(const QString& children = "<srcdir>disc/Help</srcdir>")
    {
        loadSetup("<product>Docs</product><version>2.1</version><component name=\"docs\"><handler>tqdocsinstaller</handler>"
                  + children + "</component>");
        EXPECT_EQ(1, setupManager().handlerCount());
        return *static_cast<TStpTaviqDocsHandler*>(setupManager().handler(0));
    }

    // Cancels the setup at the copy's first chance to process events, after
    // its first block, and notes how much of file was written by then.
    void cancelAtTheFirstChance(const QString& file, qint64& writtenAtCancel)
    {
        QTimer::singleShot(0, &setupManager(), [this, file, &writtenAtCancel] {
            writtenAtCancel = QFileInfo(file).size();
            setupManager().cancel();
        });
    }

    // What a copy into directory that was cancelled says.
    static QString cancelledCopyMessage(const QString& directory)
    {
        return "Copy failed: aborted\n\nYou may want to remove any files copied to "
               + QDir::toNativeSeparators(directory) + ".";
    }

    // What the destination page stores when it is left.
    void chooseDestination(const QString& directory)
    {
        action<TStpInstallAction>().setString("destination_path", QDir::toNativeSeparators(directory), true);
    }

    // Every file below root with its contents, by relative path.
    QMap<QString, QByteArray> treeOf(const QString& root) const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            files.insert(QDir(root).relativeFilePath(file), in.open(QIODevice::ReadOnly) ? in.readAll() : "<unreadable>");
        }
        return files;
    }

    QString bigFile(const QString& relative, qint64 size)
    {
        QByteArray data(size, '\0');
        for (qint64 i = 0; i < size; ++i)
            data[i] = char(i * 7);
        return writeFile(relative, data);
    }
};

TEST_F(DocsHandler, ItAddsItsTwoPagesAndStoresTheSizeOnTheAction)
{
    writeFile("disc/Help/a.txt", "a");
    TStpTaviqDocsHandler& handler = docs("<srcdir>disc/Help</srcdir><size>12</size><filecount>7</filecount>");
    EXPECT_EQ(QStringList({"StpTaviqDocsIntroPage", "StpGetDestinationPage"}), handler.pageNames());
    EXPECT_EQ(QStringList({"StpTaviqDocsIntroPage", "StpGetDestinationPage"}), setupManager().handlerPageNames());
    EXPECT_EQ(12, action<TStpInstallAction>().lookupInt("src_size"));
    EXPECT_EQ("12", action<TStpInstallAction>().readSetting("src_size"));
    EXPECT_EQ(7, handler.fileCount());
    EXPECT_EQ(QDir::toNativeSeparators(path("disc/Help")), handler.sourceDirectory());
    EXPECT_EQ(STP::eUnknown, handler.status());
    EXPECT_EQ("tqdocsinstaller", handler.objectName());
}

TEST_F(DocsHandler, SizeAndFileCountFallBackWhenEmptyAndReadNoNumberAsZero)
{
    const struct {
        const char* children;
        int size;
        int count;
        bool sizeLogged;
        bool countLogged;
    } cases[] = {
        {"", 500, 10000, true, true},
        {"<size></size><filecount/>", 500, 10000, true, true},
        {"<size>abc</size><filecount>3</filecount>", 0, 3, false, false},
        {"<size> 40 </size><filecount>x</filecount>", 40, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        TStpTaviqDocsHandler& handler = docs(c.children);
        EXPECT_EQ(c.size, action<TStpInstallAction>().lookupInt("src_size"));
        EXPECT_EQ(c.count, handler.fileCount());
        const QStringList log = loggedMessages();
        EXPECT_EQ(c.sizeLogged, log.contains("getSrcSize(): no \"size\" tag found in config file; defaulting to 500"));
        EXPECT_EQ(c.countLogged,
                  log.contains("getSrcFileCount(): no \"filecount\" tag found in config file; defaulting to 10000"));
        restartLog();
    }
}

TEST_F(DocsHandler, TheSourceIsALocatedDirectoryOtherThanTheProgramsOwn)
{
    writeFile("Help/index.html", "x");
    writeFile("disc/notes.txt", "x");
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    const struct {
        QString children;
        QString source;
    } cases[] = {
        {"", QDir::toNativeSeparators(path("Help"))},
        {"<srcdir>Help</srcdir>", QDir::toNativeSeparators(path("Help"))},
        {"<srcdir>missing</srcdir>", QString()},
        {"<srcdir>disc/notes.txt</srcdir>", QString()},
        {"<srcdir>" + appDir + "</srcdir>", QString()},
        {"<srcdir>.</srcdir>", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        EXPECT_EQ(c.source, docs(c.children).sourceDirectory());
    }
}

TEST_F(DocsHandler, TheTreeIsCopiedWithHiddenFilesAndTheProgressMaximumFollowsTheCount)
{
    writeFile("disc/Help/.hidden", "secret");
    writeFile("disc/Help/b.txt", "bee");
    writeFile("disc/Help/empty.txt", "");
    writeFile("disc/Help/Manual.lnk", "shortcut");
    writeFile("disc/Help/sub/.dot/deep.txt", "deep");
    writeFile("disc/Help/Sub2/A.txt", "A");
    TStpTaviqDocsHandler& handler = docs("<srcdir>disc/Help</srcdir><filecount>2</filecount>");
    chooseDestination(path("out/Help"));
    QDir().mkpath(path("out"));
    QSignalSpy progress(&handler, &TStpHandler::progressUpdate);
    QSignalSpy background(&handler, &TStpHandler::background);
    QSignalSpy cancel(&handler, &TStpHandler::enableCancel);
    QSignalSpy aborted(&handler, &TStpHandler::aborted);

    EXPECT_TRUE(handler.setup());

    EXPECT_EQ(treeOf(path("disc/Help")), treeOf(path("out/Help")));
    EXPECT_EQ(STP::eDone, handler.status());
    ASSERT_EQ(6, progress.count());
    for (int i = 0; i < progress.count(); ++i) {
        EXPECT_EQ(i + 1, progress.at(i).at(0).toInt());
        EXPECT_EQ(std::max(2, i + 1), progress.at(i).at(1).toInt());
    }
    ASSERT_EQ(1, background.count());
    EXPECT_FALSE(background.at(0).at(0).toBool());
    ASSERT_EQ(1, cancel.count());
    EXPECT_TRUE(cancel.at(0).at(0).toBool());
    EXPECT_EQ(0, aborted.count());
    EXPECT_EQ(QDir::toNativeSeparators(path("out/Help")), readMachineString(kLocationKey, "TAVIQDOCS_INSTALL_LOCATION"));
}

TEST_F(DocsHandler, SpecialFilesAreNeitherListedNorOpenedAndDirectoryLinksAreNotFollowed)
{
    writeFile("disc/Help/a.txt", "a");
    ASSERT_EQ(0, mkfifo(QFile::encodeName(path("disc/Help/pipe")).constData(), 0600));
    ASSERT_EQ(0, mkfifo(QFile::encodeName(path("disc/pipe.lnk")).constData(), 0600));
    TStpTaviqDocsHandler& handler = docs();
    chooseDestination(path("out"));

    EXPECT_TRUE(handler.setup());
    EXPECT_EQ(QStringList({"a.txt"}), QDir(path("out")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));

    // Asked directly, a FIFO is refused before it is opened, so nothing blocks.
    EXPECT_FALSE(handler.copyFile(path("disc/Help/pipe"), path("out/pipe")));
    EXPECT_EQ(path("disc/Help/pipe") + " is not a regular file", handler.lastError());
    EXPECT_FALSE(handler.copyFile(path("disc/pipe.lnk"), path("out/pipe.lnk")));
    EXPECT_FALSE(QFileInfo::exists(path("out/pipe.lnk")));

    // A link back into the tree would copy it for ever.
    ASSERT_TRUE(QFile::link(path("disc/Help"), path("disc/Help/loop")));
    chooseDestination(path("again"));
    EXPECT_FALSE(handler.setup());
    EXPECT_EQ("Copy failed: " + path("disc/Help/loop") + " is not a regular file", handler.lastMessage());
}

TEST_F(DocsHandler, LinksInTheDestinationAreReplacedNotWrittenThrough)
{
    writeFile("disc/Help/a.txt", "new a");
    writeFile("disc/Help/sub/b.txt", "new b");
    const QString outsideFile = writeFile("elsewhere/a.txt", "keep me");
    QDir().mkpath(path("elsewhere/dir"));
    QDir().mkpath(path("out"));
    ASSERT_TRUE(QFile::link(outsideFile, path("out/a.txt")));
    ASSERT_TRUE(QFile::link(path("elsewhere/dir"), path("out/sub")));
    TStpTaviqDocsHandler& handler = docs();
    chooseDestination(path("out"));

    EXPECT_TRUE(handler.setup());

    EXPECT_EQ(treeOf(path("disc/Help")), treeOf(path("out")));
    EXPECT_FALSE(QFileInfo(path("out/a.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo(path("out/sub")).isSymLink());
    const QMap<QString, QByteArray> untouched = {{"a.txt", "keep me"}};
    EXPECT_EQ(untouched, treeOf(path("elsewhere")));
}

TEST_F(DocsHandler, CancelInTheMiddleOfAFileRemovesThePartOfItThatWasWritten)
{
    bigFile("disc/Help/big.bin", 3 * 1048576 + 5);
    TStpTaviqDocsHandler& handler = docs();
    chooseDestination(path("out"));
    QSignalSpy messages(&handler, &TStpHandler::exceptionMessage);
    QSignalSpy aborted(&handler, &TStpHandler::aborted);
    qint64 writtenAtCancel = -1;
    cancelAtTheFirstChance(path("out/big.bin"), writtenAtCancel);

    EXPECT_FALSE(handler.setup());

    EXPECT_EQ(1048576, writtenAtCancel);
    EXPECT_FALSE(QFileInfo::exists(path("out/big.bin")));
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ(cancelledCopyMessage(path("out")), handler.lastMessage());
    ASSERT_EQ(1, messages.count());
    EXPECT_EQ(STP::eFatal, messages.at(0).at(0).value<STP::eMessageType>());
    EXPECT_EQ(0, aborted.count());
    EXPECT_TRUE(readMachineString(kLocationKey, "TAVIQDOCS_INSTALL_LOCATION").isNull());
}

// Where the kernel refuses to copy, from the start of a file or in its
// middle, the buffer carries on from where the kernel stopped.
const struct {
    const char* what;
    qint64 limit;
} kWaysOfMovingData[] = {
    {"the kernel copies everything", -1},
    {"the kernel copies nothing", 0},
    {"the kernel gives up inside the first block of every file", 5},
    {"the kernel gives up inside the second block of a large file", 1048576 + 524288},
};

TEST_F(DocsHandler, EveryWayOfMovingTheDataCopiesTheSameTreeWithProgressPerFile)
{
    writeFile("disc/Help/.hidden", "secret");
    writeFile("disc/Help/empty.txt", "");
    writeFile("disc/Help/small.txt", "a few bytes");
    bigFile("disc/Help/sub/big.bin", 3 * 1048576 + 5);
    bigFile("disc/Help/sub/block.bin", 1048576);
    int round = 0;
    for (const auto& way : kWaysOfMovingData) {
        SCOPED_TRACE(way.what);
        qeltSetKernelCopyLimit(way.limit);
        TStpTaviqDocsHandler& handler = docs("<srcdir>disc/Help</srcdir><filecount>5</filecount>");
        const QString out = path(QString("out%1").arg(++round));
        chooseDestination(out);
        QSignalSpy progress(&handler, &TStpHandler::progressUpdate);

        EXPECT_TRUE(handler.setup());

        EXPECT_EQ(treeOf(path("disc/Help")), treeOf(out));
        EXPECT_EQ(STP::eDone, handler.status());
        ASSERT_EQ(5, progress.count());
        EXPECT_EQ(QVariantList({5, 5}), progress.last());
    }
}

// The cancel flag never falls again, so each way is a test of its own.
class DocsCancel : public DocsHandler, public ::testing::WithParamInterface<int> {};

TEST_P(DocsCancel, CancelStopsTheCopyBeforeItsNextBlockWhicheverWayTheDataMoves)
{
    const auto& way = kWaysOfMovingData[GetParam()];
    SCOPED_TRACE(way.what);
    qeltSetKernelCopyLimit(way.limit);
    bigFile("disc/Help/big.bin", 3 * 1048576 + 5);
    TStpTaviqDocsHandler& handler = docs();
    chooseDestination(path("out"));
    qint64 writtenAtCancel = -1;
    cancelAtTheFirstChance(path("out/big.bin"), writtenAtCancel);

    EXPECT_FALSE(handler.setup());

    EXPECT_EQ(1048576, writtenAtCancel);
    EXPECT_FALSE(QFileInfo::exists(path("out/big.bin")));
    EXPECT_EQ(cancelledCopyMessage(path("out")), handler.lastMessage());
}

INSTANTIATE_TEST_SUITE_P(Ways, DocsCancel, ::testing::Range(0, int(std::size(kWaysOfMovingData))));

TEST_F(DocsHandler, ACopyThatCannotStartOrWriteFailsWithItsReason)
{
    writeFile("disc/Help/a.txt", "a");
    writeFile("blocker", "a file where a directory would be");
    const struct {
        const char* name;
        QString srcdir;
        QString destination;
        QString message;
    } cases[] = {
        {"no destination", "disc/Help", QString(), "Copy failed: no destination directory was chosen"},
        {"no source", "missing", path("out"), "Copy failed: the documentation to copy was not found"},
        {"inside the source", "disc/Help", path("disc/Help/copy"),
         QString("Copy failed: the destination %1 lies inside the documentation %2")
             .arg(path("disc/Help/copy"), path("disc/Help"))},
        {"the source itself", "disc/Help", path("disc/./Help"),
         QString("Copy failed: the destination %1 lies inside the documentation %2")
             .arg(path("disc/./Help"), path("disc/Help"))},
        {"parent missing", "disc/Help", path("nowhere/out"),
         "Copy failed: " + path("nowhere/out/a.txt") + ": No such file or directory"},
        {"below a file", "disc/Help", path("blocker/out"), "Copy failed: " + path("blocker/out/a.txt") + ": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStpTaviqDocsHandler& handler = docs("<srcdir>" + c.srcdir + "</srcdir>");
        if (!c.destination.isNull())
            chooseDestination(c.destination);
        QSignalSpy messages(&handler, &TStpHandler::exceptionMessage);
        EXPECT_FALSE(handler.setup());
        EXPECT_EQ(c.message, handler.lastMessage());
        EXPECT_EQ(1, messages.count());
        EXPECT_EQ(STP::eFailed, handler.status());
        EXPECT_TRUE(readMachineString(kLocationKey, "TAVIQDOCS_INSTALL_LOCATION").isNull());
    }
    EXPECT_EQ(QStringList({"a.txt"}), QDir(path("disc/Help")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST_F(DocsHandler, ARunThroughTheManagerLetsTheUserCancelAndRelaysProgress)
{
    writeFile("disc/Help/a.txt", "a");
    writeFile("disc/Help/b.txt", "b");
    docs("<srcdir>disc/Help</srcdir><filecount>1</filecount>");
    chooseDestination(path("out"));
    QStringList seen;
    QObject::connect(&setupManager(), &TStpManager::enableCancel, &setupManager(),
                     [&](bool on) { seen << QString("cancel:%1").arg(on); });
    QObject::connect(&setupManager(), &TStpManager::progressUpdate, &setupManager(),
                     [&](int position, int max) { seen << QString("progress:%1/%2").arg(position).arg(max); });

    EXPECT_EQ(1, setupManager().start());

    EXPECT_EQ(QStringList({"progress:0/0", "cancel:0", "cancel:1", "progress:1/1", "progress:2/2"}), seen);
}

} // namespace
