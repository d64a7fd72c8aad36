#include "msiregistration.h"

#include "msiguid_p.h"
#include "winstring.h"

#include <QDate>
#include <QStringList>

namespace qeltmsi {

namespace {

const QString kUninstall = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
const QString kUserData =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\");

REGSAM viewOf(bool view32)
{
    return view32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

QString uninstallKey(const SProductRegistration& product)
{
    return kUninstall + product.code;
}

QString productKey(const SProductRegistration& product)
{
    return kUserData + QStringLiteral("Products\\") + packedGuid(product.code);
}

QString componentKey(const QString& componentCode)
{
    return kUserData + QStringLiteral("Components\\") + packedGuid(componentCode);
}

// One open key, closed when it goes.
class ReadKey {
public:
    ReadKey(const QString& path, bool view32)
    {
        const REGSAM access = KEY_READ | viewOf(view32);
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qeltwin::wide(path), 0, access, &fKey) != ERROR_SUCCESS)
            fKey = nullptr;
    }
    ~ReadKey()
    {
        if (fKey)
            RegCloseKey(fKey);
    }
    ReadKey(const ReadKey&) = delete;
    ReadKey& operator=(const ReadKey&) = delete;

    bool isOpen() const { return fKey != nullptr; }
    bool has(const QString& name) const
    {
        return fKey && RegQueryValueExW(fKey, qeltwin::wide(name), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }
    QString text(const QString& name) const
    {
        DWORD type = 0;
        const QByteArray data = raw(name, type);
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            return QString();
        QString value(reinterpret_cast<const QChar*>(data.constData()), data.size() / 2);
        const int end = value.indexOf(QChar(0));
        return end < 0 ? value : value.left(end);
    }
    DWORD number(const QString& name) const
    {
        DWORD type = 0;
        const QByteArray data = raw(name, type);
        DWORD value = 0;
        if (type == REG_DWORD && data.size() == sizeof value)
            memcpy(&value, data.constData(), sizeof value);
        return value;
    }
    QStringList valueNames() const
    {
        QStringList names;
        for (DWORD index = 0;; ++index) {
            WCHAR name[1024];
            DWORD length = 1024;
            if (!fKey || RegEnumValueW(fKey, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names << QString::fromUtf16(name, length);
        }
    }

private:
    QByteArray raw(const QString& name, DWORD& type) const
    {
        DWORD size = 0;
        if (!fKey || RegQueryValueExW(fKey, qeltwin::wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return QByteArray();
        QByteArray data(int(size), Qt::Uninitialized);
        if (RegQueryValueExW(fKey, qeltwin::wide(name), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size)
            != ERROR_SUCCESS)
            return QByteArray();
        data.truncate(int(size));
        return data;
    }

    HKEY fKey = nullptr;
};

// The values both keys of a product carry.
void addProductValues(qeltreg::Batch& batch, const QString& key, const SProductRegistration& product)
{
    const HKEY root = HKEY_LOCAL_MACHINE;
    const REGSAM view = viewOf(product.view32);
    batch.setString(root, view, key, QStringLiteral("DisplayName"), product.name);
    batch.setString(root, view, key, QStringLiteral("DisplayVersion"), product.version);
    batch.setString(root, view, key, QStringLiteral("Publisher"), product.publisher);
    batch.setString(root, view, key, QStringLiteral("InstallLocation"), product.installLocation);
    batch.setString(root, view, key, QStringLiteral("InstallSource"), product.installSource);
    batch.setString(root, view, key, QStringLiteral("InstallDate"),
                    QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    batch.setString(root, view, key, QStringLiteral("UninstallString"), product.uninstallString, REG_EXPAND_SZ);
    batch.setString(root, view, key, QStringLiteral("ModifyPath"),
                    QStringLiteral("MsiExec.exe /I%1").arg(product.code), REG_EXPAND_SZ);
    batch.setDword(root, view, key, QStringLiteral("Language"), product.language);
    batch.setDword(root, view, key, QStringLiteral("Version"), Registration::encodedVersion(product.version));
    batch.setDword(root, view, key, QStringLiteral("VersionMajor"),
                   Registration::encodedVersion(product.version) >> 24);
    batch.setDword(root, view, key, QStringLiteral("VersionMinor"),
                   (Registration::encodedVersion(product.version) >> 16) & 0xFF);
    batch.setDword(root, view, key, QStringLiteral("EstimatedSize"), product.estimatedSizeKb);
    batch.setDword(root, view, key, QStringLiteral("WindowsInstaller"), 1);
    if (product.noModify)
        batch.setDword(root, view, key, QStringLiteral("NoModify"), 1);
    if (product.noRepair)
        batch.setDword(root, view, key, QStringLiteral("NoRepair"), 1);
}

std::optional<SProductRegistration> findIn(const QString& code, bool view32)
{
    SProductRegistration product;
    product.code = code;
    product.view32 = view32;
    const ReadKey properties(productKey(product) + QStringLiteral("\\InstallProperties"), view32);
    if (!properties.isOpen())
        return std::nullopt;
    product.name = properties.text(QStringLiteral("DisplayName"));
    product.version = properties.text(QStringLiteral("DisplayVersion"));
    product.publisher = properties.text(QStringLiteral("Publisher"));
    product.installLocation = properties.text(QStringLiteral("InstallLocation"));
    product.installSource = properties.text(QStringLiteral("InstallSource"));
    product.localPackage = properties.text(QStringLiteral("LocalPackage"));
    product.uninstallString = properties.text(QStringLiteral("UninstallString"));
    product.language = properties.number(QStringLiteral("Language"));
    product.estimatedSizeKb = properties.number(QStringLiteral("EstimatedSize"));
    product.noModify = properties.number(QStringLiteral("NoModify")) != 0;
    product.noRepair = properties.number(QStringLiteral("NoRepair")) != 0;
    return product;
}

} // namespace

std::optional<SProductRegistration> Registration::find(const QString& code)
{
    if (packedGuid(code).isEmpty())
        return std::nullopt;
    if (std::optional<SProductRegistration> product = findIn(code, false))
        return product;
    return findIn(code, true);
}

QString Registration::componentPath(const SProductRegistration& product, const QString& componentCode)
{
    const ReadKey component(componentKey(componentCode), product.view32);
    return component.text(packedGuid(product.code));
}

bool Registration::isSharedComponent(const SProductRegistration& product, const QString& componentCode)
{
    const ReadKey component(componentKey(componentCode), product.view32);
    const QString own = packedGuid(product.code);
    for (const QString& client : component.valueNames())
        if (client.compare(own, Qt::CaseInsensitive) != 0)
            return true;
    return false;
}

void Registration::add(qeltreg::Batch& batch, const SProductRegistration& product)
{
    const REGSAM view = viewOf(product.view32);
    addProductValues(batch, uninstallKey(product), product);
    const QString properties = productKey(product) + QStringLiteral("\\InstallProperties");
    addProductValues(batch, properties, product);
    batch.setString(HKEY_LOCAL_MACHINE, view, properties, QStringLiteral("LocalPackage"), product.localPackage);
    addComponents(batch, product, product.components);
}

void Registration::addComponents(qeltreg::Batch& batch, const SProductRegistration& product,
                                 const QMap<QString, QString>& components)
{
    const REGSAM view = viewOf(product.view32);
    for (auto component = components.cbegin(); component != components.cend(); ++component)
        batch.setString(HKEY_LOCAL_MACHINE, view, componentKey(component.key()), packedGuid(product.code),
                        component.value());
}

void Registration::remove(qeltreg::Batch& batch, const SProductRegistration& product,
                          const QStringList& componentCodes)
{
    const REGSAM view = viewOf(product.view32);
    batch.removeTree(HKEY_LOCAL_MACHINE, view, uninstallKey(product));
    batch.removeTree(HKEY_LOCAL_MACHINE, view, productKey(product));
    for (const QString& code : componentCodes) {
        if (isSharedComponent(product, code))
            batch.removeValue(HKEY_LOCAL_MACHINE, view, componentKey(code), packedGuid(product.code));
        else
            batch.removeTree(HKEY_LOCAL_MACHINE, view, componentKey(code));
    }
}

void Registration::setVersion(qeltreg::Batch& batch, const SProductRegistration& product, const QString& version,
                              const QString& localPackage)
{
    const REGSAM view = viewOf(product.view32);
    const QString properties = productKey(product) + QStringLiteral("\\InstallProperties");
    for (const QString& key : {uninstallKey(product), properties}) {
        batch.setString(HKEY_LOCAL_MACHINE, view, key, QStringLiteral("DisplayVersion"), version);
        batch.setDword(HKEY_LOCAL_MACHINE, view, key, QStringLiteral("Version"), encodedVersion(version));
        batch.setDword(HKEY_LOCAL_MACHINE, view, key, QStringLiteral("VersionMajor"), encodedVersion(version) >> 24);
        batch.setDword(HKEY_LOCAL_MACHINE, view, key, QStringLiteral("VersionMinor"),
                       (encodedVersion(version) >> 16) & 0xFF);
    }
    batch.setString(HKEY_LOCAL_MACHINE, view, properties, QStringLiteral("LocalPackage"), localPackage);
}

DWORD Registration::encodedVersion(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const DWORD major = parts.value(0).toUInt() & 0xFF;
    const DWORD minor = parts.value(1).toUInt() & 0xFF;
    const DWORD build = parts.value(2).toUInt() & 0xFFFF;
    return major << 24 | minor << 16 | build;
}

} // namespace qeltmsi
