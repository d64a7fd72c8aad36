#include "msiroot.h"

#include "wow64.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QtGlobal>

namespace qeltmsi {

namespace {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString userName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("User") : user;
}

} // namespace

QString installRoot()
{
    QString root = qEnvironmentVariable("QELT_MSI_ROOT");
    if (root.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty() || QDir::isRelativePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        root = data + QStringLiteral("/qelt/msi");
    }
    root = QDir::cleanPath(QDir(root).absolutePath());
    return root == QLatin1String("/") ? QString() : root;
}

bool hostIs64Bit()
{
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// The folders a package may name, relative to the root, as a 64-bit or a
// 32-bit system lays them out.
QString standardFolder(const QString& property, bool package64)
{
    const bool wow = hostIs64Bit() && !package64;
    const QString programFiles = wow ? QStringLiteral("Program Files (x86)/") : QStringLiteral("Program Files/");
    const QString system = wow ? QStringLiteral("Windows/SysWOW64/") : QStringLiteral("Windows/System32/");
    const QString profile = QStringLiteral("Users/") + userName() + QLatin1Char('/');
    const QString allUsers = QStringLiteral("ProgramData/Microsoft/Windows/");
    // The drive itself.
    static const QStringList drive = {QStringLiteral("TARGETDIR"), QStringLiteral("ROOTDRIVE"),
                                      QStringLiteral("WindowsVolume")};
    const QHash<QString, QString> folders = {
        {QStringLiteral("ProgramFilesFolder"), programFiles},
        {QStringLiteral("ProgramFiles64Folder"), QStringLiteral("Program Files/")},
        {QStringLiteral("CommonFilesFolder"), programFiles + QStringLiteral("Common Files/")},
        {QStringLiteral("CommonFiles64Folder"), QStringLiteral("Program Files/Common Files/")},
        {QStringLiteral("WindowsFolder"), QStringLiteral("Windows/")},
        {QStringLiteral("SystemFolder"), system},
        {QStringLiteral("System64Folder"), QStringLiteral("Windows/System32/")},
        {QStringLiteral("System16Folder"), QStringLiteral("Windows/System/")},
        {QStringLiteral("FontsFolder"), QStringLiteral("Windows/Fonts/")},
        {QStringLiteral("TempFolder"), QStringLiteral("Windows/Temp/")},
        {QStringLiteral("CommonAppDataFolder"), QStringLiteral("ProgramData/")},
        {QStringLiteral("AppDataFolder"), profile + QStringLiteral("AppData/Roaming/")},
        {QStringLiteral("LocalAppDataFolder"), profile + QStringLiteral("AppData/Local/")},
        {QStringLiteral("PersonalFolder"), profile + QStringLiteral("Documents/")},
        {QStringLiteral("DesktopFolder"), profile + QStringLiteral("Desktop/")},
        {QStringLiteral("FavoritesFolder"), profile + QStringLiteral("Favorites/")},
        {QStringLiteral("ProgramMenuFolder"), allUsers + QStringLiteral("Start Menu/Programs/")},
        {QStringLiteral("StartMenuFolder"), allUsers + QStringLiteral("Start Menu/")},
        {QStringLiteral("StartupFolder"), allUsers + QStringLiteral("Start Menu/Programs/Startup/")},
        {QStringLiteral("AdminToolsFolder"), allUsers + QStringLiteral("Start Menu/Programs/Administrative Tools/")},
    };
    if (drive.contains(property))
        return withSlash(installRoot());
    const auto found = folders.constFind(property);
    if (found == folders.constEnd())
        return QString();
    return withSlash(installRoot()) + *found;
}

QString packageCacheDirectory()
{
    return installRoot() + QStringLiteral("/Windows/Installer");
}

QString stagingDirectory()
{
    return installRoot() + QStringLiteral("/Config.Msi");
}

QString packageCheckDirectory()
{
    return installRoot() + QStringLiteral("/.qelt/package-checks");
}

} // namespace qeltmsi
