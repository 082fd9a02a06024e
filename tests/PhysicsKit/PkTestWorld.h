/*
 * Gives each test its own SDK and scene and releases the SDK afterwards. gtest calls SetUp before
 * the test body and TearDown after it, so the helpers can rely on the scene being there. Kit
 * errors are turned into strings that tests compare or count. Meshes are cooked into a memory
 * stream and created from that same stream.
 */
#pragma once

// A kit SDK with one scene for kit tests: gravity -9.81 on Y, cooking started, errors recorded.
// Also a memory stream and helpers that build actors in one call.

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkOutputStream.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Each report becomes one string, "code: message", without its file and line, so tests can compare
// the text exactly. Failed assertions go into the same list and therefore also count where a test
// expects no errors.
class PkTestOutput final : public PkUserOutputStream
{
  public:
    void reportError(int code, const char* message, const char*, int) override
    {
        errors.push_back(std::to_string(code) + ": " + message);
    }
    int reportAssertViolation(const char* message, const char*, int) override
    {
        errors.push_back(std::string("assert: ") + message);
        return 0;
    }
    void print(const char*) override {}

    std::vector<std::string> errors;
};

// Bytes written are read back from the start; reads past the end give zeros.
class PkTestMemoryStream final : public PkStream
{
  public:
    uint8_t readByte() override { return Read<uint8_t>(); }
    uint16_t readWord() override { return Read<uint16_t>(); }
    uint32_t readDword() override { return Read<uint32_t>(); }
    float readFloat() override { return Read<float>(); }
    double readDouble() override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) override
    {
        // A read is all or nothing: with 2 bytes left, readDword returns 0 and the 2 bytes stay
        // unread. As position never passes the end, the subtraction cannot wrap.
        if (size > bytes.size() - position)
        {
            std::memset(buffer, 0, size);
            return;
        }
        std::memcpy(buffer, bytes.data() + position, size);
        position += size;
    }
    uint64_t getReadableBytes() const override { return bytes.size() - position; }
    PkStream& storeByte(uint8_t value) override { return Store(value); }
    PkStream& storeWord(uint16_t value) override { return Store(value); }
    PkStream& storeDword(uint32_t value) override { return Store(value); }
    PkStream& storeFloat(float value) override { return Store(value); }
    PkStream& storeDouble(double value) override { return Store(value); }
    PkStream& storeBuffer(const void* buffer, uint32_t size) override
    {
        const uint8_t* p = static_cast<const uint8_t*>(buffer);
        // Writing appends at the end and leaves the read position alone, so data can be read back
        // without rewinding.
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }

    std::vector<uint8_t> bytes;
    size_t position = 0;

  private:
    // Copies raw bytes in the machine's own byte order, as Store does, so T must be a plain value
    // type.
    template <class T> T Read()
    {
        T value{};
        readBuffer(&value, sizeof(T));
        return value;
    }
    template <class T> PkStream& Store(T value) { return storeBuffer(&value, sizeof(T)); }
};

class PkTestWorld : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The SDK keeps reporting to output, a member of the fixture, which outlives it because
        // TearDown releases the SDK first.
        sdk = PkCreatePhysicsSdk(kPkSdkVersion, &output);
        ASSERT_NE(sdk, nullptr);
        PkInitCooking();
        PkSceneDesc desc;
        desc.gravity = Vector3f(0.0f, -9.81f, 0.0f);
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        PkCloseCooking();
        // TearDown also runs when an assertion in SetUp failed, so the SDK may be null here.
        if (sdk != nullptr)
            sdk->release();
    }

    PkActor* MakeStaticBox(const Vector3f& position, const Vector3f& halfExtents, uint16_t group = 0)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeBox;
        shape.dimensions = halfExtents;
        shape.group = group;
        return MakeActor(PkPose(Quaternionf::identity, position), shape, false);
    }
    PkActor* MakeActor(const PkPose& pose, const PkShapeDesc& shape, bool dynamic, float mass = 1.0f)
    {
        PkBodyDesc body;
        body.mass = mass;
        body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
        PkActorDesc desc;
        desc.globalPose = pose;
        // Without a body the actor is static, and mass is then unused.
        desc.body = dynamic ? &body : nullptr;
        desc.shapes = &shape;
        desc.shapeCount = 1;
        PkActor* actor = scene->createActor(desc);
        // A refused description gives null, which some tests ask for on purpose, so it is passed
        // on to the caller.
        if (actor != nullptr && dynamic)
            actor->updateMassFromShapes(0.0f, mass);
        return actor;
    }
    // A cooked triangle mesh of the points and 32-bit indices.
    PkTriangleMesh* CookMesh(const std::vector<Vector3f>& points, const std::vector<uint32_t>& indices)
    {
        PkTriangleMeshDesc desc;
        desc.numVertices = (uint32_t)points.size();
        // Three indices make a triangle; one or two left over at the end are ignored.
        desc.numTriangles = (uint32_t)(indices.size() / 3);
        desc.points = points.data();
        desc.triangles = indices.data();
        PkTestMemoryStream stream;
        // Cooking fills the stream while its read position is still 0, so the mesh is then read
        // from the first byte.
        if (!PkCookTriangleMesh(desc, stream))
            return nullptr;
        return sdk->createTriangleMesh(stream);
    }
    void Step(float dt = 1.0f / 60.0f, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // The three calls belong together in this order; positions and events are examined
            // only after the results have been fetched.
            scene->simulate(dt);
            scene->flushStream();
            scene->fetchResults(true);
        }
    }

    PkTestOutput output;
    PkSdk* sdk = nullptr;
    PkScene* scene = nullptr;
};
