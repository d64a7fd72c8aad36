#include "qeltstpplugin.h"

#include "qeltglobals.h"
#include "qeltpluginmanager.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"

TStpPlugin::TStpPlugin(QObject* manager, const char* name)
    : TQeltPlugin(manager, nullptr, name)
{
    const QString configPath = qeltLookupString(QStringLiteral("SETUP"));
    const QString rootPath = this->manager() ? this->manager()->appPath() : QString();
    fSetupManager = new TStpManager(configPath, rootPath, this, nullptr);
    setPointer(kStpSetupManagerSymbol, fSetupManager);

    auto* action = new TStpInstallAction(this);
    addAction(action);
    fSetupManager->setInstallAction(action);

    fSetupManager->setConfigPath(configPath);
}

void TStpPlugin::setRootPath(const QString& path)
{
    fSetupManager->setRootPath(path);
}
