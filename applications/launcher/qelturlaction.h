#pragma once

#include "qeltaction.h"

// Opens the item's address (or local folder) with the shell.
class TQeltUrlAction : public TQeltAction {
    Q_OBJECT
public:
    TQeltUrlAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    // Hands the localised url text to the shell's default verb; the shell's
    // answer is ignored.
    bool execute() override;
};
