#include "qeltsubstitution.h"

#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpluginbase.h"
#include "qeltxmlnode.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>

namespace {

// Bounds of one substitution, so that values which refer to each other in a
// tree ({a} = "{b}{b}", {b} = "{c}{c}", ...) cannot make a text explode.
constexpr int kMaxReplacements = 1000;
constexpr qsizetype kMaxGrowth = qsizetype(1) << 20; // characters beyond the original text

using TNameCharTest = bool (*)(QChar);
using TLookup = std::function<QString(const QString&)>;

bool isPlainNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'-' || u == u'_';
}

bool isXmlNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return isPlainNameChar(c) || u == u'=' || u == u'.' || u == u'(' || u == u')';
}

QString reversed(const QString& text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

// One value being expanded: its name, and how many characters of the
// unscanned text lie behind its end.
struct SExpansion {
    QString name;
    qsizetype tail;
};

// Scans the text once from the left. The unscanned rest is kept reversed, so
// that inserting a value in front of it and consuming its first character
// both cost nothing beyond the characters involved.
class TSubstitution {
public:
    TSubstitution(const QString& text, TNameCharTest isNameChar, const TLookup& lookup)
        : fRest(reversed(text))
        , fLimit(text.size() + kMaxGrowth)
        , fIsNameChar(isNameChar)
        , fLookup(lookup)
    {
        fOut.reserve(text.size());
    }

    // Answers whether any placeholder was replaced; the result is then in text().
    bool run()
    {
        while (!fRest.isEmpty()) {
            leaveFinishedExpansions();
            const qsizetype nameLength = placeholderNameLength();
            if (nameLength == 0) {
                consume(1);
                continue;
            }
            const QString name = nameAtFront(nameLength);
            if (fActiveCount.value(name) > 0) {
                consume(nameLength + 2); // met again inside its own expansion
                continue;
            }
            if (fReplacements >= kMaxReplacements) {
                stop();
                break;
            }
            const QString value = fLookup(name);
            if (value.isNull()) {
                consume(nameLength + 2);
                continue;
            }
            if (fOut.size() + fRest.size() - (nameLength + 2) + value.size() > fLimit) {
                stop();
                break;
            }
            replace(name, nameLength + 2, value);
        }
        return fReplacements > 0;
    }

    QString text() const { return fOut; }

private:
    QChar at(qsizetype fromFront) const { return fRest.at(fRest.size() - 1 - fromFront); }

    // The length of the name when the rest starts with a placeholder, else 0.
    qsizetype placeholderNameLength() const
    {
        if (at(0) != u'{')
            return 0;
        qsizetype length = 0;
        while (length + 1 < fRest.size() && fIsNameChar(at(length + 1)))
            ++length;
        if (length == 0 || length + 1 >= fRest.size() || at(length + 1) != u'}')
            return 0;
        return length;
    }

    QString nameAtFront(qsizetype length) const
    {
        QString name;
        name.reserve(length);
        for (qsizetype i = 1; i <= length; ++i)
            name.append(at(i));
        return name;
    }

    void consume(qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            fOut.append(at(i));
        fRest.chop(count);
    }

    void replace(const QString& name, qsizetype placeholderLength, const QString& value)
    {
        fRest.chop(placeholderLength);
        const qsizetype tail = fRest.size();
        // An enclosing value that ended inside the placeholder now ends with this one.
        for (SExpansion& expansion : fActive)
            expansion.tail = qMin(expansion.tail, tail);
        fActive.append({name, tail});
        ++fActiveCount[name];
        fRest.append(reversed(value));
        ++fReplacements;
    }

    void leaveFinishedExpansions()
    {
        while (!fActive.isEmpty() && fActive.last().tail >= fRest.size()) {
            --fActiveCount[fActive.last().name];
            fActive.removeLast();
        }
    }

    void stop()
    {
        qeltError(QStringLiteral("placeholder expansion stopped after %1 replacements; the rest of the text stays as written")
                      .arg(fReplacements));
        fOut.append(reversed(fRest));
        fRest.clear();
    }

    QString fOut;
    QString fRest;
    const qsizetype fLimit;
    TNameCharTest fIsNameChar;
    const TLookup& fLookup;
    QList<SExpansion> fActive;
    QHash<QString, int> fActiveCount;
    int fReplacements = 0;
};

QString substitute(const QString& text, TNameCharTest isNameChar, const TLookup& lookup)
{
    if (!text.contains(u'{'))
        return text;
    TSubstitution substitution(text, isNameChar, lookup);
    return substitution.run() ? substitution.text() : text;
}

} // namespace

QString qeltLookupScoped(const QString& name, TQeltPluginBase* scope, bool recursive)
{
    if (!scope)
        return qeltLookupString(name);
    QString value = scope->lookupString(name);
    if (!recursive)
        return value;
    for (QObject* ancestor = scope->parent(); value.isEmpty() && ancestor; ancestor = ancestor->parent()) {
        const auto* base = qobject_cast<const TQeltPluginBase*>(ancestor);
        if (!base)
            break;
        value = base->lookupString(name);
    }
    if (value.isEmpty())
        value = qeltLookupString(name);
    return value;
}

QString qeltSubstitute(const QString& text, TQeltPluginBase* scope, bool recursive)
{
    return substitute(text, isPlainNameChar,
                      [&](const QString& name) { return qeltLookupScoped(name, scope, recursive); });
}

QString qeltLookupXml(const QString& name, TQeltXmlNode* node, bool recursive)
{
    const QString locale = qeltLocale();
    QString value;
    // Walks up instead of calling itself, so a deep document cannot exhaust the stack.
    for (TQeltXmlNode* current = node ? node : TQeltXmlNode::nullNode();;) {
        qeltDebug(QStringLiteral("looking for substitution: %1 (in locale %2)").arg(name, locale));
        value = current->localizedText(name, locale);
        if (value.isEmpty())
            value = current->attribute(name);
        if (!value.isEmpty() || !recursive || current->parent()->isNull())
            break;
        current = current->parent();
    }
    qeltDebug(QStringLiteral(" --- Found: %1").arg(value));
    return value;
}

QString qeltSubstituteXml(const QString& text, TQeltXmlNode* node, TQeltPluginBase* scope, bool recursive)
{
    const bool hasNode = node && node->isValid();
    return substitute(text, isXmlNameChar, [&](const QString& name) {
        QString value;
        if (hasNode)
            value = qeltLookupXml(name, node, recursive);
        if (value.isEmpty() && scope)
            value = qeltLookupScoped(name, scope, recursive);
        return value;
    });
}

QString qeltElementText(const QString& path, TQeltXmlNode* node, TQeltPluginBase* scope)
{
    if (!node || node->isNull())
        return QString();
    TQeltXmlNode* element = node->find(path);
    if (element->isNull())
        return QString();
    return qeltSubstituteXml(element->text(), element->parent(), scope, true);
}

QString qeltNormalizeWhiteSpace(const QString& text, int flags)
{
    if (flags & QeltRemoveWhiteSpace) {
        QString result = text;
        result.removeIf([](QChar c) { return c.isSpace(); });
        return result;
    }
    if (flags & QeltSimplifyWhiteSpace)
        return text.simplified();
    return text;
}
