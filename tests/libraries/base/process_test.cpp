#include "qeltprocess.h"
#include "qeltprocessregistration.h"
#include "qelttestenvironment.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Records the announced states of a process. Asking state() inside the slot
// must not swallow a later announcement, so the recorder does it too.
class StateRecorder : public QObject {
public:
    explicit StateRecorder(TQeltProcess& process)
    {
        connect(&process, &TQeltProcess::stateChanged, this, [this, &process](int state) {
            states.push_back(state);
            process.state();
        });
    }
    std::vector<int> states;
};

// Runs the event loop until the process announces the state; a guard ends
// the wait for a child that never gets there, so the test fails instead of
// hanging.
bool waitForAnnouncement(TQeltProcess& process, int state)
{
    bool announced = false;
    QEventLoop loop;
    QObject::connect(&process, &TQeltProcess::stateChanged, &loop, [&](int now) {
        if (now == state) {
            announced = true;
            loop.quit();
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    loop.exec();
    return announced;
}

class ProcessTest : public IsolatedTest {};

struct SExpansionCase {
    const char* what;
    QString argumentTemplate;
    QMap<QString, QString> variables;
    QStringList arguments;
};

TEST_F(ProcessTest, ExpansionFillsPlaceholdersInsideTheWordsOfTheTemplate)
{
    const std::vector<SExpansionCase> cases = {
        {"plain value", "/q {target}", {{"target", "C:\\x"}}, {"/q", "C:\\x"}},
        {"unset variable disappears", "/q {missing}", {}, {"/q"}},
        {"unset variable inside a word", "/log={missing}.txt", {}, {"/log=.txt"}},
        {"quoted part keeps its blank", "\"a b\" c", {}, {"a b", "c"}},
        {"value with blanks stays one argument", "/d={dir} /q", {{"dir", "My Files\tand more"}}, {"/d=My Files\tand more", "/q"}},
        {"value with quotes stays one argument", "{v}", {{"v", "a\" \"b c\""}}, {"a\" \"b c\""}},
        {"quoted placeholder with blanks", "\"{dir}\"", {{"dir", "x y"}}, {"x y"}},
        {"value cannot merge two words", "{a} {b}", {{"a", "\"1"}, {"b", "2\""}}, {"\"1", "2\""}},
        {"empty value drops the word", "{empty} x", {{"empty", ""}}, {"x"}},
        {"adjacent placeholders", "{a}{b}", {{"a", "1"}, {"b", "2"}}, {"12"}},
        {"dash and underscore in names", "{my-var_X}", {{"my-var_X", "ok"}}, {"ok"}},
        {"inserted value is expanded again", "{outer}", {{"outer", "x{inner}"}, {"inner", "y"}}, {"xy"}},
        {"not a placeholder", "{a1} {}", {{"a1", "no"}}, {"{a1}", "{}"}},
        {"empty template", "", {}, {}},
    };
    for (const SExpansionCase& c : cases) {
        TQeltProcess process("/opt/setup.exe");
        process.setArgumentTemplate(c.argumentTemplate);
        process.setVariables(c.variables);
        process.expandArguments();
        EXPECT_EQ("/opt/setup.exe", process.process()->program()) << c.what;
        EXPECT_EQ(c.arguments, process.process()->arguments()) << c.what;
    }
}

TEST_F(ProcessTest, AVariableThatNamesItselfEndsWithinTheBound)
{
    for (const QString& value : {QString("{loop}"), QString("a{loop}"), QString("{loop}{loop}")}) {
        TQeltProcess process("/bin/true");
        process.setArgumentTemplate("first {loop} last");
        process.setVariable("loop", value);
        process.expandArguments();
        const QStringList arguments = process.process()->arguments();
        ASSERT_EQ(3, arguments.size()) << value.toStdString();
        EXPECT_EQ("first", arguments.first());
        EXPECT_EQ("last", arguments.last());
        EXPECT_LE(arguments.at(1).size(), TQeltProcess::kMaxSubstitutions * value.size() + value.size());
    }
}

TEST_F(ProcessTest, VariablesAreInsertedReplacedAndReplacedAltogether)
{
    TQeltProcess process("/bin/true");
    EXPECT_TRUE(process.variable("a").isNull());
    process.setVariable("a", "1");
    process.setVariable("a", "2");
    process.setVariable("b", "");
    EXPECT_EQ("2", process.variable("a"));
    EXPECT_FALSE(process.variable("b").isNull());
    process.setVariables({{"c", "3"}});
    EXPECT_TRUE(process.variable("a").isNull());
    EXPECT_EQ("3", process.variable("c"));
}

TEST_F(ProcessTest, ShortChildrenReachFinishedThroughTheWatch)
{
    struct {
        QString program;
        int exitCode;
    } const cases[] = {{"/bin/true", 0}, {"/bin/false", 1}};
    for (const auto& c : cases) {
        TQeltProcess process(c.program);
        StateRecorder recorder(process);
        EXPECT_EQ(TQeltProcess::Idle, process.state());
        ASSERT_TRUE(process.start());
        EXPECT_TRUE(process.startWatch(5));
        ASSERT_TRUE(waitForAnnouncement(process, TQeltProcess::Finished)) << c.program.toStdString();
        EXPECT_EQ(c.exitCode, process.process()->exitCode());
        // Whether the watch saw the child running depends on the moment it ended.
        const std::vector<int> direct = {1, 3};
        const std::vector<int> seenRunning = {1, 2, 3};
        EXPECT_TRUE(recorder.states == direct || recorder.states == seenRunning) << c.program.toStdString();
    }
}

TEST_F(ProcessTest, AChildWaitingForInputRunsUntilItsInputEnds)
{
    TQeltProcess process("/bin/sh");
    process.setArgumentTemplate("-c {script}");
    process.setVariable("script", "read line; test \"$line\" = go");
    StateRecorder recorder(process);
    ASSERT_TRUE(process.start());
    process.startWatch(5);
    ASSERT_TRUE(waitForAnnouncement(process, TQeltProcess::Running));
    process.process()->write("go\n");
    process.process()->closeWriteChannel();
    ASSERT_TRUE(waitForAnnouncement(process, TQeltProcess::Finished));
    EXPECT_EQ(0, process.process()->exitCode());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), recorder.states);
}

TEST_F(ProcessTest, AKilledChildIsFinished)
{
    TQeltProcess process("/bin/sleep");
    process.setArgumentTemplate("600");
    StateRecorder recorder(process);
    ASSERT_TRUE(process.start());
    process.startWatch(5);
    ASSERT_TRUE(waitForAnnouncement(process, TQeltProcess::Running));
    process.process()->kill();
    ASSERT_TRUE(waitForAnnouncement(process, TQeltProcess::Finished));
    EXPECT_EQ(QProcess::CrashExit, process.process()->exitStatus());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), recorder.states);
}

