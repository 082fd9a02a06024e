#include "Runtime/Core/Memory/Internal/HugePageAdvice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// The advice may only change how pages are backed: a block keeps what was written to it and
// stays writable to its last byte, whatever its size and alignment.
TEST(HugePageAdvice, BlocksKeepTheirContents)
{
    struct Case
    {
        size_t bytes;
        size_t offset;
    };
    const Case cases[] = {
        {4096, 0},                            // below the threshold: nothing is advised
        {kHugePageAdviceMinBytes, 0},         // the threshold itself
        {kHugePageAdviceMinBytes + 12345, 7}, // unaligned start and end
        {(size_t(9) << 20) + 1, 4096},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        std::vector<uint8_t> storage(c.bytes + c.offset);
        uint8_t* block = storage.data() + c.offset;
        for (size_t i = 0; i < c.bytes; i += 4093)
            block[i] = uint8_t(i * 31);
        AdviseHugePages(block, c.bytes);
        for (size_t i = 0; i < c.bytes; i += 4093)
            ASSERT_EQ(block[i], uint8_t(i * 31));
        std::memset(block, 0x5A, c.bytes);
        EXPECT_EQ(block[c.bytes - 1], 0x5A);
    }
    AdviseHugePages(nullptr, kHugePageAdviceMinBytes);
}
