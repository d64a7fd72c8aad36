#pragma once

// What the install tests share: a test with its own drive for the
// stand-in, a journal of what the external user interface receives, and
// reading back what was registered.

#include "msi.h"
#include "msiquery.h"
#include "msitestpackages.h"
#include "qelttestenvironment.h"
#include "winreg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace msitest {

constexpr const char* kSampleCode = "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}";
constexpr const char* kSamplePacked = "B3A2C1F6E5D406F41827394A5B6C7D8E";
constexpr const char* kRivalCode = "{7D8E9FA0-B1C2-43D4-E5F6-0718293A4B5C}";
constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char* kProductsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\";

// The messages the handler saw, as "KIND:text" with KIND the message kind
// in hex; answer decides each answer (IDOK when not set).
struct SJournal {
    QStringList messages;
    std::function<int(UINT kind, const QString& text)> answer;
};

inline INT journalHandler(LPVOID context, UINT type, LPCWSTR message)
{
    auto* journal = static_cast<SJournal*>(context);
    const UINT kind = type >> 24;
    const QString text = qeltwin::toQString(message);
    journal->messages << QStringLiteral("%1:%2").arg(kind, 0, 16).arg(text);
    return journal->answer ? journal->answer(kind, text) : IDOK;
}

// Every message kind.
constexpr DWORD kAllMessages = 0x7FFF;

inline UINT install(const QString& package, const QString& commandLine = QString())
{
    return MsiInstallProductW(qeltwin::wide(package), qeltwin::wide(commandLine));
}

// A value under HKEY_LOCAL_MACHINE as text (a number in decimal); null when
// it is not there. type receives its type.
inline QString registryValue(const QString& key, const QString& name, REGSAM view, DWORD* type = nullptr)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qeltwin::wide(key), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
        return QString();
    BYTE data[4096];
    DWORD size = sizeof data;
    DWORD valueType = 0;
    const LONG read = RegQueryValueExW(handle, qeltwin::wide(name), nullptr, &valueType, data, &size);
    RegCloseKey(handle);
    if (read != ERROR_SUCCESS)
        return QString();
    if (type)
        *type = valueType;
    if (valueType == REG_DWORD)
        return QString::number(*reinterpret_cast<const DWORD*>(data));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data), int(size / 2)).section(QChar(0), 0, 0);
}

inline bool registryKeyExists(const QString& key, REGSAM view)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qeltwin::wide(key), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

inline QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Every file below folder, relative to it, sorted.
inline QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDir root(folder);
    const std::function<void(const QString&)> walk = [&](const QString& relative) {
        const QDir dir(root.filePath(relative));
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QString name = relative.isEmpty() ? entry.fileName() : relative + "/" + entry.fileName();
            if (entry.isDir())
                walk(name);
            else
                files << name;
        }
    };
    walk(QString());
    files.sort();
    return files;
}

// Runs msibuild on package with each query in turn; false when one fails.
inline bool msibuild(const QString& package, const QStringList& queries)
{
    for (const QString& query : queries) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start("msibuild", {package, "-q", query});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return false;
    }
    return true;
}

// msiexec's exit code, run with arguments as separate arguments (the
// Windows result's low 8 bits); -1 when it did not end normally.
inline int runMsiexec(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(QELT_MSIEXEC));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// A test whose drive (QELT_MSI_ROOT) is its own folder "drive".
class InstallTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        qputenv("QELT_MSI_ROOT", QFile::encodeName(drive()));
    }
    void TearDown() override
    {
        MsiSetExternalUIW(nullptr, 0, nullptr);
        IsolatedTest::TearDown();
    }
    QString drive() const { return path("drive"); }
    // The files of installed products: the drive without the stand-in's own folders.
    QStringList productFiles() const
    {
        QStringList files = filesBelow(drive());
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const QString& file) {
                                       return file.startsWith("Config.Msi/") || file.startsWith("Windows/Installer/")
                                           || file.startsWith(".qelt/");
                                   }),
                    files.end());
        return files;
    }
    // What a machine holds of the products codes: each product file with its
    // first line, each product's registered version and the version in the
    // package it names, each cached package's product and version.
    QStringList machineState(const QStringList& codes) const
    {
        QStringList state;
        for (const QString& file : productFiles())
            state << file + "=" + readText(drive() + "/" + file).section('\n', 0, 0);
        for (const QString& code : codes) {
            const QString version = registryValue(QString(kUninstallKey) + code, "DisplayVersion", KEY_WOW64_32KEY);
            if (!version.isNull())
                state << "registered " + code + " " + version + " from " + cachedVersion(localPackage(code));
        }
        // Cached packages have names made at random: only what they hold counts.
        QStringList cachedPackages;
        for (const QString& cached : filesBelow(drive() + "/Windows/Installer"))
            cachedPackages << "cached " + cachedVersion(drive() + "/Windows/Installer/" + cached);
        cachedPackages.sort();
        return state + cachedPackages;
    }
    static QString localPackage(const QString& code)
    {
        const MSIHANDLE product = [&] {
            MSIHANDLE handle = 0;
            return MsiOpenProductW(qeltwin::wide(code), &handle) == ERROR_SUCCESS ? handle : 0;
        }();
        WCHAR buffer[1024];
        DWORD length = 1024;
        const bool read = product
            && MsiGetProductPropertyW(product, u"LocalPackage", buffer, &length) == ERROR_SUCCESS;
        MsiCloseHandle(product);
        return read ? QString::fromUtf16(buffer, int(length)) : QString();
    }
    // "code version" of the package at path; "missing" when it cannot be opened.
    static QString cachedVersion(const QString& path)
    {
        const MSIHANDLE package = openPackageAt(path);
        if (!package)
            return "missing";
        const QMap<QString, QString> properties = propertyRows(package);
        MsiCloseHandle(package);
        return properties.value("ProductCode") + " " + properties.value("ProductVersion");
    }
};

} // namespace msitest
