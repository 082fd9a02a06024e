/*
 * Checks how a clip derives its range and length, orders and fires its events, and reports
 * changes. Each test starts from a fresh clip from MakeTestClip, edits it, and reads back the
 * result. The range is cached, so curve arrays written directly are followed by NotifyClipChanged,
 * while SetCurve, AddEvent and ClearCurves refresh it on their own. The last test adds a state
 * list handler and a user probe to count which changes reach whom, including the clip's
 * destruction.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/IClipStateListHandler.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Animation/ClipTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fills in just the time and the function name; the tests tell events apart by one or the other.
AnimationEvent Event(float time, const char* name)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

// The handler the legacy module installs, recording what it was told.
struct StateListRecord
{
    std::vector<AnimationClip*> clips;
};
// Borrowed pointer to the record of the live scope, null while there is none.
StateListRecord* s_StateListRecord = nullptr;

// Installs itself for its own lifetime and puts the earlier handler back on destruction, so a test
// that returns early still restores it. The record is borrowed: declare it before the scope so
// that it is destroyed after it.
class StateListHandlerScope : public IClipStateListHandler
{
  public:
    explicit StateListHandlerScope(StateListRecord& record)
    {
        s_StateListRecord = &record;
        m_Previous = SetClipStateListHandler(this);
    }
    ~StateListHandlerScope() override
    {
        SetClipStateListHandler(m_Previous);
        s_StateListRecord = nullptr;
    }
    // A null clip is recorded as a null entry, because that is how the destruction of a clip shows
    // up here.
    void HandleStateList(AnimationClip* clip, AnimationStateList&) override
    {
        if (s_StateListRecord != nullptr)
            s_StateListRecord->clips.push_back(clip);
    }

  private:
    IClipStateListHandler* m_Previous;
};
} // namespace

TEST(AnimationClip, NewClipsHaveTheirDefaults)
{
    TestClip clip = MakeTestClip();
    EXPECT_EQ(clip->GetSampleRate(), 60.0f);
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kLegacy);
    EXPECT_TRUE(clip->GetUseHighQualityCurve());
    EXPECT_FALSE(clip->GetCompressed());
    EXPECT_EQ(clip->GetWrapMode(), 0);
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_FALSE(clip->IsAnimatorClip());
    // A new clip's cached range counts as valid until its first change.
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(clip->GetLength(), 0.0f);
    // Clearing counts as a change even on an empty clip, so the range is measured anew. With
    // nothing to measure it becomes 0 to 1, not 0 to 0.
    clip->ClearCurves();
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(clip->GetLength(), 1.0f);
}

TEST(AnimationClip, RangesCoverCurvesReferenceFramesAndEvents)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*fill)(AnimationClip&);
        std::pair<float, float> range;
        // A legacy clip's length is the end of its range, not end minus start: 0.5 to 3 gives 3,
        // and -1 to 4 gives 4.
        float length;
    };
    const Case cases[] = {
        {"one reference key at 2 lasts one frame",
         [](AnimationClip& clip)
         {
             PPtrCurve curve;
             curve.curve.push_back({2.0f, PPtr<Object>()});
             clip.GetPPtrCurves().push_back(curve);
         },
         {2.0f, 2.0f + 1.0f / 60.0f},
         2.0f + 1.0f / 60.0f},
        {"events widen a position curve's range",
         [](AnimationClip& clip)
         {
             const AnimationCurve curve = MakeFloatCurve({{1.0f, 0.0f}, {2.0f, 1.0f}});
             clip.SetCurve("", 4, 0, "m_LocalPosition.x", &curve);
             clip.AddEvent(Event(0.5f, "A"));
             clip.AddEvent(Event(3.0f, "B"));
         },
         {0.5f, 3.0f},
         3.0f},
        {"every kind of curve counts",
         [](AnimationClip& clip)
         {
             // The light's first key sets the start at -1 and the scale's last key sets the end at
             // 4. The rotation lies inside, from 0.25 to 0.5, and must not narrow the result.
             const AnimationCurve rotation = MakeFloatCurve({{0.25f, 0.0f}, {0.5f, 1.0f}});
             const AnimationCurve scale = MakeFloatCurve({{0.75f, 1.0f}, {4.0f, 1.0f}});
             const AnimationCurve light = MakeFloatCurve({{-1.0f, 1.0f}, {0.0f, 1.0f}});
             clip.SetCurve("A", 4, 0, "localRotation.w", &rotation);
             clip.SetCurve("A", 4, 0, "localScale.z", &scale);
             clip.SetCurve("A", 108, 0, "m_Intensity", &light);
         },
         {-1.0f, 4.0f},
         4.0f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestClip clip = MakeTestClip();
        row.fill(*clip);
        // The first row pushes its curve straight into the array, so the cached range has to be
        // dropped before it is read.
        clip->NotifyClipChanged(false);
        EXPECT_EQ(clip->GetRange(), row.range);
        EXPECT_EQ(clip->GetLength(), row.length);
    }

    // The sample rate is stored only: the cached range stays until the next change.
    TestClip clip = MakeTestClip();
    cases[0].fill(*clip);
    clip->NotifyClipChanged(false);
    EXPECT_EQ(clip->GetRange().second, 2.0f + 1.0f / 60.0f);
    clip->SetSampleRate(10.0f);
    EXPECT_EQ(clip->GetRange().second, 2.0f + 1.0f / 60.0f);
    // At 10 samples a second one frame lasts 0.1 s, so the single key at 2 now ends at 2.1.
    clip->NotifyClipChanged(false);
    EXPECT_FLOAT_EQ(clip->GetRange().second, 2.1f);
}

TEST(AnimationClip, AnAnimatorClipsLengthIsItsMuscleClips)
{
    TestClip clip = MakeTestClip();
    kinara::ClipMuscleConstant* muscle =
        kinara::memory::Construct<kinara::ClipMuscleConstant>(clip->GetMuscleClipAllocator());
    muscle->m_StartTime = 0.5f;
    muscle->m_StopTime = 2.5f;
    muscle->m_Clip.Set(kinara::memory::Construct<kinara::Clip>(clip->GetMuscleClipAllocator()));
    clip->SetMuscleClip(muscle, 512, AnimationClipBindingConstant());
    clip->ClearCurves();
    // ClearCurves dropped it.
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);

    muscle = kinara::memory::Construct<kinara::ClipMuscleConstant>(clip->GetMuscleClipAllocator());
    muscle->m_StartTime = 0.5f;
    muscle->m_StopTime = 2.5f;
    clip->SetMuscleClip(muscle, 512, AnimationClipBindingConstant());
    // A legacy clip with a muscle clip measures its legacy range.
    EXPECT_EQ(clip->GetLength(), 1.0f);
    clip->SetAnimationType(AnimationClip::kHumanoid);
    EXPECT_TRUE(clip->IsAnimatorClip());
    // For an animator clip the length is stop minus start, 2.5 - 0.5 = 2, unlike the legacy rule.
    EXPECT_EQ(clip->GetLength(), 2.0f);
    // Stored with size 0, a muscle clip is not offered.
    clip->SetMuscleClip(muscle, 0, AnimationClipBindingConstant());
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    // With no muscle clip offered, the length falls back to the cleared clip's range of 0 to 1,
    // although the type is still humanoid.
    EXPECT_EQ(clip->GetLength(), 1.0f);
}

TEST(AnimationClip, AnUnknownTypeBecomesLegacyWithoutMuscleData)
{
    TestClip clip = MakeTestClip();
    clip->SetMuscleClip(kinara::memory::Construct<kinara::ClipMuscleConstant>(clip->GetMuscleClipAllocator()),
                        64, AnimationClipBindingConstant());
    clip->SetAnimationType(7);
    // Capturing starts after the type is set, so the empty log speaks for CheckConsistency alone:
    // it repairs the clip silently.
    LogCapture log;
    clip->CheckConsistency();
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kLegacy);
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AnimationClip, EventsGoBeforeEventsOfTheSameTime)
{
    TestClip clip = MakeTestClip();
    clip->AddEvent(Event(0.0f, "a"));
    clip->AddEvent(Event(1.0f, "b"));
    clip->AddEvent(Event(2.0f, "c"));
    // The new event goes in front of the first one whose time is not smaller. Times 0, 1, 2 become
    // 0, 1, 1, 2, with "new" at index 1 and "b" pushed to index 2.
    clip->AddEvent(Event(1.0f, "new"));
    ASSERT_EQ(clip->GetEvents().size(), 4u);
    EXPECT_EQ(clip->GetEvents()[1].functionName, "new");
    EXPECT_EQ(clip->GetEvents()[2].functionName, "b");
    EXPECT_TRUE(clip->HasEvents());
}

TEST(AnimationClip, EventsInARangeFireOnceAndAWrapIncludesItsEnd)
{
    struct Case
    {
        const char* name;
        std::vector<float> events;
        float from;
        float to;
        std::vector<float> fired;
    };
    // A step covers times after "from" up to and including "to", except that a step from 0
    // includes 0. When "to" is smaller the step wraps: 0.8 to 0.1 fires 0.9, then 0 and 0.1.
    const Case cases[] = {
        {"from 0 fires the event at 0 once", {0.0f, 0.5f}, 0.0f, 0.5f, {0.0f, 0.5f}},
        {"the start is excluded", {0.0f, 0.5f}, 0.2f, 0.5f, {0.5f}},
        {"equal times fire nothing", {0.5f}, 0.5f, 0.5f, {}},
        {"a wrapped step fires the end, then the start up to and including its end",
         {0.0f, 0.1f, 0.9f},
         0.8f,
         0.1f,
         {0.9f, 0.0f, 0.1f}},
        {"the next step after a wrap does not fire the end's event again",
         {0.0f, 0.1f, 0.9f},
         0.1f,
         0.3f,
         {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestClip clip = MakeTestClip();
        for (float time : row.events)
            clip->AddEvent(Event(time, "e"));
        std::vector<float> fired;
        clip->FireEventsInRange(row.from, row.to,
                                [&](AnimationEvent& event) { fired.push_back(event.time); });
        EXPECT_EQ(fired, row.fired);
    }
    TestClip none = MakeTestClip();
    // Without events the callback must not run at all.
    none->FireEventsInRange(0.0f, 1.0f, [](AnimationEvent&) { ADD_FAILURE(); });
}

TEST(AnimationClip, ChangesReachUsersTheRangeAndTheStateList)
{
    StateListRecord record;
    StateListHandlerScope scope(record);
    TestClip clip = MakeTestClip();
    ClipUserProbe* user = CreateObjectFromCode<ClipUserProbe>();
    clip->AddObjectUser(user->users);

    const AnimationCurve curve = MakeFloatCurve({{0.0f, 0.0f}, {2.0f, 1.0f}});
    clip->SetCurve("", 4, 0, "m_LocalPosition.y", &curve);
    EXPECT_EQ(user->modified, 1);
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 2.0f));
    clip->AddEvent(Event(3.0f, "e"));
    EXPECT_EQ(user->modified, 2);
    EXPECT_EQ(clip->GetRange().second, 3.0f);
    // Continuity tells only the state list.
    clip->EnsureQuaternionContinuity();
    EXPECT_EQ(user->modified, 2);
    clip->FinishLoading(0);
    EXPECT_EQ(user->modified, 3);
    // One entry per change: SetCurve, AddEvent, EnsureQuaternionContinuity and FinishLoading. The
    // users saw three, because continuity does not reach them.
    EXPECT_EQ(record.clips, (std::vector<AnimationClip*>{clip.get(), clip.get(), clip.get(), clip.get()}));

    // Going away: the handler with no clip, then the users once more.
    AnimationClip* raw = clip.release();
    record.clips.clear();
    DeleteObjectAndUnpersist(raw);
    EXPECT_EQ(record.clips, std::vector<AnimationClip*>{nullptr});
    EXPECT_EQ(user->modified, 4);
    // The dying clip has also taken itself off the user's list, so the probe can be deleted after
    // it.
    EXPECT_EQ(user->users.GetCount(), 0u);
    DeleteObjectAndUnpersist(user);
}
