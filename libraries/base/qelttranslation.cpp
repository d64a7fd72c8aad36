#include "qelttranslation.h"

#include "qeltlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// The folder of a directory's catalogues; a null string (after an error
// line) when the directory is not known yet.
QString catalogueFolder(const QString& directory, const QString& what)
{
    if (directory.isEmpty()) {
        qeltError(QStringLiteral("%1 before the application directory is known: no catalogue is loaded").arg(what));
        return QString();
    }
    return QStringLiteral("%1/l10n").arg(directory);
}

// The module name without the suffix of a plug-in library.
QString moduleBaseName(const QString& module)
{
    static const QRegularExpression suffix(QStringLiteral("^(.*?)(\\.dll|\\.so)?$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return suffix.match(module).captured(1);
}

// A new translator owned by the application, or none without an application object.
QTranslator* newTranslator()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application ? new QTranslator(application) : nullptr;
}

} // namespace

bool qeltLoadTranslation(const QString& locale, const QString& module, const QString& directory)
{
    const QString folder = catalogueFolder(directory, QStringLiteral("loading the translation of %1").arg(module));
    if (folder.isNull())
        return false;
    const QString file = QStringLiteral("%1.%2.qm").arg(moduleBaseName(module), locale);
    // Qt 3 needed qeltEncodeFileName installed as the file class's encoder
    // here; Qt 6 always encodes file names with QFile::encodeName, so there
    // is nothing to install.
    QTranslator* translator = newTranslator();
    // The toolkit also tries shorter names, cutting at the last "_" or ".",
    // so kfwbase.de.qm serves de_DE when kfwbase.de_DE.qm is missing.
    if (translator && translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator);
        qeltDebug(QStringLiteral("loading translation:%1 ").arg(file));
        return true;
    }
    qeltDebug(QStringLiteral("**** Could not load translation:%1 in %2").arg(file, folder));
    delete translator;
    return false;
}

void qeltLoadAllTranslations(const QString& locale, const QString& directory)
{
    const QString folder = catalogueFolder(directory, QStringLiteral("loading every translation of %1").arg(locale));
    if (folder.isNull())
        return;
    qeltDebug(QStringLiteral("loading all translations of locale %1 from %2").arg(locale, folder));
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.%1.qm").arg(locale)}, QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        QTranslator* translator = newTranslator();
        // Exactly this file: no suffix added, no shorter names tried.
        if (translator && translator->load(entry, folder, QStringLiteral(""), QStringLiteral(""))) {
            QCoreApplication::installTranslator(translator);
            qeltDebug(QStringLiteral("   ... %1").arg(entry));
        } else {
            qeltDebug(QStringLiteral("   ... %1 could not be loaded.").arg(entry));
            delete translator;
        }
    }
}

QByteArray qeltEncodeFileName(const QString& name)
{
    return QFile::encodeName(name);
}
