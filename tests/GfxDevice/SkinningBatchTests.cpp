/*
 * Checks the skinning batch of the null device: BeginSkinning sets how many meshes may follow,
 * SkinMesh queues a record against a vertex buffer, and EndSkinning waits for the writes and
 * unmaps the streams. The tests look at the written vertices and at how often each record was
 * released. One runs a small batch with refusals, the other runs several meshes on the job
 * scheduler.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Stands in for real skinning with a known value, and counts releases so the tests can see that a
// record is handed back once for each accepted call.
class FillingSkinMeshInfo : public SkinMeshInfo
{
  public:
    explicit FillingSkinMeshInfo(float value) : m_Value(value) {}
    // Writes only the first float of each vertex and steps by the stride. It is const and touches
    // just the destination, so the same record can be queued twice in one batch.
    void Skin(void* destination, unsigned stride, unsigned vertexCount) const override
    {
        for (unsigned v = 0; v < vertexCount; ++v)
            std::memcpy((uint8_t*)destination + v * stride, &m_Value, sizeof(float));
    }
    void Release() override { ++releases; }
    int releases = 0;

  private:
    float m_Value;
};

// Builds a buffer with a single stream of three-float positions, 12 bytes apart. The mode decides
// whether SkinMesh can map the stream. The caller deletes the buffer through the device.
VBO* MakeSkinTarget(GfxDeviceNull& device, std::vector<float>& vertices, VertexStreamMode mode)
{
    VBO* buffer = device.CreateVBO();
    buffer->SetVertexStreamMode(0, mode);
    VertexBufferData data;
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.streams[0] = StreamInfo{1, 0, 0, 12, 0};
    data.buffer = (const uint8_t*)vertices.data();
    data.bufferSize = (uint32_t)(vertices.size() * sizeof(float));
    data.vertexCount = (uint32_t)vertices.size() / 3;
    buffer->UpdateVertexData(data);
    return buffer;
}
} // namespace

TEST(SkinningBatch, JobsWriteMappedStreamsAndRecordsAreReleased)
{
    GfxDeviceNull device;
    // 12 floats make 4 vertices.
    std::vector<float> vertices(12, 0.0f);
    VBO* skinned = MakeSkinTarget(device, vertices, kStreamModeDynamic);
    VBO* fixed = MakeSkinTarget(device, vertices, kStreamModeStatic);
    FillingSkinMeshInfo first(5.0f);
    FillingSkinMeshInfo unmappable(6.0f);
    FillingSkinMeshInfo beyondCount(7.0f);

    device.BeginSkinning(2);
    EXPECT_TRUE(device.SkinMesh(first, skinned));
    EXPECT_FALSE(device.SkinMesh(unmappable, fixed)); // a static stream cannot be mapped
    // A refused record is released at once, without waiting for EndSkinning, so the caller has
    // nothing to clean up.
    EXPECT_EQ(unmappable.releases, 1);
    EXPECT_FALSE(device.SkinMesh(unmappable, nullptr));
    // The refused calls above did not use up the room for two meshes, so this one still fits.
    EXPECT_TRUE(device.SkinMesh(first, skinned)); // the second of two
    {
        LogCapture capture;
        EXPECT_FALSE(device.SkinMesh(beyondCount, skinned)); // more than BeginSkinning asked room for
        // Refused in every build; asserted where asserts are compiled in.
        EXPECT_EQ(capture.Contains("SkinMesh beyond the BeginSkinning count"), VORNA_ASSERTS_ENABLED == 1);
    }
    EXPECT_EQ(beyondCount.releases, 1);
    device.EndSkinning();
    // One release for each of the two accepted calls.
    EXPECT_EQ(first.releases, 2);
    EXPECT_FALSE(skinned->IsVertexStreamMapped(0));

    VertexStreamMapping mapping;
    ASSERT_TRUE(skinned->MapVertexStream(mapping, 0));
    float written;
    // Byte 12 is the x of the second vertex, which shows that the stride was followed.
    std::memcpy(&written, (uint8_t*)mapping.buffer + 12, sizeof(written));
    EXPECT_EQ(written, 5.0f);
    skinned->UnmapVertexStream(0);
    EXPECT_EQ(device.InsertCPUFence(), 0u);
    EXPECT_EQ(device.GetNextCPUFence(), 0u);
    device.DeleteVBO(skinned);
    device.DeleteVBO(fixed);
}

// With the player's job scheduler each queued record is skinned on a worker while the batch is
// open; EndSkinning returns once all are written.
TEST(SkinningBatch, QueuedJobsRunOnTheSchedulersWorkers)
{
    // A scheduler that already exists is used and left running; only one created here is destroyed
    // at the end.
    const bool created = GetJobScheduler() == nullptr;
    if (created)
        CreateJobScheduler();
    GfxDeviceNull device;
    constexpr int kMeshes = 8;
    std::vector<std::vector<float>> vertices(kMeshes, std::vector<float>(3 * 64, 0.0f));
    std::vector<VBO*> targets;
    std::vector<FillingSkinMeshInfo> records;
    for (int i = 0; i < kMeshes; ++i)
    {
        targets.push_back(MakeSkinTarget(device, vertices[i], kStreamModeDynamic));
        // The records are all in place before the first SkinMesh. Growing the vector later would
        // move objects that queued jobs still refer to.
        records.emplace_back((float)(i + 1));
    }
    device.BeginSkinning(kMeshes);
    for (int i = 0; i < kMeshes; ++i)
        EXPECT_TRUE(device.SkinMesh(records[i], targets[i]));
    device.EndSkinning();
    for (int i = 0; i < kMeshes; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].releases, 1);
        VertexStreamMapping mapping;
        ASSERT_TRUE(targets[i]->MapVertexStream(mapping, 0));
        float last;
        // Reads the last of the 64 vertices, so a job that stopped early would show. Each mesh has
        // its own value, i + 1, so a write to the wrong target would show as well.
        std::memcpy(&last, (uint8_t*)mapping.buffer + 63 * 12, sizeof(last));
        EXPECT_EQ(last, (float)(i + 1));
        targets[i]->UnmapVertexStream(0);
        device.DeleteVBO(targets[i]);
    }
    if (created)
        DestroyJobScheduler();
}
