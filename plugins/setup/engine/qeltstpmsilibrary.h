#pragma once

#include "msiquery.h"
#include "qeltstpmsibase.h"

#include <QString>

// The process's msi.dll, loaded by name on first use. Every Windows
// Installer function is looked up by its export name on each call, so a
// library replaced and reloaded (the installer-runtime kind does so) is
// always the one called. A function that cannot be found logs why and
// answers a fixed result, so that setup runs on machines without a usable
// Windows Installer.
class TStpMsiLibrary : public TStpMsiBase {
    Q_OBJECT
public:
    // An empty path names "msi.dll".
    explicit TStpMsiLibrary(const QString& path = QString());
    // Unloads the library.
    ~TStpMsiLibrary() override;

    bool isLoaded() const { return fhModule != nullptr; }
    QString path() const { return fPath; }

    TStpMsiLibrary* library() override;
    // Loads the library unless it is loaded; emits opened() also after a failed attempt.
    void open() override;
    // Emits closing() and unloads the library when it is loaded.
    void close() override;
    // Unloads, takes path and loads again.
    void reload(const QString& path);
    // Loads the library when needed and answers the export name, or 0.
    FARPROC resolve(const QString& name);

    // The exports; each answers the fixed result of its comment when it cannot be resolved.
    UINT MsiGetSummaryInformationW(MSIHANDLE database, LPCWSTR databasePath, UINT updateCount,
                                   MSIHANDLE* summaryInfo); // 1626
    UINT MsiSummaryInfoGetPropertyW(MSIHANDLE summaryInfo, UINT property, PUINT dataType, LPINT integer,
                                    FILETIME* fileTime, LPWSTR value, LPDWORD length); // 1626
    UINT MsiSummaryInfoPersist(MSIHANDLE summaryInfo); // 1626
    UINT MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* database); // 1626
    UINT MsiFormatRecordW(MSIHANDLE install, MSIHANDLE record, LPWSTR result, LPDWORD length); // 1626
    MSIHANDLE MsiGetLastErrorRecord(); // 0
    MSIDBSTATE MsiGetDatabaseState(MSIHANDLE database); // MSIDBSTATE_ERROR
    UINT MsiDatabaseOpenViewW(MSIHANDLE database, LPCWSTR query, MSIHANDLE* view); // 1626
    UINT MsiViewExecute(MSIHANDLE view, MSIHANDLE parameters); // 1626
    UINT MsiViewFetch(MSIHANDLE view, MSIHANDLE* record); // 1626
    UINT MsiViewClose(MSIHANDLE view); // 1626
    UINT MsiRecordGetStringW(MSIHANDLE record, UINT field, LPWSTR value, LPDWORD length); // 1626
    UINT MsiRecordClearData(MSIHANDLE record); // 1626
    UINT MsiCloseHandle(MSIHANDLE handle); // 1626
    UINT MsiCloseAllHandles(); // 1626
    INSTALLUILEVEL MsiSetInternalUI(INSTALLUILEVEL level, HWND* window); // INSTALLUILEVEL_NOCHANGE
    INSTALLSTATE MsiQueryProductStateW(LPCWSTR product); // INSTALLSTATE_UNKNOWN
    UINT MsiOpenProductW(LPCWSTR product, MSIHANDLE* handle); // 1626
    UINT MsiGetProductPropertyW(MSIHANDLE product, LPCWSTR property, LPWSTR value, LPDWORD length); // 1626
    INSTALLUI_HANDLERW MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter,
                                         LPVOID context); // no handler
    UINT MsiEnableLogW(DWORD logMode, LPCWSTR logFile, DWORD logAttributes); // 1626
    UINT MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine); // 1626
    UINT MsiApplyPatchW(LPCWSTR patchPackage, LPCWSTR installPackage, INSTALLTYPE installType,
                        LPCWSTR commandLine); // 1626

signals:
    void closing();
    void opened();

private:
    template <typename Function, typename Result, typename... Arguments>
    Result call(const char* name, Result fallback, Arguments... arguments);

    HMODULE fhModule = nullptr;
    QString fPath;
};

// The library object of the process, created on the first call; every call
// adds a reference that the caller gives back with deref() when it lets go.
// The process's own first reference is never given back.
TStpMsiLibrary* stpMsiLibrary();
