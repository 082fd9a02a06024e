/*
 * Drives a kit cloth from a skinned mesh and carries the result back. Create builds the cloth from
 * the renderer's mesh and enters it in the scene pool; each frame LateUpdate turns the root bone's
 * movement into an external acceleration and advances the fade, SetSkinnedInput hands over the
 * skinned vertices, and WriteSkinnedOutput copies the simulated ones into the same buffers. The
 * input must come before the output, because it stores the buffer pointers, stride and inverse
 * root rotation that the output uses. m_RenderToSimulation maps render vertices onto the
 * simulation vertices in m_Positions and m_Normals.
 */
#include "Runtime/Physics/SkinnedCloth.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ClothScenePool.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(SkinnedCloth, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SkinnedCloth)

namespace
{
// The stride counts bytes: index 2 with stride 48 lies 96 bytes in. Widening it to size_t keeps
// the product from overflowing an int.
template <class T> T& Strided(T* base, int stride, uint32_t index)
{
    return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(base) + (size_t)stride * index);
}
} // namespace

SkinnedCloth::SkinnedCloth(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_LateUpdateNode(this)
{
    m_InverseRootRotation.SetIdentity();
}

SkinnedCloth::~SkinnedCloth()
{
    GetClothScenePool().RemoveCloth(this);
    m_LateUpdateNode.Unlink();
}

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::RegisterWithManager()
{
    GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, -1);
}

void SkinnedCloth::UnregisterFromManager()
{
    m_LateUpdateNode.Unlink();
}

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<SkinnedMeshRenderer*>(
                                       gameObject->FindComponentDerivedFrom(SkinnedMeshRenderer::kClassID))
                                 : nullptr;
}

Vector3f SkinnedCloth::GetRootPosition() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Transform* root = renderer != nullptr ? renderer->GetActualRootBone() : nullptr;
    return root != nullptr ? root->GetPosition() : Vector3f();
}

void SkinnedCloth::Create()
{
    // The base version is called by name: this class's own Cleanup would also detach the cloth
    // from the renderer.
    Cloth::Cleanup();
    GetClothScenePool().RemoveCloth(this);
    // Also when nothing is made: the last input's buffers are the renderer's to free.
    m_OutputPositions = nullptr;
    m_OutputNormals = nullptr;
    m_OutputTangents = nullptr;
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return;
    m_PreviousRootPosition = GetRootPosition();
    m_PreviousRootMotion = Vector3f();
    renderer->SetCloth(this);
    // Both are recorded before the setup that can fail, since SetSkinnedInput compares against
    // them to decide whether to call Create again.
    m_Mesh = mesh;
    m_CreatedVertexCount = mesh->GetVertexCount();
    if (!SetupMeshData(false, true, 1))
        return;
    PkClothDesc desc;
    SetupClothDesc(desc, false);
    // It follows its skinned shape and meets nothing in its own scene.
    desc.flags |= kPkClothDisableCollision;
    PkScene* scene = desc.clothMesh != nullptr ? GetClothScenePool().GetClothScene() : nullptr;
    // A refused description leaves the component without a kit cloth (the kit says why).
    m_Cloth = scene != nullptr ? scene->createCloth(desc) : nullptr;
    // On success the kit cloth goes on using its mesh; on failure the mesh has no user and is
    // released here.
    if (m_Cloth != nullptr)
    {
        m_ClothScene = scene;
        GetClothScenePool().AddCloth(scene, this);
    }
    else
        ReleaseClothMesh(desc.clothMesh);
    ApplyCoefficients();
}

void SkinnedCloth::Cleanup()
{
    Cloth::Cleanup();
    GetClothScenePool().RemoveCloth(this);
    // Another cloth may have taken over the renderer by now; its link must stay, hence the check
    // against this.
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer != nullptr && renderer->GetCloth() == this)
        renderer->SetCloth(nullptr);
}

void SkinnedCloth::ForgetKitCloth()
{
    // The scene's release takes the kit cloth, and with it the last use of its mesh.
    if (m_Cloth != nullptr)
        ReleaseClothMesh(m_Cloth->getClothMesh());
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
}

// With the fade at 0 the maximum distances start from 0, close to the skinned shape, and
// LateUpdate widens them over 0.1 s. The teleport makes the next input set the positions outright,
// and the fresh root position keeps movement made while disabled from turning into acceleration.
void SkinnedCloth::RestartFollowing()
{
    m_Fade = 0.0f;
    m_FadeTarget = 1.0f;
    m_FadeTime = 0.1f;
    m_Teleport = true;
    if (SkinnedMeshRenderer* renderer = GetRenderer())
        renderer->SetCloth(this);
    m_PreviousRootPosition = GetRootPosition();
    m_PreviousRootMotion = Vector3f();
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    if (enabled)
        RestartFollowing();
    else if (SkinnedMeshRenderer* renderer = GetRenderer();
             renderer != nullptr && renderer->GetCloth() == this)
        renderer->SetCloth(nullptr);
}

