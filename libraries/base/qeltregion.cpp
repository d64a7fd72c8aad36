#include "qeltregion.h"

namespace {

struct SRegion {
    int code;
    const char* name;
};

const SRegion kRegions[] = {
    {1, "americas"},
    {2, "emea"},
    {3, "asia-pacific"},
    {-1, "beta"},
};

} // namespace

QString qeltRegionName(int code)
{
    for (const SRegion& region : kRegions)
        if (region.code == code)
            return QString::fromLatin1(region.name);
    return QStringLiteral("unknown");
}

int qeltRegionCode(const QString& name)
{
    for (const SRegion& region : kRegions)
        if (name == QLatin1String(region.name))
            return region.code;
    return 0;
}
