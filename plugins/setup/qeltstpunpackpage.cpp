#include "qeltstpunpackpage.h"

#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltsubstitution.h"
#include "qelttranslation.h"

#include <QLabel>
#include <QVBoxLayout>

TStpUnpackPage::TStpUnpackPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpUnpackPage"), tr("Unpacking software "), "StpComponentPage")
{
    setImplicit(true);
    if (TQeltPlugin* owner = plugin())
        fManager = static_cast<TStpManager*>(owner->lookupPointer(QStringLiteral("SetupManager")));
}

bool TStpUnpackPage::prepare()
{
    return true;
}

bool TStpUnpackPage::build(TQeltFrame* pParent)
{
    TQeltPluginPage::build(pParent);
    auto* layout = new QVBoxLayout(pParent);
    layout->setObjectName(QStringLiteral("mainLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    fHeading = new QLabel(qeltSubstitute(tr("Unpacking software"), plugin(), false), pParent);
    fHeading->setObjectName(QStringLiteral("fpHead"));
    fHeading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fHeading->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    fHeading->setWordWrap(true);
    layout->addWidget(fHeading);
    return true;
}

bool TStpUnpackPage::showing()
{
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
    return true;
}

void TStpUnpackPage::unpack()
{
    TPayload* payload = static_cast<TPayload*>(action()->lookupPointer(QStringLiteral("__payload__")));
    fFailed = false;
    if (payload) {
        const QString destination = qeltLookupString(QStringLiteral("tmp_path"));
        // The archive is read from the program's own file, never from the
        // name it was started by, which may name another file or none.
        if (payload->isLoaded() || payload->openOwnExecutable()) {
            fFailed = !extractTo(payload, destination);
            if (fFailed)
                showFailure(destination);
        }
        loadPendingTranslations(destination);
        payload->setCallback(nullptr);
    }
    progressEnd();
    if (!fFailed)
        emit moveNext();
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
    if (fManager && !fManager->isConfigured()) {
        fManager->setRootPath(destination);
        fManager->setConfigPath(QString());
    }
    return true;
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
    if (!fManager || directory.isEmpty())
        return;
    QStringList waiting;
    const QStringList pending = fManager->pendingTranslations();
    for (const QString& name : pending) {
        if (!qeltLoadTranslation(qeltLocale(), name, directory))
            waiting << name;
    }
    fManager->setPendingTranslations(waiting);
}
