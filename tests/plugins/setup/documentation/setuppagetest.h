#pragma once

// What the documentation and Browse page tests share: the setup plug-in
// with its setup manager (rooted in the test's directory) and install action
// on a plug-in manager of the test's own, a setup.xml written into the
// test's directory, and the file dialogs answered by the test.
#include "qeltpluginmanager.h"
#include "qelttestenvironment.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include <memory>

class TQeltFrame;
class TStpPlugin;
class TQeltPluginPage;
class TStpInstallAction;
class TStpManager;

class SetupPageTest : public IsolatedTest {
public:
    // Every file dialog the pages run goes here; answers the chosen path, or null for Cancel.
    static std::function<QString(QFileDialog&)>& dialogAnswer();

protected:
    void SetUp() override;
    void TearDown() override;

    // Loads <setup> around body as the manager's configuration.
    void loadSetup(const QString& body);
    TStpManager& setupManager() { return *fSetup; }
    TStpInstallAction& installAction() { return *fAction; }
    // The install action's page of that name; fails the test when there is none.
    template <class T> T& page(const QString& name) { return *static_cast<T*>(requirePage(name)); }
    // Builds the page into a frame of its own, shown offscreen.
    TQeltFrame& buildPage(TQeltPluginPage& page);
    // The messages of the log's lines so far (without their timestamps).
    QStringList loggedMessages() const;
    // Starts the log afresh.
    void restartLog();
    // Writes value as a string under HKEY_LOCAL_MACHINE\key.
    static void writeMachineString(const QString& key, const QString& name, const QString& value);
    // The string value, or a null text when it cannot be read.
    static QString readMachineString(const QString& key, const QString& name);

private:
    TQeltPluginPage* requirePage(const QString& name);

    std::unique_ptr<TQeltPluginManager> fPluginManager;
    TStpPlugin* fPlugin = nullptr;
    TStpManager* fSetup = nullptr;
    TStpInstallAction* fAction = nullptr;
    QList<TQeltFrame*> fFrames;
};

// <setup> with product "Docs", version "2.1", an empty variant, and body.
QString docsSetupXml(const QString& body);
