#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace animatormanager
{
AnimatorManager* s_AnimatorManager = nullptr;

// Scripts run between the job groups: destroying an animator there must wait, or the update's
// own lists would keep a dangling pointer.
class AnimatorDestroyGuard
{
  public:
    AnimatorDestroyGuard() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~AnimatorDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }
    AnimatorDestroyGuard(const AnimatorDestroyGuard&) = delete;
    AnimatorDestroyGuard& operator=(const AnimatorDestroyGuard&) = delete;

  private:
    bool m_Previous;
};

void RemoveAt(std::vector<Animator*>& list, int32_t& index, bool fixed)
{
    const size_t i = static_cast<size_t>(index);
    if (index < 0 || i >= list.size())
        return;
    Animator* last = list.back();
    list[i] = last;
    if (fixed)
        last->m_FixedUpdateListIndex = index;
    else
        last->m_UpdateListIndex = index;
    list.pop_back();
    index = -1;
}

void Drop(std::vector<Animator*>& list, Animator& animator)
{
    list.erase(std::remove(list.begin(), list.end(), &animator), list.end());
}
// A humanoid's steps that follow one another with nothing on the main thread between them run
// as one job: each group's end waits for its slowest thread, so one group waits once where three
// in a row waited three times.
int HumanPassJob(void* animator)
{
    Animator::HumanPoseJob(animator);
    Animator::IKJob(animator);
    return Animator::OutputPoseJob(animator);
}

int LayerPassJob(void* animator)
{
    Animator::IKJob(animator);
    return Animator::OutputPoseJob(animator);
}
} // namespace animatormanager

AnimatorManager* GetAnimatorManager()
{
    return animatormanager::s_AnimatorManager;
}

AnimatorManager* SetAnimatorManager(AnimatorManager* manager)
{
    AnimatorManager* previous = animatormanager::s_AnimatorManager;
    animatormanager::s_AnimatorManager = manager;
    return previous;
}

AnimatorManager::~AnimatorManager()
{
    for (Animator* animator : m_Normal)
        animator->m_UpdateListIndex = -1;
    for (Animator* animator : m_Fixed)
        animator->m_FixedUpdateListIndex = -1;
}

bool AnimatorManager::AddAnimator(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy() ||
        !animator.HasController())
        return false;
    if (animator.GetUpdateMode() == kAnimatorUpdateAnimatePhysics)
    {
        if (animator.m_FixedUpdateListIndex != -1)
            return true;
        animator.m_FixedUpdateListIndex = static_cast<int32_t>(m_Fixed.size());
        m_Fixed.push_back(&animator);
    }
    else
    {
        if (animator.m_UpdateListIndex != -1)
            return true;
        animator.m_UpdateListIndex = static_cast<int32_t>(m_Normal.size());
        m_Normal.push_back(&animator);
    }
    return true;
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    animatormanager::RemoveAt(m_Normal, animator.m_UpdateListIndex, false);
    animatormanager::RemoveAt(m_Fixed, animator.m_FixedUpdateListIndex, true);
}

void AnimatorManager::QueueCatchUp(Animator& animator)
{
    if (animator.m_CatchUpPending)
        return;
    animator.m_CatchUpPending = true;
    m_CatchUps.push_back(&animator);
}

void AnimatorManager::ForgetAnimator(Animator& animator)
{
    RemoveAnimator(animator);
    animatormanager::Drop(m_CatchUps, animator);
    animatormanager::Drop(m_PendingClears, animator);
    animator.m_CatchUpPending = false;
    animator.m_ClearPending = false;
}

bool AnimatorManager::ShouldUpdate(float delta, float timeScale, float realDelta)
{
    if (delta > 0.0f)
        return true;
    return std::fabs(timeScale) < 1e-6f && realDelta > 0.0f;
}

// An animator that came into view starts afresh at the next update of its list, which then
// evaluates and writes it; the renderer's callback itself never animates.
void AnimatorManager::RunCatchUps(bool fixedList)
{
    for (size_t i = 0; i < m_CatchUps.size();)
    {
        Animator& animator = *m_CatchUps[i];
        const bool fixed = animator.GetUpdateMode() == kAnimatorUpdateAnimatePhysics;
        if (fixed != fixedList)
        {
            ++i;
            continue;
        }
        m_CatchUps[i] = m_CatchUps.back();
        m_CatchUps.pop_back();
        animator.m_CatchUpPending = false;
        if (animator.IsVisible() && animator.EnsureMemory())
        {
            kinara::AvatarMemory* memory = animator.GetEvaluationSet().m_Memory;
            memory->m_FirstEval = true;
            memory->m_SkeletonPoseOutputReady = false;
        }
    }
}

void AnimatorManager::FixedEvaluate()
{
    TimeManager* time = GetTimeManagerPtr();
    const float fixed = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    RunCatchUps(true);
    if (!m_Fixed.empty() && fixed != 0.0f)
        UpdateAnimators(m_Fixed.data(), m_Fixed.size(), fixed, true, false, 0.0f);
}

void AnimatorManager::FixedOutput()
{
    TimeManager* time = GetTimeManagerPtr();
    const float fixed = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    if (!m_Fixed.empty() && fixed != 0.0f)
        UpdateAnimators(m_Fixed.data(), m_Fixed.size(), fixed, false, true, 0.0f);
}

