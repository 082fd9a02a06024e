// The SDK: parameters, scenes, meshes, Bullet's allocation and the output stream.
#include "Platform/PhysicsKit/Internal/PkCcdSkeletonImpl.h"
#include "Platform/PhysicsKit/Internal/PkWorld.h"
#include "Platform/PhysicsKit/PkStream.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>

namespace
{
PkSdkImpl* s_PkLiveSdk = nullptr;
bool s_PkBulletAllocatorInstalled = false;

// Bullet's SIMD types need 16-byte alignment, so smaller requests are raised: 4 becomes 16, while
// 32 stays 32.
void* PkBulletAllocate(size_t size, int alignment)
{
    return AllocateWithLabel(size, alignment < 16 ? 16 : alignment, MemoryLabel::Physics);
}

void PkBulletFree(void* memory)
{
    FreeWithLabel(memory, MemoryLabel::Physics);
}

// Defaults of the parameters the engine reads back before setting them.
void PkDefaultParameters(float* parameters)
{
    // Parameters without a default below read back as 0, including numbers the enum does not name.
    std::fill(parameters, parameters + kPkParameterCount, 0.0f);
    parameters[kPkSkinWidth] = 0.025f;
    // Kept squared, so a speed of 0.15 is stored as 0.0225.
    parameters[kPkDefaultSleepLinVelSquared] = 0.15f * 0.15f;
    parameters[kPkDefaultSleepAngVelSquared] = 0.14f * 0.14f;
    parameters[kPkBounceThreshold] = -2.0f;
    parameters[kPkMaxAngularVelocity] = 7.0f;
    parameters[kPkCcdEpsilon] = 0.01f;
}

// Takes the pointer off the list without deleting the object. The result says whether the list
// held it, which callers use to decide whether to delete.
template <class T> bool PkEraseFrom(PkVector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
} // namespace

// Must run before Bullet allocates anything: a block from its default allocator returned through
// PkBulletFree would go back to the wrong heap. The flag outlives the SDK, so creating a second
// one later does not install the functions again.
void PkInstallBulletAllocator()
{
    if (s_PkBulletAllocatorInstalled)
        return;
    btAlignedAllocSetCustomAligned(&PkBulletAllocate, &PkBulletFree);
    s_PkBulletAllocatorInstalled = true;
}

void PkReportError(int code, const char* message, const char* file, int line)
{
    // With no live SDK, or one without a stream, the error is dropped.
    if (s_PkLiveSdk != nullptr && s_PkLiveSdk->getOutputStream() != nullptr)
        s_PkLiveSdk->getOutputStream()->reportError(code, message, file, line);
}

PkSdkImpl* PkGetSdkImpl()
{
    return s_PkLiveSdk;
}

PkSdk* PkGetPhysicsSdk()
{
    return s_PkLiveSdk;
}

PkSdk* PkCreatePhysicsSdk(uint32_t version, PkUserOutputStream* outputStream, const PkSdkDesc&)
{
    if (version != kPkSdkVersion || s_PkLiveSdk != nullptr)
    {
        // The caller's own stream is used, because PkReportError would write to the running SDK's
        // stream, or nowhere if there is none. If both conditions hold, the message about a
        // running SDK wins.
        if (outputStream != nullptr)
            outputStream->reportError(kPkErrorInvalidOperation,
                                      s_PkLiveSdk != nullptr ? "The physics SDK is already running."
                                                             : "The physics SDK version does not match.",
                                      __FILE__, __LINE__);
        return nullptr;
    }
    PkInstallBulletAllocator();
    PkInstallCollisionCallbacks();
    // Bodies fall asleep after resting this long (Bullet's default is longer).
    gDeactivationTime = 0.4f;
    s_PkLiveSdk = PkNew<PkSdkImpl>(outputStream);
    return s_PkLiveSdk;
}

PkSdkImpl::PkSdkImpl(PkUserOutputStream* outputStream) : m_Output(outputStream)
{
    PkDefaultParameters(m_Parameters);
}

PkSdkImpl::~PkSdkImpl()
{
    // Scenes go first, while the meshes their shapes use still exist. Whatever remains in the mesh
    // lists is then deleted without asking about users.
    for (PkSceneImpl* scene : m_Scenes)
        PkDelete(scene);
    m_Scenes.clear();
    PkClearBoxFeatures();
    for (PkTriangleMeshImpl* mesh : m_TriangleMeshes)
        PkDelete(mesh);
    for (PkConvexMeshImpl* mesh : m_ConvexMeshes)
        PkDelete(mesh);
    for (PkCcdSkeletonImpl* skeleton : m_Skeletons)
        PkDelete(skeleton);
    for (PkClothMeshImpl* mesh : m_ClothMeshes)
        PkDelete(mesh);
}

void PkSdkImpl::release()
{
    PkRemoveCollisionCallbacks();
    // Cleared before the delete, so during teardown PkGetSdkImpl gives null and reported errors
    // are dropped. The object deletes itself, so nothing may touch it after release.
    s_PkLiveSdk = nullptr;
    PkDelete(this);
}

bool PkSdkImpl::setParameter(int parameter, float value)
{
    // Accepts 1 to 127, so numbers between the named parameters are stored too.
    if (parameter <= 0 || parameter >= kPkParameterCount)
    {
        PK_REPORT_INVALID("setParameter: unknown parameter.");
        return false;
    }
    // Bodies take the sleep velocities when they are made.
    m_Parameters[parameter] = value;
    return true;
}

float PkSdkImpl::getParameter(int parameter) const
{
    // An unknown parameter gives 0 without a report, the same as one whose value is 0.
    return parameter > 0 && parameter < kPkParameterCount ? m_Parameters[parameter] : 0.0f;
}

PkScene* PkSdkImpl::createScene(const PkSceneDesc& desc)
{
    PkSceneImpl* scene = PkNew<PkSceneImpl>(*this, desc);
    m_Scenes.push_back(scene);
    return scene;
}

void PkSdkImpl::releaseScene(PkScene& scene)
{
    PkSceneImpl* impl = static_cast<PkSceneImpl*>(&scene);
    // Taking the scene off the list proves ownership first; a foreign scene is reported and not
    // deleted.
    if (!PkEraseFrom(m_Scenes, impl))
    {
        PK_REPORT_INVALID("releaseScene: not a scene of this SDK.");
        return;
    }
    PkDelete(impl);
}

PkTriangleMesh* PkSdkImpl::createTriangleMesh(PkStream& stream)
{
    PkTriangleMeshImpl* mesh = PkReadTriangleMesh(stream);
    if (mesh != nullptr)
        m_TriangleMeshes.push_back(mesh);
    return mesh;
}

PkConvexMesh* PkSdkImpl::createConvexMesh(PkStream& stream)
{
    PkConvexMeshImpl* mesh = PkReadConvexMesh(stream);
    if (mesh != nullptr)
        m_ConvexMeshes.push_back(mesh);
    return mesh;
}

void PkSdkImpl::releaseTriangleMesh(PkTriangleMesh& mesh)
{
    PkTriangleMeshImpl* impl = static_cast<PkTriangleMeshImpl*>(&mesh);
    if (std::find(m_TriangleMeshes.begin(), m_TriangleMeshes.end(), impl) == m_TriangleMeshes.end())
    {
        PK_REPORT_INVALID("releaseTriangleMesh: not a live mesh of this SDK.");
        return;
    }
    // MarkReleased returns true when the mesh can go at once. Otherwise it stays on the list, and
    // ReleaseMeshUser deletes it once RemoveUser allows that.
    if (impl->MarkReleased())
    {
        PkEraseFrom(m_TriangleMeshes, impl);
        PkDelete(impl);
    }
}

void PkSdkImpl::releaseConvexMesh(PkConvexMesh& mesh)
{
    PkConvexMeshImpl* impl = static_cast<PkConvexMeshImpl*>(&mesh);
    if (std::find(m_ConvexMeshes.begin(), m_ConvexMeshes.end(), impl) == m_ConvexMeshes.end())
    {
        PK_REPORT_INVALID("releaseConvexMesh: not a live mesh of this SDK.");
        return;
    }
    if (impl->MarkReleased())
    {
        PkEraseFrom(m_ConvexMeshes, impl);
        PkDelete(impl);
    }
}

PkClothMesh* PkSdkImpl::createClothMesh(PkStream& stream)
{
    PkClothMeshImpl* mesh = PkReadClothMesh(stream);
    if (mesh != nullptr)
        m_ClothMeshes.push_back(mesh);
    return mesh;
}

void PkSdkImpl::releaseClothMesh(PkClothMesh& mesh)
{
    PkClothMeshImpl* impl = static_cast<PkClothMeshImpl*>(&mesh);
    if (!OwnsClothMesh(impl))
    {
        PK_REPORT_INVALID("releaseClothMesh: not a live mesh of this SDK.");
        return;
    }
    if (impl->MarkReleased())
    {
        PkEraseFrom(m_ClothMeshes, impl);
        PkDelete(impl);
    }
}

bool PkSdkImpl::OwnsClothMesh(const PkClothMesh* mesh) const
{
    // Compares pointers before reading through them, so a stale pointer gives false and is never
    // followed. A mesh that is released but still listed also gives false.
    for (const PkClothMeshImpl* live : m_ClothMeshes)
        if (live == mesh)
            return !live->IsReleased();
    return false;
}

uint32_t PkSdkImpl::getNbClothMeshes() const
{
    uint32_t count = 0;
    for (const PkClothMeshImpl* mesh : m_ClothMeshes)
        count += mesh->IsReleased() ? 0 : 1;
    return count;
}

void PkSdkImpl::ReleaseMeshUser(PkClothMeshImpl* mesh)
{
    // The list test guards the delete, so only a mesh the SDK still holds is destroyed.
    if (mesh->RemoveUser() && PkEraseFrom(m_ClothMeshes, mesh))
        PkDelete(mesh);
}

void PkSdkImpl::ReleaseMeshUser(PkTriangleMeshImpl* mesh)
{
    if (mesh->RemoveUser() && PkEraseFrom(m_TriangleMeshes, mesh))
        PkDelete(mesh);
}

void PkSdkImpl::ReleaseMeshUser(PkConvexMeshImpl* mesh)
{
    if (mesh->RemoveUser() && PkEraseFrom(m_ConvexMeshes, mesh))
        PkDelete(mesh);
}

PkCcdSkeleton* PkSdkImpl::createCCDSkeleton(const PkSimpleTriangleMesh& mesh)
{
    if (mesh.numVertices == 0 || mesh.numTriangles == 0 || mesh.points == nullptr ||
        mesh.triangles == nullptr)
    {
        PK_REPORT_INVALID("createCCDSkeleton: the mesh is empty.");
        return nullptr;
    }
    // With 4 vertices, indices 0 to 3 pass and 4 is refused. Checking them all before the
    // allocation means a bad mesh leaves nothing to undo.
    for (uint32_t i = 0; i < mesh.numTriangles * 3; ++i)
        if (mesh.triangles[i] >= mesh.numVertices)
        {
            PK_REPORT_INVALID("createCCDSkeleton: an index is past the vertices.");
            return nullptr;
        }
    PkCcdSkeletonImpl* skeleton = PkNew<PkCcdSkeletonImpl>();
    // Both arrays are copied, so the caller may free its own after the call.
    skeleton->vertices.assign(mesh.points, mesh.points + mesh.numVertices);
    skeleton->triangles.assign(mesh.triangles, mesh.triangles + mesh.numTriangles * 3);
    m_Skeletons.push_back(skeleton);
    return skeleton;
}

void PkSdkImpl::releaseCCDSkeleton(PkCcdSkeleton& skeleton)
{
    PkCcdSkeletonImpl* impl = static_cast<PkCcdSkeletonImpl*>(&skeleton);
    // A skeleton that is not on the list is ignored without a report.
    if (PkEraseFrom(m_Skeletons, impl))
        PkDelete(impl);
}
