#pragma once

#include "qeltstphandler.h"

#include <QString>

class QProcess;

// The kind "instexe": installs a component by running an installer program
// as a child process and waiting for it; only the exit code 0 is success.
// While the child runs the wizard keeps processing events, and it hides its
// window for a child that shows its own full interface.
class TStpInstExeHandler : public TStpHandler {
    Q_OBJECT
public:
    // Locates the installer and reads its command line.
    TStpInstExeHandler(TQeltXmlNode* component, TStpManager* manager);
    ~TStpInstExeHandler() override;

    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    static void registerHandler();

public slots:
    // 0 with a fatal message when the installer was not found, else 1; worked out once.
    STP::eStatus status() override;
    // Runs the installer from its own directory and waits for it: 4 on exit
    // code 0, else 5 and false.
    bool setup() override;
    bool remove() override;
    // A running child is not stopped.
    void abort() override;

private:
    void judgeEnd();
    bool fail(const QString& message);

    QProcess* fProcess = nullptr;
    QString fInstaller;
    QString fCommandLine;
    bool fRefusedPath = false;
};
