#include "msicommandline.h"

namespace qeltmsi {

namespace {

// Reads the value that starts at pos, up to white space outside quotes.
bool readValue(const QString& text, int& pos, QString& value)
{
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            if (quoted && pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('"')) {
                value += c;
                ++pos;
            } else {
                quoted = !quoted;
            }
        } else if (c.isSpace() && !quoted) {
            break;
        } else {
            value += c;
        }
    }
    return !quoted;
}

} // namespace

bool parseCommandLine(const QString& text, QMap<QString, QString>& properties)
{
    int pos = 0;
    while (pos < text.size()) {
        if (text.at(pos).isSpace()) {
            ++pos;
            continue;
        }
        const int equals = text.indexOf(QLatin1Char('='), pos);
        if (equals < 0)
            return false;
        const QString name = text.mid(pos, equals - pos);
        if (name.isEmpty() || name.contains(QLatin1Char('"')) || std::any_of(name.begin(), name.end(),
                                                                              [](QChar c) { return c.isSpace(); }))
            return false;
        pos = equals + 1;
        QString value;
        if (!readValue(text, pos, value))
            return false;
        properties.insert(name, value);
    }
    return true;
}

} // namespace qeltmsi
