#pragma once

#include "qeltaction.h"

// Runs an uninstall command, typically "MsiExec.exe /X{product code}".
class TQeltUninstallAction : public TQeltAction {
    Q_OBJECT
public:
    TQeltUninstallAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    // The base answer; also takes the localised command for execute().
    bool isApplicable() override;
    // Starts the command taken by isApplicable() in the launcher's current
    // directory without waiting for it; a bare program name is the one
    // beside the programs. Answers true.
    bool execute() override;

    QString command() const { return fCommand; }

private:
    QString fCommand;
};
