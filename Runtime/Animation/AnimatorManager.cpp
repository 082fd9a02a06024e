/*
 * Steps whole lists of animators through an evaluation pass and an output pass, alternating job
 * groups with main-thread stretches in which handlers may run. Each animator stores its own slot
 * in the normal or fixed list, so list and index have to change together. The hooks test the time,
 * run queued catch-ups before evaluating and hand a list to UpdateAnimators, which works on copies
 * kept per nesting depth. Since a handler can strip an animator's controller, the working lists
 * are filtered again after scripts have run. Postponed clears are carried out when the outermost
 * update ends.
 */
#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace animatormanager
{
AnimatorManager* s_AnimatorManager = nullptr;
constexpr size_t kResolvedControllers = 8;

// Scripts run between the job groups: destroying an animator there must wait, or the update's
// own lists would keep a dangling pointer.
class AnimatorDestroyGuard
{
  public:
    // The earlier setting is kept rather than assumed false: an update started from inside another
    // finds destruction already forbidden, and its guard must leave it so until the outer one
    // ends.
    AnimatorDestroyGuard() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~AnimatorDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }
    AnimatorDestroyGuard(const AnimatorDestroyGuard&) = delete;
    AnimatorDestroyGuard& operator=(const AnimatorDestroyGuard&) = delete;

  private:
    bool m_Previous;
};

// Removes in constant time: the last animator moves into the freed slot and takes over its index,
// so list order is not kept. Removing A from [A, B, C] gives [C, B], with C's index 0 and A's -1.
// An index of -1 or past the end changes nothing.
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
    // The index is a reference to the removed animator's own field. When that animator is itself
    // the last entry, the store above has just written its old slot back, so the -1 has to come
    // last.
    index = -1;
}

// The queues store no index in the animator, so the whole list is searched. An absent animator
// leaves it unchanged, and the order of the rest is kept.
void Drop(std::vector<Animator*>& list, Animator& animator)
{
    list.erase(std::remove(list.begin(), list.end(), &animator), list.end());
}
// Root motion's move notifies every transform below the animator: a walk from node to node and
// list to list, cold since the last output, whose misses come one at a time. The bound transforms
// of the animators a few places ahead are fetched meanwhile (each transform, then, once that is
// in, its child list and children), so the walks mostly hit.
constexpr size_t kRootMotionLookAhead = 8;

// Visits nothing while the animator has no bindings or no transform table; null entries within the
// table are skipped one by one.
template <class Visit> void ForBoundTransforms(Animator& animator, Visit visit)
{
    const AvatarBindings* bindings = animator.GetEvaluationSet().m_AvatarBindings;
    if (bindings == nullptr || bindings->m_NodeTransforms == nullptr)
        return;
    for (uint32_t i = 0; i < bindings->m_NodeCount; ++i)
        if (const Transform* transform = bindings->m_NodeTransforms[i])
            visit(*transform);
}

void FetchTransforms(Animator& animator)
{
    ForBoundTransforms(animator,
                       [](const Transform& transform)
                       {
                           // A Transform can span several cache lines, so each 64-byte step of it
                           // is requested.
                           for (size_t offset = 0; offset < sizeof(Transform); offset += 64)
                               __builtin_prefetch(reinterpret_cast<const char*>(&transform) + offset);
                       });
}

// Has to trail FetchTransforms by a few animators: getting at the children needs the transform
// itself, and asking too early would wait on the very miss this is meant to hide.
void FetchChildren(Animator& animator)
{
    ForBoundTransforms(animator, [](const Transform& transform) { transform.PrefetchChildren(); });
}

void ApplyRootMotion(const std::vector<Animator*>& animators)
{
    constexpr size_t half = kRootMotionLookAhead / 2;
    const size_t count = animators.size();
    // With 20 animators the warm-up requests the transforms of 0 to 7 and the children of 0 to 3;
    // the main loop at i = 0 adds the transforms of 8 and the children of 4. Each animator is thus
    // fetched once per stage, and from i = 12 on no transforms are left to request.
    for (size_t i = 0; i < count && i < kRootMotionLookAhead; ++i)
        FetchTransforms(*animators[i]);
    for (size_t i = 0; i < count && i < half; ++i)
        FetchChildren(*animators[i]);
    for (size_t i = 0; i < count; ++i)
    {
        if (i + kRootMotionLookAhead < count)
            FetchTransforms(*animators[i + kRootMotionLookAhead]);
        if (i + half < count)
            FetchChildren(*animators[i + half]);
        animators[i]->ApplyRootMotion();
    }
}

