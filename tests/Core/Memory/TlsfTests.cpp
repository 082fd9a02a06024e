/*
 * Drives a TLSF pool through its C interface and checks it by walking its blocks from first to
 * last. Walk turns the pool into a list, and ExpectConsistent compares that list with a map of the
 * allocations a test believes are live. Directed tests cover splitting, merging, refusal and
 * realloc in place or by moving; the random test mixes the same calls and repeats the check after
 * steps that change the pool. Printed text is compared exactly.
 */
#include "Runtime/Core/Memory/Internal/Tlsf.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace
{
struct Block
{
    char* ptr;
    size_t size;
    bool used;
};

// The walker takes a plain function pointer, so the lambda captures nothing and the vector travels
// through the user argument.
std::vector<Block> Walk(tlsf_t tlsf)
{
    std::vector<Block> blocks;
    tlsf_walk_pool(
        tlsf,
        [](void* ptr, size_t size, int used, void* user) {
            static_cast<std::vector<Block>*>(user)->push_back(Block{(char*)ptr, size, used != 0});
        },
        &blocks);
    return blocks;
}

// A used block costs its size word; the payload of the next block starts right after.
constexpr size_t kUsedOverhead = sizeof(size_t);

// Each test gets a fresh pool, because GoogleTest builds a new fixture per test. The uint64_t
// storage gives the pool 8-byte alignment and must not be resized while the pool is in use.
class TlsfPool : public ::testing::Test
{
  protected:
    static constexpr size_t kPoolBytes = 1 << 20;
    void SetUp() override
    {
        m_Memory.resize(kPoolBytes / sizeof(uint64_t));
        m_Tlsf = tlsf_create(m_Memory.data(), kPoolBytes);
        ASSERT_NE(m_Tlsf, nullptr);
    }
    // Size of the single free block in an empty pool: what the pool's own overhead leaves, rounded
    // down to the alignment.
    size_t Usable() const { return (kPoolBytes - tlsf_pool_overhead()) & ~(kTlsfAlignment - 1); }

    // The blocks tile the pool, no two free blocks touch, and the used ones are exactly live.
    void ExpectConsistent(const std::map<char*, size_t>& live)
    {
        const std::vector<Block> blocks = Walk(m_Tlsf);
        ASSERT_FALSE(blocks.empty());
        size_t covered = 0, used = 0;
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            // The first block adds no size word here, so three blocks count two words.
            covered += blocks[i].size + (i ? kUsedOverhead : 0);
            if (i + 1 < blocks.size())
            {
                ASSERT_EQ(blocks[i].ptr + blocks[i].size + kUsedOverhead, blocks[i + 1].ptr);
                ASSERT_FALSE(!blocks[i].used && !blocks[i + 1].used) << "free neighbours not merged";
            }
            if (blocks[i].used)
            {
                ++used;
                auto it = live.find(blocks[i].ptr);
                ASSERT_NE(it, live.end());
                // Sizes are rounded up, so a block may exceed its request: 100 bytes get 104.
                ASSERT_GE(blocks[i].size, it->second);
            }
        }
        ASSERT_EQ(covered, Usable());
        // Every used block was found in live and each has its own address, so equal counts prove
        // that no live block is missing.
        ASSERT_EQ(used, live.size());
        ASSERT_EQ(tlsf_check(m_Tlsf), 0);
    }

    std::vector<uint64_t> m_Memory;
    tlsf_t m_Tlsf = nullptr;
};
} // namespace

TEST_F(TlsfPool, SplitsAnAllocationOffTheFreeBlockAndMergesItBack)
{
    ExpectConsistent({});
    char* a = (char*)tlsf_malloc(m_Tlsf, 1);
    char* b = (char*)tlsf_malloc(m_Tlsf, 100);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(tlsf_block_size(a), tlsf_block_size_min());
    EXPECT_EQ(tlsf_block_size(b), 104u);
    std::vector<Block> blocks = Walk(m_Tlsf);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0].used && blocks[1].used && !blocks[2].used);
    ExpectConsistent({{a, 1}, {b, 100}});

    // b still separates a from the free tail, so this leaves two free blocks; freeing b then joins
    // all three.
    tlsf_free(m_Tlsf, a);
    ExpectConsistent({{b, 100}});
    tlsf_free(m_Tlsf, b);
    blocks = Walk(m_Tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, Usable());
}

