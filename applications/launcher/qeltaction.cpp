#include "qeltaction.h"

#include "qeltexecutableaction.h"
#include "qeltexitaction.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltsetupaction.h"
#include "qelturlaction.h"
#include "qeltuninstallaction.h"
#include "qeltxmlnode.h"

#include <QMap>
#include <QRegularExpression>
#include <QWidget>

namespace {

using TActionCreator = TQeltAction* (*)(TQeltXmlNode*, QWidget*, const char*);

template <typename T>
TQeltAction* create(TQeltXmlNode* action, QWidget* parent, const char* name)
{
    return new T(action, parent, name);
}

const QMap<QString, TActionCreator>& actionCreators()
{
    static const QMap<QString, TActionCreator> creators{
        {QStringLiteral("executable"), &create<TQeltExecutableAction>},
        {QStringLiteral("setup"), &create<TQeltSetupAction>},
        {QStringLiteral("uninstall"), &create<TQeltUninstallAction>},
        {QStringLiteral("url"), &create<TQeltUrlAction>},
        {QStringLiteral("exit"), &create<TQeltExitAction>},
    };
    return creators;
}

} // namespace

TQeltAction::TQeltAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : QObject(parent), fAction(action)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

bool TQeltAction::isApplicable()
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList platforms =
        fAction->value(QStringLiteral("architecture")).split(blanks, Qt::SkipEmptyParts);
    return platforms.isEmpty() || platforms.contains(qeltPlatformName());
}

QString TQeltAction::localizedValue(const QString& element) const
{
    // The launcher keeps its locale in lower case, while menu files name
    // locales as "de_DE": an exact comparison would never match.
    const QString locale = qeltLocale();
    TQeltXmlNode* node = fAction->find(element);
    for (TQeltXmlNodeIterator it = node->begin(QStringLiteral("localization")); it != node->end(); ++it) {
        if (it.current()->attribute(QStringLiteral("locale")).compare(locale, Qt::CaseInsensitive) == 0)
            return it.current()->text();
    }
    return fAction->localizedText(element, locale);
}

QWidget* TQeltAction::parentWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

TQeltAction* createAction(TQeltXmlNode* action, QWidget* parent, const char* name)
{
    const QString type = action->attribute(QStringLiteral("name"));
    const TActionCreator creator = actionCreators().value(type, nullptr);
    if (!creator) {
        qeltError(QString("Could not find action type %1").arg(type));
        return nullptr;
    }
    return creator(action, parent, name);
}
