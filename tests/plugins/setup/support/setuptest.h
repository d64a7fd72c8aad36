#pragma once

// What the setup tests share. A test of its own log and directory; the
// handler kinds of the engine and the fake kind; a plug-in manager; and, on
// demand, the task the pages run in: the plug-in "Setup" publishing its
// "SetupManager" and the action "SetupInstallAction" publishing
// "FreeSpaceMonitors" and "__payload__", either as stand-ins or as a real
// plug-in publishes them. Archives are written by the payload tool; pages
// are built into frames of their own.
#include "stpfakekind.h"

#include "qeltfreediskspacemonitorcollection.h"
#include "qeltframe.h"
#include "qeltpayload.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltstpmanager.h"
#include "qelttestenvironment.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFileDialog;
class TQeltPlugin;
class TQeltPluginPage;

class SetupTest : public IsolatedTest {
public:
    // A file dialog runner for the pages: answers what dialogAnswer() gives
    // for the dialog (the chosen path, or null for Cancel), null without one.
    static QString answerDialog(QFileDialog& dialog);
    static std::function<QString(QFileDialog&)>& dialogAnswer();

protected:
    void SetUp() override;
    void TearDown() override;

    // The task of stand-ins: a plug-in "Setup" whose setup manager is rooted
    // at rootPath, and a plain action that fakes add their pages to.
    void createTask(const QString& rootPath = QString());
    // The task of a real plug-in (TPlugin(manager, name)) on the plug-in
    // manager, which publishes its setup manager and install action itself.
    template <class TPlugin> TPlugin& createPlugin()
    {
        auto* plugin = new TPlugin(freshPluginManager(), "Setup");
        adoptTask(*plugin);
        return *plugin;
    }

    // Writes <setup> around body as dir/setup.xml (dir relative to the
    // test's directory) and loads it into the setup manager, rooted where the
    // file lies, as if it lay beside the program. Without a task the test
    // gets a setup manager of its own (without plug-in), made afresh.
    TStpManager& loadSetup(const QString& body, const QString& dir = QString());
    // Writes text as it stands as setup.xml (or name) in the test's directory; answers its path.
    QString writeSetup(const QString& text, const QString& name = "setup.xml") const;

    // Appends an archive to a stub program at name (relative to the test's
    // directory): arguments as the payload tool's create takes them after
    // its stub and output. Answers the archive's path.
    QString writePayload(const QStringList& createArguments, const QString& name = "setup");
    // As writePayload, from files (relative name -> content) written below
    // src/NAME and packed as the archive of one group "payload" without a
    // directory: member key = file name, except setup.xml ("config") and
    // MID.txt ("midfile").
    QString packPayload(const QMap<QString, QByteArray>& files, const QString& name = "setup");
    // A copy of this test program at relative with an archive of files
    // ("KEY=SOURCE") written onto it; answers its path, empty after a failure.
    QString writeProgramWithPayload(const QString& relative, const QStringList& files) const;
    // Runs the current test again in program, started as argument0 (a link
    // to it made in the test's directory when that differs); answers its exit code.
    int runCurrentTestIn(const QString& program, const QString& argument0 = QString()) const;

    // Opens the archive and publishes it as the action's "__payload__".
    TPayload& publishPayload(const QString& archive);
    // Creates the monitors on the volumes in force, takes their first sample
    // and publishes them, as the install action does.
    TQeltFreeDiskSpaceMonitorCollection& publishMonitors();

    // Builds page into a frame of a fixed size of its own, shown, which lives until the test ends.
    TQeltFrame& buildPage(TQeltPluginPage& page);
    // Builds page and enters it as the wizard does (showing, then shown).
    TQeltFrame& showPage(TQeltPluginPage& page);
    // The action's page of that name; fails the test when there is none.
    template <class T> T& page(const QString& name) { return *static_cast<T*>(requirePage(name)); }

    // The messages of the log's lines so far (without their timestamps).
    QStringList loggedMessages() const;
    // Starts the log afresh.
    void restartLog();
    // Journals the setup manager's state changes ("state:NAME:N") and
    // enableCancel ("cancel:B") into the fake kind's journal.
    void journalManagerSignals();

    // Writes value as a string under HKEY_LOCAL_MACHINE\key.
    static void writeMachineString(const QString& key, const QString& name, const QString& value);
    // The string value, or a null text when it cannot be read.
    static QString readMachineString(const QString& key, const QString& name);

    TQeltPluginManager& pluginManager() const { return *fPluginManager; }
    TQeltPlugin& plugin() const { return *fPlugin; }
    TStpManager& setupManager() const { return *fSetupManager; }
    // The task's action, as the class the test knows it by.
    template <class T = TQeltPluginAction> T& action() const { return *static_cast<T*>(fAction); }
    TQeltFreeDiskSpaceMonitorCollection& monitors() const { return *fMonitors; }
    TPayload& payload() const { return *fPayload; }

private:
    // The frames, the plug-in manager and with it the task go.
    void dropTask();
    // Drops the task; answers a new plug-in manager.
    TQeltPluginManager* freshPluginManager();
    void adoptTask(TQeltPlugin& plugin);
    TQeltPluginPage* requirePage(const QString& name) const;

    std::unique_ptr<TQeltPluginManager> fPluginManager;
    std::unique_ptr<TStpManager> fOwnManager;
    TQeltPlugin* fPlugin = nullptr;
    TStpManager* fSetupManager = nullptr;
    TQeltPluginAction* fAction = nullptr;
    std::unique_ptr<TPayload> fPayload;
    std::unique_ptr<TQeltFreeDiskSpaceMonitorCollection> fMonitors;
    QList<TQeltFrame*> fFrames;
};

// <setup> around body, as a whole setup.xml.
QString setupXml(const QString& body);
