#include "qeltstpmanager.h"

#include "hostpath.h"
#include "qeltapppath.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltregkey.h"
#include "qeltstphandler.h"
#include "qeltsubstitution.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

using TFactoryTable = QMap<QString, TStpHandlerFactory>;

// One table for the whole process, made by the first registration, which
// may come before the application object exists; it is never freed.
TFactoryTable*& factoryTable()
{
    // The constant initialiser takes effect before any code runs, so a registration made while
    // other globals are still being built finds a usable pointer.
    static TFactoryTable* table = nullptr;
    return table;
}

// The parameters of <setup> that become the manager's own values, in the order they are read.
const char* const kSetupParameters[] = {"title", "product", "version", "variant",
                                        "osversion", "sidebar", "root", "display_status"};

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

// Construction loads nothing; handlers appear only after setConfigPath() or setConfig().
TStpManager::TStpManager(const QString& configPath, const QString& rootPath, QObject* parent, const char* name)
    : TQeltPluginBase(parent, QString::fromUtf8(name))
    , fRootPath(rootPath)
{
    Q_UNUSED(configPath);
    setBrowsePath(QString());
    setBrowseValidator(nullptr);
}

TStpManager::~TStpManager()
{
    // Not left to the QObject parent, which deletes its children only after this body has run,
    // when the tree they point into would be gone.
    clearHandlers();
    TQeltXmlNode::deleteTree(fConfigRoot);
}

QString TStpManager::paramName() const
{
    return QStringLiteral("/%1").arg(QStringLiteral("StpManager"));
}

TQeltPluginManager* TStpManager::manager() const
{
    return nullptr;
}

QStringList TStpManager::handlerPageNames() const
{
    QStringList names;
    for (TStpHandler* each : fHandlerList)
        names << each->pageNames();
    return names;
}

void TStpManager::registerHandlerFactory(const QString& kind, TStpHandlerFactory create)
{
    TFactoryTable*& table = factoryTable();
    if (!table)
        table = new TFactoryTable;
    // A second registration of the same kind replaces the first.
    table->insert(kind, create);
    qeltDebug(QStringLiteral("TStpManager registered handler factory: %1, %2")
                  .arg(kind)
                  .arg(reinterpret_cast<quintptr>(create)));
}

bool TStpManager::hasSetupElement(const QString& name) const
{
    return fConfigRoot && fConfigRoot->child(name)->isValid();
}

void TStpManager::setBrowsePath(const QString& path)
{
    setString(QStringLiteral("browsepath"), path, false);
}

QString TStpManager::browsePath() const
{
    return lookupString(QStringLiteral("browsepath"));
}

void TStpManager::setBrowseValidator(void* validator)
{
    setPointer(QStringLiteral("browsevalidator"), validator);
}

TQeltXmlNode* TStpManager::componentElement(TQeltXmlNode* node, const QString& key) const
{
    // Callers may pass null: they get the null node back and can query it without a check.
    if (!node || node->isNull())
        return TQeltXmlNode::nullNode();
    TQeltXmlNode* localized =
        node->child(QStringLiteral("locale"), TQeltDomFilter(QStringLiteral("name=%1").arg(qeltLocale())));
    TQeltXmlNode* element = localized->child(key);
    // The fallback works key by key, so a <locale> block that translates only the title still
    // leaves the description to come from the component itself.
    return element->isValid() ? element : node->child(key);
}

QString TStpManager::componentText(TQeltXmlNode* node, const QString& key, const QString& def)
{
    TQeltXmlNode* element = componentElement(node, key);
    // The default is returned as it stands, its placeholders unfilled.
    if (element->isNull())
        return def;
    return qeltSubstituteXml(element->text(), node, this, false);
}

QString TStpManager::componentTextUnlocalized(TQeltXmlNode* node, const QString& key, const QString& def)
{
    if (!node || node->isNull() || node->child(key)->isNull())
        return def;
    // Only the <locale> block is passed over; placeholders are still filled.
    return qeltSubstituteXml(node->child(key)->text(), node, this, false);
}

QString TStpManager::sectionText(const QString& section, const QString& key, const QString& def)
{
    // This also proves that fConfigRoot is not null before it is used below.
    if (!hasSetupElement(section))
        return def;
    return componentText(fConfigRoot->child(section), key, def);
}

QString TStpManager::sideBarImage()
{
    const QString given = qeltElementText(QStringLiteral("sidebar"), fConfigRoot, this);
    if (given.startsWith(QLatin1String("PNG:")))
        return given;
    const QString name = lookupString(QStringLiteral("sidebar"));
    if (name.isEmpty())
        return QString();
    QString root = lookupString(QStringLiteral("root"));
    if (root.isEmpty())
        root = fRootPath;
    if (isFile(qeltHostPath(name)))
        return qeltHostPath(name);
    if (root.isEmpty())
        return qeltJoinHostPath(qeltAppPath(), name);
    if (isFile(qeltJoinHostPath(root, name)))
        return qeltJoinHostPath(root, name);
    const QString besideProgram = qeltJoinHostPath(qeltJoinHostPath(qeltAppPath(), root), name);
    if (isFile(besideProgram))
        return besideProgram;
    return name;
}

