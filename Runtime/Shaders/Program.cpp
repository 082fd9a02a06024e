/*
 * Keeps the compiled variants of one program and picks one for a set of active keywords.
 * AddSubProgram fills two parallel arrays, FindBestSubProgram scores each entry, and
 * FindSubProgram stores the winner in a SelectionCache under the active mask. Adding a variant
 * does not clear that cache, so all variants must be added before the first selection. The channel
 * functions walk the same array to gather the vertex data the variants read.
 */
#include "Runtime/Shaders/Program.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <bit>

namespace
{
// A real mask with all 64 bits set equals this marker, so that one set is never cached and is
// scored again on each request.
constexpr uint64_t kSelectionCacheEmptyKey = ~uint64_t(0);
constexpr uint32_t kSelectionCacheInitialBuckets = 32;

// A keyword the variant has but the caller did not enable costs 16, a shared one earns 1, and an
// active one the variant lacks costs nothing. With variant bits 011 and active bits 101 the score
// is 1 - 16 = -15, so a variant without keywords, at 0, wins.
int SubProgramScore(uint64_t keywords, uint64_t active)
{
    return std::popcount(keywords & active) - 16 * std::popcount(keywords & ~active);
}
} // namespace

namespace Shadeline
{
Program::SelectionCache::SelectionCache()
{
    m_BucketCount = kSelectionCacheInitialBuckets;
    m_Buckets = (Bucket*)AllocateWithLabel(sizeof(Bucket) * m_BucketCount, 16, MemoryLabel::STL);
    // Find and InsertNoGrow stop at the marker key, so the raw memory must be filled with it
    // before first use.
    for (uint32_t i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = Bucket{kSelectionCacheEmptyKey, nullptr};
}

Program::SelectionCache::~SelectionCache()
{
    FreeWithLabel(m_Buckets, MemoryLabel::STL);
}

uint32_t Program::SelectionCache::Hash(uint64_t key)
{
    // Unsigned arithmetic wraps by definition, so overflow here is harmless; callers reduce the
    // result with the bucket mask.
    const uint64_t t = key * 4097u + 0x7ED55D16u;
    const uint32_t low = (uint32_t)t;
    const uint32_t shifted = (uint32_t)(t >> 19);
    return ((low ^ shifted ^ 0xC761C23Cu) * 33u + 0x165667B1u);
}

bool Program::SelectionCache::Find(uint64_t key, SubProgram*& value) const
{
    if (key == kSelectionCacheEmptyKey)
        return false; // the marker of an empty bucket is never stored
    const uint32_t mask = m_BucketCount - 1;
    uint32_t index = Hash(key) & mask;
    // The growing step visits each bucket of a power-of-two table once within m_BucketCount
    // probes. Starting at 5 the probes are 5, 6, 8, 11, 15.
    for (uint32_t step = 1; step <= m_BucketCount; ++step)
    {
        const Bucket& bucket = m_Buckets[index];
        if (bucket.key == key)
        {
            value = bucket.value;
            return true;
        }
        // Entries are never removed, so an empty bucket proves that the key was not stored further
        // along the probe path.
        if (bucket.key == kSelectionCacheEmptyKey)
            return false;
        index = (index + step) & mask;
    }
    return false;
}

void Program::SelectionCache::InsertNoGrow(uint64_t key, SubProgram* value)
{
    const uint32_t mask = m_BucketCount - 1;
    uint32_t index = Hash(key) & mask;
    // The loop has no bound of its own and ends only because Insert keeps at least half of the
    // buckets empty.
    for (uint32_t step = 1;; ++step)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.key == key)
        {
            bucket.value = value;
            return;
        }
        if (bucket.key == kSelectionCacheEmptyKey)
        {
            bucket = Bucket{key, value};
            ++m_EntryCount;
            return;
        }
        index = (index + step) & mask;
    }
}

