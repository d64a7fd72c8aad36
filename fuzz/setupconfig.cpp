// links: qeltsetupengine
// runs: 4000
// Arbitrary bytes as setup.xml: the setup manager reads them with the
// engine's own handler kinds registered, and every handler is asked for its
// texts, its settings and its status. Nothing is installed. The registry
// store and the Windows Installer drive lie in one temporary directory.
#include "qeltstphandler.h"
#include "qeltstpinstexehandler.h"
#include "qeltstpinstmsihandler.h"
#include "qeltstpmanager.h"
#include "qeltstpmsihandler.h"
#include "qeltlocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* workDirectory = nullptr;

void askHandler(TStpHandler& handler)
{
    handler.componentName();
    handler.displayName();
    handler.group();
    handler.description();
    handler.kindName();
    handler.isDisabled();
    handler.uiStyle();
    handler.role();
    handler.failShort();
    handler.interactive();
    handler.userFlag();
    handler.configText(QStringLiteral("installer"), QString());
    handler.configTextUnlocalized(QStringLiteral("commandline"), QStringLiteral("-"));
    handler.formatMessage(QStringLiteral("{display_name} {product} {version}"));
    handler.status();
    handler.needsInstall();
    handler.progressWeight();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    workDirectory = new QTemporaryDir();
    if (!workDirectory->isValid())
        std::abort();
    qputenv("QELT_REGISTRY", QFile::encodeName(workDirectory->filePath(QStringLiteral("registry.sqlite"))));
    qputenv("QELT_MSI_ROOT", QFile::encodeName(workDirectory->filePath(QStringLiteral("drive"))));
    // Keeps the locale lookup away from the settings store.
    qeltSetLocale(QStringLiteral("en_US"));
    TStpHandler::registerHandler();
    TStpInstMsiHandler::registerHandler();
    TStpMsiHandler::registerHandler();
    TStpInstExeHandler::registerHandler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString root = workDirectory->filePath(QStringLiteral("root"));
    QDir().mkpath(root);
    const QString config = root + QStringLiteral("/setup.xml");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    TStpManager manager(QString(), root, nullptr, "");
    manager.setConfigPath(config);
    manager.isConfigured();
    manager.groupCount();
    manager.handlerPageNames();
    manager.sideBarImage();
    manager.hasSetupElement(QStringLiteral("payload"));
    manager.sectionText(QStringLiteral("chooser"), QStringLiteral("title"), QString());
    for (int index = 0; index < manager.handlerCount(); ++index)
        askHandler(*manager.handler(index));
    manager.handler(manager.handlerCount());
    // A second read replaces the first configuration and its handlers.
    manager.setConfigPath(config);
    return 0;
}
