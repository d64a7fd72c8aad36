#include "qeltbriscamain.h"

#include "qeltapppath.h"
#include "qeltbrisca.h"
#include "qeltcommandline.h"
#include "qeltglobals.h"
#include "qeltinstancesignal.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qelttranslation.h"

#include "handles.h"
#include "lasterror.h"
#include "module.h"
#include "mutex.h"
#include "winstring.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Windows hands the program at most this much of its own path.
constexpr DWORD kInstancePathSize = 256;

// The running menu comes to the front; when it cannot be reached the second
// start still ends quietly.
void knockOnRunningInstance(int argc, char** argv, const QString& instance)
{
    QCoreApplication application(argc, argv);
    TQeltInstanceSignal::notify(instance);
}

void bringToFront(QWidget* window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

QString qeltBriscaInstanceName(const QString& executablePath)
{
    return executablePath.toLower().remove('\\');
}

QString qeltBriscaInstanceName()
{
    WCHAR path[kInstancePathSize];
    const DWORD length = GetModuleFileNameW(nullptr, path, kInstancePathSize);
    return qeltBriscaInstanceName(QString::fromUtf16(path, qsizetype(qMin(length, kInstancePathSize - 1))));
}

QString qeltBriscaLocale(const QString& code)
{
    static const struct {
        const char* language;
        const char* locale;
    } locales[] = {{"de", "de_DE"}, {"es", "es_ES"}, {"fr", "fr_FR"}, {"it", "it_IT"}, {"ko", "ko_KR"}};
    for (const auto& entry : locales) {
        if (code.left(2) == QLatin1String(entry.language))
            return QString::fromLatin1(entry.locale);
    }
    return code;
}

int qeltBriscaEntry(int argc, char** argv)
{
    const QString instance = qeltBriscaInstanceName();
    HANDLE mutex = CreateMutexW(nullptr, TRUE, qeltwin::wide(instance));
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        knockOnRunningInstance(argc, argv, instance);
        return 0;
    }
    // A failed mutex does not keep the menu from running.
    const int result = qeltBriscaMain(argc, argv);
    // The first instance holds its mutex for as long as it runs.
    if (mutex)
        CloseHandle(mutex);
    return result;
}

int qeltBriscaMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Before anything asks for the locale, so that LANG=... decides it.
    TQeltCommandLine commandLine(argc, argv);
    const QString directory = qeltAppPath();
    qeltLog().open(qeltLookupString(QStringLiteral("log")));

    const QString locale = qeltBriscaLocale(qeltLocale());
    if (locale != qeltLocale())
        qeltSetLocale(locale);
    qeltSetString(QStringLiteral("LanguageCode"), qeltLocale(), true);
    qeltLoadAllTranslations(qeltLocale(), directory);

    TQeltBrisca dialog(nullptr, nullptr, false);
    TQeltInstanceSignal instanceSignal;
    QObject::connect(&instanceSignal, &TQeltInstanceSignal::activated, &dialog, [&dialog] { bringToFront(&dialog); });
    instanceSignal.listen(qeltBriscaInstanceName());
    dialog.show();
    return application.exec();
}
