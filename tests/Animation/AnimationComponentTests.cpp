// The legacy Animation component: playing, cross-fading, blending and queueing by name, the
// clip list, culling by renderer visibility, the manager's two lists, the final pose of stopped
// states, work that scripts ask for while the component is busy, and its serialized form.
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Services/IAnimationStateNetworkProvider.h"
#include "tests/Animation/LegacyAnimationFixture.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Shared setup for the component tests: one root object whose Animation holds two clips that move
// it along different axes, so the root's x shows Walk's share of the pose and its y shows Jump's.
// Walk covers 1 unit in its second and Jump covers 2.
class AnimationComponentTest : public LegacyAnimationTest
{
  protected:
    // "Walk" (loop) and "Jump" (once), each moving the root along one axis over one second.
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        // The clock starts at 0 because the tests pass Advance an absolute time, not a step:
        // Advance(0.25) followed by Advance(0.5) leaves 0.5 s played, not 0.75 s.
        SetClock(0.0);
        walk = MakeClip("Walk", kWrapModeLoop);
        AddPositionCurve(*walk, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
        jump = MakeClip("Jump", kWrapModeOnce);
        AddPositionCurve(*jump, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
        root = MakeObject("Root");
        animation = AddAnimation(root, {walk, jump});
    }
    Vector3f RootPosition() const { return root->QueryTransform()->GetLocalPosition(); }
    // Sorted, so that comparisons do not depend on the order in which the component keeps its
    // states.
    std::vector<std::string> StateNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < animation->GetStateCount(); ++i)
            names.push_back(animation->GetStateAtIndex(i)->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    AnimationClip* walk = nullptr;
    AnimationClip* jump = nullptr;
    GameObject* root = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationComponentTest, PlayOfAMissingNameLogsAndStillAnswersTrue)
{
    LogCapture log;
    // The result is true even though nothing starts, so a caller cannot use it to learn whether
    // the state exists; IsPlaying tells that.
    EXPECT_TRUE(animation->Play("Run", kPlayModeStopSameLayer));
    EXPECT_TRUE(
        log.Contains("The animation state Run could not be played because it couldn't be found!\nPlease "
                     "attach an animation clip with the name 'Run' or call this function only for "
                     "existing animations."));
    EXPECT_FALSE(animation->IsPlaying());
    // Lookups of an unknown name stay silent.
    log.Clear();
    EXPECT_EQ(animation->GetState("Run"), nullptr);
    EXPECT_FALSE(animation->IsPlaying("Run"));
    animation->Stop("Run");
    animation->Rewind("Run");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimationComponentTest, StatesAreBuiltOnFirstUseAndTheComponentJoinsTheFrameList)
{
    EXPECT_FALSE(animation->IsInManagerList());
    // Asking for the count is already a use: it builds the two states and links the component to
    // the manager.
    EXPECT_EQ(animation->GetStateCount(), 2);
    EXPECT_TRUE(animation->IsInManagerList());
    // Moves the component from the frame list to the fixed step list, so it stays linked but
    // Advance no longer drives it.
    animation->SetAnimatePhysics(true);
    EXPECT_TRUE(animation->IsInManagerList());
    animation->Play("Walk", kPlayModeStopSameLayer);
    Advance(0.5);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.0f); // the frame list skips it
    // Updating the fixed step list at time 0.5 moves the state the whole 0.5 s since the start,
    // which puts the root at x = 0.5.
    GetLegacyAnimationManager()->Update(LegacyAnimationManager::kFixedStepList, 0.5);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.5f);
    EXPECT_NEAR(RootPosition().x, 0.5f, 1e-5f);
}

TEST_F(AnimationComponentTest, PlayingAPlayingStateKeepsItsTimeAndPlayAfterStopStartsAtZero)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    Advance(0.25);
    // Play on a running state does not rewind it: 0.25 s before the call and 0.25 s after it add
    // up to 0.5.
    animation->Play("Walk", kPlayModeStopSameLayer);
    Advance(0.5);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.5f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    animation->Play("Walk", kPlayModeStopSameLayer);
    // Stop rewound the state at clock time 0.5, so at 0.75 it has played 0.25 s.
    Advance(0.75);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.25f);
}

