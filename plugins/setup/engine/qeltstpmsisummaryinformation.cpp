#include "qeltstpmsisummaryinformation.h"

#include "qeltlog.h"
#include "qeltstpmsidatabase.h"
#include "qeltstpmsilibrary.h"
#include "systime.h"

#include <vector>

namespace {

struct SSummaryProperty {
    const char* name;
    UINT id;
};

const SSummaryProperty summaryProperties[] = {
    {"Codepage", 1},     {"Title", 2},        {"Subject", 3},         {"Author", 4},       {"Keywords", 5},
    {"Comments", 6},     {"Template", 7},     {"LastAuthor", 8},      {"RevNumber", 9},    {"PackageCode", 9},
    {"EditTime", 10},    {"LastPrinted", 11}, {"Create_Dtm", 12},     {"LastSave_Dtm", 13}, {"PageCount", 14},
    {"MinVersion", 14},  {"WordCount", 15},   {"SourceFlags", 15},    {"CharCount", 16},   {"TransformFlags", 16},
    {"AppName", 18},     {"Security", 19},
};

constexpr DWORD bufferSize = 1024;

QString timeText(const FILETIME& time)
{
    SYSTEMTIME parts{};
    if (!FileTimeToSystemTime(&time, &parts))
        return QString();
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(parts.wYear, 4, 10, zero)
        .arg(parts.wMonth, 2, 10, zero)
        .arg(parts.wDay, 2, 10, zero)
        .arg(parts.wHour, 2, 10, zero)
        .arg(parts.wMinute, 2, 10, zero)
        .arg(parts.wSecond, 2, 10, zero);
}

} // namespace

TStpMsiSummaryInformation::TStpMsiSummaryInformation(TStpMsiDatabase* database, int updateCount)
    : TStpMsiBase(database->library()), fDatabase(database), fUpdateCount(updateCount)
{
}

TStpMsiSummaryInformation::~TStpMsiSummaryInformation()
{
    close();
}

void TStpMsiSummaryInformation::open()
{
    if (fHandle != 0)
        return;
    qeltDebug(QStringLiteral("Opening summary info %1").arg(fDatabase->path()));
    check(int(library()->MsiGetSummaryInformationW(fDatabase->handle(), nullptr, UINT(fUpdateCount), &fHandle)),
          QStringLiteral("Opening summary information"));
}

void TStpMsiSummaryInformation::close()
{
    if (fHandle == 0)
        return;
    qeltDebug(QStringLiteral("Closing summary info %1").arg(fDatabase->path()));
    closeHandle(fHandle, QStringLiteral("summary info %1").arg(fHandle));
    fHandle = 0;
}

TQeltSymbolTable& TStpMsiSummaryInformation::properties()
{
    if (fProperties.isEmpty())
        readProperties();
    return fProperties;
}

void TStpMsiSummaryInformation::readProperties()
{
    fDatabase->open();
    open();
    if (fHandle != 0) {
        for (const SSummaryProperty& property : summaryProperties)
            if (!readProperty(QString::fromLatin1(property.name), property.id))
                break;
    }
    close();
    fDatabase->close();
}

bool TStpMsiSummaryInformation::readProperty(const QString& name, UINT id)
{
    TStpMsiLibrary* msi = library();
    std::vector<WCHAR> buffer(bufferSize);
    DWORD length = bufferSize;
    UINT type = VT_EMPTY;
    INT integer = 0;
    FILETIME time{};
    UINT result = msi->MsiSummaryInfoGetPropertyW(fHandle, id, &type, &integer, &time, buffer.data(), &length);
    // A long text (a package's comments) is read again at its own length
    // rather than ending the reading before the package code.
    if (result == ERROR_MORE_DATA) {
        buffer.resize(size_t(length) + 1);
        length = DWORD(buffer.size());
        result = msi->MsiSummaryInfoGetPropertyW(fHandle, id, &type, &integer, &time, buffer.data(), &length);
    }
    if (result != ERROR_SUCCESS)
        return false;
    switch (type) {
    case VT_I2:
    case VT_I4:
        fProperties.setInt(name, integer);
        break;
    case VT_LPSTR:
        fProperties.setString(name, QString::fromUtf16(buffer.data(), int(length)));
        break;
    case VT_FILETIME: {
        const QString text = timeText(time);
        if (!text.isNull())
            fProperties.setString(name, text);
        break;
    }
    default:
        break;
    }
    return true;
}
