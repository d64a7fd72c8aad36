#include "qeltstphandler.h"

#include "formatmessage.h"
#include "hostpath.h"
#include "localmem.h"
#include "qeltapppath.h"
#include "qeltlog.h"
#include "qeltmessagefactory.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"
#include "qeltstpmanager.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"
#include "userlocale.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const TStpErrorText kBaseErrors[] = {
    {2, QT_TRANSLATE_NOOP("TStpHandler", "The specified installer could not be found.")},
    {0, nullptr},
};

QString systemErrorText(int code)
{
    LPWSTR buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                                        DWORD(code), LANG_USER_DEFAULT, reinterpret_cast<LPWSTR>(&buffer), 0,
                                        nullptr);
    if (length == 0 || !buffer)
        return QString();
    const QString text = QString::fromUtf16(buffer, qsizetype(length));
    LocalFree(buffer);
    return text;
}

} // namespace

TStpHandler::TStpHandler(TQeltXmlNode* component, TStpManager* manager, const char* kindName)
    : TQeltPluginBase(manager, QString::fromUtf8(kindName))
    , fComponent(component)
    , fManager(manager)
{
    addErrorTable(kBaseErrors);
    TStpHandler::init();
}

TStpHandler::~TStpHandler() = default;

TStpHandler* TStpHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpHandler(component, manager, "default");
}

void TStpHandler::registerHandler()
{
    TStpManager::registerHandlerFactory(QStringLiteral("default"), &TStpHandler::create);
}

bool TStpHandler::interactive()
{
    const STP::eUiStyle style = uiStyle();
    return style != STP::eUiQuiet && style != STP::eUiSilent;
}

bool TStpHandler::needsInstall()
{
    return status() < STP::eInstalling;
}

void TStpHandler::setUserFlag(bool flag)
{
    fUserFlag = flag;
}

bool TStpHandler::userFlag()
{
    return fUserFlag;
}

STP::eStatus TStpHandler::status()
{
    return fStatus;
}

void TStpHandler::setStatus(STP::eStatus status)
{
    fStatus = status;
    emit stateChange(status, this);
}

TQeltXmlNode* TStpHandler::configNode()
{
    return fComponent;
}

QString TStpHandler::componentName()
{
    return fComponent ? fComponent->attribute(QStringLiteral("name")) : QString();
}

bool TStpHandler::isDisabled()
{
    return fComponent && fComponent->attribute(QStringLiteral("disabled")) == QLatin1String("True");
}

QString TStpHandler::displayName()
{
    return configText(QStringLiteral("display_name"), QString());
}

QString TStpHandler::group()
{
    return configText(QStringLiteral("group"), QString());
}

QString TStpHandler::description()
{
    return configText(QStringLiteral("description"), QString());
}

STP::eUiStyle TStpHandler::uiStyle()
{
    if (fUiStyle)
        return STP::eUiStyle(fUiStyle);
    QString word = configText(QStringLiteral("ui"), QString());
    if (word.isEmpty() && fComponent)
        word = fComponent->child(QStringLiteral("ui"))->attribute(QStringLiteral("style"));
    if (word.isEmpty())
        word = QStringLiteral("full");
    if (word == QLatin1String("none"))
        fUiStyle = STP::eUiNone;
    else if (word == QLatin1String("silent"))
        fUiStyle = STP::eUiSilent;
    else if (word == QLatin1String("quiet"))
        fUiStyle = STP::eUiQuiet;
    else
        fUiStyle = STP::eUiFull;
    return STP::eUiStyle(fUiStyle);
}

void TStpHandler::setUiStyle(STP::eUiStyle style)
{
    fUiStyle = style;
}

STP::eRole TStpHandler::role()
{
    if (fRole)
        return STP::eRole(fRole);
    const QString word = configText(QStringLiteral("role"), QString());
    if (word == QLatin1String("none"))
        fRole = STP::eRoleNone;
    else if (word == QLatin1String("system"))
        fRole = STP::eRoleSystem;
    else if (word == QLatin1String("support"))
        fRole = STP::eRoleSupport;
    else
        fRole = STP::eRoleProduct;
    return STP::eRole(fRole);
}

