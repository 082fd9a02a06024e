#pragma once
// The animators that play, in two lists: the normal one (update modes 0 and 2, run once per
// frame after Update through hook slots 2 and 1) and the animate-physics one (mode 1, run in
// every fixed step through slots 3 and 0). An update handles a whole list at once: the
// evaluation pass (controller jobs, then events and root motion on the main thread) and the
// output pass (humanoid pose and IK per layer with "OnAnimatorIK" between, output jobs, the
// write-back). Each job step is one job group on the job scheduler, one job per animator,
// opened even when it has no job: 5 + 2 L groups per update, L the largest layer count.
//
// Scripts run only between the job groups; while they do, immediate destruction is refused, and
// clearing an animator's records waits for the end of the update. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AnimationClip;
class Animator;
class JobScheduler;
class RuntimeAnimatorController;

class AnimatorManager
{
  public:
    AnimatorManager() = default;
    ~AnimatorManager();
    AnimatorManager(const AnimatorManager&) = delete;
    AnimatorManager& operator=(const AnimatorManager&) = delete;

    // False (nothing listed) unless the animator is enabled, its game object active and a
    // controller set.
    bool AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);

    // The four hooks.
    void FixedEvaluate();
    void FixedOutput();
    void Evaluate();
    void Output();

    void UpdateAnimators(Animator* const* animators, size_t count, float delta, bool evaluate, bool output,
                         float unscaledDelta);

    // A renderer made the animator visible: its catch-up runs at the next hook of its list.
    void QueueCatchUp(Animator& animator);
    // The animator is going: drops it from the queues.
    void ForgetAnimator(Animator& animator);

    bool IsUpdating() const { return m_UpdateDepth > 0; }
    const std::vector<Animator*>& GetNormalList() const { return m_Normal; }
    const std::vector<Animator*>& GetFixedList() const { return m_Fixed; }
    // Job groups opened by updates so far (for tests and benchmarks).
    uint64_t GetJobGroupCount() const { return m_JobGroupCount; }

    // The scheduler the jobs go to: the player's by default; null runs them here.
    void SetJobScheduler(JobScheduler* scheduler, bool useOwn = true)
    {
        m_Scheduler = scheduler;
        m_UseOwnScheduler = useOwn;
    }

    static bool ShouldUpdate(float delta, float timeScale, float realDelta);

  private:
    typedef int (*Job)(void*);
    void RunJobGroup(const std::vector<Animator*>& animators, Job job,
                     const std::vector<Animator*>* more = nullptr, Job moreJob = nullptr);
    void RunCatchUps(bool fixedList);
    void FinishUpdate();

    std::vector<Animator*> m_Normal;
    std::vector<Animator*> m_Fixed;
    std::vector<Animator*> m_CatchUps;
    std::vector<Animator*> m_PendingClears;
    JobScheduler* m_Scheduler = nullptr;
    bool m_UseOwnScheduler = false;
    int m_UpdateDepth = 0;
    uint64_t m_JobGroupCount = 0;
    std::vector<int> m_JobResults;
    // A controller's clips resolved for the events of one update.
    struct EventClips
    {
        RuntimeAnimatorController* controller = nullptr;
        std::vector<AnimationClip*> clips;
        bool events = false;
    };
    // An update's working lists, one set per nesting depth (a handler may update from inside).
    struct UpdateLists
    {
        std::vector<Animator*> active;
        std::vector<Animator*> controlled;
        std::vector<Animator*> outputs;
        std::vector<Animator*> humans;
        std::vector<EventClips> eventClips;
    };
    UpdateLists& ListsOfDepth(int depth);
    void FireAnimationEvents(const std::vector<Animator*>& animators, std::vector<EventClips>& resolved);
    std::vector<std::unique_ptr<UpdateLists>> m_Lists;
    friend class Animator;
};

// Null outside the animation module's life.
AnimatorManager* GetAnimatorManager();
AnimatorManager* SetAnimatorManager(AnimatorManager* manager);

void AnimatorFixedEvaluateHook();
void AnimatorFixedOutputHook();
void AnimatorEvaluateHook();
void AnimatorOutputHook();
