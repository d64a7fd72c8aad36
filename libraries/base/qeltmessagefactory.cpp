#include "qeltmessagefactory.h"

#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

#include <QCoreApplication>

TQeltMessageFactory::TQeltMessageFactory(TQeltPluginBase* plugin, TQeltXmlNode* node, const QString& context,
                                         int flags, bool recursive)
    : fNode(node)
    , fPlugin(plugin)
    , fContext(context)
    , fFlags(flags)
    , fRecursive(recursive)
{
}

TQeltMessageFactory::~TQeltMessageFactory() = default;

QString TQeltMessageFactory::message(const QString& id)
{
    return translate(text(id), QString());
}

QString TQeltMessageFactory::text(const QString& id)
{
    if (!fNode)
        return QString();
    return fNode->localizedText(id, qeltLocale());
}

QString TQeltMessageFactory::translate(const QString& source, const QString& context)
{
    qeltDebug(QStringLiteral("MESSAGE: %1").arg(source));
    const QString effectiveContext = context.isNull() ? fContext : context;
    QString text = source;
    if (!effectiveContext.isEmpty() && !source.isEmpty())
        text = QCoreApplication::translate(effectiveContext.toUtf8().constData(), source.toUtf8().constData());
    text = qeltSubstituteXml(text, fNode, fPlugin, fRecursive);
    return qeltNormalizeWhiteSpace(text, fFlags);
}

QString TQeltMessageFactory::format(const QString& text)
{
    return translate(text, QStringLiteral(""));
}
