#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLibrary;
class TQeltPluginManager;
class TQeltXmlNode;

// The entry point every plug-in library exports as extern "C"
// qelt_plugin_init: it creates the library's plug-ins with the manager as
// parent. pluginElement is the descriptor's <plugin> element, or null when
// the library was loaded without a descriptor.
using TQeltPluginInitFunction = bool (*)(TQeltPluginManager* manager, TQeltXmlNode* pluginElement);

// One plug-in library (kfw_<name>.so) with its optional descriptor
// (kfw_<name>.xml), whose "driver" attribute may name another library to load.
//
// The program may run with administrator rights, so nothing is ever taken
// from the working directory: a relative or bare name is looked for only in
// the absolute search paths given to the constructor, and the toolkit's
// loader is only ever given an absolute path.
class TQeltPluginLibrary : public QObject {
    Q_OBJECT
public:
    // What a plug-in library's file name ends with on this platform.
    static const QLatin1String librarySuffix;

    // path: a plug-in name, a descriptor or a library file. searchPaths are
    // the directories searched for relative names (the relative ones are
    // ignored); by default the toolkit's library paths.
    explicit TQeltPluginLibrary(const QString& path, const QStringList& searchPaths = defaultSearchPaths());
    // Unloads the library unless an entry point of its file has run (through
    // this or any other library object): objects it created may outlive this
    // object and still need its code.
    ~TQeltPluginLibrary() override;

    // The address of an exported symbol; null before load().
    virtual void* resolve(const char* symbol);
    // Reads the descriptor the first time, then loads the library; false when
    // no library file is found or it does not load.
    virtual bool load();
    // False before load(), and once an entry point of the file has run (the library is kept).
    virtual bool unload();

    bool isLoaded() const;
    bool autoUnload() const;
    void setAutoUnload(bool autoUnload);
    // The loaded file's path; null before load().
    QString library() const;

    // Reads the descriptor when the name is a plug-in name or a descriptor;
    // false for a library file, or when the descriptor is missing or unusable.
    bool configure();
    // Finds and parses the descriptor and applies its driver; false when it
    // is not found, has no <plugin> element, or names a driver not found.
    bool readConfig();
    // Calls the entry point with the manager; false when there is none.
    bool init(TQeltPluginManager* manager);

    // The descriptor's <plugin> element; owned, null without one.
    TQeltXmlNode* configNode() const { return fConfig; }
    // "%1::%2" of the descriptor's and the library's name: the manager keeps
    // one library per key.
    QString key() const;
    // The descriptor's file name up to its first ".".
    QString configBaseName() const;
    // The translation modules of the descriptor and the driver, or of the
    // library name alone.
    QStringList translationModules() const;
    QString libraryName() const { return fLibraryName; }
    QString configName() const { return fConfigName; }

    static QStringList defaultSearchPaths();

private:
    // The absolute path of an existing file for name in the search paths
    // (an absolute name is taken as it is); null when there is none.
    QString locate(const QString& name) const;
    bool parseConfig(const QString& file);

    QLibrary* fLibrary = nullptr;
    TQeltXmlNode* fConfig = nullptr;
    QString fLibraryName;
    QString fConfigName;
    QStringList fSearchPaths;
    bool fConfigured = false;
    bool fAutoUnload = true;
};
