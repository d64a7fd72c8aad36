#pragma once

#include "qeltfilelocator.h"

#include <QString>
#include <QStringList>

// The executable a locator searches; kind and extra text are handed to every
// executable found.
struct SQeltExecutableSpec {
    QString name;
    QString kind;
    QString extra;
};

// Searches an executable by name, first (when asked to) in the App Paths
// registry key, then in every directory of the search path with each of the
// extensions ".exe", ".com", ".cmd", ".bat", ".pl" and none, following
// symbolic links. Every hit is kept, in the order found; a hit on this host
// is a regular file with its execute permission.
class TQeltExecutableLocator : public TQeltFileLocator {
    Q_OBJECT
public:
    // Searches name without a kind or extra text; the search path is empty
    // (the first search takes PATH) and App Paths are not consulted.
    TQeltExecutableLocator(TQeltFileList* list, const QString& name, QObject* parent = nullptr);

    SQeltExecutableSpec spec() const { return fSpec; }
    void setSpec(const SQeltExecutableSpec& spec) { fSpec = spec; }
    QString name() const { return fSpec.name; }

    // Directories separated by the host's list separator (":"); an empty
    // entry is the current directory.
    QString searchPath() const { return fSearchPath; }
    void setSearchPath(const QString& path) { fSearchPath = path; }
    void setSearchPath(const QStringList& directories);

    // Whether the App Paths key of the machine is searched first.
    bool useAppPaths() const { return fUseAppPaths; }
    void setUseAppPaths(bool use) { fUseAppPaths = use; }

public slots:
    // Adds every hit to the list and answers how many the list accepted.
    int search() override;

protected:
    // Hands the searched executable's non-empty kind and extra text on.
    void found(TQeltFile* file) override;

private:
    int searchAppPaths(const QStringList& extensions);
    int searchDirectory(const QString& directory, const QStringList& extensions);
    // The candidate's final target, following links until one repeats.
    static QString resolveLinks(const QString& candidate);
    int accept(const QString& path, bool withIcon);

    SQeltExecutableSpec fSpec;
    QString fSearchPath;
    bool fUseAppPaths = false;
};
