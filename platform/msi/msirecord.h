#pragma once

// A record: numbered fields, each a text or null; field 0 is the template
// that formatting uses. Rows fetched from a view and error records are
// records of their own, copied out of the database.

#include "msihandles.h"

#include <QString>
#include <QVector>

#include <memory>

namespace qeltmsi {

class Record : public Object {
public:
    explicit Record(int fieldCount) : fFields(fieldCount + 1) {}

    int fieldCount() const { return int(fFields.size()) - 1; }
    // A null text for a null field and for a field past the end.
    QString field(int index) const;
    void setField(int index, const QString& value);
    void clear();
    // Field 0 with its "[n]" replaced, or "1: [1] 2: [2] ..." without one.
    QString formatted() const;

private:
    QVector<QString> fFields;
};

// Leaves record as the process's last error record, replacing any earlier one.
void setLastErrorRecord(std::shared_ptr<Record> record);
// The last error record, handed out once; null when there is none.
std::shared_ptr<Record> takeLastErrorRecord();

} // namespace qeltmsi
