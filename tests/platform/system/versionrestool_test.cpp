/*
 * Runs the version resource tool as a child process and checks the contract a build script relies
 * on: bad arguments give exit code 2 and leave no output file. The cases share one output path, so
 * a file left by an earlier case would also fail the later ones, and the one good call comes last.
 */
#include "qelttestenvironment.h"

#include <QFile>
#include <QProcess>

namespace {

class VersionResToolTest : public IsolatedTest {
protected:
    int run(const QStringList& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(VERSIONRES_TOOL), arguments);
        // A start failure, a timeout and a crash all become -1, so none of them can pass for the
        // expected 2 or 0.
        if (!tool.waitForFinished(60000))
            return -1;
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
};

TEST_F(VersionResToolTest, RefusesWhatItCannotWriteAndLeavesNoFile)
{
    const QString output = path("block.bin");
    // 40000 characters take 80000 bytes in UTF-16, more than the 65536 a block may hold.
    const QString huge = QStringLiteral("Comments=") + QString(40000, QLatin1Char('x'));
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"no version", {"--output", output}},
        {"no output", {"--version", "1.0"}},
        {"five numbers", {"--version", "1.2.3.4.5", "--output", output}},
        {"a number past 16 bits", {"--version", "1.70000", "--output", output}},
        {"no number", {"--version", "one", "--output", output}},
        {"a bad product version", {"--version", "1.0", "--product-version", "1..x", "--output", output}},
        {"a language that is no hex number", {"--version", "1.0", "--language", "zz", "--output", output}},
        {"a code page past 16 bits", {"--version", "1.0", "--codepage", "10000", "--output", output}},
        {"an unknown file type", {"--version", "1.0", "--file-type", "driver", "--output", output}},
        {"a string without a name", {"--version", "1.0", "--string", "=text", "--output", output}},
        {"an unknown option", {"--version", "1.0", "--colour", "red", "--output", output}},
        {"an option without its value", {"--output", output, "--version"}},
        {"a block past 64 KiB", {"--version", "1.0", "--string", huge, "--output", output}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(2, run(test.arguments));
        EXPECT_FALSE(QFile::exists(output));
    }
    // Proves that the path was writable all along, so the missing files above came from the
    // refusals.
    EXPECT_EQ(0, run({"--version", "1.0", "--output", output}));
    EXPECT_TRUE(QFile::exists(output));
}

} // namespace