TEST_F(ProcessTest, LaunchFeedsStandardInputAndClosesIt)
{
    TQeltProcess process("/bin/cat");
    ASSERT_TRUE(process.launch(QString("one line\n")));
    ASSERT_TRUE(process.process()->waitForFinished());
    EXPECT_EQ("one line\n", process.process()->readAllStandardOutput());
}

TEST_F(ProcessTest, TheChildGetsTheGivenEnvironment)
{
    QProcessEnvironment environment;
    environment.insert("QELT_PROBE", "yes");
    TQeltProcess process("/bin/sh");
    process.setArgumentTemplate("-c {script}");
    process.setVariable("script", "test \"$QELT_PROBE\" = yes && test -z \"$HOME\"");
    ASSERT_TRUE(process.start(environment));
    ASSERT_TRUE(process.process()->waitForFinished());
    EXPECT_EQ(0, process.process()->exitCode());
}

TEST_F(ProcessTest, ProgramsThatCannotRunLeaveTheProcessIdle)
{
    // A bare name would be looked up in the search path: it is refused like a missing program.
    for (const QString& program : {path("missing/program"), QString("true"), QString("./true"), QString()}) {
        TQeltProcess process(program);
        StateRecorder recorder(process);
        EXPECT_FALSE(process.start()) << program.toStdString();
        EXPECT_EQ(TQeltProcess::Idle, process.state());
        EXPECT_TRUE(recorder.states.empty());
    }
}

