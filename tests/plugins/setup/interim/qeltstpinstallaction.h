#pragma once

#include "qeltpluginaction.h"

// A stand-in of the installer's task with nothing but its name, for the pages
// and the documentation kind while the real one is not in the tree.
class TStpInstallAction : public TQeltPluginAction {
public:
    explicit TStpInstallAction(QObject* plugin)
        : TQeltPluginAction(plugin, QStringLiteral("SetupInstallAction"))
    {
    }
};
