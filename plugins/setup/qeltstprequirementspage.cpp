#include "qeltstprequirementspage.h"

#include "qeltfreediskspacemonitor.h"
#include "qeltfreediskspacemonitorcollection.h"
#include "qeltframe.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplatform.h"
#include "qeltpluginaction.h"
#include "qeltregkey.h"
#include "qeltresourcemonitor.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QProgressBar>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void showCriticalBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

TStpRequirementsPage::TMessageBoxHook messageBoxHook = &showCriticalBox;
bool refusedForRights = false;

// The toolkit's label would take a text with a tag in it for rich text;
// these carry paths, which are shown as they are.
QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The values of <setup> that the page's texts name.
const char* const kProductValues[] = {"product", "version", "variant"};

double peakValue(TQeltXmlNode* requirements, const char* path)
{
    return qeltElementText(QString::fromLatin1(path), requirements, nullptr).toDouble();
}

} // namespace

TStpRequirementsPage::TStpRequirementsPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpRequirementsPage"),
                      tr("System Requirements for {product} {version} {variant}"), "StpComponentPage")
    , fSetupManager(stpSetupManager(this))
    , fSizeFormatter(TQeltNumberFormatter::LongNames, -1)
    , fFreeFormatter(TQeltNumberFormatter::LongNames, -1)
    , fTitleTemplate(tr("System Requirements for {product} {version} {variant}"))
{
    setString(QStringLiteral("system_volume_path"), qeltSystemDrive(), true);
    setString(QStringLiteral("temp_volume_path"), qeltTempDrive(), true);
    fFreeFormatter.setUnitNames({tr("%1 bytes free"), tr("%1 kilobytes free"), tr("%1 megabytes free"),
                                 tr("%1 gigabytes free"), tr("%1 terabytes free")},
                                {tr("%1 byte free"), tr("%1 kilobyte free"), tr("%1 megabyte free"),
                                 tr("%1 gigabyte free"), tr("%1 terabyte free")});
}

TStpRequirementsPage::~TStpRequirementsPage()
{
    if (fOwnsRequirements)
        TQeltXmlNode::deleteTree(fRequirements);
    TQeltXmlNode::deleteTree(fPayloadSetup);
}

QString TStpRequirementsPage::title() const
{
    return qeltNormalizeWhiteSpace(filled(fTitleTemplate), QeltSimplifyWhiteSpace);
}

bool TStpRequirementsPage::managerHasConfiguration() const
{
    return fSetupManager && fSetupManager->configRoot() && fSetupManager->configRoot()->isValid();
}

bool TStpRequirementsPage::usesPayloadSetup() const
{
    return fPayloadSetup && !managerHasConfiguration();
}

TQeltXmlNode* TStpRequirementsPage::setupRoot() const
{
    if (usesPayloadSetup())
        return fPayloadSetup;
    return fSetupManager ? fSetupManager->configRoot() : nullptr;
}

// Before the Unpack page the manager holds no values; the page then holds
// the product's own, read from the payload's setup.xml.
QString TStpRequirementsPage::filled(const QString& text) const
{
    if (usesPayloadSetup())
        return qeltSubstituteXml(text, fPayloadSetup, const_cast<TStpRequirementsPage*>(this), false);
    return qeltSubstituteXml(text, fSetupManager ? fSetupManager->configRoot() : nullptr, fSetupManager, false);
}

// As the first page, the page comes before anything is extracted, and the
// manager must stay unconfigured until the Unpack page points it at the
// extracted files: setup.xml is read out of the payload into a directory
// of the page's own, which goes again at once.
void TStpRequirementsPage::readPayloadSetup()
{
    fPayloadSetupRead = true;
    TPayload* payload = stpPayload(action());
    if (!payload || managerHasConfiguration())
        return;
    QTemporaryDir scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("setup-XXXXXX")));
    if (!scratch.isValid())
        return;
    const QString where = QDir::toNativeSeparators(scratch.path());
    if (!payload->unpack(TStr("config"), TStr(where))) {
        qeltDebug(QStringLiteral("Payload could not unpack configuration"));
        return;
    }
    QFile file(QDir(where).filePath(QStringLiteral("setup.xml")));
    if (file.open(QIODevice::ReadOnly)) {
        TQeltXmlElement document(nullptr, QString());
        document.parse(&file);
        TQeltXmlNode* setup = document.take(QStringLiteral("setup"));
        document.deleteChildren();
        if (setup->isValid())
            fPayloadSetup = setup;
    }
    payload->cleanup(TStr("config"), TStr(where));
    if (!fPayloadSetup)
        return;
    for (const char* name : kProductValues) {
        const QString key = QString::fromLatin1(name);
        // An absent variant leaves no placeholder, as in the manager.
        const QString value = fPayloadSetup->child(key)->text();
        setString(key, value.isNull() ? QStringLiteral("") : value, false);
    }
}