// Only the component itself may say "short": a value that the manager's
// symbols supply must not change how a failure ends the run.
bool TStpHandler::failShort()
{
    if (!fComponent)
        return false;
    TQeltXmlNode* fail = fComponent->child(QStringLiteral("fail"));
    if (fail->isNull())
        return false;
    return qeltSubstituteXml(fail->text(), fComponent, nullptr, false) == QLatin1String("short");
}

int TStpHandler::progressWeight()
{
    return 0;
}

QString TStpHandler::configText(const QString& key, const QString& def)
{
    return fManager->componentText(fComponent, key, def);
}

QString TStpHandler::configTextUnlocalized(const QString& key, const QString& def)
{
    return fManager->componentTextUnlocalized(fComponent, key, def);
}

QString TStpHandler::locateFile(const QString& name)
{
    // An empty name would find the directory itself.
    if (name.isEmpty())
        return QString();
    QStringList directories = {qeltAppPath(), fManager->rootPath()};
    TQeltXmlNode* root = fManager->configRoot() ? fManager->configRoot()->child(QStringLiteral("root"))
                                                : TQeltXmlNode::nullNode();
    if (root->isValid()) {
        const QString r = root->text();
        directories << r << qeltJoinHostPath(fManager->rootPath(), r) << fManager->browsePath();
    }
    for (const QString& directory : directories) {
        const QString found = locateIn(directory, name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString TStpHandler::locateIn(const QString& directory, const QString& name) const
{
    const QString candidate = qeltJoinHostPath(directory, name);
    return QFileInfo::exists(candidate) ? candidate : QString();
}

QString TStpHandler::formatMessage(const QString& text)
{
    return messageFactory(fComponent, QStringLiteral("@default"), QeltSimplifyWhiteSpace).format(text);
}

void TStpHandler::init()
{
}

QString TStpHandler::kindName()
{
    return QStringLiteral("default");
}

void TStpHandler::addPage(TQeltPluginAction* action, TQeltPluginPage* page)
{
    action->addPage(page, -1);
    fPageNames.append(page->objectName());
}

void TStpHandler::reportMessage(STP::eMessageType type, const QString& text)
{
    fLastMessage = text;
    emit exceptionMessage(type, this);
    if (type == STP::eFatal)
        abort();
}

QString TStpHandler::errorText(int code)
{
    for (const TStpErrorText* table : fErrorTables) {
        for (const TStpErrorText* row = table; row->code != 0; ++row) {
            if (row->code == code)
                return formatMessage(QCoreApplication::translate("TStpHandler", row->text));
        }
    }
    const QString system = systemErrorText(code);
    if (!system.isEmpty())
        return system;
    return QStringLiteral("Unknown error code: (%1)").arg(code);
}

void TStpHandler::addErrorTable(const TStpErrorText* table)
{
    if (table)
        fErrorTables.append(table);
}

bool TStpHandler::hasGroup() const
{
    return fComponent && fComponent->child(QStringLiteral("group"))->isValid();
}

STP::eStatus TStpHandler::applyStateAction(const QString& key, const QString& def, const QString& reason,
                                           const QString& failMessage, const QString& context)
{
    const QString word = configText(key, def);
    if (word == QLatin1String("install")) {
        qeltDebug(QStringLiteral("Installing \"%1\" as directed. (%2)").arg(displayName(), reason));
        return STP::eInstallWanted;
    }
    if (word == QLatin1String("hold")) {
        qeltDebug(QStringLiteral("Not Installing \"%1\" as directed. (%2)").arg(displayName(), reason));
        return STP::eDone;
    }
    TQeltMessageFactory factory(fManager, fComponent, context, QeltSimplifyWhiteSpace, true);
    reportMessage(STP::eFatal, factory.translate(failMessage, QString()));
    qeltDebug(QStringLiteral("Failing \"%1\" as directed. (%2)").arg(displayName(), reason));
    return STP::eFailed;
}

bool TStpHandler::setup()
{
    return false;
}

bool TStpHandler::remove()
{
    return false;
}

void TStpHandler::abort()
{
    emit aborting();
    fStatus = STP::eFailed;
}

void TStpHandler::enable(bool on)
{
    fEnabled = on;
}

bool TStpHandler::refusesBrowsePath(const QString& key)
{
    if (!fManager->browsePath().contains(QLatin1Char('"')))
        return false;
    return fManager->componentElement(fComponent, key)->text().contains(QLatin1String("{browsepath}"));
}