TEST_F(AnimationComponentTest, PlayStopsTheSameLayerOrEveryLayerByMode)
{
    // On separate layers the two states do not stop each other under kPlayModeStopSameLayer.
    animation->GetState("Jump")->SetLayer(1);
    animation->Play("Walk", kPlayModeStopSameLayer);
    animation->Play("Jump", kPlayModeStopSameLayer);
    EXPECT_TRUE(animation->GetState("Walk")->IsEnabled());
    EXPECT_TRUE(animation->GetState("Jump")->IsEnabled());
    // Jump is already running here, yet the call still stops Walk on the other layer and takes its
    // weight to 0.
    animation->Play("Jump", kPlayModeStopAll);
    EXPECT_FALSE(animation->GetState("Walk")->IsEnabled());
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWeight(), 0.0f);
}

TEST_F(AnimationComponentTest, CrossFadeFadesTheOthersOutAndUpToAMillisecondIsInstant)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    // At exactly one millisecond no fade is started: the weights and the enabled flags are final
    // before the next update.
    animation->CrossFade("Jump", 0.001f, kPlayModeStopSameLayer);
    EXPECT_FALSE(animation->GetState("Walk")->IsEnabled());
    EXPECT_FLOAT_EQ(animation->GetState("Jump")->GetWeight(), 1.0f);

    // Jump is already at full weight from the instant fade, so the fade below starts from a known
    // state with Walk stopped.
    animation->Play("Jump", kPlayModeStopSameLayer);
    animation->CrossFade("Walk", 0.5f, kPlayModeStopSameLayer);
    AnimationState& walkState = *animation->GetState("Walk");
    AnimationState& jumpState = *animation->GetState("Jump");
    EXPECT_TRUE(jumpState.IsFading());
    EXPECT_TRUE(jumpState.HasFlag(AnimationState::kStopWhenFaded));
    EXPECT_FLOAT_EQ(walkState.GetFadeOutLength(), 0.5f);
    // Half of the 0.5 s fade has passed, so one weight has fallen from 1 to 0.5 and the other has
    // risen from 0 to 0.5.
    Advance(0.25);
    EXPECT_NEAR(jumpState.GetWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(walkState.GetWeight(), 0.5f, 1e-5f);
    // The fade ended at 0.5 s. Jump is a once clip of 1 s and has not reached its end, so it is
    // kStopWhenFaded that disables it here.
    Advance(0.6);
    EXPECT_FALSE(jumpState.IsEnabled());
    EXPECT_FLOAT_EQ(walkState.GetWeight(), 1.0f);
}

TEST_F(AnimationComponentTest, BlendMovesOneStateTowardsItsWeightAndLeavesTheOthers)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    // Unlike CrossFade, Blend leaves the rest of the layer alone. Jump is started and its weight
    // goes from 0 to 0.5 in half a second.
    animation->Blend("Jump", 0.5f, 0.5f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(animation->GetState("Jump")->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWeight(), 1.0f);
    // Equal shares of the layer: halfway between (0.5, 0, 0) and (0, 0.5, 0) by weights 1 and 0.5.
    EXPECT_NEAR(RootPosition().x, 0.5f * (1.0f / 1.5f), 1e-4f);
    // Weights above a sum of 1 are normalised. At 0.5 s Walk stands at x = 0.5 and Jump at y = 1,
    // so the root gets 0.5 * 1 / 1.5 and 1 * 0.5 / 1.5, about 0.333 on both axes.
    EXPECT_NEAR(RootPosition().y, 1.0f * (0.5f / 1.5f), 1e-4f);
}