// The two lists must be different objects, because the target is emptied before the source is
// read. The source's order is kept.
void KeepControlled(const std::vector<Animator*>& from, std::vector<Animator*>& to)
{
    to.clear();
    for (Animator* animator : from)
        if (animator->HasControllerMemory())
            to.push_back(animator);
}
} // namespace animatormanager

AnimatorManager* GetAnimatorManager()
{
    return animatormanager::s_AnimatorManager;
}

// Swaps the pointer only and deletes neither manager, so the caller can put the returned one back
// later.
AnimatorManager* SetAnimatorManager(AnimatorManager* manager)
{
    AnimatorManager* previous = animatormanager::s_AnimatorManager;
    animatormanager::s_AnimatorManager = manager;
    return previous;
}

// An animator may outlive the manager. With a stale index, AddAnimator on a later manager would
// take it for listed and return true without adding it.
AnimatorManager::~AnimatorManager()
{
    for (Animator* animator : m_Normal)
        animator->m_UpdateListIndex = -1;
    for (Animator* animator : m_Fixed)
        animator->m_FixedUpdateListIndex = -1;
}

// Returns true also for an animator that is already listed, and then adds nothing: with a second
// entry it would be updated twice per pass, and removal through the one stored index would leave a
// pointer behind.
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
        // Read before the push, the size is the slot the animator is about to get.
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

// Tries both lists whatever the current update mode is, so an animator whose mode changed after it
// was added is still found through its stored index.
void AnimatorManager::RemoveAnimator(Animator& animator)
{
    animatormanager::RemoveAt(m_Normal, animator.m_UpdateListIndex, false);
    animatormanager::RemoveAt(m_Fixed, animator.m_FixedUpdateListIndex, true);
}

// The flag keeps an animator in the queue at most once. RunCatchUps resets it on taking the
// animator out, after which it can be queued again.
void AnimatorManager::QueueCatchUp(Animator& animator)
{
    if (animator.m_CatchUpPending)
        return;
    animator.m_CatchUpPending = true;
    m_CatchUps.push_back(&animator);
}

// The queues hold raw pointers and must let go before the animator's memory does. The flags are
// reset along with them, since QueueCatchUp ignores an animator whose flag is still set.
void AnimatorManager::ForgetAnimator(Animator& animator)
{
    RemoveAnimator(animator);
    animatormanager::Drop(m_CatchUps, animator);
    animatormanager::Drop(m_PendingClears, animator);
    animator.m_CatchUpPending = false;
    animator.m_ClearPending = false;
}

// A pause still counts as an update if real time passes: delta 0 with time scale 0 and a real
// delta of 0.016 gives true, while delta 0 with time scale 1 gives false.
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
        // The last entry fills the gap and has not been looked at yet, so i stays where it is.
        m_CatchUps[i] = m_CatchUps.back();
        m_CatchUps.pop_back();
        animator.m_CatchUpPending = false;
        // An animator that is out of view again, or gets no records, loses its request here and
        // needs a new QueueCatchUp.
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
    // Runs ahead of the tests below, so the queue is emptied of its fixed entries even when the
    // list is empty or the step is zero.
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
    // While paused, with a real delta of 0.016, this passes 0 as the scaled delta and 0.016 as the
    // unscaled one: only animators in unscaled-time mode advance.
    if (!m_Normal.empty() && ShouldUpdate(time->GetDeltaTime(), time->GetTimeScale(), real))
        UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), true, false, real);
}

// Applies the same time test as Evaluate, so with unchanged time values a frame that was evaluated
// is also written, and a skipped one is not.
void AnimatorManager::Output()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const float real = static_cast<float>(time->GetRealDeltaTime());
    if (!m_Normal.empty() && ShouldUpdate(time->GetDeltaTime(), time->GetTimeScale(), real))
        UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), false, true, real);
}

