/*
 * Runs AnimationClip::SetCurve on small clips and checks where a curve ends up, what is logged and
 * who is told. A property name is first routed to a rotation, position, scale or float record; a
 * component letter then fills one part of a vector record shared by its path. A null curve asks
 * for removal, which works on whole records only. A probe registered as a user of the clip counts
 * the change notifications, and a log capture holds the error texts.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Animation/ClipTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two keys have the values 1 and 2, neither of them 0, so a component filled from this curve
// can be told from one that was not set.
const AnimationCurve kCurve = MakeFloatCurve({{0.0f, 1.0f}, {1.0f, 2.0f}});

std::string Errors(const LogCapture& log)
{
    std::string text;
    for (const LogCapture::Entry& entry : log.Entries())
        text += entry.message + "\n";
    return text;
}
} // namespace

// Both spellings, "m_LocalRotation" and "localRotation", lead to the same kind of record. Class 4
// alone does not make a curve a transform curve: "m_Enabled" on it falls through to the float
// curves, with class and attribute kept as given.
TEST(SetCurve, RoutesEachPropertyToItsRecord)
{
    struct Case
    {
        const char* name;
        int classID;
        const char* attribute;
        size_t rotations, positions, scales, floats;
    };
    const Case cases[] = {
        {"a rotation component", 4, "m_LocalRotation.z", 1, 0, 0, 0},
        {"the script spelling of a rotation", 4, "localRotation.w", 1, 0, 0, 0},
        {"a position component", 4, "localPosition.y", 0, 1, 0, 0},
        {"a scale component", 4, "m_LocalScale.x", 0, 0, 1, 0},
        {"another Transform property is a float curve", 4, "m_Enabled", 0, 0, 0, 1},
        {"a component's property", 108, "m_Intensity", 0, 0, 0, 1},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // A fresh clip for each row keeps the counts exact, as the four lists together must hold
        // one record.
        TestClip clip = MakeTestClip();
        LogCapture log;
        clip->SetCurve("Root", row.classID, 0, row.attribute, &kCurve);
        EXPECT_TRUE(log.Entries().empty()) << Errors(log);
        EXPECT_EQ(clip->GetRotationCurves().size(), row.rotations);
        EXPECT_EQ(clip->GetPositionCurves().size(), row.positions);
        EXPECT_EQ(clip->GetScaleCurves().size(), row.scales);
        ASSERT_EQ(clip->GetFloatCurves().size(), row.floats);
        if (row.floats == 1)
        {
            EXPECT_EQ(clip->GetFloatCurves()[0].classID, row.classID);
            EXPECT_EQ(clip->GetFloatCurves()[0].attribute, row.attribute);
        }
    }
}

TEST(SetCurve, AComponentGoesIntoItsPathsRecord)
{
    TestClip clip = MakeTestClip();
    clip->SetCurve("", 4, 0, "localPosition.y", &kCurve);
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    const AnimationCurveVec3& curve = clip->GetPositionCurves()[0].curve;
    ASSERT_EQ(curve.GetKeyCount(), 2);
    // Setting only y creates a full vector key at each key time of the curve, with the other
    // components at 0: the key at 1 s becomes (0, 2, 0).
    EXPECT_EQ(curve.GetKey(1).value, Vector3f(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(clip->GetPositionCurves()[0].path, "");
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));

    // Three calls for one path must fill one record between them. At time 0 each component gets
    // the value 1, so the merged key is (1, 1, 1).
    for (const char* component : {"m_LocalScale.x", "m_LocalScale.y", "m_LocalScale.z"})
        clip->SetCurve("Arm", 4, 0, component, &kCurve);
    ASSERT_EQ(clip->GetScaleCurves().size(), 1u);
    EXPECT_EQ(clip->GetScaleCurves()[0].curve.GetKey(0).value, Vector3f(1.0f, 1.0f, 1.0f));

    // Two scripts: two records; the same call again replaces its curve.
    const AnimationCurve other = MakeFloatCurve({{0.0f, 5.0f}});
    clip->SetCurve("", 114, 11, "speed", &kCurve);
    clip->SetCurve("", 114, 12, "speed", &kCurve);
    // The script is part of a float curve's identity, beside path, class and attribute. This call
    // matches the first record and replaces its curve in place: it keeps its position in the list
    // but now has one key.
    clip->SetCurve("", 114, 11, "speed", &other);
    ASSERT_EQ(clip->GetFloatCurves().size(), 2u);
    EXPECT_EQ(clip->GetFloatCurves()[0].curve.GetKeyCount(), 1);
    EXPECT_EQ(clip->GetFloatCurves()[0].script, 11);
}

// A refusal is not always free of effects. Checks on the clip type, the class and single-component
// removal come before anything is stored, so they leave no record and tell nobody. A wrong
// component letter is found only after the record was appended, so that record stays and the users
// are told once.
TEST(SetCurve, RefusalsAndTheirTexts)
{
    struct Case
    {
        const char* name;
        int type;
        int classID;
        const char* attribute;
        bool withCurve;
        const char* error;
        size_t rotationsLeft;
        // The users hear of it: a bad component letter still keeps the record it appended.
        int told;
    };
    const Case cases[] = {
        {"an animator clip", 2, 4, "m_LocalRotation.x", true,
         "Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips", 0, 0},
        {"a type that is no component", 1, -1, "m_LocalRotation.x", true,
         "Can't assign curve because the type does not inherit from Component.", 0, 0},
        {"a rotation without a component letter", 1, 4, "m_LocalRotation", true,
         "Can't assign curve because m_LocalRotation is not a valid Transform property.", 1, 1},
        {"removing one rotation component", 1, 4, "m_LocalRotation.x", false,
         "Can't remove individual animation rotation curve m_LocalRotation.x you must remove the entire "
         "animation "
         "curve with m_LocalRotation.",
         0, 0},
        {"a position with a w", 1, 4, "localPosition.w", true,
         "Can't assign curve because localPosition.w is not a valid Transform property.", 0, 1},
        {"removing one position component", 1, 4, "m_LocalPosition.z", false,
         "Can't remove individual position animation curve m_LocalPosition.z you must remove the entire "
         "animation "
         "curve with m_LocalPosition.",
         0, 0},
        {"removing one scale component", 1, 4, "localScale.x", false,
         "Can't remove individual scale animation curve localScale.x you must remove the entire animation "
         "curve "
         "with m_LocalScale.",
         0, 0},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestClip clip = MakeTestClip();
        clip->SetAnimationType(row.type);
        ClipUserProbe* user = CreateObjectFromCode<ClipUserProbe>();
        // The probe is linked to the clip before the call, so that its counter sees a notification
        // sent even by a refused call.
        clip->AddObjectUser(user->users);
        LogCapture log;
        clip->SetCurve("Root", row.classID, 0, row.attribute, row.withCurve ? &kCurve : nullptr);
        const std::vector<LogCapture::Entry> entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << Errors(log);
        EXPECT_EQ(entries[0].message, row.error);
        EXPECT_NE(entries[0].mode & kLogModeError, 0u);
        // Only rotation records are counted here. The row for "localPosition.w" therefore expects
        // 0 although its notification count is 1: the record it leaves is a position record.
        EXPECT_EQ(clip->GetRotationCurves().size(), row.rotationsLeft);
        EXPECT_EQ(user->modified, row.told);
        // The clip is released while the probe linked to it still exists; only then is the probe
        // deleted.
        clip.reset();
        DeleteObjectAndUnpersist(user);
    }
}

TEST(SetCurve, RemovingWholeRecordsAndDroppingMuscleData)
{
    TestClip clip = MakeTestClip();
    ClipUserProbe* user = CreateObjectFromCode<ClipUserProbe>();
    clip->AddObjectUser(user->users);
    // Nothing to remove: nothing is sent.
    clip->SetCurve("Root", 4, 0, "m_LocalRotation", nullptr);
    clip->SetCurve("Root", 108, 0, "m_Intensity", nullptr);
    EXPECT_EQ(user->modified, 0);

    clip->SetCurve("Root", 4, 0, "m_LocalRotation.x", &kCurve);
    clip->SetCurve("Root", 108, 0, "m_Intensity", &kCurve);
    AnimationClipBindingConstant bindings;
    // One empty entry in each list is enough to show later that the lists were cleared; with empty
    // lists that check would pass without any work done.
    bindings.genericBindings.push_back(GenericBinding());
    bindings.pptrCurveMapping.push_back(PPtr<Object>());
    // The muscle clip is built in the clip's own allocator, so its memory belongs to the clip.
    // Dropping it must also empty that allocator, which the null head below confirms.
    clip->SetMuscleClip(kinara::memory::Construct<kinara::ClipMuscleConstant>(clip->GetMuscleClipAllocator()),
                        64, bindings);
    // Removal takes the name without a component letter, and the script spelling finds the record
    // that was made through "m_LocalRotation.x". Changing a curve also throws away the muscle clip
    // and its bindings, which no longer match the curves.
    clip->SetCurve("Root", 4, 0, "localRotation", nullptr);
    EXPECT_TRUE(clip->GetBindingConstant().genericBindings.empty());
    EXPECT_TRUE(clip->GetBindingConstant().pptrCurveMapping.empty());
    EXPECT_TRUE(clip->GetRotationCurves().empty());
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_EQ(clip->GetMuscleClipAllocator().GetHead(), nullptr);
    clip->SetCurve("Root", 108, 0, "m_Intensity", nullptr);
    EXPECT_TRUE(clip->GetFloatCurves().empty());
    // Two curves set and two removed make 2 + 2 = 4. The early removals that found nothing and the
    // SetMuscleClip call add nothing to the count.
    EXPECT_EQ(user->modified, 4);
    clip.reset();
    DeleteObjectAndUnpersist(user);
}
