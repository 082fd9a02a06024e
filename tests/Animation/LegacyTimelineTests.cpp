// A legacy animation run frame by frame, printed and compared with its golden timeline
// (Goldens/legacy-timeline.txt; VORNA_UPDATE_GOLDENS=1 rewrites it): Root/Arm/Hand plays
// "wave" (looping, OnStep at 0.5 s); at frame 30 it cross-fades to "jump" (once) and queues
// "wave" behind it; the queued clone takes over when "jump" ends; at frame 60 a direct
// cross-fade back to "wave" fades the clone out, and the clone is deleted once it stopped.
#include "tests/Animation/LegacyAnimationFixture.h"
#include "tests/Support/PlayerFrameGolden.h"

#include <cstdio>
#include <string>

namespace
{
const Quaternionf kIdentity = Quaternionf::identity;

// A quaternion stores half the rotation angle, hence the division by 360 and not 180. For 30
// degrees, half is about 0.262 radians, which gives z = 0.259 and w = 0.966.
Quaternionf AboutZ(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half));
}

class LegacyTimelineTest : public LegacyAnimationTest
{
  protected:
    static std::string Status(Animation& animation, const char* name)
    {
        AnimationState* state = animation.GetState(name);
        if (state == nullptr)
            return "(deleted)";
        return state->IsEnabled() ? "(enabled)" : "(stopped)";
    }
    // Prints a weight for one timeline column: "-" when no state has this name, and a trailing "*"
    // when the state exists but is stopped, as in "0.000*". A fade that ended and a state that was
    // deleted thus look different in the golden text.
    static std::string Weight(Animation& animation, const char* name)
    {
        AnimationState* state = animation.GetState(name);
        char text[32];
        if (state == nullptr)
            std::snprintf(text, sizeof(text), "-");
        else
            std::snprintf(text, sizeof(text), "%.3f%s", state->GetWeight(), state->IsEnabled() ? "" : "*");
        return text;
    }
};

TEST_F(LegacyTimelineTest, WaveJumpAndTheQueuedWavePrintTheirTimeline)
{
    SetClock(0.0);
    GameObject* root = MakeObject("Root");
    GameObject* arm = MakeObject("Arm", root);
    GameObject* hand = MakeObject("Hand", arm);
    // The hand starts where both clips have their first hand key, so the early frames show no jump
    // from the rest pose.
    hand->QueryTransform()->SetLocalPosition(Vector3f(0.5f, 0, 0));

    AnimationClip* wave = MakeClip("wave", kWrapModeLoop);
    AddRotationCurve(
        *wave, "Arm",
        {{0.0f, kIdentity}, {0.25f, AboutZ(30)}, {0.5f, kIdentity}, {0.75f, AboutZ(-30)}, {1.0f, kIdentity}});
    AddPositionCurve(
        *wave, "Arm/Hand",
        {{0.0f, Vector3f(0.5f, 0, 0)}, {0.5f, Vector3f(0.5f, 0.2f, 0)}, {1.0f, Vector3f(0.5f, 0, 0)}});
    AddEvent(*wave, 0.5f, "OnStep");
    AnimationClip* jump = MakeClip("jump", kWrapModeOnce);
    AddPositionCurve(*jump, "",
                     {{0.0f, Vector3f(0, 0, 0)}, {0.3f, Vector3f(0, 1, 0)}, {0.6f, Vector3f(0, 0, 0)}});
    AddPositionCurve(*jump, "Arm/Hand", {{0.0f, Vector3f(0.5f, 0, 0)}, {0.6f, Vector3f(0.8f, 0, 0)}});

    Animation* animation = AddAnimation(root, {wave, jump});
    // The queued state gets this generated name. Looking it up by name prints "-" until the clone
    // exists and again after its deletion, with no pointer kept that could outlive it.
    const char* clone = "wave - Queued Clone";
    std::string timeline;
    char line[256];
    animation->Play("wave", kPlayModeStopSameLayer);
    for (int frame = 1; frame <= 90; ++frame)
    {
        // The calls for a frame come before its Advance, so at frame 30 the clock still stands at
        // 29/30 s and the printed line already shows the first step of the fade.
        if (frame == 30)
        {
            animation->CrossFade("jump", 0.3f, kPlayModeStopSameLayer);
            animation->CrossFadeQueued("wave", 0.3f, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
            timeline += "CrossFade(\"jump\", 0.3), CrossFadeQueued(\"wave\", 0.3)\n";
        }
        if (frame == 60)
        {
            // The fade takes 0.3 s, which is 9 frames at 30 per second. The run goes on to frame
            // 90, leaving time for the clone to fade out, stop and be deleted.
            animation->CrossFade("wave", 0.3f, kPlayModeStopSameLayer);
            timeline += "CrossFade(\"wave\", 0.3)\n";
        }
        // Time is computed from the frame number and not summed up, so rounding errors don't build
        // up and shift events or fades to another frame.
        const double time = frame / 30.0;
        Advance(time);
        const Vector3f at = hand->QueryTransform()->GetLocalPosition();
        const Vector3f up = root->QueryTransform()->GetLocalPosition();
        std::snprintf(line, sizeof(line),
                      "%2d t=%.3f wave=%s jump=%s clone=%s root.y=%.3f hand=(%.3f, %.3f, %.3f)", frame, time,
                      Weight(*animation, "wave").c_str(), Weight(*animation, "jump").c_str(),
                      Weight(*animation, clone).c_str(), up.y, at.x, at.y, at.z);
        timeline += line;
        for (const RecordedEvent& event : events)
        {
            std::snprintf(line, sizeof(line), " %s(%s at %.1f)", event.function.c_str(), event.state.c_str(),
                          event.time);
            timeline += line;
        }
        // The fixture collects events across frames. Without clearing them here, an OnStep would
        // be printed again on each later line.
        events.clear();
        timeline += "\n";
    }
    timeline += "states: jump" + Status(*animation, "jump") + " wave" + Status(*animation, "wave") + " \"" +
                clone + "\"" + Status(*animation, clone) + "\n";
    // The final states are checked apart from the golden file, so this expectation still holds
    // when the golden text is being rewritten.
    EXPECT_NE(timeline.find("states: jump(stopped) wave(enabled) \"wave - Queued Clone\"(deleted)\n"),
              std::string::npos)
        << timeline;
    ExpectTextMatchesGolden(timeline, std::string(VORNA_ANIMATION_TEST_DIR) + "/Goldens/legacy-timeline.txt");
}
} // namespace
