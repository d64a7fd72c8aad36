#include "registryseed.h"

#include "library.h"
#include "registrystore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qeltreg {

namespace {

KeyId ensurePath(Store& store, KeyId root, const QStringList& levels)
{
    KeyId key = root;
    for (const QString& level : levels) {
        const std::optional<KeyId> existing = store.child(key, level);
        key = existing ? *existing : store.addChild(key, level);
    }
    return key;
}

void setString(Store& store, KeyId key, const QString& name, const QString& text)
{
    // REG_SZ data: UTF-16 units with the terminating null.
    QByteArray data(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
    store.setValue(key, name, REG_SZ, data);
}

// Windows keeps the folder of msi.dll under Installer in both views of
// HKEY_LOCAL_MACHINE\SOFTWARE, and the installer-runtime handler reads it to
// learn the installed Windows Installer's version. Here that folder is the
// one holding the stand-in that this process would load for "msi.dll"; when
// there is none, the value is left out, as on a machine without one.
void seedInstallerLocation(Store& store)
{
    const QString standIn = qeltStandInLibraryPath(QStringLiteral("msi.dll"));
    if (standIn.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(standIn).absolutePath());
    const QStringList installer = {QStringLiteral("Microsoft"), QStringLiteral("Windows"),
                                   QStringLiteral("CurrentVersion"), QStringLiteral("Installer")};
    for (const QStringList& view : {QStringList{QStringLiteral("SOFTWARE")},
                                    QStringList{QStringLiteral("SOFTWARE"), QStringLiteral("WOW6432Node")}})
        setString(store, ensurePath(store, LocalMachine, view + installer), QStringLiteral("InstallerLocation"),
                  folder);
}

} // namespace

void seedWindowsValues(Store& store)
{
    seedInstallerLocation(store);
}

} // namespace qeltreg
