#pragma once

// A product as Windows Installer registers it: its entry for Add/Remove
// Programs (Uninstall\{ProductCode}), its install properties under
// Installer\UserData\S-1-5-18\Products\<packed code>, and the key path of
// each of its components under ...\Components\<packed component>. Everything
// of one product lies in one registry view: the 32-bit view for a 32-bit
// package on 64-bit Windows, else the 64-bit one.

#include "registrybatch.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace qeltmsi {

struct SProductRegistration {
    QString code;
    QString name;
    QString version;
    QString publisher;
    QString installLocation;
    QString installSource;
    QString localPackage;
    QString uninstallString;
    DWORD language = 0;
    DWORD estimatedSizeKb = 0;
    bool noModify = false;
    bool noRepair = false;
    bool view32 = false;
    // Component code -> key path (a file, or a folder ending in a separator).
    QMap<QString, QString> components;
};

class Registration {
public:
    // The registered product code, looked for in the 64-bit view, then the 32-bit one.
    static std::optional<SProductRegistration> find(const QString& code);
    // The key path registered for a component of a product; null when none.
    static QString componentPath(const SProductRegistration& product, const QString& componentCode);
    // Whether a product other than product has the component registered.
    static bool isSharedComponent(const SProductRegistration& product, const QString& componentCode);

    // Adds the registration's keys and values to batch.
    static void add(qeltreg::Batch& batch, const SProductRegistration& product);
    // Adds the key paths of components (component code -> key path) of product to batch.
    static void addComponents(qeltreg::Batch& batch, const SProductRegistration& product,
                              const QMap<QString, QString>& components);
    // Adds the removal of the product's keys, and of its entries of the
    // components listed, to batch.
    static void remove(qeltreg::Batch& batch, const SProductRegistration& product,
                       const QStringList& componentCodes);
    // Adds a new version to an existing registration.
    static void setVersion(qeltreg::Batch& batch, const SProductRegistration& product, const QString& version,
                           const QString& localPackage);

    // "Version" as Windows encodes it: major << 24 | minor << 16 | build.
    static DWORD encodedVersion(const QString& version);
};

} // namespace qeltmsi
