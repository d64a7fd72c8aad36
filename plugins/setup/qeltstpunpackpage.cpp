#include "qeltstpunpackpage.h"

#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltstplistpage.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"
#include "qelttranslation.h"

#include <QLabel>
#include <QVBoxLayout>

TStpUnpackPage::TStpUnpackPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpUnpackPage"), tr("Unpacking software "), "StpComponentPage")
    , fSetupManager(stpSetupManager(this))
{
    setImplicit(true);
}

bool TStpUnpackPage::prepare()
{
    return true;
}

bool TStpUnpackPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);
    // The failure text names the directory, which must not be taken for markup.
    fHeading = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::PlainText);
    showWorking();
    layout->addWidget(fHeading);
    return true;
}

void TStpUnpackPage::showWorking()
{
    if (fHeading)
        fHeading->setText(qeltSubstitute(tr("Unpacking software"), plugin(), false));
}

bool TStpUnpackPage::showing()
{
    // Back here after a failure: the old reason no longer stands.
    showWorking();
    progressBegin(SLOT(unpack()));
    return true;
}

bool TStpUnpackPage::shown()
{
    emit background(false);
    return true;
}

bool TStpUnpackPage::hiding()
{
    if (fFailed)
        removeFailedExtraction();
    return true;
}

void TStpUnpackPage::unpack()
{
    TPayload* payload = stpPayload(action());
    fFailed = false;
    if (payload) {
        const QString destination = qeltLookupString(kStpTmpPathSymbol);
        // The archive is read from the program's own file, never from the
        // name it was started by, which may name another file or none.
        if (payload->isLoaded() || payload->openOwnExecutable()) {
            fFailed = !extractTo(payload, destination);
            if (fFailed) {
                fFailedDestination = destination;
                showFailure(destination);
            }
        }
        loadPendingTranslations(destination);
        payload->setCallback(nullptr);
    }
    progressEnd();
    if (!fFailed)
        emit moveNext();
}

TQeltPluginPage* TStpUnpackPage::skippedDirectoryChoice() const
{
    if (!fFailed || !action())
        return nullptr;
    TQeltPluginPage* choice = action()->findPage(QStringLiteral("StpTmpPathPage"));
    const TQeltPluginManager* host = manager();
    if (!choice || !host || host->history().contains(choice))
        return nullptr;
    return choice;
}

bool TStpUnpackPage::extractTo(TPayload* payload, const QString& destination)
{
    // An empty destination would mean the archive library's own default
    // directory, which nothing would ever clean up or read from.
    if (destination.isEmpty())
        return false;
    qeltDebug(QStringLiteral("asking payload to unpack to: %1").arg(destination));
    if (!payload->unpack(TStr(""), TStr(destination)))
        return false;
    if (fSetupManager && !fSetupManager->isConfigured()) {
        fSetupManager->setRootPath(destination);
        fSetupManager->setConfigPath(QString());
    }
    return true;
}

// Leaving after a failure, the user goes to choose another directory: what
// the failed extraction left there goes, as far as this payload handle made
// it (its cleanup marks), and so do the directories made on the way, up to
// the one that existed before. The marks follow a member to the next place
// it is unpacked to, so this cannot wait until the new directory is chosen.
void TStpUnpackPage::removeFailedExtraction()
{
    TPayload* payload = stpPayload(action());
    if (!payload || fFailedDestination.isEmpty())
        return;
    qeltDebug(QStringLiteral("removing what the failed extraction left in %1").arg(fFailedDestination));
    payload->cleanup(TStr(""), TStr(fFailedDestination));
    TStpListPage::removeEmptyDirectories(fFailedDestination, qeltLookupString(kStpTmpPathExistSymbol));
    fFailedDestination.clear();
}

void TStpUnpackPage::showFailure(const QString& destination)
{
    if (fHeading)
        fHeading->setText(tr("There was an error unpacking the setup files to %1. Please verify that that path exists "
                             "and is writable. You can click 'Back' to specify a new path and try again.")
                              .arg(destination));
    // Going on would install from a directory that holds nothing.
    emit enableNext(false);
}

void TStpUnpackPage::loadPendingTranslations(const QString& directory)
{
    if (!fSetupManager || directory.isEmpty())
        return;
    QStringList waiting;
    const QStringList pending = fSetupManager->pendingTranslations();
    for (const QString& name : pending) {
        if (!qeltLoadTranslation(qeltLocale(), name, directory))
            waiting << name;
    }
    fSetupManager->setPendingTranslations(waiting);
}
