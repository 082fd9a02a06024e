/*
 * Pins the particle random generator to exact numbers: its seeded state, its first step, the
 * mapping of raw draws to floats and bytes, and the global seed counter. The expected values are
 * literals or are recomputed from a raw draw, so a change in the sequence fails here.
 */
#include "Runtime/Particles/XorShiftRandom.h"

#include <gtest/gtest.h>

#include <bit>

TEST(XorShiftRandom, SeedZeroStateAndTheFirstStep)
{
    XorShiftRandom random(0);
    EXPECT_EQ(random.x, 0u);
    EXPECT_EQ(random.y, 1u);
    EXPECT_EQ(random.z, 0x6C078966u);
    EXPECT_EQ(random.w, 0x714ACB3Fu);
    // t = 0, so the first step is w ^ (w >> 19).
    const uint32_t first = random.Next();
    EXPECT_EQ(first, 0x714ACB3Fu ^ (0x714ACB3Fu >> 19));
    EXPECT_FLOAT_EQ(Random01(first), float(first & 0x7FFFFF) * std::bit_cast<float>(0x34000001u));
}

TEST(XorShiftRandom, TheShortcutOfTheFirstStepMatchesAGenerator)
{
    for (uint32_t seed : {0u, 1u, 4920u, 0x96AA4DE3u, 0xFFFFFFFFu, 123456789u})
    {
        SCOPED_TRACE(seed);
        XorShiftRandom random(seed);
        EXPECT_EQ(FirstRandomStep(seed), random.Next());
    }
}

TEST(XorShiftRandom, Random01ReachesBothEndsAndRangeRunsFromMaxToMin)
{
    EXPECT_EQ(Random01(0u), 0.0f);
    // The factor 0x34000001 is one bit above 2^-23, so 0x7FFFFF times it rounds to exactly 1.0,
    // where a plain 2^-23 would stop just short.
    EXPECT_EQ(Random01(0x7FFFFFu), 1.0f);
    EXPECT_EQ(Random01(0xFF800000u), 0.0f) << "only the low 23 bits count";
    EXPECT_EQ(RandomColorByte(0xFFu << 15), 0xFF);

    // t = 0 gives max, t = 1 gives min.
    XorShiftRandom random(7);
    // The copy starts from equal state, so it draws the same t that Range uses up.
    XorShiftRandom copy = random;
    const float t = copy.Next01();
    EXPECT_FLOAT_EQ(random.Range(2.0f, 10.0f), 2.0f * t + (1.0f - t) * 10.0f);
}

TEST(XorShiftRandom, PropertiesOfOneParticleDrawDifferentValuesThatStayFixed)
{
    using namespace ParticleRandomProperty;
    const uint32_t seed = 0x1234567u;
    const float speed = ParticleRandom01(seed, kStartSpeed);
    const float color = ParticleRandom01(seed, kColorOverLifetime);
    const float row = ParticleRandom01(seed, kSheetRandomRow);
    EXPECT_NE(speed, color);
    EXPECT_NE(speed, row);
    EXPECT_EQ(speed, ParticleRandom01(seed, kStartSpeed));
}

TEST(XorShiftRandom, TheGlobalSeedStartsAt4919AndIsRaisedBeforeUse)
{
    ResetParticleSystemSeeds();
    EXPECT_EQ(NextParticleSystemSeed(), 4920u);
    EXPECT_EQ(NextParticleSystemSeed(), 4921u);
    // The counter is global, so it is put back for whatever runs next.
    ResetParticleSystemSeeds();
}
