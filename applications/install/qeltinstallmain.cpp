#include "qeltinstallmain.h"

#include "qeltcatalogue.h"
#include "qeltinstalllanguage.h"
#include "qeltinstallpictures.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

namespace {

// The name the program was started under, not the file it resolves to, so
// that a link named after a language chooses that language.
QString startedName(int argc, char** argv)
{
    return argc > 0 && argv[0] ? QFile::decodeName(argv[0]) : QString();
}

} // namespace

int qeltInstallMain(int argc, char** argv)
{
    qeltRegisterInstallPictures();
    // The component handler kinds are registered here, before the
    // application object exists.

    QApplication application(argc, argv);

    // The application directory (qeltAppPath) is taken here; the setup
    // plug-in receives it as its root path.

    // The language is chosen before any command-line parameter becomes a
    // symbol: the plug-in managers parse the parameters later, so a LANG
    // parameter does not change the installer's language.
    qeltInstallCatalogues(qeltCatalogueTable(qeltChooseInstallLanguage(startedName(argc, argv))));

    // The main window frmTabekoWiz with its plug-in manager and plug-in
    // widget, and the setup plug-in "Setup" on that manager, are created here.
    // The wizard's shutdown ends the event loop; without a window nothing
    // could, so the loop ends as soon as it has started.
    QTimer::singleShot(0, &application, &QCoreApplication::quit);

    return application.exec();
}
