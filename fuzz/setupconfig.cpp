// links: qeltsetupengine
// runs: 4000
// Arbitrary bytes as setup.xml: the setup manager reads them with the
// engine's own handler kinds registered, and every handler is asked for its
// texts, its settings and its status. Nothing is installed. The registry
// store and the Windows Installer drive lie in one temporary directory.
#include "fuzzworkdirectory.h"
#include "qeltstphandler.h"
#include "qeltstpinstexehandler.h"
#include "qeltstpinstmsihandler.h"
#include "qeltstpmanager.h"
#include "qeltstpmsihandler.h"

#include <QDir>
#include <QFile>

#include <cstdint>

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
    workDirectory = startFuzzRun(argc, argv);
    qputenv("QELT_MSI_ROOT", QFile::encodeName(workDirectory->filePath(QStringLiteral("drive"))));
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
    writeFuzzInput(config, reinterpret_cast<const char*>(data), qint64(size));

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
