// Prints the demonstration values of the device model: property IDs of built-in names, a
// parameter set's layout after preparation, keyword indices, the best sub-program for a set of
// keyword variants, and a batch run on the recording device with its statistics.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// IDs print as unsigned hex because one such as 0x80000005 below is negative as an int and would
// be hard to read in decimal.
void PrintPropertyIDs()
{
    std::printf("== Property IDs\n");
    const char* const builtins[] = {"_Time", "vorna_World2Shadow0", "white", "glstate_light2_position"};
    for (const char* name : builtins)
        std::printf("%-24s 0x%08x\n", name, (unsigned)FastPropertyName::GetID(name));
    // Looking up an unknown name gives it an ID, so the order of these two calls decides which of
    // them gets the first free one.
    std::printf("%-24s 0x%08x\n", "first free name", (unsigned)FastPropertyName::GetID("_DemoFirst"));
    std::printf("%-24s 0x%08x\n", "second free name", (unsigned)FastPropertyName::GetID("_DemoSecond"));
    std::printf("%-24s %s\n", "name of 0x80000005", FastPropertyName::GetName((int)0x80000005u));
}

void PrintParameterSet()
{
    std::printf("== Parameter set with vectors of IDs 9, 3, 7 (added in that order)\n");
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    std::vector<std::string> names;
    int id = 0;
    // Looks up new names until an ID reaches 9, so that 3, 7 and 9 all have a name for GetName
    // below. Stopping on the ID and not on a fixed count makes the loop independent of how many
    // names were looked up before.
    for (int i = 0; id < 9; ++i)
    {
        names.push_back("_DemoParam" + std::to_string(i));
        id = FastPropertyName::GetID(names.back().c_str());
    }
    GpuProgramParamSet params;
    // Each vector carries its own ID in x and ten times that in y, so a printed row shows whose
    // value landed there: ID 7 prints as (7 70 0 1).
    for (int wanted : {9, 3, 7})
    {
        const char* name = FastPropertyName::GetName(wanted);
        sheet->SetVector(wanted, Vector4f((float)wanted, (float)wanted * 10, 0, 1));
        params.AddVectorParam(wanted, 0, 4, name, -1, nullptr);
    }
    params.AddMatrixParam(5, "glstate_matrix_mvp", 4, 4, -1, nullptr);
    // Sized after the last parameter is added, so that there is room for everything PrepareValues
    // writes.
    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    params.PrepareValues(sheet, buffer.data(), buffer.data(), nullptr, nullptr);
    std::printf("value buffer %d bytes; per-object entry 0 (glstate_matrix_mvp) index %d\n",
                params.GetValuesSize(), params.GetBuiltinParams()[0].index);
    // Each value here is a vector of four floats, 16 bytes, so offset / 16 is its place in
    // GetValueParams: offset 32 is entry 2. A value of another size in the set would break this
    // mapping.
    for (size_t offset = 0; offset < buffer.size(); offset += 16)
    {
        float v[4];
        std::memcpy(v, buffer.data() + offset, sizeof(v));
        const GpuProgramParamSet::ValueParameter& param = params.GetValueParams()[offset / 16];
        std::printf("  +%-3zu id %d (%s) = (%g %g %g %g)\n", offset, param.nameID,
                    FastPropertyName::GetName(param.nameID), v[0], v[1], v[2], v[3]);
    }
    sheet->Release();
}

void PrintKeywordsAndSubPrograms()
{
    std::printf("== Keywords\n");
    std::printf("%-24s %d\n", "LIGHTMAP_ON", ShaderKeywordFromName("LIGHTMAP_ON"));
    std::printf("%-24s %d\n", "first custom keyword", ShaderKeywordFromName("DEMO_KEYWORD"));

    std::printf("== Sub-program choice, active {k1, k2}\n");
    const int k1 = ShaderKeywordFromName("DEMO_K1");
    const int k2 = ShaderKeywordFromName("DEMO_K2");
    const int k3 = ShaderKeywordFromName("DEMO_K3");
    Shadeline::Program* program = new Shadeline::Program(3, kShaderVertex);
    // variants[0] stays empty; it stands for the variant without keywords.
    ShaderKeywordSet variants[3];
    variants[1].Enable(k2);
    variants[2].Enable(k2);
    variants[2].Enable(k3);
    const char* const labels[3] = {"{}", "{k2}", "{k2, k3}"};
    // Keeps the pointers so that the one FindSubProgram returns can be turned back into a variant
    // number.
    std::vector<Shadeline::SubProgram*> added;
    for (int i = 0; i < 3; ++i)
    {
        added.push_back(new Shadeline::SubProgram(nullptr));
        program->AddSubProgram(added.back(), variants[i]);
    }
    ShaderKeywordSet active;
    active.Enable(k1);
    active.Enable(k2);
    for (int i = 0; i < 3; ++i)
    {
        // One point for each keyword shared with the active set, minus 16 for each one the variant
        // has and the active set lacks. With {k1, k2} active, {} scores 0, {k2} scores 1 and {k2,
        // k3} scores 1 - 16 = -15. This is worked out for the printout alone; FindSubProgram is
        // not given it.
        const int score = __builtin_popcountll(variants[i].GetMask() & active.GetMask()) -
                          16 * __builtin_popcountll(variants[i].GetMask() & ~active.GetMask());
        std::printf("  variant %d %-9s score %d\n", i, labels[i], score);
    }
    Shadeline::SubProgram* chosen = program->FindSubProgram(active);
    for (size_t i = 0; i < added.size(); ++i)
        if (added[i] == chosen)
            std::printf("chosen sub-program: %zu\n", i);
    program->Release();
}

