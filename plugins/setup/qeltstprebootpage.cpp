#include "qeltstprebootpage.h"

#include "qeltframe.h"
#include "qeltlabel.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

TStpRebootPage::TStpRebootPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpRebootPage"), tr("Reboot Required "))
    , fSetupManager(stpSetupManager(this))
{
}

QString TStpRebootPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

bool TStpRebootPage::restartWanted(bool boxTicked, bool needReboot)
{
    return boxTicked && needReboot;
}

QString TStpRebootPage::pageText(const QString& translated)
{
    if (!fSetupManager)
        return translated;
    return fSetupManager->messageFactory(fSetupManager->configRoot(), QStringLiteral("@default"), 1)
        .translate(translated, QString());
}

QString TStpRebootPage::rebootReason()
{
    return pageText(tr("{product} setup needs to reboot the system to complete installation."));
}

bool TStpRebootPage::prepare()
{
    fSetupManager = stpSetupManager(this);
    setLastPage(true);
    if (TQeltPluginAction* owner = action())
        owner->setFinish(fSetupManager && fSetupManager->needReboot());
    return true;
}

bool TStpRebootPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;

    QVBoxLayout* mainLayout = stpPageLayout(pParent);

    fHead = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::AutoText);
    fHead->setText(pageText(tr("One of the setup components of {product} {version} needs to have the system "
                               "rebooted in order to complete installation. Please reboot your computer then "
                               "run setup again.")));
    mainLayout->addWidget(fHead);

    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(0);
    fRestartBox = new QCheckBox(pParent);
    fRestartBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    fRestartBox->setChecked(false);
    auto* boxText = new TQeltLabel(fRestartBox, pParent);
    boxText->setObjectName(QStringLiteral("restartText"));
    boxText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    boxText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    boxText->setWordWrap(true);
    // The row has no spacing, and a box without text of its own draws none:
    // without an indent the caption touches the box.
    boxText->setIndent(4);
    boxText->setText(pageText(tr("Shutdown and re-start the system now.")));
    boxRow->addWidget(fRestartBox);
    boxRow->addWidget(boxText);
    mainLayout->addLayout(boxRow);

    mainLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Preferred, QSizePolicy::Expanding));
    return true;
}

bool TStpRebootPage::showing()
{
    emit enableBack(false);
    return true;
}

void TStpRebootPage::setFocus()
{
    if (fRestartBox)
        fRestartBox->setFocus(Qt::OtherFocusReason);
}

bool TStpRebootPage::shown()
{
    emit background(false);
    return true;
}

bool TStpRebootPage::hiding()
{
    return true;
}

void TStpRebootPage::commit()
{
    const bool needReboot = fSetupManager && fSetupManager->needReboot();
    if (!restartWanted(fRestartBox && fRestartBox->isChecked(), needReboot))
        return;
    qeltDebug(QStringLiteral("Reboot Checkbox is set and manager wants a reboot"));
    // A refused restart is not reported: the heading already tells the user
    // to restart by hand.
    qeltReboot(rebootReason(), 0);
}
