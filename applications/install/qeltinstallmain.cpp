#include "qeltinstallmain.h"

#include "frmtabekowiz.h"
#include "qeltapppath.h"
#include "qeltcatalogue.h"
#include "qeltfocusstyle.h"
#include "qeltinstalllanguage.h"
#include "qeltinstallpictures.h"
#include "qeltpluginmanager.h"
#include "qeltpluginwidget.h"
#include "qeltstphandler.h"
#include "qeltstpinstexehandler.h"
#include "qeltstpinstmsihandler.h"
#include "qeltstpmsihandler.h"
#include "qeltstpplugin.h"
#include "qeltstprequirementspage.h"
#include "qeltstptaviqdocshandler.h"

#include "accessibility.h"

#include <QApplication>
#include <QFile>

namespace {

// The name the program was started under, not the file it resolves to, so
// that a link named after a language chooses that language.
QString startedName(int argc, char** argv)
{
    return argc > 0 && argv[0] ? QFile::decodeName(argv[0]) : QString();
}

// Before the application object exists, so that nothing created later
// meets a kind that is not there yet.
void registerHandlerKinds()
{
    TStpHandler::registerHandler();
    TStpTaviqDocsHandler::registerHandler();
    TStpInstMsiHandler::registerHandler();
    TStpMsiHandler::registerHandler();
    TStpInstExeHandler::registerHandler();
}

} // namespace

int qeltInstallMain(int argc, char** argv)
{
    qeltRegisterInstallPictures();
    registerHandlerKinds();

    QApplication application(argc, argv);
    qeltStartAccessibility();
    QApplication::setStyle(new TQeltFocusStyle);
    const QString appPath = qeltAppPath();

    // The language is chosen before any command-line parameter becomes a
    // symbol: the plug-in managers parse the parameters later, so a LANG
    // parameter does not change the installer's language.
    qeltInstallCatalogues(qeltCatalogueTable(qeltChooseInstallLanguage(startedName(argc, argv))));

    frmTabekoWiz window;
    window.initialize();
    // Before the loop runs, so that the home page's deferred task search
    // finds the install task and starts it.
    auto* plugin = new TStpPlugin(window.pluginWidget()->manager(), "Setup");
    plugin->setRootPath(appPath);

    const int code = application.exec();
    // The wizard's own shutdown, which may follow the refusal, ends the loop with 0.
    return TStpRequirementsPage::rightsRefused() ? TStpRequirementsPage::kRightsExitCode : code;
}
