#include "qeltregion.h"
#include "textcompare.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionTest, CodesAndNamesConvertBothWays)
{
    struct SCase {
        int code;
        const char* name;
    };
    const SCase regions[] = {{1, "americas"}, {2, "emea"}, {3, "asia-pacific"}, {-1, "beta"}};
    for (const SCase& c : regions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.name, str(qeltRegionName(c.code)));
        EXPECT_EQ(c.code, qeltRegionCode(c.name));
    }
    for (int code : {0, 4, -2, 1000})
        EXPECT_EQ("unknown", str(qeltRegionName(code))) << code;
    for (const char* name : {"EMEA", "Americas", "unknown", "", " emea", "asia pacific"})
        EXPECT_EQ(0, qeltRegionCode(name)) << name;
}

} // namespace
