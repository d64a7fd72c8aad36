#pragma once

#include <QString>
#include <QStringList>

// The program's arguments: an argument that starts with "-" and holds the
// letter "p" assigns name=value to a global string symbol for this run (the
// pair follows the "p" or is the next argument); an argument without a
// leading "-" is kept; every other dash argument is ignored.
class TQeltCommandLine {
public:
    // Parses argv[1] to argv[argc - 1]; the program name is skipped.
    TQeltCommandLine(int argc, char** argv);
    // Parses every element, the first included.
    explicit TQeltCommandLine(const QStringList& arguments);

    // The number of kept arguments.
    int count() const { return int(fArguments.size()); }
    // The kept argument at position i, or a null string when there is none.
    QString at(int i) const;
    QStringList arguments() const { return fArguments; }

    // Each call starts afresh in the normal state and appends to the kept arguments.
    void parse(int argc, char** argv);
    void parse(const QStringList& arguments);
    // Applies one assignment "name=value" found anywhere in the text; a text
    // without one does nothing.
    void setParameter(const QString& text);

private:
    QStringList fArguments;
};
