#pragma once

#include "qeltaction.h"

// Ends the launcher.
class TQeltExitAction : public TQeltAction {
    Q_OBJECT
public:
    TQeltExitAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    // Ends the application's event loop with code 0.
    bool execute() override;
};
