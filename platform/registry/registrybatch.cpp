#include "registrybatch.h"

#include "registryhandles.h"
#include "registryprocess_p.h"

#include <QHash>
#include <QStringList>

namespace qeltreg {

namespace {

// The key of path below the hive in the view that a change names; created
// when create is true, else nothing when a level is missing.
std::optional<KeyId> walk(Hive hive, REGSAM view, const QString& path, bool create)
{
    const QStringList levels = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    KeyId key = hive;
    for (const QString& level : redirectedLevels(hive, uses32BitView(view, true), levels)) {
        std::optional<KeyId> next = store().child(key, level);
        if (!next && create)
            next = store().addChild(key, level);
        if (!next)
            return std::nullopt;
        key = *next;
    }
    return key;
}

// The keys a commit has walked to, by hive, view and path as the change
// spells it: a product's values lie in a few keys, each many levels deep.
class KeyMemo {
public:
    std::optional<KeyId> keyOf(Hive hive, REGSAM view, const QString& path, bool create)
    {
        const QString name = QString("%1:%2:%3").arg(hive).arg(uses32BitView(view, true)).arg(path);
        const auto known = fKeys.constFind(name);
        if (known != fKeys.constEnd())
            return *known;
        const std::optional<KeyId> key = walk(hive, view, path, create);
        if (key)
            fKeys.insert(name, *key);
        return key;
    }
    // After a removal any key walked to may be gone.
    void forget() { fKeys.clear(); }

private:
    QHash<QString, KeyId> fKeys;
};

void removeKeyTree(KeyId key)
{
    while (const std::optional<std::pair<KeyId, QString>> child = store().childAt(key, 0))
        removeKeyTree(child->first);
    store().removeKey(key);
}

} // namespace

void Batch::setValue(HKEY root, REGSAM view, const QString& path, const QString& name, DWORD type,
                     const QByteArray& data)
{
    fChanges.append(SChange{SChange::Set, root, view, path, name, type, data});
}

void Batch::setString(HKEY root, REGSAM view, const QString& path, const QString& name, const QString& text,
                      DWORD type)
{
    QByteArray data(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * qsizetype(sizeof(WCHAR)));
    setValue(root, view, path, name, type, data);
}

void Batch::setDword(HKEY root, REGSAM view, const QString& path, const QString& name, DWORD value)
{
    setValue(root, view, path, name, REG_DWORD, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

void Batch::removeTree(HKEY root, REGSAM view, const QString& path)
{
    fChanges.append(SChange{SChange::RemoveTree, root, view, path, QString(), REG_NONE, QByteArray()});
}

void Batch::removeValue(HKEY root, REGSAM view, const QString& path, const QString& name)
{
    fChanges.append(SChange{SChange::RemoveValue, root, view, path, name, REG_NONE, QByteArray()});
}

LONG Batch::commit() const
{
    for (const SChange& change : fChanges) {
        const std::optional<Hive> hive = predefinedHive(change.root);
        if (!hive)
            return ERROR_INVALID_PARAMETER;
        if (isReadOnly(*hive))
            return ERROR_ACCESS_DENIED;
    }
    std::lock_guard<std::mutex> lock(registryLock());
    return store().transact(true, [this]() -> LONG {
        KeyMemo keys;
        for (const SChange& change : fChanges) {
            const Hive hive = *predefinedHive(change.root);
            const std::optional<KeyId> key = keys.keyOf(hive, change.view, change.path, change.kind == SChange::Set);
            switch (change.kind) {
            case SChange::Set:
                store().setValue(*key, change.name, change.type, change.data);
                break;
            case SChange::RemoveTree:
                // A hive root is never removed, as RegDeleteKeyW refuses it.
                if (key && *key == hive)
                    return ERROR_ACCESS_DENIED;
                if (key)
                    removeKeyTree(*key);
                keys.forget();
                break;
            case SChange::RemoveValue:
                if (key)
                    store().removeValue(*key, change.name);
                break;
            }
        }
        return ERROR_SUCCESS;
    });
}

} // namespace qeltreg
