#pragma once

#include "qeltaction.h"

// An item that is shown but does nothing.
class TQeltExecutableAction : public TQeltAction {
    Q_OBJECT
public:
    TQeltExecutableAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    // Answers false.
    bool execute() override;
};
