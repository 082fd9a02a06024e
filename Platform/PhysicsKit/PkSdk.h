#pragma once

// The kit's process-wide object: its parameters, its scenes and the meshes shapes share. One at a
// time. All of its memory is allocated under the "Physics" memory label. Main thread only.

#include <cstdint>

class PkCcdSkeleton;
class PkClothMesh;
class PkConvexMesh;
class PkScene;
class PkStream;
class PkTriangleMesh;
class PkUserOutputStream;
struct PkSceneDesc;
struct PkSimpleTriangleMesh;

constexpr uint32_t kPkSdkVersion = 0x02080300;

enum PkSdkParameter : int
{
    kPkSkinWidth = 1,
    kPkDefaultSleepLinVelSquared = 2,
    kPkDefaultSleepAngVelSquared = 3,
    kPkBounceThreshold = 4, // negative: an approach slower than -value does not bounce
    kPkMaxAngularVelocity = 7,
    kPkContinuousCd = 8,
    kPkCcdEpsilon = 73,
    // Set to 0 at start-up; this kit stores it and reads it nowhere.
    kPkStartUpSetting = 98,
    kPkParameterCount = 128,
};

struct PkSdkDesc
{
    uint32_t hwPageSize = 65536;
    uint32_t hwPageMax = 256;
    uint32_t hwConvexMax = 2048;
    uint32_t cookerThreadMask = 0;
    uint32_t flags = 0;
    uint32_t gpuHeapSize = 128;
    uint32_t meshCacheSize = 0xFFFFFFFF;
};

class PkSdk
{
  public:
    // False for an unknown parameter.
    virtual bool setParameter(int parameter, float value) = 0;
    virtual float getParameter(int parameter) const = 0;

    virtual PkScene* createScene(const PkSceneDesc& desc) = 0;
    virtual void releaseScene(PkScene& scene) = 0;
    virtual uint32_t getNbScenes() const = 0;

    // Null (reported to the output stream) for a stream that is not a cooked mesh of its kind.
    virtual PkTriangleMesh* createTriangleMesh(PkStream& stream) = 0;
    virtual PkConvexMesh* createConvexMesh(PkStream& stream) = 0;
    virtual void releaseTriangleMesh(PkTriangleMesh& mesh) = 0;
    virtual void releaseConvexMesh(PkConvexMesh& mesh) = 0;
    // Null (reported) for a stream that is not a cooked cloth mesh.
    virtual PkClothMesh* createClothMesh(PkStream& stream) = 0;
    virtual void releaseClothMesh(PkClothMesh& mesh) = 0;
    // Live cloth meshes: made and not yet released.
    virtual uint32_t getNbClothMeshes() const = 0;
    virtual PkCcdSkeleton* createCCDSkeleton(const PkSimpleTriangleMesh& mesh) = 0;
    virtual void releaseCCDSkeleton(PkCcdSkeleton& skeleton) = 0;

    virtual PkUserOutputStream* getOutputStream() const = 0;
    // Releases the scenes and meshes still alive, then the SDK.
    virtual void release() = 0;

  protected:
    ~PkSdk() = default;
};

// Null when the version is not this layer's or an SDK already exists.
PkSdk* PkCreatePhysicsSdk(uint32_t version, PkUserOutputStream* outputStream,
                          const PkSdkDesc& desc = PkSdkDesc());
// The SDK alive now, or null.
PkSdk* PkGetPhysicsSdk();
