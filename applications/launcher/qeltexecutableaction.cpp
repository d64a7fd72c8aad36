#include "qeltexecutableaction.h"

TQeltExecutableAction::TQeltExecutableAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : TQeltAction(action, parent, name)
{
}

bool TQeltExecutableAction::execute()
{
    return false;
}