void PrintBatching(RecordingGfxDevice& device)
{
    std::printf("== Batching on the recording device\n");
    // The trace is printed whole at the end, so it starts empty here to hold just the batching
    // calls.
    device.ClearTrace();
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    VBO* buffer = device.CreateVBO();
    const uint16_t first[] = {0, 1, 2, 3};
    const uint16_t second[] = {4, 5, 6};
    Matrix4x4f identity;
    identity.SetIdentity();
    device.BeginStaticBatching(bindings, kPrimitiveTriangleStrip);
    // The two strips have 7 indices between them; a higher count in the printout is what joining
    // them into one strip added.
    device.StaticBatchMesh(0, 4, first, 0, 4);
    device.StaticBatchMesh(4, 3, second, 0, 3);
    device.EndStaticBatching(*buffer, identity, 0, 0);
    // This refers to a line inside the trace, so it is used before the dynamic batch adds more
    // lines.
    const std::string& staticDraw = device.GetTrace().back();
    // Cuts out the text between "indices=", which is 8 characters long, and the next space:
    // "indices=12 " gives "12".
    std::printf(
        "static strips 4 + 3: %s indices\n",
        staticDraw
            .substr(staticDraw.find("indices=") + 8,
                    staticDraw.find(' ', staticDraw.find("indices=")) - staticDraw.find("indices=") - 8)
            .c_str());

    float positions[8 * 3] = {};
    VertexBufferData mesh;
    // Positions alone, three floats a vertex, which is the 12 bytes given to the stream below.
    mesh.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    mesh.streams[0] = StreamInfo{1, 0, 0, 12, 0};
    mesh.buffer = (const uint8_t*)positions;
    mesh.bufferSize = sizeof(positions);
    mesh.vertexCount = 8;
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Taken before the batch so that the difference below leaves out what was counted earlier,
    // such as the static batch.
    const int batchedBefore = device.GetFrameStats().batchedTriangles;
    // Eight indices are two quads; drawn as a triangle list they would be four triangles with 12
    // indices.
    device.BeginDynamicBatching(bindings, 1, 8, 8, kPrimitiveQuads);
    device.DynamicBatchMesh(identity, mesh, 0, 8, quads, 0, 8);
    device.EndDynamicBatching(0);
    const DynamicVBO& chunk = device.GetDynamicVBO();
    std::printf("dynamic quads of 8 indices: %u indices, %d primitives\n", chunk.GetLastChunkIndices(),
                device.GetFrameStats().batchedTriangles - batchedBefore);

    std::printf("-- trace\n");
    for (const std::string& line : device.GetTrace())
        std::printf("  %s\n", line.c_str());
    const GfxDeviceStats& stats = device.GetFrameStats();
    std::printf("-- statistics: draws %d, triangles %d, vertices %d, batches %d, batched draws %d, batched "
                "triangles %d, batched vertices %d\n",
                stats.drawCalls, stats.triangles, stats.vertices, stats.batches, stats.batchedDrawCalls,
                stats.batchedTriangles, stats.batchedVertices);
    // The buffer goes back to the device that made it, while main still keeps that device alive.
    device.DeleteVBO(buffer);
}
} // namespace

int main()
{
    // The thread is attached before anything else is made, and the properties are set up before
    // any name is looked up. PrintPropertyIDs runs ahead of PrintParameterSet because the latter
    // uses up further IDs, which would change the "first free name" line.
    AttachCurrentThreadToMemoryManager();
    Shadeline::InitializeShadelineProperties();
    RecordingGfxDevice* device = new RecordingGfxDevice();
    SetGfxDevice(device);

    PrintPropertyIDs();
    PrintParameterSet();
    PrintKeywordsAndSubPrograms();
    PrintBatching(*device);

    // main never deletes the device itself: after SetGfxDevice it is ended through this call, once
    // the last print function is done with it.
    DestroyGfxDevice();
    Shadeline::ShutdownShadeline();
    return 0;
}
