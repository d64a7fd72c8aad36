#include "qeltstptaviqdocshandler.h"

#include "qeltapppath.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltregkey.h"
#include "qeltstpgetdestinationpage.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltstptaviqdocsintropage.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The absolute, cleaned path with every link of its existing part resolved,
// so that two spellings of one place compare equal before the place exists.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        missing.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    missing.prepend(canonical.isEmpty() ? existing : canonical);
    return QDir::cleanPath(missing.join(QLatin1Char('/')));
}

bool liesWithin(const QString& path, const QString& directory)
{
    const QString inner = resolvedPath(path);
    QString outer = resolvedPath(directory);
    if (inner == outer)
        return true;
    if (!outer.endsWith(QLatin1Char('/')))
        outer += QLatin1Char('/');
    return inner.startsWith(outer);
}

} // namespace

TStpTaviqDocsHandler::TStpTaviqDocsHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "tqdocsinstaller")
{
    init();
    fSourceDir = srcDir();
    if (TStpInstallAction* action = manager->installAction())
        action->setInt(kStpSrcSizeSymbol, getSrcSize(), true);
    fFileCount = getSrcFileCount();
}

TStpTaviqDocsHandler::~TStpTaviqDocsHandler() = default;

TStpHandler* TStpTaviqDocsHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpTaviqDocsHandler(component, manager);
}

void TStpTaviqDocsHandler::registerHandler()
{
    TStpManager::registerHandlerFactory(QStringLiteral("tqdocsinstaller"), &TStpTaviqDocsHandler::create);
}

// The pages belong to the action, which outlives the handler.
void TStpTaviqDocsHandler::init()
{
    TStpInstallAction* action = setupManager()->installAction();
    if (!action) {
        qeltError(QStringLiteral("%1: no install action to add the documentation pages to").arg(kindName()));
        return;
    }
    addPage(action, new TStpTaviqDocsIntroPage(action));
    addPage(action, new TStpGetDestinationPage(action));
}

// A file of that name is no tree to copy, and the program's own directory
// would copy the whole disc.
QString TStpTaviqDocsHandler::srcDir()
{
    QString name = component() ? component()->child(QStringLiteral("srcdir"))->text() : QString();
    if (name.isEmpty())
        name = QStringLiteral("Help");
    const QString located = locateFile(name);
    if (located.isEmpty())
        return QString();
    const QFileInfo info(located);
    if (!info.isDir())
        return QString();
    const QString directory = QDir::toNativeSeparators(info.absoluteFilePath());
    return qeltSamePath(directory, qeltAppPath()) ? QString() : directory;
}

QString TStpTaviqDocsHandler::destination()
{
    TStpInstallAction* action = setupManager()->installAction();
    return action ? action->lookupString(kStpDestinationPathSymbol) : QString();
}

void TStpTaviqDocsHandler::writeInstallLocation()
{
    const QString path = qeltSubstitute(QStringLiteral("Software\\Korvale\\OstrelTaviq\\{version}\\Setup\\InstallPath"),
                                        setupManager(), false);
    TRegKey machine(HKEY_LOCAL_MACHINE, QString(), KEY_ALL_ACCESS);
    TRegKey key;
    if (machine.open() != ERROR_SUCCESS || machine.createPath(path, key) != ERROR_SUCCESS
        || key.open() != ERROR_SUCCESS)
        return;
    key.writeString(QStringLiteral("TAVIQDOCS_INSTALL_LOCATION"), destination());
}

int TStpTaviqDocsHandler::getSrcSize()
{
    return readCount(QStringLiteral("size"),
                     QStringLiteral("getSrcSize(): no \"%1\" tag found in config file; defaulting to %2"), 500);
}

int TStpTaviqDocsHandler::getSrcFileCount()
{
    return readCount(QStringLiteral("filecount"),
                     QStringLiteral("getSrcFileCount(): no \"%1\" tag found in config file; defaulting to %2"), 10000);
}

int TStpTaviqDocsHandler::readCount(const QString& key, const QString& missingLine, int def)
{
    const QString text = component() ? component()->child(key)->text() : QString();
    if (text.isEmpty()) {
        qeltDebug(missingLine.arg(key).arg(def));
        return def;
    }
    return text.toInt(nullptr, 10);
}

// An empty path would copy from or into the current directory, and a
// destination inside the tree would copy the tree into itself without end.
QString TStpTaviqDocsHandler::copyRefusal(const QString& src, const QString& dst) const
{
    if (src.isEmpty())
        return tr("the documentation to copy was not found");
    if (dst.isEmpty())
        return tr("no destination directory was chosen");
    if (liesWithin(dst, src))
        return tr("the destination %1 lies inside the documentation %2").arg(dst, src);
    return QString();
}

bool TStpTaviqDocsHandler::setup()
{
    emit background(false);
    emit enableCancel(true);
    fDestination = destination();
    fLastError = copyRefusal(fSourceDir, fDestination);
    if (fLastError.isNull() && copyDir(fSourceDir, fDestination)) {
        writeInstallLocation();
        setStatus(STP::eDone);
        return true;
    }
    reportMessage(STP::eFatal, tr("Copy failed: %1").arg(fLastError));
    setStatus(STP::eFailed);
    return false;
}

bool TStpTaviqDocsHandler::remove()
{
    return false;
}

void TStpTaviqDocsHandler::abort()
{
}
