#pragma once

// File version resources. A version resource is one VS_VERSIONINFO block: a
// tree of nodes, each a 16-bit length, a 16-bit value length, a 16-bit type
// (1 text, 0 binary), a null-terminated UTF-16 key, a value and child nodes,
// every part starting on a 32-bit boundary of the block. The root's value is
// the VS_FIXEDFILEINFO; its children are "StringFileInfo" (one table of texts
// per "<language><code page>" key such as "040904B0") and "VarFileInfo"
// (whose "Translation" lists the language and code-page pairs).
//
// The block is read from a Windows program or library (the RT_VERSION
// resource of a PE file) or from one of this build's own ELF programs and
// libraries, which carry it in the section QELT_VERSION_SECTION (attached
// by the build's qelt_add_version_resource).
//
// Paths are given in the Windows form; "\" and "/" both separate folders. A
// Windows library with a stand-in ("msi.dll", bare or in a folder) names the
// stand-in's file, by the rule of qeltStandInLibraryPath; where there is no
// such file, the calls fail as for a missing file.

#include "wintypes.h"

typedef UINT* PUINT;

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif
#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif
#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// The ELF section that holds a version block in this build's own files.
#define QELT_VERSION_SECTION ".qelt.version"

// The resource type and name under which a PE file keeps its version block.
#define RT_VERSION 16u
#define VS_VERSION_INFO 1u

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VS_FFI_STRUCVERSION 0x00010000u
#define VS_FFI_FILEFLAGSMASK 0x0000003Fu

#define VS_FF_DEBUG 0x00000001u
#define VS_FF_PRERELEASE 0x00000002u
#define VS_FF_PATCHED 0x00000004u
#define VS_FF_PRIVATEBUILD 0x00000008u
#define VS_FF_INFOINFERRED 0x00000010u
#define VS_FF_SPECIALBUILD 0x00000020u

#define VOS_UNKNOWN 0x00000000u
#define VOS_NT 0x00040000u
#define VOS__WINDOWS32 0x00000004u
#define VOS_NT_WINDOWS32 0x00040004u

#define VFT_UNKNOWN 0x00000000u
#define VFT_APP 0x00000001u
#define VFT_DLL 0x00000002u

// The fixed part of a version resource, the value of the path "\". A version
// a.b.c.d is kept as MS = a << 16 | b and LS = c << 16 | d.
typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;

// The size of the buffer that GetFileVersionInfoW needs for the file's
// version resource, or 0. *handle (when given) is set to 0. Errors:
// ERROR_RESOURCE_TYPE_NOT_FOUND for a file without a version resource (also
// a file that is no program or library at all), ERROR_RESOURCE_NAME_NOT_FOUND
// for a PE file whose version resources lack VS_VERSION_INFO,
// ERROR_BAD_EXE_FORMAT for a program file whose headers or resource
// directory are damaged, ERROR_INVALID_DATA for a damaged block, and
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or ERROR_ACCESS_DENIED (also
// for a folder) when the file cannot be opened; ERROR_INVALID_PARAMETER for
// a null name.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);

// Copies the file's version resource into data. handle is ignored. A buffer
// smaller than the resource receives its first length bytes, and the copy's
// root length is cut to them, so that VerQueryValueW never reads past the
// buffer; a buffer too small for a node header fails with
// ERROR_INSUFFICIENT_BUFFER. Otherwise fails as GetFileVersionInfoSizeW.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD length, LPVOID data);

// Finds a value in a block that GetFileVersionInfoW filled: "\" (or "") the
// VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the translation pairs,
// "\StringFileInfo\040904B0\FileVersion" a text. Keys compare without regard
// to case. *buffer receives the address of the value inside the block and
// *length its size: in characters (the stored null included) for a text, in
// bytes for binary data. Answers FALSE with ERROR_RESOURCE_TYPE_NOT_FOUND
// for a path that names no node (or a fixed part that is missing or too
// short), ERROR_INVALID_DATA when the nodes on the way are damaged and
// ERROR_INVALID_PARAMETER for a null argument.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
