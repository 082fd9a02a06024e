/*
 * Steps the pooled scenes once a frame: UpdateClothScenes waits for the previous jobs, smooths the
 * frame time, releases scenes without cloth and queues a job for each other one when there is time
 * to step. It fills a slot's scale, frame time and gravity before queuing, and the job reads them
 * through a pointer into m_Slots, so the slots must stay in place until FinishClothScenes has
 * completed the group.
 */
#include "Runtime/Physics/ClothScenePool.h"

#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Physics/SkinnedCloth.h"

#include <algorithm>
#include <cmath>

// One processor gives 1, four give 16, and eight or more give 32.
int ClothScenePool::PoolLength(int processorCount)
{
    return processorCount < 2 ? 1 : std::min(4 * processorCount, 32);
}

int ClothScenePool::ChooseSlot(const int* loads, int count)
{
    int best = -1;
    for (int i = 0; i < count; ++i)
    {
        // Loads of 300, 120 and -1 choose slot 2 at once; 300, 120 and 120 choose slot 1.
        if (loads[i] <= 0)
            return i;
        if (best < 0 || loads[i] < loads[best])
            best = i;
    }
    return best;
}

float ClothScenePool::SmoothFrameTime(float smoothed, float frameDelta)
{
    // A stored 0 means no frame yet. From 0.02, a delta of 0.12 gives 0.0012 + 0.0198 = 0.021.
    return smoothed == 0.0f ? frameDelta : 0.01f * frameDelta + 0.99f * smoothed;
}

float ClothScenePool::TimeScale(float fixedStep, float smoothedFrameTime)
{
    // Written as a negation so that NaN gives 0 too. A fixed step of 0.02 over a frame of 0.01
    // gives 2.
    if (!(smoothedFrameTime > 0.0f))
        return 0.0f;
    const float scale = fixedStep / smoothedFrameTime;
    return std::isfinite(scale) ? scale : 0.0f;
}

void ClothScenePool::Reset(PkSdk* sdk, const PkSceneDesc& desc, int length)
{
    // Comes before m_Sdk changes, since the old scenes go back to the SDK that made them.
    ReleaseAll();
    m_Sdk = sdk;
    m_SceneDesc = desc;
    m_Slots.assign((size_t)std::max(length, 0), Slot());
}

void ClothScenePool::ReleaseAll()
{
    FinishClothScenes();
    for (Slot& slot : m_Slots)
    {
        // Their cloths go with the scene; the components keep their settings.
        for (SkinnedCloth* cloth : slot.cloths)
            cloth->ForgetKitCloth();
        if (slot.scene != nullptr && m_Sdk != nullptr)
            m_Sdk->releaseScene(*slot.scene);
        slot = Slot();
    }
}

PkScene* ClothScenePool::GetClothScene()
{
    // The walk ends at the first slot taken at once; scenes past it are not made.
    std::vector<int> loads(m_Slots.size(), -1);
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        Slot& slot = m_Slots[i];
        if (slot.scene == nullptr)
            break;
        int load = 0;
        if (slot.scene->getNbCloths() > 0)
            for (SkinnedCloth* cloth : slot.cloths)
                if (cloth->GetKitCloth() != nullptr)
                    load += (int)cloth->GetKitCloth()->getNumberOfParticles();
        loads[i] = load;
        if (load == 0)
            break;
    }
    // Entries not reached are still -1, so the choice falls on the slot where the walk stopped, or
    // on the least loaded if it never stopped.
    const int chosen = ChooseSlot(loads.data(), (int)loads.size());
    if (chosen < 0)
        return nullptr;
    Slot& slot = m_Slots[(size_t)chosen];
    // If the SDK makes no scene the slot stays empty, and a later call can try again.
    if (slot.scene == nullptr && m_Sdk != nullptr)
    {
        slot.scene = m_Sdk->createScene(m_SceneDesc);
        if (slot.scene != nullptr)
        {
            slot.scene->setGravity(Vector3f(0.0f, -9.81f, 0.0f));
            slot.scene->setTiming(1.0f, 8, kPkTimeStepVariable);
        }
    }
    return slot.scene;
}

void ClothScenePool::AddCloth(PkScene* scene, SkinnedCloth* cloth)
{
    for (Slot& slot : m_Slots)
        if (slot.scene == scene)
        {
            slot.cloths.push_back(cloth);
            return;
        }
}

void ClothScenePool::RemoveCloth(SkinnedCloth* cloth)
{
    for (Slot& slot : m_Slots)
        slot.cloths.erase(std::remove(slot.cloths.begin(), slot.cloths.end(), cloth), slot.cloths.end());
}

int ClothScenePool::RunSceneJob(void* data)
{
    Slot& slot = *static_cast<Slot*>(data);
    PkScene& scene = *slot.scene;
    // With a scale of 2, a gravity of -9.81 becomes -19.62.
    scene.setGravity(slot.gravity * slot.scale);
    // Scaled from what each cloth asked for this frame, never from the kit's last value, so the
    // factor does not compound from frame to frame.
    for (SkinnedCloth* cloth : slot.cloths)
        if (cloth->GetKitCloth() != nullptr)
            cloth->GetKitCloth()->setExternalAcceleration(cloth->GetRequestedAcceleration() * slot.scale);
    scene.simulate(slot.frameTime);
    scene.flushStream();
    scene.fetchResults(true);
    // Follows the fetch, so that the output written is that of this step.
    for (SkinnedCloth* cloth : slot.cloths)
        cloth->WriteSkinnedOutput();
    return 0;
}

void ClothScenePool::UpdateClothScenes(float frameDelta, float fixedStep, const Vector3f& gravity)
{
    FinishClothScenes();
    m_SmoothedFrameTime = SmoothFrameTime(m_SmoothedFrameTime, frameDelta);
    if (m_Slots.empty())
        return;
    const float scale = TimeScale(fixedStep, m_SmoothedFrameTime);
    JobScheduler* scheduler = GetJobScheduler();
    m_JobResults.assign(m_Slots.size(), 0);
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        Slot& slot = m_Slots[i];
        if (slot.scene == nullptr)
            continue;
        if (slot.scene->getNbCloths() < 1)
        {
            m_Sdk->releaseScene(*slot.scene);
            // An empty slot counts as -1 in GetClothScene, so it can be filled again.
            slot = Slot();
            continue;
        }
        // A frame time of 0 steps nothing.
        if (scale == 0.0f)
            continue;
        slot.scale = scale;
        slot.frameTime = m_SmoothedFrameTime;
        slot.gravity = gravity;
        // Opened with the first job, so a frame without jobs leaves no group to complete.
        if (scheduler != nullptr && m_JobGroup < 0)
            m_JobGroup = scheduler->OpenGroup((int)m_Slots.size());
        // Without a scheduler or a group, or when the job is refused, the scene is stepped here
        // before the loop goes on.
        if (scheduler == nullptr || m_JobGroup < 0 ||
            !scheduler->EnqueueJob(m_JobGroup, &RunSceneJob, &slot, &m_JobResults[i]))
            RunSceneJob(&slot);
    }
}

void ClothScenePool::FinishClothScenes()
{
    if (m_JobGroup < 0)
        return;
    if (JobScheduler* scheduler = GetJobScheduler())
        scheduler->CompleteGroup(m_JobGroup);
    // A second call before new jobs are queued then returns at once.
    m_JobGroup = -1;
}

ClothScenePool& GetClothScenePool()
{
    static ClothScenePool pool;
    return pool;
}
