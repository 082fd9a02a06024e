/*
 * Checks which keyword variant a shader program picks, which variants a device lets it keep, and
 * how picks are cached. A test installs a device first, because adding a variant depends on the
 * renderer in place. It then builds a program behind a releasing pointer, adds variants and
 * compares the lookups with the pointers it kept. Programs that hold variants are released before
 * the device is destroyed.
 */
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TestGpuProgram : public GpuProgram
{
  public:
    // The base class flag is negative, so the argument is inverted: true makes a program that an
    // OpenGL ES device keeps.
    explicit TestGpuProgram(bool supported) { m_NotSupported = !supported; }
    void ReservedProgramHook(int) override {}
};

// A device of an OpenGL ES kind that keeps only supported programs.
class ProgramTestDevice : public GfxDeviceNull
{
  public:
    ProgramTestDevice() { m_Renderer = kGfxRendererOpenGLES20; }
};

// An empty list gives the empty set, which stands for a variant without keywords.
ShaderKeywordSet ProgramTestKeywords(std::initializer_list<int> indices)
{
    ShaderKeywordSet set;
    for (int index : indices)
        set.Enable(index);
    return set;
}

// Gives the reference back through Release, where the default deleter of unique_ptr would call
// delete on a counted object.
struct ReleaseProgram
{
    void operator()(Shadeline::Program* program) const { program->Release(); }
};
typedef std::unique_ptr<Shadeline::Program, ReleaseProgram> ProgramRef;
} // namespace