TEST_F(ProcessTest, AFailedRestartAfterARunAnnouncesIdle)
{
    TQeltProcess process("/bin/true");
    ASSERT_TRUE(process.start());
    ASSERT_TRUE(process.process()->waitForFinished());
    EXPECT_EQ(TQeltProcess::Finished, process.state());
    StateRecorder recorder(process);
    process.setProgram(path("missing"));
    EXPECT_FALSE(process.start());
    EXPECT_EQ(std::vector<int>{TQeltProcess::Idle}, recorder.states);
}

TEST_F(ProcessTest, AStillRunningProcessIsNotStartedAgain)
{
    TQeltProcess process("/bin/sleep");
    process.setArgumentTemplate("600");
    ASSERT_TRUE(process.start());
    const qint64 pid = process.process()->processId();
    EXPECT_FALSE(process.start());
    EXPECT_EQ(pid, process.process()->processId());
    EXPECT_EQ(TQeltProcess::Running, process.state());
    process.process()->kill();
    process.process()->waitForFinished();
}

TEST_F(ProcessTest, StoppingTheWatchEndsThePolling)
{
    TQeltProcess process("/bin/true");
    StateRecorder recorder(process);
    ASSERT_TRUE(process.start());
    ASSERT_TRUE(process.startWatch(5, true));
    process.stopWatch();
    ASSERT_TRUE(process.process()->waitForFinished());
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(std::vector<int>{TQeltProcess::Started}, recorder.states);
}

TQeltProcess* firstFactory(const QString& program, QObject* parent)
{
    auto* process = new TQeltProcess(program, parent);
    process->setObjectName("first");
    return process;
}

TQeltProcess* secondFactory(const QString& program, QObject* parent)
{
    auto* process = new TQeltProcess(program, parent);
    process->setObjectName("second");
    return process;
}

TEST_F(ProcessTest, FactoriesLiveAsLongAsTheirRegistration)
{
    EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory(""));
    EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory("custom"));
    {
        TQeltProcessRegistration first("custom", &firstFactory);
        EXPECT_EQ(&firstFactory, TQeltProcess::factory("custom"));
        EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory("Custom"));
        EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory(""));
        {
            TQeltProcessRegistration second("custom", &secondFactory);
            EXPECT_EQ(&secondFactory, TQeltProcess::factory("custom"));
        }
        // The outlived registration of the name does not come back.
        EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory("custom"));
    }
    EXPECT_EQ(&TQeltProcess::create, TQeltProcess::factory("custom"));
}

TEST_F(ProcessTest, AnOutlivedRegistrationLeavesTheNewerOne)
{
    auto first = std::make_unique<TQeltProcessRegistration>("custom", &firstFactory);
    TQeltProcessRegistration second("custom", &secondFactory);
    first.reset();
    EXPECT_EQ(&secondFactory, TQeltProcess::factory("custom"));
}

TEST_F(ProcessTest, TheDefaultFactoryMakesAnIdleProcessWithItsParent)
{
    QObject parent;
    TQeltProcess* process = TQeltProcess::factory("")("/bin/true", &parent);
    ASSERT_NE(nullptr, process);
    EXPECT_EQ(&parent, process->parent());
    EXPECT_EQ("/bin/true", process->program());
    EXPECT_EQ(TQeltProcess::Idle, process->state());
}

} // namespace
