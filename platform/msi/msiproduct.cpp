#include "msiproduct.h"

#include "msiguid_p.h"
#include "msipackage.h"
#include "msistrings_p.h"

namespace qeltmsi {

Product::Product(const SProductRegistration& registration)
{
    UINT error = ERROR_SUCCESS;
    if (const std::unique_ptr<Package> package = Package::open(registration.localPackage, error)) {
        fProperties = package->properties();
        fProperties.insert(QStringLiteral("PackageCode"), package->packageCode());
    }
    // What was registered is what is installed: it wins over the package.
    const auto registered = [this](const char* name, const QString& value) {
        if (!value.isEmpty())
            fProperties.insert(QString::fromLatin1(name), value);
    };
    registered("ProductCode", registration.code);
    registered("ProductName", registration.name);
    registered("ProductVersion", registration.version);
    registered("Manufacturer", registration.publisher);
    registered("LocalPackage", registration.localPackage);
    registered("InstallLocation", registration.installLocation);
    registered("InstallSource", registration.installSource);
}

} // namespace qeltmsi

using namespace qeltmsi;

INSTALLSTATE MsiQueryProductStateW(LPCWSTR product)
{
    const QString code = toQString(product);
    if (!isGuid(code))
        return INSTALLSTATE_INVALIDARG;
    return Registration::find(code) ? INSTALLSTATE_DEFAULT : INSTALLSTATE_UNKNOWN;
}

UINT MsiOpenProductW(LPCWSTR product, MSIHANDLE* handle)
{
    if (!product || !handle)
        return ERROR_INVALID_PARAMETER;
    const QString code = toQString(product);
    if (!isGuid(code))
        return ERROR_INVALID_PARAMETER;
    const std::optional<SProductRegistration> registration = Registration::find(code);
    if (!registration)
        return ERROR_UNKNOWN_PRODUCT;
    *handle = addHandle(std::make_shared<Product>(*registration));
    return ERROR_SUCCESS;
}

UINT MsiGetProductPropertyW(MSIHANDLE handle, LPCWSTR property, LPWSTR value, LPDWORD length)
{
    if (!property || (value && !length))
        return ERROR_INVALID_PARAMETER;
    const std::shared_ptr<Product> product = findHandle<Product>(handle);
    if (!product)
        return ERROR_INVALID_HANDLE;
    const QString text = product->property(toQString(property));
    if (!length)
        return ERROR_SUCCESS;
    // Unlike the database functions, asking with no buffer answers ERROR_MORE_DATA with the length.
    if (!value) {
        *length = DWORD(text.size());
        return ERROR_MORE_DATA;
    }
    return answerString(text, value, length);
}
