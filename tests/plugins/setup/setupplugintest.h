#pragma once

// What the setup plug-in tests share: a log of their own, a plug-in manager
// with the setup plug-in on it, and copies of this test program with and
// without an archive, for the runs whose own executable must carry one.
#include "qelttestenvironment.h"

#include <QString>
#include <QStringList>

#include <memory>

class TQeltPluginManager;
class TStpInstallAction;
class TStpPlugin;

class SetupPluginTest : public IsolatedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages of the log's lines so far (without their timestamps).
    QStringList loggedMessages() const;
    // A manager without parent with the setup plug-in "Setup" on it.
    TStpPlugin& createPlugin();
    TQeltPluginManager& manager() { return *fManager; }
    TStpInstallAction& action() const;

    // A copy of this program with an archive of files (key -> source)
    // written onto it, at relative; answers its path, empty after a failure.
    QString writeProgramWithPayload(const QString& relative, const QStringList& files) const;
    // Runs the current test again in program, started as argument0 (a link
    // to it made in the test's directory when that differs); answers its exit code.
    int runCurrentTestIn(const QString& program, const QString& argument0 = QString()) const;

private:
    std::unique_ptr<TQeltPluginManager> fManager;
};
