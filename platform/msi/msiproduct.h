#pragma once

// An installed product opened by MsiOpenProductW: the properties of its
// cached package with what was registered for it.

#include "msihandles.h"
#include "msiregistration.h"

#include <QMap>
#include <QString>

namespace qeltmsi {

class Product : public Object {
public:
    explicit Product(const SProductRegistration& registration);

    // An empty text for a property the product does not have.
    QString property(const QString& name) const { return fProperties.value(name); }

private:
    QMap<QString, QString> fProperties;
};

} // namespace qeltmsi