void TStpManager::setConfigPath(const QString& path)
{
    // The handlers point into the configuration, so they go first.
    clearHandlers();
    TQeltXmlNode::deleteTree(fConfigRoot);
    // Finding or loading the file may fail; the rebuild at the end then sees null and leaves the
    // list empty instead of walking a freed tree.
    fConfigRoot = nullptr;
    QString name = path;
    if (name.isEmpty())
        name = qeltLookupString(QStringLiteral("setup_config"));
    if (name.isEmpty())
        name = QStringLiteral("setup.xml");
    const QString fileName = findConfigFile(name);
    if (!fileName.isEmpty())
        loadConfigFile(fileName);
    rebuildHandlerList();
}

// The configuration that belongs to the installer lies below the root path
// (beside the program, or unpacked from its payload), so it is looked for
// there first: a setup.xml that happens to lie in the user's current
// directory must not decide which programs run.
QString TStpManager::findConfigFile(const QString& name) const
{
    const QString native = qeltHostPath(name);
    if (!fRootPath.isEmpty() && QFileInfo(native).isRelative()) {
        const QString underRoot = qeltJoinHostPath(fRootPath, name);
        if (isFile(underRoot))
            return underRoot;
    }
    if (isFile(native))
        return native;
    return QString();
}

void TStpManager::loadConfigFile(const QString& fileName)
{
    // An element container, unlike a plain node, answers only children of
    // the name asked for, so a document whose root is not <setup> has none.
    TQeltXmlElement document(nullptr, QString());
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        document.parse(&file);
    // Taking <setup> out of the document lets it outlive the clean-up on the next line; from here
    // the manager has to free it. A file that could not be opened leaves nothing to take and ends
    // at the check below.
    TQeltXmlNode* setup = document.take(QStringLiteral("setup"));
    document.deleteChildren();
    if (setup->isNull())
        return;
    fConfigRoot = setup;
    qeltDebug(QStringLiteral("Found a configuration at %1, setting parameters.").arg(fileName));
    // Has to precede the handler rebuild in setConfigPath(): handler constructors already locate
    // installers and fill texts, which may draw on these values.
    readSetupParameters();
    fConfigured = true;
}

void TStpManager::readSetupParameters()
{
    for (const char* parameter : kSetupParameters) {
        const QString key = QString::fromLatin1(parameter);
        QString value = fConfigRoot->child(key)->text();
        // A missing variant is stored as an empty string that is not null; the other parameters
        // are stored just as text() gives them.
        if (key == QLatin1String("variant") && value.isNull())
            value = QLatin1String("");
        setString(key, value, false);
    }
}

// Takes ownership of setupElement. Passing the current root again keeps the tree and only rebuilds
// the handlers. The setup parameters are not read here, so the stored strings keep their earlier
// values.
void TStpManager::setConfig(TQeltXmlNode* setupElement)
{
    clearHandlers();
    if (setupElement != fConfigRoot)
        TQeltXmlNode::deleteTree(fConfigRoot);
    fConfigRoot = (setupElement && setupElement->isValid()) ? setupElement : nullptr;
    rebuildHandlerList();
}

void TStpManager::clearHandlers()
{
    endStatusRelay();
    // The member list is emptied before the handlers are deleted, so code that runs during their
    // destruction finds no half-deleted entries in it.
    const QList<TStpHandler*> handlers = fHandlerList;
    fHandlerList.clear();
    fGroupCount = 0;
    qDeleteAll(handlers);
}

void TStpManager::rebuildHandlerList()
{
    clearHandlers();
    if (!fConfigRoot)
        return;
    for (TQeltXmlNodeIterator it = fConfigRoot->begin(QStringLiteral("component")); it != fConfigRoot->end(); ++it)
        addHandlerFor(it.current());
}

void TStpManager::addHandlerFor(TQeltXmlNode* component)
{
    TQeltXmlNode* handlerElement = component->child(QStringLiteral("handler"));
    const QString kind = handlerElement->isValid() ? handlerElement->text() : QStringLiteral("default");
    // A component without this element suits every platform.
    const QString platforms = component->value(QStringLiteral("cpu_architecture"));
    if (!platforms.isEmpty() && !qeltPlatformMatches(platforms))
        return;
    qeltDebug(QStringLiteral("instantiating handler: %1").arg(kind));
    const TFactoryTable* table = factoryTable();
    // An unregistered kind drops the component; "default" stands in only when <handler> is absent.
    if (!table || !table->contains(kind))
        return;
    TStpHandler* created = table->value(kind)(this, component);
    if (!created)
        return;
    qeltDebug(QStringLiteral("adding handler: %1 to fHandlerList").arg(kind));
    fHandlerList.append(created);
    if (created->hasGroup())
        ++fGroupCount;
}

void TStpManager::abort()
{
}

void TStpManager::background(bool enable)
{
    // The first request always passes, even if it equals the initial value; after that only
    // changes do. Two installers in a row with a full interface ask true, true, and the signal
    // goes out once.
    if (fBackgroundPassed && enable == fBackground)
        return;
    // Both members are set before the signal, so a slot that calls back in is compared with the
    // new state.
    fBackgroundPassed = true;
    fBackground = enable;
    emit sigBackground(enable);
}

void TStpManager::cancel()
{
    // Only the flag is set; nothing running is stopped from here.
    fCancelled = true;
}
