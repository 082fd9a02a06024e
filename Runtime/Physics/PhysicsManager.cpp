/*
 * Owns the kit SDK and its scenes for the whole process and drives them for the engine.
 * InitializeClass creates the SDK and scenes before a manager uses them, and a null SDK turns the
 * simulation paths into no-ops. FixedUpdate steps the main scene, writes the resulting poses to
 * the transforms and then delivers the recorded reports; Interpolate smooths those poses between
 * fixed steps. Settings live both in the manager's fields and in the kit, so a rebuilt scene is
 * filled again from the fields through FinishLoading.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkController.h"
#include "Platform/PhysicsKit/PkMaterial.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ClothScenePool.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsOutputStream.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(PhysicsManager, kConcreteClass, &PhysicsManager::InitializeClass,
                                            nullptr, &PhysicsManager::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(PhysicsManager)

namespace
{
// The SDK is given this object's address, so it has to live as long as the SDK does.
PhysicsOutputStream s_PhysicsOutputStream;
// These pointers are set up in InitializeClass and cleared in CleanupClass; managers share them
// and do not own them individually.
PkSdk* s_PhysicsSdk = nullptr;
PkScene* s_PhysicsMainScene = nullptr;
PkScene* s_PhysicsInactiveScene = nullptr;
PkControllerManager* s_PhysicsControllerManager = nullptr;

// Actor-group pair flags: group 1 reports start and end of touch, group 2 touching as well; a
// pair reports what either side asks for.
constexpr uint32_t kPhysicsGroupPairFlags[3] = {0, kPkNotifyOnStartTouch | kPkNotifyOnEndTouch,
                                                kPkNotifyOnStartTouch | kPkNotifyOnEndTouch |
                                                    kPkNotifyOnTouch};

PkMaterialDesc PhysicsSceneMaterial(uint32_t flags)
{
    PkMaterialDesc desc;
    desc.flags = flags;
    return desc;
}

// Also used by RebuildSceneIfEmpty, which must release the old main scene first because the
// pointer is overwritten here. The inactive scene is made once and survives a rebuild.
void CreatePhysicsScenes()
{
    PkSceneDesc desc;
    // This description serves the inactive scene and the cloth pool too, so it has no gravity. The
    // main scene gets its own gravity and timing after creation.
    desc.gravity = Vector3f();
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIter = 8;
    desc.timeStepMethod = kPkTimeStepFixed;
    if (s_PhysicsInactiveScene == nullptr)
        s_PhysicsInactiveScene = s_PhysicsSdk->createScene(desc);
    s_PhysicsMainScene = s_PhysicsSdk->createScene(desc);
    s_PhysicsMainScene->setGravity(Vector3f(0.0f, -9.81f, 0.0f));
    // One kit step of exactly the fixed timestep per fixed iteration.
    s_PhysicsMainScene->setTiming(1.0f, 8, kPkTimeStepVariable);
    // Both orders of a pair are set. Groups 0 and 1, for example, give start and end of touch in
    // either order, as group 0 adds nothing.
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j)
            s_PhysicsMainScene->setActorGroupPairFlags(i, j,
                                                       kPhysicsGroupPairFlags[i] | kPhysicsGroupPairFlags[j]);
    // A starting value only: ApplyLayerMatrix writes this pair again from the layer matrix when a
    // manager finishes loading.
    s_PhysicsMainScene->setGroupCollisionFlag(3, 3, false);
    // Index 1: frictionless and not bouncy; index 2 (wheels): friction disabled.
    s_PhysicsMainScene->createMaterial(PhysicsSceneMaterial(0));
    s_PhysicsMainScene->createMaterial(PhysicsSceneMaterial(kPkMaterialDisableFriction));
    // Cloth scenes depend on the number of processors and are reset together with the main scene.
    GetClothScenePool().Reset(s_PhysicsSdk, desc, ClothScenePool::PoolLength(GetProcessorCount()));
}

void PhysicsRebuildHook()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->RebuildSceneIfEmpty();
}

// Guards array access and shifts alike: shifting a 32-bit value by 32 or by a negative count is
// undefined.
bool PhysicsLayerInRange(int layer)
{
    return layer >= 0 && layer < PhysicsManager::kLayerCount;
}
} // namespace

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_LayerCollisionMatrix(MemoryLabel::Physics)
{
    // All bits set means that each layer collides with every layer, itself included.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    // The array's elements are default-constructed, so each is replaced by a list that allocates
    // under the Physics label.
    for (dynamic_array<Rigidbody*>& list : m_DepthLists)
        list = dynamic_array<Rigidbody*>(MemoryLabel::Physics);
    if (s_PhysicsSdk == nullptr)
        return;
    s_PhysicsSdk->setParameter(kPkSkinWidth, 0.01f);
    s_PhysicsSdk->setParameter(kPkContinuousCd, 1.0f);
    s_PhysicsSdk->setParameter(kPkCcdEpsilon, 0.01f);
    ApplyDefaultMaterial();
    InstallReports();
}

PhysicsManager::~PhysicsManager()
{
    // The scene holds raw pointers into the report object, so they are detached before it is
    // freed.
    RemoveReports();
}

void PhysicsManager::InitializeClass()
{
    RegisterRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    PkSdkDesc desc;
    desc.flags = 0x80000000u;
    s_PhysicsSdk = PkCreatePhysicsSdk(kPkSdkVersion, &s_PhysicsOutputStream, desc);
    // A null SDK is a supported state. The editable settings still work, and the stepping
    // functions return early.
    if (s_PhysicsSdk == nullptr)
    {
        ErrorString("Couldn't load physics");
        return;
    }
    // A cooking failure is only logged; scenes and simulation are still set up.
    if (!PkInitCooking())
        ErrorString("Couldn't load physics ");
    s_PhysicsSdk->setParameter(kPkStartUpSetting, 0.0f);
    CreatePhysicsScenes();
    s_PhysicsControllerManager = PkCreateControllerManager();
    // Registered last, so the hook cannot run before the scenes exist.
    GetGlobalHookTable()[kDidUnloadUnusedAssetsHook].Register(&PhysicsRebuildHook);
}

// Order matters here: the hook goes first so that no rebuild can start, then whatever lives in the
// scenes, then the SDK itself.
void PhysicsManager::CleanupClass()
{
    if (s_PhysicsSdk == nullptr)
        return;
    GetGlobalHookTable()[kDidUnloadUnusedAssetsHook].Unregister(&PhysicsRebuildHook);
    PkReleaseControllerManager(s_PhysicsControllerManager);
    s_PhysicsControllerManager = nullptr;
    // Materials outlive the scenes as plain settings: the next scene gives them kit materials.
    std::vector<int32_t> materials;
    // The kit materials have to be released while the main scene still exists, as that is what
    // releases them.
    Object::FindAllDerivedObjects(PhysicMaterial::kClassID, &materials, true);
    for (int32_t id : materials)
        if (PhysicMaterial* material = static_cast<PhysicMaterial*>(Object::IDToPointer(id)))
        {
            material->ReleaseGPUAndPhysicsResources();
            // Releasing clears only the pointer, so the index is put back to -1 separately.
            material->SetKitMaterial(nullptr, -1);
        }
    GetClothScenePool().ReleaseAll();
    PkCloseCooking();
    s_PhysicsSdk->release();
    s_PhysicsSdk = nullptr;
    // Cleared so that GetPhysicsScene and GetInactivePhysicsScene return null instead of pointers
    // into the released SDK.
    s_PhysicsMainScene = nullptr;
    s_PhysicsInactiveScene = nullptr;
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (s_PhysicsSdk == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    // Clearing first matters, because resize fills only the elements it adds and would leave
    // existing rows unchanged.
    m_LayerCollisionMatrix.clear();
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    s_PhysicsSdk->setParameter(kPkSkinWidth, 0.01f);
    // The skin width is kept in two places, the kit parameter and this setting; both get the same
    // default.
    m_SdkSettings.minPenetrationForPenalty = 0.01f;
}

void PhysicsManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The check comes before the SDK test, so the field is finite even when physics did not load.
    if (!IsFiniteValue(m_Gravity))
    {
        LogRefusedValue(*this, "m_Gravity", FormatRefusedValue(m_Gravity), "is not finite",
                        "(0, -9.81, 0) is used");
        m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    }
    if (s_PhysicsSdk == nullptr)
        return;
    s_PhysicsMainScene->setGravity(m_Gravity);
    ApplyLayerMatrix();
    // Material 0 is shared by the whole scene, so only the manager registered in the table may
    // write it.
    if (GetManagerFromTable(kPhysicsManagerSlot) == this)
        ApplyDefaultMaterial();
}

PhysicsManager::SdkSettings PhysicsManager::ReadSdkSettings() const
{
    if (s_PhysicsSdk == nullptr)
    {
        // Without a kit to ask, the stored settings are returned, with a fixed penetration value
        // in place of the stored one.
        SdkSettings settings = m_SdkSettings;
        settings.minPenetrationForPenalty = 1.0f;
        return settings;
    }
    SdkSettings settings;
    // The kit counts the bounce threshold as a negative velocity: a setting of 2 is stored there
    // as -2.
    settings.bounceThreshold = -s_PhysicsSdk->getParameter(kPkBounceThreshold);
    // The kit keeps sleep velocities squared, so 0.0225 reads back as 0.15. The max keeps a
    // negative parameter from turning into NaN.
    settings.sleepVelocity =
        std::sqrt(std::max(0.0f, s_PhysicsSdk->getParameter(kPkDefaultSleepLinVelSquared)));
    settings.sleepAngularVelocity =
        std::sqrt(std::max(0.0f, s_PhysicsSdk->getParameter(kPkDefaultSleepAngVelSquared)));
    settings.maxAngularVelocity = s_PhysicsSdk->getParameter(kPkMaxAngularVelocity);
    settings.minPenetrationForPenalty = s_PhysicsSdk->getParameter(kPkSkinWidth);
    return settings;
}

// The inverse of ReadSdkSettings: it negates the bounce threshold and squares the sleep velocities
// on the way to the kit.
void PhysicsManager::ApplySdkSettings(const SdkSettings& given)
{
    // A non-finite setting would reach every body's solver: it is refused and the current one kept.
    SdkSettings settings = given;
    // Read before anything is written, so a refused field falls back to the value now in force.
    const SdkSettings current = ReadSdkSettings();
    // Pairs each serialized name with its member, so one loop can check and report them all. A new
    // float setting needs a row here to be checked.
    const struct
    {
        const char* field;
        float SdkSettings::*value;
    } fields[] = {{"m_BounceThreshold", &SdkSettings::bounceThreshold},
                  {"m_SleepVelocity", &SdkSettings::sleepVelocity},
                  {"m_SleepAngularVelocity", &SdkSettings::sleepAngularVelocity},
                  {"m_MaxAngularVelocity", &SdkSettings::maxAngularVelocity},
                  {"m_MinPenetrationForPenalty", &SdkSettings::minPenetrationForPenalty}};
    for (const auto& field : fields)
        if (!std::isfinite(settings.*field.value))
        {
            LogRefusedValue(*this, field.field, FormatRefusedValue(settings.*field.value), "is not finite",
                            FormatRefusedValue(current.*field.value) + " is kept");
            settings.*field.value = current.*field.value;
        }
    // Stored even without an SDK, where ReadSdkSettings later returns it.
    m_SdkSettings = settings;
    if (s_PhysicsSdk == nullptr)
        return;
    m_SolverIterationCount = ClampLoadedValue(*this, "m_SolverIterationCount", m_SolverIterationCount,
                                              kMinSolverIterations, kMaxSolverIterations);
    s_PhysicsSdk->setParameter(kPkBounceThreshold, -settings.bounceThreshold);
    s_PhysicsSdk->setParameter(kPkDefaultSleepLinVelSquared, settings.sleepVelocity * settings.sleepVelocity);
    s_PhysicsSdk->setParameter(kPkDefaultSleepAngVelSquared,
                               settings.sleepAngularVelocity * settings.sleepAngularVelocity);
    s_PhysicsSdk->setParameter(kPkMaxAngularVelocity, settings.maxAngularVelocity);
    s_PhysicsSdk->setParameter(kPkSkinWidth, settings.minPenetrationForPenalty);
}

void PhysicsManager::AfterReadingMatrix()
{
    // A shorter stored matrix collides everything it does not name; a longer one is cut.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    // The kit reads the upper triangle only; the lower one is made to say the same, so a
    // question about (a, b) and (b, a) never gets two answers.
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = 0; j < i; ++j)
        {
            // For i = 5 and j = 2, bit 5 of row 2 is copied to bit 2 of row 5. Row j is read and
            // row i written, and since j < i the source bit is in the upper triangle, which this
            // loop leaves unchanged.
            const uint32_t bit = (m_LayerCollisionMatrix[j] >> i) & 1u;
            m_LayerCollisionMatrix[i] = (m_LayerCollisionMatrix[i] & ~(1u << j)) | (bit << j);
        }
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    if (!AcceptFiniteValue(*this, "gravity", gravity))
        return;
    // The field is kept besides the scene's value because cloth updates and scene rebuilds read
    // gravity from here.
    m_Gravity = gravity;
    if (s_PhysicsMainScene != nullptr)
        s_PhysicsMainScene->setGravity(gravity);
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    // Out-of-range counts are pulled to the nearest limit without a message. The value is only
    // stored; no kit call is made.
    m_SolverIterationCount = std::clamp(count, kMinSolverIterations, kMaxSolverIterations);
}

bool PhysicsManager::GetIgnoreLayerCollision(int a, int b) const
{
    if (!PhysicsLayerInRange(a) || !PhysicsLayerInRange(b))
    {
        ErrorString("layer numbers must be between 0 and 31");
        return false;
    }
    // The matrix stores which layers collide, so a cleared bit means ignored. If row 3 lacks bit
    // 7, then (3, 7) gives true. The out-of-range answer above is false, meaning not ignored.
    return ((m_LayerCollisionMatrix[a] >> b) & 1u) == 0;
}

void PhysicsManager::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!PhysicsLayerInRange(a) || !PhysicsLayerInRange(b))
    {
        ErrorString("layer numbers must be between 0 and 31");
        return;
    }
    if (ignore)
    {
        // Both rows are changed to keep the matrix symmetric. When a equals b, the two lines touch
        // the same bit.
        m_LayerCollisionMatrix[a] &= ~(1u << b);
        m_LayerCollisionMatrix[b] &= ~(1u << a);
    }
    else
    {
        m_LayerCollisionMatrix[a] |= 1u << b;
        m_LayerCollisionMatrix[b] |= 1u << a;
    }
    if (s_PhysicsMainScene != nullptr)
        s_PhysicsMainScene->setGroupCollisionFlag((uint16_t)a, (uint16_t)b, !ignore);
}

uint32_t PhysicsManager::GetLayerCollisionMask(int layer) const
{
    // Bit n is set when the layer collides with layer n. An invalid layer yields 0, an empty mask,
    // without an error message.
    return PhysicsLayerInRange(layer) ? m_LayerCollisionMatrix[layer] : 0u;
}

// Sends the whole matrix to the scene. Starting j at i visits each unordered pair once, which for
// 32 layers is 528 calls instead of 1024.
void PhysicsManager::ApplyLayerMatrix()
{
    if (s_PhysicsMainScene == nullptr)
        return;
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = i; j < kLayerCount; ++j)
            s_PhysicsMainScene->setGroupCollisionFlag((uint16_t)i, (uint16_t)j,
                                                      ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    // Cached even without a scene, because PhysicMaterial::FinishLoading compares itself with this
    // pointer to decide whether material 0 needs refreshing.
    m_DefaultMaterialObject = m_DefaultMaterial.Dereference();
    if (s_PhysicsMainScene == nullptr)
        return;
    if (m_DefaultMaterialObject != nullptr)
    {
        m_DefaultMaterialObject->CopyToDefaultMaterial();
        return;
    }
    PkMaterial* material = s_PhysicsMainScene->getMaterialFromIndex(0);
    if (material == nullptr)
        return;
    // With no default material assigned, material 0 gets friction 0.6 and the description's own
    // defaults for the rest. This also overwrites what an earlier default material had copied
    // there.
    PkMaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    material->loadFromDesc(desc);
}

// One fixed step. Old poses are recorded before simulating, new poses are read after the results
// arrive, and reports go out last.
void PhysicsManager::FixedUpdate()
{
    TimeManager* time = GetTimeManagerPtr();
    if (s_PhysicsSdk == nullptr || time == nullptr)
        return;
    for (Rigidbody* body : m_InterpolatedBodies)
    {
        RigidbodyInterpolationNode* node = body->GetInterpolationNode();
        // Clears the mark left by ResetInterpolations, so the body is smoothed again from this
        // step on.
        node->teleport = false;
        // Extrapolating bodies work from the current pose and velocity and need no earlier pose.
        if (body->GetInterpolation() == kRigidbodyInterpolate)
        {
            node->position = body->GetPosition();
            node->rotation = body->GetRotation();
        }
    }
    s_PhysicsInactiveScene->flushCaches();
    s_PhysicsMainScene->simulate(time->GetFixedDeltaTime());
    s_PhysicsMainScene->flushStream();
    // Passing true waits for the step to finish, so the poses read below belong to it.
    s_PhysicsMainScene->fetchResults(true);
    // Colliders stop listening because these poses come from the kit and need not be pushed back
    // to it. Bodies still hear the changes.
    SetTransformMessagesEnabled(false, false);
    // Lists run from shallow to deep, so a parent is moved before its children. The other way
    // round, moving the parent would shift a child whose world pose was already set.
    for (dynamic_array<Rigidbody*>& list : m_DepthLists)
        for (Rigidbody* body : list)
        {
            PkActor* actor = body->GetActor();
            Transform* transform = body->GetTransform();
            // Sleeping actors have not moved, and a body driven by its transform takes its pose
            // from there, so neither is written back.
            if (actor == nullptr || transform == nullptr || actor->isSleeping() ||
                body->IsDrivenByTransform())
                continue;
            transform->SetPositionAndRotation(actor->getGlobalPosition(), actor->getGlobalOrientationQuat());
            // Components that follow the body's speed (a moving navigation obstacle) hear of it.
            GameObject* gameObject = body->GetGameObject();
            if (gameObject != nullptr &&
                (gameObject->GetSupportedMessages() & kVelocityChangeMessageMask) != 0)
            {
                // The message carries the address of this local variable, so a receiver must copy
                // the velocity and not keep the pointer.
                Vector3f velocity = actor->getLinearVelocity();
                MessageData data;
                data.type = kVelocityChangeParameter;
                data.data = reinterpret_cast<intptr_t>(&velocity);
                gameObject->SendEngineMessage(kOnDidVelocityChange, data);
            }
        }
    SetTransformMessagesEnabled(true, false);
    // Delivered after the transforms are written and messages are back on, so receivers see the
    // poses of this step.
    ProcessRecordedReports();
}

void PhysicsManager::InstallReports()
{
    if (s_PhysicsMainScene == nullptr)
        return;
    // An existing report object is reused, so calling this again only points the scene at it once
    // more.
    if (m_Reports == nullptr)
        m_Reports.reset(NewWithLabel<PhysicsReports>(MemoryLabel::Physics));
    s_PhysicsMainScene->setUserTriggerReport(&m_Reports->GetTriggerMessage());
    s_PhysicsMainScene->setUserContactReport(&m_Reports->GetContactMessage());
    s_PhysicsMainScene->setUserNotify(&m_Reports->GetBrokenJointMessage());
}

void PhysicsManager::RemoveReports()
{
    // The contact report shows whose reports are installed. If another manager has put in its own,
    // the scene is left alone and just this manager's object is freed.
    if (s_PhysicsMainScene != nullptr && m_Reports != nullptr &&
        s_PhysicsMainScene->getUserContactReport() == &m_Reports->GetContactMessage())
    {
        s_PhysicsMainScene->setUserTriggerReport(nullptr);
        s_PhysicsMainScene->setUserContactReport(nullptr);
        s_PhysicsMainScene->setUserNotify(nullptr);
    }
    m_Reports.reset();
}

void PhysicsManager::ProcessRecordedReports()
{
    if (m_Reports != nullptr)
        m_Reports->Deliver();
}

// Returns the list actually used, which can differ from the depth asked for; that number is what
// RemoveFromDepthList needs.
int PhysicsManager::AddToDepthList(int depth, Rigidbody* body)
{
    if (depth >= kDepthListCount - 1)
    {
        ErrorString(
            "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        // Depths from the last index on share the last list, where parents and children are simply
        // in the order they were added.
        depth = kDepthListCount - 1;
    }
    m_DepthLists[depth].push_back(body);
    return depth;
}

void PhysicsManager::RemoveFromDepthList(int list, Rigidbody* body)
{
    // An index outside the lists, such as -1 for a body in none, is ignored.
    if (list < 0 || list >= kDepthListCount)
        return;
    dynamic_array<Rigidbody*>& bodies = m_DepthLists[list];
    for (auto it = bodies.begin(); it != bodies.end(); ++it)
        if (*it == body)
        {
            bodies.erase(it);
            return;
        }
}

void PhysicsManager::AddInterpolated(Rigidbody* body)
{
    // Duplicates are not checked. RemoveInterpolated takes out one entry per call, so additions
    // and removals have to match.
    m_InterpolatedBodies.push_back(body);
}

void PhysicsManager::RemoveInterpolated(Rigidbody* body)
{
    for (auto it = m_InterpolatedBodies.begin(); it != m_InterpolatedBodies.end(); ++it)
        if (*it == body)
        {
            m_InterpolatedBodies.erase(it);
            return;
        }
}

// Moves only the transforms, to a pose for the current frame time; the bodies keep their simulated
// pose.
void PhysicsManager::Interpolate()
{
    TimeManager* time = GetTimeManagerPtr();
    if (s_PhysicsSdk == nullptr || time == nullptr || m_InterpolatedBodies.empty())
        return;
    // Bodies too: a kinematic one must not take its interpolated pose as the target it moves to.
    SetTransformMessagesEnabled(false, true);
    const float dt = (float)time->GetCurTime() - (float)time->GetFixedTime();
    const float fixedStep = time->GetFixedDeltaTime();
    // With a step of 0.02 and 0.005 elapsed, t is 0.25: a quarter of the newest pose and three
    // quarters of the previous one. A zero step gives 1, the newest pose.
    float t = fixedStep > 0.0f ? std::min(dt / fixedStep, 1.0f) : 1.0f;
    if (t < 0.0f)
        t = 0.0f;
    for (Rigidbody* body : m_InterpolatedBodies)
    {
        RigidbodyInterpolationNode* node = body->GetInterpolationNode();
        Transform* transform = body->GetTransform();
        // Teleported bodies have no valid earlier pose to blend from until the next FixedUpdate
        // records one.
        if (node->teleport || transform == nullptr || body->IsSleeping())
            continue;
        if (body->GetInterpolation() == kRigidbodyExtrapolate)
        {
            const Vector3f w = body->GetAngularVelocity();
            const float speed = Magnitude(w);
            Quaternionf turn = Quaternionf::identity;
            // Below this speed there is no usable axis, and the division by speed further down
            // would blow up, so the turn stays identity.
            if (speed > 1e-5f)
            {
                // A quaternion holds half the turned angle. For w = (0, 2, 0) and dt = 0.01 the
                // angle is 0.02, half is 0.01, and the y part is 2 * sin(0.01) / 2, about 0.01.
                const float half = dt * speed * 0.5f;
                const Vector3f axis = w * (std::sin(half) / speed);
                turn = Quaternionf(axis.x, axis.y, axis.z, std::cos(half));
                const float length = Magnitude(turn);
                turn = length < 1e-5f ? Quaternionf::identity : turn * (1.0f / length);
            }
            // The turn is multiplied from the left because it is about a world axis. Extrapolation
            // uses the unclamped dt, unlike the blend below.
            transform->SetPositionAndRotation(body->GetPosition() + body->GetVelocity() * dt,
                                              turn * body->GetRotation());
        }
        else
            transform->SetPositionAndRotation(body->GetPosition() * t + node->position * (1.0f - t),
                                              Slerp(node->rotation, body->GetRotation(), t));
    }
    // Needed on the way out, or colliders and bodies would go on missing later transform changes.
    SetTransformMessagesEnabled(true, true);
}

void PhysicsManager::SetTransformMessagesEnabled(bool enabled, bool bodiesToo)
{
    // Every collider class, and the body class when asked, stops or starts hearing transform
    // changes; the gate tells the bodies that still hear them who wrote the pose.
    if (MessageDispatchTable* table = GetMessageDispatchTable(); table != nullptr && table->IsBuilt())
    {
        // The class list is collected once, the first time the table is found built, and reused
        // because this runs several times per step.
        static const std::vector<int> s_ColliderClasses = []
        {
            std::vector<int> classes;
            CollectDerivedClassIDs(Collider::kClassID, classes, false);
            return classes;
        }();
        for (int classID : s_ColliderClasses)
            table->SetMessageCallbackBit(classID, kOnTransformChanged, enabled);
        if (bodiesToo)
            table->SetMessageCallbackBit(Rigidbody::kClassID, kOnTransformChanged, enabled);
    }
    // Set even when no table exists, so the flag reflects the last request and not the table's
    // state.
    m_TransformMessagesEnabled = enabled;
}

void PhysicsManager::ResetInterpolations()
{
    // Makes Interpolate leave the transforms alone until the next FixedUpdate clears the mark and
    // records new poses.
    for (Rigidbody* body : m_InterpolatedBodies)
        body->GetInterpolationNode()->teleport = true;
}

void PhysicsManager::ResetInterpolatedTransforms()
{
    for (Rigidbody* body : m_InterpolatedBodies)
        if (Transform* transform = body->GetTransform(); transform != nullptr && !body->IsSleeping())
            transform->SetPositionAndRotationSilently(body->GetPosition(), body->GetRotation());
}

// Lets the scene work out contacts and triggers without time passing. The reports are delivered,
// but no poses are written to the transforms.
void PhysicsManager::SimulateZeroStep()
{
    if (s_PhysicsSdk == nullptr)
        return;
    s_PhysicsMainScene->simulate(0.0f);
    s_PhysicsMainScene->flushCaches();
    s_PhysicsMainScene->flushStream();
    s_PhysicsMainScene->fetchResults(true);
    ProcessRecordedReports();
}

// Replaces an empty main scene with a fresh one. Materials do not stop this, as they can be saved
// and recreated; actors, static shapes, joints and cloth do.
void PhysicsManager::RebuildSceneIfEmpty()
{
    // Cloth counts too: its component holds the kit cloth the release would free.
    if (s_PhysicsSdk == nullptr || s_PhysicsMainScene->getNbActors() != 0 ||
        s_PhysicsMainScene->getNbStaticShapes() != 0 || s_PhysicsMainScene->getNbJoints() != 0 ||
        s_PhysicsMainScene->getNbCloths() != 0)
        return;
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(PhysicMaterial::kClassID, &ids, true);
    struct Saved
    {
        PhysicMaterial* material;
        PkMaterialDesc desc;
        bool had;
    };
    std::vector<Saved> saved;
    for (int32_t id : ids)
    {
        PhysicMaterial* material = static_cast<PhysicMaterial*>(Object::IDToPointer(id));
        if (material == nullptr)
            continue;
        // Remembers whether there was a kit material, because one that had none must not gain one
        // from default settings below.
        Saved entry{material, PkMaterialDesc(), material->GetKitMaterial() != nullptr};
        // The description has to be saved before the release frees the kit material.
        if (entry.had)
            material->GetKitMaterial()->saveToDesc(entry.desc);
        material->ReleaseGPUAndPhysicsResources();
        material->SetKitMaterial(nullptr, -1);
        saved.push_back(entry);
    }
    // Detaches and frees the reports while the old scene still exists; InstallReports makes new
    // ones for the new scene.
    RemoveReports();
    s_PhysicsSdk->releaseScene(*s_PhysicsMainScene);
    s_PhysicsMainScene = nullptr;
    CreatePhysicsScenes();
    InstallReports();
    for (Saved& entry : saved)
    {
        if (!entry.had)
            continue;
        PkMaterial* kit = s_PhysicsMainScene->createMaterial(entry.desc);
        if (kit == nullptr)
        {
            ErrorString(std::string("Invalid physics material ") + entry.material->GetName());
            // Index 0 is the scene's default material, so shapes given this index still get a
            // valid surface.
            entry.material->SetKitMaterial(nullptr, 0);
            continue;
        }
        // The new index may differ from the old one, so it is taken from the new kit material.
        entry.material->SetKitMaterial(kit, kit->getMaterialIndex());
        // The kit material is already set, so this takes the reload path and applies the current
        // fields over the saved description.
        entry.material->FinishLoading(0);
    }
    // Brings the new scene up to date with the manager's gravity, layer matrix and default
    // material.
    FinishLoading(0);
}

// Starts the cloth work for a frame; FinishClothScenes has to follow to collect it.
void PhysicsManager::UpdateClothScenes()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    // Skinning for cloth is skipped when the pool has no scenes. The skins gathered here stay in
    // m_ClothSkins until FinishClothScenes uses them.
    if (GetClothScenePool().GetLength() > 0)
        SkinnedMeshRenderer::SkinForCloth(m_ClothSkins);
    GetClothScenePool().UpdateClothScenes(time->GetDeltaTime(), time->GetFixedDeltaTime(), m_Gravity);
}

void PhysicsManager::FinishClothScenes()
{
    // The cloth scenes must be finished before the skins are copied to the vertex buffers, and the
    // list is emptied last so that the next frame starts clean.
    GetClothScenePool().FinishClothScenes();
    SkinnedMeshRenderer::CopyCPUSkinToVBO(m_ClothSkins);
    m_ClothSkins.clear();
}

PhysicsManager* GetPhysicsManager()
{
    GameManager* manager = GetManagerFromTable(kPhysicsManagerSlot);
    // The slot holds a general manager pointer, so its class is checked before the cast; an empty
    // slot or another class gives null.
    return manager != nullptr && manager->IsDerivedFrom(PhysicsManager::kClassID)
               ? static_cast<PhysicsManager*>(manager)
               : nullptr;
}

PkSdk* GetPhysicsSDK()
{
    return s_PhysicsSdk;
}

PkScene* GetPhysicsScene()
{
    // Fetch this anew instead of keeping it, since RebuildSceneIfEmpty replaces the scene. It is
    // null before InitializeClass and after CleanupClass.
    return s_PhysicsMainScene;
}

PkScene* GetInactivePhysicsScene()
{
    return s_PhysicsInactiveScene;
}

PkControllerManager* GetControllerManager()
{
    return s_PhysicsControllerManager;
}
