/*
 * Runs each fuzz target's replay program over all files of its corpus folder and expects a normal
 * exit with code 0. Build definitions supply the program list and the corpus root, and the names
 * are compared both ways.
 */
#include "qelttestenvironment.h"

#include <QDir>
#include <QProcess>

namespace {

class FuzzCorpusTest : public IsolatedTest { };

// Each target's program, by the name of its corpus folder.
QMap<QString, QString> replayPrograms()
{
    QMap<QString, QString> programs;
    // Only the first equals sign divides an entry: x=/p=q gives x and /p=q. A path may therefore
    // hold an equals sign, but not a comma.
    for (const QString& pair : QStringLiteral(QELT_FUZZ_REPLAYS).split(QLatin1Char(','), Qt::SkipEmptyParts))
        programs.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return programs;
}

TEST_F(FuzzCorpusTest, EveryTargetReadsItsWholeCorpus)
{
    const QMap<QString, QString> programs = replayPrograms();
    const QDir corpora(QStringLiteral(QELT_FUZZ_CORPUS));
    const QStringList names = corpora.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(programs.contains(name)) << "a corpus without a target";
        const QDir corpus(corpora.filePath(name));
        QStringList files;
        for (const QString& file : corpus.entryList(QDir::Files, QDir::Name))
            files << corpus.filePath(file);
        EXPECT_FALSE(files.isEmpty());
        QProcess replay;
        replay.setProgram(programs.value(name));
        replay.setArguments(files);
        replay.setWorkingDirectory(tempPath());
        replay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        replay.start();
        // This is false on a failed start or after 100 seconds. A crashed replay counts as
        // finished, hence the exit status check.
        ASSERT_TRUE(replay.waitForFinished(100000));
        EXPECT_EQ(QProcess::NormalExit, replay.exitStatus());
        EXPECT_EQ(0, replay.exitCode());
    }
    // And no target without seeds.
    for (const QString& name : programs.keys())
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

} // namespace
