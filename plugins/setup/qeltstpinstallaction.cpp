#include "qeltstpinstallaction.h"

#include "qeltapppath.h"
#include "qeltfreediskspacemonitorcollection.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltpixmap.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltsetuppictures.h"
#include "qeltstpagreementpage.h"
#include "qeltstpbrowsepage.h"
#include "qeltstpcomponentpage.h"
#include "qeltstplistpage.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltstpplugin.h"
#include "qeltstprebootpage.h"
#include "qeltstprequirementspage.h"
#include "qeltstptmppathpage.h"
#include "qeltstpunpackpage.h"
#include "qeltsubstitution.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The archive library's notices go to the log, cut at 2047 characters.
int logPayloadNotice(void* user, int level, const char* format, va_list arguments)
{
    Q_UNUSED(user);
    Q_UNUSED(level);
    char text[2048];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    if (length < 0)
        return 0;
    qeltDebug(QStringLiteral("%1").arg(QString::fromUtf8(text)));
    return 0;
}

} // namespace

TStpInstallAction::TStpInstallAction(TStpPlugin* plugin)
    : TQeltPluginAction(plugin, QStringLiteral("SetupInstallAction"))
    , fPlugin(plugin)
{
    fLabel = qeltSubstitute(tr("Install Software"), plugin, false);
    fDescription = qeltSubstitute(tr("Install Software"), plugin, false);
    fTitle = tr("Welcome to {product} {version} {variant} Setup");
    qeltRegisterSetupPictures();
    fPixmap = qeltLoadPixmap(QStringLiteral("setup.png"));

    startMonitors();
    openPayload();
    addPages();
}

TStpInstallAction::~TStpInstallAction()
{
    delete fPayload;
    delete fMonitors;
}

QString TStpInstallAction::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(fTitle, fPlugin->setupManager(), false), QeltSimplifyWhiteSpace);
}

void TStpInstallAction::updatePriority()
{
    const TQeltPluginManager* pluginManager = manager();
    fPriority = pluginManager && pluginManager->pluginCount() == 1 ? 50000 : 1000;
}

bool TStpInstallAction::pageChanging(TQeltPluginPage* nPageFrom, TQeltPluginPage*& nPageTo, bool bNext)
{
    TQeltPluginPage* target = nPageTo;
    bool toChoice = false;
    if (!bNext) {
        const auto* unpack = qobject_cast<TStpUnpackPage*>(findPage(QStringLiteral("StpUnpackPage")));
        TQeltPluginPage* choice = unpack ? unpack->skippedDirectoryChoice() : nullptr;
        toChoice = choice && pages().indexOf(nPageTo) < pages().indexOf(choice);
        if (toChoice)
            target = choice;
    }
    if (!TQeltPluginAction::pageChanging(nPageFrom, target, bNext))
        return false;
    fBackToDirectoryChoice = toChoice;
    nPageTo = target;
    return true;
}

// The requests that such a Back makes pending again led past the directory
// choice or came from pages skipped on the way. From the directory choice
// the road forward is searched anew, and a later search that runs out of
// its own requests must not take up one of these and walk the road again.
void TStpInstallAction::pageChanged(TQeltPluginPage* nPageFrom)
{
    if (fBackToDirectoryChoice) {
        fBackToDirectoryChoice = false;
        const QList<SQeltPluginPageRequest*> pending = pendingRequests();
        QList<TQeltPluginPage*> issuers;
        for (const SQeltPluginPageRequest* request : pending)
            issuers << request->from;
        for (TQeltPluginPage* issuer : std::as_const(issuers))
            dropRequestsFrom(issuer);
    }
    TQeltPluginAction::pageChanged(nPageFrom);
}

void TStpInstallAction::startMonitors()
{
    fMonitors = new TQeltFreeDiskSpaceMonitorCollection;
    fMonitors->tick();
    setPointer(kStpFreeSpaceMonitorsSymbol, fMonitors);
    fMonitors->tick();
    fMonitors->setInterval(1000);
}

void TStpInstallAction::openPayload()
{
    qeltDebug(QStringLiteral("stpinstall payload at %1").arg(qeltModuleFileName()));
    fPayload = new TPayload(TStr("pAyLodE"));
    if (fPayload->openOwnExecutable()) {
        qeltDebug(QStringLiteral("stpinstall payload loaded"));
        setPointer(kStpPayloadSymbol, fPayload);
        fPayload->setCallback(&logPayloadNotice);
    } else {
        qeltDebug(QStringLiteral("stpinstall payload not loaded"));
        delete fPayload;
        fPayload = nullptr;
    }
}

void TStpInstallAction::addPages()
{
    // Without a payload there is nothing to extract: setup.xml and the
    // installers lie beside the program.
    const bool payload = fPayload != nullptr;
    // Each page takes its line here as its class is built:
    addChainPage(new TStpRequirementsPage(this), payload ? "StpTmpPathPage" : "StpAgreementPage");
    if (payload)
        addChainPage(new TStpTmpPathPage(this));
    addChainPage(new TStpAgreementPage(this), payload ? "StpUnpackPage" : "StpComponentPage");
    if (payload)
        addChainPage(new TStpUnpackPage(this));
    addChainPage(new TStpComponentPage(this));
    addChainPage(new TStpBrowsePage(this));
    addChainPage(new TStpListPage(this));
    addChainPage(new TStpRebootPage(this));
}

void TStpInstallAction::addChainPage(TQeltPluginPage* page, const char* next)
{
    addPage(page);
    if (next)
        page->setNextPages({QString::fromLatin1(next)});
}
