// links: qeltbase
// The encoded form of string lists: decoding any text ends and never fails,
// and a list without empty items comes back from its encoded form unchanged.
#include "qeltglobals.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qeltDecodeList(text);
    const QStringList items = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (qeltDecodeList(qeltEncodeList(items)) != items)
        abort();
    return 0;
}