TEST_F(AnimationComponentTest, AQueuedCloneWaitsForItsLayerAndIsDeletedOnceItStops)
{
    animation->Play("Jump", kPlayModeStopSameLayer);
    AnimationState* clone =
        animation->CrossFadeQueued("Walk", 0.25f, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    // The queue works on a separate state, so the original Walk state keeps its own time and
    // weight. The clone exists at once but stays disabled until its turn.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "Walk - Queued Clone");
    EXPECT_EQ(clone->GetParentName(), "Walk");
    EXPECT_FALSE(clone->IsEnabled());
    Advance(0.5);
    // A waiting clone does not count as playing, even under its parent's name.
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    Advance(0.8); // 0.2 s of Jump left: within the clone's fade
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation->IsPlaying("Walk")); // through the clone's parent name
    // Starting the clone uses up its queue entry; from here on it is an ordinary running state.
    EXPECT_TRUE(animation->GetQueue().empty());
    animation->Stop();
    // Stop disables the clone but does not delete it. The third state is still there until the
    // next update removes it, so a clone pointer must not be kept across that update.
    EXPECT_EQ(animation->GetStateCount(), 3);
    Advance(0.9);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"Jump", "Walk"}));
}

TEST_F(AnimationComponentTest, ACloneQueuedBehindALoopNeverStarts)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    AnimationState* clone = animation->PlayQueued("Jump", kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    // Eight steps of 0.5 s run through four full loops. A looping state has no end to wait for, so
    // the clone stays in the queue.
    for (int i = 1; i <= 8; ++i)
        Advance(i * 0.5);
    EXPECT_FALSE(clone->IsEnabled());
    // Stopping Walk by name leaves the queued Jump clone in place, and with the layer now idle the
    // next update starts it.
    animation->Stop("Walk");
    Advance(4.5);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation->IsPlaying("Jump"));
}

TEST_F(AnimationComponentTest, ADirectCrossFadeDropsTheQueuedClonesOfItsLayerOrOfAllWithStopAll)
{
    animation->GetState("Jump")->SetLayer(1);
    animation->Play("Walk", kPlayModeStopSameLayer);
    animation->PlayQueued("Walk", kQueueModeCompleteOthers, kPlayModeStopSameLayer); // layer 0
    animation->PlayQueued("Jump", kQueueModeCompleteOthers, kPlayModeStopSameLayer); // layer 1
    // The direct fade is on layer 0, so it drops the Walk clone queued there and keeps the Jump
    // clone of layer 1.
    animation->CrossFade("Walk", 0.0f, kPlayModeStopSameLayer);
    ASSERT_EQ(animation->GetQueue().size(), 1u);
    EXPECT_EQ(animation->GetQueue()[0].state->GetName(), "Jump - Queued Clone");
    animation->CrossFade("Walk", 0.0f, kPlayModeStopAll);
    EXPECT_TRUE(animation->GetQueue().empty());
    // Leaving the queue does not delete the clones by itself; the next update does.
    Advance(0.1);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"Jump", "Walk"}));
}

TEST_F(AnimationComponentTest, StopOfANameStopsItsClonesAndDropsTheirQueueEntries)
{
    animation->Play("Jump", kPlayModeStopSameLayer);
    animation->PlayQueued("Walk", kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    // PlayNow starts this second clone at once and stops Jump, while the first clone is still
    // waiting. The Stop below therefore has both a running and a queued clone to deal with.
    animation->PlayQueued("Walk", kQueueModePlayNow, kPlayModeStopSameLayer);
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    // Clones are matched by their parent's name, since their own name is "Walk - Queued Clone".
    animation->Stop("Walk");
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    EXPECT_TRUE(animation->GetQueue().empty());
    EXPECT_TRUE(animation->GetState("Jump")->IsEnabled() == false); // stopped by the PlayNow clone
    Advance(0.1);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"Jump", "Walk"}));
}

