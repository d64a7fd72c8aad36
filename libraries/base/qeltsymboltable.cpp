#include "qeltsymboltable.h"

#include <QObject>

#include <climits>
#include <cmath>

// Where a name leads: the table that owns its leaf, and the leaf's symbol
// when it exists. An unresolved name is stored flat, dots included.
struct TQeltSymbolTable::SResolution {
    bool resolved = false;
    TQeltSymbolTable* owner = nullptr;
    QString leaf;
    const SQeltSymbol* symbol = nullptr;
};

namespace {

SQeltSymbol makeSymbol(SQeltSymbol::Type type)
{
    SQeltSymbol symbol;
    symbol.type = type;
    return symbol;
}

// Truncates toward zero; values outside the int range saturate and NaN is 0,
// so that no conversion is undefined.
int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

} // namespace

TQeltSymbolTable::TQeltSymbolTable() = default;

TQeltSymbolTable::TQeltSymbolTable(const TQeltSymbolTable& other)
{
    for (auto it = other.fEntries.constBegin(); it != other.fEntries.constEnd(); ++it)
        fEntries.insert(it.key(), copyOf(it.value()));
}

TQeltSymbolTable& TQeltSymbolTable::operator=(const TQeltSymbolTable& other)
{
    // Copy first: the other table may be this one or live inside it, and
    // freeing the old values could otherwise delete what is being copied.
    TQeltSymbolTable copy(other);
    fEntries.swap(copy.fEntries);
    return *this;
}

TQeltSymbolTable::~TQeltSymbolTable()
{
    clear();
}

void TQeltSymbolTable::define(const QString& name)
{
    store(name, makeSymbol(SQeltSymbol::Defined));
}

void TQeltSymbolTable::setBool(const QString& name, bool value)
{
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Bool);
    symbol.value.boolean = value;
    store(name, symbol);
}

void TQeltSymbolTable::setInt(const QString& name, int value)
{
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Int);
    symbol.value.integer = value;
    store(name, symbol);
}

void TQeltSymbolTable::setDouble(const QString& name, double value)
{
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Double);
    symbol.value.real = new double(value);
    store(name, symbol);
}

void TQeltSymbolTable::setObject(const QString& name, QObject* object)
{
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Object);
    symbol.value.object = object;
    store(name, symbol);
}

void TQeltSymbolTable::setPointer(const QString& name, void* pointer)
{
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Pointer);
    symbol.value.pointer = pointer;
    store(name, symbol);
}

void TQeltSymbolTable::setString(const QString& name, const QString& value)
{
    // The copy is made before the old value goes, since value may be it.
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::String);
    symbol.value.string = new QString(value);
    store(name, symbol);
}

void TQeltSymbolTable::setString(const QString& name, const char* value)
{
    setString(name, value ? QString::fromUtf8(value) : QString());
}

void TQeltSymbolTable::setTable(const QString& name, TQeltSymbolTable* table)
{
    // The reference is taken before the old value goes, since it may be this table.
    if (table)
        table->ref();
    SQeltSymbol symbol = makeSymbol(SQeltSymbol::Table);
    symbol.value.table = table;
    store(name, symbol);
}

int TQeltSymbolTable::type(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    return symbol ? symbol->type : SQeltSymbol::None;
}

bool TQeltSymbolTable::contains(const QString& name) const
{
    return find(name) != nullptr;
}

bool TQeltSymbolTable::toBool(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    if (!symbol)
        return false;
    switch (symbol->type) {
    case SQeltSymbol::Defined:
        return true;
    case SQeltSymbol::Bool:
        return symbol->value.boolean;
    case SQeltSymbol::Int:
        return symbol->value.integer != 0;
    case SQeltSymbol::Double:
        return *symbol->value.real != 0.0;
    case SQeltSymbol::Object:
        return symbol->value.object != nullptr;
    case SQeltSymbol::String:
        return !symbol->value.string->isEmpty();
    case SQeltSymbol::Table:
        return symbol->value.table != nullptr;
    default:
        return false;
    }
}

int TQeltSymbolTable::toInt(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    if (!symbol)
        return 0;
    switch (symbol->type) {
    case SQeltSymbol::Bool:
        return symbol->value.boolean ? 1 : 0;
    case SQeltSymbol::Int:
        return symbol->value.integer;
    case SQeltSymbol::Double:
        return truncated(*symbol->value.real);
    case SQeltSymbol::String:
        return symbol->value.string->toInt(nullptr, 10);
    default:
        return 0;
    }
}

double TQeltSymbolTable::toDouble(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    if (!symbol)
        return 0.0;
    switch (symbol->type) {
    case SQeltSymbol::Bool:
        return symbol->value.boolean ? 1.0 : 0.0;
    case SQeltSymbol::Int:
        return symbol->value.integer;
    case SQeltSymbol::Double:
        return *symbol->value.real;
    case SQeltSymbol::String:
        return symbol->value.string->toDouble();
    default:
        return 0.0;
    }
}

QString TQeltSymbolTable::toString(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    if (!symbol)
        return QString();
    switch (symbol->type) {
    case SQeltSymbol::Bool:
        return symbol->value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case SQeltSymbol::Int:
        return QString::number(symbol->value.integer);
    case SQeltSymbol::Double:
        return QString::number(*symbol->value.real, 'g', 6);
    case SQeltSymbol::Object:
        return QStringLiteral("QObject instance at %1").arg(quintptr(symbol->value.object), 16, 16, QLatin1Char(' '));
    case SQeltSymbol::String:
        return *symbol->value.string;
    case SQeltSymbol::Table:
        return QStringLiteral("Symbol Table");
    default:
        return QString();
    }
}

