// Shows one setup page in a window of its own, with the state a run would
// give it, for a person to look at (or a screenshot to be taken) until it
// is closed: setuppages-show tmppath|unpack|list [seconds]
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltsetuppictures.h"
#include "qeltstphandler.h"
#include "qeltstpinstexehandler.h"
#include "qeltstplistpage.h"
#include "qeltstpmanager.h"
#include "qeltstptmppathpage.h"
#include "qeltstpunpackpage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    QTemporaryDir work;
    qputenv("QELT_REGISTRY", QFile::encodeName(work.filePath("registry.sqlite")));
    qeltRegisterSetupPictures();
    TStpHandler::registerHandler();
    TStpInstExeHandler::registerHandler();

    QFile config(work.filePath("setup.xml"));
    config.open(QIODevice::WriteOnly);
    config.write("<setup><product>Korvale Office</product><version>5.2</version>"
                 "<component name=\"core\"><display_name>Korvale Office core files</display_name>"
                 "<handler>instexe</handler><installer>ok.sh</installer></component>"
                 "<component name=\"docs\"><display_name>Documentation</display_name></component>"
                 "<component name=\"help\"><display_name>Help viewer</display_name>"
                 "<handler>instexe</handler><installer>ok.sh</installer></component></setup>");
    config.close();
    QFile script(work.filePath("ok.sh"));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    TQeltPluginManager host(nullptr, "Manager", 0);
    auto* plugin = new TQeltPlugin(&host, nullptr, "Setup");
    auto* setup = new TStpManager(QString(), work.path(), plugin, "");
    plugin->setPointer(QStringLiteral("SetupManager"), setup);
    auto* action = new TQeltPluginAction(plugin, QStringLiteral("SetupInstallAction"));
    plugin->addAction(action);
    setup->setConfigPath(work.filePath("setup.xml"));

    TQeltPluginPage* page = nullptr;
    if (which == QLatin1String("tmppath")) {
        page = new TStpTmpPathPage(action);
    } else if (which == QLatin1String("unpack")) {
        page = new TStpUnpackPage(action);
    } else {
        page = new TStpListPage(action);
    }
    action->addPage(page);

    TQeltFrame frame(nullptr, page);
    frame.setWindowTitle(page->title());
    frame.resize(560, 380);
    page->prepare();
    if (which == QLatin1String("tmppath"))
        qeltSetString(QStringLiteral("tmp_path"), work.filePath("Korvale/Office"), false);
    page->build(&frame);
    frame.show();
    page->showing();
    page->shown();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