TEST_F(AnimationComponentTest, StopDeletesQueuedClonesThatNeverStarted)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    animation->PlayQueued("Jump", kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    // Walk, Jump and the waiting clone.
    EXPECT_EQ(animation->GetStateCount(), 3);
    // Stop without a name also gives up clones that were never enabled; otherwise this one would
    // start as soon as the layer fell idle.
    animation->Stop();
    Advance(0.1);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"Jump", "Walk"}));
}

TEST_F(AnimationComponentTest, ClipChangesReachTheirStatesAndADestroyedClipLeavesItsStateEmpty)
{
    animation->Play("Walk", kPlayModeStopSameLayer);
    Advance(0.25);
    const Vector3f slope(1, 0, 0);
    // The tangents match the curve's slope of one unit per second, so x equals the time along the
    // added second as well. The key is written straight into the clip's curve, so the states learn
    // of it through NotifyClipChanged.
    walk->GetPositionCurves()[0].curve.AddKey(KeyframeTpl<Vector3f>(2.0f, Vector3f(2, 0, 0), slope, slope));
    walk->NotifyClipChanged(false);
    AnimationState& state = *animation->GetState("Walk");
    EXPECT_FLOAT_EQ(state.GetRangeEnd(), 2.0f);
    // With the old range of one second the loop would have wrapped this to 0.5. The clip changed
    // while its state was playing, and the state took over the new end without losing its time.
    Advance(1.5);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
    EXPECT_NEAR(RootPosition().x, 1.5f, 1e-4f);

    DeleteObjectAndUnpersist(walk);
    walk = nullptr;
    // The state object outlives its clip, so the reference taken above stays valid; just its clip
    // pointer is cleared.
    EXPECT_EQ(animation->GetState("Walk"), &state);
    EXPECT_EQ(state.GetClip(), nullptr);
    // A position that neither clip produces, so a write by the component would show.
    root->QueryTransform()->SetLocalPosition(Vector3f(7, 0, 0));
    Advance(1.75);
    EXPECT_EQ(RootPosition().x, 7.0f); // nothing left to sample

    // A clone queued from it has no clip and so no name of its own; its parent's name reaches it.
    AnimationState* clone =
        animation->CrossFadeQueued("Walk", 0.0f, kQueueModePlayNow, kPlayModeStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "");
    EXPECT_EQ(clone->GetParentName(), "Walk");
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    animation->Stop("Walk");
    EXPECT_FALSE(animation->IsPlaying("Walk"));
}

TEST_F(AnimationComponentTest, AnEventForAnInactiveGameObjectIsNotDelivered)
{
    AnimationEvent event;
    event.functionName = "OnStep";
    EXPECT_TRUE(FireAnimationEvent(event, nullptr, *animation));
    root->SetActive(0);
    // The same event was accepted a moment ago, so the refusal comes from the inactive object
    // alone.
    EXPECT_FALSE(FireAnimationEvent(event, nullptr, *animation));
    EXPECT_EQ(event.state, nullptr);
}

TEST_F(AnimationComponentTest, AOnceStateThatEndsIsPosedAtItsEndOnceThenStaysStopped)
{
    animation->Play("Jump", kPlayModeStopSameLayer);
    Advance(0.5);
    // Put back to the origin, so that y = 2 can come from nothing but the update that ends the
    // state.
    root->QueryTransform()->SetLocalPosition(Vector3f(0, 0, 0));
    // The step runs past the end at 1 s. The state stops, but the pose is still sampled at the end
    // time; without that last sample the root would stay short of y = 2.
    Advance(1.25);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(RootPosition().y, 2.0f, 1e-5f); // the full pose at the end time
    // Moved again to show that the final pose is written once: a stopped state leaves the
    // transform to others.
    root->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
    Advance(1.5);
    EXPECT_NEAR(RootPosition().y, 5.0f, 1e-5f);
}