QString TStpRequirementsPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

void TStpRequirementsPage::loadRequirements()
{
    TQeltXmlNode* node = TQeltXmlNode::nullNode();
    const TPayload* payload = stpPayload(action());
    if (payload) {
        QString text = payload->customData().toQString();
        if (!text.isEmpty()) {
            // An element container answers only children of the name asked
            // for, so custom data whose top element is another is no answer.
            TQeltXmlElement document(nullptr, QString());
            QTextStream stream(&text, QIODevice::ReadOnly);
            document.parse(stream);
            node = document.take(QStringLiteral("requirements"));
            document.deleteChildren();
            fOwnsRequirements = node->isValid();
        }
    }
    if (node->isNull() && fSetupManager && fSetupManager->configRoot())
        node = fSetupManager->configRoot()->child(QStringLiteral("requirements"));
    if (node->isValid())
        fRequirements = node;
}

bool TStpRequirementsPage::checkRights()
{
    TRegKey software(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), KEY_ALL_ACCESS);
    if (software.open() != ERROR_SUCCESS)
        return false;
    TRegKey created;
    const QString probe = QStringLiteral("Korvale\\qvkfw\\testrights%1").arg(QCoreApplication::applicationPid());
    if (software.createPath(probe, created) != ERROR_SUCCESS)
        return false;
    // Opened first, so that the probe's subkeys, if any, can be listed and go with it.
    created.open();
    created.deleteTree();
    return true;
}

QString TStpRequirementsPage::rightsText(const QString& locale)
{
    static const QMap<QString, QString> whole{
        {"ja_JP", QString::fromUtf8("このソフトウェアをインストールするには、管理者権限が必要です。")},
        {"zh_CN", QString::fromUtf8("要安装该软件，您必须具有管理员权限。")},
        {"zh_TW", QString::fromUtf8("要安裝此程式，您必須具有管理員權限。")},
    };
    static const QMap<QString, QString> language{
        {"de", QString::fromUtf8("Sie benötigen Administratorrechte, um diese Software installieren zu können.")},
        {"es", QString::fromUtf8("Debe disponer de privilegios de administrador para instalar este software.")},
        {"fr", QString::fromUtf8("Vous devez disposer de privilèges d'administrateur pour installer ce logiciel.")},
        {"it", QString::fromUtf8("È necessario disporre dei privilegi di amministratore per installare questo software.")},
        {"ko", QString::fromUtf8("이 소프트웨어를 설치하려면 관리자 권한이 있어야 합니다.")},
    };
    if (whole.contains(locale))
        return whole.value(locale);
    return language.value(locale.left(2),
                          QStringLiteral("You must have administrator privileges to install this software."));
}

TStpRequirementsPage::TMessageBoxHook TStpRequirementsPage::setMessageBoxHook(TMessageBoxHook hook)
{
    const TMessageBoxHook previous = messageBoxHook;
    messageBoxHook = hook ? hook : &showCriticalBox;
    return previous;
}

QList<bool> TStpRequirementsPage::allocateNeeds(const QList<SVolumeSpace>& volumes, const QString& systemRoot,
                                                const QString& tempRoot, SSpaceNeeds& needs)
{
    const double installPeak = needs.install;
    QList<bool> shortVolumes;
    for (const SVolumeSpace& volume : volumes) {
        double free = volume.free;
        bool isShort = false;
        if ((systemRoot.isEmpty() || systemRoot == volume.path) && needs.system != 0) {
            if (needs.system <= free) {
                free -= needs.system;
                needs.system = 0;
            } else {
                isShort = true;
            }
        }
        if ((tempRoot.isEmpty() || tempRoot == volume.path) && needs.temp != 0) {
            if (needs.temp <= free) {
                free -= needs.temp;
                needs.temp = 0;
            } else {
                isShort = true;
            }
        }
        // The install need never marks a volume short: any volume may hold it.
        if (installPeak <= volume.size && installPeak <= free && needs.install != 0) {
            free -= needs.install;
            needs.install = 0;
        }
        shortVolumes.append(isShort);
    }
    return shortVolumes;
}

