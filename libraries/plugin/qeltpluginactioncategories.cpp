// The task categories of TQeltPluginAction: one registry for the process,
// plug-in libraries included, created on first use and deleted with the last
// living action.
#include "qeltpluginaction.h"

#include "qeltplugin.h"
#include "qeltsubstitution.h"

#include <QCoreApplication>
#include <QMap>

namespace {

using TCategoryRegistry = QMap<QString, SQeltTaskCategory>;

TCategoryRegistry* categoryRegistry = nullptr;
int livingActions = 0;

TCategoryRegistry& registry()
{
    if (!categoryRegistry)
        categoryRegistry = new TCategoryRegistry;
    return *categoryRegistry;
}

} // namespace

void TQeltPluginAction::registerLivingAction()
{
    ++livingActions;
}

void TQeltPluginAction::unregisterLivingAction()
{
    if (--livingActions == 0) {
        delete categoryRegistry;
        categoryRegistry = nullptr;
    }
}

QString TQeltPluginAction::category() const
{
    return fCategory;
}

// The path itself is the source text of its translation; a path without any
// part leaves the registry alone.
void TQeltPluginAction::setCategory(const QString& path)
{
    fCategory = path;
    const QString translated = QCoreApplication::translate("CategoryPaths", path.toUtf8().constData());
    const QStringList parts = qeltSubstitute(translated, plugin(), false).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        setCategoryDisplayName(path, parts.last());
}

SQeltTaskCategory& TQeltPluginAction::categoryRecord(const QString& path)
{
    return registry()[path];
}

void TQeltPluginAction::setCategoryPriority(const QString& path, int priority)
{
    categoryRecord(path).priority = priority;
}

int TQeltPluginAction::categoryPriority(const QString& path)
{
    return categoryRecord(path).priority;
}

void TQeltPluginAction::setCategoryOpen(const QString& path, bool open)
{
    categoryRecord(path).open = open;
}

bool TQeltPluginAction::categoryOpen(const QString& path)
{
    return categoryRecord(path).open;
}

void TQeltPluginAction::setCategoryDisplayName(const QString& path, const QString& name)
{
    categoryRecord(path).displayName = name;
}

QString TQeltPluginAction::categoryDisplayName(const QString& path)
{
    return categoryRecord(path).displayName;
}
