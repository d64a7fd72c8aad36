#include "memmanage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t wordAt(const void* base, int offset)
{
    uint32_t word;
    std::memcpy(&word, static_cast<const char*>(base) + offset, sizeof word);
    return word;
}

TEST(GuardedAllocator, BlockCarriesRoundedSizeBetweenGuards)
{
    struct Case {
        int requested;
        int rounded;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{1000, 1000}, Case{1001, 1004}}) {
        SCOPED_TRACE(c.requested);
        const long bytesBefore = mem_bytes_in_use();
        const int blocksBefore = mem_blocks_in_use();
        auto* data = static_cast<unsigned char*>(mem_allocate(c.requested));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(wordAt(data, -8), 0x55AA55AAu);
        EXPECT_EQ(wordAt(data, -4), uint32_t(c.rounded));
        EXPECT_EQ(wordAt(data, c.rounded), 0xAA55AA55u);
        for (int i = 0; i < c.rounded; ++i)
            ASSERT_EQ(data[i], 0) << "byte " << i << " not zeroed";
        EXPECT_EQ(mem_bytes_in_use() - bytesBefore, c.rounded + 12);
        EXPECT_EQ(mem_blocks_in_use() - blocksBefore, 1);
        EXPECT_EQ(mem_free(data), c.rounded);
        EXPECT_EQ(mem_bytes_in_use(), bytesBefore);
        EXPECT_EQ(mem_blocks_in_use(), blocksBefore);
    }
}

TEST(GuardedAllocator, RefusesNegativeSizesAndFreesNothingForNone)
{
    EXPECT_EQ(mem_allocate(-1), nullptr);
    EXPECT_EQ(mem_allocate(0x7FFFFFFF), nullptr);
    EXPECT_EQ(mem_free(nullptr), 0);
}

TEST(GuardedAllocator, WritesInsideTheRoundedSizeAreSilent)
{
    auto* data = static_cast<unsigned char*>(mem_allocate(5));
    std::memset(data, 0xFF, 8);
    EXPECT_EQ(mem_free(data), 8);
}

using GuardedAllocatorDeathTest = ::testing::Test;

TEST_F(GuardedAllocatorDeathTest, WritePastTheEndTripsTheTailGuard)
{
    EXPECT_DEATH(
        {
            auto* data = static_cast<unsigned char*>(mem_allocate(5));
            data[8] = 1;
            mem_free(data);
        },
        R"(\*\(long\*\)\(mem \+ sizeof\(long\) \+ 4 \+ bytes\) == 0xAA55AA55.*libraries\\payload\\memmanage)");
}

TEST_F(GuardedAllocatorDeathTest, WriteBeforeTheStartTripsTheHeadGuard)
{
    EXPECT_DEATH(
        {
            auto* data = static_cast<unsigned char*>(mem_allocate(16));
            data[-8] = 0;
            mem_free(data);
        },
        R"(\*\(long\*\)mem == 0x55AA55AA.*libraries\\payload\\memmanage)");
}

} // namespace
