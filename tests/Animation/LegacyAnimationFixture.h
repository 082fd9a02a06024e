/*
 * Gives each test a small world with a controlled clock. SetUp puts a recorder in the place of the
 * global event delivery, and TearDown removes what the test made and puts the old delivery back. A
 * typical test creates game objects and clips, fills the clips with curves and events, adds an
 * Animation, and then advances the clock step by step. Each step updates the manager once, and the
 * events fired on the way are collected in order for the test to compare.
 */
#pragma once
// Scenes for the legacy animation tests: hierarchies of game objects destroyed after the test,
// clips made from code, a clock the test sets, the animation module's manager driven directly,
// and a delivery of animation events that records them (with an optional reaction).

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/IAnimationEventDelivery.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Objects/ManagerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Holds copies of the names, so a record stays readable after its state or clip is gone.
struct RecordedEvent
{
    std::string state;
    std::string function;
    float time;
};

class LegacyAnimationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the recorder is installed, since the recorder dereferences it on each
        // delivery.
        s_Current = this;
        m_PreviousDelivery = SetAnimationEventDelivery(&m_Recorder);
    }
    void TearDown() override
    {
        // The stored pointer may be stale, because a test can destroy an object itself and
        // destroying a parent takes its children along. The ID lookup tells whether it is still
        // alive before the pointer is used.
        for (size_t i = 0; i < m_GameObjects.size(); ++i)
            if (Object::IDToPointer(m_GameObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_GameObjects[i]);
        // Clips go after the game objects, so that the Animation components using them are gone
        // first.
        for (int32_t id : m_ClipIDs)
            if (Object* clip = Object::IDToPointer(id))
                DeleteObjectAndUnpersist(clip);
        // Put back only after the destruction, so an event fired during it still reaches the
        // recorder and not the real delivery.
        SetAnimationEventDelivery(m_PreviousDelivery);
        s_Current = nullptr;
    }

    GameObject* MakeObject(const char* name, GameObject* parent = nullptr)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        if (parent != nullptr)
            gameObject->QueryTransform()->SetParent(parent->QueryTransform(), 0);
        // The two lists run in parallel: TearDown checks the ID at an index before it uses the
        // pointer there, so both must grow together.
        m_GameObjects.push_back(gameObject);
        m_GameObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    template <class T> T* AddTo(GameObject* gameObject)
    {
        std::string error;
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        // A failure is noted but does not end the test, and the caller then gets null.
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }

    // A legacy clip with the given wrap mode; the caller adds curves and events.
    AnimationClip* MakeClip(const char* name, int wrapMode = 0)
    {
        AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
        // Reset comes first, so that the defaults it restores cannot overwrite the name and wrap
        // mode set below.
        clip->Reset();
        clip->SetName(name);
        clip->SetWrapMode(wrapMode);
        clip->FinishLoading(kFinishLoadingFromCode);
        m_ClipIDs.push_back(clip->GetInstanceID());
        return clip;
    }
    // Keys joined by straight lines.
    static void AddPositionCurve(AnimationClip& clip, const char* path,
                                 std::initializer_list<std::pair<float, Vector3f>> keys)
    {
        Vector3Curve record;
        record.path = path;
        FillLinear(record.curve, keys);
        // The record goes straight into the clip's own list, so the clip has to be told of the
        // change afterwards. The other curve helpers follow the same order.
        clip.GetPositionCurves().push_back(record);
        clip.NotifyClipChanged(false);
    }
    static void AddScaleCurve(AnimationClip& clip, const char* path,
                              std::initializer_list<std::pair<float, Vector3f>> keys)
    {
        Vector3Curve record;
        record.path = path;
        FillLinear(record.curve, keys);
        clip.GetScaleCurves().push_back(record);
        clip.NotifyClipChanged(false);
    }
    static void AddRotationCurve(AnimationClip& clip, const char* path,
                                 std::initializer_list<std::pair<float, Quaternionf>> keys)
    {
        QuaternionCurve record;
        record.path = path;
        // Rotations do not pass through FillLinear: the keys are added without slopes worked out
        // from their neighbours.
        for (const auto& [time, value] : keys)
            record.curve.AddKey(KeyframeTpl<Quaternionf>(time, value));
        clip.GetRotationCurves().push_back(record);
        clip.NotifyClipChanged(false);
    }
    static void AddFloatCurve(AnimationClip& clip, const char* path, int classID, const char* attribute,
                              std::initializer_list<std::pair<float, float>> keys)
    {
        FloatCurve record;
        record.path = path;
        record.classID = classID;
        record.attribute = attribute;
        FillLinear(record.curve, keys);
        clip.GetFloatCurves().push_back(record);
        clip.NotifyClipChanged(false);
    }
    static void AddEvent(AnimationClip& clip, float time, const char* function)
    {
        AnimationEvent event;
        event.time = time;
        event.functionName = function;
        clip.AddEvent(event);
    }

    // An Animation on the game object playing nothing yet, with the clips (states not built).
    Animation* AddAnimation(GameObject* gameObject, std::initializer_list<AnimationClip*> clips)
    {
        // Each clip is added under its own name and in full length, so a test finds it again by
        // the name given to MakeClip.
        Animation* animation = AddTo<Animation>(gameObject);
        for (AnimationClip* clip : clips)
            animation->AddClip(*clip, clip->GetName(), Animation::kWholeClipFirstFrame,
                               Animation::kWholeClipLastFrame, false);
        return animation;
    }

    // The clock at t, then the frame list's update (as after the scripts' Update).
    void Advance(double time)
    {
        // The clock is set before the update, so code that asks for the current time gets the same
        // value as the manager is passed.
        m_Time->m_Time = time;
        GetLegacyAnimationManager()->Update(LegacyAnimationManager::kFrameList, time);
    }
    // Moves the clock without an update, for tests that act between two frames.
    void SetClock(double time) { m_Time->m_Time = time; }

    // Called for every recorded event, with the state that fired it.
    std::function<void(AnimationState&, const AnimationEvent&)> onEvent;
    std::vector<RecordedEvent> events;

  private:
    template <class Curve, class T>
    static void FillLinear(Curve& curve, std::initializer_list<std::pair<float, T>> keys)
    {
        // Copied because an initializer_list cannot be indexed, and each key needs both of its
        // neighbours.
        std::vector<std::pair<float, T>> list(keys);
        for (size_t i = 0; i < list.size(); ++i)
        {
            // A zero of whatever type T is, which a lone key keeps as its slope.
            T slope = list[i].second * 0.0f;
            if (list.size() > 1)
            {
                // The incoming slope is that of the segment before the key; the first key has none
                // and borrows the one after it. Neighbouring keys must differ in time, since the
                // gap is the divisor.
                const size_t a = i == 0 ? 0 : i - 1;
                const size_t b = i == 0 ? 1 : i;
                slope = (list[b].second - list[a].second) * (1.0f / (list[b].first - list[a].first));
            }
            typename Curve::KeyType key(list[i].first, list[i].second, slope, slope);
            // With keys (0, 0), (1, 2) and (3, 3), the middle one comes in with 2 and leaves with
            // 0.5. The last key has no next segment and leaves with its incoming slope.
            if (i + 1 < list.size())
                key.outSlope =
                    (list[i + 1].second - list[i].second) * (1.0f / (list[i + 1].first - list[i].first));
            curve.AddKey(key);
        }
    }
    struct EventRecorder : IAnimationEventDelivery
    {
        bool Deliver(AnimationEvent& event, AnimationState* state, Component&) override
        {
            LegacyAnimationTest& test = *s_Current;
            // Recorded before the reaction runs, so onEvent already finds its own event at the end
            // of the list. An event without a state is recorded with an empty name and causes no
            // reaction.
            test.events.push_back(
                {state != nullptr ? state->GetName() : std::string(), event.functionName, event.time});
            if (test.onEvent && state != nullptr)
                test.onEvent(*state, event);
            return true;
        }
    };

    // The recorder has no link to the fixture that owns it and finds it here, which allows one
    // running test at a time.
    static inline LegacyAnimationTest* s_Current = nullptr;
    EventRecorder m_Recorder;
    IAnimationEventDelivery* m_PreviousDelivery = nullptr;
    // As a member it lives on past TearDown, so the fake time still holds while the objects are
    // destroyed.
    ScopedFakeTime m_Time;
    std::vector<GameObject*> m_GameObjects;
    std::vector<int32_t> m_GameObjectIDs;
    std::vector<int32_t> m_ClipIDs;
};
