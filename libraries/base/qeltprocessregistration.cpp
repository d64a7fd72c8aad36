#include "qeltprocessregistration.h"

#include <QMap>

namespace {

struct SRegisteredFactory {
    TQeltProcessFactory factory = nullptr;
    const TQeltProcessRegistration* owner = nullptr;
};

using Registry = QMap<QString, SRegisteredFactory>;

// Created by the first registration and deleted with the last one, so no
// static object's destruction order matters at exit.
Registry* registry = nullptr;

} // namespace

TQeltProcessRegistration::TQeltProcessRegistration(const QString& kind, TQeltProcessFactory factory)
    : fKind(kind)
{
    if (!registry)
        registry = new Registry;
    registry->insert(kind, {factory, this});
}

TQeltProcessRegistration::~TQeltProcessRegistration()
{
    if (!registry)
        return;
    const auto entry = registry->constFind(fKind);
    if (entry != registry->constEnd() && entry->owner == this)
        registry->erase(entry);
    if (registry->isEmpty()) {
        delete registry;
        registry = nullptr;
    }
}

TQeltProcessFactory TQeltProcessRegistration::lookup(const QString& kind)
{
    return registry ? registry->value(kind).factory : nullptr;
}
