#pragma once

#include "qeltstphandler.h"

#include <QString>

class QProcess;

// The kind "msiRuntime": brings the Windows Installer runtime up to the
// version that setup.xml asks for before any package is installed. It runs
// early, during the status pass, and runs the runtime's installer as a child
// only when the installed msi.dll is older. Setup's own hold on msi.dll is
// let go while the installer replaces it, and the new one is loaded after a
// run that asks for a restart.
class TStpInstMsiHandler : public TStpHandler {
    Q_OBJECT
public:
    // Locates the runtime installer and reads the required version and the
    // command line; marked to install early.
    TStpInstMsiHandler(TQeltXmlNode* component, TStpManager* manager);
    ~TStpInstMsiHandler() override;

    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    static void registerHandler();

    // "%1\msi.dll" of the installed Windows Installer's folder
    // (InstallerLocation), or empty when that cannot be read.
    QString msiDllPath();
    // The FileVersion text of the file's version resource, in the language
    // of its translation table; empty (and the reason logged) when there is none.
    QString fileVersion(const QString& path);

public slots:
    // 0 with a fatal message when the installer was not found; else 0 when
    // the installed version cannot be read, 4 when it is new enough, and 1
    // otherwise. Worked out once.
    STP::eStatus status() override;
    // Runs the runtime installer and waits for it: 4 on exit code 0 and on
    // 3010 (restart needed, the new msi.dll loaded), else 5 and false.
    bool setup() override;
    bool remove() override;
    // A running child is not stopped.
    void abort() override;

private:
    double installedVersion();
    double requiredVersion() const;
    void judgeEnd();
    void finishRestartNeeded();
    bool fail(const QString& message);

    QProcess* fProcess = nullptr;
    QString fInstaller;
    QString fCommandLine;
    QString fRequiredVersion;
    bool fRefusedPath = false;
};
