#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in failure messages of every test program (one definition,
// so that every test file prints them the same way).
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

// Gives each test a directory of its own and points every place the system
// writes to (registry store, home, XDG directories, temporary directories)
// into it, so that tests can run in parallel and in any order.
class IsolatedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own directory, removed after the test.
    QString tempPath() const { return fRoot; }
    // A path below the test's directory.
    QString path(const QString& relative) const;
    // Writes a file below the test's directory, creating its folders; answers its path.
    QString writeFile(const QString& relative, const QByteArray& content) const;

private:
    QString fRoot;
};

namespace qelttest {

// Points the environment of this process into root (created when missing):
// QELT_REGISTRY, HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR,
// TMPDIR, TEMP and TMP. Every other QELT_* variable is removed.
void isolateEnvironment(const QString& root);

// True inside a child started by runCurrentTestInChild.
bool isChildRun();

// The environment of a child run of the current test: this process's, with
// QELT_TEST_CHILD set, root as the directory the child shares, and the extra
// assignments ("NAME=value"; "NAME=" with nothing after the "=" removes NAME).
QProcessEnvironment childRunEnvironment(const QString& root, const QStringList& environment = {});

// The argument that makes this program run the current test alone.
QString currentTestFilter();

// Runs the current test again in a fresh process of this program with the
// given extra environment ("NAME=value"; "NAME=" with nothing after the "="
// removes NAME) and answers its exit code; the child's output is passed on.
// Used for what must happen before the application object exists or for
// process-wide state (the locale cache, the system locale).
int runCurrentTestInChild(const QStringList& environment = {});

// As runCurrentTestInChild, in program (a copy of this test program, such as
// one that carries an archive) in place of this process's own file.
int runCurrentTestIn(const QString& program, const QStringList& environment = {});

// Writes output: a copy of stub with an archive appended by the payload tool
// at tool, made from the tool's arguments after "create --stub STUB -o OUTPUT"
// (such as "--file", "KEY=SOURCE"). Answers whether the tool succeeded; its
// output is passed on.
bool writeProgramWithPayload(const QString& tool, const QString& stub, const QString& output,
                             const QStringList& arguments);

// The folder of the test sources, for committed test data.
QString sourceDir();

// The messages of a program log's lines (what follows the timestamp and
// " : "), in order; an error line's message starts with "ERROR ". Empty
// when the file cannot be read.
QStringList logMessages(const QString& file);

} // namespace qelttest
