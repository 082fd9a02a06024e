/*
 * Implements a property source that answers from values the test stored, and a renderer that
 * writes its draw calls to a log. Lookups search a map by ID and report the sheet as the source on
 * a hit; on a miss they point at a built-in default and report that instead. Returned pointers
 * lead into the fake's own storage, so they must not outlive it.
 */
#include "GfxDeviceTestSupport.h"

#include <algorithm>
#include <cstring>

int FakeShaderProperties::PropertyIDFromName(const char* name)
{
    auto found = m_IDs.find(name);
    if (found != m_IDs.end())
        return found->second;
    // Skips numbers the test gave out through Name. If one name was given ID 0, the first unknown
    // name gets 1. The counter never goes back, so an automatic ID is not issued twice.
    while (true)
    {
        const int id = m_NextID++;
        bool taken = false;
        for (const auto& entry : m_IDs)
            taken = taken || entry.second == id;
        if (!taken)
            return m_IDs[name] = id;
    }
}

// The result points into the map's key and stays valid while that entry exists. If two names share
// an ID, the first in alphabetical order wins.
const char* FakeShaderProperties::PropertyNameFromID(int id)
{
    for (const auto& entry : m_IDs)
        if (entry.second == id)
            return entry.first.c_str();
    return "<noninit>";
}

const float* FakeShaderProperties::LookupFloat(const Shadeline::PropertySheet*, int id,
                                               PropertySource& source)
{
    auto found = m_Floats.find(id);
    source = found != m_Floats.end() ? kPropertySourceSheet : kPropertySourceDefault;
    return found != m_Floats.end() ? &found->second : &m_Zero;
}

const Vector4f* FakeShaderProperties::LookupVector(const Shadeline::PropertySheet*, int id,
                                                   PropertySource& source)
{
    auto found = m_Vectors.find(id);
    source = found != m_Vectors.end() ? kPropertySourceSheet : kPropertySourceDefault;
    return found != m_Vectors.end() ? &found->second : &m_ZeroVector;
}

const float* FakeShaderProperties::LookupMatrix(const Shadeline::PropertySheet*, int id, int wanted,
                                                int& count, PropertySource& source)
{
    auto found = m_Matrices.find(id);
    if (found == m_Matrices.end())
    {
        source = kPropertySourceDefault;
        // The default holds 16 floats, so a larger request is cut to that and the caller cannot
        // read past it.
        count = std::min(wanted, 16);
        return m_Identity;
    }
    source = kPropertySourceSheet;
    // Never reports more than was stored or asked for: 16 stored and 12 wanted gives 12, while 4
    // stored and 16 wanted gives 4.
    count = std::min((int)found->second.size(), wanted);
    return found->second.data();
}

// The test cannot store buffers, so this is a miss for every ID.
const int* FakeShaderProperties::LookupBuffer(const Shadeline::PropertySheet*, int, PropertySource& source)
{
    source = kPropertySourceDefault;
    return &m_ZeroBuffer;
}

const void* FakeShaderProperties::PrepareTextureBinding(const Shadeline::PropertySheet*, int id,
                                                        int dimension, int matrixProperty,
                                                        TexEnvBinding& binding, PropertySource& source,
                                                        PropertySource& scaleOffsetSource)
{
    std::memset(&binding, 0, sizeof(binding));
    auto found = m_Textures.find(id);
    binding.texture = found != m_Textures.end() ? found->second : 0;
    binding.property = id;
    // The dimension sits in the low bits, and 0x100 is added when there is no matrix property:
    // dimension 2 with -1 gives 0x102.
    binding.flags = (uint16_t)(dimension | (matrixProperty == -1 ? 0x100 : 0));
    std::memcpy(binding.matrix, m_Identity, sizeof(binding.matrix));
    source = found != m_Textures.end() ? kPropertySourceSheet : kPropertySourceDefault;
    scaleOffsetSource = source;
    return nullptr;
}

void LoggingBatchRenderable::Render(int subsetIndex, const VertexChannelBindings&)
{
    m_Log.push_back(m_Name + ":Render " + std::to_string(subsetIndex));
}

void LoggingBatchRenderable::RenderBatch(const BatchInstance* items, size_t count,
                                         const VertexChannelBindings&)
{
    std::string names;
    // Lists the subsets in batch order, so a test can check grouping and sorting: subsets 0 and 2
    // are logged as "RenderBatch 0,2".
    for (size_t i = 0; i < count; ++i)
        names += (i ? "," : "") + std::to_string(items[i].subsetIndex);
    m_Log.push_back(m_Name + ":RenderBatch " + names);
}

std::string GfxDeviceTestFile(const std::string& name)
{
    // The directory is a macro supplied by the build and has to be a string literal or something
    // else std::string accepts.
    return std::string(VORNA_GFXDEVICE_TEST_DIR) + "/" + name;
}