void SkinnedCloth::ApplyCoefficients()
{
    // Without simulation data the stored coefficients stay as they are.
    if (m_VertexCount == 0)
        return;
    // Coefficients match vertices by index; missing ones get default values and surplus ones are
    // cut off. This happens even without a kit cloth.
    if (m_Coefficients.size() != m_VertexCount)
        m_Coefficients.resize(m_VertexCount, ClothConstrainCoefficients());
    if (m_Cloth == nullptr)
        return;
    const ClothConstrainCoefficients* applied = m_Coefficients.data();
    // The fade works on a copy, so the stored, serialized values keep their full distance: 0.5 at
    // fade 0.4 goes to the kit as 0.2.
    if (m_Fade != 1.0f)
    {
        m_FadedCoefficients = m_Coefficients;
        for (ClothConstrainCoefficients& entry : m_FadedCoefficients)
            entry.maxDistance *= m_Fade;
        applied = m_FadedCoefficients.data();
    }
    m_Cloth->setConstrainCoefficients(applied, sizeof(ClothConstrainCoefficients));
}

void SkinnedCloth::LateUpdate()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // The time manager's, which is finite for a frame that took no time.
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    if (m_Cloth != nullptr)
    {
        const Vector3f acceleration = DrawAcceleration();
        const Vector3f position = GetRootPosition();
        // Motion is the root's velocity reversed, so its squared term acts as drag and the change
        // term as inertia. Moving from x = 0 to 0.1 in 0.02 s after rest gives motion -5 and
        // change 250; with scales 0.5 and 1 the added acceleration is -12.5 - 250 = -262.5.
        const Vector3f motion = (m_PreviousRootPosition - position) * inverseDelta;
        const Vector3f change = (m_PreviousRootMotion - motion) * inverseDelta;
        m_PreviousRootPosition = position;
        m_PreviousRootMotion = motion;
        m_RequestedAcceleration = acceleration + motion * Magnitude(motion) * m_WorldVelocityScale -
                                  change * m_WorldAccelerationScale;
        m_Cloth->setExternalAcceleration(m_RequestedAcceleration);
    }
    if (m_Fade == m_FadeTarget)
        return;
    if (m_FadeTime == 0.0f)
        m_Fade = m_FadeTarget;
    else
    {
        // A fade time of 0.1 s and a frame of 0.02 s give a step of 0.2, about five frames in all.
        // The clamp to the target makes the equality test above come true, which ends the updates.
        const float step = delta / m_FadeTime;
        m_Fade = m_Fade < m_FadeTarget ? std::min(m_Fade + step, m_FadeTarget)
                                       : std::max(m_Fade - step, m_FadeTarget);
    }
    ApplyCoefficients();
    if (m_Fade == 0.0f && m_FadeTarget == 0.0f)
        SetEnabled(false);
}

void SkinnedCloth::SetSkinnedInput(Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (positions == nullptr || renderer == nullptr)
        return;
    Mesh* mesh = renderer->GetMesh();
    // Against the count the cloth was made for, so a refused mesh is not tried again each frame.
    if (mesh != m_Mesh.Dereference() || mesh == nullptr || mesh->GetVertexCount() != m_CreatedVertexCount)
        Create();
    if (mesh == nullptr || mesh->GetVertexCount() != m_RenderToSimulation.size())
        return;
    Transform* root = renderer->GetActualRootBone();
    // For a unit quaternion the conjugate is the inverse. The matrix is stored here because
    // WriteSkinnedOutput runs on a worker and takes the rotation from it, not from the transform.
    QuaternionToMatrix(Conjugate(root != nullptr ? root->GetRotation() : Quaternionf::identity),
                       m_InverseRootRotation);
    const uint32_t count = (uint32_t)m_RenderToSimulation.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        // When several render vertices share a simulation vertex, the last one's values stay.
        const uint16_t simulationVertex = m_RenderToSimulation[i];
        m_Positions[simulationVertex] = Strided(positions, stride, i);
        if (normals != nullptr)
            m_Normals[simulationVertex] = Strided(normals, stride, i);
    }
    if (m_Cloth != nullptr)
    {
        // Constrain positions just pull the cloth; after a restart the vertices themselves are
        // moved too, once, or they would travel from where they last were.
        if (m_Teleport)
        {
            m_Teleport = false;
            m_Cloth->setPositions(m_Positions.data(), sizeof(Vector3f));
        }
        m_Cloth->setConstrainPositions(m_Positions.data(), sizeof(Vector3f));
        if (normals != nullptr)
            m_Cloth->setConstrainNormals(m_Normals.data(), sizeof(Vector3f));
    }
    m_OutputPositions = positions;
    m_OutputNormals = normals;
    m_OutputTangents = tangents;
    m_OutputStride = stride;
}

void SkinnedCloth::WriteSkinnedOutput()
{
    if (m_OutputPositions == nullptr)
        return;
    // Rotated in place, so one call per input: a second one would turn the same values twice.
    for (uint32_t v = 0; v < m_VertexCount; ++v)
    {
        m_Positions[v] = m_InverseRootRotation.MultiplyVector3(m_Positions[v]);
        m_Normals[v] = m_InverseRootRotation.MultiplyVector3(m_Normals[v]);
    }
    const uint32_t count = (uint32_t)m_RenderToSimulation.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t simulationVertex = m_RenderToSimulation[i];
        Strided(m_OutputPositions, m_OutputStride, i) = m_Positions[simulationVertex];
        if (m_OutputNormals != nullptr)
            Strided(m_OutputNormals, m_OutputStride, i) = m_Normals[simulationVertex];
        if (m_OutputTangents != nullptr)
        {
            Vector4f& tangent = Strided(m_OutputTangents, m_OutputStride, i);
            // Tangents are not simulated: the skinned direction is turned by the same rotation,
            // and w is kept.
            const Vector3f direction =
                m_InverseRootRotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
            tangent = Vector4f(direction.x, direction.y, direction.z, tangent.w);
        }
    }
}