TEST_F(AnimationComponentTest, AddClipAddsTheClipItselfOrACopyUnderAnotherName)
{
    EXPECT_EQ(animation->GetClipCount(), 2);
    // Under its own name and in full, the clip is stored as it is, not copied.
    EXPECT_EQ(animation->GetClips()[0].Dereference(), walk);
    // A component without states builds none until first use.
    Animation* other = AddAnimation(MakeObject("Other"), {});
    // Even the whole frame range gives a copy when the name differs, because the state takes its
    // name from the clip.
    other->AddClip(*walk, "Stroll", Animation::kWholeClipFirstFrame, Animation::kWholeClipLastFrame, false);
    AnimationClip* copy = other->GetClips()[0].Dereference();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, walk);
    EXPECT_STREQ(copy->GetName(), "Stroll");
    EXPECT_EQ(copy->GetPositionCurves().size(), 1u);
    EXPECT_EQ(other->GetStateCount(), 1);
    EXPECT_EQ(other->GetStateAtIndex(0)->GetName(), "Stroll");

    // Frames 0 to 15: a copy cropped to 15 frames of the clip's rate.
    other->AddClip(*walk, "Step", 0, 15, false);
    AnimationClip* cropped = other->GetState("Step")->GetClip();
    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->GetPositionCurves().size(), 1u);
    // 15 frames at 60 a second end at 0.25 s.
    EXPECT_NEAR(cropped->GetRange().second, 15.0f / walk->GetSampleRate(), 1e-5f);
    for (AnimationClip* made : {copy, cropped})
        DeleteObjectAndUnpersist(made);

    // A clip without a usable rate is not cut: nothing is added and the error names it.
    for (float rate : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        // NaN is listed because it compares false with everything: a plain "rate <= 0" test would
        // let it through to the division.
        walk->SetSampleRate(rate);
        LogCapture log;
        other->AddClip(*walk, "Cut", 0, 15, false);
        EXPECT_TRUE(
            log.Contains("The AnimationClip 'Walk' has no valid frame rate, so frames 0 to 15 cannot be "
                         "cut from it."))
            << rate;
        EXPECT_EQ(other->GetState("Cut"), nullptr);
    }
    // None of the three refused cuts added an entry. The entries of the two copies are still
    // counted although their clips have been deleted.
    EXPECT_EQ(other->GetClipCount(), 2);
}

TEST_F(AnimationComponentTest, AddClipOfAKnownNameReplacesItsEntryAndRebuildsItsState)
{
    // A rebuilt state may reuse the old one's address, so it is told apart by a changed speed.
    animation->GetState("Walk")->SetSpeed(2.0f);
    // A different clip with the same name. The name decides the entry, so adding it replaces the
    // old clip and the counts stay at 2.
    AnimationClip* faster = MakeClip("Walk", kWrapModeLoop);
    AddPositionCurve(*faster, "", {{0.0f, Vector3f(0, 0, 0)}, {0.5f, Vector3f(1, 0, 0)}});
    animation->AddClip(*faster, "Walk", Animation::kWholeClipFirstFrame, Animation::kWholeClipLastFrame,
                       false);
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->GetStateCount(), 2);
    AnimationState* after = animation->GetState("Walk");
    // The default speed shows that the state was built anew: a setting made on the old state does
    // not survive the replacement.
    EXPECT_EQ(after->GetSpeed(), 1.0f);
    EXPECT_EQ(after->GetClip(), faster);
}

TEST_F(AnimationComponentTest, RemoveClipDropsItsEntriesAndStates)
{
    // Counting first builds the states, so the removals below have existing states to drop.
    ASSERT_EQ(animation->GetStateCount(), 2);
    animation->RemoveClip(*walk);
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ(StateNames(), std::vector<std::string>{"Jump"});
    // Removal works by clip as above or by name as here; both take the list entry and its state.
    animation->RemoveClip(std::string("Jump"));
    EXPECT_EQ(animation->GetClipCount(), 0);
    EXPECT_EQ(animation->GetStateCount(), 0);
}

