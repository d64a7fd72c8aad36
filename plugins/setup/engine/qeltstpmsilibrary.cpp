#include "qeltstpmsilibrary.h"

#include "library.h"
#include "qeltlog.h"
#include "winstring.h"

namespace {

TStpMsiLibrary* processLibrary = nullptr;

} // namespace

TStpMsiLibrary* stpMsiLibrary()
{
    if (!processLibrary)
        processLibrary = new TStpMsiLibrary();
    processLibrary->ref();
    return processLibrary;
}

TStpMsiLibrary::TStpMsiLibrary(const QString& path)
    : TStpMsiBase(nullptr), fPath(path.isEmpty() ? QStringLiteral("msi.dll") : path)
{
}

TStpMsiLibrary::~TStpMsiLibrary()
{
    close();
    // Released one reference too many: the next stpMsiLibrary() makes a new
    // object instead of handing out a deleted one.
    if (processLibrary == this)
        processLibrary = nullptr;
}

TStpMsiLibrary* TStpMsiLibrary::library()
{
    return this;
}

void TStpMsiLibrary::open()
{
    if (isLoaded())
        return;
    fhModule = LoadLibraryW(qeltwin::wide(fPath));
    if (!fhModule)
        qeltError(QStringLiteral("could not load library %1").arg(fPath));
    emit opened();
}

void TStpMsiLibrary::close()
{
    if (!isLoaded())
        return;
    emit closing();
    if (FreeLibrary(fhModule))
        fhModule = nullptr;
    else
        qeltError(QStringLiteral("Could not unload library %1").arg(fPath));
}

void TStpMsiLibrary::reload(const QString& path)
{
    close();
    fPath = path;
    open();
}

FARPROC TStpMsiLibrary::resolve(const QString& name)
{
    open();
    if (!isLoaded())
        return nullptr;
    return GetProcAddress(fhModule, name.toLatin1().constData());
}

template <typename Function, typename Result, typename... Arguments>
Result TStpMsiLibrary::call(const char* name, Result fallback, Arguments... arguments)
{
    // Through an object pointer: the exports' own types are not FARPROC's.
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(resolve(QString::fromLatin1(name))));
    if (!function) {
        qeltError(
            QStringLiteral("Could not resolve function: %1 in library: %2").arg(QString::fromLatin1(name), fPath));
        return fallback;
    }
    return function(arguments...);
}

// Each export through its own declared type, so that a change of a
// signature in the header cannot go unnoticed here.
#define QELT_MSI_CALL(name, fallback, ...) call<decltype(&::name)>(#name, fallback, __VA_ARGS__)

namespace {

constexpr UINT notCalled = ERROR_FUNCTION_NOT_CALLED;

} // namespace

UINT TStpMsiLibrary::MsiGetSummaryInformationW(MSIHANDLE database, LPCWSTR databasePath, UINT updateCount,
                                               MSIHANDLE* summaryInfo)
{
    return QELT_MSI_CALL(MsiGetSummaryInformationW, notCalled, database, databasePath, updateCount, summaryInfo);
}

UINT TStpMsiLibrary::MsiSummaryInfoGetPropertyW(MSIHANDLE summaryInfo, UINT property, PUINT dataType, LPINT integer,
                                                FILETIME* fileTime, LPWSTR value, LPDWORD length)
{
    return QELT_MSI_CALL(MsiSummaryInfoGetPropertyW, notCalled, summaryInfo, property, dataType, integer, fileTime,
                         value, length);
}

UINT TStpMsiLibrary::MsiSummaryInfoPersist(MSIHANDLE summaryInfo)
{
    return QELT_MSI_CALL(MsiSummaryInfoPersist, notCalled, summaryInfo);
}

UINT TStpMsiLibrary::MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* database)
{
    return QELT_MSI_CALL(MsiOpenDatabaseW, notCalled, databasePath, persist, database);
}

UINT TStpMsiLibrary::MsiFormatRecordW(MSIHANDLE install, MSIHANDLE record, LPWSTR result, LPDWORD length)
{
    return QELT_MSI_CALL(MsiFormatRecordW, notCalled, install, record, result, length);
}

