/*
 * Keeps five groups of names back to back in one table; each group's accessor adds the group's
 * start to its index without a bounds check. An index past a group's end therefore reads into the
 * next group: bone 24 gives "Spine Front-Back".
 */
#include "Runtime/Animator/Kinara/HumanTraits.h"

namespace kinara
{
namespace human
{
namespace
{
// Each start is the sum of the group sizes before it: 5 fingers, 3 phalanges, 4 finger muscles and
// 24 bones put the body muscles at 36, and 52 of those end the table at 88. Inserting a name moves
// every later start.
constexpr int kFingerNames = 0;
constexpr int kPhalanxNames = 5;
constexpr int kFingerMuscleNames = 8;
constexpr int kBoneNames = 12;
constexpr int kMuscleNames = 36;

// The explicit size makes a surplus name a compile error, while a missing one would leave a null
// pointer at the end.
constexpr const char* kTraitNames[kTraitNameCount] = {
    "Thumb",
    "Index",
    "Middle",
    "Ring",
    "Little",
    "Proximal",
    "Intermediate",
    "Distal",
    "1 Stretched",
    "Spread",
    "2 Stretched",
    "3 Stretched",
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "Spine Front-Back",
    "Spine Left-Right",
    "Spine Twist Left-Right",
    "Chest Front-Back",
    "Chest Left-Right",
    "Chest Twist Left-Right",
    "Neck Nod Down-Up",
    "Neck Tilt Left-Right",
    "Neck Turn Left-Right",
    "Head Nod Down-Up",
    "Head Tilt Left-Right",
    "Head Turn Left-Right",
    "Left Eye Down-Up",
    "Left Eye In-Out",
    "Right Eye Down-Up",
    "Right Eye In-Out",
    "Jaw Close",
    "Jaw Left-Right",
    "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out",
    "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down",
    "Left Foot Twist In-Out",
    "Left Toes Up-Down",
    "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out",
    "Right Foot Up-Down",
    "Right Foot Twist In-Out",
    "Right Toes Up-Down",
    "Left Shoulder Down-Up",
    "Left Shoulder Front-Back",
    "Left Arm Down-Up",
    "Left Arm Front-Back",
    "Left Arm Twist In-Out",
    "Left Forearm Stretch",
    "Left Forearm Twist In-Out",
    "Left Hand Down-Up",
    "Left Hand In-Out",
    "Right Shoulder Down-Up",
    "Right Shoulder Front-Back",
    "Right Arm Down-Up",
    "Right Arm Front-Back",
    "Right Arm Twist In-Out",
    "Right Forearm Stretch",
    "Right Forearm Twist In-Out",
    "Right Hand Down-Up",
    "Right Hand In-Out",
};
} // namespace

const char* FingerName(int finger)
{
    return kTraitNames[kFingerNames + finger];
}
const char* PhalanxName(int phalanx)
{
    return kTraitNames[kPhalanxNames + phalanx];
}
const char* FingerMuscleName(int muscle)
{
    return kTraitNames[kFingerMuscleNames + muscle];
}
const char* BoneName(int bone)
{
    // Bone 3 reads entry 12 + 3 = 15, LeftLowerLeg.
    return kTraitNames[kBoneNames + bone];
}
const char* MuscleName(int muscle)
{
    // Muscle 18 reads entry 36 + 18 = 54, Left Upper Leg Front-Back; its mask bit is 19, one above
    // its index.
    return kTraitNames[kMuscleNames + muscle];
}
const char* TraitName(int index)
{
    return kTraitNames[index];
}
} // namespace human
} // namespace kinara
