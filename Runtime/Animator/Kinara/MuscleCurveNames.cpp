/*
 * Builds one table of curve names and hashes held in two orders, by curve index and sorted by
 * hash. The order of the add calls in the constructor assigns the indices, so it has to agree with
 * the index constants of the header. The lookups go through Table(), which builds the table on the
 * first call and returns the same constant object afterwards.
 */
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"

#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/NameHash.h"

#include <algorithm>
#include <cstdio>

namespace kinara
{
namespace muscleclip
{
namespace
{
struct CurveNameTable
{
    CurveName byIndex[kCurveCount];
    CurveName byHash[kCurveCount];

    CurveNameTable()
    {
        int next = 0;
        auto add = [&](const char* a, const char* b = "", const char* c = "", const char* d = "")
        {
            CurveName& entry = byIndex[next];
            std::snprintf(entry.name, sizeof(entry.name), "%s%s%s%s", a, b, c, d);
            entry.index = next;
            entry.hash = NameHash(entry.name);
            ++next;
        };
        const char* const transformParts[] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
        // Motion takes 0 to 6 and Root 7 to 13, so "RootQ.x" lands on 7 + 3 = 10, which is kRootQ.
        for (const char* root : {"Motion", "Root"})
            for (const char* part : transformParts)
                add(root, part);
        // The order here defines the goal number: the left hand is goal 2, so its curves start at
        // 14 + 7 * 2 = 28.
        const int goalBones[human::kGoalCount] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand,
                                                  human::kRightHand};
        for (int bone : goalBones)
            for (const char* part : transformParts)
                add(human::BoneName(bone), part);
        for (int muscle = 0; muscle < human::kMuscleCount; ++muscle)
            add(human::MuscleName(muscle));
        for (const char* hand : {"LeftHand.", "RightHand."})
            for (int finger = 0; finger < human::kFingerCount; ++finger)
                for (int muscle = 0; muscle < human::kFingerMusclesPerFinger; ++muscle)
                    add(hand, human::FingerName(finger), ".", human::FingerMuscleName(muscle));
        // Copied only after the last add; sorting the copy leaves byIndex in place, and each entry
        // carries its index along.
        std::copy(std::begin(byIndex), std::end(byIndex), std::begin(byHash));
        std::sort(std::begin(byHash), std::end(byHash),
                  [](const CurveName& a, const CurveName& b) { return a.hash < b.hash; });
    }
};

const CurveNameTable& Table()
{
    static const CurveNameTable s_Table;
    return s_Table;
}
} // namespace

const char* GetCurveName(int index)
{
    return Table().byIndex[index].name;
}

uint32_t GetCurveNameHash(int index)
{
    return Table().byIndex[index].hash;
}

int FindCurveByHash(uint32_t hash)
{
    const CurveName* table = Table().byHash;
    const CurveName* found = std::lower_bound(
        table, table + kCurveCount, hash, [](const CurveName& entry, uint32_t h) { return entry.hash < h; });
    // A hash above every entry gives the end pointer, so that test must come before found is read.
    return found != table + kCurveCount && found->hash == hash ? found->index : -1;
}

const CurveName* GetCurveNamesByHash()
{
    return Table().byHash;
}
} // namespace muscleclip
} // namespace kinara