MSIHANDLE TStpMsiLibrary::MsiGetLastErrorRecord()
{
    return call<decltype(&::MsiGetLastErrorRecord)>("MsiGetLastErrorRecord", MSIHANDLE(0));
}

MSIDBSTATE TStpMsiLibrary::MsiGetDatabaseState(MSIHANDLE database)
{
    return QELT_MSI_CALL(MsiGetDatabaseState, MSIDBSTATE_ERROR, database);
}

UINT TStpMsiLibrary::MsiDatabaseOpenViewW(MSIHANDLE database, LPCWSTR query, MSIHANDLE* view)
{
    return QELT_MSI_CALL(MsiDatabaseOpenViewW, notCalled, database, query, view);
}

UINT TStpMsiLibrary::MsiViewExecute(MSIHANDLE view, MSIHANDLE parameters)
{
    return QELT_MSI_CALL(MsiViewExecute, notCalled, view, parameters);
}

UINT TStpMsiLibrary::MsiViewFetch(MSIHANDLE view, MSIHANDLE* record)
{
    return QELT_MSI_CALL(MsiViewFetch, notCalled, view, record);
}

UINT TStpMsiLibrary::MsiViewClose(MSIHANDLE view)
{
    return QELT_MSI_CALL(MsiViewClose, notCalled, view);
}

UINT TStpMsiLibrary::MsiRecordGetStringW(MSIHANDLE record, UINT field, LPWSTR value, LPDWORD length)
{
    return QELT_MSI_CALL(MsiRecordGetStringW, notCalled, record, field, value, length);
}

UINT TStpMsiLibrary::MsiRecordClearData(MSIHANDLE record)
{
    return QELT_MSI_CALL(MsiRecordClearData, notCalled, record);
}

UINT TStpMsiLibrary::MsiCloseHandle(MSIHANDLE handle)
{
    return QELT_MSI_CALL(MsiCloseHandle, notCalled, handle);
}

UINT TStpMsiLibrary::MsiCloseAllHandles()
{
    return call<decltype(&::MsiCloseAllHandles)>("MsiCloseAllHandles", notCalled);
}

INSTALLUILEVEL TStpMsiLibrary::MsiSetInternalUI(INSTALLUILEVEL level, HWND* window)
{
    return QELT_MSI_CALL(MsiSetInternalUI, INSTALLUILEVEL_NOCHANGE, level, window);
}

INSTALLSTATE TStpMsiLibrary::MsiQueryProductStateW(LPCWSTR product)
{
    return QELT_MSI_CALL(MsiQueryProductStateW, INSTALLSTATE_UNKNOWN, product);
}

UINT TStpMsiLibrary::MsiOpenProductW(LPCWSTR product, MSIHANDLE* handle)
{
    return QELT_MSI_CALL(MsiOpenProductW, notCalled, product, handle);
}

UINT TStpMsiLibrary::MsiGetProductPropertyW(MSIHANDLE product, LPCWSTR property, LPWSTR value, LPDWORD length)
{
    return QELT_MSI_CALL(MsiGetProductPropertyW, notCalled, product, property, value, length);
}

INSTALLUI_HANDLERW TStpMsiLibrary::MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context)
{
    return QELT_MSI_CALL(MsiSetExternalUIW, INSTALLUI_HANDLERW(nullptr), handler, messageFilter, context);
}

UINT TStpMsiLibrary::MsiEnableLogW(DWORD logMode, LPCWSTR logFile, DWORD logAttributes)
{
    return QELT_MSI_CALL(MsiEnableLogW, notCalled, logMode, logFile, logAttributes);
}

UINT TStpMsiLibrary::MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine)
{
    return QELT_MSI_CALL(MsiInstallProductW, notCalled, packagePath, commandLine);
}

UINT TStpMsiLibrary::MsiApplyPatchW(LPCWSTR patchPackage, LPCWSTR installPackage, INSTALLTYPE installType,
                                    LPCWSTR commandLine)
{
    return QELT_MSI_CALL(MsiApplyPatchW, notCalled, patchPackage, installPackage, installType, commandLine);
}
