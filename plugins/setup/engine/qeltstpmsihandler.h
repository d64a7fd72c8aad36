#pragma once

#include "msi.h"
#include "qeltstphandler.h"
#include "qeltsymboltable.h"
#include "winreg.h"

#include <QString>

class TStpMsiDatabase;
class TStpMsiLibrary;
class TRegKey;

// The kind "msi": a component whose installer is a Windows Installer
// package or patch. Its status comes from the package's own properties
// compared with what Windows Installer recorded of the installed product;
// its install runs through msi.dll with the wizard following the progress
// and, through the progress callback, able to cancel.
class TStpMsiHandler : public TStpHandler {
    Q_OBJECT
public:
    // Takes the package beside the program (<installer>) as its database; nothing is read yet.
    TStpMsiHandler(TQeltXmlNode* component, TStpManager* manager);
    ~TStpMsiHandler() override;

    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    static void registerHandler();

    // Worked out again on every call: 0 not installed, 1 install (older
    // version, or nothing to compare), 4 up to date or held, 5 refused.
    STP::eStatus status() override;
    // 100: a package is the bulk of the progress total.
    int progressWeight() override;
    // The package's Property table with its summary properties over it; read once.
    void loadProperties();
    // Looks the product up in the Uninstall key (by code, else by name) and
    // the installer's UserData, and merges the properties of the package it
    // keeps of that product into out. False when none is found.
    bool findInstalled(const QString& productCode, const QString& productName, TQeltSymbolTable& out);
    // "msiexec /X {code}" of the last status check; nothing in the system calls it.
    QString uninstallCommand() const { return fUninstallCommand; }

    // The Windows Installer progress callback; context is the handler.
    static INT externalUiHandler(LPVOID context, UINT messageType, LPCWSTR message);
    // The fields "n: value" of a progress record into fields[n - 1]; false
    // for a record without fields or naming a field past count.
    static bool parseProgressRecord(const QString& text, int* fields, int count);

public slots:
    // Installs or patches; 4 on result 0 or 3010 (the latter asks for a
    // restart), else 5 with the result's text as a fatal message.
    bool setup() override;
    bool remove() override;
    // A running install is stopped through the progress callback only.
    void abort() override;
    virtual int msiFatalExit(const QString& message, int flags);
    virtual int msiError(const QString& message, int flags);
    virtual int msiWarning(const QString& message, int flags);
    virtual int msiUser(const QString& message);
    virtual int msiInfo(const QString& message);
    virtual int msiFilesInUse(const QString& message);
    virtual int msiResolveSource(const QString& message);
    virtual int msiOutOfDiskSpace(const QString& message);
    virtual int msiActionStart(const QString& message);
    virtual int msiActionData(const QString& message);
    virtual int msiProgress(const QString& message);
    virtual int msiCommonData(const QString& message);
    virtual int msiInitialize();
    virtual int msiTerminate();
    virtual int msiShowDialog();
    // Dispatches a message on its kind, the top 8 bits of type.
    virtual int msiMessage(unsigned int type, const QString& msg);

private:
    STP::eStatus decideOnVersions(const QString& productCode, const TQeltSymbolTable& installed);
    QString installedVersion(const QString& productCode, const TQeltSymbolTable& installed);
    bool findUninstallString(TRegKey& uninstall, const QString& productCode, const QString& productName,
                             QString& uninstallString);
    bool searchUserData(TRegKey& userData, const QString& uninstallString, TQeltSymbolTable& out);
    bool searchProducts(TRegKey& products, const QString& uninstallString, TQeltSymbolTable& out);
    bool readLocalPackage(TRegKey& product, const QString& uninstallString, TQeltSymbolTable& out);
    REGSAM registryView();
    void useLocatedPackage();
    void resetProgress();
    UINT runInstaller(const QString& type, const QString& installer, const QString& commandLine);
    bool finish(const QString& installer, UINT result);
    QString masked(const QString& commandLine);

    bool fForward = true;
    bool fScriptPhase = false;
    bool fActionDataSteps = false;
    int fTotal = 100;
    int fPosition = 0;
    int fStep = 1;
    TQeltSymbolTable fProperties;
    TStpMsiDatabase* fDatabase = nullptr;
    QString fUninstallCommand;
    TStpMsiLibrary* fLibrary = nullptr;
    QString fName;
};

// The first three dot-separated numbers of text; missing or non-numeric
// pieces count 0. False when the first piece is not a number.
bool SplitVersion(const QString& text, int& major, int& minor, int& point);
// -1, 0 or 1 as the installed version is older, the same or newer than the
// package's, passing over the fields asked; -100 when either is invalid.
int CompareVersions(const QString& installed, const QString& package, bool ignorePoint, bool ignoreMinor);