void Program::SelectionCache::Grow()
{
    Bucket* old = m_Buckets;
    const uint32_t oldCount = m_BucketCount;
    m_BucketCount = oldCount * 2;
    m_Buckets = (Bucket*)AllocateWithLabel(sizeof(Bucket) * m_BucketCount, 16, MemoryLabel::STL);
    for (uint32_t i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = Bucket{kSelectionCacheEmptyKey, nullptr};
    // InsertNoGrow counts every entry again as it is moved, so the count must restart at zero.
    // Positions depend on the mask, which is why entries are rehashed and not copied across.
    m_EntryCount = 0;
    for (uint32_t i = 0; i < oldCount; ++i)
        if (old[i].key != kSelectionCacheEmptyKey)
            InsertNoGrow(old[i].key, old[i].value);
    FreeWithLabel(old, MemoryLabel::STL);
}

void Program::SelectionCache::Insert(uint64_t key, SubProgram* value)
{
    if (key == kSelectionCacheEmptyKey)
        return;
    // With 32 buckets the 16th entry still fits (32 > 32 is false); the 17th gives 34 and doubles
    // the table first.
    if ((m_EntryCount + 1) * 2 > m_BucketCount)
        Grow();
    InsertNoGrow(key, value);
}

Program::Program(int expectedSubProgramCount, int programType)
    : m_SubPrograms(MemoryLabel::DynamicArray), m_KeywordSets(MemoryLabel::DynamicArray),
      m_ProgramType(programType)
{
    if (expectedSubProgramCount > 0)
    {
        m_SubPrograms.reserve((size_t)expectedSubProgramCount);
        m_KeywordSets.reserve((size_t)expectedSubProgramCount);
    }
}

Program::~Program()
{
    // Without a device the sub-programs are deleted directly, so a program may outlive the device.
    GfxDevice* device = PeekGfxDevice();
    for (SubProgram* subProgram : m_SubPrograms)
    {
        if (!subProgram)
            continue;
        if (device)
            device->DestroySubProgram(subProgram);
        else
            delete subProgram;
    }
}

void Program::AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords)
{
    if (!subProgram)
        return;
    // Set before the support test, so it records that a variant was offered, not that one was
    // kept.
    m_HasSubPrograms = true;
    const GpuProgram* gpuProgram = subProgram->GetGpuProgram();
    const GfxDevice* device = PeekGfxDevice();
    const bool nullRenderer = device && device->GetRenderer() == kGfxRendererNull;
    if ((gpuProgram && gpuProgram->IsSupported()) || nullRenderer)
    {
        // Both arrays grow together: index i must name the same variant in each.
        m_SubPrograms.push_back(subProgram);
        m_KeywordSets.push_back(keywords);
        return;
    }
    // One rejected variant makes IsUsable false for the whole program, even when others were kept.
    // The caller's pointer is invalid after the delete.
    m_HadUnsupportedSubProgram = true;
    delete subProgram;
}

SubProgram* Program::FindBestSubProgram(ShaderKeywordSet active) const
{
    SubProgram* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const int score = SubProgramScore(m_KeywordSets[i].GetMask(), active.GetMask());
        // The first candidate is taken even with a negative score, and the strict comparison keeps
        // the earlier one on a tie: scores -16, -14, -14 select the second.
        if (!best || score > bestScore)
        {
            best = m_SubPrograms[i];
            bestScore = score;
        }
    }
    return best;
}

SubProgram* Program::FindSubProgram(ShaderKeywordSet active)
{
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;
    SubProgram* cached = nullptr;
    // A hit may carry null, which happens when a GPU program ID is set but there are no variants;
    // the return value, not the pointer, tells whether the key was cached.
    if (m_SelectionCache.Find(active.GetMask(), cached))
        return cached;
    SubProgram* best = FindBestSubProgram(active);
    m_SelectionCache.Insert(active.GetMask(), best);
    return best;
}

void Program::DetectShadowKeywords()
{
    // The keyword numbers are resolved once, on the first call, and shared by all programs.
    static const int kShadowKeywords[3] = {ShaderKeywordFromName("SHADOWS_DEPTH"),
                                           ShaderKeywordFromName("SHADOWS_CUBE"),
                                           ShaderKeywordFromName("SHADOWS_SCREEN")};
    m_HasShadowVariants = false;
    for (const ShaderKeywordSet& keywords : m_KeywordSets)
        for (int keyword : kShadowKeywords)
            if (keywords.IsEnabled(keyword))
                m_HasShadowVariants = true;
}

uint32_t Program::GetUsedChannels()
{
    // Refreshes the flag behind HasShadowVariants, which stays false until this has run.
    DetectShadowKeywords();
    uint32_t channels = 0;
    for (const SubProgram* subProgram : m_SubPrograms)
        channels |= subProgram->GetChannelBindings().GetSourceMask();
    return channels;
}

void Program::CollectTexGenChannels(VertexChannelBindings& bindings, const PropertySheet* sheet) const
{
    for (const SubProgram* subProgram : m_SubPrograms)
        CollectSubProgramTexGenChannels(*subProgram, bindings, sheet);
}

void BindTexGenChannel(VertexChannelBindings& bindings, int texGen, int unit)
{
    if (texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal)
        bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    else if (texGen == kTexGenObject)
        return;
    else if (unit >= 0 && kVertexCompTexCoord0 + unit <= kVertexCompTexCoord7)
        bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + unit);
}

void CollectSubProgramTexGenChannels(const SubProgram& subProgram, VertexChannelBindings& bindings,
                                     const PropertySheet* sheet)
{
    // Only parameter set 0 is read, and the position in its list serves as the unit number.
    const auto& textures = subProgram.GetParams(0).GetTextureParams();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        int dimension = 0;
        int texGen = 0;
        PropertySheet::LookupTexEnvDimensionAndTexGen(sheet, textures[i].nameID, dimension, texGen);
        BindTexGenChannel(bindings, texGen, (int)i);
    }
}
} // namespace Shadeline
