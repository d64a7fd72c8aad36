#include "qeltexitaction.h"

#include <QCoreApplication>

TQeltExitAction::TQeltExitAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : TQeltAction(action, parent, name)
{
}

bool TQeltExitAction::execute()
{
    QCoreApplication::exit(0);
    return true;
}
