#pragma once
// The fixed index space of the 134 curves a muscle clip can drive (a muscle clip's
// m_IndexArray is indexed by it): motion and root transforms, the four goals, the 52 body
// muscles, then the 20 finger muscles of each hand. The names are built from the human trait
// names ("MotionT.x", "LeftFootQ.w", "Spine Front-Back", "LeftHand.Thumb.1 Stretched"), at most
// 127 characters each. The table is built once, on first use, from any thread.

#include <cstdint>

namespace kinara
{
namespace muscleclip
{
constexpr int kCurveCount = 134;
constexpr int kMotionT = 0;
constexpr int kMotionQ = 3;
constexpr int kRootT = 7;
constexpr int kRootQ = 10;
// Goal g's seven curves (T.x .. Q.w) start at kGoalCurves + 7 g.
constexpr int kGoalCurves = 14;
constexpr int kMuscleCurves = 42;
constexpr int kLeftFingerCurves = 94;
constexpr int kRightFingerCurves = 114;
constexpr int kMaxNameLength = 128;

struct CurveName
{
    uint32_t hash;
    int32_t index;
    char name[kMaxNameLength];
};

// The name and CRC-32 of curve index.
const char* GetCurveName(int index);
uint32_t GetCurveNameHash(int index);
// The curve whose name has this CRC-32, or -1.
int FindCurveByHash(uint32_t hash);
// All 134 entries, sorted by hash.
const CurveName* GetCurveNamesByHash();
} // namespace muscleclip
} // namespace kinara
