#include "msiquery.h"
#include "msirecord.h"
#include "msistrings_p.h"

#include <QRegularExpression>

#include <mutex>

namespace qeltmsi {

namespace {

// One per process, as Windows keeps it.
struct SLastErrorRecord {
    std::mutex lock;
    std::shared_ptr<Record> record;
};

SLastErrorRecord& lastError()
{
    static SLastErrorRecord last;
    return last;
}

} // namespace

QString Record::field(int index) const
{
    return index >= 0 && index < fFields.size() ? fFields.at(index) : QString();
}

void Record::setField(int index, const QString& value)
{
    if (index >= 0 && index < fFields.size())
        fFields[index] = value;
}

void Record::clear()
{
    for (QString& value : fFields)
        value = QString();
}

QString Record::formatted() const
{
    const QString pattern = field(0);
    if (pattern.isEmpty()) {
        QString text;
        for (int index = 1; index <= fieldCount(); ++index)
            text += QStringLiteral("%1: %2 ").arg(index).arg(field(index));
        return text;
    }
    static const QRegularExpression reference(QStringLiteral("\\[(\\d+)\\]"));
    QString text;
    int from = 0;
    for (auto match = reference.globalMatch(pattern); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        text += pattern.mid(from, found.capturedStart() - from) + field(found.captured(1).toInt());
        from = found.capturedEnd();
    }
    return text + pattern.mid(from);
}

void setLastErrorRecord(std::shared_ptr<Record> record)
{
    std::lock_guard<std::mutex> guard(lastError().lock);
    lastError().record = std::move(record);
}

std::shared_ptr<Record> takeLastErrorRecord()
{
    std::lock_guard<std::mutex> guard(lastError().lock);
    return std::move(lastError().record);
}

} // namespace qeltmsi

using namespace qeltmsi;

UINT MsiRecordGetStringW(MSIHANDLE handle, UINT field, LPWSTR value, LPDWORD length)
{
    const std::shared_ptr<Record> record = findHandle<Record>(handle);
    if (!record)
        return ERROR_INVALID_HANDLE;
    return answerString(record->field(int(qMin<UINT>(field, INT32_MAX))), value, length);
}

UINT MsiRecordClearData(MSIHANDLE handle)
{
    const std::shared_ptr<Record> record = findHandle<Record>(handle);
    if (!record)
        return ERROR_INVALID_HANDLE;
    record->clear();
    return ERROR_SUCCESS;
}

MSIHANDLE MsiGetLastErrorRecord(void)
{
    std::shared_ptr<Record> record = takeLastErrorRecord();
    return record ? addHandle(std::move(record)) : 0;
}

UINT MsiFormatRecordW(MSIHANDLE install, MSIHANDLE handle, LPWSTR result, LPDWORD length)
{
    // Install sessions come with installing; until then only 0 is one.
    if (install != 0)
        return ERROR_INVALID_HANDLE;
    const std::shared_ptr<Record> record = findHandle<Record>(handle);
    if (!record)
        return ERROR_INVALID_HANDLE;
    return answerString(record->formatted(), result, length);
}
