#pragma once

#include <QString>

// Sales regions: 1 "americas", 2 "emea", 3 "asia-pacific", -1 "beta".

// The name of a region code; "unknown" for any other code.
QString qeltRegionName(int code);
// The code of a region name, compared case-sensitively; 0 for any other name.
int qeltRegionCode(const QString& name);
