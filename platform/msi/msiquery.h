#pragma once

// The Windows Installer database, view, record and summary-information
// functions (msiquery.h on Windows). Strings answered into a buffer follow
// one rule: the text fits only when its length is below *length; it is then
// copied with its null and *length becomes its length; otherwise the answer
// is ERROR_MORE_DATA and *length the length it has (without the null). A
// null buffer with a length asks for the length and answers ERROR_SUCCESS.

#include "msi.h"

#define MSIDBOPEN_READONLY ((LPCWSTR)0)
#define MSIDBOPEN_TRANSACT ((LPCWSTR)1)
#define MSIDBOPEN_DIRECT ((LPCWSTR)2)
#define MSIDBOPEN_CREATE ((LPCWSTR)3)
#define MSIDBOPEN_CREATEDIRECT ((LPCWSTR)4)
#define MSIDBOPEN_PATCHFILE ((LPCWSTR)(32 / sizeof(WCHAR)))

typedef enum tagMSIDBSTATE {
    MSIDBSTATE_ERROR = -1,
    MSIDBSTATE_READ = 0,
    MSIDBSTATE_WRITE = 1
} MSIDBSTATE;

// Summary property ids and the types they are answered with.
#define PID_DICTIONARY 0
#define PID_CODEPAGE 1
#define PID_TITLE 2
#define PID_SUBJECT 3
#define PID_AUTHOR 4
#define PID_KEYWORDS 5
#define PID_COMMENTS 6
#define PID_TEMPLATE 7
#define PID_LASTAUTHOR 8
#define PID_REVNUMBER 9
#define PID_EDITTIME 10
#define PID_LASTPRINTED 11
#define PID_CREATE_DTM 12
#define PID_LASTSAVE_DTM 13
#define PID_PAGECOUNT 14
#define PID_WORDCOUNT 15
#define PID_CHARCOUNT 16
#define PID_THUMBNAIL 17
#define PID_APPNAME 18
#define PID_SECURITY 19
#define PID_MSIVERSION PID_PAGECOUNT
#define PID_MSISOURCE PID_WORDCOUNT
#define PID_MSIRESTRICT PID_CHARCOUNT

#define VT_EMPTY 0
#define VT_I2 2
#define VT_I4 3
#define VT_LPSTR 30
#define VT_FILETIME 64

#ifdef __cplusplus
extern "C" {
#endif

// Opens a package. Only MSIDBOPEN_READONLY is served (other modes answer
// ERROR_INVALID_PARAMETER); a missing or unreadable package answers
// ERROR_OPEN_FAILED.
UINT MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* database);
MSIDBSTATE MsiGetDatabaseState(MSIHANDLE database);
// ERROR_BAD_QUERY_SYNTAX for a query the database cannot run (an unknown
// table included); that failure leaves an error record.
UINT MsiDatabaseOpenViewW(MSIHANDLE database, LPCWSTR query, MSIHANDLE* view);
UINT MsiViewExecute(MSIHANDLE view, MSIHANDLE parameters);
// The next row as a new record; ERROR_NO_MORE_ITEMS after the last row,
// ERROR_FUNCTION_FAILED before the view is executed.
UINT MsiViewFetch(MSIHANDLE view, MSIHANDLE* record);
// Ends the execution; the view can be executed again.
UINT MsiViewClose(MSIHANDLE view);

// A field past the end of the record, or a null field, is an empty text.
UINT MsiRecordGetStringW(MSIHANDLE record, UINT field, LPWSTR value, LPDWORD length);
UINT MsiRecordClearData(MSIHANDLE record);
// The error record of the process's last failed call, handed out once; 0
// when there is none.
MSIHANDLE MsiGetLastErrorRecord(void);
// The record's field 0 as a template whose "[n]" are replaced by field n;
// without a template "1: [1] 2: [2] ...". Only an install handle of 0 is served.
UINT MsiFormatRecordW(MSIHANDLE install, MSIHANDLE record, LPWSTR result, LPDWORD length);

// The summary information of an open database, or of the package at
// databasePath when database is 0 (ERROR_OPEN_FAILED when it cannot be
// read). Packages are only read, so the update count changes nothing.
UINT MsiGetSummaryInformationW(MSIHANDLE database, LPCWSTR databasePath, UINT updateCount, MSIHANDLE* summaryInfo);
// One property with its type (VT_EMPTY when the package does not set it,
// VT_I2 for the code page, VT_I4, VT_LPSTR or VT_FILETIME); every output
// pointer may be null. ERROR_UNKNOWN_PROPERTY for an id that names none.
UINT MsiSummaryInfoGetPropertyW(MSIHANDLE summaryInfo, UINT property, PUINT dataType, LPINT integer,
                                FILETIME* fileTime, LPWSTR value, LPDWORD length);
// Read-only summary information has nothing to write: ERROR_FUNCTION_FAILED.
UINT MsiSummaryInfoPersist(MSIHANDLE summaryInfo);

#ifdef __cplusplus
}
#endif
