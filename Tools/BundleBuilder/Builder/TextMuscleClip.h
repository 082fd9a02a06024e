#pragma once

// Animator clips as text, for the bundle builder and the inspector. A clip description (see
// TextClip.h) with an "animator" entry becomes a clip for the Animator: its curves are compiled
// into the clip's muscle clip (bindings, streamed cubics from the curves' keys, constants for
// curves that never change) and the legacy curves are not kept:
//
//   "animator": {"type": "generic" | "humanoid",
//                "loopTime": false, "loopBlend": false, "loopBlendOrientation": false,
//                "loopBlendPositionY": false, "loopBlendPositionXZ": false,
//                "keepOriginalOrientation": false, "keepOriginalPositionY": true,
//                "keepOriginalPositionXZ": false, "heightFromFeet": false, "mirror": false,
//                "cycleOffset": 0, "level": 0, "orientationOffsetY": 0,
//                "muscles": [{"name": "Spine Front-Back", "keys": [[t, v], ...]}, ...]}
//
// Muscles (humanoid clips only) are named by the muscle clip's curve names ("MotionT.x",
// "RootQ.w", "LeftFootT.y", "Left Upper Leg Front-Back", "LeftHand.Index.1 Stretched"); their
// keys are as a float curve's. The clip runs from its first key to its last; the motion, root
// and feet transforms at the start and stop and the average speeds come from the curves of
// those names when the clip has them.
//
// The inspector shows the muscle clip under the clip view's "muscleClip": its counts, times,
// flags and bindings ("position 8c21c2ce curves 0-2", "muscle Spine Front-Back curve 9").

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class AnimationClip;
class PersistentManager;

// Compiles the clip's legacy curves and the described muscles into its muscle clip, sets its
// animation type and empties its legacy curves. False with the reason when the description
// does not describe an animator clip.
bool ApplyMuscleClipText(const nlohmann::ordered_json& text, AnimationClip& clip, std::string& error);

nlohmann::ordered_json DescribeMuscleClipAsText(const AnimationClip& clip);
