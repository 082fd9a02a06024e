#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/BlendShapes.h"
#include "Runtime/Meshes/Skinning.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Vertices of position and normal (24 bytes); one channel "smile" whose frames move vertex 1
// by (1, 0, 0) x frame number and turn its normal by (0, 1, 0) on frames with normals.
struct BlendShapeFixture
{
    std::vector<float> vertices = {0, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0, 1};
    BlendShapeData data;
    std::vector<float> weights;
    SkinMeshRecord record;

    BlendShapeFixture(const std::vector<float>& fullWeights, bool frameNormals)
    {
        for (size_t f = 0; f < fullWeights.size(); ++f)
        {
            BlendShapeVertex delta;
            delta.index = 1;
            delta.vertex = Vector3f((float)(f + 1), 0, 0);
            delta.normal = Vector3f(0, 1, 0);
            data.vertices.push_back(delta);
            MeshBlendShape shape;
            shape.firstVertex = (uint32_t)f;
            shape.vertexCount = 1;
            shape.hasNormals = frameNormals;
            data.shapes.push_back(shape);
            data.fullWeights.push_back(fullWeights[f]);
        }
        MeshBlendShapeChannel channel;
        channel.name = "smile";
        channel.nameHash = 0x1234;
        channel.frameIndex = 0;
        channel.frameCount = (int)fullWeights.size();
        data.channels.push_back(channel);
        record.source = vertices.data();
        record.sourceStride = record.destinationStride = 24;
        record.vertexCount = 2;
        record.skinNormals = true;
        record.normalOffset = 12;
        record.blendShapes = &data;
        record.blendCount = 1;
    }

    // Vertex 1's position x and normal y after applying the channel at the weight.
    std::pair<float, float> Apply(float weight)
    {
        weights = {weight};
        record.blendWeights = weights.data();
        std::vector<float> out(12, -1.0f);
        ApplyBlendShapes(record, out.data());
        EXPECT_EQ(out[0], 0.0f); // vertex 0 is not touched
        return {out[6] - 10.0f, out[10]};
    }
};
} // namespace

TEST(BlendShapes, FramesBlendByTheChannelWeight)
{
    struct FrameCase
    {
        const char* name;
        std::vector<float> fullWeights;
        float weight;
        float moved; // x of vertex 1 added by the frames (frame k moves it by k + 1)
    };
    const FrameCase cases[] = {
        {"below the threshold", {100}, 0.00005f, 0.0f},
        {"half of one frame", {100}, 50, 0.5f},
        {"a single frame is limited to full", {100}, 150, 1.0f},
        {"between two frames: half of each", {50, 100}, 75, 0.5f * 1 + 0.5f * 2},
        {"below the first frame: a part of it only", {50, 100}, 25, 0.5f},
        {"at the second frame", {50, 100}, 100, 2.0f},
        {"above the last frame: the last fully", {50, 100}, 140, 2.0f},
        {"equal full weights do not divide by zero", {50, 50}, 50, 2.0f},
    };
    for (const FrameCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        BlendShapeFixture fixture(row.fullWeights, true);
        EXPECT_NEAR(fixture.Apply(row.weight).first, row.moved, 1e-6f);
    }
}

TEST(BlendShapes, AFrameWithoutNormalsMovesPositionsOnly)
{
    BlendShapeFixture withNormals({100}, true);
    EXPECT_FLOAT_EQ(withNormals.Apply(100).second, 1.0f);
    BlendShapeFixture without({100}, false);
    EXPECT_FLOAT_EQ(without.Apply(100).second, 0.0f);
    // Vertices without normals take positions only, whatever the frame has.
    BlendShapeFixture positionsOnly({100}, true);
    positionsOnly.record.skinNormals = false;
    EXPECT_FLOAT_EQ(positionsOnly.Apply(100).second, 0.0f);
}

TEST(BlendShapes, ChannelsAreFoundByIndexNameAndHash)
{
    BlendShapeFixture fixture({100}, true);
    const BlendShapeData& data = fixture.data;
    EXPECT_STREQ(data.GetChannelName(0), "smile");
    EXPECT_STREQ(data.GetChannelName(-1), "");
    EXPECT_STREQ(data.GetChannelName(1), "");
    EXPECT_EQ(data.GetChannelIndex("smile"), 0);
    EXPECT_EQ(data.GetChannelIndex("Smile"), -1);
    EXPECT_EQ(data.GetChannelIndexByHash(0x1234), 0);
    EXPECT_EQ(data.GetChannelIndexByHash(0), -1);
    EXPECT_EQ(data.FindInconsistency(2), nullptr);
    EXPECT_NE(data.FindInconsistency(1), nullptr); // vertex 1 would not exist
    BlendShapeData cleared = data;
    cleared.Clear();
    EXPECT_EQ(cleared.GetChannelCount(), 0);
    EXPECT_TRUE(cleared.vertices.empty());
}
