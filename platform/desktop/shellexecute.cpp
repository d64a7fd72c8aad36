#include "shellexecute.h"

#include "hostpath.h"
#include "installedhook.h"
#include "winstring.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

TQeltInstalledHook<TQeltShellOpener>& installedOpener()
{
    static TQeltInstalledHook<TQeltShellOpener> opener;
    return opener;
}

bool openUrl(const QUrl& url)
{
    const TQeltShellOpener opener = installedOpener().get();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

HINSTANCE answer(INT code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(code));
}

// A one-letter scheme would be a drive letter ("C:\disc"), so an address
// needs two letters at least.
bool isAddress(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

bool isOpenVerb(const QString& verb)
{
    return verb.isEmpty() || verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
}

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT)
{
    const QString target = qeltwin::toQString(file);
    if (!isOpenVerb(qeltwin::toQString(verb)) || !qeltwin::toQString(parameters).isEmpty())
        return answer(SE_ERR_NOASSOC);
    if (target.isEmpty())
        return answer(SE_ERR_FNF);
    QUrl url;
    if (isAddress(target)) {
        url = QUrl(target);
    } else {
        const QString base = qeltwin::toQString(directory);
        const QFileInfo local(qeltJoinHostPath(base, target));
        if (!local.exists())
            return answer(SE_ERR_FNF);
        url = QUrl::fromLocalFile(QDir::cleanPath(local.absoluteFilePath()));
    }
    // Above 32 means success; 42 is what Windows itself usually answers.
    return answer(url.isValid() && openUrl(url) ? 42 : SE_ERR_NOASSOC);
}

void qeltSetShellOpener(const TQeltShellOpener& opener)
{
    installedOpener().set(opener);
}
