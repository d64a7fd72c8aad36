#pragma once

// Texts turned into standard strings for comparisons, so that a failure
// shows them readably.
#include <QString>
#include <QStringList>

#include <string>

inline std::string str(const QString& text)
{
    return text.toStdString();
}

// One line per item.
inline std::string str(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}