TEST_F(AnimationComponentTest, NonLegacyClipsAreRefusedWithAWarning)
{
    AnimationClip* generic = MakeClip("Generic");
    generic->SetAnimationType(AnimationClip::kGeneric);
    Animation* other = AddAnimation(MakeObject("Other"), {});
    LogCapture log;
    other->AddClip(*generic, "Generic", Animation::kWholeClipFirstFrame, Animation::kWholeClipLastFrame,
                   false);
    EXPECT_TRUE(
        log.Contains("The AnimationClip 'Generic' used by the Animation component 'Other' must be marked "
                     "as Legacy."));
    // The refusal leaves no entry behind, so the warning is the one trace of the call.
    EXPECT_EQ(other->GetClipCount(), 0);
}

TEST_F(AnimationComponentTest, PlayDefaultAnimationNeedsAStateOfTheDefaultClip)
{
    // No default clip has been set yet, so there is nothing to play.
    EXPECT_FALSE(animation->PlayDefaultAnimation(kPlayModeStopSameLayer));
    AnimationClip* stray = MakeClip("Stray");
    // Setting the default clip does not add it to the clip list. No state is built for it, and
    // playing it fails with an error until an attached clip is chosen.
    animation->SetClip(stray);
    LogCapture log;
    EXPECT_FALSE(animation->PlayDefaultAnimation(kPlayModeStopSameLayer));
    EXPECT_TRUE(log.Contains("Default clip could not be found in attached animations list."));
    animation->SetClip(walk);
    EXPECT_TRUE(animation->PlayDefaultAnimation(kPlayModeStopSameLayer));
    EXPECT_TRUE(animation->IsPlaying("Walk"));
}

TEST_F(AnimationComponentTest, SyncedLayersShareOneNormalisedTimeAndSpeed)
{
    AnimationClip* longWalk = MakeClip("LongWalk", kWrapModeLoop);
    AddPositionCurve(*longWalk, "", {{0.0f, Vector3f(0, 0, 0)}, {2.0f, Vector3f(2, 0, 0)}});
    animation->AddClip(*longWalk, "LongWalk", Animation::kWholeClipFirstFrame, Animation::kWholeClipLastFrame,
                       false);
    animation->SyncLayer(0);
    animation->Play("Walk", kPlayModeStopSameLayer);
    // A fade length of 0 gives LongWalk its full weight at once, so both states weigh 1 when the
    // layer is synchronised.
    animation->Blend("LongWalk", 1.0f, 0.0f);
    Advance(0.5);
    Advance(1.0);
    // Equal weights: a normalised speed of (1/1 + 1/2) / 2 times each length.
    const AnimationState& a = *animation->GetState("Walk");
    const AnimationState& b = *animation->GetState("LongWalk");
    EXPECT_NEAR(a.GetWrappedTime() / 1.0f, b.GetWrappedTime() / 2.0f, 1e-5f);
    // Both states share the normalised time 0.875, which is 0.875 s in Walk and 1.75 s in
    // LongWalk.
    EXPECT_NEAR(a.GetWrappedTime(), 0.875f, 1e-5f);
    // The shared normalised speed of 0.75 over a 2 s clip makes 1.5. It is kept apart from the
    // speed the user set, which still reads 1 below.
    EXPECT_NEAR(b.GetEffectiveSpeed(), 2.0f * 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(b.GetSpeed(), 1.0f);
}

// --- Culling ---

class AnimationCullingTest : public AnimationComponentTest
{
  protected:
    // The renderer sits on a child of the animated object, so the component has to look below
    // itself to find it. Walk is already playing when culling is switched on, which makes the
    // stopped clock in the tests an effect of culling.
    void SetUp() override
    {
        AnimationComponentTest::SetUp();
        GameObject* body = MakeObject("Body", root);
        renderer = static_cast<Renderer*>(AddComponentByName(*body, "MeshRenderer", error));
        ASSERT_NE(renderer, nullptr) << error;
        animation->Play("Walk", kPlayModeStopSameLayer);
        animation->SetCullingType(kCullingBasedOnRenderers);
    }
    std::string error;
    Renderer* renderer = nullptr;
};

TEST_F(AnimationCullingTest, NothingUpdatesWhileNoRendererIsVisibleAndOneBecomingVisibleCatchesUpOnce)
{
    EXPECT_EQ(animation->GetContainedRenderers(), std::vector<Renderer*>{renderer});
    // A playing state is not enough to stay linked: the component leaves the manager's list while
    // its renderers are out of view.
    EXPECT_FALSE(animation->IsInManagerList());
    for (int i = 1; i <= 4; ++i)
        Advance(i * 0.1);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.0f);
    // Becoming visible links the component; it does not animate inside the culling that told it.
    renderer->RendererBecameVisible();
    EXPECT_TRUE(animation->IsVisible());
    EXPECT_TRUE(animation->IsInManagerList());
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.0f);
    // The skipped 0.4 s are not lost. The time since the last real update is 0.5 s, and the state
    // takes it in a single step.
    Advance(0.5);
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetWrappedTime(), 0.5f); // one step over everything
    // Losing the last visible renderer unlinks the component at once, without waiting for an
    // update.
    renderer->RendererBecameInvisible();
    EXPECT_FALSE(animation->IsInManagerList());
}

