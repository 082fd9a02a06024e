#pragma once

// Animation clips as text, for the bundle builder and the inspector. An AnimationClip object in
// bundle text may give a "clip" description beside its "fields"; the fields set everything else
// (name, wrap mode, sample rate, "m_Compressed" to store the rotations packed, a muscle clip), the
// description the legacy curves and the events, replacing any the fields gave:
//
//   "clip": {"rotation":  [{"path": "Arm", "keys": [[t, x, y, z, w], ...]}],
//            "position":  [{"path": "Arm", "keys": [[t, x, y, z], ...]}],
//            "scale":     [{"path": "Arm", "keys": [[t, x, y, z], ...]}],
//            "float":     [{"path": "", "class": "Light", "attribute": "m_Intensity",
//                           "keys": [[t, v], ...]}],
//            "reference": [{"path": "", "class": "SpriteRenderer", "attribute": "m_Sprite",
//                           "keys": [[t, {"m_FileID": 0, "m_PathID": 7}], ...]}],
//            "events":    [{"time": 0.5, "functionName": "OnWave", "data": "", "floatParameter": 0,
//                           "intParameter": 0, "objectReferenceParameter": {"m_FileID": 0, "m_PathID": 0},
//                           "messageOptions": 0}]},
//            "animator":  {"type": "generic", ...}}      a clip for the Animator (TextMuscleClip.h)
//
// A curve names its component's class by "class" (a name) or "classID", and a script component's
// script by "script" (a reference); "preInfinity" and "postInfinity" take the scripting wrap
// numbers (2 loop, 4 ping-pong, 8 clamp, the default). A key of a value's numbers gets smooth
// tangents (each key the mean of its two segments' slopes); a key may instead give its in and
// out slopes after the value ([t, v, in, out]; [t, x, y, z, in x3, out x3]; ...). Key times
// increase; references are (file ID, path ID) of the file being built, as in fields. Events are
// kept in time order.
//
// The inspector shows what a clip holds under "clipView" in the same terms, every key with its
// slopes, the rotations as read (decoded when stored packed), with the range and length and the
// muscle clip's counts; the builder does not read that key back.

#include <nlohmann/json.hpp>

#include <string>

class AnimationClip;
class PersistentManager;

// Replaces the clip's legacy curves and events by the description; references resolve in the
// manager's active file. False with the reason (naming the field) when it does not describe a
// clip.
bool ApplyClipText(const nlohmann::ordered_json& text, AnimationClip& clip, PersistentManager& manager,
                   std::string& error);

nlohmann::ordered_json DescribeClipAsText(AnimationClip& clip, PersistentManager& manager);