QString TStpRequirementsPage::volumeTitle(const QString& path, const QString& systemRoot, const QString& tempRoot)
{
    const bool isSystem = path == systemRoot;
    const bool isTemp = path == tempRoot;
    if (isSystem && isTemp)
        return tr("System & Temporary (%1)").arg(path);
    if (isSystem)
        return tr("System (%1)").arg(path);
    if (isTemp)
        return tr("Temporary (%1)").arg(path);
    return path;
}

bool TStpRequirementsPage::rightsRefused()
{
    return refusedForRights;
}

bool TStpRequirementsPage::prepare()
{
    bool show = false;
    if (!fRequirements)
        loadRequirements();
    if (fRequirements)
        show = !checkRequirements();
    // Checked before the next pages are asked for: without the rights setup
    // ends here, and no later page may be prepared meanwhile.
    if (!checkRights()) {
        refuseForMissingRights();
        return false;
    }
    if (!show)
        requestNextPages();
    return show;
}

void TStpRequirementsPage::refuseForMissingRights()
{
    refusedForRights = true;
    qeltError(QStringLiteral("Administrator rights test failed; setup ends with %1").arg(kRightsExitCode));
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    messageBoxHook(frame(), QStringLiteral("Install"), rightsText(qeltLocale()));
    QApplication::restoreOverrideCursor();
    // Queued, so that the code also ends an event loop that has not started yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(kRightsExitCode); },
                              Qt::QueuedConnection);
}

TQeltFreeDiskSpaceMonitorCollection* TStpRequirementsPage::monitors() const
{
    return stpFreeSpaceMonitors(action());
}

QWidget* TStpRequirementsPage::buildVolumeRow(TQeltFreeDiskSpaceMonitor* monitor)
{
    auto* row = new QWidget(frame());
    row->setObjectName(QStringLiteral("volumeRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = plainLabel(row, "title");
    title->setMinimumWidth(100);
    title->setText(volumeTitle(monitor->path(), qeltSystemDrive(), qeltTempDrive()));
    auto* bar = new QProgressBar(row);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, 100);
    QLabel* freeSpace = plainLabel(row, "freeSpace");
    freeSpace->setMinimumWidth(120);
    layout->addWidget(title);
    layout->addWidget(bar);
    layout->addWidget(freeSpace);
    connect(monitor, &TQeltResourceMonitor::updated, this, &TStpRequirementsPage::monitorTick);
    fBars.insert(monitor, bar);
    return row;
}

bool TStpRequirementsPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);
    // The heading may come from setup.xml, which can carry rich text.
    fHeadLabel = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::AutoText, QSizePolicy::Preferred,
                                 QSizePolicy::Minimum);
    layout->addWidget(fHeadLabel);
    if (TQeltFreeDiskSpaceMonitorCollection* collection = monitors()) {
        for (TQeltFreeDiskSpaceMonitor* monitor : collection->monitors())
            layout->addWidget(buildVolumeRow(monitor));
    }
    layout->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The message names volumes, which are shown as they are.
    fMessageLabel = stpWrappedLabel(pParent, QStringLiteral("methodMsg"), Qt::PlainText, QSizePolicy::Preferred,
                                    QSizePolicy::Minimum);
    layout->addWidget(fMessageLabel);
    if (TQeltFreeDiskSpaceMonitorCollection* collection = monitors())
        collection->tick();
    checkRequirements();
    return true;
}

TStpRequirementsPage::SSpaceNeeds TStpRequirementsPage::peaks() const
{
    SSpaceNeeds needs;
    needs.install = peakValue(fRequirements, "storage.install.peak");
    needs.system = peakValue(fRequirements, "storage.system.peak");
    needs.temp = peakValue(fRequirements, "storage.temp.peak");
    return needs;
}

void TStpRequirementsPage::storePeaks(const SSpaceNeeds& peaks)
{
    setString(QStringLiteral("install_peak"), fSizeFormatter.format(peaks.install), true);
    setString(QStringLiteral("system_peak"), fSizeFormatter.format(peaks.system), true);
    setString(QStringLiteral("temp_peak"), fSizeFormatter.format(peaks.temp), true);
}

QString TStpRequirementsPage::unmetMessage(const SSpaceNeeds& needs)
{
    TQeltXmlNode* root = setupRoot();
    const auto filled = [&](const QString& text) { return qeltSubstituteXml(text, root, this, false); };
    QString message = QLatin1String("");
    if (needs.install != 0)
        message += filled(tr("\n{install_peak} of disk space are required for installation of the software and "
                             "there are no volumes on this system  that have enough free space available. "));
    if (needs.system != 0)
        message += filled(tr("\n{system_peak} of disk space are required on the system volume ( {system_volume_path} ) "));
    if (needs.temp != 0)
        message += filled(tr("\n{temp_peak} of disk space are required on the temporary volume ( {temp_volume_path} ) "));
    message += filled(tr("\n\nIf you free space now, this page will be updated to show the results. Note that due "
                         "to rounding errors and other factors the installation system may require more disk "
                         "space than requested here. You can continue the installation without addressing these "
                         "requirements but the installation may fail as a result."));
    return message;
}

