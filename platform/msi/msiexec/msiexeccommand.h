#pragma once

// What an msiexec command line asks for.

#include <QString>
#include <QStringList>

struct TMsiExecCommand {
    enum Action { NoAction, Install, Uninstall, Patch };
    enum Quiet { Full, Reduced, Basic, None };

    Action action = NoAction;
    Quiet quiet = Full;
    // The package, patch or product code.
    QString target;
    // PROP=value settings for the install call, values quoted where needed.
    QString properties;

    // False for an unknown option, an option without its value, two actions
    // or none, or a stray argument: Windows answers ERROR_INVALID_COMMAND_LINE.
    bool parse(const QStringList& arguments);

private:
    bool takeAction(Action kind, const QString& value);
    bool takeOption(const QString& option, const QStringList& arguments, int& index);
    void addProperty(const QString& setting);
};