void AnimatorManager::Evaluate()
{
    RunCatchUps(false);
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const float real = static_cast<float>(time->GetRealDeltaTime());
    if (!m_Normal.empty() && ShouldUpdate(time->GetDeltaTime(), time->GetTimeScale(), real))
        UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), true, false, real);
}

void AnimatorManager::Output()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const float real = static_cast<float>(time->GetRealDeltaTime());
    if (!m_Normal.empty() && ShouldUpdate(time->GetDeltaTime(), time->GetTimeScale(), real))
        UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), false, true, real);
}

// One group per step, opened and completed even when empty, so every update has the same shape.
void AnimatorManager::RunJobGroup(const std::vector<Animator*>& animators, Job job)
{
    ++m_JobGroupCount;
    JobScheduler* scheduler = m_UseOwnScheduler ? m_Scheduler : GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->OpenGroup(static_cast<int>(animators.size())) : -1;
    if (group < 0)
    {
        for (Animator* animator : animators)
            job(animator);
        return;
    }
    m_JobResults.resize(animators.size());
    for (size_t i = 0; i < animators.size(); ++i)
        if (!scheduler->EnqueueJob(group, job, animators[i], &m_JobResults[i]))
            job(animators[i]);
    scheduler->CompleteGroup(group);
}

void AnimatorManager::UpdateAnimators(Animator* const* list, size_t count, float delta, bool evaluate,
                                      bool output, float unscaledDelta)
{
    ++m_UpdateDepth;
    {
        animatormanager::AnimatorDestroyGuard guard;
        // The lists may change while scripts run: the update works on its own copies.
        std::vector<Animator*> active;
        std::vector<Animator*> controlled;
        active.reserve(count);
        controlled.reserve(count);
        const auto withController = [&controlled](const std::vector<Animator*>& from)
        {
            controlled.clear();
            for (Animator* animator : from)
                if (animator->HasControllerMemory())
                    controlled.push_back(animator);
        };

        if (evaluate)
        {
            for (size_t i = 0; i < count; ++i)
                if (list[i]->EnsureMemory())
                    active.push_back(list[i]);
            for (Animator* animator : active)
                animator->SetEvaluationDeltaTime(
                    animator->GetUpdateMode() == kAnimatorUpdateUnscaledTime ? unscaledDelta : delta);
            withController(active);
            RunJobGroup(controlled, &Animator::EvaluateControllerJob);
            for (Animator* animator : controlled)
                if (animator->HasControllerMemory())
                    animator->FireAnimationEvents();
            withController(active);
            for (Animator* animator : controlled)
                animator->ApplyRootMotion();
        }

        if (output)
        {
            std::vector<Animator*> outputs;
            std::vector<Animator*> humans;
            outputs.reserve(count);
            uint32_t layers = 0;
            for (size_t i = 0; i < count; ++i)
            {
                Animator* animator = list[i];
                if (!animator->EnsureMemory() || !animator->IsVisible())
                    continue;
                outputs.push_back(animator);
                layers = std::max(layers, animator->GetLayerCount());
                const bool human = animator->IsHuman();
                if (human)
                    humans.push_back(animator);
                animator->SetWorkspaceFlags(human, true);
                animator->DropTransformNotices();
            }
            withController(humans);
            RunJobGroup(controlled, &animatormanager::HumanPassJob);
            for (uint32_t layer = 0; layer < layers; ++layer)
            {
                withController(humans);
                for (Animator* animator : controlled)
                {
                    const bool pass = animator->LayerHasIKPass(layer);
                    if (pass)
                        animator->SendOnAnimatorIK(static_cast<int>(layer));
                    animator->SetWorkspaceFlags(pass, pass);
                }
                // A script may have taken an animator's controller away meanwhile.
                withController(humans);
                RunJobGroup(controlled, &animatormanager::LayerPassJob);
            }
            withController(outputs);
            RunJobGroup(controlled, &Animator::FinalOutputJob);
            for (Animator* animator : outputs)
            {
                GameObject* gameObject = animator->GetGameObject();
                if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() ||
                    animator->GetEvaluationSet().m_Memory == nullptr)
                    continue;
                animator->WriteOutput();
                animator->RecordFrame(animator->GetUpdateMode() == kAnimatorUpdateUnscaledTime ? unscaledDelta
                                                                                               : delta);
                kinara::AvatarMemory* memory = animator->GetEvaluationSet().m_Memory;
                memory->m_FirstEval = memory->m_FirstEval && delta == 0.0f;
            }
        }
    }
    --m_UpdateDepth;
    if (m_UpdateDepth == 0)
        FinishUpdate();
}

void AnimatorManager::FinishUpdate()
{
    std::vector<Animator*> clears;
    clears.swap(m_PendingClears);
    for (Animator* animator : clears)
        if (animator->m_ClearPending)
        {
            animator->m_ClearPending = false;
            animator->ClearMemory();
        }
}

void AnimatorFixedEvaluateHook()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->FixedEvaluate();
}

void AnimatorFixedOutputHook()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->FixedOutput();
}

void AnimatorEvaluateHook()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Evaluate();
}

void AnimatorOutputHook()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Output();
}
