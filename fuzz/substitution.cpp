// links: qeltbase qeltxml
// Placeholder substitution of configuration texts: the first line is the
// text, every further line "name=value" an attribute of the node that fills
// it. Whatever the values do to each other, the substitution ends, a node
// without values leaves the text as it is, and the result never grows beyond
// the fixed bound.
#include "qeltlocale.h"
#include "qeltsubstitution.h"
#include "qeltxmlelement.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Keeps the locale lookup away from the settings store.
    qeltSetLocale(QStringLiteral("en_US"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString text = lines.takeFirst();

    TQeltXmlElement node(nullptr, QStringLiteral("page"));
    const QString unchanged = qeltSubstituteXml(text, &node, nullptr, true);
    if (unchanged != text || unchanged.isNull() != text.isNull())
        abort();

    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            node.setAttribute(line.left(equals), line.mid(equals + 1));
    }
    const QString result = qeltSubstituteXml(text, &node, nullptr, true);
    if (result.size() > text.size() + (qsizetype(1) << 20))
        abort();
    return 0;
}
