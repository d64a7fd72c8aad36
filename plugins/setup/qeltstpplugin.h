#pragma once

#include "qeltplugin.h"

#include <QString>

class TStpInstallAction;
class TStpManager;

// The installer's built-in plug-in: it owns the setup manager, which it
// publishes to the pages as "SetupManager", and the one task of the
// installer, the install action.
class TStpPlugin : public TQeltPlugin {
    Q_OBJECT
public:
    // Registers with the manager, creates the setup manager and the install
    // action, and only then loads the configuration (the symbol SETUP, else
    // setup_config, else setup.xml), because handlers add their pages to the
    // install action while the configuration is read.
    TStpPlugin(QObject* manager, const char* name);

    TStpManager* setupManager() const { return fSetupManager; }
    // The directory the setup manager looks files up against.
    void setRootPath(const QString& path);

private:
    TStpManager* fSetupManager;
};
