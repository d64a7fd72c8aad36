#include "commandline.h"
#include "lasterror.h"
#include "localmem.h"
#include "module.h"
#include "qelttestenvironment.h"
#include "winstring.h"

#include <QFileInfo>
#include <QProcess>

namespace {

QStringList split(LPCWSTR line)
{
    int count = -1;
    LPWSTR* arguments = CommandLineToArgvW(line, &count);
    EXPECT_NE(nullptr, arguments);
    if (!arguments)
        return {};
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QString::fromUtf16(arguments[i]));
    EXPECT_EQ(nullptr, arguments[count]);
    LocalFree(arguments);
    return result;
}

QString executable()
{
    return QFileInfo("/proc/self/exe").symLinkTarget();
}

// Arguments that need every quoting rule to come through unchanged.
const QStringList trickyArguments = {
    "plain", "with blank", "tab\there", "", "quote\"inside", "\"", "trailing\\", "two\\\\",
    "back\\\"quote", "\\\\\"", "path\\with\\backslashes", "ünïcödé", "a\nb",
};

class CommandLineTest : public IsolatedTest {};

TEST_F(CommandLineTest, ArgumentsFollowTheWindowsQuotingRules)
{
    struct {
        QString line;
        QStringList arguments;
    } const cases[] = {
        {"setup.exe a b", {"setup.exe", "a", "b"}},
        {"setup.exe   a\t\tb   ", {"setup.exe", "a", "b"}},
        {"\"C:\\Program Files\\setup.exe\" -p", {"C:\\Program Files\\setup.exe", "-p"}},
        {"C:\\dir\\\"quoted part\"\\x.exe y", {"C:\\dir\\quoted part\\x.exe", "y"}},
        {"p.exe \"a b\" c", {"p.exe", "a b", "c"}},
        {"p.exe a\"b c\"d", {"p.exe", "ab cd"}},
        {"p.exe \"\"", {"p.exe", ""}},
        {"p.exe \"\" \"\"", {"p.exe", "", ""}},
        {"p.exe a\\\\b", {"p.exe", "a\\\\b"}},
        {"p.exe a\\\\\"b\"", {"p.exe", "a\\b"}},
        {"p.exe a\\\\\\\"b", {"p.exe", "a\\\"b"}},
        {"p.exe \"c:\\temp\\\" x", {"p.exe", "c:\\temp\" x"}},
        {"p.exe \"c:\\temp\\\\\" x", {"p.exe", "c:\\temp\\", "x"}},
        {"p.exe \"a\"\"b\"", {"p.exe", "a\"b"}},
        {"p.exe \"a\"\"b c\"", {"p.exe", "a\"b", "c"}},
        {"p.exe \"unterminated quote", {"p.exe", "unterminated quote"}},
        {"p.exe trailing\\", {"p.exe", "trailing\\"}},
        {" leading blank", {"", "leading", "blank"}},
        {"\"pro\\\"gram\" x", {"pro\\gram x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.arguments, split(qeltwin::wide(c.line))) << c.line.toStdString();
}

TEST_F(CommandLineTest, AnEmptyLineAnswersTheProgramAndANullCountIsRefused)
{
    EXPECT_EQ(QStringList{executable()}, split(u""));
    EXPECT_EQ(nullptr, CommandLineToArgvW(u"a b", nullptr));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(CommandLineTest, TheProcessCommandLineGivesBackItsArgumentsUnchanged)
{
    if (!qelttest::isChildRun()) {
        QProcess child;
        child.setProcessEnvironment(qelttest::childRunEnvironment(tempPath()));
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(executable(), QStringList{"--gtest_filter=CommandLineTest.TheProcessCommandLineGivesBackItsArgumentsUnchanged"}
                                      + trickyArguments);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(QProcess::NormalExit, child.exitStatus());
        EXPECT_EQ(0, child.exitCode());
        return;
    }
    const QStringList arguments = split(GetCommandLineW());
    ASSERT_EQ(trickyArguments.size() + 2, arguments.size()) << QString::fromUtf16(GetCommandLineW()).toStdString();
    EXPECT_EQ(executable(), arguments[0]);
    EXPECT_EQ(trickyArguments, arguments.mid(2));
}

TEST_F(CommandLineTest, TheModuleFileNameIsTheExecutableAndIsCutToTheBuffer)
{
    const QString program = executable();
    WCHAR buffer[4096];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 4096);
    EXPECT_EQ(program, QString::fromUtf16(buffer, length));
    EXPECT_EQ(DWORD(program.size()), length);

    WCHAR small[5];
    SetLastError(0);
    EXPECT_EQ(5u, GetModuleFileNameW(nullptr, small, 5));
    EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(program.left(4), QString::fromUtf16(small));

    EXPECT_EQ(0u, GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1000), buffer, 4096));
    EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
}

} // namespace
