#include "setuptest.h"

#include "qeltregkey.h"

#include <QSignalSpy>

#include <vector>

namespace {

class ManagerRun : public SetupTest {};

struct SRunCase {
    const char* what;
    QString components;
    int result;
    QStringList journal;
};

const QString kSupport = "<role>support</role>";
const QString kDone = "<fake_status>4</fake_status>";

TEST_F(ManagerRun, StartRunsTheHandlersThatNeedItAndAnswersWhatTheRunAsAWholeDid)
{
    const std::vector<SRunCase> cases = {
        {"no components", "", 2, {}},
        {"one product installs", fakeComponent("a"), 1,
         {"state:a:0", "state:a:2", "cancel:0", "setup:a", "state:a:4"}},
        {"products up to date leave a support handler alone",
         fakeComponent("a", kDone) + fakeComponent("b", kSupport), 2, {"state:a:4", "state:b:0"}},
        {"an early handler runs inside the status pass, before the products are judged",
         fakeComponent("e", "<fake_early/>" + kSupport) + fakeComponent("a", kDone), 1,
         {"state:e:0", "state:e:2", "cancel:0", "setup:e", "state:e:4", "state:a:4"}},
        {"a failed status check runs nothing",
         fakeComponent("a") + fakeComponent("b", "<fake_status>5</fake_status>"), 0, {"state:a:0", "state:b:5"}},
        {"a failed status check fails the run also when every product is up to date",
         fakeComponent("a", kDone) + fakeComponent("b", kSupport + "<fake_status>5</fake_status>"), 0,
         {"state:a:4", "state:b:5"}},
        {"a failure is not overwritten by a later success",
         fakeComponent("a", "<fake_setup>fail</fake_setup>") + fakeComponent("b"), 0,
         {"state:a:0", "state:b:0", "state:a:2", "cancel:0", "setup:a", "state:a:5", "state:b:2", "cancel:0",
          "setup:b", "state:b:4"}},
        {"an install followed by a disabled handler installed something",
         fakeComponent("a") + fakeComponent("b", "<fake_disabled/>"), 1,
         {"state:a:0", "state:a:2", "cancel:0", "setup:a", "state:a:4"}},
        {"a handler answering true but ending in status 5 failed", fakeComponent("a", "<fake_setup>bad</fake_setup>"),
         0, {"state:a:0", "state:a:2", "cancel:0", "setup:a", "state:a:5"}},
        {"a failure without a status is a failure", fakeComponent("a", "<fake_setup>false</fake_setup>"), 0,
         {"state:a:0", "state:a:2", "cancel:0", "setup:a"}},
        {"a fail-short handler stops the install pass",
         fakeComponent("a", "<fake_setup>false</fake_setup><fail>short</fail>") + fakeComponent("b"), 3,
         {"state:a:0", "state:b:0", "state:a:2", "cancel:0", "setup:a"}},
        {"a fail-short early handler stops the run before the install pass",
         fakeComponent("e", "<fake_early/><fake_setup>fail</fake_setup><fail>short</fail>") + fakeComponent("a"), 3,
         {"state:e:0", "state:e:2", "cancel:0", "setup:e", "state:e:5", "state:a:0"}},
        {"a fail-short handler that succeeds does not stop",
         fakeComponent("a", "<fail>short</fail>") + fakeComponent("b"), 1,
         {"state:a:0", "state:b:0", "state:a:2", "cancel:0", "setup:a", "state:a:4", "state:b:2", "cancel:0",
          "setup:b", "state:b:4"}},
        {"a cancel during the install pass starts no further handler",
         fakeComponent("a", "<fake_setup>cancel</fake_setup>") + fakeComponent("b") + fakeComponent("c", kDone), 0,
         {"state:a:0", "state:b:0", "state:c:4", "state:a:2", "cancel:0", "setup:a", "state:a:4"}},
        {"only a disabled product needs its install: nothing installed",
         fakeComponent("a", "<fake_disabled/>"), 2, {}},
        {"handlers of roles none and system are not products",
         fakeComponent("a", "<role>none</role>") + fakeComponent("b", "<role>system</role>"), 2,
         {"state:a:0", "state:b:0"}},
        {"an up-to-date handler is passed over",
         fakeComponent("a", kDone) + fakeComponent("b"), 1,
         {"state:a:4", "state:b:0", "state:b:2", "cancel:0", "setup:b", "state:b:4"}},
        {"the kind default always fails", "<component name=\"d\"/>", 0, {"state:d:6", "state:d:2", "cancel:0"}},
    };
    for (const SRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        TStpManager& setup = loadSetup(c.components);
        journalManagerSignals();
        TStpFakeKind::journal().clear();
        EXPECT_EQ(c.result, setup.start());
        EXPECT_EQ(c.journal, TStpFakeKind::journal());
    }
}

TEST_F(ManagerRun, TheDefaultKindEndsInstallingAndReportsNothing)
{
    TStpManager& setup = loadSetup("<component name=\"d\"/>");
    QSignalSpy messages(&setup, &TStpManager::exceptionMessage);
    ASSERT_EQ(1, setup.handlerCount());
    EXPECT_EQ(0, setup.start());
    EXPECT_EQ(STP::eInstalling, setup.handler(0)->status());
    EXPECT_EQ(0, messages.count());
}

TEST_F(ManagerRun, ACancelledRunLogsWhichHandlersItSkipped)
{
    TStpManager& setup = loadSetup(fakeComponent("a", "<fake_setup>cancel</fake_setup>")
                                   + fakeComponent("b", "<display_name>Bee</display_name>"));
    EXPECT_EQ(0, setup.start());
    EXPECT_TRUE(loggedMessages().contains("Setup was cancelled, not running handler: fake (Bee)"));
}

TEST_F(ManagerRun, SignalsAreRelayedOnlyWhileTheirHandlerRuns)
{
    TStpManager& setup = loadSetup(fakeComponent("a", "<fake_warning>look</fake_warning>"));
    QSignalSpy messages(&setup, &TStpManager::exceptionMessage);
    QSignalSpy progress(&setup, &TStpManager::progressUpdate);
    QSignalSpy texts(&setup, &TStpManager::progressMessage);
    QSignalSpy states(&setup, &TStpManager::stateChange);
    QSignalSpy background(&setup, &TStpManager::sigBackground);
    TStpHandler* handler = setup.handler(0);

    emit handler->exceptionMessage(STP::eWarning, handler);
    emit handler->progressUpdate(7, 8);
    EXPECT_EQ(0, messages.count()) << "no run yet";
    EXPECT_EQ(0, progress.count());

    EXPECT_EQ(1, setup.start());
    EXPECT_EQ(1, messages.count()) << "a warning of the status pass is relayed";
    ASSERT_EQ(2, progress.count()) << "the total after the status pass, then the handler's own";
    EXPECT_EQ(QVariantList({0, 0}), progress[0]);
    EXPECT_EQ(QVariantList({1, 2}), progress[1]);

    const int stateCount = int(states.count());
    emit handler->exceptionMessage(STP::eError, handler);
    emit handler->progressUpdate(3, 4);
    emit handler->progressMessage("late");
    emit handler->stateChange(STP::eFailed, handler);
    emit handler->background(false);
    emit handler->enableCancel(true);
    EXPECT_EQ(1, messages.count());
    EXPECT_EQ(2, progress.count());
    EXPECT_EQ(0, texts.count());
    EXPECT_EQ(stateCount, states.count());
    EXPECT_EQ(0, background.count());
}

TEST_F(ManagerRun, BackgroundPassesTheFirstRequestAndThenOnlyChanges)
{
    TStpManager& setup = loadSetup("");
    QSignalSpy passed(&setup, &TStpManager::sigBackground);
    for (bool enable : {true, true, false, false, true})
        setup.background(enable);
    ASSERT_EQ(3, passed.count());
    EXPECT_EQ(true, passed[0][0].toBool());
    EXPECT_EQ(false, passed[1][0].toBool());
    EXPECT_EQ(true, passed[2][0].toBool());
}

// The post action's source and destination keys below HKEY_LOCAL_MACHINE.
const QString kSource = "SOFTWARE\\Qelt\\Source";
const QString kTarget = "SOFTWARE\\Qelt\\Target";

TRegKey writable(const QString& path)
{
    TRegKey key(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS);
    EXPECT_EQ(ERROR_SUCCESS, key.create());
    return key;
}

QString postAction(const QString& value)
{
    return "<product>Qelt</product><post><action><moveRegistryValue><src>SOFTWARE\\{product}\\Source</src>"
           "<dst>SOFTWARE\\{product}\\Target</dst><value>"
        + value + "</value></moveRegistryValue></action></post>";
}

TEST_F(ManagerRun, ThePostActionCopiesTextValuesWithTheirTypeAndSkipsOthers)
{
    {
        TRegKey source = writable(kSource);
        ASSERT_EQ(ERROR_SUCCESS, source.writeTypedString("", "default text", REG_SZ));
        ASSERT_EQ(ERROR_SUCCESS, source.writeTypedString("Expand", "%TEMP%\\qelt", REG_EXPAND_SZ));
        ASSERT_EQ(ERROR_SUCCESS, source.writeDword("Number", 3010));
        writable(kTarget);
    }
    const struct {
        const char* what;
        QString value;
        LONG result;
        DWORD type;
        QString text;
    } cases[] = {
        {"an empty name copies the default value", "", ERROR_SUCCESS, REG_SZ, "default text"},
        {"an expandable text stays expandable", "Expand", ERROR_SUCCESS, REG_EXPAND_SZ, "%TEMP%\\qelt"},
        {"a number is not copied", "Number", ERROR_FILE_NOT_FOUND, REG_NONE, ""},
        {"a missing value copies nothing", "Missing", ERROR_FILE_NOT_FOUND, REG_NONE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStpManager& setup = loadSetup(postAction(c.value));
        EXPECT_EQ(2, setup.start());
        TRegKey target(HKEY_LOCAL_MACHINE, kTarget, KEY_READ);
        ASSERT_EQ(ERROR_SUCCESS, target.open());
        QString text;
        DWORD type = REG_NONE;
        EXPECT_EQ(c.result, target.readTypedString(c.value, text, &type));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.text, text);
        if (c.result != ERROR_SUCCESS)
            continue;
        TRegKey source(HKEY_LOCAL_MACHINE, kSource, KEY_READ);
        ASSERT_EQ(ERROR_SUCCESS, source.open());
        EXPECT_EQ(ERROR_SUCCESS, source.readTypedString(c.value, text, &type)) << "the source keeps its value";
    }
    EXPECT_TRUE(loggedMessages().contains("post action: value \"Number\" of SOFTWARE\\Qelt\\Source has type 4, not copied"));
}

TEST_F(ManagerRun, ThePostActionRunsAfterAFailureAndNeedsBothKeys)
{
    {
        TRegKey source = writable(kSource);
        ASSERT_EQ(ERROR_SUCCESS, source.writeTypedString("Path", "C:\\Qelt", REG_SZ));
    }
    TStpManager& setup = loadSetup(postAction("Path") + fakeComponent("a", "<fake_setup>fail</fake_setup>"));
    EXPECT_EQ(0, setup.start());
    TRegKey target(HKEY_LOCAL_MACHINE, kTarget, KEY_READ);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, target.open()) << "a missing destination is not created";

    writable(kTarget);
    EXPECT_EQ(0, setup.start());
    QString text;
    ASSERT_EQ(ERROR_SUCCESS, target.open());
    EXPECT_EQ(ERROR_SUCCESS, target.readString("Path", text));
    EXPECT_EQ("C:\\Qelt", text);
}

} // namespace
