#include "qeltstpmsihandler.h"

#include "hostpath.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltregkey.h"
#include "qeltstpmanager.h"
#include "qeltstpmsidatabase.h"
#include "qeltstpmsilibrary.h"
#include "qeltstpmsisummaryinformation.h"
#include "qeltxmlnode.h"
#include "winstring.h"

#include <QCoreApplication>

namespace {

const TStpErrorText kPackageErrors[] = {
    {1602, QT_TRANSLATE_NOOP("TStpHandler", "You have chosen to terminate the installation of {display_name}.")},
    {1638, QT_TRANSLATE_NOOP("TStpHandler",
                             "Another version of this product is already installed. Installation of this version "
                             "cannot continue. To configure or remove the existing version of this product, use "
                             "Add/Remove Programs in Control Panel.")},
    {1642, QT_TRANSLATE_NOOP("TStpHandler", "Windows installer could not find an installed product to patch.")},
    {3010, QT_TRANSLATE_NOOP("TStpHandler", "A restart is required to complete the install.")},
    {0, nullptr},
};

const QString kUserDataKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\currentVersion\\Installer\\UserData\\");
const QString kUninstallKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\currentVersion\\Uninstall\\");
constexpr int kBufferLength = 1024;

// The platform words of a summary Template that Windows installs in its 64-bit parts.
bool is64BitTemplate(const QString& summaryTemplate)
{
    const QString platforms = summaryTemplate.section(QLatin1Char(';'), 0, 0);
    for (const QString& word : platforms.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const char* platform : {"x64", "Intel64", "AMD64", "Arm64"})
            if (word.trimmed().compare(QLatin1String(platform), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

TStpMsiHandler::TStpMsiHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "msi")
{
    addErrorTable(kPackageErrors);
    fName = configText(QStringLiteral("installer"), QString());
    fLibrary = stpMsiLibrary();
    const QString package = qeltJoinHostPath(qeltAppDirectory(), fName);
    fDatabase = new TStpMsiDatabase(fLibrary, package, TStpMsiDatabase::readOnlyMode);
}

TStpMsiHandler::~TStpMsiHandler()
{
    fLibrary->deref();
    fDatabase->deref();
}

TStpHandler* TStpMsiHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpMsiHandler(component, manager);
}

void TStpMsiHandler::registerHandler()
{
    TStpManager::registerHandlerFactory(QStringLiteral("msi"), &TStpMsiHandler::create);
}

int TStpMsiHandler::progressWeight()
{
    return 100;
}

// setup() installs the package that locateFile finds (an unpacked payload
// puts it below the root path, not beside the program), so the status is
// worked out from that package too.
void TStpMsiHandler::useLocatedPackage()
{
    const QString located = locateFile(fName);
    if (located.isEmpty() || located == fDatabase->path())
        return;
    fDatabase->deref();
    fDatabase = new TStpMsiDatabase(fLibrary, located, TStpMsiDatabase::readOnlyMode);
}

void TStpMsiHandler::loadProperties()
{
    if (!fProperties.isEmpty())
        return;
    useLocatedPackage();
    qeltDebug(QStringLiteral("loading Database properties"));
    fProperties = fDatabase->properties();
    qeltDebug(QStringLiteral("loading Summary properties"));
    fProperties.merge(fDatabase->summaryInformation(0)->properties());
    qeltDebug(QStringLiteral("done loading properties"));
}

STP::eStatus TStpMsiHandler::status()
{
    STP::eStatus decision = STP::eInstallWanted;
    qeltDebug(QStringLiteral("Checking Install status for \"%1\"").arg(displayName()));
    loadProperties();
    const QString productCode = fProperties.toString(QStringLiteral("ProductCode"));
    const QString productName = fProperties.toString(QStringLiteral("ProductName"));
    fUninstallCommand = QStringLiteral("msiexec /X %1").arg(productCode);
    if (productCode.isEmpty())
        return decision;
    TQeltSymbolTable installed;
    if (!findInstalled(productCode, productName, installed)) {
        qeltDebug(QStringLiteral("Installing \"%1\" because it is not installed").arg(displayName()));
        return STP::eNotInstalled;
    }
    qeltDebug(QStringLiteral("successfully located installed summary properties for %1").arg(productName));
    return decideOnVersions(productCode, installed);
}

STP::eStatus TStpMsiHandler::decideOnVersions(const QString& productCode, const TQeltSymbolTable& installed)
{
    const QString version = installedVersion(productCode, installed);
    if (version.isEmpty())
        return STP::eInstallWanted;
    const QString productVersion = fProperties.toString(QStringLiteral("ProductVersion"));
    qeltDebug(QStringLiteral("New Version is %1, old: %2").arg(productVersion, version));
    TQeltXmlNode* versionNode = component() ? component()->child(QStringLiteral("version")) : TQeltXmlNode::nullNode();
    const bool ignorePoint = versionNode->attribute(QStringLiteral("ignorePoint")) == QLatin1String("True");
    const bool ignoreMinor = versionNode->attribute(QStringLiteral("ignoreMinor")) == QLatin1String("True");
    switch (CompareVersions(version, productVersion, ignorePoint, ignoreMinor)) {
    case -1:
        // A refusal always says why: the state action has a text of its own for each reason.
        return applyStateAction(QStringLiteral("upgrade_state_action"), QStringLiteral("install"),
                                QStringLiteral("Upgrade"),
                                tr("{display_name} could not be installed because an older version of it is already "
                                   "installed. Please remove the existing installation using Add/Remove Programs in "
                                   "the Control Panel and run setup again."),
                                QString());
    case 0: {
        const QString packageCode = fProperties.toString(QStringLiteral("PackageCode"));
        if (packageCode.isEmpty() || packageCode != installed.toString(QStringLiteral("PackageCode")))
            return applyStateAction(QStringLiteral("pkgdif_state_action"), QStringLiteral("fail"),
                                    QStringLiteral("package code differs"),
                                    tr("{display_name} could not be installed because a package with the same version "
                                       "number is already installed. Please remove the existing installation using "
                                       "Add/Remove Programs in the Control Panel and run setup again."),
                                    QString());
        qeltDebug(QStringLiteral("Not installing \"%1\" because package code matches installed package")
                      .arg(displayName()));
        return STP::eDone;
    }
    case 1:
        return applyStateAction(QStringLiteral("downgrade_state_action"), QStringLiteral("hold"),
                                QStringLiteral("Downgrade"),
                                tr("{display_name} could not be installed because a newer version of it is already "
                                   "installed."),
                                QString());
    default:
        return STP::eInstallWanted;
    }
}

// The cached package's version, else the one Windows Installer answers for the product.
QString TStpMsiHandler::installedVersion(const QString& productCode, const TQeltSymbolTable& installed)
{
    QString version = installed.toString(QStringLiteral("ProductVersion"));
    if (!version.isEmpty() || fLibrary->MsiQueryProductStateW(qeltwin::wide(productCode)) != INSTALLSTATE_DEFAULT)
        return version;
    MSIHANDLE product = 0;
    if (fLibrary->MsiOpenProductW(qeltwin::wide(productCode), &product) != ERROR_SUCCESS)
        return version;
    WCHAR buffer[kBufferLength];
    DWORD length = kBufferLength;
    if (fLibrary->MsiGetProductPropertyW(product, u"ProductVersion", buffer, &length) == ERROR_SUCCESS)
        version = QString::fromUtf16(buffer, qsizetype(length));
    fDatabase->closeHandle(product, QString());
    return version;
}

// A 32-bit process on 64-bit Windows reads the view the package registers
// in: the 64-bit one for a 64-bit package, the 32-bit one for the others.
REGSAM TStpMsiHandler::registryView()
{
    if (qeltPlatformCode() != 3)
        return 0;
    return is64BitTemplate(fProperties.toString(QStringLiteral("Template"))) ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

bool TStpMsiHandler::findInstalled(const QString& productCode, const QString& productName, TQeltSymbolTable& out)
{
    qeltDebug(QStringLiteral("retrieving installed summary properties for %1").arg(productCode));
    const REGSAM access = KEY_READ | registryView();
    TRegKey userData(HKEY_LOCAL_MACHINE, kUserDataKey, access);
    TRegKey uninstall(HKEY_LOCAL_MACHINE, kUninstallKey, access);
    QString uninstallString;
    // Without the Uninstall key there is no product: an empty uninstall
    // string would match the first product that has none.
    if (uninstall.open() != ERROR_SUCCESS)
        return false;
    if (!findUninstallString(uninstall, productCode, productName, uninstallString))
        return false;
    qeltDebug(QStringLiteral("Uninstall string for %1 is %2").arg(productCode, uninstallString));
    fUninstallCommand = uninstallString;
    if (userData.open() != ERROR_SUCCESS) {
        qeltDebug(QStringLiteral("Could not open userdata at %1").arg(userData.path()));
        return false;
    }
    return searchUserData(userData, uninstallString, out);
}

bool TStpMsiHandler::findUninstallString(TRegKey& uninstall, const QString& productCode, const QString& productName,
                                         QString& uninstallString)
{
    TRegKey found;
    if (uninstall.openSubKey(productCode, found) != ERROR_SUCCESS) {
        bool named = false;
        for (int index = 0; index < uninstall.subKeyCount() && !named; ++index) {
            QString name;
            if (const LONG failed = uninstall.enumKey(index, name, kBufferLength)) {
                qeltDebug(QStringLiteral("Could not get uninstall subkey name %1:%2").arg(index).arg(errorText(failed)));
                continue;
            }
            TRegKey candidate;
            if (const LONG failed = uninstall.openSubKey(name, candidate)) {
                qeltDebug(QStringLiteral("Could not open subkey %1:%2").arg(name, errorText(failed)));
                continue;
            }
            QString displayName;
            if (const LONG failed = candidate.readString(QStringLiteral("DisplayName"), displayName, kBufferLength)) {
                qeltDebug(QStringLiteral("can't retrieve display name for %1:%2").arg(name, errorText(failed)));
                continue;
            }
            if (displayName == productName) {
                found = std::move(candidate);
                named = true;
            }
        }
    }
    // An empty uninstall string would match any product registered without one.
    if (found.readString(QStringLiteral("UninstallString"), uninstallString, kBufferLength) != ERROR_SUCCESS
        || uninstallString.isEmpty()) {
        qeltDebug(QStringLiteral("can't find UninstallString for %1").arg(productCode));
        return false;
    }
    return true;
}

bool TStpMsiHandler::searchUserData(TRegKey& userData, const QString& uninstallString, TQeltSymbolTable& out)
{
    for (int index = 0; index < userData.subKeyCount(); ++index) {
        QString name;
        if (const LONG failed = userData.enumKey(index, name, kBufferLength)) {
            qeltDebug(QStringLiteral("Could not get Userdata subkey name %1:%2 ").arg(index).arg(errorText(failed)));
            continue;
        }
        qeltDebug(QStringLiteral("Checking Userdata subkey: %1 (%2)").arg(index).arg(name));
        TRegKey user;
        if (const LONG failed = userData.openSubKey(name, user)) {
            qeltDebug(QStringLiteral("Could not open subkey %1:%2").arg(name, errorText(failed)));
            continue;
        }
        TRegKey products;
        if (const LONG failed = user.openSubKey(QStringLiteral("Products"), products)) {
            qeltDebug(QStringLiteral("Could not open products key %1:%2").arg(products.path(), errorText(failed)));
            continue;
        }
        if (searchProducts(products, uninstallString, out))
            return true;
    }
    return false;
}

bool TStpMsiHandler::searchProducts(TRegKey& products, const QString& uninstallString, TQeltSymbolTable& out)
{
    for (int index = 0; index < products.subKeyCount(); ++index) {
        QString name;
        if (const LONG failed = products.enumKey(index, name, kBufferLength)) {
            qeltDebug(QStringLiteral("Could not get subkey name for %1:%2").arg(index).arg(errorText(failed)));
            continue;
        }
        TRegKey product;
        if (const LONG failed = products.openSubKey(name, product)) {
            qeltDebug(QStringLiteral("Could not open subkey %1:%2").arg(name, errorText(failed)));
            continue;
        }
        if (readLocalPackage(product, uninstallString, out))
            return true;
    }
    return false;
}

// The product counts as installed only when the package Windows Installer
// keeps of it can be read: its version and package code come from there.
bool TStpMsiHandler::readLocalPackage(TRegKey& product, const QString& uninstallString, TQeltSymbolTable& out)
{
    TRegKey properties;
    if (const LONG failed = product.openSubKey(QStringLiteral("InstallProperties"), properties)) {
        qeltDebug(QStringLiteral("Could not open properties key %1:%2").arg(properties.path(), errorText(failed)));
        return false;
    }
    QString registered;
    if (const LONG failed = properties.readString(QStringLiteral("UninstallString"), registered, kBufferLength)) {
        qeltDebug(QStringLiteral("could not open uninstallstring for %1:%2").arg(properties.path(), errorText(failed)));
        return false;
    }
    if (registered != uninstallString)
        return false;
    QString localPackage;
    if (const LONG failed = properties.readString(QStringLiteral("LocalPackage"), localPackage, kBufferLength)) {
        qeltDebug(QStringLiteral("could not get LocalPackage for %1:%2").arg(properties.path(), errorText(failed)));
        return false;
    }
    TStpMsiDatabase cached(fLibrary, localPackage, TStpMsiDatabase::readOnlyMode);
    const TQeltSymbolTable packageProperties = cached.properties();
    if (!cached.isOpened())
        return false;
    out.merge(packageProperties);
    out.merge(cached.summaryInformation(0)->properties());
    return true;
}

bool SplitVersion(const QString& text, int& major, int& minor, int& point)
{
    const QStringList pieces = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    bool valid = false;
    major = pieces.value(0).toInt(&valid);
    if (!valid)
        major = 0;
    minor = pieces.value(1).toInt();
    point = pieces.value(2).toInt();
    return valid;
}

int CompareVersions(const QString& installed, const QString& package, bool ignorePoint, bool ignoreMinor)
{
    int installedParts[3];
    int packageParts[3];
    if (!SplitVersion(installed, installedParts[0], installedParts[1], installedParts[2])
        || !SplitVersion(package, packageParts[0], packageParts[1], packageParts[2])) {
        qeltDebug(QStringLiteral("CompareVersions: at least one invalid version string (%1,%2)").arg(installed, package));
        return -100;
    }
    const bool considered[3] = {true, !ignoreMinor, !ignorePoint};
    for (int field = 0; field < 3; ++field)
        if (considered[field] && installedParts[field] != packageParts[field])
            return installedParts[field] < packageParts[field] ? -1 : 1;
    return 0;
}
