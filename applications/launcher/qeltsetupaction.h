#pragma once

#include "qeltaction.h"

// Starts the installer (or another program) from its own folder.
class TQeltSetupAction : public TQeltAction {
    Q_OBJECT
public:
    TQeltSetupAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    // Starts the command's program with the command's other words as its
    // arguments, in the folder that the program's path names (below the
    // current directory, or itself when absolute), without waiting for it.
    // The launcher's current directory is the same afterwards. Answers true.
    bool execute() override;
};