// One group per step, opened and completed even when empty, so every update has the same shape;
// the second list's jobs (if any) join the first's in the same group.
void AnimatorManager::RunJobGroup(const std::vector<Animator*>& animators, Job job,
                                  const std::vector<Animator*>* more, Job moreJob)
{
    ++m_JobGroupCount;
    JobScheduler* scheduler = m_UseOwnScheduler ? m_Scheduler : GetJobScheduler();
    const size_t count = animators.size() + (more != nullptr ? more->size() : 0);
    const int group = scheduler != nullptr ? scheduler->OpenGroup(static_cast<int>(count)) : -1;
    // Without a scheduler, or when it opens no group, the jobs run here one after another in list
    // order. The group has been counted all the same.
    if (group < 0)
    {
        for (Animator* animator : animators)
            job(animator);
        if (more != nullptr)
            for (Animator* animator : *more)
                moreJob(animator);
        return;
    }
    // Sized before the first job is queued, because the jobs are given pointers into it and a
    // later growth would move the slots.
    m_JobResults.resize(count);
    size_t slot = 0;
    const auto enqueue = [&](const std::vector<Animator*>& list, Job body)
    {
        // A job the scheduler refuses runs at once on this thread, so no animator is left out of
        // the step. Its result slot is used up either way.
        for (Animator* animator : list)
            if (!scheduler->EnqueueJob(group, body, animator, &m_JobResults[slot++]))
                body(animator);
    };
    enqueue(animators, job);
    if (more != nullptr)
        enqueue(*more, moreJob);
    scheduler->CompleteGroup(group);
}

// Depth counts from 1. The sets are held by pointer, so when an inner update makes m_Lists grow,
// the references the outer update holds to its own set stay valid.
AnimatorManager::UpdateLists& AnimatorManager::ListsOfDepth(int depth)
{
    while (m_Lists.size() < static_cast<size_t>(depth))
        m_Lists.push_back(std::make_unique<UpdateLists>());
    return *m_Lists[static_cast<size_t>(depth) - 1];
}

// The hooks pass the storage of m_Normal or m_Fixed, which AddAnimator called from a handler could
// reallocate. Each pass therefore copies what it needs from the list before its scripts run. A
// caller asking for both passes at once has to supply a list that handlers cannot change.
void AnimatorManager::UpdateAnimators(Animator* const* list, size_t count, float delta, bool evaluate,
                                      bool output, float unscaledDelta)
{
    ++m_UpdateDepth;
    {
        animatormanager::AnimatorDestroyGuard guard;
        // The lists may change while scripts run: the update works on its own copies, kept from
        // one update to the next (one set per nesting depth) so a frame does not allocate them.
        UpdateLists& lists = ListsOfDepth(m_UpdateDepth);
        std::vector<Animator*>& active = lists.active;
        std::vector<Animator*>& controlled = lists.controlled;
        active.clear();
        controlled.clear();

        if (evaluate)
        {
            for (size_t i = 0; i < count; ++i)
            {
                Animator* animator = list[i];
                if (!animator->EnsureMemory())
                    continue;
                active.push_back(animator);
                animator->SetEvaluationDeltaTime(
                    animator->GetUpdateMode() == kAnimatorUpdateUnscaledTime ? unscaledDelta : delta);
                if (animator->HasControllerMemory())
                    controlled.push_back(animator);
            }
            RunJobGroup(controlled, &Animator::EvaluateControllerJob);
            FireAnimationEvents(controlled, lists.eventClips);
            // Filtered from the active list, since the call empties its target first. An animator
            // that lost its controller memory in a handler gets no root motion, and one that
            // gained it meanwhile does.
            animatormanager::KeepControlled(active, controlled);
            animatormanager::ApplyRootMotion(controlled);
        }

        if (output)
        {
            std::vector<Animator*>& outputs = lists.outputs;
            std::vector<Animator*>& humans = lists.humans;
            outputs.clear();
            humans.clear();
            uint32_t layers = 0;
            for (size_t i = 0; i < count; ++i)
            {
                Animator* animator = list[i];
                if (!animator->EnsureMemory() || !animator->IsVisible())
                    continue;
                outputs.push_back(animator);
                // Taken over all visible animators, humanoid or not: a generic one with 3 layers
                // beside a humanoid with 1 gives 3 rounds, so this pass opens 4 + 2 * 3 = 10
                // groups.
                layers = std::max(layers, animator->GetLayerCount());
                const bool human = animator->IsHuman();
                if (human)
                    humans.push_back(animator);
                animator->SetWorkspaceFlags(human, true);
                animator->DropTransformNotices();
            }
            // The humanoids' pose once before any script hears of IK, then layer by layer: the
            // message to every humanoid, then that layer's IK and pose.
            animatormanager::KeepControlled(humans, controlled);
            RunJobGroup(controlled, &Animator::HumanPoseJob);
            RunJobGroup(controlled, &Animator::IKJob);
            RunJobGroup(controlled, &Animator::OutputPoseJob);
            for (uint32_t layer = 0; layer < layers; ++layer)
            {
                animatormanager::KeepControlled(humans, controlled);
                for (Animator* animator : controlled)
                {
                    const bool pass = animator->LayerHasIKPass(layer);
                    if (pass)
                        animator->SendOnAnimatorIK(static_cast<int>(layer));
                    // Set for humanoids without the pass too, so that no flag from the previous
                    // layer, or from before the loop, carries over into this layer's two groups.
                    animator->SetWorkspaceFlags(pass, pass);
                }
                // A script may have taken an animator's controller away meanwhile.
                animatormanager::KeepControlled(humans, controlled);
                RunJobGroup(controlled, &Animator::IKJob);
                RunJobGroup(controlled, &Animator::OutputPoseJob);
            }
            animatormanager::KeepControlled(outputs, controlled);
            RunJobGroup(controlled, &Animator::FinalOutputJob);
            // Walks all outputs, not just the controlled ones: an animator with records but no
            // controller memory skips the final job and is still written. The active state is
            // tested again because an IK handler may have changed it.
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
                // A zero delta leaves the flag as it was, so the first evaluation lasts until an
                // update whose delta is not zero.
                memory->m_FirstEval = memory->m_FirstEval && delta == 0.0f;
            }
        }
    }
    // The guard's scope has closed, so the earlier destroy setting is back before any clearing. An
    // inner update leaves the clears to the outermost one, which may still be using those records.
    --m_UpdateDepth;
    if (m_UpdateDepth == 0)
        FinishUpdate();
}