QObject* TQeltSymbolTable::toObject(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    return symbol && symbol->type == SQeltSymbol::Object ? symbol->value.object : nullptr;
}

void* TQeltSymbolTable::toPointer(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    return symbol && symbol->type == SQeltSymbol::Pointer ? symbol->value.pointer : nullptr;
}

TQeltSymbolTable* TQeltSymbolTable::toTable(const QString& name) const
{
    const SQeltSymbol* symbol = find(name);
    return symbol && symbol->type == SQeltSymbol::Table ? symbol->value.table : nullptr;
}

void TQeltSymbolTable::merge(const TQeltSymbolTable& other)
{
    if (&other == this)
        return;
    // Walk a private copy: storing here may release the other table (when
    // only this one holds it) or change it (when a dotted key leads into it).
    const TQeltSymbolTable source(other);
    for (auto it = source.begin(); it != source.end(); ++it) {
        const QString& key = it.key();
        const SQeltSymbol& symbol = it.value();
        switch (symbol.type) {
        case SQeltSymbol::Defined:
            define(key);
            break;
        case SQeltSymbol::Bool:
            setBool(key, symbol.value.boolean);
            break;
        case SQeltSymbol::Int:
            setInt(key, symbol.value.integer);
            break;
        case SQeltSymbol::Double:
            setDouble(key, *symbol.value.real);
            break;
        case SQeltSymbol::Object:
            setObject(key, symbol.value.object);
            break;
        case SQeltSymbol::Pointer:
            setPointer(key, symbol.value.pointer);
            break;
        case SQeltSymbol::String:
            setString(key, *symbol.value.string);
            break;
        case SQeltSymbol::Table:
            setTable(key, symbol.value.table);
            break;
        default:
            break;
        }
    }
}

void TQeltSymbolTable::remove(const QString& name)
{
    const SResolution resolution = resolve(name);
    if (resolution.resolved && resolution.symbol)
        resolution.owner->eraseEntry(resolution.leaf);
}

void TQeltSymbolTable::clear()
{
    // Take the entries out first, so that a nested table released below
    // never sees this table half cleared.
    Entries entries;
    entries.swap(fEntries);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        release(it.value());
}

void TQeltSymbolTable::ref()
{
    ++fRefCount;
}

void TQeltSymbolTable::deref()
{
    if (--fRefCount == 0)
        delete this;
}

TQeltSymbolTable::SResolution TQeltSymbolTable::resolve(const QString& name) const
{
    SResolution resolution;
    const QStringList parts = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return resolution;
    const TQeltSymbolTable* current = this;
    auto found = current->fEntries.constFind(parts.first());
    if (found == current->fEntries.constEnd())
        return resolution;
    const SQeltSymbol* symbol = &found.value();
    qsizetype index = 0;
    while (symbol && symbol->type == SQeltSymbol::Table && symbol->value.table && parts.size() - index >= 2) {
        current = symbol->value.table;
        ++index;
        found = current->fEntries.constFind(parts.at(index));
        symbol = found == current->fEntries.constEnd() ? nullptr : &found.value();
    }
    if (parts.size() - index != 1)
        return resolution;
    resolution.resolved = true;
    resolution.owner = const_cast<TQeltSymbolTable*>(current);
    resolution.leaf = parts.at(index);
    resolution.symbol = symbol;
    return resolution;
}

const SQeltSymbol* TQeltSymbolTable::find(const QString& name) const
{
    return resolve(name).symbol;
}

void TQeltSymbolTable::store(const QString& name, const SQeltSymbol& symbol)
{
    const SResolution resolution = resolve(name);
    if (resolution.resolved && resolution.owner != this) {
        resolution.owner->store(resolution.leaf, symbol);
        return;
    }
    const QString key = resolution.resolved ? resolution.leaf : name;
    eraseEntry(key);
    fEntries.insert(key, symbol);
}

void TQeltSymbolTable::eraseEntry(const QString& key)
{
    auto found = fEntries.find(key);
    if (found == fEntries.end())
        return;
    // Erase before releasing: releasing a nested table may run its destructor.
    SQeltSymbol old = found.value();
    fEntries.erase(found);
    release(old);
}

SQeltSymbol TQeltSymbolTable::copyOf(const SQeltSymbol& symbol)
{
    SQeltSymbol copy = symbol;
    switch (symbol.type) {
    case SQeltSymbol::Double:
        copy.value.real = new double(*symbol.value.real);
        break;
    case SQeltSymbol::String:
        copy.value.string = new QString(*symbol.value.string);
        break;
    case SQeltSymbol::Table:
        if (symbol.value.table)
            symbol.value.table->ref();
        break;
    default:
        break;
    }
    return copy;
}

void TQeltSymbolTable::release(SQeltSymbol& symbol)
{
    switch (symbol.type) {
    case SQeltSymbol::Double:
        delete symbol.value.real;
        break;
    case SQeltSymbol::String:
        delete symbol.value.string;
        break;
    case SQeltSymbol::Table:
        if (symbol.value.table)
            symbol.value.table->deref();
        break;
    default:
        return;
    }
    symbol.value.pointer = nullptr;
    symbol.type = SQeltSymbol::Defined;
}