TEST(Program, TheBestSubProgramMatchesTheActiveKeywords)
{
    SetGfxDevice(new ProgramTestDevice());
    const int a = 30, b = 31, c = 32;
    struct Row
    {
        const char* name;
        std::vector<ShaderKeywordSet> variants;
        ShaderKeywordSet active;
        // Index into variants. It also indexes the added vector below, because the sub-programs
        // are added in the same order.
        int chosen;
    };
    // In the example of three, a and b are active. The variant with b has one active keyword and
    // no inactive one, the variant with b and c also carries the inactive c, and the empty one
    // matches nothing, so index 1 is chosen.
    const Row rows[] = {
        {"a variant with the active keyword",
         {ProgramTestKeywords({}), ProgramTestKeywords({a})},
         ProgramTestKeywords({a}),
         1},
        {"an inactive keyword costs 16",
         {ProgramTestKeywords({}), ProgramTestKeywords({a})},
         ProgramTestKeywords({}),
         0},
        {"the example of three",
         {ProgramTestKeywords({}), ProgramTestKeywords({b}), ProgramTestKeywords({b, c})},
         ProgramTestKeywords({a, b}),
         1},
        {"equal sets: the first",
         {ProgramTestKeywords({a}), ProgramTestKeywords({a})},
         ProgramTestKeywords({a}),
         0},
        {"high keywords",
         {ProgramTestKeywords({63}), ProgramTestKeywords({0})},
         ProgramTestKeywords({63}),
         0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ProgramRef program(new Shadeline::Program((int)row.variants.size(), kShaderVertex));
        std::vector<Shadeline::SubProgram*> added;
        for (const ShaderKeywordSet& keywords : row.variants)
        {
            // The raw pointers are kept for comparison and are not deleted here; the sub-program
            // itself is handed to the program.
            added.push_back(new Shadeline::SubProgram(new TestGpuProgram(true)));
            program->AddSubProgram(added.back(), keywords);
        }
        EXPECT_TRUE(program->IsUsable());
        EXPECT_EQ(program->FindBestSubProgram(row.active), added[(size_t)row.chosen]);
        EXPECT_EQ(program->FindSubProgram(row.active), added[(size_t)row.chosen]);
        EXPECT_EQ(program->FindSubProgram(row.active), added[(size_t)row.chosen]); // from the cache
        // Both FindSubProgram calls used the same keyword set, so the second one must not have
        // added another entry.
        EXPECT_EQ(program->GetSelectionCache().GetEntryCount(), 1u);
    }
    DestroyGfxDevice();
}

TEST(Program, UnsupportedVariantsMakeTheProgramUnusable)
{
    SetGfxDevice(new ProgramTestDevice());
    ProgramRef program(new Shadeline::Program(1, kShaderFragment));
    program->AddSubProgram(nullptr, ShaderKeywordSet()); // ignored
    EXPECT_FALSE(program->IsUsable());
    // The OpenGL ES device drops the unsupported variant, so the count stays 0 and the program
    // remains unusable.
    program->AddSubProgram(new Shadeline::SubProgram(new TestGpuProgram(false)), ShaderKeywordSet());
    EXPECT_EQ(program->GetSubProgramCount(), 0u);
    EXPECT_FALSE(program->IsUsable());
    EXPECT_EQ(program->FindSubProgram(ShaderKeywordSet()), nullptr);
    // The null answer of an unusable program is not cached, so a later lookup starts from an empty
    // cache.
    EXPECT_EQ(program->GetSelectionCache().GetEntryCount(), 0u);

    // The null renderer keeps every variant, supported or not, and one without a program.
    SetGfxDevice(new GfxDeviceNull());
    ProgramRef kept(new Shadeline::Program(2, kShaderFragment));
    kept->AddSubProgram(new Shadeline::SubProgram(new TestGpuProgram(false)), ShaderKeywordSet());
    kept->AddSubProgram(new Shadeline::SubProgram(nullptr), ShaderKeywordSet());
    EXPECT_EQ(kept->GetSubProgramCount(), 2u);
    EXPECT_TRUE(kept->IsUsable());
    // This program still holds two variants, so it is released while its device exists.
    kept.reset();
    DestroyGfxDevice();
}

TEST(Program, TheSelectionCacheGrowsBeforeItIsHalfFull)
{
    SetGfxDevice(new GfxDeviceNull());
    ProgramRef program(new Shadeline::Program(1, kShaderVertex));
    program->AddSubProgram(new Shadeline::SubProgram(nullptr), ShaderKeywordSet());
    // Sixteen distinct sets fill 16 of 32 buckets, exactly half, without growth. The seventeenth
    // set makes the cache double to 64.
    for (int i = 0; i < 16; ++i)
        program->FindSubProgram(ProgramTestKeywords({i}));
    EXPECT_EQ(program->GetSelectionCache().GetBucketCount(), 32u);
    program->FindSubProgram(ProgramTestKeywords({16}));
    EXPECT_EQ(program->GetSelectionCache().GetBucketCount(), 64u);
    EXPECT_EQ(program->GetSelectionCache().GetEntryCount(), 17u);
    // After the growth the old sets must still be found in their new buckets: repeating all 17
    // lookups leaves the entry count at 17.
    for (int i = 0; i <= 16; ++i)
        EXPECT_NE(program->FindSubProgram(ProgramTestKeywords({i})), nullptr);
    EXPECT_EQ(program->GetSelectionCache().GetEntryCount(), 17u);

    // Recomputes the hash of key 5 by hand. 5 * 4097 is 20485, and the sum is held in 64 bits so
    // that the shift by 19 sees any carry above bit 31; the later steps wrap at 32 bits.
    const uint64_t t = 5 * 4097ull + 0x7ED55D16ull;
    const uint32_t expected = (((uint32_t)t ^ (uint32_t)(t >> 19) ^ 0xC761C23Cu) * 33u + 0x165667B1u);
    EXPECT_EQ(Shadeline::Program::SelectionCache::Hash(5), expected);
    program.reset();
    DestroyGfxDevice();
}

TEST(Program, ShadowVariantsAndUsedChannels)
{
    SetGfxDevice(new GfxDeviceNull());
    ProgramRef program(new Shadeline::Program(2, kShaderVertex));
    Shadeline::SubProgram* first = new Shadeline::SubProgram(nullptr);
    first->GetChannelBindings().Bind(kShaderChannelVertex, kVertexCompVertex);
    Shadeline::SubProgram* second = new Shadeline::SubProgram(nullptr);
    second->GetChannelBindings().Bind(kShaderChannelNormal, kVertexCompNormal);
    program->AddSubProgram(first, ProgramTestKeywords({ShaderKeywordFromName("LIGHTMAP_ON")}));
    EXPECT_EQ(program->GetUsedChannels(), 1u);
    EXPECT_FALSE(program->HasShadowVariants());
    program->AddSubProgram(second, ProgramTestKeywords({ShaderKeywordFromName("SHADOWS_CUBE")}));
    // The channels of the variants are joined as bits: the first variant gave 1, the second adds
    // 2, and together they make 3.
    EXPECT_EQ(program->GetUsedChannels(), 3u);
    // The LIGHTMAP_ON variant did not count as a shadow variant; adding SHADOWS_CUBE is what turns
    // the answer to true.
    EXPECT_TRUE(program->HasShadowVariants());

    // An empty program without an ID chooses nothing; with an ID it caches its null choice.
    ProgramRef empty(new Shadeline::Program(0, kShaderVertex));
    EXPECT_FALSE(empty->IsUsable());
    empty->SetGpuProgramID(3);
    EXPECT_TRUE(empty->IsUsable());
    EXPECT_EQ(empty->FindSubProgram(ShaderKeywordSet()), nullptr);
    // Unlike the unusable program in the test above, this one is usable through its ID, so its
    // null choice takes up a cache entry.
    EXPECT_EQ(empty->GetSelectionCache().GetEntryCount(), 1u);
    program.reset();
    empty.reset();
    DestroyGfxDevice();
}