TEST_F(AnimationCullingTest, CullingTypesTwoAndThreeCountAsOneAndZeroAnimatesAlways)
{
    for (int type : {2, 3})
    {
        animation->SetCullingType(type);
        EXPECT_EQ(animation->GetCullingType(), kCullingBasedOnRenderers);
    }
    // The renderer list serves culling alone, so it is emptied, and the component is linked
    // although its renderer is still out of view.
    animation->SetCullingType(kCullingAlwaysAnimate);
    EXPECT_TRUE(animation->GetContainedRenderers().empty());
    EXPECT_TRUE(animation->IsInManagerList());
}

TEST_F(AnimationCullingTest, ADestroyedRendererLeavesTheList)
{
    // Made visible first, so that the unlinking checked below is caused by the destruction and not
    // by the initial state.
    renderer->RendererBecameVisible();
    DestroyObjectImmediate(renderer);
    EXPECT_TRUE(animation->GetContainedRenderers().empty());
    EXPECT_FALSE(animation->IsVisible());
    EXPECT_FALSE(animation->IsInManagerList());
}

TEST_F(AnimationComponentTest, AStoredCullingTypeThreeReadsBackAsOne)
{
    // The setter turns 3 into 1, so a stored 3 has to be made by patching the written bytes.
    animation->SetCullingType(kCullingBasedOnRenderers);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*animation, bytes, kTransferCopyInMemory);
    // m_CullingType is the last field.
    ASSERT_GE(bytes.size(), 4u);
    const int32_t three = 3;
    // Overwrites the last four bytes, the whole field, through memcpy because the buffer gives no
    // promise of alignment for an int32_t.
    std::memcpy(bytes.data() + bytes.size() - 4, &three, 4);
    Animation* read = AddTo<Animation>(MakeObject("Read"));
    ReadObjectFromMemory(*read, bytes, kTransferCopyInMemory);
    EXPECT_EQ(read->GetCullingType(), kCullingBasedOnRenderers);
    // The clip list came through as well, so the patch did not shift the fields before it.
    EXPECT_EQ(read->GetClipCount(), 2);
}

// --- Work asked for while the component is busy ---