TEST_F(TlsfPool, RejectsRequestsItCannotHold)
{
    EXPECT_EQ(tlsf_malloc(m_Tlsf, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(m_Tlsf, tlsf_block_size_max()), nullptr);
    EXPECT_EQ(tlsf_malloc(m_Tlsf, kPoolBytes), nullptr);
    void* whole = tlsf_malloc(m_Tlsf, Usable() / 2);
    EXPECT_NE(whole, nullptr);
    EXPECT_EQ(tlsf_realloc(m_Tlsf, whole, Usable() + 64), nullptr);
    EXPECT_EQ(tlsf_check(m_Tlsf), 0);
}

TEST_F(TlsfPool, ReallocGrowsIntoAFreeNextBlockAndShrinksInPlace)
{
    char* a = (char*)tlsf_malloc(m_Tlsf, 64);
    char* b = (char*)tlsf_malloc(m_Tlsf, 64);
    FillPattern(a, 64, 1);
    EXPECT_EQ(tlsf_realloc(m_Tlsf, a, 48), a);
    EXPECT_TRUE(HasPattern(a, 48, 1));
    // b is used: a must move.
    char* moved = (char*)tlsf_realloc(m_Tlsf, a, 4096);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_TRUE(HasPattern(moved, 48, 1));
    // Now the next block is free: growing stays in place.
    EXPECT_EQ(tlsf_realloc(m_Tlsf, moved, 8192), moved);
    EXPECT_TRUE(HasPattern(moved, 48, 1));
    ExpectConsistent({{b, 64}, {moved, 8192}});
}

TEST_F(TlsfPool, RandomWorkloadAgreesWithAModel)
{
    std::mt19937 random(20251215);
    std::map<char*, size_t> live;
    std::map<char*, uint8_t> seeds;
    // Sizes lean small: half the cases give at most 256 bytes, while the largest reach 163839.
    // Zero is never drawn, since its null result would fail the check for large enough free blocks
    // below.
    auto randomSize = [&]() -> size_t
    {
        switch (random() % 8)
        {
        case 0:
            return 1 + random() % 24;
        case 1:
        case 2:
        case 3:
            return 1 + random() % 256;
        case 4:
        case 5:
            return 256 + random() % 4096;
        case 6:
            return 4096 + random() % 32768;
        default:
            return 32768 + random() % 131072;
        }
    };
    // live must not be empty, or the modulo would divide by zero; the live.empty() test in the
    // loop ensures it.
    auto pick = [&]()
    {
        auto it = live.begin();
        std::advance(it, random() % live.size());
        return it;
    };

    for (int step = 0; step < 20000; ++step)
    {
        // Of the ten values, 0 to 4 allocate, 5 to 7 free and 8 or 9 reallocate.
        const unsigned action = random() % 10;
        if (action < 5 || live.empty())
        {
            const size_t size = randomSize();
            char* p = (char*)tlsf_malloc(m_Tlsf, size);
            if (!p)
            {
                // Only when no free block is large enough even for the size class rounding.
                for (const Block& block : Walk(m_Tlsf))
                    ASSERT_TRUE(block.used || block.size < 2 * size) << "step " << step;
                continue;
            }
            ASSERT_TRUE(IsAligned(p, kTlsfAlignment));
            // Wraps at 256, so step 300 uses seed 44.
            const uint8_t seed = uint8_t(step);
            FillPattern(p, size, seed);
            live[p] = size;
            seeds[p] = seed;
        }
        else if (action < 8)
        {
            auto it = pick();
            // Damage done by earlier calls on other blocks shows up here, before the block is
            // given up.
            ASSERT_TRUE(HasPattern(it->first, it->second, seeds[it->first])) << "step " << step;
            tlsf_free(m_Tlsf, it->first);
            seeds.erase(it->first);
            live.erase(it);
        }
        else
        {
            auto it = pick();
            char* old = it->first;
            const size_t oldSize = it->second;
            const uint8_t seed = seeds[old];
            const size_t size = randomSize();
            char* p = (char*)tlsf_realloc(m_Tlsf, old, size);
            if (!p)
            {
                // A failed realloc leaves the old block and its bytes alone, so the model keeps
                // its entry.
                ASSERT_TRUE(HasPattern(old, oldSize, seed));
                continue;
            }
            ASSERT_TRUE(HasPattern(p, std::min(oldSize, size), seed)) << "step " << step;
            FillPattern(p, size, seed);
            // Erase before inserting: when realloc stays in place p equals old, and the other
            // order would delete the new record.
            live.erase(it);
            seeds.erase(old);
            live[p] = size;
            seeds[p] = seed;
        }
        ExpectConsistent(live);
        // An ASSERT inside ExpectConsistent only leaves that function, so the loop has to stop
        // itself.
        if (HasFatalFailure())
            return;
    }

    for (auto& [p, size] : live)
        tlsf_free(m_Tlsf, p);
    const std::vector<Block> blocks = Walk(m_Tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, Usable());
}

TEST(Tlsf, PoolSizeOutOfRangeIsPrintedAndRefused)
{
    const std::string message = "tlsf_create: Pool size must be between " +
                                std::to_string(tlsf_pool_bytes_min()) + " and " +
                                std::to_string(tlsf_pool_bytes_max()) + " bytes.\n";
    std::vector<uint64_t> memory(tlsf_pool_bytes_min() / 8 + 1);
    for (size_t bytes : {size_t(0), tlsf_pool_bytes_min() - 1, tlsf_pool_bytes_max() + 1})
    {
        SCOPED_TRACE(bytes);
        ::testing::internal::CaptureStdout();
        // The bounds are checked before the memory is touched.
        EXPECT_EQ(tlsf_create(memory.data(), bytes), nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), message);
    }
    // The lower bound itself is accepted and leaves room for exactly one block of the smallest
    // size.
    tlsf_t smallest = tlsf_create(memory.data(), tlsf_pool_bytes_min());
    ASSERT_NE(smallest, nullptr);
    const std::vector<Block> blocks = Walk(smallest);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, tlsf_block_size_min());
}

TEST_F(TlsfPool, WalkWithoutCallbackPrintsEveryBlock)
{
    void* a = tlsf_malloc(m_Tlsf, 40);
    const std::vector<Block> blocks = Walk(m_Tlsf);
    ASSERT_EQ(blocks.size(), 2u);
    std::string expected;
    for (const Block& block : blocks)
    {
        char line[128];
        // The last address lies two pointers before the payload, 16 bytes in a 64-bit build.
        snprintf(line, sizeof(line), "\t%p %s size: %zx (%p)\n", (void*)block.ptr,
                 block.used ? "used" : "free", block.size, (void*)(block.ptr - 2 * sizeof(void*)));
        expected += line;
    }
    ::testing::internal::CaptureStdout();
    tlsf_walk_pool(m_Tlsf, nullptr, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(expected.substr(0, 1), "\t");
    // Sizes print in hex, so 40 appears as 28.
    EXPECT_NE(expected.find(" used size: 28 ("), std::string::npos);
    tlsf_free(m_Tlsf, a);
}
