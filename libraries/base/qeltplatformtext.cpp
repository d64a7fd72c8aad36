// The text helpers of qeltplatform.h.

#include "qeltplatform.h"

#include <cmath>
#include <limits>

namespace {

bool breaksLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Separator_Line || category == QChar::Separator_Paragraph
           || category == QChar::Other_Control;
}

} // namespace

QString qeltWordWrap(const QString& text, unsigned width)
{
    QString result;
    QString word;
    qint64 lineLength = 0;
    for (QChar c : text) {
        if (c.category() == QChar::Separator_Space) {
            if (word.size() + lineLength < qint64(width)) {
                lineLength += word.size() + 1;
            } else {
                result += '\n';
                lineLength = word.size() + 1;
            }
            result += word;
            result += c;
            word.clear();
        } else if (breaksLine(c)) {
            result += word;
            word.clear();
            result += '\n';
            lineLength = 0;
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) {
        if (word.size() + lineLength >= qint64(width))
            result += '\n';
        result += word;
    }
    return result;
}

QString qeltByteCountText(double bytes)
{
    // Converting a value outside the 64-bit range is undefined, so it is held at the range's ends.
    constexpr double limit = 9223372036854775808.0;
    qint64 count = 0;
    if (std::isnan(bytes))
        count = 0;
    else if (bytes >= limit)
        count = std::numeric_limits<qint64>::max();
    else if (bytes <= -limit)
        count = std::numeric_limits<qint64>::min();
    else
        count = static_cast<qint64>(bytes);
    return QString("%1 bytes").arg(count);
}