TEST_F(AnimationComponentTest, AHandlerThatRemovesTheFiringClipDeletesItsStateAfterTheUpdate)
{
    AddEvent(*walk, 0.2f, "OnStep");
    AddEvent(*walk, 0.4f, "OnStepAgain");
    animation->Play("Walk", kPlayModeStopSameLayer);
    // The handler runs in the middle of the update that is walking the states. Its state must
    // therefore stay alive until that update is done, and is just stopped for now.
    onEvent = [this](AnimationState&, const AnimationEvent&) { animation->RemoveClip(*walk); };
    // The step from 0 to 0.5 passes both events, at 0.2 and at 0.4, so the second would fire too
    // if the removal did not stop the state.
    Advance(0.5);
    EXPECT_EQ(events.size(), 1u); // the state stopped with the first handler
    EXPECT_EQ(StateNames(), std::vector<std::string>{"Jump"});
    // One more update, now without the removed state, must find no leftover reference to it.
    Advance(0.6);
}

TEST_F(AnimationComponentTest, AHandlerThatDeactivatesTheGameObjectStopsAndUnlinksIt)
{
    AddEvent(*walk, 0.2f, "OnStep");
    animation->Play("Walk", kPlayModeStopSameLayer);
    // Deactivation arrives while the component is still updating, so the stop, the unlinking and
    // the release of the bound curves all have to hold once Advance returns.
    onEvent = [this](AnimationState&, const AnimationEvent&) { root->SetActive(0); };
    Advance(0.5);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(animation->IsInManagerList());
    EXPECT_TRUE(animation->GetBoundCurves().empty());
}

TEST_F(AnimationComponentTest, APoseThatDeactivatesItsOwnGameObjectReleasesTheBindingsAfterwards)
{
    AnimationClip* vanish = MakeClip("Vanish", kWrapModeLoop);
    // The curve is 0 throughout, so the first pose written switches the object off while the
    // component is still applying its curves. The position curve gives it a second binding in the
    // same pose. Releasing the bindings right then would pull them from under the loop that uses
    // them.
    AddFloatCurve(*vanish, "", kGameObjectClassID, "m_IsActive", {{0.0f, 0.0f}, {1.0f, 0.0f}});
    AddPositionCurve(*vanish, "", {{0.0f, Vector3f(3, 0, 0)}, {1.0f, Vector3f(3, 0, 0)}});
    animation->AddClip(*vanish, "Vanish", Animation::kWholeClipFirstFrame, Animation::kWholeClipLastFrame,
                       false);
    animation->Play("Vanish", kPlayModeStopSameLayer);
    Advance(0.25);
    EXPECT_FALSE(root->IsActive());
    EXPECT_TRUE(animation->GetBoundCurves().empty());
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationComponentTest, TheNetworkProviderReadsAndWritesTwelveByteRecords)
{
    IAnimationStateNetworkProvider& provider = GetIAnimationStateNetworkProvider();
    ASSERT_EQ(provider.GetStateCount(*animation), 2);
    animation->Play("Walk", kPlayModeStopSameLayer);
    Advance(0.25);
    AnimationStateNetworkRecord records[2];
    provider.ReadStates(*animation, records, 2);
    // The order of the states is not assumed, so the record is found by name and the other index
    // is 1 minus this one.
    const int walkIndex = animation->GetStateAtIndex(0)->GetName() == "Walk" ? 0 : 1;
    EXPECT_EQ(records[walkIndex].enabled, 1);
    EXPECT_FLOAT_EQ(records[walkIndex].weight, 1.0f);
    EXPECT_FLOAT_EQ(records[walkIndex].time, 0.25f);
    // Only Jump's record is changed; Walk's goes back as it was read. The order is enabled, the
    // filler bytes, weight, time: 1 + 3 + 4 + 4 makes the twelve bytes.
    records[1 - walkIndex] = {1, {}, 0.5f, 0.75f};
    provider.WriteStates(*animation, records, 2);
    const AnimationState& other = *animation->GetStateAtIndex(1 - walkIndex);
    EXPECT_TRUE(other.IsEnabled());
    EXPECT_FLOAT_EQ(other.GetWeight(), 0.5f);
    // The state keeps its time as a double while the record carries a float; 0.75 is exact in
    // both, so the strict comparison holds.
    EXPECT_DOUBLE_EQ(other.GetTime(), 0.75);
}
} // namespace
