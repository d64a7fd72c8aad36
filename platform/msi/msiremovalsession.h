#pragma once

// Removing an installed product: its files (where no other product shares
// their component), the folders that become empty, its cached package and
// its registration, all or nothing, as an install does.

#include "msiregistration.h"
#include "msisessionmessages.h"

#include <QMap>
#include <QString>

namespace qeltmsi {

class RemovalSession {
public:
    RemovalSession(const SProductRegistration& product, const QMap<QString, QString>& properties);
    UINT run();

private:
    UINT fail(UINT code, int message, const QString& text);

    SProductRegistration fProduct;
    QMap<QString, QString> fProperties;
    SessionMessages fMessages;
};

} // namespace qeltmsi