// The controller's clips are resolved once for the animators that share it, and an animator
// whose clips have no events is passed over. A delivered event ran a handler, which may have
// changed any controller's clips: the resolved lists are dropped then.
void AnimatorManager::FireAnimationEvents(const std::vector<Animator*>& animators,
                                          std::vector<EventClips>& resolved)
{
    resolved.clear();
    for (Animator* animator : animators)
    {
        // Controller memory is tested again for each animator, as a handler run for an earlier one
        // may have removed it.
        if (!animator->GetFireEvents() || !animator->HasControllerMemory())
            continue;
        RuntimeAnimatorController* controller = animator->GetRuntimeAnimatorController();
        if (controller == nullptr)
            continue;
        auto found =
            std::find_if(resolved.begin(), resolved.end(),
                         [controller](const EventClips& entry) { return entry.controller == controller; });
        if (found == resolved.end())
        {
            // A few controllers at a time: a crowd of distinct ones would make the search slow.
            if (resolved.size() == animatormanager::kResolvedControllers)
                resolved.clear();
            EventClips entry;
            entry.controller = controller;
            for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
            {
                AnimationClip* resolvedClip = clip.Dereference();
                entry.events = entry.events || (resolvedClip != nullptr && resolvedClip->HasEvents());
                // A clip that does not resolve is stored as null, which keeps the positions equal
                // to those in the controller's clip list.
                entry.clips.push_back(resolvedClip);
            }
            resolved.push_back(std::move(entry));
            found = resolved.end() - 1;
        }
        // A handler may start an inner update, but that one resolves into its own depth's list, so
        // the entry stays valid during the call. After the clear it must not be used.
        if (found->events && animator->FireAnimationEvents(found->clips))
            resolved.clear();
    }
    resolved.clear();
}

// The queue is swapped out first, so a request made while clearing lands in the member queue and
// waits for the next outermost update instead of changing the list being walked. An entry whose
// flag was reset in the meantime is skipped.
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

// The hooks look the manager up at each call and do nothing while none is set.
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
