/*
 * Clones a figure many times, gives each copy an animator and a speed, and steps them all through
 * a local animator manager with its own job scheduler. After each frame the calling thread folds
 * the transforms and animated floats of every copy into one checksum, which is printed with the
 * timing. The local manager replaces the current one for the length of the run, so set-up and
 * teardown have to keep their order.
 */
#include "Tools/AnimTool/AnimatorsCommand.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CloneObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace animatorscommand
{
// FNV-1a over the bytes, in a fixed order: the same values give the same sum whichever thread
// wrote them.
struct Checksum
{
    uint64_t value = 1469598103934665603ull;
    // Each byte is mixed into the running value, so order counts as well as content. Floats enter
    // by their bits: 0.0 and -0.0 give different sums.
    void Add(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
};

// Adds the transform itself, then its children in index order, so equal hierarchies are always
// walked alike. Null children are skipped.
void AddHierarchy(Checksum& sum, const Transform& transform)
{
    const Vector3f position = transform.GetLocalPosition();
    const Quaternionf rotation = transform.GetLocalRotation();
    const Vector3f scale = transform.GetLocalScale();
    sum.Add(&position, sizeof position);
    sum.Add(&rotation, sizeof rotation);
    sum.Add(&scale, sizeof scale);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (const Transform* child = transform.GetChild(i))
            AddHierarchy(sum, *child);
}

// Writes the float parameter "Speed" straight into the controller memory, so the controller has to
// be set on the animator first. Does nothing without that memory or without a float parameter of
// that name.
void SetSpeed(Animator& animator, float speed)
{
    if (!animator.EnsureMemory())
        return;
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    const kinara::ControllerConstant* controller = set.m_ControllerConstant;
    const int32_t index = kinara::FindValueIndex(controller->m_Values.Get(), kinara::NameHash("Speed"));
    if (index < 0 || controller->m_Values->m_ValueArray[index].m_Type != kinara::kFloatType)
        return;
    // Two indices are at work: index is the place in the list of all parameters, its m_Index the
    // slot among the floats alone.
    set.m_Memory->m_ControllerMemory->m_Values
        ->m_FloatValues[controller->m_Values->m_ValueArray[index].m_Index] = speed;
}
} // namespace animatorscommand

int RunAnimators(GameObject& figure, RuntimeAnimatorController& controller, Avatar* avatar, int count,
                 int workers, int frames)
{
    AnimatorManager manager;
    AnimatorManager* previous = SetAnimatorManager(&manager);
    std::unique_ptr<JobScheduler> scheduler =
        std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount);
    manager.SetJobScheduler(scheduler.get());

    std::vector<GameObject*> copies;
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i)
    {
        GameObject* copy = static_cast<GameObject*>(CloneObject(&figure));
        if (copy == nullptr)
            continue;
        copy->SetActive(1);
        // Rows of 32 copies, 2 units apart: copy 33 stands at x 2, z 2.
        copy->QueryTransform()->SetPosition(Vector3f(float(i % 32) * 2.0f, 0.0f, float(i / 32) * 2.0f));
        std::string error;
        Component* found = copy->FindComponentDerivedFrom(Animator::kClassID);
        Animator* animator = static_cast<Animator*>(
            found != nullptr ? found : AddComponent(*copy, Animator::kClassID, nullptr, error));
        if (animator == nullptr)
        {
            // A copy without an animator is destroyed at once, so copies and animators keep the
            // same length and share an index.
            DestroyObjectImmediate(copy);
            continue;
        }
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(&controller);
        // Idle, slow, normal and fast walks, blended by the speed.
        animatorscommand::SetSpeed(*animator, float(i % 4) * 0.7f);
        copies.push_back(copy);
        animators.push_back(animator);
    }

    constexpr float kDelta = 1.0f / 30.0f;
    animatorscommand::Checksum sum;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
    {
        std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), kDelta, true, false, kDelta);
        // Fetched again, so the second update works on the list as the first one left it.
        list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), kDelta, false, true, kDelta);
        // Summed on this thread after both updates and in copy order, so the number of workers has
        // no part in the order of the bytes.
        for (size_t i = 0; i < copies.size(); ++i)
        {
            animatorscommand::AddHierarchy(sum, *copies[i]->QueryTransform());
            const AnimatorEvaluationSet& set = animators[i]->GetEvaluationSet();
            if (set.m_Output != nullptr && set.m_Output->m_Values != nullptr)
            {
                const kinara::ValueArray& values = *set.m_Output->m_Values;
                sum.Add(values.m_FloatValues.Get(), sizeof(float) * values.m_FloatCount);
            }
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("animators %zu workers %d frames %d\n", animators.size(), workers, frames);
    std::printf("checksum %016llx\n", static_cast<unsigned long long>(sum.value));
    std::printf("ms per frame %.3f\n", frames > 0 ? ms / frames : 0.0);
    if (copies.size() > 1)
    {
        // The second copy walks: its root motion has carried it along.
        const Vector3f p = copies[1]->QueryTransform()->GetPosition();
        std::printf("walker at %.3f %.3f %.3f\n", p.x, p.y, p.z);
    }

    // The copies go while the local manager is still the current one. The scheduler is detached
    // from the manager before it is destroyed, and the previous manager is put back before the
    // local one goes out of scope.
    for (GameObject* copy : copies)
        DestroyObjectImmediate(copy);
    manager.SetJobScheduler(nullptr);
    scheduler.reset();
    SetAnimatorManager(previous);
    // Fails only when copies were asked for and none of them got an animator.
    return animators.empty() && count > 0 ? 1 : 0;
}
