#include "qeltcommandline.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qelttestenvironment.h"

#include <QFile>
#include <QMap>

namespace {

// One argument vector and what it must leave behind.
struct SCommandLineCase {
    const char* why;
    QStringList arguments;
    QMap<QString, QString> symbols; // every global symbol afterwards, all strings
    QStringList kept;
};

std::vector<SCommandLineCase> commandLineCases()
{
    return {
        {"assignment in the next argument", {"-p", "LANG=de_DE", "core"}, {{"LANG", "de_DE"}}, {"core"}},
        {"value holding further equals signs", {"-pa=b=c"}, {{"a", "b=c"}}, {}},
        {"empty value sets nothing", {"-pname="}, {}, {}},
        {"trailing -p sets nothing", {"plain", "-p"}, {}, {"plain"}},
        {"dash argument consumed as assignment", {"-p", "-q", "after"}, {}, {"after"}},
        {"letters before the p", {"-xpname=value"}, {{"name", "value"}}, {}},
        {"p as last letter takes the next argument", {"-help", "k=v", "after"}, {{"k", "v"}}, {"after"}},
        {"text after the p is no assignment", {"--profile"}, {}, {}},
        {"other dash arguments are ignored", {"-x", "-Name=1", "--", "-"}, {}, {}},
        {"only a lower-case p counts, wherever it is", {"-Pupper=1"}, {{"per", "1"}}, {}},
        {"plain and empty arguments are kept in order", {"b", "", "a"}, {}, {"b", "", "a"}},
        {"assignment found anywhere in the text", {"-p", "  see x=y"}, {{"x", "y"}}, {}},
        {"name of letters, digits, _ and -", {"-pmy-name_2=v"}, {{"my-name_2", "v"}}, {}},
        {"name in another script", {QString::fromUtf8("-pn\xc3\xa4me=wert")}, {{QString::fromUtf8("n\xc3\xa4me"), "wert"}}, {}},
        {"value across a line break", {"-pnote=two\nlines"}, {{"note", "two\nlines"}}, {}},
        {"no name before the equals sign", {"-p=x"}, {}, {}},
        {"later assignment replaces earlier", {"-pk=1", "-p", "k=2"}, {{"k", "2"}}, {}},
    };
}

QMap<QString, QString> stringSymbols()
{
    QMap<QString, QString> symbols;
    const TQeltSymbolTable& table = qeltGlobalSymbols();
    for (auto it = table.begin(); it != table.end(); ++it) {
        EXPECT_EQ(SQeltSymbol::String, it.value().type) << it.key().toStdString();
        symbols.insert(it.key(), table.toString(it.key()));
    }
    return symbols;
}

class CommandLineTest : public IsolatedTest {};

TEST_F(CommandLineTest, ArgumentVectorsBecomeSymbolsAndKeptArguments)
{
    for (const SCommandLineCase& c : commandLineCases()) {
        SCOPED_TRACE(c.why);
        qeltGlobalSymbols().clear();
        const TQeltCommandLine commandLine(c.arguments);
        EXPECT_EQ(c.symbols, stringSymbols());
        EXPECT_EQ(c.kept, commandLine.arguments());
        EXPECT_EQ(c.kept.size(), commandLine.count());
    }
}

TEST_F(CommandLineTest, TheProgramNameIsSkippedAndArgumentsAreReadAs8BitText)
{
    QByteArray program("-pprogram=1");
    QByteArray assignment("-pword=caf\xc3\xa9");
    QByteArray kept("kept");
    char* argv[] = {program.data(), assignment.data(), kept.data(), nullptr};
    const TQeltCommandLine commandLine(3, argv);
    EXPECT_FALSE(qeltGlobalSymbols().contains("program"));
    EXPECT_EQ(QString::fromUtf8("caf\xc3\xa9"), qeltGlobalSymbols().toString("word"));
    EXPECT_EQ(QStringList{"kept"}, commandLine.arguments());

    const TQeltCommandLine empty(0, argv);
    EXPECT_EQ(0, empty.count());
}

TEST_F(CommandLineTest, EachParseStartsInTheNormalState)
{
    TQeltCommandLine commandLine(QStringList{"first", "-p"});
    commandLine.parse(QStringList{"k=v"});
    EXPECT_FALSE(qeltGlobalSymbols().contains("k"));
    EXPECT_EQ((QStringList{"first", "k=v"}), commandLine.arguments());
}

TEST_F(CommandLineTest, AtAnswersNullOutsideTheList)
{
    const TQeltCommandLine commandLine(QStringList{"", "one"});
    EXPECT_TRUE(commandLine.at(0).isEmpty());
    EXPECT_FALSE(commandLine.at(0).isNull());
    EXPECT_EQ("one", commandLine.at(1));
    EXPECT_TRUE(commandLine.at(-1).isNull());
    EXPECT_TRUE(commandLine.at(2).isNull());
}

TEST_F(CommandLineTest, EveryAssignmentIsLoggedLiterally)
{
    const QString file = path("run.log");
    qeltLog().open(file);
    TQeltCommandLine commandLine(QStringList{"-pmsg=%1 and %s", "-pnothing"});
    qeltLog().close();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(in.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(1, lines.size());
    EXPECT_EQ("Setting Command Line Parameter: msg = %1 and %s", lines[0].section(" : ", 1));
}

} // namespace
