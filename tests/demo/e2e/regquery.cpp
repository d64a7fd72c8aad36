// Reads the registry store as an installed program would, for the
// end-to-end tests' checks:
//
//   e2e-regquery [--32] ROOT KEY [VALUE]
//
// ROOT is HKLM or HKCU. Without VALUE it answers 0 when KEY exists; with
// VALUE it prints the value's text (strings) or number (DWORD) and answers
// 0. It answers 1 when the key is missing and 2 when the value is. --32
// reads the 32-bit view, else the 64-bit view.
#include "winreg.h"
#include "winstring.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    int first = 1;
    REGSAM view = KEY_WOW64_64KEY;
    if (argc > 1 && std::strcmp(argv[1], "--32") == 0) {
        view = KEY_WOW64_32KEY;
        ++first;
    }
    if (argc - first < 2 || argc - first > 3) {
        std::fprintf(stderr, "usage: e2e-regquery [--32] HKLM|HKCU KEY [VALUE]\n");
        return 64;
    }
    const QString root = QString::fromUtf8(argv[first]);
    HKEY hive = root == QLatin1String("HKCU") ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const QString keyName = QString::fromUtf8(argv[first + 1]);
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, qeltwin::wide(keyName), 0, KEY_READ | view, &key) != 0)
        return 1;
    if (argc - first == 2) {
        RegCloseKey(key);
        return 0;
    }
    const QString valueName = QString::fromUtf8(argv[first + 2]);
    DWORD type = 0;
    DWORD size = 0;
    LPCWSTR name = qeltwin::wide(valueName);
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != 0) {
        RegCloseKey(key);
        return 2;
    }
    std::vector<BYTE> data(size + 2, 0);
    RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    RegCloseKey(key);
    if (type == REG_DWORD && size >= 4) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), 4);
        std::printf("%u\n", number);
    } else {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.data()), size / 2);
        std::printf("%s\n", text.section(QChar(0), 0, 0).toUtf8().constData());
    }
    return 0;
}
