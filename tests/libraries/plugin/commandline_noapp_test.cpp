// The manager reads the arguments that the application object kept.
#include "qelttestenvironment.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpluginmanager.h"

#include <QCoreApplication>

namespace {

class ManagerArgumentsTest : public IsolatedTest {};

TEST_F(ManagerArgumentsTest, SymbolAssignmentsBecomeGlobalsAndPlainArgumentsAreKept)
{
    const QByteArray log = QFile::encodeName(path("args.log"));
    QByteArray program = "setup", p = "-p", assignment = "colour=blue", pluginName = "kfw_extra",
               logAssignment = "-plog=" + log;
    char* argv[] = {program.data(), p.data(), assignment.data(), pluginName.data(), logAssignment.data(), nullptr};
    int argc = 5;
    QCoreApplication application(argc, argv);
    {
        TQeltPluginManager manager(nullptr, "Manager", 0);
        EXPECT_EQ("blue", qeltLookupString("colour"));
        EXPECT_EQ(QStringList{"kfw_extra"}, manager.commandLine().arguments()) << "the program is no argument";
        EXPECT_TRUE(qeltLog().isOpen()) << "a log named on the command line";
        EXPECT_EQ(QString::fromLocal8Bit(log), qeltLog().path());
    }
    qeltLog().close();
}

TEST_F(ManagerArgumentsTest, WithoutAnApplicationObjectThereAreNoArguments)
{
    TQeltPluginManager manager(nullptr, "Manager", 0);
    EXPECT_EQ(0, manager.commandLine().count());
}

} // namespace