QString TStpRequirementsPage::heading(const QString& fallback)
{
    if (!fPayloadSetupRead && !managerHasConfiguration())
        readPayloadSetup();
    QString text = fallback;
    if (usesPayloadSetup() && fSetupManager) {
        TQeltXmlNode* section = fPayloadSetup->child(QStringLiteral("requirements"));
        if (section->isValid())
            text = fSetupManager->componentText(section, QStringLiteral("heading"), fallback);
    } else if (fSetupManager) {
        text = fSetupManager->sectionText(QStringLiteral("requirements"), QStringLiteral("heading"), fallback);
    }
    // The manager's scope rather than the plug-in's: it holds the setup
    // parameters, an empty variant among them, which must leave no placeholder.
    return filled(text);
}

bool TStpRequirementsPage::checkRequirements()
{
    TQeltFreeDiskSpaceMonitorCollection* collection = monitors();
    if (collection)
        collection->tick();
    SSpaceNeeds needs = peaks();
    storePeaks(needs);
    QList<SVolumeSpace> volumes;
    const QList<TQeltFreeDiskSpaceMonitor*> each = collection ? collection->monitors() : QList<TQeltFreeDiskSpaceMonitor*>();
    for (TQeltFreeDiskSpaceMonitor* monitor : each)
        volumes.append({monitor->path(), monitor->last(), monitor->capacity()});
    const QList<bool> shortVolumes = allocateNeeds(volumes, qeltSystemDrive(), qeltTempDrive(), needs);
    for (int i = 0; i < each.size(); ++i)
        markVolume(each.at(i), shortVolumes.at(i));

    const bool met = needs.isMet();
    if (!met) {
        fMessage = unmetMessage(needs);
        fHeading = heading(tr("{product} {version} {variant} cannot be installed at this time because the following "
                              "resources on this computer are not sufficient:"));
    } else {
        fHeading = qeltNormalizeWhiteSpace(heading(tr("The system meets the requirements for installing {product} "
                                                      "{version} {variant}.")),
                                           QeltSimplifyWhiteSpace);
        fMessage = QLatin1String("");
    }
    if (fHeadLabel && fMessageLabel) {
        fHeadLabel->setText(fHeading);
        fMessageLabel->setText(fMessage);
    }
    return met;
}

void TStpRequirementsPage::markVolume(TQeltFreeDiskSpaceMonitor* monitor, bool isShort)
{
    QProgressBar* bar = fBars.value(monitor);
    if (!bar)
        return;
    QWidget* row = bar->parentWidget();
    row->setVisible(isShort);
    auto* freeSpace = row->findChild<QLabel*>(QStringLiteral("freeSpace"));
    QPalette palette;
    if (isShort)
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("#FF0000")));
    freeSpace->setPalette(palette);
}

void TStpRequirementsPage::monitorTick()
{
    for (auto it = fBars.cbegin(); it != fBars.cend(); ++it) {
        if (it.key() == sender())
            showBar(it.key());
    }
}

void TStpRequirementsPage::showBar(TQeltFreeDiskSpaceMonitor* monitor)
{
    QProgressBar* bar = fBars.value(monitor);
    const double free = monitor->last();
    const double size = monitor->capacity();
    const int used = size == 0 ? 0 : int(100 - free / size * 100);
    bar->setRange(0, 100);
    bar->setValue(qBound(0, used, 100));
    bar->parentWidget()->findChild<QLabel*>(QStringLiteral("freeSpace"))->setText(fFreeFormatter.format(free));
}

bool TStpRequirementsPage::showing()
{
    // As the first page it has nothing before it to go back to.
    emit enableBack(stpHasPageBefore(this));
    disconnect(fTimerConnection);
    if (QTimer* timer = TQeltResourceMonitor::timer())
        fTimerConnection = connect(timer, &QTimer::timeout, this, &TStpRequirementsPage::checkRequirements);
    if (fMessageLabel)
        fMessageLabel->setText(fMessage);
    return true;
}

bool TStpRequirementsPage::shown()
{
    emit background(false);
    return true;
}

bool TStpRequirementsPage::hiding()
{
    disconnect(fTimerConnection);
    fTimerConnection = QMetaObject::Connection();
    return true;
}

void TStpRequirementsPage::commit()
{
}
